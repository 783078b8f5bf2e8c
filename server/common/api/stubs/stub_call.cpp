/*
 * The stub table and the one routine every stub runs (stubs.h).
 *
 * Each stub passes its own slot number, so no two stubs share code and each
 * has its own reply buffer in the session. A failed call releases whatever a
 * partial decode left in the buffer and zeroes it, so the buffer never holds
 * memory that nobody will free.
 */
#include "stubs/stubs.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>

#include "stubs/clntcall/clnt_call.h"
#include "rpc/rpc_state.h"
#include "runtime/client_services.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs11.h"
#include "wire/wire_call_defs_old.h"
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

/* Index of the stubs by procedure and version, made at compile time from the
 * table: the slot of each pair, or kNoSlot. */
constexpr uint32_t kLowVersion = 7;
constexpr uint32_t kHighVersion = 14;
constexpr uint32_t kVersionSpan = kHighVersion - kLowVersion + 1;
constexpr uint16_t kNoSlot = UINT16_MAX;

struct ProcedureVersion {
  uint32_t procedure;
  uint32_t version;
};
constexpr ProcedureVersion kPairs[] = {
#define QZ_STUB(family, version, proc, Req, Rep, flags) {proc, version},
#include "stubs/stub_table.def"
#undef QZ_STUB
};
static_assert(kSlotCount < kNoSlot, "slots fit the index");

constexpr uint32_t HighestProcedure() {
  uint32_t highest = 0;
  for (const ProcedureVersion &p : kPairs) highest = std::max(highest, p.procedure);
  return highest;
}
constexpr uint32_t kProcedureCount = HighestProcedure() + 1;

struct ProcedureIndex {
  uint16_t slot[kProcedureCount][kVersionSpan];
};

constexpr ProcedureIndex MakeProcedureIndex() {
  ProcedureIndex index{};
  for (auto &row : index.slot) {
    for (uint16_t &slot : row) slot = kNoSlot;
  }
  for (uint32_t i = 0; i < kSlotCount; ++i) {
    const ProcedureVersion &p = kPairs[i];
    if (p.version < kLowVersion || p.version > kHighVersion) throw "a version outside 7-14";
    if (index.slot[p.procedure][p.version - kLowVersion] != kNoSlot) throw "a procedure twice at one version";
    index.slot[p.procedure][p.version - kLowVersion] = static_cast<uint16_t>(i);
  }
  return index;
}
constexpr ProcedureIndex kProcedureIndex = MakeProcedureIndex();

/* The stubs' addresses in order, for a binary search from an address to its
 * row; made on first use. */
struct AddressIndex {
  struct Entry {
    QzStubFn stub;
    uint16_t slot;
  };
  Entry entries[kSlotCount];
  AddressIndex() {
    for (uint32_t i = 0; i < kSlotCount; ++i) entries[i] = {kStubs[i].stub, static_cast<uint16_t>(i)};
    std::sort(std::begin(entries), std::end(entries),
              [](const Entry &a, const Entry &b) { return std::less<QzStubFn>()(a.stub, b.stub); });
  }
};

const AddressIndex &Addresses() {
  static const AddressIndex index;
  return index;
}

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
  /* A call asks for its own stub's row several times: the slot found last
   * is tried first (the table never changes, so a stale slot only misses). */
  static std::atomic<uint32_t> last{0};
  const uint32_t tried = last.load(std::memory_order_relaxed);
  if (kStubs[tried].stub == stub) return &kStubs[tried];
  const AddressIndex &index = Addresses();
  const AddressIndex::Entry *end = std::end(index.entries);
  const AddressIndex::Entry *at =
      std::lower_bound(std::begin(index.entries), end, stub, [](const AddressIndex::Entry &e, QzStubFn s) {
        return std::less<QzStubFn>()(e.stub, s);
      });
  if (at == end || at->stub != stub) return nullptr;
  last.store(at->slot, std::memory_order_relaxed);
  return &kStubs[at->slot];
}

QzStubFn StubFor(uint32_t procedure, uint32_t version) {
  if (procedure >= kProcedureCount || version < kLowVersion || version > kHighVersion) return nullptr;
  uint16_t slot = kProcedureIndex.slot[procedure][version - kLowVersion];
  return slot != kNoSlot ? kStubs[slot].stub : nullptr;
}

}  // namespace qz::stubs
