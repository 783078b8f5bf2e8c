/*
 * Peers of the parts of field and form definitions: field limits (one
 * class per kind, dispatched on the data type), display instances, field
 * characteristics of active links, field mappings (dispatched on the field
 * type), compound schemas (dispatched on the schema type), indexes, archive
 * and audit settings.
 *
 * To Java: NewObject/NewObjects give a new local reference, null for a
 * missing structure, a kind without a Java class or an unresolved class.
 * From Java: the readers fill only what they read (callers hand in zeroed
 * structures) and leave the structure as it was for a null object.
 */
#ifndef QZ_JNI_OBJECTS_LIMIT_PEERS_H
#define QZ_JNI_OBJECTS_LIMIT_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

class JFieldLimitInfo {
 public:
  static jobject NewObject(const QZFieldLimitStruct *limit);
  static void GetValue(jobject object, QZFieldLimitStruct *limit);
};

#define QZ_LIMIT_PEER(peer, limits)                          \
  class peer {                                               \
   public:                                                   \
    static jobject NewObject(const limits *in);              \
    static limits *GetQZStruct(jobject object, limits *out); \
  };
QZ_LIMIT_PEER(JIntegerLimitInfo, QZIntegerLimitsStruct)
QZ_LIMIT_PEER(JRealLimitInfo, QZRealLimitsStruct)
QZ_LIMIT_PEER(JCharLimitInfo, QZCharLimitsStruct)
QZ_LIMIT_PEER(JDiaryLimitInfo, QZDiaryLimitsStruct)
QZ_LIMIT_PEER(JDecimalLimitInfo, QZDecimalLimitsStruct)
QZ_LIMIT_PEER(JAttachmentLimitInfo, QZAttachLimitsStruct)
QZ_LIMIT_PEER(JCurrencyLimitInfo, QZCurrencyLimitsStruct)
QZ_LIMIT_PEER(JTableLimitInfo, QZTableLimitsStruct)
QZ_LIMIT_PEER(JColumnLimitInfo, QZColumnLimitsStruct)
QZ_LIMIT_PEER(JViewLimits, QZViewLimits)
QZ_LIMIT_PEER(JDisplayLimits, QZDisplayLimits)
#undef QZ_LIMIT_PEER

class JEnumLimitInfo {
 public:
  static jobject NewObject(const QZEnumLimitsStruct *limits);
  static void GetEnumValues(jobject object, QZEnumLimitsStruct *limits);
};

class JDisplayInstanceInfo {
 public:
  static jobject NewObject(const QZDisplayInstanceStruct *instance);
  static jobjectArray NewObjects(const QZDisplayInstanceList *list);
  static void GetQZList(jobjectArray array, QZDisplayInstanceList &list);
};

class JDisplayInstanceList {
 public:
  static jobject NewObject(const QZDisplayInstanceList *list);
  static void GetCommonProperties(jobject object, QZDisplayInstanceList &list);
  static void GetDisplayInstances(jobject object, QZDisplayInstanceList &list);
};

class JFieldCharacteristicsInfo {
 public:
  explicit JFieldCharacteristicsInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZFieldCharacteristics *in);
  static QZFieldCharacteristics *GetQZStruct(jobject object, QZFieldCharacteristics *out);
  /* 0 without a wrapped object. */
  int getOption() const;
  void setOption(int option) const;

 private:
  jobject m_object;
};

class JFieldMappingInfo {
 public:
  static jobject NewObject(const QZFieldMappingStruct *mapping);
  static void GetValue(jobject object, QZFieldMappingStruct *mapping);
};

class JIndexInfo {
 public:
  /* Null for an index of more than 16 fields. */
  static jobject NewObject(const QZIndexStruct *index);
  static jobjectArray NewObjects(const QZIndexList *list);
  /* Null, with no field ids, for a Java index of more than 16 fields: the
   * structure holds 16. */
  static QZIndexStruct *GetQZStruct(jobject object, QZIndexStruct *index);
  /* False when an element was refused (its entry stays without fields). */
  static bool GetQZList(jobjectArray array, QZIndexList &list);
};

class JCompoundSchemaInfo {
 public:
  static jobject NewObject(const QZCompoundSchema *schema);
  static jobjectArray NewObjects(const QZCompoundSchemaList *list);
  static void GetValue(jobject object, QZCompoundSchema *schema);
};

class JArchiveInfo {
 public:
  explicit JArchiveInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZArchiveInfoStruct *archive);
  static QZArchiveInfoStruct *GetQZStruct(jobject object, QZArchiveInfoStruct *archive);
  /* The enable setting (0 without a wrapped object). */
  long long getEnable() const;
  void setEnable(long long enable) const;

 private:
  jobject m_object;
};

class JAuditInfo {
 public:
  explicit JAuditInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZAuditInfoStruct *audit);
  static QZAuditInfoStruct *GetQZStruct(jobject object, QZAuditInfoStruct *audit);
  /* The enable setting (0 without a wrapped object). */
  long long getEnable() const;
  void setEnable(long long enable) const;

 private:
  jobject m_object;
};

QZJNI_END

#endif
