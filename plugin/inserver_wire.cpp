/*
 * The in-server value routine (inserver_wire.h).
 */
#include "inserver_wire.h"

#include "inserver_wire_variants.h"

namespace qzi::inserver {
namespace {

constexpr uint32_t kAttach = 11;
constexpr uint32_t kAttach8 = 49;
constexpr uint32_t kAttach11 = 50;

bool IsAttach(uint32_t code) { return code == kAttach || code == kAttach8 || code == kAttach11; }

/* The layout a code stands for, in memory and on the wire alike. */
uint8_t LayoutOfCode(uint32_t code) {
  switch (code) {
    case kAttach8: return kQzAttachLayout8;
    case kAttach11: return kQzAttachLayout11;
    default: return kQzAttachLayout6;
  }
}

uint32_t CodeOfLayout(uint8_t layout) {
  switch (layout) {
    case kQzAttachLayout8: return kAttach8;
    case kQzAttachLayout11: return kAttach11;
    default: return kAttach;
  }
}

/* The layout the record holds: the one decoding built, else its type's. */
uint8_t HeldLayout(const QzValueStruct *value) {
  return value->attachLayout != kQzAttachLayoutNone ? value->attachLayout : LayoutOfCode(value->dataType);
}

XdrBool CodeAttach(XdrStream *xdrs, uint8_t layout, QzValueStruct *value) {
  char **at = reinterpret_cast<char **>(&value->QzValueStruct_u.attachVal);
  switch (layout) {
    case kQzAttachLayout8:
      return qz_xdr_pointer(xdrs, at, sizeof(QzAttachStruct8), reinterpret_cast<XdrProc>(xdr_QzAttachStruct8));
    case kQzAttachLayout11:
      return qz_xdr_pointer(xdrs, at, sizeof(QzAttachStruct11), reinterpret_cast<XdrProc>(xdr_QzAttachStruct11));
    default:
      return qz_xdr_pointer(xdrs, at, sizeof(QzAttachStruct6), reinterpret_cast<XdrProc>(xdr_QzAttachStruct6));
  }
}

}  // namespace

XdrBool xdr_QzValueStruct(XdrStream *xdrs, QzValueStruct *value) {
  PrepareStream(xdrs);
  switch (xdrs->op) {
    case XDR_ENCODE: {
      const uint32_t code = value->dataType;
      if (!IsAttach(code)) return qz::rpc::XdrPutUnit(xdrs, code) && qz::wire::CodeValueArm(xdrs, value, code);
      const uint8_t layout = HeldLayout(value);
      return qz::rpc::XdrPutUnit(xdrs, CodeOfLayout(layout)) && CodeAttach(xdrs, layout, value);
    }
    case XDR_DECODE: {
      uint32_t code = 0;
      if (!qz::rpc::XdrGetUnit(xdrs, &code)) return 0;
      if (!IsAttach(code)) {
        value->dataType = code;
        value->attachLayout = kQzAttachLayoutNone;
        return qz::wire::CodeValueArm(xdrs, value, code);
      }
      /* Recorded before the member is read, so that releasing a partly
       * decoded attachment releases the layout being built. */
      value->dataType = kAttach;
      value->attachLayout = LayoutOfCode(code);
      return CodeAttach(xdrs, value->attachLayout, value);
    }
    case XDR_FREE:
      if (!IsAttach(value->dataType)) return qz::wire::CodeValueArm(xdrs, value, value->dataType);
      CodeAttach(xdrs, HeldLayout(value), value);
      value->attachLayout = kQzAttachLayoutNone;
      return 1;
  }
  return 0;
}

}  // namespace qzi::inserver
