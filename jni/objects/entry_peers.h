/*
 * Peers of entries and of the results of entry-level calls: entries and
 * their field values, entry keys, the criteria and descriptors of entry
 * lists, entry points of applications, and the compact, SQL, process and
 * statistics results.
 *
 * An entry id (one 16-byte part for a plain form, several for a join form)
 * crosses as one Java String of its parts joined by "|". Values inside
 * entries and results go through JValue.
 *
 * To Java: NewObject/NewObjects give a new local reference (null for a
 * missing structure or a class that did not resolve). From Java: the
 * readers fill structures the caller owns (released with their FreeQZ*
 * routines) and fill only what they read. Java exceptions never leave a
 * conversion.
 */
#ifndef QZ_JNI_OBJECTS_ENTRY_PEERS_H
#define QZ_JNI_OBJECTS_ENTRY_PEERS_H

#include <cstddef>

#include "peer_objects.h"

QZJNI_BEGIN

/* The parts of an entry id joined by "|" into `buffer` of `size` bytes
 * (a part is at most its 16 bytes). False, with the buffer empty, when the
 * joined text and its terminator do not fit: nothing is written past
 * `size`. */
bool JoinEntryId(const QZEntryIdList &id, char *buffer, size_t size);

class JEntryItem {
 public:
  static jobject NewObject(const QZFieldValueStruct *fieldValue);
  /* An EntryItem[] of the list (null for a null list). */
  static jobjectArray NewObjects(const QZFieldValueList *list);
  /* _fieldID and _value of one EntryItem (a null Value leaves the value). */
  static void GetValue(jobject item, QZFieldValueStruct *fieldValue);
  /* A null array leaves the list; else count = its length, a null element
   * stops the walk (later entries zeroed). */
  static void GetValue(jobjectArray items, QZFieldValueList *list);
};

class JEntry {
 public:
  /* Entry (form name, entry id, items). */
  static jobject NewObject(const QZEntryListFieldValueStruct *entry, const char *formName);
  /* One Entry per element, each built in its own local frame. */
  static jobjectArray NewObjects(const QZEntryListFieldValueList *list, const char *formName);
  /* One Entry per value list: id i from `ids` (a String[]), present flag i
   * from `exists` (an index past either gives a null id or false). */
  static jobjectArray NewObjects(jobjectArray ids, const QZFieldValueListList *values, const char *formName,
                                 const QZBooleanList &exists);
  static void SetEntryID(jobject entry, const char *id);
  static jobject GetEntryID(jobject entry);
  /* The form name emptied, then getSchemaID() (255 bytes). */
  static void GetSchemaID(jobject entry, char *formName);
  static void SetValue(jobject entry, const QZFieldValueList *list);
  /* getEntryItems() into the list (left as it was for a null object or
   * a null array). */
  static void GetValue(jobject entry, QZFieldValueList &list);
};

class JEntryKey {
 public:
  static jobject GetEntryID(jobject key);
  static jobject GetSchemaID(jobject key);
};

class JEntryListCriteria {
 public:
  /* Form name emptied; a null criteria stops there. Then the form name,
   * the qualifier (left as it was for a null _qualifier), the sort list,
   * first and maximum retrieve. */
  static void ConvertParameters(jobject criteria, char *formName, QZQualifierStruct &qualifier, QZSortList &sortList,
                                QZULong32 *firstRetrieve, QZULong32 *maxRetrieve);
  static void GetSchemaID(jobject criteria, char *formName);
  /* _entriesToRetrieve (a String[] of joined ids). */
  static jobject GetEntryIDList(jobject criteria);
  static void GetEntryIDList(jobject criteria, QZEntryIdListList &ids);
};

class JEntryListFieldInfo {
 public:
  static jobject NewObject(const QZEntryListFieldStruct *field);
  /* Null for a null or empty list; else built in one local frame. */
  static jobjectArray NewObjects(const QZEntryListFieldList *list);
  /* Field id, column width and separator (at most 9 characters). */
  static void GetQZStruct(jobject object, QZEntryListFieldStruct *field);
  /* `items`: an EntryListFieldInfo[] or a java.util.List of them; a null
   * `items` leaves the list; the count is the length, a null element
   * leaves its entry zeroed. */
  static void GetQZList(jobject items, QZEntryListFieldList &list);
  /* The same walk, keeping only each element's field id. */
  static void getFieldIds(jobject items, QZInternalIdList &ids);
  static QZInternalId getFieldId(jobject object);
};

class JEntryCriteria {
 public:
  /* From getEntryListFieldInfo(); a null criteria leaves the output. */
  static void GetResultFields(jobject criteria, QZInternalIdList &ids);
  static void GetEntryListFieldInfos(jobject criteria, QZEntryListFieldList &list);
};

class JEntryListInfo {
 public:
  /* EntryListInfo (entry id, short description). Consumes the entry: its
   * id list is released (count 0) and its short description freed (null),
   * so a later release of the list frees nothing twice. */
  static jobject NewObject(QZEntryListStruct *entry);
  /* Null for a null or empty list; consumes every entry. */
  static jobjectArray NewObjects(QZEntryListList *list);
  static jobject GetEntryID(jobject object);
};

/* Setters of one member of a given EntryPointInfo. */
class JEntryPointInfo {
 public:
  static void SetName(jobject info, const char *text);
  static void SetType(jobject info, int type);
  static void SetEntryPointDisplayLabel(jobject info, const char *text);
  static void SetOwnerAppName(jobject info, const char *text);
  static void SetOwnerAppDisplayLabel(jobject info, const char *text);
  static void SetPermissionInfo(jobject info, const QZPermissionList &list);
  static void SetOwnerObjList(jobject info, const QZContainerOwnerObjList &list);
  static void SetDescription(jobject info, const char *text);
  static void SetHelpText(jobject info, const char *text);
  static void SetTimestamp(jobject info, long long seconds);
  static void SetProperties(jobject info, const QZPropList &list);
};

class JEntryPointMultiCriteria {
 public:
  /* The attribute flags as a calloc'ed copy the caller frees (see
   * CopyCriteriaFlags). */
  static void ConvertParameters(jobject criteria, unsigned char **flags, int *count = nullptr);
  /* getReferenceTypes(): one number per ReferenceType; a null array leaves
   * the list as it was. */
  static void GetReferenceTypes(jobject criteria, QZReferenceTypeList &types);
};

class JEntryPointMultiListCriteria {
 public:
  static void GetNameList(jobject criteria, QZNameList &names);
  static void GetModifiedAfter(jobject criteria, QZTimestamp *changedSince);
  static void GetVUIType(jobject criteria, QZULong32 *vuiType);
  static void GetDisplayTag(jobject criteria, char *displayTag);
  static void GetAttribute(jobject criteria, QZULong32 *attribute);
};

/* The compact form of an entry list with field values: the field ids
 * once, one entry id per entry and one row of values per entry. */
class JCompactQueryResult {
 public:
  /* Null for a null or empty list. The field ids and the row length come
   * from the first entry; an entry with fewer values gives a shorter row. */
  static jobject NewObject(const QZEntryListFieldValueList *list);
  static void SetContents(jobject result, int row, const QZValueList *values);
  /* A String[] of the joined entry ids, built in one local frame through
   * a work buffer sized for the longest id of the list; an id that does
   * not fit stays a null element. */
  static jobjectArray GetEntryIds(const QZEntryListFieldValueList *list);
  static jobject ExtractFieldIds(const QZEntryListFieldValueStruct *entry);
  static jobject ExtractEntryId(const QZEntryListFieldValueStruct *entry);
  static jobjectArray ExtractValues(const QZEntryListFieldValueStruct *entry);
};

class JSQLResult {
 public:
  /* SQLResult of the row count, then one setContents per row. */
  static jobject NewObject(const QZValueListList *rows);
  static void SetContents(jobject result, int row, const QZValueList *values);
  static void SetNumberOfMatches(jobject result, QZULong32 count);
};

class JProcessResult {
 public:
  static jobject NewObject(int status, const char *output);
};

class JStatisticsResultInfo {
 public:
  static jobject NewObject(const QZStatisticsResultStruct &result);
  /* Null for a null list; else built in one local frame. */
  static jobjectArray NewObjects(const QZStatisticsResultList *list);
};

QZJNI_END

#endif
