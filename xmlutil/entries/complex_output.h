/*
 * The output documents of complex gets and services, written from result
 * lists under a mapping document; failures are thrown.
 */
#ifndef QZXML_ENTRIES_COMPLEX_OUTPUT_H
#define QZXML_ENTRIES_COMPLEX_OUTPUT_H

#include "qzapi_entry.h"

/* The document text (malloc, the caller's) in `*result`, which stays null
 * when the mapping writes no element; 0. */
int BuildComplexGetDocument(const char *mapping, QZComplexEntryGetOutList *results,
                            QZXMLValueInfoList *info, unsigned char prolog, char **result);
int BuildComplexServiceDocument(const char *mapping, QZComplexEntryServiceOutList *results,
                                QZXMLValueInfoList *info, unsigned char prolog, char **result);
/* Writes a dump file when the dump switch is on (a file that cannot be
 * made is skipped); false on a failed write. */
bool DumpOutputFile(const char *fileName, const char *text);

#endif
