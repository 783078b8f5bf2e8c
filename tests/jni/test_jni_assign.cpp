/*
 * The assignment peers in a live virtual machine (-Xcheck:jni): every
 * assignment kind both ways, compared through the library's text form of
 * assignments; the field sources by tag, the widening of the unsigned
 * members, the bounded texts, the lists (as arrays and as java.util.List),
 * the negation's unused operand and the nesting bound.
 */
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "assign_peers.h"
#include "local_refs.h"
#include "object_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::Calloc;
using qzjni_test::ClassOf;
using qzjni_test::Dup;
using qzjni_test::JniTest;
using qzjni_test::Mid;

std::string TextOf(const QZAssignStruct &assign) {
  std::vector<char> buffer(1 << 20);
  QZULong32 position = 0;
  int rc = QZAssignStructToText(&assign, &position, static_cast<QZULong32>(buffer.size()), buffer.data());
  return "rc " + std::to_string(rc) + ": " + std::string(buffer.data(), position);
}

QZAssignStruct Value(int v) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  a.u.value.u.intVal = v;
  return a;
}

QZAssignStruct Process(const char *text) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_PROCESS;
  a.u.process = Dup(text);
  return a;
}

/* "field 7 = 'x'" as a qualifier. */
QZQualifierStruct FieldIsText(const char *text) {
  QZQualifierStruct q{};
  q.operation = QZ_COND_OP_REL_OP;
  auto *rel = Calloc<QZRelOpStruct>();
  rel->operation = QZ_REL_OP_EQUAL;
  rel->operandLeft.tag = QZ_FVA_FIELD;
  rel->operandLeft.u.fieldId = 7;
  rel->operandRight.tag = QZ_FVA_VALUE;
  rel->operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
  rel->operandRight.u.value.u.charVal = Dup(text);
  q.u.relOp = rel;
  return q;
}

QZAssignStruct Field(uint32_t tag, bool qualified = false) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_FIELD;
  auto *f = Calloc<QZAssignFieldStruct>();
  strcpy(f->server, "srv");
  strcpy(f->schema, "Orders");
  if (qualified) {
    f->qualifier = FieldIsText("open");
  }
  f->tag = tag;
  if (tag == QZ_FVA_FIELD) {
    f->u.fieldId = 536870913;
  } else if (tag == QZ_FVA_STAT_HISTORY) {
    f->u.statHistory = {3, QZ_STAT_HISTORY_TIME};
  } else if (tag == QZ_FVA_CURRENCY_FIELD || (tag >= QZ_FVA_CURRENCY_FIELD_TRAN && tag <= QZ_FVA_CURRENCY_FIELD_CURRENT)) {
    auto *part = Calloc<QZCurrencyPartStruct>();
    part->fieldId = 9;
    part->partTag = QZ_CURRENCY_PART_FUNCTIONAL;
    strcpy(part->currencyCode, "EUR");
    f->u.currencyField = part;
  }
  f->noMatchOption = 2;
  f->multiMatchOption = 3;
  a.u.field = f;
  return a;
}

QZAssignStruct Arith(uint32_t op, QZAssignStruct left, QZAssignStruct right) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_ARITH;
  auto *o = Calloc<QZArithOpAssignStruct>();
  o->operation = op;
  o->operandLeft = left;
  o->operandRight = right;
  a.u.arithOp = o;
  return a;
}

QZAssignList List(std::vector<QZAssignStruct> items) {
  QZAssignList list{};
  list.numItems = static_cast<QZULong32>(items.size());
  list.assignList = static_cast<QZAssignStruct *>(calloc(items.size() + 1, sizeof(QZAssignStruct)));
  for (size_t i = 0; i < items.size(); ++i) {
    list.assignList[i] = items[i];
  }
  return list;
}

QZAssignStruct Function(uint32_t code, std::vector<QZAssignStruct> params) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  a.u.function = Calloc<QZFunctionAssignStruct>();
  a.u.function->functionCode = code;
  a.u.function->parameterList = List(std::move(params));
  return a;
}

QZAssignStruct Dde() {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_DDE;
  auto *d = Calloc<QZDDEStruct>();
  d->serviceName = Dup("Excel");
  d->topic = Dup("Sheet1");
  d->item = Dup("R1C1");
  d->action = 3;
  d->pathToProgram = Dup("C:\\excel.exe");
  d->command = nullptr;
  a.u.dde = d;
  return a;
}

QZAssignStruct Sql() {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_SQL;
  auto *s = Calloc<QZAssignSQLStruct>();
  strcpy(s->server, "db");
  s->sqlCommand = Dup("SELECT name FROM t WHERE id = 'x'");
  s->valueIndex = 2;
  s->noMatchOption = 1;
  s->multiMatchOption = 4;
  a.u.sql = s;
  return a;
}

QZAssignStruct FilterApi(std::vector<QZAssignStruct> inputs) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_FILTER_API;
  auto *f = Calloc<QZAssignFilterApiStruct>();
  strcpy(f->serviceName, "Lookup");
  f->inputValues = List(std::move(inputs));
  f->valueIndex = 5;
  a.u.filterApi = f;
  return a;
}

class Assign : public JniTest {
 protected:
  /* Calls a Java method of row `row` of class `cls` on `o`, checked. */
  jint CallInt(jobject o, int cls, int row) {
    return qzjni_test::Checked(env, env->CallIntMethod(o, Mid(cls, row)));
  }
  jlong CallLong(jobject o, int cls, int row) {
    return qzjni_test::Checked(env, env->CallLongMethod(o, Mid(cls, row)));
  }
  jobject CallObj(jobject o, int cls, int row) {
    return qzjni_test::Checked(env, env->CallObjectMethod(o, Mid(cls, row)));
  }
  template <class... A>
  void CallVoid(jobject o, int cls, int row, A... args) {
    env->CallVoidMethod(o, Mid(cls, row), args...);
    qzjni_test::Checked(env, 0);
  }
  template <class... A>
  jobject Make(int cls, int ctor, A... args) {
    return qzjni_test::Checked(env, env->NewObject(ClassOf(cls), Mid(cls, ctor), args...));
  }
  /* An AssignInfo of `kind` with member `field` (objm::JAssignInfo) set. */
  jobject AssignInfoOf(int kind, int field = -1, jobject member = nullptr) {
    jobject o = Make(objc::JAssignInfo, objm::JAssignInfo::init_9);
    CallVoid(o, objc::JAssignInfo, objm::JAssignInfo::setAssignType, static_cast<jint>(kind));
    if (field >= 0) {
      size_t n = 0;
      env->SetObjectField(o, ObjectPeerClasses(&n)[objc::JAssignInfo].members[field].fieldId, member);
    }
    return o;
  }
};

struct KindCase {
  const char *name;
  std::function<QZAssignStruct()> make;
};

TEST_F(Assign, EveryKindRoundTrips) {
  const KindCase kCases[] = {
      {"none", [] { return QZAssignStruct{}; }},
      {"value", [] { return Value(-42); }},
      {"text value",
       [] {
         QZAssignStruct a{};
         a.assignType = QZ_ASSIGN_TYPE_VALUE;
         a.u.value.dataType = QZ_DATA_TYPE_CHAR;
         a.u.value.u.charVal = Dup("grüße");
         return a;
       }},
      {"field", [] { return Field(QZ_FVA_FIELD, true); }},
      {"status history", [] { return Field(QZ_FVA_STAT_HISTORY); }},
      {"currency field", [] { return Field(QZ_FVA_CURRENCY_FIELD, true); }},
      {"process", [] { return Process("$PROCESS$ echo hi"); }},
      {"arithmetic", [] { return Arith(QZ_ARITH_OP_ADD, Value(1), Field(QZ_FVA_FIELD)); }},
      {"nested arithmetic",
       [] { return Arith(QZ_ARITH_OP_MULTIPLY, Arith(QZ_ARITH_OP_SUBTRACT, Value(9), Value(4)), Process("p")); }},
      {"negation", [] { return Arith(QZ_ARITH_OP_NEGATE, QZAssignStruct{}, Value(3)); }},
      {"function", [] { return Function(17, {Value(1), Field(QZ_FVA_FIELD), Process("x")}); }},
      {"function without parameters", [] { return Function(4, {}); }},
      {"DDE", [] { return Dde(); }},
      {"SQL", [] { return Sql(); }},
      {"filter API", [] { return FilterApi({Value(8), Sql(), Function(2, {Value(5)})}); }},
      {"unknown kind",
       [] {
         QZAssignStruct a{};
         a.assignType = 9;
         return a;
       }},
  };
  for (const KindCase &c : kCases) {
    SCOPED_TRACE(c.name);
    QZAssignStruct in = c.make();
    jobject o = JAssignInfo::NewObject(&in);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(CallInt(o, objc::JAssignInfo, objm::JAssignInfo::getAssignType), static_cast<jint>(in.assignType));
    QZAssignStruct back{};
    ASSERT_EQ(JAssignInfo::GetQZStruct(o, &back), &back);
    EXPECT_EQ(back.assignType, in.assignType);
    EXPECT_EQ(TextOf(back), TextOf(in));
    FreeQZAssignStruct(&in, QZ_FALSE);
    FreeQZAssignStruct(&back, QZ_FALSE);
    env->DeleteLocalRef(o);
  }
}

/* Tags 6 and 54 to 56 carry a currency part, owned by the record either
 * way (the run leaks nothing); 99 carries no detail at all. */
TEST_F(Assign, FieldSourcesByTag) {
  for (uint32_t tag : {QZ_FVA_CURRENCY_FIELD, QZ_FVA_CURRENCY_FIELD_TRAN, QZ_FVA_CURRENCY_FIELD_DB,
                       QZ_FVA_CURRENCY_FIELD_CURRENT}) {
    SCOPED_TRACE(tag);
    QZAssignStruct in = Field(tag);
    jobject o = JAssignFieldInfo::NewObject(in.u.field);
    jobject part = CallObj(o, objc::JAssignFieldInfo, objm::JAssignFieldInfo::getCurrencyPart);
    EXPECT_NE(part, nullptr);
    QZAssignFieldStruct back{};
    JAssignFieldInfo::GetQZStruct(o, &back);
    EXPECT_EQ(back.tag, tag);
    ASSERT_NE(back.u.currencyField, nullptr);
    EXPECT_EQ(back.u.currencyField->fieldId, 9u);
    EXPECT_EQ(back.u.currencyField->partTag, static_cast<QZULong32>(QZ_CURRENCY_PART_FUNCTIONAL));
    EXPECT_STREQ(back.u.currencyField->currencyCode, "EUR");
    QZAssignFieldStruct copy{};
    ASSERT_EQ(CopyQZAssignFieldStruct(&copy, &back), 0);
    ASSERT_NE(copy.u.currencyField, nullptr);
    EXPECT_NE(copy.u.currencyField, back.u.currencyField);
    FreeQZAssignFieldStruct(&copy, QZ_FALSE);
    FreeQZAssignFieldStruct(&back, QZ_FALSE);
    FreeQZAssignStruct(&in, QZ_FALSE);
    env->DeleteLocalRef(part);
    env->DeleteLocalRef(o);
  }
  QZAssignFieldStruct odd{};
  odd.tag = QZ_FVA_FIELD_CURRENT;
  odd.u.fieldId = 77;
  jobject o = JAssignFieldInfo::NewObject(&odd);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(CallInt(o, objc::JAssignFieldInfo, objm::JAssignFieldInfo::getFieldId), 0);
  QZAssignFieldStruct back{};
  JAssignFieldInfo::GetQZStruct(o, &back);
  EXPECT_EQ(back.tag, static_cast<QZULong32>(QZ_FVA_FIELD_CURRENT));
  EXPECT_EQ(back.u.fieldId, 0u);
}

TEST_F(Assign, StatusHistoryWithoutDetailKeepsTheOptionsZero) {
  jobject o = Make(objc::JAssignFieldInfo, objm::JAssignFieldInfo::init_9);
  CallVoid(o, objc::JAssignFieldInfo, objm::JAssignFieldInfo::setTag, static_cast<jint>(QZ_FVA_STAT_HISTORY));
  CallVoid(o, objc::JAssignFieldInfo, objm::JAssignFieldInfo::setNoMatchOption, static_cast<jlong>(2));
  CallVoid(o, objc::JAssignFieldInfo, objm::JAssignFieldInfo::setMultiMatchOption, static_cast<jlong>(3));
  QZAssignFieldStruct back{};
  JAssignFieldInfo::GetQZStruct(o, &back);
  EXPECT_EQ(back.tag, static_cast<QZULong32>(QZ_FVA_STAT_HISTORY));
  EXPECT_EQ(back.noMatchOption, 0u);
  EXPECT_EQ(back.multiMatchOption, 0u);
}

/* Unsigned 32-bit members arrive widened with zeros; a Java long comes back
 * as its low 32 bits. Server names are cut to 64 bytes, names to 254. */
TEST_F(Assign, WideningAndBoundedTexts) {
  QZAssignStruct in = Sql();
  in.u.sql->noMatchOption = 0xFFFFFFFFu;
  jobject o = JAssignSQLInfo::NewObject(in.u.sql);
  EXPECT_EQ(CallLong(o, objc::JAssignSQLInfo, objm::JAssignSQLInfo::getNoMatchOption), 4294967295LL);
  CallVoid(o, objc::JAssignSQLInfo, objm::JAssignSQLInfo::setMultiMatchOption, static_cast<jlong>(4294967296LL));
  CallVoid(o, objc::JAssignSQLInfo, objm::JAssignSQLInfo::setValueIndex, static_cast<jlong>(4294967297LL));
  std::string longName(300, 'n');
  CallVoid(o, objc::JAssignSQLInfo, objm::JAssignSQLInfo::setServer, Str(longName.c_str()));
  QZAssignSQLStruct back{};
  JAssignSQLInfo::GetQZStruct(o, &back);
  EXPECT_EQ(back.noMatchOption, 0xFFFFFFFFu);
  EXPECT_EQ(back.multiMatchOption, 0u);
  EXPECT_EQ(back.valueIndex, 1u);
  EXPECT_EQ(std::string(back.server), longName.substr(0, 64));
  FreeQZAssignSQLStruct(&back, QZ_FALSE);
  FreeQZAssignStruct(&in, QZ_FALSE);

  jobject api = Make(objc::JAssignFilterApiInfo, objm::JAssignFilterApiInfo::init_4, Str(longName.c_str()),
                     nullptr, static_cast<jlong>(-1));
  QZAssignFilterApiStruct filter{};
  JAssignFilterApiInfo::GetQZStruct(api, &filter);
  EXPECT_EQ(std::string(filter.serviceName), longName.substr(0, 254));
  EXPECT_EQ(filter.valueIndex, 0xFFFFFFFFu);
  EXPECT_EQ(filter.inputValues.numItems, 0u);
  EXPECT_EQ(filter.inputValues.assignList, nullptr);

  jobject field = Make(objc::JAssignFieldInfo, objm::JAssignFieldInfo::init_9);
  CallVoid(field, objc::JAssignFieldInfo, objm::JAssignFieldInfo::setServer, Str(longName.c_str()));
  CallVoid(field, objc::JAssignFieldInfo, objm::JAssignFieldInfo::setTag, static_cast<jint>(QZ_FVA_FIELD));
  QZAssignFieldStruct source{};
  JAssignFieldInfo::GetQZStruct(field, &source);
  EXPECT_EQ(std::string(source.server), longName.substr(0, 64));
}

TEST_F(Assign, ProcessTextsAndMissingSubRecords) {
  QZAssignStruct none = Process(nullptr);
  jobject o = JAssignInfo::NewObject(&none);
  EXPECT_EQ(CallObj(o, objc::JAssignInfo, objm::JAssignInfo::getProcess), nullptr);
  QZAssignStruct back{};
  JAssignInfo::GetQZStruct(o, &back);
  EXPECT_EQ(back.assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_PROCESS));
  EXPECT_EQ(back.u.process, nullptr);

  jobject empty = AssignInfoOf(QZ_ASSIGN_TYPE_PROCESS, objm::JAssignInfo::m_process, Str(""));
  JAssignInfo::GetQZStruct(empty, &back);
  ASSERT_NE(back.u.process, nullptr);
  EXPECT_STREQ(back.u.process, "");
  FreeQZAssignStruct(&back, QZ_FALSE);

  /* Every kind that owns a sub-record gets one, all zero for a null Java
   * member. */
  for (int kind : {QZ_ASSIGN_TYPE_FIELD, QZ_ASSIGN_TYPE_ARITH, QZ_ASSIGN_TYPE_FUNCTION, QZ_ASSIGN_TYPE_DDE,
                   QZ_ASSIGN_TYPE_SQL, QZ_ASSIGN_TYPE_FILTER_API}) {
    SCOPED_TRACE(kind);
    jobject bare = AssignInfoOf(kind);
    QZAssignStruct sub{};
    JAssignInfo::GetQZStruct(bare, &sub);
    EXPECT_EQ(sub.assignType, static_cast<QZULong32>(kind));
    EXPECT_NE(sub.u.field, nullptr);
    if (kind == QZ_ASSIGN_TYPE_FIELD) {
      QZAssignFieldStruct zero{};
      EXPECT_EQ(memcmp(sub.u.field, &zero, sizeof zero), 0);
    }
    FreeQZAssignStruct(&sub, QZ_FALSE);
    env->DeleteLocalRef(bare);
  }
  /* A kind above 8 keeps only the kind. */
  jobject odd = AssignInfoOf(12, objm::JAssignInfo::m_process, Str("ignored"));
  QZAssignStruct unknown{};
  JAssignInfo::GetQZStruct(odd, &unknown);
  EXPECT_EQ(unknown.assignType, 12u);
  EXPECT_EQ(unknown.u.process, nullptr);
}

/* Lists: a null array pointer gives null, a count of 0 an empty array; a
 * null element ends the walk back with the count kept; an array and a
 * java.util.List of the same elements read alike. */
TEST_F(Assign, ListsAsArraysAndLists) {
  QZFunctionAssignStruct bare{};
  bare.functionCode = 3;
  jobject noArray = JFunctionAssignInfo::NewObject(&bare);
  EXPECT_EQ(CallObj(noArray, objc::JFunctionAssignInfo, objm::JFunctionAssignInfo::getParameterList), nullptr);
  QZAssignStruct slot{};
  bare.parameterList.assignList = &slot;
  jobject emptyArray = JFunctionAssignInfo::NewObject(&bare);
  jobject params = CallObj(emptyArray, objc::JFunctionAssignInfo, objm::JFunctionAssignInfo::getParameterList);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(Length(params), 0);
  QZFunctionAssignStruct functions[2] = {bare, bare};
  functions[0].parameterList.assignList = nullptr;
  jobject both = JFunctionAssignInfo::NewObjects(functions, 2);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(Length(both), 2);

  QZAssignStruct three[3] = {Value(1), Value(2), Process("three")};
  jobjectArray array = JAssignInfo::NewObjects(three, 3);
  ASSERT_NE(array, nullptr);
  jobject list = ArrayToList(env, array);
  for (jobject items : {static_cast<jobject>(array), list}) {
    QZAssignStruct *entries = reinterpret_cast<QZAssignStruct *>(1);
    QZULong32 count = 99;
    ASSERT_NE(JAssignInfo::GetQZList(items, &entries, &count), nullptr);
    ASSERT_EQ(count, 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(TextOf(entries[i]), TextOf(three[i]));
    }
    QZAssignList owned{count, entries};
    FreeQZAssignList(&owned, QZ_FALSE);
  }
  env->SetObjectArrayElement(array, 1, nullptr);
  QZAssignList gap{};
  JAssignInfo::GetQZList(array, &gap.assignList, &gap.numItems);
  ASSERT_EQ(gap.numItems, 3u);
  EXPECT_EQ(gap.assignList[0].assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_VALUE));
  EXPECT_EQ(gap.assignList[1].assignType, 0u);
  EXPECT_EQ(gap.assignList[2].assignType, 0u);
  FreeQZAssignList(&gap, QZ_FALSE);
  QZULong32 untouched = 7;
  QZAssignStruct *none = &slot;
  EXPECT_EQ(JAssignInfo::GetQZList(nullptr, &none, &untouched), nullptr);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(untouched, 7u);
  for (QZAssignStruct &a : three) {
    FreeQZAssignStruct(&a, QZ_FALSE);
  }
}

/* Set-fields pairs, a thousand of them, within one local frame each way. */
TEST_F(Assign, FieldAssignListsOfAThousand) {
  QZFieldAssignList in{};
  in.numItems = 1000;
  in.fieldAssignList = static_cast<QZFieldAssignStruct *>(calloc(1000, sizeof(QZFieldAssignStruct)));
  for (int i = 0; i < 1000; ++i) {
    in.fieldAssignList[i].fieldId = 536870913 + i;
    in.fieldAssignList[i].assignment =
        i % 3 == 0 ? Value(i) : i % 3 == 1 ? Field(QZ_FVA_FIELD) : Arith(QZ_ARITH_OP_ADD, Value(i), Process("p"));
  }
  qzjni_test::LocalRefCount refs(env);
  jobjectArray array = JFieldAssignInfo::NewObjects(&in);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(refs.Live(), 1);
  EXPECT_LT(refs.Peak(), 100);
  jobject list = ArrayToList(env, array);
  for (jobject items : {static_cast<jobject>(array), list}) {
    QZFieldAssignList back{};
    JFieldAssignInfo::GetQZList(items, &back);
    ASSERT_EQ(back.numItems, 1000u);
    for (int i = 0; i < 1000; i += 97) {
      EXPECT_EQ(back.fieldAssignList[i].fieldId, in.fieldAssignList[i].fieldId);
      EXPECT_EQ(TextOf(back.fieldAssignList[i].assignment), TextOf(in.fieldAssignList[i].assignment));
    }
    FreeQZFieldAssignList(&back, QZ_FALSE);
  }
  EXPECT_LT(refs.Peak(), 100);
  FreeQZFieldAssignList(&in, QZ_FALSE);
}

/* A negation uses its right operand alone. Its left one goes to Java when
 * it owns nothing; from Java it stays cleared, since the record's release
 * never frees a negation's left operand (a left process text would leak). */
TEST_F(Assign, NegationLeavesItsLeftOperandCleared) {
  jobject left = AssignInfoOf(QZ_ASSIGN_TYPE_PROCESS, objm::JAssignInfo::m_process, Str("unused"));
  QZAssignStruct three = Value(3);
  jobject right = JAssignInfo::NewObject(&three);
  jobject op = Make(objc::JArithOpAssignInfo, objm::JArithOpAssignInfo::init_4,
                    static_cast<jlong>(QZ_ARITH_OP_NEGATE), left, right);
  QZArithOpAssignStruct back{};
  ASSERT_EQ(JArithOpAssignInfo::GetQZStruct(op, &back), &back);
  EXPECT_EQ(back.operation, static_cast<QZULong32>(QZ_ARITH_OP_NEGATE));
  EXPECT_EQ(back.operandLeft.assignType, 0u);
  EXPECT_EQ(back.operandLeft.u.process, nullptr);
  EXPECT_EQ(back.operandRight.u.value.u.intVal, 3);
  FreeQZArithOpAssignStruct(&back, QZ_FALSE);

  QZArithOpAssignStruct negation{};
  negation.operation = QZ_ARITH_OP_NEGATE;
  negation.operandRight = three;
  jobject out = JArithOpAssignInfo::NewObject(&negation);
  jobject outLeft = CallObj(out, objc::JArithOpAssignInfo, objm::JArithOpAssignInfo::getOperandLeft);
  ASSERT_NE(outLeft, nullptr);
  EXPECT_EQ(CallInt(outLeft, objc::JAssignInfo, objm::JAssignInfo::getAssignType), 0);
}

/* "1 + (1 + (1 + ...))" as deep as `depth`, built without recursion. */
QZAssignStruct Chain(int depth) {
  QZAssignStruct top = Value(1);
  for (int i = 0; i < depth; ++i) {
    top = Arith(QZ_ARITH_OP_ADD, Value(1), top);
  }
  return top;
}

TEST_F(Assign, NestingIsBounded) {
  /* Within the bound: converted whole, one local reference left. */
  QZAssignStruct deep = Chain(kMaxAssignNesting - 1);
  {
    qzjni_test::LocalRefCount refs(env);
    jobject o = JAssignInfo::NewObject(&deep);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(refs.Live(), 1);
    QZAssignStruct back{};
    ASSERT_NE(JAssignInfo::GetQZStruct(o, &back), nullptr);
    EXPECT_EQ(TextOf(back), TextOf(deep));
    FreeQZAssignStruct(&back, QZ_FALSE);
    env->DeleteLocalRef(o);
  }
  FreeQZAssignStruct(&deep, QZ_FALSE);

  /* Beyond it: the whole conversion fails, and the next one is unharmed. */
  QZAssignStruct deeper = Chain(5 * kMaxAssignNesting);
  EXPECT_EQ(JAssignInfo::NewObject(&deeper), nullptr);
  FreeQZAssignStruct(&deeper, QZ_FALSE);
  QZAssignStruct small = Arith(QZ_ARITH_OP_ADD, Value(1), Value(2));
  jobject fine = JAssignInfo::NewObject(&small);
  EXPECT_NE(fine, nullptr);
  FreeQZAssignStruct(&small, QZ_FALSE);

  /* A Java assignment that holds itself (through arithmetic, and through
   * function parameters) fails cleanly: released, zeroed, null. */
  jobject self = AssignInfoOf(QZ_ASSIGN_TYPE_ARITH);
  jobject op = Make(objc::JArithOpAssignInfo, objm::JArithOpAssignInfo::init_4, static_cast<jlong>(QZ_ARITH_OP_ADD),
                    self, self);
  CallVoid(self, objc::JAssignInfo, objm::JAssignInfo::setArithOp, op);
  QZAssignStruct cyclic = Value(5);
  EXPECT_EQ(JAssignInfo::GetQZStruct(self, &cyclic), nullptr);
  EXPECT_EQ(cyclic.assignType, 0u);
  EXPECT_EQ(cyclic.u.arithOp, nullptr);

  jobject call = AssignInfoOf(QZ_ASSIGN_TYPE_FUNCTION);
  jobject function = Make(objc::JFunctionAssignInfo, objm::JFunctionAssignInfo::init_3, static_cast<jlong>(1),
                          nullptr);
  jobjectArray own = env->NewObjectArray(1, ClassOf(objc::JAssignInfo), call);
  CallVoid(function, objc::JFunctionAssignInfo, objm::JFunctionAssignInfo::setParameterList, own);
  CallVoid(call, objc::JAssignInfo, objm::JAssignInfo::setFunction, function);
  QZFieldAssignStruct pair{};
  pair.fieldId = 8;
  jobject holder = Make(objc::JFieldAssignInfo, objm::JFieldAssignInfo::init_2);
  CallVoid(holder, objc::JFieldAssignInfo, objm::JFieldAssignInfo::setFieldId, static_cast<jint>(8));
  CallVoid(holder, objc::JFieldAssignInfo, objm::JFieldAssignInfo::setAssignment, call);
  ASSERT_EQ(JFieldAssignInfo::GetQZStruct(holder, &pair), &pair);
  EXPECT_EQ(pair.fieldId, 8u);
  EXPECT_EQ(pair.assignment.assignType, 0u);
  FreeQZFieldAssignStruct(&pair, QZ_FALSE);
}

}  // namespace
