/*
 * The comparison of a server's product version, read from the session's
 * per-server identity record (filled by the first contact with the server).
 */
#ifndef QZ_SESSION_SERVER_VERSION_H
#define QZ_SESSION_SERVER_VERSION_H

#include "qzapi_types.h"

struct ServerIdStruct;

QZ_BEGIN_DECLS

/* -1 when the server's version is above the given one, 1 when below, 0 when
 * equal (major, minor, maintenance, patch, compared in that order). */
QZ_EXPORT int CompareServerProductVersion(const struct ServerIdStruct *serverId, QZULong32 major,
                                          QZULong32 minor, QZULong32 maintenance,
                                          QZULong32 patch);

QZ_END_DECLS

#endif
