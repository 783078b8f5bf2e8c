/*
 * The search calls that fetch their result in several replies. The server
 * keeps a running search under a request id: each reply carries it, the
 * next request echoes it with the reply's cache id, and the last reply has
 * `done` set. A server that never says done is cut off after a fixed
 * number of replies, so no search holds its caller forever.
 */
#ifndef QZ_CALLS_LIST_CALLS_H
#define QZ_CALLS_LIST_CALLS_H

#include <chrono>
#include <cstddef>
#include <vector>

#include "calls/call_frame.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"

#include "wire/wire_header.h"
#include "wire/wire_value.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_qual.h"

struct QzEntryListFieldValueList6;
struct QzGetListEntryWithFields6Out;

namespace qz::calls {

/* The caller's qualifier in the wire layout lives with the wire records
 * (wire/qualifier_bridge.h), which the in-server library shares. */
using qz::wire::WireQualifier;

/* Most replies one search may take (default 65536); tests lower it. */
QZULong32 ChunkReplyCap();
void SetChunkReplyCap(QZULong32 cap);

/* The opening every search shares: control record and form name,
 * qualifier (none allowed), field and sort lists when given, the output
 * present (`haveOutput`), recording started, and the caller's qualifier
 * rebuilt in the wire layout into `wire` (its nodes owned by `tree`). True
 * to go on; false when the call has ended with f.Result(). */
bool OpenSearch(CallFrame &f, QZControlStruct *control, const char *schema,
                const QZQualifierStruct *qualifier, const QZEntryListFieldList *fields,
                const QZSortList *sortList, bool haveOutput, QZStatusList *status,
                WireQualifier *tree, QzQualifierStruct8 *wire);
/* Frees a reply the loop is done with and zeroes its record. */
void ReleaseChunk(const CallFrame &f, void *reply);
/* The end of a search: the last reply's header, the handle of server code
 * 2 closed, the cache id saved, the result from the status list. */
void EndSearch(CallFrame &f, const QzControlStruct12 &last);
/* A failure inside the loop (`message` 0 adds nothing): the handle of
 * server code 2 closed, the call ended with 2. */
int AbortSearch(CallFrame &f, QZLong32 message, const char *appended);
/* The bounds of a search over all its replies: the call's time-out as a
 * deadline, and the bytes its results keep at most the larger of the
 * response-size setting and the largest reply the session takes. */
class SearchBounds {
 public:
  explicit SearchBounds(const CallFrame &f);
  /* Counts `moreBytes` kept; 0 to go on, else the search has ended through
   * AbortSearch (the time-out message, or 91) and this is its result. */
  int Check(CallFrame &f, size_t moreBytes);
  /* The same for the size a compressed block of the results expands to. */
  int CheckExpansion(CallFrame &f, const unsigned char *block, size_t length);

 private:
  std::chrono::steady_clock::time_point deadline_;
  size_t byteLimit_;
  size_t kept_ = 0;
};
/* True when the reply's first status entry is an error. */
bool FirstIsError(QzStatusList6 *status);

/* Moves a wire entry list with field values to the caller's list (the
 * reply's list is left empty). 0 or 154 (the output left empty). */
int TakeEntries(QzEntryListFieldValueList6 *reply, QZEntryListFieldValueList *out);
/* The session's last count after a search whose status list holds no
 * error: the number of matches when they were asked for, else the number
 * of entries returned. */
void SetLastCount(CallFrame &f, bool askedForMatches, QZULong32 matches, QZULong32 returned);

/* The list with fields of a server of protocol 9 (list_v9.cpp): wire entry
 * lists gathered over the replies of one search; `lastId` is the id of the
 * last entry gathered, which the next reply's first entry may continue. */
struct Version9Gathering {
  QzEntryListFieldValueList6 entries;
  QzEntryIdList lastId;
};
/* What one version-9 reply gave the search. */
struct Version9Reply {
  QzControlStruct12 header = {}; /* cache id, operation time, request id, done */
  QZULong32 matches = 0;
  bool failed = false;  /* its first status is an error: nothing was gathered */
  int message = 0;      /* non-zero: its entries did not join (the join's number) */
  size_t keptBytes = 0; /* what its entries keep */
};
/* Takes one version-9 reply: its status merged into `status`, its entries
 * joined onto the gathering unless its first status is an error, and the
 * reply released (its record zeroed). */
Version9Reply TakeVersion9Reply(QzGetListEntryWithFields6Out *reply, Version9Gathering *gathering,
                                QZStatusList *status);
/* Moves the gathered entries to the caller's list and releases the
 * gathering. 0 or 154 (the list left empty). */
int FinishVersion9Gathering(Version9Gathering *gathering, QZEntryListFieldValueList *entryList);
void FreeVersion9Gathering(Version9Gathering *gathering);

}  // namespace qz::calls

#endif
