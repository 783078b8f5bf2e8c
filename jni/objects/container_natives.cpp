/*
 * The object-style natives of Proxy for containers: create, delete, get,
 * list, list as objects, several as objects and set.
 */
#include <cstdlib>
#include <cstring>

#include "container_peers.h"
#include "criteria_peers.h"
#include "object_native_call.h"
#include "base_item_peers.h"

QZJNI_BEGIN

namespace {

/* The number of the message a missing container gives. */
constexpr QZLong32 kNoSuchContainer = 8804;

enum Position {
  kPermissions = 0, kAdminGroups, kOwners, kLabel, kDescription, kType, kReferences, kHelpText, kOwner, kTimestamp,
  kLastChanged, kChangeDiary, kProps
};

char **TextOut(const SelectionFlags &f, int i, char *&text) { return f[i] ? &text : nullptr; }

/* One QZGetContainer into `out` with the selected outputs. */
int GetOne(QZControlStruct *control, const char *name, const QZReferenceTypeList &refTypes, const SelectionFlags &f,
           ContainerOutputs &out, QZStatusList *status) {
  return QZGetContainer(control, name, refTypes.numItems != 0 ? &refTypes : nullptr,
                        f.Want(kPermissions, out.permissions), f.Want(kAdminGroups, out.adminGroups),
                        f.Want(kOwners, out.owners), TextOut(f, kLabel, out.label),
                        TextOut(f, kDescription, out.description), f.Want(kType, out.type),
                        f.Want(kReferences, out.references), TextOut(f, kHelpText, out.helpText),
                        f.Buffer(kOwner, out.owner), f.Want(kTimestamp, out.timestamp),
                        f.Buffer(kLastChanged, out.lastChanged), TextOut(f, kChangeDiary, out.changeDiary),
                        f.Want(kProps, out.props), status);
}

/* The inputs of a list or multiple call, read from a list or multi
 * criteria; released when they end. */
struct ListInputs {
  QZTimestamp since = 0;
  QZULong32 attribute = 0;
  QZContainerTypeList types{};
  QZContainerOwnerObjList owners{};
  QZNameList names{};
  QZReferenceTypeList refTypes{};

  ~ListInputs() {
    FreeQZContainerTypeList(&types, QZ_FALSE);
    FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZReferenceTypeList(&refTypes, QZ_FALSE);
  }
  /* The selection of a ContainerListCriteria. */
  void ReadListCriteria(jobject criteria) {
    JContainerListCriteria::GetModifiedAfter(criteria, &since);
    attribute = JContainerListCriteria::GetAttribute(criteria);
    JContainerListCriteria::GetContainerTypes(criteria, types);
    JContainerListCriteria::GetContainerOwnerObjList(criteria, owners);
  }
  int List(ObjectCall &call, QZContainerInfoList *info) {
    return QZGetListContainer(&call.control, since, &types, attribute, &owners, nullptr, info, &call.status);
  }
};

/* One QZGetMultipleContainers for `names` into the lists. */
int GetMultiple(ObjectCall &call, const ListInputs &in, QZNameList *names, const SelectionFlags &f,
                ContainerLists &l) {
  return QZGetMultipleContainers(
      &call.control, in.since, names, &in.types, in.attribute, &in.owners,
      in.refTypes.numItems != 0 ? &in.refTypes : nullptr, &l.exist, &l.names, f.Want(kPermissions, l.permissions),
      f.Want(kAdminGroups, l.adminGroups), f.Want(kOwners, l.owners), f.Want(kLabel, l.labels),
      f.Want(kDescription, l.descriptions), f.Want(kType, l.types), f.Want(kReferences, l.references),
      f.Want(kHelpText, l.helpTexts), f.Want(kOwner, l.ownerNames), f.Want(kTimestamp, l.timestamps),
      f.Want(kLastChanged, l.lastChanged), f.Want(kChangeDiary, l.diaries), f.Want(kProps, l.props), &call.status);
}

/* A list of n zeroed elements (count n), or left empty without memory. */
template <class L, class T>
bool Zeroed(L &list, T *L::*items, QZULong32 n) {
  list.*items = static_cast<T *>(std::calloc(n, sizeof(T)));
  list.numItems = list.*items != nullptr ? n : 0;
  return list.*items != nullptr;
}

/* The per-object form of several containers: the same result lists as
 * QZGetMultipleContainers, built by one QZGetContainer per name. A name
 * the server does not have (8804) keeps its place with exist flag 0. */
int GetEach(ObjectCall &call, const ListInputs &in, const QZNameList &names, const SelectionFlags &f,
            ContainerLists &l) {
  QZULong32 n = names.numItems;
  if (n == 0) {
    return QZ_RETURN_OK;
  }
  bool ok = Zeroed(l.exist, &QZBooleanList::booleanList, n) && Zeroed(l.names, &QZNameList::nameList, n);
  auto want = [&](int i, auto &list, auto member) { return !f[i] || Zeroed(list, member, n); };
  ok = ok && want(kPermissions, l.permissions, &QZPermissionListList::permissionListList) &&
       want(kAdminGroups, l.adminGroups, &QZInternalIdListList::internalIdListList) &&
       want(kOwners, l.owners, &QZContainerOwnerObjListList::containerOwnerObjListList) &&
       want(kLabel, l.labels, &QZTextStringList::textStringList) &&
       want(kDescription, l.descriptions, &QZTextStringList::textStringList) &&
       want(kType, l.types, &QZUnsignedIntList::unsignedIntList) &&
       want(kReferences, l.references, &QZReferenceListList::referenceListList) &&
       want(kHelpText, l.helpTexts, &QZTextStringList::textStringList) &&
       want(kOwner, l.ownerNames, &QZAccessNameList::accessNameList) &&
       want(kTimestamp, l.timestamps, &QZTimestampList::timestampList) &&
       want(kLastChanged, l.lastChanged, &QZAccessNameList::accessNameList) &&
       want(kChangeDiary, l.diaries, &QZTextStringList::textStringList) &&
       want(kProps, l.props, &QZPropListList::propListList);
  if (!ok) {
    l.Release();
    QZAddErrorMessage(&call.status, QZ_MESSAGE_TYPE_ERROR, 2, "");
    return QZ_RETURN_ERROR;
  }
  std::memcpy(l.names.nameList, names.nameList, n * sizeof(QZNameType));
  auto at = [&](bool selected, auto *items, QZULong32 i) { return selected ? &items[i] : nullptr; };
  int rc = QZ_RETURN_OK;
  for (QZULong32 i = 0; i < n; ++i) {
    l.exist.booleanList[i] = 1;
    QZStatusList own{};
    rc = QZGetContainer(
        &call.control, names.nameList[i], in.refTypes.numItems != 0 ? &in.refTypes : nullptr,
        at(f[kPermissions], l.permissions.permissionListList, i), at(f[kAdminGroups], l.adminGroups.internalIdListList, i),
        at(f[kOwners], l.owners.containerOwnerObjListList, i), at(f[kLabel], l.labels.textStringList, i),
        at(f[kDescription], l.descriptions.textStringList, i), at(f[kType], l.types.unsignedIntList, i),
        at(f[kReferences], l.references.referenceListList, i), at(f[kHelpText], l.helpTexts.textStringList, i),
        f[kOwner] ? l.ownerNames.accessNameList[i] : nullptr, at(f[kTimestamp], l.timestamps.timestampList, i),
        f[kLastChanged] ? l.lastChanged.accessNameList[i] : nullptr, at(f[kChangeDiary], l.diaries.textStringList, i),
        at(f[kProps], l.props.propListList, i), &own);
    if (rc > QZ_RETURN_WARNING && own.numItems != 0 && own.statusList[0].messageNum == kNoSuchContainer) {
      l.exist.booleanList[i] = 0;
      FreeQZStatusList(&own, QZ_FALSE);
      rc = QZ_RETURN_OK;
      continue;
    }
    MergeQZStatusLists(&own, &call.status, &call.status);
    if (rc > QZ_RETURN_WARNING) {
      l.Release();
      break;
    }
  }
  return rc;
}

/* The attributes of a create or set, read from a Container. */
struct ContainerInputs {
  NameBuffer name;
  NameBuffer newName;
  QZPermissionList permissions{};
  QZInternalIdList adminGroups{};
  QZContainerOwnerObjList owners{};
  char *label = nullptr;
  char *description = nullptr;
  QZULong32 type = 0;
  QZReferenceList references{};
  char *helpText = nullptr;
  QZAccessNameType owner = "";
  QZPropList props{};

  explicit ContainerInputs(jobject o) {
    JObjectBase::GetName(o, name);
    JObjectBase::GetPermissionInfo(o, permissions);
    JContainer::GetAdminGrpList(o, adminGroups);
    JContainer::GetContainerOwnerObjList(o, owners);
    JContainer::GetLabel(o, &label);
    JContainer::GetDescription(o, &description);
    type = static_cast<QZULong32>(JContainer::GetContainerType(o));
    JContainer::GetReferences(o, references);
    JObjectBase::GetHelpText(o, &helpText);
    JObjectBase::GetOwner(o, owner);
    JContainer::GetProperties(o, props);
    ReportJNIException();
  }
  ~ContainerInputs() {
    FreeQZPermissionList(&permissions, QZ_FALSE);
    FreeQZInternalIdList(&adminGroups, QZ_FALSE);
    FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
    FreeQZReferenceList(&references, QZ_FALSE);
    FreeQZPropList(&props, QZ_FALSE);
    std::free(label);
    std::free(description);
    std::free(helpText);
  }
};

}  // namespace

QZJNI_END

using namespace qzjni;

extern "C" {

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZCreateContainer(JNIEnv *, jobject proxy, jobject user,
                                                                       jobject object) {
  ObjectCall call(proxy, user);
  ContainerInputs in(object);
  /* The change diary of a container is never read from Java. */
  int rc = QZCreateContainer(&call.control, in.name, &in.permissions, &in.adminGroups, &in.owners, in.label,
                             in.description, in.type, &in.references, QZ_FALSE, in.helpText, in.owner, nullptr,
                             &in.props, &call.status);
  call.Finish(rc);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZSetContainer(JNIEnv *, jobject proxy, jobject user,
                                                                    jobject object) {
  ObjectCall call(proxy, user);
  ContainerInputs in(object);
  JObjectBase::GetNewName(object, in.newName);
  QZBoolean removeFlag = JContainer::GetRemoveflag(object) ? QZ_TRUE : QZ_FALSE;
  int rc = QZSetContainer(&call.control, in.name, in.newName, &in.permissions, &in.adminGroups, &in.owners, in.label,
                          in.description, &in.type, &in.references, removeFlag, in.helpText, in.owner, nullptr,
                          &in.props, &call.status);
  call.WriteContext();
  if (Succeeded(rc) && !in.newName.Empty()) {
    JObjectBase::SetName(object, in.newName);
  }
  call.Report(rc);
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZDeleteContainer(JNIEnv *, jobject proxy, jobject user,
                                                                       jstring name, jint option) {
  ObjectCall call(proxy, user);
  NameBuffer n(name);
  call.Finish(QZDeleteContainer(&call.control, n, static_cast<QZULong32>(option), &call.status));
}

JNIEXPORT void JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetContainer(JNIEnv *, jobject proxy, jobject user,
                                                                    jstring name, jobject selection, jobject target) {
  SelectionFlags f = SelectionFlags::FromCriteria(selection);
  if (!f.Present()) {
    return;
  }
  ObjectCall call(proxy, user);
  NameBuffer n(name);
  QZReferenceTypeList refTypes{};
  JContainerCriteria::GetReferenceTypes(selection, refTypes);
  ContainerOutputs out;
  int rc = GetOne(&call.control, n, refTypes, f, out, &call.status);
  call.WriteContext();
  if (Succeeded(rc)) {
    JContainer::Fill(target, out.All());
  }
  FreeQZReferenceTypeList(&refTypes, QZ_FALSE);
  call.Report(rc);
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListContainer(JNIEnv *, jobject proxy, jobject user,
                                                                                jobject criteria) {
  ObjectCall call(proxy, user);
  ListInputs in;
  in.ReadListCriteria(criteria);
  QZContainerInfoList info{};
  int rc = in.List(call, &info);
  call.WriteContext();
  jobjectArray result = Succeeded(rc) ? JContainerListInfo::NewObjects(info) : nullptr;
  FreeQZContainerInfoList(&info, QZ_FALSE);
  call.Report(rc);
  return result;
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetListContainerObjects(JNIEnv *, jobject proxy,
                                                                                       jobject user, jobject criteria,
                                                                                       jobject selection) {
  ObjectCall call(proxy, user);
  ListInputs in;
  in.ReadListCriteria(criteria);
  QZContainerInfoList info{};
  int rc = in.List(call, &info);
  call.Finish(rc);
  if (!Succeeded(rc) || info.numItems == 0) {
    FreeQZContainerInfoList(&info, QZ_FALSE);
    return nullptr;
  }
  JContainerCriteria::GetReferenceTypes(selection, in.refTypes);
  SelectionFlags f = SelectionFlags::FromCriteria(selection);
  jobjectArray result = JContainer::NewObjects(info);
  if (call.MultipleSupported(kGetMultipleContainers)) {
    QZNameList names{};
    if (!Zeroed(names, &QZNameList::nameList, info.numItems)) {
      FreeQZContainerInfoList(&info, QZ_FALSE);
      DropLocal(GetJNIEnv(), result);
      return nullptr;
    }
    for (QZULong32 i = 0; i < info.numItems; ++i) {
      std::memcpy(names.nameList[i], info.containerInfoList[i].name, sizeof(QZNameType));
    }
    ContainerLists l;
    int multiple = GetMultiple(call, in, &names, f, l);
    call.Finish(multiple);
    FreeQZNameList(&names, QZ_FALSE);
    if (Succeeded(multiple)) {
      JContainer::FillArray(result, l);
    }
  } else {
    JNIEnv *env = GetJNIEnv();
    for (QZULong32 i = 0; i < info.numItems && result != nullptr; ++i) {
      ContainerOutputs out;
      int one = GetOne(&call.control, info.containerInfoList[i].name, in.refTypes, f, out, &call.status);
      if (call.Finish(one)) {
        break;
      }
      jobject element = env->GetObjectArrayElement(result, static_cast<jsize>(i));
      JContainer::Fill(element, out.All());
      DropLocal(env, element);
    }
  }
  FreeQZContainerInfoList(&info, QZ_FALSE);
  return result;
}

JNIEXPORT jobjectArray JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetMultipleContainerObjects(JNIEnv *, jobject proxy,
                                                                                           jobject user,
                                                                                           jobject criteria,
                                                                                           jobject selection) {
  ObjectCall call(proxy, user);
  ListInputs in;
  JContainerMultiCriteria::GetModifiedAfter(criteria, &in.since);
  JContainerMultiCriteria::GetNameList(criteria, in.names);
  JContainerMultiCriteria::GetContainerTypes(criteria, in.types);
  in.attribute = JContainerMultiCriteria::GetAttribute(criteria);
  JContainerMultiCriteria::GetContainerOwnerObjList(criteria, in.owners);
  JContainerCriteria::GetReferenceTypes(selection, in.refTypes);
  SelectionFlags f = SelectionFlags::FromCriteria(selection);
  ContainerLists l;
  int rc = QZ_RETURN_OK;
  if (call.MultipleSupported(kGetMultipleContainers)) {
    rc = GetMultiple(call, in, &in.names, f, l);
  } else {
    QZNameList names{};
    bool listed = true;
    if (in.names.numItems == 0) {
      QZContainerInfoList info{};
      rc = in.List(call, &info);
      call.Finish(rc);
      listed = Succeeded(rc) && Zeroed(names, &QZNameList::nameList, info.numItems);
      for (QZULong32 i = 0; listed && i < info.numItems; ++i) {
        std::memcpy(names.nameList[i], info.containerInfoList[i].name, sizeof(QZNameType));
      }
      FreeQZContainerInfoList(&info, QZ_FALSE);
      if (!Succeeded(rc)) {
        return nullptr;
      }
    }
    if (listed) {
      rc = GetEach(call, in, in.names.numItems != 0 ? in.names : names, f, l);
    }
    FreeQZNameList(&names, QZ_FALSE);
  }
  call.Finish(rc);
  if (!Succeeded(rc) || l.exist.numItems == 0) {
    return nullptr;
  }
  ObjPeer p(objc::JContainer);
  jobjectArray result = p ? p.NewArray(static_cast<int>(l.exist.numItems)) : nullptr;
  JContainer::FillArray(result, l);
  return result;
}

}  // extern "C"
