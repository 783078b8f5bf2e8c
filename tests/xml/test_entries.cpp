/*
 * Entry documents: every entry call's document written and read back with
 * values of every type, diaries and status histories; what the format
 * loses pinned; the text forms of diaries and status histories; the
 * readers' refusals and bounds. Every written document passes xmllint.
 */
#include <gtest/gtest.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "entries/entry_document.h"
#include "entries/entry_exports.h"
#include "runtime/codeset.h"
#include "xml_writer_util.h"

namespace {

using xmltest::Written;
using xmltest::XmllintProblems;

// Returns a malloc'd copy that the caller must release. Most copies are hung into a QZ structure
// and go when its FreeQZ function runs; the short descriptions and the diary note are released by
// hand with std::free. A string literal could not take their place, since these owners free what
// they point to.
char *Dup(const char *text) { return strdup(text); }

/* The text without the printer's tabs and line feeds. */
std::string Squeeze(const std::string &text) {
  // Drops every tab and line feed, those inside a value as well as those of the layout, so it
  // serves only for searches that span several elements. The plain text is what the readers and
  // xmllint get.
  std::string out;
  for (char c : text) {
    if (c != '\t' && c != '\n') out += c;
  }
  return out;
}

/* A field value list owned by the test. */
class Values {
 public:
  // The second argument 0 releases what the list holds but not the list struct, which is a member
  // here. Structures that were themselves allocated with calloc are released with 1 instead.
  ~Values() { FreeQZFieldValueList(&list, 0); }
  // Grows the array by one slot and returns a reference into it. The next Add may move the array,
  // so the reference has to be used at once, as in Add(2, type).u.intVal = -5, and not kept.
  QZValueStruct &Add(QZInternalId id, QZULong32 type) {
    list.fieldValueList = static_cast<QZFieldValueStruct *>(
        std::realloc(list.fieldValueList, (list.numItems + 1) * sizeof(QZFieldValueStruct)));
    QZFieldValueStruct &slot = list.fieldValueList[list.numItems++];
    // realloc leaves the new slot uninitialised. Zeroing it gives a value without content, such as
    // one of type NULL, an all-zero union, so the release in the destructor meets no stray
    // pointer.
    std::memset(&slot, 0, sizeof(slot));
    slot.fieldId = id;
    slot.value.dataType = type;
    return slot.value;
  }
  QZFieldValueList list = {0, nullptr};
};

// Each note is date, \x04, user, \x04, text, and ends with \x03, so this holds two: date 5 by u1
// and date 6 by u2. The literal is split because a hex escape takes in every hex digit that
// follows: without the break, the f of "first" and the 6 would become part of the escapes before
// them.
constexpr char kDiaryText[] = "5\x04u1\x04" "first note\x03" "6\x04u2\x04" "second\x03";
// Items are date, \x04, user, and each ends with \x03. The text holds three: 5 by u1, an empty one
// made by the second \x03 alone, and 7 by u3. Position carries meaning here, so the empty item may
// not be dropped.
constexpr char kHistoryText[] = "5\x04u1\x03\x03" "7\x04u3\x03";

/* One value of every type the documents carry, a diary, a status history,
 * and three types they leave out. */
void FillEveryType(Values &v) {
  // The ids matter to ExpectEveryType. Those from 2 to 12 run without a gap and are the eleven
  // that survive a round trip; 15 is the status history, and 20 to 22 are the types without an
  // element. A new surviving type needs the next free id and a new count there.
  v.Add(2, QZ_DATA_TYPE_INTEGER).u.intVal = -5;
  v.Add(3, QZ_DATA_TYPE_REAL).u.realVal = 3.5;
  v.Add(4, QZ_DATA_TYPE_CHAR).u.charVal = Dup("plain <&> \"text\"");
  v.Add(5, QZ_DATA_TYPE_DIARY).u.diaryVal = Dup(kDiaryText);
  v.Add(6, QZ_DATA_TYPE_ENUM).u.enumVal = 3;
  v.Add(7, QZ_DATA_TYPE_TIME).u.timeVal = 1700000000;
  v.Add(8, QZ_DATA_TYPE_DECIMAL).u.decimalVal = Dup("12.34");
  // calloc leaves the location type of the attachment at 0, meaning no content is attached. Only
  // the name and the two sizes travel, and the reader's side checks that the location is still 0.
  QZAttachStruct *attach = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
  attach->name = Dup("a.txt");
  attach->origSize = 100;
  attach->compSize = 60;
  v.Add(9, QZ_DATA_TYPE_ATTACH).u.attachVal = attach;
  v.Add(10, QZ_DATA_TYPE_DATE).u.dateVal = 2460000;
  v.Add(11, QZ_DATA_TYPE_TIMEOFDAY).u.timeOfDayVal = 3600;
  v.Add(12, QZ_DATA_TYPE_ULONG).u.ulongVal = 4294967295u;
  v.Add(15, QZ_DATA_TYPE_CHAR).u.charVal = Dup(kHistoryText);
  v.Add(20, QZ_DATA_TYPE_NULL);
  v.Add(21, QZ_DATA_TYPE_KEYWORD).u.keyNum = 1;
  v.Add(22, QZ_DATA_TYPE_BITMASK).u.maskVal = 5;
}

/* What reading FillEveryType's document gives: the same values, except
 * that the status history (15) and the three types the format has no
 * element for are gone, and the diary comes back as its first note. */
void ExpectEveryType(const QZFieldValueList &list) {
  // An ASSERT in a helper returns from the helper only, and the calling test goes on. It is needed
  // here because the lines below index the array up to 10, which a shorter list would not bear.
  ASSERT_EQ(list.numItems, 11u);
  const QZFieldValueStruct *f = list.fieldValueList;
  EXPECT_EQ(f[0].value.dataType, QZ_DATA_TYPE_INTEGER);
  EXPECT_EQ(f[0].value.u.intVal, -5);
  // Exact comparison is fine for 3.5: it has an exact binary form and fits the six significant
  // digits that the format keeps.
  EXPECT_EQ(f[1].value.u.realVal, 3.5);
  EXPECT_STREQ(f[2].value.u.charVal, "plain <&> \"text\"");
  EXPECT_EQ(f[3].value.dataType, QZ_DATA_TYPE_DIARY);
  // The value comes back as bare text, without date, user or separators. It is no longer in the
  // stored diary form, and bare text is what the writer turns away with 339 in the test of
  // unwritable content.
  EXPECT_STREQ(f[3].value.u.diaryVal, "first note");
  EXPECT_EQ(f[4].value.u.enumVal, 3u);
  EXPECT_EQ(f[5].value.u.timeVal, 1700000000);
  EXPECT_STREQ(f[6].value.u.decimalVal, "12.34");
  // ASSERT and not EXPECT, since the next lines follow attachVal, which is a valid pointer only
  // when the type is ATTACH.
  ASSERT_EQ(f[7].value.dataType, QZ_DATA_TYPE_ATTACH);
  EXPECT_STREQ(f[7].value.u.attachVal->name, "a.txt");
  EXPECT_EQ(f[7].value.u.attachVal->origSize, 100);
  EXPECT_EQ(f[7].value.u.attachVal->compSize, 60);
  EXPECT_EQ(f[7].value.u.attachVal->loc.locType, 0u);  // no content in an entry document
  EXPECT_EQ(f[8].value.u.dateVal, 2460000);
  EXPECT_EQ(f[9].value.u.timeOfDayVal, 3600);
  EXPECT_EQ(f[10].value.dataType, QZ_DATA_TYPE_ULONG);
  EXPECT_EQ(f[10].value.u.ulongVal, 4294967295u);
  // Checks order and identity together: index 0 must hold field 2 and index 10 field 12. This
  // works only while the surviving ids in FillEveryType stay consecutive from 2.
  for (QZULong32 i = 0; i < list.numItems; ++i) EXPECT_EQ(f[i].fieldId, static_cast<QZInternalId>(i + 2));
}

// Builds a heap list with one array element per part; the caller releases it with
// FreeQZEntryIdList(id, 1). strncpy copies at most 15 bytes into zeroed memory, so the 15 digits
// of "000000000000001" fit whole and the zero that ends them comes from calloc. A longer part is
// cut.
QZEntryIdList *EntryId(std::vector<std::string> parts) {
  auto *id = static_cast<QZEntryIdList *>(std::calloc(1, sizeof(QZEntryIdList)));
  id->numItems = static_cast<QZULong32>(parts.size());
  id->entryIdList = static_cast<QZEntryIdType *>(std::calloc(parts.size(), sizeof(QZEntryIdType)));
  for (size_t i = 0; i < parts.size(); ++i) std::strncpy(id->entryIdList[i], parts[i].c_str(), 15);
  return id;
}

// Puts the parts together with | between them, so a list of A, B and C compares as "A|B|C" in one
// check that covers count, order and content. An empty list gives an empty string.
std::string Joined(const QZEntryIdList &id) {
  std::string text;
  for (QZULong32 i = 0; i < id.numItems; ++i) text += (i ? "|" : "") + std::string(id.entryIdList[i]);
  return text;
}

/* A recorded status list of one warning. */
struct Recorded {
  // This list plays the statuses of the call being documented. It goes into the writer as input
  // and is separate from the status list in which the writer reports its own problems.
  Recorded() { QZAddErrorMessage(&list, QZ_MESSAGE_TYPE_WARNING, 54, "noted"); }
  ~Recorded() { FreeQZStatusList(&list, 0); }
  QZStatusList list = {0, nullptr};
};

/* Reads `text` with a reader and keeps its status list. */
struct Read {
  // input points into body, so body has to be declared before input, as members are initialised in
  // order of declaration. A copied Read would still point into the first one's text and release
  // the same status list twice, so build it in place and pass it by reference.
  explicit Read(const std::string &text) : body(text), input{QZXML_INPUT_TEXT, &body[0]} {}
  ~Read() { FreeQZStatusList(&status, 0); }
  std::string body;
  QZXMLInputDoc input;
  QZStatusList status = {0, nullptr};
  // form and version start empty and at 0, so that a test which finds "HPD:Help Desk" or 6 in them
  // knows the reader wrote it.
  QZNameType form = "";
  QZULong32 version = 0;
};

// Builds the condition "field equals integer" as a tree on the heap. The one who holds the root
// releases it with FreeQZQualifierStruct(q, 1), which also takes the nested parts; a tree that is
// hung into another one must not be released separately.
QZQualifierStruct *FieldEquals(QZInternalId field, QZLong32 value) {
  auto *q = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
  q->operation = QZ_COND_OP_REL_OP;
  q->u.relOp = static_cast<QZRelOpStruct *>(std::calloc(1, sizeof(QZRelOpStruct)));
  q->u.relOp->operation = QZ_REL_OP_EQUAL;
  q->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  q->u.relOp->operandLeft.u.fieldId = field;
  q->u.relOp->operandRight.tag = QZ_FVA_VALUE;
  q->u.relOp->operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  q->u.relOp->operandRight.u.value.u.intVal = value;
  return q;
}

// Pairs one writer call with the check of its text. readBack returns void because the ASSERT
// macros can be used only in functions that return nothing; a failed ASSERT leaves that lambda
// alone, and the loop goes on with the next trip.
struct RoundTrip {
  const char *name;
  std::function<int(Written &)> write;
  std::function<void(const std::string &)> readBack;
};

// Builds one set of inputs and lets every trip write from it. The structures share memory through
// plain struct copies, so each block is released once at the end through its original owner and
// never through a copy.
TEST(EntryDocuments, EveryCallRoundTripsWithValuesOfEveryType) {
  Values every;
  FillEveryType(every);
  Recorded recorded;
  QZEntryIdList *join = EntryId({"A", "B", "C"});
  QZEntryIdList *plain = EntryId({"000000000000001"});
  // The struct lies on the stack and only its array on the heap, hence the release with 0 at the
  // end, where join and plain take 1.
  QZInternalIdList ids = {3, static_cast<QZInternalId *>(std::calloc(3, sizeof(QZInternalId)))};
  ids.internalIdList[0] = 1, ids.internalIdList[1] = 2, ids.internalIdList[2] = 7;
  QZQualifierStruct *qualifier = FieldEquals(7, 42);
  QZEntryListFieldStruct columns[2] = {{1, 15, " "}, {8, 30, "||"}};
  QZEntryListFieldList listFields = {2, columns};
  QZSortStruct sorts[1] = {{7, QZ_SORT_DESCENDING}};
  QZSortList sortList = {1, sorts};
  // Copying *join copies the pointer to its parts, not the parts. listed, shortList and manyIds
  // therefore borrow from join and plain and are not released; only the two short descriptions
  // belong to shortList and are freed below.
  QZEntryListFieldValueStruct listed[1] = {{*join, &every.list}};
  QZEntryListFieldValueList withFields = {1, listed};
  QZEntryListStruct shortList[2] = {{*join, Dup("first entry")}, {*plain, Dup("second")}};
  QZEntryListList entries = {2, shortList};
  QZEntryIdList manyIds[3] = {*plain, *join, *plain};
  QZEntryIdListList many = {3, manyIds};
  // The middle entry is marked as not existing and has an empty value list in perEntry. The reader
  // must still return three lists, the second with no items, or the values of the third entry
  // would move to the second id.
  QZBoolean existFlags[3] = {1, 0, 1};
  QZBooleanList exists = {3, existFlags};
  QZFieldValueList perEntry[3] = {every.list, {0, nullptr}, every.list};
  QZFieldValueListList manyValues = {3, perEntry};
  unsigned char bytes[100];
  // Gives a pattern that is not text: byte 0 is 0, and from i = 37 on the product passes 255 and
  // wraps, as 259 is stored as 3. A zero at the front shows up any handling that takes the content
  // for a C string, and the check compares with memcmp for the same reason.
  for (int i = 0; i < 100; ++i) bytes[i] = static_cast<unsigned char>(i * 7);
  QZLocStruct buffer = {QZ_LOC_BUFFER, {nullptr}};
  buffer.u.buf = {100, bytes};
  char form[] = "HPD:Help Desk";
  char created[] = "000000000000042";

  // The lambdas capture by reference, so they may use every local above, bytes and created
  // included, but must run before this function returns. The loop below does that.
  const RoundTrip trips[] = {
      {"get",
       [&](Written &w) {
         return PushGetEntryToXML(&w.document, 0, form, join, &ids, &every.list, nullptr,
                                  &recorded.list, &w.status);
       },
       [&](const std::string &text) {
         Read r(text);
         QZEntryIdList id = {0, nullptr};
         QZInternalIdList fieldIds = {0, nullptr};
         QZFieldValueList values = {0, nullptr};
         // Checked with ASSERT because the lines below index into lists that stay empty when the
         // read fails.
         ASSERT_EQ(PullGetEntryFromXML(&r.input, r.form, &id, &fieldIds, &values, &r.version, &r.status), 0);
         EXPECT_EQ(Joined(id), "A|B|C");
         EXPECT_STREQ(r.form, "HPD:Help Desk");
         EXPECT_EQ(r.version, 6u);
         ASSERT_EQ(fieldIds.numItems, 3u);
         EXPECT_EQ(fieldIds.internalIdList[2], 7);
         ExpectEveryType(values);
         FreeQZEntryIdList(&id, 0), FreeQZInternalIdList(&fieldIds, 0), FreeQZFieldValueList(&values, 0);
       }},
      {"create",
       [&](Written &w) {
         return PushCreateEntryToXML(&w.document, 0, form, &every.list, created, nullptr,
                                     nullptr, &w.status);
       },
       [&](const std::string &text) {
         Read r(text);
         QZFieldValueList values = {0, nullptr};
         QZEntryIdType id = "";
         ASSERT_EQ(PullCreateEntryFromXML(&r.input, r.form, &values, id, &r.version, &r.status), 0);
         EXPECT_STREQ(id, created);
         ExpectEveryType(values);
         FreeQZFieldValueList(&values, 0);
       }},
      {"set",
       [&](Written &w) {
         // Flag 1 asks for the whole document with header and root element, where most trips write
         // the bare fragment with 0. The reader gets both forms through the same call.
         return PushSetEntryToXML(&w.document, 1, form, plain, &every.list, 1700000001, 2,
                                  nullptr, nullptr, &w.status);
       },
       [&](const std::string &text) {
         EXPECT_NE(text.find("Success"), std::string::npos);
         Read r(text);
         QZEntryIdList id = {0, nullptr};
         QZFieldValueList values = {0, nullptr};
         // The start values differ from those written, 1700000001 and 2, so an output that the
         // reader leaves alone is seen as a failure.
         QZLong32 getTime = -1;
         QZULong32 option = 9;
         ASSERT_EQ(PullSetEntryFromXML(&r.input, r.form, &id, &values, &getTime, &option, &r.version, &r.status), 0);
         EXPECT_EQ(Joined(id), "000000000000001");
         EXPECT_EQ(getTime, 1700000001);
         EXPECT_EQ(option, 2u);
         ExpectEveryType(values);
         FreeQZEntryIdList(&id, 0), FreeQZFieldValueList(&values, 0);
       }},
      {"delete",
       [&](Written &w) {
         // The option 2 is handed to the writer but does not reach the document. The recorded
         // status is a mere warning, yet the reply text is "Failure": for a delete, the presence
         // of statuses decides, not their severity.
         return PushDeleteEntryToXML(&w.document, 0, form, join, 2, nullptr, &recorded.list, &w.status);
       },
       [&](const std::string &text) {
         // The closing tag of the status list and the outcome text can lie on different lines in
         // the printed layout, so the search runs over the squeezed text.
         EXPECT_NE(Squeeze(text).find("</statusList>Failure</deleteEntryReply>"), std::string::npos) << text;
         Read r(text);
         QZEntryIdList id = {0, nullptr};
         // Starts at 5, not the 2 that was passed to the writer, so the later check for 5 proves
         // that the reader neither found an option nor set a default.
         QZULong32 option = 5;
         ASSERT_EQ(PullDeleteEntryFromXML(&r.input, r.form, &id, &option, &r.version, &r.status), 0);
         EXPECT_EQ(Joined(id), "A|B|C");
         EXPECT_EQ(option, 5u);  // not part of the document
         FreeQZEntryIdList(&id, 0);
       }},
      {"merge",
       [&](Written &w) {
         return PushMergeEntryToXML(&w.document, 0, form, &every.list, 4, created, nullptr, nullptr, &w.status);
       },
       [&](const std::string &text) {
         Read r(text);
         QZFieldValueList values = {0, nullptr};
         QZULong32 mergeType = 0;
         QZEntryIdType id = "";
         ASSERT_EQ(PullMergeEntryFromXML(&r.input, r.form, &values, &mergeType, id, &r.version, &r.status), 0);
         EXPECT_EQ(mergeType, 4u);
         EXPECT_STREQ(id, created);
         ExpectEveryType(values);
         FreeQZFieldValueList(&values, 0);
       }},
      {"blob",
       [&](Written &w) {
         return PushGetEntryBlobToXML(&w.document, 0, form, plain, 536870913, &buffer, nullptr,
                                      nullptr, &w.status);
       },
       [&](const std::string &text) {
         // The original size written is the length of the buffer, 100, taken from the location and
         // not passed as a separate argument.
         EXPECT_NE(text.find("origSize=\"100\""), std::string::npos);
         Read r(text);
         QZEntryIdList id = {0, nullptr};
         QZULong32 fieldId = 0;
         QZLocStruct loc = {0, {nullptr}};
         ASSERT_EQ(PullGetEntryBlobFromXML(&r.input, r.form, &id, &fieldId, &loc, &r.version, &r.status), 0);
         EXPECT_EQ(fieldId, 536870913u);
         ASSERT_EQ(loc.locType, static_cast<QZULong32>(QZ_LOC_BUFFER));
         ASSERT_EQ(loc.u.buf.bufSize, 100u);
         // The reader allocates its own buffer, which FreeQZLocStruct releases below; the source
         // array is on the stack. The size is asserted first, so that memcmp does not run past a
         // shorter result.
         EXPECT_EQ(std::memcmp(loc.u.buf.buffer, bytes, 100), 0);
         FreeQZEntryIdList(&id, 0), FreeQZLocStruct(&loc, 0);
       }},
      {"list with fields",
       [&](Written &w) {
         return PushGetListEntryWithFieldsToXML(&w.document, 0, form, qualifier, &listFields,
                                                &sortList, 10, 100, &withFields, 1, nullptr,
                                                nullptr, &w.status);
       },
       [&](const std::string &text) {
         Read r(text);
         QZQualifierStruct q = {};
         QZEntryListFieldList fields = {0, nullptr};
         QZSortList sorted = {0, nullptr};
         QZULong32 first = 0, max = 0, matches = 0;
         QZEntryListFieldValueList got = {0, nullptr};
         ASSERT_EQ(PullGetListEntryWithFieldsFromXML(&r.input, r.form, &q, &fields, &sorted, &first, &max, &got, &matches, &r.version, &r.status), 0);
         EXPECT_EQ(first, 10u);
         EXPECT_EQ(max, 100u);
         EXPECT_EQ(matches, 1u);
         // The operation is asserted before relOp is followed, because the union member is
         // meaningful only for a relational operation.
         ASSERT_EQ(q.operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
         EXPECT_EQ(q.u.relOp->operandLeft.u.fieldId, 7);
         EXPECT_EQ(q.u.relOp->operandRight.u.value.u.intVal, 42);
         ASSERT_EQ(fields.numItems, 2u);
         EXPECT_EQ(fields.entryListFieldList[1].columnWidth, 30u);
         EXPECT_EQ(std::string(fields.entryListFieldList[1].separator), "||");
         ASSERT_EQ(sorted.numItems, 1u);
         EXPECT_EQ(sorted.sortList[0].sortOrder, static_cast<QZULong32>(QZ_SORT_DESCENDING));
         ASSERT_EQ(got.numItems, 1u);
         EXPECT_EQ(Joined(got.entryListFieldValueList[0].entryId), "A|B|C");
         ExpectEveryType(*got.entryListFieldValueList[0].entryValues);
         FreeQZQualifierStruct(&q, 0), FreeQZEntryListFieldList(&fields, 0);
         FreeQZSortList(&sorted, 0), FreeQZEntryListFieldValueList(&got, 0);
       }},
      {"multiple",
       [&](Written &w) {
         return PushGetMultipleEntriesToXML(&w.document, 0, form, &many, &ids, &exists,
                                            &manyValues, nullptr, nullptr, &w.status);
       },
       [&](const std::string &text) {
         Read r(text);
         QZEntryIdListList gotIds = {0, nullptr};
         QZFieldValueListList got = {0, nullptr};
         // The field id output is passed as nullptr although the document carries the ids: outputs
         // that a caller does not want may be left out.
         ASSERT_EQ(PullGetMultipleEntriesFromXML(&r.input, r.form, &gotIds, nullptr, &got, &r.version, &r.status), 0);
         ASSERT_EQ(gotIds.numItems, 3u);
         EXPECT_EQ(Joined(gotIds.entryIdListList[1]), "A|B|C");
         // The entry that did not exist keeps its place: values stay with
         // the ids they belong to.
         ASSERT_EQ(got.numItems, 3u);
         ExpectEveryType(got.fieldValueListList[0]);
         EXPECT_EQ(got.fieldValueListList[1].numItems, 0u);
         ExpectEveryType(got.fieldValueListList[2]);
         FreeQZEntryIdListList(&gotIds, 0), FreeQZFieldValueListList(&got, 0);
       }},
      {"list",
       [&](Written &w) {
         return PushGetListEntryToXML(&w.document, 1, form, qualifier, &listFields, &sortList,
                                      0, 0, &entries, 2, nullptr, &recorded.list, &w.status);
       },
       [&](const std::string &text) {
         Read r(text);
         QZEntryListList got = {0, nullptr};
         QZULong32 matches = 0;
         // Qualifier, fields, sort list, first entry and maximum are all declined here, while the
         // entries and the match count are still read. The trip with fields covers those outputs.
         ASSERT_EQ(PullGetListEntryFromXML(&r.input, r.form, nullptr, nullptr, nullptr, nullptr, nullptr, &got, &matches, &r.version, &r.status), 0);
         EXPECT_EQ(matches, 2u);
         ASSERT_EQ(got.numItems, 2u);
         EXPECT_EQ(Joined(got.entryListList[0].entryId), "A|B|C");
         EXPECT_STREQ(got.entryListList[1].shortDesc, "second");
         FreeQZEntryListList(&got, 0);
       }},
  };
  for (const RoundTrip &trip : trips) {
    SCOPED_TRACE(trip.name);
    Written w;
    ASSERT_EQ(trip.write(w), 0) << xmltest::StatusText(w.status);
    // The writer's own list has to stay empty even in the trips that pass a recorded warning. A
    // status in it would mean that the writer mixes the call's statuses with its own.
    EXPECT_EQ(w.status.numItems, 0u) << xmltest::StatusText(w.status);
    // The lint check comes before the read, so a malformed text is reported as the writer's
    // problem and not only as a reader failure.
    EXPECT_EQ(XmllintProblems(w.Text()), "");
    trip.readBack(w.Text());
  }
  // Releases the originals behind the borrowed copies, which is why it waits until the loop is
  // over. The values in every go with its destructor; columns and sorts are stack arrays and need
  // nothing.
  FreeQZEntryIdList(join, 1);
  FreeQZEntryIdList(plain, 1);
  FreeQZInternalIdList(&ids, 0);
  FreeQZQualifierStruct(qualifier, 1);
  std::free(shortList[0].shortDesc);
  std::free(shortList[1].shortDesc);
}

/* Runs PushGetEntryToXML over a value list. */
std::string WriteGet(const QZFieldValueList *values, unsigned char flag = 0, Written *out = nullptr) {
  // With no out the status list is lost with local, so a test that wants to see why a write failed
  // passes its own Written. The return code is dropped in both cases; a failed write shows as an
  // empty text.
  Written local;
  Written &w = out != nullptr ? *out : local;
  char form[] = "F";
  PushGetEntryToXML(&w.document, flag, form, nullptr, nullptr, const_cast<QZFieldValueList *>(values), nullptr, nullptr, &w.status);
  return w.Text();
}

TEST(EntryDocuments, LayoutOfValuesDiariesAndStatusHistories) {
  Values v;
  v.Add(2, QZ_DATA_TYPE_INTEGER).u.intVal = -5;
  v.Add(3, QZ_DATA_TYPE_REAL).u.realVal = 0.1;
  // Chosen to bring out the exponent form of reals: 1e-7 is written as 1e-07 and 1e300 as 1e+300,
  // while 0.1 on the line above stays in plain decimals.
  v.Add(4, QZ_DATA_TYPE_REAL).u.realVal = 1e-7;
  v.Add(5, QZ_DATA_TYPE_REAL).u.realVal = 1e300;
  // The largest unsigned value appears in the document as -1, the signed reading of its 32 bits.
  // The reader turns -1 back into 4294967295, so nothing is lost.
  v.Add(6, QZ_DATA_TYPE_ULONG).u.ulongVal = 4294967295u;
  v.Add(7, QZ_DATA_TYPE_DIARY).u.diaryVal = Dup(kDiaryText);
  v.Add(15, QZ_DATA_TYPE_CHAR).u.charVal = Dup(kHistoryText);
  v.Add(8, QZ_DATA_TYPE_NULL);
  std::string written = WriteGet(&v.list);
  // rfind with position 0 can match only at the start, so a result of 0 means "starts with". A
  // fragment begins with the tab of its indentation and no XML header.
  EXPECT_EQ(written.rfind("\t<qzGetEntry ", 0), 0u) << written;
  EXPECT_EQ(XmllintProblems(written), "");
  std::string text = Squeeze(written);
  for (const char *piece : {"<value>-5</value>", "<value>0.1</value>", "<value>1e-07</value>",
                            "<value>1e+300</value>", "id=\"6\" type=\"ULONG\"><value>-1</value>"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  }
  // Two notes in stored order; three history items, the unreached one with
  // date 0 and an empty user.
  EXPECT_NE(text.find("<diary><date>5</date><user>u1</user><diaryContent>first note</diaryContent></diary>"), std::string::npos) << text;
  EXPECT_NE(text.find("<diaryContent>second</diaryContent>"), std::string::npos);
  EXPECT_NE(text.find("<statusHistory><date>5</date><user>u1</user></statusHistory><statusHistory><date>0</date><user></user></statusHistory>"), std::string::npos) << text;
  EXPECT_EQ(text.find("id=\"8\""), std::string::npos);  // a null value has no element

  // Reals travel with six significant digits: the format loses the rest.
  Values lossy;
  // Seven significant digits, one more than the format holds: 0.1234567 is written as 0.123457,
  // which is the value expected back below.
  lossy.Add(3, QZ_DATA_TYPE_REAL).u.realVal = 0.1234567;
  Read r(WriteGet(&lossy.list));
  QZFieldValueList back = {0, nullptr};
  ASSERT_EQ(PullGetEntryFromXML(&r.input, r.form, nullptr, nullptr, &back, &r.version, &r.status), 0);
  EXPECT_EQ(back.fieldValueList[0].value.u.realVal, 0.123457);
  FreeQZFieldValueList(&back, 0);
}

TEST(EntryDocuments, HeaderAndFooterOnlyForFlagOne) {
  Values v;
  v.Add(2, QZ_DATA_TYPE_INTEGER).u.intVal = 1;
  // Flag 2 is treated like 0: a value other than 1 does not count as "whole document" merely
  // because it is not zero.
  for (unsigned char flag : {0, 2}) EXPECT_EQ(WriteGet(&v.list, flag).rfind("\t<qzGetEntry", 0), 0u);
  std::string whole = WriteGet(&v.list, 1);
  EXPECT_EQ(whole.rfind("<?xml version=\"1.0\"", 0), 0u);
  EXPECT_NE(whole.find("\n<root>\n\t<qzGetEntry"), std::string::npos);
  // "</root>" and the line feed make 8 characters, so this compares the very end of the text and
  // fails if anything follows the root element.
  EXPECT_EQ(whole.substr(whole.size() - 8), "</root>\n");
  EXPECT_EQ(XmllintProblems(whole), "");
}

TEST(EntryDocuments, UnwritableContentIsAnErrorAndNothingIsDelivered) {
  // A diary value in plain text, not the diary form.
  Values diary;
  // The text has no \x04 or \x03 in it, so it cannot be split into date, user and note. The
  // expected "339:;" is one status with number 339 and an empty text.
  diary.Add(5, QZ_DATA_TYPE_DIARY).u.diaryVal = Dup("just text");
  Written w1;
  EXPECT_EQ(WriteGet(&diary.list, 0, &w1), "");
  EXPECT_EQ(xmltest::StatusText(w1.status), "339:;");
  // A broken status history.
  Values history;
  // The same item as the first one in kHistoryText but without the closing \x03. An item that does
  // not end is an error, not a last item taken as it stands.
  history.Add(15, QZ_DATA_TYPE_CHAR).u.charVal = Dup("5\x04u1");
  Written w2;
  EXPECT_EQ(WriteGet(&history.list, 0, &w2), "");
  EXPECT_EQ(xmltest::FirstNumber(w2.status), 340);
  // A qualifier deeper than the readers take is not silently dropped.
  QZQualifierStruct *deep = FieldEquals(1, 1);
  // Each round puts the tree so far under a new NOT, so the equality ends up 300 levels down and
  // deep always points to the outermost node. Releasing that one node takes the whole chain.
  for (int i = 0; i < 300; ++i) {
    auto *outer = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
    outer->operation = QZ_COND_OP_NOT;
    outer->u.notQual = deep;
    deep = outer;
  }
  Written w3;
  char form[] = "F";
  // The result 2 is the error level; 0 is success and 1 a warning. Along with it the document must
  // stay empty, since a text without its qualifier would describe a different query.
  EXPECT_EQ(PushGetListEntryToXML(&w3.document, 0, form, deep, nullptr, nullptr, 0, 0, nullptr, 0,
                                  nullptr, nullptr, &w3.status),
            2);
  EXPECT_EQ(w3.Text(), "");
  EXPECT_EQ(xmltest::FirstNumber(w3.status), 8941);
  FreeQZQualifierStruct(deep, 1);
  // An output document of an unknown kind.
  Written w4;
  // A kind of output that the library does not know. The number 8952 is shared with the reader,
  // which adds the kind to its message, as in "8952:4;" below.
  w4.document.docType = 3;
  Values v;
  v.Add(2, QZ_DATA_TYPE_INTEGER).u.intVal = 1;
  WriteGet(&v.list, 0, &w4);
  EXPECT_EQ(xmltest::StatusText(w4.status), "8952:;");
}

TEST(EntryDocuments, OutcomeTextsOfSetDeleteAndMerge) {
  Recorded warning;
  char form[] = "F";
  Written set, setWarned, del, merge;
  PushSetEntryToXML(&set.document, 0, form, nullptr, nullptr, 0, 0, nullptr, nullptr, &set.status);
  EXPECT_NE(set.Text().find("<setEntryReply>Success</setEntryReply>"), std::string::npos) << set.Text();
  // A set with one warning carries the status element in place of the word Success. The delete
  // trip above differs, as it writes its outcome word after the list.
  PushSetEntryToXML(&setWarned.document, 0, form, nullptr, nullptr, 0, 0, nullptr, &warning.list, &setWarned.status);
  EXPECT_EQ(setWarned.Text().find("Success"), std::string::npos);
  EXPECT_NE(setWarned.Text().find("number=\"54\""), std::string::npos);
  PushDeleteEntryToXML(&del.document, 0, form, nullptr, 0, nullptr, nullptr, &del.status);
  EXPECT_NE(del.Text().find("<deleteEntryReply>Success</deleteEntryReply>"), std::string::npos);
  PushMergeEntryToXML(&merge.document, 0, form, nullptr, 3, nullptr, nullptr, nullptr, &merge.status);
  // Two elements named mergeEntryRequest; the merge type on the first.
  std::string text = merge.Text();
  size_t first = text.find("<mergeEntryRequest mergeType=\"3\"");
  ASSERT_NE(first, std::string::npos) << text;
  // The search starts at the first element but cannot match it again: there a blank and the
  // attribute follow the name, while this pattern closes the tag at once. A hit is therefore the
  // second element.
  EXPECT_NE(text.find("<mergeEntryRequest>", first), std::string::npos);
  for (Written *w : {&set, &setWarned, &del, &merge}) EXPECT_EQ(XmllintProblems(w->Text()), "");
}

TEST(EntryDocuments, HistoryAndDiaryTextForms) {
  CQZXMLEntry entry;
  QZStatusList status = {0, nullptr};
  QZDiaryStruct note = {"u", 5, Dup("t")};
  QZDiaryList diary = {1, &note};
  char *text = nullptr;
  // Encoding gives the form described at kDiaryText: date 5, user u and text t become
  // "5\x04u\x04t\x03". The result belongs to the caller and is freed here.
  EXPECT_EQ(entry.EncodeDiary(&diary, &text, &status), 0);
  EXPECT_EQ(std::string(text), "5\x04u\x04t\x03");
  std::free(text);
  QZDiaryList empty = {0, nullptr};
  // text still holds the pointer just freed, so the check for nullptr shows that the encoder
  // itself clears the output for an empty list. No notes means no text, not an empty string.
  EXPECT_EQ(entry.EncodeDiary(&empty, &text, &status), 0);
  EXPECT_EQ(text, nullptr);
  // A text holding the item end would read back as two notes.
  std::free(note.value);
  // note is changed in place and diary points to it, so the same list now holds the bad text.
  // Encoded, a\x03b would end the note after a and leave b as the start of a broken second one.
  note.value = Dup("a\x03" "b");
  EXPECT_EQ(entry.EncodeDiary(&diary, &text, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 339);
  std::free(note.value);
  FreeQZStatusList(&status, 0);

  QZStatusHistoryList history = {0, nullptr};
  // The item end alone is one item with date 0 and an empty user, not an empty history. Statuses
  // that an entry never reached are stored this way.
  EXPECT_EQ(entry.DecodeStatusHistory("\x03", &history, &status), 0);
  ASSERT_EQ(history.numItems, 1u);
  EXPECT_STREQ(history.statusHistoryList[0].user, "");
  EXPECT_EQ(history.statusHistoryList[0].timeVal, 0);
  FreeQZStatusHistoryList(&history, 0);
  EXPECT_EQ(entry.DecodeStatusHistory("5\x04u", &history, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 340);
  FreeQZStatusList(&status, 0);
  QZDiaryList decoded = {0, nullptr};
  // Date and user are there, but the second \x04 and the text are missing. In a status history the
  // same string would be a complete item; a diary note needs all three parts.
  EXPECT_EQ(entry.DecodeDiary("5\x04u\x03", &decoded, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 339);
  FreeQZStatusList(&status, 0);

  // Encode and decode are inverse, user names cut to 254 bytes.
  QZStatusHistoryStruct items[3] = {{"", 0}, {"", 0}, {"", 0}};
  // Fills 254 bytes and relies on the zero bytes from the initialiser to end the string. The name
  // is at the length limit, so it must come back uncut.
  std::memset(items[0].user, 'x', 254);
  items[0].timeVal = 4000000000u > 0 ? static_cast<QZTimestamp>(1700000000) : 0;
  std::strcpy(items[2].user, "last");
  items[2].timeVal = 9;
  QZStatusHistoryList three = {3, items};
  // The three items are a full name, an untouched item and a short name. The middle one must keep
  // its place, otherwise "last" would come back at index 1.
  ASSERT_EQ(entry.EncodeStatusHistory(&three, &text, &status), 0);
  ASSERT_EQ(entry.DecodeStatusHistory(text, &history, &status), 0);
  std::free(text);
  ASSERT_EQ(history.numItems, 3u);
  EXPECT_EQ(std::string(history.statusHistoryList[0].user), std::string(254, 'x'));
  EXPECT_EQ(history.statusHistoryList[0].timeVal, 1700000000);
  EXPECT_STREQ(history.statusHistoryList[1].user, "");
  EXPECT_STREQ(history.statusHistoryList[2].user, "last");
  FreeQZStatusHistoryList(&history, 0);
  FreeQZStatusList(&status, 0);
}

/* A document read by PullGetEntryFromXML: result, values and status. */
struct GetRead {
  // r is the first member, so its text and input exist before the read in the body. The field ids
  // are not asked for. The destructor releases the lists after failed reads too, which the refusal
  // tests count on.
  explicit GetRead(const std::string &text) : r(text) {
    rc = PullGetEntryFromXML(&r.input, r.form, &id, nullptr, &values, &r.version, &r.status);
  }
  ~GetRead() {
    FreeQZEntryIdList(&id, 0);
    FreeQZFieldValueList(&values, 0);
  }
  Read r;
  QZEntryIdList id = {0, nullptr};
  QZFieldValueList values = {0, nullptr};
  int rc;
};

// Puts both arguments into the text unchanged, without escaping. This lets callers pass markup as
// fields and odd texts as entry id, but a literal & or < has to be written as an entity.
std::string GetDocument(const std::string &entryId, const std::string &fields) {
  return "<qzGetEntry form=\"F\" qzDocVersion=\"6.0\"><getEntryRequest><entryId>" + entryId +
         "</entryId></getEntryRequest><getEntryReply><entry>" + fields +
         "</entry></getEntryReply></qzGetEntry>";
}

TEST(EntryDocuments, ReaderRulesAndRefusals) {
  {  // Entry id parts: empty parts dropped, long ones cut to 15.
    // "A||B|" has four parts, two of them empty, and gives A and B. The same document shows that
    // the type name is taken in lower case and that a number ends at the first character that does
    // not belong to it, so 12abc reads as 12.
    GetRead g(GetDocument("A||B|", "<field id=\"2\" type=\"int\"><value>12abc</value></field>"));
    ASSERT_EQ(g.rc, 0);
    EXPECT_EQ(Joined(g.id), "A|B");
    EXPECT_EQ(g.values.fieldValueList[0].value.dataType, QZ_DATA_TYPE_INTEGER);
    EXPECT_EQ(g.values.fieldValueList[0].value.u.intVal, 12);
    // An unknown type name does not fail the read. The field keeps its place in the list and gets
    // the type NULL.
    GetRead cut(GetDocument("ABCDEFGHIJKLMNOPQRST", "<field id=\"2\" type=\"NOPE\"/>"));
    EXPECT_EQ(Joined(cut.id), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(cut.values.fieldValueList[0].value.dataType, QZ_DATA_TYPE_NULL);
    // Two-byte characters: the cut falls before the character that does
    // not fit whole (14 bytes), never inside it.
    int previous = InitMbutilExt(QZ_CS_UTF8);
    std::string wide;
    // Eight characters of two bytes make 16 bytes, one more than the limit of 15. Seven whole
    // characters fill 14, and the eighth goes entirely. The short part after the separator must
    // still arrive, whatever is cut before it.
    for (int i = 0; i < 8; ++i) wide += "\xC3\xA9";
    GetRead whole(GetDocument(wide + "|\xC3\xA9", "<field id=\"2\" type=\"int\"/>"));
    InitMbutilExt(previous);
    EXPECT_EQ(Joined(whole.id), wide.substr(0, 14) + "|\xC3\xA9");
  }
  {  // An entry without fields, read with a value list.
    // The error comes from asking for values. The document has neither an entry nor fields to fill
    // the list with.
    GetRead g("<qzGetEntry form=\"F\"><entryId>1</entryId></qzGetEntry>");
    EXPECT_EQ(g.rc, 2);
    EXPECT_EQ(xmltest::FirstText(g.r.status), "Elements are not Proper for Field Element of the input XML Document.");
  }
  {  // A missing root, an unknown input kind, a document type declaration.
    GetRead g("<other/>");
    EXPECT_EQ(xmltest::StatusText(g.r.status), "8941:Element qzGetEntry is missing for this GetEntry Request.;");
    Read kind("<qzGetEntry/>");
    kind.input.docType = 4;
    EXPECT_EQ(PullGetEntryFromXML(&kind.input, kind.form, nullptr, nullptr, nullptr, &kind.version, &kind.status), 2);
    EXPECT_EQ(xmltest::StatusText(kind.status), "8952:4;");
    // The form name is a required output: passing nullptr for it is error 155, while the id, field
    // id and value outputs may all be nullptr.
    Read noForm("<qzGetEntry/>");
    EXPECT_EQ(PullGetEntryFromXML(&noForm.input, nullptr, nullptr, nullptr, nullptr, &noForm.version, &noForm.status), 2);
    EXPECT_EQ(xmltest::FirstNumber(noForm.status), 155);
    // The declaration is refused as such, with 8940, the number that malformed XML gets as well.
    // The root element after it would be acceptable in itself.
    GetRead doctype("<!DOCTYPE qzGetEntry SYSTEM \"http://127.0.0.1:9/x.dtd\"><qzGetEntry/>");
    EXPECT_EQ(doctype.rc, 2);
    EXPECT_EQ(xmltest::FirstNumber(doctype.r.status), 8940);
    GetRead broken("<qzGetEntry><entry>");
    EXPECT_EQ(xmltest::FirstNumber(broken.r.status), 8940);
    EXPECT_NE(xmltest::FirstText(broken.r.status).find("line: 1"), std::string::npos);
  }
  {  // Two entries in a set document: the second counts, the first is released.
    Read r("<qzSetEntry form=\"F\"><entry id=\"1\"><field id=\"4\" type=\"CHAR\"><value>a</value></field></entry>"
           "<entry id=\"2\"><field id=\"4\" type=\"CHAR\"><value>b</value></field></entry></qzSetEntry>");
    QZEntryIdList id = {0, nullptr};
    QZFieldValueList values = {0, nullptr};
    // Both start at 5 and must end at 0: for a set document without a time or option the reader
    // writes zeros. The delete reader, in contrast, leaves its option untouched.
    QZLong32 time = 5;
    QZULong32 option = 5;
    EXPECT_EQ(PullSetEntryFromXML(&r.input, r.form, &id, &values, &time, &option, &r.version, &r.status), 0);
    EXPECT_EQ(Joined(id), "2");
    EXPECT_STREQ(values.fieldValueList[0].value.u.charVal, "b");
    EXPECT_EQ(time, 0);
    EXPECT_EQ(option, 0u);
    FreeQZEntryIdList(&id, 0);
    FreeQZFieldValueList(&values, 0);
  }
  {  // A get-list document without sort fields: a warning; without entries: an error.
    // The sort list is asked for but absent, which gives result 1 and one message, while qualifier
    // and entries are still delivered. The empty qualifier element is valid and reads as "no
    // condition".
    Read r("<qzGetListEntry form=\"F\"><getListEntryRequest><qualifier><qzQualifierStruct/></qualifier>"
           "</getListEntryRequest><getListEntryReply numMatches=\"3\"><entryList id=\"1\">d</entryList>"
           "</getListEntryReply></qzGetListEntry>");
    QZQualifierStruct q = {};
    QZSortList sorted = {0, nullptr};
    QZEntryListList entries = {0, nullptr};
    EXPECT_EQ(PullGetListEntryFromXML(&r.input, r.form, &q, nullptr, &sorted, nullptr, nullptr, &entries, nullptr, &r.version, &r.status), 1);
    EXPECT_EQ(q.operation, static_cast<QZULong32>(QZ_COND_OP_NONE));
    EXPECT_EQ(xmltest::StatusText(r.status), "8941:Could not buidl the Sort List from XML document.;");
    FreeQZEntryListList(&entries, 0);
    // A reply without any entry is an error here, not an empty result, although the sort list and
    // the other outputs are declined.
    Read none("<qzGetListEntry form=\"F\"><getListEntryReply/></qzGetListEntry>");
    EXPECT_EQ(PullGetListEntryFromXML(&none.input, none.form, nullptr, nullptr, nullptr, nullptr, nullptr, &entries, nullptr, &none.version, &none.status), 2);
    EXPECT_EQ(none.status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
  }
  {  // An entry of a multiple document that names no asked-for entry.
    // The request names id 1 and the only entry is 9. Values are placed by matching ids, so an
    // entry that matches none has no position and the document is refused.
    Read r("<qzGetMultipleEntries form=\"F\"><entryId>1</entryId><entry id=\"9\"/></qzGetMultipleEntries>");
    QZFieldValueListList values = {0, nullptr};
    EXPECT_EQ(PullGetMultipleEntriesFromXML(&r.input, r.form, nullptr, nullptr, &values, &r.version, &r.status), 2);
    EXPECT_EQ(xmltest::FirstNumber(r.status), 8941);
    FreeQZFieldValueListList(&values, 0);
  }
}

/* Where a number of the table below is read: its text goes into one place
 * of a document, and the reader's 32 bits come back from that place. */
enum class NumberPlace { kIntField, kFieldId, kUlongField, kQualifierField, kQualifierMask,
                         kCoordinate, kMaxEntries };

/* Reads a document with `text` at `place`; *bits is what the reader kept. */
int ReadNumberAt(NumberPlace place, const std::string &text, QZULong32 *bits, QZStatusList *status) {
  // Reads a get document and lets pick take the 32 bits out of its single field. After an error,
  // or with any other number of fields, *bits keeps the caller's value, so a refused number leaves
  // no trace there.
  auto get = [&](const std::string &fields, auto pick) {
    GetRead g(GetDocument("1", fields));
    if (g.rc < 2 && g.values.numItems == 1) *bits = pick(g.values.fieldValueList[0]);
    // Hands the statuses over to the caller: the old list is released first, then the struct is
    // copied with its pointer.
    FreeQZStatusList(status, 0);
    *status = g.r.status;
    // Emptying the source makes the caller the only owner. Without it the destructor of g would
    // release the list that *status now points to.
    g.r.status = {0, nullptr};
    return g.rc;
  };
  // Puts the text into the left or right operand of one "equal" condition. The document also
  // carries an entry, since one without entries fails for that reason alone, and the sort list is
  // not asked for, so its absence causes no warning.
  auto list = [&](const std::string &left, const std::string &right, auto pick) {
    Read r("<qzGetListEntry form=\"F\"><getListEntryRequest><qualifier><qzQualifierStruct>"
           "<relationalOperation><operation>equal</operation><left>" + left + "</left><right>" +
           right + "</right></relationalOperation></qzQualifierStruct></qualifier>"
           "</getListEntryRequest><getListEntryReply><entryList id=\"1\">d</entryList>"
           "</getListEntryReply></qzGetListEntry>");
    QZQualifierStruct q = {};
    QZEntryListList entries = {0, nullptr};
    int rc = PullGetListEntryFromXML(&r.input, r.form, &q, nullptr, nullptr, nullptr, nullptr,
                                     &entries, nullptr, &r.version, &r.status);
    // pick runs before the qualifier is released and returns a plain number, so nothing of the
    // tree is needed afterwards.
    if (rc < 2 && q.operation == QZ_COND_OP_REL_OP) *bits = pick(*q.u.relOp);
    FreeQZQualifierStruct(&q, 0);
    FreeQZEntryListList(&entries, 0);
    FreeQZStatusList(status, 0);
    *status = r.status;
    r.status = {0, nullptr};
    return rc;
  };
  switch (place) {
    case NumberPlace::kIntField:
      // The cast keeps the bit pattern, so signed results fit the one unsigned column of the
      // table: -2147483648 becomes 0x80000000.
      return get("<field id=\"2\" type=\"int\"><value>" + text + "</value></field>",
                 [](const QZFieldValueStruct &f) { return static_cast<QZULong32>(f.value.u.intVal); });
    case NumberPlace::kFieldId:
      return get("<field id=\"" + text + "\" type=\"int\"><value>1</value></field>",
                 [](const QZFieldValueStruct &f) { return f.fieldId; });
    case NumberPlace::kUlongField:
      return get("<field id=\"2\" type=\"ULONG\"><value>" + text + "</value></field>",
                 [](const QZFieldValueStruct &f) { return f.value.u.ulongVal; });
    case NumberPlace::kQualifierField:
      return list("<fieldID>" + text + "</fieldID>", "<fieldID>1</fieldID>",
                  [](const QZRelOpStruct &op) { return op.operandLeft.u.fieldId; });
    case NumberPlace::kQualifierMask:
      return list("<fieldID>1</fieldID>", "<value><maskValue>" + text + "</maskValue></value>",
                  [](const QZRelOpStruct &op) { return op.operandRight.u.value.u.maskVal; });
    case NumberPlace::kCoordinate:
      // Only X carries the tested text. Y is a fixed 0, so a refusal can come from nothing but X.
      return list("<fieldID>1</fieldID>",
                  "<value><coordinateList><coordinate><X>" + text +
                      "</X><Y>0</Y></coordinate></coordinateList></value>",
                  [](const QZRelOpStruct &op) {
                    return static_cast<QZULong32>(op.operandRight.u.value.u.coordListVal->coordList[0].x);
                  });
    case NumberPlace::kMaxEntries: {
      QZComplexEntryOptions options;
      // This reader gets the caller's list directly and not through a Read, so the list is
      // released beforehand here, where the two lambdas do it on the way out.
      FreeQZStatusList(status, 0);
      int rc = GetOptionsDocFromXML(("<qzOptions><getOptions><maxReturnEntries>" + text +
                                     "</maxReturnEntries></getOptions></qzOptions>").c_str(),
                                    &options, status);
      if (rc < 2) *bits = static_cast<QZULong32>(options.maxReturnEntries);
      return rc;
    }
  }
  // Reached only by a value outside the enumeration, since every named place returns from within
  // the switch.
  return -1;
}

/* Numbers are kept whole within the 32 bits of their member and refused
 * (8944) beyond them, never folded. Signed members take [-2^31, 2^31-1];
 * the entry documents' unsigned members, which their writer puts down
 * signed, take either range as 32 bits; the members of qualifiers, written
 * unsigned, take [0, 2^32-1]. Blanks before the number and a plus sign are
 * read as elsewhere. */
TEST(EntryDocuments, NumbersAreRefusedBeyondTheirMembersRange) {
  using P = NumberPlace;
  // The same text can be right in one place and wrong in another: -1 gives 0xffffffff as a field
  // id of an entry but is refused in a qualifier. 4294967297 is in the table because keeping its
  // low 32 bits would give a believable 1. For refused rows the bits column is not looked at.
  const struct {
    P place;
    const char *text;
    bool ok;
    QZULong32 bits;
  } cases[] = {
      {P::kIntField, "2147483647", true, 0x7fffffffu},
      {P::kIntField, "-2147483648", true, 0x80000000u},
      {P::kIntField, " +7", true, 7u},
      {P::kIntField, "2147483648", false, 0},
      {P::kIntField, "-2147483649", false, 0},
      {P::kIntField, "4294967297", false, 0},
      {P::kIntField, "99999999999999999999999", false, 0},
      {P::kFieldId, "4294967295", true, 0xffffffffu},
      {P::kFieldId, "-1", true, 0xffffffffu},
      {P::kFieldId, "-2147483648", true, 0x80000000u},
      {P::kFieldId, "4294967296", false, 0},
      {P::kFieldId, "-2147483649", false, 0},
      {P::kUlongField, "-1", true, 0xffffffffu},
      {P::kUlongField, "4294967295", true, 0xffffffffu},
      {P::kUlongField, "4294967296", false, 0},
      {P::kQualifierField, "4294967295", true, 0xffffffffu},
      {P::kQualifierField, "0", true, 0u},
      {P::kQualifierField, "\t+12", true, 12u},
      {P::kQualifierField, "4294967296", false, 0},
      {P::kQualifierField, "-1", false, 0},
      {P::kQualifierMask, "4294967295", true, 0xffffffffu},
      {P::kQualifierMask, "-0", true, 0u},
      {P::kQualifierMask, "-1", false, 0},
      {P::kQualifierMask, "4294967296", false, 0},
      {P::kCoordinate, "-2147483648", true, 0x80000000u},
      {P::kCoordinate, "2147483648", false, 0},
      {P::kMaxEntries, "2147483647", true, 0x7fffffffu},
      {P::kMaxEntries, "2147483648", false, 0},
      {P::kMaxEntries, "-2147483649", false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.place)) + " '" + c.text + "'");
    QZStatusList status = {0, nullptr};
    // A start value that occurs nowhere in the table, so a read that reports success without
    // delivering a number fails the comparison.
    QZULong32 bits = 12345;
    int rc = ReadNumberAt(c.place, c.text, &bits, &status);
    if (c.ok) {
      // Warnings are let through, as only 2 is an error. What counts for an accepted row is the
      // number that arrives.
      EXPECT_LT(rc, 2) << xmltest::StatusText(status);
      EXPECT_EQ(bits, c.bits);
    } else {
      EXPECT_EQ(rc, 2);
      EXPECT_EQ(xmltest::FirstNumber(status), 8944) << xmltest::StatusText(status);
    }
    FreeQZStatusList(&status, 0);
  }
}

// Reals are read as the writer writes them: decimal and finite.
TEST(EntryDocuments, RealsAreDecimalAndFinite) {
  // An empty text reads as 0.0 and is no error. 1e308 still fits a double, 1e309 does not and must
  // not turn into infinity. 0x1p3 is valid for strtod, where it means 8, but the writer never
  // produces that form.
  const struct {
    const char *text;
    bool ok;
    double value;
  } cases[] = {
      {"1.5", true, 1.5}, {"-2.5e-3", true, -2.5e-3}, {"1e308", true, 1e308}, {"", true, 0.0},
      {"inf", false, 0}, {"-infinity", false, 0}, {"nan", false, 0}, {"1e309", false, 0},
      {"0x1p3", false, 0}, {"-1e400", false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    GetRead g(GetDocument("A", std::string("<field id=\"2\" type=\"REAL\"><value>") + c.text +
                                   "</value></field>"));
    if (c.ok) {
      ASSERT_EQ(g.rc, 0) << xmltest::StatusText(g.r.status);
      ASSERT_EQ(g.values.numItems, 1u);
      EXPECT_EQ(g.values.fieldValueList[0].value.u.realVal, c.value);
    } else {
      EXPECT_EQ(g.rc, 2);
      EXPECT_EQ(xmltest::FirstNumber(g.r.status), 8944) << xmltest::StatusText(g.r.status);
    }
  }
}

/* Reads `xml` with one of the value readers of a parsed document. */
template <typename Reader>
bool ReadNode(const std::string &xml, Reader reader) {
  // Parses the text and runs the reader on the root element. A failed parse is recorded with
  // EXPECT, since ASSERT cannot be used in a function that returns a value; the check for nullptr
  // then keeps the reader from running.
  Read r(xml);
  DOMDocument *doc = nullptr;
  EXPECT_EQ(ParseAndGetDOMDocument(&r.input, doc, &r.status), 0) << xmltest::StatusText(r.status);
  if (doc == nullptr) return false;
  CQZXMLEntry entry;
  bool ok = reader(entry, doc->getDocumentElement());
  // The nodes go with the document, so whatever the reader delivers must be its own copy. The
  // callers look at their structures only after this point.
  doc->release();
  return ok;
}

TEST(EntryValueReaders, ValuesOperandsAndQualifiers) {
  struct Case {
    const char *xml;
    bool ok;
    // The type expected in the value after the read, for refused rows too: an empty characterValue
    // fails but has already set CHAR. The release has to cope with such a half-filled value.
    QZULong32 dataType;
  };
  const Case values[] = {
      {"<value><integerValue>-5</integerValue></value>", true, QZ_DATA_TYPE_INTEGER},
      {"<value/>", true, QZ_DATA_TYPE_NULL},
      {"<value><characterValue/></value>", false, QZ_DATA_TYPE_CHAR},
      {"<value><currency>1</currency></value>", true, QZ_DATA_TYPE_NULL},
      {"<value><byteList type=\"PNG\"><bytes>AQID</bytes></byteList></value>", true, QZ_DATA_TYPE_BYTES},
      {"<value><byteList><bytes>AQID</bytes></byteList></value>", false, QZ_DATA_TYPE_BYTES},
      {"<value originalSize=\"1\"><attachmentValue originalSize=\"3\" compressedSize=\"2\"><attachmentName>n</attachmentName><attachmentData>AQID</attachmentData></attachmentValue></value>", true, QZ_DATA_TYPE_ATTACH},
      {"<value><attachmentValue><attachmentName>n</attachmentName></attachmentValue></value>", false, QZ_DATA_TYPE_ATTACH},
      // Several children: the last decides, earlier ones are released.
      {"<value><characterValue>a</characterValue><characterValue>b</characterValue><enumValue>4294967295</enumValue></value>", true, QZ_DATA_TYPE_ENUM},
      {"<value><coordinateList><coordinate><X>1</X><Y>-2</Y></coordinate><other/></coordinateList></value>", true, QZ_DATA_TYPE_COORDS},
  };
  for (const Case &c : values) {
    SCOPED_TRACE(c.xml);
    QZValueStruct value = {};
    EXPECT_EQ(ReadNode(c.xml, [&](CQZXMLEntry &e, DOMNode *n) { return e.BuildValueStructFromXML(n, &value); }), c.ok);
    EXPECT_EQ(value.dataType, c.dataType);
    if (c.ok && value.dataType == QZ_DATA_TYPE_ENUM) {
      EXPECT_EQ(value.u.enumVal, 4294967295u);
    }
    if (c.ok && value.dataType == QZ_DATA_TYPE_BYTES) {
      // The name PNG in the type attribute becomes the number 10, the same that GetEnumValue gives
      // at the end of this test. A byte list without the attribute is refused.
      EXPECT_EQ(value.u.byteListVal->type, 10u);
      EXPECT_EQ(value.u.byteListVal->numItems, 3u);
    }
    if (c.ok && value.dataType == QZ_DATA_TYPE_COORDS) {
      // The list has one coordinate and one foreign element, and the count is still 2: children
      // are counted whatever their name is.
      ASSERT_EQ(value.u.coordListVal->numItems, 2u);
      EXPECT_EQ(value.u.coordListVal->coordList[0].y, -2);
    }
    // Runs for refused rows as well. The value was zeroed before the read, so whatever the reader
    // had filled in by then can be released.
    FreeQZValueStruct(&value, 0);
  }

  struct QualCase {
    const char *xml;
    bool ok;
    QZULong32 operation;
  };
  // The operation is set before the operands are read, so a row that fails on a missing operand
  // still shows REL_OP or AND. A wrong root name fails earlier and leaves NONE. An unknown
  // comparison such as "odd" is accepted, while an empty or missing operand is not.
  const QualCase quals[] = {
      {"<qzQualifierStruct><fieldID>7</fieldID></qzQualifierStruct>", true, QZ_COND_OP_FROM_FIELD},
      {"<qzQualifierStruct/>", true, QZ_COND_OP_NONE},
      {"<other><fieldID>7</fieldID></other>", false, QZ_COND_OP_NONE},
      {"<qzQualifierStruct><relationalOperation><operation>odd</operation><left><fieldID>1</fieldID></left>"
       "<right><value><integerValue>2</integerValue></value></right></relationalOperation></qzQualifierStruct>", true, QZ_COND_OP_REL_OP},
      {"<qzQualifierStruct><relationalOperation><operation>equal</operation><left/></relationalOperation></qzQualifierStruct>", false, QZ_COND_OP_REL_OP},
      {"<qzQualifierStruct><and><left><fieldID>1</fieldID></left></and></qzQualifierStruct>", false, QZ_COND_OP_AND},
      {"<qzQualifierStruct><not><or><left><fieldID>1</fieldID></left><right><fieldID>2</fieldID></right></or></not></qzQualifierStruct>", true, QZ_COND_OP_NOT},
      {"<qzQualifierStruct><relationalOperation><operation>less</operation><left><arithmeticOperation><operation>add</operation>"
       "<left><fieldID>1</fieldID></left><right><statusHistoryValue><statusState>2</statusState><statusInfo>time</statusInfo></statusHistoryValue></right>"
       "</arithmeticOperation></left><right><queryValue><formName>G</formName><queryQualification><fieldID>3</fieldID></queryQualification>"
       "<valueFieldID>4</valueFieldID><multipleMatchOption>set</multipleMatchOption></queryValue></right></relationalOperation></qzQualifierStruct>",
       true, QZ_COND_OP_REL_OP},
  };
  for (const QualCase &c : quals) {
    SCOPED_TRACE(c.xml);
    QZQualifierStruct q = {};
    EXPECT_EQ(ReadNode(c.xml, [&](CQZXMLEntry &e, DOMNode *n) { return e.BuildQualifierFromXML(n, &q); }), c.ok);
    EXPECT_EQ(q.operation, c.operation);
    FreeQZQualifierStruct(&q, 0);
  }

  // Nesting past the bound is a failed read, not a stack overflow: the
  // document parser refuses such a text, and a tree that comes some other
  // way is refused by the reader's own bound.
  std::string deep = "<qzQualifierStruct>";
  // Well-formed XML that differs from an acceptable qualifier only in its 2000 levels, so a
  // refusal can come from the depth alone.
  for (int i = 0; i < 2000; ++i) deep += "<not>";
  deep += "<fieldID>1</fieldID>";
  for (int i = 0; i < 2000; ++i) deep += "</not>";
  deep += "</qzQualifierStruct>";
  Read refused(deep);
  DOMDocument *none = nullptr;
  EXPECT_EQ(ParseAndGetDOMDocument(&refused.input, none, &refused.status), 2);
  EXPECT_EQ(xmltest::FirstNumber(refused.status), 8940);
  EXPECT_EQ(none, nullptr);
  // A plain Xerces parser without the library's depth check stands for the other way in. It owns
  // the document it builds, which is why nothing is released by hand here.
  XERCES_CPP_NAMESPACE::XercesDOMParser unbounded;
  // The source reads straight from the memory of deep and makes no copy, so the string must stay
  // unchanged until parse has returned.
  XERCES_CPP_NAMESPACE::MemBufInputSource source(reinterpret_cast<const XMLByte *>(deep.data()), deep.size(), "");
  unbounded.parse(source);
  ASSERT_NE(unbounded.getDocument(), nullptr);
  QZQualifierStruct q = {};
  CQZXMLEntry reader;
  EXPECT_FALSE(reader.BuildQualifierFromXML(unbounded.getDocument()->getDocumentElement(), &q));
  // The refused read may have built part of the chain before it reached the bound; q owns that
  // part.
  FreeQZQualifierStruct(&q, 0);

  CQZXMLEntry entry;
  // Starts at 9 because "Equal" stands for 0: starting at 0, a call that wrote nothing would pass.
  QZULong32 number = 9;
  EXPECT_TRUE(entry.GetEnumValue("Equal", &number));
  EXPECT_EQ(number, 0u);
  EXPECT_TRUE(entry.GetEnumValue("PNG", &number));
  EXPECT_EQ(number, 10u);
}

// Large documents read whole and in order (the benchmark bench_xml_entry_sizes
// follows the time per field as they grow): one entry of many fields, and a
// get-multiple document whose entries name their ids out of order, one id
// asked for twice.
TEST(EntryDocuments, LargeDocumentsReadWholeAndInOrder) {
  constexpr size_t kCount = 3000;
  std::string fields;
  for (size_t i = 0; i < kCount; ++i) {
    // Id and value both follow from the index, so each field can be checked on its own and a lost,
    // doubled or moved one is noticed at its first wrong position.
    fields += "<field id=\"" + std::to_string(536870913 + i) + "\" type=\"INT\"><value>" +
              std::to_string(i) + "</value></field>";
  }
  GetRead g(GetDocument("A", fields));
  ASSERT_EQ(g.rc, 0) << xmltest::StatusText(g.r.status);
  ASSERT_EQ(g.values.numItems, kCount);
  for (size_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(g.values.fieldValueList[i].fieldId, static_cast<QZInternalId>(536870913 + i));
    ASSERT_EQ(g.values.fieldValueList[i].value.u.intVal, static_cast<QZLong32>(i));
  }

  constexpr size_t kEntries = 1000;
  std::string ids, entries;
  for (size_t i = 0; i < kEntries; ++i) {
    // The ids asked for are E0, E1 and so on to E998, then E0 once more at position 999.
    size_t named = i == kEntries - 1 ? 0 : i;  // the last asks for the first id again
    ids += "<entryId>E" + std::to_string(named) + "</entryId>";
  }
  // The test k-- > 0 compares before it decrements, so the body sees 999 down to 0 and the
  // unsigned counter ends the loop without a wrapped value being used. In the document the entries
  // thus stand as E0, E998 down to E1, and E0 again.
  for (size_t k = kEntries; k-- > 0;) {  // last position first
    size_t named = k == kEntries - 1 ? 0 : k;
    // The value is the position the entry was made for, not the number in its id, which tells the
    // two E0 entries apart: the first in the document carries 999, the last 0.
    entries += "<entry id=\"E" + std::to_string(named) + "\"><field id=\"8\" type=\"INT\"><value>" +
               std::to_string(k) + "</value></field></entry>";
  }
  Read r("<qzGetMultipleEntries form=\"F\" qzDocVersion=\"6.0\"><getMultipleEntriesRequest>" + ids +
         "</getMultipleEntriesRequest><getMultipleEntriesReply>" + entries +
         "</getMultipleEntriesReply></qzGetMultipleEntries>");
  QZEntryIdListList gotIds = {0, nullptr};
  QZFieldValueListList got = {0, nullptr};
  ASSERT_EQ(PullGetMultipleEntriesFromXML(&r.input, r.form, &gotIds, nullptr, &got, &r.version, &r.status), 0)
      << xmltest::StatusText(r.status);
  ASSERT_EQ(got.numItems, kEntries);
  // Entries naming the same id fill its positions in order: the first of
  // them (k = kEntries - 1) the first position, the next the second.
  EXPECT_EQ(got.fieldValueListList[0].fieldValueList[0].value.u.intVal, static_cast<QZLong32>(kEntries - 1));
  // The second E0 entry, with value 0, goes to the remaining E0 position, the last one. Swapped
  // values at the two ends are therefore the expected result.
  EXPECT_EQ(got.fieldValueListList[kEntries - 1].fieldValueList[0].value.u.intVal, 0);
  // Covers positions 1 to 998, whose ids occur once, so each must hold its own index as value. The
  // two ends are left to the checks above.
  for (size_t k = 1; k + 1 < kEntries; ++k) {
    ASSERT_EQ(got.fieldValueListList[k].numItems, 1u);
    ASSERT_EQ(got.fieldValueListList[k].fieldValueList[0].value.u.intVal, static_cast<QZLong32>(k));
  }
  FreeQZEntryIdListList(&gotIds, 0);
  FreeQZFieldValueListList(&got, 0);
}

}  // namespace
