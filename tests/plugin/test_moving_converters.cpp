/*
 * The pointer-moving converters of the in-server build: moved members
 * change hands (the very same pointer), sub-records that change shape are
 * new nodes, and after success or failure both records release exactly
 * once (ASan and LeakSanitizer watch the releases).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "moving_converters.h"
#include "qzapi_types.h"
#include "rpc/xdr/xdr.h"

namespace {

using qzi::inserver::V1ToV8ReferenceUnion;
using qzi::inserver::V3ToV8UserInfoStruct;
using qzi::inserver::V4ToV8AssignStruct;
using qzi::inserver::V8ToV3UserInfoStruct;
using qzi::inserver::V8ToV1ReferenceUnion;
using qzi::inserver::V8ToV4AssignStruct;

template <typename T>
void Release(XdrBool (*routine)(XdrStream *, T *), T *record) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(routine), record);
}

TEST(MovingConverters, AProcessAssignmentMovesItsText) {
  QzAssignStruct4 source = {};
  source.assignType = 3;
  source.QzAssignStruct4_u.process = strdup("run me");
  char *text = source.QzAssignStruct4_u.process;
  QzAssignStruct8 target;
  EXPECT_EQ(V4ToV8AssignStruct(&source, &target), 0u);
  EXPECT_EQ(target.QzAssignStruct8_u.process, text);
  EXPECT_EQ(source.QzAssignStruct4_u.process, nullptr);
  Release(xdr_QzAssignStruct4, &source);
  Release(xdr_QzAssignStruct8, &target);
}

TEST(MovingConverters, ValuesMoveAndArithmeticBecomesANewNode) {
  QzAssignStruct4 source = {};
  source.assignType = 4;
  auto *arith = static_cast<QzArithOpAssignStruct4 *>(std::calloc(1, sizeof(QzArithOpAssignStruct4)));
  arith->operation = 1;
  arith->operandLeft.assignType = 1;
  arith->operandLeft.QzAssignStruct4_u.value.dataType = QZ_DATA_TYPE_CHAR;
  arith->operandLeft.QzAssignStruct4_u.value.QzValueStruct_u.charVal = strdup("left");
  source.QzAssignStruct4_u.arithOp = arith;
  QzAssignStruct8 target;
  EXPECT_EQ(V4ToV8AssignStruct(&source, &target), 0u);
  ASSERT_NE(target.QzAssignStruct8_u.arithOp, nullptr);
  EXPECT_STREQ(target.QzAssignStruct8_u.arithOp->operandLeft.QzAssignStruct8_u.value.QzValueStruct_u.charVal, "left");
  EXPECT_EQ(source.QzAssignStruct4_u.arithOp, arith);  // the source keeps its own node
  Release(xdr_QzAssignStruct4, &source);
  Release(xdr_QzAssignStruct8, &target);

  QzAssignStruct8 value = {};
  value.assignType = 1;
  value.QzAssignStruct8_u.value.dataType = QZ_DATA_TYPE_CHAR;
  value.QzAssignStruct8_u.value.QzValueStruct_u.charVal = strdup("v");
  QzAssignStruct4 down;
  EXPECT_EQ(V8ToV4AssignStruct(&value, &down), 0u);
  EXPECT_STREQ(down.QzAssignStruct4_u.value.QzValueStruct_u.charVal, "v");
  Release(xdr_QzAssignStruct8, &value);
  Release(xdr_QzAssignStruct4, &down);
}

TEST(MovingConverters, FailuresMoveNothing) {
  QzAssignStruct8 filterApi = {};
  filterApi.assignType = 8;
  filterApi.QzAssignStruct8_u.filterApi =
      static_cast<QzAssignFilterApiStruct *>(std::calloc(1, sizeof(QzAssignFilterApiStruct)));
  QzAssignStruct4 down;
  EXPECT_EQ(V8ToV4AssignStruct(&filterApi, &down), 0u);
  EXPECT_EQ(down.assignType, 0u);
  EXPECT_NE(filterApi.QzAssignStruct8_u.filterApi, nullptr);
  Release(xdr_QzAssignStruct8, &filterApi);
  Release(xdr_QzAssignStruct4, &down);

  QzAssignStruct4 unknown = {};
  unknown.assignType = 99;
  QzAssignStruct8 target;
  EXPECT_EQ(V4ToV8AssignStruct(&unknown, &target), 310u);
  EXPECT_EQ(target.assignType, 0u);
  EXPECT_EQ(V4ToV8AssignStruct(nullptr, &target), 233u);
}

TEST(MovingConverters, UserRecordsMoveTheirMailAddress) {
  QzUserInfoStruct3 source = {};
  std::strcpy(source.userName, "Demo");
  source.connectTime = 5;
  source.emailAddr = strdup("demo@example.invalid");
  char *mail = source.emailAddr;
  QzUserInfoStruct8 target;
  EXPECT_EQ(V3ToV8UserInfoStruct(&source, &target), 0u);
  EXPECT_STREQ(target.userName, "Demo");
  EXPECT_EQ(target.connectTime, 5);
  EXPECT_EQ(target.emailAddr, mail);
  EXPECT_EQ(source.emailAddr, nullptr);
  QzUserInfoStruct3 back;
  EXPECT_EQ(V8ToV3UserInfoStruct(&target, &back), 0u);
  EXPECT_EQ(back.emailAddr, mail);
  Release(xdr_QzUserInfoStruct3, &source);
  Release(xdr_QzUserInfoStruct8, &target);
  Release(xdr_QzUserInfoStruct3, &back);
}

TEST(MovingConverters, ExternalReferencesMoveAndNamesChangeWidth) {
  QzReferenceUnion source = {};
  source.dataType = 1;
  QzExtReferenceStruct &ext = source.QzReferenceUnion_u.extRef;
  ext.value.dataType = QZ_DATA_TYPE_CHAR;
  ext.value.QzValueStruct_u.charVal = strdup("http://example.invalid/doc");
  char *text = ext.value.QzValueStruct_u.charVal;
  QzReferenceUnion8 target;
  EXPECT_EQ(V1ToV8ReferenceUnion(&source, &target), 0u);
  EXPECT_EQ(target.QzReferenceUnion8_u.extRef.value.QzValueStruct_u.charVal, text);
  EXPECT_EQ(source.QzReferenceUnion_u.extRef.value.QzValueStruct_u.charVal, nullptr);
  Release(xdr_QzReferenceUnion, &source);
  Release(xdr_QzReferenceUnion8, &target);

  QzReferenceUnion8 named = {};
  std::strcpy(named.QzReferenceUnion8_u.name, "A name that is longer than thirty bytes in all");
  QzReferenceUnion cut;
  EXPECT_EQ(V8ToV1ReferenceUnion(&named, &cut), 0u);
  EXPECT_EQ(std::strlen(cut.QzReferenceUnion_u.name), 30u);

  QzReferenceUnion8 unknown = {};
  unknown.dataType = 5;
  EXPECT_EQ(V8ToV1ReferenceUnion(&unknown, &cut), 310u);
  EXPECT_EQ(cut.dataType, 0u);
}

}  // namespace
