/*
 * The stub table and the one routine every stub runs (stubs.h).
 *
 * Each stub passes its own slot number, so no two stubs share code and each
 * has its own reply buffer in the session. A failed call releases whatever a
 * partial decode left in the buffer and zeroes it, so the buffer never holds
 * memory that nobody will free.
 */
#include "stubs/stubs.h"

#include <cstring>

#include "stubs/clntcall/clnt_call.h"
#include "rpc/rpc_state.h"
#include "runtime/client_services.h"
#include "wire/wire_records.h"

using qz::rpc::RpcStateIsReal;

namespace {

enum StubSlot : uint32_t {
#define QZ_STUB(family, version, proc, Req, Rep, flags) kSlot_##family##_##version,
#include "stubs/stub_table.def"
#undef QZ_STUB
  kSlotCount
};

constexpr bool kNoHeader_0 = false, kDirect_0 = false;
constexpr bool kNoHeader_NOHDR = true, kDirect_NOHDR = false;
constexpr bool kNoHeader_DIRECT = false, kDirect_DIRECT = true;

/* The stubs' own time-out argument; the call primitive uses its fixed one. */
const RpcTimeval kStubTimeout = {25, 0};

const QzStubInfo kStubs[] = {
#define QZ_STUB(family, version, proc, Req, Rep, flags)                                   \
  {#family, version, proc, reinterpret_cast<XdrProc>(xdr_##Req),                          \
   reinterpret_cast<XdrProc>(xdr_##Rep), static_cast<uint32_t>(sizeof(Req)),                 \
   static_cast<uint32_t>(sizeof(Rep)), kNoHeader_##flags,                                   \
   kDirect_##flags, family##_##version},
#include "stubs/stub_table.def"
#undef QZ_STUB
};
static_assert(sizeof kStubs / sizeof kStubs[0] == kSlotCount, "one row per slot");

RPCState *FreeContext() {
  RPCState *ctx = GetRPCStatePtr();
  return RpcStateIsReal(ctx) ? ctx : nullptr;
}

void *CallStub(uint32_t slot, void *request, RpcClient *clnt) {
  const QzStubInfo &e = kStubs[slot];
  void *buffer = AssignRPCBufferStruct(e.replySize, slot, kSlotCount);
  if (buffer == nullptr) return nullptr;
  std::memset(buffer, 0, e.replySize);
  RpcCallStatus st;
  if (e.direct) {
    st = clnt != nullptr ? clnt->ops->call(clnt, e.procedure, e.request, request, e.reply, buffer,
                                           TIMEOUT)
                         : RPC_FAILED;
  } else {
    st = qz_clnt_call(clnt, e.procedure, e.request, request, e.reply, buffer, kStubTimeout);
  }
  if (st == RPC_SUCCESS) return buffer;
  slxdr_free(FreeContext(), e.reply, buffer);
  std::memset(buffer, 0, e.replySize);
  return nullptr;
}

}  // namespace

#define QZ_STUB(family, version, proc, Req, Rep, flags)              \
  void *family##_##version(void *request, RpcClient *clnt) {         \
    return CallStub(kSlot_##family##_##version, request, clnt);      \
  }
#include "stubs/stub_table.def"
#undef QZ_STUB

namespace qz::stubs {

const uint32_t kStubCount = kSlotCount;

const QzStubInfo &StubAt(uint32_t slot) { return kStubs[slot]; }

const QzStubInfo *FindStub(QzStubFn stub) {
  for (const QzStubInfo &e : kStubs) {
    if (e.stub == stub) return &e;
  }
  return nullptr;
}

QzStubFn StubFor(uint32_t procedure, uint32_t version) {
  for (const QzStubInfo &e : kStubs) {
    if (e.procedure == procedure && e.version == version) return e.stub;
  }
  return nullptr;
}

}  // namespace qz::stubs
