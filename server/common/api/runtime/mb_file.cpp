/*
 * File reading and writing in a code set other than the native one: lines
 * converted on the way in or out, and blocks that end on a character
 * boundary so that a character is never split between two reads.
 */
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "base/qz_alloc.h"

// The raw line is read into a heap block of `size` bytes first, because its converted form may be
// longer. A null result means end of file, a read error or a failed allocation.
char *mbfgets(char *buffer, int size, FILE *file, int id) {
  if (buffer == nullptr || file == nullptr || size <= 0) return nullptr;
  if (!mbIsMultiByte() || id == 0) return fgets(buffer, size, file);
  size_t usize = static_cast<size_t>(size);
  char *line = static_cast<char *>(qz::Malloc(usize));
  if (line == nullptr) return nullptr;
  char *result = nullptr;
  if (fgets(line, size, file) != nullptr) {
    int native = mbGetNativeCodeSet();
    size_t bound = convertStrBound(strlen(line), id, native);
    char *conv = static_cast<char *>(qz::Malloc(bound));
    if (conv != nullptr) {
      convertStrExtN(line, id, conv, bound, native, nullptr);
      // Cuts on a character boundary and keeps one byte for the terminator: with `size` 8 and
      // characters of 3 bytes, n is 6.
      int n = mbidx(conv, size - 1);
      memcpy(buffer, conv, static_cast<size_t>(n));
      buffer[n] = '\0';
      result = buffer;
      free(conv);
    }
  }
  free(line);
  return result;
}

int mbfputs(const char *text, FILE *file, int id) {
  if (text == nullptr) return 0;
  if (file == nullptr) return -1;
  if (id == 0) return fputs(text, file);
  int native = mbGetNativeCodeSet();
  size_t bound = convertStrBound(strlen(text), native, id);
  char stackBuf[1024];
  // Text whose converted bound is at most 1024 bytes needs no heap, hence the pointer test before
  // the free.
  char *buf = bound <= sizeof stackBuf ? stackBuf : static_cast<char *>(qz::Malloc(bound));
  if (buf == nullptr) return -1;
  convertStrExtN(text, native, buf, bound, id, nullptr);
  int rc = fputs(buf, file);
  if (buf != stackBuf) free(buf);
  return rc;
}

// `buffer` must hold `length` + 1 bytes, since the terminator goes to buffer[got] even after a
// full read.
size_t mbfreadstringtype(char *buffer, size_t length, FILE *file, int id) {
  if (buffer == nullptr || file == nullptr) return 0;
  size_t got = fread(buffer, 1, length, file);
  buffer[got] = '\0';
  const CodeSetDescriptor *d = mbDescriptor(id);
  // A short read has reached the end or an error, so no later read could complete a cut character.
  if (d->maxCharLength <= 1 || got != length || got == 0) return got;
  size_t pos = 0;
  while (pos < got) {
    size_t left = got - pos;
    int avail = left > INT_MAX ? INT_MAX : static_cast<int>(left);
    int len = d->charLength(buffer + pos, avail);
    if (len <= 0) {
      buffer[pos++] = '?'; /* malformed byte (a NUL among them) */
      continue;
    }
    if (static_cast<size_t>(len) > left) break; /* incomplete character */
    pos += static_cast<size_t>(len);
  }
  if (pos < got) {
    // Moves the file back over the incomplete tail so that the next read starts with that
    // character. With `length` 10 and 3-byte characters, pos stops at 9, one byte is given back
    // and 9 is returned.
    fseek(file, -static_cast<long>(got - pos), SEEK_CUR);
    buffer[pos] = '\0';
    return pos;
  }
  return got;
}

size_t mbfreadstring(char *buffer, size_t length, FILE *file) {
  return mbfreadstringtype(buffer, length, file, mbGetNativeCodeSet());
}

bool mbconvertnativestring(char *out, const char *text, int id) {
  if (out == nullptr || text == nullptr) return false;
  // `out` carries no size, so the caller must provide room for the converted text; mbfputs gets
  // such a size from convertStrBound.
  convertStrExt(text, mbGetNativeCodeSet(), out, id);
  return true;
}
