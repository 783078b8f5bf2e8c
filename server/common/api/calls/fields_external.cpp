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
#include "calls/get_multiple.h"
#include "wire/value_bridge.h"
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

}  // namespace

QZ_EXPORT int QZGetListExtSchemaCandidates(QZControlStruct *control, QZULong32 schemaType,
                                           QZCompoundSchemaList *schemaList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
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

namespace {

using CandidatesReply = QzGetMultipleExtFieldCandidates14Out;

/* Outputs of QZGetMultipleExtFieldCandidates (all three required). */
const MultipleOutput<CandidatesReply> kCandidateOutputs[] = {
    QZ_MULTI_ROW(CandidatesReply, 0, QZFieldMappingList, fieldMappingList,
                 TakeMappingList(&reply->fieldMapping, out), QZAPIPrintResQZFieldMapping("", &item)),
    QZ_MULTI_ROW(CandidatesReply, 0, QZFieldLimitList, fieldLimitList,
                 if (TakeLimitList(&reply->limitList, out) != 0)
                     QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr),
                 QZAPIPrintResQZFieldLimitStruct("", &item)),
    QZ_MULTI_MOVE(CandidatesReply, 0, dataType, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResInt("Datatype: ", static_cast<int>(item))),
};

}  // namespace

QZ_EXPORT int QZGetMultipleExtFieldCandidates(QZControlStruct *control, const QZCompoundSchema *schema,
                                              QZFieldMappingList *fieldMappingList, QZFieldLimitList *fieldLimitList,
                                              QZUnsignedIntList *dataTypeList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    if (EarlyRefusal(status, schema == nullptr, QZ_MSG_NAME_MISSING) ||
        EarlyRefusal(status, fieldMappingList == nullptr || fieldLimitList == nullptr || dataTypeList == nullptr,
                     QZ_MSG_OUTPUT_MISSING))
      return QZ_RETURN_ERROR;
    void *const outs[] = {fieldMappingList, fieldLimitList, dataTypeList};
    const OutputTable outputs(kCandidateOutputs, outs);
    outputs.Clear();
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
    auto *reply = f.Call<CandidatesReply>(&request);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      for (QZULong32 i = 0; i < fieldMappingList->numItems; ++i) outputs.Print(i);
    });
  });
}

namespace {

using EntryPointsReply = QzGetMultipleEntryPoints12Out;

/* Texts of an entry point come without their terminating zero. */
void TakeFieldTexts(QzTextStringList *wire, QZTextStringList *out, QZStatusList *status) {
  TerminateFieldTexts(wire);
  TakeTextList(wire, out, status);
}

/* Outputs of QZGetMultipleEntryPoints, in the order of its parameters (the
 * result log follows it; the name heads each item). */
const MultipleOutput<EntryPointsReply> kEntryPointOutputs[] = {
    QZ_MULTI_MOVE(EntryPointsReply, 0, entryPointNameList, QZNameList, nameList, (void)0),
    QZ_MULTI_MOVE(EntryPointsReply, 0, entryPointTypeList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResInt("Entry Point Type:", static_cast<int>(item))),
    QZ_MULTI_ROW(EntryPointsReply, 0x1, QZTextStringList, textStringList,
                 TakeFieldTexts(&reply->entryPointDLabelList, out, status),
                 QZAPIPrintResChar("Entry Point Display Label:", item)),
    QZ_MULTI_MOVE(EntryPointsReply, 0x2, ownerAppNameList, QZNameList, nameList,
                  QZAPIPrintResChar("Owner Application Name:", item)),
    QZ_MULTI_ROW(EntryPointsReply, 0x4, QZTextStringList, textStringList,
                 TakeFieldTexts(&reply->ownerAppDLabelList, out, status),
                 QZAPIPrintResChar("Owner Application Display Label:", item)),
    QZ_MULTI_ROW(EntryPointsReply, 0x8, QZPermissionListList, permissionListList,
                 MovePermissionsList(&reply->groupListList, out), QZAPIPrintResQZPermissionList("Permissions", &item)),
    QZ_MULTI_MOVE(EntryPointsReply, 0x10, ownerObjListList, QZContainerOwnerObjListList, containerOwnerObjListList,
                  QZAPIPrintResQZContainerOwnerObjList("", &item)),
    QZ_MULTI_ROW(EntryPointsReply, 0x20, QZTextStringList, textStringList,
                 TakeFieldTexts(&reply->descriptionList, out, status), QZAPIPrintResChar("Description:", item)),
    QZ_MULTI_MOVE(EntryPointsReply, 0x40, referencesList, QZReferenceListList, referenceListList,
                  QZAPIPrintResQZReferenceList("", &item)),
    QZ_MULTI_ROW(EntryPointsReply, 0x80, QZTextStringList, textStringList,
                 TakeFieldTexts(&reply->helpTextList, out, status), QZAPIPrintResChar("Help Text:", item)),
    QZ_MULTI_MOVE(EntryPointsReply, 0x100, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("Last Update Time:", item)),
    QZ_MULTI_ROW(EntryPointsReply, 0x200, QZPropListList, propListList,
                 if (ApiPropListList(reply->objPropListList, out) != 0)
                     QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr),
                 QZAPIPrintResQZPropList("", &item)),
};

}  // namespace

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
    FreeQZStatusList(status, 0);
    if (EarlyRefusal(status, entryPointNameList == nullptr, QZ_MSG_OUTPUT_MISSING, "entryPointNameList") ||
        EarlyRefusal(status, entryPointTypeList == nullptr, QZ_MSG_OUTPUT_MISSING, "entryPointTypeList"))
      return QZ_RETURN_ERROR;
    void *const outs[] = {entryPointNameList, entryPointTypeList, entryPointDLabelList, ownerAppNameList,
                          ownerAppDLabelList, groupListList,      ownerObjListList,     descriptionList,
                          referencesList,     helpTextList,       timestampList,        objPropListList};
    const OutputTable outputs(kEntryPointOutputs, outs);
    outputs.Clear();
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
    request.mask = outputs.Mask();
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
    auto *reply = f.Call<EntryPointsReply>(&request);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
    f.Finish(reply->control, &reply->status);
    if (f.Result() > QZ_RETURN_WARNING) RemoveTransactionHandleFromControl(control, status);
    return f.End(entryPointNameList->numItems != 0, [&] {
      for (QZULong32 i = 0; i < entryPointNameList->numItems; ++i) {
        QZAPIPrintResChar("Entry Point Name:", entryPointNameList->nameList[i]);
        outputs.Print(i);
      }
    });
  });
}
