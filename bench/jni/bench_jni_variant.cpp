/*
 * toVariant and fromVariant of a 100,000-entry field-value list, each
 * beside a plain JNI loop doing the same work: one that builds the objects
 * (NewObjectArray, Integer.valueOf, SetObjectArrayElement) for toVariant,
 * one that reads them into a list (GetObjectArrayElement,
 * Integer.intValue) for fromVariant. Time per element (items per second).
 * One virtual machine (bench_jni_env.cpp).
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>

#include "bench_jni_env.h"
#include "variant_layouts.h"

namespace {

using qzjni_bench::Env;

constexpr uint32_t kCount = 100000;

QZFieldValueList MakeList() {
  QZFieldValueList list = {kCount, static_cast<QZFieldValueStruct *>(std::calloc(kCount, sizeof(QZFieldValueStruct)))};
  for (uint32_t i = 0; i < kCount; ++i) {
    list.fieldValueList[i].fieldId = i + 1;
    list.fieldValueList[i].value.dataType = QZ_DATA_TYPE_INTEGER;
    list.fieldValueList[i].value.u.intVal = static_cast<int32_t>(i);
  }
  return list;
}

void BM_FieldValuesToVariant(benchmark::State &state) {
  JNIEnv *env = Env();
  QZFieldValueList list = MakeList();
  for (auto _ : state) {
    jobject variant = qzjni::toVariant(nullptr, list);
    benchmark::DoNotOptimize(variant);
    env->DeleteLocalRef(variant);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  FreeQZFieldValueList(&list, QZ_FALSE);
}
BENCHMARK(BM_FieldValuesToVariant)->Unit(benchmark::kMillisecond);

void BM_FieldValuesFromVariant(benchmark::State &state) {
  JNIEnv *env = Env();
  QZFieldValueList list = MakeList();
  jobject variant = qzjni::toVariant(nullptr, list);
  FreeQZFieldValueList(&list, QZ_FALSE);
  for (auto _ : state) {
    QZFieldValueList back{};
    qzjni::fromVariant(nullptr, back, variant);
    benchmark::DoNotOptimize(back.fieldValueList);
    FreeQZFieldValueList(&back, QZ_FALSE);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  env->DeleteLocalRef(variant);
}
BENCHMARK(BM_FieldValuesFromVariant)->Unit(benchmark::kMillisecond);

/* The same objects with plain JNI: Object[n] of {Integer id, {Integer type,
 * Integer value}}. */
void BM_PlainJniLoop(benchmark::State &state) {
  JNIEnv *env = Env();
  jclass object = env->FindClass("java/lang/Object");
  jclass integer = env->FindClass("java/lang/Integer");
  jmethodID valueOf = env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
  auto box = [&](int v) {
    jobject o = env->CallStaticObjectMethod(integer, valueOf, v);
    if (env->ExceptionCheck()) std::abort();
    return o;
  };
  auto store = [&](jobjectArray array, jsize i, jobject element) {
    env->SetObjectArrayElement(array, i, element);
    if (env->ExceptionCheck()) std::abort();
    env->DeleteLocalRef(element);
  };
  for (auto _ : state) {
    jobjectArray list = env->NewObjectArray(kCount, object, nullptr);
    for (uint32_t i = 0; i < kCount; ++i) {
      jobjectArray value = env->NewObjectArray(2, object, nullptr);
      store(value, 0, box(QZ_DATA_TYPE_INTEGER));
      store(value, 1, box(static_cast<int>(i)));
      jobjectArray pair = env->NewObjectArray(2, object, nullptr);
      store(pair, 0, box(static_cast<int>(i + 1)));
      store(pair, 1, value);
      store(list, static_cast<jsize>(i), pair);
    }
    benchmark::DoNotOptimize(list);
    env->DeleteLocalRef(list);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  env->DeleteLocalRef(integer);
  env->DeleteLocalRef(object);
}
BENCHMARK(BM_PlainJniLoop)->Unit(benchmark::kMillisecond);

/* fromVariant's reference: the objects read back with plain JNI into a
 * list of the same records. */
void BM_PlainJniReadLoop(benchmark::State &state) {
  JNIEnv *env = Env();
  QZFieldValueList list = MakeList();
  auto variant = static_cast<jobjectArray>(qzjni::toVariant(nullptr, list));
  FreeQZFieldValueList(&list, QZ_FALSE);
  jclass integer = env->FindClass("java/lang/Integer");
  jmethodID intValue = env->GetMethodID(integer, "intValue", "()I");
  auto element = [&](jobjectArray array, jsize i) {
    jobject o = env->GetObjectArrayElement(array, i);
    if (env->ExceptionCheck() || o == nullptr) std::abort();
    return o;
  };
  auto unbox = [&](jobjectArray array, jsize i) {
    jobject boxed = element(array, i);
    jint v = env->CallIntMethod(boxed, intValue);
    if (env->ExceptionCheck()) std::abort();
    env->DeleteLocalRef(boxed);
    return v;
  };
  for (auto _ : state) {
    jsize count = env->GetArrayLength(variant);
    QZFieldValueList back = {static_cast<QZULong32>(count),
                             static_cast<QZFieldValueStruct *>(std::calloc(count, sizeof(QZFieldValueStruct)))};
    for (jsize i = 0; i < count; ++i) {
      auto pair = static_cast<jobjectArray>(element(variant, i));
      auto value = static_cast<jobjectArray>(element(pair, 1));
      QZFieldValueStruct &out = back.fieldValueList[i];
      out.fieldId = static_cast<QZULong32>(unbox(pair, 0));
      out.value.dataType = static_cast<QZULong32>(unbox(value, 0));
      out.value.u.intVal = unbox(value, 1);
      env->DeleteLocalRef(value);
      env->DeleteLocalRef(pair);
    }
    benchmark::DoNotOptimize(back.fieldValueList);
    FreeQZFieldValueList(&back, QZ_FALSE);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
  env->DeleteLocalRef(integer);
  env->DeleteLocalRef(variant);
}
BENCHMARK(BM_PlainJniReadLoop)->Unit(benchmark::kMillisecond);

}  // namespace
