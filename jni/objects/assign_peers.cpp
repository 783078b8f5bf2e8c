/*
 * Assignments both ways: the assignment by kind (the arms of the structures
 * library's assignment union), field/assignment pairs, the field of another
 * entry, arithmetic, functions, SQL, filter-API services and DDE requests.
 * Every Java long of these classes mirrors an unsigned 32-bit member: it is
 * widened with zeros on the way out and cut to its low 32 bits on the way
 * back.
 */
#include "assign_peers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/stack_room.h"
#include "jni_text.h"
#include "structs/union_arms.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

namespace am = objm::JAssignInfo;
using qz::structs::ArmMember;
using qz::structs::FindArm;
using qz::structs::UnionArm;

jlong Widen(QZULong32 v) { return static_cast<jlong>(v); }
QZULong32 Low(jlong v) { return static_cast<QZULong32>(v); }

/* An owned text from a String member (null for null); the reference is
 * deleted. */
char *OwnedText(const ObjPeer &p, jobject object, int row) { return TakeText(p.env, p.ObjField(object, row)); }
/* A fixed-size text (at most size - 1 bytes) from a String member. */
void BoundedText(const ObjPeer &p, jobject object, int row, char *buffer, int size) {
  TakeText(p.env, p.ObjField(object, row), buffer, size);
}

/* A zeroed record for an owned sub-record: stored in *place before the Java
 * object is looked at; null (and *place null) when memory ran out. */
template <class T>
T *Allocate(T **place) {
  if (place == nullptr) {
    return nullptr;
  }
  *place = static_cast<T *>(std::calloc(1, sizeof(T)));
  return *place;
}

/* ---- nesting ---- */

/* The levels of assignment the calling thread is converting, and whether
 * the conversion in progress went too deep. Once it has, every level stops
 * at once, so that a cyclic Java object costs no more than one walk down. */
thread_local int tLevels = 0;
thread_local bool tTooDeep = false;

class Nesting {
 public:
  Nesting() : m_outermost(tLevels == 0) {
    if (m_outermost) {
      tTooDeep = false;
    }
    ++tLevels;
    if (!tTooDeep && (tLevels > kMaxAssignNesting || qz::StackNearlyFull())) {
      tTooDeep = true;
    }
  }
  ~Nesting() { --tLevels; }
  Nesting(const Nesting &) = delete;
  Nesting &operator=(const Nesting &) = delete;
  bool TooDeep() const { return tTooDeep; }
  /* True at the outermost level of a conversion that went too deep: that
   * level undoes its work and says so. */
  bool FailsHere() const {
    if (m_outermost && tTooDeep) {
      std::fprintf(stderr, "qzjni: an assignment nests deeper than %d levels; it is not converted\n",
                   kMaxAssignNesting);
      return true;
    }
    return false;
  }

 private:
  bool m_outermost;
};

/* ---- the kinds ----
 *
 * What an AssignInfo carries for each assignment kind: the Java member the
 * kind's union member goes to (by field write, or through a setter) and the
 * conversions of that member. The union member itself is found through the
 * kind's arm in the assignment union. */
struct KindPeer {
  QZULong32 kind;
  int field;  /* the AssignInfo field read back from Java */
  int setter; /* the setter used on the way out, or -1: a field write */
  jobject (*toJava)(const void *member);
  void (*fromJava)(jobject object, void *member);
};

template <class Peer, class T>
jobject BlockToJava(const void *member) {
  return Peer::NewObject(*static_cast<T *const *>(member));
}
template <class Peer, class T>
void BlockFromJava(jobject object, void *member) {
  Peer::GetQZStruct(object, static_cast<T **>(member));
}

jobject ValueToJava(const void *member) { return JValue::NewObject(static_cast<const QZValueStruct *>(member)); }
void ValueFromJava(jobject object, void *member) {
  JValue::GetQZStruct(object, static_cast<QZValueStruct *>(member));
}
jobject TextToJava(const void *member) { return CharToJString(*static_cast<char *const *>(member)); }
void TextFromJava(jobject object, void *member) {
  if (object != nullptr) {
    jStringToChars(static_cast<jstring>(object), static_cast<char **>(member));
  }
}

const KindPeer kKinds[] = {
    {QZ_ASSIGN_TYPE_VALUE, am::m_value, -1, ValueToJava, ValueFromJava},
    {QZ_ASSIGN_TYPE_FIELD, am::m_field, -1, BlockToJava<JAssignFieldInfo, QZAssignFieldStruct>,
     BlockFromJava<JAssignFieldInfo, QZAssignFieldStruct>},
    {QZ_ASSIGN_TYPE_PROCESS, am::m_process, am::setProcess, TextToJava, TextFromJava},
    {QZ_ASSIGN_TYPE_ARITH, am::m_arithOp, -1, BlockToJava<JArithOpAssignInfo, QZArithOpAssignStruct>,
     BlockFromJava<JArithOpAssignInfo, QZArithOpAssignStruct>},
    {QZ_ASSIGN_TYPE_FUNCTION, am::m_function, -1, BlockToJava<JFunctionAssignInfo, QZFunctionAssignStruct>,
     BlockFromJava<JFunctionAssignInfo, QZFunctionAssignStruct>},
    {QZ_ASSIGN_TYPE_DDE, am::m_dde, -1, BlockToJava<JDDEAction, QZDDEStruct>, BlockFromJava<JDDEAction, QZDDEStruct>},
    {QZ_ASSIGN_TYPE_SQL, am::m_sql, -1, BlockToJava<JAssignSQLInfo, QZAssignSQLStruct>,
     BlockFromJava<JAssignSQLInfo, QZAssignSQLStruct>},
    {QZ_ASSIGN_TYPE_FILTER_API, am::m_filterApi, -1, BlockToJava<JAssignFilterApiInfo, QZAssignFilterApiStruct>,
     BlockFromJava<JAssignFilterApiInfo, QZAssignFilterApiStruct>},
};

/* The kind's conversions and its arm, or false for a kind that carries
 * nothing (0 and unknown kinds). */
bool FindKind(QZULong32 kind, const KindPeer *&peer, const UnionArm *&arm) {
  arm = FindArm(qz::structs::kAssignUnion, kind);
  for (const KindPeer &k : kKinds) {
    if (k.kind == kind) {
      peer = &k;
      return arm != nullptr;
    }
  }
  return false;
}

/* Runs make() inside a local frame of its own and keeps only its result. */
template <class Make>
jobject InFrame(JNIEnv *env, Make make) {
  if (env->PushLocalFrame(16) != 0) {
    ClearJNIException(env, true);
    return nullptr;
  }
  jobject result = make();
  return env->PopLocalFrame(result);
}

}  // namespace

/* ---- AssignInfo ---- */

jobject JAssignInfo::NewObject(const QZAssignStruct *assign) {
  ObjPeer p(objc::JAssignInfo);
  if (assign == nullptr || !p) {
    return nullptr;
  }
  Nesting level;
  if (level.TooDeep()) {
    level.FailsHere();
    return nullptr;
  }
  jobject o = InFrame(p.env, [&]() -> jobject {
    jobject object = p.New(am::init_9);
    if (object == nullptr) {
      return nullptr;
    }
    JAssignInfo info(object);
    info.setAssignType(static_cast<jint>(assign->assignType));
    const KindPeer *kind = nullptr;
    const UnionArm *arm = nullptr;
    if (!p.threw && FindKind(assign->assignType, kind, arm)) {
      jobject member = kind->toJava(ArmMember<char>(assign, *arm));
      if (kind->setter >= 0) {
        p.Void(object, kind->setter, member);
      } else {
        p.env->SetObjectField(object, p.F(kind->field), member);
        p.Done(0);
      }
      DropLocal(p.env, member);
    }
    ReportJNIException();
    return object;
  });
  if (level.FailsHere()) {
    DropLocal(p.env, o);
    return nullptr;
  }
  return o;
}

jobjectArray JAssignInfo::NewObjects(const QZAssignStruct *assigns, QZULong32 count) {
  ObjPeer p(objc::JAssignInfo);
  if (assigns == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(count), [&](int i) { return NewObject(&assigns[i]); });
}

QZAssignStruct *JAssignInfo::GetQZStruct(jobject object, QZAssignStruct *assign) {
  ObjPeer p(objc::JAssignInfo);
  if (assign == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  Nesting level;
  std::memset(assign, 0, sizeof *assign);
  if (level.TooDeep()) {
    level.FailsHere();
    return nullptr;
  }
  {
    LocalFrame frame(p.env, 16);
    assign->assignType = static_cast<QZULong32>(p.Int(object, am::getAssignType));
    const KindPeer *kind = nullptr;
    const UnionArm *arm = nullptr;
    if (!p.threw && FindKind(assign->assignType, kind, arm)) {
      jobject member = p.ObjField(object, kind->field);
      kind->fromJava(member, ArmMember<char>(assign, *arm));
      DropLocal(p.env, member);
    }
  }
  if (level.FailsHere()) {
    FreeQZAssignStruct(assign, QZ_FALSE);
    std::memset(assign, 0, sizeof *assign);
    return nullptr;
  }
  return assign;
}

QZAssignStruct *JAssignInfo::GetQZList(jobject items, QZAssignStruct **assigns, QZULong32 *count) {
  if (assigns == nullptr || count == nullptr) {
    return nullptr;
  }
  *assigns = nullptr;
  if (items == nullptr) {
    return nullptr;
  }
  *count = 0;
  ReadArray(GetJNIEnv(), items, *count, *assigns, [](jobject item, QZAssignStruct &entry) { GetQZStruct(item, &entry); });
  ReportJNIException();
  return *assigns;
}

void JAssignInfo::setAssignType(int kind) const {
  ObjPeer p(objc::JAssignInfo);
  if (p && m_object != nullptr) {
    p.Void(m_object, am::setAssignType, static_cast<jint>(kind));
  }
}

void JAssignInfo::setProcess(const char *process) const {
  ObjPeer p(objc::JAssignInfo);
  if (p && m_object != nullptr) {
    jobject text = CharToJString(process);
    p.Void(m_object, am::setProcess, text);
    DropLocal(p.env, text);
  }
}

/* ---- FieldAssignInfo ---- */

jobject JFieldAssignInfo::NewObject(const QZFieldAssignStruct *pair) {
  ObjPeer p(objc::JFieldAssignInfo);
  if (pair == nullptr || !p) {
    return nullptr;
  }
  jobject o = p.New(objm::JFieldAssignInfo::init_2);
  if (o == nullptr) {
    return nullptr;
  }
  JFieldAssignInfo info(o);
  info.setFieldId(static_cast<int>(pair->fieldId));
  info.setAssignment(&pair->assignment);
  ReportJNIException();
  return o;
}

jobjectArray JFieldAssignInfo::NewObjects(const QZFieldAssignList *list) {
  ObjPeer p(objc::JFieldAssignInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->fieldAssignList[i]); });
}

QZFieldAssignStruct *JFieldAssignInfo::GetQZStruct(jobject object, QZFieldAssignStruct *pair) {
  namespace m = objm::JFieldAssignInfo;
  ObjPeer p(objc::JFieldAssignInfo);
  if (pair == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  std::memset(pair, 0, sizeof *pair);
  pair->fieldId = static_cast<QZInternalId>(p.Int(object, m::getFieldId));
  jobject assign = p.ObjField(object, m::m_assignment);
  JAssignInfo::GetQZStruct(assign, &pair->assignment);
  DropLocal(p.env, assign);
  return pair;
}

QZFieldAssignList *JFieldAssignInfo::GetQZList(jobject items, QZFieldAssignList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  list->numItems = 0;
  list->fieldAssignList = nullptr;
  if (items == nullptr) {
    return list;
  }
  ReadArray(GetJNIEnv(), items, list->numItems, list->fieldAssignList,
            [](jobject item, QZFieldAssignStruct &entry) { GetQZStruct(item, &entry); });
  ReportJNIException();
  return list;
}

void JFieldAssignInfo::setFieldId(int fieldId) const {
  ObjPeer p(objc::JFieldAssignInfo);
  if (p && m_object != nullptr) {
    p.Void(m_object, objm::JFieldAssignInfo::setFieldId, static_cast<jint>(fieldId));
  }
}

void JFieldAssignInfo::setAssignment(const QZAssignStruct *assign) const {
  ObjPeer p(objc::JFieldAssignInfo);
  if (p && m_object != nullptr) {
    jobject info = JAssignInfo::NewObject(assign);
    p.Void(m_object, objm::JFieldAssignInfo::setAssignment, info);
    DropLocal(p.env, info);
  }
}

/* ---- AssignFieldInfo ---- */

namespace {

bool IsCurrencyTag(QZULong32 tag) {
  return tag == QZ_FVA_CURRENCY_FIELD || tag == QZ_FVA_CURRENCY_FIELD_TRAN || tag == QZ_FVA_CURRENCY_FIELD_DB ||
         tag == QZ_FVA_CURRENCY_FIELD_CURRENT;
}

}  // namespace

jobject JAssignFieldInfo::NewObject(const QZAssignFieldStruct *field) {
  namespace m = objm::JAssignFieldInfo;
  ObjPeer p(objc::JAssignFieldInfo);
  if (field == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(field->server);
  jobject schema = CharToJString(field->schema);
  jobject qualifier = field->qualifier.operation == 0 ? nullptr : QualifierToJava(&field->qualifier);
  jint tag = static_cast<jint>(field->tag);
  jobject o = nullptr;
  if (field->tag == QZ_FVA_FIELD) {
    o = p.New(m::init_10, server, schema, qualifier, tag, static_cast<jint>(field->u.fieldId), nullptr,
              Widen(field->noMatchOption), Widen(field->multiMatchOption));
  } else {
    /* The detail of the tag; other tags carry none (not even a field id). */
    jobject detail = nullptr;
    if (field->tag == QZ_FVA_STAT_HISTORY) {
      detail = JStatusHistoryValue::NewObject(&field->u.statHistory);
    } else if (IsCurrencyTag(field->tag)) {
      detail = JCurrencyPartInfo::NewObject(field->u.currencyField);
    }
    o = p.New(m::init_11, server, schema, qualifier, tag, detail, Widen(field->noMatchOption),
              Widen(field->multiMatchOption));
    DropLocal(p.env, detail);
  }
  DropLocals(p.env, {server, schema, qualifier});
  return o;
}

QZAssignFieldStruct *JAssignFieldInfo::GetQZStruct(jobject object, QZAssignFieldStruct *field) {
  namespace m = objm::JAssignFieldInfo;
  if (field == nullptr) {
    return nullptr;
  }
  std::memset(field, 0, sizeof *field);
  ObjPeer p(objc::JAssignFieldInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  /* Each read from Java that raises ends the conversion there; what was
   * read so far stays. */
  BoundedText(p, object, m::m_server, field->server, sizeof field->server);
  BoundedText(p, object, m::m_schema, field->schema, sizeof field->schema);
  if (p.threw) {
    return field;
  }
  jobject qualifier = p.ObjField(object, m::m_qualifier);
  QualifierFromJava(qualifier, field->qualifier);
  DropLocal(p.env, qualifier);
  if (p.threw) {
    return field;
  }
  field->tag = static_cast<QZULong32>(p.Int(object, m::getTag));
  if (p.threw) {
    return field;
  }
  if (field->tag == QZ_FVA_FIELD) {
    field->u.fieldId = static_cast<QZInternalId>(p.Int(object, m::getFieldId));
  } else if (field->tag == QZ_FVA_STAT_HISTORY) {
    jobject history = p.ObjField(object, m::m_statHistory);
    if (history == nullptr) {
      return field; /* no status-history detail: the options stay 0 */
    }
    JStatusHistoryValue::GetQZStruct(history, &field->u.statHistory);
    DropLocal(p.env, history);
  } else if (IsCurrencyTag(field->tag)) {
    jobject part = p.ObjField(object, m::m_currencyPart);
    if (Allocate(&field->u.currencyField) != nullptr) {
      JCurrencyPartInfo::GetQZCurrencyPart(part, *field->u.currencyField);
    }
    DropLocal(p.env, part);
  }
  if (p.threw) {
    return field;
  }
  field->noMatchOption = Low(p.Long(object, m::getNoMatchOption));
  if (!p.threw) {
    field->multiMatchOption = Low(p.Long(object, m::getMultiMatchOption));
  }
  return field;
}

QZAssignFieldStruct *JAssignFieldInfo::GetQZStruct(jobject object, QZAssignFieldStruct **field) {
  QZAssignFieldStruct *record = Allocate(field);
  return record == nullptr ? nullptr : GetQZStruct(object, record);
}

/* ---- ArithOpAssignInfo ---- */

namespace {

/* Whether an operation uses its left operand (a negation does not: its
 * left operand is never released by the structure's release). */
bool UsesLeft(QZULong32 operation) { return qz::structs::ArithUsesLeft(qz::structs::kAssignArithUnion, operation); }

}  // namespace

jobject JArithOpAssignInfo::NewObject(const QZArithOpAssignStruct *op) {
  ObjPeer p(objc::JArithOpAssignInfo);
  if (op == nullptr || !p) {
    return nullptr;
  }
  jobject right = JAssignInfo::NewObject(&op->operandRight);
  /* The unused left side of a negation goes along only when it owns
   * nothing (anything it pointed to would not be the record's). */
  bool left_kept = UsesLeft(op->operation) ||
                   !qz::structs::TagOwnsMemory(qz::structs::kAssignUnion, op->operandLeft.assignType);
  jobject left = left_kept ? JAssignInfo::NewObject(&op->operandLeft) : nullptr;
  jobject o = p.New(objm::JArithOpAssignInfo::init_4, Widen(op->operation), left, right);
  DropLocals(p.env, {left, right});
  return o;
}

QZArithOpAssignStruct *JArithOpAssignInfo::GetQZStruct(jobject object, QZArithOpAssignStruct *op) {
  namespace m = objm::JArithOpAssignInfo;
  ObjPeer p(objc::JArithOpAssignInfo);
  if (op == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  std::memset(op, 0, sizeof *op);
  op->operation = Low(p.Long(object, m::getOperation));
  if (p.threw) {
    return op;
  }
  /* A negation's left operand stays cleared: the record's release would
   * never free what it held. */
  if (UsesLeft(op->operation)) {
    jobject left = p.ObjField(object, m::m_operandLeft);
    JAssignInfo::GetQZStruct(left, &op->operandLeft);
    DropLocal(p.env, left);
  }
  jobject right = p.ObjField(object, m::m_operandRight);
  JAssignInfo::GetQZStruct(right, &op->operandRight);
  DropLocal(p.env, right);
  return op;
}

QZArithOpAssignStruct *JArithOpAssignInfo::GetQZStruct(jobject object, QZArithOpAssignStruct **op) {
  QZArithOpAssignStruct *record = Allocate(op);
  return record == nullptr ? nullptr : GetQZStruct(object, record);
}

/* ---- FunctionAssignInfo ---- */

jobject JFunctionAssignInfo::NewObject(const QZFunctionAssignStruct *function) {
  ObjPeer p(objc::JFunctionAssignInfo);
  if (function == nullptr || !p) {
    return nullptr;
  }
  const QZAssignList &params = function->parameterList;
  jobject list = JAssignInfo::NewObjects(params.assignList, params.numItems);
  jobject o = p.New(objm::JFunctionAssignInfo::init_3, Widen(function->functionCode), list);
  DropLocal(p.env, list);
  return o;
}

jobjectArray JFunctionAssignInfo::NewObjects(const QZFunctionAssignStruct *functions, QZULong32 count) {
  ObjPeer p(objc::JFunctionAssignInfo);
  if (functions == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(count), [&](int i) { return NewObject(&functions[i]); });
}

QZFunctionAssignStruct *JFunctionAssignInfo::GetQZStruct(jobject object, QZFunctionAssignStruct *function) {
  namespace m = objm::JFunctionAssignInfo;
  if (function == nullptr) {
    return nullptr;
  }
  std::memset(function, 0, sizeof *function);
  ObjPeer p(objc::JFunctionAssignInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  function->functionCode = Low(p.Long(object, m::getFunctionCode));
  jobject params = p.ObjField(object, m::m_parameterList);
  JAssignInfo::GetQZList(params, &function->parameterList.assignList, &function->parameterList.numItems);
  DropLocal(p.env, params);
  return function;
}

QZFunctionAssignStruct *JFunctionAssignInfo::GetQZStruct(jobject object, QZFunctionAssignStruct **function) {
  QZFunctionAssignStruct *record = Allocate(function);
  return record == nullptr ? nullptr : GetQZStruct(object, record);
}

/* ---- AssignSQLInfo ---- */

jobject JAssignSQLInfo::NewObject(const QZAssignSQLStruct *sql) {
  ObjPeer p(objc::JAssignSQLInfo);
  if (sql == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(sql->server);
  jobject command = CharToJString(sql->sqlCommand);
  jobject o = p.New(objm::JAssignSQLInfo::init_6, server, command, Widen(sql->valueIndex),
                    Widen(sql->noMatchOption), Widen(sql->multiMatchOption));
  DropLocals(p.env, {server, command});
  return o;
}

QZAssignSQLStruct *JAssignSQLInfo::GetQZStruct(jobject object, QZAssignSQLStruct *sql) {
  namespace m = objm::JAssignSQLInfo;
  if (sql == nullptr) {
    return nullptr;
  }
  std::memset(sql, 0, sizeof *sql);
  ObjPeer p(objc::JAssignSQLInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  BoundedText(p, object, m::m_server, sql->server, sizeof sql->server);
  sql->sqlCommand = OwnedText(p, object, m::m_sqlCommand);
  sql->valueIndex = Low(p.Long(object, m::getValueIndex));
  sql->noMatchOption = Low(p.Long(object, m::getNoMatchOption));
  sql->multiMatchOption = Low(p.Long(object, m::getMultiMatchOption));
  return sql;
}

QZAssignSQLStruct *JAssignSQLInfo::GetQZStruct(jobject object, QZAssignSQLStruct **sql) {
  QZAssignSQLStruct *record = Allocate(sql);
  return record == nullptr ? nullptr : GetQZStruct(object, record);
}

/* ---- AssignFilterApiInfo ---- */

jobject JAssignFilterApiInfo::NewObject(const QZAssignFilterApiStruct *filterApi) {
  ObjPeer p(objc::JAssignFilterApiInfo);
  if (filterApi == nullptr || !p) {
    return nullptr;
  }
  jobject service = CharToJString(filterApi->serviceName);
  const QZAssignList &inputs = filterApi->inputValues;
  jobject list = JAssignInfo::NewObjects(inputs.assignList, inputs.numItems);
  jobject o = p.New(objm::JAssignFilterApiInfo::init_4, service, list, Widen(filterApi->valueIndex));
  DropLocals(p.env, {service, list});
  return o;
}

QZAssignFilterApiStruct *JAssignFilterApiInfo::GetQZStruct(jobject object, QZAssignFilterApiStruct *filterApi) {
  namespace m = objm::JAssignFilterApiInfo;
  if (filterApi == nullptr) {
    return nullptr;
  }
  std::memset(filterApi, 0, sizeof *filterApi);
  ObjPeer p(objc::JAssignFilterApiInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  BoundedText(p, object, m::m_service, filterApi->serviceName, sizeof filterApi->serviceName);
  jobject inputs = p.ObjField(object, m::m_inputValues);
  JAssignInfo::GetQZList(inputs, &filterApi->inputValues.assignList, &filterApi->inputValues.numItems);
  DropLocal(p.env, inputs);
  filterApi->valueIndex = Low(p.Long(object, m::getValueIndex));
  return filterApi;
}

QZAssignFilterApiStruct *JAssignFilterApiInfo::GetQZStruct(jobject object, QZAssignFilterApiStruct **filterApi) {
  QZAssignFilterApiStruct *record = Allocate(filterApi);
  return record == nullptr ? nullptr : GetQZStruct(object, record);
}

/* ---- DDEAction ---- */

jobject JDDEAction::NewObject(const QZDDEStruct *dde) {
  ObjPeer p(objc::JDDEAction);
  if (dde == nullptr || !p) {
    return nullptr;
  }
  jobject service = CharToJString(dde->serviceName);
  jobject topic = CharToJString(dde->topic);
  jobject item = CharToJString(dde->item);
  jobject path = CharToJString(dde->pathToProgram);
  jobject command = CharToJString(dde->command);
  jobject o = p.New(objm::JDDEAction::init_7, service, topic, item, Widen(dde->action), path, command);
  DropLocals(p.env, {service, topic, item, path, command});
  return o;
}

QZDDEStruct *JDDEAction::GetQZStruct(jobject object, QZDDEStruct *dde) {
  namespace m = objm::JDDEAction;
  if (dde == nullptr) {
    return nullptr;
  }
  std::memset(dde, 0, sizeof *dde);
  ObjPeer p(objc::JDDEAction);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  dde->serviceName = OwnedText(p, object, m::m_serviceName);
  dde->topic = OwnedText(p, object, m::m_topic);
  dde->item = OwnedText(p, object, m::m_item);
  dde->action = Low(p.Long(object, m::getAction));
  dde->pathToProgram = OwnedText(p, object, m::m_pathToProgram);
  dde->command = OwnedText(p, object, m::m_command);
  return dde;
}

QZDDEStruct *JDDEAction::GetQZStruct(jobject object, QZDDEStruct **dde) {
  QZDDEStruct *record = Allocate(dde);
  return record == nullptr ? nullptr : GetQZStruct(object, record);
}

QZJNI_END
