/*
 * Code-set converting codecs and the conversion guards (wire_text.h).
 *
 * Each codec runs the plain primitive of the RPC layer when the thread's
 * session does not convert (equal code sets, or the codec's guard raised) and
 * otherwise converts into one scratch block sized by the runtime's bound for
 * the route. Texts are read only within the bytes they own: a fixed array up
 * to its size, a counted text up to its count, so an unterminated member is
 * never read past its end. Fixed arrays and character arrays are cut at a
 * whole character and always leave a terminator.
 */
#include "wire/wire_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "base/qz_alloc.h"
#include "wire/wire_session.h"

namespace {

using qz::wire::TextState;

enum class Guard { Text, Byte };

// Longest text the codecs convert: keeps every bound computed below within
// size_t on 32-bit builds (the worst route needs 4.5 bytes per byte + 16).
constexpr size_t kMaxConvertLength = (SIZE_MAX - 64) / 5;

// Whether a codec governed by guard `g` converts in this session state.
bool Converts(const TextState &st, Guard g) { return qz::wire::TextConverts(st, g == Guard::Byte); }

const TextState *PlainInWalk(const XdrStream *xdrs, Guard g) {
  return qz::wire::PlainTextInWalk(xdrs, g == Guard::Byte);
}

// Bytes of whole characters of code set `cs` within the first `limit` bytes
// of the terminated text `text`.
size_t WholeChars(const char *text, size_t limit, int cs) {
  if (limit == 0) return 0;
  if (limit > INT32_MAX) limit = INT32_MAX;
  return static_cast<size_t>(mbidxtype(text, static_cast<int>(limit), cs));
}

// The conversion check bits of QZCHECKCONVERSION (0 when absent).
long CheckConversionSetting() {
  const char *v = std::getenv("QZCHECKCONVERSION");
  if (v == nullptr || *v == '\0') return 0;
  return std::strtol(v, nullptr, 0);
}

// Outgoing conversion of the terminated text `text` (length `len`) into
// `out` of `outSize` bytes. False on text invalid in `from`, a failed or cut
// conversion, or a failed check.
bool ConvertOutgoing(const char *text, size_t len, char *out, size_t outSize, int from, int to,
                     size_t *outLen) {
  if (!mbvalidatestring(text, nullptr, from)) return false;
  if (convertStrExtN(text, from, out, outSize, to, outLen) != QZ_CONV_OK) return false;
  if (to == QZ_CS_UTF8) {
    long check = CheckConversionSetting();
    if (check & 0x1) {
      bool high = false;
      for (size_t i = 0; i < len && !high; ++i) high = static_cast<unsigned char>(text[i]) >= 0x80;
      if (high && len >= *outLen) return false;
    }
    if ((check & 0x2) && !mbvalidatestring(out, nullptr, QZ_CS_UTF8)) return false;
  }
  return true;
}

// Incoming conversion; a route that cannot convert leaves the text as
// received (cut to fit).
void ConvertIncoming(const char *text, size_t len, char *out, size_t outSize, int from, int to,
                     size_t *outLen) {
  int rc = convertStrExtN(text, from, out, outSize, to, outLen);
  if (rc == QZ_CONV_FAILED) {
    size_t n = len < outSize - 1 ? len : outSize - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
    *outLen = n;
  }
}

// Converted copy of the first `len` bytes of `src` in a new zero-filled block
// of at least `minSize` bytes; `terminated` says whether src[len] may be
// read (it is then a NUL). Null on failure (no memory, failed outgoing
// conversion).
char *ConvertCopy(const char *src, size_t len, bool terminated, int from, int to, bool outgoing,
                  size_t minSize, size_t *outLen) {
  if (len > kMaxConvertLength) return nullptr;
  char *temp = nullptr;
  if (!terminated) {
    temp = static_cast<char *>(qz::Malloc(len + 1));
    if (temp == nullptr) return nullptr;
    std::memcpy(temp, src, len);
    temp[len] = '\0';
    src = temp;
  }
  size_t size = convertStrBound(len, from, to);
  if (size < 3 * len + 1) size = 3 * len + 1;
  if (size < minSize) size = minSize;
  char *out = static_cast<char *>(qz::Calloc(1, size));
  bool ok = out != nullptr;
  if (ok) {
    if (outgoing) {
      ok = ConvertOutgoing(src, len, out, size, from, to, outLen);
    } else {
      ConvertIncoming(src, len, out, size, from, to, outLen);
    }
  }
  std::free(temp);
  if (!ok) {
    std::free(out);
    return nullptr;
  }
  std::memset(out + *outLen, 0, size - *outLen);
  return out;
}

// A fixed array received without conversion: when it holds no terminator it
// is cut to whole characters so that it ends with one.
void TerminateField(char *field, uint32_t size, int cs) {
  if (std::memchr(field, '\0', size) != nullptr) return;
  char *copy = static_cast<char *>(qz::Malloc(static_cast<size_t>(size) + 1));
  size_t keep = size - 1;
  if (copy != nullptr) {
    std::memcpy(copy, field, size);
    copy[size] = '\0';
    keep = WholeChars(copy, size - 1, cs);
    std::free(copy);
  }
  std::memset(field + keep, 0, size - keep);
}

// The codecs in full, looking the text state up and converting as it asks;
// the exported routines take the plain walk's path first.
__attribute__((noinline)) XdrBool OpaqueByState(XdrStream *xdrs, char *field, uint32_t size) {
  if (xdrs->op == XDR_FREE) return 1;
  if (field == nullptr) return size == 0;
  TextState st;
  if (!qz::wire::StreamTextState(xdrs, &st)) return 0;
  bool convert = Converts(st, Guard::Text);
  if (xdrs->op == XDR_ENCODE) {
    if (!convert || size == 0 || field[0] == '\0') return qz_xdr_opaque(xdrs, field, size);
    size_t len = strnlen(field, size);
    size_t clen = 0;
    char *conv = ConvertCopy(field, len, len < size, st.clientCodeSet, st.serverCodeSet, true,
                             static_cast<size_t>(size) + 1, &clen);
    if (conv == nullptr) return 0;
    // Whole characters that leave room for the terminator.
    size_t keep = WholeChars(conv, clen < size ? clen : size - 1, st.serverCodeSet);
    std::memset(conv + keep, 0, clen - keep);
    XdrBool ok = qz_xdr_opaque(xdrs, conv, size);
    std::free(conv);
    return ok;
  }
  if (!qz_xdr_opaque(xdrs, field, size)) return 0;
  if (size == 0) return 1;
  if (!convert) {
    TerminateField(field, size, st.clientCodeSet);
    return 1;
  }
  size_t len = strnlen(field, size);
  size_t clen = 0;
  char *conv = ConvertCopy(field, len, len < size, st.serverCodeSet, st.clientCodeSet, false,
                           static_cast<size_t>(size) + 1, &clen);
  if (conv == nullptr) return 0;
  size_t keep = WholeChars(conv, clen < size ? clen : size - 1, st.clientCodeSet);
  std::memcpy(field, conv, keep);
  std::memset(field + keep, 0, size - keep);
  std::free(conv);
  return 1;
}

__attribute__((noinline)) XdrBool StringByState(XdrStream *xdrs, char **text, uint32_t maxSize) {
  if (xdrs->op == XDR_FREE) return qz_xdr_string(xdrs, text, maxSize);
  TextState st;
  if (!qz::wire::StreamTextState(xdrs, &st)) return 0;
  bool convert = Converts(st, Guard::Text);
  if (xdrs->op == XDR_ENCODE) {
    // A null string goes out as "" and the caller's pointer stays null.
    if (!convert || *text == nullptr) return qz_xdr_string(xdrs, text, maxSize);
    size_t clen = 0;
    char *conv = ConvertCopy(*text, std::strlen(*text), true, st.clientCodeSet, st.serverCodeSet,
                             true, 0, &clen);
    if (conv == nullptr) return 0;
    XdrBool ok = qz_xdr_string(xdrs, &conv, maxSize);
    std::free(conv);
    return ok;
  }
  if (!qz_xdr_string(xdrs, text, maxSize)) return 0;
  if (!convert || *text == nullptr) return 1;
  size_t clen = 0;
  char *conv = ConvertCopy(*text, std::strlen(*text), true, st.serverCodeSet, st.clientCodeSet,
                           false, 0, &clen);
  if (conv == nullptr) return 0;  // the received text stays for free mode
  std::free(*text);
  *text = conv;
  return 1;
}

__attribute__((noinline)) XdrBool BytesByState(XdrStream *xdrs, char **bytes, uint32_t *length,
                                               uint32_t maxLength) {
  if (xdrs->op == XDR_FREE) return qz_xdr_bytes(xdrs, bytes, length, maxLength);
  TextState st;
  if (!qz::wire::StreamTextState(xdrs, &st)) return 0;
  bool convert = Converts(st, Guard::Byte);
  if (xdrs->op == XDR_ENCODE) {
    // A null text with a non-zero count fails in the primitive.
    if (!convert || *bytes == nullptr || *length == 0) {
      return qz_xdr_bytes(xdrs, bytes, length, maxLength);
    }
    size_t len = strnlen(*bytes, *length);
    size_t clen = 0;
    char *conv = ConvertCopy(*bytes, len, len < *length, st.clientCodeSet, st.serverCodeSet, true,
                             0, &clen);
    if (conv == nullptr) return 0;
    // The terminator travels with a converted text.
    XdrBool ok = 0;
    if (clen < UINT32_MAX) {
      uint32_t count = static_cast<uint32_t>(clen) + 1;
      ok = qz_xdr_bytes(xdrs, &conv, &count, maxLength);
    }
    std::free(conv);
    return ok;
  }
  if (!qz_xdr_bytes(xdrs, bytes, length, maxLength)) return 0;
  if (!convert || *bytes == nullptr) return 1;
  size_t len = strnlen(*bytes, *length);
  size_t clen = 0;
  char *conv = ConvertCopy(*bytes, len, len < *length, st.serverCodeSet, st.clientCodeSet, false,
                           0, &clen);
  if (conv == nullptr || clen > UINT32_MAX) {
    std::free(conv);
    return 0;
  }
  std::free(*bytes);
  *bytes = conv;
  *length = static_cast<uint32_t>(clen);
  return 1;
}

}  // namespace

void qz::wire::TerminateReceivedField(char *field, uint32_t size, int cs) {
  if (size != 0) TerminateField(field, size, cs);
}

XdrBool Qz_xdr_opaque(XdrStream *xdrs, char *field, uint32_t size) {
  if (xdrs->op == XDR_FREE) return 1;
  const TextState *plain = field != nullptr ? PlainInWalk(xdrs, Guard::Text) : nullptr;
  if (plain == nullptr) return OpaqueByState(xdrs, field, size);
  if (xdrs->op == XDR_ENCODE) return qz_xdr_opaque(xdrs, field, size);
  if (!qz_xdr_opaque(xdrs, field, size)) return 0;
  if (size != 0) TerminateField(field, size, plain->clientCodeSet);
  return 1;
}

XdrBool Qz_xdr_string(XdrStream *xdrs, char **text, uint32_t maxSize) {
  /* A converted text may have outgrown its wire bound: released whole. */
  if (xdrs->op == XDR_FREE) return qz_xdr_string(xdrs, text, UINT32_MAX);
  if (PlainInWalk(xdrs, Guard::Text)) return qz_xdr_string(xdrs, text, maxSize);
  return StringByState(xdrs, text, maxSize);
}

XdrBool Qz_xdr_bytes(XdrStream *xdrs, char **bytes, uint32_t *length, uint32_t maxLength) {
  if (xdrs->op == XDR_FREE || PlainInWalk(xdrs, Guard::Byte)) {
    return qz_xdr_bytes(xdrs, bytes, length, maxLength);
  }
  return BytesByState(xdrs, bytes, length, maxLength);
}

XdrBool xdr_charArray(XdrStream *xdrs, char *array, uint32_t length) {
  XdrProc unit = reinterpret_cast<XdrProc>(qz_xdr_char);
  if (xdrs->op == XDR_FREE) return 1;
  if (array == nullptr) return length == 0;
  TextState st;
  if (!qz::wire::StreamTextState(xdrs, &st)) return 0;
  bool convert = Converts(st, Guard::Byte);
  if (xdrs->op == XDR_ENCODE) {
    if (!convert || length == 0) return qz_xdr_vector(xdrs, array, length, 1, unit);
    size_t len = strnlen(array, length);
    size_t clen = 0;
    char *conv = ConvertCopy(array, len, len < length, st.clientCodeSet, st.serverCodeSet, true,
                             length, &clen);
    // The converted text must fit with its terminator.
    XdrBool ok = conv != nullptr && clen < length && qz_xdr_vector(xdrs, conv, length, 1, unit);
    std::free(conv);
    return ok;
  }
  if (!qz_xdr_vector(xdrs, array, length, 1, unit)) return 0;
  if (!convert || length == 0) return 1;
  size_t len = strnlen(array, length);
  size_t clen = 0;
  char *conv = ConvertCopy(array, len, len < length, st.serverCodeSet, st.clientCodeSet, false,
                           length, &clen);
  XdrBool ok = conv != nullptr && clen < length;
  if (ok) std::memcpy(array, conv, length);
  std::free(conv);
  return ok;
}

XdrBool xdr_QzsGuardOpaqueOn(XdrStream *xdrs, void *out) {
  if (out != nullptr) *static_cast<int32_t *>(out) = 0;
  if (xdrs->op == XDR_FREE) return 1;
  TextState st;
  if (!qz::wire::StreamTextState(xdrs, &st)) return 0;
  if (*st.textGuard == UINT8_MAX || *st.byteGuard == UINT8_MAX) return 0;
  ++*st.textGuard;
  ++*st.byteGuard;
  return 1;
}

XdrBool xdr_QzsGuardOpaqueOff(XdrStream *xdrs, void *out) {
  if (out != nullptr) *static_cast<int32_t *>(out) = 0;
  if (xdrs->op == XDR_FREE) return 1;
  TextState st;
  if (!qz::wire::StreamTextState(xdrs, &st)) return 0;
  // A counter that was reset from outside stays at 0 instead of wrapping.
  if (*st.textGuard > 0) --*st.textGuard;
  if (*st.byteGuard > 0) --*st.byteGuard;
  return 1;
}

bool Qz_xdr_clntsvr_convert(const char *text, char *out, int from, int to) {
  if (text == nullptr || out == nullptr) return false;
  size_t len = std::strlen(text);
  if (len > kMaxConvertLength) return false;
  size_t outLen = 0;
  return ConvertOutgoing(text, len, out, 3 * len + 1, from, to, &outLen);
}

bool Qz_xdr_svrclnt_convert(const char *text, char *out, int from, int to) {
  if (text == nullptr || out == nullptr) return false;
  size_t len = std::strlen(text);
  if (len > kMaxConvertLength) return false;
  size_t outLen = 0;
  ConvertIncoming(text, len, out, 3 * len + 1, from, to, &outLen);
  return true;
}

int Qz_xdr_server_protocol_vers() {
  int v = qz::wire::CurrentProtocolVersion();
  return v == 0 ? 8 : v;
}
