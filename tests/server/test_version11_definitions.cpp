/*
 * Definition objects against a stand-in that pretends protocol 11 or 10
 * (it serves the records of that version through the kit's stubs): a
 * create, a set and a get of a form, a field, a view, a character menu, a
 * filter, an escalation and an active link read back identical to the
 * same calls against a version-14 stand-in, apart from the members the
 * version-11 records lack (left at 0 in the requests: field option, audit
 * record, the newer limit members; the version-10 records lack nothing
 * more but the control record's newer members). The stand-in sees every
 * call at the version it pretends, below 11 in the older control record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "mapped_calls.h"
#include "standin_client.h"
#include "standin_fields.h"
#include "standin_forms.h"
#include "standin_menus.h"
#include "standin_views.h"
#include "standin_workflow.h"

using namespace standintest;

namespace {

struct Readings {
  Bytes form, field, view, menu, filter, escalation, link;
  std::set<uint32_t> versions;   /* of every call the stand-in saw */
  std::set<std::string> controls; /* the header records they came in */
  std::vector<uint32_t> procedures;
};

Readings Script(uint32_t version) {
  Readings out;
  standin::StandIn server;
  standin::Options options;
  options.highVersion = version;
  options.liftVersion11 = version <= 11;
  EXPECT_TRUE(server.Start(options));
  standin::ServeFormsCalls(server);
  standin::ServeFieldsCalls(server);
  standin::ServeViewCalls(server);
  standin::ServeMenuCalls(server);
  standin::ServeWorkflowCalls(server);
  Client client(server.Port());
  RpcClient *h = client.Connect(standin::kProgMain, version);
  EXPECT_NE(h, nullptr);
  if (h == nullptr) return out;

  /* A regular form, then a new help text; read back whole. */
  QzCreateSchema14In form = {};
  form.name = S("Tickets");
  form.schema.schemaType = 1;
  form.defaultVui = S("Default");
  form.helpText = S("first");
  form.owner = S("Demo");
  form.changeDiary = S("");
  ExpectDone(CallAt(version, qzcreateschema_14, &form, h), "create form");
  QzSetSchema14In setForm = {};
  setForm.name = S("Tickets");
  setForm.mask = 128; /* help text */
  setForm.helpText = S("second");
  ExpectDone(CallAt(version, qzsetschema_14, &setForm, h), "set form");
  QzNameMask12In getForm = {};
  getForm.name = S("Tickets");
  getForm.mask = 0xFFFF;
  out.form = Read(xdr_QzGetSchema14Out, CallAt(version, qzgetschema_14, &getForm, h), "get form");

  /* A character field, then a new limit. */
  QzCreateField14In field = {};
  field.schema = S("Tickets");
  field.fieldId = 536870920;
  field.fieldName = S("Summary");
  field.dataType = 4;
  field.option = 1;
  field.createMode = 1;
  field.helpText = S("help");
  field.owner = S("Demo");
  field.changeDiary = S("");
  field.limit.dataType = 4;
  field.limit.QzFieldLimitStruct14_u.charLimits = {80, 1, 2, {}, S("[A-Z]*"), 0, 0, 0};
  void *created = CallAt(version, qzcreatefield_14, &field, h);
  EXPECT_NE(created, nullptr) << "create field";
  if (created != nullptr) {
    EXPECT_EQ(static_cast<QzCreateField12Out *>(created)->status.QzStatusList6_len, 0u);
    wiretest::Free(P(xdr_QzCreateField12Out), created);
  }
  QzSetField14In setField = {};
  setField.schema = S("Tickets");
  setField.fieldId = 536870920;
  setField.mask = 32; /* limits */
  setField.limit.dataType = 4;
  setField.limit.QzFieldLimitStruct14_u.charLimits = {120, 1, 2, {}, S("[a-z]*"), 0, 0, 0};
  ExpectDone(CallAt(version, qzsetfield_14, &setField, h), "set field");
  QzGetField12In getField = {};
  getField.schema = S("Tickets");
  getField.fieldId = 536870920;
  getField.mask = 0xFFFF;
  out.field = Read(xdr_QzGetField14Out, CallAt(version, qzgetfield_14, &getField, h), "get field");

  /* A view with a locale of 5 bytes, then a new name. */
  QzCreateVUI12In view = {};
  view.schema = S("Tickets");
  view.vuiId = 536870913;
  view.vuiName = S("Default");
  view.locale = S("de_DE");
  view.vuiType = 1;
  view.helpText = S("");
  view.owner = S("Demo");
  view.changeDiary = S("");
  void *vuiCreated = CallAt(version, qzcreatevui_14, &view, h);
  EXPECT_NE(vuiCreated, nullptr) << "create view";
  if (vuiCreated != nullptr) wiretest::Free(P(xdr_QzCreateVUI12Out), vuiCreated);
  QzSetVUI12In setView = {};
  setView.schema = S("Tickets");
  setView.vuiId = 536870913;
  setView.vuiName = S("Renamed");
  setView.mask = 1; /* name */
  ExpectDone(CallAt(version, qzsetvui_14, &setView, h), "set view");
  QzGetVUI12In getView = {};
  getView.schema = S("Tickets");
  getView.vuiId = 536870913;
  getView.mask = 0xFF;
  out.view = Read(xdr_QzGetVUI12Out, CallAt(version, qzgetvui_14, &getView, h), "get view");

  /* A list menu of one value, then a new help text. */
  QzCharMenuItemStruct10 item = {};
  std::strcpy(item.menuLabel, "High");
  item.menuUnion.menuType = 1;
  item.menuUnion.QzCharMenuUnion10_u.menuValue = S("1");
  QzCreateCharMenu12In menu = {};
  menu.name = S("Priorities");
  menu.refreshCode = 1;
  menu.menuDefn.menuType = 1;
  menu.menuDefn.QzCharMenuStruct10_u.menuList = {1, &item};
  menu.helpText = S("");
  menu.owner = S("Demo");
  menu.changeDiary = S("");
  ExpectDone(CallAt(version, qzcreatecharmenu_14, &menu, h), "create menu");
  QzSetCharMenu12In setMenu = {};
  setMenu.name = S("Priorities");
  setMenu.mask = 8; /* help text */
  setMenu.helpText = S("pick one");
  ExpectDone(CallAt(version, qzsetcharmenu_14, &setMenu, h), "set menu");
  QzGetCharMenu12In getMenu = {};
  getMenu.name = S("Priorities");
  getMenu.mask = 0xFF;
  out.menu = Read(xdr_QzGetCharMenu12Out, CallAt(version, qzgetcharmenu_14, &getMenu, h), "get menu");

  /* A filter with a process action, then a new order. */
  QzFilterActionStruct14 filterAction = {};
  filterAction.action = 3;
  filterAction.QzFilterActionStruct14_u.process = S("cmd");
  QzCreateFilter14In filter = {};
  filter.name = S("F1");
  filter.order = 500;
  filter.opSet = 2;
  filter.helpText = S("");
  filter.owner = S("Demo");
  filter.changeDiary = S("");
  filter.actionList = {1, &filterAction};
  ExpectDone(CallAt(version, qzcreatefilter_14, &filter, h), "create filter");
  QzSetFilter14In setFilter = {};
  setFilter.name = S("F1");
  setFilter.mask = 0x2; /* order */
  setFilter.order = 600;
  ExpectDone(CallAt(version, qzsetfilter_14, &setFilter, h), "set filter");
  QzNameMask12In getFilter = {};
  getFilter.name = S("F1");
  out.filter = Read(xdr_QzGetFilter14Out, CallAt(version, qzgetfilter_14, &getFilter, h), "get filter");

  /* An escalation every hour, then a new interval. */
  QzCreateEscalation14In escalation = {};
  escalation.name = S("E1");
  escalation.escalationTm.escalationTmType = 1;
  escalation.escalationTm.QzEscalationTmStruct_u.interval = 3600;
  escalation.enable = 1;
  escalation.helpText = S("");
  escalation.owner = S("Demo");
  escalation.changeDiary = S("");
  escalation.actionList = {1, &filterAction};
  ExpectDone(CallAt(version, qzcreateescalation_14, &escalation, h), "create escalation");
  QzSetEscalation14In setEscalation = {};
  setEscalation.name = S("E1");
  setEscalation.mask = 0x2; /* escalation time */
  setEscalation.escalationTm.escalationTmType = 1;
  setEscalation.escalationTm.QzEscalationTmStruct_u.interval = 7200;
  ExpectDone(CallAt(version, qzsetescalation_14, &setEscalation, h), "set escalation");
  QzNameMask12In getEscalation = {};
  getEscalation.name = S("E1");
  out.escalation =
      Read(xdr_QzGetEscalation14Out, CallAt(version, qzgetescalation_14, &getEscalation, h), "get escalation");

  /* An active link with a process action, then a new order. */
  QzActiveLinkActionStruct14 action = {};
  action.action = 3;
  action.QzActiveLinkActionStruct14_u.process = S("run it");
  QzCreateActiveLink14In link = {};
  link.name = S("Lookup");
  link.order = 7;
  link.executeMask = 1;
  link.helpText = S("");
  link.owner = S("Demo");
  link.changeDiary = S("");
  link.actionList = {1, &action};
  ExpectDone(CallAt(version, qzcreateactivelink_14, &link, h), "create active link");
  QzSetActiveLink14In setLink = {};
  setLink.name = S("Lookup");
  setLink.mask = 0x4; /* order */
  setLink.order = 9;
  ExpectDone(CallAt(version, qzsetactivelink_14, &setLink, h), "set active link");
  QzNameMask12In getLink = {};
  getLink.name = S("Lookup");
  out.link = Read(xdr_QzGetActiveLink14Out, CallAt(version, qzgetactivelink_14, &getLink, h), "get active link");

  for (const standin::TraceEntry &t : server.Trace()) {
    out.versions.insert(t.version);
    if (t.hasHeader) out.controls.insert(t.controlRecord);
    out.procedures.push_back(t.procedure);
  }
  server.Stop();
  return out;
}

TEST(Version11Definitions, EveryKindReadsBackAsFromVersion14) {
  wiretest::TestSession ts;
  const Readings at14 = Script(14);
  const Readings at11 = Script(11);
  ASSERT_FALSE(at14.form.empty());
  EXPECT_EQ(at11.form, at14.form);
  EXPECT_EQ(at11.field, at14.field);
  EXPECT_EQ(at11.view, at14.view);
  EXPECT_EQ(at11.menu, at14.menu);
  EXPECT_EQ(at11.filter, at14.filter);
  EXPECT_EQ(at11.escalation, at14.escalation);
  EXPECT_EQ(at11.link, at14.link);
  EXPECT_EQ(at11.versions, std::set<uint32_t>{11});
  /* create, set and get of each kind: 21 calls, every one served */
  EXPECT_EQ(at11.procedures, at14.procedures);
  EXPECT_EQ(at11.procedures.size(), 21u);
}

/* The same at version 10: every call in the older control record. */
TEST(Version10Definitions, EveryKindReadsBackAsFromVersion14) {
  wiretest::TestSession ts;
  const Readings at14 = Script(14);
  const Readings at10 = Script(10);
  ASSERT_FALSE(at14.form.empty());
  EXPECT_EQ(at10.form, at14.form);
  EXPECT_EQ(at10.field, at14.field);
  EXPECT_EQ(at10.view, at14.view);
  EXPECT_EQ(at10.menu, at14.menu);
  EXPECT_EQ(at10.filter, at14.filter);
  EXPECT_EQ(at10.escalation, at14.escalation);
  EXPECT_EQ(at10.link, at14.link);
  EXPECT_EQ(at10.versions, std::set<uint32_t>{10});
  EXPECT_EQ(at10.controls, std::set<std::string>{"QzControlStruct6"});
  EXPECT_EQ(at10.procedures, at14.procedures);
}

}  // namespace
