/*
 * Deep copies of the definition-object types other than field limits, field
 * and view definitions (defs_copy_field.cpp) and character menus
 * (defs_copy_menu.cpp): forms, indexes, archive and audit settings, workflow
 * attachments, containers and references, images, support files, object trees
 * and export items.
 *
 * Each copy first takes its source byte for byte, then empties every owned
 * member of the destination and only then allocates the copies, so that the
 * destination is releasable at every step; a failure releases what was built
 * and is returned (300 when memory ran out).
 */
#include "qzapi_defs.h"
#include "structs/struct_util.h"

using qz::CopyList;
using qz::CopyPlainList;
using qz::Zero;

namespace {

bool ArchivesToDirectory(QZULong32 archiveType) { return (archiveType & QZ_ARCHIVE_DIR_MASK) != 0; }

/* One reference of a container: its two texts and, for an external reference,
 * its group list and value. */
int CopyReference(QZReferenceStruct *dst, const QZReferenceStruct *src) {
  *dst = *src;
  dst->label = nullptr;
  dst->description = nullptr;
  const bool external = src->reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL;
  if (external) Zero(&dst->reference.u.extRef);
  int rc = qz::CopyText(dst->label, src->label);
  if (rc == 0) rc = qz::CopyText(dst->description, src->description);
  if (rc == 0 && external) {
    rc = CopyQZInternalIdList(&dst->reference.u.extRef.groupList, &src->reference.u.extRef.groupList);
    if (rc == 0) rc = CopyQZValueStruct(&dst->reference.u.extRef.value, &src->reference.u.extRef.value);
  }
  if (rc != 0) FreeQZReferenceStruct(dst, 0);
  return rc;
}

}  // namespace

/* ---- forms ---- */

int CopyQZCompoundSchema(QZCompoundSchema *destination, const QZCompoundSchema *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  if (source->schemaType != QZ_SCHEMA_JOIN) return 0;
  Zero(&destination->u.join.joinQual);
  int rc = CopyQZQualifierStruct(&destination->u.join.joinQual, &source->u.join.joinQual);
  if (rc != 0) FreeQZCompoundSchema(destination, 0);
  return rc;
}

/* Runs out of memory: 300 with the destination empty (the failure is
 * reported, not hidden behind an empty list). */
int CopyQZIndexList(QZIndexList *destination, const QZIndexList *source) {
  return CopyPlainList(destination, source, &QZIndexList::indexList, true);
}

/* A failed directory path or query is reported and leaves the destination
 * zeroed. */
int CopyQZArchiveInfoStruct(QZArchiveInfoStruct *destination, const QZArchiveInfoStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  *destination = *source;
  const bool toDirectory = ArchivesToDirectory(source->archiveType);
  if (toDirectory) destination->archiveDest.dirPath = nullptr;
  Zero(&destination->query);
  int rc = 0;
  if (toDirectory) rc = qz::CopyText(destination->archiveDest.dirPath, source->archiveDest.dirPath);
  if (rc == 0) rc = CopyQZQualifierStruct(&destination->query, &source->query);
  if (rc != 0) FreeQZArchiveInfoStruct(destination, 0);
  return rc;
}

/* A failed query is reported and leaves the destination zeroed. */
int CopyQZAuditInfoStruct(QZAuditInfoStruct *destination, const QZAuditInfoStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  *destination = *source;
  Zero(&destination->query);
  int rc = CopyQZQualifierStruct(&destination->query, &source->query);
  if (rc != 0) FreeQZAuditInfoStruct(destination, 0);
  return rc;
}

/* ---- workflow attachment ---- */

int CopyQZWorkflowConnectStruct(QZWorkflowConnectStruct *destination,
                                const QZWorkflowConnectStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  destination->u.schemaList = nullptr; /* owned only by type 1 */
  if (source->type != 1) return 0;
  return qz::CopyPtr(destination->u.schemaList, source->u.schemaList, CopyQZNameList, FreeQZNameList);
}

/* ---- containers and references ---- */

int CopyQZContainerOwnerObjList(QZContainerOwnerObjList *destination,
                                const QZContainerOwnerObjList *source) {
  return CopyPlainList(destination, source, &QZContainerOwnerObjList::containerOwnerObjList, false);
}

int CopyQZContainerOwnerObjIdList(QZContainerOwnerObjIdList *destination,
                                  const QZContainerOwnerObjIdList *source) {
  return CopyPlainList(destination, source, &QZContainerOwnerObjIdList::containerOwnerObjIdList,
                       false);
}

int CopyQZContainerTypeList(QZContainerTypeList *destination, const QZContainerTypeList *source) {
  return CopyPlainList(destination, source, &QZContainerTypeList::containerTypeList, true);
}

int CopyQZReferenceTypeList(QZReferenceTypeList *destination, const QZReferenceTypeList *source) {
  return CopyPlainList(destination, source, &QZReferenceTypeList::referenceTypeList, true);
}

int CopyQZReferenceList(QZReferenceList *destination, const QZReferenceList *source) {
  return CopyList(destination, source, &QZReferenceList::referenceList, CopyReference,
                  FreeQZReferenceStruct);
}

/* ---- images and support files ---- */

int CopyQZImageDataStruct(QZImageDataStruct *destination, const QZImageDataStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  return qz::CopyFlatArray(destination->numItems, destination->bytes, source->numItems,
                           static_cast<const unsigned char *>(source->bytes));
}

int CopyQZSupportFileInfoStruct(QZSupportFileInfoStruct *destination,
                                const QZSupportFileInfoStruct *source) {
  if (qz::CopyTrivial(destination, source)) return 0;
  *destination = *source;
  destination->buffer = nullptr;
  if (source->bufSize == 0 || source->buffer == nullptr) return 0;
  auto *block = static_cast<unsigned char *>(qz::Calloc(source->bufSize, 1));
  if (block == nullptr) return qz::kCopyNoMemory;
  std::memcpy(block, source->buffer, source->bufSize);
  destination->buffer = block;
  return 0;
}

int CopyQZSupportFileInfoList(QZSupportFileInfoList *destination,
                              const QZSupportFileInfoList *source) {
  return CopyList(destination, source, &QZSupportFileInfoList::supportFileInfoList,
                  CopyQZSupportFileInfoStruct, FreeQZSupportFileInfoStruct);
}

/* ---- object trees and export items ---- */

int CopyQZObjectInfoStruct(QZObjectInfoStruct *destination, const QZObjectInfoStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->type = source->type;
  destination->subType = source->subType;
  std::memcpy(destination->name, source->name, sizeof destination->name);
  std::memcpy(destination->extraName, source->extraName, sizeof destination->extraName);
  return CopyQZObjectInfoList(&destination->childList, &source->childList);
}

int CopyQZObjectInfoList(QZObjectInfoList *destination, const QZObjectInfoList *source) {
  return CopyList(destination, source, &QZObjectInfoList::objectInfoList,
                  CopyQZObjectInfoStruct, FreeQZObjectInfoStruct, 10);
}

int CopyQZStructItemStruct(QZStructItemStruct *destination, const QZStructItemStruct *source) {
  if (destination == nullptr) return 0;
  Zero(destination);
  if (source == nullptr) return 0;
  destination->type = source->type;
  std::memcpy(destination->name, source->name, sizeof destination->name);
  return CopyQZNameList(&destination->selectedElements, &source->selectedElements);
}

namespace {
void ReleaseStructItem(QZStructItemStruct *item, unsigned char) {
  FreeQZNameList(&item->selectedElements, 0);
}
}  // namespace

int CopyQZStructItemList(QZStructItemList *destination, const QZStructItemList *source) {
  return CopyList(destination, source, &QZStructItemList::structItemList,
                  CopyQZStructItemStruct, ReleaseStructItem, 10);
}
