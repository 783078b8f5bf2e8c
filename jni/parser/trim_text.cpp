/*
 * Trimming of a value text copied out of an assignment: blanks and tabs
 * before it, and blanks, tabs, line feeds and full stops after it.
 */
#include <cstring>

#include "assign_parser.h"

namespace qz::jni {

void CopyTrimmedValue(char *out, const char *text) {
  if (out == nullptr) return;
  out[0] = '\0';
  if (text == nullptr) return;
  text += std::strspn(text, " \t");
  std::size_t length = std::strlen(text);
  while (length > 0 && std::strchr(" \t\n.", text[length - 1]) != nullptr) --length;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

}  // namespace qz::jni
