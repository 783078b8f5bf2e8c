/*
 * Instruction counts of the XML readers beside a raw Xerces-C SAX2 parse of
 * the same document with an empty handler, for callgrind (the wall clock of
 * a shared machine is noisy; instruction counts repeat):
 *
 *   valgrind --tool=callgrind --collect-atstart=no count_xml_reads what [n] [count]
 *
 * `what` is one of
 *   form      ParseXMLDocument of a form of 2,000 fields, GetSchemaFromXML
 *             of its field list;
 *   fields    ParseXMLDocument of 2,000 field objects, GetFieldFromXML of
 *             each (id, data type, limits);
 *   parse     ParseXMLDocument alone of `count` field objects (default
 *             2,000), to see the reader stay linear;
 *   filters   ParseXMLDocument of 10,000 filters, GetFilterFromXML of each;
 *   list      GetListXMLObjects of the 10,000 filters (names only);
 * or raw-form, raw-fields, raw-parse, raw-filters (raw-list is raw-filters):
 * the raw parse of the same document. n reads (default 5) are collected
 * after one unmeasured read, so the count divided by n is one read's.
 * Run outside valgrind it prints the reads' CPU time. With vs-form,
 * vs-fields, vs-parse, vs-filters or vs-list the reader's reads and raw
 * parses take turns, n of each, and the medians of their CPU times and
 * their ratio are printed: on a shared machine the two then meet the same
 * load. The page faults per read are printed beside them: where the
 * allocator hands freed memory back to the system between reads (glibc's
 * trim and mmap thresholds follow the sizes freed, so the pattern of the
 * two series decides it), each read pays a fault per page it takes again;
 * GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456
 * keeps the memory and leaves the work of the reads alone.
 */
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <functional>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>

#include "qzapi_status.h"
#include "raw_sax2.h"
#include "xml_documents.h"

namespace {

XERCES_CPP_NAMESPACE_USE

using Read = std::function<bool()>;

/* ParseXMLDocument of `doc`, then `get` of the parsed stream. */
Read Parsed(const std::string &doc, QZXMLParserHandle *handle, QZStatusList *status,
            std::function<void(QZXMLParsedStream *)> get) {
  return [&doc, handle, status, get] {
    QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(doc.c_str())};
    QZXMLParsedStream stream = nullptr;
    QZStructItemList parsed = {0, nullptr};
    bool ok = ParseXMLDocument(handle, &document, nullptr, &stream, &parsed, nullptr, status) == 0;
    if (ok && get) get(&stream);
    FreeQZXMLParsedStreamInternal(&stream, 0);
    FreeQZStructItemList(&parsed, 0);
    return ok && status->numItems == 0;
  };
}

/* The page faults of the process so far: memory the allocator handed back
 * to the system between reads and took again costs a fault per page. */
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char **argv) {
  std::string what = argc > 1 ? argv[1] : "";
  const int n = argc > 2 ? std::atoi(argv[2]) : 5;
  const int count = argc > 3 ? std::atoi(argv[3]) : qzbench::kFields;
  const bool raw = what.compare(0, 4, "raw-") == 0;
  const bool versus = what.compare(0, 3, "vs-") == 0;
  const std::string kind = raw ? what.substr(4) : versus ? what.substr(3) : what;
  const std::string *doc = kind == "form"                      ? &qzbench::FormDocument()
                           : kind == "fields"                  ? &qzbench::FieldsDocument()
                           : kind == "parse"                   ? &qzbench::FieldsDocument(count)
                           : kind == "filters" || kind == "list" ? &qzbench::FilterDocument()
                                                               : nullptr;
  if (doc == nullptr || doc->empty() || n <= 0) {
    std::fprintf(stderr, "usage: %s [raw-|vs-]form|fields|parse|filters|list [n] [count]\n",
                 argv[0]);
    return 2;
  }

  QZStatusList status = {0, nullptr};
  InitXMLParser(&status);
  QZXMLParserHandle handle = nullptr;
  CreateXMLParserHandle(&handle, &status);
  DefaultHandler empty;
  SAX2XMLReader *reader = qzbench::NewRawSAX2Reader(empty);

  std::vector<std::string> names = kind == "filters"
                                       ? qzbench::Names(qzbench::FilterName, qzbench::kFilters)
                                       : qzbench::Names(qzbench::FieldName, qzbench::kFields);

  Read rawRead = [&] {
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(doc->data()), doc->size(), "",
                             false);
    // In place, as the library reads a caller's text.
    source.setCopyBufToStream(false);
    reader->parse(source);
    return true;
  };
  Read read;
  if (raw) {
    read = rawRead;
  } else if (kind == "form") {
    read = Parsed(*doc, &handle, &status, [&](QZXMLParsedStream *stream) {
      if (qzbench::ReadFormFields(stream, &status) != qzbench::kFields)
        QZAddErrorMessage(&status, QZ_MESSAGE_TYPE_ERROR, 1, "fields missing");
    });
  } else if (kind == "fields") {
    read = Parsed(*doc, &handle, &status,
                  [&](QZXMLParsedStream *stream) { qzbench::ReadEachField(stream, names, &status); });
  } else if (kind == "parse") {
    read = Parsed(*doc, &handle, &status, nullptr);
  } else if (kind == "filters") {
    read = Parsed(*doc, &handle, &status,
                  [&](QZXMLParsedStream *stream) { qzbench::ReadEachFilter(stream, names, &status); });
  } else {
    read = [&] {
      QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(doc->c_str())};
      QZObjectInfoList listed = {0, nullptr};
      bool ok = GetListXMLObjects(&handle, &document, &listed, &status) == 0 &&
                listed.numItems == static_cast<QZULong32>(qzbench::kFilters);
      FreeQZObjectInfoList(&listed, 0);
      return ok;
    };
  }

  bool ok = read();
  if (versus) {
    // Turns of one read each; the medians of the two series.
    std::vector<double> own, bare;
    long ownFaults = 0, bareFaults = 0;
    ok = ok && rawRead();
    for (int i = 0; i < n && ok; ++i) {
      long faults = MinorFaults();
      double start = CpuSeconds();
      ok = read();
      own.push_back(CpuSeconds() - start);
      ownFaults += MinorFaults() - faults;
      faults = MinorFaults();
      start = CpuSeconds();
      rawRead();
      bare.push_back(CpuSeconds() - start);
      bareFaults += MinorFaults() - faults;
    }
    auto median = [](std::vector<double> &v) {
      std::sort(v.begin(), v.end());
      return v.size() % 2 != 0 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    if (ok) {
      double mine = median(own), theirs = median(bare);
      std::printf("%s: %.2f ms CPU per read, raw %.2f ms, ratio %.2f (medians of %d turns); "
                  "page faults per read %ld, raw %ld\n",
                  kind.c_str(), mine * 1000, theirs * 1000, mine / theirs, n, ownFaults / n,
                  bareFaults / n);
    }
  } else {
    double start = CpuSeconds();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < n && ok; ++i) ok = read();
    CALLGRIND_TOGGLE_COLLECT;
    double seconds = CpuSeconds() - start;
    if (!RUNNING_ON_VALGRIND)
      std::printf("%s: %.2f ms CPU per read (%d reads)\n", what.c_str(), seconds * 1000 / n, n);
  }

  delete reader;
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandleInternal(&handle, 0);
  if (!ok) std::fprintf(stderr, "%s: a read failed\n", what.c_str());
  return ok ? 0 : 1;
}
