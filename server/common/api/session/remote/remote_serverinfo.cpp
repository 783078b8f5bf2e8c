/*
 * Server information: the QZGetServerInfo call, and the first contact with a
 * server that asks it for its code set, product version, limits, alert form
 * and debug queues and keeps the answers in the server's ServerIdStruct.
 *
 * Older servers that do not know an item reject the whole list with message
 * 123; the first contact then asks again with a shorter list.
 */
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "runtime/codeset.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/remote/remote_contact.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

using qz::session::InstallRemoteDisconnect;
using qz::session::MergeWireStatusList;
using qz::session::MoveWireServerInfoList;
using qz::session::ReportLogWriteFailure;

namespace {

/* Server-information items of the first contact. */
constexpr QZULong32 kItemCodeSet = 55;
constexpr QZULong32 kItemLocalized = 140;
constexpr QZULong32 kItemAlertSchema = 139;
constexpr QZULong32 kItemVersion = 4;
constexpr QZULong32 kItemXdrSizeLimit = 246;
constexpr QZULong32 kItemDebugQueues = 305;
constexpr QZULong32 kItemMaxAttachSize = 333;

/* The request lists, longest first; a list rejected with 123 is followed by
 * the next one. */
const QZULong32 kFirstContactItems[] = {kItemCodeSet,      kItemLocalized,   kItemAlertSchema,
                                        kItemVersion,      kItemXdrSizeLimit, kItemDebugQueues,
                                        kItemMaxAttachSize};
// Each count takes a prefix of kFirstContactItems, so the order of that array matters. The second
// try (6) drops kItemMaxAttachSize, the third (4) also drops kItemXdrSizeLimit and
// kItemDebugQueues, and the last (1) asks for the code set alone. A new item belongs at the end of
// the array, with a new longest count in front here.
const QZULong32 kFirstContactCounts[] = {7, 6, 4, 1};

/* Time-out of every class on a debug queue: one day. */
constexpr QZULong32 kDebugQueueTimeout = 86400;

/* Reply flag of the result log: leave the server-information list out. */
constexpr QZULong32 kLogNoResultLists = 0x20;

// The first entry for the item decides: when its data type differs from the wanted one the answer
// counts as missing, and no later entry is tried. This keeps callers from reading the wrong member
// of the value union.
const QZValueStruct *FindItem(const QZServerInfoList &list, QZULong32 item, QZULong32 dataType) {
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    const QZServerInfoStruct &entry = list.serverInfoList[i];
    if (entry.operation == item) {
      return entry.value.dataType == dataType ? &entry.value : nullptr;
    }
  }
  return nullptr;
}

// The text still belongs to `list`, so it must be copied before the list is freed.
const char *FindText(const QZServerInfoList &list, QZULong32 item) {
  const QZValueStruct *v = FindItem(list, item, QZ_DATA_TYPE_CHAR);
  return v != nullptr ? v->u.charVal : nullptr;
}

// On false `*value` is left untouched.
bool FindInteger(const QZServerInfoList &list, QZULong32 item, QZLong32 *value) {
  const QZValueStruct *v = FindItem(list, item, QZ_DATA_TYPE_INTEGER);
  if (v == nullptr) return false;
  *value = v->u.intVal;
  return true;
}

/* A non-negative integer answer, or 0 (none, another type, negative). */
QZULong32 FindCount(const QZServerInfoList &list, QZULong32 item) {
  QZLong32 value = 0;
  return FindInteger(list, item, &value) && value > 0 ? static_cast<QZULong32>(value) : 0;
}

// Used when the last request of the first contact ended in an error. Version and limits get the
// same zeros that StoreAnswers gives for missing answers, but the code set gets a usable name
// instead of an empty one.
void SetNeutralValues(ServerIdStruct *id) {
  std::strcpy(id->codeSet, "en_US.ascii");
  id->alertSchema[0] = '\0';
  id->versionMajor = id->versionMinor = id->versionMaintenance = id->versionPatch = 0;
  id->takesReservedProps = 0;
  id->xdrSizeLimit = 0;
  id->maxAttachSize = 0;
}

// Texts are copied into `id` because GetInitServerInfo frees `info` right afterwards. A missing
// answer overwrites the old value with 0 or an empty text, so nothing from an earlier contact
// remains; after a shortened request list this is the normal case for the items left out.
void StoreAnswers(SessionControlBlock *session, const QZServerInfoList &info, ServerIdStruct *id) {
  const char *codeSet = FindText(info, kItemCodeSet);
  id->codeSet[0] = '\0';
  if (codeSet != nullptr) mbstrlcpy(id->codeSet, codeSet, sizeof id->codeSet);

  QZLong32 localized = 0;
  id->localized = FindInteger(info, kItemLocalized, &localized) ? localized : 0;

  const char *alertSchema = FindText(info, kItemAlertSchema);
  id->alertSchema[0] = '\0';
  if (alertSchema != nullptr) mbstrlcpy(id->alertSchema, alertSchema, sizeof id->alertSchema);

  id->takesReservedProps = 0;
  const char *version = FindText(info, kItemVersion);
  RecordServerProductVersion(version, id);
  // Derived from the version just recorded: "7.1" gives 1, "6.4" gives 0. A missing or unreadable
  // version has major 0 and so gives 0 as well.
  id->takesReservedProps = id->versionMajor > 6 ? 1 : 0;

  // FindCount turns a negative answer into 0, which would otherwise become a huge unsigned limit.
  id->xdrSizeLimit = FindCount(info, kItemXdrSizeLimit);
  id->maxAttachSize = FindCount(info, kItemMaxAttachSize);

  const char *queues = FindText(info, kItemDebugQueues);
  if (queues != nullptr) {
    GetDebugQueues(queues);
    // GetDebugQueues must take in the server's text before this question is asked. The longer
    // time-outs go into the session, not into `id`, so they are not tied to this server's record.
    if (OnDebugQueue(session)) {
      session->normalTimeout = kDebugQueueTimeout;
      session->longTimeout = kDebugQueueTimeout;
      session->extraLongTimeout = kDebugQueueTimeout;
    }
  }
}

/* The decimal number at `text` (leading blanks and a sign as strtol reads
 * them); `end` gets the first character after it. False without digits or
 * outside the 32-bit range. */
bool ReadNumber(const char *text, const char **end, long *value) {
  // strtol sets errno on overflow but does not reset it on success, hence the clearing first. The
  // comparison with INT_MAX matters where long has 64 bits: 3000000000 converts without an error
  // there and is still refused. The outputs are written only on success.
  char *stop = nullptr;
  errno = 0;
  long v = std::strtol(text, &stop, 10);
  if (stop == text || errno == ERANGE || v > INT_MAX || v < INT_MIN) return false;
  *value = v;
  *end = stop;
  return true;
}

bool InRange(long value, long low, long high) { return value >= low && value <= high; }

/* The result-log block of a server-information call. */
void PrintResult(SessionControlBlock *session, int result, const QZServerInfoList *infoList,
                 const QZStatusList *status) {
  if (qz::session::RecordingOn(session)) {
    QZAPIPrintResHeader(qz::session::RecordedCallName(session));
    QZAPIPrintResReturnCode(result);
    if (result <= QZ_RETURN_WARNING && infoList != nullptr &&
        (qz::session::RecordingFlags(session) & kLogNoResultLists) == 0) {
      QZAPIPrintResQZServerInfoList(infoList);
    }
    QZAPIPrintResQZStatusList(status);
  }
  LogCallEndTime();
}

}  // namespace

// Sets all four numbers or leaves all four at 0; the fields are cleared first and filled only at
// the end. "7.6.04 Patch 2" gives 7, 6, 4 and 2, while "7" gives zeros because it has no minor
// number.
void RecordServerProductVersion(const char *versionText, ServerIdStruct *serverId) {
  if (serverId == nullptr) return;
  serverId->versionMajor = serverId->versionMinor = 0;
  serverId->versionMaintenance = serverId->versionPatch = 0;
  if (versionText == nullptr) return;

  const char *cursor = versionText;
  long major = 0, minor = 0, maintenance = 0, patch = 0;
  // A major number of 0 is refused, so versionMajor 0 in the record means that no version could be
  // read.
  if (!ReadNumber(cursor, &cursor, &major) || !InRange(major, 1, 99)) return;
  const char *dot = mbstrchr(versionText, '.');
  if (dot == nullptr) return;
  if (!ReadNumber(dot + 1, &cursor, &minor) || !InRange(minor, 0, 99)) return;
  /* A maintenance number only directly behind the minor number, so that a
   * dot later in the text (in a patch text) is not taken for one. */
  if (*cursor == '.') {
    // A dot without a number behind it, as in "7.6.", discards the whole version, not just the
    // maintenance number.
    if (!ReadNumber(cursor + 1, &cursor, &maintenance) || !InRange(maintenance, 0, 99)) return;
  }

  // Steps over the leading digits and dots, so the search starts at " Patch 2" in the example
  // above. Just the two spellings below are recognised.
  const char *rest = versionText + std::strspn(versionText, "0123456789.");
  const char *word = mbstrstr(rest, "patch");
  if (word == nullptr) word = mbstrstr(rest, "Patch");
  if (word != nullptr) {
    const char *number = word + 5;
    while (*number == ' ' || *number == '\t') ++number;
    // The word without a number, as in "Patch level", counts as patch 0 and keeps the version. A
    // negative number, as in "patch-3", discards it. Unlike the other parts, the patch number has
    // no limit of 99.
    if (!ReadNumber(number, &cursor, &patch)) patch = 0;
    if (patch < 0) return;
  }
  serverId->versionMajor = static_cast<QZULong32>(major);
  serverId->versionMinor = static_cast<QZULong32>(minor);
  serverId->versionMaintenance = static_cast<QZULong32>(maintenance);
  serverId->versionPatch = static_cast<QZULong32>(patch);
}

int GetInitServerInfo(QZControlStruct *control, ServerIdStruct *serverId, unsigned char lockFlag,
                      QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return QZ_RETURN_ERROR;
  InstallRemoteDisconnect();

  /* The nested call records itself; the outer call's name and control
   * record come back for its own result block. */
  char outerCallName[kQZApiCallNameSize];
  std::strncpy(outerCallName, qz::session::RecordedCallName(session), sizeof outerCallName - 1);
  // strncpy writes no terminator when the name fills the space it is given.
  outerCallName[sizeof outerCallName - 1] = '\0';
  QZControlStruct *outerControl = qz::session::RecordedControl(session);

  // The nested call frees the status list it receives before doing anything else, so passing the
  // caller's list would lose the entries already in it.
  QZStatusList own = {0, nullptr};
  QZServerInfoList info = {0, nullptr};
  int result = QZ_RETURN_OK;
  const size_t attempts = sizeof kFirstContactCounts / sizeof kFirstContactCounts[0];
  for (size_t attempt = 0; attempt < attempts; ++attempt) {
    QZServerInfoRequestList request = {kFirstContactCounts[attempt],
                                       const_cast<QZULong32 *>(kFirstContactItems)};
    result = QZGetServerInfo1(control, &request, &info, 0, lockFlag, &own);
    bool rejected = result >= QZ_RETURN_ERROR && own.numItems > 0 &&
                    own.statusList[0].messageNum == QZ_MSG_SETTING_NOT_READABLE;
    // Only a rejection reported as the first message leads to a shorter list; any other error ends
    // the loop at once. The break comes before the two frees, so the status and answers of the
    // final attempt survive for the code below.
    if (!rejected || attempt + 1 == attempts) break;
    FreeQZStatusList(&own, 0);
    FreeQZServerInfoList(&info, 0);
  }
  qz::session::SetRecordedCallName(session, outerCallName);
  qz::session::SetRecordedControl(session, outerControl);

  // The merge takes over the entries of `own`, so that list is not freed here.
  MergeQZStatusLists(&own, status, status);
  if (serverId != nullptr) {
    // A warning still counts as an answer and is stored.
    if (result >= QZ_RETURN_ERROR) {
      SetNeutralValues(serverId);
    } else {
      StoreAnswers(session, info, serverId);
    }
  }
  FreeQZServerInfoList(&info, 0);
  return result;
}

// `infoList` may be null, and is otherwise emptied before any check, so that every early return
// leaves an empty list. Its former content is not released. `headerFlag` decides whether the call
// gets the request header, `lockFlag` which call function is used.
int QZGetServerInfo1(QZControlStruct *control, const QZServerInfoRequestList *requestList,
                     QZServerInfoList *infoList, unsigned char headerFlag, unsigned char lockFlag,
                     QZStatusList *status) {
  if (infoList != nullptr) {
    infoList->numItems = 0;
    infoList->serverInfoList = nullptr;
  }
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    // Reads and clears the caller's list, which must therefore be initialised before the call.
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    qz::session::RecordedCallScope recorded(session);
    int rc = ValidateQZControlStruct(control, status);
    if (rc >= QZ_RETURN_ERROR) return rc;
    rc = ValidateQZServerInfoRequestList(requestList, status);
    if (rc >= QZ_RETURN_ERROR) return rc;

    if (qz::session::RecordingOn(session)) {
      qz::session::SetRecordedControl(session, control);
      LogGetServerInfo(requestList);
    }

    /* The call lock covers the header, the call and the hand-over of the
     * reply, which lives in the session's reply buffer. */
    SessionCallGuard callGuard(session);
    QzGetServerInfo12In request = {};
    rc = QZLoadRPCControlStruct1(control, 1, kQZCallTypeMain, &request.control, lockFlag, status);
    if (rc >= QZ_RETURN_ERROR) return LogWrapUp(session, rc, status);
    // The request points at the caller's array instead of a copy, so the array must stay unchanged
    // until the call returns.
    request.requestList.QzServerInfoRequestList_len = requestList->numItems;
    request.requestList.QzServerInfoRequestList_val = requestList->serverInfoRequestList;

    void *reply = nullptr;
    QzControlStruct12 *header = headerFlag ? &request.control : nullptr;
    auto call = lockFlag ? QZRPCCallServer : QZRPCCallServer1;
    int called = call(control, reinterpret_cast<QzStubFn>(qzgetserverinfo_14), 0, 0, 0,
                      __atomic_load_n(&session->normalTimeout, __ATOMIC_RELAXED), 93, 1, kQZCallTypeMain, header, &request, &reply,
                      status);
    int result;
    if (!called || reply == nullptr) {
      result = QZ_RETURN_ERROR;
    } else {
      auto *out = static_cast<QzGetServerInfo12Out *>(reply);
      control->cacheId = out->control.cacheId;
      control->operationTime = out->control.operationTime;
      QZServerInfoList moved = {0, nullptr};
      // The entries go into a local list first, because whether the caller gets them is known only
      // once the status has been merged.
      if (infoList != nullptr && !MoveWireServerInfoList(&out->serverInfoList, &moved)) {
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
      }
      MergeWireStatusList(&out->status, status);
      QZRPCSaveControlStruct(control, 1);
      // Releases what is still in the reply's list, which is the whole list when the caller passed
      // no `infoList`. It has to follow the move above.
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzServerInfoList), &out->serverInfoList);
      // The result comes from the merged status list, so an error entry sent by the server fails a
      // call that was itself delivered.
      result = FirstStatusType(status);
      if (infoList != nullptr) {
        if (result <= QZ_RETURN_WARNING) {
          *infoList = moved;
        } else {
          // After an error the caller's list stays empty and the answers are dropped here.
          FreeQZServerInfoList(&moved, 0);
        }
      }
    }
    if (qz::session::RecordingOn(session)) {
      PrintResult(session, result, infoList, status);
      // The result is already settled, so an entry added to `status` here does not change the
      // return value.
      ReportLogWriteFailure(session, status);
    }
    return result;
  });
}

// The public form passes the request header and sets the lock flag, whereas the first contact
// passes no header and hands on its own caller's lock flag.
int QZGetServerInfo(QZControlStruct *control, const QZServerInfoRequestList *requestList,
                    QZServerInfoList *serverInfo, QZStatusList *status) {
  return QZGetServerInfo1(control, requestList, serverInfo, 1, 1, status);
}
