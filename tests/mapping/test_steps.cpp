/*
 * The steps between versions 14, 13 and 12: every procedure of the stub
 * table taken down to version 12 and its reply back up (stub swaps and
 * refusals), the many-fields requests sent to a version-13 server value for
 * value, the external field-candidate reply lifted from version 12 to 14,
 * conversion failures, buffer reuse and the rows of procedures whose
 * converters wait for their records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/qz_alloc.h"
#include "mapping/mapping.h"
#include "apisrv/convert_12_14.h"
#include "mapping/mapping_internal.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using qz::stubs::StubFor;
using wiretest::Bytes;
using wiretest::P;

/* Whether a step converts the procedure's record (tested on its own). */
bool Converts(const qz::mapping::StepRule &rule, uint32_t procedure) {
  for (size_t i = 0; i < rule.conversionCount; ++i) {
    if (rule.conversions[i].procedure == procedure && rule.conversions[i].convert != nullptr) return true;
  }
  return false;
}

TEST(Steps14To12, EveryProcedureGoesDownAndItsReplyComesBack) {
  wiretest::TestSession ts;
  int request = 0, reply = 0;
  int refused = 0, swapped = 0;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != 14) continue;
    const uint32_t proc = e.procedure;
    if (Converts(qz::mapping::kArgument13, proc) || Converts(qz::mapping::kArgument12, proc)) continue;
    SCOPED_TRACE(e.family);
    QzStubFn stub = e.stub;
    void *mapped = QZMapArgumentToVersion13(&stub, &request);
    if (proc >= 154 && proc <= 182) { /* new in version 14: refused */
      EXPECT_EQ(stub, dummystatusonly_5);
      EXPECT_EQ(mapped, &ts.get()->mappingError);
      EXPECT_EQ(ts.get()->mappingError, 288u);
      /* The substitute passes every later step untouched. */
      EXPECT_EQ(QZMapArgumentToVersion12(&stub, mapped), mapped);
      EXPECT_EQ(stub, dummystatusonly_5);
      ++refused;
      continue;
    }
    ASSERT_EQ(mapped, &request);
    ASSERT_EQ(stub, StubFor(proc, 13));
    EXPECT_EQ(QZMapArgumentToVersion13(&stub, mapped), mapped) << "a version-13 stub is not mapped again";
    EXPECT_EQ(stub, StubFor(proc, 13));
    mapped = QZMapArgumentToVersion12(&stub, mapped);
    EXPECT_EQ(mapped, &request);
    /* Procedures new in version 13 keep their version-13 stub and go out. */
    QzStubFn down = StubFor(proc, 12) != nullptr ? StubFor(proc, 12) : StubFor(proc, 13);
    EXPECT_EQ(stub, down);

    if (Converts(qz::mapping::kResponse13, proc) || Converts(qz::mapping::kResponse12, proc)) continue;
    void *lifted = QZMapResponseFromVersion12(&stub, &reply);
    EXPECT_EQ(lifted, &reply);
    EXPECT_EQ(stub, StubFor(proc, 13));
    lifted = QZMapResponseFromVersion13(&stub, lifted);
    EXPECT_EQ(lifted, &reply);
    EXPECT_EQ(stub, StubFor(proc, 13)) << "an unconverted reply stays at its version-13 stub";
    ++swapped;
  }
  EXPECT_EQ(refused, 28); /* the procedures of 154-182 that have stubs */
  EXPECT_GT(swapped, 60);
  EXPECT_EQ(ts.get()->apiMappingStructures13, nullptr) << "stub swaps allocate nothing";

  /* After a refusal the next call maps normally. */
  QzStubFn stub = qzgetserverinfo_14;
  EXPECT_EQ(QZMapArgumentToVersion13(&stub, &request), &request);
  EXPECT_EQ(stub, qzgetserverinfo_13);
}

TEST(Steps14To12, EveryRowWithStubsHasItsConverter) {
  using qz::mapping::StepRule;
  for (const StepRule *rule : {&qz::mapping::kArgument13, &qz::mapping::kResponse13, &qz::mapping::kArgument12,
                               &qz::mapping::kResponse12}) {
    for (size_t i = 0; i < rule->conversionCount; ++i) {
      const qz::mapping::Conversion &c = rule->conversions[i];
      const bool stubs = StubFor(c.procedure, rule->sourceVersion) != nullptr;
      if (stubs) EXPECT_NE(c.convert, nullptr) << "procedure " << c.procedure << " from version " << rule->sourceVersion;
    }
  }
}

// The internal workflow writes lose only the option word on their way to a
// version-12 server (their stubs come with the in-server library).
TEST(Steps14To12, InternalWorkflowWritesDropTheOptionWord) {
  char schema[] = "Form";
  QzIWfSetEntry13In in = {};
  in.schema = schema;
  in.option = 7;
  in.fieldList.QzFieldValueList_len = 3;
  QzIWfSetEntry12In out = {};
  ASSERT_EQ(V13ToV12QzIWfSetEntryIn(&in, &out), 0);
  EXPECT_EQ(out.schema, schema);
  EXPECT_EQ(out.fieldList.QzFieldValueList_len, 3u);
  QzIWfSetCurrEntry13In current = {};
  current.option = 1;
  current.fieldList.QzFieldValueList_len = 2;
  QzIWfSetCurrEntry12In older = {};
  ASSERT_EQ(V13ToV12QzIWfSetCurrEntryIn(&current, &older), 0);
  EXPECT_EQ(older.fieldList.QzFieldValueList_len, 2u);
  EXPECT_NE(V13ToV12QzIWfSetEntryIn(nullptr, &out), 0);
}

/* ---- many-fields requests ---- */

struct Limits {
  std::vector<QzFieldLimitStruct14> v14;
  std::vector<QzFieldLimitStruct12> v12; /* what a version-13 server must get */
};

Limits SomeLimits(size_t count) {
  Limits l;
  for (size_t i = 0; i < count; ++i) {
    QzFieldLimitStruct14 a = {};
    QzFieldLimitStruct12 b = {};
    switch (i % 5) {
      case 0:
        a.dataType = b.dataType = 4;
        a.QzFieldLimitStruct14_u.charLimits = {static_cast<uint32_t>(80 + i), 1, 2, {}, const_cast<char *>("A%"), 3,
                                               1, 2};
        std::strcpy(a.QzFieldLimitStruct14_u.charLimits.charMenu, "Menu");
        b.QzFieldLimitStruct12_u.charLimits = {static_cast<uint32_t>(80 + i), 1, 2, {}, const_cast<char *>("A%"), 3};
        std::strcpy(b.QzFieldLimitStruct12_u.charLimits.charMenu, "Menu");
        break;
      case 1:
        a.dataType = b.dataType = 43;
        a.QzFieldLimitStruct14_u.displayLimits = {static_cast<uint32_t>(10 + i), 1};
        b.QzFieldLimitStruct12_u.displayLimits = {static_cast<uint32_t>(10 + i)};
        break;
      case 2:
        a.dataType = b.dataType = 2;
        a.QzFieldLimitStruct14_u.intLimits = {-5, static_cast<int32_t>(i)};
        b.QzFieldLimitStruct12_u.intLimits = {-5, static_cast<int32_t>(i)};
        break;
      case 3:
        a.dataType = b.dataType = 10;
        a.QzFieldLimitStruct14_u.decimalLimits = {const_cast<char *>("1.5"), const_cast<char *>("99.25"), 2};
        b.QzFieldLimitStruct12_u.decimalLimits = {const_cast<char *>("1.5"), const_cast<char *>("99.25"), 2};
        break;
      default:
        a.dataType = b.dataType = 11;
        a.QzFieldLimitStruct14_u.attachLimits = {4096, 1, 1};
        b.QzFieldLimitStruct12_u.attachLimits = {4096, 1, 1};
        break;
    }
    l.v14.push_back(a);
    l.v12.push_back(b);
  }
  return l;
}

template <class T14, class T13>
void FillCommon(T14 *a, T13 *b, Limits &l, QzInternalId *ids, uint32_t count) {
  a->schema = b->schema = const_cast<char *>("Form");
  a->fieldIdList = b->fieldIdList = QzInternalIdList{count, ids};
  a->limitList = QzFieldLimitList14{count, l.v14.data()};
  b->limitList = QzFieldLimitList12{count, l.v12.data()};
  a->control.cacheId = b->control.cacheId = 9;
}

Bytes Encoded(XdrProc proc, void *record) {
  Bytes b;
  EXPECT_TRUE(wiretest::Encode(proc, record, &b, 1u << 16));
  return b;
}

TEST(Steps14To12, ManyFieldsRequestsReachVersion13ValueForValue) {
  wiretest::TestSession ts;
  QzInternalId ids[7] = {536870913, 536870914, 536870915, 536870916, 536870917, 536870918, 536870919};
  uint32_t dataTypes[7] = {4, 43, 2, 10, 11, 4, 43};
  void *firstBuffer = nullptr;
  /* A first call, a shorter one that reuses the buffer, a longer one. */
  for (uint32_t count : {5u, 2u, 7u}) {
    SCOPED_TRACE(count);
    Limits l = SomeLimits(count);
    QzCreateMultipleFields14In create = {};
    QzCreateMultipleFields13In expected = {};
    FillCommon(&create, &expected, l, ids, count);
    create.dataTypeList = expected.dataTypeList = QzUnsignedIntList{count, dataTypes};

    QzStubFn stub = qzcreatemultiplefields_14;
    void *mapped = QZMapArgumentToVersion13(&stub, &create);
    ASSERT_EQ(stub, qzcreatemultiplefields_13);
    if (firstBuffer == nullptr) firstBuffer = mapped;
    if (count == 2) {
      EXPECT_EQ(mapped, firstBuffer) << "the buffer is reused";
    }
    EXPECT_EQ(QZMapArgumentToVersion12(&stub, mapped), mapped) << "version 12 lacks it: sent as it is";
    EXPECT_EQ(stub, qzcreatemultiplefields_13);
    EXPECT_EQ(Encoded(P(xdr_QzCreateMultipleFields13In), mapped),
              Encoded(P(xdr_QzCreateMultipleFields13In), &expected));
    /* The caller's request is untouched, so a retry from it sends the
     * same limits. */
    EXPECT_EQ(create.limitList.QzFieldLimitList14_len, count);
    EXPECT_EQ(create.limitList.QzFieldLimitList14_val, l.v14.data());

    QzSetMultipleFields14In set = {};
    QzSetMultipleFields13In setExpected = {};
    FillCommon(&set, &setExpected, l, ids, count);
    set.maskList = setExpected.maskList = QzUnsignedIntList{count, dataTypes};
    set.setFieldOptionList = setExpected.setFieldOptionList = QzUnsignedIntList{count, dataTypes};
    stub = qzsetmultiplefields_14;
    mapped = QZMapArgumentToVersion13(&stub, &set);
    ASSERT_EQ(stub, qzsetmultiplefields_13);
    EXPECT_EQ(Encoded(P(xdr_QzSetMultipleFields13In), mapped),
              Encoded(P(xdr_QzSetMultipleFields13In), &setExpected));
  }
}

TEST(Steps14To12, ConversionFailuresBecomeTheMappingError) {
  wiretest::TestSession ts;
  Limits l = SomeLimits(3);
  l.v14[2].dataType = 99; /* no limit layout knows it */
  QzInternalId ids[3] = {1, 2, 3};
  QzCreateMultipleFields14In create = {};
  QzCreateMultipleFields13In unused = {};
  FillCommon(&create, &unused, l, ids, 3);
  QzStubFn stub = qzcreatemultiplefields_14;
  EXPECT_EQ(QZMapArgumentToVersion13(&stub, &create), &ts.get()->mappingError);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(ts.get()->mappingError, 310u);

  /* No memory for the buffer (a new session has none yet). */
  wiretest::TestSession fresh;
  l.v14[2].dataType = 2;
  qz::SetAllocFailAt(1);
  stub = qzcreatemultiplefields_14;
  void *mapped = QZMapArgumentToVersion13(&stub, &create);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(mapped, &fresh.get()->mappingError);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(fresh.get()->mappingError, 154u);
}

/* ---- external field-candidate reply ---- */

TEST(Steps12To14, ExtFieldCandidateReplyIsLiftedValueForValue) {
  wiretest::TestSession ts;
  Limits l = SomeLimits(5);
  uint32_t types[5] = {4, 43, 2, 10, 11};
  QzStatusStruct6 warning = {1, 52, const_cast<char *>("note"), const_cast<char *>("")};
  QzGetMultipleExtFieldCandidates12Out sent = {};
  sent.control.cacheId = 5;
  sent.limitList = QzFieldLimitList12{5, l.v12.data()};
  sent.dataType = QzUnsignedIntList{5, types};
  sent.status = QzStatusList6{1, &warning};
  /* What a version-14 server would have sent for the same fields. */
  QzGetMultipleExtFieldCandidates14Out same = {};
  same.control.cacheId = 5;
  for (auto &limit : l.v14) {
    if (limit.dataType == 4) limit.QzFieldLimitStruct14_u.charLimits.lengthUnits = 0;
    if (limit.dataType == 4) limit.QzFieldLimitStruct14_u.charLimits.storageOption = 0;
    if (limit.dataType == 43) limit.QzFieldLimitStruct14_u.displayLimits.lengthUnits = 0;
  }
  same.limitList = QzFieldLimitList14{5, l.v14.data()};
  same.dataType = QzUnsignedIntList{5, types};
  same.status = QzStatusList6{1, &warning};

  for (int call = 0; call < 2; ++call) { /* the second reuses the buffer */
    /* The raw reply as the stub decodes it. */
    QzGetMultipleExtFieldCandidates12Out raw = {};
    ASSERT_TRUE(wiretest::Decode(P(xdr_QzGetMultipleExtFieldCandidates12Out),
                                 Encoded(P(xdr_QzGetMultipleExtFieldCandidates12Out), &sent), &raw));
    QzStubFn stub = qzgetmultipleextfieldcandidates_12;
    void *reply = QZMapResponseFromVersion12(&stub, &raw);
    EXPECT_EQ(reply, &raw);
    EXPECT_EQ(stub, qzgetmultipleextfieldcandidates_13);
    reply = QZMapResponseFromVersion13(&stub, reply);
    ASSERT_EQ(stub, qzgetmultipleextfieldcandidates_14);
    ASSERT_NE(reply, &raw);
    EXPECT_EQ(Encoded(P(xdr_QzGetMultipleExtFieldCandidates14Out), reply),
              Encoded(P(xdr_QzGetMultipleExtFieldCandidates14Out), &same));
    /* The call releases the version-14 reply; the raw one is then only
     * zeroed by the stub's next call. Nothing leaks, nothing is freed
     * twice. */
    wiretest::Free(P(xdr_QzGetMultipleExtFieldCandidates14Out), reply);
    EXPECT_EQ(raw.limitList.QzFieldLimitList12_len, 0u);
    std::memset(&raw, 0, sizeof raw);
  }
}

}  // namespace
