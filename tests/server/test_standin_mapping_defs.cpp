/*
 * Definition objects through the version mapping against stand-ins that
 * pretend versions 14, 13 and 12: the same create, set and get of a field,
 * an active link and a filter reads back identical at every version, apart
 * from the members the older versions lack (left at 0 in the requests).
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "mapped_calls.h"
#include "standin_client.h"
#include "standin_fields.h"
#include "standin_workflow.h"

using namespace standintest;

namespace {

/* The status list of a reply, which must be empty. */
template <class T>
void ExpectNoStatus(XdrBool (*xdr)(XdrStream *, T *), void *reply, const char *what) {
  ASSERT_NE(reply, nullptr) << what;
  const auto *r = static_cast<T *>(reply);
  EXPECT_EQ(r->status.QzStatusList6_len, 0u) << what;
  wiretest::Free(P(xdr), reply);
}

struct Readings {
  Bytes field, link, filter;
  uint32_t lengthUnits = 99, storageOption = 99;
};

Readings Script(uint32_t version) {
  Readings out;
  standin::StandIn server;
  standin::Options options;
  options.highVersion = version;
  EXPECT_TRUE(server.Start(options));
  standin::ServeFieldsCalls(server);
  standin::ServeWorkflowCalls(server);
  Client client(server.Port());
  RpcClient *h = client.Connect(standin::kProgMain, version);
  EXPECT_NE(h, nullptr);
  if (h == nullptr) return out;

  /* A character field, then a new maximum length. */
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
  ExpectNoStatus(xdr_QzCreateField12Out, CallAt(version, qzcreatefield_14, &field, h), "create field");
  QzSetField14In setField = {};
  setField.schema = S("Tickets");
  setField.fieldId = 536870920;
  setField.mask = 32; /* limits */
  setField.limit.dataType = 4;
  setField.limit.QzFieldLimitStruct14_u.charLimits = {120, 1, 2, {}, S("[a-z]*"), 0, 0, 0};
  ExpectNoStatus(xdr_QzStatusOnly12Out, CallAt(version, qzsetfield_14, &setField, h), "set field");
  QzGetField12In getField = {};
  getField.schema = S("Tickets");
  getField.fieldId = 536870920;
  void *gotField = CallAt(version, qzgetfield_14, &getField, h);
  if (gotField != nullptr) {
    const auto &limit = static_cast<QzGetField14Out *>(gotField)->limit;
    out.lengthUnits = limit.QzFieldLimitStruct14_u.charLimits.lengthUnits;
    out.storageOption = limit.QzFieldLimitStruct14_u.charLimits.storageOption;
  }
  out.field = Read(xdr_QzGetField14Out, gotField, "get field");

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
  ExpectNoStatus(xdr_QzStatusOnly12Out, CallAt(version, qzcreateactivelink_14, &link, h), "create active link");
  QzSetActiveLink14In setLink = {};
  setLink.name = S("Lookup");
  setLink.mask = 0x4; /* order */
  setLink.order = 9;
  ExpectNoStatus(xdr_QzStatusOnly12Out, CallAt(version, qzsetactivelink_14, &setLink, h), "set active link");
  QzNameMask12In getLink = {};
  getLink.name = S("Lookup");
  out.link = Read(xdr_QzGetActiveLink14Out, CallAt(version, qzgetactivelink_14, &getLink, h), "get active link");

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
  ExpectNoStatus(xdr_QzStatusOnly12Out, CallAt(version, qzcreatefilter_14, &filter, h), "create filter");
  QzSetFilter14In setFilter = {};
  setFilter.name = S("F1");
  setFilter.mask = 0x2; /* order */
  setFilter.order = 600;
  ExpectNoStatus(xdr_QzStatusOnly12Out, CallAt(version, qzsetfilter_14, &setFilter, h), "set filter");
  QzNameMask12In getFilter = {};
  getFilter.name = S("F1");
  out.filter = Read(xdr_QzGetFilter14Out, CallAt(version, qzgetfilter_14, &getFilter, h), "get filter");
  server.Stop();
  return out;
}

TEST(StandInMappingDefinitions, OlderServersReadBackAsVersion14) {
  wiretest::TestSession ts;
  const Readings at14 = Script(14);
  ASSERT_FALSE(at14.field.empty());
  for (uint32_t version : {13u, 12u}) {
    SCOPED_TRACE(version);
    const Readings older = Script(version);
    EXPECT_EQ(older.field, at14.field);
    EXPECT_EQ(older.link, at14.link);
    EXPECT_EQ(older.filter, at14.filter);
    EXPECT_EQ(older.lengthUnits, 0u);
    EXPECT_EQ(older.storageOption, 0u);
  }
}

}  // namespace

namespace {

/* Three actions with a service action in the middle. */
void WithService(QzFilterActionStruct14 *actions) {
  for (int i = 0; i < 3; ++i) actions[i] = {};
  actions[0].action = 3;
  actions[0].QzFilterActionStruct14_u.process = S("one");
  actions[1].action = 12;
  std::strcpy(actions[1].QzFilterActionStruct14_u.serviceAction.formName, "Svc");
  actions[2].action = 3;
  actions[2].QzFilterActionStruct14_u.process = S("two");
}

/* A filter and an escalation stored with a service action, as a newer
 * administrator made them, read by clients of versions 13 and 12. */
TEST(StandInMappingDefinitions, ServiceActionsReachOlderClientsAsTheirServersAnswer) {
  for (uint32_t version : {13u, 12u}) {
    SCOPED_TRACE(version);
    wiretest::TestSession ts; /* the texts of the seeded objects need a session */
    standin::StandIn server;
    QzFilterActionStruct14 actions[3];
    WithService(actions);
    QzCreateFilter14In filter = {};
    filter.name = S("F1");
    filter.order = 500;
    filter.helpText = filter.owner = filter.changeDiary = S("");
    filter.actionList = {3, actions};
    ASSERT_TRUE(server.Definitions().PutRaw("filter", "F1", P(xdr_QzCreateFilter14In), &filter));
    QzCreateEscalation14In escalation = {};
    escalation.name = S("E1");
    escalation.helpText = escalation.owner = escalation.changeDiary = S("");
    escalation.actionList = {3, actions};
    ASSERT_TRUE(server.Definitions().PutRaw("escalation", "E1", P(xdr_QzCreateEscalation14In), &escalation));
    standin::Options options;
    options.highVersion = version;
    ASSERT_TRUE(server.Start(options));
    standin::ServeWorkflowCalls(server);

    Client client(server.Port());
    RpcClient *h = client.Connect(standin::kProgMain, version);
    ASSERT_NE(h, nullptr);
    QzNameMask12In get = {};
    get.name = S("F1");
    auto *f = static_cast<QzGetFilter14Out *>(CallAt(version, qzgetfilter_14, &get, h));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->actionList.QzFilterActionList14_len, 3u);
    const QzFilterActionStruct14 &note = f->actionList.QzFilterActionList14_val[1];
    EXPECT_EQ(note.action, 2u);
    EXPECT_EQ(note.QzFilterActionStruct14_u.message.messageType, 0u);
    EXPECT_EQ(note.QzFilterActionStruct14_u.message.messageNum, 10000);
    EXPECT_STREQ(f->actionList.QzFilterActionList14_val[2].QzFilterActionStruct14_u.process, "two");
    wiretest::Free(P(xdr_QzGetFilter14Out), f);

    get.name = S("E1");
    auto *e = static_cast<QzGetEscalation14Out *>(CallAt(version, qzgetescalation_14, &get, h));
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->actionList.QzFilterActionList14_len, 2u);
    EXPECT_STREQ(e->actionList.QzFilterActionList14_val[0].QzFilterActionStruct14_u.process, "one");
    EXPECT_STREQ(e->actionList.QzFilterActionList14_val[1].QzFilterActionStruct14_u.process, "two");
    wiretest::Free(P(xdr_QzGetEscalation14Out), e);

    QzNameListAndTime12In many = {};
    auto *m = static_cast<QzGetMultipleFilters14Out *>(CallAt(version, qzgetmultiplefilters_14, &many, h));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->actionListList.QzFilterActionListList14_len, 1u);
    EXPECT_EQ(m->actionListList.QzFilterActionListList14_val[0].QzFilterActionList14_val[1]
                  .QzFilterActionStruct14_u.message.messageNum,
              10000);
    wiretest::Free(P(xdr_QzGetMultipleFilters14Out), m);
    server.Stop();
  }
}

}  // namespace
