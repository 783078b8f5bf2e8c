/*
 * Field descriptors the bridge hands to the parser, printer and assignment
 * parser: the fields a text may name, with their limits.
 */
#ifndef QZ_JNI_PARSER_QUERY_FIELDS_H
#define QZ_JNI_PARSER_QUERY_FIELDS_H

#include "qzapi_defs.h"
#include "qzapi_types.h"

namespace qz::jni {

constexpr QZULong32 kStatusFieldId = 7;
constexpr QZULong32 kStatusHistoryFieldId = 15;
constexpr QZULong32 kWeightFieldId = 99;

struct QZQueryField {
  QZULong32 fieldId;
  char fieldName[255];
  QZULong32 dataType;        /* QZ_DATA_TYPE_* */
  QZFieldLimitStruct limits; /* owned */
};

struct QZQueryFieldList {
  QZULong32 numItems;
  QZQueryField *fieldList; /* owned */
};

QZULong32 qual_list_size(const QZQueryFieldList *list);
/* Entry `n` (from 0), or null. */
QZQueryField *qual_list_getNth(const QZQueryFieldList *list, long n);
void FreeQZQueryFieldStruct(QZQueryField *field, bool freeItself);
void FreeQZQueryFieldList(QZQueryFieldList *list, bool freeItself);

/* The name of field `id` in a buffer of the calling thread overwritten by
 * its next call: "WEIGHT" for 99, the id in decimal for an empty or blank name; null
 * when the id is not in the list. */
const char *GetNameFromId(QZULong32 id, const QZQueryFieldList *fields);
/* The id of the first field whose name, or id in decimal, equals `name`;
 * 0 when none. */
QZULong32 GetIdFromName(const char *name, const QZQueryFieldList *fields);

/* The first field with `id`, or null. */
const QZQueryField *FindFieldById(const QZQueryFieldList *fields, QZULong32 id);

}  // namespace qz::jni

#endif
