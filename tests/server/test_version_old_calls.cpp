/*
 * Calls to servers of protocols 13, 12, 9, 8 and 7: the stand-in pretends
 * each in turn and serves its records through the kit's stubs (those of 9
 * to 7 lifted one version at a time to version 10, then on to its
 * version-12 handlers). Against each, and against version 14 for
 * comparison:
 *  - the demo's sequence (server information, create, get, set, get,
 *    delete, get), an entry list with a qualifier, a user check and the
 *    group list, through the API calls;
 *  - a create, a set and a get of a form, a field, a character menu, a
 *    filter, an escalation and an active link, read back identical to
 *    version 14 apart
 *    from what the older records lack: version 9 and 8 lack nothing these
 *    definitions use; version 7 lacks the form's default view (so the
 *    definitions leave it empty, and its loss is checked on its own);
 *  - the other definition calls (field and column lists, views, the
 *    get-multiple calls of forms, fields, menus, filters, escalations and
 *    active links, the candidate fields of a view form, the server-side
 *    and data-dictionary menus, the alert registration calls and the
 *    deletes), each read back whole and identical to version 14 apart from
 *    the members listed at `Blank`; version 7 lacks the calls version 8
 *    added, which go out as they are and fail at the server;
 *  - the form list with aliases, which a version-7 server lacks, answered
 *    by a list of forms;
 *  - the trace shows the version, the control record of that version (the
 *    version-12 one from 12 on, the version-6 one below 11) and the
 *    authentication string in the form of its version;
 *  - a session that refuses the older password forms sends no password
 *    value that would go scrambled; otherwise field 102 arrives scrambled;
 *  - 1,000 calls leave nothing behind (the leak checker), and the heap in
 *    use after them is what it was after the first 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
/* Heap statistics of the address sanitizer's allocator. */
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#else
#include <malloc.h>
#endif

#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "standin_admin.h"
#include "standin_alerts.h"
#include "mapped_calls.h"
#include "standin_client.h"
#include "standin_fields.h"
#include "standin_forms.h"
#include "standin_lists.h"
#include "standin_menus.h"
#include "standin_store.h"
#include "standin_views.h"
#include "standin_workflow.h"
#include "stubs/clntcall/clnt_call.h"

using namespace standintest;

namespace {

constexpr const char *kForm = "Demo Form";

/* A character value of a field (an entry's pair or a server setting). */
template <class Pair = QZFieldValueStruct>
Pair CharValue(QZULong32 id, const char *text) {
  Pair pair = {};
  if constexpr (std::is_same_v<Pair, QZFieldValueStruct>) {
    pair.fieldId = id;
  } else {
    pair.operation = id;
  }
  pair.value.dataType = QZ_DATA_TYPE_CHAR;
  pair.value.u.charVal = S(text);
  return pair;
}

struct Outcome {
  std::map<QZULong32, std::string> info;
  std::vector<std::string> entryValues;
  QZULong32 listed = 0;
  std::vector<std::string> qualifiers;
  QZLong32 afterDelete = 0;
  QZBoolean admin = 0, custom = 0;
  std::vector<std::string> groups;
  std::vector<QZLong32> messages;
};

class OldServer : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    standin::Options o;
    o.highVersion = GetParam();
    o.liftVersion11 = true;
    ASSERT_TRUE(server_.Start(o));
    standin::ServeEntryCalls(server_, store_);
    standin::ServeListCalls(server_, store_, lists_);
    standin::ServeFormsCalls(server_);
    server_.SetServerInfo(4, std::string("7.00.00"));
    server_.Serve(32, [](standin::Call &call) {
      auto *out = static_cast<QzVerifyUser12Out *>(call.reply);
      out->adminFlag = 1;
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
    QZULong32 items[] = {4};
    QZServerInfoRequestList ask = {1, items};
    QZServerInfoList info = {};
    ASSERT_EQ(QZGetServerInfo(&control_, &ask, &info, &status_), 0);
    Note();
    for (QZULong32 i = 0; i < info.numItems; ++i) {
      const QZValueStruct &v = info.serverInfoList[i].value;
      if (v.dataType == QZ_DATA_TYPE_CHAR) outcome_.info[info.serverInfoList[i].operation] = v.u.charVal;
    }
    FreeQZServerInfoList(&info, 0);

    QZFieldValueStruct value = CharValue(8, "created");
    QZFieldValueList list = {1, &value};
    QZEntryIdType id = {};
    ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
    Note();
    QZEntryIdType one[1];
    std::memcpy(one[0], id, sizeof id);
    QZEntryIdList ids = {1, one};
    outcome_.entryValues.push_back(Field8(ids));
    value.value.u.charVal = S("changed");
    ASSERT_EQ(QZSetEntry(&control_, kForm, &ids, &list, 0, 0, &status_), 0);
    Note();
    outcome_.entryValues.push_back(Field8(ids));

    QZRelOpStruct eq = {QZ_REL_OP_EQUAL, {}, {}};
    eq.operandLeft.tag = QZ_FVA_FIELD;
    eq.operandLeft.u.fieldId = 8;
    eq.operandRight.tag = QZ_FVA_VALUE;
    eq.operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
    eq.operandRight.u.value.u.charVal = S("changed");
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

TEST_P(OldServer, TheDemoSequenceComesBackAsFromTheNewestServer) {
  Scenario();
  EXPECT_EQ(outcome_.info[4], "7.00.00");
  EXPECT_EQ(outcome_.entryValues, (std::vector<std::string>{"created", "changed"}));
  EXPECT_EQ(outcome_.listed, 1u);
  ASSERT_EQ(outcome_.qualifiers.size(), 1u);
  EXPECT_EQ(outcome_.qualifiers[0], "rel" + std::to_string(QZ_REL_OP_EQUAL) + "(f8,schanged)");
  EXPECT_NE(outcome_.afterDelete, 0);
  EXPECT_EQ(outcome_.admin, 1);
  /* Group categories came with version 10: an older server's group 7 is
   * read as category 1, every other as 0. */
  EXPECT_EQ(outcome_.groups, std::vector<std::string>{"7:2:1:Mirrors"});
  EXPECT_TRUE(outcome_.messages.empty()) << outcome_.messages.size() << " status entries, first "
                                         << (outcome_.messages.empty() ? 0 : outcome_.messages[0]);

  /* Every call of the sequence went out at the server's version, in the
   * control record of that version. */
  const char *record = GetParam() >= 12 ? "QzControlStruct12" : "QzControlStruct6";
  int demoCalls = 0;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if (!t.hasHeader) continue;
    EXPECT_LE(t.version, GetParam());
    const uint32_t proc = t.procedure & ~kQzEnvelopeBit;
    if (proc == 95 || proc == 96 || proc == 97 || GetParam() == 14) continue;
    EXPECT_EQ(t.version, GetParam()) << t.procedure;
    EXPECT_EQ(t.controlRecord, record) << t.procedure;
    if (t.user != "Demo") continue;
    EXPECT_EQ(t.clearPassword, "pw") << t.procedure;
    ++demoCalls;
  }
  if (GetParam() != 14) {
    EXPECT_GE(demoCalls, 9);
  }
}

/* The authentication string: "<length>:<text>" up to version 10, the text
 * alone (the rest of its bytes zero) at version 9 and below. */
TEST_P(OldServer, AuthenticationStringTakesTheFormOfTheVersion) {
  QZControlStruct control = control_;
  std::strcpy(control.authString, "DOMAIN");
  server_.ClearTrace();
  QZBoolean admin = 0, sub = 0, custom = 0;
  ASSERT_EQ(QZVerifyUser(&control, &admin, &sub, &custom, &status_), 0);
  bool seen = false;
  for (const standin::TraceEntry &t : server_.Trace()) {
    if ((t.procedure & ~kQzEnvelopeBit) != 32) continue;
    seen = true;
    if (GetParam() <= 9) {
      ASSERT_GE(t.authString.size(), 6u);
      EXPECT_EQ(t.authString.substr(0, 6), "DOMAIN");
      EXPECT_EQ(t.authString.find_first_not_of(std::string(1, '\0'), 6), std::string::npos);
    } else {
      EXPECT_NE(t.authString.find("DOMAIN"), std::string::npos);
    }
  }
  EXPECT_TRUE(seen);
}

/* The form list with aliases: a version-7 server lacks the procedure, so a
 * list of forms answers it, with one empty alias per form. */
TEST_P(OldServer, FormListWithAliases) {
  QZNameList names = {}, aliases = {};
  server_.ClearTrace();
  const int rc = QZGetListSchemaWithAlias(&control_, 0, 0, nullptr, nullptr, nullptr, nullptr, &names, &aliases,
                                          &status_);
  EXPECT_LE(rc, 1) << (status_.numItems != 0 ? status_.statusList[0].messageNum : 0);
  EXPECT_EQ(names.numItems, aliases.numItems);
  std::set<uint32_t> procedures;
  for (const standin::TraceEntry &t : server_.Trace()) procedures.insert(t.procedure & ~kQzEnvelopeBit);
  if (GetParam() == 7) {
    EXPECT_EQ(procedures.count(101), 0u) << "no request of that procedure is sent";
    EXPECT_EQ(procedures.count(11), 1u) << "a list-schema request goes out instead";
    for (QZULong32 i = 0; i < aliases.numItems; ++i) EXPECT_STREQ(aliases.nameList[i], "");
  }
  FreeQZNameList(&names, 0);
  FreeQZNameList(&aliases, 0);
}

/* Bytes of the heap in use; read again until two readings a little apart
 * agree, so that the stand-in's thread has finished with its last reply. */
size_t SettledHeapInUse() {
  auto read = [] {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
#endif
  };
  size_t last = read();
  for (int tries = 0; tries < 50; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const size_t now = read();
    if (now == last) break;
    last = now;
  }
  return last;
}

/* 1,000 calls: each use of a buffer releases what the last one built, the
 * reply releases the request's, and the lifted replies hand everything to
 * the caller (the leak checker runs at exit). Nothing builds up with the
 * calls (the stand-in's own records of the calls are dropped as they go).
 * What the test is to catch is a byte or more kept per call: after 100
 * calls of warming up, the heap in use grows over the next N calls (225)
 * and over 4N (900, the same start) by about N and 4N times what is kept.
 * The allocator settling (a cache filled, a block kept for reuse, the
 * stand-in's thread a few hundred bytes ahead or behind) moves both by a
 * few hundred bytes, whatever the number of calls. So the test fails when
 * the 4N calls grew the heap by 4N bytes or more and by more than twice
 * what the first N did: a byte a call over 900 calls, growing with the
 * number of calls. */
TEST_P(OldServer, RepeatedCallsLeaveNothingBehind) {
  QZFieldValueStruct value = CharValue(8, "kept");
  QZFieldValueList list = {1, &value};
  QZEntryIdType id = {};
  ASSERT_EQ(QZCreateEntry(&control_, kForm, &list, id, &status_), 0);
  QZEntryIdType one[1];
  std::memcpy(one[0], id, sizeof id);
  QZEntryIdList ids = {1, one};
  QZQualifierStruct all = {};
  constexpr int kWarmUp = 100, kN = 225;
  size_t atWarm = 0, atN = 0, at4N = 0;
  for (int i = 1; i <= kWarmUp + 4 * kN; ++i) {
    QZFieldValueList values = {};
    ASSERT_EQ(QZGetEntry(&control_, kForm, &ids, nullptr, &values, &status_), 0);
    FreeQZFieldValueList(&values, 0);
    if (i % 10 == 0) {
      QZEntryListList entries = {};
      QZULong32 matches = 0;
      ASSERT_EQ(QZGetListEntry(&control_, kForm, &all, nullptr, nullptr, 0, 0, 0, &entries, &matches, &status_), 0);
      FreeQZEntryListList(&entries, 0);
    }
    server_.ClearTrace();
    {
      std::lock_guard<std::mutex> hold(lists_.lock);
      lists_.requestIds.clear();
      lists_.masks.clear();
      lists_.qualifiers.clear();
    }
    if (i == kWarmUp) atWarm = SettledHeapInUse();
    if (i == kWarmUp + kN) atN = SettledHeapInUse();
    if (i == kWarmUp + 4 * kN) at4N = SettledHeapInUse();
  }
  EXPECT_EQ(status_.numItems, 0u);
  const long long overN = static_cast<long long>(atN) - static_cast<long long>(atWarm);
  const long long over4N = static_cast<long long>(at4N) - static_cast<long long>(atWarm);
  EXPECT_FALSE(over4N >= 4 * kN && over4N > 2 * overN) << "heap growth over " << kN << " calls: " << overN
                                                       << " bytes, over " << 4 * kN << " calls: " << over4N << " bytes";
}

/* The session setting that refuses the older password forms reaches the
 * password values: with it on, a set of field 102, a password setting and
 * the group list's password bound for a server of version 9 or older each
 * fail with 9023 and the stand-in sees none of them, while the newest
 * server is not concerned; with it off the user's password arrives in the
 * scrambled form that such a server reads. The control record carries no
 * password here, so only the values decide. */
TEST_P(OldServer, PasswordValuesRefusedWhenTheSessionSaysSo) {
  const bool older = GetParam() <= 9;
  control_.password[0] = '\0';
  QZFieldValueStruct field8 = CharValue(8, "kept");
  QZFieldValueList created = {1, &field8};
  QZEntryIdType one[1] = {};
  ASSERT_EQ(QZCreateEntry(&control_, kForm, &created, one[0], &status_), 0);
  QZEntryIdList ids = {1, one};

  QZFieldValueStruct password = CharValue(102, "secret");
  QZFieldValueList values = {1, &password};
  QZServerInfoStruct setting = CharValue<QZServerInfoStruct>(151, "dbsecret");
  QZServerInfoList settings = {1, &setting};
  QZGroupInfoList groups = {};
  /* The calls name what they refused; the group list's step has no text. */
  struct Call {
    uint32_t procedure;
    const char *named;
    std::function<int()> run;
  } calls[] = {
      {2, "102", [&] { return QZSetEntry(&control_, kForm, &ids, &values, 0, 0, &status_); }},
      {44, "151", [&] { return QZSetServerInfo(&control_, &settings, &status_); }},
      {33, "", [&] { return QZGetListGroup(&control_, nullptr, "grouppw", &groups, &status_); }},
  };
  QZValueStruct refuse = {};
  refuse.dataType = QZ_DATA_TYPE_INTEGER;
  refuse.u.intVal = 1;
  ASSERT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_REFUSE_OLD_PASSWORD_FORM, &refuse, &status_), 0);
  for (const Call &c : calls) {
    SCOPED_TRACE(c.procedure);
    server_.ClearTrace();
    const int rc = c.run();
    const bool refused = status_.numItems > 0 && status_.statusList[0].messageNum == QZ_MSG_OLD_PASSWORD_FORM_REFUSED;
    int sent = 0;
    for (const standin::TraceEntry &t : server_.Trace()) sent += (t.procedure & ~kQzEnvelopeBit) == c.procedure;
    EXPECT_EQ(refused, older);
    EXPECT_EQ(sent == 0, older) << sent << " requests of the procedure";
    if (older) {
      EXPECT_EQ(rc, 2);
      ASSERT_EQ(status_.numItems, 1u);
      const char *appended = status_.statusList[0].appendedText;
      EXPECT_STREQ(appended != nullptr ? appended : "", c.named);
    }
    FreeQZGroupInfoList(&groups, 0);
    FreeQZStatusList(&status_, 0);
  }

  refuse.u.intVal = 0;
  ASSERT_EQ(QZSetSessionConfiguration(&control_, QZ_SESS_REFUSE_OLD_PASSWORD_FORM, &refuse, &status_), 0);
  ASSERT_EQ(QZSetEntry(&control_, kForm, &ids, &values, 0, 0, &status_), 0);
  QZFieldValueList stored = {};
  ASSERT_EQ(QZGetEntry(&control_, kForm, &ids, nullptr, &stored, &status_), 0);
  std::string arrived;
  for (QZULong32 i = 0; i < stored.numItems; ++i) {
    const QZFieldValueStruct &f = stored.fieldValueList[i];
    if (f.fieldId == 102 && f.value.dataType == QZ_DATA_TYPE_CHAR) arrived = f.value.u.charVal;
  }
  FreeQZFieldValueList(&stored, 0);
  if (older) {
    ASSERT_EQ(arrived.size(), 30u);
    char clear[31] = {};
    std::memcpy(clear, arrived.data(), 30);
    DecryptPassword(qz::crypto::GetSettingsScrambleConstant(), clear);
    EXPECT_STREQ(clear, "secret");
  } else {
    EXPECT_EQ(VerifyPassword("secret", arrived.c_str(), 0), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ServerVersions, OldServer, ::testing::Values(14u, 13u, 12u, 9u, 8u, 7u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) {
                           return "V" + std::to_string(p.param);
                         });

/* ---- definitions through the stubs and the mapping steps ---- */

struct Reading {
  std::string what;
  Bytes reply;
};

struct Readings : KindReadings {
  std::vector<Reading> more; /* the other definition calls, in order */
  std::string defaultView; /* of a form created with one */
  std::set<uint32_t> versions;
  std::set<std::string> controls;
  std::vector<uint32_t> procedures;
};

/* Members a version-9 or older server cannot fill, left out of the
 * comparison: the form inheritance lists (version 10 added them) and the
 * error handlers of filters and active links (versions 13 and 14); the
 * version-14 server sends one empty item per object. Version 7 views
 * carry neither locale nor type, and those used here have none. */
template <class L>
void Blank(XdrBool (*xdr)(XdrStream *, L *), L *list) {
  wiretest::Free(P(xdr), list);
  *list = L{};
}
void BlankInheritance(void *reply) {
  auto *r = static_cast<QzGetMultipleSchemas14Out *>(reply);
  Blank(xdr_QzSchemaInheritanceListList, &r->schemaInheritanceListList);
}
void BlankFilterErrors(void *reply) {
  auto *r = static_cast<QzGetMultipleFilters14Out *>(reply);
  Blank(xdr_QzUnsignedIntList, &r->errorFilterOptionsList);
  Blank(xdr_QzNameList8, &r->errorFilterNameList);
}
void BlankLinkErrors(void *reply) {
  auto *r = static_cast<QzGetMultipleActiveLinks14Out *>(reply);
  Blank(xdr_QzUnsignedIntList, &r->errorActlinkOptionsList);
  Blank(xdr_QzNameList8, &r->errorActlinkNameList);
}

/* Reads a version-14 reply back whole: no status entries, then encoded. */
Bytes ReadWhole(QzStubFn stub, XdrProc xdr, void *reply, void (*blank)(void *), const char *what) {
  Bytes b;
  EXPECT_NE(reply, nullptr) << what;
  if (reply == nullptr) return b;
  const QzStatusList6 *status = QZGetStatus14(stub, reply);
  EXPECT_TRUE(status == nullptr || status->QzStatusList6_len == 0)
      << what << ": " << (status != nullptr && status->QzStatusList6_len != 0 ? status->QzStatusList6_val[0].messageNum : 0);
  if (blank != nullptr) blank(reply);
  /* The stand-in's cache id counts its calls, fewer where a version lacks
   * some. */
  static_cast<QzControlStruct12 *>(reply)->cacheId = 0;
  EXPECT_TRUE(wiretest::Encode(xdr, reply, &b, 1u << 16)) << what;
  wiretest::Free(xdr, reply);
  return b;
}

/* The definition calls besides get, set and create of each kind: the
 * field, view and get-multiple calls, the menu expansions, the alert
 * registration calls and the deletes, each through the version-14 stub
 * and every step down to `version`. */
void MoreCalls(uint32_t version, RpcClient *h, std::vector<Reading> *out) {
  QzCreateContainer12In box = {};
  box.name = S("Box");
  box.label = S("label");
  box.description = S("");
  box.helpText = S("");
  box.owner = S("Demo");
  box.changeDiary = S("");
  ExpectDone(CallAt(version, qzcreatecontainer_14, &box, h), "create container");

  QzGetListField12In listFields = {};
  listFields.name = S("Tickets");
  QzGetListFieldName12In columns = {};
  columns.table = S("T1");
  QzGetMultipleFields12In fields = {};
  fields.schema = S("Tickets");
  fields.mask = 0x7FFF; /* all but the field options of version 14 */
  QzGetMultipleExtFieldCandidates12In candidates = {};
  candidates.schema.schemaType = 3; /* a view form */
  std::strcpy(candidates.schema.QzCompoundSchema12_u.view.tableName, "T1");
  QzCreateVUI12In view = {};
  view.schema = S("Tickets");
  view.vuiId = 501;
  view.vuiName = S("Main");
  view.helpText = S("first");
  view.owner = S("Demo");
  view.changeDiary = S("");
  QzSetVUI12In setView = {};
  setView.schema = S("Tickets");
  setView.vuiId = 501;
  setView.mask = 0x4; /* help text */
  setView.helpText = S("second");
  QzGetVUI12In getView = {};
  getView.schema = S("Tickets");
  getView.vuiId = 501;
  getView.mask = 0x1F;
  QzGetListByName12In listViews = {};
  listViews.name = S("Tickets");
  char formNames[2][sizeof(QzNameType8)] = {"Tickets", "Viewed"};
  QzGetMultipleSchemas12In forms = {};
  forms.nameList = {2, formNames};
  forms.mask = 0x7FFF; /* all but archive and audit */
  char menuName[1][sizeof(QzNameType8)] = {"Priorities"};
  QzNameListAndTime12In menus = {};
  menus.nameList = {1, menuName};
  char filterName[1][sizeof(QzNameType8)] = {"F1"};
  QzNameListAndTime12In filters = {};
  filters.nameList = {1, filterName};
  char escalationName[1][sizeof(QzNameType8)] = {"E1"};
  QzNameListAndTime12In escalations = {};
  escalations.nameList = {1, escalationName};
  char linkName[1][sizeof(QzNameType8)] = {"Lookup"};
  QzNameListAndTime12In links = {};
  links.nameList = {1, linkName};
  QzExpandSSMenu12In serverMenu = {};
  std::strcpy(serverMenu.menuName, "Priorities");
  QzExpandMenuOnly12In dataMenu = {};
  dataMenu.menuDefn.menuType = 6; /* data dictionary */
  std::strcpy(dataMenu.menuDefn.QzCharMenuStruct10_u.menuDD.server, "srv");
  dataMenu.menuDefn.QzCharMenuStruct10_u.menuDD.nameType = 2;
  QzRegisterForNotifications12In alerts = {};
  alerts.clientAddr = S("127.0.0.1");
  alerts.clientPort = 1800;
  alerts.serverIPAddr = S("");
  QzGetListNotificationUser12In alertUsers = {};
  QzGetNotificationCount12In alertCount = {};
  QzDeleteVUI12In deleteView = {};
  deleteView.name = S("Tickets");
  deleteView.vuiId = 501;
  QzDeleteField12In deleteField = {};
  deleteField.schema = S("Tickets");
  deleteField.fieldId = 536870920;
  QzDeleteObject12In deleteBox = {};
  deleteBox.name = S("Box");

  struct Row {
    const char *what;
    QzStubFn stub;
    void *request;
    XdrProc reply;
    void (*blank)(void *);
    uint32_t since = 7; /* the first version with the procedure */
  };
  const Row rows[] = {
      {"field list", qzgetlistfield_14, &listFields, P(xdr_QzGetListField12Out), nullptr},
      {"column names", qzgetlistfieldname_14, &columns, P(xdr_QzGetListFieldName12Out), nullptr},
      {"multiple fields", qzgetmultiplefields_14, &fields, P(xdr_QzGetMultipleFields14Out), nullptr},
      {"field candidates", qzgetmultipleextfieldcandidates_14, &candidates,
       P(xdr_QzGetMultipleExtFieldCandidates14Out), nullptr, 8},
      {"create view", qzcreatevui_14, &view, P(xdr_QzCreateVUI12Out), nullptr},
      {"set view", qzsetvui_14, &setView, P(xdr_QzStatusOnly12Out), nullptr},
      {"get view", qzgetvui_14, &getView, P(xdr_QzGetVUI12Out), nullptr},
      {"view list", qzgetlistvui_14, &listViews, P(xdr_QzGetListId12Out), nullptr},
      {"multiple forms", qzgetmultipleschemas_14, &forms, P(xdr_QzGetMultipleSchemas14Out), BlankInheritance, 8},
      {"multiple menus", qzgetmultiplecharmenus_14, &menus, P(xdr_QzGetMultipleCharMenus12Out), nullptr, 8},
      {"multiple filters", qzgetmultiplefilters_14, &filters, P(xdr_QzGetMultipleFilters14Out), BlankFilterErrors, 8},
      {"multiple escalations", qzgetmultipleescalations_14, &escalations, P(xdr_QzGetMultipleEscalations14Out),
       nullptr, 8},
      {"multiple active links", qzgetmultipleactivelinks_14, &links, P(xdr_QzGetMultipleActiveLinks14Out),
       BlankLinkErrors, 8},
      {"server menu", qzexpandssmenu_14, &serverMenu, P(xdr_QzExpandSSMenu12Out), nullptr, 8},
      {"data dictionary menu", qzexpandddmenu_14, &dataMenu, P(xdr_QzExpandMenuOnly12Out), nullptr, 8},
      {"alert registration", qzregisterfornotifications_14, &alerts, P(xdr_QzStatusOnly12Out), nullptr, 8},
      {"alert users", qzgetlistnotificationuser_14, &alertUsers, P(xdr_QzGetListOfAccessNames12Out), nullptr, 8},
      {"alert count", qzgetnotificationcount_14, &alertCount, P(xdr_QzGetNotificationCount12Out), nullptr, 8},
      {"alert deregistration", qzderegisterfornotifications_14, &alerts, P(xdr_QzStatusOnly12Out), nullptr, 8},
      {"delete view", qzdeletevui_14, &deleteView, P(xdr_QzStatusOnly12Out), nullptr},
      {"delete field", qzdeletefield_14, &deleteField, P(xdr_QzStatusOnly12Out), nullptr},
      {"delete container", qzdeletecontainer_14, &deleteBox, P(xdr_QzStatusOnly12Out), nullptr},
  };
  for (const Row &r : rows) {
    /* Procedures a server lacks go out as they are and fail there. */
    if (version < r.since) continue;
    out->push_back({r.what, ReadWhole(r.stub, r.reply, CallAt(version, r.stub, r.request, h), r.blank, r.what)});
  }
}

Readings Script(uint32_t version) {
  Readings out;
  standin::AdminServing admin;
  standin::AlertServing alerts;
  standin::StandIn server;
  standin::Options options;
  options.highVersion = version;
  options.liftVersion11 = version <= 11;
  EXPECT_TRUE(server.Start(options));
  standin::ServeFormsCalls(server);
  standin::ServeFieldsCalls(server);
  standin::ServeMenuCalls(server);
  standin::ServeWorkflowCalls(server);
  standin::ServeViewCalls(server);
  standin::ServeContainerCalls(server);
  standin::ServeAdminCalls(server, admin);
  standin::ServeAlertCalls(server, alerts);
  Client client(server.Port());
  RpcClient *h = client.Connect(standin::kProgMain, version);
  EXPECT_NE(h, nullptr);
  if (h == nullptr) return out;

  static_cast<KindReadings &>(out) = CreateSetGet(version, h, nullptr);

  /* A second form with a default view, which version 7 cannot carry. */
  QzCreateSchema14In form = {};
  form.name = S("Viewed");
  form.schema.schemaType = 1;
  form.defaultVui = S("Default");
  form.helpText = S("");
  form.owner = S("Demo");
  form.changeDiary = S("");
  ExpectDone(CallAt(version, qzcreateschema_14, &form, h), "create form with a view");
  QzNameMask12In getForm = {};
  getForm.name = S("Viewed");
  getForm.mask = 0xFFFF;
  if (void *got = CallAt(version, qzgetschema_14, &getForm, h)) {
    out.defaultView = static_cast<QzGetSchema14Out *>(got)->defaultVui;
    wiretest::Free(P(xdr_QzGetSchema14Out), got);
  }
  MoreCalls(version, h, &out.more);

  for (const standin::TraceEntry &t : server.Trace()) {
    out.versions.insert(t.version);
    if (t.hasHeader) out.controls.insert(t.controlRecord);
    out.procedures.push_back(t.procedure);
  }
  server.Stop();
  return out;
}

class OldDefinitions : public ::testing::TestWithParam<uint32_t> {};

TEST_P(OldDefinitions, EveryKindReadsBackAsFromVersion14) {
  wiretest::TestSession ts;
  const Readings at14 = Script(14);
  const Readings old = Script(GetParam());
  ASSERT_FALSE(at14.form.empty());
  EXPECT_EQ(old.form, at14.form);
  EXPECT_EQ(old.field, at14.field);
  EXPECT_EQ(old.menu, at14.menu);
  EXPECT_EQ(old.filter, at14.filter);
  EXPECT_EQ(old.escalation, at14.escalation);
  EXPECT_EQ(old.link, at14.link);
  /* Version 7 lacks the calls that version 8 added. */
  EXPECT_EQ(old.more.size(), GetParam() == 7 ? 10u : at14.more.size());
  for (size_t i = 0, j = 0; i < old.more.size() && j < at14.more.size(); ++i, ++j) {
    while (j < at14.more.size() && at14.more[j].what != old.more[i].what) ++j;
    ASSERT_LT(j, at14.more.size()) << old.more[i].what;
    EXPECT_EQ(old.more[i].reply, at14.more[j].reply) << old.more[i].what;
  }
  EXPECT_EQ(at14.defaultView, "Default");
  /* Version 7 has no default view. */
  EXPECT_EQ(old.defaultView, GetParam() == 7 ? "" : "Default");
  EXPECT_EQ(old.versions, std::set<uint32_t>{GetParam()});
  EXPECT_EQ(old.controls, std::set<std::string>{"QzControlStruct6"});
  std::vector<uint32_t> expected = at14.procedures;
  if (GetParam() == 7) {
    const std::set<uint32_t> newIn8 = {82, 83, 84, 86, 87, 102, 103, 104, 107, 108, 115, 118};
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [&](uint32_t p) { return newIn8.count(p & ~kQzEnvelopeBit) != 0; }),
                   expected.end());
  }
  EXPECT_EQ(old.procedures, expected);
}

INSTANTIATE_TEST_SUITE_P(ServerVersions, OldDefinitions, ::testing::Values(9u, 8u, 7u),
                         [](const ::testing::TestParamInfo<uint32_t> &p) {
                           return "V" + std::to_string(p.param);
                         });

}  // namespace
