/*
 * The counting JNI function table of LocalRefCount. Every function that
 * returns a new local reference adds one when it returns one; DeleteLocalRef
 * takes one away; PopLocalFrame drops what its frame held. Only calls from
 * the bridge and the test program count: native methods of the Java library
 * that run inside a Java call use the same table, and their references go
 * with their own frames.
 */
#include "local_refs.h"

#include "jni_env.h"

#include <cstdarg>
#include <cstdint>
#include <link.h>
#include <type_traits>
#include <vector>

namespace qzjni_test {

namespace {

const JNINativeInterface_ *gReal = nullptr;
JNINativeInterface_ gCounting;
long gLive = 0;
long gPeak = 0;
std::vector<long> gFrames;
/* va_list as a parameter (an array type decays). */
using VaList = std::decay_t<va_list>;

/* The code of the objects whose calls count. */
struct Range {
  uintptr_t from, to;
};
std::vector<Range> gCounted;

int AddObjectOf(struct dl_phdr_info *info, size_t, void *data) {
  uintptr_t address = reinterpret_cast<uintptr_t>(data);
  std::vector<Range> code;
  bool holds = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr) &p = info->dlpi_phdr[i];
    if (p.p_type != PT_LOAD || (p.p_flags & PF_X) == 0) {
      continue;
    }
    Range r{info->dlpi_addr + p.p_vaddr, info->dlpi_addr + p.p_vaddr + p.p_memsz};
    holds = holds || (address >= r.from && address < r.to);
    code.push_back(r);
  }
  if (holds) {
    gCounted.insert(gCounted.end(), code.begin(), code.end());
  }
  return holds ? 1 : 0;
}

bool Counts(void *caller) {
  uintptr_t address = reinterpret_cast<uintptr_t>(caller);
  for (const Range &r : gCounted) {
    if (address >= r.from && address < r.to) {
      return true;
    }
  }
  return false;
}

template <class R>
R Made(R ref, void *caller) {
  if (ref != nullptr && Counts(caller) && ++gLive > gPeak) {
    gPeak = gLive;
  }
  return ref;
}

/* Functions of one to three fixed arguments that return a reference. */
#define QZ_COUNT(Name, R, ...)                                       \
  template <class... A>                                              \
  R JNICALL Name(JNIEnv *env, A... args) {                           \
    return Made(gReal->Name(env, args...), __builtin_return_address(0));                          \
  }

QZ_COUNT(FindClass, jclass)
QZ_COUNT(GetSuperclass, jclass)
QZ_COUNT(ToReflectedMethod, jobject)
QZ_COUNT(ToReflectedField, jobject)
QZ_COUNT(ExceptionOccurred, jthrowable)
QZ_COUNT(NewLocalRef, jobject)
QZ_COUNT(AllocObject, jobject)
QZ_COUNT(NewObjectV, jobject)
QZ_COUNT(NewObjectA, jobject)
QZ_COUNT(GetObjectClass, jclass)
QZ_COUNT(CallObjectMethodV, jobject)
QZ_COUNT(CallObjectMethodA, jobject)
QZ_COUNT(CallNonvirtualObjectMethodV, jobject)
QZ_COUNT(CallNonvirtualObjectMethodA, jobject)
QZ_COUNT(GetObjectField, jobject)
QZ_COUNT(CallStaticObjectMethodV, jobject)
QZ_COUNT(CallStaticObjectMethodA, jobject)
QZ_COUNT(GetStaticObjectField, jobject)
QZ_COUNT(NewString, jstring)
QZ_COUNT(NewStringUTF, jstring)
QZ_COUNT(NewObjectArray, jobjectArray)
QZ_COUNT(GetObjectArrayElement, jobject)
QZ_COUNT(NewBooleanArray, jbooleanArray)
QZ_COUNT(NewByteArray, jbyteArray)
QZ_COUNT(NewCharArray, jcharArray)
QZ_COUNT(NewShortArray, jshortArray)
QZ_COUNT(NewIntArray, jintArray)
QZ_COUNT(NewLongArray, jlongArray)
QZ_COUNT(NewFloatArray, jfloatArray)
QZ_COUNT(NewDoubleArray, jdoubleArray)
QZ_COUNT(NewDirectByteBuffer, jobject)
#undef QZ_COUNT

/* The variadic forms go through their va_list forms above. */
jobject JNICALL NewObjectCounted(JNIEnv *env, jclass cls, jmethodID mid, ...) {
  va_list args;
  va_start(args, mid);
  jobject r = Made(gReal->NewObjectV(env, cls, mid, args), __builtin_return_address(0));
  va_end(args);
  return r;
}
jobject JNICALL CallObjectMethodCounted(JNIEnv *env, jobject obj, jmethodID mid, ...) {
  va_list args;
  va_start(args, mid);
  jobject r = Made(gReal->CallObjectMethodV(env, obj, mid, args), __builtin_return_address(0));
  va_end(args);
  return r;
}
jobject JNICALL CallNonvirtualObjectMethodCounted(JNIEnv *env, jobject obj, jclass cls, jmethodID mid, ...) {
  va_list args;
  va_start(args, mid);
  jobject r = Made(gReal->CallNonvirtualObjectMethodV(env, obj, cls, mid, args), __builtin_return_address(0));
  va_end(args);
  return r;
}
jobject JNICALL CallStaticObjectMethodCounted(JNIEnv *env, jclass cls, jmethodID mid, ...) {
  va_list args;
  va_start(args, mid);
  jobject r = Made(gReal->CallStaticObjectMethodV(env, cls, mid, args), __builtin_return_address(0));
  va_end(args);
  return r;
}

void JNICALL DeleteLocalRefCounted(JNIEnv *env, jobject ref) {
  if (ref != nullptr && Counts(__builtin_return_address(0))) {
    --gLive;
  }
  gReal->DeleteLocalRef(env, ref);
}

jint JNICALL PushLocalFrameCounted(JNIEnv *env, jint capacity) {
  jint r = gReal->PushLocalFrame(env, capacity);
  if (r == 0 && Counts(__builtin_return_address(0))) {
    gFrames.push_back(gLive);
  }
  return r;
}

jobject JNICALL PopLocalFrameCounted(JNIEnv *env, jobject result) {
  jobject r = gReal->PopLocalFrame(env, result);
  if (!Counts(__builtin_return_address(0))) {
    return r;
  }
  if (!gFrames.empty()) {
    gLive = gFrames.back();
    gFrames.pop_back();
  }
  return Made(r, __builtin_return_address(0));
}

}  // namespace

LocalRefCount::LocalRefCount(JNIEnv *env) : m_env(env), m_saved(env->functions) {
  gReal = m_saved;
  gCounting = *m_saved;
  gCounting.FindClass = &FindClass<const char *>;
  gCounting.GetSuperclass = &GetSuperclass<jclass>;
  gCounting.ToReflectedMethod = &ToReflectedMethod<jclass, jmethodID, jboolean>;
  gCounting.ToReflectedField = &ToReflectedField<jclass, jfieldID, jboolean>;
  gCounting.ExceptionOccurred = &ExceptionOccurred<>;
  gCounting.NewLocalRef = &NewLocalRef<jobject>;
  gCounting.AllocObject = &AllocObject<jclass>;
  gCounting.NewObject = &NewObjectCounted;
  gCounting.NewObjectV = &NewObjectV<jclass, jmethodID, VaList>;
  gCounting.NewObjectA = &NewObjectA<jclass, jmethodID, const jvalue *>;
  gCounting.GetObjectClass = &GetObjectClass<jobject>;
  gCounting.CallObjectMethod = &CallObjectMethodCounted;
  gCounting.CallObjectMethodV = &CallObjectMethodV<jobject, jmethodID, VaList>;
  gCounting.CallObjectMethodA = &CallObjectMethodA<jobject, jmethodID, const jvalue *>;
  gCounting.CallNonvirtualObjectMethod = &CallNonvirtualObjectMethodCounted;
  gCounting.CallNonvirtualObjectMethodV = &CallNonvirtualObjectMethodV<jobject, jclass, jmethodID, VaList>;
  gCounting.CallNonvirtualObjectMethodA = &CallNonvirtualObjectMethodA<jobject, jclass, jmethodID, const jvalue *>;
  gCounting.GetObjectField = &GetObjectField<jobject, jfieldID>;
  gCounting.CallStaticObjectMethod = &CallStaticObjectMethodCounted;
  gCounting.CallStaticObjectMethodV = &CallStaticObjectMethodV<jclass, jmethodID, VaList>;
  gCounting.CallStaticObjectMethodA = &CallStaticObjectMethodA<jclass, jmethodID, const jvalue *>;
  gCounting.GetStaticObjectField = &GetStaticObjectField<jclass, jfieldID>;
  gCounting.NewString = &NewString<const jchar *, jsize>;
  gCounting.NewStringUTF = &NewStringUTF<const char *>;
  gCounting.NewObjectArray = &NewObjectArray<jsize, jclass, jobject>;
  gCounting.GetObjectArrayElement = &GetObjectArrayElement<jobjectArray, jsize>;
  gCounting.NewBooleanArray = &NewBooleanArray<jsize>;
  gCounting.NewByteArray = &NewByteArray<jsize>;
  gCounting.NewCharArray = &NewCharArray<jsize>;
  gCounting.NewShortArray = &NewShortArray<jsize>;
  gCounting.NewIntArray = &NewIntArray<jsize>;
  gCounting.NewLongArray = &NewLongArray<jsize>;
  gCounting.NewFloatArray = &NewFloatArray<jsize>;
  gCounting.NewDoubleArray = &NewDoubleArray<jsize>;
  gCounting.NewDirectByteBuffer = &NewDirectByteBuffer<void *, jlong>;
  gCounting.DeleteLocalRef = &DeleteLocalRefCounted;
  gCounting.PushLocalFrame = &PushLocalFrameCounted;
  gCounting.PopLocalFrame = &PopLocalFrameCounted;
  gCounted.clear();
  dl_iterate_phdr(AddObjectOf, reinterpret_cast<void *>(&Counts));
  dl_iterate_phdr(AddObjectOf, reinterpret_cast<void *>(&qzjni::ClearJNIException));
  gLive = 0;
  gPeak = 0;
  gFrames.clear();
  env->functions = &gCounting;
}

LocalRefCount::~LocalRefCount() { m_env->functions = m_saved; }

long LocalRefCount::Live() const { return gLive; }
long LocalRefCount::Peak() const { return gPeak; }

}  // namespace qzjni_test
