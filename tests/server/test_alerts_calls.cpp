// The remote alert calls end to end against the stand-in: an alert created
// as an entry of the alert-events form (null values for the texts not
// given), the registration's locale, address and port and its removal, the
// registered users, the alert count with and without a qualification, and
// alert messages of both versions pushed by the stand-in to a registered
// client and taken apart there.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "api_session.h"
#include "qzapi_calls.h"
#include "standin_alerts.h"

namespace {

using standintest::ApiSession;

// Begin sets this server information item to the form name, and the create test then expects that
// name as the schema of both entries.
constexpr uint32_t kItemAlertSchema = 139;

class AlertCalls : public ApiSession {
 protected:
  void SetUp() override { Begin(14); }
  void Begin(uint32_t version) {
    Start(version);
    server().SetServerInfo(kItemAlertSchema, std::string("Alert Events"));
    standin::ServeAlertCalls(server(), serving_);
    Open();
  }
  void TearDown() override {
    ApiSession::TearDown();
    if (hadLang_) setenv("LANG", lang_.c_str(), 1);
    else unsetenv("LANG");
  }
  // Sets LANG for the next call, or removes it when value is null. The earlier value is saved on
  // the first use alone; otherwise the second round of a loop would save the first round's test
  // value.
  void SetLang(const char *value) {
    if (!saved_) {
      const char *old = std::getenv("LANG");
      hadLang_ = old != nullptr;
      // The value is copied because a later setenv or unsetenv may invalidate the pointer that
      // getenv returned.
      if (hadLang_) lang_ = old;
      saved_ = true;
    }
    if (value != nullptr) setenv("LANG", value, 1);
    else unsetenv("LANG");
  }
  standin::AlertServing serving_;

 private:
  bool saved_ = false, hadLang_ = false;
  std::string lang_;
};

TEST_F(AlertCalls, CreateSendsSevenFieldsToTheAlertForm) {
  // The buffer starts with other text, so the check below proves that the call wrote the new entry
  // id. The second create passes a null id and must succeed as well.
  QZEntryIdType id = "junk";
  ASSERT_EQ(QZCreateAlertEvent(control(), "Joe", "Disk \\ full", 3, nullptr, nullptr, nullptr, nullptr, id,
                               status()),
            0);
  EXPECT_STREQ(id, "ALERT0000000007");
  ASSERT_EQ(QZCreateAlertEvent(control(), "Joe", "Hi", 1, "Filter", "srv", "HPD", "000001", nullptr, status()), 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  ASSERT_EQ(serving_.createdSchemas.size(), 2u);
  EXPECT_EQ(serving_.createdSchemas[0], "Alert Events");
  // The vectors are compared element by element, so the order of the fields counts as much as
  // their values. The four null arguments of the first call still travel, as null values for
  // fields 4, 703, 701 and 702, and the single backslash in the text arrives unchanged.
  EXPECT_EQ(serving_.createdFields[0], (std::vector<std::string>{"2=Joe", "704=Disk \\ full", "705=3", "4=null",
                                                                 "703=null", "701=null", "702=null"}));
  EXPECT_EQ(serving_.createdFields[1], (std::vector<std::string>{"2=Joe", "704=Hi", "705=1", "4=Filter",
                                                                 "703=srv", "701=HPD", "702=000001"}));
}

// An empty text and an empty user are both refused with 2. The id buffer goes from "junk" to "",
// so no stale id is left behind, and the empty createdSchemas shows that the refusal came before a
// create request was recorded.
TEST_F(AlertCalls, CreateRefusalsSendNothing) {
  QZEntryIdType id = "junk";
  EXPECT_EQ(QZCreateAlertEvent(control(), "Joe", "", 1, nullptr, nullptr, nullptr, nullptr, id, status()), 2);
  EXPECT_EQ(FirstMessage(), 162);
  EXPECT_STREQ(id, "");
  ClearStatus();
  EXPECT_EQ(QZCreateAlertEvent(control(), "", "text", 1, nullptr, nullptr, nullptr, nullptr, id, status()), 2);
  std::lock_guard<std::mutex> hold(serving_.lock);
  EXPECT_TRUE(serving_.createdSchemas.empty());
}

TEST_F(AlertCalls, RegistrationLocaleAddressAndRemoval) {
  struct Case {
    const char *lang;
    const char *locale;
  };
  // Each row pairs a LANG value with the locale the registration must carry. The plain "ja_JP"
  // gains ";EUC", the "@euro" ending is dropped while ISO8859-15 becomes ISO8859-1, and an unset
  // LANG gives an empty locale.
  const Case cases[] = {{"ja_JP", "ja_JP;EUC"}, {"en_US.UTF-8", ""}, {"de_DE.UTF-8", "de_DE.UTF-8"},
                        {"ENU", ""},            {nullptr, ""},       {"fr_FR.ISO8859-15@euro", "fr_FR.ISO8859-1"}};
  for (const Case &c : cases) {
    SetLang(c.lang);
    ASSERT_EQ(QZRegisterForAlerts(control(), 4321, 6, status()), 0);
  }
  ASSERT_EQ(QZDeregisterForAlerts(control(), 4321, status()), 0);
  // The lock is taken after the last call has returned. A handler that needs it could not finish
  // while this thread held it and waited for the reply.
  std::lock_guard<std::mutex> hold(serving_.lock);
  // Six registrations from the table and one removal make seven records, so index i below matches
  // cases[i] and the removal sits at index 6.
  ASSERT_EQ(serving_.registrations.size(), 7u);
  for (size_t i = 0; i < 6; ++i) {
    const auto &r = serving_.registrations[i];
    EXPECT_EQ(r.locale, cases[i].locale) << (cases[i].lang ? cases[i].lang : "(unset)");
    EXPECT_EQ(r.clientPort, 4321u);
    EXPECT_EQ(r.flags, 6u);
    EXPECT_EQ(r.serverAddr, "127.0.0.1");
    // The client's address depends on the machine the test runs on, so the test asks just that
    // there is one.
    EXPECT_FALSE(r.clientAddr.empty());
  }
  // The removal is recorded in the same list as the registrations, told apart by registering, and
  // carries neither flags nor a server address.
  const auto &off = serving_.registrations[6];
  EXPECT_FALSE(off.registering);
  EXPECT_EQ(off.flags, 0u);
  EXPECT_EQ(off.serverAddr, "");
}

TEST_F(AlertCalls, UsersAndCounts) {
  QZAccessNameList users = {};
  ASSERT_EQ(QZGetListAlertUser(control(), &users, status()), 0);
  ASSERT_EQ(users.numItems, 2u);
  EXPECT_STREQ(users.accessNameList[1], "Joe");
  FreeQZAccessNameList(&users, 0);
  EXPECT_EQ(QZGetListAlertUser(control(), nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();

  // The start value differs from both expected counts, so a call that left it alone would be
  // noticed.
  QZULong32 count = 99;
  ASSERT_EQ(QZGetAlertCount(control(), nullptr, &count, status()), 0);
  EXPECT_EQ(count, 5u);
  // Builds the qualification "field 705 equals 3" from stack structures. Nothing here needs
  // freeing, but q points at rel, so both must live until the last call that uses them.
  QZRelOpStruct rel = {};
  rel.operation = QZ_REL_OP_EQUAL;
  rel.operandLeft.tag = QZ_FVA_FIELD;
  rel.operandLeft.u.fieldId = 705;
  rel.operandRight.tag = QZ_FVA_VALUE;
  rel.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  rel.operandRight.u.value.u.intVal = 3;
  QZQualifierStruct q = {};
  q.operation = QZ_COND_OP_REL_OP;
  q.u.relOp = &rel;
  ASSERT_EQ(QZGetAlertCount(control(), &q, &count, status()), 0);
  EXPECT_EQ(count, 4u);
  // A null count is accepted and the request is still sent, which is why three qualifiers are
  // recorded. The last two calls pass the same q, so their records must be equal.
  ASSERT_EQ(QZGetAlertCount(control(), &q, nullptr, status()), 0);
  std::lock_guard<std::mutex> hold(serving_.lock);
  ASSERT_EQ(serving_.countQualifiers.size(), 3u);
  EXPECT_EQ(serving_.countQualifiers[0], "none");
  EXPECT_EQ(serving_.countQualifiers[1], serving_.countQualifiers[2]);
  EXPECT_NE(serving_.countQualifiers[1].find("f705"), std::string::npos);
}

/* A listening socket on an ephemeral loopback port. */
class Listener {
 public:
  Listener() {
    // The port in the zeroed address is 0, which lets the system pick a free one, and getsockname
    // then reads it back. If a step fails, port_ stays 0, which the test checks before it
    // registers.
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof at;
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0 && listen(fd_, 4) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr *>(&at), &n) == 0) {
      port_ = ntohs(at.sin_port);
    }
  }
  ~Listener() {
    if (fd_ >= 0) close(fd_);
  }
  uint16_t Port() const { return port_; }
  /* One pushed message: everything up to the sender's close (5 s at most). */
  std::string Receive() {
    // Connections queue from listen onward, so a sender may connect and finish before this runs.
    // When none arrives in time the result is an empty string, so the test fails instead of
    // hanging.
    pollfd p = {fd_, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) return std::string();
    int c = accept(fd_, nullptr, nullptr);
    if (c < 0) return std::string();
    std::string bytes;
    char buffer[4096];
    // TCP may deliver one message in several pieces, so they are gathered until recv reports the
    // close or an error. The 5 s limit applies to each wait, and the round count bounds the loop.
    for (int rounds = 0; rounds < 10000; ++rounds) {
      pollfd q = {c, POLLIN, 0};
      if (poll(&q, 1, 5000) != 1) break;
      ssize_t n = recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
    close(c);
    return bytes;
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

TEST_F(AlertCalls, PushedMessagesOfBothVersionsDecode) {
  Listener listener;
  ASSERT_NE(listener.Port(), 0);
  ASSERT_EQ(QZRegisterForAlerts(control(), listener.Port(), 0, status()), 0);
  uint32_t port = 0;
  {
    std::lock_guard<std::mutex> hold(serving_.lock);
    port = serving_.registrations.back().clientPort;
  }
  standin::AlertMessageFields fields;
  fields.text = "Disk \\ full";
  fields.sourceTag = "Filter";
  fields.serverName = "srv1";
  fields.formName = "HPD:Help";
  fields.objectId = "000000000000042";
  fields.serverAddress = "10.0.0.7";
  // Two versions, each with and without the prefix, give four messages, and each is pushed,
  // received and decoded in its own round.
  for (int version : {1, 2}) {
    for (bool prefixed : {false, true}) {
      fields.version = version;
      ASSERT_TRUE(standin::PushAlert(static_cast<uint16_t>(port), standin::AlertMessage(fields, prefixed)));
      const std::string got = listener.Receive();
      ASSERT_FALSE(got.empty());
      // The results are declared inside the loop, so each round starts from zero and null and
      // cannot pass on values left by the round before.
      QZTimestamp ts = 0;
      int source = 0, priority = 0;
      char *text = nullptr, *tag = nullptr, *server = nullptr, *address = nullptr, *form = nullptr,
           *object = nullptr;
      ASSERT_EQ(QZDecodeAlertMessage(control(), got.data(), static_cast<QZULong32>(got.size()), &ts, &source,
                                     &priority, &text, &tag, &server, &address, &form, &object, status()),
                0)
          << version << prefixed << " " << FirstMessage();
      // The test sets neither a timestamp nor a priority, so these two are values the message
      // carries by default.
      EXPECT_EQ(ts, 1700000000);
      EXPECT_EQ(priority, 2);
      EXPECT_STREQ(text, "Disk \\ full");
      EXPECT_STREQ(form, "HPD:Help");
      // The address is set in fields for both versions, but a version 1 message yields none, so
      // the decoder must leave the pointer null.
      if (version == 1) EXPECT_EQ(address, nullptr);
      else EXPECT_STREQ(address, "10.0.0.7");
      // The caller owns the decoded texts and releases them with free, which accepts the null
      // address of version 1.
      for (char *t : {text, tag, server, address, form, object}) std::free(t);
    }
  }
}

// SetUp is replaced, not extended, so the session is started once, at version 12.
class AlertCallsV12 : public AlertCalls {
 protected:
  void SetUp() override { Begin(12); }
};

TEST_F(AlertCallsV12, EveryCallAtVersion12) {
  QZEntryIdType id = "";
  ASSERT_EQ(QZCreateAlertEvent(control(), "Joe", "Hi", 1, nullptr, nullptr, nullptr, nullptr, id, status()), 0);
  EXPECT_STREQ(id, "ALERT0000000007");
  ASSERT_EQ(QZRegisterForAlerts(control(), 77, 1, status()), 0);
  ASSERT_EQ(QZDeregisterForAlerts(control(), 77, status()), 0);
  QZAccessNameList users = {};
  ASSERT_EQ(QZGetListAlertUser(control(), &users, status()), 0);
  EXPECT_EQ(users.numItems, 2u);
  FreeQZAccessNameList(&users, 0);
  QZULong32 count = 0;
  ASSERT_EQ(QZGetAlertCount(control(), nullptr, &count, status()), 0);
  EXPECT_EQ(count, 5u);
  // The five calls above map to these five procedures, one each, so each trace must hold exactly
  // one entry. Its version shows that the request really went out at 12.
  for (uint32_t procedure : {3u, 102u, 103u, 104u, 115u}) {
    auto trace = TraceOf(procedure);
    ASSERT_EQ(trace.size(), 1u) << procedure;
    EXPECT_EQ(trace[0].version, 12u);
  }
}

}  // namespace
