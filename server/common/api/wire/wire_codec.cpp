/*
 * The member-table walk of the wire records (wire_codec.h): one switch over
 * the member encodings, the union dispatch, the depth count and
 * the guard counters' scope.
 */
#include "wire/wire_codec.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "rpc/xdr/xdr_log.h"
#include "wire/wire_session.h"
#include "wire/wire_text.h"

namespace qz::wire {

namespace {

using qz::rpc::XdrGetUnit;
using qz::rpc::XdrPutUnit;

// Both guard counters as they were before a record raised them; put back
// when the record's routine returns, whichever way it returns.
class GuardRestore {
 public:
  GuardRestore() = default;
  ~GuardRestore() {
    if (armed_) {
      *state_.textGuard = text_;
      *state_.byteGuard = byte_;
    }
  }
  GuardRestore(const GuardRestore &) = delete;
  GuardRestore &operator=(const GuardRestore &) = delete;
  void Arm(XdrStream *xdrs) {
    if (armed_ || !StreamTextState(xdrs, &state_)) return;
    text_ = *state_.textGuard;
    byte_ = *state_.byteGuard;
    armed_ = true;
  }

 private:
  bool armed_ = false;
  TextState state_{};
  unsigned char text_ = 0;
  unsigned char byte_ = 0;
};

template <class T>
T *At(char *base, uint32_t offset) {
  return reinterpret_cast<T *>(base + offset);
}

}  // namespace

__thread int tWireDepth = 0;

void TextGuardHold::Raise(XdrStream *xdrs) {
  TextState st;
  if (!StreamTextState(xdrs, &st)) return;
  guard_ = st.textGuard;
  saved_ = *guard_;
  *guard_ = 1;
}

ArmTable MakeArms(const Arm *arms, uint32_t count) {
  ArmTable t{arms, count, {}};
  for (int8_t &i : t.index) i = -1;
  for (uint32_t i = 0; i < count && i < 127; ++i) {
    if (arms[i].tag < kArmIndexSize) t.index[arms[i].tag] = static_cast<int8_t>(i);
  }
  return t;
}

namespace {

/* The walk is made once per direction (kOp), so the scalar and optional
 * members, which most records are made of, are coded in place without
 * asking the direction again or calling a primitive. Their wire form is
 * the primitives' own. */

// A 32-bit member: int, u_int (and the tags of unions and options).
template <XdrOp kOp>
inline XdrBool Unit(XdrStream *xdrs, uint32_t *value) {
  if constexpr (kOp == XDR_ENCODE) return XdrPutUnit(xdrs, *value);
  if constexpr (kOp == XDR_DECODE) return XdrGetUnit(xdrs, value);
  return 1;
}

// bool: 0 or 1 on the wire, any non-zero unit read as 1.
template <XdrOp kOp>
inline XdrBool Boolean(XdrStream *xdrs, int32_t *value) {
  if constexpr (kOp == XDR_ENCODE) return XdrPutUnit(xdrs, *value != 0 ? 1u : 0u);
  if constexpr (kOp == XDR_DECODE) {
    uint32_t unit;
    if (!XdrGetUnit(xdrs, &unit)) return 0;
    *value = unit != 0;
  }
  return 1;
}

// u_char: one byte in memory, a whole unit on the wire.
template <XdrOp kOp>
inline XdrBool Byte(XdrStream *xdrs, unsigned char *value) {
  if constexpr (kOp == XDR_ENCODE) return XdrPutUnit(xdrs, *value);
  if constexpr (kOp == XDR_DECODE) {
    uint32_t unit;
    if (!XdrGetUnit(xdrs, &unit)) return 0;
    *value = static_cast<unsigned char>(unit & 0xFF);
  }
  return 1;
}

// opt<T>: a presence bool, then T behind the pointer (allocated on decode,
// released in free mode, as qz_xdr_pointer does).
template <XdrOp kOp>
inline XdrBool Optional(XdrStream *xdrs, char **object, uint32_t size, XdrProc proc) {
  if constexpr (kOp == XDR_ENCODE) {
    char *p = *object;
    if (!XdrPutUnit(xdrs, p != nullptr ? 1u : 0u)) return 0;
    return p == nullptr ? 1 : proc(xdrs, p);
  }
  if constexpr (kOp == XDR_DECODE) {
    uint32_t present;
    if (!XdrGetUnit(xdrs, &present)) return 0;
    if (present == 0) {
      *object = nullptr;
      return 1;
    }
    // Decoded into the object already there, or into a new zeroed one,
    // stored before it is decoded so that free mode releases it whatever
    // the decode leaves behind.
    if (*object != nullptr) return proc(xdrs, *object);
    char *loc = static_cast<char *>(qz::Calloc(1, size));
    if (loc == nullptr) {
      qz::rpc::XdrLog(xdrs->ctx, 3, "xdr_reference: out of memory");
      return 0;
    }
    *object = loc;
    return proc(xdrs, loc);
  }
  char *p = *object;
  if (p == nullptr) return 1;
  XdrBool ok = proc(xdrs, p);
  std::free(p);
  *object = nullptr;
  return ok;
}

// string: one that needs no conversion goes straight to the primitive.
// An unconverted text onto a memory or record stream, in place; false when
// it does not go that way. Kept out of the walk, whose frame it would grow.
__attribute__((noinline)) bool PutPlainText(XdrStream *xdrs, const char *text, uint32_t bound) {
  return qz::rpc::XdrPutTextInPlace(xdrs, text, std::strlen(text), bound);
}

template <XdrOp kOp>
inline XdrBool Text(XdrStream *xdrs, char **text, uint32_t bound) {
  if constexpr (kOp == XDR_ENCODE) {
    if (*text != nullptr && PlainTextInOwnWalk(xdrs, false) && PutPlainText(xdrs, *text, bound)) return 1;
  }
  /* A text converted on decoding may be longer than its wire bound; the
   * free pass releases it whatever its length. */
  if (kOp == XDR_FREE) return qz_xdr_string(xdrs, text, UINT32_MAX);
  if (PlainTextInOwnWalk(xdrs, false)) return qz_xdr_string(xdrs, text, bound);
  return Qz_xdr_string(xdrs, text, bound);
}

template <XdrOp kOp>
inline XdrBool ArmIn(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt);

/* The member switch, taken inline into the record walk: a record's members
 * cost no call of their own. */
template <XdrOp kOp>
__attribute__((always_inline)) inline XdrBool CodeOne(XdrStream *xdrs, const Member &m, char *base) {
  switch (m.op) {
    case Op::Nothing:
      return 1;
    case Op::Int:
    case Op::UInt:
      return Unit<kOp>(xdrs, At<uint32_t>(base, m.at));
    case Op::UChar:
      return Byte<kOp>(xdrs, At<unsigned char>(base, m.at));
    case Op::Bool:
      return Boolean<kOp>(xdrs, At<int32_t>(base, m.at));
    case Op::Double:
      return qz_xdr_double(xdrs, At<double>(base, m.at));
    case Op::String:
      return Text<kOp>(xdrs, At<char *>(base, m.at), m.bound);
    case Op::Chars:
      if (kOp == XDR_FREE) return 1;
      if (kOp == XDR_ENCODE && PlainTextInOwnWalk(xdrs, false)) return qz_xdr_opaque(xdrs, base + m.at, m.bound);
      if constexpr (kOp == XDR_DECODE) {
        // Unconverted from a memory stream: the bytes and their padding in
        // one piece, then the terminator check of Qz_xdr_opaque.
        const TextState *plain = PlainTextInOwnWalk(xdrs, false);
        char *at = plain != nullptr && m.bound - 1u < UINT32_MAX - 4u
                       ? qz::rpc::XdrMemTake(xdrs, qz::rpc::XdrRoundUp(m.bound))
                       : nullptr;
        if (at != nullptr) {
          char *field = base + m.at;
          std::memcpy(field, at, m.bound);
          if (std::memchr(field, '\0', m.bound) == nullptr) {
            TerminateReceivedField(field, m.bound, plain->clientCodeSet);
          }
          return 1;
        }
      }
      return Qz_xdr_opaque(xdrs, base + m.at, m.bound);
    case Op::Text:
      return Qz_xdr_bytes(xdrs, At<char *>(base, m.at2), At<uint32_t>(base, m.at), m.bound);
    case Op::Bytes:
      return qz_xdr_bytes(xdrs, At<char *>(base, m.at2), At<uint32_t>(base, m.at), m.bound);
    case Op::List:
      // The primitive never allocates ahead of the elements that arrive.
      return qz_xdr_array(xdrs, At<char *>(base, m.at2), At<uint32_t>(base, m.at), UINT32_MAX,
                          m.size, m.proc);
    case Op::Opt:
      return Optional<kOp>(xdrs, At<char *>(base, m.at), m.size, m.proc);
    case Op::Record:
      return m.proc(xdrs, base + m.at);
    case Op::Union: {
      uint32_t *tag = At<uint32_t>(base, m.at);
      if (!Unit<kOp>(xdrs, tag)) return 0;
      return ArmIn<kOp>(xdrs, *m.arms, *tag, base + m.at2);
    }
    case Op::GuardOn:
      return xdr_QzsGuardOpaqueOn(xdrs, nullptr);
    case Op::GuardOff:
      return xdr_QzsGuardOpaqueOff(xdrs, nullptr);
  }
  return 0;
}

// Taken inline into the walk as well; arms of the rarer kinds go through
// CodeMember.
template <XdrOp kOp>
__attribute__((always_inline)) inline XdrBool ArmIn(XdrStream *xdrs, const ArmTable &arms, uint32_t tag,
                                                    char *armAt) {
  const Arm *a = nullptr;
  if (tag < kArmIndexSize) {
    if (arms.index[tag] >= 0) a = &arms.arms[arms.index[tag]];
  } else {
    for (uint32_t i = 0; i < arms.count && a == nullptr; ++i) {
      if (arms.arms[i].tag == tag) a = &arms.arms[i];
    }
  }
  if (a == nullptr) return kOp == XDR_FREE;
  // The arms values mostly take, without building a member row.
  switch (a->op) {
    case Op::Nothing:
      return 1;
    case Op::Int:
    case Op::UInt:
      return Unit<kOp>(xdrs, At<uint32_t>(armAt, 0));
    case Op::String:
      return Text<kOp>(xdrs, At<char *>(armAt, 0), a->bound);
    case Op::Record:
      return a->proc(xdrs, armAt);
    case Op::Opt:
      return Optional<kOp>(xdrs, At<char *>(armAt, 0), a->size, a->proc);
    default:
      break;
  }
  Member m{a->op, a->size, 0, 0, a->bound, a->proc, nullptr, nullptr};
  return CodeMember(xdrs, m, armAt);
}

// A member that failed to encode or decode: its name joins the walk's
// failure path as the walk unwinds (off the hot path).
__attribute__((noinline, cold)) XdrBool MemberFailed(XdrStream *xdrs, const Member &m) {
  auto *cache = static_cast<WalkTextCache *>(WalkContextOf(xdrs));
  if (cache != nullptr && m.name != nullptr) {
    if (cache->failedCount < kWalkFailedNames) cache->failed[cache->failedCount] = m.name;
    ++cache->failedCount;
  }
  return 0;
}

// The members from the first guard-on on, with both counters put back on
// every return.
template <XdrOp kOp>
XdrBool CodeGuarded(XdrStream *xdrs, const Member *members, size_t count, char *base) {
  GuardRestore restore;
  restore.Arm(xdrs);
  for (size_t i = 0; i < count; ++i) {
    if (!CodeOne<kOp>(xdrs, members[i], base)) return MemberFailed(xdrs, members[i]);
  }
  return 1;
}

template <XdrOp kOp>
__attribute__((always_inline)) inline XdrBool Walk(XdrStream *xdrs, const Member *members, size_t count, char *base) {
  for (const Member *m = members, *end = members + count; m != end; ++m) {
    if (__builtin_expect(m->op == Op::GuardOn, 0)) return CodeGuarded<kOp>(xdrs, m, end - m, base);
    if (!CodeOne<kOp>(xdrs, *m, base)) return MemberFailed(xdrs, *m);
  }
  return 1;
}

// A member or arm coded by a hand-written record, outside any walk, on a
// stream a host made: coded on a forwarding stream of ours, as a walk is, so
// that the member code below only ever sees streams of ours. Out of line:
// the common path keeps no second stream record in its frame.
__attribute__((noinline)) XdrBool MemberOnForeign(XdrStream *xdrs, const Member &m, char *base) {
  XdrStream ours;
  qz::rpc::XdrForwardCreate(&ours, xdrs);
  return CodeMember(&ours, m, base);
}

template <XdrOp kOp>
__attribute__((noinline)) XdrBool ArmOnForeign(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt) {
  XdrStream ours;
  qz::rpc::XdrForwardCreate(&ours, xdrs);
  return ArmIn<kOp>(&ours, arms, tag, armAt);
}

}  // namespace

XdrBool CodeMember(XdrStream *xdrs, const Member &m, char *base) {
  if (__builtin_expect(!qz::rpc::XdrHasWalkMembers(xdrs), 0)) return MemberOnForeign(xdrs, m, base);
  switch (xdrs->op) {
    case XDR_ENCODE: return CodeOne<XDR_ENCODE>(xdrs, m, base);
    case XDR_DECODE: return CodeOne<XDR_DECODE>(xdrs, m, base);
    case XDR_FREE: return CodeOne<XDR_FREE>(xdrs, m, base);
  }
  return 0;
}

template <XdrOp kOp>
XdrBool CodeArmAs(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt) {
  if (__builtin_expect(!qz::rpc::XdrHasWalkMembers(xdrs), 0)) return ArmOnForeign<kOp>(xdrs, arms, tag, armAt);
  return ArmIn<kOp>(xdrs, arms, tag, armAt);
}
template XdrBool CodeArmAs<XDR_ENCODE>(XdrStream *, const ArmTable &, uint32_t, char *);
template XdrBool CodeArmAs<XDR_DECODE>(XdrStream *, const ArmTable &, uint32_t, char *);
template XdrBool CodeArmAs<XDR_FREE>(XdrStream *, const ArmTable &, uint32_t, char *);

XdrBool CodeArm(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt) {
  switch (xdrs->op) {
    case XDR_ENCODE: return CodeArmAs<XDR_ENCODE>(xdrs, arms, tag, armAt);
    case XDR_DECODE: return CodeArmAs<XDR_DECODE>(xdrs, arms, tag, armAt);
    case XDR_FREE: return CodeArmAs<XDR_FREE>(xdrs, arms, tag, armAt);
  }
  return 0;
}

namespace {

// The failure path of the calling thread's last failed walk.
constexpr size_t kFailureRoom = 512;
__thread char tLastFailure[kFailureRoom];

// A walk that failed: its members, outermost first, become the thread's
// failure text, written to the stream's log at debug level too.
__attribute__((noinline, cold)) void WalkFailed(XdrStream *xdrs, const WalkTextCache &cache) {
  if (cache.failedCount == 0 || xdrs->op == XDR_FREE) return;
  const uint32_t kept = cache.failedCount < kWalkFailedNames ? cache.failedCount : kWalkFailedNames;
  size_t used = 0;
  auto put = [&](const char *text) {
    const size_t n = std::strlen(text);
    if (used + n >= kFailureRoom) return;
    std::memcpy(tLastFailure + used, text, n);
    used += n;
  };
  if (kept < cache.failedCount) put("...");
  for (uint32_t i = kept; i-- > 0;) {
    if (used != 0) put(".");
    put(cache.failed[i]);
  }
  tLastFailure[used] = '\0';
  qz::rpc::XdrLog(xdrs->ctx, 7, "xdr: cannot %s member %s", xdrs->op == XDR_ENCODE ? "encode" : "decode",
                  tLastFailure);
}

// The outermost record of a walk: keeps the text state its codecs look up
// while the walk lasts, and its failure path.
__attribute__((noinline)) XdrBool CodeOutermost(XdrStream *xdrs, const Member *members, size_t count,
                                                void *record) {
  WalkTextCache cache;
  xdrs->walkContext = &cache;
  XdrBool ok = CodeRecord(xdrs, members, count, record);
  xdrs->walkContext = nullptr;
  if (!ok) WalkFailed(xdrs, cache);
  return ok;
}

// The outermost record on a stream a host made: the walk runs on a
// forwarding stream of ours over it, which carries the walk's members, so
// that every level below it sees a stream of ours and the host's record is
// never written past its documented members.
__attribute__((noinline)) XdrBool CodeOutermostForeign(XdrStream *xdrs, const Member *members, size_t count,
                                                       void *record) {
  XdrStream ours;
  qz::rpc::XdrForwardCreate(&ours, xdrs);
  return CodeOutermost(&ours, members, count, record);
}

}  // namespace

// Whether the stream is ours or a host's is decided once, by the outermost
// record; every nested record of the walk then takes the one path below,
// with its member walk inline.
XdrBool CodeRecord(XdrStream *xdrs, const Member *members, size_t count, void *record) {
  if (__builtin_expect(!qz::rpc::XdrHasWalkMembers(xdrs), 0)) {
    return CodeOutermostForeign(xdrs, members, count, record);
  }
  if (__builtin_expect(xdrs->walkContext == nullptr, 0)) return CodeOutermost(xdrs, members, count, record);
  DepthScope depth(&xdrs->depth);
  char *base = static_cast<char *>(record);
  XdrOp op = xdrs->op;
  if (op == XDR_ENCODE) return depth.ok() && Walk<XDR_ENCODE>(xdrs, members, count, base);
  if (op == XDR_DECODE) return depth.ok() && Walk<XDR_DECODE>(xdrs, members, count, base);
  if (op != XDR_FREE || !depth.ok(true)) return 0;
  // Free mode visits every member, so one member that cannot be walked never
  // leaves the others allocated.
  for (size_t i = 0; i < count; ++i) CodeOne<XDR_FREE>(xdrs, members[i], base);
  return 1;
}

const char *LastWalkFailure() { return tLastFailure; }

}  // namespace qz::wire
