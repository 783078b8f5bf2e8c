/*
 * The union descriptions: every tag of the public header has exactly one
 * arm, each arm points at the member its tag selects, and the release
 * routines free every owning arm through the table (leaks fail under the
 * sanitizer).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "structs/union_arms.h"

using qz::structs::ArmHolds;
using qz::structs::ArmMember;
using qz::structs::FindArm;
using qz::structs::kActiveLinkActionUnion;
using qz::structs::kAssignUnion;
using qz::structs::kCharMenuUnion;
using qz::structs::kFilterActionUnion;
using qz::structs::kValueUnion;
using qz::structs::UnionDescription;

namespace {

/* The values of the header's "#define <prefix>NAME <number>" lines. */
std::set<uint32_t> DeclaredTags(const std::string &header, const std::string &prefix) {
  // The header is read as plain text because macros cannot be listed at run time. If the file does
  // not open, the text is empty and so is the returned set, which the callers' size checks turn
  // into a failure.
  std::ifstream in(std::string(QZ_TEST_INCLUDE_DIR) + "/" + header);
  std::stringstream text;
  text << in.rdbuf();
  const std::string body = text.str();
  std::set<uint32_t> declared;
  // The prefix goes into the pattern unescaped, so it must stay free of regex characters. The name
  // may hold capitals and underscores, followed by exactly one space and a decimal number: a name
  // with a digit in it, or a value aligned with extra blanks, is not found.
  const std::regex define("#define " + prefix + "[A-Z_]+ ([0-9]+)");
  // The iterator keeps references into body and define, so both have to be named objects that
  // outlive the loop. The default-constructed end marks the end of the matches.
  for (std::sregex_iterator it(body.begin(), body.end(), define), end; it != end; ++it) {
    // Two names with the same number collapse into one element, so the size of the result counts
    // distinct values, not define lines.
    declared.insert(static_cast<uint32_t>(std::stoul((*it)[1].str())));
  }
  return declared;
}

// Collects the tags of a table for comparison with DeclaredTags and checks each arm on the way, so
// a caller that compares the sets also gets the duplicate, name and release checks.
std::set<uint32_t> DescribedTags(const UnionDescription &u) {
  std::set<uint32_t> described;
  for (size_t i = 0; i < u.count; ++i) {
    // insert reports false for a tag that is already there. Without this check a doubled arm would
    // vanish in the set and the comparison with the header would still pass.
    EXPECT_TRUE(described.insert(u.arms[i].tag).second) << u.type << " tag twice: " << u.arms[i].tag;
    EXPECT_NE(u.arms[i].name, nullptr);
    // Struct and Block arms are the two kinds that carry a release routine of their own. A Text
    // arm owns memory too, but its pointer here must be null.
    const bool released = u.arms[i].holds == ArmHolds::Struct || u.arms[i].holds == ArmHolds::Block;
    // The equality works both ways: a missing routine on a Struct or Block arm fails, and so does
    // a routine on any other kind.
    EXPECT_EQ(u.arms[i].release != nullptr, released) << u.type << " " << u.arms[i].name;
  }
  return described;
}

}  // namespace

// Compares each of the four kind unions with the defines that number its kinds. A new kind in a
// header needs a new arm in the table and a higher count here.
TEST(UnionArms, EveryKindOfTheHeadersHasOneArm) {
  const struct {
    // A reference, so the row looks at the shared table itself instead of a copy.
    const UnionDescription &description;
    const char *header;
    const char *prefix;
    // The number of distinct tags expected in the header. It is pinned so that a pattern that
    // finds too little cannot agree with a table that is short in the same way.
    size_t count;
  } unions[] = {
      {kAssignUnion, "qzapi_qual.h", "QZ_ASSIGN_TYPE_", 9},
      {kFilterActionUnion, "qzapi_qual.h", "QZ_FILTER_ACTION_", 12},
      {kActiveLinkActionUnion, "qzapi_qual.h", "QZ_ACTIVE_LINK_ACTION_", 18},
      {kCharMenuUnion, "qzapi_defs.h", "QZ_CHAR_MENU_", 7},
  };
  for (const auto &u : unions) {
    const std::set<uint32_t> declared = DeclaredTags(u.header, u.prefix);
    EXPECT_EQ(declared.size(), u.count) << u.prefix;
    // Set equality catches both directions: a declared tag without an arm and an arm whose tag the
    // header does not declare.
    EXPECT_EQ(DescribedTags(u.description), declared) << u.description.type;
  }
}

// Looks up sample tags of each kind union and compares the arm's kind of content and its computed
// address with the real member.
TEST(UnionArms, KindArmsPointAtTheirMembers) {
  // The structures serve for their addresses alone. Their own tag fields stay zero, since FindArm
  // is given the tag separately.
  QZAssignStruct assign = {};
  QZFilterActionStruct filter = {};
  QZActiveLinkActionStruct actlink = {};
  QZCharMenuStruct menu = {};
  const struct {
    const UnionDescription &description;
    // Untyped because the rows mix four structure types. The pointer must belong to the structure
    // that the row's description covers, or the address computed from it means nothing.
    void *structure;
    uint32_t tag;
    void *member;
    ArmHolds holds;
  } cases[] = {
      {kAssignUnion, &assign, QZ_ASSIGN_TYPE_VALUE, &assign.u.value, ArmHolds::Struct},
      {kAssignUnion, &assign, QZ_ASSIGN_TYPE_PROCESS, &assign.u.process, ArmHolds::Text},
      {kAssignUnion, &assign, QZ_ASSIGN_TYPE_FILTER_API, &assign.u.filterApi, ArmHolds::Block},
      {kFilterActionUnion, &filter, QZ_FILTER_ACTION_LOG, &filter.u.logFile, ArmHolds::Text},
      {kFilterActionUnion, &filter, QZ_FILTER_ACTION_SERVICE, &filter.u.serviceAction, ArmHolds::Struct},
      {kFilterActionUnion, &filter, QZ_FILTER_ACTION_EXIT_GUIDE, &filter.u.exitGuide, ArmHolds::Plain},
      {kActiveLinkActionUnion, &actlink, QZ_ACTIVE_LINK_ACTION_WAIT, &actlink.u.waitAction, ArmHolds::Struct},
      {kActiveLinkActionUnion, &actlink, QZ_ACTIVE_LINK_ACTION_PROCESS, &actlink.u.process, ArmHolds::Text},
      {kActiveLinkActionUnion, &actlink, QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, &actlink.u.closeWnd, ArmHolds::Plain},
      {kCharMenuUnion, &menu, QZ_CHAR_MENU_QUERY, &menu.u.menuQuery.qualifier, ArmHolds::Struct},
      {kCharMenuUnion, &menu, QZ_CHAR_MENU_FILE, &menu.u.menuFile.filename, ArmHolds::Text},
      {kCharMenuUnion, &menu, QZ_CHAR_MENU_SQL, &menu.u.menuSQL.sqlCommand, ArmHolds::Text},
  };
  for (const auto &c : cases) {
    const auto *arm = FindArm(c.description, c.tag);
    // An assertion and not an expectation, because the next lines dereference arm.
    ASSERT_NE(arm, nullptr) << c.description.type << " " << c.tag;
    EXPECT_EQ(arm->holds, c.holds) << arm->name;
    // Direct members of one union share their address, so for assign.u.value and assign.u.process
    // it is the holds check that tells them apart. The address matters more for members nested
    // deeper, such as menuQuery.qualifier.
    EXPECT_EQ(ArmMember<void>(c.structure, *arm), c.member) << arm->name;
  }
}

/* Texts and owned blocks released through the tables: whatever leaks here
 * fails under LeakSanitizer. */
TEST(UnionArms, KindReleasesFreeThroughTheirArms) {
  QZAssignStruct assign = {};
  // The tag has to be set before the release, as it selects the arm that is freed.
  assign.assignType = QZ_ASSIGN_TYPE_PROCESS;
  assign.u.process = strdup("echo");
  // The second argument 0 keeps the structure itself, which lives on the stack. Its members are
  // released and it can be read and filled again afterwards.
  FreeQZAssignStruct(&assign, 0);
  EXPECT_EQ(assign.assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_NONE));
  // The pointer is cleared together with the tag, so no dangling text is left behind for a second
  // release to find.
  EXPECT_EQ(assign.u.process, nullptr);

  assign.assignType = QZ_ASSIGN_TYPE_SQL;
  // Two allocations hang on this arm, the block and the command inside it. Freeing the block alone
  // would leak the text.
  assign.u.sql = static_cast<QZAssignSQLStruct *>(std::calloc(1, sizeof(QZAssignSQLStruct)));
  assign.u.sql->sqlCommand = strdup("select 1");
  FreeQZAssignStruct(&assign, 0);
  EXPECT_EQ(assign.u.sql, nullptr);

  QZFilterActionStruct filter = {};
  filter.action = QZ_FILTER_ACTION_LOG;
  filter.u.logFile = strdup("/tmp/log");
  FreeQZFilterActionStruct(&filter, 0);
  EXPECT_EQ(filter.action, 0u);

  QZActiveLinkActionStruct actlink = {};
  actlink.action = QZ_ACTIVE_LINK_ACTION_PROCESS;
  actlink.u.process = strdup("run");
  FreeQZActiveLinkActionStruct(&actlink, 0);
  EXPECT_EQ(actlink.action, 0u);

  QZCharMenuStruct menu = {};
  menu.menuType = QZ_CHAR_MENU_FILE;
  menu.u.menuFile.filename = strdup("menu.txt");
  FreeQZCharMenuStruct(&menu, 0);
  EXPECT_EQ(menu.menuType, static_cast<QZULong32>(QZ_CHAR_MENU_NONE));

  /* An unknown kind owns nothing and is only cleared. */
  filter.action = 77;
  FreeQZFilterActionStruct(&filter, 0);
  EXPECT_EQ(filter.action, 0u);
}

// Does for the value union what the kind test does for the others, with the path of the types
// header given whole by QZ_TEST_TYPES_HEADER and not built from the include directory.
TEST(UnionArms, EveryValueDataTypeOfTheHeaderHasOneArm) {
  std::ifstream header(QZ_TEST_TYPES_HEADER);
  ASSERT_TRUE(header.good());
  std::stringstream text;
  text << header.rdbuf();
  const std::string body = text.str();
  std::set<uint32_t> declared;
  // The name part allows capitals without underscores, unlike the pattern in DeclaredTags. A data
  // type with an underscore in its name would not be counted.
  const std::regex define(R"(#define QZ_DATA_TYPE_[A-Z]+ ([0-9]+))");
  for (std::sregex_iterator it(body.begin(), body.end(), define), end; it != end; ++it) {
    declared.insert(static_cast<uint32_t>(std::stoul((*it)[1].str())));
  }
  // Stops here when the count is off, since comparing the table with an incomplete set would only
  // add misleading failures.
  ASSERT_EQ(declared.size(), 27u);
  std::set<uint32_t> described;
  for (size_t i = 0; i < kValueUnion.count; ++i) {
    EXPECT_TRUE(described.insert(kValueUnion.arms[i].tag).second) << "tag twice: " << kValueUnion.arms[i].tag;
  }
  EXPECT_EQ(described, declared);
  // 99 is not among the described tags, so the lookup has to answer null and not some default arm.
  EXPECT_EQ(FindArm(kValueUnion, 99), nullptr);
}

// Covers the value union by samples: text under several tags, the scalar kinds, the separately
// allocated kinds and a tag that holds nothing.
TEST(UnionArms, ArmsPointAtTheirMembers) {
  QZValueStruct v = {};
  const struct {
    uint32_t tag;
    void *member;
    ArmHolds holds;
  } cases[] = {
      {QZ_DATA_TYPE_CHAR, &v.u.charVal, ArmHolds::Text},
      {QZ_DATA_TYPE_DISPLAY, &v.u.charVal, ArmHolds::Text},
      {QZ_DATA_TYPE_DIARY, &v.u.diaryVal, ArmHolds::Text},
      {QZ_DATA_TYPE_REAL, &v.u.realVal, ArmHolds::Real},
      {QZ_DATA_TYPE_TIME, &v.u.timeVal, ArmHolds::Timestamp},
      {QZ_DATA_TYPE_BYTES, &v.u.byteListVal, ArmHolds::ByteList},
      {QZ_DATA_TYPE_ATTACH, &v.u.attachVal, ArmHolds::Attach},
      {QZ_DATA_TYPE_CURRENCY, &v.u.currencyVal, ArmHolds::Currency},
      {QZ_DATA_TYPE_COORDS, &v.u.coordListVal, ArmHolds::CoordList},
      {QZ_DATA_TYPE_ULONG, &v.u.ulongVal, ArmHolds::Word},
      {QZ_DATA_TYPE_JOIN, nullptr, ArmHolds::Nothing},
  };
  for (const auto &c : cases) {
    const auto *arm = FindArm(kValueUnion, c.tag);
    ASSERT_NE(arm, nullptr) << c.tag;
    EXPECT_EQ(arm->holds, c.holds) << c.tag;
    // The join row has a null member because its arm holds nothing; its address is not compared.
    if (c.member != nullptr) EXPECT_EQ(ArmMember<void>(&v, *arm), c.member) << c.tag;
  }
}

// Fills one value per arm with the smallest memory its kind can own, writing through ArmMember,
// and releases it. A wrong offset or a forgotten kind then shows up as a leak or a bad free.
TEST(UnionArms, ReleaseFreesEveryOwningArm) {
  for (size_t i = 0; i < kValueUnion.count; ++i) {
    const auto &arm = kValueUnion.arms[i];
    QZValueStruct v = {};
    v.dataType = arm.tag;
    // Chosen by kind and not by tag, so a new data type of a known kind is covered without a
    // change here.
    switch (arm.holds) {
      case ArmHolds::Text:
        *ArmMember<char *>(&v, arm) = strdup("text");
        break;
      case ArmHolds::ByteList: {
        // A byte list owns two blocks, the list and its bytes. numItems is 2 to match the two
        // bytes allocated below.
        auto *bytes = static_cast<QZByteList *>(std::calloc(1, sizeof(QZByteList)));
        bytes->numItems = 2;
        bytes->bytes = static_cast<unsigned char *>(std::malloc(2));
        *ArmMember<QZByteList *>(&v, arm) = bytes;
        break;
      }
      // The structure is zeroed, so the pointers inside it are null and the outer block is the one
      // allocation to free. The currency and coordinate cases work the same way.
      case ArmHolds::Attach:
        *ArmMember<QZAttachStruct *>(&v, arm) = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
        break;
      case ArmHolds::Currency:
        *ArmMember<QZCurrencyStruct *>(&v, arm) =
            static_cast<QZCurrencyStruct *>(std::calloc(1, sizeof(QZCurrencyStruct)));
        break;
      case ArmHolds::CoordList:
        *ArmMember<QZCoordList *>(&v, arm) = static_cast<QZCoordList *>(std::calloc(1, sizeof(QZCoordList)));
        break;
      // The remaining kinds stay zeroed. A new kind that owns memory would also land here with
      // nothing allocated, so it needs a case of its own to be tested.
      default:
        break;
    }
    // Ownership is spelled out as the complement of five kinds that own nothing. A kind added
    // later counts as owning until it is listed here.
    EXPECT_EQ(qz::structs::ArmOwnsMemory(arm.holds),
              arm.holds != ArmHolds::Nothing && arm.holds != ArmHolds::Word &&
                  arm.holds != ArmHolds::Timestamp && arm.holds != ArmHolds::Real && arm.holds != ArmHolds::Plain)
        << arm.name;
    FreeQZValueStruct(&v, 0);
    EXPECT_EQ(v.dataType, 0u) << arm.name;
  }
}

/* ---- qualifier trees, operands and arithmetic ---- */

namespace {

// Both ends are included: Range(12, 26) gives 15 tags. last must stay below the largest uint32_t,
// or t would wrap and the loop would not end.
std::set<uint32_t> Range(uint32_t first, uint32_t last) {
  std::set<uint32_t> tags;
  for (uint32_t t = first; t <= last; ++t) tags.insert(t);
  return tags;
}

}  // namespace

// The single-form and multi-form tables are held against the same header codes. Conditions and
// arithmetic match them exactly, while the operand tables each leave some out.
TEST(UnionArms, QualifierOperandAndArithmeticTagsMatchTheHeader) {
  using qz::structs::kArithUnion;
  using qz::structs::kAssignArithUnion;
  using qz::structs::kMultiArithUnion;
  using qz::structs::kMultiOperandUnion;
  using qz::structs::kMultiQualifierUnion;
  using qz::structs::kOperandUnion;
  using qz::structs::kQualifierUnion;

  const std::set<uint32_t> conditions = DeclaredTags("qzapi_qual.h", "QZ_COND_OP_");
  ASSERT_EQ(conditions.size(), 6u);
  EXPECT_EQ(DescribedTags(kQualifierUnion), conditions);
  EXPECT_EQ(DescribedTags(kMultiQualifierUnion), conditions);

  const std::set<uint32_t> arith = DeclaredTags("qzapi_qual.h", "QZ_ARITH_OP_");
  ASSERT_EQ(arith.size(), 6u);
  for (const UnionDescription *u : {&kArithUnion, &kMultiArithUnion, &kAssignArithUnion}) {
    EXPECT_EQ(DescribedTags(*u), arith) << u->type;
    // Negation has one operand, the right one, so the left must be reported as unused. Modulo
    // stands for the operations with two sides.
    EXPECT_FALSE(qz::structs::ArithUsesLeft(*u, QZ_ARITH_OP_NEGATE)) << u->type;
    EXPECT_TRUE(qz::structs::ArithUsesLeft(*u, QZ_ARITH_OP_MODULO)) << u->type;
    EXPECT_TRUE(qz::structs::ArithUsesLeft(*u, 77)) << u->type; /* unknown: both sides */
  }

  /* Operands: the header's codes and the reserved 12 to 26. The value-set
   * query (7) is the multi-form operands' own; they lack the local variable
   * (52) and the query (53). */
  std::set<uint32_t> operands = DeclaredTags("qzapi_qual.h", "QZ_FVA_");
  ASSERT_EQ(operands.size(), 15u);
  const std::set<uint32_t> reserved = Range(12, 26);
  // The reserved tags have no define to be found by the pattern, so they are added by hand.
  operands.insert(reserved.begin(), reserved.end());
  // Copied before the two erasures further down. Taken later, the single-form set would lack the
  // local variable and the query, which it must have.
  std::set<uint32_t> single = operands;
  single.erase(QZ_FVA_VALUE_SET_QUERY);
  EXPECT_EQ(DescribedTags(kOperandUnion), single);
  operands.erase(QZ_FVA_LOCAL_VARIABLE);
  operands.erase(QZ_FVA_QUERY);
  EXPECT_EQ(DescribedTags(kMultiOperandUnion), operands);
}

/* Every owning arm of every description has both its release and its copy,
 * and the arms that hold nothing have neither. */
TEST(UnionArms, OwningArmsReleaseAndCopy) {
  using namespace qz::structs;
  // All twelve tables go through the same rule, so a new description has to be added to this list
  // to be covered.
  for (const UnionDescription *u :
       {&kValueUnion, &kAssignUnion, &kFilterActionUnion, &kActiveLinkActionUnion, &kCharMenuUnion, &kQualifierUnion,
        &kMultiQualifierUnion, &kOperandUnion, &kMultiOperandUnion, &kArithUnion, &kMultiArithUnion,
        &kAssignArithUnion}) {
    for (size_t i = 0; i < u->count; ++i) {
      const UnionArm &arm = u->arms[i];
      // Owning is narrower here than in ArmOwnsMemory: it means having routines in the table.
      // Kinds such as Text, ByteList or Subtrees must have null in both pointers.
      const bool routines = arm.holds == ArmHolds::Struct || arm.holds == ArmHolds::Block;
      EXPECT_EQ(arm.copy != nullptr, routines) << u->type << " " << arm.name;
      EXPECT_EQ(arm.release != nullptr, routines) << u->type << " " << arm.name;
    }
  }
}

// Repeats the address check for qualifiers, operands and arithmetic. The arithmetic structures
// have no union: a two-sided operation points at operandLeft and negation at operandRight, so here
// the address alone tells the arms apart.
TEST(UnionArms, QualifierOperandAndArithmeticArmsPointAtTheirMembers) {
  using namespace qz::structs;
  QZQualifierStruct qual = {};
  QZMultiSchemaQualifierStruct mqual = {};
  QZFieldValueOrArithStruct operand = {};
  QZMultiSchemaFieldValueOrArithStruct moperand = {};
  QZArithOpStruct arith = {};
  QZMultiSchemaArithOpStruct marith = {};
  QZArithOpAssignStruct aarith = {};
  const struct {
    const UnionDescription &description;
    void *structure;
    uint32_t tag;
    void *member;
    ArmHolds holds;
  } cases[] = {
      {kQualifierUnion, &qual, QZ_COND_OP_AND, &qual.u.andQual, ArmHolds::Subtrees},
      {kQualifierUnion, &qual, QZ_COND_OP_OR, &qual.u.orQual, ArmHolds::Subtrees},
      {kQualifierUnion, &qual, QZ_COND_OP_NOT, &qual.u.notQual, ArmHolds::Subtree},
      {kQualifierUnion, &qual, QZ_COND_OP_REL_OP, &qual.u.relOp, ArmHolds::Block},
      {kQualifierUnion, &qual, QZ_COND_OP_FROM_FIELD, &qual.u.fieldId, ArmHolds::Word},
      {kMultiQualifierUnion, &mqual, QZ_COND_OP_REL_OP, &mqual.u.relOp, ArmHolds::Block},
      {kMultiQualifierUnion, &mqual, QZ_COND_OP_FROM_FIELD, &mqual.u.fieldId, ArmHolds::Plain},
      {kOperandUnion, &operand, QZ_FVA_VALUE, &operand.u.value, ArmHolds::Struct},
      {kOperandUnion, &operand, QZ_FVA_ARITH, &operand.u.arithOp, ArmHolds::Block},
      {kOperandUnion, &operand, QZ_FVA_VALUE_SET, &operand.u.valueSet, ArmHolds::Struct},
      {kOperandUnion, &operand, QZ_FVA_STAT_HISTORY, &operand.u.statHistory, ArmHolds::Plain},
      {kOperandUnion, &operand, 19, &operand.u.placeholder, ArmHolds::Word},
      {kOperandUnion, &operand, QZ_FVA_FIELD_DB, &operand.u.fieldIdDB, ArmHolds::Word},
      {kOperandUnion, &operand, QZ_FVA_LOCAL_VARIABLE, &operand.u.variable, ArmHolds::Word},
      {kOperandUnion, &operand, QZ_FVA_QUERY, &operand.u.queryValue, ArmHolds::Block},
      {kOperandUnion, &operand, QZ_FVA_CURRENCY_FIELD_TRAN, &operand.u.currencyFieldTran, ArmHolds::Block},
      {kOperandUnion, &operand, QZ_FVA_CURRENCY_FIELD_CURRENT, &operand.u.currencyFieldCurrent, ArmHolds::Block},
      {kMultiOperandUnion, &moperand, QZ_FVA_FIELD_TRAN, &moperand.u.fieldId, ArmHolds::Plain},
      {kMultiOperandUnion, &moperand, QZ_FVA_VALUE_SET_QUERY, &moperand.u.valueSetQuery, ArmHolds::Block},
      {kMultiOperandUnion, &moperand, QZ_FVA_CURRENCY_FIELD_DB, &moperand.u.currencyField, ArmHolds::Block},
      {kArithUnion, &arith, QZ_ARITH_OP_ADD, &arith.operandLeft, ArmHolds::Operands},
      {kArithUnion, &arith, QZ_ARITH_OP_NEGATE, &arith.operandRight, ArmHolds::Operand},
      {kMultiArithUnion, &marith, QZ_ARITH_OP_DIVIDE, &marith.operandLeft, ArmHolds::Operands},
      {kMultiArithUnion, &marith, QZ_ARITH_OP_NEGATE, &marith.operandRight, ArmHolds::Operand},
      {kAssignArithUnion, &aarith, QZ_ARITH_OP_SUBTRACT, &aarith.operandLeft, ArmHolds::Operands},
      {kAssignArithUnion, &aarith, QZ_ARITH_OP_NEGATE, &aarith.operandRight, ArmHolds::Operand},
  };
  for (const auto &c : cases) {
    const auto *arm = FindArm(c.description, c.tag);
    ASSERT_NE(arm, nullptr) << c.description.type << " " << c.tag;
    EXPECT_EQ(arm->holds, c.holds) << c.description.type << " " << arm->name;
    // The tag is streamed through the arm's name; the row's type is needed too, since several
    // tables have arms for the same tag.
    EXPECT_EQ(ArmMember<void>(c.structure, *arm), c.member) << c.description.type << " " << arm->name;
  }
}

/* Every owning operand arm filled, copied through the table and both sides
 * released: a shared block would be freed twice, a missed one leaks (both
 * fail under the sanitizers). */
TEST(UnionArms, EveryOwningOperandCopiesWithoutSharing) {
  using namespace qz::structs;
  // Walks the table itself, so an operand added there is copied and released here as well.
  for (size_t i = 0; i < kOperandUnion.count; ++i) {
    const UnionArm &arm = kOperandUnion.arms[i];
    QZFieldValueOrArithStruct src = {};
    src.tag = arm.tag;
    // Chosen by tag because arms of one kind need different contents: a value and a value set are
    // both Struct but own different things.
    switch (arm.tag) {
      case QZ_FVA_VALUE:
        src.u.value.dataType = QZ_DATA_TYPE_CHAR;
        src.u.value.u.charVal = strdup("abc");
        break;
      case QZ_FVA_ARITH:
        src.u.arithOp = static_cast<QZArithOpStruct *>(std::calloc(1, sizeof(QZArithOpStruct)));
        // Negation needs the right operand alone, and the left stays zeroed. The copy has to go
        // three levels deep: the block, its operand, and the text "1" in it.
        src.u.arithOp->operation = QZ_ARITH_OP_NEGATE;
        src.u.arithOp->operandRight.tag = QZ_FVA_VALUE;
        src.u.arithOp->operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
        src.u.arithOp->operandRight.u.value.u.charVal = strdup("1");
        break;
      case QZ_FVA_VALUE_SET:
        src.u.valueSet.numItems = 1;
        src.u.valueSet.valueList = static_cast<QZValueStruct *>(std::calloc(1, sizeof(QZValueStruct)));
        src.u.valueSet.valueList[0].dataType = QZ_DATA_TYPE_DECIMAL;
        src.u.valueSet.valueList[0].u.decimalVal = strdup("1.5");
        break;
      case QZ_FVA_QUERY:
        src.u.queryValue = static_cast<QZQueryValueStruct *>(std::calloc(1, sizeof(QZQueryValueStruct)));
        src.u.queryValue->qualifier = static_cast<QZQualifierStruct *>(std::calloc(1, sizeof(QZQualifierStruct)));
        // A qualifier on a field id needs no further blocks, which keeps the query at two
        // allocations.
        src.u.queryValue->qualifier->operation = QZ_COND_OP_FROM_FIELD;
        break;
      default:
        if (arm.holds == ArmHolds::Block) { /* the currency parts */
          auto *part = static_cast<QZCurrencyPartStruct *>(std::calloc(1, sizeof(QZCurrencyPartStruct)));
          part->fieldId = 8;
          // Four bytes are the three letters and the terminator.
          std::memcpy(part->currencyCode, "EUR", 4);
          *ArmMember<QZCurrencyPartStruct *>(&src, arm) = part;
        } else {
          // Written through fieldId for every arm without a block. Union members start at the same
          // address, so the 42 also lands in arms such as the status history or the reserved
          // placeholder.
          src.u.fieldId = 42;
        }
        break;
    }
    // Deliberately not initialized: the copy routine must set everything that the checks and the
    // release below rely on.
    QZFieldValueOrArithStruct copy;
    ASSERT_EQ(CopyQZFieldValueOrArithStruct(&copy, &src), 0) << arm.name;
    EXPECT_EQ(copy.tag, src.tag);
    if (arm.holds == ArmHolds::Block) {
      // Equal pointers would mean that the copy shares the source's block.
      EXPECT_NE(*ArmMember<void *>(&copy, arm), *ArmMember<void *>(&src, arm)) << arm.name;
    } else if (!ArmOwnsMemory(arm.holds)) {
      // Reads back the 42 from the default case. Arms that own memory were filled differently and
      // are left out.
      EXPECT_EQ(copy.u.fieldId, 42u) << arm.name;
    }
    // The source goes first, so the copy is then released with nothing of the source left to lean
    // on.
    FreeQZFieldValueOrArithStruct(&src, 0);
    FreeQZFieldValueOrArithStruct(&copy, 0);
  }
}

// The same round trip for the multi-form operands, which add the value-set query and use their own
// arithmetic, currency and field id structures.
TEST(UnionArms, EveryOwningMultiFormOperandCopiesWithoutSharing) {
  using namespace qz::structs;
  for (size_t i = 0; i < kMultiOperandUnion.count; ++i) {
    const UnionArm &arm = kMultiOperandUnion.arms[i];
    QZMultiSchemaFieldValueOrArithStruct src = {};
    src.tag = arm.tag;
    switch (arm.tag) {
      case QZ_FVA_VALUE:
        src.u.value.dataType = QZ_DATA_TYPE_CHAR;
        src.u.value.u.charVal = strdup("abc");
        break;
      case QZ_FVA_ARITH:
        src.u.arithOp =
            static_cast<QZMultiSchemaArithOpStruct *>(std::calloc(1, sizeof(QZMultiSchemaArithOpStruct)));
        // Both operands stay zeroed, so the block itself is the one allocation to be copied.
        src.u.arithOp->operation = QZ_ARITH_OP_ADD;
        break;
      case QZ_FVA_VALUE_SET:
        break; /* an empty set */
      case QZ_FVA_VALUE_SET_QUERY:
        src.u.valueSetQuery = static_cast<QZMultiSchemaValueSetQueryStruct *>(
            std::calloc(1, sizeof(QZMultiSchemaValueSetQueryStruct)));
        src.u.valueSetQuery->fieldId.fieldId = 7;
        break;
      default:
        if (arm.holds == ArmHolds::Block) {
          *ArmMember<QZMultiSchemaCurrencyPartStruct *>(&src, arm) = static_cast<QZMultiSchemaCurrencyPartStruct *>(
              std::calloc(1, sizeof(QZMultiSchemaCurrencyPartStruct)));
        } else {
          // The field id is a structure in the multi form, hence the doubled name.
          src.u.fieldId.fieldId = 42;
        }
        break;
    }
    QZMultiSchemaFieldValueOrArithStruct copy;
    ASSERT_EQ(CopyQZMultiSchemaFieldValueOrArithStruct(&copy, &src), 0) << arm.name;
    // Plain arms are not compared here; for them the test asks for a successful copy and a clean
    // release.
    if (arm.holds == ArmHolds::Block) {
      EXPECT_NE(*ArmMember<void *>(&copy, arm), *ArmMember<void *>(&src, arm)) << arm.name;
    }
    FreeQZMultiSchemaFieldValueOrArithStruct(&src, 0);
    FreeQZMultiSchemaFieldValueOrArithStruct(&copy, 0);
  }
}
