/*
 * QZFILE: the XML library's buffered file layer over POSIX descriptors.
 *
 * The operations mirror stdio by name and argument order. Reads go through
 * a 4096-byte buffer; small writes are copied into a queue of up to ten
 * pieces and reach the descriptor in one write; files never grow beyond
 * 2^31 - 1 bytes (error 27, EFBIG); each handle keeps a sticky error.
 */
#ifndef QZXML_CORE_QZFILE_H
#define QZXML_CORE_QZFILE_H

#include <cstddef>
#include <cstdint>

#include <sys/types.h>

#include "qzapi_types.h"

constexpr uint32_t kQZFileTag = 0xC0FFEE11u;
constexpr int kQZFilePieces = 10;
constexpr int kQZFileBufferSize = 4096;

struct QZFILE {
  uint32_t tag;
  int32_t available;
  char *readPosition;
  int64_t position;
  struct {
    char *data;
    uint64_t length;
  } pieces[kQZFilePieces];
  int descriptor;
  int error;
  int pieceCount;
  unsigned char append;
  unsigned char endOfFile;
  char buffer[kQZFileBufferSize];
};

QZ_BEGIN_DECLS
QZ_EXPORT QZFILE *QZfopen(const char *path, const char *mode);
QZ_EXPORT QZFILE *QZfdopen(int fd, const char *mode);
QZ_EXPORT int QZfclose(QZFILE *file);
QZ_EXPORT size_t QZfread(void *dst, size_t size, size_t count, QZFILE *file);
QZ_EXPORT int QZfgetc(QZFILE *file);
QZ_EXPORT char *QZfgets(char *dst, int n, QZFILE *file);
QZ_EXPORT int QZungetc(int c, QZFILE *file);
QZ_EXPORT size_t QZfwrite(const void *src, size_t size, size_t count, QZFILE *file);
QZ_EXPORT int QZfprintf(QZFILE *file, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
QZ_EXPORT int QZfputc(int c, QZFILE *file);
QZ_EXPORT int QZfputs(const char *s, QZFILE *file);
QZ_EXPORT int QZfflush(QZFILE *file);
QZ_EXPORT long QZftell(QZFILE *file);
QZ_EXPORT int QZfseek(QZFILE *file, long offset, int whence);
QZ_EXPORT void QZrewind(QZFILE *file);
QZ_EXPORT int QZfeof(QZFILE *file);
QZ_EXPORT int QZferror(QZFILE *file);
QZ_EXPORT void QZclearerr(QZFILE *file);
QZ_EXPORT int QZfileno(QZFILE *file);

/* write(2) that never raises SIGPIPE: a reader that has gone is the error
 * EPIPE (-1), on sockets and pipes alike. */
/* True when `path` names something other than a regular file (a FIFO, a
 * device, a socket, a folder): reading it could wait for ever. A name
 * that names nothing is false; its reader reports it. */
QZ_EXPORT bool QZNamesSpecialFile(const char *path);
/* The same for a system identifier: a plain path or a "file:" URL. */
QZ_EXPORT bool QZSystemIdNamesSpecialFile(const char *systemId);

QZ_EXPORT ssize_t QZWriteNoSignal(int fd, const void *data, size_t length);
QZ_END_DECLS

#endif
