/*
 * The peers of the session objects: Proxy (the session), QZServerUser (the
 * per-call context), Timestamp, StatusInfo, the two exceptions and the bulk
 * results. Every operation is static and takes the Java object it works
 * on; a null object reads as 0 or null and is never written. Pending Java
 * exceptions are cleared and described after every member access.
 */
#ifndef QZ_JNI_RUNTIME_SESSION_PEERS_H
#define QZ_JNI_RUNTIME_SESSION_PEERS_H

#include <cstddef>

#include "peer_table.h"
#include "qzapi.h"

QZJNI_BEGIN

extern const char *const kJProxyName;
extern const char *const kJQZServerUserName;
extern const char *const kJTimestampName;
extern const char *const kJStatusInfoName;
extern const char *const kJQZExceptionName;
extern const char *const kJQZBulkExceptionName;
extern const char *const kJBulkEntryReturnName;
extern const char *const kJEntryReturnName;
extern const char *const kJXMLEntryReturnName;

class JProxy : public JTablePeer<&kJProxyName> {
 public:
  using JTablePeer::JTablePeer;
  static jlong GetSessionID(jobject proxy);
  static void SetSessionID(jobject proxy, jlong id);
};

/* The seven get-multiple kinds whose support QZServerUser caches. */
enum GetMultipleKind {
  kGetMultipleField = 0,
  kGetMultipleActlink,
  kGetMultipleEscalations,
  kGetMultipleFilters,
  kGetMultipleContainers,
  kGetMultipleCharMenus,
  kGetMultipleVuis,
  kGetMultipleKinds
};

class JQZServerUser : public JTablePeer<&kJQZServerUserName> {
 public:
  using JTablePeer::JTablePeer;
  /* The String fields the control record is made of, by table index. */
  enum TextField {
    kUser = 2, kPassword = 3, kAuthentication = 4, kTimeZone = 5, kCustomDateFormat = 6,
    kCustomTimeFormat = 7, kServer = 8, kVersionString = 23, kLocale = 24
  };
  static jlong getCacheId(jobject user);
  static jlong GetCacheID(jobject user) { return getCacheId(user); }
  static void setCacheId(jobject user, jlong id);
  /* m_cacheId from a long (nothing for a null user). */
  static void SetCacheID(jobject user, long id);
  /* The seconds of the Timestamp in m_operationTime (0 when null). */
  static jlong getOperationTime(jobject user);
  /* Stores a new Timestamp of `seconds` into m_operationTime. */
  static void setOperationTime(jobject user, jlong seconds);
  /* Stores the given Timestamp object (or null) into m_operationTime. */
  static void setOperationTime(jobject user, jobject timestamp);
  /* The operation time travels in the control record, not in the user:
   * does nothing and answers true. */
  static bool SetOperationTime(jobject user, long seconds);
  /* A String field into a buffer of `size` bytes (empty for a null field). */
  static void GetText(jobject user, TextField field, char *buffer, int size);
  /* A new allocated copy of a String field, or null. */
  static char *GetText(jobject user, TextField field);
  /* Writes a new String of `text` (null for a null text). */
  static void SetText(jobject user, TextField field, const char *text);
  static void setLastStatus(jobject user, jobject list);
  /* m_lastStatus as a new local reference (the caller deletes it), or
   * null. */
  static jobject getLastStatus(jobject user);
  /* The boolean fields m_adminFlag, m_subAdminFlag, m_customFlag. */
  static void SetAdminFlag(jobject user, unsigned char flag);
  static void SetSubAdminFlag(jobject user, unsigned char flag);
  static void SetCustomFlag(jobject user, unsigned char flag);
  /* m_isGetMultiple<Kind>Supported: -1 not yet known, 1 supported. */
  static int GetMultipleSupported(jobject user, GetMultipleKind kind);
  static void SetMultipleSupported(jobject user, GetMultipleKind kind, int value);
};

class JTimestamp : public JTablePeer<&kJTimestampName> {
 public:
  using JTablePeer::JTablePeer;
  /* A new Timestamp holding `seconds` (widened with its sign). */
  static jobject NewObject(long seconds);
  /* m_timestamp, 0 for null. */
  static jlong toLong(jobject timestamp);
  /* toLong() into *value (nothing for a null object). */
  static void GetQZStruct(jobject timestamp, QZTimestamp *value);
  /* One value per element of a Timestamp[] (count = its length). */
  static void GetQZList(jobjectArray array, QZTimestampList &list);
  /* A Timestamp[] of the list, made inside a local frame; null for a null
   * list. */
  static jobjectArray NewObjects(const QZTimestampList *list);
  /* setValue(long) on the object (nothing for a null object). */
  static void SetValue(jobject timestamp, long seconds);
  /* setValue(long) on the held object, when there is one. */
  void setValue(long seconds) const;
  /* m_timestamp of the held object, 0 when there is none. */
  jlong getValue() const;
};

class JStatusInfo : public JTablePeer<&kJStatusInfoName> {
 public:
  using JTablePeer::JTablePeer;
  static jclass GetClassRef() { return Class().classRef; }
  /* One StatusInfo made by QZTypeMgr from the status's variant; null when
   * a step threw (the exception is reported). */
  static jobject NewObject(jobject user, uint32_t type, int32_t number, const char *text, const char *appended);
  /* The java.util.List of StatusInfo of the list, in list order; null when
   * one could not be made or a step threw. */
  static jobject NewObjects(jobject user, const QZStatusList *status);
};

class JQZException : public JTablePeer<&kJQZExceptionName> {
 public:
  using JTablePeer::JTablePeer;
  /* A new QZException carrying the StatusInfo list of `status` (null when
   * it could not be made). */
  static jobject NewObject(jobject user, const QZStatusList *status);
  /* setLastStatus(list) on the held exception, when there is one. */
  void setLastStatus(jobject list) const;
};

class JBulkEntryReturn : public JTablePeer<&kJBulkEntryReturnName> {
 public:
  using JTablePeer::JTablePeer;
  /* EntryReturn for create and merge, BulkEntryReturn for set and delete,
   * null for any other call type. */
  static jobject NewObject(jobject user, const QZBulkEntryReturn *result);
  /* A BulkEntryReturn[] of the list; null for a null or empty list or when
   * any result gives null. */
  static jobject NewObjects(jobject user, const QZBulkEntryReturnList *results);
};

class JEntryReturn : public JTablePeer<&kJEntryReturnName> {
 public:
  using JTablePeer::JTablePeer;
  static jobject NewObject(jobject user, int callType, const QZEntryReturn *result);
};

class JQZBulkException : public JTablePeer<&kJQZBulkExceptionName> {
 public:
  using JTablePeer::JTablePeer;
  /* A new QZBulkException of the StatusInfo list of `status` and the
   * list of bulk results. */
  static jobject NewObject(jobject user, const QZStatusList *status, const QZBulkEntryReturnList *results);
};

class JXMLEntryReturn : public JTablePeer<&kJXMLEntryReturnName> {
 public:
  using JTablePeer::JTablePeer;
  /* A default XMLEntryReturn; the result's members are not carried over. */
  static jobject NewObject(const QZXMLEntryReturn *result);
};

QZJNI_END

#endif
