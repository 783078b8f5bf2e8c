/*
 * Text form of qualifiers, assignments, values, field-value lists and
 * currency values: the worked examples byte for byte, the edge cases of the
 * format, lengths in another code set, texts that must be refused, writers
 * that stop at their capacity, and write/read/write round trips of generated
 * trees and assignments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qzapi.h"
#include "qzapi_textform.h"
#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "session/session_records.h"
#include "structs/core_builders.h"
#include "structs/qual_samples.h"
#include "base/qz_alloc.h"
#include "locale_support.h"
#include "small_stack.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

/* ---- small builders (every block from malloc, released by FreeQZ*) ---- */

QZFieldValueOrArithStruct Field(QZInternalId id) { return qzt::FieldOperand(QZ_FVA_FIELD, id); }
// Operand holding an integer constant. In the text it becomes operand tag 2, value type 2 and the
// number, so Int(2) is written as 2\2\2\.
QZFieldValueOrArithStruct Int(QZLong32 v) { return qzt::ValueOf<QZFieldValueOrArithStruct>(qzt::MakeInteger(v)); }
QZFieldValueOrArithStruct Char(const char *s) {
  return qzt::ValueOf<QZFieldValueOrArithStruct>(qzt::MakeChar(s));
}
// Rel and Join return nodes on the heap, so a tree built from them is released with QZ_TRUE, which
// frees the root as well. Roots that live on the stack, such as those filled by
// LoadQualifierStruct, are released with QZ_FALSE.
const auto Rel = qzt::RelNode<QZQualifierStruct, QZFieldValueOrArithStruct>;
const auto Join = qzt::AndOrNode<QZQualifierStruct>;

// Writes a qualifier and takes the text over into a string. A text pointer that stays null comes
// back as "(null)", which keeps "no text was made" apart from an empty text. The error code is
// dropped unless rc is given.
std::string Build(const QZQualifierStruct *q, int *rc = nullptr) {
  char *text = nullptr;
  int result = BuildQualifierStructText(q, &text);
  if (rc != nullptr) *rc = result;
  std::string out = text == nullptr ? "(null)" : text;
  free(text);
  return out;
}
// The overload for assignments, with the same "(null)" convention. Because both overloads take a
// pointer, a bare nullptr argument would be ambiguous and needs a cast.
std::string Build(const QZAssignStruct *a, int *rc = nullptr) {
  char *text = nullptr;
  int result = BuildQZAssignStructText(a, &text);
  if (rc != nullptr) *rc = result;
  std::string out = text == nullptr ? "(null)" : text;
  free(text);
  return out;
}

// Writes a value into a fixed buffer. The string is cut at position, the count of characters
// written, so no terminator is relied on. When the writer fails, the result holds whatever was
// written up to that point and is of no use; look at rc then.
std::string ValueText(const QZValueStruct &v, int *rc = nullptr) {
  char buffer[4096];
  QZULong32 position = 0;
  int result = QZValueStructToText(&v, &position, sizeof buffer - 1, buffer);
  if (rc != nullptr) *rc = result;
  return std::string(buffer, position);
}

/* Reads a value and writes it again. */
std::string ValueRoundTrip(const std::string &text, int *rc) {
  // The cursor is a local copy, so text left over after the value goes unnoticed here. Callers use
  // this to append a second item and check that the first one still comes back alone.
  const char *cursor = text.c_str();
  QZValueStruct v;
  *rc = LoadValueStruct(&cursor, &v);
  // The writer runs only after a successful read, and its own error code is not passed on. A write
  // that goes wrong therefore shows up as a differing text, not in rc.
  std::string out = *rc == 0 ? ValueText(v) : "";
  // Runs after a failed read too, so LoadValueStruct must leave the value in a state that can be
  // freed even when it refuses the text.
  FreeQZValueStruct(&v, QZ_FALSE);
  return out;
}

// The assignment counterpart of ValueRoundTrip: a refused text gives an empty string with the
// reader's code in rc, and the structure is freed either way. The last reader argument is a format
// level; at 11 a field assignment carries its two match options after the qualifier, at 2 it does
// not.
std::string AssignRoundTrip(const std::string &text, int *rc) {
  const char *cursor = text.c_str();
  QZAssignStruct a;
  *rc = LoadQZAssignStruct(&cursor, &a, 11);
  std::string out = *rc == 0 ? Build(&a) : "";
  FreeQZAssignStruct(&a, QZ_FALSE);
  return out;
}

// Gives each test a session block of its own. The tests steer the readers and writers through it
// by setting its code sets, and read parseErrorText from it to see what a refused text reported.
class TextForm : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef QZ_TEST_CATALOG_DIR
    // In NLSPATH, %N stands for the name of the message catalogue being opened. The parse-error
    // texts compared below are plain strings, so the catalogue directory is fixed here when the
    // build names one.
    setenv("NLSPATH", QZ_TEST_CATALOG_DIR "/%N", 1);
#endif
    session_ = NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    // The handle has to be in the control before the call below, which finds the block through it.
    // The returned pointer is not needed; the call is made for its effect on the current context.
    control_.sessionId = qz::session::SessionHandleOf(session_);
    GetSessionControlBlockPtr(&control_, nullptr);
  }
  void TearDown() override {
    // databaseType is global and outlives the fixture. NewlineRulesOfSomeDatabases sets it to "SQL
    // Server", and without this line the inserted blanks would turn up in the tests that run after
    // it.
    std::snprintf(databaseType, sizeof databaseType, "%s", "No Database");
    QZControlStruct none{};
    // A zeroed control is looked up before the block is freed, so that the control used last no
    // longer refers to memory that is about to go away.
    GetSessionControlBlockPtr(&none, nullptr);
    FreeSessionControlBlockForTest(session_);
  }
  // Owned by the fixture: created in SetUp and released in TearDown. Tests change its members but
  // must not free it.
  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_{};
};

TEST_F(TextForm, WorkedExamplesByteForByte) {
  // Operators come before their operands, so the text needs no parentheses. Read from the left: 1
  // is AND; 4\1 a relation with "equal"; 1\8 field 8; 2\4\3\abc a value of type 4 with three
  // characters; 4\2 a relation with "greater"; 1\7 field 7; 2\2\2 the integer 2.
  QZQualifierStruct *q = Join(QZ_COND_OP_AND, Rel(QZ_REL_OP_EQUAL, Field(8), Char("abc")),
                              Rel(QZ_REL_OP_GREATER, Field(7), Int(2)));
  EXPECT_EQ(Build(q), "1\\4\\1\\1\\8\\2\\4\\3\\abc\\4\\2\\1\\7\\2\\2\\2\\");
  FreeQZQualifierStruct(q, QZ_TRUE);

  // An assignment starts with its kind plus 100, here 101 for a value, and then goes on like a
  // value text. The offset keeps the kinds apart from plain value types, which the older form puts
  // first.
  QZAssignStruct hello{};
  hello.assignType = QZ_ASSIGN_TYPE_VALUE;
  hello.u.value.dataType = QZ_DATA_TYPE_CHAR;
  hello.u.value.u.charVal = strdup("hello");
  EXPECT_EQ(Build(&hello), "101\\4\\5\\hello\\");
  FreeQZAssignStruct(&hello, QZ_FALSE);

  // Negation has one operand, the right one. The left one stays zeroed and leaves no trace in the
  // text: 104 for arithmetic, 6 for negate, then directly the operand 101\2\5.
  QZAssignStruct negate{};
  negate.assignType = QZ_ASSIGN_TYPE_ARITH;
  negate.u.arithOp = static_cast<QZArithOpAssignStruct *>(calloc(1, sizeof(QZArithOpAssignStruct)));
  negate.u.arithOp->operation = QZ_ARITH_OP_NEGATE;
  negate.u.arithOp->operandRight.assignType = QZ_ASSIGN_TYPE_VALUE;
  negate.u.arithOp->operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  negate.u.arithOp->operandRight.u.value.u.intVal = 5;
  EXPECT_EQ(Build(&negate), "104\\6\\101\\2\\5\\");
  FreeQZAssignStruct(&negate, QZ_FALSE);

  // The pairs and their strings are on the stack or are literals, so this list must not go to
  // FreeQZFieldValueList. The text is the number of pairs, then field id, type and value for each
  // pair.
  QZFieldValueStruct pairs[2] = {};
  pairs[0].fieldId = 8;
  pairs[0].value.dataType = QZ_DATA_TYPE_CHAR;
  pairs[0].value.u.charVal = const_cast<char *>("hi");
  pairs[1].fieldId = 7;
  pairs[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  pairs[1].value.u.intVal = 2;
  QZFieldValueList list{2, pairs};
  char buffer[64];
  // Position is both input and output: writing starts there and it is moved past what was written.
  // It has to be set before the call and gives the length afterwards.
  QZULong32 position = 0;
  ASSERT_EQ(QZFieldValueListToText(&list, &position, sizeof buffer, buffer), 0);
  EXPECT_EQ(std::string(buffer, position), "2\\8\\4\\2\\hi\\7\\2\\2\\");

  // Value and code each carry a length, followed by the conversion date and the number of
  // functional currencies, both 0 here. That makes 2+6+2+4+2+2 = 18 characters.
  QZCurrencyStruct currency{};
  currency.value = const_cast<char *>("10.50");
  std::strcpy(currency.currencyCode, "USD");
  char *text = nullptr;
  ASSERT_EQ(ConvertQZCurrencyStructToString(&currency, &text), 0);
  EXPECT_STREQ(text, "5\\10.50\\3\\USD\\0\\0\\");
  EXPECT_EQ(std::strlen(text), 18u);
  free(text);
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_CURRENCY;
  value.u.currencyVal = &currency;
  // Inside a value the whole currency text is counted again, hence the 18 in front. The counted
  // part ends with its own separator and the value adds another, which is why two stand at the
  // end.
  EXPECT_EQ(ValueText(value), "12\\18\\5\\10.50\\3\\USD\\0\\0\\\\");
}

TEST_F(TextForm, EdgeCasesOfValues) {
  QZValueStruct v{};
  // A zeroed value has type 0 and is written as the type alone. The cases below go on using the
  // same v, so each one sets the type and the union member it needs.
  EXPECT_EQ(ValueText(v), "0\\");
  v.dataType = QZ_DATA_TYPE_CHAR;
  // A null string is written like an empty one: length 0, nothing, and the closing separator.
  EXPECT_EQ(ValueText(v), "4\\0\\\\");
  QZByteList bytes{3, 0, nullptr};
  v.dataType = QZ_DATA_TYPE_BYTES;
  v.u.byteListVal = &bytes;
  // The list's own type, 3, is kept although there are no bytes. Only the count is 0.
  EXPECT_EQ(ValueText(v), "9\\3\\0\\\\");
  v.dataType = QZ_DATA_TYPE_COORDS;
  v.u.coordListVal = nullptr;
  EXPECT_EQ(ValueText(v), "41\\0\\\\");
  v.dataType = QZ_DATA_TYPE_REAL;
  v.u.realVal = 1.0 / 3.0;
  // Reals are written with ten digits here, so reading the text does not give back exactly 1.0 /
  // 3.0. This is why round trips compare texts and not numbers.
  EXPECT_EQ(ValueText(v), "3\\0.3333333333\\");
  v.dataType = QZ_DATA_TYPE_TIME;
  v.u.timeVal = -1;
  // Times are written unsigned: -1 becomes 4294967295, which is 2^32 - 1.
  EXPECT_EQ(ValueText(v), "7\\4294967295\\");
  int rc = 0;
  v.dataType = 20;
  ValueText(v, &rc);
  // The writer reports an unknown type with 110. The reader answers the same type 20 with 402, as
  // the table of refused texts shows, so the two codes must not be mixed up.
  EXPECT_EQ(rc, 110);

  /* Texts that read back to themselves. */
  const char *same[] = {
      "0\\",
      "4\\3\\a\\b\\",
      "4\\0\\\\",
      "2\\-7\\",
      "7\\4294967295\\",
      "3\\0.3333333333\\",
      "9\\3\\0\\\\",
      "9\\1\\3\\00ff7a\\",
      "41\\0\\\\",
      "41\\2\\1\\-2\\3\\4\\",
      "11\\10\\4\\a.txt\\",
      "12\\18\\5\\10.50\\3\\USD\\0\\0\\\\",
      "12\\0\\\\",
      "12\\30\\4\\1.00\\3\\EUR\\99\\1\\3\\2.0\\3\\USD\\\\",
      "10\\6\\-12.50\\",
  };
  for (const char *text : same) {
    EXPECT_EQ(ValueRoundTrip(text, &rc), text);
    EXPECT_EQ(rc, 0) << text;
  }
  /* Refused texts. */
  struct Bad {
    const char *text;
    int rc;
  } bad[] = {
      {"4\\5\\abc\\", 402},       {"4\\3\\abcd", 402},        {"9\\1\\2\\0g\\", 402},
      {"9\\1\\2\\00", 402},       {"2\\99999999999\\", 402},  {"2\\-2147483649\\", 402},
      {"20\\1\\", 402},           {"44\\1\\", 110},           {"x\\", 402},
      {"12\\5\\5\\1.0\\\\", 402}, {"12\\9\\3\\1.0\\9\\\\", 402}, {"41\\1\\2\\", 402},
      {"2", 402},
  };
  // The cases include a length that runs past the end, a missing closing separator, a digit that
  // is not hexadecimal, numbers just outside 32 bits such as -2147483649, and a coordinate without
  // its second number. Type 44 is answered with 110, the other entries with 402.
  for (const Bad &b : bad) {
    ValueRoundTrip(b.text, &rc);
    EXPECT_EQ(rc, b.rc) << b.text;
  }
  // The refused texts above may have left a message in the same buffer, so it is cleared to be
  // sure the one checked comes from the next call. The message quotes the text from behind the
  // type, beginning with the bad length 9.
  std::snprintf(session_->parseErrorText, sizeof session_->parseErrorText, "%s", "");
  ValueRoundTrip("4\\9\\ab\\", &rc);
  EXPECT_STREQ(session_->parseErrorText, "(value format -- 9\\ab\\)");
}

TEST_F(TextForm, WidenedReadersReadWhatWritersWrite) {
  int rc = 0;
  /* A value set with no values. */
  const std::string set = "4\\1\\1\\8\\5\\0\\";
  const char *cursor = set.c_str();
  QZQualifierStruct q;
  // Tag 5 is a value set and the 0 after it is the number of values. The reader has to stop right
  // there: with no values, no further separator follows the count.
  ASSERT_EQ(LoadQualifierStruct(&cursor, &q), 0);
  EXPECT_EQ(*cursor, '\0');
  EXPECT_EQ(Build(&q), set);
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* A currency text on its own, and inside a value. */
  QZCurrencyStruct currency;
  // This reader takes the text itself and not a cursor, so the caller does not learn where it
  // stopped. It accepts the text both with and without the extra separator that closes a currency
  // inside a value.
  EXPECT_EQ(LoadQZCurrencyStruct("5\\10.50\\3\\USD\\0\\0\\", &currency), 0);
  EXPECT_STREQ(currency.value, "10.50");
  EXPECT_STREQ(currency.currencyCode, "USD");
  FreeQZCurrencyStruct(&currency, QZ_FALSE);
  EXPECT_EQ(LoadQZCurrencyStruct("5\\10.50\\3\\USD\\0\\0\\\\", &currency), 0);
  FreeQZCurrencyStruct(&currency, QZ_FALSE);
  // A currency code has three characters, so a length of 4 is refused even though the four
  // characters are there. After a failure value is null and nothing is left to free.
  EXPECT_EQ(LoadQZCurrencyStruct("5\\10.50\\4\\USDX\\0\\0\\", &currency), 402);
  EXPECT_EQ(currency.value, nullptr);

  /* An attachment followed by more pairs of a field-value list. */
  const std::string list = "3\\2\\11\\10\\4\\a.txt\\2\\2\\5\\9\\11\\1\\1\\b\\";
  cursor = list.c_str();
  QZFieldValueList pairs;
  ASSERT_EQ(LoadFieldValueList(&cursor, &pairs), 0);
  // Unlike the readers for qualifiers, values and assignments, this one leaves the cursor where it
  // was. Code that needs the end of the list cannot get it from here.
  EXPECT_EQ(cursor, list.c_str());
  ASSERT_EQ(pairs.numItems, 3u);
  EXPECT_STREQ(pairs.fieldValueList[0].value.u.attachVal->name, "a.txt");
  EXPECT_EQ(pairs.fieldValueList[1].fieldId, 2u);
  EXPECT_EQ(pairs.fieldValueList[1].value.u.intVal, 5);
  char buffer[256];
  QZULong32 position = 0;
  ASSERT_EQ(QZFieldValueListToText(&pairs, &position, sizeof buffer, buffer), 0);
  EXPECT_EQ(std::string(buffer, position), list);
  FreeQZFieldValueList(&pairs, QZ_FALSE);
  /* What follows an attachment's name belongs to the enclosing item, even
   * when it could pass for a location and a buffer. */
  const std::string followed = "11\\5\\2\\b.bin\\2\\abcd\\";
  cursor = followed.c_str();
  QZValueStruct value;
  ASSERT_EQ(LoadValueStruct(&cursor, &value), 0);
  EXPECT_STREQ(cursor, "2\\abcd\\");
  EXPECT_EQ(value.u.attachVal->loc.u.buf.buffer, nullptr);
  FreeQZValueStruct(&value, QZ_FALSE);

  /* Value assignments of byte lists, unsigned numbers and coordinates. */
  const char *assignments[] = {"101\\9\\7\\2\\beef\\\\", "101\\9\\0\\0\\\\\\", "101\\40\\4294967295\\",
                               "101\\41\\1\\-3\\4\\", "101\\41\\0\\\\"};
  for (const char *text : assignments) {
    EXPECT_EQ(AssignRoundTrip(text, &rc), text);
    EXPECT_EQ(rc, 0) << text;
  }
  /* A malformed currency inside a value or an assignment is reported. */
  ValueRoundTrip("12\\6\\9\\1.0\\\\", &rc);
  EXPECT_EQ(rc, 402);
  AssignRoundTrip("101\\12\\6\\9\\1.0\\\\", &rc);
  EXPECT_EQ(rc, 402);
}

// The text form is a file format: reals are written and read with "." as
// the decimal point whatever the process locale.
TEST_F(TextForm, RealsIgnoreTheProcessLocale) {
  // Both locales use a comma as the decimal point, so a number formatted or parsed by the plain C
  // functions would come out as 2,5 or stop at the point.
  for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (!qztest::HaveLocale(name)) QZ_SKIP_LOCALE("no " << name << " locale");
    qztest::ScopedLocale locale(name);
    ASSERT_TRUE(locale.ok());
    QZValueStruct v{};
    v.dataType = QZ_DATA_TYPE_REAL;
    v.u.realVal = 2.5;
    EXPECT_EQ(ValueText(v), "3\\2.5\\") << name;
    int rc = -1;
    EXPECT_EQ(ValueRoundTrip("3\\2.5\\", &rc), "3\\2.5\\") << name;
    EXPECT_EQ(rc, 0);
    const char *cursor = "3\\0.25";
    QZAssignStruct a;
    ASSERT_EQ(LoadQZAssignStruct(&cursor, &a, 11), 0);
    // An exact comparison is fine because 0.25, like 2.5 above, has an exact binary form. The text
    // read here is in the older form, without a kind and without a closing separator.
    EXPECT_EQ(a.u.value.u.realVal, 0.25) << name;
    FreeQZAssignStruct(&a, QZ_FALSE);
    char buffer[QZ_VALUE_TEXT_BUFFER_SIZE];
    char *text = nullptr;
    QZBoolean mustFree = QZ_FALSE;
    ASSERT_EQ(QZValueStructAsciiPtr(&v, 1, buffer, &text, &mustFree), 0);
    EXPECT_STREQ(text, "2.5") << name;
  }
}

// Builds an attachment that FreeQZValueStruct can release: structure and name are on the heap. The
// location says "buffer", but the buffer pointer stays null from calloc; the text form carries the
// sizes and the name, not the contents.
QZValueStruct Attachment(const char *name, QZLong32 origSize, QZLong32 compSize) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_ATTACH;
  v.u.attachVal = static_cast<QZAttachStruct *>(calloc(1, sizeof(QZAttachStruct)));
  v.u.attachVal->name = strdup(name);
  v.u.attachVal->origSize = origSize;
  v.u.attachVal->compSize = compSize;
  v.u.attachVal->loc.locType = QZ_LOC_BUFFER;
  return v;
}

// Attachments read back as written: an item after one is never taken as its
// buffer, and names holding the separator are counted like other texts.
TEST_F(TextForm, AttachmentsReadBackAsWritten) {
  QZValueStruct currency{};
  currency.dataType = QZ_DATA_TYPE_CURRENCY;
  currency.u.currencyVal = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
  currency.u.currencyVal->value = strdup("10.50");
  std::strcpy(currency.u.currencyVal->currencyCode, "USD");
  // Both values move into the tree and are released with it, so neither is freed separately. The
  // sizes are chosen to tempt the reader: after the name come operand tag 2 and type 12, which
  // look like a location and one byte in hexadecimal, matching the compressed size 1.
  QZQualifierStruct *q = Rel(QZ_REL_OP_EQUAL, qzt::ValueOf<QZFieldValueOrArithStruct>(Attachment("a.txt", 10, 1)),
                             qzt::ValueOf<QZFieldValueOrArithStruct>(currency));
  std::string text = Build(q);
  EXPECT_EQ(text, "4\\1\\2\\11\\10\\1\\a.txt\\2\\12\\18\\5\\10.50\\3\\USD\\0\\0\\\\");
  const char *cursor = text.c_str();
  QZQualifierStruct back;
  ASSERT_EQ(LoadQualifierStruct(&cursor, &back), 0);
  EXPECT_EQ(*cursor, '\0');
  EXPECT_EQ(back.u.relOp->operandRight.u.value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CURRENCY));
  EXPECT_EQ(Build(&back), text);
  FreeQZQualifierStruct(&back, QZ_FALSE);
  FreeQZQualifierStruct(q, QZ_TRUE);

  for (const char *name : {"C:\\dir\\a.txt", "\\", "x\\\\", "caf\xC3\xA9\\\xE2\x82\xAC.txt"}) {
    QZValueStruct v = Attachment(name, 7, 3);
    // A name that holds the separator is written with its length, added to the compressed size
    // after a colon. Names without a separator have no length.
    std::string written = ValueText(v);
    int rc = -1;
    EXPECT_EQ(ValueRoundTrip(written + "0\\", &rc), written) << written;
    EXPECT_EQ(rc, 0) << written;
    cursor = written.c_str();
    QZValueStruct read;
    ASSERT_EQ(LoadValueStruct(&cursor, &read), 0) << written;
    EXPECT_STREQ(read.u.attachVal->name, name);
    EXPECT_EQ(read.u.attachVal->compSize, 3);
    FreeQZValueStruct(&read, QZ_FALSE);
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_VALUE;
    // This copies the structure but not the attachment behind it, so v and a now point to the same
    // memory. Freeing a releases it; freeing v as well would be a double free.
    a.u.value = v;
    std::string assigned = Build(&a);
    EXPECT_EQ(AssignRoundTrip(assigned, &rc), assigned);
    EXPECT_EQ(rc, 0) << assigned;
    FreeQZAssignStruct(&a, QZ_FALSE);
  }
  QZValueStruct plain = Attachment("C:\\x", 1, 2);
  // Here 1 is the original size, 2 the compressed size and 4 the number of characters in C:\x.
  EXPECT_EQ(ValueText(plain), "11\\1\\2:4\\C:\\x\\");
  FreeQZValueStruct(&plain, QZ_FALSE);
  /* A long name in an assignment reads as it does in a value. */
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value = Attachment(std::string(300, 'n').c_str(), 1, 1);
  std::string assigned = Build(&a);
  int rc = -1;
  EXPECT_EQ(AssignRoundTrip(assigned, &rc), assigned);
  EXPECT_EQ(rc, 0);
  FreeQZAssignStruct(&a, QZ_FALSE);
}

// Writers write only what the readers read again: what the readers used to
// refuse either reads now or is refused by the writer with the reader's
// error.
TEST_F(TextForm, WritersWriteOnlyWhatReadersRead) {
  int rc = -1;
  /* A filter-API service name as long as the structure holds. */
  for (size_t length : {64u, 65u, 200u, 254u}) {
    QZAssignStruct a{};
    a.assignType = QZ_ASSIGN_TYPE_FILTER_API;
    a.u.filterApi = static_cast<QZAssignFilterApiStruct *>(calloc(1, sizeof(QZAssignFilterApiStruct)));
    // No terminator is written: the zeros from calloc after the name serve as one. The longest
    // case, 254 characters, must therefore stay below the size of serviceName.
    std::memset(a.u.filterApi->serviceName, 's', length);
    std::string text = Build(&a, &rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(AssignRoundTrip(text, &rc), text);
    EXPECT_EQ(rc, 0) << length;
    FreeQZAssignStruct(&a, QZ_FALSE);
  }
  /* A functional currency without a code. */
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CURRENCY;
  v.u.currencyVal = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
  v.u.currencyVal->value = strdup("1.00");
  std::strcpy(v.u.currencyVal->currencyCode, "EUR");
  v.u.currencyVal->funcCurrencyList.numItems = 1;
  v.u.currencyVal->funcCurrencyList.funcCurrencyList =
      static_cast<QZFuncCurrencyStruct *>(calloc(1, sizeof(QZFuncCurrencyStruct)));
  // The code of this functional currency stays empty. Writer and reader have to agree on an empty
  // code here, although a main code of four characters is refused.
  v.u.currencyVal->funcCurrencyList.funcCurrencyList[0].value = strdup("2.00");
  std::string text = ValueText(v, &rc);
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(ValueRoundTrip(text, &rc), text);
  EXPECT_EQ(rc, 0) << text;
  FreeQZValueStruct(&v, QZ_FALSE);

  /* A text the lengths code set cannot represent. */
  session_->clientCodeSet = QZ_CS_UTF8;
  // From here on lengths are counted as the text would have them in Windows-1252. For Japanese
  // characters there is no such count, so the writer gives up with 402 instead of writing a length
  // that no reader could use.
  session_->lengthCodeSet = QZ_CS_WIN1252;
  QZValueStruct japanese{};
  japanese.dataType = QZ_DATA_TYPE_CHAR;
  japanese.u.charVal = const_cast<char *>("\xE6\x97\xA5\xE6\x9C\xAC");
  ValueText(japanese, &rc);
  EXPECT_EQ(rc, 402);
  QZAssignStruct process{};
  process.assignType = QZ_ASSIGN_TYPE_PROCESS;
  process.u.process = const_cast<char *>("echo \xE6\x97\xA5");
  Build(&process, &rc);
  EXPECT_EQ(rc, 402);
  // Turns the separate counting off again, so that the error codes below come from the cases
  // themselves and not from a conversion.
  session_->lengthCodeSet = -1;

  /* A process command longer than any reader takes; an empty SQL command;
   * an assignment of no kind inside a function. */
  std::string longCommand(300, 'x');
  // The command belongs to the std::string, so this assignment must not be passed to
  // FreeQZAssignStruct. Its 300 characters give 117, the same code the reader gives for a command
  // length of 256.
  process.u.process = &longCommand[0];
  Build(&process, &rc);
  EXPECT_EQ(rc, 117);
  QZAssignStruct sql{};
  sql.assignType = QZ_ASSIGN_TYPE_SQL;
  sql.u.sql = static_cast<QZAssignSQLStruct *>(calloc(1, sizeof(QZAssignSQLStruct)));
  // Both options get valid numbers, which leaves the missing command as the one reason for the
  // refusal. The reader answers an empty command with 402 too.
  sql.u.sql->noMatchOption = 1;
  sql.u.sql->multiMatchOption = 1;
  Build(&sql, &rc);
  EXPECT_EQ(rc, 402);
  FreeQZAssignStruct(&sql, QZ_FALSE);
  QZAssignStruct function{};
  function.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  function.u.function = static_cast<QZFunctionAssignStruct *>(calloc(1, sizeof(QZFunctionAssignStruct)));
  function.u.function->functionCode = 1;
  function.u.function->parameterList.numItems = 1;
  // The parameter is zeroed, so its kind is 0. Written out it would start with 100, which
  // LoadQZAssignStruct refuses with 402.
  function.u.function->parameterList.assignList = static_cast<QZAssignStruct *>(calloc(1, sizeof(QZAssignStruct)));
  Build(&function, &rc);
  EXPECT_EQ(rc, 402);
  FreeQZAssignStruct(&function, QZ_FALSE);
  /* A functional currency code holding the separator that ends it. */
  QZCurrencyPartStruct part{};
  part.fieldId = 12;
  part.partTag = QZ_CURRENCY_PART_FUNCTIONAL;
  std::strcpy(part.currencyCode, "E\\R");
  QZFieldValueOrArithStruct operand{};
  operand.tag = QZ_FVA_CURRENCY_FIELD;
  operand.u.currencyField = &part;
  char buffer[64];
  QZULong32 position = 0;
  // The code in a currency part has no length in front and ends at the next separator, as in
  // 6\8\4\EUR\. With E\R a reader would stop after E and take R for the next item.
  EXPECT_EQ(QZFieldValueOrArithStructToText(&operand, &position, sizeof buffer, buffer), 402);
}

// A functional-currency count beyond 32 bits is a format error, not a huge
// allocation; a range error leaves no parse-error text.
TEST_F(TextForm, OversizedCountsAndRangeErrors) {
  QZCurrencyStruct currency;
  // 4294967297 is 2^32 + 1. Cut down to 32 bits it would be 1, and exactly one functional currency
  // follows, so a reader that did not check the range would accept this text without complaint.
  EXPECT_EQ(LoadQZCurrencyStruct("4\\1.00\\3\\EUR\\0\\4294967297\\1\\1\\3\\USD\\", &currency), 402);
  EXPECT_EQ(currency.value, nullptr);
  EXPECT_EQ(LoadQZCurrencyStruct("4\\1.00\\3\\EUR\\0\\9999999999\\1\\1\\3\\USD\\", &currency), 402);
  int rc = -1;
  for (const char *text : {"103\\256\\", "103\\3\\"}) {
    // Cleared for each text, so that an empty string afterwards shows that the reader wrote no
    // message. 117 is a range error, reported by its code alone.
    session_->parseErrorText[0] = '\0';
    AssignRoundTrip(text, &rc);
    EXPECT_EQ(rc, 117) << text;
    EXPECT_STREQ(session_->parseErrorText, "") << text;
  }
}

TEST_F(TextForm, QualifierEdgeCases) {
  int rc = -1;
  QZQualifierStruct empty{};
  // An empty qualifier is no error: the call succeeds and leaves the text pointer null. Callers
  // must be ready for success without a text.
  EXPECT_EQ(Build(&empty, &rc), "(null)");
  EXPECT_EQ(rc, 0);
  // The cast selects the overload for qualifiers.
  EXPECT_EQ(Build(static_cast<QZQualifierStruct *>(nullptr), &rc), "(null)");
  QZQualifierStruct notEmpty{};
  notEmpty.operation = QZ_COND_OP_NOT;
  notEmpty.u.notQual = &empty;
  EXPECT_EQ(Build(&notEmpty, &rc), "(null)");
  // Empty is allowed at the top only. As the operand of NOT it is refused with 142, the code the
  // reader gives for an unknown operation.
  EXPECT_EQ(rc, 142);

  /* A query operand whose server name has two-digit length. */
  auto *query = static_cast<QZQueryValueStruct *>(calloc(1, sizeof(QZQueryValueStruct)));
  std::strcpy(query->schema, "Other Form");
  std::strcpy(query->server, "server.example");
  query->valueField = 536870913;
  query->multiMatchCode = 2;
  // The query and its qualifier hang from the operand and so from q; the one call with QZ_TRUE at
  // the end releases them together.
  query->qualifier = Rel(QZ_REL_OP_LIKE, Field(8), Char("%x%"));
  QZFieldValueOrArithStruct in{};
  in.tag = QZ_FVA_QUERY;
  in.u.queryValue = query;
  QZQualifierStruct *q = Rel(QZ_REL_OP_IN, Field(1), in);
  std::string text = Build(q);
  // Tag 53 opens the query: schema with length 10, server with length 14, the value field, and 2
  // for several matches. The qualifier of the query follows in the same form as an outer one,
  // beginning with 4\7 for a relation with LIKE.
  EXPECT_EQ(text, "4\\8\\1\\1\\53\\10\\Other Form\\14\\server.example\\536870913\\2\\4\\7\\1\\8\\2\\4\\3\\%x%\\");
  const char *cursor = text.c_str();
  QZQualifierStruct back;
  ASSERT_EQ(LoadQualifierStruct(&cursor, &back), 0);
  EXPECT_EQ(Build(&back), text);
  FreeQZQualifierStruct(&back, QZ_FALSE);
  FreeQZQualifierStruct(q, QZ_TRUE);

  struct Bad {
    const char *text;
    int rc;
  } bad[] = {
      {"6\\", 142},          {"4\\9\\1\\1\\1\\1\\", 144}, {"4\\1\\3\\7\\1\\1\\1\\1\\", 146},
      {"4\\1\\7\\", 148},    {"4\\1\\4\\1\\3\\1\\1\\", 170}, {"1\\4\\1\\1\\1\\", 402},
      {"x", 402},            {"4\\1\\1\\1\\1", 402},
  };
  // The code tells which level was wrong: 142 the operation, 144 the relation, 146 the arithmetic
  // operator, 148 the operand tag, 170 the status history; 402 means that the text itself is
  // broken. After each failure operation is 0, so nothing has to be freed.
  for (const Bad &b : bad) {
    cursor = b.text;
    QZQualifierStruct failed;
    EXPECT_EQ(LoadQualifierStruct(&cursor, &failed), b.rc) << b.text;
    EXPECT_EQ(failed.operation, 0u) << b.text;
  }
  EXPECT_EQ(LoadQualifierStruct(nullptr, &back), 233);
}

TEST_F(TextForm, AssignmentForms) {
  int rc = 0;
  const char *same[] = {
      "102\\6\\server\\4\\Form\\1\\536870913\\4\\1\\1\\7\\2\\2\\3\\1\\1\\",
      "102\\0\\\\0\\\\6\\8\\4\\EUR\\0\\2\\3\\",
      "102\\0\\\\0\\\\4\\3 2\\0\\1\\1\\",
      "103\\8\\ls -l \\x\\",
      "103\\0\\\\",
      "104\\1\\101\\2\\1\\102\\0\\\\0\\\\1\\8\\0\\1\\1\\",
      "105\\3\\2\\101\\4\\1\\a\\101\\2\\1\\",
      "105\\7\\0\\",
      "106\\3\\svc\\0\\\\2\\0\\\\3\\cmd\\1\\i\\",
      "107\\0\\\\8\\select 1\\1\\2\\1\\",
      "108\\3\\svc\\1\\101\\0\\2\\",
      "101\\12\\18\\5\\10.50\\3\\USD\\0\\0\\\\",
      "101\\11\\3\\3\\c.txt\\",
  };
  // The first entry reads: 102 a field assignment, 6\server and 4\Form with their lengths,
  // 1\536870913 the field, 4\1\1\7\2\2\3 the qualifier "field 7 = 3", then the two match options.
  // A single 0 in place of the qualifier means that there is none.
  for (const char *text : same) {
    EXPECT_EQ(AssignRoundTrip(text, &rc), text);
    EXPECT_EQ(rc, 0) << text;
  }
  struct Bad {
    const char *text;
    int rc;
  } bad[] = {
      {"100\\", 402},         {"109\\", 402},          {"x", 233},
      {"103\\256\\", 117},    {"103\\3\\", 117},       {"105\\51\\0\\", 230},
      {"105\\0\\0\\", 230},   {"106\\0\\\\0\\\\4\\", 239}, {"107\\0\\\\1\\x\\1\\5\\1\\", 259},
      {"107\\0\\\\1\\x\\1\\1\\5\\", 260}, {"107\\0\\\\0\\\\1\\1\\1\\", 402},
      {"102\\0\\\\0\\\\2\\", 194}, {"102\\0\\\\0\\\\1\\8\\0\\9\\1\\", 259},
      {"102\\0\\\\0\\\\1\\8\\0\\1\\8\\", 260}, {"104\\7\\", 146}, {"101\\20\\1\\", 402},
  };
  // Several entries lie just outside a limit: kinds 100 and 109 around 101 to 108, function codes
  // 0 and 51 around 1 to 50, action 4 after 3. The limit for several matches depends on the kind:
  // 5 is refused for SQL, while a field assignment takes up to 7 and refuses 8.
  for (const Bad &b : bad) {
    AssignRoundTrip(b.text, &rc);
    EXPECT_EQ(rc, b.rc) << b.text;
  }
  /* The older form: the rest of the text is the value. */
  const char *cursor = "4\\hello";
  QZAssignStruct a;
  // The text starts with the value type 4 and not with a kind above 100. There is no length, so a
  // string in this form runs to the end of the text and nothing can follow it.
  ASSERT_EQ(LoadQZAssignStruct(&cursor, &a, 11), 0);
  EXPECT_EQ(a.assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_VALUE));
  EXPECT_STREQ(a.u.value.u.charVal, "hello");
  EXPECT_EQ(*cursor, '\0');
  FreeQZAssignStruct(&a, QZ_FALSE);
  /* Level 2 field assignments end after their qualifier. */
  cursor = "102\\0\\\\0\\\\1\\8\\0\\";
  // At level 11 two more numbers, the match options, would follow the 0 of the empty qualifier.
  ASSERT_EQ(LoadQZAssignStruct(&cursor, &a, 2), 0);
  EXPECT_EQ(*cursor, '\0');
  FreeQZAssignStruct(&a, QZ_FALSE);
}

TEST_F(TextForm, NewlineRulesOfSomeDatabases) {
  std::snprintf(databaseType, sizeof databaseType, "%s", "SQL Server");
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = const_cast<char *>("\nx\\\ry");
  // A blank goes in before a line break at the start of the text and before one that follows a
  // separator. The five characters become seven, and the length counts the blanks.
  EXPECT_EQ(ValueText(v), "4\\7\\ \nx\\ \ry\\");
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value = v;
  std::string text = Build(&a);
  // In an assignment just the leading line break gets a blank, so the same text has length 6. The
  // reader takes that blank out again, and the string compared below is the original one.
  EXPECT_EQ(text, "101\\4\\6\\ \nx\\\ry\\");
  int rc = 0;
  const char *cursor = text.c_str();
  QZAssignStruct back;
  ASSERT_EQ(LoadQZAssignStruct(&cursor, &back, 11), 0);
  EXPECT_STREQ(back.u.value.u.charVal, "\nx\\\ry");
  FreeQZAssignStruct(&back, QZ_FALSE);
  (void)rc;
  char *copy = nullptr;
  // Here the line break follows an ordinary character and nothing has to change. Success with a
  // null copy tells the caller to go on using its own string.
  EXPECT_EQ(ConvertUnstorableChar("plain\ntext", &copy), 0);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(TextForm, LengthsInAnotherCodeSet) {
  session_->clientCodeSet = QZ_CS_UTF8;
  session_->lengthCodeSet = QZ_CS_WIN1252;
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = const_cast<char *>("h\xC3\xA9llo\\");
  std::string text = ValueText(v);
  // The text has six characters in Windows-1252 but seven bytes in UTF-8, because the accented
  // letter takes two. The length written is 6; the last separator but one belongs to the text.
  EXPECT_EQ(text, "4\\6\\h\xC3\xA9llo\\\\");
  std::string list = "2\\1\\" + text + "2\\2\\5\\";
  const char *cursor = list.c_str();
  QZFieldValueList pairs;
  // A reader that counted bytes would stop after the o and take the text's own separator for the
  // closing one. It would lose a character and start the second pair in the wrong place, which is
  // what the checks on pair 1 would show.
  ASSERT_EQ(LoadFieldValueList(&cursor, &pairs), 0);
  ASSERT_EQ(pairs.numItems, 2u);
  EXPECT_STREQ(pairs.fieldValueList[0].value.u.charVal, "h\xC3\xA9llo\\");
  EXPECT_EQ(pairs.fieldValueList[1].value.u.intVal, 5);
  FreeQZFieldValueList(&pairs, QZ_FALSE);
  /* A length beyond the text is refused. */
  const char *tooLong = "4\\9\\h\xC3\xA9llo\\";
  QZValueStruct value;
  EXPECT_EQ(LoadValueStruct(&tooLong, &value), 402);
  FreeQZValueStruct(&value, QZ_FALSE);
  int position = 0, error = 0;
  // Two units of Windows-1252 are two accented letters, which take four bytes in UTF-8. With UTF-8
  // on both sides three bytes would split the second letter, so the result goes back to 2, the end
  // of the last whole character.
  EXPECT_EQ(ForApiGetSerializedFieldLength(QZ_CS_WIN1252, QZ_CS_UTF8, "\xC3\xA9\xC3\xA9x", 2, &position, &error), 4);
  EXPECT_EQ(ForApiGetSerializedFieldLength(QZ_CS_UTF8, QZ_CS_UTF8, "\xC3\xA9\xC3\xA9x", 3, &position, &error), 2);
  EXPECT_EQ(GetExportLength("\xC3\xA9"), 1);
}

TEST_F(TextForm, DeeplyNestedTextsAreRefused) {
  std::string nots;
  for (int i = 0; i < 100000; ++i) nots += "3\\";
  nots += "5\\1\\";
  const char *cursor = nots.c_str();
  QZQualifierStruct q;
  EXPECT_EQ(LoadQualifierStruct(&cursor, &q), 402);
  EXPECT_EQ(q.operation, 0u);
  EXPECT_STREQ(session_->parseErrorText, "(nesting too deep)");
  std::string negates = "4\\1\\1\\1\\";
  for (int i = 0; i < 100000; ++i) negates += "3\\6\\";
  negates += "1\\2\\";
  cursor = negates.c_str();
  EXPECT_EQ(LoadQualifierStruct(&cursor, &q), 402);
  std::string assignments;
  for (int i = 0; i < 100000; ++i) assignments += "104\\6\\";
  assignments += "101\\2\\1\\";
  cursor = assignments.c_str();
  QZAssignStruct a;
  EXPECT_EQ(LoadQZAssignStruct(&cursor, &a, 11), 402);
  FreeQZAssignStruct(&a, QZ_FALSE);
  /* Nesting within the bound still reads. */
  std::string fine;
  for (int i = 0; i < 5000; ++i) fine += "3\\";
  fine += "5\\1\\";
  cursor = fine.c_str();
  ASSERT_EQ(LoadQualifierStruct(&cursor, &q), 0);
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

/* A relational operation "field 1 = - - ... - 1" with `n` negations. */
QZQualifierStruct *NegationChain(int n) {
  // Built from the inside out in a loop, so making 200000 levels takes no stack.
  QZFieldValueOrArithStruct acc = Int(1);
  for (int i = 0; i < n; ++i) {
    auto *op = static_cast<QZArithOpStruct *>(calloc(1, sizeof(QZArithOpStruct)));
    op->operation = QZ_ARITH_OP_NEGATE;
    op->operandRight = acc;
    // The operand now belongs to op, so acc is emptied before it becomes the operand that points
    // to op. Each level then has exactly one owner.
    acc = QZFieldValueOrArithStruct{};
    acc.tag = QZ_FVA_ARITH;
    acc.u.arithOp = op;
  }
  return Rel(QZ_REL_OP_EQUAL, Field(1), acc);
}

// On a thread with a Java thread's stack, texts nesting deeper than the
// stack holds are refused, never overflow it; shallow ones still read, and
// the writers refuse what no reader there could read.
TEST_F(TextForm, DeepTextsOnASmallStack) {
  std::string nots, negates = "4\\1\\1\\1\\", assignments, shallow;
  for (int i = 0; i < 19999; ++i) nots += "3\\";
  nots += "5\\1\\";
  for (int i = 0; i < 19999; ++i) negates += "3\\6\\";
  negates += "2\\2\\1\\";
  for (int i = 0; i < 4999; ++i) assignments += "104\\6\\";
  assignments += "101\\2\\1\\";
  for (int i = 0; i < 100; ++i) shallow += "3\\";
  shallow += "5\\1\\";
  // Built on the test's own stack and freed there as well, further down. Only the writing takes
  // place on the small stack.
  QZQualifierStruct *deep = NegationChain(200000);
  // The codes start at -1 and the leftovers at 1, values that the checks below do not accept. A
  // call that was left out or did not clear its structure therefore cannot pass.
  int rcNots = -1, rcNegates = -1, rcAssign = -1, rcShallow = -1, rcWrite = -1;
  QZULong32 notsLeft = 1, negatesLeft = 1;
  // The lambda just stores results, and the checks follow once the thread is done. The structures
  // are freed inside it even after a refusal, so freeing a half-read structure must work on the
  // small stack too.
  ASSERT_TRUE(qztest::RunOnSmallStack([&] {
    const char *cursor = nots.c_str();
    QZQualifierStruct q;
    rcNots = LoadQualifierStruct(&cursor, &q);
    notsLeft = q.operation;
    FreeQZQualifierStruct(&q, QZ_FALSE);
    cursor = negates.c_str();
    rcNegates = LoadQualifierStruct(&cursor, &q);
    negatesLeft = q.operation;
    FreeQZQualifierStruct(&q, QZ_FALSE);
    cursor = assignments.c_str();
    QZAssignStruct a;
    rcAssign = LoadQZAssignStruct(&cursor, &a, 11);
    FreeQZAssignStruct(&a, QZ_FALSE);
    cursor = shallow.c_str();
    rcShallow = LoadQualifierStruct(&cursor, &q);
    FreeQZQualifierStruct(&q, QZ_FALSE);
    char *text = nullptr;
    rcWrite = BuildQualifierStructText(deep, &text);
    // free accepts the null pointer that a refused write leaves.
    free(text);
  }));
  FreeQZQualifierStruct(deep, QZ_TRUE);
  EXPECT_EQ(rcNots, 402);
  EXPECT_EQ(notsLeft, 0u);
  EXPECT_EQ(rcNegates, 402);
  EXPECT_EQ(negatesLeft, 0u);
  EXPECT_EQ(rcAssign, 402);
  EXPECT_EQ(rcShallow, 0);
  EXPECT_EQ(rcWrite, 402);
  /* On any thread, nothing deeper than the readers read is written. */
  char *text = nullptr;
  // 30000 levels are refused on an ordinary stack as well, while 5000 are read in the test above.
  // The text pointer has to stay null after the refusal.
  QZQualifierStruct *tooDeep = NegationChain(30000);
  EXPECT_EQ(BuildQualifierStructText(tooDeep, &text), 402);
  EXPECT_EQ(text, nullptr);
  FreeQZQualifierStruct(tooDeep, QZ_TRUE);
}

TEST_F(TextForm, FieldValueListFailureLeavesItEmpty) {
  const char *cursor = "2\\8\\2\\1\\7\\2\\x\\";
  QZFieldValueList list;
  // The first pair, field 8 with the integer 1, is read before x fails as a number. The reader
  // must release that pair itself and report an empty list, because the caller does not free it
  // here.
  EXPECT_EQ(LoadFieldValueList(&cursor, &list), 402);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(list.fieldValueList, nullptr);
  cursor = "999999\\1\\2\\3\\";
  // The count promises 999999 pairs and the text holds one. The list has to come back empty,
  // whatever was set aside for it.
  EXPECT_EQ(LoadFieldValueList(&cursor, &list), 402);
  EXPECT_EQ(list.numItems, 0u);
}

TEST_F(TextForm, WritersNeverPassTheirCapacity) {
  QZQualifierStruct *q = Join(QZ_COND_OP_OR, Rel(QZ_REL_OP_EQUAL, Field(8), Char("a fairly long text value")),
                              Rel(QZ_REL_OP_LESS, Field(7), Int(-123456)));
  std::string full = Build(q);
  // Tries each capacity that is too small, from 0 up to one less than the full length, so the
  // writer runs out of room once at every position of the text.
  for (QZULong32 capacity = 0; capacity < full.size(); ++capacity) {
    std::string buffer(full.size() + 8, '#');
    QZULong32 position = 0;
    EXPECT_EQ(QZQualifierStructToText(q, &position, capacity, &buffer[0]), QZ_TEXT_NO_ROOM) << capacity;
    EXPECT_LE(position, capacity);
    // The buffer is longer than the text by eight characters and filled with #. From capacity on
    // nothing may have changed, so a single character written too far is found.
    EXPECT_EQ(buffer.substr(capacity), std::string(full.size() + 8 - capacity, '#')) << capacity;
  }
  FreeQZQualifierStruct(q, QZ_TRUE);
}

/* ---- generated trees ---- */

class Generator {
 public:
  /* `latin`: texts only of characters that Windows-1252 holds too. */
  explicit Generator(unsigned seed, bool latin = false) : rng_(seed), latin_(latin) {}
  // The numbers an mt19937 gives for a seed are fixed by the C++ standard, those of the standard
  // distributions are not. Taking the remainder keeps the trees the same on every platform. n must
  // be greater than 0.
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  // Makes a value of a random type with its data on the heap, so that FreeQZ* can release it.
  // Types without a case of their own get a number in intVal. Empty lists keep count 0 and a null
  // pointer.
  QZValueStruct Value() {
    QZValueStruct v{};
    static const QZULong32 types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 40, 41, 42, 43};
    v.dataType = types[Pick(sizeof types / sizeof types[0])];
    switch (v.dataType) {
      case 3: v.u.realVal = Pick(100000) / 7.0; break;
      case 4: case 5: case 10: case 42: case 43: v.u.charVal = strdup(Text().c_str()); break;
      case 11:
        v.u.attachVal = static_cast<QZAttachStruct *>(calloc(1, sizeof(QZAttachStruct)));
        v.u.attachVal->name = strdup((Text() + ".txt").c_str());
        v.u.attachVal->origSize = Pick(100);
        v.u.attachVal->compSize = Pick(7); /* small sizes once passed for a buffer's */
        v.u.attachVal->loc.locType = QZ_LOC_BUFFER;
        break;
      case 9: {
        v.u.byteListVal = static_cast<QZByteList *>(calloc(1, sizeof(QZByteList)));
        v.u.byteListVal->type = static_cast<QZULong32>(Pick(4));
        QZULong32 n = static_cast<QZULong32>(Pick(5));
        if (n > 0) {
          v.u.byteListVal->numItems = n;
          v.u.byteListVal->bytes = static_cast<unsigned char *>(malloc(n));
          for (QZULong32 i = 0; i < n; ++i) v.u.byteListVal->bytes[i] = static_cast<unsigned char>(Pick(256));
        }
        break;
      }
      case 12: {
        v.u.currencyVal = static_cast<QZCurrencyStruct *>(calloc(1, sizeof(QZCurrencyStruct)));
        v.u.currencyVal->value = strdup(std::to_string(Pick(100000)).c_str());
        std::strcpy(v.u.currencyVal->currencyCode, Pick(2) ? "USD" : "");
        v.u.currencyVal->conversionDate = Pick(1000);
        QZULong32 n = static_cast<QZULong32>(Pick(3));
        if (n > 0) {
          auto &f = v.u.currencyVal->funcCurrencyList;
          f.numItems = n;
          f.funcCurrencyList = static_cast<QZFuncCurrencyStruct *>(calloc(n, sizeof(QZFuncCurrencyStruct)));
          for (QZULong32 i = 0; i < n; ++i) {
            f.funcCurrencyList[i].value = strdup("1.5");
            std::strcpy(f.funcCurrencyList[i].currencyCode, Pick(3) ? "EUR" : "");
          }
        }
        break;
      }
      case 41: {
        QZULong32 n = static_cast<QZULong32>(Pick(3));
        v.u.coordListVal = static_cast<QZCoordList *>(calloc(1, sizeof(QZCoordList)));
        if (n > 0) {
          v.u.coordListVal->numItems = n;
          v.u.coordListVal->coordList = static_cast<QZCoordStruct *>(calloc(n, sizeof(QZCoordStruct)));
          for (QZULong32 i = 0; i < n; ++i) v.u.coordListVal->coordList[i] = {Pick(50) - 25, Pick(50)};
        }
        break;
      }
      default: v.u.intVal = Pick(2000000) - 1000000; break;
    }
    return v;
  }

  // Makes a random operand. Arithmetic is kind 6 and can come up only while depth is above 0,
  // which ends the recursion; kind 5 falls to the default, a plain value. Query operands are not
  // generated.
  QZFieldValueOrArithStruct Operand(int depth) {
    QZFieldValueOrArithStruct o{};
    int kind = Pick(depth > 0 ? 7 : 6);
    switch (kind) {
      case 0: o.tag = QZ_FVA_FIELD; o.u.fieldId = static_cast<QZULong32>(Pick(1000)); break;
      case 1: o.tag = QZ_FVA_STAT_HISTORY; o.u.statHistory = {static_cast<QZULong32>(Pick(5)), 1u + Pick(2)}; break;
      case 2: {
        o.tag = QZ_FVA_VALUE_SET;
        QZULong32 n = static_cast<QZULong32>(Pick(3));
        if (n > 0) {
          o.u.valueSet.numItems = n;
          o.u.valueSet.valueList = static_cast<QZValueStruct *>(calloc(n, sizeof(QZValueStruct)));
          for (QZULong32 i = 0; i < n; ++i) o.u.valueSet.valueList[i] = Value();
        }
        break;
      }
      case 3: {
        o.tag = QZ_FVA_CURRENCY_FIELD;
        o.u.currencyField = static_cast<QZCurrencyPartStruct *>(calloc(1, sizeof(QZCurrencyPartStruct)));
        o.u.currencyField->fieldId = 12;
        o.u.currencyField->partTag = static_cast<QZULong32>(Pick(5));
        // The code is set for part tag 4 alone, because the text carries a code for that tag only.
        // One set for another tag would be lost in the round trip.
        if (o.u.currencyField->partTag == 4) std::strcpy(o.u.currencyField->currencyCode, "JPY");
        break;
      }
      case 4: o.tag = QZ_FVA_LOCAL_VARIABLE; o.u.variable = static_cast<QZULong32>(Pick(10)); break;
      case 6: {
        o.tag = QZ_FVA_ARITH;
        o.u.arithOp = static_cast<QZArithOpStruct *>(calloc(1, sizeof(QZArithOpStruct)));
        o.u.arithOp->operation = 1u + Pick(6);
        // For a negation the left operand stays zeroed, as the text has no place for it.
        if (o.u.arithOp->operation != QZ_ARITH_OP_NEGATE) o.u.arithOp->operandLeft = Operand(depth - 1);
        o.u.arithOp->operandRight = Operand(depth - 1);
        break;
      }
      default: o.tag = QZ_FVA_VALUE; o.u.value = Value(); break;
    }
    return o;
  }

  // At depth 0 the kind is always 1, a value, so the recursion through arithmetic, functions and
  // filter-API inputs ends. The option and code ranges below stay within what the reader accepts,
  // since a refusal would count as a failure.
  QZAssignStruct Assign(int depth) {
    QZAssignStruct a{};
    a.assignType = 1u + Pick(depth > 0 ? 8 : 1);
    switch (a.assignType) {
      case QZ_ASSIGN_TYPE_VALUE:
        a.u.value = Value();
        break;
      case QZ_ASSIGN_TYPE_FIELD: {
        auto *f = static_cast<QZAssignFieldStruct *>(calloc(1, sizeof(QZAssignFieldStruct)));
        std::strcpy(f->server, Pick(2) ? "srv" : "");
        std::strcpy(f->schema, "Form");
        static const QZULong32 tags[] = {1, 4, 6};
        f->tag = tags[Pick(3)];
        if (f->tag == 1) f->u.fieldId = static_cast<QZULong32>(Pick(1000));
        if (f->tag == 4) f->u.statHistory = {static_cast<QZULong32>(Pick(5)), 1u + Pick(2)};
        if (f->tag == 6) {
          f->u.currencyField = static_cast<QZCurrencyPartStruct *>(calloc(1, sizeof(QZCurrencyPartStruct)));
          f->u.currencyField->partTag = static_cast<QZULong32>(Pick(5));
          if (f->u.currencyField->partTag == 4) std::strcpy(f->u.currencyField->currencyCode, "CHF");
        }
        if (Pick(2)) {
          QZQualifierStruct *q = Qualifier(1);
          // The qualifier is a member of f and not a pointer, so the node is copied and then just
          // its shell is freed. Its children now belong to f; FreeQZQualifierStruct here would
          // release them too early.
          f->qualifier = *q;
          free(q);
        }
        f->noMatchOption = 1u + Pick(4);
        f->multiMatchOption = 1u + Pick(7);
        a.u.field = f;
        break;
      }
      case QZ_ASSIGN_TYPE_PROCESS: a.u.process = strdup(Text().c_str()); break;
      case QZ_ASSIGN_TYPE_ARITH:
        a.u.arithOp = static_cast<QZArithOpAssignStruct *>(calloc(1, sizeof(QZArithOpAssignStruct)));
        a.u.arithOp->operation = 1u + Pick(6);
        if (a.u.arithOp->operation != QZ_ARITH_OP_NEGATE) a.u.arithOp->operandLeft = Assign(depth - 1);
        a.u.arithOp->operandRight = Assign(depth - 1);
        break;
      case QZ_ASSIGN_TYPE_FUNCTION: {
        a.u.function = static_cast<QZFunctionAssignStruct *>(calloc(1, sizeof(QZFunctionAssignStruct)));
        a.u.function->functionCode = 1u + Pick(50);
        QZULong32 n = static_cast<QZULong32>(Pick(3));
        if (n > 0) {
          a.u.function->parameterList.numItems = n;
          a.u.function->parameterList.assignList = static_cast<QZAssignStruct *>(calloc(n, sizeof(QZAssignStruct)));
          for (QZULong32 i = 0; i < n; ++i) a.u.function->parameterList.assignList[i] = Assign(depth - 1);
        }
        break;
      }
      case QZ_ASSIGN_TYPE_DDE:
        a.u.dde = static_cast<QZDDEStruct *>(calloc(1, sizeof(QZDDEStruct)));
        a.u.dde->serviceName = strdup("svc");
        a.u.dde->topic = strdup(Text().c_str());
        a.u.dde->action = 1u + Pick(3);
        a.u.dde->pathToProgram = strdup("");
        a.u.dde->command = strdup(Text().c_str());
        a.u.dde->item = strdup("item");
        break;
      case QZ_ASSIGN_TYPE_SQL:
        a.u.sql = static_cast<QZAssignSQLStruct *>(calloc(1, sizeof(QZAssignSQLStruct)));
        std::strcpy(a.u.sql->server, "db");
        a.u.sql->sqlCommand = strdup(("select " + Text()).c_str());
        a.u.sql->valueIndex = static_cast<QZULong32>(Pick(5));
        a.u.sql->noMatchOption = 1u + Pick(4);
        a.u.sql->multiMatchOption = 1u + Pick(4);
        break;
      default: {
        a.u.filterApi = static_cast<QZAssignFilterApiStruct *>(calloc(1, sizeof(QZAssignFilterApiStruct)));
        // Either a short name or one of 65 to 254 characters, to cover both sides of 64. The
        // temporary string lives until the end of the statement, so its pointer is valid during
        // the call.
        std::snprintf(a.u.filterApi->serviceName, sizeof a.u.filterApi->serviceName, "%s",
                      Pick(2) ? "Service" : std::string(static_cast<size_t>(65 + Pick(190)), 'S').c_str());
        QZULong32 n = static_cast<QZULong32>(Pick(3));
        if (n > 0) {
          a.u.filterApi->inputValues.numItems = n;
          a.u.filterApi->inputValues.assignList = static_cast<QZAssignStruct *>(calloc(n, sizeof(QZAssignStruct)));
          for (QZULong32 i = 0; i < n; ++i) a.u.filterApi->inputValues.assignList[i] = Assign(depth - 1);
        }
        a.u.filterApi->valueIndex = static_cast<QZULong32>(Pick(3));
        break;
      }
    }
    return a;
  }

  // Returns a heap node that the caller owns. At depth 0 just relations and field references are
  // possible, which ends the recursion. The operands of a relation have a depth of 2 of their own,
  // whatever is left here.
  QZQualifierStruct *Qualifier(int depth) {
    auto *q = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
    int kind = Pick(depth > 0 ? 5 : 2);
    if (kind == 0) {
      q->operation = QZ_COND_OP_REL_OP;
      q->u.relOp = static_cast<QZRelOpStruct *>(calloc(1, sizeof(QZRelOpStruct)));
      q->u.relOp->operation = 1u + Pick(8);
      q->u.relOp->operandLeft = Operand(2);
      q->u.relOp->operandRight = Operand(2);
    } else if (kind == 1) {
      q->operation = QZ_COND_OP_FROM_FIELD;
      q->u.fieldId = static_cast<QZULong32>(Pick(100));
    } else if (kind == 2) {
      q->operation = QZ_COND_OP_NOT;
      q->u.notQual = Qualifier(depth - 1);
    } else {
      q->operation = kind == 3 ? QZ_COND_OP_AND : QZ_COND_OP_OR;
      // AND and OR share the andQual member; operation tells them apart.
      q->u.andQual.operandLeft = Qualifier(depth - 1);
      q->u.andQual.operandRight = Qualifier(depth - 1);
    }
    return q;
  }

 private:
  std::string Text() {
    /* Whole characters, some of several bytes in UTF-8. */
    static const char *const alphabet[] = {"a", "b", "\\", " ", "\n", "'", "\"", "$", "%", "x", "9",
                                           "\xC3\xA9", "\xE2\x82\xAC", "\xE6\x97\xA5", "\xF0\x9F\x98\x80"};
    std::string s;
    int n = Pick(8);
    // The last two entries are the characters that Windows-1252 lacks, and latin_ cuts them off by
    // shortening the range. New entries that it does hold must go before them. The accented letter
    // and the euro sign stay in.
    const int size = static_cast<int>(sizeof alphabet / sizeof alphabet[0]) - (latin_ ? 2 : 0);
    for (int i = 0; i < n; ++i) s += alphabet[Pick(size)];
    return s;
  }
  std::mt19937 rng_;
  bool latin_;
};

/* Writes every generated tree and assignment, reads it and writes it again;
 * the second text must be the first. Returns the texts. */
std::vector<std::string> RoundTripGenerated(bool latin = false) {
  std::vector<std::string> texts;
  // The generators are made anew with fixed seeds on each call, so two calls with the same
  // argument give the same trees. The comparison between locales depends on this.
  Generator trees(20261216, latin);
  for (int i = 0; i < 300; ++i) {
    QZQualifierStruct *q = trees.Qualifier(4);
    int rc = 0;
    std::string text = Build(q, &rc);
    EXPECT_EQ(rc, 0);
    const char *cursor = text.c_str();
    QZQualifierStruct back;
    // EXPECT and not ASSERT, here and below: a fatal assertion returns without a value and does
    // not compile in a function that returns one.
    EXPECT_EQ(LoadQualifierStruct(&cursor, &back), 0) << text;
    EXPECT_EQ(*cursor, '\0') << text;
    EXPECT_EQ(Build(&back), text);
    FreeQZQualifierStruct(&back, QZ_FALSE);
    FreeQZQualifierStruct(q, QZ_TRUE);
    texts.push_back(text);
  }
  Generator assignments(4242, latin);
  for (int i = 0; i < 300; ++i) {
    QZAssignStruct a = assignments.Assign(3);
    int rc = 0;
    std::string text = Build(&a, &rc);
    EXPECT_EQ(rc, 0);
    const char *cursor = text.c_str();
    QZAssignStruct back;
    EXPECT_EQ(LoadQZAssignStruct(&cursor, &back, 11), 0) << text;
    EXPECT_EQ(*cursor, '\0') << text;
    EXPECT_EQ(Build(&back), text);
    FreeQZAssignStruct(&back, QZ_FALSE);
    FreeQZAssignStruct(&a, QZ_FALSE);
    texts.push_back(text);
  }
  return texts;
}

// Generated trees and assignments (attachments, currencies, reals, texts
// with multi-byte characters and separators) read back to the same
// structure, and their texts do not depend on the process locale.
TEST_F(TextForm, GeneratedTreesRoundTrip) {
  std::vector<std::string> inC = RoundTripGenerated();
  /* Lengths counted in another code set. */
  session_->clientCodeSet = QZ_CS_UTF8;
  session_->lengthCodeSet = QZ_CS_WIN1252;
  // Limited to characters of Windows-1252, because the writer refuses others with 402 while
  // lengths are counted in that code set. The texts are not compared with inC, as their lengths
  // and characters differ.
  RoundTripGenerated(true);
  // Must come before the locale runs, which are compared with texts made without separate
  // counting.
  session_->lengthCodeSet = -1;
  for (const char *name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (!qztest::HaveLocale(name)) QZ_SKIP_LOCALE("no " << name << " locale");
    qztest::ScopedLocale locale(name);
    ASSERT_TRUE(locale.ok());
    EXPECT_TRUE(RoundTripGenerated() == inC) << name;
  }
}

TEST_F(TextForm, ReadersSurviveMemoryFailures) {
  Generator gen(7);
  QZQualifierStruct *q = gen.Qualifier(4);
  std::string text = Build(q);
  FreeQZQualifierStruct(q, QZ_TRUE);
  // Lets the first allocation fail, then the second, and so on. When n exceeds the number of
  // allocations the read needs, it succeeds and the loop ends, so each allocation has failed once
  // by then.
  for (long n = 1;; ++n) {
    qz::SetAllocFailAt(n);
    const char *cursor = text.c_str();
    QZQualifierStruct back;
    int rc = LoadQualifierStruct(&cursor, &back);
    // Switched off at once, so that the failure cannot hit the clean-up or the next round.
    qz::SetAllocFailAt(0);
    if (rc == 0) {
      FreeQZQualifierStruct(&back, QZ_FALSE);
      break;
    }
    EXPECT_EQ(rc, 300);
    // Whatever was read before the failure must be released by the reader, since the structure is
    // reported empty and not freed here.
    EXPECT_EQ(back.operation, 0u);
  }
  for (long n = 1;; ++n) {
    qz::SetAllocFailAt(n);
    char *out = nullptr;
    QZQualifierStruct *again = nullptr;
    const char *cursor = text.c_str();
    QZQualifierStruct back;
    // The tree is read with failures off, and they are switched on again just before the writer.
    // That way n counts the writer's allocations alone.
    qz::SetAllocFailAt(0);
    ASSERT_EQ(LoadQualifierStruct(&cursor, &back), 0);
    qz::SetAllocFailAt(n);
    int rc = BuildQualifierStructText(&back, &out);
    qz::SetAllocFailAt(0);
    FreeQZQualifierStruct(&back, QZ_FALSE);
    (void)again;
    if (rc == 0) {
      EXPECT_EQ(std::string(out), text);
      free(out);
      break;
    }
    EXPECT_EQ(rc, 300);
    // A failed write hands out no partial text, so there is nothing to free in this branch.
    EXPECT_EQ(out, nullptr);
  }
}

}  // namespace
