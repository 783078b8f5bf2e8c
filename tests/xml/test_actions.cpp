/*
 * Filter, escalation and active-link action lists: every action kind
 * (golden files), an unknown kind or a failing body ending the list with
 * only the complete actions before it, and codes outside the keyword
 * lists refused.
 */
#include <cstring>
#include <vector>

#include "writer/action_builders.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
// The macro opens the Xerces namespace under the name the library was built with, so the DOM types
// below need no prefix.
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

// Compares printed XML with a stored file and has xmllint read it as well. Both checks are EXPECT,
// so a difference in the text does not hide a complaint by xmllint.
void ExpectGolden(const std::string &printed, const std::string &file) {
  std::string path = kGoldenDir + "/" + file;
  // With the variable set, even to an empty value, the file is rewritten before it is read. The
  // comparison below then holds for whatever was printed, so the changed file has to be read
  // through by hand; only the xmllint check still tests the output.
  if (std::getenv("QZXML_UPDATE_GOLDEN") != nullptr) WriteFile(path, printed);
  EXPECT_EQ(printed, ReadFile(path)) << file;
  EXPECT_EQ(XmllintProblems(printed), "") << file;
}

// The memset clears the whole action, with every byte of its union, so a test sets just the
// members it is about and the others are read as 0, null or an empty name. Set the members after
// the call.
QZFilterActionStruct Action(QZULong32 kind) {
  QZFilterActionStruct action;
  std::memset(&action, 0, sizeof(action));
  action.action = kind;
  return action;
}

/* One action of every kind, some in two shapes. */
struct EveryKind {
  // The actions point into these members, so the fixture has to outlive any list made from it. A
  // copy of the struct would still point into the original.
  QZInternalId ids[3] = {1, 2, 7};
  QZFilterActionNotifyAdvanced mail{};
  QZFieldAssignStruct pair{};
  QZPushFieldsStruct push{};
  std::vector<QZFilterActionStruct> actions;

  // Each action is built in a local and copied into the vector. The copy is shallow: texts, id
  // lists and pairs are shared by pointer, not duplicated. The order of the push_back calls is the
  // order of the elements in the golden file, so a new action in the middle shifts all that follow
  // it.
  EveryKind() {
    QZFilterActionStruct notify = Action(QZ_FILTER_ACTION_NOTIFY);
    // The struct wants a writable char pointer, and the cast only satisfies its type. A string
    // literal must not be modified, so these fixtures are good for builders that read and not for
    // code that edits or frees the texts.
    notify.u.notify.user = const_cast<char *>("Demo");
    notify.u.notify.notifyText = const_cast<char *>("Ticket $1$ changed");
    notify.u.notify.notifyPriority = 1;
    notify.u.notify.notifyMechanism = 2;
    notify.u.notify.notifyMechanismXRef = 536870913;
    notify.u.notify.subjectText = const_cast<char *>("Subject");
    notify.u.notify.fieldIdListType = 2;
    // Count first, then the array: the count has to match the three entries of ids.
    notify.u.notify.fieldIdList = {3, ids};
    mail.from = const_cast<char *>("");
    mail.cc = const_cast<char *>("ops@example.org");
    mail.footerTemplate = const_cast<char *>("footer");
    mail.contentTemplate = const_cast<char *>("content");
    notify.u.notify.notifyAdvanced = &mail;
    actions.push_back(notify);
    QZFilterActionStruct plain = Action(QZ_FILTER_ACTION_NOTIFY);  // no mail, no ids
    // A count of 2 without an array. The list test expects 0 for the whole list, so the builder
    // must look at the pointer as well as the count.
    plain.u.notify.fieldIdList = {2, nullptr};
    actions.push_back(plain);
    QZFilterActionStruct message = Action(QZ_FILTER_ACTION_MESSAGE);
    // The ampersand has to be escaped on output, or xmllint would reject the printed text.
    message.u.message = {2, 10000, const_cast<char *>("Stop & think")};
    actions.push_back(message);
    QZFilterActionStruct log = Action(QZ_FILTER_ACTION_LOG);
    log.u.logFile = const_cast<char *>("/var/log/flow.log");
    actions.push_back(log);
    QZFilterActionStruct set = Action(QZ_FILTER_ACTION_SET_FIELDS);
    // Fill the pair before the push action further down: that one copies pair.assignment by value
    // and would miss later changes, while the set-fields, guide and service actions hold its
    // address.
    pair.fieldId = 8;
    pair.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
    pair.assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
    pair.assignment.u.value.u.charVal = const_cast<char *>("Closed");
    set.u.setFields.fieldList = {1, &pair};
    // Names of this sort are arrays inside the action, so the text is copied in; a longer name
    // must still fit with its terminator.
    std::strcpy(set.u.setFields.schemaName, "Sample");
    actions.push_back(set);
    actions.push_back(Action(QZ_FILTER_ACTION_SET_FIELDS));  // empty list, no names
    QZFilterActionStruct process = Action(QZ_FILTER_ACTION_PROCESS);
    process.u.process = const_cast<char *>("$PROCESS$ notify.sh");
    actions.push_back(process);
    QZFilterActionStruct pushing = Action(QZ_FILTER_ACTION_PUSH_FIELDS);
    push.field.tag = QZ_FVA_FIELD;
    push.field.u.fieldId = 9;
    std::strcpy(push.field.schema, "Target");
    push.field.noMatchOption = 4;
    push.field.multiMatchOption = 5;
    // Copies the value 'Closed' set up for the pair, so the same assignment is written both under
    // set fields and under push fields.
    push.assign = pair.assignment;
    pushing.u.pushFields.pushFieldsList = {1, &push};
    std::strcpy(pushing.u.pushFields.serverName, "srv");
    actions.push_back(pushing);
    QZFilterActionStruct sql = Action(QZ_FILTER_ACTION_SQL);
    std::strcpy(sql.u.sqlCommand.server, "db");
    sql.u.sqlCommand.sqlCommand = const_cast<char *>("UPDATE t SET a = 1");
    actions.push_back(sql);
    // One jump for each tag from 1 to 4, with the values 100, 200, -5 and 400. The -5 is stored in
    // an unsigned member and wraps to a huge number, so the golden file shows whether tag 3 is
    // written with its sign.
    for (QZULong32 tag = 1; tag <= 4; ++tag) {
      QZFilterActionStruct jump = Action(QZ_FILTER_ACTION_GOTO_ACTION);
      jump.u.gotoAction = {tag, tag == 3 ? static_cast<QZULong32>(-5) : 100 * tag};
      actions.push_back(jump);
    }
    QZFilterActionStruct guide = Action(QZ_FILTER_ACTION_CALL_GUIDE);
    std::strcpy(guide.u.callGuide.serverName, "srv");
    std::strcpy(guide.u.callGuide.guideName, "Guide");
    guide.u.callGuide.guideMode = 2;
    guide.u.callGuide.guideTableId = 536870920;
    guide.u.callGuide.inputValueFieldPairs = {1, &pair};  // never written
    std::strcpy(guide.u.callGuide.sampleGuide, "Sample Guide");
    actions.push_back(guide);
    QZFilterActionStruct exit = Action(QZ_FILTER_ACTION_EXIT_GUIDE);
    // A flag that is neither 0 nor 1; the golden file fixes what is written for such a value.
    exit.u.exitGuide.closeAll = 7;
    actions.push_back(exit);
    QZFilterActionStruct label = Action(QZ_FILTER_ACTION_GOTO_GUIDE_LABEL);
    label.u.gotoGuide.label = const_cast<char *>("Again");
    actions.push_back(label);
    QZFilterActionStruct service = Action(QZ_FILTER_ACTION_SERVICE);
    std::strcpy(service.u.serviceAction.serviceSchema, "Service");
    // The top bit is set, so the number is above the signed 32-bit range and the printed text
    // shows whether it is taken as signed or unsigned.
    service.u.serviceAction.requestIdMap = 0x80000001u;
    // Only the output mapping is filled; the input mapping stays at count 0 from the memset.
    service.u.serviceAction.outputFieldMapping = {1, &pair};
    actions.push_back(service);
    actions.push_back(Action(QZ_FILTER_ACTION_SERVICE));  // no mappings, empty samples
  }
};

// Writes the whole fixture twice, once with the last argument 1 (filter) and once with 0
// (escalation). The first text is held against the golden file, the second against the first, so
// one file covers both forms.
TEST(XmlFilterActions, EveryKindMatchesTheGoldenFile) {
  EveryKind every;
  QZFilterActionList list = {static_cast<QZULong32>(every.actions.size()), every.actions.data()};
  Dom dom;
  DOMElement *ifActions = qz::xml::AppendElement(*dom.document, *dom.root, "ifActions");
  // ASSERT, because after a failure the list ends early and the checks below would only repeat
  // that in less clear words.
  ASSERT_EQ(CreateFilterActionListNode(*dom.document, *ifActions, &list, 1), 0);
  // One child element for each action, 18 in this fixture, so an action dropped without an error
  // is noticed even while the golden file is being rewritten.
  EXPECT_EQ(ifActions->getChildElementCount(), every.actions.size());
  // Every other name written has to be in the tag table; a new element missing from it shows up
  // here by its name.
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  ExpectGolden(dom.Print(), "filter_actions.xml");
  // The escalation form is the same, element for element.
  Dom escalation;
  DOMElement *other = qz::xml::AppendElement(*escalation.document, *escalation.root, "ifActions");
  ASSERT_EQ(CreateFilterActionListNode(*escalation.document, *other, &list, 0), 0);
  EXPECT_EQ(escalation.Print(), dom.Print());
}

// Puts a bad action between two good ones. The builder must return the error of the bad one, take
// away what it had begun of it and not go on to the third. The bad actions fail at different
// depths: at the kind itself, at a code in the body, and inside a nested assignment.
TEST(XmlFilterActions, AFailingActionEndsTheListAfterTheCompleteOnes) {
  QZFilterActionStruct log = Action(QZ_FILTER_ACTION_LOG);
  QZFilterActionStruct unknown = Action(13);
  QZFilterActionStruct none = Action(0);
  QZFilterActionStruct badMessage = Action(QZ_FILTER_ACTION_MESSAGE);
  badMessage.u.message.messageType = 5;  // prompt: active links only
  QZFilterActionStruct badNotify = Action(QZ_FILTER_ACTION_NOTIFY);
  badNotify.u.notify.fieldIdListType = 9;
  QZFilterActionStruct badGoto = Action(QZ_FILTER_ACTION_GOTO_ACTION);
  badGoto.u.gotoAction.tag = 5;
  // The pair is sound down to the SQL assignment, where the no-match code 7 is refused. It is used
  // for set fields and for a service mapping, so the error has to travel up through several
  // builders and no half-written element may stay behind.
  QZFieldAssignStruct badPair{};
  badPair.assignment.assignType = QZ_ASSIGN_TYPE_SQL;
  QZAssignSQLStruct sql = {"", nullptr, 0, 7, 1};  // no-match code 7
  // Pointers to locals: sql and badPair have to live until the loop below is done, since the cases
  // copy only the addresses.
  badPair.assignment.u.sql = &sql;
  QZFilterActionStruct badSet = Action(QZ_FILTER_ACTION_SET_FIELDS);
  badSet.u.setFields.fieldList = {1, &badPair};
  QZFilterActionStruct badService = Action(QZ_FILTER_ACTION_SERVICE);
  badService.u.serviceAction.inputFieldMapping = {1, &badPair};
  struct Case {
    QZFilterActionStruct second;
    // Passed on as the last argument of the builder: 1 writes the filter form, 0 the escalation
    // form.
    unsigned char filter;
    int rc;
  };
  // An unknown kind has a different error in each form, 135 for a filter and 422 for an
  // escalation, and kind 0 counts as unknown too. A code outside its keyword list gives 8943 in
  // both.
  for (const Case &c : {Case{unknown, 1, 135}, Case{unknown, 0, 422}, Case{none, 1, 135},
                        Case{badMessage, 1, 8943}, Case{badNotify, 0, 8943},
                        Case{badGoto, 1, 8943}, Case{badSet, 1, 8943},
                        Case{badService, 0, 8943}}) {
    // The good action stands on both sides: the first shows that complete actions are kept, the
    // third that nothing is written after the failure.
    QZFilterActionStruct three[3] = {log, c.second, log};
    QZFilterActionList list = {3, three};
    Dom dom;
    DOMElement *actions = qz::xml::AppendElement(*dom.document, *dom.root, "elseActions");
    EXPECT_EQ(CreateFilterActionListNode(*dom.document, *actions, &list, c.filter), c.rc)
        << c.second.action;
    // Exactly one action is left. Two would mean that the list went on, and an empty second
    // element that the failed one was not removed. The file name is empty because log never had
    // its text set.
    EXPECT_EQ(dom.Print(0, actions),
              "<elseActions>\n\t<action>\n\t\t<logToFile>\n\t\t\t<fileName></fileName>\n"
              "\t\t</logToFile>\n\t</action>\n</elseActions>\n")
        << c.second.action;
  }
  Dom dom;
  // A null list is no error and adds nothing to the parent.
  EXPECT_EQ(CreateFilterActionListNode(*dom.document, *dom.root, nullptr, 1), 0);
  EXPECT_EQ(dom.root->getChildElementCount(), 0u);
}

// The active-link counterpart of Action, with the same cleared union; the tests below rely on that
// for each member they leave out.
QZActiveLinkActionStruct LinkAction(QZULong32 kind) {
  QZActiveLinkActionStruct action;
  std::memset(&action, 0, sizeof(action));
  action.action = kind;
  return action;
}

/* One active-link action of every kind, some in two shapes. */
struct EveryLinkKind {
  // Held as members for the same reason as in EveryKind: the actions keep addresses into this
  // object, so it must not be copied or go away while a list is in use.
  QZMacroParmStruct parms[3] = {{"p1", const_cast<char *>("one")}, {"p2", const_cast<char *>("")},
                                {"p3", const_cast<char *>("three")}};
  QZPropStruct property{};
  QZCOMMethodParmStruct comParm{};
  QZCOMMethodStruct methods[2]{};
  QZFieldAssignStruct pair{};
  // Sort orders 1 and 2 are both accepted; the failing test below uses order 0.
  QZSortStruct sorts[2] = {{1, 1}, {3, 2}};
  QZRelOpStruct relation{};
  std::vector<QZActiveLinkActionStruct> actions;

  EveryLinkKind() {
    QZActiveLinkActionStruct macro = LinkAction(QZ_ACTIVE_LINK_ACTION_MACRO);
    std::strcpy(macro.u.macro.macroName, "Macro");
    macro.u.macro.macroText = const_cast<char *>("text");
    macro.u.macro.macroParms = {3, parms};
    actions.push_back(macro);
    actions.push_back(LinkAction(QZ_ACTIVE_LINK_ACTION_MACRO));  // no parameters
    QZActiveLinkActionStruct set = LinkAction(QZ_ACTIVE_LINK_ACTION_SET_FIELDS);
    // This one pair serves the set-fields, open-dialog and service actions, so a change to it
    // alters three places in the golden file.
    pair.fieldId = 8;
    pair.assignment.assignType = QZ_ASSIGN_TYPE_PROCESS;
    pair.assignment.u.process = const_cast<char *>("$PROCESS$ date");
    set.u.setFields.fieldList = {1, &pair};
    actions.push_back(set);
    QZActiveLinkActionStruct process = LinkAction(QZ_ACTIVE_LINK_ACTION_PROCESS);
    process.u.process = const_cast<char *>("PERFORM-ACTION-HOME-FIELD-REFRESH");
    actions.push_back(process);
    // The message types that active links accept here. Types 3 and 4 are left out, and the failing
    // test below expects them to be refused.
    for (QZULong32 type : {0u, 1u, 2u, 5u, 6u, 7u}) {
      QZActiveLinkActionStruct message = LinkAction(QZ_ACTIVE_LINK_ACTION_MESSAGE);
      // The number repeats the type, so the entries can be told apart in the golden file. Only
      // type 5 sets the last member, and only type 2 gets a text; the other five are written from
      // a null text.
      message.u.message = {type, static_cast<QZLong32>(type), nullptr, type == 5};
      if (type == 2) message.u.message.messageText = const_cast<char *>("Failed");
      actions.push_back(message);
    }
    QZActiveLinkActionStruct change = LinkAction(QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS);
    change.u.characteristics.fieldId = 536870914;
    change.u.characteristics.charMenu = const_cast<char *>("Menu");
    // The property carries a typed value, so this action also runs the value builder inside a
    // characteristics list.
    property.prop = 20;
    property.value.dataType = QZ_DATA_TYPE_INTEGER;
    property.value.u.intVal = 1;
    change.u.characteristics.props = {1, &property};
    change.u.characteristics.focus = 1;
    change.u.characteristics.accessOption = 3;
    change.u.characteristics.option = 2;
    actions.push_back(change);
    QZActiveLinkActionStruct dde = LinkAction(QZ_ACTIVE_LINK_ACTION_DDE);
    dde.u.dde.action = 1;
    dde.u.dde.item = const_cast<char *>("Item");
    actions.push_back(dde);
    QZActiveLinkActionStruct push = LinkAction(QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS);
    std::strcpy(push.u.pushFields.schemaName, "Sample");
    actions.push_back(push);
    QZActiveLinkActionStruct sql = LinkAction(QZ_ACTIVE_LINK_ACTION_SQL);
    sql.u.sqlCommand.sqlCommand = const_cast<char *>("SELECT 1");
    actions.push_back(sql);
    QZActiveLinkActionStruct automation = LinkAction(QZ_ACTIVE_LINK_ACTION_AUTOMATION);
    automation.u.automation.autoServerName = const_cast<char *>("Excel.Application");
    automation.u.automation.clsId = const_cast<char *>("{0000}");
    automation.u.automation.isVisible = 1;
    // The parameter takes its value from a field (value type 1), while the first method below
    // holds a literal (value type 2), so the two kinds of COM value are both written.
    comParm.parmName = const_cast<char *>("Index");
    comParm.parmType = 3;
    comParm.parmValue.valueType = 1;
    comParm.parmValue.u.fieldId = 9;
    methods[0].methodName = const_cast<char *>("Open");
    methods[0].methodType = 9;
    methods[0].methodValue.valueType = 2;
    methods[0].methodValue.u.value.dataType = QZ_DATA_TYPE_INTEGER;
    methods[0].parameterList = {1, &comParm};
    // The second method has just a name: its type, value type and parameter count are 0 and must
    // still be accepted.
    methods[1].methodName = const_cast<char *>("Quit");  // no parameters
    automation.u.automation.methodList = {2, methods};
    actions.push_back(automation);
    QZActiveLinkActionStruct open = LinkAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG);
    std::strcpy(open.u.openDlg.schemaName, "Other");
    std::strcpy(open.u.openDlg.vuiLabel, "Default Admin View");
    open.u.openDlg.closeBox = 1;
    open.u.openDlg.inputValueFieldPairs = {1, &pair};
    open.u.openDlg.windowMode = 9;
    open.u.openDlg.targetLocation = const_cast<char *>("_blank");
    // A complete condition, field 8 LIKE '%open%', reached through the address of a member, so the
    // query builder is run from within an action.
    relation.operation = QZ_REL_OP_LIKE;
    relation.operandLeft.tag = QZ_FVA_FIELD;
    relation.operandLeft.u.fieldId = 8;
    relation.operandRight.tag = QZ_FVA_VALUE;
    relation.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
    relation.operandRight.u.value.u.charVal = const_cast<char *>("%open%");
    open.u.openDlg.query.operation = QZ_COND_OP_REL_OP;
    open.u.openDlg.query.u.relOp = &relation;
    // The dialog holds a message struct of its own, with the same type codes as the message
    // action.
    open.u.openDlg.msg = {1, 42, const_cast<char *>("Nothing found"), 0};
    open.u.openDlg.pollinginterval = -1;
    open.u.openDlg.reportString = const_cast<char *>("report");
    open.u.openDlg.sortOrderList = {2, sorts};
    actions.push_back(open);
    QZActiveLinkActionStruct commit = LinkAction(QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES);
    std::strcpy(commit.u.commitChanges.schemaName, "Dialog");
    actions.push_back(commit);
    QZActiveLinkActionStruct close = LinkAction(QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW);
    close.u.closeWnd.closeAll = 1;
    actions.push_back(close);
    QZActiveLinkActionStruct guide = LinkAction(QZ_ACTIVE_LINK_ACTION_CALL_GUIDE);
    std::strcpy(guide.u.callGuide.guideName, "Guide");
    actions.push_back(guide);
    actions.push_back(LinkAction(QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE));
    QZActiveLinkActionStruct label = LinkAction(QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL);
    label.u.gotoGuide.label = const_cast<char *>("Start");
    actions.push_back(label);
    QZActiveLinkActionStruct wait = LinkAction(QZ_ACTIVE_LINK_ACTION_WAIT);
    wait.u.waitAction.continueButtonTitle = const_cast<char *>("Go on");
    actions.push_back(wait);
    actions.push_back(LinkAction(QZ_ACTIVE_LINK_ACTION_WAIT));  // an empty "wait"
    QZActiveLinkActionStruct jump = LinkAction(QZ_ACTIVE_LINK_ACTION_GOTO_ACTION);
    // Tag and value in the order of the filter jumps above.
    jump.u.gotoAction = {2, 500};
    actions.push_back(jump);
    QZActiveLinkActionStruct service = LinkAction(QZ_ACTIVE_LINK_ACTION_SERVICE);
    std::strcpy(service.u.serviceAction.serviceSchema, "Service");
    service.u.serviceAction.inputFieldMapping = {1, &pair};
    actions.push_back(service);
  }
};

// Active links have a single form, so there is one list and one golden file. The checks follow the
// filter test, here with 25 actions.
TEST(XmlActiveLinkActions, EveryKindMatchesTheGoldenFile) {
  EveryLinkKind every;
  QZActiveLinkActionList list = {static_cast<QZULong32>(every.actions.size()),
                                 every.actions.data()};
  Dom dom;
  DOMElement *ifActions = qz::xml::AppendElement(*dom.document, *dom.root, "ifActions");
  ASSERT_EQ(CreateActiveLinkActionListNode(*dom.document, *ifActions, &list), 0);
  EXPECT_EQ(ifActions->getChildElementCount(), every.actions.size());
  EXPECT_EQ(NamesOutsideTagTable(dom.root), "doc ");
  ExpectGolden(dom.Print(), "activelink_actions.xml");
}

// The same plan as the filter test: good, bad, good, and only the first may remain. Most of the
// bad actions differ from a cleared one in a single member, so the refusal can be put down to that
// code.
TEST(XmlActiveLinkActions, AFailingActionEndsTheListAfterTheCompleteOnes) {
  QZActiveLinkActionStruct close = LinkAction(QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW);
  QZActiveLinkActionStruct badMessage = LinkAction(QZ_ACTIVE_LINK_ACTION_MESSAGE);
  badMessage.u.message.messageType = 3;
  QZActiveLinkActionStruct badFocus = LinkAction(QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS);
  badFocus.u.characteristics.focus = 2;
  QZActiveLinkActionStruct badAccess = LinkAction(QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS);
  badAccess.u.characteristics.accessOption = 7;
  QZActiveLinkActionStruct badWindow = LinkAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG);
  badWindow.u.openDlg.windowMode = 12;
  QZActiveLinkActionStruct badOpenMessage = LinkAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG);
  // The message inside the dialog is checked like one of its own, and its refusal must undo the
  // whole dialog action.
  badOpenMessage.u.openDlg.msg.messageType = 4;
  // Order 0 is refused; a cleared sort entry therefore does not pass as a default.
  QZSortStruct badSort = {1, 0};
  QZActiveLinkActionStruct badOrder = LinkAction(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG);
  badOrder.u.openDlg.sortOrderList = {1, &badSort};
  // The kind is known, but the DDE action code stays 0 from the memset, which is outside its list.
  QZActiveLinkActionStruct badDde = LinkAction(QZ_ACTIVE_LINK_ACTION_DDE);
  struct Case {
    QZActiveLinkActionStruct second;
    int rc;
  };
  // Kinds 19 and 0 are both unknown and give 190, not the 135 or 422 of the filter lists. All
  // other cases are code errors.
  for (const Case &c : {Case{LinkAction(19), 190}, Case{LinkAction(0), 190},
                        Case{badMessage, 8943}, Case{badFocus, 8943}, Case{badAccess, 8943},
                        Case{badWindow, 8943}, Case{badOpenMessage, 8943},
                        Case{badOrder, 8943}, Case{badDde, 8943}}) {
    QZActiveLinkActionStruct three[3] = {close, c.second, close};
    QZActiveLinkActionList list = {3, three};
    Dom dom;
    DOMElement *actions = qz::xml::AppendElement(*dom.document, *dom.root, "elseActions");
    EXPECT_EQ(CreateActiveLinkActionListNode(*dom.document, *actions, &list), c.rc)
        << c.second.action;
    // The cleared closeAll flag is written as 'false', so the surviving action is complete and not
    // just an empty element.
    EXPECT_EQ(dom.Print(0, actions),
              "<elseActions>\n\t<action>\n\t\t<closeWindow>\n\t\t\t<closeAll>false</closeAll>\n"
              "\t\t</closeWindow>\n\t</action>\n</elseActions>\n")
        << c.second.action;
  }
}

}  // namespace
