/*
 * The deciphering handler QZGetApplicationRequestedInfo in a process whose
 * key file (QZCRYPTOKEYFILE) is refused: it is named before the bridge
 * first reads its key settings, so no session can start either. The
 * application-service account's call fails with 9031, the file and the rule
 * it broke, instead of a bare failure of its user check; a text that needs
 * no key, and anyone else's call, are answered as before.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "crypto/password_protect.h"
#include "eval_cases.h"
#include "natives/qualifier_natives.h"

namespace {

using namespace qzjni;

constexpr char kService[] = "Tavrin Application Service";

class KeyFileRefused : public qzjni_test::EvalTest {
 protected:
  static void SetUpTestSuite() {
    char folder[] = "/tmp/qzjnikeysXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    path_ = folder_ + "/keys";
    FILE *file = std::fopen(path_.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("import-seed = 12345\n", file);
    std::fclose(file);
    chmod(path_.c_str(), 0640);
    setenv("QZCRYPTOKEYFILE", path_.c_str(), 1);
    qzjni_test::EvalTest::SetUpTestSuite();
  }
  static void TearDownTestSuite() {
    qzjni_test::EvalTest::TearDownTestSuite();
    unsetenv("QZCRYPTOKEYFILE");
    std::remove(path_.c_str());
    rmdir(folder_.c_str());
  }
  std::string Ask(const char *user, int kind, const std::string &data) {
    return ShowResult(
        APIQZGetApplicationRequestedInfo(NewProxy(), Args("QZGetApplicationRequestedInfo", User(user), {Int(kind), Str(data.c_str())})));
  }

  static std::string folder_, path_;
};

std::string KeyFileRefused::folder_, KeyFileRefused::path_;

TEST_F(KeyFileRefused, DecipheringFailsWithTheReason) {
  const std::string refused = "{2,{{2,9031,\"The key file is refused and the built-in keys stay in force\",\"" + path_ +
                              ": group or others have permissions on it\"}},ctx}";
  EXPECT_EQ(Ask(kService, 'e', "32\\0\\v1\\0123456789abcdef0123456789abcdef"), refused);
  EXPECT_EQ(Ask(kService, 'p', std::string(kProtectedMax, 'A')), refused);
  /* Nothing to decipher: the user check runs, and fails without a session. */
  EXPECT_EQ(Ask(kService, 'p', "short"), "{2,{{2,0,\"\",null}}}");
  /* Anyone else gets an empty result, as always. */
  EXPECT_EQ(Ask("Demo", 'e', "x"), "{0,{},ctx,101,\"x\",\"\"}");
}

}  // namespace
