/*
 * Value records on the wire (wire_value.h): member tables of the byte,
 * coordinate, buffer, locator, attachment and currency records and of the
 * value lists; the value record itself, whose attachment arm is chosen by
 * protocol version; the field value with its unconverted password.
 */
#include "wire/wire_value.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "wire/wire_codec.h"
#include "wire/wire_text.h"

using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

const Member kQzByteList[] = {
    QZW_UINT(QzByteList, type),
    QZW_LIST(QzByteList, bytes, unsigned char, qz_xdr_u_char),
};
const Member kQzCoordStruct[] = {QZW_INT(QzCoordStruct, x), QZW_INT(QzCoordStruct, y)};
const Member kQzCoordList[] = {QZW_LIST(QzCoordList, QzCoordList, QzCoordStruct, xdr_QzCoordStruct)};
const Member kQzBufStruct6[] = {QZW_LIST(QzBufStruct6, buffer, unsigned char, qz_xdr_u_char)};
const Member kQzBufStruct8[] = {QZW_BYTES(QzBufStruct8, buffer)};
const Member kQzLocStruct6[] = {QZW_UINT(QzLocStruct6, locType), QZW_REC(QzLocStruct6, buf, xdr_QzBufStruct6)};
const Member kQzLocStruct11[] = {QZW_UINT(QzLocStruct11, locType),
                                 QZW_REC(QzLocStruct11, buf, xdr_QzBufStruct8)};
const Arm kLocStruct8Arms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM_STRING(1, QZW_NONE),
    QZW_ARM_REC(2, xdr_QzBufStruct8),
};
const ArmTable kLocStruct8ArmTable = qz::wire::MakeArms(kLocStruct8Arms);
const Member kQzLocStruct8[] = {QZW_UNION(QzLocStruct8, locType, QzLocStruct8_u, kLocStruct8ArmTable)};

#define QZW_ATTACH_TABLE(T, L)                                                 \
  const Member k##T[] = {QZW_STRING(T, name, 256), QZW_INT(T, origSize),       \
                         QZW_INT(T, compSize), QZW_REC(T, loc, xdr_##L)};
QZW_ATTACH_TABLE(QzAttachStruct6, QzLocStruct6)
QZW_ATTACH_TABLE(QzAttachStruct11, QzLocStruct11)
QZW_ATTACH_TABLE(QzAttachStruct8, QzLocStruct8)
#undef QZW_ATTACH_TABLE

const Member kQzFuncCurrencyStruct[] = {QZW_STRING(QzFuncCurrencyStruct, value, QZW_NONE),
                                        QZW_CHARS(QzFuncCurrencyStruct, currencyCode)};
const Member kQzFuncCurrencyList[] = {
    QZW_LIST(QzFuncCurrencyList, QzFuncCurrencyList, QzFuncCurrencyStruct, xdr_QzFuncCurrencyStruct)};
const Member kQzCurrencyStruct[] = {
    QZW_STRING(QzCurrencyStruct, value, QZW_NONE),
    QZW_CHARS(QzCurrencyStruct, currencyCode),
    QZW_INT(QzCurrencyStruct, conversionDate),
    QZW_REC(QzCurrencyStruct, funcCurrencyList, xdr_QzFuncCurrencyList),
};
const Member kQzCurrencyList[] = {
    QZW_LIST(QzCurrencyList, QzCurrencyList, QzCurrencyStruct, xdr_QzCurrencyStruct)};
const Member kQzCurrencyPartStruct[] = {
    QZW_UINT(QzCurrencyPartStruct, fieldId),
    QZW_UINT(QzCurrencyPartStruct, partTag),
    QZW_CHARS(QzCurrencyPartStruct, currencyCode),
};
const Member kQzStatHistoryValue[] = {QZW_UINT(QzStatHistoryValue, enumVal),
                                      QZW_UINT(QzStatHistoryValue, userOrTime)};

// Arms of the value record other than the attachment codes (11, 49, 50).
const Arm kValueArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM(1, UInt),                                      // keyword
    QZW_ARM(2, Int),                                       // integer
    QZW_ARM(3, Double),                                    // real
    QZW_ARM_STRING(4, QZW_NONE),                           // char
    QZW_ARM_STRING(5, QZW_NONE),                           // diary
    QZW_ARM(6, UInt),                                      // enum
    QZW_ARM(7, Int),                                       // time
    QZW_ARM(8, UInt),                                      // bitmask
    QZW_ARM_OPT(9, QzByteList, xdr_QzByteList),            // bytes
    QZW_ARM_STRING(10, QZW_NONE),                          // decimal
    QZW_ARM_OPT(12, QzCurrencyStruct, xdr_QzCurrencyStruct),  // currency
    QZW_ARM(13, Int),                                      // date
    QZW_ARM(14, Int),                                      // time of day
    QZW_ARM_NOTHING(30),                                   // join
    QZW_ARM_NOTHING(31),                                   // trim
    QZW_ARM_NOTHING(32),                                   // control
    QZW_ARM(40, UInt),                                     // ulong
    QZW_ARM_OPT(41, QzCoordList, xdr_QzCoordList),         // coordinates
    QZW_ARM_STRING(42, QZW_NONE),                          // view
    QZW_ARM_STRING(43, QZW_NONE),                          // display
};
const ArmTable kValueArmTable = qz::wire::MakeArms(kValueArms);

constexpr uint32_t kAttach = 11;      // attachment, in memory and as the oldest wire code
constexpr uint32_t kAttachWire8 = 49;  // attachment from version 8
constexpr uint32_t kAttachWire11 = 50; // attachment, version-11 layout
constexpr uint32_t kLocFile = 1;       // locator types
constexpr uint32_t kLocBuffer = 2;

bool IsAttachCode(uint32_t code) {
  return code == kAttach || code == kAttachWire8 || code == kAttachWire11;
}

// Layout of an attachment the caller holds under `code` at `version`.
uint8_t LayoutOf(uint32_t code, int version) {
  if (code == kAttachWire11) return kQzAttachLayout11;
  if (code == kAttach && version <= 7) return kQzAttachLayout6;
  return version >= 12 ? kQzAttachLayout8 : kQzAttachLayout11;
}

// Layout that a received wire code stands for at `version`; None for a code
// that is not an attachment.
uint8_t LayoutReceived(uint32_t wire, int version) {
  switch (wire) {
    case kAttach: return kQzAttachLayout6;
    case kAttachWire8: return version >= 12 ? kQzAttachLayout8 : kQzAttachLayout11;
    case kAttachWire11: return kQzAttachLayout11;
    default: return 0;
  }
}

// Wire code that carries `layout` at `version`; 0 when that layout cannot
// travel at that version.
uint32_t WireCodeOf(uint8_t layout, int version) {
  switch (layout) {
    case kQzAttachLayout6: return kAttach;
    case kQzAttachLayout11: return version >= 8 && version <= 11 ? kAttachWire8 : kAttachWire11;
    case kQzAttachLayout8: return version >= 12 ? kAttachWire8 : 0;
    default: return 0;
  }
}

/* Layouts 6 and 11 share their memory: a buffer always, of the same shape. */
static_assert(sizeof(QzAttachStruct6) == sizeof(QzAttachStruct11) &&
                  offsetof(QzAttachStruct6, loc) == offsetof(QzAttachStruct11, loc) &&
                  offsetof(QzLocStruct6, buf) == offsetof(QzLocStruct11, buf) &&
                  offsetof(QzBufStruct6, buffer_val) == offsetof(QzBufStruct8, buffer_val),
              "older attachment layouts differ in memory");

XdrBool CodeAttach(XdrStream *xdrs, uint8_t layout, QzValueStruct *v) {
  char **at = reinterpret_cast<char **>(&v->QzValueStruct_u.attachVal);
  switch (layout) {
    case kQzAttachLayout6:
      return qz_xdr_pointer(xdrs, at, sizeof(QzAttachStruct6), qz::wire::Proc(xdr_QzAttachStruct6));
    case kQzAttachLayout11:
      return qz_xdr_pointer(xdrs, at, sizeof(QzAttachStruct11), qz::wire::Proc(xdr_QzAttachStruct11));
    case kQzAttachLayout8:
      return qz_xdr_pointer(xdrs, at, sizeof(QzAttachStruct8), qz::wire::Proc(xdr_QzAttachStruct8));
    default:
      return 0;
  }
}

const Member kQzValueList[] = {QZW_LIST(QzValueList, QzValueList, QzValueStruct, xdr_QzValueStruct)};
const Member kQzValueListList[] = {QZW_LIST(QzValueListList, QzValueListList, QzValueList, xdr_QzValueList)};
const Member kQzFieldValueList[] = {
    QZW_LIST(QzFieldValueList, QzFieldValueList, QzFieldValueStruct, xdr_QzFieldValueStruct)};
const Member kQzFieldValueListList[] = {
    QZW_LIST(QzFieldValueListList, QzFieldValueListList, QzFieldValueList, xdr_QzFieldValueList)};
const Member kQzEntryListFieldValueStruct6[] = {
    QZW_REC(QzEntryListFieldValueStruct6, entryId, xdr_QzEntryIdList),
    QZW_OPT(QzEntryListFieldValueStruct6, entryValues, QzFieldValueList, xdr_QzFieldValueList),
};
const Member kQzEntryListFieldValueList6[] = {QZW_LIST(QzEntryListFieldValueList6, QzEntryListFieldValueList6,
                                                       QzEntryListFieldValueStruct6,
                                                       xdr_QzEntryListFieldValueStruct6)};

}  // namespace

QZW_RECORD(QzByteList, kQzByteList)
QZW_RECORD(QzCoordStruct, kQzCoordStruct)
QZW_RECORD(QzCoordList, kQzCoordList)
QZW_RECORD(QzBufStruct6, kQzBufStruct6)
QZW_RECORD(QzBufStruct8, kQzBufStruct8)
QZW_RECORD(QzLocStruct6, kQzLocStruct6)
QZW_RECORD(QzLocStruct11, kQzLocStruct11)
QZW_RECORD(QzLocStruct8, kQzLocStruct8)
QZW_RECORD(QzAttachStruct6, kQzAttachStruct6)
QZW_RECORD(QzAttachStruct11, kQzAttachStruct11)
QZW_RECORD(QzAttachStruct8, kQzAttachStruct8)
QZW_RECORD(QzFuncCurrencyStruct, kQzFuncCurrencyStruct)
QZW_RECORD(QzFuncCurrencyList, kQzFuncCurrencyList)
QZW_RECORD(QzCurrencyStruct, kQzCurrencyStruct)
QZW_RECORD(QzCurrencyList, kQzCurrencyList)
QZW_RECORD(QzCurrencyPartStruct, kQzCurrencyPartStruct)
QZW_RECORD(QzStatHistoryValue, kQzStatHistoryValue)
QZW_RECORD(QzValueList, kQzValueList)
QZW_RECORD(QzValueListList, kQzValueListList)
QZW_RECORD(QzFieldValueList, kQzFieldValueList)
QZW_RECORD(QzFieldValueListList, kQzFieldValueListList)
QZW_RECORD(QzEntryListFieldValueStruct6, kQzEntryListFieldValueStruct6)
QZW_RECORD(QzEntryListFieldValueList6, kQzEntryListFieldValueList6)

namespace {

// The attachment arms, apart from the plain values' path.
__attribute__((noinline)) XdrBool EncodeAttachValue(XdrStream *xdrs, QzValueStruct *v, uint32_t code) {
  // The wire code is worked out locally: the caller's record, which other
  // threads may be encoding at other versions, is only read.
  int version = Qz_xdr_server_protocol_vers();
  uint8_t layout = LayoutOf(code, version);
  uint32_t wire = WireCodeOf(layout, version);
  if (wire == 0) return 0;
  if (!qz::rpc::XdrPutUnit(xdrs, wire)) return 0;
  // A type-11 value is in the memory form, the layout-8 record.
  if (code == kAttach && layout != kQzAttachLayout8) return qz::wire::EncodeAttachInOldLayout(xdrs, v, layout);
  return CodeAttach(xdrs, layout, v);
}

__attribute__((noinline)) XdrBool DecodeAttachValue(XdrStream *xdrs, QzValueStruct *v, uint32_t wire) {
  // Until the attachment is whole the type names the layout being built,
  // so that free mode releases a partly decoded one in that layout.
  uint8_t layout = LayoutReceived(wire, Qz_xdr_server_protocol_vers());
  v->dataType = layout == kQzAttachLayout8 ? kAttachWire8 : kAttachWire11;
  if (!CodeAttach(xdrs, layout, v)) return 0;
  if (layout != kQzAttachLayout8 && !qz::wire::AttachToMemoryForm(v)) return 0;
  v->dataType = kAttach;
  return 1;
}

__attribute__((noinline)) XdrBool FreeAttachValue(XdrStream *xdrs, QzValueStruct *v) {
  // Type 11 is always the memory form; 49 and 50 remain only in a record
  // whose decoding failed, or one the caller filled in those layouts.
  uint8_t layout = kQzAttachLayout8;
  if (v->dataType == kAttachWire11 || (v->dataType == kAttachWire8 && Qz_xdr_server_protocol_vers() < 12)) {
    layout = kQzAttachLayout11;
  }
  CodeAttach(xdrs, layout, v);
  return 1;
}

}  // namespace

XdrBool xdr_QzValueStruct(XdrStream *xdrs, QzValueStruct *v) {
  // No depth count of its own: nothing under a value leads back to a value
  // except through table-walked records, which count.
  char *arm = reinterpret_cast<char *>(&v->QzValueStruct_u);
  switch (xdrs->op) {
    case XDR_ENCODE: {
      uint32_t wire = v->dataType;
      if (IsAttachCode(wire)) return EncodeAttachValue(xdrs, v, wire);
      if (!qz::rpc::XdrPutUnit(xdrs, wire)) return 0;
      return qz::wire::CodeArmAs<XDR_ENCODE>(xdrs, kValueArmTable, wire, arm);
    }
    case XDR_DECODE: {
      uint32_t wire = 0;
      if (!qz::rpc::XdrGetUnit(xdrs, &wire)) return 0;
      if (IsAttachCode(wire)) return DecodeAttachValue(xdrs, v, wire);
      v->dataType = wire;
      return qz::wire::CodeArmAs<XDR_DECODE>(xdrs, kValueArmTable, wire, arm);
    }
    case XDR_FREE:
      if (IsAttachCode(v->dataType)) return FreeAttachValue(xdrs, v);
      return qz::wire::CodeArmAs<XDR_FREE>(xdrs, kValueArmTable, v->dataType, arm);
  }
  return 0;
}

XdrBool qz::wire::CodeValueArm(XdrStream *xdrs, QzValueStruct *value, uint32_t code) {
  if (IsAttachCode(code)) return 0;
  char *arm = reinterpret_cast<char *>(&value->QzValueStruct_u);
  switch (xdrs->op) {
    case XDR_ENCODE: return qz::wire::CodeArmAs<XDR_ENCODE>(xdrs, kValueArmTable, code, arm);
    case XDR_DECODE: return qz::wire::CodeArmAs<XDR_DECODE>(xdrs, kValueArmTable, code, arm);
    case XDR_FREE: return qz::wire::CodeArmAs<XDR_FREE>(xdrs, kValueArmTable, code, arm);
  }
  return 0;
}

XdrBool qz::wire::CodeAttachArm(XdrStream *xdrs, QzValueStruct *value, uint8_t layout) {
  return CodeAttach(xdrs, layout, value);
}

namespace {

/* What an attachment of layout 8 and the older layouts hold alike; the
 * location is rebuilt (a file name travels as the buffer). */
#define QZ_OLD_ATTACH_SAME(X) X(name) X(origSize) X(compSize)
QZ_COPY_SAME_MEMBERS(SameOldAttach, QZ_OLD_ATTACH_SAME)

}  // namespace

XdrBool qz::wire::EncodeAttachInOldLayout(XdrStream *xdrs, const QzValueStruct *value, uint8_t layout) {
  const QzAttachStruct8 *from = value->QzValueStruct_u.attachVal8;
  QzAttachStruct11 old = {};
  char *at = nullptr;
  if (from != nullptr) {
    SameOldAttach(*from, &old);
    old.loc.locType = from->loc.locType;
    if (from->loc.locType == kLocBuffer) {
      old.loc.buf = from->loc.QzLocStruct8_u.buf;
    } else if (from->loc.locType == kLocFile && from->loc.QzLocStruct8_u.filename != nullptr) {
      old.loc.buf.buffer_val = from->loc.QzLocStruct8_u.filename;
      old.loc.buf.buffer_len = static_cast<uint32_t>(std::strlen(old.loc.buf.buffer_val));
    }
    at = reinterpret_cast<char *>(&old);
  }
  XdrProc proc = layout == kQzAttachLayout6 ? qz::wire::Proc(xdr_QzAttachStruct6) : qz::wire::Proc(xdr_QzAttachStruct11);
  return qz_xdr_pointer(xdrs, &at, sizeof(QzAttachStruct11), proc);
}

bool qz::wire::AttachToMemoryForm(QzValueStruct *value) {
  auto *a = reinterpret_cast<QzAttachStruct11 *>(value->QzValueStruct_u.attachVal);
  if (a == nullptr || a->loc.locType == kLocBuffer) return true;
  QzBufStruct8 buf = a->loc.buf;
  char *name = nullptr;
  if (a->loc.locType == kLocFile) {
    name = static_cast<char *>(qz::Malloc(buf.buffer_len + size_t{1}));
    if (name == nullptr) return false;
    if (buf.buffer_len != 0) std::memcpy(name, buf.buffer_val, buf.buffer_len);
    name[buf.buffer_len] = '\0';
  }
  std::free(buf.buffer_val);
  auto *form = reinterpret_cast<QzAttachStruct8 *>(a);
  form->loc.QzLocStruct8_u.buf = QzBufStruct8{};
  if (name != nullptr) form->loc.QzLocStruct8_u.filename = name;
  return true;
}

XdrBool xdr_QzFieldValueStruct(XdrStream *xdrs, QzFieldValueStruct *rec) {
  if (!xdr_QzInternalId(xdrs, &rec->fieldId) && xdrs->op != XDR_FREE) return 0;
  // The user password field (102) is sent in the caller's bytes.
  qz::wire::TextGuardHold hold(xdrs, xdrs->op == XDR_ENCODE && rec->fieldId == 102);
  return xdr_QzValueStruct(xdrs, &rec->value);
}
