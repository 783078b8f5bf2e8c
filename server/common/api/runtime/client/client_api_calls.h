/*
 * The API calls that the client-side services make (group lists, server
 * information, SQL, entries, menus, support files), referenced weakly.
 *
 * The calls belong to the API-call subsystem of the library. Until that
 * subsystem is part of a build, a call's address is null; the services test
 * it through ApiCallMissing, which records an ERROR 91 naming the call, so a
 * library without the calls still links (-Wl,--no-undefined accepts weak
 * references) and answers with a clear status entry instead of crashing.
 * Once the calls are linked in, the references resolve to them.
 */
#ifndef QZ_RUNTIME_CLIENT_API_CALLS_H
#define QZ_RUNTIME_CLIENT_API_CALLS_H

#include "qzapi_calls.h"

QZ_BEGIN_DECLS
extern __typeof__(QZGetListEntry) QZGetListEntry __attribute__((weak));
extern __typeof__(QZGetEntry) QZGetEntry __attribute__((weak));
extern __typeof__(QZGetListGroup) QZGetListGroup __attribute__((weak));
extern __typeof__(QZGetServerInfo) QZGetServerInfo __attribute__((weak));
extern __typeof__(QZGetListSQL) QZGetListSQL __attribute__((weak));
extern __typeof__(QZExpandSSMenu) QZExpandSSMenu __attribute__((weak));
extern __typeof__(QZExpandDDMenu) QZExpandDDMenu __attribute__((weak));
extern __typeof__(XQZExportFile) XQZExportFile __attribute__((weak));
extern __typeof__(XQZExpandQueryMenu) XQZExpandQueryMenu __attribute__((weak));
extern __typeof__(QZSetSupportFile) QZSetSupportFile __attribute__((weak));
extern __typeof__(QZDeleteSupportFile) QZDeleteSupportFile __attribute__((weak));
QZ_END_DECLS

namespace qz::runtime {

/* True when the call at `address` is not linked in; then adds ERROR 91 with
 * "<name> is not available in this library" to `status` (when given). */
bool ApiCallMissing(const void *address, const char *name, QZStatusList *status);

}  // namespace qz::runtime

#define QZ_API_CALL_MISSING(call, status) \
  qz::runtime::ApiCallMissing(reinterpret_cast<const void *>(&(call)), #call, (status))

#endif
