/*
 * Validators of the server-settings calls: every setting number from 0 to
 * 400 against its class (read-only, text, integer, unknown) with each kind
 * of value, the request lists of settings, statistics and full-text
 * settings, the full-text values, and the signal list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "validate_action_fixture.h"

namespace {

using qztest::Text;

/* "1,4,11-14" -> {1, 4, 11, 12, 13, 14} */
std::set<QZULong32> Numbers(const std::string &ranges) {
  std::set<QZULong32> out;
  std::stringstream in(ranges);
  std::string item;
  while (std::getline(in, item, ',')) {
    std::size_t dash = item.find('-');
    QZULong32 first = std::stoul(item.substr(0, dash));
    QZULong32 last = dash == std::string::npos ? first : std::stoul(item.substr(dash + 1));
    for (QZULong32 n = first; n <= last; ++n) out.insert(n);
  }
  return out;
}

/* The classes of the setting numbers as the server defines them. */
const std::set<QZULong32> kReadOnly = Numbers(
    "1,4,9,11-14,23-25,27,41,43,44,48,49,51-55,67-77,91,101,116,127,138,139,149,150,177,178,"
    "185-188,198,200,201,203,205,206,209,222,263-271,283,312");
const std::set<QZULong32> kText = Numbers(
    "10,16,17,21,22,31,34,46,47,57,59,85-87,89,90,93,97,98,104,105,123,126,135,141,144,151-155,"
    "158,160-165,167,169,174,176,179,189,193,196,202,217,219,225,229,231-233,238,251,256-261,303,"
    "304,308,316-318,320");
const std::set<QZULong32> kUnknown =
    Numbers("0,272-279,292-294,296,298,300,301,305,315,321,325-332,334-400");

QZValueStruct ValueOfType(QZULong32 type) {
  QZValueStruct v{};
  v.dataType = type;
  if (type == QZ_DATA_TYPE_INTEGER) v.u.intVal = 1;
  if (type == QZ_DATA_TYPE_CHAR) v.u.charVal = Text("value");
  return v;
}

class ValidateSettings : public qztest::ValidatorFixture {};

TEST_F(ValidateSettings, ClassTablesAreDisjoint) {
  for (QZULong32 n : kText) {
    EXPECT_EQ(kReadOnly.count(n), 0u) << n;
    EXPECT_EQ(kUnknown.count(n), 0u) << n;
  }
  for (QZULong32 n : kReadOnly) EXPECT_EQ(kUnknown.count(n), 0u) << n;
}

TEST_F(ValidateSettings, EverySettingFrom0To400AgainstItsClass) {
  const QZULong32 kTypes[] = {QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_CHAR, QZ_DATA_TYPE_NULL, QZ_DATA_TYPE_REAL};
  for (QZULong32 type : kTypes) {
    SCOPED_TRACE(type);
    ClearStatus();
    QZServerInfoList list{};
    list.numItems = 401;
    list.serverInfoList = static_cast<QZServerInfoStruct *>(std::calloc(401, sizeof(QZServerInfoStruct)));
    std::vector<long> expected;
    std::vector<std::string> appended;
    for (QZULong32 n = 0; n <= 400; ++n) {
      list.serverInfoList[n].operation = n;
      list.serverInfoList[n].value = ValueOfType(type);
      long message = 0;
      if (kReadOnly.count(n)) {
        message = 217;
      } else if (kUnknown.count(n)) {
        message = 123;
      } else if (kText.count(n)) {
        if (type != QZ_DATA_TYPE_CHAR && type != QZ_DATA_TYPE_NULL) message = 219;
      } else if (type != QZ_DATA_TYPE_INTEGER && type != QZ_DATA_TYPE_NULL) {
        message = 219;
      }
      if (message != 0) {
        expected.push_back(message);
        appended.push_back(std::to_string(n));
      }
    }
    /* Every bad setting is reported, in list order, with its number. */
    EXPECT_EQ(ValidateQZServerInfoList(&list, &status_), 2);
    EXPECT_EQ(Added(), expected);
    EXPECT_EQ(Appended(), appended);
    EXPECT_TRUE(AllErrors());
    FreeQZServerInfoList(&list, QZ_FALSE);
  }
}

TEST_F(ValidateSettings, SettingsListEdgeCases) {
  auto one = [this](QZULong32 number, QZULong32 type) {
    ClearStatus();
    QZServerInfoStruct s{number, ValueOfType(type)};
    QZServerInfoList list{1, &s};
    int rc = ValidateQZServerInfoList(&list, &status_);
    FreeQZValueStruct(&s.value, QZ_FALSE);
    return rc;
  };
  EXPECT_EQ(one(4, QZ_DATA_TYPE_INTEGER), 2);
  EXPECT_EQ(Added(), std::vector<long>{217});
  EXPECT_EQ(Appended(), std::vector<std::string>{"4"});
  EXPECT_EQ(one(5, QZ_DATA_TYPE_CHAR), 2);
  EXPECT_EQ(Appended(), std::vector<std::string>{"5"});
  EXPECT_EQ(Added(), std::vector<long>{219});
  EXPECT_EQ(one(272, QZ_DATA_TYPE_NULL), 2);
  EXPECT_EQ(Added(), std::vector<long>{123});
  EXPECT_EQ(one(4000000000u, QZ_DATA_TYPE_NULL), 2);
  EXPECT_EQ(Appended(), std::vector<std::string>{"4000000000"});
  EXPECT_EQ(one(333, QZ_DATA_TYPE_INTEGER), 0);
  EXPECT_EQ(one(151, QZ_DATA_TYPE_CHAR), 0);

  ClearStatus();
  EXPECT_EQ(ValidateQZServerInfoList(nullptr, &status_), 2);
  QZServerInfoList empty{};
  EXPECT_EQ(ValidateQZServerInfoList(&empty, &status_), 2);
  QZServerInfoList noArray{3, nullptr};
  EXPECT_EQ(ValidateQZServerInfoList(&noArray, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{216, 216, 165}));

  /* Three bad settings around good ones: three entries. */
  ClearStatus();
  QZServerInfoStruct s[5] = {{4, ValueOfType(QZ_DATA_TYPE_NULL)},
                             {2, ValueOfType(QZ_DATA_TYPE_INTEGER)},
                             {5, ValueOfType(QZ_DATA_TYPE_REAL)},
                             {10, ValueOfType(QZ_DATA_TYPE_NULL)},
                             {0, ValueOfType(QZ_DATA_TYPE_INTEGER)}};
  QZServerInfoList list{5, s};
  EXPECT_EQ(ValidateQZServerInfoList(&list, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{217, 219, 123}));
}

TEST_F(ValidateSettings, RequestLists) {
  struct Case {
    const char *name;
    int (*validate)(const QZServerInfoRequestList *, QZStatusList *);
    std::vector<QZULong32> numbers;
    std::vector<long> messages;
    std::vector<std::string> appended;
  };
  const Case cases[] = {
      {"settings", ValidateQZServerInfoRequestList, {1, 9, 11, 333, 400}, {}, {}},
      {"setting 0 and 10", ValidateQZServerInfoRequestList, {10, 3, 0}, {218, 123}, {"10", "0"}},
      {"settings empty", ValidateQZServerInfoRequestList, {}, {122}, {""}},
      {"statistics", ValidateQZServerInfoRequestList2, {1, 74}, {}, {}},
      {"statistics 0 and 75", ValidateQZServerInfoRequestList2, {75, 2, 0}, {256, 256}, {"75", "0"}},
      {"statistics empty", ValidateQZServerInfoRequestList2, {}, {122}, {""}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ClearStatus();
    std::vector<QZULong32> numbers = c.numbers;
    QZServerInfoRequestList list{static_cast<QZULong32>(numbers.size()), numbers.empty() ? nullptr : numbers.data()};
    EXPECT_EQ(c.validate(&list, &status_), c.messages.empty() ? 0 : 2);
    EXPECT_EQ(Added(), c.messages);
    EXPECT_EQ(Appended(), c.appended);
  }
  ClearStatus();
  QZServerInfoRequestList noArray{2, nullptr};
  EXPECT_EQ(ValidateQZServerInfoRequestList(&noArray, &status_), 2);
  EXPECT_EQ(ValidateQZServerInfoRequestList2(&noArray, &status_), 2);
  EXPECT_EQ(ValidateQZServerInfoRequestList(nullptr, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{165, 165, 122}));
}

TEST_F(ValidateSettings, FullTextRequestsAndSignals) {
  std::vector<QZULong32> numbers = {1, 9, 0, 10, 7};
  QZFullTextInfoRequestList list{5, numbers.data()};
  EXPECT_EQ(ValidateQZFullTextInfoRequestList(&list, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{654, 654}));
  EXPECT_EQ(Appended(), (std::vector<std::string>{"0", "10"}));

  ClearStatus();
  QZFullTextInfoRequestList empty{};
  EXPECT_EQ(ValidateQZFullTextInfoRequestList(&empty, &status_), 2);
  QZSignalList noSignals{};
  EXPECT_EQ(ValidateQZSignalList(&noSignals, &status_), 2);
  QZSignalList noArray{1, nullptr};
  EXPECT_EQ(ValidateQZSignalList(&noArray, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{122, 122, 165}));

  ClearStatus();
  QZSignalStruct signal{1, nullptr};
  QZSignalList signals{1, &signal};
  EXPECT_EQ(ValidateQZSignalList(&signals, &status_), 0);
}

QZFullTextInfoStruct FullText(QZULong32 type, QZULong32 dataType, QZLong32 n = 0) {
  QZFullTextInfoStruct f{};
  f.infoType = type;
  f.u.value.dataType = dataType;
  if (dataType == QZ_DATA_TYPE_INTEGER) f.u.value.u.intVal = n;
  if (dataType == QZ_DATA_TYPE_CHAR) f.u.value.u.charVal = Text("/collections");
  return f;
}

QZFullTextInfoStruct StopWords(std::vector<const char *> words) {
  QZFullTextInfoStruct f{};
  f.infoType = QZ_FULLTEXT_INFO_VALUE_LIST;
  f.u.valueList.numItems = static_cast<QZULong32>(words.size());
  f.u.valueList.valueList = static_cast<QZValueStruct *>(std::calloc(words.size() + 1, sizeof(QZValueStruct)));
  for (std::size_t i = 0; i < words.size(); ++i) {
    QZValueStruct &v = f.u.valueList.valueList[i];
    v.dataType = words[i] == nullptr ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_CHAR;
    if (words[i] != nullptr) v.u.charVal = Text(words[i]);
  }
  return f;
}

TEST_F(ValidateSettings, FullTextSettings) {
  struct Case {
    const char *name;
    QZFullTextInfoStruct setting;
    long message; /* 0: passes; appended: the setting's type */
  };
  std::vector<Case> cases = {
      {"directory", FullText(1, QZ_DATA_TYPE_CHAR), 0},
      {"directory null", FullText(1, QZ_DATA_TYPE_NULL), 0},
      {"directory integer", FullText(1, QZ_DATA_TYPE_INTEGER, 1), 652},
      {"stop words", StopWords({"a", "the"}), 0},
      {"no stop words", StopWords({}), 0},
      {"empty stop word", StopWords({"a", "", "b"}), 652},
      {"stop word not text", StopWords({nullptr}), 652},
      {"reindex 1", FullText(3, QZ_DATA_TYPE_INTEGER, 1), 0},
      {"reindex 2", FullText(3, QZ_DATA_TYPE_INTEGER, 2), 652},
      {"reindex 0", FullText(3, QZ_DATA_TYPE_INTEGER, 0), 652},
      {"reindex null", FullText(3, QZ_DATA_TYPE_NULL), 0},
      {"case flag 1", FullText(4, QZ_DATA_TYPE_INTEGER, 1), 0},
      {"case flag 2", FullText(4, QZ_DATA_TYPE_INTEGER, 2), 652},
      {"state flag -1", FullText(5, QZ_DATA_TYPE_INTEGER, -1), 652},
      {"state as text", FullText(5, QZ_DATA_TYPE_CHAR), 652},
      {"operator 4", FullText(6, QZ_DATA_TYPE_INTEGER, 4), 0},
      {"operator 5", FullText(6, QZ_DATA_TYPE_INTEGER, 5), 652},
      {"text setting 9", FullText(9, QZ_DATA_TYPE_CHAR), 0},
      {"type 0", FullText(0, QZ_DATA_TYPE_NULL), 654},
      {"type 7", FullText(7, QZ_DATA_TYPE_NULL), 654},
      {"type 8", FullText(8, QZ_DATA_TYPE_INTEGER, 1), 654},
      {"type 10", FullText(10, QZ_DATA_TYPE_NULL), 654},
  };
  std::vector<QZFullTextInfoStruct> all;
  std::vector<long> expected;
  std::vector<std::string> appended;
  for (Case &c : cases) {
    SCOPED_TRACE(c.name);
    ClearStatus();
    QZFullTextInfoList one{1, &c.setting};
    EXPECT_EQ(ValidateQZFullTextInfoList(&one, &status_), c.message == 0 ? 0 : 2);
    EXPECT_EQ(Added(), c.message == 0 ? std::vector<long>{} : std::vector<long>{c.message});
    if (c.message != 0) {
      EXPECT_EQ(Appended(), std::vector<std::string>{std::to_string(c.setting.infoType)});
    }
    all.push_back(c.setting);
    if (c.message != 0) expected.push_back(c.message);
  }
  /* All in one list: every bad setting is reported. */
  ClearStatus();
  QZFullTextInfoList list{static_cast<QZULong32>(all.size()), all.data()};
  EXPECT_EQ(ValidateQZFullTextInfoList(&list, &status_), 2);
  EXPECT_EQ(Added(), expected);

  /* A bad type 7 followed by a valid stop-word list still returns 2. */
  ClearStatus();
  QZFullTextInfoStruct pair[2] = {FullText(7, QZ_DATA_TYPE_NULL), StopWords({"x"})};
  QZFullTextInfoList tail{2, pair};
  EXPECT_EQ(ValidateQZFullTextInfoList(&tail, &status_), 2);
  EXPECT_EQ(Added(), std::vector<long>{654});
  FreeQZValueList(&pair[1].u.valueList, QZ_FALSE);

  ClearStatus();
  QZFullTextInfoList empty{};
  EXPECT_EQ(ValidateQZFullTextInfoList(&empty, &status_), 2);
  QZFullTextInfoList noArray{1, nullptr};
  EXPECT_EQ(ValidateQZFullTextInfoList(&noArray, &status_), 2);
  EXPECT_EQ(Added(), (std::vector<long>{651, 165}));

  for (QZFullTextInfoStruct &f : all) {
    if (f.infoType == QZ_FULLTEXT_INFO_VALUE_LIST)
      FreeQZValueList(&f.u.valueList, QZ_FALSE);
    else
      FreeQZValueStruct(&f.u.value, QZ_FALSE);
  }
}

}  // namespace
