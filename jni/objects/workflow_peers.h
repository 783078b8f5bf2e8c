/*
 * Peers of the workflow definition objects: active links, filters and
 * escalations (ActiveLink, Filter, Escalation), with their escalation time
 * (EscalationTmInfo) and workflow connection (WorkflowConnectInfo).
 *
 * To Java: NewObject builds one definition from the attributes one fetch
 * gave (each pointer may be null: not fetched); NewObjects builds the array
 * of a multiple fetch from its parallel result lists, a name the server
 * does not have becoming an empty object whose present flag is false.
 * From Java: the instance getters read one attribute into a structure the
 * caller owns and releases with its FreeQZ* routine.
 *
 * The attribute numbers index the boolean array of a criteria object
 * (CriteriaFlags) and select what a fetch asks for.
 */
#ifndef QZ_JNI_OBJECTS_WORKFLOW_PEERS_H
#define QZ_JNI_OBJECTS_WORKFLOW_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

/* Whether attribute `number` is selected: a position at or beyond the end
 * of the flag array (or no array) counts as not selected. */
inline bool Selected(const unsigned char *flags, int count, int number) {
  return flags != nullptr && number >= 0 && number < count && flags[number] != 0;
}

class JWorkflowConnectInfo {
 public:
  explicit JWorkflowConnectInfo(jobject object) : m_object(object) {}
  /* setType and setSchemaList (a null name list gives an empty list). */
  static jobject NewObject(const QZWorkflowConnectStruct *connection);
  /* A null object leaves the structure as it was; else the structure is
   * zeroed, the type read and, for a type that carries form names, an owned
   * name list filled from getSchemaList(). Null for a null structure. */
  static QZWorkflowConnectStruct *GetQZStruct(jobject object, QZWorkflowConnectStruct *connection);
  int getType() const;
  void setType(int type) const;
  void getSchemaList(QZNameList *names) const;
  void setSchemaList(const QZNameList *names) const;

 private:
  jobject m_object;
};

class JEscalationTmInfo {
 public:
  /* The type, then the interval or the day schedule its arm holds. */
  static jobject NewObject(const QZEscalationTmStruct *time);
  /* Zeroes the structure, then reads the type and its arm; null for a null
   * structure or object. */
  static QZEscalationTmStruct *GetQZStruct(jobject object, QZEscalationTmStruct *time);
};

/* The members every workflow definition shares with ObjectBase, as one
 * fetch gives them (null: not fetched). */
struct WorkflowBaseParts {
  const char *name;
  char *const *helpText;
  const QZTimestamp *timestamp;
  const char *owner;
  const char *lastChanged;
  char *const *changeDiary;
};

/* The result lists of a multiple fetch that every workflow kind has. */
struct WorkflowBaseLists {
  QZBooleanList exist;
  QZNameList names;
  QZWorkflowConnectList connects;
  QZUnsignedIntList enables;
  QZQualifierList queries;
  QZTextStringList helpTexts;
  QZTimestampList timestamps;
  QZAccessNameList owners;
  QZAccessNameList lastChanged;
  QZTextStringList diaries;
  QZPropListList props;
};

class JActiveLink {
 public:
  enum Attribute {
    NEW_NAME = 0, GROUPLIST = 1, HELPTEXT = 2, OWNER = 3, CHANGEDIARY = 4, ORDER = 5, WORKFLOWCONNECT = 6,
    EXECUTEMASK = 7, CONTROLFIELD = 8, FOCUSFIELD = 9, ENABLE = 10, QUERY = 11, ACTIONLIST = 12, ELSELIST = 13,
    TIMESTAMP = 14, LASTCHANGED = 15, OBJPROPLIST = 16
  };
  struct Parts {
    const QZULong32 *order;
    const QZWorkflowConnectStruct *workflowConnect;
    const QZInternalIdList *groupList;
    const QZULong32 *executeMask;
    const QZInternalId *controlField;
    const QZInternalId *focusField;
    const QZULong32 *enable;
    const QZQualifierStruct *query;
    const QZActiveLinkActionList *actionList;
    const QZActiveLinkActionList *elseList;
    const QZPropList *objPropList;
    WorkflowBaseParts base;
  };
  struct Lists {
    WorkflowBaseLists base;
    QZUnsignedIntList orders;
    QZInternalIdListList groups;
    QZUnsignedIntList executeMasks;
    QZInternalIdList controlFields;
    QZInternalIdList focusFields;
    QZActiveLinkActionListList actions;
    QZActiveLinkActionListList elses;
  };

  explicit JActiveLink(jobject object) : m_object(object) {}

  static jobject NewObject();
  static jobject NewObject(const Parts &parts);
  /* Writes the given parts into an existing ActiveLink, in the order of a
   * fetch: the ObjectBase members, then the class's own. */
  static void Fill(jobject object, const Parts &parts);
  static void setPresent(jobject object, bool present);
  static jobjectArray NewObjects(const unsigned char *flags, int count, const Lists &lists);
  /* One QZGetMultipleActiveLinks for the names; null without a usable
   * criteria object or on return code 2 or more (messages in `status`). */
  static jobjectArray GetMultipleActiveLinks(QZControlStruct *control, QZNameList *names, QZTimestamp changedSince,
                                             jobject criteria, QZStatusList *status);
  /* One fetch per name through the get native. */
  static jobjectArray NewObjects(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user, jobject criteria);

  QZULong32 getOrder() const;
  void setOrder(long long order) const;
  QZULong32 getExecuteMask() const;
  void setExecuteMask(long long mask) const;
  QZULong32 getEnable() const;
  void setEnable(long long enable) const;
  QZInternalId getControlField() const;
  void setControlField(int id) const;
  QZInternalId getFocusField() const;
  void setFocusField(int id) const;
  void getWorkflowConnect(QZWorkflowConnectStruct *connection) const;
  void setWorkflowConnect(const QZWorkflowConnectStruct *connection) const;
  void getQualifier(QZQualifierStruct *qualifier) const;
  void setQualifier(const QZQualifierStruct *qualifier) const;
  void getObjPropList(QZPropList *props) const;
  void setObjPropList(const QZPropList *props) const;
  void getActionList(QZActiveLinkActionList *actions) const;
  void setActionList(const QZActiveLinkActionList *actions) const;
  void getElseList(QZActiveLinkActionList *actions) const;
  void setElseList(const QZActiveLinkActionList *actions) const;
  void getGroupList(QZInternalIdList *groups) const;
  void setGroupList(const QZInternalIdList *groups) const;

 private:
  jobject m_object;
};

class JFilter {
 public:
  enum Attribute {
    NEW_NAME = 0, HELPTEXT = 2, OWNER = 3, CHANGEDIARY = 4, ORDER = 5, WORKFLOWCONNECT = 6, OPSET = 7, ENABLE = 8,
    QUERY = 9, ACTIONLIST = 10, ELSELIST = 11, TIMESTAMP = 12, LASTCHANGED = 13, OBJPROPLIST = 14
  };
  struct Parts {
    const QZULong32 *order;
    const QZWorkflowConnectStruct *workflowConnect;
    const QZULong32 *opSet;
    const QZULong32 *enable;
    const QZQualifierStruct *query;
    const QZFilterActionList *actionList;
    const QZFilterActionList *elseList;
    const QZPropList *objPropList;
    WorkflowBaseParts base;
  };
  struct Lists {
    WorkflowBaseLists base;
    QZUnsignedIntList orders;
    QZUnsignedIntList opSets;
    QZFilterActionListList actions;
    QZFilterActionListList elses;
  };

  explicit JFilter(jobject object) : m_object(object) {}

  static jobject NewObject();
  static jobject NewObject(const Parts &parts);
  static void Fill(jobject object, const Parts &parts);
  static void setPresent(jobject object, bool present);
  static jobjectArray NewObjects(const unsigned char *flags, int count, const Lists &lists);
  static jobjectArray GetMultipleFilters(QZControlStruct *control, QZNameList *names, QZTimestamp changedSince,
                                         jobject criteria, QZStatusList *status);
  static jobjectArray NewObjects(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user, jobject criteria);

  QZULong32 getOrder() const;
  void setOrder(long long order) const;
  QZULong32 getOpSet() const;
  void setOpSet(long long opSet) const;
  QZULong32 getEnable() const;
  void setEnable(long long enable) const;
  void getWorkflowConnect(QZWorkflowConnectStruct *connection) const;
  void setWorkflowConnect(const QZWorkflowConnectStruct *connection) const;
  void getQualifier(QZQualifierStruct *qualifier) const;
  void setQualifier(const QZQualifierStruct *qualifier) const;
  void getObjPropList(QZPropList *props) const;
  void setObjPropList(const QZPropList *props) const;
  void getActionList(QZFilterActionList *actions) const;
  void setActionList(const QZFilterActionList *actions) const;
  void getElseList(QZFilterActionList *actions) const;
  void setElseList(const QZFilterActionList *actions) const;

 private:
  jobject m_object;
};

class JEscalation {
 public:
  enum Attribute {
    NEW_NAME = 0, HELPTEXT = 2, OWNER = 3, CHANGEDIARY = 4, ESCALATIONTM = 5, WORKFLOWCONNECT = 6, ENABLE = 7,
    QUERY = 8, ACTIONLIST = 9, ELSELIST = 10, TIMESTAMP = 11, LASTCHANGED = 12, OBJPROPLIST = 13
  };
  struct Parts {
    const QZEscalationTmStruct *escalationTm;
    const QZWorkflowConnectStruct *workflowConnect;
    const QZULong32 *enable;
    const QZQualifierStruct *query;
    const QZFilterActionList *actionList;
    const QZFilterActionList *elseList;
    const QZPropList *objPropList;
    WorkflowBaseParts base;
  };
  struct Lists {
    WorkflowBaseLists base;
    QZEscalationTmList times;
    QZFilterActionListList actions;
    QZFilterActionListList elses;
  };

  explicit JEscalation(jobject object) : m_object(object) {}

  static jobject NewObject();
  static jobject NewObject(const Parts &parts);
  static void Fill(jobject object, const Parts &parts);
  static void setPresent(jobject object, bool present);
  static jobjectArray NewObjects(const unsigned char *flags, int count, const Lists &lists);
  static jobjectArray GetMultipleEscalations(QZControlStruct *control, QZNameList *names, QZTimestamp changedSince,
                                             jobject criteria, QZStatusList *status);
  static jobjectArray NewObjects(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user, jobject criteria);

  QZULong32 getEnable() const;
  void setEnable(long long enable) const;
  void getEscalationTm(QZEscalationTmStruct *time) const;
  void setEscalationTm(const QZEscalationTmStruct *time) const;
  void getWorkflowConnect(QZWorkflowConnectStruct *connection) const;
  void setWorkflowConnect(const QZWorkflowConnectStruct *connection) const;
  void getQualifier(QZQualifierStruct *qualifier) const;
  void setQualifier(const QZQualifierStruct *qualifier) const;
  void getObjPropList(QZPropList *props) const;
  void setObjPropList(const QZPropList *props) const;
  void getActionList(QZFilterActionList *actions) const;
  void setActionList(const QZFilterActionList *actions) const;
  void getElseList(QZFilterActionList *actions) const;
  void setElseList(const QZFilterActionList *actions) const;

 private:
  jobject m_object;
};

/* Releases the result lists of a multiple fetch (the records are kept). */
void FreeWorkflowLists(WorkflowBaseLists &lists);
void FreeWorkflowLists(JActiveLink::Lists &lists);
void FreeWorkflowLists(JFilter::Lists &lists);
void FreeWorkflowLists(JEscalation::Lists &lists);

QZJNI_END

#endif
