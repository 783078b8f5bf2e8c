/*
 * References of containers, by name or external, chosen by the
 * reference's data type through the reference union's description, and
 * the reference types of criteria.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arm_rows.h"
#include "jni_text.h"
#include "user_peers.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

struct ReferenceKind {
  const char *arm; /* the arm's name in the reference union */
  jobject (*toJava)(const QZReferenceStruct &reference);
  void (*fromJava)(jobject object, QZReferenceStruct &reference);
};

const ReferenceKind kReferenceKinds[] = {
    {"name", JReferenceInfo::NewObject,
     [](jobject o, QZReferenceStruct &r) { JReferenceInfo::GetValue(o, r.reference.u.name); }},
    {"external reference", JExternalReference::NewObject,
     [](jobject o, QZReferenceStruct &r) { JExternalReference::GetValue(o, r.reference.u.extRef); }},
};

const ReferenceKind *KindOf(QZULong32 dataType) {
  return RowOfTag(qz::structs::kReferenceUnion, dataType, kReferenceKinds);
}

}  // namespace

/* ---- ReferenceBase ---- */

jobject JReferenceBase::NewObject(const QZReferenceStruct &reference) {
  const ReferenceKind *kind = KindOf(reference.reference.dataType);
  if (kind == nullptr) {
    std::fputs("\n wrong reference type", stdout);
    return nullptr;
  }
  return kind->toJava(reference);
}

jobjectArray JReferenceBase::NewObjects(const QZReferenceList &list) {
  ObjPeer p(objc::JReferenceBase);
  if (list.numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list.numItems), [&](int i) { return NewObject(list.referenceList[i]); },
                    false);
}

void JReferenceBase::GetValue(jobject object, QZReferenceStruct &reference) {
  namespace m = objm::JReferenceBase;
  ObjPeer p(objc::JReferenceBase);
  if (!p || !p.Is(object)) {
    return;
  }
  reference.label = TakeText(p.env, p.ObjField(object, m::fIDlabel));
  reference.description = TakeText(p.env, p.ObjField(object, m::fIDdescription));
  reference.type = static_cast<QZULong32>(p.Int(object, m::mIDgetReferenceTypeInt));
  reference.reference.dataType = static_cast<QZULong32>(p.Int(object, m::mIDgetDataType));
  const ReferenceKind *kind = KindOf(reference.reference.dataType);
  if (kind == nullptr) {
    std::fputs("invalid reference type", stdout);
    return;
  }
  kind->fromJava(object, reference);
}

void JReferenceBase::GetValues(jobjectArray array, QZReferenceList &list) {
  JNIEnv *env = GetJNIEnv();
  if (array == nullptr || env == nullptr) {
    return;
  }
  list.numItems = 0;
  list.referenceList = nullptr;
  ReadArray(env, array, list.numItems, list.referenceList,
            [](jobject element, QZReferenceStruct &entry) { GetValue(element, entry); }, false);
}

/* ---- ReferenceInfo ---- */

jobject JReferenceInfo::NewObject(const QZReferenceStruct &reference) {
  ObjPeer p(objc::JReferenceInfo);
  if (!p) {
    return nullptr;
  }
  jobject label = CharToJString(reference.label);
  jobject description = CharToJString(reference.description);
  jobject name = CharToJString(reference.reference.u.name);
  jobject o = p.New(objm::JReferenceInfo::mIDconstructor, label, description, static_cast<jint>(reference.type),
                    static_cast<jint>(reference.reference.dataType), name);
  DropLocals(p.env, {label, description, name});
  return o;
}

void JReferenceInfo::GetValue(jobject object, char *name) {
  ObjPeer p(objc::JReferenceInfo);
  if (name == nullptr || !p || !p.Is(object)) {
    return;
  }
  TakeText(p.env, p.Obj(object, objm::JReferenceInfo::mIDgetName), name, sizeof(QZNameType));
}

/* ---- ExternalReferenceInfo ---- */

jobject JExternalReference::NewObject(const QZReferenceStruct &reference) {
  ObjPeer p(objc::JExternalReference);
  if (!p) {
    return nullptr;
  }
  const QZExtReferenceStruct &ext = reference.reference.u.extRef;
  auto count = static_cast<jsize>(ext.groupList.numItems);
  auto groups = static_cast<jintArray>(p.DoneRef(p.env->NewIntArray(count)));
  if (groups == nullptr) {
    return nullptr;
  }
  for (jsize i = 0; i < count; ++i) {
    auto id = static_cast<jint>(ext.groupList.internalIdList[i]);
    p.env->SetIntArrayRegion(groups, i, 1, &id);
  }
  p.Done(0);
  jobject value = JValue::NewObject(&ext.value);
  jobject label = CharToJString(reference.label);
  jobject description = CharToJString(reference.description);
  jobject o = p.New(objm::JExternalReference::mIDconstructor, label, description, static_cast<jint>(reference.type),
                    static_cast<jint>(reference.reference.dataType), groups, value);
  DropLocals(p.env, {groups, value, label, description});
  return o;
}

void JExternalReference::GetValue(jobject object, QZExtReferenceStruct &reference) {
  namespace m = objm::JExternalReference;
  ObjPeer p(objc::JExternalReference);
  if (!p || !p.Is(object)) {
    return;
  }
  QZInternalIdList &groups = reference.groupList;
  groups.numItems = 0;
  groups.internalIdList = nullptr;
  auto array = static_cast<jintArray>(p.Obj(object, m::mIDgetAdminGroupList));
  if (array != nullptr) {
    jsize n = p.env->GetArrayLength(array);
    jint *ids = n > 0 ? p.env->GetIntArrayElements(array, nullptr) : nullptr;
    auto *block = ids != nullptr ? static_cast<QZInternalId *>(std::calloc(static_cast<size_t>(n), sizeof(QZInternalId)))
                                 : nullptr;
    if (block != nullptr) {
      for (jsize i = 0; i < n; ++i) {
        block[i] = static_cast<QZInternalId>(ids[i]);
      }
      groups.numItems = static_cast<QZULong32>(n);
      groups.internalIdList = block;
    }
    if (ids != nullptr) {
      p.env->ReleaseIntArrayElements(array, ids, JNI_ABORT);
    }
    DropLocal(p.env, array);
  }
  jobject value = p.Obj(object, m::mIDgetValue);
  if (value != nullptr) {
    JValue::GetValue(value, &reference.value);
    DropLocal(p.env, value);
  }
}

/* ---- ReferenceType ---- */

void JReferenceType::GetValues(jobjectArray array, QZReferenceTypeList &list) {
  ObjPeer p(objc::JReferenceType);
  if (array == nullptr || !p) {
    return;
  }
  list.numItems = 0;
  list.referenceTypeList = nullptr;
  ReadArray(p.env, array, list.numItems, list.referenceTypeList,
            [&p](jobject element, QZLong32 &type) {
              if (p.Is(element)) {
                type = static_cast<QZLong32>(p.IntField(element, objm::JReferenceType::fIDtype));
              }
            },
            false);
}

QZJNI_END
