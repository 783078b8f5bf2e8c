/*
 * Release routines of the definition-object types: one table over the types
 * with the state each structure is left in when released with freeItself
 * false. Every case also releases the reset structure a second time (which
 * must do nothing), releases a heap-allocated sample with freeItself true
 * (LeakSanitizer checks that everything went) and passes a null pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "structs/core_builders.h"
#include "structs/defs_samples.h"
#include "structs/sample_alloc.h"

namespace {

using qzt::Zeroed;

// Compares every byte against a zeroed value, padding and unused union members included, so one
// leftover value in any part of the structure fails the case. The cases for types that keep some
// members after release use a field-by-field check instead.
template <class T>
bool IsZero(const T &v) {
  T zero = Zeroed<T>();
  return std::memcmp(&v, &zero, sizeof v) == 0;
}

/* A counted list owning a fresh array of the given elements. */
template <class List, class E>
List ListOf(E *List::*items, std::initializer_list<E> elems) {
  List list = Zeroed<List>();
  list.numItems = static_cast<QZULong32>(elems.size());
  // At least one element is allocated, because calloc(0) may return null and an empty list would
  // then have no array for the release to free.
  list.*items = static_cast<E *>(std::calloc(elems.size() == 0 ? 1 : elems.size(), sizeof(E)));
  QZULong32 i = 0;
  // The copy is shallow: whatever an element points to now belongs to the list. A caller passing
  // the same element twice must be sure that it owns no heap memory, or the release would free
  // that memory twice.
  for (const E &e : elems) (list.*items)[i++] = e;
  return list;
}

// Turns the address of a list's array member into a check that the count is zero and the pointer
// null. Both matter: a stale pointer behind a zero count would still be a dangling one.
template <class List, class E>
std::function<bool(const List &)> Empty(E *List::*items) {
  // The member pointer is captured by value, since the returned function is called long after
  // Empty has returned.
  return [items](const List &l) { return l.numItems == 0 && l.*items == nullptr; };
}

/* Both parts of a display-instance list empty. */
bool NoInstances(const QZDisplayInstanceList &d) {
  return d.commonProps.numItems == 0 && d.commonProps.propList == nullptr && d.numItems == 0 &&
         d.dInstanceList == nullptr;
}

// One row of the table. Hiding the structure type inside run lets rows over unrelated types share
// one vector; the name is what a failure message shows.
struct ResetCase {
  std::string name;
  std::function<void()> run;
};

// Builds the row for type T. The callers name T explicitly because it cannot be deduced from a
// lambda passed as a std::function. build must return a structure with fresh memory on every call,
// since run calls it twice and releases both results.
template <class T>
ResetCase Case(std::string name, std::function<T()> build, void (*release)(T *, QZBoolean),
               std::function<bool(const T &)> isReset) {
  // Captures by copy, because run is called from the test after the parameters of Case have gone.
  return {name, [=] {
            T value = build();
            // The value lives on the stack, so freeItself must be 0 here: only what the structure
            // holds may be freed.
            release(&value, 0);
            EXPECT_TRUE(isReset(value)) << "after the first release";
            // A pointer left behind by the first release would be freed twice here, and a count
            // left behind would send the release through an array that is gone.
            release(&value, 0);
            EXPECT_TRUE(isReset(value)) << "after releasing the reset structure again";
            // The structure itself has to come from the heap this time, since the release gives it
            // up along with its contents. It cannot be inspected afterwards, so this half of the
            // case relies on the leak and memory checks.
            T *block = static_cast<T *>(std::malloc(sizeof(T)));
            *block = build();
            release(block, 1);
            // A null pointer is passed with both flags, as freeing the contents and freeing the
            // structure are separate steps that could each dereference it.
            release(nullptr, 0);
            release(nullptr, 1);
          }};
}

QZIndexList Indexes() { return defst::MakeIndexList(2); }

// The id array is a separate heap block that travels with the returned copy, so each call yields a
// mapping that can be released on its own.
QZDataMappingInfoStruct DataMapping() {
  QZDataMappingInfoStruct d = Zeroed<QZDataMappingInfoStruct>();
  d.id = 4;
  std::strcpy(d.name, "mapping");
  QZInternalId ids[2] = {7, 8};
  d.foreignKeyFieldIdList.numItems = 2;
  d.foreignKeyFieldIdList.internalIdList = static_cast<QZInternalId *>(std::malloc(sizeof ids));
  std::memcpy(d.foreignKeyFieldIdList.internalIdList, ids, sizeof ids);
  d.opMask = 3;
  return d;
}

QZSchemaInheritanceStruct Inheritance() {
  QZSchemaInheritanceStruct s = Zeroed<QZSchemaInheritanceStruct>();
  std::strcpy(s.srcSchema, "Base");
  s.inheritAll = 1;
  // DataMapping() is called once per element so that each has its own id array. Building one
  // mapping and listing it twice would make the two elements share an array and the release free
  // it twice.
  s.dataMappingInfoList =
      ListOf(&QZDataMappingInfoList::dataMappingInfoList, {DataMapping(), DataMapping()});
  return s;
}

QZContainerOwnerObjList Owners() {
  QZContainerOwnerObj owner = Zeroed<QZContainerOwnerObj>();
  owner.type = 2;
  std::strcpy(owner.ownerName, "App");
  // Repeating one value is fine here, because an owner keeps its type and name in place and has no
  // heap memory to share.
  return ListOf(&QZContainerOwnerObjList::containerOwnerObjList, {owner, owner});
}

QZContainerInfo Container() {
  QZContainerInfo c = Zeroed<QZContainerInfo>();
  std::strcpy(c.name, "Guide");
  c.type = 1;
  c.ownerObjList = Owners();
  return c;
}

// Lifts the server-side part out of a complete menu. The menu is a plain structure with no
// destructor, so letting it go out of scope frees nothing, and the returned copy becomes the sole
// owner of the lists and strings.
QZCharMenuSSStruct ServerSide() {
  QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_SERVER_SIDE);
  return menu.u.menuSS;
}

// Detaches one item from a list menu and releases the rest, so that the item is the one thing left
// to free.
QZCharMenuItemStruct SubMenuItem() {
  QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_LIST, 2);
  QZCharMenuItemStruct item = menu.u.menuList.charMenuList[2]; /* a nested list sub-menu */
  // With its type set to 0 the item no longer counts as a sub-menu, so the release below passes
  // over it. Otherwise the returned item would point to freed memory.
  menu.u.menuList.charMenuList[2].menuType = 0;
  FreeQZCharMenuStruct(&menu, 0);
  return item;
}

// One entry of each kind, an interval and a date, since the two use different members of the union
// u.
QZEscalationTmList EscalationTimes() {
  QZEscalationTmStruct interval = Zeroed<QZEscalationTmStruct>();
  interval.escalationTmType = 1;
  interval.u.interval = 300;
  QZEscalationTmStruct at = Zeroed<QZEscalationTmStruct>();
  at.escalationTmType = 2;
  at.u.date = {1, 2, 4, 15};
  return ListOf(&QZEscalationTmList::escalationTmList, {interval, at});
}

QZFieldMappingList Mappings() {
  QZFieldMappingStruct m = Zeroed<QZFieldMappingStruct>();
  m.fieldType = 5;
  std::strcpy(m.u.inheritance.srcSchema, "Base");
  // The mapping's names are held in place, so the same value can stand in the list twice.
  return ListOf(&QZFieldMappingList::fieldMappingList, {m, m});
}

QZDisplayList Displays() {
  QZDisplayStruct d = Zeroed<QZDisplayStruct>();
  std::strcpy(d.displayTag, "Default");
  std::strcpy(d.label, "Name");
  d.type = 1;
  return ListOf(&QZDisplayList::displayList, {d});
}

// Only describes the cases: no sample is allocated until a row's run is called, so a sample's
// memory lives no longer than its own case.
std::vector<ResetCase> ResetTable() {
  std::vector<ResetCase> t;
  /* forms */
  for (QZULong32 type : {QZ_SCHEMA_JOIN, QZ_SCHEMA_VIEW, QZ_SCHEMA_REGULAR}) {
    // The loop variable is captured by value, as the builder runs after the loop has ended. The
    // check reads just the tag, so the other members may keep their old bytes as long as the
    // second release does nothing with them.
    t.push_back(Case<QZCompoundSchema>(
        "CompoundSchema " + std::to_string(type), [=] { return defst::MakeSchema(type); },
        FreeQZCompoundSchema, [](const QZCompoundSchema &s) { return s.schemaType == 0; }));
  }
  // Two forms of different types in one list, so the release has to choose what to free element by
  // element.
  t.push_back(Case<QZCompoundSchemaList>(
      "CompoundSchemaList",
      [] {
        return ListOf(&QZCompoundSchemaList::compoundSchemaList,
                      {defst::MakeSchema(QZ_SCHEMA_JOIN), defst::MakeSchema(QZ_SCHEMA_VENDOR)});
      },
      FreeQZCompoundSchemaList, Empty(&QZCompoundSchemaList::compoundSchemaList)));
  t.push_back(Case<QZFieldMappingList>("FieldMappingList", Mappings, FreeQZFieldMappingList,
                                       Empty(&QZFieldMappingList::fieldMappingList)));
  t.push_back(Case<QZDataMappingInfoStruct>("DataMappingInfoStruct", DataMapping,
                                            FreeQZDataMappingInfoStruct,
                                            IsZero<QZDataMappingInfoStruct>));
  t.push_back(Case<QZDataMappingInfoList>(
      "DataMappingInfoList",
      [] { return ListOf(&QZDataMappingInfoList::dataMappingInfoList, {DataMapping()}); },
      FreeQZDataMappingInfoList, Empty(&QZDataMappingInfoList::dataMappingInfoList)));
  t.push_back(Case<QZSchemaInheritanceStruct>("SchemaInheritanceStruct", Inheritance,
                                              FreeQZSchemaInheritanceStruct,
                                              IsZero<QZSchemaInheritanceStruct>));
  t.push_back(Case<QZSchemaInheritanceList>(
      "SchemaInheritanceList",
      [] { return ListOf(&QZSchemaInheritanceList::schemaInheritanceList, {Inheritance()}); },
      FreeQZSchemaInheritanceList, Empty(&QZSchemaInheritanceList::schemaInheritanceList)));
  // The deepest nesting of lists in the table. One build makes five blocks here: the outer array,
  // the inner array, the mapping array and an id array for each of the two mappings. Missing any
  // level in the release leaks the blocks below it.
  t.push_back(Case<QZSchemaInheritanceListList>(
      "SchemaInheritanceListList",
      [] {
        return ListOf(&QZSchemaInheritanceListList::schemaInheritanceListList,
                      {ListOf(&QZSchemaInheritanceList::schemaInheritanceList, {Inheritance()})});
      },
      FreeQZSchemaInheritanceListList,
      Empty(&QZSchemaInheritanceListList::schemaInheritanceListList)));
  t.push_back(Case<QZIndexList>("IndexList", Indexes, FreeQZIndexList, Empty(&QZIndexList::indexList)));
  // Indexes() is called twice so that the inner lists do not share an array.
  t.push_back(Case<QZIndexListList>(
      "IndexListList", [] { return ListOf(&QZIndexListList::indexListList, {Indexes(), Indexes()}); },
      FreeQZIndexListList, Empty(&QZIndexListList::indexListList)));
  // The destination an archive setting holds depends on its type bits, so several types are tried.
  // Each must end up all zero, whatever it owned.
  for (QZULong32 type : {4u, 8u, 1u}) {
    t.push_back(Case<QZArchiveInfoStruct>(
        "ArchiveInfoStruct " + std::to_string(type), [=] { return defst::MakeArchive(type); },
        FreeQZArchiveInfoStruct, IsZero<QZArchiveInfoStruct>));
  }
  t.push_back(Case<QZArchiveInfoList>(
      "ArchiveInfoList",
      [] { return ListOf(&QZArchiveInfoList::archiveInfoList, {defst::MakeArchive(4), defst::MakeArchive(1)}); },
      FreeQZArchiveInfoList, Empty(&QZArchiveInfoList::archiveInfoList)));
  t.push_back(Case<QZAuditInfoStruct>("AuditInfoStruct", defst::MakeAudit, FreeQZAuditInfoStruct,
                                      IsZero<QZAuditInfoStruct>));
  t.push_back(Case<QZAuditInfoList>(
      "AuditInfoList", [] { return ListOf(&QZAuditInfoList::auditInfoList, {defst::MakeAudit()}); },
      FreeQZAuditInfoList, Empty(&QZAuditInfoList::auditInfoList)));

  /* field limits */
  for (QZULong32 type : {4u, 6u, 8u, 10u, 12u, 33u, 2u, 9u}) {
    for (QZULong32 style : {1u, 2u, 3u}) {
      // Styles 2 and 3 are tried for types 6 and 8 alone; the other types run once with style 1.
      // That makes 12 rows: three each for types 6 and 8, and one for each of the other six.
      if (style != 1 && type != 6 && type != 8) continue;
      t.push_back(Case<QZFieldLimitStruct>(
          "FieldLimitStruct " + std::to_string(type) + "/" + std::to_string(style),
          [=] { return defst::MakeLimit(type, style); }, FreeQZFieldLimitStruct,
          [](const QZFieldLimitStruct &l) { return l.dataType == 0; }));
    }
  }
  // Limits of three types in one list, one of them with a style other than the default, so that
  // the release must read the tags of each element.
  t.push_back(Case<QZFieldLimitList>(
      "FieldLimitList",
      [] {
        return ListOf(&QZFieldLimitList::fieldLimitList,
                      {defst::MakeLimit(4), defst::MakeLimit(12), defst::MakeLimit(6, 3)});
      },
      FreeQZFieldLimitList, Empty(&QZFieldLimitList::fieldLimitList)));
  // Copying the member out of the temporary limit moves ownership to the copy, as the temporary
  // has no destructor that would free it.
  t.push_back(Case<QZCurrencyLimitsStruct>(
      "CurrencyLimitsStruct", [] { return defst::MakeLimit(12).u.currencyLimits; },
      FreeQZCurrencyLimitsStruct, IsZero<QZCurrencyLimitsStruct>));
  t.push_back(Case<QZEnumItemList>(
      "EnumItemList", [] { return defst::MakeLimit(6, 2).u.enumLimits.u.customList; },
      FreeQZEnumItemList, Empty(&QZEnumItemList::enumItemList)));
  t.push_back(Case<QZCurrencyDetailList>(
      "CurrencyDetailList",
      [] {
        QZCurrencyLimitsStruct c = defst::MakeLimit(12).u.currencyLimits;
        // Keeps the allowable currencies and blanks them in the source before releasing it, so the
        // release frees what else the limits hold but not the list being returned. Without the
        // blanking, the returned list would point to freed memory.
        QZCurrencyDetailList keep = c.allowableCurrencies;
        c.allowableCurrencies = Zeroed<QZCurrencyDetailList>();
        FreeQZCurrencyLimitsStruct(&c, 0);
        return keep;
      },
      FreeQZCurrencyDetailList, Empty(&QZCurrencyDetailList::currencyDetailList)));
  t.push_back(Case<QZFieldLimitPtrList>(
      "FieldLimitPtrList (limits released whole)",
      [] {
        QZFieldLimitPtrList l = Zeroed<QZFieldLimitPtrList>();
        l.numItems = 3;
        // The array comes zeroed and slot 1 is never filled, so the release has to step over a
        // null entry between two real ones.
        l.fieldLimitPtrList = static_cast<QZFieldLimitStruct **>(std::calloc(3, sizeof(void *)));
        for (int i : {0, 2}) {
          // Each limit is a heap block of its own, because this list's release frees the limit
          // structures as well as what they hold.
          l.fieldLimitPtrList[i] = static_cast<QZFieldLimitStruct *>(std::malloc(sizeof(QZFieldLimitStruct)));
          *l.fieldLimitPtrList[i] = defst::MakeLimit(i == 0 ? 33 : 12);
        }
        return l;
      },
      FreeQZFieldLimitPtrList, Empty(&QZFieldLimitPtrList::fieldLimitPtrList)));

  /* display, field and view definitions */
  t.push_back(Case<QZDisplayInstanceStruct>(
      "DisplayInstanceStruct",
      [] {
        QZDisplayInstanceList l = defst::MakeDisplayInstances(1, false);
        QZDisplayInstanceStruct one = l.dInstanceList[0];
        // Frees the array alone, as the copied instance still owns its property list. The common
        // properties are not released here, so the sample has to be built without them, which is
        // what the false argument asks for.
        std::free(l.dInstanceList);
        return one;
      },
      FreeQZDisplayInstanceStruct,
      [](const QZDisplayInstanceStruct &d) {
        // The release empties the properties but keeps the view id, so a check for all zero would
        // fail here.
        return d.vui == 536870912 && d.props.numItems == 0 && d.props.propList == nullptr;
      }));
  t.push_back(Case<QZDisplayInstanceList>(
      "DisplayInstanceList", [] { return defst::MakeDisplayInstances(3, true); },
      FreeQZDisplayInstanceList, NoInstances));
  t.push_back(Case<QZDisplayInstanceListList>(
      "DisplayInstanceListList",
      [] {
        // The second list has no instances but still asks for common properties: a release that
        // stopped at a zero instance count would leak them.
        return ListOf(&QZDisplayInstanceListList::displayInstanceListList,
                      {defst::MakeDisplayInstances(2, true), defst::MakeDisplayInstances(0, true)});
      },
      FreeQZDisplayInstanceListList, Empty(&QZDisplayInstanceListList::displayInstanceListList)));
  t.push_back(Case<QZDisplayInstanceListPtrList>(
      "DisplayInstanceListPtrList (lists released whole)",
      [] {
        QZDisplayInstanceListPtrList l = Zeroed<QZDisplayInstanceListPtrList>();
        l.numItems = 2;
        l.displayInstanceListPtrList =
            static_cast<QZDisplayInstanceList **>(std::calloc(2, sizeof(void *)));
        // Slot 0 stays null from calloc, so the release meets a null entry before the real one.
        // The list in slot 1 is its own heap block, because it is released whole.
        l.displayInstanceListPtrList[1] =
            static_cast<QZDisplayInstanceList *>(std::malloc(sizeof(QZDisplayInstanceList)));
        *l.displayInstanceListPtrList[1] = defst::MakeDisplayInstances(2, true);
        return l;
      },
      FreeQZDisplayInstanceListPtrList,
      Empty(&QZDisplayInstanceListPtrList::displayInstanceListPtrList)));
  t.push_back(Case<QZDisplayList>("DisplayList", Displays, FreeQZDisplayList,
                                  Empty(&QZDisplayList::displayList)));
  t.push_back(Case<QZFieldInfoStruct>(
      "FieldInfoStruct", [] { return defst::MakeFieldInfo(QZ_DATA_TYPE_ENUM); }, FreeQZFieldInfoStruct,
      [](const QZFieldInfoStruct &f) {
        // The id and the name are kept in place and survive the release; everything that owned
        // memory has to be emptied. For the default value and the limit that includes the type
        // tag, as a stale tag would send a second release after memory already freed.
        return f.fieldId == 536870920 && std::strcmp(f.fieldName, "Short Description") == 0 &&
               f.helpText == nullptr && f.changeDiary == nullptr && f.defaultVal.dataType == 0 &&
               f.defaultVal.u.charVal == nullptr && f.permissions.permissionList == nullptr &&
               f.permissions.numItems == 0 && f.limit.dataType == 0 &&
               NoInstances(f.dInstanceList);
      }));
  t.push_back(Case<QZFieldInfoList>(
      "FieldInfoList",
      [] { return ListOf(&QZFieldInfoList::fieldInfoList, {defst::MakeFieldInfo(4), defst::MakeFieldInfo(33)}); },
      FreeQZFieldInfoList, Empty(&QZFieldInfoList::fieldInfoList)));
  t.push_back(Case<QZVuiInfoStruct>(
      "VuiInfoStruct", defst::MakeVuiInfo, FreeQZVuiInfoStruct, [](const QZVuiInfoStruct &v) {
        // The view id outlives the release, while the property list and both texts are cleared.
        return v.vuiId == 536870912 && v.dPropList.numItems == 0 && v.dPropList.propList == nullptr &&
               v.helpText == nullptr && v.changeDiary == nullptr;
      }));
  t.push_back(Case<QZVuiInfoList>(
      "VuiInfoList", [] { return ListOf(&QZVuiInfoList::vuiInfoList, {defst::MakeVuiInfo()}); },
      FreeQZVuiInfoList, Empty(&QZVuiInfoList::vuiInfoList)));

  /* character menus */
  for (QZULong32 type = 0; type <= 6; ++type) {
    // Type 0 is also the value a released menu is left with, so for that row the tag check says
    // little and the memory checks do the work.
    t.push_back(Case<QZCharMenuStruct>(
        "CharMenuStruct " + std::to_string(type), [=] { return defst::MakeMenu(type, 2); },
        FreeQZCharMenuStruct, [](const QZCharMenuStruct &m) { return m.menuType == 0; }));
  }
  t.push_back(Case<QZCharMenuItemStruct>("CharMenuItemStruct (sub-menu)", SubMenuItem,
                                         FreeQZCharMenuItemStruct, IsZero<QZCharMenuItemStruct>));
  // The list is taken out of the menu's union, which makes the copy its owner; nested sub-menus go
  // with it.
  t.push_back(Case<QZCharMenuList>(
      "CharMenuList", [] { return defst::MakeMenu(QZ_CHAR_MENU_LIST, 2).u.menuList; },
      FreeQZCharMenuList, Empty(&QZCharMenuList::charMenuList)));
  t.push_back(Case<QZCharMenuSSStruct>(
      "CharMenuSSStruct", ServerSide, FreeQZCharMenuSSStruct, [](const QZCharMenuSSStruct &s) {
        // The menu name is stored in place and stays. The three lists and the server and schema
        // strings are cleared.
        return std::strcmp(s.menuName, "ServerMenu") == 0 && s.keywordList.numItems == 0 &&
               s.keywordList.fieldValueList == nullptr && s.parameterList.numItems == 0 &&
               s.parameterList.fieldValueList == nullptr && s.externList.numItems == 0 &&
               s.externList.qualifierList == nullptr && s.server == nullptr && s.schema == nullptr;
      }));
  t.push_back(Case<QZCharMenuStructList>(
      "CharMenuStructList",
      [] {
        return ListOf(&QZCharMenuStructList::charMenuStructList,
                      {defst::MakeMenu(1, 2), defst::MakeMenu(5), defst::MakeMenu(2)});
      },
      FreeQZCharMenuStructList, Empty(&QZCharMenuStructList::charMenuStructList)));
  // For a list menu the list-only release must do the full job and clear the list members too.
  // ListOnlyReleaseOfOtherMenus covers the types it has to leave alone.
  t.push_back(Case<QZCharMenuStruct>(
      "FreeListQZCharMenuStruct on a list menu", [] { return defst::MakeMenu(QZ_CHAR_MENU_LIST, 2); },
      FreeListQZCharMenuStruct, [](const QZCharMenuStruct &m) {
        return m.menuType == 0 && m.u.menuList.numItems == 0 && m.u.menuList.charMenuList == nullptr;
      }));

  /* workflow, escalation, containers, references */
  t.push_back(Case<QZWorkflowConnectStruct>(
      "WorkflowConnectStruct", defst::MakeWorkflowConnect, FreeQZWorkflowConnectStruct,
      [](const QZWorkflowConnectStruct &w) { return w.type == 0 && w.u.schemaList == nullptr; }));
  t.push_back(Case<QZWorkflowConnectList>(
      "WorkflowConnectList",
      [] { return ListOf(&QZWorkflowConnectList::workflowConnectList, {defst::MakeWorkflowConnect()}); },
      FreeQZWorkflowConnectList, Empty(&QZWorkflowConnectList::workflowConnectList)));
  t.push_back(Case<QZEscalationTmList>("EscalationTmList", EscalationTimes, FreeQZEscalationTmList,
                                       Empty(&QZEscalationTmList::escalationTmList)));
  t.push_back(Case<QZContainerOwnerObjList>("ContainerOwnerObjList", Owners,
                                            FreeQZContainerOwnerObjList,
                                            Empty(&QZContainerOwnerObjList::containerOwnerObjList)));
  t.push_back(Case<QZContainerOwnerObjListList>(
      "ContainerOwnerObjListList",
      [] { return ListOf(&QZContainerOwnerObjListList::containerOwnerObjListList, {Owners(), Owners()}); },
      FreeQZContainerOwnerObjListList,
      Empty(&QZContainerOwnerObjListList::containerOwnerObjListList)));
  t.push_back(Case<QZContainerOwnerObjIdList>(
      "ContainerOwnerObjIdList",
      [] { return ListOf(&QZContainerOwnerObjIdList::containerOwnerObjIdList, {QZContainerOwnerObjId{2, 9}}); },
      FreeQZContainerOwnerObjIdList, Empty(&QZContainerOwnerObjIdList::containerOwnerObjIdList)));
  // Container() is called for each element because every container brings its own owner list.
  t.push_back(Case<QZContainerInfoList>(
      "ContainerInfoList",
      [] { return ListOf(&QZContainerInfoList::containerInfoList, {Container(), Container()}); },
      FreeQZContainerInfoList, Empty(&QZContainerInfoList::containerInfoList)));
  // ListOf deduces the element type from both the array member and the braced values, and the two
  // must agree, so the value is written with its exact type rather than as a bare number.
  t.push_back(Case<QZContainerTypeList>(
      "ContainerTypeList", [] { return ListOf(&QZContainerTypeList::containerTypeList, {QZLong32{2}}); },
      FreeQZContainerTypeList, Empty(&QZContainerTypeList::containerTypeList)));
  for (QZULong32 i : {0u, 1u}) {
    t.push_back(Case<QZReferenceStruct>(
        "ReferenceStruct " + std::to_string(i),
        [=] {
          QZReferenceList l = defst::MakeReferences();
          QZReferenceStruct one = l.referenceList[i];
          // Blanks the chosen entry so that releasing the list frees the other entries and the
          // array but leaves the returned reference intact. Each round of the loop thus tests a
          // different kind of reference.
          l.referenceList[i] = Zeroed<QZReferenceStruct>();
          FreeQZReferenceList(&l, 0);
          return one;
        },
        FreeQZReferenceStruct, [](const QZReferenceStruct &r) {
          // The first byte of the name is checked along with the tags, because a name left in the
          // union would survive a release that reset the types alone.
          return r.label == nullptr && r.description == nullptr && r.type == 0 &&
                 r.reference.dataType == 0 && r.reference.u.name[0] == '\0';
        }));
  }
  t.push_back(Case<QZReferenceList>("ReferenceList", defst::MakeReferences, FreeQZReferenceList,
                                    Empty(&QZReferenceList::referenceList)));
  t.push_back(Case<QZReferenceListList>(
      "ReferenceListList",
      [] {
        return ListOf(&QZReferenceListList::referenceListList,
                      {defst::MakeReferences(), defst::MakeReferences()});
      },
      FreeQZReferenceListList, Empty(&QZReferenceListList::referenceListList)));
  t.push_back(Case<QZReferenceTypeList>(
      "ReferenceTypeList", [] { return ListOf(&QZReferenceTypeList::referenceTypeList, {QZLong32{7}}); },
      FreeQZReferenceTypeList, Empty(&QZReferenceTypeList::referenceTypeList)));

  /* images, support files, object trees, export items */
  t.push_back(Case<QZImageDataStruct>(
      "ImageDataStruct", [] { return defst::MakeImage(64); }, FreeQZImageDataStruct,
      [](const QZImageDataStruct &i) { return i.numItems == 0 && i.bytes == nullptr; }));
  // The count says there is nothing, yet the pointer still owns memory. The release has to go by
  // the pointer: testing the count first would leak the eight bytes.
  t.push_back(Case<QZImageDataStruct>(
      "ImageDataStruct with bytes behind a zero count",
      [] {
        QZImageDataStruct img = defst::MakeImage(8);
        img.numItems = 0;
        return img;
      },
      FreeQZImageDataStruct,
      [](const QZImageDataStruct &i) { return i.numItems == 0 && i.bytes == nullptr; }));
  t.push_back(Case<QZImageDataList>(
      "ImageDataList",
      [] { return ListOf(&QZImageDataList::imageDataList, {defst::MakeImage(3), defst::MakeImage(0)}); },
      FreeQZImageDataList, Empty(&QZImageDataList::imageDataList)));
  t.push_back(Case<QZSupportFileInfoStruct>(
      "SupportFileInfoStruct", [] { return defst::MakeSupportFile(40); }, FreeQZSupportFileInfoStruct,
      [](const QZSupportFileInfoStruct &s) {
        // The buffer is the one thing cleared; the file id and type remain readable after the
        // release.
        return s.buffer == nullptr && s.fileId == 3 && s.fileType == 1;
      }));
  t.push_back(Case<QZSupportFileInfoList>(
      "SupportFileInfoList",
      [] { return ListOf(&QZSupportFileInfoList::supportFileInfoList, {defst::MakeSupportFile(4)}); },
      FreeQZSupportFileInfoList, Empty(&QZSupportFileInfoList::supportFileInfoList)));
  // The release has to follow childList down the whole tree. At the top, the name stays and the
  // child list is emptied.
  t.push_back(Case<QZObjectInfoStruct>(
      "ObjectInfoStruct", [] { return defst::MakeObjectTree(3, 2); }, FreeQZObjectInfoStruct,
      [](const QZObjectInfoStruct &o) {
        return std::strcmp(o.name, "object-3") == 0 && o.childList.numItems == 0 &&
               o.childList.objectInfoList == nullptr;
      }));
  // Takes the children without their parent, so the list release is tested as the entry point into
  // the tree.
  t.push_back(Case<QZObjectInfoList>(
      "ObjectInfoList", [] { return defst::MakeObjectTree(2, 2).childList; }, FreeQZObjectInfoList,
      Empty(&QZObjectInfoList::objectInfoList)));
  t.push_back(Case<QZStructItemList>(
      "StructItemList",
      [] {
        return ListOf(&QZStructItemList::structItemList,
                      {defst::MakeStructItem(1, 3), defst::MakeStructItem(14, 0)});
      },
      FreeQZStructItemList, Empty(&QZStructItemList::structItemList)));
  return t;
}

TEST(DefsFree, ResetStateTable) {
  for (const ResetCase &c : ResetTable()) {
    // Ties a failed check to its row. Leaks are reported when the program ends, so those are
    // traced by their allocation stack and not by this name.
    SCOPED_TRACE(c.name);
    c.run();
  }
}

/* The list-only release leaves a menu of any other type alone: it releases
 * nothing, and with freeItself false only resets the type. What the menu
 * held stays with whoever else refers to it (here the saved copy). */
TEST(DefsFree, ListOnlyReleaseOfOtherMenus) {
  for (QZULong32 type : {2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(type);
    QZCharMenuStruct menu = defst::MakeMenu(type);
    // A shallow copy that shares every pointer with menu. It serves both as the reference for the
    // comparison below and as the way to free the contents at the end.
    const QZCharMenuStruct saved = menu;
    FreeListQZCharMenuStruct(&menu, 0);
    EXPECT_EQ(0u, menu.menuType);
    // Equal bytes show that the union was neither cleared nor changed. That its pointers are still
    // live is shown by the final release.
    EXPECT_EQ(0, std::memcmp(&menu.u, &saved.u, sizeof menu.u));
    FreeListQZCharMenuStruct(&menu, 0);

    auto *block = static_cast<QZCharMenuStruct *>(std::malloc(sizeof(QZCharMenuStruct)));
    *block = saved;
    // May free just the block. Its contents are shared with saved and are still needed.
    FreeListQZCharMenuStruct(block, 1);
    QZCharMenuStruct owner = saved;
    // Frees the contents exactly once. Had a list-only release already freed them, this would be a
    // double free; leaving it out would be a leak.
    FreeQZCharMenuStruct(&owner, 0);
  }
}

/* A selection limit of a style without a list, and an archive setting that
 * names a form, own nothing: releasing them frees nothing else. */
TEST(DefsFree, TagsThatOwnNothing) {
  QZFieldLimitStruct limit = defst::MakeLimit(QZ_DATA_TYPE_ENUM, 0);
  // Plants the address of a stack variable in the list pointer. Style 0 has no list, so the
  // release must not touch it; freeing it would make the allocator or the address checker stop the
  // test.
  limit.u.enumLimits.u.regularList.nameList = reinterpret_cast<QZNameType *>(&limit);
  FreeQZFieldLimitStruct(&limit, 0);
  EXPECT_EQ(0u, limit.dataType);

  // The bits add up to 99. The form name is checked before the release to show that the sample
  // really carries a destination, so the all-zero check afterwards means something.
  QZArchiveInfoStruct archive = defst::MakeArchive(1 | 2 | 32 | 64);
  EXPECT_STREQ("Requests Archive", archive.archiveDest.formName);
  FreeQZArchiveInfoStruct(&archive, 0);
  EXPECT_TRUE(IsZero(archive));

  QZReferenceStruct byName = Zeroed<QZReferenceStruct>();
  byName.type = 2;
  // The name's characters fill the space the other kinds of reference share, so a release that
  // misread the type could take them for a pointer.
  std::strcpy(byName.reference.u.name, "HelpDesk");
  FreeQZReferenceStruct(&byName, 0);
  EXPECT_EQ(0u, byName.type);
}

}  // namespace
