/*
 * Version fall-back against an independent server: a libtirpc server that
 * registers the kit's program at one version N only (libtirpc answers
 * PROG_MISMATCH for every other version) drives the kit from 14 down to N,
 * for N = 14 to 7. Every call it dispatches comes at version N, and a user
 * check answered there succeeds through the mapping steps up to 14.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "stubs/stubs.h"
#include "tirpc_raw.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

/* The kit's own encoding of a zeroed reply of every procedure at `version`
 * (with empty texts where the record holds strings): what a server that
 * has nothing to say answers. */
tirpcraw::Peer::Answers ZeroAnswers(uint32_t version) {
  wiretest::TestSession ts;
  tirpcraw::Peer::Answers answers;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != version) continue;
    void *reply = std::calloc(1, e.replySize);
    wiretest::Bytes bytes;
    if (wiretest::Encode(e.reply, reply, &bytes)) answers[e.procedure] = bytes;
    std::free(reply);
  }
  return answers;
}

class FallbackToPeer : public ::testing::TestWithParam<uint32_t> {};

TEST_P(FallbackToPeer, KitStepsDownToTheOnlyVersionTheServerRegisters) {
  const uint32_t version = GetParam();
  const tirpcraw::Peer::Answers answers = ZeroAnswers(version);
  ASSERT_TRUE(answers.count(32)) << "a user check reply at version " << version;
  tirpcraw::Peer peer;
  ASSERT_TRUE(peer.Start(standin::kProgMain, version, answers));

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
  for (const auto &call : peer.Calls()) {
    EXPECT_EQ(call.first, version) << "procedure " << call.second;
    checked = checked || call.second == 32;
  }
  EXPECT_TRUE(checked) << "the user check reached the server at version " << version;
}

INSTANTIATE_TEST_SUITE_P(Versions, FallbackToPeer, ::testing::Range(7u, 15u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) { return "V" + std::to_string(p.param); });

}  // namespace
