/*
 * The Field peer. GetMultipleFields holds the references of each Field it
 * fills in a local frame of its own, so that a form of any size costs the
 * caller one reference (the array).
 */
#include "field_peer.h"

#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "base_item_peers.h"
#include "object_services.h"
#include "session_context.h"
#include "type_mgr.h"
#include "variant_limits.h"

// Moves field definitions between Java Field objects and the C structures of the QZ API. The
// getters and setters go through small helpers that look up a member by index, call it and clear
// what it throws. GetField fills a Field the caller already has, while GetMultipleFields creates
// an array of new ones. Both ask the API only for the outputs whose flag is set, gather them as
// pointers in a FieldValues, and hand that to SetOutputs. Default values and display instances are
// converted by function pointers from Services(), and those steps are skipped while the pointers
// are null.
QZJNI_BEGIN

const char *const kJFieldName = "JField";

namespace {

// Each value is the index given to EnvFor and Member, so the order here has to agree with the
// member table those two read. Inserting a name in the middle shifts every later one.
enum {
  kGetForm = 0, kGetDataType, kGetFieldOption, kGetCreateMode, kGetAuditOption, kGetFieldID, kGetReservedIDOK,
  kGetFieldLimit, kGetDefaultValue, kGetFieldMap, kGetDisplayInstance, kGetSetFieldOptions, kSetSetFieldOptions,
  kSetFieldID, kSetFieldOption, kSetCreateMode, kSetAuditOption, kSetDefaultValue, kSetFieldLimit,
  kSetDisplayInstance, kSetFieldMap, kInit
};

/* References a Field's setters make at most (a value, its String, ...). */
constexpr jint kReferencesPerField = 16;

// Calls an int getter by index. The result is 0 both when the getter cannot be called and when it
// throws, so callers cannot tell those cases from a real 0.
jint IntOf(jobject field, int index) {
  JNIEnv *env = JField::EnvFor(field, index);
  if (env == nullptr) {
    return 0;
  }
  jint value = env->CallIntMethod(field, JField::Member(index).methodId);
  /* A getter of the caller's that throws fails the native call: the
   * field is not read as one of another type. */
  return ClearFailingJNIException(env) ? 0 : value;
}

// Java has no unsigned int, so the bits pass through unchanged: 0xFFFFFFFF arrives in the setter
// as -1, and the casts on IntOf's result turn it back into 0xFFFFFFFF.
void SetInt(jobject field, int index, QZULong32 value) {
  JNIEnv *env = JField::EnvFor(field, index);
  if (env != nullptr) {
    env->CallVoidMethod(field, JField::Member(index).methodId, static_cast<jint>(value));
    ClearJNIException(env, true);
  }
}

// Takes over the local reference in value: it is deleted here whether or not the setter ran, so
// the caller must not use it afterwards. A null value is still passed to the setter.
void SetObject(jobject field, int index, jobject value) {
  JNIEnv *env = JField::EnvFor(field, index);
  if (env != nullptr) {
    env->CallVoidMethod(field, JField::Member(index).methodId, value);
    ClearJNIException(env, true);
  }
  // The environment is fetched again because EnvFor may have given null for this field or member,
  // and the reference still has to be released then.
  JNIEnv *any = GetJNIEnv();
  if (any != nullptr && value != nullptr) {
    any->DeleteLocalRef(value);
  }
}

/* The API's outputs of one or several fields: pointers to the requested
 * ones, null for the others. */
template <class T>
T *Wanted(const unsigned char *flags, int k, T &slot) {
  // A null pointer is how the API call is told that an output is not wanted. The slot must outlive
  // the pointer, since nothing is copied.
  return flags[k] ? &slot : nullptr;
}

}  // namespace

// Builds a Field from the form name and field id. The caller owns the local reference returned;
// null means that the constructor could not be called or threw.
jobject JField::NewObject(const char *formName, QZInternalId fieldId) {
  JNIEnv *env = Env(kInit);
  if (env == nullptr) {
    return nullptr;
  }
  jstring form = CharToJString(formName);
  jobject field = env->NewObject(Class().classRef, Member(kInit).methodId, form, static_cast<jint>(fieldId));
  if (ClearJNIException(env, true)) {
    field = nullptr;
  }
  // Released on the failure path too, so that repeated calls do not pile up local references.
  if (form != nullptr) {
    env->DeleteLocalRef(form);
  }
  return field;
}

QZInternalId JField::GetFieldID(jobject field) { return static_cast<QZInternalId>(IntOf(field, kGetFieldID)); }
QZULong32 JField::GetFieldType(jobject field) { return static_cast<QZULong32>(IntOf(field, kGetDataType)); }

// Converts in two steps, from the Java limit to a variant and from the variant to the structure.
// The structure keeps its earlier contents when the getter throws or either step yields null, so
// callers should pass it initialised.
void JField::GetFieldLimit(jobject field, QZFieldLimitStruct *limit) {
  JNIEnv *env = EnvFor(field, kGetFieldLimit);
  if (env == nullptr || limit == nullptr) {
    return;
  }
  jobject object = env->CallObjectMethod(field, Member(kGetFieldLimit).methodId);
  if (ClearFailingJNIException(env) || object == nullptr) {
    return;
  }
  jobject variant = JQZTypeMgr::ObjectToVariant(object);
  // The variant is a reference of its own, so the limit object can go before the variant is read.
  env->DeleteLocalRef(object);
  if (variant != nullptr) {
    fromVariant(Ctrl(), *limit, variant);
    env->DeleteLocalRef(variant);
  }
}

qz::jni::QZQueryField *JField::GetQZStruct(jobject field, qz::jni::QZQueryField *out) {
  /* Any other object (a String, a number, an array) is no Field: its entry
   * stays zero. */
  if (out == nullptr || EnvFor(field, kGetFieldID) == nullptr) {
    // EnvFor serves as the type test here, and it comes before any write, so a rejected object
    // leaves the entry untouched.
    return nullptr;
  }
  out->fieldId = GetFieldID(field);
  JObjectBase::GetName(field, out->fieldName);
  out->dataType = GetFieldType(field);
  GetFieldLimit(field, &out->limits);
  return out;
}

// Null comes back for a null list, an array of length 0 or a failed allocation. A null fields
// object or a negative length gives back the list itself, emptied. Entries are allocated here and
// pass to the caller with the list.
qz::jni::QZQueryFieldList *JField::GetQZList(jobject fields, qz::jni::QZQueryFieldList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  // Cleared before the first early return, so that each path after this point leaves a list that
  // can be read as empty.
  list->numItems = 0;
  list->fieldList = nullptr;
  JNIEnv *env = GetJNIEnv();
  if (fields == nullptr || env == nullptr) {
    return list;
  }
  int count = JQZTypeMgr::GetArrayLength(fields);
  if (count <= 0) {
    return count < 0 ? list : nullptr;
  }
  // Zeroed memory matters: GetQZStruct skips objects that are no Field, and the loop may stop
  // early, so untouched entries must read as zeros.
  auto *items = static_cast<qz::jni::QZQueryField *>(std::calloc(static_cast<size_t>(count), sizeof(qz::jni::QZQueryField)));
  if (items == nullptr) {
    return nullptr;
  }
  list->numItems = static_cast<QZULong32>(count);
  list->fieldList = items;
  for (int i = 0; i < count; ++i) {
    jobject element = JQZTypeMgr::GetAt(fields, i);
    if (element == nullptr) {
      // The first null element ends the reading but numItems keeps the full length. With five
      // elements and a null at index 2, numItems is 5 and entries 2 to 4 stay zero.
      break;
    }
    GetQZStruct(element, &items[i]);
    // Dropping each element at once keeps the number of local references constant, however long
    // the array is.
    env->DeleteLocalRef(element);
  }
  ReportJNIException();
  return list;
}

// The buffer needs room for 255 bytes. It is left as it was when the getter throws or returns
// null, so the caller should set it beforehand.
void JField::GetSchemaName(jobject field, char *buffer) {
  JNIEnv *env = EnvFor(field, kGetForm);
  if (env == nullptr || buffer == nullptr) {
    return;
  }
  auto form = static_cast<jstring>(env->CallObjectMethod(field, Member(kGetForm).methodId));
  if (!ClearJNIException(env, true) && form != nullptr) {
    jStringToChars(form, buffer, 255);
    env->DeleteLocalRef(form);
  }
}

QZULong32 JField::GetOption(jobject field) { return static_cast<QZULong32>(IntOf(field, kGetFieldOption)); }
QZULong32 JField::GetCreateMode(jobject field) { return static_cast<QZULong32>(IntOf(field, kGetCreateMode)); }
QZULong32 JField::GetAuditOption(jobject field) { return static_cast<QZULong32>(IntOf(field, kGetAuditOption)); }
QZULong32 JField::GetSetFieldOptions(jobject field) {
  return static_cast<QZULong32>(IntOf(field, kGetSetFieldOptions));
}

unsigned char JField::GetReservedIDOK(jobject field) {
  JNIEnv *env = EnvFor(field, kGetReservedIDOK);
  if (env == nullptr) {
    return 0;
  }
  jboolean ok = env->CallBooleanMethod(field, Member(kGetReservedIDOK).methodId);
  // The conditional applies to the whole "or": an exception or a false result gives 0, and only a
  // true result without an exception gives 1.
  return ClearJNIException(env, true) || !ok ? 0 : 1;
}

namespace {

/* An object getter of the Field (null when it cannot be called). */
jobject ObjectOf(jobject field, int index) {
  // The caller owns the reference returned and releases it with DeleteLocal, which accepts null. A
  // getter that throws looks the same as one that returned null.
  JNIEnv *env = JField::EnvFor(field, index);
  if (env == nullptr) {
    return nullptr;
  }
  jobject value = env->CallObjectMethod(field, JField::Member(index).methodId);
  return ClearJNIException(env, true) ? nullptr : value;
}

void DeleteLocal(jobject object) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && object != nullptr) {
    env->DeleteLocalRef(object);
  }
}

}  // namespace

// The structure is written only by the service function. A null Java value or an unset service
// leaves it unchanged.
void JField::GetDefaultValue(jobject field, QZValueStruct *value) {
  jobject object = ObjectOf(field, kGetDefaultValue);
  if (object != nullptr && value != nullptr && Services().valueGetValue != nullptr) {
    Services().valueGetValue(object, value);
  }
  DeleteLocal(object);
}

void JField::GetFieldMapping(jobject field, QZFieldMappingStruct *mapping) {
  // The getter is checked before ObjectOf because ObjectOf also returns null for a field it cannot
  // call. Without this test such a field would be taken for one with a null map and get a
  // fieldType.
  if (mapping == nullptr || EnvFor(field, kGetFieldMap) == nullptr) {
    return;
  }
  jobject object = ObjectOf(field, kGetFieldMap);
  if (object == nullptr) {
    mapping->fieldType = 1;
  }
  DeleteLocal(object);
}

// Two separate services fill the same list, first the common properties and then the instances.
// Each is tested on its own, so one can run without the other.
void JField::GetDisplayInstanceList(jobject field, QZDisplayInstanceList *list) {
  jobject object = ObjectOf(field, kGetDisplayInstance);
  if (object != nullptr && list != nullptr) {
    if (Services().displayInstanceGetCommonProperties != nullptr) {
      Services().displayInstanceGetCommonProperties(object, *list);
    }
    if (Services().displayInstanceGetDisplayInstances != nullptr) {
      Services().displayInstanceGetDisplayInstances(object, *list);
    }
  }
  DeleteLocal(object);
}

void JField::SetFieldID(jobject field, QZInternalId id) { SetInt(field, kSetFieldID, id); }
void JField::SetSetFieldOptions(jobject field, QZULong32 value) { SetInt(field, kSetSetFieldOptions, value); }
void JField::SetFieldOption(jobject field, QZULong32 value) { SetInt(field, kSetFieldOption, value); }
void JField::SetCreateMode(jobject field, QZULong32 value) { SetInt(field, kSetCreateMode, value); }
void JField::SetAuditOption(jobject field, QZULong32 value) { SetInt(field, kSetAuditOption, value); }

// SetObject releases the new Java object, so nothing is freed here. A null value means that the
// setter is not called at all, which differs from setting null.
void JField::SetDefaultValue(jobject field, const QZValueStruct *value) {
  if (Services().valueNewObject != nullptr && value != nullptr) {
    SetObject(field, kSetDefaultValue, Services().valueNewObject(value));
  }
}

void JField::SetDisplayInstanceList(jobject field, const QZDisplayInstanceList *list) {
  if (Services().displayInstanceNewObject != nullptr && list != nullptr) {
    SetObject(field, kSetDisplayInstance, Services().displayInstanceNewObject(list));
  }
}

namespace {

/* One field's outputs, wherever they come from (QZGetField's own outputs
 * or entry i of QZGetMultipleFields' lists). Null: not asked for. */
struct FieldValues {
  // The pointers are borrowed from the API outputs, so a FieldValues must be used before those
  // outputs are freed.
  const char *name = nullptr;
  const QZULong32 *option = nullptr;
  const QZULong32 *createMode = nullptr;
  const QZULong32 *auditOption = nullptr;
  const QZValueStruct *defaultValue = nullptr;
  const QZPermissionList *permissions = nullptr;
  const QZDisplayInstanceList *display = nullptr;
  const char *helpText = nullptr;
  // Help text needs a flag of its own because a null text can be a requested result. The flag set
  // with a null helpText still calls the setter, while the flag unset leaves the Field's text
  // alone.
  bool hasHelpText = false;
  const QZTimestamp *timestamp = nullptr;
  const char *owner = nullptr;
  const char *lastChanged = nullptr;
};

/* Sets the outputs on the Field in flag order; the mapping, data type,
 * limits and diary reach no member of a Java Field. */
void SetOutputs(jobject field, const FieldValues &v) {
  if (v.name != nullptr) JObjectBase::SetName(field, v.name);
  if (v.option != nullptr) JField::SetFieldOption(field, *v.option);
  if (v.createMode != nullptr) JField::SetCreateMode(field, *v.createMode);
  if (v.auditOption != nullptr) JField::SetAuditOption(field, *v.auditOption);
  if (v.defaultValue != nullptr) JField::SetDefaultValue(field, v.defaultValue);
  if (v.permissions != nullptr) JObjectBase::SetPermissionInfo(field, *v.permissions);
  if (v.display != nullptr) JField::SetDisplayInstanceList(field, v.display);
  if (v.hasHelpText) JObjectBase::SetHelpText(field, v.helpText);
  if (v.timestamp != nullptr) JObjectBase::SetLastUpdateTime(field, static_cast<long>(*v.timestamp));
  if (v.owner != nullptr) JObjectBase::SetOwner(field, v.owner);
  if (v.lastChanged != nullptr) JObjectBase::SetLastChanged(field, v.lastChanged);
}

}  // namespace

// Reads one field from the server into an existing Field. Setters run only if the return code is
// at most QZ_RETURN_WARNING, so a failed call does not change the Field. The status is passed to
// VerifyStatus here, unlike in GetMultipleFields.
int JField::GetField(jobject proxy, jobject user, jobject field, const char *formName, QZInternalId fieldId,
                     const unsigned char flags[kFieldOutputs]) {
  QZControlStruct control;
  MakeQZControlStruct(&control, proxy, user);
  // Needs the session id that MakeQZControlStruct has just filled in, and stays in force until the
  // function is left.
  SessionCallHold call(control.sessionId);
  char name[255] = "";
  QZFieldMappingStruct mapping{};
  QZULong32 dataType = 0, option = 0, createMode = 0, auditOption = 0;
  QZValueStruct defaultValue{};
  QZPermissionList permissions{};
  QZFieldLimitStruct limits{};
  QZDisplayInstanceList display{};
  char *helpText = nullptr;
  QZTimestamp timestamp = 0;
  char owner[255] = "";
  char lastChanged[255] = "";
  char *diary = nullptr;
  QZStatusList status{};
  // The name, owner and last-changed buffers are tested by hand because the API takes them as
  // plain character pointers, and Wanted would give a pointer to the whole array.
  int rc = QZGetField(&control, formName, fieldId, flags[kFieldName] ? name : nullptr,
                      Wanted(flags, kFieldMapping, mapping), Wanted(flags, kFieldDataType, dataType),
                      Wanted(flags, kFieldOption, option), Wanted(flags, kFieldCreateMode, createMode),
                      Wanted(flags, kFieldAuditOption, auditOption), Wanted(flags, kFieldDefaultValue, defaultValue),
                      Wanted(flags, kFieldPermissions, permissions), Wanted(flags, kFieldLimits, limits),
                      Wanted(flags, kFieldDisplayInstances, display), Wanted(flags, kFieldHelpText, helpText),
                      Wanted(flags, kFieldTimestamp, timestamp), flags[kFieldOwner] ? owner : nullptr,
                      flags[kFieldLastChanged] ? lastChanged : nullptr, Wanted(flags, kFieldChangeDiary, diary),
                      &status);
  if (rc <= QZ_RETURN_WARNING) {
    // The same flags choose the pointers again, so an output that was not requested is not written
    // to the Field as a zero or an empty text.
    FieldValues v;
    v.name = flags[kFieldName] ? name : nullptr;
    v.option = Wanted(flags, kFieldOption, option);
    v.createMode = Wanted(flags, kFieldCreateMode, createMode);
    v.auditOption = Wanted(flags, kFieldAuditOption, auditOption);
    v.defaultValue = Wanted(flags, kFieldDefaultValue, defaultValue);
    v.permissions = Wanted(flags, kFieldPermissions, permissions);
    v.display = Wanted(flags, kFieldDisplayInstances, display);
    v.hasHelpText = flags[kFieldHelpText] != 0;
    v.helpText = helpText;
    v.timestamp = Wanted(flags, kFieldTimestamp, timestamp);
    v.owner = flags[kFieldOwner] ? owner : nullptr;
    v.lastChanged = flags[kFieldLastChanged] ? lastChanged : nullptr;
    SetOutputs(field, v);
  }
  // Runs for failed calls as well, and must come before VerifyStatus, which may leave the function
  // by throwing.
  UpdateContextInfo(user, &control);
  // The outputs were zeroed at their declaration, so the same clean-up serves whether or not the
  // call filled them. It has to follow SetOutputs, which reads through pointers into them.
  FreeQZPermissionList(&permissions, QZ_FALSE);
  FreeQZDisplayInstanceList(&display, QZ_FALSE);
  FreeQZValueStruct(&defaultValue, QZ_FALSE);
  FreeQZFieldLimitStruct(&limits, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
  /* Last: this may throw, after which the JNI environment is not used. */
  VerifyStatus(user, &status, rc);
  FreeQZStatusList(&status, QZ_FALSE);
  return rc;
}

namespace {

/* Entry i of an output list, or null when it was not asked for or the
 * list is shorter. */
template <class T>
const T *At(const T *items, QZULong32 count, QZULong32 i) {
  // With a count of 3, index 2 gives the third entry and index 3 gives null. A list that was not
  // requested is still zeroed, so its null items pointer gives null for every index.
  return items != nullptr && i < count ? &items[i] : nullptr;
}

}  // namespace

// Creates one Field per existing id and leaves the status to the caller, who also gets the return
// code. *out is not touched when the call fails or returns no ids, so it should be initialised
// beforehand.
int JField::GetMultipleFields(QZControlStruct *control, jobjectArray *out, const char *formName,
                              const QZInternalIdList *ids, jbooleanArray flagArray, QZStatusList *status) {
  JNIEnv *env = GetJNIEnv();
  unsigned char flags[kFieldOutputs] = {};
  if (env != nullptr && flagArray != nullptr) {
    jsize n = env->GetArrayLength(flagArray);
    jboolean *elements = env->GetBooleanArrayElements(flagArray, nullptr);
    if (elements != nullptr) {
      // Bounded by both lengths: a shorter Java array leaves the remaining outputs unrequested,
      // and extra elements are ignored. A null array requests none of them.
      for (jsize k = 0; k < n && k < kFieldOutputs; ++k) {
        flags[k] = elements[k] ? 1 : 0;
      }
      // JNI_ABORT releases the elements without copying them back, which is enough because they
      // were only read.
      env->ReleaseBooleanArrayElements(flagArray, elements, JNI_ABORT);
    }
    ClearJNIException(env, true);
  }
  QZBooleanList exists{};
  QZInternalIdList idsOut{};
  QZNameList names{};
  QZFieldMappingList mappings{};
  QZUnsignedIntList dataTypes{}, options{}, createModes{}, auditOptions{};
  QZValueList defaults{};
  QZPermissionListList permissions{};
  QZFieldLimitList limits{};
  QZDisplayInstanceListList displays{};
  QZTextStringList helpTexts{};
  QZTimestampList timestamps{};
  QZAccessNameList owners{}, lastChanged{};
  QZTextStringList diaries{};
  int rc = QZGetMultipleFields(
      control, formName, ids, &exists, &idsOut, Wanted(flags, kFieldName, names), Wanted(flags, kFieldMapping, mappings),
      Wanted(flags, kFieldDataType, dataTypes), Wanted(flags, kFieldOption, options),
      Wanted(flags, kFieldCreateMode, createModes), Wanted(flags, kFieldAuditOption, auditOptions),
      Wanted(flags, kFieldDefaultValue, defaults), Wanted(flags, kFieldPermissions, permissions),
      Wanted(flags, kFieldLimits, limits), Wanted(flags, kFieldDisplayInstances, displays),
      Wanted(flags, kFieldHelpText, helpTexts), Wanted(flags, kFieldTimestamp, timestamps),
      Wanted(flags, kFieldOwner, owners), Wanted(flags, kFieldLastChanged, lastChanged),
      Wanted(flags, kFieldChangeDiary, diaries), status);
  // The ids returned by the server set the size and order of the result, not the ids passed in.
  QZULong32 n = idsOut.numItems;
  // The upper bound keeps the casts to int and jsize below from turning a large unsigned count
  // negative.
  if (rc <= QZ_RETURN_WARNING && n > 0 && n <= 0x7fffffffu && env != nullptr && out != nullptr) {
    *out = GetNewObjectArray(static_cast<int>(n));
    for (QZULong32 i = 0; *out != nullptr && i < n; ++i) {
      // A skipped id leaves null at its index, so positions still match the returned ids: exists
      // values of 1, 0, 1 give a Field, null and a Field.
      if (i >= exists.numItems || exists.booleanList[i] != 1) {
        continue;
      }
      // A nonzero result means that the frame was not created and an exception is pending. The
      // loop then stops without a pop, and the array keeps the Fields stored so far, with null
      // after them.
      if (env->PushLocalFrame(kReferencesPerField) != 0) {
        ClearJNIException(env, true);
        break;
      }
      jobject field = NewObject(formName, idsOut.internalIdList[i]);
      if (field != nullptr) {
        FieldValues v;
        const QZNameType *name = At(names.nameList, names.numItems, i);
        // An entry is a whole character array, so At returns a pointer to that array, and the
        // dereference turns it into the text pointer. It must be tested for null first.
        v.name = name != nullptr ? *name : nullptr;
        v.option = At(options.unsignedIntList, options.numItems, i);
        v.createMode = At(createModes.unsignedIntList, createModes.numItems, i);
        v.auditOption = At(auditOptions.unsignedIntList, auditOptions.numItems, i);
        v.defaultValue = At(defaults.valueList, defaults.numItems, i);
        v.permissions = At(permissions.permissionListList, permissions.numItems, i);
        v.display = At(displays.displayInstanceListList, displays.numItems, i);
        // Tests whether the list has an entry i, not whether its text is non-null, so a null help
        // text from the server still reaches the setter.
        v.hasHelpText = At(helpTexts.textStringList, helpTexts.numItems, i) != nullptr;
        v.helpText = v.hasHelpText ? helpTexts.textStringList[i] : nullptr;
        v.timestamp = At(timestamps.timestampList, timestamps.numItems, i);
        const QZAccessNameType *owner = At(owners.accessNameList, owners.numItems, i);
        v.owner = owner != nullptr ? *owner : nullptr;
        const QZAccessNameType *changed = At(lastChanged.accessNameList, lastChanged.numItems, i);
        v.lastChanged = changed != nullptr ? *changed : nullptr;
        SetOutputs(field, v);
        // The array keeps its own reference to the Field, so the Field outlives the frame popped
        // below.
        env->SetObjectArrayElement(*out, static_cast<jsize>(i), field);
        ClearJNIException(env, true);
      }
      // Placed outside the null test so that each pushed frame is popped even when no Field could
      // be created.
      env->PopLocalFrame(nullptr);
    }
  }
  // Done only after the loop, since each FieldValues pointed into these lists. Lists that were not
  // requested are still zeroed here.
  FreeQZBooleanList(&exists, QZ_FALSE);
  FreeQZInternalIdList(&idsOut, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZFieldMappingList(&mappings, QZ_FALSE);
  FreeQZUnsignedIntList(&dataTypes, QZ_FALSE);
  FreeQZUnsignedIntList(&options, QZ_FALSE);
  FreeQZUnsignedIntList(&createModes, QZ_FALSE);
  FreeQZUnsignedIntList(&auditOptions, QZ_FALSE);
  FreeQZValueList(&defaults, QZ_FALSE);
  FreeQZPermissionListList(&permissions, QZ_FALSE);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
  FreeQZDisplayInstanceListList(&displays, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZTimestampList(&timestamps, QZ_FALSE);
  FreeQZAccessNameList(&owners, QZ_FALSE);
  FreeQZAccessNameList(&lastChanged, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  ReportJNIException();
  return rc;
}

QZJNI_END
