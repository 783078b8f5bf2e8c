/*
 * Readers of workflow actions: the actions made of text elements only
 * (messages, guides, goto, close window, commit changes, wait, SQL), the
 * notify, service, open-window, change-field, macro and automation
 * actions, and the two action lists that hand each "action" to them.
 *
 * An action reader is started by its list on the union arm of the list's
 * current action and pops itself at the end of its own element. The texts
 * of an action are gathered from its start: an element given twice is
 * converted from both texts joined. A part read by a child reader (a
 * mapping, a qualification, a property or sort list) given twice replaces
 * the first, which is released.
 */
#ifndef QZXML_READERS_ACTION_READERS_H
#define QZXML_READERS_ACTION_READERS_H

#include <functional>

#include "readers/assignment_readers.h"
#include "readers/list_kinds.h"

/* An action whose own elements are texts, converted at their end by a
 * table into the target; the base of the action readers. */
class QZXMLTextActionReader : public QZXMLPartReader {
 public:
  QZXMLTextActionReader(QZXMLHandlerInfo *info, int ownTag, const qz::xml::TextRow *rows,
                        size_t rowCount, size_t targetSize);
  void PreProcess(int tag) override { StartChild(tag); }
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  void InitTarget(void *action);
  bool IsOwnElement(int tag) const override { return tag == ownTag; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return tag == ownTag || IsContainer(tag); }
  /* Elements that only hold others. */
  virtual bool IsContainer(int) const { return false; }
  /* Starts the child reader of `tag` and pushes it: false when none. */
  virtual bool StartChild(int) { return false; }
  /* Converts the text element of `row` at its end. */
  virtual void EndText(int row) { slots.Store(row, target, Where()); }
  void Push(QZXMLBaseHandler *reader) { handlerStack->Push(reader); }
  QZGNString &SlotOfRow(int row) { return slots.Slot(row); }

  void *target = nullptr;

 private:
  int ownTag;
  size_t targetSize;
  qz::xml::TextTable slots;
};

template <typename Target>
class QZXMLTextAction : public QZXMLTextActionReader {
 public:
  QZXMLTextAction(QZXMLHandlerInfo *info, int ownTag, const qz::xml::TextRow *rows, size_t rowCount)
      : QZXMLTextActionReader(info, ownTag, rows, rowCount, sizeof(Target)) {}
  void Init(Target *action) { InitTarget(action); }

 protected:
  Target &Action() { return *static_cast<Target *>(target); }
};

#define QZXML_TEXT_ACTION(Name, Target)                          \
  class Name : public QZXMLTextAction<Target> {                  \
   public:                                                       \
    explicit Name(QZXMLHandlerInfo *info);                       \
  };
QZXML_TEXT_ACTION(QZXMLActionActLinkMsgHandler, QZMessageStruct)
QZXML_TEXT_ACTION(QZXMLActionFilterMsgHandler, QZFilterStatusStruct)
QZXML_TEXT_ACTION(QZXMLActionCallGuideHandler, QZCallGuideStruct)
QZXML_TEXT_ACTION(QZXMLActionExitGuideHandler, QZExitGuideStruct)
QZXML_TEXT_ACTION(QZXMLActionGotoGuideHandler, QZGotoGuideLabelStruct)
QZXML_TEXT_ACTION(QZXMLActionCloseWindowHandler, QZCloseWndStruct)
QZXML_TEXT_ACTION(QZXMLActionCommitChangesHandler, QZCommitChangesStruct)
QZXML_TEXT_ACTION(QZXMLActionWaitHandler, QZWaitStruct)
QZXML_TEXT_ACTION(QZXMLActionSQLHandler, QZSQLStruct)
#undef QZXML_TEXT_ACTION

/* "goto": one order element inside "executionOrder" sets the kind of
 * target and its number; a second one is refused. */
class QZXMLActionGotoHandler : public QZXMLTextAction<QZGotoActionStruct> {
 public:
  explicit QZXMLActionGotoHandler(QZXMLHandlerInfo *info);

 protected:
  bool IsContainer(int tag) const override { return tag == QZTAG_executionOrder; }
  void EndText(int row) override;
};

/* "svcAction" of filters (QZSvcActionStruct) and active links
 * (QZActiveLinkSvcActionStruct), which have one layout. */
class QZXMLActionServiceHandler : public QZXMLTextActionReader {
 public:
  explicit QZXMLActionServiceHandler(QZXMLHandlerInfo *info);
  void Init(QZSvcActionStruct *action);
  void Init(QZActiveLinkSvcActionStruct *action);

 protected:
  bool StartChild(int tag) override;
  void EndText(int row) override;

 private:
  QZXMLFieldAssignListHandler mappings;
  QZFieldAssignList *input = nullptr;
  QZFieldAssignList *output = nullptr;
  QZInternalId *requestId = nullptr;
};

class QZXMLActionNotifyHandler : public QZXMLTextAction<QZFilterActionNotify> {
 public:
  explicit QZXMLActionNotifyHandler(QZXMLHandlerInfo *info);
  void Init(QZFilterActionNotify *notify);
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool StartChild(int tag) override;
  QZGNString *TextSlot(int tag) override;

 private:
  QZXMLInternalIDListHandler fieldIds;
  qz::xml::TextTable mail;
};

/* Releases a notification's field list unless its inclusion is
 * "selected", the only one under which the notification owns it. */
void DropUnownedFieldIds(QZFilterActionNotify *notify);

class QZXMLActionOpenWindowHandler : public QZXMLTextAction<QZOpenDlgStruct> {
 public:
  explicit QZXMLActionOpenWindowHandler(QZXMLHandlerInfo *info);

 protected:
  bool StartChild(int tag) override;

 private:
  QZXMLFieldAssignListHandler mappings;
  QZXMLQualHandler qualifier;
  QZXMLActionActLinkMsgHandler message;
  QZXMLSortListHandler sortList;
};

class QZXMLActionChangeFieldHandler : public QZXMLTextAction<QZFieldCharacteristics> {
 public:
  explicit QZXMLActionChangeFieldHandler(QZXMLHandlerInfo *info);

 protected:
  bool StartChild(int tag) override;

 private:
  QZXMLPropListHandler properties;
};

/* "macro": its name and text, and the parameter list built from the
 * "macroParameter" entries (a "name" and a "value" inside each). */
class QZXMLActionMacroHandler : public QZXMLTextAction<QZActiveLinkMacroStruct> {
 public:
  explicit QZXMLActionMacroHandler(QZXMLHandlerInfo *info);
  ~QZXMLActionMacroHandler() override { CleanReferences(); }
  void Init(QZActiveLinkMacroStruct *macro);
  void CleanReferences() override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  QZGNString *TextSlot(int tag) override;
  bool IsContainer(int tag) const override {
    return tag == QZTAG_macroParameterList || tag == QZTAG_macroParameter;
  }

 private:
  QZGNString nameText{QZGN_BLOCK_SMALL};
  QZGNString valueText{QZGN_BLOCK_SMALL};
  NodeChain<QZMacroParmStruct> chain;
  bool inList = false;
  bool inParameter = false;
};

/* The automation readers: a value (return value or parameter value), the
 * parameter list of a method, the method list and the action. */
class QZXMLActionOLEValueHandler : public QZXMLTextAction<QZCOMValueStruct> {
 public:
  explicit QZXMLActionOLEValueHandler(QZXMLHandlerInfo *info);
  void StartElement(int tag, const Attributes *attributes) override;

 protected:
  bool IsOwnElement(int tag) const override {
    return tag == QZTAG_methodReturnValue || tag == QZTAG_parameterValue;
  }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag); }
  bool StartChild(int tag) override;

 private:
  /* Sets what the value holds; a value holds one field or one value. */
  void SetKind(QZULong32 kind);

  QZXMLValueHandler valueReader;
};

/* A list element of item elements: the texts of each item by table, the
 * items chained until the list ends and then moved into the list's array
 * (`array`, with its `numItems`); `release` frees what an item holds.
 * Derived readers start the child readers of an item in `PreProcess`,
 * where `current` is the item being read (null outside one). */
template <typename List, typename Item>
class QZXMLItemChainReader : public QZXMLPartReader {
 public:
  QZXMLItemChainReader(QZXMLHandlerInfo *info, int list, int item, const qz::xml::TextRow *rows,
                       size_t rowCount, Item *List::*array, void (*release)(Item *))
      : QZXMLPartReader(info), slots(rows, rowCount), listTag(list), itemTag(item),
        arrayMember(array), releaseItem(release) {}
  ~QZXMLItemChainReader() override { CleanReferences(); }

  void Init(List *list) {
    currentTag = 0;
    CleanReferences();
    std::memset(list, 0, sizeof(*list));
    target = list;
  }
  void CleanReferences() override {
    chain.Clear(releaseItem);
    current = nullptr;
  }

  void StartElement(int tag, const Attributes *) override {
    currentTag = tag;
    if (tag == itemTag) {
      if (current != nullptr) Refuse();
      current = chain.Append();
      slots.EmptyAll();
    } else if (slots.Find(tag) >= 0) {
      if (current == nullptr) Refuse();
    } else if (!IsOwnElement(tag)) {
      Refuse();
    }
  }

  void EndElement(int tag) override {
    int row = slots.Find(tag);
    if (row >= 0) {
      slots.Store(row, current, Where());
    } else if (tag == itemTag) {
      current = nullptr;
    } else if (IsOwnElement(tag)) {
      target->*arrayMember = chain.Move(&target->numItems);
      CleanReferences();
    } else {
      Refuse();
    }
    currentTag = 0;
  }

 protected:
  bool IsOwnElement(int tag) const override { return tag == listTag; }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag) || tag == itemTag; }

  List *target = nullptr;
  Item *current = nullptr;

 private:
  qz::xml::TextTable slots;
  NodeChain<Item> chain;
  int listTag;
  int itemTag;
  Item *List::*arrayMember;
  void (*releaseItem)(Item *);
};

class QZXMLActionOLEMethodPListHandler
    : public QZXMLItemChainReader<QZCOMMethodParmList, QZCOMMethodParmStruct> {
 public:
  explicit QZXMLActionOLEMethodPListHandler(QZXMLHandlerInfo *info);
  void PreProcess(int tag) override;

 private:
  QZXMLActionOLEValueHandler valueReader;
};

class QZXMLActionOLEMethodListHandler : public QZXMLItemChainReader<QZCOMMethodList, QZCOMMethodStruct> {
 public:
  explicit QZXMLActionOLEMethodListHandler(QZXMLHandlerInfo *info);
  void PreProcess(int tag) override;

 private:
  QZXMLActionOLEValueHandler valueReader;
  QZXMLActionOLEMethodPListHandler parameters;
};

class QZXMLActionOLEHandler : public QZXMLTextAction<QZAutomationStruct> {
 public:
  explicit QZXMLActionOLEHandler(QZXMLHandlerInfo *info);

 protected:
  bool StartChild(int tag) override;

 private:
  QZXMLActionOLEMethodListHandler methods;
};

/* The action lists: one node per "action", the element inside it handed
 * to the reader of its kind, the process (and, in filter lists, the log
 * file) read here; at the list's end the actions move into its array. */
template <typename List, typename Action>
class QZXMLActionListReader : public QZXMLPartReader {
 public:
  ~QZXMLActionListReader() override { CleanReferences(); }
  void Init(List *list);
  void CleanReferences() override;
  void PreProcess(int tag) override;
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  struct Kind {
    int tag;
    QZULong32 kind;
    std::function<QZXMLBaseHandler *(Action &)> start;
  };
  QZXMLActionListReader(QZXMLHandlerInfo *info, int noKindError, QZULong32 processKind,
                        QZULong32 logKind);
  bool IsOwnElement(int tag) const override {
    return tag == QZTAG_ifActions || tag == QZTAG_elseActions;
  }
  QZGNString *TextSlot(int tag) override;
  bool IgnoresText(int tag) const override;
  virtual char **ProcessArm(Action &action) = 0;
  virtual char **LogArm(Action &action) = 0;
  virtual Action *&Array(List &list) = 0;

  std::vector<Kind> kinds;

 private:
  /* Ends a simple action: its kind and its text. */
  void SetText(QZULong32 kind, char **arm, QZGNString &text);

  int noKindError;
  QZULong32 processKind;
  QZULong32 logKind;
  List *target = nullptr;
  NodeChain<Action> chain;
  Action *current = nullptr;  // the action being read, null outside "action"
  int simple = 0;             // "runProcess" or "logToFile" while open
  bool missingKind = false;
  QZGNString commandText{QZGN_BLOCK_SMALL};
  QZGNString fileText{QZGN_BLOCK_SMALL};
};

class QZXMLFilterActionListHandler
    : public QZXMLActionListReader<QZFilterActionList, QZFilterActionStruct> {
 public:
  /* `filter` 1: the list of a filter, 0: of an escalation (the error of an
   * action without kind differs). */
  QZXMLFilterActionListHandler(QZXMLHandlerInfo *info, unsigned char filter);

 protected:
  char **ProcessArm(QZFilterActionStruct &action) override { return &action.u.process; }
  char **LogArm(QZFilterActionStruct &action) override { return &action.u.logFile; }
  QZFilterActionStruct *&Array(QZFilterActionList &list) override { return list.filterActionList; }

 private:
  QZXMLActionNotifyHandler notify;
  QZXMLActionFilterMsgHandler message;
  QZXMLActionSetFieldListHandler setFields;
  QZXMLActionPushFieldListHandler pushFields;
  QZXMLActionSQLHandler sql;
  QZXMLActionGotoHandler gotoAction;
  QZXMLActionCallGuideHandler callGuide;
  QZXMLActionExitGuideHandler exitGuide;
  QZXMLActionGotoGuideHandler gotoGuide;
  QZXMLActionServiceHandler service;
};

class QZXMLActLinkActionListHandler
    : public QZXMLActionListReader<QZActiveLinkActionList, QZActiveLinkActionStruct> {
 public:
  explicit QZXMLActLinkActionListHandler(QZXMLHandlerInfo *info);

 protected:
  char **ProcessArm(QZActiveLinkActionStruct &action) override { return &action.u.process; }
  char **LogArm(QZActiveLinkActionStruct &) override { return nullptr; }
  QZActiveLinkActionStruct *&Array(QZActiveLinkActionList &list) override {
    return list.activeLinkActionList;
  }

 private:
  QZXMLActionMacroHandler macro;
  QZXMLActionSetFieldListHandler setFields;
  QZXMLActionActLinkMsgHandler message;
  QZXMLActionChangeFieldHandler changeField;
  QZXMLActionDDEHandler dde;
  QZXMLActionPushFieldListHandler pushFields;
  QZXMLActionSQLHandler sql;
  QZXMLActionOLEHandler automation;
  QZXMLActionOpenWindowHandler openWindow;
  QZXMLActionCommitChangesHandler commitChanges;
  QZXMLActionCloseWindowHandler closeWindow;
  QZXMLActionCallGuideHandler callGuide;
  QZXMLActionExitGuideHandler exitGuide;
  QZXMLActionGotoGuideHandler gotoGuide;
  QZXMLActionWaitHandler wait;
  QZXMLActionGotoHandler gotoAction;
  QZXMLActionServiceHandler service;
};

/* A schedule: an interval, or days of the month and of the week, hours
 * and a minute. Escalations read "escalationTime" into a
 * QZEscalationTmStruct; "archiveTime" of an archive is read into a
 * QZDayStruct, which takes no interval. */
class QZXMLEscalationTimeHandler : public QZXMLPartReader {
 public:
  explicit QZXMLEscalationTimeHandler(QZXMLHandlerInfo *info);
  void Init(QZEscalationTmStruct *time);
  void Init(QZDayStruct *day);
  void StartElement(int tag, const Attributes *attributes) override;
  void EndElement(int tag) override;

 protected:
  bool IsOwnElement(int tag) const override {
    return tag == QZTAG_escalationTime || tag == QZTAG_archiveTime;
  }
  QZGNString *TextSlot(int tag) override { return slots.SlotOf(tag); }
  bool IgnoresText(int tag) const override { return IsOwnElement(tag) || tag == QZTAG_time; }

 private:
  void SetSchedule();
  /* The mask of blank-separated numbers from `first` to `last`, bit
   * n - first for n. */

  QZEscalationTmStruct *escalation = nullptr;
  QZDayStruct *day = nullptr;
  bool open = false;  // inside the schedule element
  qz::xml::TextTable slots;
};

#endif
