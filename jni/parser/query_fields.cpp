/*
 * Field descriptors: list access, release, and name/id look-ups.
 */
#include "query_fields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qz::jni {

// Reads, searches and releases the list of field descriptors. Searches take their bound from the
// size function, where a null list counts as empty, so they find nothing instead of failing. Ids
// and names are turned into each other by scanning from the front, so the first match wins.
QZULong32 qual_list_size(const QZQueryFieldList *list) { return list == nullptr ? 0 : list->numItems; }

QZQueryField *qual_list_getNth(const QZQueryFieldList *list, long n) {
  if (list == nullptr || list->fieldList == nullptr || n < 0 || n >= static_cast<long>(list->numItems)) {
    return nullptr;
  }
  return &list->fieldList[n];
}

// Releases what the limits own; the struct itself goes only on request, since entries of a list
// lie inside one shared array.
void FreeQZQueryFieldStruct(QZQueryField *field, bool freeItself) {
  if (field == nullptr) return;
  FreeQZFieldLimitStruct(&field->limits, QZ_FALSE);
  if (freeItself) std::free(field);
}

void FreeQZQueryFieldList(QZQueryFieldList *list, bool freeItself) {
  if (list == nullptr) return;
  if (list->fieldList != nullptr) {
    for (QZULong32 i = 0; i < list->numItems; ++i) FreeQZQueryFieldStruct(&list->fieldList[i], false);
    std::free(list->fieldList);
  }
  if (freeItself) {
    std::free(list);
  } else {
    // A list that stays is left empty, so releasing it again does nothing.
    list->numItems = 0;
    list->fieldList = nullptr;
  }
}

const QZQueryField *FindFieldById(const QZQueryFieldList *fields, QZULong32 id) {
  for (QZULong32 i = 0; i < qual_list_size(fields); ++i) {
    const QZQueryField *field = qual_list_getNth(fields, i);
    if (field != nullptr && field->fieldId == id) return field;
  }
  return nullptr;
}

const char *GetNameFromId(QZULong32 id, const QZQueryFieldList *fields) {
  /* One buffer per thread: a name stays while its thread calls nothing
   * else here. */
  static thread_local char name[255];
  // Answered before the search, so it works without a list entry.
  if (id == kWeightFieldId) {
    std::snprintf(name, sizeof name, "%s", "WEIGHT");
    return name;
  }
  const QZQueryField *field = FindFieldById(fields, id);
  if (field == nullptr) return nullptr;
  if (field->fieldName[0] == '\0' || std::strcmp(field->fieldName, " ") == 0) {
    std::snprintf(name, sizeof name, "%lu", static_cast<unsigned long>(id));
  } else {
    // The precision stops the read after 254 bytes, even if the name fills its array without a
    // terminator.
    std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof name - 1), field->fieldName);
  }
  return name;
}

// Name and id are tried entry by entry: a field named "12" that comes before the field with id 12
// is the one found for "12".
QZULong32 GetIdFromName(const char *name, const QZQueryFieldList *fields) {
  if (name == nullptr) return 0;
  for (QZULong32 i = 0; i < qual_list_size(fields); ++i) {
    const QZQueryField *field = qual_list_getNth(fields, i);
    char id[16];
    std::snprintf(id, sizeof id, "%lu", static_cast<unsigned long>(field->fieldId));
    if (std::strncmp(field->fieldName, name, sizeof field->fieldName) == 0 || std::strcmp(id, name) == 0) {
      return field->fieldId;
    }
  }
  return 0;
}

}  // namespace qz::jni
