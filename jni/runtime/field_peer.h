/*
 * The peer of the Java Field: the parser's field list made from a Field[],
 * and field definitions fetched with QZGetField and QZGetMultipleFields
 * into Java Field objects.
 */
#ifndef QZ_JNI_RUNTIME_FIELD_PEER_H
#define QZ_JNI_RUNTIME_FIELD_PEER_H

#include "hand_peers.h"
#include "parser/query_fields.h"
#include "qzapi.h"

QZJNI_BEGIN

extern const char *const kJFieldName;

/* The outputs of a field definition, in request-flag order. */
enum FieldOutput {
  kFieldName = 0, kFieldMapping, kFieldDataType, kFieldOption, kFieldCreateMode, kFieldAuditOption,
  kFieldDefaultValue, kFieldPermissions, kFieldLimits, kFieldDisplayInstances, kFieldHelpText,
  kFieldTimestamp, kFieldOwner, kFieldLastChanged, kFieldChangeDiary, kFieldOutputs
};

class JField : public JHandPeer<&kJFieldName> {
 public:
  /* A new Field(form name, field id). */
  static jobject NewObject(const char *formName, QZInternalId fieldId);
  /* Field id, name (ObjectBase m_name, cut to 254), data type and limits
   * of a Field; null when either is null. */
  static qz::jni::QZQueryField *GetQZStruct(jobject field, qz::jni::QZQueryField *out);
  /* The parser's field list of a Field[] (null elements end the walk, the
   * later entries stay zero); null for a null list. */
  static qz::jni::QZQueryFieldList *GetQZList(jobject fields, qz::jni::QZQueryFieldList *list);

  /* Readers of one member of a given Field. */
  /* getFieldLimit read into the structure (left as it was for null). */
  static void GetFieldLimit(jobject field, QZFieldLimitStruct *limit);
  static QZInternalId GetFieldID(jobject field);
  static QZULong32 GetFieldType(jobject field);
  /* getForm into a 255-byte buffer (cut to 254; a null String leaves it). */
  static void GetSchemaName(jobject field, char *buffer);
  static QZULong32 GetOption(jobject field);
  static QZULong32 GetCreateMode(jobject field);
  static QZULong32 GetAuditOption(jobject field);
  static QZULong32 GetSetFieldOptions(jobject field);
  static unsigned char GetReservedIDOK(jobject field);
  /* getDefaultValue through the wrappers' Value (a null Value leaves it). */
  static void GetDefaultValue(jobject field, QZValueStruct *value);
  /* A field without a Java mapping has mapping type 1 (no detail); a
   * FieldMapping object is not read. */
  static void GetFieldMapping(jobject field, QZFieldMappingStruct *mapping);
  static void GetDisplayInstanceList(jobject field, QZDisplayInstanceList *list);

  /* Writers of one member. A field's data type, limits and mapping are not
   * written to a Java Field (SetFieldType, SetFieldLimit, SetFieldMap do
   * nothing). */
  static void SetFieldID(jobject field, QZInternalId id);
  static void SetSetFieldOptions(jobject field, QZULong32 value);
  static void SetFieldType(jobject, QZULong32) {}
  static void SetFieldLimit(jobject, const QZFieldLimitStruct *) {}
  static void SetFieldMap(jobject, const QZFieldMappingStruct *) {}

  static void SetFieldOption(jobject field, QZULong32 value);
  static void SetCreateMode(jobject field, QZULong32 value);
  static void SetAuditOption(jobject field, QZULong32 value);
  static void SetDefaultValue(jobject field, const QZValueStruct *value);
  static void SetDisplayInstanceList(jobject field, const QZDisplayInstanceList *list);

  /* One definition into `field` (flags[k] 1: output k asked for); the
   * user's last status is set and a return code of 2 or 3 throws
   * QZException. Returns the API's return code. */
  static int GetField(jobject proxy, jobject user, jobject field, const char *formName, QZInternalId fieldId,
                      const unsigned char flags[kFieldOutputs]);
  /* Several definitions into a new Field[] (*out; position i null when
   * field i does not exist). `flags` is a Java boolean[15]. Returns the
   * API's return code; the status list is the caller's. */
  static int GetMultipleFields(QZControlStruct *control, jobjectArray *out, const char *formName,
                               const QZInternalIdList *ids, jbooleanArray flags, QZStatusList *status);
};

QZJNI_END

#endif
