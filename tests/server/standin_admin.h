/*
 * The stand-in's server-administration procedures: SQL (59) and processes
 * (61) answered from the request itself, localized values (99, 114), server
 * settings (44) kept with their password settings unprotected for tests to
 * read, statistics (57), full-text settings (53, 54) and structure texts
 * (58). What each request carried is kept in AdminServing.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_ADMIN_H
#define QZ_TESTS_SERVER_STANDIN_ADMIN_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

struct AdminServing {
  std::mutex lock;
  /* SQL: every row is ("row<n>", n) for n from 1; `sqlRows` rows at most,
   * fewer when the request's maximum is smaller; numMatches is the full
   * count. */
  uint32_t sqlRows = 3;
  std::vector<std::string> sqlCommands;
  std::vector<uint32_t> sqlMasks;
  std::vector<uint32_t> sqlMaximums;
  /* Processes: status 7 and the output "ran: <command>". */
  std::vector<std::string> commands;
  std::vector<uint32_t> processMasks;
  /* Localized values: "<name>#<type>" asked, and the masks. Each value is
   * the text "text of <name>", its time stamp 5000 + the request's index. */
  std::vector<std::string> localizedAsked;
  std::vector<uint32_t> localizedMasks;
  /* Server settings: the text of each setting as sent, and for password
   * settings also what it unprotects to ("" when it does not). */
  std::vector<std::map<uint32_t, std::string>> settingsSent;
  std::map<uint32_t, std::string> settingsClear;
  /* Full-text settings set: infoType -> integer value (lists: their length). */
  std::map<uint32_t, int32_t> fullText;
  /* Structure texts: "<textType>/<objType>/<name>/<id>/<text>" asked. */
  std::vector<std::string> structureAsked;
};

/* Serves procedures 44, 53, 54, 57, 58, 59, 61, 99 and 114. */
void ServeAdminCalls(StandIn &server, AdminServing &serving);

}  // namespace standin

#endif
