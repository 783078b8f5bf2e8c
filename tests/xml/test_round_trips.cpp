/*
 * Round trips of whole objects through the writer and the readers: every
 * fixture is written to memory, a file and a descriptor, parsed back from
 * memory and from the files, read with Get<Kind>FromXML and compared with
 * the normalized original, and written again byte for byte.
 */
#include "reader_fixtures.h"
#include "round_trip_util.h"

namespace xmltest {
namespace {

/* An image and its content, released at scope end. */
struct ImageFixture {
  // The fill `i * 37` wraps at 256 in an unsigned char: i = 6 gives 222, i = 7 gives 259 and is
  // stored as 3. As 37 is odd, the first 256 bytes take each byte value once, zero included, and
  // the last 44 repeat the start. The content therefore can't survive a trip that stops at a zero
  // byte.
  ImageFixture(bool full) {
    for (size_t i = 0; i < sizeof(bytes); ++i) bytes[i] = static_cast<unsigned char>(i * 37);
    // `content` borrows the `bytes` of this same object, so a copied fixture would still point
    // into the one it was copied from. The test uses fixtures in place and hands them to its
    // lambdas by reference. The destructor releases the properties only, because the content isn't
    // on the heap.
    content = {sizeof(bytes), bytes};
    if (full) BuildEveryValueProps(&properties);
    this->full = full;
  }
  ~ImageFixture() { FreeQZPropList(&properties, 0); }

  // The bare image passes null for every optional part, the full one an address or text for each.
  // Errors go to the status list of the caller.
  int Write(QZXMLOutputDoc *document, QZStatusList *status) {
    if (!full) {
      return SetImageToXML(document, 1, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, status);
    }
    return SetImageToXML(document, 1, name, type, description, owner, lastChanged, help, diary,
                         &properties, checksum, &modified, &content, status);
  }

  // Reads the image by name, compares it with what this fixture wrote, then writes the values just
  // read into `document`, so that the caller can compare the two texts. Messages of the read go to
  // `own`, those of the second write to `status`. A failed ASSERT leaves the function at once,
  // which is why it returns void; the second write doesn't take place then.
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *document, QZStatusList *status) {
    char *gotType = nullptr, *gotChecksum = nullptr, *gotDescription = nullptr;
    char *gotHelp = nullptr, *gotDiary = nullptr;
    QZULong32 gotSize = 0;
    QZTimestamp gotModified = 0;
    QZAccessNameType gotOwner = "", gotLast = "";
    QZPropList gotProps = {0, nullptr};
    void *gotContent = nullptr;
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetImageFromXML(stream, name, nullptr, &gotType, &gotSize, &gotChecksum,
                              &gotModified, &gotDescription, gotOwner, gotLast, &gotHelp, &gotDiary,
                              &gotProps, &gotContent, &own),
              0)
        << StatusText(own);
    if (full) {
      // The expected list is a normalized copy, since `properties` itself is written again by
      // later calls of Write and has to stay as it was built.
      QZPropList expected = {0, nullptr};
      CopyQZPropList(&expected, &properties);
      NormalizeProps(&expected);
      EXPECT_TRUE(qzt::PropListsEqual(gotProps, expected));
      FreeQZPropList(&expected, 0);
      EXPECT_STREQ(gotType, type);
      EXPECT_STREQ(gotChecksum, checksum);
      EXPECT_STREQ(gotDescription, description);
      EXPECT_STREQ(gotHelp, help);
      EXPECT_STREQ(gotDiary, diary);
      EXPECT_STREQ(gotOwner, owner);
      EXPECT_STREQ(gotLast, lastChanged);
      EXPECT_EQ(gotModified, modified);
      // Size and pointer are asserted, not just expected: the memcmp below reads 300 bytes from
      // `gotContent` and may only run when that many are there.
      ASSERT_EQ(gotSize, sizeof(bytes));
      ASSERT_NE(gotContent, nullptr);
      EXPECT_EQ(std::memcmp(gotContent, bytes, sizeof(bytes)), 0);
    } else {
      EXPECT_EQ(gotType, nullptr);
      EXPECT_EQ(gotDiary, nullptr);
      EXPECT_EQ(gotContent, nullptr);
      EXPECT_EQ(gotSize, 0u);
      EXPECT_EQ(gotProps.numItems, 0u);
    }
    // `again` only borrows the content that was read. The buffer is released once, through
    // `gotContent`, after the second write.
    QZImageDataStruct again = {gotSize, static_cast<unsigned char *>(gotContent)};
    if (full) {
      EXPECT_EQ(SetImageToXML(document, 1, name, gotType, gotDescription, gotOwner, gotLast,
                              gotHelp, gotDiary, &gotProps, gotChecksum, &gotModified, &again,
                              status),
                0);
    } else {
      // Write gave null for the time stamp and the content of a bare image. The addresses of
      // `gotModified` and `again` are not null even when they hold zero, so passing them here
      // would make a different call from the first one.
      EXPECT_EQ(SetImageToXML(document, 1, name, gotType, gotDescription, gotOwner, gotLast,
                              gotHelp, gotDiary, &gotProps, gotChecksum, nullptr, nullptr, status),
                0);
    }
    // Texts the read did not deliver are still null, and free does nothing with a null pointer, so
    // the full and the bare case share this release.
    for (char *text : {gotType, gotChecksum, gotDescription, gotHelp, gotDiary}) std::free(text);
    std::free(gotContent);
    FreeQZPropList(&gotProps, 0);
    FreeQZStatusList(&own, 0);
  }

  bool full;
  char name[16] = "Logo 1";
  char type[8] = "PNG";
  char description[32] = "the <company> logo";
  char owner[8] = "Demo";
  char lastChanged[8] = "Allen";
  char help[16] = "help\ntext";
  // The literals are split after an escape because a hex escape takes in every hex digit that
  // follows it. Unsplit, the `f` of "first" would join \x04 and the 9 of the second time stamp
  // would join \x03. The two entries take 45 characters, so the text and its end fit in 64.
  char diary[64] = "946684800\x04user1\x04" "first\x03" "946684800\x04user1\x04" "second\x03";
  char checksum[8] = "abc123";
  QZTimestamp modified = 1234567890;
  unsigned char bytes[300];
  QZImageDataStruct content;
  QZPropList properties = {0, nullptr};
};

/* SetImageToXML takes no document version: an image is written at the
 * current version only, so it has no older-version round trip. */
TEST(RoundTrips, EveryFixture) {
  // Both fixtures are declared before the cases, whose lambdas hold references to them; they must
  // live until the loop at the end has run.
  ImageFixture fullImage(true), bareImage(false);
  const RoundTripCase cases[] = {
      {"image_with_every_value",
       [&](QZXMLOutputDoc *d, QZStatusList *s) { return fullImage.Write(d, s); },
       [&](QZXMLParsedStream *st, QZXMLOutputDoc *d, QZStatusList *s) {
         fullImage.ReadBack(st, d, s);
       },
       true},
      {"bare_image", [&](QZXMLOutputDoc *d, QZStatusList *s) { return bareImage.Write(d, s); },
       [&](QZXMLParsedStream *st, QZXMLOutputDoc *d, QZStatusList *s) {
         bareImage.ReadBack(st, d, s);
       }},
  };
  for (const RoundTripCase &c : cases) RunRoundTrip(c);
}

}  // namespace
}  // namespace xmltest

#include "readers/qualifier_readers.h"
#include "structs/qual_samples.h"
#include "writer/value_builders.h"

namespace xmltest {
namespace {

/* Ten levels of arithmetic, each adding its level number to the next, the
 * last a process: a nested assignment source built into `top`. */
void NestArithmetic(QZAssignStruct *top) {
  // The result is 0 + (1 + (2 + ... (9 + process))): each left operand is a plain integer and each
  // right operand holds the next level. The ten nodes belong to `top`, so releasing `top` with
  // FreeQZAssignStruct releases the chain. Memory from calloc keeps fields that aren't set here at
  // zero.
  QZAssignStruct *level = top;
  for (int i = 0; i < 10; ++i) {
    level->assignType = QZ_ASSIGN_TYPE_ARITH;
    level->u.arithOp = static_cast<QZArithOpAssignStruct *>(std::calloc(1, sizeof(QZArithOpAssignStruct)));
    level->u.arithOp->operation = QZ_ARITH_OP_ADD;
    level->u.arithOp->operandLeft.assignType = QZ_ASSIGN_TYPE_VALUE;
    level->u.arithOp->operandLeft.u.value = qzt::MakeInteger(i);
    // Steps into the right operand, which lies inside the node just allocated. The next pass fills
    // it in, so no level needs a separate link.
    level = &level->u.arithOp->operandRight;
  }
  // After the loop `level` is the right operand of the tenth node. Without this end it would keep
  // the zero type that calloc left there. The command is a heap copy because it is released along
  // with the structure.
  level->assignType = QZ_ASSIGN_TYPE_PROCESS;
  level->u.process = strdup("$PROCESS$ echo");
}

// Bundles what a trip of a single part needs: the element name, how to write it, compare it,
// normalize it, copy it and release it. The lambdas only adapt signatures: one turns references
// into pointers, the other fixes the second argument of the release to 0, which leaves the
// structure itself alone.
PartRoundTrip<QZXMLQualHandler, QZQualifierStruct> QualifierTrip() {
  return {"runIfQualification",
          [](DOMDocument &d, DOMElement &e, const QZQualifierStruct *q) {
            return CreateQualifierNode(&d, &e, q);
          },
          qzt::QualifiersEqual, NormalizeQualifier, CopyQZQualifierStruct,
          [](QZQualifierStruct *q) { FreeQZQualifierStruct(q, 0); }};
}

TEST(RoundTrips, QualifiersOfEveryShape) {
  auto trip = QualifierTrip();
  // An empty qualifier owns nothing, so it's the one value in this test that isn't released.
  QZQualifierStruct none{};
  trip.Run("empty", none);
  QZQualifierStruct deep{};
  qzt::BuildDeepQualifier(&deep);
  trip.Run("every node and operand", deep, true);
  // A short and a long chain go through the same steps, the long one to exercise deep nesting.
  // Each pass builds its own chain and releases it before the next.
  for (int depth : {2, 40}) {
    QZQualifierStruct chain{};
    qzt::BuildChainQualifier(&chain, depth);
    trip.Run(depth == 40 ? "chain of 40" : "chain of 2", chain);
    FreeQZQualifierStruct(&chain, 0);
  }
  FreeQZQualifierStruct(&deep, 0);
}

}  // namespace
}  // namespace xmltest

#include "structs/defs_samples.h"

namespace xmltest {
namespace {

/* A field with every part; its limits are those of its data type. */
QZFieldInfoStruct FieldFixture(QZULong32 type, QZULong32 listStyle, QZULong32 mapping) {
  // Starts from a complete field and swaps parts of it. The limit and the diary are released
  // before they are replaced, or their old memory would be lost. The field is returned by value
  // with all that it owns, and the caller has to release it with FreeQZFieldInfoStruct.
  QZFieldInfoStruct f = defst::MakeFieldInfo(type);
  FreeQZFieldLimitStruct(&f.limit, 0);
  f.limit = defst::MakeLimit(type, listStyle);
  std::free(f.changeDiary);
  f.changeDiary = strdup("1700000000\x04" "Demo\x04" "made\x03");
  // The mapping is cleared before its type is set, and then at most one arm of the union is
  // filled: type 2 gets the join values, types 3 and 4 a column name through `u.view`. Types 0 and
  // 1 leave the union as cleared.
  f.fieldMap = {};
  f.fieldMap.fieldType = mapping;
  if (mapping == 2) f.fieldMap.u.join = {1, 8};
  if (mapping == 3 || mapping == 4) std::strcpy(f.fieldMap.u.view.fieldName, "COLUMN_A");
  f.fieldOption = 7;
  return f;
}

// Both the original and the field read back are written through this one call, so that the two
// texts can differ only by the values. `whole` is 1 for a complete document; the runs at older
// versions pass 0 to get the field as a piece.
int WriteField(QZFieldInfoStruct &f, QZULong32 *version, QZXMLOutputDoc *d, QZStatusList *s,
               unsigned char whole = 1) {
  return SetFieldToXML(d, whole, f.fieldName, &f.fieldId, &f.fieldMap, &f.dataType, &f.option,
                       &f.createMode, &f.fieldOption, &f.defaultVal, &f.permissions, &f.limit,
                       &f.dInstanceList, f.owner, f.lastChanged, &f.timestamp, f.helpText,
                       f.changeDiary, version, s);
}

// One field per data type, each with the limit made for that type. The enumeration comes three
// times, once for each list style from 1 to 3, and the mapping column spreads the types 0 to 4
// over the rows.
TEST(RoundTrips, FieldsOfEveryDataTypeWithLimits) {
  const struct {
    QZULong32 type, listStyle, mapping;
  } kinds[] = {
      {QZ_DATA_TYPE_INTEGER, 0, 1},  {QZ_DATA_TYPE_REAL, 0, 2},    {QZ_DATA_TYPE_CHAR, 0, 3},
      {QZ_DATA_TYPE_DIARY, 0, 4},    {QZ_DATA_TYPE_ENUM, 1, 0},    {QZ_DATA_TYPE_ENUM, 2, 1},
      {QZ_DATA_TYPE_ENUM, 3, 1},     {QZ_DATA_TYPE_BITMASK, 2, 1}, {QZ_DATA_TYPE_TIME, 0, 1},
      {QZ_DATA_TYPE_DECIMAL, 0, 1},  {QZ_DATA_TYPE_ATTACH, 0, 1},  {QZ_DATA_TYPE_CURRENCY, 0, 1},
      {QZ_DATA_TYPE_DATE, 0, 1},     {QZ_DATA_TYPE_TIMEOFDAY, 0, 1}, {QZ_DATA_TYPE_TABLE, 0, 1},
      {QZ_DATA_TYPE_COLUMN, 0, 1},   {QZ_DATA_TYPE_ATTACHPOOL, 0, 1}, {QZ_DATA_TYPE_VIEW, 0, 1},
      {QZ_DATA_TYPE_DISPLAY, 0, 1},  {QZ_DATA_TYPE_PAGE, 0, 1},
  };
  for (const auto &k : kinds) {
    QZFieldInfoStruct original = FieldFixture(k.type, k.listStyle, k.mapping);
    // The lambdas below capture this variable by reference. Assigning to it changes both the
    // version the next write uses and the one the read-back expects, so the same lambdas serve the
    // older versions further down.
    QZULong32 version = 11;
    // The list style is part of the name because the enumeration rows share one data type and
    // would otherwise have equal names. The string must outlive the case, which is given only its
    // character pointer.
    std::string name = "field_type_" + std::to_string(k.type) + "_" + std::to_string(k.listStyle);
    // A field object loses nothing at the older versions: what is read
    // back at each one is the normalized original.
    auto readBack = [&](QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZStatusList *s) {
      QZFieldInfoStruct got{};
      QZULong32 gotVersion = 0;
      QZStatusList own = {0, nullptr};
      ASSERT_EQ(GetFieldFromXML(stream, original.fieldName, nullptr, &got.fieldId, &got.fieldMap,
                                &got.dataType, &got.option, &got.createMode, &got.fieldOption,
                                &got.defaultVal, &got.permissions, &got.limit,
                                &got.dInstanceList, got.owner, got.lastChanged, &got.timestamp,
                                &got.helpText, &got.changeDiary, &gotVersion, &own),
                0)
          << StatusText(own);
      // The name is the key of the search and is not among the values the call fills in. It is put
      // in by hand, because both the comparison and the second write take it from the structure.
      std::strcpy(got.fieldName, original.fieldName);
      QZFieldInfoStruct expected{};
      // Normalizes a copy, as `original` is written again at each older version after this.
      ASSERT_EQ(CopyQZFieldInfoStruct(&expected, &original), 0);
      NormalizeField(&expected);
      EXPECT_TRUE(defst::Equal(got, expected));
      EXPECT_EQ(gotVersion, version);
      // The second write uses the version that was read, not the one that was asked for, so a
      // wrong version in the document would also show up in the text.
      EXPECT_EQ(WriteField(got, &gotVersion, d, s), 0);
      FreeQZFieldInfoStruct(&got, 0);
      FreeQZFieldInfoStruct(&expected, 0);
      FreeQZStatusList(&own, 0);
    };
    auto write = [&](QZXMLOutputDoc *d, QZStatusList *s) { return WriteField(original, &version, d, s); };
    // Whole documents at version 11 come first; the loop after it repeats the trip at 10 down to
    // 7.
    RoundTripCase c{name.c_str(), write, readBack};
    // The table field holds a qualification, the currency field lists.
    c.duplicates = k.type == QZ_DATA_TYPE_TABLE || k.type == QZ_DATA_TYPE_CURRENCY;
    RunRoundTrip(c);
    for (QZULong32 older : {10u, 9u, 8u, 7u}) {
      // Has to precede the run, since the writers and the read-back look at `version` when they
      // are called.
      version = older;
      RunAtOlderVersion(name, older, write, readBack, [&](QZXMLOutputDoc *d, QZStatusList *s) {
        return WriteField(original, &version, d, s, 0);
      });
    }
    // Released only after the last older version, because every writer above still refers to
    // `original`.
    FreeQZFieldInfoStruct(&original, 0);
  }
}

}  // namespace
}  // namespace xmltest

namespace xmltest {
namespace {

/* A view set: two views and three fields, the last shown in no view. */
struct VUIFixture {
  // Builds two views that differ in id, name and type, and three fields with the ids 536870920 to
  // 536870922. The fields come from calloc and get only an id and display instances, so their
  // other parts stay zero.
  VUIFixture() {
    views.numItems = 2;
    views.vuiInfoList = static_cast<QZVuiInfoStruct *>(std::calloc(2, sizeof(QZVuiInfoStruct)));
    for (QZULong32 i = 0; i < 2; ++i) {
      views.vuiInfoList[i] = defst::MakeVuiInfo();
      // Both views start from the same call without arguments. Adding `i` to the id and setting
      // the first letter of the name to A or B keeps them apart, so that views read back in the
      // wrong order would fail the comparison.
      views.vuiInfoList[i].vuiId += i;
      views.vuiInfoList[i].vuiName[0] = static_cast<char>('A' + i);
      views.vuiInfoList[i].vuiType = i;
    }
    views.vuiInfoList[1].changeDiary = strdup("5\x04u\x04" "e\x03");
    fields.numItems = 3;
    fields.fieldInfoList = static_cast<QZFieldInfoStruct *>(std::calloc(3, sizeof(QZFieldInfoStruct)));
    for (QZULong32 i = 0; i < 3; ++i) {
      fields.fieldInfoList[i].fieldId = 536870920 + i;
      // The first two fields get two instances each and the third gets none. The second argument
      // is true for the first field alone, so the three lists are not all of one form.
      fields.fieldInfoList[i].dInstanceList = defst::MakeDisplayInstances(i == 2 ? 0 : 2, i == 0);
    }
  }
  ~VUIFixture() {
    FreeQZVuiInfoList(&views, 0);
    FreeQZFieldInfoList(&fields, 0);
  }
  // The lists and the time stamp are parameters, so the fixture's own values and those of a parsed
  // record can both be written. The form name and the version come from the fixture.
  int Write(QZVuiInfoList *v, QZFieldInfoList *f, QZTimestamp *when, QZXMLOutputDoc *d,
            QZStatusList *s, unsigned char whole = 1) {
    // The setter takes a pointer to the version. It gets a local copy, which leaves the fixture's
    // value, the one the read-back compares with, out of its reach.
    QZULong32 written = version;
    return SetVUIToXML(d, whole, formName, v, f, when, &written, s);
  }

  // Version of the next write and the version expected back. It starts at 12, while the workflow
  // fixtures start at 11; the loop over older versions sets it to 10 down to 7.
  QZULong32 version = 12;

  char formName[16] = "HelpDesk";
  QZTimestamp modified = 1600000000;
  QZVuiInfoList views = {0, nullptr};
  QZFieldInfoList fields = {0, nullptr};
};

TEST(RoundTrips, ViewSetsWithDisplayInstances) {
  VUIFixture vui;
  // A view set loses nothing at the older versions either.
  auto readBack = [&](QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZStatusList *s) {
    // No Get call hands out a view set: the record is the stream's.
    QZXMLObjectList *node = GetXMLObject(*stream, vui.formName, QZXML_KIND_VUI, nullptr);
    // Asserted because the record is reached through this pointer on the next line.
    ASSERT_NE(node, nullptr);
    // A reference into the parsed stream: nothing of it is released here, and it is usable only as
    // long as the stream lives. The second write below takes the addresses of its lists directly.
    QZXMLVUI &got = node->record.vui;
    EXPECT_EQ(got.docVersion, vui.version);
    EXPECT_EQ(got.timestamp, vui.modified);
    // The count is asserted before the loop uses it as the bound for both arrays.
    ASSERT_EQ(got.vuiList.numItems, 2u);
    for (QZULong32 i = 0; i < 2; ++i) {
      QZVuiInfoStruct expected{};
      // Each expected view is a copy whose property list alone is normalized; the rest of the view
      // has to come back exactly as it was.
      ASSERT_EQ(CopyQZVuiInfoStruct(&expected, &vui.views.vuiInfoList[i]), 0);
      NormalizeProps(&expected.dPropList);
      EXPECT_TRUE(defst::Equal(got.vuiList.vuiInfoList[i], expected)) << i;
      FreeQZVuiInfoStruct(&expected, 0);
    }
    // A view set's fields carry their ids and display instances only.
    ASSERT_EQ(got.fieldList.numItems, 3u);
    for (QZULong32 i = 0; i < 3; ++i) {
      // Starts empty rather than as a copy of the fixture's field, so any further part that the
      // reader filled in would count as a difference.
      QZFieldInfoStruct expected{};
      expected.fieldId = vui.fields.fieldInfoList[i].fieldId;
      CopyQZDisplayInstanceList(&expected.dInstanceList, &vui.fields.fieldInfoList[i].dInstanceList);
      NormalizeField(&expected);
      EXPECT_TRUE(defst::Equal(got.fieldList.fieldInfoList[i], expected)) << i;
      FreeQZFieldInfoStruct(&expected, 0);
    }
    EXPECT_EQ(vui.Write(&got.vuiList, &got.fieldList, &got.timestamp, d, s), 0);
  };
  auto write = [&](QZXMLOutputDoc *d, QZStatusList *s) {
    return vui.Write(&vui.views, &vui.fields, &vui.modified, d, s);
  };
  RoundTripCase c{"view_set", write, readBack};
  c.duplicates = true;
  RunRoundTrip(c);
  for (QZULong32 older : {10u, 9u, 8u, 7u}) {
    // Set before the run, as both the writers and the read-back use the version of `vui` at the
    // time they are called.
    vui.version = older;
    RunAtOlderVersion("view_set", older, write, readBack, [&](QZXMLOutputDoc *d, QZStatusList *s) {
      return vui.Write(&vui.views, &vui.fields, &vui.modified, d, s, 0);
    });
  }
}

}  // namespace
}  // namespace xmltest

#include "readers/assignment_readers.h"
#include "writer/action_builders.h"
#include "writer/assignment_builders.h"

namespace xmltest {
namespace {

// Runs each kind of source in three variants and then the ten-level arithmetic. Only variant 0
// passes true as the last argument, so the extra work that flag asks for is done once per kind.
TEST(RoundTrips, EveryAssignmentSource) {
  PartRoundTrip<QZXMLFieldAssignValueHandler, QZAssignStruct> trip{
      "fieldValue",
      [](DOMDocument &d, DOMElement &e, const QZAssignStruct *a) { return CreateAssignmentNode(d, e, a); },
      qzt::AssignsEqual,
      NormalizeAssign,
      CopyQZAssignStruct,
      [](QZAssignStruct *a) { FreeQZAssignStruct(a, 0); }};
  for (QZULong32 kind : qzt::AssignKinds()) {
    for (int variant = 0; variant < 3; ++variant) {
      QZAssignStruct a{};
      qzt::BuildAssign(&a, kind, variant);
      std::string name = "assign_" + std::to_string(kind) + "_" + std::to_string(variant);
      trip.Run(name.c_str(), a, variant == 0);
      FreeQZAssignStruct(&a, 0);
    }
  }
  QZAssignStruct nested{};
  NestArithmetic(&nested);
  trip.Run("nested arithmetic", nested);
  FreeQZAssignStruct(&nested, 0);
}

TEST(RoundTrips, SetAndPushFields) {
  PartRoundTrip<QZXMLActionSetFieldListHandler, QZSetFieldsActionStruct> set{
      "setFields",
      [](DOMDocument &d, DOMElement &e, const QZSetFieldsActionStruct *s) {
        return qz::xml::SetFieldsBody(d, e, *s);
      },
      [](const QZSetFieldsActionStruct &a, const QZSetFieldsActionStruct &b) -> ::testing::AssertionResult {
        // The names are fixed arrays in the structure, so they can be compared directly; the list
        // comparison reports its own differences in detail.
        if (std::strcmp(a.serverName, b.serverName) != 0 || std::strcmp(a.schemaName, b.schemaName) != 0) {
          return ::testing::AssertionFailure() << "sample names";
        }
        return qzt::FieldAssignListsEqual(a.fieldList, b.fieldList);
      },
      [](QZSetFieldsActionStruct *s) {
        // Only the assignments are normalized. The sample names are expected back unchanged here,
        // in contrast to NormalizeSetFields below, which clears them for version 7.
        for (QZULong32 i = 0; i < s->fieldList.numItems; ++i) {
          NormalizeAssign(&s->fieldList.fieldAssignList[i].assignment);
        }
      },
      CopyQZSetFieldsActionStruct,
      [](QZSetFieldsActionStruct *s) { FreeQZSetFieldsActionStruct(s, 0); }};
  QZSetFieldsActionStruct setAction{};
  qzt::BuildFieldAssignList(&setAction.fieldList);
  std::strcpy(setAction.serverName, "sample-server");
  std::strcpy(setAction.schemaName, "Sample Form");
  set.Run("set fields", setAction, true);
  // An action with no assignments and empty names must survive too. It owns no memory, so there is
  // nothing to release afterwards.
  QZSetFieldsActionStruct emptySet{};
  set.Run("empty set fields", emptySet);
  FreeQZSetFieldsActionStruct(&setAction, 0);

  PartRoundTrip<QZXMLActionPushFieldListHandler, QZPushFieldsActionStruct> push{
      "pushFields",
      [](DOMDocument &d, DOMElement &e, const QZPushFieldsActionStruct *p) {
        return qz::xml::PushFieldsBody(d, e, *p);
      },
      [](const QZPushFieldsActionStruct &a, const QZPushFieldsActionStruct &b) -> ::testing::AssertionResult {
        // The counts are part of this first check because the loop below uses the count of `a` to
        // index both arrays.
        if (std::strcmp(a.serverName, b.serverName) != 0 || std::strcmp(a.schemaName, b.schemaName) != 0 ||
            a.pushFieldsList.numItems != b.pushFieldsList.numItems) {
          return ::testing::AssertionFailure() << "sample names or count";
        }
        for (QZULong32 i = 0; i < a.pushFieldsList.numItems; ++i) {
          // A push entry holds a bare target field, while the comparison takes whole assignments.
          // The two fields are therefore wrapped in temporary assignments of the field type. These
          // only borrow their pointers and must not be released. The source of the value is
          // compared separately after it.
          QZAssignStruct fa{}, fb{};
          fa.assignType = fb.assignType = QZ_ASSIGN_TYPE_FIELD;
          fa.u.field = &a.pushFieldsList.pushFieldsList[i].field;
          fb.u.field = &b.pushFieldsList.pushFieldsList[i].field;
          auto r = qzt::AssignsEqual(fa, fb);
          if (!r) return r;
          r = qzt::AssignsEqual(a.pushFieldsList.pushFieldsList[i].assign, b.pushFieldsList.pushFieldsList[i].assign);
          if (!r) return r;
        }
        return ::testing::AssertionSuccess();
      },
      [](QZPushFieldsActionStruct *p) {
        for (QZULong32 i = 0; i < p->pushFieldsList.numItems; ++i) {
          // Target and source are normalized one by one, because an entry holds a field structure
          // and a full assignment side by side.
          NormalizeAssignField(&p->pushFieldsList.pushFieldsList[i].field);
          NormalizeAssign(&p->pushFieldsList.pushFieldsList[i].assign);
        }
      },
      CopyQZPushFieldsActionStruct,
      [](QZPushFieldsActionStruct *p) { FreeQZPushFieldsActionStruct(p, 0); }};
  QZPushFieldsActionStruct pushAction{};
  pushAction.pushFieldsList.numItems = 3;
  pushAction.pushFieldsList.pushFieldsList =
      static_cast<QZPushFieldsStruct *>(std::calloc(3, sizeof(QZPushFieldsStruct)));
  for (int i = 0; i < 3; ++i) {
    QZAssignStruct source{};
    qzt::BuildAssign(&source, QZ_ASSIGN_TYPE_FIELD, i);
    // BuildAssign makes a field only as part of an assignment, so one is built just to take its
    // field. The structure is copied flat, and whatever it points to now belongs to the push list.
    pushAction.pushFieldsList.pushFieldsList[i].field = *source.u.field;
    // Frees the outer block alone. Releasing `source` in full would also release the memory that
    // the copied field still points to.
    std::free(source.u.field);
    // The first entry gets a plain value and the other two a function, so that the list holds more
    // than one kind of source.
    qzt::BuildAssign(&pushAction.pushFieldsList.pushFieldsList[i].assign,
                     i == 0 ? QZ_ASSIGN_TYPE_VALUE : QZ_ASSIGN_TYPE_FUNCTION, 0);
  }
  std::strcpy(pushAction.schemaName, "Target Form");
  push.Run("push fields", pushAction, true);
  FreeQZPushFieldsActionStruct(&pushAction, 0);
}

}  // namespace
}  // namespace xmltest

#include <deque>

namespace xmltest {
namespace {

/* The losses of the action forms at document version `version`: what the
 * writer never writes (a call guide's field pairs, macro parameters
 * without a value, absent texts written empty) and what each older
 * version drops (service actions from version 10 on filters and
 * escalations and 9 on active links, copies of a notification from 8 in
 * a filter's if list, sample names and change-field options at 7). */
void NormalizeFieldAssigns(QZFieldAssignList *list) {
  for (QZULong32 i = 0; i < list->numItems; ++i) NormalizeAssign(&list->fieldAssignList[i].assignment);
}

// Turns an absent text into an empty one, which is how such a text comes back after a trip. The
// empty text is a heap copy because the structure that holds it will free it; a text that is
// present, empty or not, is left alone.
void EmptyIfNull(char **text) {
  if (*text == nullptr) *text = strdup("");
}

// A template, since it needs nothing from the service structure but its two mapping lists.
template <typename Service>
void NormalizeService(Service *s) {
  NormalizeFieldAssigns(&s->inputFieldMapping);
  NormalizeFieldAssigns(&s->outputFieldMapping);
}

// The field pairs go at every version, because they are not written at all. The sample names go
// only from version 7 down: at 8 `sampleServer` is still expected back, at 7 it is expected empty.
void NormalizeCallGuide(QZCallGuideStruct *g, QZULong32 version) {
  FreeQZFieldAssignList(&g->inputValueFieldPairs, 0);
  FreeQZFieldAssignList(&g->outputValueFieldPairs, 0);
  if (version <= 7) {
    g->sampleServer[0] = '\0';
    g->sampleGuide[0] = '\0';
  }
}

// The sample names are cleared by ending both at their first character, since they are fixed
// arrays and not pointers.
void NormalizeSetFields(QZSetFieldsActionStruct *s, QZULong32 version) {
  NormalizeFieldAssigns(&s->fieldList);
  if (version <= 7) s->serverName[0] = s->schemaName[0] = '\0';
}

void NormalizePushFields(QZPushFieldsActionStruct *p, QZULong32 version) {
  for (QZULong32 i = 0; i < p->pushFieldsList.numItems; ++i) {
    NormalizeAssignField(&p->pushFieldsList.pushFieldsList[i].field);
    NormalizeAssign(&p->pushFieldsList.pushFieldsList[i].assign);
  }
  if (version <= 7) p->serverName[0] = p->schemaName[0] = '\0';
}

// The value is normalized only for type 2, where the union holds one; for another type `u.value`
// would be read from the bytes of a different member.
void NormalizeComValue(QZCOMValueStruct *v) {
  EmptyIfNull(&v->valueIId);
  if (v->valueType == 2) NormalizeValue(&v->u.value);
}

/* Removes the actions of `kind` from a list, releasing them. */
template <typename List, typename Action>
void DropKind(List *list, Action *List::*array, QZULong32 kind, void (*release)(Action *, QZBoolean)) {
  // The member pointer tells which array of the list to work on, so filter and active link lists
  // share this code. Kept actions move forward in their old order. From service, notify, service,
  // set fields, the two services are released, notify goes to slot 0, set fields to slot 1, and
  // the count becomes 2.
  Action *items = list->*array;
  QZULong32 kept = 0;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    // The release gets 0 because the action is an element of the array and not a block of its own;
    // only what it points to is freed.
    if (items[i].action == kind) release(&items[i], 0);
    else items[kept++] = items[i];
  }
  list->numItems = kept;
  // With nothing left, the array is freed and cleared, which gives the {0, nullptr} form that an
  // empty list has elsewhere in these tests.
  if (kept == 0) {
    std::free(items);
    list->*array = nullptr;
  }
}

// Applies to a copy what a filter or escalation loses at `version`. Services are dropped first, so
// the loop sees only what remains: at 10 no service reaches the switch, at 11 they stay and their
// mappings are normalized. `filterIfList` is true only for the if list of a filter; else lists and
// escalations keep their notifications as they are.
void NormalizeFilterActions(QZFilterActionList *list, QZULong32 version, bool filterIfList) {
  if (version <= 10) {
    DropKind(list, &QZFilterActionList::filterActionList, QZ_FILTER_ACTION_SERVICE,
             FreeQZFilterActionStruct);
  }
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    auto &u = list->filterActionList[i].u;
    switch (list->filterActionList[i].action) {
      case QZ_FILTER_ACTION_NOTIFY:
        EmptyIfNull(&u.notify.subjectText);
        EmptyIfNull(&u.notify.user);
        // Below version 9 the copies are dropped; reading maps them in
        // again as empty texts, which make the mail settings exist.
        if (version <= 8 && filterIfList) {
          // A reference to the pointer, so that settings created here are stored in the action
          // itself. They come from calloc, which leaves all but the two copies at zero.
          QZFilterActionNotifyAdvanced *&mail = u.notify.notifyAdvanced;
          if (mail == nullptr) {
            mail = static_cast<QZFilterActionNotifyAdvanced *>(std::calloc(1, sizeof(*mail)));
          }
          // Old copies are freed before they are replaced. In settings just created both are null,
          // which free accepts.
          std::free(mail->cc);
          std::free(mail->bcc);
          mail->cc = strdup("");
          mail->bcc = strdup("");
        }
        break;
      case QZ_FILTER_ACTION_SET_FIELDS: NormalizeSetFields(&u.setFields, version); break;
      case QZ_FILTER_ACTION_PUSH_FIELDS: NormalizePushFields(&u.pushFields, version); break;
      case QZ_FILTER_ACTION_CALL_GUIDE: NormalizeCallGuide(&u.callGuide, version); break;
      case QZ_FILTER_ACTION_SERVICE: NormalizeService(&u.serviceAction); break;
      default: break;
    }
  }
}

// Services leave active links one version later than filters: at 10 they are still expected here
// but already gone there, and from 9 down they are gone in both.
void NormalizeActiveLinkActions(QZActiveLinkActionList *list, QZULong32 version) {
  if (version <= 9) {
    DropKind(list, &QZActiveLinkActionList::activeLinkActionList, QZ_ACTIVE_LINK_ACTION_SERVICE,
             FreeQZActiveLinkActionStruct);
  }
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    auto &u = list->activeLinkActionList[i].u;
    switch (list->activeLinkActionList[i].action) {
      case QZ_ACTIVE_LINK_ACTION_MACRO: {
        QZMacroParmList &p = u.macro.macroParms;
        // Removes in place the parameters whose value is absent or empty, keeping the order of the
        // others. Here the array stays allocated even when none is left; it is released later
        // along with the macro.
        QZULong32 kept = 0;
        for (QZULong32 k = 0; k < p.numItems; ++k) {
          if (p.macroParmList[k].value == nullptr || *p.macroParmList[k].value == '\0') {
            FreeQZMacroParmStruct(&p.macroParmList[k], 0);
          } else {
            // Moves the structure with its name and value to the front slot. The slot it came from
            // isn't released, as both would then free the same texts.
            p.macroParmList[kept++] = p.macroParmList[k];
          }
        }
        p.numItems = kept;
        EmptyIfNull(&u.macro.macroText);
        break;
      }
      case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: NormalizeSetFields(&u.setFields, version); break;
      case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: NormalizePushFields(&u.pushFields, version); break;
      case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
        NormalizeProps(&u.characteristics.props);
        if (version <= 7) u.characteristics.option = 0;
        break;
      case QZ_ACTIVE_LINK_ACTION_AUTOMATION: {
        QZAutomationStruct &a = u.automation;
        EmptyIfNull(&a.autoServerName);
        EmptyIfNull(&a.clsId);
        EmptyIfNull(&a.action);
        // Each method has texts and a return value of its own, and so does each parameter below
        // it. All of them need the same treatment, since a null at any depth comes back as an
        // empty text.
        for (QZULong32 m = 0; m < a.methodList.numItems; ++m) {
          QZCOMMethodStruct &method = a.methodList.cOMMethodList[m];
          EmptyIfNull(&method.methodName);
          EmptyIfNull(&method.methodIId);
          NormalizeComValue(&method.methodValue);
          for (QZULong32 k = 0; k < method.parameterList.numItems; ++k) {
            EmptyIfNull(&method.parameterList.cOMMethodParmList[k].parmName);
            NormalizeComValue(&method.parameterList.cOMMethodParmList[k].parmValue);
          }
        }
        break;
      }
      case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: {
        QZOpenDlgStruct &d = u.openDlg;
        NormalizeFieldAssigns(&d.inputValueFieldPairs);
        NormalizeFieldAssigns(&d.outputValueFieldPairs);
        // A dialog carries a qualification of its own, apart from the run-if one, and it takes the
        // same normalization.
        NormalizeQualifier(&d.query);
        EmptyIfNull(&d.targetLocation);
        break;
      }
      case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: NormalizeCallGuide(&u.callGuide, version); break;
      case QZ_ACTIVE_LINK_ACTION_SERVICE: NormalizeService(&u.serviceAction); break;
      default: break;
    }
  }
}

/* What the three workflow kinds share: the head, the forms, the run-if
 * qualification; the object is written at `version`. */
struct WorkflowFixture {
  // Fills only what needs the heap; the plain values get theirs in the member declarations. A
  // fixture owns all of it, so tests that replace a part must release the old one first and leave
  // a valid value for the destructor.
  WorkflowFixture() {
    BuildEveryValueProps(&properties);
    connect = defst::MakeWorkflowConnect();
    qzt::BuildDeepQualifier(&query);
  }
  ~WorkflowFixture() {
    FreeQZPropList(&properties, 0);
    FreeQZWorkflowConnectStruct(&connect, 0);
    FreeQZQualifierStruct(&query, 0);
  }
  // Compares the head that was read with this fixture. Properties and qualification are compared
  // with normalized copies, because the originals are written again later; the connection is
  // compared as it is, so it must survive unchanged at every version. The version read has to
  // equal the fixture's own.
  void ExpectHead(const char *gotOwner, const char *gotLast, QZTimestamp gotModified,
                  const char *gotHelp, const char *gotDiary, const QZPropList &gotProps,
                  const QZWorkflowConnectStruct &gotConnect, const QZQualifierStruct &gotQuery,
                  QZULong32 gotVersion) {
    EXPECT_STREQ(gotOwner, owner);
    EXPECT_STREQ(gotLast, lastChanged);
    EXPECT_EQ(gotModified, modified);
    EXPECT_STREQ(gotHelp, help);
    EXPECT_STREQ(gotDiary, diary);
    QZPropList expectedProps = {0, nullptr};
    CopyQZPropList(&expectedProps, &properties);
    NormalizeProps(&expectedProps);
    EXPECT_TRUE(qzt::PropListsEqual(gotProps, expectedProps));
    FreeQZPropList(&expectedProps, 0);
    EXPECT_TRUE(defst::Equal(gotConnect, connect));
    QZQualifierStruct expectedQuery{};
    CopyQZQualifierStruct(&expectedQuery, &query);
    NormalizeQualifier(&expectedQuery);
    EXPECT_TRUE(qzt::QualifiersEqual(gotQuery, expectedQuery));
    FreeQZQualifierStruct(&expectedQuery, 0);
    EXPECT_EQ(gotVersion, version);
  }

  // The derived fixtures pass its address to the setters and use its value to choose what to
  // expect. Set it before a case is built or run.
  QZULong32 version = 11;
  unsigned char whole = 1;  // 0: written as a piece without header and footer
  char owner[8] = "Demo";
  char lastChanged[8] = "Allen";
  QZTimestamp modified = 1700000000;
  char help[32] = "help <text> & more";
  char diary[64] = "1700000000\x04" "Demo\x04" "made\x03";
  QZPropList properties = {0, nullptr};
  QZWorkflowConnectStruct connect{};
  QZQualifierStruct query{};
  QZULong32 order = 500;
  QZULong32 enable = 1;
  QZULong32 errorOptions = 3;
  char errorName[16] = "On Error";
};

/* The read-back head of a workflow object, released at scope end. */
struct GotHead {
  // ReadBack returns early when an assertion fails. The destructor still releases whatever the
  // read had filled in by then, and the initial nulls make it usable when nothing was filled in.
  ~GotHead() {
    std::free(help);
    std::free(diary);
    FreeQZPropList(&properties, 0);
    FreeQZWorkflowConnectStruct(&connect, 0);
    FreeQZQualifierStruct(&query, 0);
  }
  QZAccessNameType owner = "", lastChanged = "";
  QZTimestamp modified = 0;
  char *help = nullptr, *diary = nullptr;
  QZPropList properties = {0, nullptr};
  QZWorkflowConnectStruct connect{};
  QZQualifierStruct query{};
  QZULong32 order = 0, enable = 0, errorOptions = 0, docVersion = 0;
  QZNameType errorName = "";
};

struct FilterFixture : WorkflowFixture {
  // The if and the else list are built alike. Differences between them after a trip come from the
  // document version, which the read-back handles by normalizing each list on its own.
  FilterFixture() {
    qzt::BuildFilterActionList(&ifActions);
    qzt::BuildFilterActionList(&elseActions);
  }
  ~FilterFixture() {
    FreeQZFilterActionList(&ifActions, 0);
    FreeQZFilterActionList(&elseActions, 0);
  }
  // Takes every part by pointer, so the fixture's members and the values read back go through the
  // same setter call. Only the name and `whole` come from the object. `en` receives the enable
  // value and `en2` the error name; mind the order, as many neighbouring parameters have the same
  // type and a swap would compile.
  int Write(QZULong32 *mask, QZULong32 *ord, QZWorkflowConnectStruct *c, QZULong32 *en,
            QZQualifierStruct *q, QZFilterActionList *ifs, QZFilterActionList *elses, char *o,
            char *l, QZTimestamp *m, char *h, char *d, QZPropList *p, QZULong32 *eo, char *en2,
            QZULong32 *v, QZXMLOutputDoc *doc, QZStatusList *s) {
    return SetFilterToXML(doc, whole, name, ord, c, mask, en, q, ifs, elses, o, l, m, h, d, p, eo, en2,
                          v, s);
  }
  int Write(QZXMLOutputDoc *doc, QZStatusList *s) {
    return Write(&executeMask, &order, &connect, &enable, &query, &ifActions, &elseActions, owner,
                 lastChanged, &modified, help, diary, &properties, &errorOptions, errorName,
                 &version, doc, s);
  }
  // Reads the filter by name, checks the head, the plain values and both action lists, then writes
  // what it read to `doc` for the comparison of texts. The second write uses the version found in
  // the document.
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *doc, QZStatusList *s) {
    GotHead g;
    QZULong32 mask = 0;
    QZFilterActionList ifs = {0, nullptr}, elses = {0, nullptr};
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetFilterFromXML(stream, name, nullptr, &g.order, &g.connect, &mask, &g.enable,
                               &g.query, &ifs, &elses, g.owner, g.lastChanged, &g.modified,
                               &g.help, &g.diary, &g.properties, &g.errorOptions, g.errorName,
                               &g.docVersion, &own),
              0)
        << StatusText(own);
    ExpectHead(g.owner, g.lastChanged, g.modified, g.help, g.diary, g.properties, g.connect,
               g.query, g.docVersion);
    EXPECT_EQ(g.order, order);
    EXPECT_EQ(mask, executeMask);
    EXPECT_EQ(g.enable, enable);
    // Filters carry the error options and the error name from version 10 on. At 9 the read has to
    // give 0 and an empty name, although the fixture still holds 3 and "On Error".
    EXPECT_EQ(g.errorOptions, version >= 10 ? errorOptions : 0u);
    EXPECT_STREQ(g.errorName, version >= 10 ? errorName : "");
    // Pass 0 checks the if list, pass 1 the else list. Only the first tells the normalization that
    // it's a filter's if list, where the copies of a notification change at version 8 and below.
    for (int which = 0; which < 2; ++which) {
      QZFilterActionList expected = {0, nullptr};
      CopyQZFilterActionList(&expected, which == 0 ? &ifActions : &elseActions);
      NormalizeFilterActions(&expected, version, which == 0);
      EXPECT_TRUE(qzt::FilterActionListsEqual(which == 0 ? ifs : elses, expected)) << which;
      FreeQZFilterActionList(&expected, 0);
    }
    EXPECT_EQ(Write(&mask, &g.order, &g.connect, &g.enable, &g.query, &ifs, &elses, g.owner,
                    g.lastChanged, &g.modified, g.help, g.diary, &g.properties, &g.errorOptions,
                    g.errorName, &g.docVersion, doc, s),
              0);
    // The head releases itself through GotHead; the lists held outside it are released here, after
    // the second write has used them.
    FreeQZFilterActionList(&ifs, 0);
    FreeQZFilterActionList(&elses, 0);
    FreeQZStatusList(&own, 0);
  }

  char name[32] = "Ticket: Close";
  // Seven single bits, 127 together, so that a lost or added bit changes the result.
  QZULong32 executeMask = 1 | 2 | 4 | 8 | 16 | 32 | 64;
  QZFilterActionList ifActions = {0, nullptr}, elseActions = {0, nullptr};
};

struct ActiveLinkFixture : WorkflowFixture {
  ActiveLinkFixture() {
    qzt::BuildActiveLinkActionList(&ifActions);
    qzt::BuildActiveLinkActionList(&elseActions);
    groups.numItems = 3;
    groups.internalIdList = static_cast<QZInternalId *>(std::calloc(3, sizeof(QZInternalId)));
    groups.internalIdList[0] = 1;
    groups.internalIdList[1] = 536870920;
    // The largest 32-bit unsigned value. A reader that went through a signed 32-bit number could
    // not hold it, and the read-back checks this entry by value.
    groups.internalIdList[2] = 4294967295u;
    supportFiles.numItems = 2;
    supportFiles.supportFileInfoList =
        static_cast<QZSupportFileInfoStruct *>(std::calloc(2, sizeof(QZSupportFileInfoStruct)));
    supportFiles.supportFileInfoList[0] = defst::MakeSupportFile(40);
    supportFiles.supportFileInfoList[1] = defst::MakeSupportFile(3);
    supportFiles.supportFileInfoList[1].fileId = 4;
  }
  ~ActiveLinkFixture() {
    FreeQZActiveLinkActionList(&ifActions, 0);
    FreeQZActiveLinkActionList(&elseActions, 0);
    FreeQZInternalIdList(&groups, 0);
    FreeQZSupportFileInfoList(&supportFiles, 0);
  }
  // Same arrangement as for filters, with the groups, the two field ids and the support files
  // added. Here too `en` is the enable value and `en2` the error name.
  int Write(QZULong32 *ord, QZWorkflowConnectStruct *c, QZInternalIdList *gr, QZULong32 *mask,
            QZInternalId *control, QZInternalId *focus, QZULong32 *en, QZQualifierStruct *q,
            QZActiveLinkActionList *ifs, QZActiveLinkActionList *elses, QZSupportFileInfoList *sf,
            char *o, char *l, QZTimestamp *m, char *h, char *d, QZPropList *p, QZULong32 *eo,
            char *en2, QZULong32 *v, QZXMLOutputDoc *doc, QZStatusList *s) {
    return SetActiveLinkToXML(doc, whole, name, ord, c, gr, mask, control, focus, en, q, ifs, elses, sf,
                              o, l, m, h, d, p, eo, en2, v, s);
  }
  int Write(QZXMLOutputDoc *doc, QZStatusList *s) {
    return Write(&order, &connect, &groups, &executeMask, &controlField, &focusField, &enable,
                 &query, &ifActions, &elseActions, &supportFiles, owner, lastChanged, &modified,
                 help, diary, &properties, &errorOptions, errorName, &version, doc, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *doc, QZStatusList *s) {
    GotHead g;
    QZULong32 mask = 0;
    QZInternalId control = 0, focus = 0;
    QZInternalIdList gotGroups = {0, nullptr};
    QZSupportFileInfoList gotFiles = {0, nullptr};
    QZActiveLinkActionList ifs = {0, nullptr}, elses = {0, nullptr};
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetActiveLinkFromXML(stream, name, nullptr, &g.order, &g.connect, &gotGroups, &mask,
                                   &control, &focus, &g.enable, &g.query, &ifs, &elses, &gotFiles,
                                   g.owner, g.lastChanged, &g.modified, &g.help, &g.diary,
                                   &g.properties, &g.errorOptions, g.errorName, &g.docVersion,
                                   &own),
              0)
        << StatusText(own);
    ExpectHead(g.owner, g.lastChanged, g.modified, g.help, g.diary, g.properties, g.connect,
               g.query, g.docVersion);
    EXPECT_EQ(g.order, order);
    EXPECT_EQ(mask, executeMask);
    EXPECT_EQ(control, controlField);
    EXPECT_EQ(focus, focusField);
    EXPECT_EQ(g.enable, enable);
    // One version later than for filters: an active link at version 10 is expected without error
    // options and name, while a filter at 10 keeps them.
    EXPECT_EQ(g.errorOptions, version >= 11 ? errorOptions : 0u);
    EXPECT_STREQ(g.errorName, version >= 11 ? errorName : "");
    // Asserted so that the entry at index 2 can be read on the next line.
    ASSERT_EQ(gotGroups.numItems, 3u);
    EXPECT_EQ(gotGroups.internalIdList[2], 4294967295u);
    // Every support file, its time stamp included.
    EXPECT_TRUE(defst::ListEqual(gotFiles, supportFiles, &QZSupportFileInfoList::supportFileInfoList));
    for (int which = 0; which < 2; ++which) {
      QZActiveLinkActionList expected = {0, nullptr};
      CopyQZActiveLinkActionList(&expected, which == 0 ? &ifActions : &elseActions);
      NormalizeActiveLinkActions(&expected, version);
      EXPECT_TRUE(qzt::ActiveLinkActionListsEqual(which == 0 ? ifs : elses, expected)) << which;
      FreeQZActiveLinkActionList(&expected, 0);
    }
    EXPECT_EQ(Write(&g.order, &g.connect, &gotGroups, &mask, &control, &focus, &g.enable, &g.query,
                    &ifs, &elses, &gotFiles, g.owner, g.lastChanged, &g.modified, g.help, g.diary,
                    &g.properties, &g.errorOptions, g.errorName, &g.docVersion, doc, s),
              0);
    FreeQZActiveLinkActionList(&ifs, 0);
    FreeQZActiveLinkActionList(&elses, 0);
    FreeQZInternalIdList(&gotGroups, 0);
    FreeQZSupportFileInfoList(&gotFiles, 0);
    FreeQZStatusList(&own, 0);
  }

  char name[32] = "Ticket: Open Window";
  QZULong32 executeMask = 0x7FFFFFFu;  // every event
  QZInternalId controlField = 536870915, focusField = 4294967295u;
  QZInternalIdList groups = {0, nullptr};
  QZSupportFileInfoList supportFiles = {0, nullptr};
  QZActiveLinkActionList ifActions = {0, nullptr}, elseActions = {0, nullptr};
};

// An escalation fixture with one of three schedules: kind 0 leaves the time structure empty, kind
// 1 sets an interval, kind 2 a date. Its else list stays empty, as the read-back expects no else
// actions.
struct EscalationFixture : WorkflowFixture {
  explicit EscalationFixture(QZULong32 schedule) {
    qzt::BuildFilterActionList(&ifActions);
    time.escalationTmType = schedule;
    if (schedule == 1) {
      time.u.interval = 300;
    } else if (schedule == 2) {
      // Bits 0 to 30 are set, one for each of the 31 days. The top bit is clear, so the value fits
      // the signed type.
      time.u.date.monthday = static_cast<QZLong32>(0x7FFFFFFFu);  // days 1 to 31
      // 34 is 2 + 32, so two separate bits are set and the days between them are not.
      time.u.date.weekday = 34;
      // 24 bits, one for each hour from 0 to 23.
      time.u.date.hourmask = 0xFFFFFF;
      time.u.date.minute = 59;
    }
  }
  ~EscalationFixture() {
    FreeQZFilterActionList(&ifActions, 0);
    FreeQZFilterActionList(&elseActions, 0);
  }
  int Write(QZEscalationTmStruct *t, QZWorkflowConnectStruct *c, QZULong32 *en,
            QZQualifierStruct *q, QZFilterActionList *ifs, QZFilterActionList *elses, char *o,
            char *l, QZTimestamp *m, char *h, char *d, QZPropList *p, QZULong32 *v,
            QZXMLOutputDoc *doc, QZStatusList *s) {
    return SetEscalationToXML(doc, whole, name, t, c, en, q, ifs, elses, o, l, m, h, d, p, v, s);
  }
  int Write(QZXMLOutputDoc *doc, QZStatusList *s) {
    return Write(&time, &connect, &enable, &query,
                 &ifActions, &elseActions, owner, lastChanged, &modified, help, diary, &properties,
                 &version, doc, s);
  }
  void ReadBack(QZXMLParsedStream *stream, QZXMLOutputDoc *doc, QZStatusList *s) {
    GotHead g;
    QZEscalationTmStruct gotTime{};
    QZFilterActionList ifs = {0, nullptr}, elses = {0, nullptr};
    QZStatusList own = {0, nullptr};
    ASSERT_EQ(GetEscalationFromXML(stream, name, nullptr, &gotTime, &g.connect, &g.enable,
                                   &g.query, &ifs, &elses, g.owner, g.lastChanged, &g.modified,
                                   &g.help, &g.diary, &g.properties, &g.docVersion, &own),
              0)
        << StatusText(own);
    ExpectHead(g.owner, g.lastChanged, g.modified, g.help, g.diary, g.properties, g.connect,
               g.query, g.docVersion);
    // Compares the whole time structure at once, the union included, whatever the schedule. This
    // relies on both structures starting from an empty initializer, so that members a schedule
    // doesn't use are equal.
    EXPECT_EQ(std::memcmp(&gotTime, &time, sizeof(time)), 0);
    EXPECT_EQ(g.enable, enable);
    QZFilterActionList expected = {0, nullptr};
    CopyQZFilterActionList(&expected, &ifActions);
    // Passes false because the copies of a notification are mapped only in a filter's if list; an
    // escalation keeps them at each version.
    NormalizeFilterActions(&expected, version, false);
    EXPECT_TRUE(qzt::FilterActionListsEqual(ifs, expected));
    FreeQZFilterActionList(&expected, 0);
    EXPECT_EQ(elses.numItems, 0u);
    // What was read is written back as it is: no schedule (kind 0) too.
    EXPECT_EQ(Write(&gotTime, &g.connect, &g.enable,
                    &g.query, &ifs, &elses, g.owner, g.lastChanged, &g.modified, g.help, g.diary,
                    &g.properties, &g.docVersion, doc, s),
              0);
    FreeQZFilterActionList(&ifs, 0);
    FreeQZFilterActionList(&elses, 0);
    FreeQZStatusList(&own, 0);
  }

  char name[32] = "Escalate: Overdue";
  QZEscalationTmStruct time{};
  QZFilterActionList ifActions = {0, nullptr}, elseActions = {0, nullptr};
};

// Wraps a fixture as a case. The lambdas hold a reference to it, so it must outlive the case. Its
// version must be set beforehand: `mappedDown` is worked out here, once, while the write reads the
// version later.
template <typename Fixture>
RoundTripCase WorkflowCase(const std::string &name, Fixture &f, bool duplicates) {
  // Appending to a deque leaves its existing elements where they are, so character pointers handed
  // out earlier stay valid. A vector could move its strings when it grows and leave those pointers
  // dangling.
  static std::deque<std::string> names;  // the case keeps a pointer to its name
  names.push_back(name);
  RoundTripCase c{names.back().c_str(),
                  [&f](QZXMLOutputDoc *d, QZStatusList *s) { return f.Write(d, s); },
                  [&f](QZXMLParsedStream *st, QZXMLOutputDoc *d, QZStatusList *s) {
                    f.ReadBack(st, d, s);
                  },
                  duplicates};
  c.mappedDown = f.version < 11;
  return c;
}

/* At an older version the object is also written as a piece (whole = 0)
 * between a separate header and footer: that document passes xmllint and
 * reads back like the whole one (ReadBack compares with the version's
 * normalize and writes the object again whole). */
template <typename Fixture>
void RunFramedAtOlderVersion(const std::string &name, Fixture &f) {
  // At version 11 there is nothing to do; the loop in the test can call this for every version.
  if (f.version >= 11) return;
  SCOPED_TRACE(name + ": piece between header and footer");
  std::string text = WriteToMemory([&f](QZXMLOutputDoc *d, QZStatusList *s) { return f.Write(d, s); });
  // `Write` takes `whole` from the fixture, so it is switched around the one framed write. It has
  // to be back at 1 before ReadBack, which writes through the same member: otherwise the last
  // comparison would set a piece against the whole document in `text`.
  f.whole = 0;
  std::string framed = WriteFramed([&f](QZXMLOutputDoc *d, QZStatusList *s) { return f.Write(d, s); });
  f.whole = 1;
  EXPECT_EQ(XmllintProblems(framed), "") << framed;
  Parser parser;
  ASSERT_EQ(parser.ParseText(framed), 0) << StatusText(parser.status) << "\n" << framed;
  Written again;
  f.ReadBack(&parser.stream, &again.document, &again.status);
  EXPECT_EQ(again.Text(), text);
}

TEST(RoundTrips, WorkflowObjectsWithEveryActionAtEveryVersion) {
  // Each version gets new fixtures. That makes five objects per version, a filter, an active link
  // and three escalations, and 25 trips in all; the 20 at older versions are also read as framed
  // pieces.
  for (QZULong32 version : {11u, 10u, 9u, 8u, 7u}) {
    const std::string v = "_v" + std::to_string(version);
    FilterFixture filter;
    // The version is set before WorkflowCase is called, which looks at it to decide whether the
    // case is mapped down.
    filter.version = version;
    RunRoundTrip(WorkflowCase("filter" + v, filter, false));
    RunFramedAtOlderVersion("filter" + v, filter);
    ActiveLinkFixture link;
    link.version = version;
    RunRoundTrip(WorkflowCase("active_link" + v, link, false));
    RunFramedAtOlderVersion("active_link" + v, link);
    for (QZULong32 schedule : {0u, 1u, 2u}) {
      EscalationFixture escalation(schedule);
      escalation.version = version;
      const std::string name = "escalation" + v + "_" + std::to_string(schedule);
      RunRoundTrip(WorkflowCase(name, escalation, false));
      RunFramedAtOlderVersion(name, escalation);
    }
  }
}

/* A whole filter document whose run-if qualification is the 40-deep chain
 * and whose one set-fields action holds every assignment source in each of
 * its variants, and arithmetic nested ten levels: read back through
 * ParseXMLDocument and GetFilterFromXML like the other workflow objects. */
TEST(RoundTrips, FilterWithTheDeepChainAndEveryAssignmentSource) {
  FilterFixture filter;
  // The old query is released and reset before the chain is built into it, so the build starts
  // from an empty qualifier and the destructor later frees the chain only.
  FreeQZQualifierStruct(&filter.query, 0);
  filter.query = {};
  qzt::BuildChainQualifier(&filter.query, 40);
  FreeQZFilterActionList(&filter.ifActions, 0);
  FreeQZFilterActionList(&filter.elseActions, 0);
  filter.elseActions = {0, nullptr};
  // The assignments are collected here first because their number is known only after the loops:
  // three for each kind, plus the nested one.
  std::vector<QZFieldAssignStruct> assigns;
  QZInternalId id = 536870912;
  for (QZULong32 kind : qzt::AssignKinds()) {
    for (int variant = 0; variant < 3; ++variant) {
      QZFieldAssignStruct fa{};
      // Counting up gives each assignment a field id of its own, starting at 536870912; the nested
      // arithmetic takes the next free one.
      fa.fieldId = id++;
      qzt::BuildAssign(&fa.assignment, kind, variant);
      assigns.push_back(fa);
    }
  }
  QZFieldAssignStruct nested{};
  nested.fieldId = id;
  NestArithmetic(&nested.assignment);
  assigns.push_back(nested);
  auto *action = static_cast<QZFilterActionStruct *>(std::calloc(1, sizeof(QZFilterActionStruct)));
  action->action = QZ_FILTER_ACTION_SET_FIELDS;
  QZSetFieldsActionStruct &set = action->u.setFields;
  set.fieldList.numItems = static_cast<QZULong32>(assigns.size());
  set.fieldList.fieldAssignList =
      static_cast<QZFieldAssignStruct *>(std::calloc(assigns.size(), sizeof(QZFieldAssignStruct)));
  // Copies the structures flat, which hands their contents over to the action. The vector then
  // drops only its own storage, so nothing is freed twice.
  std::copy(assigns.begin(), assigns.end(), set.fieldList.fieldAssignList);
  std::strcpy(set.serverName, "set-server");
  std::strcpy(set.schemaName, "Set Form");
  // From here on the fixture owns the action and all of its assignments, and its destructor
  // releases them. The old list was released above, so overwriting it loses nothing.
  filter.ifActions = {1, action};
  RunRoundTrip(WorkflowCase("filter_deep_chain_every_source", filter, false));
}

}  // namespace
}  // namespace xmltest

namespace xmltest {
namespace {

/* Keeps the first `keep` assignments of a list, releasing the rest. */
void Shorten(QZFieldAssignList *list, QZULong32 keep) {
  // With five assignments and `keep` 1, entries 1 to 4 are released and the count becomes 1. A
  // list that is already short enough is left as it is. The array keeps its size, and entries past
  // the new count must not be touched again.
  for (QZULong32 i = keep; i < list->numItems; ++i) FreeQZFieldAssignStruct(&list->fieldAssignList[i], 0);
  if (list->numItems > keep) list->numItems = keep;
}

/* Every element of a workflow document given twice in turn: each variant
 * reads or fails with an entry, and nothing leaks or is freed twice. The
 * action lists are shortened so that the variants stay few. */
TEST(RoundTrips, WorkflowDocumentsWithEachElementRepeated) {
  ActiveLinkFixture link;
  // The list is released and then reset to empty, because the fixture's destructor releases it
  // once more at the end of the test. The same pair of steps is used for each part removed below.
  FreeQZActiveLinkActionList(&link.elseActions, 0);
  link.elseActions = {0, nullptr};
  FreeQZQualifierStruct(&link.query, 0);
  link.query = {};
  for (QZULong32 i = 0; i < link.ifActions.numItems; ++i) {
    QZActiveLinkActionStruct &a = link.ifActions.activeLinkActionList[i];
    if (a.action == QZ_ACTIVE_LINK_ACTION_SET_FIELDS) Shorten(&a.u.setFields.fieldList, 1);
    if (a.action == QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG) {
      FreeQZQualifierStruct(&a.u.openDlg.query, 0);
      a.u.openDlg.query = {};
      // Leaves the dialog a qualification of a single field reference, so the element stays in the
      // document but adds few variants. It needs no memory of its own.
      a.u.openDlg.query.operation = QZ_COND_OP_FROM_FIELD;
      a.u.openDlg.query.u.fieldId = 9;
    }
    if (a.action == QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS) {
      // Only the first entry's target qualifier is removed; the other entries keep theirs.
      FreeQZQualifierStruct(&a.u.pushFields.pushFieldsList.pushFieldsList[0].field.qualifier, 0);
      a.u.pushFields.pushFieldsList.pushFieldsList[0].field.qualifier = {};
    }
  }
  FreeQZPropList(&link.properties, 0);
  link.properties = {0, nullptr};
  ParseDuplicatedVariants(
      WriteToMemory([&](QZXMLOutputDoc *d, QZStatusList *s) { return link.Write(d, s); }));

  // Schedule 2 puts the date form of the schedule in the document. The else list of an escalation
  // is empty from the start, so unlike the active link it needs no clearing.
  EscalationFixture escalation(2);
  FreeQZQualifierStruct(&escalation.query, 0);
  escalation.query = {};
  FreeQZPropList(&escalation.properties, 0);
  escalation.properties = {0, nullptr};
  for (QZULong32 i = 0; i < escalation.ifActions.numItems; ++i) {
    QZFilterActionStruct &a = escalation.ifActions.filterActionList[i];
    if (a.action == QZ_FILTER_ACTION_SET_FIELDS) Shorten(&a.u.setFields.fieldList, 1);
    if (a.action == QZ_FILTER_ACTION_PUSH_FIELDS) {
      FreeQZQualifierStruct(&a.u.pushFields.pushFieldsList.pushFieldsList[0].field.qualifier, 0);
      a.u.pushFields.pushFieldsList.pushFieldsList[0].field.qualifier = {};
    }
  }
  ParseDuplicatedVariants(WriteToMemory(
      [&](QZXMLOutputDoc *d, QZStatusList *s) { return escalation.Write(d, s); }));
}

}  // namespace
}  // namespace xmltest
