/*
 * The call table: what every remote API call sends with, read from
 * call_table.def. The frame takes a call's procedure, stub, time-out,
 * time-out message and server code from its row and nowhere else.
 */
#ifndef QZ_CALLS_CALL_TABLE_H
#define QZ_CALLS_CALL_TABLE_H

#include <cstdint>

#include "stubs/stubs.h"

struct SessionControlBlock;

namespace qz::calls {

enum class TimeoutClass : uint8_t { Normal, Long, XLong, XLongAtLeast, Fixed };

/* Server code of a row that issues its call once per code 0, 1 and 2. */
constexpr uint32_t kEveryServerCode = 3;

/* One row per API call, named after it. */
enum class CallId : uint16_t {
#define QZ_CALL(call, proc, family, cls, seconds, message, code) call,
#include "calls/call_table.def"
#undef QZ_CALL
  Count
};

struct CallRow {
  const char *call;       /* "QZGetEntry" */
  uint32_t procedure;
  const char *stubFamily; /* "qzgetentry" */
  TimeoutClass timeoutClass;
  uint32_t seconds;       /* Fixed and XLongAtLeast only */
  int timeoutMessage;     /* 92, 93 or 94 */
  uint32_t serverCode;    /* 0, 1, 2 or kEveryServerCode */
};

constexpr uint32_t kCallCount = static_cast<uint32_t>(CallId::Count);

const CallRow &Row(CallId id);
/* The row of an API call by its name; null when the table has none. */
const CallRow *FindRow(const char *call);
/* Calls that make no remote call of their own and run in the frame of
 * another call's row (its status list, session and recording); their
 * result record still carries their own name. */
struct BorrowedFrame {
  const char *call; /* "QZGetCurrencyRatio" */
  CallId row;       /* the row whose frame it runs in */
};
enum class BorrowerId : uint8_t { QZGetCurrencyRatio, QZBeginBulkEntryTransaction, Count };
const BorrowedFrame &Borrower(BorrowerId id);

/* The version-14 stub of the row; null when the stub table lacks it. */
QzStubFn StubOf(const CallRow &row);
/* The row's time-out in seconds for a session (its three time-outs). */
uint32_t TimeoutOf(const CallRow &row, const SessionControlBlock *session);

}  // namespace qz::calls

#endif
