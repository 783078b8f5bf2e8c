// Field definitions crossing between the caller's structures and the wire:
// the limits of every data type and a display-instance list go out as a
// request would carry them, through the XDR encoding, and come back as a
// reply hands them over. What comes back equals what went out, and the
// reply, released afterwards, frees nothing the caller owns (ASan would
// see a double free or a leak).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "calls/fields_bridge.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_records.h"
#include "bridge_test_util.h"

using namespace qz::calls;

namespace {

// These samples have static storage, which is what lets the captureless lambdas in the case table
// name them, and they stay writable because the API structures hold plain char pointers. The
// caller owns them: if releasing a result reached one of them, free would be handed an address
// that malloc did not return.
char kPattern[] = "[0-9]*";
char kLow[] = "1.50", kHigh[] = "99.25";
QZNameType kNames[2] = {"Low", "High"};
QZEnumItemStruct kItems[2] = {{"New", 10}, {"Closed", 40}};
QZCurrencyDetailStruct kCurrencies[2] = {{"USD", 2}, {"EUR", 2}};

/* status = 3, as a table or menu query holds it. */
QZRelOpStruct MakeRelOp() {
  QZRelOpStruct r = {};
  r.operation = QZ_REL_OP_EQUAL;
  r.operandLeft.tag = QZ_FVA_FIELD;
  r.operandLeft.u.fieldId = 7;
  r.operandRight.tag = QZ_FVA_VALUE;
  r.operandRight.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  r.operandRight.u.value.u.intVal = 3;
  return r;
}
// The selection query and table cases both point at this one object, and CheckRelOp compares
// against its address to tell a copy from the original.
QZRelOpStruct kRelOp = MakeRelOp();

// Reads a qualifier that came back, expecting field 7 = 3. The operation is checked first because
// it says which union member is in use, and the null check guards the reads after it. A failed
// ASSERT leaves only this function, so the calling check goes on with its remaining expectations.
void CheckRelOp(const QZQualifierStruct &q) {
  ASSERT_EQ(q.operation, QZ_COND_OP_REL_OP);
  ASSERT_NE(q.u.relOp, nullptr);
  EXPECT_NE(q.u.relOp, &kRelOp); /* the caller's own copy */
  EXPECT_EQ(q.u.relOp->operandLeft.u.fieldId, 7u);
  EXPECT_EQ(q.u.relOp->operandRight.u.value.u.intVal, 3);
}

// One row of the table. fill gets a zeroed structure and sets dataType with the union member that
// belongs to it; check must read that same member, since reading another would reinterpret its
// bytes.
struct LimitCase {
  const char *label;
  std::function<void(QZFieldLimitStruct *)> fill;
  std::function<void(const QZFieldLimitStruct &)> check;
};

TEST(FieldsBridge, LimitsOfEveryDataTypeCrossBothWays) {
  wiretest::TestSession session;
  const LimitCase cases[] = {
      {"integer",
       [](QZFieldLimitStruct *l) { l->dataType = 2, l->u.intLimits = {-5, 77}; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.intLimits.rangeHigh, 77); }},
      {"real",
       [](QZFieldLimitStruct *l) { l->dataType = 3, l->u.realLimits = {0.5, 9.5, 3}; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.realLimits.precision, 3); }},
      {"character",
       [](QZFieldLimitStruct *l) {
         l->dataType = 4;
         l->u.charLimits.maxLength = 40;
         // charMenu is an array inside the structure while pattern is a pointer to a separate
         // block, so this case covers both ways a text is held.
         std::strcpy(l->u.charLimits.charMenu, "Menu");
         l->u.charLimits.pattern = kPattern;
         l->u.charLimits.storageOptionForCLOB = 2;
       },
       [](const QZFieldLimitStruct &l) {
         EXPECT_STREQ(l.u.charLimits.pattern, "[0-9]*");
         EXPECT_STREQ(l.u.charLimits.charMenu, "Menu");
         EXPECT_EQ(l.u.charLimits.storageOptionForCLOB, 2u);
       }},
      {"diary", [](QZFieldLimitStruct *l) { l->dataType = 5, l->u.diaryLimits.fullTextOptions = 1; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.diaryLimits.fullTextOptions, 1u); }},
      {"selection names",
       [](QZFieldLimitStruct *l) {
         // Data type 6 has three rows because listStyle picks regularList, customList or
         // queryList, and the style must be set to match the member filled.
         l->dataType = 6, l->u.enumLimits.listStyle = QZ_ENUM_STYLE_REGULAR;
         l->u.enumLimits.u.regularList = QZNameList{2, kNames};
       },
       [](const QZFieldLimitStruct &l) {
         ASSERT_EQ(l.u.enumLimits.u.regularList.numItems, 2u);
         EXPECT_STREQ(l.u.enumLimits.u.regularList.nameList[1], "High");
       }},
      {"selection items",
       [](QZFieldLimitStruct *l) {
         l->dataType = 6, l->u.enumLimits.listStyle = QZ_ENUM_STYLE_CUSTOM;
         l->u.enumLimits.u.customList = QZEnumItemList{2, kItems};
       },
       [](const QZFieldLimitStruct &l) {
         ASSERT_EQ(l.u.enumLimits.u.customList.numItems, 2u);
         // The numbers 10 and 40 are not positions, so 40 at index 1 shows that the item number
         // itself travelled.
         EXPECT_EQ(l.u.enumLimits.u.customList.enumItemList[1].itemNumber, 40u);
         EXPECT_STREQ(l.u.enumLimits.u.customList.enumItemList[1].itemName, "Closed");
       }},
      {"selection query",
       [](QZFieldLimitStruct *l) {
         l->dataType = 6, l->u.enumLimits.listStyle = QZ_ENUM_STYLE_QUERY;
         std::strcpy(l->u.enumLimits.u.queryList.schema, "Lookup");
         l->u.enumLimits.u.queryList.nameField = 8;
         l->u.enumLimits.u.queryList.numberField = 9;
         l->u.enumLimits.u.queryList.qualifier.operation = QZ_COND_OP_REL_OP;
         l->u.enumLimits.u.queryList.qualifier.u.relOp = &kRelOp;
       },
       [](const QZFieldLimitStruct &l) {
         EXPECT_STREQ(l.u.enumLimits.u.queryList.schema, "Lookup");
         EXPECT_EQ(l.u.enumLimits.u.queryList.nameField, 8u);
         EXPECT_EQ(l.u.enumLimits.u.queryList.numberField, 9u);
         CheckRelOp(l.u.enumLimits.u.queryList.qualifier);
       }},
      {"bit mask",
       [](QZFieldLimitStruct *l) {
         l->dataType = 8, l->u.maskLimits.listStyle = QZ_ENUM_STYLE_REGULAR;
         l->u.maskLimits.u.regularList = QZNameList{2, kNames};
       },
       [](const QZFieldLimitStruct &l) { EXPECT_STREQ(l.u.maskLimits.u.regularList.nameList[0], "Low"); }},
      {"time", [](QZFieldLimitStruct *l) { l->dataType = 7; }, [](const QZFieldLimitStruct &) {}},
      {"decimal",
       [](QZFieldLimitStruct *l) { l->dataType = 10, l->u.decimalLimits = {kLow, kHigh, 2}; },
       [](const QZFieldLimitStruct &l) { EXPECT_STREQ(l.u.decimalLimits.rangeHigh, "99.25"); }},
      {"attachment",
       [](QZFieldLimitStruct *l) { l->dataType = 11, l->u.attachLimits = {1000, 1, 2}; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.attachLimits.fullTextOptions, 2u); }},
      {"currency",
       [](QZFieldLimitStruct *l) {
         l->dataType = 12;
         l->u.currencyLimits = {kLow, kHigh, 2, {1, kCurrencies}, {2, kCurrencies}};
       },
       [](const QZFieldLimitStruct &l) {
         EXPECT_STREQ(l.u.currencyLimits.rangeLow, "1.50");
         ASSERT_EQ(l.u.currencyLimits.allowableCurrencies.numItems, 2u);
         EXPECT_STREQ(l.u.currencyLimits.allowableCurrencies.currencyDetailList[1].currencyCode, "EUR");
       }},
      {"date", [](QZFieldLimitStruct *l) { l->dataType = 13, l->u.dateLimits = {2440000, 2460000}; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.dateLimits.maxDate, 2460000); }},
      {"table",
       [](QZFieldLimitStruct *l) {
         l->dataType = 33;
         l->u.tableLimits.numColumns = 3;
         l->u.tableLimits.maxRetrieve = 50;
         std::strcpy(l->u.tableLimits.schema, "Lines");
         std::strcpy(l->u.tableLimits.server, "main");
         std::strcpy(l->u.tableLimits.sampleSchema, "Sample");
         std::strcpy(l->u.tableLimits.sampleServer, "srv");
         l->u.tableLimits.qualifier.operation = QZ_COND_OP_REL_OP;
         l->u.tableLimits.qualifier.u.relOp = &kRelOp;
       },
       [](const QZFieldLimitStruct &l) {
         CheckRelOp(l.u.tableLimits.qualifier);
         EXPECT_EQ(l.u.tableLimits.numColumns, 3u);
         EXPECT_EQ(l.u.tableLimits.maxRetrieve, 50u);
         EXPECT_STREQ(l.u.tableLimits.schema, "Lines");
         EXPECT_STREQ(l.u.tableLimits.server, "main");
         EXPECT_STREQ(l.u.tableLimits.sampleSchema, "Sample");
         EXPECT_STREQ(l.u.tableLimits.sampleServer, "srv");
       }},
      {"column", [](QZFieldLimitStruct *l) { l->dataType = 34, l->u.columnLimits = {700, 8, 1, 30}; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.columnLimits.colLength, 30u); }},
      {"view", [](QZFieldLimitStruct *l) { l->dataType = 42, l->u.viewLimits.maxLength = 12; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.viewLimits.maxLength, 12u); }},
      {"display", [](QZFieldLimitStruct *l) { l->dataType = 43, l->u.displayLimits = {64, 1}; },
       [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.displayLimits.lengthUnits, 1u); }},
  };
  for (const LimitCase &c : cases) {
    SCOPED_TRACE(c.label);
    QZFieldLimitStruct api = {};
    c.fill(&api);
    QzFieldLimitStruct14 wire = {};
    {
      // The block ends the life of parts before the reply is read, and wire has by then been
      // replaced by the round trip's result. A result still pointing into storage that parts
      // released would show as a use after free.
      FieldRequestParts parts;
      ASSERT_TRUE(parts.Limit(&api, &wire));
      wire = wiretest::RoundTrip(xdr_QzFieldLimitStruct14, wire);
    }
    QZFieldLimitStruct back = {};
    ASSERT_EQ(TakeLimit(&wire, &back), 0);
    // The reply is released before check looks at back, so back must hold nothing that still
    // belongs to wire. Moving this call below the check would hide a shared block until the second
    // release.
    wiretest::Free(wiretest::P(xdr_QzFieldLimitStruct14), &wire);
    EXPECT_EQ(back.dataType, api.dataType);
    c.check(back);
    // back is a local variable, so only what hangs from it may be freed, hence QZ_FALSE.
    FreeQZFieldLimitStruct(&back, QZ_FALSE);
  }
}

TEST(FieldsBridge, DisplayInstancesAndTheirPropertiesCrossBothWays) {
  wiretest::TestSession session;
  char label[] = "Label text";
  QZPropStruct props[2] = {};
  props[0].prop = 20, props[0].value.dataType = QZ_DATA_TYPE_CHAR, props[0].value.u.charVal = label;
  props[1].prop = 5, props[1].value.dataType = QZ_DATA_TYPE_INTEGER, props[1].value.u.intVal = -3;
  // The second instance has no properties, to take an empty list with a null pointer through both
  // directions.
  QZDisplayInstanceStruct inst[2] = {{1, {2, props}}, {2, {0, nullptr}}};
  // props serves twice: the common list takes its first entry and the first instance takes both.
  // The result is released through both lists, so they must not end up sharing the charVal text.
  QZDisplayInstanceList api = {{1, props}, 2, inst};
  QzDisplayInstanceList wire = {};
  {
    FieldRequestParts parts;
    ASSERT_TRUE(parts.Display(&api, &wire));
    wire = wiretest::RoundTrip(xdr_QzDisplayInstanceList, wire);
  }
  QZDisplayInstanceList back = {};
  ASSERT_EQ(TakeDisplay(&wire, &back), 0);
  wiretest::Free(wiretest::P(xdr_QzDisplayInstanceList), &wire);
  ASSERT_EQ(back.numItems, 2u);
  ASSERT_EQ(back.dInstanceList[0].props.numItems, 2u);
  EXPECT_STREQ(back.dInstanceList[0].props.propList[0].value.u.charVal, "Label text");
  EXPECT_EQ(back.dInstanceList[0].props.propList[1].value.u.intVal, -3);
  EXPECT_EQ(back.dInstanceList[1].vui, 2u);
  EXPECT_EQ(back.dInstanceList[1].props.numItems, 0u);
  EXPECT_EQ(back.commonProps.propList[0].prop, 20u);
  FreeQZDisplayInstanceList(&back, QZ_FALSE);
}

// WireDefault yields data type 0 for a missing value and for a diary value that was given no text,
// and passes the integer 4 through with its type. The integer shows that a value without a text
// pointer is not mistaken for an absent one.
TEST(FieldsBridge, TextLikeDefaultsWithoutTextTravelAsNull) {
  QZValueStruct text = {};
  text.dataType = QZ_DATA_TYPE_DIARY;
  EXPECT_EQ(WireDefault(&text).dataType, 0u);
  EXPECT_EQ(WireDefault(nullptr).dataType, 0u);
  QZValueStruct number = {};
  number.dataType = QZ_DATA_TYPE_INTEGER;
  number.u.intVal = 4;
  QzValueStruct wire = WireDefault(&number);
  EXPECT_EQ(wire.dataType, QZ_DATA_TYPE_INTEGER);
  EXPECT_EQ(wire.QzValueStruct_u.intVal, 4);
}

TEST(FieldsBridge, CountedTextsWithoutTerminatorAreTerminated) {
  // Exactly three bytes, with no room for a closing zero: writing one in place, or measuring the
  // text with strlen, would run past the block and show under ASan.
  char *raw = static_cast<char *>(std::malloc(3));
  std::memcpy(raw, "abc", 3);
  uint32_t len = 3;
  // Both arguments go by address because the text changes hands: the caller's pointer becomes null
  // and the count 0, so a later release of the wire record finds nothing to free, and text is the
  // one block left to free here.
  char *text = TakeFieldText(&len, &raw);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(len, 0u);
  EXPECT_STREQ(text, "abc");
  std::free(text);
}

}  // namespace
