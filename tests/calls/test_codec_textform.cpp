/*
 * Qualification and assignment texts through the exported codecs: texts of
 * the kit's text form decode and encode back byte for byte, text left after
 * a qualification is a warning with its offset, broken texts fail with the
 * reader's number and leave nothing behind, encoders validate first, and the
 * code-set variants count lengths in the asked code set for one call only.
 */
#include <cstring>
#include <string>

#include "codec_test_support.h"
#include "runtime/codeset.h"

namespace {

using codectest::CodecTest;
using TextCodecs = CodecTest;

/* AND of (field 8 = "abc") and (field 7 > 2). */
const std::string kQualifier = "1\\4\\1\\1\\8\\2\\4\\3\\abc\\4\\2\\1\\7\\2\\2\\2\\";
const std::string kAssign = "101\\4\\5\\hello\\";

std::string Taken(char *text) {
  std::string out = text == nullptr ? "(null)" : text;
  free(text);
  return out;
}

TEST_F(TextCodecs, QualifierRoundTrip) {
  QZQualifierStruct q{};
  ASSERT_EQ(QZDecodeQZQualifierStruct(&control_, kQualifier.c_str(), &q, Status()), 0) << Entries();
  ASSERT_EQ(q.operation, static_cast<QZULong32>(QZ_COND_OP_AND));
  const QZRelOpStruct *left = q.u.andQual.operandLeft->u.relOp;
  EXPECT_EQ(left->operation, static_cast<QZULong32>(QZ_REL_OP_EQUAL));
  EXPECT_EQ(left->operandLeft.u.fieldId, 8u);
  EXPECT_STREQ(left->operandRight.u.value.u.charVal, "abc");
  char *text = nullptr;
  EXPECT_EQ(QZEncodeQZQualifierStruct(&control_, &q, &text, Status()), 0);
  EXPECT_EQ(Taken(text), kQualifier);
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* Text after the qualification: a warning with the offset of the
   * backslash that ends its last field; the qualifier is kept. */
  ASSERT_EQ(QZDecodeQZQualifierStruct(&control_, (kQualifier + "9\\").c_str(), &q, Status()), 1);
  EXPECT_EQ(Entries(), "1:8036");
  EXPECT_EQ(Appended(), std::to_string(kQualifier.size() - 1));
  EXPECT_EQ(q.operation, static_cast<QZULong32>(QZ_COND_OP_AND));
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* Empty texts and empty qualifiers. */
  q.operation = 77;
  EXPECT_EQ(QZDecodeQZQualifierStruct(&control_, "", &q, Status()), 0);
  EXPECT_EQ(q.operation, 0u);
  text = reinterpret_cast<char *>(1);
  EXPECT_EQ(QZEncodeQZQualifierStruct(&control_, &q, &text, Status()), 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(Entries(), "");
}

TEST_F(TextCodecs, AssignmentRoundTrip) {
  QZAssignStruct a{};
  ASSERT_EQ(QZDecodeQZAssignStruct(&control_, kAssign.c_str(), &a, Status()), 0) << Entries();
  EXPECT_EQ(a.assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_VALUE));
  EXPECT_STREQ(a.u.value.u.charVal, "hello");
  char *text = nullptr;
  EXPECT_EQ(QZEncodeQZAssignStruct(&control_, &a, &text, Status()), 0);
  EXPECT_EQ(Taken(text), kAssign);
  FreeQZAssignStruct(&a, QZ_FALSE);

  QZAssignStruct none{};
  text = reinterpret_cast<char *>(1);
  EXPECT_EQ(QZEncodeQZAssignStruct(&control_, &none, &text, Status()), 0);
  EXPECT_EQ(text, nullptr);
}

TEST_F(TextCodecs, BrokenTextsFailCleanly) {
  const char *qualifiers[] = {
      "9\\",                                 /* no such operation */
      "1\\4\\1\\1\\8",                       /* separators missing */
      "1\\",                                 /* AND without operands */
      "4\\1\\1\\8\\2\\4\\99\\abc\\",         /* a text length that lies */
  };
  for (const char *text : qualifiers) {
    QZQualifierStruct q{};
    EXPECT_EQ(QZDecodeQZQualifierStruct(&control_, text, &q, Status()), 2) << text;
    ASSERT_GE(status_.numItems, 1u);
    EXPECT_EQ(status_.statusList[0].messageType, 2u);
    EXPECT_EQ(q.operation, 0u) << text;
  }
  const char *assigns[] = {"101\\4\\9\\hello\\", "150\\", "101\\4\\5\\hel", "102\\"};
  for (const char *text : assigns) {
    QZAssignStruct a{};
    EXPECT_EQ(QZDecodeQZAssignStruct(&control_, text, &a, Status()), 2) << text;
    EXPECT_EQ(a.assignType, 0u) << text;
  }
  /* The reader's explanation travels with its number. */
  QZQualifierStruct q{};
  EXPECT_EQ(QZDecodeQZQualifierStruct(&control_, "x\\", &q, Status()), 2);
  EXPECT_EQ(Entries(), "2:402");
  EXPECT_NE(Appended().find("missing cond op"), std::string::npos) << Appended();

  /* An invalid structure is refused by the validator, with no text. */
  QZQualifierStruct bad{};
  bad.operation = 9;
  char *text = reinterpret_cast<char *>(1);
  EXPECT_EQ(QZEncodeQZQualifierStruct(&control_, &bad, &text, Status()), 2);
  EXPECT_EQ(Entries(), "2:142");
  EXPECT_EQ(text, nullptr);
}

TEST_F(TextCodecs, CallOutline) {
  QZQualifierStruct q{};
  q.operation = 5;
  EXPECT_EQ(QZDecodeQZQualifierStruct(&control_, kQualifier.c_str(), &q, nullptr), 4);
  EXPECT_EQ(q.operation, 0u);
  QZControlStruct noSession{};
  EXPECT_EQ(QZDecodeQZAssignStructC(&noSession, -2, kAssign.c_str(), nullptr, Status()), 3);
  EXPECT_EQ(Entries(), "2:161");
  EXPECT_EQ(QZDecodeQZAssignStruct(&control_, kAssign.c_str(), nullptr, Status()), 2);
  EXPECT_EQ(Entries(), "2:155");
  EXPECT_EQ(QZEncodeQZQualifierStructC(&control_, -2, &q, nullptr, Status()), 2);
  EXPECT_EQ(Entries(), "2:155");
}

TEST_F(TextCodecs, LengthsInTheAskedCodeSet) {
  session_->clientCodeSet = QZ_CS_UTF8;
  session_->serverCodeSet = QZ_CS_WIN1252;
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value.dataType = QZ_DATA_TYPE_CHAR;
  a.u.value.u.charVal = const_cast<char *>("h\xC3\xA9llo");
  char *text = nullptr;
  /* The server's code set counts characters; byte lengths (-1) count bytes. */
  EXPECT_EQ(QZEncodeQZAssignStruct(&control_, &a, &text, Status()), 0);
  const std::string server = Taken(text);
  EXPECT_EQ(server, "101\\4\\5\\h\xC3\xA9llo\\");
  EXPECT_EQ(QZEncodeQZAssignStructC(&control_, -1, &a, &text, Status()), 0);
  const std::string bytes = Taken(text);
  EXPECT_EQ(bytes, "101\\4\\6\\h\xC3\xA9llo\\");
  EXPECT_EQ(session_->lengthCodeSet, -1);

  /* Each text reads back only in the code set it was written in. */
  QZAssignStruct back{};
  EXPECT_EQ(QZDecodeQZAssignStructC(&control_, QZ_CS_WIN1252, server.c_str(), &back, Status()), 0);
  EXPECT_STREQ(back.u.value.u.charVal, "h\xC3\xA9llo");
  FreeQZAssignStruct(&back, QZ_FALSE);
  EXPECT_EQ(QZDecodeQZAssignStruct(&control_, bytes.c_str(), &back, Status()), 2);
  FreeQZAssignStruct(&back, QZ_FALSE);

  /* A code set the kit does not know is no fault either way. */
  session_->lengthCodeSet = QZ_CS_UTF8;
  EXPECT_LE(QZEncodeQZAssignStructC(&control_, 12345, &a, &text, Status()), 2);
  free(text);
  EXPECT_EQ(session_->lengthCodeSet, QZ_CS_UTF8);
}

TEST_F(TextCodecs, RecordedCalls) {
  Record();
  QZQualifierStruct q{};
  ASSERT_EQ(QZDecodeQZQualifierStruct(&control_, kQualifier.c_str(), &q, Status()), 0);
  char *text = nullptr;
  ASSERT_EQ(QZEncodeQZQualifierStruct(&control_, &q, &text, Status()), 0);
  free(text);
  FreeQZQualifierStruct(&q, QZ_FALSE);
  std::string commands = CommandLog();
  EXPECT_NE(commands.find("dcqal\n" + kQualifier), std::string::npos) << commands;
  EXPECT_NE(commands.find("ecqal"), std::string::npos) << commands;
  std::string results = ResultLog();
  EXPECT_NE(results.find("QZDecodeQZQualifierStruct results"), std::string::npos) << results;
  EXPECT_NE(results.find("Qualifier Text: " + kQualifier), std::string::npos) << results;
}

}  // namespace
