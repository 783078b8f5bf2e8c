/*
 * Definition-object records through the steps between versions 14, 13 and
 * 12: requests reach the older server value for value (field limit, audit
 * information, error handlers, service actions), replies come back in the
 * version-14 layout with the added members empty, failures become the
 * mapping error without taking anything from the raw reply, and a replaced
 * service action leaves a warning for the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mapping/mapping.h"
#include "mapping/mapping_internal.h"
#include "qzapi_types.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

using qz::mapping::QZClearMappingWarning;
using qz::mapping::QZReportMappingWarning;

namespace {

using wiretest::Bytes;
using wiretest::P;

Bytes Encoded(XdrProc proc, void *record) {
  Bytes b;
  EXPECT_TRUE(wiretest::Encode(proc, record, &b, 1u << 16));
  return b;
}

char *S(const char *text) { return const_cast<char *>(text); }

/* Runs the argument steps down to `version`, as the transport does. */
void *Down(QzStubFn *stub, void *request, uint32_t version) {
  void *mapped = QZMapArgumentToVersion13(stub, request);
  if (version <= 12 && mapped != nullptr) mapped = QZMapArgumentToVersion12(stub, mapped);
  return mapped;
}

/* Runs the reply steps up from `version`. */
void *Up(QzStubFn *stub, void *reply, uint32_t version) {
  if (version <= 12) reply = QZMapResponseFromVersion12(stub, reply);
  return reply != nullptr ? QZMapResponseFromVersion13(stub, reply) : nullptr;
}

/* ---- requests ---- */

template <class T>
void FillField(T *r) {
  r->control.cacheId = 3;
  r->schema = S("Form");
  r->fieldId = 536870920;
  r->fieldName = S("Summary");
  r->option = 1;
  r->createMode = 2;
  r->fieldOption = 1;
  r->helpText = S("help");
  r->owner = S("Demo");
  r->changeDiary = S("");
}

TEST(DefinitionRequests, FieldAndFormRequestsReachOlderServersValueForValue) {
  wiretest::TestSession ts;
  for (uint32_t version : {13u, 12u}) {
    SCOPED_TRACE(version);
    /* Create field: the two words version 14 adds to character limits go. */
    QzCreateField14In field = {};
    QzCreateField12In fieldSent = {};
    FillField(&field);
    FillField(&fieldSent);
    field.dataType = fieldSent.dataType = 4;
    field.limit.dataType = fieldSent.limit.dataType = 4;
    field.limit.QzFieldLimitStruct14_u.charLimits = {254, 1, 2, {}, S("A%"), 3, 1, 2};
    fieldSent.limit.QzFieldLimitStruct12_u.charLimits = {254, 1, 2, {}, S("A%"), 3};
    QzStubFn stub = qzcreatefield_14;
    void *mapped = Down(&stub, &field, version);
    ASSERT_EQ(stub, qz::stubs::StubFor(14, version));
    EXPECT_EQ(Encoded(P(xdr_QzCreateField12In), mapped), Encoded(P(xdr_QzCreateField12In), &fieldSent));

    /* Set form: the audit mask of version 14 goes. */
    QzSetSchema14In form = {};
    QzSetSchema12In formSent = {};
    form.name = formSent.name = S("Form");
    form.newName = formSent.newName = S("Renamed");
    form.mask = formSent.mask = 8192 | 1;
    form.setOption = formSent.setOption = 1;
    form.defaultVui = formSent.defaultVui = S("");
    form.helpText = formSent.helpText = S("");
    form.owner = formSent.owner = S("Demo");
    form.changeDiary = formSent.changeDiary = S("");
    form.auditInfo = {1, 2, "AuditForm", {}, 0x7};
    formSent.auditInfo = {1, 2, "AuditForm", {}};
    stub = qzsetschema_14;
    mapped = Down(&stub, &form, version);
    ASSERT_EQ(stub, qz::stubs::StubFor(8, version));
    EXPECT_EQ(Encoded(P(xdr_QzSetSchema12In), mapped), Encoded(P(xdr_QzSetSchema12In), &formSent));
  }

  /* A limit of a data type no layout knows: 310, nothing sent. */
  QzSetField14In bad = {};
  FillField(&bad);
  bad.limit.dataType = 99;
  QzStubFn stub = qzsetfield_14;
  EXPECT_EQ(Down(&stub, &bad, 13), &ts.get()->mappingError);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(ts.get()->mappingError, 310u);
}

template <class T>
void FillActiveLink(T *r, const char *name) {
  r->control.cacheId = 4;
  r->name = S(name);
  r->order = 7;
  r->executeMask = 1;
  r->helpText = S("");
  r->owner = S("Demo");
  r->changeDiary = S("");
}

TEST(DefinitionRequests, ServiceActionGoesToVersion12AsAWarnedMessageAction) {
  wiretest::TestSession ts;
  /* The caller's version-14 active link: a service action between two
   * process actions, a service action in the else list, an error handler. */
  QzActiveLinkActionStruct14 actions[3] = {};
  actions[0].action = 3;
  actions[0].QzActiveLinkActionStruct14_u.process = S("run one");
  actions[1].action = 18;
  QzActiveLinkSvcActionStruct13 &svc = actions[1].QzActiveLinkActionStruct14_u.serviceAction;
  std::strcpy(svc.serverName, "srv");
  std::strcpy(svc.formName, "Service Form");
  svc.fieldId = 1;
  std::strcpy(svc.sampleServer, "");
  std::strcpy(svc.sampleSchema, "");
  actions[2].action = 3;
  actions[2].QzActiveLinkActionStruct14_u.process = S("run two");
  QzActiveLinkActionStruct14 elses[1] = {};
  elses[0] = actions[1];
  QzCreateActiveLink14In link = {};
  FillActiveLink(&link, "Lookup");
  link.actionList = {3, actions};
  link.elseList = {1, elses};
  link.errorActlinkOptions = 1;
  link.errorActlinkName = S("OnError");
  const Bytes callerBefore = Encoded(P(xdr_QzCreateActiveLink14In), &link);

  /* At version 13 only the error handler goes. */
  QzActiveLinkActionStruct13 actions13[3], elses13[1];
  std::memcpy(actions13, actions, sizeof actions13);
  std::memcpy(elses13, elses, sizeof elses13);
  QzCreateActiveLink13In at13 = {};
  FillActiveLink(&at13, "Lookup");
  at13.actionList = {3, actions13};
  at13.elseList = {1, elses13};
  QzStubFn stub = qzcreateactivelink_14;
  void *mapped = Down(&stub, &link, 13);
  ASSERT_EQ(stub, qzcreateactivelink_13);
  EXPECT_EQ(Encoded(P(xdr_QzCreateActiveLink13In), mapped), Encoded(P(xdr_QzCreateActiveLink13In), &at13));

  /* At version 12 each service action is a warning message action 96. */
  const std::string text = "Capability not supported by this QZ System client";
  QzActiveLinkActionStruct10 actions10[3] = {}, elses10[1] = {};
  actions10[0].action = actions10[2].action = 3;
  actions10[0].QzActiveLinkActionStruct10_u.process = S("run one");
  actions10[2].QzActiveLinkActionStruct10_u.process = S("run two");
  for (QzActiveLinkActionStruct10 *a : {&actions10[1], &elses10[0]}) {
    a->action = 4;
    a->QzActiveLinkActionStruct10_u.message = {1, 96, const_cast<char *>(text.c_str()), 0};
  }
  QzCreateActiveLink12In at12 = {};
  FillActiveLink(&at12, "Lookup");
  at12.actionList = {3, actions10};
  at12.elseList = {1, elses10};
  /* Twice on one session: the buffer is reused and nothing accumulates. */
  for (int call = 0; call < 2; ++call) {
    QZClearMappingWarning();
    stub = qzcreateactivelink_14;
    mapped = Down(&stub, &link, 12);
    ASSERT_EQ(stub, qzcreateactivelink_12);
    const auto *sent = static_cast<QzCreateActiveLink12In *>(mapped);
    /* The text is the catalog's when it has one, else the built-in one. */
    const char *got = sent->actionList.QzActiveLinkActionList10_val[1].QzActiveLinkActionStruct10_u.message.messageText;
    ASSERT_NE(got, nullptr);
    if (text != got) at12.actionList.QzActiveLinkActionList10_val[1].QzActiveLinkActionStruct10_u.message.messageText =
                         elses10[0].QzActiveLinkActionStruct10_u.message.messageText = const_cast<char *>(got);
    EXPECT_EQ(Encoded(P(xdr_QzCreateActiveLink12In), mapped), Encoded(P(xdr_QzCreateActiveLink12In), &at12));

    /* The caller keeps its own request, service actions and all. */
    EXPECT_EQ(Encoded(P(xdr_QzCreateActiveLink14In), &link), callerBefore);

    /* The call is told what was replaced, once. */
    QZStatusList status = {0, nullptr};
    QZReportMappingWarning(&status);
    ASSERT_EQ(status.numItems, 1u);
    EXPECT_EQ(status.statusList[0].messageType, QZ_MESSAGE_TYPE_WARNING);
    EXPECT_EQ(status.statusList[0].messageNum, 96);
    const std::string appended = status.statusList[0].appendedText != nullptr ? status.statusList[0].appendedText : "";
    EXPECT_NE(appended.find("Lookup"), std::string::npos) << appended;
    EXPECT_NE(appended.find("2 service actions"), std::string::npos) << appended;
    FreeQZStatusList(&status, 0);
    QZReportMappingWarning(&status);
    EXPECT_EQ(status.numItems, 0u);
  }

  /* An active link without service actions goes down with no warning. */
  link.actionList = {1, actions};
  link.elseList = {0, nullptr};
  QZClearMappingWarning();
  stub = qzcreateactivelink_14;
  ASSERT_NE(Down(&stub, &link, 12), nullptr);
  EXPECT_EQ(stub, qzcreateactivelink_12);
  QZStatusList status = {0, nullptr};
  QZReportMappingWarning(&status);
  EXPECT_EQ(status.numItems, 0u);
}

TEST(DefinitionRequests, FilterErrorHandlerIsDroppedForVersion12) {
  wiretest::TestSession ts;
  QzFilterActionStruct10 actions[1] = {};
  actions[0].action = 3;
  actions[0].QzFilterActionStruct10_u.process = S("cmd");
  QzCreateFilter13In filter = {};
  QzCreateFilter12In sent = {};
  filter.name = sent.name = S("F1");
  filter.order = sent.order = 500;
  filter.opSet = sent.opSet = 2;
  filter.helpText = sent.helpText = S("");
  filter.owner = sent.owner = S("Demo");
  filter.changeDiary = sent.changeDiary = S("");
  filter.actionList = sent.actionList = {1, actions};
  filter.errorFilterOptions = 1;
  filter.errorFilterName = S("OnError");
  /* Create and set filter only change stub from 14 to 13. */
  QzStubFn stub = qzcreatefilter_13;
  void *mapped = QZMapArgumentToVersion12(&stub, &filter);
  ASSERT_EQ(stub, qzcreatefilter_12);
  EXPECT_EQ(Encoded(P(xdr_QzCreateFilter12In), mapped), Encoded(P(xdr_QzCreateFilter12In), &sent));
}

/* ---- replies ---- */

/* Decodes `sent` as the stub would, lifts it from `version` and checks the
 * version-14 reply against `expected`; the call then frees the version-14
 * reply, which must own everything it holds. */
template <class Raw, class Lifted>
void CheckLift(XdrBool (*rawXdr)(XdrStream *, Raw *), Raw *sent, XdrBool (*xdr14)(XdrStream *, Lifted *),
               Lifted *expected, uint32_t procedure, uint32_t version) {
  Raw raw = {};
  ASSERT_TRUE(wiretest::Decode(P(rawXdr), Encoded(P(rawXdr), sent), &raw));
  QzStubFn stub = qz::stubs::StubFor(procedure, version);
  void *reply = Up(&stub, &raw, version);
  ASSERT_EQ(stub, qz::stubs::StubFor(procedure, 14));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(Encoded(P(xdr14), reply), Encoded(P(xdr14), expected));
  wiretest::Free(P(xdr14), reply);
}

TEST(DefinitionReplies, RepliesComeBackInTheVersion14Layout) {
  wiretest::TestSession ts;
  QzStatusStruct6 note = {1, 52, S("note"), S("")};
  for (uint32_t version : {13u, 12u}) {
    SCOPED_TRACE(version);
    /* Get field: character limit widened, the added words 0. */
    QzGetField12Out field = {};
    QzGetField14Out field14 = {};
    field.status = field14.status = {1, &note};
    std::strcpy(field.fieldName, "Summary");
    std::strcpy(field14.fieldName, "Summary");
    field.dataType = field14.dataType = 4;
    field.limit.dataType = field14.limit.dataType = 4;
    field.limit.QzFieldLimitStruct12_u.charLimits = {128, 1, 0, {}, S("%"), 0};
    field14.limit.QzFieldLimitStruct14_u.charLimits = {128, 1, 0, {}, S("%"), 0, 0, 0};
    CheckLift(xdr_QzGetField12Out, &field, xdr_QzGetField14Out, &field14, 12, version);

    /* Get multiple forms: the audit list widened, each mask 0. */
    QzAuditInfoStruct audits[2] = {{1, 0, "A1", {}}, {0, 1, "A2", {}}};
    QzAuditInfoStruct14 audits14[2] = {{1, 0, "A1", {}, 0}, {0, 1, "A2", {}, 0}};
    QzGetMultipleSchemas12Out forms = {};
    QzGetMultipleSchemas14Out forms14 = {};
    forms.auditInfoList = {2, audits};
    forms14.auditInfoList = {2, audits14};
    forms.status = forms14.status = {1, &note};
    CheckLift(xdr_QzGetMultipleSchemas12Out, &forms, xdr_QzGetMultipleSchemas14Out, &forms14, 86, version);

    /* Get active link: converted twice from 12, the error handler empty. */
    QzActiveLinkActionStruct10 actions[1] = {};
    actions[0].action = 3;
    actions[0].QzActiveLinkActionStruct10_u.process = S("cmd");
    QzGetActiveLink13Out link = {};
    QzGetActiveLink14Out link14 = {};
    link.order = link14.order = 3;
    link.actionList = {1, reinterpret_cast<QzActiveLinkActionStruct13 *>(actions)};
    link14.actionList = {1, reinterpret_cast<QzActiveLinkActionStruct14 *>(actions)};
    link.status = link14.status = {1, &note};
    if (version == 12) {
      CheckLift(xdr_QzGetActiveLink12Out, reinterpret_cast<QzGetActiveLink12Out *>(&link), xdr_QzGetActiveLink14Out,
                &link14, 38, version);
    } else {
      CheckLift(xdr_QzGetActiveLink13Out, &link, xdr_QzGetActiveLink14Out, &link14, 38, version);
    }
  }

  /* Get filter from 12: the error handler, which version 13 adds, empty;
   * step 13 then passes the reply on at its version-13 stub. */
  QzGetFilter12Out filter = {};
  filter.order = 9;
  filter.status = {1, &note};
  QzGetFilter12Out raw = {};
  ASSERT_TRUE(wiretest::Decode(P(xdr_QzGetFilter12Out), Encoded(P(xdr_QzGetFilter12Out), &filter), &raw));
  QzStubFn stub = qzgetfilter_12;
  void *reply = Up(&stub, &raw, 12);
  EXPECT_EQ(stub, qzgetfilter_13);
  auto *lifted = static_cast<QzGetFilter13Out *>(reply);
  EXPECT_EQ(lifted->order, 9u);
  EXPECT_EQ(lifted->errorFilterOptions, 0u);
  EXPECT_STREQ(lifted->errorFilterName, "");
  EXPECT_EQ(lifted->status.QzStatusList6_len, 1u);
  wiretest::Free(P(xdr_QzGetFilter13Out), reply);
}

TEST(DefinitionReplies, FailedLiftTakesNothingFromTheRawReply) {
  wiretest::TestSession ts;
  QzFieldLimitStruct12 limits[2] = {};
  limits[0].dataType = limits[1].dataType = 2;
  QzGetMultipleFields12Out sent = {};
  sent.limitList = {2, limits};
  QzGetMultipleFields12Out raw = {};
  ASSERT_TRUE(wiretest::Decode(P(xdr_QzGetMultipleFields12Out), Encoded(P(xdr_QzGetMultipleFields12Out), &sent), &raw));
  raw.limitList.QzFieldLimitList12_val[1].dataType = 99; /* no layout knows it */
  QzStubFn stub = qzgetmultiplefields_12;
  void *reply = Up(&stub, &raw, 12);
  EXPECT_EQ(reply, &ts.get()->mappingError);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(ts.get()->mappingError, 310u);
  /* The transport frees the raw reply with the called stub's routine: it
   * still holds its list. */
  ASSERT_EQ(raw.limitList.QzFieldLimitList12_len, 2u);
  raw.limitList.QzFieldLimitList12_val[1].dataType = 2;
  wiretest::Free(P(xdr_QzGetMultipleFields12Out), &raw);
}

}  // namespace
