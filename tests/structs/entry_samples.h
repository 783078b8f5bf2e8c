// Sample values of the entry, user, server and transaction types, and a
// structural dump used to compare a copy with its source.
//
// Every builder returns a structure whose owned blocks come from the C
// allocator, ready for the type's release routine. Dump() writes every member
// that the structure holds or owns (texts, bytes, nested lists and trees) as
// text, so two structures with equal dumps hold equal contents; dumping a
// copy after its source was released also proves that no block is shared.
#ifndef QZ_TESTS_STRUCTS_ENTRY_SAMPLES_H
#define QZ_TESTS_STRUCTS_ENTRY_SAMPLES_H

#include <string>

#include "qzapi_entry.h"

namespace entry_test {

/* ---- values and qualifiers ---- */
QZValueStruct CharValue(const char *text);
QZValueStruct IntValue(QZLong32 v);
QZValueStruct RealValue(double v);
QZValueStruct DecimalValue(const char *digits);
QZValueStruct BytesValue(const char *bytes, QZULong32 n);
QZValueStruct AttachValue(const char *name, const char *content);
QZValueStruct CurrencyValue(const char *amount, const char *code);
QZValueStruct CoordsValue();
QZValueList ValueList3();
QZFieldValueList FieldValues(QZULong32 n);
QZEntryIdList EntryId(const char *id, QZULong32 parts = 1);
QZStatusList Status2();
/* Operand (field + value) * (value set); a query operand when `query`. */
QZFieldValueOrArithStruct RichOperand(bool query);
/* ('7' = "x" AND NOT ('8' LIKE 3 + field 9)) OR '10' IN (set). */
QZQualifierStruct RichQualifier();

/* ---- rich samples of the entry types ---- */
QZEntryListList SampleEntryListList();
QZEntryListFieldList SampleEntryListFieldList();
QZEntryListFieldListList SampleEntryListFieldListList();
QZEntryListFieldValueList SampleEntryListFieldValueList();
QZEntryBlockList SampleEntryBlockList();
QZSortList SampleSortList();
QZSortListList SampleSortListList();
QZStatusHistoryList SampleStatusHistoryList();
QZDiaryList SampleDiaryList();
QZStatisticsList SampleStatisticsList();
QZStatisticsResultList SampleStatisticsResultList();
QZUserInfoList SampleUserInfoList();
QZGroupInfoList SampleGroupInfoList();
QZRoleInfoList SampleRoleInfoList();
QZServerInfoList SampleServerInfoList();
QZServerInfoRequestList SampleServerInfoRequestList();
QZFullTextInfoList SampleFullTextInfoList();
QZFullTextInfoRequestList SampleFullTextInfoRequestList();
QZLocalizedRequestList SampleLocalizedRequestList();
QZSignalList SampleSignalList();
QZBulkEntryReturnList SampleBulkEntryReturnList();
QZComplexEntryCreateList SampleComplexEntryCreateList();
QZComplexEntrySetList SampleComplexEntrySetList();
QZComplexEntryServiceList SampleComplexEntryServiceList();
QZComplexEntryGetInList SampleComplexEntryGetInList();
QZComplexEntryGetOutList SampleComplexEntryGetOutList();
QZComplexEntryServiceOutList SampleComplexEntryServiceOutList();
QZWfdCurrentLocation SampleWfdCurrentLocation();

/* ---- structural dumps ---- */
std::string Dump(const QZValueStruct &v);
std::string Dump(const QZFieldValueOrArithStruct &v);
std::string Dump(const QZQualifierStruct &v);
std::string Dump(const QZEntryListList &v);
std::string Dump(const QZEntryListFieldList &v);
std::string Dump(const QZEntryListFieldListList &v);
std::string Dump(const QZEntryListFieldValueList &v);
std::string Dump(const QZEntryBlockList &v);
std::string Dump(const QZSortList &v);
std::string Dump(const QZSortListList &v);
std::string Dump(const QZStatusHistoryList &v);
std::string Dump(const QZDiaryList &v);
std::string Dump(const QZStatisticsList &v);
std::string Dump(const QZStatisticsResultList &v);
std::string Dump(const QZUserInfoList &v);
std::string Dump(const QZGroupInfoList &v);
std::string Dump(const QZRoleInfoList &v);
std::string Dump(const QZServerInfoList &v);
std::string Dump(const QZServerInfoRequestList &v);
std::string Dump(const QZFullTextInfoList &v);
std::string Dump(const QZFullTextInfoRequestList &v);
std::string Dump(const QZLocalizedRequestList &v);
std::string Dump(const QZSignalList &v);
std::string Dump(const QZBulkEntryReturnList &v);
std::string Dump(const QZComplexEntryCreateList &v);
std::string Dump(const QZComplexEntrySetList &v);
std::string Dump(const QZComplexEntryServiceList &v);
std::string Dump(const QZComplexEntryGetInList &v);
std::string Dump(const QZComplexEntryGetOutList &v);
std::string Dump(const QZComplexEntryServiceOutList &v);
std::string Dump(const QZWfdCurrentLocation &v);

}  // namespace entry_test

#endif
