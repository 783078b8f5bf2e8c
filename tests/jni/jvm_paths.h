/*
 * What one test program's virtual machine is made from: its class path,
 * the bridge it loads and the options of this build's virtual machine.
 * The support library that makes the machine is compiled once for every
 * program and carries the settings most programs use; a program with
 * other ones links their object (jvm_paths.cpp, compiled once per set).
 */
#ifndef QZ_TESTS_JNI_JVM_PATHS_H
#define QZ_TESTS_JNI_JVM_PATHS_H

namespace qzjni_test {

struct JvmPaths {
  /* The class path, ":"-separated. */
  const char *classPath;
  /* The bridge, loaded with System.load. */
  const char *bridge;
  /* Options of this build's virtual machine, "|"-separated (may be
   * empty). */
  const char *options;
};

extern const JvmPaths kJvmPaths;

}  // namespace qzjni_test

#endif
