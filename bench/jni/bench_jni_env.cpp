/*
 * The virtual machine of the bridge's benchmarks, made on first use: the
 * stand-ins on the class path, the bridge loaded with System.load and its
 * object peers resolved. Another build of the bridge is measured by naming
 * its file both in QZ_BENCH_BRIDGE and in LD_PRELOAD (the program is linked
 * against the bridge, whose symbols would otherwise win).
 */
#include "bench_jni_env.h"

#include <cstdlib>

#include "jvm_start.h"
#include "peer_objects.h"

namespace qzjni_bench {

JNIEnv *Env() {
  static JNIEnv *env = [] {
    qzjni_test::JvmStart start;
    start.classPath = QZ_BENCH_CLASSPATH;
    const char *bridge = std::getenv("QZ_BENCH_BRIDGE");
    start.bridge = bridge != nullptr && bridge[0] != '\0' ? bridge : QZ_BENCH_BRIDGE;
    bool loaded = false;
    JNIEnv *e = qzjni_test::StartJvm(start, &loaded);
    if (!loaded || !qzjni::ResolveObjectPeers()) std::abort();
    return e;
  }();
  return env;
}

}  // namespace qzjni_bench
