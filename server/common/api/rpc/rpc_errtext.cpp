/*
 * Error texts of the RPC runtime: the texts of call statuses and of
 * authentication reasons, and the composed descriptions of a handle's last
 * error and of the context's create error. The composed texts go into the
 * context's 512-byte error text buffer and are cut to fit it.
 */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rpc/clnt.h"
#include "rpc/netconfig.h"
#include "rpc/tli.h"
#include "base/qz_alloc.h"

using qz::rpc::ClntGetErr;
using qz::rpc::slrpc_dgettext;
using qz::rpc::slrpc_errbuf;

namespace {

const char kDomain[] = "SYS_NETRPC";

const char *const kStatusTexts[] = {
    "RPC: Success",
    "RPC: Can't encode arguments",
    "RPC: Can't decode result",
    "RPC: Unable to send",
    "RPC: Unable to receive",
    "RPC: Timed out",
    "RPC: Incompatible versions of RPC",
    "RPC: Authentication error",
    "RPC: Program unavailable",
    "RPC: Program/version mismatch",
    "RPC: Procedure unavailable",
    "RPC: Server can't decode arguments",
    "RPC: Remote system error",
    "RPC: Unknown host",
    "RPC: Rpcbind failure",
    "RPC: Program not registered",
    "RPC: Failed (unspecified error)",
    "RPC: Unknown protocol",
    "RPC: (unknown error code)",
    "RPC: Remote server address unknown",
    "RPC: Miscellaneous tli error",
    "RPC: Broadcast not supported",
    "RPC: Name to address translation failed",
};
constexpr int kStatusCount = sizeof kStatusTexts / sizeof kStatusTexts[0];

const char *const kAuthTexts[] = {
    "Authentication OK",
    "Invalid client credential",
    "Server rejected credential",
    "Invalid client verifier",
    "Server rejected verifier",
    "Client credential too weak",
    "Invalid server verifier",
    "Failed (unspecified error)",
    "Kerberos generic error",
    "Time of credential expired",
    "Something wrong with kerberos ticket file",
    "Could not decode authenticator",
    "Incorrect network address in kerberos ticket",
};
constexpr int kAuthCount = sizeof kAuthTexts / sizeof kAuthTexts[0];

const char *Tr(const char *text) { return slrpc_dgettext(kDomain, text); }

// Appends formatted text to a bounded buffer; output that does not fit is
// cut (the buffer always stays terminated).
struct Writer {
  char *buf;
  size_t room;
  size_t len;

  void Add(const char *format, ...) __attribute__((format(printf, 2, 3))) {
    if (len + 1 >= room) return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buf + len, room - len, format, args);
    va_end(args);
    if (n < 0) return;
    len += static_cast<size_t>(n);
    if (len >= room) len = room - 1;
  }
};

// The system's text of an error number, or null when it has none.
const char *SysText(int err, char *scratch, size_t room) {
  const char *t = strerror_r(err, scratch, room);
  return t != nullptr && t[0] != '\0' ? t : nullptr;
}

bool KnownTli(RPCState *ctx, int32_t terr) { return terr >= 1 && terr < slt_nerr(ctx); }

}  // namespace

const char *slclnt_sperrno(RPCState *, RpcCallStatus status) {
  int s = static_cast<int>(status);
  if (s < 0 || s >= kStatusCount) return Tr("RPC: (unknown error code)");
  return Tr(kStatusTexts[s]);
}

const char *auth_errmsg(int32_t reason) {
  if (reason < 0 || reason >= kAuthCount) return Tr("Unknown authentication error");
  return Tr(kAuthTexts[reason]);
}

namespace qz::rpc {

char *slrpc_errbuf(RPCState *ctx) {
  if (ctx->errText == nullptr) {
    ctx->errText = static_cast<char *>(qz::Malloc(kRpcErrTextSize));
    if (ctx->errText != nullptr) ctx->errText[0] = '\0';
  }
  return ctx->errText;
}

}  // namespace qz::rpc

char *slclnt_sperror(RPCState *ctx, RpcClient *cl, const char *prefix) {
  char *buf = slrpc_errbuf(ctx);
  if (buf == nullptr) return nullptr;
  RpcError e;
  std::memset(&e, 0, sizeof e);
  if (cl != nullptr) ClntGetErr(cl, &e);
  Writer w = {buf, kRpcErrTextSize, 0};
  buf[0] = '\0';
  char scratch[256];
  w.Add("%s: ", prefix != nullptr ? prefix : "");
  w.Add("%s", slclnt_sperrno(ctx, e.status));
  int s = static_cast<int>(e.status);
  switch (s) {
    case RPC_CANTSEND:
    case RPC_CANTRECV:
      if (e.u.sys.sysErrno != 0) {
        const char *t = SysText(e.u.sys.sysErrno, scratch, sizeof scratch);
        w.Add("; errno = %s", t != nullptr ? t : "");
      }
      if (KnownTli(ctx, e.u.sys.tliErrno)) {
        w.Add("; %s", Tr(slt_errlist(ctx)[e.u.sys.tliErrno]));
      }
      break;
    case RPC_VERSMISMATCH:
      w.Add("; low version = %d, high version = %d", static_cast<int>(e.u.vers.low),
            static_cast<int>(e.u.vers.high));
      break;
    case RPC_AUTHERROR:
      w.Add("%s", Tr("; why = "));
      w.Add("%s", auth_errmsg(e.u.authReason));
      break;
    case RPC_PROGVERSMISMATCH:
      w.Add("; low version = %du, high version = %du", static_cast<int>(e.u.vers.low),
            static_cast<int>(e.u.vers.high));
      break;
    case RPC_TLIERROR:
      if (KnownTli(ctx, e.u.sys.tliErrno)) {
        w.Add("; %s", Tr(slt_errlist(ctx)[e.u.sys.tliErrno]));
      }
      if (e.u.sys.sysErrno != 0) {
        const char *t = SysText(e.u.sys.sysErrno, scratch, sizeof scratch);
        w.Add("; %s", t != nullptr ? t : "");
      }
      break;
    case RPC_N2AXLATEFAILURE:
      w.Add("; %s", slnetdir_sperror(ctx));
      break;
    default:
      if (s == 18 || s > RPC_N2AXLATEFAILURE) {
        w.Add("; s1 = %du, s2 = %du", static_cast<int>(e.u.lb.s1),
              static_cast<int>(e.u.lb.s2));
      }
      break;
  }
  return buf;
}

char *slclnt_spcreateerror(RPCState *ctx, const char *prefix) {
  char *buf = slrpc_errbuf(ctx);
  if (buf == nullptr) return nullptr;
  const RpcCreateError &ce = ctx->createErr;
  Writer w = {buf, kRpcErrTextSize, 0};
  buf[0] = '\0';
  char scratch[256];
  w.Add("%s: ", prefix != nullptr ? prefix : "");
  w.Add("%s", slclnt_sperrno(ctx, ce.status));
  switch (static_cast<int>(ce.status)) {
    case RPC_AUTHERROR:
      w.Add(" - %s", auth_errmsg(ce.error.u.authReason));
      break;
    case RPC_SYSTEMERROR: {
      const char *t = SysText(ce.error.u.sys.sysErrno, scratch, sizeof scratch);
      if (t != nullptr) {
        w.Add(" - %s", t);
      } else {
        w.Add(" - Error %d", static_cast<int>(ce.error.u.sys.sysErrno));
      }
      break;
    }
    case RPC_PMAPFAILURE:
      w.Add(" - %s", slclnt_sperrno(ctx, ce.error.status));
      break;
    case RPC_TLIERROR: {
      int32_t terr = ce.error.u.sys.tliErrno;
      int32_t serr = ce.error.u.sys.sysErrno;
      if (KnownTli(ctx, terr)) {
        w.Add(" - %s", Tr(slt_errlist(ctx)[terr]));
      } else {
        w.Add(" - TLI Error %d", static_cast<int>(terr));
      }
      if (serr >= 1 && serr <= 124) {
        if (serr == 111) {
          w.Add(" (%s)", Tr("Connection refused"));
        } else {
          w.Add(" (Socket error - %d)", static_cast<int>(serr));
        }
      } else {
        const char *t = SysText(serr, scratch, sizeof scratch);
        if (t != nullptr) {
          w.Add(" (%s)", t);
        } else {
          w.Add(" (Error %d)", static_cast<int>(serr));
        }
      }
      break;
    }
    case RPC_N2AXLATEFAILURE:
      w.Add(" - %s", slnetdir_sperror(ctx));
      break;
    default:
      break;
  }
  return buf;
}

void slclnt_perror(RPCState *ctx, RpcClient *cl, const char *prefix) {
  if (ctx->print == nullptr) return;
  const char *text = slclnt_sperror(ctx, cl, prefix);
  if (text == nullptr) return;
  ctx->print(text, ctx->callbackData);
  ctx->print("\n", ctx->callbackData);
}

void slclnt_perrno(RPCState *ctx, RpcCallStatus status) {
  if (ctx->print == nullptr) return;
  ctx->print(slclnt_sperrno(ctx, status), ctx->callbackData);
  ctx->print("\n", ctx->callbackData);
}

void slclnt_pcreateerror(RPCState *ctx, const char *prefix) {
  if (ctx->print == nullptr) return;
  const char *text = slclnt_spcreateerror(ctx, prefix);
  if (text == nullptr) return;
  ctx->print(text, ctx->callbackData);
  ctx->print("\n", ctx->callbackData);
}
