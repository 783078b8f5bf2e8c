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
#include "wire/value_bridge.h"
#include "wire/wire_names.h"
#include "wire/wire_value.h"

namespace qz::calls {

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
