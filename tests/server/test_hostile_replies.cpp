/*
 * The API calls against a hostile server: the stand-in behind a relay that
 * mangles its replies. Every reply of the example client's round trip
 * (first contact, server information, an entry created, read, changed, read
 * and deleted, termination) is cut at every 4-byte offset, as a short record
 * and as a connection closed inside the record; replies open with a flood
 * of empty fragments or with a reply header that does not decode; status
 * lists come out of type order; a create whose reply is lost is not sent
 * again, nor a call the server answered with an RPC failure after the work.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "qzapi.h"
#include "reply_mangler.h"
#include "stubs/clntcall/clnt_call.h"
#include "session/session_core.h"
#include "standin.h"
#include "standin_store.h"
#include "status_dump.h"

using standintest::Dump;
using standintest::Frame;
using standintest::Mangled;
using standintest::ReplyMangler;

namespace {

constexpr const char *kForm = "Demo Form";
constexpr QZULong32 kFieldText = 536870913;
constexpr QZULong32 kFieldNumber = 536870914;
constexpr uint32_t kCreateProc = 3;

bool Has(const QZStatusList &status, QZLong32 number) {
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    if (status.statusList[i].messageNum == number) return true;
  }
  return false;
}

std::string Be32(uint32_t v) {
  std::string out;
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(v >> s));
  return out;
}

class HostileReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    server.SetServerInfo(4, std::string("14.00.00"));
    server.SetServerInfo(55, std::string("UTF-8"));
    server.SetServerInfoClock(116);
    standin::ServeEntryCalls(server, store);
    ASSERT_TRUE(relay.Start(server.Port()));
  }
  void TearDown() override {
    Close();
    relay.Stop();
    server.Stop();
  }

  /* QZInitialization through the relay; the result of the call. */
  int Open() {
    setenv("QZTCPPORT", std::to_string(relay.Port()).c_str(), 1);
    ctl = QZControlStruct{};
    std::strcpy(ctl.user, "Demo");
    std::strcpy(ctl.password, "pw");
    std::strcpy(ctl.server, "127.0.0.1");
    int rc = QZInitialization(&ctl, &status);
    unsetenv("QZTCPPORT");
    FreeQZStatusList(&status, 0);
    return rc;
  }
  /* Open, and the first contact made (the server-information call that
   * leads to it answered), so that the next reply is the next call's. */
  int OpenContacted() {
    int rc = Open();
    if (rc >= QZ_RETURN_ERROR) return rc;
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    rc = QZGetServerInfo(&ctl, &request, &info, &status);
    FreeQZServerInfoList(&info, 0);
    FreeQZStatusList(&status, 0);
    return rc;
  }
  void Close() {
    if (ctl.sessionId != nullptr) QZTermination(&ctl, &status);
    ctl.sessionId = nullptr;
    FreeQZStatusList(&status, 0);
  }

  /* The example's round trip after QZInitialization; the number of calls
   * that answered an error. With `until` set, the round trip ends early
   * once that many replies have passed the relay. */
  int RoundTrip(size_t until = SIZE_MAX) {
    int failures = 0;
    auto count = [&](int rc) {
      if (rc >= QZ_RETURN_ERROR) ++failures;
      FreeQZStatusList(&status, 0);
      return rc < QZ_RETURN_ERROR && relay.Bodies().size() < until;
    };
    QZULong32 items[] = {4, 55, 116};
    QZServerInfoRequestList request = {3, items};
    QZServerInfoList info = {0, nullptr};
    bool goOn = count(QZGetServerInfo(&ctl, &request, &info, &status));
    FreeQZServerInfoList(&info, 0);
    if (!goOn && failures == 0) return 0;

    char hello[] = "hello";
    QZFieldValueStruct values[2] = {};
    values[0].fieldId = kFieldText;
    values[0].value.dataType = QZ_DATA_TYPE_CHAR;
    values[0].value.u.charVal = hello;
    values[1].fieldId = kFieldNumber;
    values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
    values[1].value.u.intVal = 42;
    QZFieldValueList fields = {2, values};
    QZEntryIdType id = "";
    QZEntryIdList ids = {1, &id};
    QZFieldValueList got = {0, nullptr};
    if (!count(QZCreateEntry(&ctl, kForm, &fields, id, &status))) return failures;
    goOn = count(QZGetEntry(&ctl, kForm, &ids, nullptr, &got, &status));
    FreeQZFieldValueList(&got, 0);
    if (!goOn && relay.Bodies().size() >= until) return failures;
    values[1].value.u.intVal = 43;
    goOn = count(QZSetEntry(&ctl, kForm, &ids, &fields, 0, 0, &status));
    if (!goOn && relay.Bodies().size() >= until) return failures;
    goOn = count(QZGetEntry(&ctl, kForm, &ids, nullptr, &got, &status));
    FreeQZFieldValueList(&got, 0);
    if (!goOn && relay.Bodies().size() >= until) return failures;
    count(QZDeleteEntry(&ctl, kForm, &ids, 0, &status));
    return failures;
  }

  /* The whole round trip, session included; the number of calls that
   * answered an error (QZInitialization counting as one). */
  int Session(size_t until = SIZE_MAX) {
    int failures = Open() >= QZ_RETURN_ERROR ? 1 : 0;
    if (failures == 0) failures += RoundTrip(until);
    Close();
    return failures;
  }

  standin::StandIn server;
  standin::EntryStore store;
  ReplyMangler relay;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
};

TEST_F(HostileReplies, EveryReplyCutAtEveryOffsetFailsCleanly) {
  relay.Set(nullptr);
  server.ClearTrace();
  ASSERT_EQ(Open(), 0);
  ASSERT_EQ(RoundTrip(), 0);
  // Failures of the termination's calls are not reported.
  const size_t reported = relay.Bodies().size();
  Close();
  const std::vector<std::string> replies = relay.Bodies();
  ASSERT_GE(replies.size(), 8u);
  // The replies leave in the order of the calls: the procedure of each.
  std::vector<uint32_t> procedures;
  for (const auto &t : server.Trace()) procedures.push_back(t.procedure & ~kQzEnvelopeBit);
  ASSERT_EQ(procedures.size(), replies.size());
  for (size_t i = 0; i < replies.size(); ++i) {
    const size_t length = replies[i].size();
    for (size_t cut = 0; cut < length; cut += 4) {
      for (bool close : {false, true}) {
        // A connection closed inside a record is tried at every 16th offset.
        if (close && cut % 16 != 0) continue;
        SCOPED_TRACE("reply " + std::to_string(i) + " of " + std::to_string(length) +
                     " bytes cut at " + std::to_string(cut) + (close ? ", closed" : ""));
        relay.Set([i, cut, close](int index, const std::string &body) {
          if (static_cast<size_t>(index) != i) return Mangled{Frame(body), false};
          if (!close) return Mangled{Frame(body.substr(0, cut)), false};
          return Mangled{Frame(body).substr(0, 4 + cut), true};
        });
        int failures = Session();
        // Every cut reply fails its call, the answer to the encryption
        // query included: only the server's own refusal of that procedure
        // lets a session go on in the clear.
        if (i < reported) {
          EXPECT_GE(failures, 1) << "a cut reply must fail its call";
        }
        relay.Set(nullptr);
      }
    }
  }
  // The stand-in and the kit still work together afterwards.
  EXPECT_EQ(Session(), 0);
}

/* The store's entries of the demo form. */
size_t Entries(standin::EntryStore &store) {
  std::lock_guard<std::mutex> hold(store.lock);
  return store.forms[kForm].size();
}

/* The word at `at` of a reply body. */
uint32_t WordAt(const std::string &body, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4 && at + i < body.size(); ++i) v = v << 8 | static_cast<unsigned char>(body[at + i]);
  return v;
}

TEST_F(HostileReplies, CreateWhoseReplyIsLostIsNotSentAgain) {
  enum class Loss { Closed, CutShort, Spoiled };
  for (Loss loss : {Loss::Closed, Loss::CutShort, Loss::Spoiled}) {
    SCOPED_TRACE(loss == Loss::Closed     ? "connection closed inside the reply"
                 : loss == Loss::CutShort ? "reply cut short"
                                          : "encrypted reply that does not open");
    ASSERT_EQ(OpenContacted(), 0);
    auto *session = qz::session::SessionBlockForTest(ctl.sessionId);
    if (loss == Loss::Spoiled &&
        (session->currentConnections[1] == nullptr || session->currentConnections[1]->encrypt != 1)) {
      Close();
      continue;  // the connection is clear: there is no envelope to spoil
    }
    const size_t before = Entries(store);
    server.ClearTrace();
    // The next reply (the create's) loses its end, or the last byte of its
    // encrypted reply is changed.
    relay.Set([loss](int index, const std::string &body) {
      if (index != 0) return Mangled{Frame(body), false};
      if (loss == Loss::Closed) return Mangled{Frame(body).substr(0, 12), true};
      if (loss == Loss::CutShort) return Mangled{Frame(body.substr(0, 8)), false};
      std::string spoiled = body;
      size_t last = 28 + WordAt(body, 24) - 1;
      if (last < spoiled.size()) spoiled[last] = static_cast<char>(spoiled[last] ^ 0x5A);
      return Mangled{Frame(spoiled), false};
    });
    char hello[] = "hello";
    QZFieldValueStruct value = {};
    value.fieldId = kFieldText;
    value.value.dataType = QZ_DATA_TYPE_CHAR;
    value.value.u.charVal = hello;
    QZFieldValueList fields = {1, &value};
    QZEntryIdType id = "";
    EXPECT_EQ(QZCreateEntry(&ctl, kForm, &fields, id, &status), QZ_RETURN_ERROR);
    EXPECT_TRUE(Has(status, QZ_MSG_CALL_FAILED)) << Dump(status);
    EXPECT_EQ(Dump(status).find("Success"), std::string::npos) << Dump(status);
    FreeQZStatusList(&status, 0);
    size_t creates = 0;
    for (const auto &t : server.Trace()) creates += (t.procedure & ~kQzEnvelopeBit) == kCreateProc;
    EXPECT_EQ(creates, 1u) << "the create was sent again";
    EXPECT_EQ(Entries(store), before + 1);
    // The session goes on over a new connection.
    relay.Set(nullptr);
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    EXPECT_EQ(QZGetServerInfo(&ctl, &request, &info, &status), 0) << Dump(status);
    FreeQZServerInfoList(&info, 0);
    Close();
  }
}

TEST_F(HostileReplies, AnsweredFailureAfterTheWorkIsReportedWithoutASecondSend) {
  // The stand-in carries the call out; the relay turns its reply into an
  // RPC failure that proves the request was read. The call reports 91 with
  // the RPC text and is never sent again, so the work is done once.
  struct Answer {
    const char *name;
    std::string words; /* after the xid */
  };
  const Answer answers[] = {
      {"system error", Be32(1) + Be32(0) + Be32(0) + Be32(0) + Be32(5)},
      {"procedure unavailable", Be32(1) + Be32(0) + Be32(0) + Be32(0) + Be32(3)},
      {"garbage arguments", Be32(1) + Be32(0) + Be32(0) + Be32(0) + Be32(4)},
      {"RPC version mismatch", Be32(1) + Be32(1) + Be32(0) + Be32(2) + Be32(2)},
  };
  enum class Call { Create, Get, Delete };
  ASSERT_EQ(OpenContacted(), 0);
  char hello[] = "hello";
  QZFieldValueStruct value = {};
  value.fieldId = kFieldText;
  value.value.dataType = QZ_DATA_TYPE_CHAR;
  value.value.u.charVal = hello;
  QZFieldValueList fields = {1, &value};
  for (const Answer &answer : answers) {
    for (Call call : {Call::Create, Call::Get, Call::Delete}) {
      SCOPED_TRACE(std::string(answer.name) + (call == Call::Create ? ", create"
                                               : call == Call::Get  ? ", get"
                                                                    : ", delete"));
      QZEntryIdType id = "";
      if (call != Call::Create) {
        ASSERT_EQ(QZCreateEntry(&ctl, kForm, &fields, id, &status), 0) << Dump(status);
        FreeQZStatusList(&status, 0);
      }
      QZEntryIdList ids = {1, &id};
      const size_t before = Entries(store);
      server.ClearTrace();
      relay.Set([&answer](int index, const std::string &body) {
        if (index != 0) return Mangled{Frame(body), false};
        return Mangled{Frame(body.substr(0, 4) + answer.words), false};
      });
      QZFieldValueList got = {0, nullptr};
      QZEntryIdType made = "";
      const int rc = call == Call::Create ? QZCreateEntry(&ctl, kForm, &fields, made, &status)
                     : call == Call::Get  ? QZGetEntry(&ctl, kForm, &ids, nullptr, &got, &status)
                                          : QZDeleteEntry(&ctl, kForm, &ids, 0, &status);
      relay.Set(nullptr);
      FreeQZFieldValueList(&got, 0);
      EXPECT_EQ(rc, QZ_RETURN_ERROR) << Dump(status);
      ASSERT_GE(status.numItems, 1u);
      EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_CALL_FAILED) << Dump(status);
      // The handle's text of the failure.
      EXPECT_NE(std::string(status.statusList[0].appendedText != nullptr ? status.statusList[0].appendedText : "")
                    .find("RPC"),
                std::string::npos)
          << Dump(status);
      EXPECT_FALSE(Has(status, 302)) << Dump(status);
      FreeQZStatusList(&status, 0);
      const uint32_t proc = call == Call::Create ? kCreateProc : call == Call::Get ? 1u : 4u;
      size_t sent = 0;
      for (const auto &t : server.Trace()) sent += (t.procedure & ~kQzEnvelopeBit) == proc;
      EXPECT_EQ(sent, 1u) << "the request was sent again";
      EXPECT_EQ(Entries(store), call == Call::Create   ? before + 1
                                : call == Call::Delete ? before - 1
                                                       : before);
    }
  }
  // The session goes on over a new connection.
  QZULong32 item = 4;
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {0, nullptr};
  EXPECT_EQ(QZGetServerInfo(&ctl, &request, &info, &status), 0) << Dump(status);
  FreeQZServerInfoList(&info, 0);
}

TEST_F(HostileReplies, ConnectionTheServerClosedWhileIdleIsMadeAgainBeforeSending) {
  ASSERT_EQ(OpenContacted(), 0);
  relay.DropConnections();
  ASSERT_EQ(relay.Pumping(), 0);
  server.ClearTrace();
  QZULong32 item = 4;
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {0, nullptr};
  EXPECT_EQ(QZGetServerInfo(&ctl, &request, &info, &status), 0) << Dump(status);
  FreeQZServerInfoList(&info, 0);
  EXPECT_EQ(server.Trace().size(), 1u);
}

TEST_F(HostileReplies, BrokenFramingOrAnUndecodableHeaderFailsTheCallAtOnce) {
  struct Case {
    const char *name;
    std::function<std::string(const std::string &)> reply;
    bool fails;
  };
  auto empties = [](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += Be32(0);
    return out;
  };
  const Case cases[] = {
      {"16 empty fragments first", [&](const std::string &b) { return empties(16) + Frame(b); }, false},
      {"17 empty fragments first", [&](const std::string &b) { return empties(17) + Frame(b); }, true},
      {"a header of 20 bytes", [](const std::string &b) { return Frame(b.substr(0, 20)); }, true},
      {"an unknown reject status",
       [](const std::string &b) { return Frame(b.substr(0, 4) + Be32(1) + Be32(1) + Be32(7)); }, true},
      {"a verifier of 401 bytes",
       [](const std::string &b) {
         return Frame(b.substr(0, 4) + Be32(1) + Be32(0) + Be32(0) + Be32(401) + std::string(404, 'v') +
                      Be32(0));
       },
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(OpenContacted(), 0);
    relay.Set([&c](int index, const std::string &body) {
      return Mangled{index == 0 ? c.reply(body) : Frame(body), false};
    });
    QZULong32 items[] = {4, 55};
    QZServerInfoRequestList request = {2, items};
    QZServerInfoList info = {0, nullptr};
    int rc = QZGetServerInfo(&ctl, &request, &info, &status);
    if (c.fails) {
      EXPECT_EQ(rc, QZ_RETURN_ERROR);
      EXPECT_EQ(info.numItems, 0u);
      EXPECT_TRUE(Has(status, QZ_MSG_CALL_FAILED)) << Dump(status);
    } else {
      EXPECT_EQ(rc, 0) << Dump(status);
      EXPECT_EQ(info.numItems, 2u);
    }
    FreeQZServerInfoList(&info, 0);
    FreeQZStatusList(&status, 0);
    // Later calls read their own replies.
    relay.Set(nullptr);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(QZGetServerInfo(&ctl, &request, &info, &status), 0) << Dump(status);
      EXPECT_EQ(info.numItems, 2u);
      FreeQZServerInfoList(&info, 0);
      FreeQZStatusList(&status, 0);
    }
    Close();
  }
}

TEST_F(HostileReplies, ResultIsTheHighestTypeInTheReplysStatusList) {
  struct Case {
    std::vector<std::pair<uint32_t, int32_t>> entries; /* type, number */
    int result;
  };
  const Case cases[] = {
      {{{0, 10}, {2, 20}}, QZ_RETURN_ERROR},
      {{{1, 10}, {0, 11}, {1, 12}}, QZ_RETURN_WARNING},
      {{{0, 10}, {0xFFFFFFFFu, 20}}, QZ_RETURN_ERROR},
      {{{0x7FFFFFFFu, 20}}, QZ_RETURN_ERROR},
      {{{4, 20}, {0, 21}}, QZ_RETURN_ERROR},
      {{{0, 10}, {3, 20}, {2, 30}}, QZ_RETURN_FATAL},
  };
  ASSERT_EQ(OpenContacted(), 0);
  for (const Case &c : cases) {
    server.Serve(36, [&c](standin::Call &call) {
      if (!call.server->AnswerServerInfo(call)) return false;
      auto *out = static_cast<QzGetServerInfo12Out *>(call.reply);
      for (const auto &e : c.entries) standin::AddStatus(&out->status, e.first, e.second, "x");
      return true;
    });
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    EXPECT_EQ(QZGetServerInfo(&ctl, &request, &info, &status), c.result) << Dump(status);
    // The caller's list is in type order again.
    for (QZULong32 i = 1; i < status.numItems; ++i) {
      EXPECT_GE(status.statusList[i - 1].messageType, status.statusList[i].messageType) << Dump(status);
    }
    FreeQZServerInfoList(&info, 0);
    FreeQZStatusList(&status, 0);
  }
}

TEST_F(HostileReplies, BadIdListsAreRefusedBeforeAnythingIsSent) {
  ASSERT_EQ(OpenContacted(), 0);
  server.ClearTrace();
  QZEntryIdType id = "000000000000001";
  QZEntryIdList ids = {1, &id};
  QZInternalIdList fieldIds = {5, nullptr};
  QZFieldValueList got = {0, nullptr};
  EXPECT_EQ(QZGetEntry(&ctl, kForm, &ids, &fieldIds, &got, &status), QZ_RETURN_ERROR);
  EXPECT_TRUE(Has(status, QZ_MSG_COUNT_WITHOUT_ITEMS)) << Dump(status);
  FreeQZStatusList(&status, 0);
  QZEntryIdType empty = "";
  QZEntryIdList emptyIds = {1, &empty};
  EXPECT_EQ(QZGetEntry(&ctl, kForm, &emptyIds, nullptr, &got, &status), QZ_RETURN_ERROR);
  ASSERT_TRUE(Has(status, QZ_MSG_ENTRY_ID_EMPTY)) << Dump(status);
  FreeQZStatusList(&status, 0);
  EXPECT_TRUE(server.Trace().empty());
}

}  // namespace
