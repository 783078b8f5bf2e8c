/*
 * Qualifications parsed from text go through the text form and back: a long
 * qualification (10,000 terms) and a handful of typed ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qzapi.h"
#include "qzapi_qualparse.h"
#include "qzapi_textform.h"

namespace {

/* Parses, writes, reads and writes again: both texts must agree. */
void RoundTrip(const std::string &text) {
  QualParseContext context{};
  QZQualifierStruct q;
  int position = 0, errorCode = 0;
  ASSERT_EQ(QZLoadConstructedQueryQualifier(nullptr, &context, text.c_str(), &q, &position, &errorCode), 0) << text;
  char *form = nullptr;
  ASSERT_EQ(BuildQualifierStructText(&q, &form), 0);
  const char *cursor = form;
  QZQualifierStruct back;
  ASSERT_EQ(LoadQualifierStruct(&cursor, &back), 0);
  EXPECT_EQ(*cursor, '\0');
  char *again = nullptr;
  ASSERT_EQ(BuildQualifierStructText(&back, &again), 0);
  EXPECT_STREQ(again, form);
  free(form);
  free(again);
  FreeQZQualifierStruct(&back, QZ_FALSE);
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

TEST(TextFormOfParsedQualifications, LongQualification) {
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    if (i > 0) text += i % 7 == 0 ? " OR " : " AND ";
    text += "'1' = " + std::to_string(i) + " + '2' * 2";
  }
  RoundTrip(text);
}

TEST(TextFormOfParsedQualifications, TypedOperands) {
  RoundTrip("'8' LIKE \"a\\\\b%\" AND NOT '7' = 2.5 OR '3' != NULL");
  RoundTrip("('1' + 1) * -2 >= $USER$ AND '2' < \"x $NULL$ y\"");
  RoundTrip("'1' % 3 = 5000000000");
}

}  // namespace
