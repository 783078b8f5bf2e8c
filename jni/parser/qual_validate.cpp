/*
 * Structural validation of a parsed qualification and the type classes of
 * its comparisons. Every problem is written into the caller's status list
 * as an error (type 2) with empty texts.
 */
#include "qual_validate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "base/qz_alloc.h"
#include "parser_messages.h"
#include "parser_tables.h"
#include "qzapi_status.h"

namespace qz::jni {

namespace {

// Walks a parsed qualification tree, rejects malformed nodes and checks that the two sides of each
// comparison have type classes that go together. ValidateQualifier loops over the logical nodes
// and hands comparisons to ValidateRelOp, which validates both operands before
// WS_VerifyRelOpStruct compares the classes ClassOf finds. The first problem a validator reports
// ends the walk, and its non-zero result is passed up. The class functions instead return 0 for
// unknown and may record an error on the side, so the shared status list tells whether they
// failed. Validation can also write to the tree: negations and values without data are adjusted in
// place.
constexpr QZULong32 kError = QZ_RETURN_ERROR;
/* Deepest operand or query nesting walked; a deeper one is reported, not
 * walked. AND, OR and NOT nodes are walked without recursion. */
constexpr int kMaxWalkDepth = 2048;

// Gives back the type of the list's first entry, which is non-zero once the error is in, so
// callers return it directly as their failure code.
int Fail(QZStatusList *status, QZLong32 number) { return Admin_AddErrorMessage(status, kError, number, ""); }

// Entries are kept with the highest type first, so the first one is the worst; an empty or absent
// list gives 0.
int FirstType(const QZStatusList *status) {
  return status != nullptr && status->numItems > 0 && status->statusList != nullptr
             ? static_cast<int>(status->statusList[0].messageType)
             : 0;
}

bool OneOf(int value, std::initializer_list<int> set) {
  for (int v : set) {
    if (v == value) return true;
  }
  return false;
}

// Qualifiers, operands, arithmetic and queries can contain one another, so the walkers that call
// each other are declared ahead.
int ValidateQualifier(QZQualifierStruct *node, const QZQueryFieldList *fields, bool allowEmpty,
                      QZStatusList *status, int depth);
int ValidateOperand(QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields, QZStatusList *status,
                    int depth);
int ClassOf(const QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields, QZStatusList *status,
            int depth);

// Each arithmetic level uses two steps of depth, one here and one in ValidateOperand: below a root
// qualification a comparison's operands are at depth 2, the first arithmetic node at 3 and its own
// operands at 4.
int ValidateArith(QZArithOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status, int depth) {
  if (node == nullptr) return Fail(status, 145);
  if (depth > kMaxWalkDepth) return Fail(status, kErrTooDeep);
  if (node->operation == 0 || node->operation > QZ_ARITH_OP_NEGATE) return Fail(status, 146);
  // A negation has only its right operand. The left one is not walked but stamped as a plain
  // field, so its tag is a known one afterwards.
  if (node->operation == QZ_ARITH_OP_NEGATE) {
    node->operandLeft.tag = QZ_FVA_FIELD;
  } else {
    int rc = ValidateOperand(&node->operandLeft, fields, status, depth + 1);
    if (rc != 0) return rc;
  }
  return ValidateOperand(&node->operandRight, fields, status, depth + 1);
}

int ValidateRelOp(QZRelOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status, int depth) {
  if (node == nullptr) return Fail(status, 143);
  if (node->operation == 0 || node->operation > QZ_REL_OP_LIKE) return Fail(status, 144);
  int rc = ValidateOperand(&node->operandLeft, fields, status, depth + 1);
  if (rc == 0) rc = ValidateOperand(&node->operandRight, fields, status, depth + 1);
  // Classes are compared only once both operands are sound, so a malformed operand is reported
  // under its own number and not as a type mismatch.
  return rc != 0 ? rc : WS_VerifyRelOpStruct(node, fields, status);
}

// Most failures end in 222. One found by a nested check leaves its own entry as well, and because
// new entries go ahead of those of the same type, 222 then stands before the detail.
int ValidateQuery(QZQueryValueStruct *value, const QZQueryFieldList *fields, QZStatusList *status, int depth) {
  if (value == nullptr) return Fail(status, 221);
  int rc = WS_ValidateQZNameType(value->schema, false, status);
  if (rc != 0) return Fail(status, 222);
  size_t server = strnlen(value->server, sizeof value->server);
  if (server == 0 || server > 64) return Fail(status, 222);
  // A query may have no condition at all, so an empty qualifier is accepted here even when the
  // outer qualification must not be empty.
  rc = ValidateQualifier(value->qualifier, fields, true, status, depth + 1);
  if (rc != 0) return Fail(status, 222);
  if (value->valueField == 0) return Fail(status, 222);
  if (value->multiMatchCode < 1 || value->multiMatchCode > 3) return Fail(status, 223);
  return 0;
}

int ValidateOperand(QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields, QZStatusList *status,
                    int depth) {
  if (node == nullptr) return Fail(status, 147);
  if (depth > kMaxWalkDepth) return Fail(status, kErrTooDeep);
  switch (node->tag) {
    case QZ_FVA_VALUE: return WS_ValidateQZValueStruct(&node->u.value, fields, status);
    case QZ_FVA_ARITH: return ValidateArith(node->u.arithOp, fields, status, depth + 1);
    case QZ_FVA_STAT_HISTORY:
      return node->u.statHistory.userOrTime == QZ_STAT_HISTORY_USER ||
                     node->u.statHistory.userOrTime == QZ_STAT_HISTORY_TIME
                 ? 0
                 : Fail(status, 170);
    // Field references pass without a look-up in `fields`; an id missing from the list shows up
    // later as class 0 in FieldClass.
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_CURRENT: return 0;
    case QZ_FVA_VALUE_SET: return WS_ValidateQZValueList(&node->u.valueSet, fields, status);
    case QZ_FVA_CURRENCY_FIELD:
    case QZ_FVA_CURRENCY_FIELD_TRAN:
    case QZ_FVA_CURRENCY_FIELD_DB:
    case QZ_FVA_CURRENCY_FIELD_CURRENT: {
      const QZCurrencyPartStruct *part = node->u.currencyField;
      if (part == nullptr) return Fail(status, 147);
      if (part->partTag > QZ_CURRENCY_PART_FUNCTIONAL) return Fail(status, 8733);
      // Looking at up to 4 bytes tells a code of exactly three characters from a longer or
      // unterminated one: "USD" gives 3, "US" gives 2, four letters give 4.
      if (part->partTag == QZ_CURRENCY_PART_FUNCTIONAL && strnlen(part->currencyCode, 4) != 3) {
        return Fail(status, 8734);
      }
      return 0;
    }
    case QZ_FVA_LOCAL_VARIABLE: return node->u.variable <= 10 ? 0 : Fail(status, 220);
    case QZ_FVA_QUERY: return ValidateQuery(node->u.queryValue, fields, status, depth + 1);
    default: return Fail(status, 148);
  }
}

// For (A AND B) OR C the OR puts C on the list, the AND puts B on it, and A is checked first; each
// finished branch sets `node` to null, which fetches B and then C. `depth` stays the same
// throughout, since only comparisons go deeper.
int ValidateQualifier(QZQualifierStruct *node, const QZQueryFieldList *fields, bool allowEmpty,
                      QZStatusList *status, int depth) {
  if (depth > kMaxWalkDepth) return Fail(status, kErrTooDeep);
  /* Left before right, with the right operands waiting on a list of their
   * own: long AND and OR chains do not recurse. */
  std::vector<QZQualifierStruct *> pending;
  try {
    for (;;) {
      if (node == nullptr) {
        // Nothing left to fetch means the whole tree passed. A null root ends here too, whatever
        // `allowEmpty` says.
        if (pending.empty()) return 0;
        node = pending.back();
        pending.pop_back();
        // Only the root may be empty: an operand of AND, OR or NOT without an operation is an
        // error, so the permission is dropped on the first step down.
        allowEmpty = false;
      }
      if (node->operation > QZ_COND_OP_FROM_FIELD) return Fail(status, 142);
      switch (node->operation) {
        case QZ_COND_OP_NONE:
          if (!allowEmpty) return Fail(status, 141);
          node = nullptr;
          continue;
        // Such a node is accepted as a leaf, without looking at its contents.
        case QZ_COND_OP_FROM_FIELD: node = nullptr; continue;
        case QZ_COND_OP_NOT:
          if (node->u.notQual == nullptr) return Fail(status, 141);
          node = node->u.notQual;
          allowEmpty = false;
          continue;
        case QZ_COND_OP_AND:
        case QZ_COND_OP_OR:
          if (node->u.andQual.operandLeft == nullptr || node->u.andQual.operandRight == nullptr) {
            return Fail(status, 141);
          }
          pending.push_back(node->u.andQual.operandRight);
          node = node->u.andQual.operandLeft;
          allowEmpty = false;
          continue;
        default: {
          int rc = ValidateRelOp(node->u.relOp, fields, status, depth + 1);
          if (rc != 0) return rc;
          node = nullptr;
          continue;
        }
      }
    }
  } catch (const std::bad_alloc &) {
    // Growing the list of waiting operands can throw; the exception is turned into a status entry
    // so that callers only see a return code.
    return Admin_AddErrorMessage(status, kError, kErrNoMemoryNode, "");
  }
}

// Scans the whole list, so with a repeated id the last entry decides, whereas FindFieldById
// returns the first. An id not in the list gives 0.
int FieldClass(QZInternalId id, const QZQueryFieldList *fields) {
  int type = 0;
  for (QZULong32 i = 0; i < qual_list_size(fields); ++i) {
    const QZQueryField *field = qual_list_getNth(fields, i);
    if (field->fieldId == id) type = static_cast<int>(field->dataType);
  }
  return type;
}

// Folds the classes of the values into one that stands for the whole set. A 2 followed by a 7
// gives 7, as integers adapt to the other class; a 4 followed by a 2 gives 0, as they do not mix.
// An empty set also gives 0.
int SetClass(const QZValueList &set, QZStatusList *status) {
  int acc = -1; /* empty */
  for (QZULong32 i = 0; i < set.numItems && set.valueList != nullptr; ++i) {
    int c = WS_VerifyValueStruct(&set.valueList[i], status);
    // A value of unknown class counts as an integer, so it does not by itself make the set's class
    // unknown.
    if (c == 0) c = QZ_DATA_TYPE_INTEGER;
    if (c == QZ_DATA_TYPE_INTEGER) {
      if (acc == -1) acc = c;
      else if (!OneOf(acc, {2, 3, 6, 7, 10, 13, 14})) return 0;
    } else if (c == QZ_DATA_TYPE_REAL) {
      if (acc == -1 || acc == 2 || acc == 3) acc = 3;
      else if (acc != 10) return 0;
    } else if (OneOf(c, {4, 5, 42, 43})) {
      if (acc == -1 || acc == 4) acc = 4;
      else return 0;
    } else if (OneOf(c, {6, 7, 8, 13, 14})) {
      if (acc == -1 || acc == 2 || acc == c) acc = c;
      else return 0;
    } else {
      // A class outside the groups above, such as 10, settles the result at once; the remaining
      // values are not looked at.
      return c;
    }
  }
  return acc < 0 ? 0 : acc;
}

// Finds the result class from the left class, the operator and the right class. With 7 on both
// sides a subtraction gives 2; 7 plus 2 stays 7; 2 plus 7 gives 7, but 2 minus 7 has no class. An
// operand of class 0 always makes the result 0.
int ArithClass(const QZArithOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status, int depth) {
  if (node == nullptr) return 0;
  QZULong32 op = node->operation;
  // A negation is typed as if an integer stood on its left, so negating class 10 gives 10 and
  // negating a text fails. The unused left operand must not be read.
  int a = op == QZ_ARITH_OP_NEGATE ? QZ_DATA_TYPE_INTEGER : ClassOf(&node->operandLeft, fields, status, depth + 1);
  int b = ClassOf(&node->operandRight, fields, status, depth + 1);
  int c = 0;
  if (a == 2) {
    c = b == 2 ? 2 : b == 3 ? 3 : (b == 7 && op == QZ_ARITH_OP_ADD) ? 7 : b == 10 ? 10 : 0;
  } else if (a == 3) {
    if (op != QZ_ARITH_OP_MODULO) c = (b == 2 || b == 3) ? 3 : b == 10 ? 10 : 0;
  } else if (OneOf(a, {4, 5, 11, 42, 43})) {
    if (op == QZ_ARITH_OP_ADD && OneOf(b, {4, 5, 11})) c = a;
  } else if (OneOf(a, {7, 13, 14})) {
    if (op == QZ_ARITH_OP_SUBTRACT && b == a) c = 2;
    else if ((op == QZ_ARITH_OP_ADD || op == QZ_ARITH_OP_SUBTRACT) && OneOf(b, {2, 3, 10})) c = a;
  } else if (a == 10) {
    if (op != QZ_ARITH_OP_MODULO) c = OneOf(b, {2, 3, 10}) ? 10 : b == 7 ? 7 : 0;
  }
  // The error goes only into the status list; the caller gets 0, the same as for an unknown class,
  // and WS_VerifyRelOpStruct picks the error up from the list.
  if (c == 0) Fail(status, 312);
  return c;
}

// Tags without a case here, such as queries, local variables and the other field variants, have
// class 0: they can be compared with = and != but not ordered or used in arithmetic. Depth grows
// by one per arithmetic level, half as fast as in validation, so a validated operand stays below
// the limit.
int ClassOf(const QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields, QZStatusList *status,
            int depth) {
  if (node == nullptr || depth > kMaxWalkDepth) return 0;
  switch (node->tag) {
    case QZ_FVA_FIELD: return FieldClass(node->u.fieldId, fields);
    case QZ_FVA_CURRENCY_FIELD: {
      if (node->u.currencyField == nullptr) return 0;
      switch (node->u.currencyField->partTag) {
        case QZ_CURRENCY_PART_TYPE: return QZ_DATA_TYPE_CHAR;
        case QZ_CURRENCY_PART_DATE: return QZ_DATA_TYPE_TIME;
        case QZ_CURRENCY_PART_FIELD:
        case QZ_CURRENCY_PART_VALUE:
        case QZ_CURRENCY_PART_FUNCTIONAL: return QZ_DATA_TYPE_DECIMAL;
        default: return 0;
      }
    }
    case QZ_FVA_VALUE: return WS_VerifyValueStruct(&node->u.value, status);
    case QZ_FVA_ARITH: return ArithClass(node->u.arithOp, fields, status, depth);
    case QZ_FVA_VALUE_SET: return SetClass(node->u.valueSet, status);
    /* The user of a status change is a name, its time a timestamp. */
    case QZ_FVA_STAT_HISTORY:
      return node->u.statHistory.userOrTime == QZ_STAT_HISTORY_TIME ? QZ_DATA_TYPE_TIME : QZ_DATA_TYPE_CHAR;
    default: return 0;
  }
}

}  // namespace

// Builds a complete new array before touching the old one, so a failed allocation leaves the list
// as it was. Without a list there is nowhere to record the message, and the result is fatal.
int Admin_AddErrorMessage(QZStatusList *status, QZULong32 messageType, QZLong32 messageNumber,
                          const char *appendedText) {
  if (status == nullptr) return QZ_RETURN_FATAL;
  QZULong32 count = status->statusList != nullptr ? status->numItems : 0;
  auto *entries = static_cast<QZStatusStruct *>(qz::Calloc(count + 1, sizeof(QZStatusStruct)));
  char *message = qz::Strdup("");
  char *appended = nullptr;
  if (appendedText != nullptr) {
    appended = static_cast<char *>(qz::Malloc(256));
    if (appended != nullptr) std::snprintf(appended, 256, "%s", appendedText);
  }
  if (entries == nullptr || message == nullptr || (appendedText != nullptr && appended == nullptr)) {
    std::free(entries);
    std::free(message);
    std::free(appended);
    return QZ_RETURN_FATAL;
  }
  // Finds the place that keeps types in descending order: with types 3, 2, 1 a new 2 goes to index
  // 1, ahead of the 2 already there. FirstType and the return value below rely on this order.
  QZULong32 at = 0;
  while (at < count && status->statusList[at].messageType > messageType) ++at;
  // Entries are copied with their text pointers, so the new array takes over the texts and only
  // the old array itself is freed.
  for (QZULong32 i = 0; i < at; ++i) entries[i] = status->statusList[i];
  entries[at] = QZStatusStruct{messageType, messageNumber, message, appended};
  for (QZULong32 i = at; i < count; ++i) entries[i + 1] = status->statusList[i];
  std::free(status->statusList);
  status->statusList = entries;
  status->numItems = count + 1;
  return static_cast<int>(entries[0].messageType);
}

int WS_ValidateQZQualifierStruct(QZQualifierStruct *node, const QZQueryFieldList *fields, bool allowEmpty,
                                 QZStatusList *status) {
  return ValidateQualifier(node, fields, allowEmpty, status, 0);
}

int WS_ValidateQZRelOpStruct(QZRelOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status) {
  return ValidateRelOp(node, fields, status, 0);
}

int WS_ValidateQZArithOpStruct(QZArithOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status) {
  return ValidateArith(node, fields, status, 0);
}

int WS_ValidateQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields,
                                         QZStatusList *status) {
  return ValidateOperand(node, fields, status, 0);
}

// An absent or empty list is 203; a count without an array is 165. The first bad value ends the
// check.
int WS_ValidateQZValueList(QZValueList *list, const QZQueryFieldList *fields, QZStatusList *status) {
  if (list == nullptr || list->numItems == 0) return Fail(status, 203);
  if (list->valueList == nullptr) return Fail(status, 165);
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    int rc = WS_ValidateQZValueStruct(&list->valueList[i], fields, status);
    if (rc != 0) return rc;
  }
  return 0;
}

// A null value is accepted. The type is checked before the union is read, as it decides which
// member holds the data.
int WS_ValidateQZValueStruct(QZValueStruct *value, const QZQueryFieldList * /*fields*/, QZStatusList *status) {
  if (value == nullptr) return 0;
  if (value->dataType >= 44) return Fail(status, 110);
  if (value->dataType == QZ_DATA_TYPE_KEYWORD && value->u.keyNum >= static_cast<QZULong32>(kKeywordCount)) {
    return Fail(status, 197);
  }
  bool missing = false;
  switch (value->dataType) {
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_BYTES:
    case QZ_DATA_TYPE_COORDS:
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY: missing = value->u.charVal == nullptr; break;
    case QZ_DATA_TYPE_CURRENCY:
      missing = value->u.currencyVal == nullptr || value->u.currencyVal->value == nullptr;
      break;
    default: break;
  }
  // A pointer type without its data is not reported: the value is released in place, the struct
  // itself being kept because it belongs to the tree.
  if (missing) FreeQZValueStruct(value, QZ_FALSE);
  return 0;
}

int WS_ValidateQZQueryValueStruct(QZQueryValueStruct *value, const QZQueryFieldList *fields, QZStatusList *status) {
  return ValidateQuery(value, fields, status, 0);
}

int WS_ValidateQZNameType(const char *name, bool allowEmpty, QZStatusList *status) {
  if (name == nullptr || name[0] == '\0') return allowEmpty ? 0 : Fail(status, 102);
  // The bounded count never reads past 255 bytes: 254 characters pass, 255 or more fail.
  if (strnlen(name, 255) >= 255) return Fail(status, 103);
  return 0;
}

// Gives the class a keyword stands for, and for other values their own type. Keywords up to 44
// that are not listed count as texts; keyword 0 has no class and is recorded as 198, while higher
// numbers give 0 silently.
int WS_VerifyValueStruct(const QZValueStruct *value, QZStatusList *status) {
  if (value == nullptr) return 0;
  if (value->dataType != QZ_DATA_TYPE_KEYWORD) return static_cast<int>(value->dataType);
  QZULong32 k = value->u.keyNum;
  if (k == 2 || k == 3 || k == 4 || k == 39) return QZ_DATA_TYPE_TIME;
  if (k == 14 || k == 22 || k == 28 || k == 35 || k == 42) return QZ_DATA_TYPE_INTEGER;
  if (k > 44) return 0;
  if (k == 0) {
    Fail(status, 198);
    return 0;
  }
  return QZ_DATA_TYPE_CHAR;
}

int WS_VerifyFieldValueOrArith(const QZFieldValueOrArithStruct *node, const QZQueryFieldList *fields,
                               QZStatusList *status) {
  return ClassOf(node, fields, status, 0);
}

int WS_VerifyArithOpStruct(const QZArithOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status) {
  return ArithClass(node, fields, status, 0);
}

// Equal known classes go together, and an unknown one only with = or !=. The other pairs work in
// either order, except 13 with 7, which needs the 13 on the left.
int WS_VerifyRelOpStruct(const QZRelOpStruct *node, const QZQueryFieldList *fields, QZStatusList *status) {
  int a = ClassOf(&node->operandLeft, fields, status, 0);
  int b = ClassOf(&node->operandRight, fields, status, 0);
  auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  auto tagOneInteger = [&](const QZFieldValueOrArithStruct &other, const QZFieldValueOrArithStruct &self, int selfClass) {
    return selfClass == QZ_DATA_TYPE_INTEGER && other.tag == 16 && other.u.fieldId == 1 && self.tag == QZ_FVA_VALUE;
  };
  bool allowed = (a == b && a != 0) ||
                 ((a == 0 || b == 0) &&
                  (node->operation == QZ_REL_OP_EQUAL || node->operation == QZ_REL_OP_NOT_EQUAL)) ||
                 (a == 2 && OneOf(b, {3, 6, 7, 10, 13, 14})) || (b == 2 && OneOf(a, {3, 6, 7, 10, 13, 14})) ||
                 (a == 13 && b == 7) || pair(3, 10) || pair(12, 10) || pair(12, 4) ||
                 (OneOf(a, {4, 5, 11, 42, 43}) && OneOf(b, {4, 5, 11, 42, 43})) ||
                 tagOneInteger(node->operandRight, node->operandLeft, a) ||
                 tagOneInteger(node->operandLeft, node->operandRight, b);
  // LIKE narrows what was accepted above: a left side of class 42 can equal a text but cannot be
  // matched against a pattern.
  if (allowed && node->operation == QZ_REL_OP_LIKE && !OneOf(a, {4, 5, 11})) allowed = false;
  if (!allowed) return Fail(status, 313);
  // An accepted pair can still hide an error: a sum without a valid class gives 0, which =
  // accepts, and only the 312 in the list makes the result non-zero. Entries present before the
  // call count as well.
  return FirstType(status);
}

}  // namespace qz::jni
