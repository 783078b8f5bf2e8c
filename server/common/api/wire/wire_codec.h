/*
 * Table-driven codec of the wire records.
 *
 * A record is a table of members in wire order; each row names the member's
 * encoding and where it sits in the record, and one routine (CodeRecord)
 * walks the table in the stream's direction. Every xdr_Qz* routine of a
 * plain record is one call of CodeRecord with its table; only records with
 * logic of their own (the value record, the password and field-value
 * records) are written by hand around the same pieces.
 *
 * The walk enforces the decoding rules of the folder's README: a nesting
 * depth cap per thread, guard counters restored on every exit, free mode
 * that visits every member and never fails on a tag it does not know.
 */
#ifndef QZ_WIRE_WIRE_CODEC_H
#define QZ_WIRE_WIRE_CODEC_H

#include <cstddef>
#include <cstdint>

#include "base/stack_room.h"
#include "rpc/xdr/xdr.h"

namespace qz::wire {

/* Encodings of a member (the terms of the member tables). */
enum class Op : uint8_t {
  Nothing,  /* a union arm without data */
  Int,      /* int */
  UInt,     /* u_int */
  UChar,    /* u_char: one byte in memory, 4 on the wire */
  Bool,     /* bool: 32-bit in memory */
  Double,   /* double */
  String,   /* string / string(N): char * */
  Chars,    /* chars[N]: inline array, converted */
  Text,     /* text / text(N): count then pointer, converted */
  Bytes,    /* bytes: count then pointer, never converted */
  List,     /* list<T>: count then pointer, elements by `proc` */
  Opt,      /* opt<T>: pointer, T by `proc` */
  Record,   /* T inline, by `proc` */
  Union,    /* u_int tag at `at`, arm at `at2` chosen from `arms` */
  GuardOn,  /* pseudo-members: suspend conversion between them */
  GuardOff,
};

struct ArmTable;

/* One member. `at` is the member's offset (for Text, Bytes and List: of the
 * count); `at2` the offset of the pointer (Text, Bytes, List) or of the arm
 * (Union); `bound` the N of string(N), chars[N], text(N) (UINT32_MAX: none);
 * `proc` and `size` the element routine and size (List, Opt).
 * `name` is the member's name in the record, as the row macros below spell
 * it (a counted member's `m` of `m_len`/`m_val`, a union's member), null
 * for a guard; the walk reads it only when a member fails. */
struct Member {
  Op op : 8;
  uint32_t size : 24; /* an element is smaller than 16 MB; with `op`, one word */
  uint32_t at;
  uint32_t at2;
  uint32_t bound;
  XdrProc proc;
  const ArmTable *arms;
  const char *name;
};
static_assert(sizeof(Member) == 16 + 3 * sizeof(void *), "a row keeps to four words and three pointers");

/* One arm of a union: the tag value and the arm's encoding. */
struct Arm {
  uint32_t tag;
  Op op;
  uint32_t bound;
  XdrProc proc;
  uint32_t size;
};

/* Arms of a union with a direct index for the small tag values that every
 * union here uses (others are found by a scan); made once by MakeArms. */
constexpr uint32_t kArmIndexSize = 64;
struct ArmTable {
  const Arm *arms;
  uint32_t count;
  int8_t index[kArmIndexSize]; /* position of the arm of each tag, -1 none */
};

ArmTable MakeArms(const Arm *arms, uint32_t count);
template <size_t N>
inline ArmTable MakeArms(const Arm (&arms)[N]) {
  return MakeArms(arms, static_cast<uint32_t>(N));
}

/* Records nested inside one another in one walk (a record, an optional
 * member and a list element each count one level). Up to kShallowDepth
 * levels nothing else is checked; deeper, a level is refused when the
 * thread's own stack is nearly used up (a hostile peer cannot overflow a
 * 256 KB Java thread, while a long AND/OR chain still travels from a thread
 * with a larger stack), and never past kMaxDepth. Free mode checks only
 * kMaxDepth: it releases what a decode on the same thread built. */
constexpr int kShallowDepth = 64;
constexpr int kMaxDepth = 100000;

/* Nesting level of the calling thread's record conversions (the layout
 * converters, which have no stream; plain TLS: no initialisation guard on
 * the hot path). A record walk counts in its stream instead. */
extern __thread int tWireDepth;

/* Counts one nesting level while it lives: of the stream's walk, or of the
 * calling thread's conversions. */
class DepthScope {
 public:
  // The counter's address is taken once: in the shared library every access
  // to thread-local storage is a call, which the compiler would otherwise
  // repeat on the way out rather than keep the address.
  DepthScope() : counter_(Opaque(&tWireDepth)), depth_(++*counter_) {}
  explicit DepthScope(int32_t *counter) : counter_(counter), depth_(++*counter) {}
  ~DepthScope() { --*counter_; }
  DepthScope(const DepthScope &) = delete;
  DepthScope &operator=(const DepthScope &) = delete;
  bool ok(bool freeing = false) const {
    if (depth_ <= kShallowDepth) return true;
    if (depth_ > kMaxDepth) return false;
    return freeing || !StackNearlyFull();
  }

 private:
  static int *Opaque(int *address) {
#if defined(__GNUC__)
    asm("" : "+r"(address));
#endif
    return address;
  }
  int32_t *counter_;
  int depth_;
};

/* Holds the current session's text guard at 1 while it lives and puts the
 * former value back; does nothing in free mode or without a session. */
class TextGuardHold {
 public:
  explicit TextGuardHold(XdrStream *xdrs, bool active = true) {
    if (active && xdrs->op != XDR_FREE) Raise(xdrs);
  }
  ~TextGuardHold() {
    if (guard_ != nullptr) *guard_ = saved_;
  }
  TextGuardHold(const TextGuardHold &) = delete;
  TextGuardHold &operator=(const TextGuardHold &) = delete;

 private:
  void Raise(XdrStream *xdrs);
  unsigned char *guard_ = nullptr;
  unsigned char saved_ = 0;
};

/* Codes one member of the record at `base`. */
XdrBool CodeMember(XdrStream *xdrs, const Member &m, char *base);
/* Codes the union arm chosen by `tag` at `armAt`; false for an unlisted tag
 * (true in free mode: nothing was allocated for it). */
XdrBool CodeArm(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt);
/* The same for a caller that knows the stream's direction (kOp). */
template <XdrOp kOp>
XdrBool CodeArmAs(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt);
/* Codes a whole record from its member table. */
XdrBool CodeRecord(XdrStream *xdrs, const Member *members, size_t count, void *record);

/* The members, outermost first and joined by dots, down to the one that
 * failed in the calling thread's last record walk that failed to encode or
 * decode (e.g. "control.localeInfo.locale"); "" before any. The walk also
 * writes it to the stream's log at debug level. */
const char *LastWalkFailure();

template <size_t N>
inline XdrBool CodeRecord(XdrStream *xdrs, const Member (&members)[N], void *record) {
  return CodeRecord(xdrs, members, N, record);
}

template <class F>
inline XdrProc Proc(F f) {
  return reinterpret_cast<XdrProc>(f);
}

}  // namespace qz::wire

/* Rows of a member table; T is the record type, m the member name (the
 * row's name, spelt by the same token that gives its offset). */
#define QZW_NONE UINT32_MAX
#define QZW_SCALAR(op, T, m) {qz::wire::Op::op, 0, static_cast<uint32_t>(offsetof(T, m)), 0, 0, nullptr, nullptr, #m}
#define QZW_INT(T, m) QZW_SCALAR(Int, T, m)
#define QZW_UINT(T, m) QZW_SCALAR(UInt, T, m)
#define QZW_UCHAR(T, m) QZW_SCALAR(UChar, T, m)
#define QZW_BOOL(T, m) QZW_SCALAR(Bool, T, m)
#define QZW_DOUBLE(T, m) QZW_SCALAR(Double, T, m)
#define QZW_STRING(T, m, n) {qz::wire::Op::String, 0, static_cast<uint32_t>(offsetof(T, m)), 0, n, nullptr, nullptr, #m}
#define QZW_CHARS(T, m) {qz::wire::Op::Chars, 0, static_cast<uint32_t>(offsetof(T, m)), 0, static_cast<uint32_t>(sizeof(((T *)nullptr)->m)), nullptr, nullptr, #m}
#define QZW_COUNTED(op, T, m, n)                                                                 \
  {qz::wire::Op::op, 0, static_cast<uint32_t>(offsetof(T, m##_len)), static_cast<uint32_t>(offsetof(T, m##_val)), n, \
   nullptr, nullptr, #m}
#define QZW_TEXT(T, m, n) QZW_COUNTED(Text, T, m, n)
#define QZW_BYTES(T, m) QZW_COUNTED(Bytes, T, m, QZW_NONE)
#define QZW_LIST(T, m, E, proc)                                                                  \
  {qz::wire::Op::List, static_cast<uint32_t>(sizeof(E)), static_cast<uint32_t>(offsetof(T, m##_len)),            \
   static_cast<uint32_t>(offsetof(T, m##_val)), QZW_NONE, qz::wire::Proc(proc), nullptr, #m}
#define QZW_OPT(T, m, E, proc) \
  {qz::wire::Op::Opt, static_cast<uint32_t>(sizeof(E)), static_cast<uint32_t>(offsetof(T, m)), 0, 0, qz::wire::Proc(proc), nullptr, #m}
#define QZW_REC(T, m, proc) \
  {qz::wire::Op::Record, 0, static_cast<uint32_t>(offsetof(T, m)), 0, 0, qz::wire::Proc(proc), nullptr, #m}
#define QZW_UNION(T, tag, u, arms) \
  {qz::wire::Op::Union, 0, static_cast<uint32_t>(offsetof(T, tag)), static_cast<uint32_t>(offsetof(T, u)), 0, nullptr, &(arms), #u}
#define QZW_GUARD_ON {qz::wire::Op::GuardOn, 0, 0, 0, 0, nullptr, nullptr, nullptr}
#define QZW_GUARD_OFF {qz::wire::Op::GuardOff, 0, 0, 0, 0, nullptr, nullptr, nullptr}

/* Rows of an arm table. */
#define QZW_ARM_NOTHING(tag) {tag, qz::wire::Op::Nothing, 0, nullptr, 0}
#define QZW_ARM(tag, op) {tag, qz::wire::Op::op, 0, nullptr, 0}
#define QZW_ARM_STRING(tag, n) {tag, qz::wire::Op::String, n, nullptr, 0}
#define QZW_ARM_OPT(tag, E, proc) {tag, qz::wire::Op::Opt, 0, qz::wire::Proc(proc), static_cast<uint32_t>(sizeof(E))}
#define QZW_ARM_REC(tag, proc) {tag, qz::wire::Op::Record, 0, qz::wire::Proc(proc), 0}

/* The routine of a record that is one member table. */
#define QZW_RECORD(T, table)                                 \
  XdrBool xdr_##T(XdrStream *xdrs, T *record) {              \
    return qz::wire::CodeRecord(xdrs, table, record);        \
  }

#endif
