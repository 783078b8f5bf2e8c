/*
 * Peers of the object API besides the field: the common members of every
 * definition object (ObjectBase), permission, sort, property and
 * server-information items (hand-written peers), field keys and criteria,
 * criteria flags and day schedules. Static forms take the Java object they
 * work on; a null object reads as nothing and is never written.
 */
#ifndef QZ_JNI_RUNTIME_BASE_ITEM_PEERS_H
#define QZ_JNI_RUNTIME_BASE_ITEM_PEERS_H

#include "hand_peers.h"
#include "peer_table.h"
#include "qzapi.h"

QZJNI_BEGIN

extern const char *const kJObjectBaseName;
extern const char *const kJCriteriaFlagsName;
extern const char *const kJDayInfoName;
extern const char *const kJPermissionInfoName;
extern const char *const kJSortInfoName;
extern const char *const kJPropInfoName;
extern const char *const kJServerInfoName;
extern const char *const kJFieldKeyName;
extern const char *const kJFieldCriteriaName;

class JObjectBase : public JTablePeer<&kJObjectBaseName> {
 public:
  using JTablePeer::JTablePeer;
  /* Member forms on the held object: the fields m_name, m_newName,
   * m_owner, m_lastChangedBy into a 255-byte buffer (cut to 254; a null
   * field leaves the buffer) and a String of a text into them. */
  void getName(char *buffer) const { GetTextField(*this, kNameField, buffer); }
  void setName(const char *text) const { SetTextField(*this, kNameField, text); }
  void getNewName(char *buffer) const { GetTextField(*this, kNewNameField, buffer); }
  void setNewName(const char *text) const { SetTextField(*this, kNewNameField, text); }
  void getOwner(char *buffer) const { GetTextField(*this, kOwnerField, buffer); }
  void setOwner(const char *text) const { SetTextField(*this, kOwnerField, text); }
  void getLastChangedBy(char *buffer) const { GetTextField(*this, kLastChangedByField, buffer); }
  void setLastChangedBy(const char *text) const { SetTextField(*this, kLastChangedByField, text); }
  /* A new allocated copy of m_helpText (a null field leaves *text). */
  void getHelpText(char **text) const;
  /* An empty m_helpText first when it is null, then setHelpText with a
   * String of the text. */
  void setHelpText(const char *text) const;
  /* The seconds of the Timestamp in m_lastUpdateTime (0 when null). */
  long getLastUpdateTime() const;
  /* A new Timestamp in m_lastUpdateTime first when it is null; then its
   * value set to the seconds, or to the given Timestamp's. */
  void setLastUpdateTime(long seconds) const;
  void setLastUpdateTime(jobject timestamp) const;
  /* The change diary as text on m_diaryList (a DiaryListValue made of and
   * shown as its text; a null text is written as ""). */
  void getDiaryStr(char **text) const;
  void setDiaryStr(const char *text) const;

  /* The field m_name into a 255-byte buffer (cut to 254; a null field
   * leaves the buffer). */
  static void GetName(jobject object, char *buffer);
  /* setName, setOwner, setHelpText, setLastChangedBy with a String of the
   * text. */
  static void SetName(jobject object, const char *text);
  static void SetOwner(jobject object, const char *text);
  static void SetHelpText(jobject object, const char *text);
  static void SetLastChanged(jobject object, const char *text);
  /* setLastUpdateTime (J)V, the value widened with its sign. */
  static void SetLastUpdateTime(jobject object, long seconds);
  /* setPermissions with the PermissionInfo items of the list. */
  static void SetPermissionInfo(jobject object, const QZPermissionList &list);
  /* getPermissions(), its PermissionInfo items read into the list. */
  static void GetPermissionInfo(jobject object, QZPermissionList &list);
  /* getNewName() (a null String leaves the buffer), getOwner() (a null
   * String empties it), into 255 bytes; a new copy of getHelpText(). */
  static void GetNewName(jobject object, char *buffer);
  static void GetOwner(jobject object, char *buffer);
  static void GetHelpText(jobject object, char **text);

 private:
  enum TextField { kNameField = 0, kNewNameField = 1, kOwnerField = 5, kLastChangedByField = 6 };
  static void GetTextField(jobject object, int index, char *buffer);
  static void SetTextField(jobject object, int index, const char *text);
};

class JCriteriaFlags : public JTablePeer<&kJCriteriaFlagsName> {
 public:
  using JTablePeer::JTablePeer;
  /* getParameters() as a new block of one byte (1 or 0) per flag, null and
   * 0 without an object, an array or memory; the caller frees it. */
  static void getParameters(jobject object, unsigned char **flags, int *count);
  void getParameters(unsigned char **flags, int *count) const { getParameters(*this, flags, count); }
};

class JDayInfo : public JTablePeer<&kJDayInfoName> {
 public:
  using JTablePeer::JTablePeer;
  /* DayInfo (JJJJ)V: monthday, weekday, hourmask widened with their sign,
   * minute without. */
  static jobject NewObject(const QZDayStruct *day);
  /* Zero-fills the structure, then reads the four getters (low 32 bits);
   * null for a null structure or object. */
  static QZDayStruct *GetQZStruct(jobject object, QZDayStruct *day);
};

class JPermissionInfo : public JHandPeer<&kJPermissionInfoName> {
 public:
  /* groupId and permissions; a null object gives both all bits set. */
  static void GetQZStruct(jobject object, QZPermissionStruct *permission);
  /* A null array leaves the list; else one entry per element. */
  static void GetQZList(jobjectArray array, QZPermissionList &list);
  static jobject NewObject(const QZPermissionStruct *permission);
  static jobjectArray NewObjects(const QZPermissionList *list);
};

class JSortInfo : public JHandPeer<&kJSortInfoName> {
 public:
  static void GetQZStruct(jobject object, QZSortStruct *sort);
  /* count = the array's length; elements read until the first null. */
  static void GetQZList(jobject array, QZSortList &list);
  static jobject NewObject(const QZSortStruct *sort);
  static jobjectArray NewObjects(const QZSortList *list);
};

class JPropInfo : public JHandPeer<&kJPropInfoName> {
 public:
  static void GetQZStruct(jobject object, QZPropStruct *prop);
  static void GetQZList(jobjectArray array, QZPropList &list);
  static jobject NewObject(const QZPropStruct *prop);
  /* The label property (20) first, then the others in order. */
  static jobjectArray NewObjects(const QZPropList *list);
};

class JServerInfo : public JHandPeer<&kJServerInfoName> {
 public:
  static void GetQZStruct(jobject object, QZServerInfoStruct *info);
  static void GetQZList(jobjectArray array, QZServerInfoList &list);
  static jobject NewObject(const QZServerInfoStruct *info);
  static jobjectArray NewObjects(const QZServerInfoList *list);
};

class JFieldKey : public JHandPeer<&kJFieldKeyName> {
 public:
  /* The form name (cut to 254; empty for a null object) and field id
   * (left as it was for a null object). */
  static void ConvertParameters(jobject key, char *formName, QZInternalId *fieldId);
};

class JFieldCriteria : public JHandPeer<&kJFieldCriteriaName> {
 public:
  /* The elements of getParameters() (released by the caller with
   * ReleaseParameters), null for a null object or array. */
  static jboolean *ConvertParameters(jobject criteria, jbooleanArray *array);
  static void ReleaseParameters(jbooleanArray array, jboolean *flags);
};

QZJNI_END

#endif
