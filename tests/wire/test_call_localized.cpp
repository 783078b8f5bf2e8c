/*
 * Service-call records: every record round-trips and fails cleanly on
 * every prefix; the localized request switch passes every type (0 carries
 * nothing, any other the two ints); old signal lists are bare numbers; the
 * form-name bound grows at version 8; deregistration and the alert count's
 * first-layout qualifier.
 */
#include <gtest/gtest.h>

#include <string>

#include "call_records.h"

using namespace wiretest;

namespace {

char *S(const char *t) { return const_cast<char *>(t); }

TEST(CallLocalized, EveryRecordRoundTripsAndPrefixesFail) {
  TestSession session;
  calltest::CheckFamily(qz::wire::LocalizedCallRecords(), session);
}

TEST(CallLocalized, LocalizedRequestPassesEveryType) {
  TestSession session;
  Bytes name = Fixed("Form A", 255);
  for (uint32_t type : {0u, 1u, 7u, 60u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(type);
    QzLocalizedRequestStruct r{};
    std::strcpy(r.name, "Form A");
    r.u.messageType = type;
    r.u.QzLocalizedRequestSwitchStruct_u.workflow = {-1, 4};
    Bytes out;
    ASSERT_TRUE(Encode(P(xdr_QzLocalizedRequestStruct), &r, &out));
    Bytes expected = type == 0 ? Cat({name, U32({0})}) : Cat({name, U32({type, 0xFFFFFFFFu, 4})});
    EXPECT_EQ(out, expected);
    QzLocalizedRequestStruct back{};
    ASSERT_TRUE(Decode(P(xdr_QzLocalizedRequestStruct), out, &back));
    EXPECT_EQ(back.u.messageType, type);
    if (type != 0) {
      EXPECT_EQ(back.u.QzLocalizedRequestSwitchStruct_u.workflow.action, 4);
    }
    Free(P(xdr_QzLocalizedRequestStruct), &back);
  }
}

TEST(CallLocalized, Shapes) {
  TestSession session;
  Bytes h6 = calltest::ZeroHeader(xdr_QzControlStruct6);
  Bytes h12 = calltest::ZeroHeader(xdr_QzControlStruct12);
  Bytes out;
  int32_t signals[] = {3, 5};
  QzSignalIn sig{{}, {2, signals}};
  ASSERT_TRUE(Encode(P(xdr_QzSignalIn), &sig, &out));
  EXPECT_EQ(out, Cat({h6, U32({2, 3, 5})}));
  QzSignalStruct9 sig9[] = {{3, nullptr}};
  QzSignal12In s12{{}, {1, sig9}};
  ASSERT_TRUE(Encode(P(xdr_QzSignal12In), &s12, &out));
  EXPECT_EQ(out, Cat({h12, U32({1, 3, 0})}));

  std::string f31(31, 'f'), f32(32, 'f'), f255(255, 'f');
  QzValidateFormCacheIn v7{};
  v7.form = S(f31.c_str());
  EXPECT_TRUE(Encode(P(xdr_QzValidateFormCacheIn), &v7, &out));
  v7.form = S(f32.c_str());
  EXPECT_FALSE(Encode(P(xdr_QzValidateFormCacheIn), &v7, &out));
  QzValidateFormCache8In v8{};
  v8.form = S(f255.c_str());
  v8.mostRecentGuide = 9;
  ASSERT_TRUE(Encode(P(xdr_QzValidateFormCache8In), &v8, &out));
  EXPECT_EQ(out, Cat({h6, Str(f255), U32({0, 0, 9})}));

  QzRegisterForNotifications12In dereg{};
  dereg.clientAddr = S("127.0.0.1");
  dereg.clientPort = 5000;
  dereg.serverIPAddr = S("");
  ASSERT_TRUE(Encode(P(xdr_QzRegisterForNotifications12In), &dereg, &out));
  EXPECT_EQ(out, Cat({h12, Str("127.0.0.1"), U32({5000, 0, 0})}));
  dereg.serverIPAddr = S("255.255.255.2555");  // 16 bytes pass, 17 do not
  EXPECT_TRUE(Encode(P(xdr_QzRegisterForNotifications12In), &dereg, &out));
  dereg.serverIPAddr = S("255.255.255.25555");
  EXPECT_FALSE(Encode(P(xdr_QzRegisterForNotifications12In), &dereg, &out));

  // The alert count keeps the first qualifier layout: operation 5 (a
  // field-only qualifier of the later layout) is refused.
  QzGetNotificationCount12In count{};
  ASSERT_TRUE(Encode(P(xdr_QzGetNotificationCount12In), &count, &out));
  EXPECT_EQ(out, Cat({h12, U32({0})}));
  count.qualifier.operation = 5;
  EXPECT_FALSE(Encode(P(xdr_QzGetNotificationCount12In), &count, &out));

  QzObjectChangeTimestamps times[] = {{1, 10, 20, 0}};
  QzGetObjectChangeTimesOut oc{{}, {1, times}, {}};
  ASSERT_TRUE(Encode(P(xdr_QzGetObjectChangeTimesOut), &oc, &out));
  EXPECT_EQ(out, Cat({h12, U32({1, 1, 10, 20, 0, 0})}));
}

}  // namespace
