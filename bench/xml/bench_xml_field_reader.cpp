/*
 * Reading 2,000 field definitions, each beside a raw Xerces-C SAX2 parse
 * of the same document with an empty handler, which builds nothing:
 * - a form that holds its 2,000 fields: ParseXMLDocument, then
 *   GetSchemaFromXML handing out the form's field list (each field read by
 *   the field reader inside the form);
 * - the same fields as 2,000 field objects of their own: ParseXMLDocument,
 *   then GetFieldFromXML of every field (id, data type, limits);
 * - documents of 1,000, 10,000 and 100,000 field objects parsed, beside the
 *   raw parse of each: the "per_item" counter (the time of one field) stays
 *   about the same from the smallest to the largest when the reader is
 *   linear.
 * A read takes tens of milliseconds: each repetition runs a fixed number of
 * iterations, so that a repetition measures reading rather than warm-up.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_xml_util.h"

namespace {

constexpr int kFields = 2000;
constexpr int kIterations = 20;

std::string FieldName(int i) { return "Field " + std::to_string(i); }

/* Character, integer and real data fields with limits, a default value
 * and help. */
QZFieldInfoStruct MakeField(int i) {
  QZFieldInfoStruct f{};
  f.fieldId = static_cast<QZInternalId>(536870913 + i);
  std::snprintf(f.fieldName, sizeof(f.fieldName), "%s", FieldName(i).c_str());
  f.timestamp = 1700000000;
  f.fieldMap.fieldType = 1;
  f.dataType = i % 3 == 0 ? QZ_DATA_TYPE_CHAR : i % 3 == 1 ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_REAL;
  f.option = 2;
  f.createMode = 1;
  f.defaultVal.dataType = QZ_DATA_TYPE_INTEGER;
  f.defaultVal.u.intVal = i;
  f.limit.dataType = f.dataType;
  if (f.dataType == QZ_DATA_TYPE_CHAR) f.limit.u.charLimits.maxLength = 255;
  if (f.dataType == QZ_DATA_TYPE_INTEGER) f.limit.u.intLimits = {0, 1000};
  if (f.dataType == QZ_DATA_TYPE_REAL) f.limit.u.realLimits = {0.5, 99.25, 2};
  f.helpText = strdup("what goes in the field");
  return f;
}

/* One form, "Requests", with the 2,000 fields: a whole document. */
const std::string &FormDocument() {
  static const std::string text = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    QZFieldInfoList fields = {kFields, static_cast<QZFieldInfoStruct *>(
                                           std::calloc(kFields, sizeof(QZFieldInfoStruct)))};
    for (int i = 0; i < kFields; ++i) fields.fieldInfoList[i] = MakeField(i);
    QZCompoundSchema compound{};
    compound.schemaType = QZ_SCHEMA_REGULAR;
    char name[] = "Requests";
    QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
    SetSchemaToXML(&out, 1, name, &compound, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, &fields, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr, nullptr, nullptr, &status);
    std::string doc = out.output.text != nullptr ? out.output.text : "";
    FreeQZXMLOutputDocInternal(&out, 0);
    FreeQZFieldInfoList(&fields, 0);
    if (status.numItems != 0) doc.clear();
    FreeQZStatusList(&status, 0);
    return doc;
  }();
  return text;
}

/* `count` fields written one by one as field objects and joined under one
 * root (each count made once). */
const std::string &FieldsDocument(int count = kFields) {
  static std::map<int, std::string> made;
  auto found = made.find(count);
  if (found != made.end()) return found->second;
  std::string &text = made[count];
  text = [count] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    for (int i = 0; i < count; ++i) {
      QZFieldInfoStruct f = MakeField(i);
      QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
      SetFieldToXML(&out, 0, f.fieldName, &f.fieldId, nullptr, &f.dataType, &f.option,
                    &f.createMode, &f.fieldOption, &f.defaultVal, nullptr, &f.limit, nullptr,
                    nullptr, nullptr, &f.timestamp, f.helpText, nullptr, nullptr, &status);
      if (out.output.text != nullptr) doc += out.output.text;
      FreeQZXMLOutputDocInternal(&out, 0);
      FreeQZFieldInfoStruct(&f, 0);
    }
    FreeQZStatusList(&status, 0);
    return doc + "</root>\n";
  }();
  return text;
}

void BM_ParseAndGetFormWith2000Fields(benchmark::State &state) {
  if (FormDocument().empty()) {
    state.SkipWithError("the form was not written");
    return;
  }
  char name[] = "Requests";
  qzbench::ParseRepeatedly(state, FormDocument(), kFields, [&](QZXMLParsedStream *stream, QZStatusList *status) {
    QZFieldInfoList fields = {0, nullptr};
    GetSchemaFromXML(stream, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &fields, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, status);
    if (fields.numItems != kFields) state.SkipWithError("the form's fields were not all read");
    FreeQZFieldInfoList(&fields, 0);
  });
}
BENCHMARK(BM_ParseAndGetFormWith2000Fields)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_RawXercesSAX2_FormWith2000Fields(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, FormDocument(), kFields);
}
BENCHMARK(BM_RawXercesSAX2_FormWith2000Fields)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_ParseAndGetFields_2000(benchmark::State &state) {
  std::vector<std::string> names;
  for (int i = 0; i < kFields; ++i) names.push_back(FieldName(i));
  qzbench::ParseRepeatedly(state, FieldsDocument(), kFields, [&](QZXMLParsedStream *stream, QZStatusList *status) {
    for (std::string &name : names) {
      QZInternalId id = 0;
      QZULong32 type = 0;
      QZFieldLimitStruct limit{};
      GetFieldFromXML(stream, &name[0], nullptr, &id, nullptr, &type, nullptr, nullptr, nullptr,
                      nullptr, nullptr, &limit, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, status);
      benchmark::DoNotOptimize(id);
      FreeQZFieldLimitStruct(&limit, 0);
    }
  });
}
BENCHMARK(BM_ParseAndGetFields_2000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_RawXercesSAX2_2000Fields(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, FieldsDocument(), kFields);
}
BENCHMARK(BM_RawXercesSAX2_2000Fields)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_ParseFields(benchmark::State &state) {
  int count = static_cast<int>(state.range(0));
  qzbench::ParseRepeatedly(state, FieldsDocument(count), count,
                           [](QZXMLParsedStream *, QZStatusList *) {});
  qzbench::PerItem(state, count);
}
BENCHMARK(BM_ParseFields)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RawXercesSAX2_Fields(benchmark::State &state) {
  int count = static_cast<int>(state.range(0));
  qzbench::RawXercesSAX2(state, FieldsDocument(count), count);
  qzbench::PerItem(state, count);
}
BENCHMARK(BM_RawXercesSAX2_Fields)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
