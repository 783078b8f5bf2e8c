/*
 * The seven output channels through which every line of the driver goes,
 * the quiet bits that silence them, and the thread's own output file
 * ("oout", "cout") under the result directory. A thread's result lines are
 * gathered in its control block and reach the output file in one write per
 * command (see DriverFlushResults); every other channel hands them on
 * before it writes, so the order of the lines never changes.
 */
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "driver.h"

namespace {

/* The calling thread's output file; standard output for a thread without a
 * control block. */
FILE *OutputOf(const ThreadControlBlock *tcb) {
  return tcb != nullptr && tcb->outputFile != nullptr ? tcb->outputFile : stdout;
}

FILE *ThreadOutput() { return OutputOf(GetThreadControlBlockPtr()); }

bool Interactive() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  return tcb != nullptr && tcb->interactive != 0;
}

void Flush(ThreadControlBlock *tcb) {
  fwrite(tcb->resultBuffer, 1, tcb->resultUsed, OutputOf(tcb));
  tcb->resultUsed = 0;
}

/* Adds `length` bytes of `text` to the thread's gathered lines; a text
 * longer than the buffer goes straight after what was gathered. */
void Gather(ThreadControlBlock *tcb, const char *text, size_t length) {
  if (length > kResultBufferSize - tcb->resultUsed) {
    Flush(tcb);
    if (length > kResultBufferSize) {
      fwrite(text, 1, length, OutputOf(tcb));
      return;
    }
  }
  memcpy(tcb->resultBuffer + tcb->resultUsed, text, length);
  tcb->resultUsed += static_cast<uint32_t>(length);
}

/* A formatted line: into the gathered lines when it fits, else written
 * after them. */
void GatherFormatted(ThreadControlBlock *tcb, const char *format, va_list args) {
  va_list again;
  va_copy(again, args);
  size_t room = kResultBufferSize - tcb->resultUsed;
  int length = vsnprintf(tcb->resultBuffer + tcb->resultUsed, room, format, args);
  if (length >= 0 && static_cast<size_t>(length) < room) {
    tcb->resultUsed += static_cast<uint32_t>(length);
  } else {
    Flush(tcb);
    vfprintf(OutputOf(tcb), format, again);
  }
  va_end(again);
}

}  // namespace

void DriverFlushGathered(ThreadControlBlock *tcb) { Flush(tcb); }

void DriverPrintResult(const char *format, ...) {
  if ((gQuietMode & kQuietResults) != 0) return;
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  /* Most lines are fixed texts: taken as they are, without the format
   * machinery. */
  bool fixed = strchr(format, '%') == nullptr;
  if (tcb != nullptr && fixed) {
    Gather(tcb, format, strlen(format));
    return;
  }
  va_list args;
  va_start(args, format);
  if (tcb != nullptr) {
    GatherFormatted(tcb, format, args);
  } else if (fixed) {
    fputs(format, stdout);
  } else {
    vfprintf(stdout, format, args);
  }
  va_end(args);
}

void DriverPutResultTexts(const ResultText *texts, size_t count) {
  if ((gQuietMode & kQuietResults) != 0) return;
  /* The usual line, which fits after what was gathered, was copied by
   * DriverPutResult: here piece by piece. */
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  for (size_t i = 0; i < count; ++i) {
    if (texts[i].length == 0) continue;
    if (tcb != nullptr) {
      Gather(tcb, texts[i].text, texts[i].length);
    } else {
      fwrite(texts[i].text, 1, texts[i].length, stdout);
    }
  }
}

void DriverPrintResultHeader(const char *callName) {
  DriverPutResult("\n   ", callName != nullptr ? callName : "", "  results\n");
}

namespace {

/* The block whose gathered lines go to standard output, where headers and
 * prompts go too: they join the lines in order. Null when the thread's
 * output goes elsewhere. */
ThreadControlBlock *GatheringStdout() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  return tcb != nullptr && OutputOf(tcb) == stdout ? tcb : nullptr;
}

void WriteStdout(const char *text, size_t length) {
  if (length == 0) return;
  ThreadControlBlock *tcb = GatheringStdout();
  if (tcb != nullptr) {
    Gather(tcb, text, length);
  } else {
    fwrite(text, 1, length, stdout);
  }
}

}  // namespace

void DriverWriteHeader(const char *text, size_t length) {
  WriteStdout(text, length);
  WriteStdout("\n", 1);
}

void DriverPrintPrompt(const char *format, ...) {
  if ((gQuietMode & kQuietPrompts) != 0 || !Interactive()) return;
  va_list args;
  va_start(args, format);
  ThreadControlBlock *tcb = GatheringStdout();
  if (tcb != nullptr) {
    GatherFormatted(tcb, format, args);
  } else {
    vfprintf(stdout, format, args);
  }
  va_end(args);
}

void DriverWritePromptText(const char *text, size_t length) { WriteStdout(text, length); }

void DriverPrintMenu(const char *text) {
  if ((gQuietMode & kQuietMenu) != 0) return;
  DriverFlushResults();
  fputs(text != nullptr ? text : "", stdout);
}

void DriverPrintError(const char *format, ...) {
  if ((gQuietMode & kQuietErrors) != 0) return;
  DriverFlushResults();
  va_list args;
  va_start(args, format);
  vfprintf(ThreadOutput(), format, args);
  va_end(args);
}

void DriverPrintWarning(const char *format, ...) {
  if ((gQuietMode & kQuietWarnings) != 0) return;
  DriverFlushResults();
  va_list args;
  va_start(args, format);
  vfprintf(ThreadOutput(), format, args);
  va_end(args);
}

void DriverPrintMallocCallError(const char *callName) {
  DriverPrintError("**** malloc failure for QZ%s call ****\n", callName != nullptr ? callName : "");
}

void PrintAuxillaryStatus() {}

void BuildOutputPath(const char *name, char *path, size_t size) {
  char full[2 * kArgumentSize + kLineSize];
  if (gResultDir[0] == '\0') {
    snprintf(full, sizeof full, "%s", name);
  } else {
    snprintf(full, sizeof full, "%s/%s", gResultDir, name);
  }
  full[254] = '\0';
  CopyField(path, size, full);
}

namespace {

/* Why an opened file is not one the driver may write over, or null. */
const char *NotPrivate(const struct stat &info, char *text, size_t size) {
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  if (info.st_nlink != 1) return "it has more than one link";
  if (info.st_uid != geteuid()) {
    snprintf(text, size, "it is owned by user %u, not by this user (%u)", static_cast<unsigned>(info.st_uid),
             static_cast<unsigned>(geteuid()));
    return text;
  }
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    snprintf(text, size, "group or others have permissions on it (mode %04o; the driver's files are 0600)",
             static_cast<unsigned>(info.st_mode & 07777));
    return text;
  }
  return nullptr;
}

}  // namespace

FILE *CreatePrivateFile(const char *path) {
  /* Never through a link, and without waiting on a FIFO; the file is
   * emptied only once it is known to be the user's own. A refusal says
   * why on the error channel, before the caller's own message. */
  int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    int error = errno;
    DriverPrintError(" **** %s: %s\n", path, error == ELOOP ? "it is a symbolic link" : strerror(error));
    return nullptr;
  }
  struct stat info;
  char text[128];
  const char *why = fstat(fd, &info) != 0 ? strerror(errno) : NotPrivate(info, text, sizeof text);
  int flags = why == nullptr ? fcntl(fd, F_GETFL) : -1;
  if (why == nullptr && (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ftruncate(fd, 0) != 0)) {
    why = strerror(errno);
  }
  if (why != nullptr) {
    DriverPrintError(" **** %s: %s\n", path, why);
    close(fd);
    return nullptr;
  }
  FILE *file = fdopen(fd, "w");
  if (file == nullptr) close(fd);
  return file;
}

int OpenOutputFile() {
  char name[kLineSize];
  CopyField(name, sizeof name, GetChar("Filename of output file (): ", ""));
  if (name[0] == '\0') {
    DriverPrintWarning(" **** No filename specified so no change to output file\n");
    return 2;
  }
  if ((gQuietMode & kQuietResults) != 0) return 0;
  char path[256];
  BuildOutputPath(name, path, sizeof path);
  FILE *file = CreatePrivateFile(path);
  if (file == nullptr) {
    DriverPrintWarning(" **** File error during open of '%s'; no change to output file\n", path);
    return 2;
  }
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  DriverFlushResults();
  if (tcb->outputFile != stdout) fclose(tcb->outputFile);
  free(tcb->outputPath);
  tcb->outputFile = file;
  tcb->outputPath = strdup(path);
  return 0;
}

int CloseOutputFile() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb->outputFile == stdout) {
    DriverPrintWarning(" **** Output to stdout; cannot close stdout file\n");
    return 2;
  }
  DriverFlushResults();
  fclose(tcb->outputFile);
  tcb->outputFile = stdout;
  free(tcb->outputPath);
  tcb->outputPath = nullptr;
  return 0;
}

int OpenOutputCommand() { return OpenOutputFile(); }
int CloseOutputCommand() { return CloseOutputFile(); }
