/*
 * Decoder of the serialized entry list of a search with field values: the
 * header, the field lines, then per entry its id line and one value record
 * per field other than field 1 (the entry id field, whose value is the id
 * line itself).
 *
 * Before anything is allocated from the header's counts, they are checked
 * against the text that follows: every entry needs its id line and every
 * record at least four bytes, and field 1, which costs no bytes, may be
 * named at most kMaxEntryIdFields times, so the decoded list can never grow
 * beyond a fixed multiple of the text.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "base/scope_exit.h"
#include "calls/serialized_list.h"
#include "calls/serialized_read.h"
#include "runtime/runtime_context.h"
#include "wire/wire_text.h"

namespace {

constexpr QZInternalId kEntryIdField = 1;
/* Times a field list may name field 1: each copies the whole id line. */
constexpr uint64_t kMaxEntryIdFields = 16;
/* Bytes of the shortest value record: "0\0\" (its separator may be the
 * text's end). */
constexpr uint64_t kMinRecordBytes = 4;

using qz::serial::DecodeValueRecord;
using qz::serial::ReadCountLine;
using qz::serial::TakeLine;

/* The id line in the client's code set: the line itself, or a converted
 * copy in `converted` (freed by the caller). */
int ClientIdLine(const RuntimeSessionContext *session, char *line, size_t lineLength,
                 char **converted, const char **result) {
  *converted = nullptr;
  *result = line;
  if (!qz::serial::ConvertsTexts(session)) return 0;
  if (lineLength > (SIZE_MAX - 1) / 3) return QZ_MSG_NO_MEMORY;
  char *out = static_cast<char *>(qz::Malloc(3 * lineLength + 1));
  if (out == nullptr) return QZ_MSG_NO_MEMORY;
  Qz_xdr_svrclnt_convert(line, out, session->serverCodeSet, session->clientCodeSet);
  *converted = out;
  *result = out;
  return 0;
}

int DecodeEntry(const RuntimeSessionContext *session, char *&p, char *end,
                const QZInternalId *fieldIds, QZULong32 numFields,
                QZEntryListFieldValueStruct *entry) {
  char *line = nullptr;
  size_t lineLength = 0;
  if (!TakeLine(p, end, &line, &lineLength)) return QZ_MSG_DATA_NOT_DECODED;
  char *converted = nullptr;
  const char *idLine = nullptr;
  int rc = ClientIdLine(session, line, lineLength, &converted, &idLine);
  if (rc != 0) return rc;
  qz::ScopeExit release([&] { std::free(converted); });

  rc = BuildEntryIdFromSerializedData(idLine, &entry->entryId);
  if (rc != 0) return rc;
  auto *values = static_cast<QZFieldValueList *>(qz::Calloc(1, sizeof(QZFieldValueList)));
  if (values == nullptr) return QZ_MSG_NO_MEMORY;
  entry->entryValues = values;
  if (numFields == 0) return 0;
  values->fieldValueList =
      static_cast<QZFieldValueStruct *>(qz::Calloc(numFields, sizeof(QZFieldValueStruct)));
  if (values->fieldValueList == nullptr) return QZ_MSG_NO_MEMORY;
  values->numItems = numFields;

  for (QZULong32 f = 0; f < numFields; ++f) {
    QZFieldValueStruct &pair = values->fieldValueList[f];
    pair.fieldId = fieldIds[f];
    if (pair.fieldId == kEntryIdField) {
      pair.value.dataType = QZ_DATA_TYPE_CHAR;
      pair.value.u.charVal = qz::Strdup(idLine);
      if (pair.value.u.charVal == nullptr) return QZ_MSG_NO_MEMORY;
      continue;
    }
    rc = DecodeValueRecord(session, p, end, &pair.value);
    if (rc != 0) return rc;
  }
  return 0;
}

int DecodeEntries(const RuntimeSessionContext *session, char *text, size_t length,
                  QZEntryListFieldValueList *entryList, QZULong32 *numMatches) {
  char *p = text;
  char *end = text + length;
  uint64_t numEntries = 0;
  uint64_t matches = 0;
  uint64_t numFields = 0;
  if (!ReadCountLine(p, end, &numEntries)) return QZ_MSG_DATA_NOT_DECODED;
  if (!ReadCountLine(p, end, &matches)) return QZ_MSG_DATA_NOT_DECODED;
  if (numMatches != nullptr) *numMatches = static_cast<QZULong32>(matches);
  if (!ReadCountLine(p, end, &numFields)) return QZ_MSG_DATA_NOT_DECODED;

  // Each field line takes at least two bytes.
  if (numFields > static_cast<uint64_t>(end - p) / 2) return QZ_MSG_DATA_NOT_DECODED;
  QZInternalId *fieldIds = nullptr;
  if (numFields > 0) {
    fieldIds = static_cast<QZInternalId *>(qz::Calloc(numFields, sizeof(QZInternalId)));
    if (fieldIds == nullptr) return QZ_MSG_NO_MEMORY;
  }
  qz::ScopeExit releaseIds([&] { std::free(fieldIds); });
  uint64_t idFields = 0;
  for (uint64_t f = 0; f < numFields; ++f) {
    int64_t id = 0;
    if (!qz::serial::ReadNumberTo(p, end, '\n', &id)) return QZ_MSG_DATA_NOT_DECODED;
    fieldIds[f] = static_cast<QZInternalId>(id);
    if (fieldIds[f] == kEntryIdField) ++idFields;
  }

  // What the rest of the text can hold: each entry an id line (at least its
  // newline) and its records. Divisions instead of products: no overflow.
  if (numEntries == 0) return 0;
  const uint64_t rest = static_cast<uint64_t>(end - p);
  const uint64_t recordFields = numFields - idFields;
  if (idFields > kMaxEntryIdFields || recordFields > rest / kMinRecordBytes) {
    return QZ_MSG_DATA_NOT_DECODED;
  }
  if (numEntries > rest / (1 + kMinRecordBytes * recordFields)) return QZ_MSG_DATA_NOT_DECODED;

  auto *entries = static_cast<QZEntryListFieldValueStruct *>(
      qz::Calloc(numEntries, sizeof(QZEntryListFieldValueStruct)));
  if (entries == nullptr) return QZ_MSG_NO_MEMORY;
  entryList->entryListFieldValueList = entries;
  entryList->numItems = static_cast<QZULong32>(numEntries);
  for (uint64_t e = 0; e < numEntries; ++e) {
    int rc = DecodeEntry(session, p, end, fieldIds, static_cast<QZULong32>(numFields), &entries[e]);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace

int BuildEntryListFromSerializedData(const RuntimeSessionContext *session, char *text,
                                     size_t length, QZEntryListFieldValueList *entryList,
                                     QZULong32 *numMatches) {
  if (entryList == nullptr) return QZ_MSG_DATA_NOT_DECODED;
  entryList->numItems = 0;
  entryList->entryListFieldValueList = nullptr;
  if (text == nullptr) return QZ_MSG_DATA_NOT_DECODED;
  int rc = DecodeEntries(session, text, length, entryList, numMatches);
  if (rc != 0) FreeQZEntryListFieldValueList(entryList, 0);
  return rc;
}
