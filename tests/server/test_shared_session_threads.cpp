/*
 * One session shared by many threads while one of them changes it: the
 * impersonation switched on and off, bulk transactions opened and closed,
 * recording switched on and off, a first contact that fails half-way; the
 * other threads call on copies of the same control record meanwhile. Run
 * under the sanitizers, ThreadSanitizer included: what they check is that
 * no call reads a record another thread frees or changes unguarded; the
 * tests check that every call answers as it would alone and that nothing
 * queued or recorded is lost or cut.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "api_session.h"
#include "qzapi.h"

namespace {

constexpr const char *kForm = "Shared";
constexpr QZInternalId kTextField = 536870913;
constexpr QZULong32 kVersionItem = 4;

/* One text value for a create. */
struct Values {
  QZFieldValueStruct value = {};
  QZFieldValueList list = {1, &value};
  explicit Values(const char *text) {
    value.fieldId = kTextField;
    value.value.dataType = QZ_DATA_TYPE_CHAR;
    value.value.u.charVal = const_cast<char *>(text);
  }
};

/* A call's return code and first message number. */
struct Answer {
  int rc;
  QZLong32 message;
};

Answer Take(int rc, QZStatusList *status) {
  Answer a{rc, status->numItems != 0 ? status->statusList[0].messageNum : 0};
  FreeQZStatusList(status, 0);
  return a;
}

Answer ServerVersion(QZControlStruct control) {
  QZULong32 item = kVersionItem;
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {0, nullptr};
  QZStatusList status = {0, nullptr};
  int rc = QZGetServerInfo(&control, &request, &info, &status);
  FreeQZServerInfoList(&info, 0);
  return Take(rc, &status);
}

Answer GetEntry(QZControlStruct control, const char *id) {
  QZEntryIdList ids = {1, nullptr};
  QZEntryIdType one = {};
  std::strncpy(one, id, QZ_MAX_ENTRYID_SIZE);
  ids.entryIdList = &one;
  QZFieldValueList values = {0, nullptr};
  QZStatusList status = {0, nullptr};
  int rc = QZGetEntry(&control, kForm, &ids, nullptr, &values, &status);
  FreeQZFieldValueList(&values, 0);
  return Take(rc, &status);
}

/* Runs `work(thread)` on `threads` threads until `done` is set, and
 * collects the answers that are not 0. */
template <class Work>
std::vector<std::string> RunBeside(int threads, std::atomic<bool> &done, Work work) {
  std::vector<std::future<std::vector<std::string>>> runs;
  for (int t = 0; t < threads; ++t) {
    runs.push_back(std::async(std::launch::async, [t, &done, &work] {
      std::vector<std::string> odd;
      for (int i = 0; !done.load() && i < 1000000; ++i) {
        Answer a = work(t, i);
        if (a.rc != 0 && odd.size() < 5) odd.push_back(std::to_string(a.rc) + "/" + std::to_string(a.message));
      }
      return odd;
    }));
  }
  std::vector<std::string> odd;
  for (auto &run : runs) {
    std::vector<std::string> more = run.get();
    odd.insert(odd.end(), more.begin(), more.end());
  }
  return odd;
}

class SharedSession : public standintest::ApiSession {
 protected:
  std::string CreateOne(const char *text) {
    Values v(text);
    QZEntryIdType id = {};
    EXPECT_EQ(QZCreateEntry(control(), kForm, &v.list, id, status()), 0) << FirstMessage();
    ClearStatus();
    return id;
  }
};

/* Ending an impersonation while 16 threads call: each call runs with the
 * impersonation or without it, never on a record freed meanwhile. */
TEST_F(SharedSession, ImpersonationSwitchedBesideSixteenCallingThreads) {
  StartAndOpen();
  const std::string id = CreateOne("seen");
  const QZControlStruct copy = *control();
  std::atomic<bool> done{false};
  auto switcher = std::async(std::launch::async, [this, &done] {
    int failures = 0;
    /* For a second and a half, and at least 100 switches (bounded: 20 s). */
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    for (int i = 0; i % 2 == 1 || ((i < 100 || elapsed() < std::chrono::milliseconds(1500)) &&
                                   elapsed() < std::chrono::seconds(20));
         ++i) {
      QZStatusList status = {0, nullptr};
      if (QZSetImpersonatedUser(control(), (i & 1) == 0 ? "Other" : nullptr, &status) != 0) ++failures;
      FreeQZStatusList(&status, 0);
    }
    done = true;
    return failures;
  });
  std::vector<std::string> odd = RunBeside(16, done, [&](int t, int i) {
    return (t + i) % 2 == 0 ? ServerVersion(copy) : GetEntry(copy, id.c_str());
  });
  EXPECT_EQ(switcher.get(), 0);
  EXPECT_TRUE(odd.empty()) << odd.front();
  /* The last switch ended the impersonation: calls go as the user again. */
  server().ClearTrace();
  EXPECT_EQ(ServerVersion(*control()).rc, 0);
  for (const auto &t : TraceOf(36)) EXPECT_EQ(t.props.count(1), 0u);
}

/* Bulk transactions begun and ended in a loop while 8 threads create
 * entries on the same session: every create that answered "queued" (0, no
 * entry id) was sent with its transaction, none was dropped or leaked. */
TEST_F(SharedSession, BulkTransactionsBesideEightCreatingThreads) {
  StartAndOpen();
  /* The bulk call: one entry id per create it carries. */
  std::atomic<long> carried{0};
  server().Serve(134, [&carried](standin::Call &call) {
    auto *in = static_cast<QzBulkEntry12In *>(call.request);
    auto *out = static_cast<QzBulkEntry12Out *>(call.reply);
    const uint32_t n = in->args.QzBulkEntryArgList12_len;
    auto *res = static_cast<QzBulkEntryReturn12 *>(std::calloc(n, sizeof(QzBulkEntryReturn12)));
    for (uint32_t i = 0; i < n; ++i) {
      res[i].entryCallType = in->args.QzBulkEntryArgList12_val[i].entryCallType;
      std::snprintf(res[i].QzBulkEntryReturn12_u.createEntryRet.entryId, sizeof(QzEntryIdType),
                    "B%014ld", ++carried);
    }
    out->results.QzBulkEntryReturnList12_len = n;
    out->results.QzBulkEntryReturnList12_val = res;
    return true;
  });
  const QZControlStruct copy = *control();
  std::atomic<bool> done{false};
  std::atomic<long> queued{0}, direct{0};
  auto driver = std::async(std::launch::async, [this, &done, &queued] {
    long sent = 0;
    /* At least 300 transactions and 2,000 queued creates (bounded: 20 s). */
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; (i < 300 || queued.load() < 2000) && std::chrono::steady_clock::now() < until; ++i) {
      QZStatusList status = {0, nullptr};
      EXPECT_EQ(QZBeginBulkEntryTransaction(control(), &status), 0);
      FreeQZStatusList(&status, 0);
      std::this_thread::yield();
      QZBulkEntryReturnList results = {0, nullptr};
      int ended = QZEndBulkEntryTransaction(control(), 1, &results, &status);
      EXPECT_LE(ended, 1) << (status.numItems != 0 ? status.statusList[0].messageNum : 0) << " "
                          << (status.numItems != 0 && status.statusList[0].messageText != nullptr
                                  ? status.statusList[0].messageText : "");
      FreeQZStatusList(&status, 0);
      for (QZULong32 k = 0; k < results.numItems; ++k) {
        const QZBulkEntryReturn &r = results.bulkEntryReturnList[k];
        EXPECT_EQ(r.entryCallType, 1u);
        if (r.u.createEntryRet.entryId[0] != '\0') ++sent;
      }
      FreeQZBulkEntryReturnList(&results, 0);
    }
    done = true;
    return sent;
  });
  std::vector<std::string> odd = RunBeside(8, done, [&](int, int) {
    Values v("bulk");
    QZEntryIdType id = {};
    QZStatusList status = {0, nullptr};
    QZControlStruct mine = copy;
    Answer a = Take(QZCreateEntry(&mine, kForm, &v.list, id, &status), &status);
    if (a.rc == 0) ++(id[0] == '\0' ? queued : direct);
    return a;
  });
  const long sent = driver.get();
  EXPECT_TRUE(odd.empty()) << odd.front();
  EXPECT_GT(queued.load(), 0);
  EXPECT_EQ(sent, queued.load());
  EXPECT_EQ(carried.load(), queued.load());
  /* The direct creates and the first one made the stored entries. */
  EXPECT_EQ(server().StoredEntries(kForm), static_cast<size_t>(direct.load()));
}

/* Calls that read the session's server and connection records before or
 * beside their header (the group list with a password, a client file
 * menu, the entry writes) beside other calls on the session. */
TEST_F(SharedSession, RecordsReadBesideOtherCallsOnTheSession) {
  StartAndOpen();
  server().Serve(33, [](standin::Call &) { return true; });
  char path[] = "/tmp/qz_shared_menu_XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  const char text[] = "One\\1\nTwo\\2\n";
  ASSERT_EQ(write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
  close(fd);
  const std::string id = CreateOne("first");
  const QZControlStruct copy = *control();
  std::atomic<int> rounds{0};
  std::atomic<bool> done{false};
  std::vector<std::string> odd = RunBeside(8, done, [&](int t, int i) {
    QZControlStruct mine = copy;
    QZStatusList status = {0, nullptr};
    if (t == 0 && ++rounds >= 600) done = true;
    switch ((t + i) % 5) {
      case 0: {
        QZGroupInfoList groups = {0, nullptr};
        int rc = QZGetListGroup(&mine, "Demo", "secret", &groups, &status);
        FreeQZGroupInfoList(&groups, 0);
        return Take(rc, &status);
      }
      case 1: {
        QZCharMenuStruct menu = {}, defn = {};
        defn.menuType = QZ_CHAR_MENU_FILE;
        defn.u.menuFile.fileLocation = QZ_MENU_FILE_CLIENT;
        defn.u.menuFile.filename = path;
        int rc = QZExpandCharMenu(&mine, &defn, &menu, &status);
        EXPECT_EQ(menu.u.menuList.numItems, rc == 0 ? 2u : 0u);
        FreeQZCharMenuStruct(&menu, 0);
        return Take(rc, &status);
      }
      case 2: {
        Values v("more");
        QZEntryIdType made = {};
        return Take(QZCreateEntry(&mine, kForm, &v.list, made, &status), &status);
      }
      case 3: {
        Values v("changed");
        QZEntryIdType one = {};
        std::strncpy(one, id.c_str(), QZ_MAX_ENTRYID_SIZE);
        QZEntryIdList ids = {1, &one};
        return Take(QZSetEntry(&mine, kForm, &ids, &v.list, 0, 0, &status), &status);
      }
      default:
        return ServerVersion(mine);
    }
  });
  unlink(path);
  EXPECT_TRUE(odd.empty()) << odd.front();
}

/* A session whose first contact with the server fails half-way (the
 * server-information step of it breaks off) while threads create entries:
 * the record the failed contact made and freed is read by no other call,
 * and once the server answers every create goes through. */
TEST_F(SharedSession, CreatesBesideAFirstContactThatFailsHalfWay) {
  for (int policy : {QZ_ENC_POLICY_DISABLED, QZ_ENC_POLICY_OPTIONAL, QZ_ENC_POLICY_REQUIRED}) {
    SCOPED_TRACE(policy);
    Start();
    server().SetEncryptionPolicy(policy);
    /* The server-information step of the contact answers late, then
     * breaks off, a dozen times. */
    server().AddFault({36, standin::FaultKind::Delay, 20, 12});
    server().AddFault({36, standin::FaultKind::CloseBeforeReply, 0, 12});
    Open();
    const QZControlStruct copy = *control();
    std::atomic<int> created{0};
    std::atomic<bool> done{false};
    std::vector<std::string> odd = RunBeside(6, done, [&](int, int) {
      Values v("early");
      QZEntryIdType id = {};
      QZStatusList status = {0, nullptr};
      QZControlStruct mine = copy;
      Answer a = Take(QZCreateEntry(&mine, kForm, &v.list, id, &status), &status);
      if (a.rc == 0 && ++created >= 120) done = true;
      return a;
    });
    /* Only the contacts the faults broke fail, each with its reason. */
    for (const std::string &o : odd) EXPECT_NE(o.substr(o.find('/')), "/0") << o;
    EXPECT_EQ(server().StoredEntries(kForm), static_cast<size_t>(created.load()));
    Close();
    server().Stop();
  }
}

/* ---- recording switched on and off beside calling threads ---- */

std::string ReadAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

/* The result log as records: each a header naming its call, the return
 * code, the call's own result list and the status list; what does not
 * parse so is reported. */
std::vector<std::string> BadResultRecords(const std::string &text, std::map<std::string, int> *counts) {
  static const std::map<std::string, std::string> kListOf = {
      {"QZGetServerInfo", "Server Info List: "}, {"QZGetEntry", "Field Value List: "}};
  std::vector<std::string> bad;
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  static const std::regex header("^   (\\S+) results$");
  size_t i = 0;
  while (i < lines.size()) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    std::smatch m;
    if (!std::regex_match(lines[i], m, header)) {
      bad.push_back("stray line " + std::to_string(i) + ": " + lines[i]);
      ++i;
      continue;
    }
    const std::string name = m[1];
    auto list = kListOf.find(name);
    size_t end = i + 1;
    while (end < lines.size() && !lines[end].empty()) ++end;
    std::vector<std::string> record(lines.begin() + static_cast<long>(i) + 1,
                                    lines.begin() + static_cast<long>(end));
    bool whole = list != kListOf.end() && record.size() >= 3 && record[0] == "Return Code: OK" &&
                 record[1].rfind(list->second, 0) == 0 && record.back() == "Status List: 0 items";
    for (size_t k = 2; whole && k + 1 < record.size(); ++k) {
      whole = record[k].rfind("   ", 0) == 0; /* the list's own items, indented */
    }
    if (!whole) bad.push_back("record at line " + std::to_string(i) + " (" + name + ")");
    ++(*counts)[name];
    i = end;
  }
  return bad;
}

TEST_F(SharedSession, RecordingSwitchedThreeHundredTimesBesideEightCallingThreads) {
  StartAndOpen();
  const std::string id = CreateOne("logged");
  char dir[] = "/tmp/qz_shared_logs_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string cmdLog = std::string(dir) + "/cmd.log", resLog = std::string(dir) + "/res.log";
  const QZControlStruct copy = *control();
  std::atomic<bool> done{false};
  auto toggler = std::async(std::launch::async, [&] {
    int failures = 0;
    for (int i = 0; i < 300; ++i) {
      QZStatusList status = {0, nullptr};
      if (QZStartRecording(control(), cmdLog.c_str(), resLog.c_str(), &status) != 0) ++failures;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (QZStopRecording(control(), &status) != 0) ++failures;
      FreeQZStatusList(&status, 0);
    }
    done = true;
    return failures;
  });
  std::vector<std::string> odd = RunBeside(8, done, [&](int t, int i) {
    return (t + i) % 2 == 0 ? ServerVersion(copy) : GetEntry(copy, id.c_str());
  });
  EXPECT_EQ(toggler.get(), 0);
  EXPECT_TRUE(odd.empty()) << odd.front();

  std::map<std::string, int> counts;
  std::vector<std::string> bad = BadResultRecords(ReadAll(resLog), &counts);
  EXPECT_TRUE(bad.empty()) << bad.size() << " bad records, first: " << bad.front();
  EXPECT_GT(counts["QZGetServerInfo"], 0);
  EXPECT_GT(counts["QZGetEntry"], 0);
  EXPECT_EQ(counts.size(), 2u);

  /* The command log: every header names one of the two calls, with its own
   * command word right after it, and the log ends with one exit word. */
  std::istringstream cmd(ReadAll(cmdLog));
  std::vector<std::string> lines;
  for (std::string line; std::getline(cmd, line);) lines.push_back(line);
  const std::map<std::string, std::string> kWords = {{"# QZGetServerInfo", "gsi"}, {"# QZGetEntry", "ge"}};
  int headers = 0;
  for (size_t k = 1; k + 2 < lines.size(); ++k) {
    if (lines[k - 1] != "#" || lines[k].rfind("# ", 0) != 0 || lines[k + 1] != "#") continue;
    if (lines[k] == "# End of the recording") {
      // The exit word once, after every record of the file.
      EXPECT_EQ(k + 3, lines.size()) << "an end inside the log, line " << k;
      EXPECT_EQ(lines[k + 2], "q");
      continue;
    }
    ++headers;
    auto word = kWords.find(lines[k]);
    ASSERT_NE(word, kWords.end()) << lines[k];
    EXPECT_EQ(lines[k + 2], word->second) << "line " << k;
  }
  EXPECT_GT(headers, 0);
  unlink(cmdLog.c_str());
  unlink(resLog.c_str());
  rmdir(dir);
}

}  // namespace
