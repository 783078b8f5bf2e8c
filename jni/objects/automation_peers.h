/*
 * Peers of the automation action of an active link: the automation server
 * with its class id, action and visibility (AutomationInfo), the methods it
 * calls (COMMethodInfo), their parameters (COMMethodParmInfo) and the
 * values of both (COMValueInfo: nothing, a field id or a typed value).
 *
 * The tree has a fixed shape (automation, methods, parameters, values): no
 * member nests the tree again, so the conversions recurse only that far.
 * To Java: NewObject/NewObjects give a new local reference (null for a
 * missing structure or a class that did not resolve); a list with a count
 * of 0 gives an empty array whether or not its pointer is set. From Java:
 * GetQZStruct/GetQZList clear the structure first and fill it; a null
 * object leaves it cleared (GetQZStruct then gives null). What they
 * allocate is released with FreeQZAutomationStruct and its neighbours. Java
 * exceptions never leave a conversion: they are described and cleared.
 */
#ifndef QZ_JNI_OBJECTS_AUTOMATION_PEERS_H
#define QZ_JNI_OBJECTS_AUTOMATION_PEERS_H

#include "peer_objects.h"
#include "qzapi_qual.h"

QZJNI_BEGIN

class JAutomationInfo {
 public:
  static jobject NewObject(const QZAutomationStruct *automation);
  static QZAutomationStruct *GetQZStruct(jobject object, QZAutomationStruct *automation);
};

class JCOMMethodInfo {
 public:
  static jobject NewObject(const QZCOMMethodStruct *method);
  static jobjectArray NewObjects(const QZCOMMethodList *list);
  static QZCOMMethodStruct *GetQZStruct(jobject object, QZCOMMethodStruct *method);
  /* `items`: a COMMethodInfo[] (or a java.util.List of them); a null
   * element ends the walk (later entries stay zeroed, the count is kept). */
  static QZCOMMethodList *GetQZList(jobject items, QZCOMMethodList *list);
};

class JCOMMethodParmInfo {
 public:
  static jobject NewObject(const QZCOMMethodParmStruct *parm);
  static jobjectArray NewObjects(const QZCOMMethodParmList *list);
  static QZCOMMethodParmStruct *GetQZStruct(jobject object, QZCOMMethodParmStruct *parm);
  static QZCOMMethodParmList *GetQZList(jobject items, QZCOMMethodParmList *list);
};

class JCOMValueInfo {
 public:
  static jobject NewObject(const QZCOMValueStruct *value);
  static QZCOMValueStruct *GetQZStruct(jobject object, QZCOMValueStruct *value);
};

QZJNI_END

#endif
