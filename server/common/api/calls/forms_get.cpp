/*
 * QZGetSchema and QZGetMultipleSchemas: one form's chosen attributes, and
 * chosen attributes of many forms as parallel lists. Each output the
 * caller gives is cleared first and sets its bit in the request's mask;
 * the reply's members become the caller's (moved where the layouts agree,
 * rebuilt where they differ: compound schemas, archive and audit records,
 * property lists).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/get_multiple.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

/* A conversion's failure as an error entry of the call. */
void Note(int rc, QZStatusList *status) {
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
}

}  // namespace

QZ_EXPORT int QZGetSchema(QZControlStruct *control, const char *name, QZCompoundSchema *schema,
                          QZSchemaInheritanceList *schemaInheritanceList, QZPermissionList *groupList,
                          QZInternalIdList *admingrpList, QZEntryListFieldList *getListFields,
                          QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archiveInfo,
                          QZAuditInfoStruct *auditInfo, char *defaultVui, char **helpText,
                          QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                          QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (schema != nullptr) schema->schemaType = QZ_SCHEMA_NONE;
    if (schemaInheritanceList != nullptr) schemaInheritanceList->numItems = 0;
    if (groupList != nullptr) groupList->numItems = 0;
    if (admingrpList != nullptr) admingrpList->numItems = 0;
    if (getListFields != nullptr) getListFields->numItems = 0;
    if (sortList != nullptr) sortList->numItems = 0;
    if (indexList != nullptr) indexList->numItems = 0;
    if (archiveInfo != nullptr) std::memset(static_cast<void *>(archiveInfo), 0, sizeof *archiveInfo);
    if (auditInfo != nullptr) std::memset(static_cast<void *>(auditInfo), 0, sizeof *auditInfo);
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    if (objPropList != nullptr) objPropList->numItems = 0;
    /* The name buffers are emptied only once there is a status list. */
    if (status != nullptr) {
      if (owner != nullptr) owner[0] = '\0';
      if (lastChanged != nullptr) lastChanged[0] = '\0';
    }
    CallFrame f(CallId::QZGetSchema, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, QZ_FALSE, status))) return f.Result();
    if (f.Recording()) LogGetSchema(name);
    QzNameMask12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = MaskOf({{schema != nullptr, 1},
                           {groupList != nullptr, 2},
                           {admingrpList != nullptr, 4},
                           {getListFields != nullptr, 8},
                           {sortList != nullptr, 16},
                           {indexList != nullptr, 32},
                           {helpText != nullptr, 64},
                           {changeDiary != nullptr, 128},
                           {objPropList != nullptr, 256},
                           {archiveInfo != nullptr, 512},
                           {auditInfo != nullptr, 1024},
                           {owner != nullptr, 2048},
                           {lastChanged != nullptr, 4096}});
    auto *reply = f.Call<QzGetSchema14Out>(&request);
    if (reply == nullptr) return f.End();
    if (schema != nullptr) Note(ApiCompoundSchema(reply->schema, schema), status);
    MoveInheritance(&reply->schemaInheritanceList, schemaInheritanceList);
    MovePermissions(&reply->groupList, groupList);
    MoveInternalIds(&reply->admingrpList, admingrpList);
    MoveEntryListFields(&reply->getListFields, getListFields);
    MoveSorts(&reply->sortList, sortList);
    MoveIndexes(&reply->indexList, indexList);
    if (archiveInfo != nullptr) Note(ApiArchiveInfo(reply->archiveInfo, archiveInfo), status);
    if (auditInfo != nullptr) Note(ApiAuditInfo(reply->auditInfo, auditInfo), status);
    if (defaultVui != nullptr)
      CopyFixedName(defaultVui, sizeof(QZNameType), reply->defaultVui, sizeof reply->defaultVui);
    if (helpText != nullptr) *helpText = TakeTextMember(&reply->helpText_len, &reply->helpText_val, status);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    if (owner != nullptr) CopyFixedName(owner, sizeof(QZAccessNameType), reply->owner, sizeof reply->owner);
    if (lastChanged != nullptr)
      CopyFixedName(lastChanged, sizeof(QZAccessNameType), reply->lastChanged, sizeof reply->lastChanged);
    if (changeDiary != nullptr)
      *changeDiary = TakeTextMember(&reply->changeDiary_len, &reply->changeDiary_val, status);
    if (objPropList != nullptr) Note(ApiPropList(reply->objPropList, objPropList), status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (schema != nullptr) QZAPIPrintResQZCompoundSchema("", schema);
      if (groupList != nullptr) QZAPIPrintResQZPermissionList("", groupList);
      if (admingrpList != nullptr) QZAPIPrintResQZInternalIdList("Sub Admin Group List:", "   ", admingrpList);
      if (getListFields != nullptr) QZAPIPrintResQZEntryListFieldList("", getListFields);
      if (sortList != nullptr) QZAPIPrintResQZSortList("", sortList);
      if (indexList != nullptr) QZAPIPrintResQZIndexList("", indexList);
      if (archiveInfo != nullptr) QZAPIPrintResQZArchiveInfoStruct("", archiveInfo);
      if (auditInfo != nullptr) QZAPIPrintResQZAuditInfoStruct("", auditInfo);
      if (defaultVui != nullptr) QZAPIPrintResChar("Default VUI:", defaultVui);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
      if (objPropList != nullptr) QZAPIPrintResQZPropList("", objPropList);
    });
  });
}

namespace {

using SchemasReply = QzGetMultipleSchemas14Out;

/* Outputs of QZGetMultipleSchemas, in the order of its result log. */
const MultipleOutput<SchemasReply> kSchemaOutputs[] = {
    QZ_MULTI_ROW(SchemasReply, 0x1, QZBooleanList, booleanList, MoveBooleans(&reply->existList, out), (void)0),
    QZ_MULTI_ROW(SchemasReply, 0x2, QZNameList, nameList, MoveNames(&reply->nameList, out), (void)0),
    QZ_MULTI_ROW(SchemasReply, 0x4, QZCompoundSchemaList, compoundSchemaList,
                 Note(ApiCompoundSchemaList(reply->schemaList, out), status),
                 QZAPIPrintResQZCompoundSchema("   ", &item)),
    /* Always sent by the server; no bit asks for it and the log omits it. */
    QZ_MULTI_ROW(SchemasReply, 0, QZSchemaInheritanceListList, schemaInheritanceListList,
                 MoveInheritanceList(&reply->schemaInheritanceListList, out), (void)0),
    QZ_MULTI_ROW(SchemasReply, 0x8, QZPermissionListList, permissionListList,
                 MovePermissionsList(&reply->groupListList, out), QZAPIPrintResQZPermissionList("   ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x10, QZInternalIdListList, internalIdListList,
                 MoveInternalIdsList(&reply->admingrpListList, out),
                 QZAPIPrintResQZInternalIdList("   Sub Admin Group List:", "      ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x20, QZEntryListFieldListList, entryListFieldListList,
                 MoveEntryListFieldsList(&reply->getListFieldsList, out),
                 QZAPIPrintResQZEntryListFieldList("   ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x40, QZSortListList, sortListList, MoveSortsList(&reply->sortListList, out),
                 QZAPIPrintResQZSortList("   ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x80, QZIndexListList, indexListList, MoveIndexesList(&reply->indexListList, out),
                 QZAPIPrintResQZIndexList("   ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x8000, QZArchiveInfoList, archiveInfoList,
                 Note(ApiArchiveInfoList(reply->archiveInfoList, out), status),
                 QZAPIPrintResQZArchiveInfoStruct("   ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x10000, QZAuditInfoList, auditInfoList,
                 Note(ApiAuditInfoList(reply->auditInfoList, out), status),
                 QZAPIPrintResQZAuditInfoStruct("   ", &item)),
    QZ_MULTI_ROW(SchemasReply, 0x100, QZNameList, nameList, MoveNames(&reply->defaultVuiList, out),
                 QZAPIPrintResChar("   Default VUI:", item)),
    QZ_MULTI_TEXTS(SchemasReply, 0x200, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_ROW(SchemasReply, 0x400, QZTimestampList, timestampList, MoveTimestamps(&reply->timestampList, out),
                 QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_ROW(SchemasReply, 0x800, QZAccessNameList, accessNameList, MoveAccessNames(&reply->ownerList, out),
                 QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_ROW(SchemasReply, 0x1000, QZAccessNameList, accessNameList,
                 MoveAccessNames(&reply->lastChangedList, out), QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_TEXTS(SchemasReply, 0x2000, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Change Diary:", item)),
    QZ_MULTI_ROW(SchemasReply, 0x4000, QZPropListList, propListList,
                 Note(ApiPropListList(reply->objPropListList, out), status), QZAPIPrintResQZPropList("   ", &item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleSchemas(
    QZControlStruct *control, QZTimestamp changedSince, const QZUnsignedIntList *typeList,
    const QZNameList *nameList, const QZInternalIdList *fieldIdList, QZBooleanList *existList,
    QZNameList *schemaNameList, QZCompoundSchemaList *schemaList,
    QZSchemaInheritanceListList *schemaInheritanceListList, QZPermissionListList *groupListList,
    QZInternalIdListList *admingrpListList, QZEntryListFieldListList *getListFieldsList,
    QZSortListList *sortListList, QZIndexListList *indexListList, QZArchiveInfoList *archiveInfoList,
    QZAuditInfoList *auditInfoList, QZNameList *defaultVuiList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {existList,       schemaNameList,  schemaList,       schemaInheritanceListList,
                          groupListList,   admingrpListList, getListFieldsList, sortListList,
                          indexListList,   archiveInfoList, auditInfoList,    defaultVuiList,
                          helpTextList,    timestampList,   ownerList,        lastChangedList,
                          changeDiaryList, objPropListList};
    const OutputTable outputs(kSchemaOutputs, outs);
    outputs.Clear();
    CallFrame f(CallId::QZGetMultipleSchemas, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    const QZNameList noNames = {};
    const QZUnsignedIntList noTypes = {};
    const QZInternalIdList noIds = {};
    const QZNameList *names = nameList != nullptr && nameList->numItems != 0 ? nameList : &noNames;
    const QZUnsignedIntList *types = typeList != nullptr && typeList->numItems != 0 ? typeList : &noTypes;
    const QZInternalIdList *ids = fieldIdList != nullptr && fieldIdList->numItems != 0 ? fieldIdList : &noIds;
    if (names != &noNames && !f.Check(ValidateQZNameList(names, QZ_TRUE, status))) return f.Result();
    if (types != &noTypes && !f.Check(ValidateQZUnsignedIntList(types, status))) return f.Result();
    if (ids != &noIds && !f.Check(ValidateQZInternalIdList(ids, status))) return f.Result();
    if (f.Recording()) LogGetMultipleSchemas(changedSince, types, ids, names);
    QzGetMultipleSchemas12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.nameList.QzNameList8_len = names->numItems;
    request.nameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(names->nameList);
    request.typeList.QzUnsignedIntList_len = types->numItems;
    request.typeList.QzUnsignedIntList_val = types->unsignedIntList;
    request.changedSince = changedSince;
    QzInternalIdList wireIds = {};
    if (fieldIdList != nullptr) {
      wireIds.QzInternalIdList_len = fieldIdList->numItems;
      wireIds.QzInternalIdList_val = fieldIdList->internalIdList;
      request.fieldIdList = &wireIds;
    }
    request.mask = outputs.Mask();
    auto *reply = f.Call<SchemasReply>(&request);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
    f.Finish(reply->control, &reply->status);
    return f.End(existList != nullptr, [&] {
      PrintMultipleObjects(
          "Schema Name:", existList, [&](uint32_t i) { return NameAt(schemaNameList, i); },
          [&](uint32_t i) { outputs.Print(i); });
    });
  });
}
