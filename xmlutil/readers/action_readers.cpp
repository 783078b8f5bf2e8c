/*
 * The action readers: actions of text elements, goto, service, notify,
 * open window, change field and macro.
 */
#include "readers/action_readers.h"


using qz::xml::Conv;
using qz::xml::TextRow;

namespace {

template <size_t N>
constexpr size_t Count(const TextRow (&)[N]) {
  return N;
}

const TextRow kActLinkMessageRows[] = {
    QZ_KEYWORD_ROW(messageType, ENUM_ACTLINK_MESSAGE_TYPE, QZMessageStruct, messageType),
    QZ_TEXT_ROW(messageNumber, kInt, QZMessageStruct, messageNum),
    QZ_TEXT_ROW(messageText, kText, QZMessageStruct, messageText),
    QZ_TEXT_ROW(usePromptPane, kFlag, QZMessageStruct, usePromptingPane),
};
const TextRow kFilterMessageRows[] = {
    QZ_KEYWORD_ROW(messageType, ENUM_FILTER_MESSAGE_TYPE, QZFilterStatusStruct, messageType),
    QZ_TEXT_ROW(messageNumber, kInt, QZFilterStatusStruct, messageNum),
    QZ_TEXT_ROW(messageText, kText, QZFilterStatusStruct, messageText),
};
const TextRow kCallGuideRows[] = {
    QZ_TEXT_ROW(serverName, kServerName, QZCallGuideStruct, serverName),
    QZ_TEXT_ROW(guideName, kName, QZCallGuideStruct, guideName),
    QZ_TEXT_ROW(guideMode, kInt, QZCallGuideStruct, guideMode),
    QZ_TEXT_ROW(loopTableFieldID, kWord, QZCallGuideStruct, guideTableId),
    QZ_TEXT_ROW(sampleServer, kServerName, QZCallGuideStruct, sampleServer),
    QZ_TEXT_ROW(sampleGuide, kName, QZCallGuideStruct, sampleGuide),
};
const TextRow kExitGuideRows[] = {QZ_TEXT_ROW(closeAll, kFlag, QZExitGuideStruct, closeAll)};
const TextRow kGotoGuideRows[] = {QZ_TEXT_ROW(label, kText, QZGotoGuideLabelStruct, label)};
const TextRow kCloseWindowRows[] = {QZ_TEXT_ROW(closeAll, kFlag, QZCloseWndStruct, closeAll)};
const TextRow kCommitRows[] = {QZ_TEXT_ROW(formName, kName, QZCommitChangesStruct, schemaName)};
const TextRow kWaitRows[] = {
    QZ_TEXT_ROW(continueButtonLabel, kText, QZWaitStruct, continueButtonTitle)};
const TextRow kSQLRows[] = {
    QZ_TEXT_ROW(serverName, kServerName, QZSQLStruct, server),
    QZ_TEXT_ROW(sqlCommand, kText, QZSQLStruct, sqlCommand),
};
/* The order elements in the order of their kinds 1 to 4. */
const TextRow kGotoRows[] = {
    TextRow{QZTAG_fieldIDReference, Conv::kNone, 0, 0},
    TextRow{QZTAG_absoluteOrder, Conv::kNone, 0, 0},
    TextRow{QZTAG_offsetForward, Conv::kNone, 0, 0},
    TextRow{QZTAG_offsetBackward, Conv::kNone, 0, 0},
};

/* Filter and active-link service actions share one layout. */
#define QZ_SAME_MEMBER(member)                                                             \
  static_assert(offsetof(QZSvcActionStruct, member) == offsetof(QZActiveLinkSvcActionStruct, member), \
                "service layouts differ at " #member)
QZ_SAME_MEMBER(serverName);
QZ_SAME_MEMBER(serviceSchema);
QZ_SAME_MEMBER(requestIdMap);
QZ_SAME_MEMBER(inputFieldMapping);
QZ_SAME_MEMBER(outputFieldMapping);
QZ_SAME_MEMBER(sampleServer);
QZ_SAME_MEMBER(sampleSchema);
#undef QZ_SAME_MEMBER
static_assert(sizeof(QZSvcActionStruct) == sizeof(QZActiveLinkSvcActionStruct), "service layouts");

const TextRow kServiceRows[] = {
    QZ_TEXT_ROW(svcServer, kServerName, QZSvcActionStruct, serverName),
    QZ_TEXT_ROW(svcSchema, kName, QZSvcActionStruct, serviceSchema),
    TextRow{QZTAG_svcRqstIdMap, Conv::kNone, 0, 0},
    QZ_TEXT_ROW(svcSampleServer, kServerName, QZSvcActionStruct, sampleServer),
    QZ_TEXT_ROW(svcSampleSchema, kName, QZSvcActionStruct, sampleSchema),
};
constexpr int kRequestIdRow = 2;

const TextRow kNotifyRows[] = {
    QZ_TEXT_ROW(user, kText, QZFilterActionNotify, user),
    QZ_TEXT_ROW(notifyText, kText, QZFilterActionNotify, notifyText),
    QZ_TEXT_ROW(priority, kWord, QZFilterActionNotify, notifyPriority),
    QZ_TEXT_ROW(mechanism, kWord, QZFilterActionNotify, notifyMechanism),
    QZ_TEXT_ROW(mechanismXRef, kWord, QZFilterActionNotify, notifyMechanismXRef),
    QZ_TEXT_ROW(subject, kText, QZFilterActionNotify, subjectText),
    QZ_KEYWORD_ROW(fieldIncludeType, ENUM_FIELD_INCLUDE, QZFilterActionNotify, fieldIdListType),
    QZ_TEXT_ROW(behavior, kWord, QZFilterActionNotify, notifyBehavior),
    QZ_TEXT_ROW(permission, kWord, QZFilterActionNotify, notifyPermission),
};
using Mail = QZFilterActionNotifyAdvanced;
const TextRow kMailRows[] = {
    QZ_TEXT_ROW(from, kText, Mail, from),
    QZ_TEXT_ROW(replyTo, kText, Mail, replyTo),
    QZ_TEXT_ROW(cc, kText, Mail, cc),
    QZ_TEXT_ROW(bcc, kText, Mail, bcc),
    QZ_TEXT_ROW(organization, kText, Mail, organization),
    QZ_TEXT_ROW(mailboxName, kText, Mail, mailboxName),
    QZ_TEXT_ROW(headerTemplate, kText, Mail, headerTemplate),
    QZ_TEXT_ROW(footerTemplate, kText, Mail, footerTemplate),
    QZ_TEXT_ROW(contentTemplate, kText, Mail, contentTemplate),
};
static_assert(Count(kNotifyRows) + Count(kMailRows) == 18, "the notify reader has eighteen texts");

const TextRow kOpenWindowRows[] = {
    QZ_TEXT_ROW(serverName, kServerName, QZOpenDlgStruct, serverName),
    QZ_TEXT_ROW(formName, kName, QZOpenDlgStruct, schemaName),
    QZ_TEXT_ROW(viewLabel, kName, QZOpenDlgStruct, vuiLabel),
    QZ_TEXT_ROW(showCloseButton, kFlag, QZOpenDlgStruct, closeBox),
    QZ_TEXT_ROW(noMatchContinue, kFlag, QZOpenDlgStruct, noMatchContinue),
    QZ_TEXT_ROW(suppressEmptyList, kFlag, QZOpenDlgStruct, suppressEmptyLst),
    QZ_KEYWORD_ROW(windowMode, ENUM_WINDOW_MODE, QZOpenDlgStruct, windowMode),
    QZ_TEXT_ROW(targetLocation, kText, QZOpenDlgStruct, targetLocation),
    QZ_TEXT_ROW(reportString, kText, QZOpenDlgStruct, reportString),
    QZ_TEXT_ROW(pollingInterval, kInt, QZOpenDlgStruct, pollinginterval),
};
static_assert(Count(kOpenWindowRows) == 10, "the open-window reader has ten texts");

const TextRow kChangeFieldRows[] = {
    QZ_TEXT_ROW(option, kWord, QZFieldCharacteristics, option),
    QZ_TEXT_ROW(fieldID, kWord, QZFieldCharacteristics, fieldId),
    QZ_TEXT_ROW(menuNameReference, kText, QZFieldCharacteristics, charMenu),
    QZ_KEYWORD_ROW(focus, ENUM_FOCUS, QZFieldCharacteristics, focus),
    QZ_KEYWORD_ROW(accessOption, ENUM_ACCESS_OPTION, QZFieldCharacteristics, accessOption),
};

const TextRow kMacroRows[] = {
    QZ_TEXT_ROW(macroName, kName, QZActiveLinkMacroStruct, macroName),
    QZ_TEXT_ROW(macroText, kText, QZActiveLinkMacroStruct, macroText),
};

}  // namespace

// ---- the base ----

QZXMLTextActionReader::QZXMLTextActionReader(QZXMLHandlerInfo *info, int tag, const TextRow *rows,
                                             size_t rowCount, size_t size)
    : QZXMLPartReader(info), ownTag(tag), targetSize(size), slots(rows, rowCount) {}

void QZXMLTextActionReader::InitTarget(void *action) {
  currentTag = 0;
  CleanReferences();
  std::memset(action, 0, targetSize);
  target = action;
}

void QZXMLTextActionReader::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (IsOwnElement(tag)) slots.EmptyAll();
  else if (slots.Find(tag) < 0 && !IsContainer(tag)) Refuse();
}

void QZXMLTextActionReader::EndElement(int tag) {
  int row = slots.Find(tag);
  if (row >= 0) EndText(row);
  else if (!IsOwnElement(tag) && !IsContainer(tag)) Refuse();
  currentTag = 0;
}

// ---- actions of text elements ----

#define QZXML_TEXT_ACTION_READER(Name, tag, rows) \
  Name::Name(QZXMLHandlerInfo *info) : QZXMLTextAction(info, QZTAG_##tag, rows, Count(rows)) {}
QZXML_TEXT_ACTION_READER(QZXMLActionActLinkMsgHandler, message, kActLinkMessageRows)
QZXML_TEXT_ACTION_READER(QZXMLActionFilterMsgHandler, message, kFilterMessageRows)
QZXML_TEXT_ACTION_READER(QZXMLActionCallGuideHandler, callGuide, kCallGuideRows)
QZXML_TEXT_ACTION_READER(QZXMLActionExitGuideHandler, exitGuide, kExitGuideRows)
QZXML_TEXT_ACTION_READER(QZXMLActionGotoGuideHandler, gotoGuide, kGotoGuideRows)
QZXML_TEXT_ACTION_READER(QZXMLActionCloseWindowHandler, closeWindow, kCloseWindowRows)
QZXML_TEXT_ACTION_READER(QZXMLActionCommitChangesHandler, commitChanges, kCommitRows)
QZXML_TEXT_ACTION_READER(QZXMLActionWaitHandler, wait, kWaitRows)
QZXML_TEXT_ACTION_READER(QZXMLActionSQLHandler, sql, kSQLRows)
QZXML_TEXT_ACTION_READER(QZXMLActionGotoHandler, goto, kGotoRows)
#undef QZXML_TEXT_ACTION_READER

void QZXMLActionGotoHandler::EndText(int row) {
  QZGotoActionStruct &order = Action();
  if (order.tag != 0) Refuse();  // one order per action
  order.fieldIdOrValue = qz::xml::ReadWord32(SlotOfRow(row), Where());
  order.tag = static_cast<QZULong32>(row + 1);
}

// ---- service ----

QZXMLActionServiceHandler::QZXMLActionServiceHandler(QZXMLHandlerInfo *info)
    : QZXMLTextActionReader(info, QZTAG_svcAction, kServiceRows, Count(kServiceRows),
                            sizeof(QZSvcActionStruct)),
      mappings(info) {}

void QZXMLActionServiceHandler::Init(QZSvcActionStruct *action) {
  InitTarget(action);
  input = &action->inputFieldMapping;
  output = &action->outputFieldMapping;
  requestId = &action->requestIdMap;
}

void QZXMLActionServiceHandler::Init(QZActiveLinkSvcActionStruct *action) {
  InitTarget(action);
  input = &action->inputFieldMapping;
  output = &action->outputFieldMapping;
  requestId = &action->requestIdMap;
}

bool QZXMLActionServiceHandler::StartChild(int tag) {
  QZFieldAssignList *list = tag == QZTAG_inputFieldList    ? input
                            : tag == QZTAG_outputFieldList ? output
                                                           : nullptr;
  if (list == nullptr) return false;
  FreeQZFieldAssignList(list, 0);  // a second mapping replaces the first
  mappings.Init(list);
  Push(&mappings);
  return true;
}

/* The request id is read whole, whatever pieces the parser delivers it
 * in, as an unsigned 32-bit number: a negative one is refused like any
 * other number out of range. */
void QZXMLActionServiceHandler::EndText(int row) {
  if (row != kRequestIdRow) {
    QZXMLTextActionReader::EndText(row);
    return;
  }
  *requestId = qz::xml::ReadUInt32(SlotOfRow(row), Where());
}

// ---- notify ----

QZXMLActionNotifyHandler::QZXMLActionNotifyHandler(QZXMLHandlerInfo *info)
    : QZXMLTextAction(info, QZTAG_notify, kNotifyRows, Count(kNotifyRows)),
      fieldIds(info),
      mail(kMailRows, Count(kMailRows)) {}

void QZXMLActionNotifyHandler::Init(QZFilterActionNotify *notify) { InitTarget(notify); }

QZGNString *QZXMLActionNotifyHandler::TextSlot(int tag) {
  QZGNString *slot = QZXMLTextAction::TextSlot(tag);
  return slot != nullptr ? slot : mail.SlotOf(tag);
}

bool QZXMLActionNotifyHandler::StartChild(int tag) {
  if (tag != QZTAG_fieldIDList) return false;
  FreeQZInternalIdList(&Action().fieldIdList, 0);
  fieldIds.Init(&Action().fieldIdList);
  Push(&fieldIds);
  return true;
}

void QZXMLActionNotifyHandler::StartElement(int tag, const Attributes *attributes) {
  if (mail.Find(tag) < 0) {
    if (tag == QZTAG_notify) mail.EmptyAll();
    QZXMLTextAction::StartElement(tag, attributes);
    return;
  }
  currentTag = tag;
  // The mail settings exist once the first of their elements comes.
  if (Action().notifyAdvanced == nullptr) {
    Action().notifyAdvanced = static_cast<Mail *>(std::calloc(1, sizeof(Mail)));
    if (Action().notifyAdvanced == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  }
}

void QZXMLActionNotifyHandler::EndElement(int tag) {
  int row = mail.Find(tag);
  if (row < 0) {
    QZXMLTextAction::EndElement(tag);
    if (tag == QZTAG_notify) DropUnownedFieldIds(&Action());
    return;
  }
  mail.Store(row, Action().notifyAdvanced, Where());
  currentTag = 0;
}

/* A notification uses its field list only when it names its fields: a
 * list given beside another inclusion is dropped here. */
void DropUnownedFieldIds(QZFilterActionNotify *notify) {
  if (notify->fieldIdListType == 2) return;
  FreeQZInternalIdList(&notify->fieldIdList, 0);
  notify->fieldIdList = {0, nullptr};
}

// ---- open window ----

QZXMLActionOpenWindowHandler::QZXMLActionOpenWindowHandler(QZXMLHandlerInfo *info)
    : QZXMLTextAction(info, QZTAG_openWindow, kOpenWindowRows, Count(kOpenWindowRows)),
      mappings(info),
      qualifier(info),
      message(info),
      sortList(info) {}

bool QZXMLActionOpenWindowHandler::StartChild(int tag) {
  QZOpenDlgStruct &open = Action();
  switch (tag) {
    case QZTAG_inputFieldList:
    case QZTAG_outputFieldList: {
      QZFieldAssignList *list =
          tag == QZTAG_inputFieldList ? &open.inputValueFieldPairs : &open.outputValueFieldPairs;
      FreeQZFieldAssignList(list, 0);
      mappings.Init(list);
      Push(&mappings);
      return true;
    }
    case QZTAG_qualification:
      FreeQZQualifierStruct(&open.query, 0);
      qualifier.Init(&open.query);
      Push(&qualifier);
      return true;
    case QZTAG_message:
      FreeQZMessageStruct(&open.msg, 0);
      message.Init(&open.msg);
      Push(&message);
      return true;
    case QZTAG_sortList:
      FreeQZSortList(&open.sortOrderList, 0);
      sortList.Init(&open.sortOrderList);
      Push(&sortList);
      return true;
    default:
      return false;
  }
}

// ---- change field ----

QZXMLActionChangeFieldHandler::QZXMLActionChangeFieldHandler(QZXMLHandlerInfo *info)
    : QZXMLTextAction(info, QZTAG_changeField, kChangeFieldRows, Count(kChangeFieldRows)),
      properties(info) {}

bool QZXMLActionChangeFieldHandler::StartChild(int tag) {
  if (tag != QZTAG_propertyList) return false;
  FreeQZPropList(&Action().props, 0);
  properties.Init(&Action().props);
  Push(&properties);
  return true;
}

// ---- macro ----

QZXMLActionMacroHandler::QZXMLActionMacroHandler(QZXMLHandlerInfo *info)
    : QZXMLTextAction(info, QZTAG_macro, kMacroRows, Count(kMacroRows)) {}

void QZXMLActionMacroHandler::Init(QZActiveLinkMacroStruct *macro) {
  InitTarget(macro);
  inList = false;
  inParameter = false;
}

// Parameters of an aborted list are released with their nodes.
void QZXMLActionMacroHandler::CleanReferences() {
  chain.Clear([](QZMacroParmStruct *parameter) { FreeQZMacroParmStruct(parameter, 0); });
}

QZGNString *QZXMLActionMacroHandler::TextSlot(int tag) {
  if (tag == QZTAG_name) return &nameText;
  if (tag == QZTAG_value) return &valueText;
  return QZXMLTextAction::TextSlot(tag);
}

void QZXMLActionMacroHandler::StartElement(int tag, const Attributes *attributes) {
  switch (tag) {
    case QZTAG_macroParameterList:
      // One list per macro; its parameters stand inside it.
      if (inList || Action().macroParms.macroParmList != nullptr) Refuse();
      inList = true;
      break;
    case QZTAG_macroParameter:
      if (!inList || inParameter) Refuse();
      inParameter = true;
      nameText.Empty();
      valueText.Empty();
      break;
    case QZTAG_name:
    case QZTAG_value:
      if (!inParameter) Refuse();
      break;
    default:
      QZXMLTextAction::StartElement(tag, attributes);
      return;
  }
  currentTag = tag;
}

void QZXMLActionMacroHandler::EndElement(int tag) {
  switch (tag) {
    case QZTAG_macroParameter: {
      QZMacroParmStruct *parameter = chain.Append();
      qz::xml::ReadName(parameter->name, sizeof(parameter->name), nameText);
      parameter->value = qz::xml::ReadOwnedText(valueText);
      inParameter = false;
      break;
    }
    case QZTAG_macroParameterList:
      Action().macroParms.macroParmList = chain.Move(&Action().macroParms.numItems);
      CleanReferences();
      inList = false;
      break;
    case QZTAG_name:
    case QZTAG_value:
      break;
    default:
      QZXMLTextAction::EndElement(tag);
      return;
  }
  currentTag = 0;
}
