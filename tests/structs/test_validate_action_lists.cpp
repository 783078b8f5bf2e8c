/*
 * Validators of filter, escalation and active-link action lists: the count
 * limits, what escalations and else lists may not do, each action kind's
 * checks in their order, and the rewrites the checks leave behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "base/qz_alloc.h"
#include "validate_action_fixture.h"

namespace {

using qztest::Text;

/* ---- filter actions ---- */

/* An action of either list (filter or active link) of the given kind, with
 * nothing else set. */
template <class A>
A ActionOf(QZULong32 kind) {
  // The empty braces leave counts and pointers at zero, and several cases depend on that: a
  // set-fields action with nothing but its kind counts as an empty list and must give 192.
  A a{};
  a.action = kind;
  return a;
}

/* A message action of either list. */
template <class A>
A MessageOf(QZULong32 kind, QZULong32 type, QZLong32 number, char *text) {
  // The text pointer is stored, not copied, so the action takes over the heap text from Text() and
  // the caller must not free it again. A null pointer is allowed and stands for a message without
  // text.
  A a = ActionOf<A>(kind);
  a.u.message.messageType = type;
  a.u.message.messageNum = number;
  a.u.message.messageText = text;
  return a;
}

// A pointer to the filter instance of ActionOf, so the tables below can write Kind(13) instead of
// spelling out the template argument.
const auto Kind = ActionOf<QZFilterActionStruct>;

QZFilterActionStruct Message(QZULong32 type, QZLong32 number, char *text) {
  return MessageOf<QZFilterActionStruct>(QZ_FILTER_ACTION_MESSAGE, type, number, text);
}

QZFilterActionStruct Log(char *file) {
  QZFilterActionStruct a = Kind(QZ_FILTER_ACTION_LOG);
  // The action takes over the file name; it is freed when the action is released. Null is a valid
  // input here, and the validator accepts it.
  a.u.logFile = file;
  return a;
}

QZFilterActionStruct Process(char *command) {
  QZFilterActionStruct a = Kind(QZ_FILTER_ACTION_PROCESS);
  a.u.process = command;
  return a;
}

// Both names are set because this is the passing example: in a filter it yields no message, so the
// 422 it gets in an escalation can only come from the list kind. The names are copied into arrays
// inside the struct, so they must stay short.
QZFilterActionStruct CallGuide() {
  QZFilterActionStruct a = Kind(QZ_FILTER_ACTION_CALL_GUIDE);
  std::strcpy(a.u.callGuide.serverName, "srv");
  std::strcpy(a.u.callGuide.guideName, "Guide");
  return a;
}

QZFilterActionStruct GuideLabel(char *label) {
  QZFilterActionStruct a = Kind(QZ_FILTER_ACTION_GOTO_GUIDE_LABEL);
  a.u.gotoGuide.label = label;
  return a;
}

// The notify that passes all checks. Tests start from it and spoil one or more members, so a new
// check in the validator may need a matching valid value here, or unrelated notify cases will
// start to fail.
QZFilterActionStruct Notify() {
  QZFilterActionStruct a = Kind(QZ_FILTER_ACTION_NOTIFY);
  QZFilterActionNotify &n = a.u.notify;
  n.user = Text("Demo");
  n.notifyText = Text("Hello");
  n.notifyMechanism = 1;
  n.fieldIdListType = 2;
  n.fieldIdList.numItems = 2;
  // The array must have as many entries as numItems says. It belongs to the action only while the
  // list type is 2; a test that changes the type has to see to the array itself, as CheckFilter
  // does.
  n.fieldIdList.internalIdList = static_cast<QZInternalId *>(std::calloc(2, sizeof(QZInternalId)));
  n.subjectText = Text("Subject");
  return a;
}

// The change runs on a complete, valid notify. Since the texts are already allocated, a change
// that replaces or clears one has to free the old text first, or it leaks.
QZFilterActionStruct NotifyWith(std::function<void(QZFilterActionNotify &)> change) {
  QZFilterActionStruct a = Notify();
  change(a.u.notify);
  return a;
}

// The pointer to member selects which single text gets the given length; the others stay null from
// calloc. This lets one table walk through the texts without a builder for each of them.
QZFilterActionNotifyAdvanced *Advanced(char *QZFilterActionNotifyAdvanced::*member, std::size_t length) {
  auto *adv = static_cast<QZFilterActionNotifyAdvanced *>(std::calloc(1, sizeof(QZFilterActionNotifyAdvanced)));
  if (member != nullptr) adv->*member = Text(length);
  return adv;
}

/* Validates one action of a filter (or escalation, or else list) and
 * releases it. */
int CheckFilter(QZFilterActionStruct a, bool escalation, bool elseList, QZStatusList *s) {
  // The action arrives by value, so rewrites made by the validator land in this copy and the
  // caller never sees them; tests that check rewrites call the validator directly. Cases with list
  // type 4 or 9 still carry the two-entry array from Notify(), which is why it is freed by hand
  // below.
  int rc = ValidateQZFilterActionStruct(&a, escalation, elseList, s);
  /* The release routine owns a notify's field list only for list type 2. */
  if (a.action == QZ_FILTER_ACTION_NOTIFY && a.u.notify.fieldIdListType != 2)
    FreeQZInternalIdList(&a.u.notify.fieldIdList, QZ_FALSE);
  // This frees what the pointers refer to, and the caller's struct holds the same pointers. After
  // CheckFilter returns, the caller must not use or release its own copy.
  FreeQZFilterActionStruct(&a, QZ_FALSE);
  return rc;
}

// One row of the filter table. The action is built by a function rather than stored, because
// validating a row also releases its heap texts; a stored struct would be left with dangling
// pointers.
struct FilterCase {
  const char *name;
  std::function<QZFilterActionStruct()> build;
  bool escalation;
  bool elseList;
  // The message numbers expected in the status list, in order. An empty vector means that the
  // action must pass.
  std::vector<long> messages;
};

class ValidateActions : public qztest::ValidatorFixture {
 protected:
  // Ties the return code to the messages: no message expected means 0, otherwise 2. The whole
  // vector is compared, so an extra message fails the test as much as a missing one. Call
  // ClearStatus() between two uses, or messages of the earlier check are counted again.
  void Expect(int rc, const std::vector<long> &messages) {
    EXPECT_EQ(rc, messages.empty() ? 0 : 2);
    EXPECT_EQ(Added(), messages);
    EXPECT_TRUE(AllErrors());
  }
};

TEST_F(ValidateActions, FilterActionsByKind) {
  // Limits are pinned from both sides where possible. A message text of 255 passes and 256 gives
  // 291; a command of 4096 passes and 4097 gives 117. Message numbers -1 and 10000 pass, while 0
  // and 9999 give 138. The same kind 0 gives 135 in a filter but 422 in an escalation, so the list
  // kind takes part in choosing the message.
  const std::vector<FilterCase> cases = {
      {"kind 0", [] { return Kind(0); }, false, false, {135}},
      {"kind 13", [] { return Kind(13); }, false, false, {135}},
      {"kind 0 in an escalation", [] { return Kind(0); }, true, false, {422}},
      {"message", [] { return Message(0, 10000, Text("hi")); }, false, false, {}},
      {"message number -1", [] { return Message(2, -1, Text("hi")); }, false, false, {}},
      {"message number 9999", [] { return Message(0, 9999, Text("hi")); }, false, false, {138}},
      {"message number 0", [] { return Message(0, 0, Text("hi")); }, false, false, {138}},
      {"message type 3", [] { return Message(3, 10000, Text("hi")); }, false, false, {137}},
      {"prompt in a filter", [] { return Message(QZ_MESSAGE_TYPE_PROMPT, 10000, Text("hi")); }, false, false, {137}},
      {"message without text", [] { return Message(0, 10000, nullptr); }, false, false, {291}},
      {"message text of 256", [] { return Message(0, 10000, Text(256)); }, false, false, {291}},
      {"message text of 255", [] { return Message(0, 10000, Text(255)); }, false, false, {}},
      {"message in an escalation", [] { return Message(0, 10000, Text("hi")); }, true, false, {46}},
      {"type and number: type first", [] { return Message(7, 5, nullptr); }, false, false, {137}},
      {"log", [] { return Log(Text("/tmp/log")); }, false, false, {}},
      {"log of 256", [] { return Log(Text(256)); }, false, false, {109}},
      {"log without file", [] { return Log(nullptr); }, false, false, {}},
      {"log in an escalation", [] { return Log(Text("/tmp/log")); }, true, false, {}},
      {"log in a filter's else list", [] { return Log(Text("/tmp/log")); }, false, true, {}},
      {"log in an escalation's else list", [] { return Log(Text("/tmp/log")); }, true, true, {46}},
      {"set fields with an empty list", [] { return Kind(QZ_FILTER_ACTION_SET_FIELDS); }, false, false, {192}},
      {"process of 4096", [] { return Process(Text(4096)); }, false, false, {}},
      {"process of 4097", [] { return Process(Text(4097)); }, false, false, {117}},
      {"empty process", [] { return Process(Text("")); }, false, false, {117}},
      {"push fields with an empty list", [] { return Kind(QZ_FILTER_ACTION_PUSH_FIELDS); }, false, true, {192}},
      {"SQL without command", [] { return Kind(QZ_FILTER_ACTION_SQL); }, false, false, {261}},
      {"goto tag 0", [] { return Kind(QZ_FILTER_ACTION_GOTO_ACTION); }, false, false, {8724}},
      {"call guide", [] { return CallGuide(); }, false, false, {}},
      {"call guide in an escalation", [] { return CallGuide(); }, true, false, {422}},
      {"exit guide", [] { return Kind(QZ_FILTER_ACTION_EXIT_GUIDE); }, false, false, {}},
      {"exit guide in an escalation", [] { return Kind(QZ_FILTER_ACTION_EXIT_GUIDE); }, true, false, {422}},
      {"guide label", [] { return GuideLabel(Text("L1")); }, false, false, {}},
      {"guide label in an escalation", [] { return GuideLabel(Text("L1")); }, true, true, {422}},
      {"guide label missing", [] { return GuideLabel(nullptr); }, false, false, {8723}},
      {"service without server", [] { return Kind(QZ_FILTER_ACTION_SERVICE); }, true, false, {159}},
      {"notify", [] { return Notify(); }, false, false, {}},
      {"notify mechanism 0", [] { return NotifyWith([](QZFilterActionNotify &n) { n.notifyMechanism = 0; }); }, false, false, {136}},
      {"notify mechanism 99", [] { return NotifyWith([](QZFilterActionNotify &n) { n.notifyMechanism = 99; }); }, false, false, {}},
      {"notify mechanism 100", [] { return NotifyWith([](QZFilterActionNotify &n) { n.notifyMechanism = 100; }); }, false, false, {136}},
      {"notify priority 11", [] { return NotifyWith([](QZFilterActionNotify &n) { n.notifyPriority = 11; }); }, false, false, {204}},
      {"notify user of 256",
       [] { return NotifyWith([](QZFilterActionNotify &n) { std::free(n.user); n.user = Text(256); }); }, false, false, {202}},
      {"notify without user", [] { return NotifyWith([](QZFilterActionNotify &n) { std::free(n.user); n.user = nullptr; }); }, false, false, {}},
      {"notify without text",
       [] { return NotifyWith([](QZFilterActionNotify &n) { std::free(n.notifyText); n.notifyText = nullptr; }); }, false, false, {162}},
      {"notify subject of 256",
       [] { return NotifyWith([](QZFilterActionNotify &n) { std::free(n.subjectText); n.subjectText = Text(256); }); }, false, false, {254}},
      {"notify list type 4", [] { return NotifyWith([](QZFilterActionNotify &n) { n.fieldIdListType = 4; }); }, false, false, {163}},
      {"notify: mechanism before priority before user",
       [] {
         // Three errors at once. Alone, mechanism 0 gives 136, priority 11 gives 204 and a missing
         // text gives 162. Only 136 may come back, which shows that the mechanism is checked first
         // and that checking stops at the first error.
         return NotifyWith([](QZFilterActionNotify &n) {
           n.notifyMechanism = 0;
           n.notifyPriority = 11;
           std::free(n.notifyText);
           n.notifyText = nullptr;
         });
       },
       false, false, {136}},
      {"notify: text before subject before list type",
       [] {
         // Again three errors: the missing text (162), a subject of 300 (254) and a bad list type
         // (163). Only 162 is expected, so reordering these checks in the validator would make
         // this row fail.
         return NotifyWith([](QZFilterActionNotify &n) {
           std::free(n.notifyText);
           n.notifyText = nullptr;
           std::free(n.subjectText);
           n.subjectText = Text(300);
           n.fieldIdListType = 9;
         });
       },
       false, false, {162}},
  };
  // The status list is emptied before each row, because Added() would otherwise still report the
  // messages of earlier rows. The trace prints the row's name when an expectation fails.
  for (const FilterCase &c : cases) {
    SCOPED_TRACE(c.name);
    ClearStatus();
    Expect(CheckFilter(c.build(), c.escalation, c.elseList, &status_), c.messages);
  }
}

TEST_F(ValidateActions, NotifyAdvancedTexts) {
  // Pairs an advanced text with the message number its excess length must produce.
  struct AdvancedCase {
    char *QZFilterActionNotifyAdvanced::*member;
    long message;
  };
  const AdvancedCase cases[] = {
      {&QZFilterActionNotifyAdvanced::from, 8974},          {&QZFilterActionNotifyAdvanced::replyTo, 8975},
      {&QZFilterActionNotifyAdvanced::cc, 8976},            {&QZFilterActionNotifyAdvanced::bcc, 8977},
      {&QZFilterActionNotifyAdvanced::organization, 8978},  {&QZFilterActionNotifyAdvanced::mailboxName, 8979},
      {&QZFilterActionNotifyAdvanced::headerTemplate, 8737}, {&QZFilterActionNotifyAdvanced::footerTemplate, 8738},
      {&QZFilterActionNotifyAdvanced::contentTemplate, 8739},
  };
  for (const AdvancedCase &c : cases) {
    SCOPED_TRACE(c.message);
    // Both sides of the limit are tried for each text: length 255 must pass, and length 256 must
    // give exactly the row's own message.
    for (std::size_t length : {255u, 256u}) {
      ClearStatus();
      QZFilterActionStruct a = Notify();
      // A fresh notify is built for each length, since CheckFilter releases the previous one
      // together with its texts.
      a.u.notify.notifyAdvanced = Advanced(c.member, length);
      Expect(CheckFilter(a, false, false, &status_), length == 255 ? std::vector<long>{} : std::vector<long>{c.message});
    }
  }
  /* The first too-long text decides. */
  ClearStatus();
  // Both texts are too long: contentTemplate alone would give 8739 and cc alone 8976. Only 8976 is
  // expected, so cc is checked before contentTemplate and the second error is not reported.
  QZFilterActionStruct a = Notify();
  a.u.notify.notifyAdvanced = Advanced(&QZFilterActionNotifyAdvanced::contentTemplate, 300);
  a.u.notify.notifyAdvanced->cc = Text(300);
  Expect(CheckFilter(a, false, false, &status_), {8976});
}

TEST_F(ValidateActions, NotifyWithoutFieldListDropsItAndSkipsAdvancedTexts) {
  QZFilterActionStruct a = Notify();
  QZFilterActionNotify &n = a.u.notify;
  // List type 0 is set while the two-entry array from Notify() is still attached, so the validator
  // has something to drop.
  n.fieldIdListType = 0;
  // A from text of 300 would give 8974 with list type 2. The result 0 below therefore proves that
  // the advanced texts are not looked at for list type 0.
  n.notifyAdvanced = Advanced(&QZFilterActionNotifyAdvanced::from, 300);
  EXPECT_EQ(ValidateQZFilterActionStruct(&a, QZ_FALSE, QZ_FALSE, &status_), 0);
  /* The list's array is released, not only forgotten (ASan would see it). */
  EXPECT_EQ(n.fieldIdList.numItems, 0u);
  // The pointer has to be cleared along with the count; a stale pointer to the released array
  // would be a trap for whoever reads or frees the list next.
  EXPECT_EQ(n.fieldIdList.internalIdList, nullptr);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
}

TEST_F(ValidateActions, NotifyGetsAnEmptySubject) {
  QZFilterActionStruct a = Notify();
  std::free(a.u.notify.subjectText);
  a.u.notify.subjectText = nullptr;
  a.u.notify.notifyMechanism = 0; /* filled in even when the check fails later */
  // The 2 comes from mechanism 0. The subject is nevertheless filled in, so the validator replaces
  // the missing subject before it checks the mechanism, and callers can find their struct changed
  // even after a failure.
  EXPECT_EQ(ValidateQZFilterActionStruct(&a, QZ_FALSE, QZ_FALSE, &status_), 2);
  ASSERT_NE(a.u.notify.subjectText, nullptr);
  EXPECT_STREQ(a.u.notify.subjectText, "");
  FreeQZFilterActionStruct(&a, QZ_FALSE);

  ClearStatus();
  // The release above freed the old texts but the struct is a local, so it can simply be
  // overwritten with a new notify.
  a = Notify();
  std::free(a.u.notify.subjectText);
  a.u.notify.subjectText = nullptr;
  // Armed only after the notify is complete, so that the allocation made to fail is the
  // validator's own one for the empty subject and not one of the test's texts. It is set back to 0
  // right after the call, before anything else allocates.
  qz::SetAllocFailAt(1);
  EXPECT_EQ(ValidateQZFilterActionStruct(&a, QZ_FALSE, QZ_FALSE, &status_), 2);
  qz::SetAllocFailAt(0);
  EXPECT_EQ(Added(), std::vector<long>{154});
  // A failed allocation leaves the subject null rather than half set, and the action is then
  // released in that state.
  EXPECT_EQ(a.u.notify.subjectText, nullptr);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
}

// A null action gets the message for a missing action of its list kind: 116 for a filter, 284 for
// an escalation and 189 for an active link. The test of empty lists below expects the same three
// numbers.
TEST_F(ValidateActions, NullFilterActionByListKind) {
  Expect(ValidateQZFilterActionStruct(nullptr, QZ_FALSE, QZ_FALSE, &status_), {116});
  ClearStatus();
  Expect(ValidateQZFilterActionStruct(nullptr, QZ_TRUE, QZ_FALSE, &status_), {284});
  ClearStatus();
  Expect(ValidateQZActiveLinkActionStruct(nullptr, &status_), {189});
}

/* ---- lists ---- */

QZFilterActionList FilterList(std::size_t n, std::function<QZFilterActionStruct(std::size_t)> make) {
  QZFilterActionList l{};
  l.numItems = static_cast<QZULong32>(n);
  // One entry more than needed, so that the size asked for is not zero even for n = 0, where
  // calloc may return null.
  l.filterActionList = static_cast<QZFilterActionStruct *>(std::calloc(n + 1, sizeof(QZFilterActionStruct)));
  for (std::size_t i = 0; i < n; ++i) l.filterActionList[i] = make(i);
  return l;
}

QZActiveLinkActionList ActiveLinkList(std::size_t n, QZULong32 kind) {
  QZActiveLinkActionList l{};
  l.numItems = static_cast<QZULong32>(n);
  l.activeLinkActionList =
      static_cast<QZActiveLinkActionStruct *>(std::calloc(n + 1, sizeof(QZActiveLinkActionStruct)));
  // Only the kind is set and the rest stays zero from calloc, so this builder suits kinds that
  // pass without further data, such as commit changes.
  for (std::size_t i = 0; i < n; ++i) l.activeLinkActionList[i].action = kind;
  return l;
}

TEST_F(ValidateActions, ActionCountLimits) {
  // The limit is 25: a list of 25 passes and one of 26 gives 182. Exit guide and commit changes
  // are used because they pass with nothing but their kind, which leaves the count as the only
  // possible error.
  for (std::size_t n : {1u, 25u, 26u}) {
    SCOPED_TRACE(n);
    ClearStatus();
    QZFilterActionList f = FilterList(n, [](std::size_t) { return Kind(QZ_FILTER_ACTION_EXIT_GUIDE); });
    Expect(ValidateQZFilterActionList(&f, QZ_FALSE, QZ_FALSE, &status_), n > 25 ? std::vector<long>{182} : std::vector<long>{});
    FreeQZFilterActionList(&f, QZ_FALSE);

    ClearStatus();
    QZActiveLinkActionList a = ActiveLinkList(n, QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES);
    Expect(ValidateQZActiveLinkActionList(&a, &status_), n > 25 ? std::vector<long>{182} : std::vector<long>{});
    FreeQZActiveLinkActionList(&a, QZ_FALSE);
  }
}

TEST_F(ValidateActions, EmptyListsAndCountsWithoutArray) {
  // Here the count is 0 and the array is null as well. The expected 116 rather than 165 shows that
  // an empty list is recognised before the array is looked at.
  QZFilterActionList empty{};
  Expect(ValidateQZFilterActionList(&empty, QZ_FALSE, QZ_FALSE, &status_), {116});
  ClearStatus();
  Expect(ValidateQZFilterActionList(nullptr, QZ_TRUE, QZ_FALSE, &status_), {284});
  ClearStatus();
  // The count of 30 is also above the limit of 25, yet 165 is expected and not 182: the missing
  // array is reported before the count limit. These lists own nothing, so they are not released.
  QZFilterActionList noArray{30, nullptr};
  Expect(ValidateQZFilterActionList(&noArray, QZ_FALSE, QZ_FALSE, &status_), {165});
  ClearStatus();
  QZActiveLinkActionList alEmpty{};
  Expect(ValidateQZActiveLinkActionList(&alEmpty, &status_), {189});
  ClearStatus();
  QZActiveLinkActionList alNoArray{2, nullptr};
  Expect(ValidateQZActiveLinkActionList(&alNoArray, &status_), {165});
}

TEST_F(ValidateActions, ListStopsAtTheFirstFailingAction) {
  // Entry 1 has message number 5 and gives 138. Entries 2 and 3 have kind 0 and would add 135 if
  // the validator went on, so the single 138 proves that it stops.
  QZFilterActionList f = FilterList(4, [](std::size_t i) {
    if (i == 0) return Log(Text("/tmp/a"));
    if (i == 1) return Message(0, 5, Text("x"));  /* 138 */
    return Kind(0);                                 /* never looked at */
  });
  Expect(ValidateQZFilterActionList(&f, QZ_FALSE, QZ_FALSE, &status_), {138});
  FreeQZFilterActionList(&f, QZ_FALSE);
}

TEST_F(ValidateActions, EscalationRules) {
  /* Filters may do everything; escalations neither talk to a user nor drive
   * guides; an escalation's else list cannot log either. */
  struct Rule {
    const char *name;
    std::function<QZFilterActionStruct()> build;
    // The expected message for the four places an action can stand in; 0 means that it is allowed
    // there.
    long filter, filterElse, escalation, escalationElse;
  };
  const Rule rules[] = {
      {"message", [] { return Message(0, 10000, Text("m")); }, 0, 0, 46, 46},
      {"log", [] { return Log(Text("/tmp/log")); }, 0, 0, 0, 46},
      {"call guide", [] { return CallGuide(); }, 0, 0, 422, 422},
      {"exit guide", [] { return Kind(QZ_FILTER_ACTION_EXIT_GUIDE); }, 0, 0, 422, 422},
      {"guide label", [] { return GuideLabel(Text("L")); }, 0, 0, 422, 422},
      {"unknown kind", [] { return Kind(14); }, 135, 135, 422, 422},
      {"process", [] { return Process(Text("/bin/true")); }, 0, 0, 0, 0},
  };
  for (const Rule &r : rules) {
    SCOPED_TRACE(r.name);
    // The order must match the index arithmetic in the call below: bit 1 of i selects the
    // escalation and bit 0 the else list. For i = 3 both are set, so log is compared with
    // escalationElse and must give 46, while i = 2 is an escalation's main list, where log passes.
    const long expected[] = {r.filter, r.filterElse, r.escalation, r.escalationElse};
    for (int i = 0; i < 4; ++i) {
      ClearStatus();
      // The action is built anew in each round because the list is released at the end of it. A
      // list of one entry is used so that the flags are also seen to reach the action check
      // through the list validator.
      QZFilterActionList l = FilterList(1, [&](std::size_t) { return r.build(); });
      int rc = ValidateQZFilterActionList(&l, i >= 2, i % 2 == 1, &status_);
      Expect(rc, expected[i] == 0 ? std::vector<long>{} : std::vector<long>{expected[i]});
      FreeQZFilterActionList(&l, QZ_FALSE);
    }
  }
}

/* ---- active-link actions ---- */

const auto ALKind = ActionOf<QZActiveLinkActionStruct>;

QZActiveLinkActionStruct ALMessage(QZULong32 type, QZLong32 number, char *text) {
  return MessageOf<QZActiveLinkActionStruct>(QZ_ACTIVE_LINK_ACTION_MESSAGE, type, number, text);
}

// Name and text are copied, but the parameter values are taken over as they are and freed with the
// action; they must come from Text() or be null. A null text stays null, which differs from an
// empty one here although both give 196.
QZActiveLinkActionStruct Macro(const char *name, const char *text,
                               std::vector<std::pair<const char *, char *>> parms) {
  QZActiveLinkActionStruct a = ALKind(QZ_ACTIVE_LINK_ACTION_MACRO);
  QZActiveLinkMacroStruct &m = a.u.macro;
  std::strcpy(m.macroName, name);
  m.macroText = text == nullptr ? nullptr : Text(text);
  m.macroParms.numItems = static_cast<QZULong32>(parms.size());
  // The extra entry keeps the array pointer non-null for a macro without parameters, so that a
  // null array means a deliberately removed one.
  m.macroParms.macroParmList = static_cast<QZMacroParmStruct *>(std::calloc(parms.size() + 1, sizeof(QZMacroParmStruct)));
  for (std::size_t i = 0; i < parms.size(); ++i) {
    std::strcpy(m.macroParms.macroParmList[i].name, parms[i].first);
    m.macroParms.macroParmList[i].value = parms[i].second;
  }
  return a;
}

// Starts from an action that passes and applies the change last, so the change can override the
// field id or the menu. Replacing the menu requires freeing the old one first.
QZActiveLinkActionStruct Characteristics(std::function<void(QZFieldCharacteristics &)> change) {
  QZActiveLinkActionStruct a = ALKind(QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS);
  a.u.characteristics.fieldId = 536870913;
  a.u.characteristics.charMenu = Text("Menu");
  change(a.u.characteristics);
  return a;
}

TEST_F(ValidateActions, ActiveLinkActionsByKind) {
  struct ALCase {
    const char *name;
    std::function<QZActiveLinkActionStruct()> build;
    std::vector<long> messages;
  };
  // Some rows pin order as well as values. A macro with neither name nor parameter name gives 199
  // and not 196, so parameters are checked before the macro's own name. Field 0 with focus 5 gives
  // 314, so the field id comes before focus. Limits may differ from filters: message texts may
  // have 4095 characters here, not 255, and the prompt type is accepted.
  const std::vector<ALCase> cases = {
      {"kind 0", [] { return ALKind(0); }, {190}},
      {"kind 19", [] { return ALKind(19); }, {190}},
      {"commit", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES); }, {}},
      {"close window", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW); }, {}},
      {"exit guide", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE); }, {}},
      {"prompt", [] { return ALMessage(QZ_MESSAGE_TYPE_PROMPT, 10000, Text("m")); }, {}},
      {"tooltip", [] { return ALMessage(QZ_MESSAGE_TYPE_TOOLTIP, -3, Text("m")); }, {}},
      {"message type 3", [] { return ALMessage(3, 10000, Text("m")); }, {137}},
      {"message type 8", [] { return ALMessage(8, 10000, Text("m")); }, {137}},
      {"message number 9999", [] { return ALMessage(0, 9999, Text("m")); }, {138}},
      {"message text of 4095", [] { return ALMessage(0, 10000, Text(4095)); }, {}},
      {"message text of 4096", [] { return ALMessage(0, 10000, Text(4096)); }, {291}},
      {"message without text", [] { return ALMessage(1, 10000, nullptr); }, {291}},
      {"process of 4097",
       [] {
         QZActiveLinkActionStruct a = ALKind(QZ_ACTIVE_LINK_ACTION_PROCESS);
         a.u.process = Text(4097);
         return a;
       },
       {117}},
      {"null process", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_PROCESS); }, {117}},
      {"set fields empty", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_SET_FIELDS); }, {192}},
      {"DDE without names", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_DDE); }, {237}},
      {"push fields empty", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS); }, {192}},
      {"SQL without command", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_SQL); }, {261}},
      {"automation without server", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_AUTOMATION); }, {8707}},
      {"open window without server", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG); }, {159}},
      {"call guide without server", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_CALL_GUIDE); }, {159}},
      {"guide label missing", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL); }, {8723}},
      {"wait without title", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_WAIT); }, {8725}},
      {"goto tag 0", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_GOTO_ACTION); }, {8724}},
      {"service without server", [] { return ALKind(QZ_ACTIVE_LINK_ACTION_SERVICE); }, {159}},
      {"service without form",
       [] {
         QZActiveLinkActionStruct a = ALKind(QZ_ACTIVE_LINK_ACTION_SERVICE);
         // With the server name in place the check that gives 159 is passed, and the missing form
         // is the next thing reported.
         std::strcpy(a.u.serviceAction.serverName, "srv");
         return a;
       },
       {151}},
      {"macro", [] { return Macro("M", "text", {{"p", Text("v")}}); }, {}},
      {"macro without name", [] { return Macro("", "text", {}); }, {196}},
      {"macro with empty text", [] { return Macro("M", "", {}); }, {196}},
      {"macro without text", [] { return Macro("M", nullptr, {}); }, {196}},
      {"macro without name, parameter without name", [] { return Macro("", "t", {{"", Text("v")}}); }, {199}},
      {"macro parameter value of 256", [] { return Macro("", "t", {{"p", Text(256)}}); }, {200}},
      {"macro parameter value of 255", [] { return Macro("M", "t", {{"p", Text(255)}}); }, {}},
      {"macro parameter count without array",
       [] {
         // Macro() always allocates an array, so it has to be freed before the pointer is cleared.
         // The count of 1 is set last to make the contradiction the row is about.
         QZActiveLinkActionStruct a = Macro("M", "t", {});
         std::free(a.u.macro.macroParms.macroParmList);
         a.u.macro.macroParms.macroParmList = nullptr;
         a.u.macro.macroParms.numItems = 1;
         return a;
       },
       {165}},
      {"field characteristics", [] { return Characteristics([](QZFieldCharacteristics &) {}); }, {}},
      {"characteristics of field 0", [] { return Characteristics([](QZFieldCharacteristics &c) { c.fieldId = 0; c.focus = 5; }); }, {314}},
      {"characteristics menu of 255",
       [] { return Characteristics([](QZFieldCharacteristics &c) { std::free(c.charMenu); c.charMenu = Text(255); }); }, {103}},
      {"characteristics focus 2", [] { return Characteristics([](QZFieldCharacteristics &c) { c.focus = 2; }); }, {227}},
      {"characteristics access 4", [] { return Characteristics([](QZFieldCharacteristics &c) { c.accessOption = 4; }); }, {228}},
      {"characteristics access 3", [] { return Characteristics([](QZFieldCharacteristics &c) { c.accessOption = 3; c.focus = 1; }); }, {}},
      {"characteristics props without array ends before focus",
       [] { return Characteristics([](QZFieldCharacteristics &c) { c.props.numItems = 1; c.focus = 7; }); }, {165}},
  };
  for (const ALCase &c : cases) {
    SCOPED_TRACE(c.name);
    ClearStatus();
    QZActiveLinkActionStruct a = c.build();
    /* A count without array must not reach the release routine. */
    bool noProps = a.action == QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS && a.u.characteristics.props.propList == nullptr;
    // The kind is tested first because the details share one union; reading macro members of
    // another kind would look at unrelated data. Both flags are taken before validation, but the
    // counts are reset only after it, since the validator has to see the count of 1 to answer 165.
    bool noParms = a.action == QZ_ACTIVE_LINK_ACTION_MACRO && a.u.macro.macroParms.macroParmList == nullptr;
    int rc = ValidateQZActiveLinkActionStruct(&a, &status_);
    if (noProps) a.u.characteristics.props.numItems = 0;
    if (noParms) a.u.macro.macroParms.numItems = 0;
    FreeQZActiveLinkActionStruct(&a, QZ_FALSE);
    // The check can follow the release because it needs only the return code and the status list,
    // neither of which lives in the action.
    Expect(rc, c.messages);
  }
}

TEST_F(ValidateActions, ActiveLinkRewrites) {
  /* A macro parameter without value gets an empty text. */
  QZActiveLinkActionStruct m = Macro("M", "t", {{"a", Text("1")}, {"b", nullptr}});
  // The first parameter has a value and the second has none, so the check must go through the list
  // and fill in the gap at index 1.
  EXPECT_EQ(ValidateQZActiveLinkActionStruct(&m, &status_), 0);
  ASSERT_NE(m.u.macro.macroParms.macroParmList[1].value, nullptr);
  EXPECT_STREQ(m.u.macro.macroParms.macroParmList[1].value, "");
  FreeQZActiveLinkActionStruct(&m, QZ_FALSE);

  /* No memory for it: 154, the value stays missing. */
  m = Macro("M", "t", {{"b", nullptr}});
  // Armed after Macro() has built the action, so the first allocation to fail is the validator's
  // own for the empty value.
  qz::SetAllocFailAt(1);
  EXPECT_EQ(ValidateQZActiveLinkActionStruct(&m, &status_), 2);
  qz::SetAllocFailAt(0);
  // No ClearStatus() is needed before this: the validation above passed and added nothing, so 154
  // must stand alone.
  EXPECT_EQ(Added(), std::vector<long>{154});
  EXPECT_EQ(m.u.macro.macroParms.macroParmList[0].value, nullptr);
  FreeQZActiveLinkActionStruct(&m, QZ_FALSE);

  /* A field-characteristics action that passed gets an empty menu name;
   * one that failed keeps it missing. */
  ClearStatus();
  QZActiveLinkActionStruct c = Characteristics([](QZFieldCharacteristics &f) {
    std::free(f.charMenu);
    f.charMenu = nullptr;
  });
  EXPECT_EQ(ValidateQZActiveLinkActionStruct(&c, &status_), 0);
  // The empty menu name now belongs to the action. It is freed with std::free a few lines below,
  // so the validator has to allocate it from the same heap.
  ASSERT_NE(c.u.characteristics.charMenu, nullptr);
  EXPECT_STREQ(c.u.characteristics.charMenu, "");
  // Focus 3 is out of range and makes the same action fail. The menu is set back to null to see
  // whether a failing check fills it in: it must not, unlike the notify subject, which is replaced
  // before the later checks run.
  c.u.characteristics.focus = 3;
  std::free(c.u.characteristics.charMenu);
  c.u.characteristics.charMenu = nullptr;
  EXPECT_EQ(ValidateQZActiveLinkActionStruct(&c, &status_), 2);
  EXPECT_EQ(c.u.characteristics.charMenu, nullptr);
  FreeQZActiveLinkActionStruct(&c, QZ_FALSE);

  /* An active-link call guide keeps its empty server name and fails. */
  ClearStatus();
  QZActiveLinkActionStruct g = ALKind(QZ_ACTIVE_LINK_ACTION_CALL_GUIDE);
  // The guide name is given, so the expected 159 can only be about the empty server name.
  std::strcpy(g.u.callGuide.guideName, "G");
  EXPECT_EQ(ValidateQZActiveLinkActionStruct(&g, &status_), 2);
  EXPECT_STREQ(g.u.callGuide.serverName, "");
  EXPECT_EQ(Added(), std::vector<long>{159});
}

TEST_F(ValidateActions, NullStatusListStillFails) {
  // Kind 0 and an empty list are sure failures. With no status list to take the message, the
  // return code is the caller's only sign of the error, so it must still be 2.
  QZFilterActionStruct a = Kind(0);
  EXPECT_EQ(ValidateQZFilterActionStruct(&a, QZ_FALSE, QZ_FALSE, nullptr), 2);
  QZActiveLinkActionList l{};
  EXPECT_EQ(ValidateQZActiveLinkActionList(&l, nullptr), 2);
}

TEST_F(ValidateActions, NotifyUserMeasuredInServerCodeSet) {
  // The two code sets must differ for this test to mean anything, and they must be set before the
  // validator runs.
  session_->clientCodeSet = 0;
  session_->serverCodeSet = 65;
  QZFilterActionStruct a = NotifyWith([](QZFilterActionNotify &n) {
    std::free(n.user);
    // Measured as given, 150 bytes would fit, since only a user of 256 is known to give 202. Each
    // byte becomes two in the server's code set, 150 * 2 = 300, so the expected 202 shows that the
    // length is taken after conversion.
    n.user = Text(150, '\xE9'); /* 150 bytes, 300 in UTF-8 */
  });
  Expect(CheckFilter(a, false, false, &status_), {202});
}

}  // namespace
