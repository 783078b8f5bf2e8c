/*
 * Numbers in C notation through a per-thread switch to the C locale.
 */
#include "c_numeric.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace qz::jni {

namespace {

/* The C locale, made once for the process and never freed. */
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

}  // namespace

double ReadDoubleC(const char *text, char **end) {
  locale_t c = CLocale();
  if (c == static_cast<locale_t>(0)) return std::strtod(text, end);
  return strtod_l(text, end, c);
}

void AppendC(std::string &out, const char *format, ...) {
  locale_t c = CLocale();
  locale_t previous = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  if (n > 0) out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
}

}  // namespace qz::jni
