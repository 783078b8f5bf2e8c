/*
 * Every line a driver thread reads, command words and answers alike, comes
 * through GetInputLine from the thread's current input: standard input or a
 * script on the thread's stack of nested scripts. Lines can be copied to a
 * record file ("rec", "srec"), and a script can repeat a stretch of itself
 * ("bl", "el"). The end of a thread's base input ends the process.
 */
#include <string.h>

#include "driver.h"

/* What the record file holds in place of a secret answer: replaying it gives
 * the thread's own password. */
const char kRecordedSecret[] = "$PASSWORD$";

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

/* fgets of a line into `line` (kLineSize bytes), with the length of its
 * text (up to a NUL byte read with it); false at the end of the input or on
 * a read error. Each thread reads only its own inputs, so the stream's lock
 * is not taken. */
bool ReadLine(FILE *input, char *line, size_t *textLength) {
  size_t length = 0;
  int c = 0;
  bool nul = false;
  while (length < kLineSize - 1 && (c = getc_unlocked(input)) != EOF) {
    line[length++] = static_cast<char>(c);
    if (c <= '\n') {
      if (c == '\n') break;
      if (c == '\0') nul = true;
    }
  }
  line[length] = '\0';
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
    if (!ReadLine(input, line, &length)) {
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
    gSavedExitCode = -1;
    if (exitOnFailure) {
      DriverPrintWarning(" **** File error during open of '%s'\n", fileName);
      DriverEndProcess(255);
    }
    DriverPrintWarning(" **** File error during open of '%s'; no change to input file\n", fileName);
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
  tcb->loopStart[tcb->loopDepth] = ftello(CurrentInput(tcb));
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
    fseeko(CurrentInput(tcb), tcb->loopStart[tcb->loopDepth], SEEK_SET);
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
