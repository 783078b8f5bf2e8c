/*
 * Moving a reply's lists into the caller's API structures. Lists whose
 * elements have one layout in both worlds are taken as they are; lists of
 * values get a new API array that takes each value's members. Each move
 * leaves the reply's list empty, so releasing the reply afterwards releases
 * nothing the caller now owns.
 */
#ifndef QZI_REPLY_MOVES_H
#define QZI_REPLY_MOVES_H

#include <cstring>

#include "qzi_frame.h"
#include "qziapi.h"
#include "reply_settle.h"
#include "wire/wire_names.h"
#include "wire/wire_user.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

namespace qzi {

/* 0, or 300 when the new array cannot be had (the output stays empty and
 * the reply keeps its list). */
int TakeServerInfoList(QzServerInfoList *reply, QZServerInfoList *out);
int TakeFieldValueListList(QzFieldValueListList *reply, QZFieldValueListList *out);
int TakeFieldValues(QzFieldValueList *reply, QZFieldValueList *out);
void TakeBooleans(QzBooleanList *reply, QZBooleanList *out);
int TakeValueListList(QzValueListList *reply, QZValueListList *out);

/* A reply list whose elements have the API's layout (count, then array;
 * the element layouts are checked in reply_moves.cpp): the caller takes
 * the array, settled (reply_settle.h). */
template <typename WireList, typename ApiList>
void TakeSameList(WireList *reply, ApiList *out) {
  static_assert(sizeof(WireList) == sizeof(ApiList), "list records differ");
  std::memcpy(out, reply, sizeof *out);
  std::memset(reply, 0, sizeof *reply);
  Settle(*out);
}

/* Views of the caller's lists in the wire layout (shared arrays). */
QzEntryIdListList WireEntryIdListList(const QZEntryIdListList *list);
QzServerInfoRequestList WireRequestList(const QZServerInfoRequestList *list);

/* A copy of the caller's field values in the wire layout (released with
 * qz::wire::FreeWireFieldValueList): 0 or 300. */
int CopyFieldValues(const QZFieldValueList *source, QzFieldValueList *target);

/* Releases a reply record with its routine in free mode. */
template <typename Reply>
void ReleaseReply(XdrBool (*routine)(XdrStream *, Reply *), Reply *reply) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(routine), reply);
}

/* Asks the host and, when it served the call, merges the reply's status
 * list and takes its times; when it failed, adds 9905 (after the reply's
 * status list when `mergeOnFailure`) and releases the reply (the call then
 * returns f.Result()). */
template <typename Request, typename Reply>
bool Served(Frame &f, QZIControlStruct *control, Request *request, Reply *reply,
            XdrBool (*release)(XdrStream *, Reply *), bool mergeOnFailure = false) {
  if (!f.Serve(request, reply)) {
    f.Failed(mergeOnFailure ? &reply->status : nullptr);
    ReleaseReply(release, reply);
    return false;
  }
  f.Merge(&reply->status);
  TakeTimes(control, reply->control);
  return true;
}

/* A reply's list handed to the caller's place (settled), or released
 * without one. */
template <typename List>
void MoveOrRelease(List *reply, List *out, void (*release)(List *, QZBoolean)) {
  if (out != nullptr) {
    *out = *reply;
    Settle(*out);
  } else {
    release(reply, QZ_FALSE);
  }
  *reply = List{};
}

}  // namespace qzi

#endif
