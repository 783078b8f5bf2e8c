/*
 * The comparison of the server's product version, read from the session's
 * server record.
 */
#include "session/server_version.h"
#include "session/session_records.h"

// The first differing part, from major down to patch, decides the result; a null record gives 0,
// the same answer as equal versions.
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
