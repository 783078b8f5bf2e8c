/*
 * Field-limit conversions between the version-12 and version-14 layouts
 * and the records of the 14/13 steps that carry limit lists. Version 14
 * adds two words to character limits and one to display limits; every
 * other data type has the same limit record in both layouts.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "mapping/converters.h"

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

template <class In, class Out>
int ConvertManyFields(const In *source, Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  QzFieldLimitStruct12 *room = target->limitList.QzFieldLimitList12_val;
  const uint32_t count = source->limitList.QzFieldLimitList14_len;
  bool allocated = false;
  if (room == nullptr && count > 0) {
    room = static_cast<QzFieldLimitStruct12 *>(qz::Calloc(count, sizeof *room));
    if (room == nullptr) return QZ_MSG_NO_MEMORY;
    allocated = true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const int rc = V14ToV12QzFieldLimitStruct(&source->limitList.QzFieldLimitList14_val[i], &room[i]);
    if (rc != 0) {
      if (allocated) std::free(room);
      target->limitList = QzFieldLimitList12{0, nullptr};
      return rc;
    }
  }
  target->control = source->control;
  target->schema = source->schema;
  target->fieldIdList = source->fieldIdList;
  target->fieldNameList = source->fieldNameList;
  target->fieldMapList = source->fieldMapList;
  target->optionList = source->optionList;
  target->createModeList = source->createModeList;
  target->fieldOptionList = source->fieldOptionList;
  target->defaultValList = source->defaultValList;
  target->permissionList = source->permissionList;
  target->limitList = QzFieldLimitList12{count, count > 0 ? room : nullptr};
  target->dInstanceListList = source->dInstanceListList;
  target->helpTextList = source->helpTextList;
  target->ownerList = source->ownerList;
  target->changeDiaryList = source->changeDiaryList;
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
    out.charLimits.maxLength = in.charLimits.maxLength;
    out.charLimits.menuStyle = in.charLimits.menuStyle;
    out.charLimits.qbeMatchOperation = in.charLimits.qbeMatchOperation;
    std::memcpy(out.charLimits.charMenu, in.charLimits.charMenu, sizeof out.charLimits.charMenu);
    out.charLimits.pattern = in.charLimits.pattern;
    out.charLimits.fullTextOptions = in.charLimits.fullTextOptions;
  } else if (source->dataType == kDisplay) {
    out.displayLimits.maxLength = in.displayLimits.maxLength;
  } else {
    std::memcpy(&out, &in, kSharedUnionBytes);
  }
  return 0;
}

}  // namespace

int V14ToV12QzFieldLimitStruct(const QzFieldLimitStruct14 *source, QzFieldLimitStruct12 *target) {
  return CopySharedLimit(source, target);
}

int V12ToV14QzFieldLimitStruct(const QzFieldLimitStruct12 *source, QzFieldLimitStruct14 *target) {
  return CopySharedLimit(source, target);
}

int V14ToV13QzCreateMultipleFieldsIn(const QzCreateMultipleFields14In *source,
                                     QzCreateMultipleFields13In *target) {
  const int rc = ConvertManyFields(source, target);
  if (rc == 0) {
    target->reservedIdOKList = source->reservedIdOKList;
    target->dataTypeList = source->dataTypeList;
  }
  return rc;
}

int V14ToV13QzSetMultipleFieldsIn(const QzSetMultipleFields14In *source, QzSetMultipleFields13In *target) {
  const int rc = ConvertManyFields(source, target);
  if (rc == 0) {
    target->maskList = source->maskList;
    target->setFieldOptionList = source->setFieldOptionList;
  }
  return rc;
}

int V12ToV14QzGetMultipleExtFieldCandidatesOut(QzGetMultipleExtFieldCandidates12Out *source,
                                               QzGetMultipleExtFieldCandidates14Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t count = source->limitList.QzFieldLimitList12_len;
  QzFieldLimitStruct14 *items = nullptr;
  if (count > 0) {
    items = static_cast<QzFieldLimitStruct14 *>(qz::Calloc(count, sizeof *items));
    if (items == nullptr) return QZ_MSG_NO_MEMORY;
  }
  for (uint32_t i = 0; i < count; ++i) {
    const int rc = V12ToV14QzFieldLimitStruct(&source->limitList.QzFieldLimitList12_val[i], &items[i]);
    if (rc != 0) {
      std::free(items);
      return rc;
    }
  }
  target->control = source->control;
  target->fieldMapping = source->fieldMapping;
  target->limitList = QzFieldLimitList14{count, items};
  target->dataType = source->dataType;
  target->status = source->status;
  std::free(source->limitList.QzFieldLimitList12_val);
  source->limitList = QzFieldLimitList12{0, nullptr};
  return 0;
}
