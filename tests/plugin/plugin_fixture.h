/*
 * The tests' frame: a fresh fake host with an accepted table, the host's
 * code set already read, and an empty call log.
 */
#ifndef QZ_TESTS_PLUGIN_PLUGIN_FIXTURE_H
#define QZ_TESTS_PLUGIN_PLUGIN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugin/fake_host.h"
#include "qzapi_status.h"
#include "qziapi.h"

/* A caller's control record with every text, the bytes, two locale texts
 * and a property set, to see that a host answering with the control record
 * it was sent leaves all of it as it was. */
struct CallerControl {
  char user[16] = "caller user";
  char password[16] = "secret";
  char impersonation[16] = "someone";
  unsigned char auth[4] = {1, 2, 3, 4};
  char propText[16] = "property";
  QZPropStruct prop = {};

  void Fill(QZIControlStruct *c) {
    c->user = user;
    c->password = password;
    c->impersonation = impersonation;
    c->authString = {7, 4, auth};
    std::strcpy(c->localeInfo.locale, "en_US");
    std::strcpy(c->localeInfo.timeZone, "UTC");
    prop.prop = 60040; /* not the transaction handle, which a call empties */
    prop.value.dataType = QZ_DATA_TYPE_CHAR;
    prop.value.u.charVal = propText;
    c->reservedPropList = {1, &prop};
  }
  void ExpectIntact(const QZIControlStruct &c, const char *call) const {
    EXPECT_EQ(c.user, user) << call;
    EXPECT_STREQ(user, "caller user") << call;
    EXPECT_STREQ(password, "secret") << call;
    EXPECT_STREQ(impersonation, "someone") << call;
    EXPECT_EQ(c.authString.bytes, auth) << call;
    EXPECT_EQ(auth[3], 4) << call;
    EXPECT_STREQ(c.localeInfo.locale, "en_US") << call;
    EXPECT_STREQ(c.localeInfo.timeZone, "UTC") << call;
    EXPECT_EQ(c.reservedPropList.propList, &prop) << call;
    EXPECT_EQ(prop.value.u.charVal, propText) << call;
    EXPECT_STREQ(propText, "property") << call;
  }
};

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &fakehost::Reset(14);
    /* The second run of the calls (plugin_calls_echoed_control): a host
     * that answers with the control record it was sent. */
    echo_ = std::getenv("QZI_TEST_ECHO_CONTROL") != nullptr;
    if (echo_) fakehost::EchoControl();
    ASSERT_EQ(QZIInitialization(host_->table, &status_), 0);
    char name[64];
    QZIGetServerCharSet(nullptr, name, nullptr);
    host_->log.clear();
  }
  void TearDown() override { FreeQZStatusList(&status_, QZ_FALSE); }

  /* The status list emptied (what it held released) for the next call. */
  QZStatusList *Fresh() {
    FreeQZStatusList(&status_, QZ_FALSE);
    return &status_;
  }

  /* The status list as "type:number:appended" items. */
  std::vector<std::string> Status() const {
    std::vector<std::string> out;
    for (QZULong32 i = 0; i < status_.numItems; ++i) {
      const QZStatusStruct &s = status_.statusList[i];
      out.push_back(std::to_string(s.messageType) + ":" + std::to_string(s.messageNum) + ":" +
                    (s.appendedText ? s.appendedText : ""));
    }
    return out;
  }

  /* One call with the slots the host must see, in order. */
  struct CallCase {
    const char *failText; /* appended text of 9905 when the routine fails */
    std::function<int(QZIControlStruct *, QZStatusList *)> call;
    std::vector<std::string> slots;
    int serviceSlot;
    bool copiesTimes; /* the reply's cache id and time reach the caller */
  };

  /* Runs each case served and with its routine failing: the slot sequence,
   * the result, 9905 with the call's text, the control record's times. */
  void RunSequences(const std::vector<CallCase> &cases) {
    for (const CallCase &c : cases) {
      for (int served : {1, 0}) {
        host_->log.clear();
        host_->results.clear();
        FreeQZStatusList(&status_, QZ_FALSE);
        QZIControlStruct control = {};
        control.cacheId = 1;
        control.operationTime = 2;
        CallerControl texts;
        if (echo_) texts.Fill(&control);
        if (!served) host_->results[c.serviceSlot] = 0;
        int rc = c.call(&control, &status_);
        if (echo_) texts.ExpectIntact(control, c.failText);
        EXPECT_EQ(host_->Calls(), c.slots) << c.failText;
        if (served) {
          EXPECT_EQ(rc, 0) << c.failText;
          EXPECT_EQ(status_.numItems, 0u) << c.failText;
          EXPECT_EQ(control.cacheId, c.copiesTimes ? 4242 : 1) << c.failText;
          continue;
        }
        EXPECT_EQ(rc, 2) << c.failText;
        EXPECT_EQ(Status(), (std::vector<std::string>{std::string("2:9905:") + c.failText})) << c.failText;
        EXPECT_EQ(control.cacheId, 1) << c.failText;
        EXPECT_EQ(control.operationTime, 2) << c.failText;
      }
    }
  }

  fakehost::Host *host_ = nullptr;
  bool echo_ = false;
  QZStatusList status_ = {};
  QZIControlStruct control_ = {};
};

using Log = std::vector<std::string>;

#endif
