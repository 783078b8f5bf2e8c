/*
 * Client stubs: one function `qz<procedure>_<version>` per remote procedure
 * and program version (stub_table.def). A stub takes its reply buffer from
 * the session (one per stub), zeroes it, calls the server and returns the
 * buffer, or null when the call failed. The mapping layer tells calls apart
 * only by the stub's address, so every stub is a function of its own.
 */
#ifndef QZ_STUBS_STUBS_H
#define QZ_STUBS_STUBS_H

#include <cstddef>
#include <cstdint>

#include "rpc/clnt.h"
#include "rpc/xdr/xdr.h"

/* A client stub: (request record, client handle) -> reply buffer or null. */
typedef void *(*QzStubFn)(void *request, RpcClient *clnt);

/* What the table says of one stub. */
struct QzStubInfo {
  const char *family;   /* "qzgetserverinfo" */
  uint32_t version;     /* program version 7-14 */
  uint32_t procedure;
  XdrProc request;
  XdrProc reply;
  uint32_t requestSize; /* sizeof the request record */
  uint32_t replySize;   /* sizeof the reply record */
  bool noHeader;        /* request and reply without request header */
  bool direct;          /* the handle's call itself, no envelope, no limit */
  QzStubFn stub;
};

#define QZ_STUB(family, version, proc, Req, Rep, flags) void *family##_##version(void *request, RpcClient *clnt);
#include "stubs/stub_table.def"
#undef QZ_STUB

namespace qz::stubs {

/* Number of stubs: the size of the session's reply-buffer table is derived
 * from it. */
extern const uint32_t kStubCount;

/* Row of the stub at `slot` (< kStubCount). */
const QzStubInfo &StubAt(uint32_t slot);
/* Row of a stub function; null when the address is not a stub. */
const QzStubInfo *FindStub(QzStubFn stub);
/* The stub of a procedure at a program version; null when there is none. */
QzStubFn StubFor(uint32_t procedure, uint32_t version);

}  // namespace qz::stubs

#endif
