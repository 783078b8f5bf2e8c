/*
 * Validators of assignments and of the parts of workflow actions: one table
 * per family (the structure, the entries expected in the order added, the
 * result), and the structures as the in-place rewrites leave them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "validate_action_fixture.h"

namespace {

using qztest::FillName;
using qztest::Text;
using Run = std::function<int(QZStatusList *)>;

// One table row. run builds a structure, validates it into the given list and releases what it
// built, so that a row leaves nothing for the next one.
struct Case {
  const char *name;
  Run run;
  // The message numbers in the order they were added. Nested failures put the inner number first,
  // as in 191 followed by 193.
  std::vector<long> messages;
  // What the validator returns: 0 for a pass and 2 for a failure throughout the tables.
  int result;
};

/* ---- builders: every structure owns its members and is released by its
 * release routine ---- */

QZAssignStruct ValueAssign(QZLong32 n = 7) {
  // An integer owns no memory, so this assignment can be copied about freely and is the neutral
  // filling wherever a valid one is needed.
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_VALUE;
  a.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  a.u.value.u.intVal = n;
  return a;
}

QZAssignStruct KindAssign(QZULong32 kind) {
  // Sets the kind and leaves the union zeroed. With a kind such as 0, 9 or 99 this is the standard
  // assignment that fails with 191.
  QZAssignStruct a{};
  a.assignType = kind;
  return a;
}

// Takes over the text, which must come from the heap, because the release routine frees it. Null
// is allowed and gives the missing-process case.
QZAssignStruct ProcessAssign(char *text) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_PROCESS;
  a.u.process = text;
  return a;
}

// A reference that passes every check. The tables change one or two members of it, so the expected
// number can come from that change alone.
QZAssignFieldStruct GoodField() {
  QZAssignFieldStruct f{};
  f.qualifier.operation = QZ_COND_OP_NONE;
  f.tag = QZ_FVA_FIELD;
  f.u.fieldId = 536870913;
  f.noMatchOption = 1;
  f.multiMatchOption = 1;
  return f;
}

// Moves a reference to the heap by a shallow copy. Whatever f points at now belongs to the new
// block, so the caller must not release f as well.
QZAssignFieldStruct *NewField(QZAssignFieldStruct f) {
  auto *p = static_cast<QZAssignFieldStruct *>(std::malloc(sizeof f));
  *p = f;
  return p;
}

// The field block becomes part of the assignment and is released with it.
QZAssignStruct FieldAssign(QZAssignFieldStruct f) {
  QZAssignStruct a{};
  a.assignType = QZ_ASSIGN_TYPE_FIELD;
  a.u.field = NewField(f);
  return a;
}

/* A field-assignment list of the given assignments (the list takes them). */
QZFieldAssignList Pairs(std::vector<QZAssignStruct> assigns) {
  QZFieldAssignList l{};
  l.numItems = static_cast<QZULong32>(assigns.size());
  // One element more than needed, so that an empty list still has an array. Otherwise calloc of
  // zero elements could give null, and the empty list could not be told from a list whose array is
  // missing.
  l.fieldAssignList = static_cast<QZFieldAssignStruct *>(std::calloc(assigns.size() + 1, sizeof(QZFieldAssignStruct)));
  for (std::size_t i = 0; i < assigns.size(); ++i) {
    // Gives the pairs distinct target ids: 100, 101, 102 and so on.
    l.fieldAssignList[i].fieldId = static_cast<QZInternalId>(100 + i);
    // A plain structure copy hands the ownership over. The vector frees its elements' storage but
    // not what they point at.
    l.fieldAssignList[i].assignment = assigns[i];
  }
  return l;
}

QZDDEStruct *NewDDE(QZULong32 action, const char *command) {
  // calloc leaves item and pathToProgram null, which the request test relies on.
  auto *d = static_cast<QZDDEStruct *>(std::calloc(1, sizeof(QZDDEStruct)));
  // The texts are heap copies, so a row can free one and put another in its place.
  d->serviceName = Text("Excel");
  d->topic = Text("Sheet1");
  d->action = action;
  // A null command stays null and is not turned into an empty text, as the validator treats the
  // two differently for a request.
  d->command = command == nullptr ? nullptr : Text(command);
  return d;
}

/* Validates an assignment and releases it. */
int CheckAssign(QZAssignStruct a, QZStatusList *s) {
  // The validator may rewrite the structure in place, so the release has to work on the same local
  // copy afterwards. Releasing the caller's copy would free members that are already gone.
  int rc = ValidateQZAssignStruct(&a, s);
  FreeQZAssignStruct(&a, QZ_FALSE);
  return rc;
}

int CheckField(QZAssignFieldStruct f, QZStatusList *s) {
  int rc = ValidateQZAssignFieldStruct(&f, s);
  // QZ_FALSE because f is a local variable: its members are freed, the structure is not.
  FreeQZAssignFieldStruct(&f, QZ_FALSE);
  return rc;
}

int CheckDDE(QZDDEStruct *d, QZStatusList *s) {
  int rc = ValidateQZDDEStruct(d, s);
  // Unlike the other helpers this one gets a heap block from NewDDE, so QZ_TRUE frees the
  // structure along with its members.
  FreeQZDDEStruct(d, QZ_TRUE);
  return rc;
}

int CheckPairs(QZFieldAssignList l, QZStatusList *s) {
  int rc = ValidateQZFieldAssignList(&l, s);
  // Frees the array and the assignments in it, which Pairs handed to the list.
  FreeQZFieldAssignList(&l, QZ_FALSE);
  return rc;
}

// Takes both operands over, including what they point at. The operation is not checked here, so
// that rows can pass 0 or 7.
QZArithOpAssignStruct *NewArith(QZULong32 op, QZAssignStruct left, QZAssignStruct right) {
  auto *a = static_cast<QZArithOpAssignStruct *>(std::calloc(1, sizeof(QZArithOpAssignStruct)));
  a->operation = op;
  a->operandLeft = left;
  a->operandRight = right;
  return a;
}

// Accepts null too, which gives the row for missing arithmetic.
QZAssignStruct ArithAssign(QZArithOpAssignStruct *a) {
  QZAssignStruct s{};
  s.assignType = QZ_ASSIGN_TYPE_ARITH;
  s.u.arithOp = a;
  return s;
}

QZAssignStruct FunctionAssign(QZULong32 code, std::vector<QZAssignStruct> parms) {
  auto *f = static_cast<QZFunctionAssignStruct *>(std::calloc(1, sizeof(QZFunctionAssignStruct)));
  f->functionCode = code;
  f->parameterList.numItems = static_cast<QZULong32>(parms.size());
  // Without parameters the array stays null and the count 0. The row about a missing array builds
  // on this by raising the count alone.
  if (!parms.empty()) {
    f->parameterList.assignList = static_cast<QZAssignStruct *>(std::calloc(parms.size(), sizeof(QZAssignStruct)));
    for (std::size_t i = 0; i < parms.size(); ++i) f->parameterList.assignList[i] = parms[i];
  }
  QZAssignStruct s{};
  s.assignType = QZ_ASSIGN_TYPE_FUNCTION;
  s.u.function = f;
  return s;
}

// The options are passed through as given, so that rows can use values out of range. The command
// is copied, and null stays null.
QZAssignStruct SQLAssign(const char *command, QZULong32 noMatch, QZULong32 multiMatch) {
  auto *q = static_cast<QZAssignSQLStruct *>(std::calloc(1, sizeof(QZAssignSQLStruct)));
  q->sqlCommand = command == nullptr ? nullptr : Text(command);
  q->noMatchOption = noMatch;
  q->multiMatchOption = multiMatch;
  QZAssignStruct s{};
  s.assignType = QZ_ASSIGN_TYPE_SQL;
  s.u.sql = q;
  return s;
}

QZAssignStruct FilterApiAssign(const char *service, std::vector<QZAssignStruct> inputs) {
  auto *f = static_cast<QZAssignFilterApiStruct *>(std::calloc(1, sizeof(QZAssignFilterApiStruct)));
  // The name is copied into an array inside the structure without a length check, so it has to be
  // short. The rows use "Svc" and an empty name.
  std::strcpy(f->serviceName, service);
  f->inputValues.numItems = static_cast<QZULong32>(inputs.size());
  // As in FunctionAssign, no inputs means no array, which the row about missing inputs needs.
  if (!inputs.empty()) {
    f->inputValues.assignList = static_cast<QZAssignStruct *>(std::calloc(inputs.size(), sizeof(QZAssignStruct)));
    for (std::size_t i = 0; i < inputs.size(); ++i) f->inputValues.assignList[i] = inputs[i];
  }
  QZAssignStruct s{};
  s.assignType = QZ_ASSIGN_TYPE_FILTER_API;
  s.u.filterApi = f;
  return s;
}

// Adds the table runner to the shared fixture, from which it takes the status list, the session
// and the helpers that read the list.
class ValidateAssign : public qztest::ValidatorFixture {
 protected:
  void RunTable(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
      // Names the row in failure messages, since the expectations below are the same lines for
      // every case.
      SCOPED_TRACE(c.name);
      // Validators append to the list, so it is emptied before each row. Otherwise the numbers of
      // earlier rows would be counted again.
      ClearStatus();
      int rc = c.run(&status_);
      EXPECT_EQ(rc, c.result);
      // Compares the whole sequence, so an extra entry or a changed order fails as well as a
      // missing one.
      EXPECT_EQ(Added(), c.messages);
      EXPECT_TRUE(AllErrors());
    }
  }
};

TEST_F(ValidateAssign, AssignmentsByKind) {
  // Kinds 0 and 9 are the neighbours of the valid range and both give 191. A process has to be
  // between 1 and 255 bytes: empty, null and 256 all give 117.
  RunTable({
      {"value", [](QZStatusList *s) { return CheckAssign(ValueAssign(), s); }, {}, 0},
      {"value of an unknown data type",
       [](QZStatusList *s) {
         QZAssignStruct a = ValueAssign();
         // The failure comes from the value inside, and the expected list is 110 alone: the
         // assignment adds no entry of its own.
         a.u.value.dataType = 44;
         return CheckAssign(a, s);
       },
       {110}, 2},
      {"kind 0", [](QZStatusList *s) { return CheckAssign(KindAssign(0), s); }, {191}, 2},
      {"kind 9", [](QZStatusList *s) { return CheckAssign(KindAssign(9), s); }, {191}, 2},
      {"null assignment", [](QZStatusList *s) { return ValidateQZAssignStruct(nullptr, s); }, {195}, 2},
      {"process of 255", [](QZStatusList *s) { return CheckAssign(ProcessAssign(Text(255)), s); }, {}, 0},
      {"process of 256", [](QZStatusList *s) { return CheckAssign(ProcessAssign(Text(256)), s); }, {117}, 2},
      {"empty process", [](QZStatusList *s) { return CheckAssign(ProcessAssign(Text("")), s); }, {117}, 2},
      {"null process", [](QZStatusList *s) { return CheckAssign(ProcessAssign(nullptr), s); }, {117}, 2},
      {"null field reference",
       [](QZStatusList *s) {
         // The kind is set and its pointer left null. Each such kind has its own number: 195 for a
         // field or SQL, 145 for arithmetic, 229 for a function and 243 for DDE. Nothing is owned,
         // so nothing is released.
         QZAssignStruct a{};
         a.assignType = QZ_ASSIGN_TYPE_FIELD;
         return ValidateQZAssignStruct(&a, s);
       },
       {195}, 2},
      {"null arithmetic",
       [](QZStatusList *s) {
         QZAssignStruct a = ArithAssign(nullptr);
         return ValidateQZAssignStruct(&a, s);
       },
       {145}, 2},
      {"null function",
       [](QZStatusList *s) {
         QZAssignStruct a{};
         a.assignType = QZ_ASSIGN_TYPE_FUNCTION;
         return ValidateQZAssignStruct(&a, s);
       },
       {229}, 2},
      {"null DDE",
       [](QZStatusList *s) {
         QZAssignStruct a{};
         a.assignType = QZ_ASSIGN_TYPE_DDE;
         return ValidateQZAssignStruct(&a, s);
       },
       {243}, 2},
      {"null SQL",
       [](QZStatusList *s) {
         QZAssignStruct a{};
         a.assignType = QZ_ASSIGN_TYPE_SQL;
         return ValidateQZAssignStruct(&a, s);
       },
       {195}, 2},
  });
}

TEST_F(ValidateAssign, FieldReferences) {
  // Turns a change into a runnable row: a fresh valid reference, the change, then validation and
  // release. The change is captured by value because the row runs after this call has returned.
  auto with = [](std::function<void(QZAssignFieldStruct &)> change) {
    return [change](QZStatusList *s) {
      QZAssignFieldStruct f = GoodField();
      change(f);
      return CheckField(f, s);
    };
  };
  // Builds a change for the helper above. The code is kept as a pointer, which is fine for the
  // string literals used here, as they outlive the table.
  auto currency = [](QZULong32 partTag, const char *code) {
    return [partTag, code](QZAssignFieldStruct &f) {
      f.tag = QZ_FVA_CURRENCY_FIELD;
      // Freed by CheckField through the tag set just before; with another tag the release would
      // not find the block.
      f.u.currencyField = static_cast<QZCurrencyPartStruct *>(std::calloc(1, sizeof(QZCurrencyPartStruct)));
      f.u.currencyField->partTag = partTag;
      std::strcpy(f.u.currencyField->currencyCode, code);
    };
  };
  // The ranges are tested at their edges. The no-match option accepts 4 and refuses 0 and 5 with
  // 259, and the multi-match option accepts 7 and refuses 8 with 260.
  RunTable({
      {"field id", with([](QZAssignFieldStruct &) {}), {}, 0},
      {"null", [](QZStatusList *s) { return ValidateQZAssignFieldStruct(nullptr, s); }, {195}, 2},
      {"tag 2", with([](QZAssignFieldStruct &f) { f.tag = 2; }), {194}, 2},
      {"tag 5", with([](QZAssignFieldStruct &f) { f.tag = 5; }), {194}, 2},
      {"status history of the user",
       with([](QZAssignFieldStruct &f) {
         f.tag = QZ_FVA_STAT_HISTORY;
         f.u.statHistory.userOrTime = QZ_STAT_HISTORY_USER;
       }),
       {}, 0},
      {"status history of neither",
       with([](QZAssignFieldStruct &f) {
         f.tag = QZ_FVA_STAT_HISTORY;
         // 3 names neither the user nor the time, so the tag is accepted and its content refused.
         f.u.statHistory.userOrTime = 3;
       }),
       {170}, 2},
      {"currency part 4 with any code", with(currency(4, "ABC")), {}, 0},
      {"currency part 4 without code", with(currency(4, "")), {}, 0},
      {"currency part 5", with(currency(5, "USD")), {8733}, 2},
      {"currency without part", with([](QZAssignFieldStruct &f) {
         f.tag = QZ_FVA_CURRENCY_FIELD;
         // A missing block gives 8733, the same number as part 5. The release has to cope with the
         // null pointer as well.
         f.u.currencyField = nullptr;
       }), {8733}, 2},
      {"no-match 0", with([](QZAssignFieldStruct &f) { f.noMatchOption = 0; }), {259}, 2},
      {"no-match 4", with([](QZAssignFieldStruct &f) { f.noMatchOption = 4; }), {}, 0},
      {"no-match 5", with([](QZAssignFieldStruct &f) { f.noMatchOption = 5; }), {259}, 2},
      {"multi-match 7", with([](QZAssignFieldStruct &f) { f.multiMatchOption = 7; }), {}, 0},
      {"multi-match 8", with([](QZAssignFieldStruct &f) { f.multiMatchOption = 8; }), {260}, 2},
      /* The qualifier is checked first and its failure ends the check. */
      {"bad qualifier before bad tag",
       with([](QZAssignFieldStruct &f) {
         f.qualifier.operation = 9;
         f.tag = 2;
       }),
       {142}, 2},
      {"tag before match options",
       with([](QZAssignFieldStruct &f) {
         // Two faults and one expected entry. Together with its neighbours this row fixes the
         // order: qualifier, tag, no-match option, multi-match option.
         f.tag = 2;
         f.noMatchOption = 0;
       }),
       {194}, 2},
      {"no-match before multi-match",
       with([](QZAssignFieldStruct &f) {
         // Both options are invalid, yet 259 stands alone: 260 is not reached.
         f.noMatchOption = 0;
         f.multiMatchOption = 0;
       }),
       {259}, 2},
  });
}

TEST_F(ValidateAssign, ArithmeticFunctionSQLAndFilterApi) {
  // Rows with several bad members show where checking stops. With operation 2, left kind 0 and
  // right kind 12, a single 191 means the right side was not looked at. SQL has tighter options
  // than a field: no-match 3 and multi-match 5 are refused. A bad filter API input gives 191 first
  // and then 8757 from the list.
  RunTable({
      {"add", [](QZStatusList *s) { return CheckAssign(ArithAssign(NewArith(1, ValueAssign(), ValueAssign())), s); }, {}, 0},
      {"operation 0", [](QZStatusList *s) { return CheckAssign(ArithAssign(NewArith(0, ValueAssign(), ValueAssign())), s); }, {146}, 2},
      {"operation 7", [](QZStatusList *s) { return CheckAssign(ArithAssign(NewArith(7, ValueAssign(), ValueAssign())), s); }, {146}, 2},
      {"bad left ends the check",
       [](QZStatusList *s) { return CheckAssign(ArithAssign(NewArith(2, KindAssign(0), KindAssign(12))), s); },
       {191}, 2},
      {"bad right", [](QZStatusList *s) { return CheckAssign(ArithAssign(NewArith(3, ValueAssign(), KindAssign(0))), s); }, {191}, 2},
      {"negation checks the right operand only",
       [](QZStatusList *s) { return CheckAssign(ArithAssign(NewArith(6, KindAssign(0), KindAssign(0))), s); },
       {191}, 2},
      {"function", [](QZStatusList *s) { return CheckAssign(FunctionAssign(50, {ValueAssign()}), s); }, {}, 0},
      {"function code 0", [](QZStatusList *s) { return CheckAssign(FunctionAssign(0, {}), s); }, {230}, 2},
      {"function code 51", [](QZStatusList *s) { return CheckAssign(FunctionAssign(51, {}), s); }, {230}, 2},
      {"function parameters without array",
       [](QZStatusList *s) {
         QZAssignStruct a = FunctionAssign(1, {});
         // Claims two parameters while the array is null.
         a.u.function->parameterList.numItems = 2;
         int rc = ValidateQZAssignStruct(&a, s);
         // The count goes back to 0 before the release, which would otherwise be told of two
         // elements that do not exist.
         a.u.function->parameterList.numItems = 0;
         FreeQZAssignStruct(&a, QZ_FALSE);
         return rc;
       },
       {231}, 2},
      {"second parameter fails",
       [](QZStatusList *s) { return CheckAssign(FunctionAssign(1, {ValueAssign(), KindAssign(0), KindAssign(0)}), s); },
       {191}, 2},
      {"SQL", [](QZStatusList *s) { return CheckAssign(SQLAssign("select 1", 2, 4), s); }, {}, 0},
      {"SQL without command", [](QZStatusList *s) { return CheckAssign(SQLAssign(nullptr, 1, 1), s); }, {261}, 2},
      {"SQL with empty command", [](QZStatusList *s) { return CheckAssign(SQLAssign("", 1, 1), s); }, {261}, 2},
      {"SQL no-match 3", [](QZStatusList *s) { return CheckAssign(SQLAssign("x", 3, 1), s); }, {259}, 2},
      {"SQL multi-match 5", [](QZStatusList *s) { return CheckAssign(SQLAssign("x", 1, 5), s); }, {260}, 2},
      {"filter API", [](QZStatusList *s) { return CheckAssign(FilterApiAssign("Svc", {ValueAssign()}), s); }, {}, 0},
      {"filter API without service name", [](QZStatusList *s) { return CheckAssign(FilterApiAssign("", {}), s); }, {102}, 2},
      {"filter API second input of unknown kind",
       [](QZStatusList *s) { return CheckAssign(FilterApiAssign("Svc", {ValueAssign(), KindAssign(99), KindAssign(0)}), s); },
       {191, 8757}, 2},
      {"filter API inputs without array",
       [](QZStatusList *s) {
         QZAssignStruct a = FilterApiAssign("Svc", {});
         // The same mismatch for filter API inputs. It gives 165 here, while the function
         // parameters give 231.
         a.u.filterApi->inputValues.numItems = 1;
         int rc = ValidateQZAssignStruct(&a, s);
         // Restored for the release, as in the function row.
         a.u.filterApi->inputValues.numItems = 0;
         FreeQZAssignStruct(&a, QZ_FALSE);
         return rc;
       },
       {165}, 2},
  });
}

TEST_F(ValidateAssign, DDEExchanges) {
  // The counterpart of the field helper: each run starts from a valid execute exchange with a
  // command and gets one change.
  auto dde = [](std::function<void(QZDDEStruct *)> change) {
    return [change](QZStatusList *s) {
      QZDDEStruct *d = NewDDE(1, "run");
      change(d);
      return CheckDDE(d, s);
    };
  };
  // Selects the text by a pointer to member, so one helper serves the service, topic, item, path
  // and command alike.
  auto setText = [](char *QZDDEStruct::*member, char *text) {
    return [member, text](QZDDEStruct *d) {
      // Frees what NewDDE put there. For the item and the path this is null, on which free does
      // nothing.
      std::free(d->*member);
      // The exchange now owns the text, which was allocated when the table was built. CheckDDE
      // frees it, so such a row can run once and no more.
      d->*member = text;
    };
  };
  // Lengths are tested on both sides of each limit: 64 for the service and topic, 32767 for the
  // item, 255 for the path and the command. Service and topic share the number 237.
  RunTable({
      {"execute", dde([](QZDDEStruct *) {}), {}, 0},
      {"null", [](QZStatusList *s) { return ValidateQZDDEStruct(nullptr, s); }, {243}, 2},
      {"no service", dde(setText(&QZDDEStruct::serviceName, nullptr)), {237}, 2},
      {"empty topic", dde(setText(&QZDDEStruct::topic, Text(""))), {237}, 2},
      {"topic of 64", dde(setText(&QZDDEStruct::topic, Text(64))), {}, 0},
      {"service of 65", dde(setText(&QZDDEStruct::serviceName, Text(65))), {237}, 2},
      {"item of 32767", dde(setText(&QZDDEStruct::item, Text(32767))), {}, 0},
      {"item of 32768", dde(setText(&QZDDEStruct::item, Text(32768))), {238}, 2},
      {"action 0", dde([](QZDDEStruct *d) { d->action = 0; }), {239}, 2},
      {"action 4", dde([](QZDDEStruct *d) { d->action = 4; }), {239}, 2},
      {"path of 255", dde(setText(&QZDDEStruct::pathToProgram, Text(255))), {}, 0},
      {"path of 256", dde(setText(&QZDDEStruct::pathToProgram, Text(256))), {109}, 2},
      {"poke without command",
       dde([](QZDDEStruct *d) {
         std::free(d->command);
         d->command = nullptr;
         // Action 2 insists on a command. Action 3 gets an empty one filled in instead, as the
         // next test shows.
         d->action = 2;
       }),
       {117}, 2},
      {"command of 256", dde(setText(&QZDDEStruct::command, Text(256))), {117}, 2},
      {"name before item", dde([](QZDDEStruct *d) {
         // The service and the item are both wrong, and 237 alone is expected, so the names are
         // checked before the item.
         std::free(d->serviceName);
         d->serviceName = nullptr;
         d->item = Text(40000);
       }),
       {237}, 2},
  });
}

TEST_F(ValidateAssign, DDERequestGetsEmptyTexts) {
  // Action 3 with command, item and path all null. The test calls the validator directly because
  // it needs to look at the structure before it is released.
  QZDDEStruct *d = NewDDE(3, nullptr);
  EXPECT_EQ(ValidateQZDDEStruct(d, &status_), 0);
  ASSERT_NE(d->command, nullptr);
  ASSERT_NE(d->item, nullptr);
  EXPECT_STREQ(d->command, "");
  EXPECT_STREQ(d->item, "");
  EXPECT_EQ(d->pathToProgram, nullptr); /* a missing path stays missing */
  // Also frees the two empty texts, so the validator has to allocate them and cannot point at
  // literals.
  FreeQZDDEStruct(d, QZ_TRUE);

  /* A failing exchange is not completed. */
  d = NewDDE(3, nullptr);
  // Action 4 is refused. The item then has to stay null, which shows that texts are filled in
  // after the checks have passed.
  d->action = 4;
  EXPECT_EQ(ValidateQZDDEStruct(d, &status_), 2);
  EXPECT_EQ(d->item, nullptr);
  FreeQZDDEStruct(d, QZ_TRUE);
}

// The failing allocation is the first one the validator asks for. The result has to be an error,
// with the structure still fit for release.
TEST_F(ValidateAssign, DDENoMemoryForEmptyTextKeepsNull) {
  QZDDEStruct *d = NewDDE(3, nullptr);
  // Set after NewDDE, so the builder's own allocations are not the ones to fail.
  qz::SetAllocFailAt(1);
  EXPECT_EQ(ValidateQZDDEStruct(d, &status_), 2);
  // Switched off before anything else allocates, as the setting would otherwise reach into later
  // code.
  qz::SetAllocFailAt(0);
  EXPECT_EQ(Added(), std::vector<long>{154});
  EXPECT_EQ(d->item, nullptr);
  FreeQZDDEStruct(d, QZ_TRUE);
}

TEST_F(ValidateAssign, NegationReleasesItsLeftOperand) {
  /* The left operand owns a text; the validator releases it (the release
   * routine of a negation would not), and leaves it of no kind. */
  QZAssignStruct a = ArithAssign(NewArith(6, ProcessAssign(Text("leftover")), ValueAssign(-5)));
  // Called directly and not through CheckAssign, so that the operands can be read before the
  // release.
  EXPECT_EQ(ValidateQZAssignStruct(&a, &status_), 0);
  EXPECT_EQ(a.u.arithOp->operandLeft.assignType, static_cast<QZULong32>(QZ_ASSIGN_TYPE_NONE));
  // The right operand is the one that counts in a negation and must come through untouched.
  EXPECT_EQ(a.u.arithOp->operandRight.u.value.u.intVal, -5);
  // The left operand is now of no kind, so this release does not free its text a second time.
  FreeQZAssignStruct(&a, QZ_FALSE);

  /* A left operand of an unknown kind passes and becomes kind 0. */
  QZArithOpAssignStruct op{};
  // Built on the stack and passed to the arithmetic validator itself. Neither operand owns memory,
  // so there is no release at the end.
  op.operation = QZ_ARITH_OP_NEGATE;
  op.operandLeft.assignType = 77;
  op.operandRight = ValueAssign();
  EXPECT_EQ(ValidateQZArithOpAssignStruct(&op, &status_), 0);
  EXPECT_EQ(op.operandLeft.assignType, 0u);
  // The unknown kind 77 would give 191 if it were validated. In a negation the left side is
  // dropped without a check.
  EXPECT_EQ(status_.numItems, 0u);

  /* A deep copy of a negation followed by validation leaks nothing. */
  QZAssignStruct b = ArithAssign(NewArith(6, FieldAssign(GoodField()), ValueAssign()));
  QZAssignStruct copy{};
  // Copied before the validation, while the left operand still has its field block. Each side then
  // has to release a left operand of its own.
  ASSERT_EQ(CopyQZAssignStruct(&copy, &b), 0);
  EXPECT_EQ(ValidateQZAssignStruct(&b, &status_), 0);
  EXPECT_EQ(ValidateQZAssignStruct(&copy, &status_), 0);
  FreeQZAssignStruct(&b, QZ_FALSE);
  FreeQZAssignStruct(&copy, QZ_FALSE);
}

TEST_F(ValidateAssign, FieldAssignmentLists) {
  // A failing pair adds its own number first and then 193 for the list. Of two bad pairs one is
  // reported, so the walk ends at the first failure.
  RunTable({
      {"two pairs", [](QZStatusList *s) { return CheckPairs(Pairs({ValueAssign(), FieldAssign(GoodField())}), s); }, {}, 0},
      {"null list", [](QZStatusList *s) { return ValidateQZFieldAssignList(nullptr, s); }, {192}, 2},
      {"empty list", [](QZStatusList *s) { return CheckPairs(Pairs({}), s); }, {192}, 2},
      {"count without array",
       [](QZStatusList *s) {
         // Three items are claimed and the array is null. This gives 165, while a list that is
         // missing or has no items gives 192.
         QZFieldAssignList l{3, nullptr};
         return ValidateQZFieldAssignList(&l, s);
       },
       {165}, 2},
      {"second pair fails, third not looked at",
       [](QZStatusList *s) { return CheckPairs(Pairs({ValueAssign(), KindAssign(0), KindAssign(0)}), s); },
       {191, 193}, 2},
      {"nested field failure",
       [](QZStatusList *s) {
         QZAssignFieldStruct f = GoodField();
         // The fault lies three levels down, in the field reference of an assignment in a pair.
         // The expected 194 and 193 show that the assignment between them adds nothing.
         f.tag = 3;
         return CheckPairs(Pairs({FieldAssign(f)}), s);
       },
       {194, 193}, 2},
  });
}

/* ---- parts of actions ---- */

int CheckSetFields(QZSetFieldsActionStruct a, QZStatusList *s) {
  int rc = ValidateQZSetFieldsAction(&a, s);
  // Releases the list alone: the rows set nothing else that owns memory, since the form and server
  // names are arrays inside the action.
  FreeQZFieldAssignList(&a.fieldList, QZ_FALSE);
  return rc;
}

QZPushFieldsActionStruct PushAction(std::vector<std::pair<QZAssignFieldStruct, QZAssignStruct>> items) {
  QZPushFieldsActionStruct a{};
  a.pushFieldsList.numItems = static_cast<QZULong32>(items.size());
  // The spare element keeps the array non-null for an empty list, as in Pairs.
  a.pushFieldsList.pushFieldsList = static_cast<QZPushFieldsStruct *>(std::calloc(items.size() + 1, sizeof(QZPushFieldsStruct)));
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The reference and the assignment are both taken over with all they point at, and CheckPush
    // releases them through the action.
    a.pushFieldsList.pushFieldsList[i].field = items[i].first;
    a.pushFieldsList.pushFieldsList[i].assign = items[i].second;
  }
  return a;
}

int CheckPush(QZPushFieldsActionStruct a, QZStatusList *s) {
  int rc = ValidateQZPushFieldsAction(&a, s);
  FreeQZPushFieldsActionStruct(&a, QZ_FALSE);
  return rc;
}

// Server and form are what a service call cannot do without. Both mappings stay empty, and the
// first service row expects that to pass.
QZSvcActionStruct Service() {
  QZSvcActionStruct v{};
  std::strcpy(v.serverName, "srv");
  std::strcpy(v.serviceSchema, "Svc Form");
  return v;
}

int CheckService(QZSvcActionStruct v, QZStatusList *s) {
  int rc = ValidateQZSvcActionStruct(&v, s);
  FreeQZSvcActionStruct(&v, QZ_FALSE);
  return rc;
}

// Valid in either context, with names filled in and no value pairs. The rows remove a name or add
// pairs.
QZCallGuideStruct Guide() {
  QZCallGuideStruct g{};
  std::strcpy(g.serverName, "srv");
  std::strcpy(g.guideName, "Guide");
  return g;
}

// The context is passed on because it changes the outcome: with an empty server name 6 fails with
// 159, while the filter context fills the name in. The rows use 5 for a filter and 6 for an active
// link.
int CheckGuide(QZCallGuideStruct g, int context, QZStatusList *s) {
  int rc = ValidateQZCallGuide(&g, context, s);
  FreeQZCallGuideStruct(&g, QZ_FALSE);
  return rc;
}

// The smallest window that passes. Mode 0 is written out because the rows below vary it.
QZOpenDlgStruct Window() {
  QZOpenDlgStruct w{};
  std::strcpy(w.serverName, "srv");
  std::strcpy(w.schemaName, "Form");
  w.windowMode = 0;
  return w;
}

int CheckWindow(QZOpenDlgStruct w, QZStatusList *s) {
  int rc = ValidateQZOpenDlgStruct(&w, s);
  FreeQZOpenDlgStruct(&w, QZ_FALSE);
  return rc;
}

TEST_F(ValidateAssign, SetFieldsPushFieldsSQLAndGoto) {
  // The SQL rows point at literals and call the validator directly, as a release would try to free
  // them. A goto accepts tags 1 to 4 at their edges. Value 0 is refused with 195 for tag 1, which
  // names a field, but passes for tag 2.
  RunTable({
      {"set fields", [](QZStatusList *s) { QZSetFieldsActionStruct a{}; a.fieldList = Pairs({ValueAssign()}); return CheckSetFields(a, s); }, {}, 0},
      {"set fields with empty list", [](QZStatusList *s) { QZSetFieldsActionStruct a{}; return CheckSetFields(a, s); }, {192}, 2},
      {"set fields form of 255",
       [](QZStatusList *s) {
         QZSetFieldsActionStruct a{};
         a.fieldList = Pairs({ValueAssign()});
         FillName(a.schemaName, 254);
         // Index 254 is the 255th byte, one more than the 254 that the next row uses for a good
         // form name.
         a.schemaName[254] = 'n';
         std::memset(a.serverName, 0, sizeof a.serverName);
         int rc = CheckSetFields(a, s);
         return rc;
       },
       {103}, 2},
      {"set fields server of 65 after a good form",
       [](QZStatusList *s) {
         QZSetFieldsActionStruct a{};
         a.fieldList = Pairs({ValueAssign()});
         // The form is kept at its longest valid length. Form and server share the number 103, so
         // a valid form makes sure that the server caused it.
         FillName(a.schemaName, 254);
         FillName(a.serverName, 64);
         a.serverName[64] = 's';  /* 65 bytes and no terminator inside */
         return CheckSetFields(a, s);
       },
       {103}, 2},
      {"push fields", [](QZStatusList *s) { return CheckPush(PushAction({{GoodField(), ValueAssign()}}), s); }, {}, 0},
      {"push fields empty", [](QZStatusList *s) { return CheckPush(PushAction({}), s); }, {192}, 2},
      {"push field with bad reference",
       [](QZStatusList *s) {
         QZAssignFieldStruct f = GoodField();
         // The second item has a bad reference and a bad assignment. Only 260 and the list's 193
         // are expected, so the reference is checked before its assignment.
         f.multiMatchOption = 0;
         return CheckPush(PushAction({{GoodField(), ValueAssign()}, {f, KindAssign(0)}}), s);
       },
       {260, 193}, 2},
      {"push field with bad assignment",
       [](QZStatusList *s) { return CheckPush(PushAction({{GoodField(), KindAssign(0)}}), s); },
       {191, 193}, 2},
      {"SQL", [](QZStatusList *s) { QZSQLStruct q{}; q.sqlCommand = const_cast<char *>("x"); return ValidateQZSQLStruct(&q, s); }, {}, 0},
      {"SQL empty", [](QZStatusList *s) { QZSQLStruct q{}; q.sqlCommand = const_cast<char *>(""); return ValidateQZSQLStruct(&q, s); }, {261}, 2},
      {"SQL null", [](QZStatusList *s) { return ValidateQZSQLStruct(nullptr, s); }, {195}, 2},
      {"goto tag 0", [](QZStatusList *s) { QZGotoActionStruct g{0, 5}; return ValidateQZGotoActionStruct(&g, s); }, {8724}, 2},
      {"goto tag 5", [](QZStatusList *s) { QZGotoActionStruct g{5, 5}; return ValidateQZGotoActionStruct(&g, s); }, {8724}, 2},
      {"goto from field 0", [](QZStatusList *s) { QZGotoActionStruct g{1, 0}; return ValidateQZGotoActionStruct(&g, s); }, {195}, 2},
      {"goto from a field", [](QZStatusList *s) { QZGotoActionStruct g{1, 7}; return ValidateQZGotoActionStruct(&g, s); }, {}, 0},
      {"goto absolute 0", [](QZStatusList *s) { QZGotoActionStruct g{2, 0}; return ValidateQZGotoActionStruct(&g, s); }, {}, 0},
      {"goto back", [](QZStatusList *s) { QZGotoActionStruct g{4, 1}; return ValidateQZGotoActionStruct(&g, s); }, {}, 0},
      {"goto null", [](QZStatusList *s) { return ValidateQZGotoActionStruct(nullptr, s); }, {195}, 2},
  });
}

TEST_F(ValidateAssign, ServiceGuidesAndWait) {
  // Limits are tested one byte apart: 128 and 129 for a label, 64 and 65 for a wait title. An
  // empty server gives 159 in both the service and the active-link guide, while a missing service
  // form gives 151 and a missing guide name 8722.
  RunTable({
      {"service with empty mappings", [](QZStatusList *s) { return CheckService(Service(), s); }, {}, 0},
      {"service null", [](QZStatusList *s) { return ValidateQZSvcActionStruct(nullptr, s); }, {399}, 2},
      {"service without server", [](QZStatusList *s) { QZSvcActionStruct v = Service(); v.serverName[0] = 0; return CheckService(v, s); }, {159}, 2},
      {"service server of 65",
       [](QZStatusList *s) { QZSvcActionStruct v = Service(); FillName(v.serverName, 64); v.serverName[64] = 'x'; return CheckService(v, s); },
       {103}, 2},
      {"service without form", [](QZStatusList *s) { QZSvcActionStruct v = Service(); v.serviceSchema[0] = 0; return CheckService(v, s); }, {151}, 2},
      {"service bad output mapping",
       [](QZStatusList *s) {
         QZSvcActionStruct v = Service();
         v.inputFieldMapping = Pairs({ValueAssign()});
         // The input mapping is valid, so the 191 and 193 can only come from the output mapping,
         // which has to be checked as well.
         v.outputFieldMapping = Pairs({KindAssign(0)});
         return CheckService(v, s);
       },
       {191, 193}, 2},
      {"filter guide", [](QZStatusList *s) { return CheckGuide(Guide(), 5, s); }, {}, 0},
      {"guide null", [](QZStatusList *s) { return ValidateQZCallGuide(nullptr, 5, s); }, {8721}, 2},
      {"active-link guide without server",
       [](QZStatusList *s) { QZCallGuideStruct g = Guide(); g.serverName[0] = 0; return CheckGuide(g, 6, s); },
       {159}, 2},
      {"guide without name", [](QZStatusList *s) { QZCallGuideStruct g = Guide(); g.guideName[0] = 0; return CheckGuide(g, 6, s); }, {8722}, 2},
      {"guide name unterminated",
       [](QZStatusList *s) { QZCallGuideStruct g = Guide(); std::memset(g.guideName, 'g', sizeof g.guideName); return CheckGuide(g, 6, s); },
       {103}, 2},
      {"sample server of 65",
       [](QZStatusList *s) { QZCallGuideStruct g = Guide(); std::memset(g.sampleServer, 's', sizeof g.sampleServer); return CheckGuide(g, 6, s); },
       {103}, 2},
      {"input pairs decide over a bad sample",
       [](QZStatusList *s) {
         QZCallGuideStruct g = Guide();
         // One valid input pair settles the result: the sample server filled below would give 103
         // by itself, as the row about it shows.
         g.inputValueFieldPairs = Pairs({ValueAssign()});
         std::memset(g.sampleServer, 's', sizeof g.sampleServer);
         return CheckGuide(g, 6, s);
       },
       {}, 0},
      {"output pairs checked when no input pairs",
       [](QZStatusList *s) {
         QZCallGuideStruct g = Guide();
         // The input pairs are left empty here, so the validation goes on to the output pairs.
         g.outputValueFieldPairs = Pairs({KindAssign(0)});
         return CheckGuide(g, 6, s);
       },
       {191, 193}, 2},
      {"label of 128 bytes",
       [](QZStatusList *s) { QZGotoGuideLabelStruct l{Text(128)}; int rc = ValidateQZGotoGuideLabel(&l, s); std::free(l.label); return rc; },
       {}, 0},
      {"label of 129 bytes",
       [](QZStatusList *s) { QZGotoGuideLabelStruct l{Text(129)}; int rc = ValidateQZGotoGuideLabel(&l, s); std::free(l.label); return rc; },
       {8723}, 2},
      {"label missing", [](QZStatusList *s) { QZGotoGuideLabelStruct l{nullptr}; return ValidateQZGotoGuideLabel(&l, s); }, {8723}, 2},
      {"wait title of 64 bytes",
       [](QZStatusList *s) { QZWaitStruct w{Text(64)}; int rc = ValidateQZWait(&w, s); std::free(w.continueButtonTitle); return rc; },
       {}, 0},
      {"wait title of 65 bytes",
       [](QZStatusList *s) { QZWaitStruct w{Text(65)}; int rc = ValidateQZWait(&w, s); std::free(w.continueButtonTitle); return rc; },
       {8725}, 2},
      {"wait title empty", [](QZStatusList *s) { QZWaitStruct w{const_cast<char *>("")}; return ValidateQZWait(&w, s); }, {8725}, 2},
  });
}

TEST_F(ValidateAssign, FilterGuideWithoutServerRunsOnItsOwnServer) {
  // Validated directly, because CheckGuide works on a copy and the rewritten server name would be
  // lost. The guide has no pairs, so it owns nothing that needs a release.
  QZCallGuideStruct g = Guide();
  g.serverName[0] = '\0';
  EXPECT_EQ(ValidateQZCallGuide(&g, QZ_CALL_GUIDE_CONTEXT_FILTER, &status_), 0);
  // The empty name is replaced in place and no message is added, where an active-link guide fails
  // with 159.
  EXPECT_STREQ(g.serverName, "@");
  EXPECT_EQ(status_.numItems, 0u);
}

TEST_F(ValidateAssign, OpenWindow) {
  // Many rows set window mode 99 as a second fault. When 118 is missing from their result, the
  // member named in the row was checked first. Modes 0 and 11 pass, while -1 and 99 do not.
  RunTable({
      {"window", [](QZStatusList *s) { return CheckWindow(Window(), s); }, {}, 0},
      {"null", [](QZStatusList *s) { return ValidateQZOpenDlgStruct(nullptr, s); }, {8720}, 2},
      {"no server", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.serverName[0] = 0; return CheckWindow(w, s); }, {159}, 2},
      {"no form", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.schemaName[0] = 0; return CheckWindow(w, s); }, {151}, 2},
      {"input pairs decide over window mode 99",
       [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.windowMode = 99; w.inputValueFieldPairs = Pairs({ValueAssign()}); return CheckWindow(w, s); },
       {}, 0},
      {"window mode 99", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.windowMode = 99; return CheckWindow(w, s); }, {118}, 2},
      {"window mode -1", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.windowMode = -1; return CheckWindow(w, s); }, {118}, 2},
      {"window mode 11", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.windowMode = 11; return CheckWindow(w, s); }, {}, 0},
      {"query decides", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.query.operation = 9; w.windowMode = 99; return CheckWindow(w, s); }, {142}, 2},
      {"sort list decides",
       [](QZStatusList *s) {
         QZOpenDlgStruct w = Window();
         w.windowMode = 99;
         // The count matches the single element allocated below, and CheckWindow frees the array
         // with the window.
         w.sortOrderList.numItems = 1;
         w.sortOrderList.sortList = static_cast<QZSortStruct *>(std::calloc(1, sizeof(QZSortStruct)));
         w.sortOrderList.sortList[0].fieldId = 1;
         // Sort order 0 is refused with 153, and the list adds 152. The mode 99 set above goes
         // unreported, so the sort list comes before it.
         w.sortOrderList.sortList[0].sortOrder = 0;
         return CheckWindow(w, s);
       },
       {153, 152}, 2},
      {"message type 6", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.msg.messageType = 6; return CheckWindow(w, s); }, {137}, 2},
      {"message text of 256", [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.msg.messageText = Text(256); return CheckWindow(w, s); }, {291}, 2},
      {"target location of 255 bytes",
       [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.targetLocation = Text(255); return CheckWindow(w, s); }, {}, 0},
      {"target location of 256 bytes",
       [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.targetLocation = Text(256); return CheckWindow(w, s); }, {559}, 2},
      {"message type before window mode",
       [](QZStatusList *s) { QZOpenDlgStruct w = Window(); w.msg.messageType = 9; w.windowMode = 99; return CheckWindow(w, s); },
       {137}, 2},
  });
}

/* ---- automation ---- */

QZCOMMethodStruct Method(const char *name, const char *iid) {
  // Name and interface id are heap copies or null. The method value and the parameter list stay
  // zeroed, which passes.
  QZCOMMethodStruct m{};
  m.methodName = name == nullptr ? nullptr : Text(name);
  m.methodIId = iid == nullptr ? nullptr : Text(iid);
  return m;
}

// Sets the value type without a value behind it. The type is not checked here, so rows can pass 9
// to get 8706.
QZCOMMethodParmStruct Parm(const char *name, QZULong32 valueType) {
  QZCOMMethodParmStruct p{};
  p.parmName = name == nullptr ? nullptr : Text(name);
  p.parmValue.valueType = valueType;
  return p;
}

// Fills any of the counted lists. items is a reference to the list's own array pointer, so the
// assignment reaches the structure. A braced list as the last argument takes no part in deducing
// E, which then comes from items. The elements are taken over as in Pairs.
template <class L, class E>
void SetList(L &list, E *&items, std::vector<E> elems) {
  list.numItems = static_cast<QZULong32>(elems.size());
  items = static_cast<E *>(std::calloc(elems.size() + 1, sizeof(E)));
  for (std::size_t i = 0; i < elems.size(); ++i) items[i] = elems[i];
}

QZAutomationStruct Automation(std::vector<QZCOMMethodStruct> methods) {
  QZAutomationStruct a{};
  // All three texts come from the heap, so a row can free one and replace it with a text of
  // another length.
  a.autoServerName = Text("Word.Application");
  a.action = Text("Open");
  a.clsId = Text("{000209FF-0000-0000-C000-000000000046}");
  SetList(a.methodList, a.methodList.cOMMethodList, methods);
  return a;
}

int CheckAutomation(QZAutomationStruct a, QZStatusList *s) {
  int rc = ValidateQZAutomationStruct(&a, s);
  // Frees the texts and the method list with everything in it, including a text that a row has
  // swapped in.
  FreeQZAutomationStruct(&a, QZ_FALSE);
  return rc;
}

int CheckMethod(QZCOMMethodStruct m, QZStatusList *s) {
  // QZ_FALSE means that the method must be present. With the same flag a null method gives 8711.
  int rc = ValidateQZCOMMethodStruct(&m, QZ_FALSE, s);
  FreeQZCOMMethodStruct(&m, QZ_FALSE);
  return rc;
}

TEST_F(ValidateAssign, AutomationActions) {
  // The inner number comes first again: an empty method name gives 8710 and then 8709 from the
  // list, and a bad parameter gives its own number and then 8714. The flag of the list validators
  // decides about empty lists: QZ_FALSE refuses with 8712, QZ_TRUE accepts. A count without an
  // array is refused with 165 even with QZ_TRUE.
  RunTable({
      {"automation", [](QZStatusList *s) { return CheckAutomation(Automation({Method("Open", "iid")}), s); }, {}, 0},
      {"null", [](QZStatusList *s) { return ValidateQZAutomationStruct(nullptr, s); }, {8704}, 2},
      {"server name of 1025",
       [](QZStatusList *s) { QZAutomationStruct a = Automation({Method("m", "i")}); std::free(a.autoServerName); a.autoServerName = Text(1025); return CheckAutomation(a, s); },
       {8707}, 2},
      {"server name of 1024",
       [](QZStatusList *s) { QZAutomationStruct a = Automation({Method("m", "i")}); std::free(a.autoServerName); a.autoServerName = Text(1024); return CheckAutomation(a, s); },
       {}, 0},
      {"action of 2001",
       [](QZStatusList *s) { QZAutomationStruct a = Automation({Method("m", "i")}); std::free(a.action); a.action = Text(2001); return CheckAutomation(a, s); },
       {8715}, 2},
      {"class id of 129",
       [](QZStatusList *s) { QZAutomationStruct a = Automation({Method("m", "i")}); std::free(a.clsId); a.clsId = Text(129); return CheckAutomation(a, s); },
       {8708}, 2},
      {"no methods", [](QZStatusList *s) { return CheckAutomation(Automation({}), s); }, {8705}, 2},
      {"method with empty name", [](QZStatusList *s) { return CheckAutomation(Automation({Method("m", "i"), Method("", "i")}), s); }, {8710, 8709}, 2},
      {"method with empty interface id", [](QZStatusList *s) { return CheckMethod(Method("m", ""), s); }, {8708}, 2},
      {"method null", [](QZStatusList *s) { return ValidateQZCOMMethodStruct(nullptr, QZ_FALSE, s); }, {8711}, 2},
      {"method value of unknown type",
       [](QZStatusList *s) { QZCOMMethodStruct m = Method("m", "i"); m.methodValue.valueType = 3; return CheckMethod(m, s); },
       {8706}, 2},
      {"method value that fails records only 8706",
       [](QZStatusList *s) {
         QZCOMMethodStruct m = Method("m", "i");
         m.methodValue.valueType = 2;
         // Data type 44 gives 110 inside an assignment. Here the value check keeps silent and the
         // method reports 8706 in its place.
         m.methodValue.u.value.dataType = 44;
         return CheckMethod(m, s);
       },
       {8706}, 2},
      {"method without parameters passes",
       [](QZStatusList *s) { return CheckMethod(Method("m", "i"), s); }, {}, 0},
      {"parameter without name",
       [](QZStatusList *s) { QZCOMMethodStruct m = Method("m", "i"); SetList(m.parameterList, m.parameterList.cOMMethodParmList, {Parm("p", 1), Parm(nullptr, 0)}); return CheckMethod(m, s); },
       {8707, 8714}, 2},
      {"parameter value of unknown type",
       [](QZStatusList *s) { QZCOMMethodStruct m = Method("m", "i"); SetList(m.parameterList, m.parameterList.cOMMethodParmList, {Parm("p", 9)}); return CheckMethod(m, s); },
       {8706, 8714}, 2},
      {"required parameter list empty",
       [](QZStatusList *s) { QZCOMMethodParmList l{}; return ValidateQZCOMMethodParmList(&l, QZ_FALSE, s); }, {8712}, 2},
      {"parameter list without array",
       [](QZStatusList *s) { QZCOMMethodParmList l{2, nullptr}; return ValidateQZCOMMethodParmList(&l, QZ_TRUE, s); }, {165}, 2},
      {"method list empty but allowed",
       [](QZStatusList *s) { QZCOMMethodList l{}; return ValidateQZCOMMethodList(&l, QZ_TRUE, s); }, {}, 0},
      {"parameter null", [](QZStatusList *s) { return ValidateQZCOMMethodParmStruct(nullptr, QZ_FALSE, s); }, {8713}, 2},
  });
}

TEST_F(ValidateAssign, COMValuesRecordNothingExceptALongInterfaceId) {
  // On the stack and reused for each step, with one member changed at a time.
  QZCOMValueStruct v{};
  v.valueType = 2;
  v.u.value.dataType = 44;
  EXPECT_EQ(ValidateQZCOMValueStruct(&v, QZ_FALSE, &status_), 2);
  v.valueType = 3;
  // The message number itself is the return value and nothing is recorded, unlike the usual 2. The
  // method and parameter rows above show 8706 in the list, so there it is recorded by the caller.
  EXPECT_EQ(ValidateQZCOMValueStruct(&v, QZ_FALSE, &status_), 8706);
  v.valueType = 1;
  EXPECT_EQ(ValidateQZCOMValueStruct(&v, QZ_FALSE, &status_), 0);
  // Checked after the first three calls, two of which failed, and before the one that does record
  // an entry.
  EXPECT_EQ(status_.numItems, 0u);
  v.valueIId = Text(129);
  EXPECT_EQ(ValidateQZCOMValueStruct(&v, QZ_FALSE, &status_), 2);
  EXPECT_EQ(Added(), std::vector<long>{8708});
  // The interface id is the one text this value owns, so it is freed by hand.
  std::free(v.valueIId);
}

TEST_F(ValidateAssign, LengthsAreMeasuredInTheServerCodeSet) {
  /* 200 bytes of Windows-1252 become 400 bytes of UTF-8. */
  session_->clientCodeSet = 0;
  // The two code sets have to differ, or no conversion would take place and the 200 bytes would
  // stay within the limit of 255.
  session_->serverCodeSet = 65;
  QZAssignStruct a = ProcessAssign(Text(200, '\xE9'));
  EXPECT_EQ(ValidateQZAssignStruct(&a, &status_), 2);
  // 400 converted bytes are over 255, so the process fails although the text as given would fit.
  EXPECT_EQ(Added(), std::vector<long>{117});
  FreeQZAssignStruct(&a, QZ_FALSE);

  /* Byte limits ("longer than 128 bytes") do not convert. */
  ClearStatus();
  // Converted in the same way these 100 bytes would be 200, over the limit of 128. The label
  // passes, so its bytes are counted as they stand.
  QZGotoGuideLabelStruct l{Text(100, '\xE9')};
  EXPECT_EQ(ValidateQZGotoGuideLabel(&l, &status_), 0);
  std::free(l.label);
}

TEST_F(ValidateAssign, WithoutSessionNoLengthIsReported) {
  // A zeroed control structure, passed on in the next line so that the validation below runs
  // without a session.
  QZControlStruct none{};
  GetSessionControlBlockPtr(&none, nullptr);
  // 1000 bytes are far over the limit of 255 and would give 117 with a session. Without one the
  // length is not judged and the result is 0.
  QZAssignStruct a = ProcessAssign(Text(1000));
  EXPECT_EQ(ValidateQZAssignStruct(&a, &status_), 0);
  FreeQZAssignStruct(&a, QZ_FALSE);
}

}  // namespace
