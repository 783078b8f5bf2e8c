/*
 * Worker behind the QZCompress* and QZDecompress* calls (compressed-data
 * format: 8-byte header, raw DEFLATE body, CRC-32 trailer).
 */
#ifndef QZ_CRYPTO_COMPRESS_H
#define QZ_CRYPTO_COMPRESS_H

#include <cstdint>

#include "qzapi_crypto.h"

enum ZipMode { kZipCompress = 1, kZipExpand = 2, kZipNotCompressed = 3 };

/* One per call; lives for the call. */
struct ZipControlBlock {
  int status;
  int level;
  uint64_t outputLength;
  int inputFd;
  int outputFd;
  const unsigned char *inputBuffer;
  uint64_t inputLength;
  uint64_t uncompressedLength;
  unsigned char *outputBuffer;
  uint64_t outputCapacity;
  int mode;
};

/* Largest expansion a raw DEFLATE stream can give per body byte. */
constexpr uint64_t kMaxInflateRatio = 1032;

void InitZipControlBlock(ZipControlBlock *block);
/* Reads the header from the input descriptor (at offset 0) or buffer; sets the
 * mode to kZipNotCompressed when it is missing or wrong. */
void VerifyCompressedDataHeader(ZipControlBlock *block, uint64_t available);
void QZZip(ZipControlBlock *block, uint64_t inputLength);
void QZUnzip(ZipControlBlock *block);
int QZProcessInput(int mode, int level, int inputFd, int outputFd, const unsigned char *bytes,
                   uint64_t length, unsigned char **outBuffer, uint64_t *outLength);

#endif
