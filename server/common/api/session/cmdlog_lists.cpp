/*
 * Command-log encoding of the plain lists (ids, numbers, names, texts),
 * diaries and status histories, container owners, entry-list fields, sort
 * orders, server and full-text settings, localized-value requests, images,
 * locators and the structures of multi-form queries.
 *
 * A list is its count line followed by its elements; most lists write a
 * missing list as the single line "0".
 */
#include <cstring>

#include "session/cmdlog_structs.h"

using qz::session::IsPasswordField;
using qz::session::IsPasswordServerOption;

namespace cmdlog {

namespace {

/* Count and elements of a counted list; a missing list or array counts 0. */
template <typename List, typename Elem, typename Fn>
void LogCounted(Out &o, const List *list, Elem *List::*items, Fn each) {
  // Both the list and its array must be present before numItems counts. A list with numItems 3 and
  // a null array writes "0" and the loop reads nothing, so the count line and the elements after
  // it agree.
  QZULong32 n = list != nullptr && list->*items != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) each((list->*items)[i]);
}

}  // namespace

void LogEntryIdList(Out &o, const QZEntryIdList *list) {
  LogCounted(o, list, &QZEntryIdList::entryIdList, [&](const QZEntryIdType &id) { o.Text(id); });
}

void LogEntryIdListList(Out &o, const QZEntryIdListList *list) {
  // Each inner list brings its own count line. Two lists holding A, B and nothing are written as
  // 2, 2, A, B, 0.
  LogCounted(o, list, &QZEntryIdListList::entryIdListList,
             [&](const QZEntryIdList &ids) { LogEntryIdList(o, &ids); });
}

void LogInternalIdList(Out &o, const QZInternalIdList *list) {
  LogCounted(o, list, &QZInternalIdList::internalIdList, [&](QZInternalId id) { o.Num(id); });
}

void LogUnsignedIntList(Out &o, const QZUnsignedIntList *list) {
  LogCounted(o, list, &QZUnsignedIntList::unsignedIntList, [&](QZULong32 v) { o.Num(v); });
}

void LogUnsignedIntPtrList(Out &o, const QZUnsignedIntPtrList *list) {
  // The elements are pointers, so each one is announced by a flag line. A null element writes "F"
  // and keeps its place in the list, which the count line already includes.
  LogCounted(o, list, &QZUnsignedIntPtrList::unsignedIntPtrList,
             [&](const QZULong32 *v) { o.OptNum(v); });
}

void LogTimestampList(Out &o, const QZTimestampList *list) {
  // The cast selects the unsigned line, unlike diary and status history times, which go through
  // Signed.
  LogCounted(o, list, &QZTimestampList::timestampList,
             [&](QZTimestamp t) { o.Num(static_cast<QZULong32>(t)); });
}

void LogBooleanList(Out &o, const QZBooleanList *list) {
  LogCounted(o, list, &QZBooleanList::booleanList, [&](QZBoolean b) { o.Flag(b != 0); });
}

void LogNameList(Out &o, const QZNameList *list) {
  LogCounted(o, list, &QZNameList::nameList, [&](const QZNameType &name) { o.Text(name); });
}

// Writes exactly the lines of LogNameList, so a change to the name list encoding reaches both.
void LogPrintCharListLine(Out &o, const QZNameList *list) { LogNameList(o, list); }

void LogNamePtrList(Out &o, const QZNamePtrList *list) {
  LogCounted(o, list, &QZNamePtrList::namePtrList, [&](const char *name) { o.OptText(name); });
}

void LogAccessNamePtrList(Out &o, const QZAccessNamePtrList *list) {
  LogCounted(o, list, &QZAccessNamePtrList::accessNamePtrList,
             [&](const char *name) { o.OptText(name); });
}

void LogTextStringList(Out &o, const QZTextStringList *list) {
  // Uses the long form after the flag line, so each text is cut to fit one line of the log. A null
  // text is just "F".
  LogCounted(o, list, &QZTextStringList::textStringList, [&](const char *text) { o.OptLong(text); });
}

void LogDiaryList(Out &o, const QZDiaryList *list) {
  // Three lines for each entry, in the order user, time, text. Diary texts often hold line breaks;
  // Long turns them into blanks, which keeps the entry at three lines.
  LogCounted(o, list, &QZDiaryList::diaryList, [&](const QZDiaryStruct &d) {
    o.Text(d.user);
    o.Signed(d.timeVal);
    o.Long(d.value);
  });
}

void LogStatusHistoryList(Out &o, const QZStatusHistoryList *list) {
  LogCounted(o, list, &QZStatusHistoryList::statusHistoryList, [&](const QZStatusHistoryStruct &s) {
    o.Text(s.user);
    o.Signed(s.timeVal);
  });
}

void LogContainerOwner(Out &o, const QZContainerOwnerObj *owner) {
  // A missing owner writes no line, not even a type. From LogContainerOwnerList this can't happen,
  // since it passes the address of an array element.
  if (owner == nullptr) return;
  o.Num(owner->type);
  // Types 0 and 1 stand without a name, so their entry is the type line alone. An owner of type 2
  // named X writes 2 and then X.
  if (owner->type != 0 && owner->type != 1) o.Text(owner->ownerName);
}

void LogContainerOwnerList(Out &o, const QZContainerOwnerObjList *list) {
  LogCounted(o, list, &QZContainerOwnerObjList::containerOwnerObjList,
             [&](const QZContainerOwnerObj &owner) { LogContainerOwner(o, &owner); });
}

void LogContainerTypeList(Out &o, const QZContainerTypeList *list) {
  LogCounted(o, list, &QZContainerTypeList::containerTypeList,
             [&](QZLong32 t) { o.Num(static_cast<QZULong32>(t)); });
}

void LogReferenceTypeList(Out &o, const QZReferenceTypeList *list) {
  LogCounted(o, list, &QZReferenceTypeList::referenceTypeList,
             [&](QZLong32 t) { o.Num(static_cast<QZULong32>(t)); });
}

void LogEntryListFieldStruct(Out &o, const QZEntryListFieldStruct *field) {
  if (field == nullptr) return;
  // One byte longer than the field and filled with zeros, so a separator that uses all its bytes
  // and has no terminator still ends properly when printed with %s.
  char separator[QZ_ENTRYLIST_SEPARATOR_SIZE + 1] = {};
  memcpy(separator, field->separator, QZ_ENTRYLIST_SEPARATOR_SIZE);
  o.Printf("%u\n%u\n%s\n", field->fieldId, field->columnWidth, separator);
}

void LogEntryListFieldList(Out &o, const QZEntryListFieldList *list) {
  LogCounted(o, list, &QZEntryListFieldList::entryListFieldList,
             [&](const QZEntryListFieldStruct &f) { LogEntryListFieldStruct(o, &f); });
}

void LogSortStruct(Out &o, const QZSortStruct *sort) {
  // Field id first, then the order, in one write. A null pointer adds no lines.
  if (sort != nullptr) o.Printf("%u\n%u\n", sort->fieldId, sort->sortOrder);
}

void LogSortList(Out &o, const QZSortList *list) {
  LogCounted(o, list, &QZSortList::sortList, [&](const QZSortStruct &s) { LogSortStruct(o, &s); });
}

void LogServerInfoRequestList(Out &o, const QZServerInfoRequestList *list) {
  LogCounted(o, list, &QZServerInfoRequestList::serverInfoRequestList,
             [&](QZULong32 v) { o.Num(v); });
}

void LogFullTextInfoRequestList(Out &o, const QZFullTextInfoRequestList *list) {
  LogCounted(o, list, &QZFullTextInfoRequestList::fullTextInfoRequestList,
             [&](QZULong32 v) { o.Num(v); });
}

void LogServerInfoStruct(Out &o, const QZServerInfoStruct *info) {
  if (info == nullptr) return;
  // The option number stays readable even when its value is masked.
  o.Num(info->operation);
  /* Password options: a given password text is written masked. */
  bool mask = IsPasswordServerOption(info->operation) && info->value.dataType == QZ_DATA_TYPE_CHAR &&
              info->value.u.charVal != nullptr && info->value.u.charVal[0] != '\0';
  // The mask is asked for only when there is a non-empty character value. Option 10 with the text
  // "" is passed on unmasked, so an empty setting can be told from a masked one.
  LogValueStruct(o, &info->value, mask);
}

void LogServerInfoList(Out &o, const QZServerInfoList *list) {
  LogCounted(o, list, &QZServerInfoList::serverInfoList,
             [&](const QZServerInfoStruct &s) { LogServerInfoStruct(o, &s); });
}

void LogFullTextInfoStruct(Out &o, const QZFullTextInfoStruct *info) {
  if (info == nullptr) return;
  o.Num(info->infoType);
  // infoType tells which union member is valid, so it must be tested before either is read. A type
  // outside these cases ends after its type line.
  switch (info->infoType) {
    case 1: case 3: case 4: case 5: case 6: case 9: LogValueStruct(o, &info->u.value); break;
    case QZ_FULLTEXT_INFO_VALUE_LIST: LogValueList(o, &info->u.valueList); break;
    default: break;
  }
}

void LogFullTextInfoList(Out &o, const QZFullTextInfoList *list) {
  LogCounted(o, list, &QZFullTextInfoList::fullTextInfoList,
             [&](const QZFullTextInfoStruct &s) { LogFullTextInfoStruct(o, &s); });
}

void LogLocalizedRequestStruct(Out &o, const QZLocalizedRequestStruct *request) {
  // Every request starts with a type line and a name line. A missing one writes "0" and an empty
  // line, so the reader still gets both.
  if (request == nullptr) {
    o.Num(0);
    o.Empty();
    return;
  }
  o.Printf("%u\n%s\n", request->messageType, request->name);
  // Only these types carry a further number, and the type decides which union member holds it.
  // Type 2 writes type, name and ifElse; type 5 writes type, name and internalID; a type not
  // listed stops after the name.
  switch (request->messageType) {
    case 1: case 2: case 14: o.Num(static_cast<QZULong32>(request->u.workflow.ifElse)); break;
    case 5: case 8: o.Num(request->u.internalID); break;
    default: break;
  }
}

void LogLocalizedRequestList(Out &o, const QZLocalizedRequestList *list) {
  LogCounted(o, list, &QZLocalizedRequestList::localizedRequestList,
             [&](const QZLocalizedRequestStruct &r) { LogLocalizedRequestStruct(o, &r); });
}

void LogImageDataStruct(Out &o, const QZImageDataStruct *image) {
  if (image == nullptr) return;
  // A null byte array counts as empty, whatever numItems says.
  QZULong32 n = image->bytes != nullptr ? image->numItems : 0;
  o.Num(n);
  // An empty image is the line "0" alone, without the closing empty line that follows real data.
  if (n == 0) return;
  // One byte a line, in hexadecimal without prefix or leading zeros. The bytes 10 and 31 are
  // written as 2, a, 1f and an empty line.
  for (QZULong32 i = 0; i < n; ++i) o.Printf("%x\n", image->bytes[i]);
  o.Empty();
}

void LogLocator(Out &o, const QZLocStruct *locator) {
  // A null locator is folded into type 0, so both end in the NULL locator text below.
  QZULong32 type = locator != nullptr ? locator->locType : 0;
  if (type == QZ_LOC_FILENAME) o.Text(locator->u.filename);
  // Only a fixed text stands for a memory buffer; its contents don't go into the log. A locator of
  // some further type writes nothing.
  if (type == QZ_LOC_BUFFER) o.Text("<Call was made with memory buffer>");
  if (type == 0) o.Text("<Call was made with NULL locator>");
}

/* ---- multi-form queries ---- */

namespace {

bool NamesPasswordField(const QZMultiSchemaFieldValueOrArithStruct &operand) {
  // The union holds a field id only under these four tags, so the tag is checked before fieldId is
  // read. Other operands count as no password field.
  switch (operand.tag) {
    case QZ_FVA_FIELD: case QZ_FVA_FIELD_TRAN: case QZ_FVA_FIELD_DB: case QZ_FVA_FIELD_CURRENT:
      return IsPasswordField(operand.u.fieldId.fieldId);
    default:
      return false;
  }
}

void LogQueryFromList(Out &o, const QZMultiSchemaQueryFromList &list) {
  // The list is embedded in its query, so only its array can be missing, which counts 0. Each
  // source may itself hold a nested query that comes back here, so the depth of the output follows
  // the depth of the query.
  QZULong32 n = list.multiSchemaQueryFromList != nullptr ? list.numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogMultiSchemaQueryFromStruct(o, &list.multiSchemaQueryFromList[i]);
}

}  // namespace

void LogMultiSchemaArithOpStruct(Out &o, const QZMultiSchemaArithOpStruct *arith, bool mask) {
  if (arith == nullptr) return;
  o.Num(arith->operation);
  // Negation has a single operand, kept on the right, so the left one is not written. Other
  // operations write operation, left, right, which lets the reader rebuild the expression without
  // brackets.
  if (arith->operation != QZ_ARITH_OP_NEGATE)
    LogMultiSchemaFieldValueOrArithStruct(o, &arith->operandLeft, mask);
  LogMultiSchemaFieldValueOrArithStruct(o, &arith->operandRight, mask);
}

void LogMultiSchemaRelopStruct(Out &o, const QZMultiSchemaRelOpStruct *relOp) {
  if (relOp == nullptr) return;
  // The password field may stand on either side of the comparison, so both are checked before
  // anything is written and the result covers both operands. For field 102 compared with a text,
  // the alias and 102 stay readable while the text is masked.
  bool mask = NamesPasswordField(relOp->operandLeft) || NamesPasswordField(relOp->operandRight);
  o.Num(relOp->operation);
  LogMultiSchemaFieldValueOrArithStruct(o, &relOp->operandLeft, mask);
  LogMultiSchemaFieldValueOrArithStruct(o, &relOp->operandRight, mask);
}

void LogMultiSchemaFieldValueOrArithStruct(Out &o, const QZMultiSchemaFieldValueOrArithStruct *operand,
                                           bool mask) {
  // Stops before the tag line, so a null operand leaves no trace in the log.
  if (operand == nullptr) return;
  const auto &u = operand->u;
  o.Num(operand->tag);
  // The tag line has told the reader what follows; the same tag picks the union member here. An
  // unknown tag writes nothing more.
  switch (operand->tag) {
    case QZ_FVA_FIELD: case QZ_FVA_FIELD_TRAN: case QZ_FVA_FIELD_DB: case QZ_FVA_FIELD_CURRENT:
      LogMultiSchemaFieldIdStruct(o, &u.fieldId);
      break;
    case QZ_FVA_VALUE: LogValueStruct(o, &u.value, mask); break;
    // The mask goes down into the expression, so a value inside arithmetic that is compared with a
    // password field is masked too. Arithmetic calls back into this function for its operands.
    case QZ_FVA_ARITH: LogMultiSchemaArithOpStruct(o, u.arithOp, mask); break;
    case QZ_FVA_STAT_HISTORY:
      o.Num(static_cast<QZULong32>(u.statHistory.enumVal));
      o.Num(u.statHistory.userOrTime);
      break;
    case QZ_FVA_VALUE_SET: LogValueList(o, &u.valueSet, mask); break;
    case QZ_FVA_CURRENCY_FIELD: case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB: case QZ_FVA_CURRENCY_FIELD_CURRENT:
      // Without a currency field the operand is its tag line alone.
      if (u.currencyField == nullptr) break;
      LogMultiSchemaFieldIdStruct(o, &u.currencyField->fieldId);
      o.Num(u.currencyField->partTag);
      // The currency code belongs to the functional part only; other parts end with the part
      // number.
      if (u.currencyField->partTag == QZ_CURRENCY_PART_FUNCTIONAL) o.Text(u.currencyField->currencyCode);
      break;
    // The mask is not handed on: each comparison inside the subquery works out its own from its
    // operands.
    case QZ_FVA_VALUE_SET_QUERY: LogMultiSchemaValueSetQueryStruct(o, u.valueSetQuery); break;
    default: break;
  }
}

void LogMultiSchemaNestedQueryStruct(Out &o, const QZMultiSchemaNestedQueryStruct *query) {
  if (query == nullptr) return;
  // Sources, then wanted fields, then the qualification. Sources and fields each start with a
  // count, and a null qualification still writes "0", so all three parts are present.
  LogQueryFromList(o, query->queryFromList);
  LogMultiSchemaFieldIdList(o, &query->getFieldsList);
  LogMultiSchemaQualifierStruct(o, query->qualifier);
}

void LogMultiSchemaRecursiveQueryStruct(Out &o, const QZMultiSchemaRecursiveQueryStruct *query) {
  if (query == nullptr) return;
  o.Text(query->recursiveSchemaAlias);
  LogQueryFromList(o, query->queryFromList);
  LogMultiSchemaFieldIdList(o, &query->getFieldsList);
  // The starting condition comes before the recursion condition. Both write at least "0", so a
  // missing first one can't be mistaken for the second.
  LogMultiSchemaQualifierStruct(o, query->startQual);
  LogMultiSchemaQualifierStruct(o, query->recursionQual);
  o.Signed(query->levelsToRetrieve);
}

void LogMultiSchemaValueSetQueryStruct(Out &o, const QZMultiSchemaValueSetQueryStruct *query) {
  if (query == nullptr) return;
  LogQueryFromList(o, query->queryFromList);
  // A value set query yields one field, so it is written without the count line that the other two
  // query kinds have.
  LogMultiSchemaFieldIdStruct(o, &query->fieldId);
  LogMultiSchemaQualifierStruct(o, query->qualifier);
}

void LogMultiSchemaFieldIdStruct(Out &o, const QZMultiSchemaFieldIdStruct *field) {
  if (field == nullptr) return;
  o.Text(field->queryFromAlias);
  o.Num(field->fieldId);
}

void LogMultiSchemaFieldIdList(Out &o, const QZMultiSchemaFieldIdList *list) {
  // A null list writes nothing, unlike the lists that go through LogCounted, which write "0". A
  // present list with a null array does write "0".
  if (list == nullptr) return;
  QZULong32 n = list->multiSchemaFieldIdList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogMultiSchemaFieldIdStruct(o, &list->multiSchemaFieldIdList[i]);
}

void LogMultiSchemaSortList(Out &o, const QZMultiSchemaSortList *list) {
  // Follows the field id list: no line for a null list, "0" for a null array.
  if (list == nullptr) return;
  QZULong32 n = list->multiSchemaSortList != nullptr ? list->numItems : 0;
  o.Num(n);
  for (QZULong32 i = 0; i < n; ++i) LogMultiSchemaSortStruct(o, &list->multiSchemaSortList[i]);
}

void LogMultiSchemaSortStruct(Out &o, const QZMultiSchemaSortStruct *sort) {
  if (sort == nullptr) return;
  LogMultiSchemaFieldIdStruct(o, &sort->fieldId);
  o.Num(sort->sortOrder);
}

void LogMultiSchemaQualifierStruct(Out &o, const QZMultiSchemaQualifierStruct *qualifier) {
  // The shared tree walk writes AND, OR and NOT nodes in prefix order and calls back for each
  // comparison. A missing qualifier, at the top or as an operand, becomes the single line "0".
  LogQualifierTree(o, qualifier, LogMultiSchemaRelopStruct);
}

void LogMultiSchemaQueryFromStruct(Out &o, const QZMultiSchemaQueryFromStruct *from) {
  if (from == nullptr) return;
  o.Num(from->type);
  // The type selects the union member: 0 a form name, 1 a nested query, 2 a recursive one. A null
  // query pointer adds no lines between the type and the alias.
  if (from->type == 0) o.Text(from->u.schemaName);
  if (from->type == 1) LogMultiSchemaNestedQueryStruct(o, from->u.nestedQuery);
  if (from->type == 2) LogMultiSchemaRecursiveQueryStruct(o, from->u.recursiveQuery);
  o.Text(from->queryFromAlias);
  o.Num(from->joinType);
  // A source without a join condition writes "0" here, so alias, join type and condition follow
  // whatever the source is.
  LogMultiSchemaQualifierStruct(o, from->joinQual);
}

}  // namespace cmdlog
