/*
 * The texts of export and import, apart from the remote calls: the export
 * payload gathered from its chunks (a compression flag and a length, both
 * 32-bit big-endian, then the payload), the export text made from it for
 * the caller (expanded, converted to the client's code set, tagged with
 * its code set), the code set an import text names, the import buffer
 * (converted to the server's code set and compressed) and the pieces it is
 * sent in.
 */
#ifndef QZ_CALLS_EXPORT_TEXT_H
#define QZ_CALLS_EXPORT_TEXT_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qzapi_types.h"

namespace qz::calls {

/* The export payload gathered chunk by chunk. The eight header bytes may
 * come split over chunks; the payload's bytes are checked against the
 * announced length, and the buffer grows toward that length as bytes come
 * (its first size is bounded, so a length from a damaged or hostile peer
 * reserves nothing it does not send). */
class ExportPayload {
 public:
  ExportPayload() = default;
  ~ExportPayload();
  ExportPayload(const ExportPayload &) = delete;
  ExportPayload &operator=(const ExportPayload &) = delete;

  /* Appends a chunk: 0, 154 without memory, or QZ_MSG_DATA_NOT_DECODED
   * when the chunk runs past the announced length. */
  int Append(const char *bytes, size_t length);
  /* Whether any byte arrived. */
  bool Started() const { return headerHave_ != 0; }
  /* Whether the header and exactly the announced bytes arrived. */
  bool Complete() const { return headerHave_ == 8 && have_ == announced_; }
  bool Compressed() const { return compressed_; }
  uint32_t Announced() const { return announced_; }
  /* The payload, ended by a zero byte; ownership passes to the caller
   * (null when nothing was kept). */
  char *Take(size_t *length);
  void Reset();

  /* The first size of the buffer; tests lower it to reach the growth path. */
  static size_t FirstReserve();
  static void SetFirstReserve(size_t bytes);

 private:
  bool Reserve(size_t need);

  unsigned char header_[8] = {};
  size_t headerHave_ = 0;
  bool compressed_ = false;
  uint32_t announced_ = 0;
  char *data_ = nullptr;
  size_t have_ = 0;
  size_t capacity_ = 0;
};

/* The text the caller receives from a complete payload, in `*text` (owned
 * by the caller): expanded when compressed, converted from the server's to
 * the client's code set when they differ (an XML declaration's encoding
 * then names the client's code set), and, unless it is an XML document,
 * headed by "char-set: <client code set>\n". An empty payload gives a null
 * text. 0, or the message number of the failure (160 damaged block, 154
 * no memory); `*text` is null on failure. The payload is released. */
int ExportTextFrom(char *payload, size_t length, bool compressed, int clientCodeSet,
                   int serverCodeSet, char **text);

/* The next line of the text at `*cursor` into `line` (at least `limit` + 1
 * bytes): characters up to a zero byte, a line end or `limit`. Null at the
 * text's end (the last line, unterminated, is still in `line`) or when an
 * argument is null; else `line`, the cursor past the line end (or past the
 * character after a line cut at the limit). */
char *GetNextLine(const char **cursor, size_t limit, char *line);

/* The code set an import text is in: the encoding of an XML declaration at
 * its start; else the first line that is neither empty nor a comment ("#")
 * when it begins with "char-set:" (an unknown name gives 0); else
 * `clientCodeSet`. */
int ImportTextCodeSet(const char *text, int clientCodeSet);

/* The import (and un-import) buffer for servers of protocol 6 and later:
 * the text converted from `textCodeSet` to `serverCodeSet` when they
 * differ (an XML declaration's encoding renamed), then compressed; when
 * compression fails, the (converted) text with its zero byte. 0, 156 (the
 * text does not convert, or converts to nothing) or 154; the buffer is the
 * caller's to free. */
int BuildImportBuffer(const char *text, int textCodeSet, int serverCodeSet, char **buffer,
                      size_t *length);

/* One piece of an import. */
struct ImportPiece {
  size_t offset;
  size_t length;
  bool done;
};
/* The pieces of a buffer of `length` bytes for a response size: each the
 * response size minus 500, the last marked done. For servers below
 * protocol 6 every piece but the last is cut back to whole characters of
 * `text` in code set `wholeCharactersOf` (-1: pieces are not cut). A
 * response size that leaves no room is taken as the default. */
std::vector<ImportPiece> PlanImportPieces(const char *text, size_t length, uint32_t responseSize,
                                          int wholeCharactersOf);

}  // namespace qz::calls

#endif
