/*
 * QZGetEntryBLOB: the contents of one attachment field, fetched in chunks
 * into a file or into memory. The first chunk opens with an 8-byte header
 * (a compressed flag and the total data length, both 32-bit, most
 * significant byte first); the data of all chunks follow. Plain data bound
 * for a file are written as they arrive; compressed data, and data bound
 * for memory, are gathered first. The server's announced length bounds
 * what is gathered (the buffer grows with the data, never ahead of them)
 * and must match what arrived; the number of replies is capped.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/entry_calls.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/catalog_messages.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "session/session_records.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_shared.h"

namespace qz::calls {

namespace {

constexpr QZULong32 kBlobHeaderSize = 8;

QZULong32 ReadBigEndian32(const unsigned char *p) {
  return (static_cast<QZULong32>(p[0]) << 24) | (static_cast<QZULong32>(p[1]) << 16) |
         (static_cast<QZULong32>(p[2]) << 8) | static_cast<QZULong32>(p[3]);
}

/* The data of one transfer as they arrive. */
struct BlobTransfer {
  bool started = false;
  bool compressed = false;
  QZULong32 announced = 0;
  QZULong32 received = 0;
  unsigned char *bytes = nullptr; /* gathered data, one spare byte kept */
  size_t capacity = 0;
  int fd = -1;

  ~BlobTransfer() {
    std::free(bytes);
    CloseFile();
  }
  void CloseFile() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  /* Appends `length` bytes, growing the buffer at most to the announced
   * length plus the spare byte. */
  bool Append(const unsigned char *data, QZULong32 length) {
    size_t need = static_cast<size_t>(received) + length + 1;
    if (need > capacity) {
      size_t grown = capacity < 4096 ? 4096 : capacity * 2;
      if (grown < need) grown = need;
      if (grown > static_cast<size_t>(announced) + 1) grown = static_cast<size_t>(announced) + 1;
      auto *p = static_cast<unsigned char *>(std::realloc(bytes, grown));
      if (p == nullptr) return false;
      bytes = p;
      capacity = grown;
    }
    std::memcpy(bytes + received, data, length);
    received += length;
    bytes[received] = 0;
    return true;
  }
};

int OpenForWriting(const char *name) {
  if (name == nullptr || *name == '\0') return -1;
  return open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

bool WriteAll(int fd, const unsigned char *data, size_t length) {
  while (length != 0) {
    ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool HasError(const QZStatusList *status) {
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    if (status->statusList[i].messageType >= QZ_MESSAGE_TYPE_ERROR) return true;
  }
  return false;
}

}  // namespace

}  // namespace qz::calls

using namespace qz::calls;

QZ_EXPORT int QZGetEntryBLOB(QZControlStruct *control, const char *schema,
                             const QZEntryIdList *entryId, QZInternalId fieldId, QZLocStruct *loc,
                             QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZGetEntryBLOB, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (!f.Check(ValidateQZEntryIdList(entryId, 0, status))) return f.Result();
    if (loc == nullptr || (loc->locType != QZ_LOC_FILENAME && loc->locType != QZ_LOC_BUFFER)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BAD_LOCATION_TYPE, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetEntryBLOB(schema, entryId, fieldId, loc);
    const bool toMemory = loc->locType == QZ_LOC_BUFFER;
    const char *fileName = toMemory ? nullptr : loc->u.filename;

    QzGetEntryBLOB12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    SessionControlBlock *session = f.Session();
    request.schema = const_cast<char *>(schema);
    request.entryId = qz::wire::WireEntryIds(entryId);
    request.id = fieldId;
    request.control.maxResponse = session->responseSize > 0 ? static_cast<uint32_t>(session->responseSize) : 0;

    BlobTransfer t;
    QzControlStruct12 last = {};
    bool done = false;
    bool failed = false;
    auto error = [&](QZLong32 message, const char *appended) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, appended);
      failed = true;
    };
    for (QZULong32 n = 0; !done; ++n) {
      if (n == ChunkReplyCap()) {
        error(QZ_MSG_CALL_FAILED, "the server did not end the transfer");
        break;
      }
      /* The data are bytes, never converted between code sets. */
      QZBoolean savedGuard = session->codec.byteGuard;
      session->codec.byteGuard = 1;
      auto *reply = f.Call<QzStatusBuffer12Out>(&request);
      session->codec.byteGuard = savedGuard;
      if (reply == nullptr) {
        t.CloseFile();
        return f.Fail(QZ_RETURN_ERROR);
      }
      request.control.requestId = reply->control.requestId;
      request.control.cacheId = reply->control.cacheId;
      MergeQZStatusLists(qz::wire::ApiStatus(&reply->status), status, status);
      last = reply->control;
      done = reply->control.done != 0;

      auto *data = reinterpret_cast<const unsigned char *>(reply->outputBuf_val);
      QZULong32 length = reply->outputBuf_len;
      if (length == 0) {
        /* A reply without data ends the transfer as failed; the server's
         * own message says why, else the loss is reported here. */
        if (!HasError(status)) error(QZ_MSG_DATA_NOT_DECODED, "a reply without data");
        failed = true;
        break;
      }
      if (!t.started) {
        if (length < kBlobHeaderSize) {
          error(QZ_MSG_DATA_NOT_DECODED, "attachment header");
          break;
        }
        t.started = true;
        t.compressed = ReadBigEndian32(data) != 0;
        t.announced = ReadBigEndian32(data + 4);
        data += kBlobHeaderSize;
        length -= kBlobHeaderSize;
        if (!t.compressed && !toMemory) {
          t.fd = OpenForWriting(fileName);
          if (t.fd < 0) {
            error(QZ_MSG_FILE_NOT_OPENED, fileName);
            break;
          }
        }
      }
      if (length > t.announced - t.received) {
        error(QZ_MSG_DATA_NOT_DECODED, "more data than announced");
        break;
      }
      if (t.compressed || toMemory) {
        if (!t.Append(data, length)) {
          error(QZ_MSG_NO_MEMORY, nullptr);
          break;
        }
      } else {
        if (!WriteAll(t.fd, data, length)) {
          error(QZ_MSG_FILE_NOT_WRITTEN, QZGetFileSystemErrorMessage(fileName));
          break;
        }
        t.received += length;
      }
      if (!done) ReleaseChunk(f, reply);
    }
    if (!failed && t.received != t.announced) error(QZ_MSG_DATA_NOT_DECODED, "fewer data than announced");

    ExpansionBudget budget(session, control->server);
    if (!failed && t.compressed && !budget.Take(t.bytes, t.received)) {
      error(QZ_MSG_EXPAND_FAILED, kExpansionTooLarge);
      failed = true;
    }
    if (!failed && t.compressed) {
      if (!toMemory) {
        t.fd = OpenForWriting(fileName);
        if (t.fd < 0) {
          error(QZ_MSG_FILE_NOT_OPENED, fileName);
        } else if (QZDecompressMemToFile(t.bytes, t.received, t.fd) != 0) {
          error(QZ_MSG_EXPAND_FAILED, nullptr);
        }
        std::free(t.bytes);
        t.bytes = nullptr;
        t.received = 0;
      } else {
        unsigned char *plain = nullptr;
        QZULong32 plainLength = 0;
        if (QZDecompressMemToMem(t.bytes, t.received, &plain, &plainLength) != 0) {
          error(QZ_MSG_EXPAND_FAILED, nullptr);
        } else {
          std::free(t.bytes);
          t.bytes = plain;
          t.received = plainLength;
        }
      }
    }
    t.CloseFile();
    if (toMemory) {
      if (done && !failed) {
        loc->u.buf.buffer = t.bytes;
        loc->u.buf.bufSize = t.bytes != nullptr ? t.received : 0;
        t.bytes = nullptr;
      } else {
        loc->u.buf.buffer = nullptr;
        loc->u.buf.bufSize = 0;
      }
    }
    f.Finish(last, nullptr);
    return f.End();
  });
}
