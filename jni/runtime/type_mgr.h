/*
 * The two Java support classes of the variant form: QZTypeMgr (boxes,
 * arrays, element access, Java API objects from and to variants) and
 * ConversionUtil (unboxing). Every box and every element access of the
 * variant converters goes through them.
 */
#ifndef QZ_JNI_RUNTIME_TYPE_MGR_H
#define QZ_JNI_RUNTIME_TYPE_MGR_H

#include <cstdint>

#include "peer_table.h"

QZJNI_BEGIN

extern const char *const kJQZTypeMgrName;
extern const char *const kJConversionUtilName;

class JQZTypeMgr : public JTablePeer<&kJQZTypeMgrName> {
 public:
  using JTablePeer::JTablePeer;

  /* The singleton, as a new local reference (calls getInstance). */
  static jobject getInstance();
  static bool IsArray(jobject object);
  static bool IsPrimitiveArray(jobject object);
  static int GetArrayLength(jobject object);
  static jobject GetAt(jobject array, int index);
  static void SetAt(jobject array, int index, jobject element);

  static jobject ObjectFromVariant(jclass cls, jobject variant, jobject user);
  static jobject ObjectArrayFromVariant(jclass cls, jobject variant, jobject user);
  static jobject ObjectListFromVariant(jclass cls, jobject variant, jobject user);
  static jobject ObjectToVariant(jobject object);
  static jobject ObjectArrayToVariant(jobject objects, jobject user);
  static jobject ObjectListToVariant(jobject list, jobject user);
  static jobjectArray NewObjectArray(int n);
  static jobjectArray NewObjectArray(jclass cls, int n, jobject user);
  static jobject NewObject(bool value);
  static jobject NewObject(signed char value);
  static jobject NewObject(unsigned short value);
  static jobject NewObject(short value);
  static jobject NewObject(int value);
  static jobject NewObject(long long value);
  static jobject NewObject(float value);
  static jobject NewObject(double value);
};

/* One conversion on the calling thread. While the outermost scope lives,
 * the instance operations of JQZTypeMgr use the singleton fetched at their
 * first call (held as a global reference until the scope ends) and every
 * QZTypeMgr and ConversionUtil call reuses the environment fetched when the
 * scope began; outside a scope each operation fetches both anew. Scopes
 * nest (a structure inside a list); only the outermost one fetches and
 * releases. */
class TypeMgrScope {
 public:
  TypeMgrScope();
  ~TypeMgrScope();
  TypeMgrScope(const TypeMgrScope &) = delete;
  TypeMgrScope &operator=(const TypeMgrScope &) = delete;
};
/* The calling thread's environment: the scope's when one is open, else
 * GetJNIEnv(). Inside a scope no exception is left pending between calls:
 * every QZTypeMgr and ConversionUtil call clears (and describes) its own,
 * and the other converters fetch their environment with GetJNIEnv. */
JNIEnv *ConversionEnv();

class JConversionUtil : public JTablePeer<&kJConversionUtilName> {
 public:
  using JTablePeer::JTablePeer;

  /* Each returns what the static Java method returns, or 0 (false, null)
   * when it threw (the exception is cleared and described). */
  static bool getBooleanValue(jobject object);
  static uint16_t getCharValue(jobject object);
  static signed char getByteValue(jobject object);
  static short getShortValue(jobject object);
  static int getIntValue(jobject object);
  static long long getLongValue(jobject object);
  static float getFloatValue(jobject object);
  static double getDoubleValue(jobject object);
  static jstring getStringValue(jobject object);
};

QZJNI_END

#endif
