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

/* What the compressed attachments of one call may expand to in all: the
 * largest reply the session takes from the server (the larger of its
 * response size and the fixed floor, plus the attachment maximum the
 * server announced; without one the kit's own write limit), so whatever
 * the kit can write reads back. Each compressed block names its expanded
 * size, which counts before any of it is made. Without a session: the
 * fixed floor. */
class ExpansionBudget {
 public:
  ExpansionBudget(SessionControlBlock *session, const char *server);
  /* Takes the size a compressed block names; false when it is more than
   * what is left. */
  bool Take(const unsigned char *block, size_t length);

 private:
  uint64_t left_;
};

/* The appended text of message 160 for an attachment over the budget. */
constexpr const char *kExpansionTooLarge = "the attachment expands to more than the session takes";

/* Expands the compressed attachments of a returned list in place: 0, or
 * 160 when one cannot be expanded (`appended` then names why when it is
 * the budget). */
int ExpandAttachments(QZFieldValueList *list, ExpansionBudget *budget, const char **appended);

}  // namespace qz::calls

#endif
