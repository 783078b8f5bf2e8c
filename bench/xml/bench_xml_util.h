/*
 * What the XML reading benchmarks share: ParseXMLDocument of one document
 * repeated, with the reading of each parsed stream, and a raw Xerces-C
 * SAX2 parse of the same document with an empty handler (optionally with
 * the library's reader settings), which builds nothing.
 */
#ifndef QZ_BENCH_XML_UTIL_H
#define QZ_BENCH_XML_UTIL_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>

#include "core/safe_reader.h"
#include "qzapi.h"
#include "qzxml.h"
#include "raw_sax2.h"

namespace qzbench {

/* Counts `items` objects (none: bytes only) and the document's bytes. */
inline void CountProcessed(benchmark::State &state, const std::string &doc, int items) {
  if (items > 0) state.SetItemsProcessed(state.iterations() * items);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
}

/* The "per_item" counter: the time of one of `items` objects, which stays
 * about the same from a small document to a large one when a reader is
 * linear. */
inline void PerItem(benchmark::State &state, int64_t items) {
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(items),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/* Parses `doc` once an iteration and hands each parsed stream to
 * `read(stream, status)` before releasing it, then runs `between` outside
 * the timing (other work of the program between two reads); any status
 * entry left at the end marks the benchmark failed. */
template <typename Read>
void ParseRepeatedly(benchmark::State &state, const std::string &doc, int items, Read read,
                     const std::function<void()> &between = nullptr) {
  QZStatusList status = {0, nullptr};
  InitXMLParser(&status);
  QZXMLParserHandle handle = nullptr;
  CreateXMLParserHandle(&handle, &status);
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(doc.c_str())};
  for (auto _ : state) {
    QZXMLParsedStream stream = nullptr;
    QZStructItemList parsed = {0, nullptr};
    if (ParseXMLDocument(&handle, &document, nullptr, &stream, &parsed, nullptr, &status) != 0) {
      state.SkipWithError("parse failed");
      break;
    }
    read(&stream, &status);
    FreeQZXMLParsedStreamInternal(&stream, 0);
    FreeQZStructItemList(&parsed, 0);
    if (between) {
      state.PauseTiming();
      between();
      state.ResumeTiming();
    }
  }
  if (status.numItems != 0) state.SkipWithError("a call failed");
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandleInternal(&handle, 0);
  CountProcessed(state, doc, items);
}

/* Raw Xerces-C over `doc`; with `safe` also the library's reader settings
 * (resolver, no external DTD, lexical handler), to tell their cost from
 * the document parser's. */
inline void RawXercesSAX2(benchmark::State &state, const std::string &doc, int items,
                          bool safe = false) {
  using namespace XERCES_CPP_NAMESPACE;
  DefaultHandler empty;
  SAX2XMLReader *reader = NewRawSAX2Reader(empty);
  if (safe) {
    qz::xml::SecureSAXReader(reader);
    reader->setLexicalHandler(&empty);
  }
  for (auto _ : state) {
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(doc.data()), doc.size(), "", false);
    source.setCopyBufToStream(false);  // in place, as the library reads a caller's text
    reader->parse(source);
  }
  delete reader;
  CountProcessed(state, doc, items);
}

}  // namespace qzbench

#endif
