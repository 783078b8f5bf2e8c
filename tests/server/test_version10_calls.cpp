// Calls to a server of protocol 10: the stand-in speaks versions up to 10
// and serves the version-10 records through the kit's version-10 stubs
// (lifted to version 11 and on to its version-12 handlers with the
// converters of the other direction). The demo's sequence (server
// information, create, get, set, get, delete, get), an entry list with a
// qualifier, a user check and the group list come back as they do from a
// version-14 server. The records of version 10 lack, besides the members
// version 11 lacks, only the control record's newer members (impersonation,
// the locale texts other than the locale, the reserved properties); none
// of these calls reads one back. The stand-in sees version 10, the older
// control record and the length-prefixed authentication string; losses on
// the way down come back as warnings; calls repeated many times leak
// nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_lists.h"
#include "standin_store.h"

namespace {

constexpr const char *kForm = "Demo Form";

struct Outcome {
  std::map<QZULong32, std::string> info;
  std::vector<std::string> entryValues; /* field 8 after create, after set */
  QZULong32 listed = 0;
  std::vector<std::string> qualifiers; /* as the server received them */
  QZLong32 afterDelete = 0;            /* the error of the get after the delete */
  QZBoolean admin = 0, custom = 0;
  std::vector<std::string> groups;
  std::vector<QZLong32> messages; /* every status entry of the successful calls */
};

class Version10 : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    standin::Options o;
    o.highVersion = GetParam();
    o.liftVersion11 = true;
    ASSERT_TRUE(server_.Start(o));
    standin::ServeEntryCalls(server_, store_);
    standin::ServeListCalls(server_, store_, lists_);
    server_.SetServerInfo(4, std::string("10.00.00"));
    server_.Serve(32, [](standin::Call &call) {
      auto *out = static_cast<QzVerifyUser12Out *>(call.reply);
      out->adminFlag = 1;
      out->customFlag = 0;
      return true;
    });
    server_.Serve(33, [](standin::Call &call) {
      auto *out = static_cast<QzGetListGroup12Out *>(call.reply);
      auto *g = static_cast<QzGroupInfoStruct12 *>(std::calloc(1, sizeof(QzGroupInfoStruct12)));
      g->groupId = 7;
      g->groupType = 2;
      g->groupCategory = 1;
      g->groupName.QzAccessNameList_len = 1;
      g->groupName.QzAccessNameList_val = static_cast<QzAccessNameType *>(std::calloc(1, sizeof(QzAccessNameType)));
      std::strcpy(g->groupName.QzAccessNameList_val[0], "Mirrors");
      out->groupList = QzGroupInfoList12{1, g};
      return true;
    });
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, "127.0.0.1");
    const int rc = QZInitialization(&control_, &status_);
    unsetenv("QZTCPPORT");
    ASSERT_EQ(rc, 0);
    FreeQZStatusList(&status_, 0);
  }
  void TearDown() override {
    FreeQZStatusList(&status_, 0);
    QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    server_.Stop();
  }

  void Note() {
    for (QZULong32 i = 0; i < status_.numItems; ++i) outcome_.messages.push_back(status_.statusList[i].messageNum);
    FreeQZStatusList(&status_, 0);
  }

  std::string Field8(const QZEntryIdList &ids) {
    QZFieldValueList values = {};
    EXPECT_EQ(QZGetEntry(&control_, kForm, &ids, nullptr, &values, &status_), 0);
    Note();
    std::string text;
    for (QZULong32 i = 0; i < values.numItems; ++i) {
      if (values.fieldValueList[i].fieldId == 8) text = values.fieldValueList[i].value.u.charVal;
    }
    FreeQZFieldValueList(&values, 0);
    return text;
  }

  void Scenario() {
    QZULong32 items[] = {4, 43};
    QZServerInfoRequestList ask = {2, items};
    QZServerInfoList info = {};
    ASSERT_EQ(QZGetServerInfo(&control_, &ask, &info, &status_), 0);
    Note();
    for (QZULong32 i = 0; i < info.numItems; ++i) {
      const QZValueStruct &v = info.serverInfoList[i].value;
      outcome_.info[info.serverInfoList[i].operation] =
          v.dataType == QZ_DATA_TYPE_CHAR ? std::string(v.u.charVal) : std::to_string(v.u.intVal);
    }
    FreeQZServerInfoList(&info, 0);

    QZFieldValueStruct value = {};
    value.fieldId = 8;
    value.value.dataType = QZ_DATA_TYPE_CHAR;
    value.value.u.charVal = const_cast<char *>("created");
    QZFieldValueList list = {1, &value};
    QZEntryIdType id = {};
    ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
    Note();
    QZEntryIdType one[1];
    std::memcpy(one[0], id, sizeof id);
    QZEntryIdList ids = {1, one};
    outcome_.entryValues.push_back(Field8(ids));
    value.value.u.charVal = const_cast<char *>("changed");
    ASSERT_EQ(QZSetEntry(&control_, kForm, &ids, &list, 0, 0, &status_), 0);
    Note();
    outcome_.entryValues.push_back(Field8(ids));

    /* 8 = "changed" */
    QZRelOpStruct eq = {QZ_REL_OP_EQUAL, {}, {}};
    eq.operandLeft.tag = QZ_FVA_FIELD;
    eq.operandLeft.u.fieldId = 8;
    eq.operandRight.tag = QZ_FVA_VALUE;
    eq.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
    eq.operandRight.u.value.u.charVal = const_cast<char *>("changed");
    QZQualifierStruct qualifier = {};
    qualifier.operation = QZ_COND_OP_REL_OP;
    qualifier.u.relOp = &eq;
    QZEntryListList entries = {};
    QZULong32 matches = 0;
    ASSERT_EQ(QZGetListEntry(&control_, kForm, &qualifier, nullptr, nullptr, 0, 0, 0, &entries, &matches, &status_),
              0);
    Note();
    outcome_.listed = entries.numItems;
    outcome_.qualifiers = lists_.qualifiers;
    FreeQZEntryListList(&entries, 0);

    ASSERT_EQ(QZDeleteEntry(&control_, kForm, &ids, 0, &status_), 0);
    Note();
    QZFieldValueList gone = {};
    EXPECT_NE(QZGetEntry(&control_, kForm, &ids, nullptr, &gone, &status_), 0);
    outcome_.afterDelete = status_.numItems > 0 ? status_.statusList[0].messageNum : 0;
    FreeQZFieldValueList(&gone, 0);
    FreeQZStatusList(&status_, 0);

    QZBoolean admin = 0, sub = 0, custom = 0;
    ASSERT_EQ(QZVerifyUser(&control_, &admin, &sub, &custom, &status_), 0);
    Note();
    outcome_.admin = admin;
    outcome_.custom = custom;

    QZGroupInfoList groups = {};
    ASSERT_EQ(QZGetListGroup(&control_, nullptr, nullptr, &groups, &status_), 0);
    Note();
    for (QZULong32 i = 0; i < groups.numItems; ++i) {
      const QZGroupInfoStruct &g = groups.groupInfoList[i];
      outcome_.groups.push_back(std::to_string(g.groupId) + ":" + std::to_string(g.groupType) + ":" +
                                std::to_string(g.groupCategory) + ":" +
                                (g.groupName.numItems > 0 ? g.groupName.accessNameList[0] : ""));
    }
    FreeQZGroupInfoList(&groups, 0);
  }

  standin::StandIn server_;
  standin::EntryStore store_;
  standin::ListServing lists_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  Outcome outcome_;
};

TEST_P(Version10, TheDemoSequenceComesBackAsFromTheNewestServer) {
  Scenario();
  EXPECT_EQ(outcome_.info[4], "10.00.00");
  EXPECT_EQ(outcome_.entryValues, (std::vector<std::string>{"created", "changed"}));
  EXPECT_EQ(outcome_.listed, 1u);
  ASSERT_EQ(outcome_.qualifiers.size(), 1u);
  EXPECT_EQ(outcome_.qualifiers[0], "rel" + std::to_string(QZ_REL_OP_EQUAL) + "(f8,schanged)");
  EXPECT_NE(outcome_.afterDelete, 0);
  EXPECT_EQ(outcome_.admin, 1);
  EXPECT_EQ(outcome_.custom, 0);
  EXPECT_EQ(outcome_.groups, std::vector<std::string>{"7:2:1:Mirrors"});
  EXPECT_TRUE(outcome_.messages.empty()) << outcome_.messages.size() << " status entries, first "
                                         << (outcome_.messages.empty() ? 0 : outcome_.messages[0]);

  /* Every call went out at the server's version; at version 10 in the
   * older header with the scrambled password. */
  int demoCalls = 0;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if (!t.hasHeader) continue;
    EXPECT_LE(t.version, GetParam());
    const uint32_t proc = t.procedure & ~kQzEnvelopeBit;
    if (proc == 95 || proc == 96 || proc == 97) continue;
    if (GetParam() == 10) {
      EXPECT_EQ(t.version, 10u) << t.procedure;
      EXPECT_EQ(t.controlRecord, "QzControlStruct6") << t.procedure;
      if (t.user != "Demo") continue;
      EXPECT_EQ(t.clearPassword, "pw") << t.procedure;
      EXPECT_NE(t.password, "pw") << "the password travels scrambled";
      ++demoCalls;
    }
  }
  if (GetParam() == 10) EXPECT_GE(demoCalls, 10);
}

/* A locale longer than the older header holds goes cut to 15 bytes, and
 * the call says so with a warning naming the member. */
TEST_P(Version10, LongLocaleIsCutWithAWarning) {
  const std::string locale = "en_US.ISO8859-15@xyz"; /* 20 bytes */
  std::strcpy(control_.localeInfo.locale, locale.c_str());
  server_.ClearTrace();
  QZBoolean admin = 0, sub = 0, custom = 0;
  EXPECT_EQ(QZVerifyUser(&control_, &admin, &sub, &custom, &status_), GetParam() == 10 ? 1 : 0);
  bool warned = false;
  for (QZULong32 i = 0; i < status_.numItems; ++i) {
    const QZStatusStruct &s = status_.statusList[i];
    if (s.messageNum != QZ_MSG_VALUE_TOO_LONG || s.messageType != QZ_MESSAGE_TYPE_WARNING) continue;
    warned = true;
    EXPECT_NE(std::string(s.appendedText != nullptr ? s.appendedText : "").find("control.locale"),
              std::string::npos);
  }
  EXPECT_EQ(warned, GetParam() == 10);
  bool seen = false;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) != 32 || t.user != "Demo") continue;
    seen = true;
    EXPECT_EQ(t.locale, GetParam() == 10 ? locale.substr(0, 15) : locale);
  }
  EXPECT_TRUE(seen);
}

/* A user name and a locale both cut on the way down (by two different
 * steps) give a warning each, naming the server's version and the bytes
 * the server receives. */
TEST_P(Version10, EveryCutOfACallIsReportedOnItsOwn) {
  const std::string user(34, 'u');
  const std::string locale = "en_US.ISO8859-15@xyz"; /* 20 bytes */
  std::strcpy(control_.user, user.c_str());
  std::strcpy(control_.localeInfo.locale, locale.c_str());
  server_.ClearTrace();
  QZBoolean admin = 0, sub = 0, custom = 0;
  QZVerifyUser(&control_, &admin, &sub, &custom, &status_);
  std::vector<std::string> warnings;
  for (QZULong32 i = 0; i < status_.numItems; ++i) {
    const QZStatusStruct &s = status_.statusList[i];
    if (s.messageNum == QZ_MSG_VALUE_TOO_LONG && s.messageType == QZ_MESSAGE_TYPE_WARNING) {
      warnings.push_back(s.appendedText != nullptr ? s.appendedText : "");
    }
  }
  if (GetParam() != 10) {
    EXPECT_TRUE(warnings.empty());
    return;
  }
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("control.user cut to 30 bytes for a version-10 server"), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("control.locale cut to 15 bytes for a version-10 server"), std::string::npos)
      << warnings[1];
  bool seen = false;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) != 32) continue;
    seen = true;
    EXPECT_EQ(t.user, user.substr(0, 30));
    EXPECT_EQ(t.locale, locale.substr(0, 15));
  }
  EXPECT_TRUE(seen);
}

/* The authentication string goes as "<length>:<text>:<client address>"
 * at version 10 as at the newest version: only version 9 and older take
 * the text alone. The stand-in's trace holds the bytes as they came. */
TEST_P(Version10, AuthenticationStringGoesLengthPrefixed) {
  std::strcpy(control_.authString, "DOMAIN");
  server_.ClearTrace();
  QZBoolean admin = 0, sub = 0, custom = 0;
  ASSERT_EQ(QZVerifyUser(&control_, &admin, &sub, &custom, &status_), 0);
  bool seen = false;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) != 32) continue;
    seen = true;
    if (GetParam() == 10) {
      EXPECT_EQ(t.version, 10u);
      EXPECT_EQ(t.controlRecord, "QzControlStruct6");
    }
    /* The client's address on the loopback connection, then one
     * terminator. */
    EXPECT_EQ(t.authString, std::string("6:DOMAIN:127.0.0.1\0", 19));
  }
  EXPECT_TRUE(seen);
}

/* Calls repeated many times at version 10: each use of a buffer releases
 * what the last one built, and the reply releases the request's (the leak
 * checker runs at exit). The get after a failed one still works. */
TEST_P(Version10, RepeatedCallsLeaveNothingBehind) {
  QZFieldValueStruct value = {};
  value.fieldId = 8;
  value.value.dataType = QZ_DATA_TYPE_CHAR;
  value.value.u.charVal = const_cast<char *>("kept");
  QZFieldValueList list = {1, &value};
  QZEntryIdType id = {};
  ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
  QZEntryIdType one[1];
  std::memcpy(one[0], id, sizeof id);
  QZEntryIdList ids = {1, one};
  for (int i = 0; i < 1000; ++i) {
    QZFieldValueList values = {};
    ASSERT_EQ(QZGetEntry(&control_, kForm, &ids, nullptr, &values, &status_), 0);
    FreeQZFieldValueList(&values, 0);
    QZGroupInfoList groups = {};
    ASSERT_EQ(QZGetListGroup(&control_, nullptr, nullptr, &groups, &status_), 0);
    FreeQZGroupInfoList(&groups, 0);
  }
  EXPECT_EQ(status_.numItems, 0u);
}

/* A bulk transaction: every operation goes in its own older record, each
 * result comes back in its place; repeated, the operation and result
 * lists the steps build are released (leak checker at exit). */
TEST_P(Version10, BulkTransactionOperationsAndResults) {
  std::vector<uint32_t> kinds;
  server_.Serve(134, [&kinds](standin::Call &call) {
    auto *in = static_cast<QzBulkEntry12In *>(call.request);
    auto *out = static_cast<QzBulkEntry12Out *>(call.reply);
    const uint32_t n = in->args.QzBulkEntryArgList12_len;
    auto *res = static_cast<QzBulkEntryReturn12 *>(std::calloc(n, sizeof(QzBulkEntryReturn12)));
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t kind = in->args.QzBulkEntryArgList12_val[i].entryCallType;
      kinds.push_back(kind);
      res[i].entryCallType = kind;
      if (kind == kQzBulkCreate) {
        std::snprintf(res[i].QzBulkEntryReturn12_u.createEntryRet.entryId, sizeof(QzEntryIdType), "%015u", i + 1);
      } else if (kind == kQzBulkSet) {
        standin::AddStatus(&res[i].QzBulkEntryReturn12_u.setEntryRet.status, 1, 52, "set");
      }
    }
    out->results = QzBulkEntryReturnList12{n, res};
    return true;
  });
  for (int round = 0; round < 200; ++round) {
    kinds.clear();
    ASSERT_EQ(QZBeginBulkEntryTransaction(&control_, &status_), 0);
    QZFieldValueStruct f = {};
    f.fieldId = 8;
    f.value.dataType = QZ_DATA_TYPE_CHAR;
    f.value.u.charVal = const_cast<char *>("v");
    QZFieldValueList list = {1, &f};
    QZEntryIdType id = {};
    ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
    QZEntryIdType target = "000000000000009";
    QZEntryIdList ids = {1, &target};
    ASSERT_EQ(QZSetEntry(&control_, kForm, &ids, &list, 0, 0, &status_), 0);
    ASSERT_EQ(QZDeleteEntry(&control_, kForm, &ids, 0, &status_), 0);
    QZBulkEntryReturnList results = {};
    ASSERT_LE(QZEndBulkEntryTransaction(&control_, 1, &results, &status_), 1);
    FreeQZStatusList(&status_, 0);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{1, 2, 3}));
    ASSERT_EQ(results.numItems, 3u);
    EXPECT_STREQ(results.bulkEntryReturnList[0].u.createEntryRet.entryId, "000000000000001");
    ASSERT_EQ(results.bulkEntryReturnList[1].u.setEntryRet.numItems, 1u);
    EXPECT_EQ(results.bulkEntryReturnList[1].u.setEntryRet.statusList[0].messageNum, 52);
    EXPECT_EQ(results.bulkEntryReturnList[2].entryCallType, 3u);
    FreeQZBulkEntryReturnList(&results, 0);
  }
}

/* The entry list in blocks is new in version 11: at version 10 it goes as
 * it is and the server refuses the procedure; the call fails cleanly. */
TEST_P(Version10, EntryListInBlocksFailsAtVersion10) {
  if (GetParam() != 10) GTEST_SKIP() << "only a version-10 server lacks it";
  QZEntryBlockList blocks = {};
  EXPECT_NE(QZGetListEntryBlocks(&control_, kForm, nullptr, nullptr, nullptr, 10, 0, 0, 0, &blocks, nullptr,
                                 nullptr, &status_),
            0);
  EXPECT_GE(status_.numItems, 1u);
  EXPECT_EQ(blocks.numItems, 0u);
  FreeQZEntryBlockList(&blocks, 0);
}

INSTANTIATE_TEST_SUITE_P(ServerVersions, Version10, ::testing::Values(14u, 10u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) {
                           return "V" + std::to_string(p.param);
                         });

}  // namespace
