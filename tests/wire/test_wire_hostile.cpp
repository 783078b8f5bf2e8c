/*
 * Hostile input: every prefix of every valid encoding, and every
 * allocation of its decode failing in turn, must fail to decode, release
 * everything it built and leave both guard counters at 0; counts of
 * 0xFFFFFFFF and 0x40000000 (list, string, text, array of unions) must fail
 * fast with small allocations, from a memory stream and from a record
 * stream whose fragment promises more than ever arrives.
 *
 * The count cases run in a child process. In plain builds its address space
 * is capped at 512 MB; AddressSanitizer reserves far more than that, so in a
 * sanitizer build the child watches every allocation through the
 * sanitizer's malloc hook instead and requires the largest block to stay
 * small.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/qz_alloc.h"
#include "guarded_record.h"
#include "rpc/xdr/xdr_rec.h"
#include "runtime/codeset.h"
#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

using qz::rpc::XdrDestroy;

#if defined(__SANITIZE_ADDRESS__)
#define QZ_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_TEST_ASAN 1
#endif
#endif

#if defined(QZ_TEST_ASAN)
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void *, size_t), void (*freeHook)(const volatile void *));
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#else
#include <malloc.h>
#endif

using namespace wiretest;

namespace {

TEST(WireHostile, EveryPrefixFailsAndReleases) {
  TestSession session(65, 65, 14);
  std::vector<Sample> all = Samples();
  all.push_back({"guarded record", reinterpret_cast<XdrProc>(xdr_GuardedRecord), sizeof(GuardedRecord),
                 [](void *p) {
                   static char buf[] = "\x00\x01\x02\xff";
                   auto *r = static_cast<GuardedRecord *>(p);
                   *r = {4, buf, const_cast<char *>("in"), const_cast<char *>("out")};
                 }});
  for (const Sample &s : all) {
    SCOPED_TRACE(s.name);
    std::vector<char> rec(s.size, 0);
    s.fill(rec.data());
    Bytes wire;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &wire));
    for (size_t cut = 0; cut < wire.size(); ++cut) {
      Bytes prefix(wire.begin(), wire.begin() + static_cast<long>(cut));
      std::vector<char> back(s.size, 0);
      ASSERT_FALSE(Decode(s.proc, prefix, back.data())) << "prefix " << cut;
      Free(s.proc, back.data());
      ASSERT_EQ(session.TextGuard(), 0u) << "prefix " << cut;
      ASSERT_EQ(session.ByteGuard(), 0u) << "prefix " << cut;
      // Everything freed: the record is all zero bits again except numbers
      // and fixed arrays, which free mode leaves; pointers are null.
    }
  }
}

// A qualification whose right branch decodes after a left branch that
// holds allocations of its own: AND(NOT(leaf), leaf), the leaf comparing a
// field with a text.
QzRelOpStruct8 gRel{};
QzQualifierStruct8 gLeaf{}, gNot{}, gAnd{};
void FillQualification(void *p) {
  static char text[] = "abc";
  gRel.operation = 1;
  gRel.operandLeft.tag = 1;
  gRel.operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 7;
  gRel.operandRight.tag = 2;
  gRel.operandRight.QzFieldValueOrArithStruct8_u.value.dataType = 4;
  gRel.operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal = text;
  gLeaf.operation = 4;
  gLeaf.QzQualifierStruct8_u.relOp = &gRel;
  gNot.operation = 3;
  gNot.QzQualifierStruct8_u.notQual = &gLeaf;
  gAnd.operation = 1;
  gAnd.QzQualifierStruct8_u.andQual = {&gNot, &gLeaf};
  *static_cast<QzQualifierStruct8 *>(p) = gAnd;
}

// Each allocation of a decode failing in turn: the decode fails, and free
// mode releases whatever was built before the failure (the sanitizer build
// reports anything left).
TEST(WireHostile, EveryAllocationFailureFailsAndReleases) {
  TestSession session(65, 65, 14);
  std::vector<Sample> all = Samples();
  all.push_back({"qualification", P(xdr_QzQualifierStruct8), sizeof(QzQualifierStruct8), FillQualification});
  for (const Sample &s : all) {
    SCOPED_TRACE(s.name);
    std::vector<char> rec(s.size, 0);
    s.fill(rec.data());
    Bytes wire;
    ASSERT_TRUE(Encode(s.proc, rec.data(), &wire));
    std::vector<char> back(s.size, 0);
    qz::SetAllocFailAt(0);
    ASSERT_TRUE(Decode(s.proc, wire, back.data()));
    long allocations = qz::AllocCallCount();
    Free(s.proc, back.data());
    for (long n = 1; n <= allocations; ++n) {
      std::fill(back.begin(), back.end(), 0);
      qz::SetAllocFailAt(n);
      bool decoded = Decode(s.proc, wire, back.data());
      qz::SetAllocFailAt(0);
      EXPECT_FALSE(decoded) << "allocation " << n;
      Free(s.proc, back.data());
      ASSERT_EQ(session.TextGuard(), 0u) << "allocation " << n;
      ASSERT_EQ(session.ByteGuard(), 0u) << "allocation " << n;
    }
  }
}

// ---- huge counts ----

#if defined(QZ_TEST_ASAN)
bool gWatching = false;
size_t gLargestBlock = 0;
void OnMalloc(const volatile void *, size_t size) {
  if (gWatching && size > gLargestBlock) gLargestBlock = size;
}
void OnFree(const volatile void *) {}
#endif

struct CountCase {
  const char *what;
  XdrProc proc;
  size_t size;
  Bytes lead;  // bytes before the hostile count
};

// Reader over a fixed byte string; -1 once it is used up.
struct Feed {
  const Bytes *bytes;
  size_t at;
};
int FeedRead(void *handle, char *buffer, int length) {
  auto *f = static_cast<Feed *>(handle);
  if (f->at >= f->bytes->size()) return -1;
  size_t n = std::min(static_cast<size_t>(length), f->bytes->size() - f->at);
  std::memcpy(buffer, f->bytes->data() + f->at, n);
  f->at += n;
  return static_cast<int>(n);
}
int NoWrite(void *, char *, int) { return -1; }

// Decodes `body` with `proc` from a memory stream (recordStream false) or
// from a record stream whose only fragment announces 2 GiB - 1 bytes. True
// when the decode fails and releases cleanly.
bool FailsCleanly(XdrProc proc, size_t size, const Bytes &body, bool recordStream) {
  std::vector<char> rec(size, 0);
  XdrBool ok = 1;
  if (!recordStream) {
    ok = Decode(proc, body, rec.data());
  } else {
    Bytes wire = Cat({U32({0x80000000u | 0x7FFFFFFFu}), body});
    Feed feed = {&wire, 0};
    XdrStream x;
    slxdrrec_create(nullptr, &x, 0, 0, &feed, FeedRead, NoWrite);
    if (x.ops == nullptr) return false;
    x.op = XDR_DECODE;
    if (!xdrrec_skiprecord(&x)) return false;
    ok = proc(&x, rec.data());
    XdrDestroy(&x);
  }
  Free(proc, rec.data());
  return !ok;
}

int RunCountCases() {
  int failures = 0;
  TestSession session;
  const CountCase cases[] = {
      {"list of names", P(xdr_QzNameList8), sizeof(QzNameList8), {}},
      {"list of lists", P(xdr_QzInternalIdListList), sizeof(QzInternalIdListList), {}},
      {"string", P(xdr_QzStatusStruct6), sizeof(QzStatusStruct6), U32({2, 1})},
      {"text", P(xdr_QzTextString), sizeof(QzTextString), {}},
      {"bytes", P(xdr_QzBufStruct8), sizeof(QzBufStruct8), {}},
      {"array of unions", P(xdr_QzValueList), sizeof(QzValueList), {}},
      {"array of entries", P(xdr_QzEntryListFieldValueList6), sizeof(QzEntryListFieldValueList6), {}},
      {"status lists", P(xdr_QzStatusListList6), sizeof(QzStatusListList6), {}},
  };
  // After the count: a few elements' worth of valid-looking bytes.
  const Bytes tail = U32({4, 3, 'a', 'b', 4, 0, 0, 0});
  for (const CountCase &c : cases) {
    for (uint32_t count : {0xFFFFFFFFu, 0x40000000u}) {
      for (bool rec : {false, true}) {
#if defined(QZ_TEST_ASAN)
        gLargestBlock = 0;
        gWatching = true;
#endif
        bool clean = FailsCleanly(c.proc, c.size, Cat({c.lead, U32({count}), tail}), rec);
#if defined(QZ_TEST_ASAN)
        gWatching = false;
        if (gLargestBlock > (1u << 20)) {
          std::fprintf(stderr, "%s, count %#x: block of %zu bytes\n", c.what, count, gLargestBlock);
          clean = false;
        }
#endif
        if (!clean) {
          std::fprintf(stderr, "%s, count %#x, %s: decode did not fail cleanly\n", c.what, count,
                       rec ? "record stream" : "memory stream");
          ++failures;
        }
      }
    }
  }
  return failures;
}

/* Bytes of the heap in use. */
size_t HeapInUse() {
#if defined(QZ_TEST_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

/* A Latin-1 server's status text of 250 bytes of 0xE9 (within the wire's
 * 256) grows to 500 bytes of UTF-8 when decoded; when the record breaks
 * off after it, the free pass releases the converted text all the same,
 * call after call. */
TEST(WireHostile, ConvertedTextsLongerThanTheirBoundAreReleasedAfterAFailedDecode) {
  TestSession session(QZ_CS_UTF8, 1, 14);
  const Bytes text(250, 0xE9);
  const Bytes broken = Cat({U32({2, 2, 103, 0, 250}), text, Bytes(2, 0), U32({2})});
  const auto once = [&] {
    QzStatusList6 list = {};
    EXPECT_FALSE(Decode(P(xdr_QzStatusList6), broken, &list));
    Free(P(xdr_QzStatusList6), &list);
  };
  for (int i = 0; i < 10; ++i) once();
  const size_t settled = HeapInUse();
  for (int i = 0; i < 200; ++i) once();
  /* 200 texts of 500 bytes would be 100,000 bytes; the allocator's own
   * settling is far below one text per ten calls. */
  EXPECT_LT(HeapInUse(), settled + 200 * 500 / 10);
}

TEST(WireHostile, HugeCountsFailFast) {
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
#if defined(QZ_TEST_ASAN)
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#else
    rlimit lim = {512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &lim);
#endif
    int failures = RunCountCases();
    std::fflush(nullptr);
    _exit(failures == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "child died";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
