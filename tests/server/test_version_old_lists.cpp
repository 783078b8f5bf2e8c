// The list with fields from servers of protocols 9, 8 and 7, which answer
// with wire entry lists instead of the compressed text and cut a long list
// across replies (an entry continued in the next reply, a text cut in two).
// Against each, the same search as against version 14 gives the same
// entries, values and number of matches, whatever the size of the replies;
// replies that do not fit together, errors, a closed connection and a
// server that never ends are reported without anything left behind. The
// search for one entry is a version-14 call: older servers never see it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/list_calls.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/session_records.h"
#include "standin.h"
#include "standin_lists.h"

namespace {

constexpr const char *kForm = "Old List Form";

/* A stand-in pretending protocol `version` with the entry and list
 * procedures, and a session on it. */
class Pretend {
 public:
  explicit Pretend(uint32_t version) {
    standin::Options o;
    o.highVersion = version;
    o.liftVersion11 = true;
    started_ = server_.Start(o);
    if (!started_) return;
    standin::ServeEntryCalls(server_, store_);
    standin::ServeListCalls(server_, store_, serving_);
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    started_ = QZInitialization(&control_, &status_) == 0;
    unsetenv("QZTCPPORT");
    FreeQZStatusList(&status_, 0);
  }
  ~Pretend() {
    qz::calls::SetChunkReplyCap(65536);
    FreeQZStatusList(&status_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }
  bool Started() const { return started_; }

  /* `n` entries: field 8 a text of up to 150 bytes, field 7 the number i,
   * field 9 a short text on even entries only. */
  void Fill(int n) {
    for (int i = 0; i < n; ++i) {
      std::string text;
      for (int k = 0; k < (i * 37) % 150 + 1; ++k) text += static_cast<char>('a' + (i + k) % 26);
      std::string even = "even " + std::to_string(i);
      QZFieldValueStruct values[3] = {};
      values[0].fieldId = 8;
      values[0].value.dataType = QZ_DATA_TYPE_CHAR;
      values[0].value.u.charVal = const_cast<char *>(text.c_str());
      values[1].fieldId = 7;
      values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
      values[1].value.u.intVal = i;
      values[2].fieldId = 9;
      values[2].value.dataType = QZ_DATA_TYPE_CHAR;
      values[2].value.u.charVal = const_cast<char *>(even.c_str());
      QZFieldValueList list = {i % 2 == 0 ? 3u : 2u, values};
      QZEntryIdType id = {};
      ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
      FreeQZStatusList(&status_, 0);
    }
  }

  /* The search's return code, number of matches and entries as text. */
  std::string Search(const QZEntryListFieldList *fields) {
    QZEntryListFieldValueList list = {};
    QZULong32 matches = 0;
    int rc = QZGetListEntryWithFields(&control_, kForm, nullptr, fields, nullptr, 0, 0, 0, &list, &matches,
                                      &status_);
    std::string dump = "rc " + std::to_string(rc) + " matches " + std::to_string(matches) + "\n";
    for (QZULong32 i = 0; i < list.numItems; ++i) {
      const QZEntryListFieldValueStruct &e = list.entryListFieldValueList[i];
      for (QZULong32 k = 0; k < e.entryId.numItems; ++k) dump += std::string(k ? "|" : "") + e.entryId.entryIdList[k];
      for (QZULong32 k = 0; e.entryValues != nullptr && k < e.entryValues->numItems; ++k) {
        const QZFieldValueStruct &v = e.entryValues->fieldValueList[k];
        dump += " " + std::to_string(v.fieldId) + ":" + std::to_string(v.value.dataType) + "=";
        if (v.value.dataType == QZ_DATA_TYPE_CHAR) dump += v.value.u.charVal;
        if (v.value.dataType == QZ_DATA_TYPE_INTEGER) dump += std::to_string(v.value.u.intVal);
      }
      dump += "\n";
    }
    FreeQZEntryListFieldValueList(&list, 0);
    return dump;
  }

  QZLong32 Has(QZLong32 num) const {
    for (QZULong32 i = 0; i < status_.numItems; ++i) {
      if (status_.statusList[i].messageNum == num) return 1;
    }
    return 0;
  }
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(control_.sessionId); }
  size_t CallsOf(uint32_t procedure) {
    size_t n = 0;
    for (const standin::TraceEntry &t : server_.Trace()) n += t.procedure == procedure ? 1 : 0;
    return n;
  }

  standin::StandIn server_;
  standin::EntryStore store_;
  standin::ListServing serving_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};

 private:
  bool started_ = false;
};

/* Fields 1, 8, 7 and 9 asked for. */
struct Fields {
  QZEntryListFieldStruct items[4] = {{1, 15, " "}, {8, 200, " "}, {7, 5, " "}, {9, 20, " "}};
  QZEntryListFieldList list = {4, items};
};

constexpr int kEntries = 14;

TEST(OldServerLists, SameEntriesAndValuesAsVersion14WhereverTheRepliesAreCut) {
  Fields fields;
  std::string expected;
  {
    Pretend v14(14);
    ASSERT_TRUE(v14.Started());
    v14.Fill(kEntries);
    expected = v14.Search(&fields.list);
    ASSERT_EQ(expected.rfind("rc 0 matches 14\n", 0), 0u) << expected;
    ASSERT_NE(expected.find(" 9:0="), std::string::npos); /* odd entries lack field 9 */
  }
  for (uint32_t version : {9u, 8u, 7u}) {
    SCOPED_TRACE(version);
    Pretend old(version);
    ASSERT_TRUE(old.Started());
    old.Fill(kEntries);
    /* Bytes per reply: all in one; a few (texts cut many times, entries
     * continued over several replies); about one entry; several entries. */
    for (size_t bytes : {size_t{0}, size_t{7}, size_t{60}, size_t{400}}) {
      SCOPED_TRACE(bytes);
      old.serving_.version9Bytes = bytes;
      old.serving_.requestIds.clear();
      EXPECT_EQ(old.Search(&fields.list), expected);
      EXPECT_EQ(old.status_.numItems, 0u);
      FreeQZStatusList(&old.status_, 0);
      EXPECT_EQ(old.Session()->version9ListReply, 0);
      EXPECT_EQ(old.Session()->lastMatchCount, static_cast<QZULong32>(kEntries));
      /* Every reply after the first echoes the search's request id. */
      const auto &ids = old.serving_.requestIds;
      ASSERT_FALSE(ids.empty());
      EXPECT_EQ(ids[0], 0);
      if (bytes == 0) {
        EXPECT_EQ(ids.size(), 1u);
      } else if (bytes == 7) {
        EXPECT_GT(ids.size(), static_cast<size_t>(kEntries * 4));
      }
      for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[1]);
    }
    EXPECT_TRUE(old.serving_.pending.empty());
    for (const standin::TraceEntry &t : old.server_.Trace()) {
      if (t.procedure == 73) EXPECT_EQ(t.version, version);
    }
    EXPECT_GT(old.CallsOf(73), static_cast<size_t>(kEntries * 4));
    /* Without fields asked for, the server's own choice (1 and 8). */
    old.serving_.version9Bytes = 5;
    std::string dump = old.Search(nullptr);
    EXPECT_EQ(dump.rfind("rc 0 matches 14\n", 0), 0u) << dump;
    EXPECT_NE(dump.find(" 1:4=000000000000001 8:4=a\n"), std::string::npos) << dump;
    FreeQZStatusList(&old.status_, 0);
  }
}

TEST(OldServerLists, AnEmptyListAndAFirstReplyErrorGiveNoEntries) {
  Pretend old(9);
  ASSERT_TRUE(old.Started());
  Fields fields;
  EXPECT_EQ(old.Search(&fields.list), "rc 0 matches 0\n");
  FreeQZStatusList(&old.status_, 0);

  old.Fill(3);
  old.serving_.version9Bytes = 10;
  for (int reply : {1, 2}) {
    SCOPED_TRACE(reply);
    old.serving_.errorInReply = reply;
    old.serving_.requestIds.clear();
    EXPECT_EQ(old.Search(&fields.list).substr(0, 5), "rc 2 ");
    EXPECT_TRUE(old.Has(9999));
    EXPECT_EQ(old.serving_.requestIds.size(), static_cast<size_t>(reply)); /* nothing asked after it */
    EXPECT_EQ(old.Session()->version9ListReply, 0);
    FreeQZStatusList(&old.status_, 0);
  }
}

/* A version-9 server whose replies do not fit together, or that claims
 * counts its replies do not hold: the counts are not trusted, the misfit
 * is an error in the status list, and nothing is merged or left behind. */
TEST(OldServerLists, RepliesThatDoNotFitTogetherAreRefused) {
  Pretend old(9);
  ASSERT_TRUE(old.Started());
  /* Reply 1 holds entry "A" with field 8 only partly sent; reply 2 brings
   * `second`, whose first field is marked as already sent. */
  struct Case {
    const char *what;
    const char *second;
    int result;
  } cases[] = {
      {"the continuation of A", "A", 0},
      {"another entry continued", "B", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    int replies = 0;
    old.server_.ServeOld(73, [&c, &replies](standin::Call &call) {
      auto *out = static_cast<QzGetListEntryWithFields6Out *>(call.reply);
      const bool first = replies++ == 0;
      out->control.requestId = 5;
      out->control.done = first ? 0 : 1;
      out->numMatches = first ? UINT_MAX : 0; /* counts that mean nothing here */
      out->totalSent = INT_MAX;
      out->fieldPerEntry = INT_MAX;
      auto *e = static_cast<QzEntryListFieldValueStruct6 *>(std::calloc(1, sizeof(QzEntryListFieldValueStruct6)));
      e->entryId = QzEntryIdList{1, static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)))};
      std::strcpy(e->entryId.QzEntryIdList_val[0], first ? "A" : c.second);
      e->entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
      e->entryValues->QzFieldValueList_len = 2;
      e->entryValues->QzFieldValueList_val =
          static_cast<QzFieldValueStruct *>(std::calloc(2, sizeof(QzFieldValueStruct)));
      QzFieldValueStruct &pair = e->entryValues->QzFieldValueList_val[first ? 0 : 1];
      pair.fieldId = first ? 8 : 7;
      pair.value.dataType = first ? QZ_DATA_TYPE_CHAR : QZ_DATA_TYPE_INTEGER;
      if (first) {
        pair.value.QzValueStruct_u.charVal = strdup("head");
      } else {
        pair.value.QzValueStruct_u.intVal = 42;
      }
      out->entryList = QzEntryListFieldValueList6{1, e};
      return true;
    });
    QZEntryListFieldValueList list = {};
    QZULong32 matches = 0;
    EXPECT_EQ(QZGetListEntryWithFields(&old.control_, kForm, nullptr, nullptr, nullptr, 0, 0, 0, &list, &matches,
                                       &old.status_),
              c.result);
    EXPECT_EQ(replies, 2);
    if (c.result == 0) {
      ASSERT_EQ(list.numItems, 1u);
      const QZFieldValueList *values = list.entryListFieldValueList[0].entryValues;
      ASSERT_EQ(values->numItems, 2u);
      EXPECT_STREQ(values->fieldValueList[0].value.u.charVal, "head");
      EXPECT_EQ(values->fieldValueList[1].fieldId, 7u);
      EXPECT_EQ(values->fieldValueList[1].value.u.intVal, 42);
      EXPECT_EQ(matches, static_cast<QZULong32>(UINT_MAX));
    } else {
      EXPECT_TRUE(old.Has(QZ_MSG_DATA_NOT_DECODED));
      EXPECT_EQ(list.numItems, 0u);
    }
    EXPECT_EQ(old.Session()->version9ListReply, 0);
    FreeQZEntryListFieldValueList(&list, 0);
    FreeQZStatusList(&old.status_, 0);
  }
}

/* A search that ends early with entries half gathered: connections closed
 * between two replies, or a server that never says done. */
TEST(OldServerLists, ASearchEndedEarlyLeavesNothingBehind) {
  Pretend old(8);
  ASSERT_TRUE(old.Started());
  old.Fill(4);
  old.serving_.version9Bytes = 30;
  SessionControlBlock *session = old.Session();
  old.serving_.beforeReply = [session](int reply) {
    if (reply == 2) session->chunkConnectionsClosed = 1;
  };
  Fields fields;
  EXPECT_EQ(old.Search(&fields.list), "rc 2 matches 0\n");
  EXPECT_EQ(old.serving_.requestIds.size(), 2u);
  EXPECT_EQ(session->version9ListReply, 0);
  FreeQZStatusList(&old.status_, 0);
  old.serving_.beforeReply = nullptr;

  old.serving_.neverDone = true;
  old.serving_.requestIds.clear();
  qz::calls::SetChunkReplyCap(12);
  EXPECT_EQ(old.Search(&fields.list), "rc 2 matches 0\n");
  EXPECT_TRUE(old.Has(QZ_MSG_CALL_FAILED));
  EXPECT_EQ(old.serving_.requestIds.size(), 12u);
}

/* The search for one entry exists from version 14 only: older servers are
 * never asked, and the call says so. */
TEST(OldServerLists, OneEntryWithFieldsIsRefusedBelowVersion14) {
  for (uint32_t version : {9u, 8u, 7u}) {
    SCOPED_TRACE(version);
    Pretend old(version);
    ASSERT_TRUE(old.Started());
    old.Fill(2);
    QZEntryListFieldValueList list = {};
    QZULong32 matches = 0;
    EXPECT_EQ(QZGetOneEntryWithFields(&old.control_, kForm, nullptr, nullptr, nullptr, 0, &list, &matches,
                                      &old.status_),
              2);
    EXPECT_TRUE(old.Has(QZ_MSG_NEWER_SERVER_NEEDED));
    EXPECT_EQ(list.numItems, 0u);
    EXPECT_EQ(old.CallsOf(181), 0u);
    EXPECT_EQ(old.Session()->version9ListReply, 0);
  }
}

}  // namespace
