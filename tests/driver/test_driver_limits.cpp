/*
 * The permission, field-limit and per-item list readers and the permission
 * and limit printers in-process: answer
 * lines in, the structure a call would receive out (released with the
 * kit's release routines), and the printed limits of every data type
 * against golden/limits_print.txt (QZ_UPDATE_GOLDEN=1 rewrites it).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"
#include "run_driver.h"

namespace {

using driver_test::DriverUnit;

// Reads one more answer with an empty prompt and default. The tests end their answers with NEXT,
// so getting it back proves that the reader before it took neither too few answers nor too many.
std::string NextLine() { return GetChar("", ""); }

TEST_F(DriverUnit, PermissionReaderAndPrinter) {
  /* Two empty answers: group 0 (not the 3 the prompt shows), none. */
  Answers("\n\nNEXT\n");
  // Both fields start at 99, so the zeros expected below can only come from the reader.
  QZPermissionStruct entry = {99, 99};
  GetQZPermissionStruct(false, &entry);
  EXPECT_EQ(entry.groupId, 0u);
  EXPECT_EQ(entry.permissions, 0u);
  EXPECT_EQ(NextLine(), "NEXT");

  // The count 3 comes first, then a group and a permission for each entry: 5 and 1, 7 and 3, and
  // two empty answers that give 0 and 0.
  Answers("3\n5\n1\n7\n3\n\n\n");
  QZPermissionList list = {0, nullptr};
  GetQZPermissionList(true, &list);
  ASSERT_EQ(list.numItems, 3u);
  EXPECT_EQ(list.permissionList[0].groupId, 5u);
  EXPECT_EQ(list.permissionList[0].permissions, 1u);
  EXPECT_EQ(list.permissionList[1].groupId, 7u);
  EXPECT_EQ(list.permissionList[1].permissions, 3u);
  EXPECT_EQ(list.permissionList[2].groupId, 0u);
  // Drops what the reader wrote, so that the next comparison sees the printer's text alone.
  Output();

  /* 1 is VIEW for a field and VISIBLE for a form; 3 is undefined for both. */
  PrintQZPermissionList(&list, true);
  EXPECT_EQ(Output(),
            "Permission List : 3 items\n"
            "Permission Struct:\n   Group id: 5\n   Permissions:  VIEW\n"
            "Permission Struct:\n   Group id: 7\n   Permissions: <undefined permission = 3>\n"
            "Permission Struct:\n   Group id: 0\n   Permissions:  NONE\n");
  // Entry 1 keeps its 3, so this second printing covers 1, 2 and an undefined value under the form
  // wording.
  list.permissionList[0].permissions = 1;
  list.permissionList[2].permissions = 2;
  PrintQZPermissionList(&list, false);
  EXPECT_EQ(Output(),
            "Permission List : 3 items\n"
            "Permission Struct:\n   Group id: 5\n   Permissions:  VISIBLE\n"
            "Permission Struct:\n   Group id: 7\n   Permissions: <undefined permission = 3>\n"
            "Permission Struct:\n   Group id: 0\n   Permissions:  HIDDEN\n");
  FreeQZPermissionList(&list, QZ_FALSE);
}

/* The answers for a limit of each data type, each followed by "NEXT". */
struct LimitCase {
  // Handed to the reader as an argument; it is not among the answers.
  uint32_t dataType;
  // The first answer settles whether there is no limit at all: T leaves data type 0 and ends the
  // questions, while F or an empty line goes on to the fields of the type.
  const char *answers;
  // Runs before the limit is printed and released. A failed ASSERT inside it returns from the
  // lambda only, so the loop still finishes that case.
  std::function<void(const QZFieldLimitStruct &)> check;
};

// The printed limits are joined in this order and compared as one text, so adding, moving or
// changing a case means rewriting the golden file.
const LimitCase kLimitCases[] = {
    {2, "T\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.dataType, 0u); }},
    {2, "F\n-3\n\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_EQ(l.u.intLimits.rangeLow, -3);
       // The empty third answer takes the default, 5000.
       EXPECT_EQ(l.u.intLimits.rangeHigh, 5000);
     }},
    {3, "\n0.5\n\n\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_DOUBLE_EQ(l.u.realLimits.rangeLow, 0.5);
       EXPECT_DOUBLE_EQ(l.u.realLimits.rangeHigh, 5000);
       EXPECT_EQ(l.u.realLimits.precision, -1);
     }},
    {4, "\n1\n80\n2\n3\nMenu\n[0-9]*\n1\n2\n",
     [](const QZFieldLimitStruct &l) {
       // The answers fill the fields in the order checked here, from 1 for the length units to 2
       // for the storage option.
       EXPECT_EQ(l.u.charLimits.lengthUnits, 1u);
       EXPECT_EQ(l.u.charLimits.maxLength, 80u);
       EXPECT_EQ(l.u.charLimits.menuStyle, 2u);
       EXPECT_EQ(l.u.charLimits.qbeMatchOperation, 3u);
       EXPECT_STREQ(l.u.charLimits.charMenu, "Menu");
       EXPECT_STREQ(l.u.charLimits.pattern, "[0-9]*");
       EXPECT_EQ(l.u.charLimits.fullTextOptions, 1u);
       EXPECT_EQ(l.u.charLimits.storageOptionForCLOB, 2u);
     }},
    {5, "\n4\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.diaryLimits.fullTextOptions, 4u); }},
    {6, "\n1\n2\nNew\nDone\n",
     [](const QZFieldLimitStruct &l) {
       // The answers after the empty one are list style 1, the count 2 and then one name per item.
       ASSERT_EQ(l.u.enumLimits.u.regularList.numItems, 2u);
       EXPECT_STREQ(l.u.enumLimits.u.regularList.nameList[1], "Done");
     }},
    {6, "\n2\n2\nLow\n10\nHigh\n20\n",
     [](const QZFieldLimitStruct &l) {
       // Style 2 asks a name and a number for each item, so the count 2 is followed by four
       // answers.
       EXPECT_EQ(l.u.enumLimits.listStyle, 2u);
       ASSERT_EQ(l.u.enumLimits.u.customList.numItems, 2u);
       EXPECT_STREQ(l.u.enumLimits.u.customList.enumItemList[1].itemName, "High");
       EXPECT_EQ(l.u.enumLimits.u.customList.enumItemList[1].itemNumber, 20u);
     }},
    {8, "\n3\nStates\nsrv\n0\n8\n9\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_EQ(l.u.maskLimits.listStyle, 3u);
       EXPECT_STREQ(l.u.maskLimits.u.queryList.schema, "States");
       EXPECT_STREQ(l.u.maskLimits.u.queryList.server, "srv");
       EXPECT_EQ(l.u.maskLimits.u.queryList.nameField, 8u);
       EXPECT_EQ(l.u.maskLimits.u.queryList.numberField, 9u);
     }},
    {6, "\n4\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.enumLimits.listStyle, 4u); }},
    {7, "\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.dataType, 7u); }},
    {10, "\n\n9.99\n2\n",
     [](const QZFieldLimitStruct &l) {
       // Decimal bounds are kept as text, so the default low bound is the string 0.0 and 9.99
       // comes back exactly as typed.
       EXPECT_STREQ(l.u.decimalLimits.rangeLow, "0.0");
       EXPECT_STREQ(l.u.decimalLimits.rangeHigh, "9.99");
       EXPECT_EQ(l.u.decimalLimits.precision, 2);
     }},
    {11, "\n1024\n3\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_EQ(l.u.attachLimits.maxSize, 1024u);
       // No answer stands for this field: 1024 goes to the size and 3 to the full-text options,
       // and the reader supplies the 1.
       EXPECT_EQ(l.u.attachLimits.attachType, 1u);
       EXPECT_EQ(l.u.attachLimits.fullTextOptions, 3u);
     }},
    {12, "\n1.00\n\n2\n\n\n\n2\nEURO\n2\nJPY\n0\n",
     [](const QZFieldLimitStruct &l) {
       const QZCurrencyLimitsStruct &c = l.u.currencyLimits;
       EXPECT_STREQ(c.rangeLow, "1.00");
       EXPECT_STREQ(c.rangeHigh, "5000.0");
       EXPECT_EQ(c.precision, 2);
       ASSERT_EQ(c.functionalCurrencies.numItems, 1u);
       // The empty count gives one functional currency, and the empty code after it gives USD.
       EXPECT_STREQ(c.functionalCurrencies.currencyDetailList[0].currencyCode, "USD");
       ASSERT_EQ(c.allowableCurrencies.numItems, 2u);
       // The answer EURO is cut to the three letters of a currency code.
       EXPECT_STREQ(c.allowableCurrencies.currencyDetailList[0].currencyCode, "EUR");
       EXPECT_STREQ(c.allowableCurrencies.currencyDetailList[1].currencyCode, "JPY");
     }},
    {13, "\n\n2000-01-01\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_EQ(l.u.dateLimits.minDate, 0);
       // Dates are held as Julian day numbers; 2000-01-01 is day 2451545.
       EXPECT_EQ(l.u.dateLimits.maxDate, 2451545);
     }},
    {33, "\nOrders\nsrv\n0\n\nSample\n\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_STREQ(l.u.tableLimits.schema, "Orders");
       EXPECT_EQ(l.u.tableLimits.maxRetrieve, 10u);
       EXPECT_EQ(l.u.tableLimits.numColumns, 0u);
       EXPECT_STREQ(l.u.tableLimits.sampleSchema, "Sample");
     }},
    {34, "\n536870920\n8\n1\n\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_EQ(l.u.columnLimits.parent, 536870920u);
       EXPECT_EQ(l.u.columnLimits.dataField, 8u);
       EXPECT_EQ(l.u.columnLimits.dataSource, 1u);
       EXPECT_EQ(l.u.columnLimits.colLength, 10u);
     }},
    {42, "\n\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.u.viewLimits.maxLength, 128u); }},
    {43, "\n1\n64\n",
     [](const QZFieldLimitStruct &l) {
       EXPECT_EQ(l.u.displayLimits.lengthUnits, 1u);
       EXPECT_EQ(l.u.displayLimits.maxLength, 64u);
     }},
    {9, "\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.dataType, 9u); }},
    {40, "\n", [](const QZFieldLimitStruct &l) { EXPECT_EQ(l.dataType, 40u); }},
};

/* Every reader reads exactly its answers, and the limits it built print
 * as golden/limits_print.txt shows. */
TEST_F(DriverUnit, FieldLimitOfEveryDataType) {
  gQuietMode = kQuietPrompts;
  std::string printed;
  for (const LimitCase &c : kLimitCases) {
    // Several cases share a data type, so a failure names its answers to tell them apart.
    SCOPED_TRACE(c.answers);
    Answers(std::string(c.answers) + "NEXT\n");
    // Left uninitialised on purpose of the loop's steps: the reader has to set whatever the check,
    // the printer and the release routine go on to read.
    QZFieldLimitStruct limit;
    GetQZFieldLimitStruct(c.dataType, &limit);
    EXPECT_EQ(NextLine(), "NEXT");
    // Data type 0 marks the case answered T, which has no limit and so does not carry the type
    // asked for.
    if (limit.dataType != 0) EXPECT_EQ(limit.dataType, c.dataType);
    c.check(limit);
    Output();
    PrintQZFieldLimitStruct(&limit);
    printed += Output();
    FreeQZFieldLimitStruct(&limit, QZ_FALSE);
  }
  std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/limits_print.txt";
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  // Only a value starting with 1 rewrites the file, and such a run compares nothing, so the new
  // text needs reading before it is kept.
  if (update != nullptr && update[0] == '1') {
    driver_test::WriteFile(golden, printed);
  } else {
    EXPECT_EQ(printed, driver_test::ReadFile(golden));
  }
}

/* A name longer than its field is cut to fit, never past it. */
TEST_F(DriverUnit, LimitNamesStayInTheirFields) {
  // Five empty answers pass the no-limit question, length units, maximum length, menu style and
  // match operation. The 400 letters then land in the menu name, and three more empty answers
  // finish the limit.
  Answers("\n\n\n\n\n" + std::string(400, 'm') + "\n\n\n\n");
  QZFieldLimitStruct limit;
  GetQZFieldLimitStruct(4, &limit);
  EXPECT_EQ(strlen(limit.u.charLimits.charMenu), static_cast<size_t>(QZ_MAX_NAME_SIZE));
  FreeQZFieldLimitStruct(&limit, QZ_FALSE);
}

/* A pointer list answered T, F, T holds elements in slots 0 and 2 and a
 * null slot 1. */
TEST_F(DriverUnit, PointerListLeavesOutItemsAnsweredFalse) {
  // Each item is preceded by a T or F question, and F is followed by no value.
  Answers("3\nT\nalpha\nF\nT\ngamma\nNEXT\n");
  QZNamePtrList names = {};
  GetQZNamePtrList(&names, "");
  ASSERT_EQ(names.numItems, 3u);
  EXPECT_STREQ(names.namePtrList[0], "alpha");
  EXPECT_EQ(names.namePtrList[1], nullptr);
  EXPECT_STREQ(names.namePtrList[2], "gamma");
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZNamePtrList(&names, QZ_FALSE);

  // The second item's question gets the empty line, so the F after it is read as that item's value
  // and not as a refusal. The last T and empty line make the third item.
  Answers("3\nT\n4\n\nF\nT\n\nNEXT\n");
  QZUnsignedIntPtrList numbers = {};
  GetQZUnsignedIntPtrList(&numbers);
  ASSERT_EQ(numbers.numItems, 3u);
  ASSERT_NE(numbers.unsignedIntPtrList[0], nullptr);
  EXPECT_EQ(*numbers.unsignedIntPtrList[0], 4u);
  /* An empty answer to the item question means yes. */
  ASSERT_NE(numbers.unsignedIntPtrList[1], nullptr);
  // F is no number and reads as 0.
  EXPECT_EQ(*numbers.unsignedIntPtrList[1], 0u);
  ASSERT_NE(numbers.unsignedIntPtrList[2], nullptr);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZUnsignedIntPtrList(&numbers, QZ_FALSE);
}

/* The limits of a pointer list take the data types given, or ask each. */
TEST_F(DriverUnit, LimitPointerListDataTypes) {
  QZULong32 types[] = {2, 7};
  QZUnsignedIntList dataTypes = {2, types};
  // Slot 0 takes type 2 from the list: T for the item, F for the no-limit question, then the range
  // 1 to 9. Slot 1 takes type 7, which asks nothing beyond the no-limit question.
  Answers("2\nT\nF\n1\n9\nT\n\nNEXT\n");
  QZFieldLimitPtrList limits = {};
  GetQZFieldLimitPtrList(&dataTypes, &limits);
  ASSERT_EQ(limits.numItems, 2u);
  ASSERT_NE(limits.fieldLimitPtrList[0], nullptr);
  EXPECT_EQ(limits.fieldLimitPtrList[0]->dataType, 2u);
  EXPECT_EQ(limits.fieldLimitPtrList[0]->u.intLimits.rangeHigh, 9);
  EXPECT_EQ(limits.fieldLimitPtrList[1]->dataType, 7u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZFieldLimitPtrList(&limits, QZ_FALSE);

  // Without a type list, each item asks its own type after the T: here 5, then F for the no-limit
  // question and 3 for the full-text options.
  Answers("1\nT\n5\nF\n3\nNEXT\n");
  GetQZFieldLimitPtrList(nullptr, &limits);
  ASSERT_EQ(limits.numItems, 1u);
  EXPECT_EQ(limits.fieldLimitPtrList[0]->dataType, 5u);
  EXPECT_EQ(limits.fieldLimitPtrList[0]->u.diaryLimits.fullTextOptions, 3u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZFieldLimitPtrList(&limits, QZ_FALSE);
}

}  // namespace
