// The workflow debugger and the escalation run end to end against the
// stand-in: the one-day wait of every call, breakpoints with and without a
// condition set, listed and cleared, the location, field values, keyword
// value and user context handed over, missing outputs and requests refused
// before anything is sent, and the open transaction kept on failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "api_session.h"
#include "base/qz_messages.h"
#include "calls/extra/debugger_calls.h"
#include "qzapi_calls.h"
#include "standin_debugger.h"

namespace {

using standintest::ApiSession;

class DebuggerCalls : public ApiSession {
 protected:
  void SetUp() override {
    Start();
    server().SetEncryptionPolicy(2);
    Open();
    standin::ServeDebuggerCalls(server(), serving_);
  }
  standin::DebuggerServing serving_;
};

TEST_F(DebuggerCalls, EveryCallWaitsOneDayOnServerCodeZero) {
  serving_.results[0] = 11;
  serving_.results[1] = 22;
  serving_.results[2] = 33;
  QZULong32 r1 = 0, r2 = 0, r3 = 0;
  ASSERT_EQ(QZWfdExecute(control(), 2, &r1, &r2, &r3, status()), 0);
  EXPECT_EQ(r1, 11u);
  EXPECT_EQ(r2, 22u);
  EXPECT_EQ(r3, 33u);
  EXPECT_EQ(serving_.executeMode, 2u);
  ASSERT_EQ(QZWfdSetDebugMode(control(), QZ_WFD_STOP_QUAL | QZ_WFD_STOP_PHASE2, status()), 0);
  QZULong32 mode = 0;
  ASSERT_EQ(QZWfdGetDebugMode(control(), &mode, status()), 0);
  EXPECT_EQ(mode, 20u);
  ASSERT_EQ(QZWfdSetQualifierResult(control(), 1, status()), 0);
  EXPECT_EQ(serving_.qualifierResult, 1);
  ASSERT_EQ(QZWfdTerminateAPI(control(), 9315, status()), 0);
  EXPECT_EQ(serving_.terminateCode, 9315);
  ASSERT_EQ(QZRunEscalation(control(), "Nightly Close", status()), 0);
  EXPECT_EQ(serving_.escalation, "Nightly Close");
  for (uint32_t proc : {159u, 164u, 165u, 168u, 169u, 170u}) {
    auto trace = TraceOf(proc);
    ASSERT_EQ(trace.size(), 1u) << proc;
    EXPECT_EQ(trace[0].timeout, 86400u) << proc;
  }
}

TEST_F(DebuggerCalls, ExecuteWritesNothingWhenTheExchangeFails) {
  QZULong32 r1 = 7, r2 = 7, r3 = 7;
  server().AddFault({159, standin::FaultKind::CloseBeforeReply, 0, 10});
  EXPECT_EQ(QZWfdExecute(control(), 1, &r1, &r2, &r3, status()), 2);
  EXPECT_EQ(r1 + r2 + r3, 21u);
  server().ClearFaults();
}

TEST_F(DebuggerCalls, BreakpointsSetListedAndCleared) {
  QZWfdBreakpoint plain = {};
  plain.id = 1;
  plain.passCount = 2;
  plain.filterName = const_cast<char *>("Check Filter");
  plain.schemaName = const_cast<char *>("Debug Form");
  plain.stage = QZ_WFD_STAGE_PHASE1;
  plain.actionIndex = 4;
  plain.elsePath = 1;
  ASSERT_EQ(QZWfdSetBreakpoint(control(), &plain, status()), 0);
  EXPECT_EQ(serving_.lastQualifierOperation, 0u); /* no condition: the empty one */

  QZRelOpStruct rel = {};
  rel.operation = QZ_REL_OP_EQUAL;
  rel.operandLeft.tag = QZ_FVA_FIELD;
  rel.operandLeft.u.fieldId = 536870913;
  rel.operandRight.tag = QZ_FVA_VALUE;
  rel.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  rel.operandRight.u.value.u.intVal = 5;
  QZQualifierStruct condition = {};
  condition.operation = QZ_COND_OP_REL_OP;
  condition.u.relOp = &rel;
  QZWfdBreakpoint guarded = plain;
  guarded.id = 2;
  guarded.disabled = 1;
  guarded.qualifier = &condition;
  ASSERT_EQ(QZWfdSetBreakpoint(control(), &guarded, status()), 0);
  EXPECT_EQ(serving_.lastQualifierOperation, static_cast<uint32_t>(QZ_COND_OP_REL_OP));

  QZWfdBreakpointList list = {};
  ASSERT_EQ(QZWfdListBreakpoints(control(), &list, status()), 0);
  ASSERT_EQ(list.numItems, 2u);
  const QZWfdBreakpoint &a = list.breakpointList[0];
  EXPECT_EQ(a.id, 1u);
  EXPECT_EQ(a.passCount, 2u);
  EXPECT_EQ(a.stage, static_cast<QZULong32>(QZ_WFD_STAGE_PHASE1));
  EXPECT_EQ(a.actionIndex, 4u);
  EXPECT_EQ(a.elsePath, 1);
  EXPECT_STREQ(a.filterName, "Check Filter");
  EXPECT_STREQ(a.schemaName, "Debug Form");
  ASSERT_NE(a.qualifier, nullptr);
  EXPECT_EQ(a.qualifier->operation, static_cast<QZULong32>(QZ_COND_OP_NONE));
  const QZWfdBreakpoint &b = list.breakpointList[1];
  EXPECT_EQ(b.disabled, 1);
  ASSERT_NE(b.qualifier, nullptr);
  ASSERT_EQ(b.qualifier->operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  EXPECT_EQ(b.qualifier->u.relOp->operandLeft.u.fieldId, 536870913u);
  EXPECT_EQ(b.qualifier->u.relOp->operandRight.u.value.u.intVal, 5);
  FreeQZWfdBreakpointList(&list, QZ_FALSE);

  ASSERT_EQ(QZWfdClearBreakpoint(control(), 1, status()), 0);
  ASSERT_EQ(QZWfdListBreakpoints(control(), &list, status()), 0);
  EXPECT_EQ(list.numItems, 1u);
  FreeQZWfdBreakpointList(&list, QZ_FALSE);
  ASSERT_EQ(QZWfdClearAllBreakpoints(control(), status()), 0);
  ASSERT_EQ(QZWfdListBreakpoints(control(), &list, status()), 0);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(list.breakpointList, nullptr);
}

TEST_F(DebuggerCalls, LocationValuesKeywordContextAndCondition) {
  QZWfdCurrentLocation where = {};
  ASSERT_EQ(QZWfdGetCurrentLocation(control(), 1, &where, status()), 0);
  EXPECT_EQ(serving_.stackFrame, 1u);
  EXPECT_STREQ(where.apiName, "SetEntry");
  EXPECT_STREQ(where.schemaName, "Debug Form");
  ASSERT_EQ(where.entryId.numItems, 1u);
  EXPECT_STREQ(where.entryId.entryIdList[0], "000000000000042");
  EXPECT_STREQ(where.filterName, "Check Filter");
  EXPECT_EQ(where.stage, 5u);
  EXPECT_EQ(where.elseArm, 1);
  EXPECT_EQ(where.actionNumber, 3u);
  EXPECT_STREQ(where.actionText, "Set Fields");
  EXPECT_EQ(where.deferred, 1);
  FreeQZWfdCurrentLocation(&where, QZ_FALSE);

  QZFieldValueStruct tr[2] = {};
  tr[0].fieldId = 8;
  tr[0].value.dataType = QZ_DATA_TYPE_CHAR;
  tr[0].value.u.charVal = const_cast<char *>("short text");
  tr[1].fieldId = 7;
  tr[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  tr[1].value.u.intVal = 2;
  QZFieldValueList trList = {2, tr};
  QZFieldValueList dbList = {0, nullptr};
  ASSERT_EQ(QZWfdSetFieldValues(control(), &trList, &dbList, status()), 0);
  EXPECT_EQ(serving_.transactionValues, (std::vector<std::string>{"8=short text", "7=2"}));
  EXPECT_TRUE(serving_.databaseValues.empty());
  QZFieldValueList gotTr = {}, gotDb = {};
  ASSERT_EQ(QZWfdGetFieldValues(control(), 0, &gotTr, &gotDb, status()), 0);
  ASSERT_EQ(gotTr.numItems, 2u);
  EXPECT_STREQ(gotTr.fieldValueList[0].value.u.charVal, "short text");
  EXPECT_EQ(gotDb.numItems, 0u);
  FreeQZFieldValueList(&gotTr, QZ_FALSE);
  FreeQZFieldValueList(&gotDb, QZ_FALSE);

  serving_.keywordText = "Demo";
  QZValueStruct value = {};
  ASSERT_EQ(QZWfdGetKeywordValue(control(), 10, &value, status()), 0);
  EXPECT_EQ(serving_.keywordId, 10);
  ASSERT_EQ(value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
  EXPECT_STREQ(value.u.charVal, "Demo");
  FreeQZValueStruct(&value, QZ_FALSE);

  serving_.contextGroups = {1, 3, 5};
  serving_.contextAdmin = true;
  QZWfdUserContext context = {};
  ASSERT_EQ(QZWfdGetUserContext(control(), 0xff, &context, status()), 0);
  EXPECT_EQ(serving_.contextMask, 0xffu);
  EXPECT_STREQ(context.userName, "Demo");
  EXPECT_EQ(context.notifyMechanism, 2u);
  ASSERT_EQ(context.groupList.numItems, 3u);
  EXPECT_EQ(context.groupList.internalIdList[2], 5u);
  EXPECT_EQ(context.adminFlag, 1);
  EXPECT_EQ(context.subAdminFlag, 1);
  FreeQZWfdUserContext(&context, QZ_FALSE);

  QZQualifierStruct condition = {};
  ASSERT_EQ(QZWfdGetFilterQual(control(), &condition, status()), 0);
  ASSERT_EQ(condition.operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  EXPECT_EQ(condition.u.relOp->operandLeft.u.fieldId, 7u);
  FreeQZQualifierStruct(&condition, QZ_FALSE);
}

TEST_F(DebuggerCalls, MissingOutputsAndRequestsAreRefusedBeforeSending) {
  server().ClearTrace();
  QZULong32 r = 0;
  struct Case {
    const char *what;
    std::function<int()> call;
    QZLong32 message;
  };
  const Case cases[] = {
      {"execute", [&] { return QZWfdExecute(control(), 1, &r, nullptr, &r, status()); }, QZ_MSG_OUTPUT_MISSING},
      {"location", [&] { return QZWfdGetCurrentLocation(control(), 0, nullptr, status()); },
       QZ_MSG_OUTPUT_MISSING},
      {"values", [&] { return QZWfdGetFieldValues(control(), 0, nullptr, nullptr, status()); },
       QZ_MSG_OUTPUT_MISSING},
      {"set values", [&] { return QZWfdSetFieldValues(control(), nullptr, nullptr, status()); },
       QZ_MSG_REQUIRED_POINTER_MISSING},
      {"mode", [&] { return QZWfdGetDebugMode(control(), nullptr, status()); }, QZ_MSG_OUTPUT_MISSING},
      {"qual", [&] { return QZWfdGetFilterQual(control(), nullptr, status()); }, QZ_MSG_OUTPUT_MISSING},
      {"keyword", [&] { return QZWfdGetKeywordValue(control(), 1, nullptr, status()); }, QZ_MSG_OUTPUT_MISSING},
      {"context", [&] { return QZWfdGetUserContext(control(), 0, nullptr, status()); }, QZ_MSG_OUTPUT_MISSING},
      {"set breakpoint", [&] { return QZWfdSetBreakpoint(control(), nullptr, status()); },
       QZ_MSG_REQUIRED_POINTER_MISSING},
      {"list", [&] { return QZWfdListBreakpoints(control(), nullptr, status()); }, QZ_MSG_OUTPUT_MISSING},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.call(), 2) << c.what;
    EXPECT_EQ(FirstMessage(), c.message) << c.what;
    ClearStatus();
  }
  EXPECT_EQ(server().Calls(), 0);
  EXPECT_TRUE(server().Trace().empty());
  EXPECT_EQ(QZWfdClearAllBreakpoints(control(), nullptr), 4);
}

TEST_F(DebuggerCalls, ACachedIdIsKeptForServerCodeZero) {
  ASSERT_EQ(QZWfdClearAllBreakpoints(control(), status()), 0);
  ASSERT_EQ(QZWfdClearAllBreakpoints(control(), status()), 0);
  auto trace = TraceOf(178);
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_NE(trace[1].cacheId, 0);
}

TEST_F(DebuggerCalls, AnOpenTransactionSurvivesAFailedCall) {
  /* The server's version, asked once, tells the session it takes the
   * transaction property. */
  QZULong32 item = 4;
  QZServerInfoRequestList ask = {1, &item};
  QZServerInfoList info = {};
  ASSERT_EQ(QZGetServerInfo(control(), &ask, &info, status()), 0);
  FreeQZServerInfoList(&info, QZ_FALSE);
  ASSERT_EQ(QZSetClientManagedTransaction(control(), "debug-7", status()), 0);
  ASSERT_EQ(QZWfdSetDebugMode(control(), 1, status()), 0);
  ASSERT_EQ(TraceOf(165).at(0).props[60037], "4:debug-7");
  server().AddFault({165, standin::FaultKind::Error, 9999, 1});
  EXPECT_EQ(QZWfdSetDebugMode(control(), 1, status()), 2);
  ClearStatus();
  server().AddFault({165, standin::FaultKind::CloseBeforeReply, 0, 10});
  EXPECT_EQ(QZWfdSetDebugMode(control(), 1, status()), 2);
  ClearStatus();
  server().ClearFaults();
  server().ClearTrace();
  ASSERT_EQ(QZWfdSetDebugMode(control(), 1, status()), 0);
  auto trace = TraceOf(165);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].props[60037], "4:debug-7") << "the transaction handle went with the last call";
}

}  // namespace
