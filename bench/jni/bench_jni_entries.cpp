/*
 * 10,000 entries of five field values each to Java: as Entry objects (one
 * EntryItem and Value per field value, a local frame per entry) beside the
 * compact result (the field ids once, one Value row per entry): time per
 * entry (items per second). One virtual machine, the bridge loaded with
 * System.load.
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "entry_peers.h"
#include "bench_jni_env.h"

namespace {

constexpr uint32_t kEntries = 10000;
constexpr uint32_t kFields = 5;

using qzjni_bench::Env;

/* Entries of one plain form: an id part and integers and texts in turn. */
QZEntryListFieldValueList MakeEntries() {
  QZEntryListFieldValueList list{
      kEntries,
      static_cast<QZEntryListFieldValueStruct *>(std::calloc(kEntries, sizeof(QZEntryListFieldValueStruct)))};
  for (uint32_t i = 0; i < kEntries; ++i) {
    QZEntryListFieldValueStruct &e = list.entryListFieldValueList[i];
    e.entryId = {1, static_cast<QZEntryIdType *>(std::calloc(1, sizeof(QZEntryIdType)))};
    std::snprintf(e.entryId.entryIdList[0], sizeof(QZEntryIdType), "%015u", i + 1);
    e.entryValues = static_cast<QZFieldValueList *>(std::malloc(sizeof(QZFieldValueList)));
    *e.entryValues = {kFields, static_cast<QZFieldValueStruct *>(std::calloc(kFields, sizeof(QZFieldValueStruct)))};
    for (uint32_t k = 0; k < kFields; ++k) {
      QZFieldValueStruct &fv = e.entryValues->fieldValueList[k];
      fv.fieldId = k + 1;
      if (k % 2 == 0) {
        fv.value.dataType = QZ_DATA_TYPE_INTEGER;
        fv.value.u.intVal = static_cast<int32_t>(i + k);
      } else {
        fv.value.dataType = QZ_DATA_TYPE_CHAR;
        fv.value.u.charVal = strdup("a short text value");
      }
    }
  }
  return list;
}

void BM_EntriesAsEntryObjects(benchmark::State &state) {
  JNIEnv *env = Env();
  QZEntryListFieldValueList list = MakeEntries();
  for (auto _ : state) {
    jobjectArray entries = qzjni::JEntry::NewObjects(&list, "Orders");
    benchmark::DoNotOptimize(entries);
    env->DeleteLocalRef(entries);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
  FreeQZEntryListFieldValueList(&list, QZ_FALSE);
}
BENCHMARK(BM_EntriesAsEntryObjects)->Unit(benchmark::kMillisecond);

void BM_EntriesAsCompactResult(benchmark::State &state) {
  JNIEnv *env = Env();
  QZEntryListFieldValueList list = MakeEntries();
  for (auto _ : state) {
    jobject result = qzjni::JCompactQueryResult::NewObject(&list);
    benchmark::DoNotOptimize(result);
    env->DeleteLocalRef(result);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
  FreeQZEntryListFieldValueList(&list, QZ_FALSE);
}
BENCHMARK(BM_EntriesAsCompactResult)->Unit(benchmark::kMillisecond);

}  // namespace
