// The native code set chosen from the environment's locale on first use (a
// program of its own: the choice is made once per process), without
// changing the locale the program runs in.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "runtime/codeset.h"

namespace {

TEST(CodeSetLocale, FirstUseChoosesFromTheEnvironment) {
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(mbGetLocaleCodeSet(), 65);  // the environment's, before any choice
  EXPECT_EQ(InitMbutil(), 0);           // nothing chosen before
  EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C");  // the program's locale, untouched
  EXPECT_EQ(mbGetNativeCodeSet(), 65);
  EXPECT_EQ(mbGetLocaleCodeSet(), 65);
  EXPECT_EQ(mbGetNonUnicodeLocaleCodeSet(), 0);
  EXPECT_EQ(mbGetLocaleLanguage(), 0);
  EXPECT_EQ(InitMbutil(), 65);  // later calls only report
  EXPECT_EQ(mblengthc("e\xCC\x81"), 1);
}

}  // namespace
