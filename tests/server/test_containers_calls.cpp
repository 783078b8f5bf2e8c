// Containers end to end against the stand-in, at protocol 14 and again at
// 12: created (mask 0), read one and many, changed, listed and deleted; the
// masks the calls send and the refusals that send nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "api_session.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_def_helpers.h"
#include "standin_views.h"
#include "structs/defs_samples.h"

namespace {

using standintest::ApiSession;

/* Absent reference texts come back as empty ones. */
void AsTheWireCarriesIt(QZReferenceList *refs) {
  // Turns null texts into empty ones so that the references sent compare equal to those read back.
  // The replacements are heap copies because FreeQZReferenceList releases them at the end of the
  // test.
  for (QZULong32 i = 0; i < refs->numItems; ++i) {
    if (refs->referenceList[i].label == nullptr) refs->referenceList[i].label = strdup("");
    if (refs->referenceList[i].description == nullptr) refs->referenceList[i].description = strdup("");
  }
}

// The parameter is the protocol version the session is opened at.
class ContainerCalls : public ApiSession, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    StartAndOpen(GetParam());
    standin::ServeContainerCalls(server());
  }
};

// The steps build on each other: "Guide" is created, read, renamed to "Guide2" with a new type,
// read again by that name and deleted, while "Other" stays to the end.
TEST_P(ContainerCalls, CreateReadChangeListAndDelete) {
  // Each pair is a group id and its permissions, so {7, 2} is read back below as group 7 with
  // permissions 2.
  QZPermissionStruct perms[] = {{3, 1}, {7, 2}};
  QZPermissionList groups = {2, perms};
  QZInternalId adminIds[] = {12};
  QZInternalIdList admins = {1, adminIds};
  // These input lists live on the stack and must not go to the FreeQZ functions; `refs` is the
  // exception and is released last.
  QZContainerOwnerObj ownerObjs[1] = {};
  ownerObjs[0].type = 2;
  std::strcpy(ownerObjs[0].ownerName, "Form");
  QZContainerOwnerObjList owners = {1, ownerObjs};
  QZReferenceList refs = defst::MakeReferences();
  AsTheWireCarriesIt(&refs);
  ASSERT_EQ(QZCreateContainer(control(), "Guide", &groups, &admins, &owners, "label", "desc", 2, &refs, 1, "help",
                              "Joe", "diary", nullptr, status()),
            0)
      << FirstMessage();
  EXPECT_EQ(standin::SeenMasks(server(), 76).back(), 0u);
  // Only a name and type 3, so the optional inputs are also tried as null.
  ASSERT_EQ(QZCreateContainer(control(), "Other", nullptr, nullptr, nullptr, nullptr, nullptr, 3, nullptr, 0,
                              nullptr, nullptr, nullptr, nullptr, status()),
            0);

  QZPermissionList gotGroups = {};
  QZInternalIdList gotAdmins = {};
  QZContainerOwnerObjList gotOwners = {};
  char *label = nullptr, *desc = nullptr, *help = nullptr, *diary = nullptr;
  QZULong32 type = 0;
  QZReferenceList gotRefs = {};
  QZAccessNameType owner, changed;
  QZTimestamp stamp = 0;
  QZPropList props = {};
  ASSERT_EQ(QZGetContainer(control(), "Guide", nullptr, &gotGroups, &gotAdmins, &gotOwners, &label, &desc, &type,
                           &gotRefs, &help, owner, &stamp, changed, &diary, &props, status()),
            0);
  // The twelve low bits are set here; the later call that wants nothing but the type sends bit 5
  // alone, 0x20.
  EXPECT_EQ(standin::SeenMasks(server(), 74).back(), 0xfffu);
  ASSERT_EQ(gotGroups.numItems, 2u);
  EXPECT_EQ(gotGroups.permissionList[1].groupId, 7u);
  EXPECT_EQ(gotGroups.permissionList[1].permissions, 2u);
  ASSERT_EQ(gotAdmins.numItems, 1u);
  EXPECT_EQ(gotAdmins.internalIdList[0], 12u);
  ASSERT_EQ(gotOwners.numItems, 1u);
  EXPECT_STREQ(gotOwners.containerOwnerObjList[0].ownerName, "Form");
  EXPECT_STREQ(label, "label");
  EXPECT_STREQ(desc, "desc");
  EXPECT_EQ(type, 2u);
  // Holds only because the null texts in `refs` were replaced before the create.
  EXPECT_TRUE(defst::Equal(refs, gotRefs));
  EXPECT_STREQ(help, "help");
  EXPECT_STREQ(owner, "Joe");
  // "Joe" was given as the owner at the create; "Demo" was not passed to it, so the two names
  // can't be mixed up unnoticed.
  EXPECT_STREQ(changed, "Demo");
  EXPECT_STREQ(diary, "diary");
  EXPECT_EQ(stamp, standin::kDefTimestamp);
  EXPECT_EQ(props.numItems, 0u);
  // The list structs are locals, so the 0 asks for their contents alone to be released.
  FreeQZPermissionList(&gotGroups, 0);
  FreeQZInternalIdList(&gotAdmins, 0);
  FreeQZContainerOwnerObjList(&gotOwners, 0);
  FreeQZReferenceList(&gotRefs, 0);
  FreeQZPropList(&props, 0);
  // The four texts came back as separate heap strings, outside any list, and are freed one by one.
  free(label), free(desc), free(help), free(diary);

  /* Without the owner-object output the reply's owner objects are released
   * with the reply (the stand-in always sends them). */
  ASSERT_EQ(QZGetContainer(control(), "Guide", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &type,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 74).back(), 0x20u);

  // The type is passed by pointer so that null can mean "leave it alone".
  QZULong32 four = 4;
  ASSERT_EQ(QZSetContainer(control(), "Guide", "Guide2", nullptr, nullptr, nullptr, nullptr, nullptr, &four,
                           nullptr, 0, nullptr, nullptr, nullptr, nullptr, status()),
            0);
  // 0x11 is 0x10 + 0x01: two bits for the two values given, the new name and the type. The type's
  // bit differs from the 0x20 used when reading, so the two masks are not interchangeable.
  EXPECT_EQ(standin::SeenMasks(server(), 75).back(), 0x11u);

  QZContainerInfoList infos = {};
  ASSERT_EQ(QZGetListContainer(control(), 0, nullptr, 0, nullptr, nullptr, &infos, status()), 0);
  ASSERT_EQ(infos.numItems, 2u);
  // The renamed container keeps its place ahead of "Other", and its owner object survives a change
  // that passed null for the owners.
  EXPECT_STREQ(infos.containerInfoList[0].name, "Guide2");
  EXPECT_EQ(infos.containerInfoList[0].type, 4u);
  ASSERT_EQ(infos.containerInfoList[0].ownerObjList.numItems, 1u);
  EXPECT_STREQ(infos.containerInfoList[0].ownerObjList.containerOwnerObjList[0].ownerName, "Form");
  FreeQZContainerInfoList(&infos, 0);

  // Allocated on the heap, unlike the other inputs, because FreeQZNameList releases it below.
  QZNameList wanted = {3, static_cast<QZNameType *>(calloc(3, sizeof(QZNameType)))};
  std::strcpy(wanted.nameList[0], "Guide2");
  // Never created, and placed in the middle so that a result list that skipped missing names would
  // shift "Other" from index 2 to 1.
  std::strcpy(wanted.nameList[1], "Gone");
  std::strcpy(wanted.nameList[2], "Other");
  QZBooleanList exists = {};
  QZNameList names = {};
  QZPermissionListList groupLists = {};
  QZInternalIdListList adminLists = {};
  QZContainerOwnerObjListList ownerLists = {};
  QZTextStringList labels = {}, descs = {}, helps = {}, diaries = {};
  QZUnsignedIntList types = {};
  QZReferenceListList refLists = {};
  QZAccessNameList ownerNames = {}, lastChanged = {};
  QZTimestampList stamps = {};
  QZPropListList propLists = {};
  ASSERT_EQ(QZGetMultipleContainers(control(), 0, &wanted, nullptr, 0, nullptr, nullptr, &exists, &names,
                                    &groupLists, &adminLists, &ownerLists, &labels, &descs, &types, &refLists,
                                    &helps, &ownerNames, &stamps, &lastChanged, &diaries, &propLists, status()),
            0);
  // Fifteen outputs are requested and the fifteen low bits are set.
  EXPECT_EQ(standin::SeenMasks(server(), 85).back(), 0x7fffu);
  ASSERT_EQ(exists.numItems, 3u);
  EXPECT_EQ(exists.booleanList[0], 1);
  EXPECT_EQ(exists.booleanList[1], 0);
  EXPECT_EQ(exists.booleanList[2], 1);
  EXPECT_STREQ(names.nameList[0], "Guide2");
  EXPECT_EQ(groupLists.permissionListList[0].numItems, 2u);
  EXPECT_EQ(adminLists.internalIdListList[0].numItems, 1u);
  EXPECT_EQ(ownerLists.containerOwnerObjListList[0].numItems, 1u);
  EXPECT_STREQ(labels.textStringList[0], "label");
  EXPECT_STREQ(descs.textStringList[0], "desc");
  // The missing container still has a slot, holding an empty text and not a null pointer.
  EXPECT_STREQ(labels.textStringList[1], "");
  // 4 is the type set by the change, 3 the one "Other" was created with.
  EXPECT_EQ(types.unsignedIntList[0], 4u);
  EXPECT_EQ(types.unsignedIntList[2], 3u);
  // The references are unchanged by the set call, which passed null for them.
  EXPECT_TRUE(defst::Equal(refs, refLists.referenceListList[0]));
  EXPECT_STREQ(helps.textStringList[0], "help");
  EXPECT_STREQ(ownerNames.accessNameList[0], "Joe");
  EXPECT_EQ(stamps.timestampList[2], standin::kDefTimestamp);
  EXPECT_STREQ(diaries.textStringList[0], "diary");
  // One property list per requested name, the missing one included.
  EXPECT_EQ(propLists.numItems, 3u);
  FreeQZBooleanList(&exists, 0);
  FreeQZNameList(&names, 0);
  FreeQZPermissionListList(&groupLists, 0);
  FreeQZInternalIdListList(&adminLists, 0);
  FreeQZContainerOwnerObjListList(&ownerLists, 0);
  FreeQZTextStringList(&labels, 0);
  FreeQZTextStringList(&descs, 0);
  FreeQZTextStringList(&helps, 0);
  FreeQZTextStringList(&diaries, 0);
  FreeQZUnsignedIntList(&types, 0);
  FreeQZReferenceListList(&refLists, 0);
  FreeQZAccessNameList(&ownerNames, 0);
  FreeQZAccessNameList(&lastChanged, 0);
  FreeQZTimestampList(&stamps, 0);
  FreeQZPropListList(&propLists, 0);
  FreeQZNameList(&wanted, 0);

  ASSERT_EQ(QZDeleteContainer(control(), "Guide2", 0, status()), 0);
  // `infos` can be filled again because its earlier contents were released; of the two containers
  // only "Other" is left.
  ASSERT_EQ(QZGetListContainer(control(), 0, nullptr, 0, nullptr, nullptr, &infos, status()), 0);
  EXPECT_EQ(infos.numItems, 1u);
  FreeQZContainerInfoList(&infos, 0);
  FreeQZReferenceList(&refs, 0);
}

// Every expectation above, masks included, has to hold at both versions.
INSTANTIATE_TEST_SUITE_P(Versions, ContainerCalls, ::testing::Values(14u, 12u));

// A fixture without a parameter, so the refusals run once, at 14.
class ContainerChecks : public ApiSession {
 protected:
  void SetUp() override {
    StartAndOpen(14);
    standin::ServeContainerCalls(server());
  }
};

TEST_F(ContainerChecks, RefusalsBeforeAnythingIsSent) {
  /* The remove flag alone changes nothing. */
  EXPECT_EQ(QZSetContainer(control(), "Guide", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, 1, nullptr, nullptr, nullptr, nullptr, status()),
            1);
  // This refusal returns 1, while the two below return 2.
  EXPECT_EQ(FirstMessage(), 54);
  // Cleared after each case so that the next FirstMessage can't report an earlier message.
  ClearStatus();
  EXPECT_EQ(TraceOf(75).size(), 0u);

  QZLong32 kinds[] = {2};
  QZContainerTypeList types = {1, kinds};
  // The type filter is filled in; the list for the results is null.
  EXPECT_EQ(QZGetListContainer(control(), 0, &types, 0, nullptr, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(TraceOf(78).size(), 0u);

  // Null name, and no outputs requested either; message 102 is the one expected.
  EXPECT_EQ(QZGetContainer(control(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 102);
  ClearStatus();
  EXPECT_EQ(TraceOf(74).size(), 0u);
}

}  // namespace
