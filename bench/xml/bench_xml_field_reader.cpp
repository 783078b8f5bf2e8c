/*
 * Reading 2,000 field definitions, each beside a raw Xerces-C SAX2 parse
 * of the same document with an empty handler, which builds nothing:
 * - a form that holds its 2,000 fields: ParseXMLDocument, then
 *   GetSchemaFromXML handing out the form's field list (each field read by
 *   the field reader inside the form);
 *   the same read with other work between reads (a raw parse, untimed), the
 *   reference of the form read again and again;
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
#include "xml_documents.h"

namespace {

using qzbench::FieldName;
using qzbench::FieldsDocument;
using qzbench::FormDocument;
using qzbench::kFields;
constexpr int kIterations = 20;

void BM_ParseAndGetFormWith2000Fields(benchmark::State &state) {
  if (FormDocument().empty()) {
    state.SkipWithError("the form was not written");
    return;
  }
  qzbench::ParseRepeatedly(state, FormDocument(), kFields, [&](QZXMLParsedStream *stream, QZStatusList *status) {
    if (qzbench::ReadFormFields(stream, status) != kFields)
      state.SkipWithError("the form's fields were not all read");
  });
}
BENCHMARK(BM_ParseAndGetFormWith2000Fields)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

/* The same read, each one between raw parses of the same text outside the
 * timing: a read that meets the heap other work left, not the one the last
 * read left. The form read again and again is measured against it. */
void BM_ParseAndGetFormBetweenOtherWork(benchmark::State &state) {
  using namespace XERCES_CPP_NAMESPACE;
  DefaultHandler empty;
  SAX2XMLReader *reader = qzbench::NewRawSAX2Reader(empty);
  const std::string &doc = FormDocument();
  qzbench::ParseRepeatedly(
      state, doc, kFields,
      [&](QZXMLParsedStream *stream, QZStatusList *status) {
        if (qzbench::ReadFormFields(stream, status) != kFields)
          state.SkipWithError("the form's fields were not all read");
      },
      [&] {
        MemBufInputSource source(reinterpret_cast<const XMLByte *>(doc.data()), doc.size(), "", false);
        source.setCopyBufToStream(false);
        reader->parse(source);
      });
  delete reader;
}
BENCHMARK(BM_ParseAndGetFormBetweenOtherWork)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_RawXercesSAX2_FormWith2000Fields(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, FormDocument(), kFields);
}
BENCHMARK(BM_RawXercesSAX2_FormWith2000Fields)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_ParseAndGetFields_2000(benchmark::State &state) {
  std::vector<std::string> names = qzbench::Names(FieldName, kFields);
  qzbench::ParseRepeatedly(state, FieldsDocument(), kFields, [&](QZXMLParsedStream *stream, QZStatusList *status) {
    qzbench::ReadEachField(stream, names, status);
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
