/*
 * Small steps the workflow-action peers share: writing an object member,
 * texts both ways and reading a counted list from a Java array or
 * java.util.List.
 */
#ifndef QZ_JNI_OBJECTS_ACTION_COMMON_H
#define QZ_JNI_OBJECTS_ACTION_COMMON_H

#include <cstring>

#include "jni_text.h"
#include "peer_objects.h"

QZJNI_BEGIN

namespace actions {

/* Clears the record (a null one is left alone) and tells whether the
 * object is one of the peer's to read from. */
template <class T>
bool Begin(const ObjPeer &p, jobject object, T *record) {
  if (record == nullptr) {
    return false;
  }
  std::memset(record, 0, sizeof *record);
  return p && p.Is(object);
}

/* Stores `value` into the object member of row `row` and deletes its local
 * reference. */
inline void PutField(const ObjPeer &p, jobject object, int row, jobject value) {
  p.env->SetObjectField(object, p.F(row), value);
  p.Done(0);
  DropLocal(p.env, value);
}

/* An owned copy of the String member of row `row` (null for null). */
inline char *OwnedText(const ObjPeer &p, jobject object, int row) {
  return TakeText(p.env, p.ObjField(object, row));
}

/* The String member of row `row` into a buffer of `size` bytes (empty for
 * null). */
inline void FixedText(const ObjPeer &p, jobject object, int row, char *buffer, int size) {
  TakeText(p.env, p.ObjField(object, row), buffer, size);
}

/* A counted list from `items` (an array or a java.util.List): cleared
 * first; each element read by read(element, &entry) until the first null
 * one. The list for a null `items` (left empty), null for no list, an empty
 * one or no memory. */
template <class L, class T, class Read>
L *ReadList(jobject items, L *list, QZULong32 L::*count, T *L::*entries, Read read) {
  if (list == nullptr) {
    return nullptr;
  }
  bool filled = FillListFromJava(items, *list, count, entries, [&read](jobject item, T &entry) { read(item, &entry); });
  return filled || items == nullptr ? list : nullptr;
}

/* A Java array of the peer's class built from the list's entries by
 * make(&entry) (null for a null list). */
template <class T, class Make>
jobjectArray MakeList(int cls, QZULong32 count, const T *entries, Make make) {
  ObjPeer p(cls);
  if (!p) {
    return nullptr;
  }
  int n = entries != nullptr ? static_cast<int>(count) : 0;
  return BuildArray(p, n, [&](int i) { return make(&entries[i]); });
}

}  // namespace actions

QZJNI_END

#endif
