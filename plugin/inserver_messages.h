/*
 * The in-server builds of the message routines: one catalog set for every
 * number (the host's catalog has no second set) and no session, so no text
 * is kept in a session's buffer. Kept apart from the shared routines of the
 * same names, which the library's status lists use.
 */
#ifndef QZI_INSERVER_MESSAGES_H
#define QZI_INSERVER_MESSAGES_H

#include "qzapi_types.h"

namespace qzi::inserver {

/* The catalog text of `number` from set 1 into `text` (256 bytes): the
 * shared catalog when it is open, else the catalog opened for this call;
 * the catalog's not-in-catalog text with the number for a number it lacks,
 * "Cannot open catalog; Message number = " with the number without one. */
void QZGetTextForMessage(QZLong32 number, char *text);
/* The text of a new status entry: QZGetTextForMessage for 1 to 9999 but
 * 8914, empty for every other number. Returns 0. */
int GetNewErrorMessageText(QZLong32 number, char *text);
/* Null, always: there is no session whose buffer could hold a text. */
char *QZGetMessage(int set, int number);

}  // namespace qzi::inserver

#endif
