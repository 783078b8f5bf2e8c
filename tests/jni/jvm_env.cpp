/*
 * One virtual machine per test program, the bridge loaded into it, and the
 * warning hook.
 */
#include "jvm_env.h"
#include "jvm_paths.h"
#include "jvm_start.h"
#include "qzapi_qual.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>

namespace qzjni_test {

namespace {

/* What the hook collects. The machine's own threads print while the
 * program exits (its periodic checks), after the exit handlers ran: this
 * lives as long as the process and is never destroyed. */
struct HookState {
  std::mutex lock;
  std::string partial;
  std::vector<std::string> messages;
};
HookState &State() {
  static HookState *state = new HookState;
  return *state;
}

jint JNICALL Hook(FILE *stream, const char *format, va_list args) {
  char text[4096];
  int n = std::vsnprintf(text, sizeof text, format, args);
  std::fputs(text, stream != nullptr ? stream : stderr);
  HookState &state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  state.partial += text;
  size_t end;
  while ((end = state.partial.find('\n')) != std::string::npos) {
    std::string line = state.partial.substr(0, end);
    state.partial.erase(0, end + 1);
    if (line.find("WARNING") != std::string::npos || line.find("FATAL") != std::string::npos) {
      state.messages.push_back(line);
    }
  }
  return n;
}

JNIEnv *gEnv = nullptr;
bool gLoaded = false;

void Start() {
  JvmStart start;
  start.classPath = kJvmPaths.classPath;
  start.options = {"-Xcheck:jni", "-Xss4m"};
  /* Options of this build's virtual machine. */
  for (const std::string &option : SplitJvmOptions(kJvmPaths.options)) {
    start.options.push_back(option);
  }
  start.hook = &Hook;
  start.bridge = kJvmPaths.bridge;
  gEnv = StartJvm(start, &gLoaded);
}

}  // namespace

JNIEnv *Env() {
  static std::once_flag once;
  std::call_once(once, Start);
  return gEnv;
}

bool BridgeLoaded() {
  Env();
  return gLoaded;
}

std::vector<std::string> TakeJvmMessages() {
  HookState &state = State();
  std::lock_guard<std::mutex> hold(state.lock);
  std::vector<std::string> out;
  out.swap(state.messages);
  return out;
}

jobject NewServerUser(JNIEnv *env, const char *server, const char *locale) {
  jclass user = env->FindClass("com/vexo/qzsys/api/QZServerUser");
  jmethodID ctor = env->GetMethodID(
      user, "<init>", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  jstring texts[] = {env->NewStringUTF("Demo"), env->NewStringUTF("pw"), env->NewStringUTF(server),
                     env->NewStringUTF(locale)};
  jobject context = Checked(env, env->NewObject(user, ctor, texts[0], texts[1], texts[2], texts[3]));
  for (jstring text : texts) env->DeleteLocalRef(text);
  env->DeleteLocalRef(user);
  return context;
}

void JniTest::SetUp() {
  env = Env();
  ASSERT_TRUE(BridgeLoaded());
  TakeJvmMessages();
  ASSERT_EQ(env->PushLocalFrame(64), 0);
}

void JniTest::TearDown() {
  if (env == nullptr) {
    return;
  }
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "a Java exception was left pending";
  }
  env->PopLocalFrame(nullptr);
  for (const std::string &message : TakeJvmMessages()) {
    ADD_FAILURE() << "virtual machine: " << message;
  }
}

namespace {

jobject Call(JNIEnv *env, const char *cls, const char *name, const char *sig, jvalue arg) {
  jclass c = env->FindClass(cls);
  jmethodID m = env->GetStaticMethodID(c, name, sig);
  jobject out = Checked(env, env->CallStaticObjectMethodA(c, m, &arg));
  env->DeleteLocalRef(c);
  return out;
}

}  // namespace

jobject JniTest::Int(int v) {
  jvalue a;
  a.i = v;
  return Call(env, "java/lang/Integer", "valueOf", "(I)Ljava/lang/Integer;", a);
}
jobject JniTest::Long(long long v) {
  jvalue a;
  a.j = v;
  return Call(env, "java/lang/Long", "valueOf", "(J)Ljava/lang/Long;", a);
}
jobject JniTest::Bool(bool v) {
  jvalue a;
  a.z = v ? JNI_TRUE : JNI_FALSE;
  return Call(env, "java/lang/Boolean", "valueOf", "(Z)Ljava/lang/Boolean;", a);
}
jobject JniTest::Double(double v) {
  jvalue a;
  a.d = v;
  return Call(env, "java/lang/Double", "valueOf", "(D)Ljava/lang/Double;", a);
}
jstring JniTest::Str(const char *utf8) {
  /* Built from UTF-8 bytes, whatever the default encoding. */
  jsize n = static_cast<jsize>(std::strlen(utf8));
  jbyteArray bytes = env->NewByteArray(n);
  env->SetByteArrayRegion(bytes, 0, n, reinterpret_cast<const jbyte *>(utf8));
  Checked(env, 0);
  jclass cls = env->FindClass("java/lang/String");
  jmethodID ctor = env->GetMethodID(cls, "<init>", "([BLjava/lang/String;)V");
  jstring charset = env->NewStringUTF("UTF-8");
  auto out = static_cast<jstring>(Checked(env, env->NewObject(cls, ctor, bytes, charset)));
  env->DeleteLocalRef(charset);
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(bytes);
  return out;
}
jobjectArray JniTest::Arr(std::initializer_list<jobject> elements) {
  jclass object = env->FindClass("java/lang/Object");
  jobjectArray out = env->NewObjectArray(static_cast<jsize>(elements.size()), object, nullptr);
  env->DeleteLocalRef(object);
  jsize i = 0;
  for (jobject e : elements) {
    env->SetObjectArrayElement(out, i++, e);
    Checked(env, 0);
  }
  return out;
}
bool JniTest::IsA(jobject o, const char *cls) {
  jclass c = env->FindClass(cls);
  bool is = o != nullptr && env->IsInstanceOf(o, c);
  env->DeleteLocalRef(c);
  return is;
}
namespace {
template <class R>
R Unbox(JNIEnv *env, jobject o, const char *cls, const char *name, const char *sig,
        R (JNIEnv::*call)(jobject, jmethodID, ...)) {
  jclass c = env->FindClass(cls);
  jmethodID m = env->GetMethodID(c, name, sig);
  env->DeleteLocalRef(c);
  return Checked(env, (env->*call)(o, m));
}
}  // namespace
int JniTest::AsInt(jobject o) {
  EXPECT_TRUE(IsA(o, "java/lang/Integer"));
  return IsA(o, "java/lang/Integer") ? Unbox(env, o, "java/lang/Integer", "intValue", "()I", &JNIEnv::CallIntMethod) : 0;
}
long long JniTest::AsLong(jobject o) {
  EXPECT_TRUE(IsA(o, "java/lang/Long"));
  return IsA(o, "java/lang/Long") ? Unbox(env, o, "java/lang/Long", "longValue", "()J", &JNIEnv::CallLongMethod) : 0;
}
bool JniTest::AsBool(jobject o) {
  EXPECT_TRUE(IsA(o, "java/lang/Boolean"));
  return IsA(o, "java/lang/Boolean") &&
         Unbox(env, o, "java/lang/Boolean", "booleanValue", "()Z", &JNIEnv::CallBooleanMethod);
}
double JniTest::AsDouble(jobject o) {
  EXPECT_TRUE(IsA(o, "java/lang/Double"));
  return IsA(o, "java/lang/Double")
             ? Unbox(env, o, "java/lang/Double", "doubleValue", "()D", &JNIEnv::CallDoubleMethod)
             : 0;
}
std::string JniTest::AsStr(jobject o) {
  if (!IsA(o, "java/lang/String")) {
    ADD_FAILURE() << "not a String";
    return "";
  }
  jclass c = env->FindClass("java/lang/String");
  jmethodID m = env->GetMethodID(c, "getBytes", "(Ljava/lang/String;)[B");
  jstring charset = env->NewStringUTF("UTF-8");
  auto bytes = static_cast<jbyteArray>(Checked(env, env->CallObjectMethod(o, m, charset)));
  jsize n = env->GetArrayLength(bytes);
  std::string out(static_cast<size_t>(n), '\0');
  env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte *>(&out[0]));
  Checked(env, 0);
  env->DeleteLocalRef(bytes);
  env->DeleteLocalRef(charset);
  env->DeleteLocalRef(c);
  return out;
}
int JniTest::Length(jobject array) { return env->GetArrayLength(static_cast<jarray>(array)); }
jobject JniTest::At(jobject array, int i) {
  return Checked(env, env->GetObjectArrayElement(static_cast<jobjectArray>(array), i));
}

std::string JniTest::Show(jobject v) {
  if (v == nullptr) {
    return "null";
  }
  std::string out;
  if (IsA(v, "[Ljava/lang/Object;")) {
    out = "{";
    int n = Length(v);
    for (int i = 0; i < n; ++i) {
      jobject e = At(v, i);
      out += (i ? "," : "") + Show(e);
      if (e != nullptr) {
        env->DeleteLocalRef(e);
      }
    }
    return out + "}";
  }
  if (IsA(v, "[B")) {
    jsize n = env->GetArrayLength(static_cast<jarray>(v));
    std::string bytes(static_cast<size_t>(n), '\0');
    env->GetByteArrayRegion(static_cast<jbyteArray>(v), 0, n, reinterpret_cast<jbyte *>(&bytes[0]));
    Checked(env, 0);
    return "b\"" + bytes + "\"";
  }
  if (IsA(v, "java/lang/Integer")) return std::to_string(AsInt(v));
  if (IsA(v, "java/lang/Long")) return std::to_string(AsLong(v)) + "L";
  if (IsA(v, "java/lang/Boolean")) return AsBool(v) ? "true" : "false";
  if (IsA(v, "java/lang/Double")) {
    char text[64];
    std::snprintf(text, sizeof text, "%gD", AsDouble(v));
    return text;
  }
  if (IsA(v, "java/lang/String")) return "\"" + AsStr(v) + "\"";
  return "?";
}

std::string JniTest::ShowAndDrop(jobject variant) {
  std::string out = Show(variant);
  if (variant != nullptr) {
    env->DeleteLocalRef(variant);
  }
  return out;
}

namespace {
/* The element count of each list of a variant text, by the offset of its
 * brace. */
std::vector<jsize> ListLengths(const std::string &text) {
  std::vector<jsize> lengths(text.size(), 0);
  std::vector<size_t> open;
  bool empty = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      i = text.find('"', i + 1);
      if (i == std::string::npos) break;
    }
    if (!open.empty() && empty && c != '}') {
      lengths[open.back()] = 1;
    }
    empty = false;
    if (c == '{') {
      open.push_back(i);
      empty = true;
    } else if (c == '}' && !open.empty()) {
      open.pop_back();
    } else if (c == ',' && !open.empty()) {
      ++lengths[open.back()];
    }
  }
  return lengths;
}
}  // namespace

jobject JniTest::Parse(const std::string &text) {
  size_t at = 0;
  const std::vector<jsize> lengths = ListLengths(text);
  int depth = 0;
  std::function<jobject()> one = [&]() -> jobject {
    if (text.compare(at, 4, "null") == 0) {
      at += 4;
      return nullptr;
    }
    if (text.compare(at, 4, "true") == 0) {
      at += 4;
      return Bool(true);
    }
    if (text.compare(at, 5, "false") == 0) {
      at += 5;
      return Bool(false);
    }
    if (text[at] == '{') {
      /* Each level holds its array and the element it stores (and, for a
       * moment, a class): texts nest thousands deep, and the virtual
       * machine counts the frame's references as a whole. */
      ++depth;
      EXPECT_EQ(env->EnsureLocalCapacity(16 + 3 * depth), 0);
      jclass object = env->FindClass("java/lang/Object");
      jobjectArray out = env->NewObjectArray(lengths[at], object, nullptr);
      env->DeleteLocalRef(object);
      ++at;
      for (jsize i = 0; text[at] != '}'; ++i) {
        jobject item = one();
        env->SetObjectArrayElement(out, i, item);
        Checked(env, 0);
        if (item != nullptr) {
          env->DeleteLocalRef(item);
        }
        if (text[at] == ',') {
          ++at;
        }
      }
      ++at;
      --depth;
      return out;
    }
    if (text[at] == '"' || text.compare(at, 2, "b\"") == 0) {
      bool bytes = text[at] == 'b';
      at += bytes ? 2 : 1;
      size_t end = text.find('"', at);
      std::string body = text.substr(at, end - at);
      at = end + 1;
      if (!bytes) {
        return Str(body.c_str());
      }
      jbyteArray out = env->NewByteArray(static_cast<jsize>(body.size()));
      env->SetByteArrayRegion(out, 0, static_cast<jsize>(body.size()), reinterpret_cast<const jbyte *>(body.data()));
      Checked(env, 0);
      return out;
    }
    size_t end = at;
    while (end < text.size() && std::strchr("-+.0123456789e", text[end]) != nullptr) {
      ++end;
    }
    std::string number = text.substr(at, end - at);
    at = end;
    if (at < text.size() && text[at] == 'L') {
      ++at;
      return Long(std::stoll(number));
    }
    if (at < text.size() && text[at] == 'D') {
      ++at;
      return Double(std::stod(number));
    }
    return Int(static_cast<int>(std::stoll(number)));
  };
  return one();
}

jobject JniTest::Nots(int depth, const char *innermost) {
  jobject q = Parse(innermost);
  jobject tag = Int(QZ_COND_OP_NOT);
  for (int i = 1; i < depth; ++i) {
    jobject outer = Arr({tag, q});
    env->DeleteLocalRef(q);
    q = outer;
  }
  env->DeleteLocalRef(tag);
  return q;
}

}  // namespace qzjni_test
