/*
 * Value structures for tests that hand a value to a printer, a writer or a
 * copy routine and never release it: a text value points at the caller's
 * text instead of owning a copy.
 */
#ifndef QZ_TESTS_SUPPORT_BORROWED_VALUES_H
#define QZ_TESTS_SUPPORT_BORROWED_VALUES_H

#include "qzapi_types.h"

namespace qzt {

/* A text value that borrows `text` (never release it). */
inline QZValueStruct CharOf(const char *text) {
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = const_cast<char *>(text);
  return value;
}

inline QZValueStruct IntOf(QZLong32 n) {
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_INTEGER;
  value.u.intVal = n;
  return value;
}

}  // namespace qzt

#endif
