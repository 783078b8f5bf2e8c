/*
 * A compressed serialized list that arrives in chunks: the replies of a
 * chunked search each carry some bytes of one compressed block, cut at any
 * byte. The chunks are gathered in order, then the whole block is expanded
 * and decoded in one go.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/serialized_list.h"
#include "qzapi_crypto.h"

namespace {

constexpr int kMsgCannotExpand = 160;

/* Expands the block and runs `decode` over the expanded text (writable,
 * with the zero byte past its end that QZDecompressMemToMem adds). */
template <class Decode>
int ExpandAndDecode(const unsigned char *bytes, QZULong32 length, Decode decode) {
  if (bytes == nullptr || length == 0) return 0;
  unsigned char *text = nullptr;
  QZULong32 textLength = 0;
  if (QZDecompressMemToMem(bytes, length, &text, &textLength) != 0) {
    std::free(text);
    return kMsgCannotExpand;
  }
  if (text == nullptr) return 0;
  int rc = textLength == 0 ? 0 : decode(reinterpret_cast<char *>(text), textLength);
  std::free(text);
  return rc;
}

}  // namespace

namespace qz::calls {

int AppendSerializedListChunk(SerializedListChunks *chunks, unsigned char *bytes,
                              QZULong32 length, bool takeOver) {
  if (length == 0) {
    if (takeOver) std::free(bytes);
    return 0;
  }
  if (chunks->bytes == nullptr && takeOver) {
    chunks->bytes = bytes;
    chunks->length = length;
    return 0;
  }
  // The gathered block's length is a 32-bit count like the chunks'.
  if (length > UINT32_MAX - chunks->length) return QZ_MSG_NO_MEMORY;
  QZULong32 total = chunks->length + length;
  auto *grown = static_cast<unsigned char *>(qz::Realloc(chunks->bytes, total));
  if (grown == nullptr) return QZ_MSG_NO_MEMORY;
  std::memcpy(grown + chunks->length, bytes, length);
  chunks->bytes = grown;
  chunks->length = total;
  if (takeOver) std::free(bytes);
  return 0;
}

void FreeSerializedListChunks(SerializedListChunks *chunks) {
  if (chunks == nullptr) return;
  std::free(chunks->bytes);
  chunks->bytes = nullptr;
  chunks->length = 0;
}

int ExpandSerializedEntryList(const RuntimeSessionContext *session, const unsigned char *bytes,
                              QZULong32 length, QZEntryListFieldValueList *entryList,
                              QZULong32 *numMatches) {
  entryList->numItems = 0;
  entryList->entryListFieldValueList = nullptr;
  return ExpandAndDecode(bytes, length, [&](char *text, QZULong32 textLength) {
    return BuildEntryListFromSerializedData(session, text, textLength, entryList, numMatches);
  });
}

int ExpandSerializedMultiSchemaList(const RuntimeSessionContext *session,
                                    const unsigned char *bytes, QZULong32 length,
                                    QZMultiSchemaFieldValueListList *rows,
                                    QZULong32 *numMatches) {
  rows->numItems = 0;
  rows->multiSchemaFieldValueListList = nullptr;
  return ExpandAndDecode(bytes, length, [&](char *text, QZULong32 textLength) {
    return BuildEntryListMultiSchemaFromSerializedData(session, text, textLength, rows,
                                                       numMatches);
  });
}

}  // namespace qz::calls
