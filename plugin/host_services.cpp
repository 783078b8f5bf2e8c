/*
 * Start-up and shut-down, the host's code set and the hooks that pass the
 * host's own XDR primitives on to plug-in code.
 */
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "qzapi_status.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "service_table.h"
#include "wire/value_bridge.h"
#include "wire/wire_call_serverinfo.h"

namespace qzi {
namespace {

/* Set without a lock on first use: concurrent first calls store the same
 * value. */
std::atomic<int> serverCodeSet{-1};

constexpr uint32_t kCharSetItem = 55;

using XdrOpaqueHook = int (*)(void *, char *, unsigned int);
using XdrStringHook = int (*)(void *, char **, unsigned int);
using XdrGuardHook = int (*)(void *, void *);
using XdrBytesHook = int (*)(void *, char **, unsigned int *, unsigned int);

/* The code set named in the host's character-set text: EUC, SJIS and UTF-8
 * are looked for in that order, else the whole name decides. */
int CodeSetOfName(const char *name) {
  for (const char *known : {"EUC", "SJIS", "UTF-8"}) {
    if (mbstrstr(name, known) != nullptr) return mbGetCodeSet(known);
  }
  return mbGetCodeSet(name);
}

}  // namespace

int ServerCodeSet() { return serverCodeSet.load(); }
void ForgetServerCodeSet() { serverCodeSet.store(-1); }

}  // namespace qzi

using namespace qzi;

extern "C" QZI_EXPORT int QZIInitialization(const void *table, QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  if (table == nullptr) {
    SetState(TableState::kRefused);
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING,
                             "QZIInitialization");
  }
  CopyTable(table);
  if (HostVersion() <= 13) {
    SetState(TableState::kRefused);
    std::string text = "Version " + std::to_string(QZI_INTERFACE_VERSION) +
                       " of the QZIAPI interface is not supported by the server";
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_INTERFACE_VERSION, text.c_str());
  }
  SetState(TableState::kAccepted);
  SetFreeAllocFuncPtr();
  return 0;
}

extern "C" QZI_EXPORT int QZITermination(void *) { return 0; }

namespace {
/* Set while this thread asks the host for its code set: a host routine that
 * makes a QZI call meanwhile finds the code set unknown and does not ask
 * again (the call goes on; the next one asks). */
thread_local bool tReadingCodeSet = false;
}  // namespace

extern "C" QZI_EXPORT void InitServerCodeSet(void) {
  if (State() != TableState::kAccepted || tReadingCodeSet) return;
  struct Reading {
    Reading() { tReadingCodeSet = true; }
    ~Reading() { tReadingCodeSet = false; }
  } reading;
  void *setup = SlotRoutine(kSlotThreadSetup);
  void *begin = SlotRoutine(kSlotBeginNotice);
  void *end = SlotRoutine(kSlotEndNotice);
  void *info = SlotRoutine(kSlotServerInfo);
  if (setup == nullptr || begin == nullptr || end == nullptr || info == nullptr) return;
  ThreadContext();
  ThreadSetupRecord record = {{1, 2, 12}};
  reinterpret_cast<ThreadSetup>(setup)(&record);

  uint32_t item = kCharSetItem;
  QzGetServerInfo12In request = {};
  request.requestList.QzServerInfoRequestList_len = 1;
  request.requestList.QzServerInfoRequestList_val = &item;
  QzGetServerInfo12Out reply = {};
  reinterpret_cast<BeginNotice>(begin)(1, 36);
  int served = reinterpret_cast<ServiceRoutine>(info)(&request, &reply, nullptr);
  reinterpret_cast<EndNotice>(end)(1);
  if (served == 0) {
    slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetServerInfo12Out), &reply);
    return;
  }
  char name[33] = "";
  const QzServerInfoList &list = reply.serverInfoList;
  if (list.QzServerInfoList_len >= 1 && list.QzServerInfoList_val != nullptr) {
    const QzValueStruct &value = list.QzServerInfoList_val[0].value;
    if (value.dataType == QZ_DATA_TYPE_CHAR && value.QzValueStruct_u.charVal != nullptr) {
      mbstrncpy(name, value.QzValueStruct_u.charVal, 32);
      name[32] = '\0';
    }
  }
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetServerInfo12Out), &reply);
  serverCodeSet.store(CodeSetOfName(name));
}

extern "C" QZI_EXPORT int QZIGetServerCharSet(QZIControlStruct *, char *name, QZStatusList *) {
  SetFreeAllocFuncPtr();
  if (ServerCodeSet() == -1) InitServerCodeSet();
  if (name != nullptr) mbGetCodeSetString(ServerCodeSet(), name);
  return 0;
}

extern "C" QZI_EXPORT int Qz_xdr_api_protocol_vers(void) { return 12; }

/* The hooks pass their arguments to the host's primitive and its result
 * back; an empty slot (or a hook before start-up) answers as a failed XDR
 * primitive does. */
namespace {
template <class Hook, class... Args>
int CallHook(int slot, Args... args) {
  auto hook = reinterpret_cast<Hook>(SlotRoutine(slot));
  return hook == nullptr ? 0 : hook(args...);
}
}  // namespace

extern "C" QZI_EXPORT int QZI_svr_xdr_opaque(void *xdrs, char *data, unsigned int size) {
  return CallHook<XdrOpaqueHook>(kSlotXdrOpaque, xdrs, data, size);
}

extern "C" QZI_EXPORT int QZI_svr_xdr_string(void *xdrs, char **text, unsigned int maxSize) {
  return CallHook<XdrStringHook>(kSlotXdrString, xdrs, text, maxSize);
}

extern "C" QZI_EXPORT int QZI_svr_xdr_QzsGuardOpaqueOff(void *xdrs, void *unused) {
  return CallHook<XdrGuardHook>(kSlotXdrGuardOff, xdrs, unused);
}

extern "C" QZI_EXPORT int QZI_svr_xdr_QzsGuardOpaqueOn(void *xdrs, void *unused) {
  return CallHook<XdrGuardHook>(kSlotXdrGuardOn, xdrs, unused);
}

extern "C" QZI_EXPORT int QZI_svr_xdr_bytes(void *xdrs, char **data, unsigned int *length,
                                            unsigned int maxLength) {
  return CallHook<XdrBytesHook>(kSlotXdrBytes, xdrs, data, length, maxLength);
}
