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
    /* System.load called from here has no caller class, so the library
     * would belong to the boot loader and no class of the class path would
     * find its natives: it is loaded for the class path's loader, the
     * loader of the Proxy stand-in (Runtime.load0, what System.load does
     * for a caller). */
    jstring path = env->NewStringUTF(start.bridge);
    jclass proxy = env->FindClass("com/vexo/qzsys/api/Proxy");
    env->ExceptionClear();
    jclass runtimeClass = env->FindClass("java/lang/Runtime");
    jmethodID getRuntime = env->GetStaticMethodID(runtimeClass, "getRuntime", "()Ljava/lang/Runtime;");
    jmethodID load0 = env->GetMethodID(runtimeClass, "load0", "(Ljava/lang/Class;Ljava/lang/String;)V");
    env->ExceptionClear();
    if (proxy != nullptr && load0 != nullptr) {
      jobject runtime = env->CallStaticObjectMethod(runtimeClass, getRuntime);
      if (!env->ExceptionCheck()) {
        env->CallVoidMethod(runtime, load0, proxy, path);
      }
      env->DeleteLocalRef(runtime);
    } else {
      jclass system = env->FindClass("java/lang/System");
      jmethodID load = env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V");
      env->CallStaticVoidMethod(system, load, path);
      env->DeleteLocalRef(system);
    }
    loaded = !env->ExceptionCheck();
    if (!loaded) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
    if (proxy != nullptr) {
      env->DeleteLocalRef(proxy);
    }
    env->DeleteLocalRef(runtimeClass);
    env->DeleteLocalRef(path);
  }
  if (bridgeLoaded != nullptr) {
    *bridgeLoaded = loaded;
  }
  return env;
}

}  // namespace qzjni_test
