/*
 * The prompt readers of qualifications, sort lists and indexes. A
 * qualification is typed as a pre-order walk of its tree, one node per
 * prompt: each node's operation first, then its children left to right.
 * The readers take their steps from a PromptWalk and never recurse, so a
 * qualification nests as deep as its script does (long AND/OR chains are
 * thousands of nodes deep); queries inside queries are kept to kMaxNesting
 * levels, deeper ones are read and left out with a warning.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"
#include "prompt_walk.h"

namespace {

template <typename T>
T *AllocateZeroed() {
  return static_cast<T *>(calloc(1, sizeof(T)));
}

/* `queries`: how many queries the node stands in. */
void ReadQualifier(PromptWalk &walk, QZQualifierStruct *qualifier, int queries);
void ReadOperand(PromptWalk &walk, QZFieldValueOrArithStruct *operand, int queries);

/* Schedules the label line and then the operand it announces. */
void ThenOperand(PromptWalk &walk, const char *label, QZFieldValueOrArithStruct *operand, int queries) {
  walk.Then([label, operand, queries](PromptWalk &w) {
    DriverPutPrompt(label);
    ReadOperand(w, operand, queries);
  });
}

void ThenQualifier(PromptWalk &walk, QZQualifierStruct *qualifier, int queries) {
  if (qualifier != nullptr) walk.Then([qualifier, queries](PromptWalk &w) { ReadQualifier(w, qualifier, queries); });
}

void ReadArithOp(PromptWalk &walk, QZArithOpStruct *node, int queries) {
  node->operation = GetUnsignedInt("Arithmetic op code -- +, -, *, /, %, unary - (1 - 6): ", 0);
  if (node->operation != QZ_ARITH_OP_NEGATE) ThenOperand(walk, "Left operand - ", &node->operandLeft, queries);
  ThenOperand(walk, "Right operand - ", &node->operandRight, queries);
}

void ReadRelOp(PromptWalk &walk, QZRelOpStruct *node, int queries) {
  node->operation = GetUnsignedInt("Relational op code - EQ, GT, GE, LT, LE, NE, LIKE, IN (1 - 8): ", 0);
  ThenOperand(walk, "Left operand - ", &node->operandLeft, queries);
  ThenOperand(walk, "Right operand - ", &node->operandRight, queries);
}

/* One row per operand tag: the reader of what the tag holds. */
using Operand = QZFieldValueOrArithStruct;
struct OperandReadRow {
  uint32_t tag;
  void (*read)(PromptWalk &walk, Operand *operand, int queries);
};

void ReadOperandField(PromptWalk &, Operand *operand, int) { operand->u.fieldId = GetULong32("Field id (0): ", 0); }

/* The four currency members share one place in the union. */
void ReadOperandCurrency(PromptWalk &, Operand *operand, int) { operand->u.currencyField = GetQZCurrencyPart(); }

/* A query nested too deep leaves the operand empty. */
void ReadOperandQuery(PromptWalk &walk, Operand *operand, int queries) {
  auto read = [&walk, queries](QZQueryValueStruct *query) {
    CopyField(query->schema, sizeof query->schema, GetChar("Schema: ", ""));
    CopyField(query->server, sizeof query->server, GetChar("Server: ", ""));
    query->qualifier = AllocateZeroed<QZQualifierStruct>();
    ThenQualifier(walk, query->qualifier, queries + 1);
    walk.Then([query](PromptWalk &) {
      query->valueField = GetULong32("Field id (0): ", 0);
      query->multiMatchCode = GetUnsignedInt("Multi-Match code (error, first, set) (1, 2, 3) (1): ", 1);
    });
  };
  if (!walk.Nest(operand->u.queryValue, queries + 1, read, FreeQZQueryValueStruct)) operand->tag = 0;
}

const OperandReadRow kOperandReaders[] = {
    {QZ_FVA_FIELD, ReadOperandField},
    {QZ_FVA_FIELD_TRAN, ReadOperandField},
    {QZ_FVA_FIELD_DB, ReadOperandField},
    {QZ_FVA_FIELD_CURRENT, ReadOperandField},
    {QZ_FVA_CURRENCY_FIELD, ReadOperandCurrency},
    {QZ_FVA_CURRENCY_FIELD_TRAN, ReadOperandCurrency},
    {QZ_FVA_CURRENCY_FIELD_DB, ReadOperandCurrency},
    {QZ_FVA_CURRENCY_FIELD_CURRENT, ReadOperandCurrency},
    {QZ_FVA_VALUE, [](PromptWalk &, Operand *o, int) { GetQZValueStruct(&o->u.value, false); }},
    {QZ_FVA_ARITH,
     [](PromptWalk &walk, Operand *o, int queries) {
       o->u.arithOp = AllocateZeroed<QZArithOpStruct>();
       if (o->u.arithOp != nullptr) ReadArithOp(walk, o->u.arithOp, queries);
     }},
    {QZ_FVA_STAT_HISTORY,
     [](PromptWalk &, Operand *o, int) {
       o->u.statHistory.enumVal = GetULong32("Enumerated value index (0): ", 0);
       o->u.statHistory.userOrTime = GetUnsignedInt("User or Time field (1 or 2) (2): ", 2);
     }},
    {QZ_FVA_VALUE_SET, [](PromptWalk &, Operand *o, int) { GetQZValueList(&o->u.valueSet); }},
    {QZ_FVA_LOCAL_VARIABLE,
     [](PromptWalk &, Operand *o, int) { o->u.variable = GetUnsignedInt("Local Variable number (0 to 10) (0): ", 0); }},
    {QZ_FVA_QUERY, ReadOperandQuery},
};

void ReadOperand(PromptWalk &walk, QZFieldValueOrArithStruct *operand, int queries) {
  memset(operand, 0, sizeof *operand);
  operand->tag = GetUnsignedInt(
      "Fld,Value,Arith,Stat-Hist,Val-Set,Currency,Fld-Tran,Fld-DB,L-Var,\n"
      "Query,Currency-Tran,Currency-DB,Currency-Current,Fld-Current (1-6,50-56,99): ",
      0);
  for (const OperandReadRow &row : kOperandReaders) {
    if (row.tag == operand->tag) row.read(walk, operand, queries);
  }
}

/* One row per qualifier operation that holds something: its reader. */
using Qualifier = QZQualifierStruct;
struct QualifierReadRow {
  uint32_t operation;
  void (*read)(PromptWalk &walk, Qualifier *qualifier, int queries);
};

void ReadBoth(PromptWalk &walk, Qualifier *qualifier, int queries) {
  QZAndOrStruct *both = &qualifier->u.andQual;
  both->operandLeft = AllocateZeroed<QZQualifierStruct>();
  both->operandRight = AllocateZeroed<QZQualifierStruct>();
  ThenQualifier(walk, both->operandLeft, queries);
  const char *word = qualifier->operation == QZ_COND_OP_AND ? "AND\n" : "OR\n";
  walk.Then([word](PromptWalk &) { DriverPutPrompt(word); });
  ThenQualifier(walk, both->operandRight, queries);
}

const QualifierReadRow kQualifierReaders[] = {
    {QZ_COND_OP_AND, ReadBoth},
    {QZ_COND_OP_OR, ReadBoth},
    {QZ_COND_OP_NOT,
     [](PromptWalk &walk, Qualifier *q, int queries) {
       q->u.notQual = AllocateZeroed<QZQualifierStruct>();
       ThenQualifier(walk, q->u.notQual, queries);
     }},
    {QZ_COND_OP_REL_OP,
     [](PromptWalk &walk, Qualifier *q, int queries) {
       q->u.relOp = AllocateZeroed<QZRelOpStruct>();
       if (q->u.relOp != nullptr) ReadRelOp(walk, q->u.relOp, queries);
     }},
    {QZ_COND_OP_FROM_FIELD, [](PromptWalk &, Qualifier *q, int) { q->u.fieldId = GetULong32("Field id (1): ", 1); }},
};

void ReadQualifier(PromptWalk &walk, QZQualifierStruct *qualifier, int queries) {
  DriverPutPrompt("Qualifier Struct:\n");
  memset(qualifier, 0, sizeof *qualifier);
  qualifier->operation = GetUnsignedInt("None, And, Or, Not, Relop or From Field (0, 1, 2, 3, 4, 5) (0): ", 0);
  for (const QualifierReadRow &row : kQualifierReaders) {
    if (row.operation == qualifier->operation) row.read(walk, qualifier, queries);
  }
}

/* Runs a walk; reports, once the whole structure is read, what was left
 * out. */
void ReadAll(const PromptWalk::Step &first) {
  if (PromptWalk::Run(first)) {
    DriverPrintWarning(" **** Queries nested deeper than %d levels left out of the qualification\n", kMaxNesting);
  }
}

}  // namespace

void GetQZQualifierStruct(QZQualifierStruct *qualifier) {
  ReadAll([qualifier](PromptWalk &w) { ReadQualifier(w, qualifier, 0); });
}

void GetQZRelOpStruct(QZRelOpStruct *node) {
  memset(node, 0, sizeof *node);
  ReadAll([node](PromptWalk &w) { ReadRelOp(w, node, 0); });
}

void GetQZArithOpStruct(QZArithOpStruct *node) {
  memset(node, 0, sizeof *node);
  ReadAll([node](PromptWalk &w) { ReadArithOp(w, node, 0); });
}

void GetQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *operand) {
  ReadAll([operand](PromptWalk &w) { ReadOperand(w, operand, 0); });
}

void GetQZQualifierList(QZQualifierList *list, const char *prefix) {
  char prompt[kLineSize + 64];
  snprintf(prompt, sizeof prompt, "%s   Number of qualifier structs (0): ", prefix != nullptr ? prefix : "");
  list->numItems = GetUnsignedInt(prompt, 0);
  list->qualifierList = list->numItems == 0
                            ? nullptr
                            : static_cast<QZQualifierStruct *>(AnswerCalloc(list->numItems, sizeof(QZQualifierStruct)));
  if (list->qualifierList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZQualifierStruct(&list->qualifierList[i]);
}

void GetQZSortStruct(QZSortStruct *entry) {
  DriverPutPrompt("   Sort list entry\n");
  entry->fieldId = GetULong32("      Internal id of field to sort on (0): ", 0);
  entry->sortOrder = GetUnsignedInt("      Ascending or Descending (1 or 2) (1): ", 1);
}

void GetQZSortList(QZSortList *list) {
  list->numItems = GetUnsignedInt("Number of sort fields (0): ", 0);
  list->sortList =
      list->numItems == 0 ? nullptr : static_cast<QZSortStruct *>(AnswerCalloc(list->numItems, sizeof(QZSortStruct)));
  if (list->sortList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZSortStruct(&list->sortList[i]);
}

void GetQZIndexStruct(QZIndexStruct *index) {
  DriverPutPrompt("   Index list entry\n");
  memset(index, 0, sizeof *index);
  /* An index has room for QZ_MAX_INDEX_FIELDS field ids: a larger count is
   * refused and asked again, never written past the array. */
  uint32_t count = 0;
  for (;;) {
    count = GetUnsignedInt("      Number of fields in index (1): ", 1);
    if (count <= QZ_MAX_INDEX_FIELDS) break;
    DriverPrintWarning(" **** An index holds at most %d fields\n", QZ_MAX_INDEX_FIELDS);
  }
  index->numFields = count;
  for (uint32_t i = 0; i < count; ++i) {
    index->fieldIds[i] = GetULong32("      Internal id of field to index on (0): ", 0);
  }
  index->unique = GetQZBoolean("      Unique index (F): ", QZ_FALSE);
}

void GetQZIndexList(QZIndexList *list) {
  list->numItems = GetUnsignedInt("Number of indexes (0): ", 0);
  list->indexList =
      list->numItems == 0 ? nullptr : static_cast<QZIndexStruct *>(AnswerCalloc(list->numItems, sizeof(QZIndexStruct)));
  if (list->indexList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZIndexStruct(&list->indexList[i]);
}
