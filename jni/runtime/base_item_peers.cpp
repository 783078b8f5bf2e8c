/*
 * Peers of the object API besides the field. Array builders reserve a
 * local frame of the array's size and delete each element's reference once
 * it is stored; readers delete each element's reference once it is read.
 */
#include "base_item_peers.h"

#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "object_services.h"
#include "session_peers.h"
#include "type_mgr.h"
#include "variant.h"

// Carries names, texts, timestamps, permissions, sort orders, properties and server settings
// between plain C structs and Java objects over JNI. Members are found by fixed table index,
// either through TableMember or through a peer's own Env and Member, and an unresolved member
// turns the call into a no-op or a null or zero result. List conversions run through BuildArray
// towards Java and, except for sort lists, through ReadArray towards C. Property and server values
// pass through the function pointers held in Services(). Java exceptions are cleared or reported
// here, so callers see failures only as defaults.
QZJNI_BEGIN

const char *const kJObjectBaseName = "JObjectBase";
const char *const kJCriteriaFlagsName = "JCriteriaFlags";
const char *const kJDayInfoName = "JDayInfo";
const char *const kJPermissionInfoName = "JPermissionInfo";
const char *const kJSortInfoName = "JSortInfo";
const char *const kJPropInfoName = "JPropInfo";
const char *const kJServerInfoName = "JServerInfo";
const char *const kJFieldKeyName = "JFieldKey";
const char *const kJFieldCriteriaName = "JFieldCriteria";

// One instance shared by the whole process, built on the first call. It comes back by reference so
// that function pointers stored through it are the ones ReadValue and NewValue test and call
// later.
ObjectServices &Services() {
  static ObjectServices services;
  return services;
}

namespace {

/* Table indexes (peer_members.def, hand_peer_members.def). */
enum { kBaseHelpText = 3, kBaseLastUpdateTime = 4, kBaseDiary = 7, kBaseGetHelpText = 14,
       kBaseGetNewName = 18, kBaseGetOwner = 19, kBaseGetPermissions = 20, kBaseSetHelpText = 23, kBaseSetLastChangedBy = 25,
       kBaseSetLastUpdateTime = 26, kBaseSetName = 28, kBaseSetOwner = 32, kBaseSetPermissions = 33 };
enum { kCriteriaGetParameters = 2 };
// Only the first two values are written out; the rest count on from 6, so minute is 7, monthday 8
// and weekday 9. Inserting a name in the middle shifts the later ones away from their table slots.
enum { kDayInit = 5, kDayGetHourmask = 6, kDayGetMinute, kDayGetMonthday, kDayGetWeekday };
enum { kPermGroupId = 0, kPermAccess = 1, kPermInit = 2 };
enum { kSortField = 0, kSortOrder = 1, kSortInit = 2 };
enum { kPropInit = 0, kPropTag = 1, kPropValue = 2 };
enum { kServerOperation = 0, kServerValue = 1, kServerInit = 2 };
enum { kKeyFormName = 0, kKeyFieldId = 1 };
enum { kCriteriaParameters = 0 };

/* The environment for member `index` of a table-style class, or null
 * when the member (or the object) is missing. */
template <class Peer>
JNIEnv *TableMember(int index, jobject object, JMemberInfo **member) {
  // The index is not range-checked, so it must be a valid slot of this peer's table. `*member` is
  // set even when null is returned; callers test the returned environment before they use the
  // member's id.
  JPeerClass &c = Peer::Class();
  *member = &c.members[index];
  // Fields and methods keep their ids in separate slots, so the kind decides which one shows
  // whether the lookup succeeded.
  bool resolved = (*member)->kind == kJField ? (*member)->fieldId != nullptr : (*member)->methodId != nullptr;
  return resolved && object != nullptr ? GetJNIEnv() : nullptr;
}

// Accepts a null environment or reference, which lets callers clean up on one path whether or not
// the earlier steps produced anything.
void DeleteLocal(JNIEnv *env, jobject object) {
  if (env != nullptr && object != nullptr) {
    env->DeleteLocalRef(object);
  }
}

/* Calls a void method of a table-style class with a String of the text. */
template <class Peer>
void CallWithText(jobject object, int index, const char *text) {
  JMemberInfo *m;
  JNIEnv *env = TableMember<Peer>(index, object, &m);
  if (env == nullptr) {
    return;
  }
  jstring value = CharToJString(text);
  env->CallVoidMethod(object, m->methodId, value);
  // The exception is cleared before anything else runs, because most JNI calls are not allowed
  // while one is pending. The setter's failure is not passed on to the caller.
  ClearJNIException(env, true);
  DeleteLocal(env, value);
}

/* An int getter of a hand-written peer (0 when it cannot be called). */
template <class Peer>
jint IntOf(jobject object, int index) {
  JNIEnv *env = Peer::Env(index);
  if (env == nullptr || object == nullptr) {
    return 0;
  }
  HandMember &m = Peer::Member(index);
  // A hand-written peer can expose the number either as a field or through a getter, and the two
  // need different JNI calls and ids. A result of 0 may therefore be a real value, a missing
  // member or a getter that threw.
  jint value = m.kind == kJField ? env->GetIntField(object, m.fieldId) : env->CallIntMethod(object, m.methodId);
  return ClearJNIException(env, true) ? 0 : value;
}

/* An object getter of a hand-written peer (null when it cannot be called). */
template <class Peer>
jobject ObjectOf(jobject object, int index) {
  JNIEnv *env = Peer::Env(index);
  if (env == nullptr || object == nullptr) {
    return nullptr;
  }
  // Unlike IntOf, this takes no account of the member's kind: the index must name a method that
  // returns an object. The result is a local reference which the caller has to delete.
  jobject value = env->CallObjectMethod(object, Peer::Member(index).methodId);
  return ClearJNIException(env, true) ? nullptr : value;
}

/* A new object of a hand-written peer's class through constructor `index`. */
template <class Peer, class... A>
jobject Construct(int index, A... args) {
  JNIEnv *env = Peer::Env(index);
  if (env == nullptr) {
    return nullptr;
  }
  // The arguments go through C varargs, where nothing converts them to the constructor's parameter
  // types. Callers must cast to the exact JNI type, such as jint, or the constructor reads wrong
  // values.
  jobject object = env->NewObject(Peer::Class().classRef, Peer::Member(index).methodId, args...);
  return ClearJNIException(env, true) ? nullptr : object;
}

/* An array of the peer's class of `count` items built by `make(i)` inside a
 * local frame; null for count 0 or when the array cannot be made. An item
 * that gives null stays null. */
template <class Peer, class Make>
jobjectArray BuildArray(uint32_t count, Make &&make) {
  JNIEnv *env = GetJNIEnv();
  // Counts above 2147483647 are refused because both the array length and the frame capacity are
  // signed 32-bit numbers; a larger count would turn negative in the casts below.
  if (env == nullptr || count == 0 || count > 0x7fffffffu) {
    return nullptr;
  }
  // Made before the frame is pushed, so the array's reference belongs to the caller's frame and
  // outlives PopLocalFrame.
  jobjectArray array = Peer::GetNewObjectArray(static_cast<int>(count));
  if (array == nullptr) {
    ReportJNIException();
    return nullptr;
  }
  // A nonzero result means the frame was not created and an exception is pending. Popping would
  // then remove a frame that belongs to someone else, so this path only deletes the array and
  // leaves.
  if (env->PushLocalFrame(static_cast<jint>(count)) != 0) {
    ClearJNIException(env, true);
    env->DeleteLocalRef(array);
    return nullptr;
  }
  /* The first fault of the call (a heap that ran out) ends the array. */
  for (uint32_t i = 0; i < count && VariantFault() == 0; ++i) {
    jobject item = make(i);
    if (item != nullptr) {
      env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
      // A store that throws leaves its slot null, and the loop goes on with the next item.
      ClearJNIException(env, true);
      env->DeleteLocalRef(item);
    }
  }
  // Frees whatever references `make` left behind. Null is passed because no reference from inside
  // the frame has to survive; the array already lives outside it.
  env->PopLocalFrame(nullptr);
  ReportJNIException();
  return array;
}

/* Reads each element of an object array into a new zero-filled array of
 * E through `read(element, item)` (null elements stay zero); false for a
 * null array or when memory runs out. */
template <class E, class Read>
bool ReadArray(jobjectArray array, uint32_t &count, E *&items, Read &&read) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || array == nullptr) {
    return false;
  }
  jsize n = env->GetArrayLength(array);
  if (ClearJNIException(env, true) || n < 0) {
    return false;
  }
  // The block comes from calloc and passes to the caller through `items`, to be released with
  // free. An empty array gives a null pointer with count 0 and still counts as success.
  E *out = n == 0 ? nullptr : static_cast<E *>(std::calloc(static_cast<size_t>(n), sizeof(E)));
  if (n > 0 && out == nullptr) {
    return false;
  }
  for (jsize i = 0; i < n; ++i) {
    jobject element = env->GetObjectArrayElement(array, i);
    // Stopping early does not shorten the result: the count stays n and the entries not reached
    // keep the zeros from calloc.
    if (ClearJNIException(env, true)) {
      break;
    }
    // `read` is called for null elements too, so the struct's reader decides what they become. The
    // property and server readers return without writing, which leaves zeros; the permission
    // reader stores 0xffffffff in both of its fields.
    read(element, out[i]);
    DeleteLocal(env, element);
  }
  // The outputs are written only on success, so after a false return the caller's count and
  // pointer are unchanged. An earlier pointer is replaced without being freed, so the list passed
  // in should not own a block.
  count = static_cast<uint32_t>(n);
  items = out;
  ReportJNIException();
  return true;
}

}  // namespace

/* ---- ObjectBase ---- */

void JObjectBase::GetName(jobject object, char *buffer) { GetTextField(object, kNameField, buffer); }

void JObjectBase::SetName(jobject object, const char *text) { CallWithText<JObjectBase>(object, kBaseSetName, text); }
void JObjectBase::SetOwner(jobject object, const char *text) { CallWithText<JObjectBase>(object, kBaseSetOwner, text); }
void JObjectBase::SetHelpText(jobject object, const char *text) {
  CallWithText<JObjectBase>(object, kBaseSetHelpText, text);
}
void JObjectBase::SetLastChanged(jobject object, const char *text) {
  CallWithText<JObjectBase>(object, kBaseSetLastChangedBy, text);
}

void JObjectBase::SetLastUpdateTime(jobject object, long seconds) {
  JMemberInfo *m;
  JNIEnv *env = TableMember<JObjectBase>(kBaseSetLastUpdateTime, object, &m);
  if (env != nullptr) {
    // The cast fixes the argument at 64 bits, which the varargs call expects for a Java long even
    // where the C `long` has 32.
    env->CallVoidMethod(object, m->methodId, static_cast<jlong>(seconds));
    ClearJNIException(env, true);
  }
}

void JObjectBase::SetPermissionInfo(jobject object, const QZPermissionList &list) {
  JMemberInfo *m;
  JNIEnv *env = TableMember<JObjectBase>(kBaseSetPermissions, object, &m);
  if (env == nullptr) {
    return;
  }
  /* ObjectBase keeps its permissions as a java.util.List: the array of
   * PermissionInfo items becomes one through QZTypeMgr. */
  jobjectArray items = JPermissionInfo::NewObjects(&list);
  // NewObjects gives null for a list with no items as well as on failure. Substituting a
  // zero-length array means the conversion to a List still has an array to work on when there are
  // no permissions.
  if (items == nullptr) {
    items = JPermissionInfo::GetNewObjectArray(0);
  }
  jobject permissions = items == nullptr ? nullptr
                                         : JQZTypeMgr::ObjectListFromVariant(JPermissionInfo::Class().classRef, items,
                                                                             nullptr);
  env->CallVoidMethod(object, m->methodId, permissions);
  ClearJNIException(env, true);
  DeleteLocal(env, permissions);
  DeleteLocal(env, items);
}

// When the getter is missing, throws or returns null, `list` keeps its former contents, so callers
// should initialise it first. On success its items are a calloc block that the caller owns.
void JObjectBase::GetPermissionInfo(jobject object, QZPermissionList &list) {
  JMemberInfo *m;
  JNIEnv *env = TableMember<JObjectBase>(kBaseGetPermissions, object, &m);
  if (env == nullptr) {
    return;
  }
  jobject permissions = env->CallObjectMethod(object, m->methodId);
  if (ClearJNIException(env, true) || permissions == nullptr) {
    return;
  }
  jobject items = JQZTypeMgr::ObjectListToVariant(permissions, nullptr);
  if (items != nullptr) {
    JPermissionInfo::GetQZList(static_cast<jobjectArray>(items), list);
  }
  DeleteLocal(env, items);
  DeleteLocal(env, permissions);
}

namespace {

/* A String getter of ObjectBase (null when it cannot be called). */
jstring TextOf(jobject object, int index) {
  JMemberInfo *m;
  JNIEnv *env = TableMember<JObjectBase>(index, object, &m);
  if (env == nullptr) {
    return nullptr;
  }
  auto text = static_cast<jstring>(env->CallObjectMethod(object, m->methodId));
  return ClearJNIException(env, true) ? nullptr : text;
}

/* The Timestamp in m_lastUpdateTime, made first when the field is null. */
jobject UpdateTime(jobject object) {
  JObjectBase base(object);
  jobject time = base.GetObjectField(kBaseLastUpdateTime);
  if (time == nullptr && object != nullptr) {
    time = JTimestamp::NewObject(0);
    base.SetObjectField(kBaseLastUpdateTime, time);
  }
  return time;
}

}  // namespace

// Reads the field directly, without the Java getter. A null field leaves `buffer` as it was, so
// callers need to preset it.
void JObjectBase::GetTextField(jobject object, int index, char *buffer) {
  auto text = static_cast<jstring>(JObjectBase(object).GetObjectField(index));
  if (text != nullptr) {
    jStringToChars(text, buffer, 255);
    DeleteLocal(GetJNIEnv(), text);
  }
}

// Writes the field directly, whereas CallWithText runs the Java setter and whatever logic it has.
void JObjectBase::SetTextField(jobject object, int index, const char *text) {
  if (object == nullptr) {
    return;
  }
  jstring value = CharToJString(text);
  JObjectBase(object).SetObjectField(index, value);
  DeleteLocal(GetJNIEnv(), value);
}

// Takes the text from the field, while the static GetHelpText asks the Java getter. In both,
// `*text` is written only when there is a string, so it must be initialised beforehand.
void JObjectBase::getHelpText(char **text) const {
  auto help = static_cast<jstring>(GetObjectField(kBaseHelpText));
  if (help != nullptr) {
    *text = jStringToChars(help, static_cast<int *>(nullptr));
    DeleteLocal(GetJNIEnv(), help);
  }
}

void JObjectBase::setHelpText(const char *text) const {
  jobject held = *this;
  jobject current = GetObjectField(kBaseHelpText);
  // A null field is filled before the setter runs. This happens for a null `text` too, so such a
  // call can change the object although it never reaches SetHelpText.
  if (current == nullptr) {
    SetTextField(held, kBaseHelpText, "");
  }
  DeleteLocal(GetJNIEnv(), current);
  if (text != nullptr) {
    SetHelpText(held, text);
  }
}

// Unlike the setters, reading never creates a Timestamp: a null field stays null and is handed to
// JTimestamp::toLong as it is.
long JObjectBase::getLastUpdateTime() const {
  jobject time = GetObjectField(kBaseLastUpdateTime);
  long seconds = static_cast<long>(JTimestamp::toLong(time));
  DeleteLocal(GetJNIEnv(), time);
  return seconds;
}

void JObjectBase::setLastUpdateTime(long seconds) const {
  jobject time = UpdateTime(*this);
  JNIEnv *env = GetJNIEnv();
  // Both setValue overloads have the same name, so the slot number alone picks the signature. A
  // jlong sent through slot 6 would be taken for an object reference.
  JMemberInfo &set = JTimestamp::Class().members[5]; /* setValue (J)V */
  if (time != nullptr && env != nullptr && set.methodId != nullptr) {
    env->CallVoidMethod(time, set.methodId, static_cast<jlong>(seconds));
    ClearJNIException(env, true);
  }
  DeleteLocal(env, time);
}

void JObjectBase::setLastUpdateTime(jobject timestamp) const {
  jobject time = UpdateTime(*this);
  JNIEnv *env = GetJNIEnv();
  JMemberInfo &set = JTimestamp::Class().members[6]; /* setValue (Timestamp)V */
  if (time != nullptr && env != nullptr && set.methodId != nullptr) {
    env->CallVoidMethod(time, set.methodId, timestamp);
    ClearJNIException(env, true);
  }
  DeleteLocal(env, time);
}

void JObjectBase::getDiaryStr(char **text) const {
  jobject diary = GetObjectField(kBaseDiary);
  JNIEnv *env = GetJNIEnv();
  if (diary == nullptr || env == nullptr) {
    return;
  }
  jclass cls = env->GetObjectClass(diary);
  // Looked up on the diary's runtime class at each call, so it works for whatever type the field
  // holds.
  jmethodID show = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
  // The exception check comes first so that a failed lookup is cleared before any further call; a
  // null method id then skips the call altogether.
  auto shown = ClearJNIException(env, true) || show == nullptr
                   ? nullptr
                   : static_cast<jstring>(env->CallObjectMethod(diary, show));
  ClearJNIException(env, true);
  if (shown != nullptr) {
    *text = jStringToChars(shown, static_cast<int *>(nullptr));
    env->DeleteLocalRef(shown);
  }
  env->DeleteLocalRef(cls);
  env->DeleteLocalRef(diary);
}

// Replaces the whole diary with a new DiaryListValue built from the text; nothing of the previous
// value is merged in. If the class, its constructor or the new object fails, the old diary stays.
void JObjectBase::setDiaryStr(const char *text) const {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || jobject(*this) == nullptr) {
    return;
  }
  jclass cls = env->FindClass("com/vexo/qzsys/api/DiaryListValue");
  jmethodID make = cls == nullptr ? nullptr : env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
  // One check covers both lookups, since GetMethodID is skipped when the class was not found.
  // Clearing has to stand on the left of `||`: on the right, a null `make` would short-circuit
  // past it and leave the exception pending.
  if (ClearJNIException(env, true) || make == nullptr) {
    DeleteLocal(env, cls);
    return;
  }
  jstring value = CharToJString(text != nullptr ? text : "");
  jobject diary = env->NewObject(cls, make, value);
  if (!ClearJNIException(env, true) && diary != nullptr) {
    SetObjectField(kBaseDiary, diary);
  }
  DeleteLocal(env, diary);
  DeleteLocal(env, value);
  env->DeleteLocalRef(cls);
}

void JObjectBase::GetNewName(jobject object, char *buffer) {
  jstring name = TextOf(object, kBaseGetNewName);
  if (name != nullptr) {
    jStringToChars(name, buffer, 255);
    DeleteLocal(GetJNIEnv(), name);
  }
}

// A null object leaves `buffer` alone. Otherwise the result goes to jStringToChars even when it is
// null, so that function decides what the buffer holds then; GetNewName skips the copy in that
// case.
void JObjectBase::GetOwner(jobject object, char *buffer) {
  if (object == nullptr) {
    return;
  }
  jstring owner = TextOf(object, kBaseGetOwner);
  jStringToChars(owner, buffer, 255);
  DeleteLocal(GetJNIEnv(), owner);
}

void JObjectBase::GetHelpText(jobject object, char **text) {
  jstring help = TextOf(object, kBaseGetHelpText);
  if (help != nullptr) {
    *text = jStringToChars(help, static_cast<int *>(nullptr));
    DeleteLocal(GetJNIEnv(), help);
  }
}

/* ---- CriteriaFlags ---- */

void JCriteriaFlags::getParameters(jobject object, unsigned char **flags, int *count) {
  unsigned char *block = nullptr;
  jsize length = 0;
  JMemberInfo *m;
  JNIEnv *env = TableMember<JCriteriaFlags>(kCriteriaGetParameters, object, &m);
  if (env != nullptr) {
    auto array = static_cast<jbooleanArray>(env->CallObjectMethod(object, m->methodId));
    if (!ClearJNIException(env, true) && array != nullptr) {
      length = env->GetArrayLength(array);
      block = length > 0 ? static_cast<unsigned char *>(std::calloc(static_cast<size_t>(length), 1)) : nullptr;
      if (block != nullptr) {
        jboolean *elements = env->GetBooleanArrayElements(array, nullptr);
        if (elements != nullptr) {
          for (jsize i = 0; i < length; ++i) {
            block[i] = elements[i] ? 1 : 0;
          }
          // The elements were only read, so JNI_ABORT releases them without copying anything back
          // to the Java array.
          env->ReleaseBooleanArrayElements(array, elements, JNI_ABORT);
        }
        ClearJNIException(env, false);
      } else {
        // Keeps the pair consistent: a null block must never be returned with a nonzero length.
        length = 0;
      }
      env->DeleteLocalRef(array);
    }
  }
  ReportJNIException();
  *flags = block;
  if (count != nullptr) {
    *count = length;
  }
}

/* ---- DayInfo ---- */

jobject JDayInfo::NewObject(const QZDayStruct *day) {
  JMemberInfo *m;
  // No DayInfo object exists yet, so the class reference stands in for it, and TableMember's null
  // test covers a class that was not loaded.
  JNIEnv *env = TableMember<JDayInfo>(kDayInit, Class().classRef, &m);
  if (env == nullptr || day == nullptr) {
    return nullptr;
  }
  // The constructor takes four Java longs, hence the casts in the varargs. The minute goes through
  // uint32_t first so that a set top bit is not sign-extended: 0x80000000 arrives as 2147483648,
  // not -2147483648.
  jobject object = env->NewObject(Class().classRef, m->methodId, static_cast<jlong>(day->monthday),
                                  static_cast<jlong>(day->weekday), static_cast<jlong>(day->hourmask),
                                  static_cast<jlong>(static_cast<uint32_t>(day->minute)));
  return ClearJNIException(env, true) ? nullptr : object;
}

// A null `object` returns null, yet `day` has already been zeroed. A non-null return does not
// prove that the getters worked, because each one that is missing or throws contributes 0.
QZDayStruct *JDayInfo::GetQZStruct(jobject object, QZDayStruct *day) {
  if (day == nullptr) {
    return nullptr;
  }
  std::memset(day, 0, sizeof *day);
  if (object == nullptr) {
    return nullptr;
  }
  auto get = [object](int index) -> jlong {
    JMemberInfo *m;
    JNIEnv *env = TableMember<JDayInfo>(index, object, &m);
    if (env == nullptr) {
      return 0;
    }
    jlong value = env->CallLongMethod(object, m->methodId);
    return ClearJNIException(env, true) ? 0 : value;
  };
  // The Java side holds longs, and only the low 32 bits of each are kept.
  day->monthday = static_cast<QZLong32>(get(kDayGetMonthday));
  day->weekday = static_cast<QZLong32>(get(kDayGetWeekday));
  day->hourmask = static_cast<QZLong32>(get(kDayGetHourmask));
  day->minute = static_cast<QZULong32>(get(kDayGetMinute));
  return day;
}

/* ---- PermissionInfo ---- */

void JPermissionInfo::GetQZStruct(jobject object, QZPermissionStruct *permission) {
  if (permission == nullptr) {
    return;
  }
  if (object == nullptr) {
    // All bits set marks an absent object, which keeps it distinct from the zeros IntOf gives when
    // a getter fails.
    permission->groupId = 0xffffffffu;
    permission->permissions = 0xffffffffu;
    return;
  }
  // Java has no unsigned int, so the bits travel as a signed one: 0xffffffff is sent as -1 by
  // NewObject and becomes 0xffffffff again here.
  permission->groupId = static_cast<QZInternalId>(IntOf<JPermissionInfo>(object, kPermGroupId));
  permission->permissions = static_cast<QZULong32>(IntOf<JPermissionInfo>(object, kPermAccess));
}

void JPermissionInfo::GetQZList(jobjectArray array, QZPermissionList &list) {
  ReadArray(array, list.numItems, list.permissionList,
            [](jobject element, QZPermissionStruct &item) { GetQZStruct(element, &item); });
}

jobject JPermissionInfo::NewObject(const QZPermissionStruct *permission) {
  return permission == nullptr ? nullptr
                               : Construct<JPermissionInfo>(kPermInit, static_cast<jint>(permission->groupId),
                                                            static_cast<jint>(permission->permissions));
}

jobjectArray JPermissionInfo::NewObjects(const QZPermissionList *list) {
  if (list == nullptr || list->permissionList == nullptr) {
    return nullptr;
  }
  return BuildArray<JPermissionInfo>(list->numItems, [list](uint32_t i) { return NewObject(&list->permissionList[i]); });
}

/* ---- SortInfo ---- */

void JSortInfo::GetQZStruct(jobject object, QZSortStruct *sort) {
  if (sort == nullptr || object == nullptr) {
    return;
  }
  sort->fieldId = static_cast<QZInternalId>(IntOf<JSortInfo>(object, kSortField));
  sort->sortOrder = static_cast<QZULong32>(IntOf<JSortInfo>(object, kSortOrder));
}

// Takes a plain jobject and goes through JQZTypeMgr for its length and elements instead of
// ReadArray. A null `array` leaves `list` unchanged; any other input resets it first, so an empty
// array or a failed allocation ends as an empty list.
void JSortInfo::GetQZList(jobject array, QZSortList &list) {
  if (array == nullptr) {
    return;
  }
  JNIEnv *env = GetJNIEnv();
  int n = JQZTypeMgr::GetArrayLength(array);
  list.numItems = 0;
  list.sortList = nullptr;
  if (env == nullptr || n <= 0) {
    return;
  }
  list.sortList = static_cast<QZSortStruct *>(std::calloc(static_cast<size_t>(n), sizeof(QZSortStruct)));
  if (list.sortList == nullptr) {
    return;
  }
  // Set only once the block exists, so a nonzero count always comes with a valid pointer.
  list.numItems = static_cast<QZULong32>(n);
  for (int i = 0; i < n; ++i) {
    jobject element = JQZTypeMgr::GetAt(array, i);
    // A null element ends the walk but not the list: with four elements and the third null,
    // numItems stays 4 and the last two entries are zero.
    if (element == nullptr) {
      break;
    }
    GetQZStruct(element, &list.sortList[i]);
    env->DeleteLocalRef(element);
  }
  ReportJNIException();
}

jobject JSortInfo::NewObject(const QZSortStruct *sort) {
  return sort == nullptr ? nullptr
                         : Construct<JSortInfo>(kSortInit, static_cast<jint>(sort->fieldId),
                                                static_cast<jint>(sort->sortOrder));
}

jobjectArray JSortInfo::NewObjects(const QZSortList *list) {
  if (list == nullptr || list->sortList == nullptr) {
    return nullptr;
  }
  return BuildArray<JSortInfo>(list->numItems, [list](uint32_t i) { return NewObject(&list->sortList[i]); });
}

/* ---- PropInfo and ServerInfo: their values through the wrappers' Value ---- */

namespace {

// Without a registered function or a value, `out` keeps what it had, which is zeros when it is an
// entry of a list built by ReadArray.
void ReadValue(jobject value, QZValueStruct *out) {
  if (value != nullptr && Services().valueGetValue != nullptr) {
    Services().valueGetValue(value, out);
  }
}

// Gives null while no function is registered; the PropInfo or ServerInfo is then still
// constructed, with a null value.
jobject NewValue(const QZValueStruct *value) {
  return Services().valueNewObject != nullptr ? Services().valueNewObject(value) : nullptr;
}

// The property tag that JPropInfo::NewObjects moves to the front of its array.
constexpr QZULong32 kLabelProperty = 20;

}  // namespace

void JPropInfo::GetQZStruct(jobject object, QZPropStruct *prop) {
  if (prop == nullptr || object == nullptr) {
    return;
  }
  prop->prop = static_cast<QZULong32>(IntOf<JPropInfo>(object, kPropTag));
  jobject value = ObjectOf<JPropInfo>(object, kPropValue);
  ReadValue(value, &prop->value);
  DeleteLocal(GetJNIEnv(), value);
}

void JPropInfo::GetQZList(jobjectArray array, QZPropList &list) {
  // Cleared up front because ReadArray leaves its outputs alone on failure; a null array thus
  // gives an empty list here.
  list.numItems = 0;
  list.propList = nullptr;
  ReadArray(array, list.numItems, list.propList, [](jobject element, QZPropStruct &item) { GetQZStruct(element, &item); });
}

jobject JPropInfo::NewObject(const QZPropStruct *prop) {
  if (prop == nullptr) {
    return nullptr;
  }
  jobject value = NewValue(&prop->value);
  jobject object = Construct<JPropInfo>(kPropInit, static_cast<jint>(prop->prop), value);
  // The new object holds its own reference to the value, so the local one can go. Deleting it here
  // also keeps references from piling up while a long list is built.
  DeleteLocal(GetJNIEnv(), value);
  return object;
}

// Tags 7, 20, 9, 20 give an array of 20, 7, 9, null: the first label moves to the front, the
// second is dropped, and the length still equals numItems. Readers must expect such null entries
// at the end.
jobjectArray JPropInfo::NewObjects(const QZPropList *list) {
  if (list == nullptr || list->propList == nullptr || list->numItems == 0) {
    return nullptr;
  }
  const QZPropStruct *label = nullptr;
  for (uint32_t i = 0; i < list->numItems && label == nullptr; ++i) {
    if (list->propList[i].prop == kLabelProperty) {
      label = &list->propList[i];
    }
  }
  /* The label first; then the others (every label property skipped once
   * one was placed). Positions past the end of the walk stay null. */
  uint32_t next = 0;
  // `next` is captured by reference and carries over between calls, so this depends on BuildArray
  // asking for each position once and in rising order.
  return BuildArray<JPropInfo>(list->numItems, [&](uint32_t position) -> jobject {
    if (position == 0 && label != nullptr) {
      return NewObject(label);
    }
    // Skips labels only when one was found, and stops at the end of the list before it reads a
    // tag.
    while (next < list->numItems && label != nullptr && list->propList[next].prop == kLabelProperty) {
      ++next;
    }
    return next < list->numItems ? NewObject(&list->propList[next++]) : nullptr;
  });
}

void JServerInfo::GetQZStruct(jobject object, QZServerInfoStruct *info) {
  if (info == nullptr || object == nullptr) {
    return;
  }
  info->operation = static_cast<QZULong32>(IntOf<JServerInfo>(object, kServerOperation));
  jobject value = ObjectOf<JServerInfo>(object, kServerValue);
  ReadValue(value, &info->value);
  DeleteLocal(GetJNIEnv(), value);
}

// Nothing is reset beforehand, unlike in JPropInfo::GetQZList: a null array or failed allocation
// leaves `list` as the caller passed it.
void JServerInfo::GetQZList(jobjectArray array, QZServerInfoList &list) {
  ReadArray(array, list.numItems, list.serverInfoList,
            [](jobject element, QZServerInfoStruct &item) { GetQZStruct(element, &item); });
}

jobject JServerInfo::NewObject(const QZServerInfoStruct *info) {
  if (info == nullptr) {
    return nullptr;
  }
  jobject value = NewValue(&info->value);
  jobject object = Construct<JServerInfo>(kServerInit, static_cast<jint>(info->operation), value);
  DeleteLocal(GetJNIEnv(), value);
  return object;
}

jobjectArray JServerInfo::NewObjects(const QZServerInfoList *list) {
  if (list == nullptr || list->serverInfoList == nullptr) {
    return nullptr;
  }
  return BuildArray<JServerInfo>(list->numItems, [list](uint32_t i) { return NewObject(&list->serverInfoList[i]); });
}

/* ---- FieldKey and FieldCriteria ---- */

void JFieldKey::ConvertParameters(jobject key, char *formName, QZInternalId *fieldId) {
  // Done before the key is checked, so a null key or a missing name still leaves a terminated,
  // empty form name.
  if (formName != nullptr) {
    formName[0] = '\0';
  }
  if (key == nullptr) {
    return;
  }
  auto name = static_cast<jstring>(ObjectOf<JFieldKey>(key, kKeyFormName));
  if (name != nullptr && formName != nullptr) {
    jStringToChars(name, formName, 255);
  }
  DeleteLocal(GetJNIEnv(), name);
  // IntOf gives 0 for a missing member, so this test keeps the caller's id in that case. A getter
  // that throws still stores 0.
  if (fieldId != nullptr && Env(kKeyFieldId) != nullptr) {
    *fieldId = static_cast<QZInternalId>(IntOf<JFieldKey>(key, kKeyFieldId));
  }
}

// Hands out the array reference through `array` and its elements as the result; both belong to the
// caller until ReleaseParameters. The elements can be null while `*array` is set, so the release
// is needed after a null result too. The length has to be taken from the array.
jboolean *JFieldCriteria::ConvertParameters(jobject criteria, jbooleanArray *array) {
  *array = static_cast<jbooleanArray>(ObjectOf<JFieldCriteria>(criteria, kCriteriaParameters));
  JNIEnv *env = GetJNIEnv();
  if (*array == nullptr || env == nullptr) {
    return nullptr;
  }
  jboolean *flags = env->GetBooleanArrayElements(*array, nullptr);
  ClearJNIException(env, true);
  return flags;
}

void JFieldCriteria::ReleaseParameters(jbooleanArray array, jboolean *flags) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && array != nullptr) {
    if (flags != nullptr) {
      // JNI_ABORT discards the elements without a copy back, so callers must treat them as
      // read-only. They are released before the array's reference is deleted, since the release
      // still needs it.
      env->ReleaseBooleanArrayElements(array, flags, JNI_ABORT);
    }
    env->DeleteLocalRef(array);
  }
}

QZJNI_END
