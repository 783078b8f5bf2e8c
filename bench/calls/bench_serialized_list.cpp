// Decoding a serialized entry list of 100,000 entries (six fields each:
// the entry id field, two texts, a time, an integer and a real) beside the
// floor: raw zlib inflate of the same compressed block plus one memchr scan
// over the expanded text for its line ends.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calls/serialized_list.h"
#include "qzapi_crypto.h"
#include "qzapi_entry.h"

using qz::calls::ExpandSerializedEntryList;

namespace {

constexpr int kEntries = 100000;
constexpr size_t kHeaderBytes = 8;  // the compressed-data header before the deflate stream

std::string Rec(int type, const std::string &value) {
  return std::to_string(type) + "\\" + std::to_string(value.size()) + "\\" + value + "\n";
}

const std::string &ListText() {
  static const std::string text = [] {
    std::string s = std::to_string(kEntries) + "\n" + std::to_string(kEntries) + "\n6\n1\n8\n536870913\n7\n2\n3\n";
    char id[16];
    for (int e = 0; e < kEntries; ++e) {
      std::snprintf(id, sizeof id, "%015d", e + 1);
      s += std::string(id) + "\n" + Rec(4, "Short description " + std::to_string(e)) + Rec(4, "Open") +
           Rec(7, std::to_string(1700000000 + e)) + Rec(2, std::to_string(e % 97)) +
           Rec(3, "P/wAAAAAAAA=");
    }
    return s;
  }();
  return text;
}

const std::vector<unsigned char> &Block() {
  static const std::vector<unsigned char> block = [] {
    const std::string &t = ListText();
    unsigned char *out = nullptr;
    QZULong32 n = 0;
    QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(t.data()),
                       static_cast<QZULong32>(t.size()), &out, &n);
    std::vector<unsigned char> v(out, out + n);
    std::free(out);
    return v;
  }();
  return block;
}

// Raw deflate data (the format's stream after its header) into `out`.
bool RawInflate(const std::vector<unsigned char> &block, std::vector<unsigned char> *out, size_t *n) {
  z_stream zs{};
  if (inflateInit2(&zs, -15) != Z_OK) return false;
  zs.next_in = const_cast<unsigned char *>(block.data() + kHeaderBytes);
  zs.avail_in = static_cast<uInt>(block.size() - kHeaderBytes);
  zs.next_out = out->data();
  zs.avail_out = static_cast<uInt>(out->size());
  int rc = inflate(&zs, Z_FINISH);
  *n = zs.total_out;
  inflateEnd(&zs);
  return rc == Z_STREAM_END;
}

// The floor: inflate the zlib stream into a ready buffer and find every
// line end.
void BM_Floor_InflateAndMemchr(benchmark::State &state) {
  const std::vector<unsigned char> &block = Block();
  std::vector<unsigned char> out(ListText().size() + 1);
  size_t lines = 0;
  for (auto _ : state) {
    size_t n = 0;
    if (!RawInflate(block, &out, &n)) {
      state.SkipWithError("inflate failed");
      break;
    }
    lines = 0;
    const unsigned char *p = out.data(), *end = out.data() + n;
    while ((p = static_cast<const unsigned char *>(std::memchr(p, '\n', end - p))) != nullptr) {
      ++lines;
      ++p;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ListText().size());
}
BENCHMARK(BM_Floor_InflateAndMemchr)->Unit(benchmark::kMillisecond);

// Expansion of the block and decoding into the API's entry list, released
// each time.
void BM_ExpandAndDecode(benchmark::State &state) {
  const std::vector<unsigned char> &block = Block();
  for (auto _ : state) {
    QZEntryListFieldValueList list;
    QZULong32 matches = 0;
    if (ExpandSerializedEntryList(nullptr, block.data(), static_cast<QZULong32>(block.size()), &list,
                                  &matches) != 0 || list.numItems != kEntries) {
      state.SkipWithError("decode failed");
      break;
    }
    FreeQZEntryListFieldValueList(&list, 0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * ListText().size());
}
BENCHMARK(BM_ExpandAndDecode)->Unit(benchmark::kMillisecond);

// Decoding alone (the text copied in first, as the decoder writes into it)
// beside the same copy and memchr scan.
void BM_Floor_CopyAndMemchr(benchmark::State &state) {
  const std::string &t = ListText();
  std::vector<char> text(t.size() + 1);
  for (auto _ : state) {
    std::memcpy(text.data(), t.data(), t.size());
    size_t lines = 0;
    const char *p = text.data(), *end = text.data() + t.size();
    while ((p = static_cast<const char *>(std::memchr(p, '\n', end - p))) != nullptr) {
      ++lines;
      ++p;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * t.size());
}
BENCHMARK(BM_Floor_CopyAndMemchr)->Unit(benchmark::kMillisecond);

void BM_CopyAndDecode(benchmark::State &state) {
  const std::string &t = ListText();
  std::vector<char> text(t.size() + 1);
  for (auto _ : state) {
    std::memcpy(text.data(), t.data(), t.size());
    text[t.size()] = '\0';
    QZEntryListFieldValueList list;
    QZULong32 matches = 0;
    if (BuildEntryListFromSerializedData(nullptr, text.data(), t.size(), &list, &matches) != 0) {
      state.SkipWithError("decode failed");
      break;
    }
    FreeQZEntryListFieldValueList(&list, 0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * t.size());
}
BENCHMARK(BM_CopyAndDecode)->Unit(benchmark::kMillisecond);

}  // namespace
