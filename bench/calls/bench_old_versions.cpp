/*
 * A warm QZGetEntry through a whole session against a loopback stand-in of
 * protocol 14 and one of protocol 7 (the request carried down seven steps
 * and the reply up again, the stand-in lifting and lowering it the other
 * way): the difference is what the conversions of the oldest protocols
 * cost per call, beside the call itself.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_session.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "standin_store.h"

namespace {

void WarmGetEntry(benchmark::State &state) {
  const auto version = static_cast<uint32_t>(state.range(0));
  standin::StandIn server;
  standin::EntryStore store;
  standin::Options options;
  options.highVersion = version;
  options.liftVersion11 = version <= 11;
  options.traceClearPasswords = false;
  if (!server.Start(options)) {
    state.SkipWithError("no stand-in");
    return;
  }
  standin::ServeEntryCalls(server, store);
  QZControlStruct control;
  if (!benchcalls::OpenBenchSession(server.Port(), &control)) {
    state.SkipWithError("no session");
    return;
  }
  QZStatusList status = {};
  QZFieldValueStruct values[3] = {};
  const char *texts[3] = {"a short text", "another text of a few more words", "third"};
  for (int i = 0; i < 3; ++i) {
    values[i].fieldId = 536870913 + static_cast<QZInternalId>(i);
    values[i].value.dataType = QZ_DATA_TYPE_CHAR;
    values[i].value.u.charVal = const_cast<char *>(texts[i]);
  }
  QZFieldValueList list = {3, values};
  QZEntryIdType id = {};
  if (QZCreateEntry(&control, "Bench Form", &list, id, &status) != 0) state.SkipWithError("create failed");
  FreeQZStatusList(&status, 0);
  QZEntryIdType one[1];
  std::memcpy(one[0], id, sizeof id);
  QZEntryIdList ids = {1, one};
  for (auto _ : state) {
    QZFieldValueList got = {};
    if (QZGetEntry(&control, "Bench Form", &ids, nullptr, &got, &status) != 0) {
      state.SkipWithError("get failed");
      break;
    }
    FreeQZFieldValueList(&got, 0);
    FreeQZStatusList(&status, 0);
  }
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  server.Stop();
}
BENCHMARK(WarmGetEntry)->Arg(14)->Arg(7)->UseRealTime();

}  // namespace
