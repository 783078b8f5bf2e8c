/*
 * The container calls against the fake host: slot sequences, masks bit by
 * bit, references both ways, the nothing-to-change rule, and every
 * allocation failing in turn (a failed copy of a set fails the call).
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

namespace {

struct ContainerOut {
  QZPermissionList groups{};
  QZInternalIdList admins{};
  QZContainerOwnerObjList owners{};
  char *label = nullptr;
  char *description = nullptr;
  QZULong32 type = 0;
  QZReferenceList references{};
  char *help = nullptr;
  QZAccessNameType owner = "";
  QZTimestamp timestamp = 0;
  QZAccessNameType lastChanged = "";
  char *diary = nullptr;
  QZPropList props{};

  /* The places in the mask table's order (kGetContainerMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetContainer(control, "Guide", nullptr, at(0, &groups), at(1, &admins), at(2, &owners), at(3, &label),
                           at(4, &description), at(5, &type), at(6, &references), at(7, &help),
                           want[10] ? owner : nullptr, &timestamp, want[11] ? lastChanged : nullptr, at(8, &diary),
                           at(9, &props), status);
  }
  ~ContainerOut() {
    FreeQZPermissionList(&groups, QZ_FALSE);
    FreeQZInternalIdList(&admins, QZ_FALSE);
    FreeQZContainerOwnerObjList(&owners, QZ_FALSE);
    FreeQZReferenceList(&references, QZ_FALSE);
    FreeQZPropList(&props, QZ_FALSE);
    for (char *text : {label, description, help, diary}) std::free(text);
  }
};

struct MultipleContainersOut {
  QZBooleanList exist{};
  QZNameList names{};
  QZPermissionListList groups{};
  QZInternalIdListList admins{};
  QZContainerOwnerObjListList owners{};
  QZTextStringList labels{}, descriptions{};
  QZUnsignedIntList types{};
  QZReferenceListList references{};
  QZTextStringList helps{};
  QZAccessNameList ownerNames{};
  QZTimestampList times{};
  QZAccessNameList changers{};
  QZTextStringList diaries{};
  QZPropListList props{};

  /* The places in the mask table's order (kGetMultipleContainersMask). */
  int Get(QZIControlStruct *control, QZStatusList *status, const std::vector<bool> &want) {
    auto at = [&](size_t i, auto *place) { return want[i] ? place : nullptr; };
    return QZIGetMultipleContainers(control, 0, nullptr, nullptr, 0, nullptr, nullptr, at(0, &exist), at(1, &names),
                                    at(2, &groups), at(3, &admins), at(4, &owners), at(5, &labels),
                                    at(6, &descriptions), at(7, &types), at(8, &references), at(9, &helps),
                                    at(11, &ownerNames), at(10, &times), at(12, &changers), at(13, &diaries),
                                    at(14, &props), status);
  }
  ~MultipleContainersOut() {
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZPermissionListList(&groups, QZ_FALSE);
    FreeQZInternalIdListList(&admins, QZ_FALSE);
    FreeQZContainerOwnerObjListList(&owners, QZ_FALSE);
    for (QZTextStringList *l : {&labels, &descriptions, &helps, &diaries}) FreeQZTextStringList(l, QZ_FALSE);
    FreeQZUnsignedIntList(&types, QZ_FALSE);
    FreeQZReferenceListList(&references, QZ_FALSE);
    FreeQZAccessNameList(&ownerNames, QZ_FALSE);
    FreeQZTimestampList(&times, QZ_FALSE);
    FreeQZAccessNameList(&changers, QZ_FALSE);
    FreeQZPropListList(&props, QZ_FALSE);
  }
};

/* Arguments touching every member of a set or create. */
struct ContainerArguments {
  QZPermissionStruct permission{3, 1};
  QZPermissionList groups{1, &permission};
  QZContainerOwnerObj owner{};
  QZContainerOwnerObjList owners{1, &owner};
  QZReferenceStruct reference{};
  QZReferenceList references{1, &reference};
  QZPropStruct prop{};
  QZPropList props{1, &prop};
  ContainerArguments() {
    owner.type = 2;
    std::strcpy(owner.ownerName, "Form A");
    reference.label = const_cast<char *>("Step");
    reference.type = 5;
    std::strcpy(reference.reference.u.name, "Link 1");
    prop.prop = 60000;
  }
  int Set(QZIControlStruct *control, QZStatusList *status) {
    const QZULong32 type = 4;
    return QZISetContainer(control, "Guide", nullptr, &groups, nullptr, &owners, "Label", nullptr, &type, &references,
                           1, nullptr, nullptr, nullptr, &props, status);
  }
  int Create(QZIControlStruct *control, QZStatusList *status) {
    return QZICreateContainer(control, "Guide", &groups, nullptr, &owners, "Label", nullptr, 4, &references, 0,
                              nullptr, nullptr, nullptr, &props, status);
  }
};

class DefinitionContainers : public DefinitionTest {};

TEST_F(DefinitionContainers, SlotSequencesServedAndFailed) {
  RunSequences({
      {"QZIGetContainer", [](QZIControlStruct *c, QZStatusList *s) { return ContainerOut().Get(c, s, All(12)); },
       {"322(1,74)", "401", "323(1)"}, 401, true},
      {"QZISetContainer", [](QZIControlStruct *c, QZStatusList *s) { return ContainerArguments().Set(c, s); },
       {"482(75)", "322(1,75)", "402", "323(1)"}, 402, true},
      {"QZICreateContainer", [](QZIControlStruct *c, QZStatusList *s) { return ContainerArguments().Create(c, s); },
       {"482(76)", "322(1,76)", "403", "323(1)"}, 403, true},
      {"QZIDeleteContainer",
       [](QZIControlStruct *c, QZStatusList *s) { return QZIDeleteContainer(c, "Guide", 0, s); },
       {"482(77)", "322(1,77)", "404", "323(1)"}, 404, true},
      {"QZIGetListContainer",
       [](QZIControlStruct *c, QZStatusList *s) {
         QZContainerInfoList list{};
         int rc = QZIGetListContainer(c, 0, nullptr, 1, nullptr, nullptr, &list, s);
         FreeQZContainerInfoList(&list, QZ_FALSE);
         return rc;
       },
       {"322(1,78)", "405", "323(1)"}, 405, true},
      {"QZIGetMultipleContainers",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleContainersOut().Get(c, s, All(15)); },
       {"322(1,85)", "423", "323(1)"}, 423, true},
  });
}

TEST_F(DefinitionContainers, MasksBitByBit) {
  for (size_t i = 0; i < 12; ++i) {
    ContainerOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(12, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetContainerMask[i].bit) << qzi::kGetContainerMask[i].name;
    EXPECT_EQ(out.timestamp, 66);
  }
  for (size_t i = 0; i < 15; ++i) {
    MultipleContainersOut out;
    ASSERT_EQ(out.Get(&control_, Fresh(), Only(15, i)), 0) << i;
    EXPECT_EQ(LastMask(), qzi::kGetMultipleContainersMask[i].bit) << qzi::kGetMultipleContainersMask[i].name;
  }
  ContainerArguments a;
  const QZULong32 type = 2;
  QZInternalIdList admins{};
  const void *given[12] = {"New", &a.groups, &admins, &a.owners, &type, &a.references,
                           "label", "about", "help", "owner", "diary", &a.props};
  for (size_t i = 0; i < 12; ++i) {
    auto arg = [&](size_t k) { return k == i ? given[k] : nullptr; };
    ASSERT_EQ(QZISetContainer(&control_, "Guide", static_cast<const char *>(arg(0)),
                              static_cast<const QZPermissionList *>(arg(1)),
                              static_cast<const QZInternalIdList *>(arg(2)),
                              static_cast<const QZContainerOwnerObjList *>(arg(3)), static_cast<const char *>(arg(6)),
                              static_cast<const char *>(arg(7)), static_cast<const QZULong32 *>(arg(4)),
                              static_cast<const QZReferenceList *>(arg(5)), 0, static_cast<const char *>(arg(8)),
                              static_cast<const char *>(arg(9)), static_cast<const char *>(arg(10)),
                              static_cast<const QZPropList *>(arg(11)), Fresh()),
              0)
        << i;
    EXPECT_EQ(LastMask(), qzi::kSetContainerMask[i].bit) << qzi::kSetContainerMask[i].name;
  }
}

TEST_F(DefinitionContainers, ReferencesBothWaysAndTheRules) {
  ContainerOut out;
  ASSERT_EQ(out.Get(&control_, Fresh(), All(12)), 0);
  ASSERT_EQ(out.references.numItems, 2u);
  EXPECT_STREQ(out.references.referenceList[0].reference.u.name, "Form A");
  EXPECT_STREQ(out.references.referenceList[1].reference.u.extRef.value.u.charVal, "http://example.invalid");
  EXPECT_STREQ(out.label, "Guide label");
  EXPECT_EQ(out.type, 4u);
  ASSERT_EQ(out.owners.numItems, 1u);
  EXPECT_STREQ(out.owners.containerOwnerObjList[0].ownerName, "Form A");
  // Without an owner-object place the reply's owners are released (the
  // sanitizer build checks).
  std::vector<bool> noOwners = All(12);
  noOwners[2] = false;
  ContainerOut fewer;
  ASSERT_EQ(fewer.Get(&control_, Fresh(), noOwners), 0);

  MultipleContainersOut many;
  ASSERT_EQ(many.Get(&control_, Fresh(), All(15)), 0);
  ASSERT_EQ(many.references.numItems, 1u);
  EXPECT_EQ(many.references.referenceListList[0].numItems, 2u);
  EXPECT_STREQ(many.descriptions.textStringList[1], "about 2");

  ContainerArguments a;
  ASSERT_EQ(a.Set(&control_, Fresh()), 0);
  EXPECT_EQ(host_->seen.back(), "set container Guide mask 2170 new  groups 1 admins 0 owners 1 label Label "
                                "description  type 4 references 5:Step:Link 1 remove 1 props 1");
  ASSERT_EQ(a.Create(&control_, Fresh()), 0);
  EXPECT_EQ(host_->seen.back(), "create container Guide mask 0 groups 1 admins 0 owners 1 label Label description  "
                                "type 4 references 5:Step:Link 1 remove 0 props 1");
  host_->log.clear();
  // The remove flag alone is nothing to change.
  EXPECT_EQ(QZISetContainer(&control_, "Guide", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1,
                            nullptr, nullptr, nullptr, nullptr, Fresh()),
            1);
  EXPECT_EQ(Status(), Log{"1:54:"});
  EXPECT_EQ(QZIGetListContainer(&control_, 0, nullptr, 0, nullptr, nullptr, nullptr, Fresh()), 2);
  EXPECT_EQ(Status(), Log{"2:105:"});
  EXPECT_TRUE(host_->Calls().empty());
  QZContainerInfoList list{};
  ASSERT_EQ(QZIGetListContainer(&control_, 0, nullptr, 1, &a.owners, nullptr, &list, Fresh()), 0);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(list.containerInfoList[0].name, "Guide");
  EXPECT_EQ(list.containerInfoList[0].ownerObjList.numItems, 1u);
  FreeQZContainerInfoList(&list, QZ_FALSE);
}

TEST_F(DefinitionContainers, EveryAllocationFailureIsReported) {
  WalkAllocations({
      {"set", "402", [](QZIControlStruct *c, QZStatusList *s) { return ContainerArguments().Set(c, s); }},
      {"create", "403", [](QZIControlStruct *c, QZStatusList *s) { return ContainerArguments().Create(c, s); }},
      {"get", "401", [](QZIControlStruct *c, QZStatusList *s) { return ContainerOut().Get(c, s, All(12)); }},
      {"get multiple", "423",
       [](QZIControlStruct *c, QZStatusList *s) { return MultipleContainersOut().Get(c, s, All(15)); }},
      {"list", "405",
       [](QZIControlStruct *c, QZStatusList *s) {
         ContainerArguments a;
         QZContainerInfoList list{};
         int rc = QZIGetListContainer(c, 0, nullptr, 0, &a.owners, &a.props, &list, s);
         FreeQZContainerInfoList(&list, QZ_FALSE);
         return rc;
       }},
  });
}

}  // namespace
