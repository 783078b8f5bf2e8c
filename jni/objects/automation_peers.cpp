/*
 * The automation action both ways: the server with its methods, their
 * parameters and the values of both. The Java longs of these classes mirror
 * unsigned 32-bit members (widened with zeros, read back as their low 32
 * bits); the COM value's transaction and field ids cross as ints.
 */
#include "automation_peers.h"

#include <cstring>

#include "jni_text.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

/* The COM value's detail tags. */
constexpr QZULong32 kCOMField = 1;
constexpr QZULong32 kCOMValue = 2;

/* A list of `count` elements from `entries`: empty for a count of 0 and
 * also for a count without entries. */
template <class T, class Make>
jobjectArray ListToJava(const ObjPeer &p, QZULong32 count, const T *entries, Make make) {
  int n = entries == nullptr ? 0 : static_cast<int>(count);
  return BuildArray(p, n, [&](int i) { return make(&entries[i]); });
}

}  // namespace

/* ---- AutomationInfo ---- */

jobject JAutomationInfo::NewObject(const QZAutomationStruct *automation) {
  ObjPeer p(objc::JAutomationInfo);
  if (automation == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(automation->autoServerName);
  jobject clsId = CharToJString(automation->clsId);
  jobject action = CharToJString(automation->action);
  jobject methods = JCOMMethodInfo::NewObjects(&automation->methodList);
  jobject o = p.New(objm::JAutomationInfo::init_6, server, clsId, action,
                    static_cast<jboolean>(automation->isVisible ? JNI_TRUE : JNI_FALSE), methods);
  DropLocals(p.env, {server, clsId, action, methods});
  ReportJNIException();
  return o;
}

QZAutomationStruct *JAutomationInfo::GetQZStruct(jobject object, QZAutomationStruct *automation) {
  namespace m = objm::JAutomationInfo;
  if (automation == nullptr) {
    return nullptr;
  }
  std::memset(automation, 0, sizeof *automation);
  ObjPeer p(objc::JAutomationInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  automation->autoServerName = TakeText(p.env, p.ObjField(object, m::m_autoServerName));
  automation->clsId = TakeText(p.env, p.ObjField(object, m::m_clsId));
  automation->action = TakeText(p.env, p.ObjField(object, m::m_action));
  automation->isVisible = p.Bool(object, m::getIsVisible) ? QZ_TRUE : QZ_FALSE;
  jobject methods = p.ObjField(object, m::m_methodList);
  JCOMMethodInfo::GetQZList(methods, &automation->methodList);
  DropLocal(p.env, methods);
  return automation;
}

/* ---- COMMethodInfo ---- */

jobject JCOMMethodInfo::NewObject(const QZCOMMethodStruct *method) {
  ObjPeer p(objc::JCOMMethodInfo);
  if (method == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(method->methodName);
  jobject iid = CharToJString(method->methodIId);
  jobject value = JCOMValueInfo::NewObject(&method->methodValue);
  jobject parms = JCOMMethodParmInfo::NewObjects(&method->parameterList);
  jobject o = p.New(objm::JCOMMethodInfo::init_6, name, iid, static_cast<jlong>(method->methodType), value, parms);
  DropLocals(p.env, {name, iid, value, parms});
  return o;
}

jobjectArray JCOMMethodInfo::NewObjects(const QZCOMMethodList *list) {
  ObjPeer p(objc::JCOMMethodInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return ListToJava(p, list->numItems, list->cOMMethodList, NewObject);
}

QZCOMMethodStruct *JCOMMethodInfo::GetQZStruct(jobject object, QZCOMMethodStruct *method) {
  namespace m = objm::JCOMMethodInfo;
  if (method == nullptr) {
    return nullptr;
  }
  std::memset(method, 0, sizeof *method);
  ObjPeer p(objc::JCOMMethodInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  method->methodName = TakeText(p.env, p.ObjField(object, m::m_methodName));
  method->methodIId = TakeText(p.env, p.ObjField(object, m::m_methodIId));
  method->methodType = static_cast<QZULong32>(p.Long(object, m::getMethodType));
  jobject value = p.ObjField(object, m::m_methodValue);
  JCOMValueInfo::GetQZStruct(value, &method->methodValue);
  DropLocal(p.env, value);
  jobject parms = p.ObjField(object, m::m_parameterList);
  JCOMMethodParmInfo::GetQZList(parms, &method->parameterList);
  DropLocal(p.env, parms);
  return method;
}

QZCOMMethodList *JCOMMethodInfo::GetQZList(jobject items, QZCOMMethodList *list) {
  return ListFromJava(items, list, &QZCOMMethodList::cOMMethodList,
                      [](jobject item, QZCOMMethodStruct &entry) { GetQZStruct(item, &entry); });
}

/* ---- COMMethodParmInfo ---- */

jobject JCOMMethodParmInfo::NewObject(const QZCOMMethodParmStruct *parm) {
  ObjPeer p(objc::JCOMMethodParmInfo);
  if (parm == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(parm->parmName);
  jobject value = JCOMValueInfo::NewObject(&parm->parmValue);
  jobject o = p.New(objm::JCOMMethodParmInfo::init_4, name, static_cast<jlong>(parm->parmType), value);
  DropLocals(p.env, {name, value});
  return o;
}

jobjectArray JCOMMethodParmInfo::NewObjects(const QZCOMMethodParmList *list) {
  ObjPeer p(objc::JCOMMethodParmInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return ListToJava(p, list->numItems, list->cOMMethodParmList, NewObject);
}

QZCOMMethodParmStruct *JCOMMethodParmInfo::GetQZStruct(jobject object, QZCOMMethodParmStruct *parm) {
  namespace m = objm::JCOMMethodParmInfo;
  if (parm == nullptr) {
    return nullptr;
  }
  std::memset(parm, 0, sizeof *parm);
  ObjPeer p(objc::JCOMMethodParmInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  parm->parmName = TakeText(p.env, p.ObjField(object, m::m_parmName));
  parm->parmType = static_cast<QZULong32>(p.Long(object, m::getParmType));
  jobject value = p.ObjField(object, m::m_parmValue);
  JCOMValueInfo::GetQZStruct(value, &parm->parmValue);
  DropLocal(p.env, value);
  return parm;
}

QZCOMMethodParmList *JCOMMethodParmInfo::GetQZList(jobject items, QZCOMMethodParmList *list) {
  return ListFromJava(items, list, &QZCOMMethodParmList::cOMMethodParmList,
                      [](jobject item, QZCOMMethodParmStruct &entry) { GetQZStruct(item, &entry); });
}

/* ---- COMValueInfo ---- */

jobject JCOMValueInfo::NewObject(const QZCOMValueStruct *value) {
  ObjPeer p(objc::JCOMValueInfo);
  if (value == nullptr || !p) {
    return nullptr;
  }
  jint fieldId = 0;
  jobject typed = nullptr;
  if (value->valueType == kCOMField) {
    fieldId = static_cast<jint>(value->u.fieldId);
  } else if (value->valueType == kCOMValue) {
    typed = JValue::NewObject(&value->u.value);
  }
  jobject iid = CharToJString(value->valueIId);
  jobject o = p.New(objm::JCOMValueInfo::init_6, iid, static_cast<jint>(value->transId),
                    static_cast<jint>(value->valueType), fieldId, typed);
  DropLocals(p.env, {iid, typed});
  return o;
}

QZCOMValueStruct *JCOMValueInfo::GetQZStruct(jobject object, QZCOMValueStruct *value) {
  namespace m = objm::JCOMValueInfo;
  if (value == nullptr) {
    return nullptr;
  }
  std::memset(value, 0, sizeof *value);
  ObjPeer p(objc::JCOMValueInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  value->valueIId = TakeText(p.env, p.ObjField(object, m::m_valueIId));
  value->transId = static_cast<QZInternalId>(p.Int(object, m::getTransId));
  value->valueType = static_cast<QZULong32>(p.Int(object, m::getValueType));
  if (value->valueType == kCOMField) {
    value->u.fieldId = static_cast<QZInternalId>(p.Int(object, m::getFieldId));
  } else if (value->valueType == kCOMValue) {
    jobject typed = p.ObjField(object, m::m_value);
    JValue::GetValue(typed, &value->u.value);
    DropLocal(p.env, typed);
  }
  return value;
}

QZJNI_END
