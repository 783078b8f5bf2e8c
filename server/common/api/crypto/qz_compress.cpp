/*
 * Compressed-data format of the kit and the eight QZCompress.../QZDecompress...
 * calls between memory and open files.
 *
 * Layout: 1F 8C 02 00, the uncompressed length (u32 LE), a raw DEFLATE stream
 * (zlib, window bits 15, memory level 8, default strategy) and the CRC-32 of
 * the uncompressed bytes (u32 LE). zlib does the deflating, inflating and
 * checksumming; this file does the framing, the bounds and the file handling.
 */
#include "crypto/compress.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/byte_order.h"
#include "base/qz_alloc.h"

namespace {

constexpr int kDefaultLevel = 6;
constexpr unsigned char kSignature1 = 0x1F;
constexpr unsigned char kSignature2 = 0x8C;
constexpr unsigned char kFormatByte = 0x02;
/* Largest slice handed to zlib at once (its counters are 32-bit). */
constexpr uint64_t kZlibSlice = 1u << 30;
constexpr size_t kFileChunk = 64 * 1024;

using qzcrypto::GetLe32;
using qzcrypto::PutLe32;

/* read() until `size` bytes or end of file; -1 on error, else bytes read. */
int64_t ReadFully(int fd, unsigned char *out, uint64_t size) {
  uint64_t done = 0;
  while (done < size) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(size - done, kZlibSlice));
    ssize_t got = read(fd, out + done, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (got == 0) break;
    done += static_cast<uint64_t>(got);
  }
  return static_cast<int64_t>(done);
}

bool WriteFully(int fd, const unsigned char *bytes, uint64_t size) {
  uint64_t done = 0;
  while (done < size) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(size - done, kZlibSlice));
    ssize_t put = write(fd, bytes + done, want);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<uint64_t>(put);
  }
  return true;
}

uint32_t Crc32Of(uint32_t crc, const unsigned char *bytes, uint64_t size) {
  while (size > 0) {
    uInt take = static_cast<uInt>(std::min<uint64_t>(size, kZlibSlice));
    crc = static_cast<uint32_t>(crc32(crc, bytes, take));
    bytes += take;
    size -= take;
  }
  return crc;
}

int ZlibFailure(int zret) {
  return zret == Z_MEM_ERROR ? QZ_COMPRESS_ERR_NO_MEMORY : QZ_COMPRESS_ERR_DATA;
}

}  // namespace

void InitZipControlBlock(ZipControlBlock *block) {
  std::memset(block, 0, sizeof *block);
  block->level = kDefaultLevel;
}

void VerifyCompressedDataHeader(ZipControlBlock *block, uint64_t available) {
  unsigned char header[QZ_COMPRESS_HEADER_SIZE];
  if (available < QZ_COMPRESS_HEADER_SIZE) {
    block->mode = kZipNotCompressed;
    return;
  }
  if (block->inputFd != 0) {
    if (ReadFully(block->inputFd, header, sizeof header) != static_cast<int64_t>(sizeof header)) {
      block->mode = kZipNotCompressed;
      return;
    }
  } else {
    std::memcpy(header, block->inputBuffer, sizeof header);
  }
  if (header[0] != kSignature1 || header[1] != kSignature2) {
    block->mode = kZipNotCompressed;
    return;
  }
  /* Bytes 2 (format) and 3 (flags) are not looked at. */
  block->uncompressedLength = GetLe32(header + 4);
}

void QZZip(ZipControlBlock *block, uint64_t n) {
  const bool toMemory = block->outputFd == 0;
  const bool fromFile = block->inputFd != 0;
  if (n > UINT32_MAX) { /* the header cannot announce it */
    block->status = QZ_COMPRESS_ERR_DATA;
    return;
  }
  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  int zret = deflateInit2(&zs, block->level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  if (zret != Z_OK) {
    block->status = ZlibFailure(zret);
    return;
  }
  unsigned char header[QZ_COMPRESS_HEADER_SIZE] = {kSignature1, kSignature2, kFormatByte, 0};
  PutLe32(header + 4, static_cast<uint32_t>(n));

  if (toMemory) {
    /* Worst case once: the format's own allowance, never below zlib's bound. */
    uint64_t capacity = n + ((n + 8) / 4) / 25 + 20;
    uint64_t zlibBound = n + (n >> 12) + (n >> 14) + (n >> 25) + 7 +
                         QZ_COMPRESS_HEADER_SIZE + QZ_COMPRESS_TRAILER_SIZE;
    capacity = std::max(capacity, zlibBound);
    if (capacity > SIZE_MAX) {
      deflateEnd(&zs);
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    block->outputBuffer = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(capacity)));
    if (block->outputBuffer == nullptr) {
      deflateEnd(&zs);
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    block->outputCapacity = capacity;
    std::memcpy(block->outputBuffer, header, sizeof header);
  } else if (!WriteFully(block->outputFd, header, sizeof header)) {
    deflateEnd(&zs);
    block->status = QZ_COMPRESS_ERR_FILE;
    return;
  }

  unsigned char inChunk[kFileChunk];
  unsigned char outChunk[kFileChunk];
  uint64_t consumed = 0; /* input bytes handed to zlib */
  uint64_t body = 0;     /* body bytes produced */
  uint32_t crc = static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
  /* Room for the body in memory: capacity less header and trailer. */
  const uint64_t bodyRoom = block->outputCapacity >= 12 ? block->outputCapacity - 12 : 0;
  for (;;) {
    if (zs.avail_in == 0 && consumed < n) {
      if (fromFile) {
        int64_t got = ReadFully(block->inputFd, inChunk, std::min<uint64_t>(sizeof inChunk, n - consumed));
        if (got < 0) {
          block->status = QZ_COMPRESS_ERR_FILE;
          break;
        }
        if (got == 0) { /* the file shrank below the announced length */
          block->status = QZ_COMPRESS_ERR_DATA;
          break;
        }
        zs.next_in = inChunk;
        zs.avail_in = static_cast<uInt>(got);
      } else {
        uint64_t take = std::min<uint64_t>(kZlibSlice, n - consumed);
        zs.next_in = const_cast<unsigned char *>(block->inputBuffer + consumed);
        zs.avail_in = static_cast<uInt>(take);
      }
      crc = Crc32Of(crc, zs.next_in, zs.avail_in);
      consumed += zs.avail_in;
    }
    const int flush = consumed == n ? Z_FINISH : Z_NO_FLUSH;
    uint64_t room;
    if (toMemory) {
      room = std::min<uint64_t>(kZlibSlice, bodyRoom - body);
      zs.next_out = block->outputBuffer + QZ_COMPRESS_HEADER_SIZE + body;
    } else {
      room = sizeof outChunk;
      zs.next_out = outChunk;
    }
    zs.avail_out = static_cast<uInt>(room);
    zret = deflate(&zs, flush);
    if (zret == Z_STREAM_ERROR || zret == Z_MEM_ERROR) {
      block->status = ZlibFailure(zret);
      break;
    }
    uint64_t made = room - zs.avail_out;
    body += made;
    if (!toMemory) {
      if (body + QZ_COMPRESS_TRAILER_SIZE > n) { /* no gain: refused for files */
        block->status = QZ_COMPRESS_ERR_DATA;
        break;
      }
      if (!WriteFully(block->outputFd, outChunk, made)) {
        block->status = QZ_COMPRESS_ERR_FILE;
        break;
      }
    }
    if (zret == Z_STREAM_END) break;
    if (zret == Z_BUF_ERROR && room == 0) { /* out of room in memory */
      block->status = QZ_COMPRESS_ERR_DATA;
      break;
    }
  }
  deflateEnd(&zs);
  if (block->status != 0) return;

  unsigned char trailer[QZ_COMPRESS_TRAILER_SIZE];
  PutLe32(trailer, crc);
  if (toMemory) {
    uint64_t total = QZ_COMPRESS_HEADER_SIZE + body + QZ_COMPRESS_TRAILER_SIZE;
    std::memcpy(block->outputBuffer + QZ_COMPRESS_HEADER_SIZE + body, trailer, sizeof trailer);
    void *shrunk = qz::Realloc(block->outputBuffer, static_cast<size_t>(total));
    if (shrunk == nullptr) {
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    block->outputBuffer = static_cast<unsigned char *>(shrunk);
    block->outputCapacity = total;
    block->outputLength = total;
  } else {
    if (!WriteFully(block->outputFd, trailer, sizeof trailer)) {
      block->status = QZ_COMPRESS_ERR_FILE;
      return;
    }
    block->outputLength = QZ_COMPRESS_HEADER_SIZE + body + QZ_COMPRESS_TRAILER_SIZE;
  }
}

void QZUnzip(ZipControlBlock *block) {
  const bool toMemory = block->outputFd == 0;
  const uint64_t expected = block->uncompressedLength;
  const uint64_t bodyLength = block->inputLength; /* after the header, trailer included */

  /* A raw DEFLATE stream cannot expand more than about 1032 times: a header
   * announcing more than the body can give is short data, refused before any
   * allocation of that size. */
  if (expected > bodyLength * kMaxInflateRatio + kMaxInflateRatio) {
    block->status = QZ_COMPRESS_ERR_SHORT;
    return;
  }
  if (toMemory) {
    if (expected + 1 > SIZE_MAX) {
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    block->outputBuffer = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(expected + 1)));
    if (block->outputBuffer == nullptr) {
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    block->outputCapacity = expected + 1;
  }
  unsigned char *fileBody = nullptr;
  const unsigned char *in;
  if (block->inputFd != 0) {
    if (bodyLength > SIZE_MAX) {
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    fileBody = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(bodyLength)));
    if (fileBody == nullptr) {
      block->status = QZ_COMPRESS_ERR_NO_MEMORY;
      return;
    }
    int64_t got = ReadFully(block->inputFd, fileBody, bodyLength);
    if (got < 0 || static_cast<uint64_t>(got) != bodyLength) {
      std::free(fileBody);
      block->status = QZ_COMPRESS_ERR_FILE;
      return;
    }
    in = fileBody;
  } else {
    in = block->inputBuffer + QZ_COMPRESS_HEADER_SIZE;
  }

  z_stream zs;
  std::memset(&zs, 0, sizeof zs);
  int zret = inflateInit2(&zs, -15);
  if (zret != Z_OK) {
    std::free(fileBody);
    block->status = ZlibFailure(zret);
    return;
  }
  unsigned char outChunk[kFileChunk];
  uint64_t fed = 0;
  uint64_t produced = 0;
  uint32_t crc = static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
  bool ended = false;
  for (;;) {
    if (zs.avail_in == 0 && fed < bodyLength) {
      uint64_t take = std::min<uint64_t>(kZlibSlice, bodyLength - fed);
      zs.next_in = const_cast<unsigned char *>(in + fed);
      zs.avail_in = static_cast<uInt>(take);
      fed += take;
    }
    uint64_t room;
    unsigned char *dest;
    if (toMemory) {
      /* One byte beyond the announced length shows an over-long stream. */
      room = std::min<uint64_t>(kZlibSlice, expected + 1 - produced);
      dest = block->outputBuffer + produced;
    } else {
      room = sizeof outChunk;
      dest = outChunk;
    }
    zs.next_out = dest;
    zs.avail_out = static_cast<uInt>(room);
    zret = inflate(&zs, Z_NO_FLUSH);
    if (zret == Z_NEED_DICT || zret == Z_DATA_ERROR || zret == Z_STREAM_ERROR || zret == Z_MEM_ERROR) {
      block->status = ZlibFailure(zret == Z_MEM_ERROR ? Z_MEM_ERROR : Z_DATA_ERROR);
      break;
    }
    uint64_t made = room - zs.avail_out;
    produced += made;
    if (produced > expected) { /* more than the header announced */
      block->status = QZ_COMPRESS_ERR_DATA;
      break;
    }
    crc = Crc32Of(crc, dest, made);
    if (!toMemory && !WriteFully(block->outputFd, outChunk, made)) {
      block->status = QZ_COMPRESS_ERR_FILE;
      break;
    }
    if (zret == Z_STREAM_END) {
      ended = true;
      break;
    }
    if (zret == Z_BUF_ERROR && zs.avail_in == 0 && fed == bodyLength) break; /* input ran out */
  }
  if (block->status == 0) {
    if (produced < expected) {
      block->status = QZ_COMPRESS_ERR_SHORT;
    } else if (!ended) {
      block->status = QZ_COMPRESS_ERR_DATA;
    } else {
      /* The CRC-32 follows the end of the stream directly. */
      uint64_t position = fed - zs.avail_in;
      if (bodyLength - position < QZ_COMPRESS_TRAILER_SIZE || GetLe32(in + position) != crc) {
        block->status = QZ_COMPRESS_ERR_DATA;
      }
    }
  }
  inflateEnd(&zs);
  std::free(fileBody);
  if (block->status == 0) {
    block->outputLength = produced;
    if (toMemory) block->outputBuffer[produced] = 0;
  }
}

int QZProcessInput(int mode, int level, int inputFd, int outputFd, const unsigned char *bytes,
                   uint64_t length, unsigned char **outBuffer, uint64_t *outLength) {
  if (outputFd == 0 && (outBuffer == nullptr || outLength == nullptr)) return QZ_COMPRESS_ERR_ARGUMENT;
  if (outputFd == 0) {
    *outBuffer = nullptr;
    *outLength = 0;
  }
  ZipControlBlock *block = static_cast<ZipControlBlock *>(qz::Malloc(sizeof(ZipControlBlock)));
  if (block == nullptr) return QZ_COMPRESS_ERR_NO_MEMORY;
  InitZipControlBlock(block);
  block->inputFd = inputFd;
  block->outputFd = outputFd;
  block->inputBuffer = bytes;
  block->inputLength = length;
  block->mode = mode;

  struct stat st;
  if (mode == kZipExpand) {
    uint64_t available = length;
    if (inputFd != 0) {
      if (lseek(inputFd, 0, SEEK_SET) < 0 || fstat(inputFd, &st) != 0) {
        block->status = QZ_COMPRESS_ERR_FILE;
      } else {
        available = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
      }
    } else if (bytes == nullptr) {
      block->status = QZ_COMPRESS_ERR_ARGUMENT;
    }
    if (block->status == 0) {
      VerifyCompressedDataHeader(block, available);
      if (block->mode == kZipExpand) {
        block->inputLength = available - QZ_COMPRESS_HEADER_SIZE;
        QZUnzip(block);
      }
    }
  } else if (mode == kZipCompress) {
    if (level >= 1 && level <= 9) block->level = level;
    uint64_t n = length;
    if (outputFd != 0 && lseek(outputFd, 0, SEEK_SET) < 0) block->status = QZ_COMPRESS_ERR_FILE;
    if (block->status == 0 && inputFd != 0) {
      off_t offset = lseek(inputFd, 0, SEEK_CUR);
      if (fstat(inputFd, &st) != 0 || offset < 0) {
        block->status = QZ_COMPRESS_ERR_FILE;
      } else {
        n = st.st_size > offset ? static_cast<uint64_t>(st.st_size - offset) : 0;
        block->inputLength = n;
      }
    } else if (block->status == 0 && bytes == nullptr && length != 0) {
      block->status = QZ_COMPRESS_ERR_ARGUMENT;
    }
    if (block->status == 0) QZZip(block, n);
  }

  int status = block->status;
  if (outputFd == 0) {
    if (status == 0 && block->mode != kZipNotCompressed) {
      *outBuffer = block->outputBuffer;
      *outLength = block->outputLength;
    } else {
      /* A failed call hands no buffer back: nothing of undefined content. */
      std::free(block->outputBuffer);
    }
  }
  std::free(block);
  return status;
}

namespace {

/* Narrows a memory result to the 32-bit length of the exported calls. */
int HandOver(int status, unsigned char *buffer, uint64_t length, unsigned char **outBuffer,
             QZULong32 *outLength) {
  if (status == 0 && length > UINT32_MAX) {
    std::free(buffer);
    buffer = nullptr;
    length = 0;
    status = QZ_COMPRESS_ERR_DATA;
  }
  *outBuffer = buffer;
  *outLength = static_cast<QZULong32>(length);
  return status;
}

int ToMemory(int mode, int level, int inputFd, const unsigned char *bytes, uint64_t length,
             unsigned char **outBuffer, QZULong32 *outLength) {
  if (outBuffer == nullptr || outLength == nullptr) return QZ_COMPRESS_ERR_ARGUMENT;
  unsigned char *buffer = nullptr;
  uint64_t produced = 0;
  int status = QZProcessInput(mode, level, inputFd, 0, bytes, length, &buffer, &produced);
  return HandOver(status, buffer, produced, outBuffer, outLength);
}

}  // namespace

extern "C" {

QZ_EXPORT int QZCompressMemToMem(int level, const unsigned char *bytes, QZULong32 length,
                                 unsigned char **outBuffer, QZULong32 *outLength) {
  return ToMemory(kZipCompress, level, 0, bytes, length, outBuffer, outLength);
}

QZ_EXPORT int QZDecompressMemToMem(const unsigned char *bytes, QZULong32 length,
                                   unsigned char **outBuffer, QZULong32 *outLength) {
  return ToMemory(kZipExpand, 0, 0, bytes, length, outBuffer, outLength);
}

QZ_EXPORT int QZCompressFileToMem(int level, int inputFd, unsigned char **outBuffer,
                                  QZULong32 *outLength) {
  return ToMemory(kZipCompress, level, inputFd, nullptr, 0, outBuffer, outLength);
}

QZ_EXPORT int QZDecompressFileToMem(int inputFd, unsigned char **outBuffer, QZULong32 *outLength) {
  return ToMemory(kZipExpand, 0, inputFd, nullptr, 0, outBuffer, outLength);
}

QZ_EXPORT int QZCompressMemToFile(int level, const unsigned char *bytes, QZULong32 length,
                                  int outputFd) {
  return QZProcessInput(kZipCompress, level, 0, outputFd, bytes, length, nullptr, nullptr);
}

QZ_EXPORT int QZDecompressMemToFile(const unsigned char *bytes, QZULong32 length, int outputFd) {
  return QZProcessInput(kZipExpand, 0, 0, outputFd, bytes, length, nullptr, nullptr);
}

QZ_EXPORT int QZCompressFileToFile(int level, int inputFd, int outputFd) {
  return QZProcessInput(kZipCompress, level, inputFd, outputFd, nullptr, 0, nullptr, nullptr);
}

QZ_EXPORT int QZDecompressFileToFile(int inputFd, int outputFd) {
  return QZProcessInput(kZipExpand, 0, inputFd, outputFd, nullptr, 0, nullptr, nullptr);
}

}  // extern "C"
