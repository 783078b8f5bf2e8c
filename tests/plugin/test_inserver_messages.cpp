/*
 * The in-server message routines: one catalog set for every number, no
 * texts for the numbers of the second set, and no session buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "inserver_messages.h"
#include "runtime/catalog_messages.h"

namespace {

std::string InServerText(QZLong32 number) {
  char text[QZ_CATALOG_BUFFER_SIZE];
  qzi::inserver::QZGetTextForMessage(number, text);
  return text;
}

TEST(InServerMessages, EveryNumberIsReadFromTheFirstSet) {
  for (QZLong32 number : {52L, 9905L, 120500L, 777777L}) {
    char shared[QZ_CATALOG_BUFFER_SIZE];
    QZGetMessageInBuffer(QZ_CATALOG_SET_MESSAGES, static_cast<int>(number), shared);
    const std::string text = InServerText(number);
    EXPECT_EQ(text, shared) << number;
    EXPECT_LE(text.size(), 255u);
  }
  /* A number the catalog lacks is named in its replacement text. */
  const std::string missing = InServerText(777777);
  EXPECT_EQ(missing.substr(missing.size() - 6), "777777");
}

TEST(InServerMessages, NewEntriesHaveTextsOnlyForTheFirstSetsNumbers) {
  char text[QZ_CATALOG_BUFFER_SIZE];
  for (QZLong32 number : {0L, 8914L, 10000L, 120000L, 120999L}) {
    text[0] = 'x';
    EXPECT_EQ(qzi::inserver::GetNewErrorMessageText(number, text), 0) << number;
    EXPECT_STREQ(text, "") << number;
  }
  EXPECT_EQ(qzi::inserver::GetNewErrorMessageText(9905, text), 0);
  EXPECT_EQ(std::string(text), InServerText(9905));
  EXPECT_EQ(qzi::inserver::QZGetMessage(1, 96), nullptr);
}

}  // namespace
