/*
 * The printers of assignments: the values that set-fields, push-fields and
 * service actions assign, in their value, field, process, arithmetic,
 * function, DDE, SQL and filter-API forms, and the field assignments of a
 * set-fields action. Nested parts print under the nested prefix.
 */
#include <string>

#include "driver.h"

namespace {

// The array index is the function code, so an entry's position must not shift: a name inserted in
// the middle would relabel the codes after it. The null entries hold places for codes that have no
// name here, which are 0 and 27 to 31. For example, index 12 is CONVERT and index 32 is DATEADD.
const char *const kFunctionNames[] = {
    nullptr,  "DATE",     "TIME",     "MONTH",     "DAY",         "YEAR",        "WEEKDAY",      "HOUR",
    "MINUTE", "SECOND",   "TRUNC",    "ROUND",     "CONVERT",     "LENGTH",      "UPPER",        "LOWER",
    "SUBSTR", "LEFT",     "RIGHT",    "LTRIM",     "RTRIM",       "LPAD",        "RPAD",         "REPLACE",
    "STRSTR", "MIN",      "MAX",      nullptr,     nullptr,       nullptr,       nullptr,        nullptr,
    "DATEADD", "DATEDIFF", "DATENAME", "DATENUM",  "CURRCONVERT", "CURRSETDATE", "CURRSETTYPE",  "CURRSETVALUE",
    "LENGTHC", "LEFTC",    "RIGHTC",   "LPADC",    "RPADC",       "STRSTRC",     "SUBSTRC",      "ENCRYPT",
    "DECRYPT", "HOVER",    "TEMPLATE"};
// Derived from the array, so a name appended at the end widens the accepted range by itself. With
// the present entries it is 51, making 50 (TEMPLATE) the highest named code.
const uint32_t kFunctionCount = sizeof kFunctionNames / sizeof kFunctionNames[0];

/* "<text>" for codes 1..count, else the undefined-value form. */
void PrintOption(const char *prefix, const char *title, uint32_t value, const char *const *names, uint32_t count) {
  // Codes start at 1 while the array starts at 0. The lower bound keeps a zero from wrapping to a
  // huge index in value - 1. Code 3 with kMultiMatch reads names[2] and prints FIRST. The count
  // comes from the caller and must not exceed the array's length.
  if (value >= 1 && value <= count) {
    DriverPrintResult("%s%s%s\n", prefix, title, names[value - 1]);
  } else {
    DriverPrintResult("%s%s%s%u>\n", prefix, title, "<undefined value = ", static_cast<unsigned>(value));
  }
}

// Both option tables are read through PrintOption, so the order of the words is the code order,
// starting at 1. Callers may pass a smaller count than the table holds to accept just its leading
// entries.
const char *const kNoMatch[] = {"ERROR", "NULL", "NO ACTION", "SUBMIT"};
const char *const kMultiMatch[] = {"ERROR", "NULL", "FIRST", "PICKLIST", "MODIFY ALL", "NO ACTION"};

// Both named cases and the fallback write one complete line, so an unknown selector still shows
// its number.
void PrintUserOrTime(const char *prefix, uint32_t which) {
  if (which == QZ_STAT_HISTORY_USER) {
    DriverPrintResult("%sUser or Time: USER\n", prefix);
  } else if (which == QZ_STAT_HISTORY_TIME) {
    DriverPrintResult("%sUser or Time: TIME\n", prefix);
  } else {
    DriverPrintResult("%sUser or Time: %s%u>\n", prefix, "<undefined value = ", static_cast<unsigned>(which));
  }
}

}  // namespace

void PrintQZDDEStruct(const char *, const QZDDEStruct *record) {
  DriverPrintResult("   Active Link DDE Struct:\n");
  // The heading is already out at this point, so a null record leaves the heading alone, where the
  // other struct printers here print nothing for null.
  if (record == nullptr) return;
  PrintChar("      Service name:", record->serviceName);
  PrintChar("      Topic:", record->topic);
  PrintUInt("      Action:", record->action);
  PrintChar("      Path to Program:", record->pathToProgram);
  PrintChar("      Command:", record->command);
  // The item is optional: its line is left out entirely when the pointer is null.
  if (record->item != nullptr) PrintChar("      Item:", record->item);
}

namespace {

/* One row per tag of an assignment's source field: its name after "Tag: "
 * and the printer of what the tag holds, each line after `prefix`. */
struct AssignFieldTagRow {
  uint32_t tag;
  const char *name;
  // The prefix arrives already nested, so a row uses it as it stands. The rows are lambdas without
  // captures, which is what lets them convert to this plain function pointer.
  void (*print)(const char *prefix, const QZAssignFieldStruct *field);
};

const AssignFieldTagRow kAssignFieldTags[] = {
    {QZ_FVA_FIELD, "FIELD",
     [](const char *p, const QZAssignFieldStruct *field) {
       // The Print helpers used here take a label and a value but no prefix, so the prefix is
       // written first, without a newline, and the helper completes the line.
       DriverPrintResult("%s", p);
       PrintQZInternalId("Field Id:", field->u.fieldId);
     }},
    {QZ_FVA_STAT_HISTORY, "STAT_HISTORY",
     [](const char *p, const QZAssignFieldStruct *field) {
       DriverPrintResult("%s", p);
       PrintLong("Enumerated value index:", static_cast<int32_t>(field->u.statHistory.enumVal));
       PrintUserOrTime(p, field->u.statHistory.userOrTime);
     }},
    {QZ_FVA_CURRENCY_FIELD, "CURRENCY FIELD",
     [](const char *p, const QZAssignFieldStruct *field) {
       const QZCurrencyPartStruct *part = field->u.currencyField;
       // The tag line has been printed by the caller before this check, so a null part still shows
       // which kind of source it was.
       if (part == nullptr) return;
       DriverPrintResult("%s", p);
       PrintQZInternalId("Field Id:", part->fieldId);
       DriverPrintResult("%s", p);
       PrintLong("Currency part tag:", static_cast<int32_t>(part->partTag));
       // The code is printed for the functional part alone; with other part tags the output ends
       // at the part tag.
       if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
         DriverPrintResult("%sCurrency code: %s\n", p, part->currencyCode);
       }
     }},
};

}  // namespace

void PrintQZAssignFieldStruct(const char *prefix, const QZAssignFieldStruct *field) {
  if (field == nullptr) return;
  // The string must outlive P, which points into its buffer and is handed to the row printers
  // below.
  std::string p = NestedPrefix(prefix);
  const char *P = p.c_str();
  DriverPrintResult("%s", P);
  PrintChar("Server: ", field->server);
  DriverPrintResult("%s", P);
  PrintChar("Schema: ", field->schema);
  bool known = false;
  for (const AssignFieldTagRow &row : kAssignFieldTags) {
    // The tag decides which member of u is meaningful, so a row's printer runs only after its tag
    // has matched.
    if (row.tag != field->tag) continue;
    DriverPrintResult("%sTag: %s\n", P, row.name);
    row.print(P, field);
    known = true;
  }
  // An unknown tag prints its number and reads nothing from u. The qualifier and the match options
  // do not depend on the tag and still follow.
  if (!known) DriverPrintResult("%sTag: <undefined tag = %u>\n", P, static_cast<unsigned>(field->tag));
  // From here on the caller's prefix is used, not the nested one that the server, schema and tag
  // lines carry.
  PrintQZQualifierStruct(prefix, &field->qualifier);
  PrintOption(prefix, "No Match Option: ", field->noMatchOption, kNoMatch, 4);
  PrintOption(prefix, "Multi Match Option: ", field->multiMatchOption, kMultiMatch, 6);
}

void PrintQZAssignSQLStruct(const char *prefix, const QZAssignSQLStruct *sql) {
  if (sql == nullptr) return;
  std::string p = NestedPrefix(prefix);
  const char *P = p.c_str();
  DriverPrintResult("%s", P);
  PrintChar("Server: ", sql->server);
  DriverPrintResult("%s", P);
  if (sql->sqlCommand != nullptr) {
    PrintChar("SQL Command: ", sql->sqlCommand);
  } else {
    DriverPrintResult("SQL Command: NULL");
  }
  DriverPrintResult("%s", P);
  PrintUInt("Value Index:", sql->valueIndex);
  // The SQL form accepts shorter ranges than the field form: the first two no-match words and the
  // first four multi-match words. No-match code 3 therefore prints as undefined here, while a
  // field assignment prints NO ACTION for it.
  PrintOption(P, "No Match Option: ", sql->noMatchOption, kNoMatch, 2);
  PrintOption(P, "Multi Match Option: ", sql->multiMatchOption, kMultiMatch, 4);
}

void PrintQZAssignFilterApiStruct(const char *prefix, const QZAssignFilterApiStruct *api) {
  if (api == nullptr) return;
  DriverPrintResult("%s   Assign Filter Api Struct:\n", prefix);
  DriverPrintResult("%s      Service Name: %s\n", prefix, api->serviceName);
  DriverPrintResult("%s      Input Field Value List\n", prefix);
  // A null array counts as empty whatever numItems says, so the printed count agrees with the
  // number of items that follow and the loop does not touch the null pointer.
  uint32_t count = api->inputValues.assignList != nullptr ? api->inputValues.numItems : 0;
  DriverPrintResult("%s   Assign List : %u items\n", prefix, static_cast<unsigned>(count));
  // The plain prefix is enough, because PrintQZAssignStruct nests it once itself.
  for (uint32_t i = 0; i < count; ++i) PrintQZAssignStruct(prefix, &api->inputValues.assignList[i]);
  DriverPrintResult("%s      Value Index: %d\n", prefix, static_cast<int>(api->valueIndex));
}

void PrintQZArithOpAssignStruct(const char *prefix, const QZArithOpAssignStruct *op) {
  if (op == nullptr) return;
  PrintArithOperationLines(prefix, op->operation);
  std::string nested = NestedPrefix(prefix);
  // Negation has one operand, kept on the right, so the left one is not read. Operands go back
  // through PrintQZAssignStruct, and an operand that is itself an operation returns here. For a +
  // (b * c) the order is the outer operation, a, the inner operation, b, c.
  if (op->operation != QZ_ARITH_OP_NEGATE) PrintQZAssignStruct(nested.c_str(), &op->operandLeft);
  PrintQZAssignStruct(nested.c_str(), &op->operandRight);
}

void PrintQZFunctionAssignStruct(const char *prefix, const QZFunctionAssignStruct *function) {
  if (function == nullptr) return;
  DriverPrintResult("%sFunction:\n", prefix);
  uint32_t code = function->functionCode;
  // The range test must come first, since it guards the array read. Code 28 is in range but
  // unnamed and code 51 is out of range; both take the undefined form.
  if (code < kFunctionCount && kFunctionNames[code] != nullptr) {
    DriverPrintResult("%s   Function code: %s\n", prefix, kFunctionNames[code]);
  } else {
    DriverPrintResult("%s   Function code: <undefined function = %u>\n", prefix, static_cast<unsigned>(code));
  }
  uint32_t count = function->parameterList.assignList != nullptr ? function->parameterList.numItems : 0;
  DriverPrintResult("%s   Number parameters: %u\n", prefix, static_cast<unsigned>(count));
  std::string nested = NestedPrefix(prefix);
  // Parameters are full assignments, so a function call used as a parameter comes back to this
  // printer one level deeper.
  for (uint32_t i = 0; i < count; ++i) PrintQZAssignStruct(nested.c_str(), &function->parameterList.assignList[i]);
}

namespace {

/* One row per assignment type: its word after "Assign Value: " and the
 * printer of what the type holds, under the nested prefix (null: nothing). */
using Assign = QZAssignStruct;
struct AssignPrintRow {
  uint32_t type;
  // The word carries its own leading spaces and newline and completes the line that
  // PrintQZAssignStruct starts. A new row must keep that newline.
  const char *word;
  void (*print)(const char *prefix, const Assign *assignment);
};

// A new assignment type needs one row here, whose lambda reads the member of u that belongs to
// that type.
const AssignPrintRow kAssignPrinters[] = {
    {QZ_ASSIGN_TYPE_NONE, "  NONE\n", nullptr},
    {QZ_ASSIGN_TYPE_VALUE, "  VALUE\n", [](const char *p, const Assign *a) { PrintQZValueStruct(p, &a->u.value); }},
    {QZ_ASSIGN_TYPE_FIELD, "  FIELD\n",
     [](const char *p, const Assign *a) { PrintQZAssignFieldStruct(p, a->u.field); }},
    {QZ_ASSIGN_TYPE_PROCESS, "  PROCESS\n",
     [](const char *p, const Assign *a) {
       DriverPrintResult("%s", p);
       PrintChar("Process: ", a->u.process);
     }},
    {QZ_ASSIGN_TYPE_ARITH, "  ARITH\n",
     [](const char *p, const Assign *a) { PrintQZArithOpAssignStruct(p, a->u.arithOp); }},
    {QZ_ASSIGN_TYPE_FUNCTION, "  FUNCTION\n",
     [](const char *p, const Assign *a) { PrintQZFunctionAssignStruct(p, a->u.function); }},
    {QZ_ASSIGN_TYPE_DDE, "  DDE\n", [](const char *p, const Assign *a) { PrintQZDDEStruct(p, a->u.dde); }},
    {QZ_ASSIGN_TYPE_SQL, "  SQL\n", [](const char *p, const Assign *a) { PrintQZAssignSQLStruct(p, a->u.sql); }},
    {QZ_ASSIGN_TYPE_FILTER_API, "  FILTER API\n",
     [](const char *p, const Assign *a) { PrintQZAssignFilterApiStruct(p, a->u.filterApi); }},
};

}  // namespace

void PrintQZAssignStruct(const char *prefix, const QZAssignStruct *assignment) {
  // A null prefix becomes the empty string before NestedPrefix sees it. The assignment itself must
  // point to a struct, as it is read without a check.
  if (prefix == nullptr) prefix = "";
  std::string p = NestedPrefix(prefix);
  const char *P = p.c_str();
  DriverPrintResult("%sAssign Value: ", P);
  for (const AssignPrintRow &row : kAssignPrinters) {
    if (row.type != assignment->assignType) continue;
    DriverPutResult(row.word);
    if (row.print != nullptr) row.print(P, assignment);
    // The first matching row ends the search, so the undefined line below is reached only when no
    // row matched.
    return;
  }
  DriverPrintResult("  <undefined assign type tag = %u>\n", static_cast<unsigned>(assignment->assignType));
}

void PrintQZFieldAssignStruct(const QZFieldAssignStruct *item) {
  DriverPrintResult("Field Assign Struct:\n");
  PrintQZInternalId("   Field Id :", item->fieldId);
  // The empty prefix starts the nesting at the top level; PrintQZAssignStruct adds the first level
  // of indentation.
  PrintQZAssignStruct("", &item->assignment);
}

void PrintQZFieldAssignList(const QZFieldAssignList *list) {
  uint32_t count = list->fieldAssignList != nullptr ? list->numItems : 0;
  DriverPrintResult("Field Assign List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZFieldAssignStruct(&list->fieldAssignList[i]);
}

void PrintQZSetFieldsAction(const QZSetFieldsActionStruct *action) {
  PrintQZFieldAssignList(&action->fieldList);
  PrintChar("Sample Server: ", action->serverName);
  PrintChar("Sample Schema: ", action->schemaName);
}
