/*
 * Stack and thread safety of the wire records: a recursive record nested
 * 100,000 levels deep fails cleanly on a 256 KB thread stack (while one
 * within the depth cap decodes there), and two threads encoding one shared
 * value list at protocol versions 10 and 12 each get their own bytes.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <thread>

#include "wire/wire_codec.h"
#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

// A record that holds itself through an optional member, the shape of
// qualifier trees and nested queries.
struct Node {
  QzValueStruct value;
  Node *next;
};
XdrBool xdr_Node(XdrStream *xdrs, Node *n) {
  static const qz::wire::Member table[] = {
      QZW_REC(Node, value, xdr_QzValueStruct),
      QZW_OPT(Node, next, Node, xdr_Node),
  };
  return qz::wire::CodeRecord(xdrs, table, n);
}

// `levels` nodes, each an integer value and the presence flag of the next.
Bytes Chain(int levels) {
  Bytes b;
  for (int i = 0; i < levels; ++i) {
    Bytes node = U32({2, static_cast<uint32_t>(i), i + 1 < levels ? 1u : 0u});
    b.insert(b.end(), node.begin(), node.end());
  }
  return b;
}

struct DepthRun {
  const Bytes *wire;
  bool decoded;
};

void *DecodeOnSmallStack(void *arg) {
  auto *run = static_cast<DepthRun *>(arg);
  TestSession session;
  Node root{};
  run->decoded = Decode(reinterpret_cast<XdrProc>(xdr_Node), *run->wire, &root);
  Free(reinterpret_cast<XdrProc>(xdr_Node), &root);
  return nullptr;
}

bool DecodeWithStack(const Bytes &wire, size_t stack) {
  DepthRun run = {&wire, false};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stack);
  pthread_t t;
  EXPECT_EQ(pthread_create(&t, &attr, DecodeOnSmallStack, &run), 0);
  pthread_join(t, nullptr);
  pthread_attr_destroy(&attr);
  return run.decoded;
}

TEST(WireThreads, DeepRecursionFailsOnSmallStack) {
  Bytes deep = Chain(100000);
  EXPECT_FALSE(DecodeWithStack(deep, 256 * 1024));
  // A chain that stays within the levels checked only by count decodes on
  // the same small stack.
  Bytes ok = Chain(qz::wire::kShallowDepth - 1);
  EXPECT_TRUE(DecodeWithStack(ok, 256 * 1024));
}

TEST(WireThreads, SharedValueListEncodesPerThreadVersion) {
  QzValueList shared{};
  FillMixedValues(&shared);
  // Attachments must be in a layout both versions read the same way in
  // memory: a buffer locator (type 2).
  for (uint32_t i = 0; i < shared.QzValueList_len; ++i) {
    QzValueStruct &v = shared.QzValueList_val[i];
    if (v.dataType == 11 && v.QzValueStruct_u.attachVal8->loc.locType != 2) v.dataType = 0;
  }
  Bytes expected[2];
  const uint32_t versions[2] = {10, 12};
  for (int i = 0; i < 2; ++i) {
    TestSession session(65, 65, versions[i]);
    ASSERT_TRUE(Encode(P(xdr_QzValueList), &shared, &expected[i]));
  }
  // A routine that wrote its wire code into the shared record (49, or 50
  // below version 12) would make the other thread send the wrong layout.
  std::atomic<int> mismatches{0};
  auto worker = [&](int i) {
    TestSession session(65, 65, versions[i]);
    for (int n = 0; n < 2000; ++n) {
      Bytes out;
      if (!Encode(P(xdr_QzValueList), &shared, &out, 8192) || out != expected[i]) ++mismatches;
    }
  };
  std::thread a(worker, 0), b(worker, 1);
  a.join();
  b.join();
  EXPECT_EQ(mismatches.load(), 0);
  for (uint32_t i = 0; i < shared.QzValueList_len; ++i) {
    EXPECT_NE(shared.QzValueList_val[i].dataType, 49u);
    EXPECT_NE(shared.QzValueList_val[i].dataType, 50u);
  }
  // Restore the samples' types for other tests in this program.
  for (uint32_t i = 0; i < shared.QzValueList_len; ++i) {
    if (shared.QzValueList_val[i].dataType == 0 && i != 0) shared.QzValueList_val[i].dataType = 11;
  }
}

}  // namespace
