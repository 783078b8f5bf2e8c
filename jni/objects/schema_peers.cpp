/*
 * The form peer (Schema): its own members both ways and the fetch of one
 * form into a Java Schema.
 */
#include <cstdlib>

#include "criteria_peers.h"
#include "entry_peers.h"
#include "form_definition_peers.h"
#include "jni_text.h"
#include "limit_peers.h"
#include "base_item_peers.h"

// Copies form definitions between Java Schema objects and the C structures of the API. Reading
// goes through Member, which calls a Java getter, and then a converter for the part; writing
// builds a Java object from the C part and passes it to SetMember. SchemaDefinition owns the C
// memory in both directions and frees it when it goes out of scope. GetSchema joins these for a
// fetch: it calls the API, sets the selected parts on the Java object and only then reports the
// outcome.
QZJNI_BEGIN

namespace {

namespace m = objm::JSchema;

/* getter `row` of a Schema, or null (no peer, no object, or Java gave
 * none). */
jobject Member(jobject schema, int row) {
  ObjPeer p(objc::JSchema);
  // The result is a local reference that the caller has to drop.
  return p && p.Is(schema) ? p.Obj(schema, row) : nullptr;
}

/* setter `row` of a Schema with `value`; the value's local reference is
 * deleted. Nothing for a null value. */
void SetMember(jobject schema, int row, jobject value) {
  ObjPeer p(objc::JSchema);
  if (p && p.Is(schema) && value != nullptr) {
    p.Void(schema, row, value);
  }
  // Outside the test above, so the reference is dropped even when the setter wasn't called.
  // Callers can therefore pass a freshly made object straight in, but must not use it afterwards.
  DropLocal(GetJNIEnv(), value);
}

}  // namespace

// Serves parts read from Java for a create or set as well as parts filled in by a fetch. The lists
// and structures are members of this object, so only what they point to is released. The two texts
// are plain heap blocks, and std::free accepts null for those never filled.
SchemaDefinition::~SchemaDefinition() {
  FreeQZCompoundSchema(&compound, QZ_FALSE);
  FreeQZPermissionList(&permissions, QZ_FALSE);
  FreeQZInternalIdList(&adminGroups, QZ_FALSE);
  FreeQZEntryListFieldList(&listFields, QZ_FALSE);
  FreeQZSortList(&sorts, QZ_FALSE);
  FreeQZIndexList(&indexes, QZ_FALSE);
  FreeQZArchiveInfoStruct(&archive, QZ_FALSE);
  FreeQZAuditInfoStruct(&audit, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  std::free(helpText);
  std::free(diary);
}

jobjectArray JSchema::GetNewObjectArray(int length) {
  ObjPeer p(objc::JSchema);
  // Length 0 gives an empty array; a negative length gives null without reaching JNI.
  return p && length >= 0 ? p.NewArray(length) : nullptr;
}

jobject JSchema::NewObject(const char *name) {
  ObjPeer p(objc::JSchema);
  if (!p) {
    return nullptr;
  }
  jstring text = CharToJString(name);
  jobject schema = p.New(m::mIDNameConstructor, text);
  DropLocal(p.env, text);
  return schema;
}

jobjectArray JSchema::NewObjects(const QZNameList *names) {
  ObjPeer p(objc::JSchema);
  if (names == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(names->numItems), [&](int i) { return NewObject(names->nameList[i]); },
                    false);
}

void JSchema::GetSortInfo(jobject schema, QZSortList &list) {
  // When Java gives no list, the target isn't touched, so it must already be empty. The index,
  // archive, audit, list field and compound readers below work the same way.
  jobject sorts = Member(schema, m::mIDgetSortList);
  if (sorts != nullptr) {
    JSortInfo::GetQZList(sorts, list);
    DropLocal(GetJNIEnv(), sorts);
  }
}

void JSchema::GetIndexInfo(jobject schema, QZIndexList &list) {
  jobject indexes = Member(schema, m::mIDgetIndexList);
  if (indexes != nullptr) {
    // The getter's result is cast without a check, so it must be a Java array, while the sort
    // order above is handed over as a plain object.
    JIndexInfo::GetQZList(static_cast<jobjectArray>(indexes), list);
    DropLocal(GetJNIEnv(), indexes);
  }
}

void JSchema::GetArchiveInfo(jobject schema, QZArchiveInfoStruct &archive) {
  jobject info = Member(schema, m::mIDgetArchiveInfo);
  if (info != nullptr) {
    JArchiveInfo::GetQZStruct(info, &archive);
    DropLocal(GetJNIEnv(), info);
  }
}

void JSchema::GetAuditInfo(jobject schema, QZAuditInfoStruct &audit) {
  jobject info = Member(schema, m::mIDgetAuditInfo);
  if (info != nullptr) {
    JAuditInfo::GetQZStruct(info, &audit);
    DropLocal(GetJNIEnv(), info);
  }
}

void JSchema::GetEntryListFieldInfo(jobject schema, QZEntryListFieldList &list) {
  jobject fields = Member(schema, m::mIDgetEntryListFieldList);
  if (fields != nullptr) {
    JEntryListFieldInfo::GetQZList(fields, list);
    DropLocal(GetJNIEnv(), fields);
  }
}

void JSchema::GetAdminGrpList(jobject schema, QZInternalIdList &ids) {
  TakeIdList(GetJNIEnv(), Member(schema, m::mIDgetAdminGrpList), ids);
}

void JSchema::GetProps(jobject schema, QZPropList &props) {
  // Cleared first, so a missing Java value yields an empty list. Nothing is freed here, so a list
  // that still owns items would leak them.
  props.numItems = 0;
  props.propList = nullptr;
  jobject array = Member(schema, m::mIDgetProps);
  if (array != nullptr) {
    PropsFromJava(array, &props);
    DropLocal(GetJNIEnv(), array);
  }
}

void JSchema::GetCompoundSchema(jobject schema, QZCompoundSchema *compound) {
  jobject info = Member(schema, m::mIDgetCompoundSchema);
  if (info != nullptr) {
    JCompoundSchemaInfo::GetValue(info, compound);
    DropLocal(GetJNIEnv(), info);
  }
}

void JSchema::GetDefaultVUI(jobject schema, char *name) {
  // Leaves an empty string when the peer or the object is missing. The buffer must hold
  // sizeof(QZNameType) bytes, the limit given to TakeText.
  name[0] = '\0';
  ObjPeer p(objc::JSchema);
  if (p && p.Is(schema)) {
    TakeText(p.env, p.Obj(schema, m::mIDgetDefaultVUI), name, sizeof(QZNameType));
  }
}

void JSchema::SetAdminGrpList(jobject schema, const QZInternalIdList &ids) {
  JNIEnv *env = GetJNIEnv();
  jintArray array = IdsToJava(env, &ids);
  // SetMember ignores null, so without the empty array a Java object would keep its former groups
  // when the form has none.
  if (array == nullptr && env != nullptr) {
    /* An empty list is an empty array. */
    array = env->NewIntArray(0);
    ReportJNIException();
  }
  SetMember(schema, m::mIDsetAdminGrpList, array);
}

void JSchema::SetSortInfo(jobject schema, const QZSortList &list) {
  JNIEnv *env = GetJNIEnv();
  jobjectArray sorts = JSortInfo::NewObjects(&list);
  jobject items = sorts != nullptr ? ArrayToList(env, sorts) : nullptr;
  // Two references are in play: the intermediate array is dropped here, the list made from it by
  // SetMember.
  DropLocal(env, sorts);
  SetMember(schema, m::mIDsetSortInfo, items);
}

void JSchema::SetIndexInfo(jobject schema, const QZIndexList &list) {
  SetMember(schema, m::mIDsetIndexInfo, JIndexInfo::NewObjects(&list));
}

void JSchema::SetArchiveInfo(jobject schema, const QZArchiveInfoStruct &archive) {
  SetMember(schema, m::mIDsetArchiveInfo, JArchiveInfo::NewObject(&archive));
}

void JSchema::SetAuditInfo(jobject schema, const QZAuditInfoStruct &audit) {
  SetMember(schema, m::mIDsetAuditInfo, JAuditInfo::NewObject(&audit));
}

void JSchema::SetEntryListFieldInfo(jobject schema, const QZEntryListFieldList &list) {
  SetMember(schema, m::mIDsetEntryListFieldInfo, JEntryListFieldInfo::NewObjects(&list));
}

void JSchema::SetProps(jobject schema, const QZPropList &props) {
  SetMember(schema, m::mIDsetProps, PropsToJava(&props));
}

void JSchema::SetCompoundSchema(jobject schema, const QZCompoundSchema *compound) {
  ObjPeer p(objc::JSchema);
  if (!p || !p.Is(schema) || compound == nullptr) {
    return;
  }
  // The type is set directly as an int, apart from the info object, so it is stored even if that
  // object can't be made.
  p.Void(schema, m::mIDsetSchemaType, static_cast<jint>(compound->schemaType));
  SetMember(schema, m::mIDsetCompoundSchema, JCompoundSchemaInfo::NewObject(compound));
}

void JSchema::SetDefaultVUI(jobject schema, const char *name) {
  SetMember(schema, m::mIDsetDefaultVUI, CharToJString(name));
}

int JSchema::GetSchema(jobject proxy, jobject user, jobject schema, const char *name, const SelectionFlags &flags) {
  ObjectCall call(proxy, user);
  SchemaDefinition d;
  int rc = QZGetSchema(&call.control, name, flags.Want(kSchemaCompound, d.compound), nullptr,
                       flags.Want(kSchemaPermissions, d.permissions), flags.Want(kSchemaAdminGroups, d.adminGroups),
                       flags.Want(kSchemaQueryListFields, d.listFields), flags.Want(kSchemaSortList, d.sorts),
                       flags.Want(kSchemaIndexList, d.indexes), flags.Want(kSchemaArchive, d.archive), nullptr,
                       flags.Buffer(kSchemaDefaultView, d.defaultView), flags.Want(kSchemaHelpText, d.helpText),
                       flags.Want(kSchemaTimestamp, d.timestamp), flags.Buffer(kSchemaOwner, d.owner),
                       flags.Buffer(kSchemaLastChanged, d.lastChanged), flags.Want(kSchemaDiary, d.diary),
                       flags.Want(kSchemaProps, d.props), &call.status);
  if (Succeeded(rc)) {
    // The setters run before Finish, which may throw, and while d still owns the data they copy
    // from. After a failed call the Java object keeps its former values.
    if (flags[kSchemaCompound]) SetCompoundSchema(schema, &d.compound);
    if (flags[kSchemaPermissions]) JObjectBase::SetPermissionInfo(schema, d.permissions);
    if (flags[kSchemaAdminGroups]) SetAdminGrpList(schema, d.adminGroups);
    if (flags[kSchemaQueryListFields]) SetEntryListFieldInfo(schema, d.listFields);
    if (flags[kSchemaSortList]) SetSortInfo(schema, d.sorts);
    if (flags[kSchemaIndexList]) SetIndexInfo(schema, d.indexes);
    if (flags[kSchemaHelpText]) JObjectBase::SetHelpText(schema, d.helpText);
    if (flags[kSchemaTimestamp]) JObjectBase::SetLastUpdateTime(schema, static_cast<long>(d.timestamp));
    if (flags[kSchemaOwner]) JObjectBase::SetOwner(schema, d.owner);
    if (flags[kSchemaLastChanged]) JObjectBase::SetLastChanged(schema, d.lastChanged);
    if (flags[kSchemaDiary]) SetDiaryText(schema, d.diary);
    if (flags[kSchemaProps]) SetProps(schema, d.props);
    if (flags[kSchemaDefaultView]) SetDefaultVUI(schema, d.defaultView);
    if (flags[kSchemaArchive]) SetArchiveInfo(schema, d.archive);
    ReportJNIException();
  }
  call.Finish(rc);
  // Returned as well as reported, so that the object list can stop at the first form whose code is
  // above QZ_RETURN_WARNING.
  return rc;
}

QZJNI_END
