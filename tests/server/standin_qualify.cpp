/*
 * Qualification reading of the stand-in (standin_qualify.h), in three-valued
 * logic: a comparison the stand-in cannot judge is unknown, and an unknown
 * result at the top counts as a match.
 */
#include "standin_qualify.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "qzapi_qual.h"
#include "qzapi_types.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_value.h"

namespace standin {

namespace {

enum class Truth { False, True, Unknown };

/* An operand's value: nothing (null), a number or a text; `known` false
 * when the stand-in cannot tell. */
struct Operand {
  bool known = true;
  bool null = false;
  bool number = false;
  bool integral = false; /* a number of an integer type (or made of them without division) */
  double n = 0;
  std::string text;
};

Operand Unknown() {
  Operand o;
  o.known = false;
  return o;
}

Operand FromValue(const QzValueStruct &v) {
  Operand o;
  const auto &u = v.QzValueStruct_u;
  switch (v.dataType) {
    case QZ_DATA_TYPE_NULL:
      o.null = true;
      return o;
    case QZ_DATA_TYPE_INTEGER:
      o.number = true;
      o.integral = true;
      o.n = u.intVal;
      return o;
    case QZ_DATA_TYPE_REAL:
      o.number = true;
      o.n = u.realVal;
      return o;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
      o.number = true;
      o.integral = true;
      o.n = u.enumVal;
      return o;
    case QZ_DATA_TYPE_TIME:
      o.number = true;
      o.integral = true;
      o.n = u.timeVal;
      return o;
    case QZ_DATA_TYPE_DATE:
      o.number = true;
      o.integral = true;
      o.n = u.dateVal;
      return o;
    case QZ_DATA_TYPE_TIMEOFDAY:
      o.number = true;
      o.integral = true;
      o.n = u.timeOfDayVal;
      return o;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
      o.text = u.charVal != nullptr ? u.charVal : "";
      return o;
    case QZ_DATA_TYPE_DECIMAL: {
      const char *text = u.decimalVal != nullptr ? u.decimalVal : "";
      char *end = nullptr;
      o.n = std::strtod(text, &end);
      o.number = end != text && *end == '\0';
      if (!o.number) o.text = text;
      return o;
    }
    default:
      return Unknown();
  }
}

/* A text that is wholly a decimal number, as a number. */
bool AsNumber(const Operand &o, double *n) {
  if (o.number) {
    *n = o.n;
    return true;
  }
  if (o.text.empty()) return false;
  char *end = nullptr;
  *n = std::strtod(o.text.c_str(), &end);
  return *end == '\0';
}

Operand Evaluate(const QzFieldValueOrArithStruct8 &op, const std::string &id, const QzFieldValueList &values);

Operand Arith(const QzArithOpStruct8 *a, const std::string &id, const QzFieldValueList &values) {
  if (a == nullptr) return Unknown();
  Operand right = Evaluate(a->operandRight, id, values);
  Operand left = a->operation == QZ_ARITH_OP_NEGATE ? Operand{} : Evaluate(a->operandLeft, id, values);
  if (!left.known || !right.known) return Unknown();
  Operand out;
  if (left.null || right.null) {
    out.null = true;
    return out;
  }
  double x = 0, y = 0;
  if ((a->operation != QZ_ARITH_OP_NEGATE && !AsNumber(left, &x)) || !AsNumber(right, &y)) return Unknown();
  out.number = true;
  out.integral = right.integral && (a->operation == QZ_ARITH_OP_NEGATE || left.integral) &&
                 a->operation != QZ_ARITH_OP_DIVIDE;
  switch (a->operation) {
    case QZ_ARITH_OP_ADD: out.n = x + y; break;
    case QZ_ARITH_OP_SUBTRACT: out.n = x - y; break;
    case QZ_ARITH_OP_MULTIPLY: out.n = x * y; break;
    case QZ_ARITH_OP_DIVIDE:
      if (y == 0) return Unknown();
      out.n = x / y;
      break;
    case QZ_ARITH_OP_MODULO:
      if (y == 0) return Unknown();
      out.n = std::fmod(x, y);
      break;
    case QZ_ARITH_OP_NEGATE: out.n = -y; break;
    default: return Unknown();
  }
  return out;
}

Operand Evaluate(const QzFieldValueOrArithStruct8 &op, const std::string &id, const QzFieldValueList &values) {
  const auto &u = op.QzFieldValueOrArithStruct8_u;
  switch (op.tag) {
    case QZ_FVA_FIELD:
    case QZ_FVA_FIELD_DB:
    case QZ_FVA_FIELD_TRAN:
    case QZ_FVA_FIELD_CURRENT: {
      const QzInternalId field = u.fieldId; /* the union's ids share one place */
      for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) {
        if (values.QzFieldValueList_val[i].fieldId == field) return FromValue(values.QzFieldValueList_val[i].value);
      }
      if (field == 1) {
        Operand o;
        o.text = id;
        return o;
      }
      Operand absent;
      absent.null = true;
      return absent;
    }
    case QZ_FVA_VALUE:
      return FromValue(u.value);
    case QZ_FVA_ARITH:
      return Arith(u.arithOp, id, values);
    default:
      return Unknown();
  }
}

/* LIKE: % any run of characters, _ any one byte, everything else itself. */
bool Like(const char *text, const char *pattern) {
  if (*pattern == '\0') return *text == '\0';
  if (*pattern == '%') {
    for (const char *t = text;; ++t) {
      if (Like(t, pattern + 1)) return true;
      if (*t == '\0') return false;
    }
  }
  if (*text == '\0') return false;
  if (*pattern != '_' && *pattern != *text) return false;
  return Like(text + 1, pattern + 1);
}

/* -1, 0 or 1; numbers numerically (a text that is a number too), otherwise
 * texts bytewise. */
int Compare(const Operand &a, const Operand &b) {
  double x = 0, y = 0;
  if ((a.number || b.number) && AsNumber(a, &x) && AsNumber(b, &y)) return x < y ? -1 : x > y ? 1 : 0;
  std::string s = a.number ? std::to_string(a.n) : a.text, t = b.number ? std::to_string(b.n) : b.text;
  int c = s.compare(t);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

Truth Relation(const QzRelOpStruct8 *r, const std::string &id, const QzFieldValueList &values) {
  if (r == nullptr) return Truth::Unknown;
  Operand left = Evaluate(r->operandLeft, id, values);
  if (!left.known) return Truth::Unknown;
  if (r->operation == QZ_REL_OP_IN) {
    if (r->operandRight.tag != QZ_FVA_VALUE_SET) return Truth::Unknown;
    const QzValueList &set = r->operandRight.QzFieldValueOrArithStruct8_u.valueSet;
    for (uint32_t i = 0; i < set.QzValueList_len; ++i) {
      Operand member = FromValue(set.QzValueList_val[i]);
      if (!member.known) return Truth::Unknown;
      if (!member.null && !left.null && Compare(left, member) == 0) return Truth::True;
    }
    return Truth::False;
  }
  Operand right = Evaluate(r->operandRight, id, values);
  if (!right.known) return Truth::Unknown;
  if (left.null || right.null) {
    const bool both = left.null && right.null;
    if (r->operation == QZ_REL_OP_EQUAL) return both ? Truth::True : Truth::False;
    if (r->operation == QZ_REL_OP_NOT_EQUAL) return both ? Truth::False : Truth::True;
    return Truth::False;
  }
  const auto truth = [](bool b) { return b ? Truth::True : Truth::False; };
  switch (r->operation) {
    case QZ_REL_OP_EQUAL: return truth(Compare(left, right) == 0);
    case QZ_REL_OP_GREATER: return truth(Compare(left, right) > 0);
    case QZ_REL_OP_GREATER_EQUAL: return truth(Compare(left, right) >= 0);
    case QZ_REL_OP_LESS: return truth(Compare(left, right) < 0);
    case QZ_REL_OP_LESS_EQUAL: return truth(Compare(left, right) <= 0);
    case QZ_REL_OP_NOT_EQUAL: return truth(Compare(left, right) != 0);
    case QZ_REL_OP_LIKE:
      if (left.number || right.number) return Truth::Unknown;
      return truth(Like(left.text.c_str(), right.text.c_str()));
    default: return Truth::Unknown;
  }
}

Truth Judge(const QzQualifierStruct8 *q, const std::string &id, const QzFieldValueList &values, int depth) {
  if (q == nullptr || q->operation == 0) return Truth::True;
  if (depth > 256) return Truth::Unknown;
  const auto &u = q->QzQualifierStruct8_u;
  switch (q->operation) {
    case 1: { /* AND */
      Truth a = Judge(u.andQual.operandLeft, id, values, depth + 1);
      Truth b = Judge(u.andQual.operandRight, id, values, depth + 1);
      if (a == Truth::False || b == Truth::False) return Truth::False;
      return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
    }
    case 2: { /* OR */
      Truth a = Judge(u.orQual.operandLeft, id, values, depth + 1);
      Truth b = Judge(u.orQual.operandRight, id, values, depth + 1);
      if (a == Truth::True || b == Truth::True) return Truth::True;
      return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
    }
    case 3: { /* NOT */
      Truth a = Judge(u.notQual, id, values, depth + 1);
      return a == Truth::Unknown ? a : a == Truth::True ? Truth::False : Truth::True;
    }
    case 4:
      return Relation(u.relOp, id, values);
    default:
      return Truth::Unknown;
  }
}

}  // namespace

bool Satisfies(const QzQualifierStruct8 *q, const std::string &id, const QzFieldValueList &values) {
  return Judge(q, id, values, 0) != Truth::False;
}

Measure MeasureOf(const QzFieldValueOrArithStruct8 &target, const std::string &id, const QzFieldValueList &values) {
  const Operand o = Evaluate(target, id, values);
  Measure m;
  m.known = o.known;
  m.null = o.null;
  m.integral = o.integral;
  m.number = o.null || AsNumber(o, &m.n);
  if (o.number) m.n = o.n;
  return m;
}

std::map<std::string, std::vector<char>> Matching(const std::map<std::string, std::vector<char>> &form,
                                                  const QzQualifierStruct8 *q) {
  if (q == nullptr || q->operation == 0) return form;
  std::map<std::string, std::vector<char>> out;
  for (const auto &entry : form) {
    std::vector<char> bytes = entry.second;
    QzFieldValueList values = {};
    XdrStream x;
    slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
    const bool decoded = xdr_QzFieldValueList(&x, &values);
    if (!decoded || Satisfies(q, entry.first, values)) out.insert(entry);
    slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), &values);
  }
  return out;
}

}  // namespace standin
