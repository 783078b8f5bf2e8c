/*
 * Criteria, keys and list descriptors: Java criteria objects into the
 * arguments of the list and get calls, list results into their Java
 * descriptors, container owners and types both ways.
 */
#include "criteria_peers.h"

#include <cstdlib>
#include <cstring>

#include "jni_lists.h"
#include "jni_text.h"

// Moves data between Java objects and the client library's plain arguments by way of ObjPeer,
// which is made from a class row and offers calls by getter, field and constructor row. A reading
// conversion first checks the object with Wraps, then passes getter results to TakeName,
// TakeNames, Put or TakeIdList; these accept values whose getters have already run, so they also
// see to the local references. Id lists and flag blocks are calloc'ed and pass to the caller. The
// two container criteria share one set of helpers driven by a table of rows. In the other
// direction, list results become Java arrays through BuildArray, one NewObject per entry.
QZJNI_BEGIN

namespace {

/* The criteria's class resolved and `criteria` one of its instances. */
bool Wraps(const ObjPeer &p, jobject criteria) { return p && p.Is(criteria); }

/* A String into a 255-byte name (empty for null), its reference deleted. */
void TakeName(const ObjPeer &p, jobject text, char *name) {
  // The getter ran while the argument was being evaluated, so its String has to be dropped here
  // even though nobody wants the name.
  if (name == nullptr) {
    DropLocal(p.env, text);
    return;
  }
  // The size comes from the type because `name` is a plain pointer and sizeof on it would give the
  // pointer's size. Each buffer passed here must therefore be a full QZNameType.
  TakeText(p.env, text, name, static_cast<int>(sizeof(QZNameType)));
}

/* A String[] into a name list (left untouched for a null array). */
void TakeNames(const ObjPeer &p, jobject strings, QZNameList *names) {
  // Nothing resets the list when this is skipped, so a caller that later releases it must have
  // initialised it beforehand.
  if (strings != nullptr && names != nullptr) {
    GetQZNameList(static_cast<jobjectArray>(strings), names);
  }
  DropLocal(p.env, strings);
}

/* Stores `value` (a Java number as its low 32 bits) where `out` points. */
template <class T, class J>
void Put(T *out, J value) {
  // The null test makes an output optional, but the getter in the argument list is called either
  // way. With a 32-bit target, a Java long of 4294967297 (2^32 + 1) is stored as 1.
  if (out != nullptr) {
    *out = static_cast<T>(value);
  }
}

// Conversions that call this do so before their class check, so a null criteria still yields a
// terminated, empty name.
void EmptyName(char *name) {
  if (name != nullptr) {
    name[0] = '\0';
  }
}

/* The form name of getter `nameRow` and the changed-since time of getter
 * `timeRow` (a Java long). */
void NameAndTime(const ObjPeer &p, jobject criteria, int nameRow, int timeRow, char *formName,
                 QZTimestamp *changedSince) {
  // The time comes from a getter that returns a long, not from the Timestamp field that
  // JListCriteriaBase reads. Either output may be null.
  TakeName(p, p.Obj(criteria, nameRow), formName);
  Put(changedSince, p.Long(criteria, timeRow));
}

}  // namespace

void CopyCriteriaFlags(jobject criteria, int cls, int getParametersRow, unsigned char **flags, int *count) {
  // The result is built in these two locals and handed out once at the end, so each failure path
  // leaves them as null and 0 without touching the outputs on its own.
  unsigned char *block = nullptr;
  int length = 0;
  ObjPeer p(cls);
  if (Wraps(p, criteria)) {
    auto array = static_cast<jbooleanArray>(p.Obj(criteria, getParametersRow));
    // The length is asked for only when there is an array; a null one counts as empty and skips
    // the allocation below.
    jsize n = array != nullptr ? p.env->GetArrayLength(array) : 0;
    if (n > 0) {
      block = static_cast<unsigned char *>(std::calloc(static_cast<size_t>(n), 1));
    }
    if (block != nullptr) {
      /* A copy of the elements: nothing of the virtual machine's stays
       * handed out. */
      p.env->GetBooleanArrayRegion(array, 0, n, reinterpret_cast<jboolean *>(block));
      // After an exception the copied bytes cannot be relied on. The pointer is cleared along with
      // the free so that the hand-over below does not pass on a released block.
      if (ClearJNIException(p.env, true)) {
        std::free(block);
        block = nullptr;
      } else {
        // Maps any non-zero byte to 1, so bytes 0, 1, 4 come out as 0, 1, 1 and callers may
        // compare with 1.
        for (jsize i = 0; i < n; ++i) {
          block[i] = block[i] != 0 ? 1 : 0;
        }
        // Set only after a successful copy, so a count above 0 means that a block of that many
        // flags was made.
        length = n;
      }
    }
    DropLocal(p.env, array);
  }
  ReportJNIException();
  if (flags != nullptr) {
    *flags = block;
  } else {
    // Without a place to store it the block has no owner, so it is freed here; `count` still
    // receives the length. Freeing null does nothing.
    std::free(block);
  }
  if (count != nullptr) {
    *count = length;
  }
}

// The class is checked before the String is made, so the early return has no reference to give
// back. The row must belong to `cls` and take the number before the text.
jobject NewWithNumberAndText(int cls, int ctor, int number, const char *text) {
  ObjPeer p(cls);
  if (!p) {
    return nullptr;
  }
  jobject s = CharToJString(text);
  jobject o = p.New(ctor, static_cast<jint>(number), s);
  DropLocal(p.env, s);
  return o;
}

void TakeIdList(JNIEnv *env, jobject ints, QZInternalIdList &ids) {
  // Emptying the list first means that each later failure leaves count 0 and a null pointer. An
  // earlier block is not released, so do not pass a list that still owns one.
  ids.numItems = 0;
  ids.internalIdList = nullptr;
  if (env == nullptr || ints == nullptr) {
    return;
  }
  auto array = static_cast<jintArray>(ints);
  jsize n = env->GetArrayLength(array);
  if (!ClearJNIException(env, true) && n > 0) {
    auto *block = static_cast<QZInternalId *>(std::calloc(static_cast<size_t>(n), sizeof(QZInternalId)));
    if (block != nullptr) {
      // The copy writes n jints straight into the id block, which relies on QZInternalId being as
      // wide as jint.
      env->GetIntArrayRegion(array, 0, n, reinterpret_cast<jint *>(block));
      if (ClearJNIException(env, true)) {
        std::free(block);
      } else {
        // Count and pointer are set together once the copy has succeeded: an int[] of 7 and 8
        // gives numItems 2 and a block holding both ids, which the caller then owns.
        ids.numItems = static_cast<QZULong32>(n);
        ids.internalIdList = block;
      }
    }
  }
  // This uses up the caller's reference, also when the array was empty or the copy failed; the
  // caller must not use or drop `ints` afterwards.
  DropLocal(env, ints);
}

/* ---- ListCriteriaBase ---- */

QZTimestamp JListCriteriaBase::getTimestamp() const {
  ObjPeer p(objc::JListCriteriaBase);
  if (!Wraps(p, m_object)) {
    return 0;
  }
  // The row belongs to the base class, which is why the other list criteria hand their object here
  // after checking it against their own class.
  jobject stamp = p.ObjField(m_object, objm::JListCriteriaBase::m_changedSince);
  QZTimestamp seconds = stamp != nullptr ? TimestampSeconds(stamp) : 0;
  DropLocal(p.env, stamp);
  return seconds;
}

/* ---- WorkflowObjectListCriteria ---- */

void JWorkflowObjectListCriteria::ConvertParameters(jobject criteria, QZNameList *names, char *formName,
                                                    QZTimestamp *changedSince) {
  namespace m = objm::JWorkflowObjectListCriteria;
  // Name and time are reset before the class check, so they are defined on every return. `names`
  // gets no such reset and keeps the caller's contents for a null criteria or a null array.
  EmptyName(formName);
  Put(changedSince, 0);
  ObjPeer p(objc::JWorkflowObjectListCriteria);
  if (!Wraps(p, criteria)) {
    return;
  }
  TakeNames(p, p.Obj(criteria, m::getWorkflowNames), names);
  TakeName(p, p.Obj(criteria, m::getSchema), formName);
  if (changedSince != nullptr) {
    *changedSince = JListCriteriaBase::GetTimestamp(criteria);
  }
  ReportJNIException();
}

/* ---- ContainerOwner ---- */

jobject JContainerOwner::NewObject(const char *name, int type) {
  return NewWithNumberAndText(objc::JContainerOwner, objm::JContainerOwner::init_4, type, name);
}

jobject JContainerOwner::NewObject(const QZContainerOwnerObj &owner) {
  return NewObject(owner.ownerName, static_cast<int>(owner.type));
}

jobjectArray JContainerOwner::NewObjects(const QZContainerOwnerObjList *list) {
  ObjPeer p(objc::JContainerOwner);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(list->containerOwnerObjList[i]); });
}

// Goes through an intermediate array, whose reference is dropped once the list exists, so only the
// list's reference is left to the caller.
jobject JContainerOwner::NewList(const QZContainerOwnerObjList *list) {
  jobjectArray owners = NewObjects(list);
  JNIEnv *env = GetJNIEnv();
  jobject items = ArrayToList(env, owners);
  DropLocal(env, owners);
  return items;
}

void JContainerOwner::GetQZStruct(jobject object, QZContainerOwnerObj &owner) {
  namespace m = objm::JContainerOwner;
  ObjPeer p(objc::JContainerOwner);
  // A null object and an unresolved class both end here with type 0 and the name as it was. An
  // object of another class fails the next test instead and leaves both members untouched.
  if (object == nullptr || !p) {
    owner.type = 0;
    return;
  }
  if (!p.Is(object)) {
    return;
  }
  owner.type = static_cast<QZULong32>(p.Int(object, m::getType));
  TakeText(p.env, p.Obj(object, m::getName), owner.ownerName, static_cast<int>(sizeof owner.ownerName));
}

QZContainerOwnerObjList *JContainerOwner::GetQZList(jobject items, QZContainerOwnerObjList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  // Emptied before the null test, so null `items` gives back a valid empty list. A null return is
  // thus kept for a missing list or a failed read.
  list->numItems = 0;
  list->containerOwnerObjList = nullptr;
  JNIEnv *env = GetJNIEnv();
  if (items == nullptr || env == nullptr) {
    return list;
  }
  bool read = ReadArray(env, items, list->numItems, list->containerOwnerObjList,
                        [](jobject item, QZContainerOwnerObj &owner) { GetQZStruct(item, owner); });
  ReportJNIException();
  return read ? list : nullptr;
}

/* ---- ContainerType ---- */

int JContainerType::GetValues(jobject types, QZContainerTypeList &list) {
  list.numItems = 0;
  list.containerTypeList = nullptr;
  ObjPeer p(objc::JContainerType);
  if (types == nullptr || !p) {
    return 0;
  }
  // Counts elements visited, not elements converted, because the increment sits outside the class
  // test.
  int read = 0;
  // The final `false` lets the walk go on past a null element, whereas the owner list, which uses
  // the default, stops there. Types 2, null, 5 give the numbers 2, 0, 5 and a result of 3.
  ReadArray(p.env, types, list.numItems, list.containerTypeList,
            [&](jobject item, QZLong32 &type) {
              if (p.Is(item)) {
                type = static_cast<QZLong32>(p.Int(item, objm::JContainerType::mIDgetType));
              }
              ++read;
            },
            false);
  ReportJNIException();
  return read;
}

/* ---- ContainerCriteria and the other selection criteria ---- */

void JContainerCriteria::ConvertParameters(jobject criteria, unsigned char **flags, int *count) {
  // The bytes follow the selection positions listed in container_peers.h, so flags[3] tells
  // whether the label is wanted.
  CopyCriteriaFlags(criteria, objc::JContainerCriteria, objm::JContainerCriteria::mIDgetParameters, flags, count);
}

void ReadReferenceTypes(jobject array, QZReferenceTypeList &types) {
  ObjPeer ref(objc::JReferenceType);
  // This test stands before the emptying below, which is what keeps the caller's list for a null
  // array; JContainerType::GetValues does it the other way round and empties first. The list must
  // therefore be initialised by the caller.
  if (array == nullptr || !ref) {
    return;
  }
  types.numItems = 0;
  types.referenceTypeList = nullptr;
  ReadArray(ref.env, array, types.numItems, types.referenceTypeList,
            [&](jobject item, QZLong32 &type) {
              if (ref.Is(item)) {
                type = static_cast<QZLong32>(ref.IntField(item, objm::JReferenceType::fIDtype));
              }
            },
            false);
}

void JContainerCriteria::GetReferenceTypes(jobject criteria, QZReferenceTypeList &types) {
  ObjPeer p(objc::JContainerCriteria);
  if (Wraps(p, criteria)) {
    jobject array = p.Obj(criteria, objm::JContainerCriteria::mIDgetReferenceTypes);
    ReadReferenceTypes(array, types);
    // ReadReferenceTypes does not delete the array's reference, so it is dropped here.
    DropLocal(p.env, array);
  }
  ReportJNIException();
}

void JMenuCriteria::ConvertParameters(jobject criteria, unsigned char **flags, int *count) {
  // The class row and the getter row must belong to the same class: the flags are read only if the
  // criteria is an instance of that class, and otherwise the result is null with count 0.
  CopyCriteriaFlags(criteria, objc::JMenuCriteria, objm::JMenuCriteria::mIDgetParameters, flags, count);
}

void JSchemaCriteria::ConvertParameters(jobject criteria, unsigned char **flags, int *count) {
  CopyCriteriaFlags(criteria, objc::JSchemaCriteria, objm::JSchemaCriteria::mIDgetParameters, flags, count);
}

void JViewCriteria::ConvertParameters(jobject criteria, unsigned char **flags, int *count) {
  CopyCriteriaFlags(criteria, objc::JViewCriteria, objm::JViewCriteria::mIDgetParameters, flags, count);
}

/* ---- ContainerListCriteria, ContainerMultiCriteria ---- */

namespace {

/* The members both container criteria share, by their own rows. */
struct ContainerRows {
  // The getter rows are used on a peer made from `cls`, so all four numbers have to come from one
  // class.
  int cls, getTypes, getOwner, getAttribute;
};
// Filled by position, in the order class, types, owner, attribute. All members are int, so swapped
// entries would still compile and call the wrong getter.
constexpr ContainerRows kListRows{objc::JContainerListCriteria, objm::JContainerListCriteria::getTypes,
                                  objm::JContainerListCriteria::getOwner,
                                  objm::JContainerListCriteria::getAttribute};
constexpr ContainerRows kMultiRows{objc::JContainerMultiCriteria, objm::JContainerMultiCriteria::getTypes,
                                   objm::JContainerMultiCriteria::getOwner,
                                   objm::JContainerMultiCriteria::getAttribute};

void ModifiedAfter(const ContainerRows &rows, jobject criteria, QZTimestamp *changedSince) {
  ObjPeer p(rows.cls);
  // The object is checked against the concrete class first, although the time is read through the
  // base class. If it does not match, *changedSince keeps its value.
  if (changedSince != nullptr && Wraps(p, criteria)) {
    *changedSince = JListCriteriaBase::GetTimestamp(criteria);
  }
}

void ContainerTypes(const ContainerRows &rows, jobject criteria, QZContainerTypeList &types) {
  ObjPeer p(rows.cls);
  // Returning here leaves `types` untouched, while a matching criteria whose getter gives null
  // still has the list emptied by GetValues. Callers should initialise the list to cover both
  // cases.
  if (!Wraps(p, criteria)) {
    return;
  }
  jobject items = p.Obj(criteria, rows.getTypes);
  JContainerType::GetValues(items, types);
  DropLocal(p.env, items);
}

void Owners(const ContainerRows &rows, jobject criteria, QZContainerOwnerObjList &owners) {
  ObjPeer p(rows.cls);
  if (!Wraps(p, criteria)) {
    return;
  }
  jobject items = p.Obj(criteria, rows.getOwner);
  // The returned pointer is not needed, since the owners land in the caller's list. GetQZList does
  // not delete the reference of `items`, hence the drop that follows.
  JContainerOwner::GetQZList(items, &owners);
  DropLocal(p.env, items);
}

QZULong32 Attribute(const ContainerRows &rows, jobject criteria) {
  ObjPeer p(rows.cls);
  // && stops at a failed Wraps, so the getter is not called on a null or foreign object and the
  // attribute is 0.
  QZULong32 attribute = Wraps(p, criteria) && p.Bool(criteria, rows.getAttribute) ? 1 : 0;
  ReportJNIException();
  return attribute;
}

}  // namespace

void JContainerListCriteria::GetModifiedAfter(jobject criteria, QZTimestamp *changedSince) {
  ModifiedAfter(kListRows, criteria, changedSince);
}
void JContainerListCriteria::GetContainerTypes(jobject criteria, QZContainerTypeList &types) {
  ContainerTypes(kListRows, criteria, types);
}
void JContainerListCriteria::GetContainerOwnerObjList(jobject criteria, QZContainerOwnerObjList &owners) {
  Owners(kListRows, criteria, owners);
}
QZULong32 JContainerListCriteria::GetAttribute(jobject criteria) { return Attribute(kListRows, criteria); }

void JContainerMultiCriteria::GetModifiedAfter(jobject criteria, QZTimestamp *changedSince) {
  ModifiedAfter(kMultiRows, criteria, changedSince);
}
void JContainerMultiCriteria::GetContainerTypes(jobject criteria, QZContainerTypeList &types) {
  ContainerTypes(kMultiRows, criteria, types);
}
void JContainerMultiCriteria::GetContainerOwnerObjList(jobject criteria, QZContainerOwnerObjList &owners) {
  Owners(kMultiRows, criteria, owners);
}
QZULong32 JContainerMultiCriteria::GetAttribute(jobject criteria) { return Attribute(kMultiRows, criteria); }

void JContainerMultiCriteria::GetNameList(jobject criteria, QZNameList &names) {
  ObjPeer p(objc::JContainerMultiCriteria);
  if (Wraps(p, criteria)) {
    // The container keys have a getter of their own outside the shared rows. A null array leaves
    // `names` as the caller set it.
    TakeNames(p, p.Obj(criteria, objm::JContainerMultiCriteria::getContainerKeys), &names);
  }
  ReportJNIException();
}

/* ---- ContainerListInfo ---- */

jobject JContainerListInfo::NewObject(const QZContainerInfo &info) {
  ObjPeer p(objc::JContainerListInfo);
  if (!p) {
    return nullptr;
  }
  jobject name = CharToJString(info.name);
  jobject owners = JContainerOwner::NewList(&info.ownerObjList);
  jobject o = p.New(objm::JContainerListInfo::init_4, name, static_cast<jint>(info.type), owners);
  // Both references are dropped whether or not the constructor succeeded; a new object keeps its
  // name and owners reachable by itself.
  DropLocals(p.env, {name, owners});
  return o;
}

jobjectArray JContainerListInfo::NewObjects(const QZContainerInfoList &list) {
  ObjPeer p(objc::JContainerListInfo);
  // An empty result gives null, not an array of length 0, so Java code receiving it has to expect
  // null.
  if (list.numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list.numItems), [&](int i) { return NewObject(list.containerInfoList[i]); },
                    false);
}

/* ---- MenuListCriteria ---- */

void JMenuListCriteria::ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZNameList *formNames,
                                          QZNameList *activeLinkNames) {
  namespace m = objm::JMenuListCriteria;
  ObjPeer p(objc::JMenuListCriteria);
  if (!Wraps(p, criteria)) {
    return;
  }
  if (changedSince != nullptr) {
    *changedSince = JListCriteriaBase::GetTimestamp(criteria);
  }
  // The getters run even if a list pointer is null; TakeNames then just drops the array.
  TakeNames(p, p.Obj(criteria, m::getSchemaKeys), formNames);
  TakeNames(p, p.Obj(criteria, m::getActiveLinkKeys), activeLinkNames);
  ReportJNIException();
}

/* ---- SchemaListCriteria, SchemaAliasesCriteria, SchemaAliasInfo ---- */

void JSchemaListCriteria::ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZULong32 *formType,
                                            char *formName, QZInternalIdList *fieldIds) {
  namespace m = objm::JSchemaListCriteria;
  EmptyName(formName);
  ObjPeer p(objc::JSchemaListCriteria);
  // For a null criteria only the form name has been reset; time, form type and field ids keep what
  // the caller put there.
  if (!Wraps(p, criteria)) {
    return;
  }
  NameAndTime(p, criteria, m::getSchemaName, m::getTimestampAsLong, formName, changedSince);
  // The signed Java int is stored as unsigned, so -1 would become 4294967295.
  Put(formType, p.Int(criteria, m::getSchemaTypeAsInt));
  jobject ids = p.Obj(criteria, m::getFieldIDs);
  // TakeIdList works on a reference and needs a real list, so the null case is settled here.
  // Either branch uses up the reference of `ids`.
  if (fieldIds != nullptr) {
    TakeIdList(p.env, ids, *fieldIds);
  } else {
    DropLocal(p.env, ids);
  }
  ReportJNIException();
}

void JSchemaAliasesCriteria::ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZULong32 *formType,
                                               char *formName, QZInternalIdList *fieldIds, char *viewLabel) {
  ObjPeer p(objc::JSchemaAliasesCriteria);
  // With a null `viewLabel` the getter is not called at all. The closing `true` given to TakeText
  // is what keeps the old label when the String is null; TakeName omits it and yields an empty
  // name.
  if (Wraps(p, criteria) && viewLabel != nullptr) {
    TakeText(p.env, p.Obj(criteria, objm::JSchemaAliasesCriteria::getVuiLabel), viewLabel,
             static_cast<int>(sizeof(QZNameType)), true);
  }
  // Called even when the check above failed, because this call is what empties the form name for a
  // null criteria.
  JSchemaListCriteria::ConvertParameters(criteria, changedSince, formType, formName, fieldIds);
}

jobject JSchemaAliasInfo::NewObject(const char *formName, const char *alias) {
  ObjPeer p(objc::JSchemaAliasInfo);
  // Tested before any String is made, so returning null leaves no references behind.
  if (formName == nullptr || alias == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(formName);
  jobject text = CharToJString(alias);
  jobject o = p.New(objm::JSchemaAliasInfo::init_3, name, text);
  DropLocals(p.env, {name, text});
  return o;
}

jobjectArray JSchemaAliasInfo::NewObjects(const QZNameList *formNames, const QZNameList *aliases) {
  ObjPeer p(objc::JSchemaAliasInfo);
  if (formNames == nullptr || aliases == nullptr || !p) {
    return nullptr;
  }
  // The form names set the array's length and the alias index is checked against its own count: 3
  // names with 2 aliases give objects at 0 and 1 and null at 2. Without the check the third step
  // would read past the aliases.
  return BuildArray(p, static_cast<int>(formNames->numItems),
                    [&](int i) {
                      return static_cast<QZULong32>(i) < aliases->numItems
                                 ? NewObject(formNames->nameList[i], aliases->nameList[i])
                                 : nullptr;
                    },
                    false);
}

/* ---- ViewKey, ViewListCriteria ---- */

void JViewKey::ConvertParameters(jobject key, char *formName, QZInternalId *vuiId) {
  namespace m = objm::JViewKey;
  EmptyName(formName);
  ObjPeer p(objc::JViewKey);
  if (!Wraps(p, key)) {
    return;
  }
  TakeName(p, p.Obj(key, m::mIDgetSchemaName), formName);
  jint id = p.Int(key, m::mIDgetVUIId);
  // If the peer has noted an exception, `id` is not a real answer, so the caller's number is kept.
  if (vuiId != nullptr && !p.threw) {
    *vuiId = static_cast<QZInternalId>(id);
  }
  ReportJNIException();
}

void JViewListCriteria::ConvertParameters(jobject criteria, QZTimestamp *changedSince, char *formName) {
  namespace m = objm::JViewListCriteria;
  ObjPeer p(objc::JViewListCriteria);
  // There is no EmptyName before this check, so the form name survives a null criteria, unlike in
  // the first JFieldListCriteria conversion.
  if (Wraps(p, criteria)) {
    NameAndTime(p, criteria, m::mIDgetFormName, m::mIDgetTimestamp, formName, changedSince);
  }
  ReportJNIException();
}

/* ---- SupportFileListCriteria ---- */

void JSupportFileListCriteria::getName(char *name) const {
  ObjPeer p(objc::JSupportFileListCriteria);
  if (name != nullptr && Wraps(p, m_object)) {
    // A null m_name empties the buffer, while a missing object leaves it unchanged.
    TakeName(p, p.ObjField(m_object, objm::JSupportFileListCriteria::m_name), name);
  }
}

QZULong32 JSupportFileListCriteria::getFileType() const {
  ObjPeer p(objc::JSupportFileListCriteria);
  return Wraps(p, m_object)
             ? static_cast<QZULong32>(p.LongField(m_object, objm::JSupportFileListCriteria::m_fileType))
             : 0;
}

// Narrowing before widening undoes sign extension: a type that arrives as -1294967296 reaches the
// Java setter as 3000000000, the same 32 bits read as unsigned.
void JSupportFileListCriteria::setFileType(long long fileType) const {
  ObjPeer p(objc::JSupportFileListCriteria);
  if (Wraps(p, m_object)) {
    /* Widened with zeros: the type is an unsigned 32-bit number. */
    p.Void(m_object, objm::JSupportFileListCriteria::setFileType,
           static_cast<jlong>(static_cast<QZULong32>(fileType)));
  }
}

QZInternalId JSupportFileListCriteria::getFieldId() const {
  ObjPeer p(objc::JSupportFileListCriteria);
  return Wraps(p, m_object)
             ? static_cast<QZInternalId>(p.IntField(m_object, objm::JSupportFileListCriteria::m_fieldId))
             : 0;
}

void JSupportFileListCriteria::setFieldId(int fieldId) const {
  ObjPeer p(objc::JSupportFileListCriteria);
  if (Wraps(p, m_object)) {
    // Writing goes through the Java setter, although getFieldId reads the field directly.
    p.Void(m_object, objm::JSupportFileListCriteria::setFieldId, static_cast<jint>(fieldId));
  }
}

/* ---- FieldListCriteria ---- */

void JFieldListCriteria::ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZULong32 *fieldType,
                                           char *formName) {
  namespace m = objm::JFieldListCriteria;
  EmptyName(formName);
  ObjPeer p(objc::JFieldListCriteria);
  if (!Wraps(p, criteria)) {
    return;
  }
  NameAndTime(p, criteria, m::mIDgetSchemaName, m::mIDgetTimestamp, formName, changedSince);
  // The Java long is cut to its low 32 bits by Put, and a null `fieldType` is skipped.
  Put(fieldType, p.Long(criteria, m::mIDgetFieldType));
  ReportJNIException();
}

void JFieldListCriteria::ConvertParameters(jobject criteria, char *formName, QZInternalIdList &fieldIds) {
  namespace m = objm::JFieldListCriteria;
  ObjPeer p(objc::JFieldListCriteria);
  // This overload resets nothing beforehand, so on this return the caller's own initial values
  // remain in the name and the id list.
  if (!Wraps(p, criteria)) {
    return;
  }
  TakeName(p, p.Obj(criteria, m::mIDgetSchemaName), formName);
  // TakeIdList empties the list before looking at the array and deletes the array's reference, so
  // no drop follows here.
  TakeIdList(p.env, p.Obj(criteria, m::mIDgetFieldIds), fieldIds);
  ReportJNIException();
}

QZJNI_END
