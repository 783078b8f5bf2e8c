/*
 * The container calls (guides, applications, packing lists) through the
 * host's service routines: get, set, create, delete, list and
 * get-multiple. References cross through the menu bridge the client calls
 * use (wire/menu_bridge.h); the other container lists have one layout in
 * both worlds.
 */
#include <cstdlib>
#include <cstring>

#include "base/member_rows.h"
#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/menu_bridge.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_ref.h"

using namespace qzi;

static_assert(sizeof(QZContainerOwnerObj) == sizeof(QzContainerOwnerObj8), "owner layout");
static_assert(sizeof(QZContainerInfo) == sizeof(QzContainerInfoStruct8), "container information layout");

namespace {



/* The members a set and a create share (a failed copy fails the call). */
struct ContainerArguments {
  const QZPermissionList *groupList;
  const QZInternalIdList *admingrpList;
  const QZContainerOwnerObjList *ownerObjList;
  const char *label;
  const char *description;
  QZULong32 type;
  const QZReferenceList *references;
  QZBoolean removeFlag;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  const QZPropList *objPropList;
};

/* The numbers a container request takes from the caller as they are; the
 * lists are copied, the references built, the texts shared. */
#define QZI_CONTAINER_SAME(X) X(type) X(removeFlag)
QZ_COPY_SAME_MEMBERS(SameContainer, QZI_CONTAINER_SAME)

template <typename Request>
int FillContainer(RequestCopies &copies, qz::wire::WireMenu &references, const ContainerArguments &a, Request *r) {
  if (!copies.List(a.groupList, &r->groupList, CopyQZPermissionList, FreeQZPermissionList) ||
      !copies.List(a.admingrpList, &r->admingrpList, CopyQZInternalIdList, FreeQZInternalIdList) ||
      !copies.List(a.ownerObjList, &r->ownerObjList, CopyQZContainerOwnerObjList, FreeQZContainerOwnerObjList) ||
      !copies.Props(a.objPropList, &r->objPropList)) {
    return QZ_MSG_NO_MEMORY;
  }
  if (int rc = references.References(a.references, &r->references)) return rc;
  r->label = TextOrEmpty(a.label);
  r->description = TextOrEmpty(a.description);
  SameContainer(a, r);
  r->helpText = TextOrEmpty(a.helpText);
  r->owner = TextOrEmpty(a.owner);
  r->changeDiary = TextOrEmpty(a.changeDiary);
  return 0;
}

}  // namespace

extern "C" QZI_EXPORT int QZIGetContainer(QZIControlStruct *control, const char *name,
                                          const QZReferenceTypeList *refTypes, QZPermissionList *groupList,
                                          QZInternalIdList *admingrpList, QZContainerOwnerObjList *ownerObjList,
                                          char **label, char **description, QZULong32 *type,
                                          QZReferenceList *references, char **helpText, char *owner,
                                          QZTimestamp *timestamp, char *lastChanged, char **changeDiary,
                                          QZPropList *objPropList, QZStatusList *status) {
  Clear(groupList);
  Clear(admingrpList);
  Clear(ownerObjList);
  Clear(references);
  Clear(objPropList);
  for (char **text : {label, description, helpText, changeDiary}) {
    if (text != nullptr) *text = nullptr;
  }
  if (type != nullptr) *type = 0;
  if (owner != nullptr) owner[0] = '\0';
  if (lastChanged != nullptr) lastChanged[0] = '\0';
  Frame f(CallId::QZIGetContainer, status);
  if (!f.Open(true)) return f.Result();
  QzGetContainer12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.name = TextOrEmpty(name);
  if (!copies.List(refTypes, &request.refTypes, CopyQZReferenceTypeList, FreeQZReferenceTypeList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  request.mask = MaskOf(kGetContainerMask, {groupList, admingrpList, ownerObjList, label, description, type,
                                            references, helpText, changeDiary, objPropList, owner, lastChanged});
  QzGetContainer12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetContainer12Out)) return f.Result();
  MoveSame(&reply.groupList, groupList);
  MoveSame(&reply.admingrpList, admingrpList);
  MoveSame(&reply.ownerObjList, ownerObjList);
  if (type != nullptr) *type = reply.type;
  if (timestamp != nullptr) *timestamp = reply.timestamp;
  if (owner != nullptr) TakeName(owner, sizeof(QZAccessNameType), reply.owner, sizeof reply.owner);
  if (lastChanged != nullptr) TakeName(lastChanged, sizeof(QZAccessNameType), reply.lastChanged, sizeof reply.lastChanged);
  int rc = 0;
  if (references != nullptr) rc |= qz::wire::CopyApiReferenceList(reply.references, references);
  if (objPropList != nullptr) rc |= TakeProps(&reply.objPropList, objPropList);
  rc |= TakeText(reply.label_len, &reply.label_val, label);
  rc |= TakeText(reply.description_len, &reply.description_val, description);
  rc |= TakeText(reply.helpText_len, &reply.helpText_val, helpText);
  rc |= TakeText(reply.changeDiary_len, &reply.changeDiary_val, changeDiary);
  ReleaseReply(xdr_QzGetContainer12Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetContainer(QZIControlStruct *control, const char *name, const char *newName,
                                          const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                                          const QZContainerOwnerObjList *ownerObjList, const char *label,
                                          const char *description, const QZULong32 *type,
                                          const QZReferenceList *references, QZBoolean removeFlag,
                                          const char *helpText, const char *owner, const char *changeDiary,
                                          const QZPropList *objPropList, QZStatusList *status) {
  Frame f(CallId::QZISetContainer, status);
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  const NewName renaming(name, newName);
  const uint32_t others = MaskOf(kSetContainerMask, {nullptr, groupList, admingrpList, ownerObjList, type, references,
                                                     label, description, helpText, owner, changeDiary, objPropList});
  if (!renaming.Given() && others == 0) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  }
  if (!f.Open(false)) return f.Result();
  QzSetContainer12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  qz::wire::WireMenu wireReferences;
  request.name = TextOrEmpty(name);
  request.mask = others | (renaming.Bit() != nullptr ? kSetContainerMask[0].bit : 0);
  request.newName = TextOrEmpty(renaming.Bit());
  const ContainerArguments a = {groupList, admingrpList, ownerObjList, label, description, type != nullptr ? *type : 0,
                                references, removeFlag, helpText, owner, changeDiary, objPropList};
  if (int rc = FillContainer(copies, wireReferences, a, &request)) return f.Error(rc, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateContainer(QZIControlStruct *control, const char *name,
                                             const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                                             const QZContainerOwnerObjList *ownerObjList, const char *label,
                                             const char *description, QZULong32 type,
                                             const QZReferenceList *references, QZBoolean removeFlag,
                                             const char *helpText, const char *owner, const char *changeDiary,
                                             const QZPropList *objPropList, QZStatusList *status) {
  Frame f(CallId::QZICreateContainer, status);
  if (!f.Open(true)) return f.Result();
  QzCreateContainer12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  qz::wire::WireMenu wireReferences;
  request.name = TextOrEmpty(name);
  const ContainerArguments a = {groupList,  admingrpList, ownerObjList, label, description, type,
                                references, removeFlag,   helpText,     owner, changeDiary, objPropList};
  if (int rc = FillContainer(copies, wireReferences, a, &request)) return f.Error(rc, nullptr);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIDeleteContainer(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                             QZStatusList *status) {
  return DeleteByName(CallId::QZIDeleteContainer, control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListContainer(QZIControlStruct *control, QZTimestamp changedSince,
                                              const QZContainerTypeList *containerTypes, QZULong32 attributes,
                                              const QZContainerOwnerObjList *ownerObjList,
                                              const QZPropList *objPropList, QZContainerInfoList *conList,
                                              QZStatusList *status) {
  if (conList != nullptr) conList->numItems = 0;
  Frame f(CallId::QZIGetListContainer, status);
  if (!f.Open(true)) return f.Result();
  if (conList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListContainer12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.changedSince = changedSince;
  request.attributes = attributes;
  if (!copies.List(containerTypes, &request.containerTypes, CopyQZContainerTypeList, FreeQZContainerTypeList) ||
      !copies.List(ownerObjList, &request.ownerObjList, CopyQZContainerOwnerObjList, FreeQZContainerOwnerObjList) ||
      !copies.Props(objPropList, &request.objPropList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  QzGetListContainer12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListContainer12Out)) return f.Result();
  MoveSame(&reply.conList, conList);
  ReleaseReply(xdr_QzGetListContainer12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetMultipleContainers(
    QZIControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    const QZContainerTypeList *containerTypes, QZULong32 attributes, const QZContainerOwnerObjList *ownerObjList,
    const QZReferenceTypeList *refTypes, QZBooleanList *existList, QZNameList *containerNameList,
    QZPermissionListList *groupListList, QZInternalIdListList *admingrpListList,
    QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *labelList, QZTextStringList *descriptionList,
    QZUnsignedIntList *typeList, QZReferenceListList *referenceListList, QZTextStringList *helpTextList,
    QZAccessNameList *ownerList, QZTimestampList *timestampList, QZAccessNameList *lastChangedList,
    QZTextStringList *changeDiaryList, QZPropListList *objPropListList, QZStatusList *status) {
  Clear(existList);
  Clear(containerNameList);
  Clear(groupListList);
  Clear(admingrpListList);
  Clear(ownerObjListList);
  Clear(labelList);
  Clear(descriptionList);
  Clear(typeList);
  Clear(referenceListList);
  Clear(helpTextList);
  Clear(ownerList);
  Clear(timestampList);
  Clear(lastChangedList);
  Clear(changeDiaryList);
  Clear(objPropListList);
  Frame f(CallId::QZIGetMultipleContainers, status);
  if (!f.Open(true)) return f.Result();
  QzGetMultipleContainers12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  if (!copies.List(nameList, &request.nameList, CopyQZNameList, FreeQZNameList) ||
      !copies.List(containerTypes, &request.containerTypes, CopyQZContainerTypeList, FreeQZContainerTypeList) ||
      !copies.List(ownerObjList, &request.ownerObjList, CopyQZContainerOwnerObjList, FreeQZContainerOwnerObjList) ||
      !copies.List(refTypes, &request.refTypes, CopyQZReferenceTypeList, FreeQZReferenceTypeList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  request.changedSince = changedSince;
  request.attributes = attributes;
  request.mask = MaskOf(kGetMultipleContainersMask,
                        {existList, containerNameList, groupListList, admingrpListList, ownerObjListList, labelList,
                         descriptionList, typeList, referenceListList, helpTextList, timestampList, ownerList,
                         lastChangedList, changeDiaryList, objPropListList});
  QzGetMultipleContainers12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleContainers12Out)) return f.Result();
  MoveSame(&reply.existList, existList);
  MoveSame(&reply.nameList, containerNameList);
  MoveSame(&reply.groupListList, groupListList);
  MoveSame(&reply.admingrpListList, admingrpListList);
  MoveSame(&reply.ownerObjListList, ownerObjListList);
  MoveSame(&reply.typeList, typeList);
  MoveSame(&reply.timestampList, timestampList);
  MoveSame(&reply.ownerList, ownerList);
  MoveSame(&reply.lastChangedList, lastChangedList);
  int rc = 0;
  if (referenceListList != nullptr) rc |= qz::wire::CopyApiReferenceListList(reply.referencesList, referenceListList);
  QZTextStringList *texts[4] = {labelList, descriptionList, helpTextList, changeDiaryList};
  QzTextStringList *wires[4] = {&reply.labelList, &reply.descriptionList, &reply.helpTextList, &reply.changeDiaryList};
  for (int i = 0; i < 4; ++i) {
    if (texts[i] != nullptr) rc |= TakeTextList(wires[i], texts[i]);
  }
  if (objPropListList != nullptr) rc |= TakePropsList(&reply.objPropListList, objPropListList);
  ReleaseReply(xdr_QzGetMultipleContainers12Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}
