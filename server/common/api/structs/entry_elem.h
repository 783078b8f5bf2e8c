/*
 * Release routines of the entry-list elements that have no exported routine
 * of their own (entry-list rows, diary entries, statistics and their
 * results, users, groups, server and full-text settings, signals). Defined
 * in entry_free.cpp; the list copies in entry_copy.cpp use them to undo a
 * failed element.
 */
#ifndef QZ_STRUCTS_ENTRY_ELEM_H
#define QZ_STRUCTS_ENTRY_ELEM_H

#include "qzapi_entry.h"

namespace qz {
namespace entry {

void FreeEntryListElem(QZEntryListStruct *e, unsigned char);
void FreeDiaryElem(QZDiaryStruct *e, unsigned char);
void FreeStatisticsElem(QZStatisticsStruct *e, unsigned char);
void FreeStatisticsResultElem(QZStatisticsResultStruct *e, unsigned char);
void FreeUserInfoElem(QZUserInfoStruct *e, unsigned char);
void FreeGroupInfoElem(QZGroupInfoStruct *e, unsigned char);
void FreeServerInfoElem(QZServerInfoStruct *e, unsigned char);
void FreeFullTextInfoElem(QZFullTextInfoStruct *e, unsigned char);
void FreeSignalElem(QZSignalStruct *e, unsigned char);

/* A full-text setting holds a value for types 1 and 3 to 6 (type 2 holds a
 * value list, any other type nothing). */
inline bool FullTextHoldsValue(QZULong32 infoType) { return infoType == 1 || (infoType >= 3 && infoType <= 6); }

}  // namespace entry
}  // namespace qz

#endif
