/*
 * Sample core values for the structure-service tests: one builder per value
 * kind, rich lists that hold every kind, and a deep comparison.
 *
 * Every builder allocates with the C allocator, so its result is released
 * with the library's release routines like any structure the library returns.
 */
#ifndef QZ_TESTS_STRUCTS_CORE_BUILDERS_H
#define QZ_TESTS_STRUCTS_CORE_BUILDERS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "qzapi_types.h"

namespace qzt {

/* ---- single values ---- */
QZValueStruct MakeNull();
QZValueStruct MakeInteger(QZLong32 v);
QZValueStruct MakeReal(double v);
QZValueStruct MakeChar(const char *text);       /* null text allowed */
QZValueStruct MakeDiary(const char *text);
QZValueStruct MakeDecimal(const char *digits);
QZValueStruct MakeView(const char *text);
QZValueStruct MakeDisplay(const char *text);
QZValueStruct MakeEnum(QZULong32 v);
QZValueStruct MakeTime(QZTimestamp v);
QZValueStruct MakeDate(QZLong32 julianDay);
QZValueStruct MakeBytes(QZULong32 type, const void *bytes, std::size_t n);
QZValueStruct MakeAttachFile(const char *name, const char *fileName, QZLong32 origSize);
QZValueStruct MakeAttachBuffer(const char *name, const void *bytes, std::size_t n);
/* A currency with functional currencies given as (value, code) pairs. */
QZValueStruct MakeCurrency(const char *value, const char *code, QZTimestamp date,
                           std::initializer_list<std::pair<const char *, const char *>> funcs);
QZValueStruct MakeCoords(std::initializer_list<std::pair<QZLong32, QZLong32>> points);

/* ---- rich lists (every value kind above at least once) ---- */
void BuildRichValueList(QZValueList *list);
void BuildRichFieldValueList(QZFieldValueList *list);
void BuildRichPropList(QZPropList *list);
/* Errors, warnings, notes with and without appended text, and a
 * workflow-trace note. */
void BuildStatusList(QZStatusList *list);

/* ---- deep comparisons (pointers are not compared, contents are) ---- */
::testing::AssertionResult ValuesEqual(const QZValueStruct &a, const QZValueStruct &b);
::testing::AssertionResult ValueListsEqual(const QZValueList &a, const QZValueList &b);
::testing::AssertionResult FieldValueListsEqual(const QZFieldValueList &a,
                                                const QZFieldValueList &b);
::testing::AssertionResult PropListsEqual(const QZPropList &a, const QZPropList &b);
::testing::AssertionResult StatusListsEqual(const QZStatusList &a, const QZStatusList &b);

}  // namespace qzt

#endif
