// External-table candidates and application entry points end to end
// against the stand-in: the refusals made before any session is looked
// at, the candidate lists at versions 14 and 12, and the entry points'
// mask, VUI type and optional lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "api_session.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "standin_fields.h"

namespace {

constexpr uint32_t kProcSchemaCandidates = 106;
constexpr uint32_t kProcEntryPoints = 125;

class ExternalCalls : public standintest::ApiSession, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void OpenAt(uint32_t version) {
    StartAndOpen(version);
    standin::ServeFieldsCalls(server(), &seen_);
  }
  QZStatusList *st() {
    ClearStatus();
    return status();
  }
  standin::FieldsSeen seen_;
};

TEST(ExternalRefusals, AreMadeBeforeAnySessionIsLookedAt) {
  QZControlStruct none = {};
  QZStatusList status = {};
  QZCompoundSchemaList schemas = {};
  EXPECT_EQ(QZGetListExtSchemaCandidates(&none, 6, &schemas, &status), 2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NAME_MISSING);
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZGetListExtSchemaCandidates(&none, 3, nullptr, &status), 2);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_OUTPUT_MISSING);
  FreeQZStatusList(&status, QZ_FALSE);
  QZFieldMappingList maps = {};
  QZFieldLimitList limits = {};
  QZUnsignedIntList types = {};
  EXPECT_EQ(QZGetMultipleExtFieldCandidates(&none, nullptr, &maps, &limits, &types, &status), 2);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_NAME_MISSING);
  FreeQZStatusList(&status, QZ_FALSE);
  QZNameList names = {};
  EXPECT_EQ(QZGetMultipleEntryPoints(nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, &names, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     &status),
            2);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, QZ_MSG_OUTPUT_MISSING);
  EXPECT_STREQ(status.statusList[0].appendedText, "entryPointTypeList");
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZGetMultipleEntryPoints(nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr),
            4);
}

TEST_P(ExternalCalls, CandidatesOfAViewTableAreTheSameAtEveryVersion) {
  OpenAt(GetParam());
  QZCompoundSchemaList schemas = {};
  ASSERT_EQ(QZGetListExtSchemaCandidates(control(), 3, &schemas, st()), 0) << FirstMessage();
  ASSERT_EQ(schemas.numItems, 1u);
  EXPECT_EQ(schemas.compoundSchemaList[0].schemaType, 3u);
  EXPECT_STREQ(schemas.compoundSchemaList[0].u.view.tableName, "T_VIEW");
  QZFieldMappingList maps = {};
  QZFieldLimitList limits = {};
  QZUnsignedIntList types = {};
  ASSERT_EQ(QZGetMultipleExtFieldCandidates(control(), &schemas.compoundSchemaList[0], &maps, &limits, &types, st()),
            0)
      << FirstMessage();
  EXPECT_EQ(seen_.candidateTable, "T_VIEW");
  ASSERT_EQ(maps.numItems, 3u);
  ASSERT_EQ(limits.numItems, 3u);
  ASSERT_EQ(types.numItems, 3u);
  EXPECT_EQ(maps.fieldMappingList[1].fieldType, 3u);
  EXPECT_STREQ(maps.fieldMappingList[1].u.view.fieldName, standin::kStandinTableColumns[1]);
  EXPECT_EQ(limits.fieldLimitList[2].dataType, QZ_DATA_TYPE_CHAR);
  EXPECT_EQ(types.unsignedIntList[0], QZ_DATA_TYPE_CHAR);
  FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
  FreeQZFieldMappingList(&maps, QZ_FALSE);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  ASSERT_EQ(QZGetListExtSchemaCandidates(control(), 1, &schemas, st()), 0);
  EXPECT_EQ(schemas.numItems, 0u);
  EXPECT_EQ(TraceOf(kProcSchemaCandidates).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Versions, ExternalCalls, ::testing::Values(14u, 12u));

class CandidateHandle : public ExternalCalls {
 protected:
  /* The transaction handle the last request of `procedure` carried. */
  std::string HandleSent(uint32_t procedure) {
    auto trace = TraceOf(procedure);
    if (trace.empty()) return "<none>";
    auto it = trace.back().props.find(60037);
    return it != trace.back().props.end() ? it->second : "";
  }
};

TEST_F(CandidateHandle, AFailedCandidateCallKeepsTheTransactionWhereOtherCallsDropIt) {
  OpenAt(14);
  /* The server's version tells the session that it takes reserved
   * properties (the handle travels as one). */
  QZULong32 item = 4;
  QZServerInfoRequestList request = {1, &item};
  QZServerInfoList info = {0, nullptr};
  ASSERT_EQ(QZGetServerInfo(control(), &request, &info, st()), 0);
  FreeQZServerInfoList(&info, QZ_FALSE);
  ASSERT_EQ(QZSetClientManagedTransaction(control(), "tx-1", st()), 0);
  /* A call that never gets its reply (and is not sent again), then one
   * with an error in its reply. */
  server().AddFault(standin::Fault{kProcSchemaCandidates, standin::FaultKind::CloseBeforeReply, 0, 1});
  QZCompoundSchemaList schemas = {};
  EXPECT_EQ(QZGetListExtSchemaCandidates(control(), 3, &schemas, st()), 2);
  server().AddFault(standin::Fault{kProcSchemaCandidates, standin::FaultKind::Error, 8000, 1});
  EXPECT_EQ(QZGetListExtSchemaCandidates(control(), 3, &schemas, st()), 2);
  FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
  ASSERT_EQ(QZGetListExtSchemaCandidates(control(), 3, &schemas, st()), 0);
  FreeQZCompoundSchemaList(&schemas, QZ_FALSE);
  EXPECT_EQ(HandleSent(kProcSchemaCandidates), "4:tx-1"); /* type 4, the text */
  /* The entry points drop it after an error, as the frame does. */
  server().AddFault(standin::Fault{kProcEntryPoints, standin::FaultKind::Error, 8000, 1});
  QZNameList names = {};
  QZUnsignedIntList types = {};
  auto entryPoints = [&] {
    int rc = QZGetMultipleEntryPoints(control(), 0, nullptr, nullptr, nullptr, nullptr, 0, &names, &types, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      st());
    FreeQZNameList(&names, QZ_FALSE);
    FreeQZUnsignedIntList(&types, QZ_FALSE);
    return rc;
  };
  EXPECT_EQ(entryPoints(), 2);
  EXPECT_EQ(HandleSent(kProcEntryPoints), "4:tx-1");
  EXPECT_EQ(entryPoints(), 0);
  EXPECT_EQ(HandleSent(kProcEntryPoints), "");
  /* ... but keep it after an exchange that failed. */
  ASSERT_EQ(QZSetClientManagedTransaction(control(), "tx-2", st()), 0);
  server().AddFault(standin::Fault{kProcEntryPoints, standin::FaultKind::CloseBeforeReply, 0, 2});
  EXPECT_EQ(entryPoints(), 2);
  server().ClearFaults();
  EXPECT_EQ(entryPoints(), 0);
  EXPECT_EQ(HandleSent(kProcEntryPoints), "4:tx-2");
}

class EntryPoints : public ExternalCalls {};

TEST_F(EntryPoints, OnlyTheRequiredListsSendMaskZeroAndANullVuiTypeSendsZero) {
  OpenAt(14);
  QZNameList names = {};
  QZUnsignedIntList types = {};
  ASSERT_EQ(QZGetMultipleEntryPoints(control(), 0, nullptr, nullptr, nullptr, nullptr, 0, &names, &types, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     st()),
            0)
      << FirstMessage();
  EXPECT_EQ(seen_.entryPointMask, 0u);
  EXPECT_EQ(seen_.entryPointVuiType, 0u);
  ASSERT_EQ(names.numItems, 2u);
  EXPECT_STREQ(names.nameList[1], "Admin");
  EXPECT_EQ(types.unsignedIntList[1], 2u);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  EXPECT_EQ(TraceOf(kProcEntryPoints).size(), 1u);
}

TEST_F(EntryPoints, OptionalListsComeBackParallelToTheNames) {
  OpenAt(14);
  QZNameType app = "Tickets";
  QZNameList apps = {1, &app};
  QZULong32 vui = 3;
  QZNameList names = {};
  QZUnsignedIntList types = {};
  QZTextStringList labels = {}, descriptions = {}, helps = {};
  QZPermissionListList groups = {};
  QZContainerOwnerObjListList owners = {};
  QZReferenceListList references = {};
  ASSERT_EQ(QZGetMultipleEntryPoints(control(), 0, &apps, nullptr, "tag", &vui, 1, &names, &types, &labels, nullptr,
                                     nullptr, &groups, &owners, &descriptions, &references, &helps, nullptr, nullptr,
                                     st()),
            0)
      << FirstMessage();
  EXPECT_EQ(seen_.entryPointMask, 1u + 8u + 16u + 32u + 64u + 128u);
  EXPECT_EQ(seen_.entryPointVuiType, 3u);
  ASSERT_EQ(labels.numItems, 2u);
  EXPECT_STREQ(labels.textStringList[1], "Label Admin");
  EXPECT_STREQ(descriptions.textStringList[0], "About Home");
  EXPECT_STREQ(helps.textStringList[1], "Help Admin");
  ASSERT_EQ(groups.numItems, 2u);
  EXPECT_EQ(groups.permissionListList[0].permissionList[0].groupId, 3u);
  ASSERT_EQ(owners.numItems, 2u);
  ASSERT_EQ(owners.containerOwnerObjListList[1].numItems, 1u);
  EXPECT_STREQ(owners.containerOwnerObjListList[1].containerOwnerObjList[0].ownerName, "Tickets");
  ASSERT_EQ(references.numItems, 2u);
  ASSERT_EQ(references.referenceListList[0].numItems, 1u);
  const QZReferenceStruct &ref = references.referenceListList[0].referenceList[0];
  EXPECT_STREQ(ref.label, "guide");
  EXPECT_STREQ(ref.reference.u.name, "Guide1");
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZUnsignedIntList(&types, QZ_FALSE);
  FreeQZTextStringList(&labels, QZ_FALSE);
  FreeQZTextStringList(&descriptions, QZ_FALSE);
  FreeQZTextStringList(&helps, QZ_FALSE);
  FreeQZPermissionListList(&groups, QZ_FALSE);
  FreeQZContainerOwnerObjListList(&owners, QZ_FALSE);
  FreeQZReferenceListList(&references, QZ_FALSE);
}

}  // namespace
