/*
 * A qualification of 10,000 nodes (a balanced tree of AND nodes over
 * relational leaves) and an active link of 1,000 actions of mixed kinds,
 * through the wire records and through rpcgen/libtirpc code for the same
 * records: encode, and decode followed by free, with equal code sets.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "peer_sub.h"
#include "sub_records.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace subbench;
using namespace wiretest;

namespace {

// Runs two nested records, a qualifier tree and an action list, through two coders and times each
// direction. The Kit templates call the wire procedures directly, while the Peer functions reach
// the rpcgen code through a record name. Peer runs get their input from bytes written by the wire
// encoder, so both coders work on the same data. The small functions further down only bind a
// record, its procedure and its name to one of these four.
template <class T>
void KitEncode(benchmark::State &state, XdrProc proc, const T *rec) {
  TestSession session;
  std::vector<char> buf(kRoom);
  for (auto _ : state) {
    XdrStream x;
    // The buffer is allocated once and overwritten from its start by each new stream, so
    // allocation is not timed.
    slxdrmem_create(nullptr, &x, buf.data(), kRoom, XDR_ENCODE);
    if (!proc(&x, const_cast<T *>(rec))) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(buf.data());
  }
}

template <class T>
void KitDecode(benchmark::State &state, XdrProc proc, const T *rec) {
  TestSession session;
  Bytes bytes;
  if (!Encode(proc, const_cast<T *>(rec), &bytes, kRoom)) {
    state.SkipWithError("encode failed");
    return;
  }
  // Decoded in place from the one copy, as the peer does.
  for (auto _ : state) {
    // A fresh zeroed record each pass lets the decoder allocate everything below the top level,
    // and Free then gives it back.
    T back{};
    XdrStream x;
    slxdrmem_create(nullptr, &x, reinterpret_cast<char *>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                    XDR_DECODE);
    if (!proc(&x, &back)) state.SkipWithError("decode failed");
    Free(proc, &back);
  }
}

// The name and the procedure must denote the same record type: the procedure writes the bytes that
// the peer then decodes by name.
void PeerEncode(benchmark::State &state, const char *name, XdrProc proc, void *rec) {
  TestSession session;
  Bytes bytes;
  Encode(proc, rec, &bytes, kRoom);
  void *theirs = subpeer::Decode(name, bytes.data(), bytes.size());
  if (theirs == nullptr) {
    state.SkipWithError("peer refused");
    return;
  }
  std::vector<unsigned char> buf(kRoom);
  for (auto _ : state) {
    // The peer returns 0 on failure, where the wire procedures return false.
    if (subpeer::Encode(name, theirs, buf.data(), kRoom) == 0) state.SkipWithError("peer encode failed");
  }
  subpeer::Release(name, theirs);
}

void PeerDecode(benchmark::State &state, const char *name, XdrProc proc, void *rec) {
  TestSession session;
  Bytes bytes;
  Encode(proc, rec, &bytes, kRoom);
  for (auto _ : state) {
    // Decoding allocates a new peer record each time, so its release is part of the timed work.
    void *theirs = subpeer::Decode(name, bytes.data(), bytes.size());
    if (theirs == nullptr) state.SkipWithError("peer refused");
    subpeer::Release(name, theirs);
  }
}

void BM_QualifierEncode(benchmark::State &s) {
  KitEncode(s, P(xdr_QzQualifierStruct8), TheQualification().root);
}
void BM_QualifierDecodeFree(benchmark::State &s) {
  KitDecode(s, P(xdr_QzQualifierStruct8), TheQualification().root);
}
void BM_QualifierEncodeRpcgen(benchmark::State &s) {
  // The root is a plain pointer member and stays mutable through the const reference, so it needs
  // no cast; the action list below is held by value and does.
  PeerEncode(s, "QzQualifierStruct8", P(xdr_QzQualifierStruct8), TheQualification().root);
}
void BM_QualifierDecodeFreeRpcgen(benchmark::State &s) {
  PeerDecode(s, "QzQualifierStruct8", P(xdr_QzQualifierStruct8), TheQualification().root);
}
void BM_ActiveLinkEncode(benchmark::State &s) {
  KitEncode(s, P(xdr_QzActiveLinkActionList14), &TheActions().list);
}
void BM_ActiveLinkDecodeFree(benchmark::State &s) {
  KitDecode(s, P(xdr_QzActiveLinkActionList14), &TheActions().list);
}
void BM_ActiveLinkEncodeRpcgen(benchmark::State &s) {
  PeerEncode(s, "QzActiveLinkActionList14", P(xdr_QzActiveLinkActionList14),
             const_cast<QzActiveLinkActionList14 *>(&TheActions().list));
}
void BM_ActiveLinkDecodeFreeRpcgen(benchmark::State &s) {
  PeerDecode(s, "QzActiveLinkActionList14", P(xdr_QzActiveLinkActionList14),
             const_cast<QzActiveLinkActionList14 *>(&TheActions().list));
}

}  // namespace

// Each wire run is registered next to its rpcgen counterpart, so the results to compare are
// printed on neighbouring lines.
BENCHMARK(BM_QualifierEncode);
BENCHMARK(BM_QualifierEncodeRpcgen);
BENCHMARK(BM_QualifierDecodeFree);
BENCHMARK(BM_QualifierDecodeFreeRpcgen);
BENCHMARK(BM_ActiveLinkEncode);
BENCHMARK(BM_ActiveLinkEncodeRpcgen);
BENCHMARK(BM_ActiveLinkDecodeFree);
BENCHMARK(BM_ActiveLinkDecodeFreeRpcgen);
