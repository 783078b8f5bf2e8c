/*
 * Form structures between the caller's API records and the wire records of
 * the definition calls: compound schemas (join qualifier rebuilt), property
 * lists (values differ in size), archive information (translated: target
 * tag, options word), audit information, qualifiers read back from a reply,
 * and the lists whose element layouts agree (permissions, ids, query-list
 * fields, sort and index lists, inheritance records), which are shared on
 * the way out and moved on the way back.
 *
 * Requests: a WireForms record builds what a request needs; it points into
 * the caller's structures and owns only the nodes it made, for as long as
 * it lives (one request).
 *
 * Replies: the Api* functions deep-copy a reply member into a zeroed API
 * record the caller will own (the reply stays as it was, released by the
 * frame); the Move* functions hand over an array of shared layout and
 * leave the reply's list empty. 0, or 154 without memory (nothing is left
 * allocated in the output then).
 */
#ifndef QZ_CALLS_FORMS_BRIDGE_H
#define QZ_CALLS_FORMS_BRIDGE_H

#include <string>
#include <vector>

#include "calls/call_frame.h"

#include "calls/list_calls.h"
#include "calls/def_shape.h"
#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_types.h"
#include "wire/wire_defs.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_header.h"
#include "wire/wire_index.h"
#include "wire/schema_bridge.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_user.h"

namespace qz::calls {

/* Archive type bits of the API record. */
constexpr QZULong32 kArchiveToForm = 1;
constexpr QZULong32 kArchiveDelete = 2;
constexpr QZULong32 kArchiveToDirectory = 4 | 8;
constexpr QZULong32 kArchiveNoAttachments = 32;
constexpr QZULong32 kArchiveNoDiaries = 64;

class WireForms {
 public:
  WireForms() = default;
  ~WireForms();
  WireForms(const WireForms &) = delete;
  WireForms &operator=(const WireForms &) = delete;

  /* Null gives type 0. False: no memory or a join qualifier nested too
   * deep. */
  bool CompoundSchema(const QZCompoundSchema *in, QzCompoundSchema12 *out);
  /* Null or empty gives an empty list. */
  bool PropList(const QZPropList *in, QzPropList *out);
  /* The archive translation: type bits 1 and 2 (or, for a directory, 4
   * and 8 alone) become the target tag, 32 and 64 the options bits 1 and
   * 2. Null gives a zeroed record. */
  bool ArchiveInfo(const QZArchiveInfoStruct *in, QzArchiveInfoStruct *out);
  /* Null gives a zeroed record; `auditOnlyChangedFields` is the wire's
   * audit mask. */
  bool AuditInfo(const QZAuditInfoStruct *in, QzAuditInfoStruct14 *out);
  bool Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out);

 private:
  void *Block(size_t size);
  WireQualifier tree_;
  std::vector<void *> blocks_;
};

/* Views of the caller's lists whose layouts agree (null: empty). */
QzPermissionList WirePermissions(const QZPermissionList *list);
QzEntryListFieldList WireEntryListFields(const QZEntryListFieldList *list);
QzSortList WireSorts(const QZSortList *list);
QzIndexList10 WireIndexes(const QZIndexList *list);

/* Reply members as the caller's records (deep copies); qualifiers and
 * compound forms cross with the wire records (wire/schema_bridge.h). */
using qz::wire::ApiCompoundSchema;
using qz::wire::ApiCompoundSchemaList;
using qz::wire::ApiQualifier;
using qz::wire::BuildApiArray;
using qz::wire::ApiPropList;
using qz::wire::ApiPropListList;
/* Reading back: the type is the target tag with 32 and 64 added for the
 * options bits 1 and 2; the form name or directory path follows the tag. */
int ApiArchiveInfo(const QzArchiveInfoStruct &wire, QZArchiveInfoStruct *out);
int ApiArchiveInfoList(const QzArchiveInfoList &wire, QZArchiveInfoList *out);
int ApiAuditInfo(const QzAuditInfoStruct14 &wire, QZAuditInfoStruct *out);
int ApiAuditInfoList(const QzAuditInfoList14 &wire, QZAuditInfoList *out);

/* Hand-overs of shared layouts: the reply's array becomes the caller's and
 * the reply's list is left empty. */
void MovePermissions(QzPermissionList *wire, QZPermissionList *out);
void MovePermissionsList(QzPermissionListList *wire, QZPermissionListList *out);
void MoveInternalIds(QzInternalIdList *wire, QZInternalIdList *out);
void MoveInternalIdsList(QzInternalIdListList *wire, QZInternalIdListList *out);
void MoveEntryListFields(QzEntryListFieldList *wire, QZEntryListFieldList *out);
void MoveEntryListFieldsList(QzEntryListFieldListList *wire, QZEntryListFieldListList *out);
void MoveSorts(QzSortList *wire, QZSortList *out);
void MoveSortsList(QzSortListList *wire, QZSortListList *out);
void MoveIndexes(QzIndexList10 *wire, QZIndexList *out);
void MoveIndexesList(QzIndexListList10 *wire, QZIndexListList *out);
void MoveInheritance(QzSchemaInheritanceList *wire, QZSchemaInheritanceList *out);
void MoveInheritanceList(QzSchemaInheritanceListList *wire, QZSchemaInheritanceListList *out);
void MoveNames(QzNameList8 *wire, QZNameList *out);
void MoveAccessNames(QzAccessNameList *wire, QZAccessNameList *out);
void MoveBooleans(QzBooleanList *wire, QZBooleanList *out);
void MoveTimestamps(QzTimestampList *wire, QZTimestampList *out);
void MoveUnsignedInts(QzUnsignedIntList *wire, QZUnsignedIntList *out);


}  // namespace qz::calls

#endif
