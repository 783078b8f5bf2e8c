/*
 * The definition writer on large objects: SetSchemaToXML of a form of
 * 2,000 fields and SetFilterToXML of 1,000 filters (DOM built by the
 * library's builders, printed by its serializer, delivered to memory),
 * beside the same DOM built by the same builders and written by Xerces-C's
 * DOMLSSerializer into a memory target.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

#include "qzapi.h"
#include "qzxml.h"
#include "writer/definition_builders.h"
#include "writer/element_builders.h"

// Times writing definitions as XML in two ways: through the library's own calls, and through its
// node builders followed by the Xerces serializer. FormFields and Filter hold the input structures
// and are built once per benchmark, outside the loop. Both ways build a new DOM in every pass, so
// the measured difference lies in how it is written out and delivered. Init must run before either
// way is used.
XERCES_CPP_NAMESPACE_USE

namespace {

/* A form's fields: character, integer and real fields with limits. */
struct FormFields {
  std::vector<QZFieldInfoStruct> fields;
  // Points into the vector above, so a copied FormFields would still refer to the fields of the
  // original.
  QZFieldInfoList list{};
  explicit FormFields(size_t count) : fields(count) {
    for (size_t i = 0; i < count; ++i) {
      QZFieldInfoStruct &f = fields[i];
      std::memset(&f, 0, sizeof(f));
      f.fieldId = static_cast<QZInternalId>(536870913 + i);
      // Types rotate by index: field 0 is character, 1 integer, 2 real, 3 character again. Of 2000
      // fields, 667 are character, 667 integer and 666 real.
      f.dataType = i % 3 == 0 ? QZ_DATA_TYPE_CHAR : i % 3 == 1 ? QZ_DATA_TYPE_INTEGER : QZ_DATA_TYPE_REAL;
      // The limit repeats the field's type because that tag tells which limit member is valid; the
      // three lines below fill the matching one.
      f.limit.dataType = f.dataType;
      if (f.dataType == QZ_DATA_TYPE_CHAR) f.limit.u.charLimits.maxLength = 255;
      if (f.dataType == QZ_DATA_TYPE_INTEGER) f.limit.u.intLimits = {0, 1000};
      if (f.dataType == QZ_DATA_TYPE_REAL) f.limit.u.realLimits = {0.5, 99.25, 2};
      f.option = 2;
      f.createMode = 1;
      f.timestamp = 1700000000;
      // Numbering the names keeps them distinct, from "Field 0" to "Field 1999".
      std::snprintf(f.fieldName, sizeof(f.fieldName), "Field %zu", i);
    }
    list = {static_cast<QZULong32>(count), fields.data()};
  }
};

/* One filter: a condition and two set-fields actions. */
struct Filter {
  // The members point at each other: query to relation, actions to pairs, list to actions. A
  // Filter must therefore stay where it was constructed and not be copied.
  QZRelOpStruct relation{};
  QZQualifierStruct query{};
  QZFieldAssignStruct pairs[2]{};
  QZFilterActionStruct actions[2]{};
  QZFilterActionList list{};
  // Kept as members because the writer and the builder take these settings by address and get a
  // null pointer for those left out.
  QZULong32 order = 500, mask = 2 | 4, enable = 1;
  Filter() {
    // The condition reads: field 7 equals the enum value 1.
    relation.operation = QZ_REL_OP_EQUAL;
    relation.operandLeft.tag = QZ_FVA_FIELD;
    relation.operandLeft.u.fieldId = 7;
    relation.operandRight.tag = QZ_FVA_VALUE;
    relation.operandRight.u.value.dataType = QZ_DATA_TYPE_ENUM;
    relation.operandRight.u.value.u.enumVal = 1;
    query.operation = QZ_COND_OP_REL_OP;
    query.u.relOp = &relation;
    for (int i = 0; i < 2; ++i) {
      pairs[i].fieldId = 8 + i;
      pairs[i].assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
      pairs[i].assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
      // The cast only satisfies the mutable member type; the literal must never be written to or
      // freed through it.
      pairs[i].assignment.u.value.u.charVal = const_cast<char *>("Closed");
      actions[i].action = QZ_FILTER_ACTION_SET_FIELDS;
      // Each action sets a single field: the first sets field 8 and the second field 9, both to
      // "Closed".
      actions[i].u.setFields.fieldList = {1, &pairs[i]};
    }
    list = {2, actions};
  }
};

// Called at the start of every benchmark, so that any of them can be run alone with a filter.
void Init() {
  QZStatusList status = {0, nullptr};
  InitXMLParser(&status);
  FreeQZStatusList(&status, 0);
}

void BM_SetSchemaToXML_2000Fields(benchmark::State &state) {
  Init();
  FormFields form(2000);
  char name[] = "Ticket";
  for (auto _ : state) {
    // The output starts with a null text in each pass; the call fills it in, and it is released
    // below before the next pass.
    QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
    QZStatusList status = {0, nullptr};
    // Of the form's many optional parts only the name and the field list are given, so the time is
    // dominated by the fields.
    if (SetSchemaToXML(&out, 1, name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &form.list, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       &status) != 0) {
      state.SkipWithError("SetSchemaToXML failed");
      break;
    }
    benchmark::DoNotOptimize(out.output.text);
    FreeQZXMLOutputDocInternal(&out, 0);
    FreeQZStatusList(&status, 0);
  }
}
BENCHMARK(BM_SetSchemaToXML_2000Fields)->Unit(benchmark::kMillisecond);

void BM_SetFilterToXML_1000Filters(benchmark::State &state) {
  Init();
  Filter filter;
  char name[] = "Ticket: Close";
  for (auto _ : state) {
    // One iteration writes 1000 separate documents from the same filter, so the reported time is
    // for the thousand and not for one.
    for (int i = 0; i < 1000; ++i) {
      QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
      QZStatusList status = {0, nullptr};
      if (SetFilterToXML(&out, 0, name, &filter.order, nullptr, &filter.mask, &filter.enable,
                         &filter.query, &filter.list, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, &status) != 0) {
        state.SkipWithError("SetFilterToXML failed");
        // Leaves both loops at once; a break would end only the inner one and carry on with the
        // outer.
        return;
      }
      benchmark::DoNotOptimize(out.output.text);
      FreeQZXMLOutputDocInternal(&out, 0);
      FreeQZStatusList(&status, 0);
    }
  }
}
BENCHMARK(BM_SetFilterToXML_1000Filters)->Unit(benchmark::kMillisecond);

/* The same DOM written by DOMLSSerializer (pretty-printed) into memory. */
template <typename Build>
bool SerializeWithXerces(const char *topName, Build build) {
  // Asks for an implementation with the load and save feature, which is what provides the
  // serializer and output objects used below.
  DOMImplementation *implementation =
      DOMImplementationRegistry::getDOMImplementation(qz::xml::DOMStr("LS"));
  DOMDocument *document =
      implementation->createDocument(nullptr, qz::xml::DOMStr("root"), nullptr);
  DOMElement *top = document->createElement(qz::xml::DOMStr(topName));
  // The builder's element goes under the document's root element, so that it is part of what gets
  // written.
  document->getDocumentElement()->appendChild(top);
  // The builders return 0 for success, which is turned into a bool here.
  bool ok = build(document, top) == 0;
  DOMLSSerializer *serializer = implementation->createLSSerializer();
  serializer->getDomConfig()->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
  DOMLSOutput *output = implementation->createLSOutput();
  MemBufFormatTarget target;
  // The output only refers to the target, which lives on the stack and must still exist when write
  // runs.
  output->setByteStream(&target);
  // After a failed build nothing is written, but control still reaches the releases below, so no
  // DOM object is left behind.
  ok = ok && serializer->write(document, output);
  benchmark::DoNotOptimize(target.getRawBuffer());
  // Objects made by the implementation belong to the caller and are given back with release, not
  // delete.
  output->release();
  serializer->release();
  document->release();
  return ok;
}

void BM_XercesSerializer_2000Fields(benchmark::State &state) {
  Init();
  FormFields form(2000);
  char name[] = "Ticket";
  for (auto _ : state) {
    // Capturing by reference is fine because the lambda is called before SerializeWithXerces
    // returns.
    bool ok = SerializeWithXerces("form", [&](DOMDocument *document, DOMElement *top) {
      return CreateSchemaNode(document, top, name, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              &form.list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
    });
    if (!ok) {
      state.SkipWithError("serializer failed");
      break;
    }
  }
}
BENCHMARK(BM_XercesSerializer_2000Fields)->Unit(benchmark::kMillisecond);

void BM_XercesSerializer_1000Filters(benchmark::State &state) {
  Init();
  Filter filter;
  char name[] = "Ticket: Close";
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // Every filter gets its own document, serializer and target, so their creation counts a
      // thousand times in each iteration, alongside the thousand separate library calls in
      // BM_SetFilterToXML_1000Filters.
      bool ok = SerializeWithXerces("filter", [&](DOMDocument *document, DOMElement *top) {
        return CreateFilterNode(document, top, name, &filter.order, nullptr, &filter.mask,
                                &filter.enable, &filter.query, &filter.list, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
      });
      if (!ok) {
        state.SkipWithError("serializer failed");
        return;
      }
    }
  }
}
BENCHMARK(BM_XercesSerializer_1000Filters)->Unit(benchmark::kMillisecond);

}  // namespace
