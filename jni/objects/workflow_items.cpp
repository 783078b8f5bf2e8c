/*
 * The Java collections of the workflow peers: java.util.List of form names
 * and group ids, the ObjectPropertyMap of an active link, and the action
 * lists (a List of ActiveLinkActionInfo for active links, a FilterAction[]
 * for filters and escalations), whose elements the action peers convert.
 */
#include "workflow_items.h"

#include <cstdlib>
#include <cstring>

#include "action_peers.h"
#include "jni_lists.h"
#include "jni_text.h"
#include "base_item_peers.h"
#include "user_peers.h"

QZJNI_BEGIN

namespace {

/* The Java classes these conversions use beyond the peers' own, resolved
 * once (a missing one stays null and its conversion gives nothing). */
struct Collections {
  jclass list = nullptr;      /* java.util.List */
  jmethodID toArray = nullptr;
  jclass integer = nullptr;   /* java.lang.Integer */
  jmethodID valueOf = nullptr;
  jmethodID intValue = nullptr;
  jclass intArray = nullptr;  /* int[] */
  jclass objectArray = nullptr;  /* Object[] */
  jclass propMap = nullptr;   /* com.vexo.qzsys.api.ObjectPropertyMap */
  jmethodID propMapInit = nullptr;
  jmethodID add = nullptr;    /* List.add */
};

jclass GlobalClass(JNIEnv *env, const char *path) {
  jclass local = env->FindClass(path);
  if (ClearJNIException(env, true) || local == nullptr) {
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  DropLocal(env, local);
  return global;
}

jmethodID Method(JNIEnv *env, jclass cls, const char *name, const char *sig, bool isStatic = false) {
  if (cls == nullptr) {
    return nullptr;
  }
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, sig) : env->GetMethodID(cls, name, sig);
  return ClearJNIException(env, true) ? nullptr : id;
}

const Collections &Resolved(JNIEnv *env) {
  static const Collections c = [env] {
    Collections r;
    r.list = GlobalClass(env, "java/util/List");
    r.toArray = Method(env, r.list, "toArray", "()[Ljava/lang/Object;");
    r.add = Method(env, r.list, "add", "(Ljava/lang/Object;)Z");
    r.integer = GlobalClass(env, "java/lang/Integer");
    r.valueOf = Method(env, r.integer, "valueOf", "(I)Ljava/lang/Integer;", true);
    r.intValue = Method(env, r.integer, "intValue", "()I");
    r.intArray = GlobalClass(env, "[I");
    r.objectArray = GlobalClass(env, "[Ljava/lang/Object;");
    r.propMap = GlobalClass(env, "com/vexo/qzsys/api/ObjectPropertyMap");
    r.propMapInit = Method(env, r.propMap, "<init>", "()V");
    return r;
  }();
  return c;
}

/* A collection as an object array: a List through toArray(), an array as
 * a new local reference of itself; null otherwise. */
jobjectArray AsArray(JNIEnv *env, jobject items) {
  const Collections &c = Resolved(env);
  if (items == nullptr) {
    return nullptr;
  }
  if (c.list != nullptr && env->IsInstanceOf(items, c.list) == JNI_TRUE) {
    auto array = static_cast<jobjectArray>(env->CallObjectMethod(items, c.toArray));
    return ClearJNIException(env, true) ? nullptr : array;
  }
  if (c.objectArray != nullptr && env->IsInstanceOf(items, c.objectArray) == JNI_TRUE) {
    return static_cast<jobjectArray>(env->NewLocalRef(items));
  }
  return nullptr;
}

/* Adds the array's elements to a List. */
jobject AddAll(JNIEnv *env, jobject list, jobjectArray items) {
  const Collections &c = Resolved(env);
  int n = items != nullptr ? env->GetArrayLength(items) : 0;
  for (int i = 0; i < n && list != nullptr; ++i) {
    jobject item = env->GetObjectArrayElement(items, i);
    env->CallBooleanMethod(list, c.add, item);
    DropLocal(env, item);
    if (ClearJNIException(env, true)) {
      break;
    }
  }
  return list;
}

}  // namespace

void ItemsToNames(JNIEnv *env, jobject items, QZNameList *names) {
  if (env == nullptr || names == nullptr) {
    return;
  }
  jobjectArray array = AsArray(env, items);
  if (array != nullptr) {
    GetQZNameList(array, names);
  }
  DropLocal(env, array);
}

void ItemsToIds(JNIEnv *env, jobject items, QZInternalIdList *ids) {
  if (env == nullptr || ids == nullptr || items == nullptr) {
    return;
  }
  const Collections &c = Resolved(env);
  if (c.intArray != nullptr && env->IsInstanceOf(items, c.intArray) == JNI_TRUE) {
    auto array = static_cast<jintArray>(items);
    jsize n = env->GetArrayLength(array);
    if (n <= 0) {
      return;
    }
    ids->internalIdList = static_cast<QZInternalId *>(std::calloc(static_cast<size_t>(n), sizeof(QZInternalId)));
    if (ids->internalIdList == nullptr) {
      return;
    }
    ids->numItems = static_cast<QZULong32>(n);
    jint *values = env->GetIntArrayElements(array, nullptr);
    if (values != nullptr) {
      for (jsize i = 0; i < n; ++i) {
        ids->internalIdList[i] = static_cast<QZInternalId>(values[i]);
      }
      env->ReleaseIntArrayElements(array, values, 0);
    }
    return;
  }
  if (c.intValue == nullptr) {
    return;
  }
  ReadArray(env, items, ids->numItems, ids->internalIdList, [&](jobject item, QZInternalId &id) {
    if (env->IsInstanceOf(item, c.integer) == JNI_TRUE) {
      jint v = env->CallIntMethod(item, c.intValue);
      id = ClearJNIException(env, true) ? 0 : static_cast<QZInternalId>(v);
    }
  });
}

jobject IdsToItems(JNIEnv *env, const QZInternalIdList *ids) {
  const Collections &c = Resolved(env);
  if (env == nullptr || c.integer == nullptr || c.valueOf == nullptr) {
    return nullptr;
  }
  int n = ids != nullptr ? static_cast<int>(ids->numItems) : 0;
  jobjectArray boxes = env->NewObjectArray(n, c.integer, nullptr);
  if (ClearJNIException(env, true) || boxes == nullptr) {
    return nullptr;
  }
  for (int i = 0; i < n; ++i) {
    jobject box = env->CallStaticObjectMethod(c.integer, c.valueOf, static_cast<jint>(ids->internalIdList[i]));
    if (!ClearJNIException(env, true)) {
      env->SetObjectArrayElement(boxes, i, box);
    }
    DropLocal(env, box);
  }
  jobject list = ArrayToList(env, boxes);
  DropLocal(env, boxes);
  return list;
}

jobject PropItemsToJava(JNIEnv *env, const QZPropList *props) {
  const Collections &c = Resolved(env);
  if (env == nullptr || props == nullptr || c.propMapInit == nullptr || c.add == nullptr) {
    return nullptr;
  }
  jobject map = env->NewObject(c.propMap, c.propMapInit);
  if (ClearJNIException(env, true)) {
    return nullptr;
  }
  jobjectArray items = JPropInfo::NewObjects(props);
  AddAll(env, map, items);
  DropLocal(env, items);
  return map;
}

void PropItemsFromJava(JNIEnv *env, jobject items, QZPropList *props) {
  if (env == nullptr || props == nullptr) {
    return;
  }
  jobjectArray array = AsArray(env, items);
  if (array != nullptr) {
    JPropInfo::GetQZList(array, *props);
  }
  DropLocal(env, array);
}

jobject ActiveLinkActionsToJava(const QZActiveLinkActionList *actions) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || actions == nullptr) {
    return nullptr;
  }
  jobjectArray array = JActiveLinkActionInfo::NewObjects(actions);
  jobject list = ArrayToList(env, array);
  DropLocal(env, array);
  return list;
}

void ActiveLinkActionsFromJava(jobject items, QZActiveLinkActionList *actions) {
  if (items != nullptr && actions != nullptr) {
    JActiveLinkActionInfo::GetQZList(items, actions);
  }
}

jobject FilterActionsToJava(const QZFilterActionList *actions) {
  return actions != nullptr ? JFilterActionInfo::NewObjects(actions) : nullptr;
}

void FilterActionsFromJava(jobject items, QZFilterActionList *actions) {
  if (items != nullptr && actions != nullptr) {
    JFilterActionInfo::GetQZList(items, actions);
  }
}

jobject ReferencesToJava(const QZReferenceList *references) {
  return references != nullptr ? JReferenceBase::NewObjects(*references) : nullptr;
}

void ReferencesFromJava(jobject items, QZReferenceList *references) {
  if (items != nullptr && references != nullptr) {
    JReferenceBase::GetValues(static_cast<jobjectArray>(items), *references);
  }
}

QZJNI_END
