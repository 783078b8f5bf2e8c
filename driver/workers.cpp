/*
 * Worker threads ("lt", "lwt", "rwt"), each running the command loop on a
 * script of its own with its own output file and control record, and the
 * sleep commands ("st", "msst", "rst") with the random sleep that workers
 * also take at start-up.
 */
#include <stdlib.h>
#include <string.h>

#include "driver.h"

namespace {

// The launcher fills one of these on its stack, then copies it to the heap for the new thread,
// which frees it. The texts are owned and stay null when the answer was empty; the two event
// pointers refer to the launcher's own control block.
struct ThreadStartInfo {
  FILE *script;
  FILE *output;
  char *outputPath;
  char *user;
  char *authString;
  char *password;
  char *locale;
  const char *charSet; /* inside `locale` */
  char *timeZone;
  char *server;
  int64_t startupSleepRange;
  bool wait;
  DriverEvent *startedEvent;
  DriverEvent *releaseEvent;
  uint64_t releaseSeen; /* the release generation at launch */
};

// Releases the texts but neither the struct nor its files, so it serves the launcher's stack copy
// and the heap copy alike. `charSet` is left out because it points into `locale`. free accepts
// null but strlen does not, hence the test on the password.
void FreeTexts(ThreadStartInfo *info) {
  free(info->outputPath);
  free(info->user);
  free(info->authString);
  if (info->password != nullptr) memset(info->password, 0, strlen(info->password));
  free(info->password);
  free(info->locale);
  free(info->timeZone);
  free(info->server);
}

void *ThreadStartFunction(void *argument) {
  auto *info = static_cast<ThreadStartInfo *>(argument);
  ThreadControlBlock *tcb = CreateThreadControlBlock();
  if (tcb == nullptr) {
    /* The launcher of an "lwt" waits to hear that this thread started. */
    if (info->wait) DriverSetEvent(info->startedEvent);
    fclose(info->script);
    if (info->output != stdout) fclose(info->output);
    FreeTexts(info);
    free(info);
    return nullptr;
  }
  // The script and output file now belong to the control block, so this function no longer closes
  // them. The path moves too, and clearing the member keeps FreeTexts from freeing what the
  // control block still holds.
  tcb->input[0] = info->script;
  tcb->outputFile = info->output;
  tcb->outputPath = info->outputPath;
  info->outputPath = nullptr;
  QZControlStruct *control = &tcb->control;
  CopyField(control->user, sizeof control->user, info->user);
  CopyField(control->authString, sizeof control->authString, info->authString);
  CopyField(control->password, sizeof control->password, info->password);
  CopyField(control->localeInfo.locale, sizeof control->localeInfo.locale, info->locale);
  // Has to come before FreeTexts, because `charSet` points into the `locale` block that is freed
  // there.
  CopyField(control->localeInfo.charSet, sizeof control->localeInfo.charSet, info->charSet);
  CopyField(control->localeInfo.timeZone, sizeof control->localeInfo.timeZone, info->timeZone);
  CopyField(control->server, sizeof control->server, info->server);
  FreeTexts(info);
  if (info->wait) {
    // The release lock is taken before the launcher hears of the start, and the wait is given the
    // generation noted at launch, so a release that follows the start at once is not missed.
    DriverLockEvent(info->releaseEvent);
    DriverSetEvent(info->startedEvent);
    DriverWaitForEvent(info->releaseEvent, info->releaseSeen);
    DriverUnlockEvent(info->releaseEvent);
  }
  // Read out before `info` is freed. A range of 0 or less skips the sleep, and one above the
  // 32-bit limit is cut, so 5000000000 becomes 4294967295.
  int64_t range = info->startupSleepRange;
  free(info);
  if (range > 0) RandomSleep(0, range > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(range));
  ProcessCommands();
  DestroyThreadControlBlock();
  return nullptr;
}

/* An owned copy of a non-empty answer; false after the message when the
 * copy cannot be made. */
bool KeepAnswer(const char *prompt, char **out, const char *failure, bool secret = false) {
  const char *answer = secret ? GetSecretChar(prompt, "") : GetChar(prompt, "");
  *out = nullptr;
  // An empty answer counts as success and leaves the member null.
  if (answer[0] == '\0') return true;
  *out = strdup(answer);
  if (*out != nullptr) return true;
  DriverPrintError("%s", failure);
  return false;
}

}  // namespace

void RandomSleep(uint32_t lower, uint32_t upper) {
  uint32_t r = 0;
  uint32_t seconds = lower;
  /* Without the random-number service the sleep takes its lower bound. */
  if (TakeRandomNumber(&r)) {
    // Scales a 31-bit `r` to the span and rounds to nearest by adding half of 2^31 before the
    // shift. With bounds 0 and 60 and r = 2^30 this gives (60 * 2^30 + 2^30) >> 31 = 30. The
    // product is taken in 64 bits because it outgrows 32, and `upper` must not be below `lower`.
    seconds = lower + static_cast<uint32_t>(
                          (static_cast<uint64_t>(upper - lower) * r + (UINT64_C(1) << 30)) >> 31);
  }
  DriverPrintResult("\n   Sleeping for %u second(s) . . .\n", static_cast<unsigned>(seconds));
  BeginAPICall();
  DriverSleep(seconds);
  EndAPICall(nullptr);
}

int LaunchThread(bool wait) {
  DriverPrintHeader(wait ? "LAUNCH WAITING THREAD" : "LAUNCH THREAD");
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  // Room for the handle is made before anything is opened or started, so storing it after a
  // successful start cannot fail. The array grows by ten: with 10 of 10 slots used the capacity
  // becomes 20.
  if (tcb->launchedCount == tcb->launchedCapacity) {
    uint32_t capacity = tcb->launchedCapacity + 10;
    auto *grown = static_cast<pthread_t *>(realloc(tcb->threads, capacity * sizeof(pthread_t)));
    if (grown == nullptr) {
      DriverPrintError(" **** malloc/realloc error creating thread handle array\n");
      return 2;
    }
    tcb->threads = grown;
    tcb->launchedCapacity = capacity;
  }

  ThreadStartInfo info = {};
  char name[kLineSize];
  CopyField(name, sizeof name, GetChar("Filename of input file (): ", ""));
  if (name[0] == '\0') {
    DriverPrintError(" **** An input file is required to launch a thread\n");
    return 2;
  }
  info.script = fopen(name, "r");
  if (info.script == nullptr) {
    DriverPrintError(" **** File error during open; input file is invalid\n");
    return 2;
  }
  info.output = stdout;
  CopyField(name, sizeof name, GetChar("Filename of output file (): ", ""));
  bool ok = true;
  // In quiet-results mode the name is still asked for but ignored, and the worker writes to
  // stdout. Since the output may be stdout, each close of it is guarded by a test.
  if (name[0] != '\0' && (gQuietMode & kQuietResults) == 0) {
    char path[256];
    BuildOutputPath(name, path, sizeof path);
    info.output = CreatePrivateFile(path);
    if (info.output == nullptr) {
      DriverPrintError(" **** File error during open; output file is invalid\n");
      fclose(info.script);
      return 2;
    }
    info.outputPath = strdup(path);
    if (info.outputPath == nullptr) {
      DriverPrintError(" **** malloc error creating file name buffer\n");
      ok = false;
    }
  }
  // Each question is asked only while `ok` holds, so the first failed copy ends the prompting and
  // the single cleanup below releases what was gathered so far.
  ok = ok && KeepAnswer("Authentication string (): ", &info.authString,
                        " **** malloc error creating auth string buffer\n");
  ok = ok && KeepAnswer("User name (): ", &info.user, " **** malloc error creating user name buffer\n");
  ok = ok && KeepAnswer("Password (): ", &info.password, " **** malloc error creating password buffer\n", true);
  ok = ok && KeepAnswer("Locale (): ", &info.locale, " **** malloc error creating locale buffer\n");
  ok = ok && KeepAnswer("Time zone (): ", &info.timeZone, " **** malloc error creating time zone buffer\n");
  ok = ok && KeepAnswer("Server (): ", &info.server, " **** malloc error creating server buffer\n");
  if (ok) info.startupSleepRange = GetLong("Thread startup sleep range (0): ", 0);

  ThreadStartInfo *start = nullptr;
  if (ok) {
    start = static_cast<ThreadStartInfo *>(malloc(sizeof(ThreadStartInfo)));
    if (start == nullptr) {
      DriverPrintError(" **** malloc error creating thread start info\n");
      ok = false;
    }
  }
  if (!ok) {
    fclose(info.script);
    if (info.output != stdout) fclose(info.output);
    FreeTexts(&info);
    return 2;
  }
  // Cuts the answer in place at the first dot or semicolon: "en_US.UTF-8" leaves "en_US" as the
  // locale and "UTF-8" as the character set. Without a separator `charSet` stays null.
  if (info.locale != nullptr) {
    char *separator = strpbrk(info.locale, ".;");
    if (separator != nullptr) {
      *separator = '\0';
      info.charSet = separator + 1;
    }
  }
  info.wait = wait;
  info.startedEvent = &tcb->startedEvent;
  info.releaseEvent = &tcb->releaseEvent;
  info.releaseSeen = DriverEventGeneration(&tcb->releaseEvent);
  *start = info;

  // Locked before the thread exists and held until the wait below, so the launcher is ready for
  // the start signal whenever it comes.
  if (wait) DriverLockEvent(&tcb->startedEvent);
  pthread_t thread;
  if (pthread_create(&thread, nullptr, ThreadStartFunction, start) != 0) {
    DriverPrintError(" **** unable to start a new thread\n");
    if (wait) DriverUnlockEvent(&tcb->startedEvent);
    // No thread took over the heap copy, so its files and texts are released here. `info` still
    // holds the same pointers and must not be released as well.
    fclose(start->script);
    if (start->output != stdout) fclose(start->output);
    FreeTexts(start);
    free(start);
    return 2;
  }
  if (wait) {
    DriverWaitForEvent(&tcb->startedEvent);
    DriverUnlockEvent(&tcb->startedEvent);
  }
  tcb->threads[tcb->launchedCount++] = thread;
  return 0;
}

int LaunchNoWaitThread() { return LaunchThread(false); }
int LaunchWaitThread() { return LaunchThread(true); }

int ReleaseWaitingThreads() {
  DriverPrintHeader("RELEASE WAITING THREADS");
  // The event belongs to the calling thread's control block, so this reaches the workers which
  // that thread launched with waiting, not those of other launchers.
  DriverSetEvent(&GetThreadControlBlockPtr()->releaseEvent);
  return 0;
}

int SleepTimer() {
  DriverPrintHeader("SLEEP TIMER");
  auto seconds = GetULong32("Number of seconds (0): ", 0);
  DriverPrintResult("\n   Sleeping for %u second(s) . . .\n", static_cast<unsigned>(seconds));
  BeginAPICall();
  DriverSleep(seconds);
  EndAPICall(nullptr);
  return 0;
}

int MillisecondSleepTimer() {
  DriverPrintHeader("MILLISECOND SLEEP TIMER");
  auto milliseconds = GetULong32("Number of milliseconds (0): ", 0);
  DriverPrintResult("\n   Sleeping for %u millisecond(s) . . .\n", static_cast<unsigned>(milliseconds));
  BeginAPICall();
  DriverSleepMsec(milliseconds);
  EndAPICall(nullptr);
  return 0;
}

int RandomSleepTimer() {
  DriverPrintHeader("RANDOM SLEEP TIMER");
  auto lower = GetULong32("Lower Bound (0): ", 0);
  auto upper = GetULong32("Upper Bound (60): ", 60);
  // RandomSleep subtracts the bounds as unsigned numbers, so 5 and 3 would give a span of
  // 4294967294. Equal bounds pass and give a fixed sleep.
  if (upper < lower) {
    DriverPrintError(" **** upper bound is less than lower bound\n");
    return 2;
  }
  RandomSleep(lower, upper);
  return 0;
}
