/*
 * Command-log encoding of structures: the worked examples (values, byte
 * lists, qualifiers, limits, menus, schedules, push fields, locks), long
 * texts, password masks, and every exported structure writer on a missing
 * and on an empty structure.
 */
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "call_log_test_support.h"
#include "runtime/codeset.h"
#include "session/cmdlog_structs.h"
#include "support/borrowed_values.h"

using qz::session::CallLogPrintf;
using qz::session::CallLogSinkFailed;

namespace {

using qztest::CallLogTest;
using qzt::CharOf;
using qzt::IntOf;

// The value is copied with its pointers, so its text must outlive the result. Qualifiers in turn
// point at the result, which therefore has to stay in a named variable.
QZRelOpStruct FieldEquals(QZInternalId field, const QZValueStruct &value) {
  QZRelOpStruct relOp{};
  relOp.operation = QZ_REL_OP_EQUAL;
  relOp.operandLeft.tag = QZ_FVA_FIELD;
  relOp.operandLeft.u.fieldId = field;
  relOp.operandRight.tag = QZ_FVA_VALUE;
  relOp.operandRight.u.value = value;
  return relOp;
}

using CmdLogStructs = CallLogTest;

// Command() hands back only what was logged since the previous call, so each expectation covers
// just the writer calls directly above it.
TEST_F(CmdLogStructs, ValuesBySignedUnsignedAndByteList) {
  QZValueStruct minusFive = IntOf(-5);
  LogValueStruct(&minusFive);
  EXPECT_EQ(Command(), "2\n-5\n");

  unsigned char bytes[] = {10, 255, 0};
  QZByteList list{7, 3, bytes};
  QZValueStruct byteValue{};
  byteValue.dataType = QZ_DATA_TYPE_BYTES;
  byteValue.u.byteListVal = &list;
  LogValueStruct(&byteValue);
  EXPECT_EQ(Command(), qztest::Golden("cmdlog_bytelist.txt"));

  // An empty list still writes its type and a count of 0, but no line for the bytes.
  QZByteList empty{7, 0, nullptr};
  LogByteList(&empty);
  EXPECT_EQ(Command(), "7\n0\n");

  QZValueStruct ulong{};
  ulong.dataType = QZ_DATA_TYPE_ULONG;
  // The value is above 2147483647, the largest signed 32-bit number. Printed as signed it would
  // come out as -294967296.
  ulong.u.ulongVal = 4000000000u;
  LogValueStruct(&ulong);
  EXPECT_EQ(Command(), "40\n4000000000\n");

  // A missing value writes no line at all, unlike a missing qualifier, which writes a 0.
  LogValueStruct(nullptr);
  EXPECT_EQ(Command(), "");
}

TEST_F(CmdLogStructs, LongTextsStayOnOneLineAndAreCut) {
  // Both kinds of line break become a blank, because a text must take exactly one line for the
  // lines after it to keep their places.
  QZValueStruct text = CharOf("one\ntwo\rthree");
  LogValueStruct(&text);
  EXPECT_EQ(Command(), "4\none two three\n");

  // Of the 5000 bytes 1023 are kept, and the newline comes on top of them.
  std::string big(5000, 'x');
  LogTruncateChar(big.c_str());
  EXPECT_EQ(Command(), std::string(1023, 'x') + "\n");

  // A missing text still takes its line, left empty.
  LogTruncateChar(nullptr);
  EXPECT_EQ(Command(), "\n");

  /* In a UTF-8 native code set the cut never splits a character. */
  int saved = mbGetNativeCodeSet();
  // The native code set is shared state outside the fixture, so the saved one must be put back at
  // the end or later tests would cut texts differently.
  InitMbutilExt(mbGetCodeSet("UTF-8"));
  std::string utf8(1022, 'x');
  // The two-byte character occupies bytes 1023 and 1024. A cut after 1023 bytes would keep only
  // its first half, so the whole character goes and 1022 bytes remain.
  utf8 += "\xC3\xA9" + std::string(100, 'y');
  LogTruncateChar(utf8.c_str());
  EXPECT_EQ(Command(), std::string(1022, 'x') + "\n");
  InitMbutilExt(saved);
}

TEST_F(CmdLogStructs, AndNotQualifierAndMissingQualifier) {
  QZRelOpStruct first = FieldEquals(8, CharOf("abc"));
  QZRelOpStruct second = FieldEquals(7, IntOf(3));
  QZQualifierStruct left{}, inner{}, notNode{}, root{};
  left.operation = QZ_COND_OP_REL_OP;
  left.u.relOp = &first;
  inner.operation = QZ_COND_OP_REL_OP;
  inner.u.relOp = &second;
  notNode.operation = QZ_COND_OP_NOT;
  notNode.u.notQual = &inner;
  root.operation = QZ_COND_OP_AND;
  // The nodes hold pointers to one another, so the leaves and the NOT node must live as long as
  // the root is in use.
  root.u.andQual = {&left, &notNode};
  LogQualifierStruct(&root);
  EXPECT_EQ(Command(), qztest::Golden("cmdlog_and_not_qualifier.txt"));

  // A missing qualifier is written as operation 0, the same line an empty one gives.
  LogQualifierStruct(nullptr);
  EXPECT_EQ(Command(), "0\n");

  QZQualifierStruct three[3] = {left, notNode, {}};
  QZQualifierList list{3, three};
  LogQualifierList(&list);
  // Read as: 3 items; a comparison (4, 1) of field 8 (1, 8) with a character value (2, 4, abc); a
  // NOT (3) around the comparison of field 7 with the integer 3; and 0 for the zeroed third item.
  EXPECT_EQ(Command(), "3\n4\n1\n1\n8\n2\n4\nabc\n3\n4\n1\n1\n7\n2\n2\n3\n0\n");
  LogQualifierList(nullptr);
  EXPECT_EQ(Command(), "");
}

TEST_F(CmdLogStructs, FieldLimitsMenusAndSchedules) {
  // T alone says that there are no limits. F says that they follow.
  QZFieldLimitStruct none{};
  LogFieldLimitStruct(&none, QZ_FALSE);
  EXPECT_EQ(Command(), "T\n");

  QZFieldLimitStruct chars{};
  chars.dataType = QZ_DATA_TYPE_CHAR;
  chars.u.charLimits.maxLength = 80;
  strcpy(chars.u.charLimits.charMenu, "Menu");
  chars.u.charLimits.pattern = const_cast<char *>("[a-z]");
  // With QZ_TRUE the data type, here 4, is written in front of the F. With QZ_FALSE, as above, it
  // is left out.
  LogFieldLimitStruct(&chars, QZ_TRUE);
  EXPECT_EQ(Command(), "4\nF\n0\n0\n80\n0\n0\nMenu\n[a-z]\n0\n");

  QZCharMenuStruct query{};
  query.menuType = QZ_CHAR_MENU_QUERY;
  strcpy(query.u.menuQuery.schema, "Form");
  // The label fields end at the first 0, so the log shows "8 9" and the 5 behind the 0 is ignored.
  QZInternalId labels[] = {8, 9, 0, 5, 0};
  memcpy(query.u.menuQuery.labelField, labels, sizeof labels);
  query.u.menuQuery.valueField = 1;
  LogCharMenuStruct(&query);
  EXPECT_EQ(Command(), "2\nForm\n\n0\n8 9\n1\nF\n\n\n");

  QZArchiveInfoStruct archive{};
  archive.archiveType = 2;
  archive.enable = 1;
  // The day and hour members are bit masks. Bits 1 and 15 give 2 + 32768 = 32770 here, and 0x7f
  // sets the seven lowest bits of the weekday mask.
  archive.archiveTime.monthday = (1 << 1) | (1 << 15);
  archive.archiveTime.weekday = 0x7f;
  archive.archiveTime.hourmask = 1;
  archive.archiveTime.minute = 30;
  LogArchiveInfo(&archive);
  EXPECT_EQ(Command(), qztest::Golden("cmdlog_archive_schedule.txt"));
}

TEST_F(CmdLogStructs, PushFieldsLocksAndLocators) {
  // The push list is left empty, which shows the order of the lines: action 6, the list's count 0,
  // and only then the server and form names.
  QZFilterActionStruct push{};
  push.action = QZ_FILTER_ACTION_PUSH_FIELDS;
  strcpy(push.u.pushFields.serverName, "srv");
  strcpy(push.u.pushFields.schemaName, "Form");
  LogFilterActionStruct(&push);
  EXPECT_EQ(Command(), "6\n0\nsrv\nForm\n");

  // The lock type stays readable and only the key is replaced.
  QZWorkflowLockStruct lock{1, "sesame"};
  LogWorkflowLockStruct(&lock);
  EXPECT_EQ(Command(), "1\n<password here>\n");
  LogWorkflowLockStruct(nullptr);
  EXPECT_EQ(Command(), "0\n");

  // A locator for a buffer, or none at all, leaves a remark in angle brackets in the log instead
  // of a name or contents.
  QZLocStruct buffer{};
  buffer.locType = QZ_LOC_BUFFER;
  LogLocator(&buffer);
  LogLocator(nullptr);
  EXPECT_EQ(Command(), "<Call was made with memory buffer>\n<Call was made with NULL locator>\n");
}

/* A password planted in each place the masks cover never reaches the log. */
TEST_F(CmdLogStructs, PasswordsAreMaskedEverywhere) {
  const char *secret = "Planted-Secret-42";
  QZFieldValueStruct pairs[2] = {{102, CharOf(secret)}, {123, CharOf(secret)}};
  QZFieldValueList values{2, pairs};
  LogFieldValueList(&values);
  // Number and data type stay in the log. Only the value's own line is masked.
  EXPECT_EQ(Command(), "2\n102\n4\n****\n123\n4\n****\n");

  /* In a qualifier, either side of the comparison. */
  QZRelOpStruct relOp = FieldEquals(102, CharOf(secret));
  // Now the value stands on the left and is written before the field number. The writer must look
  // at both operands first, since by the time it reaches the number the password would already be
  // out.
  std::swap(relOp.operandLeft, relOp.operandRight);
  QZQualifierStruct qualifier{};
  qualifier.operation = QZ_COND_OP_REL_OP;
  qualifier.u.relOp = &relOp;
  LogQualifierStruct(&qualifier);
  std::string text = Command();
  EXPECT_EQ(text.find(secret), std::string::npos) << text;
  // Not finding the secret would also hold if the value had been dropped, so the mask itself is
  // looked for as well.
  EXPECT_NE(text.find("****"), std::string::npos);

  /* In a set-fields assignment, also inside a function's parameters. */
  QZAssignStruct param{};
  param.assignType = QZ_ASSIGN_TYPE_VALUE;
  param.u.value = CharOf(secret);
  QZFunctionAssignStruct function{};
  function.functionCode = 14;
  // Here the password lies one level below field 123, among the parameters of a function. The
  // field's number has to be passed down for the mask to reach it.
  function.parameterList = {1, &param};
  QZFieldAssignStruct assigns[2] = {};
  assigns[0].fieldId = 102;
  assigns[0].assignment = param;
  assigns[1].fieldId = 123;
  assigns[1].assignment.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  assigns[1].assignment.u.function = &function;
  QZActiveLinkActionStruct setFields{};
  setFields.action = QZ_ACTIVE_LINK_ACTION_SET_FIELDS;
  setFields.u.setFields.fieldList = {2, assigns};
  LogActiveLinkActionStruct(&setFields);
  text = Command();
  EXPECT_EQ(text.find(secret), std::string::npos) << text;

  /* In a push-fields action into the password field. */
  QZPushFieldsStruct pushed{};
  // The password field is the target of the push, so the number that decides on the mask is in the
  // pushed field and not in the assignment.
  pushed.field.tag = 1;
  pushed.field.u.fieldId = 102;
  pushed.assign = param;
  QZPushFieldsList pushList{1, &pushed};
  LogPushFieldsList(&pushList);
  text = Command();
  EXPECT_EQ(text.find(secret), std::string::npos) << text;

  /* Password server options. */
  QZServerInfoStruct options[3] = {{10, CharOf(secret)}, {318, CharOf(secret)}, {9, CharOf("db")}};
  QZServerInfoList info{3, options};
  LogServerInfoList(&info);
  EXPECT_EQ(Command(), "3\n10\n4\n****\n318\n4\n****\n9\n4\ndb\n");
}

/* The writers of a structure's parts write exactly the lines the whole
 * structure's writer writes for them. */
TEST_F(CmdLogStructs, PartWritersWriteWhatTheirWholeWrites) {
  // Entry i belongs to parts[i] below. Members not set here stay zero and account for the 0 and
  // empty lines in the expected texts.
  QZFieldLimitStruct limits[8] = {};
  limits[0].dataType = QZ_DATA_TYPE_INTEGER;
  limits[0].u.intLimits = {-3, 9};
  limits[1].dataType = QZ_DATA_TYPE_REAL;
  limits[1].u.realLimits = {0.5, 2.25, 2};
  limits[2].dataType = QZ_DATA_TYPE_DATE;
  limits[2].u.dateLimits = {-10, 10};
  limits[3].dataType = QZ_DATA_TYPE_CURRENCY;
  // Only the low end is set. The missing high end becomes an empty line, which keeps the precision
  // on the third line.
  limits[3].u.currencyLimits.rangeLow = const_cast<char *>("1.00");
  limits[3].u.currencyLimits.precision = 2;
  limits[4].dataType = QZ_DATA_TYPE_COLUMN;
  limits[4].u.columnLimits.parent = 5;
  limits[4].u.columnLimits.colLength = 12;
  limits[5].dataType = QZ_DATA_TYPE_DISPLAY;
  limits[5].u.displayLimits.lengthUnits = 1;
  limits[5].u.displayLimits.maxLength = 40;
  limits[6].dataType = QZ_DATA_TYPE_ENUM;
  QZEnumItemStruct items[2] = {{"Low", 1}, {"High", 9}};
  limits[6].u.enumLimits.listStyle = QZ_ENUM_STYLE_CUSTOM;
  // The expected 2 is the number of items. The list style gets no line of its own, which is why
  // the item list writer alone can produce the same text.
  limits[6].u.enumLimits.u.customList = {2, items};
  limits[7].dataType = QZ_DATA_TYPE_ATTACH;
  limits[7].u.attachLimits.maxSize = 1024;
  const std::string parts[8] = {"-3\n9\n", "0.5\n2.25\n2\n", "-10\n10\n", "1.00\n\n2\n",
                                "5\n0\n0\n12\n", "1\n40\n", "2\nLow\n1\nHigh\n9\n", "1024\n0\n"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(limits[i].dataType);
    LogFieldLimitStruct(&limits[i], QZ_FALSE);
    EXPECT_EQ(Command(), "F\n" + parts[i]);
  }
  // The part writers now run in the order of the table without reading the log in between, so
  // their joined output must equal all the parts joined, with no leading F.
  LogIntegerLimitsStruct(&limits[0].u.intLimits);
  LogRealLimitsStruct(&limits[1].u.realLimits);
  LogDateLimitsStruct(&limits[2].u.dateLimits);
  // Currency limits begin with the same three values as decimal limits, so a decimal structure
  // filled from them must give the same three lines.
  QZDecimalLimitsStruct decimal = {limits[3].u.currencyLimits.rangeLow, nullptr, 2};
  LogDecimalLimitsStruct(&decimal);
  LogColumnLimits(&limits[4].u.columnLimits);
  LogDisplayLimits(&limits[5].u.displayLimits);
  LogEnumItemList(&limits[6].u.enumLimits.u.customList);
  LogAttachmentLimitsStruct(&limits[7].u.attachLimits);
  std::string all;
  for (const std::string &p : parts) all += p;
  EXPECT_EQ(Command(), all);

  /* List elements: an index, a sort entry and a column of an entry list. */
  QZIndexStruct index{};
  // The count decides how many ids are written. The rest of the fixed array is not logged.
  index.numFields = 2;
  index.fieldIds[0] = 536870913u;
  index.fieldIds[1] = 8;
  index.unique = 1;
  LogIndexStruct(&index);
  EXPECT_EQ(Command(), "2\n536870913\n8\nT\n");
  QZIndexList indexes{1, &index};
  // The list writer adds only the count in front of what the element writer wrote above.
  LogIndexList(&indexes);
  EXPECT_EQ(Command(), "1\n2\n536870913\n8\nT\n");
  QZSortStruct sort{7, 2};
  LogSortStruct(&sort);
  EXPECT_EQ(Command(), "7\n2\n");
  QZEntryListFieldStruct column{8, 20, {}};
  strcpy(column.separator, "|");
  LogEntryListFieldStruct(&column);
  EXPECT_EQ(Command(), "8\n20\n|\n");

  /* An owner's name only for a type other than 0 and 1. */
  QZContainerOwnerObj owners[2] = {{1, "Ignored"}, {2, "Form"}};
  LogContainerOwner(&owners[0]);
  LogContainerOwner(&owners[1]);
  EXPECT_EQ(Command(), "1\n2\nForm\n");
  QZPermissionStruct permission{3, 1};
  LogPermissionStruct(&permission);
  EXPECT_EQ(Command(), "3\n1\n");

  /* A search menu's and an SQL menu's label texts stop at the first 0. */
  QZCharMenuStruct sql{};
  sql.menuType = QZ_CHAR_MENU_SQL;
  strcpy(sql.u.menuSQL.server, "srv");
  sql.u.menuSQL.sqlCommand = const_cast<char *>("select 1");
  QZLong32 labels[] = {1, 2, 0, 4, 0};
  // This copies five labels into the menu's fixed array, of which "1 2" is logged. The index after
  // them is signed, as the -1 shows.
  memcpy(sql.u.menuSQL.labelIndex, labels, sizeof labels);
  sql.u.menuSQL.valueIndex = -1;
  LogCharMenuStruct(&sql);
  EXPECT_EQ(Command(), "4\nsrv\nselect 1\n1 2\n-1\n");
  // The part writer leaves out the menu type, the 4 that heads the whole menu's text above.
  LogCharMenuSQLStruct(&sql.u.menuSQL);
  EXPECT_EQ(Command(), "srv\nselect 1\n1 2\n-1\n");

  /* A multi-form sort entry: the field reference, then the order. */
  QZMultiSchemaSortStruct msort{};
  strcpy(msort.fieldId.queryFromAlias, "A");
  msort.fieldId.fieldId = 7;
  msort.sortOrder = 1;
  LogMultiSchemaSortStruct(&msort);
  EXPECT_EQ(Command(), "A\n7\n1\n");
}

/* Every exported structure writer takes a missing and an empty structure. */
TEST_F(CmdLogStructs, EveryWriterTakesMissingAndEmptyStructures) {
  // One zeroed, aligned block is passed off as each structure in turn: its counts are 0, its
  // pointers null and its type codes 0. A structure that outgrows the block stops the build and
  // does not cause a read past its end.
  alignas(16) static unsigned char zero[8192];
// The included list expands this once per exported writer, so a writer added to that list is
// tested without a change here. The macro has to be defined before the include.
#define CMDLOG_EXPORT(writer, T)                                      \
  static_assert(sizeof(T) <= sizeof zero, #T " fits the zero block"); \
  writer(nullptr);                                                    \
  writer(reinterpret_cast<const T *>(zero));
#include "session/cmdlog_exports.def"
#undef CMDLOG_EXPORT
  std::string text = Command();
  EXPECT_FALSE(text.empty());
  // A zero byte in the log would mean that a writer had put out raw memory or a string's
  // terminator.
  EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST_F(CmdLogStructs, WriteFailureIsRecordedAndStopsWriting) {
  // /dev/full opens normally, but writing to it fails with ENOSPC.
  CallLogSink full{fopen("/dev/full", "w"), 0};
  ASSERT_NE(full.file, nullptr);
  // Without a buffer the failure shows at the write itself. With one, the text would sit in memory
  // and fail only at a later flush. setvbuf must come before the first output.
  setvbuf(full.file, nullptr, _IONBF, 0);
  {
    ScopedCallLogSinks scope(&full, &full);
    LogPrintCharLine("lost");
    EXPECT_TRUE(CallLogSinkFailed(&full));
    EXPECT_EQ(full.error, ENOSPC);
    // The first error sticks to the sink: later prints return -1.
    EXPECT_EQ(CallLogPrintf(&full, "more\n"), -1);
  }
  fclose(full.file);
}

TEST_F(CmdLogStructs, BatchesWriteOnceInOrderAndRecordFailures) {
  unsigned char many[6000];
  memset(many, 0xab, sizeof many);
  QZByteList bytes{1, sizeof many, many};
  LogByteList(&bytes);
  // The list written without a batch is the reference for the batched run below.
  std::string direct = Command();
  {
    CallLogBatch batch(&command_);
    CallLogBatch inner(&command_); /* does not nest */
    LogPrintCharLine("first");
    // The file is read directly and is still empty, because the line so far exists only in the
    // batch.
    EXPECT_EQ(qztest::ReadStream(command_.file), "");
    LogByteList(&bytes); /* longer than one batch: flushed as it fills */
    LogPrintCharLine("last");
  }
  // Passing through a batch may change when the text is written but neither its content nor its
  // order, even though the byte list did not fit into one batch.
  EXPECT_EQ(Command(), "first\n" + direct + "last\n");
  // Once the block is left, no batch may stay registered for the sink, or later lines would go to
  // an object that no longer exists.
  EXPECT_EQ(CallLogBatch::Of(&command_), nullptr);

  /* Another thread's lines are not gathered into this thread's batch. */
  {
    CallLogBatch batch(&command_);
    LogPrintCharLine("mine");
    std::thread other([this] {
      // The new thread sets up the sinks for itself. It aims at the same file while this thread's
      // batch is open.
      ScopedCallLogSinks scope(&command_, &result_);
      LogPrintCharLine("theirs");
    });
    // The join comes before the read, so the other thread's line is complete, while this thread's
    // line is still held back.
    other.join();
    EXPECT_EQ(qztest::ReadStream(command_.file), "theirs\n");
  }
  // "mine" was logged first but stands last, because it reached the file only when the batch
  // ended.
  EXPECT_EQ(Command(), "theirs\nmine\n");

  CallLogSink full{fopen("/dev/full", "w"), 0};
  ASSERT_NE(full.file, nullptr);
  setvbuf(full.file, nullptr, _IONBF, 0);
  {
    CallLogBatch batch(&full);
    // Within a batch a print succeeds even on a full device, since the text is only gathered. The
    // error turns up when the batch ends, so a caller has to check the sink after that.
    EXPECT_GT(CallLogPrintf(&full, "kept until the end\n"), 0);
    EXPECT_FALSE(CallLogSinkFailed(&full));
  }
  EXPECT_EQ(full.error, ENOSPC);
  fclose(full.file);
}

}  // namespace
