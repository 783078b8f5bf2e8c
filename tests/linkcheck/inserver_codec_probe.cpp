/*
 * Linked into the in-server share's link check (qz_linkcheck_inserver): a
 * guarded wire record's round trip run inside that share, the way the
 * in-server library will run its codecs: with a runtime context the host
 * made itself and made current (no session anywhere), and with none.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qzapi_types.h"
#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "rpc/xdr/xdr.h"
#include "wire/wire_codec.h"

#include "linkcheck/inserver_codec_probe.h"

namespace {

struct GuardedRecord {
  uint32_t buffer_len;
  char *buffer_val;
  char *inside;
  char *after;
};

XdrBool xdr_GuardedRecord(XdrStream *xdrs, GuardedRecord *rec) {
  static const qz::wire::Member table[] = {
      QZW_GUARD_ON,
      QZW_TEXT(GuardedRecord, buffer, QZW_NONE),
      QZW_STRING(GuardedRecord, inside, QZW_NONE),
      QZW_GUARD_OFF,
      QZW_STRING(GuardedRecord, after, QZW_NONE),
  };
  return qz::wire::CodeRecord(xdrs, table, rec);
}

constexpr int kLatin1 = 1;
constexpr int kUtf8 = QZ_CS_UTF8;

void MakeCurrent(RuntimeSessionContext *context) {
  QZControlStruct control;
  std::memset(&control, 0, sizeof control);
  control.sessionId = context;
  qz::runtime::MakeRuntimeContextCurrent(&control, nullptr);
}

/* Encodes the record into `buf`; the encoded length, or 0 when refused. */
uint32_t EncodeRecord(GuardedRecord *record, char *buf, uint32_t room) {
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf, room, XDR_ENCODE);
  if (!xdr_GuardedRecord(&x, record)) return 0;
  return qz::rpc::XdrGetPos(&x);
}

int RoundTrip(RuntimeSessionContext *context) {
  char raw[16];
  for (int i = 0; i < 16; ++i) raw[i] = static_cast<char>(0xF0 + i);
  char latin[] = "caf\xE9";
  GuardedRecord record = {16, raw, latin, latin};
  char buf[256];
  uint32_t n = EncodeRecord(&record, buf, sizeof buf);
  if (context == nullptr) return n == 0 ? kProbeRefused : kProbeEncodeWithoutContext;
  if (n == 0) return kProbeEncodeFailed;
  if (context->codec.textGuard != 0 || context->codec.byteGuard != 0) return kProbeGuardsLeftRaised;
  /* Buffer: count and 16 raw bytes; inside the guard the Latin-1 text as it
   * is (length 4); after it the text in UTF-8 (length 5). */
  static const unsigned char expected[] = {
      0, 0, 0, 16, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB,
      0xFC, 0xFD, 0xFE, 0xFF, 0, 0, 0, 4, 'c', 'a', 'f', 0xE9, 0, 0, 0, 5,
      'c', 'a', 'f', 0xC3, 0xA9, 0, 0, 0};
  if (n != sizeof expected || std::memcmp(buf, expected, n) != 0) return kProbeWrongBytes;

  GuardedRecord back;
  std::memset(&back, 0, sizeof back);
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf, n, XDR_DECODE);
  int result = kProbeOk;
  if (!xdr_GuardedRecord(&x, &back)) {
    result = kProbeDecodeFailed;
  } else if (back.buffer_len != 16 || std::memcmp(back.buffer_val, raw, 16) != 0 ||
             std::strcmp(back.inside, latin) != 0 || std::strcmp(back.after, latin) != 0) {
    result = kProbeWrongRecord;
  } else if (context->codec.textGuard != 0 || context->codec.byteGuard != 0) {
    result = kProbeGuardsLeftRaised;
  }
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_GuardedRecord), &back);
  return result;
}

}  // namespace

extern "C" QZ_PROBE_EXPORT int QzInServerCodecProbe(int withContext) {
  if (!withContext) {
    MakeCurrent(nullptr);
    return RoundTrip(nullptr);
  }
  /* The host's own context: only the code sets and the codec context are
   * filled; nothing of a session exists. */
  auto *context = static_cast<RuntimeSessionContext *>(std::calloc(1, sizeof(RuntimeSessionContext)));
  if (context == nullptr) return kProbeEncodeFailed;
  context->clientCodeSet = kLatin1;
  context->serverCodeSet = kUtf8;
  context->lengthCodeSet = -1;
  context->codec.protocolVersion = 14;
  MakeCurrent(context);
  int result = RoundTrip(context);
  MakeCurrent(nullptr);
  /* A host ends its context as a session does: the threads' hold on it
   * goes first. */
  qz::runtime::DetachRuntimeContextFromThreads(context);
  std::free(context);
  return result;
}
