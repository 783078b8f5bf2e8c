/*
 * Internal pieces of the first contact, the session-level calls and the
 * remote half of session end that the files of this family share: moving a
 * decoded reply's server-information list and status list into the API
 * records, and the hook through which the local session end reaches the
 * release calls.
 */
#ifndef QZ_SESSION_REMOTE_CONTACT_H
#define QZ_SESSION_REMOTE_CONTACT_H

#include "qzapi_entry.h"
#include "wire/wire_records.h"

namespace qz::session {

/* Moves the items of a decoded wire list into `out` (allocated with the C
 * allocator; values whose layout matches move their pointers, the others
 * become null values); the moved members of `wire` are cleared. False when
 * memory runs out (then `out` is empty and `wire` keeps its members). */
bool MoveWireServerInfoList(QzServerInfoList *wire, QZServerInfoList *out);
/* Moves the entries of a decoded wire status list into `status` in type
 * order; the wire list is left empty. */
void MergeWireStatusList(QzStatusList6 *wire, QZStatusList *status);
/* Frees what a decoded status list still holds. */
void FreeWireStatusList(QzStatusList6 *wire);

/* Sends one release-current-user call (procedure 47) with a request whose
 * header, user name and cache id are filled; its messages and reply are
 * dropped. 1 when the server answered, else 0. */
int SendReleaseCurrentUser(QZControlStruct *control, QzReleaseCurrentUser12In *request,
                           QZULong32 serverCode, QZULong32 timeoutSeconds, int timeoutMessage);

/* Makes the local session end send the release calls of a session's cached
 * connections before it frees them. Idempotent and thread-safe. */
void InstallRemoteDisconnect();

}  // namespace qz::session

#endif
