/*
 * The crossings of the form structures (forms_bridge.h). Where element
 * layouts agree the check is made here at compile time; qualifiers and
 * values differ in size, so those are rebuilt: on the way out as wire nodes
 * owned by the request's WireForms, on the way back as copies for the
 * caller (compound forms and qualifiers cross with the wire records,
 * wire/schema_bridge.h).
 */
#include "calls/forms_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/def_shape.h"
#include "wire/value_bridge.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "qzapi_status.h"
#include "wire/wire_call_forms.h"

namespace qz::calls {

namespace {

// An array of these elements is never converted: the same bytes are read through the wire type on
// a request and through the API type after a reply. The element sizes must therefore agree, or
// every element after the first would be read from the wrong place. A size that changes on one
// side only stops the build here.
static_assert(sizeof(QZPermissionStruct) == sizeof(QzPermissionStruct), "permission layout");
static_assert(sizeof(QZEntryListFieldStruct) == sizeof(QzEntryListFieldStruct), "query-list field layout");
static_assert(sizeof(QZSortStruct) == sizeof(QzSortStruct), "sort layout");
// Equal size alone would not notice members that were shifted or swapped, so the offsets of chosen
// members are compared as well.
static_assert(sizeof(QZIndexStruct) == sizeof(QzIndexStruct10) &&
                  offsetof(QZIndexStruct, indexName) == offsetof(QzIndexStruct10, indexName) &&
                  offsetof(QZIndexStruct, dataMappingUsageCnt) ==
                      offsetof(QzIndexStruct10, dataMappingUsageCnt),
              "index layout");
static_assert(sizeof(QZDataMappingInfoStruct) == sizeof(QzDataMappingInfoStruct) &&
                  offsetof(QZDataMappingInfoStruct, foreignKeyFieldIdList) ==
                      offsetof(QzDataMappingInfoStruct, foreignKeyFieldIdList) &&
                  offsetof(QZDataMappingInfoStruct, writeOrder) ==
                      offsetof(QzDataMappingInfoStruct, writeOrder),
              "data mapping layout");
// The nested mapping list is reached through this record after a hand-over, so its position must
// agree, and so must the mapping records checked above.
static_assert(sizeof(QZSchemaInheritanceStruct) == sizeof(QzSchemaInheritanceStruct) &&
                  offsetof(QZSchemaInheritanceStruct, dataMappingInfoList) ==
                      offsetof(QzSchemaInheritanceStruct, dataMappingInfoList),
              "inheritance layout");
static_assert(sizeof(QZNameType) == sizeof(QzNameType8) &&
                  sizeof(QZAccessNameType) == sizeof(QzAccessNameType),
              "name layout");
static_assert(sizeof(QZBoolean) == sizeof(QzBoolean) && sizeof(QZTimestamp) == sizeof(QzTimestamp),
              "scalar layouts");

// Copies just the list record, not its elements, so a pointer inside the result still refers to
// the caller's array. The result must not be released as a wire list, and the caller's array has
// to outlive its use.
template <class A, class W>
W ShareList(const A *list) {
  static_assert(sizeof(W) == sizeof(A), "list layout");
  W out = {};
  if (list != nullptr) std::memcpy(static_cast<void *>(&out), list, sizeof out);
  return out;
}

}  // namespace

/* ---- requests ---- */

WireForms::~WireForms() {
  for (void *p : blocks_) std::free(p);
}

// Zeroed memory that is recorded in blocks_ and freed by the destructor, so users of a block never
// free it themselves. Null means the allocation failed and nothing was recorded.
void *WireForms::Block(size_t size) {
  void *p = std::calloc(1, size);
  if (p != nullptr) blocks_.push_back(p);
  return p;
}

// The nodes belong to tree_, which the compound schema, archive and audit builders also use, so
// `out` may be used only while this WireForms lives.
bool WireForms::Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) {
  return tree_.Build(in, out);
}

bool WireForms::CompoundSchema(const QZCompoundSchema *in, QzCompoundSchema12 *out) {
  return BuildWireCompoundSchema(in, out, &tree_);
}

bool WireForms::PropList(const QZPropList *in, QzPropList *out) {
  *out = QzPropList{};
  // A count without an array is treated as an empty list and reported as success, not as an error.
  if (in == nullptr || in->numItems == 0 || in->propList == nullptr) return true;
  auto *props = static_cast<QzPropStruct *>(Block(in->numItems * sizeof(QzPropStruct)));
  if (props == nullptr) return false;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    props[i].prop = in->propList[i].prop;
    qz::wire::SetWireValue(&props[i].value, in->propList[i].value);
  }
  // The list is filled in only once the whole array is built, so a false return leaves it empty
  // instead of giving a count with no elements behind it.
  out->QzPropList_len = in->numItems;
  out->QzPropList_val = props;
  return true;
}

bool WireForms::ArchiveInfo(const QZArchiveInfoStruct *in, QzArchiveInfoStruct *out) {
  // Clearing first gives the tag, the options word and the unused part of the target defined
  // values, since the branches below set only what applies.
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  out->enable = in->enable;
  /* A directory target (its path in the record's union) travels alone:
   * the wire has targets 0 to 3 (form name, delete) and 4 or 8 (path). */
  if ((in->archiveType & kArchiveToDirectory) != 0) {
    // Masking drops bits 1 and 2 when a directory is named. For example, type 38 (4 + 2 + 32)
    // gives tag 4 and options 1, and the delete bit does not cross.
    out->archiveTarget.tag = in->archiveType & kArchiveToDirectory;
    // The path is borrowed, not copied, so the caller's string must stay in place while the wire
    // record is in use. A null path is replaced so that the wire record holds a valid string
    // pointer.
    out->archiveTarget.QzArchiveTarget_u.dirPath =
        const_cast<char *>(in->archiveDest.dirPath != nullptr ? in->archiveDest.dirPath : "");
  } else {
    // Type 67 (1 + 2 + 64) gives tag 3 and options 2. With type 2 alone the tag is 2 and the form
    // name stays zeroed.
    out->archiveTarget.tag = in->archiveType & (kArchiveToForm | kArchiveDelete);
    if ((in->archiveType & kArchiveToForm) != 0) {
      CopyFixedName(out->archiveTarget.QzArchiveTarget_u.formName, sizeof(QzNameType8),
               in->archiveDest.formName, sizeof in->archiveDest.formName);
    }
  }
  if ((in->archiveType & kArchiveNoAttachments) != 0) out->options |= 1;
  if ((in->archiveType & kArchiveNoDiaries) != 0) out->options |= 2;
  qz::wire::CopyDay(in->archiveTime, &out->archiveTime);
  CopyFixedName(out->archiveFrom, sizeof out->archiveFrom, in->archiveFrom, sizeof in->archiveFrom);
  // This result decides the whole call. On false the other members are already filled in, so the
  // record's contents do not show the failure.
  return tree_.Build(&in->query, &out->query);
}

bool WireForms::AuditInfo(const QZAuditInfoStruct *in, QzAuditInfoStruct14 *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  if (in == nullptr) return true;
  out->enable = in->enable;
  out->style = in->style;
  CopyFixedName(out->formName, sizeof out->formName, in->formName, sizeof in->formName);
  // The value crosses as it is, without being reduced to 0 or 1, and ApiAuditInfo assigns it back
  // the same way.
  out->auditMask = in->auditOnlyChangedFields;
  return tree_.Build(&in->query, &out->query);
}

QzPermissionList WirePermissions(const QZPermissionList *list) {
  return ShareList<QZPermissionList, QzPermissionList>(list);
}
QzEntryListFieldList WireEntryListFields(const QZEntryListFieldList *list) {
  return ShareList<QZEntryListFieldList, QzEntryListFieldList>(list);
}
QzSortList WireSorts(const QZSortList *list) { return ShareList<QZSortList, QzSortList>(list); }
QzIndexList10 WireIndexes(const QZIndexList *list) { return ShareList<QZIndexList, QzIndexList10>(list); }

/* ---- replies ---- */

int ApiArchiveInfo(const QzArchiveInfoStruct &wire, QZArchiveInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  const uint32_t tag = wire.archiveTarget.tag;
  // Reverses the request translation: tag 3 with options 2 becomes 3 + 64 = 67.
  QZULong32 type = tag;
  if ((wire.options & 1) != 0) type |= kArchiveNoAttachments;
  if ((wire.options & 2) != 0) type |= kArchiveNoDiaries;
  // The path and the form name share a union, so the tag alone tells which one may be read.
  if ((tag & kArchiveToDirectory) != 0) {
    // The caller gets its own copy, because the reply keeps its string and releases it separately.
    out->archiveDest.dirPath =
        strdup(wire.archiveTarget.QzArchiveTarget_u.dirPath != nullptr ? wire.archiveTarget.QzArchiveTarget_u.dirPath
                                                                       : "");
    // Nothing else has been allocated yet and the other members are still zero, so there is
    // nothing to undo.
    if (out->archiveDest.dirPath == nullptr) return QZ_MSG_NO_MEMORY;
  } else if ((tag & kArchiveToForm) != 0) {
    CopyFixedName(out->archiveDest.formName, sizeof out->archiveDest.formName,
             wire.archiveTarget.QzArchiveTarget_u.formName, sizeof(QzNameType8));
  }
  int rc = ApiQualifier(wire.query, &out->query);
  if (rc != 0) {
    // Only a directory target owns heap memory. For a form target the same union bytes hold the
    // name itself, and freeing them as a pointer would be invalid. The wire tag is tested because
    // the output's archiveType is not set until later.
    if ((tag & kArchiveToDirectory) != 0) std::free(out->archiveDest.dirPath);
    std::memset(static_cast<void *>(out), 0, sizeof *out);
    return rc;
  }
  out->enable = wire.enable;
  out->archiveType = type;
  qz::wire::CopyDay(wire.archiveTime, &out->archiveTime);
  CopyFixedName(out->archiveFrom, sizeof out->archiveFrom, wire.archiveFrom, sizeof wire.archiveFrom);
  return 0;
}

int ApiArchiveInfoList(const QzArchiveInfoList &wire, QZArchiveInfoList *out) {
  *out = QZArchiveInfoList{};
  int rc = BuildApiArray(wire.QzArchiveInfoList_len, wire.QzArchiveInfoList_val, &out->archiveInfoList,
                         [](const QzArchiveInfoStruct &w, QZArchiveInfoStruct *a) { return ApiArchiveInfo(w, a); },
                         FreeQZArchiveInfoStruct);
  // The count is set only when an array exists, so after a failure or an empty reply numItems
  // stays 0 and nobody walks a null pointer.
  if (rc == 0 && out->archiveInfoList != nullptr) out->numItems = wire.QzArchiveInfoList_len;
  return rc;
}

int ApiAuditInfo(const QzAuditInfoStruct14 &wire, QZAuditInfoStruct *out) {
  std::memset(static_cast<void *>(out), 0, sizeof *out);
  int rc = ApiQualifier(wire.query, &out->query);
  // The qualifier is the one step here that can fail, so it runs before the plain members are
  // copied, and a failure returns with those still zero.
  if (rc != 0) return rc;
  out->enable = wire.enable;
  out->style = wire.style;
  CopyFixedName(out->formName, sizeof out->formName, wire.formName, sizeof wire.formName);
  out->auditOnlyChangedFields = wire.auditMask;
  return 0;
}

int ApiAuditInfoList(const QzAuditInfoList14 &wire, QZAuditInfoList *out) {
  *out = QZAuditInfoList{};
  int rc = BuildApiArray(wire.QzAuditInfoList14_len, wire.QzAuditInfoList14_val, &out->auditInfoList,
                         [](const QzAuditInfoStruct14 &w, QZAuditInfoStruct *a) { return ApiAuditInfo(w, a); },
                         FreeQZAuditInfoStruct);
  if (rc == 0 && out->auditInfoList != nullptr) out->numItems = wire.QzAuditInfoList14_len;
  return rc;
}


// These wrappers each fix one pair of wire and API types for MoveList. Unlike the Api functions
// they do not copy elements, so the array must be read through `out` afterwards, not through the
// reply.
void MovePermissions(QzPermissionList *wire, QZPermissionList *out) { MoveList(wire, out); }
void MovePermissionsList(QzPermissionListList *wire, QZPermissionListList *out) { MoveList(wire, out); }
void MoveInternalIds(QzInternalIdList *wire, QZInternalIdList *out) { MoveList(wire, out); }
void MoveInternalIdsList(QzInternalIdListList *wire, QZInternalIdListList *out) { MoveList(wire, out); }
void MoveEntryListFields(QzEntryListFieldList *wire, QZEntryListFieldList *out) { MoveList(wire, out); }
// The elements here are lists themselves, so the inner list records change type along with the
// outer array and their layouts must agree too.
void MoveEntryListFieldsList(QzEntryListFieldListList *wire, QZEntryListFieldListList *out) {
  MoveList(wire, out);
}
void MoveSorts(QzSortList *wire, QZSortList *out) { MoveList(wire, out); }
void MoveSortsList(QzSortListList *wire, QZSortListList *out) { MoveList(wire, out); }
void MoveIndexes(QzIndexList10 *wire, QZIndexList *out) { MoveList(wire, out); }
void MoveIndexesList(QzIndexListList10 *wire, QZIndexListList *out) { MoveList(wire, out); }
// Inheritance records carry nested mapping lists, which is why the checks at the top compare the
// offset of that member as well as the sizes.
void MoveInheritance(QzSchemaInheritanceList *wire, QZSchemaInheritanceList *out) { MoveList(wire, out); }
void MoveInheritanceList(QzSchemaInheritanceListList *wire, QZSchemaInheritanceListList *out) {
  MoveList(wire, out);
}
void MoveNames(QzNameList8 *wire, QZNameList *out) { MoveList(wire, out); }
void MoveAccessNames(QzAccessNameList *wire, QZAccessNameList *out) { MoveList(wire, out); }
void MoveBooleans(QzBooleanList *wire, QZBooleanList *out) { MoveList(wire, out); }
void MoveTimestamps(QzTimestampList *wire, QZTimestampList *out) { MoveList(wire, out); }
void MoveUnsignedInts(QzUnsignedIntList *wire, QZUnsignedIntList *out) { MoveList(wire, out); }

}  // namespace qz::calls
