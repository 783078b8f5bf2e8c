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

/* The walks of Shift_JIS and EUC-JP texts shared by the converters and the
 * length counters. Each unit of the text goes to the sink:
 *   Jis(c1, c2)  a valid two-byte character, as its JIS X 0208 pair;
 *   Kana(b)      a half-width katakana byte;
 *   Raw(b, t)    a lead and trail byte that make no valid character;
 *   Single(b)    any other byte;
 *   Cut(b)       a lead byte at the end of the text (the walk stops). */
template <class Sink>
void WalkSjis(const char *text, Sink &sink) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  while (*p != 0) {
    unsigned char b = *p++;
    if (SjisLead(b)) {
      unsigned char t = *p;
      if (t == 0) {
        sink.Cut(b);
        return;
      }
      ++p;
      if (In(t, 0x40, 0xFC)) {
        unsigned char c1 = b, c2 = t;
        sjis2jis(&c1, &c2);
        sink.Jis(c1, c2);
      } else {
        sink.Raw(b, t);
      }
    } else if (HalfKana(b)) {
      sink.Kana(b);
    } else {
      sink.Single(b);
    }
  }
}

/* The same for EUC-JP: the katakana come as 0x8E and the byte. */
template <class Sink>
void WalkEuc(const char *text, Sink &sink) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  while (*p != 0) {
    unsigned char b = *p++;
    if (In(b, 0xA1, 0xFE) || b == 0x8E) {
      unsigned char t = *p;
      if (t == 0) {
        sink.Cut(b);
        return;
      }
      ++p;
      if (b == 0x8E && HalfKana(t)) {
        sink.Kana(t);
      } else if (b != 0x8E && In(t, 0xA1, 0xFE)) {
        sink.Jis(static_cast<unsigned char>(b - 0x80), static_cast<unsigned char>(t - 0x80));
      } else {
        sink.Raw(b, t);
      }
    } else {
      sink.Single(b);
    }
  }
}

/* Sink that writes bytes as they are, for converters into Shift_JIS and
 * EUC-JP; the caller's own sink says how Jis and Kana units are written. */
struct ByteWriter {
  unsigned char *w;
  void Put(unsigned char b) { *w++ = b; }
  void Raw(unsigned char b, unsigned char t) {
    Put(b);
    Put(t);
  }
  void Single(unsigned char b) { Put(b); }
  void Cut(unsigned char b) { Put(b); }
  char *Finish(char *out) {
    *w = 0;
    return out;
  }
};

/* Sink that counts the bytes of the text in the other encoding: `kana`
 * bytes for a half-width katakana, two for any pair, one for a byte. */
template <int kana>
struct LengthCounter {
  int n = 0;
  void Jis(unsigned char, unsigned char) { n += 2; }
  void Kana(unsigned char) { n += kana; }
  void Raw(unsigned char, unsigned char) { n += 2; }
  void Single(unsigned char) { n += 1; }
  void Cut(unsigned char) { n += 1; }
};

/* Sink of the converters into JIS. Bytes that make no character stay in
 * the mode they meet; a lead byte cut off at the end leaves two-byte mode
 * first when `kCutCloses` (EUC-JP) and not otherwise (Shift_JIS). */
template <bool kCutCloses>
struct JisSink : JisWriter {
  void Jis(unsigned char c1, unsigned char c2) { Pair(c1, c2); }
  void Kana(unsigned char b) {
    unsigned char c1, c2;
    KanaToJis(b, &c1, &c2);
    Pair(c1, c2);
  }
  void Raw(unsigned char b, unsigned char t) {
    *w++ = b;
    *w++ = t;
  }
  void Cut(unsigned char b) {
    if (kCutCloses) {
      Single(b);
    } else {
      *w++ = b;
    }
  }
  char *Finish(char *out) {
    Close();
    *w = 0;
    return out;
  }
};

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
  struct : ByteWriter {
    void Jis(unsigned char c1, unsigned char c2) {
      Put(static_cast<unsigned char>(c1 + 0x80));
      Put(static_cast<unsigned char>(c2 + 0x80));
    }
    void Kana(unsigned char b) {
      Put(0x8E);
      Put(b);
    }
  } sink;
  sink.w = reinterpret_cast<unsigned char *>(out);
  WalkSjis(text, sink);
  return sink.Finish(out);
}

char *euc2shiftx(const char *text, char *out) {
  struct : ByteWriter {
    void Jis(unsigned char c1, unsigned char c2) {
      jis2sjis(&c1, &c2);
      Put(c1);
      Put(c2);
    }
    void Kana(unsigned char t) { Put(t); }
  } sink;
  sink.w = reinterpret_cast<unsigned char *>(out);
  WalkEuc(text, sink);
  return sink.Finish(out);
}

char *shift2jisx(const char *text, char *out) {
  JisSink<false> sink;
  sink.w = reinterpret_cast<unsigned char *>(out);
  WalkSjis(text, sink);
  return sink.Finish(out);
}

char *euc2jisx(const char *text, char *out) {
  JisSink<true> sink;
  sink.w = reinterpret_cast<unsigned char *>(out);
  WalkEuc(text, sink);
  return sink.Finish(out);
}

char *jis2shiftx(const char *text, char *out) { return FromJis(text, out, false); }
char *jis2eucx(const char *text, char *out) { return FromJis(text, out, true); }

int eucLength(const char *text) {
  if (text == nullptr) return 0;
  LengthCounter<2> count;
  WalkSjis(text, count);
  return count.n;
}

int shiftLength(const char *text) {
  if (text == nullptr) return 0;
  LengthCounter<1> count;
  WalkEuc(text, count);
  return count.n;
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
