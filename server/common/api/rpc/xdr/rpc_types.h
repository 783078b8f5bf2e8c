/*
 * Basic types shared by every layer of the RPC runtime: the boolean result of
 * the XDR and transport routines, call statuses, the error record of a call,
 * the create-error record of a context and the network buffer of the
 * transport layer.
 *
 * The runtime is an internal C++ layer of the client library. Its routines
 * have C-compatible signatures but C++ linkage, so they never collide with a
 * system ONC RPC library that a program (or a test using one as an oracle)
 * links beside it.
 */
#ifndef QZ_RPC_RPC_TYPES_H
#define QZ_RPC_RPC_TYPES_H

#include <cstddef>
#include <cstdint>

/* Result of the XDR and codec routines: 1 true, 0 false. */
typedef int XdrBool;

struct RPCState;
struct XdrStream;

/* Call statuses of a client call (standard ONC RPC numbering). */
enum RpcCallStatus : int32_t {
  RPC_SUCCESS = 0,
  RPC_CANTENCODEARGS = 1,
  RPC_CANTDECODERES = 2,
  RPC_CANTSEND = 3,
  RPC_CANTRECV = 4,
  RPC_TIMEDOUT = 5,
  RPC_VERSMISMATCH = 6,
  RPC_AUTHERROR = 7,
  RPC_PROGUNAVAIL = 8,
  RPC_PROGVERSMISMATCH = 9,
  RPC_PROCUNAVAIL = 10,
  RPC_CANTDECODEARGS = 11,
  RPC_SYSTEMERROR = 12,
  RPC_UNKNOWNHOST = 13,
  RPC_PMAPFAILURE = 14,
  RPC_PROGNOTREGISTERED = 15,
  RPC_FAILED = 16,
  RPC_UNKNOWNPROTO = 17,
  RPC_UNKNOWNADDR = 19,
  RPC_TLIERROR = 20,
  RPC_NOBROADCAST = 21,
  RPC_N2AXLATEFAILURE = 22
};

/* Error record of a call: the status and the member that goes with it. */
struct RpcError {
  RpcCallStatus status;
  union {
    struct {
      int32_t sysErrno;  /* system error number */
      int32_t tliErrno;  /* transport error number */
    } sys;
    int32_t authReason;  /* RFC 5531 auth_stat */
    struct {
      uint32_t low;
      uint32_t high;
    } vers;
    struct {
      int32_t s1;
      int32_t s2;
    } lb;
  } u;
};

/* The context's record of the last failed client creation or rpcbind
 * operation. */
struct RpcCreateError {
  RpcCallStatus status;
  RpcError error;
};

/* A counted buffer of the transport layer: room, bytes used, the bytes. */
struct NetBuf {
  uint32_t maxlen;
  uint32_t len;
  void *buf;
};

#endif
