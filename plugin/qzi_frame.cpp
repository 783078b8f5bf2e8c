/*
 * The frame of the QZI calls (call_frame.h), the thread's codec context and
 * the control record of the requests.
 */
#include "qzi_frame.h"

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/member_rows.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "wire/value_bridge.h"
#include "wire/wire_session.h"

namespace qzi {
namespace {

constexpr uint32_t kInServerProtocol = 12;
std::atomic<int> contextsMade{0};

void MakeCurrent(RuntimeSessionContext *context) {
  QZControlStruct control;
  std::memset(&control, 0, sizeof control);
  control.sessionId = context;
  qz::runtime::MakeRuntimeContextCurrent(&control, nullptr);
}

/* The thread's context lives as long as the thread. It is kept in a
 * thread-specific key, whose destructor glibc runs after the thread's C++
 * thread-locals and again, up to its limit, for a context made meanwhile:
 * an exit hook of the host that codes a record after the thread's context
 * was released gets a fresh one, which is released in turn. The thread's
 * own pointer has no destructor, so that it does not keep the library
 * loaded. */
__thread RuntimeSessionContext *tContext = nullptr;
pthread_once_t keyOnce = PTHREAD_ONCE_INIT;
pthread_key_t threadKey;
bool keyMade = false;

void ThreadEnds(void *p) {
  auto *context = static_cast<RuntimeSessionContext *>(p);
  if (tContext == context) tContext = nullptr;
  qz::runtime::DetachRuntimeContextFromThreads(context);
  std::free(context);
}

void MakeKey() { keyMade = pthread_key_create(&threadKey, &ThreadEnds) == 0; }

/* Unloading gives the key back (a host that loads the library again and
 * again runs out of none). No thread that has a context is alive then: such
 * a thread keeps the library loaded (README). */
__attribute__((destructor)) void GiveBackThreadKey() {
  if (keyMade) pthread_key_delete(threadKey);
  keyMade = false;
}

bool SlotsPresent(const CallRow &row, bool withControl, int *missing) {
  int wanted[4] = {row.slot, 0, 0, 0};
  int n = row.slot != 0 ? 1 : 0;
  if (row.procedure != 0) {
    wanted[n++] = kSlotBeginNotice;
    wanted[n++] = kSlotEndNotice;
  }
  if (row.cacheChanging) wanted[n++] = kSlotCachePermission;
  for (int i = 0; i < n; ++i) {
    if (SlotRoutine(wanted[i]) == nullptr) {
      *missing = wanted[i];
      return false;
    }
  }
  if (withControl && SlotRoutine(kSlotThreadSetup) == nullptr) {
    *missing = kSlotThreadSetup;
    return false;
  }
  return true;
}

}  // namespace

RuntimeSessionContext *ThreadContext() {
  if (tContext != nullptr) return tContext;
  pthread_once(&keyOnce, &MakeKey);
  auto *context = static_cast<RuntimeSessionContext *>(std::calloc(1, sizeof(RuntimeSessionContext)));
  if (context == nullptr) return nullptr;
  /* The records already hold the host's code set: equal code sets on both
   * sides, so no text is converted. */
  context->clientCodeSet = QZ_CS_UTF8;
  context->serverCodeSet = QZ_CS_UTF8;
  context->lengthCodeSet = -1;
  context->codec.protocolVersion = kInServerProtocol;
  if (keyMade) pthread_setspecific(threadKey, context);
  tContext = context;
  MakeCurrent(context);
  contextsMade.fetch_add(1);
  return context;
}

int ThreadContextsMade() { return contextsMade.load(); }

namespace {
/* The records' codecs make a host thread's context on its first record, so
 * that the exported routines serve a thread that has made no call. */
const bool kMakerSet = (qz::wire::SetThreadContextMaker(&ThreadContext), true);
}  // namespace

Frame::Frame(CallId id, QZStatusList *status) : row_(qzi::Row(id)), status_(status) {}

Frame::~Frame() = default;

bool Frame::Open(bool reset, bool withControl) {
  ThreadContext();
  if (status_ == nullptr) {
    result_ = QZ_RETURN_BAD_STATUS;
    return false;
  }
  if (reset) *status_ = QZStatusList{};
  if (State() != TableState::kAccepted) {
    result_ = Error(QZ_MSG_HOST_NO_TABLE, row_.name);
    return false;
  }
  int missing = 0;
  if (!SlotsPresent(row_, withControl, &missing)) {
    std::string text = std::string(row_.name) + " - service slot " + std::to_string(missing) + " is empty";
    result_ = Error(QZ_MSG_HOST_SLOT_EMPTY, text.c_str());
    return false;
  }
  return true;
}

int Frame::Error(int message, const char *appended) {
  result_ = QZAddErrorMessage(status_, QZ_MESSAGE_TYPE_ERROR, message, appended);
  return result_;
}

bool Frame::Control(const QZIControlStruct *control, QzControlStruct12 *wire) {
  BuildQzControlStruct12(wire, control);
  blocks_.Defer(control);
  return true;
}

bool Frame::Permitted() {
  auto permission = reinterpret_cast<CachePermission>(SlotRoutine(kSlotCachePermission));
  if (permission(row_.procedure) != 0) return true;
  /* The refusal names the call as its failure does. */
  std::string text = std::string(row_.failText) + " - Cache Changing call from a Non-Admin thread";
  Error(kMsgHostCall, text.c_str());
  return false;
}

void RequestBlocks::AddMore(uintptr_t begin, size_t size) {
  try {
    more_.push_back(Range{begin, size});
  } catch (...) {
    /* Without room the block is not known: the reply is taken as the
     * host made it. */
  }
}

void RequestBlocks::AddText(const char *text) {
  if (text != nullptr) Add(text, std::strlen(text) + 1);
}

bool RequestBlocks::HoldsMore(uintptr_t a) const {
  for (const Range &r : more_) {
    if (a - r.begin < r.size) return true;
  }
  return false;
}

bool RequestBlocks::Touches(uintptr_t low, uintptr_t high) const {
  if (!filled_) const_cast<RequestBlocks *>(this)->Fill();
  auto touches = [&](const Range &r) { return r.begin <= high && (low <= r.begin || low - r.begin < r.size); };
  for (int i = 0; i < count_; ++i) {
    if (touches(blocks_[i])) return true;
  }
  for (const Range &r : more_) {
    if (touches(r)) return true;
  }
  return false;
}

void RequestBlocks::Fill() {
  filled_ = true;
  Add(request_, requestSize_);
  if (keep_ != nullptr) keep_(*this, request_);
  if (const QZIControlStruct *control = control_) {
    /* The locale texts lie in the caller's record; the other texts, the
     * bytes and the properties are the caller's blocks. */
    Add(control, sizeof *control);
    AddText(control->user);
    AddText(control->password);
    AddText(control->impersonation);
    Add(control->authString.bytes, control->authString.numItems);
    const QZPropList &props = control->reservedPropList;
    if (props.propList != nullptr) {
      Add(props.propList, sizeof(QZPropStruct) * props.numItems);
      for (QZULong32 i = 0; i < props.numItems; ++i) {
        const QZValueStruct &value = props.propList[i].value;
        if (value.dataType == QZ_DATA_TYPE_CHAR) AddText(value.u.charVal);
      }
    }
  }
}

namespace {

/* A text of the request copied for the caller (null without memory). */
void OwnText(const RequestBlocks &blocks, char **text) {
  if (blocks.Holds(*text)) *text = strdup(*text);
}

template <typename Entry>
void OwnEntries(const RequestBlocks &blocks, Entry **entries, uint32_t count) {
  if (*entries == nullptr) return;
  if (blocks.Holds(*entries)) {
    /* The request's own array: the caller gets a copy of it. */
    auto *copy = static_cast<Entry *>(std::malloc(sizeof(Entry) * (count == 0 ? 1 : count)));
    if (copy != nullptr) std::memcpy(copy, *entries, sizeof(Entry) * count);
    *entries = copy;
    if (copy == nullptr) return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    OwnText(blocks, &(*entries)[i].messageText);
    OwnText(blocks, &(*entries)[i].appendedText);
  }
}

void DropIfHeld(const RequestBlocks &blocks, char **p) {
  if (blocks.Holds(*p)) *p = nullptr;
}

}  // namespace

void Frame::DropRequestPointers(QzControlStruct12 *control) const {
  /* The host's own control record, as most hosts leave it: nothing to look at. */
  if (ControlHoldsNothing(*control)) return;
  DropIfHeld(blocks_, &control->user);
  DropIfHeld(blocks_, &control->password);
  DropIfHeld(blocks_, &control->impersonation);
  if (blocks_.Holds(control->authString.bytes_val)) control->authString = QzByteList{};
  QzLocalizationInfo &locale = control->localeInfo;
  for (char **text : {&locale.locale, &locale.charSet, &locale.timeZone, &locale.customDateFormat,
                      &locale.customTimeFormat, &locale.separators}) {
    DropIfHeld(blocks_, text);
  }
  QzPropList &props = control->reservedPropList;
  if (blocks_.Holds(props.QzPropList_val)) {
    props = QzPropList{};
  } else if (props.QzPropList_val != nullptr) {
    for (uint32_t i = 0; i < props.QzPropList_len; ++i) {
      QzValueStruct &value = props.QzPropList_val[i].value;
      if (blocks_.Holds(value.QzValueStruct_u.charVal)) value = QzValueStruct{};
    }
  }
}

void Frame::OwnStatusTexts(QzStatusList6 *status) const {
  if (status->QzStatusList6_val == nullptr) return;
  OwnEntries(blocks_, &status->QzStatusList6_val, status->QzStatusList6_len);
  if (status->QzStatusList6_val == nullptr) status->QzStatusList6_len = 0;
}

void Frame::OwnStatusTexts(QZStatusList *status) const {
  if (status->statusList == nullptr) return;
  OwnEntries(blocks_, &status->statusList, status->numItems);
  if (status->statusList == nullptr) status->numItems = 0;
}

bool Frame::ServeRoutine(void *request, void *reply) {
  void *routine = SlotRoutine(row_.slot);
  if (row_.procedure != 0) reinterpret_cast<BeginNotice>(SlotRoutine(kSlotBeginNotice))(1, row_.procedure);
  int served = row_.form == 2 ? reinterpret_cast<ServiceRoutine2>(routine)(request, reply)
                              : reinterpret_cast<ServiceRoutine>(routine)(request, reply, nullptr);
  if (row_.procedure != 0) reinterpret_cast<EndNotice>(SlotRoutine(kSlotEndNotice))(1);
  return served != 0;
}

int Frame::Failed(QzStatusList6 *reply) {
  if (reply != nullptr) Merge(reply);
  return Error(kMsgHostCall, row_.failText);
}

void Frame::Merge(QzStatusList6 *reply) {
  /* Most replies carry no entries: with an empty list of the caller's there
   * is nothing to merge or sort. */
  if (reply->QzStatusList6_val == nullptr && (status_ == nullptr || status_->numItems == 0)) {
    reply->QzStatusList6_len = 0;
    return;
  }
  Merge(qz::wire::ApiStatus(reply));
}

void Frame::Merge(QZStatusList *reply) { MergeQZStatusLists(reply, status_, status_); }

int Frame::Highest() const {
  if (status_ == nullptr || status_->numItems == 0 || status_->statusList == nullptr) return 0;
  return static_cast<int>(status_->statusList[0].messageType);
}

/* The members the caller's control record and the wire's hold alike: the
 * two the server writes back after a served call, then the numbers that
 * only go out. Texts, the authentication bytes, the locale and the
 * property list are shared with the caller one by one. */
#define QZI_CONTROL_TIMES(X) X(cacheId) X(operationTime)
#define QZI_CONTROL_SAME(X)                                                                                  \
  QZI_CONTROL_TIMES(X) X(logMask) X(vuiType) X(apiClientType) X(timeout) QZ_CONVERTED(operationTimeMicro, qz::SameBits) X(clientIPAddr) \
  X(processID) X(threadID)
QZ_COPY_SAME_MEMBERS(CopyControlTimes, QZI_CONTROL_TIMES)

/* The same rows expanded in place for the request of every call: each
 * member assigned (both of one type) or converted by the routine its row
 * names, so no copy routine is called per member. */
#define QZI_CONTROL_MEMBER_ASSIGN(m)                                                                    \
  static_assert(std::is_same<decltype(source.m), decltype(target->m)>::value, "control member " #m); \
  target->m = source.m;
#pragma push_macro("QZ_CONVERTED")
#undef QZ_CONVERTED
#define QZ_CONVERTED(m, Convert) Convert(source.m, &target->m);
void CopyControlSame(const QZIControlStruct &source, QzControlStruct12 *target) {
  QZI_CONTROL_SAME(QZI_CONTROL_MEMBER_ASSIGN)
}
#pragma pop_macro("QZ_CONVERTED")
#undef QZI_CONTROL_MEMBER_ASSIGN

void TakeTimes(QZIControlStruct *control, const QzControlStruct12 &wire) {
  if (control == nullptr) return;
  CopyControlTimes(wire, control);
}

void CopyName(char *target, const char *name) {
  target[0] = '\0';
  if (name == nullptr) return;
  mbstrncpy(target, name, QZ_MAX_NAME_SIZE);
  target[QZ_MAX_NAME_SIZE] = '\0';
}

}  // namespace qzi

using namespace qzi;

extern "C" QZI_EXPORT void SetFreeAllocFuncPtr(void) { ThreadContext(); }

extern "C" int BuildQzControlStruct12(QzControlStruct12 *wire, const QZIControlStruct *control) {
  std::memset(wire, 0, sizeof *wire);
  if (control != nullptr) {
    CopyControlSame(*control, wire); /* the microseconds keep their bits */
    wire->authString.type = control->authString.type;
    wire->authString.bytes_len = control->authString.numItems;
    /* The wire record points at the caller's texts: nothing is duplicated. */
    if (control->user != nullptr) wire->user = control->user;
    if (control->password != nullptr) wire->password = control->password;
    if (control->impersonation != nullptr) wire->impersonation = control->impersonation;
    if (control->authString.numItems != 0) wire->authString.bytes_val = control->authString.bytes;
    auto *locale = const_cast<QZLocalizationInfo *>(&control->localeInfo);
    QzLocalizationInfo &to = wire->localeInfo;
    if (locale->locale[0] != '\0') to.locale = locale->locale;
    if (locale->charSet[0] != '\0') to.charSet = locale->charSet;
    if (locale->timeZone[0] != '\0') to.timeZone = locale->timeZone;
    if (locale->customDateFormat[0] != '\0') to.customDateFormat = locale->customDateFormat;
    if (locale->customTimeFormat[0] != '\0') to.customTimeFormat = locale->customTimeFormat;
    if (locale->separators[0] != '\0') to.separators = locale->separators;
    /* A property has the same layout on both sides: the wire record shares
     * the caller's array. */
    static_assert(sizeof(QzPropStruct) == sizeof(QZPropStruct) &&
                      offsetof(QzPropStruct, value) == offsetof(QZPropStruct, value),
                  "properties differ");
    wire->reservedPropList.QzPropList_len = control->reservedPropList.numItems;
    wire->reservedPropList.QzPropList_val = reinterpret_cast<QzPropStruct *>(control->reservedPropList.propList);
  }
  if (ServerCodeSet() == -1) InitServerCodeSet();
  if (void *setup = SlotRoutine(kSlotThreadSetup)) {
    ThreadSetupRecord record = {{1, 2, 12}};
    reinterpret_cast<ThreadSetup>(setup)(&record);
  }
  return 0;
}
