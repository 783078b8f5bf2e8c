/*
 * Result-log printers of entry results: entry lists, entries with their
 * values, entry blocks, bulk-transaction results, object change times and
 * multi-form rows; and the diary and status-history printers, which decode
 * the stored text on the current session before they list it.
 */
#include <atomic>
#include <cstdio>
#include <cstring>

#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "session/reslog_internal.h"
#include "session/session_uses.h"

using qz::session::IsPasswordField;

/* The decoders belong to the API calls, a layer above this one, which
 * install them (SetStoredTextDecoders); a decoder not installed prints as a
 * failed decode (ERROR 91 naming it). */
namespace {
// Process-wide function pointers, atomic so that SetStoredTextDecoders may run while other threads
// print. Null, the starting value, means not installed; PrintDecoded tests for it before calling.
std::atomic<QZStoredDiaryDecoder> gDiaryDecoder{nullptr};
std::atomic<QZStoredStatusHistoryDecoder> gStatusHistoryDecoder{nullptr};
}  // namespace

namespace qz::session {

// The two stores are separate, not one step. That is enough because each printer loads just the
// one decoder it needs. Passing nullptr uninstalls a decoder, and its printer goes back to
// reporting a failed decode.
void SetStoredTextDecoders(QZStoredDiaryDecoder diary, QZStoredStatusHistoryDecoder statusHistory) {
  gDiaryDecoder.store(diary);
  gStatusHistoryDecoder.store(statusHistory);
}

}  // namespace qz::session

/* The calling thread's current session (session records). */
struct SessionControlBlock;
// The struct is only declared, so this code cannot look inside it; SessionControl passes the
// pointer straight on to SessionHandleOf.
SessionControlBlock *GetSessionControlBlockPtr(const QZControlStruct *control, QZStatusList *status);

using reslog::Text;

namespace {

/* "<label><first part>|<part>...\n"; nothing for an id without parts. */
void PrintEntryId(const char *label, const QZEntryIdList &id) {
  // Both tests are needed: the first part is read without a further check, and a count may come
  // with no array.
  if (id.numItems == 0 || id.entryIdList == nullptr) return;
  // The precision bounds the read, so a part that fills all QZ_MAX_ENTRYID_SIZE characters prints
  // correctly even without a terminator. Parts "A1" and "B2" come out as "A1|B2".
  QZAPIPrint("%s%.*s", label, QZ_MAX_ENTRYID_SIZE, id.entryIdList[0]);
  for (QZULong32 i = 1; i < id.numItems; ++i) QZAPIPrint("|%.*s", QZ_MAX_ENTRYID_SIZE, id.entryIdList[i]);
  QZAPIPrint("\n");
}

/* The indent of diary and status-history lines: the label's leading
 * blanks and three more (none past 49). */
size_t ListIndent(const char *label) {
  size_t n = strspn(Text(label), " ");
  // A label without leading blanks gives 3 and one with 6 gives 9. With 46 blanks the result is
  // 49, the largest; with 47 it drops to 0. The callers size their blank buffers by this bound, so
  // raising it means enlarging them too.
  return n + 3 > 49 ? 0 : n + 3;
}

// Takes a plain address so that one test serves both decoder types. When it returns true it has
// already put the error into the status list, which the caller must release.
bool DecoderMissing(const void *address, const char *name, QZStatusList *status) {
  if (address != nullptr) return false;
  char text[96];
  snprintf(text, sizeof text, "%s is not available in this library", name);
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 91, text);
  return true;
}

/* A control record that carries only the current session. */
QZControlStruct SessionControl() {
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(GetSessionControlBlockPtr(nullptr, nullptr));
  return control;
}

/* Decodes a stored text on the current session and prints the list it
 * holds; a decode that fails (or a decoder not installed) prints
 * "<label>   DECODE <what> FAILURE" and the decoder's status list. */
template <typename List>
void PrintDecoded(const char *label, const char *stored,
                  int (*decode)(QZControlStruct *, const char *, List *, QZStatusList *), const char *decoderName,
                  const char *what, void (*print)(const char *, const List *), void (*release)(List *, QZBoolean)) {
  QZControlStruct control = SessionControl();
  // Both lists start empty so that the releases at the end have defined input even when no decoder
  // ran.
  List list{0, nullptr};
  QZStatusList status{0, nullptr};
  // The conditional calls the decoder only when it is installed; otherwise DecoderMissing has
  // filled the status and the code is set as if a decode had failed.
  int rc = DecoderMissing(reinterpret_cast<const void *>(decode), decoderName, &status)
               ? QZ_RETURN_ERROR
               : decode(&control, stored, &list, &status);
  // A code below QZ_RETURN_ERROR, such as a warning, still prints the list, and messages in the
  // status list are then released without being printed.
  if (rc >= QZ_RETURN_ERROR) {
    QZAPIPrint("%s   DECODE %s FAILURE\n", Text(label), what);
    QZAPIPrintResQZStatusList(&status);
  } else {
    print(label, &list);
  }
  // Reached on success and failure alike. Both list headers are locals on the stack, so only the
  // memory they point to can be released here.
  release(&list, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
}

}  // namespace

void QZAPIPrintResQZDiaryList(const char *label, const QZDiaryList *list) {
  // A null list or a null array counts as zero items, so the count line still prints and the loop
  // does not run.
  QZULong32 n = list != nullptr && list->diaryList != nullptr ? list->numItems : 0;
  QZAPIPrint("%s %u diary entries\n", Text(label), n);
  size_t indent = ListIndent(label);
  // This buffer has no terminator; it must be printed with a precision, which ListIndent keeps at
  // 49 or less.
  char blanks[64];
  memset(blanks, ' ', sizeof blanks);
  char textLabel[64];
  // The text of an entry sits three columns deeper than its time and user line. "(diary)" gives an
  // indent of 3 and a text indent of 6; the largest sum is 49 + 3 = 52, which leaves room for the
  // terminator in 64 characters.
  size_t textIndent = indent == 0 ? 3 : indent + 3;
  memset(textLabel, ' ', textIndent);
  textLabel[textIndent] = '\0';
  for (QZULong32 i = 0; i < n; ++i) {
    const QZDiaryStruct &d = list->diaryList[i];
    QZAPIPrint("%.*s %d   %s\n", static_cast<int>(indent), blanks, d.timeVal, d.user);
    QZAPIPrintResChar(textLabel, d.value);
  }
}

void QZAPIPrintResQZStatusHistoryList(const char *label, const QZStatusHistoryList *list) {
  QZULong32 n = list != nullptr && list->statusHistoryList != nullptr ? list->numItems : 0;
  QZAPIPrint("%s %u stat hist items\n", Text(label), n);
  int indent = static_cast<int>(ListIndent(label));
  const char blanks[] = "                                                  ";
  for (QZULong32 i = 0; i < n; ++i) {
    const QZStatusHistoryStruct &h = list->statusHistoryList[i];
    // An item without a user keeps its line and its number, so the numbers printed remain the
    // positions in the array.
    if (h.user[0] == '\0')
      QZAPIPrint("%.*s %d - \n", indent, blanks, static_cast<int>(i));
    else
      QZAPIPrint("%.*s %d - %d   %s\n", indent, blanks, static_cast<int>(i), h.timeVal, h.user);
  }
}

// The decoder is loaded once and handed over as an argument, so the null test and the call in
// PrintDecoded use the same pointer even if another thread changes it in between.
void QZAPIPrintResDiary(const char *label, const char *diaryText) {
  PrintDecoded(label, diaryText, gDiaryDecoder.load(), "QZDecodeDiary", "DIARY", QZAPIPrintResQZDiaryList,
               FreeQZDiaryList);
}

void QZAPIPrintResStatusHistory(const char *label, const char *statHistText) {
  PrintDecoded(label, statHistText, gStatusHistoryDecoder.load(), "QZDecodeStatusHistory", "STATUS-HISTORY",
               QZAPIPrintResQZStatusHistoryList, FreeQZStatusHistoryList);
}

void QZAPIPrintResQZEntryListStruct(const QZEntryListStruct *entry) {
  QZAPIPrint("   Entry List Struct:\n");
  // An entry without an id ends after its heading; its short description is not printed either.
  if (entry == nullptr || entry->entryId.numItems == 0 || entry->entryId.entryIdList == nullptr) return;
  PrintEntryId("      Entry Id: ", entry->entryId);
  QZAPIPrintResChar("      Short Description:", entry->shortDesc);
}

void QZAPIPrintResQZEntryListList(const QZEntryListList *list) {
  QZULong32 n = list != nullptr && list->entryListList != nullptr ? list->numItems : 0;
  QZAPIPrint("Entry List List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZEntryListStruct(&list->entryListList[i]);
}

void QZAPIPrintResQZEntryListFieldValueStruct(const QZEntryListFieldValueStruct *entry) {
  QZAPIPrint("Entry List Struct:\n");
  if (entry == nullptr || entry->entryId.numItems == 0 || entry->entryId.entryIdList == nullptr) return;
  PrintEntryId("   Entry Id: ", entry->entryId);
  QZAPIPrint("   Entry Field/Value List:\n");
  // The heading above prints even when the entry carries no value list.
  if (entry->entryValues != nullptr) QZAPIPrintResQZFieldValueList("   ", entry->entryValues);
}

void QZAPIPrintResQZEntryListFieldValueList(const QZEntryListFieldValueList *list) {
  QZULong32 n = list != nullptr && list->entryListFieldValueList != nullptr ? list->numItems : 0;
  QZAPIPrint("Entry List Field Value List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) QZAPIPrintResQZEntryListFieldValueStruct(&list->entryListFieldValueList[i]);
}

void QZAPIPrintResQZEntryBlockList(const QZEntryBlockList *list) {
  QZULong32 n = list != nullptr && list->entryBlockList != nullptr ? list->numItems : 0;
  QZAPIPrint("Entry Block List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) {
    QZAPIPrint("Entry Block:\n");
    // Only the size of a block is logged; its contents are not walked.
    QZAPIPrint("   Block size: %d\n", static_cast<QZLong32>(list->entryBlockList[i].numItems));
  }
}

void QZAPIPrintQZBulkEntryReturnList(const QZBulkEntryReturnList *list) {
  // A null list prints nothing here, whereas a list with a null array prints a count of 0.
  if (list == nullptr) return;
  QZULong32 n = list->bulkEntryReturnList != nullptr ? list->numItems : 0;
  QZAPIPrint("Bulk Entry Result List : %u items\n", n);
  const char *six = "      ";
  for (QZULong32 i = 0; i < n; ++i) {
    const QZBulkEntryReturn &r = list->bulkEntryReturnList[i];
    QZAPIPrint("   Entry Call Type : %u\n", r.entryCallType);
    // The call type tells which union member is valid, so no result may be read before it is
    // known. An unknown type leaves only its number, printed above, in the log.
    switch (r.entryCallType) {
      case QZ_BULK_ENTRY_CREATE:
      case QZ_BULK_ENTRY_MERGE: {
        // Create and merge results share one type but are separate union members, so the member
        // must still be chosen by call type.
        const QZEntryReturn &e = r.entryCallType == QZ_BULK_ENTRY_CREATE ? r.u.createEntryRet : r.u.mergeEntryRet;
        QZAPIPrintResChar("      Entry id: ", e.entryId);
        QZAPIPrintResQZStatusListIndent(six, &e.status);
        break;
      }
      case QZ_BULK_ENTRY_SET: QZAPIPrintResQZStatusListIndent(six, &r.u.setEntryRet); break;
      case QZ_BULK_ENTRY_DELETE: QZAPIPrintResQZStatusListIndent(six, &r.u.deleteEntryRet); break;
      case QZ_BULK_ENTRY_XML_DELETE: QZAPIPrintResQZStatusListIndent(six, &r.u.xmlDeleteEntryRet); break;
      case QZ_BULK_ENTRY_XML_CREATE:
      case QZ_BULK_ENTRY_XML_SET: {
        const QZXMLEntryReturn &x =
            r.entryCallType == QZ_BULK_ENTRY_XML_CREATE ? r.u.xmlCreateEntryRet : r.u.xmlSetEntryRet;
        QZAPIPrint("      %s\n", Text(x.outputDoc));
        QZAPIPrintResQZStatusListIndent(six, &x.status);
        break;
      }
      default: break;
    }
  }
}

void QZAPIPrintQZObjectChangeTimestampList(const QZObjectChangeTimestampList *list) {
  // There is no heading or count line here, so an empty list leaves no trace in the log.
  QZULong32 n = list != nullptr && list->objectChanges != nullptr ? list->numItems : 0;
  for (QZULong32 i = 0; i < n; ++i) {
    const QZObjectChangeTimestamps &t = list->objectChanges[i];
    QZAPIPrint("   Object %d \tcreated %d\tmodified %d\tdeleted %d\n", static_cast<QZLong32>(t.objectType),
               t.createTime, t.changeTime, t.deleteTime);
  }
}

void QZAPIPrintResQZMultiSchemaFieldValueStruct(const QZMultiSchemaFieldValueStruct *value) {
  QZAPIPrint("Multi Schema Field Value Struct:\n");
  if (value == nullptr) return;
  QZAPIPrint("   Entry Result Set: %s\n", value->fieldId.queryFromAlias);
  QZAPIPrint("   Entry ID: %d\n", static_cast<QZLong32>(value->fieldId.fieldId));
  QZAPIPrint("   Entry Field/Value List:\n");
  // Field 15 holds status history as stored text, which is decoded into one line per item. Other
  // values must go through PrintValue, because that is where the text of password fields is
  // masked.
  if (value->fieldId.fieldId == 15 && value->value.dataType == QZ_DATA_TYPE_CHAR)
    QZAPIPrintResStatusHistory("Value:", value->value.u.charVal);
  else
    reslog::PrintValue("", &value->value, IsPasswordField(value->fieldId.fieldId));
}

void QZAPIPrintResQZMultiSchemaFieldValueListList(const QZMultiSchemaFieldValueListList *list) {
  QZULong32 n = list != nullptr && list->multiSchemaFieldValueListList != nullptr ? list->numItems : 0;
  QZAPIPrint("Multi Schema Field Value List List: %u items\n", n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZMultiSchemaFieldValueList &row = list->multiSchemaFieldValueListList[i];
    // Each row gets the same null check as the outer list and prints its own count, so an empty
    // row still shows as 0 items.
    QZULong32 m = row.multiSchemaFieldValueList != nullptr ? row.numItems : 0;
    QZAPIPrint("Multi Schema Field Value List: %u items\n", m);
    for (QZULong32 k = 0; k < m; ++k) QZAPIPrintResQZMultiSchemaFieldValueStruct(&row.multiSchemaFieldValueList[k]);
  }
}
