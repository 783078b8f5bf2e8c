/*
 * Lookups of the request header over the session's records: the connection
 * record of a control record and the impersonation records of a server and
 * user, with the handle slot of a call on a server socket.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "session/current_session.h"
#include "session/remote/remote_call.h"
#include "session/session_core.h"

using qz::session::AddSessionEndCleanup;

namespace {

bool SameText(const char *a, const char *b) { return std::strcmp(a, b) == 0; }

// All four texts must be equal, byte for byte and in case, so a control record with a changed
// password no longer finds the connection opened under the old one.
bool MatchesControl(const ConnectionStruct *c, const QZControlStruct *control) {
  return SameText(c->user, control->user) && SameText(c->password, control->password) &&
         SameText(c->server, control->server) && SameText(c->authString, control->authString);
}

// A savedCacheId of 0 fits every cacheId, while a set one narrows the match: a record with 7 is
// found by a control record with cacheId 7 but not by one with 8.
bool BelongsTo(const ImpersonatedUserStruct *r, const QZControlStruct *control) {
  return SameText(r->server, control->server) && SameText(r->user, control->user) &&
         (r->savedCacheId == 0 || r->savedCacheId == control->cacheId);
}

/* Session end: the impersonation records still in the list. */
void FreeImpersonations(SessionControlBlock *session) {
  while (session->impersonatedUsers != nullptr) {
    // The successor is read before the free, and the head moves on with each pass, so the list
    // ends empty and a second run finds nothing to free.
    ImpersonatedUserStruct *next = session->impersonatedUsers->next;
    std::free(session->impersonatedUsers);
    session->impersonatedUsers = next;
  }
}

/* The control record's session without touching the caller's status list. */
SessionControlBlock *QuietSession(QZControlStruct *control) {
  QZStatusList own = {0, nullptr};
  SessionControlBlock *session = GetSessionControlBlockPtr(control, &own);
  FreeQZStatusList(&own, 0);
  return session;
}

}  // namespace

// Looks up without creating: null means bad arguments, no session or no match, and only a failed
// session lookup can leave a message in status. The result is the session's own record, not a
// copy.
ConnectionStruct *GetConnectionStructForControlStruct(QZControlStruct *control,
                                                      QZULong32 serverCode, QZStatusList *status) {
  // serverCode indexes both per-code arrays below, so it is checked before either is read.
  if (control == nullptr || serverCode >= static_cast<QZULong32>(kQZServerCodeCount)) {
    return nullptr;
  }
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return nullptr;
  // The code's current connection is tried first, which spares the list walk when successive calls
  // use the same control record.
  ConnectionStruct *current = session->currentConnections[serverCode];
  if (current != nullptr && MatchesControl(current, control)) return current;
  for (ConnectionStruct *c = session->connectionLists[serverCode]; c != nullptr; c = c->next) {
    if (MatchesControl(c, control)) return c;
  }
  return nullptr;
}

ImpersonatedUserStruct *GetImpersonatedUserForServer(QZControlStruct *control,
                                                     QZStatusList *status) {
  if (control == nullptr) return nullptr;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return nullptr;
  // New records go in at the head, so when several fit, the latest one created wins.
  for (ImpersonatedUserStruct *r = session->impersonatedUsers; r != nullptr; r = r->next) {
    if (BelongsTo(r, control)) return r;
  }
  return nullptr;
}

// Does not look for an existing record, so a second call for the same server and user adds another
// in front of the first. The session's list owns the result.
ImpersonatedUserStruct *CreateImpersonatedUserForServer(QZControlStruct *control,
                                                        QZStatusList *status) {
  if (control == nullptr) return nullptr;
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return nullptr;
  auto *record =
      static_cast<ImpersonatedUserStruct *>(qz::Calloc(1, sizeof(ImpersonatedUserStruct)));
  // The cleanup is registered before the record is linked, so a failure here can free the record
  // without having to unlink it.
  if (record == nullptr || !AddSessionEndCleanup(FreeImpersonations)) {
    std::free(record);
    if (status != nullptr) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
    return nullptr;
  }
  std::strncpy(record->server, control->server, QZ_MAX_SERVER_SIZE);
  std::strncpy(record->user, control->user, QZ_MAX_ACCESS_NAME_SIZE);
  // savedCacheId is still 0 from Calloc, so the record fits any cacheId until one is stored in it.
  record->next = session->impersonatedUsers;
  session->impersonatedUsers = record;
  return record;
}

void DeleteImpersonatedUserStruct(QZControlStruct *control, ImpersonatedUserStruct *record) {
  if (control == nullptr || record == nullptr) return;
  SessionControlBlock *session = QuietSession(control);
  if (session == nullptr) return;
  // Walking the links rather than the records lets the head and later entries be unlinked the same
  // way. A record that is not in this session's list is left alone and not freed.
  for (ImpersonatedUserStruct **link = &session->impersonatedUsers; *link != nullptr;
       link = &(*link)->next) {
    if (*link == record) {
      *link = record->next;
      std::free(record);
      return;
    }
  }
}

namespace qz::session {

// callType is tested first, so a kQZ_CMDB_RPC_PROGRAM call gets cmdbClient even with serverCode 0
// or 2. Otherwise 0 gives adminClient, 2 listClient and any other code, such as 1, client.
// Returning the slot's address lets the caller replace the handle as well as read it.
RpcClient **CallClientSlot(ServerSocket *socket, QZULong32 callType, QZULong32 serverCode) {
  if (callType == kQZ_CMDB_RPC_PROGRAM) return &socket->cmdbClient;
  if (serverCode == 0) return &socket->adminClient;
  if (serverCode == 2) return &socket->listClient;
  return &socket->client;
}

}  // namespace qz::session
