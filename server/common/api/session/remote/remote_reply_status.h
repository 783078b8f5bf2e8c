/*
 * Small helpers of the remote calls for the replies they receive: moving a
 * reply's status list into the caller's, and releasing what decoding
 * allocated in a reply (the reply buffer itself stays the session's).
 */
#ifndef QZ_SESSION_REMOTE_REPLY_STATUS_H
#define QZ_SESSION_REMOTE_REPLY_STATUS_H

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "qzapi_status.h"
#include "rpc/rpc_state.h"
#include "stubs/stubs.h"
#include "wire/wire_header.h"

/* The wire status list of version 6 on and the API one share their layout:
 * the reply's entries move into the caller's list, leaving the reply's
 * list empty. */
static_assert(sizeof(QzStatusStruct6) == sizeof(QZStatusStruct), "status entry layout");
static_assert(offsetof(QzStatusStruct6, appendedText) == offsetof(QZStatusStruct, appendedText),
              "status entry layout");
static_assert(offsetof(QzStatusList6, QzStatusList6_val) == offsetof(QZStatusList, statusList),
              "status list layout");

namespace qz::session {

inline void MergeReplyStatus(QzStatusList6 *reply, QZStatusList *status) {
  MergeQZStatusLists(reinterpret_cast<QZStatusList *>(reply), status, status);
}

/* The older layout without appended texts: its entries are copied. 0, or
 * 154 when memory runs out (nothing merged then). */
inline int MergeReplyStatus(const QzStatusList *reply, QZStatusList *status) {
  if (reply->QzStatusList_len == 0) return 0;
  QZStatusList copy = {0, static_cast<QZStatusStruct *>(
                              std::calloc(reply->QzStatusList_len, sizeof(QZStatusStruct)))};
  if (copy.statusList == nullptr) return 154;
  for (uint32_t i = 0; i < reply->QzStatusList_len; ++i) {
    const QzStatusStruct &from = reply->QzStatusList_val[i];
    QZStatusStruct &to = copy.statusList[copy.numItems++];
    to.messageType = from.messageType;
    to.messageNum = from.messageNum;
    to.messageText = from.messageText != nullptr ? strdup(from.messageText) : nullptr;
    if (from.messageText != nullptr && to.messageText == nullptr) {
      FreeQZStatusList(&copy, 0);
      return 154;
    }
  }
  MergeQZStatusLists(&copy, status, status);
  return 0;
}

/* Releases the members that decoding allocated in a reply of `stub`. */
inline void ReleaseReply(QzStubFn stub, void *reply) {
  if (reply == nullptr) return;
  const QzStubInfo *row = qz::stubs::FindStub(stub);
  if (row != nullptr) slxdr_free(GetRPCStatePtr(), row->reply, reply);
}


}  // namespace qz::session

#endif
