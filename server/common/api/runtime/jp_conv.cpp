/*
 * Conversions among the three Japanese encodings the kit handles itself:
 * JIS (ISO-2022 escapes), Shift_JIS and EUC-JP, with the widening of
 * half-width katakana into full-width characters, the length of a text in
 * the other encoding, and the guess of the encoding of a file.
 *
 * JIS X 0208 codes and Shift_JIS codes are related by pair arithmetic; the
 * half-width to full-width katakana table is generated from ICU
 * (gen/gen_codeset_tables.cpp -> codeset_tables.inc).
 */
#include <cstdio>
#include <cstring>

#include "runtime/conv.h"

namespace {
#include "runtime/codeset_tables.inc"

constexpr unsigned char ESC = 0x1B;

inline bool In(unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }
inline bool SjisLead(unsigned b) { return In(b, 0x81, 0x9F) || In(b, 0xE0, 0xEF); }
inline bool HalfKana(unsigned b) { return In(b, 0xA1, 0xDF); }

/* Writes the JIS escapes of the two-byte state machine shared by the
 * Shift_JIS and EUC-JP to JIS converters. */
struct JisWriter {
  unsigned char *w;
  bool twoByte = false;
  void Open() {
    if (!twoByte) {
      *w++ = ESC;
      *w++ = '$';
      *w++ = 'B';
      twoByte = true;
    }
  }
  void Close() {
    if (twoByte) {
      *w++ = ESC;
      *w++ = '(';
      *w++ = 'J';
      twoByte = false;
    }
  }
  void Pair(unsigned char c1, unsigned char c2) {
    Open();
    *w++ = c1;
    *w++ = c2;
  }
  void Single(unsigned char b) {
    Close();
    *w++ = b;
  }
};

/* Widens a half-width katakana (no sound mark taken) into its JIS X 0208 pair. */
void KanaToJis(unsigned char kana, unsigned char *c1, unsigned char *c2) {
  const unsigned char *none = nullptr;
  *c1 = kana;
  *c2 = 0;
  han2zen(&none, c1, c2, 1);
  sjis2jis(c1, c2);
}

/* Converts JIS into Shift_JIS (toEuc false) or EUC-JP (toEuc true). */
char *FromJis(const char *text, char *out, bool toEuc) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  unsigned char *w = reinterpret_cast<unsigned char *>(out);
  bool twoByte = false;
  while (*p != 0) {
    unsigned char b = *p;
    if (b == ESC) {
      ++p;
      unsigned char c = *p;
      if (c == 0) break;
      ++p;
      SkipESCSeq(&p, c, &twoByte);
      continue;
    }
    if (b == '\n' || b == '\r') {
      twoByte = false;
      *w++ = b;
      ++p;
      continue;
    }
    if (twoByte) {
      unsigned char t = p[1];
      if (t == 0) {
        *w++ = b;
        break;
      }
      unsigned char c1 = b, c2 = t;
      if (toEuc) {
        c1 |= 0x80;
        c2 |= 0x80;
      } else {
        jis2sjis(&c1, &c2);
      }
      *w++ = c1;
      *w++ = c2;
      p += 2;
      continue;
    }
    *w++ = b;
    ++p;
  }
  *w = 0;
  return out;
}

}  // namespace

void sjis2jis(unsigned char *c1, unsigned char *c2) {
  int a = *c1, b = *c2;
  int nb = b > 0x9E ? b - 126 : (b >= 0x80 ? b - 32 : b - 31);
  int na = 2 * a - 352 - (b < 0x9F ? 1 : 0) + (a < 0xA0 ? 128 : 0);
  *c1 = static_cast<unsigned char>(na);
  *c2 = static_cast<unsigned char>(nb);
}

void jis2sjis(unsigned char *c1, unsigned char *c2) {
  int a = *c1, b = *c2;
  int nb = (a % 2 == 0) ? b + 126 : (b < 0x60 ? b + 31 : b + 32);
  int na = (a + 1) / 2 + (a > 0x5E ? 176 : 112);
  *c1 = static_cast<unsigned char>(na);
  *c2 = static_cast<unsigned char>(nb);
}

void han2zen(const unsigned char **cursor, unsigned char *c1, unsigned char *c2, int type) {
  const unsigned char *save = cursor != nullptr ? *cursor : nullptr;
  bool read = false;
  if (cursor != nullptr && *cursor != nullptr) {
    if (type == 5 && **cursor != 0) {
      *c2 = *(*cursor)++;
      read = true;
    } else if (type == 4 && **cursor != 0) {
      unsigned char b = *(*cursor)++;
      if (b == 0x8E && **cursor != 0) {
        *c2 = *(*cursor)++;
        read = true;
      }
    }
  }
  bool voiced = false, semi = false;
  if (read && *c2 == 0xDE && (In(*c1, 0xB6, 0xC4) || In(*c1, 0xCA, 0xCE) || *c1 == 0xB3)) {
    voiced = true;
  } else if (read && *c2 == 0xDF && In(*c1, 0xCA, 0xCE)) {
    semi = true;
  } else if (cursor != nullptr) {
    *cursor = save;
  }
  if (HalfKana(*c1)) {
    unsigned short code = kHalfToFullKana[*c1 - 0xA1];
    *c1 = static_cast<unsigned char>(code >> 8);
    *c2 = static_cast<unsigned char>(code & 0xFF);
  }
  if (voiced) {
    if (In(*c2, 0x4A, 0x67) || In(*c2, 0x6E, 0x7A)) ++*c2;
    if (*c1 == 0x83 && *c2 == 0x45) *c2 = 0x94;
  } else if (semi) {
    if (In(*c2, 0x6E, 0x7A)) *c2 = static_cast<unsigned char>(*c2 + 2);
  }
}

bool SkipESCSeq(const unsigned char **cursor, unsigned char c, bool *twoByte) {
  if ((c == '$' || c == '(') && **cursor != 0) ++*cursor;
  bool now = (c == 'K' || c == '$');
  bool changed = now != *twoByte;
  *twoByte = now;
  return changed;
}

char *shift2eucx(const char *text, char *out) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  unsigned char *w = reinterpret_cast<unsigned char *>(out);
  while (*p != 0) {
    unsigned char b = *p++;
    if (SjisLead(b)) {
      unsigned char t = *p;
      if (t == 0) {
        *w++ = b;
        break;
      }
      ++p;
      if (In(t, 0x40, 0xFC)) {
        unsigned char c1 = b, c2 = t;
        sjis2jis(&c1, &c2);
        *w++ = static_cast<unsigned char>(c1 + 0x80);
        *w++ = static_cast<unsigned char>(c2 + 0x80);
      } else {
        *w++ = b;
        *w++ = t;
      }
    } else if (HalfKana(b)) {
      *w++ = 0x8E;
      *w++ = b;
    } else {
      *w++ = b;
    }
  }
  *w = 0;
  return out;
}

char *euc2shiftx(const char *text, char *out) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  unsigned char *w = reinterpret_cast<unsigned char *>(out);
  while (*p != 0) {
    unsigned char b = *p++;
    if (In(b, 0xA1, 0xFE) || b == 0x8E) {
      unsigned char t = *p;
      if (t == 0) {
        *w++ = b;
        break;
      }
      ++p;
      if (b == 0x8E) {
        if (!HalfKana(t)) *w++ = b;
        *w++ = t;
      } else if (In(t, 0xA1, 0xFE)) {
        unsigned char c1 = b - 0x80, c2 = t - 0x80;
        jis2sjis(&c1, &c2);
        *w++ = c1;
        *w++ = c2;
      } else {
        *w++ = b;
        *w++ = t;
      }
    } else {
      *w++ = b;
    }
  }
  *w = 0;
  return out;
}

char *shift2jisx(const char *text, char *out) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  JisWriter jw{reinterpret_cast<unsigned char *>(out)};
  while (*p != 0) {
    unsigned char b = *p++;
    if (SjisLead(b)) {
      unsigned char t = *p;
      if (t == 0) {
        *jw.w++ = b;
        break;
      }
      ++p;
      if (In(t, 0x40, 0xFC)) {
        unsigned char c1 = b, c2 = t;
        sjis2jis(&c1, &c2);
        jw.Pair(c1, c2);
      } else {
        *jw.w++ = b;
        *jw.w++ = t;
      }
    } else if (HalfKana(b)) {
      unsigned char c1, c2;
      KanaToJis(b, &c1, &c2);
      jw.Pair(c1, c2);
    } else {
      jw.Single(b);
    }
  }
  jw.Close();
  *jw.w = 0;
  return out;
}

char *euc2jisx(const char *text, char *out) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  JisWriter jw{reinterpret_cast<unsigned char *>(out)};
  while (*p != 0) {
    unsigned char b = *p++;
    if (In(b, 0xA1, 0xFE) || b == 0x8E) {
      unsigned char t = *p;
      if (t == 0) {
        jw.Single(b);
        break;
      }
      ++p;
      if (b == 0x8E && HalfKana(t)) {
        unsigned char c1, c2;
        KanaToJis(t, &c1, &c2);
        jw.Pair(c1, c2);
      } else if (b != 0x8E && In(t, 0xA1, 0xFE)) {
        jw.Pair(static_cast<unsigned char>(b - 0x80), static_cast<unsigned char>(t - 0x80));
      } else {
        *jw.w++ = b;
        *jw.w++ = t;
      }
    } else {
      jw.Single(b);
    }
  }
  jw.Close();
  *jw.w = 0;
  return out;
}

char *jis2shiftx(const char *text, char *out) { return FromJis(text, out, false); }
char *jis2eucx(const char *text, char *out) { return FromJis(text, out, true); }

int eucLength(const char *text) {
  if (text == nullptr) return 0;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  int n = 0;
  while (*p != 0) {
    unsigned char b = *p++;
    if (SjisLead(b)) {
      if (*p == 0) return n + 1;
      ++p;
      n += 2;
    } else if (HalfKana(b)) {
      n += 2;
    } else {
      n += 1;
    }
  }
  return n;
}

int shiftLength(const char *text) {
  if (text == nullptr) return 0;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  int n = 0;
  while (*p != 0) {
    unsigned char b = *p++;
    if (b == 0x8E && HalfKana(*p)) {
      ++p;
      n += 1;
    } else if (In(b, 0xA1, 0xFE) || b == 0x8E) {
      if (*p == 0) return n + 1;
      ++p;
      n += 2;
    } else {
      n += 1;
    }
  }
  return n;
}

int DetectJPCodeType(FILE *file) {
  if (file == nullptr) return 0;
  int type = 0;
  int b;
  while ((type == 0 || type == 6) && (b = fgetc(file)) != EOF) {
    if (b == ESC) {
      int c = fgetc(file);
      if (c == '$') {
        int d = fgetc(file);
        if (d == 'B' || d == '@') type = 3;
      } else if (c == 'K') {
        type = 3;
      }
    } else if (In(b, 0x81, 0x8D) || In(b, 0x8F, 0x9F)) {
      type = 5;
    } else if (b == 0x8E) {
      int c = fgetc(file);
      if (c != EOF && (In(c, 0x40, 0x7E) || In(c, 0x80, 0xA0) || In(c, 0xE0, 0xFC))) type = 5;
      else if (c != EOF && HalfKana(c)) type = 6;
    } else if (HalfKana(b)) {
      int c = fgetc(file);
      if (c != EOF && In(c, 0xF0, 0xFE)) {
        type = 4;
      } else if (c != EOF && HalfKana(c)) {
        type = 6;
      } else if (c == EOF || c <= 0x9F) {
        type = 5;
      } else if (In(c, 0xE0, 0xEF)) {
        type = 6;
        int d;
        while (type == 6 && (d = fgetc(file)) != EOF && d >= 0x40) {
          if (In(d, 0x81, 0x8D) || In(d, 0x8F, 0x9F)) type = 5;
          else if (d == 0xFD || d == 0xFE) type = 4;
        }
      }
    } else if (In(b, 0xF0, 0xFE)) {
      type = 4;
    } else if (In(b, 0xE0, 0xEF)) {
      int c = fgetc(file);
      if (c != EOF && (In(c, 0x40, 0x7E) || In(c, 0x80, 0xA0))) type = 5;
      else if (c == 0xFD || c == 0xFE) type = 4;
      else if (c != EOF && In(c, 0xA1, 0xFC)) type = 6;
    }
  }
  return type;
}
