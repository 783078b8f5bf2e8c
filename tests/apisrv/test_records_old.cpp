/*
 * Assignments, form parts, containers, menus, field limits, workflow
 * actions and result lists between the older generations: what each layout
 * cannot carry is left out and noted by name, texts are cut at whole
 * characters, destinations own everything they hold (each side is released
 * alone under the leak check), and every allocation failure leaves an
 * empty destination.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/convert_old.h"
#include "old_test_util.h"
#include "runtime/codeset.h"
#include "support/alloc_walk.h"
#include "wire/wire_codec.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"

namespace {

using wiretest::P;

using oldtest::AllZero;
using oldtest::Native;

// Gives zeroed memory for n records of T. Calloc runs no constructor, so zero bytes must be a
// valid start for T: tag 0, length 0 and null pointers. The tests below lean on this and set only
// the members they need. The memory comes from the C allocator because the fixtures are later
// released with free or through the XDR free routines, not with delete.
template <class T>
T *New(size_t n = 1) {
  return static_cast<T *>(std::calloc(n, sizeof(T)));
}

/* Runs `convert` with every allocation failing in turn: each failure must
 * give 154 (a failed deep copy too) and an all-zero destination; the last
 * run must succeed. */
template <class D, class Convert, class Release>
void EveryFailure(Convert convert, Release release) {
  // The walk passes a run number that this lambda leaves unnamed, as only the outcome matters
  // here. It returns true when the conversion got through without meeting a failure, and false
  // when it failed in the expected way.
  qzt::WalkAllocationFailures([&](long) {
    D out;
    // The whole object is filled with memset, padding included, so the AllZero check after a
    // failure compares against a known start. A partly built result that was left behind would
    // show as a non-zero member or pointer.
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    const uint32_t rc = convert(&out);
    if (rc == 0) {
      // A successful run owns what it built, so it is released here. A failed run has nothing to
      // release: the all-zero check below demands that the converter gave back its partial work
      // itself.
      release(&out);
      return true;
    }
    EXPECT_EQ(rc, kConvertNoMemoryList);
    EXPECT_TRUE(AllZero(out));
    return false;
  });
}

/* Nested records far deeper than any real one: a chain of `Level`s,
 * each linked to the next (Link), built in one vector and released with it,
 * so neither building nor releasing the source recurses. A thousand levels
 * convert whole and go with the kit's (bounded) free; 150,000 (past the
 * walks' limit whatever the stack) are refused with 154 and an empty
 * destination, and whatever the walk had built by then is released (the
 * leak check at exit). */
constexpr size_t kFineDepth = 1000, kHostileDepth = 150000;
// The hostile chain must stay longer than the limit. If kMaxDepth were raised to 150,000 or more,
// the refusal expected below could not happen, and this stops the build instead of letting the
// depth tests lose their meaning.
static_assert(kHostileDepth > qz::wire::kMaxDepth, "deeper than any walk goes");

/* Arithmetic assignments nested through their left operand. */
#define QZT_ARITH_LEVEL(S)                                                        \
  void Link(QzArithOpAssignStruct##S *level, QzArithOpAssignStruct##S *next) {    \
    level->operation = 1;                                                         \
    level->operandLeft.assignType = 4;                                            \
    level->operandLeft.QzAssignStruct##S##_u.arithOp = next;                      \
  }                                                                               \
  QzArithOpAssignStruct##S *Root(QzArithOpAssignStruct##S *level) { return level; }
// Each use defines one Link and one Root overload for a layout, which ExpectDepthBounded picks by
// the type of its Level. Here a level is the record itself, so Root hands it back unchanged, while
// the menu levels below pair a menu with its one item and Root gives the address of the menu
// inside.
QZT_ARITH_LEVEL(4)
QZT_ARITH_LEVEL(8)
#undef QZT_ARITH_LEVEL

/* Menus of layout S nested through a list of one item whose submenu is
 * the next level. */
#define QZT_MENU_LEVEL(S, ItemS)                                                   \
  struct MenuLevel##S {                                                            \
    QzCharMenuStruct##S menu;                                                      \
    QzCharMenuItemStruct##ItemS item;                                              \
  };                                                                               \
  void Link(MenuLevel##S *level, MenuLevel##S *next) {                             \
    level->menu.menuType = 1;                                                      \
    level->menu.QzCharMenuStruct##S##_u.menuList = {1, &level->item};              \
    level->item.menuUnion.menuType = 2;                                            \
    level->item.menuUnion.QzCharMenuUnion##S##_u.childMenu = &next->menu;          \
  }                                                                                \
  QzCharMenuStruct##S *Root(MenuLevel##S *level) { return &level->menu; }
QZT_MENU_LEVEL(2, )
QZT_MENU_LEVEL(8, 8)
QZT_MENU_LEVEL(10, 10)
#undef QZT_MENU_LEVEL

template <class D, class Level, class Convert>
void ExpectDepthBounded(Convert convert, XdrProc release) {
  // Runs the same conversion at both depths. Convert takes the root of the source chain and the
  // destination; release is the XDR routine of the destination type D, since the source belongs to
  // the vector and must not be given to an XDR free.
  for (const size_t depth : {kFineDepth, kHostileDepth}) {
    SCOPED_TRACE(depth);
    // The vector value-initializes its levels, so what Link does not set stays zero. It has its
    // final size from the start because the links are raw pointers into it, and growing it
    // afterwards would leave them dangling.
    std::vector<Level> chain(depth);
    // Links depth - 1 pairs: for 1000 levels, i runs from 0 to 998. The last level is not linked
    // and keeps tag 0 where the others name a next level, which is what ends the chain.
    for (size_t i = 0; i + 1 < depth; ++i) Link(&chain[i], &chain[i + 1]);
    D out;
    // Starts from 0xAB bytes, unlike EveryFailure, which starts from zero. An all-zero destination
    // after a refusal therefore proves that the converter cleared it, not that it merely left it
    // alone.
    std::memset(static_cast<void *>(&out), 0xAB, sizeof out);
    const uint32_t rc = convert(Root(&chain[0]), &out);
    if (depth == kFineDepth) {
      EXPECT_EQ(rc, 0u);
      // Only a destination that was converted may be released. After an unexpected error it could
      // still hold the 0xAB fill, and the XDR free would follow those bytes as pointers.
      if (rc == 0) wiretest::Free(release, &out);
    } else {
      EXPECT_EQ(rc, kConvertNoMemoryList);
      EXPECT_TRUE(AllZero(out));
    }
  }
}

/* ---- assignments ---- */

QzAssignStruct8 ValueAssign(const char *text) {
  // Builds an assignment of kind 1, a constant value, whose data type 4 selects the text member.
  // The text is a strdup copy, so the record that receives the assignment owns it and the XDR free
  // of that record releases it.
  QzAssignStruct8 a{};
  a.assignType = 1;
  a.QzAssignStruct8_u.value.dataType = 4;
  a.QzAssignStruct8_u.value.QzValueStruct_u.charVal = strdup(text);
  return a;
}

/* An assignment of each kind version 8 holds, nested. */
QzFieldAssignList8 RichAssignments(const std::string &form = "Other Form") {
  // The first eight elements hold the kinds in order, so element i has kind i + 1: the field
  // reference is element 1 and the filter API call element 7. The field ids run from 100 to 108.
  // The caller owns the list and releases it with xdr_QzFieldAssignList8.
  QzFieldAssignList8 list{9, New<QzFieldAssignStruct8>(9)};
  for (uint32_t i = 0; i < 9; ++i) list.QzFieldAssignList8_val[i].fieldId = 100 + i;
  list.QzFieldAssignList8_val[0].assignment = ValueAssign("v");
  auto &field = list.QzFieldAssignList8_val[1].assignment;
  field.assignType = 2;
  auto *f = field.QzAssignStruct8_u.field = New<QzAssignFieldStruct8>();
  // The name is copied into an array inside the record without a length check, so a caller's form
  // name must fit the version-8 schema member. The longest one used here is 36 bytes: 29 letters,
  // a 3-byte character and "tail".
  std::strcpy(f->schema, form.c_str());
  std::strcpy(f->server, "s");
  // Tag 6 selects the currency part, which is a separate allocation. That gives the field
  // assignment a second level of pointers, so a test can tell a deep copy from a shared pointer.
  f->field.tag = 6;
  f->field.QzAssignFieldDetail_u.currencyField = New<QzCurrencyPartStruct>();
  f->field.QzAssignFieldDetail_u.currencyField->fieldId = 9;
  f->qualifier.operation = 0;
  auto &process = list.QzFieldAssignList8_val[2].assignment;
  process.assignType = 3;
  process.QzAssignStruct8_u.process = strdup("cmd");
  auto &arith = list.QzFieldAssignList8_val[3].assignment;
  arith.assignType = 4;
  // Both operands hold texts of their own. A conversion that fails on the right operand has
  // already copied the left one and must release it.
  arith.QzAssignStruct8_u.arithOp = New<QzArithOpAssignStruct8>();
  arith.QzAssignStruct8_u.arithOp->operation = 1;
  arith.QzAssignStruct8_u.arithOp->operandLeft = ValueAssign("l");
  arith.QzAssignStruct8_u.arithOp->operandRight = ValueAssign("r");
  auto &function = list.QzFieldAssignList8_val[4].assignment;
  function.assignType = 5;
  function.QzAssignStruct8_u.function = New<QzFunctionAssignStruct8>();
  function.QzAssignStruct8_u.function->functionCode = 3;
  // Two parameters are allocated but only the first is filled. The second keeps kind 0, so the
  // conversion also meets an unset element inside a nested list.
  function.QzAssignStruct8_u.function->parameterList = QzAssignList8{2, New<QzAssignStruct8>(2)};
  function.QzAssignStruct8_u.function->parameterList.QzAssignList8_val[0] = ValueAssign("p");
  auto &dde = list.QzFieldAssignList8_val[5].assignment;
  dde.assignType = 6;
  dde.QzAssignStruct8_u.dde = New<QzDDEStruct>();
  dde.QzAssignStruct8_u.dde->topic = strdup("t");
  auto &sql = list.QzFieldAssignList8_val[6].assignment;
  sql.assignType = 7;
  sql.QzAssignStruct8_u.sql = New<QzAssignSQLStruct>();
  sql.QzAssignStruct8_u.sql->sqlCommand = strdup("select 1");
  auto &api = list.QzFieldAssignList8_val[7].assignment;
  api.assignType = 8;
  api.QzAssignStruct8_u.filterApi = New<QzAssignFilterApiStruct>();
  /* element 8: kind 0 */
  return list;
}

// Takes the list from version 8 to 4 and back, then compares the two version-8 lists by their
// encoded bytes. Encoding compares contents, where a comparison of the records themselves would
// trip over pointers that are meant to differ.
TEST(OldAssignments, RoundTripKeepsEveryKindButTheFilterApi) {
  wiretest::TestSession ts;
  QzFieldAssignList8 source = RichAssignments();
  QzFieldAssignList4 down{};
  // The watch is set up before the conversion so that it collects the notes made during it. One
  // note is expected, for the filter API element, which arrives as kind 0 while the elements
  // around it keep their positions.
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV4FieldAssignList(&source, &down), 0u);
  EXPECT_EQ(down.QzFieldAssignList4_val[7].assignment.assignType, 0u);
  EXPECT_EQ(watch.Count(), 1);
  EXPECT_STREQ(watch.First().member, "filter API assignment");
  /* The source is untouched: its field detail still holds its currency
   * part, and the destination has a copy of its own. */
  auto *f = source.QzFieldAssignList8_val[1].assignment.QzAssignStruct8_u.field;
  // Element 1 of both lists is the field reference. The two pointers to its currency part must
  // differ, because source and destination are released separately below and a shared part would
  // be freed twice.
  auto *g = down.QzFieldAssignList4_val[1].assignment.QzAssignStruct4_u.field;
  EXPECT_EQ(f->field.tag, 6u);
  ASSERT_NE(g->field.QzAssignFieldDetail_u.currencyField, nullptr);
  EXPECT_NE(g->field.QzAssignFieldDetail_u.currencyField, f->field.QzAssignFieldDetail_u.currencyField);
  QzFieldAssignList8 up{};
  ASSERT_EQ(V4ToV8FieldAssignList(&down, &up), 0u);
  wiretest::Bytes a, b;
  /* Apart from the filter-API element, the round trip encodes the same. */
  wiretest::Free(P(xdr_QzAssignStruct8), &source.QzFieldAssignList8_val[7].assignment);
  // Element 7 came back as kind 0, so the source element is set to the same state before encoding.
  // The reset is needed for ownership too: the element was just released, and the release of the
  // whole source list further down must not find its old pointers.
  source.QzFieldAssignList8_val[7].assignment = QzAssignStruct8{};
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzFieldAssignList8), &source, &a));
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzFieldAssignList8), &up, &b));
  EXPECT_EQ(a, b);
  // Each of the three lists is released by itself. Anything shared between two of them would be a
  // double free, and anything that none of them owns would be a leak.
  wiretest::Free(P(xdr_QzFieldAssignList8), &source);
  wiretest::Free(P(xdr_QzFieldAssignList4), &down);
  wiretest::Free(P(xdr_QzFieldAssignList8), &up);
}

// The form name has 29 letters followed by a character that takes bytes 30 to 32. A plain cut at
// 30 bytes would keep the first byte of that character alone, so the expected result ends before
// it, at 29 bytes.
TEST(OldAssignments, NamesGoDownAsThirtyBytesOfWholeCharacters) {
  wiretest::TestSession ts;
  const std::string form = std::string(29, 'f') + "\xE2\x82\xAC" + "tail"; /* a 3-byte character at 30 */
  QzFieldAssignList8 source = RichAssignments(form);
  QzFieldAssignList4 down{};
  ASSERT_EQ(V8ToV4FieldAssignList(&source, &down), 0u);
  EXPECT_EQ(std::string(down.QzFieldAssignList4_val[1].assignment.QzAssignStruct4_u.field->schema),
            std::string(29, 'f'));
  wiretest::Free(P(xdr_QzFieldAssignList8), &source);
  wiretest::Free(P(xdr_QzFieldAssignList4), &down);

  // The menu name of a field's characteristics has the same limit of 30 bytes. With 40 one-byte
  // letters no character straddles the limit, so exactly 30 are kept.
  QzFieldCharacteristics8 chars{};
  chars.fieldId = 5;
  chars.charMenu = strdup(std::string(40, 'm').c_str());
  QzFieldCharacteristics4 old{};
  ASSERT_EQ(V8ToV4FieldCharacteristics(&chars, &old), 0u);
  EXPECT_EQ(std::string(old.charMenu), std::string(30, 'm'));
  std::free(chars.charMenu);
  // The source text is freed and its pointer cleared, and the old destination is released, before
  // both records are used again. A null menu name must arrive as null rather than as an empty
  // text.
  chars.charMenu = nullptr;
  wiretest::Free(P(xdr_QzFieldCharacteristics4), &old);
  ASSERT_EQ(V8ToV4FieldCharacteristics(&chars, &old), 0u);
  EXPECT_EQ(old.charMenu, nullptr);
}

// The list fails at its third element, after two values with texts have already been converted.
// Those two copies must be released and the destination emptied, and the error code must be the
// one of the failing element rather than a memory error.
TEST(OldAssignments, AFailingElementEmptiesTheList) {
  wiretest::TestSession ts;
  QzAssignList8 list{4, New<QzAssignStruct8>(4)};
  list.QzAssignList8_val[0] = ValueAssign("a");
  list.QzAssignList8_val[1] = ValueAssign("b");
  list.QzAssignList8_val[2].assignType = 9; /* unknown */
  QzAssignList4 out;
  // The non-zero fill makes sure that the zero length and null array checked below were written by
  // the failing call.
  std::memset(&out, 0xAB, sizeof out);
  EXPECT_EQ(V8ToV4AssignList(&list, &out), kConvertUnknownTag);
  EXPECT_EQ(out.QzAssignList4_len, 0u); /* members only: the padding is never written */
  EXPECT_EQ(out.QzAssignList4_val, nullptr);
  // A function without parameters is valid input: length 0 and a null array convert with code 0 to
  // a null array. The destination is left uninitialized on purpose, as the converter has to set it
  // whatever it held.
  QzFunctionAssignStruct8 empty{};
  QzFunctionAssignStruct4 emptyOut;
  ASSERT_EQ(V8ToV4FunctionAssignStruct(&empty, &emptyOut), 0u);
  EXPECT_EQ(emptyOut.parameterList.QzAssignList4_val, nullptr);
  EXPECT_EQ(V8ToV4AssignStruct(nullptr, nullptr), kConvertNullArgument);
  wiretest::Free(P(xdr_QzAssignList8), &list);
}

// The source is built once, outside the walk, and each run converts it again. This works only if a
// failed conversion leaves the source as it was. The list has allocations at several levels, so
// the failures fall in the array, in nested records and in texts.
TEST(OldAssignments, EveryAllocationFailureLeavesAnEmptyList) {
  wiretest::TestSession ts;
  QzFieldAssignList8 source = RichAssignments();
  EveryFailure<QzFieldAssignList4>([&](QzFieldAssignList4 *o) { return V8ToV4FieldAssignList(&source, o); },
                                   [](QzFieldAssignList4 *o) { wiretest::Free(P(xdr_QzFieldAssignList4), o); });
  wiretest::Free(P(xdr_QzFieldAssignList8), &source);
}

// The template arguments name the destination first and the source level second, the reverse of
// the order in the converters' names: the first call converts version-8 records into version-4
// ones.
TEST(OldAssignments, HostileDepthIsRefusedEachWay) {
  wiretest::TestSession ts;
  ExpectDepthBounded<QzArithOpAssignStruct4, QzArithOpAssignStruct8>(V8ToV4ArithOpAssignStruct,
                                                                      P(xdr_QzArithOpAssignStruct4));
  ExpectDepthBounded<QzArithOpAssignStruct8, QzArithOpAssignStruct4>(V4ToV8ArithOpAssignStruct,
                                                                      P(xdr_QzArithOpAssignStruct8));
}

/* ---- forms, containers, references ---- */

TEST(OldForms, VendorFormGoesDownAsRegularAndIsRefusedUpward) {
  // The two directions differ on purpose. Going down, vendor form type 5 becomes type 1 and the
  // loss is noted, so an older peer still gets a usable form. Going up, type 5 in the old layout
  // is an unknown tag and gives an error with an empty destination.
  wiretest::TestSession ts;
  QzCompoundSchema8 vendor{};
  vendor.schemaType = 5;
  std::strcpy(vendor.QzCompoundSchema8_u.vendor.vendorName, "odbc");
  QzCompoundSchema old;
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV1CompoundSchema(&vendor, &old), 0u);
  EXPECT_EQ(old.schemaType, 1u);
  EXPECT_STREQ(watch.First().member, "vendor form");
  QzCompoundSchema reply{};
  reply.schemaType = 5;
  QzCompoundSchema8 up;
  EXPECT_EQ(V1ToV8CompoundSchema(&reply, &up), kConvertUnknownTag);
  EXPECT_TRUE(AllZero(up));

  // A join is held by both layouts, so its second member and its option must survive the way down
  // and back. The qualifier stays zero here; the allocation walk near the end uses a join that has
  // one.
  QzCompoundSchema8 join{};
  join.schemaType = 2;
  std::strcpy(join.QzCompoundSchema8_u.join.memberA, "A");
  std::strcpy(join.QzCompoundSchema8_u.join.memberB, "B");
  join.QzCompoundSchema8_u.join.option = 3;
  ASSERT_EQ(V8ToV1CompoundSchema(&join, &old), 0u);
  QzCompoundSchema8 back{};
  ASSERT_EQ(V1ToV8CompoundSchema(&old, &back), 0u);
  EXPECT_STREQ(back.QzCompoundSchema8_u.join.memberB, "B");
  EXPECT_EQ(back.QzCompoundSchema8_u.join.option, 3u);
}

// A form name too long for the old layout is left out altogether, so two names go down as one.
// This differs from the enumeration names further below, which are cut to 30 bytes because their
// position in the list carries meaning.
TEST(OldForms, WorkflowConnectionDropsLongNamesAndSaysSo) {
  wiretest::TestSession ts;
  std::string longName(40, 'w');
  char shortName[] = "ten bytes!";
  // The lengths count the terminating NUL: 40 letters give 41 and "ten bytes!" gives 11. The same
  // 11 is expected again after the way up, although the old layout stores plain terminated names
  // without a length.
  QzTextString texts[] = {{41, &longName[0]}, {11, shortName}};
  QzTextStringList names{2, texts};
  QzWorkflowConnectStruct8 connect{};
  connect.type = 1;
  // The source points at local arrays, so it must not be given to an XDR free. Only the two
  // converted records are released.
  connect.QzWorkflowConnectStruct8_u.schemaList = &names;
  QzWorkflowConnectStruct old{};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV1WorkflowConnectStruct(&connect, &old), 0u);
  ASSERT_EQ(old.QzWorkflowConnectStruct_u.schemaList->QzNameList_len, 1u);
  EXPECT_STREQ(old.QzWorkflowConnectStruct_u.schemaList->QzNameList_val[0], "ten bytes!");
  EXPECT_STREQ(watch.First().member, "workflow form name");
  QzWorkflowConnectStruct8 up{};
  ASSERT_EQ(V1ToV8WorkflowConnectStruct(&old, &up), 0u);
  EXPECT_EQ(up.QzWorkflowConnectStruct8_u.schemaList->QzTextStringList_val[0].QzTextString_len, 11u);
  wiretest::Free(P(xdr_QzWorkflowConnectStruct), &old);
  wiretest::Free(P(xdr_QzWorkflowConnectStruct8), &up);
  // With type 2 the conversion is refused with the unknown-tag code. The old destination was
  // released just above, so using it again here loses nothing.
  connect.type = 2;
  EXPECT_EQ(V8ToV1WorkflowConnectStruct(&connect, &old), kConvertUnknownTag);
}

// The old layout has room for a single owner type and name, directly in the record. The first of
// the three owners fills them, and the way back makes a list of one from them, so the other two
// cannot be restored.
TEST(OldForms, ContainerKeepsItsFirstOwnerAndNotesTheOthers) {
  QzContainerInfoStruct8 container{};
  std::strcpy(container.name, "box");
  container.type = 2;
  container.ownerObjList = QzContainerOwnerObjList8{3, New<QzContainerOwnerObj8>(3)};
  for (uint32_t i = 0; i < 3; ++i) {
    container.ownerObjList.QzContainerOwnerObjList8_val[i].type = 2;
    std::snprintf(container.ownerObjList.QzContainerOwnerObjList8_val[i].ownerName, 255, "owner%u", i);
  }
  QzContainerInfoStruct old;
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV1ContainerInfoStruct(&container, &old), 0u);
  EXPECT_STREQ(old.ownerName, "owner0");
  EXPECT_EQ(old.ownerType, 2);
  EXPECT_STREQ(watch.First().member, "container owner");
  QzContainerInfoStruct8 up;
  ASSERT_EQ(V1ToV8ContainerInfoStruct(&old, &up), 0u);
  ASSERT_EQ(up.ownerObjList.QzContainerOwnerObjList8_len, 1u);
  EXPECT_STREQ(up.ownerObjList.QzContainerOwnerObjList8_val[0].ownerName, "owner0");
  wiretest::Free(P(xdr_QzContainerInfoStruct8), &up);
  wiretest::Free(P(xdr_QzContainerInfoStruct8), &container);
}

// Covers three record families in turn: references, whose texts must be copies; field mappings,
// where an unsupported type is replaced, passed on or refused depending on the direction; and
// indexes, which lose the members that only the newer layout has.
TEST(OldForms, ReferenceTextsAreCopiesAndMappingsLoseWhatTheyCannotCarry) {
  wiretest::TestSession ts;
  QzReferenceStruct8 ref{};
  ref.label = strdup("label");
  ref.description = strdup("description");
  ref.type = 4;
  // Data type 1 selects the external reference. Its group list is left at length 0 with a null
  // array, and that must arrive as null in the old layout instead of as an empty allocation.
  ref.reference.dataType = 1;
  ref.reference.QzReferenceUnion8_u.extRef.value.dataType = 2;
  QzReferenceStruct old;
  ASSERT_EQ(V8ToV1ReferenceStruct(&ref, &old), 0u);
  EXPECT_STREQ(old.label, "label");
  EXPECT_NE(old.label, ref.label);
  EXPECT_EQ(old.type, 4u);
  EXPECT_EQ(old.reference.QzReferenceUnion_u.extRef.groupList.QzInternalIdList_val, nullptr);
  wiretest::Free(P(xdr_QzReferenceStruct), &old);
  wiretest::Free(P(xdr_QzReferenceStruct8), &ref);

  // Mapping type 4 has no counterpart in the oldest layout and goes down as type 1, a regular
  // mapping, with code 0.
  QzFieldMappingStruct8 vendor{};
  vendor.fieldType = 4;
  QzFieldMappingStruct oldMapping;
  ASSERT_EQ(V8ToV1FieldMappingStruct(&vendor, &oldMapping), 0u);
  EXPECT_EQ(oldMapping.fieldType, 1u);
  // Type 5 is carried down from version 10 to the version-8 layout as a bare number, but the same
  // number is refused on the way back up. A value that went down with code 0 therefore does not
  // have to come up again.
  QzFieldMappingStruct10 inherit{};
  inherit.fieldType = 5;
  QzFieldMappingStruct8 nine;
  ASSERT_EQ(V10ToV8QzFieldMappingStruct(&inherit, &nine), 0u);
  EXPECT_EQ(nine.fieldType, 5u);
  QzFieldMappingStruct10 ten;
  EXPECT_EQ(V8ToV10QzFieldMappingStruct(&nine, &ten), kConvertUnknownTag);

  // The second field id must survive the round trip. The index name and the usage count have no
  // place in the old layout, so they come back as an empty text and 0 and not as leftover memory.
  QzIndexStruct10 index{};
  index.numFields = 2;
  index.fieldIds[1] = 8;
  std::strcpy(index.indexName, "byName");
  index.dataMappingUsageCnt = 3;
  QzIndexList10 indexes{1, &index};
  QzIndexList oldIndexes{};
  ASSERT_EQ(V10ToV1QzIndexList(&indexes, &oldIndexes), 0u);
  QzIndexList10 back{};
  ASSERT_EQ(V1ToV10QzIndexList(&oldIndexes, &back), 0u);
  EXPECT_EQ(back.QzIndexList10_val[0].fieldIds[1], 8u);
  EXPECT_STREQ(back.QzIndexList10_val[0].indexName, "");
  EXPECT_EQ(back.QzIndexList10_val[0].dataMappingUsageCnt, 0u);
  // Plain free is enough because the index records hold no pointers of their own, so each list is
  // one array. The source list sits on the stack and is not released.
  std::free(oldIndexes.QzIndexList_val);
  std::free(back.QzIndexList10_val);
}

/* ---- menus and limits ---- */

QzCharMenuStruct8 *MenuLevel(int depth, uint32_t leafType) {
  // Builds a menu of two items, a text value and a child, and calls itself for the child until
  // depth is 0. A depth of 3 gives four nested menus. The innermost child item gets leafType as
  // its tag: 0 makes a valid tree, and an unknown tag such as 7 makes one that fails only at the
  // very bottom.
  auto *menu = New<QzCharMenuStruct8>();
  menu->menuType = 1;
  auto &list = menu->QzCharMenuStruct8_u.menuList;
  list = QzCharMenuItemList8{2, New<QzCharMenuItemStruct8>(2)};
  std::strcpy(list.QzCharMenuItemList8_val[0].menuLabel, "value");
  list.QzCharMenuItemList8_val[0].menuUnion.menuType = 1;
  list.QzCharMenuItemList8_val[0].menuUnion.QzCharMenuUnion8_u.menuValue = strdup("v");
  std::strcpy(list.QzCharMenuItemList8_val[1].menuLabel, "child");
  list.QzCharMenuItemList8_val[1].menuUnion.menuType = depth > 0 ? 2 : leafType;
  if (depth > 0) list.QzCharMenuItemList8_val[1].menuUnion.QzCharMenuUnion8_u.childMenu = MenuLevel(depth - 1, leafType);
  return menu;
}
// Releases what the menu holds and then the menu itself. The XDR free walks the contents but
// leaves the top record to its owner, and MenuLevel allocated that one separately, so both steps
// are needed and in this order.
void FreeMenu(QzCharMenuStruct8 *m) {
  wiretest::Free(P(xdr_QzCharMenuStruct8), m);
  std::free(m);
}

// The first half converts a valid tree down and up and compares the encodings. The second half
// puts the unknown tag at the deepest level, so the converter has already built the outer menus
// when it fails and must take all of them down again.
TEST(OldMenus, DeepListRoundTripsAndADeepFailureEmptiesTheMenu) {
  wiretest::TestSession ts;
  QzCharMenuStruct8 *menu = MenuLevel(3, 0);
  QzCharMenuStruct2 down{};
  ASSERT_EQ(V8ToV2CharMenuStruct(menu, &down), 0u);
  QzCharMenuStruct8 up{};
  ASSERT_EQ(V2ToV8CharMenuStruct(&down, &up), 0u);
  wiretest::Bytes a, b;
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzCharMenuStruct8), menu, &a));
  ASSERT_TRUE(wiretest::Encode(P(xdr_QzCharMenuStruct8), &up, &b));
  EXPECT_EQ(a, b);
  EveryFailure<QzCharMenuStruct2>([&](QzCharMenuStruct2 *o) { return V8ToV2CharMenuStruct(menu, o); },
                                  [](QzCharMenuStruct2 *o) { wiretest::Free(P(xdr_QzCharMenuStruct2), o); });
  FreeMenu(menu);
  wiretest::Free(P(xdr_QzCharMenuStruct2), &down);
  wiretest::Free(P(xdr_QzCharMenuStruct8), &up);

  QzCharMenuStruct8 *bad = MenuLevel(3, 7);
  QzCharMenuStruct2 out;
  EXPECT_EQ(V8ToV2CharMenuStruct(bad, &out), kConvertUnknownTag);
  EXPECT_TRUE(AllZero(out));
  FreeMenu(bad);
  // Menu types 5, 6 and 7 are refused at the top level as well. Type 5 is the server-side menu,
  // which versions 8 and 10 both hold, so the refusal belongs to layout 2 and not to the type
  // itself.
  for (uint32_t type : {5u, 6u, 7u}) {
    QzCharMenuStruct8 refused{};
    refused.menuType = type;
    EXPECT_EQ(V8ToV2CharMenuStruct(&refused, &out), kConvertUnknownTag) << type;
  }
}

// Going from version 10 to version 8 must copy the parts of a menu, not move or share them. After
// the call both menus are released separately, so the keyword arrays have to be two different
// allocations.
TEST(OldMenus, VersionTenMenusKeepTheirSourceWhole) {
  wiretest::TestSession ts;
  QzCharMenuStruct10 ss{};
  ss.menuType = 5;
  auto &side = ss.QzCharMenuStruct10_u.menuSS;
  std::strcpy(side.menuName, "server side");
  side.keywordList = QzFieldValueList{1, New<QzFieldValueStruct>()};
  side.keywordList.QzFieldValueList_val[0].fieldId = 3;
  QzCharMenuStruct8 eight;
  ASSERT_EQ(V10ToV8QzCharMenuStruct(&ss, &eight), 0u);
  EXPECT_EQ(side.keywordList.QzFieldValueList_len, 1u);
  ASSERT_EQ(eight.QzCharMenuStruct8_u.menuSS.keywordList.QzFieldValueList_len, 1u);
  EXPECT_NE(eight.QzCharMenuStruct8_u.menuSS.keywordList.QzFieldValueList_val, side.keywordList.QzFieldValueList_val);
  wiretest::Free(P(xdr_QzCharMenuStruct8), &eight);
  wiretest::Free(P(xdr_QzCharMenuStruct10), &ss);

  // The sample form name exists only in version 10 and comes back empty. The label at index 4
  // survives, since both layouts keep the further labels; layout 2 keeps just the first, as a
  // later test shows.
  QzCharMenuStruct10 query{};
  query.menuType = 2;
  std::strcpy(query.QzCharMenuStruct10_u.menuQuery.schema, "F");
  std::strcpy(query.QzCharMenuStruct10_u.menuQuery.sampleSchema, "Sample");
  query.QzCharMenuStruct10_u.menuQuery.labelField[4] = 9;
  ASSERT_EQ(V10ToV8QzCharMenuStruct(&query, &eight), 0u);
  QzCharMenuStruct10 back;
  ASSERT_EQ(V8ToV10QzCharMenuStruct(&eight, &back), 0u);
  EXPECT_EQ(back.QzCharMenuStruct10_u.menuQuery.labelField[4], 9u);
  EXPECT_STREQ(back.QzCharMenuStruct10_u.menuQuery.sampleSchema, "");
  wiretest::Free(P(xdr_QzCharMenuStruct8), &eight);
  wiretest::Free(P(xdr_QzCharMenuStruct10), &back);

  // The version-10 source of the failure walk is made from the version-8 tree, so the walk covers
  // nested menus in the version 10 to 8 direction.
  QzCharMenuStruct8 *tree = MenuLevel(3, 0);
  QzCharMenuStruct10 ten{};
  ASSERT_EQ(V8ToV10QzCharMenuStruct(tree, &ten), 0u);
  EveryFailure<QzCharMenuStruct8>([&](QzCharMenuStruct8 *o) { return V10ToV8QzCharMenuStruct(&ten, o); },
                                  [](QzCharMenuStruct8 *o) { wiretest::Free(P(xdr_QzCharMenuStruct8), o); });
  FreeMenu(tree);
  wiretest::Free(P(xdr_QzCharMenuStruct10), &ten);
}

// The second template argument is the level type of the source layout, so MenuLevel8 serves two of
// the four calls. All four converters walk the submenus themselves and need the bound.
TEST(OldMenus, HostileDepthIsRefusedEachWay) {
  wiretest::TestSession ts;
  ExpectDepthBounded<QzCharMenuStruct2, MenuLevel8>(V8ToV2CharMenuStruct, P(xdr_QzCharMenuStruct2));
  ExpectDepthBounded<QzCharMenuStruct8, MenuLevel2>(V2ToV8CharMenuStruct, P(xdr_QzCharMenuStruct8));
  ExpectDepthBounded<QzCharMenuStruct8, MenuLevel10>(V10ToV8QzCharMenuStruct, P(xdr_QzCharMenuStruct8));
  ExpectDepthBounded<QzCharMenuStruct10, MenuLevel8>(V8ToV10QzCharMenuStruct, P(xdr_QzCharMenuStruct10));
}

// The five label positions are set to 1 to 5. Layout 2 has one position, so after the round trip
// index 0 holds 1 and index 1 holds 0. The remaining positions must be cleared and not filled with
// copies of the first.
TEST(OldMenus, QueryAndSqlMenusKeepTheirFirstLabel) {
  wiretest::TestSession ts;
  QzCharMenuStruct8 sql{};
  sql.menuType = 4;
  for (int i = 0; i < 5; ++i) sql.QzCharMenuStruct8_u.menuSQL.labelIndex[i] = i + 1;
  sql.QzCharMenuStruct8_u.menuSQL.sqlCommand = strdup("select");
  QzCharMenuStruct2 down{};
  ASSERT_EQ(V8ToV2CharMenuStruct(&sql, &down), 0u);
  QzCharMenuStruct8 up{};
  ASSERT_EQ(V2ToV8CharMenuStruct(&down, &up), 0u);
  EXPECT_EQ(up.QzCharMenuStruct8_u.menuSQL.labelIndex[0], 1);
  EXPECT_EQ(up.QzCharMenuStruct8_u.menuSQL.labelIndex[1], 0);
  wiretest::Free(P(xdr_QzCharMenuStruct8), &sql);
  wiretest::Free(P(xdr_QzCharMenuStruct2), &down);
  wiretest::Free(P(xdr_QzCharMenuStruct8), &up);
}

// The limit of type 6 with list style 1 is a regular list of names, which layout 7 can hold. The
// name of 40 letters is cut to 30, and the watch reports both the member and the number of bytes
// kept.
TEST(OldLimits, EnumerationsCutWhatDoesNotFitAndRefuseWhatLayoutSevenLacks) {
  wiretest::TestSession ts;
  QzFieldLimitStruct8 limit{};
  limit.dataType = 6;
  limit.QzFieldLimitStruct8_u.enumLimits.listStyle = 1;
  auto &names = limit.QzFieldLimitStruct8_u.enumLimits.QzEnumLimitsStruct_u.regularList;
  names = QzNameList8{2, New<QzNameType8>(2)};
  std::strcpy(names.QzNameList8_val[0], "ten bytes!");
  std::strcpy(names.QzNameList8_val[1], std::string(40, 'e').c_str());
  QzFieldLimitStruct7 old{};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV7FieldLimitStruct(&limit, &old), 0u);
  /* A name's position is its value: the long one is cut, not left out. */
  ASSERT_EQ(old.QzFieldLimitStruct7_u.enumLimits.QzNameList_len, 2u);
  EXPECT_STREQ(old.QzFieldLimitStruct7_u.enumLimits.QzNameList_val[0], "ten bytes!");
  EXPECT_EQ(std::string(old.QzFieldLimitStruct7_u.enumLimits.QzNameList_val[1]), std::string(30, 'e'));
  EXPECT_STREQ(watch.First().member, "enumeration name");
  EXPECT_EQ(watch.First().kept, 30u);
  wiretest::Free(P(xdr_QzFieldLimitStruct7), &old);
  wiretest::Free(P(xdr_QzFieldLimitStruct8), &limit);

  // List style 2 gives an error code of its own: the data type is known to layout 7 and only this
  // form of enumeration is not. The destination was released above but not cleared by the test, so
  // the all-zero check shows that the converter cleared it.
  QzFieldLimitStruct8 custom{};
  custom.dataType = 6;
  custom.QzFieldLimitStruct8_u.enumLimits.listStyle = 2;
  EXPECT_EQ(V8ToV7FieldLimitStruct(&custom, &old), kConvertEnumNotCarried);
  EXPECT_TRUE(AllZero(old));
  // These data types have no limits in layout 7 and give the unknown-tag code. Type 12 is the
  // currency limit, which is why the allocation walk near the end keeps it out of its lists for
  // older layouts.
  for (uint32_t type : {12u, 42u, 43u, 1u}) {
    QzFieldLimitStruct8 refused{};
    refused.dataType = type;
    EXPECT_EQ(V8ToV7FieldLimitStruct(&refused, &old), kConvertUnknownTag) << type;
  }

  // A table limit going up gains a sample form name that the source cannot supply. It must be an
  // empty text, although the destination was not initialized.
  QzFieldLimitStruct8 table{};
  table.dataType = 33;
  std::strcpy(table.QzFieldLimitStruct8_u.tableLimits.schema, "T");
  QzFieldLimitStruct10 ten;
  ASSERT_EQ(V8ToV10QzFieldLimitStruct(&table, &ten), 0u);
  EXPECT_STREQ(ten.QzFieldLimitStruct10_u.tableLimits.schema, "T");
  EXPECT_STREQ(ten.QzFieldLimitStruct10_u.tableLimits.sampleSchema, "");
  wiretest::Free(P(xdr_QzFieldLimitStruct10), &ten);
}

/* ---- actions ---- */

TEST(OldActions, GuideActionsKeepTheirPlaceAndNotifyTextsAreCut) {
  // Three actions go down and three must arrive. The guide action becomes action 0 in its place,
  // so the log action stays at index 2. The notify text of 300 letters is cut to 255.
  wiretest::TestSession ts;
  QzFilterActionList8 list{3, New<QzFilterActionStruct8>(3)};
  auto &notify = list.QzFilterActionList8_val[0];
  notify.action = 1;
  notify.QzFilterActionStruct8_u.notify.notifyText = strdup(std::string(300, 'n').c_str());
  notify.QzFilterActionStruct8_u.notify.user = strdup("u");
  notify.QzFilterActionStruct8_u.notify.fieldIdList = QzInternalIdList{2, New<QzInternalId>(2)};
  list.QzFilterActionList8_val[1].action = 9;
  std::strcpy(list.QzFilterActionList8_val[1].QzFilterActionStruct8_u.callGuide.guideName, "guide");
  list.QzFilterActionList8_val[2].action = 3;
  list.QzFilterActionList8_val[2].QzFilterActionStruct8_u.logFile = strdup("/tmp/log");
  QzFilterActionList6 down{};
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V8ToV6FilterActionList(&list, &down), 0u);
  ASSERT_EQ(down.QzFilterActionList6_len, 3u);
  EXPECT_EQ(std::strlen(down.QzFilterActionList6_val[0].QzFilterActionStruct6_u.notify.notifyText), 255u);
  EXPECT_EQ(down.QzFilterActionList6_val[1].action, 0u);
  EXPECT_STREQ(down.QzFilterActionList6_val[2].QzFilterActionStruct6_u.logFile, "/tmp/log");
  // The two notes are the cut notify text and the guide action that is not carried. The count is
  // read before the failure walk, whose runs convert the same list again.
  EXPECT_EQ(watch.Count(), 2);
  /* The source keeps its log file. */
  EXPECT_STREQ(list.QzFilterActionList8_val[2].QzFilterActionStruct8_u.logFile, "/tmp/log");
  EveryFailure<QzFilterActionList6>([&](QzFilterActionList6 *o) { return V8ToV6FilterActionList(&list, o); },
                                    [](QzFilterActionList6 *o) { wiretest::Free(P(xdr_QzFilterActionList6), o); });
  // Action 12 is refused by this converter, while the guide action above is replaced by an empty
  // one. The difference is between an action that version 8 defines but layout 6 lacks and a
  // number that the converter does not know.
  QzFilterActionStruct8 unknown{};
  unknown.action = 12;
  QzFilterActionStruct6 out;
  EXPECT_EQ(V8ToV6FilterActionStruct(&unknown, &out), kConvertUnknownTag);
  wiretest::Free(P(xdr_QzFilterActionList8), &list);
  wiretest::Free(P(xdr_QzFilterActionList6), &down);
}

// The first four actions hold only parts that layout 6 can carry, so their encodings must be equal
// after the round trip. The source is encoded after the conversions, which also shows that they
// did not change it.
TEST(OldActions, ActiveLinksRoundTripThroughLayoutSix) {
  wiretest::TestSession ts;
  QzActiveLinkActionList8 list{5, New<QzActiveLinkActionStruct8>(5)};
  auto *a = list.QzActiveLinkActionList8_val;
  a[0].action = 1;
  std::strcpy(a[0].QzActiveLinkActionStruct8_u.macro.macroName, "macro");
  a[0].QzActiveLinkActionStruct8_u.macro.macroText = strdup("text");
  a[0].QzActiveLinkActionStruct8_u.macro.macroParms = QzMacroParmList8{1, New<QzMacroParmStruct8>()};
  std::strcpy(a[0].QzActiveLinkActionStruct8_u.macro.macroParms.QzMacroParmList8_val[0].name, "p");
  a[1].action = 2;
  a[1].QzActiveLinkActionStruct8_u.setFields = RichAssignments();
  // The filter API assignment is taken out of the set-fields list because it cannot pass through
  // the older layout and would make the comparison fail. It is released first and then reset, so
  // the release of the whole list later finds kind 0 and no stale pointers.
  auto &api = a[1].QzActiveLinkActionStruct8_u.setFields.QzFieldAssignList8_val[7].assignment;
  wiretest::Free(P(xdr_QzAssignStruct8), &api);
  api = QzAssignStruct8{};
  a[2].action = 10;
  std::strcpy(a[2].QzActiveLinkActionStruct8_u.openDlg.schemaName, "dialog");
  a[3].action = 16;
  a[3].QzActiveLinkActionStruct8_u.wait.continueButtonTitle = strdup("go on");
  a[4].action = 18;
  QzActiveLinkActionList6 down{};
  ASSERT_EQ(V8ToV6ActiveLinkActionList(&list, &down), 0u);
  QzActiveLinkActionList8 up{};
  ASSERT_EQ(V6ToV8ActiveLinkActionList(&down, &up), 0u);
  wiretest::Bytes x, y;
  /* Action 18 is unknown to every layout: it passes as a bare code. */
  EXPECT_EQ(up.QzActiveLinkActionList8_val[4].action, 18u);
  // Compares the four actions that have contents. The fifth is a bare code and was checked by its
  // number alone.
  for (uint32_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(wiretest::Encode(P(xdr_QzActiveLinkActionStruct8), &a[i], &x));
    ASSERT_TRUE(wiretest::Encode(P(xdr_QzActiveLinkActionStruct8), &up.QzActiveLinkActionList8_val[i], &y));
    EXPECT_EQ(x, y) << i;
  }
  EveryFailure<QzActiveLinkActionList6>(
      [&](QzActiveLinkActionList6 *o) { return V8ToV6ActiveLinkActionList(&list, o); },
      [](QzActiveLinkActionList6 *o) { wiretest::Free(P(xdr_QzActiveLinkActionList6), o); });
  wiretest::Free(P(xdr_QzActiveLinkActionList8), &list);
  wiretest::Free(P(xdr_QzActiveLinkActionList6), &down);
  wiretest::Free(P(xdr_QzActiveLinkActionList8), &up);
}

// These converters copy members shallowly: the version-9 action points at the same assignment
// array as its version-10 source. Only one of the two may release it, which is why the array is
// freed once, through the source, and the result is just dropped.
TEST(OldActions, VersionTenArmsShareTheirMembersGoingToNine) {
  QzFilterActionStruct10 set{};
  set.action = 4;
  set.QzFilterActionStruct10_u.setFields.fieldList = QzFieldAssignList8{1, New<QzFieldAssignStruct8>()};
  std::strcpy(set.QzFilterActionStruct10_u.setFields.schemaName, "form");
  QzFilterActionStruct9 nine;
  qz::apisrv::CutWatch watch;
  ASSERT_EQ(V10ToV9FilterActionStruct(&set, &nine), 0u);
  EXPECT_EQ(nine.QzFilterActionStruct9_u.setFields.QzFieldAssignList8_val,
            set.QzFilterActionStruct10_u.setFields.fieldList.QzFieldAssignList8_val);
  // The one note is for the form name of the set-fields action, which version 10 holds beside the
  // list and version 9 does not.
  EXPECT_EQ(watch.Count(), 1);
  std::free(set.QzFilterActionStruct10_u.setFields.fieldList.QzFieldAssignList8_val);

  // In the other direction the guide's table id is carried up. Action 12 is unknown to version 9
  // and must be refused rather than passed on as a bare number.
  QzFilterActionStruct9 guide{};
  guide.action = 9;
  guide.QzFilterActionStruct9_u.callGuide.guideTableId = 77;
  QzFilterActionStruct10 ten;
  ASSERT_EQ(V9ToV10FilterActionStruct(&guide, &ten), 0u);
  EXPECT_EQ(ten.QzFilterActionStruct10_u.callGuide.guideTableId, 77u);
  guide.action = 12;
  EXPECT_EQ(V9ToV10FilterActionStruct(&guide, &ten), kConvertUnknownTag);
}

/* An arm that two layouts hold alike comes through a round trip byte for
 * byte, whatever it holds (pointers are shared, never followed). */
struct SharedArm {
  // The tag is the action number and the size is the number of leading bytes of the union that
  // this action uses. A size of 0 is for actions without contents, where only the number is
  // checked.
  uint32_t tag;
  size_t size;
};
// The union has a different member name in each layout, so these overloads give its address to
// SharedArmsRoundTrip, which can then fill and compare any arm as plain bytes.
void *ArmsOf(QzFilterActionStruct8 *a) { return &a->QzFilterActionStruct8_u; }
void *ArmsOf(QzFilterActionStruct9 *a) { return &a->QzFilterActionStruct9_u; }
void *ArmsOf(QzFilterActionStruct10 *a) { return &a->QzFilterActionStruct10_u; }
void *ArmsOf(QzActiveLinkActionStruct8 *a) { return &a->QzActiveLinkActionStruct8_u; }
void *ArmsOf(QzActiveLinkActionStruct10 *a) { return &a->QzActiveLinkActionStruct10_u; }

// A is the older layout and B the newer one; each arm goes from A to B and back to A. The function
// returns void because the ASSERT macros leave it with a plain return, so a refused arm also ends
// the check of those after it.
template <class A, class B>
void SharedArmsRoundTrip(const std::vector<SharedArm> &arms, uint32_t (*up)(const A *, B *),
                         uint32_t (*down)(const B *, A *)) {
  for (const SharedArm &arm : arms) {
    A source{}, back{};
    B middle{};
    source.action = arm.tag;
    auto *bytes = static_cast<unsigned char *>(ArmsOf(&source));
    // The bytes run from 0x41 to 0x57 and repeat every 23. None is zero, so a member that was not
    // copied shows against the zeroed result, and the odd period makes a member copied to a wrong
    // offset show too. Pointers inside the arm are meaningless with this fill, so nothing here may
    // be followed or released.
    for (size_t i = 0; i < arm.size; ++i) bytes[i] = static_cast<unsigned char>(0x41 + i % 23);
    ASSERT_EQ(up(&source, &middle), 0u) << arm.tag;
    ASSERT_EQ(down(&middle, &back), 0u) << arm.tag;
    EXPECT_EQ(back.action, arm.tag);
    EXPECT_EQ(std::memcmp(ArmsOf(&back), bytes, arm.size), 0) << arm.tag;
  }
}

// The arms are grouped by the pair of layouts that agree on them. An arm belongs in a list only if
// both structures are identical byte for byte, because the round trip is compared with memcmp over
// the given size.
TEST(OldActions, ArmsTheLayoutsHoldAlikePassWhole) {
  const std::vector<SharedArm> filterArms = {
      {0, 0},
      {QZ_FILTER_ACTION_MESSAGE, sizeof(QzStatusStruct)},
      {QZ_FILTER_ACTION_LOG, sizeof(char *)},
      {QZ_FILTER_ACTION_PROCESS, sizeof(char *)},
      {QZ_FILTER_ACTION_SQL, sizeof(QzSQLStruct6)},
      {QZ_FILTER_ACTION_GOTO_ACTION, sizeof(QzGotoActionStruct6)},
      {QZ_FILTER_ACTION_EXIT_GUIDE, sizeof(QzExitGuideStruct6)},
      {QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, sizeof(QzGotoGuideLabelStruct6)},
  };
  // Versions 8 and 9 also agree on set fields, push fields and guide calls. Notify is not in this
  // list; it is checked between 9 and 10 instead, in the version-9 form.
  std::vector<SharedArm> eightNine = filterArms;
  eightNine.push_back({QZ_FILTER_ACTION_SET_FIELDS, sizeof(QzFieldAssignList8)});
  eightNine.push_back({QZ_FILTER_ACTION_PUSH_FIELDS, sizeof(QzPushFieldsList8)});
  eightNine.push_back({QZ_FILTER_ACTION_CALL_GUIDE, sizeof(QzCallGuideStruct8)});
  SharedArmsRoundTrip(eightNine, V8ToV9FilterActionStruct, V9ToV8FilterActionStruct);
  // Set fields is absent here because version 10 keeps a form name beside the list, so the two
  // arms are not the same bytes.
  std::vector<SharedArm> nineTen = filterArms;
  nineTen.push_back({QZ_FILTER_ACTION_NOTIFY, sizeof(QzFilterActionNotify9)});
  SharedArmsRoundTrip(nineTen, V9ToV10FilterActionStruct, V10ToV9FilterActionStruct);
  SharedArmsRoundTrip(
      {
          {0, 0},
          {QZ_ACTIVE_LINK_ACTION_MACRO, sizeof(QzActiveLinkMacroStruct8)},
          {QZ_ACTIVE_LINK_ACTION_PROCESS, sizeof(char *)},
          {QZ_ACTIVE_LINK_ACTION_MESSAGE, sizeof(QzMessageStruct)},
          {QZ_ACTIVE_LINK_ACTION_DDE, sizeof(QzDDEStruct)},
          {QZ_ACTIVE_LINK_ACTION_SQL, sizeof(QzSQLStruct6)},
          {QZ_ACTIVE_LINK_ACTION_AUTOMATION, sizeof(QzAutomationStruct6)},
          {QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, sizeof(QzOpenDlgStruct8)},
          {QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES, 0},
          {QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, sizeof(QzCloseWndStruct8)},
          {QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, sizeof(QzExitGuideStruct6)},
          {QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, sizeof(QzGotoGuideLabelStruct6)},
          {QZ_ACTIVE_LINK_ACTION_WAIT, sizeof(QzWaitStruct6)},
          {QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, sizeof(QzGotoActionStruct6)},
      },
      V8ToV10ActiveLinkActionStruct, V10ToV8ActiveLinkActionStruct);
}

/* ---- result lists ---- */

TEST(OldLists, ShortDescriptionsGoDownAsWholeCharacters) {
  // In this code set the two bytes A4 A2 are one character, and it sits on bytes 128 and 129. The
  // old description has room for 128 bytes, so a plain cut would split it and the result must stop
  // at 127. The second text, of one-byte letters, fills all 128.
  Native native(QZ_CS_EUCJP);
  std::string text(127, 'd');
  text += "\xA4\xA2";
  text += std::string(71, 'e'); /* 200 bytes, a character over bytes 128-129 */
  QzEntryListStruct8 entry{};
  entry.shortDesc = &text[0];
  QzEntryListStruct4 old;
  ASSERT_EQ(V8ToV4EntryListStruct(&entry, &old), 0u);
  EXPECT_EQ(std::string(old.shortDesc), std::string(127, 'd'));
  std::free(old.shortDesc);
  text.assign(200, 'x');
  // The pointer is taken again after the assign, which may have moved the text to another buffer.
  entry.shortDesc = &text[0];
  ASSERT_EQ(V8ToV4EntryListStruct(&entry, &old), 0u);
  EXPECT_EQ(std::strlen(old.shortDesc), 128u);
  std::free(old.shortDesc);
}

// The old layout has no category, so the converter derives it from the group id: 7 gives category
// 1, and the neighbours 3 and 12 give 0. The group with a name also shows that its name list is
// copied along.
TEST(OldLists, GroupSevenIsTheOnlyCategoryOne) {
  wiretest::TestSession ts;
  QzGroupInfoStruct groups[3] = {};
  const QzInternalId ids[] = {3, 7, 12};
  for (int i = 0; i < 3; ++i) groups[i].groupId = ids[i];
  QzNameType name = "Public";
  groups[1].groupName = QzNameList{1, &name};
  QzGroupInfoList list{3, groups};
  QzGroupInfoList10 out{};
  ASSERT_EQ(V1ToV10QzGroupInfoList(&list, &out), 0u);
  EXPECT_EQ(out.QzGroupInfoList10_val[0].groupCategory, 0u);
  EXPECT_EQ(out.QzGroupInfoList10_val[1].groupCategory, 1u);
  EXPECT_EQ(out.QzGroupInfoList10_val[2].groupCategory, 0u);
  EXPECT_STREQ(out.QzGroupInfoList10_val[1].groupName.QzNameList_val[0], "Public");
  wiretest::Free(P(xdr_QzGroupInfoList10), &out);
  EveryFailure<QzGroupInfoList10>([&](QzGroupInfoList10 *o) { return V1ToV10QzGroupInfoList(&list, o); },
                                  [](QzGroupInfoList10 *o) { wiretest::Free(P(xdr_QzGroupInfoList10), o); });
  // A user without a mail address must keep a null pointer, not get an empty text.
  QzUserInfoStruct8 user{};
  std::strcpy(user.userName, "Demo");
  QzUserInfoStruct3 old;
  ASSERT_EQ(V8ToV3UserInfoStruct(&user, &old), 0u);
  EXPECT_EQ(old.emailAddr, nullptr);
}

/* Entry and user lists under every allocation failure: 154 and an empty
 * destination, the entries converted before the failure released. */
TEST(OldLists, EveryAllocationFailureLeavesAnEmptyList) {
  // The sources are local arrays and string buffers, so they are read by each run but not
  // released. Two entries with texts are needed: a failure in the second one leaves a finished
  // first entry that has to be given back.
  QzEntryIdType ids[2] = {"000000000000001", "000000000000002"};
  char first[] = "first entry", second[] = "second entry";
  QzEntryListStruct8 entries[2] = {{{1, &ids[0]}, first}, {{1, &ids[1]}, second}};
  QzEntryListList8 entryList{2, entries};
  EveryFailure<QzEntryListList4>([&](QzEntryListList4 *o) { return V8ToV4EntryListList(&entryList, o); },
                                 [](QzEntryListList4 *o) { wiretest::Free(P(xdr_QzEntryListList4), o); });
  char ann[] = "ann@example.org", bob[] = "bob@example.org";
  // The same check for users going up to version 10, where each mail address is an allocation.
  // Again there are two, so that one user is complete when the other fails.
  QzUserInfoStruct8 users[2] = {};
  std::strcpy(users[0].userName, "Ann");
  users[0].emailAddr = ann;
  std::strcpy(users[1].userName, "Bob");
  users[1].emailAddr = bob;
  QzUserInfoList8 userList{2, users};
  EveryFailure<QzUserInfoList10>([&](QzUserInfoList10 *o) { return V8ToV10QzUserInfoList(&userList, o); },
                                 [](QzUserInfoList10 *o) { wiretest::Free(P(xdr_QzUserInfoList10), o); });
}

/* ---- allocation failures of every family ---- */

/* A record built with the C allocator that releases itself. */
template <class T>
struct Owned {
  // Takes the typed XDR routine of T, which makes a mismatch between record and routine a compile
  // error, and stores it in the general form that the free helper wants. The destructor also runs
  // when an ASSERT leaves the test early.
  explicit Owned(XdrBool (*proc)(XdrStream *, T *)) : release(P(proc)) {}
  ~Owned() { wiretest::Free(release, &record); }
  // A copy would hold the same pointers and its destructor would release them a second time, so
  // copying is ruled out.
  Owned(const Owned &) = delete;
  Owned &operator=(const Owned &) = delete;
  // The record starts zeroed, so it can serve as a conversion's destination and can be filled in
  // part by a test.
  T record{};
  XdrProc release;
};

// A text value of data type 4 with its own strdup copy. The record it is put into takes it over
// and releases it.
QzValueStruct Text(const char *text) {
  QzValueStruct v{};
  v.dataType = 4;
  v.QzValueStruct_u.charVal = strdup(text);
  return v;
}

/* "field 8 = 'x'" in the version-8 layout. */
QzQualifierStruct8 Condition() {
  // Operation 4 makes the qualifier a single comparison, kept in a separate record with a text on
  // its right side. A converter that copies it has at least two allocations to undo when it fails
  // later. The caller's record owns the result.
  QzQualifierStruct8 q{};
  q.operation = 4;
  auto *rel = q.QzQualifierStruct8_u.relOp = New<QzRelOpStruct8>();
  rel->operation = 1;
  rel->operandLeft.tag = 1;
  rel->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 8;
  rel->operandRight.tag = 2;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value = Text("x");
  return q;
}

/* One conversion into a zero-filled destination: released when it
 * succeeds, checked to be all zero when it fails; gives the code. */
struct WalkCase {
  // The name goes into the failure trace. The run function hides the source and destination types,
  // so converters of quite different records can share one table and one loop.
  const char *name;
  std::function<uint32_t()> run;
};

// The source is captured by reference, so it must outlive the returned case and must not be
// changed or released before the walks are done. The destination is local to each run. D is
// deduced from both the converter and the release routine, so a release routine of the wrong type
// does not compile.
template <class S, class D>
WalkCase Case(const char *name, const S &source, uint32_t (*convert)(const S *, D *),
              XdrBool (*release)(XdrStream *, D *)) {
  return {name, [&source, convert, release] {
            D out;
            std::memset(static_cast<void *>(&out), 0, sizeof out);
            const uint32_t rc = convert(&source, &out);
            if (rc == 0) {
              wiretest::Free(P(release), &out);
            } else {
              EXPECT_TRUE(AllZero(out)) << "nothing is left in a failed destination";
            }
            return rc;
          }};
}
// Takes the case name from the converter's own name, so the two cannot drift apart.
#define QZT_CASE(convert, source, release) Case(#convert, source, convert, release)

/* Form parts, containers, references, field mappings, indexes, field
 * limits, field characteristics, menus and actions whose parts are deep
 * copies: every allocation failure, in a copy too, gives 154 and an empty
 * destination, and nothing is left behind (the leak check at exit). Each
 * upward source is what the downward conversion gave. */
TEST(OldConverters, EveryAllocationFailureGives154AndAnEmptyDestination) {
  wiretest::TestSession ts;

  Owned<QzCompoundSchema8> join8(xdr_QzCompoundSchema8);
  join8.record.schemaType = 2;
  std::strcpy(join8.record.QzCompoundSchema8_u.join.memberA, "A");
  join8.record.QzCompoundSchema8_u.join.joinQual = Condition();
  Owned<QzCompoundSchema> join1(xdr_QzCompoundSchema);
  ASSERT_EQ(V8ToV1CompoundSchema(&join8.record, &join1.record), 0u);

  char first[] = "first", second[] = "second";
  QzTextString texts[] = {{6, first}, {7, second}};
  QzTextStringList names{2, texts};
  // Not wrapped in Owned like its neighbours, because its names are local arrays that an XDR free
  // must not touch.
  QzWorkflowConnectStruct8 connect8{};
  connect8.type = 1;
  connect8.QzWorkflowConnectStruct8_u.schemaList = &names;
  Owned<QzWorkflowConnectStruct> connect1(xdr_QzWorkflowConnectStruct);
  ASSERT_EQ(V8ToV1WorkflowConnectStruct(&connect8, &connect1.record), 0u);

  // One container has a name and no owner, the other an owner and no name, so both states of the
  // owner fields pass through the list converter in the upward direction.
  QzContainerInfoStruct containers1[2] = {};
  std::strcpy(containers1[0].name, "box");
  std::strcpy(containers1[1].ownerName, "owner");
  QzContainerInfoList containerList1{2, containers1};
  Owned<QzContainerInfoList8> containerList8(xdr_QzContainerInfoList8);
  ASSERT_EQ(V1ToV8ContainerInfoList(&containerList1, &containerList8.record), 0u);

  Owned<QzReferenceList8> refs8(xdr_QzReferenceList8);
  refs8.record = QzReferenceList8{2, New<QzReferenceStruct8>(2)};
  {
    QzReferenceStruct8 &ext = refs8.record.QzReferenceList8_val[0];
    ext.label = strdup("label");
    ext.description = strdup("description");
    ext.reference.dataType = 1;
    auto &extRef = ext.reference.QzReferenceUnion8_u.extRef;
    extRef.groupList = QzInternalIdList{2, New<QzInternalId>(2)};
    extRef.value = Text("https://example.org/");
    // The second reference keeps data type 0, which selects the name held inside the record. Its
    // label is still a copy of its own, so a failure there must also undo the external reference
    // converted before it.
    QzReferenceStruct8 &named = refs8.record.QzReferenceList8_val[1];
    named.label = strdup("named");
    std::strcpy(named.reference.QzReferenceUnion8_u.name, "Object");
  }
  Owned<QzReferenceList> refs1(xdr_QzReferenceList);
  ASSERT_EQ(V8ToV1ReferenceList(&refs8.record, &refs1.record), 0u);

  QzFieldMappingStruct8 mappings8[2] = {};
  mappings8[0].fieldType = 2;
  mappings8[1].fieldType = 3;
  std::strcpy(mappings8[1].QzFieldMappingStruct8_u.view.fieldName, "column");
  QzFieldMappingList8 mappingList8{2, mappings8};

  QzIndexStruct10 indexes10[2] = {};
  indexes10[0].numFields = 1;
  indexes10[1].numFields = 2;
  // Both lists use the same index array, the second only its first entry. This is possible because
  // the source is only read and is not released.
  QzIndexList10 indexLists10[2] = {{2, indexes10}, {1, indexes10}};
  QzIndexListList10 indexListList10{2, indexLists10};
  Owned<QzIndexListList> indexListList1(xdr_QzIndexListList);
  ASSERT_EQ(V10ToV1QzIndexListList(&indexListList10, &indexListList1.record), 0u);

  /* Limits of every arm that allocates. */
  Owned<QzFieldLimitList8> limits8(xdr_QzFieldLimitList8);
  // Five limits in an order that matters: the four that the older layouts can hold come first and
  // the currency limit last, so a shorter list can be cut from the same array.
  limits8.record = QzFieldLimitList8{5, New<QzFieldLimitStruct8>(5)};
  {
    QzFieldLimitStruct8 *l = limits8.record.QzFieldLimitList8_val;
    l[0].dataType = 4;
    l[0].QzFieldLimitStruct8_u.charLimits.pattern = strdup("$digit$");
    l[1].dataType = 10;
    l[1].QzFieldLimitStruct8_u.decimalLimits.rangeLow = strdup("-1.5");
    l[1].QzFieldLimitStruct8_u.decimalLimits.rangeHigh = strdup("1.5");
    l[2].dataType = 33;
    std::strcpy(l[2].QzFieldLimitStruct8_u.tableLimits.schema, "Rows");
    l[2].QzFieldLimitStruct8_u.tableLimits.qualifier = Condition();
    l[3].dataType = 6;
    l[3].QzFieldLimitStruct8_u.enumLimits.listStyle = 1;
    auto &regular = l[3].QzFieldLimitStruct8_u.enumLimits.QzEnumLimitsStruct_u.regularList;
    regular = QzNameList8{2, New<QzNameType8>(2)};
    std::strcpy(regular.QzNameList8_val[0], "Yes");
    std::strcpy(regular.QzNameList8_val[1], "No");
    l[4].dataType = 12;
    l[4].QzFieldLimitStruct8_u.currencyLimits.rangeLow = strdup("0");
    l[4].QzFieldLimitStruct8_u.currencyLimits.functionalCurrencies =
        QzCurrencyDetailList{1, New<QzCurrencyDetailStruct>()};
  }
  /* Layout 7 has no currency limits: its list stops before them. */
  QzFieldLimitList8 limitsTo7{4, limits8.record.QzFieldLimitList8_val};
  Owned<QzFieldLimitList> limits7(xdr_QzFieldLimitList);
  ASSERT_EQ(V8ToV1FieldLimitList(&limitsTo7, &limits7.record), 0u);
  Owned<QzFieldLimitList10> limits10(xdr_QzFieldLimitList10);
  ASSERT_EQ(V8ToV10QzFieldLimitList(&limits8.record, &limits10.record), 0u);
  // The decimal limit has two texts, a low and a high end of its range. A failure at the second
  // one must release the first, here in a conversion of a single record and not of a list.
  const QzFieldLimitStruct8 &decimal8 = limits8.record.QzFieldLimitList8_val[1];

  Owned<QzFieldCharacteristics8> chars8(xdr_QzFieldCharacteristics8);
  chars8.record.charMenu = strdup("Menu");
  chars8.record.props = QzPropList{1, New<QzPropStruct>()};
  chars8.record.props.QzPropList_val[0].value = Text("prop");
  Owned<QzFieldCharacteristics4> chars4(xdr_QzFieldCharacteristics4);
  ASSERT_EQ(V8ToV4FieldCharacteristics(&chars8.record, &chars4.record), 0u);

  /* Menus whose parts are deep copies: a file menu, a query menu and a
   * server-side menu. */
  Owned<QzCharMenuStruct8> fileMenu8(xdr_QzCharMenuStruct8);
  // This menu stands alone because it goes down to layout 2. The list below cannot be used for
  // that, as it holds a server-side menu, which layout 2 refuses.
  fileMenu8.record.menuType = 3;
  fileMenu8.record.QzCharMenuStruct8_u.menuFile = QzCharMenuFileStruct{1, strdup("/etc/menu")};
  Owned<QzCharMenuList8> menus8(xdr_QzCharMenuList8);
  menus8.record = QzCharMenuList8{3, New<QzCharMenuStruct8>(3)};
  {
    QzCharMenuStruct8 *m = menus8.record.QzCharMenuList8_val;
    m[0].menuType = 3;
    m[0].QzCharMenuStruct8_u.menuFile = QzCharMenuFileStruct{1, strdup("/etc/menu")};
    m[1].menuType = 2;
    std::strcpy(m[1].QzCharMenuStruct8_u.menuQuery.schema, "Form");
    m[1].QzCharMenuStruct8_u.menuQuery.qualifier = Condition();
    m[2].menuType = 5;
    auto &keywords = m[2].QzCharMenuStruct8_u.menuSS.keywordList;
    keywords = QzFieldValueList{1, New<QzFieldValueStruct>()};
    keywords.QzFieldValueList_val[0].value = Text("keyword");
  }
  Owned<QzCharMenuList10> menus10(xdr_QzCharMenuList10);
  ASSERT_EQ(V8ToV10QzCharMenuList(&menus8.record, &menus10.record), 0u);

  /* Actions whose parts are deep copies. */
  Owned<QzActiveLinkActionList8> links8(xdr_QzActiveLinkActionList8);
  // Eleven actions, each with a different kind of owned part. Because they share one list, a
  // failure in a late action also makes the converter release every action it had finished before
  // it.
  links8.record = QzActiveLinkActionList8{11, New<QzActiveLinkActionStruct8>(11)};
  {
    QzActiveLinkActionStruct8 *a = links8.record.QzActiveLinkActionList8_val;
    a[0].action = 4;
    a[0].QzActiveLinkActionStruct8_u.message.messageText = strdup("message");
    a[1].action = 5;
    a[1].QzActiveLinkActionStruct8_u.characteristics.charMenu = strdup("Menu");
    a[2].action = 6;
    a[2].QzActiveLinkActionStruct8_u.dde.topic = strdup("topic");
    a[3].action = 8;
    a[3].QzActiveLinkActionStruct8_u.sqlCommand.sqlCommand = strdup("select 1");
    a[4].action = 9;
    a[4].QzActiveLinkActionStruct8_u.automation.clsId = strdup("{class}");
    a[5].action = 1;
    auto &macro = a[5].QzActiveLinkActionStruct8_u.macro;
    macro.macroText = strdup("text");
    macro.macroParms = QzMacroParmList8{1, New<QzMacroParmStruct8>()};
    macro.macroParms.QzMacroParmList8_val[0].value = strdup("value");
    a[6].action = 7;
    auto &push = a[6].QzActiveLinkActionStruct8_u.pushFields;
    push = QzPushFieldsList8{1, New<QzPushFieldsStruct8>()};
    push.QzPushFieldsList8_val[0].field.qualifier = Condition();
    push.QzPushFieldsList8_val[0].assign = ValueAssign("pushed");
    a[7].action = 10;
    auto &open = a[7].QzActiveLinkActionStruct8_u.openDlg;
    open.inputValueFieldPairs = QzFieldAssignList8{1, New<QzFieldAssignStruct8>()};
    open.inputValueFieldPairs.QzFieldAssignList8_val[0].assignment = ValueAssign("in");
    open.outputValueFieldPairs = QzFieldAssignList8{1, New<QzFieldAssignStruct8>()};
    open.outputValueFieldPairs.QzFieldAssignList8_val[0].assignment = ValueAssign("out");
    a[8].action = 15;
    a[8].QzActiveLinkActionStruct8_u.gotoGuide.label = strdup("label");
    a[9].action = 16;
    a[9].QzActiveLinkActionStruct8_u.wait.continueButtonTitle = strdup("go on");
    a[10].action = 3;
    a[10].QzActiveLinkActionStruct8_u.process = strdup("run");
  }
  Owned<QzActiveLinkActionList6> links6(xdr_QzActiveLinkActionList6);
  ASSERT_EQ(V8ToV6ActiveLinkActionList(&links8.record, &links6.record), 0u);
  Owned<QzFilterActionList8> filters8(xdr_QzFilterActionList8);
  // The seven filter actions are set up in the same way. The notify action has three texts and an
  // id array, so it alone gives several points at which a half-built action must be undone.
  filters8.record = QzFilterActionList8{7, New<QzFilterActionStruct8>(7)};
  {
    QzFilterActionStruct8 *f = filters8.record.QzFilterActionList8_val;
    f[0].action = 2;
    f[0].QzFilterActionStruct8_u.message.messageText = strdup("status");
    f[1].action = 7;
    f[1].QzFilterActionStruct8_u.sqlCommand.sqlCommand = strdup("select 2");
    f[2].action = 1;
    auto &notify = f[2].QzFilterActionStruct8_u.notify;
    notify.user = strdup("user");
    notify.subjectText = strdup("subject");
    notify.notifyText = strdup("text");
    notify.fieldIdList = QzInternalIdList{2, New<QzInternalId>(2)};
    f[3].action = 3;
    f[3].QzFilterActionStruct8_u.logFile = strdup("/tmp/log");
    f[4].action = 4;
    f[4].QzFilterActionStruct8_u.setFields = QzFieldAssignList8{1, New<QzFieldAssignStruct8>()};
    f[4].QzFilterActionStruct8_u.setFields.QzFieldAssignList8_val[0].assignment = ValueAssign("set");
    f[5].action = 5;
    f[5].QzFilterActionStruct8_u.process = strdup("run");
    f[6].action = 6;
    auto &push = f[6].QzFilterActionStruct8_u.pushFields;
    push = QzPushFieldsList8{1, New<QzPushFieldsStruct8>()};
    push.QzPushFieldsList8_val[0].assign = ValueAssign("pushed");
  }
  Owned<QzFilterActionList6> filters6(xdr_QzFilterActionList6);
  ASSERT_EQ(V8ToV6FilterActionList(&filters8.record, &filters6.record), 0u);

  /* The upward directions of families walked downward above. */
  Owned<QzFieldAssignList8> assignments8(xdr_QzFieldAssignList8);
  // The filter API element becomes empty on the way down, so the upward walk covers the other
  // kinds only.
  assignments8.record = RichAssignments();
  Owned<QzFieldAssignList4> assignments4(xdr_QzFieldAssignList4);
  ASSERT_EQ(V8ToV4FieldAssignList(&assignments8.record, &assignments4.record), 0u);
  // The tree is a raw pointer because its top record is allocated as well, which Owned does not
  // release. It must live until the loop below is done, as one of the cases refers to it.
  QzCharMenuStruct8 *tree8 = MenuLevel(2, 0);
  Owned<QzCharMenuStruct2> tree2(xdr_QzCharMenuStruct2);
  ASSERT_EQ(V8ToV2CharMenuStruct(tree8, &tree2.record), 0u);
  QzEntryIdType ids[2] = {"000000000000001", "000000000000002"};
  char desc[] = "entry";
  QzEntryListStruct4 entries4[2] = {{{1, &ids[0]}, desc}, {{1, &ids[1]}, desc}};
  QzEntryListList4 entryList4{2, entries4};
  QzNameType groupName = "Public";
  QzGroupInfoStruct10 groups10[2] = {};
  groups10[0].groupName = QzNameList{1, &groupName};
  groups10[1].groupName = QzNameList{1, &groupName};
  QzGroupInfoList10 groupList10{2, groups10};

  // Each entry pairs a converter with a source and with the XDR routine of its destination type.
  // The sources are held by reference, so they are all declared before this table and outlive it.
  const WalkCase cases[] = {
      QZT_CASE(V8ToV1CompoundSchema, join8.record, xdr_QzCompoundSchema),
      QZT_CASE(V1ToV8CompoundSchema, join1.record, xdr_QzCompoundSchema8),
      QZT_CASE(V8ToV1WorkflowConnectStruct, connect8, xdr_QzWorkflowConnectStruct),
      QZT_CASE(V1ToV8WorkflowConnectStruct, connect1.record, xdr_QzWorkflowConnectStruct8),
      QZT_CASE(V1ToV8ContainerInfoList, containerList1, xdr_QzContainerInfoList8),
      QZT_CASE(V8ToV1ContainerInfoList, containerList8.record, xdr_QzContainerInfoList),
      QZT_CASE(V8ToV1ReferenceList, refs8.record, xdr_QzReferenceList),
      QZT_CASE(V1ToV8ReferenceList, refs1.record, xdr_QzReferenceList8),
      QZT_CASE(V8ToV1FieldMappingList, mappingList8, xdr_QzFieldMappingList),
      QZT_CASE(V8ToV10QzFieldMappingList, mappingList8, xdr_QzFieldMappingList10),
      QZT_CASE(V10ToV1QzIndexListList, indexListList10, xdr_QzIndexListList),
      QZT_CASE(V1ToV10QzIndexListList, indexListList1.record, xdr_QzIndexListList10),
      QZT_CASE(V8ToV7FieldLimitStruct, decimal8, xdr_QzFieldLimitStruct7),
      QZT_CASE(V8ToV1FieldLimitList, limitsTo7, xdr_QzFieldLimitList),
      QZT_CASE(V1ToV8FieldLimitList, limits7.record, xdr_QzFieldLimitList8),
      QZT_CASE(V8ToV10QzFieldLimitList, limits8.record, xdr_QzFieldLimitList10),
      QZT_CASE(V10ToV8QzFieldLimitList, limits10.record, xdr_QzFieldLimitList8),
      QZT_CASE(V8ToV4FieldCharacteristics, chars8.record, xdr_QzFieldCharacteristics4),
      QZT_CASE(V4ToV8FieldCharacteristics, chars4.record, xdr_QzFieldCharacteristics8),
      QZT_CASE(V8ToV2CharMenuStruct, fileMenu8.record, xdr_QzCharMenuStruct2),
      QZT_CASE(V8ToV10QzCharMenuList, menus8.record, xdr_QzCharMenuList10),
      QZT_CASE(V10ToV8QzCharMenuList, menus10.record, xdr_QzCharMenuList8),
      QZT_CASE(V8ToV6ActiveLinkActionList, links8.record, xdr_QzActiveLinkActionList6),
      QZT_CASE(V6ToV8ActiveLinkActionList, links6.record, xdr_QzActiveLinkActionList8),
      QZT_CASE(V8ToV6FilterActionList, filters8.record, xdr_QzFilterActionList6),
      QZT_CASE(V6ToV8FilterActionList, filters6.record, xdr_QzFilterActionList8),
      QZT_CASE(V4ToV8FieldAssignList, assignments4.record, xdr_QzFieldAssignList8),
      QZT_CASE(V2ToV8CharMenuStruct, tree2.record, xdr_QzCharMenuStruct8),
      QZT_CASE(V8ToV10QzCharMenuStruct, *tree8, xdr_QzCharMenuStruct10),
      QZT_CASE(V4ToV8EntryListList, entryList4, xdr_QzEntryListList8),
      QZT_CASE(V10ToV1QzGroupInfoList, groupList10, xdr_QzGroupInfoList),
  };
  for (const WalkCase &c : cases) {
    SCOPED_TRACE(c.name);
    const long failures = qzt::WalkAllocationFailures([&](long) {
      // The run has already released or checked its destination, so only the code is left to
      // judge: 0 ends the walk, and any other code must be the memory error.
      const uint32_t rc = c.run();
      if (rc == 0) return true;
      EXPECT_EQ(rc, kConvertNoMemoryList);
      return false;
    });
    // Guards against an empty walk. If a source had no part to allocate, the first run would
    // succeed at once and the case would pass without testing a single failure.
    EXPECT_GT(failures, 0) << "the case allocates";
  }
  // Released only after the loop, since the version 8 to 10 menu case reads this tree on each of
  // its runs.
  FreeMenu(tree8);
}
#undef QZT_CASE

}  // namespace
