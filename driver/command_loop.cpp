/*
 * The command table and the command loop that every driver thread runs on
 * its own control block: read a command line, split off the word, look it up
 * in the table, run its handler and keep the exit-code bookkeeping.
 */
#include <string.h>

#include "driver.h"

const CommandRow kCommands[] = {
#define QZ_COMMAND(word, family, handler) {#word, #family, handler},
#include "command_table.def"
#undef QZ_COMMAND
};
const int kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

int GetNextCommand(char **argument) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  for (;;) {
    tcb->argumentBuffer[0] = '\0';
    *argument = nullptr;
    DriverPrintPrompt("%s", "\nCommand: ");
    GetInputLine();
    char *line = tcb->lineBuffer;
    if (line[0] == '\0' || line[0] == '#') continue;
    char *blank = strchr(line, ' ');
    size_t wordLength = blank != nullptr ? static_cast<size_t>(blank - line) : strlen(line);
    if (blank != nullptr) {
      CopyField(tcb->argumentBuffer, sizeof tcb->argumentBuffer, blank + 1);
      *argument = tcb->argumentBuffer;
    }
    if (wordLength >= sizeof kCommands[0].word) {
      DriverPrintError(" *** Command too long, unrecognized ***\n");
      continue;
    }
    char word[sizeof kCommands[0].word];
    memcpy(word, line, wordLength);
    word[wordLength] = '\0';
    if (strcmp(word, "h") == 0 || strcmp(word, "?") == 0) {
      PrintMainMenu();
      continue;
    }
    if (strcmp(word, "e") == 0 || strcmp(word, "q") == 0 || strcmp(word, "x") == 0) return -1;
    for (int code = 0; code < kCommandCount; ++code) {
      if (strcmp(kCommands[code].word, word) == 0) return code;
    }
    if (ExtCommandProcessing(word)) continue;
    DriverPrintError(" *** Command not recognized ***\n");
  }
}

void ProcessCommands() {
  int result = 0;
  for (;;) {
    char *argument = nullptr;
    int code = GetNextCommand(&argument);
    if (code < 0) return;
    CommandHandler handler = kCommands[code].handler;
    if (handler != nullptr) {
      result = handler();
    } else {
      DriverPrintError(" **** No support for this command (%d) in driver \n", code);
      result = 2;
    }
    if (result > 1) {
      gSavedExitCode = 1;
      if (gExitOnError) DriverEndProcess(gSavedExitCode);
    }
  }
}

/* "ex": the only command that uses the text after its word. */
int ExecuteCommand() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  const char *name = nullptr;
  if (strchr(tcb->lineBuffer, ' ') != nullptr) name = tcb->argumentBuffer;
  return OpenInputFile(name, false);
}
