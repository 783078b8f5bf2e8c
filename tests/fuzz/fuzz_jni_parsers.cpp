/*
 * The Java bridge's qualification and assignment parsers on outside text,
 * and their printers on what the parsers build: a tree that parses prints
 * a text that parses into the same tree again. Input: a selector byte
 * (parser, locale and parse mode or target type), then the text (made
 * zero-terminated): bit 0 chooses the parser, bits 1 and 2 the locale,
 * the bits above the parse mode or the assignment's target field.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "parser/assign_parser.h"
#include "parser/name_mapping.h"
#include "parser/parser_context.h"
#include "parser/qual_parser.h"
#include "parser/qual_printer.h"

namespace {

using qz::jni::QZQueryField;
using qz::jni::QZQueryFieldList;

// The columns of the table below: Fields copies each row into a QZQueryField, the form the parsers
// and printers take.
struct FieldRow {
  QZULong32 id, dataType;
  const char *name;
};

// Row order counts, since Assignment picks its target field by index: a row inserted in the middle
// changes which field a saved input assigns to. Fields a and b have one-letter names for short
// inputs, and the fixed qualification 'a' = 1 in Assignment relies on the row named a.
const FieldRow kFields[] = {
    {8, QZ_DATA_TYPE_CHAR, "Short Description"}, {7, QZ_DATA_TYPE_ENUM, "Status"},
    {15, QZ_DATA_TYPE_CHAR, "Status-History"},   {3, QZ_DATA_TYPE_TIME, "Create Date"},
    {12, QZ_DATA_TYPE_CURRENCY, "Cost"},         {20, QZ_DATA_TYPE_INTEGER, "a"},
    {21, QZ_DATA_TYPE_INTEGER, "b"},             {30, QZ_DATA_TYPE_DATE, "Due"},
    {31, QZ_DATA_TYPE_TIMEOFDAY, "Alarm"},       {42, QZ_DATA_TYPE_REAL, "Ratio"},
    {44, QZ_DATA_TYPE_DECIMAL, "Amount"},        {536870913, QZ_DATA_TYPE_CHAR, "Query Field"},
};
// Taken from the table, now 12 rows, so the static array in Fields and the remainder in Assignment
// follow when a row is added.
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

/* One list for the whole run: the Status field has the aliases New,
 * Assigned, Fixed and Closed. */
const QZQueryFieldList *Fields() {
  // The lambda runs on the first call and later calls return the same pointer. The list points
  // into static arrays that live until the process ends, so callers must not free it or its names.
  static QZQueryFieldList *list = [] {
    static QZQueryField fields[kFieldCount];
    static QZNameType statusNames[4] = {"New", "Assigned", "Fixed", "Closed"};
    for (size_t i = 0; i < kFieldCount; ++i) {
      fields[i].fieldId = kFields[i].id;
      fields[i].dataType = kFields[i].dataType;
      std::snprintf(fields[i].fieldName, sizeof fields[i].fieldName, "%s", kFields[i].name);
      // Only Status gets limits, with New as the first of its four names; the other rows keep the
      // zeroed limits of static storage.
      if (kFields[i].id == 7) {
        fields[i].limits.dataType = QZ_DATA_TYPE_ENUM;
        fields[i].limits.u.enumLimits.listStyle = QZ_ENUM_STYLE_REGULAR;
        fields[i].limits.u.enumLimits.u.regularList.numItems = 4;
        fields[i].limits.u.enumLimits.u.regularList.nameList = statusNames;
      }
    }
    static QZQueryFieldList l;
    l.numItems = kFieldCount;
    l.fieldList = fields;
    return &l;
  }();
  return list;
}

// Chosen by remainder 3 in the entry point, so a changed order or length gives saved inputs
// another locale.
const char *const kLocales[] = {"en_US", "de_DE", "fr_FR"};

/* A one-line text of a tree, compared across the round trip. */
std::string Dump(const QZFieldValueOrArithStruct &o, int depth);

// The type number comes first, so an integer 5 and an enum 5 give different texts. A null pointer
// inside a value shows as a dash instead of being read.
std::string DumpValue(const QZValueStruct &v) {
  std::string out = "v" + std::to_string(v.dataType) + ":";
  switch (v.dataType) {
    case QZ_DATA_TYPE_KEYWORD:
    case QZ_DATA_TYPE_INTEGER:
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_TIMEOFDAY: return out + std::to_string(v.u.intVal);
    case QZ_DATA_TYPE_CHAR: {
      /* Texts print with their $-N$ keyword numbers as names, for the
       * reader: compared in that form. */
      if (v.u.charVal == nullptr) return out + "-";
      // The mapping takes the address of the pointer and may replace the buffer, so it works on a
      // heap copy. The tree being compared stays unchanged, and whatever the pointer holds
      // afterwards is freed.
      char *shown = strdup(v.u.charVal);
      qz::jni::MapKeywordIdsToNamesForShow(&shown);
      out += shown != nullptr ? shown : "-";
      std::free(shown);
      return out;
    }
    case QZ_DATA_TYPE_DECIMAL: return out + (v.u.decimalVal != nullptr ? v.u.decimalVal : "-");
    case QZ_DATA_TYPE_CURRENCY:
      return out + (v.u.currencyVal != nullptr && v.u.currencyVal->value != nullptr ? v.u.currencyVal->value : "-") +
             (v.u.currencyVal != nullptr ? v.u.currencyVal->currencyCode : "");
    // Types without a case, REAL among them, are compared by their type number alone.
    default: return out;
  }
}

// Operands keep their tag in the text, so the same field id under two tags differs. Arithmetic
// recurses to the left and then the right, as a, the operation number and both operands in
// brackets.
std::string Dump(const QZFieldValueOrArithStruct &o, int depth) {
  // Bounds the recursion on deeply nested input. The count runs on from the qualifier or
  // assignment that holds the operand, so the limit is for the whole path from the root.
  if (depth > 600) return "deep";
  switch (o.tag) {
    case QZ_FVA_VALUE: return DumpValue(o.u.value);
    case QZ_FVA_ARITH:
      if (o.u.arithOp == nullptr) return "a-";
      return "a" + std::to_string(o.u.arithOp->operation) + "(" + Dump(o.u.arithOp->operandLeft, depth + 1) + "," +
             Dump(o.u.arithOp->operandRight, depth + 1) + ")";
    case QZ_FVA_STAT_HISTORY:
      return "sh" + std::to_string(o.u.statHistory.enumVal) + "." + std::to_string(o.u.statHistory.userOrTime);
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT:
      if (o.u.currencyField == nullptr) return "c-";
      return "c" + std::to_string(o.tag) + ":" + std::to_string(o.u.currencyField->fieldId) + "." +
             std::to_string(o.u.currencyField->partTag) + o.u.currencyField->currencyCode;
    default: return "t" + std::to_string(o.tag) + ":" + std::to_string(o.u.fieldId);
  }
}

// A relation between field 20 and the integer 1 becomes R with the operator number, then in
// brackets t with the tag number and :20, a comma, and v with the type number and :1. The brackets
// keep the grouping visible, so A AND (B OR C) differs from (A AND B) OR C.
std::string Dump(const QZQualifierStruct *q, int depth) {
  if (q == nullptr) return "-";
  if (depth > 600) return "deep";
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      return std::string(q->operation == QZ_COND_OP_AND ? "AND(" : "OR(") + Dump(q->u.andQual.operandLeft, depth + 1) +
             "," + Dump(q->u.andQual.operandRight, depth + 1) + ")";
    case QZ_COND_OP_NOT: return "NOT(" + Dump(q->u.notQual, depth + 1) + ")";
    case QZ_COND_OP_REL_OP:
      return "R" + std::to_string(q->u.relOp->operation) + "(" + Dump(q->u.relOp->operandLeft, depth + 1) + "," +
             Dump(q->u.relOp->operandRight, depth + 1) + ")";
    case QZ_COND_OP_FROM_FIELD: return "EXT" + std::to_string(q->u.fieldId);
    default: return "op" + std::to_string(q->operation);
  }
}

std::string DumpA(const QZAssignStruct &a, int depth) {
  /* The same for an assignment. */
  if (depth > 600) return "deep";
  switch (a.assignType) {
    case QZ_ASSIGN_TYPE_VALUE: return DumpValue(a.u.value);
    case QZ_ASSIGN_TYPE_ARITH:
      return "A" + std::to_string(a.u.arithOp->operation) + "(" + DumpA(a.u.arithOp->operandLeft, depth + 1) + "," + DumpA(a.u.arithOp->operandRight, depth + 1) + ")";
    case QZ_ASSIGN_TYPE_FUNCTION: {
      std::string s = "F" + std::to_string(a.u.function->functionCode) + "(";
      // A comma follows each parameter, the last one too, so the number of parameters shows in the
      // text: two give (x,y,) and none gives ().
      for (QZULong32 i = 0; i < a.u.function->parameterList.numItems; ++i) s += DumpA(a.u.function->parameterList.assignList[i], depth + 1) + ",";
      return s + ")";
    }
    case QZ_ASSIGN_TYPE_FIELD: {
      const QZAssignFieldStruct *f = a.u.field;
      std::string s = "FLD" + std::to_string(f->tag) + ":" + f->server + "|" + f->schema + "|";
      if (f->tag == QZ_FVA_CURRENCY_FIELD)
        return s + std::to_string(f->u.currencyField->fieldId) + "." + std::to_string(f->u.currencyField->partTag) +
               f->u.currencyField->currencyCode;
      if (f->tag == QZ_FVA_STAT_HISTORY)
        return s + std::to_string(f->u.statHistory.enumVal) + "." + std::to_string(f->u.statHistory.userOrTime);
      // A qualifier with operation 0 counts as absent and adds nothing; otherwise it is dumped by
      // the qualifier overload with the depth carried on.
      return s + std::to_string(f->u.fieldId) + (f->qualifier.operation != 0 ? "|" + Dump(&f->qualifier, depth + 1) : "");
    }
    case QZ_ASSIGN_TYPE_SQL: return "SQL" + std::to_string(a.u.sql->valueIndex);
    case QZ_ASSIGN_TYPE_DDE: {
      const QZDDEStruct *d = a.u.dde;
      // Building a std::string from a null pointer is undefined, so a missing part becomes a dash.
      auto t = [](const char *x) { return x != nullptr ? std::string(x) : std::string("-"); };
      /* The part printed last (the item, else the path) is compared
       * without trailing blanks and tabs, which the printer drops at the
       * end of its text; an empty item prints as none. */
      auto trimmed = [](std::string x) {
        while (!x.empty() && (x.back() == ' ' || x.back() == '\t')) x.pop_back();
        return x;
      };
      // Decides which part is printed last. With the path "p " and no item, the path is compared
      // as "p"; with the item "i " the path keeps its blank and the item is compared as "i".
      const bool item = d->item != nullptr && d->item[0] != '\0';
      return "DDE:" + t(d->serviceName) + "|" + t(d->topic) + "|" +
             (item ? t(d->pathToProgram) : trimmed(t(d->pathToProgram))) + "|" + (item ? trimmed(t(d->item)) : std::string("-"));
    }
    case QZ_ASSIGN_TYPE_PROCESS: {
      /* The printer ends its text without trailing blanks and tabs, the
       * command's own among them: compared without them. */
      std::string command = a.u.process != nullptr ? a.u.process : "";
      while (!command.empty() && (command.back() == ' ' || command.back() == '\t')) command.pop_back();
      return "P:" + command;
    }
    default: return "T" + std::to_string(a.assignType);
  }
}

/* A printed tree that reads back otherwise is a fault: stop the run. */
void Expect(bool same, const char *what) {
  if (same) return;
  std::fprintf(stderr, "print round trip differs: %s\n", what);
  // The abort is what makes the fuzzing engine report the input as a crash and keep it; the texts
  // must be written before it, as it does not return.
  std::abort();
}

// Reads the text, prints the tree, reads the print and compares the dumps of both trees. Text that
// does not parse, or a tree the printer refuses, is no failure: the run just ends after freeing.
void Qualification(const char *locale, const char *text, QZULong32 mode) {
  QZQualifierStruct q{};
  int offset = 0;
  const QZQueryFieldList *fields = Fields();
  int rc = qz::jni::LoadConstructedQueryQualifier(locale, text, &q, &offset, fields, fields, mode);
  if (rc == 0) {
    // The print uses the locale the text was read in, because the second read uses it too.
    QZLocalizationInfo localisation{};
    std::snprintf(localisation.locale, sizeof localisation.locale, "%s", locale);
    // The printer allocates the text through this pointer and the caller frees it; if it stays
    // null, the free does nothing.
    char *printed = nullptr;
    QZULong32 capacity = 0;
    if (qz::jni::ShowQZQualifierStructExternal(&localisation, &q, &printed, &capacity, fields, fields, true, mode,
                                               false) == 0) {
      QZQualifierStruct back{};
      int again = qz::jni::LoadConstructedQueryQualifier(locale, printed, &back, &offset, fields, fields, mode);
      // A failed second read becomes "error" with its code. No dump starts that way, so it always
      // counts as a difference.
      const std::string first = Dump(&q, 0), second = again == 0 ? Dump(&back, 0) : "error " + std::to_string(again);
      Expect(first == second, (std::string(printed) + "\n  " + first + "\n  " + second).c_str());
      FreeQZQualifierStruct(&back, QZ_FALSE);
    }
    std::free(printed);
  }
  // Stands outside the test of rc, so that whatever a failed read left in the tree is freed as
  // well.
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

// The same round trip for an assignment, with the selector's bits reused for several choices.
// Selector 73 gives 73 >> 3 = 9, so the target is Ratio; bit 0x40 is set, so the printer's last
// argument is true; bit 0x80 is clear, so no qualification text is passed; and 73 % 3 = 1 is the
// parser's last argument.
void Assignment(const char *locale, const char *text, uint8_t selector) {
  const QZQueryFieldList *fields = Fields();
  const QZQueryField *target = &fields->fieldList[(selector >> 3) % kFieldCount];
  QZAssignStruct a{};
  int offset = 0, qualOffset = 0;
  int rc = qz::jni::AssignLoadField(locale, text, (selector & 0x80) != 0 ? "'a' = 1" : nullptr, &a, &offset,
                                    &qualOffset, target, fields, fields, "Form", "Server", 0, false, false, false,
                                    selector % 3);
  if (rc == 0) {
    char *printed = nullptr;
    QZULong32 capacity = 0;
    if (qz::jni::ShowQZAssignStruct(&a, &printed, &capacity, fields, target->fieldId, (selector & 0x40) != 0) == 0) {
      QZAssignStruct back{};
      // Apart from the text and the receiving tree, the arguments must match those of the first
      // read, or the trees could differ without the printer being the cause.
      int again = qz::jni::AssignLoadField(locale, printed, (selector & 0x80) != 0 ? "'a' = 1" : nullptr, &back, &offset,
                                    &qualOffset, target, fields, fields, "Form", "Server", 0, false, false, false,
                                    selector % 3);
      std::string first = DumpA(a, 0), second = again == 0 ? DumpA(back, 0) : "error " + std::to_string(again);
      Expect(first == second, (std::string(printed) + "\n  " + first + "\n  " + second).c_str());
      FreeQZAssignStruct(&back, QZ_FALSE);
    }
    std::free(printed);
  }
  FreeQZAssignStruct(&a, QZ_FALSE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  // Kept from one input to the next, so the locale and time zone are written again on each run
  // before a parser is called.
  static qz::jni::JavaTLSObject context{};
  qz::jni::SetCurrentParserContext(&context);
  // The input has no terminating zero, and the string adds one. Through c_str() the parsers see
  // the text up to its first zero byte.
  const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  const uint8_t selector = data[0];
  // The remainder is taken over all seven upper bits, so the mode bits also move the locale:
  // selector 26 gives 13 % 3 = 1, de_DE, and parse mode 3.
  const char *locale = kLocales[(selector >> 1) % 3];
  std::snprintf(context.localeInfo.locale, sizeof context.localeInfo.locale, "%s", locale);
  std::snprintf(context.localeInfo.timeZone, sizeof context.localeInfo.timeZone, "%s", "UTC");
  if ((selector & 1) == 0) Qualification(locale, text.c_str(), (selector >> 3) % 5);
  else Assignment(locale, text.c_str(), selector);
  // Unsets the context set above, so none stays current between inputs.
  qz::jni::SetCurrentParserContext(nullptr);
  return 0;
}
