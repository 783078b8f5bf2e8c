/*
 * Deep copies of the definition-object types: every field-limit kind, nested
 * character menus of every type, display instances, references, field and
 * view definitions, forms and settings. Each copy must hold the same contents
 * as its source and share no block with it (the source is released before
 * the copy is compared).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "structs/core_builders.h"
#include "structs/defs_samples.h"
#include "structs/sample_alloc.h"

using defst::ExpectIndependentCopy;

namespace {

using qzt::Zeroed;

struct LimitCase {
  QZULong32 dataType;
  QZULong32 listStyle;
};

TEST(DefsCopy, EveryFieldLimitKind) {
  const LimitCase cases[] = {
      {0, 0},  {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 1},  {6, 2},  {6, 3},  {6, 0},
      {8, 1},  {8, 2},  {8, 3},  {10, 0}, {11, 0}, {12, 0}, {13, 0}, {33, 0}, {34, 0},
      {42, 0}, {43, 0}, {7, 0},  {9, 0},  {30, 0}, {99, 0}};
  for (const LimitCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << "data type " << c.dataType << " style " << c.listStyle);
    ExpectIndependentCopy<QZFieldLimitStruct>([&] { return defst::MakeLimit(c.dataType, c.listStyle); },
                                              CopyQZFieldLimitStruct, FreeQZFieldLimitStruct);
  }
}

TEST(DefsCopy, NullSourceGivesEmptyLimitAndMenu) {
  QZFieldLimitStruct limit;
  std::memset(&limit, 0xA5, sizeof limit);
  EXPECT_EQ(0, CopyQZFieldLimitStruct(&limit, nullptr));
  EXPECT_EQ(0u, limit.dataType);
  QZCharMenuStruct menu;
  std::memset(&menu, 0xA5, sizeof menu);
  EXPECT_EQ(0, CopyQZCharMenuStruct(&menu, nullptr));
  EXPECT_EQ(0u, menu.menuType);
  EXPECT_EQ(0, CopyQZFieldLimitStruct(nullptr, &limit));
}

TEST(DefsCopy, CharacterMenusOfEveryTypeNested) {
  for (QZULong32 type = 0; type <= 6; ++type) {
    SCOPED_TRACE(::testing::Message() << "menu type " << type);
    ExpectIndependentCopy<QZCharMenuStruct>([&] { return defst::MakeMenu(type, 3); },
                                            CopyQZCharMenuStruct, FreeQZCharMenuStruct);
  }
}

TEST(DefsCopy, MenuItemsOnTheirOwn) {
  auto build = [] {
    QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_LIST, 1);
    QZCharMenuItemStruct item = menu.u.menuList.charMenuList[3]; /* sub-menu: a query menu */
    menu.u.menuList.charMenuList[3].menuType = 0;                 /* now owned by `item` */
    FreeQZCharMenuStruct(&menu, 0);
    return item;
  };
  ExpectIndependentCopy<QZCharMenuItemStruct>(build, CopyQZCharMenuItemStruct,
                                              FreeQZCharMenuItemStruct);
}

TEST(DefsCopy, UnknownMenuTypeIs206AndLeavesNothingShared) {
  QZCharMenuStruct bad = defst::MakeMenu(QZ_CHAR_MENU_FILE);
  bad.menuType = 7; /* the file name is still in the union */
  QZCharMenuStruct copy;
  std::memset(&copy, 0xA5, sizeof copy);
  EXPECT_EQ(206, CopyQZCharMenuStruct(&copy, &bad));
  EXPECT_EQ(0u, copy.menuType);
  FreeQZCharMenuStruct(&copy, 0);
  bad.menuType = QZ_CHAR_MENU_FILE;
  FreeQZCharMenuStruct(&bad, 0);
}

TEST(DefsCopy, UnknownItemTypeIs131) {
  QZCharMenuItemStruct item = Zeroed<QZCharMenuItemStruct>();
  item.menuType = 5;
  QZCharMenuItemStruct copy;
  std::memset(&copy, 0xA5, sizeof copy);
  EXPECT_EQ(131, CopyQZCharMenuItemStruct(&copy, &item));
  FreeQZCharMenuItemStruct(&copy, 0);
}

/* An error deep inside a menu tree comes out of the top copy, which leaves a
 * releasable (reset) menu and no leak. */
TEST(DefsCopy, NestedMenuErrorsPropagate) {
  struct Case {
    int depthOfFault;
    bool badItem; /* else a sub-menu of an unknown type */
    int expected;
  };
  for (const Case &c : {Case{0, true, 131}, Case{0, false, 206}, Case{2, true, 131},
                        Case{2, false, 206}}) {
    SCOPED_TRACE(::testing::Message() << "depth " << c.depthOfFault << " item " << c.badItem);
    QZCharMenuStruct menu = defst::MakeMenu(QZ_CHAR_MENU_LIST, 3);
    QZCharMenuStruct *level = &menu;
    for (int d = 0; d < c.depthOfFault; ++d) level = level->u.menuList.charMenuList[2].u.childMenu;
    QZCharMenuItemStruct &last = level->u.menuList.charMenuList[level->u.menuList.numItems - 1];
    const QZULong32 savedItemType = last.menuType;
    const QZULong32 savedMenuType = last.u.childMenu->menuType;
    if (c.badItem) {
      last.menuType = 9;
    } else {
      last.u.childMenu->menuType = 9;
    }
    QZCharMenuStruct copy;
    std::memset(&copy, 0xA5, sizeof copy);
    EXPECT_EQ(c.expected, CopyQZCharMenuStruct(&copy, &menu));
    EXPECT_EQ(0u, copy.menuType);
    FreeQZCharMenuStruct(&copy, 0);
    last.menuType = savedItemType;
    last.u.childMenu->menuType = savedMenuType;
    FreeQZCharMenuStruct(&menu, 0);
  }
}

TEST(DefsCopy, DisplayInstanceLists) {
  struct Case {
    QZULong32 instances;
    bool common;
  };
  for (const Case &c : {Case{3, true}, Case{3, false}, Case{0, true}, Case{0, false}}) {
    SCOPED_TRACE(::testing::Message() << c.instances << " instances, common " << c.common);
    ExpectIndependentCopy<QZDisplayInstanceList>(
        [&] { return defst::MakeDisplayInstances(c.instances, c.common); },
        CopyQZDisplayInstanceList, FreeQZDisplayInstanceList);
  }
}

TEST(DefsCopy, CommonPropertiesSurviveWithoutInstances) {
  QZDisplayInstanceList source = defst::MakeDisplayInstances(0, true);
  ASSERT_GT(source.commonProps.numItems, 0u);
  QZDisplayInstanceList copy;
  ASSERT_EQ(0, CopyQZDisplayInstanceList(&copy, &source));
  EXPECT_EQ(source.commonProps.numItems, copy.commonProps.numItems);
  EXPECT_EQ(0u, copy.numItems);
  EXPECT_EQ(nullptr, copy.dInstanceList);
  FreeQZDisplayInstanceList(&copy, 0);
  FreeQZDisplayInstanceList(&source, 0);
}

TEST(DefsCopy, DisplayInstanceStruct) {
  auto build = [] {
    QZDisplayInstanceList list = defst::MakeDisplayInstances(1, false);
    QZDisplayInstanceStruct one = list.dInstanceList[0];
    std::free(list.dInstanceList);
    return one;
  };
  ExpectIndependentCopy<QZDisplayInstanceStruct>(
      build, CopyQZDisplayInstanceStruct, FreeQZDisplayInstanceStruct,
      [](const QZDisplayInstanceStruct &a, const QZDisplayInstanceStruct &b) {
        return a.vui == b.vui ? qzt::PropListsEqual(a.props, b.props)
                              : ::testing::AssertionFailure() << "vui";
      });
}

TEST(DefsCopy, References) {
  ExpectIndependentCopy<QZReferenceList>(defst::MakeReferences, CopyQZReferenceList,
                                         FreeQZReferenceList);
  QZReferenceList copy;
  std::memset(&copy, 0xA5, sizeof copy);
  EXPECT_EQ(0, CopyQZReferenceList(&copy, nullptr));
  EXPECT_EQ(0u, copy.numItems);
  EXPECT_EQ(nullptr, copy.referenceList);
}

TEST(DefsCopy, FieldAndViewDefinitions) {
  for (QZULong32 type : {4u, 6u, 8u, 12u, 33u, 2u, 31u}) {
    SCOPED_TRACE(::testing::Message() << "limit type " << type);
    ExpectIndependentCopy<QZFieldInfoStruct>([&] { return defst::MakeFieldInfo(type); },
                                             CopyQZFieldInfoStruct, FreeQZFieldInfoStruct);
  }
  ExpectIndependentCopy<QZVuiInfoStruct>(defst::MakeVuiInfo, CopyQZVuiInfoStruct,
                                         FreeQZVuiInfoStruct);
}

TEST(DefsCopy, ListsOfDefinitions) {
  auto fields = [] {
    QZFieldInfoList l = Zeroed<QZFieldInfoList>();
    l.numItems = 2;
    l.fieldInfoList = static_cast<QZFieldInfoStruct *>(std::calloc(2, sizeof(QZFieldInfoStruct)));
    l.fieldInfoList[0] = defst::MakeFieldInfo(QZ_DATA_TYPE_CHAR);
    l.fieldInfoList[1] = defst::MakeFieldInfo(QZ_DATA_TYPE_TABLE);
    return l;
  };
  ExpectIndependentCopy<QZFieldInfoList>(fields, CopyQZFieldInfoList, FreeQZFieldInfoList,
                                         [](const QZFieldInfoList &a, const QZFieldInfoList &b) {
                                           return defst::ListEqual(a, b, &QZFieldInfoList::fieldInfoList);
                                         });
  auto views = [] {
    QZVuiInfoList l = Zeroed<QZVuiInfoList>();
    l.numItems = 2;
    l.vuiInfoList = static_cast<QZVuiInfoStruct *>(std::calloc(2, sizeof(QZVuiInfoStruct)));
    l.vuiInfoList[0] = defst::MakeVuiInfo();
    l.vuiInfoList[1] = defst::MakeVuiInfo();
    return l;
  };
  ExpectIndependentCopy<QZVuiInfoList>(views, CopyQZVuiInfoList, FreeQZVuiInfoList,
                                       [](const QZVuiInfoList &a, const QZVuiInfoList &b) {
                                         return defst::ListEqual(a, b, &QZVuiInfoList::vuiInfoList);
                                       });
  auto files = [] {
    QZSupportFileInfoList l = Zeroed<QZSupportFileInfoList>();
    l.numItems = 3;
    l.supportFileInfoList =
        static_cast<QZSupportFileInfoStruct *>(std::calloc(3, sizeof(QZSupportFileInfoStruct)));
    l.supportFileInfoList[0] = defst::MakeSupportFile(100);
    l.supportFileInfoList[1] = defst::MakeSupportFile(0);
    l.supportFileInfoList[2] = defst::MakeSupportFile(1);
    return l;
  };
  ExpectIndependentCopy<QZSupportFileInfoList>(
      files, CopyQZSupportFileInfoList, FreeQZSupportFileInfoList,
      [](const QZSupportFileInfoList &a, const QZSupportFileInfoList &b) {
        return defst::ListEqual(a, b, &QZSupportFileInfoList::supportFileInfoList);
      });
}

TEST(DefsCopy, FormsAndSettings) {
  for (QZULong32 type = 0; type <= 5; ++type) {
    SCOPED_TRACE(::testing::Message() << "schema type " << type);
    ExpectIndependentCopy<QZCompoundSchema>([&] { return defst::MakeSchema(type); },
                                            CopyQZCompoundSchema, FreeQZCompoundSchema);
  }
  for (QZULong32 archiveType : {1u | 2u, 4u, 8u | 32u, 0u}) {
    SCOPED_TRACE(::testing::Message() << "archive type " << archiveType);
    ExpectIndependentCopy<QZArchiveInfoStruct>([&] { return defst::MakeArchive(archiveType); },
                                               CopyQZArchiveInfoStruct, FreeQZArchiveInfoStruct);
  }
  ExpectIndependentCopy<QZAuditInfoStruct>(defst::MakeAudit, CopyQZAuditInfoStruct,
                                           FreeQZAuditInfoStruct);
  ExpectIndependentCopy<QZWorkflowConnectStruct>(defst::MakeWorkflowConnect,
                                                 CopyQZWorkflowConnectStruct,
                                                 FreeQZWorkflowConnectStruct);
  ExpectIndependentCopy<QZIndexList>([] { return defst::MakeIndexList(4); }, CopyQZIndexList,
                                     FreeQZIndexList);
}

TEST(DefsCopy, ImagesFilesTreesAndExportItems) {
  for (QZULong32 size : {0u, 1u, 300u}) {
    SCOPED_TRACE(::testing::Message() << "size " << size);
    ExpectIndependentCopy<QZImageDataStruct>([&] { return defst::MakeImage(size); },
                                             CopyQZImageDataStruct, FreeQZImageDataStruct);
    ExpectIndependentCopy<QZSupportFileInfoStruct>([&] { return defst::MakeSupportFile(size); },
                                                   CopyQZSupportFileInfoStruct,
                                                   FreeQZSupportFileInfoStruct);
  }
  ExpectIndependentCopy<QZObjectInfoStruct>([] { return defst::MakeObjectTree(3, 3); },
                                            CopyQZObjectInfoStruct, FreeQZObjectInfoStruct);
  auto items = [] {
    QZStructItemList l = Zeroed<QZStructItemList>();
    l.numItems = 11;
    l.structItemList = static_cast<QZStructItemStruct *>(std::calloc(11, sizeof(QZStructItemStruct)));
    for (QZULong32 i = 0; i < 11; ++i) l.structItemList[i] = defst::MakeStructItem(i + 1, i % 4);
    l.structItemList[10].type = 14 | XML_ITEM_FLAG;
    return l;
  };
  ExpectIndependentCopy<QZStructItemList>(items, CopyQZStructItemList, FreeQZStructItemList,
                                          [](const QZStructItemList &a, const QZStructItemList &b) {
                                            return defst::ListEqual(a, b, &QZStructItemList::structItemList);
                                          });
}

/* The object and export-item lists keep room for the count rounded up to the
 * next ten; the spare elements are zero, so a caller may append into them. */
TEST(DefsCopy, RoundedListsHaveZeroedSpareRoom) {
  QZObjectInfoStruct tree = defst::MakeObjectTree(1, 3);
  QZObjectInfoList copy;
  ASSERT_EQ(0, CopyQZObjectInfoList(&copy, &tree.childList));
  ASSERT_EQ(3u, copy.numItems);
  QZObjectInfoStruct zero = Zeroed<QZObjectInfoStruct>();
  for (int i = 3; i < 10; ++i) {
    EXPECT_EQ(0, std::memcmp(&copy.objectInfoList[i], &zero, sizeof zero)) << i;
  }
  FreeQZObjectInfoList(&copy, 0);
  FreeQZObjectInfoStruct(&tree, 0);
}

/* Plain lists: a count of 0 with an array still gives the empty list, and
 * elements are copied byte for byte. */
TEST(DefsCopy, PlainLists) {
  QZContainerOwnerObj owners[2] = {};
  owners[0].type = 2;
  std::strcpy(owners[0].ownerName, "App");
  owners[1].type = 1;
  QZContainerOwnerObjList ownerList = {2, owners};
  QZContainerOwnerObjList ownerCopy;
  ASSERT_EQ(0, CopyQZContainerOwnerObjList(&ownerCopy, &ownerList));
  ASSERT_EQ(2u, ownerCopy.numItems);
  EXPECT_NE(owners, ownerCopy.containerOwnerObjList);
  EXPECT_STREQ("App", ownerCopy.containerOwnerObjList[0].ownerName);
  EXPECT_EQ(1u, ownerCopy.containerOwnerObjList[1].type);
  FreeQZContainerOwnerObjList(&ownerCopy, 0);

  QZContainerOwnerObjId ids[1] = {{2, 77}};
  QZContainerOwnerObjIdList idList = {1, ids};
  QZContainerOwnerObjIdList idCopy;
  ASSERT_EQ(0, CopyQZContainerOwnerObjIdList(&idCopy, &idList));
  EXPECT_EQ(77u, idCopy.containerOwnerObjIdList[0].ownerId);
  FreeQZContainerOwnerObjIdList(&idCopy, 0);

  QZLong32 kinds[3] = {2, 5, 8};
  QZContainerTypeList types = {3, kinds};
  QZContainerTypeList typesCopy;
  ASSERT_EQ(0, CopyQZContainerTypeList(&typesCopy, &types));
  EXPECT_EQ(8, typesCopy.containerTypeList[2]);
  FreeQZContainerTypeList(&typesCopy, 0);
  QZReferenceTypeList refTypes = {3, kinds};
  QZReferenceTypeList refTypesCopy;
  ASSERT_EQ(0, CopyQZReferenceTypeList(&refTypesCopy, &refTypes));
  EXPECT_EQ(5, refTypesCopy.referenceTypeList[1]);
  FreeQZReferenceTypeList(&refTypesCopy, 0);

  QZEnumItemStruct items[1] = {};
  std::strcpy(items[0].itemName, "Open");
  items[0].itemNumber = 4;
  QZEnumItemList emptyWithArray = {0, items};
  QZEnumItemList enumCopy;
  std::memset(&enumCopy, 0xA5, sizeof enumCopy);
  ASSERT_EQ(0, CopyQZEnumItemList(&enumCopy, &emptyWithArray));
  EXPECT_EQ(0u, enumCopy.numItems);
  EXPECT_EQ(nullptr, enumCopy.enumItemList);

  QZCurrencyDetailStruct details[2] = {{"USD", 2}, {"JPY", 0}};
  QZCurrencyDetailList detailList = {2, details};
  QZCurrencyDetailList detailCopy;
  ASSERT_EQ(0, CopyQZCurrencyDetailList(&detailCopy, &detailList));
  EXPECT_STREQ("JPY", detailCopy.currencyDetailList[1].currencyCode);
  FreeQZCurrencyDetailList(&detailCopy, 0);

  QZIndexList emptyIndexes = {0, nullptr};
  QZIndexList indexCopy;
  ASSERT_EQ(0, CopyQZIndexList(&indexCopy, &emptyIndexes));
  EXPECT_EQ(nullptr, indexCopy.indexList);
}

TEST(DefsCopy, CurrencyLimitsNullArguments) {
  QZCurrencyLimitsStruct limits;
  std::memset(&limits, 0xA5, sizeof limits);
  EXPECT_EQ(0, CopyQZCurrencyLimitsStruct(&limits, nullptr));
  EXPECT_EQ(nullptr, limits.rangeLow);
  EXPECT_EQ(0u, limits.allowableCurrencies.numItems);
  EXPECT_EQ(0, CopyQZCurrencyLimitsStruct(nullptr, &limits));
}

}  // namespace
