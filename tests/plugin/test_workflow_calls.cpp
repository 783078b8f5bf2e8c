/*
 * The direct calls (workflow context, transactions, qualifications, queued
 * and timed calls, trace log) against the fake host: one slot each, the
 * status list merged on both paths, the cache id copied where it belongs.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "plugin/plugin_fixture.h"

namespace {

TEST_F(PluginTest, EachDirectCallRunsItsOneSlot) {
  // The data is static because the call lambdas below capture nothing: a captureless lambda can
  // name static locals but not automatic ones. Nothing here may be changed by a call in a way that
  // the following rows would notice.
  static char text[] = "x";
  static QZFieldValueStruct field = {8, {}};
  // The initialiser above sets only the field id (8) and zeroes the value, so the type and the
  // matching union member are filled in here.
  field.value.dataType = QZ_DATA_TYPE_CHAR;
  field.value.u.charVal = text;
  static QZFieldValueList fields = {1, &field};
  static QZEntryIdType id = "000000000000001";
  static QZEntryIdList ids = {1, &id};
  // Each row holds a name, the call, the slots expected to run, the number of that one slot again,
  // and a flag. The flag is false for the QZIWf calls, which take no control struct. Taking one is
  // not enough to make it true: QZIQueueInternalCall takes one and has false, and the last test of
  // this suite finds its cache id still 0, while the transaction begin has true and a later test
  // finds 4242 copied back.
  RunSequences({
      {"QZIWfCreateEntry",
       [](QZIControlStruct *, QZStatusList *s) {
         QZEntryIdType out;
         return QZIWfCreateEntry("Form", &fields, out, 0, s);
       },
       {"485"}, 485, false},
      {"QZIWfSetCurrEntry", [](QZIControlStruct *, QZStatusList *s) { return QZIWfSetCurrEntry(&fields, 0, s); },
       {"483"}, 483, false},
      {"QZIWfSetEntry", [](QZIControlStruct *, QZStatusList *s) { return QZIWfSetEntry("Form", &ids, &fields, 0, s); },
       {"484"}, 484, false},
      {"QZIWfGetEntry",
       [](QZIControlStruct *, QZStatusList *s) {
         // The list starts zeroed and is freed whatever the call returned, so that a row run with
         // a failing slot has an empty list to release and a successful one leaks nothing.
         QZFieldValueList out = {};
         int rc = QZIWfGetEntry("Form", &ids, nullptr, &out, s);
         FreeQZFieldValueList(&out, QZ_FALSE);
         return rc;
       },
       {"491"}, 491, false},
      {"QZIWfDeleteEntry", [](QZIControlStruct *, QZStatusList *s) { return QZIWfDeleteEntry("Form", &ids, 0, s); },
       {"492"}, 492, false},
      {"QZIWfGetListEntryWithFields",
       [](QZIControlStruct *, QZStatusList *s) {
         return QZIWfGetListEntryWithFields("Form", nullptr, nullptr, nullptr, 0, 10, 0, nullptr, nullptr, s);
       },
       {"486"}, 486, false},
      {"QZIWfSetFilterPhasing", [](QZIControlStruct *, QZStatusList *s) { return QZIWfSetFilterPhasing(1, s); },
       {"500"}, 500, false},
      {"QZIWfFilterAPI",
       [](QZIControlStruct *, QZStatusList *s) { return QZIWfFilterAPI("plugin", nullptr, nullptr, s); }, {"501"},
       501, false},
      {"QZIBulkTranBegin", [](QZIControlStruct *c, QZStatusList *s) { return QZIBulkTranBegin(c, s); }, {"478"}, 478,
       true},
      {"QZIBulkTranRollback", [](QZIControlStruct *c, QZStatusList *s) { return QZIBulkTranRollback(c, s); },
       {"479"}, 479, true},
      {"QZIBulkTranCommit", [](QZIControlStruct *c, QZStatusList *s) { return QZIBulkTranCommit(c, s); }, {"480"},
       480, true},
      {"QZIBeginTransaction",
       [](QZIControlStruct *c, QZStatusList *s) {
         // Null beforehand, so that the free does nothing when the call hands back no handle.
         char *handle = nullptr;
         int rc = QZIBeginClientManagedTransaction(c, &handle, s);
         std::free(handle);
         return rc;
       },
       {"502"}, 502, true},
      {"QZIEndTransaction", [](QZIControlStruct *c, QZStatusList *s) { return QZIEndClientManagedTransaction(c, 1, s); },
       {"503"}, 503, true},
      {"QZIQZLoadQualifierStruct",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZQualifierStruct q = {};
         int rc = QZIQZLoadQualifierStruct(c, "Form", nullptr, "'1' = 1", &q, s);
         FreeQZQualifierStruct(&q, QZ_FALSE);
         return rc;
       },
       {"481"}, 481, false},
      {"QZIQueueInternalCall",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIQueueInternalCall(c, 1, 2, 3, s); }, {"493"}, 493, false},
      {"QZIAddTimedCall",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIAddTimedCall(c, 1, 2, 3, 4, nullptr, s); }, {"494"}, 494,
       true},
      {"QZIRemoveTimedCall", [](QZIControlStruct *c, QZStatusList *s) { return QZIRemovedTimedCall(c, 77, s); },
       {"495"}, 495, true},
      {"QZIWriteTraceLog",
       [](QZIControlStruct *c, QZStatusList *s) {
         // The format and its arguments come after the status list, as the function is variadic.
         return QZIWriteTraceLog(c, 1, 2, 0, nullptr, 0, s, "%s", "line");
       },
       {"490"}, 490, true},
  });
}

// Shows the order of the merged list. The list starts with 1:52, the host then replies with 2:302,
// and the result has the entry naming the call first, the host's entry next and the earlier one
// last. The slot's own result is set to 0, yet the call returns 2, so an error in the host's list
// is not lost behind a successful return value.
TEST_F(PluginTest, WorkflowCallsKeepEarlierEntriesAndMergeTheHosts) {
  QZAddErrorMessage(&status_, 1, 52, "earlier");
  host_->replyStatus = {{2, 302}};
  host_->results[491] = 0;
  EXPECT_EQ(QZIWfGetEntry("Form", nullptr, nullptr, nullptr, &status_), 2);
  EXPECT_EQ(Status(), (Log{"2:9905:QZIWfGetEntry", "2:302:from the host", "1:52:earlier"}));
}

TEST_F(PluginTest, WorkflowResultsReachTheCaller) {
  // Left uninitialised, so the text compared below can only come from the call.
  QZEntryIdType id;
  EXPECT_EQ(QZIWfCreateEntry("Form", nullptr, id, 0, Fresh()), 0);
  EXPECT_STREQ(id, "000000000000099");

  QZFieldValueList values = {};
  EXPECT_EQ(QZIWfGetEntry("Form", nullptr, nullptr, &values, Fresh()), 0);
  ASSERT_EQ(values.numItems, 1u);
  EXPECT_STREQ(values.fieldValueList[0].value.u.charVal, "in context");
  FreeQZFieldValueList(&values, QZ_FALSE);

  // Without a place for the list, the host's list is released here.
  QZULong32 matches = 0;
  // Only the match count is asked for here, and the host sees flags 2; the next call asks only for
  // the list, and the host sees flags 1. The log checked below keeps both in call order, after the
  // create, whose null field list was counted as 0 fields.
  EXPECT_EQ(QZIWfGetListEntryWithFields("Form", nullptr, nullptr, nullptr, 0, 10, 0, nullptr, &matches, Fresh()), 0);
  EXPECT_EQ(matches, 5u);
  QZEntryListFieldValueList list = {};
  EXPECT_EQ(QZIWfGetListEntryWithFields("Form", nullptr, nullptr, nullptr, 0, 10, 0, &list, nullptr, Fresh()), 0);
  ASSERT_EQ(list.numItems, 1u);
  FreeQZEntryListFieldValueList(&list, QZ_FALSE);
  EXPECT_EQ(host_->seen, (Log{"wf create Form fields 0", "wf list flags 2", "wf list flags 1"}));

  // The input integer is 0 from the zeroing, so the 1 read back below cannot be the input returned
  // unchanged.
  QZValueStruct one = {};
  one.dataType = QZ_DATA_TYPE_INTEGER;
  QZValueList in = {1, &one};
  QZValueList out = {};
  EXPECT_EQ(QZIWfFilterAPI("plugin", &in, &out, Fresh()), 0);
  ASSERT_EQ(out.numItems, 1u);
  EXPECT_EQ(out.valueList[0].u.intVal, 1);
  FreeQZValueList(&out, QZ_FALSE);

  QZQualifierStruct q = {};
  EXPECT_EQ(QZIQZLoadQualifierStruct(&control_, "Form", nullptr, "'1' = 1", &q, Fresh()), 0);
  EXPECT_EQ(q.operation, QZ_COND_OP_REL_OP);
  FreeQZQualifierStruct(&q, QZ_FALSE);

  int timer = 0;
  EXPECT_EQ(QZIAddTimedCall(&control_, 1, 2, 3, 4, &timer, Fresh()), 0);
  EXPECT_EQ(timer, 77);
}

// A handle that is returned is a heap block owned by the caller, who releases it with free.
TEST_F(PluginTest, ClientManagedTransactionHandles) {
  char *handle = nullptr;
  EXPECT_EQ(QZIBeginClientManagedTransaction(&control_, &handle, Fresh()), 0);
  ASSERT_NE(handle, nullptr);
  EXPECT_STREQ(handle, "TX-1");
  std::free(handle);

  // An empty handle leaves the caller's pointer as it was.
  host_->handle.clear();
  // This array is on the stack and must not be freed. EXPECT_EQ compares the addresses, so it
  // shows that the pointer itself was left alone, not just that the text is equal.
  char kept[] = "kept";
  handle = kept;
  // Cleared first, so that the 4242 below is known to come from this call: the cache id is copied
  // back even when there is no handle.
  control_.cacheId = 0;
  EXPECT_EQ(QZIBeginClientManagedTransaction(&control_, &handle, Fresh()), 0);
  EXPECT_EQ(handle, kept);
  EXPECT_EQ(control_.cacheId, 4242);
  // So does a length without bytes (never heap bytes nobody wrote).
  host_->handleLengthWithoutBytes = 64;
  EXPECT_EQ(QZIBeginClientManagedTransaction(&control_, &handle, Fresh()), 0);
  EXPECT_EQ(handle, kept);
  host_->handleLengthWithoutBytes = 0;

  // Ending empties the first handle property only.
  char first[] = "TX-1", second[] = "TX-2";
  // An unrelated property stands first, so the handle has to be found by its id and not by its
  // position. The third is a copy of the second with its own text, which shows that the search
  // stops at the first match. The text is emptied in place, so the buffers must be writable arrays
  // and not literals.
  QZPropStruct props[3] = {};
  props[0].prop = 1;
  props[1].prop = 60037;
  props[1].value.dataType = QZ_DATA_TYPE_CHAR;
  props[1].value.u.charVal = first;
  props[2] = props[1];
  props[2].value.u.charVal = second;
  control_.reservedPropList = {3, props};
  EXPECT_EQ(QZIEndClientManagedTransaction(&control_, 1, Fresh()), 0);
  EXPECT_STREQ(first, "");
  EXPECT_STREQ(second, "TX-2");
  // The array is local to this test, so the list is detached before the fixture's control struct
  // outlives it.
  control_.reservedPropList = {};
}

// A null format is accepted and is logged as the text (null).
TEST_F(PluginTest, TheTraceLineIsFormattedWithinItsBound) {
  EXPECT_EQ(QZIWriteTraceLog(&control_, 1, 2, 0, nullptr, 0, &status_, nullptr), 0);
  EXPECT_EQ(QZIWriteTraceLog(&control_, 1, 2, 0, nullptr, 0, &status_, "%s and %d", "text", 5), 0);
  const std::string longText(5000, 'y');
  EXPECT_EQ(QZIWriteTraceLog(&control_, 1, 2, 0, nullptr, 0, &status_, "<%s>", longText.c_str()), 0);
  ASSERT_EQ(host_->seen.size(), 3u);
  EXPECT_EQ(host_->seen[0], "(null)");
  EXPECT_EQ(host_->seen[1], "text and 5");
  // Cut at the format's length plus 999 characters.
  EXPECT_EQ(host_->seen[2].size(), std::strlen("<%s>") + 999);
  // The format has 4 characters, so the bound is 4 + 999 = 1003. The full text would have 5002, so
  // what remains is the opening bracket and 1002 of the letters, without the closing bracket.
  EXPECT_EQ(host_->seen[2].substr(0, 4), "<yyy");
}

TEST_F(PluginTest, QueuedCallsCheckAndResetTheStatusList) {
  // Without a status list there is nowhere to report to, and the call answers 4.
  EXPECT_EQ(QZIQueueInternalCall(&control_, 1, 2, 3, nullptr), 4);
  QZAddErrorMessage(&status_, 1, 52, "earlier");
  // A shallow copy that keeps hold of the entries. The call empties status_ without releasing what
  // it held, so the entries are freed through this copy at the end.
  QZStatusList earlier = status_;
  EXPECT_EQ(QZIQueueInternalCall(&control_, 1, 2, 3, &status_), 0);
  EXPECT_EQ(status_.numItems, 0u);
  EXPECT_EQ(control_.cacheId, 0);  // not copied back
  FreeQZStatusList(&earlier, QZ_FALSE);
}

}  // namespace
