/*
 * Status lists of the client API: adding, removing, replacing and merging
 * entries.
 *
 * A status list is ordered by message type, highest first; among entries of
 * one type the newest comes first. The type of the first entry is the result
 * of the call that filled the list. C99 and C++ compatible.
 */
#ifndef QZAPI_STATUS_H
#define QZAPI_STATUS_H

#include "qzapi_types.h"

QZ_BEGIN_DECLS

/* Inserts one entry in type order and returns the type of the list's first
 * entry; 2 for a null list, 3 when memory runs out. The message text comes
 * from the catalog; the appended text is copied (first 255 bytes). */
QZ_EXPORT int QZAddErrorMessage(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum,
                                const char *appendedText);
/* The same with `id` written in decimal as the appended text. */
QZ_EXPORT int QZAddErrorMessageId(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum,
                                  QZULong32 id);
/* Removes the first entry with that type and number; returns the type of the
 * first remaining entry, or 0 when the list is empty (its array freed). */
QZ_EXPORT int QZRemoveErrorMessage(QZStatusList *status, QZULong32 messageType, QZLong32 messageNum);
/* Gives the first entry numbered `oldNumber` the new number, type and
 * catalog text (its appended text stays) and returns `newType`; returns
 * `resultIfAbsent` when there is no such entry or the list is null or empty.
 * `reserved` is ignored. */
QZ_EXPORT int QZReplaceMsgInList(QZLong32 oldNumber, QZLong32 newNumber, QZULong32 newType,
                                 int resultIfAbsent, void *reserved, QZStatusList *status);
/* Moves the entries of `first` and `second` into `result`: errors of second,
 * errors of first, then warnings, then notes likewise; both sources are left
 * empty. The usual call is (reply, caller's list, caller's list). */
QZ_EXPORT void MergeQZStatusLists(QZStatusList *first, QZStatusList *second, QZStatusList *result);
/* True for the warning numbers 50 to 89 and 8031 to 8200. */
QZ_EXPORT QZBoolean IsQZWarning(QZLong32 messageNum);

QZ_END_DECLS

#endif /* QZAPI_STATUS_H */
