/*
 * libtirpc side of the test oracle: every routine encodes or decodes with
 * libtirpc's memory or record stream and hands back plain bytes.
 */
#include "oracle_tirpc.h"

#include <rpc/rpc.h>

#include <cstring>
#include <functional>

namespace oracle {
namespace {

// Runs one libtirpc routine over a memory stream and returns the bytes up to the position it
// reached. The buffer is fixed, so a value that needs more than 8192 bytes makes the routine fail.
// A failure is returned as two bytes, which no encoding can equal because XDR output comes in
// multiples of four.
Bytes Encode(const std::function<bool(XDR *)> &fn) {
  std::vector<char> buf(8192);
  XDR x;
  xdrmem_create(&x, buf.data(), buf.size(), XDR_ENCODE);
  bool ok = fn(&x);
  u_int pos = xdr_getpos(&x);
  xdr_destroy(&x);
  if (!ok) return Bytes{0xDE, 0xAD};  // never a valid expectation
  return Bytes(buf.begin(), buf.begin() + pos);
}

// Decodes from a writable copy, as xdrmem_create takes a non-const pointer. Bytes left over after
// the value are not an error. Whatever the routine allocates is the caller's to free, even if the
// result is false.
bool Decode(const Bytes &in, const std::function<bool(XDR *)> &fn) {
  std::vector<char> buf(in.begin(), in.end());
  XDR x;
  xdrmem_create(&x, buf.data(), buf.size(), XDR_DECODE);
  bool ok = fn(&x);
  xdr_destroy(&x);
  return ok;
}

bool_t UnionInt(XDR *x, void *p) { return xdr_int(x, static_cast<int *>(p)); }

}  // namespace

Bytes Int(int32_t v) { return Encode([&](XDR *x) { return xdr_int(x, &v); }); }
Bytes UInt(uint32_t v) { return Encode([&](XDR *x) { return xdr_u_int(x, &v); }); }
Bytes Enum(int32_t v) {
  enum_t e = v;
  return Encode([&](XDR *x) { return xdr_enum(x, &e); });
}
// XDR knows only 0 and 1 here: Bool(5) gives 00 00 00 01.
Bytes Bool(int32_t v) {
  bool_t b = v;
  return Encode([&](XDR *x) { return xdr_bool(x, &b); });
}
// Four bytes on the wire, even where long has 64 bits.
Bytes Long(long v) { return Encode([&](XDR *x) { return xdr_long(x, &v); }); }
Bytes ULong(unsigned long v) { return Encode([&](XDR *x) { return xdr_u_long(x, &v); }); }
// Short and char values also fill a whole four-byte unit, sign-extended when signed: Short(-1)
// gives FF FF FF FF, but UShort(0xFFFF) gives 00 00 FF FF.
Bytes Short(int16_t v) { return Encode([&](XDR *x) { return xdr_short(x, &v); }); }
Bytes UShort(uint16_t v) { return Encode([&](XDR *x) { return xdr_u_short(x, &v); }); }
Bytes Char(char v) { return Encode([&](XDR *x) { return xdr_char(x, &v); }); }
Bytes UChar(unsigned char v) { return Encode([&](XDR *x) { return xdr_u_char(x, &v); }); }
Bytes Float(float v) { return Encode([&](XDR *x) { return xdr_float(x, &v); }); }
Bytes Double(double v) { return Encode([&](XDR *x) { return xdr_double(x, &v); }); }
Bytes Hyper(int64_t v) {
  quad_t q = v;
  return Encode([&](XDR *x) { return xdr_hyper(x, &q); });
}
Bytes UHyper(uint64_t v) {
  u_quad_t q = v;
  return Encode([&](XDR *x) { return xdr_u_hyper(x, &q); });
}
// No count is written, only the bytes and zero padding: 3 bytes give 4.
Bytes Opaque(const Bytes &v) {
  std::vector<char> copy(v.begin(), v.end());
  return Encode([&](XDR *x) { return xdr_opaque(x, copy.data(), copy.size()); });
}
// A count comes before the padded bytes, so 3 bytes give 4 + 3 + 1 = 8. The limit ~0u means no
// limit.
Bytes ByteString(const Bytes &v) {
  std::vector<char> copy(v.begin(), v.end());
  char *p = copy.data();
  u_int n = copy.size();
  return Encode([&](XDR *x) { return xdr_bytes(x, &p, &n, ~0u); });
}
// The length is found by strlen, so a string with a zero byte inside is encoded only up to that
// byte.
Bytes String(const std::string &v) {
  std::string copy = v;
  char *p = &copy[0];
  return Encode([&](XDR *x) { return xdr_string(x, &p, ~0u); });
}
// Count first, then the elements: two integers give 12 bytes, where IntVector below gives 8
// because a vector's length is fixed and not sent.
Bytes IntArray(const std::vector<int32_t> &v) {
  std::vector<int> copy(v.begin(), v.end());
  char *p = reinterpret_cast<char *>(copy.data());
  u_int n = copy.size();
  return Encode([&](XDR *x) {
    return xdr_array(x, &p, &n, ~0u, sizeof(int), reinterpret_cast<xdrproc_t>(xdr_int));
  });
}
Bytes IntVector(const std::vector<int32_t> &v) {
  std::vector<int> copy(v.begin(), v.end());
  return Encode([&](XDR *x) {
    return xdr_vector(x, reinterpret_cast<char *>(copy.data()), copy.size(), sizeof(int),
                      reinterpret_cast<xdrproc_t>(xdr_int));
  });
}
// The elements are char pointers into `copy`, which must not be changed or moved once they are
// taken, since a short string keeps its text inside the string object.
Bytes StringArray(const std::vector<std::string> &v) {
  std::vector<std::string> copy = v;
  std::vector<char *> ptrs;
  for (auto &s : copy) ptrs.push_back(&s[0]);
  char *p = reinterpret_cast<char *>(ptrs.data());
  u_int n = ptrs.size();
  return Encode([&](XDR *x) {
    return xdr_array(x, &p, &n, ~0u, sizeof(char *), reinterpret_cast<xdrproc_t>(xdr_wrapstring));
  });
}
// Discriminant 1 selects the integer and 2 the string. There is no default arm, so another value,
// such as 3, fails and yields Encode's failure bytes. The entry with a null routine ends each
// table.
Bytes Union(int32_t disc, int32_t intArm, const std::string &strArm) {
  std::string copy = strArm;
  char *sp = &copy[0];
  int iv = intArm;
  enum_t d = disc;
  // Each arm is handed the address of its own member.
  if (disc == 1) {
    const xdr_discrim arms[] = {{1, reinterpret_cast<xdrproc_t>(UnionInt)}, {0, nullptr}};
    return Encode([&](XDR *x) {
      return xdr_union(x, &d, reinterpret_cast<char *>(&iv), arms, nullptr);
    });
  }
  const xdr_discrim arms[] = {{2, reinterpret_cast<xdrproc_t>(xdr_wrapstring)}, {0, nullptr}};
  return Encode([&](XDR *x) {
    return xdr_union(x, &d, reinterpret_cast<char *>(&sp), arms, nullptr);
  });
}
// A null pointer gives a single zero word; a pointer to 5 gives 00 00 00 01 00 00 00 05.
Bytes OptionalInt(const int32_t *v) {
  int copy = v ? *v : 0;
  char *p = v ? reinterpret_cast<char *>(&copy) : nullptr;
  return Encode([&](XDR *x) {
    return xdr_pointer(x, &p, sizeof(int), reinterpret_cast<xdrproc_t>(xdr_int));
  });
}
Bytes NetObj(const Bytes &v) {
  std::vector<char> copy(v.begin(), v.end());
  // libtirpc's xdr_netobj is not declared for C++; a netobj is counted
  // bytes of at most MAX_NETOBJ_SZ.
  char *p = copy.data();
  u_int n = copy.size();
  return Encode([&](XDR *x) { return xdr_bytes(x, &p, &n, MAX_NETOBJ_SZ); });
}

// The null pointer asks libtirpc to allocate the text. It is released whenever it is set, apart
// from the result, and `out` is left alone on failure.
bool DecodeString(const Bytes &in, std::string *out) {
  char *p = nullptr;
  bool ok = Decode(in, [&](XDR *x) { return xdr_string(x, &p, ~0u); });
  if (ok && p) *out = p;
  if (p) xdr_free(reinterpret_cast<xdrproc_t>(xdr_wrapstring), &p);
  return ok;
}

bool DecodeIntArray(const Bytes &in, std::vector<int32_t> *out) {
  char *p = nullptr;
  u_int n = 0;
  bool ok = Decode(in, [&](XDR *x) {
    return xdr_array(x, &p, &n, ~0u, sizeof(int), reinterpret_cast<xdrproc_t>(xdr_int));
  });
  // An empty array leaves `p` null and `n` 0, which assigns an empty vector.
  if (ok) {
    int *ints = reinterpret_cast<int *>(p);
    out->assign(ints, ints + n);
  }
  free(p);
  return ok;
}

namespace {
// The opaque_auth only points into `store`, so the store has to live until the message has been
// encoded.
void ToAuth(const Auth &a, opaque_auth *o, std::vector<char> *store) {
  store->assign(a.body.begin(), a.body.end());
  o->oa_flavor = a.flavor;
  o->oa_base = store->empty() ? nullptr : store->data();
  o->oa_length = store->size();
}
void FromAuth(const opaque_auth &o, Auth *a) {
  a->flavor = o.oa_flavor;
  a->body.assign(o.oa_base, o.oa_base + o.oa_length);
}
}  // namespace

// xdr_callhdr fills in the direction and the RPC version itself and stops before the procedure
// number: xid, direction, RPC version, program and version, 20 bytes in all.
Bytes CallHdr(uint32_t xid, uint32_t prog, uint32_t vers) {
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  m.rm_xid = xid;
  m.rm_call.cb_prog = prog;
  m.rm_call.cb_vers = vers;
  return Encode([&](XDR *x) { return xdr_callhdr(x, &m); });
}

// Six words and then the credential and verifier, each a flavor, a length and a padded body. With
// both bodies empty that is 24 + 8 + 8 = 40 bytes.
Bytes CallMsg(const Call &c) {
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  std::vector<char> cs, vs;
  m.rm_xid = c.xid;
  m.rm_direction = CALL;
  m.rm_call.cb_rpcvers = 2;
  m.rm_call.cb_prog = c.prog;
  m.rm_call.cb_vers = c.vers;
  m.rm_call.cb_proc = c.proc;
  ToAuth(c.cred, &m.rm_call.cb_cred, &cs);
  ToAuth(c.verf, &m.rm_call.cb_verf, &vs);
  return Encode([&](XDR *x) { return xdr_callmsg(x, &m); });
}

bool DecodeCallMsg(const Bytes &in, Call *out) {
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  // Bodies are decoded into these buffers because their addresses are set beforehand; 400 is the
  // most bytes an RPC authenticator body may have.
  std::vector<char> cs(400), vs(400);
  m.rm_call.cb_cred.oa_base = cs.data();
  m.rm_call.cb_verf.oa_base = vs.data();
  if (!Decode(in, [&](XDR *x) { return xdr_callmsg(x, &m); })) return false;
  out->xid = m.rm_xid;
  out->prog = m.rm_call.cb_prog;
  out->vers = m.rm_call.cb_vers;
  out->proc = m.rm_call.cb_proc;
  FromAuth(m.rm_call.cb_cred, &out->cred);
  FromAuth(m.rm_call.cb_verf, &out->verf);
  return true;
}

Bytes ReplyMsg(const Reply &r) {
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  std::vector<char> vs;
  int result = r.result;
  m.rm_xid = r.xid;
  m.rm_direction = REPLY;
  m.rm_reply.rp_stat = static_cast<reply_stat>(r.replyStat);
  // The accepted and rejected forms share one union, so only the one that replyStat names is
  // filled in.
  if (r.replyStat == MSG_ACCEPTED) {
    ToAuth(r.verf, &m.acpted_rply.ar_verf, &vs);
    m.acpted_rply.ar_stat = static_cast<accept_stat>(r.acceptStat);
    m.acpted_rply.ar_vers.low = r.low;
    m.acpted_rply.ar_vers.high = r.high;
    // The results share storage with the version range set above, so they are written last and
    // replace it for a successful reply.
    if (r.acceptStat == SUCCESS) {
      m.acpted_rply.ar_results.where = reinterpret_cast<char *>(&result);
      m.acpted_rply.ar_results.proc = reinterpret_cast<xdrproc_t>(xdr_int);
    }
  } else {
    m.rjcted_rply.rj_stat = static_cast<reject_stat>(r.rejectStat);
    m.rjcted_rply.rj_vers.low = r.low;
    m.rjcted_rply.rj_vers.high = r.high;
    // The reason overlays the version range in the same way, so it is stored only for an
    // authentication error.
    if (r.rejectStat == AUTH_ERROR) m.rjcted_rply.rj_why = static_cast<auth_stat>(r.why);
  }
  return Encode([&](XDR *x) { return xdr_replymsg(x, &m); });
}

// The place and routine for the result must be set before decoding, since libtirpc calls them
// itself when the reply is a success. For other replies the result stays 0.
bool DecodeReplyMsg(const Bytes &in, Reply *out) {
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  int result = 0;
  // Null makes libtirpc allocate the verifier body, which is freed at the end.
  m.acpted_rply.ar_verf.oa_base = nullptr;
  m.acpted_rply.ar_results.where = reinterpret_cast<char *>(&result);
  m.acpted_rply.ar_results.proc = reinterpret_cast<xdrproc_t>(xdr_int);
  bool ok = Decode(in, [&](XDR *x) { return xdr_replymsg(x, &m); });
  if (ok) {
    out->xid = m.rm_xid;
    out->replyStat = m.rm_reply.rp_stat;
    if (m.rm_reply.rp_stat == MSG_ACCEPTED) {
      FromAuth(m.acpted_rply.ar_verf, &out->verf);
      out->acceptStat = m.acpted_rply.ar_stat;
      // Only for this status does the union hold versions; otherwise it may still hold the
      // result's address and routine.
      if (out->acceptStat == PROG_MISMATCH) {
        out->low = m.acpted_rply.ar_vers.low;
        out->high = m.acpted_rply.ar_vers.high;
      }
      out->result = result;
    } else {
      out->rejectStat = m.rjcted_rply.rj_stat;
      // The range and the reason occupy the same storage, so read them according to rejectStat:
      // after an authentication error, low is just the reason again.
      out->low = m.rjcted_rply.rj_vers.low;
      out->high = m.rjcted_rply.rj_vers.high;
      out->why = m.rjcted_rply.rj_why;
    }
  }
  // A rejected reply has other data where the verifier would be, so nothing is freed then. If
  // decoding stops early, the zeroed message reads as accepted and the null pointer is harmless to
  // free.
  if (m.rm_reply.rp_stat == MSG_ACCEPTED) free(m.acpted_rply.ar_verf.oa_base);
  return ok;
}

// The marshalled form is an empty credential and an empty verifier, 16 zero bytes.
Bytes AuthNoneMarshal() {
  AUTH *a = authnone_create();
  Bytes out = Encode([&](XDR *x) { return AUTH_MARSHALL(a, x); });
  AUTH_DESTROY(a);
  return out;
}

namespace {
// The far end of a record stream: writes append to `out`, and reads take from it at `readPos`.
struct Sink {
  Bytes out;
  size_t readPos = 0;
};
int SinkWrite(void *h, void *buf, int len) {
  Sink *s = static_cast<Sink *>(h);
  unsigned char *b = static_cast<unsigned char *>(buf);
  s->out.insert(s->out.end(), b, b + len);
  return len;
}
// May return fewer bytes than asked for. At the end it returns -1, so that the stream fails
// instead of waiting for more.
int SinkRead(void *h, void *buf, int len) {
  Sink *s = static_cast<Sink *>(h);
  size_t left = s->out.size() - s->readPos;
  if (left == 0) return -1;
  size_t n = left < static_cast<size_t>(len) ? left : static_cast<size_t>(len);
  std::memcpy(buf, s->out.data() + s->readPos, n);
  s->readPos += n;
  return static_cast<int>(n);
}
}  // namespace

// Each payload becomes one record, flushed at once. Three bytes give the header 80 00 00 08, the
// count, the bytes and one of padding: 12 bytes. The top bit marks the last fragment; a payload
// larger than the send buffer is split over several. A failure returns no bytes at all.
Bytes RecordsOut(const std::vector<Bytes> &payloads, uint32_t sendSize) {
  Sink sink;
  XDR x;
  // xdrrec_create does not set the direction, so x_op is set by hand.
  xdrrec_create(&x, sendSize, sendSize, &sink, SinkRead, SinkWrite);
  x.x_op = XDR_ENCODE;
  for (const Bytes &p : payloads) {
    std::vector<char> copy(p.begin(), p.end());
    char *ptr = copy.data();
    u_int n = copy.size();
    if (!xdr_bytes(&x, &ptr, &n, ~0u) || !xdrrec_endofrecord(&x, 1)) {
      xdr_destroy(&x);
      return Bytes{};
    }
  }
  xdr_destroy(&x);
  return sink.out;
}

bool RecordsIn(const Bytes &stream, uint32_t recvSize, size_t count, std::vector<Bytes> *out) {
  Sink src;
  src.out = stream;
  XDR x;
  xdrrec_create(&x, recvSize, recvSize, &src, SinkRead, SinkWrite);
  x.x_op = XDR_DECODE;
  bool ok = true;
  for (size_t i = 0; i < count && ok; ++i) {
    char *p = nullptr;
    u_int n = 0;
    // A decoding record stream must be moved to the next record before each read, the first
    // included. Payloads read before a failure stay in `out`.
    ok = xdrrec_skiprecord(&x) && xdr_bytes(&x, &p, &n, ~0u);
    if (ok) out->emplace_back(p, p + n);
    free(p);
  }
  xdr_destroy(&x);
  return ok;
}

std::string StatusText(int32_t status) {
  return clnt_sperrno(static_cast<enum clnt_stat>(status));
}

namespace {
// The geterr operation receives no data of the caller's, so the error is passed through this
// variable; calls to AuthReasonText must therefore not overlap.
rpc_err gAuthError;
void AuthGetErr(CLIENT *, rpc_err *e) { *e = gAuthError; }
}  // namespace

std::string AuthReasonText(int32_t reason) {
  // clnt_sperror reads the error through the handle's operation table, so a
  // handle whose only operation is geterr is enough.
  std::memset(&gAuthError, 0, sizeof gAuthError);
  gAuthError.re_status = RPC_AUTHERROR;
  gAuthError.re_why = static_cast<enum auth_stat>(reason);
  CLIENT::clnt_ops ops;
  std::memset(&ops, 0, sizeof ops);
  ops.cl_geterr = AuthGetErr;
  CLIENT cl;
  std::memset(&cl, 0, sizeof cl);
  cl.cl_ops = &ops;
  // Copied into a string at once, because clnt_sperror returns a buffer that it uses again.
  std::string text = clnt_sperror(&cl, "");
  const std::string mark = "why = ";
  size_t at = text.find(mark);
  if (at == std::string::npos) return text;
  // Keeps only what follows the mark, then drops the line end; text without the mark was already
  // returned whole.
  text.erase(0, at + mark.size());
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace oracle
