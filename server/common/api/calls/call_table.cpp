/*
 * The call table as data (call_table.def) and the lookups the frame makes
 * in it: a row by call, the row's version-14 stub and its time-out for a
 * session.
 */
#include "calls/call_table.h"

#include <cstring>

#include "session/session_records.h"

namespace qz::calls {
namespace {

constexpr uint32_t ServerCodeValue(uint32_t code) { return code; }
constexpr uint32_t Every = kEveryServerCode;

const CallRow kRows[] = {
#define QZ_CALL(call, proc, family, cls, seconds, message, code) \
  {#call, proc, #family, TimeoutClass::cls, seconds, message, ServerCodeValue(code)},
#include "calls/call_table.def"
#undef QZ_CALL
};
static_assert(sizeof kRows / sizeof kRows[0] == kCallCount, "one row per call");

const BorrowedFrame kBorrowers[] = {
    {"QZGetCurrencyRatio", CallId::QZGetMultipleCurrencyRatioSets},
    {"QZBeginBulkEntryTransaction", CallId::QZEndBulkEntryTransaction},
};
static_assert(sizeof kBorrowers / sizeof kBorrowers[0] == static_cast<size_t>(BorrowerId::Count),
              "one entry per borrower");

}  // namespace

const BorrowedFrame &Borrower(BorrowerId id) { return kBorrowers[static_cast<uint32_t>(id)]; }

const CallRow &Row(CallId id) { return kRows[static_cast<uint32_t>(id)]; }

const CallRow *FindRow(const char *call) {
  if (call == nullptr) return nullptr;
  for (const CallRow &row : kRows) {
    if (std::strcmp(row.call, call) == 0) return &row;
  }
  return nullptr;
}

QzStubFn StubOf(const CallRow &row) {
  QzStubFn stub = qz::stubs::StubFor(row.procedure, 14);
  if (stub == nullptr) return nullptr;
  const QzStubInfo *info = qz::stubs::FindStub(stub);
  /* Two families never share a procedure number, but a row naming the
   * wrong family must not silently reach another procedure's stub. */
  if (info == nullptr || std::strcmp(info->family, row.stubFamily) != 0) return nullptr;
  return stub;
}

uint32_t TimeoutOf(const CallRow &row, const SessionControlBlock *session) {
  /* Another thread may set the session's time-outs meanwhile (under the
   * variable lock, which a call does not take for this). */
  const auto load = [](const QZULong32 &value) { return __atomic_load_n(&value, __ATOMIC_RELAXED); };
  switch (row.timeoutClass) {
    case TimeoutClass::Normal:
      return load(session->normalTimeout);
    case TimeoutClass::Long:
      return load(session->longTimeout);
    case TimeoutClass::XLong:
      return load(session->extraLongTimeout);
    case TimeoutClass::XLongAtLeast: {
      const uint32_t seconds = load(session->extraLongTimeout);
      return seconds >= row.seconds ? seconds : row.seconds;
    }
    case TimeoutClass::Fixed:
      break;
  }
  return row.seconds;
}

}  // namespace qz::calls
