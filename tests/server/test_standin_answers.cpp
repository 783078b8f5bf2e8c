// The stand-in answers as a server would, through the client library at
// the protocols it pretends (14, 11, 9 and 7): several entries by id (one
// missing), statistics of a real and an integer field (grouped, and a
// text refused with the stand-in's own message), searches sorted and paged
// to an empty page, and a bulk transaction kept or, when one of its
// operations fails, not kept at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "standin_store.h"

namespace {

constexpr const char *kForm = "Answer Form";
constexpr QZInternalId kReal = 536870913, kCount = 536870914, kGroup = 536870915;

/* A stand-in pretending protocol `version` (with its bulk transaction),
 * and a session on it. */
class Answering : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    standin::Options o;
    o.highVersion = GetParam();
    o.liftVersion11 = GetParam() <= 11;
    ASSERT_TRUE(server_.Start(o));
    standin::ServeBulkCalls(server_, server_.Entries());
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    const int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    FreeQZStatusList(&status_, 0);
    ASSERT_EQ(rc, 0);
  }
  void TearDown() override {
    FreeQZStatusList(&status_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }

  /* Entries a to e: field 8 their name, kReal 1.5, 2.25, 4, 0.5, 3,
   * kCount 1 to 5, kGroup 0 or 1 (b and d are 1). */
  void Fill() {
    const double reals[] = {1.5, 2.25, 4, 0.5, 3};
    for (int i = 0; i < 5; ++i) {
      const std::string name(1, static_cast<char>('a' + i));
      QZFieldValueStruct v[4] = {};
      v[0].fieldId = 8;
      v[0].value.dataType = QZ_DATA_TYPE_CHAR;
      v[0].value.u.charVal = const_cast<char *>(name.c_str());
      v[1].fieldId = kReal;
      v[1].value.dataType = QZ_DATA_TYPE_REAL;
      v[1].value.u.realVal = reals[i];
      v[2].fieldId = kCount;
      v[2].value.dataType = QZ_DATA_TYPE_INTEGER;
      v[2].value.u.intVal = i + 1;
      v[3].fieldId = kGroup;
      v[3].value.dataType = QZ_DATA_TYPE_INTEGER;
      v[3].value.u.intVal = i % 2;
      QZFieldValueList list = {4, v};
      QZEntryIdType id = {};
      ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
      FreeQZStatusList(&status_, 0);
      ids_.push_back(id);
    }
  }

  /* A value as text: "i<n>", "r<n>", "s<text>", "null". */
  static std::string Text(const QZValueStruct &v) {
    switch (v.dataType) {
      case QZ_DATA_TYPE_INTEGER: return "i" + std::to_string(v.u.intVal);
      case QZ_DATA_TYPE_REAL: {
        char buf[32];
        std::snprintf(buf, sizeof buf, "r%g", v.u.realVal);
        return buf;
      }
      case QZ_DATA_TYPE_CHAR: return std::string("s") + (v.u.charVal != nullptr ? v.u.charVal : "");
      case QZ_DATA_TYPE_NULL: return "null";
      default: return "t" + std::to_string(v.dataType);
    }
  }

  /* The first message number of the status list (0: none), released. */
  int FirstMessage() {
    const int n = status_.numItems != 0 ? status_.statusList[0].messageNum : 0;
    FreeQZStatusList(&status_, 0);
    return n;
  }

  standin::StandIn server_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  std::vector<std::string> ids_;
};

TEST_P(Answering, StatisticsOfRealAndIntegerFields) {
  Fill();
  const struct {
    QZInternalId field;
    QZULong32 statistic;
    bool grouped;
    std::string results; /* "<group values>=<result>" per result */
  } cases[] = {
      {kReal, QZ_STAT_OP_SUM, false, "=r11.25"},
      {kReal, QZ_STAT_OP_AVERAGE, false, "=r2.25"},
      {kReal, QZ_STAT_OP_MINIMUM, false, "=r0.5"},
      {kReal, QZ_STAT_OP_MAXIMUM, false, "=r4"},
      {kReal, QZ_STAT_OP_COUNT, false, "=i5"},
      {kCount, QZ_STAT_OP_SUM, false, "=i15"},
      {kCount, QZ_STAT_OP_AVERAGE, false, "=r3"},
      {kReal, QZ_STAT_OP_SUM, true, "i0=r8.5 i1=r2.75"},
      {kCount, QZ_STAT_OP_MAXIMUM, true, "i0=i5 i1=i4"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + " statistic " + std::to_string(c.statistic));
    QZFieldValueOrArithStruct target = {};
    target.tag = QZ_FVA_FIELD;
    target.u.fieldId = c.field;
    QZInternalId group = kGroup;
    QZInternalIdList groupBy = {c.grouped ? 1u : 0u, c.grouped ? &group : nullptr};
    QZStatisticsResultList results = {};
    ASSERT_EQ(QZGetEntryStatistics(&control_, kForm, nullptr, &target, c.statistic, &groupBy, &results, &status_), 0);
    EXPECT_EQ(FirstMessage(), 0);
    std::string got;
    for (QZULong32 i = 0; i < results.numItems; ++i) {
      const QZStatisticsResultStruct &r = results.statisticsResultList[i];
      if (!got.empty()) got += " ";
      for (QZULong32 g = 0; g < r.groupByValues.numItems; ++g) got += Text(r.groupByValues.valueList[g]);
      got += "=" + Text(r.result);
    }
    EXPECT_EQ(got, c.results);
    FreeQZStatisticsResultList(&results, 0);
  }

  /* A sum of a text is refused with the stand-in's own message. */
  QZFieldValueOrArithStruct text = {};
  text.tag = QZ_FVA_FIELD;
  text.u.fieldId = 8;
  QZStatisticsResultList results = {};
  EXPECT_EQ(QZGetEntryStatistics(&control_, kForm, nullptr, &text, QZ_STAT_OP_SUM, nullptr, &results, &status_), 2);
  EXPECT_EQ(FirstMessage(), standin::kStandinStatisticNotNumber);
  FreeQZStatisticsResultList(&results, 0);
}

TEST_P(Answering, SeveralEntriesByIdOneMissing) {
  Fill();
  QZEntryIdType wanted[3];
  std::strcpy(wanted[0], ids_[2].c_str());
  std::strcpy(wanted[1], "000000000000099");
  std::strcpy(wanted[2], ids_[0].c_str());
  QZEntryIdList lists[3] = {{1, &wanted[0]}, {1, &wanted[1]}, {1, &wanted[2]}};
  QZEntryIdListList ids = {3, lists};
  QZInternalId fields[] = {8, kReal};
  QZInternalIdList idList = {2, fields};
  QZBooleanList exists = {};
  QZFieldValueListList values = {};
  ASSERT_EQ(QZGetMultipleEntries(&control_, kForm, &ids, &idList, &exists, &values, &status_), 0);
  EXPECT_EQ(FirstMessage(), 0);
  std::string got;
  ASSERT_EQ(exists.numItems, 3u);
  ASSERT_EQ(values.numItems, 3u);
  for (QZULong32 i = 0; i < 3; ++i) {
    got += exists.booleanList[i] ? "+" : "-";
    for (QZULong32 k = 0; k < values.fieldValueListList[i].numItems; ++k) {
      const QZFieldValueStruct &f = values.fieldValueListList[i].fieldValueList[k];
      got += " " + std::to_string(f.fieldId) + ":" + Text(f.value);
    }
    got += "\n";
  }
  EXPECT_EQ(got,
            "+ 8:sc 536870913:r4\n"
            "- 8:null 536870913:null\n"
            "+ 8:sa 536870913:r1.5\n");
  FreeQZBooleanList(&exists, 0);
  FreeQZFieldValueListList(&values, 0);
}

/* Both searches sorted (descending by the real field) and paged: a paging
 * loop reaches an empty page, which still tells the matches. */
TEST_P(Answering, SearchesSortedAndPagedToAnEmptyPage) {
  Fill();
  QZSortStruct sortBy = {kReal, QZ_SORT_DESCENDING};
  QZSortList sort = {1, &sortBy};
  QZEntryListFieldStruct field = {kReal, 10, " "};
  QZEntryListFieldList fields = {1, &field};
  /* Sorted: c 4, e 3, b 2.25, a 1.5, d 0.5. */
  const struct {
    QZULong32 first, max;
    std::string names;
  } pages[] = {{0, 2, "ce"}, {2, 2, "ba"}, {4, 2, "d"}, {5, 2, ""}, {0, 0, "cebad"}};
  for (const auto &p : pages) {
    SCOPED_TRACE("from " + std::to_string(p.first) + " at most " + std::to_string(p.max));
    QZEntryListFieldValueList withFields = {};
    QZULong32 matches = 0;
    ASSERT_EQ(QZGetListEntryWithFields(&control_, kForm, nullptr, &fields, &sort, p.first, p.max, QZ_FALSE,
                                       &withFields, &matches, &status_),
              0);
    EXPECT_EQ(FirstMessage(), 0);
    EXPECT_EQ(matches, 5u);
    std::string names;
    for (QZULong32 i = 0; i < withFields.numItems; ++i) {
      const std::string id = withFields.entryListFieldValueList[i].entryId.entryIdList[0];
      for (size_t k = 0; k < ids_.size(); ++k) {
        if (ids_[k] == id) names += static_cast<char>('a' + k);
      }
    }
    EXPECT_EQ(names, p.names);
    FreeQZEntryListFieldValueList(&withFields, 0);

    QZEntryListList list = {};
    matches = 0;
    ASSERT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, &sort, p.first, p.max, QZ_FALSE, &list, &matches,
                             &status_),
              0);
    EXPECT_EQ(FirstMessage(), 0);
    EXPECT_EQ(matches, 5u);
    std::string listed;
    for (QZULong32 i = 0; i < list.numItems; ++i) {
      const std::string id = list.entryListList[i].entryId.entryIdList[0];
      for (size_t k = 0; k < ids_.size(); ++k) {
        if (ids_[k] == id) listed += static_cast<char>('a' + k);
      }
    }
    EXPECT_EQ(listed, p.names);
    FreeQZEntryListList(&list, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Protocols, Answering, ::testing::Values(14u, 11u, 9u, 7u),
                         [](const ::testing::TestParamInfo<uint32_t> &info) {
                           return "protocol" + std::to_string(info.param);
                         });

/* Bulk transactions (protocols 10 and later): the creates are kept and
 * then found; a transaction whose delete fails keeps nothing, hands back
 * no created id and says so. */
class BulkAnswering : public Answering {};

TEST_P(BulkAnswering, KeptAllOrNothing) {
  auto create = [this](const char *name) {
    QZFieldValueStruct v = {};
    v.fieldId = 8;
    v.value.dataType = QZ_DATA_TYPE_CHAR;
    v.value.u.charVal = const_cast<char *>(name);
    QZFieldValueList list = {1, &v};
    QZEntryIdType id = {};
    EXPECT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
    FreeQZStatusList(&status_, 0);
  };
  auto listed = [this] {
    QZEntryListList list = {};
    QZULong32 matches = 0;
    EXPECT_EQ(QZGetListEntry(&control_, kForm, nullptr, nullptr, nullptr, 0, 0, QZ_FALSE, &list, &matches, &status_),
              0);
    FreeQZStatusList(&status_, 0);
    std::string names;
    for (QZULong32 i = 0; i < list.numItems; ++i) names += std::string(list.entryListList[i].shortDesc) + " ";
    FreeQZEntryListList(&list, 0);
    return names;
  };

  ASSERT_EQ(QZBeginBulkEntryTransaction(&control_, &status_), 0);
  FreeQZStatusList(&status_, 0);
  create("one");
  create("two");
  QZBulkEntryReturnList results = {};
  ASSERT_EQ(QZEndBulkEntryTransaction(&control_, 1, &results, &status_), 0);
  EXPECT_EQ(FirstMessage(), 0);
  ASSERT_EQ(results.numItems, 2u);
  const std::string second = results.bulkEntryReturnList[1].u.createEntryRet.entryId;
  EXPECT_FALSE(second.empty());
  FreeQZBulkEntryReturnList(&results, 0);
  EXPECT_EQ(listed(), "one two ");

  /* The id handed back names an entry that exists. */
  QZEntryIdType id;
  std::strcpy(id, second.c_str());
  QZEntryIdList idList = {1, &id};
  ASSERT_EQ(QZDeleteEntry(&control_, kForm, &idList, 0, &status_), 0);
  FreeQZStatusList(&status_, 0);

  ASSERT_EQ(QZBeginBulkEntryTransaction(&control_, &status_), 0);
  FreeQZStatusList(&status_, 0);
  create("three");
  ASSERT_EQ(QZDeleteEntry(&control_, kForm, &idList, 0, &status_), 0); /* queued: already gone */
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZEndBulkEntryTransaction(&control_, 1, &results, &status_), 2);
  bool notKept = false;
  for (QZULong32 i = 0; i < status_.numItems; ++i) {
    notKept = notKept || status_.statusList[i].messageNum == standin::kStandinBulkNotKept;
  }
  EXPECT_TRUE(notKept);
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(results.numItems, 2u);
  EXPECT_STREQ(results.bulkEntryReturnList[0].u.createEntryRet.entryId, "");
  ASSERT_EQ(results.bulkEntryReturnList[1].u.deleteEntryRet.numItems, 1u);
  EXPECT_EQ(results.bulkEntryReturnList[1].u.deleteEntryRet.statusList[0].messageNum, 302);
  FreeQZBulkEntryReturnList(&results, 0);
  EXPECT_EQ(listed(), "one ");
}

INSTANTIATE_TEST_SUITE_P(Protocols, BulkAnswering, ::testing::Values(14u, 11u),
                         [](const ::testing::TestParamInfo<uint32_t> &info) {
                           return "protocol" + std::to_string(info.param);
                         });

}  // namespace
