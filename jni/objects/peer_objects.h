/*
 * The object peers: native peers of the Java classes that carry typed
 * values, operands, currencies, field limits, display instances, field
 * mappings and form information. Their member tables (peer_objects.def)
 * are resolved once per loaded library, under a lock, before a peer is
 * first used; an operation on a class that did not resolve gives null (or
 * leaves its structure as it was) and never calls Java with a null id.
 */
#ifndef QZ_JNI_OBJECTS_PEER_OBJECTS_H
#define QZ_JNI_OBJECTS_PEER_OBJECTS_H

#include <cstddef>
#include <cstdlib>
#include <initializer_list>

#include "jni_env.h"
#include "peer_table.h"
#include "qzapi.h"

/* The row numbers of each class's table: objm::<peer>::<id>. */
namespace objm {
#define QZ_OBJ_CLASS(peer, cls, style, super) namespace peer { enum : int {
#define QZ_OBJ_FIELD(id, name, sig) id,
#define QZ_OBJ_CTOR(id, sig) id,
#define QZ_OBJ_METHOD(id, name, sig) id,
#define QZ_OBJ_END(peer) kCount }; }
#include "peer_objects.def"
#undef QZ_OBJ_CLASS
#undef QZ_OBJ_FIELD
#undef QZ_OBJ_CTOR
#undef QZ_OBJ_METHOD
#undef QZ_OBJ_END
}  // namespace objm

/* The classes, in table order: objc::<peer>. */
namespace objc {
enum : int {
#define QZ_OBJ_CLASS(peer, cls, style, super) peer,
#define QZ_OBJ_FIELD(id, name, sig)
#define QZ_OBJ_CTOR(id, sig)
#define QZ_OBJ_METHOD(id, name, sig)
#define QZ_OBJ_END(peer)
#include "peer_objects.def"
#undef QZ_OBJ_CLASS
#undef QZ_OBJ_FIELD
#undef QZ_OBJ_CTOR
#undef QZ_OBJ_METHOD
#undef QZ_OBJ_END
  kClassCount
};
}  // namespace objc

QZJNI_BEGIN

/* All object-peer classes, in table order (`count` receives their number). */
JPeerClass *ObjectPeerClasses(size_t *count);

/* Resolves every object-peer class that has not been tried yet, once per
 * library, under a lock; true when every class resolved. The load of the
 * bridge calls it beside the runtime's classes; the first use of a peer
 * calls it too, so a peer never runs unresolved. */
bool ResolveObjectPeers();
/* Releases the class references (unload); a later use resolves anew. */
void CleanObjectPeers();
/* Whether class `cls` (objc::) resolved; resolves first when needed. */
bool ObjectPeerReady(int cls);

/* Deletes a local reference (null is ignored). */
void DropLocal(JNIEnv *env, jobject ref);

/* One conversion step on a resolved class: the environment of the calling
 * thread and the class's ids. False (null env) when the class is not
 * resolved or there is no environment: the caller then does nothing. */
class ObjPeer {
 public:
  explicit ObjPeer(int cls);
  explicit operator bool() const { return env != nullptr; }
  jclass Class() const { return m_class->classRef; }
  /* Whether `o` is a non-null instance of the class (checked before any
   * call that assumes it). */
  bool Is(jobject o) const { return o != nullptr && env->IsInstanceOf(o, m_class->classRef) == JNI_TRUE; }
  /* Stores `element` at `index` of `array`; false when Java refused. */
  bool Store(jobjectArray array, int index, jobject element) const {
    env->SetObjectArrayElement(array, index, element);
    return !Done(true) ? false : true;
  }
  jmethodID M(int row) const { return m_class->members[row].methodId; }
  jfieldID F(int row) const { return m_class->members[row].fieldId; }
  /* A new object through constructor row `ctor`; null (exception cleared
   * and described) when it fails. */
  template <class... A>
  jobject New(int ctor, A... args) const {
    return DoneRef(env->NewObject(m_class->classRef, M(ctor), args...));
  }
  /* A new array of n null elements of the class; null when it fails. */
  jobjectArray NewArray(int n) const;
  /* Typed calls on `o` through row `row`. Each checks for a Java
   * exception at once: one raised is described and cleared, and the call
   * gives 0 or null and sets `threw`. */
  jint Int(jobject o, int row) const { return Done(env->CallIntMethod(o, M(row))); }
  jlong Long(jobject o, int row) const { return Done(env->CallLongMethod(o, M(row))); }
  jdouble Double(jobject o, int row) const { return Done(env->CallDoubleMethod(o, M(row))); }
  jboolean Bool(jobject o, int row) const { return Done(env->CallBooleanMethod(o, M(row))); }
  jobject Obj(jobject o, int row) const { return DoneRef(env->CallObjectMethod(o, M(row))); }
  template <class... A>
  void Void(jobject o, int row, A... args) const {
    env->CallVoidMethod(o, M(row), args...);
    Done(0);
  }
  jint IntField(jobject o, int row) const { return Done(env->GetIntField(o, F(row))); }
  jlong LongField(jobject o, int row) const { return Done(env->GetLongField(o, F(row))); }
  jboolean BoolField(jobject o, int row) const { return Done(env->GetBooleanField(o, F(row))); }
  jobject ObjField(jobject o, int row) const { return DoneRef(env->GetObjectField(o, F(row))); }

  template <class T>
  T Done(T value) const {
    if (ClearJNIException(env, true)) {
      threw = true;
      return T();
    }
    return value;
  }
  jobject DoneRef(jobject value) const {
    if (ClearJNIException(env, true)) {
      threw = true;
      DropLocal(env, value);
      return nullptr;
    }
    return value;
  }

  mutable bool threw = false;
  JNIEnv *env;

 private:
  JPeerClass *m_class;
};

/* A local frame of n references, popped exactly once when the scope ends
 * (only when the push succeeded). */
class LocalFrame {
 public:
  LocalFrame(JNIEnv *env, int n);
  ~LocalFrame();
  LocalFrame(const LocalFrame &) = delete;
  LocalFrame &operator=(const LocalFrame &) = delete;
  explicit operator bool() const { return m_pushed; }

 private:
  JNIEnv *m_env;
  bool m_pushed;
};

/* A malloc'ed copy of a Java String (null for null) and the String's local
 * reference deleted. */
char *TakeText(JNIEnv *env, jobject text);
/* The String into a fixed buffer of `size` bytes (empty for null; a null
 * String leaves the buffer as it was when `keep` is set); the local
 * reference deleted. */
void TakeText(JNIEnv *env, jobject text, char *buffer, int size, bool keep = false);
/* The first three characters of a currency code into code[4]; false for a
 * null String (the code stays as it was). */
bool TakeCurrencyCode(JNIEnv *env, jobject text, char *code);

/* Items of a Java array or of a java.util.List: the count (0 for null or
 * anything else) and item i as a new local reference. */
int ItemCount(JNIEnv *env, jobject items);
jobject ItemAt(JNIEnv *env, jobject items, int index);
/* A new java.util.ArrayList holding the elements of `array` in order
 * (null for a null array). */
jobject ArrayToList(JNIEnv *env, jobjectArray array);

/* The first fault of the calling thread's conversions (variant.h). */
int VariantFault();

/* A new Java array of `count` elements of the peer's class, element i made
 * by make(i), inside one local frame of `count` references. With `stop` the
 * filling ends at the first element that is null or cannot be stored (the
 * later slots stay null); without it such a slot is skipped. Null when the
 * array or the frame cannot be made. */
template <class Make>
jobjectArray BuildArray(const ObjPeer &p, int count, Make make, bool stop = true) {
  jobjectArray array = p.NewArray(count);
  if (array == nullptr) {
    return nullptr;
  }
  LocalFrame frame(p.env, count);
  if (!frame) {
    DropLocal(p.env, array);
    return nullptr;
  }
  /* A fault of the call (a heap that ran out, ...) ends the array. */
  for (int i = 0; i < count && VariantFault() == 0; ++i) {
    jobject element = make(i);
    if (element == nullptr) {
      if (stop) {
        break;
      }
      continue;
    }
    bool stored = p.Store(array, i, element);
    DropLocal(p.env, element);
    if (!stored && stop) {
      break;
    }
  }
  ReportJNIException();
  return array;
}

/* A BuildArray of objects fetched one by one: element i is a new object
 * from make() that fetch(i, object) fills (a get native called directly).
 * A Java exception left by the fetch ends the walk there (that slot and the
 * later ones stay null); the exception is described and cleared. */
template <class Make, class Fetch>
jobjectArray FetchArray(const ObjPeer &p, int count, Make make, Fetch fetch) {
  return BuildArray(p, count, [&](int i) -> jobject {
    jobject object = make();
    if (object == nullptr) {
      return nullptr;
    }
    fetch(i, object);
    if (p.env->ExceptionCheck() == JNI_TRUE) {
      DropLocal(p.env, object);
      return nullptr;
    }
    return object;
  });
}

/* Fills a counted list from a Java array (or java.util.List): `count`
 * becomes its length and `entries` a zeroed block of that many; fill(item,
 * entry) reads each non-null item. With `stop` a null item ends the walk
 * (later entries stay zeroed, the count stays the length). False, with the
 * list left as it was, for a missing or empty array or no memory. */
template <class T, class Fill>
bool ReadArray(JNIEnv *env, jobject items, QZULong32 &count, T *&entries, Fill fill, bool stop = true) {
  int n = ItemCount(env, items);
  if (n <= 0) {
    return false;
  }
  T *block = static_cast<T *>(std::calloc(static_cast<size_t>(n), sizeof(T)));
  if (block == nullptr) {
    return false;
  }
  entries = block;
  count = static_cast<QZULong32>(n);
  for (int i = 0; i < n && VariantFault() == 0; ++i) {
    jobject item = ItemAt(env, items, i);
    if (item == nullptr) {
      if (stop) {
        break;
      }
      continue;
    }
    fill(item, block[i]);
    DropLocal(env, item);
  }
  return true;
}

/* Clears the counted list (`count`, `entries`) and fills it from `items`
 * (an array or a java.util.List) with ReadArray's rules; any Java exception
 * is reported. True when the list was filled (false for null, empty or no
 * memory: the list stays empty). */
template <class List, class T, class Fill>
bool FillListFromJava(jobject items, List &list, QZULong32 List::*count, T *List::*entries, Fill fill) {
  list.*count = 0;
  list.*entries = nullptr;
  if (items == nullptr) {
    return false;
  }
  bool filled = ReadArray(GetJNIEnv(), items, list.*count, list.*entries, fill);
  ReportJNIException();
  return filled;
}

/* Clears a counted list and fills it from `items` (an array or a
 * java.util.List; null leaves it empty) with ReadArray's rules; gives the
 * list (null for a null list). */
template <class List, class T, class Fill>
List *ListFromJava(jobject items, List *list, T *List::*entries, Fill fill) {
  if (list != nullptr) {
    FillListFromJava(items, *list, &List::numItems, entries, fill);
  }
  return list;
}

/* Timestamps and day schedules through the runtime's table-style classes
 * Timestamp and DayInfo. */
jobject TimestampObject(long long seconds);
QZTimestamp TimestampSeconds(jobject timestamp);
jobject DayInfoObject(const QZDayStruct *day);
void DayInfoRead(jobject day, QZDayStruct *out);

/* The conversions this folder needs of peers that live beside the runtime
 * (the qualification tree and property lists): handed in by whoever wires
 * the bridge together. Without them a qualifier or a property list goes to
 * Java as null and comes back unchanged. */
struct ObjectPeerHooks {
  jobject (*qualifierToJava)(const QZQualifierStruct *qualifier);
  void (*qualifierFromJava)(jobject qualifier, QZQualifierStruct &out);
  jobjectArray (*propsToJava)(const QZPropList *props);
  void (*propsFromJava)(jobjectArray props, QZPropList *out);
};
void SetObjectPeerHooks(const ObjectPeerHooks &hooks);
const ObjectPeerHooks &GetObjectPeerHooks();
/* The hooks, or null / nothing without them. */
jobject QualifierToJava(const QZQualifierStruct *qualifier);
void QualifierFromJava(jobject qualifier, QZQualifierStruct &out);
jobject PropsToJava(const QZPropList *props);
void PropsFromJava(jobject props, QZPropList *out);

/* Deletes each local reference (nulls are ignored). */
void DropLocals(JNIEnv *env, std::initializer_list<jobject> refs);

QZJNI_END

#endif
