/*
 * Calls into QZTypeMgr and ConversionUtil by their table index. An instance
 * operation of QZTypeMgr fetches the singleton (once per conversion scope),
 * calls the method on it and clears any exception; a failed call gives null
 * (or 0). Every call passes its arguments as a jvalue array (the A forms of
 * JNI), which the machine takes without walking a va_list: these calls are
 * most of what a conversion costs.
 */
#include "type_mgr.h"

QZJNI_BEGIN

const char *const kJQZTypeMgrName = "JQZTypeMgr";
const char *const kJConversionUtilName = "JConversionUtil";

namespace {

/* Indexes of the QZTypeMgr table (peer_members.def). */
enum {
  kGetInstance = 0, kIsArray, kIsPrimitiveArray, kGetArrayLength, kGetAt, kSetAt, kGetAtPath,
  kObjectFromVariant, kObjectArrayFromVariant, kObjectListFromVariant, kObjectToVariant,
  kObjectArrayToVariant, kObjectListToVariant, kNewObjectArray, kNewObjectArrayOfClass,
  kNewBoolean, kNewByte, kNewChar, kNewShort, kNewInt, kNewLong, kNewFloat, kNewDouble
};
/* Indexes of the ConversionUtil table. */
enum {
  kGetBoolean = 1, kGetChar, kGetByte, kGetShort, kGetInt, kGetLong, kGetFloat, kGetDouble, kGetString
};

JPeerClass &Mgr() {
  static JPeerClass *c = FindPeerClass(kJQZTypeMgrName);
  return *c;
}
JPeerClass &Conv() {
  static JPeerClass *c = FindPeerClass(kJConversionUtilName);
  return *c;
}

/* The open conversion of the calling thread: its depth, the environment
 * fetched when it began and the singleton (a global reference, null until
 * an instance operation asks for it or when fetching it failed). */
struct Scope {
  int depth = 0;
  JNIEnv *env = nullptr;
  jobject self = nullptr;
};
thread_local Scope tScope;

/* The environment of one operation: the scope's, else a fetch. */
inline JNIEnv *EnvOf(const Scope &scope) {
  return scope.depth > 0 && scope.env != nullptr ? scope.env : GetJNIEnv();
}

/* Whether the call just made threw (cleared; it fails the native call
 * when `failing`). The common case, nothing pending, costs one check. */
inline bool Threw(JNIEnv *env, bool failing) {
  if (!env->ExceptionCheck()) {
    return false;
  }
  return failing ? ClearFailingJNIException(env) : ClearJNIException(env, true);
}

/* Calls instance method `index` of the singleton through `call`: the
 * scope's singleton (fetched at its first use), or a new local reference
 * outside a scope. */
template <class R, class Call>
R OnInstance(int index, R failed, Call call) {
  Scope &scope = tScope;
  JNIEnv *env = EnvOf(scope);
  jmethodID mid = Mgr().members[index].methodId;
  if (env == nullptr || mid == nullptr) {
    return failed;
  }
  bool scoped = scope.depth > 0 && scope.env != nullptr;
  jobject self = scoped ? scope.self : nullptr;
  if (self == nullptr) {
    jobject local = JQZTypeMgr::getInstance();
    if (local == nullptr) {
      return failed;
    }
    if (scoped) {
      scope.self = env->NewGlobalRef(local);
      env->DeleteLocalRef(local);
      self = scope.self;
      if (self == nullptr) {
        return failed;
      }
    } else {
      self = local;
    }
  }
  R result = call(env, self, mid);
  bool threw = Threw(env, true);
  if (!scoped) {
    env->DeleteLocalRef(self);
  }
  return threw ? failed : result;
}

/* A static method of QZTypeMgr (whose every exception fails the call) or
 * of ConversionUtil (whose exceptions mean a box of another class, read
 * as 0). */
template <class R, class Call>
R OnClass(JPeerClass &c, int index, R failed, Call call) {
  JNIEnv *env = EnvOf(tScope);
  jmethodID mid = c.members[index].methodId;
  if (env == nullptr || mid == nullptr || c.classRef == nullptr) {
    return failed;
  }
  R result = call(env, c.classRef, mid);
  return Threw(env, &c == &Mgr()) ? failed : result;
}

jvalue Of(jint v) { jvalue j; j.i = v; return j; }
jvalue Of(jboolean v) { jvalue j; j.z = v; return j; }
jvalue Of(jbyte v) { jvalue j; j.b = v; return j; }
jvalue Of(jchar v) { jvalue j; j.c = v; return j; }
jvalue Of(jshort v) { jvalue j; j.s = v; return j; }
jvalue Of(jlong v) { jvalue j; j.j = v; return j; }
jvalue Of(jfloat v) { jvalue j; j.f = v; return j; }
jvalue Of(jdouble v) { jvalue j; j.d = v; return j; }

jobject Box(int index, jvalue value) {
  return OnInstance<jobject>(index, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethodA(self, mid, &value);
  });
}

}  // namespace

TypeMgrScope::TypeMgrScope() {
  if (tScope.depth++ == 0) {
    tScope.env = GetJNIEnv();
    tScope.self = nullptr;
  }
}

TypeMgrScope::~TypeMgrScope() {
  if (--tScope.depth == 0) {
    if (tScope.self != nullptr && tScope.env != nullptr) {
      tScope.env->DeleteGlobalRef(tScope.self);
    }
    tScope.self = nullptr;
    tScope.env = nullptr;
  }
}

JNIEnv *ConversionEnv() { return EnvOf(tScope); }

jobject JQZTypeMgr::getInstance() {
  return OnClass<jobject>(Mgr(), kGetInstance, nullptr, [](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticObjectMethod(cls, mid);
  });
}

bool JQZTypeMgr::IsArray(jobject object) {
  return OnClass<bool>(Mgr(), kIsArray, false, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[1];
    args[0].l = object;
    return env->CallStaticBooleanMethodA(cls, mid, args) == JNI_TRUE;
  });
}

bool JQZTypeMgr::IsPrimitiveArray(jobject object) {
  return OnClass<bool>(Mgr(), kIsPrimitiveArray, false, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[1];
    args[0].l = object;
    return env->CallStaticBooleanMethodA(cls, mid, args) == JNI_TRUE;
  });
}

int JQZTypeMgr::GetArrayLength(jobject object) {
  return OnClass<int>(Mgr(), kGetArrayLength, 0, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[1];
    args[0].l = object;
    return static_cast<int>(env->CallStaticIntMethodA(cls, mid, args));
  });
}

jobject JQZTypeMgr::GetAt(jobject array, int index) {
  return OnClass<jobject>(Mgr(), kGetAt, nullptr, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[2];
    args[0].l = array;
    args[1].i = static_cast<jint>(index);
    return env->CallStaticObjectMethodA(cls, mid, args);
  });
}

void JQZTypeMgr::SetAt(jobject array, int index, jobject element) {
  OnClass<int>(Mgr(), kSetAt, 0, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[3];
    args[0].l = array;
    args[1].i = static_cast<jint>(index);
    args[2].l = element;
    env->CallStaticVoidMethodA(cls, mid, args);
    return 0;
  });
}

jobject JQZTypeMgr::ObjectFromVariant(jclass cls, jobject variant, jobject user) {
  return OnInstance<jobject>(kObjectFromVariant, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethod(self, mid, cls, variant, user);
  });
}

jobject JQZTypeMgr::ObjectArrayFromVariant(jclass cls, jobject variant, jobject user) {
  return OnInstance<jobject>(kObjectArrayFromVariant, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethod(self, mid, cls, variant, user);
  });
}

jobject JQZTypeMgr::ObjectListFromVariant(jclass cls, jobject variant, jobject user) {
  return OnInstance<jobject>(kObjectListFromVariant, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethod(self, mid, cls, variant, user);
  });
}

jobject JQZTypeMgr::ObjectToVariant(jobject object) {
  return OnInstance<jobject>(kObjectToVariant, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethod(self, mid, object, static_cast<jobject>(nullptr));
  });
}

jobject JQZTypeMgr::ObjectArrayToVariant(jobject objects, jobject user) {
  return OnInstance<jobject>(kObjectArrayToVariant, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethod(self, mid, objects, user);
  });
}

jobject JQZTypeMgr::ObjectListToVariant(jobject list, jobject user) {
  return OnInstance<jobject>(kObjectListToVariant, nullptr, [&](JNIEnv *env, jobject self, jmethodID mid) {
    return env->CallObjectMethod(self, mid, list, user);
  });
}

jobjectArray JQZTypeMgr::NewObjectArray(int n) {
  return static_cast<jobjectArray>(Box(kNewObjectArray, Of(static_cast<jint>(n))));
}

jobjectArray JQZTypeMgr::NewObjectArray(jclass cls, int n, jobject user) {
  return static_cast<jobjectArray>(OnInstance<jobject>(
      kNewObjectArrayOfClass, nullptr,
      [&](JNIEnv *env, jobject self, jmethodID mid) { return env->CallObjectMethod(self, mid, cls, n, user); }));
}

jobject JQZTypeMgr::NewObject(bool value) { return Box(kNewBoolean, Of(static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE))); }
jobject JQZTypeMgr::NewObject(signed char value) { return Box(kNewByte, Of(static_cast<jbyte>(value))); }
jobject JQZTypeMgr::NewObject(unsigned short value) { return Box(kNewChar, Of(static_cast<jchar>(value))); }
jobject JQZTypeMgr::NewObject(short value) { return Box(kNewShort, Of(static_cast<jshort>(value))); }
jobject JQZTypeMgr::NewObject(int value) { return Box(kNewInt, Of(static_cast<jint>(value))); }
jobject JQZTypeMgr::NewObject(long long value) { return Box(kNewLong, Of(static_cast<jlong>(value))); }
jobject JQZTypeMgr::NewObject(float value) { return Box(kNewFloat, Of(static_cast<jfloat>(value))); }
jobject JQZTypeMgr::NewObject(double value) { return Box(kNewDouble, Of(static_cast<jdouble>(value))); }

#define QZ_UNBOX(Name, Index, Type, Call)                                                  \
  Type JConversionUtil::Name(jobject object) {                                             \
    return OnClass<Type>(Conv(), Index, static_cast<Type>(0), [&](JNIEnv *env, jclass cls, jmethodID mid) { \
      jvalue args[1];                                                                      \
      args[0].l = object;                                                                  \
      return static_cast<Type>(env->Call(cls, mid, args));                                 \
    });                                                                                    \
  }
QZ_UNBOX(getCharValue, kGetChar, uint16_t, CallStaticCharMethodA)
QZ_UNBOX(getByteValue, kGetByte, signed char, CallStaticByteMethodA)
QZ_UNBOX(getShortValue, kGetShort, short, CallStaticShortMethodA)
QZ_UNBOX(getIntValue, kGetInt, int, CallStaticIntMethodA)
QZ_UNBOX(getLongValue, kGetLong, long long, CallStaticLongMethodA)
QZ_UNBOX(getFloatValue, kGetFloat, float, CallStaticFloatMethodA)
QZ_UNBOX(getDoubleValue, kGetDouble, double, CallStaticDoubleMethodA)
#undef QZ_UNBOX

bool JConversionUtil::getBooleanValue(jobject object) {
  return OnClass<bool>(Conv(), kGetBoolean, false, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[1];
    args[0].l = object;
    return env->CallStaticBooleanMethodA(cls, mid, args) == JNI_TRUE;
  });
}

jstring JConversionUtil::getStringValue(jobject object) {
  return static_cast<jstring>(OnClass<jobject>(Conv(), kGetString, nullptr, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    jvalue args[1];
    args[0].l = object;
    return env->CallStaticObjectMethodA(cls, mid, args);
  }));
}

QZJNI_END
