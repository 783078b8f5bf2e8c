/*
 * The wrappers of the local conversions: assignments, qualifiers, status histories and
 * diaries to their text and back, calendar dates to Julian day numbers and
 * back. Every one is a row of the frame; the text of a row is freed
 * whatever the return code.
 */
#include "admin_release.h"

QZJNI_BEGIN

QZ_WRAPPER(QZEncodeQZAssignStruct, In<QZAssignStruct>, Out<Text>)
QZ_WRAPPER(QZDecodeQZAssignStruct, In<Text>, Out<QZAssignStruct>)
QZ_WRAPPER(QZEncodeQZQualifierStruct, In<QZQualifierStruct>, Out<Text>)
QZ_WRAPPER(QZDecodeQZQualifierStruct, In<Text>, Out<QZQualifierStruct>)
QZ_WRAPPER(QZEncodeStatusHistory, In<QZStatusHistoryList>, Out<Text>)
QZ_WRAPPER(QZDecodeStatusHistory, In<Text>, Out<QZStatusHistoryList>)
QZ_WRAPPER(QZEncodeDiary, In<QZDiaryList>, Out<Text>)
QZ_WRAPPER(QZDecodeDiary, In<Text>, Out<QZDiaryList>)
QZ_WRAPPER(QZDateToJulianDate, In<QZDateStruct>, Out<int32_t>)
QZ_WRAPPER(QZJulianDateToDate, Int, Out<QZDateStruct>)

QZJNI_END
