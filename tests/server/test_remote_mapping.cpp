/*
 * Whole API calls against the stand-in pretending an older server: the
 * session falls back to the server's version, the version mapping carries
 * each call down and its reply back, and the caller sees what a version-14
 * server gives. A procedure the server's version lacks is refused before
 * anything is sent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "mapping/mapping.h"
#include "qzapi_calls.h"
#include "qzapi_entry.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "session/remote/remote_call.h"
#include "standin.h"
#include "status_dump.h"
#include "wire/wire_records.h"

namespace {

using standintest::Dump;

constexpr const char *kServer = "127.0.0.1";
constexpr uint32_t kInfoProc = 36;

/* The answers as text, item by item. */
std::string Render(const QZServerInfoList &list) {
  // Gives one line for each item, such as "333:2=5000000" for operation 333 with integer type 2. A
  // type other than text or integer leaves nothing after the equals sign, so a difference in its
  // value would not show.
  std::string out;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    const QZServerInfoStruct &e = list.serverInfoList[i];
    out += std::to_string(e.operation) + ":" + std::to_string(e.value.dataType) + "=";
    if (e.value.dataType == QZ_DATA_TYPE_CHAR) {
      out += e.value.u.charVal != nullptr ? e.value.u.charVal : "(null)";
    } else if (e.value.dataType == QZ_DATA_TYPE_INTEGER) {
      out += std::to_string(e.value.u.intVal);
    }
    out += "\n";
  }
  return out;
}

class RemoteMapping : public ::testing::Test {
 protected:
  void Start(uint32_t highVersion) {
    standin::Options options;
    options.highVersion = highVersion;
    ASSERT_TRUE(server.Start(options));
    server.SetServerInfo(333, 5000000);
    ASSERT_EQ(QZInitialization(&ctl, &status), 0) << Dump(status);
    std::strcpy(ctl.user, "Demo");
    std::strcpy(ctl.password, "secret");
    std::strcpy(ctl.server, kServer);
    ASSERT_EQ(QZSetServerPort(&ctl, kServer, server.Port(), 0, &status), 0) << Dump(status);
  }
  // Runs between two versions of one test and again from TearDown, so it has to bear being called
  // when nothing is running. A null sessionId skips the termination.
  void Stop() {
    if (ctl.sessionId != nullptr) QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
    server.Stop();
  }
  void TearDown() override { Stop(); }

  std::string Info() {
    QZULong32 items[] = {4, 55, 139, 140, 333};
    QZServerInfoRequestList request = {5, items};
    QZServerInfoList answer = {0, nullptr};
    const int rc = QZGetServerInfo(&ctl, &request, &answer, &status);
    // Result 1, a success with warnings, is accepted. This cannot be an ASSERT, which returns
    // without a value and so does not fit a function returning a string.
    EXPECT_LE(rc, 1) << Dump(status);
    std::string text = Render(answer);
    FreeQZServerInfoList(&answer, 0);
    FreeQZStatusList(&status, 0);
    return text;
  }
  /* Versions at which procedure `proc` reached the stand-in. */
  std::vector<uint32_t> VersionsOf(uint32_t proc) {
    std::vector<uint32_t> out;
    for (const auto &t : server.Trace()) {
      // Without the envelope bit, clear and enveloped calls are counted alike. Entries that have
      // no header are passed over.
      if ((t.procedure & ~kQzEnvelopeBit) == proc && t.hasHeader) out.push_back(t.version);
    }
    return out;
  }

  standin::StandIn server;
  QZControlStruct ctl = {};
  QZStatusList status = {0, nullptr};
};

TEST_F(RemoteMapping, ServerInfoAtVersions13And12EqualsVersion14) {
  Start(14);
  const std::string at14 = Info();
  // Proves that the reference answer has real content; otherwise two empty answers would count as
  // equal further down.
  ASSERT_NE(at14.find("333:2=5000000"), std::string::npos) << at14;
  Stop();

  for (uint32_t version : {13u, 12u}) {
    SCOPED_TRACE(version);
    // Cleared before the start, so the versions gathered below belong to this round alone.
    server.ClearTrace();
    Start(version);
    EXPECT_EQ(Info(), at14);
    EXPECT_EQ(Info(), at14);
    /* Every call that got through went at the server's version; the
     * second went straight there. */
    std::vector<uint32_t> versions = VersionsOf(kInfoProc);
    // One entry for each of the two calls at least; an empty list would let the loop below pass
    // unchecked.
    ASSERT_GE(versions.size(), 2u);
    for (uint32_t v : versions) EXPECT_EQ(v, version);
    Stop();
  }
}

TEST_F(RemoteMapping, ProcedureNewInVersion14IsRefusedBeforeSending) {
  Start(13);
  // This call settles the session on version 13, so the refusal that follows needs no word from
  // the server.
  ASSERT_FALSE(Info().empty());
  const size_t before = server.Trace().size();
  // The guard lasts to the end of the test, so the closing Info runs while it is held.
  SessionCallGuard hold(qz::session::SessionBlockForTest(ctl.sessionId));
  QzNameMask12In request = {};
  ASSERT_EQ(QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &request.control, &status), 0) << Dump(status);
  void *reply = nullptr;
  // Results here run opposite to those of the API calls: 0 is failure, with the error in the
  // status list, and 1 means that the call went through, as the next test expects.
  EXPECT_EQ(QZRPCCallServer(&ctl, qzgetimage_14, 0, 0, 0, 120, QZ_MSG_TIMEOUT_LONG, 1, kQZCallTypeMain,
                            &request.control, &request, &reply, &status),
            0);
  ASSERT_EQ(status.numItems, 1u) << Dump(status);
  EXPECT_EQ(status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NEWER_SERVER_NEEDED);
  EXPECT_EQ(server.Trace().size(), before);
  FreeQZStatusList(&status, 0);
  FreeCtrlStruct12Allocations(&request.control);

  /* The next call on the session maps normally. */
  EXPECT_FALSE(Info().empty());
}

TEST_F(RemoteMapping, ServiceActionSentToVersion12IsReportedAsAWarning) {
  Start(12);
  ASSERT_FALSE(Info().empty());
  /* What the server received in place of the service action. */
  uint32_t kinds[2] = {0, 0};
  int32_t messageNum = 0;
  // The handler writes into the test's local variables by reference, so they can be checked once
  // the call has returned.
  server.Serve(40, [&](standin::Call &call) {
    const auto *in = static_cast<QzCreateActiveLink12In *>(call.request);
    // The length is checked before both entries are read; any other length is declined.
    if (in->actionList.QzActiveLinkActionList10_len != 2) return false;
    kinds[0] = in->actionList.QzActiveLinkActionList10_val[0].action;
    kinds[1] = in->actionList.QzActiveLinkActionList10_val[1].action;
    messageNum = in->actionList.QzActiveLinkActionList10_val[1].QzActiveLinkActionStruct10_u.message.messageNum;
    return true;
  });
  QzActiveLinkActionStruct14 actions[2] = {};
  // This action exists in version 12 and must arrive unchanged as 3. The second, 18, does not: it
  // arrives as action 4 carrying message number 96.
  actions[0].action = 3;
  actions[0].QzActiveLinkActionStruct14_u.process = const_cast<char *>("cmd");
  actions[1].action = 18;
  QzCreateActiveLink14In request = {};
  request.name = const_cast<char *>("Lookup");
  request.helpText = request.owner = request.changeDiary = const_cast<char *>("");
  // The list points at the local array, which must stay in place until the call has returned.
  request.actionList = {2, actions};
  request.errorActlinkName = const_cast<char *>("");
  SessionCallGuard hold(qz::session::SessionBlockForTest(ctl.sessionId));
  ASSERT_EQ(QZLoadRPCControlStruct(&ctl, 1, kQZCallTypeMain, &request.control, &status), 0) << Dump(status);
  void *reply = nullptr;
  ASSERT_EQ(QZRPCCallServer(&ctl, qzcreateactivelink_14, 0, 0, 0, 120, QZ_MSG_TIMEOUT_LONG, 1, kQZCallTypeMain,
                            &request.control, &request, &reply, &status),
            1)
      << Dump(status);
  EXPECT_EQ(kinds[0], 3u);
  EXPECT_EQ(kinds[1], 4u);
  EXPECT_EQ(messageNum, 96);
  // Exactly one entry: the call went straight out at the server's version, with no try at 14 and
  // no repetition.
  EXPECT_EQ(VersionsOf(40), std::vector<uint32_t>{12});
  /* Never a plain success: the call says what went out changed. */
  ASSERT_EQ(status.numItems, 1u) << Dump(status);
  EXPECT_EQ(status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_WARNING));
  EXPECT_EQ(status.statusList[0].messageNum, 96);
  ASSERT_NE(status.statusList[0].appendedText, nullptr);
  // The warning names the object, so the caller can tell which definition was altered.
  EXPECT_NE(std::string(status.statusList[0].appendedText).find("Lookup"), std::string::npos);
  // The reply belongs to the caller and is released through the XDR routine of its own type, which
  // also frees what it points to.
  if (reply != nullptr) slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzStatusOnly12Out), reply);
  FreeQZStatusList(&status, 0);
  // Releases what QZLoadRPCControlStruct put into the control record.
  FreeCtrlStruct12Allocations(&request.control);
}

}  // namespace
