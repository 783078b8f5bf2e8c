/*
 * Shared helpers of the bridge parser's tests: field lists built from a
 * compact description, a parser context put into the test thread's slot
 * with fake call-backs, and a one-line text of a qualifier tree in the
 * forms of the client parser's tests, with the bridge's own operands.
 */
#ifndef QZ_TESTS_JNI_PARSER_TEST_SUPPORT_H
#define QZ_TESTS_JNI_PARSER_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "parser/parser_context.h"
#include "parser/parser_tables.h"
#include "parser/qual_parser.h"
#include "parser/qual_printer.h"
#include "parser/query_fields.h"
#include "qzapi_defs.h"
#include "runtime/qualparse_test_support.h"

namespace qztest {

using qz::jni::QZQueryField;
using qz::jni::QZQueryFieldList;

/* A field; `names` makes a regular enumeration list, `items` a custom one. */
struct JField {
  QZULong32 id;
  QZULong32 dataType;
  const char *name;
  // With both lists empty the field gets no limits. When both are given, the regular list is used
  // and the custom one ignored.
  std::vector<const char *> names;
  std::vector<std::pair<const char *, QZULong32>> items;
};

inline void FillField(QZQueryField *f, const JField &d) {
  // Everything not set below stays zero, so a field without a list has neither a limit type nor
  // pointers to release.
  std::memset(f, 0, sizeof *f);
  f->fieldId = d.id;
  f->dataType = d.dataType;
  std::snprintf(f->fieldName, sizeof f->fieldName, "%s", d.name);
  if (d.names.empty() && d.items.empty()) return;
  // The limit type is set before the lists, because it tells a reader that the enumeration member
  // of the union is in use.
  f->limits.dataType = QZ_DATA_TYPE_ENUM;
  QZEnumLimitsStruct &e = f->limits.u.enumLimits;
  if (!d.names.empty()) {
    e.listStyle = QZ_ENUM_STYLE_REGULAR;
    e.u.regularList.numItems = static_cast<QZULong32>(d.names.size());
    e.u.regularList.nameList = static_cast<QZNameType *>(calloc(d.names.size(), sizeof(QZNameType)));
    for (size_t i = 0; i < d.names.size(); ++i) {
      // Names that are too long are cut to the size of QZNameType and still end with a zero byte.
      std::snprintf(e.u.regularList.nameList[i], sizeof(QZNameType), "%s", d.names[i]);
    }
  } else {
    e.listStyle = QZ_ENUM_STYLE_CUSTOM;
    e.u.customList.numItems = static_cast<QZULong32>(d.items.size());
    e.u.customList.enumItemList =
        static_cast<QZEnumItemStruct *>(calloc(d.items.size(), sizeof(QZEnumItemStruct)));
    for (size_t i = 0; i < d.items.size(); ++i) {
      std::snprintf(e.u.customList.enumItemList[i].itemName, sizeof(QZNameType), "%s", d.items[i].first);
      // Custom items carry their own numbers: in the standard fields "Low" is 10 and "High" is 20,
      // whatever their places in the list.
      e.u.customList.enumItemList[i].itemNumber = d.items[i].second;
    }
  }
}

/* A list the test owns (released with FreeQZQueryFieldList). */
inline QZQueryFieldList *MakeFields(const std::vector<JField> &descs) {
  auto *list = static_cast<QZQueryFieldList *>(calloc(1, sizeof(QZQueryFieldList)));
  list->numItems = static_cast<QZULong32>(descs.size());
  // The extra element keeps the request above zero bytes, since calloc may return null for an
  // empty list. numItems does not count it.
  list->fieldList = static_cast<QZQueryField *>(calloc(descs.size() + 1, sizeof(QZQueryField)));
  for (size_t i = 0; i < descs.size(); ++i) FillField(&list->fieldList[i], descs[i]);
  return list;
}

/* The fields most tests name. */
inline std::vector<JField> StandardFields() {
  // Two of the enumeration shapes are here: field 7 has a regular list and field 32 a custom one.
  // The integer fields a to d serve as short operands for expressions.
  return {
      {8, QZ_DATA_TYPE_CHAR, "Short Description", {}, {}},
      {7, QZ_DATA_TYPE_ENUM, "Status", {"New", "Assigned", "Fixed", "Closed"}, {}},
      {15, QZ_DATA_TYPE_CHAR, "Status-History", {}, {}},
      {3, QZ_DATA_TYPE_TIME, "Create Date", {}, {}},
      {12, QZ_DATA_TYPE_CURRENCY, "Cost", {}, {}},
      {20, QZ_DATA_TYPE_INTEGER, "a", {}, {}},
      {21, QZ_DATA_TYPE_INTEGER, "b", {}, {}},
      {22, QZ_DATA_TYPE_INTEGER, "c", {}, {}},
      {23, QZ_DATA_TYPE_INTEGER, "d", {}, {}},
      {27, QZ_DATA_TYPE_CHAR, "ORDER", {}, {}},
      {28, QZ_DATA_TYPE_CHAR, "Notes", {}, {}},
      {29, QZ_DATA_TYPE_CHAR, "x1", {}, {}},
      {30, QZ_DATA_TYPE_DATE, "Due", {}, {}},
      {31, QZ_DATA_TYPE_TIMEOFDAY, "Alarm", {}, {}},
      {32, QZ_DATA_TYPE_ENUM, "Priority", {}, {{"Low", 10}, {"High", 20}}},
      {536870913, QZ_DATA_TYPE_CHAR, "Query Field", {}, {}},
  };
}

/* Fake call-backs: fields by name from a list the test sets, aliases from a
 * map; every call is counted. */
struct FakeJava {
  // The list is borrowed: the look-up hands out copies, and this structure does not release it.
  QZQueryFieldList *fields = nullptr; /* answered for both kinds */
  // The key is the field id, a colon and the alias, so "7:Fixed" can stand for value 2.
  std::map<std::string, QZLong32> aliases;
  // Field look-ups are noted here in call order with the kind asked for, including those that find
  // nothing.
  std::vector<std::pair<std::string, int>> asked;
};

// The pointer belongs to one thread, so a fake set by a test is not seen by call-backs on other
// threads. It is returned by reference so that callers can assign to it.
inline FakeJava *&CurrentFake() {
  static thread_local FakeJava *fake = nullptr;
  return fake;
}

inline QZQueryField *FakeGetField(qz::jni::JavaTLSObject *, const char *name, int kind) {
  FakeJava *fake = CurrentFake();
  if (fake == nullptr) return nullptr;
  fake->asked.emplace_back(name, kind);
  for (QZULong32 i = 0; fake->fields != nullptr && i < fake->fields->numItems; ++i) {
    const QZQueryField &f = fake->fields->fieldList[i];
    char id[16];
    std::snprintf(id, sizeof id, "%lu", static_cast<unsigned long>(f.fieldId));
    // A field is found by its name or by its id in decimal, so "Status" and "7" both give field 7.
    // The first match in the list wins, and the kind does not affect the search.
    if (std::strcmp(f.fieldName, name) == 0 || std::strcmp(id, name) == 0) {
      // The caller gets a heap copy of its own and may release it without touching the test's
      // list.
      auto *copy = static_cast<QZQueryField *>(calloc(1, sizeof(QZQueryField)));
      *copy = f;
      // The structure copy above also copied the pointer to the enumeration list. Resetting the
      // limits drops it, so that the copy and the original do not release the same memory.
      copy->limits = QZFieldLimitStruct{};
      if (f.limits.dataType == QZ_DATA_TYPE_ENUM) {
        /* A deep copy of the regular list (the fakes use no other). */
        const QZNameList &src = f.limits.u.enumLimits.u.regularList;
        copy->limits.dataType = QZ_DATA_TYPE_ENUM;
        copy->limits.u.enumLimits.listStyle = f.limits.u.enumLimits.listStyle;
        if (f.limits.u.enumLimits.listStyle == QZ_ENUM_STYLE_REGULAR) {
          QZNameList &dst = copy->limits.u.enumLimits.u.regularList;
          dst.numItems = src.numItems;
          // The extra element again keeps the block non-null for an empty list.
          dst.nameList = static_cast<QZNameType *>(calloc(src.numItems + 1, sizeof(QZNameType)));
          std::memcpy(dst.nameList, src.nameList, src.numItems * sizeof(QZNameType));
        } else {
          // A custom list is not copied. The style is set to 0 so that nobody looks for items in
          // the empty union.
          copy->limits.u.enumLimits.listStyle = 0;
        }
      }
      return copy;
    }
  }
  return nullptr;
}

inline QZLong32 FakeEnumValue(qz::jni::JavaTLSObject *, const char *fieldId, const char *alias) {
  FakeJava *fake = CurrentFake();
  if (fake == nullptr) return -1;
  auto it = fake->aliases.find(std::string(fieldId) + ":" + alias);
  // An unknown alias gives -1, as does a missing fake, so an alias stored with the value -1 could
  // not be told from a miss.
  return it == fake->aliases.end() ? -1 : it->second;
}

inline char *FakeEnumAlias(qz::jni::JavaTLSObject *, const char *fieldId, QZLong32 value) {
  FakeJava *fake = CurrentFake();
  if (fake == nullptr) return nullptr;
  // The colon belongs to the prefix, so field 7 does not match a key of field 70 such as "70:New".
  std::string prefix = std::string(fieldId) + ":";
  for (const auto &entry : fake->aliases) {
    if (entry.second == value && entry.first.compare(0, prefix.size(), prefix) == 0) {
      // The alias is what follows the prefix, returned as a heap copy and not as a pointer into
      // the map. If two aliases of a field share a value, the first in key order is taken.
      return strdup(entry.first.c_str() + prefix.size());
    }
  }
  return nullptr;
}

/* A parser context in the test thread's slot while the object lives. */
class ContextScope {
 public:
  explicit ContextScope(const char *locale = "en_US", const char *zone = "UTC") {
    std::snprintf(context_.localeInfo.locale, sizeof context_.localeInfo.locale, "%s", locale);
    std::snprintf(context_.localeInfo.timeZone, sizeof context_.localeInfo.timeZone, "%s", zone);
    // The slot gets a pointer into this object, not a copy. The check is an EXPECT because
    // googletest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(qz::jni::SetCurrentParserContext(&context_));
  }
  // The slot is emptied before the context is destroyed. It is not set back to an earlier context,
  // so scopes on one thread must not be nested.
  ~ContextScope() {
    qz::jni::SetCurrentParserContext(nullptr);
    CurrentFake() = nullptr;
  }
  // A copy would hold a second context while the slot still pointed at the first, and its
  // destructor would empty the slot too early.
  ContextScope(const ContextScope &) = delete;
  ContextScope &operator=(const ContextScope &) = delete;
  qz::jni::JavaTLSObject &context() { return context_; }
  /* Routes the call-backs to `fake`. */
  void UseFake(FakeJava *fake, bool fields = true, bool aliases = true) {
    CurrentFake() = fake;
    context_.getField = fields ? FakeGetField : nullptr;
    context_.getEnumValueFromAlias = aliases ? FakeEnumValue : nullptr;
    context_.getEnumAliasFromValue = aliases ? FakeEnumAlias : nullptr;
  }

 private:
  qz::jni::JavaTLSObject context_{};
};

inline std::string ShowBridgeOperand(const QZFieldValueOrArithStruct &o);

// The prefixes keep equal numbers of different types apart: 5 shows as 5 for an integer, enum5 for
// an enumeration and time5 for a time. Null texts show as (nil), and an unexpected type shows its
// number.
inline std::string ShowBridgeValue(const QZValueStruct &v) {
  switch (v.dataType) {
    case QZ_DATA_TYPE_NULL: return "null";
    case QZ_DATA_TYPE_KEYWORD: return "kw" + std::to_string(v.u.keyNum);
    case QZ_DATA_TYPE_INTEGER: return std::to_string(v.u.intVal);
    case QZ_DATA_TYPE_CHAR: return std::string("\"") + (v.u.charVal ? v.u.charVal : "(nil)") + "\"";
    case QZ_DATA_TYPE_ENUM: return "enum" + std::to_string(v.u.enumVal);
    case QZ_DATA_TYPE_TIME: return "time" + std::to_string(v.u.timeVal);
    case QZ_DATA_TYPE_DECIMAL: return std::string("dec") + (v.u.decimalVal ? v.u.decimalVal : "(nil)");
    // A currency value must have its structure, as the pointer is followed without a check.
    case QZ_DATA_TYPE_CURRENCY:
      return std::string("cur(") + v.u.currencyVal->value + " " + v.u.currencyVal->currencyCode + ")";
    case QZ_DATA_TYPE_DATE: return "date" + std::to_string(v.u.dateVal);
    case QZ_DATA_TYPE_TIMEOFDAY: return "tod" + std::to_string(v.u.timeOfDayVal);
    default: return "type" + std::to_string(v.dataType);
  }
}

inline std::string ShowPart(const char *prefix, const QZCurrencyPartStruct *p) {
  std::string s = prefix + std::to_string(p->fieldId) + "." + std::to_string(p->partTag);
  // The code is added only when it is set: field 12 with part 1 gives "cur12.1", and with the code
  // USD "cur12.1.USD".
  if (p->currencyCode[0] != '\0') s += std::string(".") + p->currencyCode;
  return s;
}

inline std::string ShowBridgeOperand(const QZFieldValueOrArithStruct &o) {
  switch (o.tag) {
    // Tag 0 is an operand that was not set and shows as a dash.
    case 0: return "-";
    case QZ_FVA_FIELD: return "f" + std::to_string(o.u.fieldId);
    case QZ_FVA_FIELD_TRAN: return "tr" + std::to_string(o.u.fieldId);
    case QZ_FVA_FIELD_DB: return "db" + std::to_string(o.u.fieldId);
    case QZ_FVA_FIELD_CURRENT: return "cs" + std::to_string(o.u.fieldId);
    case QZ_FVA_VALUE: return ShowBridgeValue(o.u.value);
    case QZ_FVA_STAT_HISTORY:
      return "sh" + std::to_string(o.u.statHistory.enumVal) + "." + std::to_string(o.u.statHistory.userOrTime);
    case QZ_FVA_CURRENCY_FIELD: return ShowPart("cur", o.u.currencyField);
    case QZ_FVA_CURRENCY_FIELD_TRAN: return ShowPart("trcur", o.u.currencyField);
    case QZ_FVA_CURRENCY_FIELD_DB: return ShowPart("dbcur", o.u.currencyField);
    case QZ_FVA_CURRENCY_FIELD_CURRENT: return ShowPart("cscur", o.u.currencyField);
    case QZ_FVA_ARITH: {
      // The table is indexed by the operation's number, so its order must match the QZ_ARITH_OP
      // constants. Numbers above 6 show as a question mark.
      static const char *const ops[] = {"?", "+", "-", "*", "/", "%", "neg"};
      const QZArithOpStruct *a = o.u.arithOp;
      // A negation has its one operand on the right, so it is handled before the left side is
      // looked at.
      if (a->operation == QZ_ARITH_OP_NEGATE) return "neg(" + ShowBridgeOperand(a->operandRight) + ")";
      // The parentheses show how the tree is grouped: a + b * c over the standard fields reads as
      // (f20 + (f21 * f22)) when the product binds first.
      return "(" + ShowBridgeOperand(a->operandLeft) + " " + ops[a->operation <= 6 ? a->operation : 0] + " " +
             ShowBridgeOperand(a->operandRight) + ")";
    }
    default: return "tag" + std::to_string(o.tag);
  }
}

inline std::string ShowBridgeQualifier(const QZQualifierStruct *q) { return ShowQualifier(q, ShowBridgeOperand); }

/* Parses `text` in the current context: the tree's text, or "error N at P". */
inline std::string ParseText(const char *text, QZULong32 mode, const QZQueryFieldList *local,
                             const QZQueryFieldList *remote, const char *locale = "en_US") {
  // The tree starts zeroed so that it can be released below even when the parse fails before
  // filling it.
  QZQualifierStruct q{};
  // A parse that fails without setting a position shows as "at -1".
  int offset = -1;
  int rc = qz::jni::LoadConstructedQueryQualifier(locale, text, &q, &offset, local, remote, mode);
  std::string out = rc == 0 ? ShowBridgeQualifier(&q) : "error " + std::to_string(rc) + " at " + std::to_string(offset);
  // The text has been built by now, so the tree can go. QZ_FALSE releases what the tree holds but
  // not the structure itself, which is on the stack.
  FreeQZQualifierStruct(&q, QZ_FALSE);
  return out;
}

/* `'field' = value` printed in `localisation`'s locale and zone (into
 * *printed when given) and read back in `locale`: the compact form of the
 * tree the reader makes, or "refused N" when the print fails with N. */
inline std::string PrintedAndReadBack(const QZLocalizationInfo &localisation, QZInternalId field,
                                      const QZValueStruct &value, const QZQueryFieldList *local,
                                      const QZQueryFieldList *remote, const char *locale,
                                      std::string *printed) {
  QZQualifierStruct tree{};
  tree.operation = QZ_COND_OP_REL_OP;
  tree.u.relOp = static_cast<QZRelOpStruct *>(std::calloc(1, sizeof(QZRelOpStruct)));
  tree.u.relOp->operation = QZ_REL_OP_EQUAL;
  tree.u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  tree.u.relOp->operandLeft.u.fieldId = field;
  tree.u.relOp->operandRight.tag = QZ_FVA_VALUE;
  // This is a shallow copy, so a text, decimal or currency in the value is shared with the tree
  // and goes when the tree is released. The caller must pass heap memory and give up its
  // ownership.
  tree.u.relOp->operandRight.u.value = value;
  // The printer starts without a buffer and allocates one itself. The text is released with free
  // after it has been read back.
  char *text = nullptr;
  QZULong32 capacity = 0;
  const int rc =
      ShowQZQualifierStructExternal(&localisation, &tree, &text, &capacity, local, remote, true, 0, false);
  FreeQZQualifierStruct(&tree, QZ_FALSE);
  // On a failed print the text may still be null, which is passed on as an empty string.
  if (printed != nullptr) printed->assign(text != nullptr ? text : "");
  // Just a successful print is read back, in the context of the calling thread. The reader's
  // locale may differ from the one used for printing.
  std::string read = rc == 0 ? ParseText(text, 0, local, remote, locale) : "refused " + std::to_string(rc);
  std::free(text);
  return read;
}

}  // namespace qztest

#endif
