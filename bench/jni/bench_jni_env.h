/*
 * The virtual machine of the bridge's benchmarks: made on first use, the
 * bridge loaded with System.load (QZ_BENCH_BRIDGE names another build).
 */
#ifndef QZ_BENCH_JNI_BENCH_JNI_ENV_H
#define QZ_BENCH_JNI_BENCH_JNI_ENV_H

#include <jni.h>

namespace qzjni_bench {

JNIEnv *Env();

}  // namespace qzjni_bench

#endif
