/*
 * Builders and deep comparisons of sample qualifiers, assignments, actions
 * and multi-form queries (see qual_samples.h).
 */
#include "structs/qual_samples.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "structs/core_builders.h"
#include "structs/sample_alloc.h"

namespace qzt {
namespace {

/* ------------------------------------------------------------------ */
/* Qualifier operands and nodes                                       */
/* ------------------------------------------------------------------ */

using Fva = QZFieldValueOrArithStruct;

// Holds a pointer to the FieldOperand function, so FieldRef(tag, id) calls it directly and no
// wrapper is built.
const auto FieldRef = FieldOperand;


// The value list sits inside the operand's union, not behind a pointer. The tag has to be set with
// it, because Cmp::Operand chooses the union member to read from the tag alone.
Fva RichSet() {
  Fva f = Zeroed<Fva>();
  f.tag = QZ_FVA_VALUE_SET;
  BuildRichValueList(&f.u.valueSet);
  return f;
}

// Serves all four currency tags, which share the one union member currencyField; Cmp::Operand
// sends the four to the same comparison. The part struct is a heap block of its own, so returning
// the operand by value hands over the pointer and the receiver then owns the block.
Fva Currency(QZULong32 tag, QZInternalId id, QZULong32 part, const char *code) {
  Fva f = Zeroed<Fva>();
  f.tag = tag;
  f.u.currencyField = New<QZCurrencyPartStruct>();
  f.u.currencyField->fieldId = id;
  f.u.currencyField->partTag = part;
  SetName(f.u.currencyField->currencyCode, code);
  return f;
}

// Unlike the currency operand, the two numbers are stored directly in the union, so there is no
// heap block to own or to check for sharing.
Fva StatHistory(QZULong32 enumVal, QZULong32 userOrTime) {
  Fva f = Zeroed<Fva>();
  f.tag = QZ_FVA_STAT_HISTORY;
  f.u.statHistory.enumVal = enumVal;
  f.u.statHistory.userOrTime = userOrTime;
  return f;
}

Fva Variable(QZULong32 n) {
  Fva f = Zeroed<Fva>();
  f.tag = QZ_FVA_LOCAL_VARIABLE;
  f.u.variable = n;
  return f;
}

// These constants are pointers to one instantiation of shared templates, here for the single-form
// types. MsVal, MsRel and MsAndOr further down bind the same templates to the multi-form types.
const auto Val = ValueOf<Fva>;
const auto Arith = ArithOf<Fva>;
const auto Rel = RelNode<QZQualifierStruct, Fva>;
const auto AndOr = AndOrNode<QZQualifierStruct>;
const auto Not = NotNode<QZQualifierStruct>;

// Both operands are handed over by pointer. A node should therefore go into one parent only, or
// two places in the tree would reach the same block.
QZQualifierStruct *And(QZQualifierStruct *l, QZQualifierStruct *r) {
  return AndOr(QZ_COND_OP_AND, l, r);
}
QZQualifierStruct *Or(QZQualifierStruct *l, QZQualifierStruct *r) {
  return AndOr(QZ_COND_OP_OR, l, r);
}
// A leaf node that carries a bare field id in the union and has no operands. Cmp::Qual compares it
// through FieldId, not through Operand.
QZQualifierStruct *FromField(QZInternalId id) {
  auto *n = New<QZQualifierStruct>();
  n->operation = QZ_COND_OP_FROM_FIELD;
  n->u.fieldId = id;
  return n;
}

// The operand keeps the qual pointer itself, so the whole subtree becomes part of this operand and
// the caller must not place it anywhere else. This nests a complete qualifier inside an operand,
// and Cmp::OnlyOperand follows it back into Qual through QualPtr.
Fva Query(const char *schema, QZQualifierStruct *qual) {
  Fva f = Zeroed<Fva>();
  f.tag = QZ_FVA_QUERY;
  f.u.queryValue = New<QZQueryValueStruct>();
  SetName(f.u.queryValue->schema, schema);
  SetName(f.u.queryValue->server, "query-server");
  f.u.queryValue->qualifier = qual;
  f.u.queryValue->valueField = 536870913;
  f.u.queryValue->multiMatchCode = 3;
  return f;
}

/* Moves a node built on the heap into caller storage. */
void Place(QZQualifierStruct *q, QZQualifierStruct *node) {
  *q = *node;
  // Frees just the top node. The struct assignment above has already copied its child pointers
  // into *q, so the children live on under *q and must not be freed here. The node has to be a
  // heap block that std::free accepts, and the caller's pointer to it is dead after this call.
  std::free(node);
}

// Builds (field id = "small") AND NOT (field id + 1 < 7), the second field being read with the
// QZ_FVA_FIELD_TRAN tag. With id 200 the tree refers to fields 200 and 201, so different ids give
// trees that can be told apart.
QZQualifierStruct *SmallQualifier(QZInternalId id) {
  return And(Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD, id), Val(MakeChar("small"))),
             Not(Rel(QZ_REL_OP_LESS, FieldRef(QZ_FVA_FIELD_TRAN, id + 1), Val(MakeInteger(7)))));
}

/* ------------------------------------------------------------------ */
/* Assignments                                                        */
/* ------------------------------------------------------------------ */

QZAssignStruct AssignValue(QZValueStruct v) {
  // The value struct is copied member by member, so any pointer in v is now held by the
  // assignment. Pass a freshly made value and do not use or free it afterwards.
  auto a = Zeroed<QZAssignStruct>();
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value = v;
  return a;
}

// Builds a field source whose union member depends on variant % 3: 0 gives a currency part, 1 a
// plain field id and 2 a status history value. These are the same three branches that
// Cmp::AssignField tells apart by tag, so variants 0 to 2 cover it.
QZAssignFieldStruct FieldSource(int variant) {
  auto f = Zeroed<QZAssignFieldStruct>();
  SetName(f.server, "field-server");
  SetName(f.schema, "Field Source");
  // The ids move with the variant: variant 2 yields a qualifier on fields 202 and 203.
  QZQualifierStruct *q = SmallQualifier(200 + variant);
  // The qualifier is embedded in the struct, so the heap-built top node is moved in and freed. The
  // pointer q must not be used after this line.
  Place(&f.qualifier, q);
  switch (variant % 3) {
    case 0:
      f.tag = QZ_FVA_CURRENCY_FIELD;
      f.u.currencyField = New<QZCurrencyPartStruct>();
      f.u.currencyField->fieldId = 77;
      f.u.currencyField->partTag = QZ_CURRENCY_PART_FUNCTIONAL;
      SetName(f.u.currencyField->currencyCode, "JPY");
      break;
    case 1:
      f.tag = QZ_FVA_FIELD;
      f.u.fieldId = 536870920;
      break;
    default:
      f.tag = QZ_FVA_STAT_HISTORY;
      f.u.statHistory.enumVal = 2;
      f.u.statHistory.userOrTime = QZ_STAT_HISTORY_TIME;
      break;
  }
  f.noMatchOption = 2;
  f.multiMatchOption = 5;
  return f;
}

// Count and array are taken from the same vector, which keeps them in step. The items are plain
// structs, so their inner pointers pass to the list and the caller's own copies must not be
// released separately.
void BuildAssignList(QZAssignList *list, std::vector<QZAssignStruct> items) {
  list->numItems = static_cast<QZULong32>(items.size());
  list->assignList = Array(items);
}

/* ------------------------------------------------------------------ */
/* Comparison                                                         */
/* ------------------------------------------------------------------ */

class Cmp {
 public:
  // Empty means that no difference has been found so far. Result turns this string into the test
  // outcome, so each comparison should start with a fresh object.
  std::string err;

  // Keeps the first difference and drops later ones. The comparison carries on after a failure, so
  // without this check the message would name the last mismatch, often a mere consequence of the
  // first.
  void Fail(const std::string &path, const std::string &what) {
    if (err.empty()) err = path + ": " + what;
  }
  // Both arguments must have exactly the same type, since T is deduced from each of them, and
  // std::to_string must accept it.
  template <class T>
  void Num(const std::string &path, T a, T b) {
    if (!(a == b)) Fail(path, std::to_string(a) + " != " + std::to_string(b));
  }
  /* Two owned blocks: both null or both present, and never the same. */
  bool Owned(const std::string &path, const void *a, const void *b) {
    // One null and one present block is a difference. It is reported here, and the false result
    // stops the caller from dereferencing the null side.
    if ((a == nullptr) != (b == nullptr)) {
      Fail(path, "one side null");
      return false;
    }
    // A deep copy must have its own block. Equal addresses mean that only the pointer was copied,
    // which a comparison of contents would never notice, and releasing both sides would then free
    // the block twice.
    if (a != nullptr && a == b) {
      Fail(path, "block shared by both sides");
      return false;
    }
    // For two null pointers this returns false without recording a failure: they count as equal,
    // and false simply tells the caller that there are no contents to look at.
    return a != nullptr;
  }
  void Text(const std::string &path, const char *a, const char *b) {
    // The order matters: strcmp runs only once Owned has confirmed two separate non-null strings.
    // Two null strings pass as equal, while null against an empty string fails with "one side
    // null".
    if (Owned(path, a, b) && std::strcmp(a, b) != 0) Fail(path, std::string(a) + " != " + b);
  }
  // N is deduced from both arrays, so they must have the same declared size. The comparison ends
  // at the terminator or after N bytes, so whatever lies behind the terminator does not count, in
  // contrast to the memcmp checks in FlatList and CurrencyPart.
  template <std::size_t N>
  void Name(const std::string &path, const char (&a)[N], const char (&b)[N]) {
    if (std::strncmp(a, b, N) != 0) Fail(path, std::string(a) + " != " + b);
  }
  void Value(const std::string &path, const QZValueStruct &a, const QZValueStruct &b) {
    auto r = ValuesEqual(a, b);
    if (!r) Fail(path, r.message());
  }
  // ValueListsEqual judges the contents, and the address check then adds the rule that both sides
  // own their array. It is skipped for empty lists, where both pointers may well be null and would
  // otherwise be reported as shared.
  void Values(const std::string &path, const QZValueList &a, const QZValueList &b) {
    auto r = ValueListsEqual(a, b);
    if (!r) Fail(path, r.message());
    if (a.numItems != 0 && a.valueList == b.valueList) Fail(path, "array shared");
  }
  // Follows the same two steps as Values: contents first, then separate arrays unless the list is
  // empty.
  void Props(const std::string &path, const QZPropList &a, const QZPropList &b) {
    auto r = PropListsEqual(a, b);
    if (!r) Fail(path, r.message());
    if (a.numItems != 0 && a.propList == b.propList) Fail(path, "array shared");
  }
  // Walks two counted lists of any struct that has numItems and an array reached through the given
  // member pointer. The element callback receives a path with the index, so nested lists produce
  // messages such as "assign.parameters[1].arith.operation: ...", which lead straight to the
  // differing member.
  template <class L, class E, class F>
  void List(const std::string &path, const L &a, const L &b, E *L::*member, F each) {
    Num(path + ".numItems", a.numItems, b.numItems);
    // Stops here because the loop below runs to a.numItems and would read past the end of a
    // shorter b array.
    if (a.numItems != b.numItems) return;
    // Array pointers of empty lists are deliberately not examined: null on one side and non-null
    // on the other is no difference when the count is 0.
    if (a.numItems == 0) return;
    if (!Owned(path, a.*member, b.*member)) return;
    for (QZULong32 i = 0; i < a.numItems; ++i) {
      each(path + "[" + std::to_string(i) + "]", (a.*member)[i], (b.*member)[i]);
    }
  }
  // Compares elements as raw bytes, so E must not contain pointers, which differ between two
  // correct deep copies. Padding and bytes behind a string terminator count as well, so a copy has
  // to carry over the whole element. It is used here for field ids, sort entries and multi-form
  // field ids.
  template <class L, class E>
  void FlatList(const std::string &path, const L &a, const L &b, E *L::*member) {
    List(path, a, b, member, [&](const std::string &p, const E &x, const E &y) {
      if (std::memcmp(&x, &y, sizeof(E)) != 0) Fail(p, "element differs");
    });
  }

  /* Qualifier trees and their operands, of one form (QZQualifierStruct) or
   * of several (QZMultiSchemaQualifierStruct): the node kinds both have are
   * compared by one template, the rest by the overloads below. */
  template <class Q>
  void Qual(const std::string &path, const Q &a, const Q &b);
  // Child nodes go through here: Owned rejects a shared or missing node, and then Qual descends
  // into it. Two null children are accepted as equal.
  template <class Q>
  void QualPtr(const std::string &path, const Q *a, const Q *b) {
    if (Owned(path, a, b)) Qual(path, *a, *b);
  }
  template <class F>
  void Operand(const std::string &path, const F &a, const F &b);
  // In a multi-form query u.fieldId is a struct of alias and id, in a single-form one a bare
  // number. The two overloads let the Qual and Operand templates make the same call for both.
  void FieldId(const std::string &path, QZInternalId a, QZInternalId b) { Num(path, a, b); }
  void FieldId(const std::string &path, const QZMultiSchemaFieldIdStruct &a,
               const QZMultiSchemaFieldIdStruct &b) {
    Name(path + ".alias", a.queryFromAlias, b.queryFromAlias);
    Num(path + ".fieldId", a.fieldId, b.fieldId);
  }
  // Overloaded for the same reason as FieldId: the multi-form value also carries the alias of the
  // source it is taken from, and that alias must match too.
  void StatHistory(const std::string &path, const QZStatHistoryValue &a,
                   const QZStatHistoryValue &b) {
    Num(path + ".enumVal", a.enumVal, b.enumVal);
    Num(path + ".userOrTime", a.userOrTime, b.userOrTime);
  }
  void StatHistory(const std::string &path, const QZMultiSchemaStatHistoryValue &a,
                   const QZMultiSchemaStatHistoryValue &b) {
    Name(path + ".alias", a.queryFromAlias, b.queryFromAlias);
    Num(path + ".enumVal", a.enumVal, b.enumVal);
    Num(path + ".userOrTime", a.userOrTime, b.userOrTime);
  }
  // The single-form block is compared as raw bytes, including those behind the end of the currency
  // code, so a copy must reproduce the block exactly.
  void CurrencyPart(const std::string &path, const QZCurrencyPartStruct *a,
                    const QZCurrencyPartStruct *b) {
    if (Owned(path, a, b) && std::memcmp(a, b, sizeof(QZCurrencyPartStruct)) != 0) {
      Fail(path, "differs");
    }
  }
  // This overload compares member by member, because its field id is a struct with an alias. Bytes
  // behind the end of the alias or the currency code make no difference here.
  void CurrencyPart(const std::string &path, const QZMultiSchemaCurrencyPartStruct *a,
                    const QZMultiSchemaCurrencyPartStruct *b) {
    if (Owned(path, a, b)) {
      FieldId(path, a->fieldId, b->fieldId);
      Num(path + ".partTag", a->partTag, b->partTag);
      Name(path + ".code", a->currencyCode, b->currencyCode);
    }
  }
  /* The operand kinds only one form has; false for the others. */
  bool OnlyOperand(const std::string &path, const Fva &a, const Fva &b);
  bool OnlyOperand(const std::string &path, const QZMultiSchemaFieldValueOrArithStruct &a,
                   const QZMultiSchemaFieldValueOrArithStruct &b);
  void Assign(const std::string &path, const QZAssignStruct &a, const QZAssignStruct &b);
  // Together with Assign this forms a recursion: a function or filter API assignment holds a
  // parameter list, whose entries are again assignments of any type.
  void AssignList(const std::string &path, const QZAssignList &a, const QZAssignList &b) {
    List(path, a, b, &QZAssignList::assignList,
         [&](const std::string &p, const QZAssignStruct &x, const QZAssignStruct &y) {
           Assign(p, x, y);
         });
  }
  void AssignField(const std::string &path, const QZAssignFieldStruct &a,
                   const QZAssignFieldStruct &b);
  // Compares the target field and the assignment of every pair in list order. The same pairs in a
  // different order are reported as a difference.
  void FieldAssigns(const std::string &path, const QZFieldAssignList &a,
                    const QZFieldAssignList &b) {
    List(path, a, b, &QZFieldAssignList::fieldAssignList,
         [&](const std::string &p, const QZFieldAssignStruct &x, const QZFieldAssignStruct &y) {
           Num(p + ".fieldId", x.fieldId, y.fieldId);
           Assign(p + ".assignment", x.assignment, y.assignment);
         });
  }
  void Dde(const std::string &path, const QZDDEStruct &a, const QZDDEStruct &b) {
    Text(path + ".serviceName", a.serviceName, b.serviceName);
    Text(path + ".topic", a.topic, b.topic);
    Text(path + ".item", a.item, b.item);
    Num(path + ".action", a.action, b.action);
    Text(path + ".pathToProgram", a.pathToProgram, b.pathToProgram);
    Text(path + ".command", a.command, b.command);
  }
  // Handles the SQL action struct. The SQL assignment has a struct of its own with a value index
  // and match options, which Assign compares in place.
  void Sql(const std::string &path, const QZSQLStruct &a, const QZSQLStruct &b) {
    Name(path + ".server", a.server, b.server);
    Text(path + ".sqlCommand", a.sqlCommand, b.sqlCommand);
  }
  void SetFields(const std::string &path, const QZSetFieldsActionStruct &a,
                 const QZSetFieldsActionStruct &b) {
    FieldAssigns(path + ".fieldList", a.fieldList, b.fieldList);
    Name(path + ".serverName", a.serverName, b.serverName);
    Name(path + ".schemaName", a.schemaName, b.schemaName);
  }
  // Each entry has a target, compared with AssignField because it has the same struct as a field
  // source, and the assignment that supplies its value.
  void PushFields(const std::string &path, const QZPushFieldsActionStruct &a,
                  const QZPushFieldsActionStruct &b) {
    List(path + ".pushFieldsList", a.pushFieldsList, b.pushFieldsList,
         &QZPushFieldsList::pushFieldsList,
         [&](const std::string &p, const QZPushFieldsStruct &x, const QZPushFieldsStruct &y) {
           AssignField(p + ".field", x.field, y.field);
           Assign(p + ".assign", x.assign, y.assign);
         });
    Name(path + ".serverName", a.serverName, b.serverName);
    Name(path + ".schemaName", a.schemaName, b.schemaName);
  }
  void CallGuide(const std::string &path, const QZCallGuideStruct &a, const QZCallGuideStruct &b) {
    Name(path + ".serverName", a.serverName, b.serverName);
    Name(path + ".guideName", a.guideName, b.guideName);
    Num(path + ".guideMode", a.guideMode, b.guideMode);
    Num(path + ".guideTableId", a.guideTableId, b.guideTableId);
    FieldAssigns(path + ".in", a.inputValueFieldPairs, b.inputValueFieldPairs);
    FieldAssigns(path + ".out", a.outputValueFieldPairs, b.outputValueFieldPairs);
    Name(path + ".sampleServer", a.sampleServer, b.sampleServer);
    Name(path + ".sampleGuide", a.sampleGuide, b.sampleGuide);
  }
  // A template, so that serviceAction of both the filter and the active link union can be passed.
  // It relies on the member names alone, which any type given for S must have.
  template <class S>
  void Service(const std::string &path, const S &a, const S &b) {
    Name(path + ".serverName", a.serverName, b.serverName);
    Name(path + ".serviceSchema", a.serviceSchema, b.serviceSchema);
    Num(path + ".requestIdMap", a.requestIdMap, b.requestIdMap);
    FieldAssigns(path + ".in", a.inputFieldMapping, b.inputFieldMapping);
    FieldAssigns(path + ".out", a.outputFieldMapping, b.outputFieldMapping);
    Name(path + ".sampleServer", a.sampleServer, b.sampleServer);
    Name(path + ".sampleSchema", a.sampleSchema, b.sampleSchema);
  }
  void FilterAction(const std::string &path, const QZFilterActionStruct &a,
                    const QZFilterActionStruct &b);
  // valueType selects the union member: 1 the field id, 2 the value. Other types have no payload
  // to compare, as with the type 0 parameter made by BuildActiveLinkActionList.
  void ComValue(const std::string &path, const QZCOMValueStruct &a, const QZCOMValueStruct &b) {
    Text(path + ".valueIId", a.valueIId, b.valueIId);
    Num(path + ".transId", a.transId, b.transId);
    Num(path + ".valueType", a.valueType, b.valueType);
    if (a.valueType == 1) Num(path + ".fieldId", a.u.fieldId, b.u.fieldId);
    if (a.valueType == 2) Value(path + ".value", a.u.value, b.u.value);
  }
  void Message(const std::string &path, const QZMessageStruct &a, const QZMessageStruct &b) {
    Num(path + ".messageType", a.messageType, b.messageType);
    Num(path + ".messageNum", a.messageNum, b.messageNum);
    Text(path + ".messageText", a.messageText, b.messageText);
    Num(path + ".usePromptingPane", a.usePromptingPane, b.usePromptingPane);
  }
  void ActiveLinkAction(const std::string &path, const QZActiveLinkActionStruct &a,
                        const QZActiveLinkActionStruct &b);

  void MsFromList(const std::string &path, const QZMultiSchemaQueryFromList &a,
                  const QZMultiSchemaQueryFromList &b);
};

// Walks two trees in parallel, calling itself through QualPtr for child nodes. The recursion is as
// deep as the tree, so a chain made by BuildChainQualifier with a large depth uses a matching
// amount of stack.
template <class Q>
void Cmp::Qual(const std::string &path, const Q &a, const Q &b) {
  Num(path + ".operation", a.operation, b.operation);
  // With different operations the two unions hold different members, so reading b by a's operation
  // would interpret the wrong data. Operand, Assign and both action comparisons stop early for the
  // same reason.
  if (a.operation != b.operation) return;
  switch (a.operation) {
    case QZ_COND_OP_AND:
      QualPtr(path + ".andL", a.u.andQual.operandLeft, b.u.andQual.operandLeft);
      QualPtr(path + ".andR", a.u.andQual.operandRight, b.u.andQual.operandRight);
      break;
    case QZ_COND_OP_OR:
      QualPtr(path + ".orL", a.u.orQual.operandLeft, b.u.orQual.operandLeft);
      QualPtr(path + ".orR", a.u.orQual.operandRight, b.u.orQual.operandRight);
      break;
    case QZ_COND_OP_NOT:
      QualPtr(path + ".not", a.u.notQual, b.u.notQual);
      break;
    case QZ_COND_OP_REL_OP:
      // The relation is one heap block that contains both operands directly. Ownership is
      // therefore checked once for the block, and the operands are passed on by reference.
      if (Owned(path + ".relOp", a.u.relOp, b.u.relOp)) {
        Num(path + ".relOp.operation", a.u.relOp->operation, b.u.relOp->operation);
        Operand(path + ".relOp.L", a.u.relOp->operandLeft, b.u.relOp->operandLeft);
        Operand(path + ".relOp.R", a.u.relOp->operandRight, b.u.relOp->operandRight);
      }
      break;
    case QZ_COND_OP_FROM_FIELD:
      FieldId(path + ".fieldId", a.u.fieldId, b.u.fieldId);
      break;
    // An operation without a case here counts as equal once the codes match. A new kind of node
    // needs its own case, or differences in its contents go unnoticed.
    default:
      break;
  }
}

// Compares one operand of a relation or an arithmetic expression. It calls itself for arithmetic
// and can return to Qual through an embedded query, so trees and operands may nest in one another
// to any depth.
template <class F>
void Cmp::Operand(const std::string &path, const F &a, const F &b) {
  Num(path + ".tag", a.tag, b.tag);
  if (a.tag != b.tag) return;
  switch (a.tag) {
    case QZ_FVA_VALUE:
      Value(path + ".value", a.u.value, b.u.value);
      break;
    case QZ_FVA_ARITH:
      if (Owned(path + ".arith", a.u.arithOp, b.u.arithOp)) {
        Num(path + ".arith.operation", a.u.arithOp->operation, b.u.arithOp->operation);
        // Both operands are compared whatever the operation is, even for QZ_ARITH_OP_NEGATE.
        // Builders therefore give a negation a valid left operand, and a copy must preserve it.
        // Cmp::Assign treats negation differently.
        Operand(path + ".arith.L", a.u.arithOp->operandLeft, b.u.arithOp->operandLeft);
        Operand(path + ".arith.R", a.u.arithOp->operandRight, b.u.arithOp->operandRight);
      }
      break;
    case QZ_FVA_STAT_HISTORY:
      StatHistory(path, a.u.statHistory, b.u.statHistory);
      break;
    case QZ_FVA_VALUE_SET:
      Values(path + ".valueSet", a.u.valueSet, b.u.valueSet);
      break;
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      CurrencyPart(path + ".currency", a.u.currencyField, b.u.currencyField);
      break;
    default:
      // Tags not handled above are first offered to OnlyOperand. If it declines, the operand is
      // taken to be a field reference, so a new tag with another union member must get a case
      // before it reaches this line.
      if (!OnlyOperand(path, a, b)) FieldId(path + ".fieldId", a.u.fieldId, b.u.fieldId);
      break;
  }
}

// The result says whether the tag was dealt with, not whether the operands are equal. It is true
// even after a recorded difference, which keeps Operand from going on to read u.fieldId from a
// union that holds something else.
bool Cmp::OnlyOperand(const std::string &path, const Fva &a, const Fva &b) {
  switch (a.tag) {
    case QZ_FVA_QUERY:
      if (Owned(path + ".query", a.u.queryValue, b.u.queryValue)) {
        const QZQueryValueStruct &x = *a.u.queryValue, &y = *b.u.queryValue;
        Name(path + ".query.schema", x.schema, y.schema);
        Name(path + ".query.server", x.server, y.server);
        QualPtr(path + ".query.qualifier", x.qualifier, y.qualifier);
        Num(path + ".query.valueField", x.valueField, y.valueField);
        Num(path + ".query.multiMatchCode", x.multiMatchCode, y.multiMatchCode);
      }
      return true;
    case QZ_FVA_LOCAL_VARIABLE:
      Num(path + ".variable", a.u.variable, b.u.variable);
      return true;
    default:
      return false;
  }
}

// Covers the value set query, which only the multi-form operand has. It leads back into MsFromList
// and QualPtr, so a query can contain an operand that is again a complete query.
bool Cmp::OnlyOperand(const std::string &path, const QZMultiSchemaFieldValueOrArithStruct &a,
                      const QZMultiSchemaFieldValueOrArithStruct &b) {
  if (a.tag != QZ_FVA_VALUE_SET_QUERY) return false;
  if (Owned(path + ".vsq", a.u.valueSetQuery, b.u.valueSetQuery)) {
    MsFromList(path + ".vsq.from", a.u.valueSetQuery->queryFromList,
               b.u.valueSetQuery->queryFromList);
    FieldId(path + ".vsq.fieldId", a.u.valueSetQuery->fieldId, b.u.valueSetQuery->fieldId);
    QualPtr(path + ".vsq.qualifier", a.u.valueSetQuery->qualifier, b.u.valueSetQuery->qualifier);
  }
  return true;
}

// The qualifier is embedded, so it goes to Qual directly with no ownership check on the top node;
// its children are still checked by QualPtr. The tag then selects the union member, with every tag
// other than currency and status history read as a plain field id.
void Cmp::AssignField(const std::string &path, const QZAssignFieldStruct &a,
                      const QZAssignFieldStruct &b) {
  Name(path + ".server", a.server, b.server);
  Name(path + ".schema", a.schema, b.schema);
  Qual(path + ".qualifier", a.qualifier, b.qualifier);
  Num(path + ".tag", a.tag, b.tag);
  if (a.tag == QZ_FVA_CURRENCY_FIELD) {
    CurrencyPart(path + ".currency", a.u.currencyField, b.u.currencyField);
  } else if (a.tag == QZ_FVA_STAT_HISTORY) {
    StatHistory(path, a.u.statHistory, b.u.statHistory);
  } else {
    Num(path + ".fieldId", a.u.fieldId, b.u.fieldId);
  }
  Num(path + ".noMatchOption", a.noMatchOption, b.noMatchOption);
  Num(path + ".multiMatchOption", a.multiMatchOption, b.multiMatchOption);
}

// Compares the type first and then the one union member that belongs to it. Arithmetic, function
// and filter API assignments contain further assignments and lead back here.
void Cmp::Assign(const std::string &path, const QZAssignStruct &a, const QZAssignStruct &b) {
  Num(path + ".assignType", a.assignType, b.assignType);
  if (a.assignType != b.assignType) return;
  switch (a.assignType) {
    case QZ_ASSIGN_TYPE_VALUE:
      Value(path + ".value", a.u.value, b.u.value);
      break;
    case QZ_ASSIGN_TYPE_FIELD:
      if (Owned(path + ".field", a.u.field, b.u.field)) AssignField(path + ".field", *a.u.field, *b.u.field);
      break;
    case QZ_ASSIGN_TYPE_PROCESS:
      Text(path + ".process", a.u.process, b.u.process);
      break;
    case QZ_ASSIGN_TYPE_ARITH:
      if (Owned(path + ".arith", a.u.arithOp, b.u.arithOp)) {
        Num(path + ".arith.operation", a.u.arithOp->operation, b.u.arithOp->operation);
        // A negation uses its right operand alone. The left one carries no meaning and BuildAssign
        // leaves it as it was allocated, so a copy that does not preserve it still passes.
        if (a.u.arithOp->operation != QZ_ARITH_OP_NEGATE) {
          Assign(path + ".arith.L", a.u.arithOp->operandLeft, b.u.arithOp->operandLeft);
        }
        Assign(path + ".arith.R", a.u.arithOp->operandRight, b.u.arithOp->operandRight);
      }
      break;
    case QZ_ASSIGN_TYPE_FUNCTION:
      if (Owned(path + ".function", a.u.function, b.u.function)) {
        Num(path + ".functionCode", a.u.function->functionCode, b.u.function->functionCode);
        AssignList(path + ".parameters", a.u.function->parameterList, b.u.function->parameterList);
      }
      break;
    case QZ_ASSIGN_TYPE_DDE:
      if (Owned(path + ".dde", a.u.dde, b.u.dde)) Dde(path + ".dde", *a.u.dde, *b.u.dde);
      break;
    case QZ_ASSIGN_TYPE_SQL:
      if (Owned(path + ".sql", a.u.sql, b.u.sql)) {
        const QZAssignSQLStruct &x = *a.u.sql, &y = *b.u.sql;
        Name(path + ".sql.server", x.server, y.server);
        Text(path + ".sql.sqlCommand", x.sqlCommand, y.sqlCommand);
        Num(path + ".sql.valueIndex", x.valueIndex, y.valueIndex);
        Num(path + ".sql.noMatchOption", x.noMatchOption, y.noMatchOption);
        Num(path + ".sql.multiMatchOption", x.multiMatchOption, y.multiMatchOption);
      }
      break;
    case QZ_ASSIGN_TYPE_FILTER_API:
      if (Owned(path + ".filterApi", a.u.filterApi, b.u.filterApi)) {
        Name(path + ".filterApi.serviceName", a.u.filterApi->serviceName,
             b.u.filterApi->serviceName);
        AssignList(path + ".filterApi.inputValues", a.u.filterApi->inputValues,
                   b.u.filterApi->inputValues);
        Num(path + ".filterApi.valueIndex", a.u.filterApi->valueIndex, b.u.filterApi->valueIndex);
      }
      break;
    // QZ_ASSIGN_TYPE_NONE ends here: it has no payload, so equal types are enough.
    default:
      break;
  }
}

// Uses the action code to pick the member of the union. Members with strings or lists are compared
// in depth, so this also proves that the two actions share no blocks. An action code without a
// case is compared by its code alone.
void Cmp::FilterAction(const std::string &path, const QZFilterActionStruct &a,
                       const QZFilterActionStruct &b) {
  Num(path + ".action", a.action, b.action);
  if (a.action != b.action) return;
  const auto &x = a.u;
  const auto &y = b.u;
  switch (a.action) {
    case QZ_FILTER_ACTION_NOTIFY: {
      const QZFilterActionNotify &n = x.notify, &m = y.notify;
      Text(path + ".user", n.user, m.user);
      Text(path + ".notifyText", n.notifyText, m.notifyText);
      Num(path + ".notifyPriority", n.notifyPriority, m.notifyPriority);
      Num(path + ".notifyMechanism", n.notifyMechanism, m.notifyMechanism);
      Num(path + ".notifyMechanismXRef", n.notifyMechanismXRef, m.notifyMechanismXRef);
      Text(path + ".subjectText", n.subjectText, m.subjectText);
      Num(path + ".fieldIdListType", n.fieldIdListType, m.fieldIdListType);
      // The id list has meaning for list type 2 only, and BuildFilterActionList fills it for that
      // type alone. With any other type its contents are ignored.
      if (n.fieldIdListType == 2) {
        FlatList(path + ".fieldIdList", n.fieldIdList, m.fieldIdList,
                 &QZInternalIdList::internalIdList);
      }
      Num(path + ".notifyBehavior", n.notifyBehavior, m.notifyBehavior);
      Num(path + ".notifyPermission", n.notifyPermission, m.notifyPermission);
      // The advanced part is optional. If both sides lack it, Owned returns false without a
      // failure and the nine strings are skipped; if one side lacks it, that is reported as a
      // difference.
      if (Owned(path + ".advanced", n.notifyAdvanced, m.notifyAdvanced)) {
        const QZFilterActionNotifyAdvanced &p = *n.notifyAdvanced, &q = *m.notifyAdvanced;
        Text(path + ".from", p.from, q.from);
        Text(path + ".replyTo", p.replyTo, q.replyTo);
        Text(path + ".cc", p.cc, q.cc);
        Text(path + ".bcc", p.bcc, q.bcc);
        Text(path + ".organization", p.organization, q.organization);
        Text(path + ".mailboxName", p.mailboxName, q.mailboxName);
        Text(path + ".headerTemplate", p.headerTemplate, q.headerTemplate);
        Text(path + ".footerTemplate", p.footerTemplate, q.footerTemplate);
        Text(path + ".contentTemplate", p.contentTemplate, q.contentTemplate);
      }
      break;
    }
    case QZ_FILTER_ACTION_MESSAGE:
      Num(path + ".messageType", x.message.messageType, y.message.messageType);
      Num(path + ".messageNum", x.message.messageNum, y.message.messageNum);
      Text(path + ".messageText", x.message.messageText, y.message.messageText);
      break;
    case QZ_FILTER_ACTION_LOG:
      Text(path + ".logFile", x.logFile, y.logFile);
      break;
    case QZ_FILTER_ACTION_SET_FIELDS:
      SetFields(path + ".setFields", x.setFields, y.setFields);
      break;
    case QZ_FILTER_ACTION_PROCESS:
      Text(path + ".process", x.process, y.process);
      break;
    case QZ_FILTER_ACTION_PUSH_FIELDS:
      PushFields(path + ".pushFields", x.pushFields, y.pushFields);
      break;
    case QZ_FILTER_ACTION_SQL:
      Sql(path + ".sql", x.sqlCommand, y.sqlCommand);
      break;
    case QZ_FILTER_ACTION_GOTO_ACTION:
      Num(path + ".goto.tag", x.gotoAction.tag, y.gotoAction.tag);
      Num(path + ".goto.value", x.gotoAction.fieldIdOrValue, y.gotoAction.fieldIdOrValue);
      break;
    case QZ_FILTER_ACTION_CALL_GUIDE:
      CallGuide(path + ".callGuide", x.callGuide, y.callGuide);
      break;
    case QZ_FILTER_ACTION_EXIT_GUIDE:
      Num(path + ".closeAll", x.exitGuide.closeAll, y.exitGuide.closeAll);
      break;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL:
      Text(path + ".label", x.gotoGuide.label, y.gotoGuide.label);
      break;
    case QZ_FILTER_ACTION_SERVICE:
      Service(path + ".service", x.serviceAction, y.serviceAction);
      break;
    default:
      break;
  }
}

// The counterpart of FilterAction for active links. Several members, among them set fields, push
// fields, guide calls and services, go to the same helpers, so a change to one of those helpers
// affects both kinds of action.
void Cmp::ActiveLinkAction(const std::string &path, const QZActiveLinkActionStruct &a,
                           const QZActiveLinkActionStruct &b) {
  Num(path + ".action", a.action, b.action);
  if (a.action != b.action) return;
  const auto &x = a.u;
  const auto &y = b.u;
  switch (a.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      Name(path + ".macroName", x.macro.macroName, y.macro.macroName);
      Text(path + ".macroText", x.macro.macroText, y.macro.macroText);
      List(path + ".macroParms", x.macro.macroParms, y.macro.macroParms,
           &QZMacroParmList::macroParmList,
           [&](const std::string &p, const QZMacroParmStruct &m, const QZMacroParmStruct &n) {
             Name(p + ".name", m.name, n.name);
             Text(p + ".value", m.value, n.value);
           });
      break;
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS:
      SetFields(path + ".setFields", x.setFields, y.setFields);
      break;
    case QZ_ACTIVE_LINK_ACTION_PROCESS:
      Text(path + ".process", x.process, y.process);
      break;
    case QZ_ACTIVE_LINK_ACTION_MESSAGE:
      Message(path + ".message", x.message, y.message);
      break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS: {
      const QZFieldCharacteristics &c = x.characteristics, &d = y.characteristics;
      Num(path + ".option", c.option, d.option);
      Num(path + ".fieldId", c.fieldId, d.fieldId);
      Text(path + ".charMenu", c.charMenu, d.charMenu);
      // Properties need the deep comparison in Props, because it also requires the two property
      // arrays to be separate blocks.
      Props(path + ".props", c.props, d.props);
      Num(path + ".focus", c.focus, d.focus);
      Num(path + ".accessOption", c.accessOption, d.accessOption);
      break;
    }
    case QZ_ACTIVE_LINK_ACTION_DDE:
      Dde(path + ".dde", x.dde, y.dde);
      break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS:
      PushFields(path + ".pushFields", x.pushFields, y.pushFields);
      break;
    case QZ_ACTIVE_LINK_ACTION_SQL:
      Sql(path + ".sql", x.sqlCommand, y.sqlCommand);
      break;
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: {
      const QZAutomationStruct &c = x.automation, &d = y.automation;
      Text(path + ".autoServerName", c.autoServerName, d.autoServerName);
      Text(path + ".clsId", c.clsId, d.clsId);
      Text(path + ".action", c.action, d.action);
      Num(path + ".isVisible", c.isVisible, d.isVisible);
      // Lists nest two levels deep here: methods, then the parameters of each method. A difference
      // in the third parameter of the first method is reported under a path ending in
      // ".methods[0].parms[2]" plus the member name.
      List(path + ".methods", c.methodList, d.methodList, &QZCOMMethodList::cOMMethodList,
           [&](const std::string &p, const QZCOMMethodStruct &m, const QZCOMMethodStruct &n) {
             Text(p + ".methodName", m.methodName, n.methodName);
             Text(p + ".methodIId", m.methodIId, n.methodIId);
             Num(p + ".methodType", m.methodType, n.methodType);
             ComValue(p + ".methodValue", m.methodValue, n.methodValue);
             List(p + ".parms", m.parameterList, n.parameterList,
                  &QZCOMMethodParmList::cOMMethodParmList,
                  [&](const std::string &q, const QZCOMMethodParmStruct &r,
                      const QZCOMMethodParmStruct &s) {
                    Text(q + ".parmName", r.parmName, s.parmName);
                    Num(q + ".parmType", r.parmType, s.parmType);
                    ComValue(q + ".parmValue", r.parmValue, s.parmValue);
                  });
           });
      break;
    }
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: {
      const QZOpenDlgStruct &c = x.openDlg, &d = y.openDlg;
      Name(path + ".serverName", c.serverName, d.serverName);
      Name(path + ".schemaName", c.schemaName, d.schemaName);
      Name(path + ".vuiLabel", c.vuiLabel, d.vuiLabel);
      Num(path + ".closeBox", c.closeBox, d.closeBox);
      FieldAssigns(path + ".in", c.inputValueFieldPairs, d.inputValueFieldPairs);
      FieldAssigns(path + ".out", c.outputValueFieldPairs, d.outputValueFieldPairs);
      Num(path + ".windowMode", c.windowMode, d.windowMode);
      Text(path + ".targetLocation", c.targetLocation, d.targetLocation);
      // The query is embedded in the dialog struct, so Qual is called directly and not through
      // QualPtr.
      Qual(path + ".query", c.query, d.query);
      Num(path + ".noMatchContinue", c.noMatchContinue, d.noMatchContinue);
      Num(path + ".suppressEmptyLst", c.suppressEmptyLst, d.suppressEmptyLst);
      Message(path + ".msg", c.msg, d.msg);
      Num(path + ".pollinginterval", c.pollinginterval, d.pollinginterval);
      Text(path + ".reportString", c.reportString, d.reportString);
      FlatList(path + ".sortOrderList", c.sortOrderList, d.sortOrderList, &QZSortList::sortList);
      break;
    }
    case QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES:
      Name(path + ".schemaName", x.commitChanges.schemaName, y.commitChanges.schemaName);
      break;
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW:
      Num(path + ".closeAll", x.closeWnd.closeAll, y.closeWnd.closeAll);
      break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE:
      CallGuide(path + ".callGuide", x.callGuide, y.callGuide);
      break;
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE:
      Num(path + ".closeAll", x.exitGuide.closeAll, y.exitGuide.closeAll);
      break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL:
      Text(path + ".label", x.gotoGuide.label, y.gotoGuide.label);
      break;
    case QZ_ACTIVE_LINK_ACTION_WAIT:
      Text(path + ".continueButtonTitle", x.waitAction.continueButtonTitle,
           y.waitAction.continueButtonTitle);
      break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION:
      Num(path + ".goto.tag", x.gotoAction.tag, y.gotoAction.tag);
      Num(path + ".goto.value", x.gotoAction.fieldIdOrValue, y.gotoAction.fieldIdOrValue);
      break;
    case QZ_ACTIVE_LINK_ACTION_SERVICE:
      Service(path + ".service", x.serviceAction, y.serviceAction);
      break;
    default:
      break;
  }
}

// Compares the sources of a query in order. A source may be a nested or recursive query with its
// own source list, so the function calls itself, and qualifiers inside those queries can lead back
// here through a value set query.
void Cmp::MsFromList(const std::string &path, const QZMultiSchemaQueryFromList &a,
                     const QZMultiSchemaQueryFromList &b) {
  List(path, a, b, &QZMultiSchemaQueryFromList::multiSchemaQueryFromList,
       [&](const std::string &p, const QZMultiSchemaQueryFromStruct &x,
           const QZMultiSchemaQueryFromStruct &y) {
         Num(p + ".type", x.type, y.type);
         // This return leaves the lambda, not the whole comparison: the entry's union cannot be
         // read when the types differ, but the remaining entries of the list are still visited.
         if (x.type != y.type) return;
         // The type selects the union member: 0 a form name stored in place, 1 a nested query and
         // 2 a recursive query, the last two in heap blocks of their own.
         if (x.type == 0) Name(p + ".schemaName", x.u.schemaName, y.u.schemaName);
         if (x.type == 1 && Owned(p + ".nested", x.u.nestedQuery, y.u.nestedQuery)) {
           const auto &n = *x.u.nestedQuery, &m = *y.u.nestedQuery;
           MsFromList(p + ".nested.from", n.queryFromList, m.queryFromList);
           FlatList(p + ".nested.fields", n.getFieldsList, m.getFieldsList,
                    &QZMultiSchemaFieldIdList::multiSchemaFieldIdList);
           QualPtr(p + ".nested.qualifier", n.qualifier, m.qualifier);
         }
         if (x.type == 2 && Owned(p + ".recursive", x.u.recursiveQuery, y.u.recursiveQuery)) {
           const auto &n = *x.u.recursiveQuery, &m = *y.u.recursiveQuery;
           Name(p + ".recursive.alias", n.recursiveSchemaAlias, m.recursiveSchemaAlias);
           MsFromList(p + ".recursive.from", n.queryFromList, m.queryFromList);
           FlatList(p + ".recursive.fields", n.getFieldsList, m.getFieldsList,
                    &QZMultiSchemaFieldIdList::multiSchemaFieldIdList);
           QualPtr(p + ".recursive.start", n.startQual, m.startQual);
           QualPtr(p + ".recursive.recursion", n.recursionQual, m.recursionQual);
           Num(p + ".recursive.levels", n.levelsToRetrieve, m.levelsToRetrieve);
         }
         // Alias and join settings lie outside the union and apply to every type. A source without
         // a join condition has a null joinQual on both sides, which QualPtr accepts.
         Name(p + ".alias", x.queryFromAlias, y.queryFromAlias);
         Num(p + ".joinType", x.joinType, y.joinType);
         QualPtr(p + ".joinQual", x.joinQual, y.joinQual);
       });
}

::testing::AssertionResult Result(const Cmp &c) {
  // An empty error string is the sole sign of success; otherwise the path and text of the first
  // difference become the assertion message.
  if (c.err.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << c.err;
}

/* ------------------------------------------------------------------ */
/* Multi-form builders                                                */
/* ------------------------------------------------------------------ */

using MsFva = QZMultiSchemaFieldValueOrArithStruct;
using MsQ = QZMultiSchemaQualifierStruct;

// In a multi-form query a field id needs the alias of its source. The alias given here should
// match the queryFromAlias of one of the sources in scope.
QZMultiSchemaFieldIdStruct MsId(const char *alias, QZInternalId id) {
  auto f = Zeroed<QZMultiSchemaFieldIdStruct>();
  SetName(f.queryFromAlias, alias);
  f.fieldId = id;
  return f;
}

MsFva MsField(const char *alias, QZInternalId id) {
  auto f = Zeroed<MsFva>();
  f.tag = QZ_FVA_FIELD;
  f.u.fieldId = MsId(alias, id);
  return f;
}

// The same templates as for Val, Rel and AndOr, bound to the multi-form types. There is no
// constant for NOT here, so BuildMultiSchemaQuery assembles its NOT node in two steps.
const auto MsVal = ValueOf<MsFva>;
const auto MsRel = RelNode<MsQ, MsFva>;
const auto MsAndOr = AndOrNode<MsQ>;

// Makes a source of type 0, a plain form. Join type and join condition stay as Zeroed leaves them,
// which suits a first source; the caller sets both when the form is joined to another, as with
// "Inner C".
QZMultiSchemaQueryFromStruct FormSource(const char *form, const char *alias) {
  auto s = Zeroed<QZMultiSchemaQueryFromStruct>();
  s.type = 0;
  SetName(s.u.schemaName, form);
  SetName(s.queryFromAlias, alias);
  return s;
}

// Moves the sources into one array and sets the count from the same vector. Pointers inside the
// items, such as joinQual or nestedQuery, pass to the list.
void FromList(QZMultiSchemaQueryFromList *list, std::vector<QZMultiSchemaQueryFromStruct> items) {
  list->numItems = static_cast<QZULong32>(items.size());
  list->multiSchemaQueryFromList = Array(items);
}

void FieldIds(QZMultiSchemaFieldIdList *list, std::vector<QZMultiSchemaFieldIdStruct> items) {
  list->numItems = static_cast<QZULong32>(items.size());
  list->multiSchemaFieldIdList = Array(items);
}

// An operand that is a query of its own: field 8 of form "Codes", under alias "c", from the rows
// whose field 7 is not "retired". It lets an IN relation take its set from a query, where RichSet
// supplies fixed values.
MsFva MsValueSetQuery() {
  auto f = Zeroed<MsFva>();
  f.tag = QZ_FVA_VALUE_SET_QUERY;
  f.u.valueSetQuery = New<QZMultiSchemaValueSetQueryStruct>();
  FromList(&f.u.valueSetQuery->queryFromList, {FormSource("Codes", "c")});
  f.u.valueSetQuery->fieldId = MsId("c", 8);
  f.u.valueSetQuery->qualifier =
      MsRel(QZ_REL_OP_NOT_EQUAL, MsField("c", 7), MsVal(MakeChar("retired")));
  return f;
}

}  // namespace

/* ------------------------------------------------------------------ */
/* Public builders                                                    */
/* ------------------------------------------------------------------ */

void BuildDeepQualifier(QZQualifierStruct *q) {
  // The bytes start with 0x00 and include values above 0x7F. A copy that used string functions
  // would stop at once, so the comparison succeeds only if the given length of 4 is honoured.
  static const unsigned char kBytes[] = {0x00, 0x7F, 0x80, 0xFF};
  // Built first because it becomes the qualifier inside the Query operand below. From then on it
  // belongs to that operand and is released with the tree.
  QZQualifierStruct *queryQual =
      And(Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD, 7), Val(MakeBytes(3, kBytes, sizeof kBytes))),
          Rel(QZ_REL_OP_NOT_EQUAL, Currency(QZ_FVA_CURRENCY_FIELD, 12, QZ_CURRENCY_PART_VALUE, ""),
              Val(MakeCurrency("10.50", "USD", 1600000000, {{"9.10", "EUR"}}))));
  // One tree that holds every node kind Cmp::Qual knows and a wide range of operand and value
  // types. Its first half reads (field 1 = "abc") OR NOT (field 2 + 5 > -1.5). The left operand of
  // the negation, field 0, has no meaning but must be valid, because Cmp::Operand compares it too.
  QZQualifierStruct *root = And(
      Or(Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD, 1), Val(MakeChar("abc"))),
         Not(Rel(QZ_REL_OP_GREATER,
                 Arith(QZ_ARITH_OP_ADD, FieldRef(QZ_FVA_FIELD_TRAN, 2), Val(MakeInteger(5))),
                 Arith(QZ_ARITH_OP_NEGATE, FieldRef(QZ_FVA_FIELD, 0), Val(MakeDecimal("1.5")))))),
      And(Rel(QZ_REL_OP_IN, FieldRef(QZ_FVA_FIELD_DB, 3), RichSet()),
          Or(Rel(QZ_REL_OP_LIKE, Query("Other Form", queryQual), Val(MakeChar("x%"))),
             And(Rel(QZ_REL_OP_LESS,
                     Currency(QZ_FVA_CURRENCY_FIELD_TRAN, 13, QZ_CURRENCY_PART_TYPE, ""),
                     Currency(QZ_FVA_CURRENCY_FIELD_DB, 14, QZ_CURRENCY_PART_FUNCTIONAL, "GBP")),
                 And(Rel(QZ_REL_OP_GREATER_EQUAL,
                         Currency(QZ_FVA_CURRENCY_FIELD_CURRENT, 15, QZ_CURRENCY_PART_DATE, ""),
                         StatHistory(1, QZ_STAT_HISTORY_USER)),
                     And(Or(FromField(9), Rel(QZ_REL_OP_LESS_EQUAL, Variable(3),
                                              FieldRef(15, 536870999))),
                         And(Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD_CURRENT, 10),
                                 Val(MakeAttachBuffer("a.bin", "payload", 7))),
                             Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD, 11),
                                 Val(MakeCoords({{1, 2}, {3, 4}}))))))))));
  // The caller's struct receives the top node and the heap copy is freed. Whatever *q held before
  // is overwritten without being released, so pass a struct that owns nothing.
  Place(q, root);
}

// Builds a tree of depth leaves that grows by one level per step. Depth 4 gives Or(leaf 3,
// And(Or(leaf 1, leaf 0), leaf 2)). A depth of 1 or less gives the single leaf "leaf 0".
void BuildChainQualifier(QZQualifierStruct *q, int depth) {
  QZQualifierStruct *node =
      Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD, 1), Val(MakeChar("leaf 0")));
  for (int i = 1; i < depth; ++i) {
    QZQualifierStruct *leaf = Rel(QZ_REL_OP_EQUAL, FieldRef(QZ_FVA_FIELD, static_cast<QZInternalId>(i)),
                                  Val(MakeInteger(i)));
    // The chain alternates sides: even steps hang the tree so far on the left, odd steps on the
    // right. Code that walks the tree therefore meets long paths through both operands, not just
    // through one of them.
    node = (i % 2 == 0) ? And(node, leaf) : Or(leaf, node);
  }
  Place(q, node);
}

// Lists every assignment type that BuildAssign and Cmp::Assign handle, including the one without a
// payload. BuildFieldAssignList iterates over it, so a type added here also reaches each sample
// list built from that function, once BuildAssign has a case for it.
std::vector<QZULong32> AssignKinds() {
  return {QZ_ASSIGN_TYPE_NONE,     QZ_ASSIGN_TYPE_VALUE, QZ_ASSIGN_TYPE_FIELD,
          QZ_ASSIGN_TYPE_PROCESS,  QZ_ASSIGN_TYPE_ARITH, QZ_ASSIGN_TYPE_FUNCTION,
          QZ_ASSIGN_TYPE_DDE,      QZ_ASSIGN_TYPE_SQL,   QZ_ASSIGN_TYPE_FILTER_API};
}

// Fills *a completely and never reads its old contents, so callers may pass an uninitialised
// struct, but one that still owns blocks would lose them. It calls itself for compound kinds: a
// function contains an arithmetic assignment, which contains a field source. No kind leads back to
// itself, so the recursion ends.
void BuildAssign(QZAssignStruct *a, QZULong32 kind, int variant) {
  *a = Zeroed<QZAssignStruct>();
  a->assignType = kind;
  switch (kind) {
    case QZ_ASSIGN_TYPE_VALUE:
      // Variant 0 is a plain string; any other is a currency value with an empty list of converted
      // amounts.
      a->u.value = variant == 0 ? MakeChar("assigned text") : MakeCurrency("1.00", "CHF", 5, {});
      break;
    case QZ_ASSIGN_TYPE_FIELD:
      a->u.field = New<QZAssignFieldStruct>();
      *a->u.field = FieldSource(variant);
      break;
    case QZ_ASSIGN_TYPE_PROCESS:
      a->u.process = Dup("$PROCESS$ /bin/date");
      break;
    case QZ_ASSIGN_TYPE_ARITH: {
      a->u.arithOp = New<QZArithOpAssignStruct>();
      // Variant 0 multiplies a field source by 2.5. Other variants negate 2.5 and leave the left
      // operand unset, which matches Cmp::Assign, where the left side of a negation is not
      // compared.
      a->u.arithOp->operation = variant == 0 ? QZ_ARITH_OP_MULTIPLY : QZ_ARITH_OP_NEGATE;
      if (variant == 0) BuildAssign(&a->u.arithOp->operandLeft, QZ_ASSIGN_TYPE_FIELD, 1);
      a->u.arithOp->operandRight = AssignValue(MakeDecimal("2.5"));
      break;
    }
    case QZ_ASSIGN_TYPE_FUNCTION: {
      a->u.function = New<QZFunctionAssignStruct>();
      a->u.function->functionCode = 17;
      QZAssignStruct p1 = AssignValue(MakeChar("first"));
      // Declared without a value because BuildAssign overwrites the whole struct before anything
      // reads it.
      QZAssignStruct p2;
      BuildAssign(&p2, QZ_ASSIGN_TYPE_ARITH, 0);
      QZAssignStruct p3;
      BuildAssign(&p3, QZ_ASSIGN_TYPE_PROCESS);
      // The parameters are copied as plain structs, so after this line the list owns what p1, p2
      // and p3 point to. The locals simply go out of scope and must not be freed.
      BuildAssignList(&a->u.function->parameterList, {p1, p2, p3});
      break;
    }
    case QZ_ASSIGN_TYPE_DDE:
      a->u.dde = New<QZDDEStruct>();
      a->u.dde->serviceName = Dup("excel");
      a->u.dde->topic = Dup("sheet1");
      // Variant 1 has a null item, and command is null in both variants. Copying and comparing
      // code must therefore accept missing strings next to present ones.
      a->u.dde->item = variant == 0 ? Dup("R1C1") : nullptr;
      a->u.dde->action = 3;
      a->u.dde->pathToProgram = Dup("C:\\excel.exe");
      a->u.dde->command = nullptr;
      break;
    case QZ_ASSIGN_TYPE_SQL:
      a->u.sql = New<QZAssignSQLStruct>();
      SetName(a->u.sql->server, "sql-server");
      a->u.sql->sqlCommand = Dup("SELECT a, b FROM t WHERE c = 'd'");
      a->u.sql->valueIndex = 2;
      a->u.sql->noMatchOption = 2;
      a->u.sql->multiMatchOption = 4;
      break;
    case QZ_ASSIGN_TYPE_FILTER_API: {
      a->u.filterApi = New<QZAssignFilterApiStruct>();
      SetName(a->u.filterApi->serviceName, "Plugin.Service");
      QZAssignStruct p1 = AssignValue(MakeInteger(4));
      QZAssignStruct p2;
      // Variant 1 is requested here, so the DDE form with a null item is reached through this
      // nested parameter; BuildFieldAssignList itself asks for variant 0 alone.
      BuildAssign(&p2, QZ_ASSIGN_TYPE_DDE, 1);
      BuildAssignList(&a->u.filterApi->inputValues, {p1, p2});
      a->u.filterApi->valueIndex = 1;
      break;
    }
    default:
      break;
  }
}

// Produces one assignment per kind, with three for the field kind and two for arithmetic: 7 + 3 +
// 2 = 12 entries. The field ids count up from 536870912 to 536870923, so no two entries share a
// target.
void BuildFieldAssignList(QZFieldAssignList *list) {
  std::vector<QZFieldAssignStruct> items;
  QZInternalId id = 536870912;
  for (QZULong32 kind : AssignKinds()) {
    // The three field variants match the three branches of FieldSource, and the two arithmetic
    // ones are multiplication and negation. A further variant in BuildAssign is not exercised by
    // this list until the number here is raised.
    int variants = kind == QZ_ASSIGN_TYPE_FIELD ? 3 : (kind == QZ_ASSIGN_TYPE_ARITH ? 2 : 1);
    for (int v = 0; v < variants; ++v) {
      auto fa = Zeroed<QZFieldAssignStruct>();
      fa.fieldId = id++;
      BuildAssign(&fa.assignment, kind, v);
      items.push_back(fa);
    }
  }
  list->numItems = static_cast<QZULong32>(items.size());
  list->fieldAssignList = Array(items);
}

namespace {

// A short list for the places that need an input and an output mapping: a text value for field
// first and a currency field source for first + 1. Callers pass starting ids ten apart, so
// mixed-up input and output lists show as different field ids.
void SmallFieldAssigns(QZFieldAssignList *list, QZInternalId first) {
  auto a = Zeroed<QZFieldAssignStruct>();
  a.fieldId = first;
  BuildAssign(&a.assignment, QZ_ASSIGN_TYPE_VALUE);
  auto b = Zeroed<QZFieldAssignStruct>();
  b.fieldId = first + 1;
  BuildAssign(&b.assignment, QZ_ASSIGN_TYPE_FIELD, 0);
  list->numItems = 2;
  list->fieldAssignList = Array(std::vector<QZFieldAssignStruct>{a, b});
}

// Uses the full list with all assignment kinds, so each set fields action, in filters and active
// links alike, takes every branch of Cmp::Assign that has a payload.
void SetFields(QZSetFieldsActionStruct *s) {
  BuildFieldAssignList(&s->fieldList);
  SetName(s->serverName, "set-server");
  SetName(s->schemaName, "Set Form");
}

// Two entries that differ in both halves: the first pairs a currency target with a text value, the
// second a plain field target with a function call. The fixed count of 2 must follow the loop
// bound.
void PushList(QZPushFieldsActionStruct *p) {
  std::vector<QZPushFieldsStruct> items;
  for (int i = 0; i < 2; ++i) {
    auto e = Zeroed<QZPushFieldsStruct>();
    e.field = FieldSource(i);
    BuildAssign(&e.assign, i == 0 ? QZ_ASSIGN_TYPE_VALUE : QZ_ASSIGN_TYPE_FUNCTION);
    items.push_back(e);
  }
  p->pushFieldsList.numItems = 2;
  p->pushFieldsList.pushFieldsList = Array(items);
  SetName(p->serverName, "push-server");
  SetName(p->schemaName, "Push Target");
}

// Input pairs use fields 10 and 11, output pairs 20 and 21, so a copy that swaps the two lists is
// detected.
void CallGuide(QZCallGuideStruct *g) {
  SetName(g->serverName, "guide-server");
  SetName(g->guideName, "Guide One");
  g->guideMode = 2;
  g->guideTableId = 536870950;
  SmallFieldAssigns(&g->inputValueFieldPairs, 10);
  SmallFieldAssigns(&g->outputValueFieldPairs, 20);
  SetName(g->sampleServer, "sample");
  SetName(g->sampleGuide, "Sample Guide");
}

// A template for the same reason as Cmp::Service. Input pairs use fields 30 and 31, output pairs
// 40 and 41.
template <class S>
void Service(S *s) {
  SetName(s->serverName, "svc-server");
  SetName(s->serviceSchema, "Service Form");
  s->requestIdMap = 1;
  SmallFieldAssigns(&s->inputFieldMapping, 30);
  SmallFieldAssigns(&s->outputFieldMapping, 40);
  SetName(s->sampleServer, "sample");
  SetName(s->sampleSchema, "Sample Form");
}

// The type decides which union member is filled, in agreement with Cmp::ComValue: 1 a field id, 2
// a string value. For type 0 the union stays as Zeroed leaves it.
QZCOMValueStruct ComValue(QZULong32 type, const char *iid) {
  auto v = Zeroed<QZCOMValueStruct>();
  v.valueIId = Dup(iid);
  v.transId = 99;
  v.valueType = type;
  if (type == 1) v.u.fieldId = 536870960;
  if (type == 2) v.u.value = MakeChar("com value");
  return v;
}

}  // namespace

// Builds one action for each code from 1 to 12 and a second one for code 1, 13 entries in all. A
// new action code needs a higher loop bound, a case in this switch and one in Cmp::FilterAction;
// without the last, its contents would not be compared.
void BuildFilterActionList(QZFilterActionList *list) {
  std::vector<QZFilterActionStruct> items;
  for (QZULong32 kind = 1; kind <= 12; ++kind) {
    for (int variant = 0; variant < (kind == 1 ? 2 : 1); ++variant) {
      auto a = Zeroed<QZFilterActionStruct>();
      a.action = kind;
      auto &u = a.u;
      switch (kind) {
        case QZ_FILTER_ACTION_NOTIFY: {
          QZFilterActionNotify &n = u.notify;
          n.user = Dup("Demo");
          n.notifyText = Dup("Ticket $1$ changed");
          n.notifyPriority = 5;
          n.notifyMechanism = 99;
          n.notifyMechanismXRef = 536870970;
          n.subjectText = variant == 0 ? Dup("Subject") : nullptr;
          // Keeps type and list in agreement: type 2 comes with three ids, type 1 with no list.
          // Cmp::FilterAction reads the list for type 2 alone.
          n.fieldIdListType = variant == 0 ? 2 : 1;
          if (variant == 0) {
            n.fieldIdList.numItems = 3;
            n.fieldIdList.internalIdList =
                Array(std::vector<QZInternalId>{1, 2, 536870913});
          }
          n.notifyBehavior = 1;
          n.notifyPermission = 2;
          // The second variant has no advanced block at all, which tests the null case of an
          // optional pointer. In the first, cc and footerTemplate are null, which tests missing
          // strings inside a block that is present.
          if (variant == 0) {
            n.notifyAdvanced = New<QZFilterActionNotifyAdvanced>();
            QZFilterActionNotifyAdvanced &v = *n.notifyAdvanced;
            v.from = Dup("from@example.org");
            v.replyTo = Dup("reply@example.org");
            v.cc = nullptr;
            v.bcc = Dup("bcc@example.org");
            v.organization = Dup("Org");
            v.mailboxName = Dup("Mailbox");
            v.headerTemplate = Dup("header");
            v.footerTemplate = nullptr;
            v.contentTemplate = Dup("content");
          }
          break;
        }
        case QZ_FILTER_ACTION_MESSAGE:
          u.message.messageType = 2;
          u.message.messageNum = 10000;
          u.message.messageText = Dup("Stop here");
          break;
        case QZ_FILTER_ACTION_LOG:
          u.logFile = Dup("/var/log/filter.log");
          break;
        case QZ_FILTER_ACTION_SET_FIELDS:
          SetFields(&u.setFields);
          break;
        case QZ_FILTER_ACTION_PROCESS:
          u.process = Dup("/usr/bin/true");
          break;
        case QZ_FILTER_ACTION_PUSH_FIELDS:
          PushList(&u.pushFields);
          break;
        case QZ_FILTER_ACTION_SQL:
          SetName(u.sqlCommand.server, "sql-server");
          u.sqlCommand.sqlCommand = Dup("UPDATE t SET a = 1");
          break;
        case QZ_FILTER_ACTION_GOTO_ACTION:
          u.gotoAction.tag = 3;
          u.gotoAction.fieldIdOrValue = 2;
          break;
        case QZ_FILTER_ACTION_CALL_GUIDE:
          CallGuide(&u.callGuide);
          break;
        case QZ_FILTER_ACTION_EXIT_GUIDE:
          u.exitGuide.closeAll = 1;
          break;
        case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL:
          u.gotoGuide.label = Dup("label-7");
          break;
        case QZ_FILTER_ACTION_SERVICE:
          Service(&u.serviceAction);
          break;
      }
      items.push_back(a);
    }
  }
  list->numItems = static_cast<QZULong32>(items.size());
  list->filterActionList = Array(items);
}

// Builds one action for each code from 1 to 18, hence 18 entries. As with filter actions, a new
// code needs a higher bound, a case here and a case in Cmp::ActiveLinkAction.
void BuildActiveLinkActionList(QZActiveLinkActionList *list) {
  std::vector<QZActiveLinkActionStruct> items;
  for (QZULong32 kind = 1; kind <= 18; ++kind) {
    auto a = Zeroed<QZActiveLinkActionStruct>();
    a.action = kind;
    auto &u = a.u;
    switch (kind) {
      case QZ_ACTIVE_LINK_ACTION_MACRO: {
        SetName(u.macro.macroName, "Macro");
        u.macro.macroText = Dup("macro body");
        auto p1 = Zeroed<QZMacroParmStruct>();
        SetName(p1.name, "p1");
        p1.value = Dup("v1");
        auto p2 = Zeroed<QZMacroParmStruct>();
        SetName(p2.name, "p2");
        // A parameter with a name but a null value, next to one that has both. The comparison
        // requires null to stay null and not become an empty string.
        p2.value = nullptr;
        u.macro.macroParms.numItems = 2;
        u.macro.macroParms.macroParmList = Array(std::vector<QZMacroParmStruct>{p1, p2});
        break;
      }
      case QZ_ACTIVE_LINK_ACTION_SET_FIELDS:
        SetFields(&u.setFields);
        break;
      case QZ_ACTIVE_LINK_ACTION_PROCESS:
        u.process = Dup("PERFORM-ACTION-REFRESH");
        break;
      case QZ_ACTIVE_LINK_ACTION_MESSAGE:
        u.message.messageType = QZ_MESSAGE_TYPE_PROMPT;
        u.message.messageNum = 10001;
        u.message.messageText = Dup("Prompt text");
        u.message.usePromptingPane = 1;
        break;
      case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
        u.characteristics.option = 1;
        u.characteristics.fieldId = 536870980;
        u.characteristics.charMenu = Dup("Menu Name");
        BuildRichPropList(&u.characteristics.props);
        u.characteristics.focus = 1;
        u.characteristics.accessOption = 3;
        break;
      case QZ_ACTIVE_LINK_ACTION_DDE:
        u.dde.serviceName = Dup("word");
        u.dde.topic = Dup("doc");
        u.dde.item = nullptr;
        u.dde.action = 1;
        u.dde.pathToProgram = Dup("winword.exe");
        u.dde.command = Dup("[FileOpen]");
        break;
      case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS:
        PushList(&u.pushFields);
        break;
      case QZ_ACTIVE_LINK_ACTION_SQL:
        SetName(u.sqlCommand.server, "sql-server");
        u.sqlCommand.sqlCommand = Dup("DELETE FROM t");
        break;
      case QZ_ACTIVE_LINK_ACTION_AUTOMATION: {
        QZAutomationStruct &au = u.automation;
        au.autoServerName = Dup("Excel.Application");
        au.clsId = Dup("{00024500-0000-0000-C000-000000000046}");
        au.action = nullptr;
        au.isVisible = 1;
        std::vector<QZCOMMethodStruct> methods;
        // The first method has a field id as its value and three parameters. The second has a
        // string value, a null methodIId and no parameters, so both a filled and an empty inner
        // list occur.
        for (int m = 0; m < 2; ++m) {
          auto method = Zeroed<QZCOMMethodStruct>();
          method.methodName = Dup(m == 0 ? "Open" : "Close");
          method.methodIId = m == 0 ? Dup("{iid-open}") : nullptr;
          method.methodType = 8;
          method.methodValue = ComValue(static_cast<QZULong32>(m + 1), "{iid-value}");
          if (m == 0) {
            std::vector<QZCOMMethodParmStruct> parms;
            // Passes value types 0, 1 and 2, so the three parameters cover a value without
            // payload, a field id and a string. The parameter types are 3, 4 and 5, which makes a
            // wrong order visible.
            for (QZULong32 t = 0; t <= 2; ++t) {
              auto parm = Zeroed<QZCOMMethodParmStruct>();
              parm.parmName = Dup("parm");
              parm.parmType = 3 + t;
              parm.parmValue = ComValue(t, t == 0 ? nullptr : "{iid-parm}");
              parms.push_back(parm);
            }
            method.parameterList.numItems = 3;
            method.parameterList.cOMMethodParmList = Array(parms);
          }
          methods.push_back(method);
        }
        au.methodList.numItems = 2;
        au.methodList.cOMMethodList = Array(methods);
        break;
      }
      case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: {
        QZOpenDlgStruct &d = u.openDlg;
        SetName(d.serverName, "dlg-server");
        SetName(d.schemaName, "Dialog Form");
        SetName(d.vuiLabel, "Default Admin View");
        d.closeBox = 1;
        SmallFieldAssigns(&d.inputValueFieldPairs, 50);
        SmallFieldAssigns(&d.outputValueFieldPairs, 60);
        d.windowMode = 7;
        d.targetLocation = Dup("_blank");
        // Writes straight into the query embedded in the dialog. This puts the whole deep tree
        // inside an action, so copying or comparing the action must descend into it as well.
        BuildDeepQualifier(&d.query);
        d.noMatchContinue = 1;
        d.suppressEmptyLst = 0;
        d.msg.messageType = QZ_MESSAGE_TYPE_WARNING;
        d.msg.messageNum = 42;
        d.msg.messageText = Dup("No match");
        d.msg.usePromptingPane = 0;
        d.pollinginterval = 30;
        d.reportString = Dup("report=1");
        d.sortOrderList.numItems = 2;
        // Two sort entries of plain numbers, which Cmp compares as raw bytes through FlatList.
        d.sortOrderList.sortList =
            Array(std::vector<QZSortStruct>{{536870913, 1}, {7, 2}});
        break;
      }
      case QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES:
        SetName(u.commitChanges.schemaName, "Commit Form");
        break;
      case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW:
        u.closeWnd.closeAll = 1;
        break;
      case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE:
        CallGuide(&u.callGuide);
        break;
      case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE:
        u.exitGuide.closeAll = 0;
        break;
      case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL:
        u.gotoGuide.label = Dup("label-al");
        break;
      case QZ_ACTIVE_LINK_ACTION_WAIT:
        u.waitAction.continueButtonTitle = Dup("Continue");
        break;
      case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION:
        u.gotoAction.tag = 1;
        u.gotoAction.fieldIdOrValue = 536870990;
        break;
      case QZ_ACTIVE_LINK_ACTION_SERVICE:
        Service(&u.serviceAction);
        break;
    }
    // The struct is copied into the vector as it stands, pointers included. The blocks made in the
    // switch then belong to the finished list and are not freed here.
    items.push_back(a);
  }
  list->numItems = static_cast<QZULong32>(items.size());
  list->activeLinkActionList = Array(items);
}

// Builds a query over three sources: a plain form "a", a nested query "n" and a recursive query
// "r", one for each source type in Cmp::MsFromList. The second and third carry a join condition
// against "a".
void BuildMultiSchemaQuery(QZMultiSchemaQueryFromList *list) {
  /* Source 1: a nested query over two forms. */
  auto nested = New<QZMultiSchemaNestedQueryStruct>();
  auto inner = FormSource("Inner B", "b");
  auto innerJoin = FormSource("Inner C", "c");
  // Only the second inner source gets a join type and condition, since it is the one being joined;
  // the first has nothing before it to join with.
  innerJoin.joinType = 2;
  innerJoin.joinQual = MsRel(QZ_REL_OP_EQUAL, MsField("b", 1), MsField("c", 1));
  FromList(&nested->queryFromList, {inner, innerJoin});
  FieldIds(&nested->getFieldsList, {MsId("b", 1), MsId("c", 536870913)});
  // The NOT node is created without operands and is incomplete until the next statement sets its
  // u.notQual. The finished condition reads b.8 LIKE "%x%" AND NOT (c.7 IN (value set query)).
  nested->qualifier = MsAndOr(QZ_COND_OP_AND,
                              MsRel(QZ_REL_OP_LIKE, MsField("b", 8), MsVal(MakeChar("%x%"))),
                              MsAndOr(QZ_COND_OP_NOT, nullptr, nullptr));
  // Reaches the NOT node through the right operand of the AND that was just built, so swapping the
  // AND's operands above would make this write into the LIKE relation.
  nested->qualifier->u.andQual.operandRight->u.notQual =
      MsRel(QZ_REL_OP_IN, MsField("c", 7), MsValueSetQuery());

  /* Source 2: a recursive query. */
  auto recursive = New<QZMultiSchemaRecursiveQueryStruct>();
  SetName(recursive->recursiveSchemaAlias, "emp");
  FromList(&recursive->queryFromList, {FormSource("Employees", "emp")});
  FieldIds(&recursive->getFieldsList, {MsId("emp", 1)});
  // The left operand is filled although a negation does not need it, because Cmp::Operand compares
  // both sides for every arithmetic operation.
  MsFva negate = ArithOf<MsFva>(QZ_ARITH_OP_NEGATE, MsField("", 0), MsVal(MakeInteger(3)));
  auto currency = Zeroed<MsFva>();
  currency.tag = QZ_FVA_CURRENCY_FIELD_DB;
  currency.u.currencyField = New<QZMultiSchemaCurrencyPartStruct>();
  currency.u.currencyField->fieldId = MsId("emp", 30);
  currency.u.currencyField->partTag = QZ_CURRENCY_PART_FUNCTIONAL;
  SetName(currency.u.currencyField->currencyCode, "EUR");
  auto stat = Zeroed<MsFva>();
  stat.tag = QZ_FVA_STAT_HISTORY;
  SetName(stat.u.statHistory.queryFromAlias, "emp");
  stat.u.statHistory.enumVal = 4;
  stat.u.statHistory.userOrTime = QZ_STAT_HISTORY_TIME;
  auto set = Zeroed<MsFva>();
  set.tag = QZ_FVA_VALUE_SET;
  BuildRichValueList(&set.u.valueSet);
  // Combines four operand kinds in one condition: negation > currency part, OR status history IN
  // fixed value set. The locals are passed by value, and the blocks they point to belong to the
  // tree afterwards.
  recursive->startQual = MsAndOr(
      QZ_COND_OP_OR, MsRel(QZ_REL_OP_GREATER, negate, currency), MsRel(QZ_REL_OP_IN, stat, set));
  // Assembled by hand because FromField makes single-form nodes. The id here is an alias and field
  // pair, which Cmp::Qual compares through the matching FieldId overload.
  recursive->recursionQual = New<MsQ>();
  recursive->recursionQual->operation = QZ_COND_OP_FROM_FIELD;
  recursive->recursionQual->u.fieldId = MsId("emp", 536870999);
  recursive->levelsToRetrieve = 5;

  auto first = FormSource("Main A", "a");
  auto second = Zeroed<QZMultiSchemaQueryFromStruct>();
  // The type has to agree with the union member set on the next line; the comparison, like any
  // other reader, picks the member from it.
  second.type = 1;
  second.u.nestedQuery = nested;
  SetName(second.queryFromAlias, "n");
  second.joinType = 1;
  second.joinQual = MsRel(QZ_REL_OP_EQUAL, MsField("a", 1), MsField("n", 1));
  auto third = Zeroed<QZMultiSchemaQueryFromStruct>();
  third.type = 2;
  third.u.recursiveQuery = recursive;
  SetName(third.queryFromAlias, "r");
  third.joinType = 0;
  third.joinQual = MsRel(QZ_REL_OP_EQUAL, MsField("a", 2), MsField("r", 1));
  // Hands everything over to the caller's list: the nested and recursive blocks are reachable only
  // through these entries from now on.
  FromList(list, {first, second, third});
}

/* ------------------------------------------------------------------ */
/* Public comparisons                                                 */
/* ------------------------------------------------------------------ */

::testing::AssertionResult QualifiersEqual(const QZQualifierStruct &a, const QZQualifierStruct &b) {
  // A new Cmp for every call keeps an earlier failure from leaking into this result. The top nodes
  // are passed by reference and not checked for sharing; all nodes below them are. The same
  // pattern is used by the functions that follow.
  Cmp c;
  c.Qual("qualifier", a, b);
  return Result(c);
}

::testing::AssertionResult AssignsEqual(const QZAssignStruct &a, const QZAssignStruct &b) {
  Cmp c;
  c.Assign("assign", a, b);
  return Result(c);
}

::testing::AssertionResult FieldAssignListsEqual(const QZFieldAssignList &a,
                                                 const QZFieldAssignList &b) {
  Cmp c;
  c.FieldAssigns("fieldAssigns", a, b);
  return Result(c);
}

::testing::AssertionResult FilterActionListsEqual(const QZFilterActionList &a,
                                                  const QZFilterActionList &b) {
  Cmp c;
  // The public function calls List itself, so a missing or extra action is reported as
  // "filterActions.numItems" before any action is examined.
  c.List("filterActions", a, b, &QZFilterActionList::filterActionList,
         [&](const std::string &p, const QZFilterActionStruct &x, const QZFilterActionStruct &y) {
           c.FilterAction(p, x, y);
         });
  return Result(c);
}

::testing::AssertionResult ActiveLinkActionListsEqual(const QZActiveLinkActionList &a,
                                                      const QZActiveLinkActionList &b) {
  Cmp c;
  c.List("alActions", a, b, &QZActiveLinkActionList::activeLinkActionList,
         [&](const std::string &p, const QZActiveLinkActionStruct &x,
             const QZActiveLinkActionStruct &y) { c.ActiveLinkAction(p, x, y); });
  return Result(c);
}

::testing::AssertionResult MultiSchemaQueryFromListsEqual(const QZMultiSchemaQueryFromList &a,
                                                          const QZMultiSchemaQueryFromList &b) {
  Cmp c;
  // Sources are compared in order, so the same sources listed differently do not count as equal.
  c.MsFromList("from", a, b);
  return Result(c);
}

}  // namespace qzt
