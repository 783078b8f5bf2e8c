/*
 * Helpers of the criteria and entry peer tests: Java objects of the peers'
 * classes made and filled through JNI by member name (the stand-ins keep
 * what the real classes keep), typed arrays, and small API lists.
 */
#ifndef QZ_TESTS_JNI_CRITERIA_CASES_H
#define QZ_TESTS_JNI_CRITERIA_CASES_H

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "object_cases.h"

namespace qzjni_test {

/* A fixture with room for the local references a case makes; its helpers
 * are open to the cases of a table. */
class PeerTest : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    ASSERT_EQ(env->EnsureLocalCapacity(512), 0);
  }

 public:
  using JniTest::AsStr;
  using JniTest::At;
  using JniTest::env;
  using JniTest::Length;
  using JniTest::Str;

  jclass Class(const char *name) {
    std::string path = std::string("com/vexo/qzsys/api/") + name;
    return static_cast<jclass>(Checked(env, static_cast<jobject>(env->FindClass(path.c_str()))));
  }
  /* A new object through the constructor of signature `sig`. */
  template <class... A>
  jobject Make(const char *name, const char *sig, A... args) {
    jclass cls = Class(name);
    jobject o = Checked(env, env->NewObject(cls, Checked(env, env->GetMethodID(cls, "<init>", sig)), args...));
    env->DeleteLocalRef(cls);
    return o;
  }
  jobject Make(const char *name) { return Make(name, "()V"); }

  jfieldID Field(jobject o, const char *name, const char *sig) {
    jclass cls = env->GetObjectClass(o);
    jfieldID f = Checked(env, env->GetFieldID(cls, name, sig));
    env->DeleteLocalRef(cls);
    return f;
  }
  void SetObj(jobject o, const char *name, const char *sig, jobject v) {
    env->SetObjectField(o, Field(o, name, sig), v);
    Checked(env, 0);
  }
  void SetText(jobject o, const char *name, const char *text) {
    jstring s = text ? Str(text) : nullptr;
    SetObj(o, name, "Ljava/lang/String;", s);
    env->DeleteLocalRef(s);
  }
  void SetInt(jobject o, const char *name, int v) { env->SetIntField(o, Field(o, name, "I"), v); }
  void SetLong(jobject o, const char *name, long long v) { env->SetLongField(o, Field(o, name, "J"), v); }
  void SetBool(jobject o, const char *name, bool v) { env->SetBooleanField(o, Field(o, name, "Z"), v); }
  jobject GetObj(jobject o, const char *name, const char *sig) {
    return Checked(env, env->GetObjectField(o, Field(o, name, sig)));
  }
  std::string GetText(jobject o, const char *name) {
    jobject s = GetObj(o, name, "Ljava/lang/String;");
    std::string text = s ? AsStr(s) : std::string("<null>");
    env->DeleteLocalRef(s);
    return text;
  }
  int GetInt(jobject o, const char *name) { return env->GetIntField(o, Field(o, name, "I")); }
  bool GetBool(jobject o, const char *name) { return env->GetBooleanField(o, Field(o, name, "Z")) == JNI_TRUE; }
  /* A method of the object's class by name and signature. */
  jmethodID Method(jobject o, const char *name, const char *sig) {
    jclass cls = env->GetObjectClass(o);
    jmethodID m = Checked(env, env->GetMethodID(cls, name, sig));
    env->DeleteLocalRef(cls);
    return m;
  }

  /* Typed arrays (the fields they go into check their element type). */
  jobjectArray Typed(const char *elementClass, std::initializer_list<jobject> elements) {
    jclass cls = Checked(env, env->FindClass(elementClass));
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(elements.size()), cls, nullptr);
    env->DeleteLocalRef(cls);
    jsize i = 0;
    for (jobject e : elements) {
      env->SetObjectArrayElement(out, i++, e);
      Checked(env, 0);
    }
    return out;
  }
  jobjectArray Strings(std::initializer_list<const char *> texts) {
    jclass cls = env->FindClass("java/lang/String");
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(texts.size()), cls, nullptr);
    env->DeleteLocalRef(cls);
    jsize i = 0;
    for (const char *t : texts) {
      jstring s = t ? Str(t) : nullptr;
      env->SetObjectArrayElement(out, i++, s);
      env->DeleteLocalRef(s);
    }
    return out;
  }
  jintArray Ints(std::initializer_list<int> values) {
    jintArray out = env->NewIntArray(static_cast<jsize>(values.size()));
    jsize i = 0;
    for (int v : values) {
      jint j = v;
      env->SetIntArrayRegion(out, i++, 1, &j);
    }
    return out;
  }
  /* A java.util.ArrayList of the elements. */
  jobject ListOf(std::initializer_list<jobject> elements) {
    jclass cls = env->FindClass("java/util/ArrayList");
    jobject list = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
    jmethodID add = env->GetMethodID(cls, "add", "(Ljava/lang/Object;)Z");
    for (jobject e : elements) {
      env->CallBooleanMethod(list, add, e);
      Checked(env, 0);
    }
    env->DeleteLocalRef(cls);
    return list;
  }
  jobject Stamp(long long seconds) { return Make("Timestamp", "(J)V", static_cast<jlong>(seconds)); }
};

/* A calloc'ed name list of the texts. */
inline QZNameList Names(std::initializer_list<const char *> texts) {
  QZNameList list{static_cast<QZULong32>(texts.size()),
                  static_cast<QZNameType *>(calloc(texts.size() ? texts.size() : 1, sizeof(QZNameType)))};
  size_t i = 0;
  for (const char *t : texts) {
    strncpy(list.nameList[i++], t, sizeof(QZNameType) - 1);
  }
  return list;
}

/* An entry id of the given parts (each at most 15 characters). */
inline QZEntryIdList EntryId(std::initializer_list<const char *> parts) {
  QZEntryIdList id{static_cast<QZULong32>(parts.size()),
                   static_cast<QZEntryIdType *>(calloc(parts.size() ? parts.size() : 1, sizeof(QZEntryIdType)))};
  size_t i = 0;
  for (const char *p : parts) {
    strncpy(id.entryIdList[i++], p, sizeof(QZEntryIdType) - 1);
  }
  return id;
}

}  // namespace qzjni_test

#endif
