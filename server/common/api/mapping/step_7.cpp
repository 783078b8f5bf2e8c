/*
 * Requests from version 8 down to version 7. Version 7 names forms and
 * objects in 31 bytes: a new object's name (or a new name) is cut to 30
 * bytes of whole characters into a block of the request's buffer, with a
 * warning; a call aimed at an existing object whose name does not fit is
 * refused (103), since the cut name would be another object's. Its
 * qualifications,
 * form definitions, field mappings and limits, menus, workflow connections
 * and actions have the older layouts, built by the converters of apisrv.
 * Values of the types version 8 added are refused (283); get-list-schema-
 * with-alias, which version 7 lacks, is answered by a local stub; a "+"
 * command of the SQL and process calls carries the password protected
 * under the command's own byte sum.
 */
#include <cstdlib>

#include "apisrv/convert_old.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "crypto/password_protect.h"
#include "apisrv/apisrv.h"
#include "mapping/steps_old_internal.h"
#include "qzapi_session.h"
#include "runtime/conv.h"

namespace qz::mapping::old {

namespace {

using namespace proc;

using Name = char[sizeof(QzNameType)];

/* A converted request and the blocks of its shortened names. */
template <class T, size_t N = 1>
struct Named {
  T record;
  Name names[N];
};

/* Version-8 and version-7 records of the same layout whose only change is
 * the width of the names: copied whole, the names shortened. */
template <class S, class T, char *T::*...Names>
uint32_t NameRule(const void *source, void *target) {
  static_assert(sizeof(S) == sizeof(T), "the two layouts differ only in their names' width");
  auto *b = static_cast<Named<T, sizeof...(Names)> *>(target);
  std::memcpy(static_cast<void *>(&b->record), source, sizeof(T));
  const T *from = static_cast<const T *>(source);
  size_t i = 0;
  ((b->record.*Names = ObjectName(from->*Names, b->names[i++])), ...);
  return 0;
}
template <class S, class T, char *T::*...Names>
constexpr Lowering NameRow(uint32_t procedure) {
  return {procedure, sizeof(Named<T, sizeof...(Names)>), NameRule<S, T, Names...>, nullptr};
}

/* ---- entries ---- */

uint32_t ListEntry(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListEntry8In *>(source);
  auto *b = static_cast<Named<QzGetListEntry6In> *>(target);
  QzGetListEntry6In &t = b->record;
  CopyListEntry7(*s, &t);
  t.schema = ObjectName(s->schema, b->names[0]);
  return V8ToV1QualifierStruct(&s->qualifier, &t.qualifier);
}
void ReleaseListEntry(void *target) {
  Free(xdr_QzQualifierStruct, &static_cast<Named<QzGetListEntry6In> *>(target)->record.qualifier);
}

uint32_t Statistics(const void *source, void *target) {
  const auto *s = static_cast<const QzGetEntryStatistics8In *>(source);
  auto *b = static_cast<Named<QzGetEntryStatistics6In> *>(target);
  QzGetEntryStatistics6In &t = b->record;
  CopyStatistics(*s, &t);
  t.schema = ObjectName(s->schema, b->names[0]);
  if (uint32_t rc = V8ToV1QualifierStruct(&s->qualifier, &t.qualifier); rc != 0) return rc;
  if (uint32_t rc = V8ToV1FieldValueOrArithStruct(&s->target, &t.target); rc != 0) {
    Free(xdr_QzQualifierStruct, &t.qualifier);
    return rc;
  }
  return 0;
}
void ReleaseStatistics(void *target) {
  auto &t = static_cast<Named<QzGetEntryStatistics6In> *>(target)->record;
  Free(xdr_QzQualifierStruct, &t.qualifier);
  Free(xdr_QzFieldValueOrArithStruct, &t.target);
}

/* ---- export, import, form cache ---- */

uint32_t Export(const void *source, void *target) {
  const auto *s = static_cast<const QzExport8In *>(source);
  auto *t = static_cast<QzExport6In *>(target);
  /* The display tag goes unshortened: a longer one fails to encode. */
  CopyExport7(*s, t);
  if (uint32_t rc = V8ToV1StructItemList(&s->structList, &t->structList); rc != 0) return rc;
  if (s->vuiType != 0) qz::apisrv::NoteCut("view type", 0);
  return 0;
}
void ReleaseExport(void *target) { Free(xdr_QzStructItemList, &static_cast<QzExport6In *>(target)->structList); }

uint32_t Import(const void *source, void *target) {
  const auto *s = static_cast<const QzImport8In *>(source);
  auto *t = static_cast<QzImport7In *>(target);
  CopyImport7(*s, t);
  return V8ToV1StructItemList(&s->structList, &t->structList);
}
void ReleaseImport(void *target) { Free(xdr_QzStructItemList, &static_cast<QzImport7In *>(target)->structList); }

uint32_t FormCache(const void *source, void *target) {
  const auto *s = static_cast<const QzValidateFormCache8In *>(source);
  CopyFormCacheIn(*s, static_cast<QzValidateFormCacheIn *>(target));
  return 0;
}

/* ---- forms ---- */

uint32_t ListSchema(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListSchema8In *>(source);
  auto *b = static_cast<Named<QzGetListSchema6In> *>(target);
  CopyListSchema(*s, &b->record);
  b->record.name = s->name != nullptr ? ObjectName(s->name, b->names[0]) : nullptr;
  if (s->fieldIdList.QzInternalIdList_len != 0) qz::apisrv::NoteCut("field id list", 0);
  return 0;
}

template <class S>
void DefaultViewLost(const S &s) {
  if (s.defaultVui != nullptr && s.defaultVui[0] != '\0') qz::apisrv::NoteCut("default view", 0);
}
uint32_t SetSchema(const void *source, void *target) {
  const auto *s = static_cast<const QzSetSchema8In *>(source);
  auto *b = static_cast<Named<QzSetSchema7In, 2> *>(target);
  CopyFormSet7(*s, &b->record);
  DefaultViewLost(*s);
  b->record.name = ObjectName(s->name, b->names[0]);
  b->record.newName = s->newName != nullptr ? ShortName(s->newName, b->names[1], "new name") : nullptr;
  return V8ToV1CompoundSchema(&s->schema, &b->record.schema);
}
void ReleaseSetSchema(void *target) {
  Free(xdr_QzCompoundSchema, &static_cast<Named<QzSetSchema7In, 2> *>(target)->record.schema);
}
uint32_t CreateSchema(const void *source, void *target) {
  const auto *s = static_cast<const QzCreateSchema8In *>(source);
  auto *b = static_cast<Named<QzCreateSchema7In> *>(target);
  CopyFormCreate7(*s, &b->record);
  DefaultViewLost(*s);
  b->record.name = ShortName(s->name, b->names[0], "name");
  return V8ToV1CompoundSchema(&s->schema, &b->record.schema);
}
void ReleaseCreateSchema(void *target) {
  Free(xdr_QzCompoundSchema, &static_cast<Named<QzCreateSchema7In> *>(target)->record.schema);
}

/* ---- fields ---- */

uint32_t SetField(const void *source, void *target) {
  const auto *s = static_cast<const QzSetField8In *>(source);
  auto *b = static_cast<Named<QzSetField7In, 2> *>(target);
  CopyFieldSet7(*s, &b->record);
  b->record.schema = ObjectName(s->schema, b->names[0]);
  b->record.fieldName = s->fieldName != nullptr ? ShortName(s->fieldName, b->names[1], "field name") : nullptr;
  /* Version 7 sets no field mapping. */
  return V8ToV7FieldLimitStruct(&s->limit, &b->record.limit);
}
void ReleaseSetField(void *target) {
  Free(xdr_QzFieldLimitStruct7, &static_cast<Named<QzSetField7In, 2> *>(target)->record.limit);
}
uint32_t CreateField(const void *source, void *target) {
  const auto *s = static_cast<const QzCreateField8In *>(source);
  auto *b = static_cast<Named<QzCreateField7In, 2> *>(target);
  QzCreateField7In &t = b->record;
  CopyFieldCreate7(*s, &t);
  t.schema = ObjectName(s->schema, b->names[0]);
  t.fieldName = ShortName(s->fieldName, b->names[1], "field name");
  if (uint32_t rc = V8ToV1FieldMappingStruct(&s->fieldMap, &t.fieldMap); rc != 0) return rc;
  if (uint32_t rc = V8ToV7FieldLimitStruct(&s->limit, &t.limit); rc != 0) {
    Free(xdr_QzFieldMappingStruct, &t.fieldMap);
    return rc;
  }
  return 0;
}
void ReleaseCreateField(void *target) {
  auto &t = static_cast<Named<QzCreateField7In, 2> *>(target)->record;
  Free(xdr_QzFieldMappingStruct, &t.fieldMap);
  Free(xdr_QzFieldLimitStruct7, &t.limit);
}

/* ---- character menus ---- */

uint32_t SetMenu(const void *source, void *target) {
  const auto *s = static_cast<const QzSetCharMenu8In *>(source);
  auto *b = static_cast<Named<QzSetCharMenu7In, 2> *>(target);
  CopyMenuSet7(*s, &b->record);
  b->record.name = ObjectName(s->name, b->names[0]);
  b->record.newName = s->newName != nullptr ? ShortName(s->newName, b->names[1], "new name") : nullptr;
  return V8ToV2CharMenuStruct(&s->menuDefn, &b->record.menuDefn);
}
void ReleaseSetMenu(void *target) {
  Free(xdr_QzCharMenuStruct2, &static_cast<Named<QzSetCharMenu7In, 2> *>(target)->record.menuDefn);
}
uint32_t CreateMenu(const void *source, void *target) {
  const auto *s = static_cast<const QzCreateCharMenu8In *>(source);
  auto *b = static_cast<Named<QzCreateCharMenu7In> *>(target);
  CopyMenuCreate7(*s, &b->record);
  b->record.name = ShortName(s->name, b->names[0], "name");
  return V8ToV2CharMenuStruct(&s->menuDefn, &b->record.menuDefn);
}
void ReleaseCreateMenu(void *target) {
  Free(xdr_QzCharMenuStruct2, &static_cast<Named<QzCreateCharMenu7In> *>(target)->record.menuDefn);
}

uint32_t QueryMenu(const void *source, void *target) {
  const auto *s = static_cast<const QzExpandQueryMenu8In *>(source);
  auto *t = static_cast<QzExpandQueryMenu6In *>(target);
  t->control = s->control;
  return V8ToV1CharMenuQueryStruct(&s->queryMenu, &t->queryMenu);
}
void ReleaseQueryMenu(void *target) {
  Free(xdr_QzCharMenuQueryStruct, &static_cast<QzExpandQueryMenu6In *>(target)->queryMenu);
}

/* ---- filters, escalations, active links ---- */

/* Workflow connection, qualification and both action lists, in that
 * order; the first failure releases what came before it. */
template <class S, class T, class ActionsS, class ActionsT>
uint32_t Workflow(const S &s, T *t, uint32_t (*actions)(const ActionsS *, ActionsT *),
                  XdrBool (*freeActions)(XdrStream *, ActionsT *)) {
  CopyWorkflowRequest7(s, t);
  uint32_t rc = V8ToV1WorkflowConnectStruct(&s.workflowConnect, &t->workflowConnect);
  if (rc == 0) rc = V8ToV1QualifierStruct(&s.query, &t->query);
  if (rc == 0) rc = actions(&s.actionList, &t->actionList);
  if (rc == 0) rc = actions(&s.elseList, &t->elseList);
  if (rc != 0) {
    Free(xdr_QzWorkflowConnectStruct, &t->workflowConnect);
    Free(xdr_QzQualifierStruct, &t->query);
    Free(freeActions, &t->actionList);
    Free(freeActions, &t->elseList);
  }
  return rc;
}
template <class T, class ActionsT>
void ReleaseWorkflow(T *t, XdrBool (*freeActions)(XdrStream *, ActionsT *)) {
  Free(xdr_QzWorkflowConnectStruct, &t->workflowConnect);
  Free(xdr_QzQualifierStruct, &t->query);
  Free(freeActions, &t->actionList);
  Free(freeActions, &t->elseList);
}

template <class T>
constexpr bool kActiveLink = std::is_same_v<T, QzSetActiveLink7In> || std::is_same_v<T, QzCreateActiveLink7In>;

template <class S, class T>
uint32_t SetObject(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *b = static_cast<Named<T, 2> *>(target);
  b->record.name = ObjectName(s->name, b->names[0]);
  b->record.newName = s->newName != nullptr ? ShortName(s->newName, b->names[1], "new name") : nullptr;
  if constexpr (kActiveLink<T>) {
    return Workflow(*s, &b->record, V8ToV6ActiveLinkActionList, xdr_QzActiveLinkActionList6);
  } else {
    return Workflow(*s, &b->record, V8ToV6FilterActionList, xdr_QzFilterActionList6);
  }
}
template <class S, class T>
uint32_t CreateObject(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *b = static_cast<Named<T> *>(target);
  b->record.name = ShortName(s->name, b->names[0], "name");
  if constexpr (kActiveLink<T>) {
    return Workflow(*s, &b->record, V8ToV6ActiveLinkActionList, xdr_QzActiveLinkActionList6);
  } else {
    return Workflow(*s, &b->record, V8ToV6FilterActionList, xdr_QzFilterActionList6);
  }
}
template <class T, size_t N>
void ReleaseObject(void *target) {
  auto *t = &static_cast<Named<T, N> *>(target)->record;
  if constexpr (kActiveLink<T>) {
    ReleaseWorkflow(t, xdr_QzActiveLinkActionList6);
  } else {
    ReleaseWorkflow(t, xdr_QzFilterActionList6);
  }
}

/* ---- containers ---- */

/* The owner a version-7 container carries: the first of the list. For the
 * list call any first owner goes; for create and set only an owner of type
 * 2 (a form), else none. */
void FirstOwner(const QzContainerOwnerObjList8 &list, QzContainerOwnerObj *owner, bool formOnly) {
  *owner = QzContainerOwnerObj{};
  if (list.QzContainerOwnerObjList8_len == 0 || list.QzContainerOwnerObjList8_val == nullptr) return;
  const QzContainerOwnerObj8 &first = list.QzContainerOwnerObjList8_val[0];
  if (formOnly && first.type != 2) {
    qz::apisrv::NoteCut("owner object", 0);
    return;
  }
  owner->type = first.type;
  if (first.type == 2) ObjectName(first.ownerName, owner->ownerName);
  if (list.QzContainerOwnerObjList8_len > 1) qz::apisrv::NoteCut("owner objects after the first", 0);
}
uint32_t ListContainer(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListContainer8In *>(source);
  auto *t = static_cast<QzGetListContainerIn *>(target);
  CopyContainerList(*s, t);
  FirstOwner(s->ownerObjList, &t->ownerObjList, false);
  return 0;
}
template <class S, class T>
uint32_t Container(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *b = static_cast<Named<T, 2> *>(target);
  T &t = b->record;
  CopyContainerIn(*s, &t);
  t.name = std::is_same_v<T, QzSetContainer7In> ? ObjectName(s->name, b->names[0])
                                                : ShortName(s->name, b->names[0], "name");
  if constexpr (std::is_same_v<T, QzSetContainer7In>) {
    t.newName = s->newName != nullptr ? ShortName(s->newName, b->names[1], "new name") : nullptr;
  }
  FirstOwner(s->ownerObjList, &t.ownerObjList, true);
  return V8ToV1ReferenceList(&s->references, &t.references);
}
template <class T>
void ReleaseContainer(void *target) {
  Free(xdr_QzReferenceList, &static_cast<Named<T, 2> *>(target)->record.references);
}

/* ---- views and fields ---- */

/* Views of version 7 have neither locale nor type. */
template <class S, class T>
uint32_t View(const void *source, void *target) {
  const auto *s = static_cast<const S *>(source);
  auto *b = static_cast<Named<T, 2> *>(target);
  T &t = b->record;
  if constexpr (std::is_same_v<T, QzSetVUI6In>) {
    CopyViewSet(*s, &t);
  } else {
    CopyViewCreate(*s, &t);
  }
  t.schema = ObjectName(s->schema, b->names[0]);
  t.vuiName = s->vuiName != nullptr ? ShortName(s->vuiName, b->names[1], "view name") : nullptr;
  if (s->locale != nullptr && s->locale[0] != '\0') qz::apisrv::NoteCut("view locale", 0);
  if (s->vuiType != 0) qz::apisrv::NoteCut("view type", 0);
  return 0;
}

uint32_t MultipleFields(const void *source, void *target) {
  const auto *s = static_cast<const QzGetMultipleFields8In *>(source);
  auto *b = static_cast<Named<QzGetMultipleFieldsIn> *>(target);
  CopyMultipleFieldsIn(*s, &b->record);
  b->record.schema = ObjectName(s->schema, b->names[0]);
  if (s->changedSince != 0) qz::apisrv::NoteCut("changed-since time", 0);
  return 0;
}

/* ---- users and groups ---- */

uint32_t ListUser(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListUser8In *>(source);
  auto *t = static_cast<QzGetListUser6In *>(target);
  CopyListUser(*s, t);
  return 0;
}
uint32_t ListGroup(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListGroup8In *>(source);
  CopyListGroup(*s, static_cast<QzGetListGroup6In *>(target));
  return 0;
}

/* ---- "+" commands of the SQL and process calls ---- */

/* The command with bytes 1 to 30 holding the password protected under the
 * byte sum of the rest (30 spaces for no password), in a new text. */
uint32_t PlusCommand(const QzControlStruct6 &control, const char *command, char **out) {
  *out = nullptr;
  if (command == nullptr || command[0] != '+') return 0;
  const size_t length = std::strlen(command);
  constexpr size_t kField = 30;
  /* A command too short to hold the password field goes as it is. */
  if (length <= kField) return 0;
  char *copy = qz::Strdup(command);
  if (copy == nullptr) return QZ_MSG_NO_MEMORY;
  const int seed = AccumulateAsciiForStr(copy + kField + 1);
  if (seed == -1) {
    std::free(copy);
    return QZ_MSG_NO_MEMORY;
  }
  char password[sizeof control.password + 1] = {};
  std::memcpy(password, control.password, sizeof control.password);
  if (password[0] == '\0') {
    std::memset(copy + 1, ' ', kField);
  } else {
    DecryptPassword(static_cast<int>(control.operationTime), password);
    EncryptPassword(seed, password);
    const size_t n = strnlen(password, kField);
    std::memset(copy + 1, ' ', kField);
    std::memcpy(copy + 1, password, n);
  }
  explicit_bzero(password, sizeof password);
  *out = copy;
  return 0;
}
uint32_t ListSQL(const void *source, void *target) {
  const auto *s = static_cast<const QzGetListSQL6In *>(source);
  auto *t = static_cast<QzGetListSQL6In *>(target);
  *t = *s;
  char *command = nullptr;
  if (uint32_t rc = PlusCommand(s->control, s->sqlCommand, &command); rc != 0) return rc;
  if (command != nullptr) t->sqlCommand = command;
  return 0;
}
uint32_t Process(const void *source, void *target) {
  const auto *s = static_cast<const QzExecuteProcess6In *>(source);
  auto *t = static_cast<QzExecuteProcess6In *>(target);
  *t = *s;
  char *command = nullptr;
  if (uint32_t rc = PlusCommand(s->control, s->command, &command); rc != 0) return rc;
  if (command != nullptr) t->command = command;
  return 0;
}
/* The buffer owns the command only when it rewrote one: a rewritten
 * command is told apart by the flag behind the record. */
template <class T>
struct Owned {
  T record;
  bool owns;
};
template <class T, uint32_t (*F)(const void *, void *)>
uint32_t OwnedCommand(const void *source, void *target) {
  auto *b = static_cast<Owned<T> *>(target);
  const uint32_t rc = F(source, &b->record);
  if constexpr (std::is_same_v<T, QzGetListSQL6In>) {
    b->owns = rc == 0 && b->record.sqlCommand != static_cast<const T *>(source)->sqlCommand;
  } else {
    b->owns = rc == 0 && b->record.command != static_cast<const T *>(source)->command;
  }
  return rc;
}
template <class T>
void ReleaseCommand(void *target) {
  auto *b = static_cast<Owned<T> *>(target);
  if (!b->owns) return;
  char *&text = [&]() -> char *& {
    if constexpr (std::is_same_v<T, QzGetListSQL6In>) {
      return b->record.sqlCommand;
    } else {
      return b->record.command;
    }
  }();
  if (text != nullptr) explicit_bzero(text, std::strlen(text));
  std::free(text);
  text = nullptr;
  b->owns = false;
}

/* ---- the step ---- */

HookResult Hook(uint32_t procedure, QzStubFn *stub, void *record) {
  switch (procedure) {
    case kSetEntry:
      if (!AreFieldValuesSupportedInPreV8(&static_cast<const QzSetEntry8In *>(record)->fieldList)) {
        return {false, QZ_MSG_DATA_TYPE_NOT_SUPPORTED, nullptr};
      }
      break;
    case kCreateEntry:
      if (!AreFieldValuesSupportedInPreV8(&static_cast<const QzCreateEntry8In *>(record)->fieldList)) {
        return {false, QZ_MSG_DATA_TYPE_NOT_SUPPORTED, nullptr};
      }
      break;
    case kMergeEntry:
      if (!AreFieldValuesSupportedInPreV8(&static_cast<const QzMergeEntry8In *>(record)->fieldList)) {
        return {false, QZ_MSG_DATA_TYPE_NOT_SUPPORTED, nullptr};
      }
      break;
    case kCreateField:
      if (!IsDataTypeSupportedInPreV8(static_cast<const QzCreateField8In *>(record)->dataType)) {
        return {false, QZ_MSG_DATA_TYPE_NOT_SUPPORTED, nullptr};
      }
      break;
    case kGetListSchemaWithAlias:
      /* Version 7 has no such procedure: the local stub answers it. */
      *stub = qzgetlistschemawithalias_7;
      return {true, 0, record};
    default:
      break;
  }
  return {false, 0, nullptr};
}

const Lowering kRows[] = {
    NameRow<QzGetEntry8In, QzGetEntry6In, &QzGetEntry6In::schema>(kGetEntry),
    NameRow<QzGetMultipleEntries8In, QzGetMultipleEntries6In, &QzGetMultipleEntries6In::schema>(
        kGetMultipleEntries),
    NameRow<QzDeleteEntry8In, QzDeleteEntry6In, &QzDeleteEntry6In::schema>(kDeleteEntry),
    NameRow<QzSetEntry8In, QzSetEntry6In, &QzSetEntry6In::schema>(kSetEntry),
    NameRow<QzCreateEntry8In, QzCreateEntry6In, &QzCreateEntry6In::schema>(kCreateEntry),
    NameRow<QzMergeEntry8In, QzMergeEntry6In, &QzMergeEntry6In::schema>(kMergeEntry),
    NameRow<QzGetEntryBLOB8In, QzGetEntryBLOB6In, &QzGetEntryBLOB6In::schema>(kGetEntryBlob),
    NameRow<QzDeleteMultipleFields8In, QzDeleteMultipleFields6In, &QzDeleteMultipleFields6In::schema>(
        kDeleteMultipleFields),
    NameRow<QzNameMask8In, QzNameMask6In, &QzNameMask6In::name>(kGetSchema),
    NameRow<QzDeleteSchema8In, QzDeleteSchema6In, &QzDeleteSchema6In::name>(kDeleteSchema),
    NameRow<QzNameOnly8In, QzNameOnly6In, &QzNameOnly6In::name>(kDeleteCharMenu),
    NameRow<QzNameMask8In, QzNameMask6In, &QzNameMask6In::name>(kGetFilter),
    NameRow<QzNameOnly8In, QzNameOnly6In, &QzNameOnly6In::name>(kDeleteFilter),
    NameRow<QzNameMask8In, QzNameMask6In, &QzNameMask6In::name>(kGetEscalation),
    NameRow<QzNameMask8In, QzNameMask6In, &QzNameMask6In::name>(kGetActiveLink),
    NameRow<QzNameOnly8In, QzNameOnly6In, &QzNameOnly6In::name>(kDeleteActiveLink),
    NameRow<QzSetCreateSupportFile8In, QzSetCreateSupportFile6In, &QzSetCreateSupportFile6In::name>(
        kSetSupportFile),
    NameRow<QzSetCreateSupportFile8In, QzSetCreateSupportFile6In, &QzSetCreateSupportFile6In::name>(
        kCreateSupportFile),
    NameRow<QzGetSupportFile8In, QzGetSupportFile6In, &QzGetSupportFile6In::name>(kGetSupportFile),
    NameRow<QzDeleteSupportFile8In, QzDeleteSupportFile6In, &QzDeleteSupportFile6In::name>(kDeleteSupportFile),
    NameRow<QzGetListSupportFile8In, QzGetListSupportFile6In, &QzGetListSupportFile6In::name>(
        kGetListSupportFile),
    NameRow<QzGetContainer8In, QzGetContainerIn, &QzGetContainerIn::name>(kGetContainer),
    NameRow<QzGetField8In, QzGetField6In, &QzGetField6In::schema>(kGetField),
    NameRow<QzGetCharMenu8In, QzNameMask6In, &QzNameMask6In::name>(kGetCharMenu),
    NameRow<QzGetListByName8In, QzGetListByName6In, &QzGetListByName6In::name>(kGetListFilter),
    NameRow<QzGetListByName8In, QzGetListByName6In, &QzGetListByName6In::name>(kGetListEscalation),
    NameRow<QzGetListByName8In, QzGetListByName6In, &QzGetListByName6In::name>(kGetListActiveLink),
    NameRow<QzGetListField8In, QzGetListField6In, &QzGetListField6In::name>(kGetListField),
    NameRow<QzDeleteField8In, QzDeleteField6In, &QzDeleteField6In::schema>(kDeleteField),
    NameRow<QzGetListFieldName8In, QzGetListFieldName6In, &QzGetListFieldName6In::table>(kGetListFieldName),
    NameRow<QzGetVUI8In, QzGetVUI6In, &QzGetVUI6In::schema>(kGetVUI),
    NameRow<QzDeleteVUI8In, QzDeleteVUI6In, &QzDeleteVUI6In::name>(kDeleteVUI),
    NameRow<QzGetListByName8In, QzGetListByName6In, &QzGetListByName6In::name>(kGetListVUI),
    NameRow<QzNameOnly8In, QzNameOnly6In, &QzNameOnly6In::name>(kDeleteContainer),
    {kSetVUI, sizeof(Named<QzSetVUI6In, 2>), View<QzSetVUI8In, QzSetVUI6In>, nullptr},
    {kCreateVUI, sizeof(Named<QzCreateVUI6In, 2>), View<QzCreateVUI8In, QzCreateVUI6In>, nullptr},
    {kGetMultipleFields, sizeof(Named<QzGetMultipleFieldsIn>), MultipleFields, nullptr},
    {kGetListEntry, sizeof(Named<QzGetListEntry6In>), ListEntry, ReleaseListEntry},
    {kGetListEntryWithFields, sizeof(Named<QzGetListEntry6In>), ListEntry, ReleaseListEntry},
    {kGetEntryStatistics, sizeof(Named<QzGetEntryStatistics6In>), Statistics, ReleaseStatistics},
    {kExport, sizeof(QzExport6In), Export, ReleaseExport},
    {kImport, sizeof(QzImport7In), Import, ReleaseImport},
    {kValidateFormCache, sizeof(QzValidateFormCacheIn), FormCache, nullptr},
    {kGetListSchema, sizeof(Named<QzGetListSchema6In>), ListSchema, nullptr},
    {kSetSchema, sizeof(Named<QzSetSchema7In, 2>), SetSchema, ReleaseSetSchema},
    {kCreateSchema, sizeof(Named<QzCreateSchema7In>), CreateSchema, ReleaseCreateSchema},
    {kSetField, sizeof(Named<QzSetField7In, 2>), SetField, ReleaseSetField},
    {kCreateField, sizeof(Named<QzCreateField7In, 2>), CreateField, ReleaseCreateField},
    {kSetCharMenu, sizeof(Named<QzSetCharMenu7In, 2>), SetMenu, ReleaseSetMenu},
    {kCreateCharMenu, sizeof(Named<QzCreateCharMenu7In>), CreateMenu, ReleaseCreateMenu},
    {kExpandQueryMenu, sizeof(QzExpandQueryMenu6In), QueryMenu, ReleaseQueryMenu},
    {kSetFilter, sizeof(Named<QzSetFilter7In, 2>), SetObject<QzSetFilter8In, QzSetFilter7In>,
     ReleaseObject<QzSetFilter7In, 2>},
    {kCreateFilter, sizeof(Named<QzCreateFilter7In>), CreateObject<QzCreateFilter8In, QzCreateFilter7In>,
     ReleaseObject<QzCreateFilter7In, 1>},
    {kSetEscalation, sizeof(Named<QzSetEscalation7In, 2>), SetObject<QzSetEscalation8In, QzSetEscalation7In>,
     ReleaseObject<QzSetEscalation7In, 2>},
    {kCreateEscalation, sizeof(Named<QzCreateEscalation7In>),
     CreateObject<QzCreateEscalation8In, QzCreateEscalation7In>, ReleaseObject<QzCreateEscalation7In, 1>},
    {kSetActiveLink, sizeof(Named<QzSetActiveLink7In, 2>), SetObject<QzSetActiveLink8In, QzSetActiveLink7In>,
     ReleaseObject<QzSetActiveLink7In, 2>},
    {kCreateActiveLink, sizeof(Named<QzCreateActiveLink7In>),
     CreateObject<QzCreateActiveLink8In, QzCreateActiveLink7In>, ReleaseObject<QzCreateActiveLink7In, 1>},
    {kGetListContainer, sizeof(QzGetListContainerIn), ListContainer, nullptr},
    {kCreateContainer, sizeof(Named<QzCreateContainer7In, 2>), Container<QzCreateContainer8In, QzCreateContainer7In>,
     ReleaseContainer<QzCreateContainer7In>},
    {kSetContainer, sizeof(Named<QzSetContainer7In, 2>), Container<QzSetContainer8In, QzSetContainer7In>,
     ReleaseContainer<QzSetContainer7In>},
    {kGetListUser, sizeof(QzGetListUser6In), ListUser, nullptr},
    {kGetListGroup, sizeof(QzGetListGroup6In), ListGroup, nullptr},
    {kGetListSQL, sizeof(Owned<QzGetListSQL6In>), OwnedCommand<QzGetListSQL6In, ListSQL>,
     ReleaseCommand<QzGetListSQL6In>},
    {kExecuteProcess, sizeof(Owned<QzExecuteProcess6In>), OwnedCommand<QzExecuteProcess6In, Process>,
     ReleaseCommand<QzExecuteProcess6In>},
};
static_assert(sizeof kRows / sizeof kRows[0] <= kSlotsReply7 - kSlotsRequest7, "slots of the step");

/* Same layout at both versions: the escalation's name goes unshortened
 * (a longer one fails to encode). */
const uint32_t kLeading[] = {kDeleteEscalation};

}  // namespace

const RequestStep kRequest7 = {8, 7, kSlotsRequest7, kRows, sizeof kRows / sizeof kRows[0], nullptr, 0,
                               kLeading, sizeof kLeading / sizeof kLeading[0], Hook};

}  // namespace qz::mapping::old

void *QZMapArgumentToVersion7(QzStubFn *stub, void *request) {
  return qz::mapping::old::RunRequestStep(qz::mapping::old::kRequest7, stub, request);
}
