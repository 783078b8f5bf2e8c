/*
 * XDR primitive codecs (RFC 4506): scalars, opaque data, counted byte
 * strings and texts, arrays, vectors, references, optional data and
 * discriminated unions, for streams of any kind.
 *
 * Counted data decoded into a null pointer is allocated as it arrives: a
 * memory stream refuses a count larger than the bytes it still holds, and on
 * other streams the block grows in steps with the data actually read, so a
 * hostile count fails early with a small allocation. Size arithmetic is done
 * in 64 bits and refused when it does not fit, on 32-bit builds too.
 */
#include <cstdlib>
#include <cstring>

#include "rpc/xdr/xdr_log.h"
#include "rpc/xdr/xdr.h"
#include "base/qz_alloc.h"

using qz::rpc::XdrGetBE32;
using qz::rpc::XdrGetBytes;
using qz::rpc::XdrGetInt32;
using qz::rpc::XdrInline;
using qz::rpc::XdrIsRecordStream;
using qz::rpc::XdrIsMemStream;
using qz::rpc::XdrLog;
using qz::rpc::XdrPutBE32;
using qz::rpc::XdrPutBytes;
using qz::rpc::XdrGetUnit;
using qz::rpc::XdrMemTake;
using qz::rpc::XdrPutInt32;
using qz::rpc::XdrPutUnit;

namespace {

// First block, in bytes, for counted data decoded from a stream whose length
// is not known in advance; the block then doubles with each step read.
constexpr uint32_t kGrowStep = 64 * 1024;

const char kZeros[4] = {0, 0, 0, 0};

// True when a byte count can be allocated on this build (32-bit size_t on
// i386).
constexpr bool FitsSize(uint64_t bytes) {
  return sizeof(size_t) >= sizeof(uint64_t) || bytes <= static_cast<uint64_t>(~static_cast<size_t>(0));
}

XdrBool SkipPadding(XdrStream *xdrs, uint32_t count) {
  uint32_t pad = (4u - (count & 3u)) & 3u;
  if (pad == 0) return 1;
  char scratch[4];
  return XdrGetBytes(xdrs, scratch, pad);
}

// Bytes the caller may still take from a memory stream.
uint32_t MemLeft(const XdrStream *xdrs) {
  return xdrs->remaining < 0 ? 0u : static_cast<uint32_t>(xdrs->remaining);
}

// Decodes `count` bytes of counted data (and their padding) into a new block
// of count + extra bytes stored in *data. With `extra` 1 the block is kept
// NUL-terminated after the bytes read so far, also when a read stops part of
// the way (the stream ends inside the text): free mode measures it. On
// failure the partial block stays in *data for free mode to release.
XdrBool DecodeCounted(XdrStream *xdrs, char **data, uint32_t count, uint32_t extra,
                      const char *what) {
  uint64_t total = static_cast<uint64_t>(count) + extra;
  if (!FitsSize(total)) return 0;
  if (XdrIsMemStream(xdrs)) {
    if (count > MemLeft(xdrs)) return 0;
    char *block = static_cast<char *>(qz::Malloc(static_cast<size_t>(total)));
    if (block == nullptr) {
      XdrLog(xdrs->ctx, 3, "xdr_%s: out of memory", what);
      return 0;
    }
    if (extra) block[count] = '\0';
    *data = block;
    return qz_xdr_opaque(xdrs, block, count);
  }
  // Whole in a record stream's buffer and fragment: one copy (otherwise
  // read in steps below).
  const char *inBuffer = count < kGrowStep && XdrIsRecordStream(xdrs)
                             ? XdrInline(xdrs, qz::rpc::XdrRoundUp(count))
                             : nullptr;
  if (inBuffer != nullptr) {
    char *block = static_cast<char *>(qz::Malloc(static_cast<size_t>(total)));
    if (block == nullptr) {
      XdrLog(xdrs->ctx, 3, "xdr_%s: out of memory", what);
      return 0;
    }
    std::memcpy(block, inBuffer, count);
    if (extra) block[count] = '\0';
    *data = block;
    return 1;
  }
  uint32_t got = 0;
  uint32_t cap = count < kGrowStep ? count : kGrowStep;
  char *block = nullptr;
  for (;;) {
    char *grown = static_cast<char *>(qz::Realloc(block, static_cast<size_t>(cap) + extra));
    if (grown == nullptr) {
      XdrLog(xdrs->ctx, 3, "xdr_%s: out of memory", what);
      return 0;  // a partial block is already stored in *data
    }
    block = grown;
    if (extra) block[got] = block[cap] = '\0';
    *data = block;
    if (!XdrGetBytes(xdrs, block + got, cap - got)) {
      // The bytes of a failed read may have landed in part.
      if (extra) block[got] = '\0';
      return 0;
    }
    got = cap;
    if (extra) block[got] = '\0';
    if (got == count) break;
    uint64_t next = static_cast<uint64_t>(cap) * 2;
    cap = next > count ? count : static_cast<uint32_t>(next);
  }
  return SkipPadding(xdrs, count);
}

// Scalar through the 32-bit slots.
template <class T, class Enc, class Dec>
XdrBool Scalar32(XdrStream *xdrs, T *value, Enc enc, Dec dec) {
  uint32_t unit;
  switch (xdrs->op) {
    case XDR_ENCODE:
      return XdrPutUnit(xdrs, static_cast<uint32_t>(enc(*value)));
    case XDR_DECODE:
      if (!XdrGetUnit(xdrs, &unit)) return 0;
      *value = dec(static_cast<int32_t>(unit));
      return 1;
    case XDR_FREE:
      return 1;
  }
  return 0;
}

// The count of counted data and arrays (a u_int), taken inline.
inline XdrBool Count(XdrStream *xdrs, uint32_t *count) {
  switch (xdrs->op) {
    case XDR_ENCODE: return XdrPutUnit(xdrs, *count);
    case XDR_DECODE: return XdrGetUnit(xdrs, count);
    case XDR_FREE: return 1;
  }
  return 0;
}

// Two-unit value, most significant word first.
XdrBool Scalar64(XdrStream *xdrs, uint64_t *value) {
  int32_t hi, lo;
  switch (xdrs->op) {
    case XDR_ENCODE:
      hi = static_cast<int32_t>(static_cast<uint32_t>(*value >> 32));
      lo = static_cast<int32_t>(static_cast<uint32_t>(*value));
      return XdrPutInt32(xdrs, &hi) && XdrPutInt32(xdrs, &lo);
    case XDR_DECODE:
      if (!XdrGetInt32(xdrs, &hi) || !XdrGetInt32(xdrs, &lo)) return 0;
      *value = (static_cast<uint64_t>(static_cast<uint32_t>(hi)) << 32) | static_cast<uint32_t>(lo);
      return 1;
    case XDR_FREE:
      return 1;
  }
  return 0;
}

}  // namespace

/* ---- scalars ---- */

XdrBool qz_xdr_void(XdrStream *, void *) { return 1; }

XdrBool qz_xdr_int(XdrStream *xdrs, int32_t *value) {
  return Scalar32(xdrs, value, [](int32_t v) { return v; }, [](int32_t u) { return u; });
}

XdrBool qz_xdr_u_int(XdrStream *xdrs, uint32_t *value) {
  return Scalar32(
      xdrs, value, [](uint32_t v) { return static_cast<int32_t>(v); },
      [](int32_t u) { return static_cast<uint32_t>(u); });
}

XdrBool qz_xdr_enum(XdrStream *xdrs, int32_t *value) { return qz_xdr_int(xdrs, value); }

XdrBool qz_xdr_long(XdrStream *xdrs, long *value) {
  switch (xdrs->op) {
    case XDR_ENCODE: return xdrs->ops->putlong(xdrs, value);
    case XDR_DECODE: return xdrs->ops->getlong(xdrs, value);
    case XDR_FREE: return 1;
  }
  return 0;
}

XdrBool qz_xdr_u_long(XdrStream *xdrs, unsigned long *value) {
  long l;
  switch (xdrs->op) {
    case XDR_ENCODE:
      l = static_cast<long>(*value);
      return xdrs->ops->putlong(xdrs, &l);
    case XDR_DECODE:
      if (!xdrs->ops->getlong(xdrs, &l)) return 0;
      *value = static_cast<unsigned long>(l);
      return 1;
    case XDR_FREE:
      return 1;
  }
  return 0;
}

XdrBool qz_xdr_short(XdrStream *xdrs, int16_t *value) {
  return Scalar32(
      xdrs, value, [](int16_t v) { return static_cast<int32_t>(v); },
      [](int32_t u) { return static_cast<int16_t>(static_cast<uint16_t>(u & 0xFFFF)); });
}

XdrBool qz_xdr_u_short(XdrStream *xdrs, uint16_t *value) {
  return Scalar32(
      xdrs, value, [](uint16_t v) { return static_cast<int32_t>(v); },
      [](int32_t u) { return static_cast<uint16_t>(u & 0xFFFF); });
}

XdrBool qz_xdr_char(XdrStream *xdrs, char *value) {
  return Scalar32(
      xdrs, value, [](char v) { return static_cast<int32_t>(static_cast<signed char>(v)); },
      [](int32_t u) { return static_cast<char>(static_cast<unsigned char>(u & 0xFF)); });
}

namespace {

inline XdrBool ByteUnit(XdrStream *xdrs, unsigned char *value) {
  return Scalar32(
      xdrs, value, [](unsigned char v) { return static_cast<int32_t>(v); },
      [](int32_t u) { return static_cast<unsigned char>(u & 0xFF); });
}

}  // namespace

XdrBool qz_xdr_u_char(XdrStream *xdrs, unsigned char *value) { return ByteUnit(xdrs, value); }

namespace {

// Bytes of a byte list, a unit each, coded straight in the buffer of a
// memory or record stream when it holds them all where they go (where the
// primitive would write or read them one by one); false, with nothing done,
// when it does not.
bool ByteUnitsInPlace(XdrStream *xdrs, unsigned char *bytes, uint32_t n) {
  if (xdrs->op != XDR_ENCODE && xdrs->op != XDR_DECODE) return false;
  char *at = qz::rpc::XdrTakeInPlace(xdrs, 4 * n);
  if (at == nullptr) return false;
  if (xdrs->op == XDR_ENCODE) {
    for (uint32_t i = 0; i < n; ++i) XdrPutBE32(at + 4 * i, bytes[i]);
  } else {
    for (uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(XdrGetBE32(at + 4 * i) & 0xFF);
  }
  return true;
}

constexpr uint32_t kByteUnitRun = 64;

}  // namespace

XdrBool qz_xdr_bool(XdrStream *xdrs, int32_t *value) {
  return Scalar32(
      xdrs, value, [](int32_t v) { return static_cast<int32_t>(v != 0); },
      [](int32_t u) { return static_cast<int32_t>(u != 0); });
}

XdrBool qz_xdr_float(XdrStream *xdrs, float *value) {
  static_assert(sizeof(float) == 4, "IEEE single expected");
  return Scalar32(
      xdrs, value,
      [](float v) {
        int32_t u;
        std::memcpy(&u, &v, 4);
        return u;
      },
      [](int32_t u) {
        float v;
        std::memcpy(&v, &u, 4);
        return v;
      });
}

XdrBool qz_xdr_double(XdrStream *xdrs, double *value) {
  static_assert(sizeof(double) == 8, "IEEE double expected");
  uint64_t bits;
  switch (xdrs->op) {
    case XDR_ENCODE:
      std::memcpy(&bits, value, 8);
      return Scalar64(xdrs, &bits);
    case XDR_DECODE:
      if (!Scalar64(xdrs, &bits)) return 0;
      std::memcpy(value, &bits, 8);
      return 1;
    case XDR_FREE:
      return 1;
  }
  return 0;
}

XdrBool xdr_hyper(XdrStream *xdrs, int64_t *value) {
  uint64_t u = 0;
  if (xdrs->op == XDR_ENCODE) u = static_cast<uint64_t>(*value);
  if (!Scalar64(xdrs, &u)) return 0;
  if (xdrs->op == XDR_DECODE) *value = static_cast<int64_t>(u);
  return 1;
}

XdrBool xdr_u_hyper(XdrStream *xdrs, uint64_t *value) { return Scalar64(xdrs, value); }
XdrBool xdr_longlong_t(XdrStream *xdrs, int64_t *value) { return xdr_hyper(xdrs, value); }
XdrBool xdr_u_longlong_t(XdrStream *xdrs, uint64_t *value) { return Scalar64(xdrs, value); }

XdrBool xdr_quadruple(XdrStream *xdrs, void *) { return xdrs->op == XDR_FREE; }

/* ---- composites ---- */

XdrBool qz_xdr_opaque(XdrStream *xdrs, char *bytes, uint32_t count) {
  if (count == 0) return 1;
  uint32_t pad = (4u - (count & 3u)) & 3u;
  // On a memory stream the bytes and their padding are taken at once; the
  // last unit is zeroed first, so the padding costs one store.
  char *at = nullptr;
  switch (xdrs->op) {
    case XDR_DECODE:
      if (count <= UINT32_MAX - 3u && (at = XdrMemTake(xdrs, count + pad)) != nullptr) {
        std::memcpy(bytes, at, count);
        return 1;
      }
      if (!XdrGetBytes(xdrs, bytes, count)) return 0;
      return SkipPadding(xdrs, count);
    case XDR_ENCODE:
      if (count <= UINT32_MAX - 3u && (at = XdrMemTake(xdrs, count + pad)) != nullptr) {
        std::memcpy(at + count + pad - 4, kZeros, 4);
        std::memcpy(at, bytes, count);
        return 1;
      }
      if (!XdrPutBytes(xdrs, bytes, count)) return 0;
      return pad == 0 ? 1 : XdrPutBytes(xdrs, kZeros, pad);
    case XDR_FREE:
      return 1;
  }
  return 0;
}

XdrBool qz_xdr_bytes(XdrStream *xdrs, char **data, uint32_t *count, uint32_t maximum) {
  if (!Count(xdrs, count)) return 0;
  uint32_t n = *count;
  if (n > maximum && xdrs->op != XDR_FREE) return 0;
  switch (xdrs->op) {
    case XDR_DECODE:
      if (n == 0) return 1;
      if (*data == nullptr) return DecodeCounted(xdrs, data, n, 0, "bytes");
      return qz_xdr_opaque(xdrs, *data, n);
    case XDR_ENCODE:
      if (*data == nullptr && n != 0) return 0;
      return qz_xdr_opaque(xdrs, *data, n);
    case XDR_FREE:
      std::free(*data);
      *data = nullptr;
      return 1;
  }
  return 0;
}

XdrBool xdr_netobj(XdrStream *xdrs, XdrNetObj *obj) {
  return qz_xdr_bytes(xdrs, &obj->n_bytes, &obj->n_len, 1024);
}

XdrBool qz_xdr_string(XdrStream *xdrs, char **text, uint32_t maximum) {
  char *sp = *text;
  uint32_t size = 0;
  switch (xdrs->op) {
    case XDR_FREE:
      // As in other XDR libraries, a text longer than the bound is not
      // released; an unbounded one needs no measuring.
      if (sp == nullptr) return 1;
      if (maximum != UINT32_MAX && strnlen(sp, static_cast<size_t>(maximum) + 1) > maximum) return 0;
      std::free(sp);
      *text = nullptr;
      return 1;
    case XDR_ENCODE:
      if (sp != nullptr) {
        size_t len = std::strlen(sp);
        if (len > UINT32_MAX) return 0;
        // On a memory or record stream: count, text and padding in one piece.
        if (qz::rpc::XdrPutTextInPlace(xdrs, sp, len, maximum)) return 1;
        size = static_cast<uint32_t>(len);
      }
      break;
    case XDR_DECODE:
      // On a memory stream holding the whole text and its padding: count
      // and text taken in one piece into a new block.
      if (sp == nullptr && XdrIsMemStream(xdrs) && xdrs->remaining >= 4) {
        char *at = static_cast<char *>(xdrs->priv);
        uint32_t n = qz::rpc::XdrGetBE32(at);
        uint32_t after = static_cast<uint32_t>(xdrs->remaining) - 4u;
        if (n <= maximum && n <= UINT32_MAX - 3u && qz::rpc::XdrRoundUp(n) <= after) {
          char *block = static_cast<char *>(qz::Malloc(static_cast<size_t>(n) + 1));
          if (block == nullptr) {
            XdrMemTake(xdrs, 4);
            XdrLog(xdrs->ctx, 3, "xdr_string: out of memory");
            return 0;
          }
          XdrMemTake(xdrs, 4 + qz::rpc::XdrRoundUp(n));
          std::memcpy(block, at + 4, n);
          block[n] = '\0';
          *text = block;
          return 1;
        }
      }
      break;
    default:
      return 0;
  }
  if (!Count(xdrs, &size)) return 0;
  if (size > maximum) return 0;
  switch (xdrs->op) {
    case XDR_DECODE:
      // A length of 2^32 - 1 leaves no room for the terminator: refused.
      if (size == UINT32_MAX) return 0;
      if (sp == nullptr) return DecodeCounted(xdrs, text, size, 1, "string");
      sp[size] = '\0';
      return qz_xdr_opaque(xdrs, sp, size);
    case XDR_ENCODE:
      return sp == nullptr ? 1 : qz_xdr_opaque(xdrs, sp, size);
    default:
      return 0;
  }
}

XdrBool xdr_wrapstring(XdrStream *xdrs, char **text) {
  return qz_xdr_string(xdrs, text, UINT32_MAX) ? 1 : 0;
}

XdrBool qz_xdr_array(XdrStream *xdrs, char **array, uint32_t *count, uint32_t maxCount,
                     uint32_t elemSize, XdrProc elemProc) {
  if (!Count(xdrs, count)) return 0;
  uint32_t c = *count;
  uint64_t bytes = static_cast<uint64_t>(c) * elemSize;
  if ((c > maxCount || bytes > UINT32_MAX || !FitsSize(bytes)) && xdrs->op != XDR_FREE) return 0;
  char *target = *array;
  uint32_t have = c;  // elements the block holds
  if (target == nullptr) {
    switch (xdrs->op) {
      case XDR_DECODE: {
        if (c == 0) return 1;
        // Start small and grow as elements decode (fourfold: fewer copies of
        // the elements already built, at most four times what arrived),
        // keeping *count equal to the elements the block holds so free mode
        // can always walk it.
        uint32_t step = elemSize == 0 ? c : kGrowStep / elemSize;
        if (step == 0) step = 1;
        have = c < step ? c : step;
        size_t room = static_cast<size_t>(have) * elemSize;
        target = static_cast<char *>(qz::Calloc(1, room == 0 ? 1 : room));
        if (target == nullptr) {
          XdrLog(xdrs->ctx, 3, "xdr_array: out of memory");
          return 0;
        }
        *array = target;
        *count = have;
        break;
      }
      case XDR_FREE:
        return 1;
      case XDR_ENCODE:
        if (c != 0) return 0;
        return 1;
      default:
        return 0;
    }
  }
  // Byte lists (a unit per byte on the wire) are coded without a call per
  // byte; free mode has nothing to do for their bytes.
  const bool byteUnits = elemSize == 1 && elemProc == reinterpret_cast<XdrProc>(qz_xdr_u_char);
  const uint32_t visit = byteUnits && xdrs->op == XDR_FREE ? 0 : c;
  XdrBool ok = 1;
  for (uint32_t i = 0; i < visit && ok;) {
    if (i == have) {
      uint64_t next = static_cast<uint64_t>(have) * 4;
      uint32_t grown = next > c ? c : static_cast<uint32_t>(next);
      size_t room = static_cast<size_t>(grown) * elemSize;
      char *block = static_cast<char *>(qz::Realloc(target, room == 0 ? 1 : room));
      if (block == nullptr) {
        XdrLog(xdrs->ctx, 3, "xdr_array: out of memory");
        return 0;
      }
      std::memset(block + static_cast<size_t>(have) * elemSize, 0,
                  static_cast<size_t>(grown - have) * elemSize);
      target = block;
      have = grown;
      *array = target;
      *count = have;
    }
    if (byteUnits) {
      auto *at = reinterpret_cast<unsigned char *>(target) + i;
      const uint32_t run = have - i < kByteUnitRun ? have - i : kByteUnitRun;
      if (ByteUnitsInPlace(xdrs, at, run)) {
        i += run;
      } else {
        ok = ByteUnit(xdrs, at);
        ++i;
      }
    } else {
      ok = elemProc(xdrs, target + static_cast<size_t>(i) * elemSize);
      ++i;
    }
  }
  if (xdrs->op == XDR_FREE) {
    std::free(*array);
    *array = nullptr;
  }
  return ok;
}

XdrBool qz_xdr_vector(XdrStream *xdrs, char *array, uint32_t count, uint32_t elemSize,
                      XdrProc elemProc) {
  for (uint32_t i = 0; i < count; ++i) {
    if (!elemProc(xdrs, array + static_cast<size_t>(i) * elemSize)) return 0;
  }
  return 1;
}

XdrBool xdr_reference(XdrStream *xdrs, char **object, uint32_t size, XdrProc proc) {
  char *loc = *object;
  if (loc == nullptr) {
    switch (xdrs->op) {
      case XDR_DECODE:
        loc = static_cast<char *>(qz::Calloc(1, size == 0 ? 1 : size));
        if (loc == nullptr) {
          XdrLog(xdrs->ctx, 3, "xdr_reference: out of memory");
          return 0;
        }
        *object = loc;
        break;
      case XDR_FREE:
        return 1;
      default:
        // A reference is never null on the wire: nothing to encode from.
        return 0;
    }
  }
  XdrBool ok = proc(xdrs, loc);
  if (xdrs->op == XDR_FREE) {
    std::free(loc);
    *object = nullptr;
  }
  return ok;
}

XdrBool qz_xdr_pointer(XdrStream *xdrs, char **object, uint32_t size, XdrProc proc) {
  int32_t present = *object != nullptr;
  if (!qz_xdr_bool(xdrs, &present)) return 0;
  if (!present) {
    // Free mode with a null object lands here too; decoding a 0 sets null.
    *object = nullptr;
    return 1;
  }
  return xdr_reference(xdrs, object, size, proc);
}

XdrBool xdr_union(XdrStream *xdrs, int32_t *discriminant, char *unionPtr,
                  const XdrDiscrim *arms, XdrProc defaultProc) {
  if (!qz_xdr_enum(xdrs, discriminant)) return 0;
  for (const XdrDiscrim *arm = arms; arm != nullptr && arm->proc != nullptr; ++arm) {
    if (arm->value == *discriminant) return arm->proc(xdrs, unionPtr);
  }
  return defaultProc == nullptr ? 0 : defaultProc(xdrs, unionPtr);
}
