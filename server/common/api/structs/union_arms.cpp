/*
 * Descriptions of the API structures' unions (union_arms.h) and the
 * release of an arm's member, which the release routines share.
 */
#include "structs/union_arms.h"

#include "structs/struct_util.h"

namespace qz::structs {

namespace {

#define QZ_VALUE_ARM(tag, name, member, holds) \
  {tag, name, offsetof(QZValueStruct, u) + offsetof(decltype(QZValueStruct::u), member), ArmHolds::holds, nullptr}

const UnionArm kValueArms[] = {
    QZ_VALUE_ARM(QZ_DATA_TYPE_NULL, "NULL", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_KEYWORD, "keyword", keyNum, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_INTEGER, "integer", intVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_REAL, "real", realVal, Real),
    QZ_VALUE_ARM(QZ_DATA_TYPE_CHAR, "char", charVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DIARY, "diary", diaryVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ENUM, "enumerated", enumVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TIME, "timestamp", timeVal, Timestamp),
    QZ_VALUE_ARM(QZ_DATA_TYPE_BITMASK, "bitmask", maskVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_BYTES, "bytelist", byteListVal, ByteList),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DECIMAL, "decimal", decimalVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ATTACH, "attachment", attachVal, Attach),
    QZ_VALUE_ARM(QZ_DATA_TYPE_CURRENCY, "currency", currencyVal, Currency),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DATE, "date", dateVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TIMEOFDAY, "timeofday", timeOfDayVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_JOIN, "join", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TRIM, "trim", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_CONTROL, "control", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TABLE, "table", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_COLUMN, "column", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_PAGE, "page", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_PAGEHOLDER, "pageholder", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ATTACHPOOL, "attachmentpool", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ULONG, "ulong", ulongVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_COORDS, "coordlist", coordListVal, CoordList),
    QZ_VALUE_ARM(QZ_DATA_TYPE_VIEW, "view", charVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DISPLAY, "display", charVal, Text),
};

#undef QZ_VALUE_ARM

/* Release of an embedded structure and of an owned block, for the arms. */
template <class T, void (*Free)(T *, QZBoolean)>
void ReleaseEmbedded(void *member) {
  Free(static_cast<T *>(member), 0);
}
template <class T, void (*Free)(T *, QZBoolean)>
void ReleaseBlock(void *member) {
  qz::ReleasePtr(*static_cast<T **>(member), Free);
}

#define QZ_ARM(Type, tag, name, member, holds) \
  {tag, name, offsetof(Type, u) + offsetof(decltype(Type::u), member), ArmHolds::holds, nullptr}
#define QZ_ARM_STRUCT(Type, tag, name, member, MemberType, Free) \
  {tag, name, offsetof(Type, u) + offsetof(decltype(Type::u), member), ArmHolds::Struct, \
   ReleaseEmbedded<MemberType, Free>}
#define QZ_ARM_BLOCK(Type, tag, name, member, MemberType, Free) \
  {tag, name, offsetof(Type, u) + offsetof(decltype(Type::u), member), ArmHolds::Block, \
   ReleaseBlock<MemberType, Free>}

const UnionArm kAssignArms[] = {
    QZ_ARM(QZAssignStruct, QZ_ASSIGN_TYPE_NONE, "none", value, Nothing),
    QZ_ARM_STRUCT(QZAssignStruct, QZ_ASSIGN_TYPE_VALUE, "value", value, QZValueStruct, FreeQZValueStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_FIELD, "field", field, QZAssignFieldStruct, FreeQZAssignFieldStruct),
    QZ_ARM(QZAssignStruct, QZ_ASSIGN_TYPE_PROCESS, "process", process, Text),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_ARITH, "arithmetic", arithOp, QZArithOpAssignStruct,
                 FreeQZArithOpAssignStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_FUNCTION, "function", function, QZFunctionAssignStruct,
                 FreeQZFunctionAssignStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_DDE, "DDE", dde, QZDDEStruct, FreeQZDDEStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_SQL, "SQL", sql, QZAssignSQLStruct, FreeQZAssignSQLStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_FILTER_API, "filter API", filterApi, QZAssignFilterApiStruct,
                 FreeQZAssignFilterApiStruct),
};

const UnionArm kFilterActionArms[] = {
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_NOTIFY, "notify", notify, QZFilterActionNotify,
                  FreeQZFilterActionNotify),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_MESSAGE, "message", message, QZFilterStatusStruct,
                  FreeQZFilterStatusStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_LOG, "log", logFile, Text),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_SET_FIELDS, "set fields", setFields,
                  QZSetFieldsActionStruct, FreeQZSetFieldsActionStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_PROCESS, "process", process, Text),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_PUSH_FIELDS, "push fields", pushFields,
                  QZPushFieldsActionStruct, FreeQZPushFieldsActionStruct),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_SQL, "SQL", sqlCommand, QZSQLStruct, FreeQZSQLStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_GOTO_ACTION, "goto action", gotoAction, Plain),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_CALL_GUIDE, "call guide", callGuide, QZCallGuideStruct,
                  FreeQZCallGuideStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_EXIT_GUIDE, "exit guide", exitGuide, Plain),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, "goto guide label", gotoGuide,
                  QZGotoGuideLabelStruct, FreeQZGotoGuideLabelStruct),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_SERVICE, "service", serviceAction, QZSvcActionStruct,
                  FreeQZSvcActionStruct),
};

const UnionArm kActiveLinkActionArms[] = {
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_MACRO, "macro", macro, QZActiveLinkMacroStruct,
                  FreeQZActiveLinkMacroStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_SET_FIELDS, "set fields", setFields,
                  QZSetFieldsActionStruct, FreeQZSetFieldsActionStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_PROCESS, "process", process, Text),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_MESSAGE, "message", message, QZMessageStruct,
                  FreeQZMessageStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS, "field characteristics",
                  characteristics, QZFieldCharacteristics, FreeQZFieldCharacteristics),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_DDE, "DDE", dde, QZDDEStruct, FreeQZDDEStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS, "push fields", pushFields,
                  QZPushFieldsActionStruct, FreeQZPushFieldsActionStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_SQL, "SQL", sqlCommand, QZSQLStruct,
                  FreeQZSQLStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_AUTOMATION, "automation", automation,
                  QZAutomationStruct, FreeQZAutomationStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, "open dialog", openDlg,
                  QZOpenDlgStruct, FreeQZOpenDlgStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES, "commit changes", commitChanges, Plain),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, "close window", closeWnd, Plain),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_CALL_GUIDE, "call guide", callGuide,
                  QZCallGuideStruct, FreeQZCallGuideStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, "exit guide", exitGuide, Plain),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, "goto guide label", gotoGuide,
                  QZGotoGuideLabelStruct, FreeQZGotoGuideLabelStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_WAIT, "wait", waitAction, QZWaitStruct,
                  FreeQZWaitStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, "goto action", gotoAction, Plain),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_SERVICE, "service", serviceAction,
                  QZActiveLinkSvcActionStruct, FreeQZActiveLinkSvcActionStruct),
};

/* The texts of the file and SQL menus sit inside their arm's structure. */
#define QZ_MENU_TEXT(tag, name, member, text)                                                             \
  {tag, name, offsetof(QZCharMenuStruct, u) + offsetof(decltype(QZCharMenuStruct::u), member) +          \
                  offsetof(decltype(QZCharMenuStruct::u.member), text),                                  \
   ArmHolds::Text, nullptr}

const UnionArm kCharMenuArms[] = {
    QZ_ARM(QZCharMenuStruct, QZ_CHAR_MENU_NONE, "none", menuList, Nothing),
    QZ_ARM_STRUCT(QZCharMenuStruct, QZ_CHAR_MENU_LIST, "list", menuList, QZCharMenuList, FreeQZCharMenuList),
    {QZ_CHAR_MENU_QUERY, "query",
     offsetof(QZCharMenuStruct, u) + offsetof(decltype(QZCharMenuStruct::u), menuQuery) +
         offsetof(decltype(QZCharMenuStruct::u.menuQuery), qualifier),
     ArmHolds::Struct, ReleaseEmbedded<QZQualifierStruct, FreeQZQualifierStruct>},
    QZ_MENU_TEXT(QZ_CHAR_MENU_FILE, "file", menuFile, filename),
    QZ_MENU_TEXT(QZ_CHAR_MENU_SQL, "SQL", menuSQL, sqlCommand),
    QZ_ARM_STRUCT(QZCharMenuStruct, QZ_CHAR_MENU_SERVER_SIDE, "server side", menuSS, QZCharMenuSSStruct,
                  FreeQZCharMenuSSStruct),
    QZ_ARM(QZCharMenuStruct, QZ_CHAR_MENU_DATA_DICTIONARY, "data dictionary", menuDD, Plain),
};

#undef QZ_MENU_TEXT
#undef QZ_ARM_BLOCK
#undef QZ_ARM_STRUCT
#undef QZ_ARM

template <size_t N>
constexpr UnionDescription Describe(const char *type, const UnionArm (&arms)[N]) {
  return {type, arms, N};
}

}  // namespace

const UnionDescription kValueUnion = Describe("QZValueStruct", kValueArms);
const UnionDescription kAssignUnion = Describe("QZAssignStruct", kAssignArms);
const UnionDescription kFilterActionUnion = Describe("QZFilterActionStruct", kFilterActionArms);
const UnionDescription kActiveLinkActionUnion = Describe("QZActiveLinkActionStruct", kActiveLinkActionArms);
const UnionDescription kCharMenuUnion = Describe("QZCharMenuStruct", kCharMenuArms);

const UnionArm *FindArm(const UnionDescription &union_, uint32_t tag) {
  for (size_t i = 0; i < union_.count; ++i) {
    if (union_.arms[i].tag == tag) return &union_.arms[i];
  }
  return nullptr;
}

void ReleaseArm(void *structure, const UnionArm &arm) {
  switch (arm.holds) {
    case ArmHolds::Text:
      qz::FreeText(*ArmMember<char *>(structure, arm));
      break;
    case ArmHolds::ByteList:
      qz::ReleasePtr(*ArmMember<QZByteList *>(structure, arm), FreeQZByteList);
      break;
    case ArmHolds::Attach:
      qz::ReleasePtr(*ArmMember<QZAttachStruct *>(structure, arm), FreeQZAttachStruct);
      break;
    case ArmHolds::Currency:
      qz::ReleasePtr(*ArmMember<QZCurrencyStruct *>(structure, arm), FreeQZCurrencyStruct);
      break;
    case ArmHolds::CoordList:
      qz::ReleasePtr(*ArmMember<QZCoordList *>(structure, arm), FreeQZCoordList);
      break;
    case ArmHolds::Struct:
    case ArmHolds::Block:
      arm.release(static_cast<char *>(structure) + arm.offset);
      break;
    default:
      break; /* owns nothing */
  }
}

void ReleaseTagged(const UnionDescription &union_, void *structure, uint32_t tag) {
  if (const UnionArm *arm = FindArm(union_, tag)) ReleaseArm(structure, *arm);
}

}  // namespace qz::structs
