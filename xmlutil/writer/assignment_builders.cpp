/*
 * The eight kinds of assignment and the pairs that carry them. Arithmetic,
 * function parameters and filter-API inputs nest assignments; the walk
 * carries the element depth and refuses (8941) what the readers would.
 */
#include "writer/assignment_builders.h"

#include <cstring>
#include <string>

// Writes assigned values as XML, whatever their kind and however deeply they nest. AssignmentAt is
// the centre: it picks the element for the kind and hands over to the routine for that kind, and
// arithmetic, functions and filter-API inputs call it again for their operands. The routines
// ending in "At" take the depth of the parent element and add to it as they descend. The exported
// functions measure that depth with ElementDepth and then enter the walk. A null record writes
// nothing and returns 0.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

/* An inline name member: at most its size, NUL or not. */
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

// Writes the two options in this order, and a failure in the first leaves the second element out.
int MatchOptions(DOMDocument &document, DOMElement &parent, QZULong32 noMatch,
                 QZULong32 multiMatch) {
  DOMElement *none = AppendElement(document, parent, "noMatchOption");
  int rc = CreateNoMatchOptionTextNode(document, *none, noMatch);
  if (rc != 0) return rc;
  DOMElement *many = AppendElement(document, parent, "multipleMatchOption");
  return CreateMultipleMatchOptionTextNode(document, *many, multiMatch);
}

int ArithAssignAt(DOMDocument &document, DOMElement &parent, int depth,
                  const QZArithOpAssignStruct *arith) {
  if (arith == nullptr) return 0;
  int rc = AppendKeywordElement(document, parent, "operation", ENUM_OPERATION, arith->operation,
                                kFirstArithmetic, kFirstRelational);
  if (rc != 0) return rc;
  // Negation has one operand, and it is kept in operandRight. Only "right" is written for it, and
  // operandLeft is not read.
  if (arith->operation != QZ_ARITH_OP_NEGATE) {
    DOMElement *left = AppendElement(document, parent, "left");
    // The operand element lies one level below `parent`. Counted from the assignment that holds
    // the arithmetic, each nested operation adds two levels: one for "arithmetic" and one for
    // "left" or "right".
    rc = AssignmentAt(document, *left, depth + 1, &arith->operandLeft);
    if (rc != 0) return rc;
  }
  DOMElement *right = AppendElement(document, parent, "right");
  return AssignmentAt(document, *right, depth + 1, &arith->operandRight);
}

/* One element per assignment of the list, each holding it. */
int AssignListAt(DOMDocument &document, DOMElement &parent, int depth, const char *listName,
                 const char *itemName, const QZAssignList &list) {
  // An empty list gives no list element, so a function without parameters has only its
  // functionType.
  if (list.numItems == 0 || list.assignList == nullptr) return 0;
  DOMElement *element = AppendElement(document, parent, listName);
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    DOMElement *item = AppendElement(document, *element, itemName);
    // The list element is one level below the parent and the item two, hence depth + 2. If an
    // assignment's parent is at depth 5, its "function" is at 6, the list at 7 and the parameter
    // at 8.
    int rc = AssignmentAt(document, *item, depth + 2, &list.assignList[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

int FunctionAt(DOMDocument &document, DOMElement &parent, int depth,
               const QZFunctionAssignStruct *function) {
  if (function == nullptr) return 0;
  int rc = AppendKeywordElement(document, parent, "functionType", ENUM_FUNCTION,
                                function->functionCode);
  if (rc != 0) return rc;
  return AssignListAt(document, parent, depth, "functionParameterList", "functionParameter",
                      function->parameterList);
}

int FilterApiAt(DOMDocument &document, DOMElement &parent, int depth,
                const QZAssignFilterApiStruct *filterApi) {
  if (filterApi == nullptr) return 0;
  AppendTextElement(document, parent, "serviceName", Inline(filterApi->serviceName).c_str());
  // The inputs may hold assignments of their own and can fail, in which case valueIndex is not
  // written.
  int rc = AssignListAt(document, parent, depth, "inputValueList", "inputValue",
                        filterApi->inputValues);
  if (rc != 0) return rc;
  char number[24];
  AppendTextElement(document, parent, "valueIndex", UnsignedText(number, filterApi->valueIndex));
  return 0;
}

}  // namespace

namespace qz::xml {

// Unlike the other routines here, this one goes on after a failure: the remaining parts are still
// written, and the first message is returned at the end.
int AssignFieldAt(DOMDocument &document, DOMElement &parent, int depth,
                  const QZAssignFieldStruct *field) {
  if (field == nullptr) return 0;
  AppendTextElement(document, parent, "serverName", Inline(field->server).c_str());
  AppendTextElement(document, parent, "formName", Inline(field->schema).c_str());
  int first = 0;
  // A qualifier without an operation has no element at all.
  if (field->qualifier.operation != QZ_COND_OP_NONE) {
    DOMElement *qualification = AppendElement(document, parent, "qualification");
    first = QualifierAt(document, *qualification, depth + 1, &field->qualifier);
  }
  int rc = 0;
  char number[24];
  switch (field->tag) {
    case QZ_FVA_FIELD:
      AppendTextElement(document, parent, "fieldID", SignedText(number, field->u.fieldId));
      break;
    case QZ_FVA_STAT_HISTORY: {
      DOMElement *history = AppendElement(document, parent, "statusHistoryValue");
      rc = CreateStatHistoryNode(document, *history, &field->u.statHistory);
      break;
    }
    case QZ_FVA_CURRENCY_FIELD:
      // The currency part goes straight into the parent, while the status history above gets an
      // element of its own.
      rc = CreateCurrencyPart(document, parent, QZ_FVA_CURRENCY_FIELD, field->u.currencyField);
      break;
    default:
      break;  // no field of its own
  }
  // Keeps the earliest message: one from the qualifier wins over one from the field, and both win
  // over one from the match options. If only the options fail, their message is returned.
  if (first == 0) first = rc;
  rc = MatchOptions(document, parent, field->noMatchOption, field->multiMatchOption);
  return first != 0 ? first : rc;
}

int AssignmentAt(DOMDocument &document, DOMElement &parent, int depth,
                 const QZAssignStruct *assign) {
  // An assignment of kind none passes at any depth and leaves the parent empty, because this test
  // comes before the depth test.
  if (assign == nullptr || assign->assignType == QZ_ASSIGN_TYPE_NONE) return 0;
  // Keeps the index into kElements within the table, whose last entry is the filter API. The order
  // of the names must match the numbers of the kinds.
  if (assign->assignType > QZ_ASSIGN_TYPE_FILTER_API) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  // Refuses before anything is written, leaving room for three levels below the parent. With a
  // limit of 20, a parent at depth 17 would pass and one at 18 would not. This also bounds the
  // recursion.
  if (depth + 3 > kDeepestElement) return QZ_MSG_XML_UNEXPECTED_ELEMENT;
  static const char *const kElements[] = {nullptr, "value", "field",  "process", "arithmetic",
                                          "function", "dde", "sql", "filterAPI"};
  DOMElement *element = AppendElement(document, parent, kElements[assign->assignType]);
  switch (assign->assignType) {
    case QZ_ASSIGN_TYPE_VALUE:
      return CreateValueNode(document, *element, &assign->u.value, 0);
    case QZ_ASSIGN_TYPE_FIELD:
      // For the kinds held by pointer, apart from the process text, the routine called accepts
      // null; the element then stays empty and the result is 0.
      return AssignFieldAt(document, *element, depth + 1, assign->u.field);
    case QZ_ASSIGN_TYPE_PROCESS:
      AppendTextElement(document, *element, "command", assign->u.process);
      return 0;
    case QZ_ASSIGN_TYPE_ARITH:
      return ArithAssignAt(document, *element, depth + 1, assign->u.arithOp);
    case QZ_ASSIGN_TYPE_FUNCTION:
      return FunctionAt(document, *element, depth + 1, assign->u.function);
    case QZ_ASSIGN_TYPE_DDE:
      // DDE and SQL hold no nested assignments, so they need no depth.
      return CreateDDENode(document, *element, assign->u.dde);
    case QZ_ASSIGN_TYPE_SQL:
      return CreateAssignSQLNode(document, *element, assign->u.sql);
    // Only the filter API is left here, since none and larger kinds were turned away above.
    default:
      return FilterApiAt(document, *element, depth + 1, assign->u.filterApi);
  }
}

}  // namespace qz::xml

extern "C" {

int CreateAssignmentNode(DOMDocument &document, DOMElement &parent, const QZAssignStruct *assign) {
  return AssignmentAt(document, parent, ElementDepth(parent), assign);
}

int CreateFieldAssignNode(DOMDocument &document, DOMElement &parent,
                          const QZFieldAssignStruct *pair) {
  if (pair == nullptr) return 0;
  char number[24];
  AppendTextElement(document, parent, "fieldID", SignedText(number, pair->fieldId));
  DOMElement *value = AppendElement(document, parent, "fieldValue");
  // The fieldValue element is made first and its own depth is passed. For an assignment of kind
  // none it stays empty.
  return AssignmentAt(document, *value, ElementDepth(*value), &pair->assignment);
}

int CreatePushFieldNode(DOMDocument &document, DOMElement &parent,
                        const QZPushFieldsStruct *pair) {
  if (pair == nullptr) return 0;
  DOMElement *target = AppendElement(document, parent, "targetField");
  // Measured once and used for both elements: targetField and targetFieldValue are siblings, so
  // their depth is the same.
  int depth = ElementDepth(*target);
  int rc = AssignFieldAt(document, *target, depth, &pair->field);
  // If the target fails, the pair ends without a targetFieldValue, although the target itself may
  // be largely written.
  if (rc != 0) return rc;
  DOMElement *value = AppendElement(document, parent, "targetFieldValue");
  return AssignmentAt(document, *value, depth, &pair->assign);
}

int CreateAssignFieldNode(DOMDocument &document, DOMElement &parent,
                          const QZAssignFieldStruct *field) {
  return AssignFieldAt(document, parent, ElementDepth(parent), field);
}

int CreateArithOpAssignNode(DOMDocument &document, DOMElement &parent,
                            const QZArithOpAssignStruct *arith) {
  return ArithAssignAt(document, parent, ElementDepth(parent), arith);
}

int CreateFunctionAssignNode(DOMDocument &document, DOMElement &parent,
                             const QZFunctionAssignStruct *function) {
  return FunctionAt(document, parent, ElementDepth(parent), function);
}

int CreateDDENode(DOMDocument &document, DOMElement &parent, const QZDDEStruct *dde) {
  if (dde == nullptr) return 0;
  // The text members are each tested for null only, so an empty text still gets its element. The
  // action is the one part that is required to have a keyword.
  if (dde->serviceName != nullptr) AppendTextElement(document, parent, "serviceName", dde->serviceName);
  if (dde->topic != nullptr) AppendTextElement(document, parent, "topic", dde->topic);
  if (dde->item != nullptr) AppendTextElement(document, parent, "item", dde->item);
  int rc = AppendKeywordElement(document, parent, "action", ENUM_DDE_ACTION, dde->action);
  if (rc != 0) return rc;
  if (dde->pathToProgram != nullptr) {
    AppendTextElement(document, parent, "pathToProgram", dde->pathToProgram);
  }
  if (dde->command != nullptr) AppendTextElement(document, parent, "command", dde->command);
  return 0;
}

int CreateAssignSQLNode(DOMDocument &document, DOMElement &parent, const QZAssignSQLStruct *sql) {
  if (sql == nullptr) return 0;
  AppendTextElement(document, parent, "serverName", Inline(sql->server).c_str());
  AppendTextElement(document, parent, "sqlCommand", sql->sqlCommand);
  char number[24];
  AppendTextElement(document, parent, "valueIndex", UnsignedText(number, sql->valueIndex));
  // The match options come last, so their result decides the return value; the steps before them
  // report nothing.
  return MatchOptions(document, parent, sql->noMatchOption, sql->multiMatchOption);
}

int CreateFilterApiNode(DOMDocument &document, DOMElement &parent,
                        const QZAssignFilterApiStruct *filterApi) {
  return FilterApiAt(document, parent, ElementDepth(parent), filterApi);
}

}  // extern "C"
