/*
 * QZIGetEntry of an entry of 20 fields (10 texts, 10 integers) through the
 * fake host, against what a host's own code would do: call the same service
 * routine with the same request and release its reply with free, member by
 * member. The difference is what the library's frame costs: the control
 * record, the notices, the status merge, handing the values over and
 * releasing them with the caller's routine.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "plugin/fake_host.h"
#include "qzapi_status.h"
#include "qziapi.h"
#include "wire/wire_call_entry.h"

namespace {

constexpr int kGetEntrySlot = 324;
constexpr int kFields = 20;

/* The host's routine: 10 texts and 10 integers, as a server fills them. */
int GetEntry20(void *, void *reply, void *) {
  auto *out = static_cast<QzGetEntry12Out *>(reply);
  out->control.cacheId = 4242;
  out->control.operationTime = 1700000000;
  auto *items = static_cast<QzFieldValueStruct *>(std::calloc(kFields, sizeof(QzFieldValueStruct)));
  for (int i = 0; i < kFields; ++i) {
    items[i].fieldId = static_cast<uint32_t>(536870913 + i);
    if (i % 2 == 0) {
      items[i].value.dataType = QZ_DATA_TYPE_CHAR;
      items[i].value.QzValueStruct_u.charVal = strdup("value of a text field");
    } else {
      items[i].value.dataType = QZ_DATA_TYPE_INTEGER;
      items[i].value.QzValueStruct_u.intVal = i;
    }
  }
  out->fieldList.QzFieldValueList_len = kFields;
  out->fieldList.QzFieldValueList_val = items;
  return 1;
}

fakehost::Host &Prepare() {
  fakehost::Host &host = fakehost::Reset(14);
  host.record = false;
  fakehost::detail::Put(kGetEntrySlot, reinterpret_cast<void *>(&GetEntry20));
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

/* A host's own release of the reply: it knows what it put there. */
void ReleasePlainly(QzGetEntry12Out *reply) {
  QzFieldValueList &list = reply->fieldList;
  for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) {
    if (list.QzFieldValueList_val[i].value.dataType == QZ_DATA_TYPE_CHAR) {
      std::free(list.QzFieldValueList_val[i].value.QzValueStruct_u.charVal);
    }
  }
  std::free(list.QzFieldValueList_val);
  for (uint32_t i = 0; i < reply->status.QzStatusList6_len; ++i) {
    std::free(reply->status.QzStatusList6_val[i].messageText);
    std::free(reply->status.QzStatusList6_val[i].appendedText);
  }
  std::free(reply->status.QzStatusList6_val);
}

void BM_ServiceRoutineDirect20Fields(benchmark::State &state) {
  fakehost::Host &host = Prepare();
  using Routine = int (*)(void *, void *, void *);
  auto routine = reinterpret_cast<Routine>(host.table[kGetEntrySlot]);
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
    ReleasePlainly(&reply);
  }
}
BENCHMARK(BM_ServiceRoutineDirect20Fields);

}  // namespace
