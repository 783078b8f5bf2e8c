// Views end to end against the stand-in, at protocol 14 and again at 12:
// created (the server's id comes back), read one and many, changed, listed
// and deleted; the masks the calls send and the refusals that send nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "api_session.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin_def_helpers.h"
#include "standin_views.h"

namespace {

using standintest::ApiSession;

QZPropList OneProp(QZULong32 prop, QZLong32 value) {
  QZPropList props = {1, static_cast<QZPropStruct *>(calloc(1, sizeof(QZPropStruct)))};
  props.propList[0].prop = prop;
  props.propList[0].value.dataType = QZ_DATA_TYPE_INTEGER;
  props.propList[0].value.u.intVal = value;
  return props;
}

class ViewCalls : public ApiSession, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    StartAndOpen(GetParam());
    standin::ServeViewCalls(server());
  }
};

TEST_P(ViewCalls, CreateReadChangeListAndDelete) {
  QZPropList props = OneProp(20, 5);
  QZInternalId first = 0, second = 77;
  ASSERT_EQ(QZCreateVUI(control(), "Form", &first, "Default", "en_US", 1, &props, "help", "Joe", "diary",
                        status()),
            0)
      << FirstMessage();
  EXPECT_EQ(first, standin::kFirstViewId);
  ASSERT_EQ(QZCreateVUI(control(), "Form", &second, "Web", nullptr, 3, nullptr, nullptr, nullptr, nullptr,
                        status()),
            0);
  EXPECT_EQ(second, 77u);

  QZNameType name;
  QZLocaleType locale;
  QZULong32 type = 0;
  QZPropList got = {};
  char *help = nullptr, *diary = nullptr;
  QZTimestamp stamp = 0;
  QZAccessNameType owner, changed;
  ASSERT_EQ(QZGetVUI(control(), "Form", first, name, locale, &type, &got, &help, &stamp, owner, changed, &diary,
                     status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 62).back(), 0x1fu);
  EXPECT_STREQ(name, "Default");
  EXPECT_STREQ(locale, "en_US");
  EXPECT_EQ(type, 1u);
  ASSERT_EQ(got.numItems, 1u);
  EXPECT_EQ(got.propList[0].value.u.intVal, 5);
  EXPECT_STREQ(help, "help");
  EXPECT_STREQ(diary, "diary");
  EXPECT_EQ(stamp, standin::kDefTimestamp);
  EXPECT_STREQ(owner, "Joe");
  EXPECT_STREQ(changed, "Demo");
  FreeQZPropList(&got, 0);
  free(help);
  free(diary);

  /* Only the view type: mask 0x40, the texts sent empty. */
  QZULong32 four = 4;
  ASSERT_EQ(QZSetVUI(control(), "Form", first, nullptr, nullptr, &four, nullptr, nullptr, nullptr, nullptr,
                     status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 63).back(), 0x40u);
  ASSERT_EQ(QZGetVUI(control(), "Form", first, name, nullptr, &type, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, status()),
            0);
  EXPECT_EQ(type, 4u);
  EXPECT_STREQ(name, "Default");
  EXPECT_EQ(standin::SeenMasks(server(), 62).back(), 0u);

  QZInternalIdList ids = {};
  ASSERT_EQ(QZGetListVUI(control(), "Form", 0, &ids, status()), 0);
  ASSERT_EQ(ids.numItems, 2u);
  EXPECT_EQ(ids.internalIdList[0], standin::kFirstViewId);
  EXPECT_EQ(ids.internalIdList[1], 77u);
  FreeQZInternalIdList(&ids, 0);

  QZInternalId wantedIds[] = {77, 5, first};
  QZInternalIdList wanted = {3, wantedIds};
  QZBooleanList exists = {};
  QZInternalIdList gotIds = {};
  QZNameList names = {};
  QZLocaleList locales = {};
  QZUnsignedIntList types = {};
  QZPropListList propLists = {};
  QZTextStringList helps = {}, diaries = {};
  QZTimestampList stamps = {};
  QZAccessNameList owners = {}, lastChanged = {};
  ASSERT_EQ(QZGetMultipleVUIs(control(), "Form", &wanted, 0, &exists, &gotIds, &names, &locales, &types,
                              &propLists, &helps, &stamps, &owners, &lastChanged, &diaries, status()),
            0);
  EXPECT_EQ(standin::SeenMasks(server(), 88).back(), 0x7ffu);
  ASSERT_EQ(exists.numItems, 3u);
  EXPECT_EQ(exists.booleanList[0], 1);
  EXPECT_EQ(exists.booleanList[1], 0);
  EXPECT_EQ(gotIds.internalIdList[2], first);
  EXPECT_STREQ(names.nameList[0], "Web");
  EXPECT_STREQ(locales.localeList[2], "en_US");
  EXPECT_EQ(types.unsignedIntList[2], 4u);
  EXPECT_EQ(propLists.propListList[2].numItems, 1u);
  EXPECT_STREQ(helps.textStringList[2], "help");
  EXPECT_STREQ(diaries.textStringList[2], "diary");
  EXPECT_STREQ(owners.accessNameList[2], "Joe");
  EXPECT_EQ(stamps.timestampList[0], standin::kDefTimestamp);
  FreeQZBooleanList(&exists, 0);
  FreeQZInternalIdList(&gotIds, 0);
  FreeQZNameList(&names, 0);
  FreeQZLocaleList(&locales, 0);
  FreeQZUnsignedIntList(&types, 0);
  FreeQZPropListList(&propLists, 0);
  FreeQZTextStringList(&helps, 0);
  FreeQZTextStringList(&diaries, 0);
  FreeQZTimestampList(&stamps, 0);
  FreeQZAccessNameList(&owners, 0);
  FreeQZAccessNameList(&lastChanged, 0);

  ASSERT_EQ(QZDeleteVUI(control(), "Form", 77, status()), 0);
  ASSERT_EQ(QZGetListVUI(control(), "Form", 0, &ids, status()), 0);
  EXPECT_EQ(ids.numItems, 1u);
  FreeQZInternalIdList(&ids, 0);
  EXPECT_EQ(QZGetVUI(control(), "Form", 77, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 303);
  ClearStatus();
  FreeQZPropList(&props, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, ViewCalls, ::testing::Values(14u, 12u));

class ViewChecks : public ApiSession {
 protected:
  void SetUp() override {
    StartAndOpen(14);
    standin::ServeViewCalls(server());
  }
};

TEST_F(ViewChecks, RefusalsBeforeAnythingIsSent) {
  EXPECT_EQ(QZSetVUI(control(), "Form", 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     status()),
            1);
  EXPECT_EQ(FirstMessage(), 54);
  ClearStatus();
  EXPECT_EQ(TraceOf(63).size(), 0u);

  EXPECT_EQ(QZCreateVUI(control(), "Form", nullptr, "x", nullptr, 1, nullptr, nullptr, nullptr, nullptr,
                        status()),
            2);
  EXPECT_EQ(FirstMessage(), 178);
  ClearStatus();
  EXPECT_EQ(TraceOf(64).size(), 0u);

  EXPECT_EQ(QZGetListVUI(control(), "Form", 0, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  ClearStatus();
  EXPECT_EQ(TraceOf(66).size(), 0u);
}

TEST_F(ViewChecks, MultipleWithoutAFormNameFailsAfterTheLog) {
  QZBooleanList exists = {};
  EXPECT_EQ(QZGetMultipleVUIs(control(), nullptr, nullptr, 0, &exists, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status()),
            2);
  EXPECT_EQ(FirstMessage(), 233);
  ClearStatus();
  EXPECT_EQ(TraceOf(88).size(), 0u);
  EXPECT_EQ(exists.numItems, 0u);
}

TEST_F(ViewChecks, ListWithoutAFormNameSendsTheEmptyName) {
  QZInternalId id = 0;
  ASSERT_EQ(QZCreateVUI(control(), "", &id, "x", nullptr, 1, nullptr, nullptr, nullptr, nullptr, status()), 2);
  ClearStatus(); /* an empty form name is refused on create */
  QZInternalIdList ids = {};
  ASSERT_EQ(QZGetListVUI(control(), nullptr, 0, &ids, status()), 0);
  EXPECT_EQ(ids.numItems, 0u);
  EXPECT_EQ(TraceOf(66).size(), 1u);
  FreeQZInternalIdList(&ids, 0);
}

}  // namespace
