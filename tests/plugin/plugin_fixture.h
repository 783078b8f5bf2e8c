/*
 * The tests' frame: a fresh fake host with an accepted table, the host's
 * code set already read, and an empty call log.
 */
#ifndef QZ_TESTS_PLUGIN_PLUGIN_FIXTURE_H
#define QZ_TESTS_PLUGIN_PLUGIN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "plugin/fake_host.h"
#include "qzapi_status.h"
#include "qziapi.h"

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &fakehost::Reset(14);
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
        if (!served) host_->results[c.serviceSlot] = 0;
        int rc = c.call(&control, &status_);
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
  QZStatusList status_ = {};
  QZIControlStruct control_ = {};
};

using Log = std::vector<std::string>;

#endif
