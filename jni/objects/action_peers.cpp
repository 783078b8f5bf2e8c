/*
 * The actions of active links and of filters: the kind through the Java
 * accessors, the record through the member of the same number, found by
 * the union's description (structs/union_arms) and a row per arm naming
 * the member and the record's peer. The text arms (process, log file) are
 * written through their Java setters and read by field; an arm without a
 * row (the service actions) travels as its kind alone.
 */
#include <cstring>

#include "action_common.h"
#include "action_peers.h"
#include "assign_peers.h"
#include "automation_peers.h"
#include "limit_peers.h"
#include "structs/union_arms.h"

QZJNI_BEGIN

using qz::structs::ArmHolds;
using qz::structs::ArmMember;
using qz::structs::UnionArm;
using qz::structs::UnionDescription;

namespace {

/* How the member of one arm travels. */
struct ActionRow {
  const char *arm;   /* the arm's name in the union's description */
  int member;        /* the row of the Java member that holds it */
  int setter;        /* text arms: the row of the Java setter; -1 for records */
  jobject (*to)(const void *record);
  void (*from)(jobject object, void *record);
};

#define QZ_ACTION_RECORD(arm, member, Peer, Type)                                                 \
  ActionRow {                                                                                     \
    arm, member, -1, [](const void *r) -> jobject { return Peer::NewObject(static_cast<const Type *>(r)); }, \
        [](jobject o, void *r) { Peer::GetQZStruct(o, static_cast<Type *>(r)); }                  \
  }
#define QZ_ACTION_TEXT(arm, member, setter) \
  ActionRow { arm, member, setter, nullptr, nullptr }

/* One of the two action classes: its class, its kind accessors and its
 * arms. */
struct ActionClass {
  int cls;
  int ctor;
  int getAction;
  int setAction;
  const UnionDescription &kinds;
  const ActionRow *rows;
  size_t count;
};

namespace al = objm::JActiveLinkActionInfo;
namespace fa = objm::JFilterActionInfo;

const ActionRow kActiveLinkRows[] = {
    QZ_ACTION_RECORD("macro", al::m_macro, JActiveLinkMacroInfo, QZActiveLinkMacroStruct),
    QZ_ACTION_RECORD("set fields", al::m_setFields, JSetFieldsActionInfo, QZSetFieldsActionStruct),
    QZ_ACTION_TEXT("process", al::m_process, al::setProcess),
    QZ_ACTION_RECORD("message", al::m_message, JMessageInfo, QZMessageStruct),
    QZ_ACTION_RECORD("field characteristics", al::m_characteristics, JFieldCharacteristicsInfo,
                     QZFieldCharacteristics),
    /* A DDEAction in the member the class types as DDEInfo, its supertype;
     * the record is held inline. */
    QZ_ACTION_RECORD("DDE", al::m_dde, JDDEAction, QZDDEStruct),
    QZ_ACTION_RECORD("push fields", al::m_pushFields, JPushFieldsActionInfo, QZPushFieldsActionStruct),
    QZ_ACTION_RECORD("SQL", al::m_sqlCommand, JSQLInfo, QZSQLStruct),
    QZ_ACTION_RECORD("automation", al::m_automation, JAutomationInfo, QZAutomationStruct),
    QZ_ACTION_RECORD("open dialog", al::m_openDlg, JOpenDialogInfo, QZOpenDlgStruct),
    QZ_ACTION_RECORD("commit changes", al::m_commitChanges, JCommitChangesInfo, QZCommitChangesStruct),
    QZ_ACTION_RECORD("close window", al::m_closeWnd, JCloseWindowInfo, QZCloseWndStruct),
    QZ_ACTION_RECORD("call guide", al::m_callGuide, JCallGuideInfo, QZCallGuideStruct),
    QZ_ACTION_RECORD("exit guide", al::m_exitGuide, JExitGuideInfo, QZExitGuideStruct),
    QZ_ACTION_RECORD("goto guide label", al::m_gotoGuide, JGotoGuideLabelInfo, QZGotoGuideLabelStruct),
    QZ_ACTION_RECORD("wait", al::m_waitAction, JWaitInfo, QZWaitStruct),
    QZ_ACTION_RECORD("goto action", al::m_gotoAction, JGotoActionInfo, QZGotoActionStruct),
};

const ActionRow kFilterRows[] = {
    QZ_ACTION_RECORD("notify", fa::m_notify, JNotifyActionInfo, QZFilterActionNotify),
    /* The filter message is built from its three members. */
    ActionRow{"message", fa::m_message, -1,
              [](const void *r) -> jobject {
                auto *status = static_cast<const QZFilterStatusStruct *>(r);
                return JFilterStatusInfo::NewObject(status->messageType, status->messageNum, status->messageText);
              },
              [](jobject o, void *r) { JFilterStatusInfo::GetQZStruct(o, static_cast<QZFilterStatusStruct *>(r)); }},
    QZ_ACTION_TEXT("log", fa::m_logFile, fa::setLogFile),
    QZ_ACTION_RECORD("set fields", fa::m_setFields, JSetFieldsActionInfo, QZSetFieldsActionStruct),
    QZ_ACTION_TEXT("process", fa::m_process, fa::setProcess),
    QZ_ACTION_RECORD("push fields", fa::m_pushFields, JPushFieldsActionInfo, QZPushFieldsActionStruct),
    QZ_ACTION_RECORD("SQL", fa::m_sqlCommand, JSQLInfo, QZSQLStruct),
    QZ_ACTION_RECORD("goto action", fa::m_gotoAction, JGotoActionInfo, QZGotoActionStruct),
    QZ_ACTION_RECORD("call guide", fa::m_callGuide, JCallGuideInfo, QZCallGuideStruct),
    QZ_ACTION_RECORD("exit guide", fa::m_exitGuide, JExitGuideInfo, QZExitGuideStruct),
    QZ_ACTION_RECORD("goto guide label", fa::m_gotoGuideLabel, JGotoGuideLabelInfo, QZGotoGuideLabelStruct),
};

const ActionClass kActiveLink = {objc::JActiveLinkActionInfo,
                                 al::init_18,
                                 al::getAction,
                                 al::setAction,
                                 qz::structs::kActiveLinkActionUnion,
                                 kActiveLinkRows,
                                 sizeof kActiveLinkRows / sizeof kActiveLinkRows[0]};
const ActionClass kFilter = {objc::JFilterActionInfo,
                             fa::init_12,
                             fa::getAction,
                             fa::setAction,
                             qz::structs::kFilterActionUnion,
                             kFilterRows,
                             sizeof kFilterRows / sizeof kFilterRows[0]};

/* The arm of `kind` and its row; null when the kind travels alone. */
const ActionRow *RowOf(const ActionClass &c, QZULong32 kind, const UnionArm **arm) {
  *arm = qz::structs::FindArm(c.kinds, kind);
  for (size_t i = 0; *arm != nullptr && i < c.count; ++i) {
    if (std::strcmp(c.rows[i].arm, (*arm)->name) == 0) {
      return &c.rows[i];
    }
  }
  return nullptr;
}

template <class A>
jobject ActionToJava(const ActionClass &c, const A *action) {
  ObjPeer p(c.cls);
  if (action == nullptr || !p) {
    return nullptr;
  }
  jobject o = p.New(c.ctor);
  if (o == nullptr) {
    return nullptr;
  }
  p.Void(o, c.setAction, static_cast<jint>(action->action));
  const UnionArm *arm = nullptr;
  const ActionRow *row = RowOf(c, action->action, &arm);
  if (row != nullptr && arm->holds == ArmHolds::Text) {
    jobject text = CharToJString(*ArmMember<char *const>(action, *arm));
    p.Void(o, row->setter, text);
    DropLocal(p.env, text);
  } else if (row != nullptr) {
    actions::PutField(p, o, row->member, row->to(ArmMember<char>(action, *arm)));
  }
  ReportJNIException();
  return o;
}

/* `clearFirst`: a null object still clears the record. */
template <class A>
A *ActionFromJava(const ActionClass &c, jobject object, A *action, bool clearFirst) {
  if (action == nullptr) {
    return nullptr;
  }
  if (clearFirst) {
    std::memset(action, 0, sizeof *action);
  }
  ObjPeer p(c.cls);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  std::memset(action, 0, sizeof *action);
  action->action = static_cast<QZULong32>(p.Int(object, c.getAction));
  const UnionArm *arm = nullptr;
  const ActionRow *row = RowOf(c, action->action, &arm);
  if (row != nullptr && arm->holds == ArmHolds::Text) {
    *ArmMember<char *>(action, *arm) = actions::OwnedText(p, object, row->member);
  } else if (row != nullptr) {
    jobject record = p.ObjField(object, row->member);
    row->from(record, ArmMember<char>(action, *arm));
    DropLocal(p.env, record);
  }
  ReportJNIException();
  return action;
}

/* Guarded accessors of a wrapped action object. */
int KindOf(const ActionClass &c, jobject object) {
  ObjPeer p(c.cls);
  int kind = p && p.Is(object) ? p.Int(object, c.getAction) : 0;
  ReportJNIException();
  return kind;
}

void SetKind(const ActionClass &c, jobject object, int kind) {
  ObjPeer p(c.cls);
  if (p && p.Is(object)) {
    p.Void(object, c.setAction, static_cast<jint>(kind));
  }
  ReportJNIException();
}

char *TextOf(int cls, jobject object, int field) {
  ObjPeer p(cls);
  return p && p.Is(object) ? actions::OwnedText(p, object, field) : nullptr;
}

void SetText(int cls, jobject object, int setter, const char *text) {
  ObjPeer p(cls);
  if (!p || !p.Is(object)) {
    return;
  }
  jobject t = CharToJString(text);
  p.Void(object, setter, t);
  DropLocal(p.env, t);
}

}  // namespace

/* ---- active links ---- */

jobject JActiveLinkActionInfo::NewObject(const QZActiveLinkActionStruct *action) {
  return ActionToJava(kActiveLink, action);
}

jobjectArray JActiveLinkActionInfo::NewObjects(const QZActiveLinkActionList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  return actions::MakeList(objc::JActiveLinkActionInfo, list->numItems, list->activeLinkActionList,
                           [](const QZActiveLinkActionStruct *action) { return NewObject(action); });
}

QZActiveLinkActionStruct *JActiveLinkActionInfo::GetQZStruct(jobject object, QZActiveLinkActionStruct *action) {
  return ActionFromJava(kActiveLink, object, action, false);
}

QZActiveLinkActionList *JActiveLinkActionInfo::GetQZList(jobject items, QZActiveLinkActionList *list) {
  return actions::ReadList(items, list, &QZActiveLinkActionList::numItems,
                           &QZActiveLinkActionList::activeLinkActionList,
                           [](jobject item, QZActiveLinkActionStruct *action) { GetQZStruct(item, action); });
}

int JActiveLinkActionInfo::getAction() const { return KindOf(kActiveLink, m_object); }

void JActiveLinkActionInfo::setAction(int action) const { SetKind(kActiveLink, m_object, action); }

char *JActiveLinkActionInfo::getProcess() const { return TextOf(kActiveLink.cls, m_object, al::m_process); }

void JActiveLinkActionInfo::setProcess(const char *process) const {
  SetText(kActiveLink.cls, m_object, al::setProcess, process);
}

/* ---- filters and escalations ---- */

jobject JFilterActionInfo::NewObject(const QZFilterActionStruct *action) { return ActionToJava(kFilter, action); }

jobjectArray JFilterActionInfo::NewObjects(const QZFilterActionList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  return actions::MakeList(objc::JFilterActionInfo, list->numItems, list->filterActionList,
                           [](const QZFilterActionStruct *action) { return NewObject(action); });
}

QZFilterActionStruct *JFilterActionInfo::GetQZStruct(jobject object, QZFilterActionStruct *action) {
  return ActionFromJava(kFilter, object, action, true);
}

QZFilterActionList *JFilterActionInfo::GetQZList(jobject items, QZFilterActionList *list) {
  return actions::ReadList(items, list, &QZFilterActionList::numItems, &QZFilterActionList::filterActionList,
                           [](jobject item, QZFilterActionStruct *action) { GetQZStruct(item, action); });
}

int JFilterActionInfo::getAction() const { return KindOf(kFilter, m_object); }

void JFilterActionInfo::setAction(int action) const { SetKind(kFilter, m_object, action); }

char *JFilterActionInfo::getLogFile() const { return TextOf(kFilter.cls, m_object, fa::m_logFile); }

void JFilterActionInfo::setLogFile(const char *logFile) const {
  SetText(kFilter.cls, m_object, fa::setLogFile, logFile);
}

char *JFilterActionInfo::getProcess() const { return TextOf(kFilter.cls, m_object, fa::m_process); }

void JFilterActionInfo::setProcess(const char *process) const {
  SetText(kFilter.cls, m_object, fa::setProcess, process);
}

QZJNI_END
