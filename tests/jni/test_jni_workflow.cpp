/*
 * The variant form of assignments, filter actions and active-link actions
 * in a live virtual machine: the row count of each family against its
 * table, a round trip of every row (filled by workflow_rows.h, released
 * with the structure services' release routines), and golden variants of
 * the special rows and the odd reads.
 */
#include <string>
#include <vector>

/* Before variant_cases.h, whose templates call the layouts by name. */
#include "variant_layouts_workflow.h"
#include "variant_cases.h"
#include "workflow_rows.h"

namespace {

using namespace qzjni;
using namespace qzjni_test::rows;
using qzjni_test::Dup;
using qzjni_test::New;
using qzjni_test::VariantTest;

/* ---- the rows' tables ---- */

#define QZ_ROW_LIST(Type, member) #Type,
// The member names of a row are dropped here; its type name becomes one string of the initializer
// lists below. The same row macros are defined anew further down to turn each row into a check.
#define QZ_ROW_MEMBERS(Type, ...) #Type,
#define QZ_ROW_SPECIAL(Type) #Type,
// The strings keep the order of the rows in the table, which the checks of front() and back() rely
// on.
const std::vector<std::string> kAssignRows = {
#include "variant_assign.def"
};
const std::vector<std::string> kFilterActionRows = {
#include "variant_filter_actions.def"
};
const std::vector<std::string> kActiveLinkActionRows = {
#include "variant_active_link_actions.def"
};
#undef QZ_ROW_SPECIAL
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_LIST

// The counts are written by hand, so a row added to or taken from a table must be matched by a
// change here; that keeps a row from vanishing unnoticed.
TEST(WorkflowRows, EachFamilyHasTheRowsOfItsTable) {
  EXPECT_EQ(kAssignRows.size(), 11u);
  EXPECT_EQ(kFilterActionRows.size(), 13u);
  EXPECT_EQ(kActiveLinkActionRows.size(), 18u);
  EXPECT_EQ(kAssignRows.front(), "QZAssignStruct");
  EXPECT_EQ(kFilterActionRows.front(), "QZFilterActionStruct");
  EXPECT_EQ(kActiveLinkActionRows.back(), "QZCOMValueStruct");
}

/* ---- a round trip of every row ---- */

class WorkflowRoundTrip : public VariantTest {
 protected:
  /* Fills a T `repeats` times (the unions take the next kind each time):
   * its variant must read back into the same variant; a structure row's
   * variant has one present element per member. */
  template <class T>
  void Check(const char *name, void (*release)(T *, QZBoolean), int members, uint32_t repeats) {
    SCOPED_TRACE(name);
    for (uint32_t r = 0; r < repeats; ++r) {
      T value;
      // Zero-filling makes every pointer null and every union empty before the row is filled, so
      // the release at the end meets no stray pointer.
      std::memset(&value, 0, sizeof value);
      Fill(value);
      Settle(value);
      jobject variant = toVariant(nullptr, value);
      ASSERT_NE(variant, nullptr);
      std::string shown = Show(variant);
      // Special rows pass 0 and skip this check, since their variants may rightly hold null
      // elements, as {0,null} does for kind 0.
      if (members > 0) {
        EXPECT_EQ(Length(variant), members) << shown;
        for (int i = 0; i < members; ++i) {
          jobject element = At(variant, i);
          EXPECT_NE(element, nullptr) << "member " << i << " of " << shown;
          // Local references would otherwise pile up until the native frame ends, over all
          // members, repeats and rows.
          env->DeleteLocalRef(element);
        }
      }
      T back;
      std::memset(&back, 0, sizeof back);
      fromVariant(nullptr, back, variant);
      // The variant is dropped before the structure read from it is used again, so that structure
      // must hold its own copies of the texts.
      env->DeleteLocalRef(variant);
      EXPECT_EQ(ShowAndDrop(toVariant(nullptr, back)), shown);
      // Both structures own separate memory and each is released once. They are locals, hence
      // QZ_FALSE: what they point to is freed, not the structures themselves.
      release(&value, QZ_FALSE);
      release(&back, QZ_FALSE);
    }
  }
};

// Gives the repeats a special row needs to pass through each kind of its union. A new special type
// with more than four kinds needs a branch of its own, or the fallback leaves its later kinds
// untried.
template <class T>
constexpr uint32_t KindsOf() {
  if constexpr (std::is_same_v<T, QZAssignStruct>) return kAssignKinds;
  if constexpr (std::is_same_v<T, QZFilterActionStruct>) return kFilterKinds;
  if constexpr (std::is_same_v<T, QZActiveLinkActionStruct>) return kActiveLinkKinds;
  return 4; /* the assigned field's tags, the COM value's types */
}

// The row's name is pasted into its release routine, so QZAssignStruct uses FreeQZAssignStruct and
// a row without such a routine does not compile. A list's variant must have two elements.
#define QZ_ROW_LIST(Type, member) Check<Type>(#Type, Free##Type, 2, 1);
// The expected length is the number of members named in the row, so a member that the conversion
// leaves out shows up as a wrong length.
#define QZ_ROW_MEMBERS(Type, ...) Check<Type>(#Type, Free##Type, CountOf(__VA_ARGS__), 1);
#define QZ_ROW_SPECIAL(Type) Check<Type>(#Type, Free##Type, 0, KindsOf<Type>());

// The included rows expand to one Check call each. A fatal assertion inside Check leaves that call
// only, so the rows after it still run.
TEST_F(WorkflowRoundTrip, EveryAssignmentRow) {
#include "variant_assign.def"
}
TEST_F(WorkflowRoundTrip, EveryFilterActionRow) {
#include "variant_filter_actions.def"
}
TEST_F(WorkflowRoundTrip, EveryActiveLinkActionRow) {
#include "variant_active_link_actions.def"
}

#undef QZ_ROW_SPECIAL
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_LIST

/* ---- golden variants of the special rows ---- */

class Assignments : public VariantTest {};

TEST_F(Assignments, KindsAsTheirTableGivesThem) {
  QZAssignStruct a{};
  // RoundTrip compares with the literal text and leaves the structure itself to the caller, which
  // is why the test frees it afterwards wherever it owns memory.
  RoundTrip(a, "{0,null}", FreeQZAssignStruct);
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value.dataType = QZ_DATA_TYPE_CHAR;
  // Texts held by pointer get a heap copy, because the release routine frees them; texts held in
  // fixed arrays are copied in place with strcpy.
  a.u.value.u.charVal = Dup("abc");
  RoundTrip(a, "{1,{4,\"abc\"}}", FreeQZAssignStruct);
  FreeQZAssignStruct(&a, QZ_FALSE);

  // The kinds share one union, so the structure is cleared before it takes another kind; bytes
  // left from the old one could be taken for a pointer.
  a = QZAssignStruct{};
  a.assignType = QZ_ASSIGN_TYPE_ARITH;
  a.u.arithOp = New<QZArithOpAssignStruct>();
  a.u.arithOp->operation = QZ_ARITH_OP_ADD;
  a.u.arithOp->operandLeft.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.arithOp->operandLeft.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  a.u.arithOp->operandLeft.u.value.u.intVal = 5;
  a.u.arithOp->operandRight.assignType = QZ_ASSIGN_TYPE_PROCESS;
  a.u.arithOp->operandRight.u.process = Dup("cmd");
  // Read from outside in: 4 is arithmetic, 1 is add, {1,{2,5}} is the left operand, a value of
  // type integer holding 5, and {3,"cmd"} is the right operand, a process.
  RoundTrip(a, "{4,{1,{1,{2,5}},{3,\"cmd\"}}}", FreeQZAssignStruct);
  FreeQZAssignStruct(&a, QZ_FALSE);

  /* No parameters: an empty array, and position 2 stays null. */
  a = QZAssignStruct{};
  a.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  a.u.function = New<QZFunctionAssignStruct>();
  a.u.function->functionCode = 7;
  RoundTrip(a, "{5,{7,{},null}}", FreeQZAssignStruct);
  FreeQZAssignStruct(&a, QZ_FALSE);

  a = QZAssignStruct{};
  a.assignType = QZ_ASSIGN_TYPE_FILTER_API;
  a.u.filterApi = New<QZAssignFilterApiStruct>();
  std::strcpy(a.u.filterApi->serviceName, "svc");
  a.u.filterApi->inputValues.numItems = 1;
  // One zero-filled item matches the count of 1 and appears as {0,null} inside the list.
  a.u.filterApi->inputValues.assignList = New<QZAssignStruct>();
  a.u.filterApi->valueIndex = 2;
  RoundTrip(a, "{8,{\"svc\",{{0,null}},2,null}}", FreeQZAssignStruct);
  FreeQZAssignStruct(&a, QZ_FALSE);

  a = QZAssignStruct{};
  // No kind has the number 9: the number still travels, the detail is null and there is nothing to
  // free.
  a.assignType = 9;
  RoundTrip(a, "{9,null}", FreeQZAssignStruct);
}

TEST_F(Assignments, OddReadsOfTheUnion) {
  // Read starts from a zero-filled target, so no initial value is needed. For the same reason
  // whatever the structure owns must be freed before the next Read, or its pointers are lost.
  QZAssignStruct a;
  /* Kind 0 reads nothing; a pointer kind with a null member stays null. */
  Read("{0,\"anything\"}", a);
  EXPECT_EQ(a.assignType, 0u);
  EXPECT_EQ(a.u.field, nullptr);
  Read("{2,null}", a);
  EXPECT_EQ(a.assignType, 2u);
  EXPECT_EQ(a.u.field, nullptr);
  /* A present member that is not an array: an empty structure. */
  Read("{7,\"x\"}", a);
  ASSERT_NE(a.u.sql, nullptr);
  EXPECT_EQ(a.u.sql->sqlCommand, nullptr);
  FreeQZAssignStruct(&a, QZ_FALSE);
  /* The function's list: an empty array gives count 0 and no array. */
  Read("{5,{3,{}}}", a);
  ASSERT_NE(a.u.function, nullptr);
  EXPECT_EQ(a.u.function->functionCode, 3u);
  EXPECT_EQ(a.u.function->parameterList.numItems, 0u);
  EXPECT_EQ(a.u.function->parameterList.assignList, nullptr);
  FreeQZAssignStruct(&a, QZ_FALSE);
  /* A filter-API list that is not an array ends the structure there. */
  QZAssignFilterApiStruct api;
  Read("{\"svc\",\"not a list\",9}", api);
  EXPECT_STREQ(api.serviceName, "svc");
  // The name comes before the bad list and is kept; the 9 after it is never reached, so valueIndex
  // stays 0.
  EXPECT_EQ(api.inputValues.numItems, 0u);
  EXPECT_EQ(api.valueIndex, 0u);
  /* A null list is skipped and reading goes on. */
  Read("{\"svc\",null,9}", api);
  EXPECT_EQ(api.valueIndex, 9u);
  QZFieldAssignList list;
  Read("{}", list);
  EXPECT_EQ(list.numItems, 0u);
  EXPECT_EQ(list.fieldAssignList, nullptr);
}

TEST_F(Assignments, AssignedFieldFlattensItsDetailIntoSevenElements) {
  QZAssignFieldStruct f{};
  std::strcpy(f.server, "srv");
  std::strcpy(f.schema, "form");
  f.tag = QZ_FVA_STAT_HISTORY;
  f.u.statHistory = {3, 1};
  f.noMatchOption = 1;
  f.multiMatchOption = 2;
  RoundTrip(f, "{\"srv\",\"form\",{0,null},4,{3,1},1,2}", FreeQZAssignFieldStruct);
  // A value tag has no detail and gets no null in its place: the two options move up one position,
  // to 4 and 5, and the null ends up last. A reader has to look at the tag before it can find the
  // options.
  f.tag = QZ_FVA_VALUE;
  RoundTrip(f, "{\"srv\",\"form\",{0,null},2,1,2,null}", FreeQZAssignFieldStruct);
  f.tag = QZ_FVA_FIELD;
  f.u.fieldId = 536870913;
  RoundTrip(f, "{\"srv\",\"form\",{0,null},1,536870913,1,2}", FreeQZAssignFieldStruct);
  f.tag = QZ_FVA_CURRENCY_FIELD;
  // The union still holds the field id 536870913, which would be followed as a pointer under the
  // currency tag. Unlike the value tag, a null currency part keeps its position, so the options
  // stay at 5 and 6.
  f.u.currencyField = nullptr;
  RoundTrip(f, "{\"srv\",\"form\",{0,null},6,null,1,2}", FreeQZAssignFieldStruct);
  f.u.currencyField = New<QZCurrencyPartStruct>();
  f.u.currencyField->fieldId = 8;
  std::strcpy(f.u.currencyField->currencyCode, "EUR");
  RoundTrip(f, "{\"srv\",\"form\",{0,null},6,{8,0,\"EUR\"},1,2}", FreeQZAssignFieldStruct);
  FreeQZAssignFieldStruct(&f, QZ_FALSE);
  /* A server name of 70 characters keeps its first 64. */
  QZAssignFieldStruct back;
  // An array of one element is accepted, and the members without an element stay zero. The
  // comparison as a C string also needs the terminator after the 64th character.
  Read("{\"" + std::string(70, 'a') + "\"}", back);
  EXPECT_EQ(std::string(back.server), std::string(64, 'a'));
}

class FilterActions : public VariantTest {};

TEST_F(FilterActions, KindsAsTheirTableGivesThem) {
  QZFilterActionStruct a{};
  a.action = QZ_FILTER_ACTION_MESSAGE;
  a.u.message = {1, 100, Dup("m")};
  RoundTrip(a, "{2,{1,100,\"m\"}}", FreeQZFilterActionStruct);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
  a = QZFilterActionStruct{};
  a.action = QZ_FILTER_ACTION_LOG;
  a.u.logFile = Dup("/var/log/f");
  RoundTrip(a, "{3,\"/var/log/f\"}", FreeQZFilterActionStruct);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
  a = QZFilterActionStruct{};
  a.action = QZ_FILTER_ACTION_EXIT_GUIDE;
  a.u.exitGuide.closeAll = 1;
  // The flag travels as a Java boolean in an array of its own, not as the number 1.
  RoundTrip(a, "{10,{true}}", FreeQZFilterActionStruct);
  /* A notify action without advanced settings: position 10 stays null. */
  a = QZFilterActionStruct{};
  a.action = QZ_FILTER_ACTION_NOTIFY;
  a.u.notify.user = Dup("Demo");
  RoundTrip(a, "{1,{\"Demo\",null,0,0,0,null,0,{},0,0,null}}", FreeQZFilterActionStruct);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
  a = QZFilterActionStruct{};
  // As with assignments, a number beyond the known kinds is kept with a null detail.
  a.action = 13;
  RoundTrip(a, "{13,null}", FreeQZFilterActionStruct);
}

/* The service action of filters travels whole (a {12, null} would lose
 * the whole action on its way to the server and back). */
TEST_F(FilterActions, ServiceActionTravelsWhole) {
  QZFilterActionStruct a{};
  a.action = QZ_FILTER_ACTION_SERVICE;
  std::strcpy(a.u.serviceAction.serverName, "srv");
  std::strcpy(a.u.serviceAction.serviceSchema, "svc form");
  a.u.serviceAction.requestIdMap = 1;
  a.u.serviceAction.inputFieldMapping.numItems = 1;
  a.u.serviceAction.inputFieldMapping.fieldAssignList = New<QZFieldAssignStruct>();
  a.u.serviceAction.inputFieldMapping.fieldAssignList->fieldId = 8;
  std::strcpy(a.u.serviceAction.sampleServer, "ss");
  std::strcpy(a.u.serviceAction.sampleSchema, "sf");
  // The seven elements are server, form, request id mapping, input mappings, output mappings and
  // the two sample names. The one input mapping is {8,{0,null}}, field 8 with an empty assignment.
  RoundTrip(a, "{12,{\"srv\",\"svc form\",1,{{8,{0,null}}},{},\"ss\",\"sf\"}}", FreeQZFilterActionStruct);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
}

TEST_F(FilterActions, OddReadsAndLists) {
  QZFilterActionStruct a;
  Read("{2,null}", a);
  EXPECT_EQ(a.action, 2u);
  EXPECT_EQ(a.u.message.messageText, nullptr);
  Read("{1,{null,null,0,0,0,null,0,null,0,0,\"not an array\"}}", a);
  // A present element that is not an array still allocates an empty structure, which is why the
  // action has to be released below.
  ASSERT_NE(a.u.notify.notifyAdvanced, nullptr);
  EXPECT_EQ(a.u.notify.notifyAdvanced->from, nullptr);
  FreeQZFilterActionStruct(&a, QZ_FALSE);
  QZFilterActionList list{};
  list.numItems = 3;
  list.filterActionList = static_cast<QZFilterActionStruct *>(calloc(3, sizeof(QZFilterActionStruct)));
  RoundTrip(list, "{{0,null},{0,null},{0,null}}", FreeQZFilterActionList);
  FreeQZFilterActionList(&list, QZ_FALSE);
  QZFilterActionListList lists{};
  lists.numItems = 1;
  lists.filterActionListList = New<QZFilterActionList>();
  // The outer list has one item and that item is an empty list, so {{}} must not be mixed up with
  // {}, which would be no lists at all.
  RoundTrip(lists, "{{}}", FreeQZFilterActionListList);
  FreeQZFilterActionListList(&lists, QZ_FALSE);
  QZCallGuideStruct guide;
  // The null leaves the first member empty and reading goes on to the guide name, which is cut
  // from 300 characters to 254.
  Read("{null,\"" + std::string(300, 'g') + "\"}", guide);
  EXPECT_EQ(std::string(guide.guideName), std::string(254, 'g'));
}

class ActiveLinkActions : public VariantTest {};

TEST_F(ActiveLinkActions, KindsAsTheirTableGivesThem) {
  QZActiveLinkActionStruct a{};
  RoundTrip(a, "{0,null}", FreeQZActiveLinkActionStruct);
  a.action = QZ_ACTIVE_LINK_ACTION_WAIT;
  a.u.waitAction.continueButtonTitle = Dup("Go on");
  RoundTrip(a, "{16,{\"Go on\"}}", FreeQZActiveLinkActionStruct);
  FreeQZActiveLinkActionStruct(&a, QZ_FALSE);
  a = QZActiveLinkActionStruct{};
  a.action = QZ_ACTIVE_LINK_ACTION_WAIT;
  RoundTrip(a, "{16,{null}}", FreeQZActiveLinkActionStruct);
  // Changing the action without clearing is possible here because the title was null, so the union
  // holds nothing but zeros; the flag therefore reads as false. The macro further down relies on
  // the same.
  a.action = QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW;
  RoundTrip(a, "{12,{false}}", FreeQZActiveLinkActionStruct);
  a.action = 19;
  RoundTrip(a, "{19,null}", FreeQZActiveLinkActionStruct);
  a.action = QZ_ACTIVE_LINK_ACTION_MACRO;
  std::strcpy(a.u.macro.macroName, "m");
  a.u.macro.macroText = Dup("text");
  RoundTrip(a, "{1,{\"m\",\"text\",{}}}", FreeQZActiveLinkActionStruct);
  FreeQZActiveLinkActionStruct(&a, QZ_FALSE);
  a = QZActiveLinkActionStruct{};
  a.action = QZ_ACTIVE_LINK_ACTION_SERVICE;
  std::strcpy(a.u.serviceAction.serverName, "srv");
  std::strcpy(a.u.serviceAction.serviceSchema, "form");
  a.u.serviceAction.requestIdMap = 1;
  RoundTrip(a, "{18,{\"srv\",\"form\",1,{},{},\"\",\"\"}}", FreeQZActiveLinkActionStruct);
}

TEST_F(ActiveLinkActions, OpenWindowIsFifteenElements) {
  QZOpenDlgStruct d{};
  std::strcpy(d.serverName, "srv");
  d.msg.messageText = Dup("hi");
  d.pollinginterval = 30;
  // The message inside the dialog has four elements, {0,0,"hi",false}, where the message of a
  // filter action has three.
  RoundTrip(d,
            "{\"srv\",\"\",\"\",false,{},{},0,null,{0,null},false,false,{0,0,\"hi\",false},30,null,{}}",
            FreeQZOpenDlgStruct);
  FreeQZOpenDlgStruct(&d, QZ_FALSE);
  /* An Object[10] fills serverName to noMatchContinue only. */
  Read("{\"s\",\"f\",\"v\",true,{},{},2,\"t\",{0,null},true}", d);
  EXPECT_STREQ(d.vuiLabel, "v");
  EXPECT_EQ(d.noMatchContinue, 1);
  EXPECT_EQ(d.suppressEmptyLst, 0);
  EXPECT_EQ(d.msg.messageText, nullptr);
  EXPECT_EQ(d.pollinginterval, 0);
  EXPECT_EQ(d.sortOrderList.numItems, 0u);
  FreeQZOpenDlgStruct(&d, QZ_FALSE);
}

TEST_F(ActiveLinkActions, ComValueFlattensItsValueIntoFourElements) {
  QZCOMValueStruct v{};
  v.valueIId = Dup("iid");
  v.transId = 2;
  v.valueType = 1;
  v.u.fieldId = 7;
  RoundTrip(v, "{\"iid\",2,1,7}", FreeQZCOMValueStruct);
  // The field id 7 is still in the union, but type 3 carries no value, so the fourth element is
  // null instead of 7.
  v.valueType = 3;
  RoundTrip(v, "{\"iid\",2,3,null}", FreeQZCOMValueStruct);
  v.valueType = 2;
  // Type 2 holds a whole value, which appears as {2,4}: data type integer, then the number 4.
  v.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.value.u.intVal = 4;
  RoundTrip(v, "{\"iid\",2,2,{2,4}}", FreeQZCOMValueStruct);
  FreeQZCOMValueStruct(&v, QZ_FALSE);
  QZActiveLinkActionStruct a;
  Read("{18,{\"s\",\"" + std::string(260, 'f') + "\"}}", a);
  EXPECT_EQ(std::string(a.u.serviceAction.serviceSchema), std::string(254, 'f'));
}

/* A hostile nesting of assignments ends with the nesting fault, not a
 * native stack overflow. */
TEST_F(Assignments, DeepNestingIsRefused) {
  std::string deep;
  // Each level is an arithmetic assignment whose left operand is the next level and whose right
  // operand is null; two levels read {4,{1,{4,{1,{0,null},null}},null}}.
  for (int i = 0; i < 2000; ++i) deep += "{4,{1,";
  deep += "{0,null}";
  for (int i = 0; i < 2000; ++i) deep += ",null}}";
  // The fault outlives the read that raised it, so it is cleared first to tie the check to this
  // read, and again afterwards so that later tests do not find it.
  ClearVariantFault();
  QZAssignStruct a;
  Read(deep, a);
  EXPECT_EQ(VariantFault(), kVariantTooDeep);
  ClearVariantFault();
  // The levels read before the refusal are already allocated and belong to the structure, so it is
  // released like a complete one.
  FreeQZAssignStruct(&a, QZ_FALSE);
}

}  // namespace
