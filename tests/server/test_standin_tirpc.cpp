/*
 * An independent client against the stand-in: libtirpc sends the bytes the
 * kit encodes for a request and gets back exactly the bytes that the kit's
 * stub decodes into its reply (re-encoded here); only the cache id, which
 * changes with every reply, differs. This checks record marking and the call
 * and reply headers of both the stand-in and the stub's transport.
 */
#include <gtest/gtest.h>

#include <string>

#include "standin_client.h"
#include "tirpc_raw.h"

using namespace standintest;
using standin::StandIn;

namespace {

std::string Hex(const Bytes &b) {
  static const char kDigits[] = "0123456789abcdef";
  std::string s;
  for (unsigned char x : b) {
    s += kDigits[x >> 4];
    s += kDigits[x & 15];
  }
  return s;
}

TEST(StandInTirpc, SameReplyBytesAsTheStubDecodes) {
  StandIn server;
  ASSERT_TRUE(server.Start());
  server.AddFault({47, standin::FaultKind::Warning, 4242, 2});
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  QzReleaseCurrentUser12In req = {};
  req.control.user = const_cast<char *>("Demo");
  req.control.timeout = 7;
  std::strcpy(req.userName, "Gone");
  Bytes args;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzReleaseCurrentUser12In), &req, &args));

  Bytes raw;
  ASSERT_EQ(tirpcraw::Call(server.Port(), standin::kProgMain, 14, 47, args, &raw), 0);
  auto *r = static_cast<QzStatusOnly12Out *>(qzreleasecurrentuser_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  Bytes mine;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzStatusOnly12Out), r, &mine));
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
  ASSERT_EQ(raw.size(), mine.size()) << Hex(raw) << "\n" << Hex(mine);
  ASSERT_GE(raw.size(), 4u);
  EXPECT_NE(Bytes(raw.begin(), raw.begin() + 4), Bytes(4, 0));
  EXPECT_NE(Bytes(raw.begin(), raw.begin() + 4), Bytes(mine.begin(), mine.begin() + 4));
  EXPECT_EQ(Bytes(raw.begin() + 4, raw.end()), Bytes(mine.begin() + 4, mine.end()));

  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(trace[0].user, "Demo");
  EXPECT_EQ(trace[0].timeout, trace[1].timeout);
}

TEST(StandInTirpc, ServerInfoOfOneItem) {
  StandIn server;
  ASSERT_TRUE(server.Start());
  Client c(server.Port());
  ASSERT_NE(c.Connect(), nullptr);
  uint32_t item = 55;
  QzGetServerInfo12In req = {};
  req.requestList = QzServerInfoRequestList{1, &item};
  Bytes args;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzGetServerInfo12In), &req, &args));
  Bytes raw;
  ASSERT_EQ(tirpcraw::Call(server.Port(), standin::kProgMain, 14, 36, args, &raw), 0);
  auto *r = static_cast<QzGetServerInfo12Out *>(qzgetserverinfo_14(&req, c.handle));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->serverInfoList.QzServerInfoList_len, 1u);
  EXPECT_STREQ(r->serverInfoList.QzServerInfoList_val[0].value.QzValueStruct_u.charVal, "UTF-8");
  Bytes mine;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzGetServerInfo12Out), r, &mine));
  wiretest::Free(P(xdr_QzGetServerInfo12Out), r);
  ASSERT_EQ(raw.size(), mine.size()) << Hex(raw) << "\n" << Hex(mine);
  EXPECT_EQ(Bytes(raw.begin() + 4, raw.end()), Bytes(mine.begin() + 4, mine.end()));
}

}  // namespace
