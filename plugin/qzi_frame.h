/*
 * The frame of every QZI call: the calling thread's codec context, the
 * control record of the request, the begin and end notices around the
 * host's service routine, and the status list of the reply.
 *
 * A call opens a Frame on its row, fills its request, asks the host
 * (Serve) and then either reports the failed routine (Failed) or merges the
 * reply's status list and moves the outputs. Every slot the call will use is
 * checked before the first one is called: a missing slot, a table that was
 * never accepted or a missing status list fail the call before the host
 * sees anything.
 */
#ifndef QZI_CALL_FRAME_H
#define QZI_CALL_FRAME_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "qziapi.h"
#include "service_table.h"
#include "reply_detach.h"
#include "wire/wire_header.h"

struct RuntimeSessionContext;

namespace qzi {

/* Message of a host routine that failed or was refused (an empty slot or a
 * missing table has messages of its own). */
constexpr int kMsgHostCall = 9905;

/* The calling thread's codec context, made on its first call or its first
 * record coded through the exported routines (the host has
 * no session: the record carries equal code sets, so nothing is converted,
 * and protocol version 12); released when the thread ends. */
RuntimeSessionContext *ThreadContext();
/* How many thread contexts this process has made (tests). */
int ThreadContextsMade();

/* The host's code set, -1 while it is not known (InitServerCodeSet). */
int ServerCodeSet();
/* Back to unknown, so that the next call asks the host again (tests). */
void ForgetServerCodeSet();

/* The blocks a call's request points at or lies in: the caller's control
 * record and its texts, bytes and properties, the request record itself,
 * the caller's texts and the lists the call shares or copied into it. A
 * reply member that is, or lies inside, one of them belongs to the request:
 * the library copies it for the caller and never releases it. */
class RequestBlocks {
 public:
  void Add(const void *at, size_t size) {
    if (at == nullptr || size == 0) return;
    if (count_ < kRoom) {
      blocks_[count_++] = Range{reinterpret_cast<uintptr_t>(at), size};
    } else {
      AddMore(reinterpret_cast<uintptr_t>(at), size);
    }
  }
  void AddText(const char *text);
  /* Filled on the first question only: most replies hold nothing that
   * could be the request's, and cost no look at it. */
  void Defer(const QZIControlStruct *control) { control_ = control; }
  template <typename Request>
  void Defer(const Request *request) {
    request_ = request;
    requestSize_ = sizeof(Request);
    keep_ = [](RequestBlocks &b, const void *r) { KeepRequest(b, static_cast<const Request *>(r)); };
  }
  /* Whether `p` is, or lies inside, a block: one subtraction and one
   * compare a block. */
  bool Holds(const void *p) const {
    if (p == nullptr) return false;
    if (!filled_) const_cast<RequestBlocks *>(this)->Fill();
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    for (int i = 0; i < count_; ++i) {
      if (a - blocks_[i].begin < blocks_[i].size) return true;
    }
    return !more_.empty() && HoldsMore(a);
  }
  /* Whether a block reaches into the bytes from `low` to `high` (both
   * inside): one look for all the pointers of a list, which a host's own
   * blocks rarely bring near the request's. */
  bool Touches(uintptr_t low, uintptr_t high) const;

 private:
  struct Range {
    uintptr_t begin;
    size_t size;
  };
  void Fill();
  void AddMore(uintptr_t begin, size_t size);
  bool HoldsMore(uintptr_t a) const;
  static constexpr int kRoom = 16;
  Range blocks_[kRoom];
  int count_ = 0;
  bool filled_ = false;
  const QZIControlStruct *control_ = nullptr;
  const void *request_ = nullptr;
  size_t requestSize_ = 0;
  void (*keep_)(RequestBlocks &, const void *) = nullptr;
  std::vector<Range> more_; /* a request of many copied values */
};

class Frame {
 public:
  Frame(CallId id, QZStatusList *status);
  ~Frame();
  Frame(const Frame &) = delete;
  Frame &operator=(const Frame &) = delete;

  /* Steps before the request: the thread's context, the status list (4
   * without one; emptied when `reset`), the table and the slots the call
   * will use. False: return Result(). */
  bool Open(bool reset, bool withControl = true);
  int Result() const { return result_; }

  /* Adds an error (type 2) and returns what the status routine returns. */
  int Error(int message, const char *appended);

  /* The request's control record from the caller's (BuildQzControlStruct12
   * with the property list seen in the wire layout). */
  bool Control(const QZIControlStruct *control, QzControlStruct12 *wire);

  /* Cache-changing calls: false (and 9905) when the host refuses. */
  bool Permitted();

  /* The notices and the service routine; the routine's answer. A typed
   * request is a block of its own; a typed reply has the pointers of its
   * control record that are the request's dropped and the texts of its
   * status entries that are the request's copied (DetachShared). */
  template <typename Request, typename Reply>
  bool Serve(Request *request, Reply *reply) {
    if constexpr (!std::is_void_v<Request>) blocks_.Defer(request);
    const bool served = ServeRoutine(request, reply);
    if constexpr (!std::is_void_v<Reply>) DetachShared(reply);
    return served;
  }

  /* The blocks of this call's request (RequestBlocks). */
  const RequestBlocks &Blocks() const { return blocks_; }

  /* The routine failed: merges `reply` first when given, then adds 9905
   * with the call's text. */
  int Failed(QzStatusList6 *reply = nullptr);

  void Merge(QzStatusList6 *reply);
  void Merge(QZStatusList *reply);

  /* Type of the first status entry, 0 for an empty list. */
  int Highest() const;

  QZStatusList *Status() const { return status_; }
  const CallRow &Row() const { return row_; }

 private:
  bool ServeRoutine(void *request, void *reply);
  template <typename Reply>
  void DetachShared(Reply *reply);
  void DropRequestPointers(QzControlStruct12 *control) const;
  void OwnStatusTexts(QzStatusList6 *status) const;
  void OwnStatusTexts(QZStatusList *status) const;

  const CallRow &row_;
  QZStatusList *status_;
  int result_ = 0;
  RequestBlocks blocks_;
};

namespace frame_detail {
template <typename T, typename = void>
struct HasControl12 : std::false_type {};
template <typename T>
struct HasControl12<T, std::void_t<decltype(std::declval<T &>().control)>>
    : std::is_same<decltype(std::declval<T &>().control), QzControlStruct12> {};
template <typename T, typename = void>
struct HasStatus : std::false_type {};
template <typename T>
struct HasStatus<T, std::void_t<decltype(std::declval<T &>().status)>>
    : std::bool_constant<std::is_same_v<decltype(std::declval<T &>().status), QzStatusList6> ||
                         std::is_same_v<decltype(std::declval<T &>().status), QZStatusList>> {};
}  // namespace frame_detail

/* What every reply holds alike: the control record, which never reaches
 * the caller (only its times), and the status list, whose entries do. */
template <typename Reply>
void Frame::DetachShared(Reply *reply) {
  if constexpr (frame_detail::HasControl12<Reply>::value) DropRequestPointers(&reply->control);
  if constexpr (frame_detail::HasStatus<Reply>::value) OwnStatusTexts(&reply->status);
  DetachReply(blocks_, reply);
}

/* True when a reply's control record holds nothing to release: the
 * numbers a host writes back, no text, bytes or properties. Every pointer
 * of the record is looked at: a new member must be added here. */
static_assert(sizeof(QzControlStruct12) == 160, "the control record changed: see ControlHoldsNothing");
inline bool ControlHoldsNothing(const QzControlStruct12 &control) {
  const QzLocalizationInfo &locale = control.localeInfo;
  return control.user == nullptr && control.password == nullptr && control.authString.bytes_val == nullptr &&
         control.impersonation == nullptr && control.reservedPropList.QzPropList_val == nullptr &&
         locale.locale == nullptr && locale.charSet == nullptr && locale.timeZone == nullptr &&
         locale.customDateFormat == nullptr && locale.customTimeFormat == nullptr && locale.separators == nullptr;
}

/* The reply's cache id and operation time into the caller's record. */
void TakeTimes(QZIControlStruct *control, const QzControlStruct12 &wire);

/* An inline name of a request: at most 254 bytes, empty when absent. */
void CopyName(char *target, const char *name);

}  // namespace qzi

/* Fills the request's control record from the caller's: values copied,
 * texts pointed at (non-empty locale texts only), the properties shared;
 * reads the host's code set when it is not known yet and calls the thread
 * set-up slot. Returns 0. */
extern "C" int BuildQzControlStruct12(QzControlStruct12 *wire, const QZIControlStruct *control);

#endif
