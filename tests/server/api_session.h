/*
 * A test fixture for API calls end to end: a stand-in (serving protocol
 * versions up to the one a test asks for) and one session opened on it
 * through QZInitialization as user "Demo", password "pw". Tests add their
 * procedures with server().Serve, call the API with control() and
 * status(), and read what the stand-in saw with TraceOf.
 */
#ifndef QZ_TESTS_SERVER_API_SESSION_H
#define QZ_TESTS_SERVER_API_SESSION_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qzapi.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"

namespace standintest {

class ApiSession : public ::testing::Test {
 protected:
  /* Starts the stand-in (versions 7 to `highVersion`, the records of 11
   * and older lifted to its handlers) and opens a session. */
  void StartAndOpen(uint32_t highVersion = 14) {
    Start(highVersion);
    Open();
  }
  void Start(uint32_t highVersion = 14) {
    standin::Options o;
    o.highVersion = highVersion;
    o.liftVersion11 = highVersion <= 11;
    server_ = std::make_unique<standin::StandIn>();
    ASSERT_TRUE(server_->Start(o));
  }
  void Open() {
    setenv("QZTCPPORT", std::to_string(server_->Port()).c_str(), 1);
    control_ = QZControlStruct{};
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    ASSERT_EQ(rc, 0);
    FreeQZStatusList(&status_, QZ_FALSE);
    open_ = true;
  }
  void Close() {
    FreeQZStatusList(&status_, QZ_FALSE);
    if (open_) QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, QZ_FALSE);
    open_ = false;
  }
  void TearDown() override {
    Close();
    if (server_) server_->Stop();
  }

  standin::StandIn &server() { return *server_; }
  QZControlStruct *control() { return &control_; }
  QZStatusList *status() { return &status_; }
  /* Empties the status list between calls. */
  void ClearStatus() { FreeQZStatusList(&status_, QZ_FALSE); }
  /* The number of the status list's first entry (0 when empty). */
  QZLong32 FirstMessage() const {
    return status_.numItems != 0 ? status_.statusList[0].messageNum : 0;
  }
  /* The requests of one procedure the stand-in saw (envelope bit ignored). */
  std::vector<standin::TraceEntry> TraceOf(uint32_t procedure) {
    std::vector<standin::TraceEntry> out;
    for (const auto &t : server_->Trace())
      if ((t.procedure & ~kQzEnvelopeBit) == procedure) out.push_back(t);
    return out;
  }

 private:
  std::unique_ptr<standin::StandIn> server_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  bool open_ = false;
};

}  // namespace standintest

#endif
