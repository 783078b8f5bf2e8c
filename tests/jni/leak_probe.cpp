/*
 * A Java program whose native leaks on purpose, run under the sanitizer
 * settings every program with a virtual machine carries
 * (jvm_sanitizer.cpp): Java calls BridgeLoader.callEmpty, which calls the
 * static native empty, bound here to DeliberateLeak. The leak check at
 * exit must report it, although the virtual machine's frames lie below
 * the native: the suppressions name the virtual machine's own allocation
 * frames, not its libraries.
 *
 *   jni_leak_probe CLASSPATH
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jvm_start.h"

namespace {

/* Whatever points at the blocks lives on the stack of this call only. */
void *volatile gLast = nullptr;

}  // namespace

extern "C" __attribute__((noinline)) void JNICALL DeliberateLeak(JNIEnv *, jclass, jobject) {
  for (int i = 0; i < 8; ++i) {
    void *block = std::malloc(256);
    std::memset(block, 0x5a, 256);
    gLast = block;
  }
  gLast = nullptr;
}

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: jni_leak_probe CLASSPATH\n");
    return 2;
  }
  qzjni_test::JvmStart start;
  start.classPath = argv[1];
  start.options = {"-Xcheck:jni"};
  JNIEnv *env = qzjni_test::StartJvm(start, nullptr);
  jclass loader = env->FindClass("com/vexo/qzsys/test/BridgeLoader");
  JNINativeMethod leak = {const_cast<char *>("empty"), const_cast<char *>("(Ljava/lang/Object;)V"),
                          reinterpret_cast<void *>(&DeliberateLeak)};
  if (loader == nullptr || env->RegisterNatives(loader, &leak, 1) != 0) return 3;
  jmethodID call = env->GetStaticMethodID(loader, "callEmpty", "(Ljava/lang/Object;)V");
  if (call == nullptr) return 3;
  env->CallStaticVoidMethod(loader, call, static_cast<jobject>(nullptr));
  if (env->ExceptionCheck()) return 3;
  std::printf("called\n");
  return 0;
}
