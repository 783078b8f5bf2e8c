/*
 * Filter and escalation replies from the version-14 layout to the older
 * ones: the service action, which versions 12 and 13 lack, is taken out of
 * the action lists first (a filter's becomes a note, an escalation's goes),
 * after which the lists are valid lists of the older layout.
 */
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "apisrv/convert_12_14.h"
#include "base/qz_alloc.h"

namespace {

constexpr uint32_t kFilterServiceAction = 12;
constexpr uint32_t kFilterMessageAction = 2;
constexpr uint32_t kNoteType = 0;
constexpr int32_t kServiceNote = 10000;
const char kServiceNoteText[] = "Service Action Capability not supported by this QZ System client";

static_assert(sizeof(QzFilterActionStruct10) == sizeof(QzFilterActionStruct14),
              "the filter action layouts of versions 10 and 14 agree in memory");
static_assert(sizeof(QzGetFilter13Out) == sizeof(QzGetFilter14Out) &&
                  sizeof(QzGetMultipleFilters13Out) == sizeof(QzGetMultipleFilters14Out) &&
                  sizeof(QzGetEscalation12Out) == sizeof(QzGetEscalation14Out) &&
                  sizeof(QzGetMultipleEscalations12Out) == sizeof(QzGetMultipleEscalations14Out),
              "the filter and escalation replies of versions 12 to 14 agree in memory");

uint32_t RemoveFromLists(QzFilterActionListList14 *lists, uint32_t number) {
  for (uint32_t i = 0; i < lists->QzFilterActionListList14_len; ++i) {
    const uint32_t rc = RemoveSvcActionFromList(&lists->QzFilterActionListList14_val[i], number);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace

uint32_t RemoveSvcActionFromList(QzFilterActionList14 *list, uint32_t number) {
  if (list == nullptr || list->QzFilterActionList14_len == 0 || list->QzFilterActionList14_val == nullptr) return 0;
  uint32_t kept = 0;
  const uint32_t count = list->QzFilterActionList14_len;
  QzFilterActionStruct14 *items = list->QzFilterActionList14_val;
  for (uint32_t i = 0; i < count; ++i) {
    QzFilterActionStruct14 &a = items[i];
    if (a.action == kFilterServiceAction) {
      QzSvcActionStruct14 &svc = a.QzFilterActionStruct14_u.serviceAction;
      qz::apisrv::Release(qz::wire::Proc(xdr_QzFieldAssignList8), &svc.inputValueFieldPairs,
                          sizeof svc.inputValueFieldPairs);
      qz::apisrv::Release(qz::wire::Proc(xdr_QzFieldAssignList8), &svc.outputValueFieldPairs,
                          sizeof svc.outputValueFieldPairs);
      if (number == kRemoveSvcForFilters) {
        char *text = static_cast<char *>(qz::Calloc(1, sizeof kServiceNoteText));
        if (text == nullptr) return kConvertNoMemory;
        std::memcpy(text, kServiceNoteText, sizeof kServiceNoteText);
        std::memset(&a, 0, sizeof a);
        a.action = kFilterMessageAction;
        a.QzFilterActionStruct14_u.message.messageType = kNoteType;
        a.QzFilterActionStruct14_u.message.messageNum = kServiceNote;
        a.QzFilterActionStruct14_u.message.messageText = text;
      } else if (number == kRemoveSvcForEscalations) {
        continue; /* left out: the later actions move up */
      }
    }
    if (kept != i) items[kept] = a;
    ++kept;
  }
  for (uint32_t i = kept; i < count; ++i) std::memset(&items[i], 0, sizeof items[i]);
  list->QzFilterActionList14_len = kept;
  return 0;
}

uint32_t V14ToV13QzGetFilterOut(QzGetFilter14Out *source, QzGetFilter13Out *destination) {
  uint32_t rc = RemoveSvcActionFromList(&source->actionList, kRemoveSvcForFilters);
  if (rc == 0) rc = RemoveSvcActionFromList(&source->elseList, kRemoveSvcForFilters);
  if (rc != 0) return rc;
  std::memcpy(destination, source, sizeof *destination);
  return 0;
}

uint32_t V14ToV13QzGetMultipleFiltersOut(QzGetMultipleFilters14Out *source, QzGetMultipleFilters13Out *destination) {
  uint32_t rc = RemoveFromLists(&source->actionListList, kRemoveSvcForFilters);
  if (rc == 0) rc = RemoveFromLists(&source->elseListList, kRemoveSvcForFilters);
  if (rc != 0) return rc;
  std::memcpy(destination, source, sizeof *destination);
  std::memset(source, 0, sizeof *source);
  return 0;
}

uint32_t V14ToV12QzGetEscalationOut(QzGetEscalation14Out *source, QzGetEscalation12Out *destination) {
  uint32_t rc = RemoveSvcActionFromList(&source->actionList, kRemoveSvcForEscalations);
  if (rc == 0) rc = RemoveSvcActionFromList(&source->elseList, kRemoveSvcForEscalations);
  if (rc != 0) return rc;
  std::memcpy(destination, source, sizeof *destination);
  return 0;
}

uint32_t V14ToV12QzGetMultipleEscalationsOut(QzGetMultipleEscalations14Out *source,
                                             QzGetMultipleEscalations12Out *destination) {
  uint32_t rc = RemoveFromLists(&source->actionListList, kRemoveSvcForEscalations);
  if (rc == 0) rc = RemoveFromLists(&source->elseListList, kRemoveSvcForEscalations);
  if (rc != 0) return rc;
  std::memcpy(destination, source, sizeof *destination);
  std::memset(source, 0, sizeof *source);
  return 0;
}
