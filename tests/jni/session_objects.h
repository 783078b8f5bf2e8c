/*
 * Java session objects for the bridge tests: a Proxy, a QZServerUser with
 * its fields written directly, and the text of a java.util.List of
 * StatusInfo ("{type,number,"text",appended}" per entry).
 */
#ifndef QZ_TESTS_JNI_SESSION_OBJECTS_H
#define QZ_TESTS_JNI_SESSION_OBJECTS_H

#include <string>

#include "jvm_env.h"

namespace qzjni_test {

class SessionTest : public JniTest {
 protected:
  /* A new object of a class of the package through its "()V" constructor. */
  jobject NewApi(const char *cls);
  jobject NewProxy() { return NewApi("Proxy"); }
  jobject NewUser() { return NewApi("QZServerUser"); }
  /* Fields of an object by name and signature. */
  void SetText(jobject o, const char *field, const char *utf8);
  void SetLong(jobject o, const char *field, long long value);
  void SetInt(jobject o, const char *field, int value);
  void SetObject(jobject o, const char *field, const char *sig, jobject value);
  long long GetLong(jobject o, const char *field);
  int GetInt(jobject o, const char *field);
  jobject GetObject(jobject o, const char *field, const char *sig);
  std::string GetText(jobject o, const char *field);
  /* A Timestamp of the seconds. */
  jobject NewTimestamp(long long seconds);
  /* The list's StatusInfo entries as text, "null" for a null list. */
  std::string ShowStatus(jobject list);
  /* The pending exception's class name and the exception (cleared); ""
   * and null when none is pending. */
  std::string TakeException(jobject *exception = nullptr);
};

}  // namespace qzjni_test

#endif
