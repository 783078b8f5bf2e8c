/*
 * Filter and escalation records from the version-14 layout to the older
 * ones: the service action, which versions 12 and 13 lack, is taken out of
 * the action lists (a filter's becomes a note, an escalation's goes), after
 * which the lists are valid lists of the older layout. Replies are changed
 * in place; requests get new lists and leave the caller's as they were.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "apisrv/apisrv.h"
#include "apisrv/convert_12_14.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"

namespace {

constexpr uint32_t kFilterServiceAction = 12;
constexpr uint32_t kFilterMessageAction = 2;
constexpr uint32_t kNoteType = 0;
constexpr int32_t kServiceNote = 10000;
const char kServiceNoteText[] = "Service Action Capability not supported by this QZ System client";

// RequestActionsDown relies on this twice: it hands out the caller's version 14 array under the
// version 10 type, and it copies single actions with the size of the target. With unequal sizes
// the shared array would be indexed at the wrong stride.
static_assert(sizeof(QzFilterActionStruct10) == sizeof(QzFilterActionStruct14),
              "the filter action layouts of versions 10 and 14 agree in memory");
// The reply converters copy the record in one memcpy of the destination's size, so both sides must
// be equally large or the copy would read past the source or drop its tail.
static_assert(sizeof(QzGetFilter13Out) == sizeof(QzGetFilter14Out) &&
                  sizeof(QzGetMultipleFilters13Out) == sizeof(QzGetMultipleFilters14Out) &&
                  sizeof(QzGetEscalation12Out) == sizeof(QzGetEscalation14Out) &&
                  sizeof(QzGetMultipleEscalations12Out) == sizeof(QzGetMultipleEscalations14Out),
              "the filter and escalation replies of versions 12 to 14 agree in memory");

static_assert(sizeof(QzCreateFilter13In) == sizeof(QzCreateFilter14In) &&
                  sizeof(QzSetFilter13In) == sizeof(QzSetFilter14In) &&
                  sizeof(QzCreateEscalation12In) == sizeof(QzCreateEscalation14In) &&
                  sizeof(QzSetEscalation12In) == sizeof(QzSetEscalation14In),
              "the filter and escalation requests of versions 12 to 14 agree in memory");

/* A bound on the actions of one list, so that a room's size never wraps. */
constexpr uint32_t kMaxActions = 0xFFFFFFu / sizeof(QzFilterActionStruct14) * 16;

// The count decides whether a list has to be rebuilt at all. A null array counts as zero whatever
// its length says; RequestActionsDown refuses that combination itself.
uint32_t CountServiceActions(const QzFilterActionList14 &list) {
  uint32_t n = 0;
  for (uint32_t i = 0; list.QzFilterActionList14_val != nullptr && i < list.QzFilterActionList14_len; ++i) {
    if (list.QzFilterActionList14_val[i].action == kFilterServiceAction) ++n;
  }
  return n;
}

/* The older form of one request list. A list without service actions is
 * the caller's own array, shared; otherwise a new array holds the other
 * actions by value, the service actions turned into the note (`note`
 * non-null, filters) or left out (escalations). */
uint32_t RequestActionsDown(const QzFilterActionList14 &in, QzFilterActionList10 *out, const char *note,
                            ActionRoom *room) {
  // The result starts as a view of the caller's array, and the early returns below leave it so.
  // FreeBuilt depends on this: after such a failure the pointer still equals the caller's, and
  // nothing is freed.
  const uint32_t count = in.QzFilterActionList14_len;
  *out = QzFilterActionList10{count, reinterpret_cast<QzFilterActionStruct10 *>(in.QzFilterActionList14_val)};
  if (count == 0) return 0;
  if (in.QzFilterActionList14_val == nullptr) return QZ_MSG_NAME_MISSING;
  if (CountServiceActions(in) == 0) return 0;
  // At this bound the product below is at most 16 * 0xFFFFFF = 268,435,440 bytes, which fits a
  // 32-bit size_t as well.
  if (count > kMaxActions) return QZ_MSG_NO_MEMORY;
  // Room is taken for the full old count, since the number kept is known only after the loop.
  // Three actions with one service action take three slots; a filter fills all three, an
  // escalation two.
  auto *items =
      static_cast<QzFilterActionStruct10 *>(qz::apisrv::TakeRoom(room, count * sizeof(QzFilterActionStruct10)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const QzFilterActionStruct14 &a = in.QzFilterActionList14_val[i];
    // kept advances only after a slot was written, so the slot of a skipped action is reused by
    // the next one. It is at most i and therefore stays inside the array.
    QzFilterActionStruct10 &b = items[kept];
    if (a.action != kFilterServiceAction) {
      // The action's pointers are copied, not what they point at, so the texts and lists of a kept
      // action still belong to the source. For that reason FreeBuilt frees the array alone.
      std::memcpy(&b, &a, sizeof b);
    } else if (note != nullptr) {
      std::memset(&b, 0, sizeof b);
      b.action = kFilterMessageAction;
      b.QzFilterActionStruct10_u.message.messageType = kNoteType;
      b.QzFilterActionStruct10_u.message.messageNum = kServiceNote;
      // The notes of both lists point at this one text, so it must not be freed action by action.
      b.QzFilterActionStruct10_u.message.messageText = const_cast<char *>(note);
    } else {
      continue;
    }
    ++kept;
  }
  *out = QzFilterActionList10{kept, items};
  return 0;
}

/* Frees an array that RequestActionsDown allocated (not the caller's). */
void FreeBuilt(const QzFilterActionList14 &in, QzFilterActionList10 *out) {
  if (out->QzFilterActionList10_val != reinterpret_cast<QzFilterActionStruct10 *>(in.QzFilterActionList14_val))
    std::free(out->QzFilterActionList10_val);
}

/* Both lists of a filter or escalation request down: the record copied by
 * value, then the lists that hold service actions rebuilt. */
template <class In, class Out>
uint32_t RequestDown(const In *source, Out *target, ActionRoom *room, uint32_t *removed, bool filter) {
  // Set before the first check, so that a failing return reports zero removed.
  if (removed != nullptr) *removed = 0;
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t services = CountServiceActions(source->actionList) + CountServiceActions(source->elseList);
  char *note = nullptr;
  // The text is taken before the target is written, so running out of memory here leaves the
  // target untouched. For an escalation note stays null, which tells RequestActionsDown to leave
  // the service actions out.
  if (services > 0 && filter) {
    note = static_cast<char *>(qz::apisrv::TakeRoom(room, sizeof kServiceNoteText));
    if (note == nullptr) return QZ_MSG_NO_MEMORY;
    std::memcpy(note, kServiceNoteText, sizeof kServiceNoteText);
  }
  // Members other than the two lists keep pointing into the source, which must outlive the target.
  // The copy also puts the caller's array pointers into both target lists: if the first list
  // fails, FreeBuilt finds the second equal to the source's and leaves it alone.
  std::memcpy(target, source, sizeof *target);
  uint32_t rc = RequestActionsDown(source->actionList, &target->actionList, note, room);
  if (rc == 0) rc = RequestActionsDown(source->elseList, &target->elseList, note, room);
  if (rc != 0) {
    // Without a room the pieces are freed here one by one; pieces taken from a room stay with the
    // room. A null note is harmless to std::free.
    if (room == nullptr) {
      FreeBuilt(source->actionList, &target->actionList);
      FreeBuilt(source->elseList, &target->elseList);
      std::free(note);
    }
    // Emptied so that the failed target points neither at freed arrays nor at the caller's.
    target->actionList = QzFilterActionList10{0, nullptr};
    target->elseList = QzFilterActionList10{0, nullptr};
    return rc;
  }
  if (removed != nullptr) *removed = services;
  return 0;
}

uint32_t RemoveFromLists(QzFilterActionListList14 *lists, uint32_t number) {
  for (uint32_t i = 0; i < lists->QzFilterActionListList14_len; ++i) {
    // A failure stops the walk, but the lists before it have already been changed in place and are
    // not restored.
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
      // Both assignment lists are released while the action is still read as a service action. The
      // memset or the move below would overwrite the pointers to them and leak the storage.
      qz::apisrv::Release(qz::wire::Proc(xdr_QzFieldAssignList8), &svc.inputValueFieldPairs,
                          sizeof svc.inputValueFieldPairs);
      qz::apisrv::Release(qz::wire::Proc(xdr_QzFieldAssignList8), &svc.outputValueFieldPairs,
                          sizeof svc.outputValueFieldPairs);
      if (number == kRemoveSvcForFilters) {
        // Each replaced action gets a text of its own, unlike the shared note of RequestDown, so
        // that freeing one action's text leaves the others valid.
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
    // Only an omitted action makes kept fall behind i. With a service action second of three, the
    // third moves to slot 1, slot 2 is cleared below and the length becomes 2.
    if (kept != i) items[kept] = a;
    ++kept;
  }
  // The moved actions still have their old copies here. Clearing the tail keeps two slots from
  // holding the same pointers. A filter's list keeps its length, so nothing is cleared.
  for (uint32_t i = kept; i < count; ++i) std::memset(&items[i], 0, sizeof items[i]);
  list->QzFilterActionList14_len = kept;
  return 0;
}

uint32_t V14ToV13QzGetFilterOut(QzGetFilter14Out *source, QzGetFilter13Out *destination) {
  uint32_t rc = RemoveSvcActionFromList(&source->actionList, kRemoveSvcForFilters);
  if (rc == 0) rc = RemoveSvcActionFromList(&source->elseList, kRemoveSvcForFilters);
  if (rc != 0) return rc;
  // Reached only when both lists are converted, so a failure leaves the destination untouched. The
  // source is not cleared: both records then hold the same pointers, and just one of them may be
  // released.
  std::memcpy(destination, source, sizeof *destination);
  return 0;
}

uint32_t V14ToV13QzGetMultipleFiltersOut(QzGetMultipleFilters14Out *source, QzGetMultipleFilters13Out *destination) {
  uint32_t rc = RemoveFromLists(&source->actionListList, kRemoveSvcForFilters);
  if (rc == 0) rc = RemoveFromLists(&source->elseListList, kRemoveSvcForFilters);
  if (rc != 0) return rc;
  std::memcpy(destination, source, sizeof *destination);
  // The destination now holds the pointers; with the source zeroed, the same storage cannot be
  // reached or released through it.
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

namespace qz::apisrv {

// An upper bound on what RequestDown takes from a room: one array for each list with service
// actions and one note, each with padding for alignment. The note is counted for escalations too,
// although they take none. A result of zero means that both lists can be shared.
size_t V14ToV13FilterActionsRoom(const QzFilterActionList14 *actions, const QzFilterActionList14 *elses) {
  constexpr size_t align = alignof(std::max_align_t);
  size_t room = 0;
  bool services = false;
  for (const QzFilterActionList14 *list : {actions, elses}) {
    if (list == nullptr || CountServiceActions(*list) == 0) continue;
    services = true;
    const uint32_t count = list->QzFilterActionList14_len;
    // An oversized list adds nothing, because RequestActionsDown refuses it before it takes any
    // room.
    if (count <= kMaxActions) room += count * sizeof(QzFilterActionStruct10) + align;
  }
  if (services) room += sizeof kServiceNoteText + align;
  return room;
}

}  // namespace qz::apisrv

uint32_t V14ToV13QzCreateFilterIn(const QzCreateFilter14In *source, QzCreateFilter13In *target, ActionRoom *room,
                                  uint32_t *removed) {
  // The flag turns each service action into a message, so the lists keep their lengths and the
  // order of their actions.
  return RequestDown(source, target, room, removed, true);
}

uint32_t V14ToV13QzSetFilterIn(const QzSetFilter14In *source, QzSetFilter13In *target, ActionRoom *room,
                               uint32_t *removed) {
  return RequestDown(source, target, room, removed, true);
}

uint32_t V14ToV12QzCreateEscalationIn(const QzCreateEscalation14In *source, QzCreateEscalation12In *target,
                                      ActionRoom *room, uint32_t *removed) {
  // Without the flag the lists shrink. A list made up of service actions alone ends with length
  // zero but a non-null array.
  return RequestDown(source, target, room, removed, false);
}

uint32_t V14ToV12QzSetEscalationIn(const QzSetEscalation14In *source, QzSetEscalation12In *target,
                                   ActionRoom *room, uint32_t *removed) {
  return RequestDown(source, target, room, removed, false);
}
