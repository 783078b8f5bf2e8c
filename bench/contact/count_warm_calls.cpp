/*
 * Instruction counts of the warm call, for callgrind (the wall clock of a
 * shared machine is noisy; instruction counts repeat):
 *
 *   valgrind --tool=callgrind --collect-atstart=no count_warm_calls [what] [n]
 *
 * `what` is "clear" (QZGetServerInfo of one item against a stand-in program
 * with "--encryption clear"), "enveloped" ("--encryption optional") or
 * "null" (libtirpc's null call to the same program); n calls (default 1000)
 * are collected after 10 warm-up calls, so the count divided by n is the
 * client's cost of one call. Run outside valgrind it prints the calls' time.
 */
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi.h"
#include "standin_process.h"
#include "tirpc_raw.h"
#include "standin.h"

namespace {

constexpr int kWarmUp = 10;

bool Ask(QZControlStruct *control, QZStatusList *status) {
  QZULong32 item = 55;
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {0, nullptr};
  int rc = QZGetServerInfo(control, &request, &info, status);
  FreeQZServerInfoList(&info, 0);
  return rc == 0;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string what = argc > 1 ? argv[1] : "clear";
  const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (what != "clear" && what != "enveloped" && what != "null") {
    std::fprintf(stderr, "usage: %s [clear|enveloped|null] [n]\n", argv[0]);
    return 2;
  }
  standin::StandInProcess server(QZ_STANDIN_PROGRAM,
                                 {"--encryption", what == "enveloped" ? "optional" : "clear",
                                  "--no-password-trace"});
  if (server.Port() == 0) return 1;
  auto start = std::chrono::steady_clock::now();
  bool ok = true;
  if (what == "null") {
    void *cl = tirpcraw::Open(server.Port(), standin::kProgAlt, 14);
    if (cl == nullptr) return 1;
    for (int i = 0; i < kWarmUp; ++i) ok = ok && tirpcraw::Null(cl) == 0;
    start = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < n && ok; ++i) ok = tirpcraw::Null(cl) == 0;
    CALLGRIND_TOGGLE_COLLECT;
    tirpcraw::Close(cl);
  } else {
    QZControlStruct control = {};
    QZStatusList status = {0, nullptr};
    std::strcpy(control.user, "count");
    std::strcpy(control.password, "secret");
    std::strcpy(control.server, "127.0.0.1");
    ok = QZInitialization(&control, &status) == 0 &&
         QZSetServerPort(&control, control.server, server.Port(), 0, &status) == 0;
    for (int i = 0; i < kWarmUp && ok; ++i) ok = Ask(&control, &status);
    FreeQZStatusList(&status, 0);
    start = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < n && ok; ++i) {
      ok = Ask(&control, &status);
      FreeQZStatusList(&status, 0);
    }
    CALLGRIND_TOGGLE_COLLECT;
    QZTermination(&control, &status);
    FreeQZStatusList(&status, 0);
  }
  double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s: %d calls, %.2f us a call%s\n", what.c_str(), n, us / n, ok ? "" : " (failed)");
  return ok ? 0 : 1;
}
