/*
 * Containers both ways, and the Container objects a fetch of one or of
 * several containers fills.
 */
#include "container_peers.h"

#include <cstdlib>

#include "criteria_peers.h"
#include "jni_text.h"
#include "base_item_peers.h"
#include "workflow_items.h"

QZJNI_BEGIN

namespace m = objm::JContainer;

namespace {

/* An int[] of the ids; null when it cannot be made. */
jintArray IdArray(JNIEnv *env, const QZInternalIdList &ids) {
  jsize n = static_cast<jsize>(ids.numItems);
  jintArray array = env->NewIntArray(n);
  if (ClearJNIException(env, true) || array == nullptr) {
    return nullptr;
  }
  for (jsize i = 0; i < n; ++i) {
    jint v = static_cast<jint>(ids.internalIdList[i]);
    env->SetIntArrayRegion(array, i, 1, &v);
  }
  return array;
}

/* A setter of the class with the Java object `value` (dropped after). */
void SetWith(jobject object, int row, jobject value) {
  ObjPeer p(objc::JContainer);
  if (p && p.Is(object)) {
    p.Void(object, row, value);
  }
  DropLocal(p.env, value);
}

/* The object a getter gives (a new local reference; null without one). */
jobject Got(jobject object, int row) {
  ObjPeer p(objc::JContainer);
  return p && p.Is(object) ? p.Obj(object, row) : nullptr;
}

template <class T>
const T *Item(QZULong32 count, const T *items, QZULong32 i) {
  return items != nullptr && i < count ? &items[i] : nullptr;
}

}  // namespace

/* ---- outputs and result lists ---- */

void ContainerOutputs::Release() {
  FreeQZPermissionList(&permissions, QZ_FALSE);
  FreeQZInternalIdList(&adminGroups, QZ_FALSE);
  FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
  FreeQZReferenceList(&references, QZ_FALSE);
  FreeQZPropList(&props, QZ_FALSE);
  for (char **text : {&label, &description, &helpText, &changeDiary}) {
    std::free(*text);
    *text = nullptr;
  }
}

ContainerParts ContainerOutputs::All() const {
  return {&permissions, &adminGroups, &owners,    &label,       &description, &type,  &references,
          &helpText,    owner,        &timestamp, lastChanged, &changeDiary, &props};
}

void ContainerLists::Release() {
  FreeQZBooleanList(&exist, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZPermissionListList(&permissions, QZ_FALSE);
  FreeQZInternalIdListList(&adminGroups, QZ_FALSE);
  FreeQZContainerOwnerObjListList(&owners, QZ_FALSE);
  FreeQZTextStringList(&labels, QZ_FALSE);
  FreeQZTextStringList(&descriptions, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  FreeQZReferenceListList(&references, QZ_FALSE);
  FreeQZTextStringList(&helpTexts, QZ_FALSE);
  FreeQZAccessNameList(&ownerNames, QZ_FALSE);
  FreeQZTimestampList(&timestamps, QZ_FALSE);
  FreeQZAccessNameList(&lastChanged, QZ_FALSE);
  FreeQZTextStringList(&diaries, QZ_FALSE);
  FreeQZPropListList(&props, QZ_FALSE);
}

ContainerParts ContainerLists::At(QZULong32 i) const {
  ContainerParts x{};
  x.permissions = Item(permissions.numItems, permissions.permissionListList, i);
  x.adminGroups = Item(adminGroups.numItems, adminGroups.internalIdListList, i);
  x.owners = Item(owners.numItems, owners.containerOwnerObjListList, i);
  x.label = Item(labels.numItems, labels.textStringList, i);
  x.description = Item(descriptions.numItems, descriptions.textStringList, i);
  x.type = Item(types.numItems, types.unsignedIntList, i);
  x.references = Item(references.numItems, references.referenceListList, i);
  x.helpText = Item(helpTexts.numItems, helpTexts.textStringList, i);
  const QZAccessNameType *owner = Item(ownerNames.numItems, ownerNames.accessNameList, i);
  x.owner = owner != nullptr ? *owner : nullptr;
  x.timestamp = Item(timestamps.numItems, timestamps.timestampList, i);
  const QZAccessNameType *changed = Item(lastChanged.numItems, lastChanged.accessNameList, i);
  x.lastChanged = changed != nullptr ? *changed : nullptr;
  x.changeDiary = Item(diaries.numItems, diaries.textStringList, i);
  x.props = Item(props.numItems, props.propListList, i);
  return x;
}

/* ---- objects ---- */

jobject JContainer::NewObject(const char *name) {
  ObjPeer p(objc::JContainer);
  if (!p) {
    return nullptr;
  }
  jstring text = CharToJString(name);
  jobject o = p.New(m::init_10, text);
  DropLocal(p.env, text);
  return o;
}

jobject JContainer::NewObject(const QZContainerInfo &info) { return NewObject(info.name); }

jobjectArray JContainer::NewObjects(const QZContainerInfoList &list) {
  ObjPeer p(objc::JContainer);
  if (!p || list.numItems == 0) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list.numItems), [&](int i) { return NewObject(list.containerInfoList[i]); },
                    false);
}

void JContainer::Fill(jobject o, const ContainerParts &x) {
  if (x.permissions != nullptr) JObjectBase::SetPermissionInfo(o, *x.permissions);
  if (x.adminGroups != nullptr) SetAdminGrpList(o, *x.adminGroups);
  if (x.owners != nullptr) SetContainerOwnerObjList(o, *x.owners);
  if (x.label != nullptr) SetLabel(o, *x.label);
  if (x.description != nullptr) SetDescription(o, *x.description);
  if (x.type != nullptr) SetContainerType(o, static_cast<int>(*x.type));
  if (x.references != nullptr) SetReferences(o, *x.references);
  if (x.owner != nullptr) JObjectBase::SetOwner(o, x.owner);
  if (x.lastChanged != nullptr) JObjectBase::SetLastChanged(o, x.lastChanged);
  if (x.helpText != nullptr) JObjectBase::SetHelpText(o, *x.helpText);
  if (x.timestamp != nullptr) JObjectBase::SetLastUpdateTime(o, static_cast<long>(*x.timestamp));
  if (x.props != nullptr) SetProperties(o, *x.props);
  ReportJNIException();
}

void JContainer::FillArray(jobjectArray array, const ContainerLists &l) {
  ObjPeer p(objc::JContainer);
  if (!p || array == nullptr) {
    return;
  }
  for (QZULong32 i = 0; i < l.exist.numItems; ++i) {
    const QZNameType *name = Item(l.names.numItems, l.names.nameList, i);
    jobject o = NewObject(name != nullptr ? *name : "");
    if (o == nullptr) {
      break;
    }
    Fill(o, l.At(i));
    bool stored = p.Store(array, static_cast<int>(i), o);
    DropLocal(p.env, o);
    if (!stored) {
      break;
    }
  }
}

/* ---- setters ---- */

void JContainer::SetLabel(jobject o, const char *label) {
  ObjPeer p(objc::JContainer);
  if (p && p.Is(o)) {
    jstring text = CharToJString(label);
    p.env->SetObjectField(o, p.F(m::m_label), text);
    DropLocal(p.env, text);
  }
}

void JContainer::SetDescription(jobject o, const char *description) {
  ObjPeer p(objc::JContainer);
  if (p && p.Is(o)) {
    jstring text = CharToJString(description);
    p.env->SetObjectField(o, p.F(m::m_description), text);
    DropLocal(p.env, text);
  }
}

void JContainer::SetContainerOwnerObjList(jobject o, const QZContainerOwnerObjList &owners) {
  SetWith(o, m::setContainerOwner, JContainerOwner::NewObjects(&owners));
}

void JContainer::SetContainerType(jobject o, int type) {
  ObjPeer p(objc::JContainer);
  if (p && p.Is(o)) {
    p.Void(o, m::setContainerTypeInt, static_cast<jint>(type));
  }
}

void JContainer::SetProperties(jobject o, const QZPropList &props) {
  SetWith(o, m::setProperties, JPropInfo::NewObjects(&props));
}

void JContainer::SetReferences(jobject o, const QZReferenceList &references) {
  SetWith(o, m::setReferences, ReferencesToJava(&references));
}

void JContainer::SetAdminGrpList(jobject o, const QZInternalIdList &groups) {
  ObjPeer p(objc::JContainer);
  if (!p || !p.Is(o)) {
    return;
  }
  jintArray array = IdArray(p.env, groups);
  if (array != nullptr) {
    SetWith(o, m::setAdminGroupList, array);
  }
}

/* ---- getters ---- */

void JContainer::GetLabel(jobject o, char **label) {
  ObjPeer p(objc::JContainer);
  if (p && p.Is(o)) {
    auto text = static_cast<jstring>(p.ObjField(o, m::m_label));
    jStringToChars(text, label, 256);
    DropLocal(p.env, text);
  }
}

void JContainer::GetDescription(jobject o, char **description) {
  ObjPeer p(objc::JContainer);
  if (p && p.Is(o)) {
    auto text = static_cast<jstring>(p.ObjField(o, m::m_description));
    jStringToChars(text, description, 2001);
    DropLocal(p.env, text);
  }
}

void JContainer::GetContainerOwnerObjList(jobject o, QZContainerOwnerObjList &owners) {
  owners = {};
  jobject items = Got(o, m::getContainerOwner);
  JContainerOwner::GetQZList(items, &owners);
  DropLocal(GetJNIEnv(), items);
}

int JContainer::GetContainerType(jobject o) {
  ObjPeer p(objc::JContainer);
  return p && p.Is(o) ? p.Int(o, m::getContainerTypeInt) : 0;
}

void JContainer::GetProperties(jobject o, QZPropList &props) {
  jobject items = Got(o, m::getProperties);
  JPropInfo::GetQZList(static_cast<jobjectArray>(items), props);
  DropLocal(GetJNIEnv(), items);
}

void JContainer::GetReferences(jobject o, QZReferenceList &references) {
  jobject items = Got(o, m::getReferences);
  ReferencesFromJava(items, &references);
  DropLocal(GetJNIEnv(), items);
}

void JContainer::GetAdminGrpList(jobject o, QZInternalIdList &groups) {
  jobject items = Got(o, m::getAdminGroupList);
  ItemsToIds(GetJNIEnv(), items, &groups);
  DropLocal(GetJNIEnv(), items);
}

bool JContainer::GetRemoveflag(jobject o) {
  ObjPeer p(objc::JContainer);
  return p && p.Is(o) && p.Bool(o, m::getRemoveFlag);
}

QZJNI_END
