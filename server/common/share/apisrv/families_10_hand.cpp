/*
 * The families between version 11 and the version-10 layouts that change
 * more than the control record: the get-structure-text request, whose
 * object name holds 31 bytes below version 11 and 255 from it, and bulk
 * entry, whose operations and results are complete per-call records, each
 * with its own control record.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "apisrv/body_11.h"
#include "apisrv/families_10.h"
#include "apisrv/families_10_hand.h"
#include "base/member_rows.h"
#include "base/qz_alloc.h"

namespace {

constexpr size_t kOldObjectName = 31;
constexpr size_t kObjectName = 255;

/* The members of the request after the control record, shared, either
 * direction; the name goes into a buffer of its own of n + 1 bytes, cut to
 * n bytes of whole characters (a null name gives an empty one), and the
 * control record is converted. */
#define QZ_STRUCTURE_TEXT(X) X(textType) X(objType) X(objId) X(Text_len) X(Text_val)
QZ_COPY_SAME_MEMBERS(CopyStructureText, QZ_STRUCTURE_TEXT)

template <class From, class To>
uint32_t StructureText(const From *source, To *destination, size_t n,
                       uint32_t (*control)(decltype(&source->control), decltype(&destination->control))) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  CopyStructureText(*source, destination);
  const uint32_t rc = control(&source->control, &destination->control);
  /* The destination's name is its own: never a buffer of unknown size
   * that it may hold already. */
  destination->objName = static_cast<char *>(qz::Malloc(n + 1));
  if (destination->objName == nullptr) return kConvertNoMemory;
  if (qz::apisrv::CutName(source->objName, destination->objName, n)) {
    qz::apisrv::NoteCut("objName", std::strlen(destination->objName));
  }
  return rc;
}

/* Releases each element's control record (every kind of element opens
 * with it) and the array, and clears the list. */
template <class Item>
void ReleaseItems(uint32_t *count, Item **items, void (*control)(void *), size_t unionOffset) {
  for (uint32_t i = 0; *items != nullptr && i < *count; ++i) {
    control(reinterpret_cast<char *>(&(*items)[i]) + unionOffset);
  }
  std::free(*items);
  *items = nullptr;
  *count = 0;
}

void ReleaseOldItemControl(void *record) { qz::apisrv::ReleaseControl6(record); }
void ReleaseItemControl11(void *record) { qz::apisrv::ReleaseControl11(record); }

}  // namespace

uint32_t V11ToV6QzGetStructureTextIn(const QzGetStructureText11In *source, QzGetStructureText6In *destination) {
  return StructureText(source, destination, kOldObjectName, V11To6QzControlStruct);
}

uint32_t V6ToV11QzGetStructureTextIn(const QzGetStructureText6In *source, QzGetStructureText11In *destination) {
  return StructureText(source, destination, kObjectName, V6To11QzControlStruct);
}

uint32_t V11ToV0QzBulkEntryIn(const QzBulkEntry11In *source, QzBulkEntryIn *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  destination->args_len = 0;
  destination->args_val = nullptr;
  const uint32_t rc = V11To6QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToQzBulkEntryArgStruct(source->args_len, source->args_val, &destination->args_len,
                                   &destination->args_val);
}

uint32_t V0ToV11QzBulkEntryIn(const QzBulkEntryIn *source, QzBulkEntry11In *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  destination->args_len = 0;
  destination->args_val = nullptr;
  const uint32_t rc = V6To11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return VTo11QzBulkEntryArgStruct(source->args_len, source->args_val, &destination->args_len,
                                   &destination->args_val);
}

uint32_t V0ToV11QzBulkEntryOut(const QzBulkEntryOut *source, QzBulkEntry11Out *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  destination->status = source->status;
  destination->results_len = 0;
  destination->results_val = nullptr;
  const uint32_t rc = V6To11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return VTo11QzBulkEntryReturn(source->results_len, source->results_val, &destination->results_len,
                                &destination->results_val);
}

uint32_t V11ToV0QzBulkEntryOut(const QzBulkEntry11Out *source, QzBulkEntryOut *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  destination->status = source->status;
  destination->results_len = 0;
  destination->results_val = nullptr;
  const uint32_t rc = V11To6QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToQzBulkEntryReturn(source->results_len, source->results_val, &destination->results_len,
                                &destination->results_val);
}

namespace qz::apisrv::hand10 {

void ReleaseDownGetStructureTextIn(void *record) {
  auto *r = static_cast<QzGetStructureText6In *>(record);
  ReleaseControl6(r);
  std::free(r->objName);
  r->objName = nullptr;
}

void ReleaseUpGetStructureTextIn(void *record) {
  auto *r = static_cast<QzGetStructureText11In *>(record);
  ReleaseControl11(r);
  std::free(r->objName);
  r->objName = nullptr;
}

void ReleaseDownBulkEntryIn(void *record) {
  auto *r = static_cast<QzBulkEntryIn *>(record);
  ReleaseControl6(r);
  ReleaseItems(&r->args_len, &r->args_val, ReleaseOldItemControl,
               offsetof(QzBulkEntryArgStruct, QzBulkEntryArgStruct_u));
}

void ReleaseUpBulkEntryIn(void *record) {
  auto *r = static_cast<QzBulkEntry11In *>(record);
  ReleaseControl11(r);
  ReleaseItems(&r->args_len, &r->args_val, ReleaseItemControl11,
               offsetof(QzBulkEntryArgStruct11, QzBulkEntryArgStruct11_u));
}

void ReleaseDownBulkEntryOut(void *record) {
  auto *r = static_cast<QzBulkEntryOut *>(record);
  ReleaseControl6(r);
  ReleaseItems(&r->results_len, &r->results_val, ReleaseOldItemControl,
               offsetof(QzBulkEntryReturn, QzBulkEntryReturn_u));
}

void ReleaseUpBulkEntryOut(void *record) {
  auto *r = static_cast<QzBulkEntry11Out *>(record);
  ReleaseControl11(r);
  ReleaseItems(&r->results_len, &r->results_val, ReleaseItemControl11,
               offsetof(QzBulkEntryReturn11, QzBulkEntryReturn11_u));
}

}  // namespace qz::apisrv::hand10
