/*
 * The stand-in's in-memory entry store and the handlers of the entry calls
 * (get, set, create, delete, search, statistics, merge, search with fields,
 * first match with fields) at the version-12 to 14 layouts. A search lists
 * the entries that satisfy its qualification as standin_qualify.h reads it.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_STORE_H
#define QZ_TESTS_SERVER_STANDIN_STORE_H

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

/* Entries by form, then by entry id; the field values are kept as their
 * XDR encoding (a deep copy that the record routines make and read back). */
struct EntryStore {
  std::mutex lock;
  std::map<std::string, std::map<std::string, std::vector<char>>> forms;
  unsigned long nextId = 1;
};

/* Puts the entry calls' handlers on the stand-in, working on `store`. */
void ServeEntryCalls(StandIn &server, EntryStore &store);

}  // namespace standin

#endif
