/*
 * The stand-in's active-link SQL (116) and process (117) procedures and
 * its currency ratio sets (123). Each answers either with results made
 * from the request (rows "al<n>", output "al ran: <name>") or, when a
 * redirect text is set, with note 9100 and that text where the client
 * reads it (the first value of the first row; the process output). What
 * the requests carried is kept for the test.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_ALSQL_H
#define QZ_TESTS_SERVER_STANDIN_ALSQL_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

struct ActiveLinkServing {
  std::mutex lock;
  std::string redirect;        /* non-empty: answer note 9100 with this text */
  std::string returnedCommand; /* sent when the mask asks for it */
  std::vector<std::string> ratioSets;
  /* What the requests carried (the last of each). */
  std::string name;
  uint32_t mask = 0;
  uint32_t maxRetrieve = 0;
  int32_t fieldId = 0;
  /* Parameter values as "<id>=<text>". */
  std::vector<std::string> parameters;
  std::vector<std::string> keywords;
  std::vector<int32_t> ratioTimestamps;
};

void ServeActiveLinkCalls(StandIn &server, ActiveLinkServing &serving);

}  // namespace standin

#endif
