/*
 * ISO 8601 and XML Schema texts of the API's times and dates, in the
 * host's local time zone.
 */
#ifndef QZXML_CORE_ISO_FORMAT_H
#define QZXML_CORE_ISO_FORMAT_H

#include <xercesc/util/XercesDefs.hpp>

#include "qzapi_types.h"

QZ_BEGIN_DECLS
/* Seconds east of UTC of the local zone at `time`, daylight saving
 * included; 0 when the instant cannot be broken down. */
QZ_EXPORT int getGMTOffset(int time);
/* "YYYY-MM-DDThh:mm:ss" of the local time and its zone ("Z" or "+hh:mm"). */
QZ_EXPORT void FormatQZTimestampToISODateTime(int time, int size, char *out);
/* "hh:mm:ss" and the zone of the current instant; 0. */
QZ_EXPORT int FormatQZTimeOfDayToISOTime(int seconds, int size, char *out);
QZ_END_DECLS

/* The date as the XML Schema date type named `typeName`: 0, or 8959 for a
 * name that is none of the six date types. */
QZ_EXPORT int FormatQZDateToISODate(const XMLCh *typeName, int julianDay, int size, char *out);

#endif
