/*
 * Shared steps of the entry calls: the field values an entry write sends
 * (working copy, attachments, size limit, password fields) and the
 * expansion of attachments that come back compressed.
 */
#ifndef QZ_CALLS_ENTRY_CALLS_H
#define QZ_CALLS_ENTRY_CALLS_H

#include "calls/call_frame.h"
#include "qzapi_types.h"
#include "wire/wire_value.h"

struct ServerIdStruct;

namespace qz::calls {

/* The values an entry write sends, released with the holder: the working
 * copy of the caller's pairs and, when fields 102 or 123 are among them,
 * the password list that goes in its place. */
struct PreparedValues {
  QzFieldValueList copy = {};
  QzFieldValueList passwords = {};
  PreparedValues() = default;
  ~PreparedValues();
  PreparedValues(const PreparedValues &) = delete;
  PreparedValues &operator=(const PreparedValues &) = delete;
  QzFieldValueList Sent() const { return passwords.QzFieldValueList_val != nullptr ? passwords : copy; }
};

/* Builds what an entry write sends from the caller's list (null or empty:
 * nothing to send). `serverId` is the server's identity record found
 * before the header was built (null on the session's first call to the
 * server: its attachment limit is not known yet). 0 or 1 to go on, else
 * the list's highest type with the ERROR added. */
int PrepareEntryValues(QZControlStruct *control, const QZFieldValueList *list,
                       const ServerIdStruct *serverId, PreparedValues *out, QZStatusList *status);

/* Expands the compressed attachments of a returned list in place: 0, or
 * 160 when one cannot be expanded. */
int ExpandAttachments(QZFieldValueList *list);

}  // namespace qz::calls

#endif
