/*
 * Loading the bridge under a German locale (made with localedef in a
 * temporary folder): the other categories follow the environment, numbers
 * keep the C notation, so that the XML library and the virtual machine in
 * the same process write reals with a ".", while decimal arithmetic gets
 * the environment's separator.
 */
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bridge_state.h"
#include "jvm_env.h"

namespace {

std::string gFolder;
bool gLocaleMade = false;

/* Made before the virtual machine starts (the load reads the environment). */
class GermanLocale : public ::testing::Environment {
 public:
  void SetUp() override {
    char folder[] = "/tmp/qzjni_locale_XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      return;
    }
    gFolder = folder;
    std::string command = "localedef -i de_DE -f UTF-8 " + gFolder + "/de_DE.UTF-8 > /dev/null 2>&1";
    int rc = std::system(command.c_str());
    gLocaleMade = rc != -1 && (WEXITSTATUS(rc) == 0 || WEXITSTATUS(rc) == 1);
    setenv("LOCPATH", gFolder.c_str(), 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    qzjni_test::Env();
  }
  void TearDown() override {
    if (!gFolder.empty()) {
      std::system(("rm -rf " + gFolder).c_str());
    }
  }
};

const ::testing::Environment *const kGerman = ::testing::AddGlobalTestEnvironment(new GermanLocale);

class Locale : public qzjni_test::JniTest {};

TEST_F(Locale, NumbersKeepTheCNotationAfterTheLoad) {
  ASSERT_TRUE(gLocaleMade) << "localedef could not make de_DE.UTF-8";
  /* The environment's locale is in force for the other categories. */
  const char *ctype = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(ctype, nullptr);
  EXPECT_EQ(std::string(ctype), "de_DE.UTF-8");
  /* Reals are written and read in C notation. */
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 1234.5);
  EXPECT_STREQ(text, "1234.50");
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  /* Decimal arithmetic has the environment's separator. */
  EXPECT_EQ(qzjni::EnvironmentDecimalPoint(), ',');
}

}  // namespace
