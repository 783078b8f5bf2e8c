/*
 * Parse cost of long qualifications: 1,000 and 10,000 comparisons, in
 * groups of 100 joined by AND inside parentheses and the groups joined by
 * OR (the shape keeps the tree within its depth bound). The cost must grow
 * linearly: the time per term is reported for both sizes.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "jni_parser/jni_parser_test_support.h"

namespace {

std::string LongQualification(int terms) {
  const char *const kinds[] = {"'a' = 1", "'Status' = \"Fixed\"", "'Short Description' LIKE \"%x%\"",
                               "'b' + 2 * 'c' > 5", "NOT 'Cost.VALUE' >= 12"};
  std::string text;
  for (int i = 0; i < terms; ++i) {
    if (i % 100 == 0) text += i == 0 ? "(" : ") OR (";
    else text += " AND ";
    text += kinds[i % 5];
  }
  return text + ")";
}

void BM_ParseLongQualification(benchmark::State &state) {
  const int terms = static_cast<int>(state.range(0));
  const std::string text = LongQualification(terms);
  qz::jni::QZQueryFieldList *fields = qztest::MakeFields(qztest::StandardFields());
  qz::jni::JavaTLSObject context{};
  qz::jni::SetCurrentParserContext(&context);
  for (auto _ : state) {
    QZQualifierStruct q{};
    int offset = 0;
    int rc = qz::jni::LoadConstructedQueryQualifier("en_US", text.c_str(), &q, &offset, fields, nullptr, 0);
    if (rc != 0) state.SkipWithError("the qualification did not parse");
    benchmark::DoNotOptimize(q.operation);
    FreeQZQualifierStruct(&q, QZ_FALSE);
  }
  qz::jni::SetCurrentParserContext(nullptr);
  qz::jni::FreeQZQueryFieldList(fields, true);
  state.SetItemsProcessed(state.iterations() * terms);
  state.counters["ns_per_term"] = benchmark::Counter(
      static_cast<double>(terms) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseLongQualification)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
