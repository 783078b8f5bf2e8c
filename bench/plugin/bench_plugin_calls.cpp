/*
 * QZIGetEntry of an entry of 20 fields through the fake host, beside a
 * direct call of the same service routine with the same request (what the
 * frame costs: control record, notices, status merge, moving the values
 * into API records).
 */
#include <benchmark/benchmark.h>

#include "plugin/fake_host.h"
#include "qzapi_status.h"
#include "qziapi.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_call_entry.h"

namespace {

fakehost::Host &Prepare() {
  fakehost::Host &host = fakehost::Reset(14);
  host.fieldCount = 20;
  host.record = false;
  QZStatusList status = {};
  QZIInitialization(host.table, &status);
  FreeQZStatusList(&status, QZ_FALSE);
  return host;
}

void BM_QZIGetEntry20Fields(benchmark::State &state) {
  Prepare();
  QZIControlStruct control = {};
  QZEntryIdType id = "000000000000001";
  QZEntryIdList ids = {1, &id};
  QZStatusList status = {};
  for (auto _ : state) {
    QZFieldValueList values = {};
    int rc = QZIGetEntry(&control, "Form", &ids, nullptr, &values, &status);
    benchmark::DoNotOptimize(rc);
    FreeQZFieldValueList(&values, QZ_FALSE);
    FreeQZStatusList(&status, QZ_FALSE);
  }
}
BENCHMARK(BM_QZIGetEntry20Fields);

void BM_ServiceRoutineDirect20Fields(benchmark::State &state) {
  fakehost::Host &host = Prepare();
  using Routine = int (*)(void *, void *, void *);
  auto routine = reinterpret_cast<Routine>(host.table[324]);
  QzEntryIdType id = "000000000000001";
  for (auto _ : state) {
    QzGetEntry12In request = {};
    request.schema = const_cast<char *>("Form");
    request.entryId.QzEntryIdList_len = 1;
    request.entryId.QzEntryIdList_val = &id;
    request.mask = 1;
    QzGetEntry12Out reply = {};
    int rc = routine(&request, &reply, nullptr);
    benchmark::DoNotOptimize(rc);
    slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetEntry12Out), &reply);
  }
}
BENCHMARK(BM_ServiceRoutineDirect20Fields);

}  // namespace
