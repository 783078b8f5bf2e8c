/*
 * The object-style natives of forms: create, delete, get, list (as names,
 * with their aliases, or as Schema objects) and set.
 */
#include <cstdlib>

#include "criteria_peers.h"
#include "form_definition_peers.h"
#include "form_natives.h"
#include "jni_lists.h"
#include "base_item_peers.h"

using namespace qzjni;

namespace {

/* The positions of a form's change (boolean[] of QZSetSchema). */
enum SchemaChange {
  // These numbers are the indexes of the Java boolean array, counted from 0: kChangeDiary is 4,
  // kChangeCompound 5 and kChangeAudit 13. Inserting or moving a name shifts the ones after it and
  // makes flags select the wrong parts. JSchema::GetSchema uses the separate kSchema constants for
  // its selection, so the two sets must not be mixed.
  kChangeName = 0, kChangePermissions, kChangeHelpText, kChangeOwner, kChangeDiary, kChangeCompound,
  kChangeAdminGroups, kChangeQueryListFields, kChangeSortList, kChangeIndexList, kChangeArchive, kChangeProps,
  kChangeDefaultView, kChangeAudit
};

/* Reads the parts of a Java Schema that `want(change position)` selects
 * (each reader tells and clears a Java exception of its own step). */
template <class Want>
void ReadSchema(jobject schema, SchemaDefinition &d, Want want) {
  // The name and the diary have no line here; a caller that needs them reads them itself. A part
  // that isn't wanted is left as SchemaDefinition initialised it, and whatever a reader allocates
  // is released by the destructor of d.
  if (want(kChangeCompound)) JSchema::GetCompoundSchema(schema, &d.compound);
  if (want(kChangePermissions)) JObjectBase::GetPermissionInfo(schema, d.permissions);
  if (want(kChangeAdminGroups)) JSchema::GetAdminGrpList(schema, d.adminGroups);
  if (want(kChangeQueryListFields)) JSchema::GetEntryListFieldInfo(schema, d.listFields);
  if (want(kChangeSortList)) JSchema::GetSortInfo(schema, d.sorts);
  if (want(kChangeIndexList)) JSchema::GetIndexInfo(schema, d.indexes);
  if (want(kChangeArchive)) JSchema::GetArchiveInfo(schema, d.archive);
  if (want(kChangeAudit)) JSchema::GetAuditInfo(schema, d.audit);
  if (want(kChangeDefaultView)) JSchema::GetDefaultVUI(schema, d.defaultView);
  if (want(kChangeHelpText)) JObjectBase::GetHelpText(schema, &d.helpText);
  if (want(kChangeOwner)) JObjectBase::GetOwner(schema, d.owner);
  if (want(kChangeProps)) JSchema::GetProps(schema, d.props);
}

/* The arguments of a form list from its criteria. */
struct SchemaListArgs {
  QZTimestamp changedSince = 0;
  QZULong32 type = 0;
  NameBuffer name;
  // Starts out empty so that the destructor has a valid list to free even when the criteria supply
  // no ids.
  QZInternalIdList fieldIds{};
  ~SchemaListArgs() { FreeQZInternalIdList(&fieldIds, QZ_FALSE); }
};

}  // namespace

QZ_PROXY_NATIVE(void, QZCreateSchema)(JNIEnv *, jobject proxy, jobject user, jobject schema) {
  ObjectCall call(proxy, user);
  NameBuffer name;
  JObjectBase::GetName(schema, name);
  SchemaDefinition parts;
  // A create has no selection, so the predicate accepts every position. The memory behind the
  // arguments belongs to parts, which lives until after Finish.
  ReadSchema(schema, parts, [](int) { return true; });
  int rc = QZCreateSchema(&call.control, name, &parts.compound, nullptr, &parts.permissions, &parts.adminGroups,
                          &parts.listFields, &parts.sorts, &parts.indexes, &parts.archive, &parts.audit,
                          parts.defaultView, parts.helpText, parts.owner, nullptr, &parts.props, &call.status);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZDeleteSchema)(JNIEnv *, jobject proxy, jobject user, jstring name, jint deleteOption) {
  ObjectCall call(proxy, user);
  NameBuffer form(name);
  int rc = QZDeleteSchema(&call.control, form, static_cast<QZULong32>(deleteOption), &call.status);
  call.Finish(rc);
}

QZ_PROXY_NATIVE(void, QZGetSchema)(JNIEnv *, jobject proxy, jobject user, jstring name, jobject selection,
                                   jobject schema) {
  // Without a selection the method returns before any API call and leaves the Java object as it
  // was. No ObjectCall is made here because JSchema::GetSchema makes and finishes its own, which
  // is also why its return code can be dropped.
  SelectionFlags flags = SelectionFlags::FromCriteria(selection);
  if (!flags.Present()) {
    return;
  }
  NameBuffer form(name);
  JSchema::GetSchema(proxy, user, schema, form, flags);
}

QZ_PROXY_NATIVE(jobjectArray, QZGetListSchema)(JNIEnv *, jobject proxy, jobject user, jobject criteria) {
  ObjectCall call(proxy, user);
  SchemaListArgs a;
  JSchemaListCriteria::ConvertParameters(criteria, &a.changedSince, &a.type, a.name, &a.fieldIds);
  QZNameList names{};
  int rc = QZGetListSchema(&call.control, a.changedSince, a.type, a.name, &a.fieldIds, nullptr, &names,
                           &call.status);
  // The Java array is built before Finish, because Finish can leave an exception pending and most
  // JNI functions must not be called in that state. It is also built before the names are freed.
  // No matching form gives null, not an empty array.
  jobjectArray result = names.numItems > 0 ? QZNameListToJStrings(&names) : nullptr;
  FreeQZNameList(&names, QZ_FALSE);
  call.Finish(rc);
  return result;
}

QZ_PROXY_NATIVE(jobjectArray, QZGetListSchemaWithAlias)(JNIEnv *, jobject proxy, jobject user, jobject criteria) {
  ObjectCall call(proxy, user);
  SchemaListArgs a;
  NameBuffer viewLabel;
  JSchemaAliasesCriteria::ConvertParameters(criteria, &a.changedSince, &a.type, a.name, &a.fieldIds, viewLabel);
  QZNameList names{}, aliases{};
  int rc = QZGetListSchemaWithAlias(&call.control, a.changedSince, a.type, a.name, &a.fieldIds, viewLabel, nullptr,
                                    &names, &aliases, &call.status);
  // Both lists must still be allocated here, and each is freed separately afterwards.
  jobjectArray result = names.numItems > 0 ? JSchemaAliasInfo::NewObjects(&names, &aliases) : nullptr;
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZNameList(&aliases, QZ_FALSE);
  call.Finish(rc);
  return result;
}

QZ_PROXY_NATIVE(jobjectArray, QZGetListSchemaObjects)(JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                                                      jobject selection) {
  ObjectCall call(proxy, user);
  SchemaListArgs a;
  JSchemaListCriteria::ConvertParameters(criteria, &a.changedSince, &a.type, a.name, &a.fieldIds);
  SelectionFlags flags = SelectionFlags::FromCriteria(selection);
  QZNameList names{};
  int rc = QZGetListSchema(&call.control, a.changedSince, a.type, a.name, &a.fieldIds, nullptr, &names,
                           &call.status);
  // Finish comes before the objects are built, unlike in the name lists above. Its result skips
  // the loop when an exception was thrown, so the constructors and the nested fetches don't run
  // with one pending.
  bool threw = call.Finish(rc);
  jobjectArray result = nullptr;
  if (!threw && names.numItems > 0) {
    result = JSchema::GetNewObjectArray(static_cast<int>(names.numItems));
    // Slot i belongs to name i, so an object that can't be made leaves a null in its place: with
    // three names and a failure on the second, the array holds first, null, third.
    for (QZULong32 i = 0; result != nullptr && i < names.numItems; ++i) {
      jobject schema = JSchema::NewObject(names.nameList[i]);
      if (schema == nullptr) {
        continue;
      }
      /* A failed fetch ends the loop with its QZException pending. */
      if (flags.Present() && JSchema::GetSchema(proxy, user, schema, names.nameList[i], flags) > QZ_RETURN_WARNING) {
        break;
      }
      env->SetObjectArrayElement(result, static_cast<jsize>(i), schema);
      ReportJNIException();
      // Dropping the reference on each pass keeps the number of local references from growing with
      // the number of forms; the array holds the object by then.
      env->DeleteLocalRef(schema);
    }
  }
  FreeQZNameList(&names, QZ_FALSE);
  return result;
}

QZ_PROXY_NATIVE(void, QZSetSchema)(JNIEnv *env, jobject proxy, jobject user, jobject schema,
                                   jbooleanArray selection) {
  ObjectCall call(proxy, user);
  SelectionFlags flags = SelectionFlags::FromBooleans(env, selection);
  NameBuffer name, newName;
  JObjectBase::GetName(schema, name);
  ReportJNIException();
  if (flags[kChangeName]) JObjectBase::GetNewName(schema, newName);
  SchemaDefinition parts;
  // The same flags choose what is read from Java and what is passed on below. With only position 4
  // set, ReadSchema reads nothing and the diary is the one part fetched.
  ReadSchema(schema, parts, [&](int part) { return flags[part]; });
  // The destructor of parts releases this with std::free, so the text has to come from malloc or a
  // relative.
  if (flags[kChangeDiary]) parts.diary = GetDiaryText(schema);
  int rc = QZSetSchema(&call.control, name, flags.Buffer(kChangeName, newName),
                       flags.Want(kChangeCompound, parts.compound), nullptr,
                       flags.Want(kChangePermissions, parts.permissions),
                       flags.Want(kChangeAdminGroups, parts.adminGroups),
                       flags.Want(kChangeQueryListFields, parts.listFields), flags.Want(kChangeSortList, parts.sorts),
                       flags.Want(kChangeIndexList, parts.indexes), flags.Want(kChangeArchive, parts.archive),
                       flags.Want(kChangeAudit, parts.audit), flags.Buffer(kChangeDefaultView, parts.defaultView),
                       flags[kChangeHelpText] ? parts.helpText : nullptr, flags.Buffer(kChangeOwner, parts.owner),
                       flags[kChangeDiary] ? parts.diary : nullptr, flags.Want(kChangeProps, parts.props), 0,
                       &call.status);
  call.Finish(rc);
}
