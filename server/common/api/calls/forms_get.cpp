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
    KeepTransactionHandle keep(f);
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
    if (helpText != nullptr) *helpText = TakeCountedText(&reply->helpText_len, &reply->helpText_val, status);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    if (owner != nullptr) CopyFixedName(owner, sizeof(QZAccessNameType), reply->owner, sizeof reply->owner);
    if (lastChanged != nullptr)
      CopyFixedName(lastChanged, sizeof(QZAccessNameType), reply->lastChanged, sizeof reply->lastChanged);
    if (changeDiary != nullptr)
      *changeDiary = TakeCountedText(&reply->changeDiary_len, &reply->changeDiary_val, status);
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
    auto clear = [](auto *list) {
      if (list != nullptr) list->numItems = 0;
    };
    clear(existList), clear(schemaNameList), clear(schemaList), clear(schemaInheritanceListList);
    clear(groupListList), clear(admingrpListList), clear(getListFieldsList), clear(sortListList);
    clear(indexListList), clear(archiveInfoList), clear(auditInfoList), clear(defaultVuiList);
    clear(helpTextList), clear(timestampList), clear(ownerList), clear(lastChangedList);
    clear(changeDiaryList), clear(objPropListList);
    CallFrame f(CallId::QZGetMultipleSchemas, control, status);
    if (!f.Start()) return f.Result();
    KeepTransactionHandle keep(f);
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
    request.mask = MaskOf({{existList != nullptr, 1},
                           {schemaNameList != nullptr, 2},
                           {schemaList != nullptr, 4},
                           {groupListList != nullptr, 8},
                           {admingrpListList != nullptr, 16},
                           {getListFieldsList != nullptr, 32},
                           {sortListList != nullptr, 64},
                           {indexListList != nullptr, 128},
                           {defaultVuiList != nullptr, 256},
                           {helpTextList != nullptr, 512},
                           {timestampList != nullptr, 1024},
                           {ownerList != nullptr, 2048},
                           {lastChangedList != nullptr, 4096},
                           {changeDiaryList != nullptr, 8192},
                           {objPropListList != nullptr, 16384},
                           {archiveInfoList != nullptr, 32768},
                           {auditInfoList != nullptr, 65536}});
    auto *reply = f.Call<QzGetMultipleSchemas14Out>(&request);
    if (reply == nullptr) return f.End();
    MoveBooleans(&reply->existList, existList);
    MoveNames(&reply->nameList, schemaNameList);
    if (schemaList != nullptr) Note(ApiCompoundSchemaList(reply->schemaList, schemaList), status);
    MoveInheritanceList(&reply->schemaInheritanceListList, schemaInheritanceListList);
    MovePermissionsList(&reply->groupListList, groupListList);
    MoveInternalIdsList(&reply->admingrpListList, admingrpListList);
    MoveEntryListFieldsList(&reply->getListFieldsList, getListFieldsList);
    MoveSortsList(&reply->sortListList, sortListList);
    MoveIndexesList(&reply->indexListList, indexListList);
    if (archiveInfoList != nullptr) Note(ApiArchiveInfoList(reply->archiveInfoList, archiveInfoList), status);
    if (auditInfoList != nullptr) Note(ApiAuditInfoList(reply->auditInfoList, auditInfoList), status);
    MoveNames(&reply->defaultVuiList, defaultVuiList);
    TakeTextList(&reply->helpTextList, helpTextList, status);
    MoveTimestamps(&reply->timestampList, timestampList);
    MoveAccessNames(&reply->ownerList, ownerList);
    MoveAccessNames(&reply->lastChangedList, lastChangedList);
    TakeTextList(&reply->changeDiaryList, changeDiaryList, status);
    if (objPropListList != nullptr) Note(ApiPropListList(reply->objPropListList, objPropListList), status);
    f.Finish(reply->control, &reply->status);
    return f.End(existList != nullptr, [&] {
      auto at = [](auto *list, uint32_t i) { return list != nullptr && i < list->numItems; };
      PrintMultipleObjects(
          "Schema Name:", existList, [&](uint32_t i) { return NameAt(schemaNameList, i); },
          [&](uint32_t i) {
            if (at(schemaList, i)) QZAPIPrintResQZCompoundSchema("   ", &schemaList->compoundSchemaList[i]);
            if (at(groupListList, i)) QZAPIPrintResQZPermissionList("   ", &groupListList->permissionListList[i]);
            if (at(admingrpListList, i))
              QZAPIPrintResQZInternalIdList("   Sub Admin Group List:", "      ",
                                            &admingrpListList->internalIdListList[i]);
            if (at(getListFieldsList, i))
              QZAPIPrintResQZEntryListFieldList("   ", &getListFieldsList->entryListFieldListList[i]);
            if (at(sortListList, i)) QZAPIPrintResQZSortList("   ", &sortListList->sortListList[i]);
            if (at(indexListList, i)) QZAPIPrintResQZIndexList("   ", &indexListList->indexListList[i]);
            if (at(archiveInfoList, i))
              QZAPIPrintResQZArchiveInfoStruct("   ", &archiveInfoList->archiveInfoList[i]);
            if (at(auditInfoList, i)) QZAPIPrintResQZAuditInfoStruct("   ", &auditInfoList->auditInfoList[i]);
            if (at(defaultVuiList, i)) QZAPIPrintResChar("   Default VUI:", defaultVuiList->nameList[i]);
            if (at(helpTextList, i)) QZAPIPrintResChar("   Help Text:", helpTextList->textStringList[i]);
            if (at(timestampList, i))
              QZAPIPrintResQZTimestamp("   Last Update Time:", timestampList->timestampList[i]);
            if (at(ownerList, i)) QZAPIPrintResChar("   Owner:", ownerList->accessNameList[i]);
            if (at(lastChangedList, i)) QZAPIPrintResChar("   Last Changed:", lastChangedList->accessNameList[i]);
            if (at(changeDiaryList, i))
              QZAPIPrintResChar("   Change Diary:", changeDiaryList->textStringList[i]);
            if (at(objPropListList, i)) QZAPIPrintResQZPropList("   ", &objPropListList->propListList[i]);
          });
    });
  });
}
