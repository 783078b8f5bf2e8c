/*
 * The union descriptions: every value data type of the public header has
 * exactly one arm, each arm points at the member its tag selects, and the
 * release routine frees every owning arm through the table (leaks fail
 * under the sanitizer).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "structs/union_arms.h"

using qz::structs::ArmHolds;
using qz::structs::ArmMember;
using qz::structs::FindArm;
using qz::structs::kValueUnion;

TEST(UnionArms, EveryValueDataTypeOfTheHeaderHasOneArm) {
  std::ifstream header(QZ_TEST_TYPES_HEADER);
  ASSERT_TRUE(header.good());
  std::stringstream text;
  text << header.rdbuf();
  const std::string body = text.str();
  std::set<uint32_t> declared;
  const std::regex define(R"(#define QZ_DATA_TYPE_[A-Z]+ ([0-9]+))");
  for (std::sregex_iterator it(body.begin(), body.end(), define), end; it != end; ++it) {
    declared.insert(static_cast<uint32_t>(std::stoul((*it)[1].str())));
  }
  ASSERT_EQ(declared.size(), 27u);
  std::set<uint32_t> described;
  for (size_t i = 0; i < kValueUnion.count; ++i) {
    EXPECT_TRUE(described.insert(kValueUnion.arms[i].tag).second) << "tag twice: " << kValueUnion.arms[i].tag;
  }
  EXPECT_EQ(described, declared);
  EXPECT_EQ(FindArm(kValueUnion, 99), nullptr);
}

TEST(UnionArms, ArmsPointAtTheirMembers) {
  QZValueStruct v = {};
  const struct {
    uint32_t tag;
    void *member;
    ArmHolds holds;
  } cases[] = {
      {QZ_DATA_TYPE_CHAR, &v.u.charVal, ArmHolds::Text},
      {QZ_DATA_TYPE_DISPLAY, &v.u.charVal, ArmHolds::Text},
      {QZ_DATA_TYPE_DIARY, &v.u.diaryVal, ArmHolds::Text},
      {QZ_DATA_TYPE_REAL, &v.u.realVal, ArmHolds::Real},
      {QZ_DATA_TYPE_TIME, &v.u.timeVal, ArmHolds::Timestamp},
      {QZ_DATA_TYPE_BYTES, &v.u.byteListVal, ArmHolds::ByteList},
      {QZ_DATA_TYPE_ATTACH, &v.u.attachVal, ArmHolds::Attach},
      {QZ_DATA_TYPE_CURRENCY, &v.u.currencyVal, ArmHolds::Currency},
      {QZ_DATA_TYPE_COORDS, &v.u.coordListVal, ArmHolds::CoordList},
      {QZ_DATA_TYPE_ULONG, &v.u.ulongVal, ArmHolds::Word},
      {QZ_DATA_TYPE_JOIN, nullptr, ArmHolds::Nothing},
  };
  for (const auto &c : cases) {
    const auto *arm = FindArm(kValueUnion, c.tag);
    ASSERT_NE(arm, nullptr) << c.tag;
    EXPECT_EQ(arm->holds, c.holds) << c.tag;
    if (c.member != nullptr) EXPECT_EQ(ArmMember<void>(&v, *arm), c.member) << c.tag;
  }
}

TEST(UnionArms, ReleaseFreesEveryOwningArm) {
  for (size_t i = 0; i < kValueUnion.count; ++i) {
    const auto &arm = kValueUnion.arms[i];
    QZValueStruct v = {};
    v.dataType = arm.tag;
    switch (arm.holds) {
      case ArmHolds::Text:
        *ArmMember<char *>(&v, arm) = strdup("text");
        break;
      case ArmHolds::ByteList: {
        auto *bytes = static_cast<QZByteList *>(std::calloc(1, sizeof(QZByteList)));
        bytes->numItems = 2;
        bytes->bytes = static_cast<unsigned char *>(std::malloc(2));
        *ArmMember<QZByteList *>(&v, arm) = bytes;
        break;
      }
      case ArmHolds::Attach:
        *ArmMember<QZAttachStruct *>(&v, arm) = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
        break;
      case ArmHolds::Currency:
        *ArmMember<QZCurrencyStruct *>(&v, arm) =
            static_cast<QZCurrencyStruct *>(std::calloc(1, sizeof(QZCurrencyStruct)));
        break;
      case ArmHolds::CoordList:
        *ArmMember<QZCoordList *>(&v, arm) = static_cast<QZCoordList *>(std::calloc(1, sizeof(QZCoordList)));
        break;
      default:
        break;
    }
    EXPECT_EQ(qz::structs::ArmOwnsMemory(arm.holds),
              arm.holds != ArmHolds::Nothing && arm.holds != ArmHolds::Word &&
                  arm.holds != ArmHolds::Timestamp && arm.holds != ArmHolds::Real)
        << arm.name;
    FreeQZValueStruct(&v, 0);
    EXPECT_EQ(v.dataType, 0u) << arm.name;
  }
}
