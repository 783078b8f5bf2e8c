/*
 * The field calls through the host's service routines: get (also in the
 * calling thread's workflow context), set, create, delete, list (also in
 * the workflow context), the field names of a table, get-multiple and
 * delete-multiple. Creating and changing several fields in one call is in
 * definition_calls_multifield.cpp.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/limit_bridge.h"
#include "wire/value_bridge.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"

using namespace qzi;

namespace {

/* The field's data types, options and create modes the calls accept. */
bool DataTypeKnown(QZULong32 type) { return type >= QZ_DATA_TYPE_INTEGER && type <= 43; }
bool OptionKnown(QZULong32 option) { return option >= 1 && option <= 4; }
bool CreateModeKnown(QZULong32 mode) { return mode == 1 || mode == 2; }
/* Field kinds that hold no default value. */
bool TakesNoDefault(QZULong32 type) {
  return type == QZ_DATA_TYPE_ATTACH || type == QZ_DATA_TYPE_TABLE || type == QZ_DATA_TYPE_COLUMN ||
         type == QZ_DATA_TYPE_VIEW;
}
size_t TextLength(const QZValueStruct &value) {
  return value.u.charVal != nullptr ? std::strlen(value.u.charVal) : 0;
}


/* The outputs of a field get. */
struct FieldOutputs {
  char *fieldName;
  QZFieldMappingStruct *fieldMap;
  QZULong32 *dataType;
  QZULong32 *option;
  QZULong32 *createMode;
  QZULong32 *fieldOption;
  QZValueStruct *defaultVal;
  QZPermissionList *permissions;
  QZFieldLimitStruct *limit;
  QZDisplayInstanceList *dInstanceList;
  char **helpText;
  QZTimestamp *timestamp;
  char *owner;
  char *lastChanged;
  char **changeDiary;
};

int GetField(CallId id, QZIControlStruct *control, const char *schema, QZInternalId fieldId, const FieldOutputs &o,
             QZStatusList *status) {
  if (o.fieldMap != nullptr) o.fieldMap->fieldType = 0;
  if (o.defaultVal != nullptr) o.defaultVal->dataType = 0;
  if (o.limit != nullptr) o.limit->dataType = 0;
  if (o.permissions != nullptr) o.permissions->numItems = 0;
  if (o.dInstanceList != nullptr) {
    o.dInstanceList->numItems = 0;
    o.dInstanceList->commonProps.numItems = 0;
  }
  if (o.helpText != nullptr) *o.helpText = nullptr;
  if (o.changeDiary != nullptr) *o.changeDiary = nullptr;
  if (o.owner != nullptr) o.owner[0] = '\0';
  if (o.lastChanged != nullptr) o.lastChanged[0] = '\0';
  const bool withControl = id == CallId::QZIGetField;
  Frame f(id, status);
  if (!f.Open(true, withControl)) return f.Result();
  QzGetField12In request = {};
  if (withControl && !f.Control(control, &request.control)) return f.Result();
  request.schema = TextOrEmpty(schema);
  request.fieldId = fieldId;
  request.mask = MaskOf(kGetFieldMask, {o.fieldMap, o.defaultVal, o.permissions, o.limit, o.dInstanceList,
                                        o.helpText, o.changeDiary, o.owner, o.lastChanged});
  QzGetField14Out reply = {};
  if (!Served(f, withControl ? control : nullptr, &request, &reply, xdr_QzGetField14Out)) return f.Result();
  if (o.fieldName != nullptr) {
    /* A field the host keeps without a name goes by its id. */
    if (reply.fieldName[0] == '\0') {
      std::snprintf(o.fieldName, sizeof(QZNameType), "%u", static_cast<unsigned>(fieldId));
    } else {
      TakeName(o.fieldName, sizeof(QZNameType), reply.fieldName, sizeof reply.fieldName);
    }
  }
  if (o.fieldMap != nullptr) qz::wire::TakeMapping(reply.fieldMap, o.fieldMap);
  SettleAll(o.fieldMap);
  if (o.dataType != nullptr) *o.dataType = reply.dataType;
  if (o.option != nullptr) *o.option = reply.option;
  if (o.createMode != nullptr) *o.createMode = reply.createMode;
  if (o.fieldOption != nullptr) *o.fieldOption = reply.fieldOption;
  if (o.timestamp != nullptr) *o.timestamp = reply.timestamp;
  if (o.owner != nullptr) TakeName(o.owner, sizeof(QZAccessNameType), reply.owner, sizeof reply.owner);
  if (o.lastChanged != nullptr) {
    TakeName(o.lastChanged, sizeof(QZAccessNameType), reply.lastChanged, sizeof reply.lastChanged);
  }
  if (o.defaultVal != nullptr) qz::wire::TakeValue(&reply.defaultVal, o.defaultVal);
  MoveSame(&reply.permissions, o.permissions);
  int rc = 0;
  if (o.limit != nullptr) rc |= qz::wire::TakeLimit(&reply.limit, o.limit);
  SettleAll(o.limit);
  if (o.dInstanceList != nullptr) rc |= TakeDisplay(&reply.dInstanceList, o.dInstanceList);
  rc |= TakeText(reply.helpText_len, &reply.helpText_val, o.helpText);
  rc |= TakeText(reply.changeDiary_len, &reply.changeDiary_val, o.changeDiary);
  ReleaseReply(xdr_QzGetField14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

int GetListField(CallId id, QZIControlStruct *control, const char *schema, QZULong32 fieldType,
                 QZTimestamp changedSince, QZInternalIdList *idList, QZStatusList *status) {
  if (idList != nullptr) idList->numItems = 0;
  const bool withControl = id == CallId::QZIGetListField;
  Frame f(id, status);
  if (!f.Open(true, withControl)) return f.Result();
  if (idList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListField12In request = {};
  if (withControl && !f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(schema);
  request.fieldType = fieldType;
  request.changedSince = changedSince;
  QzGetListField12Out reply = {};
  if (!Served(f, withControl ? control : nullptr, &request, &reply, xdr_QzGetListField12Out)) return f.Result();
  MoveSame(&reply.idList, idList);
  ReleaseReply(xdr_QzGetListField12Out, &reply);
  return f.Highest();
}


/* The members a set and a create share: the permissions copied (a failed
 * copy fails the call), the limits and display instances rebuilt. */
template <typename Request>
bool FillDefinition(RequestCopies &copies, const QZPermissionList *permissions, const QZFieldLimitStruct *limit,
                    const QZDisplayInstanceList *dInstanceList, Request *r) {
  return copies.List(permissions, &r->permissions, CopyQZPermissionList, FreeQZPermissionList) &&
         copies.Limit(limit, &r->limit) && copies.Display(dInstanceList, &r->dInstanceList);
}

}  // namespace

extern "C" QZI_EXPORT int QZIGetField(QZIControlStruct *control, const char *schema, QZInternalId fieldId,
                                      char *fieldName, QZFieldMappingStruct *fieldMap, QZULong32 *dataType,
                                      QZULong32 *option, QZULong32 *createMode, QZULong32 *fieldOption,
                                      QZValueStruct *defaultVal, QZPermissionList *permissions,
                                      QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList,
                                      char **helpText, QZTimestamp *timestamp, char *owner, char *lastChanged,
                                      char **changeDiary, QZStatusList *status) {
  return GetField(CallId::QZIGetField, control, schema, fieldId,
                  {fieldName, fieldMap, dataType, option, createMode, fieldOption, defaultVal, permissions, limit,
                   dInstanceList, helpText, timestamp, owner, lastChanged, changeDiary},
                  status);
}

extern "C" QZI_EXPORT int QZIWfGetField(const char *schema, QZInternalId fieldId, char *fieldName,
                                        QZFieldMappingStruct *fieldMap, QZULong32 *dataType, QZULong32 *option,
                                        QZULong32 *createMode, QZULong32 *fieldOption, QZValueStruct *defaultVal,
                                        QZPermissionList *permissions, QZFieldLimitStruct *limit,
                                        QZDisplayInstanceList *dInstanceList, char **helpText,
                                        QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                                        QZStatusList *status) {
  return GetField(CallId::QZIWfGetField, nullptr, schema, fieldId,
                  {fieldName, fieldMap, dataType, option, createMode, fieldOption, defaultVal, permissions, limit,
                   dInstanceList, helpText, timestamp, owner, lastChanged, changeDiary},
                  status);
}

extern "C" QZI_EXPORT int QZISetField(QZIControlStruct *control, const char *schema, QZInternalId fieldId,
                                      const char *fieldName, const QZFieldMappingStruct *fieldMap,
                                      const QZULong32 *option, const QZULong32 *createMode,
                                      const QZULong32 *fieldOption, const QZValueStruct *defaultVal,
                                      const QZPermissionList *permissions, const QZFieldLimitStruct *limit,
                                      const QZDisplayInstanceList *dInstanceList, const char *helpText,
                                      const char *owner, const char *changeDiary, QZULong32 setFieldOptions,
                                      QZStatusList *status) {
  Frame f(CallId::QZISetField, status);
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  uint32_t mask = MaskOf(kSetFieldMask, {fieldName, option, createMode, defaultVal, permissions, limit,
                                         dInstanceList, helpText, owner, changeDiary, fieldMap, fieldOption});
  if (mask == 0) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  if (option != nullptr && !OptionKnown(*option)) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OPTION_OUT_OF_RANGE, nullptr);
  }
  if (createMode != nullptr && !CreateModeKnown(*createMode)) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CREATE_MODE_INVALID, nullptr);
  }
  if (defaultVal != nullptr && defaultVal->dataType == QZ_DATA_TYPE_CHAR && TextLength(*defaultVal) > 255) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_DEFAULT_TOO_LONG, nullptr);
  }
  if ((setFieldOptions & 1) != 0) mask |= kSetFieldOptionsMask[0].bit;
  if ((setFieldOptions & 2) != 0) mask |= kSetFieldOptionsMask[1].bit;
  if (!f.Open(false)) return f.Result();
  QzSetField14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = TextOrEmpty(schema);
  request.fieldId = fieldId;
  request.fieldName = TextOrEmpty(fieldName);
  request.mask = mask;
  request.fieldMap = WireMapping(fieldMap);
  request.option = option != nullptr ? *option : 0;
  request.createMode = createMode != nullptr ? *createMode : 0;
  request.fieldOption = fieldOption != nullptr ? *fieldOption : 0;
  request.defaultVal = WireDefault(defaultVal);
  if (!FillDefinition(copies, permissions, limit, dInstanceList, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.helpText = TextOrEmpty(helpText);
  request.owner = TextOrEmpty(owner);
  request.changeDiary = TextOrEmpty(changeDiary);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateField(QZIControlStruct *control, const char *schema, QZInternalId *fieldId,
                                         QZBoolean reservedIdOK, const char *fieldName,
                                         const QZFieldMappingStruct *fieldMap, QZULong32 dataType, QZULong32 option,
                                         QZULong32 createMode, QZULong32 fieldOption,
                                         const QZValueStruct *defaultVal, const QZPermissionList *permissions,
                                         const QZFieldLimitStruct *limit, const QZDisplayInstanceList *dInstanceList,
                                         const char *helpText, const char *owner, const char *changeDiary,
                                         QZStatusList *status) {
  Frame f(CallId::QZICreateField, status);
  if (!f.Open(true)) return f.Result();
  if (fieldId == nullptr) return f.Error(QZ_MSG_VUI_ID_MISSING, nullptr);
  if (!DataTypeKnown(dataType)) return f.Error(QZ_MSG_BAD_DATA_TYPE, nullptr);
  if (!OptionKnown(option)) return f.Error(QZ_MSG_OPTION_OUT_OF_RANGE, nullptr);
  if (!CreateModeKnown(createMode)) return f.Error(QZ_MSG_CREATE_MODE_INVALID, nullptr);
  if (defaultVal != nullptr) {
    const QZULong32 type = defaultVal->dataType;
    if (type != QZ_DATA_TYPE_NULL && TakesNoDefault(dataType)) return f.Error(QZ_MSG_FIELD_TYPE_NO_DEFAULT, nullptr);
    if ((type == QZ_DATA_TYPE_CHAR || type == QZ_DATA_TYPE_DISPLAY) && TextLength(*defaultVal) >= 256) {
      return f.Error(QZ_MSG_DEFAULT_TOO_LONG, nullptr);
    }
    if (type != dataType && type != QZ_DATA_TYPE_NULL && type != QZ_DATA_TYPE_KEYWORD) {
      return f.Error(QZ_MSG_DEFAULT_TYPE_MISMATCH, nullptr);
    }
  }
  QzCreateField14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = TextOrEmpty(schema);
  request.fieldId = *fieldId;
  request.reservedIdOK = reservedIdOK;
  request.fieldName = TextOrEmpty(fieldName);
  request.fieldMap = WireMapping(fieldMap);
  request.dataType = dataType;
  request.option = option;
  request.createMode = createMode;
  request.fieldOption = fieldOption;
  request.defaultVal = WireDefault(defaultVal);
  if (!FillDefinition(copies, permissions, limit, dInstanceList, &request)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.helpText = TextOrEmpty(helpText);
  request.owner = TextOrEmpty(owner);
  request.changeDiary = TextOrEmpty(changeDiary);
  if (!f.Permitted()) return f.Result();
  QzCreateField12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzCreateField12Out)) return f.Result();
  *fieldId = reply.fieldId;
  ReleaseReply(xdr_QzCreateField12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIDeleteField(QZIControlStruct *control, const char *schema, QZInternalId fieldId,
                                         QZULong32 deleteOption, QZStatusList *status) {
  Frame f(CallId::QZIDeleteField, status);
  if (!f.Open(true)) return f.Result();
  QzDeleteField12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = TextOrEmpty(schema);
  request.fieldId = fieldId;
  request.deleteOption = deleteOption;
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIGetListField(QZIControlStruct *control, const char *schema, QZULong32 fieldType,
                                          QZTimestamp changedSince, QZInternalIdList *idList, QZStatusList *status) {
  return GetListField(CallId::QZIGetListField, control, schema, fieldType, changedSince, idList, status);
}

extern "C" QZI_EXPORT int QZIWfGetListField(const char *schema, QZULong32 fieldType, QZTimestamp changedSince,
                                            QZInternalIdList *idList, QZStatusList *status) {
  return GetListField(CallId::QZIWfGetListField, nullptr, schema, fieldType, changedSince, idList, status);
}

extern "C" QZI_EXPORT int QZIGetListFieldName(QZIControlStruct *control, const char *table,
                                              QZNameList *fieldNameList, QZStatusList *status) {
  if (fieldNameList != nullptr) fieldNameList->numItems = 0;
  Frame f(CallId::QZIGetListFieldName, status);
  if (!f.Open(true)) return f.Result();
  if (fieldNameList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListFieldName12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.table = TextOrEmpty(table);
  QzGetListFieldName12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListFieldName12Out)) return f.Result();
  MoveSame(&reply.fieldList, fieldNameList);
  ReleaseReply(xdr_QzGetListFieldName12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetMultipleFields(
    QZIControlStruct *control, const char *schema, const QZInternalIdList *fieldIdList, QZBooleanList *existList,
    QZInternalIdList *gotFieldIdList, QZNameList *fieldNameList, QZFieldMappingList *fieldMapList,
    QZUnsignedIntList *dataTypeList, QZUnsignedIntList *optionList, QZUnsignedIntList *createModeList,
    QZUnsignedIntList *fieldOptionList, QZValueList *defaultValList, QZPermissionListList *permissionListList,
    QZFieldLimitList *limitList, QZDisplayInstanceListList *dInstanceListList, QZTextStringList *helpTextList,
    QZTimestampList *timestampList, QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZStatusList *status) {
  Clear(existList);
  Clear(gotFieldIdList);
  Clear(fieldNameList);
  Clear(fieldMapList);
  Clear(dataTypeList);
  Clear(optionList);
  Clear(createModeList);
  Clear(fieldOptionList);
  Clear(defaultValList);
  Clear(permissionListList);
  Clear(limitList);
  Clear(dInstanceListList);
  Clear(helpTextList);
  Clear(timestampList);
  Clear(ownerList);
  Clear(lastChangedList);
  Clear(changeDiaryList);
  Frame f(CallId::QZIGetMultipleFields, status);
  if (!f.Open(true)) return f.Result();
  if (existList == nullptr) return f.Error(QZ_MSG_EXISTS_OUTPUT_MISSING, nullptr);
  QzGetMultipleFields12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = TextOrEmpty(schema);
  if (!copies.List(fieldIdList, &request.fieldIdList, CopyQZInternalIdList, FreeQZInternalIdList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  request.mask = MaskOf(kGetMultipleFieldsMask,
                        {gotFieldIdList, fieldNameList, fieldMapList, dataTypeList, optionList, createModeList,
                         defaultValList, permissionListList, limitList, dInstanceListList, helpTextList,
                         timestampList, ownerList, lastChangedList, changeDiaryList, fieldOptionList});
  QzGetMultipleFields14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleFields14Out)) return f.Result();
  MoveSame(&reply.existList, existList);
  MoveSame(&reply.fieldIdList, gotFieldIdList);
  MoveSame(&reply.fieldNameList, fieldNameList);
  MoveSame(&reply.dataTypeList, dataTypeList);
  MoveSame(&reply.optionList, optionList);
  MoveSame(&reply.createModeList, createModeList);
  MoveSame(&reply.fieldOptionList, fieldOptionList);
  MoveSame(&reply.permissionList, permissionListList);
  MoveSame(&reply.timestampList, timestampList);
  MoveSame(&reply.ownerList, ownerList);
  MoveSame(&reply.lastChangedList, lastChangedList);
  if (fieldMapList != nullptr) qz::wire::TakeMappingList(&reply.fieldMapList, fieldMapList);
  SettleAll(fieldMapList);
  int rc = 0;
  if (defaultValList != nullptr) rc |= qz::wire::TakeValueList(&reply.defaultValList, defaultValList);
  if (limitList != nullptr) rc |= qz::wire::TakeLimitList(&reply.limitList, limitList);
  SettleAll(limitList);
  if (dInstanceListList != nullptr) rc |= TakeDisplayListList(&reply.dInstanceListList, dInstanceListList);
  if (helpTextList != nullptr) rc |= TakeTextList(&reply.helpTextList, helpTextList);
  if (changeDiaryList != nullptr) rc |= TakeTextList(&reply.changeDiaryList, changeDiaryList);
  ReleaseReply(xdr_QzGetMultipleFields14Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIDeleteMultipleFields(QZIControlStruct *control, const char *schema,
                                                  const QZInternalIdList *fieldIdList, QZULong32 deleteOption,
                                                  QZStatusList *status) {
  Frame f(CallId::QZIDeleteMultipleFields, status);
  if (!f.Open(true)) return f.Result();
  QzDeleteMultipleFields12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = TextOrEmpty(schema);
  if (!copies.List(fieldIdList, &request.fieldList, CopyQZInternalIdList, FreeQZInternalIdList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  request.deleteOption = deleteOption;
  return ServeChange(f, control, &request);
}
