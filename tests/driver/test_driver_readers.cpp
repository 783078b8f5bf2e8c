/*
 * The driver's structure readers and printers in-process: answer lines in,
 * the structure a call would receive out (released with the kit's own
 * release routines, so the sanitizer sees every leak), and the printers'
 * exact lines for the cases that golden transcripts do not pin.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <thread>
#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"
#include "prompt_walk.h"

namespace {

using driver_test::DriverUnit;

/* The line after the reader's last one is still unread. */
const char kNext[] = "NEXT\n";

std::string NextLine() { return GetChar("", ""); }

TEST_F(DriverUnit, ValueOfEveryDataType) {
  struct Case {
    const char *answers;
    std::function<void(const QZValueStruct &)> check;
  };
  const Case cases[] = {
      {"0\n", [](const QZValueStruct &v) { EXPECT_EQ(v.dataType, 0u); }},
      {"1\n7\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.keyNum, 7u); }},
      {"2\n-5\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.intVal, -5); }},
      {"3\n2.25\n", [](const QZValueStruct &v) { EXPECT_DOUBLE_EQ(v.u.realVal, 2.25); }},
      {"4\nabc\n", [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, "abc"); }},
      {"4\n\n", [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, ""); }},
      {"5\nnote\n", [](const QZValueStruct &v) { EXPECT_STREQ(v.u.diaryVal, "note"); }},
      {"6\n3\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.enumVal, 3u); }},
      {"7\n1700000000\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.timeVal, 1700000000); }},
      {"8\n12\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.maskVal, 12u); }},
      {"9\n3\n2\n65\nB\n",
       [](const QZValueStruct &v) {
         ASSERT_NE(v.u.byteListVal, nullptr);
         EXPECT_EQ(v.u.byteListVal->type, 3u);
         ASSERT_EQ(v.u.byteListVal->numItems, 2u);
         EXPECT_EQ(v.u.byteListVal->bytes[0], 65);
         EXPECT_EQ(v.u.byteListVal->bytes[1], 'B');
       }},
      {"10\n1.50\n", [](const QZValueStruct &v) { EXPECT_STREQ(v.u.decimalVal, "1.50"); }},
      {"11\nname\n2\nabc\n",
       [](const QZValueStruct &v) {
         const QZAttachStruct *a = v.u.attachVal;
         ASSERT_NE(a, nullptr);
         EXPECT_STREQ(a->name, "name");
         EXPECT_EQ(a->loc.locType, static_cast<QZULong32>(QZ_LOC_BUFFER));
         EXPECT_EQ(a->loc.u.buf.bufSize, 4u);
         EXPECT_EQ(a->origSize, 4);
         EXPECT_EQ(a->compSize, 4);
       }},
      {"12\n10.00\nEURO\n77\n",
       [](const QZValueStruct &v) {
         ASSERT_NE(v.u.currencyVal, nullptr);
         EXPECT_STREQ(v.u.currencyVal->value, "10.00");
         EXPECT_STREQ(v.u.currencyVal->currencyCode, "EUR");
         EXPECT_EQ(v.u.currencyVal->conversionDate, 77);
         EXPECT_EQ(v.u.currencyVal->funcCurrencyList.numItems, 0u);
       }},
      {"13\n2000-01-01\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.dateVal, 2451545); }},
      {"13\nnot a date\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.dateVal, 0); }},
      {"14\n3600\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.timeOfDayVal, 3600); }},
      {"30\n", [](const QZValueStruct &v) { EXPECT_EQ(v.dataType, 30u); }},
      /* From a script, a number that is no data type fails the command;
       * nothing more is read for the value. */
      {"44\n",
       [](const QZValueStruct &v) {
         EXPECT_EQ(v.dataType, 0u);
         EXPECT_TRUE(AnswerRefused());
       }},
      {"40\n4000000000\n", [](const QZValueStruct &v) { EXPECT_EQ(v.u.ulongVal, 4000000000u); }},
      {"41\n2\n1\n2\n-3\n4\n",
       [](const QZValueStruct &v) {
         ASSERT_NE(v.u.coordListVal, nullptr);
         ASSERT_EQ(v.u.coordListVal->numItems, 2u);
         EXPECT_EQ(v.u.coordListVal->coordList[1].x, -3);
         EXPECT_EQ(v.u.coordListVal->coordList[1].y, 4);
       }},
      {"42\nview\n", [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, "view"); }},
      {"43\ndisplay\n", [](const QZValueStruct &v) { EXPECT_STREQ(v.u.charVal, "display"); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answers);
    Answers(std::string(c.answers) + kNext);
    QZValueStruct value;
    GetQZValueStruct(&value, false);
    c.check(value);
    EXPECT_EQ(NextLine(), "NEXT");
    FreeQZValueStruct(&value, QZ_FALSE);
  }
}

class FileInDir : public DriverUnit {
 protected:
  void SetUp() override {
    DriverUnit::SetUp();
    char pattern[] = "/tmp/qzdrv_readers_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/data.bin";
    FILE *f = fopen(path_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite("\x01\x02\x00\xff\x10", 1, 5, f);
    fclose(f);
  }
  void TearDown() override {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
    DriverUnit::TearDown();
  }
  std::string dir_;
  std::string path_;
};

TEST_F(FileInDir, ByteListFromFileTypedAndRefused) {
  QZValueStruct value;
  memset(&value, 0, sizeof value);
  /* From the file, after a choice out of range. */
  Answers("4\n3\n" + path_ + "\n" + kNext);
  GetQZByteList(&value, true);
  ASSERT_NE(value.u.byteListVal, nullptr);
  EXPECT_EQ(value.u.byteListVal->type, 4u);
  ASSERT_EQ(value.u.byteListVal->numItems, 5u);
  EXPECT_EQ(memcmp(value.u.byteListVal->bytes, "\x01\x02\x00\xff\x10", 5), 0);
  EXPECT_NE(Output().find("WARNING: choice outside range 1-2; defaulting to prompt for filename(1)"),
            std::string::npos);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZByteList(value.u.byteListVal, QZ_TRUE);

  /* A file that does not open: type 0, no bytes. */
  Answers("4\n1\n" + dir_ + "/absent\n" + kNext);
  GetQZByteList(&value, true);
  EXPECT_EQ(value.u.byteListVal->type, 0u);
  EXPECT_EQ(value.u.byteListVal->numItems, 0u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZByteList(value.u.byteListVal, QZ_TRUE);

  /* A file name longer than a file name may be is refused. */
  Answers("4\n1\n" + std::string(300, 'f') + "\n" + kNext);
  GetQZByteList(&value, true);
  EXPECT_EQ(value.u.byteListVal->numItems, 0u);
  EXPECT_NE(Output().find("File name longer than 255 characters"), std::string::npos);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZByteList(value.u.byteListVal, QZ_TRUE);

  /* Without the file offer the bytes are typed, no menu asked. */
  Answers("2\n2\n200\nz\n" + std::string(kNext));
  GetQZByteList(&value, false);
  ASSERT_EQ(value.u.byteListVal->numItems, 2u);
  EXPECT_EQ(value.u.byteListVal->bytes[0], 200);
  EXPECT_EQ(value.u.byteListVal->bytes[1], 'z');
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZByteList(value.u.byteListVal, QZ_TRUE);
}

/* An attachment file that opens gives its size; in a script one that does
 * not open fails the command with the reason, and the script's next line
 * is the next prompt's, never read as another file name. (At standard
 * input the name is asked again: the entry_values transcript.) */
TEST_F(FileInDir, AttachmentFileThatDoesNotOpenFailsTheScriptCommand) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "opens" : "does not open");
    const std::string name = opens ? path_ : dir_ + "/absent";
    Answers("att\n1\n" + name + "\n" + kNext);
    QZValueStruct value;
    memset(&value, 0, sizeof value);
    GetQZAttach(&value);
    const QZAttachStruct *a = value.u.attachVal;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->loc.locType, static_cast<QZULong32>(QZ_LOC_FILENAME));
    if (opens) {
      ASSERT_NE(a->loc.u.filename, nullptr);
      EXPECT_EQ(std::string(a->loc.u.filename), path_);
      EXPECT_EQ(a->origSize, 5);
      EXPECT_EQ(a->compSize, 5);
      EXPECT_FALSE(AnswerRefused());
    } else {
      EXPECT_EQ(a->loc.u.filename, nullptr);
      EXPECT_EQ(Output(), "  ERROR: failed to open file: " + name + " (No such file or directory); the command fails\n");
      EXPECT_TRUE(AnswerRefused());
    }
    EXPECT_EQ(NextLine(), "NEXT");
    FreeQZAttachStruct(value.u.attachVal, QZ_TRUE);
  }
}

TEST_F(DriverUnit, EntryListFieldsAndSort) {
  Answers("\n\n\n" "12\n7\n0123456789abc\n" "1\n4\n2\n" + std::string(kNext));
  QZEntryListFieldStruct field;
  GetQZEntryListFieldStruct(&field);
  EXPECT_EQ(field.fieldId, 0u);
  EXPECT_EQ(field.columnWidth, 20u);
  EXPECT_STREQ(field.separator, "  ");
  /* A separator longer than its room is cut, with a warning. */
  GetQZEntryListFieldStruct(&field);
  EXPECT_EQ(field.fieldId, 12u);
  EXPECT_STREQ(field.separator, "012345678");
  EXPECT_NE(Output().find("cut to fit"), std::string::npos);
  QZSortList sort;
  GetQZSortList(&sort);
  ASSERT_EQ(sort.numItems, 1u);
  EXPECT_EQ(sort.sortList[0].fieldId, 4u);
  EXPECT_EQ(sort.sortList[0].sortOrder, 2u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZSortList(&sort, QZ_FALSE);
}

TEST_F(DriverUnit, QualificationPreOrder) {
  /* AND of (field 5 = "abc") and an empty node. */
  Answers("1\n4\n1\n1\n5\n2\n4\nabc\n0\n" + std::string(kNext));
  QZQualifierStruct q;
  GetQZQualifierStruct(&q);
  ASSERT_EQ(q.operation, static_cast<QZULong32>(QZ_COND_OP_AND));
  const QZQualifierStruct *left = q.u.andQual.operandLeft;
  ASSERT_NE(left, nullptr);
  ASSERT_EQ(left->operation, static_cast<QZULong32>(QZ_COND_OP_REL_OP));
  EXPECT_EQ(left->u.relOp->operation, static_cast<QZULong32>(QZ_REL_OP_EQUAL));
  EXPECT_EQ(left->u.relOp->operandLeft.tag, static_cast<QZULong32>(QZ_FVA_FIELD));
  EXPECT_EQ(left->u.relOp->operandLeft.u.fieldId, 5u);
  EXPECT_EQ(left->u.relOp->operandRight.tag, static_cast<QZULong32>(QZ_FVA_VALUE));
  EXPECT_STREQ(left->u.relOp->operandRight.u.value.u.charVal, "abc");
  ASSERT_NE(q.u.andQual.operandRight, nullptr);
  EXPECT_EQ(q.u.andQual.operandRight->operation, static_cast<QZULong32>(QZ_COND_OP_NONE));
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* A negation asks for its right operand only. */
  Answers("6\n1\n9\n" + std::string(kNext));
  QZArithOpStruct arith;
  GetQZArithOpStruct(&arith);
  EXPECT_EQ(arith.operandLeft.tag, 0u);
  EXPECT_EQ(arith.operandRight.u.fieldId, 9u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZArithOpStruct(&arith, QZ_FALSE);

  /* A currency part keeps three characters of its code, for part 4 only. */
  Answers("56\n20\n4\nUSDX\n54\n21\n1\n" + std::string(kNext));
  QZFieldValueOrArithStruct operand;
  GetQZFieldValueOrArithStruct(&operand);
  ASSERT_NE(operand.u.currencyFieldCurrent, nullptr);
  EXPECT_EQ(operand.u.currencyFieldCurrent->fieldId, 20u);
  EXPECT_STREQ(operand.u.currencyFieldCurrent->currencyCode, "USD");
  FreeQZFieldValueOrArithStruct(&operand, QZ_FALSE);
  GetQZFieldValueOrArithStruct(&operand);
  EXPECT_STREQ(operand.u.currencyFieldTran->currencyCode, "");
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZFieldValueOrArithStruct(&operand, QZ_FALSE);
}

/* Depth of a chain of NOT nodes. */
int NotDepth(const QZQualifierStruct *q) {
  int depth = 0;
  while (q != nullptr && q->operation == QZ_COND_OP_NOT) {
    ++depth;
    q = q->u.notQual;
  }
  return depth;
}

/* Far more levels than any real qualification (a long OR chain is one level
 * a term): the whole structure is read, and the line after it is still
 * unread, so no answer is ever taken for a command. The transcript
 * "deep_qualification" shows the prompts' order. */
const int kDeep = 5000;

TEST_F(DriverUnit, QualificationOfAnyDepthIsReadWhole) {
  gQuietMode = kQuietPrompts;
  std::string answers;
  for (int i = 0; i < kDeep; ++i) answers += "3\n";
  Answers(answers + "5\n9\n" + kNext);
  QZQualifierStruct q;
  GetQZQualifierStruct(&q);
  EXPECT_EQ(NotDepth(&q), kDeep);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* An OR chain whose every left term is a relation with an arithmetic
   * operand. */
  answers.clear();
  for (int i = 0; i < kDeep; ++i) answers += "2\n4\n1\n3\n1\n1\n7\n1\n8\n1\n9\n";
  Answers(answers + "0\n" + kNext);
  GetQZQualifierStruct(&q);
  int depth = 0;
  for (const QZQualifierStruct *n = &q; n->operation == QZ_COND_OP_OR; n = n->u.orQual.operandRight) {
    const QZRelOpStruct *rel = n->u.orQual.operandLeft->u.relOp;
    ASSERT_EQ(rel->operandLeft.tag, static_cast<QZULong32>(QZ_FVA_ARITH));
    EXPECT_EQ(rel->operandLeft.u.arithOp->operandRight.u.fieldId, 8u);
    EXPECT_EQ(rel->operandRight.u.fieldId, 9u);
    ++depth;
  }
  EXPECT_EQ(depth, kDeep);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZQualifierStruct(&q, QZ_FALSE);

  /* Arithmetic nested on the left, and a query inside a query. */
  answers.clear();
  for (int i = 0; i < kDeep; ++i) answers += "3\n1\n";
  answers += "1\n5\n";
  for (int i = 0; i < kDeep; ++i) answers += "1\n6\n";
  Answers(answers + kNext);
  QZFieldValueOrArithStruct operand;
  GetQZFieldValueOrArithStruct(&operand);
  depth = 0;
  for (const QZFieldValueOrArithStruct *o = &operand; o->tag == QZ_FVA_ARITH; o = &o->u.arithOp->operandLeft) ++depth;
  EXPECT_EQ(depth, kDeep);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZFieldValueOrArithStruct(&operand, QZ_FALSE);

  Answers("53\nF1\nS1\n4\n1\n53\nF2\n\n0\n3\n2\n1\n4\n1\n1\n" + std::string(kNext));
  GetQZFieldValueOrArithStruct(&operand);
  const QZQueryValueStruct *outer = operand.u.queryValue;
  ASSERT_NE(outer, nullptr);
  EXPECT_STREQ(outer->schema, "F1");
  const QZRelOpStruct *rel = outer->qualifier->u.relOp;
  ASSERT_EQ(rel->operandLeft.tag, static_cast<QZULong32>(QZ_FVA_QUERY));
  EXPECT_STREQ(rel->operandLeft.u.queryValue->schema, "F2");
  EXPECT_EQ(rel->operandLeft.u.queryValue->valueField, 3u);
  EXPECT_EQ(rel->operandLeft.u.queryValue->multiMatchCode, 2u);
  EXPECT_EQ(rel->operandRight.u.fieldId, 4u);
  EXPECT_EQ(outer->valueField, 1u);
  EXPECT_EQ(outer->multiMatchCode, 1u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZFieldValueOrArithStruct(&operand, QZ_FALSE);
}

/* Queries inside queries, which the kit's own walks follow by recursion,
 * are kept to kMaxNesting levels: far deeper ones are still read whole, the
 * deepest kept query's operand is left empty, and the warning comes once,
 * after the last answer. */
TEST_F(DriverUnit, QueriesNestedTooDeepAreReadAndLeftOut) {
  const int levels = 20 * kMaxNesting;
  std::string answers;
  for (int i = 0; i < levels; ++i) answers += "4\n1\n53\nF\n\n";
  answers += "0\n";
  for (int i = 0; i < levels; ++i) answers += "1\n1\n1\n7\n";
  Answers(answers + kNext);
  Output();
  QZQualifierStruct q;
  GetQZQualifierStruct(&q);
  int depth = 0;
  for (const QZQualifierStruct *n = &q; n != nullptr && n->operation == QZ_COND_OP_REL_OP;) {
    const QZFieldValueOrArithStruct &left = n->u.relOp->operandLeft;
    EXPECT_EQ(n->u.relOp->operandRight.u.fieldId, 7u);
    if (left.tag != QZ_FVA_QUERY) {
      EXPECT_EQ(left.tag, 0u);
      break;
    }
    n = left.u.queryValue->qualifier;
    ++depth;
  }
  EXPECT_EQ(depth, kMaxNesting);
  EXPECT_EQ(NextLine(), "NEXT");
  std::string warning = " **** Queries nested deeper than 1000 levels left out of the qualification\n";
  std::string shown = Output();
  ASSERT_GE(shown.size(), warning.size());
  EXPECT_EQ(shown.substr(shown.size() - warning.size()), warning);
  EXPECT_EQ(shown.find(warning), shown.size() - warning.size());
  FreeQZQualifierStruct(&q, QZ_FALSE);
}

TEST_F(DriverUnit, MultiFormNestingIsReadWhole) {
  /* NOT nodes far deeper than any real condition. */
  gQuietMode = kQuietPrompts;
  std::string answers;
  for (int i = 0; i < kDeep; ++i) answers += "3\n";
  Answers(answers + "0\n" + kNext);
  QZMultiSchemaQualifierStruct q;
  GetQZMultiSchemaQualifierStruct(&q, "Qualifier struct", false, "");
  int depth = 0;
  for (const QZMultiSchemaQualifierStruct *n = &q; n != nullptr && n->operation == QZ_COND_OP_NOT; n = n->u.notQual) {
    ++depth;
  }
  EXPECT_EQ(depth, kDeep);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZMultiSchemaQualifierStruct(&q, QZ_FALSE);

  /* Each nested query: one source, a nested query aliased N; the innermost
   * has no source, and each level then reads its field count and its
   * condition (the second level's condition field 7 = field 8). */
  const int levels = 1000;
  answers.clear();
  for (int i = 0; i < levels; ++i) answers += "1\n1\nN\n";
  answers += "0\n";
  for (int i = levels - 1; i >= 0; --i) answers += i == 1 ? "0\n4\n1\n1\n7\n\n1\n8\n\n" : "0\n0\n";
  Answers(answers + kNext);
  QZMultiSchemaQueryFromList from;
  GetQZMultiSchemaQueryFromList(&from, false, "");
  depth = 0;
  for (const QZMultiSchemaQueryFromList *l = &from; l->numItems > 0 && l->multiSchemaQueryFromList[0].type == 1 &&
                                                    l->multiSchemaQueryFromList[0].u.nestedQuery != nullptr;
       l = &l->multiSchemaQueryFromList[0].u.nestedQuery->queryFromList) {
    const QZMultiSchemaQualifierStruct *condition = l->multiSchemaQueryFromList[0].u.nestedQuery->qualifier;
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->operation, depth == 1 ? static_cast<QZULong32>(QZ_COND_OP_REL_OP) : 0u) << depth;
    ++depth;
  }
  EXPECT_EQ(depth, levels);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZMultiSchemaQueryFromList(&from, QZ_FALSE);

  /* Nested far deeper than the kept kMaxNesting levels: the deepest kept
   * source becomes a form source without a name, and one warning follows
   * the last answer. */
  answers.clear();
  Output();
  for (int i = 0; i < 20 * kMaxNesting; ++i) answers += "1\n1\nN\n";
  answers += "0\n";
  for (int i = 0; i < 20 * kMaxNesting; ++i) answers += "0\n0\n";
  Answers(answers + kNext);
  GetQZMultiSchemaQueryFromList(&from, false, "");
  depth = 0;
  const QZMultiSchemaQueryFromList *l = &from;
  while (l->multiSchemaQueryFromList[0].type == 1) {
    l = &l->multiSchemaQueryFromList[0].u.nestedQuery->queryFromList;
    ++depth;
  }
  EXPECT_EQ(depth, kMaxNesting);
  EXPECT_STREQ(l->multiSchemaQueryFromList[0].u.schemaName, "");
  EXPECT_EQ(NextLine(), "NEXT");
  EXPECT_EQ(Output(), " **** Queries nested deeper than 1000 levels left out of the query\n");
  FreeQZMultiSchemaQueryFromList(&from, QZ_FALSE);
}

TEST_F(DriverUnit, FormKindsAndMappings) {
  Answers("7\n" "2\nA\nB\n0\n3\n" "9\n" "2\n3\n17\n" "3\ncol\n" + std::string(kNext));
  QZCompoundSchema schema;
  GetQZCompoundSchema(&schema);
  EXPECT_EQ(schema.schemaType, 1u);
  FreeQZCompoundSchema(&schema, QZ_FALSE);
  GetQZCompoundSchema(&schema);
  EXPECT_EQ(schema.schemaType, 2u);
  EXPECT_STREQ(schema.u.join.memberA, "A");
  EXPECT_STREQ(schema.u.join.memberB, "B");
  EXPECT_EQ(schema.u.join.option, 3u);
  FreeQZCompoundSchema(&schema, QZ_FALSE);
  QZFieldMappingStruct mapping;
  GetQZFieldMapping(&mapping);
  EXPECT_EQ(mapping.fieldType, 1u);
  GetQZFieldMapping(&mapping);
  EXPECT_EQ(mapping.fieldType, 2u);
  EXPECT_EQ(mapping.u.join.schemaIndex, 0u);
  EXPECT_EQ(mapping.u.join.realId, 17u);
  GetQZFieldMapping(&mapping);
  EXPECT_STREQ(mapping.u.view.fieldName, "col");
  EXPECT_EQ(NextLine(), "NEXT");
}

TEST_F(DriverUnit, ArchiveTypesAndSchedule) {
  struct Case {
    const char *answers;
    uint32_t type;
    const char *form; /* or the directory path for types 4 and 8 */
  };
  /* After the type: enable, qualification, not now, one mark of each kind
   * and the minute. */
  const std::string tail = "1\n0\nF\n1\n7\n1\n3\n1\n10\n15\n";
  const Case cases[] = {
      {"3\nArch\n", 3, "Arch"},          {"12\n/a\n/b\n", 4, "/b"}, {"34\n", 2, nullptr},
      {"9\nForm\n/dir\n", 8, "/dir"},    {"97\nF\n", 97, "F"},      {"\nDefault\n", 1, "Default"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answers);
    Answers(c.answers + tail + kNext);
    QZArchiveInfoStruct archive;
    memset(&archive, 0, sizeof archive);
    GetQZArchiveInfoStruct(&archive);
    EXPECT_EQ(archive.archiveType, c.type);
    if (c.type == 4 || c.type == 8) {
      EXPECT_STREQ(archive.archiveDest.dirPath, c.form);
    } else if (c.form != nullptr) {
      EXPECT_STREQ(archive.archiveDest.formName, c.form);
    }
    EXPECT_EQ(archive.enable, 1u);
    EXPECT_EQ(archive.archiveTime.monthday, 1 << 7);
    EXPECT_EQ(archive.archiveTime.weekday, 1 << 3);
    EXPECT_EQ(archive.archiveTime.hourmask, 1 << 10);
    EXPECT_EQ(archive.archiveTime.minute, 15u);
    EXPECT_EQ(NextLine(), "NEXT");
    FreeQZArchiveInfoStruct(&archive, QZ_FALSE);
  }
  /* Type 0 clears everything and asks nothing more. */
  Answers("0\n" + std::string(kNext));
  QZArchiveInfoStruct archive;
  memset(&archive, 0, sizeof archive);
  archive.enable = 5;
  GetQZArchiveInfoStruct(&archive);
  EXPECT_EQ(archive.enable, 0u);
  EXPECT_EQ(NextLine(), "NEXT");
}

TEST_F(DriverUnit, AuditStyles) {
  Answers("5\n1\n0\n\n" "2\nLog\n0\n0\n2\n" + std::string(kNext));
  QZAuditInfoStruct audit;
  memset(&audit, 0, sizeof audit);
  GetQZAuditInfoStruct(&audit);
  EXPECT_EQ(audit.style, 0u);
  EXPECT_STREQ(audit.formName, "");
  EXPECT_EQ(audit.enable, 1u);
  EXPECT_EQ(audit.auditOnlyChangedFields, 1u);
  FreeQZAuditInfoStruct(&audit, QZ_FALSE);
  memset(&audit, 0, sizeof audit);
  GetQZAuditInfoStruct(&audit);
  EXPECT_EQ(audit.style, 2u);
  EXPECT_STREQ(audit.formName, "Log");
  EXPECT_EQ(audit.auditOnlyChangedFields, 2u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZAuditInfoStruct(&audit, QZ_FALSE);
}

TEST_F(DriverUnit, DisplayInstances) {
  Answers("1\n20\n4\nLabel\n" "2\n" "7\n0\n" "9\n1\n4\n4\nx\n" + std::string(kNext));
  QZDisplayInstanceList list;
  GetQZDisplayInstanceList(&list, false);
  ASSERT_EQ(list.commonProps.numItems, 1u);
  EXPECT_EQ(list.commonProps.propList[0].prop, 20u);
  EXPECT_STREQ(list.commonProps.propList[0].value.u.charVal, "Label");
  ASSERT_EQ(list.numItems, 2u);
  EXPECT_EQ(list.dInstanceList[0].vui, 7u);
  EXPECT_EQ(list.dInstanceList[1].vui, 9u);
  ASSERT_EQ(list.dInstanceList[1].props.numItems, 1u);
  EXPECT_STREQ(list.dInstanceList[1].props.propList[0].value.u.charVal, "x");
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZDisplayInstanceList(&list, QZ_FALSE);
}

TEST_F(DriverUnit, IndexRefusesMoreFieldsThanItHolds) {
  Answers("17\n2\n5\n6\nT\n" + std::string(kNext));
  QZIndexStruct index;
  GetQZIndexStruct(&index);
  EXPECT_EQ(index.numFields, 2u);
  EXPECT_EQ(index.fieldIds[0], 5u);
  EXPECT_EQ(index.fieldIds[1], 6u);
  EXPECT_EQ(index.unique, QZ_TRUE);
  EXPECT_NE(Output().find("An index holds at most 16 fields"), std::string::npos);
  EXPECT_EQ(NextLine(), "NEXT");
  /* The printer never reads past the array either. */
  index.numFields = 40;
  PrintQZIndexStruct(&index);
  std::string out = Output();
  size_t lines = 0;
  for (size_t at = out.find("   Field Id:"); at != std::string::npos; at = out.find("   Field Id:", at + 1)) ++lines;
  EXPECT_EQ(lines, 16u);
}

TEST_F(DriverUnit, ValuePrinterLayouts) {
  /* 34 bytes a line under an indent of 11; the first byte starts a line. */
  unsigned char bytes[40];
  for (int i = 0; i < 40; ++i) bytes[i] = static_cast<unsigned char>(i);
  QZByteList list = {1, 40, bytes};
  PrintQZByteList("L", "           ", &list);
  EXPECT_EQ(Output(),
            "L  type - 1 with 40 bytes\n"
            "           000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F2021\n"
            "           222324252627\n");
  /* Without bytes the header line stays open. */
  QZByteList empty = {2, 0, nullptr};
  PrintQZByteList("L", "   ", &empty);
  EXPECT_EQ(Output(), "L  type - 2 with 0 bytes");

  /* A prefix of 40 characters or more gives the values no prefix. */
  QZValueStruct values[1];
  memset(values, 0, sizeof values);
  values[0].dataType = QZ_DATA_TYPE_INTEGER;
  values[0].u.intVal = 5;
  QZValueList valueList = {1, values};
  std::string longPrefix(40, '.');
  PrintQZValueList(longPrefix.c_str(), &valueList);
  EXPECT_EQ(Output(), longPrefix + "Value List : 1 items\nValue:  (integer)   5\n");
  PrintQZValueList("   ", &valueList);
  EXPECT_EQ(Output(), "   Value List : 1 items\n      Value:  (integer)   5\n");

  /* An entry without id parts prints its title alone. */
  QZEntryListStruct entry = {{0, nullptr}, nullptr};
  PrintQZEntryListStruct(&entry);
  EXPECT_EQ(Output(), "Entry List Struct:\n");
}

/* The option-name table holds the 284 named options of codes 1 to 333, each
 * once and in order. */
TEST(DriverTables, ServerOptionNames) {
  EXPECT_EQ(kServerOptionNameCount, 284);
  for (int i = 1; i < kServerOptionNameCount; ++i) {
    EXPECT_LT(kServerOptionNames[i - 1].code, kServerOptionNames[i].code) << kServerOptionNames[i].name;
  }
  EXPECT_EQ(kServerOptionNames[0].code, 1u);
  EXPECT_EQ(kServerOptionNames[kServerOptionNameCount - 1].code, 333u);
}

TEST_F(DriverUnit, ObjectPrinters) {
  QZFieldMappingStruct mappings[2];
  memset(mappings, 0, sizeof mappings);
  mappings[0].fieldType = 2;
  mappings[0].u.join.schemaIndex = 1;
  mappings[0].u.join.realId = 536870913;
  mappings[1].fieldType = 5;
  QZFieldMappingList mappingList = {2, mappings};
  PrintQZFieldMappingList("Field mapping list", &mappingList);
  EXPECT_EQ(Output(),
            "Field mapping list : 2 items\n"
            " Field mapping: \n   Field type:  JOIN\n   Schema Index:  1\n   Field Id : 536870913\n"
            " Field mapping: \n   Field type:    <undefined fieldType = 5>\n");

  QZContainerOwnerObj owners[2] = {{1, "ignored"}, {2, "Form A"}};
  QZContainerOwnerObjList ownerList = {2, owners};
  PrintQZContainerOwnerObjList(&ownerList);
  EXPECT_EQ(Output(),
            "Owner Object List (2)\n   Owner Object Type: 1\n   Owner Object Type: 2\n   Owner Object Name: Form A\n");

  QZObjectChangeTimestamps change = {3, 10, 20, 30};
  PrintQZObjectChangeTimestamps("   ", &change);
  EXPECT_EQ(Output(), "   Unknown object type: Last create 10, change 20, delete 30.\n");

  QZWfdCurrentLocation location;
  memset(&location, 0, sizeof location);
  location.apiName = const_cast<char *>("SetEntry");
  location.schemaName = const_cast<char *>("Form");
  location.filterName = const_cast<char *>("Filter");
  location.stage = 5;
  location.elseArm = QZ_TRUE;
  location.actionNumber = 2;
  location.actionText = const_cast<char *>("Set Fields");
  location.deferred = QZ_TRUE;
  PrintWFDLocationStruct("At:", &location);
  EXPECT_EQ(Output(), "At: (Phase 2) SetEntry->Form->Filter(else)->action #2 (Set Fields) - deferred\n");

  QZWfdBreakpoint breakpoint;
  memset(&breakpoint, 0, sizeof breakpoint);
  breakpoint.id = 4;
  breakpoint.filterName = const_cast<char *>("F");
  breakpoint.schemaName = const_cast<char *>("S");
  breakpoint.stage = 4;
  PrintWFDBreakpoint(&breakpoint, false);
  EXPECT_EQ(Output(), " -- BreakPoint   4: \n   Filter:\"F\"  Schema:\"S\" (Phase 1) (if) action #0\n\n");

  /* A created entry's id becomes the last created entry id. */
  QZBulkEntryReturn results[2];
  memset(results, 0, sizeof results);
  results[0].entryCallType = 1;
  strcpy(results[0].u.createEntryRet.entryId, "000000000000042");
  results[1].entryCallType = 3;
  QZBulkEntryReturnList bulk = {2, results};
  PrintQZBulkEntryReturnList(&bulk);
  EXPECT_EQ(Output(),
            "Bulk Entry Result List : 2 items\n   Entry Call Type : 1\n      Entry id:  000000000000042\n"
            "      Status List : 0 items\n   Entry Call Type : 3\n      Status List : 0 items\n");
  EXPECT_STREQ(tcb_->createdEntryId, "000000000000042");
}

/* The property-name tables hold the 36 object and 111 display names. */
TEST(DriverTables, PropertyNames) {
  EXPECT_EQ(kObjectPropNameCount, 36);
  EXPECT_EQ(kDisplayPropNameCount, 111);
}

TEST_F(DriverUnit, FormPrinters) {
  /* A property list: a name with its trailing blank, an unnamed number. */
  QZPropStruct props[2];
  memset(props, 0, sizeof props);
  props[0].prop = 206;
  props[0].value.dataType = QZ_DATA_TYPE_CHAR;
  props[0].value.u.charVal = const_cast<char *>("Ticket");
  props[1].prop = 14;
  QZPropList list = {2, props};
  PrintQZDisplayPropList("   ", "Common ", &list);
  EXPECT_EQ(Output(),
            "   Common Prop List : 2 items\n"
            "   Prop Struct:  ALIAS SINGULAR \n      Value:  (char)   Ticket\n"
            "   Prop Struct:     <undefined property = 14>\n      Value:  NULL\n");

  /* An archive of type 3 names its form; the time masks print as numbers. */
  QZArchiveInfoStruct archive;
  memset(&archive, 0, sizeof archive);
  archive.archiveType = 3;
  strcpy(archive.archiveDest.formName, "Arch");
  archive.archiveTime.hourmask = 1 << 10;
  PrintQZArchiveInfo(&archive);
  EXPECT_EQ(Output(),
            "Archive Struct:\n   Enable: 0\n   Type: 3\n   Form: Arch\n   Hour: 1024\n   Minute: 0\n"
            "   Monthday: 0\n   Weekday: 0\n  Qualifier Struct:\n     Operation: <none>\n   ArchiveFrom: \n");

  QZCompoundSchema schema;
  memset(&schema, 0, sizeof schema);
  schema.schemaType = 9;
  PrintQZCompoundSchema(&schema);
  EXPECT_EQ(Output(), "Compound Schema Info:    <undefined schemaType = 9>\n");
}

TEST_F(DriverUnit, BreakpointStages) {
  Answers("7\nflt\n\n\nT\n2\n\n3\n" "\nA\n6\n" + std::string(kNext));
  QZWfdBreakpoint breakpoint;
  memset(&breakpoint, 0, sizeof breakpoint);
  EXPECT_TRUE(WFDFillBreakPt(&breakpoint, false));
  EXPECT_EQ(breakpoint.id, 7u);
  EXPECT_STREQ(breakpoint.filterName, "flt");
  EXPECT_STREQ(breakpoint.schemaName, "*");
  EXPECT_EQ(breakpoint.stage, 4u);
  EXPECT_EQ(breakpoint.elsePath, QZ_TRUE);
  EXPECT_EQ(breakpoint.actionIndex, 2u);
  EXPECT_EQ(breakpoint.passCount, 3u);
  free(breakpoint.filterName);
  free(breakpoint.schemaName);
  /* Stage 6 is stored as 9: invalid, the names are released, nothing
   * more is asked. */
  memset(&breakpoint, 0, sizeof breakpoint);
  EXPECT_FALSE(WFDFillBreakPt(&breakpoint, true));
  EXPECT_EQ(breakpoint.stage, 9u);
  EXPECT_EQ(breakpoint.filterName, nullptr);
  EXPECT_EQ(breakpoint.schemaName, nullptr);
  EXPECT_EQ(NextLine(), "NEXT");
}

TEST_F(DriverUnit, AssignmentPrinters) {
  /* LENGTH("abc") assigned to field 8, then a DDE assignment without its
   * item and an SQL assignment without its command. */
  QZAssignStruct parameter;
  memset(&parameter, 0, sizeof parameter);
  parameter.assignType = QZ_ASSIGN_TYPE_VALUE;
  parameter.u.value.dataType = QZ_DATA_TYPE_CHAR;
  parameter.u.value.u.charVal = const_cast<char *>("abc");
  QZFunctionAssignStruct function = {13, {1, &parameter}};
  QZDDEStruct dde = {const_cast<char *>("svc"), const_cast<char *>("topic"), nullptr, 1, nullptr, nullptr};
  QZAssignSQLStruct sql;
  memset(&sql, 0, sizeof sql);
  strcpy(sql.server, "srv");
  sql.noMatchOption = 2;
  sql.multiMatchOption = 9;
  QZFieldAssignStruct fields[3];
  memset(fields, 0, sizeof fields);
  fields[0].fieldId = 8;
  fields[0].assignment.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  fields[0].assignment.u.function = &function;
  fields[1].fieldId = 9;
  fields[1].assignment.assignType = QZ_ASSIGN_TYPE_DDE;
  fields[1].assignment.u.dde = &dde;
  fields[2].fieldId = 10;
  fields[2].assignment.assignType = QZ_ASSIGN_TYPE_SQL;
  fields[2].assignment.u.sql = &sql;
  QZFieldAssignList list = {3, fields};
  PrintQZFieldAssignList(&list);
  EXPECT_EQ(Output(),
            "Field Assign List : 3 items\n"
            "Field Assign Struct:\n   Field Id : 8\n   Assign Value:   FUNCTION\n"
            "   Function:\n      Function code: LENGTH\n      Number parameters: 1\n"
            "         Assign Value:   VALUE\n         Value:  (char)   abc\n"
            "Field Assign Struct:\n   Field Id : 9\n   Assign Value:   DDE\n"
            "   Active Link DDE Struct:\n      Service name: svc\n      Topic: topic\n      Action: 1\n"
            "      Path to Program:\n      Command:\n"
            "Field Assign Struct:\n   Field Id : 10\n   Assign Value:   SQL\n"
            "      Server:  srv\n      SQL Command: NULL      Value Index: 0\n"
            "      No Match Option: NULL\n      Multi Match Option: <undefined value = 9>\n");
}

/* A service entry's raw diaries belong to the thread printing it: another
 * thread still decodes its own. */
TEST_F(DriverUnit, ServiceEntryFallbackStaysOnItsThread) {
  bSvcEntryCall = true;
  APIPrintDiary("(diary)  ", "bad diary");
  EXPECT_EQ(Output(), "(diary)   bad diary\n");
  std::string other;
  std::thread worker([&other] {
    ThreadControlBlock *tcb = CreateThreadControlBlock();
    if (tcb == nullptr) return;
    tcb->outputFile = tmpfile();
    APIPrintDiary("(diary)  ", "bad diary");
    DriverFlushResults();
    fflush(tcb->outputFile);
    rewind(tcb->outputFile);
    char line[128];
    if (fgets(line, sizeof line, tcb->outputFile) != nullptr) other = line;
    fclose(tcb->outputFile);
    tcb->outputFile = stdout;
    DestroyThreadControlBlock();
  });
  worker.join();
  bSvcEntryCall = false;
  EXPECT_EQ(other, "(diary)     DECODE DIARY FAILURE\n");
}

}  // namespace
