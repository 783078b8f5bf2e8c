/*
 * QZFILE: opening, the read buffer with pushback, the write queue, the
 * size limit and the sticky error.
 */
#include "core/qzfile.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/codeset.h"
#include "runtime/regular_file.h"

namespace {

// Implements a buffered file handle over a POSIX descriptor. Small writes are copied into a queue
// of pieces, which Flush joins and hands to LowWrite; large ones flush the queue and then go
// straight to LowWrite. Reads flush the queue first and then take bytes from a buffer that Fill
// refills. The handle's position counts what the caller has read or written, while the descriptor
// may be further on because of read-ahead, so writes and seeks start from the tracked position.
// The first failure is not returned at once everywhere: it stays in the error field until
// QZclearerr or QZrewind clears it.
constexpr size_t kQueueLimit = 16384;
constexpr int64_t kLargestFile = 0x7FFFFFFF;
// Largest single write call, 268435456 bytes; LowWrite loops over longer data.
constexpr size_t kChunk = 0x10000000;

bool Valid(QZFILE *file) {
  if (file != nullptr && file->tag == kQZFileTag) return true;
  errno = EBADF;
  return false;
}

// calloc leaves the queue, the read buffer count, the position and the error at zero, so only the
// other fields are set. The descriptor stays the caller's to close when this returns null.
QZFILE *NewHandle(int fd, bool append) {
  auto *file = static_cast<QZFILE *>(std::calloc(1, sizeof(QZFILE)));
  if (file == nullptr) return nullptr;
  file->tag = kQZFileTag;
  file->readPosition = file->buffer;
  file->descriptor = fd;
  file->append = append ? 1 : 0;
  return file;
}

/* Writes `length` bytes at the tracked position (or the end in append
 * mode) unless the file would pass 2^31 - 1 bytes. */
void LowWrite(QZFILE *file, const char *data, uint64_t length) {
  // Append mode looks up the end before each write, because QZfopen does not pass O_APPEND.
  // Otherwise the seek undoes any read-ahead. A descriptor that cannot seek, such as a pipe, ends
  // here with the error of lseek.
  off_t at = file->append ? lseek(file->descriptor, 0, SEEK_END)
                          : lseek(file->descriptor, static_cast<off_t>(file->position), SEEK_SET);
  if (at < 0) {
    file->error = errno;
    return;
  }
  file->position = at;
  // Checked before the first byte goes out, so a block that is too long is refused whole. At
  // position 2147483000, 1000 more bytes would end at 2147484000, above 2147483647, and nothing is
  // written.
  if (file->position + static_cast<int64_t>(length) > kLargestFile) {
    file->error = EFBIG;
    return;
  }
  while (length > 0) {
    size_t chunk = length > kChunk ? kChunk : static_cast<size_t>(length);
    ssize_t written = QZWriteNoSignal(file->descriptor, data, chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in for it; retrying instead could loop
      // without end.
      file->error = written < 0 ? errno : EIO;
      return;
    }
    // Advances by what was really written, so after a failure midway the position still matches
    // the bytes in the file.
    file->position += written;
    data += written;
    length -= static_cast<uint64_t>(written);
  }
}

uint64_t QueuedBytes(const QZFILE *file) {
  uint64_t total = 0;
  for (int i = 0; i < file->pieceCount; ++i) total += file->pieces[i].length;
  return total;
}

int Flush(QZFILE *file) {
  uint64_t total = QueuedBytes(file);
  if (total == 0) {
    for (int i = 0; i < file->pieceCount; ++i) std::free(file->pieces[i].data);
    file->pieceCount = 0;
    return 0;
  }
  // Joining the pieces gives LowWrite one block, so the size limit is judged for the whole queue
  // at once.
  char *joined = static_cast<char *>(std::malloc(static_cast<size_t>(total)));
  if (joined == nullptr) {
    file->error = ENOMEM;
    return -1;
  }
  size_t at = 0;
  for (int i = 0; i < file->pieceCount; ++i) {
    std::memcpy(joined + at, file->pieces[i].data, static_cast<size_t>(file->pieces[i].length));
    at += static_cast<size_t>(file->pieces[i].length);
  }
  LowWrite(file, joined, total);
  // Read-ahead bytes are dropped, since the write moved the position; the next Fill reads from
  // where the write ended. The pieces are freed even when the write failed, so queued text is not
  // tried again.
  file->available = 0;
  for (int i = 0; i < file->pieceCount; ++i) {
    std::free(file->pieces[i].data);
    file->pieces[i] = {nullptr, 0};
  }
  file->pieceCount = 0;
  std::free(joined);
  return file->error != 0 ? -1 : 0;
}

/* Refills the read buffer when it is empty: false at end of file or on an
 * error. */
bool Fill(QZFILE *file) {
  // Unread bytes, pushed-back ones included, are used up before the descriptor is read again.
  if (file->available > 0) return true;
  ssize_t got;
  do {
    got = read(file->descriptor, file->buffer, sizeof(file->buffer));
  } while (got < 0 && errno == EINTR);
  file->readPosition = file->buffer;
  if (got == 0) {
    file->endOfFile = 1;
    return false;
  }
  if (got < 0) {
    file->error = errno;
    return false;
  }
  file->available = static_cast<int32_t>(got);
  return true;
}

}  // namespace

QZFILE *QZfopen(const char *path, const char *mode) {
  if (path == nullptr || mode == nullptr) {
    errno = EINVAL;
    return nullptr;
  }
  // An empty mode leaves rest on the terminator and falls to the read-only default. A 'b' is
  // skipped only directly after the letter, yet both "rb+" and "r+b" give plus: in the second the
  // '+' is met first.
  const char *rest = mode + (*mode != '\0' ? 1 : 0);
  if (*rest == 'b') ++rest;
  bool plus = *rest == '+';
  int flags;
  bool append = false;
  switch (*mode) {
    case 'w':
      flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT;
      append = true;
      break;
    case 'r':
      flags = plus ? O_RDWR : O_RDONLY;
      break;
    default:
      flags = O_RDONLY;
      break;
  }
  // New files get 0666 before the umask: documents are data, not programs.
  // A FIFO or a device would hold the open (or every later read) for ever:
  // only a regular file is kept, and it blocks as usual once it is one.
  int fd = qz::KeepRegularFile(open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666));
  if (fd < 0) return nullptr;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  QZFILE *file = NewHandle(fd, append);
  if (file == nullptr) {
    close(fd);
    // Set after close, which may change errno itself.
    errno = ENOMEM;
  }
  return file;
}

// stat follows symbolic links, so a link is judged by its target. A directory counts as special; a
// path that cannot be examined does not.
bool QZNamesSpecialFile(const char *path) {
  struct stat info;
  return path != nullptr && stat(path, &info) == 0 && !S_ISREG(info.st_mode);
}

bool QZSystemIdNamesSpecialFile(const char *systemId) {
  if (systemId == nullptr) return false;
  constexpr char kFile[] = "file://";
  if (strncasecmp(systemId, kFile, sizeof kFile - 1) == 0) {
    systemId += sizeof kFile - 1;
    if (strncasecmp(systemId, "localhost/", 10) == 0) systemId += 9;
  }
  return QZNamesSpecialFile(systemId);
}

ssize_t QZWriteNoSignal(int fd, const void *data, size_t length) {
  // SIGPIPE goes to the writing thread: hold it back around the write and
  // take away the one this write raised, unless one was pending already.
  sigset_t pipe, old, pending;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigemptyset(&pending);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  sigpending(&pending);
  bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t written = write(fd, data, length);
  if (written < 0 && errno == EPIPE && !wasPending) {
    int error = errno;
    const struct timespec now = {0, 0};
    // The zero timeout makes this collect a pending signal without waiting. It must happen before
    // the old mask returns, or the signal would be delivered at that moment.
    while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
    }
    errno = error;
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return written;
}

// Of the mode only an 'a' matters; how the descriptor may be used was settled when it was opened.
// On success QZfclose will close the descriptor, on failure it stays open with the caller.
QZFILE *QZfdopen(int fd, const char *mode) {
  bool append = mode != nullptr && mbstrchr(mode, 'a') != nullptr;
  QZFILE *file = NewHandle(fd, append);
  if (file == nullptr) errno = ENOMEM;
  return file;
}

int QZfclose(QZFILE *file) {
  if (!Valid(file)) return -1;
  int rc = Flush(file) == 0 ? 0 : -1;
  // Pieces remain only when Flush could not allocate its joined buffer; otherwise the count is
  // already 0. The handle is freed on every path below, so it must not be used again even after a
  // -1.
  for (int i = 0; i < file->pieceCount; ++i) std::free(file->pieces[i].data);
  if (close(file->descriptor) != 0) rc = -1;
  file->tag = 0;
  std::free(file);
  // Queued text that could not be written, or a failed close, is a lost
  // write: the caller hears of it.
  return rc;
}

size_t QZfread(void *dst, size_t size, size_t count, QZFILE *file) {
  if (!Valid(file)) return 0;
  if (size == 0) return 0;
  Flush(file);
  size_t wanted = size * count;
  // Division exposes a product that wrapped around, before it can be used as a length.
  if (count != 0 && wanted / count != size) return 0;
  size_t copied = 0;
  auto *out = static_cast<char *>(dst);
  while (copied < wanted) {
    if (!Fill(file)) {
      if (file->error != 0) return 0;
      break;
    }
    size_t take = static_cast<size_t>(file->available);
    if (take > wanted - copied) take = wanted - copied;
    std::memcpy(out + copied, file->readPosition, take);
    file->readPosition += take;
    file->available -= static_cast<int32_t>(take);
    file->position += static_cast<int64_t>(take);
    copied += take;
  }
  // Counts whole items only: with size 4 and 10 bytes left in the file, all 10 are copied and 2 is
  // returned.
  return copied / size;
}

int QZfgetc(QZFILE *file) {
  if (!Valid(file)) return -1;
  Flush(file);
  if (!Fill(file)) return -1;
  // The unsigned char keeps a 0xFF byte as 255, distinct from the -1 that marks the end or an
  // error.
  unsigned char c = static_cast<unsigned char>(*file->readPosition++);
  --file->available;
  ++file->position;
  return c;
}

char *QZfgets(char *dst, int n, QZFILE *file) {
  if (!Valid(file) || dst == nullptr || n <= 1) return nullptr;
  Flush(file);
  int used = 0;
  while (used < n - 1) {
    if (!Fill(file)) break;
    int room = n - 1 - used;
    int take = file->available < room ? file->available : room;
    const void *newline = std::memchr(file->readPosition, '\n', static_cast<size_t>(take));
    // Cuts the copy just after the newline, which is kept in the result. With n = 5 and "ab\ncd"
    // buffered, take starts at 4, the newline is at offset 2, and 3 bytes are copied.
    if (newline != nullptr) take = static_cast<int>(static_cast<const char *>(newline) - file->readPosition) + 1;
    std::memcpy(dst + used, file->readPosition, static_cast<size_t>(take));
    file->readPosition += take;
    file->available -= take;
    file->position += take;
    used += take;
    if (newline != nullptr) break;
  }
  dst[used] = '\0';
  // A last line without a newline is still returned; null means that nothing was read at all.
  return used > 0 ? dst : nullptr;
}

int QZungetc(int c, QZFILE *file) {
  if (!Valid(file)) return -1;
  // With nothing unread the whole buffer is free, so pushing back starts from its end and moves
  // down. Otherwise there is room only for as many bytes as were already taken from the front. The
  // file itself is not changed.
  if (file->available == 0) file->readPosition = file->buffer + sizeof(file->buffer);
  if (file->readPosition <= file->buffer) return -1;
  *--file->readPosition = static_cast<char>(c);
  ++file->available;
  file->endOfFile = 0;
  --file->position;
  return c;
}

size_t QZfwrite(const void *src, size_t size, size_t count, QZFILE *file) {
  if (!Valid(file)) return 0;
  if (size == 0) return 0;
  size_t total = size * count;
  if (count != 0 && total / count != size) {
    file->error = EFBIG;
    return 0;
  }
  // A queued write reports count although nothing has reached the file yet; a failure then shows
  // up in a later call.
  if (total < kQueueLimit) {
    if (total == 0) return count;
    char *piece = static_cast<char *>(std::malloc(total));
    if (piece == nullptr) {
      file->error = ENOMEM;
      return 0;
    }
    std::memcpy(piece, src, total);
    file->pieces[file->pieceCount++] = {piece, total};
    // Flushes once the piece table is full or the queue reaches 16384 bytes: 10000 bytes followed
    // by 7000 make 17000 and go out together.
    if (file->pieceCount == kQZFilePieces || QueuedBytes(file) > kQueueLimit - 1) Flush(file);
  } else {
    // Earlier queued text must go out first, or the large block would land ahead of it.
    Flush(file);
    if (file->error != 0) return 0;
    LowWrite(file, static_cast<const char *>(src), total);
  }
  return file->error != 0 ? 0 : count;
}

int QZfprintf(QZFILE *file, const char *format, ...) {
  if (!Valid(file)) return 0;
  char small[16384];
  va_list args;
  va_start(args, format);
  int length = vsnprintf(small, sizeof(small), format, args);
  va_end(args);
  if (length <= 0) return length;
  char *text = small;
  // vsnprintf returns the length without the terminator, so a text of exactly 16384 bytes does not
  // fit either. The arguments were used up by the first pass and are started again for the second.
  if (static_cast<size_t>(length) >= sizeof(small)) {
    text = static_cast<char *>(std::malloc(static_cast<size_t>(length) + 1));
    if (text == nullptr) return 0;
    va_start(args, format);
    vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
    va_end(args);
  }
  size_t written = QZfwrite(text, 1, static_cast<size_t>(length), file);
  if (text != small) std::free(text);
  return written == static_cast<size_t>(length) ? length : 0;
}

int QZfputc(int c, QZFILE *file) {
  char byte = static_cast<char>(c);
  return QZfwrite(&byte, 1, 1, file) == 1 ? c : -1;
}

int QZfputs(const char *s, QZFILE *file) {
  size_t length = std::strlen(s);
  // Without this branch an empty text on an invalid handle would look like success, since the 0
  // from QZfwrite would equal the length.
  if (length == 0) return Valid(file) ? 0 : -1;
  return QZfwrite(s, 1, length, file) == length ? static_cast<int>(length) : -1;
}

int QZfflush(QZFILE *file) {
  if (!Valid(file)) return -1;
  Flush(file);
  return file->error != 0 ? -1 : 0;
}

long QZftell(QZFILE *file) {
  if (!Valid(file)) return -1;
  // Queued bytes do not count in the position until written: after 100 queued bytes on a new file
  // it is still 0, and the flush makes it 100.
  Flush(file);
  return static_cast<long>(file->position);
}

int QZfseek(QZFILE *file, long offset, int whence) {
  if (!Valid(file)) return -1;
  Flush(file);
  off_t target;
  if (whence == SEEK_SET || whence == SEEK_END) {
    target = lseek(file->descriptor, static_cast<off_t>(offset), whence);
  } else {
    // Any other whence is taken as relative to the caller's position, not the descriptor's. If a
    // refill took 40 bytes and the caller has read 10, an offset of 5 leads to 15, not 45.
    target = lseek(file->descriptor, static_cast<off_t>(file->position + offset), SEEK_SET);
  }
  if (target < 0) return -1;
  file->endOfFile = 0;
  file->available = 0;
  file->readPosition = file->buffer;
  file->position = target;
  return 0;
}

// Unlike QZfseek, this also clears the sticky error.
void QZrewind(QZFILE *file) {
  if (!Valid(file)) return;
  Flush(file);
  QZfseek(file, 0, SEEK_SET);
  file->endOfFile = 0;
  file->error = 0;
}

int QZfeof(QZFILE *file) {
  if (!Valid(file)) return 0;
  Flush(file);
  // The flag is set only when a read finds nothing more, so it is still 0 just after the last byte
  // was taken.
  return file->endOfFile;
}

// Returns the stored errno value itself, such as EFBIG, or 0 when there is none.
int QZferror(QZFILE *file) {
  if (!Valid(file)) return -1;
  return file->error;
}

void QZclearerr(QZFILE *file) {
  if (!Valid(file)) return;
  file->error = 0;
  file->endOfFile = 0;
}

// Tests the tag itself instead of calling Valid, so errno is left alone.
int QZfileno(QZFILE *file) {
  if (file == nullptr || file->tag != kQZFileTag) return -1;
  return file->descriptor;
}
