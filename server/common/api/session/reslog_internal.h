/*
 * Helpers shared by the result-log printers: child prefixes, member lines
 * and the password masks of field values.
 */
#ifndef QZ_SESSION_RESLOG_INTERNAL_H
#define QZ_SESSION_RESLOG_INTERNAL_H

#include <cstddef>

#include "session/call_log.h"
#include "session/reslog.h"

namespace reslog {

/* A missing text prints as an empty one. */
inline const char *Text(const char *text) { return text != nullptr ? text : ""; }

/* A member line: the prefix, then a scalar printer with its label. */
inline void Line(const char *prefix, const char *label, const char *text) {
  QZAPIPrint("%s", prefix);
  QZAPIPrintResChar(label, text);
}
inline void Line(const char *prefix, const char *label, QZLong32 number) {
  QZAPIPrint("%s", prefix);
  QZAPIPrintResLong(label, number);
}
inline void Id(const char *prefix, const char *label, QZInternalId id) {
  QZAPIPrint("%s", prefix);
  QZAPIPrintResQZInternalId(label, id);
}
inline void Flag(const char *prefix, const char *label, QZBoolean flag) {
  QZAPIPrint("%s", prefix);
  QZAPIPrintResQZBoolean(label, flag);
}

/* The prefix followed by `blanks` blanks while the prefix is shorter than
 * `limit` characters; an empty prefix otherwise, so that deep outlines
 * start again at the left margin. */
class ChildPrefix {
 public:
  ChildPrefix(const char *prefix, size_t limit, int blanks);
  const char *c_str() const { return text_; }
  operator const char *() const { return text_; } /* NOLINT: used as a text */

 private:
  char text_[64];
};

/* A value printed as its mask: "%sValue: (char) ********". */
void PrintMaskedValue(const char *prefix);
/* A value, masked when `mask` is set and the value holds text. */
void PrintValue(const char *prefix, const QZValueStruct *value, bool mask);
/* An assignment; with `mask` every value it reaches prints masked. */
void PrintAssign(const char *prefix, const QZAssignStruct *assign, bool mask);

}  // namespace reslog

#endif
