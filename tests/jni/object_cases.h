/*
 * Helpers of the object-peer tests: text forms of the structures (the
 * library's own writers) to compare a structure with its round trip, and
 * calls of Java members through the peers' tables.
 */
#ifndef QZ_TESTS_JNI_OBJECT_CASES_H
#define QZ_TESTS_JNI_OBJECT_CASES_H

#include <cstring>
#include <string>
#include <vector>

#include "jvm_env.h"
#include "peer_objects.h"
#include "qzapi_textform.h"
#include "value_peers.h"

namespace qzjni_test {

inline char *Dup(const char *text) { return text == nullptr ? nullptr : strdup(text); }

template <class T>
T *Calloc() {
  return static_cast<T *>(calloc(1, sizeof(T)));
}

/* The text form of a value or operand. */
inline std::string TextOf(const QZValueStruct &value) {
  std::vector<char> buffer(1 << 16);
  QZULong32 position = 0;
  QZValueStructToText(&value, &position, static_cast<QZULong32>(buffer.size()), buffer.data());
  return std::string(buffer.data(), position);
}
inline std::string TextOf(const QZFieldValueOrArithStruct &operand) {
  std::vector<char> buffer(1 << 16);
  QZULong32 position = 0;
  QZFieldValueOrArithStructToText(&operand, &position, static_cast<QZULong32>(buffer.size()), buffer.data());
  return std::string(buffer.data(), position);
}

/* The id of row `row` of class `cls` (objc::, objm::). */
inline jmethodID Mid(int cls, int row) {
  size_t n = 0;
  return qzjni::ObjectPeerClasses(&n)[cls].members[row].methodId;
}
inline jclass ClassOf(int cls) {
  size_t n = 0;
  return qzjni::ObjectPeerClasses(&n)[cls].classRef;
}

}  // namespace qzjni_test

#endif
