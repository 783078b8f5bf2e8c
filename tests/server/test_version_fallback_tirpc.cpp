/*
 * Version fall-back against an independent server: a libtirpc server that
 * registers the kit's programs at one version N only (libtirpc answers
 * PROG_MISMATCH for every other version) drives the kit from 14 down to N,
 * for N = 14 to 7. Every call it dispatches comes at version N, and a user
 * check answered there succeeds through the mapping steps up to 14.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "stubs/stubs.h"
#include "tirpc_raw.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using wiretest::P;

/* The kit's own encoding of a zeroed reply of every procedure at `version`
 * (with empty texts where the record holds strings): what a server that
 * has nothing to say answers. */
tirpcraw::Peer::Answers ZeroAnswers(uint32_t version) {
  wiretest::TestSession ts;
  tirpcraw::Peer::Answers answers;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != version) continue;
    if (e.procedure == 97) continue; /* below */
    void *reply = std::calloc(1, e.replySize);
    wiretest::Bytes bytes;
    if (wiretest::Encode(e.reply, reply, &bytes)) answers[e.procedure] = bytes;
    std::free(reply);
  }
  /* The encryption information from version 8 on: encryption disabled, so
   * the kit talks in clear and exchanges no keys. */
  if (version >= 8) {
    QzServerInfoStruct policy = {};
    policy.operation = 133;
    policy.value.dataType = QZ_DATA_TYPE_INTEGER;
    policy.value.QzValueStruct_u.intVal = QZ_ENC_POLICY_DISABLED;
    wiretest::Bytes bytes;
    bool encoded = false;
    if (version >= 12) {
      QzGetServerInfo12Out r = {};
      r.serverInfoList = {1, &policy};
      encoded = wiretest::Encode(P(xdr_QzGetServerInfo12Out), &r, &bytes);
    } else if (version == 11) {
      QzGetServerInfo11Out r = {};
      r.serverInfoList = {1, &policy};
      encoded = wiretest::Encode(P(xdr_QzGetServerInfo11Out), &r, &bytes);
    } else {
      QzGetServerInfo6Out r = {};
      r.serverInfoList = {1, &policy};
      encoded = wiretest::Encode(P(xdr_QzGetServerInfo6Out), &r, &bytes);
    }
    if (encoded) answers[97] = bytes;
  }
  return answers;
}

class FallbackToPeer : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FallbackToPeer, KitStepsDownToTheOnlyVersionTheServerRegisters) {
  const uint32_t version = GetParam();
  const tirpcraw::Peer::Answers answers = ZeroAnswers(version);
  ASSERT_TRUE(answers.count(32)) << "a user check reply at version " << version;
  tirpcraw::Peer peer;
  ASSERT_TRUE(peer.Start({standin::kProgMain, standin::kProgAlt, standin::kProgThird}, version, answers));
  std::vector<unsigned char> none;
  ASSERT_EQ(tirpcraw::Call(peer.Port(), standin::kProgMain, version, 0, {}, &none), 0) << "the peer answers";

  QZControlStruct control = {};
  QZStatusList status = {};
  std::strcpy(control.user, "Demo");
  std::strcpy(control.server, "127.0.0.1");
  setenv("QZTCPPORT", std::to_string(peer.Port()).c_str(), 1);
  ASSERT_EQ(QZInitialization(&control, &status), 0);
  unsetenv("QZTCPPORT");
  FreeQZStatusList(&status, 0);

  QZBoolean admin = 1, sub = 1, custom = 1;
  EXPECT_EQ(QZVerifyUser(&control, &admin, &sub, &custom, &status), 0)
      << (status.numItems != 0 ? status.statusList[0].messageNum : 0);
  EXPECT_EQ(admin, 0);
  FreeQZStatusList(&status, 0);
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  peer.Stop();

  bool checked = false;
  std::string seen;
  for (const auto &call : peer.Calls()) seen += " " + std::to_string(call.first) + "/" + std::to_string(call.second);
  SCOPED_TRACE("calls (version/procedure):" + seen);
  for (const auto &call : peer.Calls()) {
    EXPECT_EQ(call.first, version) << "procedure " << call.second;
    checked = checked || call.second == 32;
  }
  EXPECT_TRUE(checked) << "the user check reached the server at version " << version;
}

INSTANTIATE_TEST_SUITE_P(Versions, FallbackToPeer, ::testing::Range(7u, 15u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) { return "V" + std::to_string(p.param); });

}  // namespace
