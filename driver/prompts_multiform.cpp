/*
 * The prompt readers of the multi-form query: its FROM list of sources
 * (forms, nested and recursive queries), the selected fields, the condition
 * and the sort list. Unlike the single-form readers they take a prompt
 * prefix, nest by six blanks a level, and offer the alias of a related
 * source as the default of a field reference. Conditions, sums and nested
 * queries are read by the steps of a PromptWalk without recursion, so they
 * nest as deep as the script does; queries inside queries are kept to
 * kMaxNesting levels, deeper ones are read and left out with a warning.
 * `queries` is how many queries a node stands in.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"
#include "prompt_walk.h"

namespace {

// Returns null when memory is short, and the callers here test for that before they read into the
// block. The memory is only zeroed, no constructor runs, so T has to be a plain C structure.
template <typename T>
T *AllocateZeroed() {
  return static_cast<T *>(calloc(1, sizeof(T)));
}

// The count comes straight from an answer. Callers take a null result as an empty list and set
// their item count to 0.
template <typename T>
T *AllocateItems(uint32_t count) {
  return AnswerItems<T>(count);
}

// Returns a temporary. Its c_str() may be passed on within the same expression, as the prompts
// here do, but must not be stored for later.
std::string Plus(const std::string &prefix, const char *text) { return prefix + text; }

// These three readers are declared ahead because they lead to each other: an operand can hold a
// query, a query has sources and a condition, and a condition has operands.
void ReadOperand(PromptWalk &walk, QZMultiSchemaFieldValueOrArithStruct *operand, bool parent,
                 const std::string &prefix, int queries);
void ReadQualifier(PromptWalk &walk, QZMultiSchemaQualifierStruct *node, const char *title, bool parent,
                   const std::string &prefix, int queries);
void ReadFromList(PromptWalk &walk, QZMultiSchemaQueryFromList *list, bool plainForms, const std::string &prefix,
                  int queries);

/* Schedules the label line and then the operand it announces. */
void ThenOperand(PromptWalk &walk, const char *label, QZMultiSchemaFieldValueOrArithStruct *operand, bool parent,
                 const std::string &prefix, int queries) {
  // The step runs after the caller has returned. It therefore holds its own copy of the prefix,
  // while label is kept as a bare pointer and must be a string literal. The operand lies in a
  // block already linked into the structure.
  walk.Then([label, operand, parent, prefix, queries](PromptWalk &w) {
    DriverPrintPrompt("%s%s", prefix.c_str(), label);
    ReadOperand(w, operand, parent, prefix, queries);
  });
}

/* Schedules a condition in a new block linked at `link` (nothing is read
 * when the block cannot be had). */
void ThenQualifier(PromptWalk &walk, QZMultiSchemaQualifierStruct **link, const char *title, bool parent,
                   const std::string &prefix, int queries) {
  // The block is linked before it is read. Until its step runs it is all zeros, an operation of 0
  // with no operands, so the structure is well formed at any moment.
  QZMultiSchemaQualifierStruct *node = AllocateZeroed<QZMultiSchemaQualifierStruct>();
  *link = node;
  if (node == nullptr) return;
  walk.Then([node, title, parent, prefix, queries](PromptWalk &w) {
    ReadQualifier(w, node, title, parent, prefix, queries);
  });
}

void ThenFromList(PromptWalk &walk, QZMultiSchemaQueryFromList *list, bool plainForms, const std::string &prefix,
                  int queries) {
  // The list is a member of a query or source structure that must stay in place until the step has
  // run; only its address is kept.
  walk.Then([list, plainForms, prefix, queries](PromptWalk &w) { ReadFromList(w, list, plainForms, prefix, queries); });
}

/* Schedules a query (of kind T) inside `queries` others, read by `read`
 * into a new block linked at `slot`; `slot` stays null for one nested too
 * deep. */
template <typename T, typename Read>
void ThenQuery(PromptWalk &walk, T *&slot, int queries, Read read, void (*release)(T *, QZBoolean)) {
  // The walk is used by reference during the call to Nest only. The step itself holds the query,
  // the count and the reader by value.
  auto schedule = [&walk, queries, read](T *query) {
    walk.Then([query, queries, read](PromptWalk &w) { read(w, query, queries + 1); });
  };
  // The outermost FROM list has queries 0, so a query in it is offered to Nest as level 1 and its
  // own parts are read with queries 1. A query inside that one is level 2. The slot is set or left
  // null on return, which lets callers test it at once.
  walk.Nest(slot, queries + 1, schedule, release);
}

void ReadArithOp(PromptWalk &walk, QZMultiSchemaArithOpStruct *node, bool parent, const std::string &prefix,
                 int queries) {
  node->operation = GetUnsignedInt(Plus(prefix, "Arithmetic op code -- +, -, *, /, %, unary - (1 - 6): ").c_str(), 0);
  // A unary minus has a right operand only; the left one stays zeroed, with tag 0. For any other
  // code, the default 0 included, both operands are asked.
  if (node->operation != QZ_ARITH_OP_NEGATE) {
    ThenOperand(walk, "Left operand - ", &node->operandLeft, parent, prefix, queries);
  }
  ThenOperand(walk, "Right operand - ", &node->operandRight, parent, prefix, queries);
}

void ReadValueSetQuery(PromptWalk &walk, QZMultiSchemaValueSetQueryStruct *query, const std::string &prefix,
                       int queries) {
  ThenFromList(walk, &query->queryFromList, false, prefix, queries);
  // The field is asked in a step and not directly, because the FROM list above is only scheduled
  // so far. A direct call would put this question before those about the sources.
  walk.Then([query, prefix](PromptWalk &) { GetQZMultiSchemaFieldIdStruct(&query->fieldId, "", prefix.c_str()); });
  ThenQualifier(walk, &query->qualifier, "Qualifier struct", false, prefix, queries);
}

/* One row per operand tag: the reader of what the tag holds (`parent`: the
 * operand may name the parent query's fields). */
using MultiOperand = QZMultiSchemaFieldValueOrArithStruct;
using MultiOperandReader = void (*)(PromptWalk &walk, MultiOperand *operand, bool parent, const std::string &prefix,
                                    int queries);
// The readers are plain function pointers, so a lambda in the table may not capture anything; all
// it needs comes in as arguments.
struct MultiOperandReadRow {
  uint32_t tag;
  MultiOperandReader read;
};

// The alias offered as default for a field reference: "parent" where the condition may name the
// parent query's fields, otherwise none.
const char *AliasOf(bool parent) { return parent ? "parent" : ""; }

// Four tags share this reader and the same union member. The tag alone tells them apart
// afterwards.
void ReadMultiField(PromptWalk &, MultiOperand *operand, bool parent, const std::string &prefix, int) {
  GetQZMultiSchemaFieldIdStruct(&operand->u.fieldId, AliasOf(parent), prefix.c_str());
}

/* The four currency members share one place in the union. */
void ReadMultiCurrency(PromptWalk &, MultiOperand *operand, bool parent, const std::string &prefix, int) {
  // The part is a block of its own, linked before it is read. If it cannot be had, the pointer
  // stays null and its questions are not asked.
  QZMultiSchemaCurrencyPartStruct *part = AllocateZeroed<QZMultiSchemaCurrencyPartStruct>();
  operand->u.currencyField = part;
  if (part == nullptr) return;
  GetQZMultiSchemaFieldIdStruct(&part->fieldId, AliasOf(parent), prefix.c_str());
  part->partTag = GetUnsignedInt("Currency Part - Field,Value,Type,Date,Functional (0-4) (0): ", 0);
  // Only the functional part needs a currency code; for the other parts the code stays empty from
  // the zeroed block.
  if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
    CopyField(part->currencyCode, sizeof part->currencyCode, GetChar("Functional currency code: ", ""));
  }
}

// ReadOperand looks up the answered tag here. A new kind of operand needs a row: a tag without one
// is stored, but nothing is read for it and the union stays zeroed.
const MultiOperandReadRow kMultiOperandReaders[] = {
    {QZ_FVA_FIELD, ReadMultiField},
    {QZ_FVA_FIELD_TRAN, ReadMultiField},
    {QZ_FVA_FIELD_DB, ReadMultiField},
    {QZ_FVA_FIELD_CURRENT, ReadMultiField},
    {QZ_FVA_VALUE,
     [](PromptWalk &, MultiOperand *o, bool, const std::string &prefix, int) {
       GetQZValueStructIndent(&o->u.value, false, prefix.c_str());
     }},
    {QZ_FVA_ARITH,
     [](PromptWalk &walk, MultiOperand *o, bool parent, const std::string &prefix, int queries) {
       // Only the arithmetic node is made here; its operands are scheduled by ReadArithOp, so a
       // long nested sum does not deepen the call stack.
       o->u.arithOp = AllocateZeroed<QZMultiSchemaArithOpStruct>();
       if (o->u.arithOp != nullptr) ReadArithOp(walk, o->u.arithOp, parent, prefix, queries);
     }},
    {QZ_FVA_STAT_HISTORY,
     [](PromptWalk &, MultiOperand *o, bool, const std::string &prefix, int) {
       QZMultiSchemaStatHistoryValue *history = &o->u.statHistory;
       // The alias is cut to the size of its field.
       CopyField(history->queryFromAlias, sizeof history->queryFromAlias,
                 GetChar(Plus(prefix, "Source alias: ").c_str(), ""));
       history->enumVal = GetULong32(Plus(prefix, "Enumerated value index (0): ").c_str(), 0);
       history->userOrTime = GetUnsignedInt(Plus(prefix, "User or Time field (1 or 2) (2): ").c_str(), 2);
     }},
    {QZ_FVA_VALUE_SET, [](PromptWalk &, MultiOperand *o, bool, const std::string &, int) {
       GetQZValueList(&o->u.valueSet);
     }},
    {QZ_FVA_CURRENCY_FIELD, ReadMultiCurrency},
    {QZ_FVA_CURRENCY_FIELD_TRAN, ReadMultiCurrency},
    {QZ_FVA_CURRENCY_FIELD_DB, ReadMultiCurrency},
    {QZ_FVA_CURRENCY_FIELD_CURRENT, ReadMultiCurrency},
    {QZ_FVA_VALUE_SET_QUERY,
     [](PromptWalk &walk, MultiOperand *o, bool, const std::string &prefix, int queries) {
       // The nested reader has no prefix parameter, so the lambda brings its own copy of the
       // prefix along; the reference received here would not last until the step runs.
       ThenQuery(
           walk, o->u.valueSetQuery, queries,
           [prefix](PromptWalk &w, QZMultiSchemaValueSetQueryStruct *query, int levels) {
             ReadValueSetQuery(w, query, prefix, levels);
           },
           FreeQZMultiSchemaValueSetQueryStruct);
       // A query that was not kept must not leave a tag announcing it, as the union then holds a
       // null pointer. With tag 0 the operand holds nothing.
       if (o->u.valueSetQuery == nullptr) o->tag = 0;
     }},
};

void ReadOperand(PromptWalk &walk, QZMultiSchemaFieldValueOrArithStruct *operand, bool parent,
                 const std::string &prefix, int queries) {
  // Clearing the whole operand makes the union zero for each tag that reads nothing, or reads only
  // part of its member.
  memset(operand, 0, sizeof *operand);
  operand->tag = GetUnsignedInt(
      "Fld,Value,Arith,Stat-Hist,Val-Set,Currency,Val-Set Query,Fld-Tran,Fld-DB,Currency-Tran,Currency-DB,"
      "Currency-Current,Fld-Current (1-7,50-56,99): ",
      0);
  // The loop goes on after a match and compares the tag anew. The one reader that changes the tag
  // is in the last row, so its reset to 0 meets no further row.
  for (const MultiOperandReadRow &row : kMultiOperandReaders) {
    if (row.tag == operand->tag) row.read(walk, operand, parent, prefix, queries);
  }
}

void ReadNested(PromptWalk &walk, QZMultiSchemaNestedQueryStruct *query, int queries) {
  // The prefix is a local, but each step scheduled below takes its own copy. It is six blanks
  // whatever the depth of the query.
  const std::string prefix = "      ";
  ThenFromList(walk, &query->queryFromList, false, prefix, queries);
  // The selected fields come after all sources, whose aliases the answers refer to, hence a step
  // between the two scheduled parts.
  walk.Then([query](PromptWalk &) { GetQZMultiSchemaFieldIdList(&query->getFieldsList, "      "); });
  ThenQualifier(walk, &query->qualifier, "Qualifier struct", false, prefix, queries);
}

/* The alias prompt offers the alias of the query's first source. */
void ReadRecursiveAlias(QZMultiSchemaRecursiveQueryStruct *query) {
  // This has to run after the FROM list is read, since it looks at its first entry. A count above
  // 0 guarantees an array, because ReadFromList sets the count to 0 when it has none.
  if (query->queryFromList.numItems > 0) {
    const char *first = query->queryFromList.multiSchemaQueryFromList[0].queryFromAlias;
    char keep[sizeof(QZNameType)];
    // The same cut copy serves as the text shown in the prompt and as the default answer, so the
    // two cannot differ. If the first source has the alias "Parts", the prompt shows (Parts) and
    // offers that.
    CopyField(keep, sizeof keep, first);
    std::string prompt = "      Recursive schema alias (" + std::string(keep) + "): ";
    CopyField(query->recursiveSchemaAlias, sizeof query->recursiveSchemaAlias, GetChar(prompt.c_str(), keep));
  } else {
    CopyField(query->recursiveSchemaAlias, sizeof query->recursiveSchemaAlias,
              GetChar("      Recursive schema alias: ", ""));
  }
  GetQZMultiSchemaFieldIdList(&query->getFieldsList, "      ");
}

void ReadRecursive(PromptWalk &walk, QZMultiSchemaRecursiveQueryStruct *query, int queries) {
  const std::string prefix = "      ";
  // The true means plain forms: the sources of a recursive query are not asked for a type and
  // cannot be queries themselves.
  ThenFromList(walk, &query->queryFromList, true, prefix, queries);
  // The alias and field questions form a step of their own, so that the first source has its alias
  // by the time it is offered.
  walk.Then([query](PromptWalk &) { ReadRecursiveAlias(query); });
  ThenQualifier(walk, &query->startQual, "Start qualifier struct", false, prefix, queries);
  // Only the recursion condition is read with parent set, which makes its field references offer
  // the alias "parent". The start condition offers none.
  ThenQualifier(walk, &query->recursionQual, "Recursion qualifier struct", true, prefix, queries);
  // Asked last, after both conditions with all that is nested in them; a direct call would ask it
  // before anything else of this query.
  walk.Then([query](PromptWalk &) { query->levelsToRetrieve = GetLong32("      Levels to retrieve (0): ", 0); });
}

void ReadFromStruct(PromptWalk &walk, QZMultiSchemaQueryFromStruct *source, bool plainForms, bool first,
                    const std::string &prefix, int queries) {
  // The union must start as zeros: a query slot that stays null then also reads as an empty schema
  // name.
  memset(source, 0, sizeof *source);
  DriverPrintPrompt("%s%s\n", prefix.c_str(), "   Query source:");
  // With plainForms the type is fixed to 0 and no question is asked, so a script for such a list
  // must not contain an answer for it.
  source->type =
      plainForms ? 0 : GetUnsignedInt(Plus(prefix, "      Type: Schema name, Nested, Recursive (0 - 2) (0): ").c_str(), 0);
  switch (source->type) {
    case 0: {
      CopyField(source->u.schemaName, sizeof source->u.schemaName, GetChar(Plus(prefix, "      Schema: ").c_str(), ""));
      // The form's own name is offered as its alias. For the schema "Orders" the prompt ends in
      // (Orders): and the default answer is Orders.
      std::string prompt = prefix + "      Schema alias (" + source->u.schemaName + "):";
      char keep[sizeof(QZNameType)];
      CopyField(keep, sizeof keep, source->u.schemaName);
      CopyField(source->queryFromAlias, sizeof source->queryFromAlias, GetChar(prompt.c_str(), keep));
      break;
    }
    case 1:
    case 2: {
      const char *what = source->type == 1 ? "      Nested query alias: " : "      Recursive query alias: ";
      CopyField(source->queryFromAlias, sizeof source->queryFromAlias, GetChar(Plus(prefix, what).c_str(), ""));
      if (source->type == 1) {
        // The query is only scheduled here, yet the slot is already decided, as the test below
        // needs. Its alias was asked above, ahead of the contents of the query.
        ThenQuery(walk, source->u.nestedQuery, queries, ReadNested, FreeQZMultiSchemaNestedQueryStruct);
      } else {
        ThenQuery(walk, source->u.recursiveQuery, queries, ReadRecursive, FreeQZMultiSchemaRecursiveQueryStruct);
      }
      /* Left out: a form source without a name. */
      bool none = source->type == 1 ? source->u.nestedQuery == nullptr : source->u.recursiveQuery == nullptr;
      // The type must not point to a query that is not there. The alias already read stays in
      // place.
      if (none) source->type = 0;
      break;
    }
    default: break;
  }
  source->joinType = 0;
  source->joinQual = nullptr;
  // The first source has nothing before it to be joined with, so it keeps join type 0 and no join
  // condition. Its script has no answers for them.
  if (first) return;
  // A step, because a nested query of this source may still be waiting; the join questions follow
  // after all of its prompts.
  walk.Then([source, prefix](PromptWalk &) {
    source->joinType = GetUnsignedInt(Plus(prefix, "      Join type: Inner, Left, Right (0 - 2) (0): ").c_str(), 0);
  });
  // The join condition belongs to the query around the source, so the number of queries is passed
  // on unchanged; only the indentation grows by six blanks.
  ThenQualifier(walk, &source->joinQual, "Join qualifier struct", false, prefix + "      ", queries);
}

void ReadFromList(PromptWalk &walk, QZMultiSchemaQueryFromList *list, bool plainForms, const std::string &prefix,
                  int queries) {
  list->numItems = GetUnsignedInt(Plus(prefix, "Number of query sources (0): ").c_str(), 0);
  list->multiSchemaQueryFromList = AllocateItems<QZMultiSchemaQueryFromStruct>(list->numItems);
  // A count of 0 and a failed allocation both leave an empty list with a null array. Code such as
  // ReadRecursiveAlias relies on this and tests only the count.
  if (list->multiSchemaQueryFromList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    QZMultiSchemaQueryFromStruct *source = &list->multiSchemaQueryFromList[i];
    // Each source is a step of its own, so that one with a nested query is read to its end before
    // the next begins. Only index 0 counts as first: of 3 sources, the second and third are asked
    // for a join.
    walk.Then([source, plainForms, i, prefix, queries](PromptWalk &w) {
      ReadFromStruct(w, source, plainForms, i == 0, prefix, queries);
    });
  }
}

/* One row per qualifier operation that holds something: its reader. */
using MultiQualifier = QZMultiSchemaQualifierStruct;
using MultiQualifierReader = void (*)(PromptWalk &walk, MultiQualifier *node, bool parent, const std::string &prefix,
                                      int queries);
struct MultiQualifierReadRow {
  uint32_t operation;
  MultiQualifierReader read;
};

void ReadMultiBoth(PromptWalk &walk, MultiQualifier *node, bool parent, const std::string &prefix, int queries) {
  // Both AND and OR are read through andQual; the operation in the node tells which of them it is.
  QZMultiSchemaAndOrStruct *both = &node->u.andQual;
  ThenQualifier(walk, &both->operandLeft, "Qualifier struct", parent, prefix, queries);
  // Both words are string literals, so the step below may keep the bare pointer.
  const char *word = node->operation == QZ_COND_OP_AND ? "AND\n" : "OR\n";
  // The word is printed in a step to appear between the two operands. Printed directly, it would
  // come before the prompts of the left condition, which is only scheduled at this point.
  walk.Then([word, prefix](PromptWalk &) { DriverPrintPrompt("%s%s", prefix.c_str(), word); });
  ThenQualifier(walk, &both->operandRight, "Qualifier struct", parent, prefix, queries);
}

void ReadMultiRelOp(PromptWalk &walk, MultiQualifier *node, bool parent, const std::string &prefix, int queries) {
  // One block holds the comparison with both operands inside it, whereas the operands of AND, OR
  // and NOT are separate blocks behind pointers.
  QZMultiSchemaRelOpStruct *relOp = AllocateZeroed<QZMultiSchemaRelOpStruct>();
  node->u.relOp = relOp;
  if (relOp == nullptr) return;
  relOp->operation =
      GetUnsignedInt(Plus(prefix, "Relational op code - EQ, GT, GE, LT, LE, NE, LIKE, IN (1 - 8): ").c_str(), 0);
  // Left is scheduled before right, and a left operand that holds a sum or a query is finished
  // before the label of the right one is printed.
  ThenOperand(walk, "Left operand - ", &relOp->operandLeft, parent, prefix, queries);
  ThenOperand(walk, "Right operand - ", &relOp->operandRight, parent, prefix, queries);
}

// Operation 0 (none) has no row and therefore reads nothing more; the same goes for numbers
// outside the list in the prompt.
const MultiQualifierReadRow kMultiQualifierReaders[] = {
    {QZ_COND_OP_AND, ReadMultiBoth},
    {QZ_COND_OP_OR, ReadMultiBoth},
    {QZ_COND_OP_NOT,
     [](PromptWalk &walk, MultiQualifier *node, bool parent, const std::string &prefix, int queries) {
       // NOT has a single condition below it, which inherits parent and the number of queries.
       ThenQualifier(walk, &node->u.notQual, "Qualifier struct", parent, prefix, queries);
     }},
    {QZ_COND_OP_REL_OP, ReadMultiRelOp},
    {QZ_COND_OP_FROM_FIELD,
     [](PromptWalk &, MultiQualifier *node, bool, const std::string &prefix, int) {
       // No alias is offered for this field, whatever parent says.
       GetQZMultiSchemaFieldIdStruct(&node->u.fieldId, "", prefix.c_str());
     }},
};

void ReadQualifier(PromptWalk &walk, QZMultiSchemaQualifierStruct *node, const char *title, bool parent,
                   const std::string &prefix, int queries) {
  DriverPrintPrompt("%s%s:\n", prefix.c_str(), title);
  // Blocks made by ThenQualifier are zero already, but the outermost node comes from the caller
  // and may be uninitialized, as in APIQZGetListEntryWithMultiSchemaFields.
  memset(node, 0, sizeof *node);
  node->operation = GetUnsignedInt(Plus(prefix, "None, And, Or, Not, Relop or From Field (0 - 5) (0): ").c_str(), 0);
  // The matching row's reader schedules the conditions below this node, so this function does not
  // call itself and a long chain of ANDs does not use up the stack.
  for (const MultiQualifierReadRow &row : kMultiQualifierReaders) {
    if (row.operation == node->operation) row.read(walk, node, parent, prefix, queries);
  }
}

/* Runs a walk; reports, once the whole structure is read, what was left
 * out. */
void ReadAll(const PromptWalk::Step &first) {
  if (PromptWalk::Run(first)) {
    DriverPrintWarning(" **** Queries nested deeper than %d levels left out of the query\n", kMaxNesting);
  }
}

}  // namespace

void GetQZValueStructIndent(QZValueStruct *value, bool offerFile, const char *prefix) {
  // The value is cleared first, so a type that stores little or nothing leaves no old bytes
  // behind.
  memset(value, 0, sizeof *value);
  value->dataType = GetUnsignedInt(
      Plus(prefix,
           "Datatype Null/Key/Int/Real/Char/Diary/Enum/Time/Bitmask/Byte/Decimal/attach/currency/date/timeofday/"
           "join/trim/control/Table/Column/ulong/coords/view/display (0-14, 30-34, 40-43) (0): ")
          .c_str(),
      0);
  // The data type has to be set before this call: GetValue is handed nothing else that says what
  // kind of value to ask for.
  GetValue(value, offerFile, prefix);
}

void GetQZMultiSchemaFieldIdStruct(QZMultiSchemaFieldIdStruct *field, const char *dflt, const char *prefix) {
  char keep[sizeof(QZNameType)];
  // The default is copied, cut to the length of a name, and this copy is used for both the prompt
  // and the default answer. The alias copied into the field therefore starts from the same text
  // the user saw.
  CopyField(keep, sizeof keep, dflt);
  DriverPrintPrompt("%s   Query source field:\n", prefix);
  field->fieldId = GetULong32(Plus(prefix, "      Field id (0): ").c_str(), 0);
  std::string prompt = std::string(prefix) + "      Field source alias (" + keep + "): ";
  CopyField(field->queryFromAlias, sizeof field->queryFromAlias, GetChar(prompt.c_str(), keep));
}

void GetQZMultiSchemaFieldIdList(QZMultiSchemaFieldIdList *list, const char *prefix) {
  list->numItems = GetUnsignedInt(Plus(prefix, "Number of query source fields (0): ").c_str(), 0);
  list->multiSchemaFieldIdList = AllocateItems<QZMultiSchemaFieldIdStruct>(list->numItems);
  if (list->multiSchemaFieldIdList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    // Each entry offers the alias of the one before it, so fields of one source need the alias
    // only once. If entry 0 has "A" and entry 1 is answered "B", entry 2 offers B. The first entry
    // offers none.
    const char *dflt = i == 0 ? "" : list->multiSchemaFieldIdList[i - 1].queryFromAlias;
    GetQZMultiSchemaFieldIdStruct(&list->multiSchemaFieldIdList[i], dflt, prefix);
  }
}

void GetQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *source, bool plainForms, bool first,
                                     const char *prefix) {
  // The steps take the prefix as a string. The lambda may refer to the locals here because ReadAll
  // returns only after the walk has ended.
  std::string indent = prefix;
  ReadAll([&](PromptWalk &w) { ReadFromStruct(w, source, plainForms, first, indent, 0); });
}

void GetQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *list, bool plainForms, const char *prefix) {
  std::string indent = prefix;
  // The list starts inside 0 queries: the query being built is not counted, only those nested in
  // it.
  ReadAll([&](PromptWalk &w) { ReadFromList(w, list, plainForms, indent, 0); });
}

void GetQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *node, const char *title, bool parent,
                                     const char *prefix) {
  std::string indent = prefix;
  // The node needs no preparation by the caller, as ReadQualifier clears it before the first
  // answer is stored.
  ReadAll([&](PromptWalk &w) { ReadQualifier(w, node, title, parent, indent, 0); });
}

void GetQZMultiSchemaSortList(QZMultiSchemaSortList *list) {
  list->multiSchemaSortList = ReadCounted<QZMultiSchemaSortStruct>("Number of sort fields (0): ", &list->numItems);
  // The array is tested before the loop; without one the list is left empty and no entry is asked
  // for.
  if (list->multiSchemaSortList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) {
    QZMultiSchemaSortStruct *entry = &list->multiSchemaSortList[i];
    DriverPutPrompt("   Sort list entry\n");
    // Unlike the field list, a sort entry does not offer the alias of the entry before it, so the
    // alias has to be given each time.
    GetQZMultiSchemaFieldIdStruct(&entry->fieldId, "", "");
    entry->sortOrder = GetUnsignedInt("      Ascending or Descending (1 or 2) (1): ", 1);
  }
}

/* ---- results ---- */

void PrintQZMultiSchemaFieldValueStructIndent(const char *indent, const QZMultiSchemaFieldValueStruct *item) {
  DriverPrintResult("    %sMulti schema field value struct:\n", indent);
  // A field id of 0 is treated as no field. Only the heading is printed then, as for a null item,
  // and the line stays open to no further output.
  if (item == nullptr || item->fieldId.fieldId == 0) return;
  char alias[sizeof(QZNameType)];
  // Printing goes through a bounded copy, so at most the length of a name is shown.
  CopyField(alias, sizeof alias, item->fieldId.queryFromAlias);
  DriverPrintResult("      %sField Id: %u", indent, static_cast<unsigned>(item->fieldId.fieldId));
  DriverPrintResult("      Source: %s", alias);
  PrintQZValueStruct("     ", &item->value);
}

void PrintQZMultiSchemaFieldValueListIndent(const char *indent, const QZMultiSchemaFieldValueList *row) {
  // A null array counts as no items whatever numItems says; the number printed is the one the loop
  // uses.
  uint32_t count = row->multiSchemaFieldValueList != nullptr ? row->numItems : 0;
  DriverPrintResult("%sMulti Schema Field Value List : %u items\n", indent, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZMultiSchemaFieldValueStructIndent(indent, &row->multiSchemaFieldValueList[i]);
}

void PrintQZMultiSchemaFieldValueListList(const QZMultiSchemaFieldValueListList *rows) {
  uint32_t count = rows->multiSchemaFieldValueListList != nullptr ? rows->numItems : 0;
  DriverPrintResult("List of Multi Schema Field Value Lists : %u items\n", static_cast<unsigned>(count));
  // The rows are printed with four blanks as indent, which the printers below put in front of
  // their own.
  for (uint32_t i = 0; i < count; ++i) PrintQZMultiSchemaFieldValueListIndent("    ", &rows->multiSchemaFieldValueListList[i]);
}

/* ---- the command ---- */

int APIQZGetListEntryWithMultiSchemaFields() {
  DriverPrintHeader("GETLIST ENTRY WITH MULTISCHEMA FIELDS");
  QZMultiSchemaQueryFromList from = {0, nullptr};
  // The order of these readers is the order of the answers in a script: sources, fields,
  // condition, sort list, then the limits and flags. Changing it would make existing scripts
  // answer the wrong questions.
  GetQZMultiSchemaQueryFromList(&from, false, "");
  QZMultiSchemaFieldIdList fields = {0, nullptr};
  GetQZMultiSchemaFieldIdList(&fields, "");
  // Needs no initializer, since its reader clears it before reading.
  QZMultiSchemaQualifierStruct qualifier;
  GetQZMultiSchemaQualifierStruct(&qualifier, "Qualifier struct", false, "");
  QZMultiSchemaSortList sort = {0, nullptr};
  GetQZMultiSchemaSortList(&sort);
  uint32_t first = GetUnsignedInt("First Retrieve (0): ", 0);
  uint32_t maximum = GetUnsignedInt("Maximum number of entries to retrieve (500): ", 500);
  // This flag decides twice: whether the call gets a place for the number of matches or null, and
  // whether that number is printed.
  bool wantMatches = GetQZBoolean("Get number of matches? (F): ", QZ_FALSE) != 0;
  QZBoolean useLocale = GetQZBoolean("Use Locale for search? (F): ", QZ_FALSE);
  QZMultiSchemaFieldValueListList rows = {0, nullptr};
  QZULong32 matches = 0;
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  // When an answer was refused the call is not made and the code is 2. The result lists then stay
  // empty as initialized, and the steps that follow work on them as after a real call.
  int code = AnswerRefused() ? 2
                             : QZGetListEntryWithMultiSchemaFields(GetControlStructPtr(), &from, &fields, &qualifier,
                                                                   &sort, first, maximum, useLocale, &rows,
                                                                   wantMatches ? &matches : nullptr, &status);
  EndAPICall(&status);
  DriverPrintResultHeader("QZGetListEntryWithMultiSchemaFields");
  PrintReturnCode(code);
  // Rows and matches are printed for codes 0 and 1 only, the same two codes for which the rows are
  // released at the end; the two tests must be kept alike.
  if (code == 0 || code == 1) {
    PrintQZMultiSchemaFieldValueListList(&rows);
    if (wantMatches) PrintUInt("Number of matches: ", matches);
  }
  PrintQZStatusList(&status);
  FreeQZStatusList(&status, QZ_FALSE);
  // The query parts are released whatever the code, because the readers allocated them before the
  // call. They are needed until the call has returned, so this cannot move up.
  FreeQZMultiSchemaQueryFromList(&from, QZ_FALSE);
  FreeQZMultiSchemaFieldIdList(&fields, QZ_FALSE);
  FreeQZMultiSchemaQualifierStruct(&qualifier, QZ_FALSE);
  FreeQZMultiSchemaSortList(&sort, QZ_FALSE);
  if (code == 0 || code == 1) FreeQZMultiSchemaFieldValueListList(&rows, QZ_FALSE);
  return code;
}
