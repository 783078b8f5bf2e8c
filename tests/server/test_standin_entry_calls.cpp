// The entry calls and the call frame end to end against the stand-in: a
// real session (QZInitialization on the stand-in's port), the frame's
// table of outcomes, one call per row of the call table seen by the
// stand-in with its procedure, program and header time-out, attachments
// and the server's size limit, and create/get/set/merge/delete round trips
// with every value type.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/bulk_queue.h"
#include "calls/entry_calls.h"
#include "calls/call_frame.h"
#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "stubs/clntcall/clnt_call.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"
#include "standin.h"

using namespace qz::calls;

namespace {

// Runs the public entry calls through real sessions and checks both ends: return code, status list
// and results at the caller, call count or trace at the server. The fixture owns the server, a
// temporary directory and the session that Open starts and Close ends. Values holds heap data for
// requests and results, and the Create and Get helpers clear the old status first, so that what
// remains belongs to the last call. Tests that adjust session fields through S() do so after Open
// and a first Get. Server limits are set before Open, and faults just before the call they are
// meant for.
constexpr const char *kServer = "127.0.0.1";
constexpr const char *kForm = "Entry Form";

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/* A field value list that owns its values. */
struct Values {
  // The list struct is a member, while what hangs from it is heap memory in C style, because the
  // destructor hands it to the API's own free routine. Do not copy a Values: both copies would
  // release the same pointers.
  QZFieldValueList list = {};
  ~Values() { FreeQZFieldValueList(&list, 0); }
  // Grows the array by one and returns the new value for the caller to fill. The reference lasts
  // until the next Add, because realloc may move the array.
  QZValueStruct &Add(QZInternalId id, QZULong32 type) {
    list.fieldValueList = static_cast<QZFieldValueStruct *>(
        realloc(list.fieldValueList, (list.numItems + 1) * sizeof(QZFieldValueStruct)));
    QZFieldValueStruct &f = list.fieldValueList[list.numItems++];
    // Memory from realloc is not cleared. Zeroing the item keeps stray pointers away from the free
    // routine when a caller leaves the value unset.
    f = QZFieldValueStruct{};
    f.fieldId = id;
    f.value.dataType = type;
    return f.value;
  }
  // Also serves the diary and decimal types: their union members are character pointers too, so
  // storing through charVal fills them.
  void Text(QZInternalId id, QZULong32 type, const char *text) { Add(id, type).u.charVal = strdup(text); }
  // The last argument is a path for QZ_LOC_FILENAME and the raw content for the buffer type.
  // Either way it is copied, so the caller's string may go away.
  void Attach(QZInternalId id, QZULong32 locType, const std::string &fileOrBytes) {
    auto *a = static_cast<QZAttachStruct *>(calloc(1, sizeof(QZAttachStruct)));
    a->name = strdup("file.bin");
    a->loc.locType = locType;
    if (locType == QZ_LOC_FILENAME) {
      a->loc.u.filename = strdup(fileOrBytes.c_str());
    } else {
      a->loc.u.buf.bufSize = static_cast<QZULong32>(fileOrBytes.size());
      // The extra byte keeps the allocation size above zero for empty content; it is not counted
      // in bufSize.
      a->loc.u.buf.buffer = static_cast<unsigned char *>(malloc(fileOrBytes.size() + 1));
      std::memcpy(a->loc.u.buf.buffer, fileOrBytes.data(), fileOrBytes.size());
    }
    Add(id, QZ_DATA_TYPE_ATTACH).u.attachVal = a;
  }
  const QZValueStruct *Find(QZInternalId id) const {
    for (QZULong32 i = 0; i < list.numItems; ++i) {
      if (list.fieldValueList[i].fieldId == id) return &list.fieldValueList[i].value;
    }
    return nullptr;
  }
};

// The list points at the id inside the same object, so a copied OneId would still refer to the
// original's id.
struct OneId {
  QZEntryIdType id = {};
  QZEntryIdList list = {1, &id};
  explicit OneId(const char *text) { std::strncpy(id, text, QZ_MAX_ENTRYID_SIZE); }
};

// Repeats a 17-character text, so byte 17 is "e" again. The result compresses very well, which the
// expansion test relies on.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = "entry attachment "[i % 17];
  return s;
}

// A fixed seed gives the same bytes in every run, and a shorter result is a prefix of a longer
// one. The top byte of the state is taken because the low bits of such a generator repeat quickly.
// The output hardly compresses.
std::string Noise(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 99;
  for (auto &c : s) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  return s;
}

class EntryCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = ::testing::TempDir() + "entrycalls_" + std::to_string(getpid());
    mkdir(dir_.c_str(), 0700);
    ASSERT_TRUE(server_.Start());
  }
  void TearDown() override {
    // The session is ended while the server can still answer. The files go before the directory,
    // because rmdir removes empty directories alone.
    Close();
    server_.Stop();
    for (const std::string &f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
  }
  /* A session on the stand-in; `logging` switches call recording on. */
  void Open(const char *logging = nullptr) {
    // The port and the logging flags reach the session through the environment. Both are unset
    // right after initialization and before the result is checked, so a failed start does not pass
    // them on to a later session.
    setenv("QZTCPPORT", std::to_string(server_.Port()).c_str(), 1);
    if (logging != nullptr) setenv("QZAPILOGGING", logging, 1);
    // Starts from a cleared control struct, so nothing of an earlier session in the same test is
    // carried over.
    control_ = QZControlStruct{};
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, kServer);
    cmdLog_ = dir_ + "/cmd.log";
    resLog_ = dir_ + "/res.log";
    int rc = QZInitializationWithLogs(&control_, cmdLog_.c_str(), resLog_.c_str(), 0, &status_);
    unsetenv("QZTCPPORT");
    unsetenv("QZAPILOGGING");
    ASSERT_EQ(rc, 0);
    FreeQZStatusList(&status_, 0);
    files_.push_back(cmdLog_);
    files_.push_back(resLog_);
    open_ = true;
  }
  // May run more than once: open_ lets termination happen once per successful Open, so a test can
  // close early and TearDown can still call this.
  void Close() {
    FreeQZStatusList(&status_, 0);
    if (open_) QZTermination(&control_, &status_);
    FreeQZStatusList(&status_, 0);
    open_ = false;
  }
  // Looks the block up by the current session id, so it is meant for use between Open and Close.
  SessionControlBlock *S() { return qz::session::SessionBlockForTest(control_.sessionId); }
  std::string File(const std::string &bytes) {
    // The list's length makes the name unique. Open has already added the two logs, so the first
    // file of a test is a2.
    std::string name = dir_ + "/a" + std::to_string(files_.size());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // its name is used.
    std::ofstream(name, std::ios::binary) << bytes;
    files_.push_back(name);
    return name;
  }
  QZLong32 FirstMessage() const { return status_.numItems != 0 ? status_.statusList[0].messageNum : 0; }
  int Create(QZFieldValueList *values, QZEntryIdType id) {
    FreeQZStatusList(&status_, 0);
    return QZCreateEntry(&control_, kForm, values, id, &status_);
  }
  // Frees what an earlier Get left in out, so one Values can be reused; pointers taken from it
  // before are dead afterwards. The null field list asks for all fields.
  int Get(const char *id, Values *out) {
    FreeQZStatusList(&status_, 0);
    FreeQZFieldValueList(&out->list, 0);
    OneId one(id);
    return QZGetEntry(&control_, kForm, &one.list, nullptr, &out->list, &status_);
  }

  standin::StandIn server_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  bool open_ = false;
  std::string dir_, cmdLog_, resLog_;
  std::vector<std::string> files_;
};

TEST_F(EntryCalls, FrameOutcomesBeforeAnythingIsSent) {
  Open("1");
  OneId id("000000000000001");
  Values out;
  // A count without an array. If the call left it in place, the destructor would be told to walk
  // five items that do not exist.
  out.list.numItems = 5; /* cleared even when the call ends at once */
  // Without a status list there is nowhere to put a message, so the return code 4 is the whole
  // report.
  EXPECT_EQ(QZGetEntry(&control_, kForm, &id.list, nullptr, &out.list, nullptr), 4);
  EXPECT_EQ(out.list.numItems, 0u);

  // A control struct that names a server but was never initialized: the call returns 3 and says
  // that no session exists.
  QZControlStruct none = {};
  std::strcpy(none.server, kServer);
  EXPECT_EQ(QZGetEntry(&none, kForm, &id.list, nullptr, &out.list, &status_), 3);
  ASSERT_EQ(status_.numItems, 1u);
  EXPECT_EQ(status_.statusList[0].messageNum, QZ_MSG_NO_SESSION);

  const int calls = server_.Calls();
  FreeQZStatusList(&status_, 0);
  // A null id list means there is nothing to do and counts as success, whereas the empty form name
  // below is an error.
  EXPECT_EQ(QZGetEntry(&control_, kForm, nullptr, nullptr, &out.list, &status_), 0);
  EXPECT_EQ(status_.numItems, 0u);
  EXPECT_EQ(QZDeleteEntry(&control_, "", &id.list, 0, &status_), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_EMPTY_NAME);
  FreeQZStatusList(&status_, 0);
  Values empty;
  // An empty field list ends a set with 0 even though this control struct has no session, so that
  // test comes before the session lookup. A merge with an empty list returns 2 instead.
  EXPECT_EQ(QZSetEntry(&none, kForm, &id.list, &empty.list, 0, 0, &status_), 0);
  EXPECT_EQ(QZSetEntry(&control_, kForm, nullptr, &empty.list, 0, 0, &status_), 0);
  EXPECT_EQ(QZMergeEntry(&control_, kForm, &empty.list, 3, nullptr, &status_), 2);
  // None of the calls since the count was taken got as far as the server.
  EXPECT_EQ(server_.Calls(), calls);
  /* Validation failures leave no record in either log. */
  Close();
  EXPECT_EQ(ReadFile(cmdLog_).find("QZGetEntry"), std::string::npos);
  EXPECT_EQ(ReadFile(resLog_).find("results"), std::string::npos);
}

TEST_F(EntryCalls, ResultLogShowsValuesUnlessFlag0x20) {
  // 33 is 1 + 32, that is 0x21: recording is on as with "1", and flag 0x20 hides the values.
  for (const char *flags : {"1", "33"}) {
    Open(flags);
    Values v;
    v.Text(536870913, QZ_DATA_TYPE_CHAR, "logged value");
    QZEntryIdType id = {};
    ASSERT_EQ(Create(&v.list, id), 0);
    Values out;
    ASSERT_EQ(Get(id, &out), 0);
    Close();
    std::string res = ReadFile(resLog_);
    EXPECT_NE(res.find("QZGetEntry results"), std::string::npos) << flags;
    EXPECT_NE(res.find("Return Code: OK"), std::string::npos) << flags;
    EXPECT_NE(res.find("Status List: 0 items"), std::string::npos) << flags;
    // Compares two truths, so one line demands the value in the log for "1" and its absence for
    // "33". The entry id below is treated alike.
    EXPECT_EQ(res.find("logged value") != std::string::npos, std::string(flags) == "1") << flags;
    EXPECT_EQ(res.find(id) != std::string::npos, std::string(flags) == "1") << flags;
    // Both passes use the same log names, so the files are removed to let the second pass read its
    // own output alone.
    std::remove(cmdLog_.c_str());
    std::remove(resLog_.c_str());
  }
}

TEST_F(EntryCalls, TimeoutsReportTheRowsMessageWithTheServerName) {
  Open();
  Values out;
  // No such entry exists, hence the 2. The contact is made before the time-outs are cut down.
  ASSERT_EQ(Get("000000000000404", &out), 2); /* first contact made */
  // Each class its own value: the text names the class the call waited.
  S()->normalTimeout = 1;
  S()->longTimeout = 2;
  struct Case {
    CallId id;
    int message;
    const char *text;
  } cases[] = {{CallId::QZGetEntry, 93, " (waited 1 s, the normal time-out)"},
               {CallId::QZSetEntry, 92, " (waited 1 s, the normal time-out)"},
               {CallId::QZGetListEntry, 94, " (waited 2 s, the long time-out)"}};
  for (const Case &c : cases) {
    // The delay of 2300 ms outlasts both the 1 s and the 2 s wait, so every case runs into its
    // time-out.
    server_.AddFault({Row(c.id).procedure, standin::FaultKind::Delay, 2300, 1});
    FreeQZStatusList(&status_, 0);
    CallFrame f(c.id, &control_, &status_);
    ASSERT_TRUE(f.Start());
    // The buffer has the size the stub expects and is zero-filled. The header lies at its start,
    // so LoadHeader writes straight into the request.
    std::vector<char> request(qz::stubs::FindStub(StubOf(Row(c.id)))->requestSize);
    auto *header = reinterpret_cast<QzControlStruct12 *>(request.data());
    ASSERT_TRUE(f.LoadHeader(header));
    // The frame's steps go in this order: Start, LoadHeader, CallRaw, End. A null result here is
    // the time-out, and End turns it into return code 2.
    EXPECT_EQ(f.CallRaw(header, request.data()), nullptr) << Row(c.id).call;
    EXPECT_EQ(f.End(), 2);
    ASSERT_GE(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageNum, c.message) << Row(c.id).call;
    EXPECT_EQ(std::string(status_.statusList[0].appendedText), std::string(kServer) + c.text);
    // After a 1 s wait, 1.3 s of the delay remain, which 1.4 s covers; without the pause the next
    // case could meet a server that is still busy.
    usleep(1400 * 1000); /* the stand-in finishes the delayed call */
  }
}

TEST_F(EntryCalls, ErrorDropsTheTransactionHandle) {
  Open();
  Values out;
  ASSERT_EQ(Get("000000000000404", &out), 2);
  const char *handle = "txn-handle-1";
  // From here on the control struct carries the handle, which should travel as header property
  // 60037.
  ASSERT_EQ(SaveTransactionHandleInControl(&handle, &control_, &status_), 0);
  server_.ClearTrace();
  Get("000000000000404", &out);
  ASSERT_FALSE(server_.Trace().empty());
  // The trace puts a type before the value, so the handle is searched for within the text.
  const std::string sent = server_.Trace().back().props[60037];
  EXPECT_NE(sent.find(handle), std::string::npos) << sent;
  /* That reply carried an error: the next call goes without the handle. */
  server_.ClearTrace();
  Get("000000000000404", &out);
  EXPECT_EQ(server_.Trace().back().props.count(60037), 0u);
}

TEST_F(EntryCalls, EveryRowReachesTheServerWithItsProcedureProgramAndTimeout) {
  Open();
  Values out;
  ASSERT_EQ(Get("000000000000404", &out), 2);
  // Three different numbers, so the value in the trace shows which class a row used.
  S()->normalTimeout = 111;
  S()->longTimeout = 222;
  S()->extraLongTimeout = 333;
  int reached = 0;
  for (uint32_t i = 0; i < kCallCount; ++i) {
    const CallRow &row = Row(static_cast<CallId>(i));
    QzStubFn stub = StubOf(row);
    // Rows without a stub have nothing to send and are left out of the count.
    if (stub == nullptr) continue;
    const QzStubInfo *info = qz::stubs::FindStub(stub);
    // The handler just returns true, so a request whose body is all zeros is enough for any
    // procedure.
    server_.Serve(row.procedure, [](standin::Call &) { return true; });
    server_.ClearTrace();
    FreeQZStatusList(&status_, 0);
    CallFrame f(static_cast<CallId>(i), &control_, &status_);
    ASSERT_TRUE(f.Start());
    // The spare header's worth of room keeps the buffer from ever being smaller than a header.
    std::vector<char> request(info->requestSize + sizeof(QzControlStruct12));
    QzControlStruct12 own = {};
    // Some stubs send no header. For them it is loaded into a separate struct, which stays out of
    // the request and is released by hand after the call.
    auto *header = info->noHeader ? &own : reinterpret_cast<QzControlStruct12 *>(request.data());
    ASSERT_TRUE(f.LoadHeader(header)) << row.call;
    f.CallRaw(header, request.data());
    f.End();
    if (info->noHeader) FreeCtrlStruct12Allocations(&own);
    std::vector<standin::TraceEntry> trace = server_.Trace();
    ASSERT_FALSE(trace.empty()) << row.call;
    const standin::TraceEntry &t = trace.back();
    // The envelope bit may be set on top of the procedure number, so it is masked out before
    // comparing.
    EXPECT_EQ(t.procedure & ~kQzEnvelopeBit, row.procedure) << row.call;
    EXPECT_EQ(t.version, 14u) << row.call;
    // Server code 0 and kEveryServerCode belong to the main program, any other code to the
    // alternative one.
    EXPECT_EQ(t.program, row.serverCode == 0 || row.serverCode == kEveryServerCode
                             ? standin::kProgMain
                             : standin::kProgAlt)
        << row.call;
    // The time-out travels in the header, so a stub without one has nothing to compare.
    if (!info->noHeader) EXPECT_EQ(t.timeout, TimeoutOf(row, S())) << row.call;
    ++reached;
  }
  // Keeps the test from passing with few or no rows run, should the loop skip most of them.
  EXPECT_GT(reached, 90);
}

TEST_F(EntryCalls, EveryValueTypeTravelsThroughCreateGetSetMergeDelete) {
  Open();
  const std::string content = Pattern(5000);
  Values v;
  v.Text(536870913, QZ_DATA_TYPE_CHAR, "hello");
  v.Add(536870914, QZ_DATA_TYPE_INTEGER).u.intVal = -42;
  v.Add(536870915, QZ_DATA_TYPE_REAL).u.realVal = 2.5;
  v.Text(536870916, QZ_DATA_TYPE_DIARY, "a diary line");
  v.Add(536870917, QZ_DATA_TYPE_ENUM).u.enumVal = 3;
  v.Add(536870918, QZ_DATA_TYPE_TIME).u.timeVal = 1700000000;
  v.Add(536870919, QZ_DATA_TYPE_BITMASK).u.maskVal = 5;
  // The nested structs come from calloc and malloc because Values releases them together with the
  // list.
  auto *bytes = static_cast<QZByteList *>(calloc(1, sizeof(QZByteList)));
  bytes->type = 1;
  bytes->numItems = 3;
  bytes->bytes = static_cast<unsigned char *>(malloc(3));
  // The zero in the middle shows that the length counts and not a terminator.
  std::memcpy(bytes->bytes, "\x01\x00\xff", 3);
  v.Add(536870920, QZ_DATA_TYPE_BYTES).u.byteListVal = bytes;
  v.Text(536870921, QZ_DATA_TYPE_DECIMAL, "12.34");
  v.Attach(536870922, QZ_LOC_FILENAME, File(content));
  auto *money = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
  money->value = strdup("10.50");
  std::strcpy(money->currencyCode, "USD");
  money->conversionDate = 1700000000;
  money->funcCurrencyList.numItems = 1;
  money->funcCurrencyList.funcCurrencyList =
      static_cast<QZFuncCurrencyStruct *>(calloc(1, sizeof(QZFuncCurrencyStruct)));
  money->funcCurrencyList.funcCurrencyList[0].value = strdup("9.00");
  std::strcpy(money->funcCurrencyList.funcCurrencyList[0].currencyCode, "EUR");
  v.Add(536870923, QZ_DATA_TYPE_CURRENCY).u.currencyVal = money;
  v.Add(536870924, QZ_DATA_TYPE_DATE).u.dateVal = 2460000;
  v.Add(536870925, QZ_DATA_TYPE_TIMEOFDAY).u.timeOfDayVal = 3600;
  // Larger than 2147483647, so passing through a signed 32-bit value would show.
  v.Add(536870926, QZ_DATA_TYPE_ULONG).u.ulongVal = 4000000000u;
  auto *coords = static_cast<QZCoordList *>(calloc(1, sizeof(QZCoordList)));
  coords->numItems = 2;
  coords->coordList = static_cast<QZCoordStruct *>(calloc(2, sizeof(QZCoordStruct)));
  coords->coordList[0] = {1, 2};
  coords->coordList[1] = {-3, 4};
  v.Add(536870927, QZ_DATA_TYPE_COORDS).u.coordListVal = coords;
  v.Add(536870928, QZ_DATA_TYPE_NULL);

  QZEntryIdType id = {};
  ASSERT_EQ(Create(&v.list, id), 0);
  EXPECT_EQ(std::strlen(id), 15u);
  EXPECT_STREQ(S()->lastEntryId, id);
  /* The caller's attachment still names its file. */
  EXPECT_EQ(v.Find(536870922)->u.attachVal->loc.locType, static_cast<QZULong32>(QZ_LOC_FILENAME));

  Values out;
  ASSERT_EQ(Get(id, &out), 0);
  // All sixteen fields come back, the null one included.
  ASSERT_EQ(out.list.numItems, v.list.numItems);
  EXPECT_STREQ(out.Find(536870913)->u.charVal, "hello");
  EXPECT_EQ(out.Find(536870914)->u.intVal, -42);
  EXPECT_EQ(out.Find(536870915)->u.realVal, 2.5);
  EXPECT_STREQ(out.Find(536870916)->u.diaryVal, "a diary line");
  EXPECT_EQ(out.Find(536870917)->u.enumVal, 3u);
  EXPECT_EQ(out.Find(536870918)->u.timeVal, 1700000000);
  EXPECT_EQ(out.Find(536870919)->u.maskVal, 5u);
  const QZByteList *b = out.Find(536870920)->u.byteListVal;
  ASSERT_NE(b, nullptr);
  // Both strings are built with a length of 3; a plain literal would end at the zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<char *>(b->bytes), b->numItems), std::string("\x01\x00\xff", 3));
  EXPECT_STREQ(out.Find(536870921)->u.decimalVal, "12.34");
  const QZAttachStruct *a = out.Find(536870922)->u.attachVal;
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->name, "file.bin");
  EXPECT_EQ(a->origSize, 5000);
  // Sent from a file but returned in memory: the get names no target file, so the content arrives
  // as a buffer.
  ASSERT_EQ(a->loc.locType, static_cast<QZULong32>(QZ_LOC_BUFFER));
  EXPECT_EQ(std::string(reinterpret_cast<char *>(a->loc.u.buf.buffer), a->loc.u.buf.bufSize), content);
  const QZCurrencyStruct *m = out.Find(536870923)->u.currencyVal;
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->value, "10.50");
  EXPECT_STREQ(m->currencyCode, "USD");
  EXPECT_EQ(m->conversionDate, 1700000000);
  ASSERT_EQ(m->funcCurrencyList.numItems, 1u);
  EXPECT_STREQ(m->funcCurrencyList.funcCurrencyList[0].currencyCode, "EUR");
  EXPECT_EQ(out.Find(536870924)->u.dateVal, 2460000);
  EXPECT_EQ(out.Find(536870925)->u.timeOfDayVal, 3600);
  EXPECT_EQ(out.Find(536870926)->u.ulongVal, 4000000000u);
  const QZCoordList *c = out.Find(536870927)->u.coordListVal;
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->numItems, 2u);
  EXPECT_EQ(c->coordList[1].x, -3);
  EXPECT_EQ(out.Find(536870928)->dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));

  // Only the integer is sent. The text must still read "hello" afterwards, which shows that a set
  // leaves unnamed fields alone.
  Values change;
  change.Add(536870914, QZ_DATA_TYPE_INTEGER).u.intVal = 7;
  OneId one(id);
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZSetEntry(&control_, kForm, &one.list, &change.list, 0, 0, &status_), 0);
  ASSERT_EQ(Get(id, &out), 0);
  EXPECT_EQ(out.Find(536870914)->u.intVal, 7);
  EXPECT_STREQ(out.Find(536870913)->u.charVal, "hello");

  Values merged;
  // Field 1 gives the merged entry its id, and the call hands the same id back.
  merged.Text(1, QZ_DATA_TYPE_CHAR, "000000000000099");
  merged.Text(536870913, QZ_DATA_TYPE_CHAR, "merged");
  QZEntryIdType mergedId = {};
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZMergeEntry(&control_, kForm, &merged.list, 3, mergedId, &status_), 0);
  EXPECT_STREQ(mergedId, "000000000000099");
  ASSERT_EQ(Get(mergedId, &out), 0);
  EXPECT_STREQ(out.Find(536870913)->u.charVal, "merged");

  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZDeleteEntry(&control_, kForm, &one.list, 0, &status_), 0);
  EXPECT_EQ(Get(id, &out), 2);
  // A failed get leaves the result list empty, although out held the merged entry before.
  EXPECT_EQ(out.list.numItems, 0u);
}

/* Noise whose compressed block is exactly `size` bytes long. */
std::string NoiseCompressingTo(QZULong32 size) {
  // Noise gains a few bytes when compressed, so the search starts at the wanted size and goes down
  // one byte at a time: for 1000 it tries 1000, 999 and so on to 501.
  for (size_t n = size; n > size / 2; --n) {
    std::string bytes = Noise(n);
    unsigned char *out = nullptr;
    QZULong32 length = 0;
    int rc = QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(bytes.data()),
                                static_cast<QZULong32>(n), &out, &length);
    // The block is made for its length alone. It is freed before the check, so each round gives
    // its memory back, and free accepts null after a failure.
    std::free(out);
    if (rc == 0 && length == size) return bytes;
  }
  // ASSERT needs a void function, so the failure is recorded here and an empty string returned.
  ADD_FAILURE() << "no noise compresses to " << size;
  return {};
}

TEST_F(EntryCalls, AttachmentsEmptyAndAtTheServersSizeLimit) {
  // Announces an attachment maximum of 1000 bytes, which the session learns from its first reply.
  server_.SetServerInfo(333, 1000);
  Open();
  // The two blocks lie on either side of the limit, 1001 and 1000 bytes. What counts is the
  // compressed size, not the raw one.
  const std::string over = NoiseCompressingTo(1001), at = NoiseCompressingTo(1000);
  struct Step {
    std::string bytes;
    int result;
  } steps[] = {
      /* The session's first call: the limit is not known yet. */
      {over, 0},
      {over, 2},
      {at, 0},
      {"", 0},
  };
  for (const Step &s : steps) {
    Values v;
    v.Attach(536870922, QZ_LOC_FILENAME, File(s.bytes));
    QZEntryIdType id = {};
    EXPECT_EQ(Create(&v.list, id), s.result) << s.bytes.size() << " " << FirstMessage();
    if (s.result != 0) {
      EXPECT_EQ(FirstMessage(), QZ_MSG_BAD_DATA_SIZE);
      // A refused create hands out no id, so there is nothing to read back.
      EXPECT_STREQ(id, "");
      continue;
    }
    Values out;
    ASSERT_EQ(Get(id, &out), 0);
    const QZAttachStruct *a = out.Find(536870922)->u.attachVal;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->origSize, static_cast<QZLong32>(s.bytes.size()));
    // Empty content comes back with location type 0 and no bytes, so there is no buffer to
    // compare.
    if (s.bytes.empty()) {
      EXPECT_EQ(a->loc.locType, 0u);
      EXPECT_EQ(a->compSize, 0);
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<char *>(a->loc.u.buf.buffer), a->loc.u.buf.bufSize),
                s.bytes);
    }
  }
}

/* An attachment larger than any fixed reply bound, written by the kit
 * itself, reads back whole; with an attachment maximum announced by the
 * server the bound leaves room for it. */
TEST_F(EntryCalls, FortyMegabyteAttachmentRoundTrips) {
  // 40 MiB of noise stays about that large when compressed, so the reply itself is big and not
  // just the expanded content.
  const std::string content = Noise(40u << 20);
  // In the first pass no maximum is announced; in the second it is 48 MiB, which leaves room above
  // the 40 MiB sent.
  for (int announced : {0, 48 << 20}) {
    SCOPED_TRACE(announced);
    if (announced != 0) server_.SetServerInfo(333, announced);
    Open();
    Values v;
    v.Attach(536870922, QZ_LOC_BUFFER, content);
    QZEntryIdType id = {};
    ASSERT_EQ(Create(&v.list, id), 0) << FirstMessage();
    Values out;
    ASSERT_EQ(Get(id, &out), 0) << FirstMessage();
    const QZAttachStruct *a = out.Find(536870922)->u.attachVal;
    ASSERT_NE(a, nullptr);
    // The sizes must agree before memcmp reads that many bytes. The plain true-or-false check
    // below keeps a mismatch from printing both contents.
    ASSERT_EQ(a->loc.u.buf.bufSize, content.size());
    EXPECT_TRUE(std::memcmp(a->loc.u.buf.buffer, content.data(), content.size()) == 0);
    // Ends the session so that the next pass opens a new one under the new maximum.
    Close();
  }
}

/* Compressed attachments expand within the largest reply the session
 * takes (32 MiB and the 1 MiB attachment maximum announced here), counted
 * from the size each block names before anything is made: an entry whose
 * attachment expands past it is refused with 160 and nothing is handed
 * out. */
TEST_F(EntryCalls, AttachmentExpandingPastTheSessionsBoundIsRefused) {
  server_.SetServerInfo(333, 1 << 20);
  Open();
  // 34 MiB lies just above the bound of 32 + 1 = 33 MiB. The repeating text compresses to far less
  // than the 1 MiB maximum, so the create passes and the get is what fails.
  const std::string content = Pattern(34u << 20);
  Values v;
  v.Attach(536870922, QZ_LOC_BUFFER, content);
  QZEntryIdType id = {};
  ASSERT_EQ(Create(&v.list, id), 0) << FirstMessage();
  Values out;
  EXPECT_EQ(Get(id, &out), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_EXPAND_FAILED);
  ASSERT_NE(status_.statusList[0].appendedText, nullptr);
  EXPECT_STREQ(status_.statusList[0].appendedText, kExpansionTooLarge);
  EXPECT_EQ(out.list.numItems, 0u);
  EXPECT_EQ(out.list.fieldValueList, nullptr);
  /* A smaller one in the same session reads back whole. */
  const std::string small = Pattern(1u << 20);
  // A second Values, because the first still holds the large attachment. The refusal does not end
  // the session, and 1 MiB fits the bound.
  Values w;
  w.Attach(536870922, QZ_LOC_BUFFER, small);
  ASSERT_EQ(Create(&w.list, id), 0) << FirstMessage();
  ASSERT_EQ(Get(id, &out), 0) << FirstMessage();
  const QZAttachStruct *a = out.Find(536870922)->u.attachVal;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(a->loc.u.buf.buffer), a->loc.u.buf.bufSize), small);
}

TEST_F(EntryCalls, ErrorReplyKeepsTheLastEntryIdAndWarningUpdatesIt) {
  Open();
  Values v;
  v.Text(536870913, QZ_DATA_TYPE_CHAR, "x");
  QZEntryIdType first = {};
  // The create still succeeds with a warning: it returns 1, and the new id becomes the session's
  // last one.
  server_.AddFault({3, standin::FaultKind::Warning, 60, 1});
  ASSERT_EQ(Create(&v.list, first), 1);
  EXPECT_STREQ(S()->lastEntryId, first);
  QZEntryIdType second = {};
  server_.AddFault({3, standin::FaultKind::Error, 300, 1});
  EXPECT_EQ(Create(&v.list, second), 2);
  // The failed create returns 2 and must not touch the id recorded by the first.
  EXPECT_STREQ(S()->lastEntryId, first);
}

TEST_F(EntryCalls, OpenBulkTransactionQueuesInsteadOfSending) {
  Open();
  Values out;
  ASSERT_EQ(Get("000000000000404", &out), 2);
  // Setting the field by hand puts the session in the state of an open bulk transaction.
  S()->bulkEntryQueue = 1;
  const int calls = server_.Calls();
  // Starts non-empty, so that the check after the create can see the id being cleared: a queued
  // entry has no id yet.
  QZEntryIdType id = {'x'};
  {
    Values v;
    v.Attach(536870922, QZ_LOC_BUFFER, Pattern(300));
    ASSERT_EQ(Create(&v.list, id), 0);
  } /* the caller's values are gone; the queue keeps its own */
  EXPECT_STREQ(id, "");
  OneId one("000000000000007");
  FreeQZStatusList(&status_, 0);
  ASSERT_EQ(QZDeleteEntry(&control_, kForm, &one.list, 5, &status_), 0);
  EXPECT_EQ(server_.Calls(), calls);
  EXPECT_EQ(S()->bulkEntryCount, 2);
  // The queue is a linked list in call order: the create with type 1, then the delete with type 3,
  // then the end.
  BulkEntryOperation *op = S()->bulkEntryOps;
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->arg.entryCallType, 1u);
  const auto &create = op->arg.QzBulkEntryArgStruct12_u.createEntry;
  EXPECT_STREQ(create.schema, kForm);
  ASSERT_EQ(create.fieldList.QzFieldValueList_len, 1u);
  const QzAttachStruct8 *a = create.fieldList.QzFieldValueList_val[0].value.QzValueStruct_u.attachVal8;
  EXPECT_EQ(a->origSize, 300);
  EXPECT_EQ(a->loc.locType, 2u);
  ASSERT_NE(op->next, nullptr);
  EXPECT_EQ(op->next->arg.entryCallType, 3u);
  // The delete option 5 passed above must be kept in the queued request.
  EXPECT_EQ(op->next->arg.QzBulkEntryArgStruct12_u.deleteEntry.deleteOption, 5u);
  EXPECT_EQ(op->next->next, nullptr);
  /* The session ends with the queue still full: termination releases it. */
}

}  // namespace
