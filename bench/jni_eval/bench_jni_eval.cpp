/*
 * Proxy.eval: dispatch of an unknown name and of the method table's last
 * row beside an empty native (one argument, no result); QZGetServerInfo through
 * eval beside the same call from C, both warm, against the loopback
 * stand-in in the program. One virtual machine with the bridge loaded.
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "jvm_start.h"
#include "qzapi.h"
#include "server/standin.h"

namespace {

struct Bench {
  JNIEnv *env = nullptr;
  jobject proxy = nullptr;
  jmethodID eval = nullptr;
  jclass empty = nullptr;
  jmethodID emptyCall = nullptr;
  jobject context = nullptr;
  standin::StandIn server;
  QZControlStruct control{};
};

Bench &B() {
  static Bench *b = [] {
    auto *b = new Bench;
    qzjni_test::JvmStart start;
    start.classPath = QZ_BENCH_CLASSPATH;
    /* Another build of the bridge: its file in QZ_BENCH_BRIDGE and in
     * LD_PRELOAD (the program is linked against the bridge). */
    const char *bridge = std::getenv("QZ_BENCH_BRIDGE");
    start.bridge = bridge != nullptr && bridge[0] != '\0' ? bridge : QZ_BENCH_BRIDGE;
    bool loaded = false;
    b->env = qzjni_test::StartJvm(start, &loaded);
    if (!loaded) std::abort();
    JNIEnv *env = b->env;
    jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
    b->proxy = env->NewGlobalRef(env->NewObject(proxyClass, env->GetMethodID(proxyClass, "<init>", "()V")));
    b->eval = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    b->empty = qzjni_test::BindEmptyNative(env, &b->emptyCall);

    standin::Options options;
    options.traceClearPasswords = false;
    if (!b->server.Start(options)) std::abort();
    b->server.SetServerInfo(6, 42);
    jclass user = env->FindClass("com/vexo/qzsys/api/QZServerUser");
    b->context = env->NewGlobalRef(env->NewObject(
        user,
        env->GetMethodID(user, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        env->NewStringUTF("Demo"), env->NewStringUTF("pw"), env->NewStringUTF("127.0.0.1"),
        env->NewStringUTF("en_US")));
    setenv("QZTCPPORT", std::to_string(b->server.Port()).c_str(), 1);
    /* The control record the bridge makes of that context: the same
     * call. */
    std::strcpy(b->control.user, "Demo");
    std::strcpy(b->control.password, "pw");
    std::strcpy(b->control.server, "127.0.0.1");
    std::strcpy(b->control.localeInfo.locale, "en_US");
    std::strcpy(b->control.localeInfo.charSet, "UTF-8");
    QZStatusList status{};
    if (QZInitialization(&b->control, &status) != 0) std::abort();
    FreeQZStatusList(&status, 0);
    return b;
  }();
  return *b;
}

/* An Object[] of the given elements (a local reference). */
jobjectArray Args(JNIEnv *env, std::initializer_list<jobject> elements) {
  jclass object = env->FindClass("java/lang/Object");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(elements.size()), object, nullptr);
  env->DeleteLocalRef(object);
  jsize i = 0;
  for (jobject e : elements) env->SetObjectArrayElement(array, i++, e);
  return array;
}

void RunEval(benchmark::State &state, jobjectArray args) {
  Bench &b = B();
  for (auto _ : state) {
    jobject result = b.env->CallObjectMethod(b.proxy, b.eval, args);
    benchmark::DoNotOptimize(result);
    b.env->DeleteLocalRef(result);
  }
  b.env->DeleteLocalRef(args);
}

void BM_EmptyNative(benchmark::State &state) {
  Bench &b = B();
  jobjectArray args = Args(b.env, {b.env->NewStringUTF("QZNoSuchCall"), nullptr});
  for (auto _ : state) {
    b.env->CallStaticVoidMethod(b.empty, b.emptyCall, args);
  }
  b.env->DeleteLocalRef(args);
}
BENCHMARK(BM_EmptyNative);

void BM_EvalUnknownName(benchmark::State &state) {
  Bench &b = B();
  RunEval(state, Args(b.env, {b.env->NewStringUTF("QZNoSuchCall"), nullptr}));
}
BENCHMARK(BM_EvalUnknownName);

/* The last row, without a context: the dispatch walks all 175 names, the
 * call answers at once (no session). */
void BM_EvalLastRow(benchmark::State &state) {
  Bench &b = B();
  RunEval(state, Args(b.env, {b.env->NewStringUTF("QZInitApiSourceGuid"), nullptr}));
}
BENCHMARK(BM_EvalLastRow);

void BM_ServerInfoThroughEval(benchmark::State &state) {
  Bench &b = B();
  JNIEnv *env = b.env;
  jobject started = env->CallObjectMethod(b.proxy, b.eval, Args(env, {env->NewStringUTF("QZInitialization"), b.context}));
  env->DeleteLocalRef(started);
  jclass integer = env->FindClass("java/lang/Integer");
  jobject six = env->CallStaticObjectMethod(integer, env->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;"), 6);
  jobjectArray items = Args(env, {six});
  RunEval(state, Args(env, {env->NewStringUTF("QZGetServerInfo"), b.context, items, nullptr}));
  jobject ended = env->CallObjectMethod(b.proxy, b.eval, Args(env, {env->NewStringUTF("QZTermination"), b.context}));
  env->DeleteLocalRef(ended);
}
BENCHMARK(BM_ServerInfoThroughEval)->Unit(benchmark::kMicrosecond);

void BM_ServerInfoFromC(benchmark::State &state) {
  Bench &b = B();
  QZULong32 item = 6;
  QZServerInfoRequestList request = {1, &item};
  for (auto _ : state) {
    QZServerInfoList info{};
    QZStatusList status{};
    if (QZGetServerInfo(&b.control, &request, &info, &status) != 0) state.SkipWithError("call failed");
    FreeQZServerInfoList(&info, 0);
    FreeQZStatusList(&status, 0);
  }
}
BENCHMARK(BM_ServerInfoFromC)->Unit(benchmark::kMicrosecond);

}  // namespace
