/*
 * The object-style natives of fields: create, delete (one or several),
 * get, list (as ids or as Field objects), fetch several and set. Fetched
 * fields go through the runtime's Field peer (JField).
 */
#include <cstdlib>

#include "criteria_peers.h"
#include "field_peer.h"
#include "form_definition_peers.h"
#include "form_natives.h"
#include "base_item_peers.h"

using namespace qzjni;

namespace {

/* The positions of a field's change (boolean[] of QZSetField). */
enum FieldChange {
  kChangeName = 0, kChangePermissions, kChangeHelpText, kChangeOwner, kChangeDiary, kChangeOption,
  kChangeCreateMode, kChangeDefault, kChangeLimits, kChangeDisplay, kChangeMapping, kChangeSetOptions,
  kChangeAudit
};

/* Several fields of a form into a Field[]: by one get-multiple call when
 * the server has it, else one fetch per id (a failed one is told on the
 * error output and the others go on). Returns the return code to report;
 * the per-id path reports each fetch itself and gives 0. */
int FetchFields(JNIEnv *env, ObjectCall &call, bool multiple, const char *form, const QZInternalIdList &ids,
                jbooleanArray selection, jobjectArray *result) {
  if (multiple) {
    return JField::GetMultipleFields(&call.control, result, form, &ids, selection, &call.status);
  }
  if (ids.numItems == 0) {
    return QZ_RETURN_OK;
  }
  unsigned char flags[kFieldOutputs];
  SelectionFlags::FromBooleans(env, selection).CopyTo(flags, kFieldOutputs);
  *result = JField::GetNewObjectArray(static_cast<int>(ids.numItems));
  for (QZULong32 i = 0; *result != nullptr && i < ids.numItems; ++i) {
    jobject field = JField::NewObject(form, ids.internalIdList[i]);
    if (field == nullptr) {
      continue;
    }
    JField::GetField(call.proxy, call.user, field, form, ids.internalIdList[i], flags);
    ReportJNIException();
    env->SetObjectArrayElement(*result, static_cast<jsize>(i), field);
    ReportJNIException();
    env->DeleteLocalRef(field);
  }
  return QZ_RETURN_OK;
}

/* The fields of a form that a list criteria names: the list call made. */
struct FieldListing {
  NameBuffer form;
  QZTimestamp changedSince = 0;
  QZULong32 fieldType = 0;
  QZInternalIdList ids{};

  ~FieldListing() { FreeQZInternalIdList(&ids, QZ_FALSE); }
  int List(ObjectCall &call, jobject criteria) {
    JFieldListCriteria::ConvertParameters(criteria, &changedSince, &fieldType, form);
    return QZGetListField(&call.control, form, fieldType, changedSince, &ids, &call.status);
  }
};

}  // namespace

QZ_PROXY_NATIVE(void, QZCreateField)(JNIEnv *, jobject proxy, jobject user, jobject field) {
  ObjectCall call(proxy, user);
  NameBuffer form, name, owner;
  JField::GetSchemaName(field, form);
  QZInternalId id = JField::GetFieldID(field);
  QZBoolean reservedOk = JField::GetReservedIDOK(field);
  JObjectBase::GetName(field, name);
  QZFieldMappingStruct mapping{};
  JField::GetFieldMapping(field, &mapping);
  QZULong32 dataType = JField::GetFieldType(field);
  QZULong32 option = JField::GetOption(field);
  QZULong32 createMode = JField::GetCreateMode(field);
  QZULong32 audit = JField::GetAuditOption(field);
  QZValueStruct defaultValue{};
  JField::GetDefaultValue(field, &defaultValue);
  QZPermissionList permissions{};
  JObjectBase::GetPermissionInfo(field, permissions);
  QZFieldLimitStruct limits{};
  JField::GetFieldLimit(field, &limits);
  QZDisplayInstanceList display{};
  JField::GetDisplayInstanceList(field, &display);
  char *helpText = nullptr;
  JObjectBase::GetHelpText(field, &helpText);
  JObjectBase::GetOwner(field, owner);
  int rc = QZCreateField(&call.control, form, &id, reservedOk, name, &mapping, dataType, option, createMode, audit,
                         &defaultValue, &permissions, &limits, &display, helpText, owner, nullptr, &call.status);
  /* The id the call leaves, whatever the return code. */
  JField::SetFieldID(field, id);
  FreeQZValueStruct(&defaultValue, QZ_FALSE);
  FreeQZPermissionList(&permissions, QZ_FALSE);
  FreeQZFieldLimitStruct(&limits, QZ_FALSE);
  FreeQZDisplayInstanceList(&display, QZ_FALSE);
  std::free(helpText);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZDeleteField)(JNIEnv *, jobject proxy, jobject user, jstring formName, jlong fieldId,
                                     jint deleteOption) {
  ObjectCall call(proxy, user);
  NameBuffer form(formName);
  int rc = QZDeleteField(&call.control, form, static_cast<QZInternalId>(fieldId),
                         static_cast<QZULong32>(deleteOption), &call.status);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZGetField)(JNIEnv *, jobject proxy, jobject user, jobject key, jobject selection,
                                  jobject field) {
  SelectionFlags selected = SelectionFlags::FromCriteria(selection);
  if (!selected.Present()) {
    return;
  }
  unsigned char flags[kFieldOutputs];
  selected.CopyTo(flags, kFieldOutputs);
  NameBuffer form;
  QZInternalId id = 0;
  JFieldKey::ConvertParameters(key, form, &id);
  JField::GetField(proxy, user, field, form, id, flags);
}

QZ_PROXY_NATIVE(jintArray, QZGetListField)(JNIEnv *env, jobject proxy, jobject user, jobject criteria) {
  ObjectCall call(proxy, user);
  FieldListing listed;
  int rc = listed.List(call, criteria);
  jintArray result = IdsToJava(env, &listed.ids);
  call.Finish(rc);
  return result;
}

QZ_PROXY_NATIVE(jobjectArray, QZGetMultipleFields)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                   jbooleanArray selection) {
  ObjectCall call(proxy, user);
  NameBuffer form;
  QZInternalIdList ids{};
  JFieldListCriteria::ConvertParameters(criteria, form, ids);
  jobjectArray result = nullptr;
  int rc = FetchFields(env, call, call.MultipleSupported(kGetMultipleField), form, ids, selection, &result);
  call.Finish(rc);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  return result;
}

QZ_PROXY_NATIVE(jobjectArray, QZGetListFieldObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                     jbooleanArray selection) {
  ObjectCall call(proxy, user);
  FieldListing listed;
  int rc = listed.List(call, criteria);
  call.WriteContext();
  /* The list call's status stays: the per-id path reports it again. */
  call.Report(rc, true);
  if (!Succeeded(rc)) {
    return nullptr;
  }
  jobjectArray result = nullptr;
  if (listed.ids.numItems > 0) {
    if (call.MultipleSupported(kGetMultipleField)) {
      FreeQZStatusList(&call.status, QZ_FALSE);
      rc = FetchFields(env, call, true, listed.form, listed.ids, selection, &result);
    } else {
      FetchFields(env, call, false, listed.form, listed.ids, selection, &result);
    }
  }
  call.Finish(rc);
  return result;
}

QZ_PROXY_NATIVE(void, QZSetField)(JNIEnv *env, jobject proxy, jobject user, jobject field,
                                  jbooleanArray selection) {
  ObjectCall call(proxy, user);
  SelectionFlags flags = SelectionFlags::FromBooleans(env, selection);
  NameBuffer form, newName, owner;
  JField::GetSchemaName(field, form);
  QZInternalId id = JField::GetFieldID(field);
  QZFieldMappingStruct mapping{};
  QZULong32 option = 0, createMode = 0, audit = 0, setOptions = 0;
  QZValueStruct defaultValue{};
  QZPermissionList permissions{};
  QZFieldLimitStruct limits{};
  QZDisplayInstanceList display{};
  char *helpText = nullptr;
  char *diary = nullptr;
  if (flags[kChangeName]) JObjectBase::GetNewName(field, newName);
  if (flags[kChangeMapping]) JField::GetFieldMapping(field, &mapping);
  if (flags[kChangeOption]) option = JField::GetOption(field);
  if (flags[kChangeCreateMode]) createMode = JField::GetCreateMode(field);
  if (flags[kChangeAudit]) audit = JField::GetAuditOption(field);
  if (flags[kChangeDefault]) JField::GetDefaultValue(field, &defaultValue);
  if (flags[kChangePermissions]) JObjectBase::GetPermissionInfo(field, permissions);
  if (flags[kChangeLimits]) JField::GetFieldLimit(field, &limits);
  if (flags[kChangeDisplay]) JField::GetDisplayInstanceList(field, &display);
  if (flags[kChangeHelpText]) JObjectBase::GetHelpText(field, &helpText);
  if (flags[kChangeOwner]) JObjectBase::GetOwner(field, owner);
  if (flags[kChangeDiary]) diary = GetDiaryText(field);
  if (flags[kChangeSetOptions]) setOptions = JField::GetSetFieldOptions(field);
  int rc = QZSetField(&call.control, form, id, flags.Buffer(kChangeName, newName), flags.Want(kChangeMapping, mapping),
                      flags.Want(kChangeOption, option), flags.Want(kChangeCreateMode, createMode),
                      flags.Want(kChangeAudit, audit), flags.Want(kChangeDefault, defaultValue),
                      flags.Want(kChangePermissions, permissions), flags.Want(kChangeLimits, limits),
                      flags.Want(kChangeDisplay, display), flags[kChangeHelpText] ? helpText : nullptr,
                      flags.Buffer(kChangeOwner, owner), flags[kChangeDiary] ? diary : nullptr, setOptions,
                      &call.status);
  FreeQZValueStruct(&defaultValue, QZ_FALSE);
  FreeQZPermissionList(&permissions, QZ_FALSE);
  FreeQZFieldLimitStruct(&limits, QZ_FALSE);
  FreeQZDisplayInstanceList(&display, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZDeleteMultipleFields)(JNIEnv *env, jobject proxy, jobject user, jstring formName,
                                              jlongArray fieldIds, jint deleteOption) {
  ObjectCall call(proxy, user);
  NameBuffer form(formName);
  QZInternalIdList ids{};
  jsize n = fieldIds != nullptr ? env->GetArrayLength(fieldIds) : 0;
  jlong *longs = n > 0 ? env->GetLongArrayElements(fieldIds, nullptr) : nullptr;
  if (longs != nullptr) {
    ids.internalIdList = static_cast<QZInternalId *>(std::calloc(static_cast<size_t>(n), sizeof(QZInternalId)));
    if (ids.internalIdList != nullptr) {
      ids.numItems = static_cast<QZULong32>(n);
      for (jsize i = 0; i < n; ++i) {
        ids.internalIdList[i] = static_cast<QZInternalId>(longs[i]);
      }
    }
    env->ReleaseLongArrayElements(fieldIds, longs, JNI_ABORT);
  }
  ReportJNIException();
  int rc = QZDeleteMultipleFields(&call.control, form, &ids, static_cast<QZULong32>(deleteOption), &call.status);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  call.Finish(rc);
}
