/*
 * The record converters between versions 12, 13 and 14 on their own:
 * requests that go down and back up come out as they went in (apart from
 * the members only the newer layout has), the limit list goes down as a
 * copy, service actions leave filter and escalation lists as the older
 * servers expect, a long process command is cut at a whole character, and
 * each Reset routine copies back exactly the members it lists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/clean_11.h"
#include "apisrv/clean_12.h"
#include "apisrv/clean_13_14.h"
#include "apisrv/convert_12_14.h"
#include "apisrv/resets_12_14.h"
#include "base/qz_alloc.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using wiretest::Bytes;
using wiretest::P;

// The records declare their texts as char *, so the literals need the const cast. Nothing may
// write to or free a text set this way. A record filled with it can therefore be released whole
// only after Decoded has turned it into heap members.
char *S(const char *text) { return const_cast<char *>(text); }

// The XDR procedures take a non-const record for both directions, hence the cast; encoding is only
// meant to read it. The check is an EXPECT because ASSERT macros return without a value and cannot
// stand in a function that returns Bytes. A failed encoding is thus reported and the caller goes
// on.
Bytes Encoded(XdrProc proc, const void *record) {
  Bytes b;
  EXPECT_TRUE(wiretest::Encode(proc, const_cast<void *>(record), &b, 1u << 16));
  return b;
}

// Works on any record that has these three members, whatever its version. The change diary is an
// empty text and not a null pointer.
template <class T>
void Texts(T *r) {
  r->helpText = S("help");
  r->owner = S("Demo");
  r->changeDiary = S("");
}

// Fills the members that the create and set requests have in common; the caller adds its own
// afterwards. Data type 4 and the charLimits arm belong together, since the converters and the
// encoder pick the union arm by dataType. The last two limit members are 0 here because this
// record has to survive a round trip, while the tests that only go down set them to 1 and 2.
template <class T>
void FieldRequest(T *r) {
  r->control.cacheId = 3;
  r->schema = S("Form");
  r->fieldId = 536870920;
  r->fieldName = S("Summary");
  r->option = 1;
  r->createMode = 2;
  Texts(r);
  r->limit.dataType = 4;
  r->limit.QzFieldLimitStruct14_u.charLimits = {254, 1, 2, {}, S("A%"), 3, 0, 0};
}

// Fills what the create and set requests share. The audit record is given real values, so a
// converter that dropped or reordered it on the way would change the encoded bytes that RoundTrip
// compares.
template <class T>
void FormRequest(T *r) {
  r->name = S("Form");
  r->defaultVui = S("");
  Texts(r);
  r->auditInfo = {1, 2, "AuditForm", {}, 0};
}

// The request stores only a pointer to the action, so the action belongs to the caller and must
// outlive the request. Kind 3 selects the process arm of the union. Calling this twice with the
// same action is harmless, as it writes the same values again.
template <class T>
void ActiveLinkRequest(T *r, QzActiveLinkActionStruct14 *action) {
  r->control.cacheId = 4;
  r->name = S("Lookup");
  r->order = 7;
  r->executeMask = 1;
  Texts(r);
  action->action = 3;
  action->QzActiveLinkActionStruct14_u.process = S("run it");
  r->actionList = {1, action};
}

// The version-13 filter requests already use the version-10 action struct, so this takes another
// action type than ActiveLinkRequest does. As there, the caller owns the action and the request
// points at it.
template <class T>
void FilterRequest(T *r, QzFilterActionStruct10 *action) {
  r->name = S("F1");
  r->order = 500;
  r->opSet = 2;
  Texts(r);
  action->action = 3;
  action->QzFilterActionStruct10_u.process = S("cmd");
  r->actionList = {1, action};
}

/* Down, then up: the newer record comes back byte for byte on the wire.
 * Members only the newer layout has are left zero in `newer`. */
template <class Newer, class Older>
void RoundTrip(const char *family, const Newer &newer, XdrBool (*xdrNewer)(XdrStream *, Newer *),
               uint32_t (*down)(const Newer *, Older *), uint32_t (*up)(const Older *, Newer *),
               const std::function<void(Older *, Newer *)> &release = nullptr) {
  // The ASSERTs below leave only this helper, so the remaining families still run after one fails.
  // The trace puts the family's name on each failure, which the shared source lines could not tell
  // apart.
  SCOPED_TRACE(family);
  // Taken before any conversion, so the same bytes serve as the expected value for the record that
  // came back and for the source. Comparing encodings looks at contents, where a comparison of raw
  // memory would also see differing array addresses and padding.
  const Bytes before = Encoded(P(xdrNewer), &newer);
  Older older = {};
  ASSERT_EQ(down(&newer, &older), 0u);
  Newer back = {};
  ASSERT_EQ(up(&older, &back), 0u);
  EXPECT_EQ(Encoded(P(xdrNewer), &back), before);
  /* The source was not touched. */
  EXPECT_EQ(Encoded(P(xdrNewer), &newer), before);
  // Needed just for the families whose converters allocate an array. The others pass nothing, and
  // the empty std::function tests false.
  if (release) release(&older, &back);
}

// Runs the round trip for forms, fields, active links, filters and entries. Some pairs cross two
// versions at once (14 to 12), others one (14 to 13, 13 to 12), depending on which layouts a
// family has converters for.
TEST(Convert12To14, RequestsGoDownAndComeBackAsTheyWere) {
  wiretest::TestSession ts;
  QzCreateField14In createField = {};
  FieldRequest(&createField);
  createField.dataType = 4;
  createField.reservedIdOK = 1;
  RoundTrip("create field", createField, xdr_QzCreateField14In, V14ToV12QzCreateFieldIn, V12ToV14QzCreateFieldIn);
  QzSetField14In setField = {};
  FieldRequest(&setField);
  setField.mask = 7;
  // Replaces the character limit that FieldRequest stored, so that a second union arm makes the
  // trip. The type and the arm have to change together: 43 with charLimits still in place would be
  // read as display limits.
  setField.limit.dataType = 43;
  setField.limit.QzFieldLimitStruct14_u.displayLimits = {80, 0};
  RoundTrip("set field", setField, xdr_QzSetField14In, V14ToV12QzSetFieldIn, V12ToV14QzSetFieldIn);

  QzCreateSchema14In createForm = {};
  FormRequest(&createForm);
  RoundTrip("create form", createForm, xdr_QzCreateSchema14In, V14ToV12QzCreateSchemaIn, V12ToV14QzCreateSchemaIn);
  QzSetSchema14In setForm = {};
  FormRequest(&setForm);
  setForm.newName = S("Renamed");
  setForm.mask = 8193;
  setForm.setOption = 1;
  RoundTrip("set form", setForm, xdr_QzSetSchema14In, V14ToV12QzSetSchemaIn, V12ToV14QzSetSchemaIn);

  // One action object serves both active link requests. That works because the converters leave
  // the source as it was, which RoundTrip checks by encoding it again.
  QzActiveLinkActionStruct14 action = {};
  QzCreateActiveLink14In createLink = {};
  ActiveLinkRequest(&createLink, &action);
  RoundTrip("create active link", createLink, xdr_QzCreateActiveLink14In, V14ToV13QzCreateActiveLinkIn,
            V13ToV14QzCreateActiveLinkIn);
  QzSetActiveLink14In setLink = {};
  ActiveLinkRequest(&setLink, &action);
  setLink.newName = S("Lookup2");
  RoundTrip("set active link", setLink, xdr_QzSetActiveLink14In, V14ToV13QzSetActiveLinkIn,
            V13ToV14QzSetActiveLinkIn);

  QzFilterActionStruct10 filterAction = {};
  QzCreateFilter13In createFilter = {};
  FilterRequest(&createFilter, &filterAction);
  RoundTrip("create filter", createFilter, xdr_QzCreateFilter13In, V13ToV12QzCreateFilterIn,
            V12ToV13QzCreateFilterIn);
  QzSetFilter13In setFilter = {};
  FilterRequest(&setFilter, &filterAction);
  setFilter.newName = S("F2");
  RoundTrip("set filter", setFilter, xdr_QzSetFilter13In, V13ToV12QzSetFilterIn, V12ToV13QzSetFilterIn);

  QzIWfSetEntry13In setEntry = {};
  setEntry.schema = S("Form");
  RoundTrip("set entry", setEntry, xdr_QzIWfSetEntry13In, V13ToV12QzIWfSetEntryIn, V12ToV13QzIWfSetEntryIn);
  QzIWfSetCurrEntry13In setCurrent = {};
  RoundTrip("set current entry", setCurrent, xdr_QzIWfSetCurrEntry13In, V13ToV12QzIWfSetCurrEntryIn,
            V12ToV13QzIWfSetCurrEntryIn);

  // Two different arms in one list, so the converters have to choose by dataType for each item and
  // not once for the list. The negative lower bound -5 also checks that signed limits keep their
  // sign.
  QzFieldLimitStruct14 limits[2] = {};
  limits[0].dataType = 4;
  limits[0].QzFieldLimitStruct14_u.charLimits = {10, 0, 0, {}, S(""), 0, 0, 0};
  limits[1].dataType = 2;
  limits[1].QzFieldLimitStruct14_u.intLimits = {-5, 5};
  // The generic lambda serves the create and the set family. It frees the two arrays the
  // converters allocated and nothing inside them, because the pattern text is still the caller's
  // literal. The version-13 request holds a version-12 limit list, hence the 12 in the member name
  // of the older record.
  auto freeLimits = [](auto *older, auto *back) {
    std::free(older->limitList.QzFieldLimitList12_val);
    std::free(back->limitList.QzFieldLimitList14_val);
  };
  QzCreateMultipleFields14In createMany = {};
  createMany.schema = S("Form");
  createMany.limitList = {2, limits};
  // The record types are spelled out because a lambda is not a std::function and template
  // deduction through that parameter would fail. With both arguments given, the lambda is
  // converted instead. The calls that leave out the release argument can still deduce them.
  RoundTrip<QzCreateMultipleFields14In, QzCreateMultipleFields13In>(
      "create multiple fields", createMany, xdr_QzCreateMultipleFields14In, V14ToV13QzCreateMultipleFieldsIn,
      V13ToV14QzCreateMultipleFieldsIn, freeLimits);
  QzSetMultipleFields14In setMany = {};
  setMany.schema = S("Form");
  setMany.limitList = {2, limits};
  RoundTrip<QzSetMultipleFields14In, QzSetMultipleFields13In>("set multiple fields", setMany,
                                                             xdr_QzSetMultipleFields14In,
                                                             V14ToV13QzSetMultipleFieldsIn,
                                                             V13ToV14QzSetMultipleFieldsIn, freeLimits);
}

/* The limits go down as a copy: the caller's list keeps count and array,
 * so a second conversion (a retry after a reconnect) sends the same. */
TEST(Convert12To14, LimitListGoesDownAsACopy) {
  wiretest::TestSession ts;
  QzFieldLimitStruct14 limits[1] = {};
  limits[0].dataType = 4;
  limits[0].QzFieldLimitStruct14_u.charLimits = {10, 0, 0, {}, S("x"), 0, 1, 2};
  const QzFieldLimitList14 caller = {1, limits};
  Bytes first;
  // The first pass records the encoding and the second is compared with it; on the first pass that
  // comparison holds trivially. Had the first conversion altered the caller's count, array or
  // items, the second would send other bytes.
  for (int attempt = 0; attempt < 2; ++attempt) {
    QzFieldLimitList12 sent = {};
    ASSERT_EQ(V14ToV12QzFieldLimitList(&caller, &sent), 0u);
    ASSERT_EQ(sent.QzFieldLimitList12_len, 1u);
    // The two arrays have unrelated struct types, so their addresses can be compared only as void
    // pointers.
    EXPECT_NE(static_cast<void *>(sent.QzFieldLimitList12_val), static_cast<void *>(limits));
    const Bytes now = Encoded(P(xdr_QzFieldLimitList12), &sent);
    if (attempt == 0) first = now;
    EXPECT_EQ(now, first);
    // Just the array is the copy's own. The pattern inside it is the literal "x" of the source and
    // must not be freed.
    std::free(sent.QzFieldLimitList12_val);
  }
  EXPECT_EQ(caller.QzFieldLimitList14_len, 1u);
  EXPECT_EQ(caller.QzFieldLimitList14_val, limits);

  /* Up: an empty list has no array; a bad item empties the destination. */
  QzFieldLimitList12 none = {0, nullptr};
  QzFieldLimitList14 up = {};
  ASSERT_EQ(V12ToV14QzFieldLimitList(&none, &up), 0u);
  EXPECT_EQ(up.QzFieldLimitList14_val, nullptr);
  QzFieldLimitStruct12 bad[1] = {};
  bad[0].dataType = 99;
  QzFieldLimitList12 badList = {1, bad};
  // `up` is reused from the empty-list case. Data type 99 is not a known limit, so the conversion
  // stops with 310 and leaves a count of 0, and a caller that ignores the code does not walk
  // half-converted items.
  EXPECT_EQ(V12ToV14QzFieldLimitList(&badList, &up), 310u);
  EXPECT_EQ(up.QzFieldLimitList14_len, 0u);
  // A null source list is an error here, 233, and is told apart from an empty list, which converts
  // with 0.
  EXPECT_EQ(V14ToV12QzFieldLimitList(nullptr, &none), 233u);
}

/* A service action with assignment lists the decoder allocated. */
void ServiceAction(QzFilterActionStruct14 *a) {
  // The test arrays are declared without initial values, so the whole struct is cleared first;
  // otherwise the union would hold stray pointers. The two lists come from the heap because the
  // reply converters and RemoveSvcActionFromList release them, which stack or literal storage
  // would not survive.
  std::memset(a, 0, sizeof *a);
  a->action = 12;
  QzSvcActionStruct14 &svc = a->QzFilterActionStruct14_u.serviceAction;
  svc.inputValueFieldPairs = {1, static_cast<QzFieldAssignStruct8 *>(qz::Calloc(1, sizeof(QzFieldAssignStruct8)))};
  svc.outputValueFieldPairs = {1, static_cast<QzFieldAssignStruct8 *>(qz::Calloc(1, sizeof(QzFieldAssignStruct8)))};
}
// The command is stored as given and not copied. Tests can therefore expect the very same pointer
// in a converted action, and must not free it.
void Process(QzFilterActionStruct14 *a, const char *command) {
  std::memset(a, 0, sizeof *a);
  a->action = 3;
  a->QzFilterActionStruct14_u.process = S(command);
}

TEST(Convert12To14, ServiceActionsLeaveFilterAndEscalationLists) {
  /* A filter: the service action in the middle becomes note 10000. */
  QzFilterActionStruct14 actions[3];
  Process(&actions[0], "one");
  ServiceAction(&actions[1]);
  Process(&actions[2], "two");
  QzGetFilter14Out filter = {};
  filter.actionList = {3, actions};
  QzGetFilter13Out older = {};
  // Replies may be consumed by the conversion, unlike requests: the source here is non-const and
  // its action array is rewritten in place.
  ASSERT_EQ(V14ToV13QzGetFilterOut(&filter, &older), 0u);
  ASSERT_EQ(older.actionList.QzFilterActionList10_len, 3u);
  // A filter keeps its count. Of {"one", service, "two"} the middle item is replaced at index 1,
  // and "two" is still at index 2, so the positions of the other actions do not shift.
  const QzFilterActionStruct10 &note = older.actionList.QzFilterActionList10_val[1];
  EXPECT_EQ(note.action, 2u);
  EXPECT_EQ(note.QzFilterActionStruct10_u.message.messageType, 0u);
  EXPECT_EQ(note.QzFilterActionStruct10_u.message.messageNum, 10000);
  EXPECT_STREQ(note.QzFilterActionStruct10_u.message.messageText,
               "Service Action Capability not supported by this QZ System client");
  EXPECT_STREQ(older.actionList.QzFilterActionList10_val[2].QzFilterActionStruct10_u.process, "two");
  // The note was written into the source's own array, so its allocated text is reached through
  // actions[1], now by way of the message arm. The assignment lists need no free here, since the
  // conversion released them when it replaced the action.
  std::free(actions[1].QzFilterActionStruct14_u.message.messageText);

  /* An escalation: it goes, the others keep their order; two in a row go. */
  QzFilterActionStruct14 esc[5];
  // One array backs both lists: the first three items are the action list and the last two, from
  // esc + 3, the else list. {"one", service, "two"} shrinks from 3 to 2. {service, service}
  // shrinks from 2 to 0, which needs the slot just filled to be looked at again; stepping past it
  // would leave the second service action behind.
  Process(&esc[0], "one");
  ServiceAction(&esc[1]);
  Process(&esc[2], "two");
  ServiceAction(&esc[3]);
  ServiceAction(&esc[4]);
  QzGetEscalation14Out escalation = {};
  escalation.actionList = {3, esc};
  escalation.elseList = {2, esc + 3};
  QzGetEscalation12Out escalation12 = {};
  ASSERT_EQ(V14ToV12QzGetEscalationOut(&escalation, &escalation12), 0u);
  ASSERT_EQ(escalation12.actionList.QzFilterActionList10_len, 2u);
  EXPECT_STREQ(escalation12.actionList.QzFilterActionList10_val[0].QzFilterActionStruct10_u.process, "one");
  EXPECT_STREQ(escalation12.actionList.QzFilterActionList10_val[1].QzFilterActionStruct10_u.process, "two");
  EXPECT_EQ(escalation12.elseList.QzFilterActionList10_len, 0u);

  /* Any other number only releases the assignment lists. */
  QzFilterActionStruct14 kept[1];
  ServiceAction(&kept[0]);
  QzFilterActionList14 list = {1, kept};
  // Called with 5 the list keeps its count of 1 and its entry, but the entry's assignment pointers
  // are freed and set to null. The test therefore has nothing of `kept` left to free.
  EXPECT_EQ(RemoveSvcActionFromList(&list, 5), 0u);
  EXPECT_EQ(list.QzFilterActionList14_len, 1u);
  EXPECT_EQ(kept[0].QzFilterActionStruct14_u.serviceAction.inputValueFieldPairs.QzFieldAssignList8_val, nullptr);
  // A null list is accepted and returns 0, in contrast to the list converters, which answer null
  // with 233.
  EXPECT_EQ(RemoveSvcActionFromList(nullptr, 3), 0u);
}

/* Requests keep the caller's lists: only a list holding service actions is
 * rebuilt, in a new array (without a room) that the caller frees; the
 * service actions keep their assignment lists. */
/* A service action whose two assignments encode (a value of no type). */
void EncodableServiceAction(QzFilterActionStruct14 *a) {
  // ServiceAction leaves assignType at 0 in both assignments. Setting it to 1 lets the requests be
  // encoded before and after the conversion, and lets the lists be released through their XDR
  // procedure at the end of the test.
  ServiceAction(a);
  QzSvcActionStruct14 &svc = a->QzFilterActionStruct14_u.serviceAction;
  svc.inputValueFieldPairs.QzFieldAssignList8_val[0].assignment.assignType = 1;
  svc.outputValueFieldPairs.QzFieldAssignList8_val[0].assignment.assignType = 1;
}

TEST(Convert12To14, ServiceActionsLeaveFilterAndEscalationRequestsInNewLists) {
  wiretest::TestSession ts;
  QzFilterActionStruct14 actions[3];
  Process(&actions[0], "one");
  EncodableServiceAction(&actions[1]);
  Process(&actions[2], "two");
  QzFilterActionStruct14 plain[1];
  Process(&plain[0], "else");
  QzCreateFilter14In filter = {};
  filter.name = S("F1");
  filter.actionList = {3, actions};
  // The else list has no service action, which makes it the control case: it has to be passed on
  // as it is, while the action list next to it is rebuilt.
  filter.elseList = {1, plain};
  filter.errorFilterName = S("Handler");
  Texts(&filter);
  const Bytes before = Encoded(P(xdr_QzCreateFilter14In), &filter);
  QzCreateFilter13In filter13 = {};
  // Starts at 9 so that a converter that never wrote the count could not pass by chance.
  uint32_t removed = 9;
  // The null argument is the room. Without one the rebuilt list comes from the heap and has to be
  // freed by the caller, as happens at the end of this part.
  ASSERT_EQ(V14ToV13QzCreateFilterIn(&filter, &filter13, nullptr, &removed), 0u);
  EXPECT_EQ(removed, 1u);
  EXPECT_EQ(Encoded(P(xdr_QzCreateFilter14In), &filter), before);
  // The encoded bytes already match; this also makes sure that the pointer itself is still there,
  // because the test releases these lists through the source actions later on.
  ASSERT_NE(actions[1].QzFilterActionStruct14_u.serviceAction.inputValueFieldPairs.QzFieldAssignList8_val, nullptr);
  ASSERT_EQ(filter13.actionList.QzFilterActionList10_len, 3u);
  EXPECT_NE(static_cast<void *>(filter13.actionList.QzFilterActionList10_val), static_cast<void *>(actions));
  const QzFilterActionStruct10 &note = filter13.actionList.QzFilterActionList10_val[1];
  EXPECT_EQ(note.action, 2u);
  EXPECT_EQ(note.QzFilterActionStruct10_u.message.messageNum, 10000);
  // The new array is a shallow copy: its items point at the caller's texts. Freeing the array is
  // right, while freeing a process text through it would take it from the request.
  EXPECT_EQ(filter13.actionList.QzFilterActionList10_val[2].QzFilterActionStruct10_u.process,
            actions[2].QzFilterActionStruct14_u.process);
  // The same array under the older type, with no copy made. It must not be freed through filter13.
  EXPECT_EQ(static_cast<void *>(filter13.elseList.QzFilterActionList10_val), static_cast<void *>(plain));
  EXPECT_STREQ(filter13.errorFilterName, "Handler");
  EXPECT_FALSE(Encoded(P(xdr_QzCreateFilter13In), &filter13).empty());
  // The text goes before the array because `note` is a reference into that array and would dangle
  // once it is freed. The text is new memory made for the note; the other items' texts belong to
  // the request.
  std::free(note.QzFilterActionStruct10_u.message.messageText);
  std::free(filter13.actionList.QzFilterActionList10_val);

  /* An escalation's go, two in a row included; the room holds the lists. */
  QzFilterActionStruct14 esc[5];
  Process(&esc[0], "one");
  EncodableServiceAction(&esc[1]);
  Process(&esc[2], "two");
  EncodableServiceAction(&esc[3]);
  EncodableServiceAction(&esc[4]);
  QzSetEscalation14In escalation = {};
  escalation.name = S("E1");
  Texts(&escalation);
  escalation.actionList = {3, esc};
  escalation.elseList = {2, esc + 3};
  // The size is asked for with both lists, because one room has to hold what is rebuilt from
  // either. ActionRoom is a pair of pointers, the next free byte and the end. The converted lists
  // live inside this buffer, so it must outlive escalation12, and they are not freed one by one.
  std::vector<char> buffer(qz::apisrv::V14ToV13FilterActionsRoom(&escalation.actionList, &escalation.elseList));
  ActionRoom room = {buffer.data(), buffer.data() + buffer.size()};
  QzSetEscalation12In escalation12 = {};
  ASSERT_EQ(V14ToV12QzSetEscalationIn(&escalation, &escalation12, &room, &removed), 0u);
  // The count covers both lists: one service action from the action list and two from the else
  // list.
  EXPECT_EQ(removed, 3u);
  ASSERT_EQ(escalation12.actionList.QzFilterActionList10_len, 2u);
  EXPECT_STREQ(escalation12.actionList.QzFilterActionList10_val[0].QzFilterActionStruct10_u.process, "one");
  EXPECT_STREQ(escalation12.actionList.QzFilterActionList10_val[1].QzFilterActionStruct10_u.process, "two");
  EXPECT_EQ(escalation12.elseList.QzFilterActionList10_len, 0u);
  // The request keeps its count of 3 and its last service action even though the older record now
  // has 2 and 0. A retry can convert the same request again.
  EXPECT_EQ(escalation.actionList.QzFilterActionList14_len, 3u);
  EXPECT_EQ(esc[4].action, 12u);
  EXPECT_FALSE(Encoded(P(xdr_QzSetEscalation12In), &escalation12).empty());

  /* A room too small: 154, and the target's lists empty. */
  ActionRoom tight = {buffer.data(), buffer.data() + 8};
  // Eight bytes cannot hold the two actions that would be kept. escalation12 and `removed` still
  // carry the results of the successful call, 2 actions and 3 removed, so this shows that a
  // failure clears both and leaves no pointer into the room from before.
  EXPECT_EQ(V14ToV12QzSetEscalationIn(&escalation, &escalation12, &tight, &removed), 154u);
  EXPECT_EQ(escalation12.actionList.QzFilterActionList10_val, nullptr);
  EXPECT_EQ(removed, 0u);
  // The request conversions took nothing from the source, so all four service actions still own
  // their two lists. They are released here through the XDR procedure, which frees the array
  // together with what the assignments hold.
  for (QzFilterActionStruct14 *a : {&actions[1], &esc[1], &esc[3], &esc[4]}) {
    auto &svc = a->QzFilterActionStruct14_u.serviceAction;
    wiretest::Free(P(xdr_QzFieldAssignList8), &svc.inputValueFieldPairs);
    wiretest::Free(P(xdr_QzFieldAssignList8), &svc.outputValueFieldPairs);
  }
}

TEST(Convert12To14, ActiveLinkReplyToVersion13CutsALongCommand) {
  // The text is 254 + 2 + 44 = 300 bytes. With at most 255 bytes kept, a plain cut would fall
  // between the two bytes of the character at offset 254, since 254 + 2 = 256. The cut therefore
  // steps back to 254.
  const std::string longCommand = std::string(254, 'a') + "\xc3\xa9" + std::string(44, 'b');
  QzActiveLinkActionStruct14 actions[2] = {};
  actions[0].action = 3;
  // The long command is on the heap because the reply conversion hands its texts over and the test
  // frees the one it gets back. The extra zeroed byte is the terminator, as the memcpy below
  // copies the text without it. The second command is short enough to pass unchanged and can stay
  // a literal.
  actions[0].QzActiveLinkActionStruct14_u.process = static_cast<char *>(qz::Calloc(1, longCommand.size() + 1));
  std::memcpy(actions[0].QzActiveLinkActionStruct14_u.process, longCommand.c_str(), longCommand.size());
  actions[1].action = 3;
  actions[1].QzActiveLinkActionStruct14_u.process = S("short");
  QzGetActiveLink14Out reply = {};
  reply.actionList = {2, actions};
  QzGetActiveLink13Out older = {};
  ASSERT_EQ(V14ToV13QzGetActiveLinkOut(&reply, &older), 0u);
  ASSERT_EQ(older.actionList.QzActiveLinkActionList13_len, 2u);
  const char *cut = older.actionList.QzActiveLinkActionList13_val[0].QzActiveLinkActionStruct13_u.process;
  /* 254 bytes kept: the two-byte character at 255 would not fit whole. */
  EXPECT_EQ(std::string(cut), std::string(254, 'a'));
  EXPECT_STREQ(older.actionList.QzActiveLinkActionList13_val[1].QzActiveLinkActionStruct13_u.process, "short");
  /* The source's actions are cleared; its array stays. */
  EXPECT_EQ(actions[0].action, 0u);
  EXPECT_EQ(actions[1].QzActiveLinkActionStruct14_u.process, nullptr);
  // The text first, then the array that pointed to it. The array was allocated by the conversion,
  // while the source's array is on the stack.
  std::free(const_cast<char *>(cut));
  std::free(older.actionList.QzActiveLinkActionList13_val);
}

/* A record decoded onto the heap, as a stub would hand it over. */
template <class T>
void Decoded(XdrBool (*xdr)(XdrStream *, T *), T *record, T *heap) {
  *heap = T{};
  // Encoding and decoding turns a record built from literals and stack arrays into one whose
  // members are all heap memory, so Clean and Free routines can run on it. The target is zeroed
  // first so that the decoder meets no stray pointers. A failure leaves just this helper, not the
  // calling test.
  ASSERT_TRUE(wiretest::Decode(P(xdr), Encoded(P(xdr), record), heap));
}

// One heap assignment for field 7, of type 1 with a value of data type 0, so that it can be
// encoded. The caller has to free it.
QzFieldAssignStruct8 *Assignments() {
  auto *a = static_cast<QzFieldAssignStruct8 *>(qz::Calloc(1, sizeof(QzFieldAssignStruct8)));
  a->fieldId = 7;
  a->assignment.assignType = 1;
  a->assignment.QzAssignStruct8_u.value.dataType = 0;
  return a;
}

/* Version-13 reply lowered to version 12: the service action becomes the
 * warning message action 96; the source keeps its own. The version-13
 * record is then cleaned (twice: nothing freed twice) and the version-12
 * record released whole: under ASan every member is freed exactly once and
 * nothing leaks. */
TEST(Convert12To14, ActiveLinkReplyToVersion12ReplacesTheServiceAction) {
  wiretest::TestSession ts;
  // Three cases in one list: kind 18 has to be replaced, kind 11 carries no data here, and kind 3
  // has a text that is passed on. The second, empty list checks that the outer list keeps its
  // length.
  QzActiveLinkActionStruct13 actions[3] = {};
  actions[0].action = 18;
  QzActiveLinkSvcActionStruct13 &svc = actions[0].QzActiveLinkActionStruct13_u.serviceAction;
  std::strcpy(svc.formName, "Svc");
  svc.inputValueFieldPairs = {1, Assignments()};
  actions[1].action = 11;
  actions[2].action = 3;
  actions[2].QzActiveLinkActionStruct13_u.process = S("run it");
  QzGetMultipleActiveLinks13Out sent = {};
  QzActiveLinkActionList13 lists[2] = {{3, actions}, {0, nullptr}};
  sent.actionListList = {2, lists};
  QzGetMultipleActiveLinks13Out reply;
  Decoded(xdr_QzGetMultipleActiveLinks13Out, &sent, &reply);
  // `svc` still refers to the stack record, not to the decoded reply. The reply has its own copy
  // of the assignments, so the original can go at once.
  std::free(svc.inputValueFieldPairs.QzFieldAssignList8_val);

  QzGetMultipleActiveLinks12Out older = {};
  ASSERT_EQ(V13ToV12QzGetMultipleActiveLinksOut(&reply, &older), 0u);
  ASSERT_EQ(older.actionListList.QzActiveLinkActionListList10_len, 2u);
  const QzActiveLinkActionList10 &first = older.actionListList.QzActiveLinkActionListList10_val[0];
  ASSERT_EQ(first.QzActiveLinkActionList10_len, 3u);
  // The version-12 record gets 4, a message with number 96, where the reply had 18, and the items
  // after it stay in place. The reply is checked to hold 18 still: its service action has no
  // counterpart in the older record, so the reply has to release it itself.
  EXPECT_EQ(first.QzActiveLinkActionList10_val[0].action, 4u);
  EXPECT_EQ(first.QzActiveLinkActionList10_val[0].QzActiveLinkActionStruct10_u.message.messageNum, 96);
  EXPECT_NE(first.QzActiveLinkActionList10_val[0].QzActiveLinkActionStruct10_u.message.messageText, nullptr);
  EXPECT_EQ(first.QzActiveLinkActionList10_val[1].action, 11u);
  EXPECT_STREQ(first.QzActiveLinkActionList10_val[2].QzActiveLinkActionStruct10_u.process, "run it");
  EXPECT_EQ(reply.actionListList.QzActiveLinkActionListList13_val[0].QzActiveLinkActionList13_val[0].action, 18u);
  // The reply is cleaned before the older record is released, and each takes its own part: the
  // reply its service action, the older record what it was handed. Cleaning sets the count to 0,
  // so the second call finds nothing to free.
  EXPECT_EQ(CleanV13QzGetMultipleActiveLinksOut(&reply), 0);
  EXPECT_EQ(CleanV13QzGetMultipleActiveLinksOut(&reply), 0);
  EXPECT_EQ(reply.actionListList.QzActiveLinkActionListList13_len, 0u);
  /* Everything else of the version-13 reply went down shared. */
  wiretest::Free(P(xdr_QzGetMultipleActiveLinks12Out), &older);
}

/* Replies lowered from version 14, cleaned twice, then the older record
 * released whole: each member is freed once and nothing leaks. */
TEST(Clean13To14, CleanedRecordsShareNothingTwice) {
  wiretest::TestSession ts;
  // Covers a process text and a message text, which both have to move to the older record, and the
  // error name and option lists, which stay with the version-14 reply and are freed by its Clean
  // routine.
  QzActiveLinkActionStruct14 actions[2] = {};
  actions[0].action = 3;
  actions[0].QzActiveLinkActionStruct14_u.process = S("run it");
  actions[1].action = 4;
  actions[1].QzActiveLinkActionStruct14_u.message = {1, 5, S("hello"), 0};
  QzActiveLinkActionList14 lists[1] = {{2, actions}};
  QzGetMultipleActiveLinks14Out sentLinks = {};
  sentLinks.actionListList = {1, lists};
  QzNameType8 names[1] = {"OnError"};
  uint32_t options[1] = {1};
  sentLinks.errorActlinkNameList = {1, names};
  sentLinks.errorActlinkOptionsList = {1, options};
  QzGetMultipleActiveLinks14Out links;
  Decoded(xdr_QzGetMultipleActiveLinks14Out, &sentLinks, &links);
  QzGetMultipleActiveLinks13Out links13 = {};
  ASSERT_EQ(V14ToV13QzGetMultipleActiveLinksOut(&links, &links13), 0u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV14QzGetMultipleActiveLinksOut(&links), 0);
  EXPECT_EQ(links.errorActlinkNameList.QzNameList8_len, 0u);
  // Read after the source was cleaned twice. If Clean had freed the message text as well, this
  // would read released memory, which ASan reports.
  EXPECT_STREQ(links13.actionListList.QzActiveLinkActionListList13_val[0]
                   .QzActiveLinkActionList13_val[1]
                   .QzActiveLinkActionStruct13_u.message.messageText,
               "hello");
  wiretest::Free(P(xdr_QzGetMultipleActiveLinks13Out), &links13);

  // The pattern of the character limit and the two bounds of the decimal limit are allocated texts
  // in different union arms. Both kinds must end up with exactly one owner after the conversion to
  // version 12.
  QzFieldLimitStruct14 limits[2] = {};
  limits[0].dataType = 4;
  limits[0].QzFieldLimitStruct14_u.charLimits = {10, 0, 0, {}, S("[0-9]*"), 0, 1, 2};
  limits[1].dataType = 10;
  limits[1].QzFieldLimitStruct14_u.decimalLimits = {S("0.5"), S("7.25"), 2};
  QzGetMultipleFields14Out sentFields = {};
  sentFields.limitList = {2, limits};
  QzGetMultipleFields14Out fields;
  Decoded(xdr_QzGetMultipleFields14Out, &sentFields, &fields);
  QzGetMultipleFields12Out fields12 = {};
  ASSERT_EQ(V14ToV12QzGetMultipleFieldsOut(&fields, &fields12), 0u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV14QzGetMultipleFieldsOut(&fields), 0);
  EXPECT_STREQ(fields12.limitList.QzFieldLimitList12_val[0].QzFieldLimitStruct12_u.charLimits.pattern, "[0-9]*");
  wiretest::Free(P(xdr_QzGetMultipleFields12Out), &fields12);

  /* A version-12 request lifted to 14 and cleaned: the caller's request
   * keeps every member. */
  QzFieldLimitStruct12 limits12[1] = {};
  // The limits sit on the stack, so a Clean routine that freed the request's array and not the
  // lifted one would fail at once.
  limits12[0].dataType = 2;
  limits12[0].QzFieldLimitStruct12_u.intLimits = {1, 9};
  QzCreateMultipleFields13In request = {};
  request.limitList = {1, limits12};
  QzCreateMultipleFields14In lifted = {};
  ASSERT_EQ(V13ToV14QzCreateMultipleFieldsIn(&request, &lifted), 0u);
  // The lift allocated a version-14 limit array, and that is what gets freed and set to null. The
  // request's pointer is compared afterwards to show that it was not touched.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV14QzCreateMultipleFieldsIn(&lifted), 0);
  EXPECT_EQ(lifted.limitList.QzFieldLimitList14_val, nullptr);
  EXPECT_EQ(request.limitList.QzFieldLimitList12_val, limits12);
}

/* Actions as deep copies: up then down gives the original for the kinds
 * both layouts have; the service action goes down as message 96 and the
 * source keeps its own; a kind the older layout lacks keeps its kind. Both
 * results are released whole and nothing is freed twice or leaks. */
TEST(ConvertActions10To13, DeepCopiesBothWays) {
  wiretest::TestSession ts;
  QzActiveLinkActionStruct10 older[3] = {};
  older[0].action = 3;
  older[0].QzActiveLinkActionStruct10_u.process = S("run it");
  older[1].action = 4;
  older[1].QzActiveLinkActionStruct10_u.message = {1, 5, S("hello"), 0};
  older[2].action = 11;
  const QzActiveLinkActionList10 list10 = {3, older};
  QzActiveLinkActionList13 up = {};
  ASSERT_EQ(V10ToV13QzActiveLinkActionList(&list10, &up), 0u);
  // A different address proves that the text was copied and not shared. That is what allows both
  // results to be released whole below, and what sets this converter apart from the reply
  // converters, which share or hand over their texts.
  ASSERT_NE(up.QzActiveLinkActionList13_val[0].QzActiveLinkActionStruct13_u.process, older[0].QzActiveLinkActionStruct10_u.process);
  QzActiveLinkActionList10 down = {};
  ASSERT_EQ(V13ToV10QzActiveLinkActionList(&up, &down), 0u);
  // Up to version 13 and down again has to give the same wire bytes as the list it began with. The
  // addresses differ by design, so contents are compared.
  EXPECT_EQ(Encoded(P(xdr_QzActiveLinkActionList10), &down), Encoded(P(xdr_QzActiveLinkActionList10), &list10));
  wiretest::Free(P(xdr_QzActiveLinkActionList10), &down);
  wiretest::Free(P(xdr_QzActiveLinkActionList13), &up);

  QzActiveLinkActionStruct13 newer[2] = {};
  newer[0].action = 18;
  QzActiveLinkSvcActionStruct13 &svc = newer[0].QzActiveLinkActionStruct13_u.serviceAction;
  svc.inputValueFieldPairs = {1, Assignments()};
  newer[1].action = 25;
  // The first list mixes a kind that is replaced, 18, with one that is passed on by number, 25.
  // The second is empty and must come out with a null array, not an allocation of size zero.
  QzActiveLinkActionList13 lists[2] = {{2, newer}, {0, nullptr}};
  const QzActiveLinkActionListList13 all13 = {2, lists};
  QzActiveLinkActionListList10 all10 = {};
  ASSERT_EQ(V13ToV10QzActiveLinkActionListList(&all13, &all10), 0u);
  ASSERT_EQ(all10.QzActiveLinkActionListList10_len, 2u);
  const QzActiveLinkActionList10 &first = all10.QzActiveLinkActionListList10_val[0];
  EXPECT_EQ(first.QzActiveLinkActionList10_val[0].action, 4u);
  EXPECT_EQ(first.QzActiveLinkActionList10_val[0].QzActiveLinkActionStruct10_u.message.messageNum, 96);
  EXPECT_EQ(first.QzActiveLinkActionList10_val[1].action, 25u);
  EXPECT_EQ(all10.QzActiveLinkActionListList10_val[1].QzActiveLinkActionList10_val, nullptr);
  EXPECT_NE(svc.inputValueFieldPairs.QzFieldAssignList8_val, nullptr);
  /* Kind 25 is not encodable at version 10; only the arrays and the text
   * are the destination's. */
  std::free(first.QzActiveLinkActionList10_val[0].QzActiveLinkActionStruct10_u.message.messageText);
  // The order runs from the inside out: `first` is a reference into the outer array, so its text
  // and its array are freed while that array still exists. The assignments belong to the source,
  // which the conversion left alone, and are freed separately.
  std::free(first.QzActiveLinkActionList10_val);
  std::free(all10.QzActiveLinkActionListList10_val);
  std::free(svc.inputValueFieldPairs.QzFieldAssignList8_val);
  EXPECT_EQ(V13ToV10QzActiveLinkActionList(nullptr, &down), 233u);
}

/* ---- Reset routines ---- */

struct ResetRow {
  // The member names are in the order of the table, not just the same set, because the test
  // compares them index by index.
  const char *routine;
  std::vector<std::string> members;
};

/* The members each routine copies back, written out apart from the table. */
const ResetRow kExpectedResets[] = {
    {"ResetV12QzCreateActiveLinkIn",
     {"control", "name", "workflowConnect", "groupList", "controlField", "focusField", "query", "helpText", "owner",
      "changeDiary", "objPropList"}},
    {"ResetV12QzSetActiveLinkIn",
     {"control", "name", "newName", "workflowConnect", "groupList", "controlField", "focusField", "query",
      "helpText", "owner", "changeDiary", "objPropList"}},
    {"ResetV12QzCreateFilterIn",
     {"control", "name", "workflowConnect", "query", "actionList", "elseList", "helpText", "owner", "changeDiary",
      "objPropList"}},
    {"ResetV12QzSetFilterIn",
     {"control", "name", "newName", "workflowConnect", "query", "actionList", "elseList", "helpText", "owner",
      "changeDiary", "objPropList"}},
    {"ResetV12QzIWfSetCurrEntryIn", {"fieldList"}},
    {"ResetV12QzIWfSetEntryIn", {"schema", "entryId", "fieldList"}},
    {"ResetV13QzCreateActiveLinkIn",
     {"control", "name", "workflowConnect", "groupList", "controlField", "focusField", "query", "actionList",
      "elseList", "helpText", "owner", "changeDiary", "objPropList"}},
    {"ResetV13QzSetActiveLinkIn",
     {"control", "name", "newName", "workflowConnect", "groupList", "controlField", "focusField", "query",
      "actionList", "elseList", "helpText", "owner", "changeDiary", "objPropList"}},
    {"ResetV13QzCreateSchemaIn",
     {"control", "name", "schema", "schemaInheritanceList", "groupList", "admingrpList", "getListFields",
      "sortList", "indexList", "archiveInfo", "defaultVui", "helpText", "owner", "changeDiary", "objPropList"}},
    {"ResetV13QzSetSchemaIn",
     {"control", "name", "newName", "schema", "schemaInheritanceList", "groupList", "admingrpList",
      "getListFields", "sortList", "indexList", "archiveInfo", "defaultVui", "helpText", "owner", "changeDiary",
      "objPropList"}},
    {"ResetV12QzCreateFieldIn",
     {"schema", "fieldId", "reservedIdOK", "fieldName", "fieldMap", "defaultVal", "permissions", "dInstanceList",
      "helpText", "owner", "changeDiary"}},
    {"ResetV12QzSetFieldIn",
     {"schema", "fieldId", "fieldName", "fieldMap", "defaultVal", "permissions", "dInstanceList", "helpText",
      "owner", "changeDiary"}},
    {"ResetV13QzCreateMultipleFieldsIn",
     {"control", "schema", "fieldIdList", "reservedIdOKList", "fieldNameList", "fieldMapList", "dataTypeList",
      "optionList", "createModeList", "fieldOptionList", "defaultValList", "permissionList", "dInstanceListList",
      "helpTextList", "ownerList", "changeDiaryList"}},
    {"ResetV13QzSetMultipleFieldsIn",
     {"control", "schema", "fieldIdList", "fieldNameList", "maskList", "fieldMapList", "optionList",
      "createModeList", "fieldOptionList", "defaultValList", "permissionList", "dInstanceListList", "helpTextList",
      "ownerList", "changeDiaryList", "setFieldOptionList"}},
};

/* Each routine, called on raw bytes, with its record sizes. */
struct ResetCall {
  const char *routine;
  // Hides the record types behind void pointers, so that routines with different signatures fit
  // into one array. The two sizes are what CheckReset needs to build raw buffers without knowing
  // the types.
  void (*call)(void *older, const void *newer);
  size_t olderSize;
  size_t newerSize;
};
// Turns a row of the .def file into one initializer: the name as a text, a captureless lambda that
// casts back and calls the routine, and the two sizes. The trailing comma separates the rows.
#define QZ_RESET(routine, Older, Newer)                                                                     \
  {#routine, [](void *o, const void *n) { routine(static_cast<Older *>(o), static_cast<const Newer *>(n)); }, \
   sizeof(Older), sizeof(Newer)},
// Member rows and rows of routines that do nothing add no element, so the array has exactly one
// entry for each restoring routine, in the order of the .def file.
#define QZ_RESET_MEMBER(Older, Newer, m)
#define QZ_RESET_NOTHING(routine, Older, Newer)
const ResetCall kResetCalls[] = {
#include "apisrv/resets_12_14.def"
};
// Uses the same macros on the version-11 rows, which is why they are undefined only after this
// second include.
const ResetCall kReset11Calls[] = {
#include "apisrv/resets_11.def"
};
#undef QZ_RESET
#undef QZ_RESET_MEMBER
#undef QZ_RESET_NOTHING

/* The routine copies exactly its table's members: bytes outside them keep
 * the older record's value; a null newer record changes nothing. */
void CheckReset(const qz::apisrv::ResetTable &table, const ResetCall &call) {
  SCOPED_TRACE(table.routine);
  // The table and the calls are paired by index alone. A mismatch would check one routine against
  // another one's offsets, so it ends the check here.
  ASSERT_STREQ(call.routine, table.routine);
  std::vector<unsigned char> older(call.olderSize, 0x11), newer(call.newerSize);
  // Each byte has its high bit set, so none can equal the 0x11 of the older record, and neighbours
  // differ, so a copy from a wrong offset shows. The pattern repeats after 128 bytes: offsets 5
  // and 133 both hold 0x85.
  for (size_t i = 0; i < newer.size(); ++i) newer[i] = static_cast<unsigned char>(0x80 | (i & 0x7f));
  std::vector<unsigned char> want = older;
  for (size_t m = 0; m < table.count; ++m) {
    const qz::apisrv::ResetMember &member = table.members[m];
    // One size serves both sides, so a member can be listed only if it has the same size in both
    // layouts. The bytes are no valid pointers; the routines must copy the members as they are and
    // not follow them.
    std::memcpy(want.data() + member.olderOffset, newer.data() + member.newerOffset, member.size);
  }
  // The null call comes first, while the older record is still all 0x11, so that any write shows.
  call.call(older.data(), nullptr);
  EXPECT_EQ(older, std::vector<unsigned char>(call.olderSize, 0x11));
  call.call(older.data(), newer.data());
  // Comparing the whole record catches a member that was left out as well as one that was copied
  // without being listed.
  EXPECT_EQ(older, want);
}

TEST(Resets12To14, EachRoutineCopiesBackExactlyItsMembers) {
  const size_t expected = sizeof kExpectedResets / sizeof kExpectedResets[0];
  // The table, the calls and the written-out list are walked with one index, so their lengths have
  // to agree before the loop starts. These are ASSERTs because going on would read past the
  // shortest of them.
  ASSERT_EQ(qz::apisrv::kResets1214Count, expected);
  ASSERT_EQ(sizeof kResetCalls / sizeof kResetCalls[0], expected);
  for (size_t r = 0; r < expected; ++r) {
    const qz::apisrv::ResetTable &table = qz::apisrv::kResets1214[r];
    ASSERT_STREQ(table.routine, kExpectedResets[r].routine);
    ASSERT_EQ(table.count, kExpectedResets[r].members.size()) << table.routine;
    for (size_t m = 0; m < table.count; ++m) EXPECT_EQ(table.members[m].name, kExpectedResets[r].members[m]);
    CheckReset(table, kResetCalls[r]);
  }
}

/* Version 11: a routine for every request family (92 that restore members,
 * 9 that do nothing). */
TEST(Resets11, EveryFamilyHasItsRowAndEachRoutineCopiesBackItsMembers) {
  // The .def file is included once more, now with macros that turn each row into an increment.
  // This counts both kinds of rows, while the table holds just the restoring ones.
  int restoring = 0, nothing = 0;
#define QZ_RESET(routine, Older, Newer) ++restoring;
#define QZ_RESET_MEMBER(Older, Newer, m)
#define QZ_RESET_NOTHING(routine, Older, Newer) ++nothing;
#include "apisrv/resets_11.def"
#undef QZ_RESET
#undef QZ_RESET_MEMBER
#undef QZ_RESET_NOTHING
  EXPECT_EQ(restoring, 92);
  EXPECT_EQ(nothing, 9);
  // The routines that do nothing have no table row, so the table is compared with 92 and not with
  // 101.
  ASSERT_EQ(qz::apisrv::kResets11Count, static_cast<size_t>(restoring));
  ASSERT_EQ(sizeof kReset11Calls / sizeof kReset11Calls[0], static_cast<size_t>(restoring));
  for (size_t r = 0; r < qz::apisrv::kResets11Count; ++r) CheckReset(qz::apisrv::kResets11[r], kReset11Calls[r]);

  /* Restored and left alone as the families' table says. */
  QzExecuteProcessForActiveLink11In run11 = {};
  QzExecuteProcessForActiveLink12In run12 = {};
  run12.actionIndex = 4;
  run12.actionType = 2;
  run12.fieldId = 9;
  std::strcpy(run12.actlinkName, "AL");
  // run11 starts as all zeros, so a 0 afterwards means the member was left alone. The index 4 and
  // the name come back; the type 2 and the field id 9 do not.
  ResetV11QzExecuteProcessForActiveLinkIn(&run11, &run12);
  EXPECT_EQ(run11.actionIndex, 4u);
  EXPECT_EQ(run11.actionType, 0u);
  EXPECT_EQ(run11.fieldId, 0u);
  EXPECT_STREQ(run11.actlinkName, "AL");
  char bytes[] = "file";
  QzSetCreateSupportFile11In file11 = {};
  QzSetCreateSupportFile12In file12 = {};
  file12.importBuf_len = 4;
  file12.importBuf_val = bytes;
  // The length and the pointer come back together, and the buffer is shared, not copied: the older
  // record ends up pointing at `bytes` itself.
  ResetV11QzSetCreateSupportFileIn(&file11, &file12);
  EXPECT_EQ(file11.importBuf_len, 4u);
  EXPECT_EQ(file11.importBuf_val, bytes);
  QzImport11In import11 = {};
  QzImport12In import12 = {};
  import12.importBuf_len = 4;
  import12.importBuf_val = bytes;
  // The same kind of buffer stays behind for this family, so the older record keeps its null
  // pointer. Which buffers return is a choice made for each family and cannot be derived from the
  // member's name.
  ResetV11QzImportIn(&import11, &import12);
  EXPECT_EQ(import11.importBuf_val, nullptr);
}

/* Version 11: a Clean routine for each of the 159 records; it frees the
 * control record the conversion built, once, and leaves the shared members
 * to their owner. */
TEST(Clean11, ControlRecordFreedOnceAndSharedMembersKept) {
  // Counted from the rows of the .def file in the same way as the Reset routines above, so adding
  // or removing a row needs a new number here.
  int built = 0;
#define QZ_CLEAN11(name, Record) ++built;
#include "apisrv/clean_11.def"
#undef QZ_CLEAN11
  EXPECT_EQ(built, 159);

  wiretest::TestSession ts;
  QzExportFile12In request = {};
  request.control.user = S("Demo");
  request.control.password = S("pw");
  request.control.localeInfo.locale = S("en_US");
  request.filename = S("out.def");
  QzExportFile11In older = {};
  ASSERT_EQ(V12ToV11QzExportFileIn(&request, &older), 0u);
  EXPECT_STREQ(older.control.user, "Demo");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV11QzExportFileIn(&older), 0);
  // In the version-11 control record the user is an array inside the struct, not a pointer, so a
  // cleaned record shows an empty text. In version 12 the same member is a pointer and becomes
  // null.
  EXPECT_EQ(older.control.user[0], '\0');
  // The file name is a literal shared with the request. Clean must neither free nor clear it, and
  // the pointer still matches after both calls.
  EXPECT_EQ(older.filename, request.filename);
}

/* Version 12: a request lifted from version 11 is cleaned of what the lift
 * built (the control record; the user texts a create-user lift allocates),
 * twice without freeing anything twice; the version-11 record keeps every
 * member it shared. */
TEST(Clean12, LiftedRequestsReleaseWhatTheLiftBuilt) {
  wiretest::TestSession ts;
  QzExportFile11In file11 = {};
  std::strcpy(file11.control.user, "Demo");
  file11.filename = S("out.def");
  QzExportFile12In file12 = {};
  ASSERT_EQ(V11ToV12QzExportFileIn(&file11, &file12), 0u);
  // The lift has to turn the user array of the older control record into an allocated text.
  // Without this check the null after cleaning would prove nothing, because it could have been
  // null from the start.
  ASSERT_NE(file12.control.user, nullptr);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV12QzExportFileIn(&file12), 0);
  EXPECT_EQ(file12.control.user, nullptr);
  EXPECT_EQ(file12.filename, file11.filename);

  QzCreateUser10In user10 = {};
  user10.user = S("Ann");
  user10.password = S("secret");
  user10.emailAddress = S("ann@example.org");
  user10.authAliasName = S("ann");
  QzCreateUser12In user12 = {};
  // Create-user requests go straight from the version-10 layout to version 12. Unlike the file
  // name above, the user texts are copied by this lift, so Clean has to free them.
  ASSERT_EQ(V10ToV12QzCreateUserIn(&user10, &user12), 0u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV12QzCreateUserIn(&user12), 0);
  // The source texts are literals and are read after two cleans. Had Clean freed the source's
  // texts and not the copies, the test would have failed before getting here.
  EXPECT_STREQ(user10.user, "Ann");
  EXPECT_STREQ(user10.emailAddress, "ann@example.org");
}

}  // namespace
