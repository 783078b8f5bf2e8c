/*
 * A client handle without a network for the call-primitive tests: its call
 * operation encodes the arguments into bytes (as a transport would, at that
 * moment, with the session's guards as they are then), hands them to a
 * handler playing the server, and decodes the handler's reply bytes.
 */
#ifndef QZ_TESTS_STUBS_FAKE_CLIENT_H
#define QZ_TESTS_STUBS_FAKE_CLIENT_H

#include <cstdint>
#include <functional>
#include <vector>

#include "rpc/clnt.h"
#include "wire/wire_test_util.h"

namespace stubtest {

using wiretest::Bytes;

struct FakeClient {
  RpcClient handle = {};
  RpcClientOps ops = {};
  int calls = 0;
  uint32_t lastProc = 0;
  RpcTimeval lastTimeout = {};
  Bytes lastArgs;
  /* (procedure, argument bytes, reply bytes out) -> transport status. */
  std::function<RpcCallStatus(uint32_t, const Bytes &, Bytes *)> serve;

  FakeClient() {
    ops.call = Call;
    handle.ops = &ops;
    handle.priv = this;
  }
  RpcClient *get() { return &handle; }

  static RpcCallStatus Call(RpcClient *cl, uint32_t proc, XdrProc xargs, void *argsp, XdrProc xres,
                            void *resp, RpcTimeval timeout) {
    auto *self = static_cast<FakeClient *>(cl->priv);
    ++self->calls;
    self->lastProc = proc;
    self->lastTimeout = timeout;
    if (!wiretest::Encode(xargs, argsp, &self->lastArgs)) return RPC_CANTENCODEARGS;
    Bytes reply;
    RpcCallStatus st = self->serve ? self->serve(proc, self->lastArgs, &reply) : RPC_SUCCESS;
    if (st != RPC_SUCCESS) return st;
    if (!wiretest::Decode(xres, reply, resp)) return RPC_CANTDECODERES;
    return RPC_SUCCESS;
  }
};

}  // namespace stubtest

#endif
