/*
 * Field definitions between the caller's API structures and the wire
 * records of the field calls: mappings, default values, permission lists,
 * limits of every data type and display-instance lists.
 *
 * Mappings, permission lists and most limit arms have the same layout in
 * both worlds and are shared (requests) or moved (replies) as they are.
 * Property lists, display instances and value lists differ (a wire value
 * carries one member more), and qualifiers of table and query-menu limits
 * are rebuilt node by node, so those cross through arrays this layer
 * builds: a request's arrays belong to a FieldRequestParts record that
 * lives as long as the request; a reply's are handed to the caller and the
 * reply is left without them.
 */
#ifndef QZ_CALLS_FIELDS_BRIDGE_H
#define QZ_CALLS_FIELDS_BRIDGE_H

#include <memory>
#include <vector>

#include "calls/list_calls.h"
#include "qzapi_defs.h"
#include "qzapi_types.h"
#include "wire/wire_records.h"

namespace qz::calls {

/* What one request needs beyond the caller's own data. */
class FieldRequestParts {
 public:
  FieldRequestParts() = default;
  ~FieldRequestParts();
  FieldRequestParts(const FieldRequestParts &) = delete;
  FieldRequestParts &operator=(const FieldRequestParts &) = delete;

  /* Each: null gives the empty or zeroed form. False: no memory (what was
   * built so far is still released with this record). */
  bool Limit(const QZFieldLimitStruct *limit, QzFieldLimitStruct14 *out);
  bool Display(const QZDisplayInstanceList *list, QzDisplayInstanceList *out);
  bool Props(const QZPropList *list, QzPropList *out);

  /* A zeroed array of `count` elements released with this record. */
  void *Array(size_t count, size_t size);

 private:
  std::vector<void *> blocks_;
  std::vector<std::unique_ptr<WireQualifier>> qualifiers_;
};

/* Shared views of the caller's structures (null: empty or zeroed). */
QzFieldMappingStruct10 WireMapping(const QZFieldMappingStruct *mapping);
QzPermissionList WirePermissions(const QZPermissionList *list);
/* A shallow view of a value: null, and a text-like value without text,
 * travel as the null value. */
QzValueStruct WireDefault(const QZValueStruct *value);

/* Reply members moved into the caller's structures; the reply member is
 * left empty so that releasing the reply frees nothing the caller owns.
 * The list forms return 0 or 154 (no memory: the output stays empty and
 * the reply keeps its members). */
void TakeMapping(const QzFieldMappingStruct10 &wire, QZFieldMappingStruct *out);
void TakeValue(QzValueStruct *wire, QZValueStruct *out);
void TakePermissions(QzPermissionList *wire, QZPermissionList *out);
/* The qualifier of a table or query-menu limit stays with the reply; the
 * caller's limit gets an empty qualifier in its place. */
void TakeLimit(QzFieldLimitStruct14 *wire, QZFieldLimitStruct *out);
int TakeProps(QzPropList *wire, QZPropList *out);
int TakeDisplay(QzDisplayInstanceList *wire, QZDisplayInstanceList *out);

int TakeValueList(QzValueList *wire, QZValueList *out);
int TakeLimitList(QzFieldLimitList14 *wire, QZFieldLimitList *out);
int TakeDisplayListList(QzDisplayInstanceListList *wire, QZDisplayInstanceListList *out);
void TakeMappingList(QzFieldMappingList10 *wire, QZFieldMappingList *out);
void TakePermissionListList(QzPermissionListList *wire, QZPermissionListList *out);

/* A counted text of a reply made NUL-terminated in place (a server may
 * count the text without its terminator); a text that cannot be grown is
 * dropped. TakeText then moves it out, leaving the reply without it. */
void TerminateText(uint32_t *length, char **text);
void TerminateTexts(QzTextStringList *list);
char *TakeText(uint32_t *length, char **text);

/* The reply's id, word, flag, time and name lists, whose elements have the
 * caller's layout: the array moves as it is. */
void TakeIds(QzInternalIdList *wire, QZInternalIdList *out);
void TakeWords(QzUnsignedIntList *wire, QZUnsignedIntList *out);
void TakeFlags(QzBooleanList *wire, QZBooleanList *out);
void TakeTimes(QzTimestampList *wire, QZTimestampList *out);
void TakeNames(QzNameList8 *wire, QZNameList *out);
void TakeAccessNames(QzAccessNameList *wire, QZAccessNameList *out);

}  // namespace qz::calls

#endif
