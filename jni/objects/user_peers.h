/*
 * Peers of the results and arguments of the calls on users, groups, roles,
 * localized values, alerts, external field candidates and export items
 * (UserInfo, GroupInfo, RoleInfo, LocalizedRequestInfo, LocalizedValueInfo,
 * AlertMessageInfo, ExtFieldCandidatesInfo, StructItemInfo), and of the
 * references of containers (ReferenceBase with its kinds ReferenceInfo, by
 * name, and ExternalReferenceInfo, external) and reference types
 * (ReferenceType).
 *
 * To Java: NewObject/NewObjects give a new local reference, null for a
 * missing structure or a class that did not resolve; arrays are filled
 * inside one local frame.
 * From Java: the readers fill a structure the caller owns (callers hand in
 * zeroed structures) and leave it as it was for a null object or array;
 * what they allocate is released with its FreeQZ* routine.
 */
#ifndef QZ_JNI_OBJECTS_USER_PEERS_H
#define QZ_JNI_OBJECTS_USER_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

class JUserInfo {
 public:
  static jobject NewObject(const QZUserInfoStruct *user);
  /* Null for a null or empty list; a user that cannot be built leaves its
   * element null. */
  static jobjectArray NewObjects(const QZUserInfoList *list);
};

/* The Java group carries one name: the group's first name (empty without
 * one). */
class JGroupInfo {
 public:
  static jobject NewObject(const QZGroupInfoStruct *group);
  static jobjectArray NewObjects(const QZGroupInfoList *list);
};

class JRoleInfo {
 public:
  static jobject NewObject(const QZRoleInfoStruct *role);
  /* All or nothing: null when a role cannot be built or stored; an empty
   * list gives an array of length 0. */
  static jobjectArray NewObjects(const QZRoleInfoList *list);
};

class JLocalizedRequestInfo {
 public:
  /* Zeroes the request first; the numbers read depend on the message
   * type. */
  static void GetQZStruct(jobject object, QZLocalizedRequestStruct *request);
  static void GetQZList(jobjectArray array, QZLocalizedRequestList *list);
};

class JLocalizedValueInfo {
 public:
  /* A null value or timestamp goes to Java as null. */
  static jobject NewObject(const QZValueStruct *value, const QZTimestamp *timestamp);
  /* Element i pairs value i and timestamp i of the lists given (the two,
   * when both are given, are parallel); null for no element. */
  static jobjectArray NewObjects(const QZValueList *values, const QZTimestampList *timestamps);
};

class JAlertMessageInfo {
 public:
  /* Null pointers give a null timestamp, 0 for the numbers and empty
   * Strings for the texts. */
  static jobject NewObject(const QZTimestamp *timestamp, const QZULong32 *sourceType, const QZULong32 *priority,
                           const char *alertText, const char *sourceTag, const char *serverName,
                           const char *serverAddr, const char *formName, const char *objectId);
};

class JExtFieldCandidatesInfo {
 public:
  /* Null without a mapping or a limit. */
  static jobject NewObject(const QZFieldMappingStruct *mapping, const QZFieldLimitStruct *limit,
                           QZULong32 dataType);
  /* The three parallel lists; null when one is missing. */
  static jobjectArray NewObjects(const QZFieldMappingList *mappings, const QZFieldLimitList *limits,
                                 const QZUnsignedIntList *dataTypes);
};

class JStructItemInfo {
 public:
  static void GetQZList(jobjectArray array, QZStructItemList &list);
};

class JReferenceBase {
 public:
  /* By the reference's data type; null (and a line on standard output)
   * for a data type of neither kind. */
  static jobject NewObject(const QZReferenceStruct &reference);
  /* Null for an empty list. */
  static jobjectArray NewObjects(const QZReferenceList &list);
  static void GetValue(jobject object, QZReferenceStruct &reference);
  static void GetValues(jobjectArray array, QZReferenceList &list);
};

class JReferenceInfo {
 public:
  static jobject NewObject(const QZReferenceStruct &reference);
  /* The name into `name` (255 bytes; empty for a null String). */
  static void GetValue(jobject object, char *name);
};

class JExternalReference {
 public:
  static jobject NewObject(const QZReferenceStruct &reference);
  static void GetValue(jobject object, QZExtReferenceStruct &reference);
};

class JReferenceType {
 public:
  /* A null element leaves its number 0. */
  static void GetValues(jobjectArray array, QZReferenceTypeList &list);
};

QZJNI_END

#endif
