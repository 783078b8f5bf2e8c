/*
 * The structure-item readers with the export format they fix, the readers
 * of references, container owners, diaries and workflow locks, and the
 * printers of groups, roles, users, the debugger's user context and
 * structure items, line by line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"

namespace {

using driver_test::DriverUnit;

std::string NextLine() { return GetChar("", ""); }

/* A format answered 3 is asked again; format 2 marks every item for XML.
 * An item of type 15 names its form and then the fields. */
TEST_F(DriverUnit, StructItemListAndExportFormat) {
  gQuietMode = kQuietPrompts;
  Answers("3\n2\n2\n15\nForm\n2\nA\nB\n8\nMenu\nNEXT\n");
  QZStructItemList list = {};
  GetQZStructItemList(&list);
  EXPECT_EQ(gExportFormat.load(), 2);
  ASSERT_EQ(list.numItems, 2u);
  EXPECT_EQ(list.structItemList[0].type, 15u + 1073741824u);
  EXPECT_STREQ(list.structItemList[0].name, "Form");
  ASSERT_EQ(list.structItemList[0].selectedElements.numItems, 2u);
  EXPECT_STREQ(list.structItemList[0].selectedElements.nameList[1], "B");
  EXPECT_EQ(list.structItemList[1].type, 8u + 1073741824u);
  EXPECT_EQ(list.structItemList[1].selectedElements.numItems, 0u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZStructItemList(&list, QZ_FALSE);

  Answers("\n0\n");
  GetQZStructItemList(&list);
  EXPECT_EQ(gExportFormat.load(), 1);
  FreeQZStructItemList(&list, QZ_FALSE);
}

TEST_F(DriverUnit, GroupRoleUserAndItemPrinters) {
  QZGroupInfoStruct group = {};
  group.groupId = 7;
  group.groupType = 2;
  group.groupCategory = 1;
  QZAccessNameType accessName = "Admins";
  group.groupName.numItems = 1;
  group.groupName.accessNameList = &accessName;
  PrintQZGroupInfoStruct(&group);
  EXPECT_EQ(Output(),
            "   Group Info Struct:\n      Group id: 7\n      Group type:  CHANGE\n  Group Category:  DYNAMIC\n"
            "      Group name(s):  (1)  Admins\n");

  QZRoleInfoStruct role = {};
  role.roleId = 3;
  strcpy(role.roleName, "Role");
  role.roleType = 5;
  QZRoleInfoList roles = {1, &role};
  PrintQZRoleInfoList(&roles);
  EXPECT_EQ(Output(),
            "   Role Info List : 1 items\n   Role Id: 3\n   Role Name: Role\n   Role type:  <undefined role type= 5>\n");

  QZWfdUserContext context = {};
  PrintQZWfdUserContext(&context);
  EXPECT_EQ(Output(), "   User Context:\n   ...Not available...\n");

  QZStructItemStruct items[2] = {};
  items[0].type = 11;
  strcpy(items[0].name, "Thing");
  items[1].type = 8;
  strcpy(items[1].name, "Menu");
  QZStructItemList list = {2, items};
  PrintQZStructItemList(&list);
  EXPECT_EQ(Output(),
            "Structure Item List : 2 items\n   Structure Item Struct:     <undefined type = 11>\n      Name: Thing\n"
            "   Structure Item Struct:  CHARACTER MENU\n      Name: Menu\n");
}

TEST_F(DriverUnit, ReferenceOwnerDiaryAndLockReaders) {
  gQuietMode = kQuietPrompts;
  /* Owner type 1 (all) asks no name; type 2 asks it. */
  Answers("2\n1\n2\nOwner\nNEXT\n");
  QZContainerOwnerObjList owners = {};
  GetQZContainerOwnerObjList(&owners, "");
  ASSERT_EQ(owners.numItems, 2u);
  EXPECT_STREQ(owners.containerOwnerObjList[0].ownerName, "");
  EXPECT_STREQ(owners.containerOwnerObjList[1].ownerName, "Owner");
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZContainerOwnerObjList(&owners, QZ_FALSE);

  /* A reference of data type 2 reads no name and no external part. */
  Answers("l\nd\n2\n2\nNEXT\n");
  QZReferenceStruct reference = {};
  GetQZReferenceStruct(&reference);
  EXPECT_STREQ(reference.label, "l");
  EXPECT_EQ(reference.type, 2u);
  EXPECT_EQ(reference.reference.dataType, 2u);
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZReferenceStruct(&reference, QZ_FALSE);

  /* A lock of type 4 asks no key; type 3 asks it and never records it. */
  tcb_->recordFile = tmpfile();
  ASSERT_NE(tcb_->recordFile, nullptr);
  Answers("4\n3\nsecretkey\nNEXT\n");
  QZWorkflowLockStruct lock = {};
  GetQZWorkflowLockStruct(&lock);
  EXPECT_EQ(lock.lockType, 4);
  EXPECT_STREQ(lock.lockKey, "");
  GetQZWorkflowLockStruct(&lock);
  EXPECT_STREQ(lock.lockKey, "secretkey");
  EXPECT_EQ(NextLine(), "NEXT");
  fflush(tcb_->recordFile);
  rewind(tcb_->recordFile);
  char recorded[256] = "";
  recorded[fread(recorded, 1, sizeof recorded - 1, tcb_->recordFile)] = '\0';
  fclose(tcb_->recordFile);
  tcb_->recordFile = nullptr;
  EXPECT_EQ(strstr(recorded, "secretkey"), nullptr) << recorded;

  /* A diary user of 300 characters keeps the first 254. */
  Answers("1\n" + std::string(300, 'u') + "\n12\ntext\nNEXT\n");
  QZDiaryList diary = {};
  GetQZDiaryList(&diary);
  ASSERT_EQ(diary.numItems, 1u);
  EXPECT_EQ(strlen(diary.diaryList[0].user), 254u);
  EXPECT_EQ(diary.diaryList[0].timeVal, 12);
  EXPECT_STREQ(diary.diaryList[0].value, "text");
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZDiaryList(&diary, QZ_FALSE);
}

/* A localized-text request asks its number by kind: a message number for
 * the workflow kinds 1 and 2 (carried where the wire reads the number), a
 * field id for kinds 5 and 8, nothing for the others. */
TEST_F(DriverUnit, LocalizedRequestReader) {
  gQuietMode = kQuietPrompts;
  Answers("4\n2\nFilter A\n7\n5\nForm\n536870913\n3\nMenu\n0\n92\nNEXT\n");
  QZLocalizedRequestList list = {};
  GetQZLocalizedRequestList(&list);
  ASSERT_EQ(list.numItems, 4u);
  const QZLocalizedRequestStruct *r = list.localizedRequestList;
  EXPECT_EQ(r[0].messageType, 2u);
  EXPECT_STREQ(r[0].name, "Filter A");
  EXPECT_EQ(r[0].u.workflow.ifElse, 7);
  EXPECT_EQ(r[0].u.workflow.action, 0);
  EXPECT_EQ(r[1].messageType, 5u);
  EXPECT_EQ(r[1].u.internalID, 536870913u);
  EXPECT_EQ(r[2].messageType, 3u);
  EXPECT_STREQ(r[2].name, "Menu");
  EXPECT_EQ(r[2].u.internalID, 0u);
  EXPECT_EQ(r[3].messageType, 0u);
  EXPECT_STREQ(r[3].name, "92");
  EXPECT_EQ(NextLine(), "NEXT");
  FreeQZLocalizedRequestList(&list, QZ_FALSE);
}

}  // namespace
