/*
 * Warm QZGetServerInfo calls (one item) per second against the loopback
 * stand-in, with call recording off, unbuffered (log flags 1) and buffered
 * (0x41): what recording adds to a call. The logs go to a temporary
 * directory that is removed afterwards.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi.h"
#include "standin.h"

namespace {

standin::StandIn *Server() { return standin::ProcessStandIn(standin::BenchOptions()); }

void ServerInfoCall(benchmark::State &state) {
  unsigned flags = static_cast<unsigned>(state.range(0));
  state.SetLabel(flags == 0 ? "recording off" : (flags & 0x40) != 0 ? "buffered logs" : "unbuffered logs");
  char dir[] = "/tmp/qzbench.XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::string cmdLog = std::string(dir) + "/cmd.log";
  std::string resLog = std::string(dir) + "/res.log";
  setenv("QZAPILOGGING", std::to_string(flags).c_str(), 1);
  setenv("QZTCPPORT", std::to_string(Server()->Port()).c_str(), 1);

  QZControlStruct control = {};
  std::strcpy(control.server, "127.0.0.1");
  std::strcpy(control.user, "Demo");
  QZStatusList status = {};
  QZULong32 item = 4;
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {};
  bool started = QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 0, &status) < 2;
  /* The first call makes the connection and the first contact. */
  bool warm = started && QZGetServerInfo(&control, &request, &info, &status) < 2;
  FreeQZServerInfoList(&info, 0);
  FreeQZStatusList(&status, 0);
  if (!warm) {
    state.SkipWithError("no session or no first call");
  } else {
    int64_t calls = 0;
    for (auto _ : state) {
      if (QZGetServerInfo(&control, &request, &info, &status) >= 2) {
        state.SkipWithError("call failed");
        break;
      }
      FreeQZServerInfoList(&info, 0);
      FreeQZStatusList(&status, 0);
      if ((++calls & 4095) == 0) Server()->ClearTrace();
    }
    state.SetItemsProcessed(calls);
  }
  if (started) QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  Server()->ClearTrace();
  unsetenv("QZAPILOGGING");
  unsetenv("QZTCPPORT");
  unlink(cmdLog.c_str());
  unlink(resLog.c_str());
  rmdir(dir);
}
BENCHMARK(ServerInfoCall)->Arg(0)->Arg(1)->Arg(0x41)->UseRealTime();

}  // namespace
