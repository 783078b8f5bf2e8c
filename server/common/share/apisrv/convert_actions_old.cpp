/*
 * Workflow actions of the older generations: active-link and filter actions
 * between layout 6 (version 7) and version 8, rebuilt in depth, and between
 * versions 8, 9 and 10, copied by member tables with their pointers shared.
 * What the older layout cannot carry is noted under the action's name: a
 * guide action sent to a filter of version 7 keeps its place as action 0,
 * a notify text is cut to 255 bytes of whole characters, the call-guide
 * field pairs, the server and form of set-fields and push-fields actions
 * and the advanced notify settings are left out. No converter changes its
 * source: texts the destination needs are its own copies, and members left
 * out stay with the source, which releases them as before.
 */
#include "base/member_rows.h"
#include "apisrv/old_util.h"
#include "apisrv/shared_members.h"

using namespace qz::apisrv::old;
using qz::apisrv::CutText;
using qz::apisrv::DeepCopy;
using qz::SameArm;
using qz::wire::Proc;

namespace {

/* The action tag that carries nothing (an empty action). */
constexpr uint32_t kNoAction = 0;

/* The action unions of each layout. */
using ActiveLinkArms8 = decltype(QzActiveLinkActionStruct8::QzActiveLinkActionStruct8_u);
using ActiveLinkArms10 = decltype(QzActiveLinkActionStruct10::QzActiveLinkActionStruct10_u);
using FilterArms8 = decltype(QzFilterActionStruct8::QzFilterActionStruct8_u);
using FilterArms9 = decltype(QzFilterActionStruct9::QzFilterActionStruct9_u);
using FilterArms10 = decltype(QzFilterActionStruct10::QzFilterActionStruct10_u);

/* ---- macros ---- */

template <class S, class D>
uint32_t MacroParm(const S &s, D *d) {
  Clear(d);
  Name(s.name, d->name, "macro parameter name");
  if (!DupText(s.value, &d->value)) {
    Clear(d);
    return kConvertNoMemoryList;
  }
  return kConvertOk;
}

void ReleaseParm(QzMacroParmStruct *p) { ReleaseRecord(xdr_QzMacroParmStruct, p); }
void ReleaseParm(QzMacroParmStruct8 *p) { ReleaseRecord(xdr_QzMacroParmStruct8, p); }

uint32_t ParmList(const QzMacroParmList &s, QzMacroParmList8 *d) {
  return ConvertList(s.QzMacroParmList_len, s.QzMacroParmList_val, &d->QzMacroParmList8_len,
                     &d->QzMacroParmList8_val,
                     [](const QzMacroParmStruct *e, QzMacroParmStruct8 *o) { return MacroParm(*e, o); },
                     [](QzMacroParmStruct8 *o) { ReleaseParm(o); });
}
uint32_t ParmList(const QzMacroParmList8 &s, QzMacroParmList *d) {
  return ConvertList(s.QzMacroParmList8_len, s.QzMacroParmList8_val, &d->QzMacroParmList_len,
                     &d->QzMacroParmList_val,
                     [](const QzMacroParmStruct8 *e, QzMacroParmStruct *o) { return MacroParm(*e, o); },
                     [](QzMacroParmStruct *o) { ReleaseParm(o); });
}

void ReleaseMacro(QzActiveLinkMacroStruct *m) { ReleaseRecord(xdr_QzActiveLinkMacroStruct, m); }
void ReleaseMacro(QzActiveLinkMacroStruct8 *m) { ReleaseRecord(xdr_QzActiveLinkMacroStruct8, m); }

template <class S, class D>
uint32_t Macro(const S &s, D *d) {
  Clear(d);
  Name(s.macroName, d->macroName, "macro name");
  uint32_t rc = DupText(s.macroText, &d->macroText) ? kConvertOk : kConvertNoMemoryList;
  if (rc == kConvertOk) rc = ParmList(s.macroParms, &d->macroParms);
  if (rc != kConvertOk) ReleaseMacro(d);
  return rc;
}

/* ---- push fields, open window, call guide ---- */

uint32_t AssignField(const QzAssignFieldStruct4 &s, QzAssignFieldStruct8 *d) { return V4ToV8AssignFieldStruct(&s, d); }
uint32_t AssignField(const QzAssignFieldStruct8 &s, QzAssignFieldStruct4 *d) { return V8ToV4AssignFieldStruct(&s, d); }
uint32_t AssignOne(const QzAssignStruct4 &s, QzAssignStruct8 *d) { return V4ToV8AssignStruct(&s, d); }
uint32_t AssignOne(const QzAssignStruct8 &s, QzAssignStruct4 *d) { return V8ToV4AssignStruct(&s, d); }
uint32_t Pairs(const QzFieldAssignList4 &s, QzFieldAssignList8 *d) { return V4ToV8FieldAssignList(&s, d); }
uint32_t Pairs(const QzFieldAssignList8 &s, QzFieldAssignList4 *d) { return V8ToV4FieldAssignList(&s, d); }
uint32_t Chars(const QzFieldCharacteristics4 &s, QzFieldCharacteristics8 *d) {
  return V4ToV8FieldCharacteristics(&s, d);
}
uint32_t Chars(const QzFieldCharacteristics8 &s, QzFieldCharacteristics4 *d) {
  return V8ToV4FieldCharacteristics(&s, d);
}
void ReleaseItem(QzPushFieldsStruct6 *p) { ReleaseRecord(xdr_QzPushFieldsStruct6, p); }
void ReleaseItem(QzPushFieldsStruct8 *p) { ReleaseRecord(xdr_QzPushFieldsStruct8, p); }

template <class S, class D>
uint32_t PushItem(const S &s, D *d) {
  Clear(d);
  uint32_t rc = AssignField(s.field, &d->field);
  if (rc == kConvertOk) rc = AssignOne(s.assign, &d->assign);
  if (rc != kConvertOk) ReleaseItem(d);
  return rc;
}

uint32_t PushList(const QzPushFieldsList6 &s, QzPushFieldsList8 *d) {
  return ConvertList(s.QzPushFieldsList6_len, s.QzPushFieldsList6_val, &d->QzPushFieldsList8_len,
                     &d->QzPushFieldsList8_val,
                     [](const QzPushFieldsStruct6 *e, QzPushFieldsStruct8 *o) { return PushItem(*e, o); },
                     [](QzPushFieldsStruct8 *o) { ReleaseItem(o); });
}
uint32_t PushList(const QzPushFieldsList8 &s, QzPushFieldsList6 *d) {
  return ConvertList(s.QzPushFieldsList8_len, s.QzPushFieldsList8_val, &d->QzPushFieldsList6_len,
                     &d->QzPushFieldsList6_val,
                     [](const QzPushFieldsStruct8 *e, QzPushFieldsStruct6 *o) { return PushItem(*e, o); },
                     [](QzPushFieldsStruct6 *o) { ReleaseItem(o); });
}

void ReleaseOpen(QzOpenDlgStruct6 *o) { ReleaseRecord(xdr_QzOpenDlgStruct6, o); }
void ReleaseOpen(QzOpenDlgStruct8 *o) { ReleaseRecord(xdr_QzOpenDlgStruct8, o); }

template <class S, class D>
uint32_t OpenWindow(const S &s, D *d) {
  Clear(d);
  CopyFixed(s.serverName, d->serverName);
  d->closeBox = s.closeBox;
  Name(s.schemaName, d->schemaName, "open window form name");
  Name(s.vuiLabel, d->vuiLabel, "open window view label");
  uint32_t rc = Pairs(s.inputValueFieldPairs, &d->inputValueFieldPairs);
  if (rc == kConvertOk) rc = Pairs(s.outputValueFieldPairs, &d->outputValueFieldPairs);
  if (rc != kConvertOk) ReleaseOpen(d);
  return rc;
}

template <class S, class D>
uint32_t CallGuide(const S &s, D *d) {
  Clear(d);
  CopyFixed(s.serverName, d->serverName);
  d->guideMode = s.guideMode;
  Name(s.guideName, d->guideName, "guide name");
  return kConvertOk;
}

/* ---- active-link actions, layout 6 <-> version 8 ---- */

template <class S, class D, class SU, class DU>
uint32_t ActiveLinkDeep(const S &s, D *d, const SU &from, DU &to) {
  Clear(d);
  d->action = s.action;
  uint32_t rc = kConvertOk;
  switch (s.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO: rc = Macro(from.macro, &to.macro); break;
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: rc = Pairs(from.setFields, &to.setFields); break;
    case QZ_ACTIVE_LINK_ACTION_PROCESS:
      if (!DupText(from.process, &to.process)) rc = kConvertNoMemoryList;
      break;
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: rc = Memory154(CopyQzMessageStruct(&to.message, &from.message)); break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      rc = Chars(from.characteristics, &to.characteristics);
      break;
    case QZ_ACTIVE_LINK_ACTION_DDE: rc = Memory154(CopyQzDDEStruct(&to.dde, &from.dde)); break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: rc = PushList(from.pushFields, &to.pushFields); break;
    case QZ_ACTIVE_LINK_ACTION_SQL: rc = Memory154(CopyQzSQLStruct6(&to.sqlCommand, &from.sqlCommand)); break;
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION:
      rc = Memory154(CopyQzAutomationStruct6(&to.automation, &from.automation));
      break;
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: rc = OpenWindow(from.openDlg, &to.openDlg); break;
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW:
      /* Layout 6 closes the current window only. */
      if (from.closeWnd.closeAll) NoteLoss("close all windows");
      to.closeWnd.closeAll = 0;
      break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: rc = CallGuide(from.callGuide, &to.callGuide); break;
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: to.exitGuide = from.exitGuide; break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL:
      if (!DupText(from.gotoGuide.label, &to.gotoGuide.label)) rc = kConvertNoMemoryList;
      break;
    case QZ_ACTIVE_LINK_ACTION_WAIT:
      if (!DupText(from.wait.continueButtonTitle, &to.wait.continueButtonTitle)) rc = kConvertNoMemoryList;
      break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION: to.gotoAction = from.gotoAction; break;
    default: break; /* no action, commit changes and codes above go to action: the code alone */
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

uint32_t ActiveLink(const QzActiveLinkActionStruct6 &s, QzActiveLinkActionStruct8 *d) {
  return ActiveLinkDeep(s, d, s.QzActiveLinkActionStruct6_u, d->QzActiveLinkActionStruct8_u);
}
uint32_t ActiveLink(const QzActiveLinkActionStruct8 &s, QzActiveLinkActionStruct6 *d) {
  return ActiveLinkDeep(s, d, s.QzActiveLinkActionStruct8_u, d->QzActiveLinkActionStruct6_u);
}

/* ---- active-link actions, versions 8 <-> 10 (members shared) ---- */

/* The arms versions 8 and 10 hold alike. */
#define QZ_ACTIVE_LINK_SHARED_ARMS(From, To)                                       \
  {                                                                               \
    QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_MACRO, From, To, macro),                     \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_PROCESS, From, To, process),             \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_MESSAGE, From, To, message),             \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_DDE, From, To, dde),                     \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_SQL, From, To, sqlCommand),              \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_AUTOMATION, From, To, automation),       \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, From, To, openDlg),         \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, From, To, closeWnd),       \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, From, To, exitGuide),        \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, From, To, gotoGuide),  \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_WAIT, From, To, wait),                   \
        QZ_SAME_ARM(QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, From, To, gotoAction),      \
  }
const SameArm kActiveLinkArmsUp[] = QZ_ACTIVE_LINK_SHARED_ARMS(ActiveLinkArms8, ActiveLinkArms10);
const SameArm kActiveLinkArmsDown[] = QZ_ACTIVE_LINK_SHARED_ARMS(ActiveLinkArms10, ActiveLinkArms8);
#undef QZ_ACTIVE_LINK_SHARED_ARMS

/* The members of a guide call and of a field-characteristics change that
 * versions 8 and 10 hold alike, pointers shared. Apart: the guide's server
 * (terminated), the guide's field pairs and the change's option (version
 * 10 only: zero going up, noted when dropped going down). */
#define QZ_CALL_GUIDE_SAME(X) X(guideName) X(guideMode) X(guideTableId)
#define QZ_CHARACTERISTICS_8_10_SAME(X) QZ_CHARACTERISTICS_SAME(X) X(charMenu) X(props)
QZ_COPY_SAME_MEMBERS(CopyCallGuide, QZ_CALL_GUIDE_SAME)
QZ_COPY_SAME_MEMBERS(CopyCharacteristics, QZ_CHARACTERISTICS_8_10_SAME)

void GuideUp(const QzCallGuideStruct8 &s, QzCallGuideStruct10 *d) {
  CopyFixed(s.serverName, d->serverName);
  CopyCallGuide(s, d);
}
void GuideDown(const QzCallGuideStruct10 &s, QzCallGuideStruct8 *d) {
  CopyFixed(s.serverName, d->serverName);
  CopyCallGuide(s, d);
  if (s.inputValueFieldPairs.QzFieldAssignList8_len != 0 || s.outputValueFieldPairs.QzFieldAssignList8_len != 0) {
    NoteLoss("call guide field pairs");
  }
}

template <class T>
void NoteTarget(const T &action, const char *member) {
  if (action.serverName[0] != '\0' || action.schemaName[0] != '\0') NoteLoss(member);
}

uint32_t ActiveLink(const QzActiveLinkActionStruct8 &s, QzActiveLinkActionStruct10 *d) {
  Clear(d);
  const auto &from = s.QzActiveLinkActionStruct8_u;
  auto &to = d->QzActiveLinkActionStruct10_u;
  d->action = s.action;
  if (qz::CopySameArm(s.action, &from, &to, kActiveLinkArmsUp)) return kConvertOk;
  switch (s.action) {
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: to.setFields.fieldList = from.setFields; break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: to.pushFields.pushFieldsList = from.pushFields; break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      CopyCharacteristics(from.characteristics, &to.characteristics);
      break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: GuideUp(from.callGuide, &to.callGuide); break;
    default: break;
  }
  return kConvertOk;
}

uint32_t ActiveLink(const QzActiveLinkActionStruct10 &s, QzActiveLinkActionStruct8 *d) {
  Clear(d);
  const auto &from = s.QzActiveLinkActionStruct10_u;
  auto &to = d->QzActiveLinkActionStruct8_u;
  d->action = s.action;
  if (qz::CopySameArm(s.action, &from, &to, kActiveLinkArmsDown)) return kConvertOk;
  switch (s.action) {
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS:
      to.setFields = from.setFields.fieldList;
      NoteTarget(from.setFields, "set fields server and form");
      break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS:
      to.pushFields = from.pushFields.pushFieldsList;
      NoteTarget(from.pushFields, "push fields server and form");
      break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      CopyCharacteristics(from.characteristics, &to.characteristics);
      if (from.characteristics.option != 0) NoteLoss("change field option");
      break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: GuideDown(from.callGuide, &to.callGuide); break;
    default: break;
  }
  return kConvertOk;
}

/* ---- filter actions ---- */

void ReleaseNotify(QzFilterActionNotify4 *n) { ReleaseRecord(xdr_QzFilterActionNotify4, n); }
void ReleaseNotify(QzFilterActionNotify8 *n) { ReleaseRecord(xdr_QzFilterActionNotify8, n); }

constexpr size_t kOldNotifyText = 255;

/* The notify settings every layout holds alike (QZ_NOTIFY_SETTINGS,
 * apisrv/shared_members.h); versions 8, 9 and 10 share the texts and the
 * field list besides. */
#define QZ_NOTIFY_SHARED(X) QZ_NOTIFY_SETTINGS(X) X(user) X(notifyText) X(subjectText) X(fieldIdList)
QZ_COPY_SAME_MEMBERS(CopyNotifySettings, QZ_NOTIFY_SETTINGS)
QZ_COPY_SAME_MEMBERS(NotifyMembers, QZ_NOTIFY_SHARED)

template <class S, class D>
uint32_t Notify(const S &s, D *d, bool down) {
  Clear(d);
  CopyNotifySettings(s, d);
  bool ok = DupText(s.user, &d->user) && DupText(s.subjectText, &d->subjectText);
  if (ok && s.notifyText != nullptr) {
    ok = down ? CutText(s.notifyText, &d->notifyText, kOldNotifyText, "notify text") == kConvertOk
              : DupText(s.notifyText, &d->notifyText);
  }
  const QzInternalIdList &ids = s.fieldIdList;
  if (ok && ids.QzInternalIdList_len != 0 && ids.QzInternalIdList_val != nullptr) {
    d->fieldIdList.QzInternalIdList_val = NewZeroed<QzInternalId>(ids.QzInternalIdList_len);
    ok = d->fieldIdList.QzInternalIdList_val != nullptr;
    if (ok) {
      std::memcpy(d->fieldIdList.QzInternalIdList_val, ids.QzInternalIdList_val,
                  ids.QzInternalIdList_len * sizeof(QzInternalId));
      d->fieldIdList.QzInternalIdList_len = ids.QzInternalIdList_len;
    }
  }
  if (!ok) {
    ReleaseNotify(d);
    return kConvertNoMemoryList;
  }
  return kConvertOk;
}

/* The name a guide action is noted under when layout 6 drops it. */
const char *GuideActionName(uint32_t action) {
  switch (action) {
    case QZ_FILTER_ACTION_CALL_GUIDE: return "call guide action";
    case QZ_FILTER_ACTION_EXIT_GUIDE: return "exit guide action";
    default: return "go to guide label action";
  }
}

template <class S, class D, class SU, class DU>
uint32_t FilterDeep(const S &s, D *d, const SU &from, DU &to, bool down) {
  Clear(d);
  d->action = s.action;
  uint32_t rc = kConvertOk;
  switch (s.action) {
    case kNoAction: break;
    case QZ_FILTER_ACTION_NOTIFY: rc = Notify(from.notify, &to.notify, down); break;
    case QZ_FILTER_ACTION_MESSAGE: rc = Memory154(CopyQzStatusStruct(&to.message, &from.message)); break;
    case QZ_FILTER_ACTION_LOG:
      if (!DupText(from.logFile, &to.logFile)) rc = kConvertNoMemoryList;
      break;
    case QZ_FILTER_ACTION_SET_FIELDS: rc = Pairs(from.setFields, &to.setFields); break;
    case QZ_FILTER_ACTION_PROCESS:
      if (!DupText(from.process, &to.process)) rc = kConvertNoMemoryList;
      break;
    case QZ_FILTER_ACTION_PUSH_FIELDS: rc = PushList(from.pushFields, &to.pushFields); break;
    case QZ_FILTER_ACTION_SQL: rc = Memory154(CopyQzSQLStruct6(&to.sqlCommand, &from.sqlCommand)); break;
    case QZ_FILTER_ACTION_GOTO_ACTION: to.gotoAction = from.gotoAction; break;
    case QZ_FILTER_ACTION_CALL_GUIDE:
    case QZ_FILTER_ACTION_EXIT_GUIDE:
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL:
      if (down) {
        /* Layout 6 has no guides: the action keeps its place as action 0. */
        d->action = kNoAction;
        NoteLoss(GuideActionName(s.action));
        break;
      }
      rc = kConvertUnknownTag;
      break;
    default: rc = kConvertUnknownTag; break;
  }
  if (rc != kConvertOk) Clear(d);
  return rc;
}

uint32_t Filter(const QzFilterActionStruct6 &s, QzFilterActionStruct8 *d) {
  return FilterDeep(s, d, s.QzFilterActionStruct6_u, d->QzFilterActionStruct8_u, false);
}
uint32_t Filter(const QzFilterActionStruct8 &s, QzFilterActionStruct6 *d) {
  return FilterDeep(s, d, s.QzFilterActionStruct8_u, d->QzFilterActionStruct6_u, true);
}

/* Filter arms that versions 8, 9 and 10 hold alike. */
#define QZ_FILTER_SHARED_ARMS(From, To)                                         \
  {kNoAction, {0, 0, 0}}, QZ_SAME_ARM(QZ_FILTER_ACTION_MESSAGE, From, To, message), \
      QZ_SAME_ARM(QZ_FILTER_ACTION_LOG, From, To, logFile),                     \
      QZ_SAME_ARM(QZ_FILTER_ACTION_PROCESS, From, To, process),                 \
      QZ_SAME_ARM(QZ_FILTER_ACTION_SQL, From, To, sqlCommand),                  \
      QZ_SAME_ARM(QZ_FILTER_ACTION_GOTO_ACTION, From, To, gotoAction),          \
      QZ_SAME_ARM(QZ_FILTER_ACTION_EXIT_GUIDE, From, To, exitGuide),            \
      QZ_SAME_ARM(QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, From, To, gotoGuide)
/* Versions 8 and 9 hold the assignments, pushes and guide calls alike too;
 * versions 9 and 10 the notify action. */
#define QZ_FILTER_8_9_ARMS(From, To)                                                                   \
  {                                                                                                    \
    QZ_FILTER_SHARED_ARMS(From, To), QZ_SAME_ARM(QZ_FILTER_ACTION_SET_FIELDS, From, To, setFields),    \
        QZ_SAME_ARM(QZ_FILTER_ACTION_PUSH_FIELDS, From, To, pushFields),                               \
        QZ_SAME_ARM(QZ_FILTER_ACTION_CALL_GUIDE, From, To, callGuide),                                 \
  }
#define QZ_FILTER_9_10_ARMS(From, To) \
  { QZ_FILTER_SHARED_ARMS(From, To), QZ_SAME_ARM(QZ_FILTER_ACTION_NOTIFY, From, To, notify), }
const SameArm kFilterArms8To9[] = QZ_FILTER_8_9_ARMS(FilterArms8, FilterArms9);
const SameArm kFilterArms9To8[] = QZ_FILTER_8_9_ARMS(FilterArms9, FilterArms8);
const SameArm kFilterArms9To10[] = QZ_FILTER_9_10_ARMS(FilterArms9, FilterArms10);
const SameArm kFilterArms10To9[] = QZ_FILTER_9_10_ARMS(FilterArms10, FilterArms9);
#undef QZ_FILTER_8_9_ARMS
#undef QZ_FILTER_9_10_ARMS
#undef QZ_FILTER_SHARED_ARMS

uint32_t Filter(const QzFilterActionStruct8 &s, QzFilterActionStruct9 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct8_u;
  auto &to = d->QzFilterActionStruct9_u;
  if (qz::CopySameArm(s.action, &from, &to, kFilterArms8To9)) return kConvertOk;
  if (s.action != QZ_FILTER_ACTION_NOTIFY) {
    Clear(d);
    return kConvertUnknownTag;
  }
  NotifyMembers(from.notify, &to.notify);
  return kConvertOk;
}

uint32_t Filter(const QzFilterActionStruct9 &s, QzFilterActionStruct8 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct9_u;
  auto &to = d->QzFilterActionStruct8_u;
  if (qz::CopySameArm(s.action, &from, &to, kFilterArms9To8)) return kConvertOk;
  if (s.action != QZ_FILTER_ACTION_NOTIFY) {
    Clear(d);
    return kConvertUnknownTag;
  }
  NotifyMembers(from.notify, &to.notify);
  if (from.notify.notifyBehavior != 0 || from.notify.notifyPermission != 0 || from.notify.notifyAdvanced != nullptr) {
    NoteLoss("notify behaviour, permission and advanced settings");
  }
  return kConvertOk;
}

uint32_t Filter(const QzFilterActionStruct9 &s, QzFilterActionStruct10 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct9_u;
  auto &to = d->QzFilterActionStruct10_u;
  if (qz::CopySameArm(s.action, &from, &to, kFilterArms9To10)) return kConvertOk;
  switch (s.action) {
    case QZ_FILTER_ACTION_SET_FIELDS: to.setFields.fieldList = from.setFields; return kConvertOk;
    case QZ_FILTER_ACTION_PUSH_FIELDS: to.pushFields.pushFieldsList = from.pushFields; return kConvertOk;
    case QZ_FILTER_ACTION_CALL_GUIDE: GuideUp(from.callGuide, &to.callGuide); return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

uint32_t Filter(const QzFilterActionStruct10 &s, QzFilterActionStruct9 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct10_u;
  auto &to = d->QzFilterActionStruct9_u;
  if (qz::CopySameArm(s.action, &from, &to, kFilterArms10To9)) return kConvertOk;
  switch (s.action) {
    case QZ_FILTER_ACTION_SET_FIELDS:
      to.setFields = from.setFields.fieldList;
      NoteTarget(from.setFields, "set fields server and form");
      return kConvertOk;
    case QZ_FILTER_ACTION_PUSH_FIELDS:
      to.pushFields = from.pushFields.pushFieldsList;
      NoteTarget(from.pushFields, "push fields server and form");
      return kConvertOk;
    case QZ_FILTER_ACTION_CALL_GUIDE: GuideDown(from.callGuide, &to.callGuide); return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

/* Releases of converted actions: in depth for layouts 6 and 8 built anew,
 * nothing for actions that share their members. */
void Deep(QzActiveLinkActionStruct6 *a) { ReleaseRecord(xdr_QzActiveLinkActionStruct6, a); }
void Deep(QzActiveLinkActionStruct8 *a) { ReleaseRecord(xdr_QzActiveLinkActionStruct8, a); }
void Deep(QzFilterActionStruct6 *a) { ReleaseRecord(xdr_QzFilterActionStruct6, a); }
void Deep(QzFilterActionStruct8 *a) { ReleaseRecord(xdr_QzFilterActionStruct8, a); }
template <class T>
void Shallow(T *) {}

template <class S, class D> uint32_t ActiveLinkOf(const S &s, D *d) { return ActiveLink(s, d); }
template <class S, class D> uint32_t FilterOf(const S &s, D *d) { return Filter(s, d); }
template <class S, class D> uint32_t MacroOf(const S &s, D *d) { return Macro(s, d); }
template <class S, class D> uint32_t MacroParmOf(const S &s, D *d) { return MacroParm(s, d); }
template <class S, class D> uint32_t PushItemOf(const S &s, D *d) { return PushItem(s, d); }
template <class S, class D> uint32_t OpenWindowOf(const S &s, D *d) { return OpenWindow(s, d); }
template <class S, class D> uint32_t CallGuideOf(const S &s, D *d) { return CallGuide(s, d); }
template <class S, class D> uint32_t NotifyOf(const S &s, D *d) {
  return Notify(s, d, std::is_same<D, QzFilterActionNotify4>::value);
}
template <class S, class D> uint32_t ParmListOf(const S &s, D *d) { return ParmList(s, d); }
template <class S, class D> uint32_t PushListOf(const S &s, D *d) { return PushList(s, d); }

}  // namespace

#define QZ_APISRV_ONE(Name, From, To, Fn) \
  uint32_t Name(const From *source, To *destination) { return Checked(source, destination, Fn<From, To>); }
#define QZ_APISRV_LIST(Name, From, To, Elem, ElemTo, release)                                            \
  uint32_t Name(const From *source, To *destination) {                                                    \
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;                         \
    return ConvertList(source->From##_len, source->From##_val, &destination->To##_len,                    \
                       &destination->To##_val, [](const Elem *s, ElemTo *d) { return Convert(*s, d); },  \
                       [](ElemTo *d) { release(d); });                                                    \
  }

namespace {
template <class S, class D> uint32_t Convert(const S &s, D *d);
template <> uint32_t Convert(const QzActiveLinkActionStruct6 &s, QzActiveLinkActionStruct8 *d) { return ActiveLink(s, d); }
template <> uint32_t Convert(const QzActiveLinkActionStruct8 &s, QzActiveLinkActionStruct6 *d) { return ActiveLink(s, d); }
template <> uint32_t Convert(const QzActiveLinkActionStruct8 &s, QzActiveLinkActionStruct10 *d) { return ActiveLink(s, d); }
template <> uint32_t Convert(const QzActiveLinkActionStruct10 &s, QzActiveLinkActionStruct8 *d) { return ActiveLink(s, d); }
template <> uint32_t Convert(const QzFilterActionStruct6 &s, QzFilterActionStruct8 *d) { return Filter(s, d); }
template <> uint32_t Convert(const QzFilterActionStruct8 &s, QzFilterActionStruct6 *d) { return Filter(s, d); }
template <> uint32_t Convert(const QzFilterActionStruct8 &s, QzFilterActionStruct9 *d) { return Filter(s, d); }
template <> uint32_t Convert(const QzFilterActionStruct9 &s, QzFilterActionStruct8 *d) { return Filter(s, d); }
template <> uint32_t Convert(const QzFilterActionStruct9 &s, QzFilterActionStruct10 *d) { return Filter(s, d); }
template <> uint32_t Convert(const QzFilterActionStruct10 &s, QzFilterActionStruct9 *d) { return Filter(s, d); }
}  // namespace

QZ_APISRV_ONE(V1ToV8MacroParmStruct, QzMacroParmStruct, QzMacroParmStruct8, MacroParmOf)
QZ_APISRV_ONE(V8ToV1MacroParmStruct, QzMacroParmStruct8, QzMacroParmStruct, MacroParmOf)
QZ_APISRV_ONE(V1ToV8MacroParmList, QzMacroParmList, QzMacroParmList8, ParmListOf)
QZ_APISRV_ONE(V8ToV1MacroParmList, QzMacroParmList8, QzMacroParmList, ParmListOf)
QZ_APISRV_ONE(V1ToV8ActiveLinkMacroStruct, QzActiveLinkMacroStruct, QzActiveLinkMacroStruct8, MacroOf)
QZ_APISRV_ONE(V8ToV1ActiveLinkMacroStruct, QzActiveLinkMacroStruct8, QzActiveLinkMacroStruct, MacroOf)
QZ_APISRV_ONE(V6ToV8PushFieldsStruct, QzPushFieldsStruct6, QzPushFieldsStruct8, PushItemOf)
QZ_APISRV_ONE(V8ToV6PushFieldsStruct, QzPushFieldsStruct8, QzPushFieldsStruct6, PushItemOf)
QZ_APISRV_ONE(V6ToV8PushFieldsList, QzPushFieldsList6, QzPushFieldsList8, PushListOf)
QZ_APISRV_ONE(V8ToV6PushFieldsList, QzPushFieldsList8, QzPushFieldsList6, PushListOf)
QZ_APISRV_ONE(V6ToV8OpenDlgStruct, QzOpenDlgStruct6, QzOpenDlgStruct8, OpenWindowOf)
QZ_APISRV_ONE(V8ToV6OpenDlgStruct, QzOpenDlgStruct8, QzOpenDlgStruct6, OpenWindowOf)
QZ_APISRV_ONE(V6ToV8CallGuideStruct, QzCallGuideStruct6, QzCallGuideStruct8, CallGuideOf)
QZ_APISRV_ONE(V8ToV6CallGuideStruct, QzCallGuideStruct8, QzCallGuideStruct6, CallGuideOf)
QZ_APISRV_ONE(V4ToV8FilterActionNotify, QzFilterActionNotify4, QzFilterActionNotify8, NotifyOf)
QZ_APISRV_ONE(V8ToV4FilterActionNotify, QzFilterActionNotify8, QzFilterActionNotify4, NotifyOf)
QZ_APISRV_ONE(V6ToV8ActiveLinkActionStruct, QzActiveLinkActionStruct6, QzActiveLinkActionStruct8, ActiveLinkOf)
QZ_APISRV_ONE(V8ToV6ActiveLinkActionStruct, QzActiveLinkActionStruct8, QzActiveLinkActionStruct6, ActiveLinkOf)
QZ_APISRV_ONE(V8ToV10ActiveLinkActionStruct, QzActiveLinkActionStruct8, QzActiveLinkActionStruct10, ActiveLinkOf)
QZ_APISRV_ONE(V10ToV8ActiveLinkActionStruct, QzActiveLinkActionStruct10, QzActiveLinkActionStruct8, ActiveLinkOf)
QZ_APISRV_ONE(V6ToV8FilterActionStruct, QzFilterActionStruct6, QzFilterActionStruct8, FilterOf)
QZ_APISRV_ONE(V8ToV6FilterActionStruct, QzFilterActionStruct8, QzFilterActionStruct6, FilterOf)
QZ_APISRV_ONE(V8ToV9FilterActionStruct, QzFilterActionStruct8, QzFilterActionStruct9, FilterOf)
QZ_APISRV_ONE(V9ToV8FilterActionStruct, QzFilterActionStruct9, QzFilterActionStruct8, FilterOf)
QZ_APISRV_ONE(V9ToV10FilterActionStruct, QzFilterActionStruct9, QzFilterActionStruct10, FilterOf)
QZ_APISRV_ONE(V10ToV9FilterActionStruct, QzFilterActionStruct10, QzFilterActionStruct9, FilterOf)

QZ_APISRV_LIST(V6ToV8ActiveLinkActionList, QzActiveLinkActionList6, QzActiveLinkActionList8,
               QzActiveLinkActionStruct6, QzActiveLinkActionStruct8, Deep)
QZ_APISRV_LIST(V8ToV6ActiveLinkActionList, QzActiveLinkActionList8, QzActiveLinkActionList6,
               QzActiveLinkActionStruct8, QzActiveLinkActionStruct6, Deep)
QZ_APISRV_LIST(V8ToV10ActiveLinkActionList, QzActiveLinkActionList8, QzActiveLinkActionList10,
               QzActiveLinkActionStruct8, QzActiveLinkActionStruct10, Shallow)
QZ_APISRV_LIST(V10ToV8ActiveLinkActionList, QzActiveLinkActionList10, QzActiveLinkActionList8,
               QzActiveLinkActionStruct10, QzActiveLinkActionStruct8, Shallow)
QZ_APISRV_LIST(V6ToV8FilterActionList, QzFilterActionList6, QzFilterActionList8, QzFilterActionStruct6,
               QzFilterActionStruct8, Deep)
QZ_APISRV_LIST(V8ToV6FilterActionList, QzFilterActionList8, QzFilterActionList6, QzFilterActionStruct8,
               QzFilterActionStruct6, Deep)
QZ_APISRV_LIST(V8ToV9FilterActionList, QzFilterActionList8, QzFilterActionList9, QzFilterActionStruct8,
               QzFilterActionStruct9, Shallow)
QZ_APISRV_LIST(V9ToV8FilterActionList, QzFilterActionList9, QzFilterActionList8, QzFilterActionStruct9,
               QzFilterActionStruct8, Shallow)
QZ_APISRV_LIST(V9ToV10FilterActionList, QzFilterActionList9, QzFilterActionList10, QzFilterActionStruct9,
               QzFilterActionStruct10, Shallow)
QZ_APISRV_LIST(V10ToV9FilterActionList, QzFilterActionList10, QzFilterActionList9, QzFilterActionStruct10,
               QzFilterActionStruct9, Shallow)

/* Lists of action lists from version 10 to 9: the inner lists share their
 * members, so a failure frees only the arrays. */
uint32_t V10ToV9ActiveLinkActionListList(const QzActiveLinkActionListList10 *source,
                                         QzActiveLinkActionListList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzActiveLinkActionListList10_len, source->QzActiveLinkActionListList10_val,
                     &destination->QzActiveLinkActionListList_len, &destination->QzActiveLinkActionListList_val,
                     V10ToV8ActiveLinkActionList,
                     [](QzActiveLinkActionList8 *l) { std::free(l->QzActiveLinkActionList8_val); });
}
/* The other lists of action lists, between the layouts of the get-multiple
 * replies: shallow as the inner conversions, so a failure frees only the
 * arrays. */
#define QZ_APISRV_LIST_LIST(Name, From, To, Inner, ToItem)                                                \
  uint32_t Name(const From *source, To *destination) {                                                    \
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;                         \
    return ConvertList(source->From##_len, source->From##_val, &destination->To##_len, &destination->To##_val, \
                       Inner, [](ToItem *l) { std::free(l->ToItem##_val); });                              \
  }
QZ_APISRV_LIST_LIST(V8ToV10ActiveLinkActionListList, QzActiveLinkActionListList, QzActiveLinkActionListList10,
                    V8ToV10ActiveLinkActionList, QzActiveLinkActionList10)
QZ_APISRV_LIST_LIST(V9ToV10FilterActionListList, QzFilterActionListList9, QzFilterActionListList10,
                    V9ToV10FilterActionList, QzFilterActionList10)
QZ_APISRV_LIST_LIST(V10ToV9FilterActionListList, QzFilterActionListList10, QzFilterActionListList9,
                    V10ToV9FilterActionList, QzFilterActionList9)
#undef QZ_APISRV_LIST_LIST
#undef QZ_APISRV_ONE
#undef QZ_APISRV_LIST
