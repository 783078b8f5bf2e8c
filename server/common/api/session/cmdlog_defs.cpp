/*
 * Command-log encoding of definition structures: permissions, field limits,
 * character menus, form kinds, indexes, archive and audit settings, display
 * instances, field mappings, references, export items and locks.
 */
#include "session/cmdlog_structs.h"

using qz::session::kCmdLogPasswordPlaceholder;

namespace cmdlog {

namespace {

/* The count of set bits of `bits` below `width`, then their numbers. */
void LogBitSet(Out &o, QZULong32 bits, int width) {
  QZULong32 n = 0;
  for (int i = 0; i < width; ++i) n += (bits >> i) & 1u;
  o.Num(n);
  for (int i = 0; i < width; ++i)
    if ((bits >> i) & 1u) o.Num(static_cast<QZULong32>(i));
}

/* "%u" of the first entry, then " %d" of each next one up to the first 0. */
template <typename T>
void LogLabelIds(Out &o, const T (&ids)[QZ_MAX_MENU_LABEL_FIELDS], const char *first) {
  char line[128];
  int used = snprintf(line, sizeof line, first, ids[0]);
  for (int i = 1; i < QZ_MAX_MENU_LABEL_FIELDS && ids[i] != 0; ++i)
    used += snprintf(line + used, sizeof line - static_cast<size_t>(used), " %d",
                     static_cast<int>(ids[i]));
  o.Text(line);
}

void LogEnumLimits(Out &o, const QZEnumLimitsStruct &e) {
  switch (e.listStyle) {
    case QZ_ENUM_STYLE_REGULAR: LogNameList(o, &e.u.regularList); break;
    case QZ_ENUM_STYLE_CUSTOM: LogEnumItemList(o, &e.u.customList); break;
    case QZ_ENUM_STYLE_QUERY: LogEnumQueryStruct(o, &e.u.queryList); break;
    default: break;
  }
}

}  // namespace

void LogPermissionStruct(Out &o, const QZPermissionStruct *permission) {
  if (permission == nullptr) return;
  o.Printf("%d\n%d\n", static_cast<QZLong32>(permission->groupId), static_cast<QZLong32>(permission->permissions));
}

void LogPermissionList(Out &o, const QZPermissionList *list) {
  QZULong32 n = list != nullptr && list->permissionList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogPermissionStruct(o, &list->permissionList[i]);
}

void LogPermissionListPtrList(Out &o, const QZPermissionListPtrList *list) {
  QZULong32 n = list != nullptr && list->permissionListPtrList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZPermissionList *p = list->permissionListPtrList[i];
    o.Flag(p != nullptr);
    if (p != nullptr) LogPermissionList(o, p);
  }
}

/* ---- field limits: one writer per data type ---- */

void LogIntegerLimitsStruct(Out &o, const QZIntegerLimitsStruct *l) {
  if (l != nullptr) o.Printf("%d\n%d\n", l->rangeLow, l->rangeHigh);
}

void LogRealLimitsStruct(Out &o, const QZRealLimitsStruct *l) {
  if (l == nullptr) return;
  o.Real(l->rangeLow);
  o.Real(l->rangeHigh);
  o.Signed(l->precision);
}

void LogCharLimitsStruct(Out &o, const QZCharLimitsStruct *c) {
  if (c == nullptr) return;
  o.Printf("%u\n%u\n%u\n%u\n%u\n%s\n%s\n%u\n", c->storageOptionForCLOB, c->lengthUnits, c->maxLength, c->menuStyle,
           c->qbeMatchOperation, c->charMenu, c->pattern != nullptr ? c->pattern : "", c->fullTextOptions);
}

void LogDiaryLimitsStruct(Out &o, const QZDiaryLimitsStruct *l) {
  if (l != nullptr) o.Num(l->fullTextOptions);
}

void LogEnumItemList(Out &o, const QZEnumItemList *items) {
  if (items == nullptr) return;
  QZULong32 n = items->enumItemList != nullptr ? items->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    o.Text(items->enumItemList[i].itemName);
    o.Num(items->enumItemList[i].itemNumber);
  }
}

void LogEnumQueryStruct(Out &o, const QZEnumQueryStruct *q) {
  if (q == nullptr) return;
  o.Printf("%s\n%s\n", q->schema, q->server);
  LogQualifierStruct(o, &q->qualifier);
  o.Printf("%u\n%u\n", q->nameField, q->numberField);
}

void LogDecimalLimitsStruct(Out &o, const QZDecimalLimitsStruct *l) {
  if (l == nullptr) return;
  o.Printf("%s\n%s\n%d\n", l->rangeLow != nullptr ? l->rangeLow : "", l->rangeHigh != nullptr ? l->rangeHigh : "",
           l->precision);
}

void LogAttachmentLimitsStruct(Out &o, const QZAttachLimitsStruct *l) {
  if (l == nullptr) return;
  o.Num(l->maxSize);
  o.Num(l->fullTextOptions);
}

void LogDateLimitsStruct(Out &o, const QZDateLimitsStruct *l) {
  if (l != nullptr) o.Printf("%d\n%d\n", l->minDate, l->maxDate);
}

void LogTableLimits(Out &o, const QZTableLimitsStruct *t) {
  if (t == nullptr) return;
  o.Printf("%s\n%s\n", t->schema, t->server);
  LogQualifierStruct(o, &t->qualifier);
  o.Printf("%u\n%u\n", t->maxRetrieve, t->numColumns);
  o.Printf("%s\n%s\n", t->sampleSchema, t->sampleServer);
}

void LogColumnLimits(Out &o, const QZColumnLimitsStruct *c) {
  if (c == nullptr) return;
  o.Printf("%u\n%u\n%d\n%u\n", c->parent, c->dataField, static_cast<QZLong32>(c->dataSource), c->colLength);
}

void LogViewLimits(Out &o, const QZViewLimits *l) {
  if (l != nullptr) o.Num(l->maxLength);
}

void LogDisplayLimits(Out &o, const QZDisplayLimits *l) {
  if (l != nullptr) o.Printf("%u\n%u\n", l->lengthUnits, l->maxLength);
}

void LogFieldLimitStruct(Out &o, const QZFieldLimitStruct *limit, bool writeDataType) {
  if (limit == nullptr) return;
  if (writeDataType) o.Num(limit->dataType);
  if (limit->dataType == 0) {
    o.Flag(true);
    return;
  }
  o.Flag(false);
  const auto &u = limit->u;
  switch (limit->dataType) {
    case QZ_DATA_TYPE_INTEGER: LogIntegerLimitsStruct(o, &u.intLimits); break;
    case QZ_DATA_TYPE_REAL: LogRealLimitsStruct(o, &u.realLimits); break;
    case QZ_DATA_TYPE_CHAR: LogCharLimitsStruct(o, &u.charLimits); break;
    case QZ_DATA_TYPE_DIARY: LogDiaryLimitsStruct(o, &u.diaryLimits); break;
    case QZ_DATA_TYPE_ENUM: LogEnumLimits(o, u.enumLimits); break;
    case QZ_DATA_TYPE_BITMASK: LogEnumLimits(o, u.maskLimits); break;
    case QZ_DATA_TYPE_DECIMAL: LogDecimalLimitsStruct(o, &u.decimalLimits); break;
    case QZ_DATA_TYPE_CURRENCY: {
      /* a currency limit is written as its first three, decimal, members */
      const QZDecimalLimitsStruct head = {u.currencyLimits.rangeLow, u.currencyLimits.rangeHigh,
                                          u.currencyLimits.precision};
      LogDecimalLimitsStruct(o, &head);
      break;
    }
    case QZ_DATA_TYPE_ATTACH: LogAttachmentLimitsStruct(o, &u.attachLimits); break;
    case QZ_DATA_TYPE_DATE: LogDateLimitsStruct(o, &u.dateLimits); break;
    case QZ_DATA_TYPE_TABLE: LogTableLimits(o, &u.tableLimits); break;
    case QZ_DATA_TYPE_COLUMN: LogColumnLimits(o, &u.columnLimits); break;
    case QZ_DATA_TYPE_VIEW: LogViewLimits(o, &u.viewLimits); break;
    case QZ_DATA_TYPE_DISPLAY: LogDisplayLimits(o, &u.displayLimits); break;
    default: break;
  }
}

void LogFieldLimitPtrList(Out &o, const QZFieldLimitPtrList *list) {
  QZULong32 n = list != nullptr && list->fieldLimitPtrList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZFieldLimitStruct *l = list->fieldLimitPtrList[i];
    o.Flag(l != nullptr);
    if (l != nullptr) LogFieldLimitStruct(o, l, true);
  }
}

void LogCharMenuSSStruct(Out &o, const QZCharMenuSSStruct *ss) {
  if (ss == nullptr) return;
  o.Text(ss->menuName);
  LogFieldValueList(o, &ss->keywordList);
  LogFieldValueList(o, &ss->parameterList);
  LogQualifierList(o, &ss->externList);
  o.Printf("%s\n%s\n", ss->server != nullptr ? ss->server : "", ss->schema != nullptr ? ss->schema : "");
}

void LogCharMenuList(Out &o, const QZCharMenuList *list) {
  if (list == nullptr) return;
  QZULong32 n = list->charMenuList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZCharMenuItemStruct &item = list->charMenuList[i];
    o.Printf("%s\n%u\n", item.menuLabel, item.menuType);
    if (item.menuType == QZ_MENU_TYPE_VALUE) o.Text(item.u.menuValue);
    if (item.menuType == QZ_MENU_TYPE_MENU && item.u.childMenu != nullptr) LogCharMenuStruct(o, item.u.childMenu);
  }
}

void LogCharMenuQueryStruct(Out &o, const QZCharMenuQueryStruct *q) {
  if (q == nullptr) return;
  o.Printf("%s\n%s\n", q->schema, q->server);
  LogQualifierStruct(o, &q->qualifier);
  LogLabelIds(o, q->labelField, "%u");
  o.Num(q->valueField);
  o.Flag(q->sortOnLabel != 0);
  o.Printf("%s\n%s\n", q->sampleSchema, q->sampleServer);
}

void LogCharMenuSQLStruct(Out &o, const QZCharMenuSQLStruct *s) {
  if (s == nullptr) return;
  o.Text(s->server);
  o.Text(s->sqlCommand);
  LogLabelIds(o, s->labelIndex, "%d");
  o.Signed(s->valueIndex);
}

void LogCharMenuDDStruct(Out &o, const QZCharMenuDDStruct *d) {
  if (d == nullptr) return;
  o.Printf("%s\n%u\n%u\n%u\n", d->server, d->nameType, d->valueFormat, d->structType);
  if (d->structType == 1) {
    o.Num(d->u.formDefn.schemaType);
    o.Flag(d->u.formDefn.includeHidden != 0);
  } else if (d->structType == 2) {
    o.Printf("%u\n%s\n", d->u.fieldDefn.fieldType, d->u.fieldDefn.schema);
  }
}

void LogCharMenuStruct(Out &o, const QZCharMenuStruct *menu) {
  if (menu == nullptr) {
    o.Num(0);
    return;
  }
  const auto &u = menu->u;
  o.Num(menu->menuType);
  switch (menu->menuType) {
    case QZ_CHAR_MENU_LIST: LogCharMenuList(o, &u.menuList); break;
    case QZ_CHAR_MENU_QUERY: LogCharMenuQueryStruct(o, &u.menuQuery); break;
    case QZ_CHAR_MENU_FILE:
      o.Num(u.menuFile.fileLocation);
      o.Text(u.menuFile.filename);
      break;
    case QZ_CHAR_MENU_SQL: LogCharMenuSQLStruct(o, &u.menuSQL); break;
    case QZ_CHAR_MENU_SERVER_SIDE: LogCharMenuSSStruct(o, &u.menuSS); break;
    case QZ_CHAR_MENU_DATA_DICTIONARY: LogCharMenuDDStruct(o, &u.menuDD); break;
    default: break;
  }
}

void LogIndexStruct(Out &o, const QZIndexStruct *index) {
  if (index == nullptr) return;
  QZULong32 fields = index->numFields <= QZ_MAX_INDEX_FIELDS ? index->numFields : QZ_MAX_INDEX_FIELDS;
  o.Num(index->numFields);
  for (QZULong32 f = 0; f < fields; ++f) o.Num(index->fieldIds[f]);
  o.Flag(index->unique != 0);
}

void LogIndexList(Out &o, const QZIndexList *list) {
  QZULong32 n = list != nullptr && list->indexList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogIndexStruct(o, &list->indexList[i]);
}

void LogSchedule(Out &o, const QZDayStruct *day) {
  LogBitSet(o, static_cast<QZULong32>(day->monthday), 31);
  LogBitSet(o, static_cast<QZULong32>(day->weekday), 7);
  LogBitSet(o, static_cast<QZULong32>(day->hourmask), 24);
  o.Num(day->minute);
}

void LogArchiveInfo(Out &o, const QZArchiveInfoStruct *archive) {
  if (archive == nullptr) return;
  o.Num(archive->archiveType);
  if (archive->archiveType & 1u) o.Text(archive->archiveDest.formName);
  o.Num(archive->enable);
  LogQualifierStruct(o, &archive->query);
  o.Flag(false);
  LogSchedule(o, &archive->archiveTime);
}

void LogAuditInfo(Out &o, const QZAuditInfoStruct *audit) {
  if (audit == nullptr) return;
  o.Num(audit->enable);
  o.Num(audit->style);
  o.Text(audit->formName);
  LogQualifierStruct(o, &audit->query);
}

void LogCompoundSchema(Out &o, const QZCompoundSchema *schema) {
  if (schema == nullptr) {
    o.Num(QZ_SCHEMA_REGULAR);
    return;
  }
  o.Num(schema->schemaType);
  switch (schema->schemaType) {
    case QZ_SCHEMA_JOIN:
      o.Text(schema->u.join.memberA);
      o.Text(schema->u.join.memberB);
      LogQualifierStruct(o, &schema->u.join.joinQual);
      o.Num(schema->u.join.option);
      break;
    case QZ_SCHEMA_VIEW:
      o.Long(schema->u.view.tableName);
      o.Text(schema->u.view.keyField);
      break;
    case QZ_SCHEMA_VENDOR:
      o.Long(schema->u.vendor.vendorName);
      o.Long(schema->u.vendor.tableName);
      break;
    default: break;
  }
}

void LogPropList(Out &o, const QZPropList *list) {
  QZULong32 n = list != nullptr && list->propList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    o.Num(list->propList[i].prop);
    LogValueStruct(o, &list->propList[i].value);
  }
}

void LogDisplayInstanceList(Out &o, const QZDisplayInstanceList *list) {
  if (list == nullptr) {
    o.Num(0);
    o.Num(0);
    return;
  }
  LogPropList(o, &list->commonProps);
  QZULong32 n = list->dInstanceList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    o.Num(list->dInstanceList[i].vui);
    LogPropList(o, &list->dInstanceList[i].props);
  }
}

void LogDisplayInstanceListPtrList(Out &o, const QZDisplayInstanceListPtrList *list) {
  QZULong32 n = list != nullptr && list->displayInstanceListPtrList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZDisplayInstanceList *d = list->displayInstanceListPtrList[i];
    o.Flag(d != nullptr);
    if (d != nullptr) LogDisplayInstanceList(o, d);
  }
}

void LogFieldMapping(Out &o, const QZFieldMappingStruct *mapping) {
  if (mapping == nullptr) {
    o.Empty();
    return;
  }
  o.Num(mapping->fieldType);
  switch (mapping->fieldType) {
    case 2: o.Printf("%u\n%u\n", mapping->u.join.schemaIndex, mapping->u.join.realId); break;
    case 3: o.Text(mapping->u.view.fieldName); break;
    case 4: o.Text(mapping->u.vendor.fieldName); break;
    default: break;
  }
}

void LogFieldMappingList(Out &o, const QZFieldMappingList *list) {
  QZULong32 n = list != nullptr && list->fieldMappingList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogFieldMapping(o, &list->fieldMappingList[i]);
}

void LogFieldMappingPtrList(Out &o, const QZFieldMappingPtrList *list) {
  QZULong32 n = list != nullptr && list->fieldMappingPtrList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) {
    const QZFieldMappingStruct *m = list->fieldMappingPtrList[i];
    o.Flag(m != nullptr);
    if (m != nullptr) LogFieldMapping(o, m);
  }
}

void LogSchemaType(Out &o, QZULong32 type) {
  o.Num(type >= 1024 ? type - 1024 : type);
  o.Flag(type >= 1024);
}

void LogSchemaTypeList(Out &o, const QZUnsignedIntList *list) {
  QZULong32 n = list != nullptr && list->unsignedIntList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogSchemaType(o, list->unsignedIntList[i]);
}

void LogWorkflowConnectStruct(Out &o, const QZWorkflowConnectStruct *connect) {
  if (connect == nullptr) {
    o.Num(0);
    o.Flag(false);
    return;
  }
  o.Signed(static_cast<QZLong32>(connect->type));
  if (connect->type == 1) LogNameList(o, connect->u.schemaList);
}

void LogReference(Out &o, const QZReferenceStruct *reference) {
  if (reference == nullptr) return;
  o.Long(reference->label);
  o.Long(reference->description);
  o.Num(reference->type);
  o.Num(reference->reference.dataType);
  if (reference->reference.dataType == QZ_REF_DATA_TYPE_NAME) {
    o.Long(reference->reference.u.name);
  } else if (reference->reference.dataType == QZ_REF_DATA_TYPE_EXTERNAL) {
    LogExtReference(o, &reference->reference.u.extRef);
  }
}

void LogExtReference(Out &o, const QZExtReferenceStruct *ext) {
  if (ext == nullptr) return;
  LogInternalIdList(o, &ext->groupList);
  LogValueStruct(o, &ext->value);
}

void LogReferenceList(Out &o, const QZReferenceList *list) {
  QZULong32 n = list != nullptr && list->referenceList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogReference(o, &list->referenceList[i]);
}

void LogStructItemList(Out &o, const QZStructItemList *list) {
  if (list == nullptr || list->numItems == 0 || list->structItemList == nullptr) {
    o.Num(0);
    return;
  }
  o.Num((list->structItemList[0].type & XML_ITEM_FLAG) != 0 ? 2 : 1);
  o.Num(list->numItems);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZStructItemStruct &item = list->structItemList[i];
    o.Printf("%u\n%s\n", item.type, item.name);
    if (item.selectedElements.numItems > 0) LogNameList(o, &item.selectedElements);
  }
}

void LogWorkflowLockStruct(Out &o, const QZWorkflowLockStruct *lock) {
  if (lock == nullptr || lock->lockType == 0) {
    o.Num(0);
    return;
  }
  o.Signed(lock->lockType);
  o.Text(kCmdLogPasswordPlaceholder); /* the key itself is never written */
}

}  // namespace cmdlog
