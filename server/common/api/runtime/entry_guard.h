/*
 * The boundary guard of exported C entry points.
 *
 * An exported routine runs its body through GuardEntry, so no C++ exception
 * ever reaches the C caller: an allocation failure inside a std:: container
 * (std::bad_alloc, or std::length_error from a container asked to outgrow
 * its limit) becomes an ERROR entry with the routine's out-of-memory message
 * (154, or 300 where the routine reports that one) in the status list, and
 * the routine answers the list's highest type. The library's own code throws
 * nothing else; anything else that arrives from a callee is reported the
 * same way rather than let through. Cleanup inside the body must be scope
 * bound (qz::ScopeExit, RAII holders), as the body is left at the throw.
 */
#ifndef QZ_RUNTIME_ENTRY_GUARD_H
#define QZ_RUNTIME_ENTRY_GUARD_H


#include "base/qz_messages.h"
#include "qzapi_types.h"

namespace qz {

/* Adds ERROR `message` to `status` (when given); returns QZ_RETURN_ERROR or
 * the list's highest type, whichever is higher. */
int ReportEntryFailure(QZStatusList *status, QZLong32 message) noexcept;

template <class Body>
int GuardEntry(QZStatusList *status, Body &&body, QZLong32 noMemoryMessage = QZ_MSG_NO_MEMORY) noexcept {
  try {
    return body();
  } catch (...) {
    return ReportEntryFailure(status, noMemoryMessage);
  }
}

/* For exported routines without a status list: `failed` is their answer
 * when the body throws. */
template <class Result, class Body>
Result GuardEntryResult(Result failed, Body &&body) noexcept {
  try {
    return body();
  } catch (...) {
    return failed;
  }
}

}  // namespace qz

#endif
