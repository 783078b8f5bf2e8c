// Bulk-entry transactions end to end against the stand-in: entry writes
// queued between begin and end go out as one call in call order with one
// result per operation; the transaction's states (begin twice, end while
// closed, cancel, an unknown action, a failed send) and what each leaves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/bulk_queue.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "session/session_records.h"
#include "standin.h"

namespace {

constexpr const char *kForm = "Bulk Form";

char *Dup(const char *t, size_t n) {
  auto *p = static_cast<char *>(std::malloc(n + 1));
  std::memcpy(p, t, n);
  p[n] = '\0';
  return p;
}

/* What the stand-in saw of one bulk request. */
struct Seen {
  std::vector<uint32_t> kinds;
  std::vector<std::string> texts; /* first character value of sets, per set */
};

class BulkCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    server_.Serve(134, [this](standin::Call &call) { return Answer(call); });
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    ASSERT_EQ(rc, 0);
  }
  void TearDown() override {
    FreeQZStatusList(&status_, 0);
    FreeQZBulkEntryReturnList(&results_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }

  /* One result per operation, of its kind: creates get ids 1, 2, ...;
   * sets a warning 52; the whole transaction a warning 53. */
  bool Answer(standin::Call &call) {
    auto *in = static_cast<QzBulkEntry12In *>(call.request);
    auto *out = static_cast<QzBulkEntry12Out *>(call.reply);
    uint32_t n = in->args.QzBulkEntryArgList12_len;
    auto *res = static_cast<QzBulkEntryReturn12 *>(std::calloc(n, sizeof(QzBulkEntryReturn12)));
    int created = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const QzBulkEntryArgStruct12 &op = in->args.QzBulkEntryArgList12_val[i];
      const auto &u = op.QzBulkEntryArgStruct12_u;
      seen_.kinds.push_back(op.entryCallType);
      auto &r = res[i].QzBulkEntryReturn12_u;
      res[i].entryCallType = op.entryCallType;
      if (op.entryCallType == kQzBulkCreate) {
        std::snprintf(r.createEntryRet.entryId, sizeof r.createEntryRet.entryId, "%015d", ++created);
      } else if (op.entryCallType == kQzBulkSet) {
        const QzFieldValueList &fl = u.setEntry.fieldList;
        seen_.texts.push_back(fl.QzFieldValueList_len ? fl.QzFieldValueList_val[0].value.QzValueStruct_u.charVal
                                                      : "");
        standin::AddStatus(&r.setEntryRet.status, 1, 52, "set");
      } else if (op.entryCallType == kQzBulkXmlCreate) {
        /* Counted bytes, no terminator of their own. */
        static const char kDoc[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>";
        r.xmlCreateEntryRet.outputDoc_len = sizeof kDoc - 1;
        r.xmlCreateEntryRet.outputDoc_val = static_cast<char *>(std::malloc(sizeof kDoc - 1));
        std::memcpy(r.xmlCreateEntryRet.outputDoc_val, kDoc, sizeof kDoc - 1);
      }
    }
    out->results.QzBulkEntryReturnList12_len = n;
    out->results.QzBulkEntryReturnList12_val = res;
    standin::AddStatus(&out->status, 1, 53, "bulk");
    return true;
  }

  SessionControlBlock *S() { return qz::session::SessionBlockForTest(control_.sessionId); }
  int Begin() {
    FreeQZStatusList(&status_, 0);
    return QZBeginBulkEntryTransaction(&control_, &status_);
  }
  int End(QZULong32 action, bool wantResults = true) {
    FreeQZStatusList(&status_, 0);
    FreeQZBulkEntryReturnList(&results_, 0);
    return QZEndBulkEntryTransaction(&control_, action, wantResults ? &results_ : nullptr, &status_);
  }
  /* A create of one character field; the values are the call's only. */
  int Create(QZEntryIdType id, const char *text = "v") {
    QZFieldValueStruct f = {};
    f.fieldId = 536870913;
    f.value.dataType = QZ_DATA_TYPE_CHAR;
    f.value.u.charVal = const_cast<char *>(text);
    QZFieldValueList list = {1, &f};
    FreeQZStatusList(&status_, 0);
    return QZCreateEntry(&control_, kForm, &list, id, &status_);
  }
  int BulkCalls134() {
    int n = 0;
    for (const auto &t : server_.Trace()) n += (t.procedure & ~kQzEnvelopeBit) == 134;
    return n;
  }
  QZLong32 FirstMessage() const { return status_.numItems ? status_.statusList[0].messageNum : 0; }

  standin::StandIn server_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  QZBulkEntryReturnList results_ = {};
  Seen seen_;
};

TEST_F(BulkCalls, QueuedWritesGoOutInOrderWithOneResultEach) {
  ASSERT_EQ(Begin(), 0);
  QZEntryIdType id = {'x'};
  ASSERT_EQ(Create(id), 0);
  EXPECT_STREQ(id, ""); /* no id until the transaction is sent */
  ASSERT_EQ(Create(id), 0);
  QZEntryIdType target = "000000000000009";
  QZEntryIdList ids = {1, &target};
  {
    /* The caller's values go away right after the call: the queue sends
     * its own copy. */
    QZFieldValueList *list = static_cast<QZFieldValueList *>(std::calloc(1, sizeof(QZFieldValueList)));
    list->numItems = 1;
    list->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(1, sizeof(QZFieldValueStruct)));
    list->fieldValueList[0].fieldId = 536870913;
    list->fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
    list->fieldValueList[0].value.u.charVal = strdup("set value");
    FreeQZStatusList(&status_, 0);
    ASSERT_EQ(QZSetEntry(&control_, kForm, &ids, list, 0, 0, &status_), 0);
    FreeQZFieldValueList(list, 1);
  }
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZDeleteEntry(&control_, kForm, &ids, 0, &status_), 0);
  EXPECT_EQ(BulkCalls134(), 0);
  EXPECT_EQ(S()->bulkEntryCount, 4);

  EXPECT_EQ(End(1), 1); /* the transaction's own warning */
  EXPECT_EQ(FirstMessage(), 53);
  EXPECT_EQ(BulkCalls134(), 1);
  EXPECT_EQ(seen_.kinds, (std::vector<uint32_t>{1, 1, 2, 3}));
  EXPECT_EQ(seen_.texts, (std::vector<std::string>{"set value"}));
  ASSERT_EQ(results_.numItems, 4u);
  const QZBulkEntryReturn *r = results_.bulkEntryReturnList;
  EXPECT_EQ(r[0].entryCallType, 1u);
  EXPECT_STREQ(r[0].u.createEntryRet.entryId, "000000000000001");
  EXPECT_STREQ(r[1].u.createEntryRet.entryId, "000000000000002");
  EXPECT_EQ(r[1].u.createEntryRet.status.numItems, 0u);
  ASSERT_EQ(r[2].u.setEntryRet.numItems, 1u);
  EXPECT_EQ(r[2].u.setEntryRet.statusList[0].messageNum, 52);
  EXPECT_EQ(r[3].entryCallType, 3u);
  EXPECT_EQ(S()->bulkEntryQueue, 0);
  EXPECT_EQ(S()->bulkEntryOps, nullptr);
  EXPECT_EQ(S()->bulkEntryCount, 0);

  /* Closed now: a create goes straight to the server again. */
  EXPECT_EQ(Create(id), 0);
  EXPECT_NE(id[0], '\0');
}

TEST_F(BulkCalls, TransactionStates) {
  QZEntryIdType id = {};
  EXPECT_EQ(End(1), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_BULK_NOT_OPEN);

  /* Begin twice: the second is refused and the queue is kept. */
  ASSERT_EQ(Begin(), 0);
  ASSERT_EQ(Create(id), 0);
  EXPECT_EQ(Begin(), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_BULK_ALREADY_OPEN);
  EXPECT_EQ(S()->bulkEntryCount, 1);

  /* An unknown action on a full queue keeps it; action 1 then sends it. */
  EXPECT_EQ(End(7), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_BULK_BAD_ACTION);
  EXPECT_NE(S()->bulkEntryQueue, 0);
  EXPECT_EQ(BulkCalls134(), 0);
  EXPECT_EQ(End(1, false), 1); /* no results wanted: the transaction's status */
  EXPECT_EQ(BulkCalls134(), 1);
  EXPECT_EQ(seen_.kinds, (std::vector<uint32_t>{1}));

  /* Cancel: nothing sent, the queue released. */
  ASSERT_EQ(Begin(), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Create(id), 0);
  EXPECT_EQ(End(2), 0);
  EXPECT_EQ(status_.numItems, 0u);
  EXPECT_EQ(S()->bulkEntryQueue, 0);
  EXPECT_EQ(S()->bulkEntryOps, nullptr);
  EXPECT_EQ(BulkCalls134(), 1);

  /* An empty queue closes whatever the action, without a message. */
  ASSERT_EQ(Begin(), 0);
  EXPECT_EQ(End(7), 0);
  EXPECT_EQ(status_.numItems, 0u);
  EXPECT_EQ(S()->bulkEntryQueue, 0);
  EXPECT_EQ(BulkCalls134(), 1);

  /* A session that ends with a queue releases it (no leak). */
  ASSERT_EQ(Begin(), 0);
  ASSERT_EQ(Create(id), 0);
}

TEST_F(BulkCalls, FailedSendClosesTheTransaction) {
  ASSERT_EQ(Begin(), 0);
  QZEntryIdType id = {};
  ASSERT_EQ(Create(id), 0);
  server_.AddFault({134, standin::FaultKind::CloseBeforeReply, 0, 10});
  EXPECT_EQ(End(1), 2);
  EXPECT_EQ(results_.numItems, 0u);
  EXPECT_EQ(S()->bulkEntryQueue, 0);
  EXPECT_EQ(S()->bulkEntryOps, nullptr);
  EXPECT_EQ(S()->bulkEntryCount, 0);
}

TEST_F(BulkCalls, XmlResultDocumentIsATextOfItsOwn) {
  ASSERT_EQ(Begin(), 0);
  /* Queued the way the XML create queues its request. */
  QzXmlCreateEntry12In request = {};
  request.control.user = const_cast<char *>("Demo");
  request.control.password = const_cast<char *>("pw");
  request.inputDoc = const_cast<char *>("<e/>");
  ASSERT_EQ(qz::calls::QueueBulkEntryOperation(S(), kBulkXmlCreate, &request, &status_), 0);
  ASSERT_EQ(End(1), 1);
  ASSERT_EQ(results_.numItems, 1u);
  const char *doc = results_.bulkEntryReturnList[0].u.xmlCreateEntryRet.outputDoc;
  ASSERT_NE(doc, nullptr);
  std::string text(doc);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 4), "<r/>");
}

TEST_F(BulkCalls, RecordedSessionLogsBothCallsAndTheResults) {
  QZTermination(&control_, &status_);
  FreeQZStatusList(&status_, 0);
  const std::string dir = ::testing::TempDir();
  const std::string cmd = dir + "bulk_cmd_" + std::to_string(getpid()) + ".log";
  const std::string res = dir + "bulk_res_" + std::to_string(getpid()) + ".log";
  setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
  setenv("QZAPILOGGING", "1", 1);
  int rc = QZInitializationWithLogs(&control_, cmd.c_str(), res.c_str(), 0, &status_);
  unsetenv("QZTCPPORT");
  unsetenv("QZAPILOGGING");
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(Begin(), 0);
  QZEntryIdType id = {};
  ASSERT_EQ(Create(id), 0);
  ASSERT_EQ(End(1), 1);
  QZTermination(&control_, &status_);
  FreeQZStatusList(&status_, 0);
  control_.sessionId = nullptr;
  auto read = [](const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  std::string cmdText = read(cmd), resText = read(res);
  std::remove(cmd.c_str());
  std::remove(res.c_str());
  EXPECT_NE(cmdText.find("QZBeginBulkEntryTransaction"), std::string::npos);
  EXPECT_NE(cmdText.find("QZEndBulkEntryTransaction"), std::string::npos);
  EXPECT_NE(resText.find("000000000000001"), std::string::npos) << resText;
}

}  // namespace
