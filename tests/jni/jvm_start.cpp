/*
 * JNI_CreateJavaVM with the options of a JvmStart, and the bridge's load.
 */
#include "jvm_start.h"

#include <cstdlib>

namespace qzjni_test {

std::vector<std::string> SplitJvmOptions(const std::string &list) {
  std::vector<std::string> out;
  std::string rest = list;
  while (!rest.empty()) {
    size_t bar = rest.find('|');
    out.push_back(rest.substr(0, bar));
    rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
  }
  return out;
}

JNIEnv *StartJvm(const JvmStart &start, bool *bridgeLoaded) {
  /* The machine may keep pointers into its option texts: they live as long
   * as the program (one machine per process). */
  static std::vector<std::string> texts;
  texts.clear();
  if (!start.classPath.empty()) {
    texts.push_back("-Djava.class.path=" + start.classPath);
  }
  texts.insert(texts.end(), start.options.begin(), start.options.end());
  std::vector<JavaVMOption> options;
  if (start.hook != nullptr) {
    JavaVMOption o;
    o.optionString = const_cast<char *>("vfprintf");
    o.extraInfo = reinterpret_cast<void *>(start.hook);
    options.push_back(o);
  }
  for (const std::string &text : texts) {
    JavaVMOption o;
    o.optionString = const_cast<char *>(text.c_str());
    o.extraInfo = nullptr;
    options.push_back(o);
  }
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM *vm = nullptr;
  JNIEnv *env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void **>(&env), &args) != JNI_OK) {
    std::fprintf(stderr, "cannot create the Java virtual machine\n");
    std::abort();
  }
  bool loaded = false;
  if (start.bridge != nullptr) {
    /* Through the stand-ins' loader class when the class path has it, so
     * that the natives of the stand-in classes bind to the library. */
    jclass system = env->FindClass("com/vexo/qzsys/test/BridgeLoader");
    if (system == nullptr) {
      env->ExceptionClear();
      system = env->FindClass("java/lang/System");
    }
    jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(start.bridge);
    env->CallStaticVoidMethod(system, load, path);
    loaded = !env->ExceptionCheck();
    if (!loaded) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(system);
  }
  if (bridgeLoaded != nullptr) {
    *bridgeLoaded = loaded;
  }
  return env;
}

namespace {
void JNICALL DoNothing(JNIEnv *, jclass, jobject) {}
}  // namespace

jclass BindEmptyNative(JNIEnv *env, jmethodID *method) {
  jclass local = env->FindClass("com/vexo/qzsys/test/BridgeLoader");
  JNINativeMethod empty = {const_cast<char *>("empty"), const_cast<char *>("(Ljava/lang/Object;)V"),
                           reinterpret_cast<void *>(&DoNothing)};
  if (local == nullptr || env->RegisterNatives(local, &empty, 1) != 0) std::abort();
  auto *loader = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  *method = env->GetStaticMethodID(loader, "empty", "(Ljava/lang/Object;)V");
  if (loader == nullptr || *method == nullptr) std::abort();
  return loader;
}

}  // namespace qzjni_test
