// Code-set conversion and character counting against their baselines:
// convertStrExt against ICU's ucnv_convertEx with converters opened once
// (1 MB of UTF-8 -> EUC-JP and Shift_JIS -> EUC-JP), and UTF-8 character
// counting (combining marks joined to their base) against the same count
// with ICU (each code point decoded and its category looked up); strlen is
// shown as a floor only.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include "runtime/codeset.h"
#include "runtime/conv.h"

namespace {

// Times the runtime's conversion and character counting and ICU's equivalents over the same
// repeated text, built once and shared through function-local statics. The Shift_JIS input is made
// from the UTF-8 one, so both conversion pairs carry the same content. ConvertStrExt compares its
// output with ICU's before timing starts, so a wrong result yields an error and no figure. Rates
// count input bytes, which keeps each pair comparable.
const char kSample[] = "\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\xA8\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8C\xE3\x81\xAA"
                       " mixed with ASCII, \xEF\xBD\xB6\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x85 and "
                       "\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A.\n";

const std::string &Utf8MB() {
  static const std::string text = [] {
    // Whole copies only, so no character is cut at the end. The sample is 71 bytes: 14,768 copies
    // give 1,048,528, still below 1,048,576, and one more ends the loop at 1,048,599.
    std::string t;
    while (t.size() < (1u << 20)) t += kSample;
    return t;
  }();
  return text;
}

std::string IcuConvert(const std::string &text, const char *from, const char *to) {
  UErrorCode err = U_ZERO_ERROR;
  std::vector<char> out(text.size() * 3 + 16);
  // ICU takes the target name first, the reverse of this function's parameters. The returned
  // length, not a terminator, sets the size of the result.
  int32_t n = ucnv_convert(to, from, out.data(), static_cast<int32_t>(out.size()), text.data(),
                           static_cast<int32_t>(text.size()), &err);
  return std::string(out.data(), static_cast<size_t>(n));
}

const std::string &SjisMB() {
  static const std::string text = IcuConvert(Utf8MB(), "UTF-8", "Shift_JIS");
  return text;
}

// from and icuFrom must denote the same code set, as 65 and "UTF-8" do in the callers below, or
// the check fails. The expected result is fixed as EUC-JP, so a caller with another target would
// need that name passed in as well.
void ConvertStrExt(benchmark::State &state, const std::string &text, int from, int to, const char *icuFrom) {
  std::vector<char> out(convertStrBound(text.size(), from, to));
  convertStrExt(text.c_str(), from, out.data(), to);
  // The comparison reads out up to its terminating NUL, so it also catches a result that is too
  // short or too long.
  if (IcuConvert(text, icuFrom, "euc-jp") != out.data()) {
    state.SkipWithError("result differs from ICU's");
    return;
  }
  for (auto _ : state) {
    convertStrExt(text.c_str(), from, out.data(), to);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void IcuDirect(benchmark::State &state, const std::string &text, const char *from, const char *to) {
  UErrorCode err = U_ZERO_ERROR;
  UConverter *src = ucnv_open(from, &err);
  UConverter *dst = ucnv_open(to, &err);
  std::vector<char> out(text.size() * 3 + 16);
  for (auto _ : state) {
    // ucnv_convertEx advances both pointers, so each iteration has to set them back to the start.
    char *target = out.data();
    const char *source = text.data();
    // ICU functions return at once when handed a failing code, so one left over would turn the
    // later iterations into no-ops.
    err = U_ZERO_ERROR;
    // The two true arguments reset the converters and flush them, making each call a complete
    // conversion that can reuse the open converters. With a null pivot buffer ICU uses its own
    // internal one.
    ucnv_convertEx(dst, src, &target, out.data() + out.size(), &source, text.data() + text.size(), nullptr,
                   nullptr, nullptr, nullptr, true, true, &err);
    benchmark::DoNotOptimize(out.data());
  }
  ucnv_close(src);
  ucnv_close(dst);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ConvertStrExt_Utf8ToEucJp(benchmark::State &s) { ConvertStrExt(s, Utf8MB(), 65, 4, "UTF-8"); }
void BM_IcuDirect_Utf8ToEucJp(benchmark::State &s) { IcuDirect(s, Utf8MB(), "UTF-8", "euc-jp"); }
void BM_ConvertStrExt_SjisToEucJp(benchmark::State &s) { ConvertStrExt(s, SjisMB(), 5, 4, "Shift_JIS"); }
void BM_IcuDirect_SjisToEucJp(benchmark::State &s) { IcuDirect(s, SjisMB(), "Shift_JIS", "euc-jp"); }

void BM_Utf8CharCount(benchmark::State &state) {
  // mblengthc receives only the text, so the code set has to be chosen before the first count.
  InitMbutilExt(65);
  const std::string &text = Utf8MB();
  for (auto _ : state) benchmark::DoNotOptimize(mblengthc(text.c_str()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

/* The same count with ICU: code points that are not combining marks. */
void BM_IcuUtf8CharCount(benchmark::State &state) {
  const std::string &text = Utf8MB();
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  for (auto _ : state) {
    // Makes the compiler treat the pointer as used and possibly changed, so it can't compute the
    // count once and reuse it for every iteration.
    benchmark::DoNotOptimize(bytes);
    size_t count = 0;
    for (int32_t i = 0; i < length;) {
      UChar32 c;
      // U8_NEXT moves i past one whole code point, which is why the loop header has no increment.
      // For "e" followed by U+0301, i goes 0, 1, 3 and count ends at 1, because the accent's
      // category is a mark.
      U8_NEXT(bytes, i, length, c);
      if ((U_GET_GC_MASK(c) & U_GC_M_MASK) == 0) ++count;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

/* A floor, not a reference: bytes, not characters. */
void BM_Floor_Strlen(benchmark::State &state) {
  const std::string &text = Utf8MB();
  for (auto _ : state) {
    const char *p = text.c_str();
    // strlen has no side effects, so without this the call could be moved out of the loop.
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(strlen(p));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ConvertStrExt_Utf8ToEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuDirect_Utf8ToEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertStrExt_SjisToEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcuDirect_SjisToEucJp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8CharCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IcuUtf8CharCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_Strlen)->Unit(benchmark::kMicrosecond);

}  // namespace
