/*
 * The entry readers on growing documents: one entry of 1,000, 10,000 and
 * 20,000 fields, and a get-multiple document of as many entries. The
 * "per_item" counter is the time of one field (or entry): it stays about
 * the same from the smallest document to the largest when the readers are
 * linear.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi.h"
#include "qzxml.h"

namespace {

// Times the two entry readers on documents of growing size to show whether their cost per item
// stays level. EntryDocument and MultipleDocument build records with Fields, push them through the
// library's writer and hand the result to Taken, which copies the text and frees the document.
// Each benchmark calls Init, makes its text once outside the timing, reads it in every iteration
// and reports through PerItem after the loop.
void Init() {
  static bool done = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    FreeQZStatusList(&status, 0);
    return true;
  }();
  (void)done;
}

char gForm[] = "Sizes";

/* Integer fields from 536870913 on. */
std::vector<QZFieldValueStruct> Fields(size_t count) {
  std::vector<QZFieldValueStruct> fields(count);
  for (size_t i = 0; i < count; ++i) {
    std::memset(&fields[i], 0, sizeof(fields[i]));
    fields[i].fieldId = static_cast<QZInternalId>(536870913 + i);
    fields[i].value.dataType = QZ_DATA_TYPE_INTEGER;
    fields[i].value.u.intVal = static_cast<QZLong32>(i);
  }
  return fields;
}

// Frees the document on success and failure alike, and only after copying its text. A non-zero rc
// yields an empty string.
std::string Taken(QZXMLOutputDoc &out, int rc) {
  std::string text = rc == 0 && out.output.text != nullptr ? out.output.text : "";
  FreeQZXMLOutputDocInternal(&out, 0);
  return text;
}

std::string EntryDocument(size_t count) {
  std::vector<QZFieldValueStruct> fields = Fields(count);
  QZFieldValueList list = {static_cast<QZULong32>(count), fields.data()};
  QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
  QZStatusList status = {0, nullptr};
  // The return code is kept apart because the status list is freed before Taken decides whether
  // the text counts.
  int rc = PushGetEntryToXML(&out, 0, gForm, nullptr, nullptr, &list, nullptr, nullptr, &status);
  FreeQZStatusList(&status, 0);
  return Taken(out, rc);
}

/* `count` entries of one field each. */
std::string MultipleDocument(size_t count) {
  // All vectors are sized once and never grow, since the loop links them by address: list i points
  // at id i and field i.
  std::vector<QZEntryIdType> idTexts(count);
  std::vector<QZEntryIdList> ids(count);
  std::vector<QZFieldValueStruct> fields = Fields(count);
  std::vector<QZFieldValueList> values(count);
  std::vector<QZBoolean> exist(count, 1);
  for (size_t i = 0; i < count; ++i) {
    // Ids are numbered from 1 and padded to fifteen digits, so entry 0 gets 000000000000001.
    std::snprintf(idTexts[i], sizeof(idTexts[i]), "%015u", static_cast<unsigned>(i + 1));
    ids[i] = {1, &idTexts[i]};
    values[i] = {1, &fields[i]};
  }
  QZEntryIdListList idList = {static_cast<QZULong32>(count), ids.data()};
  QZFieldValueListList valueList = {static_cast<QZULong32>(count), values.data()};
  QZBooleanList exists = {static_cast<QZULong32>(count), exist.data()};
  QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
  QZStatusList status = {0, nullptr};
  int rc = PushGetMultipleEntriesToXML(&out, 0, gForm, &idList, nullptr, &exists, &valueList,
                                       nullptr, nullptr, &status);
  FreeQZStatusList(&status, 0);
  return Taken(out, rc);
}

void PerItem(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The flags multiply the value by the iterations, divide by the elapsed time and invert the
  // result, which leaves seconds per item. With 1,000 fields, 10 iterations and 0.02 seconds, the
  // rate is 500,000 per second and the counter 2 microseconds.
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PullGetEntryFields(benchmark::State &state) {
  Init();
  size_t count = static_cast<size_t>(state.range(0));
  std::string text = EntryDocument(count);
  for (auto _ : state) {
    QZXMLInputDoc input = {QZXML_INPUT_TEXT, &text[0]};
    QZNameType form;
    QZFieldValueList values = {0, nullptr};
    QZULong32 version = 0;
    QZStatusList status = {0, nullptr};
    // The count is looked at only when the call returned 0. Both outcomes reach the frees below,
    // because SkipWithError does not leave the loop body.
    if (PullGetEntryFromXML(&input, form, nullptr, nullptr, &values, &version, &status) != 0 ||
        values.numItems != count) {
      state.SkipWithError("pull failed");
    }
    FreeQZFieldValueList(&values, 0);
    FreeQZStatusList(&status, 0);
  }
  PerItem(state);
}
BENCHMARK(BM_PullGetEntryFields)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PullGetMultipleEntries(benchmark::State &state) {
  Init();
  size_t count = static_cast<size_t>(state.range(0));
  std::string text = MultipleDocument(count);
  for (auto _ : state) {
    // Input, ids, values and status are set up afresh in each iteration, so nothing read earlier
    // is carried over.
    QZXMLInputDoc input = {QZXML_INPUT_TEXT, &text[0]};
    QZNameType form;
    QZEntryIdListList ids = {0, nullptr};
    QZFieldValueListList values = {0, nullptr};
    QZULong32 version = 0;
    QZStatusList status = {0, nullptr};
    // One value list stands for one entry, so a short document shows up as a wrong count.
    if (PullGetMultipleEntriesFromXML(&input, form, &ids, nullptr, &values, &version, &status) != 0 ||
        values.numItems != count) {
      state.SkipWithError("pull failed");
    }
    FreeQZEntryIdListList(&ids, 0);
    FreeQZFieldValueListList(&values, 0);
    FreeQZStatusList(&status, 0);
  }
  PerItem(state);
}
BENCHMARK(BM_PullGetMultipleEntries)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
