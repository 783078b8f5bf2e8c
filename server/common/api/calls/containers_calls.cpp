/*
 * The container calls (guides, applications, packing lists: named groups
 * of references to other definition objects): get one, many as parallel
 * lists, list them by kind, attributes and owners; set, create, delete.
 * Permission, id, owner-object and type lists have the same layout in the
 * API and on the wire and are shared or handed over as they are; reference
 * lists carry values and are converted (menus_bridge.h).
 */
#include <cstddef>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/get_multiple.h"
#include "wire/menu_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_ref.h"
#include "wire/wire_user.h"

namespace {

using qz::calls::CallFrame;
using qz::calls::CallId;
using qz::calls::CopyFixedName;
using qz::wire::TakeList;
using qz::calls::TextOrEmpty;

static_assert(sizeof(QZPermissionStruct) == sizeof(QzPermissionStruct), "permission layout");
static_assert(sizeof(QZContainerOwnerObj) == sizeof(QzContainerOwnerObj8), "owner object layout");
static_assert(sizeof(QZContainerOwnerObjList) == sizeof(QzContainerOwnerObjList8), "owner list layout");
static_assert(sizeof(QZContainerInfo) == sizeof(QzContainerInfoStruct8), "container info layout");
static_assert(offsetof(QZContainerInfo, ownerObjList) == offsetof(QzContainerInfoStruct8, ownerObjList),
              "container info layout");
static_assert(sizeof(QZInternalIdList) == sizeof(QzInternalIdList), "id list layout");
static_assert(sizeof(QZPermissionList) == sizeof(QzPermissionList), "permission list layout");
static_assert(sizeof(QZLong32) == sizeof(int32_t), "type list layout");

void AddNoMemory(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
}

/* Views of the caller's lists in the wire layout (null: empty). */
QzContainerOwnerObjList8 WireOwners(const QZContainerOwnerObjList *list) {
  if (list == nullptr) return QzContainerOwnerObjList8{};
  return {list->numItems, reinterpret_cast<QzContainerOwnerObj8 *>(list->containerOwnerObjList)};
}
QzContainerTypeList WireTypes(const QZContainerTypeList *list) {
  if (list == nullptr) return QzContainerTypeList{};
  return {list->numItems, reinterpret_cast<int32_t *>(list->containerTypeList)};
}
QzReferenceTypeList WireRefTypes(const QZReferenceTypeList *list) {
  if (list == nullptr) return QzReferenceTypeList{};
  return {list->numItems, reinterpret_cast<int32_t *>(list->referenceTypeList)};
}

bool Given(const QZContainerTypeList *l) { return l != nullptr && l->numItems != 0; }
bool Given(const QZContainerOwnerObjList *l) { return l != nullptr && l->numItems != 0; }
bool Given(const QZReferenceTypeList *l) { return l != nullptr && l->numItems != 0; }

/* The attribute checks of set and create, in order; `props` is validated
 * with empty allowed or not as the call says. */
bool ValidContainer(CallFrame &f, const QZPermissionList *groupList, const QZContainerOwnerObjList *owners,
                    const QZReferenceList *references, const char *owner, const QZPropList *props,
                    QZBoolean propsMayBeEmpty) {
  QZStatusList *status = f.Status();
  return (groupList == nullptr || f.Check(ValidateQZPermissionList(groupList, 1, status))) &&
         (owners == nullptr || f.Check(ValidateQZContainerOwnerObjList(owners, status))) &&
         (references == nullptr ||
          f.Check(ValidateQZReferenceList(const_cast<QZReferenceList *>(references), status))) &&
         (owner == nullptr || f.Check(ValidateQZAccessNameType(owner, 1, status))) &&
         (props == nullptr ||
          f.Check(ValidateQZPropList(const_cast<QZPropList *>(props), propsMayBeEmpty, status)));
}

}  // namespace

QZ_EXPORT int QZGetContainer(QZControlStruct *control, const char *name, const QZReferenceTypeList *refTypes,
                             QZPermissionList *groupList, QZInternalIdList *admingrpList,
                             QZContainerOwnerObjList *ownerObjList, char **label, char **description,
                             QZULong32 *type, QZReferenceList *references, char **helpText, char *owner,
                             QZTimestamp *timestamp, char *lastChanged, char **changeDiary,
                             QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (groupList != nullptr) groupList->numItems = 0;
    if (admingrpList != nullptr) admingrpList->numItems = 0;
    if (ownerObjList != nullptr) ownerObjList->numItems = 0;
    if (references != nullptr) references->numItems = 0;
    if (objPropList != nullptr) objPropList->numItems = 0;
    for (char **text : {label, description, helpText, changeDiary})
      if (text != nullptr) *text = nullptr;
    if (type != nullptr) *type = 0;
    CallFrame f(CallId::QZGetContainer, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (refTypes != nullptr && !f.Check(ValidateQZReferenceTypeList(refTypes, status))) return f.Result();
    if (f.Recording()) LogGetContainer(name, refTypes);
    QzGetContainer12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.refTypes = WireRefTypes(refTypes);
    request.mask = qz::calls::MaskOf({{groupList != nullptr, 0x1},
                                      {admingrpList != nullptr, 0x2},
                                      {ownerObjList != nullptr, 0x4},
                                      {label != nullptr, 0x8},
                                      {description != nullptr, 0x10},
                                      {type != nullptr, 0x20},
                                      {references != nullptr, 0x40},
                                      {helpText != nullptr, 0x80},
                                      {changeDiary != nullptr, 0x100},
                                      {objPropList != nullptr, 0x200},
                                      {owner != nullptr, 0x400},
                                      {lastChanged != nullptr, 0x800}});
    auto *reply = f.Call<QzGetContainer12Out>(&request);
    if (reply == nullptr) return f.End();
    qz::wire::TakeList(&reply->groupList.QzPermissionList_len, &reply->groupList.QzPermissionList_val, groupList,
             &QZPermissionList::permissionList);
    qz::wire::TakeList(&reply->admingrpList.QzInternalIdList_len, &reply->admingrpList.QzInternalIdList_val,
             admingrpList, &QZInternalIdList::internalIdList);
    /* An owner-object list not asked for stays in the reply, which the
     * frame releases. */
    qz::wire::TakeList(&reply->ownerObjList.QzContainerOwnerObjList8_len, &reply->ownerObjList.QzContainerOwnerObjList8_val,
             ownerObjList, &QZContainerOwnerObjList::containerOwnerObjList);
    if (label != nullptr) {
      *label = qz::calls::TakeTextMember(&reply->label_len, &reply->label_val, status);
    }
    if (description != nullptr) {
      *description = qz::calls::TakeTextMember(&reply->description_len, &reply->description_val, status);
    }
    if (type != nullptr) *type = reply->type;
    if (references != nullptr && qz::wire::CopyApiReferenceList(reply->references, references) != 0) {
      AddNoMemory(status);
    }
    if (helpText != nullptr) {
      *helpText = qz::calls::TakeTextMember(&reply->helpText_len, &reply->helpText_val, status);
    }
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    if (owner != nullptr) CopyFixedName(owner, sizeof(QZAccessNameType), reply->owner, sizeof reply->owner);
    if (lastChanged != nullptr) CopyFixedName(lastChanged, sizeof(QZAccessNameType), reply->lastChanged, sizeof reply->lastChanged);
    if (changeDiary != nullptr) {
      *changeDiary = qz::calls::TakeTextMember(&reply->changeDiary_len, &reply->changeDiary_val, status);
    }
    if (objPropList != nullptr && qz::calls::ApiPropList(reply->objPropList, objPropList) != 0) {
      AddNoMemory(status);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (groupList != nullptr) QZAPIPrintResQZPermissionList("", groupList);
      if (admingrpList != nullptr) QZAPIPrintResQZInternalIdList("Sub Admin Group List:", "   ", admingrpList);
      if (ownerObjList != nullptr) QZAPIPrintResQZContainerOwnerObjList("", ownerObjList);
      if (label != nullptr) QZAPIPrintResChar("Label:", *label);
      if (description != nullptr) QZAPIPrintResChar("Description:", *description);
      if (type != nullptr) QZAPIPrintResLong("Type:", static_cast<QZLong32>(*type));
      if (references != nullptr) QZAPIPrintResQZReferenceList("", references);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
      if (objPropList != nullptr) QZAPIPrintResQZPropList("", objPropList);
    });
  });
}

namespace {

using ContainersReply = QzGetMultipleContainers12Out;

/* Outputs of QZGetMultipleContainers, in the order of its parameters. */
const qz::calls::MultipleOutput<ContainersReply> kContainerOutputs[] = {
    QZ_MULTI_MOVE(ContainersReply, 0x1, existList, QZBooleanList, booleanList, (void)0),
    QZ_MULTI_MOVE(ContainersReply, 0x2, nameList, QZNameList, nameList, (void)0),
    QZ_MULTI_MOVE(ContainersReply, 0x4, groupListList, QZPermissionListList, permissionListList,
                  QZAPIPrintResQZPermissionList("Permissions", &item)),
    QZ_MULTI_MOVE(ContainersReply, 0x8, admingrpListList, QZInternalIdListList, internalIdListList,
                  QZAPIPrintResQZInternalIdList("Sub Admin Group List:", "   ", &item)),
    QZ_MULTI_MOVE(ContainersReply, 0x10, ownerObjListList, QZContainerOwnerObjListList, containerOwnerObjListList,
                  QZAPIPrintResQZContainerOwnerObjList("   ", &item)),
    QZ_MULTI_TEXTS(ContainersReply, 0x20, labelList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("Label:", item)),
    QZ_MULTI_TEXTS(ContainersReply, 0x40, descriptionList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("Description:", item)),
    QZ_MULTI_MOVE(ContainersReply, 0x80, typeList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("Type:", static_cast<QZLong32>(item))),
    QZ_MULTI_ROW(ContainersReply, 0x100, QZReferenceListList, referenceListList,
                 if (qz::wire::CopyApiReferenceListList(reply->referencesList, out) != 0) AddNoMemory(status),
                 QZAPIPrintResQZReferenceList("   ", &item)),
    QZ_MULTI_TEXTS(ContainersReply, 0x200, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("Help Text:", item)),
    QZ_MULTI_MOVE(ContainersReply, 0x400, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("Last Update Time:", item)),
    QZ_MULTI_MOVE(ContainersReply, 0x800, ownerList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("Owner:", item)),
    QZ_MULTI_MOVE(ContainersReply, 0x1000, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("Last Changed:", item)),
    QZ_MULTI_TEXTS(ContainersReply, 0x2000, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("Change Diary:", item)),
    QZ_MULTI_ROW(ContainersReply, 0x4000, QZPropListList, propListList,
                 if (qz::calls::ApiPropListList(reply->objPropListList, out) != 0) AddNoMemory(status),
                 QZAPIPrintResQZPropList("   ", &item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleContainers(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    const QZContainerTypeList *containerTypes, QZULong32 attributes,
    const QZContainerOwnerObjList *ownerObjList, const QZReferenceTypeList *refTypes, QZBooleanList *existList,
    QZNameList *containerNameList, QZPermissionListList *groupListList, QZInternalIdListList *admingrpListList,
    QZContainerOwnerObjListList *ownerObjListList, QZTextStringList *labelList,
    QZTextStringList *descriptionList, QZUnsignedIntList *typeList, QZReferenceListList *referenceListList,
    QZTextStringList *helpTextList, QZAccessNameList *ownerList, QZTimestampList *timestampList,
    QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
    QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {existList,       containerNameList, groupListList, admingrpListList, ownerObjListList,
                          labelList,       descriptionList,   typeList,      referenceListList, helpTextList,
                          timestampList,   ownerList,         lastChangedList, changeDiaryList, objPropListList};
    const qz::calls::OutputTable outputs(kContainerOutputs, outs);
    outputs.Clear();
    CallFrame f(CallId::QZGetMultipleContainers, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    const bool names = nameList != nullptr && nameList->numItems != 0;
    if (names && !f.Check(ValidateQZNameList(nameList, 1, status))) return f.Result();
    if (Given(containerTypes) && !f.Check(ValidateQZContainerTypeList(containerTypes, status))) return f.Result();
    if (Given(ownerObjList) && !f.Check(ValidateQZContainerOwnerObjList(ownerObjList, status))) return f.Result();
    if (Given(refTypes) && !f.Check(ValidateQZReferenceTypeList(refTypes, status))) return f.Result();
    const QZNameList noNames = {0, nullptr};
    const QZContainerTypeList noTypes = {0, nullptr};
    const QZContainerOwnerObjList noOwners = {0, nullptr};
    const QZReferenceTypeList noRefTypes = {0, nullptr};
    const QZNameList *sentNames = names ? nameList : &noNames;
    const QZContainerTypeList *sentTypes = Given(containerTypes) ? containerTypes : &noTypes;
    const QZContainerOwnerObjList *sentOwners = Given(ownerObjList) ? ownerObjList : &noOwners;
    const QZReferenceTypeList *sentRefTypes = Given(refTypes) ? refTypes : &noRefTypes;
    if (f.Recording()) {
      LogGetMultipleContainers(changedSince, sentNames, sentTypes, attributes, sentOwners, sentRefTypes);
    }
    QzGetMultipleContainers12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.nameList = {sentNames->numItems, reinterpret_cast<QzNameType8 *>(sentNames->nameList)};
    request.changedSince = changedSince;
    request.containerTypes = WireTypes(sentTypes);
    request.attributes = attributes;
    request.ownerObjList = WireOwners(sentOwners);
    request.refTypes = WireRefTypes(sentRefTypes);
    request.mask = outputs.Mask();
    auto *reply = f.Call<ContainersReply>(&request);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
    f.Finish(reply->control, &reply->status);
    return f.End(existList != nullptr, [&] {
      qz::calls::PrintMultipleObjects(
          "Container Name:", existList, [&](uint32_t i) { return qz::calls::NameAt(containerNameList, i); },
          [&](uint32_t i) { outputs.Print(i); });
    });
  });
}

QZ_EXPORT int QZSetContainer(QZControlStruct *control, const char *name, const char *newName,
                             const QZPermissionList *groupList, const QZInternalIdList *admingrpList,
                             const QZContainerOwnerObjList *ownerObjList, const char *label,
                             const char *description, const QZULong32 *type, const QZReferenceList *references,
                             QZBoolean removeFlag, const char *helpText, const char *owner,
                             const char *changeDiary, const QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetContainer, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlSetNames(control, name, newName, status))) return f.Result();
    if (qz::calls::NothingToChange(f, name, newName,
                                   {groupList, admingrpList, ownerObjList, label, description, type, references,
                                    helpText, owner, changeDiary, objPropList})) {
      return f.Result();
    }
    if (!ValidContainer(f, groupList, ownerObjList, references, owner, objPropList, 1)) return f.Result();
    if (f.Recording()) {
      LogSetContainer(name, newName, groupList, admingrpList, ownerObjList, label, description, type, references,
                      removeFlag, helpText, owner, changeDiary, objPropList);
    }
    QzSetContainer12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::wire::WireMenu wire;
    qz::calls::WireForms forms;
    request.name = const_cast<char *>(name);
    request.newName = qz::calls::NewNameAsGiven(name, newName, 0x1, &request.mask);
    request.mask |= qz::calls::MaskOf({{groupList != nullptr, 0x2},
                                       {admingrpList != nullptr, 0x4},
                                       {ownerObjList != nullptr, 0x8},
                                       {type != nullptr, 0x10},
                                       {references != nullptr, 0x20},
                                       {label != nullptr, 0x40},
                                       {description != nullptr, 0x80},
                                       {helpText != nullptr, 0x100},
                                       {owner != nullptr, 0x200},
                                       {changeDiary != nullptr, 0x400},
                                       {objPropList != nullptr, 0x800}});
    request.groupList = qz::calls::WirePermissions(groupList);
    request.admingrpList = qz::wire::WireInternalIds(admingrpList);
    request.ownerObjList = WireOwners(ownerObjList);
    request.label = TextOrEmpty(label);
    request.description = TextOrEmpty(description);
    request.type = type != nullptr ? *type : 0;
    request.removeFlag = removeFlag;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    if (wire.References(references, &request.references) != 0 ||
        !forms.PropList(objPropList, &request.objPropList)) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZCreateContainer(QZControlStruct *control, const char *name, const QZPermissionList *groupList,
                                const QZInternalIdList *admingrpList, const QZContainerOwnerObjList *ownerObjList,
                                const char *label, const char *description, QZULong32 type,
                                const QZReferenceList *references, QZBoolean removeFlag, const char *helpText,
                                const char *owner, const char *changeDiary, const QZPropList *objPropList,
                                QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateContainer, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    const QZPropList emptyProps = {0, nullptr};
    const bool props = objPropList != nullptr && objPropList->numItems != 0;
    if (!ValidContainer(f, groupList, ownerObjList, references, owner, props ? objPropList : nullptr, 0)) {
      return f.Result();
    }
    const QZPropList *sentProps = props ? objPropList : &emptyProps;
    if (f.Recording()) {
      LogCreateContainer(name, groupList, admingrpList, ownerObjList, label, description, type, references,
                         removeFlag, helpText, owner, changeDiary, sentProps);
    }
    QzCreateContainer12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::wire::WireMenu wire;
    qz::calls::WireForms forms;
    request.name = const_cast<char *>(name);
    request.mask = 0;
    request.groupList = qz::calls::WirePermissions(groupList);
    request.admingrpList = qz::wire::WireInternalIds(admingrpList);
    request.ownerObjList = WireOwners(ownerObjList);
    request.label = TextOrEmpty(label);
    request.description = TextOrEmpty(description);
    request.type = type;
    request.removeFlag = removeFlag;
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    if (wire.References(references, &request.references) != 0 ||
        !forms.PropList(sentProps, &request.objPropList)) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZDeleteContainer(QZControlStruct *control, const char *name, QZULong32 deleteOption,
                                QZStatusList *status) {
  return DeleteByName(CallId::QZDeleteContainer, LogDeleteContainer, control, name, deleteOption, status);
}

QZ_EXPORT int QZGetListContainer(QZControlStruct *control, QZTimestamp changedSince,
                                 const QZContainerTypeList *containerTypes, QZULong32 attributes,
                                 const QZContainerOwnerObjList *ownerObjList, const QZPropList *objPropList,
                                 QZContainerInfoList *conList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (conList != nullptr) conList->numItems = 0;
    CallFrame f(CallId::QZGetListContainer, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (containerTypes != nullptr && !f.Check(ValidateQZContainerTypeList(containerTypes, status))) {
      return f.Result();
    }
    if (ownerObjList != nullptr && !f.Check(ValidateQZContainerOwnerObjList(ownerObjList, status))) {
      return f.Result();
    }
    if (conList == nullptr) {
      return f.Return(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr));
    }
    if (f.Recording()) LogGetListContainer(changedSince, containerTypes, attributes, ownerObjList);
    QzGetListContainer12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::calls::WireForms forms;
    request.changedSince = changedSince;
    request.containerTypes = WireTypes(containerTypes);
    request.attributes = attributes;
    request.ownerObjList = WireOwners(ownerObjList);
    if (!forms.PropList(objPropList, &request.objPropList)) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzGetListContainer12Out>(&request);
    if (reply == nullptr) return f.End();
    qz::wire::TakeList(&reply->conList.QzContainerInfoList8_len, &reply->conList.QzContainerInfoList8_val, conList,
             &QZContainerInfoList::containerInfoList);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZContainerInfoList(conList); });
  });
}
