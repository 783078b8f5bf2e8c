/*
 * The cost of the session natives from Java's side: an empty native beside
 * Proxy.QZTermination on a proxy without a session (the control record,
 * the client call and the write-back, no server round trip) and
 * QZInitialization with QZTermination against the loopback stand-in; and
 * building the control record from a Proxy and a QZServerUser with every
 * member set. Nanoseconds per call.
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>
#include <string>

#include "jvm_start.h"
#include "server/standin.h"
#include "session_context.h"

namespace {

struct Vm {
  JNIEnv *env = nullptr;
  jclass loader = nullptr;
  jmethodID empty = nullptr;
  jobject proxy = nullptr;
  jobject user = nullptr;
  jmethodID init = nullptr;
  jmethodID term = nullptr;
  standin::StandIn server;
};

void SetText(JNIEnv *env, jobject o, const char *field, const char *text) {
  jclass c = env->GetObjectClass(o);
  jstring s = env->NewStringUTF(text);
  env->SetObjectField(o, env->GetFieldID(c, field, "Ljava/lang/String;"), s);
  env->DeleteLocalRef(s);
  env->DeleteLocalRef(c);
}

jobject NewGlobal(JNIEnv *env, const char *cls) {
  jclass c = env->FindClass(cls);
  jobject local = env->NewObject(c, env->GetMethodID(c, "<init>", "()V"));
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  env->DeleteLocalRef(c);
  return global;
}

Vm &V() {
  static Vm *vm = [] {
    auto *v = new Vm;
    if (!v->server.Start()) std::abort();
    setenv("QZTCPPORT", std::to_string(v->server.Port()).c_str(), 1);
    qzjni_test::JvmStart start;
    start.classPath = QZ_BENCH_CLASSPATH;
    start.bridge = QZ_BENCH_BRIDGE;
    bool loaded = false;
    JNIEnv *env = v->env = qzjni_test::StartJvm(start, &loaded);
    if (!loaded) std::abort();
    v->loader = qzjni_test::BindEmptyNative(env, &v->empty);
    v->proxy = NewGlobal(env, "com/vexo/qzsys/api/Proxy");
    v->user = NewGlobal(env, "com/vexo/qzsys/api/QZServerUser");
    for (const char *field : {"m_user", "m_password", "m_authentication", "m_locale", "m_server", "m_timeZone",
                              "m_customDateFormat", "m_customTimeFormat"}) {
      SetText(env, v->user, field, "a value of some length");
    }
    jclass proxy = env->GetObjectClass(v->proxy);
    v->init = env->GetMethodID(proxy, "QZInitialization", "()J");
    v->term = env->GetMethodID(proxy, "QZTermination", "(Lcom/vexo/qzsys/api/QZServerUser;)J");
    env->DeleteLocalRef(proxy);
    return v;
  }();
  return *vm;
}

void BM_EmptyNative(benchmark::State &state) {
  Vm &v = V();
  for (auto _ : state) {
    v.env->CallStaticVoidMethod(v.loader, v.empty, v.proxy);
  }
}
BENCHMARK(BM_EmptyNative);

void BM_TerminationWithoutSession(benchmark::State &state) {
  Vm &v = V();
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.env->CallLongMethod(v.proxy, v.term, static_cast<jobject>(nullptr)));
  }
  if (v.env->ExceptionCheck()) state.SkipWithError("a native threw");
}
BENCHMARK(BM_TerminationWithoutSession);

void BM_SessionStartAndEnd(benchmark::State &state) {
  Vm &v = V();
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.env->CallLongMethod(v.proxy, v.init));
    benchmark::DoNotOptimize(v.env->CallLongMethod(v.proxy, v.term, v.user));
  }
  if (v.env->ExceptionCheck()) state.SkipWithError("a native threw");
}
BENCHMARK(BM_SessionStartAndEnd);

void BM_MakeControlStruct(benchmark::State &state) {
  Vm &v = V();
  QZControlStruct control;
  for (auto _ : state) {
    qzjni::MakeQZControlStruct(&control, v.proxy, v.user);
    benchmark::DoNotOptimize(control);
  }
}
BENCHMARK(BM_MakeControlStruct);

}  // namespace
