/*
 * What a request loses on its way down to a server of version 11, 10 or 7,
 * against the stand-in pretending each: every loss is either refused
 * before anything is sent or sent changed with a warning of its own that
 * names the server's version, and never shifts the meaning of what is
 * kept. Requests go through the kit's version-14 stubs and every mapping
 * step, as the remote call takes them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "mapped_calls.h"
#include "standin.h"
#include "standin_client.h"
#include "standin_fields.h"
#include "standin_forms.h"
#include "standin_views.h"
#include "standin_workflow.h"
#include "wire/wire_call_defs11.h"

using namespace standintest;

namespace {

/* The warnings the steps left for the call, in order. */
std::vector<std::string> Warnings() {
  QZStatusList status = {0, nullptr};
  qz::mapping::QZReportMappingWarning(&status);
  std::vector<std::string> texts;
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    EXPECT_EQ(status.statusList[i].messageNum, QZ_MSG_VALUE_TOO_LONG);
    texts.push_back(status.statusList[i].appendedText != nullptr ? status.statusList[i].appendedText : "");
  }
  FreeQZStatusList(&status, 0);
  return texts;
}

bool Holds(const std::vector<std::string> &texts, const std::string &part) {
  for (const std::string &t : texts) {
    if (t.find(part) != std::string::npos) return true;
  }
  return false;
}

class OlderServer : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    standin::Options o;
    o.highVersion = GetParam();
    o.liftVersion11 = true;
    ASSERT_TRUE(server_.Start(o));
    standin::ServeFormsCalls(server_);
    standin::ServeFieldsCalls(server_);
    standin::ServeViewCalls(server_);
    standin::ServeWorkflowCalls(server_);
    client_ = std::make_unique<Client>(server_.Port());
    handle_ = client_->Connect(standin::kProgMain, GetParam());
    ASSERT_NE(handle_, nullptr);
  }
  void TearDown() override {
    client_.reset();
    server_.Stop();
  }

  /* A call through every step down to the server's version, its warnings
   * cleared before as the transport clears them. */
  void *Call(QzStubFn stub, void *request) {
    qz::mapping::QZClearMappingWarning(GetParam());
    return CallAt(GetParam(), stub, request, handle_);
  }

  standin::StandIn server_;
  std::unique_ptr<Client> client_;
  RpcClient *handle_ = nullptr;
};

/* A selection field whose second name is longer than a version-7 name:
 * every name keeps its position (its value), the long one cut at a whole
 * character with a warning; field option 2, which servers before 12
 * lack, is left out with a warning too instead of reading back 0 in
 * silence. */
TEST_P(OlderServer, SelectionNamesKeepTheirValuesAndLostOptionsAreReported) {
  const std::string longName = std::string(29, 'L') + "\xC3\xA9" + "tail"; /* the 30th byte splits a character */
  QzNameType8 names[3] = {"New", "", "Closed"};
  std::strcpy(names[1], longName.c_str());
  QzCreateField14In field = {};
  field.schema = S("Tickets");
  field.fieldId = 536870930;
  field.fieldName = S("State");
  field.dataType = 6;
  field.option = 1;
  field.createMode = 1;
  field.fieldOption = 2;
  field.helpText = S("");
  field.owner = S("Demo");
  field.changeDiary = S("");
  field.limit.dataType = 6;
  field.limit.QzFieldLimitStruct14_u.enumLimits.listStyle = 1;
  field.limit.QzFieldLimitStruct14_u.enumLimits.QzEnumLimitsStruct_u.regularList = {3, names};
  void *created = Call(qzcreatefield_14, &field);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(static_cast<QzCreateField12Out *>(created)->status.QzStatusList6_len, 0u);
  wiretest::Free(P(xdr_QzCreateField12Out), created);
  const std::vector<std::string> warnings = Warnings();
  const std::string server = " for a version-" + std::to_string(GetParam()) + " server";
  EXPECT_TRUE(Holds(warnings, "fieldOption left out" + server)) << ::testing::PrintToString(warnings);
  if (GetParam() == 7) {
    EXPECT_TRUE(Holds(warnings, "enumeration name cut to 29 bytes" + server)) << ::testing::PrintToString(warnings);
  }

  QzGetField12In get = {};
  get.schema = S("Tickets");
  get.fieldId = 536870930;
  get.mask = 0xFFFF;
  auto *got = static_cast<QzGetField14Out *>(Call(qzgetfield_14, &get));
  ASSERT_NE(got, nullptr);
  const QzNameList8 &list = got->limit.QzFieldLimitStruct14_u.enumLimits.QzEnumLimitsStruct_u.regularList;
  ASSERT_EQ(list.QzNameList8_len, 3u) << "no name is left out";
  EXPECT_STREQ(list.QzNameList8_val[0], "New");
  EXPECT_EQ(std::string(list.QzNameList8_val[1]), GetParam() == 7 ? longName.substr(0, 29) : longName);
  EXPECT_STREQ(list.QzNameList8_val[2], "Closed") << "Closed keeps value 2";
  EXPECT_EQ(got->fieldOption, 0u);
  wiretest::Free(P(xdr_QzGetField14Out), got);
}

/* A call aimed at an existing object whose name is longer than the
 * server holds is refused before anything is sent: cut, the name would
 * be another object's (a delete of a 41-byte form removed a form named by
 * its first 30 bytes). A new object's name is cut with a warning. */
TEST_P(OlderServer, CallsOnObjectsWhoseNamesDoNotFitAreRefused) {
  const std::string longForm = std::string(30, 'F') + " (archive)"; /* 40 bytes */
  struct Case {
    const char *what;
    QzStubFn stub;
  } cases[] = {{"delete form", qzdeleteschema_14}, {"delete filter", qzdeletefilter_14}};
  for (const Case &c : cases) {
    QzDeleteObject12In request = {};
    request.name = S(longForm.c_str());
    server_.ClearTrace();
    void *reply = Call(c.stub, &request);
    ASSERT_NE(reply, nullptr) << c.what;
    if (GetParam() == 7) {
      const auto *refused = static_cast<const SessionStatusOnlyReply *>(reply);
      ASSERT_EQ(refused->status.numItems, 1u) << c.what;
      EXPECT_EQ(refused->status.statusList[0].messageNum, QZ_MSG_VALUE_TOO_LONG) << c.what;
      EXPECT_EQ(refused->status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
      EXPECT_TRUE(server_.Trace().empty()) << c.what << ": nothing is sent";
    } else {
      wiretest::Free(P(xdr_QzStatusOnly12Out), reply);
      ASSERT_EQ(server_.Trace().size(), 1u) << c.what;
    }
    EXPECT_TRUE(Warnings().empty());
  }
  /* An entry call names its form. */
  QzEntryIdType id = "000000000000001";
  QzGetEntry12In get = {};
  get.schema = S(longForm.c_str());
  get.entryId = {1, &id};
  server_.ClearTrace();
  void *reply = Call(qzgetentry_14, &get);
  ASSERT_NE(reply, nullptr);
  if (GetParam() == 7) {
    EXPECT_EQ(static_cast<const SessionStatusOnlyReply *>(reply)->status.statusList[0].messageNum,
              QZ_MSG_VALUE_TOO_LONG);
    EXPECT_TRUE(server_.Trace().empty());
  } else {
    wiretest::Free(P(xdr_QzGetEntry12Out), reply);
  }
  /* A new form's name is the caller's to shorten: cut, with a warning. */
  QzCreateSchema14In form = {};
  form.name = S(longForm.c_str());
  form.schema.schemaType = 1;
  form.helpText = S("");
  form.owner = S("Demo");
  form.changeDiary = S("");
  server_.ClearTrace();
  reply = Call(qzcreateschema_14, &form);
  ASSERT_NE(reply, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), reply);
  EXPECT_EQ(server_.Trace().size(), 1u);
  const std::vector<std::string> warnings = Warnings();
  EXPECT_EQ(Holds(warnings, "name cut to 30 bytes for a version-7 server"), GetParam() == 7)
      << ::testing::PrintToString(warnings);
}

/* An owner longer than an older server keeps: the warning names the bytes
 * the server keeps, which are the bytes that go, and the form reads back
 * with them. */
TEST_P(OlderServer, AnOwnerCutIsReportedWithTheBytesTheServerKeeps) {
  const std::string owner(40, 'o');
  QzCreateSchema14In form = {};
  form.name = S("Owned");
  form.schema.schemaType = 1;
  form.helpText = S("");
  form.owner = S(owner.c_str());
  form.changeDiary = S("");
  void *created = Call(qzcreateschema_14, &form);
  ASSERT_NE(created, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), created);
  const std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("owner cut to 30 bytes for a version-" + std::to_string(GetParam()) + " server"),
            std::string::npos)
      << warnings[0];
  QzNameMask12In get = {};
  get.name = S("Owned");
  get.mask = 0xFFFF;
  auto *got = static_cast<QzGetSchema14Out *>(Call(qzgetschema_14, &get));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::string(got->owner), owner.substr(0, 30));
  wiretest::Free(P(xdr_QzGetSchema14Out), got);
}

/* A view locale fills the 16 bytes of the older layout without a
 * terminator: the reply carries all 16 on the wire, and the caller gets
 * all 16 back, not 15 with success. */
TEST_P(OlderServer, AViewLocaleOfSixteenBytesComesBackWhole) {
  if (GetParam() == 7) GTEST_SKIP() << "a version-7 view has no locale";
  const std::string locale = "de_DE.ISO8859-15"; /* 16 bytes */
  ASSERT_EQ(locale.size(), 16u);
  QzCreateVUI12In view = {};
  view.schema = S("Tickets");
  view.vuiId = 601;
  view.vuiName = S("Localized");
  view.locale = S(locale.c_str());
  view.helpText = S("");
  view.owner = S("Demo");
  view.changeDiary = S("");
  void *created = Call(qzcreatevui_14, &view);
  ASSERT_NE(created, nullptr);
  wiretest::Free(P(xdr_QzCreateVUI12Out), created);
  EXPECT_TRUE(Warnings().empty());
  QzGetVUI12In get = {};
  get.schema = S("Tickets");
  get.vuiId = 601;
  get.mask = 0x1F;
  auto *got = static_cast<QzGetVUI12Out *>(Call(qzgetvui_14, &get));
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->status.QzStatusList6_len, 0u);
  EXPECT_EQ(std::string(got->locale), locale);
  wiretest::Free(P(xdr_QzGetVUI12Out), got);

  /* The bytes of such a reply: the 16 locale bytes follow the 255-byte
   * view name, and decode whole. */
  QzGetVUI11Out reply = {};
  std::strcpy(reply.vuiName, "Localized");
  std::memcpy(reply.locale, locale.data(), 16);
  Bytes bytes;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzGetVUI11Out), &reply, &bytes));
  const std::string wire(bytes.begin(), bytes.end());
  EXPECT_NE(wire.find(locale), std::string::npos);
  QzGetVUI11Out back = {};
  ASSERT_TRUE(wiretest::Decode(P(xdr_QzGetVUI11Out), bytes, &back));
  EXPECT_EQ(std::string(back.locale, strnlen(back.locale, sizeof back.locale)), locale);
  wiretest::Free(P(xdr_QzGetVUI11Out), &back);
}

INSTANTIATE_TEST_SUITE_P(ServerVersions, OlderServer, ::testing::Values(11u, 10u, 7u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) {
                           return "V" + std::to_string(p.param);
                         });

/* An impersonation set before the first call, while the server's version
 * is not known yet: a server older than 12 cannot carry it, so the first
 * call is refused (288) before anything is sent, as a later
 * QZSetImpersonatedUser is; it never runs as the real user with success.
 * The impersonation stands until the caller ends it: every call meant for
 * the impersonated user is refused alike, of any kind, not only the first. */
class ImpersonationBeforeTheFirstCall : public ApiSession, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(ImpersonationBeforeTheFirstCall, IsRefusedByAServerThatCannotCarryIt) {
  ASSERT_NO_FATAL_FAILURE(StartAndOpen(GetParam()));
  server().Serve(32, [](standin::Call &) { return true; });
  ASSERT_EQ(QZSetImpersonatedUser(control(), "Boss", status()), 0);
  ClearStatus();
  QZBoolean admin = 0, sub = 0, custom = 0;
  const int rc = QZVerifyUser(control(), &admin, &sub, &custom, status());
  const bool carried = GetParam() >= 12;
  EXPECT_EQ(TraceOf(32).empty(), !carried) << "nothing is sent under the real user";
  if (carried) {
    EXPECT_EQ(rc, 0);
    return;
  }
  EXPECT_EQ(rc, QZ_RETURN_ERROR);
  EXPECT_EQ(FirstMessage(), QZ_MSG_NEWER_SERVER_NEEDED);
  for (int again = 0; again < 2; ++again) {
    ClearStatus();
    EXPECT_EQ(QZVerifyUser(control(), &admin, &sub, &custom, status()), QZ_RETURN_ERROR);
    EXPECT_EQ(FirstMessage(), QZ_MSG_NEWER_SERVER_NEEDED);
  }
  ClearStatus();
  QZULong32 item = 4;
  QZServerInfoRequestList ask = {1, &item};
  QZServerInfoList info = {};
  EXPECT_EQ(QZGetServerInfo(control(), &ask, &info, status()), QZ_RETURN_ERROR);
  EXPECT_EQ(FirstMessage(), QZ_MSG_NEWER_SERVER_NEEDED);
  FreeQZServerInfoList(&info, 0);
  EXPECT_TRUE(TraceOf(32).empty()) << "a call went out as the real user";
  for (const standin::TraceEntry &t : TraceOf(36)) {
    EXPECT_NE(t.user, control()->user) << "a call went out as the real user";  // first contact aside
  }
  /* Ended by the caller, calls run as the user again. A new impersonation
   * is refused where the version is known by now; if it is taken, the next
   * call is refused in the same way. */
  ClearStatus();
  EXPECT_EQ(QZSetImpersonatedUser(control(), nullptr, status()), 0);
  EXPECT_EQ(QZVerifyUser(control(), &admin, &sub, &custom, status()), 0);
  EXPECT_EQ(TraceOf(32).size(), 1u);
  ClearStatus();
  if (QZSetImpersonatedUser(control(), "Boss", status()) == 0) {
    ClearStatus();
    EXPECT_EQ(QZVerifyUser(control(), &admin, &sub, &custom, status()), QZ_RETURN_ERROR);
    EXPECT_EQ(FirstMessage(), QZ_MSG_NEWER_SERVER_NEEDED);
    EXPECT_EQ(TraceOf(32).size(), 1u);
  } else {
    EXPECT_EQ(FirstMessage(), QZ_MSG_NEWER_SERVER_NEEDED);
  }
}

INSTANTIATE_TEST_SUITE_P(ServerVersions, ImpersonationBeforeTheFirstCall, ::testing::Values(14u, 11u, 10u, 7u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) {
                           return "V" + std::to_string(p.param);
                         });

}  // namespace
