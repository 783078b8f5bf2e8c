/*
 * The seven output channels through which every line of the driver goes,
 * the quiet bits that silence them, and the thread's own output file
 * ("oout", "cout") under the result directory.
 */
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "driver.h"

namespace {

/* The calling thread's output file; standard output for a thread without a
 * control block. */
FILE *ThreadOutput() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  return tcb != nullptr && tcb->outputFile != nullptr ? tcb->outputFile : stdout;
}

bool Interactive() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  return tcb != nullptr && tcb->interactive != 0;
}

}  // namespace

void DriverPrintResult(const char *format, ...) {
  if ((gQuietMode & kQuietResults) != 0) return;
  FILE *out = ThreadOutput();
  /* Most lines are fixed texts: written as they are, without the format
   * machinery. */
  if (strchr(format, '%') == nullptr) {
    fputs(format, out);
    return;
  }
  va_list args;
  va_start(args, format);
  vfprintf(out, format, args);
  va_end(args);
}

void DriverPutResult(std::initializer_list<const char *> texts) {
  if ((gQuietMode & kQuietResults) != 0) return;
  /* The texts are gathered into one write; a text longer than the room
   * left goes after what was gathered. */
  char line[512];
  size_t used = 0;
  FILE *out = ThreadOutput();
  flockfile(out);
  for (const char *text : texts) {
    if (text == nullptr) continue;
    size_t length = strlen(text);
    if (used + length > sizeof line) {
      fwrite_unlocked(line, 1, used, out);
      used = 0;
    }
    if (length > sizeof line) {
      fwrite_unlocked(text, 1, length, out);
    } else {
      memcpy(line + used, text, length);
      used += length;
    }
  }
  if (used != 0) fwrite_unlocked(line, 1, used, out);
  funlockfile(out);
}

void DriverPutResultNumber(const char *label, long long value, const char *tail) {
  char digits[24];
  *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = '\0';
  DriverPutResult({label, " ", digits, tail});
}

void DriverPrintResultHeader(const char *callName) {
  DriverPutResult({"\n   ", callName != nullptr ? callName : "", "  results\n"});
}

void DriverPrintHeader(const char *text) {
  if ((gQuietMode & kQuietHeaders) != 0 || !Interactive()) return;
  fprintf(stdout, "%s\n", text != nullptr ? text : "");
}

void DriverPrintPrompt(const char *format, ...) {
  if ((gQuietMode & kQuietPrompts) != 0 || !Interactive()) return;
  va_list args;
  va_start(args, format);
  vfprintf(stdout, format, args);
  va_end(args);
}

void DriverPrintMenu(const char *text) {
  if ((gQuietMode & kQuietMenu) != 0) return;
  fputs(text != nullptr ? text : "", stdout);
}

void DriverPrintError(const char *format, ...) {
  if ((gQuietMode & kQuietErrors) != 0) return;
  va_list args;
  va_start(args, format);
  vfprintf(ThreadOutput(), format, args);
  va_end(args);
}

void DriverPrintWarning(const char *format, ...) {
  if ((gQuietMode & kQuietWarnings) != 0) return;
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

FILE *CreatePrivateFile(const char *path) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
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
  fclose(tcb->outputFile);
  tcb->outputFile = stdout;
  free(tcb->outputPath);
  tcb->outputPath = nullptr;
  return 0;
}

int OpenOutputCommand() { return OpenOutputFile(); }
int CloseOutputCommand() { return CloseOutputFile(); }
