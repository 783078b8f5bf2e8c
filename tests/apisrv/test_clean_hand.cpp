/*
 * The Clean routines of the records that the hand-written converters
 * between versions 11 and 12 rebuild: a version-12 reply lowered to
 * version 11 (groups, users, limits, form definitions, container names,
 * bulk results) and the version-11 bulk-entry records after their lift.
 * Each fixture decodes its record onto the heap as a stub would, converts
 * it, cleans it twice and then releases the other record whole: under
 * ASan a member freed twice, a shared member freed by the Clean or a
 * rebuilt one left behind fails the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "apisrv/apisrv.h"
#include "apisrv/clean_11.h"
#include "apisrv/clean_12.h"
#include "apisrv/families_11.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using wiretest::Bytes;
using wiretest::P;

// The record structs hold plain char pointers, so literals need the cast. Records built with it
// are only encoded; the converters and Clean routines work on the decoded heap copy, so no literal
// is ever freed.
char *S(const char *text) { return const_cast<char *>(text); }

// Encodes the record to bytes and decodes them into *heap, so each pointer there leads to its own
// allocation and not to the stack arrays and literals of the sender. That matters because the
// Clean routines free what they find. The return type is void because the ASSERT macros of gtest
// return without a value.
template <class T>
void Decoded(XdrBool (*xdr)(XdrStream *, T *), T *record, T *heap) {
  // The bytes are all that links the two records. An array that the sender uses for two members is
  // therefore written twice and comes back as two allocations.
  Bytes b;
  ASSERT_TRUE(wiretest::Encode(P(xdr), record, &b, 1u << 16));
  *heap = T{};
  // The target was reset to T{} just before, so the decoder finds null pointers and zero counts
  // even when the caller passes an uninitialised local.
  ASSERT_TRUE(wiretest::Decode(P(xdr), b, heap));
}

// Version 12 keeps the control record's names as pointers, so the decoded copy holds user,
// password, impersonation and locale on the heap, and the Clean has real texts to release. Members
// not named here stay zero or null.
QzControlStruct12 Control12() {
  QzControlStruct12 c = {};
  c.cacheId = 7;
  c.user = S("Demo");
  c.password = S("pw");
  c.impersonation = S("");
  c.localeInfo.locale = S("de_DE");
  return c;
}

/* One status entry: a member every reply shares with its other version. */
QzStatusStruct6 gNote = {1, 42, S("shared note"), S("")};

/* A version-12 reply lowered to version 11, cleaned twice, and the
 * version-11 record released whole. `check` sees both records between. */
template <class R12, class R11>
void LowerAndClean(const char *family, XdrBool (*xdr12)(XdrStream *, R12 *), XdrBool (*xdr11)(XdrStream *, R11 *),
                   R12 sent, uint32_t (*down)(const R12 *, R11 *), int (*clean)(R12 *),
                   const std::function<void(const R12 &, const R11 &)> &check) {
  // Seven record types run through this one body; the trace tells which of them a failing line
  // belongs to.
  SCOPED_TRACE(family);
  // The record came in by value, so this changes a private copy. Callers need not set control or
  // status, since whatever they put there is overwritten here.
  sent.control = Control12();
  sent.status = QzStatusList6{1, &gNote};
  R12 reply;
  // Everything the reply points to is on the heap from here on, which the Clean below depends on.
  Decoded(xdr12, &sent, &reply);
  R11 older = {};
  // The version-11 record starts cleared and must come back complete: a return value other than 0
  // ends the helper before anything is cleaned.
  ASSERT_EQ(down(&reply, &older), 0u);
  // The second pass only succeeds if the first one nulled each pointer it freed and set the counts
  // back. Members handed down shared are still set in the reply at that time, and neither pass may
  // free them.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(clean(&reply), 0);
  // The version-11 control record got its own copy of the name, so the version-12 text has one
  // holder, and the Clean must free and null it.
  EXPECT_EQ(reply.control.user, nullptr);
  /* The status list went down shared and stays for the version-11 record. */
  ASSERT_EQ(older.status.QzStatusList6_val, reply.status.QzStatusList6_val);
  // Reads the text through the version-11 record after both Cleans; had one of them freed the
  // shared list, ASan would stop here.
  EXPECT_STREQ(older.status.QzStatusList6_val[0].messageText, "shared note");
  // Runs after the Clean and before the release, the only time when the emptied members of one
  // record and the live members of the other can be seen together.
  check(reply, older);
  // Frees the rebuilt members and the shared ones together. The reply still holds addresses of the
  // shared ones, so it must not be read or cleaned after this line.
  wiretest::Free(P(xdr11), &older);
}

// Each block builds a reply from stack arrays, hands it to LowerAndClean and checks the members
// its converter rebuilds. The two record types are spelled out in each call because a lambda can't
// be matched against the std::function parameter by template deduction.
TEST(Clean12, HandRepliesLoweredToVersion11ReleaseWhatTheyHoldAlone) {
  // Declared first so that it outlives every encode, conversion and release in the test.
  wiretest::TestSession ts;

  QzAccessNameType groupNames[2] = {"Admin", "Support"};
  // Group 3 of type 1 with two names and category 0. The names form a list inside a list, so the
  // Clean has to free the inner array before the outer one.
  QzGroupInfoStruct12 groups[1] = {{3, 1, {2, groupNames}, 0}};
  QzGetListGroup12Out groupReply = {};
  groupReply.groupList = {1, groups};
  LowerAndClean<QzGetListGroup12Out, QzGetListGroup11Out>(
      "groups", xdr_QzGetListGroup12Out, xdr_QzGetListGroup11Out, groupReply, V12ToV11QzGetListGroupOut,
      CleanV12QzGetListGroupOut, [](const QzGetListGroup12Out &r12, const QzGetListGroup11Out &r11) {
        // The group array was rebuilt in the version-11 layout, so the version-12 array belongs to
        // the reply alone and must be gone.
        EXPECT_EQ(r12.groupList.QzGroupInfoList12_val, nullptr);
        ASSERT_EQ(r11.groupList.QzGroupInfoList10_len, 1u);
        // The second name is checked, not the first, to show that the whole inner list was carried
        // over.
        EXPECT_STREQ(r11.groupList.QzGroupInfoList10_val[0].groupName.QzNameList_val[1], "Support");
      });

  // Ann has an address and Bob is sent without one, so the converter and the Clean meet both kinds
  // of entry in one list.
  QzUserInfoStruct12 users[2] = {{"Ann", 1, 2, 0, S("ann@example.org")}, {"Bob", 3, 4, 1, nullptr}};
  QzGetListUser12Out userReply = {};
  userReply.userList = {2, users};
  LowerAndClean<QzGetListUser12Out, QzGetListUser11Out>(
      "users", xdr_QzGetListUser12Out, xdr_QzGetListUser11Out, userReply, V12ToV11QzGetListUserOut,
      CleanV12QzGetListUserOut, [](const QzGetListUser12Out &r12, const QzGetListUser11Out &r11) {
        // The count has to return to zero along with the pointer; a count of 2 left behind would
        // send the second Clean through a freed array.
        EXPECT_EQ(r12.userList.QzUserInfoList12_len, 0u);
        ASSERT_EQ(r11.userList.QzUserInfoList10_len, 2u);
        // The version-12 users are already released here, so the address must still be alive
        // through the version-11 list.
        EXPECT_STREQ(r11.userList.QzUserInfoList10_val[0].emailAddr, "ann@example.org");
      });

  // Two arms of the limit union: data type 4 selects charLimits, which points to a pattern text,
  // and data type 2 selects intLimits, which holds two numbers. The Clean must look at the type of
  // each entry before it frees a pattern.
  QzFieldLimitStruct12 limits[2] = {};
  limits[0].dataType = 4;
  limits[0].QzFieldLimitStruct12_u.charLimits.maxLength = 40;
  limits[0].QzFieldLimitStruct12_u.charLimits.pattern = S("[0-9]*");
  limits[1].dataType = 2;
  limits[1].QzFieldLimitStruct12_u.intLimits = {1, 9};
  QzGetMultipleExtFieldCandidates12Out limitReply = {};
  limitReply.limitList = {2, limits};
  LowerAndClean<QzGetMultipleExtFieldCandidates12Out, QzGetMultipleExtFieldCandidates11Out>(
      "field candidates", xdr_QzGetMultipleExtFieldCandidates12Out, xdr_QzGetMultipleExtFieldCandidates11Out,
      limitReply, V12ToV11QzGetMultipleExtFieldCandidatesOut, CleanV12QzGetMultipleExtFieldCandidatesOut,
      [](const QzGetMultipleExtFieldCandidates12Out &r12, const QzGetMultipleExtFieldCandidates11Out &r11) {
        EXPECT_EQ(r12.limitList.QzFieldLimitList12_val, nullptr);
        ASSERT_EQ(r11.limitList.QzFieldLimitList10_len, 2u);
        // The version-12 limit array is released by now, yet the pattern can still be read from
        // the version-11 entry.
        EXPECT_STREQ(r11.limitList.QzFieldLimitList10_val[0].QzFieldLimitStruct10_u.charLimits.pattern, "[0-9]*");
      });

  // Type 1 leaves the union at zero, while type 3 uses the view arm, so the list mixes a form
  // without further data and one with names.
  QzCompoundSchema12 forms[2] = {};
  forms[0].schemaType = 1;
  forms[1].schemaType = 3;
  // The key field is an array inside the record, already zeroed, so the text is copied in and not
  // pointed to.
  std::strcpy(forms[1].QzCompoundSchema12_u.view.keyField, "Key");
  QzGetListExtSchemaCandidates12Out formReply = {};
  formReply.schema = {2, forms};
  LowerAndClean<QzGetListExtSchemaCandidates12Out, QzGetListExtSchemaCandidates11Out>(
      "form candidates", xdr_QzGetListExtSchemaCandidates12Out, xdr_QzGetListExtSchemaCandidates11Out, formReply,
      V12ToV11QzGetListExtSchemaCandidatesOut, CleanV12QzGetListExtSchemaCandidatesOut,
      [](const QzGetListExtSchemaCandidates12Out &r12, const QzGetListExtSchemaCandidates11Out &r11) {
        EXPECT_EQ(r12.schema.QzCompoundSchemaList12_len, 0u);
        ASSERT_EQ(r11.schema.QzCompoundSchemaList8_len, 2u);
        // Entry 1 is the view. Finding its key shows that the walk went past the plain form and
        // read the arm that belongs to type 3.
        EXPECT_STREQ(r11.schema.QzCompoundSchemaList8_val[1].QzCompoundSchema8_u.view.keyField, "Key");
      });

  // Two name lists that the converter rebuilds, of different lengths so that a mix-up would show,
  // and a label list that it passes on.
  QzAccessNameType owners[2] = {"Ann", "Bob"};
  QzAccessNameType changed[1] = {"Carl"};
  // The 5 counts the characters of "Label" without the terminator.
  QzTextString labels[1] = {{5, S("Label")}};
  QzGetMultipleContainers12Out containersReply = {};
  containersReply.ownerList = {2, owners};
  containersReply.lastChangedList = {1, changed};
  containersReply.labelList = {1, labels};
  LowerAndClean<QzGetMultipleContainers12Out, QzGetMultipleContainers11Out>(
      "containers", xdr_QzGetMultipleContainers12Out, xdr_QzGetMultipleContainers11Out, containersReply,
      V12ToV11QzGetMultipleContainersOut, CleanV12QzGetMultipleContainersOut,
      [](const QzGetMultipleContainers12Out &r12, const QzGetMultipleContainers11Out &r11) {
        EXPECT_EQ(r12.ownerList.QzAccessNameList_val, nullptr);
        EXPECT_EQ(r12.lastChangedList.QzAccessNameList_len, 0u);
        // Equal addresses after the Clean prove two things: the converter shared the label list,
        // and the Clean left the pointer in place and didn't free it.
        EXPECT_EQ(r11.labelList.QzTextStringList_val, r12.labelList.QzTextStringList_val);
        ASSERT_EQ(r11.ownerList.QzNameList_len, 2u);
        EXPECT_STREQ(r11.lastChangedList.QzNameList_val[0], "Carl");
      });

  // The owner is an array in the reply and the label a pointer with a length beside it, so this
  // reply has no list to rebuild.
  QzGetContainer12Out containerReply = {};
  std::strcpy(containerReply.owner, "Ann");
  containerReply.label_val = S("Label");
  containerReply.label_len = 5;
  LowerAndClean<QzGetContainer12Out, QzGetContainer11Out>(
      "container", xdr_QzGetContainer12Out, xdr_QzGetContainer11Out, containerReply, V12ToV11QzGetContainerOut,
      CleanV12QzGetContainerOut, [](const QzGetContainer12Out &r12, const QzGetContainer11Out &r11) {
        // The label is shared, so the reply keeps the address after the Clean and the version-11
        // record is the one to release it.
        EXPECT_EQ(r11.label_val, r12.label_val);
        EXPECT_STREQ(r11.owner, "Ann");
      });

  /* Each result keeps its entry id and status with version 11; its own
   * control record and the result array go with the Clean. */
  QzBulkEntryReturn12 results[3] = {};
  // The three results use three arms of the union, each with its own control record. The Clean has
  // to go by entryCallType to find the control record in every element before it frees the array.
  results[0].entryCallType = kQzBulkCreate;
  results[0].QzBulkEntryReturn12_u.createEntryRet.control = Control12();
  std::strcpy(results[0].QzBulkEntryReturn12_u.createEntryRet.entryId, "000000000000001");
  results[1].entryCallType = kQzBulkSet;
  results[1].QzBulkEntryReturn12_u.setEntryRet.control = Control12();
  // A status list nested inside a result, besides the one that LowerAndClean gives the reply
  // itself. Both must survive the Clean.
  results[1].QzBulkEntryReturn12_u.setEntryRet.status = QzStatusList6{1, &gNote};
  results[2].entryCallType = kQzBulkDelete;
  results[2].QzBulkEntryReturn12_u.deleteEntryRet.control = Control12();
  QzBulkEntry12Out bulkReply = {};
  bulkReply.results = {3, results};
  LowerAndClean<QzBulkEntry12Out, QzBulkEntry11Out>(
      "bulk entry", xdr_QzBulkEntry12Out, xdr_QzBulkEntry11Out, bulkReply, V12ToV11QzBulkEntryOut,
      CleanV12QzBulkEntryOut, [](const QzBulkEntry12Out &r12, const QzBulkEntry11Out &r11) {
        EXPECT_EQ(r12.results.QzBulkEntryReturnList12_val, nullptr);
        EXPECT_EQ(r12.results.QzBulkEntryReturnList12_len, 0u);
        ASSERT_EQ(r11.results_len, 3u);
        // One check per arm: an entry id copied with its result, a status text reached through a
        // shared list, and a user name in the rebuilt control record. All three are read after the
        // version-12 array was freed.
        EXPECT_STREQ(r11.results_val[0].QzBulkEntryReturn11_u.createEntryRet.entryId, "000000000000001");
        EXPECT_STREQ(r11.results_val[1].QzBulkEntryReturn11_u.setEntryRet.status.QzStatusList6_val[0].messageText,
                     "shared note");
        EXPECT_STREQ(r11.results_val[2].QzBulkEntryReturn11_u.deleteEntryRet.control.user, "Demo");
      });
}

/* Every built family of the table has its version-12 Clean routine, one
 * per direction (a row without its routine fails to link here), and the
 * hand-written replies count at least the seven written out. */
TEST(Clean12, EveryBuiltFamilyHasItsRoutine) {
  // Counted by the macros below, which expand inside this function so that they can reach these
  // locals.
  size_t requests = 0, replies = 0, handReplies = 0;
// A row named F becomes one count and one use of the routine's address. For GetListGroup as a
// reply, the pasted name is CleanV12QzGetListGroupOut; #F puts the row's name into the failure
// text.
#define QZ_V11_IN(F)                                                    \
  ++requests;                                                           \
  EXPECT_NE(reinterpret_cast<void *>(&CleanV12Qz##F##In), nullptr) << #F;
#define QZ_V11_OUT(F)                                                   \
  ++replies;                                                            \
  EXPECT_NE(reinterpret_cast<void *>(&CleanV12Qz##F##Out), nullptr) << #F;
// These rows carry extra arguments for the version-11 record and its converters. The version-12
// routine is named after the family alone, so they are dropped.
#define QZ_V11_IN_AS(F, R11, down, up) QZ_V11_IN(F)
#define QZ_V11_OUT_AS(F, R11, up, down) QZ_V11_OUT(F)
#define QZ_V11_IN_HAND(F) QZ_V11_IN(F)
// Counts the reply twice on purpose, once as hand-written and once among all replies, so that the
// totals below still match the table.
#define QZ_V11_OUT_HAND(F) \
  ++handReplies;           \
  QZ_V11_OUT(F)
#include "apisrv/families_11.def"
  // The same families counted a second time from the run-time table: index 0 holds requests and
  // index 1 replies.
  size_t count = 0, built[2] = {0, 0};
  const qz::apisrv::Family *rows = qz::apisrv::Families11(&count);
  // A row without a down converter isn't built and stays out of the count.
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].down != nullptr) ++built[rows[i].reply ? 1 : 0];
  }
  // The rows seen by the preprocessor and the rows in the table must agree, so a family can't be
  // built without a Clean routine.
  EXPECT_EQ(requests, built[0]);
  EXPECT_EQ(replies, built[1]);
  // Seven is the number of LowerAndClean calls in the test above. It is a lower bound, so new
  // hand-written replies don't break the test.
  EXPECT_GE(handReplies, 7u);
}

/* A version-11 record decoded onto the heap, lifted to version 12, cleaned
 * twice, and the version-12 record released whole. */
template <class R11, class R12>
void LiftAndClean(const char *family, XdrBool (*xdr11)(XdrStream *, R11 *), XdrBool (*xdr12)(XdrStream *, R12 *),
                  R11 sent, uint32_t (*up)(const R11 *, R12 *), int (*clean)(R11 *),
                  const std::function<void(const R11 &, const R12 &)> &check) {
  // Replies and requests both pass through here, so the family name is needed to place a failure.
  SCOPED_TRACE(family);
  // Only control is filled, because a request has no status member; tests of replies set the
  // status themselves. The version-11 user name is an array in the record, so the locale is what
  // gives this control record something on the heap.
  std::strcpy(sent.control.user, "Demo");
  sent.control.localeInfo.locale = S("de_DE");
  R11 older;
  Decoded(xdr11, &sent, &older);
  // Cleared so that the converter finds no stray pointers in the record it fills.
  R12 lifted = {};
  ASSERT_EQ(up(&older, &lifted), 0u);
  // As in the other direction, the second call must find nothing left to free while the shared
  // pointers are still in the record.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(clean(&older), 0);
  // The lifted record has its own locale text, so the older one is released by the Clean.
  EXPECT_EQ(older.control.localeInfo.locale, nullptr);
  check(older, lifted);
  // Releases the rebuilt and the shared members in one go; what the older record still points to
  // is gone afterwards.
  wiretest::Free(P(xdr12), &lifted);
}

/* Version 11, lifted to version 12 (a server's direction): the members the
 * hand-written converters rebuilt go with the Clean, the shared ones stay
 * for the version-12 record. */
TEST(Clean11, HandRecordsLiftedToVersion12ReleaseWhatTheyHoldAlone) {
  wiretest::TestSession ts;

  QzNameType groupNames[1] = {"Admin"};
  QzGroupInfoStruct10 groups[1] = {{3, 1, {1, groupNames}, 0}};
  QzGetListGroup11Out groupReply = {};
  groupReply.groupList = {1, groups};
  // Set here and not in the helper, so that this reply has a shared member to compare.
  groupReply.status = QzStatusList6{1, &gNote};
  LiftAndClean<QzGetListGroup11Out, QzGetListGroup12Out>(
      "groups", xdr_QzGetListGroup11Out, xdr_QzGetListGroup12Out, groupReply, V11ToV12QzGetListGroupOut,
      CleanV11QzGetListGroupOut, [](const QzGetListGroup11Out &r11, const QzGetListGroup12Out &r12) {
        EXPECT_EQ(r11.groupList.QzGroupInfoList10_val, nullptr);
        // The status list has one address in both records and must still be set in the older one:
        // the Clean passes over it.
        EXPECT_EQ(r12.status.QzStatusList6_val, r11.status.QzStatusList6_val);
        EXPECT_STREQ(r12.groupList.QzGroupInfoList12_val[0].groupName.QzAccessNameList_val[0], "Admin");
      });

  QzUserInfoStruct10 users[1] = {{"Ann", 1, 2, 0, S("ann@example.org")}};
  QzGetListUser11Out userReply = {};
  userReply.userList = {1, users};
  LiftAndClean<QzGetListUser11Out, QzGetListUser12Out>(
      "users", xdr_QzGetListUser11Out, xdr_QzGetListUser12Out, userReply, V11ToV12QzGetListUserOut,
      CleanV11QzGetListUserOut, [](const QzGetListUser11Out &r11, const QzGetListUser12Out &r12) {
        EXPECT_EQ(r11.userList.QzUserInfoList10_len, 0u);
        EXPECT_STREQ(r12.userList.QzUserInfoList12_val[0].emailAddr, "ann@example.org");
      });

  QzFieldLimitStruct10 limits[1] = {};
  limits[0].dataType = 4;
  // The maximum length stays 0; the pattern is the part that needs memory and is the one under
  // test.
  limits[0].QzFieldLimitStruct10_u.charLimits.pattern = S("[a-z]*");
  QzGetMultipleExtFieldCandidates11Out limitReply = {};
  limitReply.limitList = {1, limits};
  LiftAndClean<QzGetMultipleExtFieldCandidates11Out, QzGetMultipleExtFieldCandidates12Out>(
      "field candidates", xdr_QzGetMultipleExtFieldCandidates11Out, xdr_QzGetMultipleExtFieldCandidates12Out,
      limitReply, V11ToV12QzGetMultipleExtFieldCandidatesOut, CleanV11QzGetMultipleExtFieldCandidatesOut,
      [](const QzGetMultipleExtFieldCandidates11Out &r11, const QzGetMultipleExtFieldCandidates12Out &r12) {
        EXPECT_EQ(r11.limitList.QzFieldLimitList10_val, nullptr);
        // Read after the version-11 limits were released, so the lifted limit can't be pointing
        // into them.
        EXPECT_STREQ(r12.limitList.QzFieldLimitList12_val[0].QzFieldLimitStruct12_u.charLimits.pattern, "[a-z]*");
      });

  QzCompoundSchema8 forms[1] = {};
  forms[0].schemaType = 3;
  std::strcpy(forms[0].QzCompoundSchema8_u.view.keyField, "Key");
  QzGetListExtSchemaCandidates11Out formReply = {};
  formReply.schema = {1, forms};
  LiftAndClean<QzGetListExtSchemaCandidates11Out, QzGetListExtSchemaCandidates12Out>(
      "form candidates", xdr_QzGetListExtSchemaCandidates11Out, xdr_QzGetListExtSchemaCandidates12Out, formReply,
      V11ToV12QzGetListExtSchemaCandidatesOut, CleanV11QzGetListExtSchemaCandidatesOut,
      [](const QzGetListExtSchemaCandidates11Out &r11, const QzGetListExtSchemaCandidates12Out &r12) {
        EXPECT_EQ(r11.schema.QzCompoundSchemaList8_len, 0u);
        EXPECT_STREQ(r12.schema.QzCompoundSchemaList12_val[0].QzCompoundSchema12_u.view.keyField, "Key");
      });

  QzNameType owners[1] = {"Ann"};
  QzTextString labels[1] = {{5, S("Label")}};
  QzGetMultipleContainers11Out containersReply = {};
  containersReply.ownerList = {1, owners};
  // The same stack array serves both lists. The decode gives each list its own allocation, so
  // freeing both in the Clean is no double release.
  containersReply.lastChangedList = {1, owners};
  containersReply.labelList = {1, labels};
  LiftAndClean<QzGetMultipleContainers11Out, QzGetMultipleContainers12Out>(
      "containers", xdr_QzGetMultipleContainers11Out, xdr_QzGetMultipleContainers12Out, containersReply,
      V11ToV12QzGetMultipleContainersOut, CleanV11QzGetMultipleContainersOut,
      [](const QzGetMultipleContainers11Out &r11, const QzGetMultipleContainers12Out &r12) {
        EXPECT_EQ(r11.ownerList.QzNameList_val, nullptr);
        EXPECT_EQ(r11.lastChangedList.QzNameList_val, nullptr);
        // The label list is the shared member of this reply; the two name lists above it are the
        // rebuilt ones.
        EXPECT_EQ(r12.labelList.QzTextStringList_val, r11.labelList.QzTextStringList_val);
        EXPECT_STREQ(r12.ownerList.QzAccessNameList_val[0], "Ann");
      });

  // A request whose owner is rebuilt while name, label and the other texts are passed on, so the
  // Clean must treat pointers that look alike differently.
  QzCreateContainer11In container = {};
  container.name = S("Guide");
  container.owner = S("Ann");
  container.label = S("Label");
  container.description = container.helpText = container.changeDiary = S("");
  LiftAndClean<QzCreateContainer11In, QzCreateContainer12In>(
      "create container", xdr_QzCreateContainer11In, xdr_QzCreateContainer12In, container,
      V11ToV12QzCreateContainerIn, CleanV11QzCreateContainerIn,
      [](const QzCreateContainer11In &r11, const QzCreateContainer12In &r12) {
        // The owner is nulled and the name keeps its address: only the member that version 12 got
        // as a copy is freed.
        EXPECT_EQ(r11.owner, nullptr);
        EXPECT_EQ(r12.name, r11.name);
        EXPECT_STREQ(r12.owner, "Ann");
      });

  // Here the form definition is part of the request itself and not a list behind a pointer.
  QzGetMultipleExtFieldCandidates11In candidates = {};
  candidates.schema.schemaType = 3;
  std::strcpy(candidates.schema.QzCompoundSchema8_u.view.keyField, "Key");
  LiftAndClean<QzGetMultipleExtFieldCandidates11In, QzGetMultipleExtFieldCandidates12In>(
      "candidates request", xdr_QzGetMultipleExtFieldCandidates11In, xdr_QzGetMultipleExtFieldCandidates12In,
      candidates, V11ToV12QzGetMultipleExtFieldCandidatesIn, CleanV11QzGetMultipleExtFieldCandidatesIn,
      [](const QzGetMultipleExtFieldCandidates11In &r11, const QzGetMultipleExtFieldCandidates12In &r12) {
        // With no array to free, the Clean resets the definition in place: the type goes from 3
        // back to 0.
        EXPECT_EQ(r11.schema.schemaType, 0u);
        EXPECT_STREQ(r12.schema.QzCompoundSchema12_u.view.keyField, "Key");
      });
}

/* Version 11, lifted to version 12: a bulk-entry request of three
 * operations releases its control record, the three operations' control
 * records and the array, and leaves the list empty; the operations'
 * schemas and values stay for the version-12 record, which is released
 * whole afterwards. */
TEST(Clean11, BulkEntryKeepsTheOperationsSharedWithVersion12) {
  // Lives until the bulk reply at the end of the test has been released too.
  wiretest::TestSession ts;
  // One value list used by the create and the set operation; after decoding each operation has its
  // own copy of the list and of "text".
  QzFieldValueStruct values[1] = {};
  values[0].fieldId = 8;
  values[0].value.dataType = 4;
  values[0].value.QzValueStruct_u.charVal = S("text");
  QzBulkEntryArgStruct11 ops[3] = {};
  ops[0].entryCallType = kQzBulkCreate;
  ops[0].QzBulkEntryArgStruct11_u.createEntry.schema = S("Tickets");
  ops[0].QzBulkEntryArgStruct11_u.createEntry.fieldList = {1, values};
  ops[1].entryCallType = kQzBulkSet;
  ops[1].QzBulkEntryArgStruct11_u.setEntry.schema = S("Tickets");
  ops[1].QzBulkEntryArgStruct11_u.setEntry.fieldList = {1, values};
  ops[2].entryCallType = kQzBulkDelete;
  ops[2].QzBulkEntryArgStruct11_u.deleteEntry.schema = S("Tickets");
  QzBulkEntry11In sent = {};
  std::strcpy(sent.control.user, "Demo");
  sent.control.localeInfo.locale = S("de_DE");
  // Writes through the createEntry arm for the set and delete operations as well. This relies on
  // the control record being the first member of every arm, and it leaves the schema and fields
  // filled in above untouched.
  for (auto &op : ops) {
    std::strcpy(op.QzBulkEntryArgStruct11_u.createEntry.control.user, "Demo");
    op.QzBulkEntryArgStruct11_u.createEntry.control.localeInfo.locale = S("de_DE");
  }
  // Version 11 keeps count and pointer directly in the request, where version 12 nests them in a
  // list struct.
  sent.args_len = 3;
  sent.args_val = ops;
  QzBulkEntry11In request;
  Decoded(xdr_QzBulkEntry11In, &sent, &request);
  QzBulkEntry12In lifted = {};
  // The operations are copied into a new version-12 array; their schemas and field lists are
  // handed over by address.
  ASSERT_EQ(V11ToV12QzBulkEntryIn(&request, &lifted), 0u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV11QzBulkEntryIn(&request), 0);
  // With the count at zero, the second Clean has no elements to visit in the array it freed.
  EXPECT_EQ(request.args_len, 0u);
  EXPECT_EQ(request.args_val, nullptr);
  EXPECT_EQ(request.control.localeInfo.locale, nullptr);
  ASSERT_EQ(lifted.args.QzBulkEntryArgList12_len, 3u);
  // Element 1 is the set operation, which holds a schema and a nested value, the deepest shared
  // data of the request.
  const auto &set = lifted.args.QzBulkEntryArgList12_val[1].QzBulkEntryArgStruct12_u.setEntry;
  EXPECT_STREQ(set.schema, "Tickets");
  EXPECT_STREQ(set.fieldList.QzFieldValueList_val[0].value.QzValueStruct_u.charVal, "text");
  // Now the schemas and values go, for the first and only time.
  wiretest::Free(P(xdr_QzBulkEntry12In), &lifted);

  /* A reply of version 11 lifted to version 12: the same for its results. */
  QzBulkEntryReturn11 results[2] = {};
  // The create result has a locale in its control record and the set result has none, so the Clean
  // meets both a text and a null there.
  results[0].entryCallType = kQzBulkCreate;
  std::strcpy(results[0].QzBulkEntryReturn11_u.createEntryRet.entryId, "000000000000002");
  results[0].QzBulkEntryReturn11_u.createEntryRet.control.localeInfo.locale = S("de_DE");
  results[1].entryCallType = kQzBulkSet;
  // The shared status list sits in the second result and must outlive the array that held its
  // pointer.
  results[1].QzBulkEntryReturn11_u.setEntryRet.status = QzStatusList6{1, &gNote};
  QzBulkEntry11Out sentReply = {};
  sentReply.results_len = 2;
  sentReply.results_val = results;
  QzBulkEntry11Out reply;
  Decoded(xdr_QzBulkEntry11Out, &sentReply, &reply);
  QzBulkEntry12Out reply12 = {};
  ASSERT_EQ(V11ToV12QzBulkEntryOut(&reply, &reply12), 0u);
  // Two passes again: the first frees the control records and the array, the second must find an
  // empty list.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV11QzBulkEntryOut(&reply), 0);
  EXPECT_EQ(reply.results_val, nullptr);
  ASSERT_EQ(reply12.results.QzBulkEntryReturnList12_len, 2u);
  EXPECT_STREQ(reply12.results.QzBulkEntryReturnList12_val[1]
                   .QzBulkEntryReturn12_u.setEntryRet.status.QzStatusList6_val[0]
                   .messageText,
               "shared note");
  /* The version-11 reply's status list went up shared: the version-12
   * record releases it with everything else. */
  wiretest::Free(P(xdr_QzBulkEntry12Out), &reply12);
}

}  // namespace
