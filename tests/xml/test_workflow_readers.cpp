/*
 * The readers of workflow objects and their actions on documents written
 * by hand: the cases the round trips do not reach (absent, split and
 * repeated texts, elements out of place, keywords, numbers, schedules,
 * actions without kind and unrequested objects).
 */
#include <string>

#include "fragment_parser.h"
#include "readers/action_readers.h"

namespace xmltest {
namespace {

/* A fragment read by one reader into a zeroed target, released with the
 * target's release routine. */
template <typename Reader, typename Target, void (*Release)(Target *, QZBoolean)>
struct Read {
  // The members are initialised before this body runs, so the target is already zeroed when the
  // reader gets its address. The text is a complete fragment with one outer element, and the
  // result stays in rc for the test to check.
  explicit Read(const std::string &text) { rc = fragment.Read(text, &target); }
  // Runs for failed reads too, so the release routine must cope with a target that is zeroed or
  // only partly filled. The 0 says that the structure itself, a member here, is not for the
  // routine to free. A copy of this object would release the same lists twice; the tests keep it
  // as a local and never copy it.
  ~Read() { Release(&target, 0); }
  Fragment<Reader, Target> fragment;
  Target target{};
  int rc = 0;
};

// For targets that are released by nobody: the two schedule structures read through it are checked
// for plain numbers alone. A target that owns lists or texts belongs in Read, or the leak check
// would report it.
template <typename Reader, typename Target>
struct ReadPlain {
  explicit ReadPlain(const std::string &text) { rc = fragment.Read(text, &target); }
  Fragment<Reader, Target> fragment;
  Target target{};
  int rc = 0;
};

/* The filter-mode list reader for the fragment harness. */
class FilterList : public QZXMLFilterActionListHandler {
 public:
  // The second argument selects the filter mode. In these tests it shows in the error for an
  // action without kind: 135 here and 422 with the 0 that EscalationList passes.
  explicit FilterList(QZXMLHandlerInfo *info) : QZXMLFilterActionListHandler(info, 1) {}
};
class EscalationList : public QZXMLFilterActionListHandler {
 public:
  // The same base reader with the mode off. Both classes fill a QZFilterActionList, so one release
  // routine serves both.
  explicit EscalationList(QZXMLHandlerInfo *info) : QZXMLFilterActionListHandler(info, 0) {}
};

using FilterRead = Read<FilterList, QZFilterActionList, FreeQZFilterActionList>;
using EscalationRead = Read<EscalationList, QZFilterActionList, FreeQZFilterActionList>;
using LinkRead = Read<QZXMLActLinkActionListHandler, QZActiveLinkActionList, FreeQZActiveLinkActionList>;

// The outer element is part of the fragment because the list reader starts at it; the tests also
// pass it elseActions. Anything between the tags that is not an action is refused.
std::string IfList(const std::string &actions) { return "<ifActions>" + actions + "</ifActions>"; }
std::string Action(const std::string &body) { return "<action>" + body + "</action>"; }

// The kind numbers do not follow document order or the alphabet: notify is 1, runProcess 5,
// svcAction 12 and logToFile 3. They say which member of the union u is valid, so a changed number
// would make later code read the wrong member.
TEST(FilterActionList, KindsInDocumentOrder) {
  FilterRead r(IfList(Action("<notify><user>Demo</user></notify>") +
                      Action("<runProcess><command>/bin/true</command></runProcess>") +
                      Action("<svcAction><svcServer>s</svcServer></svcAction>") +
                      Action("<logToFile><fileName>/var/log/a&amp;b.log</fileName></logToFile>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  // Fatal on purpose: the checks below index the array up to 3, which must not happen on a shorter
  // list.
  ASSERT_EQ(r.target.numItems, 4u);
  const QZFilterActionStruct *a = r.target.filterActionList;
  EXPECT_EQ(a[0].action, 1u);
  EXPECT_STREQ(a[0].u.notify.user, "Demo");
  EXPECT_EQ(a[1].action, 5u);
  EXPECT_STREQ(a[1].u.process, "/bin/true");
  EXPECT_EQ(a[2].action, 12u);
  EXPECT_STREQ(a[2].u.serviceAction.serverName, "s");
  EXPECT_EQ(a[3].action, 3u);
  // An entity reference makes a SAX parser hand over the text in several calls, here around the
  // ampersand. A reader that kept the last call alone would end up with "b.log".
  EXPECT_STREQ(a[3].u.logFile, "/var/log/a&b.log") << "the pieces of a text are joined";

  // An empty list is a success with no array at all, so callers must go by numItems and not expect
  // a pointer.
  FilterRead empty("<elseActions/>");
  ASSERT_EQ(empty.rc, 0);
  EXPECT_EQ(empty.target.numItems, 0u);
  EXPECT_EQ(empty.target.filterActionList, nullptr);
}

// Runs the same text through both modes. The rows agree except where an action ends without a
// kind, so the mode changes that error and not which elements are accepted here. An empty
// runProcess or logToFile counts as having no kind, while callGuide is accepted in both modes.
TEST(FilterActionList, ActionsWithoutKindAndElementsOutOfPlace) {
  const struct {
    std::string text;
    int filter, escalation;
  } cases[] = {
      {IfList("<action/>"), 135, 422},
      {IfList(Action("<runProcess/>")), 135, 422},
      {IfList(Action("<logToFile/>")), 135, 422},
      {IfList(Action("<callGuide><guideName>g</guideName></callGuide>")), 0, 0},
      {IfList(Action("<macro/>")), 8941, 8941},
      {IfList(Action("<openWindow/>")), 8941, 8941},
      // A command outside its wrapper would take the text of the last one.
      {IfList(Action("<runProcess><command>a</command></runProcess>") +
              Action("<command>b</command>")),
       8941, 8941},
      {IfList("<notify/>"), 8941, 8941},  // no "action" to fill
      {IfList(Action("<notify/><sql/>")), 8941, 8941},
      {IfList(Action("<runProcess><command>a</command><command>b</command></runProcess>")), 8941,
       8941},
      {IfList(Action("<sql/>") + "<action><notify/>"), -1, -1},  // not well formed
  };
  // A fresh reader and target for each row and mode, so nothing left by a failed read can
  // influence the next one. The row of -1 closes one action before the text breaks off, which also
  // sends a finished action through the release on the failure path.
  for (const auto &c : cases) {
    FilterRead f(c.text);
    EXPECT_EQ(f.rc, c.filter) << c.text << " " << f.fragment.message;
    EscalationRead e(c.text);
    EXPECT_EQ(e.rc, c.escalation) << c.text;
  }
  FilterRead r(IfList("<action/>"));
  // rfind with position 0 is a prefix test. The column is left open; what matters is that the
  // message begins with the place of the error.
  EXPECT_EQ(r.fragment.message.rfind("line: 1, column ", 0), 0u) << r.fragment.message;
}

// Active links have their own numbering: macro is 1 and runProcess 3, where the filter list gives
// notify 1 and runProcess 5. The two sets must not be mixed, even though several elements have the
// same name in both.
TEST(ActiveLinkActionList, KindsAndRefusals) {
  LinkRead r(IfList(Action("<macro><macroName>m</macroName></macro>") +
                    Action("<runProcess><command>PERFORM-ACTION-SAVE</command></runProcess>") +
                    Action("<wait/>") +
                    Action("<message><messageType>prompt</messageType><messageNumber>42"
                           "</messageNumber><messageText>t</messageText><usePromptPane>true"
                           "</usePromptPane></message>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  ASSERT_EQ(r.target.numItems, 4u);
  const QZActiveLinkActionStruct *a = r.target.activeLinkActionList;
  EXPECT_EQ(a[0].action, 1u);
  EXPECT_EQ(a[1].action, 3u);
  EXPECT_STREQ(a[1].u.process, "PERFORM-ACTION-SAVE");
  EXPECT_EQ(a[2].action, 16u);
  // The wait element is empty and has no title child, so the pointer stays null. An empty child
  // element would be different: an empty sqlCommand below yields an allocated empty text.
  EXPECT_EQ(a[2].u.waitAction.continueButtonTitle, nullptr);
  const QZMessageStruct &m = a[3].u.message;
  // The keyword prompt is stored as 5. The boolean texts are true and false, so the pane flag
  // becomes 1 here.
  EXPECT_EQ(m.messageType, 5u);
  EXPECT_EQ(m.messageNum, 42);
  EXPECT_STREQ(m.messageText, "t");
  EXPECT_EQ(m.usePromptingPane, 1);

  // Three kinds of refusal: 190 for an action without kind, 8941 for an element that has no place
  // where it stands, 8943 for a text that is not one of the expected keywords. The place depends
  // on the parent: closeAll is read in exitGuide but refused in gotoGuide, and macroName is taken
  // where a plain name is not. A second order element in one goto is also a matter of place, since
  // a goto holds a single target.
  const struct {
    std::string text;
    int rc;
  } refused[] = {
      {IfList("<action/>"), 190},
      {IfList(Action("<notify/>")), 8941},
      {IfList(Action("<logToFile><fileName>x</fileName></logToFile>")), 8941},
      {IfList(Action("<message><messageType>tooltip</messageType><usePromptPane>1</usePromptPane>"
                     "</message>")), 8943},
      {IfList(Action("<closeWindow><closeAll/></closeWindow>")), 8943},
      {IfList(Action("<gotoGuide><closeAll>true</closeAll></gotoGuide>")), 8941},
      {IfList(Action("<goto><executionOrder><absoluteOrder>1</absoluteOrder><offsetForward>2"
                     "</offsetForward></executionOrder></goto>")), 8941},
      {IfList(Action("<openWindow><svcServer>s</svcServer></openWindow>")), 8941},
      {IfList(Action("<openWindow><windowMode>popup</windowMode></openWindow>")), 8943},
      {IfList(Action("<changeField><formName>f</formName></changeField>")), 8941},
      {IfList(Action("<macro><name>n</name></macro>")), 8941},
      {IfList(Action("<macro><macroParameterList><macroParameter><macroParameter/>"
                     "</macroParameter></macroParameterList></macro>")), 8941},
      {IfList(Action("<oleAutomation><methodName>m</methodName></oleAutomation>")), 8941},
      {IfList(Action("<oleAutomation><comMethodList><methodName>m</methodName></comMethodList>"
                     "</oleAutomation>")), 8941},
      {IfList(Action("<oleAutomation><visible>yes</visible></oleAutomation>")), 8943},
  };
  for (const auto &c : refused) {
    LinkRead f(c.text);
    EXPECT_EQ(f.rc, c.rc) << c.text << " " << f.fragment.message;
  }
}

// Covers how element texts become members: fixed-size names are cut silently, numbers are
// converted and range-checked, and absent elements leave zero or an empty text.
TEST(TextActions, MembersConversionsAndCuts) {
  // Both lengths lie beyond the capacity of the names they are read into, 64 characters for a
  // server and 254 for a guide, form or macro name.
  std::string server70(70, 's'), guide300(300, 'g');
  LinkRead r(IfList(
      Action("<goto><executionOrder><offsetBackward>3</offsetBackward></executionOrder></goto>") +
      Action("<goto><executionOrder><fieldIDReference>4294967295</fieldIDReference>"
             "</executionOrder></goto>") +
      Action("<callGuide><serverName>" + server70 + "</serverName><guideName>" + guide300 +
             "</guideName><guideMode>-2</guideMode><sampleServer/><sampleGuide/></callGuide>") +
      Action("<commitChanges><formName>" + guide300 + "</formName></commitChanges>") +
      Action("<exitGuide><closeAll>true</closeAll></exitGuide>") +
      Action("<message><messageText>only</messageText><messageNumber>-7</messageNumber></message>") +
      Action("<sql x=\"ignored\"><sqlCommand/></sql>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  ASSERT_EQ(r.target.numItems, 7u);
  const QZActiveLinkActionStruct *a = r.target.activeLinkActionList;
  // The tag tells how to understand fieldIdOrValue: offsetBackward 3 becomes tag 4 with the value
  // 3, and a field reference becomes tag 1 with the field id. The backward offset is stored as a
  // positive number, so the direction is in the tag alone.
  EXPECT_EQ(a[0].u.gotoAction.tag, 4u);
  EXPECT_EQ(a[0].u.gotoAction.fieldIdOrValue, 3u);
  EXPECT_EQ(a[1].u.gotoAction.tag, 1u);
  // The largest unsigned 32-bit value, 2^32 - 1, must come through unchanged; a conversion through
  // a signed 32-bit type would lose it.
  EXPECT_EQ(a[1].u.gotoAction.fieldIdOrValue, 4294967295u);
  // Building a std::string from the member stops at the terminator, so this checks both the cut at
  // 64 and that the cut name is terminated. No error is raised for the lost six characters.
  EXPECT_EQ(std::string(a[2].u.callGuide.serverName), server70.substr(0, 64));
  EXPECT_EQ(std::string(a[2].u.callGuide.guideName), guide300.substr(0, 254));
  EXPECT_EQ(a[2].u.callGuide.guideMode, -2);
  EXPECT_STREQ(a[2].u.callGuide.sampleServer, "");
  EXPECT_EQ(a[2].u.callGuide.inputValueFieldPairs.numItems, 0u);
  EXPECT_EQ(std::string(a[3].u.commitChanges.schemaName), guide300.substr(0, 254));
  EXPECT_EQ(a[4].u.exitGuide.closeAll, 1);
  // The message has its text before its number and no type: the order of the children is free, and
  // an absent type is stored as 0, which is none of the values that the prompt and error keywords
  // give.
  EXPECT_EQ(a[5].u.message.messageType, 0u);
  EXPECT_EQ(a[5].u.message.messageNum, -7);
  EXPECT_EQ(a[5].u.message.usePromptingPane, 0);
  // The pointer is checked first because EXPECT_STREQ accepts a null pointer as a value. Null
  // stands for an absent element and "" for an empty one, and the difference must survive. The
  // unknown attribute on the sql element is passed over, unlike one on a filter element.
  ASSERT_NE(a[6].u.sqlCommand.sqlCommand, nullptr);
  EXPECT_STREQ(a[6].u.sqlCommand.sqlCommand, "") << "an empty element is an empty text";
  EXPECT_STREQ(a[6].u.sqlCommand.server, "");

  // Numbers are whole numbers within their member.
  for (const char *number : {"4294967296", "12abc"}) {
    LinkRead bad(IfList(Action(std::string("<message><messageNumber>") + number +
                               "</messageNumber></message>")));
    // 4294967296 is 2^32, one more than 32 bits can hold, and 12abc has characters after its
    // digits. Both give 8944 instead of a wrapped or shortened number.
    EXPECT_EQ(bad.rc, 8944) << number;
  }
}

// The first notify uses plain members, the second the mail settings and the field list, so the
// pair also shows what one action may not inherit from the one before it.
TEST(NotifyAction, TextsMailSettingsAndIds) {
  FilterRead r(IfList(
      Action("<notify a=\"1\"><user>a</user><user>b</user><notifyText>x &lt; y</notifyText>"
             "<priority>7</priority><subject/></notify>") +
      Action("<notify><cc>c@example.org</cc><fieldIncludeType>all</fieldIncludeType>"
             "<fieldIDList><fieldID>1</fieldID><fieldID>2</fieldID><fieldID>536870913</fieldID>"
             "</fieldIDList><priority>none</priority></notify>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  const QZFilterActionNotify &n = r.target.filterActionList[0].u.notify;
  EXPECT_STREQ(n.user, "ab") << "a repeated text is joined";
  EXPECT_STREQ(n.notifyText, "x < y");
  EXPECT_EQ(n.notifyPriority, 7u);
  ASSERT_NE(n.subjectText, nullptr);
  EXPECT_STREQ(n.subjectText, "");
  // The mail structure exists only when a member of it was read. This notify has none, so the
  // pointer stays null and users of the action must test it before use.
  EXPECT_EQ(n.notifyAdvanced, nullptr);
  EXPECT_EQ(n.fieldIdList.numItems, 0u);
  const QZFilterActionNotify &m = r.target.filterActionList[1].u.notify;
  // The first notify collected "ab" for its user. If the text buffers were not emptied between
  // actions, that name would turn up here.
  EXPECT_EQ(m.user, nullptr) << "the second notify starts from empty texts";
  // Priority is more lenient than messageNumber: "none" reads as 0, where a message number of
  // 12abc is refused.
  EXPECT_EQ(m.notifyPriority, 0u) << "a text without a number is 0";
  // The cc element alone makes the structure appear. Its other members then hold their defaults,
  // null for the sender and 0 for the reserved number.
  ASSERT_NE(m.notifyAdvanced, nullptr);
  EXPECT_STREQ(m.notifyAdvanced->cc, "c@example.org");
  EXPECT_EQ(m.notifyAdvanced->from, nullptr);
  EXPECT_EQ(m.notifyAdvanced->reserved1, 0u);
  // The action owns its field list only when it names its fields
  // ("selected"): a list beside another inclusion is not kept.
  EXPECT_EQ(m.fieldIdListType, 1u);
  // Count and pointer are both cleared, so neither a reader of the action nor its release can
  // reach the three ids that were read and dropped.
  EXPECT_EQ(m.fieldIdList.numItems, 0u);
  EXPECT_EQ(m.fieldIdList.internalIdList, nullptr);
  // The list comes before the inclusion here and after it in the case above. Whether to keep the
  // ids can therefore not be decided when the list is read; it has to wait until both elements are
  // known.
  FilterRead selected(IfList(Action("<notify><fieldIDList><fieldID>1</fieldID><fieldID>2</fieldID>"
                                    "<fieldID>536870913</fieldID></fieldIDList><fieldIncludeType>"
                                    "selected</fieldIncludeType></notify>")));
  ASSERT_EQ(selected.rc, 0) << selected.fragment.message;
  const QZFilterActionNotify &s = selected.target.filterActionList[0].u.notify;
  EXPECT_EQ(s.fieldIdListType, 2u);
  ASSERT_EQ(s.fieldIdList.numItems, 3u);
  EXPECT_EQ(s.fieldIdList.internalIdList[2], 536870913u);

  for (const char *bad : {"<fieldIncludeType>some</fieldIncludeType>", "<message/>",
                          "<fieldIDList><fieldID>1x</fieldID></fieldIDList>"}) {
    // An unknown keyword, an element that does not belong to notify and an id with a trailing
    // letter. The check is for any error, without fixing the number.
    FilterRead f(IfList(Action(std::string("<notify>") + bad + "</notify>")));
    EXPECT_NE(f.rc, 0) << bad;
  }
}

TEST(ServiceAndSQLActions, RequestIdAndMappings) {
  std::string server70(70, 'q');
  FilterRead r(IfList(
      // A character reference splits the text: the id is read whole.
      Action("<svcAction><svcServer>s</svcServer><svcSchema>F</svcSchema><svcRqstIdMap>&#53;36"
             "</svcRqstIdMap><inputFieldList><inputField><fieldID>1</fieldID><fieldValue>"
             "<value><integerValue>5</integerValue></value></fieldValue></inputField><inputField><fieldID>2</fieldID>"
             "</inputField></inputFieldList><outputFieldList/></svcAction>") +
      Action("<svcAction><svcRqstIdMap> 4294967295</svcRqstIdMap></svcAction>") +
      Action("<svcAction/>") +
      Action("<sql><serverName>" + server70 + "</serverName><sqlCommand>SELECT 1</sqlCommand></sql>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  const QZFilterActionStruct *a = r.target.filterActionList;
  const QZSvcActionStruct &s = a[0].u.serviceAction;
  EXPECT_STREQ(s.serverName, "s");
  EXPECT_STREQ(s.serviceSchema, "F");
  // The character reference is the digit 5, so the text arrives as "5" and "36". Converting piece
  // by piece would give 5 or 36; the conversion must wait for the end of the element to get 536.
  EXPECT_EQ(s.requestIdMap, 536u);
  // The second input field has an id and no value, and it still takes a place in the list. The
  // empty outputFieldList in the same action gives a count of 0.
  ASSERT_EQ(s.inputFieldMapping.numItems, 2u);
  EXPECT_EQ(s.inputFieldMapping.fieldAssignList[1].fieldId, 2u);
  EXPECT_EQ(s.outputFieldMapping.numItems, 0u);
  // A leading blank is accepted and the largest 32-bit value fits. An absent map, as in the next
  // action, is 0.
  EXPECT_EQ(a[1].u.serviceAction.requestIdMap, 4294967295u);
  EXPECT_EQ(a[2].u.serviceAction.requestIdMap, 0u);
  EXPECT_STREQ(a[2].u.serviceAction.sampleSchema, "");
  EXPECT_EQ(std::string(a[3].u.sqlCommand.server), server70.substr(0, 64));
  EXPECT_STREQ(a[3].u.sqlCommand.sqlCommand, "SELECT 1");

  for (const char *bad : {"<svcAction><formName>f</formName></svcAction>",
                          "<sql><svcServer>s</svcServer></sql>"}) {
    FilterRead f(IfList(Action(bad)));
    EXPECT_NE(f.rc, 0) << bad;
  }
  // A request id out of the unsigned range is refused, a negative one
  // included: it is never taken as its magnitude.
  for (const char *id : {"4294967296", "-536", "-1", "536x"}) {
    // 4294967296 is one beyond the range, and -1 in unsigned arithmetic would wrap to 4294967295,
    // which is a valid id in the case above. The sign has to be refused before the conversion can
    // hide it.
    FilterRead f(IfList(Action(std::string("<svcAction><svcRqstIdMap>") + id +
                               "</svcRqstIdMap></svcAction>")));
    EXPECT_EQ(f.rc, 8944) << id;
  }
}

// These actions contain structures that have readers of their own: qualification, message, sort
// list, field lists and macro parameters. After each child the parent must go on with its next
// element, which is why the window has several children in a row.
TEST(WindowFieldAndMacroActions, MembersAndChildren) {
  std::string name300(300, 'm');
  LinkRead r(IfList(
      Action("<openWindow><windowMode>modifySplitWindow</windowMode><showCloseButton>true"
             "</showCloseButton><noMatchContinue>false</noMatchContinue><pollingInterval/>"
             "<qualification><fieldID>7</fieldID></qualification><message><messageType>error"
             "</messageType></message><sortList><sort><fieldID>1</fieldID><sortOrder>descending"
             "</sortOrder></sort></sortList><outputFieldList><outputField><fieldID>3</fieldID>"
             "</outputField></outputFieldList></openWindow>") +
      Action("<openWindow><windowMode>report</windowMode><pollingInterval>30</pollingInterval>"
             "</openWindow>") +
      Action("<changeField><fieldID>536</fieldID><focus>setToField</focus><accessOption>disabled"
             "</accessOption><propertyList/></changeField>") +
      Action("<macro><macroName>" + name300 + "</macroName><macroParameterList><macroParameter>"
             "<name>a</name><value>1</value></macroParameter><macroParameter><name>b</name>"
             "</macroParameter><macroParameter><value>3</value><name>c</name></macroParameter>"
             "</macroParameterList></macro>") +
      Action("<macro><macroParameterList/></macro>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  const QZActiveLinkActionStruct *a = r.target.activeLinkActionList;
  const QZOpenDlgStruct &w = a[0].u.openDlg;
  EXPECT_EQ(w.windowMode, 5);
  EXPECT_EQ(w.closeBox, 1);
  EXPECT_EQ(w.noMatchContinue, 0);
  // An empty pollingInterval is 0 and not an error; the second window shows that a real number,
  // 30, is kept.
  EXPECT_EQ(w.pollinginterval, 0);
  // A qualification that holds nothing but a field id becomes the operation that takes the
  // condition from that field.
  EXPECT_EQ(w.query.operation, QZ_COND_OP_FROM_FIELD);
  // The keyword error is stored as 2 in the message inside the window. The same message structure
  // is also an action of its own, where prompt gave 5.
  EXPECT_EQ(w.msg.messageType, 2u);
  ASSERT_EQ(w.sortOrderList.numItems, 1u);
  EXPECT_EQ(w.sortOrderList.sortList[0].sortOrder, 2u);
  // No input list was given while an output list was, so the two must be filled separately: a
  // mix-up would show as counts of 1 and 0.
  EXPECT_EQ(w.inputValueFieldPairs.numItems, 0u);
  ASSERT_EQ(w.outputValueFieldPairs.numItems, 1u);
  EXPECT_EQ(w.targetLocation, nullptr);
  EXPECT_EQ(w.reportString, nullptr);
  EXPECT_EQ(a[1].u.openDlg.windowMode, 9);
  EXPECT_EQ(a[1].u.openDlg.pollinginterval, 30);
  const QZFieldCharacteristics &c = a[2].u.characteristics;
  EXPECT_EQ(c.fieldId, 536u);
  EXPECT_EQ(c.focus, 1u);
  EXPECT_EQ(c.accessOption, 3u);
  EXPECT_EQ(c.props.numItems, 0u);
  const QZActiveLinkMacroStruct &m = a[3].u.macro;
  EXPECT_EQ(std::string(m.macroName), name300.substr(0, 254));
  // The three parameters are complete, without value and with the value before the name. The
  // middle one would take over "1" from its predecessor if the text were not reset for each
  // parameter.
  ASSERT_EQ(m.macroParms.numItems, 3u);
  EXPECT_STREQ(m.macroParms.macroParmList[0].name, "a");
  EXPECT_STREQ(m.macroParms.macroParmList[0].value, "1");
  ASSERT_NE(m.macroParms.macroParmList[1].value, nullptr);
  EXPECT_STREQ(m.macroParms.macroParmList[1].value, "") << "a parameter without value";
  EXPECT_STREQ(m.macroParms.macroParmList[2].name, "c");
  // An empty parameter list gives a zero count and a null array, the same form as an empty action
  // list.
  EXPECT_EQ(a[4].u.macro.macroParms.numItems, 0u);
  EXPECT_EQ(a[4].u.macro.macroParms.macroParmList, nullptr);
}

// The deepest nesting of the file: action, method list, method, parameter list, parameter and
// value. Two methods and three parameters check that each level starts afresh and returns to the
// right parent.
TEST(AutomationAction, MethodsParametersAndValues) {
  LinkRead r(IfList(Action(
      "<oleAutomation><automationServerName>Excel</automationServerName><visible>true</visible>"
      "<comMethodList><comMethod><methodName>Open</methodName><methodType>3</methodType>"
      "<methodReturnValue><fieldID>536</fieldID></methodReturnValue><methodParameterList>"
      "<methodParameter><parameterName>p1</parameterName><parameterValue><value><integerValue>4"
      "</integerValue></value></parameterValue></methodParameter><methodParameter/>"
      "<methodParameter><parameterType>8</parameterType></methodParameter></methodParameterList>"
      "</comMethod><comMethod><methodType/><methodReturnValue><valueIdentifier>v</valueIdentifier>"
      "<transID>9</transID></methodReturnValue></comMethod></comMethodList></oleAutomation>") +
      Action("<oleAutomation><visible>false</visible></oleAutomation>")));
  ASSERT_EQ(r.rc, 0) << r.fragment.message;
  const QZAutomationStruct &o = r.target.activeLinkActionList[0].u.automation;
  EXPECT_STREQ(o.autoServerName, "Excel");
  EXPECT_EQ(o.isVisible, 1);
  ASSERT_EQ(o.methodList.numItems, 2u);
  const QZCOMMethodStruct &open = o.methodList.cOMMethodList[0];
  EXPECT_EQ(open.methodType, 3u);
  // valueType tells which member of the union is valid: 1 for a field id and 2 for a value, as the
  // first parameter below shows. It must be looked at before either member is read.
  EXPECT_EQ(open.methodValue.valueType, 1u);
  EXPECT_EQ(open.methodValue.u.fieldId, 536u);
  // The empty methodParameter counts as well, which keeps the third at index 2. Parameters are
  // identified by position, so leaving out an empty one would shift those after it.
  ASSERT_EQ(open.parameterList.numItems, 3u);
  EXPECT_EQ(open.parameterList.cOMMethodParmList[0].parmValue.valueType, 2u);
  EXPECT_EQ(open.parameterList.cOMMethodParmList[0].parmValue.u.value.u.intVal, 4);
  EXPECT_EQ(open.parameterList.cOMMethodParmList[2].parmType, 8u);
  const QZCOMMethodStruct &second = o.methodList.cOMMethodList[1];
  EXPECT_EQ(second.methodType, 0u);
  EXPECT_EQ(second.parameterList.numItems, 0u);
  // With neither a field nor a value the type is 0, although the identifier and the transaction id
  // are filled. Those two stand outside the union and do not depend on the type.
  EXPECT_EQ(second.methodValue.valueType, 0u);
  EXPECT_STREQ(second.methodValue.valueIId, "v");
  EXPECT_EQ(second.methodValue.transId, 9u);
  const QZAutomationStruct &empty = r.target.activeLinkActionList[1].u.automation;
  EXPECT_EQ(empty.methodList.numItems, 0u);
  EXPECT_EQ(empty.autoServerName, nullptr);

  // A value holds a field or a value, once.
  LinkRead both(IfList(Action(
      "<oleAutomation><comMethodList><comMethod><methodReturnValue><fieldID>1</fieldID><value>"
      "<integerValue>4</integerValue></value></methodReturnValue></comMethod></comMethodList>"
      "</oleAutomation>")));
  // The second alternative is refused by its place. Accepting it would overwrite the field id,
  // since both share one union.
  EXPECT_EQ(both.rc, 8941);
}

using TimeRead = ReadPlain<QZXMLEscalationTimeHandler, QZEscalationTmStruct>;

// The type says which part of the union holds: 1 for an interval, 2 for a schedule and 0 when the
// element is empty. Days and hours are bit masks, the minute is a plain number.
TEST(EscalationTime, IntervalsSchedulesAndRefusals) {
  TimeRead interval("<escalationTime><interval>300</interval></escalationTime>");
  ASSERT_EQ(interval.rc, 0);
  EXPECT_EQ(interval.target.escalationTmType, 1u);
  EXPECT_EQ(interval.target.u.interval, 300);
  TimeRead schedule("<escalationTime><time><daysOfMonth>1 15</daysOfMonth><daysOfWeek>monday "
                    "friday</daysOfWeek><hoursOfDay>0 12</hoursOfDay><minute>30</minute></time>"
                    "</escalationTime>");
  ASSERT_EQ(schedule.rc, 0) << schedule.fragment.message;
  EXPECT_EQ(schedule.target.escalationTmType, 2u);
  // Day d sets bit d - 1: day 1 gives 1 and day 15 gives 16384, together 16385. Days run from 1 to
  // 31, so the highest one uses bit 30.
  EXPECT_EQ(schedule.target.u.date.monthday, 16385);
  // Sunday is bit 0, so Monday gives 2 and Friday 32, together 34.
  EXPECT_EQ(schedule.target.u.date.weekday, 34);
  // Hours start at 0 and hour h sets bit h itself: 1 for hour 0 and 4096 for hour 12. The shift by
  // one that the days of the month need would be wrong here.
  EXPECT_EQ(schedule.target.u.date.hourmask, 4097);
  EXPECT_EQ(schedule.target.u.date.minute, 30u);
  TimeRead emptyDays("<escalationTime><time><daysOfMonth/></time></escalationTime>");
  ASSERT_EQ(emptyDays.rc, 0);
  // The time element alone makes this a schedule, even with an empty day list and no bit set.
  EXPECT_EQ(emptyDays.target.escalationTmType, 2u);
  EXPECT_EQ(emptyDays.target.u.date.monthday, 0);
  TimeRead none("<escalationTime/>");
  EXPECT_EQ(none.target.escalationTmType, 0u);

  const struct {
    const char *body;
    int rc;
  } refused[] = {
      {"<daysOfWeek>monday </daysOfWeek>", 8943},
      {"<daysOfWeek>mon</daysOfWeek>", 8943},
      // A blank too many or a number outside the days or hours sets no
      // bit the schedule means: refused, not read as day 0 or hour 0.
      {"<hoursOfDay>1 </hoursOfDay>", 8944},
      {"<hoursOfDay>24</hoursOfDay>", 8944},
      {"<daysOfMonth>0</daysOfMonth>", 8944},
      {"<daysOfMonth>32</daysOfMonth>", 8944},
      {"<daysOfMonth>1  2</daysOfMonth>", 8944},
      {"<daysOfMonth>x</daysOfMonth>", 8944},
      {"<interval>4294967296</interval>", 8944},
      {"<archiveTime/>", 8941},  // the schedule element once
      {"<date/>", 8941},
  };
  // Each body is put inside a time element. Errors in weekday names give 8943, as for other
  // keywords, and errors in the numeric lists 8944, so a stray blank is reported differently
  // depending on the list it is in.
  for (const auto &c : refused) {
    TimeRead t(std::string("<escalationTime><time>") + c.body + "</time></escalationTime>");
    EXPECT_EQ(t.rc, c.rc) << c.body << " " << t.fragment.message;
  }

  // An archive's day schedule takes no interval.
  ReadPlain<QZXMLEscalationTimeHandler, QZDayStruct> archive(
      "<archiveTime><time><daysOfWeek>sunday</daysOfWeek><minute>5</minute></time></archiveTime>");
  ASSERT_EQ(archive.rc, 0);
  // The same reader fills a bare QZDayStruct here, without the type and union of
  // QZEscalationTmStruct. The outer element and the target type must therefore be changed
  // together.
  EXPECT_EQ(archive.target.weekday, 1);
  EXPECT_EQ(archive.target.minute, 5u);
  ReadPlain<QZXMLEscalationTimeHandler, QZDayStruct> withInterval(
      "<archiveTime><interval>2</interval></archiveTime>");
  EXPECT_EQ(withInterval.rc, 8941);
}

// ---- whole objects ----

std::string Filter(const std::string &body, const std::string &attributes = "") {
  // The attributes go directly behind the tag name, so a caller's text must start with a blank.
  // From here on the tests use the full parser, which wants a root element around the object.
  return "<root><filter" + attributes + "><filterName>F</filterName>" + body + "</filter></root>";
}

// Checks the members that belong to the filter itself, its keyword mask, flags, numbers and
// attributes, as opposed to its action lists.
TEST(FilterReader, ExecuteOnEnabledAndAttributes) {
  const struct {
    const char *executeOn;
    int rc;
    // getEntry is 1, and modify and submit together make 6. The bits are combined with OR, so
    // getEntry given twice is still 1 and not 2.
    QZULong32 mask;
  } masks[] = {
      {"modify submit", 0, 6}, {"none", 0, 0},  {"", 0, 0},   {"getEntry getEntry", 0, 1},
      {"modify  submit", 8943, 0}, {"modify ", 8943, 0}, {"display", 8943, 0},
  };
  for (const auto &m : masks) {
    Parser p;
    int rc = p.ParseText(Filter(std::string("<executeOn>") + m.executeOn + "</executeOn>"));
    // The status is looked at only after a failure; a successful parse counts as 0. Words must be
    // separated by exactly one blank, so a double or trailing blank counts as an unknown keyword.
    EXPECT_EQ(rc == 0 ? 0 : FirstNumber(p.status), m.rc) << m.executeOn;
    if (rc == 0) EXPECT_EQ(p.stream->record.filter.executeMask, m.mask) << m.executeOn;
  }
  Parser p;
  ASSERT_EQ(p.ParseText(Filter("<enabled>true</enabled><executionOrder>-1</executionOrder>"
                               "<owner>a</owner><owner>b</owner>",
                               " qzDocVersion=\"9\" version=\"x\"")),
            0)
      << StatusText(p.status);
  // A reference into the stream of this parse, so the checks through f are finished before p
  // parses again below.
  const QZXMLFilter &f = p.stream->record.filter;
  EXPECT_EQ(f.enable, 1u);
  // The order is unsigned but takes a minus sign: -1 wraps to 4294967295. The request id map of a
  // service action refuses the same text.
  EXPECT_EQ(f.order, 4294967295u);
  EXPECT_STREQ(f.head.owner, "ab");
  EXPECT_EQ(f.head.docVersion, 9u);
  EXPECT_EQ(f.executeMask, 0u);
  EXPECT_EQ(f.workflowConnect.type, 0u);
  // A failed parse returns 2, and the cause is the first number in the status. The three cases
  // differ there: 8943 for a keyword, 8942 for an unknown attribute and 8941 for an element out of
  // place.
  EXPECT_EQ(p.ParseText(Filter("<enabled>yes</enabled>")), 2);
  EXPECT_EQ(FirstNumber(p.status), 8943);
  EXPECT_EQ(p.ParseText(Filter("", " color=\"red\"")), 2);
  EXPECT_EQ(FirstNumber(p.status), 8942);
  EXPECT_EQ(p.ParseText(Filter("<macro/>")), 2);
  EXPECT_EQ(FirstNumber(p.status), 8941);
}

TEST(FilterReader, ListsRepeatedPartsAndFailedParses) {
  Parser p;
  ASSERT_EQ(p.ParseText(Filter(
                IfList(Action("<runProcess><command>a</command></runProcess>")) +
                "<elseActions>" + Action("<logToFile><fileName>f</fileName></logToFile>") +
                Action("<exitGuide/>") + "</elseActions>" +
                "<runIfQualification><fieldID>1</fieldID></runIfQualification>"
                "<runIfQualification><fieldID>2</fieldID></runIfQualification>")),
            0)
      << StatusText(p.status);
  const QZXMLFilter &f = p.stream->record.filter;
  ASSERT_EQ(f.ifActions.numItems, 1u);
  EXPECT_STREQ(f.ifActions.filterActionList[0].u.process, "a");
  // The two lists are separate: one action went to ifActions and two to elseActions. A mix-up
  // would show in the counts before the members are read.
  ASSERT_EQ(f.elseActions.numItems, 2u);
  EXPECT_EQ(f.elseActions.filterActionList[1].action, 10u);
  EXPECT_EQ(f.query.u.fieldId, 2u) << "a second qualification replaces the first";

  // Errors deep in a list, with actions and texts read before them: the
  // parse fails with the error and nothing leaks (LeakSanitizer).
  const char *deep[] = {
      "<setFields><setFieldList><setField><fieldID>1</fieldID><value><charValue>x</charValue>"
      "</value></setField></setFieldList></setFields></action><action><notify><user>u</user>"
      "<cc>c</cc><fieldIDList><fieldID>1</fieldID><fieldID>1x</fieldID></fieldIDList>",
      "<svcAction><inputFieldList><inputField><fieldID>1</fieldID></inputField></inputFieldList>"
      "<svcRqstIdMap>1x</svcRqstIdMap>",
  };
  // The first fragment closes its own action and opens another, so a finished set-fields action is
  // already in the list when the parse fails. The same parser is used again after a successful
  // parse and after a failure.
  for (const char *inside : deep) {
    EXPECT_EQ(p.ParseText(Filter(IfList(std::string("<action>") + inside + "</action>"))), 2) << inside;
  }
}

TEST(FilterReader, UnrequestedObjectsAreDropped) {
  // Declared before the parser, as is the list that points to it, so both are still there for
  // every parse that gets the list.
  QZStructItemStruct item{};
  item.type = QZXML_KIND_ACTIVE_LINK;
  std::strcpy(item.name, "Wanted");
  QZStructItemList requested = {1, &item};
  Parser p;
  // The unknown bogus element is passed over because its filter was not requested; in a requested
  // filter an unknown element is refused. The objects before and after the wanted one check that
  // dropping works in both positions.
  ASSERT_EQ(p.ParseText("<root><filter><filterName>F</filterName><bogus/>" +
                            IfList(Action("<sql><sqlCommand>x</sqlCommand></sql>")) +
                            "</filter><activeLink><activeLinkName>Wanted</activeLinkName>"
                            "<executeOn>button submit</executeOn><controlFieldID>abc"
                            "</controlFieldID></activeLink><escalation><escalationName>E"
                            "</escalationName><escalationTime><interval>5</interval>"
                            "</escalationTime></escalation></root>",
                        &requested),
            0)
      << StatusText(p.status);
  ASSERT_NE(p.stream, nullptr);
  EXPECT_EQ(p.stream->type, QZXML_KIND_ACTIVE_LINK);
  // button is 1 and submit 4. Active links have their own meaning for bit 0, which is getEntry in
  // a filter.
  EXPECT_EQ(p.stream->record.activeLink.executeMask, 5u);
  // A control field that is no number reads as 0 and does not fail the parse, like the priority of
  // a notify.
  EXPECT_EQ(p.stream->record.activeLink.controlField, 0u);
  EXPECT_EQ(p.stream->next, nullptr) << "the filter and the escalation are dropped";
  // Unrequested, its children are still read: an error there still counts.
  EXPECT_EQ(p.ParseText(Filter(IfList("<action/>")), &requested), 2);
  EXPECT_EQ(FirstNumber(p.status), 135);
}

TEST(EscalationReader, ScheduleAndActionWithoutKind) {
  Parser p;
  ASSERT_EQ(p.ParseText("<root><escalation><escalationName>E</escalationName><escalationTime><time>"
                        "<daysOfWeek>saturday</daysOfWeek><minute>1</minute></time>"
                        "</escalationTime><enabled>false</enabled>" +
                        IfList(Action("<callGuide/>")) + "</escalation></root>"),
            0)
      << StatusText(p.status);
  const QZXMLEscalation &e = p.stream->record.escalation;
  EXPECT_EQ(e.escalationTime.escalationTmType, 2u);
  // Saturday is the last weekday, bit 6. Together with Sunday as bit 0 this fixes both ends of the
  // week.
  EXPECT_EQ(e.escalationTime.u.date.weekday, 64);
  EXPECT_EQ(e.ifActions.filterActionList[0].action, 9u) << "guide actions are read here too";
  EXPECT_EQ(p.ParseText("<root><escalation><escalationName>E</escalationName>" + IfList("<action/>") +
                        "</escalation></root>"),
            2);
  // 422 and not 135: the whole-object reader for escalations must create its action list with the
  // filter mode off, which the list tests above cannot show.
  EXPECT_EQ(FirstNumber(p.status), 422);
  EXPECT_EQ(p.ParseText("<root><escalation><escalationName>E</escalationName><executeOn/>"
                        "</escalation></root>"),
            2);
  EXPECT_EQ(FirstNumber(p.status), 8941) << "an escalation has no execute-on";
}

}  // namespace
}  // namespace xmltest
