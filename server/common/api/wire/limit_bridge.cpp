/*
 * The crossings of field limits and mappings (limit_bridge.h).
 */
#include "wire/limit_bridge.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "wire/schema_bridge.h"
#include "wire/value_bridge.h"

namespace qz::wire {

namespace {

using WireLimitUnion = decltype(QzFieldLimitStruct14::QzFieldLimitStruct14_u);
using ApiLimitUnion = decltype(QZFieldLimitStruct::u);

/* Limit arms whose members and order agree in both worlds. */
#define QZ_LIMIT_ARM_AGREES(arm)                                                                   \
  static_assert(sizeof(WireLimitUnion::arm) == sizeof(ApiLimitUnion::arm), "limit arm " #arm); \
  static_assert(alignof(decltype(WireLimitUnion::arm)) == alignof(decltype(ApiLimitUnion::arm)), #arm)
// These eleven arms are the ones SameLimitArmSize lists. BuildWireLimit and TakeLimit copy them
// with one memcpy in either direction, so an arm may get a case in that switch only while its two
// layouts pass this check. A mismatch has to stop the build here, because at run time the copy
// would fill wrong members without any error.
QZ_LIMIT_ARM_AGREES(intLimits);
QZ_LIMIT_ARM_AGREES(realLimits);
QZ_LIMIT_ARM_AGREES(charLimits);
QZ_LIMIT_ARM_AGREES(diaryLimits);
QZ_LIMIT_ARM_AGREES(decimalLimits);
QZ_LIMIT_ARM_AGREES(attachLimits);
QZ_LIMIT_ARM_AGREES(currencyLimits);
QZ_LIMIT_ARM_AGREES(dateLimits);
QZ_LIMIT_ARM_AGREES(columnLimits);
QZ_LIMIT_ARM_AGREES(viewLimits);
QZ_LIMIT_ARM_AGREES(displayLimits);
#undef QZ_LIMIT_ARM_AGREES
// Equal sizes alone do not prove that members line up, so the members named here are pinned by
// offset as well. A reordering that kept the size of the character arm would pass the check above
// and fail here.
static_assert(offsetof(QzCharLimitsStruct14, pattern) == offsetof(QZCharLimitsStruct, pattern), "pattern");
static_assert(offsetof(QzCharLimitsStruct14, storageOption) == offsetof(QZCharLimitsStruct, storageOptionForCLOB),
              "storage option");
// The currency arm is copied as bytes, so its list head has to sit at the same offset, and the
// details it leads to are then read through the other world's type.
static_assert(offsetof(QzCurrencyLimitsStruct, allowableCurrencies) ==
                  offsetof(QZCurrencyLimitsStruct, allowableCurrencies),
              "currency limits");
static_assert(sizeof(QzCurrencyDetailStruct) == sizeof(QZCurrencyDetailStruct), "currency detail");
// Custom selection lists are passed on by casting the array pointer, outgoing and incoming. An
// element therefore has to have the same stride and the same place for its number in both types.
static_assert(sizeof(QzEnumItemStruct) == sizeof(QZEnumItemStruct) &&
                  offsetof(QzEnumItemStruct, itemNumber) == offsetof(QZEnumItemStruct, itemNumber),
              "selection item");
// Regular selection lists are arrays of these names and change type by a pointer cast, so a
// different name length would shift every entry after the first.
static_assert(sizeof(QzNameType8) == sizeof(QZNameType), "name");
static_assert(sizeof(QzAccessNameType) == sizeof(QZAccessNameType), "access name");
static_assert(sizeof(QzServerNameType) == sizeof(QZServerNameType), "server name");
// Mappings are copied as bytes singly and cast as whole arrays in lists. The union and the
// inheritance member are pinned because equal size would not reveal that they had moved.
static_assert(sizeof(QzFieldMappingStruct10) == sizeof(QZFieldMappingStruct) &&
                  offsetof(QzFieldMappingStruct10, QzFieldMappingStruct10_u) == offsetof(QZFieldMappingStruct, u) &&
                  offsetof(QzInheritanceMappingStruct, dataMappingId) ==
                      offsetof(QZInheritanceMappingStruct, dataMappingId),
              "field mapping");

/* The members the API and wire layouts of a limit family hold alike, one
 * table for both directions; lists are moved or shared and qualifiers
 * converted beside each converter. */
#define QZ_ENUM_QUERY_SAME(X) X(schema) X(server) X(nameField) X(numberField)
#define QZ_TABLE_LIMITS_SAME(X) X(numColumns) X(maxRetrieve) X(schema) X(server) X(sampleSchema) X(sampleServer)
QZ_COPY_SAME_MEMBERS(SameEnumQuery, QZ_ENUM_QUERY_SAME)
QZ_COPY_SAME_MEMBERS(SameTableLimits, QZ_TABLE_LIMITS_SAME)

constexpr uint32_t kEnum = QZ_DATA_TYPE_ENUM;
constexpr uint32_t kBitmask = QZ_DATA_TYPE_BITMASK;
constexpr uint32_t kTable = QZ_DATA_TYPE_TABLE;

/* Moves a list whose element layouts agree; the wire list is left empty. */
template <class Count, class Elem, class ApiElem>
void MoveArray(Count *wireCount, Elem **wireArray, QZULong32 *outCount, ApiElem **outArray) {
  // The cast below reads the old elements through the new type. Only their size is checked here;
  // the asserts at the top of the file cover the member offsets they name.
  static_assert(sizeof(Elem) == sizeof(ApiElem), "element layout");
  *outCount = *wireCount;
  *outArray = reinterpret_cast<ApiElem *>(*wireArray);
  *wireCount = 0;
  *wireArray = nullptr;
}

}  // namespace

// This is the switch that decides how a limit crosses: a non-zero result means one memcpy of that
// many bytes, 0 sends the caller on to its selection-list and table branches. The API size serves
// for both sides because the asserts above tie it to the wire size.
size_t SameLimitArmSize(uint32_t dataType) {
  switch (dataType) {
    case QZ_DATA_TYPE_INTEGER: return sizeof(QZIntegerLimitsStruct);
    case QZ_DATA_TYPE_REAL: return sizeof(QZRealLimitsStruct);
    case QZ_DATA_TYPE_CHAR: return sizeof(QZCharLimitsStruct);
    case QZ_DATA_TYPE_DIARY: return sizeof(QZDiaryLimitsStruct);
    case QZ_DATA_TYPE_DECIMAL: return sizeof(QZDecimalLimitsStruct);
    case QZ_DATA_TYPE_ATTACH: return sizeof(QZAttachLimitsStruct);
    case QZ_DATA_TYPE_CURRENCY: return sizeof(QZCurrencyLimitsStruct);
    case QZ_DATA_TYPE_DATE: return sizeof(QZDateLimitsStruct);
    case QZ_DATA_TYPE_COLUMN: return sizeof(QZColumnLimitsStruct);
    case QZ_DATA_TYPE_VIEW: return sizeof(QZViewLimits);
    case QZ_DATA_TYPE_DISPLAY: return sizeof(QZDisplayLimits);
    // Selection, bitmask and table limits come here as well as types that have no arm, so 0 does
    // not mean that there is nothing to convert.
    default: return 0;
  }
}

// The result borrows from the caller: arrays and pointers inside copied arms still refer to the
// caller's blocks. The limit must therefore outlive the wire record, and the record must not be
// released as if it owned them. What has to be built new comes from parts.
bool BuildWireLimit(const QZFieldLimitStruct *limit, QzFieldLimitStruct14 *out, LimitParts &parts) {
  *out = QzFieldLimitStruct14{};
  if (limit == nullptr) return true;
  out->dataType = limit->dataType;
  auto &w = out->QzFieldLimitStruct14_u;
  const size_t same = qz::wire::SameLimitArmSize(limit->dataType);
  if (same != 0) {
    // This copy is shallow, so a pointer inside the arm is shared with the caller.
    std::memcpy(&w, &limit->u, same);
    return true;
  }
  auto qualifier = [&](const QZQualifierStruct *in, QzQualifierStruct8 *to) { return parts.Qualifier(in, to); };
  // Selection and bitmask limits have the same structure but are separate union members, so the
  // data type picks the matching member on both sides and one body serves the two.
  if (limit->dataType == QZ_DATA_TYPE_ENUM || limit->dataType == QZ_DATA_TYPE_BITMASK) {
    const QZEnumLimitsStruct &in = limit->dataType == QZ_DATA_TYPE_ENUM ? limit->u.enumLimits : limit->u.maskLimits;
    QzEnumLimitsStruct &to = limit->dataType == QZ_DATA_TYPE_ENUM ? w.enumLimits : w.maskLimits;
    to.listStyle = in.listStyle;
    auto &arm = to.QzEnumLimitsStruct_u;
    switch (in.listStyle) {
      case QZ_ENUM_STYLE_REGULAR:
        arm.regularList.QzNameList8_len = in.u.regularList.numItems;
        arm.regularList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(in.u.regularList.nameList);
        return true;
      case QZ_ENUM_STYLE_CUSTOM:
        arm.customList.QzEnumItemList_len = in.u.customList.numItems;
        arm.customList.QzEnumItemList_val = reinterpret_cast<QzEnumItemStruct *>(in.u.customList.enumItemList);
        return true;
      case QZ_ENUM_STYLE_QUERY: {
        const QZEnumQueryStruct &q = in.u.queryList;
        QzEnumQueryStruct &t = arm.queryList;
        SameEnumQuery(q, &t);
        // The wire record holds the query's qualifier by pointer while the API structure holds it
        // inline, so one zeroed record is taken from parts first. If that fails, the && below
        // stops before the converter would be handed a null target.
        t.qualifier = static_cast<QzQualifierStruct8 *>(parts.Array(1, sizeof(QzQualifierStruct8)));
        return t.qualifier != nullptr && qualifier(&q.qualifier, t.qualifier);
      }
      default:
        return true;
    }
  }
  if (limit->dataType == QZ_DATA_TYPE_TABLE) {
    const QZTableLimitsStruct &in = limit->u.tableLimits;
    QzTableLimitsStruct10 &t = w.tableLimits;
    SameTableLimits(in, &t);
    // A table limit holds its qualifier inline in both worlds, so no record is taken from parts
    // for it.
    return qualifier(&in.qualifier, &t.qualifier);
  }
  return true; /* types without limits: the tag alone */
}


// The wire side is const and stays as it was; the bytes can be taken directly because the asserts
// above tie the two layouts together.
void TakeMapping(const QzFieldMappingStruct10 &wire, QZFieldMappingStruct *out) {
  std::memcpy(out, &wire, sizeof *out);
}

// A limit crosses in one of three ways: an arm of equal layout moves whole, a selection list moves
// its array, and a qualifier is copied. Each way leaves every block with a single owner, the
// caller or the reply.
int TakeLimit(QzFieldLimitStruct14 *wire, QZFieldLimitStruct *out) {
  std::memset(out, 0, sizeof *out);
  out->dataType = wire->dataType;
  auto &w = wire->QzFieldLimitStruct14_u;
  const size_t same = SameLimitArmSize(wire->dataType);
  if (same != 0) {
    std::memcpy(&out->u, &w, same);
    wire->dataType = 0; /* everything moved: the reply releases nothing of it */
    return 0;
  }
  // The wire tag is kept in this branch, unlike above. A moved list is already empty on the wire,
  // and a query's qualifier still needs the tag so that releasing the reply finds it.
  if (wire->dataType == kEnum || wire->dataType == kBitmask) {
    QzEnumLimitsStruct &in = wire->dataType == kEnum ? w.enumLimits : w.maskLimits;
    QZEnumLimitsStruct &to = wire->dataType == kEnum ? out->u.enumLimits : out->u.maskLimits;
    to.listStyle = in.listStyle;
    auto &arm = in.QzEnumLimitsStruct_u;
    switch (in.listStyle) {
      case QZ_ENUM_STYLE_REGULAR:
        // With three names on the wire, numItems becomes 3 and nameList takes the array's address,
        // while the wire list is left with 0 and null. No name is copied.
        MoveArray(&arm.regularList.QzNameList8_len, &arm.regularList.QzNameList8_val, &to.u.regularList.numItems,
                  &to.u.regularList.nameList);
        break;
      case QZ_ENUM_STYLE_CUSTOM:
        MoveArray(&arm.customList.QzEnumItemList_len, &arm.customList.QzEnumItemList_val,
                  &to.u.customList.numItems, &to.u.customList.enumItemList);
        break;
      case QZ_ENUM_STYLE_QUERY:
        SameEnumQuery(arm.queryList, &to.u.queryList);
        /* The qualifier is copied; its wire nodes go with the reply. */
        if (arm.queryList.qualifier != nullptr &&
            ApiQualifier(*arm.queryList.qualifier, &to.u.queryList.qualifier) != 0) {
          // Clearing the output also drops the members copied so far, so the caller finds data
          // type 0 and not a query menu without its condition.
          std::memset(out, 0, sizeof *out);
          return QZ_MSG_NO_MEMORY;
        }
        break;
      default:
        break;
    }
    return 0;
  }
  if (wire->dataType == kTable) {
    const QzTableLimitsStruct10 &in = w.tableLimits;
    QZTableLimitsStruct &to = out->u.tableLimits;
    SameTableLimits(in, &to);
    if (ApiQualifier(in.qualifier, &to.qualifier) != 0) {
      std::memset(out, 0, sizeof *out);
      return QZ_MSG_NO_MEMORY;
    }
  }
  return 0;
}

// The output is set only after the last element has been taken, so a failure leaves it empty. The
// elements go into a new array because the wire array has to stay with the reply.
int TakeLimitList(QzFieldLimitList14 *wire, QZFieldLimitList *out) {
  *out = QZFieldLimitList{};
  const uint32_t n = wire->QzFieldLimitList14_len;
  if (n == 0 || wire->QzFieldLimitList14_val == nullptr) return 0;
  auto *items = static_cast<QZFieldLimitStruct *>(qz::Calloc(n, sizeof(QZFieldLimitStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  /* The wire array stays with the reply (table and query qualifiers are
   * released with it); everything else moved leaves it. */
  for (uint32_t i = 0; i < n; ++i) {
    if (TakeLimit(&wire->QzFieldLimitList14_val[i], &items[i]) != 0) {
      // If element 2 fails, partial covers elements 0 and 1, which are complete; TakeLimit has
      // already cleared the failing one. Lists moved out of the wire by then belong to these
      // elements, so they have to be released here.
      QZFieldLimitList partial = {i, items};
      FreeQZFieldLimitList(&partial, 0);
      return QZ_MSG_NO_MEMORY;
    }
  }
  *out = QZFieldLimitList{n, items};
  return 0;
}

// The whole array changes owner in one step, without allocation, so there is no failure to report.
void TakeMappingList(QzFieldMappingList10 *wire, QZFieldMappingList *out) {
  MoveArray(&wire->QzFieldMappingList10_len, &wire->QzFieldMappingList10_val, &out->numItems,
            &out->fieldMappingList);
}

QzFieldMappingStruct10 WireMapping(const QZFieldMappingStruct *mapping) {
  QzFieldMappingStruct10 wire = {};
  if (mapping != nullptr) std::memcpy(&wire, mapping, sizeof wire);
  return wire;
}

// The result may still point into the caller's value, which has to stay alive as long as the wire
// value is used.
QzValueStruct WireDefault(const QZValueStruct *value) {
  QzValueStruct wire = {};
  if (value == nullptr) return wire;
  const bool textLike = value->dataType == QZ_DATA_TYPE_CHAR || value->dataType == QZ_DATA_TYPE_DIARY ||
                        value->dataType == QZ_DATA_TYPE_DISPLAY;
  if (textLike && value->u.charVal == nullptr) return wire;
  SetWireValue(&wire, *value);
  return wire;
}

int TakeDisplay(QzDisplayInstanceList *wire, QZDisplayInstanceList *out) {
  *out = QZDisplayInstanceList{};
  // A count without an array is treated as no instances, so the loop below cannot follow a null
  // pointer. The common properties are still copied in that case.
  const uint32_t n = wire->dInstance_val != nullptr ? wire->dInstance_len : 0;
  QZDisplayInstanceStruct *items = nullptr;
  if (n != 0) {
    items = static_cast<QZDisplayInstanceStruct *>(qz::Calloc(n, sizeof(QZDisplayInstanceStruct)));
    if (items == nullptr) return QZ_MSG_NO_MEMORY;
  }
  /* Property lists are copied (their values differ in layout); the reply
   * keeps its own and releases them. */
  if (ApiPropList(wire->commonProps, &out->commonProps) != 0) {
    // The instances own nothing yet at this point, so freeing the bare array is enough.
    std::free(items);
    return QZ_MSG_NO_MEMORY;
  }
  for (uint32_t i = 0; i < n; ++i) {
    items[i].vui = wire->dInstance_val[i].vui;
    if (ApiPropList(wire->dInstance_val[i].props, &items[i].props) != 0) {
      // Only the finished instances are counted. Going through out lets one release cover them
      // together with the common properties copied before.
      out->numItems = i;
      out->dInstanceList = items;
      FreeQZDisplayInstanceList(out, 0);
      *out = QZDisplayInstanceList{};
      return QZ_MSG_NO_MEMORY;
    }
  }
  out->numItems = n;
  out->dInstanceList = items;
  return 0;
}

int TakeDisplayListList(QzDisplayInstanceListList *wire, QZDisplayInstanceListList *out) {
  *out = QZDisplayInstanceListList{};
  const uint32_t n = wire->QzDisplayInstanceListList_len;
  if (n == 0 || wire->QzDisplayInstanceListList_val == nullptr) return 0;
  auto *items = static_cast<QZDisplayInstanceList *>(qz::Calloc(n, sizeof(QZDisplayInstanceList)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    if (TakeDisplay(&wire->QzDisplayInstanceListList_val[i], &items[i]) != 0) {
      // TakeDisplay leaves a failing element empty, so counting just the i finished lists loses
      // nothing.
      QZDisplayInstanceListList partial = {i, items};
      FreeQZDisplayInstanceListList(&partial, 0);
      return QZ_MSG_NO_MEMORY;
    }
  }
  *out = QZDisplayInstanceListList{n, items};
  return 0;
}

}  // namespace qz::wire
