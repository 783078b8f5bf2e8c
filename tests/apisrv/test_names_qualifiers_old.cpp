/*
 * Names, name lists and qualifier trees between the first layout and
 * version 8: names cut at whole characters, narrowed lists that leave out
 * what does not fit, the in-place list switches, trees converted node by
 * node (with the encoding of version 8 as the oracle of a round trip),
 * refused operations and tags, deep and hostile trees, and every
 * allocation failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/convert_old.h"
#include "old_test_util.h"
#include "runtime/codeset.h"
#include "support/alloc_walk.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using wiretest::P;

using oldtest::AllZero;
using oldtest::Native;

/* ---- names ---- */

TEST(OldNames, CutKeepsWholeCharacters) {
  // The member kept counts bytes, not characters, and is the length expected before the
  // terminator.
  struct Case {
    int codeSet;
    std::string text;
    size_t kept;
  };
  const std::string euc = "\xA4\xA2";  /* one EUC-JP character */
  const std::string utf = "\xC3\xA9";  /* one UTF-8 character */
  // A name of the first layout holds 30 bytes and a terminator. With 29 letters a two-byte
  // character would end at byte 31, so 29 bytes are kept; with 28 letters it ends exactly at 30
  // and stays, and the "b" after it is dropped.
  const Case cases[] = {
      {QZ_CS_UTF8, std::string(30, 'a'), 30},
      {QZ_CS_UTF8, std::string(31, 'a'), 30},
      {QZ_CS_UTF8, std::string(29, 'a') + utf, 29},
      {QZ_CS_EUCJP, std::string(29, 'a') + euc + "b", 29},
      {QZ_CS_EUCJP, std::string(28, 'a') + euc + "b", 30},
      {QZ_CS_UTF8, "", 0},
  };
  for (const Case &c : cases) {
    Native native(c.codeSet);
    char out[sizeof(QzNameType)];
    // Without a terminator written by the converter, the string length below would run on through
    // these fill bytes.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(V8ToV1NameType(c.text.c_str(), out), 0u);
    EXPECT_EQ(std::strlen(out), c.kept) << c.text;
    EXPECT_EQ(std::string(out), c.text.substr(0, c.kept));
  }
  // The directions treat null differently: going down, a null source is accepted even with no
  // destination, while going up it is an error.
  EXPECT_EQ(V8ToV1NameType(nullptr, nullptr), 0u);
  QzNameType8 wide;
  EXPECT_EQ(V1ToV8NameType(nullptr, wide), kConvertNullArgument);
  // Exactly 30 characters, the longest name that fits, so the upward way is tried at the limit.
  QzNameType narrow = "thirty-byte-name-abcdefghijklm";
  ASSERT_EQ(V1ToV8NameType(narrow, wide), 0u);
  EXPECT_STREQ(wide, narrow);
}

TEST(OldNames, NarrowedListLeavesOutLongNamesAndSaysSo) {
  QzNameType8 names[3] = {};
  std::strcpy(names[0], "first");
  // A list treats a long name differently from the single-name converter: these 40 letters are
  // left out entirely, not cut to 30, and the names around them move together in their old order.
  std::strcpy(names[1], std::string(40, 'n').c_str());
  std::strcpy(names[2], "last");
  QzNameList8 source{3, names};
  QzNameList out{};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV1NameList(&source, &out), 0u);
  ASSERT_EQ(out.QzNameList_len, 2u);
  EXPECT_STREQ(out.QzNameList_val[0], "first");
  EXPECT_STREQ(out.QzNameList_val[1], "last");
  EXPECT_EQ(watch.Count(), 1);
  EXPECT_STREQ(watch.First().member, "name list");
  // The names lie inside one array, so a single free releases the list.
  std::free(out.QzNameList_val);

  /* Counted texts narrow the same way; an embedded NUL ends a text. */
  char a[] = "abc", b[] = "d\0zz";
  QzTextString texts[] = {{4, a}, {5, b}, {0, nullptr}};
  QzTextStringList tsl{3, texts};
  ASSERT_EQ(V8TextStringListToV1NameList(&tsl, &out), 0u);
  ASSERT_EQ(out.QzNameList_len, 3u);
  EXPECT_STREQ(out.QzNameList_val[1], "d");
  EXPECT_STREQ(out.QzNameList_val[2], "");
  std::free(out.QzNameList_val);

  QzNameList empty{};
  // The stale length of 7 has to be overwritten; left beside a null pointer, it would send a
  // reader of the list through null.
  QzNameList8 wideEmpty{7, nullptr};
  ASSERT_EQ(V1ToV8NameList(&empty, &wideEmpty), 0u);
  EXPECT_EQ(wideEmpty.QzNameList8_len, 0u);
  EXPECT_EQ(wideEmpty.QzNameList8_val, nullptr);
  EXPECT_EQ(V8ToV1NameList(nullptr, &out), kConvertNullArgument);
}

TEST(OldNames, TextListsCountTheTerminator) {
  QzNameType names[2] = {"a", "bc"};
  QzNameList source{2, names};
  QzTextStringList out{};
  ASSERT_EQ(V1NameListToV8TextStringList(&source, &out), 0u);
  ASSERT_EQ(out.QzTextStringList_len, 2u);
  EXPECT_EQ(out.QzTextStringList_val[0].QzTextString_len, 2u);
  EXPECT_EQ(out.QzTextStringList_val[1].QzTextString_len, 3u);
  /* In place to 255-byte names and back. */
  ASSERT_EQ(convert8TslToQZNameList(&out), 0u);
  auto *api = reinterpret_cast<QZNameType *>(out.QzTextStringList_val);
  EXPECT_STREQ(api[1], "bc");
  // This switch replaces the array again, so api must not be used after it.
  ASSERT_EQ(convert8TslFromQzNameList8(&out), 0u);
  EXPECT_EQ(out.QzTextStringList_val[1].QzTextString_len, 3u);
  EXPECT_STREQ(out.QzTextStringList_val[1].QzTextString_val, "bc");
  wiretest::Free(P(xdr_QzTextStringList), &out);
}

TEST(OldNames, InPlaceSwitchRefusesATextTooLongForAName) {
  // The count includes the terminator, so 254 stands for 253 characters and is the last length
  // accepted; 255 is refused.
  for (uint32_t length : {254u, 255u}) {
    QzTextStringList list{1, static_cast<QzTextString *>(std::calloc(1, sizeof(QzTextString)))};
    list.QzTextStringList_val[0].QzTextString_len = length;
    list.QzTextStringList_val[0].QzTextString_val = static_cast<char *>(std::calloc(length, 1));
    // One byte fewer than the length is filled; the last one stays zero from calloc and ends the
    // text.
    std::memset(list.QzTextStringList_val[0].QzTextString_val, 'x', length - 1);
    const uint32_t rc = convert8TslToQZNameList(&list);
    if (length == 254) {
      ASSERT_EQ(rc, 0u);
      EXPECT_EQ(std::strlen(reinterpret_cast<QZNameType *>(list.QzTextStringList_val)[0]), 253u);
      // After a successful switch the names sit in a single block, so one free is enough and the
      // separate text is no longer the caller's.
      std::free(list.QzTextStringList_val);
    } else {
      EXPECT_EQ(rc, kConvertNameTooLong);
      // A refusal consumes the list as well. It comes back empty, and the test has nothing left to
      // free.
      EXPECT_EQ(list.QzTextStringList_len, 0u);
      EXPECT_EQ(list.QzTextStringList_val, nullptr);
    }
  }
}

/* The switch on the lists inside API records: a workflow connection's form
 * names read from a reply, and back for a request. */
TEST(OldNames, WorkflowConnectionListsSwitchInPlace) {
  QzNameType names[2] = {"a", "bc"};
  QzNameList source{2, names};
  QzTextStringList texts{};
  ASSERT_EQ(V1NameListToV8TextStringList(&source, &texts), 0u);
  QZNameList header{};
  // The API list and the wire list are both a count followed by a pointer, so the header is
  // carried over as bytes. The names can be read through it only after the switch.
  std::memcpy(&header, &texts, sizeof header);
  QZWorkflowConnectStruct connect{};
  connect.type = 1;
  connect.u.schemaList = &header;
  QZWorkflowConnectList list{1, &connect};
  ASSERT_EQ(convert8TslToQZWorkflowConnectList(&list), 0u);
  EXPECT_STREQ(header.nameList[1], "bc");
  ASSERT_EQ(convert8TslFromQZWorkflowConnectList(&list), 0u);
  // The switches changed header through the record's pointer, and texts still holds the array from
  // before them. It has to be refreshed before it is read and freed.
  std::memcpy(&texts, &header, sizeof texts);
  EXPECT_EQ(texts.QzTextStringList_val[1].QzTextString_len, 3u);
  wiretest::Free(P(xdr_QzTextStringList), &texts);
  EXPECT_EQ(convert8TslToQZWorkflowConnectStruct(nullptr), 0u);
  EXPECT_EQ(convert10TslToQZCharMenuStruct(nullptr), 0u);
}

/* A record list whose middle list cannot switch: every other list still
 * switches, the failing one is left empty, and each outcome leaves the
 * whole record list in the API form, which one release frees (LSan). */
TEST(OldNames, RecordListsSwitchEveryListAndKeepTheFirstFailure) {
  // Builds a list in the counted-text form but returns it under the API type, as it would lie in a
  // record before the switch. Each text has its own block and a count with the terminator, so "bc"
  // counts 3.
  auto texts = [](std::vector<std::string> items) {
    QzTextStringList list{static_cast<uint32_t>(items.size()),
                          static_cast<QzTextString *>(std::calloc(items.size(), sizeof(QzTextString)))};
    for (size_t i = 0; i < items.size(); ++i) {
      list.QzTextStringList_val[i].QzTextString_len = static_cast<uint32_t>(items[i].size() + 1);
      list.QzTextStringList_val[i].QzTextString_val = strdup(items[i].c_str());
    }
    QZNameList header{};
    std::memcpy(&header, &list, sizeof header);
    return header;
  };
  // Valid for lists in the API form alone, with one block per list. On the text form it would leak
  // each text; on a list emptied by a failure it frees null, which does nothing.
  auto release = [](QZStructItemList &list) {
    for (uint32_t i = 0; i < list.numItems; ++i) std::free(list.structItemList[i].selectedElements.nameList);
  };
  const std::string tooLong(255, 'x');
  QZStructItemStruct items[3] = {};
  items[0].selectedElements = texts({"a", "bc"});
  // The second text counts 256 with its terminator and is refused. The short "d" beside it fits,
  // yet is given up with it, because a list switches as a whole or ends empty.
  items[1].selectedElements = texts({"d", tooLong});
  items[2].selectedElements = texts({"ef"});
  QZStructItemList list{3, items};
  // The error of the middle list is what the call returns, even though the third list switches
  // successfully after it.
  EXPECT_EQ(convert8TslToQZStructItemList(&list), kConvertNameTooLong);
  ASSERT_EQ(items[0].selectedElements.numItems, 2u);
  EXPECT_STREQ(items[0].selectedElements.nameList[1], "bc");
  EXPECT_EQ(items[1].selectedElements.numItems, 0u);
  EXPECT_EQ(items[1].selectedElements.nameList, nullptr);
  ASSERT_EQ(items[2].selectedElements.numItems, 1u);
  EXPECT_STREQ(items[2].selectedElements.nameList[0], "ef");
  release(list);

  /* Every allocation failure, each way: the failure is reported and every
   * list is in the form the switch made, so one release frees them. */
  auto fresh = [&](QZStructItemStruct (&walked)[3]) {
    walked[0].selectedElements = texts({"a", "bc"});
    walked[1].selectedElements = texts({"d"});
    walked[2].selectedElements = texts({"ef", "g"});
  };
  qzt::WalkAllocationFailures([&](long n) {
    // The failure is turned off while the input is built and armed again with the same number just
    // before the switch, so that the count applies to the switch alone.
    qz::SetAllocFailAt(0);
    QZStructItemStruct walked[3] = {};
    fresh(walked);
    QZStructItemList record{3, walked};
    qz::SetAllocFailAt(n);
    const uint32_t rc = convert8TslToQZStructItemList(&record);
    qz::SetAllocFailAt(0);
    if (rc != 0) {
      EXPECT_EQ(rc, kConvertNoMemoryList);
    }
    // Released after failure and success alike: whatever the outcome, a list is either in the API
    // form or empty.
    release(record);
    return rc == 0;
  });
  qzt::WalkAllocationFailures([&](long n) {
    qz::SetAllocFailAt(0);
    QZStructItemStruct walked[3] = {};
    fresh(walked);
    QZStructItemList record{3, walked};
    // The walk targets the way back, so this preparing switch runs with failures off and has to
    // succeed.
    EXPECT_EQ(convert8TslToQZStructItemList(&record), 0u);
    qz::SetAllocFailAt(n);
    const uint32_t rc = convert8TslFromQZStructItemList(&record);
    qz::SetAllocFailAt(0);
    if (rc != 0) {
      EXPECT_EQ(rc, kConvertNoMemoryList);
    }
    // On the way back the lists end in the text form, so each is freed through its wire routine,
    // texts included. The byte copy gives that routine the type it expects.
    for (auto &item : walked) {
      QzTextStringList back{};
      std::memcpy(&back, &item.selectedElements, sizeof back);
      wiretest::Free(P(xdr_QzTextStringList), &back);
    }
    return rc == 0;
  });
}

/* A deep copy owns its texts: the file menu's name is released twice, once
 * per record. */
TEST(OldNames, DeepCopiesShareNoText) {
  wiretest::TestSession ts;
  QzCharMenuFileStruct file{1, strdup("/etc/menu.txt")};
  QzCharMenuFileStruct copy{};
  ASSERT_EQ(CopyQzCharMenuFileStruct(&copy, &file), 0u);
  EXPECT_NE(copy.filename, file.filename);
  EXPECT_STREQ(copy.filename, "/etc/menu.txt");
  std::free(file.filename);
  std::free(copy.filename);
}

TEST(OldNames, EveryAllocationFailureLeavesEmptyLists) {
  QzNameType names[3] = {"one", "two", "three"};
  QzNameList source{3, names};
  qzt::WalkAllocationFailures([&](long) {
    QzTextStringList out{};
    const uint32_t rc = V1NameListToV8TextStringList(&source, &out);
    if (rc == 0) {
      wiretest::Free(P(xdr_QzTextStringList), &out);
      return true;
    }
    // A failing run must already have freed the array and the texts made before the failure, since
    // the caller gets an empty list and has nothing to release.
    EXPECT_EQ(rc, kConvertNoMemoryList);
    EXPECT_EQ(out.QzTextStringList_len, 0u);
    EXPECT_EQ(out.QzTextStringList_val, nullptr);
    return false;
  });
  /* The in-place switch: the old form is gone whatever happens. */
  qzt::WalkAllocationFailures([&](long n) {
    QzTextStringList list{};
    qz::SetAllocFailAt(0);
    EXPECT_EQ(V1NameListToV8TextStringList(&source, &list), 0u);
    qz::SetAllocFailAt(n);
    const uint32_t rc = convert8TslToQZNameList(&list);
    if (rc == 0) {
      std::free(list.QzTextStringList_val);
      return true;
    }
    EXPECT_EQ(rc, kConvertNoMemoryList);
    EXPECT_EQ(list.QzTextStringList_len, 0u);
    EXPECT_EQ(list.QzTextStringList_val, nullptr);
    return false;
  });
}

/* ---- qualifier trees ---- */

/* Builders of version-8 nodes (allocated as the decoder would). */
template <class T>
T *New() {
  // Zeroed memory makes every pointer null and every tag 0, so a partly filled node can still be
  // released. It comes from calloc because FreeTree passes nodes to free.
  return static_cast<T *>(std::calloc(1, sizeof(T)));
}

// The tag is a parameter because several tags carry a plain field id; RichTree uses 1, 50, 51, 52
// and 99 this way.
QzFieldValueOrArithStruct8 FieldOperand(uint32_t tag, uint32_t id) {
  QzFieldValueOrArithStruct8 o{};
  o.tag = tag;
  o.QzFieldValueOrArithStruct8_u.fieldId = id;
  return o;
}
QzFieldValueOrArithStruct8 TextOperand(const char *text) {
  QzFieldValueOrArithStruct8 o{};
  o.tag = 2;
  o.QzFieldValueOrArithStruct8_u.value.dataType = 4;
  // Duplicated so that the tree owns the text and can free it like any other; a literal here would
  // be passed to free.
  o.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal = strdup(text);
  return o;
}
// The operands are copied as structures, and what they point at then belongs to this node. The
// same operand must not go into two relations, or it would be freed twice.
QzQualifierStruct8 *Relation(QzFieldValueOrArithStruct8 left, QzFieldValueOrArithStruct8 right, uint32_t op = 1) {
  auto *q = New<QzQualifierStruct8>();
  q->operation = 4;
  q->QzQualifierStruct8_u.relOp = New<QzRelOpStruct8>();
  q->QzQualifierStruct8_u.relOp->operation = op;
  q->QzQualifierStruct8_u.relOp->operandLeft = left;
  q->QzQualifierStruct8_u.relOp->operandRight = right;
  return q;
}
// Operation 3 has one operand and ignores the right argument. The others are stored through the
// andQual member, also for operation 2, which relies on andQual and orQual having the same layout.
QzQualifierStruct8 *Join(uint32_t op, QzQualifierStruct8 *left, QzQualifierStruct8 *right) {
  auto *q = New<QzQualifierStruct8>();
  q->operation = op;
  if (op == 3) {
    q->QzQualifierStruct8_u.notQual = left;
  } else {
    q->QzQualifierStruct8_u.andQual.operandLeft = left;
    q->QzQualifierStruct8_u.andQual.operandRight = right;
  }
  return q;
}
// The wire routine frees what the node points at but not the node itself, so a root from calloc
// needs the second step. Roots on the stack are released with the first step alone.
void FreeTree(QzQualifierStruct8 *q) {
  wiretest::Free(P(xdr_QzQualifierStruct8), q);
  std::free(q);
}

/* A tree with every operand tag both layouts carry, a negation, a query
 * operand with its own qualifier and null branches. */
QzQualifierStruct8 *RichTree(const std::string &queryForm = "Sub Form") {
  auto *arith = New<QzArithOpStruct8>();
  arith->operation = 6; /* negate: left operand empty */
  arith->operandRight = FieldOperand(1, 7);
  QzFieldValueOrArithStruct8 arithOperand{};
  arithOperand.tag = 3;
  arithOperand.QzFieldValueOrArithStruct8_u.arithOp = arith;

  auto *query = New<QzQueryValueStruct8>();
  // The form name goes into a fixed array without a length check, so a caller has to keep it short
  // enough for the version-8 schema member.
  std::strcpy(query->schema, queryForm.c_str());
  std::strcpy(query->server, "srv");
  // This qualifier hangs from an operand, not from a branch, so a converter must descend through
  // operands as well to reach it.
  query->qualifier = Relation(FieldOperand(50, 8), TextOperand("inner"));
  query->valueField = 9;
  query->multiMatchCode = 2;
  QzFieldValueOrArithStruct8 queryOperand{};
  queryOperand.tag = 53;
  queryOperand.QzFieldValueOrArithStruct8_u.queryValue = query;

  QzFieldValueOrArithStruct8 stat{};
  stat.tag = 4;
  stat.QzFieldValueOrArithStruct8_u.statHistory = {3, 1};
  QzFieldValueOrArithStruct8 set{};
  set.tag = 5;
  auto &vl = set.QzFieldValueOrArithStruct8_u.valueSet;
  // Two values of different kinds: the number lies in the element, while the text has its own
  // block and so adds another place where an allocation can fail.
  vl.QzValueList_len = 2;
  vl.QzValueList_val = static_cast<QzValueStruct *>(std::calloc(2, sizeof(QzValueStruct)));
  vl.QzValueList_val[0].dataType = 2;
  vl.QzValueList_val[0].QzValueStruct_u.intVal = 5;
  vl.QzValueList_val[1].dataType = 4;
  vl.QzValueList_val[1].QzValueStruct_u.charVal = strdup("five");

  auto *left = Join(1, Relation(arithOperand, TextOperand("x")), Relation(stat, set, 7));
  auto *right = Join(2, Relation(queryOperand, FieldOperand(51, 3)),
                     Join(3, Relation(FieldOperand(52, 1), FieldOperand(99, 4)), nullptr));
  auto *root = Join(1, left, right);
  /* A relational node without its record, and a NOT without an operand. */
  auto *bare = New<QzQualifierStruct8>();
  bare->operation = 4;
  // The finished shape is OR of the main tree and AND of the two incomplete nodes. The form-name
  // test walks down a fixed path from here, so moving a branch breaks it.
  return Join(2, root, Join(1, bare, Join(3, nullptr, nullptr)));
}

TEST(OldQualifiers, RoundTripThroughTheFirstLayoutEncodesTheSame) {
  wiretest::TestSession ts;
  QzQualifierStruct8 *tree = RichTree();
  QzQualifierStruct down{};
  ASSERT_EQ(V8ToV1QualifierStruct(tree, &down), 0u);
  QzQualifierStruct8 up{};
  ASSERT_EQ(V1ToV8QualifierStruct(&down, &up), 0u);
  wiretest::Bytes a, b;
  // The trees lie at different addresses and cannot be compared as memory; their encodings follow
  // the pointers and show the content alone.
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzQualifierStruct8), tree, &a));
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzQualifierStruct8), &up, &b));
  EXPECT_EQ(a, b);
  /* Nothing is shared: each tree is released on its own. */
  FreeTree(tree);
  wiretest::Free(P(xdr_QzQualifierStruct), &down);
  wiretest::Free(P(xdr_QzQualifierStruct8), &up);
}

TEST(OldQualifiers, EmptyAndNullBranchesConvert) {
  wiretest::TestSession ts;
  QzQualifierStruct8 empty{};
  QzQualifierStruct down;
  // The fill shows that the converter writes the whole record even for a node with operation 0,
  // which has no operands.
  std::memset(&down, 0xAB, sizeof down);
  ASSERT_EQ(V8ToV1QualifierStruct(&empty, &down), 0u);
  EXPECT_TRUE(AllZero(down));
  EXPECT_EQ(V8ToV1QualifierStruct(nullptr, &down), kConvertNullArgument);
  EXPECT_EQ(V1ToV8QualifierStruct(&down, nullptr), kConvertNullArgument);
}

/* A node that takes its condition from a field cannot be expressed in the
 * first layout: it is refused, never widened to a condition that always
 * holds. */
TEST(OldQualifiers, FieldConditionIsRefusedAndNamed) {
  wiretest::TestSession ts;
  auto *field = New<QzQualifierStruct8>();
  field->operation = 5;
  field->QzQualifierStruct8_u.fieldId = 536870913;
  QzQualifierStruct8 *tree = Join(1, Relation(FieldOperand(1, 2), TextOperand("a")), field);
  // The refusal is noted like a cut, with the operation's number in the member text, so that it
  // can be told from other failures with the same code.
  qz::apisrv::CutWatch watch;
  // Left uninitialized on purpose of the check below: the record can be zero only if the failing
  // converter clears it.
  QzQualifierStruct down;
  ASSERT_EQ(V8ToV1QualifierStruct(tree, &down), kConvertUnknownTag);
  EXPECT_TRUE(AllZero(down));
  ASSERT_EQ(watch.Count(), 1);
  EXPECT_STREQ(watch.First().member, "qualifier operation 5");
  FreeTree(tree);
}

/* Tags outside the table fail the whole tree, whichever branch holds them;
 * the left branch already built is released (the leak check sees it). */
TEST(OldQualifiers, RefusedTagsFailTheWholeTree) {
  wiretest::TestSession ts;
  for (uint32_t tag : {0u, 6u, 12u, 26u, 54u, 55u, 56u, 77u}) {
    QzFieldValueOrArithStruct8 bad{};
    bad.tag = tag;
    // These tags get a real currency record, so the refusal must come from the tag and not from a
    // null pointer. FreeTree releases the record with the tree.
    if (tag == 6 || (tag >= 54 && tag <= 56)) bad.QzFieldValueOrArithStruct8_u.currencyField = New<QzCurrencyPartStruct>();
    // The bad operand is the last one in the last branch, so a complete left tree and a text
    // operand have been converted when it is met.
    QzQualifierStruct8 *tree = Join(1, RichTree(), Relation(TextOperand("ok"), bad));
    QzQualifierStruct down;
    EXPECT_EQ(V8ToV1QualifierStruct(tree, &down), kConvertUnknownTag) << tag;
    EXPECT_TRUE(AllZero(down)) << tag;
    FreeTree(tree);
  }
  QzQualifierStruct unknown{};
  // Operation 5 is refused on the way up too, as the first layout has no such node.
  unknown.operation = 5;
  QzQualifierStruct8 up;
  EXPECT_EQ(V1ToV8QualifierStruct(&unknown, &up), kConvertUnknownTag);
  EXPECT_TRUE(AllZero(up));
}

TEST(OldQualifiers, QueryFormNameCutAtAWholeCharacter) {
  wiretest::TestSession ts;
  // The character would take bytes 30 and 31 of a name limited to 30, so 29 letters remain and the
  // rest is lost with it.
  const std::string name = std::string(29, 'q') + "\xC3\xA9" + "rest of the name";
  QzQualifierStruct8 *tree = RichTree(name);
  qz::apisrv::CutWatch watch;
  QzQualifierStruct down{};
  ASSERT_EQ(V8ToV1QualifierStruct(tree, &down), 0u);
  // One note for the whole tree: the server name "srv" fits, so the form name is the sole cut.
  EXPECT_EQ(watch.Count(), 1);
  // The path follows RichTree: left of the outer OR to the main AND, then its right side, an OR
  // whose left branch is the relation with the query as left operand.
  const auto *right = down.QzQualifierStruct_u.orQual.operandLeft->QzQualifierStruct_u.andQual.operandRight;
  const auto *query = right->QzQualifierStruct_u.orQual.operandLeft->QzQualifierStruct_u.relOp->operandLeft
                          .QzFieldValueOrArithStruct_u.queryValue;
  EXPECT_EQ(std::string(query->schema), std::string(29, 'q'));
  FreeTree(tree);
  wiretest::Free(P(xdr_QzQualifierStruct), &down);
}

TEST(OldQualifiers, EveryAllocationFailureGives154AndAnEmptyTree) {
  wiretest::TestSession ts;
  QzQualifierStruct8 *tree = RichTree();
  QzQualifierStruct down{};
  qzt::WalkAllocationFailures([&](long) {
    QzQualifierStruct attempt;
    const uint32_t rc = V8ToV1QualifierStruct(tree, &attempt);
    if (rc == 0) {
      // The successful attempt is handed over by structure copy, so down now owns the tree. It
      // feeds the second walk and is released once, at the end.
      down = attempt;
      return true;
    }
    EXPECT_EQ(rc, kConvertNoMemoryList);
    // Trees half built at the failing allocation must be gone by now: the attempt goes out of
    // scope without a release.
    EXPECT_TRUE(AllZero(attempt));
    return false;
  });
  qzt::WalkAllocationFailures([&](long) {
    QzQualifierStruct8 attempt;
    const uint32_t rc = V1ToV8QualifierStruct(&down, &attempt);
    if (rc == 0) {
      wiretest::Free(P(xdr_QzQualifierStruct8), &attempt);
      return true;
    }
    EXPECT_EQ(rc, kConvertNoMemoryList);
    EXPECT_TRUE(AllZero(attempt));
    return false;
  });
  FreeTree(tree);
  wiretest::Free(P(xdr_QzQualifierStruct), &down);
}

/* A chain far deeper than any stack holds is refused, not followed. */
TEST(OldQualifiers, HostileDepthIsRefused) {
  wiretest::TestSession ts;
  const int depth = 300000;
  // The nodes belong to the vector, which frees them in one step. FreeTree must not be used here,
  // as it would free addresses inside the vector's block.
  std::vector<QzQualifierStruct8> chain(depth);
  // The last node keeps operation 0 and ends the chain properly, so depth is the one reason left
  // to refuse it.
  for (int i = 0; i + 1 < depth; ++i) {
    chain[i].operation = 3;
    chain[i].QzQualifierStruct8_u.notQual = &chain[i + 1];
  }
  QzQualifierStruct down;
  // Too much depth is reported with the same code as a failed allocation, so the code alone does
  // not tell the two apart.
  EXPECT_EQ(V8ToV1QualifierStruct(&chain[0], &down), kConvertNoMemoryList);
  EXPECT_TRUE(AllZero(down));
}

/* Trees decoded from damaged bytes either fail to decode or convert both
 * ways and release cleanly (bounded, fixed seed). */
TEST(OldQualifiers, MutatedTreesConvertOrFailCleanly) {
  wiretest::TestSession ts;
  QzQualifierStruct8 *tree = RichTree();
  wiretest::Bytes bytes;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzQualifierStruct8), tree, &bytes));
  FreeTree(tree);
  std::mt19937 random(37);
  for (int run = 0; run < 3000; ++run) {
    wiretest::Bytes mutated = bytes;
    // Values from 0 to 7 fall into the range of real operations and low tags more often than
    // arbitrary bytes would, so more of the damaged trees decode. Positions may repeat, so a run
    // changes three bytes at most.
    for (int k = 0; k < 3; ++k) mutated[random() % mutated.size()] = static_cast<unsigned char>(random() % 8);
    QzQualifierStruct8 decoded{};
    if (wiretest::Decode(P(xdr_QzQualifierStruct8), mutated, &decoded)) {
      QzQualifierStruct down{};
      if (V8ToV1QualifierStruct(&decoded, &down) == 0) {
        QzQualifierStruct8 up{};
        if (V1ToV8QualifierStruct(&down, &up) == 0) wiretest::Free(P(xdr_QzQualifierStruct8), &up);
        else EXPECT_TRUE(AllZero(up));
        // The converted tree is released in this branch alone; after a failure it is all zero and
        // owns nothing.
        wiretest::Free(P(xdr_QzQualifierStruct), &down);
      } else {
        EXPECT_TRUE(AllZero(down));
      }
    }
    // Runs whether or not decoding succeeded, because a failed decode can leave a partly built
    // tree behind.
    wiretest::Free(P(xdr_QzQualifierStruct8), &decoded);
  }
}

}  // namespace
