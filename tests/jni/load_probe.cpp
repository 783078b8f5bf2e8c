/*
 * A program that makes a Java virtual machine (-Xcheck:jni) on the given
 * class path and loads the given bridge into it, as a Java program does:
 * it prints "loaded" and exits 0, or prints "refused" and exits 3 when the
 * virtual machine refused the library. The load-failure check runs it once
 * per stand-in variant.
 *
 *   jni_load_probe CLASSPATH BRIDGE [JVM option...]
 */
#include <cstdio>
#include <dlfcn.h>
#include <string>

#include "jvm_start.h"

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: jni_load_probe CLASSPATH BRIDGE [JVM option...]\n");
    return 2;
  }
  qzjni_test::JvmStart start;
  start.classPath = argv[1];
  start.bridge = argv[2];
  start.options = {"-Xcheck:jni"};
  for (int i = 3; i < argc; ++i) {
    start.options.push_back(argv[i]);
  }
  /* Held open here, so that a refused load does not unload it: this
   * virtual machine logs the library's name after dlclose freed it. */
  dlopen(argv[2], RTLD_NOW | RTLD_NODELETE);
  bool loaded = false;
  qzjni_test::StartJvm(start, &loaded);
  std::printf("%s\n", loaded ? "loaded" : "refused");
  std::fflush(stdout);
  return loaded ? 0 : 3;
}
