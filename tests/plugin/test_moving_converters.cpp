/*
 * The pointer-moving converters of the in-server build: moved members
 * change hands (the very same pointer), sub-records that change shape are
 * new nodes, and after success or failure both records release exactly
 * once (ASan and LeakSanitizer watch the releases).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_alloc.h"
#include "moving_converters.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"
#include "rpc/xdr/xdr.h"

namespace {

using qzi::inserver::V1ToV8FieldValueOrArithStruct;
using qzi::inserver::V1ToV8ReferenceUnion;
using qzi::inserver::V2ToV8CharMenuStruct;
using qzi::inserver::V3ToV8CharLimitsStruct;
using qzi::inserver::V8ToV2CharMenuStruct;
using qzi::inserver::V6ToV8ActiveLinkActionStruct;
using qzi::inserver::V6ToV8FilterActionStruct;
using qzi::inserver::V8ToV6ActiveLinkActionStruct;
using qzi::inserver::V8ToV6FilterActionStruct;
using qzi::inserver::V4ToV8FieldCharacteristics;
using qzi::inserver::V4ToV8FilterActionNotify;
using qzi::inserver::V8ToV4FieldCharacteristics;
using qzi::inserver::V8ToV4FilterActionNotify;
using qzi::inserver::V7ToV8FieldLimitStruct;
using qzi::inserver::V8ToV7FieldLimitStruct;
using qzi::inserver::V8ToV1FieldValueOrArithStruct;
using qzi::inserver::V8ToV3CharLimitsStruct;
using qzi::inserver::V3ToV8UserInfoStruct;
using qzi::inserver::V4ToV8AssignStruct;
using qzi::inserver::V8ToV3UserInfoStruct;
using qzi::inserver::V8ToV1ReferenceUnion;
using qzi::inserver::V8ToV4AssignStruct;

// The typed parameter pairs each routine with its own record before the cast to XdrProc erases the
// type, so passing a version 8 record to a version 4 routine does not compile. The routine finds
// what to free by reading the record's tags and pointers, so a record must hold a consistent tag
// and either an owned or a null pointer by the time it gets here.
template <typename T>
void Release(XdrBool (*routine)(XdrStream *, T *), T *record) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(routine), record);
}

// Type 3 is the simplest moved arm, a single heap string. The converter hands the pointer to the
// target and clears the source's copy, and that clearing is what lets both releases at the end run
// without freeing the text twice.
TEST(MovingConverters, AProcessAssignmentMovesItsText) {
  QzAssignStruct4 source = {};
  source.assignType = 3;
  source.QzAssignStruct4_u.process = strdup("run me");
  char *text = source.QzAssignStruct4_u.process;
  // The target is deliberately not initialised here. The converter has to set the whole record
  // itself, because the release below reads its tag and pointers whatever was in that memory
  // before.
  QzAssignStruct8 target;
  EXPECT_EQ(V4ToV8AssignStruct(&source, &target), 0u);
  EXPECT_EQ(target.QzAssignStruct8_u.process, text);
  EXPECT_EQ(source.QzAssignStruct4_u.process, nullptr);
  Release(xdr_QzAssignStruct4, &source);
  Release(xdr_QzAssignStruct8, &target);
}

TEST(MovingConverters, ValuesMoveAndArithmeticBecomesANewNode) {
  QzAssignStruct4 source = {};
  source.assignType = 4;
  // The node and its text come from the heap because the release routine frees them together with
  // the source. The right operand stays zeroed, so only the left one carries anything to move.
  auto *arith = static_cast<QzArithOpAssignStruct4 *>(std::calloc(1, sizeof(QzArithOpAssignStruct4)));
  arith->operation = 1;
  arith->operandLeft.assignType = 1;
  arith->operandLeft.QzAssignStruct4_u.value.dataType = QZ_DATA_TYPE_CHAR;
  arith->operandLeft.QzAssignStruct4_u.value.QzValueStruct_u.charVal = strdup("left");
  source.QzAssignStruct4_u.arithOp = arith;
  QzAssignStruct8 target;
  EXPECT_EQ(V4ToV8AssignStruct(&source, &target), 0u);
  // This must be an ASSERT, since the next line dereferences the node and a null pointer would end
  // the whole test program instead of failing one test.
  ASSERT_NE(target.QzAssignStruct8_u.arithOp, nullptr);
  EXPECT_STREQ(target.QzAssignStruct8_u.arithOp->operandLeft.QzAssignStruct8_u.value.QzValueStruct_u.charVal, "left");
  EXPECT_EQ(source.QzAssignStruct4_u.arithOp, arith);  // the source keeps its own node
  Release(xdr_QzAssignStruct4, &source);
  Release(xdr_QzAssignStruct8, &target);

  // The same rule in the other direction for a plain value, type 1. Only the text is compared, not
  // the pointer, so this part holds whether the converter moves the string or duplicates it.
  QzAssignStruct8 value = {};
  value.assignType = 1;
  value.QzAssignStruct8_u.value.dataType = QZ_DATA_TYPE_CHAR;
  value.QzAssignStruct8_u.value.QzValueStruct_u.charVal = strdup("v");
  QzAssignStruct4 down;
  EXPECT_EQ(V8ToV4AssignStruct(&value, &down), 0u);
  EXPECT_STREQ(down.QzAssignStruct4_u.value.QzValueStruct_u.charVal, "v");
  Release(xdr_QzAssignStruct8, &value);
  Release(xdr_QzAssignStruct4, &down);
}

TEST(MovingConverters, FailuresMoveNothing) {
  QzAssignStruct8 filterApi = {};
  filterApi.assignType = 8;
  filterApi.QzAssignStruct8_u.filterApi =
      static_cast<QzAssignFilterApiStruct *>(std::calloc(1, sizeof(QzAssignFilterApiStruct)));
  /* A filter-API assignment has no older form: reported, not sent as
   * an empty assignment. */
  QzAssignStruct4 down;
  // 310 is the answer for a type with no counterpart. The target comes back with type 0, so its
  // release finds nothing to free, and the source still owns the filterApi node, which its own
  // release then frees.
  EXPECT_EQ(V8ToV4AssignStruct(&filterApi, &down), 310u);
  EXPECT_EQ(down.assignType, 0u);
  EXPECT_NE(filterApi.QzAssignStruct8_u.filterApi, nullptr);
  Release(xdr_QzAssignStruct8, &filterApi);
  Release(xdr_QzAssignStruct4, &down);

  QzAssignStruct4 unknown = {};
  // Type 99 is known to neither generation. The record is otherwise zeroed and owns nothing, which
  // is why neither it nor the emptied target is released here.
  unknown.assignType = 99;
  QzAssignStruct8 target;
  EXPECT_EQ(V4ToV8AssignStruct(&unknown, &target), 310u);
  EXPECT_EQ(target.assignType, 0u);
  // A null source has its own code, 233, distinct from the 310 of an unsupported type, so a caller
  // can tell a missing record from one that cannot be expressed.
  EXPECT_EQ(V4ToV8AssignStruct(nullptr, &target), 233u);
}

TEST(MovingConverters, UserRecordsMoveTheirMailAddress) {
  QzUserInfoStruct3 source = {};
  std::strcpy(source.userName, "Demo");
  source.connectTime = 5;
  source.emailAddr = strdup("demo@example.invalid");
  // The address is remembered before the first conversion because the source's pointer is null
  // afterwards. It is then followed through two moves, source to target to back, so of the three
  // releases at the end only the one for back frees the text.
  char *mail = source.emailAddr;
  QzUserInfoStruct8 target;
  EXPECT_EQ(V3ToV8UserInfoStruct(&source, &target), 0u);
  EXPECT_STREQ(target.userName, "Demo");
  EXPECT_EQ(target.connectTime, 5);
  EXPECT_EQ(target.emailAddr, mail);
  EXPECT_EQ(source.emailAddr, nullptr);
  QzUserInfoStruct3 back;
  EXPECT_EQ(V8ToV3UserInfoStruct(&target, &back), 0u);
  EXPECT_EQ(back.emailAddr, mail);
  Release(xdr_QzUserInfoStruct3, &source);
  Release(xdr_QzUserInfoStruct8, &target);
  Release(xdr_QzUserInfoStruct3, &back);
}

/* Every number the two layouts of a record hold alike, listed from the
 * records (not from the converters' tables): each is given a value of its
 * own and must arrive whole, up and back down. */
template <typename T>
void Number(T &member, uint32_t &next) {
  // Incrementing before storing means no member is ever given 0, so a member that a converter
  // forgets and leaves zeroed cannot pass as correct. Distinct values also expose two swapped
  // members. The test below hands out 1 to 25, small enough for narrow integer members.
  member = static_cast<T>(++next);
}
// Each list applies X to every member path, so one list serves both to fill a record and to
// compare it. A member belongs here only if both layouts hold it under the same path with the same
// meaning; a column's dataSource is left out because its value lands in a different member.
#define USER_NUMBERS(X) X(connectTime) X(lastAccess) X(defaultNotifyMech)
#define CHAR_LIMIT_NUMBERS(X) X(maxLength) X(menuStyle) X(qbeMatchOperation) X(fullTextOptions)
#define CHARACTERISTICS_NUMBERS(X) X(fieldId) X(focus) X(accessOption)
#define NOTIFY_NUMBERS(X) X(notifyPriority) X(notifyMechanism) X(notifyMechanismXRef) X(fieldIdListType)
#define COLUMN_NUMBERS(X) X(columnLimits.parent) X(columnLimits.dataField)
#define MENU_SQL_NUMBERS(X) X(valueIndex)
#define LIMIT_NUMBERS(X) X(intLimits.rangeLow) X(intLimits.rangeHigh) X(attachLimits.maxSize) X(attachLimits.attachType)

// The first ASSERT returns from this helper if the upward conversion fails, so the downward one
// never runs on a failed result. gtest allows ASSERT macros only in functions returning void,
// which is why the records come back through references.
template <typename From, typename To, typename Up, typename Down>
void RoundTrip(From &source, To &up, From &back, Up toUp, Down toDown) {
  ASSERT_EQ(toUp(&source, &up), 0u);
  ASSERT_EQ(toDown(&up, &back), 0u);
}

TEST(MovingConverters, EveryNumberHeldAlikeArrivesWhole) {
  // One counter runs through all the blocks, so values are unique across records as well as within
  // one: user records get 1 to 3, character limits 4 to 7, characteristics 8 to 10, notifications
  // 11 to 14.
  uint32_t next = 0;
// Both macros rely on the names source, up, back and original, which every block below therefore
// has to declare.
#define FILL(m) Number(source.m, next);
// Both legs are compared with the original. Checking only the way back would miss two converters
// that misplace a member in the same way and so cancel each other out. The stringised member name
// tells which one failed, since the macro expands on a single line.
#define SAME(m)                           \
  EXPECT_EQ(up.m, original.m) << #m;      \
  EXPECT_EQ(back.m, original.m) << #m;
  {
    QzUserInfoStruct3 source = {}, back;
    QzUserInfoStruct8 up;
    USER_NUMBERS(FILL)
    std::strcpy(source.userName, "Demo");
    // The copy is taken after filling and before converting, because a converter may clear what it
    // takes from the source. It is a shallow copy, which is harmless here since the source holds
    // no heap pointers that two records could both own.
    const auto original = source;
    RoundTrip(source, up, back, V3ToV8UserInfoStruct, V8ToV3UserInfoStruct);
    USER_NUMBERS(SAME)
    EXPECT_STREQ(back.userName, "Demo");
  }
  {
    QzCharLimitsStruct3 source = {}, back;
    QzCharLimitsStruct8 up;
    CHAR_LIMIT_NUMBERS(FILL)
    const auto original = source;
    RoundTrip(source, up, back, V3ToV8CharLimitsStruct, V8ToV3CharLimitsStruct);
    CHAR_LIMIT_NUMBERS(SAME)
  }
  {
    QzFieldCharacteristics4 source = {}, back;
    QzFieldCharacteristics8 up;
    CHARACTERISTICS_NUMBERS(FILL)
    const auto original = source;
    RoundTrip(source, up, back, V4ToV8FieldCharacteristics, V8ToV4FieldCharacteristics);
    CHARACTERISTICS_NUMBERS(SAME)
    Release(xdr_QzFieldCharacteristics8, &up);
    Release(xdr_QzFieldCharacteristics4, &back);
  }
  {
    QzFilterActionNotify4 source = {}, back;
    QzFilterActionNotify8 up;
    NOTIFY_NUMBERS(FILL)
    const auto original = source; /* a move leaves the source empty */
    RoundTrip(source, up, back, V4ToV8FilterActionNotify, V8ToV4FilterActionNotify);
    NOTIFY_NUMBERS(SAME)
    Release(xdr_QzFilterActionNotify4, &back);
  }
#undef FILL
#undef SAME
// The macros are redefined because limits sit inside a union whose name carries the version, so
// the path to a member differs between up and back while the part after it is the same.
#define FILL(m) Number(source.QzFieldLimitStruct7_u.m, next);
#define SAME(m)                                                                  \
  EXPECT_EQ(up.QzFieldLimitStruct8_u.m, original.QzFieldLimitStruct7_u.m) << #m; \
  EXPECT_EQ(back.QzFieldLimitStruct7_u.m, original.QzFieldLimitStruct7_u.m) << #m;
  // Each pass tests another arm of the same union. The data type has to be set before converting,
  // since it tells the converter which arm is live.
  for (uint32_t type : {QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_ATTACH, QZ_DATA_TYPE_COLUMN}) {
    QzFieldLimitStruct7 source = {}, back;
    QzFieldLimitStruct8 up;
    source.dataType = type;
    if (type == QZ_DATA_TYPE_COLUMN) {
      COLUMN_NUMBERS(FILL)
    } else {
      // The integer and attachment limits are arms of one union, so the later writes can overwrite
      // the earlier ones. This does no harm: original is copied once all four are written, and the
      // comparison uses what the bytes finally hold.
      LIMIT_NUMBERS(FILL)
    }
    const auto original = source;
    RoundTrip(source, up, back, V7ToV8FieldLimitStruct, V8ToV7FieldLimitStruct);
    EXPECT_EQ(back.dataType, type);
    // Only the arm named by the data type is compared. The members of the other arms are not live
    // for this type, so a converter owes nothing for them.
    if (type == QZ_DATA_TYPE_COLUMN) {
      COLUMN_NUMBERS(SAME)
    } else if (type == QZ_DATA_TYPE_INTEGER) {
      SAME(intLimits.rangeLow) SAME(intLimits.rangeHigh)
    } else {
      SAME(attachLimits.maxSize) SAME(attachLimits.attachType)
    }
  }
#undef FILL
#undef SAME
  QzCharMenuStruct2 source = {}, back;
  QzCharMenuStruct8 up;
  source.menuType = 4;
  // Only valueIndex is numbered here. labelIndex is a single number in the older layout and an
  // array in the newer one, so the SAME comparison does not fit it; the menu test further down
  // checks it by hand.
  Number(source.QzCharMenuStruct2_u.menuSQL.valueIndex, next);
  std::strcpy(source.QzCharMenuStruct2_u.menuSQL.server, "db");
  RoundTrip(source, up, back, V2ToV8CharMenuStruct, V8ToV2CharMenuStruct);
  EXPECT_EQ(back.QzCharMenuStruct2_u.menuSQL.valueIndex, source.QzCharMenuStruct2_u.menuSQL.valueIndex);
  EXPECT_STREQ(back.QzCharMenuStruct2_u.menuSQL.server, "db");
}

TEST(MovingConverters, ExternalReferencesMoveAndNamesChangeWidth) {
  QzReferenceUnion source = {};
  source.dataType = 1;
  QzExtReferenceStruct &ext = source.QzReferenceUnion_u.extRef;
  ext.value.dataType = QZ_DATA_TYPE_CHAR;
  ext.value.QzValueStruct_u.charVal = strdup("http://example.invalid/doc");
  // The text is owned by a value nested two levels down in the reference. The pointer comparison
  // shows that it is handed over rather than duplicated, and the null check that the nested source
  // value gives it up.
  char *text = ext.value.QzValueStruct_u.charVal;
  QzReferenceUnion8 target;
  EXPECT_EQ(V1ToV8ReferenceUnion(&source, &target), 0u);
  EXPECT_EQ(target.QzReferenceUnion8_u.extRef.value.QzValueStruct_u.charVal, text);
  EXPECT_EQ(source.QzReferenceUnion_u.extRef.value.QzValueStruct_u.charVal, nullptr);
  Release(xdr_QzReferenceUnion, &source);
  Release(xdr_QzReferenceUnion8, &target);

  QzReferenceUnion8 named = {};
  // The name has 46 characters and the older layout keeps 30. Shortening counts as success with
  // return code 0, so a caller gets no signal that the name was cut.
  std::strcpy(named.QzReferenceUnion8_u.name, "A name that is longer than thirty bytes in all");
  QzReferenceUnion cut;
  EXPECT_EQ(V8ToV1ReferenceUnion(&named, &cut), 0u);
  EXPECT_EQ(std::strlen(cut.QzReferenceUnion_u.name), 30u);

  QzReferenceUnion8 unknown = {};
  unknown.dataType = 5;
  // The target is the one used just before, still holding the cut name. It can be reused without a
  // release because the name is stored inside the record, and the failure must reset it, seen here
  // by type 0.
  EXPECT_EQ(V8ToV1ReferenceUnion(&unknown, &cut), 310u);
  EXPECT_EQ(cut.dataType, 0u);
}

/* A character value of its own text. */
template <typename Value>
void CharValue(Value *value, const char *text) {
  // The tag and the text go together: without the character type a converter or release routine
  // would not look at charVal. The text is duplicated because the release frees it, which would be
  // invalid for a string literal.
  value->dataType = QZ_DATA_TYPE_CHAR;
  value->QzValueStruct_u.charVal = strdup(text);
}

/* Runs `convert` with the 1st, 2nd, ... allocation failing until one run
 * makes no failing allocation: after every failure the target is empty and
 * both records release once (the sanitizers watch the releases); the
 * clean run must succeed. */
template <typename Source, typename Target, typename Make, typename Convert>
void WalkAllocationFailures(Make make, Convert convert, XdrBool (*releaseSource)(XdrStream *, Source *),
                            XdrBool (*releaseTarget)(XdrStream *, Target *)) {
  // For a conversion with three allocations, the runs with failAt 1, 2 and 3 fail. With failAt 4
  // the call count is 3, so nothing was made to fail; that run must return 0, and the loop ends
  // with failures at 3.
  int failures = 0;
  // The upper bound only keeps the walk finite should a converter never get through a clean run.
  for (long failAt = 1; failAt < 200; ++failAt) {
    Source source = {};
    // The source is built anew for each run, since a conversion may move parts out of it and the
    // release empties it. Building happens before the failure is armed, so that only the
    // converter's own allocations are hit.
    make(&source);
    Target target;
    qz::SetAllocFailAt(failAt);
    const uint32_t rc = convert(&source, &target);
    // The count is read straight after the conversion and before the next SetAllocFailAt, so it
    // covers this run whatever that call does to the counter.
    const long calls = qz::AllocCallCount();
    // Failing is switched off before the checks and releases, so that nothing they do can run into
    // the failure meant for the converter.
    qz::SetAllocFailAt(0);
    const bool failed = failAt <= calls;
    if (failed) {
      ++failures;
      EXPECT_NE(rc, 0u) << "allocation " << failAt;
      Target empty;
      // The memcmp covers the whole record, padding and unused union bytes included, so the
      // reference is cleared with memset, which sets every byte. The converter must likewise clear
      // the target completely on failure, not just reset its tag.
      std::memset(&empty, 0, sizeof empty);
      EXPECT_EQ(std::memcmp(&target, &empty, sizeof target), 0) << "allocation " << failAt;
    } else {
      EXPECT_EQ(rc, 0u);
    }
    // Both records are released on both paths. After a failure this is the real check of
    // ownership: a pointer left in both records shows as a double free, one left in neither as a
    // leak.
    Release(releaseSource, &source);
    Release(releaseTarget, &target);
    if (!failed) break;
  }
  // Guards against an empty test. If a converter made no counted allocation, the very first run
  // would be the clean one and no failure would have been tried.
  EXPECT_GT(failures, 0);
}

/* An arithmetic operand "field 8 + 'text'" of either generation. */
template <typename Operand, typename Arith>
void MakeArithOperand(Operand *operand, Arith **arith) {
  // The caller passes the address of the arithmetic pointer because the union around it is named
  // differently in each generation. For the same reason the caller adds the right operand's text
  // itself.
  operand->tag = QZ_FVA_ARITH;
  *arith = static_cast<Arith *>(std::calloc(1, sizeof(Arith)));
  (*arith)->operation = 1;
  (*arith)->operandLeft.tag = QZ_FVA_FIELD;
  (*arith)->operandRight.tag = QZ_FVA_VALUE;
}

TEST(MovingConverters, OperandsMoveValuesAndRebuildArithmeticAndQueries) {
  QzFieldValueOrArithStruct value = {};
  value.tag = QZ_FVA_VALUE;
  CharValue(&value.QzFieldValueOrArithStruct_u.value, "moved");
  char *text = value.QzFieldValueOrArithStruct_u.value.QzValueStruct_u.charVal;
  QzFieldValueOrArithStruct8 up;
  EXPECT_EQ(V1ToV8FieldValueOrArithStruct(&value, &up), 0u);
  EXPECT_EQ(up.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.charVal, text);
  EXPECT_EQ(value.QzFieldValueOrArithStruct_u.value.QzValueStruct_u.charVal, nullptr);
  QzFieldValueOrArithStruct down;
  // The same pointer goes up and back down, so it ends in down. The releases of value and up then
  // find null text, and the one for down frees it.
  EXPECT_EQ(V8ToV1FieldValueOrArithStruct(&up, &down), 0u);
  EXPECT_EQ(down.QzFieldValueOrArithStruct_u.value.QzValueStruct_u.charVal, text);
  Release(xdr_QzFieldValueOrArithStruct, &value);
  Release(xdr_QzFieldValueOrArithStruct8, &up);
  Release(xdr_QzFieldValueOrArithStruct, &down);

  /* A missing arithmetic node stays missing; an unknown tag moves nothing. */
  QzFieldValueOrArithStruct empty = {};
  empty.tag = QZ_FVA_ARITH;
  // A null node under an arithmetic tag is accepted with code 0 rather than treated as an error,
  // so converters must test the pointer before following it.
  EXPECT_EQ(V1ToV8FieldValueOrArithStruct(&empty, &up), 0u);
  EXPECT_EQ(up.QzFieldValueOrArithStruct8_u.arithOp, nullptr);
  QzFieldValueOrArithStruct8 currency = {};
  currency.tag = QZ_FVA_CURRENCY_FIELD;
  currency.QzFieldValueOrArithStruct8_u.currencyField =
      static_cast<QzCurrencyPartStruct *>(std::calloc(1, sizeof(QzCurrencyPartStruct)));
  // A currency field exists only in the newer layout. The conversion fails before taking anything:
  // the node stays with the source, whose release frees it.
  EXPECT_EQ(V8ToV1FieldValueOrArithStruct(&currency, &down), 310u);
  EXPECT_EQ(down.tag, 0u);
  EXPECT_NE(currency.QzFieldValueOrArithStruct8_u.currencyField, nullptr);
  Release(xdr_QzFieldValueOrArithStruct8, &currency);
  EXPECT_EQ(V8ToV1FieldValueOrArithStruct(nullptr, &down), 233u);
}

TEST(MovingConverters, FailedAllocationsLeaveBothOperandsReleasable) {
  // The text sits in an operand inside the arithmetic node, so the walk can fail both before and
  // after a value deep in the tree has been dealt with, going up here and down in the next walk.
  WalkAllocationFailures<QzFieldValueOrArithStruct, QzFieldValueOrArithStruct8>(
      [](QzFieldValueOrArithStruct *s) {
        MakeArithOperand(s, &s->QzFieldValueOrArithStruct_u.arithOp);
        CharValue(&s->QzFieldValueOrArithStruct_u.arithOp->operandRight.QzFieldValueOrArithStruct_u.value, "x");
      },
      V1ToV8FieldValueOrArithStruct, xdr_QzFieldValueOrArithStruct, xdr_QzFieldValueOrArithStruct8);
  WalkAllocationFailures<QzFieldValueOrArithStruct8, QzFieldValueOrArithStruct>(
      [](QzFieldValueOrArithStruct8 *s) {
        MakeArithOperand(s, &s->QzFieldValueOrArithStruct8_u.arithOp);
        CharValue(&s->QzFieldValueOrArithStruct8_u.arithOp->operandRight.QzFieldValueOrArithStruct8_u.value, "x");
      },
      V8ToV1FieldValueOrArithStruct, xdr_QzFieldValueOrArithStruct8, xdr_QzFieldValueOrArithStruct);
  /* A query of another form, with its condition. */
  WalkAllocationFailures<QzFieldValueOrArithStruct8, QzFieldValueOrArithStruct>(
      [](QzFieldValueOrArithStruct8 *s) {
        // The condition is a NOT over a zeroed inner qualifier. With the query, the qualifier and
        // the nested one all on the heap, a failure can strike at several depths, and whatever was
        // built by then must be given back.
        s->tag = QZ_FVA_QUERY;
        auto *query = static_cast<QzQueryValueStruct8 *>(std::calloc(1, sizeof(QzQueryValueStruct8)));
        std::strcpy(query->schema, "Other");
        query->qualifier = static_cast<QzQualifierStruct8 *>(std::calloc(1, sizeof(QzQualifierStruct8)));
        query->qualifier->operation = QZ_COND_OP_NOT;
        query->qualifier->QzQualifierStruct8_u.notQual =
            static_cast<QzQualifierStruct8 *>(std::calloc(1, sizeof(QzQualifierStruct8)));
        s->QzFieldValueOrArithStruct8_u.queryValue = query;
      },
      V8ToV1FieldValueOrArithStruct, xdr_QzFieldValueOrArithStruct8, xdr_QzFieldValueOrArithStruct);
}

TEST(MovingConverters, FailedAllocationsLeaveBothAssignmentsReleasable) {
  WalkAllocationFailures<QzAssignStruct4, QzAssignStruct8>(
      [](QzAssignStruct4 *s) {
        // The two operands own different kinds of text, a value on the left and a process on the
        // right. A failure that comes after one operand is done must still leave each string with
        // exactly one owner.
        s->assignType = 4;
        auto *arith = static_cast<QzArithOpAssignStruct4 *>(std::calloc(1, sizeof(QzArithOpAssignStruct4)));
        arith->operation = 1;
        arith->operandLeft.assignType = 1;
        CharValue(&arith->operandLeft.QzAssignStruct4_u.value, "left");
        arith->operandRight.assignType = 3;
        arith->operandRight.QzAssignStruct4_u.process = strdup("run");
        s->QzAssignStruct4_u.arithOp = arith;
      },
      V4ToV8AssignStruct, xdr_QzAssignStruct4, xdr_QzAssignStruct8);
}

TEST(MovingConverters, CharacterLimitsMoveThePatternAndResizeTheMenuName) {
  QzCharLimitsStruct8 source = {};
  source.maxLength = 40;
  source.fullTextOptions = 1;
  // At 44 characters the name is too long for the older layout, which keeps 30.
  std::strcpy(source.charMenu, "A menu name that is longer than thirty bytes");
  source.pattern = strdup("[0-9]*");
  char *pattern = source.pattern;
  QzCharLimitsStruct3 down;
  EXPECT_EQ(V8ToV3CharLimitsStruct(&source, &down), 0u);
  EXPECT_EQ(down.maxLength, 40u);
  EXPECT_EQ(down.fullTextOptions, 1u);
  EXPECT_EQ(std::strlen(down.charMenu), 30u);
  EXPECT_EQ(down.pattern, pattern);
  EXPECT_EQ(source.pattern, nullptr);
  QzCharLimitsStruct8 up;
  EXPECT_EQ(V3ToV8CharLimitsStruct(&down, &up), 0u);
  // The name is compared with the cut one in down, not with the first source: the 14 characters
  // lost on the way down do not return, so a round trip through version 3 is lossy for long names.
  EXPECT_STREQ(up.charMenu, down.charMenu);
  EXPECT_EQ(up.pattern, pattern);
  Release(xdr_QzCharLimitsStruct8, &source);
  Release(xdr_QzCharLimitsStruct3, &down);
  Release(xdr_QzCharLimitsStruct8, &up);
  EXPECT_EQ(V3ToV8CharLimitsStruct(nullptr, &up), 233u);
}

TEST(MovingConverters, FieldLimitsMoveDecimalsAndCopyWhatChangesShape) {
  QzFieldLimitStruct7 decimal = {};
  // Only the lower bound is set. The upper one stays null, so the converter also has to cope with
  // a decimal limit that has a missing text.
  decimal.dataType = QZ_DATA_TYPE_DECIMAL;
  decimal.QzFieldLimitStruct7_u.decimalLimits.rangeLow = strdup("0.5");
  char *low = decimal.QzFieldLimitStruct7_u.decimalLimits.rangeLow;
  QzFieldLimitStruct8 up;
  EXPECT_EQ(V7ToV8FieldLimitStruct(&decimal, &up), 0u);
  EXPECT_EQ(up.QzFieldLimitStruct8_u.decimalLimits.rangeLow, low);
  EXPECT_EQ(decimal.QzFieldLimitStruct7_u.decimalLimits.rangeLow, nullptr);
  Release(xdr_QzFieldLimitStruct7, &decimal);
  Release(xdr_QzFieldLimitStruct8, &up);

  /* Selection names become a list of names in a new array. */
  QzFieldLimitStruct7 selection = {};
  selection.dataType = QZ_DATA_TYPE_ENUM;
  QzNameList &names = selection.QzFieldLimitStruct7_u.enumLimits;
  names.QzNameList_len = 2;
  names.QzNameList_val = static_cast<QzNameType *>(std::calloc(2, sizeof(QzNameType)));
  std::strcpy(names.QzNameList_val[0], "Open");
  std::strcpy(names.QzNameList_val[1], "Closed");
  EXPECT_EQ(V7ToV8FieldLimitStruct(&selection, &up), 0u);
  const QzEnumLimitsStruct &listed = up.QzFieldLimitStruct8_u.enumLimits;
  EXPECT_EQ(listed.listStyle, 1u);
  // An ASSERT, because the next line reads index 1 and would run past the array if the list came
  // back shorter.
  ASSERT_EQ(listed.QzEnumLimitsStruct_u.regularList.QzNameList8_len, 2u);
  EXPECT_STREQ(listed.QzEnumLimitsStruct_u.regularList.QzNameList8_val[1], "Closed");
  // The older record is released while up is still in use below. That works only because the names
  // were copied into an array of their own, with nothing shared.
  Release(xdr_QzFieldLimitStruct7, &selection);

  /* Only a list of names goes back: a query list gives 8949 and moves
   * nothing. */
  QzFieldLimitStruct7 down;
  EXPECT_EQ(V8ToV7FieldLimitStruct(&up, &down), 0u);
  EXPECT_EQ(down.QzFieldLimitStruct7_u.enumLimits.QzNameList_len, 2u);
  Release(xdr_QzFieldLimitStruct7, &down);
  // The style is changed by hand while the union still holds the list of names, just to reach the
  // refusal. The byte copy in kept then shows that the failed conversion left the limits
  // untouched.
  up.QzFieldLimitStruct8_u.enumLimits.listStyle = 3;
  QzEnumLimitsStruct kept = up.QzFieldLimitStruct8_u.enumLimits;
  EXPECT_EQ(V8ToV7FieldLimitStruct(&up, &down), 8949u);
  EXPECT_EQ(down.dataType, 0u);
  EXPECT_EQ(std::memcmp(&up.QzFieldLimitStruct8_u.enumLimits, &kept, sizeof kept), 0);
  // The style must be put back before the release. With 3 in place the release routine would read
  // the union as another arm and not free the array of names as what it is.
  up.QzFieldLimitStruct8_u.enumLimits.listStyle = 1;
  Release(xdr_QzFieldLimitStruct8, &up);

  /* A column's third older member is the fourth newer one. */
  QzFieldLimitStruct7 column = {};
  column.dataType = QZ_DATA_TYPE_COLUMN;
  // Traced through: the third value, 2, is the older dataSource. Going up it lands in colLength
  // while the newer dataSource becomes 0, and going down colLength is read back into dataSource,
  // giving 2 again.
  column.QzFieldLimitStruct7_u.columnLimits = {536870913, 8, 2};
  EXPECT_EQ(V7ToV8FieldLimitStruct(&column, &up), 0u);
  EXPECT_EQ(up.QzFieldLimitStruct8_u.columnLimits.dataSource, 0u);
  EXPECT_EQ(up.QzFieldLimitStruct8_u.columnLimits.colLength, 2u);
  EXPECT_EQ(V8ToV7FieldLimitStruct(&up, &down), 0u);
  EXPECT_EQ(down.QzFieldLimitStruct7_u.columnLimits.dataSource, 2u);

  QzFieldLimitStruct8 view = {};
  view.dataType = QZ_DATA_TYPE_VIEW;
  // Support is not the same in both directions: a view limit is refused going down and a currency
  // limit going up, both with 310. These records own no heap memory, so none of them is released.
  EXPECT_EQ(V8ToV7FieldLimitStruct(&view, &down), 310u);
  QzFieldLimitStruct7 currency = {};
  currency.dataType = QZ_DATA_TYPE_CURRENCY;
  EXPECT_EQ(V7ToV8FieldLimitStruct(&currency, &up), 310u);
}

TEST(MovingConverters, FailedAllocationsLeaveBothFieldLimitsReleasable) {
  /* A table limit with a condition, and a character limit with a pattern. */
  WalkAllocationFailures<QzFieldLimitStruct7, QzFieldLimitStruct8>(
      [](QzFieldLimitStruct7 *s) {
        s->dataType = QZ_DATA_TYPE_TABLE;
        QzTableLimitsStruct7 &table = s->QzFieldLimitStruct7_u.tableLimits;
        std::strcpy(table.schema, "Rows");
        // The older table limit holds its qualifier inside the record, while the relation below it
        // is a separate heap node that owns a text. Clearing the target after a failure must
        // therefore also account for what hangs below the embedded part.
        table.qualifier.operation = QZ_COND_OP_REL_OP;
        auto *rel = static_cast<QzRelOpStruct *>(std::calloc(1, sizeof(QzRelOpStruct)));
        rel->operandLeft.tag = QZ_FVA_FIELD;
        rel->operandRight.tag = QZ_FVA_VALUE;
        CharValue(&rel->operandRight.QzFieldValueOrArithStruct_u.value, "x");
        table.qualifier.QzQualifierStruct_u.relOp = rel;
      },
      V7ToV8FieldLimitStruct, xdr_QzFieldLimitStruct7, xdr_QzFieldLimitStruct8);
}

void MakeNotify(QzFilterActionNotify8 *notify) {
  notify->user = strdup("Demo");
  // 300 characters is longer than the 255 the older layout keeps, so the copy down is forced to
  // shorten the text.
  notify->notifyText = strdup(std::string(300, 'n').c_str());
  notify->notifyPriority = 2;
  notify->subjectText = strdup("Subject");
  notify->fieldIdList.QzInternalIdList_len = 2;
  notify->fieldIdList.QzInternalIdList_val = static_cast<QzInternalId *>(std::calloc(2, sizeof(QzInternalId)));
  // The first id stays 0 from calloc. Checking the second one, 8, shows that the whole list was
  // copied and not just its first entry.
  notify->fieldIdList.QzInternalIdList_val[1] = 8;
}

TEST(MovingConverters, NotifyMovesUpAndIsCopiedDown) {
  QzFilterActionNotify8 source = {};
  MakeNotify(&source);
  QzFilterActionNotify4 down;
  EXPECT_EQ(V8ToV4FilterActionNotify(&source, &down), 0u);
  EXPECT_STREQ(down.user, "Demo");
  // Going down the strings are duplicated, unlike the upward direction, so the newer source keeps
  // its own. It is released before down is used again, which would expose any pointer the two
  // still shared.
  EXPECT_NE(down.user, source.user);
  EXPECT_EQ(std::strlen(down.notifyText), 255u);
  EXPECT_EQ(down.notifyPriority, 2u);
  ASSERT_EQ(down.fieldIdList.QzInternalIdList_len, 2u);
  EXPECT_EQ(down.fieldIdList.QzInternalIdList_val[1], 8u);
  Release(xdr_QzFilterActionNotify8, &source);

  char *subject = down.subjectText;
  QzFilterActionNotify8 up;
  // Going up nothing needs shortening, so the subject text and the id array change hands, and the
  // source's pointers are cleared.
  EXPECT_EQ(V4ToV8FilterActionNotify(&down, &up), 0u);
  EXPECT_EQ(up.subjectText, subject);
  EXPECT_EQ(down.subjectText, nullptr);
  EXPECT_EQ(down.fieldIdList.QzInternalIdList_val, nullptr);
  Release(xdr_QzFilterActionNotify4, &down);
  Release(xdr_QzFilterActionNotify8, &up);
}

TEST(MovingConverters, FailedAllocationsLeaveBothNotifiesReleasable) {
  WalkAllocationFailures<QzFilterActionNotify8, QzFilterActionNotify4>(MakeNotify, V8ToV4FilterActionNotify,
                                                                       xdr_QzFilterActionNotify8,
                                                                       xdr_QzFilterActionNotify4);
}

void MakeCharacteristics(QzFieldCharacteristics8 *record) {
  record->fieldId = 536870913;
  record->charMenu = strdup("A menu name that is longer than thirty bytes");
  record->focus = 1;
  record->props.QzPropList_len = 1;
  record->props.QzPropList_val = static_cast<QzPropStruct *>(std::calloc(1, sizeof(QzPropStruct)));
  // The single property owns a text of its own, so moving the array hands over the nested text as
  // well, with no copy of either.
  record->props.QzPropList_val[0].prop = 20;
  CharValue(&record->props.QzPropList_val[0].value, "label");
}

TEST(MovingConverters, FieldCharacteristicsMoveTheirPropertiesAndResizeTheMenuName) {
  QzFieldCharacteristics8 source = {};
  MakeCharacteristics(&source);
  QzPropStruct *props = source.props.QzPropList_val;
  QzFieldCharacteristics4 down;
  EXPECT_EQ(V8ToV4FieldCharacteristics(&source, &down), 0u);
  // The menu name here is a separate heap string, 44 characters in the source and 30 after
  // conversion, so each record owns its own copy. The property array is just one block that moves
  // from source to down.
  EXPECT_EQ(std::strlen(down.charMenu), 30u);
  EXPECT_EQ(down.props.QzPropList_val, props);
  EXPECT_EQ(source.props.QzPropList_val, nullptr);
  EXPECT_EQ(down.fieldId, 536870913u);
  QzFieldCharacteristics8 up;
  EXPECT_EQ(V4ToV8FieldCharacteristics(&down, &up), 0u);
  EXPECT_STREQ(up.charMenu, down.charMenu);
  // The name is copied again going up, even though its length no longer changes. Of the three
  // releases below, each frees its own name, but only the last one frees the properties.
  EXPECT_NE(up.charMenu, down.charMenu);
  EXPECT_EQ(up.props.QzPropList_val, props);
  Release(xdr_QzFieldCharacteristics8, &source);
  Release(xdr_QzFieldCharacteristics4, &down);
  Release(xdr_QzFieldCharacteristics8, &up);
}

TEST(MovingConverters, FailedAllocationsLeaveBothFieldCharacteristicsReleasable) {
  WalkAllocationFailures<QzFieldCharacteristics8, QzFieldCharacteristics4>(
      MakeCharacteristics, V8ToV4FieldCharacteristics, xdr_QzFieldCharacteristics8, xdr_QzFieldCharacteristics4);
}

TEST(MovingConverters, FilterActionsMoveTheirArmsAndGuidesAreReported) {
  QzFilterActionStruct6 log = {};
  // Action numbers belong to their record type: 3 selects the log file here, while in an
  // assignment it selects a process.
  log.action = 3;
  log.QzFilterActionStruct6_u.logFile = strdup("/tmp/filter.log");
  char *path = log.QzFilterActionStruct6_u.logFile;
  QzFilterActionStruct8 up;
  EXPECT_EQ(V6ToV8FilterActionStruct(&log, &up), 0u);
  EXPECT_EQ(up.QzFilterActionStruct8_u.logFile, path);
  EXPECT_EQ(log.QzFilterActionStruct6_u.logFile, nullptr);
  Release(xdr_QzFilterActionStruct6, &log);
  Release(xdr_QzFilterActionStruct8, &up);

  /* Guides (9 to 11) have no older form: the conversion fails instead of
   * sending no action in their place. */
  QzFilterActionStruct6 down;
  for (uint32_t tag : {9u, 10u, 11u}) {
    QzFilterActionStruct8 guide = {};
    guide.action = tag;
    // The guide records are zeroed and own nothing, so no release is needed; down is likewise
    // reused from pass to pass because each failure leaves it empty.
    EXPECT_EQ(V8ToV6FilterActionStruct(&guide, &down), 310u) << tag;
    EXPECT_EQ(down.action, 0u);
  }
  QzFilterActionStruct6 oldGuide = {};
  oldGuide.action = 9;
  // Tag 9 is refused going up as well, although an older record can carry the number. Tag 12, just
  // past the guides, is refused as unknown with the same code.
  EXPECT_EQ(V6ToV8FilterActionStruct(&oldGuide, &up), 310u);
  QzFilterActionStruct8 unknown = {};
  unknown.action = 12;
  EXPECT_EQ(V8ToV6FilterActionStruct(&unknown, &down), 310u);
}

TEST(MovingConverters, FailedAllocationsLeaveBothFilterActionsReleasable) {
  /* Set fields are copied into the older layout. */
  WalkAllocationFailures<QzFilterActionStruct8, QzFilterActionStruct6>(
      [](QzFilterActionStruct8 *s) {
        // The text lies in a value inside an assignment inside a list entry, so the walk reaches
        // failures both for the list itself and for what its entry needs.
        s->action = 4;
        QzFieldAssignList8 &list = s->QzFilterActionStruct8_u.setFields;
        list.QzFieldAssignList8_len = 1;
        list.QzFieldAssignList8_val = static_cast<QzFieldAssignStruct8 *>(std::calloc(1, sizeof(QzFieldAssignStruct8)));
        list.QzFieldAssignList8_val[0].fieldId = 8;
        list.QzFieldAssignList8_val[0].assignment.assignType = 1;
        CharValue(&list.QzFieldAssignList8_val[0].assignment.QzAssignStruct8_u.value, "x");
      },
      V8ToV6FilterActionStruct, xdr_QzFilterActionStruct8, xdr_QzFilterActionStruct6);
  /* A notification is copied into the older layout. */
  WalkAllocationFailures<QzFilterActionStruct8, QzFilterActionStruct6>(
      [](QzFilterActionStruct8 *s) {
        // The notification is the same one that is converted alone above. Here a failure inside it
        // must also empty the action around it, tag included.
        s->action = 1;
        MakeNotify(&s->QzFilterActionStruct8_u.notify);
      },
      V8ToV6FilterActionStruct, xdr_QzFilterActionStruct8, xdr_QzFilterActionStruct6);
}

TEST(MovingConverters, ActiveLinkActionsMoveTheirArms) {
  QzActiveLinkActionStruct6 message = {};
  // 4 is the message action for active links, whereas the filter actions above use 4 for set
  // fields, so tags cannot be carried over between the two kinds of record.
  message.action = 4;
  message.QzActiveLinkActionStruct6_u.message.messageText = strdup("Saved");
  char *text = message.QzActiveLinkActionStruct6_u.message.messageText;
  QzActiveLinkActionStruct8 up;
  EXPECT_EQ(V6ToV8ActiveLinkActionStruct(&message, &up), 0u);
  EXPECT_EQ(up.QzActiveLinkActionStruct8_u.message.messageText, text);
  EXPECT_EQ(message.QzActiveLinkActionStruct6_u.message.messageText, nullptr);
  Release(xdr_QzActiveLinkActionStruct6, &message);
  QzActiveLinkActionStruct6 down;
  // A message has the same owner rule in both directions: after the second conversion the text
  // belongs to down, and the release of up frees no text.
  EXPECT_EQ(V8ToV6ActiveLinkActionStruct(&up, &down), 0u);
  EXPECT_EQ(down.QzActiveLinkActionStruct6_u.message.messageText, text);
  Release(xdr_QzActiveLinkActionStruct8, &up);
  Release(xdr_QzActiveLinkActionStruct6, &down);

  /* The exit-guide flag is taken from the source toward version 8; an
   * action of no known arm carries nothing. */
  QzActiveLinkActionStruct6 exit = {};
  exit.action = 14;
  exit.QzActiveLinkActionStruct6_u.exitGuide.closeAll = 1;
  EXPECT_EQ(V6ToV8ActiveLinkActionStruct(&exit, &up), 0u);
  EXPECT_EQ(up.QzActiveLinkActionStruct8_u.exitGuide.closeAll, 1);
  // Taking a plain number means the source is reset to 0, just as a moved pointer would be
  // cleared. A caller that still needs the flag must read it before converting.
  EXPECT_EQ(exit.QzActiveLinkActionStruct6_u.exitGuide.closeAll, 0);
  QzActiveLinkActionStruct8 other = {};
  other.action = 11;
  // Unlike a filter action, which fails with 310 on an unknown tag, an active link action of this
  // type succeeds and keeps its number, 11, without contents.
  EXPECT_EQ(V8ToV6ActiveLinkActionStruct(&other, &down), 0u);
  EXPECT_EQ(down.action, 11u);
}

TEST(MovingConverters, FailedAllocationsLeaveBothActiveLinkActionsReleasable) {
  WalkAllocationFailures<QzActiveLinkActionStruct8, QzActiveLinkActionStruct6>(
      [](QzActiveLinkActionStruct8 *s) {
        // Covers the downward walk with characteristics, where the menu name must be shortened
        // while the properties are handed over. The second walk goes up with set fields, whose
        // entries change shape.
        s->action = 5;
        MakeCharacteristics(&s->QzActiveLinkActionStruct8_u.characteristics);
      },
      V8ToV6ActiveLinkActionStruct, xdr_QzActiveLinkActionStruct8, xdr_QzActiveLinkActionStruct6);
  WalkAllocationFailures<QzActiveLinkActionStruct6, QzActiveLinkActionStruct8>(
      [](QzActiveLinkActionStruct6 *s) {
        s->action = 2;
        QzFieldAssignList4 &list = s->QzActiveLinkActionStruct6_u.setFields;
        list.QzFieldAssignList4_len = 1;
        list.QzFieldAssignList4_val = static_cast<QzFieldAssignStruct4 *>(std::calloc(1, sizeof(QzFieldAssignStruct4)));
        list.QzFieldAssignList4_val[0].fieldId = 8;
        list.QzFieldAssignList4_val[0].assignment.assignType = 3;
        list.QzFieldAssignList4_val[0].assignment.QzAssignStruct4_u.process = strdup("run");
      },
      V6ToV8ActiveLinkActionStruct, xdr_QzActiveLinkActionStruct6, xdr_QzActiveLinkActionStruct8);
}

TEST(MovingConverters, MenusMoveFilesAndSqlTextsAndReportWhatTheyCannotCarry) {
  QzCharMenuStruct2 sql = {};
  sql.menuType = 4;
  std::strcpy(sql.QzCharMenuStruct2_u.menuSQL.server, "db");
  sql.QzCharMenuStruct2_u.menuSQL.sqlCommand = strdup("SELECT 1");
  // The two indexes differ, 2 and 1, so a converter that mixed them up would be noticed. Going up
  // the single label index goes to the first slot of the array, and going down it is read back
  // from that slot.
  sql.QzCharMenuStruct2_u.menuSQL.labelIndex = 2;
  sql.QzCharMenuStruct2_u.menuSQL.valueIndex = 1;
  char *command = sql.QzCharMenuStruct2_u.menuSQL.sqlCommand;
  QzCharMenuStruct8 up;
  EXPECT_EQ(V2ToV8CharMenuStruct(&sql, &up), 0u);
  EXPECT_EQ(up.QzCharMenuStruct8_u.menuSQL.sqlCommand, command);
  EXPECT_EQ(up.QzCharMenuStruct8_u.menuSQL.labelIndex[0], 2);
  EXPECT_EQ(up.QzCharMenuStruct8_u.menuSQL.valueIndex, 1);
  EXPECT_STREQ(up.QzCharMenuStruct8_u.menuSQL.server, "db");
  EXPECT_EQ(sql.QzCharMenuStruct2_u.menuSQL.sqlCommand, nullptr);
  QzCharMenuStruct2 down;
  EXPECT_EQ(V8ToV2CharMenuStruct(&up, &down), 0u);
  EXPECT_EQ(down.QzCharMenuStruct2_u.menuSQL.labelIndex, 2);
  Release(xdr_QzCharMenuStruct2, &sql);
  Release(xdr_QzCharMenuStruct8, &up);
  Release(xdr_QzCharMenuStruct2, &down);

  QzCharMenuStruct8 search = {};
  search.menuType = 5;
  // A menu of type 5 converts with code 0 to an empty menu of type 0, while type 6 is refused with
  // 310. A return of 0 alone therefore does not prove that the menu was carried over.
  EXPECT_EQ(V8ToV2CharMenuStruct(&search, &down), 0u);
  EXPECT_EQ(down.menuType, 0u);
  QzCharMenuStruct8 dictionary = {};
  dictionary.menuType = 6;
  EXPECT_EQ(V8ToV2CharMenuStruct(&dictionary, &down), 310u);
  EXPECT_EQ(down.menuType, 0u);
  // A null menu is accepted with code 0, where the other converters tested here with a null source
  // return 233.
  EXPECT_EQ(V8ToV2CharMenuStruct(nullptr, &down), 0u);
}

TEST(MovingConverters, FailedAllocationsLeaveBothMenusReleasable) {
  WalkAllocationFailures<QzCharMenuStruct8, QzCharMenuStruct2>(
      [](QzCharMenuStruct8 *s) {
        s->menuType = 1;
        QzCharMenuItemList8 &items = s->QzCharMenuStruct8_u.menuList;
        items.QzCharMenuItemList8_len = 2;
        items.QzCharMenuItemList8_val =
            static_cast<QzCharMenuItemStruct8 *>(std::calloc(2, sizeof(QzCharMenuItemStruct8)));
        // Two items let a failure fall after the first one has already been converted, so a partly
        // built list has to be undone. Each item's type 1 marks its value as an owned string,
        // which the release needs to free it.
        for (int i = 0; i < 2; ++i) {
          std::strcpy(items.QzCharMenuItemList8_val[i].menuLabel, i == 0 ? "Open" : "Closed");
          items.QzCharMenuItemList8_val[i].menuUnion.menuType = 1;
          items.QzCharMenuItemList8_val[i].menuUnion.QzCharMenuUnion8_u.menuValue = strdup(i == 0 ? "0" : "1");
        }
      },
      V8ToV2CharMenuStruct, xdr_QzCharMenuStruct8, xdr_QzCharMenuStruct2);
}

}  // namespace
