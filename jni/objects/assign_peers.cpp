/*
 * Assignments both ways: the assignment by kind (the arms of the structures
 * library's assignment union) and the field/assignment pairs of set-fields
 * actions; the sources of the kinds are in assign_sources.cpp.
 */
#include <cstdio>
#include <cstring>

#include "assign_internal.h"
#include "base/stack_room.h"
#include "jni_text.h"
#include "structs/union_arms.h"
#include "value_peers.h"

// Converts single assignments, arrays of them and field/assignment pairs between API structures
// and Java objects. The assignment type picks a row of kKinds and an arm of the assignment union;
// the row's function then converts the member at the arm's address, and for nested sources that
// leads back into JAssignInfo. Thread-local counters, shared by the Nesting objects on the stack,
// bound this recursion. Once the bound is passed, inner entries return early with what they have
// and the outermost one discards the whole result.
QZJNI_BEGIN

using namespace assign_detail;

/* ---- nesting ---- */

namespace {

// Entries and levels differ: for an assignment that holds an arithmetic operation with a plain
// value as operand, three entries are open at the operand but only two levels, as the arithmetic
// entry counts none.
thread_local int tEntries = 0;
thread_local int tLevels = 0;
// Stays set while the walk unwinds and is cleared only when the next outermost entry opens, so the
// outermost entry still sees a failure raised far below it.
thread_local bool tTooDeep = false;

}  // namespace

namespace assign_detail {

// The outermost test reads the count before it goes up, so only an entry that finds no other open
// on this thread passes it. With a bound of 1000, the 1001st assignment nested in one chain sets
// the flag.
Nesting::Nesting(bool level) : m_outermost(tEntries == 0), m_level(level) {
  if (m_outermost) {
    tTooDeep = false;
  }
  ++tEntries;
  tLevels += level ? 1 : 0;
  if (!tTooDeep && (tLevels > kMaxAssignNesting || qz::StackNearlyFull())) {
    tTooDeep = true;
  }
}

// The counters fall as scopes close, so siblings do not add up: 1500 plain parameters of one
// function, itself the source of an assignment, are each converted at level 2.
Nesting::~Nesting() {
  --tEntries;
  tLevels -= m_level ? 1 : 0;
}

bool Nesting::TooDeep() const { return tTooDeep; }

bool Nesting::FailsHere() const {
  if (m_outermost && tTooDeep) {
    std::fprintf(stderr, "qzjni: an assignment nests deeper than %d levels; it is not converted\n",
                 kMaxAssignNesting);
    return true;
  }
  return false;
}

}  // namespace assign_detail

namespace {

namespace am = objm::JAssignInfo;
using qz::structs::ArmMember;
using qz::structs::FindArm;
using qz::structs::UnionArm;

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
  // Both functions get the address of the union member, so for a pointer arm they get the address
  // of the pointer. The void pointers hide the type: the types a row's functions cast to must
  // match the arm's member.
  jobject (*toJava)(const void *member);
  void (*fromJava)(jobject object, void *member);
};

// For kinds whose union member points to a separate record. A null pointer goes to the peer as it
// is, and NewObject answers it with null, so the Java field becomes null.
template <class Peer, class T>
jobject BlockToJava(const void *member) {
  return Peer::NewObject(*static_cast<T *const *>(member));
}
// The double pointer selects the allocating GetQZStruct, which stores the new record in the union
// before reading Java. A partly filled record is thus already linked to its parent when the
// outermost entry releases everything.
template <class Peer, class T>
void BlockFromJava(jobject object, void *member) {
  Peer::GetQZStruct(object, static_cast<T **>(member));
}

// The value lies in the union itself, so the member's address is already the structure's address
// and no record is allocated for it here.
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

// FindKind searches by kind, so the order of rows is free. A kind needs a row here and an arm in
// the union description; without both, only the assignment type is carried over.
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
      // Set even when the arm turns out to be missing, so the outputs are meant for use only after
      // a true result.
      peer = &k;
      return arm != nullptr;
    }
  }
  return false;
}

/* Runs make() inside a local frame of its own and keeps only its result. */
template <class Make>
jobject InFrame(JNIEnv *env, Make make) {
  // Gives every nested assignment its own room for local references, so that a deep walk does not
  // pile them up in the caller's frame. When the push fails there is no frame to pop, only an
  // exception to clear.
  if (env->PushLocalFrame(16) != 0) {
    ClearJNIException(env, true);
    return nullptr;
  }
  jobject result = make();
  // Frees the frame's references and gives back one that is valid in the outer frame; the old
  // value of result is dead after this call.
  return env->PopLocalFrame(result);
}

}  // namespace

/* ---- AssignInfo ---- */

jobject JAssignInfo::NewObject(const QZAssignStruct *assign) {
  ObjPeer p(objc::JAssignInfo);
  if (assign == nullptr || !p) {
    return nullptr;
  }
  Nesting level(true);
  if (level.TooDeep()) {
    return level.Keep(p.env, nullptr);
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
  return level.Keep(p.env, o);
}

jobjectArray JAssignInfo::NewObjects(const QZAssignStruct *assigns, QZULong32 count) {
  ObjPeer p(objc::JAssignInfo);
  if (assigns == nullptr || !p) {
    return nullptr;
  }
  // No Nesting entry is opened here. Called on its own, each element is an outermost conversion
  // and fails alone; called for a function's parameters, the elements fail together with the
  // function.
  return BuildArray(p, static_cast<int>(count), [&](int i) { return NewObject(&assigns[i]); });
}

QZAssignStruct *JAssignInfo::GetQZStruct(jobject object, QZAssignStruct *assign) {
  ObjPeer p(objc::JAssignInfo);
  if (assign == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  Nesting level(true);
  // Zeroing comes before the depth test, so an inner entry that stops there leaves an empty record
  // that the outermost release can walk.
  std::memset(assign, 0, sizeof *assign);
  if (level.TooDeep()) {
    return level.Keep(assign, FreeQZAssignStruct);
  }
  {
    LocalFrame frame(p.env, 16);
    assign->assignType = static_cast<QZULong32>(p.Int(object, am::getAssignType));
    const KindPeer *kind = nullptr;
    const UnionArm *arm = nullptr;
    // For type 0 or an unknown type the number itself stays in the record and the union stays
    // zero.
    if (!p.threw && FindKind(assign->assignType, kind, arm)) {
      jobject member = p.ObjField(object, kind->field);
      kind->fromJava(member, ArmMember<char>(assign, *arm));
      DropLocal(p.env, member);
    }
  }
  return level.Keep(assign, FreeQZAssignStruct);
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
  // The pair opens no Nesting entry, so its assignment may be the outermost one. If that nests too
  // deep, the setter receives null and the pair is still returned with its field id.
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
  // The result is not needed: an assignment that fails comes back zeroed, and the pair keeps the
  // field id already read.
  JAssignInfo::GetQZStruct(assign, &pair->assignment);
  DropLocal(p.env, assign);
  return pair;
}

QZFieldAssignList *JFieldAssignInfo::GetQZList(jobject items, QZFieldAssignList *list) {
  return ListFromJava(items, list, &QZFieldAssignList::fieldAssignList,
                      [](jobject item, QZFieldAssignStruct &entry) { GetQZStruct(item, &entry); });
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
QZJNI_END
