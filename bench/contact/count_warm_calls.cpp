/*
 * Instruction counts of the warm call, for callgrind (the wall clock of a
 * shared machine is noisy; instruction counts repeat):
 *
 *   valgrind --tool=callgrind --collect-atstart=no count_warm_calls [what] [n]
 *
 * `what` is "clear" (QZGetServerInfo of one item against a stand-in program
 * with "--encryption clear"), "enveloped" ("--encryption optional") or
 * "null" (libtirpc's null call to the same program) or "entry" (QZGetEntry
 * of one entry of 20 character fields, clear); n calls (default 1000)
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

/* An entry of 20 character fields in form "Bench"; false when it fails. */
bool Create20Fields(QZControlStruct *control, QZEntryIdType id, QZStatusList *status) {
  QZFieldValueList values = {20, static_cast<QZFieldValueStruct *>(std::calloc(20, sizeof(QZFieldValueStruct)))};
  for (QZULong32 i = 0; i < 20; ++i) {
    values.fieldValueList[i].fieldId = 536870913 + i;
    values.fieldValueList[i].value.dataType = QZ_DATA_TYPE_CHAR;
    values.fieldValueList[i].value.u.charVal = strdup("a value of a few dozen characters, field text");
  }
  int rc = QZCreateEntry(control, "Bench", &values, id, status);
  FreeQZFieldValueList(&values, 0);
  return rc == 0;
}

bool GetEntry(QZControlStruct *control, QZEntryIdType *id, QZStatusList *status) {
  QZEntryIdList ids = {1, id};
  QZFieldValueList out = {0, nullptr};
  int rc = QZGetEntry(control, "Bench", &ids, nullptr, &out, status);
  bool whole = rc == 0 && out.numItems == 20;
  FreeQZFieldValueList(&out, 0);
  return whole;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string what = argc > 1 ? argv[1] : "clear";
  const int n = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (what != "clear" && what != "enveloped" && what != "null" && what != "entry") {
    std::fprintf(stderr, "usage: %s [clear|enveloped|null|entry] [n]\n", argv[0]);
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
    QZEntryIdType id = {};
    const bool entry = what == "entry";
    ok = QZInitialization(&control, &status) == 0 &&
         QZSetServerPort(&control, control.server, server.Port(), 0, &status) == 0 &&
         (!entry || Create20Fields(&control, id, &status));
    auto call = [&] { return entry ? GetEntry(&control, &id, &status) : Ask(&control, &status); };
    for (int i = 0; i < kWarmUp && ok; ++i) ok = call();
    FreeQZStatusList(&status, 0);
    start = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < n && ok; ++i) {
      ok = call();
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
