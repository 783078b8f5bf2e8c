/*
 * Release and deep copy of filter and escalation actions: notifications
 * (with their advanced mail settings), messages, log and process actions,
 * set-fields and push-fields actions, SQL, goto, guide and service actions,
 * and the action lists.
 */
#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "structs/qual_util.h"
#include "structs/union_arms.h"

using qz::qual::FailCopy;
using qz::qual::Zero;

namespace {

/* Texts of the advanced notify settings, in member order. */
char *QZFilterActionNotifyAdvanced::*const kAdvancedTexts[] = {
    &QZFilterActionNotifyAdvanced::from,           &QZFilterActionNotifyAdvanced::replyTo,
    &QZFilterActionNotifyAdvanced::cc,             &QZFilterActionNotifyAdvanced::bcc,
    &QZFilterActionNotifyAdvanced::organization,   &QZFilterActionNotifyAdvanced::mailboxName,
    &QZFilterActionNotifyAdvanced::headerTemplate, &QZFilterActionNotifyAdvanced::footerTemplate,
    &QZFilterActionNotifyAdvanced::contentTemplate,
};

void ReleaseAdvancedTexts(QZFilterActionNotifyAdvanced *value) {
  for (auto text : kAdvancedTexts) qz::FreeText(value->*text);
}

void FreeAdvancedBlock(QZFilterActionNotifyAdvanced *value, QZBoolean freeItself) {
  ReleaseAdvancedTexts(value);
  qz::FinishRelease(value, freeItself);
}

/* The nine texts are duplicated; the reserved words stay 0. */
int CopyAdvanced(QZFilterActionNotifyAdvanced *dst, const QZFilterActionNotifyAdvanced *src) {
  Zero(dst);
  for (auto text : kAdvancedTexts) {
    if (qz::CopyText(dst->*text, src->*text) != 0) {
      ReleaseAdvancedTexts(dst);
      return qz::kCopyNoMemory;
    }
  }
  return 0;
}

}  // namespace

/* ---- release ---- */

void FreeQZFilterActionNotifyAdvanced(QZFilterActionNotifyAdvanced **value, QZBoolean freeItself) {
  if (value == nullptr || *value == nullptr) return;
  ReleaseAdvancedTexts(*value);
  if (freeItself) {
    std::free(*value);
    *value = nullptr;
  }
}

/* The field list belongs to the notification whatever its list type: the
 * readers (wire, Java, XML) fill it for any type, and only type 2 uses it. */
void FreeQZFilterActionNotify(QZFilterActionNotify *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->user);
  qz::FreeText(value->notifyText);
  qz::FreeText(value->subjectText);
  FreeQZInternalIdList(&value->fieldIdList, 0);
  FreeQZFilterActionNotifyAdvanced(&value->notifyAdvanced, 1);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFilterStatusStruct(QZFilterStatusStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->messageText);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSetFieldsActionStruct(QZSetFieldsActionStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldAssignList(&value->fieldList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZPushFieldsStruct(QZPushFieldsStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZAssignFieldStruct(&value->field, 0);
  FreeQZAssignStruct(&value->assign, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZPushFieldsList(QZPushFieldsList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZPushFieldsList::pushFieldsList, FreeQZPushFieldsStruct);
}

void FreeQZPushFieldsActionStruct(QZPushFieldsActionStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPushFieldsList(&value->pushFieldsList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSQLStruct(QZSQLStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->sqlCommand);
  qz::qual::EmptyName(value->server);
  qz::FinishRelease(value, freeItself);
}

void FreeQZCallGuideStruct(QZCallGuideStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldAssignList(&value->inputValueFieldPairs, 0);
  FreeQZFieldAssignList(&value->outputValueFieldPairs, 0);
  if (!freeItself) Zero(value);
  qz::FinishRelease(value, freeItself);
}

void FreeQZGotoGuideLabelStruct(QZGotoGuideLabelStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->label);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSvcActionStruct(QZSvcActionStruct *value, QZBoolean freeItself) {
  qz::qual::ReleaseSvcAction(value, freeItself);
}

void FreeQZFilterActionStruct(QZFilterActionStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kFilterActionUnion, value, value->action);
  value->action = 0;
  qz::FinishRelease(value, freeItself);
}

void FreeQZFilterActionList(QZFilterActionList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZFilterActionList::filterActionList,
                     FreeQZFilterActionStruct);
}

void FreeQZFilterActionListList(QZFilterActionListList *value, QZBoolean freeItself) {
  qz::qual::FreeList(value, freeItself, &QZFilterActionListList::filterActionListList,
                     FreeQZFilterActionList);
}

/* ---- copy ---- */

/* The field list is copied only where it is used (fieldIdListType 2); for
 * the other list types the copy's list is empty. */
int CopyQZFilterActionNotify(QZFilterActionNotify *destination,
                             const QZFilterActionNotify *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  QZFilterActionNotify &d = *destination;
  const QZFilterActionNotify &s = *source;
  d.user = d.notifyText = d.subjectText = nullptr;
  d.notifyAdvanced = nullptr;
  Zero(&d.fieldIdList);
  int rc = qz::CopyText(d.user, s.user);
  if (rc == 0) rc = qz::CopyText(d.notifyText, s.notifyText);
  if (rc == 0) rc = qz::CopyText(d.subjectText, s.subjectText);
  if (rc == 0) rc = qz::CopyPtr(d.notifyAdvanced, s.notifyAdvanced, CopyAdvanced, FreeAdvancedBlock);
  if (rc == 0 && s.fieldIdListType == 2 && s.fieldIdList.numItems != 0) {
    rc = CopyQZInternalIdList(&d.fieldIdList, &s.fieldIdList);
  }
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFilterActionNotify);
}

int CopyQZFilterStatusStruct(QZFilterStatusStruct *destination,
                             const QZFilterStatusStruct *source) {
  return qz::qual::CopyWithText(destination, source, &QZFilterStatusStruct::messageText,
                                FreeQZFilterStatusStruct);
}

int CopyQZSetFieldsActionStruct(QZSetFieldsActionStruct *destination,
                                const QZSetFieldsActionStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = CopyQZFieldAssignList(&destination->fieldList, &source->fieldList);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZSetFieldsActionStruct);
}

int CopyQZPushFieldsStruct(QZPushFieldsStruct *destination, const QZPushFieldsStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  int rc = CopyQZAssignFieldStruct(&destination->field, &source->field);
  if (rc == 0) rc = CopyQZAssignStruct(&destination->assign, &source->assign);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZPushFieldsStruct);
}

int CopyQZPushFieldsList(QZPushFieldsList *destination, const QZPushFieldsList *source) {
  return qz::qual::CopyList(destination, source, &QZPushFieldsList::pushFieldsList,
                            CopyQZPushFieldsStruct, FreeQZPushFieldsStruct);
}

int CopyQZPushFieldsActionStruct(QZPushFieldsActionStruct *destination,
                                 const QZPushFieldsActionStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = CopyQZPushFieldsList(&destination->pushFieldsList, &source->pushFieldsList);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZPushFieldsActionStruct);
}

int CopyQZSQLStruct(QZSQLStruct *destination, const QZSQLStruct *source) {
  return qz::qual::CopyWithText(destination, source, &QZSQLStruct::sqlCommand, FreeQZSQLStruct);
}

int CopyQZCallGuideStruct(QZCallGuideStruct *destination, const QZCallGuideStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  Zero(&destination->outputValueFieldPairs);
  int rc = CopyQZFieldAssignList(&destination->inputValueFieldPairs, &source->inputValueFieldPairs);
  if (rc == 0) {
    rc = CopyQZFieldAssignList(&destination->outputValueFieldPairs, &source->outputValueFieldPairs);
  }
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZCallGuideStruct);
}

int CopyQZGotoGuideLabelStruct(QZGotoGuideLabelStruct *destination,
                               const QZGotoGuideLabelStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  return qz::CopyText(destination->label, source->label);
}

int CopyQZSvcActionStruct(QZSvcActionStruct *destination, const QZSvcActionStruct *source) {
  return qz::qual::CopySvcAction(destination, source, FreeQZSvcActionStruct);
}

int CopyQZFilterActionStruct(QZFilterActionStruct *destination,
                             const QZFilterActionStruct *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  int rc = qz::structs::CopyTagged(qz::structs::kFilterActionUnion, destination, source, source->action);
  return rc == 0 ? 0 : FailCopy(destination, rc, FreeQZFilterActionStruct);
}

int CopyQZFilterActionList(QZFilterActionList *destination, const QZFilterActionList *source) {
  if (qz::qual::CopyTrivial(destination, source)) return 0;
  Zero(destination);
  // Each action is written whole before its copy can fail: not zeroed first.
  return qz::CopyArray(destination->numItems, destination->filterActionList, source->numItems,
                       source->filterActionList, CopyQZFilterActionStruct,
                       FreeQZFilterActionStruct, 0, false);
}

int CopyQZFilterActionListList(QZFilterActionListList *destination,
                               const QZFilterActionListList *source) {
  return qz::qual::CopyList(destination, source, &QZFilterActionListList::filterActionListList,
                            CopyQZFilterActionList, FreeQZFilterActionList);
}
