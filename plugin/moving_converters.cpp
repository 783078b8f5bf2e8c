/*
 * Pointer-moving record converters of the in-server build
 * (moving_converters.h). What a record family's two layouts hold alike is
 * listed by name, once for both directions: members and union arms copied
 * (`_SAME`) or moved, the source left without them (`_TAKEN`). What
 * changes shape is converted beside the tables, in each converter.
 */
#include "moving_converters.h"

#include <cstdlib>
#include <cstring>

#include "apisrv/convert_old.h"
#include "apisrv/shared_members.h"
#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "qzi_frame.h"
#include "rpc/xdr/xdr.h"
#include "runtime/catalog_messages.h"

namespace qzi::inserver {
namespace {

constexpr uint32_t kNullRecord = 233;
constexpr uint32_t kBadTag = 310;
constexpr uint32_t kNoMemory = 154;

enum AssignTag : uint32_t {
  kAssignNone = 0,
  kAssignValue = 1,
  kAssignField = 2,
  kAssignProcess = 3,
  kAssignArith = 4,
  kAssignFunction = 5,
  kAssignDde = 6,
  kAssignSql = 7,
  kAssignFilterApi = 8,
};

/* A new node of the target's layout filled by a shared (copying)
 * converter; released again when that converter fails (the converter
 * leaves it empty then). A missing source node leaves the target's
 * pointer null. */
template <typename From, typename To>
uint32_t NewNode(const From *source, To **target, uint32_t (*convert)(const From *, To *)) {
  *target = nullptr;
  if (source == nullptr) return 0;
  auto *node = static_cast<To *>(qz::Calloc(1, sizeof(To)));
  if (node == nullptr) return kNoMemory;
  const uint32_t rc = convert(source, node);
  if (rc != 0) {
    std::free(node);
    return rc;
  }
  *target = node;
  return 0;
}

/* Every converter's way in: both records present (233 otherwise) and the
 * thread's codec context made (the shared sub-converters copy through the
 * codecs). */
template <typename From, typename To, typename Move>
uint32_t Entered(From *source, To *target, Move move) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  ThreadContext();
  return move();
}

/* A failed conversion moved nothing: the target is left cleared. */
template <typename To>
uint32_t Settled(To *target, uint32_t rc) {
  if (rc != 0) std::memset(static_cast<void *>(target), 0, sizeof *target);
  return rc;
}

/* The row of a tag whose arm carries nothing. */
constexpr qz::SameArm EmptyArm(uint32_t tag) { return qz::SameArm{tag, {0, 0, 0}}; }

/* The arms both layouts share, moved; the others through the shared
 * converters. `FromU`/`ToU` are the assignment layouts' unions. */
template <typename FromU, typename ToU, typename Field, typename Arith, typename Function>
uint32_t MoveAssign(uint32_t tag, FromU &s, ToU &d, Field field, Arith arith, Function function) {
  static constexpr qz::SameArm kTaken[] = {
      EmptyArm(kAssignNone), QZ_SAME_ARM(kAssignValue, FromU, ToU, value),
      QZ_SAME_ARM(kAssignProcess, FromU, ToU, process), QZ_SAME_ARM(kAssignDde, FromU, ToU, dde),
      QZ_SAME_ARM(kAssignSql, FromU, ToU, sql)};
  if (qz::TakeSameArm(tag, &s, &d, kTaken)) return 0;
  switch (tag) {
    case kAssignField:
      return NewNode(s.field, &d.field, field);
    case kAssignArith:
      return NewNode(s.arithOp, &d.arithOp, arith);
    case kAssignFunction:
      return NewNode(s.function, &d.function, function);
    default:
      return kBadTag;
  }
}


}  // namespace

uint32_t V4ToV8AssignStruct(QzAssignStruct4 *source, QzAssignStruct8 *target) {
  return Entered(source, target, [&] {
    std::memset(target, 0, sizeof *target);
    target->assignType = source->assignType;
    return Settled(target, MoveAssign(source->assignType, source->QzAssignStruct4_u, target->QzAssignStruct8_u,
                                      ::V4ToV8AssignFieldStruct, ::V4ToV8ArithOpAssignStruct,
                                      ::V4ToV8FunctionAssignStruct));
  });
}

uint32_t V8ToV4AssignStruct(QzAssignStruct8 *source, QzAssignStruct4 *target) {
  return Entered(source, target, [&] {
    std::memset(target, 0, sizeof *target);
    /* No older form: reported, never sent as an empty assignment. */
    if (source->assignType == kAssignFilterApi) return kBadTag;
    target->assignType = source->assignType;
    return Settled(target, MoveAssign(source->assignType, source->QzAssignStruct8_u, target->QzAssignStruct4_u,
                                      ::V8ToV4AssignFieldStruct, ::V8ToV4ArithOpAssignStruct,
                                      ::V8ToV4FunctionAssignStruct));
  });
}

namespace {

/* Every member of the user record keeps its shape: the address moves. */
#define QZI_USER_SAME(X) X(userName) X(connectTime) X(lastAccess) X(defaultNotifyMech)
#define QZI_USER_TAKEN(X) X(emailAddr)
QZ_COPY_SAME_MEMBERS(SameUser, QZI_USER_SAME)
QZ_TAKE_SAME_MEMBERS(TakeUser, QZI_USER_TAKEN)

template <typename From, typename To>
uint32_t MoveUser(From *source, To *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  std::memset(target, 0, sizeof *target);
  SameUser(*source, target);
  TakeUser(*source, target);
  return 0;
}

}  // namespace

uint32_t V3ToV8UserInfoStruct(QzUserInfoStruct3 *source, QzUserInfoStruct8 *target) {
  return MoveUser(source, target);
}

uint32_t V8ToV3UserInfoStruct(QzUserInfoStruct8 *source, QzUserInfoStruct3 *target) {
  return MoveUser(source, target);
}

namespace {

constexpr uint32_t kReferenceName = 0;
constexpr uint32_t kReferenceExternal = 1;

/* The type copied, an external reference moved, a name widened or cut. */

template <typename From, typename To, typename FromU, typename ToU, typename Name>
uint32_t MoveReference(From *source, To *target, FromU &s, ToU &d, Name name) {
  static constexpr qz::SameArm kTaken[] = {QZ_SAME_ARM(kReferenceExternal, FromU, ToU, extRef)};
  std::memset(target, 0, sizeof *target);
  target->dataType = source->dataType;
  if (qz::TakeSameArm(source->dataType, &s, &d, kTaken)) return 0;
  return Settled(target, source->dataType == kReferenceName ? name(s.name, d.name) : kBadTag);
}

}  // namespace

uint32_t V1ToV8ReferenceUnion(QzReferenceUnion *source, QzReferenceUnion8 *target) {
  return Entered(source, target, [&] {
    return MoveReference(source, target, source->QzReferenceUnion_u, target->QzReferenceUnion8_u, ::V1ToV8NameType);
  });
}

uint32_t V8ToV1ReferenceUnion(QzReferenceUnion8 *source, QzReferenceUnion *target) {
  return Entered(source, target, [&] {
    return MoveReference(source, target, source->QzReferenceUnion8_u, target->QzReferenceUnion_u, ::V8ToV1NameType);
  });
}

namespace {

/* Operand tags (QZ_FVA_*). */
constexpr uint32_t kOperandField = 1;
constexpr uint32_t kOperandValue = 2;
constexpr uint32_t kOperandArith = 3;
constexpr uint32_t kOperandHistory = 4;
constexpr uint32_t kOperandValueSet = 5;
constexpr uint32_t kOperandFieldTran = 50;
constexpr uint32_t kOperandFieldDb = 51;
constexpr uint32_t kOperandVariable = 52;
constexpr uint32_t kOperandQuery = 53;
constexpr uint32_t kOperandFieldCurrent = 99;

/* Ids and the history record copied, the value and the value set moved,
 * arithmetic and queries as new nodes of the target's generation. A
 * failure moves nothing: the target is cleared, the source keeps all it
 * had. */

template <typename From, typename To, typename FromU, typename ToU, typename Arith, typename Query>
uint32_t MoveOperand(From *source, To *target, FromU &s, ToU &d, Arith arith, Query query) {
  static constexpr qz::SameArm kSame[] = {
      QZ_SAME_ARM(kOperandField, FromU, ToU, fieldId),       QZ_SAME_ARM(kOperandFieldTran, FromU, ToU, fieldId),
      QZ_SAME_ARM(kOperandFieldDb, FromU, ToU, fieldId),     QZ_SAME_ARM(kOperandVariable, FromU, ToU, fieldId),
      QZ_SAME_ARM(kOperandFieldCurrent, FromU, ToU, fieldId), QZ_SAME_ARM(kOperandHistory, FromU, ToU, statHistory)};
  static constexpr qz::SameArm kTaken[] = {QZ_SAME_ARM(kOperandValue, FromU, ToU, value),
                                           QZ_SAME_ARM(kOperandValueSet, FromU, ToU, valueSet)};
  std::memset(target, 0, sizeof *target);
  target->tag = source->tag;
  if (qz::CopySameArm(source->tag, &s, &d, kSame) || qz::TakeSameArm(source->tag, &s, &d, kTaken)) return 0;
  uint32_t rc = kBadTag;
  if (source->tag == kOperandArith) rc = NewNode(s.arithOp, &d.arithOp, arith);
  if (source->tag == kOperandQuery) rc = NewNode(s.queryValue, &d.queryValue, query);
  return Settled(target, rc);
}

}  // namespace

uint32_t V1ToV8FieldValueOrArithStruct(QzFieldValueOrArithStruct *source, QzFieldValueOrArithStruct8 *target) {
  return Entered(source, target, [&] {
    return MoveOperand(source, target, source->QzFieldValueOrArithStruct_u, target->QzFieldValueOrArithStruct8_u,
                       ::V1ToV8ArithOpStruct, ::V1ToV8QueryValueStruct);
  });
}

uint32_t V8ToV1FieldValueOrArithStruct(QzFieldValueOrArithStruct8 *source, QzFieldValueOrArithStruct *target) {
  return Entered(source, target, [&] {
    return MoveOperand(source, target, source->QzFieldValueOrArithStruct8_u, target->QzFieldValueOrArithStruct_u,
                       ::V8ToV1ArithOpStruct, ::V8ToV1QueryValueStruct);
  });
}

namespace {

/* Numbers copied, the menu name widened or cut; only then the pattern
 * moves, so a failed name step leaves it with the source. */
#define QZI_CHAR_LIMITS_TAKEN(X) X(pattern)
QZ_COPY_SAME_MEMBERS(SameCharLimits, QZ_CHAR_LIMITS_SAME)
QZ_TAKE_SAME_MEMBERS(TakeCharLimits, QZI_CHAR_LIMITS_TAKEN)

template <typename From, typename To, typename Name>
uint32_t MoveCharLimits(From *source, To *target, Name name) {
  return Entered(source, target, [&] {
    std::memset(target, 0, sizeof *target);
    SameCharLimits(*source, target);
    const uint32_t rc = name(source->charMenu, target->charMenu);
    if (rc == 0) TakeCharLimits(*source, target);
    return Settled(target, rc);
  });
}

}  // namespace

uint32_t V3ToV8CharLimitsStruct(QzCharLimitsStruct3 *source, QzCharLimitsStruct8 *target) {
  return MoveCharLimits(source, target, ::V1ToV8NameType);
}

uint32_t V8ToV3CharLimitsStruct(QzCharLimitsStruct8 *source, QzCharLimitsStruct3 *target) {
  return MoveCharLimits(source, target, ::V8ToV1NameType);
}

namespace {

/* Toward version 8 a selection list becomes a list of names (style 1);
 * toward version 7 only such a list can go (8949 otherwise). The names are
 * copied into a new array: the source keeps its own. */
uint32_t SelectionUp(const QzNameList &source, QzEnumLimitsStruct *target) {
  target->listStyle = 1;
  return ::V1ToV8NameList(&source, &target->QzEnumLimitsStruct_u.regularList);
}

uint32_t SelectionDown(const QzEnumLimitsStruct &source, QzNameList *target) {
  if (source.listStyle != 1) return kConvertEnumNotCarried;
  return ::V8ToV1NameList(&source.QzEnumLimitsStruct_u.regularList, target);
}

#define QZI_COLUMN_LIMITS_SAME(X) X(parent) X(dataField)
QZ_COPY_SAME_MEMBERS(SameColumnLimits, QZI_COLUMN_LIMITS_SAME)

/* The numbers, attachment and diary limits copied, the decimal limits
 * moved; character limits through their moving converters, selection and
 * table limits through the shared (copying) converters. */
template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveLimit(From *source, To *target, FromU &s, ToU &d) {
  static constexpr qz::SameArm kSame[] = {
      EmptyArm(QZ_DATA_TYPE_NULL),
      EmptyArm(QZ_DATA_TYPE_TIME),
      EmptyArm(QZ_DATA_TYPE_BYTES),
      QZ_SAME_ARM(QZ_DATA_TYPE_INTEGER, FromU, ToU, intLimits),
      QZ_SAME_ARM(QZ_DATA_TYPE_ATTACH, FromU, ToU, attachLimits),
      QZ_SAME_ARM(QZ_DATA_TYPE_REAL, FromU, ToU, realLimits),
      QZ_SAME_ARM(QZ_DATA_TYPE_DIARY, FromU, ToU, diaryLimits)};
  static constexpr qz::SameArm kTaken[] = {QZ_SAME_ARM(QZ_DATA_TYPE_DECIMAL, FromU, ToU, decimalLimits)};
  std::memset(target, 0, sizeof *target);
  target->dataType = source->dataType;
  if (qz::CopySameArm(source->dataType, &s, &d, kSame) || qz::TakeSameArm(source->dataType, &s, &d, kTaken)) {
    return 0;
  }
  uint32_t rc = 0;
  switch (source->dataType) {
    case QZ_DATA_TYPE_CHAR:
      if constexpr (kUp) {
        rc = V3ToV8CharLimitsStruct(&s.charLimits, &d.charLimits);
      } else {
        rc = V8ToV3CharLimitsStruct(&s.charLimits, &d.charLimits);
      }
      break;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
      if constexpr (kUp) {
        rc = SelectionUp(source->dataType == QZ_DATA_TYPE_ENUM ? s.enumLimits : s.maskLimits,
                         source->dataType == QZ_DATA_TYPE_ENUM ? &d.enumLimits : &d.maskLimits);
      } else {
        rc = SelectionDown(source->dataType == QZ_DATA_TYPE_ENUM ? s.enumLimits : s.maskLimits,
                           source->dataType == QZ_DATA_TYPE_ENUM ? &d.enumLimits : &d.maskLimits);
      }
      break;
    case QZ_DATA_TYPE_TABLE:
      if constexpr (kUp) {
        rc = ::V7ToV8TableLimitsStruct(&s.tableLimits, &d.tableLimits);
      } else {
        rc = ::V8ToV7TableLimitsStruct(&s.tableLimits, &d.tableLimits);
      }
      break;
    case QZ_DATA_TYPE_COLUMN:
      /* The third member of the older layout is the fourth of the newer
       * one; the newer third member has no older place. */
      SameColumnLimits(s.columnLimits, &d.columnLimits);
      if constexpr (kUp) {
        d.columnLimits.colLength = s.columnLimits.dataSource;
      } else {
        d.columnLimits.dataSource = s.columnLimits.colLength;
      }
      break;
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      if (!kUp) rc = kBadTag;
      break;
    default:
      rc = kBadTag;
  }
  return Settled(target, rc);
}

}  // namespace

uint32_t V7ToV8FieldLimitStruct(QzFieldLimitStruct7 *source, QzFieldLimitStruct8 *target) {
  return Entered(source, target, [&] {
    return MoveLimit<true>(source, target, source->QzFieldLimitStruct7_u, target->QzFieldLimitStruct8_u);
  });
}

uint32_t V8ToV7FieldLimitStruct(QzFieldLimitStruct8 *source, QzFieldLimitStruct7 *target) {
  return Entered(source, target, [&] {
    return MoveLimit<false>(source, target, source->QzFieldLimitStruct8_u, target->QzFieldLimitStruct7_u);
  });
}

namespace {

/* A new text holding the longest prefix of whole characters of `text` of
 * at most `maxBytes` bytes (null for null); false without memory. */
bool CutText(const char *text, size_t maxBytes, char **out) {
  *out = nullptr;
  if (text == nullptr) return true;
  *out = static_cast<char *>(qz::Malloc(maxBytes + 1));
  if (*out == nullptr) return false;
  qz::runtime::CopyWholeCharacters(*out, text, maxBytes);
  return true;
}

bool DupText(const char *text, char **out) {
  *out = text != nullptr ? qz::Strdup(text) : nullptr;
  return text == nullptr || *out != nullptr;
}

constexpr size_t kOldMenuName = 30;  /* 31-byte field */
constexpr size_t kOldNotifyText = 255; /* 256-byte field */

/* Notify toward version 4: the numbers copied, the texts duplicated (the
 * notify text cut), the id list copied; the rest has no older place. */
QZ_COPY_SAME_MEMBERS(SameNotify, QZ_NOTIFY_SETTINGS)

}  // namespace

uint32_t V4ToV8FilterActionNotify(QzFilterActionNotify4 *source, QzFilterActionNotify8 *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  static_assert(sizeof *source == sizeof *target, "notify layouts differ");
  std::memcpy(target, source, sizeof *target);
  std::memset(source, 0, sizeof *source);
  return 0;
}

uint32_t V8ToV4FilterActionNotify(QzFilterActionNotify8 *source, QzFilterActionNotify4 *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  std::memset(target, 0, sizeof *target);
  SameNotify(*source, target);
  const QzInternalIdList &idList = source->fieldIdList;
  const uint32_t ids = idList.QzInternalIdList_val != nullptr ? idList.QzInternalIdList_len : 0;
  bool ok = DupText(source->user, &target->user) && DupText(source->subjectText, &target->subjectText) &&
            CutText(source->notifyText, kOldNotifyText, &target->notifyText);
  if (ok && ids != 0) {
    target->fieldIdList.QzInternalIdList_val = static_cast<QzInternalId *>(qz::Calloc(ids, sizeof(QzInternalId)));
    ok = target->fieldIdList.QzInternalIdList_val != nullptr;
    if (ok) {
      std::memcpy(target->fieldIdList.QzInternalIdList_val, source->fieldIdList.QzInternalIdList_val,
                  ids * sizeof(QzInternalId));
      target->fieldIdList.QzInternalIdList_len = ids;
    }
  }
  if (ok) return 0;
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFilterActionNotify4), target);
  std::memset(target, 0, sizeof *target);
  return kNoMemory;
}

namespace {

/* The menu name first (toward version 8 duplicated, toward version 4 cut
 * into a new 31-byte text), then the property list moves: a name that
 * cannot be had moves nothing. */
#define QZI_CHARACTERISTICS_TAKEN(X) X(props)
QZ_COPY_SAME_MEMBERS(SameCharacteristics, QZ_CHARACTERISTICS_SAME)
QZ_TAKE_SAME_MEMBERS(TakeCharacteristics, QZI_CHARACTERISTICS_TAKEN)

template <typename From, typename To>
uint32_t MoveCharacteristics(From *source, To *target, bool cut) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  std::memset(target, 0, sizeof *target);
  const bool named = cut ? CutText(source->charMenu, kOldMenuName, &target->charMenu)
                         : DupText(source->charMenu, &target->charMenu);
  if (!named) {
    std::memset(target, 0, sizeof *target);
    return kNoMemory;
  }
  SameCharacteristics(*source, target);
  TakeCharacteristics(*source, target);
  return 0;
}

}  // namespace

uint32_t V4ToV8FieldCharacteristics(QzFieldCharacteristics4 *source, QzFieldCharacteristics8 *target) {
  return MoveCharacteristics(source, target, false);
}

uint32_t V8ToV4FieldCharacteristics(QzFieldCharacteristics8 *source, QzFieldCharacteristics4 *target) {
  return MoveCharacteristics(source, target, true);
}

namespace {


/* Filter action tags. */
enum FilterTag : uint32_t {
  kFilterNone = 0,
  kFilterNotify = 1,
  kFilterMessage = 2,
  kFilterLog = 3,
  kFilterSetFields = 4,
  kFilterProcess = 5,
  kFilterPushFields = 6,
  kFilterSql = 7,
  kFilterGoto = 8,
  kFilterCallGuide = 9,
  kFilterExitGuide = 10,
  kFilterGotoGuide = 11,
};

/* The arms that keep their shape move; notify, set fields and push fields
 * through their converters. */
template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveFilterAction(From *source, To *target, FromU &s, ToU &d) {
  static constexpr qz::SameArm kTaken[] = {
      EmptyArm(kFilterNone),
      QZ_SAME_ARM(kFilterMessage, FromU, ToU, message),
      QZ_SAME_ARM(kFilterLog, FromU, ToU, logFile),
      QZ_SAME_ARM(kFilterProcess, FromU, ToU, process),
      QZ_SAME_ARM(kFilterSql, FromU, ToU, sqlCommand),
      QZ_SAME_ARM(kFilterGoto, FromU, ToU, gotoAction)};
  std::memset(target, 0, sizeof *target);
  target->action = source->action;
  if (qz::TakeSameArm(source->action, &s, &d, kTaken)) return 0;
  uint32_t rc = 0;
  switch (source->action) {
    case kFilterNotify:
      if constexpr (kUp) {
        rc = V4ToV8FilterActionNotify(&s.notify, &d.notify);
      } else {
        rc = V8ToV4FilterActionNotify(&s.notify, &d.notify);
      }
      break;
    case kFilterSetFields:
      if constexpr (kUp) {
        rc = ::V4ToV8FieldAssignList(&s.setFields, &d.setFields);
      } else {
        rc = ::V8ToV4FieldAssignList(&s.setFields, &d.setFields);
      }
      break;
    case kFilterPushFields:
      if constexpr (kUp) {
        rc = ::V6ToV8PushFieldsList(&s.pushFields, &d.pushFields);
      } else {
        rc = ::V8ToV6PushFieldsList(&s.pushFields, &d.pushFields);
      }
      break;
    case kFilterCallGuide:
    case kFilterExitGuide:
    case kFilterGotoGuide:
      /* Guides have no older form either way: reported, never sent as
       * no action. */
      rc = kBadTag;
      break;
    default:
      rc = kBadTag;
  }
  return Settled(target, rc);
}

}  // namespace

uint32_t V6ToV8FilterActionStruct(QzFilterActionStruct6 *source, QzFilterActionStruct8 *target) {
  return Entered(source, target, [&] {
    return MoveFilterAction<true>(source, target, source->QzFilterActionStruct6_u, target->QzFilterActionStruct8_u);
  });
}

uint32_t V8ToV6FilterActionStruct(QzFilterActionStruct8 *source, QzFilterActionStruct6 *target) {
  return Entered(source, target, [&] {
    return MoveFilterAction<false>(source, target, source->QzFilterActionStruct8_u, target->QzFilterActionStruct6_u);
  });
}

namespace {

/* Active link action tags. */
enum LinkTag : uint32_t {
  kLinkMacro = 1,
  kLinkSetFields = 2,
  kLinkProcess = 3,
  kLinkMessage = 4,
  kLinkCharacteristics = 5,
  kLinkDde = 6,
  kLinkPushFields = 7,
  kLinkSql = 8,
  kLinkAutomation = 9,
  kLinkOpenDialog = 10,
  kLinkCallGuide = 13,
  kLinkExitGuide = 14,
  kLinkGotoGuide = 15,
  kLinkWait = 16,
  kLinkGoto = 17,
};

/* One step of the shared (copying) converters, chosen by direction. */
template <bool kUp, typename A, typename B, typename Up, typename Down>
uint32_t Either(A &s, B &d, Up up, Down down) {
  if constexpr (kUp) {
    return up(&s, &d);
  } else {
    return down(&s, &d);
  }
}

/* The arms that keep their shape move (the jump, which holds only
 * numbers, is copied; the guide exit's flag is taken from the source
 * toward version 8, copied toward version 6); the others through the
 * shared converters. A tag no table lists carries nothing. */
template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveLinkAction(From *source, To *target, FromU &s, ToU &d) {
  static constexpr qz::SameArm kTaken[] = {
      QZ_SAME_ARM(kLinkProcess, FromU, ToU, process),   QZ_SAME_ARM(kLinkGotoGuide, FromU, ToU, gotoGuide),
      QZ_SAME_ARM(kLinkWait, FromU, ToU, wait),         QZ_SAME_ARM(kLinkMessage, FromU, ToU, message),
      QZ_SAME_ARM(kLinkDde, FromU, ToU, dde),           QZ_SAME_ARM(kLinkAutomation, FromU, ToU, automation),
      QZ_SAME_ARM(kLinkSql, FromU, ToU, sqlCommand)};
  static constexpr qz::SameArm kSame[] = {QZ_SAME_ARM(kLinkGoto, FromU, ToU, gotoAction)};
  static constexpr qz::SameArm kExit[] = {QZ_SAME_ARM(kLinkExitGuide, FromU, ToU, exitGuide)};
  std::memset(target, 0, sizeof *target);
  target->action = source->action;
  const uint32_t tag = source->action;
  if (qz::TakeSameArm(tag, &s, &d, kTaken) || qz::CopySameArm(tag, &s, &d, kSame)) return 0;
  if (kUp ? qz::TakeSameArm(tag, &s, &d, kExit) : qz::CopySameArm(tag, &s, &d, kExit)) return 0;
  uint32_t rc = 0;
  switch (source->action) {
    case kLinkMacro:
      rc = Either<kUp>(s.macro, d.macro, ::V1ToV8ActiveLinkMacroStruct, ::V8ToV1ActiveLinkMacroStruct);
      break;
    case kLinkSetFields:
      rc = Either<kUp>(s.setFields, d.setFields, ::V4ToV8FieldAssignList, ::V8ToV4FieldAssignList);
      break;
    case kLinkCharacteristics:
      rc = Either<kUp>(s.characteristics, d.characteristics, V4ToV8FieldCharacteristics, V8ToV4FieldCharacteristics);
      break;
    case kLinkPushFields:
      rc = Either<kUp>(s.pushFields, d.pushFields, ::V6ToV8PushFieldsList, ::V8ToV6PushFieldsList);
      break;
    case kLinkOpenDialog:
      rc = Either<kUp>(s.openDlg, d.openDlg, ::V6ToV8OpenDlgStruct, ::V8ToV6OpenDlgStruct);
      break;
    case kLinkCallGuide:
      rc = Either<kUp>(s.callGuide, d.callGuide, ::V6ToV8CallGuideStruct, ::V8ToV6CallGuideStruct);
      break;
    default:
      break; /* carries nothing */
  }
  return Settled(target, rc);
}

}  // namespace

uint32_t V6ToV8ActiveLinkActionStruct(QzActiveLinkActionStruct6 *source, QzActiveLinkActionStruct8 *target) {
  return Entered(source, target, [&] {
    return MoveLinkAction<true>(source, target, source->QzActiveLinkActionStruct6_u,
                                target->QzActiveLinkActionStruct8_u);
  });
}

uint32_t V8ToV6ActiveLinkActionStruct(QzActiveLinkActionStruct8 *source, QzActiveLinkActionStruct6 *target) {
  return Entered(source, target, [&] {
    return MoveLinkAction<false>(source, target, source->QzActiveLinkActionStruct8_u,
                                 target->QzActiveLinkActionStruct6_u);
  });
}

namespace {

enum MenuTag : uint32_t {
  kMenuNone = 0,
  kMenuList = 1,
  kMenuQuery = 2,
  kMenuFile = 3,
  kMenuSql = 4,
  kMenuSearch = 5,
  kMenuDataDictionary = 6,
};

#define QZI_MENU_SQL_SAME(X) X(server) X(valueIndex)
#define QZI_MENU_SQL_TAKEN(X) X(sqlCommand)
QZ_COPY_SAME_MEMBERS(SameMenuSql, QZI_MENU_SQL_SAME)
QZ_TAKE_SAME_MEMBERS(TakeMenuSql, QZI_MENU_SQL_TAKEN)

/* Item lists and queries copied into the target's layout, a file menu
 * moved, an SQL menu's text moved with its numbers carried over (the older
 * label index is the first of the newer five). */
template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveMenu(From *source, To *target, FromU &s, ToU &d) {
  static constexpr qz::SameArm kTaken[] = {EmptyArm(kMenuNone), QZ_SAME_ARM(kMenuFile, FromU, ToU, menuFile)};
  std::memset(target, 0, sizeof *target);
  target->menuType = source->menuType;
  if (qz::TakeSameArm(source->menuType, &s, &d, kTaken)) return 0;
  uint32_t rc = 0;
  switch (source->menuType) {
    case kMenuList:
      rc = Either<kUp>(s.menuList, d.menuList, ::V2ToV8CharMenuItemList, ::V8ToV2CharMenuItemList);
      break;
    case kMenuQuery:
      rc = Either<kUp>(s.menuQuery, d.menuQuery, ::V1ToV8CharMenuQueryStruct, ::V8ToV1CharMenuQueryStruct);
      break;
    case kMenuSql:
      SameMenuSql(s.menuSQL, &d.menuSQL);
      if constexpr (kUp) {
        d.menuSQL.labelIndex[0] = s.menuSQL.labelIndex;
      } else {
        d.menuSQL.labelIndex = s.menuSQL.labelIndex[0];
      }
      TakeMenuSql(s.menuSQL, &d.menuSQL);
      break;
    case kMenuSearch:
      /* No older form: the menu goes as no menu. */
      if (kUp) {
        rc = kBadTag;
      } else {
        target->menuType = kMenuNone;
      }
      break;
    default:
      rc = kBadTag;
  }
  return Settled(target, rc);
}

}  // namespace

uint32_t V2ToV8CharMenuStruct(QzCharMenuStruct2 *source, QzCharMenuStruct8 *target) {
  if (source == nullptr || target == nullptr) return 0;
  ThreadContext();
  return MoveMenu<true>(source, target, source->QzCharMenuStruct2_u, target->QzCharMenuStruct8_u);
}

uint32_t V8ToV2CharMenuStruct(QzCharMenuStruct8 *source, QzCharMenuStruct2 *target) {
  if (source == nullptr || target == nullptr) return 0;
  ThreadContext();
  return MoveMenu<false>(source, target, source->QzCharMenuStruct8_u, target->QzCharMenuStruct2_u);
}

}  // namespace qzi::inserver
