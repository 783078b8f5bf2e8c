/*
 * Date, time and time-of-day column values of SQL menu rows as display
 * texts, through the date formatters of the library (QZDATE, QZDATEONLY,
 * QZTIMEONLY and the locale's formats).
 */
#ifndef QZ_RUNTIME_MENU_DATE_TEXT_H
#define QZ_RUNTIME_MENU_DATE_TEXT_H

#include <cstddef>

#include "qzapi_types.h"

namespace qz::runtime {

/* Each writes at most size-1 bytes and a NUL (empty when nothing fits). */
void MenuDateTimeText(QZTimestamp time, char *buffer, size_t size);
void MenuDateText(QZDate date, char *buffer, size_t size);
void MenuTimeOfDayText(QZTime seconds, char *buffer, size_t size);

}  // namespace qz::runtime

#endif
