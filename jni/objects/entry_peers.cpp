/*
 * Entries, entry items and keys, the criteria and descriptors of entry
 * lists, entry points and the results of query-like calls, between the API
 * structures and their Java objects.
 */
#include "entry_peers.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "criteria_peers.h"
#include "jni_lists.h"
#include "jni_text.h"
#include "base_item_peers.h"
#include "user_peers.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

/* Room for one id part and the "|" (or terminator) after it. */
constexpr size_t kIdPartRoom = sizeof(QZEntryIdType);

/* A String of the entry id (null for an empty id or one that does not
 * fit `perPart` bytes per part). */
jobject EntryIdText(const QZEntryIdList &id, size_t perPart) {
  if (id.numItems == 0 || id.entryIdList == nullptr) {
    return nullptr;
  }
  std::vector<char> buffer(static_cast<size_t>(id.numItems) * perPart);
  return JoinEntryId(id, buffer.data(), buffer.size()) ? CharToJString(buffer.data()) : nullptr;
}

/* A new int[] of n ids made by id(i); null when it cannot be made. */
template <class Id>
jintArray IntArray(JNIEnv *env, int n, Id id) {
  jintArray array = env->NewIntArray(n);
  if (ClearJNIException(env, true) || array == nullptr) {
    return nullptr;
  }
  std::vector<jint> ids(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    ids[static_cast<size_t>(i)] = static_cast<jint>(id(i));
  }
  env->SetIntArrayRegion(array, 0, n, ids.data());
  if (ClearJNIException(env, true)) {
    DropLocal(env, array);
    return nullptr;
  }
  return array;
}

/* A Java text setter (method row) with a String of the text. */
void SetText(const ObjPeer &p, jobject object, int row, const char *text) {
  jobject s = CharToJString(text);
  p.Void(object, row, s);
  DropLocal(p.env, s);
}

/* The walk of EntryListFieldInfo items (an array or a java.util.List):
 * a null `items` leaves the list; else it becomes a zeroed block of the
 * length, and each non-null element fills its entry with fill(item, entry).
 * The count is the length in any case. */
template <class T, class Fill>
void WalkFieldInfos(jobject items, QZULong32 &count, T *&entries, Fill fill) {
  JNIEnv *env = GetJNIEnv();
  if (items == nullptr || env == nullptr) {
    return;
  }
  count = 0;
  entries = nullptr;
  int n = ItemCount(env, items);
  T *block = n > 0 ? static_cast<T *>(std::calloc(static_cast<size_t>(n), sizeof(T))) : nullptr;
  if (block == nullptr) {
    return;
  }
  count = static_cast<QZULong32>(n);
  entries = block;
  for (int i = 0; i < n; ++i) {
    jobject item = ItemAt(env, items, i);
    if (item != nullptr) {
      fill(item, block[i]);
      DropLocal(env, item);
    }
  }
  ReportJNIException();
}

/* setContents(row, Value[]) of a result class: one row of values. */
void SetRow(int cls, int setContents, jobject result, int row, const QZValueList *values) {
  ObjPeer p(cls);
  if (!p || !p.Is(result)) {
    return;
  }
  jobjectArray array = JValue::NewObjects(values);
  p.Void(result, setContents, static_cast<jint>(row), array);
  DropLocal(p.env, array);
}

}  // namespace

bool JoinEntryId(const QZEntryIdList &id, char *buffer, size_t size) {
  if (buffer == nullptr || size == 0) {
    return false;
  }
  buffer[0] = '\0';
  if (id.numItems > 0 && id.entryIdList == nullptr) {
    return false;
  }
  size_t used = 0;
  for (QZULong32 i = 0; i < id.numItems; ++i) {
    const char *part = id.entryIdList[i];
    size_t length = strnlen(part, sizeof(QZEntryIdType));
    size_t need = length + (i > 0 ? 1 : 0);
    /* The text so far, this part and the terminator. */
    if (used + need + 1 > size) {
      buffer[0] = '\0';
      return false;
    }
    if (i > 0) {
      buffer[used++] = '|';
    }
    std::memcpy(buffer + used, part, length);
    used += length;
    buffer[used] = '\0';
  }
  return true;
}

/* ---- EntryItem ---- */

jobject JEntryItem::NewObject(const QZFieldValueStruct *fieldValue) {
  ObjPeer p(objc::JEntryItem);
  if (fieldValue == nullptr || !p) {
    return nullptr;
  }
  jobject value = JValue::NewObject(&fieldValue->value);
  jobject o = p.New(objm::JEntryItem::init_3, static_cast<jint>(fieldValue->fieldId), value);
  DropLocal(p.env, value);
  return o;
}

jobjectArray JEntryItem::NewObjects(const QZFieldValueList *list) {
  ObjPeer p(objc::JEntryItem);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->fieldValueList[i]); },
                    false);
}

void JEntryItem::GetValue(jobject item, QZFieldValueStruct *fieldValue) {
  namespace m = objm::JEntryItem;
  ObjPeer p(objc::JEntryItem);
  if (fieldValue == nullptr || !p || !p.Is(item)) {
    return;
  }
  fieldValue->fieldId = static_cast<QZInternalId>(p.IntField(item, m::_fieldID));
  jobject value = p.ObjField(item, m::_value);
  if (value != nullptr) {
    JValue::GetValue(value, &fieldValue->value);
    DropLocal(p.env, value);
  }
}

void JEntryItem::GetValue(jobjectArray items, QZFieldValueList *list) {
  if (items == nullptr || list == nullptr) {
    return;
  }
  list->numItems = 0;
  list->fieldValueList = nullptr;
  ReadArray(GetJNIEnv(), items, list->numItems, list->fieldValueList,
            [](jobject item, QZFieldValueStruct &entry) { GetValue(item, &entry); });
  ReportJNIException();
}

/* ---- Entry ---- */

jobject JEntry::NewObject(const QZEntryListFieldValueStruct *entry, const char *formName) {
  ObjPeer p(objc::JEntry);
  if (entry == nullptr || !p) {
    return nullptr;
  }
  jobject form = CharToJString(formName);
  jobject id = QZEntryIdListToJString(&entry->entryId);
  jobject items = JEntryItem::NewObjects(entry->entryValues);
  jobject o = p.New(objm::JEntry::mIDconstructor, form, id, items);
  DropLocals(p.env, {form, id, items});
  return o;
}

jobjectArray JEntry::NewObjects(const QZEntryListFieldValueList *list, const char *formName) {
  ObjPeer p(objc::JEntry);
  if (list == nullptr || !p) {
    return nullptr;
  }
  int count = static_cast<int>(list->numItems);
  jobjectArray array = p.NewArray(count);
  if (array == nullptr) {
    return nullptr;
  }
  for (int i = 0; i < count; ++i) {
    /* Each entry in a frame of its own: lists of any length keep the
     * native frame small. */
    LocalFrame frame(p.env, 50);
    if (!frame) {
      break;
    }
    jobject entry = NewObject(&list->entryListFieldValueList[i], formName);
    if (entry != nullptr) {
      p.Store(array, i, entry);
    }
  }
  ReportJNIException();
  return array;
}

jobjectArray JEntry::NewObjects(jobjectArray ids, const QZFieldValueListList *values, const char *formName,
                                const QZBooleanList &exists) {
  namespace m = objm::JEntry;
  ObjPeer p(objc::JEntry);
  if (values == nullptr || !p) {
    return nullptr;
  }
  int count = static_cast<int>(values->numItems);
  int idCount = ItemCount(p.env, ids);
  jobjectArray array = p.NewArray(count);
  if (array == nullptr) {
    return nullptr;
  }
  jobject form = CharToJString(formName);
  for (int i = 0; i < count; ++i) {
    LocalFrame frame(p.env, 50);
    if (!frame) {
      break;
    }
    jobject id = i < idCount ? ItemAt(p.env, ids, i) : nullptr;
    jobject items = JEntryItem::NewObjects(&values->fieldValueListList[i]);
    jobject entry = p.New(m::mIDconstructor, form, id, items);
    if (entry != nullptr) {
      bool present = static_cast<QZULong32>(i) < exists.numItems && exists.booleanList[i] != 0;
      p.Void(entry, m::mIDsetPresent, static_cast<jboolean>(present ? JNI_TRUE : JNI_FALSE));
      p.Store(array, i, entry);
    }
  }
  DropLocal(p.env, form);
  ReportJNIException();
  return array;
}

void JEntry::SetEntryID(jobject entry, const char *id) {
  ObjPeer p(objc::JEntry);
  if (p && p.Is(entry)) {
    SetText(p, entry, objm::JEntry::mIDsetEntryID, id);
  }
  ReportJNIException();
}

jobject JEntry::GetEntryID(jobject entry) {
  ObjPeer p(objc::JEntry);
  return p && p.Is(entry) ? p.Obj(entry, objm::JEntry::mIDgetEntryID) : nullptr;
}

void JEntry::GetSchemaID(jobject entry, char *formName) {
  if (formName == nullptr) {
    return;
  }
  formName[0] = '\0';
  ObjPeer p(objc::JEntry);
  if (p && p.Is(entry)) {
    TakeText(p.env, p.Obj(entry, objm::JEntry::mIDgetSchemaID), formName, static_cast<int>(sizeof(QZNameType)));
  }
}

void JEntry::SetValue(jobject entry, const QZFieldValueList *list) {
  ObjPeer p(objc::JEntry);
  if (p && p.Is(entry)) {
    jobject items = JEntryItem::NewObjects(list);
    p.Void(entry, objm::JEntry::mIDsetEntryItems, items);
    DropLocal(p.env, items);
  }
  ReportJNIException();
}

void JEntry::GetValue(jobject entry, QZFieldValueList &list) {
  ObjPeer p(objc::JEntry);
  if (!p || !p.Is(entry)) {
    return;
  }
  jobject items = p.Obj(entry, objm::JEntry::mIDgetEntryItems);
  if (items != nullptr) {
    list.numItems = 0;
    list.fieldValueList = nullptr;
    /* A null element leaves its field value zeroed. */
    ReadArray(p.env, items, list.numItems, list.fieldValueList,
              [](jobject item, QZFieldValueStruct &value) { JEntryItem::GetValue(item, &value); }, false);
    DropLocal(p.env, items);
  }
  ReportJNIException();
}

/* ---- EntryKey ---- */

jobject JEntryKey::GetEntryID(jobject key) {
  ObjPeer p(objc::JEntryKey);
  return p && p.Is(key) ? p.Obj(key, objm::JEntryKey::mIDgetEntryID) : nullptr;
}

jobject JEntryKey::GetSchemaID(jobject key) {
  ObjPeer p(objc::JEntryKey);
  return p && p.Is(key) ? p.Obj(key, objm::JEntryKey::mIDgetSchemaID) : nullptr;
}

/* ---- EntryListCriteria ---- */

void JEntryListCriteria::ConvertParameters(jobject criteria, char *formName, QZQualifierStruct &qualifier,
                                           QZSortList &sortList, QZULong32 *firstRetrieve, QZULong32 *maxRetrieve) {
  namespace m = objm::JEntryListCriteria;
  GetSchemaID(criteria, formName);
  ObjPeer p(objc::JEntryListCriteria);
  if (!p || !p.Is(criteria)) {
    return;
  }
  jobject qual = p.ObjField(criteria, m::_qualifier);
  if (qual != nullptr) {
    QualifierFromJava(qual, qualifier);
    DropLocal(p.env, qual);
  }
  jobject sorts = p.ObjField(criteria, m::_sortInfos);
  if (sorts != nullptr) {
    JSortInfo::GetQZList(sorts, sortList);
    DropLocal(p.env, sorts);
  }
  jint first = p.IntField(criteria, m::_firstRetrieve);
  jint most = p.IntField(criteria, m::_maxLimit);
  if (firstRetrieve != nullptr) {
    *firstRetrieve = static_cast<QZULong32>(first);
  }
  if (maxRetrieve != nullptr) {
    *maxRetrieve = static_cast<QZULong32>(most);
  }
  ReportJNIException();
}

void JEntryListCriteria::GetSchemaID(jobject criteria, char *formName) {
  if (formName == nullptr) {
    return;
  }
  formName[0] = '\0';
  ObjPeer p(objc::JEntryListCriteria);
  if (p && p.Is(criteria)) {
    TakeText(p.env, p.ObjField(criteria, objm::JEntryListCriteria::_schemaID), formName,
             static_cast<int>(sizeof(QZNameType)));
  }
}

jobject JEntryListCriteria::GetEntryIDList(jobject criteria) {
  ObjPeer p(objc::JEntryListCriteria);
  return p && p.Is(criteria) ? p.ObjField(criteria, objm::JEntryListCriteria::_entriesToRetrieve) : nullptr;
}

void JEntryListCriteria::GetEntryIDList(jobject criteria, QZEntryIdListList &ids) {
  jobject strings = GetEntryIDList(criteria);
  GetQZEntryIdListList(static_cast<jobjectArray>(strings), &ids);
  DropLocal(GetJNIEnv(), strings);
  ReportJNIException();
}

/* ---- EntryListFieldInfo, EntryCriteria ---- */

jobject JEntryListFieldInfo::NewObject(const QZEntryListFieldStruct *field) {
  ObjPeer p(objc::JEntryListFieldInfo);
  if (field == nullptr || !p) {
    return nullptr;
  }
  jobject separator = CharToJString(field->separator);
  jobject o = p.New(objm::JEntryListFieldInfo::mIDconstructor, static_cast<jint>(field->fieldId),
                    static_cast<jint>(field->columnWidth), separator);
  DropLocal(p.env, separator);
  return o;
}

jobjectArray JEntryListFieldInfo::NewObjects(const QZEntryListFieldList *list) {
  ObjPeer p(objc::JEntryListFieldInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(&list->entryListFieldList[i]); }, false);
}

void JEntryListFieldInfo::GetQZStruct(jobject object, QZEntryListFieldStruct *field) {
  namespace m = objm::JEntryListFieldInfo;
  ObjPeer p(objc::JEntryListFieldInfo);
  if (field == nullptr || !p || !p.Is(object)) {
    return;
  }
  field->fieldId = static_cast<QZInternalId>(p.Int(object, m::mIDgetFieldId));
  field->columnWidth = static_cast<QZULong32>(p.Int(object, m::mIDgetWidth));
  TakeText(p.env, p.Obj(object, m::mIDgetSeparator), field->separator, static_cast<int>(sizeof field->separator));
}

void JEntryListFieldInfo::GetQZList(jobject items, QZEntryListFieldList &list) {
  WalkFieldInfos(items, list.numItems, list.entryListFieldList,
                 [](jobject item, QZEntryListFieldStruct &field) { GetQZStruct(item, &field); });
}

void JEntryListFieldInfo::getFieldIds(jobject items, QZInternalIdList &ids) {
  WalkFieldInfos(items, ids.numItems, ids.internalIdList, [](jobject item, QZInternalId &id) { id = getFieldId(item); });
}

QZInternalId JEntryListFieldInfo::getFieldId(jobject object) {
  ObjPeer p(objc::JEntryListFieldInfo);
  return p && p.Is(object) ? static_cast<QZInternalId>(p.Int(object, objm::JEntryListFieldInfo::mIDgetFieldId)) : 0;
}

void JEntryCriteria::GetResultFields(jobject criteria, QZInternalIdList &ids) {
  ObjPeer p(objc::JEntryCriteria);
  if (p && p.Is(criteria)) {
    jobject infos = p.Obj(criteria, objm::JEntryCriteria::mIDgetEntryListFieldInfo);
    JEntryListFieldInfo::getFieldIds(infos, ids);
    DropLocal(p.env, infos);
  }
}

void JEntryCriteria::GetEntryListFieldInfos(jobject criteria, QZEntryListFieldList &list) {
  ObjPeer p(objc::JEntryCriteria);
  if (p && p.Is(criteria)) {
    jobject infos = p.Obj(criteria, objm::JEntryCriteria::mIDgetEntryListFieldInfo);
    JEntryListFieldInfo::GetQZList(infos, list);
    DropLocal(p.env, infos);
  }
}

/* ---- EntryListInfo ---- */

jobject JEntryListInfo::NewObject(QZEntryListStruct *entry) {
  ObjPeer p(objc::JEntryListInfo);
  if (entry == nullptr || !p) {
    return nullptr;
  }
  jobject id = QZEntryIdListToJString(&entry->entryId);
  FreeQZEntryIdList(&entry->entryId, 0);
  jobject text = CharToJString(entry->shortDesc);
  std::free(entry->shortDesc);
  entry->shortDesc = nullptr;
  jobject o = p.New(objm::JEntryListInfo::mIDconstructor, id, text);
  DropLocals(p.env, {id, text});
  return o;
}

jobjectArray JEntryListInfo::NewObjects(QZEntryListList *list) {
  ObjPeer p(objc::JEntryListInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->entryListList[i]); },
                    false);
}

jobject JEntryListInfo::GetEntryID(jobject object) {
  ObjPeer p(objc::JEntryListInfo);
  return p && p.Is(object) ? p.Obj(object, objm::JEntryListInfo::mIDgetEntryID) : nullptr;
}

/* ---- EntryPointInfo ---- */

namespace {

/* A setter of EntryPointInfo with one object argument (deleted after). */
void SetMember(jobject info, int row, jobject value) {
  ObjPeer p(objc::JEntryPointInfo);
  if (p && p.Is(info)) {
    p.Void(info, row, value);
  }
  DropLocal(GetJNIEnv(), value);
  ReportJNIException();
}

/* A String field of EntryPointInfo written directly. */
void SetTextField(jobject info, int row, const char *text) {
  ObjPeer p(objc::JEntryPointInfo);
  if (p && p.Is(info)) {
    jobject s = CharToJString(text);
    p.env->SetObjectField(info, p.F(row), s);
    DropLocal(p.env, s);
  }
  ReportJNIException();
}

}  // namespace

void JEntryPointInfo::SetName(jobject info, const char *text) {
  SetMember(info, objm::JEntryPointInfo::setName, CharToJString(text));
}
void JEntryPointInfo::SetType(jobject info, int type) {
  ObjPeer p(objc::JEntryPointInfo);
  if (p && p.Is(info)) {
    p.Void(info, objm::JEntryPointInfo::setType, static_cast<jint>(type));
  }
}
void JEntryPointInfo::SetEntryPointDisplayLabel(jobject info, const char *text) {
  SetTextField(info, objm::JEntryPointInfo::m_entryPointDisplayLabel, text);
}
void JEntryPointInfo::SetOwnerAppName(jobject info, const char *text) {
  SetMember(info, objm::JEntryPointInfo::setOwnerAppName, CharToJString(text));
}
void JEntryPointInfo::SetOwnerAppDisplayLabel(jobject info, const char *text) {
  SetTextField(info, objm::JEntryPointInfo::m_ownerAppDisplayLabel, text);
}
void JEntryPointInfo::SetPermissionInfo(jobject info, const QZPermissionList &list) {
  SetMember(info, objm::JEntryPointInfo::setPermissions, JPermissionInfo::NewObjects(&list));
}
void JEntryPointInfo::SetOwnerObjList(jobject info, const QZContainerOwnerObjList &list) {
  SetMember(info, objm::JEntryPointInfo::setOwnerObjList, JContainerOwner::NewObjects(&list));
}
void JEntryPointInfo::SetReferences(jobject info, const QZReferenceList &list) {
  ObjPeer p(objc::JEntryPointInfo);
  if (!p || !p.Is(info)) {
    return;
  }
  jobjectArray refs = JReferenceBase::NewObjects(list);
  jclass declared = refs != nullptr ? p.env->FindClass("[Lcom/vexo/qzsys/api/Reference;") : nullptr;
  ClearJNIException(p.env, true);
  if (declared != nullptr && p.env->IsInstanceOf(refs, declared)) {
    p.Void(info, objm::JEntryPointInfo::setReferences, refs);
  }
  DropLocal(p.env, declared);
  DropLocal(p.env, refs);
  ReportJNIException();
}
void JEntryPointInfo::SetDescription(jobject info, const char *text) {
  SetTextField(info, objm::JEntryPointInfo::m_description, text);
}
void JEntryPointInfo::SetHelpText(jobject info, const char *text) {
  SetMember(info, objm::JEntryPointInfo::setHelpText, CharToJString(text));
}
void JEntryPointInfo::SetTimestamp(jobject info, long long seconds) {
  SetMember(info, objm::JEntryPointInfo::setTimestamp, TimestampObject(seconds));
}
void JEntryPointInfo::SetProperties(jobject info, const QZPropList &list) {
  SetMember(info, objm::JEntryPointInfo::setProps, PropsToJava(&list));
}

/* ---- EntryPointMultiCriteria, EntryPointMultiListCriteria ---- */

void JEntryPointMultiCriteria::ConvertParameters(jobject criteria, unsigned char **flags, int *count) {
  CopyCriteriaFlags(criteria, objc::JEntryPointMultiCriteria, objm::JEntryPointMultiCriteria::getParameters, flags,
                    count);
}

void JEntryPointMultiCriteria::GetReferenceTypes(jobject criteria, QZReferenceTypeList &types) {
  ObjPeer p(objc::JEntryPointMultiCriteria);
  if (p && p.Is(criteria)) {
    jobject array = p.Obj(criteria, objm::JEntryPointMultiCriteria::getReferenceTypes);
    JReferenceType::GetValues(static_cast<jobjectArray>(array), types);
    DropLocal(p.env, array);
  }
  ReportJNIException();
}

void JEntryPointMultiListCriteria::GetNameList(jobject criteria, QZNameList &names) {
  ObjPeer p(objc::JEntryPointMultiListCriteria);
  if (p && p.Is(criteria)) {
    jobject keys = p.Obj(criteria, objm::JEntryPointMultiListCriteria::getApplicationKeys);
    GetQZNameList(static_cast<jobjectArray>(keys), &names);
    DropLocal(p.env, keys);
  }
  ReportJNIException();
}

void JEntryPointMultiListCriteria::GetModifiedAfter(jobject criteria, QZTimestamp *changedSince) {
  ObjPeer p(objc::JEntryPointMultiListCriteria);
  if (changedSince != nullptr && p && p.Is(criteria)) {
    *changedSince = JListCriteriaBase::GetTimestamp(criteria);
  }
}

void JEntryPointMultiListCriteria::GetVUIType(jobject criteria, QZULong32 *vuiType) {
  ObjPeer p(objc::JEntryPointMultiListCriteria);
  if (vuiType != nullptr && p && p.Is(criteria)) {
    *vuiType = static_cast<QZULong32>(p.Int(criteria, objm::JEntryPointMultiListCriteria::getVUIType));
  }
}

void JEntryPointMultiListCriteria::GetDisplayTag(jobject criteria, char *displayTag) {
  ObjPeer p(objc::JEntryPointMultiListCriteria);
  if (displayTag != nullptr && p && p.Is(criteria)) {
    TakeText(p.env, p.Obj(criteria, objm::JEntryPointMultiListCriteria::getDisplayTag), displayTag,
             static_cast<int>(sizeof(QZNameType)));
  }
}

void JEntryPointMultiListCriteria::GetAttribute(jobject criteria, QZULong32 *attribute) {
  ObjPeer p(objc::JEntryPointMultiListCriteria);
  if (attribute != nullptr && p && p.Is(criteria)) {
    *attribute = static_cast<QZULong32>(p.Int(criteria, objm::JEntryPointMultiListCriteria::getAttribute));
  }
}

/* ---- CompactQueryResult ---- */

jobject JCompactQueryResult::NewObject(const QZEntryListFieldValueList *list) {
  ObjPeer p(objc::JCompactQueryResult);
  if (list == nullptr || list->numItems == 0 || list->entryListFieldValueList == nullptr || !p) {
    return nullptr;
  }
  const QZEntryListFieldValueStruct &first = list->entryListFieldValueList[0];
  const QZFieldValueList *firstValues = first.entryValues;
  int n = firstValues != nullptr ? static_cast<int>(firstValues->numItems) : 0;
  jintArray fieldIds = IntArray(p.env, n, [&](int i) { return firstValues->fieldValueList[i].fieldId; });
  if (fieldIds == nullptr) {
    return nullptr;
  }
  jobjectArray entryIds = GetEntryIds(list);
  jobject result = entryIds != nullptr ? p.New(objm::JCompactQueryResult::init_3, fieldIds, entryIds) : nullptr;
  DropLocals(p.env, {fieldIds, entryIds});
  if (result == nullptr) {
    return nullptr;
  }
  /* One row per entry: its first n values as they are (no copy of what
   * they point to). */
  std::vector<QZValueStruct> row(static_cast<size_t>(n));
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZFieldValueList *values = list->entryListFieldValueList[i].entryValues;
    QZULong32 have = values != nullptr ? values->numItems : 0;
    QZValueList rowList{have < static_cast<QZULong32>(n) ? have : static_cast<QZULong32>(n), row.data()};
    for (QZULong32 k = 0; k < rowList.numItems; ++k) {
      row[k] = values->fieldValueList[k].value;
    }
    SetContents(result, static_cast<int>(i), &rowList);
  }
  return result;
}

void JCompactQueryResult::SetContents(jobject result, int row, const QZValueList *values) {
  SetRow(objc::JCompactQueryResult, objm::JCompactQueryResult::setContents, result, row, values);
}

jobjectArray JCompactQueryResult::GetEntryIds(const QZEntryListFieldValueList *list) {
  JNIEnv *env = GetJNIEnv();
  if (list == nullptr || env == nullptr || stringClass == nullptr) {
    return nullptr;
  }
  int count = static_cast<int>(list->numItems);
  jobjectArray array = env->NewObjectArray(count, stringClass, nullptr);
  if (ClearJNIException(env, true) || array == nullptr) {
    return nullptr;
  }
  LocalFrame frame(env, count);
  if (!frame) {
    DropLocal(env, array);
    return nullptr;
  }
  /* The work buffer holds the longest id of the list: join-form entries
   * need not have as many parts as the first one. */
  QZULong32 parts = 1;
  for (int i = 0; i < count; ++i) {
    QZULong32 n = list->entryListFieldValueList[i].entryId.numItems;
    parts = n > parts ? n : parts;
  }
  std::vector<char> buffer(static_cast<size_t>(parts) * kIdPartRoom);
  for (int i = 0; i < count; ++i) {
    const QZEntryIdList &id = list->entryListFieldValueList[i].entryId;
    if (id.entryIdList == nullptr || !JoinEntryId(id, buffer.data(), buffer.size())) {
      continue; /* an id that does not fit is refused: its slot stays null */
    }
    jobject text = CharToJString(buffer.data());
    env->SetObjectArrayElement(array, i, text);
    ClearJNIException(env, true);
    DropLocal(env, text);
  }
  return array;
}

jobject JCompactQueryResult::ExtractFieldIds(const QZEntryListFieldValueStruct *entry) {
  JNIEnv *env = GetJNIEnv();
  if (entry == nullptr || entry->entryValues == nullptr || env == nullptr) {
    return nullptr;
  }
  const QZFieldValueList &values = *entry->entryValues;
  return IntArray(env, static_cast<int>(values.numItems), [&](int i) { return values.fieldValueList[i].fieldId; });
}

jobject JCompactQueryResult::ExtractEntryId(const QZEntryListFieldValueStruct *entry) {
  /* 19 bytes per part leave room for the part, its "|" and more. */
  return entry == nullptr ? nullptr : EntryIdText(entry->entryId, 19);
}

jobjectArray JCompactQueryResult::ExtractValues(const QZEntryListFieldValueStruct *entry) {
  if (entry == nullptr || entry->entryValues == nullptr) {
    return nullptr;
  }
  const QZFieldValueList &values = *entry->entryValues;
  std::vector<QZValueStruct> row(values.numItems);
  for (QZULong32 k = 0; k < values.numItems; ++k) {
    row[k] = values.fieldValueList[k].value;
  }
  QZValueList rowList{values.numItems, row.data()};
  return JValue::NewObjects(&rowList);
}

/* ---- SQLResult, ProcessResult, StatisticsResultInfo ---- */

jobject JSQLResult::NewObject(const QZValueListList *rows) {
  ObjPeer p(objc::JSQLResult);
  if (rows == nullptr || !p) {
    return nullptr;
  }
  jobject result = p.New(objm::JSQLResult::mIDconstructor, static_cast<jint>(rows->numItems));
  if (result == nullptr) {
    return nullptr;
  }
  for (QZULong32 i = 0; i < rows->numItems; ++i) {
    SetContents(result, static_cast<int>(i), &rows->valueListList[i]);
  }
  return result;
}

void JSQLResult::SetContents(jobject result, int row, const QZValueList *values) {
  SetRow(objc::JSQLResult, objm::JSQLResult::mIDsetContents, result, row, values);
}

void JSQLResult::SetNumberOfMatches(jobject result, QZULong32 count) {
  ObjPeer p(objc::JSQLResult);
  if (p && p.Is(result)) {
    p.Void(result, objm::JSQLResult::mIDsetNumMatch, static_cast<jint>(count));
  }
}

jobject JProcessResult::NewObject(int status, const char *output) {
  return NewWithNumberAndText(objc::JProcessResult, objm::JProcessResult::mIDconstructor, status, output);
}

jobject JStatisticsResultInfo::NewObject(const QZStatisticsResultStruct &result) {
  ObjPeer p(objc::JStatisticsResultInfo);
  if (!p) {
    return nullptr;
  }
  jobject groups = JValue::NewObjects(&result.groupByValues);
  jobject value = JValue::NewObject(&result.result);
  jobject o = p.New(objm::JStatisticsResultInfo::mIDcon, groups, value);
  DropLocals(p.env, {groups, value});
  return o;
}

jobjectArray JStatisticsResultInfo::NewObjects(const QZStatisticsResultList *list) {
  ObjPeer p(objc::JStatisticsResultInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(list->statisticsResultList[i]); }, false);
}

QZJNI_END
