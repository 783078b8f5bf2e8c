/*
 * Internal helpers of the user and group calls, visible to their tests.
 */
#ifndef QZ_CALLS_USERS_CALLS_H
#define QZ_CALLS_USERS_CALLS_H

#include "qzapi_types.h"

struct SessionControlBlock;

struct ServerIdStruct;

namespace qz::calls {

/* Whether the group list sends its password as it stands to a server of
 * `protocol` and product version `version`: protocol 7 and below always;
 * 8 and 9 when the product is older than the version that first took the
 * protected form; 10 and later never. */
bool SendsClearGroupPassword(QZULong32 protocol, const ServerIdStruct &version);
/* The rule for the server the control record's call goes to: its protocol
 * version and the product version of its own server record (asked with
 * server-information item 4 when the session has none). Sets *clear and
 * returns the request's result, 0 when the record was at hand. The caller
 * holds the session's call lock. */
int SendsClearGroupPasswordTo(SessionControlBlock *session, QZControlStruct *control, bool *clear,
                              QZStatusList *status);

}  // namespace qz::calls

#endif
