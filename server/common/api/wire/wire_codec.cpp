/*
 * The member-table walk of the wire records (wire_codec.h): one switch over
 * the member encodings, the union dispatch, the per-thread depth count and
 * the guard counters' scope.
 */
#include "wire/wire_codec.h"

#include "wire/wire_session.h"
#include "wire/wire_text.h"

namespace qz::wire {

namespace {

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
  void Arm() {
    if (armed_ || !CurrentTextState(&state_)) return;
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

void TextGuardHold::Raise() {
  TextState st;
  if (!CurrentTextState(&st)) return;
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

/* The member switch, taken inline into the record walk: a record's members
 * cost no call of their own. */
__attribute__((always_inline)) inline XdrBool CodeOne(XdrStream *xdrs, const Member &m, char *base) {
  switch (m.op) {
    case Op::Nothing:
      return 1;
    case Op::Int:
      return qz_xdr_int(xdrs, At<int32_t>(base, m.at));
    case Op::UInt:
      return qz_xdr_u_int(xdrs, At<uint32_t>(base, m.at));
    case Op::UChar:
      return qz_xdr_u_char(xdrs, At<unsigned char>(base, m.at));
    case Op::Bool:
      return qz_xdr_bool(xdrs, At<int32_t>(base, m.at));
    case Op::Double:
      return qz_xdr_double(xdrs, At<double>(base, m.at));
    case Op::String:
      return Qz_xdr_string(xdrs, At<char *>(base, m.at), m.bound);
    case Op::Chars:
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
      return qz_xdr_pointer(xdrs, At<char *>(base, m.at), m.size, m.proc);
    case Op::Record:
      return m.proc(xdrs, base + m.at);
    case Op::Union: {
      uint32_t *tag = At<uint32_t>(base, m.at);
      if (!qz_xdr_u_int(xdrs, tag)) return 0;
      return CodeArm(xdrs, *m.arms, *tag, base + m.at2);
    }
    case Op::GuardOn:
      return xdr_QzsGuardOpaqueOn(xdrs, nullptr);
    case Op::GuardOff:
      return xdr_QzsGuardOpaqueOff(xdrs, nullptr);
  }
  return 0;
}

}  // namespace

XdrBool CodeMember(XdrStream *xdrs, const Member &m, char *base) { return CodeOne(xdrs, m, base); }

XdrBool CodeArm(XdrStream *xdrs, const ArmTable &arms, uint32_t tag, char *armAt) {
  const Arm *a = nullptr;
  if (tag < kArmIndexSize) {
    if (arms.index[tag] >= 0) a = &arms.arms[arms.index[tag]];
  } else {
    for (uint32_t i = 0; i < arms.count && a == nullptr; ++i) {
      if (arms.arms[i].tag == tag) a = &arms.arms[i];
    }
  }
  if (a == nullptr) return xdrs->op == XDR_FREE;
  // The arms values mostly take, without building a member row.
  switch (a->op) {
    case Op::Nothing:
      return 1;
    case Op::Int:
      return qz_xdr_int(xdrs, At<int32_t>(armAt, 0));
    case Op::UInt:
      return qz_xdr_u_int(xdrs, At<uint32_t>(armAt, 0));
    case Op::String:
      return Qz_xdr_string(xdrs, At<char *>(armAt, 0), a->bound);
    case Op::Record:
      return a->proc(xdrs, armAt);
    case Op::Opt:
      return qz_xdr_pointer(xdrs, At<char *>(armAt, 0), a->size, a->proc);
    default:
      break;
  }
  Member m{a->op, 0, 0, a->bound, a->proc, a->size, nullptr};
  return CodeMember(xdrs, m, armAt);
}

namespace {

// The members from the first guard-on on, with both counters put back on
// every return.
XdrBool CodeGuarded(XdrStream *xdrs, const Member *members, size_t count, char *base) {
  GuardRestore restore;
  restore.Arm();
  for (size_t i = 0; i < count; ++i) {
    if (!CodeOne(xdrs, members[i], base)) return 0;
  }
  return 1;
}

}  // namespace

XdrBool CodeRecord(XdrStream *xdrs, const Member *members, size_t count, void *record) {
  DepthScope depth;
  if (!depth.ok(xdrs->op == XDR_FREE)) return 0;
  char *base = static_cast<char *>(record);
  if (xdrs->op == XDR_FREE) {
    // Free mode visits every member, so one member that cannot be walked
    // never leaves the others allocated.
    for (size_t i = 0; i < count; ++i) CodeOne(xdrs, members[i], base);
    return 1;
  }
  for (size_t i = 0; i < count; ++i) {
    if (members[i].op == Op::GuardOn) return CodeGuarded(xdrs, members + i, count - i, base);
    if (!CodeOne(xdrs, members[i], base)) return 0;
  }
  return 1;
}

}  // namespace qz::wire
