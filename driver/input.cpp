/*
 * Every line a driver thread reads, command words and answers alike, comes
 * through GetInputLine from the thread's current input: standard input or a
 * script on the thread's stack of nested scripts. Lines can be copied to a
 * record file ("rec", "srec"), and a script can repeat a stretch of itself
 * ("bl", "el"). The end of a thread's base input ends the process.
 */
#include <errno.h>
#include <stdint.h>
#include <string.h>

#include "driver.h"

/* What the record file holds in place of a secret answer: replaying it gives
 * the thread's own password. */
const char kRecordedSecret[] = "$PASSWORD$";

/* What ends every record file: a replay of the record is a clean script
 * that ends with an exit word (a recorded exit word before it is read
 * first and leaves this one unread). */
const char kRecordEnd[] = "# end of the record\nq\n";

namespace {

FILE *CurrentInput(ThreadControlBlock *tcb) { return tcb->input[tcb->inputDepth]; }

void Record(ThreadControlBlock *tcb, const char *text) {
  if (tcb->recordFile == nullptr) return;
  if (strcmp(text, "srec\n") == 0) return;
  fputs(text, tcb->recordFile);
  /* The last line of a script may lack its line end; the record keeps one
   * line per line read. */
  size_t length = strlen(text);
  if (length > 0 && text[length - 1] != '\n') fputc('\n', tcb->recordFile);
}

/* Where the unread bytes of a stream's buffer start and end. glibc's FILE
 * shows them (its getc_unlocked macro reads them); elsewhere none are seen
 * and every byte comes through getc_unlocked. */
#ifdef __GLIBC__
constexpr bool kBufferSeen = true;
char *&ReadPointer(FILE *input) { return input->_IO_read_ptr; }
const char *ReadEnd(FILE *input) { return input->_IO_read_end; }
const char *ReadBase(FILE *input) { return input->_IO_read_base; }
#else
constexpr bool kBufferSeen = false;
char *gNoBuffer = nullptr;
char *&ReadPointer(FILE *) { return gNoBuffer; }
const char *ReadEnd(FILE *) { return nullptr; }
const char *ReadBase(FILE *) { return nullptr; }
#endif

/* fgets of a line into `line` (kLineSize bytes), with the length of its
 * text (up to a NUL byte read with it); false at the end of the input or on
 * a read error. The line is copied straight out of the stream's buffer
 * where that holds it; `refills` counts the reads that may refill the
 * buffer. Each thread reads only its own inputs, so the stream's lock is
 * not taken. */
bool ReadLine(FILE *input, char *line, size_t *textLength, uint32_t *refills) {
  char *at = line;
  char *const last = line + kLineSize - 1;
  int c = 0;
  bool nul = false;
  while (at < last) {
    char *&from = ReadPointer(input);
    const char *end = ReadEnd(input);
    if (kBufferSeen && from < end) {
      const char *p = from;
      const char *stop = end - p < last - at ? end : p + (last - at);
      /* Eight bytes at a time while none of them ends the line or is a
       * NUL (none is below 11). */
      constexpr uint64_t kOnes = 0x0101010101010101ull;
      uint64_t word;
      while (stop - p >= 8) {
        memcpy(&word, p, 8);
        if (((word - 11 * kOnes) & ~word & 0x80 * kOnes) != 0) break;
        memcpy(at, &word, 8);
        p += 8;
        at += 8;
      }
      char ch = 0;
      while (p < stop) {
        ch = *p++;
        *at++ = ch;
        if (static_cast<unsigned char>(ch) <= '\n') {
          if (ch == '\n') break;
          if (ch == '\0') nul = true;
        }
      }
      from = const_cast<char *>(p);
      if (ch == '\n') break;
      continue;
    }
    ++*refills;
    if ((c = getc_unlocked(input)) == EOF) break;
    *at++ = static_cast<char>(c);
    if (c <= '\n') {
      if (c == '\n') break;
      if (c == '\0') nul = true;
    }
  }
  *at = '\0';
  size_t length = static_cast<size_t>(at - line);
  if (length == 0 || (c == EOF && ferror_unlocked(input))) return false;
  *textLength = nul ? strlen(line) : length;
  return true;
}

/* The end of the current input: pops a nested script, or ends the process
 * at the end of the base input. */
void EndOfInput(ThreadControlBlock *tcb) {
  FILE *input = CurrentInput(tcb);
  if (input != stdin) {
    fclose(input);
    tcb->input[tcb->inputDepth] = nullptr;
    if (tcb->inputDepth > 0) {
      --tcb->inputDepth;
      return;
    }
  }
  DriverPrintError("\n*** EOF on input file; exiting\n");
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  QZTermination(&tcb->control, &status);
  EndAPICall(&status);
  FreeQZStatusList(&status, QZ_FALSE);
  DriverEndProcess(1);
}

}  // namespace

bool CurrentInputIsStandard() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  return tcb == nullptr || CurrentInput(tcb) == stdin;
}

void GetInputLine(bool secret) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  char *line = tcb->lineBuffer;
  /* The rest of a secret line cut at the buffer's size is as secret. */
  static thread_local bool tSecretRest = false;
  for (;;) {
    FILE *input = CurrentInput(tcb);
    if (input == stdin) {
      /* Whoever types this line sees what came before it. */
      DriverFlushResults();
      fflush(stdout);
    }
    size_t length = 0;
    if (!ReadLine(input, line, &length, &tcb->inputRefills)) {
      EndOfInput(tcb);
      continue;
    }
    secret = secret || tSecretRest;
    /* A line longer than the buffer comes in pieces: this read gives its
     * first kLineSize - 1 characters, the next read the rest. */
    bool cut = length == kLineSize - 1 && line[length - 1] != '\n';
    tSecretRest = cut && secret;
    if (cut) {
      DriverPrintWarning(" **** Input line longer than %d characters; the rest is read as the next line\n",
                         kLineSize - 1);
    }
    if (secret && line[0] != '\0' && strcmp(line, "\n") != 0) {
      if (tcb->recordFile != nullptr) fprintf(tcb->recordFile, "%s\n", kRecordedSecret);
    } else {
      Record(tcb, line);
    }
    while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t' || line[length - 1] == '\n')) {
      line[--length] = '\0';
    }
    if (line[0] == '#' && ProcessCommentLine(line) && tcb->outputFile != stdout) {
      DriverPrintResult("%s\n", line);
    }
    return;
  }
}

int OpenInputFile(const char *name, bool exitOnFailure) {
  char fileName[kLineSize];
  if (name == nullptr) name = GetChar("Filename of input file (): ", "");
  CopyField(fileName, sizeof fileName, name);
  if (fileName[0] == '\0') {
    DriverPrintWarning(" **** No filename specified so no change to input file\n");
    return 0;
  }
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb->inputDepth >= kInputLevels - 1) {
    DriverPrintError("\n*** Maximum nested input depth exceeded\n");
    return 2;
  }
  FILE *file = fopen(fileName, "r");
  if (file == nullptr) {
    const char *reason = strerror(errno);
    gSavedExitCode = -1;
    if (exitOnFailure) {
      DriverPrintWarning(" **** File error during open of '%s': %s\n", fileName, reason);
      DriverEndProcess(255);
    }
    DriverPrintWarning(" **** File error during open of '%s': %s; no change to input file\n", fileName, reason);
    return 0;
  }
  tcb->input[++tcb->inputDepth] = file;
  return 0;
}

int StartRecording() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb->recordFile != nullptr) {
    DriverPrintWarning(" **** Recording already active; stop previous to start new\n");
    return 2;
  }
  char name[kLineSize];
  CopyField(name, sizeof name, GetChar("Filename of record file (): ", ""));
  if (name[0] == '\0') {
    DriverPrintError(" **** No filename specified so no recording started\n");
    return 2;
  }
  FILE *file = CreatePrivateFile(name);
  if (file == nullptr) {
    DriverPrintError(" **** File error during open; no recording started\n");
    return 2;
  }
  tcb->recordFile = file;
  return 0;
}

void StopRecording() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (tcb->recordFile == nullptr) {
    DriverPrintWarning(" **** Recording is not active\n");
    return;
  }
  EndRecordFile(tcb);
}

void EndRecordFile(ThreadControlBlock *tcb) {
  if (tcb->recordFile == nullptr) return;
  fputs(kRecordEnd, tcb->recordFile);
  fclose(tcb->recordFile);
  tcb->recordFile = nullptr;
}

int BeginLoop() {
  DriverPrintHeader("BEGIN LOOP");
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (CurrentInput(tcb) == stdin) {
    DriverPrintError("\n*** Command must be issued from input file\n");
    return 2;
  }
  int64_t count = GetLong("Number of iterations (1): ", 1);
  if (tcb->loopDepth >= kLoopLevels - 1) {
    DriverPrintError("\n*** Maximum nested loop depth exceeded\n");
    ++tcb->failedBeginCount;
    return 2;
  }
  ++tcb->loopDepth;
  tcb->loopCount[tcb->loopDepth] = count <= 0 ? 1 : (count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count));
  FILE *input = CurrentInput(tcb);
  tcb->loopStart[tcb->loopDepth] = ftello(input);
  tcb->loopInput[tcb->loopDepth] = input;
  tcb->loopResume[tcb->loopDepth] = ReadPointer(input);
  tcb->loopRefills[tcb->loopDepth] = tcb->inputRefills;
  return 0;
}

int EndLoop() {
  DriverPrintHeader("END LOOP");
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  if (CurrentInput(tcb) == stdin) {
    DriverPrintError("\n*** Command must be issued from input file\n");
    return 2;
  }
  if (tcb->loopDepth < 0) {
    DriverPrintWarning("\n*** Command ignored because no corresponding begin loop issued\n");
    return 2;
  }
  if (tcb->failedBeginCount > 0) {
    DriverPrintWarning("\n*** Command ignored because previous begin loop failed\n");
    --tcb->failedBeginCount;
    return 2;
  }
  if (tcb->loopCount[tcb->loopDepth]-- != 1) {
    int depth = tcb->loopDepth;
    FILE *input = CurrentInput(tcb);
    /* Nothing refilled the buffer since the loop began: its start is still
     * there, and going back is a move of the read pointer. */
    const char *resume = tcb->loopResume[depth];
    if (kBufferSeen && tcb->loopRefills[depth] == tcb->inputRefills && tcb->loopInput[depth] == input &&
        resume != nullptr && resume >= ReadBase(input) && resume <= ReadPointer(input)) {
      ReadPointer(input) = const_cast<char *>(resume);
    } else if (fseeko(input, tcb->loopStart[depth], SEEK_SET) == 0 && kBufferSeen) {
      /* The buffer now starts at the loop's start: marked again, so that
       * a loop shorter than the buffer seeks no more. */
      ++tcb->inputRefills;
      int c = getc_unlocked(input);
      if (c != EOF && ungetc(c, input) != EOF) {
        tcb->loopResume[depth] = ReadPointer(input);
        tcb->loopRefills[depth] = tcb->inputRefills;
      }
    }
  } else {
    --tcb->loopDepth;
  }
  return 0;
}

int RecordCommand() { return StartRecording(); }
int StopRecordCommand() {
  StopRecording();
  return 0;
}
int BeginLoopCommand() { return BeginLoop(); }
int EndLoopCommand() { return EndLoop(); }
