/*
 * Validators of multi-form queries: field references, sort lists, the
 * multi-form qualifier tree and its operands, FROM lists with their sources,
 * recursive queries and value-set queries.
 *
 * A recursive query whose recursive alias is empty and whose FROM list holds
 * a single form gets that form's alias (or name) as its recursive alias.
 */
#include <cstring>

#include "structs/rt/validate.h"
#include "structs/rt/validate_operand.h"
#include "base/qz_messages.h"

using namespace qz::validate;

namespace {

enum : QZLong32 {
  kMsgBadSortOrder = 152,
  kMsgBadSortOrderFirst = 153,
  kMsgNoRecursionQual = QZ_MSG_NO_RECURSION_QUAL,
  kMsgRecursiveSourceNotForm = QZ_MSG_RECURSIVE_SOURCE_NOT_FORM,
  kMsgMixedFieldSources = QZ_MSG_MIXED_FIELD_SOURCES,
  kMsgNoRecursiveSource = QZ_MSG_NO_RECURSIVE_SOURCE,
  kMsgBadJoinType = QZ_MSG_BAD_JOIN_TYPE,
  kMsgBadSourceKind = QZ_MSG_NESTED_QUERY_NOT_ALLOWED,
  kMsgBadFieldAlias = 9983,
  kMsgEmptyFromList = QZ_MSG_EMPTY_FROM_LIST,
  kMsgNoRecursiveQuery = QZ_MSG_NO_RECURSIVE_QUERY,
  kMsgFirstSourceJoined = 9993,
};

// Relational operators 1 to 9 are accepted for multi-form queries; 0 and 10 both end in kBadRelOp.
constexpr QZULong32 kRelOpLastMulti = 9;
constexpr QZULong32 kSourceForm = 0;
constexpr QZULong32 kSourceNested = 1;
constexpr QZULong32 kSourceRecursive = 2;
// Join types run from 0 to 2, so 3 is the first value refused.
constexpr QZULong32 kLastJoinType = 2;

// Lists the operand kinds whose union holds something to release. A new kind that owns memory must
// be added here, or ResetToField would overwrite its tag and leak what it held.
bool OwnsMemory(QZULong32 tag) {
  return tag == QZ_FVA_VALUE || tag == QZ_FVA_ARITH || tag == QZ_FVA_VALUE_SET ||
         tag == QZ_FVA_VALUE_SET_QUERY || IsCurrencyTag(tag);
}

// The comparison stops at a terminator or after N bytes, so arrays without a terminator are not
// read past their end. Both arrays must have the same size for the template to match.
template <std::size_t N>
bool SameName(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) == 0;
}

template <std::size_t N>
void CopyName(char (&to)[N], const char (&from)[N]) {
  // At most N - 1 bytes are taken, which leaves room for the terminator. With N = 4, an
  // unterminated "abcd" becomes "abc" and the zero goes into the last byte.
  std::size_t n = strnlen(from, N - 1);
  std::memmove(to, from, n);
  to[n] = '\0';
}

}  // namespace

namespace qz {
namespace validate {

void ResetToField(QZMultiSchemaFieldValueOrArithStruct *operand) {
  // The release has to come before the tag changes, because the tag is the only record of what the
  // union holds.
  if (OwnsMemory(operand->tag)) FreeQZMultiSchemaFieldValueOrArithStruct(operand, QZ_FALSE);
  operand->tag = QZ_FVA_FIELD;
}

}  // namespace validate
}  // namespace qz

int ValidateQZMultiSchemaFieldIdStruct(const QZMultiSchemaFieldIdStruct *field, QZStatusList *status) {
  // A missing reference passes. Otherwise only the alias is checked, and it may be empty; the
  // field id serves just to identify the field in the error.
  if (field == nullptr) return 0;
  if (Failed(FixedName(field->queryFromAlias, QZ_TRUE, status)))
    return AddErrorId(status, kMsgBadFieldAlias, field->fieldId);
  return 0;
}

int ValidateQZMultiSchemaFieldIdList(const QZMultiSchemaFieldIdList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->multiSchemaFieldIdList, 0, status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZMultiSchemaFieldIdStruct(&list->multiSchemaFieldIdList[i], status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZMultiSchemaSortList(const QZMultiSchemaSortList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->multiSchemaSortList, 0, status, &result))
    return result;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    const QZMultiSchemaSortStruct &sort = list->multiSchemaSortList[i];
    if (sort.sortOrder != QZ_SORT_ASCENDING && sort.sortOrder != QZ_SORT_DESCENDING) {
      // A bad order adds two messages, 153 and then 152, and the result is that of the second.
      AddError(status, kMsgBadSortOrderFirst);
      return AddError(status, kMsgBadSortOrder);
    }
    result = ValidateQZMultiSchemaFieldIdStruct(&sort.fieldId, status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *qualifier, QZBoolean allowNone,
                                         QZStatusList *status) {
  // The tree walk hands each relational node to the relational check, which goes on to the
  // operands. An operand can hold a value-set query with a qualifier of its own, so these
  // validators call each other recursively. Only AND, OR, NOT and arithmetic chains are walked
  // without recursion.
  return CheckQualifierTree(qualifier, allowNone, ValidateQZMultiSchemaRelOpStruct, status);
}

int ValidateQZMultiSchemaRelOpStruct(QZMultiSchemaRelOpStruct *relOp, QZStatusList *status) {
  return CheckRelOp(relOp, kRelOpLastMulti, ValidateQZMultiSchemaFieldValueOrArithStruct, status);
}

int ValidateQZMultiSchemaArithOpStruct(QZMultiSchemaArithOpStruct *arithOp, QZStatusList *status) {
  // The typed pointer selects the one-argument overload of ResetToField. It is applied to the left
  // operand of a negation, so validating can change the caller's tree, which is why the operands
  // are not const.
  void (*resetLeft)(QZMultiSchemaFieldValueOrArithStruct *) = ResetToField;
  return CheckArithOp(arithOp, resetLeft, ValidateQZMultiSchemaFieldValueOrArithStruct, status);
}

int ValidateQZMultiSchemaFieldValueOrArithStruct(QZMultiSchemaFieldValueOrArithStruct *operand,
                                                 QZStatusList *status) {
  if (operand == nullptr) return AddError(status, qualmsg::kNoOperand);
  QZULong32 tag = operand->tag;
  // Field and currency tags are sorted out before the switch because each covers several tag
  // values. A field reference passes without its id being examined.
  if (IsFieldTag(tag)) return 0;
  if (IsCurrencyTag(tag)) return CheckCurrencyOperand(operand->u.currencyField, status);
  switch (tag) {
    case QZ_FVA_VALUE: return ValidateQZValueStruct(&operand->u.value, status);
    case QZ_FVA_ARITH: return ValidateQZMultiSchemaArithOpStruct(operand->u.arithOp, status);
    case QZ_FVA_STAT_HISTORY: return CheckStatHistory(operand->u.statHistory.userOrTime, status);
    case QZ_FVA_VALUE_SET: return ValidateQZValueList(&operand->u.valueSet, status);
    case QZ_FVA_VALUE_SET_QUERY:
      return ValidateQZMultiSchemaValueSetQueryStruct(operand->u.valueSetQuery, status);
    default:
      return AddError(status, qualmsg::kBadOperandTag);
  }
}

int ValidateQZMultiSchemaValueSetQueryStruct(QZMultiSchemaValueSetQueryStruct *query,
                                             QZStatusList *status) {
  // A missing query passes. Otherwise the FROM list, the selected field and the qualifier are
  // checked in that order, and the first failure ends the check. The qualifier may be null.
  if (query == nullptr) return 0;
  int result = ValidateQZMultiSchemaQueryFromList(&query->queryFromList, status);
  if (Failed(result)) return result;
  result = ValidateQZMultiSchemaFieldIdStruct(&query->fieldId, status);
  if (Failed(result)) return result;
  return ValidateQZMultiSchemaQualifierStruct(query->qualifier, QZ_TRUE, status);
}

int ValidateQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *list, QZStatusList *status) {
  int result;
  if (ListHead(list, list == nullptr ? nullptr : list->multiSchemaQueryFromList, kMsgEmptyFromList,
               status, &result))
    return result;
  // The first source has no earlier source to be joined to, so it must carry no join qualifier.
  // Reading entry 0 relies on ListHead having ended the call for an empty list.
  if (list->multiSchemaQueryFromList[0].joinQual != nullptr)
    return AddError(status, kMsgFirstSourceJoined);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    result = ValidateQZMultiSchemaQueryFromStruct(&list->multiSchemaQueryFromList[i], status);
    if (Failed(result)) return result;
  }
  return 0;
}

int ValidateQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *source, QZStatusList *status) {
  if (source == nullptr) return 0;
  int result;
  switch (source->type) {
    case kSourceForm:
      // A form needs its name, while its alias is optional.
      result = FixedName(source->u.schemaName, QZ_FALSE, status);
      if (Failed(result)) return result;
      result = FixedName(source->queryFromAlias, QZ_TRUE, status);
      if (Failed(result)) return result;
      break;
    case kSourceRecursive:
      result = ValidateQZMultiSchemaRecursiveQueryStruct(source->u.recursiveQuery, status);
      if (Failed(result)) return result;
      // A recursive query has no form name to be known by, so unlike a form it must have an alias.
      result = FixedName(source->queryFromAlias, QZ_FALSE, status);
      if (Failed(result)) return result;
      break;
    // Nested queries are a known kind but are refused as a source, with the same message as an
    // unknown kind.
    case kSourceNested:
    default:
      return AddError(status, kMsgBadSourceKind);
  }
  if (source->joinType > kLastJoinType) return AddError(status, kMsgBadJoinType);
  // The join qualifier may be null or a none node. The join type is checked even when there is no
  // qualifier.
  return ValidateQZMultiSchemaQualifierStruct(source->joinQual, QZ_TRUE, status);
}

int ValidateQZMultiSchemaRecursiveQueryStruct(QZMultiSchemaRecursiveQueryStruct *query,
                                              QZStatusList *status) {
  if (query == nullptr) return AddError(status, kMsgNoRecursiveQuery);
  if (query->recursionQual == nullptr) return AddError(status, kMsgNoRecursionQual);

  /* The FROM list is looked into only when it has its array; a count
   * without array is reported by the list's own check below. */
  QZMultiSchemaQueryFromList &from = query->queryFromList;
  QZULong32 sources = from.multiSchemaQueryFromList != nullptr ? from.numItems : 0;
  for (QZULong32 i = 0; i < sources; ++i) {
    // Everything below reads the form name from the union of a source, which is valid only for
    // form sources, so this loop must run first. It also stops a recursive query from having
    // another one as a direct source.
    if (from.multiSchemaQueryFromList[i].type != kSourceForm)
      return AddError(status, kMsgRecursiveSourceNotForm);
  }

  bool found = false;
  if (query->recursiveSchemaAlias[0] == '\0') {
    // With a single source the choice is unambiguous. With two sources and an empty recursive
    // alias, found stays false and the query is refused.
    if (sources == 1) {
      const QZMultiSchemaQueryFromStruct &only = from.multiSchemaQueryFromList[0];
      if (only.queryFromAlias[0] != '\0') {
        // The name is written into the caller's query and stays there. A second validation then
        // takes the other branch and finds the same source, since that branch compares both form
        // names and aliases.
        CopyName(query->recursiveSchemaAlias, only.queryFromAlias);
      } else {
        CopyName(query->recursiveSchemaAlias, only.u.schemaName);
      }
      found = true;
    }
  } else {
    for (QZULong32 i = 0; i < sources && !found; ++i) {
      const QZMultiSchemaQueryFromStruct &source = from.multiSchemaQueryFromList[i];
      // The recursive alias is not empty in this branch, so a source without an alias can match
      // only by its form name. The comparison is exact, including upper and lower case.
      found = SameName(source.u.schemaName, query->recursiveSchemaAlias) ||
              SameName(source.queryFromAlias, query->recursiveSchemaAlias);
    }
  }
  if (!found) return AddError(status, kMsgNoRecursiveSource);

  const QZMultiSchemaFieldIdList &fields = query->getFieldsList;
  // The list's own check runs only later, so the array pointer is tested before it is used.
  if (fields.multiSchemaFieldIdList != nullptr) {
    // Each alias is compared with the first one, so lists of no or one field pass. With the
    // aliases A, A, B the loop stops at index 2. An empty alias and A also count as different.
    for (QZULong32 i = 1; i < fields.numItems; ++i) {
      if (!SameName(fields.multiSchemaFieldIdList[i].queryFromAlias,
                    fields.multiSchemaFieldIdList[0].queryFromAlias))
        return AddError(status, kMsgMixedFieldSources);
    }
  }

  // The name is checked after the default was filled in, so a copied name goes through the same
  // check as one the caller supplied.
  int result = FixedName(query->recursiveSchemaAlias, QZ_FALSE, status);
  if (Failed(result)) return result;
  result = ValidateQZMultiSchemaQueryFromList(&query->queryFromList, status);
  if (Failed(result)) return result;
  result = ValidateQZMultiSchemaFieldIdList(&query->getFieldsList, status);
  if (Failed(result)) return result;
  result = ValidateQZMultiSchemaQualifierStruct(query->startQual, QZ_TRUE, status);
  if (Failed(result)) return result;
  return ValidateQZMultiSchemaQualifierStruct(query->recursionQual, QZ_TRUE, status);
}

// Accepts any argument without reading it. The FROM source check refuses nested queries itself and
// does not call this.
int ValidateQZMultiSchemaNestedQueryStruct(const QZMultiSchemaNestedQueryStruct *) { return 0; }
