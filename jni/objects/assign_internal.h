/*
 * What the assignment peers share between their two files: the widening of
 * unsigned members, texts from String members, the owned sub-records of the
 * allocating conversions, and the nesting bound of one conversion.
 */
#ifndef QZ_JNI_OBJECTS_ASSIGN_INTERNAL_H
#define QZ_JNI_OBJECTS_ASSIGN_INTERNAL_H

#include <cstdlib>
#include <cstring>

#include "assign_peers.h"

QZJNI_BEGIN

namespace assign_detail {

inline jlong Widen(QZULong32 v) { return static_cast<jlong>(v); }
inline QZULong32 Low(jlong v) { return static_cast<QZULong32>(v); }

/* An owned text from a String member (null for null); the reference is
 * deleted. */
inline char *OwnedText(const ObjPeer &p, jobject object, int row) { return TakeText(p.env, p.ObjField(object, row)); }
/* A fixed-size text (at most size - 1 bytes) from a String member. */
inline void BoundedText(const ObjPeer &p, jobject object, int row, char *buffer, int size) {
  TakeText(p.env, p.ObjField(object, row), buffer, size);
}

/* A zeroed record for an owned sub-record: stored in *place before the Java
 * object is looked at; null (and *place null) when memory ran out. */
template <class T>
T *Allocate(T **place) {
  if (place == nullptr) {
    return nullptr;
  }
  *place = static_cast<T *>(std::calloc(1, sizeof(T)));
  return *place;
}

/* The allocating form of a peer's GetQZStruct: the record first, then the
 * in-place form on it. */
template <class Peer, class T>
T *Allocated(jobject object, T **place) {
  T *record = Allocate(place);
  return record == nullptr ? nullptr : Peer::GetQZStruct(object, record);
}

/* One entry of a conversion on the calling thread. The thread counts the
 * entries open and, among them, the assignments (levels of nesting); a
 * conversion that goes deeper than kMaxAssignNesting levels, or than the
 * stack holds, is too deep, and from then on every entry stops at once, so
 * that a cyclic Java object costs no more than one walk down. */
class Nesting {
 public:
  /* `level`: the entry is an assignment; the arithmetic, function and
   * filter-API entries count no level, but a conversion may begin at them. */
  explicit Nesting(bool level);
  ~Nesting();
  Nesting(const Nesting &) = delete;
  Nesting &operator=(const Nesting &) = delete;
  bool TooDeep() const;
  /* True at the outermost entry of a conversion that went too deep: that
   * entry undoes its work and says so. */
  bool FailsHere() const;
  /* To Java: the object made, or null (the object deleted) where the
   * conversion fails. */
  jobject Keep(JNIEnv *env, jobject object) const {
    if (FailsHere()) {
      DropLocal(env, object);
      return nullptr;
    }
    return object;
  }
  /* From Java: the record filled, or null (the record released and
   * zeroed) where the conversion fails. */
  template <class T>
  T *Keep(T *record, void (*release)(T *, QZBoolean)) const {
    if (FailsHere()) {
      release(record, QZ_FALSE);
      std::memset(record, 0, sizeof *record);
      return nullptr;
    }
    return record;
  }

 private:
  bool m_outermost;
  bool m_level;
};

}  // namespace assign_detail

QZJNI_END

#endif
