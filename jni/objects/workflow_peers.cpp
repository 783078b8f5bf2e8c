/*
 * Active links, filters and escalations both ways, with their escalation
 * times and workflow connections. The three classes share their ObjectBase
 * members and most of their own (workflow connection, qualifier, object
 * properties, action lists, present flag); those go through one set of
 * templates over each class's rows.
 */
#include "workflow_peers.h"

#include <cstdlib>
#include <cstring>

#include "jni_lists.h"
#include "jni_text.h"
#include "base_item_peers.h"
#include "qualifier_peer.h"
#include "structs/union_arms.h"
#include "workflow_items.h"

// Converts workflow objects between the C API's structures and their Java peers over JNI, and runs
// the fetches that return arrays of them. A bulk fetch turns the Java criteria into selection
// flags, hands the API a result list for each selected attribute, gathers element i of those lists
// into a Parts of borrowed pointers, and lets Fill write the non-null ones into a new Java object.
// The lists may be freed only after the array is built, because Parts point into them. A fetch by
// name instead calls the single-object native once per name. Accessors check the Java class first:
// on a mismatch setters do nothing and scalar getters return 0.
QZJNI_BEGIN

namespace structs = qz::structs;

/* ---- workflow connection ---- */

jobject JWorkflowConnectInfo::NewObject(const QZWorkflowConnectStruct *connection) {
  // A null connection gives a null Java object, and SetConnect passes that null on to the Java
  // setter.
  ObjPeer p(objc::JWorkflowConnectInfo);
  if (connection == nullptr || !p) {
    return nullptr;
  }
  jobject o = p.New(objm::JWorkflowConnectInfo::init_2);
  if (o != nullptr) {
    // The new object is wrapped in a peer of its own, so type and list go in through the Java
    // setters rather than straight into the fields.
    JWorkflowConnectInfo peer(o);
    peer.setType(static_cast<int>(connection->type));
    const structs::UnionArm *arm = structs::FindArm(structs::kWorkflowConnectUnion, connection->type);
    // A type without an arm in the table has no union member to read, so null goes in and
    // setSchemaList turns it into an empty list. ArmMember gives the address of the pointer inside
    // the union, hence the extra dereference.
    peer.setSchemaList(arm != nullptr ? *structs::ArmMember<QZNameList *>(connection, *arm) : nullptr);
  }
  ReportJNIException();
  return o;
}

// Fills a structure the caller supplies and returns that same pointer. A null object leaves the
// structure untouched, while an object of another class leaves it zeroed. The name list built
// below is a separate heap block that the structure owns from then on.
QZWorkflowConnectStruct *JWorkflowConnectInfo::GetQZStruct(jobject object, QZWorkflowConnectStruct *connection) {
  if (object == nullptr || connection == nullptr) {
    return connection;
  }
  // Old contents are overwritten, not released, so the structure must not own a name list on
  // entry. Zeroing ahead of the class check also gives the early return type 0 and a null list
  // pointer.
  std::memset(connection, 0, sizeof *connection);
  ObjPeer p(objc::JWorkflowConnectInfo);
  if (!p || !p.Is(object)) {
    return connection;
  }
  connection->type = static_cast<QZULong32>(p.IntField(object, objm::JWorkflowConnectInfo::m_type));
  /* Only a type whose arm owns a name list gets one: nothing is built that
   * the structure's release would not free. */
  const structs::UnionArm *arm = structs::FindArm(structs::kWorkflowConnectUnion, connection->type);
  if (arm != nullptr && arm->holds == structs::ArmHolds::Block) {
    // calloc makes a valid list of zero names, so the structure stays consistent even if
    // getSchemaList returns early. If the allocation fails, the type is already set and the list
    // pointer keeps the null from the memset.
    auto *names = static_cast<QZNameList *>(std::calloc(1, sizeof(QZNameList)));
    if (names != nullptr) {
      JWorkflowConnectInfo(object).getSchemaList(names);
      *structs::ArmMember<QZNameList *>(connection, *arm) = names;
    }
  }
  ReportJNIException();
  return connection;
}

// Reads the Java field directly, without calling a Java method. The result 0 can mean either a
// stored 0 or an object of another class.
int JWorkflowConnectInfo::getType() const {
  ObjPeer p(objc::JWorkflowConnectInfo);
  return p && p.Is(m_object) ? p.IntField(m_object, objm::JWorkflowConnectInfo::m_type) : 0;
}

void JWorkflowConnectInfo::setType(int type) const {
  ObjPeer p(objc::JWorkflowConnectInfo);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JWorkflowConnectInfo::setType, static_cast<jint>(type));
  }
}

// Appends nothing itself: ItemsToNames does the conversion into the caller's list. On an early
// return the list is left as it was, so callers pass in one that is already initialised.
void JWorkflowConnectInfo::getSchemaList(QZNameList *names) const {
  ObjPeer p(objc::JWorkflowConnectInfo);
  if (names == nullptr || !p || !p.Is(m_object)) {
    return;
  }
  jobject items = p.Obj(m_object, objm::JWorkflowConnectInfo::getSchemaList);
  ItemsToNames(p.env, items, names);
  // The JVM releases local references only when control returns to Java, and one native call may
  // convert many objects, so each reference is dropped as soon as it has been used.
  DropLocal(p.env, items);
}

void JWorkflowConnectInfo::setSchemaList(const QZNameList *names) const {
  ObjPeer p(objc::JWorkflowConnectInfo);
  if (!p || !p.Is(m_object)) {
    return;
  }
  // A null pointer is treated as a list of zero names, so the conversion below has a valid
  // structure to read in both cases.
  QZNameList empty{};
  jobjectArray strings = QZNameListToJStrings(names != nullptr ? names : &empty);
  jobject list = ArrayToList(p.env, strings);
  p.Void(m_object, objm::JWorkflowConnectInfo::setSchemaList, list);
  // Both references are needed until the setter has run: the array is the source of the list, and
  // the list is the argument.
  DropLocals(p.env, {strings, list});
}

/* ---- escalation time ---- */

jobject JEscalationTmInfo::NewObject(const QZEscalationTmStruct *time) {
  namespace m = objm::JEscalationTmInfo;
  ObjPeer p(objc::JEscalationTmInfo);
  if (time == nullptr || !p) {
    return nullptr;
  }
  jobject o = p.New(m::init_3);
  if (o == nullptr) {
    return nullptr;
  }
  // Type and value are written straight into the Java fields, so no Java setter runs for this
  // class.
  p.env->SetIntField(o, p.F(m::m_escalationTmType), static_cast<jint>(time->escalationTmType));
  const structs::UnionArm *arm = structs::FindArm(structs::kEscalationTmUnion, time->escalationTmType);
  // The kind of arm picks the Java field: a Word arm carries the interval number, a Plain arm an
  // embedded day structure. For a type with no arm only the type is written, and both other fields
  // keep what the constructor gave them.
  if (arm != nullptr && arm->holds == structs::ArmHolds::Word) {
    // The 32-bit interval is widened as a signed number, so 3600 stays 3600. This differs from
    // SetUnsigned further down, which widens with zeros.
    p.env->SetLongField(o, p.F(m::m_interval), static_cast<jlong>(*structs::ArmMember<QZLong32>(time, *arm)));
  } else if (arm != nullptr && arm->holds == structs::ArmHolds::Plain) {
    jobject day = JDayInfo::NewObject(structs::ArmMember<QZDayStruct>(time, *arm));
    p.env->SetObjectField(o, p.F(m::m_date), day);
    DropLocal(p.env, day);
  }
  ReportJNIException();
  return o;
}

// An object of another class returns null here, unlike the workflow connection, which returns its
// structure. The structure has been zeroed by then, so a caller that ignores the result still
// finds type 0.
QZEscalationTmStruct *JEscalationTmInfo::GetQZStruct(jobject object, QZEscalationTmStruct *time) {
  namespace m = objm::JEscalationTmInfo;
  if (time == nullptr) {
    return nullptr;
  }
  std::memset(time, 0, sizeof *time);
  ObjPeer p(objc::JEscalationTmInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  // The type has to be stored before the arm lookup, since it decides which member of the union
  // the rest of the method may write.
  time->escalationTmType = static_cast<QZULong32>(p.Int(object, m::getEscalationTmType));
  const structs::UnionArm *arm = structs::FindArm(structs::kEscalationTmUnion, time->escalationTmType);
  if (arm != nullptr && arm->holds == structs::ArmHolds::Word) {
    *structs::ArmMember<QZLong32>(time, *arm) = static_cast<QZLong32>(p.Long(object, m::getInterval));
  } else if (arm != nullptr && arm->holds == structs::ArmHolds::Plain) {
    // The day structure lies inside the union and is filled in place through the arm's address, so
    // no separate block is allocated for it here.
    jobject day = p.ObjField(object, m::m_date);
    JDayInfo::GetQZStruct(day, structs::ArmMember<QZDayStruct>(time, *arm));
    DropLocal(p.env, day);
  }
  ReportJNIException();
  return time;
}

namespace {

/* The rows the three classes share, by class. */
#define QZ_WORKFLOW_ROWS(Peer, ctor)                                                  \
  struct Peer##Rows {                                                                 \
    static constexpr int cls = objc::Peer;                                            \
    static constexpr int init = objm::Peer::ctor;                                     \
    static constexpr int setPresent = objm::Peer::setPresent;                         \
    static constexpr int getWorkflowConnect = objm::Peer::getWorkflowConnect;         \
    static constexpr int setWorkflowConnect = objm::Peer::setWorkflowConnect;         \
    static constexpr int getQualifier = objm::Peer::getQualifier;                     \
    static constexpr int setQualifier = objm::Peer::setQualifier;                     \
    static constexpr int getObjPropList = objm::Peer::getObjPropList;                 \
    static constexpr int setObjPropList = objm::Peer::setObjPropList;                 \
    static constexpr int getActionList = objm::Peer::getActionList;                   \
    static constexpr int setActionList = objm::Peer::setActionList;                   \
    static constexpr int getElseList = objm::Peer::getElseList;                       \
    static constexpr int setElseList = objm::Peer::setElseList;                       \
  };
// Each row struct turns a class's row numbers into compile-time constants, so one template body
// serves all three classes. The constructor row is a parameter because its name differs from class
// to class. A class that lacks one of the listed rows fails to compile.
QZ_WORKFLOW_ROWS(JActiveLink, init_14)
QZ_WORKFLOW_ROWS(JFilter, init_11)
QZ_WORKFLOW_ROWS(JEscalation, init_10)
#undef QZ_WORKFLOW_ROWS

/* A new object of the class with the parts of one fetch written in. */
template <class Peer>
jobject Made(const typename Peer::Parts &parts) {
  // This is the overload without arguments, which only constructs. The overload taking Parts calls
  // Made itself, so using it here would recurse without end.
  jobject o = Peer::NewObject();
  if (o != nullptr) {
    Peer::Fill(o, parts);
  }
  return o;
}

// Runs the Java constructor named by the class's row struct. The result is null when the Java
// class cannot be resolved, and callers such as Made test for that before filling.
template <class R>
jobject NewEmpty() {
  ObjPeer p(R::cls);
  return p ? p.New(R::init) : nullptr;
}

// Called on the placeholders of a multiple fetch. The explicit jboolean cast matters because the
// value travels through an untyped argument list to the Java method.
template <class R>
void SetPresent(jobject o, bool present) {
  ObjPeer p(R::cls);
  if (p && p.Is(o)) {
    p.Void(o, R::setPresent, static_cast<jboolean>(present ? JNI_TRUE : JNI_FALSE));
  }
}

/* Calls setter `row` with the Java object `make` builds (null included). */
template <class R, class Make>
void SetMade(jobject o, int row, Make make) {
  // The class check comes before make runs, so nothing is built for an object that could not take
  // it.
  ObjPeer p(R::cls);
  if (!p || !p.Is(o)) {
    return;
  }
  jobject value = make(p.env);
  // The setter runs even when make returned null, so a null structure clears the Java property
  // instead of leaving the old value in place.
  p.Void(o, row, value);
  DropLocal(p.env, value);
}

/* Reads getter `row`'s object into a structure with `read`. */
template <class R, class Read>
void GetRead(jobject o, int row, Read read) {
  ObjPeer p(R::cls);
  if (!p || !p.Is(o)) {
    return;
  }
  jobject value = p.Obj(o, row);
  // read is called for a null value too, and each reader decides what that means. The qualifier
  // reader skips it, for example, while the action list readers pass it on.
  read(p.env, value);
  DropLocal(p.env, value);
}

// JWorkflowConnectInfo::NewObject accepts a null structure and returns null for it, so no test is
// needed in the lambda.
template <class R>
void SetConnect(jobject o, const QZWorkflowConnectStruct *c) {
  SetMade<R>(o, R::setWorkflowConnect, [&](JNIEnv *) { return JWorkflowConnectInfo::NewObject(c); });
}
// When the Java property is null, GetQZStruct returns at once and c keeps its contents, so the
// caller should have initialised it.
template <class R>
void GetConnect(jobject o, QZWorkflowConnectStruct *c) {
  GetRead<R>(o, R::getWorkflowConnect, [&](JNIEnv *, jobject v) { JWorkflowConnectInfo::GetQZStruct(v, c); });
}
// Null is tested here, before JQualifierInfo is reached, and becomes a null Java qualifier.
template <class R>
void SetQualifier(jobject o, const QZQualifierStruct *q) {
  SetMade<R>(o, R::setQualifier, [&](JNIEnv *) { return q != nullptr ? JQualifierInfo::NewObject(q) : nullptr; });
}
template <class R>
void GetQualifier(jobject o, QZQualifierStruct *q) {
  GetRead<R>(o, R::getQualifier, [&](JNIEnv *, jobject v) {
    // A Java object without a qualifier leaves q exactly as the caller prepared it. It is not
    // zeroed here.
    if (v != nullptr) {
      JQualifierInfo::GetQZStruct(v, q);
    }
  });
}
/* Filters and escalations carry their properties as a PropInfo[]. */
template <class R>
void SetProps(jobject o, const QZPropList *props) {
  SetMade<R>(o, R::setObjPropList, [&](JNIEnv *) -> jobject { return JPropInfo::NewObjects(props); });
}
// The list is taken by reference in GetQZList, so a null props has to be caught before it is
// dereferenced. The cast relies on the Java getter returning a PropInfo array, which holds for
// filters and escalations but not for active links.
template <class R>
void GetProps(jobject o, QZPropList *props) {
  GetRead<R>(o, R::getObjPropList, [&](JNIEnv *, jobject v) {
    if (props != nullptr) {
      JPropInfo::GetQZList(static_cast<jobjectArray>(v), *props);
    }
  });
}
// The row is an argument rather than taken from R, because the action list and the else list have
// the same structure and differ only in the setter called.
template <class R>
void SetFilterActions(jobject o, int row, const QZFilterActionList *actions) {
  SetMade<R>(o, row, [&](JNIEnv *) { return FilterActionsToJava(actions); });
}
// The counterpart for reading: the caller names the getter of either list, and the conversion is
// the same for both.
template <class R>
void GetFilterActions(jobject o, int row, QZFilterActionList *actions) {
  GetRead<R>(o, row, [&](JNIEnv *, jobject v) { FilterActionsFromJava(v, actions); });
}

/* A long field read as its low 32 bits. */
QZULong32 LowLong(int cls, jobject o, int field) {
  // The Java side keeps these unsigned values in a long. A field holding 4294967295 comes back as
  // 4294967295, and one holding 4294967301 comes back as 5, because the upper half is cut off.
  ObjPeer p(cls);
  return p && p.Is(o) ? static_cast<QZULong32>(p.LongField(o, field)) : 0;
}
/* A (J)V setter with the value widened with zeros. */
void SetUnsigned(int cls, jobject o, int row, long long value) {
  ObjPeer p(cls);
  if (p && p.Is(o)) {
    // The step through the unsigned 32-bit type removes sign extension: a value of -1 reaches Java
    // as 4294967295, not as -1. LowLong then reads the same 32 bits back.
    p.Void(o, row, static_cast<jlong>(static_cast<QZULong32>(value)));
  }
}
// The cast to jint fixes the argument's width for the variable argument list of the Java call.
void SetInt(int cls, jobject o, int row, int value) {
  ObjPeer p(cls);
  if (p && p.Is(o)) {
    p.Void(o, row, static_cast<jint>(value));
  }
}

// Writes the ObjectBase members. A null pointer means the attribute was not selected or not
// delivered, and its setter is then skipped, so the Java object keeps the value from its
// constructor. The name and the other strings are borrowed and must stay alive until this returns.
void FillBase(jobject o, const WorkflowBaseParts &b) {
  JObjectBase base(o);
  if (b.name != nullptr) {
    base.setName(b.name);
  }
  if (b.helpText != nullptr) {
    base.setHelpText(*b.helpText);
  }
  if (b.timestamp != nullptr) {
    base.setLastUpdateTime(static_cast<long>(*b.timestamp));
  }
  if (b.owner != nullptr) {
    base.setOwner(b.owner);
  }
  if (b.lastChanged != nullptr) {
    base.setLastChangedBy(b.lastChanged);
  }
  if (b.changeDiary != nullptr) {
    base.setDiaryStr(*b.changeDiary);
  }
}

/* The attribute numbers of the members every kind has. */
struct BaseNumbers {
  int timestamp;
  int lastChanged;
  int workflowConnect;
  int enable;
  int query;
  int objPropList;
};

/* Element i of a result list when its attribute is selected and the list
 * reaches that far; else null. */
template <class T>
const T *At(bool selected, QZULong32 count, const T *items, QZULong32 i) {
  // With three items, i = 2 gives the address of the third and i = 3 gives null. The result points
  // into the API's list and is valid only until that list is freed.
  return selected && items != nullptr && i < count ? &items[i] : nullptr;
}

// Collects the shared members of element i. Numbers 0, 2, 3 and 4 are the same for every kind and
// are written out, while those of the timestamp and the last changer come from the calling class.
// They must agree with the constants used to request the lists, or a fetched list is never read.
WorkflowBaseParts BaseAt(const unsigned char *flags, int n, const WorkflowBaseLists &l, const BaseNumbers &num,
                         QZULong32 i) {
  auto sel = [&](int a) { return Selected(flags, n, a); };
  WorkflowBaseParts b{};
  const QZNameType *name = At(sel(0), l.names.numItems, l.names.nameList, i);
  // A name is a character array inside the list, so this stores a pointer to its first character
  // rather than a copy. The same goes for the owner and the last changer.
  b.name = name != nullptr ? *name : nullptr;
  b.helpText = At(sel(2), l.helpTexts.numItems, l.helpTexts.textStringList, i);
  b.timestamp = At(sel(num.timestamp), l.timestamps.numItems, l.timestamps.timestampList, i);
  const QZAccessNameType *owner = At(sel(3), l.owners.numItems, l.owners.accessNameList, i);
  b.owner = owner != nullptr ? *owner : nullptr;
  const QZAccessNameType *changed = At(sel(num.lastChanged), l.lastChanged.numItems, l.lastChanged.accessNameList, i);
  b.lastChanged = changed != nullptr ? *changed : nullptr;
  b.changeDiary = At(sel(4), l.diaries.numItems, l.diaries.textStringList, i);
  return b;
}

/* The array of a multiple fetch: one element per exist flag, an existing
 * one built by make(i), a missing one (or all without flags) empty with
 * its present flag false. */
template <class R, class Make>
jobjectArray FetchedArray(const unsigned char *flags, const QZBooleanList &exist, Make make) {
  ObjPeer p(R::cls);
  // The exist list sets the length of the result, not the list of names that was asked for.
  int count = static_cast<int>(exist.numItems);
  // Zero elements give a null array, not an empty one, so the Java caller has to expect null.
  if (!p || count <= 0) {
    return nullptr;
  }
  return BuildArray(p, count, [&](int i) {
    // The result lists run parallel to the exist list. With exist flags 1, 0, 1 the elements 0 and
    // 2 are built from index 0 and 2 of each list, and element 1 becomes a placeholder, so
    // positions never shift.
    if (flags != nullptr && exist.booleanList != nullptr && exist.booleanList[i] != 0) {
      return make(static_cast<QZULong32>(i));
    }
    // The present flag is written only for placeholders. An object built by make keeps the flag
    // its constructor set.
    jobject o = NewEmpty<R>();
    SetPresent<R>(o, false);
    return o;
  });
}

/* The result list of a selected attribute, else null (not asked for). */
template <class T>
T *Want(const unsigned char *flags, int n, int number, T &list) {
  // The same Selected test is made again when the array is built, so requesting a list and reading
  // it stay in step.
  return Selected(flags, n, number) ? &list : nullptr;
}

/* The selection of a criteria object, freed when the scope ends. */
struct Selection {
  // The member initialisers have run before this body, so flags is null and count is 0 unless
  // getParameters writes something else.
  explicit Selection(jobject criteria) { JCriteriaFlags::getParameters(criteria, &flags, &count); }
  ~Selection() { std::free(flags); }
  // The struct owns the flags block. A copy would free the same block a second time.
  Selection(const Selection &) = delete;
  Selection &operator=(const Selection &) = delete;
  unsigned char *flags = nullptr;
  int count = 0;
};

/* One fetch per name through the class's get native. */
using GetNative = void (*)(JNIEnv *, jobject, jobject, jstring, jobject, jobject);

// Needs one API request per name, where the multiple fetch needs one for all. The class's native
// does the whole job of filling an object, so there is no Parts or Lists step here.
template <class R>
jobjectArray FetchEach(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user, jobject criteria,
                       GetNative get) {
  ObjPeer p(R::cls);
  if (names == nullptr || !p || env == nullptr) {
    return nullptr;
  }
  // The first function makes the empty object for an element, and the second has the native fill
  // it in place. The result therefore has the length and order of the names.
  return FetchArray(p, static_cast<int>(names->numItems), [] { return NewEmpty<R>(); }, [&](int i, jobject o) {
    jstring name = CharToJString(names->nameList[i]);
    get(env, proxy, user, name, criteria, o);
    // Without this, a long list of names would hold one string reference per element until the
    // whole call returned to Java.
    DropLocal(env, name);
  });
}

}  // namespace

/* ---- active links ---- */

jobject JActiveLink::NewObject() { return NewEmpty<JActiveLinkRows>(); }

// Goes through Made, which constructs the object and then calls Fill below. The result is null
// when the object cannot be constructed.
jobject JActiveLink::NewObject(const Parts &parts) { return Made<JActiveLink>(parts); }

// Each null member of Parts is skipped, so a partial fetch changes only the attributes it brought.
// Scalars come as pointers for this reason: a pointer to 0 is a real value, a null pointer means
// there is none.
void JActiveLink::Fill(jobject o, const Parts &x) {
  FillBase(o, x.base);
  JActiveLink peer(o);
  if (x.order != nullptr) peer.setOrder(*x.order);
  if (x.groupList != nullptr) peer.setGroupList(x.groupList);
  if (x.executeMask != nullptr) peer.setExecuteMask(*x.executeMask);
  if (x.controlField != nullptr) peer.setControlField(static_cast<int>(*x.controlField));
  if (x.focusField != nullptr) peer.setFocusField(static_cast<int>(*x.focusField));
  if (x.enable != nullptr) peer.setEnable(*x.enable);
  if (x.workflowConnect != nullptr) peer.setWorkflowConnect(x.workflowConnect);
  if (x.query != nullptr) peer.setQualifier(x.query);
  if (x.objPropList != nullptr) peer.setObjPropList(x.objPropList);
  if (x.actionList != nullptr) peer.setActionList(x.actionList);
  if (x.elseList != nullptr) peer.setElseList(x.elseList);
  ReportJNIException();
}

void JActiveLink::setPresent(jobject o, bool present) { SetPresent<JActiveLinkRows>(o, present); }

// Builds the array out of lists the caller still owns. Nothing here frees them, and the Parts made
// for each element only borrow from them.
jobjectArray JActiveLink::NewObjects(const unsigned char *f, int n, const Lists &l) {
  // BaseAt is a free function shared by the three classes, so the attribute numbers of this class
  // are handed to it in num.
  const BaseNumbers num{TIMESTAMP, LASTCHANGED, WORKFLOWCONNECT, ENABLE, QUERY, OBJPROPLIST};
  auto sel = [&](int a) { return Selected(f, n, a); };
  return FetchedArray<JActiveLinkRows>(f, l.base.exist, [&](QZULong32 i) {
    // Value initialisation sets all pointers to null, which Fill reads as not fetched.
    Parts x{};
    x.base = BaseAt(f, n, l.base, num, i);
    x.order = At(sel(ORDER), l.orders.numItems, l.orders.unsignedIntList, i);
    x.workflowConnect = At(sel(WORKFLOWCONNECT), l.base.connects.numItems, l.base.connects.workflowConnectList, i);
    x.groupList = At(sel(GROUPLIST), l.groups.numItems, l.groups.internalIdListList, i);
    x.executeMask = At(sel(EXECUTEMASK), l.executeMasks.numItems, l.executeMasks.unsignedIntList, i);
    x.controlField = At(sel(CONTROLFIELD), l.controlFields.numItems, l.controlFields.internalIdList, i);
    x.focusField = At(sel(FOCUSFIELD), l.focusFields.numItems, l.focusFields.internalIdList, i);
    x.enable = At(sel(ENABLE), l.base.enables.numItems, l.base.enables.unsignedIntList, i);
    x.query = At(sel(QUERY), l.base.queries.numItems, l.base.queries.qualifierList, i);
    x.actionList = At(sel(ACTIONLIST), l.actions.numItems, l.actions.activeLinkActionListList, i);
    x.elseList = At(sel(ELSELIST), l.elses.numItems, l.elses.activeLinkActionListList, i);
    x.objPropList = At(sel(OBJPROPLIST), l.base.props.numItems, l.base.props.propListList, i);
    return NewObject(x);
  });
}

// Runs one request for all names and turns the result into an array. The native layer reads the
// criteria once, and the same flags then steer both the request and the conversion.
jobjectArray JActiveLink::GetMultipleActiveLinks(QZControlStruct *control, QZNameList *names,
                                                 QZTimestamp changedSince, jobject criteria, QZStatusList *status) {
  Selection s(criteria);
  // Without flags no request is sent and status is not written. Null is the only sign of this the
  // caller gets.
  if (s.flags == nullptr) {
    return nullptr;
  }
  const unsigned char *f = s.flags;
  int n = s.count;
  // The zeroed start matters twice: lists that are not requested stay empty for At, and
  // FreeWorkflowLists still visits each of them afterwards.
  Lists l{};
  WorkflowBaseLists &b = l.base;
  // The arguments are positional and the API wants changedSince before names, the reverse of this
  // method's own parameters. Several lists have the same type, such as orders and executeMasks, so
  // the compiler would not notice if two were swapped.
  int rc = QZGetMultipleActiveLinks(
      control, changedSince, names, &b.exist, Want(f, n, NEW_NAME, b.names), Want(f, n, ORDER, l.orders),
      Want(f, n, WORKFLOWCONNECT, b.connects), Want(f, n, GROUPLIST, l.groups),
      Want(f, n, EXECUTEMASK, l.executeMasks), Want(f, n, CONTROLFIELD, l.controlFields),
      Want(f, n, FOCUSFIELD, l.focusFields), Want(f, n, ENABLE, b.enables), Want(f, n, QUERY, b.queries),
      Want(f, n, ACTIONLIST, l.actions), Want(f, n, ELSELIST, l.elses), Want(f, n, HELPTEXT, b.helpTexts),
      Want(f, n, TIMESTAMP, b.timestamps), Want(f, n, OWNER, b.owners), Want(f, n, LASTCHANGED, b.lastChanged),
      Want(f, n, CHANGEDIARY, b.diaries), Want(f, n, OBJPROPLIST, b.props), nullptr, nullptr, status);
  // A warning still comes with usable data, so the array is built for any code up to and including
  // it. Higher codes give null, with the details left in status.
  jobjectArray result = rc <= QZ_RETURN_WARNING ? NewObjects(f, n, l) : nullptr;
  // Runs on failure as well, and only after NewObjects, whose Parts point into these lists. The
  // selection flags are freed later, when s goes out of scope.
  FreeWorkflowLists(l);
  return result;
}

// The overload for a list of names: each object is fetched through the native for a single active
// link, with the same user and criteria passed every time.
jobjectArray JActiveLink::NewObjects(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user,
                                     jobject criteria) {
  return FetchEach<JActiveLinkRows>(names, env, proxy, user, criteria, &Java_com_vexo_qzsys_api_Proxy_QZGetActiveLink);
}

QZULong32 JActiveLink::getOrder() const { return LowLong(objc::JActiveLink, m_object, objm::JActiveLink::m_order); }
void JActiveLink::setOrder(long long v) const { SetUnsigned(objc::JActiveLink, m_object, objm::JActiveLink::setOrder, v); }
QZULong32 JActiveLink::getExecuteMask() const {
  return LowLong(objc::JActiveLink, m_object, objm::JActiveLink::m_executeMask);
}
void JActiveLink::setExecuteMask(long long v) const {
  SetUnsigned(objc::JActiveLink, m_object, objm::JActiveLink::setExecuteMask, v);
}
// Java holds this flag as a boolean for active links, so the result is 0 or 1. Filters and
// escalations keep a number instead and return it as stored.
QZULong32 JActiveLink::getEnable() const {
  ObjPeer p(objc::JActiveLink);
  return p && p.Is(m_object) && p.BoolField(m_object, objm::JActiveLink::m_enable) ? 1 : 0;
}
void JActiveLink::setEnable(long long v) const {
  ObjPeer p(objc::JActiveLink);
  if (p && p.Is(m_object)) {
    // Any nonzero value becomes true: setting 5 makes getEnable return 1 afterwards.
    p.Void(m_object, objm::JActiveLink::setEnable, static_cast<jboolean>(v != 0 ? JNI_TRUE : JNI_FALSE));
  }
}
// Calls the Java getter, whereas getOrder and getExecuteMask read their fields directly, so logic
// in the Java method takes effect here.
QZInternalId JActiveLink::getControlField() const {
  ObjPeer p(objc::JActiveLink);
  return p && p.Is(m_object) ? static_cast<QZInternalId>(p.Int(m_object, objm::JActiveLink::getControlField)) : 0;
}
void JActiveLink::setControlField(int v) const {
  SetInt(objc::JActiveLink, m_object, objm::JActiveLink::setControlField, v);
}
QZInternalId JActiveLink::getFocusField() const {
  ObjPeer p(objc::JActiveLink);
  return p && p.Is(m_object) ? static_cast<QZInternalId>(p.Int(m_object, objm::JActiveLink::getFocusField)) : 0;
}
void JActiveLink::setFocusField(int v) const { SetInt(objc::JActiveLink, m_object, objm::JActiveLink::setFocusField, v); }
void JActiveLink::getWorkflowConnect(QZWorkflowConnectStruct *c) const { GetConnect<JActiveLinkRows>(m_object, c); }
void JActiveLink::setWorkflowConnect(const QZWorkflowConnectStruct *c) const {
  SetConnect<JActiveLinkRows>(m_object, c);
}
void JActiveLink::getQualifier(QZQualifierStruct *q) const { GetQualifier<JActiveLinkRows>(m_object, q); }
void JActiveLink::setQualifier(const QZQualifierStruct *q) const { SetQualifier<JActiveLinkRows>(m_object, q); }
/* Active links carry their properties as an ObjectPropertyMap: a
 * java.util.List of PropInfo. */
void JActiveLink::getObjPropList(QZPropList *props) const {
  // Uses GetRead directly instead of GetProps, whose cast to an array would be wrong for a list
  // object.
  GetRead<JActiveLinkRows>(m_object, objm::JActiveLink::getObjPropList,
                           [&](JNIEnv *env, jobject v) { PropItemsFromJava(env, v, props); });
}
void JActiveLink::setObjPropList(const QZPropList *props) const {
  SetMade<JActiveLinkRows>(m_object, objm::JActiveLink::setObjPropList,
                           [&](JNIEnv *env) { return PropItemsToJava(env, props); });
}
// A null Java list reaches the converter as null, together with the caller's structure. The else
// list is handled in the same way through its own getter.
void JActiveLink::getActionList(QZActiveLinkActionList *a) const {
  GetRead<JActiveLinkRows>(m_object, objm::JActiveLink::getActionList,
                           [&](JNIEnv *, jobject v) { ActiveLinkActionsFromJava(v, a); });
}
void JActiveLink::setActionList(const QZActiveLinkActionList *a) const {
  SetMade<JActiveLinkRows>(m_object, objm::JActiveLink::setActionList,
                           [&](JNIEnv *) { return ActiveLinkActionsToJava(a); });
}
void JActiveLink::getElseList(QZActiveLinkActionList *a) const {
  GetRead<JActiveLinkRows>(m_object, objm::JActiveLink::getElseList,
                           [&](JNIEnv *, jobject v) { ActiveLinkActionsFromJava(v, a); });
}
void JActiveLink::setElseList(const QZActiveLinkActionList *a) const {
  SetMade<JActiveLinkRows>(m_object, objm::JActiveLink::setElseList,
                           [&](JNIEnv *) { return ActiveLinkActionsToJava(a); });
}
void JActiveLink::getGroupList(QZInternalIdList *groups) const {
  GetRead<JActiveLinkRows>(m_object, objm::JActiveLink::getGroupList,
                           [&](JNIEnv *env, jobject v) { ItemsToIds(env, v, groups); });
}
// Does not go through SetMade, because a null list is handled differently here.
void JActiveLink::setGroupList(const QZInternalIdList *groups) const {
  ObjPeer p(objc::JActiveLink);
  if (!p || !p.Is(m_object)) {
    return;
  }
  jobject list = IdsToItems(p.env, groups);
  // If no list could be made the setter is not called and the Java object keeps its present
  // groups, where SetMade would have passed null.
  if (list != nullptr) {
    p.Void(m_object, objm::JActiveLink::setGroupList, list);
    DropLocal(p.env, list);
  }
}

/* ---- filters ---- */

jobject JFilter::NewObject() { return NewEmpty<JFilterRows>(); }

jobject JFilter::NewObject(const Parts &parts) { return Made<JFilter>(parts); }

// Works like the active link version: null members are skipped and the shared members go in first
// through FillBase. The operation set is the only scalar that this class adds to order and enable.
void JFilter::Fill(jobject o, const Parts &x) {
  FillBase(o, x.base);
  JFilter peer(o);
  if (x.order != nullptr) peer.setOrder(*x.order);
  if (x.opSet != nullptr) peer.setOpSet(*x.opSet);
  if (x.enable != nullptr) peer.setEnable(*x.enable);
  if (x.workflowConnect != nullptr) peer.setWorkflowConnect(x.workflowConnect);
  if (x.query != nullptr) peer.setQualifier(x.query);
  if (x.objPropList != nullptr) peer.setObjPropList(x.objPropList);
  if (x.actionList != nullptr) peer.setActionList(x.actionList);
  if (x.elseList != nullptr) peer.setElseList(x.elseList);
  ReportJNIException();
}

void JFilter::setPresent(jobject o, bool present) { SetPresent<JFilterRows>(o, present); }

// Same scheme as for active links, with the filter's own numbers and lists. Actions and else
// actions come as filter action lists, the type escalations use too.
jobjectArray JFilter::NewObjects(const unsigned char *f, int n, const Lists &l) {
  const BaseNumbers num{TIMESTAMP, LASTCHANGED, WORKFLOWCONNECT, ENABLE, QUERY, OBJPROPLIST};
  auto sel = [&](int a) { return Selected(f, n, a); };
  return FetchedArray<JFilterRows>(f, l.base.exist, [&](QZULong32 i) {
    Parts x{};
    x.base = BaseAt(f, n, l.base, num, i);
    x.order = At(sel(ORDER), l.orders.numItems, l.orders.unsignedIntList, i);
    x.workflowConnect = At(sel(WORKFLOWCONNECT), l.base.connects.numItems, l.base.connects.workflowConnectList, i);
    x.opSet = At(sel(OPSET), l.opSets.numItems, l.opSets.unsignedIntList, i);
    x.enable = At(sel(ENABLE), l.base.enables.numItems, l.base.enables.unsignedIntList, i);
    x.query = At(sel(QUERY), l.base.queries.numItems, l.base.queries.qualifierList, i);
    x.actionList = At(sel(ACTIONLIST), l.actions.numItems, l.actions.filterActionListList, i);
    x.elseList = At(sel(ELSELIST), l.elses.numItems, l.elses.filterActionListList, i);
    x.objPropList = At(sel(OBJPROPLIST), l.base.props.numItems, l.base.props.propListList, i);
    return NewObject(x);
  });
}

// Follows the same steps as the active link fetch: read the selection, request the chosen lists,
// convert, free. It returns null when there are no flags or the call fails.
jobjectArray JFilter::GetMultipleFilters(QZControlStruct *control, QZNameList *names, QZTimestamp changedSince,
                                         jobject criteria, QZStatusList *status) {
  Selection s(criteria);
  if (s.flags == nullptr) {
    return nullptr;
  }
  const unsigned char *f = s.flags;
  int n = s.count;
  Lists l{};
  WorkflowBaseLists &b = l.base;
  int rc = QZGetMultipleFilters(control, changedSince, names, &b.exist, Want(f, n, NEW_NAME, b.names),
                                Want(f, n, ORDER, l.orders), Want(f, n, WORKFLOWCONNECT, b.connects),
                                Want(f, n, OPSET, l.opSets), Want(f, n, ENABLE, b.enables),
                                Want(f, n, QUERY, b.queries), Want(f, n, ACTIONLIST, l.actions),
                                Want(f, n, ELSELIST, l.elses), Want(f, n, HELPTEXT, b.helpTexts),
                                Want(f, n, TIMESTAMP, b.timestamps), Want(f, n, OWNER, b.owners),
                                Want(f, n, LASTCHANGED, b.lastChanged), Want(f, n, CHANGEDIARY, b.diaries),
                                Want(f, n, OBJPROPLIST, b.props), nullptr, nullptr, status);
  // The conversion must come before the release below, since the Java objects are built from
  // memory that belongs to l.
  jobjectArray result = rc <= QZ_RETURN_WARNING ? NewObjects(f, n, l) : nullptr;
  FreeWorkflowLists(l);
  return result;
}

// Differs from the other classes only in the row struct and the native. The native's signature
// must match GetNative exactly, which the compiler checks here.
jobjectArray JFilter::NewObjects(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user, jobject criteria) {
  return FetchEach<JFilterRows>(names, env, proxy, user, criteria, &Java_com_vexo_qzsys_api_Proxy_QZGetFilter);
}

QZULong32 JFilter::getOrder() const { return LowLong(objc::JFilter, m_object, objm::JFilter::m_order); }
void JFilter::setOrder(long long v) const { SetUnsigned(objc::JFilter, m_object, objm::JFilter::setOrder, v); }
QZULong32 JFilter::getOpSet() const { return LowLong(objc::JFilter, m_object, objm::JFilter::m_opSet); }
void JFilter::setOpSet(long long v) const { SetUnsigned(objc::JFilter, m_object, objm::JFilter::setOpSet, v); }
// A plain number here, not a boolean: a stored 5 comes back as 5, and the setter widens it with
// zeros.
QZULong32 JFilter::getEnable() const { return LowLong(objc::JFilter, m_object, objm::JFilter::m_enable); }
void JFilter::setEnable(long long v) const { SetUnsigned(objc::JFilter, m_object, objm::JFilter::setEnable, v); }
void JFilter::getWorkflowConnect(QZWorkflowConnectStruct *c) const { GetConnect<JFilterRows>(m_object, c); }
void JFilter::setWorkflowConnect(const QZWorkflowConnectStruct *c) const { SetConnect<JFilterRows>(m_object, c); }
void JFilter::getQualifier(QZQualifierStruct *q) const { GetQualifier<JFilterRows>(m_object, q); }
void JFilter::setQualifier(const QZQualifierStruct *q) const { SetQualifier<JFilterRows>(m_object, q); }
// Filters hand their properties over as an array, so the shared GetProps and SetProps apply.
void JFilter::getObjPropList(QZPropList *props) const { GetProps<JFilterRows>(m_object, props); }
void JFilter::setObjPropList(const QZPropList *props) const { SetProps<JFilterRows>(m_object, props); }
void JFilter::getActionList(QZFilterActionList *a) const {
  GetFilterActions<JFilterRows>(m_object, objm::JFilter::getActionList, a);
}
void JFilter::setActionList(const QZFilterActionList *a) const {
  SetFilterActions<JFilterRows>(m_object, objm::JFilter::setActionList, a);
}
void JFilter::getElseList(QZFilterActionList *a) const {
  GetFilterActions<JFilterRows>(m_object, objm::JFilter::getElseList, a);
}
void JFilter::setElseList(const QZFilterActionList *a) const {
  SetFilterActions<JFilterRows>(m_object, objm::JFilter::setElseList, a);
}

/* ---- escalations ---- */

jobject JEscalation::NewObject() { return NewEmpty<JEscalationRows>(); }

jobject JEscalation::NewObject(const Parts &parts) { return Made<JEscalation>(parts); }

// An escalation has a time where the other two have an order. The time is passed as a structure
// pointer, and its setter builds a separate Java object from it.
void JEscalation::Fill(jobject o, const Parts &x) {
  FillBase(o, x.base);
  JEscalation peer(o);
  if (x.escalationTm != nullptr) peer.setEscalationTm(x.escalationTm);
  if (x.enable != nullptr) peer.setEnable(*x.enable);
  if (x.workflowConnect != nullptr) peer.setWorkflowConnect(x.workflowConnect);
  if (x.query != nullptr) peer.setQualifier(x.query);
  if (x.objPropList != nullptr) peer.setObjPropList(x.objPropList);
  if (x.actionList != nullptr) peer.setActionList(x.actionList);
  if (x.elseList != nullptr) peer.setElseList(x.elseList);
  ReportJNIException();
}

void JEscalation::setPresent(jobject o, bool present) { SetPresent<JEscalationRows>(o, present); }

// Element i of the times list is a whole structure, so its union is read later, when
// setEscalationTm converts it.
jobjectArray JEscalation::NewObjects(const unsigned char *f, int n, const Lists &l) {
  const BaseNumbers num{TIMESTAMP, LASTCHANGED, WORKFLOWCONNECT, ENABLE, QUERY, OBJPROPLIST};
  auto sel = [&](int a) { return Selected(f, n, a); };
  return FetchedArray<JEscalationRows>(f, l.base.exist, [&](QZULong32 i) {
    Parts x{};
    x.base = BaseAt(f, n, l.base, num, i);
    x.escalationTm = At(sel(ESCALATIONTM), l.times.numItems, l.times.escalationTmList, i);
    x.workflowConnect = At(sel(WORKFLOWCONNECT), l.base.connects.numItems, l.base.connects.workflowConnectList, i);
    x.enable = At(sel(ENABLE), l.base.enables.numItems, l.base.enables.unsignedIntList, i);
    x.query = At(sel(QUERY), l.base.queries.numItems, l.base.queries.qualifierList, i);
    x.actionList = At(sel(ACTIONLIST), l.actions.numItems, l.actions.filterActionListList, i);
    x.elseList = At(sel(ELSELIST), l.elses.numItems, l.elses.filterActionListList, i);
    x.objPropList = At(sel(OBJPROPLIST), l.base.props.numItems, l.base.props.propListList, i);
    return NewObject(x);
  });
}

// Same course as the other two fetches, but the API call ends directly with status after the
// property lists, without the two null arguments the others pass before it.
jobjectArray JEscalation::GetMultipleEscalations(QZControlStruct *control, QZNameList *names,
                                                 QZTimestamp changedSince, jobject criteria, QZStatusList *status) {
  Selection s(criteria);
  if (s.flags == nullptr) {
    return nullptr;
  }
  const unsigned char *f = s.flags;
  int n = s.count;
  Lists l{};
  WorkflowBaseLists &b = l.base;
  int rc = QZGetMultipleEscalations(control, changedSince, names, &b.exist, Want(f, n, NEW_NAME, b.names),
                                    Want(f, n, ESCALATIONTM, l.times), Want(f, n, WORKFLOWCONNECT, b.connects),
                                    Want(f, n, ENABLE, b.enables), Want(f, n, QUERY, b.queries),
                                    Want(f, n, ACTIONLIST, l.actions), Want(f, n, ELSELIST, l.elses),
                                    Want(f, n, HELPTEXT, b.helpTexts), Want(f, n, TIMESTAMP, b.timestamps),
                                    Want(f, n, OWNER, b.owners), Want(f, n, LASTCHANGED, b.lastChanged),
                                    Want(f, n, CHANGEDIARY, b.diaries), Want(f, n, OBJPROPLIST, b.props), status);
  // Parts borrow the escalation times as well, so the release has to wait for this line.
  jobjectArray result = rc <= QZ_RETURN_WARNING ? NewObjects(f, n, l) : nullptr;
  FreeWorkflowLists(l);
  return result;
}

// One request per name through the native for a single escalation. It takes no time limit, unlike
// the multiple fetch with its changedSince.
jobjectArray JEscalation::NewObjects(const QZNameList *names, JNIEnv *env, jobject proxy, jobject user,
                                     jobject criteria) {
  return FetchEach<JEscalationRows>(names, env, proxy, user, criteria,
                                    &Java_com_vexo_qzsys_api_Proxy_QZGetEscalation);
}

QZULong32 JEscalation::getEnable() const { return LowLong(objc::JEscalation, m_object, objm::JEscalation::m_enable); }
void JEscalation::setEnable(long long v) const {
  SetUnsigned(objc::JEscalation, m_object, objm::JEscalation::setEnable, v);
}
// A null Java time leaves t as the caller set it. Without the test, GetQZStruct would zero the
// structure before looking at the object.
void JEscalation::getEscalationTm(QZEscalationTmStruct *t) const {
  GetRead<JEscalationRows>(m_object, objm::JEscalation::getEscalationTm, [&](JNIEnv *, jobject v) {
    if (v != nullptr) {
      JEscalationTmInfo::GetQZStruct(v, t);
    }
  });
}
// A null t gives a null Java time, which clears the property on the Java object.
void JEscalation::setEscalationTm(const QZEscalationTmStruct *t) const {
  SetMade<JEscalationRows>(m_object, objm::JEscalation::setEscalationTm,
                           [&](JNIEnv *) { return JEscalationTmInfo::NewObject(t); });
}
void JEscalation::getWorkflowConnect(QZWorkflowConnectStruct *c) const { GetConnect<JEscalationRows>(m_object, c); }
void JEscalation::setWorkflowConnect(const QZWorkflowConnectStruct *c) const {
  SetConnect<JEscalationRows>(m_object, c);
}
void JEscalation::getQualifier(QZQualifierStruct *q) const { GetQualifier<JEscalationRows>(m_object, q); }
void JEscalation::setQualifier(const QZQualifierStruct *q) const { SetQualifier<JEscalationRows>(m_object, q); }
void JEscalation::getObjPropList(QZPropList *props) const { GetProps<JEscalationRows>(m_object, props); }
void JEscalation::setObjPropList(const QZPropList *props) const { SetProps<JEscalationRows>(m_object, props); }
void JEscalation::getActionList(QZFilterActionList *a) const {
  GetFilterActions<JEscalationRows>(m_object, objm::JEscalation::getActionList, a);
}
void JEscalation::setActionList(const QZFilterActionList *a) const {
  SetFilterActions<JEscalationRows>(m_object, objm::JEscalation::setActionList, a);
}
void JEscalation::getElseList(QZFilterActionList *a) const {
  GetFilterActions<JEscalationRows>(m_object, objm::JEscalation::getElseList, a);
}
void JEscalation::setElseList(const QZFilterActionList *a) const {
  SetFilterActions<JEscalationRows>(m_object, objm::JEscalation::setElseList, a);
}

/* ---- releasing the result lists ---- */

void FreeWorkflowLists(WorkflowBaseLists &l) {
  // The lists are embedded in the caller's Lists rather than allocated one by one. All are visited
  // whether requested or not, which relies on the caller having zeroed the whole structure before
  // the fetch.
  FreeQZBooleanList(&l.exist, QZ_FALSE);
  FreeQZNameList(&l.names, QZ_FALSE);
  FreeQZWorkflowConnectList(&l.connects, QZ_FALSE);
  FreeQZUnsignedIntList(&l.enables, QZ_FALSE);
  FreeQZQualifierList(&l.queries, QZ_FALSE);
  FreeQZTextStringList(&l.helpTexts, QZ_FALSE);
  FreeQZTimestampList(&l.timestamps, QZ_FALSE);
  FreeQZAccessNameList(&l.owners, QZ_FALSE);
  FreeQZAccessNameList(&l.lastChanged, QZ_FALSE);
  FreeQZTextStringList(&l.diaries, QZ_FALSE);
  FreeQZPropListList(&l.props, QZ_FALSE);
}

// The argument l.base has the base type, so the first line selects the overload above and does not
// recurse. A list added to JActiveLink::Lists needs its own line here, or its contents leak.
void FreeWorkflowLists(JActiveLink::Lists &l) {
  FreeWorkflowLists(l.base);
  FreeQZUnsignedIntList(&l.orders, QZ_FALSE);
  FreeQZInternalIdListList(&l.groups, QZ_FALSE);
  FreeQZUnsignedIntList(&l.executeMasks, QZ_FALSE);
  FreeQZInternalIdList(&l.controlFields, QZ_FALSE);
  FreeQZInternalIdList(&l.focusFields, QZ_FALSE);
  FreeQZActiveLinkActionListList(&l.actions, QZ_FALSE);
  FreeQZActiveLinkActionListList(&l.elses, QZ_FALSE);
}

// Frees the shared lists first and then the filter's own four. The order does not matter, as no
// list refers to another.
void FreeWorkflowLists(JFilter::Lists &l) {
  FreeWorkflowLists(l.base);
  FreeQZUnsignedIntList(&l.orders, QZ_FALSE);
  FreeQZUnsignedIntList(&l.opSets, QZ_FALSE);
  FreeQZFilterActionListList(&l.actions, QZ_FALSE);
  FreeQZFilterActionListList(&l.elses, QZ_FALSE);
}

// The times are released through their own list function, and the two action lists share the
// filter type. This must not run before the Java array is complete.
void FreeWorkflowLists(JEscalation::Lists &l) {
  FreeWorkflowLists(l.base);
  FreeQZEscalationTmList(&l.times, QZ_FALSE);
  FreeQZFilterActionListList(&l.actions, QZ_FALSE);
  FreeQZFilterActionListList(&l.elses, QZ_FALSE);
}

QZJNI_END
