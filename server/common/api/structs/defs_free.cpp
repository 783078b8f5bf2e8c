/*
 * Release routines of the definition-object types: forms, field mappings,
 * inheritance, indexes, archive and audit settings, field limits, display
 * instances, field and view definitions, character menus, workflow
 * attachments, escalation times, containers and references, images, support
 * files, object trees and export items.
 *
 * Each routine frees what its structure owns, nulls every pointer it freed and,
 * with freeItself false, leaves the structure in its documented reset state so
 * that releasing it again does nothing.
 */
#include <cstring>

#include "qzapi_defs.h"
#include "structs/struct_util.h"
#include "structs/union_arms.h"

namespace {

/* Ends a release that leaves the structure all zeros when it is kept. */
template <class T>
void FinishReleaseZeroed(T *value, QZBoolean freeItself) {
  // The block must come from malloc or a relative of it, since std::free takes it back. The return
  // is needed too: the memset below would otherwise write into memory already given up.
  if (freeItself) {
    std::free(value);
    return;
  }
  // Clears the whole structure, counts and type members included, so a second release finds null
  // pointers and empty lists. Owned members have to be released before this point, because their
  // addresses are lost here.
  std::memset(value, 0, sizeof *value);
}

/* Ends a release that, when the structure is kept, only resets its type
 * member to `none` (the union it selected is released already). */
template <class T>
void FinishReleaseTagged(T *value, QZBoolean freeItself, QZULong32 T::*tag, QZULong32 none) {
  if (freeItself) {
    std::free(value);
    return;
  }
  // Only the type member is written; whatever else the structure holds stays as the release left
  // it. That is enough because the type decides what a release frees: a field limit reset to
  // QZ_DATA_TYPE_NULL reaches the default case of FreeQZFieldLimitStruct, so a second call frees
  // nothing.
  value->*tag = none;
}

// One bit of QZ_ARCHIVE_DIR_MASK is enough, whatever other bits are set. Comparing for equality
// would miss a directory archive that carries further flags.
bool ArchivesToDirectory(QZULong32 archiveType) { return (archiveType & QZ_ARCHIVE_DIR_MASK) != 0; }

// Serves both the enum and the bitmask limits of FreeQZFieldLimitStruct. listStyle selects the
// union member to release and is itself left unchanged; the caller then resets dataType, which
// keeps a later release from coming here again.
void ReleaseEnumLimits(QZEnumLimitsStruct *limits) {
  switch (limits->listStyle) {
    case QZ_ENUM_STYLE_REGULAR:
      FreeQZNameList(&limits->u.regularList, 0);
      break;
    case QZ_ENUM_STYLE_CUSTOM:
      FreeQZEnumItemList(&limits->u.customList, 0);
      break;
    case QZ_ENUM_STYLE_QUERY:
      FreeQZQualifierStruct(&limits->u.queryList.qualifier, 0);
      break;
    // A style outside the three above has nothing released, as there is no telling which union
    // member is in use.
    default:
      break;
  }
}

// The unnamed flag is there only to fit the element routine signature. It can be ignored because a
// container info sits inside the array of its list and is not a block that could be freed alone.
void ReleaseContainerInfo(QZContainerInfo *info, unsigned char) {
  FreeQZContainerOwnerObjList(&info->ownerObjList, 0);
}

// Element routine for FreeQZStructItemList. The selected element names are what an item owns; the
// item's own storage goes with the array.
void ReleaseStructItem(QZStructItemStruct *item, unsigned char) {
  FreeQZNameList(&item->selectedElements, 0);
}

}  // namespace

/* ---- forms ---- */

void FreeQZCompoundSchema(QZCompoundSchema *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  // Has to run before the type is reset, since schemaType tells which part of the union is owned.
  // With the two steps swapped the release would see QZ_SCHEMA_NONE and the contents would leak.
  qz::structs::ReleaseTagged(qz::structs::kCompoundSchemaUnion, value, value->schemaType);
  FinishReleaseTagged(value, freeItself, &QZCompoundSchema::schemaType, QZ_SCHEMA_NONE);
}

void FreeQZCompoundSchemaList(QZCompoundSchemaList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZCompoundSchemaList::compoundSchemaList, FreeQZCompoundSchema);
}

void FreeQZFieldMappingList(QZFieldMappingList *value, QZBoolean freeItself) {
  // No element routine is passed, so the mappings are treated as owning nothing. If an element of
  // such a list gains an owned pointer, a release routine has to be written and passed here, and
  // the same holds for the other lists released this way.
  qz::FreeList(value, freeItself, &QZFieldMappingList::fieldMappingList);
}

void FreeQZDataMappingInfoStruct(QZDataMappingInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  // The list is embedded in the structure, hence the 0: only what it points to may be freed. A
  // nonzero flag would hand std::free an address inside another block.
  FreeQZInternalIdList(&value->foreignKeyFieldIdList, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZDataMappingInfoList(QZDataMappingInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZDataMappingInfoList::dataMappingInfoList, FreeQZDataMappingInfoStruct);
}

void FreeQZSchemaInheritanceStruct(QZSchemaInheritanceStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZDataMappingInfoList(&value->dataMappingInfoList, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZSchemaInheritanceList(QZSchemaInheritanceList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZSchemaInheritanceList::schemaInheritanceList,
               FreeQZSchemaInheritanceStruct);
}

// Top of a nested release: each inheritance list releases its inheritances, each of these its data
// mapping list, and each mapping its foreign key field ids. Every level passes 0 for embedded
// members, so only the outermost call can free the structure it was given.
void FreeQZSchemaInheritanceListList(QZSchemaInheritanceListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZSchemaInheritanceListList::schemaInheritanceListList,
               FreeQZSchemaInheritanceList);
}

void FreeQZIndexList(QZIndexList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZIndexList::indexList);
}

void FreeQZIndexListList(QZIndexListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZIndexListList::indexListList, FreeQZIndexList);
}

void FreeQZArchiveInfoStruct(QZArchiveInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZQualifierStruct(&value->query, 0);
  // dirPath counts as owned text only when archiveType says the archive goes to a directory. The
  // test has to come before FinishReleaseZeroed, which wipes archiveType along with the rest.
  if (ArchivesToDirectory(value->archiveType)) qz::FreeText(value->archiveDest.dirPath);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZArchiveInfoList(QZArchiveInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZArchiveInfoList::archiveInfoList, FreeQZArchiveInfoStruct);
}

void FreeQZAuditInfoStruct(QZAuditInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZQualifierStruct(&value->query, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZAuditInfoList(QZAuditInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZAuditInfoList::auditInfoList, FreeQZAuditInfoStruct);
}

/* ---- field limits ---- */

void FreeQZEnumItemList(QZEnumItemList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEnumItemList::enumItemList);
}

void FreeQZCurrencyDetailList(QZCurrencyDetailList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZCurrencyDetailList::currencyDetailList);
}

// Owns four things: the two range bounds, kept as text, and two currency lists. It is also called
// with 0 for the currency arm of a field limit, where the zeroing covers just that arm and the
// caller resets dataType afterwards.
void FreeQZCurrencyLimitsStruct(QZCurrencyLimitsStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->rangeLow);
  qz::FreeText(value->rangeHigh);
  FreeQZCurrencyDetailList(&value->functionalCurrencies, 0);
  FreeQZCurrencyDetailList(&value->allowableCurrencies, 0);
  FinishReleaseZeroed(value, freeItself);
}

// dataType says which union member is live, and only that one may be touched: reading another
// would take unrelated bytes for pointers. A data type that gains owned limits needs a case here,
// or its memory leaks through the default branch.
void FreeQZFieldLimitStruct(QZFieldLimitStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  switch (value->dataType) {
    case QZ_DATA_TYPE_CHAR:
      qz::FreeText(value->u.charLimits.pattern);
      break;
    case QZ_DATA_TYPE_ENUM:
      ReleaseEnumLimits(&value->u.enumLimits);
      break;
    // Bitmask limits have the same structure as enum limits but are reached through their own
    // union member, so the same helper does the work.
    case QZ_DATA_TYPE_BITMASK:
      ReleaseEnumLimits(&value->u.maskLimits);
      break;
    // Decimal bounds are stored as text and so are owned.
    case QZ_DATA_TYPE_DECIMAL:
      qz::FreeText(value->u.decimalLimits.rangeLow);
      qz::FreeText(value->u.decimalLimits.rangeHigh);
      break;
    case QZ_DATA_TYPE_CURRENCY:
      FreeQZCurrencyLimitsStruct(&value->u.currencyLimits, 0);
      break;
    case QZ_DATA_TYPE_TABLE:
      FreeQZQualifierStruct(&value->u.tableLimits.qualifier, 0);
      break;
    // Types not listed have no owned limits, so only the type reset below applies to them.
    default:
      break;
  }
  FinishReleaseTagged(value, freeItself, &QZFieldLimitStruct::dataType, QZ_DATA_TYPE_NULL);
}

void FreeQZFieldLimitList(QZFieldLimitList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZFieldLimitList::fieldLimitList, FreeQZFieldLimitStruct);
}

/* ---- display, field and view definitions ---- */

void FreeQZDisplayInstanceStruct(QZDisplayInstanceStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPropList(&value->props, 0);
  qz::FinishRelease(value, freeItself);
}

// Not a plain FreeList call, because the list owns common properties besides its array. Those go
// first, then the instances with the array, and only then is the list itself finished, as both
// earlier steps read through value.
void FreeQZDisplayInstanceList(QZDisplayInstanceList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPropList(&value->commonProps, 0);
  qz::ReleaseArray(value->numItems, value->dInstanceList, FreeQZDisplayInstanceStruct);
  qz::FinishRelease(value, freeItself);
}

void FreeQZDisplayInstanceListList(QZDisplayInstanceListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZDisplayInstanceListList::displayInstanceListList,
               FreeQZDisplayInstanceList);
}

void FreeQZDisplayList(QZDisplayList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZDisplayList::displayList);
}

// The default value and the limit are embedded and each carries its own type, so they are released
// by their own routines rather than by a type read from the field.
void FreeQZFieldInfoStruct(QZFieldInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->helpText);
  qz::FreeText(value->changeDiary);
  FreeQZValueStruct(&value->defaultVal, 0);
  FreeQZPermissionList(&value->permissions, 0);
  FreeQZFieldLimitStruct(&value->limit, 0);
  FreeQZDisplayInstanceList(&value->dInstanceList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZFieldInfoList(QZFieldInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZFieldInfoList::fieldInfoList, FreeQZFieldInfoStruct);
}

void FreeQZVuiInfoStruct(QZVuiInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPropList(&value->dPropList, 0);
  qz::FreeText(value->helpText);
  qz::FreeText(value->changeDiary);
  qz::FinishRelease(value, freeItself);
}

void FreeQZVuiInfoList(QZVuiInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZVuiInfoList::vuiInfoList, FreeQZVuiInfoStruct);
}

/* ---- character menus ---- */

void FreeQZCharMenuStruct(QZCharMenuStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kCharMenuUnion, value, value->menuType);
  FinishReleaseTagged(value, freeItself, &QZCharMenuStruct::menuType, QZ_CHAR_MENU_NONE);
}

// Unlike FreeQZCharMenuStruct, a kept item is cleared completely, not just its menuType. The union
// release reads menuType and so must come before the clearing.
void FreeQZCharMenuItemStruct(QZCharMenuItemStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kCharMenuItemUnion, value, value->menuType);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZCharMenuList(QZCharMenuList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZCharMenuList::charMenuList, FreeQZCharMenuItemStruct);
}

void FreeQZCharMenuSSStruct(QZCharMenuSSStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZFieldValueList(&value->keywordList, 0);
  FreeQZFieldValueList(&value->parameterList, 0);
  FreeQZQualifierList(&value->externList, 0);
  qz::FreeText(value->server);
  qz::FreeText(value->schema);
  qz::FinishRelease(value, freeItself);
}

void FreeQZCharMenuStructList(QZCharMenuStructList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZCharMenuStructList::charMenuStructList, FreeQZCharMenuStruct);
}

// Narrower than FreeQZCharMenuStruct: the union is released only for a QZ_CHAR_MENU_LIST menu. For
// other kinds the union is not touched, and the call just frees the structure or resets its type.
void FreeListQZCharMenuStruct(QZCharMenuStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->menuType == QZ_CHAR_MENU_LIST) FreeQZCharMenuList(&value->u.menuList, 0);
  FinishReleaseTagged(value, freeItself, &QZCharMenuStruct::menuType, QZ_CHAR_MENU_NONE);
}

/* ---- workflow attachment and escalation time ---- */

void FreeQZWorkflowConnectStruct(QZWorkflowConnectStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::structs::ReleaseTagged(qz::structs::kWorkflowConnectUnion, value, value->type);
  // Here 0 is the value that stands for no attachment, so a kept structure is reset to it and a
  // repeated release has nothing selected.
  FinishReleaseTagged(value, freeItself, &QZWorkflowConnectStruct::type, 0);
}

void FreeQZWorkflowConnectList(QZWorkflowConnectList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZWorkflowConnectList::workflowConnectList, FreeQZWorkflowConnectStruct);
}

void FreeQZEscalationTmList(QZEscalationTmList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZEscalationTmList::escalationTmList);
}

/* ---- containers and references ---- */

void FreeQZContainerOwnerObjList(QZContainerOwnerObjList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZContainerOwnerObjList::containerOwnerObjList);
}

void FreeQZContainerOwnerObjListList(QZContainerOwnerObjListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZContainerOwnerObjListList::containerOwnerObjListList,
               FreeQZContainerOwnerObjList);
}

void FreeQZContainerOwnerObjIdList(QZContainerOwnerObjIdList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZContainerOwnerObjIdList::containerOwnerObjIdList);
}

void FreeQZContainerInfoList(QZContainerInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZContainerInfoList::containerInfoList, ReleaseContainerInfo);
}

void FreeQZContainerTypeList(QZContainerTypeList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZContainerTypeList::containerTypeList);
}

void FreeQZReferenceStruct(QZReferenceStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->label);
  qz::FreeText(value->description);
  // The union belongs to the nested reference, not to the outer structure, so the nested dataType
  // selects what is freed. The outer type plays no part in the release.
  qz::structs::ReleaseTagged(qz::structs::kReferenceUnion, &value->reference, value->reference.dataType);
  if (freeItself) {
    std::free(value);
    return;
  }
  value->type = 0;
  // The reset state here is a named type rather than zero, which is why neither finishing helper
  // at the top is used. The union is cleared next, so a later release under this type finds no old
  // pointer in it.
  value->reference.dataType = QZ_REF_DATA_TYPE_NAME;
  // The size is that of the union alone, so the dataType just set survives.
  std::memset(&value->reference.u, 0, sizeof value->reference.u);
}

void FreeQZReferenceList(QZReferenceList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZReferenceList::referenceList, FreeQZReferenceStruct);
}

void FreeQZReferenceListList(QZReferenceListList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZReferenceListList::referenceListList, FreeQZReferenceList);
}

void FreeQZReferenceTypeList(QZReferenceTypeList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZReferenceTypeList::referenceTypeList);
}

/* ---- images, support files, object trees, export items ---- */

void FreeQZImageDataStruct(QZImageDataStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  /* The bytes are owned whatever the count says: a block behind a zero count
   * is freed too rather than leaked. */
  if (value->bytes != nullptr) {
    qz::FreeBlock(value->bytes);
    // The count goes together with the bytes, so a kept structure does not announce data that is
    // gone.
    value->numItems = 0;
  }
  qz::FinishRelease(value, freeItself);
}

void FreeQZImageDataList(QZImageDataList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZImageDataList::imageDataList, FreeQZImageDataStruct);
}

void FreeQZSupportFileInfoStruct(QZSupportFileInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  // The file contents are raw bytes, released as a block rather than as text.
  qz::FreeBlock(value->buffer);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSupportFileInfoList(QZSupportFileInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZSupportFileInfoList::supportFileInfoList, FreeQZSupportFileInfoStruct);
}

// Calls FreeQZObjectInfoList, which calls back here for each child, so a whole subtree goes from
// its leaves upwards. The recursion ends at objects with no children, and its depth on the stack
// equals the depth of the tree.
void FreeQZObjectInfoStruct(QZObjectInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZObjectInfoList(&value->childList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZObjectInfoList(QZObjectInfoList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZObjectInfoList::objectInfoList, FreeQZObjectInfoStruct);
}

void FreeQZStructItemList(QZStructItemList *value, QZBoolean freeItself) {
  qz::FreeList(value, freeItself, &QZStructItemList::structItemList, ReleaseStructItem);
}
