/*
 * Command-log writers of the API calls (the rows of cmdlog_calls.def): each
 * writes the call's header and its argument lines into the current command
 * log. An API call calls its writer after validating its arguments, only
 * while recording is on, after storing its control record for the header.
 */
#ifndef QZ_SESSION_CMDLOG_CALLS_H
#define QZ_SESSION_CMDLOG_CALLS_H

#include "qzapi_calls.h"
#include "session/call_log.h"

QZ_BEGIN_DECLS

/* Not exported but for one (below): only this library's API calls use the
 * writers of calls (the exported command-log routines are those of
 * cmdlog_structs.h). */
#define CMDLOG_CALL(writer, callName, word, header, items, params, args) void writer params;
#include "session/cmdlog_calls.def"
#undef CMDLOG_CALL

/* Exported although no API call of this library writes it: programs that
 * expand drop-down menus themselves record the expansion with it. */
QZ_EXPORT void LogExpandDDMenu(const QZCharMenuStruct *menu);

/* Writes nothing (and starts nothing) for the alert-housekeeping calls
 * that the client makes with action index 9999. */
void LogExecuteProcessForActiveLink(const char *activeLink, QZULong32 actionIndex,
                                    QZLong32 actionType, QZInternalId fieldId,
                                    QZTimestamp timestamp, const QZFieldValueList *keywords,
                                    const QZFieldValueList *parameters,
                                    const void *returnStatus, const void *returnedCommand);
/* Calls that record their result only: set the call name and start the
 * timing; no command lines. */
void LogDecodeDiary(void);
void LogDecodeStatusHistory(void);

QZ_END_DECLS

/* One row of the writer table, for tests and tools. */
struct CmdLogCallRow {
  const char *writer;
  const char *callName;
  const char *word;
  const char *header; /* "Plain", "Text", "Number" or "TextNone" */
  const char *items;
};

namespace qz::session {

const CmdLogCallRow *CmdLogCallRows(size_t *count);
/* Number of writer calls whose arguments did not fit their row's items
 * (a fault of the table; counted instead of crashing). */
unsigned CmdLogArgumentMismatches();

}  // namespace qz::session

#endif
