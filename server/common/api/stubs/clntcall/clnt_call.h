/*
 * The one routine through which every remote call of the client library
 * leaves (qz_clnt_call): request-size limit, encrypted envelope under the
 * procedure number | 0x8000, a 25-second time-out argument that the handle's
 * own time-out overrides. Beside it the routines that turn an XDR record into
 * an encrypted or compressed block and back, and the decoder of the key
 * exchange's pre-master key.
 *
 * Built in a library of its own above the wire records: it reads the
 * calling thread's current runtime context, whose codec context gives the
 * call's link (limit, connection keys) and the byte guard.
 */
#ifndef QZ_RPC_CLNT_CALL_H
#define QZ_RPC_CLNT_CALL_H

#include <cstdint>

#include "qzapi_crypto.h"
#include "rpc/clnt.h"
#include "rpc/xdr/xdr.h"

/* Bit OR-ed into the procedure number of an enveloped call. */
constexpr uint32_t kQzEnvelopeBit = 0x8000;

/* Time-out argument of every transport call made here: 25 s. It is only a
 * default: a time-out set on the handle (CLSET_TIMEOUT, as the session does
 * before every call) wins, on both transports. */
extern const RpcTimeval TIMEOUT;

/* RPC_SUCCESS (0) with the reply record filled; 1 when the transport call
 * failed or the reply envelope did not open (details in the handle's last
 * error); 2 when the call was refused here and nothing was sent (no current
 * context or none that makes calls, request over the server's limit, keys missing, request not
 * encodable). The time-out parameter is ignored (see TIMEOUT). */
RpcCallStatus qz_clnt_call(RpcClient *clnt, uint32_t proc, XdrProc xargs, void *argsp,
                           XdrProc xres, void *resp, RpcTimeval timeout);

/* Record -> encrypted block (malloc'ed, the caller's); 0 or a message
 * number (300, 9008, 9009, or the provider's). */
int XdrAndEncrypt(EncryptionContext *context, const DataKeyStruct *keys, XdrProc proc,
                  void *record, unsigned char **outBytes, QZULong32 *outLength);
/* Encrypted block -> record; the caller keeps its block. 0, 9009 or the
 * provider's number. */
int UnxdrAndDecrypt(EncryptionContext *context, const DataKeyStruct *keys, XdrProc proc,
                    const unsigned char *bytes, QZULong32 length, void *record);
/* Record -> block of the compressed-data format; 0, 300, 9008, 9009, 8936. */
int XdrAndCompress(XdrProc proc, void *record, unsigned char **outBytes, QZULong32 *outLength);
/* Compressed block -> record; 0, 160 or 9009. */
int UnxdrAndDecompress(XdrProc proc, const unsigned char *bytes, QZULong32 length, void *record);

/* The pair above for an entry list with field values (the block of a
 * search's entries with their fields). */
struct QzEntryListFieldValueList6;
int XdrAndCompressForGLEWF(QzEntryListFieldValueList6 *record, unsigned char **outBytes,
                           QZULong32 *outLength);
int UnxdrAndDecompressForGLEWF(const unsigned char *bytes, QZULong32 length,
                               QzEntryListFieldValueList6 *record);

/* The pair for an entry-block list (the blocks of a bulk search). */
struct QzEntryBlockList;
int XdrAndCompressForCompressedBlock(QzEntryBlockList *record, unsigned char **outBytes,
                                     QZULong32 *outLength);
int UnxdrAndDecompressForCompressedBlock(const unsigned char *bytes, QZULong32 length,
                                         QzEntryBlockList *record);

/* Clears the 40-byte key, then decodes the block as a pre-master key into it;
 * a block that does not decode leaves the key zero. */
void UnXdrPreMasterKey(char *key, const unsigned char *bytes, QZULong32 length);

#endif
