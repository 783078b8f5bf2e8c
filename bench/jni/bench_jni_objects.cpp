/*
 * 10,000 values through the value peer (Value objects) to Java and back,
 * beside the variant form of the same values: time per value (items per
 * second). One virtual machine, the bridge loaded with System.load.
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>

#include "bench_jni_env.h"
#include "value_peers.h"
#include "variant_layouts.h"

namespace {

constexpr uint32_t kCount = 10000;

using qzjni_bench::Env;

/* Integers, texts, reals, selections and decimals in turn. */
QZValueList MakeValues() {
  QZValueList list = {kCount, static_cast<QZValueStruct *>(std::calloc(kCount, sizeof(QZValueStruct)))};
  for (uint32_t i = 0; i < kCount; ++i) {
    QZValueStruct &v = list.valueList[i];
    switch (i % 5) {
      case 0: v.dataType = QZ_DATA_TYPE_INTEGER; v.u.intVal = static_cast<int32_t>(i); break;
      case 1: v.dataType = QZ_DATA_TYPE_CHAR; v.u.charVal = strdup("a short text value"); break;
      case 2: v.dataType = QZ_DATA_TYPE_REAL; v.u.realVal = i * 0.5; break;
      case 3: v.dataType = QZ_DATA_TYPE_ENUM; v.u.enumVal = i; break;
      default: v.dataType = QZ_DATA_TYPE_DECIMAL; v.u.decimalVal = strdup("1234.50"); break;
    }
  }
  return list;
}

void BM_ValuesToJavaPeer(benchmark::State &state) {
  JNIEnv *env = Env();
  QZValueList list = MakeValues();
  for (auto _ : state) {
    jobjectArray array = qzjni::JValue::NewObjects(&list);
    benchmark::DoNotOptimize(array);
    env->DeleteLocalRef(array);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  FreeQZValueList(&list, QZ_FALSE);
}
BENCHMARK(BM_ValuesToJavaPeer)->Unit(benchmark::kMillisecond);

void BM_ValuesFromJavaPeer(benchmark::State &state) {
  JNIEnv *env = Env();
  QZValueList list = MakeValues();
  jobjectArray array = qzjni::JValue::NewObjects(&list);
  FreeQZValueList(&list, QZ_FALSE);
  for (auto _ : state) {
    QZValueList back{};
    qzjni::JValue::GetValues(array, back);
    benchmark::DoNotOptimize(back.valueList);
    FreeQZValueList(&back, QZ_FALSE);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  env->DeleteLocalRef(array);
}
BENCHMARK(BM_ValuesFromJavaPeer)->Unit(benchmark::kMillisecond);

void BM_ValuesToVariant(benchmark::State &state) {
  JNIEnv *env = Env();
  QZValueList list = MakeValues();
  for (auto _ : state) {
    jobject variant = qzjni::toVariant(nullptr, list);
    benchmark::DoNotOptimize(variant);
    env->DeleteLocalRef(variant);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  FreeQZValueList(&list, QZ_FALSE);
}
BENCHMARK(BM_ValuesToVariant)->Unit(benchmark::kMillisecond);

void BM_ValuesFromVariant(benchmark::State &state) {
  JNIEnv *env = Env();
  QZValueList list = MakeValues();
  jobject variant = qzjni::toVariant(nullptr, list);
  FreeQZValueList(&list, QZ_FALSE);
  for (auto _ : state) {
    QZValueList back{};
    qzjni::fromVariant(nullptr, back, variant);
    benchmark::DoNotOptimize(back.valueList);
    FreeQZValueList(&back, QZ_FALSE);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  env->DeleteLocalRef(variant);
}
BENCHMARK(BM_ValuesFromVariant)->Unit(benchmark::kMillisecond);

}  // namespace
