/*
 * The filter (and escalation) and active-link action lists, and the
 * schedule reader of escalations and archives.
 */
#include "readers/action_readers.h"

#include <cctype>
#include <string>
#include <type_traits>

using qz::xml::Conv;
using qz::xml::TextRow;

template <typename List, typename Action>
QZXMLActionListReader<List, Action>::QZXMLActionListReader(QZXMLHandlerInfo *info, int error,
                                                           QZULong32 process, QZULong32 log)
    : QZXMLPartReader(info), noKindError(error), processKind(process), logKind(log) {}

template <typename List, typename Action>
void QZXMLActionListReader<List, Action>::Init(List *list) {
  currentTag = 0;
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

// The actions of an aborted list are released with their nodes.
template <typename List, typename Action>
void QZXMLActionListReader<List, Action>::CleanReferences() {
  chain.Clear([](Action *action) {
    if constexpr (std::is_same_v<Action, QZFilterActionStruct>) {
      if (action->action == QZ_FILTER_ACTION_NOTIFY) DropUnownedFieldIds(&action->u.notify);
      FreeQZFilterActionStruct(action, 0);
    } else {
      FreeQZActiveLinkActionStruct(action, 0);
    }
  });
  current = nullptr;
  simple = 0;
  missingKind = false;
}

template <typename List, typename Action>
QZGNString *QZXMLActionListReader<List, Action>::TextSlot(int tag) {
  if (tag == QZTAG_command) return &commandText;
  if (tag == QZTAG_fileName && logKind != 0) return &fileText;
  return nullptr;
}

template <typename List, typename Action>
bool QZXMLActionListReader<List, Action>::IgnoresText(int tag) const {
  return IsOwnElement(tag) || tag == QZTAG_action || tag == QZTAG_runProcess ||
         (tag == QZTAG_logToFile && logKind != 0);
}

template <typename List, typename Action>
void QZXMLActionListReader<List, Action>::PreProcess(int tag) {
  for (const Kind &kind : kinds) {
    if (kind.tag != tag) continue;
    // One action element in each "action".
    if (current == nullptr || current->action != 0 || simple != 0) Refuse();
    current->action = kind.kind;
    handlerStack->Push(kind.start(*current));
    return;
  }
}

template <typename List, typename Action>
void QZXMLActionListReader<List, Action>::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  switch (tag) {
    case QZTAG_ifActions:
    case QZTAG_elseActions:
      return;
    case QZTAG_action:
      if (current != nullptr) Refuse();
      current = chain.Append();
      return;
    case QZTAG_runProcess:
    case QZTAG_logToFile:
      if (tag == QZTAG_logToFile && logKind == 0) Refuse();
      if (current == nullptr || current->action != 0 || simple != 0) Refuse();
      simple = tag;
      (tag == QZTAG_runProcess ? commandText : fileText).Empty();
      return;
    case QZTAG_command:
    case QZTAG_fileName:
      // The text stands in its own wrapper, which empties it.
      if (simple != (tag == QZTAG_command ? QZTAG_runProcess : QZTAG_logToFile)) Refuse();
      if (current->action != 0) Refuse();
      return;
    default:
      Refuse();
  }
}

template <typename List, typename Action>
void QZXMLActionListReader<List, Action>::SetText(QZULong32 kind, char **arm, QZGNString &text) {
  *arm = qz::xml::ReadOwnedText(text);
  current->action = kind;
}

template <typename List, typename Action>
void QZXMLActionListReader<List, Action>::EndElement(int tag) {
  switch (tag) {
    case QZTAG_ifActions:
    case QZTAG_elseActions:
      if (missingKind) throw QZXMLException(noKindError, Where());
      Array(*target) = chain.Move(&target->numItems);
      CleanReferences();
      break;
    case QZTAG_action:
      if (current->action == 0) missingKind = true;
      current = nullptr;
      break;
    case QZTAG_runProcess:
    case QZTAG_logToFile:
      simple = 0;
      break;
    case QZTAG_command:
      SetText(processKind, ProcessArm(*current), commandText);
      break;
    case QZTAG_fileName:
      SetText(logKind, LogArm(*current), fileText);
      break;
    default:
      Refuse();
  }
  currentTag = 0;
}

template class QZXMLActionListReader<QZFilterActionList, QZFilterActionStruct>;
template class QZXMLActionListReader<QZActiveLinkActionList, QZActiveLinkActionStruct>;

QZXMLFilterActionListHandler::QZXMLFilterActionListHandler(QZXMLHandlerInfo *info,
                                                           unsigned char filter)
    : QZXMLActionListReader(info,
                            filter != 0 ? QZ_MSG_NO_WORKFLOW_ACTION : QZ_MSG_ESCALATION_NO_ACTION,
                            QZ_FILTER_ACTION_PROCESS, QZ_FILTER_ACTION_LOG),
      notify(info),
      message(info),
      setFields(info),
      pushFields(info),
      sql(info),
      gotoAction(info),
      callGuide(info),
      exitGuide(info),
      gotoGuide(info),
      service(info) {
  using A = QZFilterActionStruct;
  kinds = {
      {QZTAG_notify, QZ_FILTER_ACTION_NOTIFY,
       [this](A &a) { notify.Init(&a.u.notify); return &notify; }},
      {QZTAG_message, QZ_FILTER_ACTION_MESSAGE,
       [this](A &a) { message.Init(&a.u.message); return &message; }},
      {QZTAG_setFields, QZ_FILTER_ACTION_SET_FIELDS,
       [this](A &a) { setFields.Init(&a.u.setFields); return &setFields; }},
      {QZTAG_pushFields, QZ_FILTER_ACTION_PUSH_FIELDS,
       [this](A &a) { pushFields.Init(&a.u.pushFields); return &pushFields; }},
      {QZTAG_sql, QZ_FILTER_ACTION_SQL, [this](A &a) { sql.Init(&a.u.sqlCommand); return &sql; }},
      {QZTAG_goto, QZ_FILTER_ACTION_GOTO_ACTION,
       [this](A &a) { gotoAction.Init(&a.u.gotoAction); return &gotoAction; }},
      {QZTAG_callGuide, QZ_FILTER_ACTION_CALL_GUIDE,
       [this](A &a) { callGuide.Init(&a.u.callGuide); return &callGuide; }},
      {QZTAG_exitGuide, QZ_FILTER_ACTION_EXIT_GUIDE,
       [this](A &a) { exitGuide.Init(&a.u.exitGuide); return &exitGuide; }},
      {QZTAG_gotoGuide, QZ_FILTER_ACTION_GOTO_GUIDE_LABEL,
       [this](A &a) { gotoGuide.Init(&a.u.gotoGuide); return &gotoGuide; }},
      {QZTAG_svcAction, QZ_FILTER_ACTION_SERVICE,
       [this](A &a) { service.Init(&a.u.serviceAction); return &service; }},
  };
}

QZXMLActLinkActionListHandler::QZXMLActLinkActionListHandler(QZXMLHandlerInfo *info)
    : QZXMLActionListReader(info, QZ_MSG_ACTION_WITHOUT_KIND, QZ_ACTIVE_LINK_ACTION_PROCESS, 0),
      macro(info),
      setFields(info),
      message(info),
      changeField(info),
      dde(info),
      pushFields(info),
      sql(info),
      automation(info),
      openWindow(info),
      commitChanges(info),
      closeWindow(info),
      callGuide(info),
      exitGuide(info),
      gotoGuide(info),
      wait(info),
      gotoAction(info),
      service(info) {
  using A = QZActiveLinkActionStruct;
  kinds = {
      {QZTAG_macro, QZ_ACTIVE_LINK_ACTION_MACRO,
       [this](A &a) { macro.Init(&a.u.macro); return &macro; }},
      {QZTAG_setFields, QZ_ACTIVE_LINK_ACTION_SET_FIELDS,
       [this](A &a) { setFields.Init(&a.u.setFields); return &setFields; }},
      {QZTAG_message, QZ_ACTIVE_LINK_ACTION_MESSAGE,
       [this](A &a) { message.Init(&a.u.message); return &message; }},
      {QZTAG_changeField, QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS,
       [this](A &a) { changeField.Init(&a.u.characteristics); return &changeField; }},
      {QZTAG_dde, QZ_ACTIVE_LINK_ACTION_DDE, [this](A &a) { dde.Init(&a.u.dde); return &dde; }},
      {QZTAG_pushFields, QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS,
       [this](A &a) { pushFields.Init(&a.u.pushFields); return &pushFields; }},
      {QZTAG_sql, QZ_ACTIVE_LINK_ACTION_SQL,
       [this](A &a) { sql.Init(&a.u.sqlCommand); return &sql; }},
      {QZTAG_oleAutomation, QZ_ACTIVE_LINK_ACTION_AUTOMATION,
       [this](A &a) { automation.Init(&a.u.automation); return &automation; }},
      {QZTAG_openWindow, QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG,
       [this](A &a) { openWindow.Init(&a.u.openDlg); return &openWindow; }},
      {QZTAG_commitChanges, QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES,
       [this](A &a) { commitChanges.Init(&a.u.commitChanges); return &commitChanges; }},
      {QZTAG_closeWindow, QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW,
       [this](A &a) { closeWindow.Init(&a.u.closeWnd); return &closeWindow; }},
      {QZTAG_callGuide, QZ_ACTIVE_LINK_ACTION_CALL_GUIDE,
       [this](A &a) { callGuide.Init(&a.u.callGuide); return &callGuide; }},
      {QZTAG_exitGuide, QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE,
       [this](A &a) { exitGuide.Init(&a.u.exitGuide); return &exitGuide; }},
      {QZTAG_gotoGuide, QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL,
       [this](A &a) { gotoGuide.Init(&a.u.gotoGuide); return &gotoGuide; }},
      {QZTAG_wait, QZ_ACTIVE_LINK_ACTION_WAIT,
       [this](A &a) { wait.Init(&a.u.waitAction); return &wait; }},
      {QZTAG_goto, QZ_ACTIVE_LINK_ACTION_GOTO_ACTION,
       [this](A &a) { gotoAction.Init(&a.u.gotoAction); return &gotoAction; }},
      {QZTAG_svcAction, QZ_ACTIVE_LINK_ACTION_SERVICE,
       [this](A &a) { service.Init(&a.u.serviceAction); return &service; }},
  };
}

// ---- schedules ----

namespace {

const TextRow kTimeRows[] = {
    TextRow{QZTAG_interval, Conv::kNone, 0, 0},
    TextRow{QZTAG_daysOfMonth, Conv::kNone, 0, 0},
    TextRow{QZTAG_daysOfWeek, Conv::kNone, 0, 0},
    TextRow{QZTAG_hoursOfDay, Conv::kNone, 0, 0},
    TextRow{QZTAG_minute, Conv::kNone, 0, 0},
};

}  // namespace

QZXMLEscalationTimeHandler::QZXMLEscalationTimeHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kTimeRows, 5) {}

void QZXMLEscalationTimeHandler::Init(QZEscalationTmStruct *time) {
  currentTag = 0;
  std::memset(time, 0, sizeof(*time));
  escalation = time;
  day = &time->u.date;
  open = false;
}

void QZXMLEscalationTimeHandler::Init(QZDayStruct *days) {
  currentTag = 0;
  std::memset(days, 0, sizeof(*days));
  escalation = nullptr;
  day = days;
  open = false;
}

void QZXMLEscalationTimeHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (IsOwnElement(tag)) {
    if (open) Refuse();  // one schedule element, not one inside another
    open = true;
    slots.EmptyAll();
  } else if (tag == QZTAG_interval && escalation == nullptr) {
    Refuse();  // a day schedule has no interval
  } else if (tag != QZTAG_time && slots.Find(tag) < 0) {
    Refuse();
  }
}

void QZXMLEscalationTimeHandler::SetSchedule() {
  if (escalation != nullptr) escalation->escalationTmType = 2;
}

/* Each word must be a whole number within the range: an empty word (a
 * blank too many) or a number outside it would set no bit or a wrong one. */
QZLong32 QZXMLEscalationTimeHandler::NumberMask(const char *text, int first, int last) const {
  QZULong32 mask = 0;
  if (*text == '\0') return 0;
  std::string word;
  for (const char *p = text;; ++p) {
    if (*p != ' ' && *p != '\0') {
      word += *p;
      continue;
    }
    bool digits = !word.empty();
    for (char c : word) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, documentLocator);
    int n = qz::xml::ReadInt32(word.c_str(), documentLocator);
    if (n < first || n > last) throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, documentLocator);
    mask |= 1u << (n - first);
    word.clear();
    if (*p == '\0') break;
  }
  return static_cast<QZLong32>(mask);
}

void QZXMLEscalationTimeHandler::EndElement(int tag) {
  int row = slots.Find(tag);
  const char *text = row >= 0 ? static_cast<const char *>(slots.Slot(row)) : "";
  switch (tag) {
    case QZTAG_interval:
      escalation->escalationTmType = 1;
      escalation->u.interval = qz::xml::ReadInt32(text, Where());
      break;
    case QZTAG_daysOfMonth:
      SetSchedule();
      day->monthday = NumberMask(text, 1, 31);
      break;
    case QZTAG_daysOfWeek:
      SetSchedule();
      day->weekday = GetEnumMask(ENUM_DAYS_OF_WEEK, text, Where());
      break;
    case QZTAG_hoursOfDay:
      SetSchedule();
      day->hourmask = NumberMask(text, 0, 23);
      break;
    case QZTAG_minute:
      SetSchedule();
      day->minute = qz::xml::ReadUInt32(text, Where());
      break;
    default:
      if (tag != QZTAG_time && !IsOwnElement(tag)) Refuse();
  }
  currentTag = 0;
}
