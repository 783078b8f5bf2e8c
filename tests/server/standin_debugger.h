/*
 * The stand-in's workflow debugger (159-162, 164, 165, 167, 168, 170,
 * 174-179) and escalation run (169): breakpoints kept in the definition
 * store as their wire records, the other answers from fields the test
 * sets, and what the requests carried kept for the test.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_DEBUGGER_H
#define QZ_TESTS_SERVER_STANDIN_DEBUGGER_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

struct DebuggerServing {
  std::mutex lock;
  uint32_t mode = 0;               /* the debug mode (set and read back) */
  uint32_t results[3] = {0, 0, 0}; /* what execute answers */
  uint32_t executeMode = 0;        /* the last execution mode sent */
  uint32_t stackFrame = 0;         /* the last frame or depth asked */
  std::string keywordText;         /* keyword values answer this text */
  int32_t keywordId = 0;
  std::string contextUser = "Demo";
  std::vector<uint32_t> contextGroups;
  bool contextAdmin = false;
  uint32_t contextMask = 0;
  int qualifierResult = -1;        /* the last result sent, -1 none */
  int32_t terminateCode = 0;
  std::string escalation;          /* the last escalation run */
  /* Field values set: "<id>=<text or int>" per value, transaction then
   * database; gets answer them back. */
  std::vector<std::string> transactionValues;
  std::vector<std::string> databaseValues;
  /* What the last set breakpoint carried of its condition (its operation). */
  uint32_t lastQualifierOperation = 99;
};

void ServeDebuggerCalls(StandIn &server, DebuggerServing &serving);

}  // namespace standin

#endif
