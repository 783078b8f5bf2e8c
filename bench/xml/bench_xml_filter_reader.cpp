/*
 * Reading 10,000 filters: ParseXMLDocument of one document that holds
 * them, then GetFilterFromXML of every filter (order, mask, qualification,
 * both action lists), and the parse alone; GetListXMLObjects of the same document (names
 * only); and a raw Xerces-C SAX2 parse with an empty handler, which builds
 * nothing. Each read takes tens of milliseconds: every repetition runs a
 * fixed number of iterations, so that it measures reading, not warm-up.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_xml_util.h"
#include "xml_documents.h"

namespace {

using qzbench::FilterName;
using qzbench::kFilters;
const std::string &Document() { return qzbench::FilterDocument(); }
constexpr int kIterations = 10;

void BM_ParseAndGetFilters_10000(benchmark::State &state) {
  std::vector<std::string> names = qzbench::Names(FilterName, kFilters);
  qzbench::ParseRepeatedly(state, Document(), kFilters, [&](QZXMLParsedStream *stream, QZStatusList *status) {
    qzbench::ReadEachFilter(stream, names, status);
  });
}
BENCHMARK(BM_ParseAndGetFilters_10000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

/* The parse alone: the readers build every record, nothing is copied out. */
void BM_ParseFilters_10000(benchmark::State &state) {
  qzbench::ParseRepeatedly(state, Document(), kFilters, [](QZXMLParsedStream *, QZStatusList *) {});
}
BENCHMARK(BM_ParseFilters_10000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_ListObjects_10000Filters(benchmark::State &state) {
  const std::string &doc = Document();
  QZStatusList status = {0, nullptr};
  QZXMLParserHandle handle = nullptr;
  CreateXMLParserHandle(&handle, &status);
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(doc.c_str())};
  for (auto _ : state) {
    QZObjectInfoList objects = {0, nullptr};
    if (GetListXMLObjects(&handle, &document, &objects, &status) != 0 ||
        objects.numItems != static_cast<QZULong32>(kFilters)) {
      state.SkipWithError("listing failed");
      break;
    }
    FreeQZObjectInfoList(&objects, 0);
  }
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandleInternal(&handle, 0);
  qzbench::CountProcessed(state, doc, kFilters);
}
BENCHMARK(BM_ListObjects_10000Filters)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_RawXercesSAX2_10000Filters(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, Document(), kFilters);
}
BENCHMARK(BM_RawXercesSAX2_10000Filters)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
