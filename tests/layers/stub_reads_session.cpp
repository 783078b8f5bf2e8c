/*
 * A client stub that reads the session: it includes the session's records
 * and takes the current runtime context for the session block. The layers
 * check is fed this file as a source of the stubs' folder and must refuse
 * it (the stubs may not use the session library). Never compiled.
 */
#include "runtime/current_context.h"
#include "session/session_records.h"

void *qzreadsession_14(void *request, RpcClient *clnt) {
  (void)request;
  (void)clnt;
  auto *session = static_cast<SessionControlBlock *>(CurrentRuntimeContext());
  return session;
}
