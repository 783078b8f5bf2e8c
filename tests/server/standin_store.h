/*
 * The stand-in's in-memory entry store and the handlers of the entry calls
 * (get, several by id, set, create, delete, search, statistics, merge,
 * search with fields, first match with fields) at the version-12 to 14
 * layouts, and the statistics and the search with fields at 9 to 7 in
 * their own. A search lists the entries that satisfy its qualification as
 * standin_qualify.h reads it, sorted and paged as it asks (the order and
 * the statistics: standin_store_order.cpp).
 */
#ifndef QZ_TESTS_SERVER_STANDIN_STORE_H
#define QZ_TESTS_SERVER_STANDIN_STORE_H

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "wire/wire_call_entry.h"
#include "wire/wire_entrylist.h"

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

/* The bulk transaction over `store`: its entry operations done in order,
 * all of them or none (standin_store_bulk.cpp). */
void ServeBulkCalls(StandIn &server, EntryStore &store);

/* One stored entry: its id and its encoded values. */
using StoredEntry = std::pair<std::string, std::vector<char>>;

/* The entry operations the entry calls and the bulk transaction share;
 * the caller holds the store's lock. Set and delete are false when the
 * entry does not exist; merge takes the id of field 1 when it has one. */
std::string CreateStored(EntryStore &store, const std::string &schema, const QzFieldValueList &values);
bool SetStored(EntryStore &store, const std::string &schema, const std::string &id, const QzFieldValueList &values);
bool DeleteStored(EntryStore &store, const std::string &schema, const std::string &id);
std::string MergeStored(EntryStore &store, const std::string &schema, const QzFieldValueList &values);

/* The entries of `schema` that satisfy `q`, in the order of `sort` (a
 * field the entry does not hold sorts first; ties and an empty sort list
 * keep the order of creation); the caller holds the store's lock. */
std::vector<StoredEntry> SortedMatches(EntryStore &store, const std::string &schema, const QzQualifierStruct8 *q,
                                       const QzSortList &sort);

/* A copy of the value of `field` in `values` (owned by the caller; a
 * null value when the list does not hold the field). */
QzValueStruct CopyValue(const QzFieldValueList &values, uint32_t field);

/* The page of a search: `first` entries skipped, at most `max` kept (0:
 * no limit). */
std::vector<StoredEntry> Page(const std::vector<StoredEntry> &entries, uint32_t first, uint32_t max);

/* A statistic (1 count, 2 sum, 3 average, 4 minimum, 5 maximum) of
 * `target` over the entries, one result per group of equal values of the
 * `groupBy` fields (in their order); false, with the reason in `status`,
 * when the stand-in cannot compute it (a target that is not a number). */
bool EntryStatistics(const std::vector<StoredEntry> &entries, const QzFieldValueOrArithStruct8 &target,
                     uint32_t statistic, const QzInternalIdList &groupBy, QzStatisticsResultList *results,
                     QzStatusList6 *status);

/* The stand-in's own message numbers for what it refuses. */
constexpr int32_t kStandinStatisticNotNumber = 9104;
constexpr int32_t kStandinUnknownStatistic = 9105;
constexpr int32_t kStandinBulkNotKept = 9106;
constexpr int32_t kStandinBulkXml = 9107;
constexpr int32_t kStandinOldQualifier = 9108;

}  // namespace standin

#endif
