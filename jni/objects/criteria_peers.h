/*
 * Peers of the criteria, keys and list descriptors: each reads one kind of
 * Java criteria or key object into the plain arguments of a list, get or
 * multiple-object call of the client library, or builds the Java
 * descriptors of a list result (container list entries, form aliases). The
 * container owner lives here too; the container peer and the entry-point
 * peers share it.
 *
 * Arguments are the client library's: names in 255-byte arrays
 * (QZNameType, a longer text cut to 254 bytes), name and id lists
 * allocated for the caller (released with their FreeQZ* routines),
 * changed-since times and 64-bit Java numbers as their low 32 bits.
 * A null criteria or key leaves the arguments as each operation says
 * (emptied or untouched); no operation reports an error, and no Java
 * exception leaves a conversion.
 */
#ifndef QZ_JNI_OBJECTS_CRITERIA_PEERS_H
#define QZ_JNI_OBJECTS_CRITERIA_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

/* The selection flags of a criteria object (getParameters() "()[Z") as a
 * calloc'ed block of one byte (0 or 1) per flag, which the caller frees
 * with free(); the Java array is given back to the virtual machine before
 * the call returns. *flags is null (and *count 0) for a null criteria, a
 * missing or empty array or no memory. `count` may be null. */
void CopyCriteriaFlags(jobject criteria, int cls, int getParametersRow, unsigned char **flags, int *count);

/* The changed-since time of every list criteria (ListCriteriaBase). */
class JListCriteriaBase {
 public:
  explicit JListCriteriaBase(jobject object) : m_object(object) {}
  /* The seconds of the Timestamp in m_changedSince (low 32 bits); 0 when
   * the field is null or no object is wrapped. */
  QZTimestamp getTimestamp() const;
  static QZTimestamp GetTimestamp(jobject criteria) { return JListCriteriaBase(criteria).getTimestamp(); }

 private:
  jobject m_object;
};

class JWorkflowObjectListCriteria {
 public:
  /* Form name emptied and time zeroed first; a null criteria stops there.
   * Names from getWorkflowNames() (the list untouched when that is null),
   * the form name from getSchema(), the time from m_changedSince. */
  static void ConvertParameters(jobject criteria, QZNameList *names, char *formName, QZTimestamp *changedSince);
};

/* One owner of a container (type and 255-byte name). */
class JContainerOwner {
 public:
  /* ContainerOwner (ILjava/lang/String;)V: type first, then name. */
  static jobject NewObject(const char *name, int type);
  static jobject NewObject(const QZContainerOwnerObj &owner);
  /* A ContainerOwner[] of the list (null for a null list), built in one
   * local frame; the filling stops at the first element not built. */
  static jobjectArray NewObjects(const QZContainerOwnerObjList *list);
  /* The same as a java.util.List (the form the criteria and list entries
   * declare). */
  static jobject NewList(const QZContainerOwnerObjList *list);
  /* A null object sets the type to 0 and leaves the name; else getType()
   * and getName() (255 bytes). */
  static void GetQZStruct(jobject object, QZContainerOwnerObj &owner);
  /* `items`: a ContainerOwner[] or a java.util.List of them. The list is
   * emptied; a null or empty array leaves it empty; a null element stops
   * the walk (later entries zeroed, the count stays the length). */
  static QZContainerOwnerObjList *GetQZList(jobject items, QZContainerOwnerObjList *list);
};

class JContainerType {
 public:
  /* Zeroes the list; then one toInt() per element of `types` (a
   * ContainerType[] or a java.util.List; a null element leaves its number
   * 0). Gives the number of elements read. */
  static int GetValues(jobject types, QZContainerTypeList &list);
};

class JContainerCriteria {
 public:
  /* The selection flags (see CopyCriteriaFlags; the caller frees them). */
  static void ConvertParameters(jobject criteria, unsigned char **flags, int *count = nullptr);
  /* getReferenceTypes(): one number per ReferenceType (its int field
   * `type`); a null array leaves the list as it was. */
  static void GetReferenceTypes(jobject criteria, QZReferenceTypeList &types);
};

class JContainerListCriteria {
 public:
  static void GetModifiedAfter(jobject criteria, QZTimestamp *changedSince);
  static void GetContainerTypes(jobject criteria, QZContainerTypeList &types);
  static void GetContainerOwnerObjList(jobject criteria, QZContainerOwnerObjList &owners);
  /* getAttribute(): 0 or 1 (0 for a null criteria). */
  static QZULong32 GetAttribute(jobject criteria);
};

class JContainerMultiCriteria {
 public:
  static void GetModifiedAfter(jobject criteria, QZTimestamp *changedSince);
  static void GetContainerTypes(jobject criteria, QZContainerTypeList &types);
  static void GetContainerOwnerObjList(jobject criteria, QZContainerOwnerObjList &owners);
  static QZULong32 GetAttribute(jobject criteria);
  /* Container names from getContainerKeys(). */
  static void GetNameList(jobject criteria, QZNameList &names);
};

/* One entry of a container list result. */
class JContainerListInfo {
 public:
  /* ContainerListInfo (Ljava/lang/String;ILjava/util/List;)V from the
   * name, the type and the owners. */
  static jobject NewObject(const QZContainerInfo &info);
  /* Null for a null or empty list; else one element per entry, built in
   * one local frame. */
  static jobjectArray NewObjects(const QZContainerInfoList &list);
};

class JMenuCriteria {
 public:
  static void ConvertParameters(jobject criteria, unsigned char **flags, int *count = nullptr);
};

class JMenuListCriteria {
 public:
  /* A null criteria leaves every argument untouched; else the time, the
   * form names (getSchemaKeys()) and the active-link names
   * (getActiveLinkKeys()). */
  static void ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZNameList *formNames,
                                QZNameList *activeLinkNames);
};

class JSchemaCriteria {
 public:
  static void ConvertParameters(jobject criteria, unsigned char **flags, int *count = nullptr);
};

class JSchemaListCriteria {
 public:
  /* Form name emptied; a null criteria stops there. Form name, time
   * (getTimestampAsLong(), low 32 bits), form type and field ids (an empty
   * id list when getFieldIDs() is null). */
  static void ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZULong32 *formType, char *formName,
                                QZInternalIdList *fieldIds);
};

class JSchemaAliasesCriteria {
 public:
  /* The view label from getVuiLabel() (left as it was for a null String
   * or criteria), then the form-list arguments as JSchemaListCriteria. */
  static void ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZULong32 *formType, char *formName,
                                QZInternalIdList *fieldIds, char *viewLabel);
};

/* One entry of a form list with aliases. */
class JSchemaAliasInfo {
 public:
  /* Null when either text is null. */
  static jobject NewObject(const char *formName, const char *alias);
  /* Null when either list is null; else one element per form name (the
   * aliases list has the same count, as one list call gives them; a
   * shorter one leaves the later elements null). */
  static jobjectArray NewObjects(const QZNameList *formNames, const QZNameList *aliases);
};

class JViewCriteria {
 public:
  static void ConvertParameters(jobject criteria, unsigned char **flags, int *count = nullptr);
};

class JViewKey {
 public:
  /* Form name emptied; a null key stops there; else getFormName() and
   * getVUIId(). */
  static void ConvertParameters(jobject key, char *formName, QZInternalId *vuiId);
};

class JViewListCriteria {
 public:
  /* A null criteria leaves both arguments untouched. */
  static void ConvertParameters(jobject criteria, QZTimestamp *changedSince, char *formName);
};

class JSupportFileListCriteria {
 public:
  explicit JSupportFileListCriteria(jobject object) : m_object(object) {}
  /* Each gives 0 (or does nothing) when no object is wrapped. */
  void getName(char *name) const;
  QZTimestamp getTimestamp() const { return JListCriteriaBase(m_object).getTimestamp(); }
  QZULong32 getFileType() const;
  void setFileType(long long fileType) const;
  QZInternalId getFieldId() const;
  void setFieldId(int fieldId) const;

 private:
  jobject m_object;
};

class JFieldListCriteria {
 public:
  /* Form name emptied; a null criteria stops there; else form name, time
   * and field type (getFieldTypeAsLong(), low 32 bits). */
  static void ConvertParameters(jobject criteria, QZTimestamp *changedSince, QZULong32 *fieldType, char *formName);
  /* A null criteria leaves both untouched; else the form name and the
   * field ids (an empty id list when getFieldIDs() is null). */
  static void ConvertParameters(jobject criteria, char *formName, QZInternalIdList &fieldIds);
};

/* A ReferenceType[] into a list of numbers (each element's int field
 * `type`; a null element leaves its number 0); a null array leaves the
 * list as it was. */
void ReadReferenceTypes(jobject array, QZReferenceTypeList &types);

/* A new object of class `cls` (objc::) through constructor row `ctor`
 * "(ILjava/lang/String;)V"; null when it cannot be made. */
jobject NewWithNumberAndText(int cls, int ctor, int number, const char *text);

/* An int[] into an id list: count, calloc'ed copy (the array's local
 * reference deleted); an empty list for a null or empty array. */
void TakeIdList(JNIEnv *env, jobject ints, QZInternalIdList &ids);

QZJNI_END

#endif
