/*
 * Calls into QZTypeMgr and ConversionUtil by their table index. An instance
 * operation of QZTypeMgr fetches the singleton (once per conversion scope),
 * calls the method on it and clears any exception; a failed call gives null
 * (or 0).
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

/* The singleton for one instance operation: the scope's (fetched at its
 * first use) or a new local reference that Release deletes. */
jobject Acquire(JNIEnv *env) {
  if (tScope.depth == 0 || tScope.env == nullptr) {
    return JQZTypeMgr::getInstance();
  }
  if (tScope.self == nullptr) {
    jobject local = JQZTypeMgr::getInstance();
    if (local != nullptr) {
      tScope.self = env->NewGlobalRef(local);
      env->DeleteLocalRef(local);
    }
  }
  return tScope.self;
}
void Release(JNIEnv *env, jobject self) {
  if (self != tScope.self) {
    env->DeleteLocalRef(self);
  }
}

/* Calls instance method `index` of the singleton through `call`. */
template <class R, class Call>
R OnInstance(int index, R failed, Call call) {
  JNIEnv *env = ConversionEnv();
  jmethodID mid = Mgr().members[index].methodId;
  if (env == nullptr || mid == nullptr) {
    return failed;
  }
  jobject self = Acquire(env);
  if (self == nullptr) {
    return failed;
  }
  R result = call(env, self, mid);
  bool threw = ClearFailingJNIException(env);
  Release(env, self);
  return threw ? failed : result;
}

/* A static method of QZTypeMgr (whose every exception fails the call) or
 * of ConversionUtil (whose exceptions mean a box of another class, read
 * as 0). */
template <class R, class Call>
R OnClass(JPeerClass &c, int index, R failed, Call call) {
  JNIEnv *env = ConversionEnv();
  jmethodID mid = c.members[index].methodId;
  if (env == nullptr || mid == nullptr || c.classRef == nullptr) {
    return failed;
  }
  R result = call(env, c.classRef, mid);
  bool threw = &c == &Mgr() ? ClearFailingJNIException(env) : ClearJNIException(env, true);
  return threw ? failed : result;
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

JNIEnv *ConversionEnv() {
  if (tScope.depth == 0 || tScope.env == nullptr) {
    return GetJNIEnv();
  }
  return tScope.env;
}

jobject JQZTypeMgr::getInstance() {
  return OnClass<jobject>(Mgr(), kGetInstance, nullptr, [](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticObjectMethod(cls, mid);
  });
}

bool JQZTypeMgr::IsArray(jobject object) {
  return OnClass<bool>(Mgr(), kIsArray, false, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticBooleanMethod(cls, mid, object) == JNI_TRUE;
  });
}

bool JQZTypeMgr::IsPrimitiveArray(jobject object) {
  return OnClass<bool>(Mgr(), kIsPrimitiveArray, false, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticBooleanMethod(cls, mid, object) == JNI_TRUE;
  });
}

int JQZTypeMgr::GetArrayLength(jobject object) {
  return OnClass<int>(Mgr(), kGetArrayLength, 0, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    return static_cast<int>(env->CallStaticIntMethod(cls, mid, object));
  });
}

jobject JQZTypeMgr::GetAt(jobject array, int index) {
  return OnClass<jobject>(Mgr(), kGetAt, nullptr, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticObjectMethod(cls, mid, array, static_cast<jint>(index));
  });
}

void JQZTypeMgr::SetAt(jobject array, int index, jobject element) {
  OnClass<int>(Mgr(), kSetAt, 0, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    env->CallStaticVoidMethod(cls, mid, array, static_cast<jint>(index), element);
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
      return static_cast<Type>(env->Call(cls, mid, object));                               \
    });                                                                                    \
  }
QZ_UNBOX(getCharValue, kGetChar, uint16_t, CallStaticCharMethod)
QZ_UNBOX(getByteValue, kGetByte, signed char, CallStaticByteMethod)
QZ_UNBOX(getShortValue, kGetShort, short, CallStaticShortMethod)
QZ_UNBOX(getIntValue, kGetInt, int, CallStaticIntMethod)
QZ_UNBOX(getLongValue, kGetLong, long long, CallStaticLongMethod)
QZ_UNBOX(getFloatValue, kGetFloat, float, CallStaticFloatMethod)
QZ_UNBOX(getDoubleValue, kGetDouble, double, CallStaticDoubleMethod)
#undef QZ_UNBOX

bool JConversionUtil::getBooleanValue(jobject object) {
  return OnClass<bool>(Conv(), kGetBoolean, false, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticBooleanMethod(cls, mid, object) == JNI_TRUE;
  });
}

jstring JConversionUtil::getStringValue(jobject object) {
  return static_cast<jstring>(OnClass<jobject>(Conv(), kGetString, nullptr, [&](JNIEnv *env, jclass cls, jmethodID mid) {
    return env->CallStaticObjectMethod(cls, mid, object);
  }));
}

QZJNI_END
