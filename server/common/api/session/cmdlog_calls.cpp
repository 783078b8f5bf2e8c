/*
 * The per-call command-log writers, driven by the table in
 * cmdlog_calls.def: each row names the header call name, the driver's
 * command word, the kind of header and the argument items in order. One
 * routine reads a row's items and writes the lines of the arguments the
 * writer received; the handful of items that do not follow a structure
 * writer (form types with their hidden flag, field defaults, schedules,
 * export items, signals, placeholders for files and passwords) are entries
 * of the item table below.
 */
#include "session/cmdlog_calls.h"

#include <atomic>
#include <cstring>

#include "session/cmdlog_structs.h"

using qz::session::CurrentCallLogHooks;
using qz::session::kCmdLogPasswordPlaceholder;

using cmdlog::Out;

namespace {

/* One argument of a writer: a pointer or a number. */
struct CmdArg {
  const void *ptr = nullptr;
  long long num = 0;
  bool isPtr = true;
  template <typename T>
  CmdArg(const T *p) : ptr(p) {} /* NOLINT: implicit on purpose */
  CmdArg(std::nullptr_t) {}
  CmdArg(unsigned v) : num(v), isPtr(false) {}
  CmdArg(int v) : num(v), isPtr(false) {}
  CmdArg(unsigned char v) : num(v), isPtr(false) {}
};

template <typename T>
const T *P(const CmdArg &a) {
  return static_cast<const T *>(a.ptr);
}
QZULong32 U(const CmdArg &a) { return static_cast<QZULong32>(a.num); }

std::atomic<unsigned> gMismatches{0};

/* An argument item: its name in the table rows, the kinds of the
 * arguments it takes ('p' pointer, 'n' number) and its writer. */
struct Item {
  const char *name;
  const char *kinds;
  void (*write)(Out &o, const CmdArg *a);
};

void WriteEscalationTm(Out &o, const QZEscalationTmStruct *t) {
  o.Num(t->escalationTmType);
  if (t->escalationTmType == 1)
    o.Signed(t->u.interval);
  else
    cmdlog::LogSchedule(o, &t->u.date);
}

void WriteExportItems(Out &o, const CmdArg *a) {
  const auto *items = P<QZStructItemList>(a[0]);
  cmdlog::LogStructItemList(o, items);
  if (items == nullptr || items->structItemList == nullptr) return;
  for (QZULong32 i = 0; i < items->numItems; ++i) {
    QZULong32 type = items->structItemList[i].type & ~XML_ITEM_FLAG;
    if (type == 3 || type == 103) {
      o.Text(P<char>(a[1]));
      o.Num(U(a[2]));
      return;
    }
  }
}

void WriteSignals(Out &o, const QZSignalList *signals) {
  QZULong32 n = signals != nullptr && signals->signalList != nullptr ? signals->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZSignalStruct &s = signals->signalList[i];
    if (s.signalType > 0x7fffffcf) {
      o.Empty();
      o.Empty();
    } else {
      o.Signed(s.signalType);
      o.Text(s.sigArgument);
    }
  }
}

#define STRUCT_ITEM(name, T) \
  {#name, "p", [](Out &o, const CmdArg *a) { cmdlog::Log##name(o, P<T>(a[0])); }}

const Item kItems[] = {
    {"s", "p", [](Out &o, const CmdArg *a) { o.Text(P<char>(a[0])); }},
    {"L", "p", [](Out &o, const CmdArg *a) { o.Long(P<char>(a[0])); }},
    {"u", "n", [](Out &o, const CmdArg *a) { o.Num(U(a[0])); }},
    {"d", "n", [](Out &o, const CmdArg *a) { o.Signed(static_cast<QZLong32>(a[0].num)); }},
    {"b", "n", [](Out &o, const CmdArg *a) { o.Flag(a[0].num != 0); }},
    {"g", "p", [](Out &o, const CmdArg *a) { o.Flag(a[0].ptr != nullptr); }},
    {"?s", "p", [](Out &o, const CmdArg *a) { o.OptText(P<char>(a[0])); }},
    {"?L", "p", [](Out &o, const CmdArg *a) { o.OptLong(P<char>(a[0])); }},
    {"?u", "p", [](Out &o, const CmdArg *a) { o.OptNum(P<QZULong32>(a[0])); }},
    {"u0", "p", [](Out &o, const CmdArg *a) {
       o.Num(a[0].ptr != nullptr ? *P<QZULong32>(a[0]) : 0);
     }},
    {"=FILE", "p", [](Out &o, const CmdArg *) { o.Text("****** FILE NAME ******"); }},
    {"UserPassword", "pp", [](Out &o, const CmdArg *a) {
       o.OptText(P<char>(a[0]));
       if (a[0].ptr != nullptr) o.Text(kCmdLogPasswordPlaceholder); /* never the password */
     }},
    {"SchemaTypeName", "np", [](Out &o, const CmdArg *a) {
       cmdlog::LogSchemaType(o, U(a[0]));
       QZULong32 type = U(a[0]) >= 1024 ? U(a[0]) - 1024 : U(a[0]);
       if (type == 4 || type == 5) o.Text(P<char>(a[1]));
     }},
    {"ValueType", "p", [](Out &o, const CmdArg *a) {
       o.Num(a[0].ptr != nullptr ? P<QZValueStruct>(a[0])->dataType : 0);
     }},
    {"Value", "p", [](Out &o, const CmdArg *a) { cmdlog::LogValueStruct(o, P<QZValueStruct>(a[0])); }},
    {"ValueContent", "p", [](Out &o, const CmdArg *a) { cmdlog::LogValue(o, P<QZValueStruct>(a[0])); }},
    {"ValueIfTyped", "p", [](Out &o, const CmdArg *a) {
       const auto *v = P<QZValueStruct>(a[0]);
       o.Flag(v != nullptr && v->dataType != 0);
       if (v != nullptr && v->dataType != 0) cmdlog::LogValue(o, v);
     }},
    {"LimitNoType", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogFieldLimitStruct(o, P<QZFieldLimitStruct>(a[0]), false);
     }},
    {"LimitIfTyped", "p", [](Out &o, const CmdArg *a) {
       const auto *l = P<QZFieldLimitStruct>(a[0]);
       o.Flag(l != nullptr && l->dataType != 0);
       if (l != nullptr && l->dataType != 0) cmdlog::LogFieldLimitStruct(o, l, false);
     }},
    {"OperandOrEmpty", "p", [](Out &o, const CmdArg *a) {
       if (a[0].ptr == nullptr)
         o.Empty();
       else
         cmdlog::LogFieldValueOrArithStruct(o, P<QZFieldValueOrArithStruct>(a[0]));
     }},
    {"EscalationTm", "p", [](Out &o, const CmdArg *a) {
       if (a[0].ptr != nullptr) WriteEscalationTm(o, P<QZEscalationTmStruct>(a[0]));
     }},
    {"References", "pn", [](Out &o, const CmdArg *a) {
       o.Flag(a[0].ptr != nullptr);
       if (a[0].ptr == nullptr) return;
       cmdlog::LogReferenceList(o, P<QZReferenceList>(a[0]));
       o.Flag(a[1].num != 0);
     }},
    {"ImageForms", "p", [](Out &o, const CmdArg *a) {
       o.Num(a[0].ptr != nullptr ? 0 : 1);
       if (a[0].ptr != nullptr) cmdlog::LogNameList(o, P<QZNameList>(a[0]));
     }},
    {"ExportItems", "ppn", WriteExportItems},
    {"SignalList", "p", [](Out &o, const CmdArg *a) { WriteSignals(o, P<QZSignalList>(a[0])); }},
    {"WorkflowLock", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogWorkflowLockStruct(o, P<QZWorkflowLockStruct>(a[0]));
     }},
    {"CharMenu", "p", [](Out &o, const CmdArg *a) { cmdlog::LogCharMenuStruct(o, P<QZCharMenuStruct>(a[0])); }},
    {"CharMenuSS", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogCharMenuSSStruct(o, P<QZCharMenuSSStruct>(a[0]));
     }},
    {"Qualifier", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogQualifierStruct(o, P<QZQualifierStruct>(a[0]));
     }},
    {"Assign", "p", [](Out &o, const CmdArg *a) { cmdlog::LogAssignStruct(o, P<QZAssignStruct>(a[0])); }},
    {"LocalizedRequest", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogLocalizedRequestStruct(o, P<QZLocalizedRequestStruct>(a[0]));
     }},
    {"MultiSchemaQualifier", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogMultiSchemaQualifierStruct(o, P<QZMultiSchemaQualifierStruct>(a[0]));
     }},
    {"FieldMapping", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogFieldMapping(o, P<QZFieldMappingStruct>(a[0]));
     }},
    {"ImageData", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogImageDataStruct(o, P<QZImageDataStruct>(a[0]));
     }},
    {"SchemaTypeList", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogSchemaTypeList(o, P<QZUnsignedIntList>(a[0]));
     }},
    STRUCT_ITEM(EntryIdList, QZEntryIdList),
    STRUCT_ITEM(EntryIdListList, QZEntryIdListList),
    STRUCT_ITEM(InternalIdList, QZInternalIdList),
    STRUCT_ITEM(UnsignedIntList, QZUnsignedIntList),
    STRUCT_ITEM(UnsignedIntPtrList, QZUnsignedIntPtrList),
    STRUCT_ITEM(TimestampList, QZTimestampList),
    STRUCT_ITEM(BooleanList, QZBooleanList),
    STRUCT_ITEM(NameList, QZNameList),
    STRUCT_ITEM(NamePtrList, QZNamePtrList),
    STRUCT_ITEM(AccessNamePtrList, QZAccessNamePtrList),
    STRUCT_ITEM(TextStringList, QZTextStringList),
    STRUCT_ITEM(DiaryList, QZDiaryList),
    STRUCT_ITEM(StatusHistoryList, QZStatusHistoryList),
    STRUCT_ITEM(ContainerOwnerList, QZContainerOwnerObjList),
    STRUCT_ITEM(ContainerTypeList, QZContainerTypeList),
    STRUCT_ITEM(ReferenceTypeList, QZReferenceTypeList),
    STRUCT_ITEM(ReferenceList, QZReferenceList),
    STRUCT_ITEM(FieldValueList, QZFieldValueList),
    STRUCT_ITEM(ValuePtrList, QZValuePtrList),
    STRUCT_ITEM(EntryListFieldList, QZEntryListFieldList),
    STRUCT_ITEM(SortList, QZSortList),
    STRUCT_ITEM(IndexList, QZIndexList),
    STRUCT_ITEM(ArchiveInfo, QZArchiveInfoStruct),
    STRUCT_ITEM(AuditInfo, QZAuditInfoStruct),
    STRUCT_ITEM(CompoundSchema, QZCompoundSchema),
    STRUCT_ITEM(PropList, QZPropList),
    STRUCT_ITEM(PermissionList, QZPermissionList),
    STRUCT_ITEM(PermissionListPtrList, QZPermissionListPtrList),
    STRUCT_ITEM(FieldLimitPtrList, QZFieldLimitPtrList),
    STRUCT_ITEM(DisplayInstanceList, QZDisplayInstanceList),
    STRUCT_ITEM(DisplayInstanceListPtrList, QZDisplayInstanceListPtrList),
    STRUCT_ITEM(FieldMappingList, QZFieldMappingList),
    STRUCT_ITEM(FieldMappingPtrList, QZFieldMappingPtrList),
    {"WorkflowConnect", "p", [](Out &o, const CmdArg *a) {
       cmdlog::LogWorkflowConnectStruct(o, P<QZWorkflowConnectStruct>(a[0]));
     }},
    STRUCT_ITEM(FilterActionList, QZFilterActionList),
    STRUCT_ITEM(ActiveLinkActionList, QZActiveLinkActionList),
    STRUCT_ITEM(StructItemList, QZStructItemList),
    STRUCT_ITEM(ServerInfoRequestList, QZServerInfoRequestList),
    STRUCT_ITEM(ServerInfoList, QZServerInfoList),
    STRUCT_ITEM(FullTextInfoRequestList, QZFullTextInfoRequestList),
    STRUCT_ITEM(FullTextInfoList, QZFullTextInfoList),
    STRUCT_ITEM(LocalizedRequestList, QZLocalizedRequestList),
    STRUCT_ITEM(Locator, QZLocStruct),
    STRUCT_ITEM(MultiSchemaFieldIdList, QZMultiSchemaFieldIdList),
    STRUCT_ITEM(MultiSchemaSortList, QZMultiSchemaSortList),
};

#undef STRUCT_ITEM

const Item *FindItem(const char *name, size_t length) {
  for (const Item &item : kItems)
    if (strlen(item.name) == length && strncmp(item.name, name, length) == 0) return &item;
  return nullptr;
}

/* The rows of the table, with an id per writer. */
enum CallId {
#define CMDLOG_CALL(writer, callName, word, header, items, params, args) kCall_##writer,
#include "session/cmdlog_calls.def"
#undef CMDLOG_CALL
  kCallCount
};

struct Row {
  const char *writer;
  const char *callName;
  const char *word;
  CallHeaderKind header;
  bool withText; /* a text header that takes its text from the first argument */
  const char *items;
};

constexpr CallHeaderKind Plain = CallHeaderKind::Plain;
constexpr CallHeaderKind Text = CallHeaderKind::Text;
constexpr CallHeaderKind Number = CallHeaderKind::Number;
constexpr CallHeaderKind TextNone = CallHeaderKind::Text;

const Row kRows[kCallCount] = {
#define CMDLOG_CALL(writer, callName, word, header, items, params, args) \
  {#writer, callName, word, header, std::strcmp(#header, "Text") == 0, items},
#include "session/cmdlog_calls.def"
#undef CMDLOG_CALL
};

/* Writes one call's record: header, then the argument items in order. */
void Record(CallId id, const CmdArg *args, size_t count) {
  const Row &row = kRows[id];
  const CallLogHooks &hooks = CurrentCallLogHooks();
  size_t next = 0;
  const char *text = nullptr;
  QZULong32 number = 0;
  if (row.header == CallHeaderKind::Text && row.withText) {
    if (count < 1 || !args[0].isPtr) ++gMismatches;
    text = count > 0 ? P<char>(args[0]) : nullptr;
    next = 1;
  } else if (row.header == CallHeaderKind::Number) {
    if (count < 1 || args[0].isPtr) ++gMismatches;
    number = count > 0 ? U(args[0]) : 0;
    next = 1;
  }
  /* The header and the argument lines in one write, so that the records
   * of calls on other threads never cut into this one. */
  CallLogSink *sink = hooks.sink(CallLogChannel::Command);
  CallLogBatch batch(sink);
  hooks.header(row.callName, row.word, row.header, text, number);
  Out o(sink);
  for (const char *p = row.items; *p != '\0';) {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    const char *end = p;
    while (*end != '\0' && *end != ' ') ++end;
    bool optional = false;
    const Item *item = FindItem(p, static_cast<size_t>(end - p));
    if (item == nullptr && *p == '?') {
      optional = true;
      item = FindItem(p + 1, static_cast<size_t>(end - p - 1));
    }
    p = end;
    size_t needs = item != nullptr ? strlen(item->kinds) : 0;
    bool fits = item != nullptr && next + needs <= count;
    for (size_t k = 0; fits && k < needs; ++k)
      fits = args[next + k].isPtr == (item->kinds[k] == 'p');
    if (!fits) {
      ++gMismatches;
      return;
    }
    if (optional) {
      o.Flag(args[next].ptr != nullptr);
      if (args[next].ptr != nullptr) item->write(o, args + next);
    } else {
      item->write(o, args + next);
    }
    next += needs;
  }
  if (next != count) ++gMismatches;
}

/* Collects a writer's arguments and records the call. */
struct Recorder {
  CallId id;
  template <typename... A>
  void operator()(A... a) const {
    const CmdArg args[] = {CmdArg(a)..., CmdArg(nullptr)};
    Record(id, args, sizeof...(A));
  }
};

}  // namespace

namespace qz::session {

const CmdLogCallRow *CmdLogCallRows(size_t *count) {
  static const CmdLogCallRow rows[] = {
#define CMDLOG_CALL(writer, callName, word, header, items, params, args) \
  {#writer, callName, word, #header, items},
#include "session/cmdlog_calls.def"
#undef CMDLOG_CALL
  };
  *count = sizeof rows / sizeof rows[0];
  return rows;
}

unsigned CmdLogArgumentMismatches() { return gMismatches; }

}  // namespace qz::session

#define CMDLOG_CALL(writer, callName, word, header, items, params, args) \
  void writer params { Recorder{kCall_##writer} args; }
#include "session/cmdlog_calls.def"
#undef CMDLOG_CALL

void LogExecuteProcessForActiveLink(const char *activeLink, QZULong32 actionIndex, QZLong32 actionType,
                                    QZInternalId fieldId, QZTimestamp timestamp,
                                    const QZFieldValueList *keywords, const QZFieldValueList *parameters,
                                    const void *returnStatus, const void *returnedCommand) {
  /* The client's own alert housekeeping is not part of the script. */
  static const char *const kQuiet[] = {"TavrinDeleteAlert", "TavrinApplicationCommand",
                                       "TavrinDeleteUserCentralFile"};
  if (actionIndex == 9999 && activeLink != nullptr && activeLink[0] != '\0') {
    for (const char *name : kQuiet)
      if (strcmp(activeLink + 1, name) == 0) return;
  }
  const CallLogHooks &hooks = CurrentCallLogHooks();
  CallLogSink *sink = hooks.sink(CallLogChannel::Command);
  CallLogBatch batch(sink);
  hooks.header("QZExecuteProcessForActiveLink", "epal", CallHeaderKind::Plain, nullptr, 0);
  Out o(sink);
  o.Printf("%s\n%u\n%d\n%u\n%u\n", activeLink != nullptr ? activeLink : "", actionIndex, actionType, fieldId,
           static_cast<QZULong32>(timestamp));
  cmdlog::LogFieldValueList(o, keywords);
  cmdlog::LogFieldValueList(o, parameters);
  o.Flag(returnStatus != nullptr);
  o.Flag(returnedCommand != nullptr);
}

void LogDecodeDiary(void) {
  const CallLogHooks &hooks = CurrentCallLogHooks();
  if (hooks.resultOnly != nullptr) hooks.resultOnly("QZDecodeDiary");
}

void LogDecodeStatusHistory(void) {
  const CallLogHooks &hooks = CurrentCallLogHooks();
  if (hooks.resultOnly != nullptr) hooks.resultOnly("QZDecodeStatusHistory");
}
