/*
 * A stand-in for the server process that loads the in-server library: a
 * table of 510 slots whose routines record every call in a log.
 *
 * Slot 0 holds the interface version; 322 and 323 (begin and end notices),
 * 476 (thread set-up) and 482 (cache-change permission, switchable) are
 * logged with their arguments; the service routines of the calls fill their
 * replies with allocated members as a server would, built with the kit's
 * own wire records; 504 to 508 return sentinels (the slot number plus
 * 1000); 373 answers item 55 with the character set. Every other slot is a
 * trap that logs "unexpected slot k".
 */
#ifndef QZ_TESTS_PLUGIN_FAKE_HOST_H
#define QZ_TESTS_PLUGIN_FAKE_HOST_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct QzStatusList6;
struct QzControlStruct12;

namespace fakehost {

constexpr int kSlots = 510;

struct Host {
  /* The table handed to QZIInitialization. */
  void *table[kSlots];
  /* Slot sequence: "482(129)", "322(1,3)", "328", "323(1)", "476(1,2,12)",
   * "unexpected slot k". */
  std::vector<std::string> log;
  /* What the service routines saw of their requests, one line a call. */
  std::vector<std::string> seen;
  /* Whether calls are logged (a benchmark turns it off). */
  bool record = true;
  /* Answer of slot 482. */
  int cachePermission = 1;
  /* Answer of a service routine by slot (default 1). */
  std::map<int, int> results;
  /* Texts the routines put into their replies. */
  std::string charSet = "UTF-8";
  /* Status entries every reply carries: (type, number). */
  std::vector<std::pair<int, int>> replyStatus;
  /* Control record of the replies. */
  int32_t cacheId = 4242;
  int32_t operationTime = 1700000000;
  /* Fields of the entry that 324 and 333 return. */
  int fieldCount = 2;
  /* The one-buffer reply of 325 and 370 (the bytes as given, header
   * included); unset: an empty buffer. */
  std::string buffer;
  bool bufferSet = false;
  /* The handle of 502 and the timer id of 494. */
  std::string handle = "TX-1";
  /* Run by 373 before it answers (a host routine that calls back). */
  std::function<void()> onServerInfo;
  /* When non-zero, 502 answers this handle length and no bytes. */
  uint32_t handleLengthWithoutBytes = 0;
  int32_t timerId = 77;

  /* Slots log entries without the thread set-up and the code-set query. */
  std::vector<std::string> Calls() const;
};

/* The one host of the process, reset to version `version`, all slots
 * filled. */
Host &Reset(uint32_t version = 14);
Host &Current();

/* A host that answers with the control record it was sent: every service
 * slot whose request and reply begin with the control record leaves the
 * request's texts, bytes, locale and properties in the reply's (the cache
 * id and time its own). Wraps the routines in the table now: a routine put
 * later is not wrapped. */
void EchoControl();

/* Empties one slot of the table (a host that lacks a routine). */
void Clear(int slot);

/* The routines of the definition-object calls (fake_host_defs.cpp), put
 * into the table by Reset. */
void PutDefinitionRoutines();

/* What the routines of both files share. */
namespace detail {
void Log(std::string entry);
void Seen(std::string entry);
int Result(int slot);
void FillStatus(QzStatusList6 *status);
void FillControl(QzControlStruct12 *control);
char *Dup(const std::string &text);
void Put(int slot, void *routine);
}  // namespace detail

}  // namespace fakehost

#endif
