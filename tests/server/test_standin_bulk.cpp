/*
 * The XML entry, bulk-entry, entry-block, service, multiple-field,
 * form-list, external-candidate, active-link, currency and entry-point
 * calls against the loopback stand-in: every one round-trips through its
 * version-14 stub with its header traced, and a bulk request's operations
 * come back as results of their kinds, in order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "standin_client.h"
#include "stubs/stubs.h"

using namespace standintest;
using standin::Call;
using standin::StandIn;

namespace {

class StandInBulk : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Start()); }
  void TearDown() override { server.Stop(); }
  StandIn server;
};

char *Dup(const char *t) {
  size_t n = std::strlen(t) + 1;
  return static_cast<char *>(std::memcpy(std::malloc(n), t, n));
}

TEST_F(StandInBulk, EveryCallRoundTripsThroughItsVersion14Stub) {
  const uint32_t procs[] = {101, 106, 107, 116, 117, 119, 120, 121, 122, 123, 125, 134, 135, 136, 151, 152, 153};
  for (uint32_t proc : procs) server.Serve(proc, [](Call &) { return true; });
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  for (uint32_t proc : procs) {
    SCOPED_TRACE(proc);
    const QzStubInfo *row = qz::stubs::FindStub(qz::stubs::StubFor(proc, 14));
    ASSERT_NE(row, nullptr);
    // Every request of version 14 opens with the version-12 header.
    std::vector<char> req(row->requestSize, 0);
    auto *control = reinterpret_cast<QzControlStruct12 *>(req.data());
    control->user = const_cast<char *>("Demo");
    control->password = const_cast<char *>("pw");
    void *r = row->stub(req.data(), c.handle);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(static_cast<QzControlStruct12 *>(r)->cacheId, 0);
    wiretest::Free(row->reply, r);
  }
  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), sizeof procs / sizeof procs[0]);
  for (size_t i = 0; i < trace.size(); ++i) {
    EXPECT_EQ(trace[i].procedure, procs[i]);
    EXPECT_EQ(trace[i].user, "Demo");
  }
}

TEST_F(StandInBulk, BulkOperationsAnswerInOrder) {
  std::vector<uint32_t> kinds;
  std::string doc;
  server.Serve(134, [&](Call &call) {
    auto *in = static_cast<QzBulkEntry12In *>(call.request);
    auto *out = static_cast<QzBulkEntry12Out *>(call.reply);
    uint32_t n = in->args.QzBulkEntryArgList12_len;
    auto *res = static_cast<QzBulkEntryReturn12 *>(std::calloc(n, sizeof(QzBulkEntryReturn12)));
    for (uint32_t i = 0; i < n; ++i) {
      const QzBulkEntryArgStruct12 &op = in->args.QzBulkEntryArgList12_val[i];
      kinds.push_back(op.entryCallType);
      res[i].entryCallType = op.entryCallType;
      if (op.entryCallType == kQzBulkCreate) {
        std::strcpy(res[i].QzBulkEntryReturn12_u.createEntryRet.entryId, "000000000000042");
      } else if (op.entryCallType == kQzBulkXmlCreate) {
        doc = op.QzBulkEntryArgStruct12_u.xmlCreateEntry.inputDoc;
        QzXmlCreateEntry12Out &x = res[i].QzBulkEntryReturn12_u.xmlCreateEntryRet;
        x.outputDoc_val = Dup("<done/>");
        x.outputDoc_len = 7;
      }
    }
    out->results.QzBulkEntryReturnList12_len = n;
    out->results.QzBulkEntryReturnList12_val = res;
    standin::AddStatus(&out->status, 1, 52, "bulk");
    return true;
  });
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  QzBulkEntryArgStruct12 ops[3] = {};
  ops[0].entryCallType = kQzBulkCreate;
  ops[0].QzBulkEntryArgStruct12_u.createEntry.schema = const_cast<char *>("Form");
  ops[1].entryCallType = kQzBulkXmlCreate;
  ops[1].QzBulkEntryArgStruct12_u.xmlCreateEntry.inputDoc = const_cast<char *>("<e a='1'/>");
  ops[2].entryCallType = kQzBulkDelete;
  QzBulkEntry12In req = {};
  req.control.user = const_cast<char *>("Demo");
  req.args = {3, ops};
  auto *r = static_cast<QzBulkEntry12Out *>(qzbulkentry_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(kinds, (std::vector<uint32_t>{1, 5, 3}));
  EXPECT_EQ(doc, "<e a='1'/>");
  ASSERT_EQ(r->status.QzStatusList6_len, 1u);
  EXPECT_EQ(r->status.QzStatusList6_val[0].messageNum, 52);
  ASSERT_EQ(r->results.QzBulkEntryReturnList12_len, 3u);
  const QzBulkEntryReturn12 *res = r->results.QzBulkEntryReturnList12_val;
  EXPECT_STREQ(res[0].QzBulkEntryReturn12_u.createEntryRet.entryId, "000000000000042");
  EXPECT_EQ(std::string(res[1].QzBulkEntryReturn12_u.xmlCreateEntryRet.outputDoc_val,
                        res[1].QzBulkEntryReturn12_u.xmlCreateEntryRet.outputDoc_len),
            "<done/>");
  EXPECT_EQ(res[2].entryCallType, kQzBulkDelete);
  wiretest::Free(P(xdr_QzBulkEntry12Out), r);

  // An operation of an unknown kind is refused before anything is sent.
  int before = server.Calls();
  ops[2].entryCallType = 8;
  EXPECT_EQ(qzbulkentry_14(&req, c.handle), nullptr);
  EXPECT_EQ(server.Calls(), before);
}

}  // namespace
