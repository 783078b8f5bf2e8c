/*
 * Client-side services: per-stub result buffers, the product-version
 * comparison, the escalation-schedule check, real numbers as text, and the
 * client log of the workflow trace and API times. The keyword lookups that
 * ask the server are tested end to end against the stand-in
 * (tests/server/test_runtime_keywords.cpp).
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "runtime/client_services.h"
#include "session/server_version.h"
#include "runtime/status_list.h"
#include "status_test_support.h"
#include "base/qz_alloc.h"


namespace {

// Gives each test a session of its own through the base fixture, plus a status list that starts
// empty. The list is released here because the calls under test add entries to it.
class ClientServices : public qztest::SessionFixture {
 protected:
  void TearDown() override {
    // Disarms the injected allocation failure before anything else, so a test that stopped early
    // at an ASSERT cannot make a later allocation in this process fail.
    qz::SetAllocFailAt(0);
    FreeQZStatusList(&status_, 0);
    qztest::SessionFixture::TearDown();
  }
  QZStatusList status_{};
};

/* ---- result buffers ---- */

TEST_F(ClientServices, FirstRequestMakesTheTableAndASlotKeepsItsBuffer) {
  void *first = AssignRPCBufferStruct(64, 5, QZ_CLIENT_STUB_COUNT);
  ASSERT_NE(first, nullptr);
  // A table of 1602 entries has the valid indexes 0 to 1601, which is why index 1601 below still
  // gets a buffer and 1602 gets null.
  EXPECT_EQ(session_->numReplyBuffers, 1602u);
  std::memset(first, 0xAB, 64);  /* the whole requested size is usable */
  EXPECT_EQ(AssignRPCBufferStruct(64, 5, QZ_CLIENT_STUB_COUNT), first);
  EXPECT_EQ(AssignRPCBufferStruct(4096, 5, QZ_CLIENT_STUB_COUNT), first);  /* size of the first ask holds */
  void *other = AssignRPCBufferStruct(64, 1401, QZ_CLIENT_STUB_COUNT);
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_NE(AssignRPCBufferStruct(8, 1601, QZ_CLIENT_STUB_COUNT), nullptr);  /* spare slot */
  EXPECT_EQ(AssignRPCBufferStruct(8, 1602, QZ_CLIENT_STUB_COUNT), nullptr);  /* beyond the table */
  // The refused index must not have made the table grow.
  EXPECT_EQ(session_->numReplyBuffers, 1602u);
}

TEST_F(ClientServices, ResultBufferWithoutSessionOrMemoryIsNull) {
  QZControlStruct none{};
  GetSessionControlBlockPtr(&none, nullptr);  /* clears the slot */
  EXPECT_EQ(AssignRPCBufferStruct(16, 0, QZ_CLIENT_STUB_COUNT), nullptr);
  // Makes the fixture's session current again. Otherwise the null results below would come from
  // the missing session and not from the injected failures.
  GetSessionControlBlockPtr(&control_, nullptr);

  // The argument is the number of the allocation that fails, counted from this call. A first
  // request allocates the table and then the slot's buffer. After failure 1 there is still no
  // table, so the next request allocates both again and its buffer is number 2.
  qz::SetAllocFailAt(1);  /* the table */
  EXPECT_EQ(AssignRPCBufferStruct(16, 3, QZ_CLIENT_STUB_COUNT), nullptr);
  EXPECT_EQ(session_->replyBuffers, nullptr);
  qz::SetAllocFailAt(2);  /* the buffer */
  EXPECT_EQ(AssignRPCBufferStruct(16, 3, QZ_CLIENT_STUB_COUNT), nullptr);
  // A table that was made stays with the session even though the buffer failed. Its slot stays
  // null, so the later request for slot 3 can simply try again.
  ASSERT_NE(session_->replyBuffers, nullptr);
  EXPECT_EQ(session_->replyBuffers[3], nullptr);
  qz::SetAllocFailAt(0);
  EXPECT_NE(AssignRPCBufferStruct(16, 3, QZ_CLIENT_STUB_COUNT), nullptr);
}

/* ---- product version ---- */

TEST(ProductVersion, ComparesPartsInOrderAsUnsigned) {
  ServerIdStruct server{};
  server.versionMajor = 5;
  server.versionMinor = 0;
  server.versionMaintenance = 1;
  server.versionPatch = 1190;
  struct Case {
    QZULong32 major, minor, maintenance, patch;
    int expected;
  } cases[] = {
      {5, 0, 1, 1190, 0},  {5, 0, 1, 1191, 1},   {5, 0, 1, 1189, -1}, {5, 0, 0, 9999, -1},
      {6, 0, 0, 0, 1},     {4, 99, 99, 99, -1},  {5, 1, 0, 0, 1},     {0xFFFFFFFFu, 0, 0, 0, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(CompareServerProductVersion(&server, c.major, c.minor, c.maintenance, c.patch), c.expected)
        << c.major << "." << c.minor << "." << c.maintenance << "." << c.patch;
  }
}

/* ---- escalation schedule and real numbers ---- */

TEST(EscalationSchedule, Checks) {
  auto interval = [](QZLong32 seconds) {
    QZEscalationTmStruct tm{};
    tm.escalationTmType = 1;
    tm.u.interval = seconds;
    return tm;
  };
  // The date is filled by position, so the argument order here must stay that of the struct's
  // fields.
  auto days = [](QZLong32 monthday, QZLong32 weekday, QZLong32 hours, QZULong32 minute) {
    QZEscalationTmStruct tm{};
    tm.escalationTmType = 2;
    tm.u.date = {monthday, weekday, hours, minute};
    return tm;
  };
  // An interval must be above zero, otherwise 247. A date needs a nonzero month day or weekday
  // (248 when both are 0), nonzero hours (249) and a minute of at most 59 (60 gives 250).
  struct Case {
    QZEscalationTmStruct tm;
    int expected;
  } cases[] = {
      {interval(300), 0}, {interval(0), 247},         {interval(-1), 247},
      {days(1, 0, 1, 0), 0}, {days(0, 4, 1, 59), 0}, {days(0, 0, 1, 0), 248},
      {days(1, 0, 0, 0), 249}, {days(1, 0, 1, 60), 250},
  };
  for (const Case &c : cases) EXPECT_EQ(ValidateEscalationTm(&c.tm), c.expected);
  // A type that is neither 1 nor 2 is refused with 246, while a null schedule passes as 0.
  QZEscalationTmStruct other{};
  other.escalationTmType = 3;
  EXPECT_EQ(ValidateEscalationTm(&other), 246);
  EXPECT_EQ(ValidateEscalationTm(nullptr), 0);
}

TEST(RealText, PrecisionChoosesTheFormat) {
  char buffer[64];
  // Precisions 0 to 16 give that many decimals. 2.5 with none becomes "2" because an exact tie
  // rounds to the even digit. Outside that range, as with 17 and -1, the text has up to ten
  // significant digits and may use an exponent.
  EXPECT_STREQ(QZConvertRealtoString(2, buffer, 3.14159), "3.14");
  EXPECT_STREQ(QZConvertRealtoString(0, buffer, 2.5), "2");
  EXPECT_STREQ(QZConvertRealtoString(16, buffer, 0.5), "0.5000000000000000");
  EXPECT_STREQ(QZConvertRealtoString(17, buffer, 3.14159265358979), "3.141592654");
  EXPECT_STREQ(QZConvertRealtoString(-1, buffer, 1e20), "1e+20");
}

/* ---- client log ---- */

class ClientLog : public ClientServices {
 protected:
  // The base set-up has to run first, since it creates the session whose log fields are filled
  // here.
  void SetUp() override {
    ClientServices::SetUp();
    log_ = std::tmpfile();
    ASSERT_NE(log_, nullptr);
    session_->logMask = QZ_LOG_TYPE_FILTER;
    session_->logOptions = QZ_LOG_TO_FILE;
    session_->logTarget = log_;
  }
  void TearDown() override {
    if (log_ != nullptr) std::fclose(log_);
    ClientServices::TearDown();
  }
  // Returns everything written since the test began, not just the newest part. Reading on to the
  // end of the file also leaves the stream where a later write may follow, so a test can log again
  // after calling this.
  std::string Written() {
    std::fflush(log_);
    std::rewind(log_);
    std::string out;
    char chunk[512];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, log_)) > 0) out.append(chunk, n);
    return out;
  }
  /* A reply's status list: a warning and the trace note. */
  void AddTrace(const char *text) {
    QZAddErrorMessage(&status_, QZ_MESSAGE_TYPE_WARNING, 54, nullptr);
    QZAddErrorMessage(&status_, QZ_MESSAGE_TYPE_NOTE, QZ_MSG_WORKFLOW_TRACE, nullptr);
    // Relies on the note standing behind the warning, as the "1:54 0:8914" lists below show. The
    // catalog text is freed and replaced by an allocated copy, which the list then releases like
    // its other texts.
    QZStatusStruct &note = status_.statusList[status_.numItems - 1];
    std::free(note.messageText);
    note.messageText = qz::Strdup(text);
  }
  FILE *log_ = nullptr;
};

TEST_F(ClientLog, TraceIsWrittenAndTakenOutOfTheStatusList) {
  AddTrace("<FLTR> filter trace\n");
  EXPECT_EQ(ProcessWorkflowTraceLog(&control_, &status_), 0);
  EXPECT_EQ(Written(), "<FLTR> filter trace\n");
  EXPECT_EQ(qztest::Describe(status_), "1:54");
}

TEST_F(ClientLog, TraceStaysInTheListWithDestinationTwo) {
  // With both destinations set, the trace goes to the file and its entry also stays in the list.
  session_->logOptions = QZ_LOG_TO_FILE | QZ_LOG_TO_STATUS;
  AddTrace("trace");
  EXPECT_EQ(ProcessWorkflowTraceLog(&control_, &status_), 0);
  EXPECT_EQ(Written(), "trace");
  EXPECT_EQ(qztest::Describe(status_), "1:54 0:8914");
}

TEST_F(ClientLog, TraceIsLeftAloneWithoutLogTypeOrSession) {
  session_->logMask = 4;
  AddTrace("trace");
  EXPECT_EQ(ProcessWorkflowTraceLog(&control_, &status_), 0);
  EXPECT_EQ(qztest::Describe(status_), "1:54 0:8914");
  session_->logMask = QZ_LOG_TYPE_SQL;
  QZControlStruct none{};
  // The control record still carries the session's handle, yet the trace is left alone: what
  // counts is the session current in the thread.
  GetSessionControlBlockPtr(&none, nullptr);
  EXPECT_EQ(ProcessWorkflowTraceLog(&control_, &status_), 0);
  EXPECT_EQ(qztest::Describe(status_), "1:54 0:8914");
  EXPECT_EQ(Written(), "");
  EXPECT_EQ(ProcessWorkflowTraceLog(&control_, nullptr), 0);
}

TEST_F(ClientLog, FailedWritesGiveWarning8915) {
  // A stream opened for reading refuses every write, whatever rights the test runs with.
  FILE *readOnly = std::fopen("/dev/null", "r");
  ASSERT_NE(readOnly, nullptr);
  session_->logTarget = readOnly;
  AddTrace("trace");
  // The trace entry is taken out even though writing it failed, and the warning lands ahead of the
  // existing 1:54.
  EXPECT_EQ(ProcessWorkflowTraceLog(&control_, &status_), 1);
  EXPECT_EQ(qztest::Describe(status_), "1:8915 1:54");
  FreeQZStatusList(&status_, 0);
  EXPECT_EQ(LogApiTime(&control_, "+API call", &status_), 1);
  EXPECT_EQ(qztest::Describe(status_), "1:8915");
  std::fclose(readOnly);
}

TEST_F(ClientLog, ApiTimeLines) {
  EXPECT_EQ(LogApiTime(&control_, "+API call", &status_), 0);
  EXPECT_EQ(LogApiTime(&control_, "-API call", &status_), 0);
  // An empty text writes nothing. The pattern below must match the whole file and has room for two
  // lines only.
  EXPECT_EQ(LogApiTime(&control_, "", &status_), 0);
  std::string text = Written();
  std::regex line(R"(<CLAT> /\* \w{3} \w{3} \d{2} \d{4} \d{2}:\d{2}:\d{2}\.\d{4} \*/\+API call
<CLAT> /\* \w{3} \w{3} \d{2} \d{4} \d{2}:\d{2}:\d{2}\.\d{4} \*/-API call
)");
  EXPECT_TRUE(std::regex_match(text, line)) << text;

  std::string longText(400, 'x');
  EXPECT_EQ(LogApiTime(&control_, longText.c_str(), &status_), 0);
  // The limit covers all that the call writes, so the time prefix uses up part of the 254
  // characters.
  EXPECT_EQ(Written().size(), text.size() + 254);  /* cut at 254 characters */

  // With only the status destination set, a time line goes nowhere: neither the file nor the list
  // grows.
  session_->logOptions = QZ_LOG_TO_STATUS;
  EXPECT_EQ(LogApiTime(&control_, "+API call", &status_), 0);
  EXPECT_EQ(Written().size(), text.size() + 254);
  EXPECT_EQ(status_.numItems, 0u);
}

/* ---- opening a client log file ---- */

class LogFileOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into its argument, so this has to be a writable array.
    char pattern[] = "/tmp/qz_clientlog_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir_;
};

TEST_F(LogFileOpen, CreatesWithOwnerOnlyModeAndRefusesLinksAndFifos) {
  // Clears the mask so that the 0600 checked below comes from the function and not from the
  // environment. It is restored before the first assertion, which could otherwise leave the test
  // with the mask still cleared.
  mode_t old = umask(0);
  std::string path = dir_ + "/client.log";
  FILE *file = QZOpenClientLogFile(path.c_str(), "w");
  umask(old);
  ASSERT_NE(file, nullptr);
  std::fputs("one\n", file);
  std::fclose(file);
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  file = QZOpenClientLogFile(path.c_str(), "a");
  ASSERT_NE(file, nullptr);
  std::fputs("two\n", file);
  std::fclose(file);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // "one\n" and "two\n" are four bytes each, so 8 shows that mode "a" kept the first line.
  EXPECT_EQ(info.st_size, 8);
  file = QZOpenClientLogFile(path.c_str(), "w");  /* truncates */
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 0);

  std::string target = dir_ + "/target";
  std::string link = dir_ + "/link.log";
  // The link's target does not exist. An open that followed the link would create it, which the
  // access check below would notice.
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  errno = 0;
  EXPECT_EQ(QZOpenClientLogFile(link.c_str(), "w"), nullptr);
  EXPECT_EQ(errno, ELOOP);
  EXPECT_NE(access(target.c_str(), F_OK), 0);  /* nothing created through the link */

  std::string fifo = dir_ + "/fifo.log";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Nobody reads from this FIFO, so a plain blocking open for writing would hang the test here
  // instead of returning null.
  EXPECT_EQ(QZOpenClientLogFile(fifo.c_str(), "w"), nullptr);
  EXPECT_EQ(QZOpenClientLogFile(nullptr, "w"), nullptr);
}

}  // namespace
