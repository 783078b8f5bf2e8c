/*
 * The field calls against the fake host: slot sequences, the masks bit by
 * bit, the value checks, the per-field arrays and masks of the
 * multiple-field calls (with counts that differ, and with 486 fields), and
 * every allocation of a call failing in turn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/qz_alloc.h"
#include "definition_shape.h"
#include "definition_test.h"
#include "field_outputs.h"

namespace {

/* Field definitions that touch every part of a set or create request. */
struct FieldArguments {
  // Empty braces zero each struct, so any member the constructor leaves alone reaches the call as
  // 0 or null and not as stack garbage.
  QZFieldMappingStruct map{};
  QZValueStruct text{};
  QZPermissionStruct permission{3, 1};
  // The list points at the member above, inside the same object. A copy would still point into the
  // original, so the tests use each object in place, as a local or as a temporary that lives until
  // its call has returned.
  QZPermissionList permissions{1, &permission};
  QZFieldLimitStruct limit{};
  QZPropStruct prop{};
  QZDisplayInstanceStruct instance{};
  QZDisplayInstanceList display{};
  // These are members and not literals because Set passes option, mode and field option by
  // pointer, where null means unchanged. A pointer to fieldOption's 0 therefore still counts as a
  // change and sets its mask bit.
  QZULong32 option = 2, mode = 1, fieldOption = 0;
  FieldArguments() {
    map.fieldType = 1;
    text.dataType = QZ_DATA_TYPE_CHAR;
    // The struct wants a writable pointer, hence the cast. The literal belongs to the program, so
    // nothing may write to it or release it, and FieldArguments has no destructor.
    text.u.charVal = const_cast<char *>("default");
    limit.dataType = QZ_DATA_TYPE_CHAR;
    limit.u.charLimits.maxLength = 40;
    limit.u.charLimits.pattern = const_cast<char *>("[a-z]*");
    prop.prop = 20;
    prop.value.dataType = QZ_DATA_TYPE_INTEGER;
    instance.vui = 536870912;
    instance.props = {1, &prop};
    // The common list and the single instance share one property. That works because these are
    // inputs which the object keeps owning throughout the call.
    display.commonProps = {1, &prop};
    display.numItems = 1;
    display.dInstanceList = &instance;
  }
  // Gives all twelve optional arguments, so a served call must show mask 4095, the twelve low bits
  // (4096 - 1). The 0 before the status is the options word, which would add bits above those
  // twelve.
  int Set(QZIControlStruct *control, QZStatusList *status) {
    return QZISetField(control, "Form", 536870913, "Name", &map, &option, &mode, &fieldOption, &text, &permissions,
                       &limit, &display, "help", "Owner", "diary", 0, status);
  }
  // The id is read and written: 0 lets the host choose one, while another value is kept. The
  // default text and the field type must agree, and here both are character. Owner and diary stay
  // null and show up as empty text in the host's record.
  int Create(QZIControlStruct *control, QZStatusList *status, QZInternalId *id) {
    return QZICreateField(control, "Form", id, 1, "Name", &map, QZ_DATA_TYPE_CHAR, option, mode, 0, &text,
                          &permissions, &limit, &display, "help", nullptr, nullptr, status);
  }
};

/* Parallel lists of a multiple-field call over `n` fields. */
struct FieldLists {
  // The vectors own the storage, and the list structs below merely view it. Writing to an element,
  // as in helps[1] = "h", is seen through the views at once. A change of size needs Bind again.
  std::vector<QZInternalId> ids;
  std::vector<QZBoolean> reserved;
  std::vector<QZULong32> types, options, modes, fieldOptions;
  std::vector<char *> names, helps;
  QZInternalIdList idList{};
  QZBooleanList reservedList{};
  QZUnsignedIntList typeList{}, optionList{}, modeList{}, fieldOptionList{};
  QZNamePtrList nameList{};
  QZTextStringList helpList{};
  explicit FieldLists(size_t n) {
    for (size_t i = 0; i < n; ++i) {
      // Ids count up from 536870913, so the field at index 1 is 536870914. The tests look for that
      // number as the text of a message about the second field.
      ids.push_back(static_cast<QZInternalId>(536870913 + i));
      reserved.push_back(0);
      types.push_back(QZ_DATA_TYPE_CHAR);
      options.push_back(1);
      modes.push_back(1);
      fieldOptions.push_back(0);
      // A null name or help text stands for a field that has none. A test fills in just the
      // entries it is about.
      names.push_back(nullptr);
      helps.push_back(nullptr);
    }
    Bind();
  }
  // Takes count and address anew from every vector. After a pop_back the count would otherwise
  // still include the removed entry, and after growth the address could point to released memory.
  void Bind() {
    idList = {static_cast<QZULong32>(ids.size()), ids.data()};
    reservedList = {static_cast<QZULong32>(reserved.size()), reserved.data()};
    typeList = {static_cast<QZULong32>(types.size()), types.data()};
    optionList = {static_cast<QZULong32>(options.size()), options.data()};
    modeList = {static_cast<QZULong32>(modes.size()), modes.data()};
    fieldOptionList = {static_cast<QZULong32>(fieldOptions.size()), fieldOptions.data()};
    nameList = {static_cast<QZULong32>(names.size()), names.data()};
    helpList = {static_cast<QZULong32>(helps.size()), helps.data()};
  }
  // The id list goes in as a non-const pointer, because a successful call puts an array of its own
  // in place of the vector's. The caller then has to release that array with FreeQZInternalIdList,
  // but must leave the vector's own array alone.
  int Create(QZIControlStruct *control, QZStatusList *status, const QZValuePtrList *defaults = nullptr,
             const QZFieldLimitPtrList *limits = nullptr) {
    return QZICreateMultipleFields(control, "Form", &idList, &reservedList, &nameList, nullptr, &typeList,
                                   &optionList, &modeList, &fieldOptionList, defaults, nullptr, limits, nullptr,
                                   &helpList, nullptr, nullptr, status);
  }
  // Sends ids, names and help texts, plus defaults and limits if given; the other vectors play no
  // part in a set. The out list receives one status list for each field and is the caller's to
  // release.
  int Set(QZIControlStruct *control, QZStatusList *status, QZStatusListList *out,
          const QZValuePtrList *defaults = nullptr, const QZFieldLimitPtrList *limits = nullptr) {
    return QZISetMultipleFields(control, "Form", &idList, &nameList, nullptr, nullptr, nullptr, nullptr, defaults,
                                nullptr, limits, nullptr, &helpList, nullptr, nullptr, nullptr, out, status);
  }
};

// The derived class adds nothing. It gives these tests a suite name of their own on top of the
// shared fixture.
class DefinitionFields : public DefinitionTest {};

TEST_F(DefinitionFields, SlotSequencesServedAndFailed) {
  // Each row holds a name, the call, the host slots expected in order, the call's own slot and a
  // flag. Calls with a control record bracket their slot with 322 and 323, and those that change
  // definitions ask 482 first with the same call number: 482(13), then 322(1,13), 340, 323(1). The
  // workflow calls use a single slot and have the flag false.
  RunSequences({
      {"QZIGetField", [](QZIControlStruct *c, QZStatusList *s) { return FieldOut().Get(c, s, All(9)); },
       {"322(1,12)", "339", "323(1)"}, 339, true},
      {"QZIWfGetField",
       [](QZIControlStruct *, QZStatusList *s) { return FieldOut().Get(nullptr, s, All(9), 1, true); }, {"496"}, 496,
       false},
      {"QZISetField", [](QZIControlStruct *c, QZStatusList *s) { return FieldArguments().Set(c, s); },
       {"482(13)", "322(1,13)", "340", "323(1)"}, 340, true},
      {"QZICreateField",
       [](QZIControlStruct *c, QZStatusList *s) {
         // Starting from 0 asks the host to choose the id, so the row needs no id that is already
         // in use.
         QZInternalId id = 0;
         return FieldArguments().Create(c, s, &id);
       },
       {"482(14)", "322(1,14)", "341", "323(1)"}, 341, true},
      {"QZIDeleteField", [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteField(c, "Form", 8, 2, s); },
       {"482(43)", "322(1,43)", "342", "323(1)"}, 342, true},
      {"QZIGetListField",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZInternalIdList ids{};
         int rc = QZIGetListField(c, "Form", 1, 0, &ids, s);
         // Runs whether the call was served or failed. The list began zeroed, so there is nothing
         // to release if it was never filled. QZ_FALSE is passed because the list struct itself
         // lives on the stack.
         FreeQZInternalIdList(&ids, QZ_FALSE);
         return rc;
       },
       {"322(1,15)", "343", "323(1)"}, 343, true},
      {"QZIWfGetListField",
       [](QZIControlStruct *, QZStatusList *s) {
         QZInternalIdList ids{};
         int rc = QZIWfGetListField("Form", 1, 0, &ids, s);
         FreeQZInternalIdList(&ids, QZ_FALSE);
         return rc;
       },
       {"498"}, 498, false},
      {"QZIGetListFieldName",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameList names{};
         int rc = QZIGetListFieldName(c, "ext_table", &names, s);
         FreeQZNameList(&names, QZ_FALSE);
         return rc;
       },
       {"322(1,60)", "344", "323(1)"}, 344, true},
      {"QZIGetMultipleFields",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleFieldsOut().Get(c, s, All(16)); },
       {"322(1,79)", "345", "323(1)"}, 345, true},
      {"QZICreateMultipleFields",
       [](QZIControlStruct *c, QZStatusList *s) {
         FieldLists lists(2);
         int rc = lists.Create(c, s);
         // A failed call leaves the vector's array in the list, and releasing that here would free
         // it a second time when the vector dies. A different address means the call has put in
         // its own array, which must be released.
         if (lists.idList.internalIdList != lists.ids.data()) FreeQZInternalIdList(&lists.idList, QZ_FALSE);
         return rc;
       },
       {"482(151)", "322(1,151)", "454", "323(1)"}, 454, true},
      {"QZISetMultipleFields",
       [](QZIControlStruct *c, QZStatusList *s) {
         FieldLists lists(2);
         // Gives the second field something to change, while the first one has neither a name nor
         // a help text.
         lists.helps[1] = const_cast<char *>("h");
         QZStatusListList out{};
         int rc = lists.Set(c, s, &out);
         FreeQZStatusListList(&out, QZ_FALSE);
         return rc;
       },
       {"482(152)", "322(1,152)", "455", "323(1)"}, 455, true},
      {"QZIDeleteMultipleFields",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteMultipleFields(c, "Form", nullptr, 1, s); },
       {"482(56)", "322(1,56)", "381", "323(1)"}, 381, true},
  });
}

TEST_F(DefinitionFields, WantedOutputMasksBitByBit) {
  // Each pass offers a single output place. The want list and the mask table share one order, so
  // index i picks both the place and the bit expected for it.
  for (size_t i = 0; i < 9; ++i) {
    FieldOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(9, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetFieldMask[i].bit) << qzi::kGetFieldMask[i].name;
    // Name, data type, field option and timestamp have no bit in the table. They are checked in
    // each pass to show that they arrive whichever place was given.
    EXPECT_STREQ(out.name, "Field 536870913");
    EXPECT_EQ(out.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
    EXPECT_EQ(out.fieldOption, 3u);
    EXPECT_EQ(out.timestamp, 77);
  }
  for (size_t i = 0; i < 16; ++i) {
    MultipleFieldsOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(16, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetMultipleFieldsMask[i].bit) << qzi::kGetMultipleFieldsMask[i].name;
    // The exist list covers both fields in each of the sixteen passes, whichever place was given.
    EXPECT_EQ(out.exist.numItems, 2u);
  }
}

TEST_F(DefinitionFields, GetFieldOutputs) {
  // A field kept without a name goes by its id; without a display place the
  // reply's display instances are released (the sanitizer build checks).
  FieldOut out;
  std::vector<bool> want = All(9);
  // Index 4 is the display place in the mask table's order.
  want[4] = false;
  ASSERT_EQ(out.Get(&control_, Fresh(), want, 8), 0);
  EXPECT_STREQ(out.name, "8");
  EXPECT_STREQ(out.defaultVal.u.charVal, "default");
  EXPECT_EQ(out.limit.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_CHAR));
  EXPECT_STREQ(out.limit.u.charLimits.pattern, "[0-9]*");
  EXPECT_STREQ(out.help, "field help");
  EXPECT_STREQ(out.diary, "field diary");
  FieldOut all;
  // The workflow variant takes no control record, so null is passed and the host sees control 0.
  // With nine places given the mask is 511, which is 512 - 1.
  ASSERT_EQ(all.Get(nullptr, Fresh(), All(9), 1, true), 0);
  EXPECT_EQ(Seen(), "get field Form id 1 mask 511 control 0");
  ASSERT_EQ(all.display.numItems, 1u);
  EXPECT_EQ(all.display.dInstanceList[0].props.numItems, 1u);
  MultipleFieldsOut many;
  ASSERT_EQ(many.Get(&control_, Fresh(), All(16)), 0);
  ASSERT_EQ(many.limits.numItems, 2u);
  // The second field's limit is a table limit with a qualifier nested inside. Reading its
  // operation shows that the nested part came across with the array.
  EXPECT_EQ(many.limits.fieldLimitList[1].u.tableLimits.qualifier.operation, QZ_COND_OP_REL_OP);
  EXPECT_STREQ(many.defaults.valueList[1].u.charVal, "second default");
  EXPECT_STREQ(many.helps.textStringList[1], "help 2");
  MultipleFieldsOut none;
  // With false as the last argument the call is refused. A status entry reads as return code,
  // message number and appended text, so "2:292:" goes with the returned 2 and carries no text.
  EXPECT_EQ(none.Get(&control_, Fresh(), All(16), nullptr, false), 2);
  EXPECT_EQ(Status(), Log{"2:292:"});
}

TEST_F(DefinitionFields, SetFieldMasksAndChecks) {
  // A character default without its text clears the default: bit 8 with
  // the null value.
  QZValueStruct empty{};
  empty.dataType = QZ_DATA_TYPE_CHAR;
  ASSERT_EQ(QZISetField(&control_, "Form", 1, nullptr, nullptr, nullptr, nullptr, nullptr, &empty, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, 0, Fresh()),
            0);
  EXPECT_EQ(LastMask(), 8u);
  // The null value is printed as its data type 0 alone. The blanks on both sides keep the search
  // from matching a value that carries text, such as "4:default".
  EXPECT_NE(Seen().find(" default 0 "), std::string::npos) << Seen();
  ASSERT_EQ(QZISetField(&control_, "Form", 1, "N", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, 3, Fresh()),
            0);
  // The name sets bit 1. The options word 3 is moved up past the twelve argument bits: its 1
  // becomes 4096 and its 2 becomes 8192.
  EXPECT_EQ(LastMask(), 1u | 4096u | 8192u);
  FieldArguments a;
  ASSERT_EQ(a.Set(&control_, Fresh()), 0);
  EXPECT_EQ(Seen(),
            "set field Form id 536870913 mask 4095 name Name map 1 option 2 mode 1 field option 0 default 4:default "
            "permissions 1 limit 4:[a-z]* display 1/1 help help owner Owner diary diary");
  // Drops the calls recorded so far, so that the empty log expected at the end speaks for the
  // refused calls alone.
  host_->log.clear();
  // At 256 characters a character default is refused with message 180. The string must outlive the
  // loop, since tooLong points into it.
  const std::string longText(256, 'x');
  QZValueStruct tooLong{};
  tooLong.dataType = QZ_DATA_TYPE_CHAR;
  tooLong.u.charVal = const_cast<char *>(longText.c_str());
  const QZULong32 five = 5, three = 3;
  // Null pointers mean that the argument is not given. Each row after the first gives a single bad
  // argument, so the message can come from that one check and no other.
  struct Case {
    const QZULong32 *option;
    const QZULong32 *mode;
    const QZValueStruct *value;
    Log status;
  } cases[] = {
      {nullptr, nullptr, nullptr, {"1:54:"}},
      {&five, nullptr, nullptr, {"2:118:"}},
      {nullptr, &three, nullptr, {"2:119:"}},
      {nullptr, nullptr, &tooLong, {"2:180:"}},
  };
  for (const Case &c : cases) {
    // The options word is 1 in each row, yet the first row still gets warning 54. An option bit
    // alone does not count as a change.
    QZISetField(&control_, "Form", 1, nullptr, nullptr, c.option, c.mode, nullptr, c.value, nullptr, nullptr,
                nullptr, nullptr, nullptr, nullptr, 1, Fresh());
    EXPECT_EQ(Status(), c.status);
  }
  // Both the warning and the three errors are settled before the host is asked, so not even the
  // cache permission slot 482 appears.
  EXPECT_TRUE(host_->Calls().empty());
}

TEST_F(DefinitionFields, CreateFieldChecks) {
  QZValueStruct integer{};
  integer.dataType = QZ_DATA_TYPE_INTEGER;
  QZValueStruct keyword{};
  keyword.dataType = QZ_DATA_TYPE_KEYWORD;
  const std::string text256(256, 'y');
  QZValueStruct longText{};
  longText.dataType = QZ_DATA_TYPE_CHAR;
  longText.u.charVal = const_cast<char *>(text256.c_str());
  // Each of the first seven rows breaks one rule and keeps the rest valid. An integer default
  // gives 111 for a table field, which the row has without any limit, but 166 for a character
  // field, where the types merely differ. The last row shows that a keyword default passes for a
  // character field.
  struct Case {
    bool withId;
    QZULong32 type, option, mode;
    const QZValueStruct *value;
    Log status;
  } cases[] = {
      {false, QZ_DATA_TYPE_CHAR, 1, 1, nullptr, {"2:178:"}},
      {true, 44, 1, 1, nullptr, {"2:110:"}},
      {true, QZ_DATA_TYPE_CHAR, 0, 1, nullptr, {"2:118:"}},
      {true, QZ_DATA_TYPE_CHAR, 1, 3, nullptr, {"2:119:"}},
      {true, QZ_DATA_TYPE_TABLE, 1, 1, &integer, {"2:111:"}},
      {true, QZ_DATA_TYPE_CHAR, 1, 1, &longText, {"2:180:"}},
      {true, QZ_DATA_TYPE_CHAR, 1, 1, &integer, {"2:166:"}},
      {true, QZ_DATA_TYPE_CHAR, 1, 1, &keyword, {}},
  };
  for (const Case &c : cases) {
    QZInternalId id = 0;
    QZICreateField(&control_, "Form", c.withId ? &id : nullptr, 0, "F", nullptr, c.type, c.option, c.mode, 0,
                   c.value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, Fresh());
    EXPECT_EQ(Status(), c.status) << c.type;
    if (c.status.empty()) {
      // The id went in as 0, so the value now in it is the one the host handed out.
      EXPECT_EQ(id, 536870920u);
    }
  }
  FieldArguments a;
  QZInternalId id = 536870999;
  ASSERT_EQ(a.Create(&control_, Fresh(), &id), 0);
  // A caller's nonzero id comes back unchanged, unlike the 0 in the loop above.
  EXPECT_EQ(id, 536870999u);
  EXPECT_EQ(Seen(),
            "create field Form id 536870999 reserved 1 type 4 name Name map 1 option 2 mode 1 field option 0 default "
            "4:default permissions 1 limit 4:[a-z]* display 1/1 help help owner  diary ");
}

TEST_F(DefinitionFields, CreateMultipleFields) {
  FieldLists three(3);
  // Leaves two types for three ids. Parallel lists of unequal length are refused with 486 before
  // any entry is looked at.
  three.types.pop_back();
  three.Bind();
  three.idList.numItems = 3;
  EXPECT_EQ(three.Create(&control_, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:486:"});
  FieldLists bad(3);
  bad.types[1] = 44;
  EXPECT_EQ(bad.Create(&control_, Fresh()), 2);
  // The appended text is the id of the offending field, the second one, so a caller can tell which
  // entry of many was wrong.
  EXPECT_EQ(Status(), Log{"2:110:536870914"});
  FieldLists noReserved(2);
  EXPECT_EQ(QZICreateMultipleFields(&control_, "Form", &noReserved.idList, nullptr, nullptr, nullptr,
                                    &noReserved.typeList, &noReserved.optionList, &noReserved.modeList,
                                    &noReserved.fieldOptionList, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, Fresh()),
            2);
  // A list that is absent altogether has a message of its own, 485, apart from the 486 for a wrong
  // count.
  EXPECT_EQ(Status(), Log{"2:485:"});
  EXPECT_TRUE(host_->Calls().empty());

  // Names cut to 254 bytes, help texts counted with their terminator (or
  // an empty text), values copied; the ids come back as the host made them.
  FieldLists two(2);
  const std::string longName(300, 'n');
  two.names[0] = const_cast<char *>(longName.c_str());
  two.helps[1] = const_cast<char *>("help");
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = const_cast<char *>("v");
  // The first field has a default entry but no value, and the request shows it as 0. The second
  // shows as "4:v", type and text.
  QZValueStruct *values[2] = {nullptr, &value};
  QZValuePtrList defaults{2, values};
  QZFieldLimitStruct limit{};
  limit.dataType = QZ_DATA_TYPE_TABLE;
  QZFieldLimitStruct *limits[2] = {&limit, nullptr};
  QZFieldLimitPtrList limitList{2, limits};
  // Remembers the vector's array, to prove afterwards that the call did not write the new ids into
  // the caller's memory.
  QZInternalId *callersArray = two.idList.internalIdList;
  ASSERT_EQ(two.Create(&control_, Fresh(), &defaults, &limitList), 0);
  // The 300 characters arrive as 254, and the second name is empty. "help" counts as 5 with its
  // terminator, while the missing help text is sent as an empty one of length 0. The table limit
  // shows as 33, the absent limit as 0.
  EXPECT_EQ(Seen(), "create fields Form ids 2 reserved 2 types 4,4 names " + std::string(254, 'n') +
                        "| defaults 0|4:v permissions  limits 33:q0|0 displays  help (0,)(5,help) owners  diaries  "
                        "maps 0");
  ASSERT_EQ(two.idList.numItems, 2u);
  EXPECT_NE(two.idList.internalIdList, callersArray);
  // The second id went in as 536870914, so this value can come only from the reply.
  EXPECT_EQ(two.idList.internalIdList[1], 536870931u);
  FreeQZInternalIdList(&two.idList, QZ_FALSE);
}

TEST_F(DefinitionFields, SetMultipleFieldsPerFieldMasks) {
  FieldLists two(2);
  two.helps[1] = const_cast<char *>("second");
  // The defaults list is present but has no value for either field. It must not set a bit for any
  // of them.
  QZValueStruct *noValues[2] = {nullptr, nullptr};
  QZValuePtrList defaults{2, noValues};
  QZStatusListList out{};
  ASSERT_EQ(two.Set(&control_, Fresh(), &out, &defaults), 0);
  // Only the second field has the help bit, 128. Its text counts 7 with the terminator. The first
  // field's help is a null pointer here, where a create sends an empty text.
  EXPECT_EQ(Seen(), "set fields Form ids 2 masks 0,128 options  set options  names | defaults 0|0 permissions  "
                    "limits  displays  help (0,(null))(7,second) owners  diaries  maps 0");
  ASSERT_EQ(out.numItems, 2u);
  EXPECT_EQ(out.statusListList[1].statusList[0].messageNum, 101);
  // The same variable takes the result of the 486-field call further down, so the first result is
  // released before it is overwritten.
  FreeQZStatusListList(&out, QZ_FALSE);

  struct Case {
    std::function<int(FieldLists &, QZStatusListList *)> call;
    Log status;
  } cases[] = {
      {[&](FieldLists &l, QZStatusListList *o) {
         // One help text is left for two ids, and Bind makes the list report that shorter count.
         l.helps.pop_back();
         l.Bind();
         return l.Set(&control_, Fresh(), o);
       },
       {"2:486:"}},
      {[&](FieldLists &l, QZStatusListList *o) {
         return QZISetMultipleFields(&control_, "Form", &l.idList, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, o,
                                     Fresh());
       },
       {"1:54:"}},
      {[&](FieldLists &l, QZStatusListList *) { return l.Set(&control_, Fresh(), nullptr); }, {"2:487:"}},
      {[&](FieldLists &l, QZStatusListList *o) {
         // The first field's option is null and is passed over. The 9 belongs to the second field,
         // whose id 536870914 ends up in the message.
         QZULong32 bad = 9;
         QZULong32 *options[2] = {nullptr, &bad};
         QZUnsignedIntPtrList optionList{2, options};
         return QZISetMultipleFields(&control_, "Form", &l.idList, nullptr, nullptr, &optionList, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, o,
                                     Fresh());
       },
       {"2:118:536870914"}},
  };
  host_->log.clear();
  for (Case &c : cases) {
    FieldLists lists(2);
    // Gives the rows that pass their lists through Set a real change, so that they are refused for
    // their own reason and not for having nothing to do.
    lists.helps[0] = const_cast<char *>("h");
    QZStatusListList o{};
    c.call(lists, &o);
    EXPECT_EQ(Status(), c.status);
    FreeQZStatusListList(&o, QZ_FALSE);
  }
  EXPECT_TRUE(host_->Calls().empty());

  // 486 fields, a help text on every other one: each field its own mask.
  FieldLists many(486);
  for (size_t i = 1; i < 486; i += 2) many.helps[i] = const_cast<char *>("x");
  ASSERT_EQ(many.Set(&control_, Fresh(), &out), 0);
  std::string masks;
  // Builds "0,128,0,128" and so on: index 0 has no comma before it, and the odd indexes carry the
  // help bit.
  for (size_t i = 0; i < 486; ++i) masks += (i ? "," : "") + std::string(i % 2 == 1 ? "128" : "0");
  // The blanks around the text anchor both ends, so a list with a field too many or too few does
  // not match.
  EXPECT_NE(Seen().find(" masks " + masks + " "), std::string::npos);
  EXPECT_EQ(out.numItems, 486u);
  FreeQZStatusListList(&out, QZ_FALSE);
}

TEST_F(DefinitionFields, RefusedDeleteCallsNothingFurther) {
  // The host now refuses the cache permission. Slot 482 is asked first, and its refusal must keep
  // 322 and 381 from being called.
  host_->cachePermission = 0;
  QZInternalId ids[2] = {1, 2};
  QZInternalIdList list{2, ids};
  EXPECT_EQ(QZIDeleteMultipleFields(&control_, "Form", &list, 1, Fresh()), 2);
  EXPECT_EQ(host_->Calls(), Log{"482(56)"});
  EXPECT_EQ(Status(), Log{"2:9905:QZIDeleteMultipleFields - Cache Changing call from a Non-Admin thread"});
}

// Every allocation failing in turn: 154 (or 300, the multiple-field
// arrays' own message) with nothing sent while the request is built, 300
// while results move; nothing left behind.
TEST_F(DefinitionFields, EveryAllocationFailureIsReported) {
  // Each row names the call and its slot. The calls build their own arguments and release their
  // own outputs, so they can be run again for each allocation that is made to fail.
  WalkAllocations({
      {"delete multiple", "381",
       [](QZIControlStruct *c, QZStatusList *s) {
         // A real id list, unlike the null one in the sequence test, gives the request an array to
         // carry.
         QZInternalId id = 1;
         QZInternalIdList ids{1, &id};
         return QZIDeleteMultipleFields(c, "Form", &ids, 0, s);
       }},
      {"set", "340", [](QZIControlStruct *c, QZStatusList *s) { return FieldArguments().Set(c, s); }},
      {"create", "341",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZInternalId id = 0;
         return FieldArguments().Create(c, s, &id);
       }},
      {"get", "339", [](QZIControlStruct *c, QZStatusList *s) { return FieldOut().Get(c, s, All(9)); }},
      {"get multiple", "345",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZInternalId id = 1;
         QZInternalIdList ids{1, &id};
         return MultipleFieldsOut().Get(c, s, All(16), &ids);
       }},
      {"create multiple", "454",
       [](QZIControlStruct *c, QZStatusList *s) {
         FieldLists l(2);
         l.helps[0] = const_cast<char *>("h");
         l.names[1] = const_cast<char *>("n");
         FieldArguments a;
         // The default goes to the first field and the limit to the second. Each array then has
         // one filled and one empty entry, and a failure can strike with the arrays partly built.
         QZValueStruct *values[2] = {&a.text, nullptr};
         QZValuePtrList defaults{2, values};
         QZFieldLimitStruct *limits[2] = {nullptr, &a.limit};
         QZFieldLimitPtrList limitList{2, limits};
         int rc = l.Create(c, s, &defaults, &limitList);
         // When an allocation fails the list may still hold the vector's array, so the address
         // decides whether there is anything to release.
         if (l.idList.internalIdList != l.ids.data()) FreeQZInternalIdList(&l.idList, QZ_FALSE);
         return rc;
       }},
      {"set multiple", "455",
       [](QZIControlStruct *c, QZStatusList *s) {
         FieldLists l(2);
         l.helps[0] = const_cast<char *>("h");
         FieldArguments a;
         QZValueStruct *values[2] = {&a.text, nullptr};
         QZValuePtrList defaults{2, values};
         QZFieldLimitStruct *limits[2] = {nullptr, &a.limit};
         QZFieldLimitPtrList limitList{2, limits};
         QZStatusListList out{};
         int rc = l.Set(c, s, &out, &defaults, &limitList);
         // Needed after success and failure alike, as the walk also counts on results that were
         // moved to the caller being released.
         FreeQZStatusListList(&out, QZ_FALSE);
         return rc;
       }},
  });
}

}  // namespace
