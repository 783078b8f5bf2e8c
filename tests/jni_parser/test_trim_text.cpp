/*
 * Trimming of assignment value texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "parser/assign_parser.h"

namespace {

// Leading blanks and tabs go but a leading line feed stays; at the end, mixed stops, blanks and
// line feeds all go.
TEST(CopyTrimmedValue, DropsLeadingBlanksAndTrailingBlanksLineFeedsAndStops) {
  const struct {
    const char *in, *want;
  } cases[] = {{" \t value. \n", "value"},   {"a.b...", "a.b"},    {"\n lead", "\n lead"},
               {"inner  blanks\t", "inner  blanks"}, {" \t.\n ", ""}, {"", ""}, {"x", "x"}};
  for (const auto &c : cases) {
    char out[64];
    qz::jni::CopyTrimmedValue(out, c.in);
    EXPECT_EQ(std::string(out), c.want) << "[" << c.in << "]";
  }
  // The buffer starts filled, so the check proves null input writes an empty string.
  char out[4] = "abc";
  qz::jni::CopyTrimmedValue(out, nullptr);
  EXPECT_STREQ(out, "");
}

}  // namespace
