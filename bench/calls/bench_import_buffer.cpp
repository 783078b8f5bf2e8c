// The import buffer of a 1 MB definition text (UTF-8 with accented
// letters) for a server in windows-1252: conversion then compression at
// the default level, beside the same work done by glibc iconv(3) and zlib
// at level 6, and beside the shell pipeline `iconv | gzip -6` on the same
// bytes (whose time includes starting the two programs).
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calls/export_text.h"
#include "runtime/codeset.h"

namespace {

// Turns one UTF-8 text into compressed windows-1252 in three ways: by the library's own call, by
// iconv and zlib in this process, and by two shell programs. Text() builds the input on first use
// and keeps it in a static, and each benchmark fetches it before its loop, so building it is not
// timed. All three report their rate in input bytes, and the two that run in this process also
// give the packed size.
const std::string &Text() {
  static const std::string text = [] {
    std::string s = "char-set: UTF-8\n";
    // The size is tested before each whole line is added, so the text ends on a line end, at or
    // just past 1 MiB.
    for (int i = 0; s.size() < (1u << 20); ++i) {
      s += "Field " + std::to_string(i) + " \"Caf\xc3\xa9 r\xc3\xa9sum\xc3\xa9\" display " +
           std::to_string(i * 7919 % 4096) + " na\xc3\xafve\n";
    }
    return s;
  }();
  return text;
}

void BM_ImportBuffer(benchmark::State &state) {
  const std::string &text = Text();
  const int cp1252 = mbGetCodeSet("windows-1252");
  size_t out = 0;
  for (auto _ : state) {
    char *buffer = nullptr;
    size_t length = 0;
    if (qz::calls::BuildImportBuffer(text.c_str(), QZ_CS_UTF8, cp1252, &buffer, &length) != 0) {
      state.SkipWithError("the import buffer was not built");
      break;
    }
    out = length;
    std::free(buffer);
  }
  state.counters["out_bytes"] = static_cast<double>(out);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ImportBuffer)->Unit(benchmark::kMillisecond);

void BM_IconvZlib6(benchmark::State &state) {
  const std::string &text = Text();
  std::vector<char> converted(text.size() * 3 + 1);
  std::vector<unsigned char> packed(compressBound(static_cast<uLong>(text.size())));
  size_t out = 0;
  for (auto _ : state) {
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    char *in = const_cast<char *>(text.data());
    // iconv moves both pointers and counts both lengths down, so all four are set again for each
    // pass.
    size_t inLeft = text.size();
    char *to = converted.data();
    size_t toLeft = converted.size();
    iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    // Goes in as the room in packed and comes back as the compressed size.
    uLongf packedLength = static_cast<uLongf>(packed.size());
    // The room used up, converted.size() - toLeft, is the converted length; it is below the
    // input's, as each accented letter shrinks from two bytes to one.
    compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef *>(converted.data()),
              static_cast<uLong>(converted.size() - toLeft), 6);
    out = packedLength;
    benchmark::DoNotOptimize(packed.data());
  }
  state.counters["out_bytes"] = static_cast<double>(out);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_IconvZlib6)->Unit(benchmark::kMillisecond);

void BM_IconvGzipPipe(benchmark::State &state) {
  const std::string &text = Text();
  char path[] = "/tmp/qz_bench_importXXXXXX";
  int fd = mkstemp(path);
  // mkstemp has put the real name into path, and a short write counts as a failure too.
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    state.SkipWithError("no temporary file");
    if (fd >= 0) close(fd);
    return;
  }
  close(fd);
  const std::string command =
      std::string("iconv -f UTF-8 -t WINDOWS-1252 ") + path + " | gzip -6 > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("iconv | gzip -6 failed");
      break;
    }
  }
  unlink(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_IconvGzipPipe)->Unit(benchmark::kMillisecond)->UseRealTime(); // the work is in the children

}  // namespace

BENCHMARK_MAIN();
