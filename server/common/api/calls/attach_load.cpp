/*
 * Attachments of entry writes: a value that names a file or carries bytes
 * is read and compressed into the working copy, so that an attachment
 * always travels as a buffer in the compressed-data format (or raw when
 * compression does not work) with its original size beside it.
 *
 * A file is read whole or not at all: one that cannot be opened, is not a
 * regular file, cannot be read, changes size while it is read or is larger
 * than an attachment size can state gives an ERROR and leaves the copy as
 * it was, so nothing half-read is sent.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/entry_values.h"
#include "qzapi_crypto.h"
#include "qzapi_status.h"

namespace qz::calls {
namespace {

constexpr uint32_t kHeaderLengthOffset = 4; /* uncompressed length, little-endian */

void (*gReadHook)(const char *name) = nullptr;

int Fail(QZStatusList *status, QZLong32 message, const char *appended = nullptr) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, appended);
}

QZAttachStruct *AttachOf(QzFieldValueStruct *pair) {
  return reinterpret_cast<QZAttachStruct *>(pair->value.QzValueStruct_u.attachVal);
}

/* The copy's locator before it is refilled: its file name or buffer goes. */
void ClearLocator(QZAttachStruct *attach) {
  if (attach->loc.locType == QZ_LOC_FILENAME) {
    std::free(attach->loc.u.filename);
  } else if (attach->loc.locType == QZ_LOC_BUFFER) {
    std::free(attach->loc.u.buf.buffer);
  }
  std::memset(&attach->loc, 0, sizeof attach->loc);
}

void SetBuffer(QZAttachStruct *attach, unsigned char *bytes, QZULong32 size, QZLong32 origSize) {
  ClearLocator(attach);
  attach->loc.locType = QZ_LOC_BUFFER;
  attach->loc.u.buf.buffer = bytes;
  attach->loc.u.buf.bufSize = size;
  attach->origSize = origSize;
  attach->compSize = static_cast<QZLong32>(size);
}

void SetEmpty(QZAttachStruct *attach) {
  ClearLocator(attach);
  attach->origSize = 0;
  attach->compSize = 0;
}

/* Reads exactly `size` bytes from the start; -1 on a read error, else the
 * count read (less than `size` when the file ended early). */
int64_t ReadAll(int fd, unsigned char *out, uint64_t size) {
  if (lseek(fd, 0, SEEK_SET) < 0) return -1;
  uint64_t done = 0;
  while (done < size) {
    ssize_t got = read(fd, out + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<uint64_t>(got);
  }
  return static_cast<int64_t>(done);
}

bool SizeStill(int fd, off_t size) {
  struct stat st;
  return fstat(fd, &st) == 0 && st.st_size == size;
}

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

int LoadFile(const char *name, QZLong32 callerOrigSize, QZAttachStruct *attach,
             QZStatusList *status) {
  Fd file{name != nullptr ? open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY) : -1};
  if (file.fd < 0) return Fail(status, QZ_MSG_FILE_NOT_OPENED, name);
  struct stat st;
  if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) return Fail(status, QZ_MSG_FILE_NOT_READ, name);
  const off_t size = st.st_size;
  if (size > INT32_MAX) return Fail(status, QZ_MSG_BAD_DATA_SIZE, name);
  if (size == 0) {
    SetEmpty(attach);
    return 0;
  }
  if (gReadHook != nullptr) gReadHook(name);

  unsigned char *out = nullptr;
  QZULong32 outLength = 0;
  if (callerOrigSize != 0 && callerOrigSize < size) {
    /* Only the first origSize bytes are sent. */
    auto *bytes = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(callerOrigSize)));
    if (bytes == nullptr) return Fail(status, QZ_MSG_NO_MEMORY);
    int64_t got = ReadAll(file.fd, bytes, static_cast<uint64_t>(callerOrigSize));
    if (got != callerOrigSize || !SizeStill(file.fd, size)) {
      std::free(bytes);
      return Fail(status, QZ_MSG_FILE_NOT_READ, name);
    }
    if (QZCompressMemToMem(0, bytes, static_cast<QZULong32>(got), &out, &outLength) == 0) {
      std::free(bytes);
      SetBuffer(attach, out, outLength, callerOrigSize);
    } else {
      SetBuffer(attach, bytes, static_cast<QZULong32>(got), callerOrigSize);
    }
    return 0;
  }

  if (lseek(file.fd, 0, SEEK_SET) == 0 &&
      QZCompressFileToMem(0, file.fd, &out, &outLength) == 0) {
    /* The block states how many bytes went in: the whole file, unless it
     * changed while it was read. */
    uint32_t inBlock = 0;
    if (outLength >= kHeaderLengthOffset + 4) {
      for (int i = 3; i >= 0; --i) inBlock = (inBlock << 8) | out[kHeaderLengthOffset + i];
    }
    if (inBlock != static_cast<uint64_t>(size) || !SizeStill(file.fd, size)) {
      std::free(out);
      return Fail(status, QZ_MSG_FILE_NOT_READ, name);
    }
    SetBuffer(attach, out, outLength, static_cast<QZLong32>(size));
    return 0;
  }
  auto *bytes = static_cast<unsigned char *>(qz::Malloc(static_cast<size_t>(size)));
  if (bytes == nullptr) return Fail(status, QZ_MSG_NO_MEMORY);
  int64_t got = ReadAll(file.fd, bytes, static_cast<uint64_t>(size));
  if (got != size || !SizeStill(file.fd, size)) {
    std::free(bytes);
    return Fail(status, QZ_MSG_FILE_NOT_READ, name);
  }
  SetBuffer(attach, bytes, static_cast<QZULong32>(size), static_cast<QZLong32>(size));
  return 0;
}

int LoadBuffer(const QZBufStruct &from, QZAttachStruct *attach, QZStatusList *status) {
  if (from.buffer == nullptr || from.bufSize == 0) {
    SetEmpty(attach);
    return 0;
  }
  if (from.bufSize > INT32_MAX) return Fail(status, QZ_MSG_BAD_DATA_SIZE);
  const auto origSize = static_cast<QZLong32>(from.bufSize);
  unsigned char *out = nullptr;
  QZULong32 outLength = 0;
  if (QZCompressMemToMem(0, from.buffer, from.bufSize, &out, &outLength) == 0) {
    SetBuffer(attach, out, outLength, origSize);
    return 0;
  }
  auto *raw = static_cast<unsigned char *>(qz::MemDup(from.buffer, from.bufSize));
  if (raw == nullptr) return Fail(status, QZ_MSG_NO_MEMORY);
  SetBuffer(attach, raw, from.bufSize, origSize);
  return 0;
}

}  // namespace

void SetAttachReadHookForTest(void (*hook)(const char *name)) { gReadHook = hook; }

int LoadAttachIntoFieldValue(const QZFieldValueStruct *caller, QzFieldValueStruct *copy,
                             QZStatusList *status) {
  if (caller == nullptr || copy == nullptr) return 0;
  if (caller->value.dataType != QZ_DATA_TYPE_ATTACH || caller->value.u.attachVal == nullptr ||
      copy->value.dataType != QZ_DATA_TYPE_ATTACH || AttachOf(copy) == nullptr) {
    return 0;
  }
  const QZAttachStruct &from = *caller->value.u.attachVal;
  QZAttachStruct *attach = AttachOf(copy);
  if (from.origSize < 0) return Fail(status, QZ_MSG_BAD_DATA_SIZE);
  switch (from.loc.locType) {
    case QZ_LOC_FILENAME:
      return LoadFile(from.loc.u.filename, from.origSize, attach, status);
    case QZ_LOC_BUFFER:
      return LoadBuffer(from.loc.u.buf, attach, status);
    case 0:
      SetEmpty(attach);
      return 0;
    default:
      return Fail(status, QZ_MSG_BAD_LOCATION_TYPE);
  }
}

int LoadAttachIntoFieldList(const QZFieldValueList *caller, QzFieldValueList *copy,
                            QZStatusList *status) {
  if (caller == nullptr || copy == nullptr) return 0;
  const uint32_t n = caller->numItems < copy->QzFieldValueList_len ? caller->numItems
                                                                    : copy->QzFieldValueList_len;
  for (uint32_t i = 0; i < n; ++i) {
    int rc = LoadAttachIntoFieldValue(&caller->fieldValueList[i], &copy->QzFieldValueList_val[i],
                                      status);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace qz::calls
