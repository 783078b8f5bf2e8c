/*
 * The plug-in service protocol records: every one of the 81 round trips
 * (filled at random from its member table, every prefix refused, free mode
 * without a session), the members the protocol fixes (null and overlong
 * table names, the two control records, an empty byte string), and hostile
 * counts refused without allocating beyond what arrived.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"
#include "service_records.h"
#include "wire_test_util.h"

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
#endif

using namespace wiretest;

namespace {

template <class T>
Bytes EncodeRecord(XdrBool (*routine)(XdrStream *, T *), T *record, bool *ok) {
  Bytes out;
  *ok = Encode(P(routine), record, &out, 1u << 16);
  return out;
}

TEST(ServiceRecords, EveryRecordRoundTrips) {
  TestSession session(65, 65, 14);
  const qz::wire::RecordSet family = qzi::ServiceRecords();
  ASSERT_EQ(family.count, 81u);
  calltest::CheckFamily(family, session, {qz::wire::LocalizedCallRecords()});
}

// A null table name travels as an empty text; a name beyond the
// generation's bound (256 bytes, 2048 in the second) stops the record.
TEST(ServiceRecords, TableNamesAreBoundedByTheirGeneration) {
  TestSession session;
  const struct {
    size_t length;
    bool first;  // generation
    bool encodes;
  } cases[] = {{256, true, true}, {257, true, false}, {257, false, true}, {2048, false, true}, {2049, false, false}};
  for (const auto &c : cases) {
    std::string name(c.length, 't');
    bool ok = false;
    if (c.first) {
      QzEsQzdbcGetIn in = {};
      in.tableName = &name[0];
      EncodeRecord(xdr_QzEsQzdbcGetIn, &in, &ok);
    } else {
      QzEsQzdbcGet4In in = {};
      in.tableName = &name[0];
      EncodeRecord(xdr_QzEsQzdbcGet4In, &in, &ok);
    }
    EXPECT_EQ(ok, c.encodes) << c.length << (c.first ? " first" : " second");
  }
  QzEsQzdbcGetIn nullName = {};
  QzEsQzdbcGetIn emptyName = {};
  emptyName.tableName = const_cast<char *>("");
  bool okNull = false, okEmpty = false;
  EXPECT_EQ(EncodeRecord(xdr_QzEsQzdbcGetIn, &nullName, &okNull), EncodeRecord(xdr_QzEsQzdbcGetIn, &emptyName, &okEmpty));
  EXPECT_TRUE(okNull && okEmpty);
  EXPECT_EQ(nullName.tableName, nullptr);
}

// The first control record carries its user as 31 bytes (padded to 32);
// the second as a counted text, with a property list before its four
// numbers.
TEST(ServiceRecords, ControlRecordsOfTheTwoGenerations) {
  TestSession session;
  QzEsControlStruct first = {};
  std::strcpy(first.user, "Demo");
  first.reserved4 = 9;
  bool ok = false;
  Bytes one = EncodeRecord(xdr_QzEsControlStruct, &first, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(one, Cat({U32({0, 0}), Bytes{'D', 'e', 'm', 'o'}, Bytes(28, 0), Bytes(16, 0), U32({0, 0, 0, 0, 0, 9})}));

  QzEsControlStruct4 second = {};
  second.user = const_cast<char *>("Demo");
  second.reserved4 = 9;
  Bytes two = EncodeRecord(xdr_QzEsControlStruct4, &second, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(two, Cat({U32({0, 0}), Str("Demo"), Bytes(16, 0), U32({0, 0}), U32({0}), U32({0, 0, 0, 9})}));
}

TEST(ServiceRecords, AnEmptyBlobDecodesToZeroLength) {
  TestSession session;
  QzEsQzdbcGetBlobOut out = {};
  bool ok = false;
  Bytes bytes = EncodeRecord(xdr_QzEsQzdbcGetBlobOut, &out, &ok);
  ASSERT_TRUE(ok);
  QzEsQzdbcGetBlobOut back = {};
  back.blob_len = 7;
  ASSERT_TRUE(Decode(P(xdr_QzEsQzdbcGetBlobOut), bytes, &back));
  EXPECT_EQ(back.blob_len, 0u);
  Free(P(xdr_QzEsQzdbcGetBlobOut), &back);
}

// ---- hostile counts ----

#if defined(QZ_TEST_ASAN)
bool gWatching = false;
size_t gLargestBlock = 0;
void OnMalloc(const volatile void *, size_t size) {
  if (gWatching && size > gLargestBlock) gLargestBlock = size;
}
void OnFree(const volatile void *) {}
#endif

// A count of 0xFFFFFFFF or 0x40000000 for the vendor fields, a byte string,
// a text or a list inside a record, followed by a few bytes: the decode
// fails, releases what it built, and never asks for a block larger than
// what arrived could fill.
TEST(ServiceRecords, HostileCountsAreRefusedWithoutLargeAllocations) {
  TestSession session;
#if defined(QZ_TEST_ASAN)
  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
#endif
  QzEsControlStruct4 control = {};
  bool ok = false;
  const Bytes control4 = EncodeRecord(xdr_QzEsControlStruct4, &control, &ok);
  const Bytes head1 = Cat({Bytes(80, 0), Bytes(256, 0), U32({0})});  // control, schema, empty table name
  const struct {
    const char *what;
    XdrProc proc;
    size_t size;
    Bytes lead;
  } cases[] = {
      {"vendor fields", P(xdr_QzEsVendorFieldList), sizeof(QzEsVendorFieldList), {}},
      {"vendor fields in a request", P(xdr_QzEsQzdbcCreateIn), sizeof(QzEsQzdbcCreateIn), head1},
      {"blob", P(xdr_QzEsQzdbcGetBlob4Out), sizeof(QzEsQzdbcGetBlob4Out), control4},
      {"user text", P(xdr_QzEsControlStruct4), sizeof(QzEsControlStruct4), U32({0, 0})},
      {"encrypted key", P(xdr_QzEsKeyExchangeFinalIn), sizeof(QzEsKeyExchangeFinalIn), Cat({Bytes(80, 0), U32({3})})},
      {"field values", P(xdr_QzEsQzdbcGet4Out), sizeof(QzEsQzdbcGet4Out), control4},
      {"signals", P(xdr_QzEsSignal9In), sizeof(QzEsSignal9In), Bytes(80, 0)},
  };
  const Bytes tail = U32({4, 3, 'a', 'b', 4, 0, 0, 0});
#if defined(QZ_TEST_ASAN)
  {
    // The watch sees the blocks of an honest decode.
    QzEsVendorFieldList honest = {};
    gLargestBlock = 0;
    gWatching = true;
    EXPECT_TRUE(Decode(P(xdr_QzEsVendorFieldList), Cat({U32({1}), Bytes(256, 0), U32({1, 2})}), &honest));
    gWatching = false;
    EXPECT_GE(gLargestBlock, sizeof(QzEsVendorFieldStruct));
    Free(P(xdr_QzEsVendorFieldList), &honest);
  }
#endif
  for (const auto &c : cases) {
    for (uint32_t count : {0xFFFFFFFFu, 0x40000000u}) {
      std::vector<char> record(c.size, 0);
#if defined(QZ_TEST_ASAN)
      gLargestBlock = 0;
      gWatching = true;
#endif
      const bool decoded = Decode(c.proc, Cat({c.lead, U32({count}), tail}), record.data());
#if defined(QZ_TEST_ASAN)
      gWatching = false;
      EXPECT_LE(gLargestBlock, 4096u) << c.what << " count " << count;
#endif
      EXPECT_FALSE(decoded) << c.what << " count " << count;
      Free(c.proc, record.data());
    }
  }
#if defined(QZ_TEST_ASAN)
  __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
#endif
}

}  // namespace
