/*
 * Users, groups, roles, localized values, alerts, external field
 * candidates and export items. The numbers of a localized-value request
 * follow its message type through the request union's description.
 */
#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "limit_peers.h"
#include "structs/union_arms.h"
#include "user_peers.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

/* A String of the text, empty for a null pointer. */
jobject TextOrEmpty(const char *text) { return CharToJString(text != nullptr ? text : ""); }

}  // namespace

/* ---- UserInfo ---- */

jobject JUserInfo::NewObject(const QZUserInfoStruct *user) {
  ObjPeer p(objc::JUserInfo);
  if (user == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(user->userName);
  jobject mail = CharToJString(user->emailAddr);
  /* Timestamps are signed 32-bit seconds: widened with their sign. */
  jobject o = p.New(objm::JUserInfo::mIDconstructor, name, static_cast<jlong>(user->connectTime),
                    static_cast<jlong>(user->lastAccess), static_cast<jint>(user->defaultNotifyMech), mail);
  DropLocals(p.env, {name, mail});
  return o;
}

jobjectArray JUserInfo::NewObjects(const QZUserInfoList *list) {
  ObjPeer p(objc::JUserInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->userInfoList[i]); },
                    false);
}

/* ---- GroupInfo ---- */

jobject JGroupInfo::NewObject(const QZGroupInfoStruct *group) {
  ObjPeer p(objc::JGroupInfo);
  if (group == nullptr || !p) {
    return nullptr;
  }
  const QZAccessNameList &names = group->groupName;
  jobject name = TextOrEmpty(names.numItems > 0 && names.accessNameList != nullptr ? names.accessNameList[0] : "");
  jobject o = p.New(objm::JGroupInfo::mIDconstructor, static_cast<jint>(group->groupId),
                    static_cast<jint>(group->groupType), name, static_cast<jint>(group->groupCategory));
  DropLocal(p.env, name);
  return o;
}

jobjectArray JGroupInfo::NewObjects(const QZGroupInfoList *list) {
  ObjPeer p(objc::JGroupInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->groupInfoList[i]); },
                    false);
}

/* ---- RoleInfo ---- */

jobject JRoleInfo::NewObject(const QZRoleInfoStruct *role) {
  ObjPeer p(objc::JRoleInfo);
  if (role == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(role->roleName);
  jobject o = p.New(objm::JRoleInfo::init_4, static_cast<jint>(role->roleId), name, static_cast<jint>(role->roleType));
  DropLocal(p.env, name);
  return o;
}

jobjectArray JRoleInfo::NewObjects(const QZRoleInfoList *list) {
  ObjPeer p(objc::JRoleInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  bool failed = false;
  jobjectArray array = BuildArray(p, static_cast<int>(list->numItems), [&](int i) {
    jobject o = NewObject(&list->roleInfoList[i]);
    failed = failed || o == nullptr;
    return o;
  });
  /* All or nothing: a role not built or not stored fails the array. */
  if (array != nullptr && (failed || p.threw)) {
    DropLocal(p.env, array);
    return nullptr;
  }
  return array;
}

/* ---- LocalizedRequestInfo ---- */

void JLocalizedRequestInfo::GetQZStruct(jobject object, QZLocalizedRequestStruct *request) {
  namespace m = objm::JLocalizedRequestInfo;
  using qz::structs::ArmHolds;
  if (request == nullptr) {
    return;
  }
  std::memset(request, 0, sizeof *request);
  ObjPeer p(objc::JLocalizedRequestInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  TakeText(p.env, p.Obj(object, m::getName), request->name, sizeof request->name);
  request->messageType = static_cast<QZULong32>(p.Int(object, m::getMessageType));
  /* A workflow message carries its position (if/else branch and action);
   * the help and report kinds an internal id; other kinds nothing. */
  const qz::structs::UnionArm *arm = qz::structs::FindArm(qz::structs::kLocalizedRequestUnion, request->messageType);
  if (arm == nullptr) {
    return;
  }
  if (arm->holds == ArmHolds::Plain) {
    request->u.workflow.ifElse = static_cast<QZLong32>(p.Int(object, m::getIfElse));
    request->u.workflow.action = static_cast<QZLong32>(p.Int(object, m::getAction));
  } else if (arm->holds == ArmHolds::Word) {
    *qz::structs::ArmMember<QZInternalId>(request, *arm) = static_cast<QZInternalId>(p.Int(object, m::getInternalID));
  }
}

void JLocalizedRequestInfo::GetQZList(jobjectArray array, QZLocalizedRequestList *list) {
  JNIEnv *env = GetJNIEnv();
  if (list == nullptr || array == nullptr || env == nullptr) {
    return;
  }
  list->numItems = 0;
  list->localizedRequestList = nullptr;
  ReadArray(env, array, list->numItems, list->localizedRequestList,
            [](jobject element, QZLocalizedRequestStruct &entry) { GetQZStruct(element, &entry); }, false);
}

/* ---- LocalizedValueInfo ---- */

jobject JLocalizedValueInfo::NewObject(const QZValueStruct *value, const QZTimestamp *timestamp) {
  ObjPeer p(objc::JLocalizedValueInfo);
  if (!p) {
    return nullptr;
  }
  jobject v = JValue::NewObject(value);
  jobject t = timestamp != nullptr ? TimestampObject(*timestamp) : nullptr;
  jobject o = p.New(objm::JLocalizedValueInfo::init_3, v, t);
  DropLocals(p.env, {v, t});
  return o;
}

jobjectArray JLocalizedValueInfo::NewObjects(const QZValueList *values, const QZTimestampList *timestamps) {
  ObjPeer p(objc::JLocalizedValueInfo);
  if (!p) {
    return nullptr;
  }
  QZULong32 count = values != nullptr ? values->numItems : timestamps != nullptr ? timestamps->numItems : 0;
  if (count == 0) {
    return nullptr;
  }
  /* The lists are parallel; a shorter timestamp list leaves the later
   * timestamps null rather than reading past its end. */
  return BuildArray(p, static_cast<int>(count), [&](int i) {
    auto at = static_cast<QZULong32>(i);
    const QZValueStruct *value = values != nullptr ? &values->valueList[i] : nullptr;
    const QZTimestamp *timestamp =
        timestamps != nullptr && at < timestamps->numItems ? &timestamps->timestampList[i] : nullptr;
    return NewObject(value, timestamp);
  }, false);
}

/* ---- AlertMessageInfo ---- */

jobject JAlertMessageInfo::NewObject(const QZTimestamp *timestamp, const QZULong32 *sourceType,
                                     const QZULong32 *priority, const char *alertText, const char *sourceTag,
                                     const char *serverName, const char *serverAddr, const char *formName,
                                     const char *objectId) {
  ObjPeer p(objc::JAlertMessageInfo);
  if (!p) {
    return nullptr;
  }
  jobject t = timestamp != nullptr ? TimestampObject(*timestamp) : nullptr;
  jobject texts[] = {TextOrEmpty(alertText),  TextOrEmpty(sourceTag), TextOrEmpty(serverName),
                     TextOrEmpty(serverAddr), TextOrEmpty(formName),  TextOrEmpty(objectId)};
  jobject o = p.New(objm::JAlertMessageInfo::init_11, t, static_cast<jint>(sourceType ? *sourceType : 0),
                    static_cast<jint>(priority ? *priority : 0), texts[0], texts[1], texts[2], texts[3], texts[4],
                    texts[5]);
  DropLocal(p.env, t);
  for (jobject text : texts) {
    DropLocal(p.env, text);
  }
  return o;
}

/* ---- ExtFieldCandidatesInfo ---- */

jobject JExtFieldCandidatesInfo::NewObject(const QZFieldMappingStruct *mapping, const QZFieldLimitStruct *limit,
                                           QZULong32 dataType) {
  ObjPeer p(objc::JExtFieldCandidatesInfo);
  if (mapping == nullptr || limit == nullptr || !p) {
    return nullptr;
  }
  jobject m = JFieldMappingInfo::NewObject(mapping);
  jobject l = JFieldLimitInfo::NewObject(limit);
  jobject o = p.New(objm::JExtFieldCandidatesInfo::init_4, m, l, static_cast<jint>(dataType));
  DropLocals(p.env, {m, l});
  return o;
}

jobjectArray JExtFieldCandidatesInfo::NewObjects(const QZFieldMappingList *mappings, const QZFieldLimitList *limits,
                                                 const QZUnsignedIntList *dataTypes) {
  ObjPeer p(objc::JExtFieldCandidatesInfo);
  if (mappings == nullptr || limits == nullptr || dataTypes == nullptr || !p) {
    return nullptr;
  }
  /* Parallel lists: an index past a shorter list gives a null element. */
  return BuildArray(p, static_cast<int>(mappings->numItems), [&](int i) {
    auto at = static_cast<QZULong32>(i);
    if (at >= limits->numItems || at >= dataTypes->numItems) {
      return static_cast<jobject>(nullptr);
    }
    return NewObject(&mappings->fieldMappingList[i], &limits->fieldLimitList[i], dataTypes->unsignedIntList[i]);
  }, false);
}

/* ---- StructItemInfo ---- */

void JStructItemInfo::GetQZList(jobjectArray array, QZStructItemList &list) {
  namespace m = objm::JStructItemInfo;
  ObjPeer p(objc::JStructItemInfo);
  if (array == nullptr || !p) {
    return;
  }
  list.numItems = 0;
  list.structItemList = nullptr;
  ReadArray(p.env, array, list.numItems, list.structItemList, [&p](jobject element, QZStructItemStruct &item) {
    if (!p.Is(element)) {
      return;
    }
    item.type = static_cast<QZULong32>(p.Int(element, m::getType));
    TakeText(p.env, p.Obj(element, m::getName), item.name, sizeof item.name);
    jobject selected = p.Obj(element, m::getSelectedElements);
    QZNameList &names = item.selectedElements;
    ReadArray(p.env, selected, names.numItems, names.nameList, [](jobject name, QZNameType &out) {
      /* ReadArray deletes the element's reference after this. */
      jStringToChars(static_cast<jstring>(name), out, sizeof out);
    });
    DropLocal(p.env, selected);
  }, false);
}

QZJNI_END
