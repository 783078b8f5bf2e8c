/*
 * qz_clnt_call and the block routines (clnt_call.h).
 *
 * The call's limit and keys come from the link that the current runtime
 * context's owner (the session) fills for each call (runtime/codec_context.h);
 * nothing here reads the session's record. An enveloped call encodes the
 * request with its own routine (texts converted as in any call), encrypts
 * it, and sends the envelope with the codec context's byte guard held at 1
 * so the encrypted bytes pass unconverted;
 * the reply is opened and decoded after the guard is back, so its texts are
 * converted again.
 */
#include "stubs/clntcall/clnt_call.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "crypto/encrypt_provider.h"
#include "rpc/rpc_state.h"
#include "runtime/current_context.h"
#include "runtime/runtime_context.h"
#include "wire/wire_call_envelope.h"
#include "wire/wire_names.h"
#include "wire/wire_special.h"
#include "wire/wire_value.h"

using qz::rpc::RpcStateIsReal;
using qz::rpc::XdrDestroy;

const RpcTimeval TIMEOUT = {25, 0};

namespace {

constexpr int kMsgNoMemory = 300;
constexpr int kMsgNoSize = 9008;
constexpr int kMsgXdrFailed = 9009;
constexpr int kMsgCompressFailed = 8936;
constexpr int kMsgExpandFailed = 160;

constexpr RpcCallStatus kTransportFailed = static_cast<RpcCallStatus>(1);
constexpr RpcCallStatus kRefused = static_cast<RpcCallStatus>(2);

RPCState *StreamContext() {
  RPCState *ctx = GetRPCStatePtr();
  return RpcStateIsReal(ctx) ? ctx : nullptr;
}

/* A call's request is most often a header and a few members: encoded
 * straight into a block of this size, it needs no walk to size it first. */
constexpr uint32_t kFirstBlock = 4096;

/* Encodes the record into a new block: into a first block of kFirstBlock
 * bytes when it fits (`outLength` the bytes encoded, every one written by
 * the encoders, padding included), else into a block of exactly its size. */
int Encode(XdrProc proc, void *record, unsigned char **out, uint32_t *outLength) {
  RPCState *ctx = StreamContext();
  if (auto *first = static_cast<unsigned char *>(qz::Malloc(kFirstBlock))) {
    XdrStream x;
    slxdrmem_create(ctx, &x, reinterpret_cast<char *>(first), kFirstBlock, XDR_ENCODE);
    const XdrBool fits = proc(&x, record);
    const uint32_t used = fits ? qz::rpc::XdrGetPos(&x) : 0;
    XdrDestroy(&x);
    if (used != 0) {
      *out = first;
      *outLength = used;
      return 0;
    }
    std::free(first);
  }
  uint32_t n = slxdr_sizeof(ctx, proc, record);
  if (n == 0) return kMsgNoSize;
  auto *bytes = static_cast<unsigned char *>(qz::Calloc(n, 1));
  if (bytes == nullptr) return kMsgNoMemory;
  XdrStream x;
  slxdrmem_create(ctx, &x, reinterpret_cast<char *>(bytes), n, XDR_ENCODE);
  XdrBool ok = proc(&x, record);
  XdrDestroy(&x);
  if (!ok) {
    std::free(bytes);
    return kMsgXdrFailed;
  }
  *out = bytes;
  *outLength = n;
  return 0;
}

/* Decodes the block into the record. */
int Decode(XdrProc proc, const unsigned char *bytes, uint32_t length, void *record) {
  XdrStream x;
  slxdrmem_create(StreamContext(), &x, const_cast<char *>(reinterpret_cast<const char *>(bytes)),
                  length, XDR_DECODE);
  XdrBool ok = proc(&x, record);
  XdrDestroy(&x);
  return ok ? 0 : kMsgXdrFailed;
}

bool HasKey(const DataKeyStruct *keys) {
  return keys != nullptr && keys->keyBytes != nullptr && keys->keyLength != 0;
}

}  // namespace

RpcCallStatus qz_clnt_call(RpcClient *clnt, uint32_t proc, XdrProc xargs, void *argsp,
                           XdrProc xres, void *resp, RpcTimeval /*timeout*/) {
  RuntimeSessionContext *context = qz::runtime::CurrentRuntimeContext();
  if (context == nullptr || context->codec.callLink == nullptr || clnt == nullptr) return kRefused;
  CallLink link = {};
  if (!context->codec.callLink(context, &link)) return kRefused;

  if (link.requestSizeLimit != 0) {
    uint32_t n = slxdr_sizeof(StreamContext(), xargs, argsp);
    if (n > link.requestSizeLimit) {
      if (link.requestTooLarge != nullptr) *link.requestTooLarge = 1;
      return kRefused;
    }
  }

  if (!link.envelope) {
    RpcCallStatus st = clnt->ops->call(clnt, proc, xargs, argsp, xres, resp, TIMEOUT);
    return st == RPC_SUCCESS ? RPC_SUCCESS : kTransportFailed;
  }

  if (!HasKey(link.serverToClientKeys) || link.clientToServerKeys == nullptr) {
    if (link.redoKeyExchange != nullptr) *link.redoKeyExchange = 1;
    return kRefused;
  }
  QzEncryptRPCCntToSvr request = {};
  unsigned char *payload = nullptr;
  QZULong32 payloadLength = 0;
  if (XdrAndEncrypt(link.encryption, link.clientToServerKeys, xargs, argsp, &payload, &payloadLength) != 0) {
    std::free(payload);
    return kRefused;
  }
  request.encRequest_len = payloadLength;
  request.encRequest_val = reinterpret_cast<char *>(payload);
  request.sessionId = link.keyExchangeSessionId;

  QzEncryptRPCSvrToCnt reply = {};
  unsigned char savedGuard = context->codec.byteGuard;
  context->codec.byteGuard = 1;
  RpcCallStatus st = clnt->ops->call(clnt, proc | kQzEnvelopeBit,
                                     reinterpret_cast<XdrProc>(xdr_QzEncryptRPCCntToSvr), &request,
                                     reinterpret_cast<XdrProc>(xdr_QzEncryptRPCSvrToCnt), &reply,
                                     TIMEOUT);
  context->codec.byteGuard = savedGuard;
  std::free(payload);
  if (st != RPC_SUCCESS) {
    slxdr_free(StreamContext(), reinterpret_cast<XdrProc>(xdr_QzEncryptRPCSvrToCnt), &reply);
    return kTransportFailed;
  }
  int rc = UnxdrAndDecrypt(link.encryption, link.serverToClientKeys, xres,
                           reinterpret_cast<unsigned char *>(reply.encReply_val),
                           reply.encReply_len, resp);
  slxdr_free(StreamContext(), reinterpret_cast<XdrProc>(xdr_QzEncryptRPCSvrToCnt), &reply);
  if (rc == 0) return RPC_SUCCESS;
  // The handle's own call succeeded: its error must say why this one failed.
  int unused = 0;
  if (clnt->ops->control != nullptr) clnt->ops->control(clnt, CLSET_RESULTS_UNDECODABLE, &unused);
  return kTransportFailed;
}

int XdrAndEncrypt(EncryptionContext *context, const DataKeyStruct *keys, XdrProc proc,
                  void *record, unsigned char **outBytes, QZULong32 *outLength) {
  unsigned char *clear = nullptr;
  uint32_t n = 0;
  int rc = Encode(proc, record, &clear, &n);
  if (rc != 0) return rc;
  rc = DYN_EncryptData(context, keys, clear, n, outBytes, outLength);
  std::free(clear);
  return rc;
}

int UnxdrAndDecrypt(EncryptionContext *context, const DataKeyStruct *keys, XdrProc proc,
                    const unsigned char *bytes, QZULong32 length, void *record) {
  unsigned char *clear = nullptr;
  QZULong32 n = 0;
  int rc = DYN_DecryptData(context, keys, bytes, length, &clear, &n);
  if (rc != 0) return rc;
  rc = Decode(proc, clear, n, record);
  std::free(clear);
  return rc;
}

int XdrAndCompress(XdrProc proc, void *record, unsigned char **outBytes, QZULong32 *outLength) {
  unsigned char *clear = nullptr;
  uint32_t n = 0;
  int rc = Encode(proc, record, &clear, &n);
  if (rc != 0) return rc;
  rc = QZCompressMemToMem(0, clear, n, outBytes, outLength);
  std::free(clear);
  return rc == 0 ? 0 : kMsgCompressFailed;
}

int UnxdrAndDecompress(XdrProc proc, const unsigned char *bytes, QZULong32 length, void *record) {
  unsigned char *clear = nullptr;
  QZULong32 n = 0;
  if (QZDecompressMemToMem(bytes, length, &clear, &n) != 0 || clear == nullptr) {
    std::free(clear);
    return kMsgExpandFailed;
  }
  int rc = Decode(proc, clear, n, record);
  std::free(clear);
  return rc;
}

int XdrAndCompressForGLEWF(QzEntryListFieldValueList6 *record, unsigned char **outBytes,
                           QZULong32 *outLength) {
  return XdrAndCompress(reinterpret_cast<XdrProc>(xdr_QzEntryListFieldValueList6), record, outBytes,
                        outLength);
}

int UnxdrAndDecompressForGLEWF(const unsigned char *bytes, QZULong32 length,
                               QzEntryListFieldValueList6 *record) {
  return UnxdrAndDecompress(reinterpret_cast<XdrProc>(xdr_QzEntryListFieldValueList6), bytes, length,
                            record);
}

int XdrAndCompressForCompressedBlock(QzEntryBlockList *record, unsigned char **outBytes,
                                     QZULong32 *outLength) {
  return XdrAndCompress(reinterpret_cast<XdrProc>(xdr_QzEntryBlockList), record, outBytes, outLength);
}

int UnxdrAndDecompressForCompressedBlock(const unsigned char *bytes, QZULong32 length,
                                         QzEntryBlockList *record) {
  return UnxdrAndDecompress(reinterpret_cast<XdrProc>(xdr_QzEntryBlockList), bytes, length, record);
}

void UnXdrPreMasterKey(char *key, const unsigned char *bytes, QZULong32 length) {
  std::memset(key, 0, sizeof(QzPreMasterKey));
  if (bytes == nullptr) return;
  QzPreMasterKey decoded;
  if (Decode(reinterpret_cast<XdrProc>(xdr_QzPreMasterKey), bytes, length, decoded) == 0) {
    std::memcpy(key, decoded, sizeof decoded);
  }
}
