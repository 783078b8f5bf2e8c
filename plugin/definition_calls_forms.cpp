/*
 * The form calls through the host's service routines: get (also in the
 * calling thread's workflow context), set, create, delete, list (also in
 * the workflow context) and get-multiple. Masks and the archive translation
 * come from the tables of definition_shape.*.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_forms.h"
#include "wire/schema_bridge.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_defs.h"
#include "wire/wire_names.h"

using namespace qzi;

namespace {

/* The outputs of a form get. */
struct SchemaOutputs {
  QZCompoundSchema *schema;
  QZSchemaInheritanceList *schemaInheritanceList;
  QZPermissionList *groupList;
  QZInternalIdList *admingrpList;
  QZEntryListFieldList *getListFields;
  QZSortList *sortList;
  QZIndexList *indexList;
  QZArchiveInfoStruct *archiveInfo;
  QZAuditInfoStruct *auditInfo;
  char *defaultVui;
  char **helpText;
  QZTimestamp *timestamp;
  char *owner;
  char *lastChanged;
  char **changeDiary;
  QZPropList *objPropList;
};


void ClearSchemaOutputs(const SchemaOutputs &o) {
  if (o.schema != nullptr) o.schema->schemaType = 0;
  Clear(o.schemaInheritanceList);
  Clear(o.groupList);
  Clear(o.admingrpList);
  Clear(o.getListFields);
  Clear(o.sortList);
  Clear(o.indexList);
  Clear(o.archiveInfo);
  Clear(o.auditInfo);
  Clear(o.objPropList);
  if (o.helpText != nullptr) *o.helpText = nullptr;
  if (o.changeDiary != nullptr) *o.changeDiary = nullptr;
  if (o.owner != nullptr) o.owner[0] = '\0';
  if (o.lastChanged != nullptr) o.lastChanged[0] = '\0';
}

/* QZIGetSchema and QZIWfGetSchema: the workflow form has no control record
 * (the request's stays all zero) and copies no times back. */
int GetSchema(CallId id, QZIControlStruct *control, const char *name, const SchemaOutputs &o, QZStatusList *status) {
  ClearSchemaOutputs(o);
  const bool withControl = id == CallId::QZIGetSchema;
  Frame f(id, status);
  if (!f.Open(true, withControl)) return f.Result();
  QzNameMask12In request = {};
  if (withControl && !f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.mask = MaskOf(kGetSchemaMask, {o.schema, o.groupList, o.admingrpList, o.getListFields, o.sortList,
                                         o.indexList, o.helpText, o.changeDiary, o.objPropList, o.archiveInfo,
                                         o.auditInfo, o.owner, o.lastChanged});
  QzGetSchema14Out reply = {};
  if (!Served(f, withControl ? control : nullptr, &request, &reply, xdr_QzGetSchema14Out)) return f.Result();
  int rc = 0;
  if (o.schema != nullptr) rc |= TakeSchema(&reply.schema, o.schema);
  MoveSame(&reply.schemaInheritanceList, o.schemaInheritanceList);
  MoveSame(&reply.groupList, o.groupList);
  MoveSame(&reply.admingrpList, o.admingrpList);
  MoveSame(&reply.getListFields, o.getListFields);
  MoveSame(&reply.sortList, o.sortList);
  MoveSame(&reply.indexList, o.indexList);
  if (o.objPropList != nullptr) rc |= TakeProps(&reply.objPropList, o.objPropList);
  if (o.archiveInfo != nullptr) rc |= TakeArchive(&reply.archiveInfo, o.archiveInfo);
  if (o.auditInfo != nullptr) rc |= TakeAudit(&reply.auditInfo, o.auditInfo);
  if (o.defaultVui != nullptr) TakeName(o.defaultVui, sizeof(QZNameType), reply.defaultVui, sizeof reply.defaultVui);
  if (o.owner != nullptr) TakeName(o.owner, sizeof(QZAccessNameType), reply.owner, sizeof reply.owner);
  if (o.lastChanged != nullptr) {
    TakeName(o.lastChanged, sizeof(QZAccessNameType), reply.lastChanged, sizeof reply.lastChanged);
  }
  rc |= TakeText(reply.helpText_len, &reply.helpText_val, o.helpText);
  rc |= TakeText(reply.changeDiary_len, &reply.changeDiary_val, o.changeDiary);
  if (o.timestamp != nullptr) *o.timestamp = reply.timestamp;
  ReleaseReply(xdr_QzGetSchema14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}


using qz::wire::SchemaAttributes;

/* The form attributes into a set or create request: the lists deep-copied
 * (a failed copy fails the call), the compound form, archive and audit
 * records translated, texts by pointer (the empty text when absent). */
template <typename Request>
bool FillAttributes(RequestCopies &copies, const SchemaAttributes &a, Request *r) {
  if (!copies.Schema(a.schema, &r->schema) ||
      !copies.List(a.groupList, &r->groupList, CopyQZPermissionList, FreeQZPermissionList) ||
      !copies.List(a.admingrpList, &r->admingrpList, CopyQZInternalIdList, FreeQZInternalIdList) ||
      !copies.List(a.getListFields, &r->getListFields, CopyQZEntryListFieldList, FreeQZEntryListFieldList) ||
      !copies.List(a.sortList, &r->sortList, CopyQZSortList, FreeQZSortList) ||
      !copies.List(a.indexList, &r->indexList, CopyQZIndexList, FreeQZIndexList) ||
      !copies.Archive(a.archiveInfo, &r->archiveInfo) || !copies.Audit(a.auditInfo, &r->auditInfo) ||
      !copies.Props(a.objPropList, &r->objPropList)) {
    return false;
  }
  r->defaultVui = TextOrEmpty(a.defaultVui);
  r->helpText = TextOrEmpty(a.helpText);
  r->owner = TextOrEmpty(a.owner);
  r->changeDiary = TextOrEmpty(a.changeDiary);
  return true;
}

/* The list calls of forms: the names come back as counted texts. */
int GetListSchema(CallId id, QZIControlStruct *control, QZTimestamp changedSince, QZULong32 schemaType,
                  const char *name, const QZInternalIdList *fieldIdList, const QZPropList *objPropList,
                  QZNameList *nameList, QZStatusList *status) {
  if (nameList != nullptr) nameList->numItems = 0;
  const bool withControl = id == CallId::QZIGetListSchema;
  Frame f(id, status);
  if (!f.Open(true, withControl)) return f.Result();
  if (nameList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListSchema12In request = {};
  if (withControl && !f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.changedSince = changedSince;
  request.name = TextOrEmpty(name);
  request.schemaType = schemaType;
  if (!copies.List(fieldIdList, &request.fieldIdList, CopyQZInternalIdList, FreeQZInternalIdList) ||
      !copies.Props(objPropList, &request.objPropList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  QzGetListOfNames12Out reply = {};
  if (!Served(f, withControl ? control : nullptr, &request, &reply, xdr_QzGetListOfNames12Out)) return f.Result();
  int rc = TakeNameTexts(&reply.nameList, nameList);
  ReleaseReply(xdr_QzGetListOfNames12Out, &reply);
  if (rc != 0) f.Error(rc, nullptr);
  return f.Highest();
}

}  // namespace

extern "C" QZI_EXPORT int QZIGetSchema(QZIControlStruct *control, const char *name, QZCompoundSchema *schema,
                                       QZSchemaInheritanceList *schemaInheritanceList, QZPermissionList *groupList,
                                       QZInternalIdList *admingrpList, QZEntryListFieldList *getListFields,
                                       QZSortList *sortList, QZIndexList *indexList, QZArchiveInfoStruct *archiveInfo,
                                       QZAuditInfoStruct *auditInfo, char *defaultVui, char **helpText,
                                       QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                                       QZPropList *objPropList, QZStatusList *status) {
  return GetSchema(CallId::QZIGetSchema, control, name,
                   {schema, schemaInheritanceList, groupList, admingrpList, getListFields, sortList, indexList,
                    archiveInfo, auditInfo, defaultVui, helpText, timestamp, owner, lastChanged, changeDiary,
                    objPropList},
                   status);
}

extern "C" QZI_EXPORT int QZIWfGetSchema(const char *name, QZCompoundSchema *schema,
                                         QZSchemaInheritanceList *schemaInheritanceList, QZPermissionList *groupList,
                                         QZInternalIdList *admingrpList, QZEntryListFieldList *getListFields,
                                         QZSortList *sortList, QZIndexList *indexList,
                                         QZArchiveInfoStruct *archiveInfo, QZAuditInfoStruct *auditInfo,
                                         char *defaultVui, char **helpText, QZTimestamp *timestamp, char *owner,
                                         char *lastChanged, char **changeDiary, QZPropList *objPropList,
                                         QZStatusList *status) {
  return GetSchema(CallId::QZIWfGetSchema, nullptr, name,
                   {schema, schemaInheritanceList, groupList, admingrpList, getListFields, sortList, indexList,
                    archiveInfo, auditInfo, defaultVui, helpText, timestamp, owner, lastChanged, changeDiary,
                    objPropList},
                   status);
}

extern "C" QZI_EXPORT int QZISetSchema(QZIControlStruct *control, const char *name, const char *newName,
                                       const QZCompoundSchema *schema,
                                       const QZSchemaInheritanceList *schemaInheritanceList,
                                       const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                                       const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                                       const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                                       const QZAuditInfoStruct *auditInfo, const char *defaultVui,
                                       const char *helpText, const char *owner, const char *changeDiary,
                                       const QZPropList *objPropList, QZULong32 setOption, QZStatusList *status) {
  (void)schemaInheritanceList; /* not sent: the request's list stays empty */
  Frame f(CallId::QZISetSchema, status);
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  const bool renames = newName != nullptr && newName[0] != '\0' &&
                       (name == nullptr || std::strcmp(newName, name) != 0);
  const SchemaAttributes a = {schema,   groupList, admingrpList, getListFields, sortList, indexList,  archiveInfo,
                              auditInfo, defaultVui, helpText,   owner,         changeDiary, objPropList};
  const uint32_t mask =
      MaskOf(kSetSchemaMask, {renames ? newName : nullptr, schema, groupList, admingrpList, getListFields, sortList,
                              indexList, helpText, owner, changeDiary, objPropList, defaultVui, archiveInfo,
                              auditInfo});
  if (mask == 0) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  if (!f.Open(false)) return f.Result();
  QzSetSchema14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.name = TextOrEmpty(name);
  request.mask = mask;
  request.newName = TextOrEmpty(renames ? newName : nullptr);
  if (!FillAttributes(copies, a, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.setOption = setOption;
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateSchema(QZIControlStruct *control, const char *name, const QZCompoundSchema *schema,
                                          const QZSchemaInheritanceList *schemaInheritanceList,
                                          const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                                          const QZEntryListFieldList *getListFields, const QZSortList *sortList,
                                          const QZIndexList *indexList, const QZArchiveInfoStruct *archiveInfo,
                                          const QZAuditInfoStruct *auditInfo, const char *defaultVui,
                                          const char *helpText, const char *owner, const char *changeDiary,
                                          const QZPropList *objPropList, QZStatusList *status) {
  (void)schemaInheritanceList; /* not sent */
  Frame f(CallId::QZICreateSchema, status);
  if (!f.Open(true)) return f.Result();
  QzCreateSchema14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.name = TextOrEmpty(name);
  const SchemaAttributes a = {schema,   groupList, admingrpList, getListFields, sortList, indexList,  archiveInfo,
                              auditInfo, defaultVui, helpText,   owner,         changeDiary, objPropList};
  if (!FillAttributes(copies, a, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIDeleteSchema(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                          QZStatusList *status) {
  return DeleteByName(CallId::QZIDeleteSchema, control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListSchema(QZIControlStruct *control, QZTimestamp changedSince, QZULong32 schemaType,
                                           const char *name, const QZInternalIdList *fieldIdList,
                                           const QZPropList *objPropList, QZNameList *nameList,
                                           QZStatusList *status) {
  return GetListSchema(CallId::QZIGetListSchema, control, changedSince, schemaType, name, fieldIdList, objPropList,
                       nameList, status);
}

extern "C" QZI_EXPORT int QZIWfGetListSchema(QZTimestamp changedSince, QZULong32 schemaType, const char *name,
                                             const QZInternalIdList *fieldIdList, const QZPropList *objPropList,
                                             QZNameList *nameList, QZStatusList *status) {
  return GetListSchema(CallId::QZIWfGetListSchema, nullptr, changedSince, schemaType, name, fieldIdList,
                       objPropList, nameList, status);
}

extern "C" QZI_EXPORT int QZIGetMultipleSchemas(
    QZIControlStruct *control, QZTimestamp changedSince, const QZUnsignedIntList *schemaTypeList,
    const QZNameList *nameList, const QZInternalIdList *fieldIdList, QZBooleanList *existList,
    QZNameList *schemaNameList, QZCompoundSchemaList *schemaList,
    QZSchemaInheritanceListList *schemaInheritanceListList, QZPermissionListList *groupListList,
    QZInternalIdListList *admingrpListList, QZEntryListFieldListList *getListFieldsList,
    QZSortListList *sortListList, QZIndexListList *indexListList, QZArchiveInfoList *archiveInfoList,
    QZAuditInfoList *auditInfoList, QZNameList *defaultVuiList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZStatusList *status) {
  Clear(existList);
  Clear(schemaNameList);
  Clear(schemaList);
  Clear(schemaInheritanceListList);
  Clear(groupListList);
  Clear(admingrpListList);
  Clear(getListFieldsList);
  Clear(sortListList);
  Clear(indexListList);
  Clear(archiveInfoList);
  Clear(auditInfoList);
  Clear(defaultVuiList);
  Clear(helpTextList);
  Clear(timestampList);
  Clear(ownerList);
  Clear(lastChangedList);
  Clear(changeDiaryList);
  Clear(objPropListList);
  Frame f(CallId::QZIGetMultipleSchemas, status);
  if (!f.Open(true)) return f.Result();
  QzGetMultipleSchemas12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  bool copied = copies.List(nameList, &request.nameList, CopyQZNameList, FreeQZNameList) &&
                copies.List(schemaTypeList, &request.typeList, CopyQZUnsignedIntList, FreeQZUnsignedIntList);
  if (copied && fieldIdList != nullptr) {
    /* A pointer to a copy of its own; without a list, a null pointer. */
    request.fieldIdList = static_cast<QzInternalIdList *>(copies.Block(sizeof(QzInternalIdList)));
    copied = request.fieldIdList != nullptr &&
             copies.List(fieldIdList, request.fieldIdList, CopyQZInternalIdList, FreeQZInternalIdList);
  }
  if (!copied) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.changedSince = changedSince;
  request.mask = MaskOf(kGetMultipleSchemasMask,
                        {existList, schemaNameList, schemaList, groupListList, admingrpListList, getListFieldsList,
                         sortListList, indexListList, defaultVuiList, helpTextList, timestampList, ownerList,
                         lastChangedList, changeDiaryList, objPropListList, archiveInfoList, auditInfoList});
  QzGetMultipleSchemas14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleSchemas14Out)) return f.Result();
  MoveSame(&reply.existList, existList);
  MoveSame(&reply.nameList, schemaNameList);
  MoveSame(&reply.schemaInheritanceListList, schemaInheritanceListList);
  MoveSame(&reply.groupListList, groupListList);
  MoveSame(&reply.admingrpListList, admingrpListList);
  MoveSame(&reply.getListFieldsList, getListFieldsList);
  MoveSame(&reply.sortListList, sortListList);
  MoveSame(&reply.indexListList, indexListList);
  MoveSame(&reply.defaultVuiList, defaultVuiList);
  MoveSame(&reply.timestampList, timestampList);
  MoveSame(&reply.ownerList, ownerList);
  MoveSame(&reply.lastChangedList, lastChangedList);
  /* Lists whose layouts differ are rebuilt; without memory for one, it
   * stays empty and the others are still delivered (300). */
  int rc = 0;
  if (schemaList != nullptr) rc |= TakeSchemaList(&reply.schemaList, schemaList);
  if (archiveInfoList != nullptr) rc |= TakeArchiveList(&reply.archiveInfoList, archiveInfoList);
  if (auditInfoList != nullptr) rc |= TakeAuditList(&reply.auditInfoList, auditInfoList);
  if (helpTextList != nullptr) rc |= TakeTextList(&reply.helpTextList, helpTextList);
  if (changeDiaryList != nullptr) rc |= TakeTextList(&reply.changeDiaryList, changeDiaryList);
  if (objPropListList != nullptr) rc |= TakePropsList(&reply.objPropListList, objPropListList);
  ReleaseReply(xdr_QzGetMultipleSchemas14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}
