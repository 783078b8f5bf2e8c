/*
 * Valid filter, escalation and active-link arguments for the workflow
 * tests against the stand-in, held on the stack (the API only reads them).
 */
#ifndef QZ_TESTS_SERVER_WORKFLOW_OBJECTS_H
#define QZ_TESTS_SERVER_WORKFLOW_OBJECTS_H

#include "qzapi.h"

namespace standintest {

inline char *T(const char *text) { return const_cast<char *>(text); }

struct WorkflowObjects {
  QZNameType forms[1] = {"Form A"};
  QZNameList formList = {1, forms};
  QZWorkflowConnectStruct connect = {};
  QZRelOpStruct relOp = {};
  QZQualifierStruct query = {};
  QZFilterActionStruct filterActions[2] = {};
  QZFilterActionList filterList = {1, filterActions};
  QZFilterActionList filterElse = {1, filterActions + 1};
  QZFilterActionList noFilterActions = {0, nullptr};
  QZActiveLinkActionStruct alActions[2] = {};
  QZActiveLinkActionList alList = {1, alActions};
  QZActiveLinkActionList alElse = {1, alActions + 1};
  QZInternalId groups[2] = {1, 3};
  QZInternalIdList groupList = {2, groups};
  QZInternalIdList noGroups = {0, nullptr};
  QZPropStruct props[1] = {};
  QZPropList propList = {1, props};
  QZEscalationTmStruct every10Minutes = {};

  WorkflowObjects() {
    connect.type = 1;
    connect.u.schemaList = &formList;
    relOp.operation = QZ_REL_OP_EQUAL;
    relOp.operandLeft.tag = QZ_FVA_FIELD;
    relOp.operandLeft.u.fieldId = 7;
    relOp.operandRight.tag = QZ_FVA_VALUE;
    relOp.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    relOp.operandRight.u.value.u.intVal = 5;
    query.operation = QZ_COND_OP_REL_OP;
    query.u.relOp = &relOp;
    filterActions[0].action = QZ_FILTER_ACTION_MESSAGE;
    filterActions[0].u.message = {2, 10000, T("Refused by the filter")};
    filterActions[1].action = QZ_FILTER_ACTION_LOG;
    filterActions[1].u.logFile = T("/tmp/qz-filter.log");
    alActions[0].action = QZ_ACTIVE_LINK_ACTION_MESSAGE;
    alActions[0].u.message = {0, 10001, T("Hello"), 1};
    alActions[1].action = QZ_ACTIVE_LINK_ACTION_PROCESS;
    alActions[1].u.process = T("PERFORM-ACTION-GO");
    props[0].prop = 90;
    props[0].value.dataType = QZ_DATA_TYPE_CHAR;
    props[0].value.u.charVal = T("audit");
    every10Minutes.escalationTmType = 1;
    every10Minutes.u.interval = 600;
  }
};

}  // namespace standintest

#endif
