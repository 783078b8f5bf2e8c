/*
 * Field limits and form definitions between versions 11 and 12. Version 12
 * gave attachment limits full-text options and view and vendor forms
 * longer table names; every other arm keeps its layout and is deep-copied,
 * so the destination owns its own limit or definition.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"
#include "base/qz_alloc.h"
#include "qzapi_defs.h"

using qz::apisrv::CutName;
using qz::apisrv::DeepCopy;
using qz::apisrv::NoteCut;
using qz::apisrv::Release;
using qz::wire::Proc;

namespace {

// Converts records in both directions by clearing the destination, writing its tag and then
// filling the union arm the tag selects. Field limits pass through ConvertLimit, which handles
// every arm but attachment limits; the two public limit converters finish that one. Compound
// schemas switch on schemaType and hand view and vendor arms to their own converters. Both kinds
// of list run through ConvertList, which allocates the array and calls the single-record converter
// for each item. Destinations are overwritten without being released first, so one that still owns
// memory would leak it.
constexpr uint32_t kAttachment = 11;

/* Data types a limit of versions 10 and 12 carries. */
bool KnownLimitType(uint32_t dataType) {
  // The gaps are refused: 1, 15 to 32, 35 to 41 and everything above 43. A type listed here
  // without an arm of equal layout in both versions would be copied byte for byte by ConvertLimit.
  static const uint32_t kTypes[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 33, 34, 42, 43};
  for (uint32_t t : kTypes) {
    if (t == dataType) return true;
  }
  return false;
}

// ConvertLimit uses the version 10 offset for both records, so its raw copy is right only while
// this holds.
static_assert(offsetof(QzFieldLimitStruct10, QzFieldLimitStruct10_u) ==
                  offsetof(QzFieldLimitStruct12, QzFieldLimitStruct12_u),
              "the limit unions of versions 10 and 12 start at the same place");

/* Every arm but the attachment limits has one layout in both versions: a
 * deep copy of the source in its own layout, moved into the destination's
 * union. */
template <class In, class Out>
uint32_t ConvertLimit(const In *source, Out *destination, XdrProc inProc) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  // Checked after the clearing, so a refused record leaves the destination zeroed rather than
  // holding old contents.
  if (!KnownLimitType(source->dataType)) return kConvertUnknownTag;
  destination->dataType = source->dataType;
  if (source->dataType == kAttachment) return kConvertOk; /* the caller converts the arm */
  In copy;
  // The deep copy is made in the source's own layout because inProc describes only that layout. It
  // gives the arm its own memory before any bytes change type.
  const uint32_t rc = DeepCopy(inProc, &copy, source, sizeof copy, kConvertNoMemoryList);
  if (rc != kConvertOk) {
    std::memset(destination, 0, sizeof *destination);
    // Running out of memory keeps its code; any other failure of the copy is reported as an
    // unknown tag.
    return rc == kConvertNoMemoryList ? rc : kConvertUnknownTag;
  }
  // The smaller record bounds the copy, so it neither reads past the source nor writes past the
  // destination. With records of 40 and 48 bytes and the union at 8, it would move 32 bytes and
  // leave the last 8 zero.
  constexpr size_t kArm = sizeof(In) < sizeof(Out) ? sizeof(In) : sizeof(Out);
  constexpr size_t kAt = offsetof(QzFieldLimitStruct10, QzFieldLimitStruct10_u);
  // This moves the arm: pointers inside it now belong to the destination, so the local copy must
  // not be released afterwards.
  std::memcpy(reinterpret_cast<char *>(destination) + kAt, reinterpret_cast<const char *>(&copy) + kAt, kArm - kAt);
  return kConvertOk;
}

// Converts an array item by item into a new one. The out pointers must be the members of the same
// list that is passed as `list`, since the failure path releases the array through it.
template <class In, class Out, class Elem, uint32_t (*Item)(const In *, Elem *)>
uint32_t ConvertList(uint32_t count, const In *items, Elem **out, uint32_t *outCount, XdrProc release,
                     void *list, size_t listSize) {
  *out = nullptr;
  *outCount = 0;
  // A count with a null array is treated as an empty list and succeeds, with the output left at
  // null and zero.
  if (count == 0 || items == nullptr) return kConvertOk;
  auto *array = static_cast<Elem *>(qz::Calloc(count, sizeof(Elem)));
  if (array == nullptr) return kConvertNoMemoryList;
  *out = array;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = Item(&items[i], &array[i]);
    if (rc != kConvertOk) {
      // The count grows only after an item succeeds, so Release sees finished items alone. If item
      // 2 of 5 fails, the list says 2, and the half-made third is not walked.
      Release(release, list, listSize);
      return rc;
    }
    *outCount = i + 1;
  }
  return kConvertOk;
}

}  // namespace

// The third word has no source in version 6 and starts at zero.
uint32_t V6ToV12AttachLimitsStruct(const QzAttachLimitsStruct6 *source, QzAttachLimitsStruct12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzAttachLimitsStruct12{source->maxSize, source->attachType, 0};
  return kConvertOk;
}

// Drops the third word without reporting it, so going down and up again yields zero there.
uint32_t V12ToV6AttachLimitsStruct(const QzAttachLimitsStruct12 *source, QzAttachLimitsStruct6 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzAttachLimitsStruct6{source->maxSize, source->attachType};
  return kConvertOk;
}

uint32_t V10ToV12QzFieldLimitStruct(const QzFieldLimitStruct10 *source, QzFieldLimitStruct12 *destination) {
  const uint32_t rc = ConvertLimit(source, destination, Proc(xdr_QzFieldLimitStruct10));
  // rc is tested first because a null source has already produced an error code; reading dataType
  // before that would dereference it. ConvertLimit has set only the tag for this type.
  if (rc == kConvertOk && source->dataType == kAttachment) {
    V6ToV12AttachLimitsStruct(&source->QzFieldLimitStruct10_u.attachLimits,
                              &destination->QzFieldLimitStruct12_u.attachLimits);
  }
  return rc;
}

// Mirrors the upward conversion, with the source's version 12 routine driving the deep copy.
uint32_t V12ToV10QzFieldLimitStruct(const QzFieldLimitStruct12 *source, QzFieldLimitStruct10 *destination) {
  const uint32_t rc = ConvertLimit(source, destination, Proc(xdr_QzFieldLimitStruct12));
  if (rc == kConvertOk && source->dataType == kAttachment) {
    V12ToV6AttachLimitsStruct(&source->QzFieldLimitStruct12_u.attachLimits,
                              &destination->QzFieldLimitStruct10_u.attachLimits);
  }
  return rc;
}

uint32_t V10ToV12QzFieldLimitList(const QzFieldLimitList10 *source, QzFieldLimitList12 *destination) {
  // Needed here because the call below reads the source's members and takes addresses inside the
  // destination before ConvertList runs.
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList<QzFieldLimitStruct10, QzFieldLimitStruct12, QzFieldLimitStruct12, V10ToV12QzFieldLimitStruct>(
      source->QzFieldLimitList10_len, source->QzFieldLimitList10_val, &destination->QzFieldLimitList12_val,
      &destination->QzFieldLimitList12_len, Proc(xdr_QzFieldLimitList12), destination, sizeof *destination);
}

// The release routine is that of the destination's version, since it is the converted items that
// are undone on failure.
uint32_t V12ToV10QzFieldLimitList(const QzFieldLimitList12 *source, QzFieldLimitList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList<QzFieldLimitStruct12, QzFieldLimitStruct10, QzFieldLimitStruct10, V12ToV10QzFieldLimitStruct>(
      source->QzFieldLimitList12_len, source->QzFieldLimitList12_val, &destination->QzFieldLimitList10_val,
      &destination->QzFieldLimitList10_len, Proc(xdr_QzFieldLimitList10), destination, sizeof *destination);
}

/* ---- form definitions ---- */

uint32_t V8ToV12ViewSchema(const QzViewSchema8 *source, QzViewSchema12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  std::memcpy(destination->keyField, source->keyField, sizeof destination->keyField);
  // The limit is the name's own length, so nothing is cut going up. strnlen keeps the scan inside
  // the source array even when the name fills it without a terminator.
  CutName(source->tableName, destination->tableName, strnlen(source->tableName, sizeof source->tableName));
  return kConvertOk;
}

uint32_t V12ToV8ViewSchema(const QzViewSchema12 *source, QzViewSchema8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  // One byte is held back for the terminator, which the clearing above supplies. strlen below
  // relies on it.
  if (CutName(source->tableName, destination->tableName, sizeof destination->tableName - 1)) {
    // A cut name is noted with the length that was kept, but the conversion still succeeds.
    NoteCut("view.tableName", std::strlen(destination->tableName));
  }
  std::memcpy(destination->keyField, source->keyField, sizeof destination->keyField);
  return kConvertOk;
}

uint32_t V8ToV12VendorSchema(const QzVendorSchema8 *source, QzVendorSchema12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  std::memcpy(destination->vendorName, source->vendorName, sizeof destination->vendorName);
  // As with views, the limit is the name's own length, found without reading past the array.
  CutName(source->tableName, destination->tableName, strnlen(source->tableName, sizeof source->tableName));
  return kConvertOk;
}

uint32_t V12ToV8VendorSchema(const QzVendorSchema12 *source, QzVendorSchema8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  std::memcpy(destination->vendorName, source->vendorName, sizeof destination->vendorName);
  // A vendor table name that is too long is shortened and noted, not refused.
  if (CutName(source->tableName, destination->tableName, sizeof destination->tableName - 1)) {
    NoteCut("vendor.tableName", std::strlen(destination->tableName));
  }
  return kConvertOk;
}

namespace {

constexpr uint32_t kJoin = 2, kView = 3, kVendor = 5;

// Serves both directions because the join arm has the same members in both layouts. The qualifier
// is the one part whose copy can fail, and its code becomes the result.
template <class In, class Out>
uint32_t CopyJoin(const In &in, Out *out) {
  std::memcpy(out->memberA, in.memberA, sizeof out->memberA);
  std::memcpy(out->memberB, in.memberB, sizeof out->memberB);
  out->option = in.option;
  return CopyQzQualifierStruct8(&out->joinQual, &in.joinQual);
}

}  // namespace

uint32_t V8ToV12QzCompoundSchema(const QzCompoundSchema8 *source, QzCompoundSchema12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof *destination);
  destination->schemaType = source->schemaType;
  uint32_t rc = kConvertOk;
  const auto &in = source->QzCompoundSchema8_u;
  auto &out = destination->QzCompoundSchema12_u;
  switch (source->schemaType) {
    // These kinds have no arm to convert; the tag alone is kept and the union stays zero.
    case QZ_SCHEMA_NONE: case QZ_SCHEMA_REGULAR: case QZ_SCHEMA_DIALOG: break;
    case kJoin: rc = CopyJoin(in.join, &out.join); break;
    case kView: rc = V8ToV12ViewSchema(&in.view, &out.view); break;
    case kVendor: rc = V8ToV12VendorSchema(&in.vendor, &out.vendor); break;
    default: rc = kConvertUnknownTag;
  }
  // The tag was written before the arm was tried, so a failure must clear it too; otherwise the
  // record would claim an arm it does not hold.
  if (rc != kConvertOk) std::memset(destination, 0, sizeof *destination);
  return rc;
}

uint32_t V12ToV8QzCompoundSchema(const QzCompoundSchema12 *source, QzCompoundSchema8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertOk;
  std::memset(destination, 0, sizeof *destination);
  destination->schemaType = source->schemaType;
  uint32_t rc = kConvertOk;
  const auto &in = source->QzCompoundSchema12_u;
  auto &out = destination->QzCompoundSchema8_u;
  switch (source->schemaType) {
    case QZ_SCHEMA_NONE: case QZ_SCHEMA_REGULAR: case QZ_SCHEMA_DIALOG: break;
    case kJoin: rc = CopyJoin(in.join, &out.join); break;
    // Names may be shortened in this direction, and that does not turn into a failure code.
    case kView: rc = V12ToV8ViewSchema(&in.view, &out.view); break;
    case kVendor: rc = V12ToV8VendorSchema(&in.vendor, &out.vendor); break;
    default: rc = kConvertUnknownTag;
  }
  if (rc != kConvertOk) std::memset(destination, 0, sizeof *destination);
  return rc;
}

// One bad schema fails the whole list: ConvertList releases those already converted and returns
// that item's code.
uint32_t V8ToV12QzCompoundSchemaList(const QzCompoundSchemaList8 *source, QzCompoundSchemaList12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList<QzCompoundSchema8, QzCompoundSchema12, QzCompoundSchema12, V8ToV12QzCompoundSchema>(
      source->QzCompoundSchemaList8_len, source->QzCompoundSchemaList8_val, &destination->QzCompoundSchemaList12_val,
      &destination->QzCompoundSchemaList12_len, Proc(xdr_QzCompoundSchemaList12), destination, sizeof *destination);
}

uint32_t V12ToV8QzCompoundSchemaList(const QzCompoundSchemaList12 *source, QzCompoundSchemaList8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList<QzCompoundSchema12, QzCompoundSchema8, QzCompoundSchema8, V12ToV8QzCompoundSchema>(
      source->QzCompoundSchemaList12_len, source->QzCompoundSchemaList12_val, &destination->QzCompoundSchemaList8_val,
      &destination->QzCompoundSchemaList8_len, Proc(xdr_QzCompoundSchemaList8), destination, sizeof *destination);
}
