/*
 * The calls on one field of a form: QZGetField, QZSetField, QZCreateField,
 * QZDeleteField, and the two list calls QZGetListField (ids of a form's
 * fields) and QZGetListFieldName (names of a table's columns).
 */
#include <cstdio>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/fields_bridge.h"
#include "calls/fields_calls.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace qz::calls {

// Zero is refused as well as anything above the display-only option, so a caller cannot leave the
// option unset when creating a field.
bool FieldOptionOk(QZULong32 option) { return option >= 1 && option <= kFieldOptionDisplayOnly; }
bool CreateModeOk(QZULong32 mode) { return mode == 1 || mode == 2; }
// A plain range check: it counts on the valid types being numbered without gaps between these two
// constants.
bool FieldDataTypeOk(QZULong32 type) { return type >= QZ_DATA_TYPE_INTEGER && type <= QZ_DATA_TYPE_DISPLAY; }

// The union is read as text only after the type has been confirmed; for another type the same
// bytes are not a pointer to characters. A text of exactly kMaxDefaultText bytes still passes, and
// a missing value or text is never too long.
bool TextLongerThanDefault(const QZValueStruct *value) {
  if (value == nullptr || value->u.charVal == nullptr) return false;
  if (value->dataType != QZ_DATA_TYPE_CHAR && value->dataType != QZ_DATA_TYPE_DISPLAY) return false;
  return std::strlen(value->u.charVal) > kMaxDefaultText;
}

}  // namespace qz::calls

namespace {

// Ends a call on a failed check with one message. The calls below use it before the request header
// is loaded; later failures go through Stop.
int Refuse(CallFrame &f, QZLong32 message) {
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_ERROR, message, nullptr);
  return f.Return(QZ_RETURN_ERROR);
}

/* The reply's name, or the id in decimal when the server sent none. */
void FieldNameOut(const char *replyName, QZInternalId id, char *out) {
  // The copy has a fixed size, so both buffers must be at least as large as QZNameType, however
  // short the name is. The last byte is set by hand in case the reply fills the whole array. With
  // an empty name, id 8 comes out as "8".
  if (replyName[0] != '\0') {
    std::memcpy(out, replyName, sizeof(QZNameType) - 1);
    out[sizeof(QZNameType) - 1] = '\0';
  } else {
    std::snprintf(out, sizeof(QZNameType), "%u", id);
  }
}

// Copies a fixed size and forces a terminator, so the target must be a full QZAccessNameType and
// not merely long enough for the name.
void CopyAccessName(const char *from, char *out) {
  std::memcpy(out, from, sizeof(QZAccessNameType) - 1);
  out[sizeof(QZAccessNameType) - 1] = '\0';
}

}  // namespace

// Reads one field. Each output pointer may be null: larger parts are then not asked for through
// the mask, while the name, data type, option, create mode, field option and timestamp have no
// mask bit and are just not copied.
QZ_EXPORT int QZGetField(QZControlStruct *control, const char *schema, QZInternalId fieldId, char *fieldName,
                         QZFieldMappingStruct *fieldMap, QZULong32 *dataType, QZULong32 *option,
                         QZULong32 *createMode, QZULong32 *fieldOption, QZValueStruct *defaultVal,
                         QZPermissionList *permissions, QZFieldLimitStruct *limit,
                         QZDisplayInstanceList *dInstanceList, char **helpText, QZTimestamp *timestamp,
                         char *owner, char *lastChanged, char **changeDiary, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The structured outputs are emptied before anything can fail, so a caller who inspects them
    // after an early error does not find old counts or pointers. The plain numbers, the name and
    // the timestamp are not reset and keep their previous contents on failure.
    if (fieldMap != nullptr) fieldMap->fieldType = 0;
    if (defaultVal != nullptr) defaultVal->dataType = 0;
    if (permissions != nullptr) permissions->numItems = 0;
    if (limit != nullptr) limit->dataType = 0;
    if (dInstanceList != nullptr) {
      dInstanceList->commonProps.numItems = 0;
      dInstanceList->numItems = 0;
    }
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    CallFrame f(CallId::QZGetField, control, status);
    // The outcome is kept instead of acted on at once, so that owner and lastChanged are still
    // cleared when the start fails. With a null status list the call returns before that, and
    // those two buffers stay untouched.
    const bool started = f.Start();
    if (status == nullptr) return f.Result();
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (!started) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (f.Recording()) LogGetField(schema, fieldId);
    QzGetField12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.fieldId = fieldId;
    // These bits are numbered differently from those in QZSetField: the mapping is 1 here and 1024
    // there. Asking for just the default value and the owner gives 2 + 128 = 130.
    request.mask = MaskOf({{fieldMap != nullptr, 1},
                           {defaultVal != nullptr, 2},
                           {permissions != nullptr, 4},
                           {limit != nullptr, 8},
                           {dInstanceList != nullptr, 16},
                           {helpText != nullptr, 32},
                           {changeDiary != nullptr, 64},
                           {owner != nullptr, 128},
                           {lastChanged != nullptr, 256}});
    auto *reply = f.Call<QzGetField14Out>(&request);
    if (reply == nullptr) return f.End();
    // Needs no mask bit. The requested id is passed along as the fallback text for a reply without
    // a name.
    if (fieldName != nullptr) FieldNameOut(reply->fieldName, fieldId, fieldName);
    if (fieldMap != nullptr) TakeMapping(reply->fieldMap, fieldMap);
    if (dataType != nullptr) *dataType = reply->dataType;
    if (option != nullptr) *option = reply->option;
    if (createMode != nullptr) *createMode = reply->createMode;
    if (fieldOption != nullptr) *fieldOption = reply->fieldOption;
    // From here on, contents are taken out of the reply into the caller's structures. This must
    // happen before the call ends, since the frame then releases the reply.
    if (defaultVal != nullptr) qz::wire::TakeValue(&reply->defaultVal, defaultVal);
    if (permissions != nullptr) MovePermissions(&reply->permissions, permissions);
    // Running out of memory for the limit adds an error but does not return, so the remaining
    // outputs are still filled. The display list below is handled the same way.
    if (limit != nullptr && TakeLimit(&reply->limit, limit) != 0)
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    if (dInstanceList != nullptr && TakeDisplay(&reply->dInstanceList, dInstanceList) != 0)
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    // Length and pointer are both passed by address, so the helper can work on the reply's own
    // text member as well as return the result.
    if (helpText != nullptr) *helpText = TakeFieldText(&reply->helpText_len, &reply->helpText_val);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    if (owner != nullptr) CopyAccessName(reply->owner, owner);
    if (lastChanged != nullptr) CopyAccessName(reply->lastChanged, lastChanged);
    if (changeDiary != nullptr) *changeDiary = TakeFieldText(&reply->changeDiary_len, &reply->changeDiary_val);
    f.Finish(reply->control, &reply->status);
    // The result log prints from the caller's outputs rather than from the reply, whose contents
    // have been moved by now. Outputs that were not requested are skipped.
    return f.End(true, [&] {
      if (fieldName != nullptr) QZAPIPrintResChar("Field Name:", fieldName);
      if (fieldMap != nullptr) QZAPIPrintResQZFieldMapping("", fieldMap);
      if (dataType != nullptr) QZAPIPrintResInt("Data Type:", static_cast<int>(*dataType));
      if (option != nullptr) QZAPIPrintResInt("Field Option:", static_cast<int>(*option));
      if (createMode != nullptr) QZAPIPrintResInt("Field Create Mode:", static_cast<int>(*createMode));
      if (fieldOption != nullptr) QZAPIPrintResInt("Field Bit Option:", static_cast<int>(*fieldOption));
      if (defaultVal != nullptr) QZAPIPrintResQZValueStruct("", defaultVal);
      if (permissions != nullptr) QZAPIPrintResQZPermissionList("", permissions);
      if (limit != nullptr) QZAPIPrintResQZFieldLimitStruct("", limit);
      if (dInstanceList != nullptr) QZAPIPrintResQZDisplayInstanceList("", dInstanceList);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
    });
  });
}

// Changes the properties whose pointers are given and names them in a mask, so null means "leave
// as it is" rather than "clear". All values are checked before the header is loaded, except for
// the contradictory options, which are caught just after it.
QZ_EXPORT int QZSetField(QZControlStruct *control, const char *schema, QZInternalId fieldId,
                         const char *fieldName, const QZFieldMappingStruct *fieldMap, const QZULong32 *option,
                         const QZULong32 *createMode, const QZULong32 *fieldOption, QZValueStruct *defaultVal,
                         const QZPermissionList *permissions, QZFieldLimitStruct *limit,
                         QZDisplayInstanceList *dInstanceList, const char *helpText, const char *owner,
                         const char *changeDiary, QZULong32 setFieldOptions, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetField, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    // Comes before the individual checks, which all skip null pointers and would let an entirely
    // empty change through. setFieldOptions is not part of the list, so it does not count as a
    // change here.
    if (NothingToChange(f, schema, nullptr,
                        {fieldName, fieldMap, option, createMode, fieldOption, defaultVal, permissions, limit,
                         dInstanceList, helpText, owner, changeDiary}))
      return f.Result();
    if (fieldName != nullptr && !f.Check(ValidateQZNameType(fieldName, 1, status))) return f.Result();
    if (fieldMap != nullptr && !f.Check(ValidateQZFieldMapping(fieldMap, 1, status))) return f.Result();
    if (option != nullptr && !FieldOptionOk(*option)) return Refuse(f, QZ_MSG_OPTION_OUT_OF_RANGE);
    if (createMode != nullptr && !CreateModeOk(*createMode)) return Refuse(f, QZ_MSG_CREATE_MODE_INVALID);
    // The field's type is not known in this call, so the value is checked by itself. Warnings are
    // tolerated; anything worse is reported with one general message in addition to what the
    // validator may have added.
    if (defaultVal != nullptr) {
      if (ValidateQZValueStruct(defaultVal, status) > QZ_RETURN_WARNING)
        return Refuse(f, QZ_MSG_FIELD_TYPE_NO_DEFAULT);
      // TextLongerThanDefault also measures display values, so the type test in front narrows the
      // length limit to character defaults in this call.
      if (defaultVal->dataType == QZ_DATA_TYPE_CHAR && TextLongerThanDefault(defaultVal))
        return Refuse(f, QZ_MSG_DEFAULT_TOO_LONG);
    }
    if (permissions != nullptr && !f.Check(ValidateQZPermissionList(permissions, 1, status))) return f.Result();
    if (limit != nullptr && !f.Check(ValidateQZFieldLimitStruct(limit, status))) return f.Result();
    if (dInstanceList != nullptr && !f.Check(ValidateQZDisplayInstanceList(dInstanceList, 1, status)))
      return f.Result();
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, 1, status))) return f.Result();
    if (f.Recording())
      LogSetField(schema, fieldId, fieldName, fieldMap, option, createMode, fieldOption, defaultVal, permissions,
                  limit, dInstanceList, helpText, owner, changeDiary);
    QzSetField14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    // The two low bits exclude each other: 1 or 2 alone is accepted, 3 is refused. The header is
    // already loaded, so the exit is Stop and not Refuse.
    if ((setFieldOptions & 3u) == 3u) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_CONTRADICTORY_OPTIONS, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    // Has to outlive the call to the server, because the request may refer to limit and display
    // pieces that it holds.
    FieldRequestParts parts;
    request.schema = const_cast<char *>(schema);
    request.fieldId = fieldId;
    request.fieldName = TextOrEmpty(fieldName);
    // The mask separates an omitted property from one set to zero or to an empty text, which look
    // alike in the request. The two low option bits move up to 4096 and 8192. Setting the name and
    // help text with setFieldOptions 2 gives 1 + 128 + 8192 = 8321.
    request.mask = MaskOf({{fieldName != nullptr, 1},
                           {option != nullptr, 2},
                           {createMode != nullptr, 4},
                           {defaultVal != nullptr, 8},
                           {permissions != nullptr, 16},
                           {limit != nullptr, 32},
                           {dInstanceList != nullptr, 64},
                           {helpText != nullptr, 128},
                           {owner != nullptr, 256},
                           {changeDiary != nullptr, 512},
                           {fieldMap != nullptr, 1024},
                           {fieldOption != nullptr, 2048}}) |
                   ((setFieldOptions & 3u) << 12);
    request.fieldMap = WireMapping(fieldMap);
    // The zero for a missing pointer is a filler; its mask bit is clear. A caller who passes a
    // pointer to 0 as fieldOption sends the same number with the bit set.
    request.option = option != nullptr ? *option : 0;
    request.createMode = createMode != nullptr ? *createMode : 0;
    request.fieldOption = fieldOption != nullptr ? *fieldOption : 0;
    request.defaultVal = WireDefault(defaultVal);
    request.permissions = WirePermissions(permissions);
    // The second conversion is skipped if the first fails. Either failure ends the call before
    // anything has been sent, so the field is unchanged.
    if (!parts.Limit(limit, &request.limit) || !parts.Display(dInstanceList, &request.dInstanceList)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

// Creates one field. Data type, option and create mode are plain values and must be valid, whereas
// the pointers, other than fieldId, may be null and then go out as empty parts. There is no mask,
// unlike in QZSetField.
QZ_EXPORT int QZCreateField(QZControlStruct *control, const char *schema, QZInternalId *fieldId,
                            QZBoolean reservedIdOK, const char *fieldName, const QZFieldMappingStruct *fieldMap,
                            QZULong32 dataType, QZULong32 option, QZULong32 createMode, QZULong32 fieldOption,
                            QZValueStruct *defaultVal, const QZPermissionList *permissions,
                            QZFieldLimitStruct *limit, QZDisplayInstanceList *dInstanceList,
                            const char *helpText, const char *owner, const char *changeDiary,
                            QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateField, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    // The pointer is required even when the caller has no particular id in mind, because it is
    // read for the request and written with the id from the reply.
    if (fieldId == nullptr) return Refuse(f, QZ_MSG_VUI_ID_MISSING);
    if (fieldName != nullptr && !f.Check(ValidateQZNameType(fieldName, 1, status))) return f.Result();
    if (fieldMap != nullptr && !f.Check(ValidateQZFieldMapping(fieldMap, 1, status))) return f.Result();
    if (!FieldDataTypeOk(dataType)) return Refuse(f, QZ_MSG_BAD_DATA_TYPE);
    if (!FieldOptionOk(option)) return Refuse(f, QZ_MSG_OPTION_OUT_OF_RANGE);
    if (!CreateModeOk(createMode)) return Refuse(f, QZ_MSG_CREATE_MODE_INVALID);
    if (defaultVal != nullptr) {
      /* The default against the field's type: 111 refused, 180 too long,
       * 166 another type (a keyword fits every field). */
      if (!f.Check(ValidateQZDefaultValueStruct(defaultVal, dataType, *fieldId, status))) return f.Result();
    }
    /* Only a control field goes without permissions; any other field
     * without them is created with warning 50. */
    int warned = 0;
    if (permissions != nullptr) {
      // The flag passed along differs for control fields, in line with the rule above. The result
      // is remembered because a warning does not end the call.
      warned = ValidateQZPermissionList(permissions, dataType == QZ_DATA_TYPE_CONTROL ? 1 : 0, status);
      if (!f.Check(warned)) return f.Result();
    } else if (dataType != QZ_DATA_TYPE_CONTROL) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_LIST_EMPTY, "permission list");
      warned = QZ_RETURN_WARNING;
    }
    if (limit != nullptr) {
      if (!f.Check(ValidateQZFieldLimitStruct(limit, status))) return f.Result();
      // A limit of type 0 goes with any field. Otherwise the types must be equal, so an integer
      // limit on a character field is refused.
      if (limit->dataType != 0 && limit->dataType != dataType) return Refuse(f, QZ_MSG_LIMIT_TYPE_MISMATCH);
    }
    if (dInstanceList != nullptr && !f.Check(ValidateQZDisplayInstanceList(dInstanceList, 1, status)))
      return f.Result();
    if (owner != nullptr && !f.Check(ValidateQZAccessNameType(owner, 1, status))) return f.Result();
    if (f.Recording())
      LogCreateField(schema, fieldId, reservedIdOK, fieldName, fieldMap, dataType, option, createMode, fieldOption,
                     defaultVal, permissions, limit, dInstanceList, helpText, owner, changeDiary);
    QzCreateField14In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    FieldRequestParts parts;
    request.schema = const_cast<char *>(schema);
    // The id wanted by the caller goes out here; the same variable is overwritten after a reply
    // arrives and keeps its value if none does.
    request.fieldId = *fieldId;
    request.reservedIdOK = reservedIdOK;
    request.fieldName = TextOrEmpty(fieldName);
    request.fieldMap = WireMapping(fieldMap);
    request.dataType = dataType;
    request.option = option;
    request.createMode = createMode;
    request.fieldOption = fieldOption;
    request.defaultVal = WireDefault(defaultVal);
    request.permissions = WirePermissions(permissions);
    // Both parts are built before the call, so a lack of memory is reported without a field having
    // been created.
    if (!parts.Limit(limit, &request.limit) || !parts.Display(dInstanceList, &request.dInstanceList)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    auto *reply = f.Call<QzCreateField12Out>(&request);
    if (reply == nullptr) return f.End();
    *fieldId = reply->fieldId;
    f.Finish(reply->control, &reply->status);
    // The reply's status has just set the result, which would hide a warning from the permission
    // check. The warning is put back only if the server reported nothing worse.
    if (warned > f.Result()) f.SetResult(warned);
    return f.End();
  });
}

// The form name is the one argument checked here; the id and the delete option are passed on
// unchanged. The outcome arrives purely as status, so nothing is copied from the reply.
QZ_EXPORT int QZDeleteField(QZControlStruct *control, const char *schema, QZInternalId fieldId,
                            QZULong32 deleteOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZDeleteField, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (f.Recording()) LogDeleteField(schema, fieldId, deleteOption);
    QzDeleteField12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.fieldId = fieldId;
    request.deleteOption = deleteOption;
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

// Lists field ids, passing the type filter and the time on to the server without checking them.
QZ_EXPORT int QZGetListField(QZControlStruct *control, const char *schema, QZULong32 fieldType,
                             QZTimestamp changedSince, QZInternalIdList *idList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // Happens before the frame starts, so the list reads as empty on each failing path. The
    // refusal of a null list comes later, once the status list and the form name have been
    // checked.
    if (idList != nullptr) idList->numItems = 0;
    CallFrame f(CallId::QZGetListField, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (idList == nullptr) return Refuse(f, QZ_MSG_OUTPUT_MISSING);
    if (f.Recording()) LogGetListField(schema, fieldType, changedSince);
    QzGetListField12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(schema);
    request.fieldType = fieldType;
    request.changedSince = changedSince;
    auto *reply = f.Call<QzGetListField12Out>(&request);
    if (reply == nullptr) return f.End();
    // The ids are moved out before the wrap-up, and the result log then prints them from the
    // caller's list.
    MoveInternalIds(&reply->idList, idList);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZInternalIdList("Field Id List:", "   ", idList); });
  });
}

// Follows the same steps as QZGetListField but for a table, whose name goes through the same check
// as a form name.
QZ_EXPORT int QZGetListFieldName(QZControlStruct *control, const char *table, QZNameList *nameList,
                                 QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (nameList != nullptr) nameList->numItems = 0;
    CallFrame f(CallId::QZGetListFieldName, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, table, 0, status))) return f.Result();
    if (nameList == nullptr) return Refuse(f, QZ_MSG_OUTPUT_MISSING);
    /* No command log and no result log of its own: only a failed load goes
     * through the wrap-up (the frame's, which the load does itself). */
    QzGetListFieldName12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.table = const_cast<char *>(table);
    auto *reply = f.Call<QzGetListFieldName12Out>(&request);
    // Returns the error directly instead of through End, which the other calls use to finish with
    // logging.
    if (reply == nullptr) return QZ_RETURN_ERROR;
    MoveNames(&reply->fieldList, nameList);
    f.Finish(reply->control, &reply->status);
    return f.Result(); /* the frame releases the reply unlogged */
  });
}
