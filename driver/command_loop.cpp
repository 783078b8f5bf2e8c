/*
 * The command table and the command loop that every driver thread runs on
 * its own control block: read a command line, split off the word, look it up
 * in the table (through a hash of the words), run its handler and
 * keep the exit-code bookkeeping.
 */
#include <string.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "driver.h"

const CommandRow kCommands[] = {
#define QZ_COMMAND(word, family, handler) {#word, #family, handler},
#include "command_table.def"
#undef QZ_COMMAND
};
const int kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

namespace {

/* A command word of up to five characters packed into one number, so that
 * a word is found by comparing numbers. */
using WordKey = uint64_t;
static_assert(sizeof(WordKey) >= sizeof kCommands[0].word, "a word fits its key");

constexpr WordKey KeyOf(const char *word, size_t length) {
  WordKey key = 0;
  for (size_t i = 0; i < length; ++i) key |= static_cast<WordKey>(static_cast<unsigned char>(word[i])) << (8 * i);
  return key;
}

constexpr WordKey kMenuWords[] = {KeyOf("h", 1), KeyOf("?", 1)};
constexpr WordKey kEndWords[] = {KeyOf("e", 1), KeyOf("q", 1), KeyOf("x", 1)};

/* The table's words in an open-addressed hash of their keys; a word listed
 * twice keeps its first code. */
class WordIndex {
 public:
  WordIndex() {
    for (int16_t &slot : slots_) slot = -1;
    for (int code = 0; code < kCommandCount; ++code) {
      keys_[code] = KeyOf(kCommands[code].word, strlen(kCommands[code].word));
      if (Find(keys_[code]) >= 0) continue;
      size_t at = Home(keys_[code]);
      while (slots_[at] >= 0) at = (at + 1) & kMask;
      slots_[at] = static_cast<int16_t>(code);
    }
  }
  /* The word's code, or -1. */
  int Find(WordKey key) const {
    for (size_t at = Home(key);; at = (at + 1) & kMask) {
      int code = slots_[at];
      if (code < 0 || keys_[code] == key) return code;
    }
  }

 private:
  static constexpr int kRows = sizeof kCommands / sizeof kCommands[0];
  static constexpr int kBits = 9;
  static constexpr size_t kMask = (size_t{1} << kBits) - 1;
  static_assert(kRows <= static_cast<int>(kMask / 2), "the hash stays at most half full");
  static size_t Home(WordKey key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits)); }

  int16_t slots_[kMask + 1];
  WordKey keys_[kRows];
};

const WordIndex &Index() {
  static const WordIndex index;
  return index;
}

}  // namespace

int GetNextCommand(char **argument) {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  const WordIndex &index = Index();
  for (;;) {
    tcb->argumentBuffer[0] = '\0';
    *argument = nullptr;
    DriverPutPrompt("\nCommand: ");
    GetInputLine();
    char *line = tcb->lineBuffer;
    if (line[0] == '\0' || line[0] == '#') continue;
    /* The word ends at the first blank or at the line's end. */
    size_t wordLength = 0;
    while (wordLength < sizeof kCommands[0].word && line[wordLength] != ' ' && line[wordLength] != '\0') ++wordLength;
    if (wordLength >= sizeof kCommands[0].word) {
      DriverPrintError(" *** Command too long, unrecognized ***\n");
      continue;
    }
    if (line[wordLength] == ' ') {
      CopyField(tcb->argumentBuffer, sizeof tcb->argumentBuffer, line + wordLength + 1);
      *argument = tcb->argumentBuffer;
    }
    WordKey key = KeyOf(line, wordLength);
    /* The menu and end words are not in the table: looked for after it. */
    int code = index.Find(key);
    if (code >= 0) return code;
    if (std::find(std::begin(kMenuWords), std::end(kMenuWords), key) != std::end(kMenuWords)) {
      PrintMainMenu();
      continue;
    }
    if (std::find(std::begin(kEndWords), std::end(kEndWords), key) != std::end(kEndWords)) return -1;
    char word[sizeof kCommands[0].word];
    memcpy(word, line, wordLength);
    word[wordLength] = '\0';
    if (ExtCommandProcessing(word)) continue;
    DriverPrintError(" *** Command not recognized ***\n");
  }
}

void ProcessCommands() {
  int result = 0;
  for (;;) {
    char *argument = nullptr;
    int code = GetNextCommand(&argument);
    if (code < 0) break;
    CommandHandler handler = kCommands[code].handler;
    if (handler != nullptr) {
      result = handler();
    } else {
      DriverPrintError(" **** No support for this command (%d) in driver \n", code);
      result = 2;
    }
    /* A command whose answer was refused fails, whether or not it came to
     * a call. */
    if (AnswerRefused()) result = 2;
    /* The end of a command: its results go out now. */
    DriverFlushResults();
    if (result > 1) {
      gSavedExitCode = 1;
      if (gExitOnError) DriverEndProcess(gSavedExitCode);
    }
  }
  DriverFlushResults();
}

/* "ex": the only command that uses the text after its word. */
int ExecuteCommand() {
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  const char *name = nullptr;
  if (strchr(tcb->lineBuffer, ' ') != nullptr) name = tcb->argumentBuffer;
  return OpenInputFile(name, false);
}
