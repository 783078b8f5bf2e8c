/*
 * Workflow actions of the older generations: active-link and filter actions
 * between layout 6 (version 7) and version 8, rebuilt in depth, and between
 * versions 8, 9 and 10, copied member by member with their pointers shared.
 * What the older layout cannot carry is noted under the action's name: a
 * guide action sent to a filter of version 7 keeps its place as action 0,
 * a notify text is cut to 255 bytes of whole characters, the call-guide
 * field pairs, the server and form of set-fields and push-fields actions
 * and the advanced notify settings are left out. No converter changes its
 * source: texts the destination needs are its own copies, and members left
 * out stay with the source, which releases them as before.
 */
#include "apisrv/old_util.h"

using namespace qz::apisrv::old;
using qz::apisrv::CutText;
using qz::apisrv::DeepCopy;
using qz::wire::Proc;

namespace {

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
    case 1: rc = Macro(from.macro, &to.macro); break;
    case 2: rc = Pairs(from.setFields, &to.setFields); break;
    case 3:
      if (!DupText(from.process, &to.process)) rc = kConvertNoMemoryList;
      break;
    case 4: rc = Memory154(CopyQzMessageStruct(&to.message, &from.message)); break;
    case 5: rc = Chars(from.characteristics, &to.characteristics); break;
    case 6: rc = Memory154(CopyQzDDEStruct(&to.dde, &from.dde)); break;
    case 7: rc = PushList(from.pushFields, &to.pushFields); break;
    case 8: rc = Memory154(CopyQzSQLStruct6(&to.sqlCommand, &from.sqlCommand)); break;
    case 9: rc = Memory154(CopyQzAutomationStruct6(&to.automation, &from.automation)); break;
    case 10: rc = OpenWindow(from.openDlg, &to.openDlg); break;
    case 12:
      /* Layout 6 closes the current window only. */
      if (from.closeWnd.closeAll) NoteLoss("close all windows");
      to.closeWnd.closeAll = 0;
      break;
    case 13: rc = CallGuide(from.callGuide, &to.callGuide); break;
    case 14: to.exitGuide = from.exitGuide; break;
    case 15:
      if (!DupText(from.gotoGuide.label, &to.gotoGuide.label)) rc = kConvertNoMemoryList;
      break;
    case 16:
      if (!DupText(from.wait.continueButtonTitle, &to.wait.continueButtonTitle)) rc = kConvertNoMemoryList;
      break;
    case 17: to.gotoAction = from.gotoAction; break;
    default: break; /* 0, 11 and codes above 17: the code alone */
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

template <class S, class D, class SU, class DU>
void CopyCommonArm(const S &s, D *d, const SU &from, DU &to) {
  d->action = s.action;
  switch (s.action) {
    case 1: to.macro = from.macro; break;
    case 3: to.process = from.process; break;
    case 4: to.message = from.message; break;
    case 6: to.dde = from.dde; break;
    case 8: to.sqlCommand = from.sqlCommand; break;
    case 9: to.automation = from.automation; break;
    case 10: to.openDlg = from.openDlg; break;
    case 12: to.closeWnd = from.closeWnd; break;
    case 14: to.exitGuide = from.exitGuide; break;
    case 15: to.gotoGuide = from.gotoGuide; break;
    case 16: to.wait = from.wait; break;
    case 17: to.gotoAction = from.gotoAction; break;
    default: break;
  }
}

void GuideUp(const QzCallGuideStruct8 &s, QzCallGuideStruct10 *d) {
  CopyFixed(s.serverName, d->serverName);
  std::memcpy(d->guideName, s.guideName, sizeof d->guideName);
  d->guideMode = s.guideMode;
  d->guideTableId = s.guideTableId;
}
void GuideDown(const QzCallGuideStruct10 &s, QzCallGuideStruct8 *d) {
  CopyFixed(s.serverName, d->serverName);
  std::memcpy(d->guideName, s.guideName, sizeof d->guideName);
  d->guideMode = s.guideMode;
  d->guideTableId = s.guideTableId;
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
  CopyCommonArm(s, d, from, to);
  switch (s.action) {
    case 2: to.setFields.fieldList = from.setFields; break;
    case 7: to.pushFields.pushFieldsList = from.pushFields; break;
    case 5:
      to.characteristics.fieldId = from.characteristics.fieldId;
      to.characteristics.charMenu = from.characteristics.charMenu;
      to.characteristics.props = from.characteristics.props;
      to.characteristics.focus = from.characteristics.focus;
      to.characteristics.accessOption = from.characteristics.accessOption;
      break;
    case 13: GuideUp(from.callGuide, &to.callGuide); break;
    default: break;
  }
  return kConvertOk;
}

uint32_t ActiveLink(const QzActiveLinkActionStruct10 &s, QzActiveLinkActionStruct8 *d) {
  Clear(d);
  const auto &from = s.QzActiveLinkActionStruct10_u;
  auto &to = d->QzActiveLinkActionStruct8_u;
  CopyCommonArm(s, d, from, to);
  switch (s.action) {
    case 2:
      to.setFields = from.setFields.fieldList;
      NoteTarget(from.setFields, "set fields server and form");
      break;
    case 7:
      to.pushFields = from.pushFields.pushFieldsList;
      NoteTarget(from.pushFields, "push fields server and form");
      break;
    case 5:
      to.characteristics.fieldId = from.characteristics.fieldId;
      to.characteristics.charMenu = from.characteristics.charMenu;
      to.characteristics.props = from.characteristics.props;
      to.characteristics.focus = from.characteristics.focus;
      to.characteristics.accessOption = from.characteristics.accessOption;
      if (from.characteristics.option != 0) NoteLoss("change field option");
      break;
    case 13: GuideDown(from.callGuide, &to.callGuide); break;
    default: break;
  }
  return kConvertOk;
}

/* ---- filter actions ---- */

void ReleaseNotify(QzFilterActionNotify4 *n) { ReleaseRecord(xdr_QzFilterActionNotify4, n); }
void ReleaseNotify(QzFilterActionNotify8 *n) { ReleaseRecord(xdr_QzFilterActionNotify8, n); }

constexpr size_t kOldNotifyText = 255;

template <class S, class D>
uint32_t Notify(const S &s, D *d, bool down) {
  Clear(d);
  d->notifyPriority = s.notifyPriority;
  d->notifyMechanism = s.notifyMechanism;
  d->notifyMechanismXRef = s.notifyMechanismXRef;
  d->fieldIdListType = s.fieldIdListType;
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
    case 9: return "call guide action";
    case 10: return "exit guide action";
    default: return "go to guide label action";
  }
}

template <class S, class D, class SU, class DU>
uint32_t FilterDeep(const S &s, D *d, const SU &from, DU &to, bool down) {
  Clear(d);
  d->action = s.action;
  uint32_t rc = kConvertOk;
  switch (s.action) {
    case 0: break;
    case 1: rc = Notify(from.notify, &to.notify, down); break;
    case 2: rc = Memory154(CopyQzStatusStruct(&to.message, &from.message)); break;
    case 3:
      if (!DupText(from.logFile, &to.logFile)) rc = kConvertNoMemoryList;
      break;
    case 4: rc = Pairs(from.setFields, &to.setFields); break;
    case 5:
      if (!DupText(from.process, &to.process)) rc = kConvertNoMemoryList;
      break;
    case 6: rc = PushList(from.pushFields, &to.pushFields); break;
    case 7: rc = Memory154(CopyQzSQLStruct6(&to.sqlCommand, &from.sqlCommand)); break;
    case 8: to.gotoAction = from.gotoAction; break;
    case 9:
    case 10:
    case 11:
      if (down) {
        /* Layout 6 has no guides: the action keeps its place as action 0. */
        d->action = 0;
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
template <class SU, class DU>
bool CopyFilterArm(uint32_t action, const SU &from, DU &to) {
  switch (action) {
    case 0: return true;
    case 2: to.message = from.message; return true;
    case 3: to.logFile = from.logFile; return true;
    case 5: to.process = from.process; return true;
    case 7: to.sqlCommand = from.sqlCommand; return true;
    case 8: to.gotoAction = from.gotoAction; return true;
    case 10: to.exitGuide = from.exitGuide; return true;
    case 11: to.gotoGuide = from.gotoGuide; return true;
    default: return false;
  }
}

template <class S, class D>
void NotifyMembers(const S &s, D *d) {
  d->user = s.user;
  d->notifyText = s.notifyText;
  d->notifyPriority = s.notifyPriority;
  d->notifyMechanism = s.notifyMechanism;
  d->notifyMechanismXRef = s.notifyMechanismXRef;
  d->subjectText = s.subjectText;
  d->fieldIdListType = s.fieldIdListType;
  d->fieldIdList = s.fieldIdList;
}

uint32_t Filter(const QzFilterActionStruct8 &s, QzFilterActionStruct9 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct8_u;
  auto &to = d->QzFilterActionStruct9_u;
  if (CopyFilterArm(s.action, from, to)) return kConvertOk;
  switch (s.action) {
    case 1: NotifyMembers(from.notify, &to.notify); return kConvertOk;
    case 4: to.setFields = from.setFields; return kConvertOk;
    case 6: to.pushFields = from.pushFields; return kConvertOk;
    case 9: to.callGuide = from.callGuide; return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

uint32_t Filter(const QzFilterActionStruct9 &s, QzFilterActionStruct8 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct9_u;
  auto &to = d->QzFilterActionStruct8_u;
  if (CopyFilterArm(s.action, from, to)) return kConvertOk;
  switch (s.action) {
    case 1:
      NotifyMembers(from.notify, &to.notify);
      if (from.notify.notifyBehavior != 0 || from.notify.notifyPermission != 0 ||
          from.notify.notifyAdvanced != nullptr) {
        NoteLoss("notify behaviour, permission and advanced settings");
      }
      return kConvertOk;
    case 4: to.setFields = from.setFields; return kConvertOk;
    case 6: to.pushFields = from.pushFields; return kConvertOk;
    case 9: to.callGuide = from.callGuide; return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

uint32_t Filter(const QzFilterActionStruct9 &s, QzFilterActionStruct10 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct9_u;
  auto &to = d->QzFilterActionStruct10_u;
  if (CopyFilterArm(s.action, from, to)) return kConvertOk;
  switch (s.action) {
    case 1: to.notify = from.notify; return kConvertOk;
    case 4: to.setFields.fieldList = from.setFields; return kConvertOk;
    case 6: to.pushFields.pushFieldsList = from.pushFields; return kConvertOk;
    case 9: GuideUp(from.callGuide, &to.callGuide); return kConvertOk;
    default: Clear(d); return kConvertUnknownTag;
  }
}

uint32_t Filter(const QzFilterActionStruct10 &s, QzFilterActionStruct9 *d) {
  Clear(d);
  d->action = s.action;
  const auto &from = s.QzFilterActionStruct10_u;
  auto &to = d->QzFilterActionStruct9_u;
  if (CopyFilterArm(s.action, from, to)) return kConvertOk;
  switch (s.action) {
    case 1: to.notify = from.notify; return kConvertOk;
    case 4:
      to.setFields = from.setFields.fieldList;
      NoteTarget(from.setFields, "set fields server and form");
      return kConvertOk;
    case 6:
      to.pushFields = from.pushFields.pushFieldsList;
      NoteTarget(from.pushFields, "push fields server and form");
      return kConvertOk;
    case 9: GuideDown(from.callGuide, &to.callGuide); return kConvertOk;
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
