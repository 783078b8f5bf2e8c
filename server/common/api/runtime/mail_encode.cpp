/*
 * Mail encodings: MIME charset names of the code sets and the code set mail
 * is written in, quoted-printable in both directions, subject lines as
 * RFC 2047 encoded words (B for JIS, Q otherwise), reading mail body lines,
 * converting a whole file into the native code set, and the Windows forms
 * of charset and locale names.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "base/qz_alloc.h"
#include "runtime/regular_file.h"

namespace {

const char kHex[] = "0123456789ABCDEF";
// Indexed by a 6-bit value, so the order of the characters is the encoding itself and must not
// change.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for a byte that is no hex digit, which convertFromQuotedPrintable uses to spot a
// malformed "=" sequence. Lower-case digits are accepted on reading, although kHex only writes
// upper-case ones.
int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/* Quoted-printable encoding; `encodeQSpecials` also encodes "?" and "_",
 * which an RFC 2047 Q-encoded word may not carry as themselves. */
char *EncodeQP(char *out, const char *text, bool encodeQSpecials) {
  // The output buffer has no size parameter: it must hold quotedPrintableBound(strlen(text))
  // bytes, since one input byte can become three.
  char *w = out;
  int counter = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != 0; ++p) {
    unsigned char b = *p;
    // Blanks, tabs and line ends are below 0x21 and so are encoded too: a space becomes "=20" and
    // CR LF becomes "=0D=0A". A raw "=" followed by CR LF in the result is therefore always a soft
    // line break, which convertSubjectForMail relies on.
    if (b < 0x21 || b > 0x7E || b == '=' || (encodeQSpecials && (b == '?' || b == '_'))) {
      *w++ = '=';
      *w++ = kHex[b >> 4];
      *w++ = kHex[b & 0x0F];
      counter += 3;
    } else {
      *w++ = static_cast<char>(b);
      counter += 1;
    }
    // The test comes after a whole "=XX" has been written, so a break never splits one. Fifty
    // plain letters, or 17 encoded bytes (51 characters), trigger it. It also fires when the text
    // ends exactly there, so the result can end in a soft break.
    if (counter > 49) {
      /* soft line break */
      *w++ = '=';
      *w++ = '\r';
      *w++ = '\n';
      counter = 0;
    }
  }
  *w = '\0';
  return out;
}

// Encodes `n` bytes (1 to 3) as four characters, padded with "=", and writes no terminator. The
// single byte 0x41 gives "QQ=="; the three bytes ESC $ B give "GyRC". A group shorter than three
// is padded, so it may only stand at the end of an encoded word.
void Base64Group(const unsigned char *g, int n, char *out4) {
  unsigned v = static_cast<unsigned>(g[0]) << 16;
  if (n > 1) v |= static_cast<unsigned>(g[1]) << 8;
  if (n > 2) v |= g[2];
  out4[0] = kBase64[(v >> 18) & 0x3F];
  out4[1] = kBase64[(v >> 12) & 0x3F];
  out4[2] = n > 1 ? kBase64[(v >> 6) & 0x3F] : '=';
  out4[3] = n > 2 ? kBase64[v & 0x3F] : '=';
}

bool SameGroup(int a, int b) {
  // Rows are filled up with -1, which is no code set ID; callers must not pass -1, as it would
  // match the padding.
  static const int kGroups[][4] = {{4, 5, -1, -1}, {7, 10, -1, -1}, {8, 9, -1, -1}, {11, 12, 13, -1}, {17, 24, -1, -1}};
  for (const auto &g : kGroups) {
    bool ha = false, hb = false;
    for (int v : g) {
      ha = ha || v == a;
      hb = hb || v == b;
    }
    if (ha && hb) return true;
  }
  return false;
}

/* Bytes that convertSubjectToBase64 can write for a JIS text of `length`
 * bytes: every byte may end up in a one-byte group of its own word. */
size_t Base64SubjectBound(size_t length, size_t charsetLength) {
  // A word costs at most its charset name plus 18 bytes: 10 for closing, folding and opening, 4
  // for the repeated escape and 4 for the group. The 24 leaves some slack.
  return (length + 1) * (charsetLength + 24) + charsetLength + 16;
}

/* Copies the whole characters (native code set) of `text` within
 * `size` - 1 bytes into `buffer` and terminates it. */
void CopyWhole(char *buffer, int size, const char *text) {
  // `size` must be at least 1 so that the terminator fits. The cut is made in the native code set,
  // so the text must already be converted to it.
  int n = mbidx(text, size - 1);
  memcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = '\0';
}

/* Converts `text` and copies what fits into `buffer`; false when memory ran out. */
bool ConvertIntoLine(char *buffer, int size, const char *text, int from, int to) {
  // The conversion goes through a block of its full size first, so that shortening to the line
  // buffer happens on the converted text. What does not fit is dropped without changing the result
  // value.
  size_t bound = convertStrBound(strlen(text), from, to);
  char *block = static_cast<char *>(qz::Malloc(bound));
  if (block == nullptr) return false;
  convertStrExtN(text, from, block, bound, to, nullptr);
  CopyWhole(buffer, size, block);
  free(block);
  return true;
}

}  // namespace

/* ---- code sets of mail ---- */

int mbGetMIMECodeSet(const char *name) {
  // Zero is returned for a null or empty name and for any name without a row, as well as for
  // "us-ascii", so a caller cannot tell an unknown charset from ASCII. Names are compared without
  // regard to case.
  if (name == nullptr || name[0] == '\0') return 0;
  if (isUTF8(name)) return QZ_CS_UTF8;
  static const struct {
    const char *name;
    int id;
  } kRows[] = {
      {"us-ascii", 0},         {"iso-2022-jp", 3},      {"iso-2022-cn", 7},     {"iso-2022-cn-gb", 7},
      {"iso-2022-cn-ext", 7},  {"iso-2022-cn-bg5", 9},  {"iso-2022-kr", 12},    {"cp-1250", 23},
      {"cp-1251", 24},         {"cp-1253", 25},         {"cp-1254", 26},        {"cp-1255", 27},
      {"cp-1256", 28},         {"cp-1257", 29},         {"cp-1258", 30},        {"cp-874", 40},
      {"iso-8859-2", 14},      {"iso-8859-3", 15},      {"iso-8859-4", 16},     {"iso-8859-5", 17},
      {"iso-8859-6", 18},      {"iso-8859-7", 19},      {"iso-8859-8", 20},     {"iso-8859-9", 21},
      {"iso-8859-10", 22},     {"iso-8859-11", 31},
  };
  for (const auto &r : kRows)
    if (strcasecmp(name, r.name) == 0) return r.id;
  return 0;
}

// Folds related code sets into the one used for mail: 3 to 6 become 3, 23 (cp-1250) becomes 14
// (iso-8859-2) and 24 (cp-1251) becomes 17 (iso-8859-5). The other listed IDs stay as they are,
// and everything else becomes 0.
int mbGetCodeSetForMail(int id) {
  if (id >= 3 && id <= 6) return 3;
  if (id == 14 || id == 23) return 14;
  if (id == 17 || id == 24) return 17;
  if ((id >= 7 && id <= 13) || id == 15 || id == 16 || (id >= 18 && id <= 22) || (id >= 25 && id <= 31) ||
      id == 40 || id == 65)
    return id;
  return 0;
}

// Prefers `second` only when both IDs lie in one row of SameGroup: (8, 9) gives 9, while (8, 12)
// gives 8. A `first` of 0 stays 0 whatever `second` is.
int mbGetCodeSetForData(int first, int second) {
  if (first == 0) return 0;
  return SameGroup(first, second) ? second : first;
}

// JIS text switches character sets with escape sequences and keeps to 7-bit bytes, so it needs no
// 8-bit transport.
const char *getTransferEncodingFromCodeSet(int id) { return id == QZ_CS_JIS ? "7bit" : "8bit"; }

/* ---- quoted-printable ---- */

size_t quotedPrintableBound(size_t length) { return 3 * length + 3 * (length / 16 + 1) + 1; }

// `out` needs quotedPrintableBound(strlen(text)) bytes and must not overlap `text`, because the
// output can run ahead of the input. The bound allows one three-byte soft break per 16 input
// bytes; EncodeQP needs at least 17 bytes to reach one.
char *convertToQuotedPrintable(char *out, const char *text) {
  if (out == nullptr) return out;
  if (text == nullptr) {
    out[0] = '\0';
    return out;
  }
  return EncodeQP(out, text, false);
}

// Decodes a single line and stops at the first CR, LF or terminator, so the line end is not part
// of the result. No step writes more bytes than it reads, so a buffer as large as the input is
// enough. A null line gives an empty string.
char *convertFromQuotedPrintable(char *out, const char *line) {
  if (out == nullptr) return out;
  char *w = out;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(line != nullptr ? line : "");
  auto ends = [](unsigned char c) { return c == 0 || c == '\n' || c == '\r'; };
  while (!ends(*p)) {
    unsigned char b = *p;
    if (b == '=') {
      // Each following byte is checked for the line end before the next one is read, which keeps
      // the look-ahead inside the string. "=41" gives "A"; malformed input is carried on
      // leniently, so "=G" stays "=G" and "=4G" gives "4G".
      unsigned char c1 = p[1];
      if (ends(c1)) break; /* soft line break */
      if (HexValue(c1) < 0) {
        *w++ = '=';
        *w++ = static_cast<char>(c1);
        p += 2;
        continue;
      }
      unsigned char c2 = p[2];
      if (ends(c2)) {
        *w++ = static_cast<char>(c1);
        p += 2;
        continue;
      }
      if (HexValue(c2) < 0) {
        *w++ = static_cast<char>(c1);
        *w++ = static_cast<char>(c2);
      } else {
        *w++ = static_cast<char>(HexValue(c1) * 16 + HexValue(c2));
      }
      p += 3;
      continue;
    }
    /* Printable ASCII, tab and 8-bit bytes are data; other control bytes
     * are dropped. */
    if ((b >= 0x20 && b <= 0x7E) || b == '\t' || b >= 0x80) *w++ = static_cast<char>(b);
    ++p;
  }
  *w = '\0';
  return out;
}

/* ---- subject lines ---- */

char *convertSubjectToBase64(char *out, const char *text, const char *charset) {
  // The return value differs by path: without an escape it is the start of `out`, otherwise the
  // terminator of the written text. A caller that appends has to add strlen of the returned
  // pointer, which is right in both cases. `out` must hold Base64SubjectBound bytes.
  if (out == nullptr) return out;
  if (text == nullptr) text = "";
  if (charset == nullptr) charset = "";
  const unsigned char *t = reinterpret_cast<const unsigned char *>(text);
  size_t len = strlen(text);
  size_t csLen = strlen(charset);
  const char *esc = strchr(text, 0x1B);
  if (esc == nullptr) {
    memmove(out, text, len + 1);
    return out;
  }
  // Text before the first escape is copied unencoded, and its length counts towards the first
  // line.
  size_t pos = static_cast<size_t>(esc - text);
  memmove(out, text, pos);
  char *w = out + pos;
  size_t counter = pos;
  w += sprintf(w, "=?%s?B?", charset);
  counter += csLen + 5;
  // The base64 form of the latest escape. Three escape bytes fill one group exactly, so these four
  // characters can be put in front of any later word without disturbing its grouping.
  char remembered[5] = "";
  bool justBegun = true;
  bool twoByte = false;
  size_t dataBytes = 0; /* bytes since the last escape */
  while (pos < len) {
    // Reached when the data before an escape filled its last group exactly, so the group loop saw
    // no reason to end the word. `justBegun` prevents closing a word that has no content yet.
    if (t[pos] == 0x1B && !justBegun) {
      w += sprintf(w, "?=\n \t=?%s?B?", charset);
      counter = csLen + 6;
      justBegun = true;
    }
    int n = len - pos < 3 ? static_cast<int>(len - pos) : 3;
    bool endWord = false;
    // A group is cut short before the next escape, so that every escape starts a group and can be
    // remembered whole. The cut group carries padding, hence the word has to end after it.
    for (int i = 1; i < n; ++i) {
      if (t[pos + i] == 0x1B) {
        n = i;
        endWord = true;
        break;
      }
    }
    /* A word that the counter is about to end must not end inside a
     * two-byte character: in the two-byte state the group is shortened so
     * that the word ends after a whole character. */
    if (!endWord && counter + 4 > 71 && twoByte && t[pos] != 0x1B && n > 1 && (dataBytes + n) % 2 != 0) --n;
    // With 6 data bytes written since the escape and 3 more at hand, the total would be 9, so the
    // group was shortened to 2 and the word ends after 8 bytes, that is four whole characters. The
    // padding does no harm because the counter passes 71 below and closes the word.
    char four[5] = "";
    Base64Group(t + pos, n, four);
    if (t[pos] == 0x1B) {
      memcpy(remembered, four, 5);
      // ESC $ and ESC K select a two-byte set; any other escape returns to single bytes.
      // `dataBytes` restarts here because character boundaries are counted from the escape.
      twoByte = n > 1 && (t[pos + 1] == '$' || t[pos + 1] == 'K');
      dataBytes = 0;
    } else {
      dataBytes += n;
    }
    memcpy(w, four, 4);
    w += 4;
    counter += 4;
    justBegun = false;
    pos += static_cast<size_t>(n);
    if (counter > 71) endWord = true;
    // At the end of the text no further word is opened; the closing "?=" after the loop ends the
    // current one.
    if (endWord && pos < len) {
      if (t[pos] == 0x1B) {
        /* The next word begins with an escape of its own; repeating the
         * previous one would put two escapes in a row, which strict
         * decoders reject. */
        w += sprintf(w, "?=\n \t=?%s?B?", charset);
        counter = csLen + 6;
      } else {
        // A decoder treats each encoded word on its own, starting in ASCII, so a word that
        // continues the same run must repeat the escape in force. `dataBytes` is left alone, since
        // the repeated escape is not new data.
        w += sprintf(w, "?=\n \t=?%s?B?%s", charset, remembered);
        counter = csLen + 10;
      }
      justBegun = true;
    }
  }
  memcpy(w, "?=", 3);
  return w + 2;
}

// The size `out` must have for convertSubjectForMail, given the subject's length in bytes and the
// same two code sets.
size_t subjectForMailBound(size_t length, int mailCodeSet, int fromCodeSet) {
  size_t csLen = strlen(mbGetMIMECharset(mailCodeSet));
  if (mailCodeSet == QZ_CS_JIS) {
    /* Pieces of at most 20 bytes (at least one), each encoded alone plus
     * its three-byte separator. */
    size_t piece = Base64SubjectBound(convertStrBound(20, fromCodeSet, QZ_CS_JIS) + 3, csLen) + 3;
    return (length + 1) * piece + 1;
  }
  size_t qp = quotedPrintableBound(convertStrBound(length, fromCodeSet, mailCodeSet));
  // EncodeQP breaks after 50 characters at the earliest, which limits the number of words. Each
  // break replaces the three bytes "=\r\n" by a closing, a fold and a new opening, which the added
  // length per line covers.
  size_t lines = qp / 50 + 2;
  return qp + lines * (csLen + 12) + 1;
}

char *convertSubjectForMail(char *out, const char *subject, int mailCodeSet, int fromCodeSet) {
  if (out == nullptr) return out;
  // Set before anything can fail: when memory runs out, the caller gets an empty string rather
  // than leftover bytes.
  out[0] = '\0';
  if (subject == nullptr) return out;
  const char *charset = mbGetMIMECharset(mailCodeSet);
  char *w = out;
  if (mailCodeSet == QZ_CS_JIS) {
    size_t pieceBound = convertStrBound(20, fromCodeSet, QZ_CS_JIS);
    char *piece = static_cast<char *>(qz::Malloc(21));
    // The three bytes in front of the converted piece leave room to put an escape before it
    // without moving the text.
    char *jis = static_cast<char *>(qz::Malloc(pieceBound + 3));
    if (piece == nullptr || jis == nullptr) {
      free(piece);
      free(jis);
      return out;
    }
    /* A subject of plain ASCII needs no encoding. Otherwise every piece
     * becomes encoded words: a piece that does not begin with an escape is
     * given the escape to ASCII first, so that no raw text is left between
     * the words (the folding between them would change it). */
    bool plain = true;
    // A raw escape byte is 7-bit but would be taken as a character set switch, so it also rules
    // out the plain copy.
    for (const unsigned char *q = reinterpret_cast<const unsigned char *>(subject); *q != 0 && plain; ++q)
      plain = *q < 0x80 && *q != 0x1B;
    if (plain) {
      strcpy(out, subject);
      free(piece);
      free(jis);
      return out;
    }
    const char *p = subject;
    bool wrote = false;
    while (*p != '\0') {
      int n = mbidxtype(p, 20, fromCodeSet); /* whole characters of the subject's code set */
      // Without this step `p` would not advance and the loop would never end.
      if (n == 0) n = 1; /* a byte that begins no character goes alone */
      memcpy(piece, p, static_cast<size_t>(n));
      piece[n] = '\0';
      p += n;
      convertStrExtN(piece, fromCodeSet, jis + 3, pieceBound, QZ_CS_JIS, nullptr);
      char *start = jis + 3;
      if (start[0] != 0x1B) {
        start -= 3;
        memcpy(start, "\x1B(B", 3);
      }
      // `start` always begins with an escape here, so the result contains encoded words only and
      // no raw prefix.
      char *end = convertSubjectToBase64(w, start, charset);
      w = end + strlen(end);
      memcpy(w, "\n \t", 4);
      w += 3;
      wrote = true;
    }
    // Removes the separator after the last piece; the pieces are joined by folds, not ended by
    // them.
    if (wrote) w -= 3;
    *w = '\0';
    free(piece);
    free(jis);
    return out;
  }
  size_t len = strlen(subject);
  size_t convBound = convertStrBound(len, fromCodeSet, mailCodeSet);
  char *conv = static_cast<char *>(qz::Malloc(convBound));
  char *qp = static_cast<char *>(qz::Malloc(quotedPrintableBound(convBound)));
  if (conv == nullptr || qp == nullptr) {
    free(conv);
    free(qp);
    return out;
  }
  convertStrExtN(subject, fromCodeSet, conv, convBound, mailCodeSet, nullptr);
  // "?" and "_" have to be encoded as well: "?" delimits the parts of an encoded word, and "_"
  // stands for a space in Q encoding.
  EncodeQP(qp, conv, true);
  w += sprintf(w, "=?%s?Q?", charset);
  // Tells whether a word still needs its "?=". Fifty plain letters make EncodeQP end in a soft
  // break, which already closed the word, so a second closing must not follow.
  bool open = true;
  for (const char *p = qp; *p != '\0';) {
    // Every soft break becomes a word boundary, since an encoded word may not contain a line end.
    if (p[0] == '=' && p[1] == '\r' && p[2] == '\n') {
      memcpy(w, "?=\n \t", 5);
      w += 5;
      p += 3;
      open = false;
      if (*p != '\0') {
        w += sprintf(w, "=?%s?Q?", charset);
        open = true;
      }
      continue;
    }
    *w++ = *p++;
  }
  if (open) {
    memcpy(w, "?=", 2);
    w += 2;
  }
  *w = '\0';
  free(conv);
  free(qp);
  return out;
}

/* ---- mail body lines and files ---- */

char *getLine(char *buffer, int size, FILE *file, int fromCodeSet, int transferEncoding, int toCodeSet) {
  // Returns `buffer` with one converted line, or null when nothing could be delivered. Encoding 4
  // returns at once, with neither the file nor the buffer touched; 3 is decoded as
  // quoted-printable and joins soft-broken lines; other values are read as they stand.
  if (buffer == nullptr) return nullptr;
  if (transferEncoding == 4) return buffer;
  if (file == nullptr || size <= 1) return nullptr;
  size_t usize = static_cast<size_t>(size);
  char *raw = static_cast<char *>(qz::Malloc(usize));
  if (raw == nullptr) return nullptr;
  char *result = nullptr;
  if (transferEncoding == 3) {
    // A joined line may grow to about three buffers before conversion. Beyond that the surplus is
    // dropped, but reading goes on to the real end of the line, so the next call starts at a new
    // one.
    size_t cap = 3 * usize;
    char *collect = static_cast<char *>(qz::Malloc(cap));
    char *decoded = static_cast<char *>(qz::Malloc(usize));
    if (collect != nullptr && decoded != nullptr) {
      size_t used = 0;
      collect[0] = '\0';
      bool complete = false;
      while (fgets(raw, size, file) != nullptr) {
        convertFromQuotedPrintable(decoded, raw);
        size_t n = strlen(decoded);
        if (used + n > cap - 2) n = cap - 2 - used; /* keep room for the line feed */
        memcpy(collect + used, decoded, n);
        used += n;
        collect[used] = '\0';
        /* A soft line break: "=" right before the line end (LF or CR LF). */
        size_t rl = strlen(raw);
        while (rl > 0 && (raw[rl - 1] == '\n' || raw[rl - 1] == '\r')) --rl;
        // The raw line is examined, because the decoder drops the "=" of a soft break and a
        // decoded "=3D" would look the same. The last condition requires that a line end was
        // really read. "ab=" followed by "cd" is delivered as "abcd".
        bool soft = rl > 0 && raw[rl - 1] == '=' && rl < strlen(raw);
        if (!soft) {
          complete = true;
          break;
        }
      }
      if (complete) {
        // The decoder stops before the line end, so a line feed is put back to match what fgets
        // leaves in the other branch.
        collect[used++] = '\n';
        collect[used] = '\0';
        if (ConvertIntoLine(buffer, size, collect, fromCodeSet, toCodeSet)) result = buffer;
      }
    }
    free(collect);
    free(decoded);
  } else if (fgets(raw, size, file) != nullptr) {
    if (ConvertIntoLine(buffer, size, raw, fromCodeSet, toCodeSet)) result = buffer;
  }
  free(raw);
  return result;
}

// Converts in blocks through memory and returns false on any failure it detects; output already
// written by then is left in place.
bool mbconvertfile2native_ex(const char *inPath, const char *outPath, bool append, int id) {
  int native = mbGetNativeCodeSet();
  if (inPath == nullptr || outPath == nullptr || !IsConversionSupport(id, native)) return false;
  // The input is opened before the output, so an unreadable input does not create or empty the
  // output file.
  FILE *in = qz::FopenRegularFileToRead(inPath, "rb");
  if (in == nullptr) return false;
  FILE *out = fopen(outPath, append ? "ab" : "wb");
  if (out == nullptr) {
    fclose(in);
    return false;
  }
  const size_t kBlock = 8192;
  size_t outSize = convertStrBound(kBlock, id, native);
  // One byte more than a block, for the terminator that the string conversion needs.
  char *inBuf = static_cast<char *>(qz::Malloc(kBlock + 1));
  char *outBuf = static_cast<char *>(qz::Malloc(outSize));
  bool ok = inBuf != nullptr && outBuf != nullptr;
  while (ok) {
    size_t n = mbfreadstringtype(inBuf, kBlock, in, id);
    if (n == 0) break;
    inBuf[n] = '\0';
    size_t w = 0;
    convertStrExtN(inBuf, id, outBuf, outSize, native, &w);
    if (fwrite(outBuf, 1, w, out) != w) ok = false;
  }
  free(inBuf);
  free(outBuf);
  fclose(in);
  // Buffered output may only reach the disk on closing, so a failure here counts as a failed
  // conversion.
  if (fclose(out) != 0) ok = false;
  return ok;
}

/* ---- Windows names ---- */

void MapToWindowsCharsetName(char *name) {
  // Rewrites the name in place, so the buffer must hold at least 13 bytes ("windows-1252" and its
  // terminator) even for a shorter name. The match is exact and case-sensitive; names without a
  // row, such as "iso-8859-3", stay unchanged.
  if (name == nullptr || strstr(name, "8859") == nullptr) return;
  static const char *const kMap[][2] = {
      {"iso-8859-1", "windows-1252"}, {"iso-8859-15", "windows-1252"}, {"iso-8859-2", "windows-1250"},
      {"iso-8859-4", "windows-1257"}, {"iso-8859-5", "windows-1251"},  {"iso-8859-6", "windows-1256"},
      {"iso-8859-7", "windows-1253"}, {"iso-8859-8", "windows-1255"},  {"iso-8859-9", "windows-1254"},
      {"iso-8859-11", "windows-874"},
  };
  for (const auto &m : kMap) {
    if (strcmp(name, m[0]) == 0) {
      strcpy(name, m[1]);
      return;
    }
  }
}

// Rebuilds a locale name with a Windows code page: "de_DE.ISO8859-15@euro" becomes
// "de_DE.cp1252@euro". `out` has no size parameter; with the 256-byte `base`, the result needs at
// most 512 bytes. The input is copied first, so `out` may be the same buffer as `locale`.
char *mbGetCorrectedLocaleForUnix(const char *locale, char *out) {
  if (out == nullptr) return out;
  if (locale == nullptr) locale = "";
  char base[256];
  snprintf(base, sizeof base, "%s", locale);
  char *dot = strchr(base, '.');
  char *part = dot != nullptr ? dot + 1 : base;
  char modifier[128] = "";
  char *at = strchr(part, '@');
  if (at != nullptr) {
    snprintf(modifier, sizeof modifier, "%s", at);
    *at = '\0';
  }
  const char *cp = nullptr;
  if (dot != nullptr) {
    if (strstr(part, "8859") != nullptr) {
      static const struct {
        const char *needles[4];
        const char *name;
      } kRules[] = {
          {{"-13", "_13", "-4", "_4"}, "cp1257"}, {{"-2", "_2", nullptr, nullptr}, "cp1250"},
          {{"-5", "_5", nullptr, nullptr}, "cp1251"}, {{"-7", "_7", nullptr, nullptr}, "cp1253"},
          {{"-9", "_9", nullptr, nullptr}, "cp1254"}, {{"-11", "_11", nullptr, nullptr}, "cp874"},
          {{"-15", "_15", "-1", "_1"}, "cp1252"},
      };
      // The first matching row wins, and the needles are plain substrings, so order matters: "-1"
      // also occurs in "-13" and "-11" and must therefore be tested last.
      for (const auto &r : kRules) {
        for (const char *n : r.needles)
          if (cp == nullptr && n != nullptr && strstr(part, n) != nullptr) cp = r.name;
        if (cp != nullptr) break;
      }
    }
    // A code set that no rule maps is kept as written.
    if (cp == nullptr) cp = part;
    *dot = '\0';
  } else {
    // A name without a code set gets one from the process's locale; Chinese names not settled by
    // that are told apart by territory.
    switch (mbGetLocaleCodeSet()) {
      case 14: cp = "cp1250"; break;
      case 16: cp = "cp1257"; break;
      case 17: cp = "cp1251"; break;
      case 19: cp = "cp1253"; break;
      case 21: cp = "cp1254"; break;
      case 31: cp = "cp874"; break;
      case 0: case 1: case 2: cp = "cp1252"; break;
      default:
        if (strcasecmp(base, "zh_TW") == 0) cp = "big5";
        else if (strcasecmp(base, "zh_CN") == 0) cp = "gb2312";
        else cp = base;
    }
  }
  char result[1024];
  snprintf(result, sizeof result, "%s.%s%s", base, cp, modifier);
  strcpy(out, result);
  return out;
}

/* ---- checksum ---- */

int AccumulateAsciiForStr(const char *text) {
  // Sums the bytes of the text: "AB" gives 65 + 66 = 131. Null and empty text give 0, and -1 means
  // that memory ran out.
  if (text == nullptr || text[0] == '\0') return 0;
  const char *src = text;
  char *block = nullptr;
  int native = mbGetNativeCodeSet();
  // Multi-byte text is summed in EUC-JP form, so the sum is taken over a common encoding rather
  // than the native one.
  if (mbIsMultiByte()) {
    size_t bound = convertStrBound(strlen(text), native, QZ_CS_EUCJP);
    block = static_cast<char *>(qz::Calloc(bound, 1));
    if (block == nullptr) return -1;
    convertStrExtN(text, native, block, bound, QZ_CS_EUCJP, nullptr);
    src = block;
  }
  uint32_t sum = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(src); *p != 0; ++p) sum += *p;
  free(block);
  return static_cast<int>(sum);
}
