/*
 * The readers of filters, active links and escalations.
 */
#include "core/tag_hash.h"
#include "readers/action_readers.h"
#include "readers/object_kinds.h"
#include "readers/top_reader.h"

using qz::xml::Conv;
using qz::xml::TextRow;

namespace {

using R = QZXMLObjectRecord;

#define QZ_HEAD_ROWS(kind, nameTag)                                  \
  QZ_TEXT_ROW(nameTag, kName, R, kind.head.name),                    \
      QZ_TEXT_ROW(owner, kName, R, kind.head.owner),                 \
      QZ_TEXT_ROW(lastModifiedBy, kName, R, kind.head.lastChanged),  \
      QZ_TEXT_ROW(modifiedDate, kDateTime, R, kind.head.timestamp),  \
      QZ_TEXT_ROW(helpText, kText, R, kind.head.helpText),           \
      QZ_KEYWORD_ROW(enabled, ENUM_BOOLEAN, R, kind.enable)

const TextRow kFilterRows[] = {
    QZ_HEAD_ROWS(filter, filterName),
    QZ_TEXT_ROW(executionOrder, kWord, R, filter.order),
    TextRow{QZTAG_executeOn, Conv::kNone, 0, 0},
    QZ_TEXT_ROW(errorHandlerOptions, kWord, R, filter.errorOptions),
    QZ_TEXT_ROW(errorHandlerName, kName, R, filter.errorName),
};
static_assert(sizeof(kFilterRows) / sizeof(kFilterRows[0]) == 10, "a filter has ten texts");

const TextRow kActiveLinkRows[] = {
    QZ_HEAD_ROWS(activeLink, activeLinkName),
    QZ_TEXT_ROW(executionOrder, kWord, R, activeLink.order),
    TextRow{QZTAG_executeOn, Conv::kNone, 0, 0},
    QZ_TEXT_ROW(controlFieldID, kWord, R, activeLink.controlField),
    QZ_TEXT_ROW(focusFieldID, kWord, R, activeLink.focusField),
    QZ_TEXT_ROW(errorHandlerOptions, kWord, R, activeLink.errorOptions),
    QZ_TEXT_ROW(errorHandlerName, kName, R, activeLink.errorName),
};
static_assert(sizeof(kActiveLinkRows) / sizeof(kActiveLinkRows[0]) == 12,
              "an active link has twelve texts");

const TextRow kEscalationRows[] = {QZ_HEAD_ROWS(escalation, escalationName)};
static_assert(sizeof(kEscalationRows) / sizeof(kEscalationRows[0]) == 6,
              "an escalation has six texts");
#undef QZ_HEAD_ROWS

/* What filters, active links and escalations share: the head, the
 * workflow connection, the run-if qualification and the two action
 * lists. A part given twice replaces the first, which is released. */
template <typename Record, typename ActionList, typename ListReader>
class QZXMLWorkflowReader : public QZXMLTopLevelReader {
 public:
  template <size_t N, typename... ListArgs>
  QZXMLWorkflowReader(QZXMLHandlerInfo *info, QZULong32 kind, int objectTag, const TextRow (&rows)[N],
                      Record R::*member, size_t versionOffset, ListArgs... listArgs)
      : QZXMLTopLevelReader(info, kind, objectTag, rows, N, 0, static_cast<long>(versionOffset)),
        record(member),
        properties(info),
        history(info),
        connect(info),
        qualifier(info),
        actions(info, listArgs...) {}

 protected:
  Record &Object() { return target->*record; }

  bool StartChild(int tag) override {
    Record &r = Object();
    switch (tag) {
      case QZTAG_changeHistory:
        history.Init(&r.head.changeDiary);
        StartReader(&history);
        return true;
      case QZTAG_objectProperties:
        FreeQZPropList(&r.head.objPropList, 0);
        properties.Init(&r.head.objPropList);
        StartReader(&properties);
        return true;
      case QZTAG_workflowConnect:
        FreeQZWorkflowConnectStruct(&r.workflowConnect, 0);
        connect.Init(&r.workflowConnect);
        StartReader(&connect);
        return true;
      case QZTAG_runIfQualification:
        FreeQZQualifierStruct(&r.query, 0);
        qualifier.Init(&r.query);
        StartReader(&qualifier);
        return true;
      case QZTAG_ifActions:
      case QZTAG_elseActions: {
        ActionList &list = tag == QZTAG_ifActions ? r.ifActions : r.elseActions;
        FreeList(&list);
        actions.Init(&list);
        StartReader(&actions);
        return true;
      }
      default:
        return false;
    }
  }

  /* Builds the execute-on mask of keyword list `kind` at the end of
   * "executeOn". */
  void EndExecuteOn(int tag, ENUM_VALUE_TYPE kind, QZULong32 *mask) {
    if (tag == QZTAG_executeOn && !Skipped()) {
      *mask = static_cast<QZULong32>(GetEnumMask(kind, Slot(QZTAG_executeOn), Where()));
    }
  }

 private:
  static void FreeList(QZFilterActionList *list) { FreeQZFilterActionList(list, 0); }
  static void FreeList(QZActiveLinkActionList *list) { FreeQZActiveLinkActionList(list, 0); }

  Record R::*record;
  QZXMLPropListHandler properties;
  QZXMLChangeHistHandler history;
  QZXMLWorkflowConnectHandler connect;
  QZXMLQualHandler qualifier;
  ListReader actions;
};

class QZXMLFilterHandler
    : public QZXMLWorkflowReader<QZXMLFilter, QZFilterActionList, QZXMLFilterActionListHandler> {
 public:
  explicit QZXMLFilterHandler(QZXMLHandlerInfo *info)
      : QZXMLWorkflowReader(info, QZXML_KIND_FILTER, QZTAG_filter, kFilterRows, &R::filter,
                            offsetof(R, filter.head.docVersion),
                            static_cast<unsigned char>(1)) {}
  void EndElement(int tag) override {
    QZXMLTopLevelReader::EndElement(tag);
    EndExecuteOn(tag, ENUM_FILTER_EXECUTE_ON, &Object().executeMask);
  }
};

class QZXMLActLinkHandler : public QZXMLWorkflowReader<QZXMLActiveLink, QZActiveLinkActionList,
                                                       QZXMLActLinkActionListHandler> {
 public:
  explicit QZXMLActLinkHandler(QZXMLHandlerInfo *info)
      : QZXMLWorkflowReader(info, QZXML_KIND_ACTIVE_LINK, QZTAG_activeLink, kActiveLinkRows,
                            &R::activeLink, offsetof(R, activeLink.head.docVersion)),
        groups(info),
        supportFiles(info) {}
  void EndElement(int tag) override {
    QZXMLTopLevelReader::EndElement(tag);
    EndExecuteOn(tag, ENUM_ACTLINK_EXECUTE_ON, &Object().executeMask);
  }

 protected:
  bool StartChild(int tag) override {
    if (tag == QZTAG_accessList) {
      FreeQZInternalIdList(&Object().groups, 0);
      groups.Init(&Object().groups);
      StartReader(&groups);
      return true;
    }
    if (tag == QZTAG_supportFileList) {
      FreeQZSupportFileInfoList(&Object().supportFiles, 0);
      supportFiles.Init(&Object().supportFiles);
      StartReader(&supportFiles);
      return true;
    }
    return QZXMLWorkflowReader::StartChild(tag);
  }

 private:
  QZXMLInternalIDListHandler groups;
  QZXMLSupportFileListHandler supportFiles;
};

class QZXMLEscalationHandler
    : public QZXMLWorkflowReader<QZXMLEscalation, QZFilterActionList, QZXMLFilterActionListHandler> {
 public:
  explicit QZXMLEscalationHandler(QZXMLHandlerInfo *info)
      : QZXMLWorkflowReader(info, QZXML_KIND_ESCALATION, QZTAG_escalation, kEscalationRows,
                            &R::escalation, offsetof(R, escalation.head.docVersion),
                            static_cast<unsigned char>(0)),
        time(info) {}

 protected:
  bool StartChild(int tag) override {
    if (tag != QZTAG_escalationTime) return QZXMLWorkflowReader::StartChild(tag);
    time.Init(&Object().escalationTime);
    StartReader(&time);
    return true;
  }

 private:
  QZXMLEscalationTimeHandler time;
};

}  // namespace

QZXMLObjectReader *MakeFilterReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLFilterHandler(info);
}

QZXMLObjectReader *MakeActiveLinkReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLActLinkHandler(info);
}

QZXMLObjectReader *MakeEscalationReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLEscalationHandler(info);
}
