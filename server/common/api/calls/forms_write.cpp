/*
 * QZSetSchema, QZCreateSchema and QZDeleteSchema. Set and create send every
 * attribute (set marks the given ones in its mask); an absent attribute
 * travels empty. The inheritance list is checked but never sent: the
 * request's member always travels empty. Archive records are translated
 * (target tag and options word) and qualifiers and property values rebuilt
 * in the wire layout for the length of the request.
 */
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "wire/schema_bridge.h"
#include "session/cmdlog_calls.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

using qz::wire::SchemaAttributes;

/* The attributes into a set or create request; false without memory. */
template <class Request>
bool FillAttributes(WireForms &wire, const SchemaAttributes &a, Request *request) {
  if (!wire.CompoundSchema(a.schema, &request->schema)) return false;
  request->schemaInheritanceList = QzSchemaInheritanceList{};
  request->groupList = WirePermissions(a.groupList);
  request->admingrpList = qz::wire::WireInternalIds(a.admingrpList);
  request->getListFields = WireEntryListFields(a.getListFields);
  request->sortList = WireSorts(a.sortList);
  request->indexList = WireIndexes(a.indexList);
  if (!wire.ArchiveInfo(a.archiveInfo, &request->archiveInfo)) return false;
  if (!wire.AuditInfo(a.auditInfo, &request->auditInfo)) return false;
  request->defaultVui = TextOrEmpty(a.defaultVui);
  request->helpText = TextOrEmpty(a.helpText);
  request->owner = TextOrEmpty(a.owner);
  request->changeDiary = TextOrEmpty(a.changeDiary);
  return wire.PropList(a.objPropList, &request->objPropList);
}

}  // namespace

QZ_EXPORT int QZSetSchema(QZControlStruct *control, const char *name, const char *newName,
                          const QZCompoundSchema *schema,
                          const QZSchemaInheritanceList *schemaInheritanceList,
                          const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                          const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                          const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                          const QZAuditInfoStruct *auditInfo, const char *defaultVui,
                          const char *helpText, const char *owner, const char *changeDiary,
                          const QZPropList *objPropList, QZULong32 setOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetSchema, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
    /* The inheritance list is never sent, so it changes nothing. */
    if (NothingToChange(f, name, newName,
                        {schema, groupList, admingrpList, getListFields, sortList, indexList, archiveInfo,
                         auditInfo, defaultVui, helpText, owner, changeDiary, objPropList})) {
      return f.Result();
    }
    if (schema != nullptr &&
        !f.Check(ValidateQZCompoundSchema(const_cast<QZCompoundSchema *>(schema), QZ_TRUE, status)))
      return f.Result();
    if (schemaInheritanceList != nullptr &&
        !f.Check(ValidateQZSchemaInheritanceList(schemaInheritanceList, status)))
      return f.Result();
    if (groupList != nullptr && !f.Check(ValidateQZPermissionList(groupList, QZ_TRUE, status)))
      return f.Result();
    if (getListFields != nullptr && !f.Check(ValidateQZEntryListFieldList(getListFields, status)))
      return f.Result();
    if (sortList != nullptr && !f.Check(ValidateQZSortList(sortList, status))) return f.Result();
    if (indexList != nullptr && !f.Check(ValidateQZIndexList(indexList, status))) return f.Result();
    if (archiveInfo != nullptr && !f.Check(ValidateQZArchiveInfo(archiveInfo, status))) return f.Result();
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, QZ_TRUE, status))) return f.Result();
    if (objPropList != nullptr &&
        !f.Check(ValidateQZPropList(const_cast<QZPropList *>(objPropList), QZ_TRUE, status)))
      return f.Result();
    if (f.Recording()) {
      LogSetSchema(name, newName, schema, groupList, admingrpList, getListFields, sortList, indexList,
                   archiveInfo, auditInfo, defaultVui, helpText, owner, changeDiary, objPropList);
    }
    QzSetSchema14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = MaskOf({{schema != nullptr, 2},
                           {groupList != nullptr, 4},
                           {admingrpList != nullptr, 8},
                           {getListFields != nullptr, 16},
                           {sortList != nullptr, 32},
                           {indexList != nullptr, 64},
                           {helpText != nullptr, 128},
                           {owner != nullptr, 256},
                           {changeDiary != nullptr, 512},
                           {objPropList != nullptr, 1024},
                           {defaultVui != nullptr, 2048},
                           {archiveInfo != nullptr, 4096},
                           {auditInfo != nullptr, 8192}});
    request.newName = NewNameToSend(name, newName, 1, &request.mask);
    request.setOption = setOption;
    WireForms wire;
    if (!FillAttributes(wire, {schema, groupList, admingrpList, getListFields, sortList, indexList,
                               archiveInfo, auditInfo, defaultVui, helpText, owner, changeDiary, objPropList},
                        &request)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZCreateSchema(QZControlStruct *control, const char *name, const QZCompoundSchema *schema,
                             const QZSchemaInheritanceList *schemaInheritanceList,
                             const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                             const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                             const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                             const QZAuditInfoStruct *auditInfo, const char *defaultVui,
                             const char *helpText, const char *owner, const char *changeDiary,
                             const QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateSchema, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, QZ_FALSE, status))) return f.Result();
    if (!f.Check(ValidateQZCompoundSchema(const_cast<QZCompoundSchema *>(schema), QZ_FALSE, status)))
      return f.Result();
    if (schemaInheritanceList != nullptr && !f.Check(ValidateQZSchemaInheritanceList(schemaInheritanceList, status))) return f.Result();
    if (groupList != nullptr && !f.Check(ValidateQZPermissionList(groupList, QZ_TRUE, status))) return f.Result();
    if (getListFields != nullptr && !f.Check(ValidateQZEntryListFieldList(getListFields, status))) return f.Result();
    if (sortList != nullptr && !f.Check(ValidateQZSortList(sortList, status))) return f.Result();
    if (indexList != nullptr && !f.Check(ValidateQZIndexList(indexList, status))) return f.Result();
    if (archiveInfo != nullptr && !f.Check(ValidateQZArchiveInfo(archiveInfo, status))) return f.Result();
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, QZ_TRUE, status))) return f.Result();
    const QZPropList noProps = {};
    const QZPropList *props = objPropList != nullptr && objPropList->numItems != 0 ? objPropList : &noProps;
    if (props != &noProps &&
        !f.Check(ValidateQZPropList(const_cast<QZPropList *>(props), QZ_FALSE, status)))
      return f.Result();
    if (f.Recording()) {
      LogCreateSchema(name, schema, groupList, admingrpList, getListFields, sortList, indexList, archiveInfo,
                      auditInfo, defaultVui, helpText, owner, changeDiary, props);
    }
    QzCreateSchema14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    WireForms wire;
    if (!FillAttributes(wire, {schema, groupList, admingrpList, getListFields, sortList, indexList,
                               archiveInfo, auditInfo, defaultVui, helpText, owner, changeDiary, props},
                        &request)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZDeleteSchema(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                             QZStatusList *status) {
  return DeleteByName(CallId::QZDeleteSchema, LogDeleteSchema, control, name, deleteOption, status);
}
