/*
 * The texts of export and import (export_text.h).
 */
#include "calls/export_text.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzapi_crypto.h"
#include "runtime/codeset.h"
#include "runtime/os_wrappers.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_text.h"

namespace qz::calls {

namespace {

/* The buffer's first size at most; it grows by doubling up to the
 * announced length. */
size_t gFirstReserve = size_t{64} << 20;

/* Bytes of a header line an import text is searched for. */
constexpr size_t kLineLimit = 325;
/* Import pieces are this much smaller than the response size. */
constexpr uint32_t kPieceMargin = 500;

/* A buffer for converting `length` bytes: three bytes a character plus the
 * zero byte, or null when that size does not fit. */
char *ConversionBuffer(size_t length) {
  if (length > (SIZE_MAX - 1) / 3) return nullptr;
  return static_cast<char *>(std::malloc(length * 3 + 1));
}

/* When `text` starts with an XML declaration naming an encoding, a copy
 * of it naming `codeSet` replaces it. */
void RenameXmlEncoding(char **text, int codeSet) {
  char *renamed = nullptr;
  SetEncodingForXMLDoc(*text, codeSet, &renamed);
  if (renamed != nullptr) {
    std::free(*text);
    *text = renamed;
  }
}

}  // namespace

/* ---- export payload ---- */

ExportPayload::~ExportPayload() { Reset(); }

void ExportPayload::Reset() {
  std::free(data_);
  data_ = nullptr;
  have_ = capacity_ = headerHave_ = 0;
  compressed_ = false;
  announced_ = 0;
}

size_t ExportPayload::FirstReserve() { return gFirstReserve; }
void ExportPayload::SetFirstReserve(size_t bytes) { gFirstReserve = bytes != 0 ? bytes : 1; }

bool ExportPayload::Reserve(size_t need) {
  /* `need` counts bytes already in memory, so need + 1 fits a size_t; the
   * announced length plus its zero byte may not (a 32-bit size_t and a
   * length of 2^32 - 1), so that bound is taken in 64 bits. */
  if (need + 1 <= capacity_) return true;
  size_t target = capacity_ == 0 ? gFirstReserve : capacity_ * 2;
  if (target < need + 1) target = need + 1;
  const uint64_t bound = static_cast<uint64_t>(announced_) + 1;
  if (target > bound) target = static_cast<size_t>(bound);
  char *grown = static_cast<char *>(std::realloc(data_, target));
  if (grown == nullptr) return false;
  data_ = grown;
  capacity_ = target;
  return true;
}

int ExportPayload::Append(const char *bytes, size_t length) {
  while (headerHave_ < 8 && length > 0) {
    header_[headerHave_++] = static_cast<unsigned char>(*bytes++);
    --length;
    if (headerHave_ == 8) {
      compressed_ = (header_[0] | header_[1] | header_[2] | header_[3]) != 0;
      announced_ = (static_cast<uint32_t>(header_[4]) << 24) | (static_cast<uint32_t>(header_[5]) << 16) |
                   (static_cast<uint32_t>(header_[6]) << 8) | static_cast<uint32_t>(header_[7]);
      if (!Reserve(0)) return QZ_MSG_NO_MEMORY;
      data_[0] = '\0';
    }
  }
  if (length == 0) return 0;
  if (length > static_cast<size_t>(announced_) - have_) return QZ_MSG_DATA_NOT_DECODED;
  if (!Reserve(have_ + length)) return QZ_MSG_NO_MEMORY;
  std::memcpy(data_ + have_, bytes, length);
  have_ += length;
  data_[have_] = '\0';
  return 0;
}

char *ExportPayload::Take(size_t *length) {
  char *out = data_;
  *length = have_;
  data_ = nullptr;
  Reset();
  return out;
}

/* ---- export text ---- */

int ExportTextFrom(char *payload, size_t length, bool compressed, int clientCodeSet,
                   int serverCodeSet, char **text) {
  *text = nullptr;
  if (payload == nullptr) return 0;
  char *plain = payload;
  if (compressed) {
    unsigned char *expanded = nullptr;
    QZULong32 expandedLength = 0;
    int rc = QZDecompressMemToMem(reinterpret_cast<unsigned char *>(payload), static_cast<QZULong32>(length),
                                  &expanded, &expandedLength);
    std::free(payload);
    if (rc != 0 || expanded == nullptr) {
      std::free(expanded);
      return rc == QZ_COMPRESS_ERR_NO_MEMORY ? QZ_MSG_NO_MEMORY : QZ_MSG_EXPAND_FAILED;
    }
    plain = reinterpret_cast<char *>(expanded);
  }
  if (clientCodeSet != serverCodeSet) {
    char *converted = ConversionBuffer(std::strlen(plain));
    if (converted == nullptr) {
      std::free(plain);
      return QZ_MSG_NO_MEMORY;
    }
    /* Refused only for a text too long to convert; never read what was
     * not written. */
    if (!Qz_xdr_svrclnt_convert(plain, converted, serverCodeSet, clientCodeSet)) {
      std::free(converted);
      std::free(plain);
      return QZ_MSG_TEXT_NOT_CONVERTED;
    }
    std::free(plain);
    plain = converted;
    RenameXmlEncoding(&plain, clientCodeSet);
  }
  if (!bufIsXML(plain)) {
    int rc = prefixCharsetTag(&plain, std::strlen(plain), clientCodeSet);
    if (rc != 0) {
      std::free(plain);
      return rc;
    }
  }
  *text = plain;
  return 0;
}

/* ---- import text ---- */

char *GetNextLine(const char **cursor, size_t limit, char *line) {
  if (cursor == nullptr || *cursor == nullptr || line == nullptr) return nullptr;
  const char *p = *cursor;
  size_t n = 0;
  while (*p != '\0' && *p != '\n' && *p != '\r' && n < limit) line[n++] = *p++;
  line[n] = '\0';
  *cursor = p;
  if (*p == '\0') return nullptr;
  *cursor = p + 1;
  return line;
}

int ImportTextCodeSet(const char *text, int clientCodeSet) {
  char encoding[QZ_XML_ENCODING_NAME_SIZE] = "";
  GetEncodingFromXMLDoc(text, encoding);
  if (encoding[0] != '\0') return mbGetCodeSet(encoding);
  const char *cursor = text;
  char line[kLineLimit + 1];
  for (;;) {
    char *got = GetNextLine(&cursor, kLineLimit, line);
    if (line[0] != '\0' && line[0] != '#') {
      if (std::strncmp(line, "char-set:", 9) == 0) return mbGetCodeSet(line);
      break;
    }
    if (got == nullptr) break;
  }
  return clientCodeSet;
}

int BuildImportBuffer(const char *text, int textCodeSet, int serverCodeSet, char **buffer,
                      size_t *length) {
  *buffer = nullptr;
  *length = 0;
  size_t textLength = std::strlen(text);
  char *converted = nullptr;
  if (textCodeSet != serverCodeSet) {
    converted = ConversionBuffer(textLength);
    if (converted == nullptr) return QZ_MSG_NO_MEMORY;
    if (!Qz_xdr_clntsvr_convert(text, converted, textCodeSet, serverCodeSet)) {
      std::free(converted);
      return QZ_MSG_TEXT_NOT_CONVERTED;
    }
    RenameXmlEncoding(&converted, serverCodeSet);
    textLength = std::strlen(converted);
    if (textLength == 0) {
      std::free(converted);
      return QZ_MSG_TEXT_NOT_CONVERTED;
    }
  }
  const char *plain = converted != nullptr ? converted : text;
  unsigned char *compressed = nullptr;
  QZULong32 compressedLength = 0;
  if (textLength <= UINT32_MAX &&
      QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(plain), static_cast<QZULong32>(textLength),
                         &compressed, &compressedLength) == 0 &&
      compressed != nullptr) {
    std::free(converted);
    *buffer = reinterpret_cast<char *>(compressed);
    *length = compressedLength;
    return 0;
  }
  std::free(compressed);
  if (converted == nullptr) {
    converted = static_cast<char *>(std::malloc(textLength + 1));
    if (converted == nullptr) return QZ_MSG_NO_MEMORY;
    std::memcpy(converted, text, textLength + 1);
  }
  *buffer = converted;
  *length = textLength + 1;
  return 0;
}

std::vector<ImportPiece> PlanImportPieces(const char *text, size_t length, uint32_t responseSize,
                                          int wholeCharactersOf) {
  if (responseSize <= kPieceMargin) responseSize = qz::session::kDefaultResponseSize;
  const size_t pieceSize = responseSize - kPieceMargin;
  std::vector<ImportPiece> pieces;
  size_t offset = 0;
  size_t remaining = length;
  do {
    if (pieceSize >= remaining) {
      pieces.push_back({offset, remaining, true});
      break;
    }
    size_t piece = pieceSize;
    if (wholeCharactersOf >= 0 && text != nullptr && piece <= INT_MAX) {
      /* Cut back to whole characters of the text; a piece that would shrink
       * to nothing (bytes that are no character) is sent as it is. */
      std::vector<char> scratch(text + offset, text + offset + piece);
      scratch.push_back('\0');
      int whole = mbidxtype(scratch.data(), static_cast<int>(piece), wholeCharactersOf);
      if (whole > 0) piece = static_cast<size_t>(whole);
    }
    pieces.push_back({offset, piece, false});
    offset += piece;
    remaining -= piece;
  } while (true);
  return pieces;
}

}  // namespace qz::calls
