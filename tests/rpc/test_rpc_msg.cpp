/*
 * Call and reply headers: encodings on the inline and the field-by-field
 * path against libtirpc, decoding of libtirpc's headers on both paths, the
 * failure cases, the reply-to-error mapping and AUTH_NONE.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "oracle_tirpc.h"
#include "rpc/auth.h"
#include "rpc/rpc_msg.h"
#include "rpc_test_util.h"
#include "base/qz_alloc.h"

using qz::rpc::AuthDestroy;
using qz::rpc::AuthMarshal;
using qz::rpc::AuthNextVerf;
using qz::rpc::AuthRefresh;
using qz::rpc::AuthValidate;
using qz::rpc::slseterr_reply;

using rpctest::Be32;
using rpctest::Bytes;
using rpctest::Cat;

namespace {

char *NoInline(XdrStream *, uint32_t) { return nullptr; }

class MsgTest : public rpctest::ContextTest {
 protected:
  void SetUp() override {
    ContextTest::SetUp();
    noInlineOps = *xdrmem_ops();
    noInlineOps.inlinebuf = NoInline;
  }
  // Runs `fn` on an encoding memory stream, with or without inline regions.
  Bytes EncodePath(bool inl, const std::function<XdrBool(XdrStream *)> &fn) {
    return Encode([&](XdrStream *x) {
      if (!inl) x->ops = &noInlineOps;
      return fn(x);
    });
  }
  XdrBool DecodePath(bool inl, const Bytes &in, const std::function<XdrBool(XdrStream *)> &fn) {
    return Decode(in, [&](XdrStream *x) {
      if (!inl) x->ops = &noInlineOps;
      return fn(x);
    });
  }
  // A message that must not decode.
  struct BadCase {
    const char *name;
    Bytes bytes;
  };
  // Every case fails with `codec` on both paths; with `release`, what a
  // failed decode kept is freed afterwards (the sanitizer sees any leak).
  void ExpectDecodeFails(const std::vector<BadCase> &cases,
                         XdrBool (*codec)(XdrStream *, rpc_msg *), bool release) {
    for (const BadCase &k : cases) {
      for (bool inl : {true, false}) {
        SCOPED_TRACE(testing::Message() << k.name << " inline " << inl);
        rpc_msg d;
        std::memset(&d, 0, sizeof d);
        EXPECT_FALSE(DecodePath(inl, k.bytes, [&](XdrStream *x) { return codec(x, &d); }));
        if (release) slxdr_free(ctx, reinterpret_cast<XdrProc>(codec), &d);
      }
    }
  }
  XdrOps noInlineOps;
};

Bytes Body(size_t n, unsigned char seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i);
  return b;
}

struct AuthStore {
  std::vector<char> bytes;
  void Into(const oracle::Auth &a, opaque_auth *o) {
    bytes.assign(a.body.begin(), a.body.end());
    o->oa_flavor = a.flavor;
    o->oa_base = bytes.empty() ? nullptr : bytes.data();
    o->oa_length = static_cast<uint32_t>(bytes.size());
  }
};

Bytes AuthBytes(const opaque_auth &o) { return Bytes(o.oa_base, o.oa_base + o.oa_length); }

TEST_F(MsgTest, CallHeaderTemplate) {
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  m.rm_xid = 0xCAFEBABE;
  m.ru.RM_cmb.cb_prog = 390620;
  m.ru.RM_cmb.cb_vers = 14;
  EXPECT_EQ(Encode([&](XdrStream *x) { return xdr_callhdr(x, &m); }),
            oracle::CallHdr(0xCAFEBABE, 390620, 14));
  EXPECT_EQ(m.rm_direction, CALL);
  EXPECT_EQ(m.ru.RM_cmb.cb_rpcvers, 2u);
  EXPECT_FALSE(Decode(oracle::CallHdr(1, 2, 3), [&](XdrStream *x) { return xdr_callhdr(x, &m); }));
}

TEST_F(MsgTest, CallMessagesMatchOracleOnBothPaths) {
  std::vector<oracle::Call> calls;
  for (size_t credLen : {size_t{0}, size_t{5}, size_t{400}}) {
    for (size_t verfLen : {size_t{0}, size_t{3}}) {
      oracle::Call c;
      c.xid = 0x01020304u + static_cast<uint32_t>(credLen);
      c.prog = 390620;
      c.vers = 14;
      c.proc = 77;
      c.cred = {1, Body(credLen, 0x10)};
      c.verf = {6, Body(verfLen, 0x80)};
      calls.push_back(c);
    }
  }
  for (const oracle::Call &c : calls) {
    for (bool inl : {true, false}) {
      SCOPED_TRACE(testing::Message() << "cred " << c.cred.body.size() << " verf "
                                      << c.verf.body.size() << " inline " << inl);
      rpc_msg m;
      std::memset(&m, 0, sizeof m);
      AuthStore cs, vs;
      m.rm_xid = c.xid;
      m.rm_direction = CALL;
      m.ru.RM_cmb.cb_rpcvers = 2;
      m.ru.RM_cmb.cb_prog = c.prog;
      m.ru.RM_cmb.cb_vers = c.vers;
      m.ru.RM_cmb.cb_proc = c.proc;
      cs.Into(c.cred, &m.ru.RM_cmb.cb_cred);
      vs.Into(c.verf, &m.ru.RM_cmb.cb_verf);
      Bytes ours = EncodePath(inl, [&](XdrStream *x) { return xdr_callmsg(x, &m); });
      EXPECT_EQ(ours, oracle::CallMsg(c));
      oracle::Call back;
      ASSERT_TRUE(oracle::DecodeCallMsg(ours, &back));
      EXPECT_EQ(back.cred.body, c.cred.body);

      // Decode libtirpc's bytes into null bodies (allocated) ...
      rpc_msg d;
      std::memset(&d, 0, sizeof d);
      ASSERT_TRUE(DecodePath(inl, oracle::CallMsg(c), [&](XdrStream *x) { return xdr_callmsg(x, &d); }));
      EXPECT_EQ(d.rm_xid, c.xid);
      EXPECT_EQ(d.ru.RM_cmb.cb_proc, c.proc);
      EXPECT_EQ(d.ru.RM_cmb.cb_cred.oa_flavor, 1);
      EXPECT_EQ(AuthBytes(d.ru.RM_cmb.cb_cred), c.cred.body);
      EXPECT_EQ(AuthBytes(d.ru.RM_cmb.cb_verf), c.verf.body);
      slxdr_free(ctx, reinterpret_cast<XdrProc>(xdr_callmsg), &d);
      EXPECT_EQ(d.ru.RM_cmb.cb_cred.oa_base, nullptr);
      // ... and into bodies the caller provides.
      std::vector<char> cb(400), vb(400);
      std::memset(&d, 0, sizeof d);
      d.ru.RM_cmb.cb_cred.oa_base = cb.data();
      d.ru.RM_cmb.cb_verf.oa_base = vb.data();
      ASSERT_TRUE(DecodePath(inl, oracle::CallMsg(c), [&](XdrStream *x) { return xdr_callmsg(x, &d); }));
      EXPECT_EQ(AuthBytes(d.ru.RM_cmb.cb_verf), c.verf.body);
      EXPECT_EQ(d.ru.RM_cmb.cb_verf.oa_base, vb.data());
    }
  }
}

TEST_F(MsgTest, BadCallMessagesFail) {
  oracle::Call c;
  c.prog = 1;
  Bytes good = oracle::CallMsg(c);
  ExpectDecodeFails(
      {
          {"reply type", Cat(Be32({0, 1}), Bytes(good.begin() + 8, good.end()))},
          {"rpc version 3", Cat(Be32({0, 0, 3}), Bytes(good.begin() + 12, good.end()))},
          {"credential 401", Cat(Be32({0, 0, 2, 1, 1, 0, 0, 401}), Bytes(404 + 8, 0))},
          {"verifier 401", Cat(Be32({0, 0, 2, 1, 1, 0, 0, 0, 0, 401}), Bytes(404, 0))},
          {"truncated", Bytes(good.begin(), good.end() - 1)},
      },
      xdr_callmsg, true);
  // Encoding a body above 400 bytes fails on both paths.
  std::vector<char> big(401);
  rpc_msg m;
  std::memset(&m, 0, sizeof m);
  m.rm_direction = CALL;
  m.ru.RM_cmb.cb_rpcvers = 2;
  m.ru.RM_cmb.cb_cred.oa_base = big.data();
  m.ru.RM_cmb.cb_cred.oa_length = 401;
  for (bool inl : {true, false}) {
    EXPECT_EQ(EncodePath(inl, [&](XdrStream *x) { return xdr_callmsg(x, &m); }), (Bytes{0xDE, 0xAD}));
  }
}

XdrBool IntProc(XdrStream *x, void *p) { return qz_xdr_int(x, static_cast<int32_t *>(p)); }

TEST_F(MsgTest, RepliesMatchOracleOnBothPaths) {
  std::vector<oracle::Reply> replies;
  auto accepted = [](int32_t stat, size_t verfLen) {
    oracle::Reply r;
    r.xid = 0x11223344;
    r.replyStat = MSG_ACCEPTED;
    r.verf = {3, Body(verfLen, 0x40)};
    r.acceptStat = stat;
    r.result = -99;
    r.low = 11;
    r.high = 14;
    return r;
  };
  for (size_t verfLen : {size_t{0}, size_t{6}, size_t{400}}) {
    for (int32_t stat : {SUCCESS, PROG_UNAVAIL, PROG_MISMATCH, PROC_UNAVAIL, GARBAGE_ARGS, SYSTEM_ERR}) {
      replies.push_back(accepted(stat, verfLen));
    }
  }
  oracle::Reply denied;
  denied.xid = 9;
  denied.replyStat = MSG_DENIED;
  denied.rejectStat = RPC_MISMATCH;
  denied.low = 2;
  denied.high = 2;
  replies.push_back(denied);
  denied.rejectStat = AUTH_ERROR;
  denied.why = 2;
  replies.push_back(denied);

  for (const oracle::Reply &r : replies) {
    for (bool inl : {true, false}) {
      SCOPED_TRACE(testing::Message() << "reply " << r.replyStat << "/" << r.acceptStat << "/"
                                      << r.rejectStat << " verf " << r.verf.body.size()
                                      << " inline " << inl);
      Bytes expected = oracle::ReplyMsg(r);
      rpc_msg m;
      std::memset(&m, 0, sizeof m);
      AuthStore vs;
      int32_t result = r.result;
      m.rm_xid = r.xid;
      m.rm_direction = REPLY;
      m.ru.RM_rmb.rp_stat = r.replyStat;
      if (r.replyStat == MSG_ACCEPTED) {
        accepted_reply &ar = m.ru.RM_rmb.ru.RP_ar;
        vs.Into(r.verf, &ar.ar_verf);
        ar.ar_stat = r.acceptStat;
        if (r.acceptStat == SUCCESS) {
          ar.ru.AR_results.where = &result;
          ar.ru.AR_results.proc = IntProc;
        } else {
          ar.ru.AR_versions.low = r.low;
          ar.ru.AR_versions.high = r.high;
        }
      } else {
        rejected_reply &rr = m.ru.RM_rmb.ru.RP_dr;
        rr.rj_stat = r.rejectStat;
        if (r.rejectStat == RPC_MISMATCH) {
          rr.ru.RJ_versions.low = r.low;
          rr.ru.RJ_versions.high = r.high;
        } else {
          rr.ru.RJ_why = r.why;
        }
      }
      Bytes ours = EncodePath(inl, [&](XdrStream *x) { return xdr_replymsg(x, &m); });
      EXPECT_EQ(ours, expected);
      oracle::Reply back;
      ASSERT_TRUE(oracle::DecodeReplyMsg(ours, &back));

      rpc_msg d;
      std::memset(&d, 0, sizeof d);
      int32_t got = 0;
      d.ru.RM_rmb.ru.RP_ar.ru.AR_results.where = &got;
      d.ru.RM_rmb.ru.RP_ar.ru.AR_results.proc = IntProc;
      ASSERT_TRUE(DecodePath(inl, expected, [&](XdrStream *x) { return xdr_replymsg(x, &d); }));
      EXPECT_EQ(d.rm_xid, r.xid);
      EXPECT_EQ(d.ru.RM_rmb.rp_stat, r.replyStat);
      if (r.replyStat == MSG_ACCEPTED) {
        const accepted_reply &ar = d.ru.RM_rmb.ru.RP_ar;
        EXPECT_EQ(ar.ar_stat, r.acceptStat);
        EXPECT_EQ(AuthBytes(ar.ar_verf), r.verf.body);
        if (r.acceptStat == SUCCESS) {
          EXPECT_EQ(got, -99);
        }
        if (r.acceptStat == PROG_MISMATCH) {
          EXPECT_EQ(ar.ru.AR_versions.low, 11u);
          EXPECT_EQ(ar.ru.AR_versions.high, 14u);
        }
        std::free(d.ru.RM_rmb.ru.RP_ar.ar_verf.oa_base);
      } else {
        const rejected_reply &rr = d.ru.RM_rmb.ru.RP_dr;
        EXPECT_EQ(rr.rj_stat, r.rejectStat);
        if (r.rejectStat == AUTH_ERROR) {
          EXPECT_EQ(rr.ru.RJ_why, 2);
        }
      }
    }
  }
}

TEST_F(MsgTest, BadRepliesFail) {
  oracle::Reply ok;
  ok.replyStat = MSG_ACCEPTED;
  ok.acceptStat = PROC_UNAVAIL;
  Bytes good = oracle::ReplyMsg(ok);
  ExpectDecodeFails(
      {
          {"call type", Cat(Be32({0, 0}), Bytes(good.begin() + 8, good.end()))},
          {"reply status 2", Be32({0, 1, 2, 0, 0, 0})},
          {"reject status 5", Be32({0, 1, 1, 5})},
          {"verifier 401", Cat(Be32({0, 1, 0, 0, 401}), Bytes(404 + 4, 0))},
          {"truncated", Bytes(good.begin(), good.end() - 1)},
      },
      xdr_replymsg, false);
  // A 400-byte verifier decodes.
  ok.verf.body = Bytes(400, 7);
  rpc_msg d;
  std::memset(&d, 0, sizeof d);
  ASSERT_TRUE(Decode(oracle::ReplyMsg(ok), [&](XdrStream *x) { return xdr_replymsg(x, &d); }));
  EXPECT_EQ(d.ru.RM_rmb.ru.RP_ar.ar_verf.oa_length, 400u);
  std::free(d.ru.RM_rmb.ru.RP_ar.ar_verf.oa_base);
}

TEST_F(MsgTest, ReplyToCallError) {
  struct Case {
    int32_t replyStat, stat;
    RpcCallStatus want;
    int32_t s1, s2;  // checked for RPC_FAILED
  } cases[] = {
      {MSG_ACCEPTED, SUCCESS, RPC_SUCCESS, 0, 0},
      {MSG_ACCEPTED, PROG_UNAVAIL, RPC_PROGUNAVAIL, 0, 0},
      {MSG_ACCEPTED, PROG_MISMATCH, RPC_PROGVERSMISMATCH, 0, 0},
      {MSG_ACCEPTED, PROC_UNAVAIL, RPC_PROCUNAVAIL, 0, 0},
      {MSG_ACCEPTED, GARBAGE_ARGS, RPC_CANTDECODEARGS, 0, 0},
      {MSG_ACCEPTED, SYSTEM_ERR, RPC_SYSTEMERROR, 0, 0},
      {MSG_ACCEPTED, 7, RPC_FAILED, 0, 7},
      {MSG_DENIED, RPC_MISMATCH, RPC_VERSMISMATCH, 0, 0},
      {MSG_DENIED, AUTH_ERROR, RPC_AUTHERROR, 0, 0},
      {MSG_DENIED, 9, RPC_FAILED, 1, 9},
      {2, 0, RPC_FAILED, 2, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.replyStat << "/" << c.stat);
    rpc_msg m;
    std::memset(&m, 0, sizeof m);
    m.ru.RM_rmb.rp_stat = c.replyStat;
    if (c.replyStat == MSG_ACCEPTED) {
      m.ru.RM_rmb.ru.RP_ar.ar_stat = c.stat;
      m.ru.RM_rmb.ru.RP_ar.ru.AR_versions.low = 3;
      m.ru.RM_rmb.ru.RP_ar.ru.AR_versions.high = 5;
    } else if (c.replyStat == MSG_DENIED) {
      m.ru.RM_rmb.ru.RP_dr.rj_stat = c.stat;
      if (c.stat == AUTH_ERROR) {
        m.ru.RM_rmb.ru.RP_dr.ru.RJ_why = 2;
      } else {
        m.ru.RM_rmb.ru.RP_dr.ru.RJ_versions.low = 3;
        m.ru.RM_rmb.ru.RP_dr.ru.RJ_versions.high = 5;
      }
    }
    RpcError e;
    std::memset(&e, 0xAB, sizeof e);
    slseterr_reply(&m, &e);
    EXPECT_EQ(e.status, c.want);
    if (c.want == RPC_FAILED) {
      EXPECT_EQ(e.u.lb.s1, c.s1);
      if (c.s2 >= 0) {
        EXPECT_EQ(e.u.lb.s2, c.s2);
      }
    }
    if (c.want == RPC_PROGVERSMISMATCH || c.want == RPC_VERSMISMATCH) {
      EXPECT_EQ(e.u.vers.low, 3u);
      EXPECT_EQ(e.u.vers.high, 5u);
    }
    if (c.want == RPC_AUTHERROR) {
      EXPECT_EQ(e.u.authReason, 2);
    }
  }
}

TEST_F(MsgTest, AuthNone) {
  RpcAuth *a = slauthnone_create(ctx);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(slauthnone_create(ctx), a);  // one per context
  EXPECT_EQ(a->cred.oa_flavor, AUTH_NONE);
  EXPECT_EQ(a->verf.oa_length, 0u);
  Bytes marshalled = Encode([&](XdrStream *x) { return AuthMarshal(a, x); });
  EXPECT_EQ(marshalled, Bytes(16, 0));
  EXPECT_EQ(marshalled, oracle::AuthNoneMarshal());
  opaque_auth anyVerf = {5, nullptr, 0};
  EXPECT_TRUE(AuthValidate(a, &anyVerf));
  EXPECT_FALSE(AuthRefresh(a, nullptr));
  AuthNextVerf(a);
  AuthDestroy(a);  // the record lives on with the context
  EXPECT_EQ(slauthnone_create(ctx), a);
  // A context that cannot allocate the record gets null.
  RPCState *other = slrpc_init(nullptr, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  qz::SetAllocFailAt(1);
  EXPECT_EQ(slauthnone_create(other), nullptr);
  qz::SetAllocFailAt(0);
  EXPECT_NE(slauthnone_create(other), nullptr);
  slrpc_quit(other);
}

}  // namespace
