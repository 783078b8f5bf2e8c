/*
 * The reader's hot paths beside their obvious alternatives: the tag hash
 * beside std::unordered_map over the same 752 names, parsing a 20 MB
 * document through the document parser beside a raw Xerces-C SAX2 parse
 * with an empty handler (aim: within 1.3 times), and small QZfwrite calls
 * beside stdio.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "core/qzfile.h"
#include "core/safe_reader.h"
#include "core/tag_hash.h"
#include "qzapi.h"
#include "qzxml.h"

XERCES_CPP_NAMESPACE_USE

namespace {

void BM_TagHashGet(benchmark::State &state) {
  for (auto _ : state) {
    for (const QZXMLTag *tag = xmlElementTags; tag->name != nullptr; ++tag) {
      benchmark::DoNotOptimize(gTagHash.Get(tag->name));
    }
  }
  state.SetItemsProcessed(state.iterations() * kQZXMLTagCount);
}
BENCHMARK(BM_TagHashGet);

void BM_UnorderedMapGet(benchmark::State &state) {
  std::unordered_map<std::string_view, int> map;
  for (const QZXMLTag *tag = xmlElementTags; tag->name != nullptr; ++tag) map[tag->name] = tag->id;
  for (auto _ : state) {
    for (const QZXMLTag *tag = xmlElementTags; tag->name != nullptr; ++tag) {
      auto found = map.find(tag->name);  // the length is measured too, as Get must
      benchmark::DoNotOptimize(found != map.end() ? found->second : -1);
    }
  }
  state.SetItemsProcessed(state.iterations() * kQZXMLTagCount);
}
BENCHMARK(BM_UnorderedMapGet);

/* About 20 MB: application blocks with text, which the root handler reads
 * and keeps nothing of. */
const std::string &Document() {
  static const std::string text = [] {
    std::string doc = "<?xml version=\"1.0\"?>\n<root>\n";
    size_t i = 0;
    while (doc.size() < 20u * 1024 * 1024) {
      doc += "  <application name=\"block" + std::to_string(i++) +
             "\">some text between objects</application>\n";
    }
    return doc + "</root>\n";
  }();
  return text;
}

void BM_ParseDocumentParser(benchmark::State &state) {
  QZStatusList status = {0, nullptr};
  InitXMLParser(&status);
  QZXMLParserHandle handle = nullptr;
  CreateXMLParserHandle(&handle, &status);
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(Document().c_str())};
  for (auto _ : state) {
    QZXMLParsedStream stream = nullptr;
    QZStructItemList parsed = {0, nullptr};
    if (ParseXMLDocument(&handle, &document, nullptr, &stream, &parsed, nullptr, &status) != 0) {
      state.SkipWithError("parse failed");
      break;
    }
    FreeQZXMLParsedStreamInternal(&stream, 0);
    FreeQZStructItemList(&parsed, 0);
  }
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandleInternal(&handle, 0);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}
BENCHMARK(BM_ParseDocumentParser)->Unit(benchmark::kMillisecond);

/* Raw Xerces-C with an empty handler; with `safe` also the library's reader
 * settings (resolver, no external DTD, lexical handler), to tell their cost
 * from the document parser's. */
void ParseRawXerces(benchmark::State &state, bool safe) {
  XMLPlatformUtils::Initialize();
  SAX2XMLReader *reader = XMLReaderFactory::createXMLReader();
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
  reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
  DefaultHandler empty;
  reader->setContentHandler(&empty);
  reader->setErrorHandler(&empty);
  if (safe) {
    qz::xml::SecureSAXReader(reader);
    reader->setLexicalHandler(&empty);
  }
  const std::string &doc = Document();
  for (auto _ : state) {
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(doc.data()), doc.size(), "", false);
    reader->parse(source);
  }
  delete reader;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
}

void BM_ParseRawXerces(benchmark::State &state) { ParseRawXerces(state, false); }
BENCHMARK(BM_ParseRawXerces)->Unit(benchmark::kMillisecond);
void BM_ParseRawXercesSafeSettings(benchmark::State &state) { ParseRawXerces(state, true); }
BENCHMARK(BM_ParseRawXercesSafeSettings)->Unit(benchmark::kMillisecond);

constexpr int kSmallWrites = 10000;
const char kPiece[] = "<name>x</name>\n";

void BM_QZfwriteSmall(benchmark::State &state) {
  for (auto _ : state) {
    QZFILE *file = QZfopen("/dev/null", "w");
    for (int i = 0; i < kSmallWrites; ++i) QZfwrite(kPiece, 1, sizeof(kPiece) - 1, file);
    QZfclose(file);
  }
  state.SetItemsProcessed(state.iterations() * kSmallWrites);
}
BENCHMARK(BM_QZfwriteSmall);

void BM_StdioFwriteSmall(benchmark::State &state) {
  for (auto _ : state) {
    FILE *file = std::fopen("/dev/null", "w");
    for (int i = 0; i < kSmallWrites; ++i) std::fwrite(kPiece, 1, sizeof(kPiece) - 1, file);
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * kSmallWrites);
}
BENCHMARK(BM_StdioFwriteSmall);

}  // namespace
