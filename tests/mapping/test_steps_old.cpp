/*
 * The steps of versions 9, 8 and 7: every stub of their source versions
 * taken down and its reply back up (with zeroed records), the content
 * checks and refusals, names cut at whole characters with a warning,
 * members the older records lack left out with a warning naming them, the
 * version-9 authentication string, the "+" commands, the version-9 group
 * password, the local stub of the alias list, and requests left as the
 * caller made them (mapped again, as a retry does, to the same bytes).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "crypto/password_protect.h"
#include "mapping/mapping.h"
#include "mapping/mapping_internal.h"
#include "mapping/steps_old_internal.h"
#include "runtime/conv.h"
#include "stubs/stubs.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_records.h"
#include "support/protected_password.h"
#include "wire/wire_test_util.h"

namespace {

using qz::stubs::StubFor;
using Step = void *(*)(QzStubFn *, void *);

/* A test session whose end releases the steps' buffers, as the end of a
 * real session does. */
struct OldSession : wiretest::TestSession {
  ~OldSession() { qz::mapping::old::ReleaseRequestBuffers(get()); }
};

struct Zeroed {
  explicit Zeroed(size_t size) : p(std::calloc(1, size)) {}
  ~Zeroed() { std::free(p); }
  void *p;
};

/* The texts of every warning the steps left, in order. */
std::vector<std::string> WarningTexts() {
  QZStatusList status = {0, nullptr};
  qz::mapping::QZReportMappingWarning(&status);
  std::vector<std::string> texts;
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    texts.push_back(status.statusList[i].appendedText != nullptr ? status.statusList[i].appendedText : "");
  }
  FreeQZStatusList(&status, 0);
  return texts;
}

uint32_t Warning(std::string *text = nullptr) {
  QZStatusList status = {0, nullptr};
  qz::mapping::QZReportMappingWarning(&status);
  uint32_t number = status.numItems != 0 ? static_cast<uint32_t>(status.statusList[0].messageNum) : 0;
  if (text != nullptr && status.numItems != 0 && status.statusList[0].appendedText != nullptr) {
    *text = status.statusList[0].appendedText;
  }
  FreeQZStatusList(&status, 0);
  return number;
}

/* Every stub of a step's source version: down, then the reply of the
 * target stub back up through the reply step of the same pair. */
void WalkPair(uint32_t from, Step down, Step up) {
  OldSession ts;
  int converted = 0;
  for (uint32_t slot = 0; slot < qz::stubs::kStubCount; ++slot) {
    const QzStubInfo &e = qz::stubs::StubAt(slot);
    if (e.version != from) continue;
    SCOPED_TRACE(e.family);
    Zeroed request(e.requestSize);
    QzStubFn stub = e.stub;
    void *mapped = down(&stub, request.p);
    ASSERT_NE(mapped, nullptr);
    if (stub == dummystatusonly_5 || stub == e.stub || stub == qzgetlistschemawithalias_7) continue;
    const QzStubInfo *row = qz::stubs::FindStub(stub);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->procedure, e.procedure);
    EXPECT_EQ(row->version, from - 1);
    ++converted;
    Zeroed reply(row->replySize);
    void *lifted = up(&stub, reply.p);
    ASSERT_NE(lifted, nullptr);
    if (stub == dummystatusonly_5) continue;
    EXPECT_EQ(qz::stubs::FindStub(stub)->version, from) << "the reply comes back to the source version";
    /* A lifted reply owns what it rebuilt: released as the API call would. */
    if (lifted != reply.p) slxdr_free(nullptr, qz::stubs::FindStub(stub)->reply, lifted);
  }
  EXPECT_GT(converted, 20);
}

TEST(StepsOld, EveryStubOfVersions10To8GoesDownAndItsReplyComesBack) {
  WalkPair(8, QZMapArgumentToVersion7, QZMapResponseFromVersion7);
  WalkPair(9, QZMapArgumentToVersion8, QZMapResponseFromVersion8);
  WalkPair(10, QZMapArgumentToVersion9, QZMapResponseFromVersion9);
}

TEST(StepsOld, AuthenticationStringOfVersion10TakesTheVersion9Form) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {std::string("5:helloXYZ"), std::string("hello\0\0\0\0\0", 10)},
      {std::string("12:abc"), std::string("abc\0\0\0", 6)},      /* a length beyond the bytes there are */
      {std::string("no colon"), std::string("no colon")},         /* not the version-10 form */
      {std::string("0:x"), std::string("\0\0\0", 3)},
  };
  for (const Case &c : cases) {
    std::string bytes = c.in;
    QzControlStruct6 control = {};
    control.authString.bytes_len = static_cast<uint32_t>(bytes.size());
    control.authString.bytes_val = reinterpret_cast<unsigned char *>(&bytes[0]);
    QZMapV10ControlToV9(&control);
    EXPECT_EQ(bytes, c.out) << c.in;
    EXPECT_EQ(control.authString.bytes_len, c.in.size());
  }
  QzControlStruct6 empty = {};
  QZMapV10ControlToV9(&empty);
  EXPECT_EQ(empty.authString.bytes_val, nullptr);
}

/* The group list's password in the protected form: when its key cannot
 * be allocated the call fails before anything is sent, instead of the
 * protected text going out scrambled as it is. */
TEST(StepsOld, GroupPasswordThatCannotBeOpenedFailsTheCall) {
  OldSession ts;
  const char clear[] = "s3cret-Pass";
  std::string protectedText = ProtectedPassword(clear);
  char *protectedForm = &protectedText[0];
  QzGetListGroup10In request = {};
  request.control.operationTime = 1700000123;
  std::strcpy(request.userName, "Demo");
  request.password = protectedForm;
  char expected[sizeof(QzNameType) + 1] = {};
  std::strcpy(expected, clear);
  EncryptPassword(static_cast<int>(request.control.operationTime), expected);
  int failures = 0;
  for (long n = 1;; ++n) {
    QzStubFn stub = qzgetlistgroup_10;
    qz::SetAllocFailAt(n);
    void *mapped = QZMapArgumentToVersion9(&stub, &request);
    const long made = qz::AllocCallCount();
    qz::SetAllocFailAt(0);
    ASSERT_NE(mapped, nullptr);
    if (stub == dummystatusonly_5) {
      ++failures;
    } else {
      EXPECT_EQ(stub, qzgetlistgroup_9) << n;
      EXPECT_STREQ(static_cast<QzGetListGroup8In *>(mapped)->password, expected) << "allocation " << n;
    }
    if (made < n) break;
    ASSERT_LT(n, 100);
  }
  EXPECT_GE(failures, 1);
}

/* A new object's name is cut to 30 bytes of whole characters, with a
 * warning; a call aimed at an existing object whose name does not fit is
 * refused before anything is built, since the cut name would be another
 * object's. */
TEST(StepsOld, Version7NamesAreCutAtWholeCharactersWithAWarning) {
  OldSession ts;
  const std::string forty(40, 'F');
  QzCreateSchema8In request = {};
  request.schema.schemaType = 1;
  request.name = const_cast<char *>(forty.c_str());
  QzStubFn stub = qzcreateschema_8;
  qz::mapping::QZClearMappingWarning();
  auto *mapped = static_cast<QzCreateSchema7In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(stub, qzcreateschema_7);
  EXPECT_EQ(std::string(mapped->name), forty.substr(0, 30));
  EXPECT_EQ(request.name, forty.c_str()) << "the caller's record is left alone";
  std::string text;
  EXPECT_EQ(Warning(&text), static_cast<uint32_t>(QZ_MSG_VALUE_TOO_LONG));
  EXPECT_NE(text.find("cut to 30 bytes"), std::string::npos) << text;

  /* Two-byte characters: the 30th byte would split one. */
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "\xC3\xA9";
  request.name = const_cast<char *>(wide.c_str());
  stub = qzcreateschema_8;
  mapped = static_cast<QzCreateSchema7In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(std::string(mapped->name), wide.substr(0, 30));
  std::string odd = "x" + wide;
  request.name = const_cast<char *>(odd.c_str());
  stub = qzcreateschema_8;
  mapped = static_cast<QzCreateSchema7In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(std::string(mapped->name), odd.substr(0, 29)) << "never half a character";

  /* The form of an entry call exists: too long a name is refused. */
  QzGetEntry8In get = {};
  get.schema = const_cast<char *>(forty.c_str());
  stub = qzgetentry_8;
  qz::mapping::QZClearMappingWarning();
  QZMapArgumentToVersion7(&stub, &get);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(ts.get()->mappingError, static_cast<QZULong32>(QZ_MSG_VALUE_TOO_LONG));
  EXPECT_EQ(Warning(), 0u);
  /* A short name goes as it is, with no warning. */
  get.schema = const_cast<char *>("Short");
  stub = qzgetentry_8;
  qz::mapping::QZClearMappingWarning();
  auto *sent = static_cast<QzGetEntry6In *>(QZMapArgumentToVersion7(&stub, &get));
  EXPECT_EQ(stub, qzgetentry_7);
  EXPECT_STREQ(sent->schema, "Short");
  EXPECT_EQ(Warning(), 0u);
}

/* Views of version 7 have neither locale nor type: both are left out with
 * a warning, and the view name is cut like any other name. */
TEST(StepsOld, Version7ViewsLeaveLocaleAndTypeOutWithAWarning) {
  OldSession ts;
  const std::string forty(40, 'V');
  QzSetVUI8In request = {};
  request.schema = const_cast<char *>("Tickets");
  request.vuiId = 501;
  request.vuiName = const_cast<char *>(forty.c_str());
  request.locale = const_cast<char *>("de_DE");
  request.vuiType = 1;
  request.mask = 0x61;
  QzStubFn stub = qzsetvui_8;
  qz::mapping::QZClearMappingWarning();
  auto *mapped = static_cast<QzSetVUI6In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(stub, qzsetvui_7);
  EXPECT_EQ(std::string(mapped->vuiName), forty.substr(0, 30));
  EXPECT_EQ(mapped->mask, 0x61u);
  const std::vector<std::string> texts = WarningTexts();
  ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
  EXPECT_EQ(texts[0], "qzsetvui request: view name cut to 30 bytes for a version-7 server");
  EXPECT_EQ(texts[1], "qzsetvui request: view locale left out for a version-7 server");
  EXPECT_EQ(texts[2], "qzsetvui request: view type left out for a version-7 server");
  std::string text;

  request.vuiName = const_cast<char *>("Main");
  request.vuiType = 0;
  stub = qzsetvui_8;
  qz::mapping::QZClearMappingWarning();
  mapped = static_cast<QzSetVUI6In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_STREQ(mapped->vuiName, "Main");
  EXPECT_EQ(Warning(&text), static_cast<uint32_t>(QZ_MSG_VALUE_TOO_LONG));
  EXPECT_NE(text.find("view locale left out"), std::string::npos) << text;
}

/* Members the older record has no room for are left out with a warning
 * that names the member and the version. Each row maps a request as it
 * is (no warning), then again with that member filled in. */
TEST(StepsOld, MembersTheOlderRecordLacksAreLeftOutWithAWarning) {
  OldSession ts;
  static QzSchemaInheritanceStruct parent = {};
  static QzContainerOwnerObj8 owners[2] = {{2, "First Form"}, {2, "Second Form"}};
  static char view[] = "Main";
  struct Case {
    QzStubFn stub;
    Step step;
    unsigned version;
    const char *member;
    void (*lose)(void *request);
  } cases[] = {
      {qzcreateschema_8, QZMapArgumentToVersion7, 7, "default view",
       [](void *r) { static_cast<QzCreateSchema8In *>(r)->defaultVui = view; }},
      {qzsetschema_8, QZMapArgumentToVersion7, 7, "default view",
       [](void *r) { static_cast<QzSetSchema8In *>(r)->defaultVui = view; }},
      {qzcreatecontainer_8, QZMapArgumentToVersion7, 7, "owner objects after the first",
       [](void *r) { static_cast<QzCreateContainer8In *>(r)->ownerObjList = {2, owners}; }},
      {qzsetcontainer_8, QZMapArgumentToVersion7, 7, "owner objects after the first",
       [](void *r) { static_cast<QzSetContainer8In *>(r)->ownerObjList = {2, owners}; }},
      {qzgetlistcontainer_8, QZMapArgumentToVersion7, 7, "owner objects after the first",
       [](void *r) { static_cast<QzGetListContainer8In *>(r)->ownerObjList = {2, owners}; }},
      {qzcreateschema_10, QZMapArgumentToVersion9, 9, "form inheritance",
       [](void *r) { static_cast<QzCreateSchema10In *>(r)->schemaInheritanceList = {1, &parent}; }},
      {qzsetschema_10, QZMapArgumentToVersion9, 9, "form inheritance",
       [](void *r) { static_cast<QzSetSchema10In *>(r)->schemaInheritanceList = {1, &parent}; }},
      {qzcreateschema_10, QZMapArgumentToVersion9, 9, "archive settings",
       [](void *r) { static_cast<QzCreateSchema10In *>(r)->archiveInfo.enable = 1; }},
      {qzsetschema_10, QZMapArgumentToVersion9, 9, "archive settings",
       [](void *r) { static_cast<QzSetSchema10In *>(r)->archiveInfo.enable = 1; }},
      {qzgetlistentry_10, QZMapArgumentToVersion9, 9, "locale use",
       [](void *r) { static_cast<QzGetListEntry10In *>(r)->useLocale = 1; }},
      {qzgetlistentrywithfields_10, QZMapArgumentToVersion9, 9, "locale use",
       [](void *r) { static_cast<QzGetListEntry10In *>(r)->useLocale = 1; }},
      {qzdeletefilter_10, QZMapArgumentToVersion9, 9, "delete option",
       [](void *r) { static_cast<QzDeleteObjectIn *>(r)->deleteOption = 1; }},
      {qzdeletecharmenu_10, QZMapArgumentToVersion9, 9, "delete option",
       [](void *r) { static_cast<QzDeleteObjectIn *>(r)->deleteOption = 1; }},
  };
  for (const Case &c : cases) {
    const QzStubInfo *row = qz::stubs::FindStub(c.stub);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(std::string(row->family) + " " + c.member);
    Zeroed request(row->requestSize);
    for (const bool lossy : {false, true}) {
      if (lossy) c.lose(request.p);
      QzStubFn stub = c.stub;
      qz::mapping::QZClearMappingWarning();
      ASSERT_NE(c.step(&stub, request.p), nullptr);
      ASSERT_NE(stub, dummystatusonly_5) << "the call goes on";
      EXPECT_EQ(qz::stubs::FindStub(stub)->version, c.version);
      std::string text;
      const uint32_t warning = Warning(&text);
      if (!lossy) {
        EXPECT_EQ(warning, 0u) << text;
        continue;
      }
      EXPECT_EQ(warning, static_cast<uint32_t>(QZ_MSG_VALUE_TOO_LONG));
      EXPECT_NE(text.find(std::string(c.member) + " left out for a version-" + std::to_string(c.version) + " server"),
                std::string::npos)
          << text;
    }
  }
}

TEST(StepsOld, ValuesOfNewerTypesAreRefusedBeforeAnythingIsWritten) {
  OldSession ts;
  struct Case {
    uint32_t dataType;
    bool passes8, passes7;
  } cases[] = {{4, true, true}, {12, false, false}, {13, false, false}, {14, false, false},
               {42, true, false}, {37, true, false}, {43, true, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.dataType);
    QzFieldValueStruct value = {};
    value.value.dataType = c.dataType;
    QzSetEntry8In request = {};
    request.fieldList.QzFieldValueList_len = 1;
    request.fieldList.QzFieldValueList_val = &value;
    const QzSetEntry8In before = request;
    QzStubFn stub = qzsetentry_9;
    void *mapped = QZMapArgumentToVersion8(&stub, &request);
    EXPECT_EQ(stub == dummystatusonly_5, !c.passes8);
    if (!c.passes8) {
      EXPECT_EQ(*static_cast<QZULong32 *>(mapped), static_cast<QZULong32>(QZ_MSG_DATA_TYPE_NOT_SUPPORTED));
      continue;
    }
    mapped = QZMapArgumentToVersion7(&stub, mapped);
    EXPECT_EQ(stub == dummystatusonly_5, !c.passes7);
    EXPECT_EQ(std::memcmp(&before, &request, sizeof request), 0);
  }
}

TEST(StepsOld, ProceduresTheOlderVersionLacksAreRefused) {
  OldSession ts;
  const struct {
    QzStubFn stub;
    Step step;
  } refused[] = {{qzbulkentry_10, QZMapArgumentToVersion9},  {qzgetlistrole_10, QZMapArgumentToVersion9},
                 {qzunimport_10, QZMapArgumentToVersion9},   {qzgetmultiplevuis_10, QZMapArgumentToVersion9},
                 {qzxmlgetentry_9, QZMapArgumentToVersion8},
                 {qzgetmultiplecurrencyratiosets_9, QZMapArgumentToVersion8}};
  for (const auto &r : refused) {
    const QzStubInfo *row = qz::stubs::FindStub(r.stub);
    SCOPED_TRACE(row->family);
    Zeroed request(row->requestSize);
    QzStubFn stub = r.stub;
    void *mapped = r.step(&stub, request.p);
    EXPECT_EQ(stub, dummystatusonly_5);
    EXPECT_EQ(*static_cast<QZULong32 *>(mapped), static_cast<QZULong32>(QZ_MSG_NEWER_SERVER_NEEDED));
  }
  /* New in version 10 but not refused: goes with its own stub. */
  Zeroed state(qz::stubs::FindStub(qzgetapplicationstate_10)->requestSize);
  QzStubFn stub = qzgetapplicationstate_10;
  EXPECT_EQ(QZMapArgumentToVersion9(&stub, state.p), state.p);
  EXPECT_EQ(stub, qzgetapplicationstate_10);
}

TEST(StepsOld, Version9ExportImportListAndSignalRules) {
  OldSession ts;
  QzExport10In exported = {};
  exported.lockInfo.lockType = 1;
  QzStubFn stub = qzexport_10;
  void *mapped = QZMapArgumentToVersion9(&stub, &exported);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(*static_cast<QZULong32 *>(mapped), static_cast<QZULong32>(QZ_MSG_EXPORT_LOCK_NOT_SUPPORTED));
  exported.lockInfo.lockType = 0;
  stub = qzexport_10;
  EXPECT_NE(QZMapArgumentToVersion9(&stub, &exported), nullptr);
  EXPECT_EQ(stub, qzexport_9);

  QzImport8In imported = {};
  imported.importOption = 0x13;
  stub = qzimport_10;
  auto *lowered = static_cast<QzImport8In *>(QZMapArgumentToVersion9(&stub, &imported));
  EXPECT_EQ(lowered->importOption, 3u);
  EXPECT_EQ(imported.importOption, 0x13u);

  QzGetListEntry10In list = {};
  list.useLocale = 1;
  list.firstRetrieve = 5;
  list.maxRetrieve = 9;
  list.mask = 3;
  stub = qzgetlistentry_10;
  auto *listed = static_cast<QzGetListEntry8In *>(QZMapArgumentToVersion9(&stub, &list));
  EXPECT_EQ(stub, qzgetlistentry_9);
  EXPECT_EQ(listed->firstRetrieve, 5u);
  EXPECT_EQ(listed->maxRetrieve, 9u);
  EXPECT_EQ(listed->mask, 3u);

  char arg[] = "text";
  QzSignalStruct9 signals[3] = {{1, arg}, {2, nullptr}, {5, arg}};
  QzSignal9In signal = {};
  signal.signalList.QzSignalList9_len = 3;
  signal.signalList.QzSignalList9_val = signals;
  stub = qzsignal_9;
  auto *sent = static_cast<QzSignalIn *>(QZMapArgumentToVersion8(&stub, &signal));
  EXPECT_EQ(stub, qzsignal_8);
  ASSERT_EQ(sent->signalList.QzSignalList_len, 3u);
  EXPECT_EQ(sent->signalList.QzSignalList_val[0], 1);
  EXPECT_EQ(sent->signalList.QzSignalList_val[2], 5);
}

TEST(StepsOld, PlusCommandsCarryThePasswordInACopy) {
  OldSession ts;
  const std::string query = "select 1 from t";
  std::string command = "+" + std::string(30, '.') + query;
  QzGetListSQL6In request = {};
  request.control.operationTime = 1000;
  std::strcpy(request.control.password, "secret");
  EncryptPassword(1000, request.control.password);
  request.sqlCommand = &command[0];
  QzStubFn stub = qzgetlistsql_8;
  auto *mapped = static_cast<QzGetListSQL6In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(stub, qzgetlistsql_7);
  ASSERT_NE(mapped->sqlCommand, request.sqlCommand) << "the caller's text is never changed";
  EXPECT_EQ(command, "+" + std::string(30, '.') + query);
  char expected[31] = "secret";
  EncryptPassword(AccumulateAsciiForStr(query.c_str()), expected);
  const std::string sent(mapped->sqlCommand);
  EXPECT_EQ(sent.substr(31), query);
  EXPECT_EQ(sent.substr(1, std::strlen(expected)), expected);

  request.control.password[0] = '\0';
  stub = qzgetlistsql_8;
  mapped = static_cast<QzGetListSQL6In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(std::string(mapped->sqlCommand).substr(1, 30), std::string(30, ' '));

  std::string plain = "select 2";
  request.sqlCommand = &plain[0];
  stub = qzgetlistsql_8;
  mapped = static_cast<QzGetListSQL6In *>(QZMapArgumentToVersion7(&stub, &request));
  EXPECT_EQ(mapped->sqlCommand, request.sqlCommand) << "other commands go untouched";
}

TEST(StepsOld, ContainersOfVersion7CarryOneOwner) {
  OldSession ts;
  QzContainerOwnerObj8 owners[2] = {};
  owners[0].type = 2;
  std::strcpy(owners[0].ownerName, "Owner Form");
  owners[1].type = 1;
  QzGetListContainer8In list = {};
  list.ownerObjList.QzContainerOwnerObjList8_len = 2;
  list.ownerObjList.QzContainerOwnerObjList8_val = owners;
  QzStubFn stub = qzgetlistcontainer_8;
  auto *sent = static_cast<QzGetListContainerIn *>(QZMapArgumentToVersion7(&stub, &list));
  EXPECT_EQ(sent->ownerObjList.type, 2u);
  EXPECT_STREQ(sent->ownerObjList.ownerName, "Owner Form");

  QzCreateContainer8In create = {};
  create.name = const_cast<char *>("Box");
  owners[0].type = 1;
  create.ownerObjList = list.ownerObjList;
  stub = qzcreatecontainer_8;
  auto *created = static_cast<QzCreateContainer7In *>(QZMapArgumentToVersion7(&stub, &create));
  EXPECT_EQ(created->ownerObjList.type, 0u);
  EXPECT_STREQ(created->ownerObjList.ownerName, "");
}

TEST(StepsOld, AliasListOfVersion7IsAnsweredLocally) {
  OldSession ts;
  QzGetListSchemaWithAliasIn request = {};
  QzStubFn stub = qzgetlistschemawithalias_8;
  EXPECT_EQ(QZMapArgumentToVersion7(&stub, &request), &request);
  EXPECT_EQ(stub, qzgetlistschemawithalias_7);

  /* Its answer gets one empty alias per name on the way up. */
  QzTextString names[2] = {{2, const_cast<char *>("A")}, {2, const_cast<char *>("B")}};
  QzGetListSchemaWithAliasOut reply = {};
  reply.nameList.QzTextStringList_len = 2;
  reply.nameList.QzTextStringList_val = names;
  EXPECT_EQ(QZMapResponseFromVersion7(&stub, &reply), &reply);
  EXPECT_EQ(stub, qzgetlistschemawithalias_8);
  ASSERT_EQ(reply.aliasList.QzTextStringList_len, 2u);
  EXPECT_EQ(reply.aliasList.QzTextStringList_val[1].QzTextString_len, 0u);
  std::free(reply.aliasList.QzTextStringList_val);
}

/* A retry after a reconnect maps the caller's version-14 record again, all
 * the way down: for each request and each older version, the second
 * mapping encodes to the same bytes as the first, says the same warning,
 * and the caller's record encodes as it did before either. The requests
 * take the paths that rebuild their records: a qualifier, the group
 * list's password, a "+" command, a new form's cut name and default view
 * and a container's owners. */
TEST(StepsOld, MappingTwiceSendsTheSameBytes) {
  OldSession ts;
  static const char kAuth[] = "6:DOMAIN:127.0.0.1";
  auto header = [](QzControlStruct12 *c) {
    c->operationTime = 1000;
    c->user = const_cast<char *>("Demo");
    c->password = const_cast<char *>("pw");
    c->authString = QzByteList{7, sizeof kAuth, reinterpret_cast<unsigned char *>(const_cast<char *>(kAuth))};
    c->localeInfo.locale = const_cast<char *>("en_US.UTF-8");
  };
  const std::string forty(40, 'F');

  QzRelOpStruct8 equal = {};
  equal.operation = 1;
  equal.operandLeft.tag = 1;
  equal.operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 8;
  equal.operandRight.tag = 2;
  equal.operandRight.QzFieldValueOrArithStruct8_u.value.dataType = 4;
  equal.operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal = const_cast<char *>("changed");
  QzQualifierStruct8 leaf = {};
  leaf.operation = 4;
  leaf.QzQualifierStruct8_u.relOp = &equal;
  QzQualifierStruct8 negated = {};
  negated.operation = 3;
  negated.QzQualifierStruct8_u.notQual = &leaf;
  QzGetListEntry12In list = {};
  header(&list.control);
  list.schema = const_cast<char *>("Tickets");
  list.qualifier.operation = 1;
  list.qualifier.QzQualifierStruct8_u.andQual.operandLeft = &leaf;
  list.qualifier.QzQualifierStruct8_u.andQual.operandRight = &negated;
  list.maxRetrieve = 10;

  QzGetListGroup12In groups = {};
  header(&groups.control);
  groups.password = const_cast<char *>("grouppw");

  std::string command = "+" + std::string(30, '.') + "select 1 from t";
  QzGetListSQL12In sql = {};
  header(&sql.control);
  sql.sqlCommand = &command[0];

  QzCreateSchema14In form = {};
  header(&form.control);
  form.name = const_cast<char *>(forty.c_str());
  form.schema.schemaType = 1;
  form.defaultVui = const_cast<char *>("Main");
  form.helpText = const_cast<char *>("help");
  form.owner = const_cast<char *>("Demo");
  form.changeDiary = const_cast<char *>("");

  QzContainerOwnerObj8 owners[2] = {{2, "First Form"}, {2, "Second Form"}};
  QzSetContainer12In box = {};
  header(&box.control);
  box.name = const_cast<char *>("Box");
  box.ownerObjList = {2, owners};
  box.label = const_cast<char *>("label");
  box.description = const_cast<char *>("");
  box.helpText = const_cast<char *>("");
  box.owner = const_cast<char *>("Demo");
  box.changeDiary = const_cast<char *>("");

  const struct {
    QzStubFn stub;
    void *request;
  } requests[] = {{qzgetlistentry_14, &list}, {qzgetlistgroup_14, &groups}, {qzgetlistsql_14, &sql},
                  {qzcreateschema_14, &form}, {qzsetcontainer_14, &box}};
  for (const auto &r : requests) {
    const QzStubInfo *row = qz::stubs::FindStub(r.stub);
    wiretest::Bytes caller;
    ASSERT_TRUE(wiretest::Encode(row->request, r.request, &caller));
    for (const uint32_t version : {9u, 8u, 7u}) {
      SCOPED_TRACE(std::string(row->family) + " at " + std::to_string(version));
      wiretest::Bytes sent[2];
      std::string warned[2];
      QzStubFn stub = r.stub;
      for (int round = 0; round < 2; ++round) {
        stub = r.stub;
        void *record = r.request;
        qz::mapping::QZClearMappingWarning();
        for (uint32_t n = 13; n >= version; --n) record = qz::mapping::QZMapArgumentStep(n)(&stub, record);
        ASSERT_NE(record, nullptr);
        const QzStubInfo *target = qz::stubs::FindStub(stub);
        ASSERT_EQ(target->version, version);
        ASSERT_TRUE(wiretest::Encode(target->request, record, &sent[round]));
        Warning(&warned[round]);
        wiretest::Bytes now;
        ASSERT_TRUE(wiretest::Encode(row->request, r.request, &now));
        EXPECT_EQ(now, caller) << "the caller's record is left as it was";
      }
      EXPECT_EQ(sent[1], sent[0]);
      EXPECT_EQ(warned[1], warned[0]);
      /* The answer goes back up, as the call's would, and takes with it what
       * the steps built for the request. */
      Zeroed reply(qz::stubs::FindStub(stub)->replySize);
      void *lifted = reply.p;
      for (uint32_t n = version; n <= 13 && lifted != nullptr; ++n) {
        lifted = qz::mapping::QZMapResponseStep(n)(&stub, lifted);
      }
      ASSERT_NE(lifted, nullptr);
      if (lifted != reply.p) slxdr_free(nullptr, qz::stubs::FindStub(stub)->reply, lifted);
    }
  }
}

TEST(StepsOld, ReusedBuffersReleaseWhatTheLastConversionBuilt) {
  OldSession ts;
  /* A qualifier rebuilt on every call: LSan sees any that is not released
   * before the buffer's reuse, at the reply, or at the session's end. */
  QzGetListEntry8In request = {};
  request.schema = const_cast<char *>("Form");
  request.qualifier.operation = 1;
  auto *left = static_cast<QzQualifierStruct8 *>(std::calloc(1, sizeof(QzQualifierStruct8)));
  auto *right = static_cast<QzQualifierStruct8 *>(std::calloc(1, sizeof(QzQualifierStruct8)));
  request.qualifier.QzQualifierStruct8_u.andQual.operandLeft = left;
  request.qualifier.QzQualifierStruct8_u.andQual.operandRight = right;
  for (int i = 0; i < 50; ++i) {
    QzStubFn stub = qzgetlistentry_8;
    auto *sent = static_cast<QzGetListEntry6In *>(QZMapArgumentToVersion7(&stub, &request));
    ASSERT_EQ(stub, qzgetlistentry_7);
    EXPECT_EQ(sent->qualifier.operation, 1u);
    if (i % 2 == 0) {
      QzGetListEntry6Out reply = {};
      QZMapResponseFromVersion7(&stub, &reply);
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzGetListEntry8Out), qz::mapping::ExistingMappingBuffer(
                                                                                ts.get(), qz::mapping::old::kSlotsReply7));
    }
  }
  std::free(left);
  std::free(right);
}

}  // namespace
