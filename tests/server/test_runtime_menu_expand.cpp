// The client's character-menu expansion end to end against the stand-in:
// SQL menus (59) with the password in front of the command in the form of
// the connection's protocol version, the server a menu names, server-side
// (108) and data-dictionary (118) menus, query menus expanded by the server
// (55), and server menu files (45) tried under locale names first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_calls.h"
#include "runtime/client/menu_expand.h"
#include "runtime/conv.h"
#include "runtime/menu_test_support.h"
#include "session/session_records.h"
#include "standin_export.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;

namespace {

using qztest::Show;

constexpr uint32_t kServerInfo = 36, kServerFile = 45, kSql = 59;
constexpr uint32_t kSSMenu = 108, kDDMenu = 118;
constexpr int32_t kCallerCacheId = 77;

/* One column of an SQL row: a text or an integer. */
struct Cell {
  bool text;
  std::string chars;
  int32_t number;
};
Cell T(const std::string &s) { return {true, s, 0}; }
Cell N(int32_t n) { return {false, std::string(), n}; }

QzValueStruct WireValue(const Cell &c) {
  QzValueStruct v = {};
  if (c.text) {
    v.dataType = 4;
    v.QzValueStruct_u.charVal = strdup(c.chars.c_str());
  } else {
    v.dataType = 2;
    v.QzValueStruct_u.intVal = c.number;
  }
  return v;
}

class MenuExpand : public standintest::ApiSession {
 protected:
  void SetUp() override { Begin(14); }
  void Begin(uint32_t version, bool localized = false) {
    Start(version);
    if (localized) server().SetServerInfo(140, 1);
    standin::ServeExportCalls(server(), exports_);
    server().Serve(kSql, [this](standin::Call &call) { return AnswerSql(call); });
    server().Serve(kSSMenu, [this](standin::Call &call) { return AnswerSS(call); });
    server().Serve(kDDMenu, [this](standin::Call &call) { return AnswerDD(call); });
    Open();
    /* Another server name of the same stand-in. */
    setenv("QZTCPPORT", std::to_string(server().Port()).c_str(), 1);
    /* A first call makes the session's connection; its socket tells the
     * calls made with the caller's record from those made with a copy for
     * another server name. */
    QZULong32 item = 4; /* the server version */
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    QZGetServerInfo(control(), &request, &info, status());
    FreeQZServerInfoList(&info, 0);
    ClearStatus();
    if (!server().Trace().empty()) mainConnection_ = server().Trace().back().connection;
    server().Serve(kServerInfo, [this](standin::Call &call) {
      std::function<void()> hook;
      bool empty;
      {
        std::lock_guard<std::mutex> hold(lock_);
        hook = onServerInfo_;
        empty = emptyServerInfo_;
      }
      if (hook) hook();
      return empty ? true : server().AnswerServerInfo(call);
    });
    server().ClearTrace();
  }
  void TearDown() override {
    FreeQZCharMenuStruct(&menu_, 0);
    ApiSession::TearDown();
    unsetenv("QZTCPPORT");
  }

  /* SQL: records the command and answers the configured rows. */
  template <class In, class Out>
  bool FillSql(standin::Call &call) {
    auto *in = static_cast<In *>(call.request);
    auto *out = static_cast<Out *>(call.reply);
    std::lock_guard<std::mutex> hold(lock_);
    sqlSent_.push_back(in->sqlCommand != nullptr ? in->sqlCommand : "");
    const uint32_t n = static_cast<uint32_t>(rows_.size());
    out->valueListList.QzValueListList_len = n;
    out->valueListList.QzValueListList_val = static_cast<QzValueList *>(std::calloc(n + 1, sizeof(QzValueList)));
    for (uint32_t r = 0; r < n; ++r) {
      QzValueList &row = out->valueListList.QzValueListList_val[r];
      row.QzValueList_len = static_cast<uint32_t>(rows_[r].size());
      row.QzValueList_val = static_cast<QzValueStruct *>(std::calloc(rows_[r].size() + 1, sizeof(QzValueStruct)));
      for (size_t c = 0; c < rows_[r].size(); ++c) row.QzValueList_val[c] = WireValue(rows_[r][c]);
    }
    out->numMatches = n;
    standin::AddInjectedStatus(call, &out->status);
    return true;
  }
  bool AnswerSql(standin::Call &call) {
    if (call.version >= 12) return FillSql<QzGetListSQL12In, QzGetListSQL12Out>(call);
    if (call.version == 11) return FillSql<QzGetListSQL11In, QzGetListSQL11Out>(call);
    return FillSql<QzGetListSQL6In, QzGetListSQL6Out>(call);
  }
  /* Server-side menus: an SQL menu (naming `ssServer_`) or a client file. */
  bool AnswerSS(standin::Call &call) {
    if (call.version < 12) return false;
    auto *out = static_cast<QzExpandSSMenu12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(lock_);
    QzCharMenuStruct10 &menu = out->menuDefn;
    if (!ssClientFile_.empty()) {
      menu.menuType = QZ_CHAR_MENU_FILE;
      menu.QzCharMenuStruct10_u.menuFile.fileLocation = QZ_MENU_FILE_CLIENT;
      menu.QzCharMenuStruct10_u.menuFile.filename = strdup(ssClientFile_.c_str());
    } else {
      menu.menuType = QZ_CHAR_MENU_SQL;
      QzCharMenuSQLStruct8 &sql = menu.QzCharMenuStruct10_u.menuSQL;
      std::snprintf(sql.server, sizeof sql.server, "%s", ssServer_.c_str());
      sql.sqlCommand = strdup(ssCommand_.c_str());
      sql.labelIndex[0] = 1;
      sql.valueIndex = 2;
    }
    standin::AddInjectedStatus(call, &out->status);
    return true;
  }
  /* Data-dictionary menus: the list "d1" = "x". */
  bool AnswerDD(standin::Call &call) {
    if (call.version < 12) return false;
    auto *out = static_cast<QzExpandMenuOnly12Out *>(call.reply);
    QzCharMenuStruct10 &menu = out->menuDefn;
    menu.menuType = QZ_CHAR_MENU_LIST;
    auto &list = menu.QzCharMenuStruct10_u.menuList;
    list.QzCharMenuItemList10_len = 1;
    list.QzCharMenuItemList10_val = static_cast<QzCharMenuItemStruct10 *>(std::calloc(1, sizeof(QzCharMenuItemStruct10)));
    std::strcpy(list.QzCharMenuItemList10_val[0].menuLabel, "d1");
    list.QzCharMenuItemList10_val[0].menuUnion.menuType = 1;
    list.QzCharMenuItemList10_val[0].menuUnion.QzCharMenuUnion10_u.menuValue = strdup("x");
    standin::AddInjectedStatus(call, &out->status);
    return true;
  }

  /* The session's connection to the stand-in. */
  ConnectionStruct *Connection() {
    SessionControlBlock *session = GetSessionControlBlockPtr(control(), nullptr);
    for (ConnectionStruct *c : session->currentConnections)
      if (c != nullptr) return c;
    return nullptr;
  }
  void SqlMenu(const std::string &command, const char *server = "") {
    FreeQZCharMenuStruct(&menu_, 0);
    std::memset(&menu_, 0, sizeof menu_);
    menu_.menuType = QZ_CHAR_MENU_SQL;
    menu_.u.menuSQL.sqlCommand = strdup(command.c_str());
    std::strcpy(menu_.u.menuSQL.server, server);
    menu_.u.menuSQL.labelIndex[0] = 1;
    menu_.u.menuSQL.valueIndex = 2;
  }
  void ServerSideMenu(const char *server = nullptr) {
    FreeQZCharMenuStruct(&menu_, 0);
    menu_ = QZCharMenuStruct{};
    menu_.menuType = QZ_CHAR_MENU_SERVER_SIDE;
    std::strcpy(menu_.u.menuSS.menuName, "SS");
    if (server != nullptr) menu_.u.menuSS.server = strdup(server);
  }
  /* A data-dictionary menu of the forms on the caller's server. */
  static void DataDictionary(QZCharMenuStruct *menu) {
    std::memset(menu, 0, sizeof *menu);
    menu->menuType = QZ_CHAR_MENU_DATA_DICTIONARY;
    std::strcpy(menu->u.menuDD.server, "127.0.0.1");
    menu->u.menuDD.structType = 1;
  }
  /* Expands menu_ with the caller's record (its cache id set again). */
  SessionControlBlock *Session() { return qz::session::SessionBlockForTest(control()->sessionId); }
  int Expand() {
    control()->cacheId = kCallerCacheId;
    return ExpandQZCharMenuStruct(control(), &menu_, status());
  }
  std::string LastSql() {
    std::lock_guard<std::mutex> hold(lock_);
    return sqlSent_.empty() ? "<none>" : sqlSent_.back();
  }
  std::vector<uint32_t> Procedures() {
    std::vector<uint32_t> out;
    for (const auto &t : server().Trace()) out.push_back(t.procedure & ~kQzEnvelopeBit);
    return out;
  }
  void OnServerInfo(std::function<void()> hook) {
    std::lock_guard<std::mutex> hold(lock_);
    onServerInfo_ = std::move(hook);
  }

  int mainConnection_ = -1;
  std::mutex lock_;
  std::vector<std::vector<Cell>> rows_;
  std::vector<std::string> sqlSent_;
  std::string ssServer_, ssCommand_ = "select x, y from z", ssClientFile_;
  std::function<void()> onServerInfo_;
  bool emptyServerInfo_ = false;
  standin::ExportServing exports_;
  QZCharMenuStruct menu_{};
};

TEST_F(MenuExpand, SqlMenuOnACurrentServerSendsTheCommandAsItIs) {
  rows_ = {{T("a"), N(1)}, {T("b"), N(2)}};
  SqlMenu("select a, b from t", "127.0.0.1");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Show(menu_), "[a=1 b=2]");
  EXPECT_EQ(LastSql(), "select a, b from t");
  ASSERT_EQ(TraceOf(kSql).size(), 1u);
  EXPECT_NE(TraceOf(kSql)[0].cacheId, 0); /* the caller's record */
  EXPECT_EQ(TraceOf(kSql)[0].connection, mainConnection_);
}

/* A menu's definition comes from a server: another server it names gets
 * the caller's credentials only when the caller allowed it. */
TEST_F(MenuExpand, AnotherServerOnlyWhenTheCallerAllowedIt) {
  rows_ = {{T("a"), N(1)}};
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    std::strcpy(Session()->redirectServers, allowed ? "other.example, LOCALHOST" : "other.example");
    struct Menu {
      const char *kind;
      std::function<void()> make;
    } menus[] = {{"sql", [this] { SqlMenu("select 1", "localhost"); }},
                 {"server-side", [this] { ServerSideMenu("localhost"); }}};
    for (const Menu &m : menus) {
      SCOPED_TRACE(m.kind);
      server().ClearTrace();
      ClearStatus();
      m.make();
      EXPECT_EQ(Expand(), allowed ? 0 : 2) << FirstMessage();
      if (allowed) continue;
      EXPECT_EQ(FirstMessage(), QZ_MSG_REDIRECT_NOT_ALLOWED);
      EXPECT_TRUE(server().Trace().empty()) << "nothing was sent anywhere";
    }
  }
}

TEST_F(MenuExpand, SqlMenuOfAnotherServerUsesACopyWithCacheIdZero) {
  rows_ = {{T("a"), N(1)}};
  std::strcpy(Session()->redirectServers, "localhost");
  SqlMenu("select 1", "localhost");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Show(menu_), "[a=1]");
  ASSERT_EQ(TraceOf(kSql).size(), 1u);
  EXPECT_EQ(TraceOf(kSql)[0].cacheId, 0);
  EXPECT_NE(TraceOf(kSql)[0].connection, mainConnection_);
  EXPECT_STREQ(control()->server, "127.0.0.1");
  SqlMenu("select 1", "@");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  ASSERT_EQ(TraceOf(kSql).size(), 2u);
  EXPECT_NE(TraceOf(kSql)[1].cacheId, 0);
  EXPECT_EQ(TraceOf(kSql)[1].connection, mainConnection_);
}

/* The protected forms the conversion must produce. */
std::string ShortForm(const char *password) {
  char seedText[kScramblerSeedTextSize + 1];
  GetScramblerSeedText(seedText);
  char form[31] = {0};
  std::strcpy(form, password);
  EncryptPassword(GeneratePasswordSeed(seedText), form);
  return form;
}
std::string ClearOfLongForm(const std::string &form) {
  QZBufStruct key{};
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  char text[121] = {0};
  std::memcpy(text, form.data(), std::min<size_t>(form.size(), 120));
  EXPECT_EQ(DecryptCharPasswordEx(&key, text), 0);
  FreeCryptoKey(&key);
  return text;
}

/* The connection's protocol changes while the version is asked (the
 * server-information handler moves it, as a server that came back at
 * another version does): the password in front follows, in a command of
 * its own. */
TEST_F(MenuExpand, PasswordInFrontFollowsAProtocolChangeInABufferOfItsOwn) {
  ConnectionStruct *connection = Connection();
  ASSERT_NE(connection, nullptr);
  server().SetServerInfo(4, std::string("7.6.04"));
  rows_ = {{T("a"), N(1)}};
  const std::string sql = "select a, b from t";
  const std::string command = "+" + ShortForm("secret") + sql;
  connection->protocolVersion = 11;
  OnServerInfo([connection] { connection->protocolVersion = 14; });
  SqlMenu(command);
  char *menuCommand = menu_.u.menuSQL.sqlCommand;
  /* The menu's command is the caller's block: it must not be rewritten in
   * place when the password grows from 30 to 120 characters. */
  QZCharMenuStruct copy{};
  ASSERT_EQ(CopyQZCharMenuStruct(&copy, &menu_), 0);
  ASSERT_EQ(ExpandQZCharMenuSQLStruct(control(), &copy, status()), 0) << FirstMessage();
  EXPECT_EQ(std::string(menuCommand), command);
  const std::string sent = LastSql();
  ASSERT_EQ(sent.size(), 1 + 120 + sql.size());
  EXPECT_EQ(sent.substr(121), sql);
  EXPECT_EQ(ClearOfLongForm(sent.substr(1, 120)), "secret");
  EXPECT_EQ(Show(copy), "[a=1]");
  FreeQZCharMenuStruct(&copy, 0);

  /* And back: a 120-character form for a server that dropped to 11. */
  connection->protocolVersion = 12;
  OnServerInfo([connection] { connection->protocolVersion = 11; });
  SqlMenu(sent);
  ASSERT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(LastSql(), "+" + ShortForm("secret") + sql);

  /* No change of version: sent as it stands. */
  OnServerInfo(nullptr);
  SqlMenu(command);
  ASSERT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(LastSql(), command);
  connection->protocolVersion = 14;
}

TEST_F(MenuExpand, FailedCallsLeaveTheSqlMenu) {
  emptyServerInfo_ = true; /* no version in the reply */
  SqlMenu("+" + std::string(30, 'p') + "select 1");
  EXPECT_EQ(Expand(), 0);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_SQL));
  EXPECT_EQ(Procedures(), std::vector<uint32_t>{kServerInfo});
  SqlMenu("select 1");
  server().AddFault({kSql, standin::FaultKind::Error, 91, 1});
  EXPECT_EQ(Expand(), 2);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_SQL));
  EXPECT_STREQ(menu_.u.menuSQL.sqlCommand, "select 1");
}

TEST_F(MenuExpand, ServerSideMenuAnsweredWithSqlIsExpandedFurther) {
  rows_ = {{T("x"), N(1)}, {T("y"), N(2)}};
  std::strcpy(Session()->redirectServers, "localhost");
  ServerSideMenu("localhost");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Show(menu_), "[x=1 y=2]");
  std::vector<uint32_t> calls = Procedures();
  calls.erase(std::remove_if(calls.begin(), calls.end(), [](uint32_t p) { return p != kSSMenu && p != kSql; }),
              calls.end());
  EXPECT_EQ(calls, (std::vector<uint32_t>{kSSMenu, kSql}));
  /* The menu's server through a copy, the answer through the caller's
   * record (its cache id as the server's replies left it). */
  EXPECT_EQ(TraceOf(kSSMenu)[0].cacheId, 0);
  EXPECT_NE(TraceOf(kSSMenu)[0].connection, mainConnection_);
  EXPECT_NE(TraceOf(kSql)[0].cacheId, 0);
  EXPECT_EQ(TraceOf(kSql)[0].connection, mainConnection_);
  EXPECT_EQ(LastSql(), "select x, y from z");
}

/* An answer never chooses where the client goes next: a server it names is
 * not contacted, and a client file it names is not opened. */
TEST_F(MenuExpand, ServerSideAnswersAreNotFollowedElsewhere) {
  ssServer_ = "elsewhere.invalid";
  rows_ = {{T("x"), N(1)}};
  ServerSideMenu();
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Show(menu_), "[x=1]");
  ASSERT_EQ(TraceOf(kSql).size(), 1u);
  EXPECT_NE(TraceOf(kSql)[0].cacheId, 0);
  EXPECT_EQ(TraceOf(kSql)[0].connection, mainConnection_);

  char path[] = "/tmp/qz_answer_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "Secret\\s\n", 10), 10);
  close(fd);
  ssClientFile_ = path;
  ServerSideMenu();
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_FILE));
  EXPECT_STREQ(menu_.u.menuFile.filename, path);
  unlink(path);
}

TEST_F(MenuExpand, ListWithQueryAndDataDictionarySubMenus) {
  exports_.menuItems = {{"q1", "v1"}, {"q2", "v2"}};
  ASSERT_EQ(ConvertBufferToListMenu("query\n\tplaceholder\ndd\n\tplaceholder\nplain\\p\n", &menu_), 0);
  QZCharMenuStruct *query = menu_.u.menuList.charMenuList[0].u.childMenu;
  FreeQZCharMenuStruct(query, 0);
  std::memset(query, 0, sizeof *query);
  query->menuType = QZ_CHAR_MENU_QUERY;
  std::strcpy(query->u.menuQuery.schema, "Form");
  std::strcpy(query->u.menuQuery.server, "127.0.0.1");
  query->u.menuQuery.labelField[0] = 8;
  query->u.menuQuery.valueField = 1;
  QZCharMenuStruct *dd = menu_.u.menuList.charMenuList[1].u.childMenu;
  FreeQZCharMenuStruct(dd, 0);
  std::memset(dd, 0, sizeof *dd);
  DataDictionary(dd);
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  /* The stand-in puts the form's name before the first label. */
  EXPECT_EQ(Show(menu_), "[query[Form:q1=v1 q2=v2] dd[d1=x] plain=p]");
  EXPECT_EQ(exports_.querySchema, "Form");

  server().AddFault({kDDMenu, standin::FaultKind::Error, 91, 1});
  FreeQZCharMenuStruct(&menu_, 0);
  DataDictionary(&menu_);
  EXPECT_EQ(Expand(), 2);
  ASSERT_GE(status()->numItems, 1u);
  EXPECT_EQ(status()->statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
  EXPECT_EQ(FirstMessage(), 91);
}

/* ---- server menu files ---- */

class ServerFileMenu : public MenuExpand {
 protected:
  void SetUp() override { Begin(14, true); }
  void FileMenuOf(const std::string &name) {
    FreeQZCharMenuStruct(&menu_, 0);
    std::memset(&menu_, 0, sizeof menu_);
    menu_.menuType = QZ_CHAR_MENU_FILE;
    menu_.u.menuFile.fileLocation = QZ_MENU_FILE_SERVER;
    menu_.u.menuFile.filename = strdup(name.c_str());
  }
  std::vector<std::string> Asked() {
    std::lock_guard<std::mutex> hold(exports_.lock);
    std::vector<std::string> out = exports_.filesAsked;
    exports_.filesAsked.clear();
    return out;
  }
  void Files(std::map<std::string, std::string> files) {
    std::lock_guard<std::mutex> hold(exports_.lock);
    exports_.files = std::move(files);
  }
};

TEST_F(ServerFileMenu, LocalizedServerTriesLocaleNamesFirst) {
  std::strcpy(control()->localeInfo.locale, "fr_FR");
  Files({{"menu.fr", "Oui\\yes\n"}, {"menu", "Yes\\yes\n"}});
  FileMenuOf("menu");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Asked(), (std::vector<std::string>{"menu.fr_FR", "menu.fr"}));
  EXPECT_EQ(Show(menu_), "[Oui=yes]");
  EXPECT_EQ(status()->numItems, 0u); /* the failed localized name reported nothing */

  Files({{"menu", "Yes\\yes\n"}});
  FileMenuOf("menu");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Asked(), (std::vector<std::string>{"menu.fr_FR", "menu.fr", "menu"}));
  EXPECT_EQ(Show(menu_), "[Yes=yes]");
}

TEST_F(ServerFileMenu, ServerFileProblems) {
  control()->localeInfo.locale[0] = '\0';
  FileMenuOf("missing");
  EXPECT_EQ(Expand(), 2);
  EXPECT_EQ(menu_.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));
  EXPECT_EQ(Asked(), std::vector<std::string>{"missing"}); /* not localized: no locale */
  EXPECT_EQ(TraceOf(kServerFile).size(), 1u);
  ClearStatus();

  Files({{"empty", ""}, {"bad", "\tdeeper first\n"}});
  FileMenuOf("empty");
  EXPECT_EQ(Expand(), 0) << FirstMessage();
  EXPECT_EQ(Show(menu_), "[]");
  FileMenuOf("bad");
  EXPECT_EQ(Expand(), 2);
  ASSERT_EQ(status()->numItems, 1u);
  EXPECT_EQ(FirstMessage(), 130);
  EXPECT_STREQ(status()->statusList[0].appendedText, "bad");
}

}  // namespace
