// Deep copy and release of a 100,000-value field-value list (integers,
// texts, decimals, currencies) through CopyQZFieldValueList and
// FreeQZFieldValueList, beside a hand-written malloc/strdup copy of the same
// data. The library's time relative to the hand-written one is reported
// in the counter "ratio_to_plain" of BM_RatioLibraryToPlain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qzapi_types.h"

namespace {

// A multiple of four, so the four kinds built below get 25,000 entries each.
constexpr QZULong32 kValues = 100000;

// The length n includes the terminating zero, so "3.50" takes 5 bytes. The block comes from
// malloc, and the list that stores it owns it.
char *Dup(const char *t) {
  std::size_t n = std::strlen(t) + 1;
  char *c = static_cast<char *>(std::malloc(n));
  std::memcpy(c, t, n);
  return c;
}

// The kind follows from the index modulo 4, so neighbouring entries differ and a copy has to
// switch kind at every step. The zeroed array leaves whatever is not set here at zero.
void BuildList(QZFieldValueList *list) {
  list->numItems = kValues;
  list->fieldValueList =
      static_cast<QZFieldValueStruct *>(std::calloc(kValues, sizeof(QZFieldValueStruct)));
  // Reused for every text, which is why each stored text is a duplicate. The longest, "text value
  // number 99997", needs 24 bytes with its terminator.
  char buf[64];
  for (QZULong32 i = 0; i < kValues; ++i) {
    QZFieldValueStruct &fv = list->fieldValueList[i];
    fv.fieldId = 536870913u + i;
    QZValueStruct &v = fv.value;
    switch (i % 4) {
      case 0:
        v.dataType = QZ_DATA_TYPE_INTEGER;
        v.u.intVal = static_cast<QZLong32>(i);
        break;
      case 1:
        std::snprintf(buf, sizeof buf, "text value number %u", i);
        v.dataType = QZ_DATA_TYPE_CHAR;
        v.u.charVal = Dup(buf);
        break;
      case 2:
        // Entry 102 gives "102.02"; the padding to two digits turns entry 6 into "6.06".
        std::snprintf(buf, sizeof buf, "%u.%02u", i, i % 100);
        v.dataType = QZ_DATA_TYPE_DECIMAL;
        v.u.decimalVal = Dup(buf);
        break;
      default: {
        v.dataType = QZ_DATA_TYPE_CURRENCY;
        // A currency value costs five allocations: this struct, its own amount, the array of two
        // converted amounts and the text of each. Entry 3 holds "3.50" in all three places.
        QZCurrencyStruct *c = static_cast<QZCurrencyStruct *>(std::calloc(1, sizeof(QZCurrencyStruct)));
        std::snprintf(buf, sizeof buf, "%u.50", i);
        c->value = Dup(buf);
        std::strcpy(c->currencyCode, "USD");
        c->conversionDate = 1700000000;
        c->funcCurrencyList.numItems = 2;
        c->funcCurrencyList.funcCurrencyList =
            static_cast<QZFuncCurrencyStruct *>(std::calloc(2, sizeof(QZFuncCurrencyStruct)));
        c->funcCurrencyList.funcCurrencyList[0].value = Dup(buf);
        std::strcpy(c->funcCurrencyList.funcCurrencyList[0].currencyCode, "EUR");
        c->funcCurrencyList.funcCurrencyList[1].value = Dup(buf);
        std::strcpy(c->funcCurrencyList.funcCurrencyList[1].currencyCode, "GBP");
        v.u.currencyVal = c;
        break;
      }
    }
  }
}

/* The hand-written baseline: knows the four kinds, checks nothing. */
void PlainCopy(QZFieldValueList *dst, const QZFieldValueList *src) {
  dst->numItems = src->numItems;
  dst->fieldValueList =
      static_cast<QZFieldValueStruct *>(std::malloc(src->numItems * sizeof(QZFieldValueStruct)));
  for (QZULong32 i = 0; i < src->numItems; ++i) {
    const QZFieldValueStruct &s = src->fieldValueList[i];
    QZFieldValueStruct &d = dst->fieldValueList[i];
    // The assignment completes an integer entry, but for the other kinds it leaves d pointing at
    // the source's memory. The switch then replaces those pointers; without that, PlainFree would
    // release blocks the source still uses.
    d = s;
    switch (s.value.dataType) {
      // Decimals are also copied through charVal, which relies on both text pointers sharing the
      // same place in u.
      case QZ_DATA_TYPE_CHAR:
      case QZ_DATA_TYPE_DECIMAL:
        d.value.u.charVal = strdup(s.value.u.charVal);
        break;
      case QZ_DATA_TYPE_CURRENCY: {
        const QZCurrencyStruct *sc = s.value.u.currencyVal;
        QZCurrencyStruct *dc = static_cast<QZCurrencyStruct *>(std::malloc(sizeof(QZCurrencyStruct)));
        *dc = *sc;
        dc->value = strdup(sc->value);
        QZULong32 n = sc->funcCurrencyList.numItems;
        // The struct assignment already brought numItems across, so only the array and its texts
        // still need storage of their own.
        dc->funcCurrencyList.funcCurrencyList =
            static_cast<QZFuncCurrencyStruct *>(std::malloc(n * sizeof(QZFuncCurrencyStruct)));
        for (QZULong32 j = 0; j < n; ++j) {
          dc->funcCurrencyList.funcCurrencyList[j] = sc->funcCurrencyList.funcCurrencyList[j];
          dc->funcCurrencyList.funcCurrencyList[j].value =
              strdup(sc->funcCurrencyList.funcCurrencyList[j].value);
        }
        d.value.u.currencyVal = dc;
        break;
      }
      default:
        break;
    }
  }
}

// Works from the inside out, because the amounts can only be reached through the array and the
// array only through the currency struct. The list object itself stays with the caller.
void PlainFree(QZFieldValueList *list) {
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZValueStruct &v = list->fieldValueList[i].value;
    if (v.dataType == QZ_DATA_TYPE_CHAR || v.dataType == QZ_DATA_TYPE_DECIMAL) {
      std::free(v.u.charVal);
    } else if (v.dataType == QZ_DATA_TYPE_CURRENCY) {
      QZCurrencyStruct *c = v.u.currencyVal;
      for (QZULong32 j = 0; j < c->funcCurrencyList.numItems; ++j)
        std::free(c->funcCurrencyList.funcCurrencyList[j].value);
      std::free(c->funcCurrencyList.funcCurrencyList);
      std::free(c->value);
      std::free(c);
    }
  }
  std::free(list->fieldValueList);
}

// Built on the first call and then shared by all the benchmarks here, which call it ahead of their
// timed loops. It is read-only to them and lives until the process ends.
const QZFieldValueList &Source() {
  static QZFieldValueList list = [] {
    QZFieldValueList l{};
    BuildList(&l);
    return l;
  }();
  return list;
}

void BM_PlainCopyAndFree(benchmark::State &state) {
  const QZFieldValueList &src = Source();
  for (auto _ : state) {
    QZFieldValueList dst;
    PlainCopy(&dst, &src);
    // Keeps the compiler from discarding a copy whose result is otherwise only freed.
    benchmark::DoNotOptimize(dst.fieldValueList);
    PlainFree(&dst);
  }
  // Counts values rather than lists: 10 iterations report 1,000,000 items.
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_PlainCopyAndFree)->Unit(benchmark::kMillisecond);

void BM_CopyQZFieldValueListAndFree(benchmark::State &state) {
  const QZFieldValueList &src = Source();
  for (auto _ : state) {
    QZFieldValueList dst;
    if (CopyQZFieldValueList(&dst, &src) != 0) state.SkipWithError("copy failed");
    benchmark::DoNotOptimize(dst.fieldValueList);
    FreeQZFieldValueList(&dst, 0);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_CopyQZFieldValueListAndFree)->Unit(benchmark::kMillisecond);

/* Both copies in each iteration, alternating which goes first, so that they
 * see the same heap and machine state; "ratio_to_plain" is the library's
 * total time over the hand-written one's. */
void BM_RatioLibraryToPlain(benchmark::State &state) {
  using Clock = std::chrono::steady_clock;
  const QZFieldValueList &src = Source();
  Clock::duration lib{}, plain{};
  bool libFirst = false;
  for (auto _ : state) {
    // Flipped before use, so the first iteration has libFirst true and pass 0 runs the library; in
    // the second, pass 0 runs the plain copy and pass 1 the library.
    libFirst = !libFirst;
    for (int pass = 0; pass < 2; ++pass) {
      QZFieldValueList dst;
      // Each pass is timed on its own, with copy and release together.
      auto t0 = Clock::now();
      if ((pass == 0) == libFirst) {
        if (CopyQZFieldValueList(&dst, &src) != 0) state.SkipWithError("copy failed");
        benchmark::DoNotOptimize(dst.fieldValueList);
        FreeQZFieldValueList(&dst, 0);
        lib += Clock::now() - t0;
      } else {
        PlainCopy(&dst, &src);
        benchmark::DoNotOptimize(dst.fieldValueList);
        PlainFree(&dst);
        plain += Clock::now() - t0;
      }
    }
  }
  // Guards the division when no plain time was gathered. Totals of 30 ms and 20 ms would give 1.5.
  if (plain.count() > 0) {
    state.counters["ratio_to_plain"] =
        std::chrono::duration<double>(lib).count() / std::chrono::duration<double>(plain).count();
  }
}
BENCHMARK(BM_RatioLibraryToPlain)->Unit(benchmark::kMillisecond);

}  // namespace
