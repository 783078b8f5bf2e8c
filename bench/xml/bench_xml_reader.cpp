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

#include "bench_xml_util.h"
#include "core/qzfile.h"
#include "core/tag_hash.h"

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
  qzbench::ParseRepeatedly(state, Document(), 0, [](QZXMLParsedStream *, QZStatusList *) {});
}
BENCHMARK(BM_ParseDocumentParser)->Unit(benchmark::kMillisecond);

void BM_ParseRawXerces(benchmark::State &state) { qzbench::RawXercesSAX2(state, Document(), 0); }
BENCHMARK(BM_ParseRawXerces)->Unit(benchmark::kMillisecond);
void BM_ParseRawXercesSafeSettings(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, Document(), 0, true);
}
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
