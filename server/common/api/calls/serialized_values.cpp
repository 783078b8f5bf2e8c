/*
 * Value records of the serialized entry lists: numbers and lines inside the
 * text, texts moved into the client's code set, reals carried as Base64 of
 * an XDR double, byte lists, attachment descriptions, currencies, and the
 * entry id split at its vertical bars. Shared by the entry-list and the
 * multi-form decoders.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/serialized_list.h"
#include "calls/serialized_read.h"
#include "crypto/password_protect.h"
#include "qzapi_textform.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"
#include "runtime/codeset.h"
#include "runtime/runtime_context.h"
#include "wire/wire_text.h"

using qz::rpc::XdrDestroy;

namespace qz {
namespace serial {
namespace {

constexpr int64_t kNumberCeiling = int64_t{1} << 62;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/* Reads a number inside [p, end) without moving the caller's cursor; 0
 * when there is none. Used for the numbers inside one value. */
int64_t NumberIn(const char *p, const char *end) {
  int64_t value = 0;
  ReadNumber(p, end, &value);
  return value;
}

}  // namespace

bool ReadNumber(const char *&p, const char *end, int64_t *value) {
  const char *q = p;
  bool negative = false;
  if (q < end && (*q == '-' || *q == '+')) {
    negative = *q == '-';
    ++q;
  }
  if (q >= end || !IsDigit(*q)) return false;
  int64_t n = 0;
  for (; q < end && IsDigit(*q); ++q) {
    n = n <= (kNumberCeiling - 9) / 10 ? n * 10 + (*q - '0') : kNumberCeiling;
  }
  *value = negative ? -n : n;
  p = q;
  return true;
}

bool ReadNumberTo(char *&p, char *end, char stop, int64_t *value) {
  const char *q = p;
  if (!ReadNumber(q, end, value)) return false;
  const void *at = std::memchr(q, stop, static_cast<size_t>(end - q));
  if (at == nullptr) return false;
  p = static_cast<char *>(const_cast<void *>(at)) + 1;
  return true;
}

bool ReadCountLine(char *&p, char *end, uint64_t *value) {
  int64_t n = 0;
  if (!ReadNumberTo(p, end, '\n', &n) || n < 0 || n > INT64_C(0xFFFFFFFF)) return false;
  *value = static_cast<uint64_t>(n);
  return true;
}

bool TakeLine(char *&p, char *end, char **line, size_t *lineLength) {
  void *at = std::memchr(p, '\n', static_cast<size_t>(end - p));
  if (at == nullptr) return false;
  char *nl = static_cast<char *>(at);
  *nl = '\0';
  *line = p;
  *lineLength = static_cast<size_t>(nl - p);
  p = nl + 1;
  return true;
}

bool ConvertsTexts(const RuntimeSessionContext *session) {
  return session != nullptr && session->clientCodeSet != session->serverCodeSet;
}

namespace {

/* Byte list: type '\' count '\' count raw bytes. A missing backslash leaves
 * the list as far as it was read; a count beyond the value is refused. */
int DecodeByteList(char *v, char *vEnd, QZValueStruct *value) {
  auto *list = static_cast<QZByteList *>(qz::Calloc(1, sizeof(QZByteList)));
  if (list == nullptr) return QZ_MSG_NO_MEMORY;
  value->u.byteListVal = list;
  int64_t n = 0;
  if (!ReadNumberTo(v, vEnd, '\\', &n)) {
    list->type = static_cast<QZULong32>(NumberIn(v, vEnd));
    return 0;
  }
  list->type = static_cast<QZULong32>(n);
  if (!ReadNumberTo(v, vEnd, '\\', &n)) return 0;
  if (n < 0 || n > vEnd - v) return QZ_MSG_DATA_NOT_DECODED;
  auto count = static_cast<size_t>(n);
  list->bytes = static_cast<unsigned char *>(qz::MemDup(v, count));
  if (list->bytes == nullptr) return QZ_MSG_NO_MEMORY;
  list->numItems = static_cast<QZULong32>(count);
  return 0;
}

/* Attachment description: original size ';' compressed size ';' name. A
 * missing semicolon leaves the description as far as it was read. */
int DecodeAttachment(const RuntimeSessionContext *session, char *v, char *vEnd,
                     QZValueStruct *value) {
  auto *attach = static_cast<QZAttachStruct *>(qz::Calloc(1, sizeof(QZAttachStruct)));
  if (attach == nullptr) return QZ_MSG_NO_MEMORY;
  value->u.attachVal = attach;
  int64_t n = 0;
  if (!ReadNumberTo(v, vEnd, ';', &n)) {
    attach->origSize = static_cast<QZLong32>(NumberIn(v, vEnd));
    return 0;
  }
  attach->origSize = static_cast<QZLong32>(n);
  if (!ReadNumberTo(v, vEnd, ';', &n)) {
    attach->compSize = static_cast<QZLong32>(NumberIn(v, vEnd));
    return 0;
  }
  attach->compSize = static_cast<QZLong32>(n);
  return TransferSerializedCharData(session, v, static_cast<size_t>(vEnd - v), &attach->name);
}

int DecodeReal(char *v, size_t length, QZValueStruct *value) {
  value->u.realVal = 0.0;
  if (length == 0) return 0;
  unsigned char *bytes = nullptr;
  QZULong32 count = 0;
  if (DecodeBase64(v, &bytes, &count) != 0) return QZ_MSG_NO_MEMORY;
  int rc = XdrDecodeDouble(bytes, count, &value->u.realVal);
  std::free(bytes);
  return rc;
}

int DecodeCurrency(char *v, QZValueStruct *value) {
  auto *currency = static_cast<QZCurrencyStruct *>(qz::Calloc(1, sizeof(QZCurrencyStruct)));
  if (currency == nullptr) return QZ_MSG_NO_MEMORY;
  value->u.currencyVal = currency;
  return LoadQZCurrencyStruct(v, currency);
}

}  // namespace

int DecodeValueRecord(const RuntimeSessionContext *session, char *&p, char *end,
                      QZValueStruct *value) {
  int64_t type = 0;
  int64_t length = 0;
  if (!ReadNumberTo(p, end, '\\', &type) || !ReadNumberTo(p, end, '\\', &length)) {
    return QZ_MSG_DATA_NOT_DECODED;
  }
  if (length < 0 || length > end - p) return QZ_MSG_DATA_NOT_DECODED;
  char *v = p;
  char *vEnd = p + length;
  // The separator (or, after the last record, the byte past the text)
  // becomes the value's terminator; the next record starts after it.
  *vEnd = '\0';
  p = vEnd < end ? vEnd + 1 : end;

  value->dataType = static_cast<QZULong32>(type);
  switch (type) {
    case QZ_DATA_TYPE_NULL:
      return 0;
    case QZ_DATA_TYPE_KEYWORD:
      value->u.keyNum = static_cast<QZULong32>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_INTEGER:
      value->u.intVal = static_cast<QZLong32>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_ENUM:
      value->u.enumVal = static_cast<QZULong32>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_TIME:
      value->u.timeVal = static_cast<QZTimestamp>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_BITMASK:
      value->u.maskVal = static_cast<QZULong32>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_DATE:
      value->u.dateVal = static_cast<QZDate>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_TIMEOFDAY:
      value->u.timeOfDayVal = static_cast<QZTime>(NumberIn(v, vEnd));
      return 0;
    case QZ_DATA_TYPE_REAL:
      return DecodeReal(v, static_cast<size_t>(length), value);
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      // All five are the one text pointer of the union.
      return TransferSerializedCharData(session, v, static_cast<size_t>(length), &value->u.charVal);
    case QZ_DATA_TYPE_BYTES:
      return DecodeByteList(v, vEnd, value);
    case QZ_DATA_TYPE_ATTACH:
      return DecodeAttachment(session, v, vEnd, value);
    case QZ_DATA_TYPE_CURRENCY:
      return DecodeCurrency(v, value);
    default:
      return 0;  // a type without a decoding: its data type, no value
  }
}

}  // namespace serial
}  // namespace qz

int TransferSerializedCharData(const RuntimeSessionContext *session, char *bytes, size_t length,
                               char **text) {
  *text = nullptr;
  if (!qz::serial::ConvertsTexts(session)) {
    char *copy = static_cast<char *>(qz::Malloc(length + 1));
    if (copy == nullptr) return QZ_MSG_NO_MEMORY;
    std::memcpy(copy, bytes, length);
    copy[length] = '\0';
    *text = copy;
    return 0;
  }
  // 3 bytes a character plus the terminator, as the conversion needs.
  if (length > (SIZE_MAX - 1) / 3) return QZ_MSG_NO_MEMORY;
  bytes[length] = '\0';
  char *out = static_cast<char *>(qz::Malloc(3 * length + 1));
  if (out == nullptr) return QZ_MSG_NO_MEMORY;
  Qz_xdr_svrclnt_convert(bytes, out, session->serverCodeSet, session->clientCodeSet);
  // Give back what the conversion did not use; a failed shrink keeps the block.
  size_t used = std::strlen(out) + 1;
  if (used < 3 * length + 1) {
    void *smaller = std::realloc(out, used);
    if (smaller != nullptr) out = static_cast<char *>(smaller);
  }
  *text = out;
  return 0;
}

int XdrDecodeDouble(const unsigned char *bytes, size_t length, double *value) {
  *value = 0.0;
  // A real travels as exactly one XDR double; anything shorter or longer is
  // not a real the server wrote.
  if (bytes == nullptr || length != 8) return QZ_MSG_DATA_NOT_DECODED;
  unsigned char copy[8];
  std::memcpy(copy, bytes, sizeof copy);
  XdrStream xdrs;
  slxdrmem_create(GetRPCStatePtr(), &xdrs, reinterpret_cast<char *>(copy), sizeof copy, XDR_DECODE);
  double decoded = 0.0;
  bool ok = qz_xdr_double(&xdrs, &decoded);
  XdrDestroy(&xdrs);
  if (!ok) return QZ_MSG_DATA_NOT_DECODED;
  *value = decoded;
  return 0;
}

int BuildEntryIdFromSerializedData(const char *text, QZEntryIdList *entryId) {
  entryId->numItems = 0;
  entryId->entryIdList = nullptr;
  size_t parts = 1;
  for (const char *bar = mbstrchr(text, '|'); bar != nullptr; bar = mbstrchr(bar + 1, '|')) ++parts;
  auto *ids = static_cast<QZEntryIdType *>(qz::Calloc(parts, sizeof(QZEntryIdType)));
  if (ids == nullptr) return QZ_MSG_NO_MEMORY;
  const char *start = text;
  for (size_t i = 0; i < parts; ++i) {
    const char *bar = i + 1 < parts ? mbstrchr(start, '|') : nullptr;
    size_t n = bar != nullptr ? static_cast<size_t>(bar - start) : std::strlen(start);
    if (n > QZ_MAX_ENTRYID_SIZE) n = QZ_MAX_ENTRYID_SIZE;
    std::memcpy(ids[i], start, n);
    if (bar != nullptr) start = bar + 1;
  }
  entryId->numItems = static_cast<QZULong32>(parts);
  entryId->entryIdList = ids;
  return 0;
}
