/*
 * The definition-object families between versions 11 and 12: what each
 * converter rebuilds (owner texts, names, limits, form definitions,
 * locales and their lists), what it drops (field option, audit record and
 * their lists) and what it shares with its source; failures that leave a
 * releasable record; the Reset and Clean routines of these families.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "apisrv/apisrv.h"
#include "apisrv/clean_11.h"
#include "apisrv/clean_12.h"
#include "apisrv/resets_12_14.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using qz::wire::Proc;

char *S(const char *text) { return const_cast<char *>(text); }

QzControlStruct12 Control12() {
  QzControlStruct12 c = {};
  c.user = S("Demo");
  c.password = S("pw");
  c.impersonation = S("");
  return c;
}

template <class T>
bool Zero(const T &value) {
  T zero;
  std::memset(&zero, 0, sizeof zero);
  return std::memcmp(&value, &zero, sizeof value) == 0;
}

const qz::apisrv::Family *FamilyNamed(const char *name, bool reply) {
  size_t count = 0;
  const qz::apisrv::Family *rows = qz::apisrv::Families11(&count);
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].reply == reply && std::strcmp(rows[i].name, name) == 0) return &rows[i];
  }
  return nullptr;
}

/* A create-field request of 40 owner bytes goes down with the 30 of them a
 * version-11 server keeps, the version-10 limit as its own copy and no
 * field option (both reported); everything else is the caller's, which is
 * left as it was. Back up, the field option is 0. */
TEST(Defs11, CreateFieldGoesDownAndBack) {
  wiretest::TestSession ts;
  const std::string owner(40, 'o');
  QzCreateField12In in = {};
  in.control = Control12();
  in.schema = S("Tickets");
  in.fieldId = 536870920;
  in.fieldName = S("Summary");
  in.dataType = 4;
  in.fieldOption = 1;
  in.helpText = S("help");
  in.owner = S(owner.c_str());
  in.limit.dataType = 4;
  in.limit.QzFieldLimitStruct12_u.charLimits.maxLength = 80;
  in.limit.QzFieldLimitStruct12_u.charLimits.pattern = S("[A-Z]*");
  const QzCreateField12In before = in;

  QzCreateField11In down = {};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V12ToV11QzCreateFieldIn(&in, &down), 0u);
  EXPECT_EQ(std::string(down.owner), owner.substr(0, 30));
  ASSERT_EQ(watch.Members(), 2);
  EXPECT_STREQ(watch.Member(0).member, "fieldOption");
  EXPECT_EQ(watch.Member(0).kept, 0u) << "left out, and reported";
  EXPECT_STREQ(watch.Member(1).member, "owner");
  EXPECT_EQ(down.schema, in.schema);
  EXPECT_EQ(down.helpText, in.helpText);
  EXPECT_EQ(down.fieldId, in.fieldId);
  EXPECT_EQ(down.dataType, 4u);
  EXPECT_EQ(down.limit.QzFieldLimitStruct10_u.charLimits.maxLength, 80u);
  EXPECT_STREQ(down.limit.QzFieldLimitStruct10_u.charLimits.pattern, "[A-Z]*");
  EXPECT_NE(down.limit.QzFieldLimitStruct10_u.charLimits.pattern,
            in.limit.QzFieldLimitStruct12_u.charLimits.pattern);
  EXPECT_EQ(std::memcmp(&in, &before, sizeof in), 0) << "the caller's record is never changed";

  QzCreateField12In up = {};
  up.fieldOption = 7; /* whatever the destination held */
  ASSERT_EQ(V11ToV12QzCreateFieldIn(&down, &up), 0u);
  EXPECT_EQ(up.fieldOption, 0u);
  EXPECT_EQ(std::string(up.owner), owner.substr(0, 30));
  EXPECT_EQ(up.helpText, in.helpText);
  EXPECT_EQ(up.limit.QzFieldLimitStruct12_u.charLimits.maxLength, 80u);

  /* The Reset of the lifted request: a new help text goes back, the
   * numbers and the owner stay. */
  up.helpText = S("new help");
  down.dataType = 99;
  char *downOwner = down.owner;
  ResetV11QzCreateFieldIn(&down, &up);
  EXPECT_STREQ(down.helpText, "new help");
  EXPECT_EQ(down.dataType, 99u);
  EXPECT_EQ(down.owner, downOwner);
  ResetV11QzCreateFieldIn(&down, nullptr);

  /* Each side releases only what it built; twice frees nothing twice. */
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV12QzCreateFieldIn(&up), 0);
  EXPECT_EQ(up.owner, nullptr);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV11QzCreateFieldIn(&down), 0);
  EXPECT_EQ(down.owner, nullptr);
  EXPECT_STREQ(down.schema, "Tickets") << "shared members stay";
}

/* Replies of a version-11 server: the members version 11 lacks come back
 * zero (field option, audit record) or empty (their lists), whatever the
 * destination held; names are widened; lists rebuilt. */
TEST(Defs11, RepliesComeUpWithTheNewerMembersZero) {
  wiretest::TestSession ts;
  QzGetField11Out field = {};
  std::strcpy(field.owner, "Ann");
  std::strcpy(field.lastChanged, "Bob");
  field.limit.dataType = 2;
  field.limit.QzFieldLimitStruct10_u.intLimits = {1, 9};
  field.helpText_len = 4;
  field.helpText_val = S("help");
  QzGetField12Out field12 = {};
  field12.fieldOption = 7;
  ASSERT_EQ(V11ToV12QzGetFieldOut(&field, &field12), 0u);
  EXPECT_EQ(field12.fieldOption, 0u);
  EXPECT_STREQ(field12.owner, "Ann");
  EXPECT_STREQ(field12.lastChanged, "Bob");
  EXPECT_EQ(field12.limit.QzFieldLimitStruct12_u.intLimits.rangeHigh, 9);
  EXPECT_EQ(field12.helpText_val, field.helpText_val);
  qz::apisrv::Release(Proc(xdr_QzControlStruct12), &field12.control, sizeof field12.control);

  QzGetSchema11Out form = {};
  form.schema.schemaType = 1;
  std::strcpy(form.owner, "Ann");
  QzGetSchema12Out form12 = {};
  std::memset(&form12.auditInfo, 0x5A, sizeof form12.auditInfo);
  ASSERT_EQ(V11ToV12QzGetSchemaOut(&form, &form12), 0u);
  EXPECT_TRUE(Zero(form12.auditInfo));
  EXPECT_EQ(form12.schema.schemaType, 1u);
  EXPECT_STREQ(form12.owner, "Ann");
  qz::apisrv::Release(Proc(xdr_QzControlStruct12), &form12.control, sizeof form12.control);

  QzFieldLimitStruct10 limits[2] = {};
  limits[0].dataType = 0;
  limits[1].dataType = 2;
  QzNameType owners[2] = {"Ann", "Bob"};
  QzGetMultipleFields11Out fields = {};
  fields.limitList = {2, limits};
  fields.ownerList = {2, owners};
  QzGetMultipleFields12Out fields12 = {};
  fields12.fieldOptionList.QzUnsignedIntList_len = 3; /* whatever the destination held */
  ASSERT_EQ(V11ToV12QzGetMultipleFieldsOut(&fields, &fields12), 0u);
  EXPECT_TRUE(Zero(fields12.fieldOptionList));
  EXPECT_EQ(fields12.limitList.QzFieldLimitList12_len, 2u);
  ASSERT_EQ(fields12.ownerList.QzAccessNameList_len, 2u);
  EXPECT_STREQ(fields12.ownerList.QzAccessNameList_val[1], "Bob");
  EXPECT_TRUE(Zero(fields12.lastChangedList));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV12QzGetMultipleFieldsOut(&fields12), 0);
  EXPECT_EQ(fields12.limitList.QzFieldLimitList12_val, nullptr);

  QzGetMultipleSchemas11Out forms = {};
  QzGetMultipleSchemas12Out forms12 = {};
  forms12.auditInfoList.QzAuditInfoList_len = 3;
  ASSERT_EQ(V11ToV12QzGetMultipleSchemasOut(&forms, &forms12), 0u);
  EXPECT_TRUE(Zero(forms12.auditInfoList));
  EXPECT_EQ(CleanV12QzGetMultipleSchemasOut(&forms12), 0);
}

/* Views: the 16-byte locale and its list, both ways. */
TEST(Defs11, ViewLocalesBothWays) {
  wiretest::TestSession ts;
  QzGetVUI12Out view = {};
  view.control = Control12();
  std::strcpy(view.locale, "de_DE");
  std::strcpy(view.owner, "Ann");
  QzGetVUI11Out old = {};
  ASSERT_EQ(V12ToV11QzGetVUIOut(&view, &old), 0u);
  EXPECT_EQ(std::string(old.locale, 5), "de_DE");
  QzGetVUI12Out back = {};
  ASSERT_EQ(V11ToV12QzGetVUIOut(&old, &back), 0u);
  EXPECT_STREQ(back.locale, "de_DE");
  EXPECT_STREQ(back.owner, "Ann");
  EXPECT_EQ(CleanV11QzGetVUIOut(&old), 0);
  EXPECT_EQ(CleanV12QzGetVUIOut(&back), 0);

  QzLocaleType12 locales[1] = {"en_US"};
  QzGetMultipleVUIs12Out many = {};
  many.control = Control12();
  many.localeList = {1, locales};
  QzGetMultipleVUIs11Out many11 = {};
  ASSERT_EQ(V12ToV11QzGetMultipleVUIsOut(&many, &many11), 0u);
  ASSERT_EQ(many11.localeList.QzLocaleList_len, 1u);
  EXPECT_EQ(std::string(many11.localeList.QzLocaleList_val[0], 5), "en_US");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV11QzGetMultipleVUIsOut(&many11), 0);
  EXPECT_EQ(many11.localeList.QzLocaleList_val, nullptr);
}

/* A limit of an unknown data type ends a get-field reply's conversion with
 * 310; the family's release leaves nothing behind (LSan). */
TEST(Defs11, FailingLimitGives310AndAReleasableRecord) {
  wiretest::TestSession ts;
  QzGetField11Out field = {};
  field.limit.dataType = 35;
  const qz::apisrv::Family *family = FamilyNamed("GetField", true);
  ASSERT_NE(family, nullptr);
  QzGetField12Out field12 = {};
  EXPECT_EQ(family->up(&field, &field12), 310u);
  family->releaseUp(&field12);
  EXPECT_TRUE(Zero(field12.limit));

  QzSetField12In set = {};
  set.control = Control12();
  set.limit.dataType = 35;
  set.owner = S("Demo");
  QzSetField11In set11 = {};
  EXPECT_EQ(V12ToV11QzSetFieldIn(&set, &set11), 310u);
  EXPECT_EQ(set11.owner, nullptr) << "the owner comes after the limit";
  EXPECT_EQ(CleanV11QzSetFieldIn(&set11), 0);
}

/* The set and create requests of the workflow objects, menus and views
 * keep every member but the owner shared with the caller's record. */
TEST(Defs11, OwnerRequestsShareEverythingElse) {
  wiretest::TestSession ts;
  QzFilterActionStruct10 action = {};
  action.action = 3;
  action.QzFilterActionStruct10_u.process = S("cmd");
  QzSetEscalation12In in = {};
  in.control = Control12();
  in.name = S("E1");
  in.owner = S("Demo");
  in.actionList = {1, &action};
  in.escalationTm.escalationTmType = 1;
  in.escalationTm.QzEscalationTmStruct_u.interval = 60;
  QzSetEscalation11In out = {};
  ASSERT_EQ(V12ToV11QzSetEscalationIn(&in, &out), 0u);
  EXPECT_EQ(out.actionList.QzFilterActionList10_val, &action);
  EXPECT_EQ(out.name, in.name);
  EXPECT_EQ(out.escalationTm.QzEscalationTmStruct_u.interval, 60);
  EXPECT_STREQ(out.owner, "Demo");
  EXPECT_NE(out.owner, in.owner);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CleanV11QzSetEscalationIn(&out), 0);
  EXPECT_EQ(out.actionList.QzFilterActionList10_val, &action);
}

}  // namespace
