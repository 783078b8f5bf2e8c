/*
 * Release and deep copy of active-link actions: macros, set-fields and
 * push-fields, process, message, field characteristics, DDE, SQL, COM
 * automation (methods, parameters and their values), open-window, commit,
 * close-window, guide, wait, goto and service actions, and the action lists.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "structs/qual_util.h"
#include "structs/union_arms.h"

using qz::qual::FailCopy;
using qz::qual::Zero;

namespace {

int CopyMacroParm(QZMacroParmStruct *dst, const QZMacroParmStruct *src) {
  *dst = *src;
  return qz::CopyText(dst->value, src->value);
}

/* The sort list of an open-window action holds plain entries. */
void ReleaseSortList(QZSortList *list) { qz::ReleaseArray(list->numItems, list->sortList); }

}  // namespace

/* ---- release ---- */

void FreeQZMacroParmStruct(QZMacroParmStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMacroParmList(QZMacroParmList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZMacroParmList::macroParmList, FreeQZMacroParmStruct);
}

void FreeQZActiveLinkMacroStruct(QZActiveLinkMacroStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->macroText);
  FreeQZMacroParmList(&value->macroParms, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZMessageStruct(QZMessageStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->messageText);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFieldCharacteristics(QZFieldCharacteristics *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->charMenu);
  FreeQZPropList(&value->props, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZCOMValueStruct(QZCOMValueStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->valueIId);
  if (value->valueType == 2) FreeQZValueStruct(&value->u.value, 0);
  value->valueType = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZCOMMethodParmStruct(QZCOMMethodParmStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->parmName);
  FreeQZCOMValueStruct(&value->parmValue, 0);
  value->parmType = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZCOMMethodParmList(QZCOMMethodParmList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZCOMMethodParmList::cOMMethodParmList,
                     FreeQZCOMMethodParmStruct);
}

void FreeQZCOMMethodStruct(QZCOMMethodStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->methodName);
  qz::FreeText(value->methodIId);
  FreeQZCOMValueStruct(&value->methodValue, 0);
  FreeQZCOMMethodParmList(&value->parameterList, 0);
  value->methodType = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZCOMMethodList(QZCOMMethodList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZCOMMethodList::cOMMethodList, FreeQZCOMMethodStruct);
}

void FreeQZAutomationStruct(QZAutomationStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->autoServerName);
  qz::FreeText(value->action);
  qz::FreeText(value->clsId);
  FreeQZCOMMethodList(&value->methodList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZOpenDlgStruct(QZOpenDlgStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldAssignList(&value->inputValueFieldPairs, 0);
  FreeQZFieldAssignList(&value->outputValueFieldPairs, 0);
  ReleaseSortList(&value->sortOrderList);
  qz::FreeText(value->msg.messageText);
  qz::FreeText(value->reportString);
  qz::FreeText(value->targetLocation);
  FreeQZQualifierStruct(&value->query, 0);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZWaitStruct(QZWaitStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->continueButtonTitle);
  qz::FinishRelease(value, freeItself);
}

void FreeQZActiveLinkSvcActionStruct(QZActiveLinkSvcActionStruct *value, QZBoolean freeItself) {
  qz::qual::ReleaseSvcAction(value, freeItself);
}

void FreeQZActiveLinkActionStruct(QZActiveLinkActionStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kActiveLinkActionUnion, value, value->action);
  value->action = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZActiveLinkActionList(QZActiveLinkActionList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZActiveLinkActionList::activeLinkActionList,
                     FreeQZActiveLinkActionStruct);
}

void FreeQZActiveLinkActionListList(QZActiveLinkActionListList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZActiveLinkActionListList::activeLinkActionListList,
                     FreeQZActiveLinkActionList);
}

/* ---- copy ---- */

int CopyQZMacroParmList(QZMacroParmList *destination, const QZMacroParmList *source) {
  return qz::qual::CopyList(destination, source, &QZMacroParmList::macroParmList, CopyMacroParm,
                            FreeQZMacroParmStruct);
}

int CopyQZActiveLinkMacroStruct(QZActiveLinkMacroStruct *destination,
                                const QZActiveLinkMacroStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  Zero(&destination->macroParms);
  int rc = qz::CopyText(destination->macroText, source->macroText);
  if (rc == 0) rc = CopyQZMacroParmList(&destination->macroParms, &source->macroParms);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZActiveLinkMacroStruct);
}

int CopyQZMessageStruct(QZMessageStruct *destination, const QZMessageStruct *source) {
  return qz::qual::CopyWithText(destination, source, &QZMessageStruct::messageText, FreeQZMessageStruct);
}

int CopyQZFieldCharacteristics(QZFieldCharacteristics *destination,
                               const QZFieldCharacteristics *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  Zero(&destination->props);
  int rc = qz::CopyText(destination->charMenu, source->charMenu);
  if (rc == 0) rc = CopyQZPropList(&destination->props, &source->props);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFieldCharacteristics);
}

int CopyQZCOMValueStruct(QZCOMValueStruct *destination, const QZCOMValueStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  destination->valueIId = nullptr;
  if (source->valueType == 2) Zero(&destination->u.value);
  int rc = qz::CopyText(destination->valueIId, source->valueIId);
  if (rc == 0 && source->valueType == 2) {
    rc = CopyQZValueStruct(&destination->u.value, &source->u.value);
  }
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZCOMValueStruct);
}

int CopyQZCOMMethodParmStruct(QZCOMMethodParmStruct *destination,
                              const QZCOMMethodParmStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  destination->parmType = source->parmType;
  int rc = qz::CopyText(destination->parmName, source->parmName);
  if (rc == 0) rc = CopyQZCOMValueStruct(&destination->parmValue, &source->parmValue);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZCOMMethodParmStruct);
}

int CopyQZCOMMethodParmList(QZCOMMethodParmList *destination, const QZCOMMethodParmList *source) {
  return qz::qual::CopyList(destination, source, &QZCOMMethodParmList::cOMMethodParmList,
                            CopyQZCOMMethodParmStruct, FreeQZCOMMethodParmStruct);
}

int CopyQZCOMMethodStruct(QZCOMMethodStruct *destination, const QZCOMMethodStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  destination->methodType = source->methodType;
  int rc = qz::CopyText(destination->methodName, source->methodName);
  if (rc == 0) rc = qz::CopyText(destination->methodIId, source->methodIId);
  if (rc == 0) rc = CopyQZCOMValueStruct(&destination->methodValue, &source->methodValue);
  if (rc == 0) rc = CopyQZCOMMethodParmList(&destination->parameterList, &source->parameterList);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZCOMMethodStruct);
}

int CopyQZCOMMethodList(QZCOMMethodList *destination, const QZCOMMethodList *source) {
  return qz::qual::CopyList(destination, source, &QZCOMMethodList::cOMMethodList,
                            CopyQZCOMMethodStruct, FreeQZCOMMethodStruct);
}

int CopyQZAutomationStruct(QZAutomationStruct *destination, const QZAutomationStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  destination->isVisible = source->isVisible;
  int rc = qz::CopyText(destination->autoServerName, source->autoServerName);
  if (rc == 0) rc = qz::CopyText(destination->clsId, source->clsId);
  if (rc == 0) rc = qz::CopyText(destination->action, source->action);
  if (rc == 0) rc = CopyQZCOMMethodList(&destination->methodList, &source->methodList);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZAutomationStruct);
}

int CopyQZOpenDlgStruct(QZOpenDlgStruct *destination, const QZOpenDlgStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  QZOpenDlgStruct &d = *destination;
  const QZOpenDlgStruct &s = *source;
  Zero(&d.inputValueFieldPairs);
  Zero(&d.outputValueFieldPairs);
  d.targetLocation = nullptr;
  Zero(&d.query);
  d.msg.messageText = nullptr;
  d.reportString = nullptr;
  Zero(&d.sortOrderList);
  int rc = CopyQZFieldAssignList(&d.inputValueFieldPairs, &s.inputValueFieldPairs);
  if (rc == 0) rc = CopyQZFieldAssignList(&d.outputValueFieldPairs, &s.outputValueFieldPairs);
  if (rc == 0) rc = qz::CopyText(d.targetLocation, s.targetLocation);
  if (rc == 0) rc = CopyQZQualifierStruct(&d.query, &s.query);
  if (rc == 0) rc = qz::CopyText(d.msg.messageText, s.msg.messageText);
  if (rc == 0) rc = qz::CopyText(d.reportString, s.reportString);
  if (rc == 0) {
    rc = qz::CopyFlatArray(d.sortOrderList.numItems, d.sortOrderList.sortList,
                           s.sortOrderList.numItems, s.sortOrderList.sortList);
  }
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZOpenDlgStruct);
}

int CopyQZWaitStruct(QZWaitStruct *destination, const QZWaitStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  return qz::CopyText(destination->continueButtonTitle, source->continueButtonTitle);
}

int CopyQZActiveLinkSvcActionStruct(QZActiveLinkSvcActionStruct *destination,
                                    const QZActiveLinkSvcActionStruct *source) {
  return qz::qual::CopySvcAction(destination, source, FreeQZActiveLinkSvcActionStruct);
}

int CopyQZActiveLinkActionStruct(QZActiveLinkActionStruct *destination,
                                 const QZActiveLinkActionStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = qz::structs::CopyTagged(qz::structs::kActiveLinkActionUnion, destination, source, source->action);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZActiveLinkActionStruct);
}

int CopyQZActiveLinkActionList(QZActiveLinkActionList *destination,
                               const QZActiveLinkActionList *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  // Each action is written whole before its copy can fail: not zeroed first.
  return qz::CopyArray(destination->numItems, destination->activeLinkActionList,
                       source->numItems, source->activeLinkActionList,
                       CopyQZActiveLinkActionStruct, FreeQZActiveLinkActionStruct, 0, false);
}

int CopyQZActiveLinkActionListList(QZActiveLinkActionListList *destination,
                                   const QZActiveLinkActionListList *source) {
  return qz::qual::CopyList(destination, source,
                            &QZActiveLinkActionListList::activeLinkActionListList,
                            CopyQZActiveLinkActionList, FreeQZActiveLinkActionList);
}
