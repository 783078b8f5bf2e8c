/*
 * Qualification and entry-list records: union tag tables of both
 * generations, the layout differences between them, bounded short
 * descriptions, and hostile nesting on a small stack.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "small_stack.h"
#include "sub_tags.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace wiretest;

namespace {

TEST(WireQual, UnionTagTables) {
  const subtest::TagCase cases[] = {
      {"QzFieldValueOrArithStruct", "0-5,12-23,50-53,99"},
      {"QzFieldValueOrArithStruct8", "0-6,12-26,50-56,99"},
      {"QzQualifierStruct", "0-4"},
      {"QzQualifierStruct8", "0-5"},
      {"QzWorkflowConnectStruct", "0-1"},
      {"QzWorkflowConnectStruct8", "0-1"},
  };
  subtest::CheckTagTables(cases);
}

TEST(WireQual, SmallShapes) {
  TestSession session;
  Bytes out;
  QzQualifierStruct8 none{};
  ASSERT_TRUE(Encode(P(xdr_QzQualifierStruct8), &none, &out));
  EXPECT_EQ(out, U32({0}));

  QzQualifierStruct8 notNull{};
  notNull.operation = 3;
  ASSERT_TRUE(Encode(P(xdr_QzQualifierStruct8), &notNull, &out));
  EXPECT_EQ(out, U32({3, 0}));

  // Field tags beyond 1 carry a bare id; 24 only in layout 8.
  QzFieldValueOrArithStruct8 f8{};
  f8.tag = 24;
  f8.QzFieldValueOrArithStruct8_u.fieldId = 7;
  ASSERT_TRUE(Encode(P(xdr_QzFieldValueOrArithStruct8), &f8, &out));
  EXPECT_EQ(out, U32({24, 7}));
  QzFieldValueOrArithStruct f7{};
  f7.tag = 24;
  EXPECT_FALSE(Encode(P(xdr_QzFieldValueOrArithStruct), &f7, &out));

  // Currency operands only in layout 8.
  QzCurrencyPartStruct part{5, 1, "USD"};
  f8.tag = 6;
  f8.QzFieldValueOrArithStruct8_u.currencyField = &part;
  ASSERT_TRUE(Encode(P(xdr_QzFieldValueOrArithStruct8), &f8, &out));
  EXPECT_EQ(out, Cat({U32({6, 1, 5, 1}), Fixed("USD", 4)}));
  f7.tag = 6;
  EXPECT_FALSE(Encode(P(xdr_QzFieldValueOrArithStruct), &f7, &out));

  // A sub-query names its form in 31 bytes before layout 8, 255 from it.
  QzQueryValueStruct q7{};
  QzQueryValueStruct8 q8{};
  ASSERT_TRUE(Encode(P(xdr_QzQueryValueStruct), &q7, &out));
  EXPECT_EQ(out.size(), 32u + 68u + 4u + 8u);
  ASSERT_TRUE(Encode(P(xdr_QzQueryValueStruct8), &q8, &out));
  EXPECT_EQ(out.size(), 256u + 68u + 4u + 8u);
}

TEST(WireQual, EntryListLayouts) {
  TestSession session;
  Bytes out;
  QzEntryListStruct one{"000000000000001", nullptr};
  ASSERT_TRUE(Encode(P(xdr_QzEntryListStruct), &one, &out));
  EXPECT_EQ(out, Cat({Fixed("000000000000001", 16), U32({0})}));

  QzEntryIdType ids[2] = {"A", "B"};
  QzEntryListStruct4 join{{2, ids}, nullptr};
  ASSERT_TRUE(Encode(P(xdr_QzEntryListStruct4), &join, &out));
  EXPECT_EQ(out, Cat({U32({2}), Fixed("A", 16), Fixed("B", 16), U32({0})}));

  // string(N): N passes and N+1 fails, encoding and decoding.
  struct Bound {
    XdrProc proc;
    size_t n;
  };
  for (Bound b : {Bound{P(xdr_QzEntryListStruct4), 129}, Bound{P(xdr_QzEntryListStruct8), 255}}) {
    SCOPED_TRACE(b.n);
    for (size_t len : {b.n, b.n + 1}) {
      std::string text(len, 'd');
      QzEntryListStruct8 rec{{0, nullptr}, &text[0]};
      bool ok = Encode(b.proc, &rec, &out);
      EXPECT_EQ(ok, len == b.n);
      Bytes wire = Cat({U32({0}), Str(text)});
      QzEntryListStruct8 back{};
      EXPECT_EQ(Decode(b.proc, wire, &back), len == b.n);
      Free(b.proc, &back);
    }
  }
}

// A NOT chain far deeper than any real qualification fails at the depth cap
// on a Java-sized thread stack, both ways, without leaking.
TEST(WireQual, DeepNotChainFailsOnSmallStack) {
  TestSession session;
  constexpr int kDepth = 100000;
  Bytes wire;
  wire.reserve(kDepth * 8 + 4);
  for (int i = 0; i < kDepth; ++i) {
    Bytes two = U32({3, 1});
    wire.insert(wire.end(), two.begin(), two.end());
  }
  Bytes tail = U32({0});
  wire.insert(wire.end(), tail.begin(), tail.end());

  std::vector<QzQualifierStruct8> chain(kDepth + 1);
  for (int i = 0; i < kDepth; ++i) {
    chain[i].operation = 3;
    chain[i].QzQualifierStruct8_u.notQual = &chain[i + 1];
  }

  bool decoded = true, encoded = true;
  ASSERT_TRUE(subtest::OnSmallStack([&] {
    session.MakeCurrent();
    QzQualifierStruct8 rec{};
    decoded = Decode(P(xdr_QzQualifierStruct8), wire, &rec);
    Free(P(xdr_QzQualifierStruct8), &rec);
    Bytes out;
    encoded = Encode(P(xdr_QzQualifierStruct8), &chain[0], &out);
  }));
  EXPECT_FALSE(decoded);
  EXPECT_FALSE(encoded);
}

}  // namespace
