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

namespace {

/* Releases a plain counted list (elements own nothing) and, on request, the
 * list's block. */
template <class List, class E>
void FreePlainList(List *value, E *List::*items, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->*items);
  qz::FinishRelease(value, freeItself);
}

/* Releases a counted list whose elements own something. */
template <class List, class E>
void FreeOwningList(List *value, E *List::*items, void (*freeElem)(E *, unsigned char),
                    QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::ReleaseArray(value->numItems, value->*items, freeElem);
  qz::FinishRelease(value, freeItself);
}

/* Ends a release that leaves the structure all zeros when it is kept. */
template <class T>
void FinishReleaseZeroed(T *value, QZBoolean freeItself) {
  if (freeItself) {
    std::free(value);
    return;
  }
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
  value->*tag = none;
}

bool ArchivesToDirectory(QZULong32 archiveType) { return (archiveType & QZ_ARCHIVE_DIR_MASK) != 0; }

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
    default:
      break;
  }
}

void ReleaseContainerInfo(QZContainerInfo *info, unsigned char) {
  FreeQZContainerOwnerObjList(&info->ownerObjList, 0);
}

void ReleaseStructItem(QZStructItemStruct *item, unsigned char) {
  FreeQZNameList(&item->selectedElements, 0);
}

}  // namespace

/* ---- forms ---- */

void FreeQZCompoundSchema(QZCompoundSchema *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->schemaType == QZ_SCHEMA_JOIN) FreeQZQualifierStruct(&value->u.join.joinQual, 0);
  FinishReleaseTagged(value, freeItself, &QZCompoundSchema::schemaType, QZ_SCHEMA_NONE);
}

void FreeQZCompoundSchemaList(QZCompoundSchemaList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZCompoundSchemaList::compoundSchemaList, FreeQZCompoundSchema, freeItself);
}

void FreeQZFieldMappingList(QZFieldMappingList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZFieldMappingList::fieldMappingList, freeItself);
}

void FreeQZDataMappingInfoStruct(QZDataMappingInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZInternalIdList(&value->foreignKeyFieldIdList, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZDataMappingInfoList(QZDataMappingInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZDataMappingInfoList::dataMappingInfoList, FreeQZDataMappingInfoStruct,
                 freeItself);
}

void FreeQZSchemaInheritanceStruct(QZSchemaInheritanceStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZDataMappingInfoList(&value->dataMappingInfoList, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZSchemaInheritanceList(QZSchemaInheritanceList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZSchemaInheritanceList::schemaInheritanceList,
                 FreeQZSchemaInheritanceStruct, freeItself);
}

void FreeQZSchemaInheritanceListList(QZSchemaInheritanceListList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZSchemaInheritanceListList::schemaInheritanceListList,
                 FreeQZSchemaInheritanceList, freeItself);
}

void FreeQZIndexList(QZIndexList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZIndexList::indexList, freeItself);
}

void FreeQZIndexListList(QZIndexListList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZIndexListList::indexListList, FreeQZIndexList, freeItself);
}

void FreeQZArchiveInfoStruct(QZArchiveInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZQualifierStruct(&value->query, 0);
  if (ArchivesToDirectory(value->archiveType)) qz::FreeText(value->archiveDest.dirPath);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZArchiveInfoList(QZArchiveInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZArchiveInfoList::archiveInfoList, FreeQZArchiveInfoStruct, freeItself);
}

void FreeQZAuditInfoStruct(QZAuditInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZQualifierStruct(&value->query, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZAuditInfoList(QZAuditInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZAuditInfoList::auditInfoList, FreeQZAuditInfoStruct, freeItself);
}

/* ---- field limits ---- */

void FreeQZEnumItemList(QZEnumItemList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZEnumItemList::enumItemList, freeItself);
}

void FreeQZCurrencyDetailList(QZCurrencyDetailList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZCurrencyDetailList::currencyDetailList, freeItself);
}

void FreeQZCurrencyLimitsStruct(QZCurrencyLimitsStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->rangeLow);
  qz::FreeText(value->rangeHigh);
  FreeQZCurrencyDetailList(&value->functionalCurrencies, 0);
  FreeQZCurrencyDetailList(&value->allowableCurrencies, 0);
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZFieldLimitStruct(QZFieldLimitStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  switch (value->dataType) {
    case QZ_DATA_TYPE_CHAR:
      qz::FreeText(value->u.charLimits.pattern);
      break;
    case QZ_DATA_TYPE_ENUM:
      ReleaseEnumLimits(&value->u.enumLimits);
      break;
    case QZ_DATA_TYPE_BITMASK:
      ReleaseEnumLimits(&value->u.maskLimits);
      break;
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
    default:
      break;
  }
  FinishReleaseTagged(value, freeItself, &QZFieldLimitStruct::dataType, QZ_DATA_TYPE_NULL);
}

void FreeQZFieldLimitList(QZFieldLimitList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZFieldLimitList::fieldLimitList, FreeQZFieldLimitStruct, freeItself);
}

/* ---- display, field and view definitions ---- */

void FreeQZDisplayInstanceStruct(QZDisplayInstanceStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPropList(&value->props, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZDisplayInstanceList(QZDisplayInstanceList *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPropList(&value->commonProps, 0);
  qz::ReleaseArray(value->numItems, value->dInstanceList, FreeQZDisplayInstanceStruct);
  qz::FinishRelease(value, freeItself);
}

void FreeQZDisplayInstanceListList(QZDisplayInstanceListList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZDisplayInstanceListList::displayInstanceListList,
                 FreeQZDisplayInstanceList, freeItself);
}

void FreeQZDisplayList(QZDisplayList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZDisplayList::displayList, freeItself);
}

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
  FreeOwningList(value, &QZFieldInfoList::fieldInfoList, FreeQZFieldInfoStruct, freeItself);
}

void FreeQZVuiInfoStruct(QZVuiInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZPropList(&value->dPropList, 0);
  qz::FreeText(value->helpText);
  qz::FreeText(value->changeDiary);
  qz::FinishRelease(value, freeItself);
}

void FreeQZVuiInfoList(QZVuiInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZVuiInfoList::vuiInfoList, FreeQZVuiInfoStruct, freeItself);
}

/* ---- character menus ---- */

void FreeQZCharMenuStruct(QZCharMenuStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  switch (value->menuType) {
    case QZ_CHAR_MENU_LIST:
      FreeQZCharMenuList(&value->u.menuList, 0);
      break;
    case QZ_CHAR_MENU_QUERY:
      FreeQZQualifierStruct(&value->u.menuQuery.qualifier, 0);
      break;
    case QZ_CHAR_MENU_FILE:
      qz::FreeText(value->u.menuFile.filename);
      break;
    case QZ_CHAR_MENU_SQL:
      qz::FreeText(value->u.menuSQL.sqlCommand);
      break;
    case QZ_CHAR_MENU_SERVER_SIDE:
      FreeQZCharMenuSSStruct(&value->u.menuSS, 0);
      break;
    default:
      break;
  }
  FinishReleaseTagged(value, freeItself, &QZCharMenuStruct::menuType, QZ_CHAR_MENU_NONE);
}

void FreeQZCharMenuItemStruct(QZCharMenuItemStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->menuType == QZ_MENU_TYPE_VALUE) {
    qz::FreeText(value->u.menuValue);
  } else if (value->menuType == QZ_MENU_TYPE_MENU) {
    qz::ReleasePtr(value->u.childMenu, FreeQZCharMenuStruct);
  }
  FinishReleaseZeroed(value, freeItself);
}

void FreeQZCharMenuList(QZCharMenuList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZCharMenuList::charMenuList, FreeQZCharMenuItemStruct, freeItself);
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
  FreeOwningList(value, &QZCharMenuStructList::charMenuStructList, FreeQZCharMenuStruct, freeItself);
}

void FreeListQZCharMenuStruct(QZCharMenuStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->menuType == QZ_CHAR_MENU_LIST) FreeQZCharMenuList(&value->u.menuList, 0);
  FinishReleaseTagged(value, freeItself, &QZCharMenuStruct::menuType, QZ_CHAR_MENU_NONE);
}

/* ---- workflow attachment and escalation time ---- */

void FreeQZWorkflowConnectStruct(QZWorkflowConnectStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  if (value->type == 1) qz::ReleasePtr(value->u.schemaList, FreeQZNameList);
  FinishReleaseTagged(value, freeItself, &QZWorkflowConnectStruct::type, 0);
}

void FreeQZWorkflowConnectList(QZWorkflowConnectList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZWorkflowConnectList::workflowConnectList, FreeQZWorkflowConnectStruct,
                 freeItself);
}

void FreeQZEscalationTmList(QZEscalationTmList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZEscalationTmList::escalationTmList, freeItself);
}

/* ---- containers and references ---- */

void FreeQZContainerOwnerObjList(QZContainerOwnerObjList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZContainerOwnerObjList::containerOwnerObjList, freeItself);
}

void FreeQZContainerOwnerObjListList(QZContainerOwnerObjListList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZContainerOwnerObjListList::containerOwnerObjListList,
                 FreeQZContainerOwnerObjList, freeItself);
}

void FreeQZContainerOwnerObjIdList(QZContainerOwnerObjIdList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZContainerOwnerObjIdList::containerOwnerObjIdList, freeItself);
}

void FreeQZContainerInfoList(QZContainerInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZContainerInfoList::containerInfoList, ReleaseContainerInfo, freeItself);
}

void FreeQZContainerTypeList(QZContainerTypeList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZContainerTypeList::containerTypeList, freeItself);
}

void FreeQZReferenceStruct(QZReferenceStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeText(value->label);
  qz::FreeText(value->description);
  if (value->reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
    FreeQZInternalIdList(&value->reference.u.extRef.groupList, 0);
    FreeQZValueStruct(&value->reference.u.extRef.value, 0);
  }
  if (freeItself) {
    std::free(value);
    return;
  }
  value->type = 0;
  value->reference.dataType = QZ_REF_DATA_TYPE_NAME;
  std::memset(&value->reference.u, 0, sizeof value->reference.u);
}

void FreeQZReferenceList(QZReferenceList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZReferenceList::referenceList, FreeQZReferenceStruct, freeItself);
}

void FreeQZReferenceListList(QZReferenceListList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZReferenceListList::referenceListList, FreeQZReferenceList, freeItself);
}

void FreeQZReferenceTypeList(QZReferenceTypeList *value, QZBoolean freeItself) {
  FreePlainList(value, &QZReferenceTypeList::referenceTypeList, freeItself);
}

/* ---- images, support files, object trees, export items ---- */

void FreeQZImageDataStruct(QZImageDataStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  /* The bytes are owned whatever the count says: a block behind a zero count
   * is freed too rather than leaked. */
  if (value->bytes != nullptr) {
    qz::FreeBlock(value->bytes);
    value->numItems = 0;
  }
  qz::FinishRelease(value, freeItself);
}

void FreeQZImageDataList(QZImageDataList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZImageDataList::imageDataList, FreeQZImageDataStruct, freeItself);
}

void FreeQZSupportFileInfoStruct(QZSupportFileInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  qz::FreeBlock(value->buffer);
  qz::FinishRelease(value, freeItself);
}

void FreeQZSupportFileInfoList(QZSupportFileInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZSupportFileInfoList::supportFileInfoList, FreeQZSupportFileInfoStruct,
                 freeItself);
}

void FreeQZObjectInfoStruct(QZObjectInfoStruct *value, QZBoolean freeItself) {
  if (value == nullptr) return;
  FreeQZObjectInfoList(&value->childList, 0);
  qz::FinishRelease(value, freeItself);
}

void FreeQZObjectInfoList(QZObjectInfoList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZObjectInfoList::objectInfoList, FreeQZObjectInfoStruct, freeItself);
}

void FreeQZStructItemList(QZStructItemList *value, QZBoolean freeItself) {
  FreeOwningList(value, &QZStructItemList::structItemList, ReleaseStructItem, freeItself);
}
