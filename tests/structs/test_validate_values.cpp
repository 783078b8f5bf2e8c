/*
 * Validators of names, the control record, entry ids, values and the lists
 * of entry calls: status entries in the order added, results, and the
 * structures after the in-place rewrites.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core_builders.h"
#include "validate_fixture.h"

namespace {

using qzt::CurrentSession;
using qzt::Msgs;
using qzt::RunTable;
using qzt::Repeat;
using qzt::Status;
using Case = qzt::ValidateCase;

class ValidateTest : public ::testing::Test {
 protected:
  CurrentSession session_{QZ_CS_UTF8, QZ_CS_UTF8};
};

/* ---- names ---- */

TEST_F(ValidateTest, NameLimits) {
  std::string n254(254, 'n'), n255(255, 'n'), s64(64, 's'), s65(65, 's');
  RunTable({
      {"name 254", [&](QZStatusList *s) { return ValidateQZNameType(n254.c_str(), 0, s); }, 0, {}},
      {"name 255", [&](QZStatusList *s) { return ValidateQZNameType(n255.c_str(), 0, s); }, 2, {"103"}},
      {"name empty", [](QZStatusList *s) { return ValidateQZNameType("", 0, s); }, 2, {"102"}},
      {"name null", [](QZStatusList *s) { return ValidateQZNameType(nullptr, 0, s); }, 2, {"102"}},
      {"name empty allowed", [](QZStatusList *s) { return ValidateQZNameType("", 1, s); }, 0, {}},
      {"access 255", [&](QZStatusList *s) { return ValidateQZAccessNameType(n255.c_str(), 1, s); }, 2, {"103"}},
      {"server 64", [&](QZStatusList *s) { return ValidateQZServerNameType(s64.c_str(), 0, s); }, 0, {}},
      {"server 65", [&](QZStatusList *s) { return ValidateQZServerNameType(s65.c_str(), 0, s); }, 2, {"103"}},
      {"locale 64", [&](QZStatusList *s) { return ValidateQZLocaleType(s64.c_str(), 0, s); }, 0, {}},
      {"locale 65", [&](QZStatusList *s) { return ValidateQZLocaleType(s65.c_str(), 0, s); }, 2, {"103"}},
      {"locale null", [](QZStatusList *s) { return ValidateQZLocaleType(nullptr, 0, s); }, 2, {"102"}},
  });
  EXPECT_EQ(ValidateQZEntryIdType(std::string(15, 'e').c_str(), 0), 0);
  EXPECT_EQ(ValidateQZEntryIdType(std::string(16, 'e').c_str(), 0), 101);
  EXPECT_EQ(ValidateQZEntryIdType("", 0), 100);
  EXPECT_EQ(ValidateQZEntryIdType("", 1), 0);
  EXPECT_EQ(ValidateQZEntryIdType(nullptr, 1), 100);
}

TEST(ValidateNoSession, LengthsMeasureZeroWithoutSession) {
  Status st;
  std::string big(1000, 'x');
  EXPECT_EQ(ValidateQZNameType(big.c_str(), 0, st.ptr()), 0);
  EXPECT_EQ(ValidateQZNameType("", 0, st.ptr()), 2); /* emptiness still counts */
  /* No session for the control record: the lookup's 161, result 3. */
  st.clear();
  QZControlStruct control{};
  EXPECT_EQ(ValidateQZControlStruct(&control, st.ptr()), 3);
  EXPECT_EQ(st.added(), Msgs({"161"}));
  st.clear();
  EXPECT_EQ(ValidateQZControlStruct(nullptr, st.ptr()), 3);
  EXPECT_EQ(st.added(), Msgs({}));
}

TEST(ValidateNoSession, NullStatusListStillReportsFailure) {
  CurrentSession session;
  EXPECT_EQ(ValidateQZNameType("", 0, nullptr), 2);
  EXPECT_EQ(ValidateQZNameType("ok", 0, nullptr), 0);
}

/* ---- control record ---- */

void UserNameSource(char *name) { std::strcpy(name, "someone"); }

class ControlTest : public ValidateTest {
 protected:
  void SetUp() override {
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.server, "host");
    control_.sessionId = qz::session::SessionHandleOf(session_.get());
  }
  QZControlStruct control_{};
};

TEST_F(ControlTest, Table) {
  auto with = [this](std::function<void(QZControlStruct &)> change) {
    return [this, change](QZStatusList *s) {
      QZControlStruct c = control_;
      change(c);
      return ValidateQZControlStruct(&c, s);
    };
  };
  RunTable({
      {"valid", with([](QZControlStruct &) {}), 0, {}},
      {"empty user", with([](QZControlStruct &c) { c.user[0] = '\0'; }), 2, {"149"}},
      {"user 254", with([](QZControlStruct &c) { std::memset(c.user, 'u', 254); c.user[254] = 0; }), 0, {}},
      {"user unterminated", with([](QZControlStruct &c) { std::memset(c.user, 'u', 255); }), 2, {"103:User"}},
      {"password 30", with([](QZControlStruct &c) { std::memset(c.password, 'p', 30); c.password[30] = 0; }), 0, {}},
      {"password 31 (no room)", with([](QZControlStruct &c) { std::memset(c.password, 'p', 31); }), 2,
       {"103:Password"}},
      {"auth 2047", with([](QZControlStruct &c) { std::memset(c.authString, 'a', 2047); c.authString[2047] = 0; }), 0,
       {}},
      {"no server", with([](QZControlStruct &c) { c.server[0] = '\0'; }), 2, {"150"}},
      {"good charset", with([](QZControlStruct &c) { std::strcpy(c.localeInfo.charSet, "UTF-8"); }), 0, {}},
      {"bad charset", with([](QZControlStruct &c) { std::strcpy(c.localeInfo.charSet, "no-such-set"); }), 2,
       {"8853"}},
      /* Each step returns at once: an empty user hides the missing server. */
      {"first failure only", with([](QZControlStruct &c) { c.user[0] = '\0'; c.server[0] = '\0'; }), 2, {"149"}},
  });
}

TEST_F(ControlTest, EmptyUserPassesWithUserNameSource) {
  control_.user[0] = '\0';
  session_.get()->userNameSource = UserNameSource;
  Status st;
  EXPECT_EQ(ValidateQZControlStruct(&control_, st.ptr()), 0);
  EXPECT_EQ(st.added(), Msgs({}));
}

TEST_F(ControlTest, PasswordMeasuredInServerCodeSet) {
  /* 15 two-byte characters: 30 bytes in EUC-JP, 45 in UTF-8. */
  session_.get()->clientCodeSet = QZ_CS_EUCJP;
  std::strcpy(control_.password, Repeat("\xC6\xFC", 15).c_str());
  Status st;
  EXPECT_EQ(ValidateQZControlStruct(&control_, st.ptr()), 2);
  EXPECT_EQ(st.added(), Msgs({"103:Password"}));
}

TEST_F(ControlTest, CombinedValidatorsStopAtFirstFailure) {
  QZControlStruct noServer = control_;
  noServer.server[0] = '\0';
  RunTable({
      {"and name", [&](QZStatusList *s) { return ValidateQZControlAndName(&control_, "", 0, s); }, 2, {"102"}},
      {"bad control hides name", [&](QZStatusList *s) { return ValidateQZControlAndName(&noServer, "", 0, s); }, 2,
       {"150"}},
      {"access name", [&](QZStatusList *s) { return ValidateQZControlAndAccessName(&control_, "", 1, s); }, 0, {}},
      {"set names: new name may be empty",
       [&](QZStatusList *s) { return ValidateQZControlSetNames(&control_, "Form", "", s); }, 0, {}},
      {"set names: name required",
       [&](QZStatusList *s) { return ValidateQZControlSetNames(&control_, "", std::string(300, 'x').c_str(), s); },
       2, {"102"}},
      {"set names: new name too long",
       [&](QZStatusList *s) { return ValidateQZControlSetNames(&control_, "F", std::string(300, 'x').c_str(), s); },
       2, {"103"}},
      {"get list, output missing",
       [&](QZStatusList *s) { return ValidateQZControlNameGetList(&control_, "", 1, s); }, 2, {"105"}},
      {"get list ok", [&](QZStatusList *s) { return ValidateQZControlNameGetList(&control_, "", 0, s); }, 0, {}},
      {"access get list, name too long",
       [&](QZStatusList *s) {
         return ValidateQZControlAccessNameGetList(&control_, std::string(255, 'a').c_str(), 1, s);
       },
       2, {"103"}},
  });
}

/* ---- entry ids ---- */

QZEntryIdList MakeEntryId(std::initializer_list<const char *> parts) {
  QZEntryIdList id{static_cast<QZULong32>(parts.size()), nullptr};
  id.entryIdList = static_cast<QZEntryIdType *>(calloc(parts.size() + 1, sizeof(QZEntryIdType)));
  QZULong32 i = 0;
  for (const char *p : parts) std::strncpy(id.entryIdList[i++], p, sizeof(QZEntryIdType));
  return id;
}

TEST_F(ValidateTest, EntryIds) {
  QZEntryIdList good = MakeEntryId({"", "000000000000001"});
  QZEntryIdList allEmpty = MakeEntryId({"", ""});
  QZEntryIdList longPart = MakeEntryId({"000000000000001"});
  std::memset(longPart.entryIdList[0], '1', sizeof(QZEntryIdType)); /* 16 bytes, no terminator */
  QZEntryIdList noArray{2, nullptr};
  QZEntryIdList empty{0, nullptr};
  RunTable({
      {"good", [&](QZStatusList *s) { return ValidateQZEntryIdList(&good, 0, s); }, 0, {}},
      {"all parts empty", [&](QZStatusList *s) { return ValidateQZEntryIdList(&allEmpty, 0, s); }, 2, {"100"}},
      {"16-byte part", [&](QZStatusList *s) { return ValidateQZEntryIdList(&longPart, 0, s); }, 2, {"121"}},
      {"empty list", [&](QZStatusList *s) { return ValidateQZEntryIdList(&empty, 0, s); }, 2, {"106"}},
      {"empty list allowed", [&](QZStatusList *s) { return ValidateQZEntryIdList(&empty, 1, s); }, 2, {"100"}},
      {"null list allowed", [&](QZStatusList *s) { return ValidateQZEntryIdList(nullptr, 1, s); }, 2, {"100"}},
      {"count without array", [&](QZStatusList *s) { return ValidateQZEntryIdList(&noArray, 0, s); }, 2, {"165"}},
  });
  /* A list of entry ids stops at the second one and returns its result. */
  QZEntryIdListList ids{3, static_cast<QZEntryIdList *>(calloc(3, sizeof(QZEntryIdList)))};
  ids.entryIdListList[0] = MakeEntryId({"1"});
  ids.entryIdListList[1] = MakeEntryId({"2"});
  std::memset(ids.entryIdListList[1].entryIdList[0], '2', sizeof(QZEntryIdType));
  ids.entryIdListList[2] = MakeEntryId({""});
  QZEntryIdListList none{0, nullptr};
  RunTable({
      {"second fails", [&](QZStatusList *s) { return ValidateQZEntryIdListList(&ids, 0, s); }, 2, {"121"}},
      {"empty", [&](QZStatusList *s) { return ValidateQZEntryIdListList(&none, 0, s); }, 2, {"106"}},
      {"empty allowed", [&](QZStatusList *s) { return ValidateQZEntryIdListList(&none, 1, s); }, 0, {}},
  });
  for (QZEntryIdList *l : {&good, &allEmpty, &longPart}) FreeQZEntryIdList(l, 0);
  FreeQZEntryIdListList(&ids, 0);
}

TEST_F(ValidateTest, EntryIdPartMeasuredInServerCodeSet) {
  /* 6 kanji: 12 bytes in EUC-JP, 18 in UTF-8. */
  session_.get()->clientCodeSet = QZ_CS_EUCJP;
  QZEntryIdList id = MakeEntryId({"\xC6\xFC\xC6\xFC\xC6\xFC\xC6\xFC\xC6\xFC\xC6\xFC"});
  Status st;
  EXPECT_EQ(ValidateQZEntryIdList(&id, 0, st.ptr()), 2);
  EXPECT_EQ(st.added(), Msgs({"121"}));
  FreeQZEntryIdList(&id, 0);
}

/* ---- values ---- */

struct ValueCase {
  const char *name;
  QZValueStruct value;
  int result;
  Msgs messages;
  QZULong32 typeAfter;
};

TEST_F(ValidateTest, Values) {
  QZValueStruct keyword46{QZ_DATA_TYPE_KEYWORD, {}};
  keyword46.u.keyNum = 46;
  QZValueStruct keyword47 = keyword46;
  keyword47.u.keyNum = 47;
  QZValueStruct type43 = qzt::MakeDisplay("shown");
  QZValueStruct type44{44, {}};
  QZValueStruct attach255 = qzt::MakeAttachFile(std::string(255, 'a').c_str(), "/tmp/x", 1);
  QZValueStruct attach256 = qzt::MakeAttachFile(std::string(256, 'a').c_str(), "/tmp/x", 1);
  QZValueStruct attachNoName = qzt::MakeAttachFile("", "/tmp/x", 1);
  QZValueStruct currencyNoText = qzt::MakeCurrency(nullptr, "USD", 0, {{"1.00", "EUR"}});
  std::vector<ValueCase> cases = {
      {"char without text", qzt::MakeChar(nullptr), 0, {}, QZ_DATA_TYPE_NULL},
      {"diary without text", qzt::MakeDiary(nullptr), 0, {}, QZ_DATA_TYPE_NULL},
      {"decimal without digits", qzt::MakeDecimal(nullptr), 0, {}, QZ_DATA_TYPE_NULL},
      {"view without text", qzt::MakeView(nullptr), 0, {}, QZ_DATA_TYPE_NULL},
      {"display without text", qzt::MakeDisplay(nullptr), 0, {}, QZ_DATA_TYPE_NULL},
      {"bytes without list", QZValueStruct{QZ_DATA_TYPE_BYTES, {}}, 0, {}, QZ_DATA_TYPE_NULL},
      {"coords without list", QZValueStruct{QZ_DATA_TYPE_COORDS, {}}, 0, {}, QZ_DATA_TYPE_NULL},
      {"attach without block", QZValueStruct{QZ_DATA_TYPE_ATTACH, {}}, 0, {}, QZ_DATA_TYPE_NULL},
      {"currency without block", QZValueStruct{QZ_DATA_TYPE_CURRENCY, {}}, 0, {}, QZ_DATA_TYPE_NULL},
      {"currency without amount", currencyNoText, 0, {}, QZ_DATA_TYPE_NULL},
      {"char", qzt::MakeChar("text"), 0, {}, QZ_DATA_TYPE_CHAR},
      {"integer", qzt::MakeInteger(5), 0, {}, QZ_DATA_TYPE_INTEGER},
      {"keyword 46", keyword46, 0, {}, QZ_DATA_TYPE_KEYWORD},
      {"keyword 47", keyword47, 2, {"197"}, QZ_DATA_TYPE_KEYWORD},
      {"type 43", type43, 0, {}, QZ_DATA_TYPE_DISPLAY},
      {"type 44", type44, 2, {"110"}, 44},
      {"attach name 255", attach255, 0, {}, QZ_DATA_TYPE_ATTACH},
      {"attach name 256", attach256, 2, {"109"}, QZ_DATA_TYPE_ATTACH},
      {"attach empty name", attachNoName, 2, {"102"}, QZ_DATA_TYPE_ATTACH},
  };
  for (ValueCase &c : cases) {
    Status st;
    EXPECT_EQ(ValidateQZValueStruct(&c.value, st.ptr()), c.result) << c.name;
    EXPECT_EQ(st.added(), c.messages) << c.name;
    EXPECT_EQ(c.value.dataType, c.typeAfter) << c.name;
    if (c.value.dataType <= QZ_DATA_TYPE_DISPLAY) FreeQZValueStruct(&c.value, 0); /* leak check */
  }
}

TEST_F(ValidateTest, ValueAndFieldValueLists) {
  QZValueList values{2, static_cast<QZValueStruct *>(calloc(2, sizeof(QZValueStruct)))};
  values.valueList[0] = qzt::MakeChar(nullptr);
  values.valueList[1] = QZValueStruct{50, {}};
  QZFieldValueList fields{2, static_cast<QZFieldValueStruct *>(calloc(2, sizeof(QZFieldValueStruct)))};
  fields.fieldValueList[0] = {1, qzt::MakeInteger(1)};
  fields.fieldValueList[1] = {2, QZValueStruct{QZ_DATA_TYPE_KEYWORD, {}}};
  fields.fieldValueList[1].value.u.keyNum = 99;
  QZValueList noValues{0, nullptr}, valuesNoArray{1, nullptr};
  QZFieldValueList noFields{0, nullptr}, fieldsNoArray{3, nullptr};
  RunTable({
      {"value list", [&](QZStatusList *s) { return ValidateQZValueList(&values, s); }, 2, {"110"}},
      {"empty value list", [&](QZStatusList *s) { return ValidateQZValueList(&noValues, s); }, 2, {"203"}},
      {"value list count", [&](QZStatusList *s) { return ValidateQZValueList(&valuesNoArray, s); }, 2, {"165"}},
      {"field values", [&](QZStatusList *s) { return ValidateQZFieldValueList(&fields, 0, s); }, 2,
       {"197", "124"}},
      {"empty fields", [&](QZStatusList *s) { return ValidateQZFieldValueList(&noFields, 0, s); }, 2, {"104"}},
      {"empty fields allowed", [&](QZStatusList *s) { return ValidateQZFieldValueList(&noFields, 1, s); }, 0, {}},
      {"fields count", [&](QZStatusList *s) { return ValidateQZFieldValueList(&fieldsNoArray, 1, s); }, 2,
       {"165"}},
  });
  EXPECT_EQ(values.valueList[0].dataType, QZ_DATA_TYPE_NULL);
  values.valueList[1].dataType = 0;
  FreeQZValueList(&values, 0);
  FreeQZFieldValueList(&fields, 0);
}

/* ---- lists of entry calls ---- */

TEST_F(ValidateTest, EntryCallLists) {
  QZEntryListFieldStruct columns[] = {{99, 0, ""}, {1, 10, " "}, {2, 0, ""}};
  QZEntryListFieldList fieldsAll{1, columns}, fieldsBad{3, columns};
  QZEntryListFieldStruct sep9 = {3, 5, "123456789"};
  QZEntryListFieldStruct sep10 = {3, 5, ""};
  std::memset(sep10.separator, '-', sizeof sep10.separator); /* no room for a terminator */
  QZEntryListFieldList fieldsSep9{1, &sep9}, fieldsSep10{1, &sep10};

  QZNameType names[3] = {"a", "", "c"};
  QZNameList nameList{3, names}, nameListEmpty{0, nullptr}, nameListNoArray{2, nullptr};

  QZSortStruct sorts[] = {{1, 1}, {2, 2}, {3, 0}};
  QZSortList sortGood{2, sorts}, sortBad{3, sorts}, sortNoArray{1, nullptr};

  QZInternalIdList idsNoArray{1, nullptr};
  QZUnsignedIntList uintsNoArray{1, nullptr};
  QZContainerTypeList containerTypesNoArray{1, nullptr};
  QZReferenceTypeList referenceTypesNoArray{1, nullptr};
  QZInternalIdList idsEmpty{0, nullptr};
  RunTable({
      {"column 99 width 0", [&](QZStatusList *s) { return ValidateQZEntryListFieldList(&fieldsAll, s); }, 0, {}},
      {"column width 0", [&](QZStatusList *s) { return ValidateQZEntryListFieldList(&fieldsBad, s); }, 2, {"214"}},
      {"separator 9", [&](QZStatusList *s) { return ValidateQZEntryListFieldList(&fieldsSep9, s); }, 0, {}},
      {"separator unterminated", [&](QZStatusList *s) { return ValidateQZEntryListFieldList(&fieldsSep10, s); },
       2, {"214"}},
      {"columns null", [&](QZStatusList *s) { return ValidateQZEntryListFieldList(nullptr, s); }, 0, {}},
      {"names", [&](QZStatusList *s) { return ValidateQZNameList(&nameList, 1, s); }, 2, {"102", "114"}},
      {"names empty", [&](QZStatusList *s) { return ValidateQZNameList(&nameListEmpty, 0, s); }, 2, {"113"}},
      {"names empty allowed", [&](QZStatusList *s) { return ValidateQZNameList(&nameListEmpty, 1, s); }, 0, {}},
      {"names count", [&](QZStatusList *s) { return ValidateQZNameList(&nameListNoArray, 1, s); }, 2, {"165"}},
      {"sort good", [&](QZStatusList *s) { return ValidateQZSortList(&sortGood, s); }, 0, {}},
      {"sort order 0", [&](QZStatusList *s) { return ValidateQZSortList(&sortBad, s); }, 2, {"153", "152"}},
      {"sort count", [&](QZStatusList *s) { return ValidateQZSortList(&sortNoArray, s); }, 2, {"165"}},
      {"ids count", [&](QZStatusList *s) { return ValidateQZInternalIdList(&idsNoArray, s); }, 2, {"165"}},
      {"ids empty", [&](QZStatusList *s) { return ValidateQZInternalIdList(&idsEmpty, s); }, 0, {}},
      {"uints count", [&](QZStatusList *s) { return ValidateQZUnsignedIntList(&uintsNoArray, s); }, 2, {"165"}},
      {"container types count",
       [&](QZStatusList *s) { return ValidateQZContainerTypeList(&containerTypesNoArray, s); }, 2, {"165"}},
      {"reference types count",
       [&](QZStatusList *s) { return ValidateQZReferenceTypeList(&referenceTypesNoArray, s); }, 2, {"165"}},
  });
}

TEST_F(ValidateTest, StatisticsRewriteCountOperand) {
  QZStatisticsStruct stats[3] = {};
  stats[0].operation = QZ_STAT_OP_COUNT;
  stats[0].operand.tag = QZ_FVA_VALUE;
  stats[0].operand.u.value = qzt::MakeChar("owned text"); /* released by the rewrite */
  stats[1].operation = QZ_STAT_OP_COUNT;
  stats[1].operand.tag = 0;
  stats[2].operation = QZ_STAT_OP_SUM;
  stats[2].operand.tag = 0;
  QZStatisticsList list{2, stats};
  Status st;
  EXPECT_EQ(ValidateQZStatisticsList(&list, st.ptr()), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(stats[i].operand.tag, QZ_FVA_FIELD);
    EXPECT_EQ(stats[i].operand.u.fieldId, 0u);
  }
  list.numItems = 3;
  EXPECT_EQ(ValidateQZStatisticsList(&list, st.ptr()), 2);
  EXPECT_EQ(st.added(), Msgs({"148", "125"}));

  QZStatisticsStruct badOp[1] = {};
  badOp[0].operation = 6;
  QZStatisticsList bad{1, badOp}, empty{0, nullptr}, noArray{1, nullptr};
  RunTable({
      {"operation 6", [&](QZStatusList *s) { return ValidateQZStatisticsList(&bad, s); }, 2, {"126"}},
      {"empty", [&](QZStatusList *s) { return ValidateQZStatisticsList(&empty, s); }, 2, {"107"}},
      {"count without array", [&](QZStatusList *s) { return ValidateQZStatisticsList(&noArray, s); }, 2, {"165"}},
  });
  badOp[0].operation = 0;
  RunTable({{"operation 0", [&](QZStatusList *s) { return ValidateQZStatisticsList(&bad, s); }, 2, {"126"}}});
}

TEST(ValidateFatal, ExistingFatalEntryRaisesResult) {
  CurrentSession session;
  Status st;
  QZAddErrorMessage(st.ptr(), 3, 999, nullptr);
  EXPECT_EQ(ValidateQZNameType("", 0, st.ptr()), 3);
}

}  // namespace
