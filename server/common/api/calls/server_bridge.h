/*
 * The values of the server-administration calls between the wire records
 * and the caller's API records: reply values moved into new API arrays
 * (the reply keeps nothing the caller owns), and request views of the
 * caller's settings lists that share the caller's values for the time of
 * one exchange.
 */
#ifndef QZ_CALLS_SERVER_BRIDGE_H
#define QZ_CALLS_SERVER_BRIDGE_H

#include <vector>

#include "qzapi_entry.h"
#include "qzapi_types.h"
#include "wire/wire_names.h"
#include "wire/wire_value.h"

struct SessionControlBlock;

namespace qz::calls {

/* The SQL, process and localized-value calls load their request header on
 * server code 2 but keep the reply's control record for code 1 on servers
 * of protocol 7 and later (2 before): saves it for that code. */
void SaveForDataCalls(SessionControlBlock *session, QZControlStruct *control);

/* Moves one reply value into `out`; the wire value is left null. An
 * attachment of an older wire layout becomes a null value and stays with
 * the reply. */
void TakeValue(QzValueStruct *wire, QZValueStruct *out);
/* Moves a reply's list into a new API array: 0, or 154 when the array
 * cannot be had (the output stays empty, the reply keeps its values). */
int TakeValueList(QzValueList *wire, QZValueList *out);
int TakeValueListList(QzValueListList *wire, QZValueListList *out);
int TakeTimestampList(QzTimestampList *wire, QZTimestampList *out);
int TakeFullTextInfoList(QzFullTextInfoList *wire, QZFullTextInfoList *out);

/* Wire views of the caller's lists (the values are shared, not copied);
 * the view's arrays live in `slots`, which must outlive the exchange. */
QzServerInfoList WireServerInfoList(const QZServerInfoList *list, std::vector<QzServerInfoStruct> *slots);
QzFullTextInfoList WireFullTextInfoList(const QZFullTextInfoList *list,
                                        std::vector<QzFullTextInfoStruct> *slots,
                                        std::vector<std::vector<QzValueStruct>> *values);

}  // namespace qz::calls

#endif
