/*
 * The failure report of the boundary guard of exported entry points.
 */
#include "runtime/entry_guard.h"

#include "runtime/status_list.h"

namespace qz {

int ReportEntryFailure(QZStatusList *status, QZLong32 message) noexcept {
  int highest = status == nullptr ? 0 : QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, message, nullptr);
  return highest > QZ_RETURN_ERROR ? highest : QZ_RETURN_ERROR;
}

}  // namespace qz
