/*
 * Validators of definition objects: forms, archives, field mappings,
 * limits, defaults, permissions, display instances, per-field lists,
 * character menus, containers, references and export items. One table per
 * family: input, entries in the order added, result, and the structure
 * after the in-place rewrites.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core_builders.h"
#include "defs_samples.h"
#include "base/qz_alloc.h"
#include "validate_fixture.h"

namespace {

using qzt::CurrentSession;
using qzt::Msgs;
using qzt::RunTable;
using qzt::Status;
using Case = qzt::ValidateCase;

// Each test below builds its inputs as locals and then hands RunTable rows of name, call, expected
// result and expected entries. In the rows a result of 0 goes with an empty entry list, 1 goes
// with W50 entries and 2 with entries that have no W. An entry such as "129:rangeLow" is the
// message number followed by its appended text.
class DefsTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each TEST_F, so the session is constructed before a
  // test body starts and destroyed after it ends. No test names the member; it is here for the
  // effect of its constructor and destructor.
  CurrentSession session_;
};

/* ---- forms ---- */

TEST_F(DefsTest, CompoundSchemas) {
  // Returns a closure, so the struct is built, validated and released inside the row's own call
  // and no row sees another's data. An omitted change becomes an empty std::function, which has to
  // be tested before the call because calling it would throw std::bad_function_call.
  auto schema = [](QZULong32 type, std::function<void(QZCompoundSchema &)> change = nullptr) {
    return [type, change](QZStatusList *s) {
      QZCompoundSchema c{};
      c.schemaType = type;
      // Runs after the type is set and on an otherwise zeroed struct, so a row states just what
      // differs from an empty form of that type.
      if (change) change(c);
      int rc = ValidateQZCompoundSchema(&c, QZ_FALSE, s);
      FreeQZCompoundSchema(&c, QZ_FALSE);
      return rc;
    };
  };
  // Where two entries are expected, the detailed one comes first and the one for the form second:
  // an unterminated memberB gives 103 and then 266, a join qualifier with operation 7 gives 142
  // and then 267. Type 0 is reported like a null form, with 265, while type 6, just above the
  // accepted 1 to 5, gets 269.
  RunTable({
      {"null", [](QZStatusList *s) { return ValidateQZCompoundSchema(nullptr, 0, s); }, 2, {"265"}},
      {"null allowed", [](QZStatusList *s) { return ValidateQZCompoundSchema(nullptr, 1, s); }, 0, {}},
      {"type 0", schema(0), 2, {"265"}},
      {"regular", schema(1), 0, {}},
      {"view", schema(3), 0, {}},
      {"dialog", schema(4), 0, {}},
      {"vendor", schema(5), 0, {}},
      {"type 6", schema(6), 2, {"269"}},
      {"join, empty members", schema(2), 0, {}},
      {"join, member too long",
       schema(2, [](QZCompoundSchema &c) { std::memset(c.u.join.memberB, 'm', sizeof c.u.join.memberB); }), 2,
       {"103", "266"}},
      {"join, qualifier 7", schema(2, [](QZCompoundSchema &c) { c.u.join.joinQual.operation = 7; }), 2,
       {"142", "267"}},
  });
}

TEST_F(DefsTest, IndexesAndInheritance) {
  // Zeroed, so idx[2] keeps numFields at 0 and serves as the index without fields.
  QZIndexStruct idx[3] = {};
  // 16 fields is the largest accepted index and 17 the smallest refused one.
  idx[0].numFields = 16;
  idx[1].numFields = 17;
  // The lists share one array and differ by count and start: ok stops before the index with 17
  // fields, tooMany reaches it, and none starts at idx[2]. noArray claims one element but has no
  // array, which gives 165, whereas a null list passes.
  QZIndexList ok{1, idx}, tooMany{2, idx}, none{1, &idx[2]}, noArray{1, nullptr};
  QZSchemaInheritanceList inhNoArray{1, nullptr};
  RunTable({
      {"16 fields", [&](QZStatusList *s) { return ValidateQZIndexList(&ok, s); }, 0, {}},
      {"17 fields", [&](QZStatusList *s) { return ValidateQZIndexList(&tooMany, s); }, 2, {"211"}},
      {"0 fields", [&](QZStatusList *s) { return ValidateQZIndexList(&none, s); }, 2, {"211"}},
      {"count", [&](QZStatusList *s) { return ValidateQZIndexList(&noArray, s); }, 2, {"165"}},
      {"null", [&](QZStatusList *s) { return ValidateQZIndexList(nullptr, s); }, 0, {}},
      {"inheritance count", [&](QZStatusList *s) { return ValidateQZSchemaInheritanceList(&inhNoArray, s); }, 2,
       {"165"}},
  });
}

TEST_F(DefsTest, Archives) {
  // The base record passes as a type 1 archive, so each row breaks one thing in it or turns it
  // into another type. Here change is called without a test, so a row that alters nothing must
  // pass an empty lambda, not nullptr. Nothing is released afterwards, because the form name is
  // copied into the struct and the directory text belongs to the test.
  auto archive = [](QZULong32 type, std::function<void(QZArchiveInfoStruct &)> change) {
    return [type, change](QZStatusList *s) {
      QZArchiveInfoStruct a{};
      a.enable = 1;
      a.archiveType = type;
      std::strcpy(a.archiveDest.formName, "Archive");
      // The rows show how the four numbers are read. {0, 0, 1, 0} fails with 248 for missing days,
      // yet {0, 1, 0, 0} gets past the days and fails with 249 for missing hours, so either of the
      // first two numbers is enough to give days. The last is the minute, and 60 is refused with
      // 250.
      a.archiveTime = {1, 0, 1, 30};
      change(a);
      return ValidateQZArchiveInfo(&a, s);
    };
  };
  char dir[] = "/var/archive";
  RunTable({
      {"null", [](QZStatusList *s) { return ValidateQZArchiveInfo(nullptr, s); }, 0, {}},
      {"form archive", archive(1, [](QZArchiveInfoStruct &) {}), 0, {}},
      {"form archive without form", archive(1, [](QZArchiveInfoStruct &a) { a.archiveDest.formName[0] = 0; }), 2,
       {"8993"}},
      {"delete, minute 60", archive(2, [](QZArchiveInfoStruct &a) { a.archiveTime = {1, 1, 1, 60}; }), 2, {"250"}},
      {"delete, no days", archive(2, [](QZArchiveInfoStruct &a) { a.archiveTime = {0, 0, 1, 0}; }), 2, {"248"}},
      {"delete, no hours", archive(2, [](QZArchiveInfoStruct &a) { a.archiveTime = {0, 1, 0, 0}; }), 2, {"249"}},
      {"form archive to a directory",
       archive(1 | 4, [&](QZArchiveInfoStruct &a) { a.archiveDest.dirPath = dir; }), 0, {}},
      {"form archive to no directory",
       archive(1 | 8, [](QZArchiveInfoStruct &a) { a.archiveDest.dirPath = nullptr; }), 2, {"8993"}},
      {"files only", archive(4, [&](QZArchiveInfoStruct &a) { a.archiveDest.dirPath = dir; }), 2, {"8995"}},
      {"none, complete schedule",
       archive(0, [](QZArchiveInfoStruct &a) {
         // With archive type 0 a complete schedule on an enabled record is refused with 8995. The
         // two rows that follow pass: one has minute 0, the other has enable set to 0.
         a.archiveTime = {1, 1, 1, 5};
         a.query.operation = QZ_COND_OP_FROM_FIELD;
       }),
       2, {"8995"}},
      {"none, minute 0", archive(0, [](QZArchiveInfoStruct &a) { a.archiveTime = {1, 1, 1, 0}; a.query.operation = 5; }),
       0, {}},
      {"none, disabled", archive(0, [](QZArchiveInfoStruct &a) {
         a.enable = 0;
         a.archiveTime = {1, 1, 1, 5};
         a.query.operation = 5;
       }),
       0, {}},
  });
}

/* ---- fields ---- */

TEST_F(DefsTest, FieldMappings) {
  // The struct can be returned and copied by value because the view name is written into its own
  // storage; no mapping in this test owns memory that has to be released.
  auto mapping = [](QZULong32 type, std::function<void(QZFieldMappingStruct &)> change = nullptr) {
    QZFieldMappingStruct m{};
    m.fieldType = type;
    if (change) change(m);
    return m;
  };
  // A join has two members, so schemaIndex 0 and 1 are its valid values; 1 is the last accepted
  // and 2 the first refused, with 271.
  QZFieldMappingStruct join1 = mapping(2, [](QZFieldMappingStruct &m) { m.u.join.schemaIndex = 1; });
  QZFieldMappingStruct join2 = mapping(2, [](QZFieldMappingStruct &m) { m.u.join.schemaIndex = 2; });
  QZFieldMappingStruct view = mapping(3, [](QZFieldMappingStruct &m) { std::strcpy(m.u.view.fieldName, "Col"); });
  // Zeroed mappings have empty names. Both kinds report 102 for the name first and then their own
  // number, 272 for a view and 8727 for a vendor field. Type 5 is refused as a kind, with 273.
  QZFieldMappingStruct viewNoName = mapping(3), vendorNoName = mapping(4), inheritance = mapping(5);
  QZFieldMappingStruct none = mapping(0), regular = mapping(1);
  // The type 0 mapping stands before the bad join on purpose. Passed alone with the flag at 0 it
  // gives 270, but the list expects 271 alone, so inside a list type 0 is accepted even when the
  // flag is 0.
  QZFieldMappingStruct items[] = {regular, none, join2};
  QZFieldMappingList list{3, items}, listNoArray{1, nullptr};
  // The null entry sits between a good and a bad mapping. Only the bad one's 102 and 272 are
  // expected, so a null pointer in the list is passed over, unlike a null mapping given directly,
  // which gives 270.
  QZFieldMappingStruct *ptrs[] = {&regular, nullptr, &viewNoName};
  QZFieldMappingPtrList ptrList{3, ptrs};
  RunTable({
      {"regular", [&](QZStatusList *s) { return ValidateQZFieldMapping(&regular, 0, s); }, 0, {}},
      {"none", [&](QZStatusList *s) { return ValidateQZFieldMapping(&none, 0, s); }, 2, {"270"}},
      {"none allowed", [&](QZStatusList *s) { return ValidateQZFieldMapping(&none, 1, s); }, 0, {}},
      {"null", [&](QZStatusList *s) { return ValidateQZFieldMapping(nullptr, 0, s); }, 2, {"270"}},
      {"join index 1", [&](QZStatusList *s) { return ValidateQZFieldMapping(&join1, 0, s); }, 0, {}},
      {"join index 2", [&](QZStatusList *s) { return ValidateQZFieldMapping(&join2, 0, s); }, 2, {"271"}},
      {"view", [&](QZStatusList *s) { return ValidateQZFieldMapping(&view, 0, s); }, 0, {}},
      {"view without name", [&](QZStatusList *s) { return ValidateQZFieldMapping(&viewNoName, 0, s); }, 2,
       {"102", "272"}},
      {"vendor without name", [&](QZStatusList *s) { return ValidateQZFieldMapping(&vendorNoName, 0, s); }, 2,
       {"102", "8727"}},
      {"inheritance", [&](QZStatusList *s) { return ValidateQZFieldMapping(&inheritance, 0, s); }, 2, {"273"}},
      {"list: type 0 passes, join fails", [&](QZStatusList *s) { return ValidateQZFieldMappingList(&list, 0, s); },
       2, {"271"}},
      {"list null", [&](QZStatusList *s) { return ValidateQZFieldMappingList(nullptr, 0, s); }, 2, {"270"}},
      {"list null allowed", [&](QZStatusList *s) { return ValidateQZFieldMappingList(nullptr, 1, s); }, 0, {}},
      {"list count", [&](QZStatusList *s) { return ValidateQZFieldMappingList(&listNoArray, 1, s); }, 2, {"165"}},
      {"pointer list", [&](QZStatusList *s) { return ValidateQZFieldMappingPtrList(&ptrList, 0, s); }, 2,
       {"102", "272"}},
  });
}

TEST_F(DefsTest, PropertiesDisplayInstancesPermissions) {
  // The second property has a value of data type 45, which is refused with 110. goodProps counts
  // one element and never reaches it; badProps counts both.
  QZPropStruct props[] = {{1, qzt::MakeInteger(1)}, {2, QZValueStruct{45, {}}}};
  QZPropList goodProps{1, props}, badProps{2, props}, noProps{0, nullptr};
  // The first number identifies the view: 1, 2, 1. A count of 2 sees two different views, and a
  // count of 3 brings in the repeated 1 and so 257. The instances' empty property lists raise no
  // 212, although an empty list passed to ValidateQZPropList with the flag at 0 does.
  QZDisplayInstanceStruct inst[] = {{1, {0, nullptr}}, {2, {0, nullptr}}, {1, {0, nullptr}}};
  // badCommon pairs bad common properties with two good instances, so its 110 can come only from
  // the common list. countOnly is validated with the empty-allowed flag set and still gives 165,
  // because a count without an array is not an empty list.
  QZDisplayInstanceList twoViews{{0, nullptr}, 2, inst}, sameView{{0, nullptr}, 3, inst},
      noInstances{{0, nullptr}, 0, nullptr}, badCommon{badProps, 2, inst}, countOnly{{0, nullptr}, 2, nullptr};
  // The reverse of badCommon: the common list is empty and the bad property belongs to the
  // instance, so the 110 shows that instance properties are checked too.
  QZDisplayInstanceStruct badInst[] = {{1, badProps}};
  QZDisplayInstanceList badInstance{{0, nullptr}, 1, badInst};
  // The second number is the permission: 2 is accepted, 3 is refused with 128 and then 127.
  QZPermissionStruct perms[] = {{1, 2}, {2, 3}};
  // An empty permission list is a warning and not an error: the result is 1 with W50, and setting
  // the flag turns that into 0 with no entry. The flag does not help permsNoArray, which still
  // gives 165.
  QZPermissionList permsGood{1, perms}, permsBad{2, perms}, permsEmpty{0, nullptr}, permsNoArray{1, nullptr};
  RunTable({
      {"props", [&](QZStatusList *s) { return ValidateQZPropList(&goodProps, 0, s); }, 0, {}},
      {"props bad value", [&](QZStatusList *s) { return ValidateQZPropList(&badProps, 0, s); }, 2, {"110"}},
      {"props empty", [&](QZStatusList *s) { return ValidateQZPropList(&noProps, 0, s); }, 2, {"212"}},
      {"props empty allowed", [&](QZStatusList *s) { return ValidateQZPropList(&noProps, 1, s); }, 0, {}},
      {"two views", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&twoViews, 0, s); }, 0, {}},
      {"same view twice", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&sameView, 0, s); }, 2,
       {"257"}},
      {"no instances", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&noInstances, 0, s); }, 2,
       {"212"}},
      {"no instances allowed", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&noInstances, 1, s); },
       0, {}},
      {"null list", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(nullptr, 0, s); }, 2, {"212"}},
      {"common props first", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&badCommon, 0, s); }, 2,
       {"110"}},
      {"instance props", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&badInstance, 0, s); }, 2,
       {"110"}},
      {"instances count", [&](QZStatusList *s) { return ValidateQZDisplayInstanceList(&countOnly, 1, s); }, 2,
       {"165"}},
      {"permission 2", [&](QZStatusList *s) { return ValidateQZPermissionList(&permsGood, 0, s); }, 0, {}},
      {"permission 3", [&](QZStatusList *s) { return ValidateQZPermissionList(&permsBad, 0, s); }, 2,
       {"128", "127"}},
      {"permissions empty", [&](QZStatusList *s) { return ValidateQZPermissionList(&permsEmpty, 0, s); }, 1,
       {"W50:permission list"}},
      {"permissions empty allowed", [&](QZStatusList *s) { return ValidateQZPermissionList(&permsEmpty, 1, s); },
       0, {}},
      {"permissions count", [&](QZStatusList *s) { return ValidateQZPermissionList(&permsNoArray, 1, s); }, 2,
       {"165"}},
  });
}

TEST_F(DefsTest, EnumItems) {
  // The item without a name comes second, so one array serves both lists: a count of 1 is good,
  // and a count of 2 adds 102 for the name and 114 for the item.
  QZEnumItemStruct items[] = {{"Open", 0}, {"", 1}};
  QZEnumItemList good{1, items}, bad{2, items}, empty{0, nullptr};
  RunTable({
      {"good", [&](QZStatusList *s) { return ValidateQZEnumItemList(&good, 0, s); }, 0, {}},
      {"empty name", [&](QZStatusList *s) { return ValidateQZEnumItemList(&bad, 0, s); }, 2, {"102", "114"}},
      {"empty", [&](QZStatusList *s) { return ValidateQZEnumItemList(&empty, 0, s); }, 2, {"113"}},
      {"empty allowed", [&](QZStatusList *s) { return ValidateQZEnumItemList(&empty, 1, s); }, 0, {}},
  });
}

/* A limit of the type from the shared samples, changed, validated and
 * released. */
Case Limit(const char *name, QZULong32 type, std::function<void(QZFieldLimitStruct &)> change, int result,
           Msgs messages, QZULong32 listStyle = 2) {
  // The lambda must capture by value, since it runs after this function has returned and its
  // parameters are gone.
  return {name,
          [=](QZStatusList *s) {
            QZFieldLimitStruct l = defst::MakeLimit(type, listStyle);
            // Set again after the sample is built, so the validator sees the type named in the row
            // whatever the sample holds, including types such as 1, 9 and 44 that are expected to
            // be refused.
            l.dataType = type;
            if (change) change(l);
            int rc = ValidateQZFieldLimitStruct(&l, s);
            // Releases the sample together with what change put into it. A change that replaces a
            // text must therefore free the old one and leave either a heap copy or null in its
            // place.
            FreeQZFieldLimitStruct(&l, QZ_FALSE);
            return rc;
          },
          result, messages};
}

// Most refusals here are 129 with the name of the struct member at fault, so renaming a member in
// a message breaks these rows. The exceptions come from checks of nested parts: 102 for an empty
// name, 142 for a qualifier, 113 for an empty item list, 118 for a column source and 8949 for an
// enum list style.
TEST_F(DefsTest, FieldLimits) {
  using L = QZFieldLimitStruct;
  // Limits are tested on both sides: table retrieval passes at 9999 and fails at 10000, column
  // length passes at 255 and fails at 256, and an attachment of 0x80000000 bytes is one more than
  // a signed 32-bit number can hold. Equal bounds are fine, as with the dates 100 and 100.
  // Precision depends on the type: -1 is accepted for a real limit but refused for a decimal one.
  RunTable({
      Limit("no limit", 0, nullptr, 0, {}),
      Limit("time", 7, nullptr, 0, {}),
      Limit("time of day", 14, nullptr, 0, {}),
      Limit("view, whatever it holds", 42, [](L &l) { l.u.viewLimits.maxLength = 0xFFFFFFFF; }, 0, {}),
      Limit("keyword", 1, nullptr, 2, {"129:dataType"}),
      Limit("type 9", 9, nullptr, 2, {"129:dataType"}),
      Limit("type 44", 44, nullptr, 2, {"129:dataType"}),
      Limit("integer", 2, [](L &l) { l.u.intLimits = {-5, 10}; }, 0, {}),
      Limit("integer low above high", 2, [](L &l) { l.u.intLimits = {10, -5}; }, 2, {"129:rangeLow"}),
      Limit("real precision -1", 3, [](L &l) { l.u.realLimits = {0, 1, -1}; }, 0, {}),
      Limit("real precision -2", 3, [](L &l) { l.u.realLimits = {0, 1, -2}; }, 2, {"129:precision"}),
      Limit("real low above high", 3, [](L &l) { l.u.realLimits = {2, 1, 0}; }, 2, {"129:rangeLow"}),
      Limit("char", 4, nullptr, 0, {}),
      Limit("char menu style 0", 4, [](L &l) { l.u.charLimits.menuStyle = 0; }, 2, {"129:menuStyle"}),
      Limit("char qbe 4", 4, [](L &l) { l.u.charLimits.qbeMatchOperation = 4; }, 2, {"129:qbeMatchOperation"}),
      Limit("char full text 4", 4, [](L &l) { l.u.charLimits.fullTextOptions = 4; }, 2, {"129:fullTextOptions"}),
      Limit("char length units 2", 4, [](L &l) { l.u.charLimits.lengthUnits = 2; }, 2, {"129:lengthUnits"}),
      Limit("char CLOB 4", 4, [](L &l) { l.u.charLimits.storageOptionForCLOB = 4; }, 2, {"129:storageOptionForCLOB"}),
      Limit("char menu unterminated", 4,
            [](L &l) { std::memset(l.u.charLimits.charMenu, 'm', sizeof l.u.charLimits.charMenu); }, 2, {"129:charMenu"}),
      Limit("char pattern 256", 4,
            [](L &l) {
              // The old text is freed to avoid a leak, and strdup supplies a heap block because
              // Limit releases the struct afterwards.
              free(l.u.charLimits.pattern);
              l.u.charLimits.pattern = strdup(std::string(256, 'p').c_str());
            },
            2, {"129:pattern"}),
      Limit("diary full text 2", 5, [](L &l) { l.u.diaryLimits.fullTextOptions = 2; }, 2, {"129:fullTextOptions"}),
      Limit("enum items", 6, nullptr, 0, {}),
      Limit("enum names", 6, nullptr, 0, {}, 1),
      Limit("enum query", 6, nullptr, 0, {}, 3),
      Limit("enum query without server", 6, [](L &l) { l.u.enumLimits.u.queryList.server[0] = 0; }, 2, {"102"}, 3),
      Limit("enum style 4", 6, [](L &l) { l.u.enumLimits.listStyle = 4; }, 2, {"8949"}, 4),
      Limit("bitmask empty items", 8,
            [](L &l) {
              // Empties the sample's item list. The expected 113 is the entry EnumItems gets for a
              // list with no items.
              FreeQZEnumItemList(&l.u.maskLimits.u.customList, QZ_FALSE);
            },
            2, {"113"}),
      Limit("decimal", 10, nullptr, 0, {}),
      Limit("decimal no high", 10, [](L &l) { l.u.decimalLimits.rangeHigh[0] = 0; }, 2, {"129:rangeHigh"}),
      Limit("decimal negative precision", 10, [](L &l) { l.u.decimalLimits.precision = -1; }, 2, {"129:precision"}),
      Limit("currency", 12, nullptr, 0, {}),
      Limit("currency no low", 12,
            [](L &l) {
              // The pointer must become null after the free: the validator has to find the bound
              // missing, and the release in Limit must not meet a freed pointer.
              free(l.u.currencyLimits.rangeLow);
              l.u.currencyLimits.rangeLow = nullptr;
            },
            2, {"129:rangeLow"}),
      Limit("attachment", 11, [](L &l) { l.u.attachLimits = {1000, 1, 1}; }, 0, {}),
      Limit("attachment type 2", 11, [](L &l) { l.u.attachLimits = {1000, 2, 0}; }, 2, {"129:attachType"}),
      Limit("attachment 2^31", 11, [](L &l) { l.u.attachLimits = {0x80000000u, 1, 0}; }, 2, {"129:maxSize"}),
      Limit("date", 13, [](L &l) { l.u.dateLimits = {100, 100}; }, 0, {}),
      Limit("date min above max", 13, [](L &l) { l.u.dateLimits = {101, 100}; }, 2, {"129:minDate"}),
      Limit("table 9999", 33, [](L &l) { l.u.tableLimits.maxRetrieve = 9999; }, 0, {}),
      Limit("table 10000", 33, [](L &l) { l.u.tableLimits.maxRetrieve = 10000; }, 2, {"129:maxRetrieve"}),
      Limit("table no form", 33, [](L &l) { l.u.tableLimits.schema[0] = 0; }, 2, {"102"}),
      Limit("table bad qualifier", 33,
            [](L &l) {
              // The qualifier is released while its own operation still describes its content;
              // once operation is 9, that information is lost.
              FreeQZQualifierStruct(&l.u.tableLimits.qualifier, QZ_FALSE);
              l.u.tableLimits.qualifier.operation = 9;
            },
            2, {"142"}),
      Limit("column", 34, [](L &l) { l.u.columnLimits = {1, 2, 4, 255}; }, 0, {}),
      Limit("column source 5", 34, [](L &l) { l.u.columnLimits = {1, 2, 5, 255}; }, 2, {"118"}),
      Limit("column length 256", 34, [](L &l) { l.u.columnLimits = {1, 2, 0, 256}; }, 2, {"129:colLength"}),
      Limit("display units 1", 43, [](L &l) { l.u.displayLimits = {10, 1}; }, 0, {}),
      Limit("display units 2", 43, [](L &l) { l.u.displayLimits = {10, 2}; }, 2, {"129:lengthUnits"}),
  });
  // A missing limit is valid, and the check needs no status list to say so.
  EXPECT_EQ(ValidateQZFieldLimitStruct(nullptr, nullptr), 0);
}

// The validator changes its input here: a char limit with no pattern comes back with an allocated
// empty string. Callers must therefore pass a writable struct and release it afterwards.
TEST_F(DefsTest, CharLimitWithoutPatternGetsEmptyPattern) {
  QZFieldLimitStruct l = defst::MakeLimit(QZ_DATA_TYPE_CHAR);
  free(l.u.charLimits.pattern);
  // Cleared after the free, so the validator sees a missing pattern and not a dangling one.
  l.u.charLimits.pattern = nullptr;
  Status st;
  EXPECT_EQ(ValidateQZFieldLimitStruct(&l, st.ptr()), 0);
  ASSERT_NE(l.u.charLimits.pattern, nullptr);
  EXPECT_STREQ(l.u.charLimits.pattern, "");
  FreeQZFieldLimitStruct(&l, QZ_FALSE);

  /* No memory for the new text: 154, the pattern stays missing. */
  l = defst::MakeLimit(QZ_DATA_TYPE_CHAR);
  free(l.u.charLimits.pattern);
  l.u.charLimits.pattern = nullptr;
  // Armed only now, after the sample has been built, so that the allocation to fail is the
  // validator's and not one made by MakeLimit.
  qz::SetAllocFailAt(1);
  int rc = ValidateQZFieldLimitStruct(&l, st.ptr());
  // Switched off before the expectations, which may allocate too. This is why the result is kept
  // in rc and not checked in the call itself.
  qz::SetAllocFailAt(0);
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(st.added(), Msgs({"154"}));
  // A failed allocation leaves the struct as it was, so it can still be released in the normal
  // way.
  EXPECT_EQ(l.u.charLimits.pattern, nullptr);
  FreeQZFieldLimitStruct(&l, QZ_FALSE);
}

TEST_F(DefsTest, DefaultValues) {
  // The closure holds its own copy of the value and is mutable because the validator takes a
  // pointer it may write through. The struct copy is shallow and the text is released at the end
  // of the call, so each of these cases can run only once.
  auto with = [](QZValueStruct v, QZULong32 fieldType) {
    return [v, fieldType](QZStatusList *s) mutable {
      // 77 is the field id; it comes back as the text of the entries, as in "166:77".
      int rc = ValidateQZDefaultValueStruct(&v, fieldType, 77, s);
      // A value with an unknown data type, such as the 50 in one row, owns nothing and is kept
      // away from the release.
      if (v.dataType <= QZ_DATA_TYPE_DISPLAY) FreeQZValueStruct(&v, QZ_FALSE);
      return rc;
    };
  };
  // A keyword is accepted for an enum field, type 6, where a char value is refused with 166: the
  // match between value type and field type does not apply to keywords.
  QZValueStruct keyword{QZ_DATA_TYPE_KEYWORD, {}};
  keyword.u.keyNum = 3;
  // Three refusals are kept apart: 166 for a value of the wrong type, 111 for a field type that
  // takes no default, and 180 for a text that is too long, where 255 characters pass and 256 fail.
  // A malformed value adds its own 110 before the 111.
  RunTable({
      {"null value", [](QZStatusList *s) { return ValidateQZDefaultValueStruct(nullptr, 4, 77, s); }, 0, {}},
      {"char for char", with(qzt::MakeChar("x"), 4), 0, {}},
      {"char for enum", with(qzt::MakeChar("x"), 6), 2, {"166:77"}},
      {"keyword for any field", with(keyword, 6), 0, {}},
      {"default for attachment field", with(qzt::MakeChar("x"), 11), 2, {"111:77"}},
      {"default for table", with(qzt::MakeInteger(1), 33), 2, {"111:77"}},
      {"default for column", with(qzt::MakeInteger(1), 34), 2, {"111:77"}},
      {"default for view", with(qzt::MakeInteger(1), 42), 2, {"111:77"}},
      {"bad value", with(QZValueStruct{50, {}}, 4), 2, {"110", "111:77"}},
      {"char 255", with(qzt::MakeChar(std::string(255, 'c').c_str()), 4), 0, {}},
      {"char 256", with(qzt::MakeChar(std::string(256, 'c').c_str()), 4), 2, {"180:77"}},
      {"display 256", with(qzt::MakeDisplay(std::string(256, 'c').c_str()), 43), 2, {"180:77"}},
      {"char without text becomes null", with(qzt::MakeChar(nullptr), 4), 0, {}},
  });
}

// The lists run in parallel: element i of the values, limits or permissions belongs to type i and
// id i. The bad element is usually placed last, after a good one and a null, so the id 536870915
// in an entry proves both that the earlier ones passed and that the index stayed in step.
TEST_F(DefsTest, PerFieldLists) {
  QZValueStruct charVal = qzt::MakeChar("x"), intVal = qzt::MakeInteger(3);
  QZValueStruct *defaults[] = {&intVal, nullptr, &charVal};
  QZValuePtrList defaultList{3, defaults};
  // The third type is enum while the third default and the third limit are char, which gives 166
  // and 167. Without a type list there is nothing to compare with, and the same lists pass.
  QZULong32 types[] = {QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_CHAR, QZ_DATA_TYPE_ENUM};
  QZUnsignedIntList typeList{3, types};
  QZInternalId ids[] = {536870913, 536870914, 536870915};
  QZInternalIdList idList{3, ids};

  QZPermissionList emptyPerms{0, nullptr};
  // Two empty lists around a null one. Whether they are reported depends on the types passed
  // along: none without types, none for control fields, and one W50 for each of the two with data
  // field types. The null entry adds nothing in any of these rows.
  QZPermissionList *permLists[] = {&emptyPerms, nullptr, &emptyPerms};
  QZPermissionListPtrList permPtrs{3, permLists};
  QZULong32 controlTypes[] = {QZ_DATA_TYPE_CONTROL, 0, QZ_DATA_TYPE_CONTROL};
  QZUnsignedIntList controlTypeList{3, controlTypes};

  QZFieldLimitStruct intLimit{};
  intLimit.dataType = QZ_DATA_TYPE_INTEGER;
  // Filled by hand and holding numbers only, so unlike charLimit it needs no release.
  intLimit.u.intLimits = {0, 9};
  QZFieldLimitStruct charLimit = defst::MakeLimit(QZ_DATA_TYPE_CHAR);
  QZFieldLimitStruct *limits[] = {&intLimit, nullptr, &charLimit};
  QZFieldLimitPtrList limitList{3, limits};

  QZDisplayInstanceStruct inst[] = {{1, {0, nullptr}}, {1, {0, nullptr}}};
  QZDisplayInstanceList dupViews{{0, nullptr}, 2, inst}, noInstances{{0, nullptr}, 0, nullptr};
  // The list without instances comes first and raises no 212, so it is accepted here; the single
  // 257 belongs to the repeated view in the second list.
  QZDisplayInstanceList *dis[] = {&noInstances, &dupViews};
  QZDisplayInstanceListPtrList disList{2, dis};

  char longName[300];
  std::memset(longName, 'n', 299);
  longName[299] = 0;
  // A null name and an empty one are both accepted in these lists, and only the name of 299
  // characters gives 103. The empty name is a string literal, so the validators must not write
  // through these pointers.
  char *names[] = {nullptr, const_cast<char *>(""), longName};
  QZNamePtrList nameList{3, names};
  QZAccessNamePtrList accessList{3, names};

  // The rows share the objects above by reference, so a change made in place by one row is visible
  // to those after it.
  RunTable({
      {"defaults against types", [&](QZStatusList *s) { return ValidateQZDefaultValuePtrList(&defaultList, &typeList, &idList, s); },
       2, {"166:536870915"}},
      {"defaults against own types", [&](QZStatusList *s) { return ValidateQZDefaultValuePtrList(&defaultList, nullptr, &idList, s); },
       0, {}},
      {"defaults null", [&](QZStatusList *s) { return ValidateQZDefaultValuePtrList(nullptr, &typeList, &idList, s); },
       0, {}},
      {"empty permissions without types",
       [&](QZStatusList *s) { return ValidateQZPermissionListPtrList(&permPtrs, nullptr, &idList, s); }, 0, {}},
      {"empty permissions of control fields",
       [&](QZStatusList *s) { return ValidateQZPermissionListPtrList(&permPtrs, &controlTypeList, &idList, s); }, 0,
       {}},
      /* A warning does not end the check: both fields leave their 50. */
      {"empty permissions of data fields",
       [&](QZStatusList *s) { return ValidateQZPermissionListPtrList(&permPtrs, &typeList, &idList, s); }, 1,
       {"W50:permission list", "W50:permission list"}},
      {"limits without types", [&](QZStatusList *s) { return ValidateQZFieldLimitPtrList(&limitList, nullptr, &idList, s); },
       0, {}},
      {"limit of another type",
       [&](QZStatusList *s) { return ValidateQZFieldLimitPtrList(&limitList, &typeList, &idList, s); }, 2,
       {"167:536870915"}},
      {"display instance lists",
       [&](QZStatusList *s) { return ValidateQZDisplayInstanceListPtrList(&disList, &idList, s); }, 2, {"257"}},
      {"names", [&](QZStatusList *s) { return ValidateQZNamePtrList(&nameList, &idList, s); }, 2, {"103"}},
      {"access names", [&](QZStatusList *s) { return ValidateQZAccessNamePtrList(&accessList, &idList, s); }, 2,
       {"103"}},
  });
  // Released only after the whole table has run, since several rows use these two values.
  FreeQZValueStruct(&charVal, QZ_FALSE);
  FreeQZFieldLimitStruct(&charLimit, QZ_FALSE);
}

/* ---- character menus ---- */

QZCharMenuStruct *HeapMenu(QZULong32 type) {
  // calloc leaves the union zeroed, so a list menu starts with no items and a null array. It is on
  // the heap because it becomes a child menu, released along with its parent.
  auto *m = static_cast<QZCharMenuStruct *>(calloc(1, sizeof(QZCharMenuStruct)));
  m->menuType = type;
  return m;
}

/* A list menu holding one child menu `levels` list menus deep, ending with
 * a value item. */
QZCharMenuStruct NestedMenu(int levels) {
  // The loop runs levels + 1 times and each pass gives the current menu one item. With levels = 1,
  // pass 0 puts a child menu into top and moves to it, and pass 1 puts the value item into that
  // child. NestedMenu(15) is thus top plus 15 menus below it.
  QZCharMenuStruct top{};
  top.menuType = QZ_CHAR_MENU_LIST;
  QZCharMenuStruct *cur = &top;
  for (int i = 0; i <= levels; ++i) {
    cur->u.menuList.numItems = 1;
    cur->u.menuList.charMenuList = static_cast<QZCharMenuItemStruct *>(calloc(1, sizeof(QZCharMenuItemStruct)));
    QZCharMenuItemStruct &item = cur->u.menuList.charMenuList[0];
    std::strcpy(item.menuLabel, "Item");
    if (i == levels) {
      item.menuType = QZ_MENU_TYPE_VALUE;
      item.u.menuValue = strdup("v");
    } else {
      item.menuType = QZ_MENU_TYPE_MENU;
      item.u.childMenu = HeapMenu(QZ_CHAR_MENU_LIST);
      // Moves down only after the item is complete; the next pass fills the child just created.
      cur = item.u.childMenu;
    }
  }
  // Returning a copy is fine because nothing in the tree points back at top. The copy takes over
  // the heap blocks, so the caller has to release it exactly once.
  return top;
}

Case Menu(const char *name, QZULong32 type, std::function<void(QZCharMenuStruct &)> change, int result,
          Msgs messages) {
  // Follows the pattern of Limit: capture by value, build the sample in the call, change it,
  // validate it and release it.
  return {name,
          [=](QZStatusList *s) {
            QZCharMenuStruct m = defst::MakeMenu(type, 1);
            if (change) change(m);
            int rc = ValidateQZCharMenuStruct(&m, QZ_FALSE, 0, s);
            FreeQZCharMenuStruct(&m, QZ_FALSE);
            return rc;
          },
          result, messages};
}

TEST_F(DefsTest, CharMenus) {
  using M = QZCharMenuStruct;
  // For most kinds of menu the final entry is 130, preceded by a more exact one where a nested
  // check made it, such as 102 for an empty form name or 142 for the qualifier. File menus differ
  // and give just 208 for the location or 209 for the name.
  RunTable({
      {"null", [](QZStatusList *s) { return ValidateQZCharMenuStruct(nullptr, 0, 0, s); }, 2, {"112"}},
      {"null allowed", [](QZStatusList *s) { return ValidateQZCharMenuStruct(nullptr, 1, 0, s); }, 0, {}},
      Menu("none", 0, nullptr, 0, {}),
      Menu("type 7", 0, [](M &m) { m.menuType = 7; }, 2, {"206"}),
      Menu("list sample: a value item without text", 1, nullptr, 2, {"130"}),
      Menu("list sample with its values", 1,
           [](M &m) {
             // The sample has two value items without text, one in the top list and one in the
             // child menu of the third item. Both must be filled before the menu passes, which
             // also shows that the check descends into child menus. strdup is needed because Menu
             // releases the texts.
             m.u.menuList.charMenuList[1].u.menuValue = strdup("v");
             m.u.menuList.charMenuList[2].u.childMenu->u.menuList.charMenuList[1].u.menuValue = strdup("v");
           },
           0, {}),
      Menu("query sample", 2, nullptr, 0, {}),
      Menu("query without form", 2, [](M &m) { m.u.menuQuery.schema[0] = 0; }, 2, {"102", "130"}),
      Menu("query without server", 2, [](M &m) { m.u.menuQuery.server[0] = 0; }, 2, {"130"}),
      Menu("query bad qualifier", 2,
           [](M &m) {
             FreeQZQualifierStruct(&m.u.menuQuery.qualifier, QZ_FALSE);
             m.u.menuQuery.qualifier.operation = 8;
           },
           2, {"142", "130"}),
      Menu("query without label field", 2, [](M &m) { m.u.menuQuery.labelField[0] = 0; }, 2, {"314:0", "130"}),
      Menu("query without value field", 2, [](M &m) { m.u.menuQuery.valueField = 0; }, 2, {"314:0", "130"}),
      Menu("query bad sample server", 2,
           [](M &m) { std::memset(m.u.menuQuery.sampleServer, 's', sizeof m.u.menuQuery.sampleServer); }, 2,
           {"103", "130"}),
      Menu("file sample", 3, nullptr, 0, {}),
      Menu("file location 3", 3, [](M &m) { m.u.menuFile.fileLocation = 3; }, 2, {"208"}),
      Menu("file without name", 3,
           [](M &m) {
             free(m.u.menuFile.filename);
             // Null after the free, so that Menu's release does not free the name a second time.
             m.u.menuFile.filename = nullptr;
           },
           2, {"209"}),
      Menu("file name 256", 3,
           [](M &m) {
             free(m.u.menuFile.filename);
             m.u.menuFile.filename = strdup(std::string(256, 'f').c_str());
           },
           2, {"209"}),
      Menu("sql sample", 4, nullptr, 0, {}),
      Menu("sql without command", 4, [](M &m) { m.u.menuSQL.sqlCommand[0] = 0; }, 2, {"130"}),
      Menu("sql value index 0", 4, [](M &m) { m.u.menuSQL.valueIndex = 0; }, 2, {"130"}),
      Menu("sql label index 0", 4, [](M &m) { m.u.menuSQL.labelIndex[0] = 0; }, 2, {"130"}),
      Menu("server side sample", 5, nullptr, 0, {}),
      Menu("server side without name", 5, [](M &m) { m.u.menuSS.menuName[0] = 0; }, 2, {"130"}),
      Menu("data dictionary sample", 6, nullptr, 0, {}),
      Menu("data dictionary fields, any form", 6,
           [](M &m) {
             // With structType 2 the form name may be empty, which here stands for any form.
             m.u.menuDD.structType = 2;
             m.u.menuDD.u.fieldDefn.schema[0] = 0;
           },
           0, {}),
      Menu("data dictionary kind 3", 6, [](M &m) { m.u.menuDD.structType = 3; }, 2, {"130"}),
      Menu("data dictionary without server", 6, [](M &m) { m.u.menuDD.server[0] = 0; }, 2, {"130"}),
  });
}

TEST_F(DefsTest, MenuListsAndNesting) {
  // The deepest accepted nesting and the first one refused, with 321.
  QZCharMenuStruct deepest = NestedMenu(15), tooDeep = NestedMenu(16);
  // One array serves both limits: 199 items pass and 200 give 357.
  QZCharMenuItemStruct items[200] = {};
  for (QZCharMenuItemStruct &item : items) {
    std::strcpy(item.menuLabel, "L");
    item.menuType = QZ_MENU_TYPE_VALUE;
    // All items share one literal. That works because this array is never passed to a release
    // function.
    item.u.menuValue = const_cast<char *>("v");
  }
  QZCharMenuList list199{199, items}, list200{200, items}, empty{0, nullptr};
  // Each element is used as a list of one item, so every fault is seen alone: an unknown item type
  // gives 131, a value of 256 characters gives 130, and the label left empty in bad[2] gives 102
  // and then 130.
  QZCharMenuItemStruct bad[3] = {};
  std::strcpy(bad[0].menuLabel, "L");
  bad[0].menuType = 3;
  std::strcpy(bad[1].menuLabel, "L");
  bad[1].menuType = QZ_MENU_TYPE_VALUE;
  std::string longValue(256, 'v');
  bad[1].u.menuValue = &longValue[0];
  bad[2].menuType = QZ_MENU_TYPE_VALUE;
  bad[2].u.menuValue = const_cast<char *>("v");
  QZCharMenuList badType{1, &bad[0]}, badValue{1, &bad[1]}, noLabel{1, &bad[2]}, noArray{1, nullptr};
  RunTable({
      {"15 levels below", [&](QZStatusList *s) { return ValidateQZCharMenuStruct(&deepest, 0, 0, s); }, 0, {}},
      {"16 levels below", [&](QZStatusList *s) { return ValidateQZCharMenuStruct(&tooDeep, 0, 0, s); }, 2, {"321"}},
      {"199 items", [&](QZStatusList *s) { return ValidateQZCharMenuList(&list199, 0, s); }, 0, {}},
      {"200 items", [&](QZStatusList *s) { return ValidateQZCharMenuList(&list200, 0, s); }, 2, {"357"}},
      {"empty list", [&](QZStatusList *s) { return ValidateQZCharMenuList(&empty, 0, s); }, 2, {"112"}},
      {"count", [&](QZStatusList *s) { return ValidateQZCharMenuList(&noArray, 0, s); }, 2, {"165"}},
      {"item type 3", [&](QZStatusList *s) { return ValidateQZCharMenuList(&badType, 0, s); }, 2, {"131"}},
      {"value 256", [&](QZStatusList *s) { return ValidateQZCharMenuList(&badValue, 0, s); }, 2, {"130"}},
      {"no label", [&](QZStatusList *s) { return ValidateQZCharMenuList(&noLabel, 0, s); }, 2, {"102", "130"}},
      {"null item", [&](QZStatusList *s) { return ValidateQZCharMenuItemStruct(nullptr, 0, s); }, 2, {"112"}},
      {"server-side name", [&](QZStatusList *s) { return ValidateQZCharMenuSSStruct("Menu", s); }, 0, {}},
      {"server-side 255", [&](QZStatusList *s) { return ValidateQZCharMenuSSStruct(std::string(255, 'm').c_str(), s); },
       2, {"130"}},
  });
  // Only the two nested menus own heap blocks; the item arrays point at literals and at longValue.
  FreeQZCharMenuStruct(&deepest, QZ_FALSE);
  FreeQZCharMenuStruct(&tooDeep, QZ_FALSE);
}

/* ---- containers, references, export items ---- */

TEST_F(DefsTest, ContainersAndReferences) {
  // Types 0 and 1 need no name, while types 2 and 3 do. In the full list the owners at index 2 and
  // index 4 fail, and the named type 2 between them passes, which makes two pairs of 102 and 8800.
  QZContainerOwnerObj owners[] = {{0, ""}, {1, ""}, {2, ""}, {2, "Form"}, {3, ""}};
  QZContainerOwnerObjList all{5, owners}, good{2, owners}, noArray{1, nullptr};
  QZReferenceList refs = defst::MakeReferences();
  // Each struct gets one step further than the one before: no label gives 8802, a label alone
  // gives 8803, and label plus description fails on the empty name with 102. The copies must be
  // taken after their source has been filled.
  QZReferenceStruct noLabel{}, noDescription{}, badName{}, badExt{}, otherType{};
  char text[] = "t";
  noDescription.label = text;
  badName = noDescription;
  badName.description = text;
  otherType = badName;
  // The name is still empty, yet the reference passes: with data type 7 the name is not looked at.
  otherType.reference.dataType = 7;
  badExt = badName;
  badExt.reference.dataType = QZ_REF_DATA_TYPE_EXTERNAL;
  // A count of 2 without an array, refused with 165 as in the other lists.
  badExt.reference.u.extRef.groupList = {2, nullptr};
  QZReferenceList refsNoArray{1, nullptr};
  QZExtReferenceStruct badValue{};
  badValue.value.dataType = 60;
  RunTable({
      {"type 2 without name", [&](QZStatusList *s) { return ValidateQZContainerOwnerObj(&owners[2], s); }, 2,
       {"102", "8800"}},
      {"types 0 and 1 pass", [&](QZStatusList *s) { return ValidateQZContainerOwnerObjList(&good, s); }, 0, {}},
      /* Every owner is checked, not only the first failing one. */
      {"all owners", [&](QZStatusList *s) { return ValidateQZContainerOwnerObjList(&all, s); }, 2,
       {"102", "8800", "102", "8800"}},
      {"owners count", [&](QZStatusList *s) { return ValidateQZContainerOwnerObjList(&noArray, s); }, 2, {"165"}},
      {"owners null", [&](QZStatusList *s) { return ValidateQZContainerOwnerObjList(nullptr, s); }, 0, {}},
      {"null reference", [&](QZStatusList *s) { return ValidateQZReferenceStruct(nullptr, s); }, 2, {"8801"}},
      {"no label", [&](QZStatusList *s) { return ValidateQZReferenceStruct(&noLabel, s); }, 2, {"8802"}},
      {"no description", [&](QZStatusList *s) { return ValidateQZReferenceStruct(&noDescription, s); }, 2,
       {"8803"}},
      {"empty name", [&](QZStatusList *s) { return ValidateQZReferenceStruct(&badName, s); }, 2, {"102"}},
      {"other data type", [&](QZStatusList *s) { return ValidateQZReferenceStruct(&otherType, s); }, 0, {}},
      {"external, group count", [&](QZStatusList *s) { return ValidateQZReferenceStruct(&badExt, s); }, 2,
       {"165"}},
      {"external, bad value", [&](QZStatusList *s) { return ValidateQZExtReferenceStruct(&badValue, s); }, 2,
       {"110"}},
      {"external null", [&](QZStatusList *s) { return ValidateQZExtReferenceStruct(nullptr, s); }, 2, {"8801"}},
      {"references count", [&](QZStatusList *s) { return ValidateQZReferenceList(&refsNoArray, s); }, 2, {"165"}},
      {"references null", [&](QZStatusList *s) { return ValidateQZReferenceList(nullptr, s); }, 0, {}},
  });
  /* The shared sample's second reference has no description: it stops
   * there. */
  Status st;
  // Run outside the table because refs comes from the shared builder and has to be released
  // afterwards.
  int rc = ValidateQZReferenceList(&refs, st.ptr());
  EXPECT_EQ(rc, 2);
  EXPECT_EQ(st.added(), Msgs({"8803"}));
  FreeQZReferenceList(&refs, QZ_FALSE);
}

TEST_F(DefsTest, ExportItems) {
  // Takes pairs of type and name and captures them by value, so the item structs can be built
  // inside the call.
  auto items = [](std::vector<std::pair<QZULong32, const char *>> list, QZBoolean forImport) {
    return [list, forImport](QZStatusList *s) {
      std::vector<QZStructItemStruct> v;
      for (auto &p : list) {
        QZStructItemStruct item{};
        item.type = p.first;
        std::strcpy(item.name, p.second);
        v.push_back(item);
      }
      // Made after the last push_back, because a growing vector moves its elements and would leave
      // an earlier pointer dangling.
      QZStructItemList l{static_cast<QZULong32>(v.size()), v.data()};
      return ValidateQZStructItemList(&l, forImport, s);
    };
  };
  // The type in a 133 entry is printed with its flag bits: 0x20000000 | 31 is 536870912 + 31 =
  // 536870943. The 0x20000000 bit does not stop the checks of type and name, as the rows with 31
  // and with an empty name show. Type 103 can be exported but not imported, and with the XML flag
  // 5 and 30 pass while 2 and 11 are refused. An empty list is an error, 132, only for export.
  RunTable({
      {"export of 2", items({{2, "F"}}, 0), 0, {}},
      {"import of 2", items({{2, "F"}}, 1), 2, {"133:2", "134"}},
      {"import of 4", items({{4, "F"}}, 1), 2, {"133:4", "134"}},
      {"import of 103", items({{103, "F"}}, 1), 2, {"133:103", "134"}},
      {"types 1 to 18, 30, 103",
       items({{1, "a"}, {9, "a"}, {11, "a"}, {17, "a"}, {18, "a"}, {30, "a"}, {103, "a"}}, 0), 0, {}},
      {"type 19", items({{1, "a"}, {19, "a"}}, 0), 2, {"133:19", "134"}},
      {"type 0", items({{0, "a"}}, 0), 2, {"133:0", "134"}},
      {"ignored bit", items({{0x20000000u | 5, "a"}}, 0), 0, {}},
      {"ignored bit, bad name", items({{0x20000000u | 5, ""}}, 0), 2, {"102", "134"}},
      {"ignored bit, bad type", items({{0x20000000u | 31, "a"}}, 0), 2, {"133:536870943", "134"}},
      {"XML filter", items({{XML_ITEM_FLAG | 5, "a"}}, 1), 0, {}},
      {"XML form definition", items({{XML_ITEM_FLAG | 2, "a"}}, 0), 2, {"133:1073741826", "134"}},
      {"XML 30", items({{XML_ITEM_FLAG | 30, "a"}}, 0), 0, {}},
      {"XML 11", items({{XML_ITEM_FLAG | 11, "a"}}, 0), 2, {"133:1073741835", "134"}},
      {"empty export", items({}, 0), 2, {"132"}},
      {"empty import", items({}, 1), 0, {}},
  });
}

}  // namespace
