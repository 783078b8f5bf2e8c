/*
 * Server and encryption information through the version-14 stubs against
 * the stand-in: typed answers to the items the session asks at first
 * contact, a rejected list, the request-size limit that item 246 announces,
 * and the encryption policy answer of procedure 97, which goes out plain
 * even on an encrypted connection over its limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "standin_client.h"

using namespace standintest;
using standin::StandIn;

namespace {

const QzValueStruct *Item(const QzServerInfoList &l, uint32_t item) {
  for (uint32_t i = 0; i < l.QzServerInfoList_len; ++i) {
    if (l.QzServerInfoList_val[i].operation == item) return &l.QzServerInfoList_val[i].value;
  }
  return nullptr;
}

class StandInServerInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    client = std::make_unique<Client>(server.Port());
    ASSERT_NE(client->Connect(), nullptr);
  }
  void TearDown() override {
    client.reset();
    server.Stop();
  }
  QzGetServerInfo12Out *Ask(std::vector<uint32_t> items) {
    QzGetServerInfo12In in = {};
    in.requestList = QzServerInfoRequestList{static_cast<uint32_t>(items.size()), items.data()};
    return static_cast<QzGetServerInfo12Out *>(qzgetserverinfo_14(&in, client->handle));
  }
  StandIn server;
  std::unique_ptr<Client> client;
};

TEST_F(StandInServerInfo, TypedAnswersAndRejectedList) {
  server.SetServerInfo(333, 5000000);
  auto *r = Ask({55, 140, 139, 4, 246, 305, 333, 9999});
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->serverInfoList.QzServerInfoList_len, 8u);
  EXPECT_STREQ(Item(r->serverInfoList, 55)->QzValueStruct_u.charVal, "UTF-8");
  EXPECT_EQ(Item(r->serverInfoList, 140)->dataType, 2u);
  EXPECT_STREQ(Item(r->serverInfoList, 139)->QzValueStruct_u.charVal, "Alert Events");
  EXPECT_EQ(Item(r->serverInfoList, 333)->QzValueStruct_u.intVal, 5000000);
  EXPECT_EQ(Item(r->serverInfoList, 9999)->dataType, 0u);
  EXPECT_NE(r->control.cacheId, 0);
  wiretest::Free(P(xdr_QzGetServerInfo12Out), r);

  server.RejectServerInfo(true);
  r = Ask({55});
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->serverInfoList.QzServerInfoList_len, 0u);
  ASSERT_EQ(r->status.QzStatusList6_len, 1u);
  EXPECT_EQ(r->status.QzStatusList6_val[0].messageNum, 123);
  wiretest::Free(P(xdr_QzGetServerInfo12Out), r);
}

TEST_F(StandInServerInfo, AnnouncedLimitRefusesLargerRequests) {
  server.SetServerInfo(246, 64);
  auto *r = Ask({246});
  ASSERT_NE(r, nullptr);
  client->id.xdrSizeLimit = static_cast<uint32_t>(Item(r->serverInfoList, 246)->QzValueStruct_u.intVal);
  wiretest::Free(P(xdr_QzGetServerInfo12Out), r);
  EXPECT_EQ(client->id.xdrSizeLimit, 64u);
  int before = server.Calls();
  std::vector<uint32_t> many(40, 55);
  EXPECT_EQ(Ask(many), nullptr);
  EXPECT_EQ(server.Calls(), before);
  EXPECT_EQ(client->s()->requestTooLarge, 1);
}

TEST_F(StandInServerInfo, EncryptionInfoIsDirectAndAnswersInOrder) {
  server.SetEncryptionPolicy(1);
  client->id.xdrSizeLimit = 8;
  client->conn.encrypt = 1;
  uint32_t items[] = {133, 129, 132, 168};
  QzGetServerInfo12In in = {};
  in.requestList = QzServerInfoRequestList{4, items};
  auto *r = static_cast<QzGetServerInfo12Out *>(qzgetencryptinfo_14(&in, client->handle));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->serverInfoList.QzServerInfoList_len, 4u);
  const QzServerInfoStruct *v = r->serverInfoList.QzServerInfoList_val;
  EXPECT_EQ(v[0].operation, 133u);
  EXPECT_EQ(v[0].value.QzValueStruct_u.intVal, 1);
  EXPECT_EQ(v[1].operation, 129u);
  const QzByteList *key = v[1].value.QzValueStruct_u.byteListVal;
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->bytes_len, server.PublicKey().keyLength);
  EXPECT_EQ(std::memcmp(key->bytes_val, server.PublicKey().keyBytes, key->bytes_len), 0);
  EXPECT_EQ(v[2].operation, 132u);
  EXPECT_EQ(v[3].operation, 168u);
  wiretest::Free(P(xdr_QzGetServerInfo12Out), r);
  auto trace = server.Trace();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].procedure, 97u);
}

}  // namespace
