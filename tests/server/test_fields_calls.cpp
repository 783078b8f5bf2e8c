// The field calls end to end against the stand-in: a field created,
// read, changed, listed and deleted through the API at protocol versions
// 14, 13 and 12 with the same results; the mask words the calls send; the
// client-side refusals and warnings; the many-field writes (refused at 12
// with nothing sent) and their retry after a dropped connection.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "session/session_test_util.h"
#include "standin.h"
#include "session/session_records.h"
#include "session/session_core.h"
#include "rpc/clnt.h"
#include "standin_fields.h"

namespace {

constexpr const char *kForm = "Tickets";
constexpr uint32_t kProcCreate = 14;
constexpr uint32_t kProcSet = 13;
constexpr uint32_t kProcGetMultiple = 79;
constexpr uint32_t kProcCreateMultiple = 151;

/* A character field's definition as a caller passes it. */
struct CharField {
  QZFieldMappingStruct map = {};
  QZValueStruct def = {};
  QZPermissionStruct perm[2] = {{3, 1}, {7, 2}};
  QZPermissionList perms = {2, perm};
  QZFieldLimitStruct limit = {};
  QZPropStruct props[1] = {};
  QZDisplayInstanceStruct inst[1] = {};
  QZDisplayInstanceList display = {};
  char deflt[16] = "open";
  char pattern[16] = "[a-z]*";

  CharField() {
    map.fieldType = 1;
    def.dataType = QZ_DATA_TYPE_CHAR;
    def.u.charVal = deflt;
    limit.dataType = QZ_DATA_TYPE_CHAR;
    limit.u.charLimits.maxLength = 80;
    limit.u.charLimits.menuStyle = 1;
    limit.u.charLimits.qbeMatchOperation = 2;
    std::strcpy(limit.u.charLimits.charMenu, "States");
    limit.u.charLimits.pattern = pattern;
    limit.u.charLimits.lengthUnits = 1;
    props[0].prop = 20;
    props[0].value.dataType = QZ_DATA_TYPE_INTEGER;
    props[0].value.u.intVal = 42;
    inst[0].vui = 536870912;
    inst[0].props = QZPropList{1, props};
    display.numItems = 1;
    display.dInstanceList = inst;
    display.commonProps = QZPropList{1, props};
  }
};

/* Everything QZGetField returns, released at the end of its scope. */
struct GotField {
  QZNameType name = {};
  QZFieldMappingStruct map = {};
  QZULong32 dataType = 0, option = 0, createMode = 0, fieldOption = 0;
  QZValueStruct def = {};
  QZPermissionList perms = {};
  QZFieldLimitStruct limit = {};
  QZDisplayInstanceList display = {};
  char *helpText = nullptr;
  QZTimestamp timestamp = 0;
  QZAccessNameType owner = {}, lastChanged = {};
  char *diary = nullptr;
  ~GotField() {
    FreeQZValueStruct(&def, QZ_FALSE);
    FreeQZPermissionList(&perms, QZ_FALSE);
    FreeQZFieldLimitStruct(&limit, QZ_FALSE);
    FreeQZDisplayInstanceList(&display, QZ_FALSE);
    std::free(helpText);
    std::free(diary);
  }
};

class FieldCalls : public standintest::ApiSession, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void OpenAt(uint32_t version) {
    StartAndOpen(version);
    standin::ServeFieldsCalls(server(), &seen_);
  }
  int CreateChar(QZInternalId *id, const char *name, CharField &f) {
    return QZCreateField(control(), kForm, id, QZ_FALSE, name, &f.map, QZ_DATA_TYPE_CHAR, 2, 1, 0, &f.def,
                         &f.perms, &f.limit, &f.display, "help", "Owner1", "diary", st());
  }
  int Get(QZInternalId id, GotField &g) {
    return QZGetField(control(), kForm, id, g.name, &g.map, &g.dataType, &g.option, &g.createMode, &g.fieldOption,
                      &g.def, &g.perms, &g.limit, &g.display, &g.helpText, &g.timestamp, g.owner, g.lastChanged,
                      &g.diary, st());
  }
  /* The status list emptied for the next call (calls reset, not free, it). */
  QZStatusList *st() {
    ClearStatus();
    return status();
  }
  uint32_t Sent(uint32_t procedure) { return static_cast<uint32_t>(TraceOf(procedure).size()); }
  /* A server-information call after whose reply the server stops sending on
   * the connection; once its end has arrived, the next call finds the
   * connection closed before it sends anything and goes again, from the
   * caller's request, over a new one. */
  void DropConnectionAfterACall() {
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    QZStatusList status = {0, nullptr};
    // The first call of a session makes its first contact: the fault goes
    // to the call after it.
    for (int fault = 0; fault < 2; ++fault) {
      if (fault) server().AddFault(standin::Fault{36, standin::FaultKind::CloseAfterReply, 0, 1});
      EXPECT_EQ(QZGetServerInfo(control(), &request, &info, &status), 0);
      FreeQZServerInfoList(&info, QZ_FALSE);
      FreeQZStatusList(&status, QZ_FALSE);
    }
    auto *session = qz::session::SessionBlockForTest(control()->sessionId);
    RpcClient *handle = session->serverSockets != nullptr ? session->serverSockets->client : nullptr;
    int fd = -1;
    if (handle == nullptr || !qz::rpc::ClntControl(handle, CLGET_FD, &fd)) return;
    pollfd p = {slt_getsock(session->rpcState, fd), POLLRDHUP, 0};
    ::poll(&p, 1, 5000);
  }

  standin::FieldsSeen seen_;
};

// ---- one field, the same at every version ----

TEST_P(FieldCalls, CreateGetSetListDeleteGiveTheSameResultsAtEveryVersion) {
  OpenAt(GetParam());
  CharField f;
  QZInternalId id = 0;
  ASSERT_EQ(CreateChar(&id, "Status", f), 0) << FirstMessage();
  EXPECT_EQ(id, 536870913u); /* the server's choice */
  {
    GotField g;
    ASSERT_EQ(Get(id, g), 0) << FirstMessage();
    EXPECT_STREQ(g.name, "Status");
    EXPECT_EQ(g.map.fieldType, 1u);
    EXPECT_EQ(g.dataType, QZ_DATA_TYPE_CHAR);
    EXPECT_EQ(g.option, 2u);
    EXPECT_EQ(g.createMode, 1u);
    ASSERT_EQ(g.def.dataType, QZ_DATA_TYPE_CHAR);
    EXPECT_STREQ(g.def.u.charVal, "open");
    ASSERT_EQ(g.perms.numItems, 2u);
    EXPECT_EQ(g.perms.permissionList[1].groupId, 7u);
    EXPECT_EQ(g.perms.permissionList[1].permissions, 2u);
    ASSERT_EQ(g.limit.dataType, QZ_DATA_TYPE_CHAR);
    EXPECT_EQ(g.limit.u.charLimits.maxLength, 80u);
    EXPECT_STREQ(g.limit.u.charLimits.charMenu, "States");
    EXPECT_STREQ(g.limit.u.charLimits.pattern, "[a-z]*");
    /* Length units exist from version 14 on. */
    EXPECT_EQ(g.limit.u.charLimits.lengthUnits, GetParam() >= 14 ? 1u : 0u);
    ASSERT_EQ(g.display.numItems, 1u);
    EXPECT_EQ(g.display.dInstanceList[0].vui, 536870912u);
    ASSERT_EQ(g.display.dInstanceList[0].props.numItems, 1u);
    EXPECT_EQ(g.display.dInstanceList[0].props.propList[0].value.u.intVal, 42);
    EXPECT_EQ(g.display.commonProps.numItems, 1u);
    EXPECT_STREQ(g.helpText, "help");
    EXPECT_STREQ(g.owner, "Owner1");
    EXPECT_STREQ(g.lastChanged, "Demo");
    EXPECT_STREQ(g.diary, "diary");
    EXPECT_EQ(g.timestamp, 1700000000);
  }
  /* A change of the help text and option only. */
  QZULong32 option = 1;
  ASSERT_EQ(QZSetField(control(), kForm, id, "State", nullptr, &option, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, "new help", nullptr, nullptr, 0, st()),
            0)
      << FirstMessage();
  {
    GotField g;
    ASSERT_EQ(Get(id, g), 0);
    EXPECT_STREQ(g.name, "State");
    EXPECT_EQ(g.option, 1u);
    EXPECT_STREQ(g.helpText, "new help");
    EXPECT_STREQ(g.def.u.charVal, "open");
  }
  QZInternalId second = 0;
  ASSERT_EQ(CreateChar(&second, "Other", f), 0);
  {
    QZBooleanList exist = {};
    QZInternalIdList idsOut = {};
    QZFieldLimitList limits = {};
    QZAccessNameList owners = {};
    ASSERT_EQ(QZGetMultipleFields(control(), kForm, nullptr, &exist, &idsOut, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, &limits, nullptr, nullptr, nullptr, &owners,
                                  nullptr, nullptr, st()),
              0)
        << FirstMessage();
    ASSERT_EQ(exist.numItems, 2u);
    EXPECT_EQ(idsOut.internalIdList[1], second);
    EXPECT_STREQ(limits.fieldLimitList[1].u.charLimits.pattern, "[a-z]*");
    EXPECT_STREQ(owners.accessNameList[0], "Owner1");
    FreeQZBooleanList(&exist, QZ_FALSE);
    FreeQZInternalIdList(&idsOut, QZ_FALSE);
    FreeQZFieldLimitList(&limits, QZ_FALSE);
    FreeQZAccessNameList(&owners, QZ_FALSE);
  }
  QZInternalIdList ids = {};
  ASSERT_EQ(QZGetListField(control(), kForm, 1, 0, &ids, st()), 0);
  ASSERT_EQ(ids.numItems, 2u);
  FreeQZInternalIdList(&ids, QZ_FALSE);
  ASSERT_EQ(QZDeleteField(control(), kForm, id, 0, st()), 0);
  GotField gone;
  EXPECT_EQ(Get(id, gone), 2);
  ASSERT_EQ(QZGetListField(control(), kForm, 1, 0, &ids, st()), 0);
  ASSERT_EQ(ids.numItems, 1u);
  EXPECT_EQ(ids.internalIdList[0], second);
  FreeQZInternalIdList(&ids, QZ_FALSE);
}

INSTANTIATE_TEST_SUITE_P(Versions, FieldCalls, ::testing::Values(14u, 13u, 12u));

class FieldCalls14 : public FieldCalls {};

TEST_F(FieldCalls14, GetSendsTheBitsOfTheGivenOutputsAndTheIdForAnEmptyName) {
  OpenAt(14);
  CharField f;
  QZInternalId id = 7;
  ASSERT_EQ(CreateChar(&id, "", f), 0);
  GotField g;
  struct Case {
    bool map, def, perms, limit, display, help, diary, owner, last;
    uint32_t mask;
  } cases[] = {
      {false, false, false, false, false, false, false, false, false, 0},
      {true, false, false, false, false, false, false, false, false, 1},
      {false, true, true, true, true, false, false, false, false, 2 + 4 + 8 + 16},
      {false, false, false, false, false, true, true, true, true, 32 + 64 + 128 + 256},
  };
  for (const Case &c : cases) {
    QZNameType name = {};
    GotField out;
    ASSERT_EQ(QZGetField(control(), kForm, id, name, c.map ? &out.map : nullptr, nullptr, nullptr, nullptr, nullptr,
                         c.def ? &out.def : nullptr, c.perms ? &out.perms : nullptr, c.limit ? &out.limit : nullptr,
                         c.display ? &out.display : nullptr, c.help ? &out.helpText : nullptr, nullptr,
                         c.owner ? out.owner : nullptr, c.last ? out.lastChanged : nullptr,
                         c.diary ? &out.diary : nullptr, st()),
              0);
    EXPECT_EQ(seen_.getMask, c.mask);
    EXPECT_STREQ(name, "7"); /* the server sent no name */
  }
}

TEST_F(FieldCalls14, AHelpTextCountedWithoutItsTerminatorArrivesTerminated) {
  OpenAt(14);
  CharField f;
  QZInternalId id = 8;
  ASSERT_EQ(QZCreateField(control(), kForm, &id, QZ_FALSE, "F", nullptr, QZ_DATA_TYPE_CHAR, 2, 1, 0, nullptr,
                          &f.perms, nullptr, nullptr, "!raw", nullptr, nullptr, st()),
            0);
  char *help = nullptr;
  ASSERT_EQ(QZGetField(control(), kForm, id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, &help, nullptr, nullptr, nullptr, nullptr, st()),
            0);
  ASSERT_NE(help, nullptr);
  EXPECT_STREQ(help, "!raw");
  std::free(help);
}

TEST_F(FieldCalls14, SetRefusesOrWarnsOnTheClientAndSendsTheOptionBits) {
  OpenAt(14);
  CharField f;
  QZInternalId id = 9;
  ASSERT_EQ(CreateChar(&id, "F", f), 0);
  /* Only a set-field option: nothing to change, nothing sent. */
  EXPECT_EQ(QZSetField(control(), kForm, id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, 1, st()),
            1);
  EXPECT_EQ(FirstMessage(), QZ_MSG_NOTHING_TO_CHANGE);
  EXPECT_EQ(Sent(kProcSet), 0u);
  ASSERT_EQ(QZSetField(control(), kForm, id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, "h", nullptr, nullptr, 2, st()),
            0);
  EXPECT_EQ(seen_.setMask, 128u + 8192u);
  EXPECT_EQ(QZSetField(control(), kForm, id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, "h", nullptr, nullptr, 3, st()),
            2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_CONTRADICTORY_OPTIONS);
  EXPECT_EQ(Sent(kProcSet), 1u);
  /* A character default without text clears the default. */
  QZValueStruct empty = {};
  empty.dataType = QZ_DATA_TYPE_CHAR;
  ASSERT_EQ(QZSetField(control(), kForm, id, nullptr, nullptr, nullptr, nullptr, nullptr, &empty, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, 0, st()),
            0);
  EXPECT_EQ(seen_.setMask, 8u);
  EXPECT_EQ(seen_.setDefaultType, 0);
  /* Refusals on the client. */
  QZULong32 badOption = 5, badMode = 3;
  std::string longText(256, 'x');
  QZValueStruct tooLong = {};
  tooLong.dataType = QZ_DATA_TYPE_CHAR;
  tooLong.u.charVal = &longText[0];
  struct Case {
    const QZULong32 *option, *mode;
    QZValueStruct *def;
    QZLong32 message;
  } cases[] = {{&badOption, nullptr, nullptr, QZ_MSG_OPTION_OUT_OF_RANGE},
               {nullptr, &badMode, nullptr, QZ_MSG_CREATE_MODE_INVALID},
               {nullptr, nullptr, &tooLong, QZ_MSG_DEFAULT_TOO_LONG}};
  for (const Case &c : cases) {
    EXPECT_EQ(QZSetField(control(), kForm, id, nullptr, nullptr, c.option, c.mode, nullptr, c.def, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, 0, st()),
              2);
    EXPECT_EQ(FirstMessage(), c.message);
  }
  EXPECT_EQ(Sent(kProcSet), 2u);
}

TEST_F(FieldCalls14, CreateChecksDefaultsLimitsAndPermissionsAgainstTheDataType) {
  OpenAt(14);
  QZPermissionStruct perm = {1, 1};
  QZPermissionList perms = {1, &perm};
  QZValueStruct none = {}, integer = {}, keyword = {}, text = {};
  integer.dataType = QZ_DATA_TYPE_INTEGER;
  keyword.dataType = QZ_DATA_TYPE_KEYWORD;
  text.dataType = QZ_DATA_TYPE_CHAR;
  char abc[] = "abc";
  text.u.charVal = abc;
  QZFieldLimitStruct realLimit = {};
  realLimit.dataType = QZ_DATA_TYPE_REAL;
  struct Case {
    QZULong32 dataType, option, mode;
    QZValueStruct *def;
    QZFieldLimitStruct *limit;
    int result;
    QZLong32 message;
  } cases[] = {
      {QZ_DATA_TYPE_TABLE, 2, 1, &none, nullptr, 0, 0},
      {QZ_DATA_TYPE_TABLE, 2, 1, &integer, nullptr, 2, QZ_MSG_FIELD_TYPE_NO_DEFAULT},
      {QZ_DATA_TYPE_INTEGER, 2, 1, &text, nullptr, 2, QZ_MSG_DEFAULT_TYPE_MISMATCH},
      {QZ_DATA_TYPE_INTEGER, 2, 1, &keyword, nullptr, 0, 0},
      {QZ_DATA_TYPE_INTEGER, 2, 1, nullptr, &realLimit, 2, QZ_MSG_LIMIT_TYPE_MISMATCH},
      {1, 2, 1, nullptr, nullptr, 2, QZ_MSG_BAD_DATA_TYPE},
      {44, 2, 1, nullptr, nullptr, 2, QZ_MSG_BAD_DATA_TYPE},
      {QZ_DATA_TYPE_INTEGER, 0, 1, nullptr, nullptr, 2, QZ_MSG_OPTION_OUT_OF_RANGE},
      {QZ_DATA_TYPE_INTEGER, 5, 1, nullptr, nullptr, 2, QZ_MSG_OPTION_OUT_OF_RANGE},
      {QZ_DATA_TYPE_INTEGER, 2, 3, nullptr, nullptr, 2, QZ_MSG_CREATE_MODE_INVALID},
  };
  QZInternalId next = 100;
  for (const Case &c : cases) {
    QZInternalId id = next++;
    EXPECT_EQ(QZCreateField(control(), kForm, &id, QZ_FALSE, "F", nullptr, c.dataType, c.option, c.mode, 0, c.def,
                            &perms, c.limit, nullptr, nullptr, nullptr, nullptr, st()),
              c.result)
        << c.dataType << " " << c.message;
    EXPECT_EQ(FirstMessage(), c.message);
  }
  const uint32_t made = Sent(kProcCreate);
  EXPECT_EQ(QZCreateField(control(), kForm, nullptr, QZ_FALSE, "F", nullptr, 2, 2, 1, 0, nullptr, &perms, nullptr,
                          nullptr, nullptr, nullptr, nullptr, st()),
            2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_VUI_ID_MISSING);
  /* Without permissions: warning 50, and the field is still created. */
  QZInternalId id = 0;
  EXPECT_GE(QZCreateField(control(), kForm, &id, QZ_FALSE, "F", nullptr, 2, 2, 1, 0, nullptr, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, st()),
            1);
  EXPECT_EQ(FirstMessage(), QZ_MSG_LIST_EMPTY);
  ASSERT_NE(status()->statusList[0].appendedText, nullptr);
  EXPECT_STREQ(status()->statusList[0].appendedText, "permission list");
  EXPECT_EQ(Sent(kProcCreate), made + 1);
  EXPECT_NE(id, 0u);
  /* A control field goes without permissions quietly. */
  id = 0;
  EXPECT_EQ(QZCreateField(control(), kForm, &id, QZ_FALSE, "C", nullptr, QZ_DATA_TYPE_CONTROL, 2, 1, 0, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, st()),
            0);
}

TEST_F(FieldCalls14, ListOutputsAreRequiredAndTableColumnsComeAsNames) {
  OpenAt(14);
  EXPECT_EQ(QZGetListField(control(), kForm, 1, 0, nullptr, st()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  EXPECT_EQ(QZGetListFieldName(control(), "T_TABLE", nullptr, st()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_OUTPUT_MISSING);
  QZNameList names = {};
  ASSERT_EQ(QZGetListFieldName(control(), "T_TABLE", &names, st()), 0);
  ASSERT_EQ(names.numItems, 3u);
  EXPECT_STREQ(names.nameList[2], "CREATED");
  FreeQZNameList(&names, QZ_FALSE);
}

// ---- many fields ----

TEST_F(FieldCalls14, GetMultipleNeedsTheExistsListAndSendsTheBitsOfItsOutputs) {
  OpenAt(14);
  EXPECT_EQ(QZGetMultipleFields(control(), kForm, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, st()),
            2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_EXISTS_OUTPUT_MISSING);
  EXPECT_EQ(Sent(kProcGetMultiple), 0u);
  CharField f;
  QZInternalId a = 5, b = 6;
  ASSERT_EQ(CreateChar(&a, "A", f), 0);
  ASSERT_EQ(CreateChar(&b, "B", f), 0);
  QZInternalId askedIds[] = {6, 99, 5};
  QZInternalIdList asked = {3, askedIds};
  QZBooleanList exist = {};
  QZNameList names = {};
  QZFieldLimitList limits = {};
  QZTextStringList helps = {};
  QZValueList defaults = {};
  QZDisplayInstanceListList displays = {};
  ASSERT_EQ(QZGetMultipleFields(control(), kForm, &asked, &exist, nullptr, &names, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &defaults, nullptr, &limits, &displays, &helps, nullptr, nullptr, nullptr,
                                nullptr, st()),
            0)
      << FirstMessage();
  EXPECT_EQ(seen_.getMultipleMask, 2u + 64u + 256u + 512u + 1024u);
  ASSERT_EQ(exist.numItems, 3u);
  EXPECT_TRUE(exist.booleanList[0]);
  EXPECT_FALSE(exist.booleanList[1]);
  EXPECT_STREQ(names.nameList[2], "A");
  EXPECT_STREQ(limits.fieldLimitList[0].u.charLimits.pattern, "[a-z]*");
  EXPECT_STREQ(helps.textStringList[0], "help");
  EXPECT_EQ(helps.textStringList[1], nullptr);
  EXPECT_STREQ(defaults.valueList[2].u.charVal, "open");
  EXPECT_EQ(displays.displayInstanceListList[0].numItems, 1u);
  FreeQZBooleanList(&exist, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZFieldLimitList(&limits, QZ_FALSE);
  FreeQZTextStringList(&helps, QZ_FALSE);
  FreeQZValueList(&defaults, QZ_FALSE);
  FreeQZDisplayInstanceListList(&displays, QZ_FALSE);
}

/* The arguments of a create of three integer fields. */
struct ThreeFields {
  QZInternalId ids[3] = {0, 0, 0};
  QZInternalIdList idList = {3, ids};
  QZBoolean reserved[3] = {0, 0, 0};
  QZBooleanList reservedList = {3, reserved};
  char nameA[4] = "A", nameB[4] = "B", nameC[4] = "C";
  char *names[3] = {nameA, nameB, nameC};
  QZNamePtrList nameList = {3, names};
  QZFieldMappingList maps = {0, nullptr};
  QZULong32 types[3] = {2, 2, 2}, options[3] = {2, 2, 2}, modes[3] = {1, 1, 1}, fieldOptions[3] = {0, 0, 0};
  QZUnsignedIntList typeList = {3, types}, optionList = {3, options}, modeList = {3, modes},
                    fieldOptionList = {3, fieldOptions};
  QZPermissionStruct perm = {1, 1};
  QZPermissionList perms = {1, &perm};
  QZPermissionList *permPtrs[3] = {&perms, &perms, &perms};
  QZPermissionListPtrList permList = {3, permPtrs};
  QZFieldLimitStruct limit = {};
  QZFieldLimitStruct *limitPtrs[3] = {&limit, nullptr, &limit};
  QZFieldLimitPtrList limitList = {3, limitPtrs};
  ThreeFields() {
    limit.dataType = QZ_DATA_TYPE_INTEGER;
    limit.u.intLimits.rangeHigh = 10;
  }
};

int CreateThree(QZControlStruct *control, ThreeFields &t, QZStatusList *status) {
  return QZCreateMultipleFields(control, kForm, &t.idList, &t.reservedList, &t.nameList, &t.maps, &t.typeList,
                                &t.optionList, &t.modeList, &t.fieldOptionList, nullptr, &t.permList, &t.limitList,
                                nullptr, nullptr, nullptr, nullptr, status);
}

TEST_F(FieldCalls14, CreateMultipleChecksCountsAndTakesTheServersIds) {
  OpenAt(14);
  ThreeFields t;
  t.nameList.numItems = 2;
  EXPECT_EQ(CreateThree(control(), t, st()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_LIST_LENGTH_MISMATCH);
  t.nameList.numItems = 0; /* an empty list passes the count check */
  t.ids[1] = 700;
  ASSERT_EQ(CreateThree(control(), t, st()), 0) << FirstMessage();
  ASSERT_EQ(t.idList.numItems, 3u);
  EXPECT_NE(t.idList.internalIdList, t.ids); /* a new array, the caller's */
  EXPECT_EQ(t.idList.internalIdList[0], 536870913u);
  EXPECT_EQ(t.idList.internalIdList[1], 700u);
  EXPECT_EQ(t.idList.internalIdList[2], 536870914u);
  std::free(t.idList.internalIdList);
  EXPECT_EQ(seen_.createdLimitTypes, (std::vector<uint32_t>{2, 0, 2}));

  ThreeFields bad;
  bad.types[1] = 1;
  bad.ids[1] = 33;
  EXPECT_EQ(CreateThree(control(), bad, st()), 2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_BAD_DATA_TYPE);
  EXPECT_STREQ(status()->statusList[0].appendedText, "33");
  EXPECT_EQ(QZCreateMultipleFields(control(), kForm, &bad.idList, nullptr, nullptr, &bad.maps, &bad.typeList,
                                   &bad.optionList, &bad.modeList, &bad.fieldOptionList, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, st()),
            2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_RESERVED_LIST_MISSING);
}

TEST_F(FieldCalls14, SetMultipleSendsOneMaskPerField) {
  OpenAt(14);
  ThreeFields t;
  t.ids[0] = 1, t.ids[1] = 2, t.ids[2] = 3;
  ASSERT_EQ(CreateThree(control(), t, st()), 0);
  std::free(t.idList.internalIdList);
  QZInternalId ids[3] = {1, 2, 3};
  QZInternalIdList idList = {3, ids};
  char owner[] = "NewOwner";
  char *owners[3] = {owner, nullptr, owner};
  QZAccessNamePtrList ownerList = {3, owners};
  QZStatusListList results = {};
  EXPECT_EQ(QZSetMultipleFields(control(), kForm, &idList, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, &ownerList, nullptr, nullptr, nullptr, st()),
            2);
  EXPECT_EQ(FirstMessage(), QZ_MSG_STATUS_LIST_LIST_MISSING);
  ASSERT_EQ(QZSetMultipleFields(control(), kForm, &idList, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, &ownerList, nullptr, nullptr, &results, st()),
            0)
      << FirstMessage();
  EXPECT_EQ(seen_.setMasks, (std::vector<uint32_t>{256, 0, 256}));
  EXPECT_EQ(results.numItems, 3u);
  FreeQZStatusListList(&results, QZ_FALSE);
  GotField g;
  ASSERT_EQ(Get(3, g), 0);
  EXPECT_STREQ(g.owner, "NewOwner");
  EXPECT_EQ(QZSetMultipleFields(control(), kForm, &idList, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &results, st()),
            1);
  EXPECT_EQ(FirstMessage(), QZ_MSG_NOTHING_TO_CHANGE);
}

TEST_F(FieldCalls14, ManyFieldWritesGoToAVersion12ServerWhichRejectsThem) {
  OpenAt(12);
  ThreeFields t;
  EXPECT_EQ(CreateThree(control(), t, st()), 2);
  EXPECT_GE(Sent(kProcCreateMultiple), 1u);
  EXPECT_EQ(t.idList.internalIdList, t.ids); /* the caller's list untouched */
  /* Deleting several fields is there at 12. */
  CharField f;
  QZInternalId a = 5;
  ASSERT_EQ(CreateChar(&a, "A", f), 0);
  QZInternalIdList one = {1, &a};
  EXPECT_EQ(QZDeleteMultipleFields(control(), kForm, &one, 0, st()), 0);
  QZInternalIdList ids = {};
  ASSERT_EQ(QZGetListField(control(), kForm, 1, 0, &ids, st()), 0);
  EXPECT_EQ(ids.numItems, 0u);
  FreeQZInternalIdList(&ids, QZ_FALSE);
}

TEST_F(FieldCalls14, ManyFieldCreateAtVersion13RetriedAfterADroppedConnectionSendsTheLimitsAgain) {
  OpenAt(13);
  ThreeFields t;
  DropConnectionAfterACall();
  const int rc = CreateThree(control(), t, st());
  ASSERT_EQ(Sent(kProcCreateMultiple), 1u) << "rc " << rc << " message " << FirstMessage();
  EXPECT_EQ(rc, 0) << FirstMessage();
  EXPECT_EQ(seen_.createMultipleCalls, 1u);
  EXPECT_EQ(seen_.createdLimitTypes, (std::vector<uint32_t>{2, 0, 2}));
  ASSERT_NE(t.idList.internalIdList, t.ids);
  /* The set goes through the same step, after a dropped connection too. */
  DropConnectionAfterACall();
  QZFieldLimitStruct wider = {};
  wider.dataType = QZ_DATA_TYPE_INTEGER;
  wider.u.intLimits.rangeHigh = 500;
  QZFieldLimitStruct *limits[3] = {nullptr, &wider, nullptr};
  QZFieldLimitPtrList limitList = {3, limits};
  QZStatusListList results = {};
  ASSERT_EQ(QZSetMultipleFields(control(), "Tickets", &t.idList, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, &limitList, nullptr, nullptr, nullptr, nullptr, nullptr, &results, st()),
            0)
      << FirstMessage();
  FreeQZStatusListList(&results, QZ_FALSE);
  EXPECT_EQ(seen_.setMasks, (std::vector<uint32_t>{0, 32, 0}));
  QZFieldLimitStruct back = {};
  ASSERT_EQ(QZGetField(control(), "Tickets", t.idList.internalIdList[1], nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, &back, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, st()),
            0);
  EXPECT_EQ(back.u.intLimits.rangeHigh, 500);
  std::free(t.idList.internalIdList);
}

// ---- recording ----

TEST(RecordedFieldCalls, LogTheFieldCallsButNotTheTableColumns) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::ServeFieldsCalls(server);
  sessiontest::TempDir dir;
  const std::string cmdLog = dir.File("cmd.log"), resLog = dir.File("res.log");
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  setenv("QZAPILOGGING", "1", 1);
  QZControlStruct control = {};
  std::strcpy(control.server, "127.0.0.1");
  std::strcpy(control.user, "Demo");
  QZStatusList status = {};
  ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status), QZ_RETURN_ERROR);
  unsetenv("QZTCPPORT");
  unsetenv("QZAPILOGGING");
  CharField f;
  QZInternalId id = 0;
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZCreateField(&control, kForm, &id, QZ_FALSE, "Status", &f.map, QZ_DATA_TYPE_CHAR, 2, 1, 0, &f.def,
                          &f.perms, &f.limit, &f.display, "help", "Owner1", "diary", &status),
            0);
  QZNameList columns = {};
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZGetListFieldName(&control, "T_TABLE", &columns, &status), 0);
  FreeQZNameList(&columns, QZ_FALSE);
  QZNameType name = {};
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZGetField(&control, kForm, id, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  QZBooleanList exist = {};
  QZNameList names = {};
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_EQ(QZGetMultipleFields(&control, kForm, nullptr, &exist, nullptr, &names, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, &status),
            0);
  FreeQZBooleanList(&exist, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
  FreeQZStatusList(&status, QZ_FALSE);
  server.Stop();

  const std::string commands = sessiontest::ReadFile(cmdLog), results = sessiontest::ReadFile(resLog);
  for (const char *word : {"\ncsf\n", "\ngsf\n", "\ngmsf\n"}) EXPECT_NE(commands.find(word), std::string::npos) << word;
  EXPECT_EQ(commands.find("T_TABLE"), std::string::npos);
  EXPECT_EQ(results.find("QZGetListFieldName"), std::string::npos);
  if (HasFailure()) ADD_FAILURE() << commands << "\n----\n" << results;
  for (const char *label : {"QZGetField results", "Field Name: Status", "Field ID: ", "   Exists?:", "   Field Name:"})
    EXPECT_NE(results.find(label), std::string::npos) << label;
}

}  // namespace
