/*
 * Replies a host filled in memory the way no stream would bring them: a
 * counted list with its count and no array, and fixed-size names filled to
 * their last byte. Each kind of list and name is a row; the host's routine
 * fills only that part, and the caller must get an empty list or a name
 * that ends inside its place (the sanitizer build catches any read past
 * it, and what was handed over is released by the caller's routines).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "definition_test.h"
#include "field_outputs.h"
#include "workflow_outputs.h"
#include "wire/wire_call_activelink.h"
#include "wire/wire_call_admin.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_supportfile_user.h"

namespace {

// A zeroed block of n records from calloc, as a host would allocate them. What a row leaves
// unfilled is thus a zero count, a null pointer or an empty name. No constructor runs, so T must
// be a plain record. The block goes out with the reply and is not released here.
template <typename T>
T *Items(size_t n) {
  return static_cast<T *>(std::calloc(n, sizeof(T)));
}

// Writes all N bytes and leaves no terminator. Taking the array by reference makes N the declared
// size of the place; a pointer does not compile here, so the size cannot be mistaken.
template <size_t N>
void Fill(char (&name)[N]) {
  std::memset(name, 'n', N);
}

/* The length a caller sees of a name in a place of N bytes (N when it
 * never ends inside the place). */
template <size_t N>
size_t Length(const char (&name)[N]) {
  // strnlen stops after N bytes, so measuring a name without an end reads nothing beyond its
  // place. The rows expect N - 1, which tells a name that was ended from one that was not.
  return strnlen(name, N);
}

// The host's routine is a plain function pointer and can carry no state, so the test leaves the
// current row's filler here. It must be set before the call: calling an empty std::function
// throws.
std::function<void(QzGetField14Out &)> gFillField;
std::function<void(QzGetMultipleFields14Out &)> gFillFields;

// Touches just what the row's filler touches; the rest of the reply stays as the library handed it
// in. The tests expect the API call to return 0 although this returns 1.
int HostGetField(void *, void *reply, void *) {
  gFillField(*static_cast<QzGetField14Out *>(reply));
  return 1;
}

std::function<void(void *)> gFillReply;

// Serves calls with different reply records, so the record arrives untyped and the filler itself
// casts it, through Into. Slot and reply type of a row must therefore belong together.
int HostAnyReply(void *, void *reply, void *) {
  gFillReply(reply);
  return 1;
}

int HostGetMultipleFields(void *, void *reply, void *) {
  gFillFields(*static_cast<QzGetMultipleFields14Out *>(reply));
  return 1;
}

/* One kind: what the host puts into the reply, and what the caller must
 * see of it. */
struct FieldKind {
  // Shown by SCOPED_TRACE when a check fails, since the rows share one loop and would otherwise
  // look alike.
  const char *kind;
  // Runs inside the host's routine, in the middle of the API call, while `check` runs after the
  // call has returned.
  std::function<void(QzGetField14Out &)> fill;
  std::function<void(const FieldOut &)> check;
};

struct FieldsKind {
  const char *kind;
  std::function<void(QzGetMultipleFields14Out &)> fill;
  std::function<void(const MultipleFieldsOut &)> check;
};

// The longest name each place can show: its size less one byte for the terminator. Fill writes one
// byte more than this, so a filled name that was ended at its last byte has exactly this length.
constexpr size_t kName = sizeof(QZNameType) - 1;
constexpr size_t kAccess = sizeof(QZAccessNameType) - 1;
constexpr size_t kServer = sizeof(QZServerNameType) - 1;
constexpr size_t kCode = sizeof(QZCurrencyCodeType) - 1;

// Sets the two selectors that say which union members are in use and returns the limits for the
// row to fill. In the rows style 1 goes with regularList, 2 with customList and 3 with queryList;
// a mismatch would fill a member the reader does not look at.
QzEnumLimitsStruct &EnumOf(QzGetField14Out &r, uint32_t type, uint32_t style) {
  r.limit.dataType = type;
  // Any type other than QZ_DATA_TYPE_ENUM lands in maskLimits, so this is meant for the enum and
  // bit-mask types alone.
  QzEnumLimitsStruct &e = type == QZ_DATA_TYPE_ENUM ? r.limit.QzFieldLimitStruct14_u.enumLimits
                                                   : r.limit.QzFieldLimitStruct14_u.maskLimits;
  e.listStyle = style;
  return e;
}

// The reading side of the helper above: it picks the union member by the type that came out, so a
// row need not say twice which one it filled.
const QZEnumLimitsStruct &EnumOf(const FieldOut &o) {
  return o.limit.dataType == QZ_DATA_TYPE_ENUM ? o.limit.u.enumLimits : o.limit.u.maskLimits;
}

class ReplySettle : public DefinitionTest {
 protected:
  void SetUp() override {
    // Has to run first, because the initialization below uses host_ from the base class.
    DefinitionTest::SetUp();
    // Slots 339 and 345 serve the first two tests for their whole run; only the global filler
    // changes between rows. The third test puts its routine into each row's slot itself.
    fakehost::detail::Put(339, reinterpret_cast<void *>(&HostGetField));
    fakehost::detail::Put(345, reinterpret_cast<void *>(&HostGetMultipleFields));
    /* The library keeps its own copy of the table. */
    ASSERT_EQ(QZIInitialization(host_->table, Fresh()), 0);
  }
};

TEST_F(ReplySettle, FieldGetListsAndNamesByKind) {
  const std::vector<FieldKind> kinds = {
      {"status entries without an array",
       [](QzGetField14Out &r) { r.status.QzStatusList6_len = 3; },
       [](const FieldOut &) {}},
      {"permissions without an array",
       [](QzGetField14Out &r) { r.permissions.QzPermissionList_len = 5; },
       [](const FieldOut &o) { EXPECT_EQ(o.permissions.numItems, 0u); }},
      {"display instances without an array",
       [](QzGetField14Out &r) { r.dInstanceList.dInstance_len = 4; },
       [](const FieldOut &o) { EXPECT_EQ(o.display.numItems, 0u); }},
      {"selection names without an array",
       [](QzGetField14Out &r) { EnumOf(r, QZ_DATA_TYPE_ENUM, 1).QzEnumLimitsStruct_u.regularList.QzNameList8_len = 9; },
       [](const FieldOut &o) { EXPECT_EQ(EnumOf(o).u.regularList.numItems, 0u); }},
      {"selection items without an array",
       [](QzGetField14Out &r) { EnumOf(r, QZ_DATA_TYPE_ENUM, 2).QzEnumLimitsStruct_u.customList.QzEnumItemList_len = 9; },
       [](const FieldOut &o) { EXPECT_EQ(EnumOf(o).u.customList.numItems, 0u); }},
      {"bit-mask items without an array",
       [](QzGetField14Out &r) {
         // The same fault in the bit-mask member of the union: a count of 7 with no array must
         // come out as an empty list there as well.
         EnumOf(r, QZ_DATA_TYPE_BITMASK, 2).QzEnumLimitsStruct_u.customList.QzEnumItemList_len = 7;
       },
       [](const FieldOut &o) { EXPECT_EQ(EnumOf(o).u.customList.numItems, 0u); }},
      {"currencies without arrays",
       [](QzGetField14Out &r) {
         r.limit.dataType = QZ_DATA_TYPE_CURRENCY;
         // Two lists side by side in one record, with different counts and no arrays. Each must be
         // emptied by itself, so both are checked.
         r.limit.QzFieldLimitStruct14_u.currencyLimits.functionalCurrencies.QzCurrencyDetailList_len = 3;
         r.limit.QzFieldLimitStruct14_u.currencyLimits.allowableCurrencies.QzCurrencyDetailList_len = 4;
       },
       [](const FieldOut &o) {
         EXPECT_EQ(o.limit.u.currencyLimits.functionalCurrencies.numItems, 0u);
         EXPECT_EQ(o.limit.u.currencyLimits.allowableCurrencies.numItems, 0u);
       }},
      {"menu name of character limits",
       [](QzGetField14Out &r) {
         r.limit.dataType = QZ_DATA_TYPE_CHAR;
         // The data type above selects charLimits; the name is then the one filled part of the
         // limits.
         Fill(r.limit.QzFieldLimitStruct14_u.charLimits.charMenu);
       },
       [](const FieldOut &o) { EXPECT_EQ(Length(o.limit.u.charLimits.charMenu), kName); }},
      {"form and server names of table limits",
       [](QzGetField14Out &r) {
         r.limit.dataType = QZ_DATA_TYPE_TABLE;
         // Four names of two sizes in one record. Form names are measured against kName and server
         // names against kServer, so a name ended by the wrong size shows up.
         auto &t = r.limit.QzFieldLimitStruct14_u.tableLimits;
         Fill(t.schema);
         Fill(t.server);
         Fill(t.sampleSchema);
         Fill(t.sampleServer);
       },
       [](const FieldOut &o) {
         const QZTableLimitsStruct &t = o.limit.u.tableLimits;
         EXPECT_EQ(Length(t.schema), kName);
         EXPECT_EQ(Length(t.server), kServer);
         EXPECT_EQ(Length(t.sampleSchema), kName);
         EXPECT_EQ(Length(t.sampleServer), kServer);
       }},
      {"selection names in list form",
       [](QzGetField14Out &r) {
         auto &l = EnumOf(r, QZ_DATA_TYPE_ENUM, 1).QzEnumLimitsStruct_u.regularList;
         l.QzNameList8_len = 2;
         // Here count and array agree and only the names are full. Both elements are filled, so
         // ending just the first name would fail the check.
         l.QzNameList8_val = Items<QzNameType8>(2);
         Fill(l.QzNameList8_val[0]);
         Fill(l.QzNameList8_val[1]);
       },
       [](const FieldOut &o) {
         const QZNameList &l = EnumOf(o).u.regularList;
         ASSERT_EQ(l.numItems, 2u);
         EXPECT_EQ(Length(l.nameList[0]), kName);
         EXPECT_EQ(Length(l.nameList[1]), kName);
       }},
      {"selection names in custom form",
       [](QzGetField14Out &r) {
         auto &l = EnumOf(r, QZ_DATA_TYPE_BITMASK, 2).QzEnumLimitsStruct_u.customList;
         l.QzEnumItemList_len = 2;
         l.QzEnumItemList_val = Items<QzEnumItemStruct>(2);
         // Fills the second item only; the first keeps its empty name from calloc. The check looks
         // at index 1, so a walk that stops after one item is noticed.
         Fill(l.QzEnumItemList_val[1].itemName);
         l.QzEnumItemList_val[1].itemNumber = 4;
       },
       [](const FieldOut &o) {
         const QZEnumItemList &l = EnumOf(o).u.customList;
         ASSERT_EQ(l.numItems, 2u);
         EXPECT_EQ(Length(l.enumItemList[1].itemName), kName);
         // The number beside the name must come through unchanged when the name is ended.
         EXPECT_EQ(l.enumItemList[1].itemNumber, 4u);
       }},
      {"form and server names of a selection query",
       [](QzGetField14Out &r) {
         // A query selection has no list of its own to walk; its names lie directly in the record,
         // again in two sizes.
         auto &q = EnumOf(r, QZ_DATA_TYPE_ENUM, 3).QzEnumLimitsStruct_u.queryList;
         Fill(q.schema);
         Fill(q.server);
       },
       [](const FieldOut &o) {
         EXPECT_EQ(Length(EnumOf(o).u.queryList.schema), kName);
         EXPECT_EQ(Length(EnumOf(o).u.queryList.server), kServer);
       }},
      {"currency codes",
       [](QzGetField14Out &r) {
         r.limit.dataType = QZ_DATA_TYPE_CURRENCY;
         auto &c = r.limit.QzFieldLimitStruct14_u.currencyLimits;
         // One currency in the first list and two in the second, where only the last code is
         // filled. Both lists have to be walked, and the second to its end.
         c.functionalCurrencies.QzCurrencyDetailList_len = 1;
         c.functionalCurrencies.QzCurrencyDetailList_val = Items<QzCurrencyDetailStruct>(1);
         Fill(c.functionalCurrencies.QzCurrencyDetailList_val[0].currencyCode);
         c.allowableCurrencies.QzCurrencyDetailList_len = 2;
         c.allowableCurrencies.QzCurrencyDetailList_val = Items<QzCurrencyDetailStruct>(2);
         Fill(c.allowableCurrencies.QzCurrencyDetailList_val[1].currencyCode);
       },
       [](const FieldOut &o) {
         const QZCurrencyLimitsStruct &c = o.limit.u.currencyLimits;
         // Stops the row's check when a count is off, since the lines below index the arrays.
         ASSERT_EQ(c.functionalCurrencies.numItems, 1u);
         ASSERT_EQ(c.allowableCurrencies.numItems, 2u);
         EXPECT_EQ(Length(c.functionalCurrencies.currencyDetailList[0].currencyCode), kCode);
         EXPECT_EQ(Length(c.allowableCurrencies.currencyDetailList[1].currencyCode), kCode);
       }},
      {"field name of a view mapping",
       [](QzGetField14Out &r) {
         // The field type selects the mapping's union member: in these rows 3 goes with view, 4
         // with vendor and 5 with inheritance. The name is filled in the member that the type
         // selects.
         r.fieldMap.fieldType = 3;
         Fill(r.fieldMap.QzFieldMappingStruct10_u.view.fieldName);
       },
       [](const FieldOut &o) { EXPECT_EQ(Length(o.map.u.view.fieldName), kName); }},
      {"field name of a vendor mapping",
       [](QzGetField14Out &r) {
         r.fieldMap.fieldType = 4;
         Fill(r.fieldMap.QzFieldMappingStruct10_u.vendor.fieldName);
       },
       [](const FieldOut &o) { EXPECT_EQ(Length(o.map.u.vendor.fieldName), kName); }},
      {"source form of an inheritance mapping",
       [](QzGetField14Out &r) {
         r.fieldMap.fieldType = 5;
         Fill(r.fieldMap.QzFieldMappingStruct10_u.inheritance.srcSchema);
       },
       [](const FieldOut &o) { EXPECT_EQ(Length(o.map.u.inheritance.srcSchema), kName); }},
      {"field name, owner and last changed",
       [](QzGetField14Out &r) {
         // These names lie in the reply itself and not in a list or union. The field name is
         // measured against kName, owner and last changed against kAccess.
         Fill(r.fieldName);
         Fill(r.owner);
         Fill(r.lastChanged);
       },
       [](const FieldOut &o) {
         EXPECT_EQ(Length(o.name), kName);
         EXPECT_EQ(Length(o.owner), kAccess);
         EXPECT_EQ(Length(o.lastChanged), kAccess);
       }},
  };
  for (const FieldKind &k : kinds) {
    SCOPED_TRACE(k.kind);
    // Set before the call below, which reaches HostGetField and runs it.
    gFillField = k.fill;
    // New for each row, so no list or name of one reply can show up in the check of the next.
    FieldOut out;
    QZStatusList *status = Fresh();
    EXPECT_EQ(out.Get(&control_, status, All(9)), 0);
    // This is the whole check for the first row, which sets a status count of 3 without an array
    // and has an empty `check`. For the other rows it shows that settling a reply adds no status
    // entry.
    EXPECT_EQ(status->numItems, 0u);
    k.check(out);
  }
}

TEST_F(ReplySettle, MultipleFieldListsAndNamesByKind) {
  // The same rule one level down: the elements of the lists a call hands on.
  const std::vector<FieldsKind> kinds = {
      {"top-level lists without arrays",
       [](QzGetMultipleFields14Out &r) {
         // Eight lists of the reply claim two items each and have no array. They are set together
         // because the call fills them side by side, and each must come out empty.
         r.existList.QzBooleanList_len = 2;
         r.fieldIdList.QzInternalIdList_len = 2;
         r.fieldNameList.QzNameList8_len = 2;
         r.fieldMapList.QzFieldMappingList10_len = 2;
         r.permissionList.QzPermissionListList_len = 2;
         r.limitList.QzFieldLimitList14_len = 2;
         r.ownerList.QzAccessNameList_len = 2;
         r.timestampList.QzTimestampList_len = 2;
       },
       [](const MultipleFieldsOut &o) {
         for (QZULong32 n : {o.exist.numItems, o.ids.numItems, o.names.numItems, o.maps.numItems,
                             o.permissions.numItems, o.limits.numItems, o.owners.numItems, o.times.numItems}) {
           EXPECT_EQ(n, 0u);
         }
       }},
      {"permission lists inside the list of lists",
       [](QzGetMultipleFields14Out &r) {
         r.permissionList.QzPermissionListList_len = 2;
         // The outer list is sound and has two elements. The second claims five permissions
         // without an array, the first is empty already, so the outer count must stay 2 while the
         // inner one drops to 0.
         r.permissionList.QzPermissionListList_val = Items<QzPermissionList>(2);
         r.permissionList.QzPermissionListList_val[1].QzPermissionList_len = 5;
       },
       [](const MultipleFieldsOut &o) {
         ASSERT_EQ(o.permissions.numItems, 2u);
         EXPECT_EQ(o.permissions.permissionListList[1].numItems, 0u);
       }},
      {"selection items inside a limit list",
       [](QzGetMultipleFields14Out &r) {
         r.limitList.QzFieldLimitList14_len = 1;
         r.limitList.QzFieldLimitList14_val = Items<QzFieldLimitStruct14>(1);
         QzFieldLimitStruct14 &l = r.limitList.QzFieldLimitList14_val[0];
         l.dataType = QZ_DATA_TYPE_ENUM;
         // Data type and list style together make customList the member in use; without both, the
         // count set below would not be read as a list.
         l.QzFieldLimitStruct14_u.enumLimits.listStyle = 2;
         l.QzFieldLimitStruct14_u.enumLimits.QzEnumLimitsStruct_u.customList.QzEnumItemList_len = 9;
       },
       [](const MultipleFieldsOut &o) {
         ASSERT_EQ(o.limits.numItems, 1u);
         EXPECT_EQ(o.limits.fieldLimitList[0].u.enumLimits.u.customList.numItems, 0u);
       }},
      {"names in lists of names, mappings and limits",
       [](QzGetMultipleFields14Out &r) {
         r.fieldNameList.QzNameList8_len = 1;
         r.fieldNameList.QzNameList8_val = Items<QzNameType8>(1);
         Fill(r.fieldNameList.QzNameList8_val[0]);
         r.ownerList.QzAccessNameList_len = 1;
         r.ownerList.QzAccessNameList_val = Items<QzAccessNameType>(1);
         Fill(r.ownerList.QzAccessNameList_val[0]);
         r.fieldMapList.QzFieldMappingList10_len = 1;
         // One mapping and, further down, one limit, each with its type set so that the filled
         // name lies in the selected union member.
         r.fieldMapList.QzFieldMappingList10_val = Items<QzFieldMappingStruct10>(1);
         r.fieldMapList.QzFieldMappingList10_val[0].fieldType = 3;
         Fill(r.fieldMapList.QzFieldMappingList10_val[0].QzFieldMappingStruct10_u.view.fieldName);
         r.limitList.QzFieldLimitList14_len = 1;
         r.limitList.QzFieldLimitList14_val = Items<QzFieldLimitStruct14>(1);
         r.limitList.QzFieldLimitList14_val[0].dataType = QZ_DATA_TYPE_CHAR;
         Fill(r.limitList.QzFieldLimitList14_val[0].QzFieldLimitStruct14_u.charLimits.charMenu);
       },
       [](const MultipleFieldsOut &o) {
         // Each count is asserted before its first element is read, so an emptied list ends the
         // check and is not indexed.
         ASSERT_EQ(o.names.numItems, 1u);
         EXPECT_EQ(Length(o.names.nameList[0]), kName);
         ASSERT_EQ(o.owners.numItems, 1u);
         EXPECT_EQ(Length(o.owners.accessNameList[0]), kAccess);
         ASSERT_EQ(o.maps.numItems, 1u);
         EXPECT_EQ(Length(o.maps.fieldMappingList[0].u.view.fieldName), kName);
         ASSERT_EQ(o.limits.numItems, 1u);
         EXPECT_EQ(Length(o.limits.fieldLimitList[0].u.charLimits.charMenu), kName);
       }},
  };
  for (const FieldsKind &k : kinds) {
    SCOPED_TRACE(k.kind);
    gFillFields = k.fill;
    MultipleFieldsOut out;
    EXPECT_EQ(out.Get(&control_, Fresh(), All(16)), 0);
    k.check(out);
  }
}

/* A kind in the reply of another call: the host's slot, what it puts into
 * the reply, and the call with what its caller must see. */
struct CallKind {
  // Where the two kinds above share one call each, a row here names its own slot and makes its own
  // call, because the calls differ in arguments, outputs and releases.
  const char *kind;
  int slot;
  std::function<void(void *)> fill;
  std::function<void(QZIControlStruct *, QZStatusList *)> callAndCheck;
};

// Turns a typed filler into the untyped one that HostAnyReply runs. The filler is captured by
// value, so the row owns it. Reply has to be named by the row, as it cannot be deduced from a
// lambda, and must be the record the slot's call really passes: the cast does not check it.
template <typename Reply>
std::function<void(void *)> Into(std::function<void(Reply &)> fill) {
  return [fill](void *reply) { fill(*static_cast<Reply *>(reply)); };
}

TEST_F(ReplySettle, OtherCallsListsAndNamesByKind) {
  const QZEntryIdType id = "000000000000001";
  // The list wants a pointer to writable ids, hence the cast. The row for entry values captures
  // the list by reference, which holds because the rows run inside this test.
  const QZEntryIdList ids = {1, const_cast<QZEntryIdType *>(&id)};
  const std::vector<CallKind> kinds = {
      {"entry values without an array", 324,
       Into<QzGetEntry12Out>([](QzGetEntry12Out &r) { r.fieldList.QzFieldValueList_len = 20; }),
       [&](QZIControlStruct *c, QZStatusList *s) {
         QZFieldValueList values{};
         EXPECT_EQ(QZIGetEntry(c, "Form", &ids, nullptr, &values, s), 0);
         EXPECT_EQ(values.numItems, 0u);
       }},
      {"entries without an array, and an entry's ids", 331,
       Into<QzGetListEntry12Out>([](QzGetListEntry12Out &r) {
         // Two entries in a real array; the second claims three ids without one. The entry count
         // must stay 2 while that entry's id count drops to 0.
         r.entryList.QzEntryListList8_len = 2;
         r.entryList.QzEntryListList8_val = Items<QzEntryListStruct8>(2);
         r.entryList.QzEntryListList8_val[1].entryId.QzEntryIdList_len = 3;
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEntryListList entries{};
         QZULong32 matches = 0;
         EXPECT_EQ(QZIGetListEntry(c, "Form", nullptr, nullptr, nullptr, 0, 0, 0, &entries, &matches, s), 0);
         ASSERT_EQ(entries.numItems, 2u);
         EXPECT_EQ(entries.entryListList[1].entryId.numItems, 0u);
         FreeQZEntryListList(&entries, QZ_FALSE);
       }},
      {"group names: a list without an array and a full name", 367,
       Into<QzGetListGroup12Out>([](QzGetListGroup12Out &r) {
         r.groupList.QzGroupInfoList12_len = 2;
         r.groupList.QzGroupInfoList12_val = Items<QzGroupInfoStruct12>(2);
         // The first group claims four names without an array, the second has one name filled to
         // its last byte. One reply thus covers both rules, and the check tells them apart by
         // index.
         r.groupList.QzGroupInfoList12_val[0].groupName.QzAccessNameList_len = 4;
         QzAccessNameList &names = r.groupList.QzGroupInfoList12_val[1].groupName;
         names.QzAccessNameList_len = 1;
         names.QzAccessNameList_val = Items<QzAccessNameType>(1);
         Fill(names.QzAccessNameList_val[0]);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZGroupInfoList groups{};
         EXPECT_EQ(QZIGetListGroup(c, "user", nullptr, &groups, s), 0);
         ASSERT_EQ(groups.numItems, 2u);
         EXPECT_EQ(groups.groupInfoList[0].groupName.numItems, 0u);
         ASSERT_EQ(groups.groupInfoList[1].groupName.numItems, 1u);
         EXPECT_EQ(Length(groups.groupInfoList[1].groupName.accessNameList[0]), kAccess);
         FreeQZGroupInfoList(&groups, QZ_FALSE);
       }},
      {"user names", 368,
       Into<QzGetListUser12Out>([](QzGetListUser12Out &r) {
         r.userList.QzUserInfoList12_len = 1;
         r.userList.QzUserInfoList12_val = Items<QzUserInfoStruct12>(1);
         // The name lies inside the user's record and is measured against kAccess, the size less
         // the terminator.
         Fill(r.userList.QzUserInfoList12_val[0].userName);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZUserInfoList users{};
         EXPECT_EQ(QZIGetListUser(c, 0, 0, &users, s), 0);
         ASSERT_EQ(users.numItems, 1u);
         EXPECT_EQ(Length(users.userInfoList[0].userName), kAccess);
         FreeQZUserInfoList(&users, QZ_FALSE);
       }},
      {"field names of a table", 344,
       Into<QzGetListFieldName12Out>([](QzGetListFieldName12Out &r) {
         r.fieldList.QzNameList8_len = 1;
         r.fieldList.QzNameList8_val = Items<QzNameType8>(1);
         Fill(r.fieldList.QzNameList8_val[0]);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZNameList names{};
         EXPECT_EQ(QZIGetListFieldName(c, "Table", &names, s), 0);
         ASSERT_EQ(names.numItems, 1u);
         EXPECT_EQ(Length(names.nameList[0]), kName);
         FreeQZNameList(&names, QZ_FALSE);
       }},
      {"menu items without an array", 346,
       Into<QzGetCharMenu12Out>([](QzGetCharMenu12Out &r) {
         // The menu type selects menuList in the union; a count of 6 without an array must then
         // read as an empty menu.
         r.menuDefn.menuType = QZ_CHAR_MENU_LIST;
         r.menuDefn.QzCharMenuStruct10_u.menuList.QzCharMenuItemList10_len = 6;
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZCharMenuStruct menu{};
         // Both are arrays of the caller's that the call writes into, not blocks it allocates, so
         // there is nothing to release for them afterwards.
         QZAccessNameType owner = "", changed = "";
         EXPECT_EQ(QZIGetCharMenu(c, "Menu", nullptr, &menu, nullptr, nullptr, owner, changed, nullptr, nullptr, s),
                   0);
         EXPECT_EQ(menu.u.menuList.numItems, 0u);
         FreeQZCharMenuStruct(&menu, QZ_FALSE);
       }},
      {"menu item labels", 346,
       Into<QzGetCharMenu12Out>([](QzGetCharMenu12Out &r) {
         r.menuDefn.menuType = QZ_CHAR_MENU_LIST;
         auto &items = r.menuDefn.QzCharMenuStruct10_u.menuList;
         items.QzCharMenuItemList10_len = 1;
         items.QzCharMenuItemList10_val = Items<QzCharMenuItemStruct10>(1);
         // The label lies in a list element and the owner directly in the reply, and they are
         // measured against different sizes, kName and kAccess.
         Fill(items.QzCharMenuItemList10_val[0].menuLabel);
         Fill(r.owner);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZCharMenuStruct menu{};
         QZAccessNameType owner = "", changed = "";
         EXPECT_EQ(QZIGetCharMenu(c, "Menu", nullptr, &menu, nullptr, nullptr, owner, changed, nullptr, nullptr, s),
                   0);
         ASSERT_EQ(menu.u.menuList.numItems, 1u);
         EXPECT_EQ(Length(menu.u.menuList.charMenuList[0].menuLabel), kName);
         EXPECT_EQ(Length(owner), kAccess);
         FreeQZCharMenuStruct(&menu, QZ_FALSE);
       }},
      {"filter actions without arrays, and the error handler's name", 351,
       Into<QzGetFilter14Out>([](QzGetFilter14Out &r) {
         // Two action lists claim 4 and 2 items without arrays. The two names filled below sit in
         // the same reply, so both rules have to be applied in one call.
         r.actionList.QzFilterActionList14_len = 4;
         r.elseList.QzFilterActionList14_len = 2;
         Fill(r.errorFilterName);
         Fill(r.owner);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         FilterOut out;
         EXPECT_EQ(out.Get(c, s, All(10)), 0);
         EXPECT_EQ(out.actions.numItems, 0u);
         EXPECT_EQ(out.elses.numItems, 0u);
         EXPECT_EQ(Length(out.handler), kName);
         EXPECT_EQ(Length(out.owner), kAccess);
       }},
      {"active-link actions and groups without arrays, and the error handler's name", 361,
       Into<QzGetActiveLink14Out>([](QzGetActiveLink14Out &r) {
         // Three counts without arrays, of two kinds of list, and two full names of different
         // sizes. Each is checked by itself after the call.
         r.groupList.QzInternalIdList_len = 3;
         r.actionList.QzActiveLinkActionList14_len = 5;
         r.elseList.QzActiveLinkActionList14_len = 1;
         Fill(r.errorActlinkName);
         Fill(r.lastChanged);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         LinkOut out;
         EXPECT_EQ(out.Get(c, s, All(11)), 0);
         EXPECT_EQ(out.groups.numItems, 0u);
         EXPECT_EQ(out.actions.numItems, 0u);
         EXPECT_EQ(out.elses.numItems, 0u);
         EXPECT_EQ(Length(out.handler), kName);
         EXPECT_EQ(Length(out.lastChanged), kAccess);
       }},
      /* The two searches whose reply is a list record of the host's in
       * the API's layout: a count without its array, at every depth. */
      {"entries with fields: the list, an entry's ids and its values", 399,
       Into<QzStatusBuffer12Out>([](QzStatusBuffer12Out &r) {
         // The host builds the list in the API's own record type and not in the wire's, since this
         // reply carries a pointer to it.
         auto *list = Items<QZEntryListFieldValueList>(1);
         list->numItems = 3;
         list->entryListFieldValueList = Items<QZEntryListFieldValueStruct>(3);
         // Entry 0 claims two ids with a null array and has a value list of its own, which the
         // next line gives a count of 3 and no array. Both must come out empty, while the value
         // list itself stays.
         list->entryListFieldValueList[0] = {{2, nullptr}, Items<QZFieldValueList>(1)};
         list->entryListFieldValueList[0].entryValues->numItems = 3;
         list->entryListFieldValueList[1].entryValues = Items<QZFieldValueList>(1);
         list->entryListFieldValueList[1].entryValues->numItems = 1;
         // Entry 1 has one real value, and the break lies below it: a byte list that claims four
         // bytes without an array. Entry 2 is left zeroed, with no value list at all.
         list->entryListFieldValueList[1].entryValues->fieldValueList = Items<QZFieldValueStruct>(1);
         QZValueStruct &bytes = list->entryListFieldValueList[1].entryValues->fieldValueList[0].value;
         bytes.dataType = QZ_DATA_TYPE_BYTES;
         bytes.u.byteListVal = Items<QZByteList>(1);
         bytes.u.byteListVal->numItems = 4;
         // The member is a char pointer but carries the address of the record, so the record and
         // all it leads to go out with the reply.
         r.outputBuf_val = reinterpret_cast<char *>(list);
         r.outputBuf_len = 3;
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEntryListFieldValueList list{};
         EXPECT_EQ(QZIGetListEntryWithFields(c, "Form", nullptr, nullptr, nullptr, 0, 0, 0, &list, nullptr, s), 0);
         ASSERT_EQ(list.numItems, 3u);
         const QZEntryListFieldValueStruct *entries = list.entryListFieldValueList;
         EXPECT_EQ(entries[0].entryId.numItems, 0u);
         EXPECT_EQ(entries[0].entryValues->numItems, 0u);
         EXPECT_EQ(entries[1].entryValues->fieldValueList[0].value.u.byteListVal->numItems, 0u);
         // An entry without a value list keeps its null pointer; settling must neither follow it
         // nor make a list for it.
         EXPECT_EQ(entries[2].entryValues, nullptr);
         FreeQZEntryListFieldValueList(&list, QZ_FALSE);
       }},
      {"entries with fields: the list without its array", 399,
       Into<QzStatusBuffer12Out>([](QzStatusBuffer12Out &r) {
         auto *list = Items<QZEntryListFieldValueList>(1);
         // The outermost count is the one at fault here. No length is set in the reply, and the
         // call passes no place for the matches.
         list->numItems = 5;
         r.outputBuf_val = reinterpret_cast<char *>(list);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZEntryListFieldValueList list{};
         EXPECT_EQ(QZIGetListEntryWithFields(c, "Form", nullptr, nullptr, nullptr, 0, 0, 0, &list, nullptr, s), 0);
         EXPECT_EQ(list.numItems, 0u);
         // Without a place the library releases the record as settled.
         EXPECT_EQ(QZIGetListEntryWithFields(c, "Form", nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, s), 0);
       }},
      {"rows of several forms: the rows, a row and a value", 462,
       Into<QzStatusBuffer12Out>([](QzStatusBuffer12Out &r) {
         auto *rows = Items<QZMultiSchemaFieldValueListList>(1);
         rows->numItems = 3;
         rows->multiSchemaFieldValueListList = Items<QZMultiSchemaFieldValueList>(3);
         // Row 0 claims three values without an array, row 1 is filled below, and row 2 stays
         // zeroed. The check expects all three rows, with 0 values in the first and last.
         rows->multiSchemaFieldValueListList[0].numItems = 3;
         QZMultiSchemaFieldValueList &row = rows->multiSchemaFieldValueListList[1];
         row.numItems = 1;
         row.multiSchemaFieldValueList = Items<QZMultiSchemaFieldValueStruct>(1);
         // The alias lies two records down, inside the value's field id, and is filled to its last
         // byte.
         Fill(row.multiSchemaFieldValueList[0].fieldId.queryFromAlias);
         row.multiSchemaFieldValueList[0].value.dataType = QZ_DATA_TYPE_COORDS;
         row.multiSchemaFieldValueList[0].value.u.coordListVal = Items<QZCoordList>(1);
         // A coordinate list with a count of 2 and no points: the deepest level of this reply,
         // reached through row, value and union member.
         row.multiSchemaFieldValueList[0].value.u.coordListVal->numItems = 2;
         r.outputBuf_val = reinterpret_cast<char *>(rows);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZMultiSchemaQueryFromStruct from = {};
         from.type = 0;
         std::strcpy(from.u.schemaName, "Form");
         QZMultiSchemaQueryFromList froms = {1, &from};
         // Fields and sorts are passed as empty lists with a zero count and not as null pointers,
         // so the one form above is all the query names.
         QZMultiSchemaFieldIdList fields = {};
         QZMultiSchemaSortList sorts = {};
         QZMultiSchemaFieldValueListList rows{};
         EXPECT_EQ(QZIGetListEntryWithMultiSchemaFields(c, &froms, &fields, nullptr, &sorts, 0, 0, 0, &rows, nullptr, s),
                   0);
         ASSERT_EQ(rows.numItems, 3u);
         EXPECT_EQ(rows.multiSchemaFieldValueListList[0].numItems, 0u);
         EXPECT_EQ(rows.multiSchemaFieldValueListList[2].numItems, 0u);
         const QZMultiSchemaFieldValueStruct &value = rows.multiSchemaFieldValueListList[1].multiSchemaFieldValueList[0];
         // Row 1 survives with its value, so the full alias and the emptied coordinate list are
         // both read from the same element.
         EXPECT_EQ(Length(value.fieldId.queryFromAlias), kName);
         EXPECT_EQ(value.value.u.coordListVal->numItems, 0u);
         FreeQZMultiSchemaFieldValueListList(&rows, QZ_FALSE);
       }},
      {"rows of several forms without their array", 462,
       Into<QzStatusBuffer12Out>([](QzStatusBuffer12Out &r) {
         auto *rows = Items<QZMultiSchemaFieldValueListList>(1);
         // As with the single-form search above, the outermost list has a count, here 4, and no
         // array. Nothing is left to walk, and the caller must see zero rows.
         rows->numItems = 4;
         r.outputBuf_val = reinterpret_cast<char *>(rows);
       }),
       [](QZIControlStruct *c, QZStatusList *s) {
         QZMultiSchemaQueryFromStruct from = {};
         from.type = 0;
         std::strcpy(from.u.schemaName, "Form");
         QZMultiSchemaQueryFromList froms = {1, &from};
         QZMultiSchemaFieldIdList fields = {};
         QZMultiSchemaSortList sorts = {};
         QZMultiSchemaFieldValueListList rows{};
         EXPECT_EQ(QZIGetListEntryWithMultiSchemaFields(c, &froms, &fields, nullptr, &sorts, 0, 0, 0, &rows, nullptr, s),
                   0);
         EXPECT_EQ(rows.numItems, 0u);
       }},
  };
  for (const CallKind &k : kinds) {
    SCOPED_TRACE(k.kind);
    // The routine is the same for each row, only the slot moves. It has to be in the table before
    // the initialization in the next line, which takes the table over.
    fakehost::detail::Put(k.slot, reinterpret_cast<void *>(&HostAnyReply));
    ASSERT_EQ(QZIInitialization(host_->table, Fresh()), 0);
    // Set after the initialization and before the call that uses it. Slots 346, 399 and 462 occur
    // twice, and there the filler alone makes the difference between the rows.
    gFillReply = k.fill;
    QZStatusList *status = Fresh();
    k.callAndCheck(&control_, status);
    // Emptying a list or ending a name is done silently: the caller finds no warning about it in
    // the status list.
    EXPECT_EQ(status->numItems, 0u);
  }
}

}  // namespace
