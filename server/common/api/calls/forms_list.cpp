/*
 * QZGetListSchema and QZGetListSchemaWithAlias: the names (and aliases) of
 * the forms of a listing kind. The replies carry the names as counted
 * texts, rebuilt here as 255-byte names; a name too long for that empties
 * the list and reports 103.
 */
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using namespace qz::calls;

QZ_EXPORT int QZGetListSchema(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type,
                              const char *name, const QZInternalIdList *fieldIdList,
                              const QZPropList *objPropList, QZNameList *nameList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (nameList != nullptr) nameList->numItems = 0;
    CallFrame f(CallId::QZGetListSchema, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (nameList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetListSchema(changedSince, type, name, fieldIdList, objPropList);
    QzGetListSchema12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.changedSince = changedSince;
    request.name = TextOrEmpty(name);
    request.schemaType = type;
    request.fieldIdList = qz::wire::WireInternalIds(fieldIdList);
    WireForms wire;
    if (!wire.PropList(objPropList, &request.objPropList)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzGetListOfNames12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeNameList(&reply->nameList, nameList, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZNameList("Schema List:", "   ", nameList); });
  });
}

QZ_EXPORT int QZGetListSchemaWithAlias(QZControlStruct *control, QZTimestamp changedSince, QZULong32 type,
                                       const char *name, const QZInternalIdList *fieldIdList,
                                       const char *vuiLabel, const QZPropList *objPropList,
                                       QZNameList *nameList, QZNameList *aliasList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (nameList != nullptr) nameList->numItems = 0;
    if (aliasList != nullptr) aliasList->numItems = 0;
    CallFrame f(CallId::QZGetListSchemaWithAlias, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (name != nullptr && !f.Check(ValidateQZNameType(name, QZ_TRUE, status))) return f.Result();
    if (nameList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetListSchemaWithAlias(changedSince, type, name, vuiLabel, fieldIdList);
    QzGetListSchemaWithAlias12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.changedSince = changedSince;
    request.name = TextOrEmpty(name);
    request.type = type;
    request.fieldIdList = qz::wire::WireInternalIds(fieldIdList);
    request.vuiLabel = TextOrEmpty(vuiLabel);
    WireForms wire;
    if (!wire.PropList(objPropList, &request.objPropList)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzGetListSchemaWithAlias12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeNameList(&reply->nameList, nameList, status);
    /* Without an alias output the server's aliases are released here. */
    TakeNameList(&reply->aliasList, aliasList, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      QZAPIPrintResQZNameList("Schema List:", "   ", nameList);
      if (aliasList != nullptr) QZAPIPrintResQZNameList("Alias List:", "   ", aliasList);
    });
  });
}
