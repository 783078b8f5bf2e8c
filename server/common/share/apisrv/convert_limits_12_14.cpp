/*
 * Field-limit conversions between the version-12 and version-14 layouts
 * and the records of the 14/13 steps that carry limit lists. Version 14
 * adds two words to character limits and one to display limits; every
 * other data type has the same limit record in both layouts.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "apisrv/convert_12_14.h"
#include "apisrv/shared_members.h"

namespace {

/* The union of a limit record, by layout. */
const auto &LimitUnion(const QzFieldLimitStruct14 &r) { return r.QzFieldLimitStruct14_u; }
auto &LimitUnion(QzFieldLimitStruct14 &r) { return r.QzFieldLimitStruct14_u; }
const auto &LimitUnion(const QzFieldLimitStruct12 &r) { return r.QzFieldLimitStruct12_u; }
auto &LimitUnion(QzFieldLimitStruct12 &r) { return r.QzFieldLimitStruct12_u; }

constexpr uint32_t kCharacter = 4;
constexpr uint32_t kDisplay = 43;

/* Data types that have a limit record in both layouts. */
bool KnownLimitType(uint32_t dataType) {
  static const uint32_t kTypes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 33, 34, 42, 43};
  for (uint32_t t : kTypes) {
    if (t == dataType) return true;
  }
  return false;
}

/* Bytes of the limit union that the two layouts have in common. */
constexpr size_t kSharedUnionBytes = sizeof(QzFieldLimitStruct12::QzFieldLimitStruct12_u);
static_assert(kSharedUnionBytes <= sizeof(QzFieldLimitStruct14::QzFieldLimitStruct14_u),
              "version 14 only adds to the limit union");

/* The members the many-fields layouts of versions 13 and 14 hold alike,
 * the create and set requests each with their own: all but the limit list
 * (converted). */
#define QZ_MANY_FIELDS(X)                                                                             \
  X(control) X(schema) X(fieldIdList) X(fieldNameList) X(fieldMapList) X(optionList) X(createModeList) \
  X(fieldOptionList) X(defaultValList) X(permissionList) X(dInstanceListList) X(helpTextList)         \
  X(ownerList) X(changeDiaryList)
#define QZ_CREATE_MANY_FIELDS(X) QZ_MANY_FIELDS(X) X(reservedIdOKList) X(dataTypeList)
#define QZ_SET_MANY_FIELDS(X) QZ_MANY_FIELDS(X) X(maskList) X(setFieldOptionList)
QZ_COPY_SAME_MEMBERS(CopyCreateManyFields, QZ_CREATE_MANY_FIELDS)
QZ_COPY_SAME_MEMBERS(CopySetManyFields, QZ_SET_MANY_FIELDS)

/* The character limits of both layouts, with menu name and pattern
 * shared; version 14 appends two words (zero going up, dropped going
 * down), and one to the display limits. */
#define QZ_CHAR_LIMITS(X) QZ_CHAR_LIMITS_SAME(X) X(charMenu) X(pattern)
QZ_COPY_SAME_MEMBERS(CopyCharLimits, QZ_CHAR_LIMITS)

/* The external field candidates: all but the limit list (rebuilt). */
#define QZ_EXT_FIELD_CANDIDATES(X) X(control) X(fieldMapping) X(dataType) X(status)
QZ_COPY_SAME_MEMBERS(CopyExtFieldCandidates, QZ_EXT_FIELD_CANDIDATES)

/* Audit information: version 14 adds to the end (zero going up, dropped
 * going down). */
#define QZ_AUDIT_INFO(X) X(enable) X(style) X(formName) X(query)
QZ_COPY_SAME_MEMBERS(CopyAudit, QZ_AUDIT_INFO)

template <class In, class Out>
uint32_t ConvertManyFields(const In *source, Out *target, void (*copy)(const In &, Out *)) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t rc = V14ToV12QzFieldLimitList(&source->limitList, &target->limitList);
  if (rc != 0) return rc;
  copy(*source, target);
  return 0;
}

/* The limits of a list converted item by item into `items`; 0 or the
 * first failing item's code. */
template <class InItem, class OutItem, class Convert>
uint32_t ConvertItems(uint32_t count, const InItem *in, OutItem *items, Convert convert) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = convert(&in[i], &items[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace

namespace {

/* The limit members the two layouts share, copied member by member in
 * either direction: character and display limits differ only by the words
 * the newer layout appends (left zero going up, dropped going down); every
 * other type has the same bytes. */
template <class Source, class Target>
int CopySharedLimit(const Source *source, Target *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memset(target, 0, sizeof *target);
  if (!KnownLimitType(source->dataType)) return QZ_MSG_UNKNOWN_LIMIT_DATA_TYPE;
  target->dataType = source->dataType;
  const auto &in = LimitUnion(*source);
  auto &out = LimitUnion(*target);
  if (source->dataType == kCharacter) {
    CopyCharLimits(in.charLimits, &out.charLimits);
  } else if (source->dataType == kDisplay) {
    out.displayLimits.maxLength = in.displayLimits.maxLength;
  } else {
    std::memcpy(&out, &in, kSharedUnionBytes);
  }
  return 0;
}

}  // namespace

uint32_t V14ToV12QzFieldLimitStruct(const QzFieldLimitStruct14 *source, QzFieldLimitStruct12 *target) {
  return CopySharedLimit(source, target);
}

uint32_t V12ToV14QzFieldLimitStruct(const QzFieldLimitStruct12 *source, QzFieldLimitStruct14 *target) {
  return CopySharedLimit(source, target);
}

uint32_t V14ToV13QzCreateMultipleFieldsIn(const QzCreateMultipleFields14In *source,
                                     QzCreateMultipleFields13In *target) {
  return ConvertManyFields(source, target,
                           CopyCreateManyFields<QzCreateMultipleFields14In, QzCreateMultipleFields13In>);
}

uint32_t V14ToV13QzSetMultipleFieldsIn(const QzSetMultipleFields14In *source, QzSetMultipleFields13In *target) {
  return ConvertManyFields(source, target, CopySetManyFields<QzSetMultipleFields14In, QzSetMultipleFields13In>);
}

uint32_t V12ToV14QzFieldLimitList(const QzFieldLimitList12 *source, QzFieldLimitList14 *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  *target = QzFieldLimitList14{0, nullptr};
  const uint32_t count = source->QzFieldLimitList12_len;
  if (count == 0) return 0;
  if (source->QzFieldLimitList12_val == nullptr) return QZ_MSG_NAME_MISSING;
  auto *items = static_cast<QzFieldLimitStruct14 *>(qz::Calloc(count, sizeof(QzFieldLimitStruct14)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  const uint32_t rc = ConvertItems(count, source->QzFieldLimitList12_val, items, V12ToV14QzFieldLimitStruct);
  if (rc != 0) {
    std::free(items);
    return rc;
  }
  *target = QzFieldLimitList14{count, items};
  return 0;
}

/* The two layouts differ in item size, so the version-12 items are always
 * a copy: the caller's list is never moved or emptied. */
static_assert(sizeof(QzFieldLimitStruct12) != sizeof(QzFieldLimitStruct14) ||
                  offsetof(QzFieldLimitStruct12, QzFieldLimitStruct12_u) ==
                      offsetof(QzFieldLimitStruct14, QzFieldLimitStruct14_u),
              "limit items are converted one by one, never reinterpreted");
uint32_t V14ToV12QzFieldLimitList(const QzFieldLimitList14 *source, QzFieldLimitList12 *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t count = source->QzFieldLimitList14_len;
  QzFieldLimitStruct12 *room = target->QzFieldLimitList12_val;
  *target = QzFieldLimitList12{0, nullptr};
  if (count == 0) return 0;
  if (source->QzFieldLimitList14_val == nullptr) return QZ_MSG_NAME_MISSING;
  const bool allocated = room == nullptr;
  if (allocated) {
    room = static_cast<QzFieldLimitStruct12 *>(qz::Calloc(count, sizeof(QzFieldLimitStruct12)));
    if (room == nullptr) return QZ_MSG_NO_MEMORY;
  }
  const uint32_t rc = ConvertItems(count, source->QzFieldLimitList14_val, room, V14ToV12QzFieldLimitStruct);
  if (rc != 0) {
    if (allocated) std::free(room);
    return rc;
  }
  *target = QzFieldLimitList12{count, room};
  return 0;
}

uint32_t V13ToV14QzCreateMultipleFieldsIn(const QzCreateMultipleFields13In *source,
                                          QzCreateMultipleFields14In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t rc = V12ToV14QzFieldLimitList(&source->limitList, &target->limitList);
  if (rc != 0) return rc;
  CopyCreateManyFields(*source, target);
  return 0;
}

uint32_t V13ToV14QzSetMultipleFieldsIn(const QzSetMultipleFields13In *source, QzSetMultipleFields14In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t rc = V12ToV14QzFieldLimitList(&source->limitList, &target->limitList);
  if (rc != 0) return rc;
  CopySetManyFields(*source, target);
  return 0;
}

namespace {

void FreeItems(QzFieldLimitList12 *list) {
  std::free(list->QzFieldLimitList12_val);
  *list = QzFieldLimitList12{0, nullptr};
}
void FreeItems(QzFieldLimitList14 *list) {
  std::free(list->QzFieldLimitList14_val);
  *list = QzFieldLimitList14{0, nullptr};
}

/* External field candidates in either direction: the limit list rebuilt
 * in a new array the target owns; the source's array is freed and its list
 * left empty, so each decoded member has one owner. On failure the source
 * is unchanged. */
template <class In, class Out, class InList, class OutList>
uint32_t ExtFieldCandidates(In *source, Out *target, uint32_t (*convert)(const InList *, OutList *)) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  OutList limits{};
  const uint32_t rc = convert(&source->limitList, &limits);
  if (rc != 0) return rc;
  CopyExtFieldCandidates(*source, target);
  target->limitList = limits;
  FreeItems(&source->limitList);
  return 0;
}

}  // namespace

uint32_t V12ToV14QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates12Out *source,
                                                    QzGetMultipleExtFieldCandidates14Out *target) {
  return ExtFieldCandidates(source, target, V12ToV14QzFieldLimitList);
}

uint32_t V14ToV12QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates14Out *source,
                                                    QzGetMultipleExtFieldCandidates12Out *target) {
  if (target != nullptr) target->limitList = QzFieldLimitList12{0, nullptr};
  return ExtFieldCandidates(source, target, V14ToV12QzFieldLimitList);
}

/* ---- audit information ---- */

uint32_t V12ToV14QzAuditInfoStruct(const QzAuditInfoStruct *source, QzAuditInfoStruct14 *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memset(target, 0, sizeof *target);
  CopyAudit(*source, target);
  return 0;
}

uint32_t V14ToV12QzAuditInfoStruct(const QzAuditInfoStruct14 *source, QzAuditInfoStruct *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memset(target, 0, sizeof *target);
  CopyAudit(*source, target);
  return 0;
}

uint32_t V12ToV14QzAuditInfoList(const QzAuditInfoList *source, QzAuditInfoList14 *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  *target = QzAuditInfoList14{0, nullptr};
  const uint32_t count = source->QzAuditInfoList_len;
  if (count == 0) return 0;
  if (source->QzAuditInfoList_val == nullptr) return QZ_MSG_NAME_MISSING;
  auto *items = static_cast<QzAuditInfoStruct14 *>(qz::Calloc(count, sizeof(QzAuditInfoStruct14)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  ConvertItems(count, source->QzAuditInfoList_val, items, V12ToV14QzAuditInfoStruct);
  *target = QzAuditInfoList14{count, items};
  return 0;
}

uint32_t V14ToV12QzAuditInfoList(const QzAuditInfoList14 *source, QzAuditInfoList *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  *target = QzAuditInfoList{0, nullptr};
  const uint32_t count = source->QzAuditInfoList14_len;
  if (count == 0) return 0;
  if (source->QzAuditInfoList14_val == nullptr) return QZ_MSG_NAME_MISSING;
  auto *items = static_cast<QzAuditInfoStruct *>(qz::Calloc(count, sizeof(QzAuditInfoStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  ConvertItems(count, source->QzAuditInfoList14_val, items, V14ToV12QzAuditInfoStruct);
  *target = QzAuditInfoList{count, items};
  return 0;
}
