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
  ImageFixture(bool full) {
    for (size_t i = 0; i < sizeof(bytes); ++i) bytes[i] = static_cast<unsigned char>(i * 37);
    content = {sizeof(bytes), bytes};
    if (full) BuildEveryValueProps(&properties);
    this->full = full;
  }
  ~ImageFixture() { FreeQZPropList(&properties, 0); }

  int Write(QZXMLOutputDoc *document, QZStatusList *status) {
    if (!full) {
      return SetImageToXML(document, 1, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, status);
    }
    return SetImageToXML(document, 1, name, type, description, owner, lastChanged, help, diary,
                         &properties, checksum, &modified, &content, status);
  }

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
    QZImageDataStruct again = {gotSize, static_cast<unsigned char *>(gotContent)};
    if (full) {
      EXPECT_EQ(SetImageToXML(document, 1, name, gotType, gotDescription, gotOwner, gotLast,
                              gotHelp, gotDiary, &gotProps, gotChecksum, &gotModified, &again,
                              status),
                0);
    } else {
      EXPECT_EQ(SetImageToXML(document, 1, name, gotType, gotDescription, gotOwner, gotLast,
                              gotHelp, gotDiary, &gotProps, gotChecksum, nullptr, nullptr, status),
                0);
    }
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
  char diary[64] = "946684800\x04user1\x04" "first\x03" "946684800\x04user1\x04" "second\x03";
  char checksum[8] = "abc123";
  QZTimestamp modified = 1234567890;
  unsigned char bytes[300];
  QZImageDataStruct content;
  QZPropList properties = {0, nullptr};
};

TEST(RoundTrips, EveryFixture) {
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
  QZQualifierStruct none{};
  trip.Run("empty", none);
  QZQualifierStruct deep{};
  qzt::BuildDeepQualifier(&deep);
  trip.Run("every node and operand", deep, true);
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
  QZFieldInfoStruct f = defst::MakeFieldInfo(type);
  FreeQZFieldLimitStruct(&f.limit, 0);
  f.limit = defst::MakeLimit(type, listStyle);
  std::free(f.changeDiary);
  f.changeDiary = strdup("1700000000\x04" "Demo\x04" "made\x03");
  f.fieldMap = {};
  f.fieldMap.fieldType = mapping;
  if (mapping == 2) f.fieldMap.u.join = {1, 8};
  if (mapping == 3 || mapping == 4) std::strcpy(f.fieldMap.u.view.fieldName, "COLUMN_A");
  f.fieldOption = 7;
  return f;
}

int WriteField(QZFieldInfoStruct &f, QZULong32 *version, QZXMLOutputDoc *d, QZStatusList *s) {
  return SetFieldToXML(d, 1, f.fieldName, &f.fieldId, &f.fieldMap, &f.dataType, &f.option,
                       &f.createMode, &f.fieldOption, &f.defaultVal, &f.permissions, &f.limit,
                       &f.dInstanceList, f.owner, f.lastChanged, &f.timestamp, f.helpText,
                       f.changeDiary, version, s);
}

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
    QZULong32 version = 11;
    std::string name = "field_type_" + std::to_string(k.type) + "_" + std::to_string(k.listStyle);
    RoundTripCase c{
        name.c_str(),
        [&](QZXMLOutputDoc *d, QZStatusList *s) { return WriteField(original, &version, d, s); },
        [&](QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZStatusList *s) {
          QZFieldInfoStruct got{};
          QZULong32 gotVersion = 0;
          QZStatusList own = {0, nullptr};
          ASSERT_EQ(GetFieldFromXML(stream, original.fieldName, nullptr, &got.fieldId,
                                    &got.fieldMap, &got.dataType, &got.option, &got.createMode,
                                    &got.fieldOption, &got.defaultVal, &got.permissions,
                                    &got.limit, &got.dInstanceList, got.owner, got.lastChanged,
                                    &got.timestamp, &got.helpText, &got.changeDiary, &gotVersion,
                                    &own),
                    0)
              << StatusText(own);
          std::strcpy(got.fieldName, original.fieldName);
          QZFieldInfoStruct expected{};
          ASSERT_EQ(CopyQZFieldInfoStruct(&expected, &original), 0);
          NormalizeField(&expected);
          EXPECT_TRUE(defst::Equal(got, expected));
          EXPECT_EQ(gotVersion, 11u);
          EXPECT_EQ(WriteField(got, &gotVersion, d, s), 0);
          FreeQZFieldInfoStruct(&got, 0);
          FreeQZFieldInfoStruct(&expected, 0);
          FreeQZStatusList(&own, 0);
        }};
    // The table field holds a qualification, the currency field lists.
    c.duplicates = k.type == QZ_DATA_TYPE_TABLE || k.type == QZ_DATA_TYPE_CURRENCY;
    RunRoundTrip(c);
    FreeQZFieldInfoStruct(&original, 0);
  }
}

}  // namespace
}  // namespace xmltest

namespace xmltest {
namespace {

/* A view set: two views and three fields, the last shown in no view. */
struct VUIFixture {
  VUIFixture() {
    views.numItems = 2;
    views.vuiInfoList = static_cast<QZVuiInfoStruct *>(std::calloc(2, sizeof(QZVuiInfoStruct)));
    for (QZULong32 i = 0; i < 2; ++i) {
      views.vuiInfoList[i] = defst::MakeVuiInfo();
      views.vuiInfoList[i].vuiId += i;
      views.vuiInfoList[i].vuiName[0] = static_cast<char>('A' + i);
      views.vuiInfoList[i].vuiType = i;
    }
    views.vuiInfoList[1].changeDiary = strdup("5\x04u\x04" "e\x03");
    fields.numItems = 3;
    fields.fieldInfoList = static_cast<QZFieldInfoStruct *>(std::calloc(3, sizeof(QZFieldInfoStruct)));
    for (QZULong32 i = 0; i < 3; ++i) {
      fields.fieldInfoList[i].fieldId = 536870920 + i;
      fields.fieldInfoList[i].dInstanceList = defst::MakeDisplayInstances(i == 2 ? 0 : 2, i == 0);
    }
  }
  ~VUIFixture() {
    FreeQZVuiInfoList(&views, 0);
    FreeQZFieldInfoList(&fields, 0);
  }
  int Write(QZVuiInfoList *v, QZFieldInfoList *f, QZTimestamp *when, QZXMLOutputDoc *d,
            QZStatusList *s) {
    QZULong32 version = 12;
    return SetVUIToXML(d, 1, formName, v, f, when, &version, s);
  }

  char formName[16] = "HelpDesk";
  QZTimestamp modified = 1600000000;
  QZVuiInfoList views = {0, nullptr};
  QZFieldInfoList fields = {0, nullptr};
};

TEST(RoundTrips, ViewSetsWithDisplayInstances) {
  VUIFixture vui;
  RoundTripCase c{
      "view_set",
      [&](QZXMLOutputDoc *d, QZStatusList *s) {
        return vui.Write(&vui.views, &vui.fields, &vui.modified, d, s);
      },
      [&](QZXMLParsedStream *stream, QZXMLOutputDoc *d, QZStatusList *s) {
        // No Get call hands out a view set: the record is the stream's.
        QZXMLObjectList *node = GetXMLObject(*stream, vui.formName, QZXML_KIND_VUI, nullptr);
        ASSERT_NE(node, nullptr);
        QZXMLVUI &got = node->record.vui;
        EXPECT_EQ(got.docVersion, 12u);
        EXPECT_EQ(got.timestamp, vui.modified);
        ASSERT_EQ(got.vuiList.numItems, 2u);
        for (QZULong32 i = 0; i < 2; ++i) {
          QZVuiInfoStruct expected{};
          ASSERT_EQ(CopyQZVuiInfoStruct(&expected, &vui.views.vuiInfoList[i]), 0);
          NormalizeProps(&expected.dPropList);
          EXPECT_TRUE(defst::Equal(got.vuiList.vuiInfoList[i], expected)) << i;
          FreeQZVuiInfoStruct(&expected, 0);
        }
        // A view set's fields carry their ids and display instances only.
        ASSERT_EQ(got.fieldList.numItems, 3u);
        for (QZULong32 i = 0; i < 3; ++i) {
          QZFieldInfoStruct expected{};
          expected.fieldId = vui.fields.fieldInfoList[i].fieldId;
          CopyQZDisplayInstanceList(&expected.dInstanceList, &vui.fields.fieldInfoList[i].dInstanceList);
          NormalizeField(&expected);
          EXPECT_TRUE(defst::Equal(got.fieldList.fieldInfoList[i], expected)) << i;
          FreeQZFieldInfoStruct(&expected, 0);
        }
        EXPECT_EQ(vui.Write(&got.vuiList, &got.fieldList, &got.timestamp, d, s), 0);
      }};
  c.duplicates = true;
  RunRoundTrip(c);
}

}  // namespace
}  // namespace xmltest

#include "readers/assignment_readers.h"
#include "writer/action_builders.h"
#include "writer/assignment_builders.h"

namespace xmltest {
namespace {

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
  // Nested ten levels: arithmetic whose right side is the next level.
  QZAssignStruct nested{};
  QZAssignStruct *level = &nested;
  for (int i = 0; i < 10; ++i) {
    level->assignType = QZ_ASSIGN_TYPE_ARITH;
    level->u.arithOp = static_cast<QZArithOpAssignStruct *>(std::calloc(1, sizeof(QZArithOpAssignStruct)));
    level->u.arithOp->operation = QZ_ARITH_OP_ADD;
    level->u.arithOp->operandLeft.assignType = QZ_ASSIGN_TYPE_VALUE;
    level->u.arithOp->operandLeft.u.value = qzt::MakeInteger(i);
    level = &level->u.arithOp->operandRight;
  }
  level->assignType = QZ_ASSIGN_TYPE_PROCESS;
  level->u.process = strdup("$PROCESS$ echo");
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
        if (std::strcmp(a.serverName, b.serverName) != 0 || std::strcmp(a.schemaName, b.schemaName) != 0) {
          return ::testing::AssertionFailure() << "sample names";
        }
        return qzt::FieldAssignListsEqual(a.fieldList, b.fieldList);
      },
      [](QZSetFieldsActionStruct *s) {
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
  QZSetFieldsActionStruct emptySet{};
  set.Run("empty set fields", emptySet);
  FreeQZSetFieldsActionStruct(&setAction, 0);

  PartRoundTrip<QZXMLActionPushFieldListHandler, QZPushFieldsActionStruct> push{
      "pushFields",
      [](DOMDocument &d, DOMElement &e, const QZPushFieldsActionStruct *p) {
        return qz::xml::PushFieldsBody(d, e, *p);
      },
      [](const QZPushFieldsActionStruct &a, const QZPushFieldsActionStruct &b) -> ::testing::AssertionResult {
        if (std::strcmp(a.serverName, b.serverName) != 0 || std::strcmp(a.schemaName, b.schemaName) != 0 ||
            a.pushFieldsList.numItems != b.pushFieldsList.numItems) {
          return ::testing::AssertionFailure() << "sample names or count";
        }
        for (QZULong32 i = 0; i < a.pushFieldsList.numItems; ++i) {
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
    pushAction.pushFieldsList.pushFieldsList[i].field = *source.u.field;
    std::free(source.u.field);
    qzt::BuildAssign(&pushAction.pushFieldsList.pushFieldsList[i].assign,
                     i == 0 ? QZ_ASSIGN_TYPE_VALUE : QZ_ASSIGN_TYPE_FUNCTION, 0);
  }
  std::strcpy(pushAction.schemaName, "Target Form");
  push.Run("push fields", pushAction, true);
  FreeQZPushFieldsActionStruct(&pushAction, 0);
}

}  // namespace
}  // namespace xmltest
