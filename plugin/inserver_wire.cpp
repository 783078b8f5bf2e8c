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

/* The layout a code stands for on the wire; in memory a type-11 value is
 * in the API's form, the layout-8 record. */
uint8_t LayoutOfCode(uint32_t code) {
  switch (code) {
    case kAttach8: return kQzAttachLayout8;
    case kAttach11: return kQzAttachLayout11;
    default: return kQzAttachLayout6;
  }
}

/* The layout a value of type `code` holds in memory. */
uint8_t HeldLayout(uint32_t code) { return code == kAttach11 ? kQzAttachLayout11 : kQzAttachLayout8; }

}  // namespace

XdrBool xdr_QzValueStruct(XdrStream *xdrs, QzValueStruct *value) {
  PrepareStream(xdrs);
  switch (xdrs->op) {
    case XDR_ENCODE: {
      const uint32_t code = value->dataType;
      if (!IsAttach(code)) return qz::rpc::XdrPutUnit(xdrs, code) && qz::wire::CodeValueArm(xdrs, value, code);
      if (!qz::rpc::XdrPutUnit(xdrs, code)) return 0;
      if (code == kAttach) return qz::wire::EncodeAttachInOldLayout(xdrs, value, kQzAttachLayout6);
      return qz::wire::CodeAttachArm(xdrs, value, HeldLayout(code));
    }
    case XDR_DECODE: {
      uint32_t code = 0;
      if (!qz::rpc::XdrGetUnit(xdrs, &code)) return 0;
      if (!IsAttach(code)) {
        value->dataType = code;
        return qz::wire::CodeValueArm(xdrs, value, code);
      }
      /* Until the attachment is whole the type names the layout being
       * built (layouts 6 and 11 share their memory), so that releasing a
       * partly decoded one releases that layout. */
      const uint8_t layout = LayoutOfCode(code);
      value->dataType = layout == kQzAttachLayout8 ? kAttach8 : kAttach11;
      if (!qz::wire::CodeAttachArm(xdrs, value, layout)) return 0;
      if (layout != kQzAttachLayout8 && !qz::wire::AttachToMemoryForm(value)) return 0;
      value->dataType = kAttach;
      return 1;
    }
    case XDR_FREE:
      if (!IsAttach(value->dataType)) return qz::wire::CodeValueArm(xdrs, value, value->dataType);
      qz::wire::CodeAttachArm(xdrs, value, HeldLayout(value->dataType));
      return 1;
  }
  return 0;
}

}  // namespace qzi::inserver
