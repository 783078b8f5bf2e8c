/*
 * A list reply of 10,000 entries, each an entry id and seven field values of
 * mixed types, through the wire records and through rpcgen/libtirpc code for
 * the same record: encode, and decode followed by free. With equal code
 * sets both do the same work; the converting runs (Latin-1 client, UTF-8
 * server) show what code-set conversion adds.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "peer_rpcgen.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

// Encodes and decodes one large reply with two implementations and compares their speed. TheReply
// builds the record once, and the same record feeds all runs. The wire runs code it directly; the
// rpcgen runs first turn it into bytes with the wire encoder, so both sides handle identical
// content. The set-up happens before each timed loop, and a session object stays alive for the
// whole of each run.
constexpr uint32_t kEntries = 10000;
constexpr uint32_t kFields = 7;

// The reply record, built once; strings point into static text.
struct Reply {
  QzEntryListFieldValueList6 list{};
  // The four vectors get their final size in the constructor and are then linked by raw pointers.
  // Resizing one later, or copying a Reply, would leave pointers to the wrong storage.
  std::vector<QzEntryListFieldValueStruct6> entries;
  std::vector<QzEntryIdType> ids;
  std::vector<QzFieldValueList> valueLists;
  std::vector<QzFieldValueStruct> values;

  Reply() : entries(kEntries), ids(kEntries), valueLists(kEntries), values(kEntries * kFields) {
    static char text[] = "Printer on the third floor is out of paper";
    static char status[] = "Assigned";
    static char decimal[] = "1234.5678";
    for (uint32_t i = 0; i < kEntries; ++i) {
      // Ids are padded to 15 digits and start at 1, so entry 0 is 000000000000001.
      std::snprintf(ids[i], sizeof ids[i], "%015u", i + 1);
      // Each entry owns seven consecutive values of the one shared array: entry 2 uses values[14]
      // to values[20].
      QzFieldValueStruct *fv = &values[i * kFields];
      std::memset(fv, 0, sizeof(QzFieldValueStruct) * kFields);
      // In every line the data type number and the union member set beside it belong together, as
      // the coder picks the member by the type.
      fv[0].fieldId = 1;  fv[0].value.dataType = 4;  fv[0].value.QzValueStruct_u.charVal = text;
      fv[1].fieldId = 7;  fv[1].value.dataType = 6;  fv[1].value.QzValueStruct_u.enumVal = i % 5;
      fv[2].fieldId = 3;  fv[2].value.dataType = 7;  fv[2].value.QzValueStruct_u.timeVal = 1700000000 + i;
      fv[3].fieldId = 8;  fv[3].value.dataType = 4;  fv[3].value.QzValueStruct_u.charVal = status;
      fv[4].fieldId = 9;  fv[4].value.dataType = 2;  fv[4].value.QzValueStruct_u.intVal = -static_cast<int>(i);
      fv[5].fieldId = 10; fv[5].value.dataType = 10; fv[5].value.QzValueStruct_u.decimalVal = decimal;
      fv[6].fieldId = 11; fv[6].value.dataType = 3;  fv[6].value.QzValueStruct_u.realVal = i * 0.5;
      valueLists[i] = {kFields, fv};
      // An entry has an id list of one element and a pointer to its value list, so both arrays
      // must outlive the reply.
      entries[i] = {{1, &ids[i]}, &valueLists[i]};
    }
    list = {kEntries, entries.data()};
  }
};

const Reply &TheReply() {
  // Built on the first call, which the benchmarks make before their loops, so building is not
  // timed.
  static Reply reply;
  return reply;
}

// 16 MiB leaves about 1677 bytes for each of the 10,000 entries; a larger record needs more room
// here or the encoders report failure.
constexpr uint32_t kRoom = 16u << 20;
const char *const kName = "QzEntryListFieldValueList6";
XdrProc Proc() { return P(xdr_QzEntryListFieldValueList6); }

void WireEncode(benchmark::State &state, int client, int server) {
  TestSession session(client, server, 14);
  std::vector<char> buf(kRoom);
  // The cast is needed because one XdrProc type serves encoding, decoding and freeing and so takes
  // a mutable record.
  auto *rec = const_cast<QzEntryListFieldValueList6 *>(&TheReply().list);
  for (auto _ : state) {
    XdrStream x;
    // A new stream each pass starts writing at the beginning of the same buffer again.
    slxdrmem_create(nullptr, &x, buf.data(), kRoom, XDR_ENCODE);
    if (!Proc()(&x, rec)) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(buf.data());
  }
}

void WireDecodeFree(benchmark::State &state, int client, int server) {
  TestSession session(client, server, 14);
  Bytes wire;
  if (!Encode(Proc(), const_cast<QzEntryListFieldValueList6 *>(&TheReply().list), &wire, kRoom)) {
    state.SkipWithError("encode failed");
    return;
  }
  std::vector<char> buf(wire.begin(), wire.end());
  for (auto _ : state) {
    // Starts every pass with null pointers, the usual XDR sign that the decoder has to allocate
    // the memory itself.
    QzEntryListFieldValueList6 rec{};
    XdrStream x;
    slxdrmem_create(nullptr, &x, buf.data(), static_cast<uint32_t>(buf.size()), XDR_DECODE);
    if (!Proc()(&x, &rec)) state.SkipWithError("decode failed");
    // Releases what this pass decoded; without it, each iteration would leave 10,000 entries
    // behind.
    slxdr_free(nullptr, Proc(), &rec);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wire.size()));
}

void BM_WireEncode(benchmark::State &state) { WireEncode(state, 65, 65); }
void BM_WireDecodeFree(benchmark::State &state) { WireDecodeFree(state, 65, 65); }
// Different client and server code sets make the texts go through conversion, which the 65, 65
// runs avoid.
void BM_WireEncodeConverting(benchmark::State &state) { WireEncode(state, 1, 65); }
void BM_WireDecodeFreeConverting(benchmark::State &state) { WireDecodeFree(state, 1, 65); }

void BM_RpcgenEncode(benchmark::State &state) {
  TestSession session;
  Bytes wire;
  Encode(Proc(), const_cast<QzEntryListFieldValueList6 *>(&TheReply().list), &wire, kRoom);
  // The rpcgen encoder needs a record of its own type, so one is made by decoding the wire bytes
  // once. It is reused by all iterations and released after the loop.
  void *rec = rgpeer::Decode(kName, wire.data(), wire.size());
  if (rec == nullptr) {
    state.SkipWithError("libtirpc refused the reply");
    return;
  }
  std::vector<unsigned char> buf(kRoom);
  for (auto _ : state) {
    if (rgpeer::Encode(kName, rec, buf.data(), buf.size()) == 0) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(buf.data());
  }
  rgpeer::Release(kName, rec);
}

void BM_RpcgenDecodeFree(benchmark::State &state) {
  TestSession session;
  Bytes wire;
  Encode(Proc(), const_cast<QzEntryListFieldValueList6 *>(&TheReply().list), &wire, kRoom);
  for (auto _ : state) {
    void *rec = rgpeer::Decode(kName, wire.data(), wire.size());
    if (rec == nullptr) state.SkipWithError("decode failed");
    // Here the release belongs in the loop, since every pass decodes a new record.
    rgpeer::Release(kName, rec);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(wire.size()));
}

BENCHMARK(BM_WireEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RpcgenEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireDecodeFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RpcgenDecodeFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireEncodeConverting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WireDecodeFreeConverting)->Unit(benchmark::kMillisecond);

}  // namespace
