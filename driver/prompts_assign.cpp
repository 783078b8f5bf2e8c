/*
 * The prompt readers of assignments: the value a set-fields, push-fields
 * or service action assigns, in its value, field, process, arithmetic,
 * function, DDE, SQL and filter-API forms, and the field/assignment and
 * push-field lists built from them. An assignment is typed as a pre-order
 * walk of its tree, kind first, read by the steps of a PromptWalk without
 * recursion, so an assignment nests as deep as its script does; functions
 * and filter-API calls inside one another are kept to kMaxNesting levels,
 * deeper ones are read and left out with a warning.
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

/* `calls`: how many functions and filter-API calls the assignment stands
 * in. */
void ReadAssign(PromptWalk &walk, QZAssignStruct *assignment, int calls, bool secret = false);

/* Schedules the label line (none when null) and then the assignment it
 * announces. */
void ThenAssign(PromptWalk &walk, const char *label, QZAssignStruct *assignment, int calls) {
  walk.Then([label, assignment, calls](PromptWalk &w) {
    if (label != nullptr) DriverPutPrompt(label);
    ReadAssign(w, assignment, calls);
  });
}

/* One row per tag of an assignment's source field: the reader of what the
 * tag holds. */
struct AssignFieldReadRow {
  uint32_t tag;
  void (*read)(QZAssignFieldStruct *field);
};

const AssignFieldReadRow kAssignFieldReaders[] = {
    {QZ_FVA_FIELD, [](QZAssignFieldStruct *field) { field->u.fieldId = GetULong32("Field id (0): ", 0); }},
    {QZ_FVA_STAT_HISTORY,
     [](QZAssignFieldStruct *field) {
       field->u.statHistory.enumVal = GetULong32("Enumerated value index (0): ", 0);
       field->u.statHistory.userOrTime = GetUnsignedInt("User or Time field (1 or 2) (2): ", 2);
     }},
    {QZ_FVA_CURRENCY_FIELD, [](QZAssignFieldStruct *field) { field->u.currencyField = GetQZCurrencyPart(); }},
};

void ReadAssignField(QZAssignFieldStruct *field) {
  CopyField(field->server, sizeof field->server, GetChar("Server name (): ", ""));
  CopyField(field->schema, sizeof field->schema, GetChar("Schema name (): ", ""));
  field->tag = GetUnsignedInt("Field, status history, currency field (1,4,6) (1): ", 1);
  for (const AssignFieldReadRow &row : kAssignFieldReaders) {
    if (row.tag == field->tag) row.read(field);
  }
  GetQZQualifierStruct(&field->qualifier);
  field->noMatchOption = GetUnsignedInt("No match action -- error, null, no action, submit (1-4) (2): ", 2);
  field->multiMatchOption = GetUnsignedInt(
      "Multi match action -- error, null, first, picklist, mod all, no action, submit (1-7) (4): ", 4);
}

void GetQZArithOpAssignStruct(PromptWalk &walk, QZArithOpAssignStruct *node, int calls) {
  node->operation = GetUnsignedInt("Arithmetic op code -- +, -, *, /, %, unary - (1 - 6): ", 0);
  if (node->operation != QZ_ARITH_OP_NEGATE) ThenAssign(walk, "Left operand - ", &node->operandLeft, calls);
  ThenAssign(walk, "Right operand - ", &node->operandRight, calls);
}

void GetQZFunctionAssignStruct(PromptWalk &walk, QZFunctionAssignStruct *function, int calls) {
  function->functionCode = GetUnsignedInt("Function code -- (1 - 50): ", 0);
  QZAssignList *parameters = &function->parameterList;
  parameters->assignList = ReadCounted<QZAssignStruct>("Number of parameters (0): ", &parameters->numItems);
  for (QZULong32 i = 0; parameters->assignList != nullptr && i < parameters->numItems; ++i) {
    QZAssignStruct *parameter = &parameters->assignList[i];
    walk.Then([i, parameter, calls](PromptWalk &w) {
      DriverPrintPrompt("Parameter[%d] - ", static_cast<int>(i));
      ReadAssign(w, parameter, calls);
    });
  }
}

void GetQZAssignSQLStruct(QZAssignSQLStruct *sql) {
  CopyField(sql->server, sizeof sql->server, GetChar("Server name (): ", ""));
  GetMallocChar("SQL command (): ", "", &sql->sqlCommand);
  sql->valueIndex = GetUnsignedInt("Index of returned value to select (1): ", 1);
  sql->noMatchOption = GetUnsignedInt("No match action -- error, null (1, 2) (2): ", 2);
  sql->multiMatchOption = GetUnsignedInt("Multi match action -- error, null, first, picklist (1, 2, 3, 4) (4): ", 4);
}

void GetQZAssignFilterApiStruct(PromptWalk &walk, QZAssignFilterApiStruct *api, int calls) {
  DriverPutPrompt("   Assign Filter API Struct:\n");
  CopyField(api->serviceName, sizeof api->serviceName, GetChar("      Service Name: ", ""));
  DriverPutPrompt("      Input Value List:\n");
  QZAssignList *inputs = &api->inputValues;
  inputs->assignList = ReadCounted<QZAssignStruct>("      Number of Assignments (0): ", &inputs->numItems);
  for (QZULong32 i = 0; inputs->assignList != nullptr && i < inputs->numItems; ++i) {
    ThenAssign(walk, nullptr, &inputs->assignList[i], calls);
  }
  walk.Then([api](PromptWalk &) { api->valueIndex = GetULong32("      Index of the value field (1): ", 1); });
}

/* Reads the sub-structure of kind T with `read` into a new block, or
 * nothing when the block cannot be had. */
template <typename T, typename Read>
T *ReadOwned(Read read) {
  T *block = AllocateZeroed<T>();
  if (block != nullptr) read(block);
  return block;
}

/* Reads a call (a function or a filter-API call) into a new block linked at
 * `slot`; one nested too deep leaves the assignment empty. */
template <typename T>
void ReadCall(PromptWalk &walk, QZAssignStruct *assignment, T *&slot, int calls,
              void (*read)(PromptWalk &, T *, int), void (*release)(T *, QZBoolean)) {
  auto readBlock = [&walk, calls, read](T *block) { read(walk, block, calls + 1); };
  if (!walk.Nest(slot, calls + 1, readBlock, release)) assignment->assignType = QZ_ASSIGN_TYPE_NONE;
}

/* One row per assignment type that holds something: its reader (`calls`:
 * how many calls the assignment stands in; a `secret` value is never shown
 * or recorded). */
using Assign = QZAssignStruct;
struct AssignReadRow {
  uint32_t type;
  void (*read)(PromptWalk &walk, Assign *assignment, int calls, bool secret);
};

const AssignReadRow kAssignReaders[] = {
    {QZ_ASSIGN_TYPE_VALUE,
     [](PromptWalk &, Assign *a, int, bool secret) { GetQZValueStruct(&a->u.value, false, secret); }},
    {QZ_ASSIGN_TYPE_FIELD,
     [](PromptWalk &, Assign *a, int, bool) { a->u.field = ReadOwned<QZAssignFieldStruct>(ReadAssignField); }},
    {QZ_ASSIGN_TYPE_PROCESS,
     [](PromptWalk &, Assign *a, int, bool) { GetMallocChar("Process to run (): ", "", &a->u.process); }},
    {QZ_ASSIGN_TYPE_ARITH,
     [](PromptWalk &walk, Assign *a, int calls, bool) {
       a->u.arithOp = ReadOwned<QZArithOpAssignStruct>(
           [&walk, calls](QZArithOpAssignStruct *node) { GetQZArithOpAssignStruct(walk, node, calls); });
     }},
    {QZ_ASSIGN_TYPE_FUNCTION,
     [](PromptWalk &walk, Assign *a, int calls, bool) {
       ReadCall(walk, a, a->u.function, calls, GetQZFunctionAssignStruct, FreeQZFunctionAssignStruct);
     }},
    {QZ_ASSIGN_TYPE_DDE, [](PromptWalk &, Assign *a, int, bool) { a->u.dde = ReadOwned<QZDDEStruct>(GetQZDDEStruct); }},
    {QZ_ASSIGN_TYPE_SQL,
     [](PromptWalk &, Assign *a, int, bool) { a->u.sql = ReadOwned<QZAssignSQLStruct>(GetQZAssignSQLStruct); }},
    {QZ_ASSIGN_TYPE_FILTER_API,
     [](PromptWalk &walk, Assign *a, int calls, bool) {
       ReadCall(walk, a, a->u.filterApi, calls, GetQZAssignFilterApiStruct, FreeQZAssignFilterApiStruct);
     }},
};

/* A `secret` value (what a secret field is set to) is never shown or
 * recorded. */
void ReadAssign(PromptWalk &walk, QZAssignStruct *assignment, int calls, bool secret) {
  memset(assignment, 0, sizeof *assignment);
  DriverPutPrompt("Assign type:\n");
  uint32_t kind =
      GetUnsignedInt("   Value, Field, Process, Arith, Function, DDE, SQL, Filter API (1 - 8) (0): ", 0);
  assignment->assignType = kind;
  for (const AssignReadRow &row : kAssignReaders) {
    if (row.type == kind) row.read(walk, assignment, calls, secret);
  }
}

/* Runs a walk; reports, once the whole assignment is read, what was left
 * out. */
void ReadAll(QZAssignStruct *assignment, bool secret) {
  if (PromptWalk::Run([assignment, secret](PromptWalk &w) { ReadAssign(w, assignment, 0, secret); })) {
    DriverPrintWarning(" **** Calls nested deeper than %d levels left out of the assignment\n", kMaxNesting);
  }
}

}  // namespace

QZCurrencyPartStruct *GetQZCurrencyPart() {
  QZInternalId fieldId = GetULong32("Currency Field id (0): ", 0);
  uint32_t part = GetUnsignedInt("Currency Part - Field,Value,Type,Date,Functional (0-4) (0): ", 0);
  char code[QZ_MAX_CURRENCY_CODE_SIZE + 1] = "";
  if (part == QZ_CURRENCY_PART_FUNCTIONAL) CopyField(code, sizeof code, GetChar("Functional currency code: ", ""));
  QZCurrencyPartStruct *currency = AllocateZeroed<QZCurrencyPartStruct>();
  if (currency == nullptr) return nullptr;
  currency->fieldId = fieldId;
  currency->partTag = part;
  CopyField(currency->currencyCode, sizeof currency->currencyCode, code);
  return currency;
}

void GetQZAssignStruct(QZAssignStruct *assignment) {
  ReadAll(assignment, false);
}

void GetQZAssignFieldStruct(QZAssignFieldStruct *field) { ReadAssignField(field); }

void GetQZDDEStruct(QZDDEStruct *dde) {
  DriverPutPrompt("   Active Link DDE Struct:\n");
  GetMallocChar("      Service name (): ", "", &dde->serviceName);
  GetMallocChar("      Topic (): ", "", &dde->topic);
  dde->action = GetUnsignedInt("      Action (execute, poke, request) (1-3) (1): ", 1);
  GetMallocChar("      Path To Program (): ", "", &dde->pathToProgram);
  if (dde->action != 3) GetMallocChar("      Command (): ", "", &dde->command);
  if (GetQZBoolean("      Set an item string? (F): ", QZ_FALSE)) GetMallocChar("      Item text (): ", "", &dde->item);
}

void GetQZFieldAssignStruct(QZFieldAssignStruct *pair) {
  pair->fieldId = GetULong32("Field id: ", 0);
  QZAssignStruct *assignment = &pair->assignment;
  bool secret = IsSecretField(pair->fieldId);
  ReadAll(assignment, secret);
}

void GetQZFieldAssignList(QZFieldAssignList *list) {
  list->fieldAssignList = ReadCounted<QZFieldAssignStruct>("   Number of field/assign pairs (0): ", &list->numItems);
  for (QZULong32 i = 0; list->fieldAssignList != nullptr && i < list->numItems; ++i) {
    GetQZFieldAssignStruct(&list->fieldAssignList[i]);
  }
}

void GetQZPushFieldsAssignList(QZPushFieldsList *list) {
  list->pushFieldsList = ReadCounted<QZPushFieldsStruct>("   Number of field/assign pairs (0): ", &list->numItems);
  for (QZULong32 i = 0; list->pushFieldsList != nullptr && i < list->numItems; ++i) {
    GetQZAssignFieldStruct(&list->pushFieldsList[i].field);
    GetQZAssignStruct(&list->pushFieldsList[i].assign);
  }
}
