/*
 * The entry commands: one handler per API call on entries, named after the
 * call. Every handler follows one pattern: header, prompts in a fixed
 * order, the call between BeginAPICall and EndAPICall, the result header,
 * the return code, the results (only for a code of 0 or 1), the status
 * list, and the release of everything the prompts and the call built.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "output_list.h"

namespace {

/* What every search command asks after the form: qualification, list
 * fields, sort, then the ranges and flags of the command. */
struct ListQuery {
  QZQualifierStruct qualifier = {};
  QZEntryListFieldList fields = {};
  QZSortList sort = {};
  uint32_t firstRetrieve = 0;
  uint32_t maxRetrieve = 0;
  bool wantMatches = false;
  QZBoolean useLocale = 0;
  uint32_t numMatches = 0;

  ~ListQuery() {
    FreeQZQualifierStruct(&qualifier, QZ_FALSE);
    FreeQZEntryListFieldList(&fields, QZ_FALSE);
    FreeQZSortList(&sort, QZ_FALSE);
  }
  void ReadShape() {
    GetQZQualifierStruct(&qualifier);
    GetQZEntryListFieldList(&fields);
    GetQZSortList(&sort);
  }
  void ReadRange() {
    firstRetrieve = GetUnsignedInt("First Retrieve (0): ", 0);
    maxRetrieve = GetUnsignedInt("Maximum number of entries to retrieve (500): ", 500);
  }
  void ReadMatches() { wantMatches = GetQZBoolean("Get number of matches? (F): ", QZ_FALSE) != 0; }
  void ReadLocale() { useLocale = GetQZBoolean("Use Locale for search? (F): ", QZ_FALSE); }
  QZULong32 *Matches() { return wantMatches ? &numMatches : nullptr; }
  void PrintMatches() const {
    if (wantMatches) PrintUInt("Number of matches: ", numMatches);
  }
};

}  // namespace

void PrintCallResult(const char *callName, int code) {
  /* The result header and the return code in one piece. */
  DriverPutResult("\n   ", callName != nullptr ? callName : "", "  results\nReturnCode:  ", ReturnCodeWord(code));
}

bool Succeeded(int code) { return code == 0 || code == 1; }

namespace {

void ReadSchema(char *schema) { GetCharInto("Schema: ", "", schema, sizeof(QZNameType)); }

/* An entry id: its number of parts, then each part (cut to 15 characters).
 * False when its array cannot be allocated. */
void ReadPart(char *part) { CopyField(part, sizeof(QZEntryIdType), GetChar("Entry Id: ", "")); }

/* The parts of an id whose count is read already. */
bool ReadParts(QZEntryIdList *id) {
  id->entryIdList = nullptr;
  if (id->numItems == 0) return true;
  id->entryIdList = static_cast<QZEntryIdType *>(AnswerCalloc(id->numItems, sizeof(QZEntryIdType)));
  if (id->entryIdList == nullptr) {
    id->numItems = 0;
    return false;
  }
  for (uint32_t part = 0; part < id->numItems; ++part) ReadPart(id->entryIdList[part]);
  return true;
}

bool ReadEntryId(QZEntryIdList *id) {
  id->numItems = GetUnsignedInt("Number of Items in EntryId ? (1): ", 1);
  return ReadParts(id);
}

/* The entry id of a one-entry command: its parts in place when they are
 * few, as most are, else on the heap. */
class EntryIdAnswer {
 public:
  EntryIdAnswer() = default;
  EntryIdAnswer(const EntryIdAnswer &) = delete;
  EntryIdAnswer &operator=(const EntryIdAnswer &) = delete;
  ~EntryIdAnswer() {
    if (list.entryIdList != parts_) FreeQZEntryIdList(&list, QZ_FALSE);
  }
  /* ReadEntryId into the answer. */
  bool Read() {
    list.numItems = GetUnsignedInt("Number of Items in EntryId ? (1): ", 1);
    if (list.numItems > kIdParts) return ReadParts(&list);
    memset(parts_, 0, sizeof parts_);
    list.entryIdList = list.numItems > 0 ? parts_ : nullptr;
    for (uint32_t part = 0; part < list.numItems; ++part) ReadPart(parts_[part]);
    return true;
  }
  QZEntryIdList list = {0, nullptr};

 private:
  QZEntryIdType parts_[kIdParts];
};

void ReadFieldIds(QZInternalIdList *ids) {
  DriverPutPrompt("Ids of fields to retrieve:\n");
  GetQZInternalIdList(ids);
}

void ReadFieldValues(const char *title, QZFieldValueList *values) {
  DriverPutPrompt(title);
  GetQZFieldValueList(values);
}

int MallocFailure(const char *callName) {
  DriverPrintMallocCallError(callName);
  return 2;
}

}  // namespace

int FinishStatus(QZStatusList *status, int code) {
  PrintQZStatusList(status);
  FreeQZStatusList(status, QZ_FALSE);
  return code;
}

int APIQZGetEntry() {
  DriverPrintHeader("GET ENTRY");
  QZNameType schema;
  EntryIdAnswer id;
  QZInternalIdList fields = {0, nullptr};
  ReadSchema(schema);
  if (!id.Read()) return MallocFailure("GetEntry");
  ReadFieldIds(&fields);
  QZFieldValueList values = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetEntry(GetControlStructPtr(), schema, &id.list, &fields, &values, status);
  };
  int code = RunAPICall("QZGetEntry", call, [&] { PrintQZFieldValueList(&values); });
  FreeQZInternalIdList(&fields, QZ_FALSE);
  if (Succeeded(code)) FreeQZFieldValueList(&values, QZ_FALSE);
  return code;
}

int APIQZGetMultipleEntries() {
  DriverPrintHeader("GET MULTIPLE ENTRIES");
  QZNameType schema;
  ReadSchema(schema);
  OutputList<QZEntryIdListList, FreeQZEntryIdListList> ids;
  ids->numItems = GetUnsignedInt("Number of Entries in EntryId List ? (1): ", 1);
  if (ids->numItems > 0) {
    ids->entryIdListList = static_cast<QZEntryIdList *>(AnswerCalloc(ids->numItems, sizeof(QZEntryIdList)));
    if (ids->entryIdListList == nullptr) {
      ids->numItems = 0;
      return MallocFailure("GetMultipleEntries");
    }
  }
  for (uint32_t i = 0; i < ids->numItems; ++i) {
    DriverPrintPrompt("Enter entry id number %u\n", static_cast<unsigned>(i + 1));
    if (!ReadEntryId(&ids->entryIdListList[i])) return MallocFailure("GetMultipleEntries");
  }
  OutputList<QZInternalIdList, FreeQZInternalIdList> fields;
  ReadFieldIds(fields);
  OutputList<QZBooleanList, FreeQZBooleanList> exists;
  OutputList<QZFieldValueListList, FreeQZFieldValueListList> values;
  auto call = [&](QZStatusList *status) {
    return QZGetMultipleEntries(GetControlStructPtr(), schema, ids, fields, exists, values, status);
  };
  return RunAPICall("QZGetMultipleEntries", call, [&] {
    PrintQZBooleanList("Entry exists list", exists);
    PrintQZFieldValueListList(values);
  });
}

int APIQZSetEntry() {
  DriverPrintHeader("SET ENTRY");
  QZNameType schema;
  EntryIdAnswer id;
  ReadSchema(schema);
  if (!id.Read()) return MallocFailure("SetEntry");
  QZFieldValueList values = {0, nullptr};
  ReadFieldValues("Field/value pairs to set:\n", &values);
  QZTimestamp getTime = GetQZTimestamp("Time of Get operation (0): ", 0);
  uint32_t option = GetUnsignedInt("SetEntry option ? (0): ", 0);
  auto call = [&](QZStatusList *status) {
    return QZSetEntry(GetControlStructPtr(), schema, &id.list, &values, getTime, option, status);
  };
  int code = RunAPICall("QZSetEntry", call);
  FreeQZFieldValueList(&values, QZ_FALSE);
  return code;
}

int APIQZCreateEntry() {
  DriverPrintHeader("CREATE ENTRY");
  QZNameType schema;
  ReadSchema(schema);
  QZFieldValueList values = {0, nullptr};
  ReadFieldValues("Field/value pairs to create:\n", &values);
  QZEntryIdType newId = "";
  auto call = [&](QZStatusList *status) {
    return QZCreateEntry(GetControlStructPtr(), schema, &values, newId, status);
  };
  int code = RunAPICall("QZCreateEntry", call, [&] {
    PrintChar("Entry id: ", newId);
    SaveCreateEntryId(newId);
  });
  FreeQZFieldValueList(&values, QZ_FALSE);
  return code;
}

int APIQZDeleteEntry() {
  DriverPrintHeader("DELETE ENTRY");
  QZNameType schema;
  EntryIdAnswer id;
  ReadSchema(schema);
  if (!id.Read()) return MallocFailure("DeleteEntry");
  uint32_t option = GetUnsignedInt("DeleteEntry option ? (0): ", 0);
  auto call = [&](QZStatusList *status) {
    return QZDeleteEntry(GetControlStructPtr(), schema, &id.list, option, status);
  };
  int code = RunAPICall("QZDeleteEntry", call);
  return code;
}

int APIQZMergeEntry() {
  DriverPrintHeader("MERGE ENTRY");
  QZNameType schema;
  ReadSchema(schema);
  QZFieldValueList values = {0, nullptr};
  ReadFieldValues("Field/value pairs to merge:\n", &values);
  uint32_t mergeType = GetUnsignedInt("Operation on duplicate entry (error, new ID, overwrite, merge) (1-4): ", 4);
  QZEntryIdType newId = "";
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZMergeEntry(GetControlStructPtr(), schema, &values, mergeType, newId, &status);
  EndAPICall(&status);
  PrintCallResult("QZMergeEntry", code);
  /* The id prints whatever the code: empty when the merge failed. */
  PrintChar("Entry id: ", newId);
  FinishStatus(&status, code);
  FreeQZFieldValueList(&values, QZ_FALSE);
  return code;
}

int APIQZGetListEntry() {
  DriverPrintHeader("GETLIST ENTRY");
  QZNameType schema;
  ReadSchema(schema);
  ListQuery query;
  query.ReadShape();
  query.ReadRange();
  query.ReadMatches();
  query.ReadLocale();
  QZEntryListList entries = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListEntry(GetControlStructPtr(), schema, &query.qualifier, &query.fields, &query.sort,
                          query.firstRetrieve, query.maxRetrieve, query.useLocale, &entries, query.Matches(), status);
  };
  int code = RunAPICall("QZGetListEntry", call, [&] {
    PrintQZEntryListList(&entries);
    query.PrintMatches();
    SaveEntryListEntryIds(&entries);
  });
  if (Succeeded(code)) FreeQZEntryListList(&entries, QZ_FALSE);
  return code;
}

int APIQZGetListEntryWithFields() {
  DriverPrintHeader("GETLIST ENTRY WITH FIELDS");
  QZNameType schema;
  ReadSchema(schema);
  ListQuery query;
  query.ReadShape();
  query.ReadRange();
  query.ReadMatches();
  query.ReadLocale();
  QZEntryListFieldValueList entries = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetListEntryWithFields(GetControlStructPtr(), schema, &query.qualifier, &query.fields, &query.sort,
                                    query.firstRetrieve, query.maxRetrieve, query.useLocale, &entries, query.Matches(),
                                    status);
  };
  int code = RunAPICall("QZGetListEntryWithFields", call, [&] {
    PrintQZEntryListFieldValueList(&entries);
    query.PrintMatches();
    SaveEntryListFieldValueEntryIds(&entries);
  });
  if (Succeeded(code)) FreeQZEntryListFieldValueList(&entries, QZ_FALSE);
  return code;
}

int APIQZGetOneEntryWithFields() {
  DriverPrintHeader("GETONE ENTRY WITH FIELDS");
  QZNameType schema;
  ReadSchema(schema);
  ListQuery query;
  query.ReadShape();
  query.ReadMatches();
  query.ReadLocale();
  QZEntryListFieldValueList entries = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetOneEntryWithFields(GetControlStructPtr(), schema, &query.qualifier, &query.fields, &query.sort,
                                   query.useLocale, &entries, query.Matches(), status);
  };
  int code = RunAPICall("QZGetOneEntryWithFields", call, [&] {
    PrintQZEntryListFieldValueList(&entries);
    query.PrintMatches();
    SaveEntryListFieldValueEntryIds(&entries);
  });
  if (Succeeded(code)) FreeQZEntryListFieldValueList(&entries, QZ_FALSE);
  return code;
}

int APIQZGetListEntryBlocks() {
  DriverPrintHeader("GETLIST ENTRY BLOCKS");
  QZNameType schema;
  ReadSchema(schema);
  ListQuery query;
  query.ReadShape();
  uint32_t rowsPerBlock = GetUnsignedInt("Number of Rows Per Block (0): ", 0);
  query.ReadRange();
  query.ReadMatches();
  bool wantRows = GetQZBoolean("Get number of returned rows? (F): ", QZ_FALSE) != 0;
  query.ReadLocale();
  QZEntryBlockList blocks = {0, nullptr};
  QZULong32 rows = 0;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused()
                 ? 2
                 : QZGetListEntryBlocks(GetControlStructPtr(), schema, &query.qualifier, &query.fields, &query.sort,
                                        rowsPerBlock, query.firstRetrieve, query.maxRetrieve, query.useLocale, &blocks,
                                        wantRows ? &rows : nullptr, query.Matches(), &status);
  EndAPICall(&status);
  PrintCallResult("QZGetListEntryBlocks", code);
  if (Succeeded(code)) {
    uint32_t count = blocks.entryBlockList != nullptr ? blocks.numItems : 0;
    for (uint32_t i = 0; i < count; ++i) {
      /* Each block read reports through the call's status list: what
       * prints at the end is the last read's. */
      FreeQZStatusList(&status, QZ_FALSE);
      QZEntryListFieldValueList entries = {0, nullptr};
      QZGetEntryBlock(&blocks, i, &entries, &status);
      PrintQZEntryListFieldValueList(&entries);
      FreeQZEntryListFieldValueList(&entries, QZ_FALSE);
    }
    PrintQZEntryBlockList(&blocks);
    query.PrintMatches();
    if (wantRows) PrintUInt("Number of returned rows: ", rows);
  }
  FinishStatus(&status, code);
  FreeQZEntryBlockList(&blocks, QZ_FALSE);
  return code;
}

int APIQZGetEntryStatistics() {
  DriverPrintHeader("GET ENTRY STATISTICS");
  QZNameType schema;
  ReadSchema(schema);
  QZQualifierStruct qualifier;
  GetQZQualifierStruct(&qualifier);
  DriverPutPrompt("Target Expression:\n");
  QZFieldValueOrArithStruct target;
  GetQZFieldValueOrArithStruct(&target);
  uint32_t operation = GetUnsignedInt("Statistic operation to perform (Count,Sum,Avg,Min,Max) (1-5)(1): ", 1);
  DriverPutPrompt("Ids of fields to group statistics by:\n");
  QZInternalIdList groupBy = {0, nullptr};
  GetQZInternalIdList(&groupBy);
  QZStatisticsResultList results = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetEntryStatistics(GetControlStructPtr(), schema, &qualifier, &target, operation, &groupBy, &results,
                                status);
  };
  int code = RunAPICall("QZGetEntryStatistics", call, [&] { PrintQZStatisticsResultList("", &results); });
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  FreeQZFieldValueOrArithStruct(&target, QZ_FALSE);
  FreeQZInternalIdList(&groupBy, QZ_FALSE);
  if (Succeeded(code)) FreeQZStatisticsResultList(&results, QZ_FALSE);
  return code;
}

int APIQZGetEntryBLOB() {
  DriverPrintHeader("GET ENTRY BLOB");
  QZNameType schema;
  EntryIdAnswer id;
  ReadSchema(schema);
  if (!id.Read()) return MallocFailure("GetEntryBLOB");
  QZInternalId fieldId = GetULong32("Field Id: ", 1);
  QZLocStruct location;
  GetQZLocStructForGet(&location);
  auto call = [&](QZStatusList *status) {
    return QZGetEntryBLOB(GetControlStructPtr(), schema, &id.list, fieldId, &location, status);
  };
  int code = RunAPICall("QZGetEntryBLOB", call);
  FreeQZLocStruct(&location, QZ_FALSE);
  return code;
}

int APIQZServiceEntry() {
  DriverPrintHeader("SERVICE ENTRY");
  QZNameType schema;
  EntryIdAnswer id;
  ReadSchema(schema);
  if (!id.Read()) return MallocFailure("ServiceEntry");
  QZFieldValueList values = {0, nullptr};
  ReadFieldValues("Field/value pairs to service:\n", &values);
  QZInternalIdList fields = {0, nullptr};
  ReadFieldIds(&fields);
  QZFieldValueList out = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2
                             : QZServiceEntry(GetControlStructPtr(), schema, &id.list, &values,
                                              fields.numItems > 0 ? &fields : nullptr, &out, &status);
  EndAPICall(&status);
  PrintCallResult("QZServiceEntry", code);
  bSvcEntryCall = true;
  if (Succeeded(code)) PrintQZFieldValueList(&out);
  FinishStatus(&status, code);
  bSvcEntryCall = false;
  FreeQZFieldValueList(&values, QZ_FALSE);
  FreeQZInternalIdList(&fields, QZ_FALSE);
  if (Succeeded(code)) FreeQZFieldValueList(&out, QZ_FALSE);
  return code;
}

int APIQZLoadQZQualifierStruct() {
  DriverPrintHeader("LOAD QZQualifierStruct");
  QZNameType schema;
  ReadSchema(schema);
  char displayTag[kLineSize];
  CopyField(displayTag, sizeof displayTag, GetChar("Display Tag (): ", ""));
  char text[kLineSize];
  CopyField(text, sizeof text, GetChar("Qualification string: ", ""));
  QZQualifierStruct qualifier;
  memset(&qualifier, 0, sizeof qualifier);
  auto call = [&](QZStatusList *status) {
    return QZLoadQZQualifierStruct(GetControlStructPtr(), schema, displayTag, text, &qualifier, status);
  };
  int code = RunAPICall("QZLoadQZQualifierStruct", call, [&] { PrintQZQualifierStruct("", &qualifier); });
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  return code;
}
