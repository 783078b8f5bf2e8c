/*
 * Speed of the diary decoder: QZDecodeDiary on a 10 MB diary text beside a
 * plain memchr splitter that finds the same separators and copies nothing,
 * the floor of any decoder of that text. The decoder checks the text, then
 * copies every entry's text into its own block, so it should stay within a
 * small factor of the splitter and grow linearly with the text.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "qzapi.h"
#include "qzapi_calls.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

/* Entries of about 100 bytes until the text holds `bytes`. */
std::string DiaryText(size_t bytes) {
  std::string text;
  text.reserve(bytes + 256);
  for (unsigned i = 0; text.size() < bytes; ++i) {
    text += std::to_string(1700000000u + i);
    text += '\x04';
    text += "user" + std::to_string(i % 97);
    text += '\x04';
    text += "Entry " + std::to_string(i) + ": the customer called again about the printer on floor 3.";
    text += '\x03';
  }
  return text;
}

const std::string &Diary(size_t bytes) {
  static std::string tenMegabytes = DiaryText(10u << 20);
  static std::string oneMegabyte = DiaryText(1u << 20);
  return bytes == (10u << 20) ? tenMegabytes : oneMegabyte;
}

void DecodeDiary(benchmark::State &state) {
  const std::string &text = Diary(static_cast<size_t>(state.range(0)));
  SessionControlBlock *session = NewSessionControlBlockForTest();
  QZControlStruct control{};
  control.sessionId = qz::session::SessionHandleOf(session);
  QZStatusList status{0, nullptr};
  size_t entries = 0;
  for (auto _ : state) {
    QZDiaryList list{0, nullptr};
    if (QZDecodeDiary(&control, text.c_str(), &list, &status) != 0) state.SkipWithError("decode failed");
    entries = list.numItems;
    FreeQZDiaryList(&list, QZ_FALSE);
    FreeQZStatusList(&status, QZ_FALSE);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  QZControlStruct none{};
  GetSessionControlBlockPtr(&none, nullptr);
  FreeSessionControlBlockForTest(session);
}
BENCHMARK(DecodeDiary)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

/* The floor: each entry's two part ends and its end, found with memchr. */
void Floor_MemchrSplitter(benchmark::State &state) {
  const std::string &text = Diary(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    const char *p = text.c_str();
    const char *end = p + std::strlen(p);
    size_t entries = 0, textBytes = 0;
    while (p < end) {
      const char *stop = static_cast<const char *>(std::memchr(p, '\x03', static_cast<size_t>(end - p)));
      if (stop == nullptr) break;
      const char *first = static_cast<const char *>(std::memchr(p, '\x04', static_cast<size_t>(stop - p)));
      const char *second =
          first == nullptr
              ? nullptr
              : static_cast<const char *>(std::memchr(first + 1, '\x04', static_cast<size_t>(stop - first - 1)));
      if (second != nullptr) textBytes += static_cast<size_t>(stop - second - 1);
      ++entries;
      p = stop + 1;
    }
    benchmark::DoNotOptimize(entries);
    benchmark::DoNotOptimize(textBytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(Floor_MemchrSplitter)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
