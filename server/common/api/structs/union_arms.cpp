/*
 * Descriptions of the API structures' unions (union_arms.h) and the
 * release of an arm's member, which the release routines share.
 */
#include "structs/union_arms.h"

#include "structs/struct_util.h"

namespace qz::structs {

namespace {

#define QZ_VALUE_ARM(tag, name, member, holds) \
  {tag, name, offsetof(QZValueStruct, u) + offsetof(decltype(QZValueStruct::u), member), ArmHolds::holds}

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

}  // namespace

const UnionDescription kValueUnion = {"QZValueStruct", kValueArms, sizeof kValueArms / sizeof kValueArms[0]};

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
    default:
      break; /* owns nothing */
  }
}

}  // namespace qz::structs
