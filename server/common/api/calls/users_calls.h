/*
 * Internal helpers of the user and group calls, visible to their tests.
 */
#ifndef QZ_CALLS_USERS_CALLS_H
#define QZ_CALLS_USERS_CALLS_H

#include "qzapi_types.h"

struct ServerIdStruct;

namespace qz::calls {

/* Whether the group list sends its password as it stands to a server of
 * `protocol` and product version `version`: protocol 7 and below always;
 * 8 and 9 when the product is older than the version that first took the
 * protected form; 10 and later never. */
bool SendsClearGroupPassword(QZULong32 protocol, const ServerIdStruct &version);

}  // namespace qz::calls

#endif
