/*
 * The tests' frame: a fresh fake host with an accepted table, the host's
 * code set already read, and an empty call log.
 */
#ifndef QZ_TESTS_PLUGIN_PLUGIN_FIXTURE_H
#define QZ_TESTS_PLUGIN_PLUGIN_FIXTURE_H

#include <gtest/gtest.h>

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

  fakehost::Host *host_ = nullptr;
  QZStatusList status_ = {};
  QZIControlStruct control_ = {};
};

using Log = std::vector<std::string>;

#endif
