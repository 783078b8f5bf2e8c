/*
 * The program's settings of its virtual machine (jvm_paths.h), from the
 * definitions its build gives this file.
 */
#include "jvm_paths.h"

namespace qzjni_test {

const JvmPaths kJvmPaths = {QZ_TEST_CLASSPATH, QZ_TEST_BRIDGE, QZ_TEST_JVM_OPTIONS};

}  // namespace qzjni_test
