/*
 * Variant layouts of field limits: every data type's limits both ways,
 * the members that do not travel, cut texts and the limit list.
 */
#include <string>

/* The layouts before the round trips that use them. */
#include "variant_limits.h"
#include "variant_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Dup;
using qzjni_test::VariantTest;

// Takes the text form of a variant as the reference, so one string describes both the input and
// the expected output of a conversion.
class Limits : public VariantTest {
 protected:
  /* golden -> structure -> golden. */
  void Both(const std::string &golden) {
    // Names the text in a failure, since one test runs many of them through here.
    SCOPED_TRACE(golden);
    QZFieldLimitStruct limit;
    Read(golden, limit);
    EXPECT_EQ(ShowAndDrop(toVariant(nullptr, limit)), golden);
    // The structure is on the stack, so only what the reader attached to it is to be released.
    FreeQZFieldLimitStruct(&limit, QZ_FALSE);
  }
};

TEST_F(Limits, EveryDataTypeBothWays) {
  const char *kEmptyQualifier = "{0,null}";
  // The first number is the data type. Type 6 appears with its inner kinds 1, 2 and 3, and with
  // kind 9, which keeps its number but carries null.
  const std::string kCases[] = {
      "{2,{-5,10}}",
      "{3,{-1.5D,2.5D,3}}",
      "{4,{255,1,2,\"menu\",\"pat*\",1}}",
      "{5,{1}}",
      "{6,{1,{\"a\",\"b\"}}}",
      "{6,{2,{{\"one\",1},{\"two\",2}}}}",
      std::string("{6,{3,{\"Form\",\"srv\",") + kEmptyQualifier + ",7,8}}}",
      "{8,{2,{{\"x\",1},{\"y\",2}}}}",
      "{10,{\"1.5\",\"9.25\",2}}",
      "{11,{-1,1,0}}",
      "{12,{\"0\",\"100.00\",2,{{\"USD\",2}},{{\"EUR\",2},{\"JPY\",0}}}}",
      "{13,{2440588,2488069}}",
      std::string("{33,{3,") + kEmptyQualifier + ",100,\"Form\",\"srv\",\"Sample\",\"srv2\"}}",
      "{34,{536870913,8,1,20}}",
      "{42,{100}}",
      "{43,{50}}",
      "{6,{9,null}}",
  };
  for (const std::string &golden : kCases) {
    Both(golden);
  }
  /* The attachment size is unsigned and travels bit for bit. */
  QZFieldLimitStruct attach;
  Read("{11,{-1,1,0}}", attach);
  // A 32-bit -1 has all bits set, which read as unsigned is 4294967295.
  EXPECT_EQ(attach.u.attachLimits.maxSize, 4294967295u);
}

TEST_F(Limits, TypesWithoutLimitsCarryNull) {
  // The list mixes types between those with limits and a number far above them, 1000; all must
  // give the type and null.
  for (uint32_t type : {0u, 1u, 7u, 9u, 14u, 32u, 35u, 41u, 44u, 1000u}) {
    QZFieldLimitStruct none{};
    none.dataType = type;
    EXPECT_EQ(ShowAndDrop(toVariant(nullptr, none)), "{" + std::to_string(type) + ",null}");
  }
  /* Reading sets the data type and touches nothing else. */
  QZFieldLimitStruct time;
  // The fill makes an untouched member recognisable: four bytes of 0x11 read as 0x11111111. The
  // variant does bring {1,2}, so a reader that stored it would leave 1 in rangeLow.
  std::memset(&time, 0x11, sizeof time);
  jobject variant = Parse("{7,{1,2}}");
  fromVariant(nullptr, time, variant);
  env->DeleteLocalRef(variant);
  EXPECT_EQ(time.dataType, 7u);
  EXPECT_EQ(time.u.intLimits.rangeLow, 0x11111111);
}

TEST_F(Limits, CharAndDisplayLeaveTheirLengthUnitsOut) {
  QZFieldLimitStruct c{};
  c.dataType = QZ_DATA_TYPE_CHAR;
  c.u.charLimits.maxLength = 10;
  std::strcpy(c.u.charLimits.charMenu, "m");
  c.u.charLimits.lengthUnits = 1;
  c.u.charLimits.storageOptionForCLOB = 2;
  // The units 1 and the storage option 2 set above have no place among the six members, and the
  // pattern that was never set travels as null.
  EXPECT_EQ(ShowAndDrop(toVariant(nullptr, c)), "{4,{10,0,0,\"m\",null,0}}");
  QZFieldLimitStruct back;
  Read("{4,{10,0,0,\"m\",\"p\",3}}", back);
  // No member of the variant supplies these two, so they must come out as 0.
  EXPECT_EQ(back.u.charLimits.lengthUnits, 0u);
  EXPECT_EQ(back.u.charLimits.storageOptionForCLOB, 0u);
  EXPECT_EQ(back.u.charLimits.fullTextOptions, 3u);
  FreeQZFieldLimitStruct(&back, QZ_FALSE);

  QZFieldLimitStruct d{};
  d.dataType = QZ_DATA_TYPE_DISPLAY;
  d.u.displayLimits.maxLength = 5;
  d.u.displayLimits.lengthUnits = 1;
  EXPECT_EQ(ShowAndDrop(toVariant(nullptr, d)), "{43,{5}}");
}

TEST_F(Limits, LongTextsAreCut) {
  QZFieldLimitStruct currency;
  Read("{12,{\"1\",\"2\",2,{{\"EURO\",2}},{}}}", currency);
  ASSERT_EQ(currency.u.currencyLimits.functionalCurrencies.numItems, 1u);
  // "EURO" has four letters and the code keeps three, giving "EUR"; the item is shortened, not
  // dropped.
  EXPECT_STREQ(currency.u.currencyLimits.functionalCurrencies.currencyDetailList[0].currencyCode, "EUR");
  FreeQZFieldLimitStruct(&currency, QZ_FALSE);

  QZFieldLimitStruct table;
  Read("{33,{1,null,5,\"F\",\"s\",\"" + std::string(255, 'x') + "\",\"t\"}}", table);
  // 255 characters go in and 254 stay. The server checked next shows that the cut did not disturb
  // the member that follows.
  EXPECT_EQ(std::string(table.u.tableLimits.sampleSchema), std::string(254, 'x'));
  EXPECT_STREQ(table.u.tableLimits.sampleServer, "t");
  EXPECT_EQ(table.u.tableLimits.maxRetrieve, 5u);
  FreeQZFieldLimitStruct(&table, QZ_FALSE);
}

TEST_F(Limits, LimitLists) {
  QZFieldLimitList empty = {0, nullptr};
  // A list without items is written as "{}", not as null.
  RoundTrip(empty, "{}", FreeQZFieldLimitList);
  QZFieldLimitList two;
  Read("{{2,{1,2}},{7,null}}", two);
  ASSERT_EQ(two.numItems, 2u);
  EXPECT_EQ(two.fieldLimitList[0].u.intLimits.rangeHigh, 2);
  // The second element has a type without limits, so the list must keep its place with {7,null}
  // for the count to stay 2.
  EXPECT_EQ(ShowAndDrop(toVariant(nullptr, two)), "{{2,{1,2}},{7,null}}");
  FreeQZFieldLimitList(&two, QZ_FALSE);
}

}  // namespace
