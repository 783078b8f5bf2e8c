/*
 * The check every file the library opens by a given name goes through: the
 * callers open without blocking (files to read through the openers below),
 * most with O_NOFOLLOW, and keep the descriptor only when it is a
 * regular file that meets their further demands (one link; private to the
 * effective user; a size limit). Anything else (a FIFO, a device, a file
 * others could have planted or read) is closed again.
 */
#ifndef QZ_RUNTIME_REGULAR_FILE_H
#define QZ_RUNTIME_REGULAR_FILE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qz {

struct FileDemands {
  bool singleLink;    /* exactly one link */
  bool privateOwner;  /* owned by the effective user, no group or other bits */
  off_t maxSize;      /* largest size kept; -1 for any */
};

constexpr FileDemands kAnyRegularFile = {false, false, -1};

/* `fd` when it names a regular file that meets `demands`; otherwise the
 * descriptor is closed and the result is -1 with errno set (EINVAL when the
 * file was refused). A negative `fd` (a failed open) passes through with its
 * errno. */
inline int KeepRegularFile(int fd, const FileDemands &demands = kAnyRegularFile) {
  if (fd < 0) return fd;
  struct stat st;
  int error = 0;
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode) || (demands.singleLink && st.st_nlink != 1) ||
             (demands.privateOwner && (st.st_uid != geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)) ||
             (demands.maxSize >= 0 && st.st_size > demands.maxSize)) {
    error = EINVAL;
  }
  if (error == 0) return fd;
  close(fd);
  errno = error;
  return -1;
}

/* Opens `path` for reading without waiting on it (a FIFO or a device given
 * as a file name must not stall the caller) and keeps it only when it is a
 * regular file that meets `demands`; the descriptor then blocks as usual.
 * -1 with errno as KeepRegularFile. */
inline int OpenRegularFileToRead(const char *path, const FileDemands &demands = kAnyRegularFile) {
  int fd = KeepRegularFile(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY), demands);
  if (fd >= 0) {
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  return fd;
}

/* The same as a stream opened with `mode` ("r" or "rb"); null with errno. */
inline FILE *FopenRegularFileToRead(const char *path, const char *mode = "r") {
  int fd = OpenRegularFileToRead(path);
  if (fd < 0) return nullptr;
  FILE *file = fdopen(fd, mode);
  if (file == nullptr) {
    int error = errno;
    close(fd);
    errno = error;
  }
  return file;
}

}  // namespace qz

#endif
