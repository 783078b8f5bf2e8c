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

struct Readings : KindReadings {
  Bytes view;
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

  static_cast<KindReadings &>(out) = CreateSetGet(version, h, "Default");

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
