/*
 * Client-side services at the level of the API calls: the comparison of the
 * server's product version, read from the session's server record, and the
 * test for an API call that is not linked into this library.
 */
#include <string>

#include "runtime/client/client_api_calls.h"
#include "runtime/client/client_calls.h"
#include "runtime/status_list.h"
#include "session/session_records.h"
#include "base/qz_messages.h"

namespace {

constexpr QZLong32 kMsgCallFailed = QZ_MSG_CALL_FAILED;

}  // namespace

namespace qz::runtime {

bool ApiCallMissing(const void *address, const char *name, QZStatusList *status) {
  if (address != nullptr) return false;
  if (status != nullptr) {
    std::string text = std::string(name) + " is not available in this library";
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgCallFailed, text.c_str());
  }
  return true;
}

}  // namespace qz::runtime

int CompareServerProductVersion(const ServerIdStruct *serverId, QZULong32 major, QZULong32 minor,
                                QZULong32 maintenance, QZULong32 patch) {
  if (serverId == nullptr) return 0;
  const QZULong32 server[4] = {serverId->versionMajor, serverId->versionMinor,
                               serverId->versionMaintenance, serverId->versionPatch};
  const QZULong32 given[4] = {major, minor, maintenance, patch};
  for (int i = 0; i < 4; ++i) {
    if (server[i] > given[i]) return -1;
    if (server[i] < given[i]) return 1;
  }
  return 0;
}
