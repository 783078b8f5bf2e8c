/*
 * Java session objects of the bridge tests.
 */
#include "session_objects.h"

namespace qzjni_test {

namespace {

const std::string kPackage = "com/vexo/qzsys/api/";

jfieldID FieldOf(JNIEnv *env, jobject o, const char *field, const char *sig) {
  jclass c = env->GetObjectClass(o);
  jfieldID id = nullptr;
  /* Fields of a base class (ObjectBase) are found through the superclass. */
  while (c != nullptr && id == nullptr) {
    id = env->GetFieldID(c, field, sig);
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
      id = nullptr;
    }
    jclass super = id == nullptr ? env->GetSuperclass(c) : nullptr;
    env->DeleteLocalRef(c);
    c = super;
  }
  if (c != nullptr) {
    env->DeleteLocalRef(c);
  }
  EXPECT_NE(id, nullptr) << field;
  return id;
}

}  // namespace

jobject SessionTest::NewApi(const char *cls) {
  jclass c = env->FindClass((kPackage + cls).c_str());
  jmethodID init = env->GetMethodID(c, "<init>", "()V");
  jobject o = Checked(env, env->NewObject(c, init));
  env->DeleteLocalRef(c);
  return o;
}

void SessionTest::SetText(jobject o, const char *field, const char *utf8) {
  jstring s = utf8 == nullptr ? nullptr : Str(utf8);
  env->SetObjectField(o, FieldOf(env, o, field, "Ljava/lang/String;"), s);
  if (s != nullptr) {
    env->DeleteLocalRef(s);
  }
}

void SessionTest::SetLong(jobject o, const char *field, long long value) {
  env->SetLongField(o, FieldOf(env, o, field, "J"), value);
}

void SessionTest::SetInt(jobject o, const char *field, int value) {
  env->SetIntField(o, FieldOf(env, o, field, "I"), value);
}

void SessionTest::SetObject(jobject o, const char *field, const char *sig, jobject value) {
  env->SetObjectField(o, FieldOf(env, o, field, sig), value);
}

long long SessionTest::GetLong(jobject o, const char *field) {
  return env->GetLongField(o, FieldOf(env, o, field, "J"));
}

int SessionTest::GetInt(jobject o, const char *field) { return env->GetIntField(o, FieldOf(env, o, field, "I")); }

jobject SessionTest::GetObject(jobject o, const char *field, const char *sig) {
  return env->GetObjectField(o, FieldOf(env, o, field, sig));
}

std::string SessionTest::GetText(jobject o, const char *field) {
  jobject s = GetObject(o, field, "Ljava/lang/String;");
  if (s == nullptr) {
    return "null";
  }
  std::string out = AsStr(s);
  env->DeleteLocalRef(s);
  return out;
}

jobject SessionTest::NewTimestamp(long long seconds) {
  jclass c = env->FindClass("com/vexo/qzsys/api/Timestamp");
  jobject o = Checked(env, env->NewObject(c, env->GetMethodID(c, "<init>", "(J)V"), static_cast<jlong>(seconds)));
  env->DeleteLocalRef(c);
  return o;
}

std::string SessionTest::ShowStatus(jobject list) {
  if (list == nullptr) {
    return "null";
  }
  jclass listClass = env->FindClass("java/util/List");
  jmethodID size = env->GetMethodID(listClass, "size", "()I");
  jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
  env->DeleteLocalRef(listClass);
  int n = Checked(env, env->CallIntMethod(list, size));
  std::string out = "{";
  for (int i = 0; i < n; ++i) {
    jobject s = Checked(env, env->CallObjectMethod(list, get, i));
    if (!IsA(s, "com/vexo/qzsys/api/StatusInfo")) {
      out += "?";
    } else {
      out += (i ? ",{" : "{") + std::to_string(GetInt(s, "m_messageType")) + "," +
             std::to_string(GetLong(s, "m_messageNum")) + ",";
      std::string text = GetText(s, "m_messageText");
      std::string appended = GetText(s, "m_appendedText");
      out += (text == "null" ? text : "\"" + text + "\"") + "," +
             (appended == "null" ? appended : "\"" + appended + "\"") + "}";
    }
    if (s != nullptr) {
      env->DeleteLocalRef(s);
    }
  }
  return out + "}";
}

std::string SessionTest::TakeException(jobject *exception) {
  if (exception != nullptr) {
    *exception = nullptr;
  }
  jthrowable pending = env->ExceptionOccurred();
  if (pending == nullptr) {
    return "";
  }
  env->ExceptionClear();
  jclass c = env->GetObjectClass(pending);
  jclass classClass = env->FindClass("java/lang/Class");
  auto name = static_cast<jstring>(
      Checked(env, env->CallObjectMethod(c, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;"))));
  std::string out = AsStr(name);
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(classClass);
  env->DeleteLocalRef(c);
  if (exception != nullptr) {
    *exception = pending;
  } else {
    env->DeleteLocalRef(pending);
  }
  return out;
}

}  // namespace qzjni_test
