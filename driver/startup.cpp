/*
 * The process-wide settings of the driver, its command line (applied in
 * order, stopping at the first error), the version stamp, the way a thread
 * ends the process, and the hooks called at fixed points.
 */
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "driver.h"

std::atomic<int> gSavedExitCode{0};
bool gExitOnError = false;
uint64_t gQuietMode = 0;
char gResultDir[256] = "";
uint32_t gRandomNumberSeed = 0;
uint32_t gPortNumber = 0;
uint32_t gSocketNumber = 0;
bool gSetServerPort = false;

const char kDriverVersionStamp[] = "1.0 Patch 001 202612171200";

void DriverEndProcess(int status) {
  DriverFlushResults();
  fflush(nullptr);
  _exit(status);
}

/* ---- hooks ---- */

void InitCommandProcessing() { LaunchRandomNumberThread(); }
void TermCommandProcessing() {}
bool ExtCommandProcessing(const char *) { return false; }
bool ProcessCommentLine(const char *) { return true; }
void ProcessResultFile() {}
/* A call may take long: what the command printed so far shows first. */
void BeginAPICall() { DriverFlushResults(); }
void EndAPICall(QZStatusList *) {}

void PrintDriverVersion() { DriverPutResult(kDriverVersionStamp, "\n"); }

/* ---- the command line ---- */

/* The option letters with the longest value of each; 0: no value. */
const OptionRow kOptions[] = {
    {'U', 0},  {'-', 64}, {'a', QZ_MAX_AUTH_SIZE}, {'c', 5}, {'d', 255}, {'g', 10}, {'l', 64}, {'o', 3},
    {'p', 30}, {'q', 3},  {'s', 64},               {'t', 15}, {'u', 254}, {'x', 255}, {'S', 64}, {'P', 64},
};
const int kOptionCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);

namespace {

const OptionRow *FindOption(char letter) {
  for (const OptionRow &row : kOptions) {
    if (row.letter == letter) return &row;
  }
  return nullptr;
}

/* atol's reading: leading digits only, 0 when unreadable. */
uint64_t Number(const char *text) { return static_cast<uint64_t>(strtoll(text, nullptr, 10)); }

/* The same for a 32-bit option value; one that does not fit is refused
 * (the start-up fails), never cut to its low bits. */
bool Number32(char letter, const char *text, uint32_t *out) {
  errno = 0;
  char *end = nullptr;
  long long value = strtoll(text, &end, 10);
  /* A value without a number (-P abc) is refused too: read as 0 it would
   * quietly mean "ask the port mapper". */
  if (end == text) {
    DriverPrintError("Option -%c: %s is not a number from 0 to 4294967295\n", letter, text);
    return false;
  }
  if (errno == ERANGE || value < 0 || value > UINT32_MAX) {
    DriverPrintError("Option -%c: %s does not fit 0 to 4294967295\n", letter, text);
    return false;
  }
  *out = static_cast<uint32_t>(value);
  return true;
}

bool ApplyOption(char letter, const char *value) {
  QZControlStruct *control = GetControlStructPtr();
  switch (letter) {
    case 'U':
      CopyField(control->localeInfo.charSet, sizeof control->localeInfo.charSet, "UTF-8");
      return true;
    case '-':
      if (strcmp(value, "unicode") == 0) {
        CopyField(control->localeInfo.charSet, sizeof control->localeInfo.charSet, "UTF-8");
      } else if (strcmp(value, "exitOnError") == 0) {
        gExitOnError = true;
      } else {
        DriverPrintError("Unrecognized option --%s\n", value);
        return false;
      }
      return true;
    case 'a':
      CopyField(control->authString, sizeof control->authString, value);
      return true;
    case 'u': {
      const char *backslash = strchr(value, '\\');
      if (backslash != nullptr) {
        size_t length = static_cast<size_t>(backslash - value);
        if (length >= sizeof control->authString) length = sizeof control->authString - 1;
        memcpy(control->authString, value, length);
        control->authString[length] = '\0';
        CopyField(control->user, sizeof control->user, backslash + 1);
      } else {
        control->authString[0] = '\0';
        CopyField(control->user, sizeof control->user, value);
      }
      return true;
    }
    case 'p': CopyField(control->password, sizeof control->password, value); return true;
    case 'l': CopyField(control->localeInfo.locale, sizeof control->localeInfo.locale, value); return true;
    case 't': CopyField(control->localeInfo.timeZone, sizeof control->localeInfo.timeZone, value); return true;
    case 's': CopyField(control->server, sizeof control->server, value); return true;
    case 'x': OpenInputFile(value, true); return true;
    case 'd': CopyField(gResultDir, sizeof gResultDir, value); return true;
    case 'q': gQuietMode = Number(value); return true;
    case 'g': return Number32(letter, value, &gRandomNumberSeed);
    case 'P':
      gSetServerPort = true;
      return Number32(letter, value, &gPortNumber);
    case 'S':
      gSetServerPort = true;
      return Number32(letter, value, &gSocketNumber);
    default: return true; /* -c, -o: accepted and ignored */
  }
}

}  // namespace

bool ProcessCommandLine(int argc, char **argv) {
  QZControlStruct *control = GetControlStructPtr();
  control->localeInfo.charSet[0] = '\0';
  for (int i = 1; i < argc; ++i) {
    const char *arg = argv[i];
    const OptionRow *option = arg[0] == '-' && arg[1] != '\0' ? FindOption(arg[1]) : nullptr;
    if (option == nullptr) {
      if (strcmp(arg, "-version") == 0) {
        printf("QZ API Driver version %s\n", kDriverVersionStamp);
        DriverEndProcess(0);
      }
      if (strcmp(arg, "-") == 0) continue; /* a lone "-" changes nothing */
      DriverPrintError("Unrecognized option %s\n", arg);
      return false;
    }
    const char *value = "";
    if (option->longest > 0) {
      value = arg + 2;
      if (*value == '\0') {
        if (i + 1 >= argc) {
          DriverPrintError("Missing value for -%c option\n", option->letter);
          return false;
        }
        value = argv[++i];
      }
      if (strlen(value) > option->longest) {
        /* A password is never shown, not even when it is refused. */
        DriverPrintError("Value for -%c option is too long: %s\n", option->letter,
                         option->letter == 'p' ? "********" : value);
        return false;
      }
    }
    if (!ApplyOption(option->letter, value)) return false;
  }
  return true;
}

