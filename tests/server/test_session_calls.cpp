// Session settings and QZCancel end to end against the stand-in: what the
// session variables change in the next request header, and the cancel
// request with its reply taken into the caller's control record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <chrono>
#include <thread>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "session/session_records.h"
#include "session/remote/remote_call.h"
#include "standin.h"

namespace {

constexpr uint32_t kCancel = 81;
constexpr uint32_t kSignal = 100;
constexpr uint32_t kFormCache = 94;

/* A malloc'ed wire text list, as the stand-in's replies need; without
 * `terminated` each text is counted and sent without its terminator. */
QzTextStringList WireTexts(const std::vector<std::string> &texts, bool terminated = true) {
  QzTextStringList list = {};
  list.QzTextStringList_len = static_cast<uint32_t>(texts.size());
  list.QzTextStringList_val = static_cast<QzTextString *>(calloc(texts.size(), sizeof(QzTextString)));
  for (size_t i = 0; i < texts.size(); ++i) {
    const size_t n = texts[i].size() + (terminated ? 1 : 0);
    list.QzTextStringList_val[i].QzTextString_len = static_cast<uint32_t>(n);
    list.QzTextStringList_val[i].QzTextString_val = static_cast<char *>(malloc(n + 1));
    std::memcpy(list.QzTextStringList_val[i].QzTextString_val, texts[i].c_str(), n);
  }
  return list;
}

class SessionCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    server_.Serve(kCancel, [this](standin::Call &call) {
      auto *in = static_cast<QzCancel12In *>(call.request);
      auto *out = static_cast<QzStatusOnly12Out *>(call.reply);
      {
        std::lock_guard<std::mutex> hold(mutex_);
        seen_ = in->control;
      }
      out->control.operationTime = 1700000000;
      if (warn_) standin::AddStatus(&out->status, 1, 8914, "log text");
      return true;
    });
    server_.Serve(kSignal, [this](standin::Call &call) {
      auto *in = static_cast<QzSignal12In *>(call.request);
      std::lock_guard<std::mutex> hold(mutex_);
      signals_.clear();
      for (uint32_t i = 0; i < in->signalList.QzSignalList9_len; ++i) {
        const QzSignalStruct9 &one = in->signalList.QzSignalList9_val[i];
        signals_.push_back(std::to_string(one.signalType) + ":" +
                           (one.sigArgument != nullptr ? one.sigArgument : "(null)"));
      }
      return true;
    });
    server_.Serve(kFormCache, [this](standin::Call &call) {
      auto *in = static_cast<QzValidateFormCache12In *>(call.request);
      auto *out = static_cast<QzValidateFormCache12Out *>(call.reply);
      {
        std::lock_guard<std::mutex> hold(mutex_);
        formAsked_ = std::string(in->form != nullptr ? in->form : "") + "/" +
                     std::to_string(in->mostRecentActLink) + "/" + std::to_string(in->mostRecentMenu) +
                     "/" + std::to_string(in->mostRecentGuide);
      }
      out->formLastModified = 1001;
      out->numActLinkOnForm = 7;
      out->numActLinkSince = 2;
      out->menuSinceList = WireTexts(menus_, menusTerminated_);
      out->groupsLastChanged = 1002;
      out->userLastChanged = 1003;
      out->guideSinceList = WireTexts({"Guide One"});
      return true;
    });
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    ASSERT_LE(rc, 1);
    FreeQZStatusList(&status_, 0);
  }
  void TearDown() override {
    FreeQZStatusList(&status_, 0);
    if (control_.sessionId != nullptr) {
      qz::session::SessionBlockForTest(control_.sessionId)->callerKeepsCacheId = 0;
      QZTermination(&control_, &status_);
    }
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }
  int Configure(QZULong32 id, QZLong32 v) {
    QZValueStruct value{};
    value.dataType = QZ_DATA_TYPE_INTEGER;
    value.u.intVal = v;
    FreeQZStatusList(&status_, 0);
    return QZSetSessionConfiguration(&control_, id, &value, &status_);
  }
  int Cancel() {
    FreeQZStatusList(&status_, 0);
    return QZCancel(&control_, &status_);
  }
  QzControlStruct12 Seen() {
    std::lock_guard<std::mutex> hold(mutex_);
    return seen_;
  }

  standin::StandIn server_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  std::mutex mutex_;
  QzControlStruct12 seen_ = {};
  bool warn_ = false;
  std::vector<std::string> signals_;
  std::string formAsked_;
  std::vector<std::string> menus_ = {"Menu A", "Menu B"};
  bool menusTerminated_ = true;
};

TEST_F(SessionCalls, CancelTakesTheReplyIntoTheControlRecord) {
  warn_ = true;
  control_.cacheId = 0;
  ASSERT_EQ(Cancel(), 1);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 8914);
  EXPECT_NE(control_.cacheId, 0) << "the stand-in's cache id";
  EXPECT_EQ(control_.operationTime, 1700000000);
  bool traced = false;
  for (const standin::TraceEntry &t : server_.Trace()) traced |= (t.procedure & ~kQzEnvelopeBit) == kCancel;
  EXPECT_TRUE(traced);
}

/* The call a cancel is meant for holds the session until the server
 * answers it: the cancel goes out on a connection of its own, with the
 * caller's cache id, without waiting for that call, and the caller's cache
 * id is not released on the server afterwards. The harness waits a bounded
 * while, then lets the call end itself. */
TEST_F(SessionCalls, CancelDoesNotWaitForTheCallItCancels) {
  control_.cacheId = 0;
  ASSERT_EQ(Cancel(), 0);
  const int32_t callers = control_.cacheId;
  ASSERT_NE(callers, 0);
  server_.ClearTrace();
  auto *session = qz::session::SessionBlockForTest(control_.sessionId);
  qz::session::LockSessionCall(session); /* a call in progress */
  std::promise<int> result;
  std::future<int> cancelled = result.get_future();
  std::thread canceller([this, &result] {
    QZStatusList st = {0, nullptr};
    result.set_value(QZCancel(&control_, &st));
    FreeQZStatusList(&st, 0);
  });
  const bool waited = cancelled.wait_for(std::chrono::seconds(30)) != std::future_status::ready;
  qz::session::UnlockSessionCall(session);
  canceller.join();
  EXPECT_FALSE(waited) << "the cancel waited for the call in progress";
  EXPECT_EQ(cancelled.get(), 0);
  EXPECT_EQ(Seen().cacheId, callers);
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) == 47) EXPECT_NE(t.releaseCacheId, callers);
  }
}

/* The settings written through the public calls shape the next header:
 * time-out, client and VUI types, the thread bit, and with caller-kept
 * cache ids the control record's own cache id. */
TEST_F(SessionCalls, SettingsReachTheNextRequestHeader) {
  ASSERT_EQ(Configure(QZ_SESS_TIMEOUT_NORMAL, 17), 0);
  ASSERT_EQ(Configure(QZ_SESS_API_CLIENT_TYPE, 5), 0);
  ASSERT_EQ(Configure(QZ_SESS_VUI_TYPE, 3), 0);
  ASSERT_EQ(Configure(QZ_SESS_THREAD_FLAG, 1), 0);
  ASSERT_EQ(Configure(QZ_SESS_CONTROL_CACHE_ID, 1), 0);
  control_.cacheId = 777;
  ASSERT_EQ(Cancel(), 0);
  QzControlStruct12 seen = Seen();
  EXPECT_EQ(seen.apiClientType, 5u);
  EXPECT_EQ(seen.vuiType, 3u);
  EXPECT_EQ(seen.threadID & 1u, 1u);
  EXPECT_EQ(seen.cacheId, 777);
  uint32_t timeout = 0;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) == kCancel) timeout = t.timeout;
  }
  EXPECT_EQ(timeout, 17u);

  ASSERT_EQ(Configure(QZ_SESS_THREAD_FLAG, 0), 0);
  ASSERT_EQ(Cancel(), 0);
  EXPECT_EQ(Seen().threadID & 1u, 0u);
}

TEST_F(SessionCalls, CancelFailures) {
  EXPECT_EQ(QZCancel(&control_, nullptr), 4);
  QZControlStruct none = {};
  EXPECT_EQ(QZCancel(&none, &status_), 3);
  FreeQZStatusList(&status_, 0);
  server_.Unserve(kCancel);
  EXPECT_EQ(Cancel(), 2) << "a procedure the server lacks is a failed exchange";
  EXPECT_GE(status_.numItems, 1u);
}

/* The signals go out as given (types unchecked; a null argument travels as an empty text);
 * a missing or empty list is refused before anything is sent. */
TEST_F(SessionCalls, SignalSendsTheCallersList) {
  QZSignalStruct items[] = {{1, const_cast<char *>("Form A")}, {77, nullptr}, {-3, const_cast<char *>("")}};
  QZSignalList list = {3, items};
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZSignal(&control_, &list, &status_), 0);
  {
    std::lock_guard<std::mutex> hold(mutex_);
    EXPECT_EQ(signals_, (std::vector<std::string>{"1:Form A", "77:", "4294967293:"}));
  }
  const int calls = server_.Calls();
  QZSignalList empty = {0, nullptr};
  const QZSignalList *refused[] = {nullptr, &empty};
  for (const QZSignalList *bad : refused) {
    FreeQZStatusList(&status_, 0);
    EXPECT_EQ(QZSignal(&control_, bad, &status_), 2);
    ASSERT_GE(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageNum, 122);
  }
  EXPECT_EQ(server_.Calls(), calls);
}

TEST_F(SessionCalls, ValidateFormCacheHandsOverEveryGivenOutput) {
  QZTimestamp formTime = -1, groups = -1, user = -1;
  int onForm = -1, since = -1;
  QZNameList menus = {}, guides = {};
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZValidateFormCache(&control_, "Orders", 10, 20, 30, &formTime, &onForm, &since, &menus,
                                &groups, &user, &guides, &status_),
            0);
  EXPECT_EQ(formAsked_, "Orders/10/20/30");
  EXPECT_EQ(formTime, 1001);
  EXPECT_EQ(onForm, 7);
  EXPECT_EQ(since, 2);
  EXPECT_EQ(groups, 1002);
  EXPECT_EQ(user, 1003);
  ASSERT_EQ(menus.numItems, 2u);
  EXPECT_STREQ(menus.nameList[1], "Menu B");
  ASSERT_EQ(guides.numItems, 1u);
  EXPECT_STREQ(guides.nameList[0], "Guide One");
  FreeQZNameList(&menus, 0);
  FreeQZNameList(&guides, 0);

  /* No outputs: the request still goes, and the reply's lists are released
   * (a leak here fails the sanitizer build). */
  const int calls = server_.Calls();
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZValidateFormCache(&control_, "Orders", 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, &status_),
            0);
  EXPECT_EQ(server_.Calls(), calls + 1);
}

/* Names counted without a terminator are read within their count. */
TEST_F(SessionCalls, ValidateFormCacheReadsNamesWithinTheirCount) {
  menusTerminated_ = false;
  menus_ = {"Menu A", std::string(QZ_MAX_NAME_SIZE, 'n')};
  QZNameList menus = {};
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZValidateFormCache(&control_, "Orders", 0, 0, 0, nullptr, nullptr, nullptr, &menus,
                                nullptr, nullptr, nullptr, &status_),
            0);
  ASSERT_EQ(menus.numItems, 2u);
  EXPECT_STREQ(menus.nameList[0], "Menu A");
  EXPECT_EQ(std::string(menus.nameList[1]), menus_[1]);
  FreeQZNameList(&menus, 0);
}

/* A changed-menu name longer than a name can hold is reported (103) and
 * leaves that list empty; the other outputs are still handed over. */
TEST_F(SessionCalls, ValidateFormCacheReportsANameTooLong) {
  menus_ = {"Short", std::string(300, 'm')};
  int onForm = -1;
  QZNameList menus = {}, guides = {};
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(QZValidateFormCache(&control_, "Orders", 0, 0, 0, nullptr, &onForm, nullptr, &menus,
                                nullptr, nullptr, &guides, &status_),
            2);
  ASSERT_GE(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, 103);
  EXPECT_EQ(menus.numItems, 0u);
  EXPECT_EQ(menus.nameList, nullptr);
  EXPECT_EQ(onForm, 7);
  EXPECT_EQ(guides.numItems, 1u);
  FreeQZNameList(&guides, 0);
}

}  // namespace
