/*
 * A set of settings of the virtual machine (jvm_paths.h), from the
 * definitions its build gives this file: compiled into the support library
 * with those most programs use, as a weak definition, and once for each
 * other set, whose object a program links instead.
 */
#include "jvm_paths.h"

namespace qzjni_test {

#ifdef QZ_TEST_JVM_PATHS_DEFAULT
__attribute__((weak))
#endif
extern const JvmPaths kJvmPaths = {QZ_TEST_CLASSPATH, QZ_TEST_BRIDGE, QZ_TEST_JVM_OPTIONS};

}  // namespace qzjni_test
