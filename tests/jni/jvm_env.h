/*
 * The test vehicle of the Java bridge: one Java virtual machine per test
 * program (Debian's OpenJDK, -Xcheck:jni), the stand-in classes on its
 * class path, and the bridge loaded with System.load so that JNI_OnLoad
 * runs. Every message of the virtual machine goes through a hook: a test
 * fails on any -Xcheck:jni warning.
 */
#ifndef QZ_TESTS_JNI_JVM_ENV_H
#define QZ_TESTS_JNI_JVM_ENV_H

#include <jni.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzjni_test {

/* The environment of the main thread (the virtual machine is made on first
 * use). */
JNIEnv *Env();
/* Messages of the virtual machine since the last call (and clears them). */
std::vector<std::string> TakeJvmMessages();
/* Whether the bridge's JNI_OnLoad accepted the load. */
bool BridgeLoaded();
/* A QZServerUser context of the test's user "Demo" (password "pw") on
 * `server`, in `locale`: a local reference. */
jobject NewServerUser(JNIEnv *env, const char *server, const char *locale = "en_US");

/* Every call of a test helper that may throw is followed by a check, as
 * -Xcheck:jni wants: a pending exception fails the test and is cleared. */
template <class T>
T Checked(JNIEnv *env, T value) {
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in a test helper";
  }
  return value;
}

/* A fixture that holds the test's local references in a frame and fails
 * the test on any -Xcheck:jni warning issued while it ran. */
class JniTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  JNIEnv *env = nullptr;

  /* Java helpers of the tests. */
  jobject Int(int v);
  jobject Long(long long v);
  jobject Bool(bool v);
  jobject Double(double v);
  jstring Str(const char *utf8);
  jobjectArray Arr(std::initializer_list<jobject> elements);
  /* The int, long, boolean, double or String value of a box (checked). */
  int AsInt(jobject o);
  long long AsLong(jobject o);
  bool AsBool(jobject o);
  double AsDouble(jobject o);
  std::string AsStr(jobject o);
  bool IsA(jobject o, const char *cls);
  int Length(jobject array);
  jobject At(jobject array, int i);
  /* A compact text of a variant: ints as 7, longs as 7L, booleans as
   * true/false, doubles as 1.5D, Strings quoted, byte[] as b"..", arrays in
   * braces, null as null. */
  std::string Show(jobject variant);
  /* The variant that Show writes as `text` (a test's golden variant). */
  jobject Parse(const std::string &text);
  /* Show of `variant`, with its local reference deleted. */
  std::string ShowAndDrop(jobject variant);
  /* A qualifier of `depth` qualifiers: NOTs down to `innermost` (by
   * default one relational operation, whose operands make one level more). */
  jobject Nots(int depth, const char *innermost = "{4,{1,{1,8},{2,{4,\"x\"}}}}");
};

}  // namespace qzjni_test

#endif
