/*
 * The steps between versions 12 and 11: every procedure with a version-11
 * stub taken down and its reply back up, the procedures that pass (new in
 * version 12, the envelope, bare status lists, replies already marked by an
 * older step), a failing converter as the call's mapping error, the buffers
 * shared by a family and released before reuse, and the raw reply's rebuilt
 * members handed over to one owner.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "mapping/mapping.h"
#include "mapping/mapping_internal.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using qz::stubs::StubFor;

/* A zeroed record of `size` bytes (freed by the test). */
struct Zeroed {
  explicit Zeroed(size_t size) : p(std::calloc(1, size)) {}
  ~Zeroed() { std::free(p); }
  void *p;
};

TEST(Step11, EveryProcedureOfVersion11GoesDownAndComesBack) {
  wiretest::TestSession ts;
  int converted = 0, passed = 0;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != 12) continue;
    SCOPED_TRACE(e.family);
    Zeroed request(e.requestSize);
    QzStubFn stub = e.stub;
    void *mapped = QZMapArgumentToVersion11(&stub, request.p);
    const QzStubFn old = StubFor(e.procedure, 11);
    if (old == nullptr) { /* new in version 12: goes as it is */
      EXPECT_EQ(mapped, request.p);
      EXPECT_EQ(stub, e.stub);
      ++passed;
      continue;
    }
    ASSERT_EQ(stub, old);
    const QzStubInfo *row = qz::stubs::FindStub(old);
    if (e.procedure == 98) {
      EXPECT_EQ(mapped, request.p) << "the envelope only changes stub";
    } else {
      EXPECT_NE(mapped, request.p);
    }
    /* The reply of the version-11 stub back to version 12. */
    Zeroed reply(row->replySize);
    void *lifted = QZMapResponseFromVersion11(&stub, reply.p);
    if (row->noHeader || e.procedure == 98) {
      EXPECT_EQ(lifted, reply.p);
      EXPECT_EQ(stub, old) << "bare status lists and the envelope pass";
    } else {
      EXPECT_NE(lifted, reply.p);
      EXPECT_EQ(stub, e.stub);
      ++converted;
    }
  }
  EXPECT_EQ(converted, 119 - 4); /* the four user and group procedures answer bare lists */
  EXPECT_EQ(passed, 1); /* the service call (136), new in version 12 */
}

TEST(Step11, EveryFamilyHasABufferSlot) {
  size_t count = 0;
  qz::apisrv::Families11(&count);
  EXPECT_LE(count, static_cast<size_t>(qz::mapping::kFamily11Last - qz::mapping::kFamily11First + 1));
}

TEST(Step11, OtherVersionsAndMarkedRepliesPass) {
  wiretest::TestSession ts;
  int record = 0;
  for (QzStubFn s : {qzgetentry_13, qzgetentry_11, qzgetlistentrywithfields_10, dummystatusonly_5}) {
    QzStubFn stub = s;
    EXPECT_EQ(QZMapArgumentToVersion11(&stub, &record), &record);
    EXPECT_EQ(stub, s);
  }
  for (QzStubFn s : {qzgetentry_12, qzgetlistentrywithfields_10, dummystatusonly_5}) {
    QzStubFn stub = s;
    EXPECT_EQ(QZMapResponseFromVersion11(&stub, &record), &record);
    EXPECT_EQ(stub, s);
  }
}

/* A control record that cannot be converted fails the call with the
 * converter's code; the half-built record holds nothing afterwards. */
TEST(Step11, FailingConverterBecomesTheMappingError) {
  wiretest::TestSession ts;
  QzPropStruct bad = {};
  bad.value.dataType = 999;
  QzGetEntry12In request = {};
  request.control.reservedPropList = QzPropList{1, &bad};
  QzStubFn stub = qzgetentry_12;
  void *mapped = QZMapArgumentToVersion11(&stub, &request);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(mapped, &ts.get()->mappingError);
  EXPECT_EQ(ts.get()->mappingError, 310u);
  EXPECT_EQ(QZMapArgumentToVersion10(&stub, mapped), mapped) << "later steps pass the substitute";
}

/* Calls of one family share a buffer; each use releases what the last one
 * built (the leak checker sees the rest), and a user request, which has no
 * control record, gets its texts cut into the buffer's own blocks. */
TEST(Step11, BuffersAreSharedByFamilyAndReleasedBeforeReuse) {
  wiretest::TestSession ts;
  QzGetServerInfo12In info = {};
  info.control.user = const_cast<char *>("Demo");
  info.control.localeInfo.locale = const_cast<char *>("en_US");
  QzStubFn stub = qzgetserverinfo_12;
  void *first = QZMapArgumentToVersion11(&stub, &info);
  stub = qzgetserverstatistics_12;
  void *second = QZMapArgumentToVersion11(&stub, &info);
  EXPECT_EQ(first, second) << "one family, one buffer";
  EXPECT_EQ(stub, qzgetserverstatistics_11);
  EXPECT_STREQ(static_cast<QzGetServerInfo11In *>(second)->control.localeInfo.locale, "en_US");

  QzCreateUser12In user = {};
  const std::string name(50, 'n');
  user.user = const_cast<char *>(name.c_str());
  user.password = const_cast<char *>("secret");
  stub = qzcreateuser_12;
  auto *down = static_cast<QzCreateUser10In *>(QZMapArgumentToVersion11(&stub, &user));
  ASSERT_EQ(stub, qzcreateuser_11);
  EXPECT_EQ(std::string(down->user), name.substr(0, 31));
  EXPECT_EQ(user.user, name.c_str()) << "the caller's record is left as it was";
  /* The reply (a bare list) passes, and the request's texts go with it. */
  QzStatusList6 reply = {};
  EXPECT_EQ(QZMapResponseFromVersion11(&stub, &reply), &reply);
  EXPECT_EQ(down->user, nullptr);
  EXPECT_EQ(down->password, nullptr);
  /* What the server-information requests built goes when their reply
   * comes back. */
  QzGetServerInfo11Out raw = {};
  stub = qzgetserverstatistics_11;
  auto *up = static_cast<QzGetServerInfo12Out *>(QZMapResponseFromVersion11(&stub, &raw));
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(static_cast<QzGetServerInfo11In *>(second)->control.localeInfo.locale, nullptr);
  EXPECT_EQ(up->control.user, nullptr) << "the reply's rebuilt header texts go as decoded ones would";
}

/* A retry after a reconnect maps the caller's record again: the record is
 * left exactly as it was, and the second mapping sends the same request. */
TEST(Step11, MappingTwiceSendsTheSameRequest) {
  wiretest::TestSession ts;
  QzPropStruct prop = {};
  prop.prop = 60037;
  prop.value.dataType = 4;
  prop.value.QzValueStruct_u.charVal = const_cast<char *>("guid-text");
  QzSetContainer12In request = {};
  request.control.user = const_cast<char *>("Demo");
  request.control.password = const_cast<char *>("pw");
  request.control.reservedPropList = QzPropList{1, &prop};
  request.name = const_cast<char *>("Guide");
  request.owner = const_cast<char *>("an owner of more than thirty-one bytes");
  QzSetContainer12In before;
  std::memcpy(&before, &request, sizeof request);
  QzSetContainer11In first = {};
  for (int round = 0; round < 2; ++round) {
    QzStubFn stub = qzsetcontainer_12;
    auto *down = static_cast<QzSetContainer11In *>(QZMapArgumentToVersion11(&stub, &request));
    ASSERT_EQ(stub, qzsetcontainer_11);
    EXPECT_EQ(std::memcmp(&request, &before, sizeof request), 0) << "the caller's record is untouched";
    EXPECT_STREQ(down->owner, "an owner of more than thirty-o");
    EXPECT_EQ(down->name, request.name);
    ASSERT_EQ(down->control.reservedPropList.QzPropList_len, 1u);
    EXPECT_STREQ(down->control.reservedPropList.QzPropList_val[0].value.QzValueStruct_u.charVal, "guid-text");
    if (round == 0) {
      first = *down;
      first.owner = strdup(down->owner);
    } else {
      EXPECT_STREQ(down->owner, first.owner);
      EXPECT_STREQ(down->control.user, first.control.user);
      EXPECT_STREQ(down->control.password, first.control.password);
    }
  }
  std::free(first.owner);
  QzStatusOnly11Out reply = {};
  QzStubFn stub = qzsetcontainer_11;
  QZMapResponseFromVersion11(&stub, &reply);
}

/* A reply whose list is rebuilt: the version-12 reply owns the new list,
 * the raw reply's old one is released (one owner for every member). */
TEST(Step11, RebuiltReplyListHasOneOwner) {
  wiretest::TestSession ts;
  auto *raw = static_cast<QzGetListGroup11Out *>(std::calloc(1, sizeof(QzGetListGroup11Out)));
  auto *g = static_cast<QzGroupInfoStruct10 *>(std::calloc(1, sizeof(QzGroupInfoStruct10)));
  g->groupId = 3;
  g->groupName.QzNameList_len = 1;
  g->groupName.QzNameList_val = static_cast<QzNameType *>(std::calloc(1, sizeof(QzNameType)));
  std::strcpy(g->groupName.QzNameList_val[0], "Ops");
  raw->groupList = QzGroupInfoList10{1, g};
  raw->status.QzStatusList6_len = 0;
  QzStubFn stub = qzgetlistgroup_11;
  auto *up = static_cast<QzGetListGroup12Out *>(QZMapResponseFromVersion11(&stub, raw));
  ASSERT_EQ(stub, qzgetlistgroup_12);
  ASSERT_EQ(up->groupList.QzGroupInfoList12_len, 1u);
  EXPECT_STREQ(up->groupList.QzGroupInfoList12_val[0].groupName.QzAccessNameList_val[0], "Ops");
  EXPECT_EQ(raw->groupList.QzGroupInfoList10_val, nullptr);
  /* The API call releases the version-12 reply; the raw one holds nothing. */
  slxdr_free(nullptr, qz::wire::Proc(xdr_QzGetListGroup12Out), up);
  slxdr_free(nullptr, qz::wire::Proc(xdr_QzGetListGroup11Out), raw);
  std::free(raw);
}

}  // namespace
