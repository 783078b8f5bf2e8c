/*
 * Numbers in C notation whatever the process locale: a C locale made once
 * for the process, used by the calling thread alone while it reads or
 * writes a number (the process locale is never changed).
 */
#ifndef QZ_JNI_PARSER_C_NUMERIC_H
#define QZ_JNI_PARSER_C_NUMERIC_H

#include <string>

namespace qz::jni {

/* strtod in C notation. */
double ReadDoubleC(const char *text, char **end);
/* snprintf in C notation, appended to `out` (at most 511 characters). */
void AppendC(std::string &out, const char *format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace qz::jni

#endif
