// Active-link SQL and processes end to end: results and masks, password
// parameters sent protected, the note-9100 redirect run on a second
// stand-in only when that server is allowed (its password re-protected,
// the caller's control record untouched) and refused with nothing sent
// otherwise; currency ratio sets and the two-digit-year cutoff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/qz_messages.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_admin.h"
#include "standin_alsql.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;

namespace {

constexpr const char *kFirst = "127.0.0.1";
constexpr const char *kSecond = "127.1"; /* the same loopback host under another name */

// Protects a clear password under the library's password key. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value, and the local array is copied into the
// returned string.
std::string Protected(const char *clear) {
  QZBufStruct key = {0, nullptr};
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &key), 0);
  char out[kProtectedMax + 1] = {};
  EXPECT_EQ(EncryptCharPasswordEx(clear, &key, out), 0);
  FreeCryptoKey(&key);
  return out;
}

class ActiveLinkCalls : public ::testing::Test {
 protected:
  void Open(const char *allowed, uint32_t firstVersion = 14, uint32_t secondVersion = 14) {
    standin::Options o;
    o.highVersion = firstVersion;
    ASSERT_TRUE(first_.Start(o));
    o.highVersion = secondVersion;
    ASSERT_TRUE(second_.Start(o));
    standin::ServeActiveLinkCalls(first_, al_);
    standin::ServeAdminCalls(second_, admin_);
    // The variable must be set before QZInitialization, and the redirects work later although it
    // is gone by then. It is removed before the result is asserted, so a failed start does not
    // leave it set for the next test.
    if (allowed != nullptr) setenv("QZREDIRECTSERVERS", allowed, 1);
    std::strcpy(control_.user, "Demo");
    std::strcpy(control_.password, "pw");
    std::strcpy(control_.server, kFirst);
    int rc = QZInitialization(&control_, &status_);
    unsetenv("QZREDIRECTSERVERS");
    ASSERT_EQ(rc, 0);
    // Set once initialization has succeeded, so TearDown does not terminate a control record that
    // was not initialized.
    open_ = true;
    Clear();
    ASSERT_EQ(QZSetServerPort(&control_, kFirst, first_.Port(), 0, &status_), 0);
    ASSERT_EQ(QZSetServerPort(&control_, kSecond, second_.Port(), 0, &status_), 0);
    Clear();
  }
  void TearDown() override {
    Clear();
    if (open_) QZTermination(&control_, &status_);
    Clear();
    first_.Stop();
    second_.Stop();
  }
  // Releases the entries of the last status list. First and FirstText read those entries, so they
  // must be called before this.
  void Clear() { FreeQZStatusList(&status_, QZ_FALSE); }
  QZLong32 First() const { return status_.numItems != 0 ? status_.statusList[0].messageNum : 0; }
  std::string FirstText() const {
    return status_.numItems != 0 && status_.statusList[0].appendedText != nullptr ? status_.statusList[0].appendedText
                                                                                 : "";
  }

  // Runs the SQL call with fixed arguments. rows is required, while matches and command are
  // optional, and the request's mask reflects which of them were given.
  int Sql(QZValueListList *rows, QZULong32 *matches = nullptr, char **command = nullptr) {
    return QZGetListSQLForActiveLink(&control_, "AL Lookup", 2, 11, 1000, nullptr, nullptr, 5, rows, matches,
                                     command, &status_);
  }

  standin::StandIn first_, second_;
  standin::ActiveLinkServing al_;
  standin::AdminServing admin_;
  QZControlStruct control_ = {};
  QZStatusList status_ = {};
  bool open_ = false;
};

TEST_F(ActiveLinkCalls, SqlAndProcessResultsFollowTheMask) {
  Open(nullptr);
  al_.returnedCommand = "select name from t";
  QZValueListList rows = {};
  QZULong32 matches = 0;
  char *command = nullptr;
  ASSERT_EQ(Sql(&rows, &matches, &command), 0);
  EXPECT_EQ(al_.name, "AL Lookup");
  // Both optional results were asked for, which makes the mask 3. The later call that passes
  // neither must send 0.
  EXPECT_EQ(al_.mask, 3u);
  EXPECT_EQ(al_.maxRetrieve, 5u);
  ASSERT_EQ(rows.numItems, 2u);
  EXPECT_STREQ(rows.valueListList[1].valueList[0].u.charVal, "al2");
  EXPECT_EQ(matches, 2u);
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command, "select name from t");
  std::free(command);
  FreeQZValueListList(&rows, QZ_FALSE);
  ASSERT_EQ(Sql(&rows), 0);
  EXPECT_EQ(al_.mask, 0u);
  FreeQZValueListList(&rows, QZ_FALSE);
  // A null row list is refused, unlike a null matches or command, because the rows are the result
  // the call exists for.
  EXPECT_EQ(Sql(nullptr), 2);
  EXPECT_EQ(First(), QZ_MSG_OUTPUT_MISSING);
  Clear();

  /* A password parameter (field 102) leaves protected. */
  QZFieldValueStruct params[2] = {};
  params[0].fieldId = 102;
  params[0].value.dataType = QZ_DATA_TYPE_CHAR;
  // The cast drops the const of a string literal, so the library must not write through this
  // pointer. It has to protect a copy of the value, and the last check of the test confirms that
  // the list still reads "userpw".
  params[0].value.u.charVal = const_cast<char *>("userpw");
  params[1].fieldId = 8;
  params[1].value.dataType = QZ_DATA_TYPE_CHAR;
  params[1].value.u.charVal = const_cast<char *>("plain");
  QZFieldValueList paramList = {2, params};
  int returnStatus = 0;
  char *output = nullptr;
  ASSERT_EQ(QZExecuteProcessForActiveLink(&control_, "AL Run", 1, 12, 536870920, 2000, nullptr, &paramList,
                                          &returnStatus, &output, nullptr, &status_),
            0);
  // The status and the output are requested and the command pointer is null, which gives 1 here.
  EXPECT_EQ(al_.mask, 1u);
  EXPECT_EQ(al_.fieldId, 536870920);
  EXPECT_EQ(returnStatus, 5);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output, "al ran: AL Run");
  std::free(output);
  ASSERT_EQ(al_.parameters.size(), 2u);
  // The protected form is not compared with a fixed text; it is enough that the clear value did
  // not go out. Field 8 travels as it was given.
  EXPECT_NE(al_.parameters[0], "102=userpw");
  EXPECT_EQ(al_.parameters[1], "8=plain");
  EXPECT_STREQ(params[0].value.u.charVal, "userpw") << "the caller's list is not changed";
}

TEST_F(ActiveLinkCalls, RedirectRunsOnAnAllowedServerWithThePasswordProtected) {
  // The allowed server is the second name in the list and follows a space, so the match must cope
  // with both.
  Open("other, 127.1");
  const std::string password = Protected("dbpass");
  ASSERT_EQ(password.size(), 120u);
  // A redirect is the length of the server name, a backslash, the name, a semicolon and the
  // command. "127.1" has 5 characters, hence "5\\127.1;". The plus sign in front of the command
  // introduces the protected password.
  al_.redirect = "5\\127.1;+" + password + " select 1";
  QZValueListList rows = {};
  QZULong32 matches = 0;
  ASSERT_EQ(Sql(&rows, &matches), 0) << First();
  ASSERT_EQ(admin_.sqlCommands.size(), 1u);
  EXPECT_EQ(admin_.sqlCommands[0], "+" + password + " select 1");
  EXPECT_EQ(admin_.sqlMaximums[0], 5u);
  EXPECT_EQ(rows.numItems, 3u);
  EXPECT_EQ(matches, 3u);
  FreeQZValueListList(&rows, QZ_FALSE);
  EXPECT_STREQ(control_.server, kFirst) << "the caller's record still names the first server";
  /* The other server was asked its version before the command ran, and
   * the command came with the caller's credentials. */
  bool askedVersion = false, ran = false;
  for (const auto &t : second_.Trace()) {
    // The envelope bit is masked off so that a wrapped request compares equal to its plain
    // procedure number. askedVersion is set just while ran is still false, so a 36 that comes
    // after the 59 does not count.
    const uint32_t proc = t.procedure & ~kQzEnvelopeBit;
    if (proc == 36 && !ran) askedVersion = true;
    if (proc == 59) {
      ran = true;
      EXPECT_EQ(t.user, "Demo");
      EXPECT_EQ(t.clearPassword, "pw");
    }
  }
  EXPECT_TRUE(askedVersion);
  EXPECT_TRUE(ran);
  Clear();

  /* A process redirect without a password runs unchanged. */
  al_.redirect = "5\\127.1;/bin/true now";
  int returnStatus = 0;
  char *output = nullptr;
  ASSERT_EQ(QZExecuteProcessForActiveLink(&control_, "AL Run", 1, 12, 0, 0, nullptr, nullptr, &returnStatus,
                                          &output, nullptr, &status_),
            0);
  ASSERT_EQ(admin_.commands.size(), 1u);
  EXPECT_EQ(admin_.commands[0], "/bin/true now");
  EXPECT_EQ(returnStatus, 7);
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output, "ran: /bin/true now");
  std::free(output);
}

TEST_F(ActiveLinkCalls, RedirectToAServerNotAllowedSendsNothingThere) {
  Open(nullptr);
  al_.redirect = "5\\127.1;select secret";
  QZValueListList rows = {};
  // With no allowed list, the redirect fails with the refused server's name as the appended text,
  // and the rows stay empty. The redirect stays configured, so the process call below must be
  // refused in the same way.
  EXPECT_EQ(Sql(&rows), 2);
  EXPECT_EQ(First(), QZ_MSG_REDIRECT_NOT_ALLOWED);
  EXPECT_EQ(FirstText(), "127.1");
  EXPECT_EQ(rows.numItems, 0u);
  Clear();
  int returnStatus = 0;
  EXPECT_EQ(QZExecuteProcessForActiveLink(&control_, "AL Run", 1, 12, 0, 0, nullptr, nullptr, &returnStatus,
                                          nullptr, nullptr, &status_),
            2);
  EXPECT_EQ(First(), QZ_MSG_REDIRECT_NOT_ALLOWED);
  // The count covers every call, so even the version query that comes before an allowed redirect
  // must not have been sent.
  EXPECT_EQ(second_.Calls(), 0) << "nothing reached the other server";
  EXPECT_TRUE(admin_.sqlCommands.empty());
  Clear();

  /* The control record's own server needs no permission; a malformed
   * redirect is an error. */
  first_.Serve(59, [](standin::Call &call) {
    AddInjectedStatus(call, &static_cast<QzGetListSQL12Out *>(call.reply)->status);
    return true;
  });
  al_.redirect = "9\\127.0.0.1;select 2";
  EXPECT_EQ(Sql(&rows), 0) << First();
  FreeQZValueListList(&rows, QZ_FALSE);
  Clear();
  // The stated length of 99 runs past the end of the text, so no server name can be cut out of it.
  al_.redirect = "99\\127.1;x";
  EXPECT_EQ(Sql(&rows), 2);
  EXPECT_EQ(First(), QZ_MSG_REDIRECT_MALFORMED);
}

TEST_F(ActiveLinkCalls, CurrencyRatioSetsAndLookup) {
  Open(nullptr);
  al_.ratioSets = {"EURUSD1.3/USDEUR0.8", "GBPUSD1.25"};
  QZTimestamp when[] = {100, 200};
  QZTimestampList times = {2, when};
  QZTextStringList sets = {};
  ASSERT_EQ(QZGetMultipleCurrencyRatioSets(&control_, &times, &sets, &status_), 0);
  EXPECT_EQ(al_.ratioTimestamps, (std::vector<int32_t>{100, 200}));
  ASSERT_EQ(sets.numItems, 2u);
  EXPECT_STREQ(sets.textStringList[0], "EURUSD1.3/USDEUR0.8");
  EXPECT_STREQ(sets.textStringList[1], "GBPUSD1.25");

  QZValueStruct ratio = {};
  // Entries in a set are separated by slashes, and each holds the from code, the to code and the
  // ratio. USD to EUR therefore finds "USDEUR0.8" and gives 0.8, while the 1.3 belongs to the
  // other direction.
  ASSERT_EQ(QZGetCurrencyRatio(&control_, sets.textStringList[0], "USD", "EUR", &ratio, &status_), 0);
  ASSERT_EQ(ratio.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_DECIMAL));
  EXPECT_STREQ(ratio.u.decimalVal, "0.8");
  FreeQZValueStruct(&ratio, QZ_FALSE);
  // A code that matches no entry is not an error: the call returns 0 and the value has the null
  // type. A missing result pointer, tested next, is one.
  ASSERT_EQ(QZGetCurrencyRatio(&control_, sets.textStringList[0], "USDX", "EUR", &ratio, &status_), 0);
  EXPECT_EQ(ratio.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
  EXPECT_EQ(QZGetCurrencyRatio(&control_, sets.textStringList[0], "USD", "EUR", nullptr, &status_), 2);
  EXPECT_EQ(First(), QZ_MSG_REQUIRED_POINTER_MISSING);
  FreeQZTextStringList(&sets, QZ_FALSE);
}

TEST_F(ActiveLinkCalls, TwoDigitYearCutoff) {
  Open(nullptr);
  int cutoff = -1;
  // The item is first answered as an integer and then as text. The second call still returns 0 but
  // does not convert "30", which shows because cutoff was put back to -1 in between.
  first_.SetServerInfo(182, 30);
  ASSERT_EQ(GetTwoDigitYearCutoff(&control_, &cutoff, &status_), 0);
  EXPECT_EQ(cutoff, 30);
  first_.SetServerInfo(182, std::string("30"));
  cutoff = -1;
  EXPECT_EQ(GetTwoDigitYearCutoff(&control_, &cutoff, &status_), 0);
  EXPECT_EQ(cutoff, -1) << "a text answer leaves the cutoff unchanged";
  EXPECT_EQ(GetTwoDigitYearCutoff(&control_, nullptr, &status_), 2);
  EXPECT_EQ(First(), QZ_MSG_OUTPUT_MISSING);
}

TEST_F(ActiveLinkCalls, AtProtocol12) {
  // Both servers speak version 12, so the redirect is followed at that version on either side. The
  // command has no password and must arrive unchanged.
  Open("127.1", 12, 12);
  al_.redirect = "5\\127.1;select 3";
  QZValueListList rows = {};
  ASSERT_EQ(Sql(&rows), 0) << First();
  EXPECT_EQ(admin_.sqlCommands, std::vector<std::string>{"select 3"});
  FreeQZValueListList(&rows, QZ_FALSE);
}

}  // namespace
