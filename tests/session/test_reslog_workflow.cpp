/*
 * Result-log printers of workflow actions and definition structures: action
 * lists and kinds, notify and macro actions, sort, archive, menu, limit,
 * mapping and structure-item printers.
 */
#include <cstring>
#include <string>

#include "call_log_test_support.h"
#include "session/reslog.h"

namespace {

using qztest::CallLogTest;
using ResLogWorkflow = CallLogTest;

TEST_F(ResLogWorkflow, FilterAndActiveLinkActions) {
  QZFilterActionStruct filters[3] = {};
  filters[0].action = QZ_FILTER_ACTION_PROCESS;
  filters[0].u.process = const_cast<char *>("run.sh");
  filters[1].action = QZ_FILTER_ACTION_NOTIFY;
  filters[1].u.notify.user = const_cast<char *>("Demo");
  filters[1].u.notify.notifyMechanism = 7;
  filters[1].u.notify.fieldIdListType = 2;
  QZInternalId ids[] = {1, 2};
  filters[1].u.notify.fieldIdList = {2, ids};
  filters[2].action = QZ_FILTER_ACTION_SQL;
  strcpy(filters[2].u.sqlCommand.server, "db");
  QZFilterActionList list{3, filters};
  QZAPIPrintResQZFilterActionList("", "Filter If", &list);

  QZMacroParmStruct parms[2] = {};
  strcpy(parms[0].name, "p1");
  parms[0].value = const_cast<char *>("v1");
  strcpy(parms[1].name, "p2");
  QZActiveLinkActionStruct links[3] = {};
  links[0].action = QZ_ACTIVE_LINK_ACTION_PROCESS;
  links[0].u.process = const_cast<char *>("run.sh");
  links[1].action = QZ_ACTIVE_LINK_ACTION_MACRO;
  strcpy(links[1].u.macro.macroName, "M");
  links[1].u.macro.macroParms = {2, parms};
  links[2].action = QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES;
  QZActiveLinkActionList alList{3, links};
  QZAPIPrintResQZActiveLinkActionList("", "If", &alList);
  EXPECT_EQ(Result(), qztest::Golden("reslog_actions.txt"));
}

/* Kinds past either end of the name tables print as undefined, with nothing
 * below them; the last named kind still prints its name. */
TEST_F(ResLogWorkflow, UndefinedActionKinds) {
  QZFilterActionStruct filter{};
  filter.action = QZ_FILTER_ACTION_SERVICE + 1;
  QZAPIPrintResQZFilterActionStruct("> ", &filter);
  filter.action = 0;
  QZAPIPrintResQZFilterActionStruct("", &filter);
  QZActiveLinkActionStruct link{};
  link.action = QZ_ACTIVE_LINK_ACTION_SERVICE + 1;
  QZAPIPrintResQZActiveLinkActionStruct("", &link);
  link.action = QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES;
  QZAPIPrintResQZActiveLinkActionStruct("", &link);
  EXPECT_EQ(Result(),
            "> Filter Action Struct: <undefined action = 13>\n"
            "Filter Action Struct: <undefined action = 0>\n"
            "Active Link Action Struct: <undefined action = 19>\n"
            "Active Link Action Struct: COMMIT CHANGES\n");
}

TEST_F(ResLogWorkflow, DefinitionPrinters) {
  QZSortStruct sorts[2] = {{1, 2}, {7, 1}};
  QZSortList sortList{2, sorts};
  QZAPIPrintResQZSortList("", &sortList);

  QZArchiveInfoStruct archive{};
  QZAPIPrintResQZArchiveInfoStruct("", &archive);
  archive.archiveType = 2;
  archive.enable = 1;
  QZAPIPrintResQZArchiveInfoStruct("", &archive);

  QZCharMenuStruct menu{};
  menu.menuType = QZ_CHAR_MENU_QUERY;
  QZInternalId labels[] = {5, 7, 0, 9, 0};
  memcpy(menu.u.menuQuery.labelField, labels, sizeof labels);
  QZAPIPrintResQZCharMenuStruct("", &menu);

  QZFieldLimitStruct limit{};
  limit.dataType = 1;
  QZAPIPrintResQZFieldLimitStruct("", &limit);
  limit.dataType = QZ_DATA_TYPE_ENUM;
  limit.u.enumLimits.listStyle = QZ_ENUM_STYLE_QUERY;
  limit.u.enumLimits.u.queryList.nameField = 8;
  limit.u.enumLimits.u.queryList.numberField = 9;
  QZAPIPrintResQZFieldLimitStruct("", &limit);

  QZFieldMappingStruct join{};
  join.fieldType = 2;
  join.u.join.schemaIndex = 1;
  join.u.join.realId = 536870913;
  QZAPIPrintResQZFieldMapping("", &join);

  QZStructItemStruct items[2] = {};
  items[0].type = 15;
  items[1].type = 103;
  QZStructItemList itemList{2, items};
  QZAPIPrintResQZStructItemList(&itemList);
  EXPECT_EQ(Result(), qztest::Golden("reslog_definitions.txt"));
}

TEST_F(ResLogWorkflow, EveryPrinterTakesMissingStructures) {
  QZAPIPrintResQZFilterActionStruct("", nullptr);
  QZAPIPrintResQZOpenDlgStruct("", nullptr);
  QZAPIPrintResQZCharMenuStruct("", nullptr);
  QZAPIPrintResQZFieldLimitStruct("", nullptr);
  QZAPIPrintResQZDisplayInstanceList("", nullptr);
  QZAPIPrintResQZReferenceList("", nullptr);
  QZAPIPrintResQZGroupInfoList(nullptr);
  QZAPIPrintQZBulkEntryReturnList(nullptr);
  QZOpenDlgStruct dialog{};
  QZAPIPrintResQZOpenDlgStruct("   ", &dialog);
  EXPECT_FALSE(Result().empty());
}

}  // namespace
