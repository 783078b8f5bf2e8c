/*
 * Peers of the workflow actions: the actions of active links
 * (ActiveLinkActionInfo) and of filters and escalations (FilterActionInfo),
 * which choose their record by the action kind, and the records of the
 * kinds: macros and their parameters, messages, set and push fields, direct
 * SQL, open window, commit changes, close window, guides, wait, goto and
 * notifications with their mail settings.
 *
 * To Java: NewObject/NewObjects read an API structure and give a new local
 * reference (null for a missing structure or a class that did not resolve).
 * From Java: GetQZStruct/GetQZList clear the structure, fill it and give it
 * back (null when there was nothing to read); what they allocate in it is
 * released with its FreeQZ* routine. Java exceptions never leave a
 * conversion: they are described and cleared.
 */
#ifndef QZ_JNI_OBJECTS_ACTION_PEERS_H
#define QZ_JNI_OBJECTS_ACTION_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

/* ---- the two actions, by their kind ---- */

/* Kinds 1 to 17; any other kind (the service action among them) travels
 * alone, with nothing in the union. */
class JActiveLinkActionInfo {
 public:
  explicit JActiveLinkActionInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZActiveLinkActionStruct *action);
  static jobjectArray NewObjects(const QZActiveLinkActionList *list);
  /* A null record or object gives null and leaves the record as it was. */
  static QZActiveLinkActionStruct *GetQZStruct(jobject object, QZActiveLinkActionStruct *action);
  /* `items`: an ActiveLinkActionInfo[] or a java.util.List of them. */
  static QZActiveLinkActionList *GetQZList(jobject items, QZActiveLinkActionList *list);

  /* 0 / nothing without a wrapped object. */
  int getAction() const;
  void setAction(int action) const;
  /* The process text as an owned copy (null for none). */
  char *getProcess() const;
  void setProcess(const char *process) const;

 private:
  jobject m_object;
};

/* Kinds 1 to 11; any other kind travels alone. */
class JFilterActionInfo {
 public:
  explicit JFilterActionInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZFilterActionStruct *action);
  static jobjectArray NewObjects(const QZFilterActionList *list);
  /* A null record gives null; a null object gives null with the record
   * cleared. */
  static QZFilterActionStruct *GetQZStruct(jobject object, QZFilterActionStruct *action);
  static QZFilterActionList *GetQZList(jobject items, QZFilterActionList *list);

  int getAction() const;
  void setAction(int action) const;
  char *getLogFile() const;
  void setLogFile(const char *logFile) const;
  char *getProcess() const;
  void setProcess(const char *process) const;

 private:
  jobject m_object;
};

/* ---- the records ---- */

/* The parameters travel as a java.util.Map of name to value, in list
 * order (a LinkedHashMap). */
class JActiveLinkMacroInfo {
 public:
  static jobject NewObject(const QZActiveLinkMacroStruct *macro);
  static QZActiveLinkMacroStruct *GetQZStruct(jobject object, QZActiveLinkMacroStruct *macro);
};

class JMacroParmInfo {
 public:
  static jobject NewObject(const QZMacroParmStruct *parm);
  static jobjectArray NewObjects(const QZMacroParmList *list);
  static QZMacroParmStruct *GetQZStruct(jobject object, QZMacroParmStruct *parm);
  static QZMacroParmList *GetQZList(jobject items, QZMacroParmList *list);
};

/* A MessageInfo is a FilterStatusInfo with the prompting-pane flag: type,
 * number and text are read through the FilterStatusInfo members. */
class JMessageInfo {
 public:
  static jobject NewObject(const QZMessageStruct *message);
  static QZMessageStruct *GetQZStruct(jobject object, QZMessageStruct *message);
};

class JFilterStatusInfo {
 public:
  explicit JFilterStatusInfo(jobject object) : m_object(object) {}
  /* Type and number both widened with their sign. */
  static jobject NewObject(QZULong32 messageType, QZLong32 messageNum, const char *messageText);
  static QZFilterStatusStruct *GetQZStruct(jobject object, QZFilterStatusStruct *status);

  /* The low 32 bits of the Java longs; 0 / null without an object. */
  QZULong32 getMessageType() const;
  QZLong32 getMessageNum() const;
  /* An owned copy of the text. */
  char *getMessageText() const;

 private:
  jobject m_object;
};

class JSetFieldsActionInfo {
 public:
  static jobject NewObject(const QZSetFieldsActionStruct *setFields);
  static QZSetFieldsActionStruct *GetQZStruct(jobject object, QZSetFieldsActionStruct *setFields);
};

class JPushFieldsActionInfo {
 public:
  static jobject NewObject(const QZPushFieldsActionStruct *pushFields);
  static QZPushFieldsActionStruct *GetQZStruct(jobject object, QZPushFieldsActionStruct *pushFields);
};

class JPushFieldsInfo {
 public:
  static jobject NewObject(const QZPushFieldsStruct *pushField);
  static jobjectArray NewObjects(const QZPushFieldsList *list);
  static QZPushFieldsStruct *GetQZStruct(jobject object, QZPushFieldsStruct *pushField);
  static QZPushFieldsList *GetQZList(jobject items, QZPushFieldsList *list);
};

class JSQLInfo {
 public:
  static jobject NewObject(const QZSQLStruct *sql);
  static QZSQLStruct *GetQZStruct(jobject object, QZSQLStruct *sql);
};

/* The sort list travels as a java.util.List of SortInfo, as the class
 * declares it. */
class JOpenDialogInfo {
 public:
  static jobject NewObject(const QZOpenDlgStruct *dialog);
  static QZOpenDlgStruct *GetQZStruct(jobject object, QZOpenDlgStruct *dialog);
};

class JCommitChangesInfo {
 public:
  static jobject NewObject(const QZCommitChangesStruct *commit);
  static QZCommitChangesStruct *GetQZStruct(jobject object, QZCommitChangesStruct *commit);
};

class JCloseWindowInfo {
 public:
  static jobject NewObject(const QZCloseWndStruct *close);
  static QZCloseWndStruct *GetQZStruct(jobject object, QZCloseWndStruct *close);
};

class JCallGuideInfo {
 public:
  static jobject NewObject(const QZCallGuideStruct *guide);
  static QZCallGuideStruct *GetQZStruct(jobject object, QZCallGuideStruct *guide);
};

class JExitGuideInfo {
 public:
  static jobject NewObject(const QZExitGuideStruct *exit);
  static QZExitGuideStruct *GetQZStruct(jobject object, QZExitGuideStruct *exit);
};

class JGotoGuideLabelInfo {
 public:
  static jobject NewObject(const QZGotoGuideLabelStruct *label);
  static QZGotoGuideLabelStruct *GetQZStruct(jobject object, QZGotoGuideLabelStruct *label);
};

class JWaitInfo {
 public:
  explicit JWaitInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZWaitStruct *wait);
  static QZWaitStruct *GetQZStruct(jobject object, QZWaitStruct *wait);
  /* An owned copy of the title; null without an object. */
  char *getContinueButtonTitle() const;

 private:
  jobject m_object;
};

class JGotoActionInfo {
 public:
  explicit JGotoActionInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZGotoActionStruct *gotoAction);
  static QZGotoActionStruct *GetQZStruct(jobject object, QZGotoActionStruct *gotoAction);
  /* 0 without an object. */
  QZULong32 getTag() const;
  QZULong32 getFieldIdOrValue() const;

 private:
  jobject m_object;
};

/* The field ids travel as an int[]; a notification whose ids cannot be
 * made into one converts to no object. Back from Java the mail settings
 * are always a new record (all null when Java holds none). */
class JNotifyActionInfo {
 public:
  static jobject NewObject(const QZFilterActionNotify *notify);
  static QZFilterActionNotify *GetQZStruct(jobject object, QZFilterActionNotify *notify);
};

class JNotifyActionInfoAdvanced {
 public:
  static jobject NewObject(const QZFilterActionNotifyAdvanced *advanced);
  /* The nine texts; the reserved words stay 0. */
  static QZFilterActionNotifyAdvanced *GetQZStruct(jobject object, QZFilterActionNotifyAdvanced *advanced);
};

QZJNI_END

#endif
