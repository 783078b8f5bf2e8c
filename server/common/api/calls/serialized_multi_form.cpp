/*
 * Decoder of the serialized rows of the multi-form search: the header, one
 * line per field naming its id and the alias of its form ("id\alias"), then
 * per row one value record per field. There are no entry ids.
 *
 * The header's counts are checked against the text before anything is
 * allocated from them: every record takes at least four bytes; rows
 * without fields take none, so at most kMaxRowsWithoutFields of them are
 * accepted.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "base/scope_exit.h"
#include "calls/serialized_list.h"
#include "calls/serialized_read.h"

namespace {

constexpr uint64_t kMinRecordBytes = 4;     /* "0\0\" */
constexpr uint64_t kMinFieldLineBytes = 3;  /* "1\" and the newline */
constexpr uint64_t kMaxRowsWithoutFields = 65536;

using qz::serial::DecodeValueRecord;
using qz::serial::ReadCountLine;

/* Field line: id '\' alias newline. The alias is copied as it came, cut to
 * a name's size. */
bool ReadFieldLine(char *&p, char *end, QZMultiSchemaFieldIdStruct *field) {
  int64_t id = 0;
  char *alias = nullptr;
  size_t aliasLength = 0;
  if (!qz::serial::ReadNumberTo(p, end, '\\', &id)) return false;
  if (!qz::serial::TakeLine(p, end, &alias, &aliasLength)) return false;
  field->fieldId = static_cast<QZInternalId>(id);
  if (aliasLength > QZ_MAX_NAME_SIZE) aliasLength = QZ_MAX_NAME_SIZE;
  std::memcpy(field->queryFromAlias, alias, aliasLength);
  field->queryFromAlias[aliasLength] = '\0';
  return true;
}

int DecodeRows(const RuntimeSessionContext *session, char *text, size_t length,
               QZMultiSchemaFieldValueListList *rows, QZULong32 *numMatches) {
  char *p = text;
  char *end = text + length;
  uint64_t numRows = 0;
  uint64_t matches = 0;
  uint64_t numFields = 0;
  if (!ReadCountLine(p, end, &numRows)) return QZ_MSG_DATA_NOT_DECODED;
  if (!ReadCountLine(p, end, &matches)) return QZ_MSG_DATA_NOT_DECODED;
  if (numMatches != nullptr) *numMatches = static_cast<QZULong32>(matches);
  if (!ReadCountLine(p, end, &numFields)) return QZ_MSG_DATA_NOT_DECODED;

  if (numFields > static_cast<uint64_t>(end - p) / kMinFieldLineBytes) {
    return QZ_MSG_DATA_NOT_DECODED;
  }
  QZMultiSchemaFieldIdStruct *fields = nullptr;
  if (numFields > 0) {
    fields = static_cast<QZMultiSchemaFieldIdStruct *>(
        qz::Calloc(numFields, sizeof(QZMultiSchemaFieldIdStruct)));
    if (fields == nullptr) return QZ_MSG_NO_MEMORY;
  }
  qz::ScopeExit releaseFields([&] { std::free(fields); });
  for (uint64_t f = 0; f < numFields; ++f) {
    if (!ReadFieldLine(p, end, &fields[f])) return QZ_MSG_DATA_NOT_DECODED;
  }

  if (numRows == 0) return 0;
  const uint64_t rest = static_cast<uint64_t>(end - p);
  if (numFields == 0 ? numRows > kMaxRowsWithoutFields
                     : numFields > rest / kMinRecordBytes ||
                           numRows > rest / (kMinRecordBytes * numFields)) {
    return QZ_MSG_DATA_NOT_DECODED;
  }

  auto *lists = static_cast<QZMultiSchemaFieldValueList *>(
      qz::Calloc(numRows, sizeof(QZMultiSchemaFieldValueList)));
  if (lists == nullptr) return QZ_MSG_NO_MEMORY;
  rows->multiSchemaFieldValueListList = lists;
  rows->numItems = static_cast<QZULong32>(numRows);
  if (numFields == 0) return 0;
  for (uint64_t r = 0; r < numRows; ++r) {
    auto *values = static_cast<QZMultiSchemaFieldValueStruct *>(
        qz::Calloc(numFields, sizeof(QZMultiSchemaFieldValueStruct)));
    if (values == nullptr) return QZ_MSG_NO_MEMORY;
    lists[r].multiSchemaFieldValueList = values;
    lists[r].numItems = static_cast<QZULong32>(numFields);
    for (uint64_t f = 0; f < numFields; ++f) {
      values[f].fieldId = fields[f];
      int rc = DecodeValueRecord(session, p, end, &values[f].value);
      if (rc != 0) return rc;
    }
  }
  return 0;
}

}  // namespace

int BuildEntryListMultiSchemaFromSerializedData(const RuntimeSessionContext *session, char *text,
                                                size_t length,
                                                QZMultiSchemaFieldValueListList *rows,
                                                QZULong32 *numMatches) {
  if (rows == nullptr) return QZ_MSG_DATA_NOT_DECODED;
  rows->numItems = 0;
  rows->multiSchemaFieldValueListList = nullptr;
  if (text == nullptr) return QZ_MSG_DATA_NOT_DECODED;
  int rc = DecodeRows(session, text, length, rows, numMatches);
  if (rc != 0) FreeQZMultiSchemaFieldValueListList(rows, 0);
  return rc;
}
