/*
 * Start-up, the table and the frame: version refusal, calls before or after
 * a refused start, empty slots, the control record of the requests, the
 * thread's codec context and the host's XDR hooks and code set.
 */
#include <arpa/inet.h>

#include <cstring>
#include <thread>

#include "qzi_frame.h"
#include "plugin/plugin_fixture.h"
#include "rpc/xdr/xdr.h"
#include "runtime/codeset.h"
#include "wire/wire_assign.h"
#include "wire/wire_scalar.h"
#include "wire/wire_text.h"
#include "wire/wire_value.h"

namespace {

const char *kRefusal = "Version 14 of the QZIAPI interface is not supported by the server";

TEST_F(PluginTest, AVersionOf13IsRefusedAndNoCallRunsAfterwards) {
  fakehost::Reset(13);
  QZStatusList status = {};
  EXPECT_EQ(QZIInitialization(host_->table, &status), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, 9756);
  EXPECT_STREQ(status.statusList[0].appendedText, kRefusal);
  FreeQZStatusList(&status, QZ_FALSE);

  // The copied table stays, yet no call reaches it.
  QZFieldValueList values = {};
  EXPECT_EQ(QZIGetEntry(&control_, "Form", nullptr, nullptr, &values, Fresh()), 2);
  EXPECT_EQ(Status(), (Log{"2:9908:QZIGetEntry"}));  // no table handed over
  EXPECT_TRUE(host_->log.empty());
  EXPECT_EQ(values.numItems, 0u);

  fakehost::Reset(14);
  EXPECT_EQ(QZIInitialization(host_->table, &status), 0);
  EXPECT_EQ(status.numItems, 0u);
}

TEST_F(PluginTest, TerminationLeavesTheTableInPlace) {
  EXPECT_EQ(QZITermination(nullptr), 0);
  EXPECT_TRUE(host_->log.empty());
  EXPECT_EQ(QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, Fresh()), 0);
  EXPECT_EQ(host_->Calls(), (Log{"322(1,1)", "324", "323(1)"}));
}

TEST_F(PluginTest, ANullStatusListIsRefused) {
  EXPECT_EQ(QZIInitialization(host_->table, nullptr), 4);
  EXPECT_EQ(QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, nullptr), 4);
  EXPECT_EQ(QZICreateEntry(&control_, "Form", nullptr, nullptr, nullptr), 4);
  EXPECT_EQ(QZIQzFlushSQL(nullptr), 4);
  EXPECT_TRUE(host_->log.empty());
}

TEST_F(PluginTest, AnEmptySlotFailsTheCallBeforeTheHostSeesIt) {
  struct Case {
    int slot;
    const char *text;
  } cases[] = {
      {324, "QZIGetEntry - service slot 324 is empty"},
      {322, "QZIGetEntry - service slot 322 is empty"},
      {323, "QZIGetEntry - service slot 323 is empty"},
      {476, "QZIGetEntry - service slot 476 is empty"},
  };
  for (const Case &c : cases) {
    fakehost::Reset(14);
    fakehost::Clear(c.slot);
    QZStatusList status = {};
    ASSERT_EQ(QZIInitialization(host_->table, &status), 0);
    host_->log.clear();
    EXPECT_EQ(QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, &status), 2) << c.slot;
    ASSERT_EQ(status.numItems, 1u);
    EXPECT_EQ(status.statusList[0].messageNum, 9907);  // no routine, not the routine's failure
    EXPECT_STREQ(status.statusList[0].appendedText, c.text);
    EXPECT_TRUE(host_->log.empty()) << c.slot;
    FreeQZStatusList(&status, QZ_FALSE);
  }
}

/* A host whose server-information routine makes a QZI call while the
 * library reads the code set: the inner call does not ask again (it would
 * recurse without end), and both calls finish. */
TEST_F(PluginTest, ACallFromTheCodeSetReadDoesNotReadItAgain) {
  qzi::ForgetServerCodeSet();
  int inner = -1;
  int reads = 0;
  host_->onServerInfo = [&] {
    if (++reads > 1) return;  // bounded even without the guard
    QZStatusList status = {};
    inner = QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, &status);
    FreeQZStatusList(&status, QZ_FALSE);
  };
  EXPECT_EQ(QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, Fresh()), 0);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(qzi::ServerCodeSet(), mbGetCodeSet("UTF-8"));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(host_->Calls(),
            (Log{"322(1,36)", "373", "322(1,1)", "324", "323(1)", "323(1)", "322(1,1)", "324", "323(1)"}));
}

TEST_F(PluginTest, TheControlRecordPointsIntoTheCallersRecord) {
  QZIControlStruct control = {};
  control.cacheId = 5;
  control.operationTime = 6;
  char user[] = "Demo";
  control.user = user;
  std::strcpy(control.localeInfo.locale, "en_US");
  unsigned char auth[] = {1, 2, 3};
  control.authString = {7, 3, auth};
  QZPropStruct prop = {};
  prop.prop = 60037;
  prop.value.dataType = QZ_DATA_TYPE_CHAR;
  char handle[] = "TX";
  prop.value.u.charVal = handle;
  control.reservedPropList = {1, &prop};
  control.threadID = 99;
  /* Every number has a value of its own (the microseconds keep their bits). */
  control.logMask = 11;
  control.vuiType = 12;
  control.apiClientType = 13;
  control.timeout = 14;
  control.operationTimeMicro = 0x80000015u;
  control.clientIPAddr = 16;
  control.processID = 17;

  QzControlStruct12 wire;
  ASSERT_EQ(BuildQzControlStruct12(&wire, &control), 0);
  EXPECT_EQ(wire.cacheId, 5);
  EXPECT_EQ(wire.operationTime, 6);
  EXPECT_EQ(wire.user, user);
  EXPECT_EQ(wire.password, nullptr);
  EXPECT_EQ(wire.localeInfo.locale, control.localeInfo.locale);
  EXPECT_EQ(wire.localeInfo.charSet, nullptr);
  EXPECT_EQ(wire.authString.type, 7u);
  EXPECT_EQ(wire.authString.bytes_val, auth);
  EXPECT_EQ(wire.threadID, 99u);
  EXPECT_EQ(wire.logMask, 11u);
  EXPECT_EQ(wire.vuiType, 12u);
  EXPECT_EQ(wire.apiClientType, 13u);
  EXPECT_EQ(wire.timeout, 14u);
  EXPECT_EQ(wire.operationTimeMicro, static_cast<QzTimestamp>(0x80000015u));
  EXPECT_EQ(wire.clientIPAddr, 16u);
  EXPECT_EQ(wire.processID, 17u);
  EXPECT_EQ(wire.maxResponse, 0u);
  EXPECT_EQ(host_->log, (Log{"476(1,2,12)"}));

  // Through a frame, the property is seen in the wire layout, sharing the
  // caller's value.
  qzi::Frame f(qzi::CallId::QZIGetEntry, Fresh());
  ASSERT_TRUE(f.Open(true));
  ASSERT_TRUE(f.Control(&control, &wire));
  ASSERT_EQ(wire.reservedPropList.QzPropList_len, 1u);
  EXPECT_EQ(wire.reservedPropList.QzPropList_val[0].prop, 60037u);
  EXPECT_EQ(wire.reservedPropList.QzPropList_val[0].value.QzValueStruct_u.charVal, handle);
}

/* A value with a text, encoded on the calling thread. */
bool EncodeOnThisThread() {
  QzValueStruct value = {};
  value.dataType = QZ_DATA_TYPE_CHAR;
  char text[] = "caf\xC3\xA9";
  value.QzValueStruct_u.charVal = text;
  char buf[64];
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf, sizeof buf, XDR_ENCODE);
  return xdr_QzValueStruct(&x, &value) != 0;
}

/* A host thread that has made no call still codes records: its first
 * record makes its context, and its calls afterwards make no other. */
TEST_F(PluginTest, TheCodecContextIsTheThreadsOwnAndMadeOnce) {
  bool first = false, later = false;
  int made = 0;
  std::thread([&] {
    int before = qzi::ThreadContextsMade();
    first = EncodeOnThisThread();
    SetFreeAllocFuncPtr();
    QZIGetEntry(&control_, "Form", nullptr, nullptr, nullptr, Fresh());
    made = qzi::ThreadContextsMade() - before;
    later = EncodeOnThisThread();
  }).join();
  EXPECT_TRUE(first);
  EXPECT_TRUE(later);
  EXPECT_EQ(made, 1);
}

TEST_F(PluginTest, TheXdrHooksPassTheHostsAnswers) {
  char *text = nullptr;
  unsigned int length = 0;
  EXPECT_EQ(QZI_svr_xdr_opaque(nullptr, nullptr, 0), 1504);
  EXPECT_EQ(QZI_svr_xdr_string(nullptr, &text, 0), 1505);
  EXPECT_EQ(QZI_svr_xdr_QzsGuardOpaqueOff(nullptr, nullptr), 1506);
  EXPECT_EQ(QZI_svr_xdr_QzsGuardOpaqueOn(nullptr, nullptr), 1507);
  EXPECT_EQ(QZI_svr_xdr_bytes(nullptr, &text, &length, 0), 1508);
  EXPECT_EQ(host_->log, (Log{"504", "505", "506", "507", "508"}));
  EXPECT_EQ(Qz_xdr_api_protocol_vers(), 12);
}

/* A host without the primitives (or a hook run before start-up, when the
 * table is empty) answers as a failed primitive, never through address 0. */
TEST_F(PluginTest, AnEmptyHookSlotAnswersAsAFailedPrimitive) {
  for (int slot = 504; slot <= 508; ++slot) fakehost::Clear(slot);
  ASSERT_EQ(QZIInitialization(host_->table, Fresh()), 0);
  char *text = nullptr;
  unsigned int length = 0;
  EXPECT_EQ(QZI_svr_xdr_opaque(nullptr, nullptr, 0), 0);
  EXPECT_EQ(QZI_svr_xdr_string(nullptr, &text, 0), 0);
  EXPECT_EQ(QZI_svr_xdr_QzsGuardOpaqueOff(nullptr, nullptr), 0);
  EXPECT_EQ(QZI_svr_xdr_QzsGuardOpaqueOn(nullptr, nullptr), 0);
  EXPECT_EQ(QZI_svr_xdr_bytes(nullptr, &text, &length, 0), 0);
  EXPECT_TRUE(host_->log.empty());
}

TEST_F(PluginTest, TheHostsCodeSetComesFromItem55) {
  struct Case {
    const char *name;
    const char *expected;
  } cases[] = {
      {"UTF-8", "UTF-8"},
      {"Unicode (UTF-8)", "UTF-8"},
      {"EUC with UTF-8", "EUC"},
      {"", ""},
  };
  for (const Case &c : cases) {
    qzi::ForgetServerCodeSet();
    host_->charSet = c.name;
    host_->log.clear();
    char name[64] = "";
    EXPECT_EQ(QZIGetServerCharSet(nullptr, name, nullptr), 0);
    EXPECT_EQ(qzi::ServerCodeSet(), mbGetCodeSet(c.expected)) << c.name;
    EXPECT_EQ(host_->Calls(), (Log{"322(1,36)", "373", "323(1)"})) << c.name;
  }
  // A host whose routine fails leaves it unknown, and the next call asks.
  qzi::ForgetServerCodeSet();
  host_->results[373] = 0;
  char name[64] = "";
  QZIGetServerCharSet(nullptr, name, nullptr);
  EXPECT_EQ(qzi::ServerCodeSet(), -1);
  host_->results.clear();
  host_->charSet = "UTF-8";
  QZIGetServerCharSet(nullptr, name, nullptr);
  EXPECT_EQ(qzi::ServerCodeSet(), mbGetCodeSet("UTF-8"));
}

/* A host's attachment of wire code 49 (layout 8) or 50 (layout 11) goes
 * under its code; decoded, the value is type 11 in the API's form, which
 * releasing it walks (a wrong layout would free a file name as a buffer or
 * leak it). */
TEST_F(PluginTest, AttachmentsOfCodes49And50DecodeIntoTheApiForm) {
  SetFreeAllocFuncPtr();
  for (uint32_t code : {49u, 50u}) {
    char name[] = "report.txt";
    char bytes[] = "content";
    QzAttachStruct8 attach8 = {name, 7, 7, {QZ_LOC_BUFFER, {}}};
    attach8.loc.QzLocStruct8_u.buf = {7, bytes};
    QzAttachStruct11 attach11 = {name, 7, 7, {QZ_LOC_FILENAME, {7, bytes}}};
    QzValueStruct value = {};
    value.dataType = code;
    if (code == 49) {
      value.QzValueStruct_u.attachVal8 = &attach8;
    } else {
      value.QzValueStruct_u.attchVal11 = &attach11;
    }
    char buf[256];
    XdrStream x;
    slxdrmem_create(nullptr, &x, buf, sizeof buf, XDR_ENCODE);
    ASSERT_TRUE(xdr_QzValueStruct(&x, &value));
    uint32_t wire = 0;
    std::memcpy(&wire, buf, 4);
    EXPECT_EQ(ntohl(wire), code);

    QzValueStruct back = {};
    slxdrmem_create(nullptr, &x, buf, sizeof buf, XDR_DECODE);
    ASSERT_TRUE(xdr_QzValueStruct(&x, &back));
    EXPECT_EQ(back.dataType, static_cast<uint32_t>(QZ_DATA_TYPE_ATTACH));
    const QzLocStruct8 &loc = back.QzValueStruct_u.attachVal8->loc;
    if (code == 49) {
      EXPECT_EQ(std::string(loc.QzLocStruct8_u.buf.buffer_val, loc.QzLocStruct8_u.buf.buffer_len), "content");
    } else {
      EXPECT_STREQ(loc.QzLocStruct8_u.filename, "content");
    }
    slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzValueStruct), &back);
  }
}

/* The in-server records: a null text travels as the empty string (the
 * member stays null), a pre-12 password as 31 bytes of opaque data. */
TEST_F(PluginTest, NullTextsTravelEmptyAndPasswordsAsFixedBytes) {
  SetFreeAllocFuncPtr();
  QzDDEStruct dde = {};
  dde.action = 7;
  char buf[128];
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf, sizeof buf, XDR_ENCODE);
  ASSERT_TRUE(xdr_QzDDEStruct(&x, &dde));
  EXPECT_EQ(qz::rpc::XdrGetPos(&x), 6u * 4u);  // five empty strings and the action
  EXPECT_EQ(dde.serviceName, nullptr);

  QzPasswordTypePre12 password = "secret";
  slxdrmem_create(nullptr, &x, buf, sizeof buf, XDR_ENCODE);
  ASSERT_TRUE(xdr_QzPasswordTypePre12(&x, password));
  EXPECT_EQ(qz::rpc::XdrGetPos(&x), 32u);
}

TEST(PluginConvert, ConvertsWellFormedTextOnly) {
  char target[64];
  EXPECT_TRUE(Qz_xdr_clntsvr_convert("caf\xE9", target, 1, QZ_CS_UTF8));
  EXPECT_STREQ(target, "caf\xC3\xA9");
  std::strcpy(target, "kept");
  EXPECT_FALSE(Qz_xdr_clntsvr_convert("caf\xC3", target, QZ_CS_UTF8, 1));
  EXPECT_STREQ(target, "kept");
}

}  // namespace
