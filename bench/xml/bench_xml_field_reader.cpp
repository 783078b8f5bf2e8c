/*
 * Reading 2,000 field definitions: ParseXMLDocument of one document that
 * holds them, then GetFieldFromXML of every field (id, data type, limits),
 * beside a raw Xerces-C SAX2 parse of the same document with an empty
 * handler, which builds nothing.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_xml_util.h"

namespace {

constexpr int kFields = 2000;

std::string FieldName(int i) { return "Field " + std::to_string(i); }

/* Character, integer and real fields with limits, a default value and help,
 * written one by one and joined under one root. */
const std::string &Document() {
  static const std::string text = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    for (int i = 0; i < kFields; ++i) {
      QZFieldLimitStruct limit{};
      QZULong32 type = i % 3 == 0 ? QZ_DATA_TYPE_CHAR : i % 3 == 1 ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_REAL;
      limit.dataType = type;
      if (type == QZ_DATA_TYPE_CHAR) limit.u.charLimits.maxLength = 255;
      if (type == QZ_DATA_TYPE_INTEGER) limit.u.intLimits = {0, 1000};
      if (type == QZ_DATA_TYPE_REAL) limit.u.realLimits = {0.5, 99.25, 2};
      QZValueStruct value{};
      value.dataType = QZ_DATA_TYPE_INTEGER;
      value.u.intVal = i;
      QZInternalId id = static_cast<QZInternalId>(536870913 + i);
      QZULong32 option = 2, create = 1, fieldOption = 0;
      QZTimestamp modified = 1700000000;
      std::string name = FieldName(i);
      char help[] = "what goes in the field";
      QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
      SetFieldToXML(&out, 0, &name[0], &id, nullptr, &type, &option, &create, &fieldOption,
                    &value, nullptr, &limit, nullptr, nullptr, nullptr, &modified, help, nullptr,
                    nullptr, &status);
      if (out.output.text != nullptr) doc += out.output.text;
      FreeQZXMLOutputDocInternal(&out, 0);
    }
    FreeQZStatusList(&status, 0);
    return doc + "</root>\n";
  }();
  return text;
}

void BM_ParseAndGetFields_2000(benchmark::State &state) {
  std::vector<std::string> names;
  for (int i = 0; i < kFields; ++i) names.push_back(FieldName(i));
  qzbench::ParseRepeatedly(state, Document(), kFields, [&](QZXMLParsedStream *stream, QZStatusList *status) {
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
BENCHMARK(BM_ParseAndGetFields_2000)->Unit(benchmark::kMillisecond);

void BM_RawXercesSAX2_2000Fields(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, Document(), kFields);
}
BENCHMARK(BM_RawXercesSAX2_2000Fields)->Unit(benchmark::kMillisecond);

}  // namespace
