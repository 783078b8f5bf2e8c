/*
 * Table conversions between ISO 8859-5 and windows-1251 (Cyrillic) and
 * between ISO 8859-2 and windows-1250 (Central European) that can be undone
 * without loss: the windows characters that the ISO code page lacks travel
 * as the control bytes 0x01.. and are turned back on the way home. The
 * tables are generated from ICU (gen/gen_codeset_tables.cpp).
 */
#include "runtime/conv.h"

namespace {
#include "runtime/codeset_tables.inc"

template <class Map>
char *MapBytes(const char *text, char *out, Map map) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  unsigned char *w = reinterpret_cast<unsigned char *>(out);
  while (*p != 0) *w++ = map(*p++);
  *w = 0;
  return out;
}

}  // namespace

char *c8859_5To1251x(const char *text, char *out) {
  return MapBytes(text, out, [](unsigned char b) -> unsigned char {
    if (b >= 0x01 && b <= 0x0E) return k1251FromControl[b - 0x01];
    if (b >= 0xA0) return t8859_5To1251[b - 0xA0];
    return b;
  });
}

char *c1251To8859_5x(const char *text, char *out) {
  return MapBytes(text, out,
                  [](unsigned char b) -> unsigned char { return b < 0x80 ? b : t1251To8859_5[b - 0x80]; });
}

char *c8859_2To1250x(const char *text, char *out) {
  return MapBytes(text, out, [](unsigned char b) -> unsigned char {
    if (b >= 0x01 && b <= 0x0A) return k1250FromControl[b - 0x01];
    if (b >= 0xA0 && b <= 0xBF) return t8859_2To1250[b - 0xA0];
    return b;
  });
}

char *c1250To8859_2x(const char *text, char *out) {
  return MapBytes(text, out, [](unsigned char b) -> unsigned char {
    return (b >= 0x80 && b <= 0xBF) ? t1250To8859_2[b - 0x80] : b;
  });
}
