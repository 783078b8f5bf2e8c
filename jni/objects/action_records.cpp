/*
 * The records of the workflow actions that carry no field assignments:
 * macros and their parameters, messages, direct SQL, commit changes, close
 * window, exit guide, goto guide label, wait, goto and notifications with
 * their mail settings.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "action_common.h"
#include "action_peers.h"

// Converts the simple action records to Java objects and back. On the way to Java, a NewObject
// checks its input, turns the texts into Java strings, calls a constructor and drops the temporary
// references. On the way back, a GetQZStruct first goes through Begin, which clears the record,
// and then fills it from fields or getters; texts go into arrays inside the record or into owned
// copies that the record must later release. Macro parameters take one more step in both
// directions, through a MacroParmInfo array that is turned into a Map or built from one. The
// converters share no state except the table of Map method ids, which is looked up once.
QZJNI_BEGIN

using actions::FixedText;
using actions::OwnedText;
using actions::PutField;

namespace {

/* A new object through a constructor that takes one String. */
jobject WithText(int cls, int ctor, const char *text) {
  // cls and ctor must belong together, and the constructor must take exactly one String. The
  // string is made only after the class is known to be resolved, so the early return has nothing
  // to drop.
  ObjPeer p(cls);
  if (!p) {
    return nullptr;
  }
  jobject t = CharToJString(text);
  jobject o = p.New(ctor, t);
  DropLocal(p.env, t);
  return o;
}

/* A new object through a constructor that takes one boolean. */
jobject WithFlag(int cls, int ctor, QZBoolean flag) {
  // Nonzero flags all become JNI_TRUE, so a stored 2 reaches Java as a proper true and not as a
  // boolean outside 0 and 1.
  ObjPeer p(cls);
  return p ? p.New(ctor, static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE)) : nullptr;
}

/* Clears the record and checks the object: the peer when there is
 * something to read, else a false one (the record stays cleared; a null
 * record is left alone). */
template <class T>
bool Begin(const ObjPeer &p, jobject object, T *record) {
  if (record == nullptr) {
    return false;
  }
  // The clearing comes before the object check so that a refused object still leaves null pointers
  // and zero counts. It overwrites old pointers without freeing them, so a record that is used
  // again must be released first.
  std::memset(record, 0, sizeof *record);
  return p && p.Is(object);
}

/* ---- java.util.Map of the macro parameters ---- */

/* The map members, resolved once with the peers of this folder. */
struct MapIds {
  // The jclass members are global references held for the life of the process. The method ids are
  // plain values and need no release.
  jclass linkedMap = nullptr;
  jmethodID linkedInit = nullptr;
  jmethodID put = nullptr;
  jclass map = nullptr;
  jmethodID entrySet = nullptr;
  jmethodID toArray = nullptr;
  jmethodID getKey = nullptr;
  jmethodID getValue = nullptr;
  jclass string = nullptr;
  // True only when all classes and all method ids were found. Both map conversions test it before
  // they touch any other member.
  bool ready = false;
};

// Gives a global reference that the caller owns, or null with the exception cleared. The local
// reference from FindClass would end with the native call, too early for a table kept in a static.
jclass GlobalClass(JNIEnv *env, const char *name) {
  jclass local = env->FindClass(name);
  if (ClearJNIException(env, true) || local == nullptr) {
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

const MapIds &Maps() {
  // The initialiser of a local static runs once, and other threads wait for it. A failed lookup is
  // kept as well: ready then stays false and maps convert to null from then on.
  static const MapIds ids = [] {
    MapIds m;
    JNIEnv *env = GetJNIEnv();
    if (env == nullptr) {
      return m;
    }
    m.linkedMap = GlobalClass(env, "java/util/LinkedHashMap");
    m.map = GlobalClass(env, "java/util/Map");
    m.string = GlobalClass(env, "java/lang/String");
    jclass collection = GlobalClass(env, "java/util/Collection");
    jclass entry = GlobalClass(env, "java/util/Map$Entry");
    // GetMethodID must not be given a null class, so all five are checked before the first id is
    // looked up.
    if (m.linkedMap && m.map && m.string && collection && entry) {
      m.linkedInit = env->GetMethodID(m.linkedMap, "<init>", "(I)V");
      m.put = env->GetMethodID(m.map, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
      m.entrySet = env->GetMethodID(m.map, "entrySet", "()Ljava/util/Set;");
      m.toArray = env->GetMethodID(collection, "toArray", "()[Ljava/lang/Object;");
      m.getKey = env->GetMethodID(entry, "getKey", "()Ljava/lang/Object;");
      m.getValue = env->GetMethodID(entry, "getValue", "()Ljava/lang/Object;");
      // ClearJNIException stands first in the chain so that it runs even when an id is null. One
      // missing id turns the whole table off.
      m.ready = !ClearJNIException(env, true) && m.linkedInit && m.put && m.entrySet && m.toArray && m.getKey &&
                m.getValue;
    }
    /* The method ids stay valid while the classes are loaded; the system
     * classes never unload. */
    for (jclass c : {collection, entry}) {
      // Only these two can go, because calls through their ids need just the object. LinkedHashMap
      // is still needed for NewObject, and Map and String for IsInstanceOf.
      if (c != nullptr) {
        env->DeleteGlobalRef(c);
      }
    }
    return m;
  }();
  return ids;
}

/* A String element of a map entry (a non-String gives null). */
jobject StringOrNull(JNIEnv *env, const MapIds &m, jobject value) {
  // Takes over the reference: a value of another class, such as an Integer, is dropped here, so
  // the caller must go on with the result and not with its argument. JNI does not check argument
  // classes itself, and such an object must not reach a constructor that expects a String.
  if (value != nullptr && env->IsInstanceOf(value, m.string) != JNI_TRUE) {
    DropLocal(env, value);
    return nullptr;
  }
  return value;
}

/* A LinkedHashMap of the parameters' names to their values, in list
 * order; null for a null array or when the map cannot be made. */
jobject ParmsToMap(JNIEnv *env, jobjectArray parms) {
  const MapIds &m = Maps();
  ObjPeer p(objc::JMacroParmInfo);
  if (parms == nullptr || !m.ready || !p) {
    return nullptr;
  }
  jsize n = env->GetArrayLength(parms);
  // The length is only the initial capacity of the map. The map is made before the local frame
  // below, so its reference is not one of the frame's and can be returned.
  jobject map = p.DoneRef(env->NewObject(m.linkedMap, m.linkedInit, static_cast<jint>(n)));
  if (map == nullptr) {
    return nullptr;
  }
  // One turn needs up to four references: the parameter, its name, its value and the old value
  // that put returns. If the frame cannot be set up, the loop does not run and the map comes back
  // empty.
  LocalFrame frame(env, 4);
  for (jsize i = 0; i < n && frame; ++i) {
    jobject parm = env->GetObjectArrayElement(parms, i);
    // Null elements are left out, so the map can have fewer entries than the array.
    if (p.DoneRef(parm) == nullptr) {
      continue;
    }
    jobject name = p.ObjField(parm, objm::JMacroParmInfo::m_name);
    jobject value = p.ObjField(parm, objm::JMacroParmInfo::m_value);
    // A repeated name keeps its first place but takes the last value: a=1, b=2, a=3 gives a=3,
    // b=2. The replaced value returned by put is a new local reference and is dropped at once.
    DropLocal(env, p.DoneRef(env->CallObjectMethod(map, m.put, name, value)));
    DropLocals(env, {name, value, parm});
  }
  return map;
}

/* The map's entries as MacroParmInfo[] (name and value, non-String ones as
 * null); null for a null map or anything that is not a Map. */
jobjectArray MapToParms(JNIEnv *env, jobject map) {
  const MapIds &m = Maps();
  ObjPeer p(objc::JMacroParmInfo);
  // The null test has to be explicit, because IsInstanceOf answers true for a null reference.
  if (map == nullptr || !m.ready || !p || env->IsInstanceOf(map, m.map) != JNI_TRUE) {
    return nullptr;
  }
  // Copying the entry set to an array gives the count up front and access by index, which
  // BuildArray needs. The parameters come out in the map's own iteration order, which is list
  // order for a LinkedHashMap.
  jobject set = p.DoneRef(env->CallObjectMethod(map, m.entrySet));
  auto entries = static_cast<jobjectArray>(set != nullptr ? p.DoneRef(env->CallObjectMethod(set, m.toArray)) : nullptr);
  DropLocal(env, set);
  if (entries == nullptr) {
    return nullptr;
  }
  int n = static_cast<int>(env->GetArrayLength(entries));
  jobjectArray parms = BuildArray(p, n, [&](int i) -> jobject {
    jobject entry = p.DoneRef(env->GetObjectArrayElement(entries, i));
    if (entry == nullptr) {
      return nullptr;
    }
    jobject name = StringOrNull(env, m, p.DoneRef(env->CallObjectMethod(entry, m.getKey)));
    jobject value = StringOrNull(env, m, p.DoneRef(env->CallObjectMethod(entry, m.getValue)));
    jobject parm = p.New(objm::JMacroParmInfo::init_3, name, value);
    // Dropped on each turn, since the local references would otherwise grow with the size of the
    // map. Only the new parameter goes back to BuildArray.
    DropLocals(env, {name, value, entry});
    return parm;
  });
  DropLocal(env, entries);
  return parms;
}

}  // namespace

/* ---- macros ---- */

jobject JMacroParmInfo::NewObject(const QZMacroParmStruct *parm) {
  ObjPeer p(objc::JMacroParmInfo);
  if (parm == nullptr || !p) {
    return nullptr;
  }
  jobject name = CharToJString(parm->name);
  jobject value = CharToJString(parm->value);
  jobject o = p.New(objm::JMacroParmInfo::init_3, name, value);
  DropLocals(p.env, {name, value});
  return o;
}

jobjectArray JMacroParmInfo::NewObjects(const QZMacroParmList *list) {
  // A null list stays distinct from an empty one. JActiveLinkMacroInfo passes the address of an
  // embedded list, so it does not take this path.
  if (list == nullptr) {
    return nullptr;
  }
  return actions::MakeList(objc::JMacroParmInfo, list->numItems, list->macroParmList,
                           [](const QZMacroParmStruct *parm) { return NewObject(parm); });
}

QZMacroParmStruct *JMacroParmInfo::GetQZStruct(jobject object, QZMacroParmStruct *parm) {
  namespace m = objm::JMacroParmInfo;
  ObjPeer p(objc::JMacroParmInfo);
  if (!Begin(p, object, parm)) {
    return nullptr;
  }
  // The name is an array inside the record, so its size limits the copy. The value is a pointer to
  // an owned copy that has to be released with the record.
  FixedText(p, object, m::m_name, parm->name, sizeof parm->name);
  parm->value = OwnedText(p, object, m::m_value);
  ReportJNIException();
  return parm;
}

QZMacroParmList *JMacroParmInfo::GetQZList(jobject items, QZMacroParmList *list) {
  // The result of GetQZStruct is not needed: an item it refuses leaves its record cleared by
  // Begin.
  return actions::ReadList(items, list, &QZMacroParmList::numItems, &QZMacroParmList::macroParmList,
                           [](jobject item, QZMacroParmStruct *parm) { GetQZStruct(item, parm); });
}

jobject JActiveLinkMacroInfo::NewObject(const QZActiveLinkMacroStruct *macro) {
  namespace m = objm::JActiveLinkMacroInfo;
  ObjPeer p(objc::JActiveLinkMacroInfo);
  if (macro == nullptr || !p) {
    return nullptr;
  }
  // This constructor takes no arguments; the three members are stored into the fields afterwards.
  jobject o = p.New(m::init_3);
  if (o == nullptr) {
    return nullptr;
  }
  PutField(p, o, m::m_macroName, CharToJString(macro->macroName));
  PutField(p, o, m::m_macroText, CharToJString(macro->macroText));
  // The array is only a step on the way to the map that the Java field holds, so it is dropped by
  // hand after the map is stored.
  jobjectArray parms = JMacroParmInfo::NewObjects(&macro->macroParms);
  PutField(p, o, m::m_macroParms, ParmsToMap(p.env, parms));
  DropLocal(p.env, parms);
  ReportJNIException();
  return o;
}

QZActiveLinkMacroStruct *JActiveLinkMacroInfo::GetQZStruct(jobject object, QZActiveLinkMacroStruct *macro) {
  namespace m = objm::JActiveLinkMacroInfo;
  ObjPeer p(objc::JActiveLinkMacroInfo);
  if (!Begin(p, object, macro)) {
    return nullptr;
  }
  FixedText(p, object, m::m_macroName, macro->macroName, sizeof macro->macroName);
  macro->macroText = OwnedText(p, object, m::m_macroText);
  jobject map = p.ObjField(object, m::m_macroParms);
  // A null field, or one that holds no Map, gives a null array here. The result of GetQZList is
  // not checked, because a macro without parameters still converts with its name and text.
  jobjectArray parms = MapToParms(p.env, map);
  JMacroParmInfo::GetQZList(parms, &macro->macroParms);
  DropLocals(p.env, {parms, map});
  ReportJNIException();
  return macro;
}

/* ---- messages ---- */

jobject JFilterStatusInfo::NewObject(QZULong32 messageType, QZLong32 messageNum, const char *messageText) {
  ObjPeer p(objc::JFilterStatusInfo);
  if (!p) {
    std::fputs(" null constrcutor", stdout);
    return nullptr;
  }
  jobject text = CharToJString(messageText);
  // The type passes through the signed 32-bit type first, so 0xFFFFFFFF arrives in Java as -1 and
  // not as 4294967295. getMessageType keeps the low 32 bits and so gives 0xFFFFFFFF back.
  jobject o = p.New(objm::JFilterStatusInfo::init_4, static_cast<jlong>(static_cast<QZLong32>(messageType)),
                    static_cast<jlong>(messageNum), text);
  DropLocal(p.env, text);
  ReportJNIException();
  return o;
}

QZFilterStatusStruct *JFilterStatusInfo::GetQZStruct(jobject object, QZFilterStatusStruct *status) {
  ObjPeer p(objc::JFilterStatusInfo);
  if (!Begin(p, object, status)) {
    return nullptr;
  }
  // Begin has already accepted the object, so the zero and null fallbacks of the getters are not
  // expected here. The text copy passes to the record, which then owns it.
  JFilterStatusInfo peer(object);
  status->messageType = peer.getMessageType();
  status->messageNum = peer.getMessageNum();
  status->messageText = peer.getMessageText();
  return status;
}

QZULong32 JFilterStatusInfo::getMessageType() const {
  ObjPeer p(objc::JFilterStatusInfo);
  // A result of 0 can mean a stored 0 or an object that could not be read; GetQZStruct tells the
  // two apart by returning null.
  return p && p.Is(m_object) ? static_cast<QZULong32>(p.Long(m_object, objm::JFilterStatusInfo::getMessageType)) : 0;
}

QZLong32 JFilterStatusInfo::getMessageNum() const {
  ObjPeer p(objc::JFilterStatusInfo);
  // Only the low 32 bits survive: a Java value of 4294967301 gives 5.
  return p && p.Is(m_object) ? static_cast<QZLong32>(p.Long(m_object, objm::JFilterStatusInfo::getMessageNum)) : 0;
}

char *JFilterStatusInfo::getMessageText() const {
  ObjPeer p(objc::JFilterStatusInfo);
  // The text is read from the field, while type and number go through Java getters. The caller
  // must free the copy.
  char *text = p && p.Is(m_object) ? OwnedText(p, m_object, objm::JFilterStatusInfo::m_messageText) : nullptr;
  ReportJNIException();
  return text;
}

jobject JMessageInfo::NewObject(const QZMessageStruct *message) {
  ObjPeer p(objc::JMessageInfo);
  if (message == nullptr || !p) {
    return nullptr;
  }
  jobject text = CharToJString(message->messageText);
  // The arguments must stand in the constructor's order: type, number, text, flag. The casts fix
  // each one at the width of its Java parameter, since JNI itself converts nothing.
  jobject o = p.New(objm::JMessageInfo::init_2, static_cast<jlong>(message->messageType),
                    static_cast<jlong>(message->messageNum), text,
                    static_cast<jboolean>(message->usePromptingPane ? JNI_TRUE : JNI_FALSE));
  DropLocal(p.env, text);
  return o;
}

QZMessageStruct *JMessageInfo::GetQZStruct(jobject object, QZMessageStruct *message) {
  ObjPeer p(objc::JMessageInfo);
  if (!Begin(p, object, message)) {
    return nullptr;
  }
  /* Type, number and text are the FilterStatusInfo members of the object. */
  JFilterStatusInfo status(object);
  // These getters test the object against FilterStatusInfo, which a MessageInfo passes as its
  // subclass. The text is an owned copy that now belongs to the message.
  message->messageType = status.getMessageType();
  message->messageNum = status.getMessageNum();
  message->messageText = status.getMessageText();
  message->usePromptingPane = p.Bool(object, objm::JMessageInfo::isUsePromptingPane) ? 1 : 0;
  ReportJNIException();
  return message;
}

/* ---- direct SQL ---- */

jobject JSQLInfo::NewObject(const QZSQLStruct *sql) {
  ObjPeer p(objc::JSQLInfo);
  if (sql == nullptr || !p) {
    return nullptr;
  }
  jobject server = CharToJString(sql->server);
  jobject command = CharToJString(sql->sqlCommand);
  jobject o = p.New(objm::JSQLInfo::init_3, server, command);
  DropLocals(p.env, {server, command});
  return o;
}

QZSQLStruct *JSQLInfo::GetQZStruct(jobject object, QZSQLStruct *sql) {
  ObjPeer p(objc::JSQLInfo);
  if (!Begin(p, object, sql)) {
    return nullptr;
  }
  // The server name is cut to the array inside the record, while the command may have any length
  // and is an owned copy.
  FixedText(p, object, objm::JSQLInfo::m_server, sql->server, sizeof sql->server);
  sql->sqlCommand = OwnedText(p, object, objm::JSQLInfo::m_command);
  ReportJNIException();
  return sql;
}

/* ---- commit changes, close window, exit guide, goto guide label ---- */

jobject JCommitChangesInfo::NewObject(const QZCommitChangesStruct *commit) {
  // The null test must come first, since the argument itself reads commit->schemaName.
  return commit != nullptr ? WithText(objc::JCommitChangesInfo, objm::JCommitChangesInfo::init_2, commit->schemaName)
                           : nullptr;
}

QZCommitChangesStruct *JCommitChangesInfo::GetQZStruct(jobject object, QZCommitChangesStruct *commit) {
  ObjPeer p(objc::JCommitChangesInfo);
  if (!Begin(p, object, commit)) {
    return nullptr;
  }
  // The name lies inside the record, so this conversion leaves no separate memory to release.
  FixedText(p, object, objm::JCommitChangesInfo::m_schemaName, commit->schemaName, sizeof commit->schemaName);
  ReportJNIException();
  return commit;
}

jobject JCloseWindowInfo::NewObject(const QZCloseWndStruct *close) {
  return close != nullptr ? WithFlag(objc::JCloseWindowInfo, objm::JCloseWindowInfo::init_2, close->closeAll)
                          : nullptr;
}

QZCloseWndStruct *JCloseWindowInfo::GetQZStruct(jobject object, QZCloseWndStruct *close) {
  ObjPeer p(objc::JCloseWindowInfo);
  if (!Begin(p, object, close)) {
    return nullptr;
  }
  // A refused object also leaves closeAll at 0, so only the null result tells it apart from a Java
  // false.
  close->closeAll = p.Bool(object, objm::JCloseWindowInfo::getCloseAll) ? 1 : 0;
  return close;
}

jobject JExitGuideInfo::NewObject(const QZExitGuideStruct *exit) {
  // The parameter hides the C library function exit within this method.
  return exit != nullptr ? WithFlag(objc::JExitGuideInfo, objm::JExitGuideInfo::init_2, exit->closeAll) : nullptr;
}

QZExitGuideStruct *JExitGuideInfo::GetQZStruct(jobject object, QZExitGuideStruct *exit) {
  ObjPeer p(objc::JExitGuideInfo);
  if (!Begin(p, object, exit)) {
    return nullptr;
  }
  exit->closeAll = p.Bool(object, objm::JExitGuideInfo::getCloseAll) ? 1 : 0;
  return exit;
}

jobject JGotoGuideLabelInfo::NewObject(const QZGotoGuideLabelStruct *label) {
  return label != nullptr ? WithText(objc::JGotoGuideLabelInfo, objm::JGotoGuideLabelInfo::init_2, label->label)
                          : nullptr;
}

QZGotoGuideLabelStruct *JGotoGuideLabelInfo::GetQZStruct(jobject object, QZGotoGuideLabelStruct *label) {
  ObjPeer p(objc::JGotoGuideLabelInfo);
  if (!Begin(p, object, label)) {
    return nullptr;
  }
  // Unlike the schema name of commit changes, the label is a pointer, so it is copied whole and
  // must be released with the record.
  label->label = OwnedText(p, object, objm::JGotoGuideLabelInfo::m_label);
  ReportJNIException();
  return label;
}

/* ---- wait and goto ---- */

jobject JWaitInfo::NewObject(const QZWaitStruct *wait) {
  return wait != nullptr ? WithText(objc::JWaitInfo, objm::JWaitInfo::init_2, wait->continueButtonTitle) : nullptr;
}

QZWaitStruct *JWaitInfo::GetQZStruct(jobject object, QZWaitStruct *wait) {
  ObjPeer p(objc::JWaitInfo);
  if (!Begin(p, object, wait)) {
    return nullptr;
  }
  // The getter hands over an owned copy, which passes straight to the record and must not be freed
  // here.
  wait->continueButtonTitle = JWaitInfo(object).getContinueButtonTitle();
  return wait;
}

char *JWaitInfo::getContinueButtonTitle() const {
  ObjPeer p(objc::JWaitInfo);
  if (!p || !p.Is(m_object)) {
    return nullptr;
  }
  // The title comes from the Java getter and not from the field. TakeText gets the String
  // reference and gives the characters as a copy that the caller owns.
  return TakeText(p.env, p.Obj(m_object, objm::JWaitInfo::getContinueButtonTitle));
}

jobject JGotoActionInfo::NewObject(const QZGotoActionStruct *gotoAction) {
  ObjPeer p(objc::JGotoActionInfo);
  if (gotoAction == nullptr || !p) {
    return nullptr;
  }
  // Java holds the second value as a signed int, so one above 2147483647 shows up negative there:
  // 3000000000 becomes -1294967296.
  return p.New(objm::JGotoActionInfo::init_3, static_cast<jlong>(gotoAction->tag),
               static_cast<jint>(gotoAction->fieldIdOrValue));
}

QZGotoActionStruct *JGotoActionInfo::GetQZStruct(jobject object, QZGotoActionStruct *gotoAction) {
  ObjPeer p(objc::JGotoActionInfo);
  if (!Begin(p, object, gotoAction)) {
    return nullptr;
  }
  JGotoActionInfo peer(object);
  gotoAction->tag = peer.getTag();
  gotoAction->fieldIdOrValue = peer.getFieldIdOrValue();
  return gotoAction;
}

QZULong32 JGotoActionInfo::getTag() const {
  ObjPeer p(objc::JGotoActionInfo);
  return p && p.Is(m_object) ? static_cast<QZULong32>(p.Long(m_object, objm::JGotoActionInfo::getTag)) : 0;
}

QZULong32 JGotoActionInfo::getFieldIdOrValue() const {
  ObjPeer p(objc::JGotoActionInfo);
  // The cast back to unsigned undoes the sign change made in NewObject: -1294967296 gives
  // 3000000000 again.
  return p && p.Is(m_object) ? static_cast<QZULong32>(p.Int(m_object, objm::JGotoActionInfo::getFieldIdOrValue)) : 0;
}

/* ---- notifications ---- */

jobject JNotifyActionInfoAdvanced::NewObject(const QZFilterActionNotifyAdvanced *advanced) {
  ObjPeer p(objc::JNotifyActionInfoAdvanced);
  if (advanced == nullptr || !p) {
    return nullptr;
  }
  // The order is that of the constructor's parameters. All nine are strings, so two swapped
  // entries would compile and only show up as mixed-up mail settings.
  const char *texts[] = {advanced->from,         advanced->replyTo,        advanced->cc,
                         advanced->bcc,          advanced->organization,   advanced->mailboxName,
                         advanced->headerTemplate, advanced->footerTemplate, advanced->contentTemplate};
  jobject s[9];
  for (int i = 0; i < 9; ++i) {
    s[i] = CharToJString(texts[i]);
  }
  jobject o = p.New(objm::JNotifyActionInfoAdvanced::init_10, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]);
  // All nine strings are alive together during the constructor call and are dropped whether or not
  // it gave an object.
  for (jobject t : s) {
    DropLocal(p.env, t);
  }
  return o;
}

QZFilterActionNotifyAdvanced *JNotifyActionInfoAdvanced::GetQZStruct(jobject object,
                                                                     QZFilterActionNotifyAdvanced *advanced) {
  namespace m = objm::JNotifyActionInfoAdvanced;
  ObjPeer p(objc::JNotifyActionInfoAdvanced);
  if (!Begin(p, object, advanced)) {
    return nullptr;
  }
  // Entry i must be the member that belongs to field id m_from + i; for i = 2 that is cc. The
  // order also matches the list in NewObject.
  char **texts[] = {&advanced->from,         &advanced->replyTo,        &advanced->cc,
                    &advanced->bcc,          &advanced->organization,   &advanced->mailboxName,
                    &advanced->headerTemplate, &advanced->footerTemplate, &advanced->contentTemplate};
  // The loop counts up from m_from, so the nine field ids must be consecutive. The check covers
  // only the distance from first to last, not the order in between, so a reordered table needs
  // this list changed too.
  static_assert(m::m_contentTemplate - m::m_from == 8, "the nine texts are rows 0 to 8");
  for (int i = 0; i < 9; ++i) {
    *texts[i] = OwnedText(p, object, m::m_from + i);
  }
  ReportJNIException();
  return advanced;
}

jobject JNotifyActionInfo::NewObject(const QZFilterActionNotify *notify) {
  ObjPeer p(objc::JNotifyActionInfo);
  if (notify == nullptr || !p) {
    return nullptr;
  }
  /* A count without its ids gives an empty array. */
  const QZInternalIdList &ids = notify->fieldIdList;
  jsize n = ids.internalIdList != nullptr ? static_cast<jsize>(ids.numItems) : 0;
  // A length of 0 is valid and gives an empty array, so null here means failure. Returning at this
  // point leaves nothing to drop, as the strings are made later.
  auto idArray = static_cast<jintArray>(p.DoneRef(p.env->NewIntArray(n)));
  if (idArray == nullptr) {
    return nullptr;
  }
  if (n > 0) {
    // The ids are copied in one block through a pointer cast, which is correct only while both
    // types have the same size.
    static_assert(sizeof(QZInternalId) == sizeof(jint), "field ids are 32-bit");
    p.env->SetIntArrayRegion(idArray, 0, n, reinterpret_cast<const jint *>(ids.internalIdList));
    p.Done(0);
  }
  // Missing mail settings become a Java null. The way back makes an all-null record of that, so a
  // round trip does not restore the null pointer.
  jobject advanced = notify->notifyAdvanced != nullptr ? JNotifyActionInfoAdvanced::NewObject(notify->notifyAdvanced)
                                                       : nullptr;
  jobject user = CharToJString(notify->user);
  jobject text = CharToJString(notify->notifyText);
  jobject subject = CharToJString(notify->subjectText);
  // The cross reference is a Java int, while priority, mechanism, list type, behavior and
  // permission are longs. The eleven arguments must keep the constructor's order and widths.
  jobject o = p.New(objm::JNotifyActionInfo::init_12, user, text, static_cast<jlong>(notify->notifyPriority),
                    static_cast<jlong>(notify->notifyMechanism), static_cast<jint>(notify->notifyMechanismXRef),
                    subject, static_cast<jlong>(notify->fieldIdListType), idArray,
                    static_cast<jlong>(notify->notifyBehavior), static_cast<jlong>(notify->notifyPermission),
                    advanced);
  DropLocals(p.env, {user, text, subject, idArray, advanced});
  return o;
}

QZFilterActionNotify *JNotifyActionInfo::GetQZStruct(jobject object, QZFilterActionNotify *notify) {
  namespace m = objm::JNotifyActionInfo;
  ObjPeer p(objc::JNotifyActionInfo);
  if (!Begin(p, object, notify)) {
    return nullptr;
  }
  notify->user = OwnedText(p, object, m::m_user);
  notify->notifyText = OwnedText(p, object, m::m_notifyText);
  // As with the other long values here, only the low 32 bits are kept.
  notify->notifyPriority = static_cast<QZULong32>(p.Long(object, m::getNotifyPriority));
  notify->notifyMechanism = static_cast<QZULong32>(p.Long(object, m::getNotifyMechanism));
  notify->notifyMechanismXRef = static_cast<QZInternalId>(p.Int(object, m::getNotifyMechanismXRef));
  notify->subjectText = OwnedText(p, object, m::m_subjectText);
  notify->fieldIdListType = static_cast<QZULong32>(p.Long(object, m::getFieldIdListType));
  // Without an array the id list stays as Begin left it, with no ids and a count of 0.
  auto ids = static_cast<jintArray>(p.ObjField(object, m::m_fieldIdList));
  if (ids != nullptr) {
    jsize n = p.env->GetArrayLength(ids);
    QZInternalIdList &list = notify->fieldIdList;
    // An empty array is not allocated, because calloc with a size of 0 may return either null or a
    // pointer.
    if (n > 0) {
      list.internalIdList = static_cast<QZInternalId *>(std::calloc(static_cast<size_t>(n), sizeof(QZInternalId)));
    }
    if (list.internalIdList != nullptr) {
      p.env->GetIntArrayRegion(ids, 0, n, reinterpret_cast<jint *>(list.internalIdList));
      // The count is set only once there is memory for the ids, so a failed allocation leaves 0
      // and null and not a count without ids.
      list.numItems = static_cast<QZULong32>(n);
      // If the copy raised an exception, the ids are not to be trusted: the memory is freed and
      // pointer and count are reset together.
      if (ClearJNIException(p.env, true)) {
        std::free(list.internalIdList);
        list = QZInternalIdList{};
      }
    }
    DropLocal(p.env, ids);
  }
  notify->notifyBehavior = static_cast<QZULong32>(p.Long(object, m::getNotifyBehavior));
  notify->notifyPermission = static_cast<QZULong32>(p.Long(object, m::getNotifyPermission));
  /* Always a record of its own, all null when Java holds none. */
  notify->notifyAdvanced =
      static_cast<QZFilterActionNotifyAdvanced *>(std::calloc(1, sizeof(QZFilterActionNotifyAdvanced)));
  // If the allocation fails, the pointer stays null and the rest of the notification is still
  // returned. Otherwise the record belongs to the notification and must be released with it.
  if (notify->notifyAdvanced != nullptr) {
    jobject advanced = p.ObjField(object, m::m_notifyActionInfoAdvanced);
    if (advanced != nullptr) {
      // The result can be ignored: if the object is refused, the record is still all null.
      JNotifyActionInfoAdvanced::GetQZStruct(advanced, notify->notifyAdvanced);
      DropLocal(p.env, advanced);
    }
  }
  ReportJNIException();
  return notify;
}

QZJNI_END
