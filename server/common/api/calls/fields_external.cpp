/*
 * What a definition tool asks the server besides definitions: the external
 * tables that could back a form (QZGetListExtSchemaCandidates), the columns
 * of one of them that could become fields (QZGetMultipleExtFieldCandidates)
 * and the entry points of applications (QZGetMultipleEntryPoints).
 *
 * The two candidate calls leave the control record's transaction handle as
 * it was, whatever the outcome, and save the cache id with server code 1.
 */
#include <cstddef>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/fields_bridge.h"
#include "calls/forms_bridge.h"
#include "calls/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

/* Layouts the entry-point reply shares with the caller's lists. */
static_assert(sizeof(QzContainerOwnerObj8) == sizeof(QZContainerOwnerObj) &&
                  offsetof(QzContainerOwnerObj8, ownerName) == offsetof(QZContainerOwnerObj, ownerName),
              "container owner");
static_assert(sizeof(QzContainerOwnerObjList8) == sizeof(QZContainerOwnerObjList), "container owner list");
static_assert(sizeof(QzReferenceStruct8) == sizeof(QZReferenceStruct) &&
                  offsetof(QzReferenceStruct8, reference) == offsetof(QZReferenceStruct, reference) &&
                  offsetof(QzReferenceUnion8, QzReferenceUnion8_u) == offsetof(QZReferenceUnion, u) &&
                  offsetof(QzExtReferenceStruct, value) == offsetof(QZExtReferenceStruct, value) &&
                  sizeof(QzReferenceUnion8) == sizeof(QZReferenceUnion),
              "reference");
static_assert(sizeof(QzReferenceList8) == sizeof(QZReferenceList), "reference list");
static_assert(sizeof(int32_t) == sizeof(QZLong32), "reference type");

constexpr QZULong32 kSchemaTypes = 6; /* QZ_SCHEMA_NONE to QZ_SCHEMA_VENDOR */
constexpr QZULong32 kSaveCode = 1;

/* Checks made before the session is looked up: the status list reset, then
 * `message` added when `failed`. */
bool EarlyRefusal(QZStatusList *status, bool failed, QZLong32 message, const char *appended = nullptr) {
  if (!failed) return false;
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, appended);
  return true;
}

template <class Wire, class Api>
void MoveShared(uint32_t *count, Wire **array, QZULong32 *outCount, Api **outArray) {
  static_assert(sizeof(Wire) == sizeof(Api), "element layout");
  *outCount = *count;
  *outArray = reinterpret_cast<Api *>(*array);
  *count = 0;
  *array = nullptr;
}

}  // namespace

QZ_EXPORT int QZGetListExtSchemaCandidates(QZControlStruct *control, QZULong32 schemaType,
                                           QZCompoundSchemaList *schemaList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    *status = QZStatusList{};
    if (EarlyRefusal(status, schemaType >= kSchemaTypes, QZ_MSG_NAME_MISSING) ||
        EarlyRefusal(status, schemaList == nullptr, QZ_MSG_OUTPUT_MISSING))
      return QZ_RETURN_ERROR;
    *schemaList = QZCompoundSchemaList{};
    CallFrame f(CallId::QZGetListExtSchemaCandidates, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogGetListExternalSchemas(schemaType);
    f.KeepTransactionHandle();
    f.SaveCacheIdUnder(kSaveCode);
    QzGetListExtSchemaCandidates12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schemaType = schemaType;
    auto *reply = f.Call<QzGetListExtSchemaCandidates12Out>(&request);
    if (reply == nullptr) return f.End();
    if (ApiCompoundSchemaList(reply->schema, schemaList) != 0)
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZGetMultipleExtFieldCandidates(QZControlStruct *control, const QZCompoundSchema *schema,
                                              QZFieldMappingList *fieldMappingList, QZFieldLimitList *fieldLimitList,
                                              QZUnsignedIntList *dataTypeList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    *status = QZStatusList{};
    if (EarlyRefusal(status, schema == nullptr, QZ_MSG_NAME_MISSING) ||
        EarlyRefusal(status, fieldMappingList == nullptr || fieldLimitList == nullptr || dataTypeList == nullptr,
                     QZ_MSG_OUTPUT_MISSING))
      return QZ_RETURN_ERROR;
    *fieldMappingList = QZFieldMappingList{};
    *fieldLimitList = QZFieldLimitList{};
    *dataTypeList = QZUnsignedIntList{};
    CallFrame f(CallId::QZGetMultipleExtFieldCandidates, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogGetMultipleExternalFields(schema);
    f.KeepTransactionHandle();
    f.SaveCacheIdUnder(kSaveCode);
    QzGetMultipleExtFieldCandidates12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    WireForms forms;
    if (!forms.CompoundSchema(schema, &request.schema)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzGetMultipleExtFieldCandidates14Out>(&request);
    if (reply == nullptr) return f.End();
    TakeMappingList(&reply->fieldMapping, fieldMappingList);
    if (TakeLimitList(&reply->limitList, fieldLimitList) != 0)
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    MoveUnsignedInts(&reply->dataType, dataTypeList);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      for (QZULong32 i = 0; i < fieldMappingList->numItems; ++i) {
        QZAPIPrintResQZFieldMapping("", &fieldMappingList->fieldMappingList[i]);
        if (i < fieldLimitList->numItems) QZAPIPrintResQZFieldLimitStruct("", &fieldLimitList->fieldLimitList[i]);
        if (i < dataTypeList->numItems)
          QZAPIPrintResInt("Datatype: ", static_cast<int>(dataTypeList->unsignedIntList[i]));
      }
    });
  });
}

QZ_EXPORT int QZGetMultipleEntryPoints(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *appNameList,
    const QZReferenceTypeList *refTypeList, const char *displayTag, const QZULong32 *vuiType, QZULong32 attribute,
    QZNameList *entryPointNameList, QZUnsignedIntList *entryPointTypeList, QZTextStringList *entryPointDLabelList,
    QZNameList *ownerAppNameList, QZTextStringList *ownerAppDLabelList, QZPermissionListList *groupListList,
    QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *descriptionList,
    QZReferenceListList *referencesList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZPropListList *objPropListList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    *status = QZStatusList{};
    if (EarlyRefusal(status, entryPointNameList == nullptr, QZ_MSG_OUTPUT_MISSING, "entryPointNameList") ||
        EarlyRefusal(status, entryPointTypeList == nullptr, QZ_MSG_OUTPUT_MISSING, "entryPointTypeList"))
      return QZ_RETURN_ERROR;
    auto clear = [](auto *list) {
      if (list != nullptr) *list = {};
    };
    clear(entryPointNameList), clear(entryPointTypeList), clear(entryPointDLabelList), clear(ownerAppNameList);
    clear(ownerAppDLabelList), clear(groupListList), clear(ownerObjListList), clear(descriptionList);
    clear(referencesList), clear(helpTextList), clear(timestampList), clear(objPropListList);
    CallFrame f(CallId::QZGetMultipleEntryPoints, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (appNameList != nullptr && appNameList->numItems != 0 && !f.Check(ValidateQZNameList(appNameList, 1, status)))
      return f.Result();
    if (refTypeList != nullptr && refTypeList->numItems != 0 &&
        !f.Check(ValidateQZReferenceTypeList(refTypeList, status)))
      return f.Result();
    if (f.Recording()) LogGetMultipleEntryPoints(changedSince, appNameList, refTypeList, displayTag, vuiType, attribute);
    QzGetMultipleEntryPoints12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.mask = MaskOf({{entryPointDLabelList != nullptr, 1},
                           {ownerAppNameList != nullptr, 2},
                           {ownerAppDLabelList != nullptr, 4},
                           {groupListList != nullptr, 8},
                           {ownerObjListList != nullptr, 16},
                           {descriptionList != nullptr, 32},
                           {referencesList != nullptr, 64},
                           {helpTextList != nullptr, 128},
                           {timestampList != nullptr, 256},
                           {objPropListList != nullptr, 512}});
    request.changedSince = changedSince;
    if (appNameList != nullptr)
      request.appNameList =
          QzNameList8{appNameList->numItems, reinterpret_cast<QzNameType8 *>(appNameList->nameList)};
    if (refTypeList != nullptr)
      request.refTypeList = QzReferenceTypeList{refTypeList->numItems, refTypeList->referenceTypeList};
    if (displayTag != nullptr) {
      std::strncpy(request.displayTag, displayTag, sizeof request.displayTag - 1);
    }
    request.vuiType = vuiType != nullptr ? *vuiType : 0;
    request.attribute = attribute;
    /* A failed exchange leaves the client-managed transaction open; an
     * error in the reply ends it (below). */
    f.KeepTransactionHandle();
    auto *reply = f.Call<QzGetMultipleEntryPoints12Out>(&request);
    if (reply == nullptr) return f.End();
    auto texts = [&](QzTextStringList *wire, QZTextStringList *out) {
      if (out == nullptr) return;
      TerminateFieldTexts(wire);
      TakeTextList(wire, out, status);
    };
    MoveNames(&reply->entryPointNameList, entryPointNameList);
    MoveUnsignedInts(&reply->entryPointTypeList, entryPointTypeList);
    texts(&reply->entryPointDLabelList, entryPointDLabelList);
    if (ownerAppNameList != nullptr) MoveNames(&reply->ownerAppNameList, ownerAppNameList);
    texts(&reply->ownerAppDLabelList, ownerAppDLabelList);
    if (groupListList != nullptr) MovePermissionsList(&reply->groupListList, groupListList);
    if (ownerObjListList != nullptr)
      MoveShared(&reply->ownerObjListList.QzContainerOwnerObjListList_len,
                 &reply->ownerObjListList.QzContainerOwnerObjListList_val, &ownerObjListList->numItems,
                 &ownerObjListList->containerOwnerObjListList);
    texts(&reply->descriptionList, descriptionList);
    if (referencesList != nullptr)
      MoveShared(&reply->referencesList.QzReferenceListList_len, &reply->referencesList.QzReferenceListList_val,
                 &referencesList->numItems, &referencesList->referenceListList);
    texts(&reply->helpTextList, helpTextList);
    if (timestampList != nullptr) MoveTimestamps(&reply->timestampList, timestampList);
    if (objPropListList != nullptr && ApiPropListList(reply->objPropListList, objPropListList) != 0)
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    f.Finish(reply->control, &reply->status);
    if (f.Result() > QZ_RETURN_WARNING) RemoveTransactionHandleFromControl(control, status);
    return f.End(entryPointNameList->numItems != 0, [&] {
      auto at = [](auto *list, QZULong32 i) { return list != nullptr && i < list->numItems; };
      for (QZULong32 i = 0; i < entryPointNameList->numItems; ++i) {
        QZAPIPrintResChar("Entry Point Name:", entryPointNameList->nameList[i]);
        if (at(entryPointTypeList, i))
          QZAPIPrintResInt("Entry Point Type:", static_cast<int>(entryPointTypeList->unsignedIntList[i]));
        if (at(entryPointDLabelList, i))
          QZAPIPrintResChar("Entry Point Display Label:", entryPointDLabelList->textStringList[i]);
        if (at(ownerAppNameList, i)) QZAPIPrintResChar("Owner Application Name:", ownerAppNameList->nameList[i]);
        if (at(ownerAppDLabelList, i))
          QZAPIPrintResChar("Owner Application Display Label:", ownerAppDLabelList->textStringList[i]);
        if (at(groupListList, i)) QZAPIPrintResQZPermissionList("Permissions", &groupListList->permissionListList[i]);
        if (at(ownerObjListList, i))
          QZAPIPrintResQZContainerOwnerObjList("", &ownerObjListList->containerOwnerObjListList[i]);
        if (at(descriptionList, i)) QZAPIPrintResChar("Description:", descriptionList->textStringList[i]);
        if (at(referencesList, i)) QZAPIPrintResQZReferenceList("", &referencesList->referenceListList[i]);
        if (at(helpTextList, i)) QZAPIPrintResChar("Help Text:", helpTextList->textStringList[i]);
        if (at(timestampList, i)) QZAPIPrintResQZTimestamp("Last Update Time:", timestampList->timestampList[i]);
        if (at(objPropListList, i)) QZAPIPrintResQZPropList("", &objPropListList->propListList[i]);
      }
    });
  });
}
