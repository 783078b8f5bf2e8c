/*
 * Pointer-moving record converters of the in-server build
 * (moving_converters.h).
 */
#include "moving_converters.h"

#include <cstdlib>
#include <cstring>

#include "apisrv/convert_old.h"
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

/* The arms both layouts share, moved; the others through the shared
 * converters. `From`/`To` are the assignment layouts. */
template <typename FromU, typename ToU, typename Field, typename Arith, typename Function>
uint32_t MoveAssign(uint32_t tag, FromU &s, ToU &d, Field field, Arith arith, Function function) {
  switch (tag) {
    case kAssignNone:
      return 0;
    case kAssignValue:
      d.value = s.value;
      std::memset(&s.value, 0, sizeof s.value);
      return 0;
    case kAssignField:
      return NewNode(s.field, &d.field, field);
    case kAssignArith:
      return NewNode(s.arithOp, &d.arithOp, arith);
    case kAssignFunction:
      return NewNode(s.function, &d.function, function);
    case kAssignProcess:
      d.process = s.process;
      s.process = nullptr;
      return 0;
    case kAssignDde:
      d.dde = s.dde;
      s.dde = nullptr;
      return 0;
    case kAssignSql:
      d.sql = s.sql;
      s.sql = nullptr;
      return 0;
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

template <typename From, typename To>
uint32_t MoveUser(From *source, To *target) {
  if (source == nullptr || target == nullptr) return kNullRecord;
  static_assert(sizeof source->userName == sizeof target->userName, "user names differ");
  std::memset(target, 0, sizeof *target);
  std::memcpy(target->userName, source->userName, sizeof target->userName);
  target->connectTime = source->connectTime;
  target->lastAccess = source->lastAccess;
  target->defaultNotifyMech = source->defaultNotifyMech;
  target->emailAddr = source->emailAddr;
  source->emailAddr = nullptr;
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

template <typename From, typename To, typename FromU, typename ToU, typename Name>
uint32_t MoveReference(From *source, To *target, FromU &s, ToU &d, Name name) {
  std::memset(target, 0, sizeof *target);
  target->dataType = source->dataType;
  uint32_t rc = 0;
  switch (source->dataType) {
    case kReferenceName:
      rc = name(s.name, d.name);
      break;
    case kReferenceExternal:
      d.extRef = s.extRef;
      std::memset(&s.extRef, 0, sizeof s.extRef);
      break;
    default:
      rc = kBadTag;
  }
  return Settled(target, rc);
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
  std::memset(target, 0, sizeof *target);
  target->tag = source->tag;
  uint32_t rc = 0;
  switch (source->tag) {
    case kOperandField:
    case kOperandFieldTran:
    case kOperandFieldDb:
    case kOperandVariable:
    case kOperandFieldCurrent:
      d.fieldId = s.fieldId;
      break;
    case kOperandValue:
      d.value = s.value;
      std::memset(&s.value, 0, sizeof s.value);
      break;
    case kOperandValueSet:
      d.valueSet = s.valueSet;
      std::memset(&s.valueSet, 0, sizeof s.valueSet);
      break;
    case kOperandArith:
      rc = NewNode(s.arithOp, &d.arithOp, arith);
      break;
    case kOperandHistory:
      std::memcpy(&d.statHistory, &s.statHistory, sizeof d.statHistory);
      break;
    case kOperandQuery:
      rc = NewNode(s.queryValue, &d.queryValue, query);
      break;
    default:
      rc = kBadTag;
  }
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
template <typename From, typename To, typename Name>
uint32_t MoveCharLimits(From *source, To *target, Name name) {
  return Entered(source, target, [&] {
    std::memset(target, 0, sizeof *target);
    target->maxLength = source->maxLength;
    target->menuStyle = source->menuStyle;
    target->qbeMatchOperation = source->qbeMatchOperation;
    target->fullTextOptions = source->fullTextOptions;
    const uint32_t rc = name(source->charMenu, target->charMenu);
    if (rc == 0) {
      target->pattern = source->pattern;
      source->pattern = nullptr;
    }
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

/* The numbers, attachment and diary limits copied, the decimal limits
 * moved; character limits through their moving converters, selection and
 * table limits through the shared (copying) converters. */
template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveLimit(From *source, To *target, FromU &s, ToU &d) {
  std::memset(target, 0, sizeof *target);
  target->dataType = source->dataType;
  uint32_t rc = 0;
  switch (source->dataType) {
    case QZ_DATA_TYPE_NULL:
    case QZ_DATA_TYPE_TIME:
    case QZ_DATA_TYPE_BYTES:
      break;
    case QZ_DATA_TYPE_INTEGER:
      d.intLimits = s.intLimits;
      break;
    case QZ_DATA_TYPE_ATTACH:
      d.attachLimits = s.attachLimits;
      break;
    case QZ_DATA_TYPE_REAL:
      d.realLimits = s.realLimits;
      break;
    case QZ_DATA_TYPE_CHAR:
      if constexpr (kUp) {
        rc = V3ToV8CharLimitsStruct(&s.charLimits, &d.charLimits);
      } else {
        rc = V8ToV3CharLimitsStruct(&s.charLimits, &d.charLimits);
      }
      break;
    case QZ_DATA_TYPE_DIARY:
      d.diaryLimits = s.diaryLimits;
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
    case QZ_DATA_TYPE_DECIMAL:
      d.decimalLimits = s.decimalLimits;
      std::memset(&s.decimalLimits, 0, sizeof s.decimalLimits);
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
      d.columnLimits.parent = s.columnLimits.parent;
      d.columnLimits.dataField = s.columnLimits.dataField;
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
  target->notifyPriority = source->notifyPriority;
  target->notifyMechanism = source->notifyMechanism;
  target->notifyMechanismXRef = source->notifyMechanismXRef;
  target->fieldIdListType = source->fieldIdListType;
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
  target->fieldId = source->fieldId;
  target->focus = source->focus;
  target->accessOption = source->accessOption;
  target->props = source->props;
  std::memset(&source->props, 0, sizeof source->props);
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

/* A member that keeps its shape: the target takes it, the source is left
 * without it. */
template <typename T>
void Take(T &from, T &to) {
  to = from;
  std::memset(static_cast<void *>(&from), 0, sizeof from);
}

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

template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveFilterAction(From *source, To *target, FromU &s, ToU &d) {
  std::memset(target, 0, sizeof *target);
  target->action = source->action;
  uint32_t rc = 0;
  switch (source->action) {
    case kFilterNone:
      break;
    case kFilterNotify:
      if constexpr (kUp) {
        rc = V4ToV8FilterActionNotify(&s.notify, &d.notify);
      } else {
        rc = V8ToV4FilterActionNotify(&s.notify, &d.notify);
      }
      break;
    case kFilterMessage:
      Take(s.message, d.message);
      break;
    case kFilterLog:
      Take(s.logFile, d.logFile);
      break;
    case kFilterProcess:
      Take(s.process, d.process);
      break;
    case kFilterSql:
      Take(s.sqlCommand, d.sqlCommand);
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
    case kFilterGoto:
      Take(s.gotoAction, d.gotoAction);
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

template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveLinkAction(From *source, To *target, FromU &s, ToU &d) {
  std::memset(target, 0, sizeof *target);
  target->action = source->action;
  uint32_t rc = 0;
  switch (source->action) {
    case kLinkMacro:
      rc = Either<kUp>(s.macro, d.macro, ::V1ToV8ActiveLinkMacroStruct, ::V8ToV1ActiveLinkMacroStruct);
      break;
    case kLinkSetFields:
      rc = Either<kUp>(s.setFields, d.setFields, ::V4ToV8FieldAssignList, ::V8ToV4FieldAssignList);
      break;
    case kLinkProcess:
      Take(s.process, d.process);
      break;
    case kLinkGotoGuide:
      Take(s.gotoGuide, d.gotoGuide);
      break;
    case kLinkWait:
      Take(s.wait, d.wait);
      break;
    case kLinkMessage:
      Take(s.message, d.message);
      break;
    case kLinkCharacteristics:
      rc = Either<kUp>(s.characteristics, d.characteristics, V4ToV8FieldCharacteristics, V8ToV4FieldCharacteristics);
      break;
    case kLinkDde:
      Take(s.dde, d.dde);
      break;
    case kLinkAutomation:
      Take(s.automation, d.automation);
      break;
    case kLinkPushFields:
      rc = Either<kUp>(s.pushFields, d.pushFields, ::V6ToV8PushFieldsList, ::V8ToV6PushFieldsList);
      break;
    case kLinkSql:
      Take(s.sqlCommand, d.sqlCommand);
      break;
    case kLinkOpenDialog:
      rc = Either<kUp>(s.openDlg, d.openDlg, ::V6ToV8OpenDlgStruct, ::V8ToV6OpenDlgStruct);
      break;
    case kLinkCallGuide:
      rc = Either<kUp>(s.callGuide, d.callGuide, ::V6ToV8CallGuideStruct, ::V8ToV6CallGuideStruct);
      break;
    case kLinkExitGuide:
      d.exitGuide = s.exitGuide;
      if (kUp) s.exitGuide = QzExitGuideStruct6{};
      break;
    case kLinkGoto:
      d.gotoAction = s.gotoAction;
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

/* Item lists and queries copied into the target's layout, a file menu
 * moved, an SQL menu's text moved with its numbers carried over (the older
 * label index is the first of the newer five). */
template <bool kUp, typename From, typename To, typename FromU, typename ToU>
uint32_t MoveMenu(From *source, To *target, FromU &s, ToU &d) {
  std::memset(target, 0, sizeof *target);
  target->menuType = source->menuType;
  uint32_t rc = 0;
  switch (source->menuType) {
    case kMenuNone:
      break;
    case kMenuList:
      rc = Either<kUp>(s.menuList, d.menuList, ::V2ToV8CharMenuItemList, ::V8ToV2CharMenuItemList);
      break;
    case kMenuQuery:
      rc = Either<kUp>(s.menuQuery, d.menuQuery, ::V1ToV8CharMenuQueryStruct, ::V8ToV1CharMenuQueryStruct);
      break;
    case kMenuFile:
      Take(s.menuFile, d.menuFile);
      break;
    case kMenuSql:
      std::memcpy(d.menuSQL.server, s.menuSQL.server, sizeof d.menuSQL.server);
      if constexpr (kUp) {
        d.menuSQL.labelIndex[0] = s.menuSQL.labelIndex;
      } else {
        d.menuSQL.labelIndex = s.menuSQL.labelIndex[0];
      }
      d.menuSQL.valueIndex = s.menuSQL.valueIndex;
      Take(s.menuSQL.sqlCommand, d.menuSQL.sqlCommand);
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
