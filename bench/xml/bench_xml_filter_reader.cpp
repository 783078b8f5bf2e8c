/*
 * Reading 10,000 filters: ParseXMLDocument of one document that holds
 * them, then GetFilterFromXML of every filter (order, mask, qualification,
 * both action lists), and the parse alone; GetListXMLObjects of the same document (names
 * only); and a raw Xerces-C SAX2 parse with an empty handler, which builds
 * nothing. Each read takes tens of milliseconds: every repetition runs a
 * fixed number of iterations, so that it measures reading, not warm-up.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_xml_util.h"

namespace {

constexpr int kFilters = 10000;
constexpr int kIterations = 10;

std::string FilterName(int i) { return "Filter " + std::to_string(i); }

/* Each filter: a run-if qualification, a notification, a set-fields
 * action of two assignments and a process in its if list, a message in
 * its else list; written one by one and joined under one root. */
const std::string &Document() {
  static const std::string text = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    QZRelOpStruct relation{};
    relation.operation = QZ_REL_OP_EQUAL;
    relation.operandLeft.tag = QZ_FVA_FIELD;
    relation.operandLeft.u.fieldId = 7;
    relation.operandRight.tag = QZ_FVA_VALUE;
    relation.operandRight.u.value.dataType = QZ_DATA_TYPE_ENUM;
    relation.operandRight.u.value.u.enumVal = 1;
    QZQualifierStruct query{};
    query.operation = QZ_COND_OP_REL_OP;
    query.u.relOp = &relation;
    QZFieldAssignStruct assigns[2]{};
    assigns[0].fieldId = 536870913;
    assigns[0].assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
    assigns[0].assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
    assigns[0].assignment.u.value.u.charVal = const_cast<char *>("closed by filter");
    assigns[1].fieldId = 7;
    assigns[1].assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
    assigns[1].assignment.u.value.dataType = QZ_DATA_TYPE_ENUM;
    assigns[1].assignment.u.value.u.enumVal = 4;
    QZFilterActionStruct ifs[3]{};
    ifs[0].action = QZ_FILTER_ACTION_NOTIFY;
    ifs[0].u.notify.user = const_cast<char *>("$Submitter$");
    ifs[0].u.notify.notifyText = const_cast<char *>("Ticket $1$ closed");
    ifs[0].u.notify.subjectText = const_cast<char *>("Closed");
    ifs[1].action = QZ_FILTER_ACTION_SET_FIELDS;
    ifs[1].u.setFields.fieldList = {2, assigns};
    ifs[2].action = QZ_FILTER_ACTION_PROCESS;
    ifs[2].u.process = const_cast<char *>("/usr/bin/logger closed");
    QZFilterActionStruct elses[1]{};
    elses[0].action = QZ_FILTER_ACTION_MESSAGE;
    elses[0].u.message.messageType = 2;
    elses[0].u.message.messageNum = 10000;
    elses[0].u.message.messageText = const_cast<char *>("Not closed");
    QZFilterActionList ifList = {3, ifs}, elseList = {1, elses};
    QZULong32 mask = 6, enable = 1;
    QZTimestamp modified = 1700000000;
    char owner[] = "Demo";
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    for (int i = 0; i < kFilters; ++i) {
      std::string name = FilterName(i);
      QZULong32 order = static_cast<QZULong32>(i % 1000);
      QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
      SetFilterToXML(&out, 0, &name[0], &order, nullptr, &mask, &enable, &query, &ifList,
                     &elseList, owner, owner, &modified, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, &status);
      if (out.output.text != nullptr) doc += out.output.text;
      FreeQZXMLOutputDocInternal(&out, 0);
    }
    FreeQZStatusList(&status, 0);
    return doc + "</root>\n";
  }();
  return text;
}

void BM_ParseAndGetFilters_10000(benchmark::State &state) {
  std::vector<std::string> names;
  for (int i = 0; i < kFilters; ++i) names.push_back(FilterName(i));
  qzbench::ParseRepeatedly(state, Document(), kFilters, [&](QZXMLParsedStream *stream, QZStatusList *status) {
    for (std::string &name : names) {
      QZULong32 order = 0, mask = 0;
      QZQualifierStruct query{};
      QZFilterActionList ifs = {0, nullptr}, elses = {0, nullptr};
      GetFilterFromXML(stream, &name[0], nullptr, &order, nullptr, &mask, nullptr, &query, &ifs,
                       &elses, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, status);
      benchmark::DoNotOptimize(ifs.numItems);
      FreeQZQualifierStruct(&query, 0);
      FreeQZFilterActionList(&ifs, 0);
      FreeQZFilterActionList(&elses, 0);
    }
  });
}
BENCHMARK(BM_ParseAndGetFilters_10000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

/* The parse alone: the readers build every record, nothing is copied out. */
void BM_ParseFilters_10000(benchmark::State &state) {
  qzbench::ParseRepeatedly(state, Document(), kFilters, [](QZXMLParsedStream *, QZStatusList *) {});
}
BENCHMARK(BM_ParseFilters_10000)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_ListObjects_10000Filters(benchmark::State &state) {
  const std::string &doc = Document();
  QZStatusList status = {0, nullptr};
  QZXMLParserHandle handle = nullptr;
  CreateXMLParserHandle(&handle, &status);
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(doc.c_str())};
  for (auto _ : state) {
    QZObjectInfoList objects = {0, nullptr};
    if (GetListXMLObjects(&handle, &document, &objects, &status) != 0 ||
        objects.numItems != static_cast<QZULong32>(kFilters)) {
      state.SkipWithError("listing failed");
      break;
    }
    FreeQZObjectInfoList(&objects, 0);
  }
  FreeQZStatusList(&status, 0);
  FreeQZXMLParserHandleInternal(&handle, 0);
  qzbench::CountProcessed(state, doc, kFilters);
}
BENCHMARK(BM_ListObjects_10000Filters)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

void BM_RawXercesSAX2_10000Filters(benchmark::State &state) {
  qzbench::RawXercesSAX2(state, Document(), kFilters);
}
BENCHMARK(BM_RawXercesSAX2_10000Filters)->Unit(benchmark::kMillisecond)->Iterations(kIterations);

}  // namespace
