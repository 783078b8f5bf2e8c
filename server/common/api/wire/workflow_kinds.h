/*
 * The three workflow kinds (filters, escalations, active links) as the
 * client calls and the in-server calls both see them: what differs from one
 * kind to the next in records, masks and conversions, and nothing a call of
 * one side alone decides (call ids, checks, result-log labels, command log;
 * of the checks' limits only those both sides share). The client calls
 * write get, set and create once over these records, the in-server calls
 * every call of the three kinds.
 *
 * A kind record K gives:
 *   ApiActions, ApiActionLists, WireActions, WireActionLists
 *   GetReply, SetRequest, CreateRequest, MultipleReply (layout 14) and the
 *   codecs kGetReplyCodec, kMultipleReplyCodec of the two replies
 *   Places        the get outputs of the kind's own attributes (null: not
 *                 wanted); Values the set and create arguments of them
 *                 (null: absent); Lists the get-multiple outputs of them
 *   kErrorHandler whether the kind has an error handler (its options and
 *                 name; then ErrorOptions, ErrorName, SetErrorHandler,
 *                 ErrorOptionsList, ErrorNameList)
 *   kGetQueryBit, kSetEnableBit, kMultipleEnableBit
 *                 the first bit of the shared run of each mask (below)
 *   GetOwnMask, SetOwnMask, MultipleOwnMask
 *                 the bits of the kind's own attributes
 *   TakeOwn       the kind's own outputs out of a get reply
 *   FillOwn       the kind's own request members of a set or create; an
 *                 active link's group list is left to the side (shared
 *                 with the caller by the client calls, copied by the
 *                 in-server calls)
 *   TakeOwnLists  the kind's own lists out of a get-multiple reply
 *   ApiActionsOf, ApiActionListsOf, WireActionsOf
 *                 the action lists between the two layouts
 *   OwnerList     the get-multiple reply's owner list
 *
 * The shared runs, one bit per attribute from the kind's first bit up:
 *   get:          query, actionList, elseList, helpText, changeDiary,
 *                 objPropList, owner, lastChanged, errorOptions, errorName
 *   set:          enable, query, actionList, elseList, helpText, owner,
 *                 changeDiary, objPropList, errorOptions, errorName (after
 *                 the new name 0x1 and the workflow connect 0x4)
 *   get-multiple: enableList, queryList, actionListList, elseListList,
 *                 helpTextList, timestampList, ownerList, lastChangedList,
 *                 changeDiaryList, objPropListList, errorOptionsList,
 *                 errorNameList (after the exist flags 0x1, the names 0x2
 *                 and the workflow connects 0x8)
 */
#ifndef QZ_WIRE_WORKFLOW_KINDS_H
#define QZ_WIRE_WORKFLOW_KINDS_H

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_call_activelink.h"
#include "wire/wire_call_filter.h"
#include "wire/workflow_bridge.h"

namespace qz::wire {

/* Bits of the masks that no kind moves. */
constexpr uint32_t kSetNewNameBit = 0x1;
constexpr uint32_t kSetConnectBit = 0x4;
constexpr uint32_t kMultipleExistBit = 0x1;
constexpr uint32_t kMultipleNameBit = 0x2;
constexpr uint32_t kMultipleConnectBit = 0x8;

/* Highest execution order and highest operation set: the same limits on
 * both sides. */
constexpr QZULong32 kMaxWorkflowOrder = 1000;
constexpr QZULong32 kMaxOperationSet = 127;
/* The escalation time a set without one sends: every 300 seconds. */
constexpr int32_t kDefaultEscalationInterval = 300;

/* Consecutive bits from `first`, one per place, set where a place is given. */
inline uint32_t RunOfBits(uint32_t first, std::initializer_list<const void *> places) {
  uint32_t mask = 0;
  uint32_t bit = first;
  for (const void *place : places) {
    if (place != nullptr) mask |= bit;
    bit <<= 1;
  }
  return mask;
}

/* A list of one layout in both worlds handed to the caller's place, the
 * reply's list left empty; nothing without a place. */
template <typename Wire, typename Api>
void MoveWorkflowList(Wire *wire, Api *out) {
  static_assert(sizeof(Wire) == sizeof(Api), "list layouts differ");
  if (out == nullptr) return;
  std::memcpy(static_cast<void *>(out), wire, sizeof *out);
  std::memset(static_cast<void *>(wire), 0, sizeof *wire);
}

static_assert(sizeof(QZInternalIdList) == sizeof(QzInternalIdList), "id lists share their layout");
static_assert(sizeof(QZEscalationTmStruct) == sizeof(QzEscalationTmStruct), "escalation time layout");

/* The actions of filters and escalations. */
struct FilterActionsKind {
  using ApiActions = QZFilterActionList;
  using ApiActionLists = QZFilterActionListList;
  using WireActions = QzFilterActionList14;
  using WireActionLists = QzFilterActionListList14;
  static int ApiActionsOf(const WireActions &wire, ApiActions *out) { return ApiFilterActions(wire, out); }
  static int ApiActionListsOf(const WireActionLists &wire, ApiActionLists *out) {
    return ApiFilterActionListList(wire, out);
  }
  static bool WireActionsOf(WireWorkflow &parts, const ApiActions *in, WireActions *out) {
    return parts.FilterActions(in, out);
  }
};

struct FilterKind : FilterActionsKind {
  using GetReply = QzGetFilter14Out;
  using SetRequest = QzSetFilter14In;
  using CreateRequest = QzCreateFilter14In;
  using MultipleReply = QzGetMultipleFilters14Out;
  static constexpr XdrBool (*kGetReplyCodec)(XdrStream *, GetReply *) = xdr_QzGetFilter14Out;
  static constexpr XdrBool (*kMultipleReplyCodec)(XdrStream *, MultipleReply *) = xdr_QzGetMultipleFilters14Out;
  struct Places {
    QZULong32 *order;
    QZULong32 *opSet;
  };
  struct Values {
    const QZULong32 *order;
    const QZULong32 *opSet;
  };
  struct Lists {
    QZUnsignedIntList *orderList;
    QZUnsignedIntList *opSetList;
  };
  static constexpr bool kErrorHandler = true;
  static constexpr uint32_t kGetQueryBit = 0x1;
  static constexpr uint32_t kSetEnableBit = 0x10;
  static constexpr uint32_t kMultipleEnableBit = 0x20;

  static uint32_t GetOwnMask(const Places &) { return 0; }
  static uint32_t SetOwnMask(const Values &v) { return RunOfBits(0x2, {v.order}) | RunOfBits(0x8, {v.opSet}); }
  static uint32_t MultipleOwnMask(const Lists &l) {
    return RunOfBits(0x4, {l.orderList}) | RunOfBits(0x10, {l.opSetList});
  }
  static void TakeOwn(GetReply &reply, const Places &p) {
    if (p.order != nullptr) *p.order = reply.order;
    if (p.opSet != nullptr) *p.opSet = reply.opSet;
  }
  template <class Request>
  static void FillOwn(Request *request, const Values &v) {
    request->order = v.order != nullptr ? *v.order : 0;
    request->opSet = v.opSet != nullptr ? *v.opSet : 0;
  }
  static void TakeOwnLists(MultipleReply &reply, const Lists &l) {
    MoveWorkflowList(&reply.orderList, l.orderList);
    MoveWorkflowList(&reply.opSetList, l.opSetList);
  }
  static QzAccessNameList *OwnerList(MultipleReply &reply) { return &reply.ownerList; }

  static QZULong32 ErrorOptions(const GetReply &reply) { return reply.errorFilterOptions; }
  static const char *ErrorName(const GetReply &reply) { return reply.errorFilterName; }
  template <class Request>
  static void SetErrorHandler(Request *request, QZULong32 options, char *name) {
    request->errorFilterOptions = options;
    request->errorFilterName = name;
  }
  static QzUnsignedIntList *ErrorOptionsList(MultipleReply &reply) { return &reply.errorFilterOptionsList; }
  static QzNameList8 *ErrorNameList(MultipleReply &reply) { return &reply.errorFilterNameList; }
};

/* An escalation: filter actions and its escalation time; no error handler. */
struct EscalationKind : FilterActionsKind {
  using GetReply = QzGetEscalation14Out;
  using SetRequest = QzSetEscalation14In;
  using CreateRequest = QzCreateEscalation14In;
  using MultipleReply = QzGetMultipleEscalations14Out;
  static constexpr XdrBool (*kGetReplyCodec)(XdrStream *, GetReply *) = xdr_QzGetEscalation14Out;
  static constexpr XdrBool (*kMultipleReplyCodec)(XdrStream *, MultipleReply *) =
      xdr_QzGetMultipleEscalations14Out;
  struct Places {
    QZEscalationTmStruct *escalationTm;
  };
  struct Values {
    const QZEscalationTmStruct *escalationTm;
  };
  struct Lists {
    QZEscalationTmList *escalationTmList;
  };
  static constexpr bool kErrorHandler = false;
  static constexpr uint32_t kGetQueryBit = 0x1;
  static constexpr uint32_t kSetEnableBit = 0x8;
  static constexpr uint32_t kMultipleEnableBit = 0x10;

  static uint32_t GetOwnMask(const Places &) { return 0; }
  static uint32_t SetOwnMask(const Values &v) { return RunOfBits(0x2, {v.escalationTm}); }
  static uint32_t MultipleOwnMask(const Lists &l) { return RunOfBits(0x4, {l.escalationTmList}); }
  static void TakeOwn(GetReply &reply, const Places &p) {
    if (p.escalationTm != nullptr) ApiEscalationTm(reply.escalationTm, p.escalationTm);
  }
  /* Without a time, the default interval in its place. */
  template <class Request>
  static void FillOwn(Request *request, const Values &v) {
    if (v.escalationTm != nullptr) {
      WireEscalationTm(v.escalationTm, &request->escalationTm);
    } else {
      request->escalationTm.escalationTmType = 1;
      request->escalationTm.QzEscalationTmStruct_u.interval = kDefaultEscalationInterval;
    }
  }
  static void TakeOwnLists(MultipleReply &reply, const Lists &l) {
    MoveWorkflowList(&reply.escalationTmList, l.escalationTmList);
  }
  static QzAccessNameList *OwnerList(MultipleReply &reply) { return &reply.ownerList; }
};

/* An active link: its own actions, groups, events and fields. */
struct ActiveLinkKind {
  using ApiActions = QZActiveLinkActionList;
  using ApiActionLists = QZActiveLinkActionListList;
  using WireActions = QzActiveLinkActionList14;
  using WireActionLists = QzActiveLinkActionListList14;
  using GetReply = QzGetActiveLink14Out;
  using SetRequest = QzSetActiveLink14In;
  using CreateRequest = QzCreateActiveLink14In;
  using MultipleReply = QzGetMultipleActiveLinks14Out;
  static constexpr XdrBool (*kGetReplyCodec)(XdrStream *, GetReply *) = xdr_QzGetActiveLink14Out;
  static constexpr XdrBool (*kMultipleReplyCodec)(XdrStream *, MultipleReply *) =
      xdr_QzGetMultipleActiveLinks14Out;
  struct Places {
    QZULong32 *order;
    QZInternalIdList *groupList;
    QZULong32 *executeMask;
    QZInternalId *controlField;
    QZInternalId *focusField;
  };
  struct Values {
    const QZULong32 *order;
    const QZInternalIdList *groupList;
    const QZULong32 *executeMask;
    const QZInternalId *controlField;
    const QZInternalId *focusField;
  };
  struct Lists {
    QZUnsignedIntList *orderList;
    QZInternalIdListList *groupListList;
    QZUnsignedIntList *executeMaskList;
    QZInternalIdList *controlFieldList;
    QZInternalIdList *focusFieldList;
  };
  static constexpr bool kErrorHandler = true;
  static constexpr uint32_t kGetQueryBit = 0x2;
  static constexpr uint32_t kSetEnableBit = 0x80;
  static constexpr uint32_t kMultipleEnableBit = 0x100;

  static uint32_t GetOwnMask(const Places &p) { return RunOfBits(0x1, {p.groupList}); }
  static uint32_t SetOwnMask(const Values &v) {
    return RunOfBits(0x2, {v.order}) |
           RunOfBits(0x8, {v.groupList, v.executeMask, v.controlField, v.focusField});
  }
  static uint32_t MultipleOwnMask(const Lists &l) {
    return RunOfBits(0x4, {l.orderList}) |
           RunOfBits(0x10, {l.groupListList, l.executeMaskList, l.controlFieldList, l.focusFieldList});
  }
  static void TakeOwn(GetReply &reply, const Places &p) {
    if (p.order != nullptr) *p.order = reply.order;
    MoveWorkflowList(&reply.groupList, p.groupList);
    if (p.executeMask != nullptr) *p.executeMask = reply.executeMask;
    if (p.controlField != nullptr) *p.controlField = reply.controlField;
    if (p.focusField != nullptr) *p.focusField = reply.focusField;
  }
  /* The numbers; the group list is the side's. */
  template <class Request>
  static void FillOwn(Request *request, const Values &v) {
    request->order = v.order != nullptr ? *v.order : 0;
    request->executeMask = v.executeMask != nullptr ? *v.executeMask : 0;
    request->controlField = v.controlField != nullptr ? *v.controlField : 0;
    request->focusField = v.focusField != nullptr ? *v.focusField : 0;
  }
  static void TakeOwnLists(MultipleReply &reply, const Lists &l) {
    MoveWorkflowList(&reply.orderList, l.orderList);
    MoveWorkflowList(&reply.groupListList, l.groupListList);
    MoveWorkflowList(&reply.executeMaskList, l.executeMaskList);
    MoveWorkflowList(&reply.controlFieldList, l.controlFieldList);
    MoveWorkflowList(&reply.focusFieldList, l.focusFieldList);
  }
  static QzAccessNameList *OwnerList(MultipleReply &reply) { return &reply.ownersList; }

  static int ApiActionsOf(const WireActions &wire, ApiActions *out) { return ApiActiveLinkActions(wire, out); }
  static int ApiActionListsOf(const WireActionLists &wire, ApiActionLists *out) {
    return ApiActiveLinkActionListList(wire, out);
  }
  static bool WireActionsOf(WireWorkflow &parts, const ApiActions *in, WireActions *out) {
    return parts.ActiveLinkActions(in, out);
  }

  static QZULong32 ErrorOptions(const GetReply &reply) { return reply.errorActlinkOptions; }
  static const char *ErrorName(const GetReply &reply) { return reply.errorActlinkName; }
  template <class Request>
  static void SetErrorHandler(Request *request, QZULong32 options, char *name) {
    request->errorActlinkOptions = options;
    request->errorActlinkName = name;
  }
  static QzUnsignedIntList *ErrorOptionsList(MultipleReply &reply) { return &reply.errorActlinkOptionsList; }
  static QzNameList8 *ErrorNameList(MultipleReply &reply) { return &reply.errorActlinkNameList; }
};

/* The masks of a kind: its own bits and the shared run (places in the
 * run's order, null for an attribute not wanted or absent). */
template <class K>
uint32_t WorkflowGetMask(const typename K::Places &own, std::initializer_list<const void *> shared) {
  return K::GetOwnMask(own) | RunOfBits(K::kGetQueryBit, shared);
}
template <class K>
uint32_t WorkflowSetMask(const void *newName, const void *connect, const typename K::Values &own,
                         std::initializer_list<const void *> shared) {
  return RunOfBits(kSetNewNameBit, {newName}) | RunOfBits(kSetConnectBit, {connect}) | K::SetOwnMask(own) |
         RunOfBits(K::kSetEnableBit, shared);
}
template <class K>
uint32_t WorkflowMultipleMask(const void *existList, const void *nameList, const void *connectList,
                              const typename K::Lists &own, std::initializer_list<const void *> shared) {
  return RunOfBits(kMultipleExistBit, {existList, nameList}) | RunOfBits(kMultipleConnectBit, {connectList}) |
         K::MultipleOwnMask(own) | RunOfBits(K::kMultipleEnableBit, shared);
}

}  // namespace qz::wire

#endif
