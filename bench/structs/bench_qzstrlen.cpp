/*
 * qzstrlen per name beside strlen and a direct ICU conversion through
 * converters opened once: the length check of a name must cost a cached
 * conversion, never the opening of converters.
 */
#include <benchmark/benchmark.h>

#include <unicode/ucnv.h>

#include <cstring>
#include <string>

#include "qzapi_validate.h"
#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace {

/* A 40-byte EUC-JP form name: 16 kanji and 8 ASCII letters. */
std::string EucName() {
  std::string s;
  for (int i = 0; i < 16; ++i) s += "\xC6\xFC";
  return s + "Requests";
}

const std::string kAsciiName = "HPD:Help Desk Classic Incident Requests";

/* Makes a session with the given code sets current for one benchmark. */
class Session {
 public:
  Session(int client, int server) : block_(NewSessionControlBlockForTest()) {
    block_->clientCodeSet = client;
    block_->serverCodeSet = server;
    QZControlStruct control{};
    control.sessionId = qz::session::SessionHandleOf(block_);
    GetSessionControlBlockPtr(&control, nullptr);
  }
  ~Session() {
    QZControlStruct control{};
    GetSessionControlBlockPtr(&control, nullptr);
    FreeSessionControlBlockForTest(block_);
  }

 private:
  SessionControlBlock *block_;
};

void BM_Strlen(benchmark::State &state) {
  std::string name = EucName();
  const char *text = name.c_str();
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    benchmark::DoNotOptimize(std::strlen(text));
  }
}

void BM_QzStrlenSameCodeSet(benchmark::State &state) {
  Session session(QZ_CS_UTF8, QZ_CS_UTF8);
  std::string name = EucName();
  for (auto _ : state) benchmark::DoNotOptimize(qzstrlen(name.c_str()));
}

void BM_QzStrlenEucJpToUtf8(benchmark::State &state) {
  Session session(QZ_CS_EUCJP, QZ_CS_UTF8);
  std::string name = EucName();
  for (auto _ : state) benchmark::DoNotOptimize(qzstrlen(name.c_str()));
}

void BM_QzStrlenWin1252ToUtf8(benchmark::State &state) {
  Session session(QZ_CS_WIN1252, QZ_CS_UTF8);
  for (auto _ : state) benchmark::DoNotOptimize(qzstrlen(kAsciiName.c_str()));
}

/* ICU with both converters opened once: the floor for a converted length. */
void BM_IcuCachedEucJpToUtf8(benchmark::State &state) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter *from = ucnv_open("EUC-JP", &err);
  UConverter *to = ucnv_open("UTF-8", &err);
  std::string name = EucName();
  char out[256];
  for (auto _ : state) {
    UErrorCode e = U_ZERO_ERROR;
    char *target = out;
    const char *source = name.c_str();
    ucnv_convertEx(to, from, &target, out + sizeof out, &source, source + name.size(), nullptr, nullptr,
                   nullptr, nullptr, true, true, &e);
    benchmark::DoNotOptimize(target - out);
  }
  ucnv_close(from);
  ucnv_close(to);
}

void BM_IcuCachedWin1252ToUtf8(benchmark::State &state) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter *from = ucnv_open("windows-1252", &err);
  UConverter *to = ucnv_open("UTF-8", &err);
  char out[256];
  for (auto _ : state) {
    UErrorCode e = U_ZERO_ERROR;
    char *target = out;
    const char *source = kAsciiName.c_str();
    ucnv_convertEx(to, from, &target, out + sizeof out, &source, source + kAsciiName.size(), nullptr, nullptr,
                   nullptr, nullptr, true, true, &e);
    benchmark::DoNotOptimize(target - out);
  }
  ucnv_close(from);
  ucnv_close(to);
}

/* What a length check would cost if it opened its converters every time. */
void BM_IcuOpenEachCallEucJpToUtf8(benchmark::State &state) {
  std::string name = EucName();
  char out[256];
  for (auto _ : state) {
    UErrorCode e = U_ZERO_ERROR;
    int32_t n = ucnv_convert("UTF-8", "EUC-JP", out, sizeof out, name.c_str(), static_cast<int32_t>(name.size()), &e);
    benchmark::DoNotOptimize(n);
  }
}

}  // namespace

BENCHMARK(BM_Strlen);
BENCHMARK(BM_QzStrlenSameCodeSet);
BENCHMARK(BM_QzStrlenEucJpToUtf8);
BENCHMARK(BM_IcuCachedEucJpToUtf8);
BENCHMARK(BM_IcuOpenEachCallEucJpToUtf8);
BENCHMARK(BM_QzStrlenWin1252ToUtf8);
BENCHMARK(BM_IcuCachedWin1252ToUtf8);
