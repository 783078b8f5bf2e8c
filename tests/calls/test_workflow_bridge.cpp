/*
 * The workflow bridge: filter and active-link action lists with every
 * action kind, qualifiers and property lists go to the wire and back
 * unchanged. The XDR encoding of the wire copy is the yardstick: API ->
 * wire -> API -> wire must encode to the same bytes, and the members that
 * the two layouts name differently (the service action) land where they
 * belong.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/def_shape.h"
#include "wire/workflow_bridge.h"
#include "qzapi_calls.h"
#include "wire/wire_test_util.h"

using qz::rpc::XdrGetPos;

namespace {

using namespace qz::calls;
using namespace qz::wire;

char *S(const char *text) { return qz::Strdup(text); }

QZValueStruct Chars(const char *text) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = S(text);
  return v;
}
QZValueStruct Int(QZLong32 n) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = n;
  return v;
}

template <class T>
T *New() {
  return static_cast<T *>(std::calloc(1, sizeof(T)));
}

/* field 1 = 5, optionally under a NOT. */
QZQualifierStruct Qualifier(bool negate) {
  QZQualifierStruct q{};
  q.operation = QZ_COND_OP_REL_OP;
  q.u.relOp = New<QZRelOpStruct>();
  q.u.relOp->operation = QZ_REL_OP_EQUAL;
  q.u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  q.u.relOp->operandLeft.u.fieldId = 1;
  q.u.relOp->operandRight.tag = QZ_FVA_VALUE;
  q.u.relOp->operandRight.u.value = Int(5);
  if (!negate) return q;
  QZQualifierStruct n{};
  n.operation = QZ_COND_OP_NOT;
  n.u.notQual = New<QZQualifierStruct>();
  *n.u.notQual = q;
  return n;
}

/* Assignments of several kinds: a value, a field of another form, an
 * arithmetic, a function, SQL and the filter API. */
QZFieldAssignList Assignments() {
  QZFieldAssignList list{};
  list.numItems = 6;
  list.fieldAssignList = static_cast<QZFieldAssignStruct *>(std::calloc(6, sizeof(QZFieldAssignStruct)));
  QZFieldAssignStruct *a = list.fieldAssignList;
  a[0].fieldId = 8;
  a[0].assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  a[0].assignment.u.value = Chars("x");
  a[1].fieldId = 9;
  a[1].assignment.assignType = QZ_ASSIGN_TYPE_FIELD;
  a[1].assignment.u.field = New<QZAssignFieldStruct>();
  std::strcpy(a[1].assignment.u.field->server, "srv");
  std::strcpy(a[1].assignment.u.field->schema, "Other");
  a[1].assignment.u.field->qualifier = Qualifier(true);
  a[1].assignment.u.field->tag = 1;
  a[1].assignment.u.field->u.fieldId = 536870913;
  a[1].assignment.u.field->noMatchOption = 2;
  a[2].fieldId = 10;
  a[2].assignment.assignType = QZ_ASSIGN_TYPE_ARITH;
  a[2].assignment.u.arithOp = New<QZArithOpAssignStruct>();
  a[2].assignment.u.arithOp->operation = QZ_ARITH_OP_ADD;
  a[2].assignment.u.arithOp->operandLeft.assignType = QZ_ASSIGN_TYPE_VALUE;
  a[2].assignment.u.arithOp->operandLeft.u.value = Int(1);
  a[2].assignment.u.arithOp->operandRight.assignType = QZ_ASSIGN_TYPE_PROCESS;
  a[2].assignment.u.arithOp->operandRight.u.process = S("$PROCESS$ echo 2");
  a[3].fieldId = 11;
  a[3].assignment.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  a[3].assignment.u.function = New<QZFunctionAssignStruct>();
  a[3].assignment.u.function->functionCode = 4;
  a[3].assignment.u.function->parameterList.numItems = 1;
  a[3].assignment.u.function->parameterList.assignList = New<QZAssignStruct>();
  a[3].assignment.u.function->parameterList.assignList[0].assignType = QZ_ASSIGN_TYPE_VALUE;
  a[3].assignment.u.function->parameterList.assignList[0].u.value = Chars("p");
  a[4].fieldId = 12;
  a[4].assignment.assignType = QZ_ASSIGN_TYPE_SQL;
  a[4].assignment.u.sql = New<QZAssignSQLStruct>();
  std::strcpy(a[4].assignment.u.sql->server, "db");
  a[4].assignment.u.sql->sqlCommand = S("select 1");
  a[4].assignment.u.sql->valueIndex = 1;
  a[5].fieldId = 13;
  a[5].assignment.assignType = QZ_ASSIGN_TYPE_FILTER_API;
  a[5].assignment.u.filterApi = New<QZAssignFilterApiStruct>();
  std::strcpy(a[5].assignment.u.filterApi->serviceName, "plugin");
  a[5].assignment.u.filterApi->valueIndex = 2;
  a[5].assignment.u.filterApi->inputValues.numItems = 1;
  a[5].assignment.u.filterApi->inputValues.assignList = New<QZAssignStruct>();
  a[5].assignment.u.filterApi->inputValues.assignList[0].assignType = QZ_ASSIGN_TYPE_VALUE;
  a[5].assignment.u.filterApi->inputValues.assignList[0].u.value = Int(7);
  return list;
}

QZPushFieldsList PushList() {
  QZPushFieldsList list{1, New<QZPushFieldsStruct>()};
  std::strcpy(list.pushFieldsList[0].field.schema, "Target");
  list.pushFieldsList[0].field.tag = 1;
  list.pushFieldsList[0].field.u.fieldId = 7;
  list.pushFieldsList[0].field.qualifier = Qualifier(false);
  list.pushFieldsList[0].assign.assignType = QZ_ASSIGN_TYPE_VALUE;
  list.pushFieldsList[0].assign.u.value = Chars("pushed");
  return list;
}

QZFilterActionList EveryFilterAction() {
  const QZULong32 n = 12;
  QZFilterActionList list{n, static_cast<QZFilterActionStruct *>(std::calloc(n, sizeof(QZFilterActionStruct)))};
  QZFilterActionStruct *a = list.filterActionList;
  for (QZULong32 i = 0; i < n; ++i) a[i].action = i + 1;
  QZFilterActionNotify &notify = a[0].u.notify;
  notify.user = S("Demo");
  notify.notifyText = S("changed");
  notify.subjectText = S("subject");
  notify.notifyMechanism = 2;
  notify.fieldIdListType = 2;
  notify.fieldIdList.numItems = 2;
  notify.fieldIdList.internalIdList = static_cast<QZInternalId *>(std::calloc(2, sizeof(QZInternalId)));
  notify.fieldIdList.internalIdList[0] = 1;
  notify.fieldIdList.internalIdList[1] = 8;
  notify.notifyAdvanced = New<QZFilterActionNotifyAdvanced>();
  notify.notifyAdvanced->from = S("from@example.org");
  a[1].u.message = {2, 5001, S("stop")};
  a[2].u.logFile = S("/tmp/filter.log");
  a[3].u.setFields.fieldList = Assignments();
  std::strcpy(a[3].u.setFields.serverName, "srv");
  std::strcpy(a[3].u.setFields.schemaName, "Form");
  a[4].u.process = S("/bin/true");
  a[5].u.pushFields.pushFieldsList = PushList();
  std::strcpy(a[6].u.sqlCommand.server, "db");
  a[6].u.sqlCommand.sqlCommand = S("update t set a = 1");
  a[7].u.gotoAction = {2, 3};
  std::strcpy(a[8].u.callGuide.guideName, "Guide");
  a[8].u.callGuide.guideMode = 1;
  a[8].u.callGuide.inputValueFieldPairs = Assignments();
  a[9].u.exitGuide.closeAll = 1;
  a[10].u.gotoGuide.label = S("again");
  std::strcpy(a[11].u.serviceAction.serviceSchema, "Service");
  a[11].u.serviceAction.requestIdMap = 179;
  a[11].u.serviceAction.outputFieldMapping = Assignments();
  std::strcpy(a[11].u.serviceAction.sampleSchema, "Sample");
  return list;
}

QZActiveLinkActionList EveryActiveLinkAction() {
  const QZULong32 n = 18;
  QZActiveLinkActionList list{
      n, static_cast<QZActiveLinkActionStruct *>(std::calloc(n, sizeof(QZActiveLinkActionStruct)))};
  QZActiveLinkActionStruct *a = list.activeLinkActionList;
  for (QZULong32 i = 0; i < n; ++i) a[i].action = i + 1;
  std::strcpy(a[0].u.macro.macroName, "Macro");
  a[0].u.macro.macroText = S("run");
  a[0].u.macro.macroParms.numItems = 1;
  a[0].u.macro.macroParms.macroParmList = New<QZMacroParmStruct>();
  std::strcpy(a[0].u.macro.macroParms.macroParmList[0].name, "p1");
  a[0].u.macro.macroParms.macroParmList[0].value = S("v1");
  a[1].u.setFields.fieldList = Assignments();
  a[2].u.process = S("/bin/true");
  a[3].u.message = {1, 10, S("note"), 1};
  a[4].u.characteristics.fieldId = 8;
  a[4].u.characteristics.charMenu = S("Menu");
  a[4].u.characteristics.props.numItems = 1;
  a[4].u.characteristics.props.propList = New<QZPropStruct>();
  a[4].u.characteristics.props.propList[0].prop = 20;
  a[4].u.characteristics.props.propList[0].value = Chars("label");
  a[4].u.characteristics.accessOption = 2;
  a[5].u.dde.serviceName = S("svc");
  a[5].u.dde.action = 2;
  a[5].u.dde.command = S("poke");
  a[6].u.pushFields.pushFieldsList = PushList();
  a[7].u.sqlCommand.sqlCommand = S("select 2");
  QZAutomationStruct &com = a[8].u.automation;
  com.autoServerName = S("Excel");
  com.isVisible = 1;
  com.methodList.numItems = 1;
  com.methodList.cOMMethodList = New<QZCOMMethodStruct>();
  com.methodList.cOMMethodList[0].methodName = S("Open");
  com.methodList.cOMMethodList[0].methodValue.valueType = 1;
  com.methodList.cOMMethodList[0].methodValue.u.fieldId = 536870920;
  com.methodList.cOMMethodList[0].parameterList.numItems = 1;
  com.methodList.cOMMethodList[0].parameterList.cOMMethodParmList = New<QZCOMMethodParmStruct>();
  com.methodList.cOMMethodList[0].parameterList.cOMMethodParmList[0].parmName = S("path");
  com.methodList.cOMMethodList[0].parameterList.cOMMethodParmList[0].parmValue.valueType = 2;
  com.methodList.cOMMethodList[0].parameterList.cOMMethodParmList[0].parmValue.u.value = Chars("c:\\a.xls");
  QZOpenDlgStruct &open = a[9].u.openDlg;
  std::strcpy(open.schemaName, "Form");
  open.windowMode = 3;
  open.query = Qualifier(false);
  open.msg = {2, 77, S("none found"), 0};
  open.reportString = S("report");
  open.sortOrderList.numItems = 1;
  open.sortOrderList.sortList = New<QZSortStruct>();
  open.sortOrderList.sortList[0] = {1, 2};
  open.outputValueFieldPairs = Assignments();
  /* a[10] commit changes: its form name does not travel */
  a[11].u.closeWnd.closeAll = 1;
  std::strcpy(a[12].u.callGuide.guideName, "Guide");
  a[13].u.exitGuide.closeAll = 1;
  a[14].u.gotoGuide.label = S("top");
  a[15].u.waitAction.continueButtonTitle = S("Go on");
  a[16].u.gotoAction = {3, 2};
  std::strcpy(a[17].u.serviceAction.serviceSchema, "Service");
  a[17].u.serviceAction.requestIdMap = 179;
  a[17].u.serviceAction.inputFieldMapping = Assignments();
  return list;
}

template <class T>
std::string Encode(XdrBool (*proc)(XdrStream *, T *), T *record) {
  std::vector<char> buffer(1 << 20);
  XdrStream x;
  slxdrmem_create(nullptr, &x, buffer.data(), static_cast<uint32_t>(buffer.size()), XDR_ENCODE);
  EXPECT_TRUE(proc(&x, record));
  return std::string(buffer.data(), XdrGetPos(&x));
}

TEST(WorkflowBridge, EveryFilterActionGoesToTheWireAndBack) {
  wiretest::TestSession session; /* texts encode within a session */
  QZFilterActionList api = EveryFilterAction();
  WireWorkflow parts, partsAgain;
  QzFilterActionList14 wire{};
  ASSERT_TRUE(parts.FilterActions(&api, &wire));
  const std::string first = Encode(xdr_QzFilterActionList14, &wire);
  QZFilterActionList back{};
  ASSERT_EQ(ApiFilterActions(wire, &back), 0);
  QzFilterActionList14 again{};
  ASSERT_TRUE(partsAgain.FilterActions(&back, &again));
  EXPECT_EQ(Encode(xdr_QzFilterActionList14, &again), first);

  ASSERT_EQ(back.numItems, 12u);
  EXPECT_STREQ(back.filterActionList[0].u.notify.notifyAdvanced->from, "from@example.org");
  EXPECT_EQ(back.filterActionList[0].u.notify.fieldIdList.internalIdList[1], 8u);
  const QZAssignStruct &sql = back.filterActionList[3].u.setFields.fieldList.fieldAssignList[4].assignment;
  EXPECT_STREQ(sql.u.sql->sqlCommand, "select 1");
  const QZSvcActionStruct &service = back.filterActionList[11].u.serviceAction;
  EXPECT_STREQ(service.serviceSchema, "Service");
  EXPECT_EQ(service.requestIdMap, 179u);
  EXPECT_EQ(wire.QzFilterActionList14_val[11].QzFilterActionStruct14_u.serviceAction.fieldId, 179u);
  EXPECT_STREQ(service.sampleSchema, "Sample");

  FreeQZFilterActionList(&back, 0);
  FreeQZFilterActionList(&api, 0);
}

TEST(WorkflowBridge, EveryActiveLinkActionGoesToTheWireAndBack) {
  wiretest::TestSession session;
  QZActiveLinkActionList api = EveryActiveLinkAction();
  WireWorkflow parts, partsAgain;
  QzActiveLinkActionList14 wire{};
  ASSERT_TRUE(parts.ActiveLinkActions(&api, &wire));
  const std::string first = Encode(xdr_QzActiveLinkActionList14, &wire);
  QZActiveLinkActionList back{};
  ASSERT_EQ(ApiActiveLinkActions(wire, &back), 0);
  QzActiveLinkActionList14 again{};
  ASSERT_TRUE(partsAgain.ActiveLinkActions(&back, &again));
  EXPECT_EQ(Encode(xdr_QzActiveLinkActionList14, &again), first);

  ASSERT_EQ(back.numItems, 18u);
  EXPECT_STREQ(back.activeLinkActionList[0].u.macro.macroParms.macroParmList[0].value, "v1");
  EXPECT_EQ(back.activeLinkActionList[3].u.message.usePromptingPane, 1);
  EXPECT_STREQ(back.activeLinkActionList[4].u.characteristics.props.propList[0].value.u.charVal, "label");
  const QZCOMMethodParmStruct &parm =
      back.activeLinkActionList[8].u.automation.methodList.cOMMethodList[0].parameterList.cOMMethodParmList[0];
  EXPECT_STREQ(parm.parmValue.u.value.u.charVal, "c:\\a.xls");
  const QZOpenDlgStruct &open = back.activeLinkActionList[9].u.openDlg;
  EXPECT_EQ(open.query.u.relOp->operandRight.u.value.u.intVal, 5);
  EXPECT_EQ(open.sortOrderList.sortList[0].sortOrder, 2u);
  EXPECT_STREQ(back.activeLinkActionList[15].u.waitAction.continueButtonTitle, "Go on");
  EXPECT_EQ(back.activeLinkActionList[17].u.serviceAction.requestIdMap, 179u);

  FreeQZActiveLinkActionList(&back, 0);
  FreeQZActiveLinkActionList(&api, 0);
}

/* Every number and text the API and wire layouts of an action hold alike,
 * as a path from the action array (texts apart): each is given a value of
 * its own, and each must come back from the wire unchanged. The lists are
 * written from the API records, not from the bridge's tables, so a member
 * a table leaves out is caught here (a round trip of the wire bytes alone
 * loses it on both ways and still compares equal). */
#define SET_FIELD(i) [3].u.setFields.fieldList.fieldAssignList[i].assignment.u
#define FILTER_NUMBERS(X)                                                                                           \
  X([0].u.notify.notifyPriority) X([0].u.notify.notifyMechanism) X([0].u.notify.notifyMechanismXRef)                \
  X([0].u.notify.fieldIdListType) X([0].u.notify.notifyBehavior) X([0].u.notify.notifyPermission)                   \
  X([0].u.notify.notifyAdvanced->reserved1) X([0].u.notify.notifyAdvanced->reserved2)                               \
  X([0].u.notify.notifyAdvanced->reserved3) X([1].u.message.messageType) X([1].u.message.messageNum)               \
  X([3].u.setFields.fieldList.fieldAssignList[0].fieldId) X(SET_FIELD(1).field->noMatchOption)                      \
  X(SET_FIELD(1).field->multiMatchOption) X(SET_FIELD(2).arithOp->operation) X(SET_FIELD(3).function->functionCode) \
  X(SET_FIELD(4).sql->valueIndex) X(SET_FIELD(4).sql->noMatchOption) X(SET_FIELD(4).sql->multiMatchOption)          \
  X(SET_FIELD(5).filterApi->valueIndex) X([7].u.gotoAction.tag) X([7].u.gotoAction.fieldIdOrValue)                  \
  X([8].u.callGuide.guideMode) X([8].u.callGuide.guideTableId) X([9].u.exitGuide.closeAll)
#define FILTER_TEXTS(X)                                                                                         \
  X([0].u.notify.user) X([0].u.notify.notifyText) X([0].u.notify.subjectText) X([0].u.notify.notifyAdvanced->from) \
  X([0].u.notify.notifyAdvanced->replyTo) X([0].u.notify.notifyAdvanced->cc) X([0].u.notify.notifyAdvanced->bcc)   \
  X([0].u.notify.notifyAdvanced->organization) X([0].u.notify.notifyAdvanced->mailboxName)                         \
  X([0].u.notify.notifyAdvanced->headerTemplate) X([0].u.notify.notifyAdvanced->footerTemplate)                    \
  X([0].u.notify.notifyAdvanced->contentTemplate) X([1].u.message.messageText) X(SET_FIELD(4).sql->sqlCommand)     \
  X([6].u.sqlCommand.sqlCommand) X([10].u.gotoGuide.label)
#define COM_METHOD [8].u.automation.methodList.cOMMethodList[0]
#define COM_PARM COM_METHOD.parameterList.cOMMethodParmList[0]
#define LINK_NUMBERS(X)                                                                                           \
  X([3].u.message.messageType) X([3].u.message.messageNum) X([3].u.message.usePromptingPane)                      \
  X([4].u.characteristics.option) X([4].u.characteristics.fieldId) X([4].u.characteristics.focus)                 \
  X([4].u.characteristics.accessOption) X([5].u.dde.action) X([8].u.automation.isVisible) X(COM_METHOD.methodType) \
  X(COM_METHOD.methodValue.transId) X(COM_PARM.parmType) X(COM_PARM.parmValue.transId) X([9].u.openDlg.closeBox)  \
  X([9].u.openDlg.windowMode) X([9].u.openDlg.noMatchContinue) X([9].u.openDlg.suppressEmptyLst)                  \
  X([9].u.openDlg.pollinginterval) X([9].u.openDlg.msg.messageNum) X([11].u.closeWnd.closeAll)                    \
  X([16].u.gotoAction.tag) X([16].u.gotoAction.fieldIdOrValue)
#define LINK_TEXTS(X)                                                                                             \
  X([0].u.macro.macroText) X([0].u.macro.macroParms.macroParmList[0].value) X([3].u.message.messageText)          \
  X([4].u.characteristics.charMenu) X([5].u.dde.serviceName) X([5].u.dde.topic) X([5].u.dde.item)                 \
  X([5].u.dde.pathToProgram) X([5].u.dde.command) X([7].u.sqlCommand.sqlCommand) X([8].u.automation.autoServerName) \
  X([8].u.automation.clsId) X([8].u.automation.action) X(COM_METHOD.methodName) X(COM_METHOD.methodIId)           \
  X(COM_METHOD.methodValue.valueIId) X(COM_PARM.parmName) X(COM_PARM.parmValue.valueIId)                          \
  X([9].u.openDlg.targetLocation) X([9].u.openDlg.reportString) X([14].u.gotoGuide.label)                          \
  X([15].u.waitAction.continueButtonTitle)

TEST(WorkflowBridge, EveryMemberHeldAlikeComesBackWhole) {
  wiretest::TestSession session;
  QZFilterActionList filters = EveryFilterAction();
  QZActiveLinkActionList links = EveryActiveLinkAction();
  QZFilterActionStruct *f = filters.filterActionList;
  QZActiveLinkActionStruct *a = links.activeLinkActionList;
  uint32_t next = 0;
#define FILL_NUMBER(path) path = static_cast<std::remove_reference_t<decltype(path)>>(++next);
#define FILL_TEXT(path) \
  std::free(path);      \
  path = S(#path);
#define F_NUMBER(p) FILL_NUMBER(f p)
#define F_TEXT(p) FILL_TEXT(f p)
#define A_NUMBER(p) FILL_NUMBER(a p)
#define A_TEXT(p) FILL_TEXT(a p)
  FILTER_NUMBERS(F_NUMBER)
  FILTER_TEXTS(F_TEXT)
  LINK_NUMBERS(A_NUMBER)
  LINK_TEXTS(A_TEXT)

  WireWorkflow parts;
  QzFilterActionList14 filterWire{};
  QzActiveLinkActionList14 linkWire{};
  ASSERT_TRUE(parts.FilterActions(&filters, &filterWire));
  ASSERT_TRUE(parts.ActiveLinkActions(&links, &linkWire));
  QZFilterActionList filtersBack{};
  QZActiveLinkActionList linksBack{};
  ASSERT_EQ(ApiFilterActions(filterWire, &filtersBack), 0);
  ASSERT_EQ(ApiActiveLinkActions(linkWire, &linksBack), 0);
  const QZFilterActionStruct *fb = filtersBack.filterActionList;
  const QZActiveLinkActionStruct *ab = linksBack.activeLinkActionList;
#define F_SAME(p) EXPECT_EQ(fb p, f p) << #p;
#define F_SAME_TEXT(p) EXPECT_STREQ(fb p, f p);
#define A_SAME(p) EXPECT_EQ(ab p, a p) << #p;
#define A_SAME_TEXT(p) EXPECT_STREQ(ab p, a p);
  FILTER_NUMBERS(F_SAME)
  FILTER_TEXTS(F_SAME_TEXT)
  LINK_NUMBERS(A_SAME)
  LINK_TEXTS(A_SAME_TEXT)

  FreeQZFilterActionList(&filtersBack, 0);
  FreeQZActiveLinkActionList(&linksBack, 0);
  FreeQZFilterActionList(&filters, 0);
  FreeQZActiveLinkActionList(&links, 0);
}

/* Running out of memory at any allocation fails the build and leaves
 * nothing behind, both ways. */
TEST(WorkflowBridge, NoMemoryAnywhereLeavesNothing) {
  wiretest::TestSession session;
  QZActiveLinkActionList api = EveryActiveLinkAction();
  QzActiveLinkActionList14 reply{};
  WireWorkflow replyParts;
  ASSERT_TRUE(replyParts.ActiveLinkActions(&api, &reply));
  for (long failAt = 1;; ++failAt) {
    WireWorkflow parts;
    QzActiveLinkActionList14 wire{};
    qz::SetAllocFailAt(failAt);
    const bool built = parts.ActiveLinkActions(&api, &wire);
    qz::SetAllocFailAt(0);
    if (built) break;
  }
  for (long failAt = 1;; ++failAt) {
    QZActiveLinkActionList back{};
    qz::SetAllocFailAt(failAt);
    int rc = ApiActiveLinkActions(reply, &back);
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      FreeQZActiveLinkActionList(&back, 0);
      break;
    }
    EXPECT_EQ(rc, QZ_MSG_NO_MEMORY);
    EXPECT_EQ(back.numItems, 0u);
    EXPECT_EQ(back.activeLinkActionList, nullptr);
  }
  FreeQZActiveLinkActionList(&api, 0);
}

/* A qualifier nested past the depth cap is refused instead of exhausting
 * the stack. */
TEST(WorkflowBridge, DeepQualifiersAreRefused) {
  QZQualifierStruct root = Qualifier(false);
  for (int i = 0; i < 600; ++i) {
    QZQualifierStruct n{};
    n.operation = QZ_COND_OP_NOT;
    n.u.notQual = New<QZQualifierStruct>();
    *n.u.notQual = root;
    root = n;
  }
  WireWorkflow parts;
  QzQualifierStruct8 wire{};
  EXPECT_FALSE(parts.Qualifier(&root, &wire));
  FreeQZQualifierStruct(&root, 0);
}

TEST(WorkflowBridge, WorkflowConnectNamesBecomeCountedTextsAndBack) {
  QZNameList names{2, static_cast<QZNameType *>(std::calloc(2, sizeof(QZNameType)))};
  std::strcpy(names.nameList[0], "Form A");
  std::strcpy(names.nameList[1], "Form B");
  QZWorkflowConnectStruct connect{};
  connect.type = 1;
  connect.u.schemaList = &names;
  QzWorkflowConnectStruct8 wire{};
  ASSERT_EQ(convert8TslFromQZWorkflowConnectStruct(&connect, &wire), 0);
  ASSERT_NE(wire.QzWorkflowConnectStruct8_u.schemaList, nullptr);
  EXPECT_EQ(wire.QzWorkflowConnectStruct8_u.schemaList->QzTextStringList_val[1].QzTextString_len, 7u); /* counted with its NUL */
  QZWorkflowConnectStruct back{};
  ASSERT_EQ(convert8TslToQZWorkflowConnectStruct(&wire, &back), 0);
  EXPECT_EQ(wire.QzWorkflowConnectStruct8_u.schemaList, nullptr);
  ASSERT_NE(back.u.schemaList, nullptr);
  EXPECT_STREQ(back.u.schemaList->nameList[1], "Form B");
  FreeQZWorkflowConnectStruct(&back, 0);
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzWorkflowConnectStruct8), &wire);
  std::free(names.nameList);
}

}  // namespace
