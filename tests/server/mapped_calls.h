/*
 * Calls of the end-to-end tests of the older protocols: a version-14
 * request through the kit's version-14 stub and every mapping step down to
 * the server's version, and its reply back up, as the remote call does;
 * with the readers of the replies the tests compare.
 */
#ifndef QZ_TESTS_SERVER_MAPPED_CALLS_H
#define QZ_TESTS_SERVER_MAPPED_CALLS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "mapping/mapping.h"
#include "session/remote/remote_call.h"
#include "standin_client.h"

namespace standintest {

inline char *S(const char *text) { return const_cast<char *>(text); }

inline void *CallAt(uint32_t version, QzStubFn stub, void *request, RpcClient *handle) {
  void *record = request;
  for (uint32_t n = 13; n >= version && n >= 7; --n) record = qz::mapping::QZMapArgumentStep(n)(&stub, record);
  if (record == nullptr) return nullptr;
  void *reply = stub(record, handle);
  /* As the remote call does: the decoded control part goes at once. */
  if (reply != nullptr && version >= 12) {
    CleanControlStruct12(stub, reply);
  } else if (reply != nullptr && version == 11) {
    CleanLocaleInfo11(stub, reply);
  } else if (reply != nullptr) { /* the older control part holds only its bytes */
    auto *control = static_cast<QzControlStruct6 *>(reply);
    std::free(control->authString.bytes_val);
    control->authString = QzByteList{control->authString.type, 0, nullptr};
  }
  for (uint32_t n = version; n <= 13 && reply != nullptr; ++n) {
    reply = qz::mapping::QZMapResponseStep(n)(&stub, reply);
  }
  return reply;
}

/* A set or create answers a bare status reply, which must be empty. */
inline void ExpectDone(void *reply, const char *what) {
  ASSERT_NE(reply, nullptr) << what;
  const auto *r = static_cast<QzStatusOnly12Out *>(reply);
  EXPECT_EQ(r->status.QzStatusList6_len, 0u) << what;
  wiretest::Free(P(xdr_QzStatusOnly12Out), reply);
}

/* The version-14 encoding of a get reply, its timestamp cleared. */
template <class T>
Bytes Read(XdrBool (*xdr)(XdrStream *, T *), void *reply, const char *what) {
  Bytes b;
  EXPECT_NE(reply, nullptr) << what;
  if (reply == nullptr) return b;
  auto *r = static_cast<T *>(reply);
  r->timestamp = 0;
  EXPECT_EQ(r->status.QzStatusList6_len, 0u) << what;
  EXPECT_TRUE(wiretest::Encode(P(xdr), r, &b, 1u << 16)) << what;
  wiretest::Free(P(xdr), reply);
  return b;
}

/* What the definition scripts read back, each the version-14 encoding. */
struct KindReadings {
  Bytes form, field, menu, filter, escalation, link;
};

/* A create, a set and a get of a form (with the default view named, or
 * none), a character field, a list menu, a filter, an escalation and an
 * active link: 18 calls. */
inline KindReadings CreateSetGet(uint32_t version, RpcClient *h, const char *defaultView) {
  KindReadings out;
  /* A regular form, then a new help text; read back whole. */
  QzCreateSchema14In form = {};
  form.name = S("Tickets");
  form.schema.schemaType = 1;
  form.defaultVui = const_cast<char *>(defaultView);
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
  return out;
}

}  // namespace standintest

#endif
