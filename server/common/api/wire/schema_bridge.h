/*
 * Compound forms and qualifiers between the caller's API structures and the
 * wire records (the client calls and the in-server calls use the same
 * ones). A join's qualifier differs in layout (wire values carry one member
 * more), so it is rebuilt: on the way out as nodes of the request's
 * WireQualifier, on the way back as a deep copy the caller owns; view and
 * vendor forms have one layout in both worlds.
 */
#ifndef QZ_WIRE_SCHEMA_BRIDGE_H
#define QZ_WIRE_SCHEMA_BRIDGE_H

#include <cstdint>
#include <cstdlib>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_defs.h"
#include "qzapi_qual.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_defs.h"
#include "wire/wire_index.h"

namespace qz::wire {

/* A schedule's day, member by member, between the caller's record and the
 * wire's (the two hold the same members in types of their own). */
inline void CopyDay(const QZDayStruct &from, QzDayStruct *to) {
  to->monthday = from.monthday;
  to->weekday = from.weekday;
  to->hourmask = from.hourmask;
  to->minute = from.minute;
}
inline void CopyDay(const QzDayStruct &from, QZDayStruct *to) {
  to->monthday = from.monthday;
  to->weekday = from.weekday;
  to->hourmask = from.hourmask;
  to->minute = from.minute;
}

/* The caller's compound form in the wire layout; the join qualifier's
 * nodes belong to `tree`. Null gives type 0. False: no memory or a join
 * qualifier nested too deep. */
bool BuildWireCompoundSchema(const QZCompoundSchema *in, QzCompoundSchema12 *out, WireQualifier *tree);

/* Reply members as the caller's records: deep copies into zeroed API
 * records (the reply stays as it was). 0, or 154 without memory (nothing
 * is left allocated in the output then). */
int ApiQualifier(const QzQualifierStruct8 &wire, QZQualifierStruct *out);
int ApiCompoundSchema(const QzCompoundSchema12 &wire, QZCompoundSchema *out);
int ApiCompoundSchemaList(const QzCompoundSchemaList12 &wire, QZCompoundSchemaList *out);
/* Property lists (their values differ in layout) copied for the caller. */
int ApiPropList(const QzPropList &wire, QZPropList *out);
int ApiPropListList(const QzPropListList &wire, QZPropListList *out);

/* Fills `count` API elements from wire elements with `one`; on failure the
 * elements made so far are released with `release` and the array freed
 * (the output stays null). */
template <class A, class W, class One, class Release>
int BuildApiArray(uint32_t count, const W *wire, A **out, One one, Release release) {
  *out = nullptr;
  if (count == 0 || wire == nullptr) return 0;
  auto *array = static_cast<A *>(qz::Calloc(count, sizeof(A)));
  if (array == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < count; ++i) {
    int rc = one(wire[i], &array[i]);
    if (rc != 0) {
      for (uint32_t j = 0; j < i; ++j) release(&array[j], 0);
      std::free(array);
      return rc;
    }
  }
  *out = array;
  return 0;
}

/* The form attributes of a set or create request, as the caller gave them
 * (the client's and the in-server calls fill their requests from these). */
struct SchemaAttributes {
  const QZCompoundSchema *schema;
  const QZPermissionList *groupList;
  const QZInternalIdList *admingrpList;
  const QZEntryListFieldList *getListFields;
  const QZSortList *sortList;
  const QZIndexList *indexList;
  const QZArchiveInfoStruct *archiveInfo;
  const QZAuditInfoStruct *auditInfo;
  const char *defaultVui;
  const char *helpText;
  const char *owner;
  const char *changeDiary;
  const QZPropList *objPropList;
};

}  // namespace qz::wire

#endif
