/*
 * Server-wide information and settings: localized texts of the server
 * (one or many), the full-text search settings (read and change), server
 * settings (change; password settings protected in a copy of the caller's
 * list), server statistics and the server's structure texts of definition
 * objects.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/get_multiple.h"
#include "calls/server_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_contact.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "structs/rt/validate_settings.h"
#include "wire/wire_records.h"
#include "base/zero_record.h"

using qz::session::MoveWireServerInfoList;

using namespace qz::calls;

namespace {

/* A localized request crosses as it is: name, message type and the two
 * numbers (the workflow position, or an internal id in the first). */
static_assert(sizeof(QZLocalizedRequestStruct) == sizeof(QzLocalizedRequestStruct) &&
                  offsetof(QZLocalizedRequestStruct, messageType) ==
                      offsetof(QzLocalizedRequestStruct, u.messageType) &&
                  offsetof(QZLocalizedRequestStruct, u) ==
                      offsetof(QzLocalizedRequestStruct, u.QzLocalizedRequestSwitchStruct_u),
              "localized request layout");
// The request lists are copied to the wire as raw bytes in QZGetFullTextInfo and
// QZGetServerStatistics, so a size that drifts apart must stop the build.
static_assert(sizeof(QZServerInfoRequestList) == sizeof(QzServerInfoRequestList) &&
                  sizeof(QZFullTextInfoRequestList) == sizeof(QzFullTextInfoRequestList),
              "request list layout");

// Bits of the request mask, which tells the server the outputs the caller wants. The single and
// the multiple call share them, so asking for both outputs gives 1 | 2 = 3.
constexpr QZULong32 kMaskValue = 1;
constexpr QZULong32 kMaskTimestamp = 2;

/* Names of the time-out messages, answered by the client itself. */
bool AnsweredLocally(const QZLocalizedRequestStruct &request) {
  // The names below count only for message type 0: "92" with type 0 is answered here, while "92"
  // with type 1 goes to the server.
  if (request.messageType != 0) return false;
  for (const char *name : {"90", "91", "92", "93", "94"})
    if (std::strcmp(request.name, name) == 0) return true;
  return false;
}

/* Whether the control record's server declared localized values at its
 * first contact. */
bool ServerHasLocalizedValues(SessionControlBlock *session, const QZControlStruct *control) {
  // A server without an id record is treated like one that declared no localized values, so the
  // callers refuse the request instead of sending it.
  const ServerIdStruct *id = GetServerIdStruct(session, control->server);
  return id != nullptr && id->localized != 0;
}

// A plain byte copy into the wire type. It depends on the layout assertion above; a member added
// to one of the two structs has to be added to the other.
QzLocalizedRequestStruct WireRequest(const QZLocalizedRequestStruct &request) {
  QzLocalizedRequestStruct out;
  std::memcpy(&out, &request, sizeof out);
  return out;
}

// Reports the error and yields the return code in one expression, so a caller can pass it straight
// to the frame's Return.
int NoMemory(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  return QZ_RETURN_ERROR;
}

}  // namespace

// Either output may be null, and the mask then leaves it out of the request. The checks run from
// cheap to costly: control record, request pointer, the server's support, names answered locally,
// and then the exchange. Exits before the log record leave through Return, later ones without an
// exchange through Stop, and those after the exchange through End.
QZ_EXPORT int QZGetLocalizedValue(QZControlStruct *control, const QZLocalizedRequestStruct *request,
                                  QZValueStruct *localizedValue, QZTimestamp *timestamp,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZGetLocalizedValue, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (request == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetLocalizedValue(request, localizedValue, timestamp);
    QzGetLocalizedValue12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    // Used on the two paths that send nothing, so the caller finds zeroed outputs there and not
    // what the variables held before the call.
    auto clear = [&] {
      if (localizedValue != nullptr) qz::ZeroRecord(localizedValue);
      if (timestamp != nullptr) *timestamp = 0;
    };
    if (!ServerHasLocalizedValues(f.Session(), control)) {
      clear();
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_LOCALIZED_VALUES, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    // Tested after the server's support, so a time-out name sent to a server without localized
    // values still gets the error. Otherwise the result is OK with empty outputs.
    if (AnsweredLocally(*request)) {
      clear();
      return f.Stop(QZ_RETURN_OK);
    }
    wire.localizedRequest = WireRequest(*request);
    // Value and time stamp give 3, a time stamp alone gives 2. With neither output the mask is 0
    // and the request is still sent for its status.
    wire.mask = (localizedValue != nullptr ? kMaskValue : 0) | (timestamp != nullptr ? kMaskTimestamp : 0);
    // Cleared before the exchange, so a call that gets no reply leaves an empty value behind.
    if (localizedValue != nullptr) qz::ZeroRecord(localizedValue);
    auto *reply = f.Call<QzGetLocalizedValue12Out>(&wire);
    if (reply == nullptr) return f.End();
    // The value is moved out of the reply, so this has to happen while the frame still holds the
    // reply.
    if (localizedValue != nullptr) qz::wire::TakeValue(&reply->localizedValue, localizedValue);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    // The flag says whether there is a result to record. The printer tests each pointer again
    // because one output may be missing while the other was asked for.
    return f.End(localizedValue != nullptr || timestamp != nullptr, [&] {
      if (localizedValue != nullptr) QZAPIPrintResQZValueStruct("Localized ", localizedValue);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Timestamp:", *timestamp);
    });
  });
}

namespace {

using LocalizedReply = QzGetMultipleLocalizedValues12Out;

/* Outputs of QZGetMultipleLocalizedValues, in the order of its parameters. */
const MultipleOutput<LocalizedReply> kLocalizedOutputs[] = {
    QZ_MULTI_ROW(LocalizedReply, kMaskValue, QZValueList, valueList,
                 if (qz::wire::TakeValueList(&reply->localizedValueList, out) != 0)
                     QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr),
                 QZAPIPrintResQZValueStruct("   Localized ", &item)),
    QZ_MULTI_ROW(LocalizedReply, kMaskTimestamp, QZTimestampList, timestampList,
                 TakeTimestampList(&reply->timestampList, out), QZAPIPrintResQZTimestamp("   Timestamp:", item)),
};

}  // namespace

// The outputs are handled through kLocalizedOutputs: the table clears them, builds the mask, takes
// them from the reply and prints them. A further output needs a row in that table and its pointer
// at the same position in `outs`.
QZ_EXPORT int QZGetMultipleLocalizedValues(QZControlStruct *control, const QZLocalizedRequestList *requests,
                                           QZValueList *localizedValues, QZTimestampList *timestamps,
                                           QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The order must match the rows of kLocalizedOutputs, values first and time stamps second.
    // These are untyped pointers, so the compiler would not notice a swap.
    void *const outs[] = {localizedValues, timestamps};
    const OutputTable outputs(kLocalizedOutputs, outs);
    CallFrame f(CallId::QZGetMultipleLocalizedValues, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (requests == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetMultipleLocalizedValues(requests, localizedValues, timestamps);
    QzGetMultipleLocalizedValues12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    // Placed ahead of the support check, so the refusal below needs no clearing of its own.
    outputs.Clear();
    if (!ServerHasLocalizedValues(f.Session(), control)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_LOCALIZED_VALUES, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    wire.localizedRequestList.QzLocalizedRequestList_len = requests->numItems;
    // The caller's array is used in place, without a copy. The cast rests on the layout assertion
    // for a single request, and the array must stay unchanged until the exchange is over.
    wire.localizedRequestList.QzLocalizedRequestList_val =
        reinterpret_cast<QzLocalizedRequestStruct *>(requests->localizedRequestList);
    // A count without an array must not reach the encoder: numItems = 4 with a null pointer is
    // sent as an empty list.
    if (wire.localizedRequestList.QzLocalizedRequestList_val == nullptr) {
      wire.localizedRequestList.QzLocalizedRequestList_len = 0;
    }
    wire.mask = outputs.Mask();
    auto *reply = f.Call<LocalizedReply>(&wire);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
    f.SaveCacheIdUnder(f.DataSaveCode());
    f.Finish(reply->control, &reply->status);
    return f.End(localizedValues != nullptr || timestamps != nullptr, [&] {
      // The row count comes from the values when they were asked for, otherwise from the time
      // stamps.
      const QZULong32 n = localizedValues != nullptr ? localizedValues->numItems
                          : timestamps != nullptr   ? timestamps->numItems
                                                    : 0;
      for (QZULong32 i = 0; i < n; ++i) {
        // The reply decides the number of rows, and it may differ from the number of requests.
        // With three requests and five rows, rows 0 to 2 are labelled by name and type, rows 3 and
        // 4 by their index.
        if (requests->localizedRequestList != nullptr && i < requests->numItems) {
          QZAPIPrintResChar("Message Name:", requests->localizedRequestList[i].name);
          QZAPIPrintResInt("Message Type:", static_cast<int>(requests->localizedRequestList[i].messageType));
        } else {
          QZAPIPrintResInt("Index:", static_cast<int>(i));
        }
        outputs.Print(i);
      }
    });
  });
}

QZ_EXPORT int QZGetFullTextInfo(QZControlStruct *control, const QZFullTextInfoRequestList *requests,
                                QZFullTextInfoList *info, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // Emptied before the frame starts, so an early exit on a failed check leaves a list the caller
    // can release.
    if (info != nullptr) *info = QZFullTextInfoList{};
    CallFrame f(CallId::QZGetFullTextInfo, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZFullTextInfoRequestList(requests, status))) return f.Result();
    if (f.Recording()) LogGetFullTextInfo(requests);
    QzGetFullTextInfo12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    // Copies the list record itself, not the array behind it; the request therefore shares the
    // caller's array during the exchange.
    std::memcpy(&wire.requestList, requests, sizeof wire.requestList);
    auto *reply = f.Call<QzGetFullTextInfo12Out>(&wire);
    if (reply == nullptr) return f.End();
    // Running out of memory adds an error but does not end the call: `info` stays empty, and
    // Finish must still process the reply's control and status.
    if (info != nullptr && TakeFullTextInfoList(&reply->fullTextInfoList, info) != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(info != nullptr, [&] { QZAPIPrintResQZFullTextInfoList(info); });
  });
}

QZ_EXPORT int QZSetFullTextInfo(QZControlStruct *control, const QZFullTextInfoList *info,
                                QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetFullTextInfo, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZFullTextInfoList(info, status))) return f.Result();
    if (f.Recording()) LogSetFullTextInfo(info);
    QzSetFullTextInfo12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    // These hold the arrays the wire view points into. They are declared in this scope, and not
    // inside a helper, so that they are still alive when Call encodes the request.
    std::vector<QzFullTextInfoStruct> slots;
    std::vector<std::vector<QzValueStruct>> values;
    wire.fullTextInfoList = WireFullTextInfoList(info, &slots, &values);
    auto *reply = f.Call<QzStatusOnly12Out>(&wire);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZSetServerInfo(QZControlStruct *control, const QZServerInfoList *info, QZStatusList *status) {
  // Declared outside the guarded body so that the release at the end covers every return from it.
  // It starts zeroed because some of those returns come before the copy is made.
  QZServerInfoList copy = {};
  int code = qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetServerInfo, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZServerInfoList(info, status))) return f.Result();
    /* The password settings are protected in a copy: the caller's list
     * keeps its clear values, so calling again protects them once only. */
    if (CopyQZServerInfoList(&copy, info) != 0) return f.Return(NoMemory(status));
    QZBoolean known = 0;
    // The password step needs the server's protocol version, so this comes after Start, which
    // gives the frame its session.
    const QZULong32 version = GetServerProtocolVersion(f.Session(), control, 1, &known);
    int rc = qz::validate::settings::ProtectServerInfoPasswords(&copy, static_cast<int>(version),
                                                                OldPasswordFormOf(f.Session()), status);
    // Recorded from the copy and after the password step, so the log receives the list as that
    // step left it, not the caller's own. Moving this line up would write the settings as the
    // caller passed them.
    if (f.Recording()) LogSetServerInfo(&copy);
    // OK and warning results go on to the server; anything above ends the call with nothing sent.
    // The record has been written by then, so a refused call still appears in the log.
    if (rc > QZ_RETURN_WARNING) return f.Stop(rc);
    QzSetServerInfo12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    std::vector<QzServerInfoStruct> slots;
    // The view shares the values of the copy, which is why the copy is released only after the
    // guarded body has returned.
    wire.serverInfoList = WireServerInfoList(&copy, &slots);
    auto *reply = f.Call<QzStatusOnly12Out>(&wire);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
  FreeQZServerInfoList(&copy, 0);
  return code;
}

QZ_EXPORT int QZGetServerStatistics(QZControlStruct *control, const QZServerInfoRequestList *requests,
                                    QZServerInfoList *statistics, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (statistics != nullptr) *statistics = QZServerInfoList{};
    CallFrame f(CallId::QZGetServerStatistics, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZServerInfoRequestList2(requests, status))) return f.Result();
    if (f.Recording()) LogGetServerStatistics(requests);
    QzGetServerInfo12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    std::memcpy(&wire.requestList, requests, sizeof wire.requestList);
    auto *reply = f.Call<QzGetServerInfo12Out>(&wire);
    if (reply == nullptr) return f.End();
    // This helper returns true on success, unlike the Take functions of the bridge, which return
    // 0. On failure the error is added and the reply's status is still processed.
    if (statistics != nullptr && !MoveWireServerInfoList(&reply->serverInfoList, statistics)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(statistics != nullptr, [&] { QZAPIPrintResQZServerInfoList2(statistics); });
  });
}

// Sends a text with its type and object, and gives the caller a terminated string. The reply's
// buffer is passed on as it is when it already ends in a null byte; otherwise a terminated copy is
// made. With no buffer in the reply, `*textOut` stays null.
QZ_EXPORT int XQZGetStructureText(QZControlStruct *control, QZULong32 textType, QZULong32 objectType,
                                  const char *objectName, QZInternalId objectId, const char *text,
                                  char **textOut, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (textOut != nullptr) *textOut = nullptr;
    CallFrame f(CallId::XQZGetStructureText, control, status);
    if (!f.Start()) return f.Result();
    /* Nothing is sent without a place for the answer. */
    if (textOut == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    QzGetStructureText12In wire = {};
    if (!f.LoadHeader(&wire.control)) return f.Result();
    wire.textType = textType;
    wire.objType = objectType;
    // The wire field is not const, hence the cast. A missing name goes as an empty string, so the
    // encoder is not given a null pointer.
    wire.objName = const_cast<char *>(objectName != nullptr ? objectName : "");
    wire.objId = objectId;
    /* A missing text goes as an empty one. */
    wire.Text_val = const_cast<char *>(text != nullptr ? text : "");
    // The length leaves out the terminating null: "abc" is sent with length 3, a missing text with
    // length 0.
    wire.Text_len = static_cast<uint32_t>(std::strlen(wire.Text_val));
    /* Not recorded: no result record either; the frame releases the reply
     * and the lock when it goes. */
    auto *reply = f.Call<QzStatusBuffer12Out>(&wire);
    if (reply == nullptr) return f.Result();
    if (reply->outputBuf_val != nullptr) {
      const uint32_t n = reply->outputBuf_len;
      // The last byte decides: a buffer of 6 bytes ending in a null is handed over without a copy.
      // Testing n first keeps n - 1 from wrapping around when the buffer is empty.
      if (n != 0 && reply->outputBuf_val[n - 1] == '\0') {
        *textOut = reply->outputBuf_val;
        // The caller owns the buffer now. Without this reset the frame would free it together with
        // the reply.
        reply->outputBuf_val = nullptr;
        reply->outputBuf_len = 0;
      } else {
        // One byte more for the terminator: 5 bytes without a null become a block of 6 with
        // copy[5] = 0, and an empty buffer becomes an empty string.
        auto *copy = static_cast<char *>(std::malloc(n + 1u));
        if (copy == nullptr) {
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
        } else {
          if (n != 0) std::memcpy(copy, reply->outputBuf_val, n);
          copy[n] = '\0';
          *textOut = copy;
        }
      }
    }
    // Runs even when the copy could not be made, so the server's own messages still reach the
    // caller next to the memory error.
    f.Finish(reply->control, &reply->status);
    return f.Result();
  });
}
