/*
 * Entry documents of 200 fields: PushGetEntryToXML and PullGetEntryFromXML
 * beside the same work done with Xerces-C directly (the same DOM built by
 * hand and written by DOMLSSerializer; the same text parsed by a plain
 * XercesDOMParser and its values read by hand).
 *
 * The readers on growing documents: one entry of 1,000, 10,000 and 20,000
 * fields, and a get-multiple document of as many entries. Their
 * "per_item" counter is the time of one field (or entry): it stays about
 * the same from the smallest document to the largest when the readers are
 * linear.
 *
 * Attributes: one entry of 20, 200 and 2,000 fields, each field element
 * carrying as many attributes as a reader takes beside its own; the
 * "per_item" counter is the time of one attribute, flat when an element's
 * attributes cost time in their number and not in its square.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "bench_xml_util.h"
#include "qzapi.h"
#include "qzxml.h"
#include "core/xml_common.h"
#include "writer/element_builders.h"

// Times the writing and reading of entry documents, the library's functions beside the same work
// done with Xerces-C. Entry holds the 200-field input; Written turns it into text once, and the
// two 200-field read benchmarks then read that same text in every iteration. The size benchmarks
// build records with Fields and push them through the library's writer, so the reader's input
// comes from its own counterpart. Every benchmark calls Init and prepares its input before its
// loop; results are freed inside the loop, so freeing is part of the measured time.
XERCES_CPP_NAMESPACE_USE

namespace {

// A constant, so it may stand in the braces that fill a list's count without a cast; the counts
// known only at run time further down need one.
constexpr size_t kFields = 200;

/* An entry of character, integer, real and time fields. */
struct Entry {
  // The three members are chained by raw pointers: list points into fields, and each character
  // field points into texts. Neither vector may be resized after the constructor, and a copied
  // Entry would still point into the original.
  std::vector<QZFieldValueStruct> fields;
  std::vector<std::string> texts;
  QZFieldValueList list{};
  // Both vectors get their full size here, before any address is taken. Growing texts later could
  // move its strings, and a short string may keep its characters inside the string object itself.
  Entry() : fields(kFields), texts(kFields) {
    for (size_t i = 0; i < kFields; ++i) {
      QZFieldValueStruct &f = fields[i];
      std::memset(&f, 0, sizeof(f));
      f.fieldId = static_cast<QZInternalId>(536870913 + i);
      // The four types take turns, so 200 fields give 50 of each. Field 5 is the integer 155,
      // field 6 the real 1.5 and field 7 the time 1700000007.
      switch (i % 4) {
        case 0:
          texts[i] = "Text of field " + std::to_string(i);
          f.value.dataType = QZ_DATA_TYPE_CHAR;
          f.value.u.charVal = &texts[i][0];
          break;
        case 1: f.value.dataType = QZ_DATA_TYPE_INTEGER; f.value.u.intVal = static_cast<QZLong32>(i * 31); break;
        case 2: f.value.dataType = QZ_DATA_TYPE_REAL; f.value.u.realVal = i * 0.25; break;
        default: f.value.dataType = QZ_DATA_TYPE_TIME; f.value.u.timeVal = 1700000000 + static_cast<QZTimestamp>(i);
      }
    }
    list = {kFields, fields.data()};
  }
};

void Init() {
  // The initializer of a function's static variable runs once, so later calls from other
  // benchmarks cost next to nothing and do not initialize the parser again.
  static bool done = [] {
    QZStatusList status = {0, nullptr};
    InitXMLParser(&status);
    FreeQZStatusList(&status, 0);
    return true;
  }();
  (void)done;
}

std::string Written(Entry &entry) {
  QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
  QZStatusList status = {0, nullptr};
  char form[] = "HPD:Help Desk";
  PushGetEntryToXML(&out, 0, form, nullptr, nullptr, &entry.list, nullptr, nullptr, &status);
  // The text is copied before the document that owns it is freed on the next line. A push that
  // leaves no text gives an empty string.
  std::string text = out.output.text != nullptr ? out.output.text : "";
  FreeQZXMLOutputDocInternal(&out, 0);
  FreeQZStatusList(&status, 0);
  return text;
}

void BM_PushGetEntryToXML(benchmark::State &state) {
  Init();
  Entry entry;
  char form[] = "HPD:Help Desk";
  for (auto _ : state) {
    // A fresh output document for each iteration, because the push fills in a new text that is
    // freed at the end of the same iteration.
    QZXMLOutputDoc out = {QZXML_OUTPUT_MEMORY, {nullptr}};
    QZStatusList status = {0, nullptr};
    if (PushGetEntryToXML(&out, 0, form, nullptr, nullptr, &entry.list, nullptr, nullptr, &status) != 0) {
      // SkipWithError does not leave the loop body: the rest of this iteration still runs,
      // including the free, and then the loop ends.
      state.SkipWithError("push failed");
    }
    benchmark::DoNotOptimize(out.output.text);
    FreeQZXMLOutputDocInternal(&out, 0);
  }
}
BENCHMARK(BM_PushGetEntryToXML)->Unit(benchmark::kMicrosecond);

/* The same elements built with Xerces-C and serialized by it. */
void BM_XercesBuildAndSerialize(benchmark::State &state) {
  Init();
  Entry entry;
  // LS is the DOM's load and save feature; the serializer and output created in the loop come from
  // the implementation found here. The lookup is done once, outside the timing.
  DOMImplementation *impl = DOMImplementationRegistry::getDOMImplementation(qz::xml::DOMStr("LS"));
  for (auto _ : state) {
    DOMDocument *doc = impl->createDocument(nullptr, qz::xml::DOMStr("qzGetEntry"), nullptr);
    DOMElement *root = doc->getDocumentElement();
    root->setAttribute(qz::xml::DOMStr("form"), qz::xml::DOMStr("HPD:Help Desk"));
    root->setAttribute(qz::xml::DOMStr("qzDocVersion"), qz::xml::DOMStr("6.0"));
    root->appendChild(doc->createElement(qz::xml::DOMStr("getEntryRequest")));
    DOMElement *reply = doc->createElement(qz::xml::DOMStr("getEntryReply"));
    root->appendChild(reply);
    DOMElement *e = doc->createElement(qz::xml::DOMStr("entry"));
    reply->appendChild(e);
    // One buffer serves twice per field: first for the id, then for a numeric value. This works
    // because the id is already set on the element before the switch overwrites the buffer.
    char number[48];
    for (const QZFieldValueStruct &f : entry.fields) {
      DOMElement *field = doc->createElement(qz::xml::DOMStr("field"));
      std::snprintf(number, sizeof(number), "%d", f.fieldId);
      field->setAttribute(qz::xml::DOMStr("id"), qz::xml::DOMStr(number));
      const char *type = "CHAR";
      // Numeric cases only have to fill the buffer, since text already points at it; the character
      // case points text at the field's own string instead.
      const char *text = number;
      switch (f.value.dataType) {
        case QZ_DATA_TYPE_CHAR: text = f.value.u.charVal; break;
        case QZ_DATA_TYPE_INTEGER: type = "INT"; std::snprintf(number, sizeof(number), "%d", f.value.u.intVal); break;
        // The reals run from 0.5 to 49.5 in steps of 1, so the six significant digits of %g lose
        // nothing.
        case QZ_DATA_TYPE_REAL: type = "REAL"; std::snprintf(number, sizeof(number), "%g", f.value.u.realVal); break;
        default: type = "TIME"; std::snprintf(number, sizeof(number), "%d", static_cast<int>(f.value.u.timeVal));
      }
      field->setAttribute(qz::xml::DOMStr("type"), qz::xml::DOMStr(type));
      DOMElement *value = doc->createElement(qz::xml::DOMStr("value"));
      value->appendChild(doc->createTextNode(qz::xml::DOMStr(text)));
      field->appendChild(value);
      e->appendChild(field);
    }
    DOMLSSerializer *serializer = static_cast<DOMImplementationLS *>(impl)->createLSSerializer();
    DOMLSOutput *output = static_cast<DOMImplementationLS *>(impl)->createLSOutput();
    // Declared inside the loop so that each iteration starts with an empty buffer. It owns the
    // bytes, which are valid only until the end of the iteration.
    MemBufFormatTarget target;
    output->setByteStream(&target);
    serializer->write(root, output);
    benchmark::DoNotOptimize(target.getRawBuffer());
    output->release();
    serializer->release();
    // Releasing the document frees all its elements and text nodes, so none of them is released by
    // itself.
    doc->release();
  }
}
BENCHMARK(BM_XercesBuildAndSerialize)->Unit(benchmark::kMicrosecond);

/* Runs `pull` (true when it read what it should) once per iteration. */
template <typename Pull>
void Repeat(benchmark::State &state, Pull pull) {
  for (auto _ : state) {
    if (!pull()) state.SkipWithError("pull failed");
  }
}

/* PullGetEntryFromXML over `text`, which holds `count` fields. */
bool PullEntry(std::string &text, size_t count) {
  QZXMLInputDoc input = {QZXML_INPUT_TEXT, &text[0]};
  QZNameType form;
  QZFieldValueList values = {0, nullptr};
  QZULong32 version = 0;
  QZStatusList status = {0, nullptr};
  // The count is compared only after the call has returned 0, and the outcome is stored before the
  // list is freed below. Checking the count keeps a short read from passing as a fast one.
  bool ok = PullGetEntryFromXML(&input, form, nullptr, nullptr, &values, &version, &status) == 0 &&
            values.numItems == count;
  FreeQZFieldValueList(&values, 0);
  FreeQZStatusList(&status, 0);
  return ok;
}

void BM_PullGetEntryFromXML(benchmark::State &state) {
  Init();
  Entry entry;
  std::string text = Written(entry);
  Repeat(state, [&] { return PullEntry(text, kFields); });
}
BENCHMARK(BM_PullGetEntryFromXML)->Unit(benchmark::kMicrosecond);

/* The same text parsed by Xerces-C into a DOM, the field texts read. */
void BM_XercesParseAndRead(benchmark::State &state) {
  Init();
  Entry entry;
  std::string text = Written(entry);
  for (auto _ : state) {
    // Built anew in each iteration, so its setup and teardown are timed. The parser owns the DOM,
    // which goes away with it, and so the node list below needs no release.
    XercesDOMParser parser;
    MemBufInputSource source(reinterpret_cast<const XMLByte *>(text.data()), text.size(), "");
    parser.parse(source);
    DOMNodeList *fields = parser.getDocument()->getElementsByTagName(qz::xml::DOMStr("field"));
    size_t count = 0;
    for (XMLSize_t i = 0; i < fields->getLength(); ++i) {
      // The first child may be a text node, such as white space between tags, so the walk goes on
      // to the first element, whose text is the field's value.
      DOMNode *value = fields->item(i)->getFirstChild();
      while (value != nullptr && value->getNodeType() != DOMNode::ELEMENT_NODE) value = value->getNextSibling();
      // transcode allocates a new string on every call, hence the release two lines down.
      char *bytes = XMLString::transcode(value->getTextContent());
      count += bytes != nullptr;
      XMLString::release(&bytes);
    }
    if (count != kFields) state.SkipWithError("parse failed");
  }
}
BENCHMARK(BM_XercesParseAndRead)->Unit(benchmark::kMicrosecond);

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

// Takes over the document: it is freed whether the push succeeded or not, after its text has been
// copied. A non-zero rc gives an empty string.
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
  int rc = PushGetEntryToXML(&out, 0, gForm, nullptr, nullptr, &list, nullptr, nullptr, &status);
  FreeQZStatusList(&status, 0);
  return Taken(out, rc);
}

/* `count` entries of one field each. */
std::string MultipleDocument(size_t count) {
  // The vectors run in parallel, index i describing entry i. Each has its full size from the
  // start, because the loop stores addresses of their elements.
  std::vector<QZEntryIdType> idTexts(count);
  std::vector<QZEntryIdList> ids(count);
  std::vector<QZFieldValueStruct> fields = Fields(count);
  std::vector<QZFieldValueList> values(count);
  std::vector<QZBoolean> exist(count, 1);
  for (size_t i = 0; i < count; ++i) {
    // Fifteen digits padded with zeros, counted from 1: the first entry is 000000000000001.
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
  // Must run after the timed loop, when the iteration count is final: 50 iterations over 1,000
  // fields make 50,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  qzbench::PerItem(state, state.range(0));
}

void BM_PullGetEntryFields(benchmark::State &state) {
  Init();
  size_t count = static_cast<size_t>(state.range(0));
  std::string text = EntryDocument(count);
  Repeat(state, [&] { return PullEntry(text, count); });
  PerItem(state);
}
BENCHMARK(BM_PullGetEntryFields)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PullGetMultipleEntries(benchmark::State &state) {
  Init();
  size_t count = static_cast<size_t>(state.range(0));
  std::string text = MultipleDocument(count);
  // Both result lists belong to the iteration and are freed in it, on failure too. The values list
  // has one element per entry, so its length is the number of entries read.
  Repeat(state, [&] {
    QZXMLInputDoc input = {QZXML_INPUT_TEXT, &text[0]};
    QZNameType form;
    QZEntryIdListList ids = {0, nullptr};
    QZFieldValueListList values = {0, nullptr};
    QZULong32 version = 0;
    QZStatusList status = {0, nullptr};
    bool ok = PullGetMultipleEntriesFromXML(&input, form, &ids, nullptr, &values, &version,
                                            &status) == 0 &&
              values.numItems == count;
    FreeQZEntryIdListList(&ids, 0);
    FreeQZFieldValueListList(&values, 0);
    FreeQZStatusList(&status, 0);
    return ok;
  });
  PerItem(state);
}
BENCHMARK(BM_PullGetMultipleEntries)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

/* `count` integer fields whose elements carry the most attributes an
 * element may (the field's id and type, and unread ones to the bound). */
std::string CrowdedDocument(size_t count) {
  std::string text = EntryDocument(count);
  std::string extra;
  // Starts at 2 because id and type already take two places; a bound of 5 would add x2, x3 and x4.
  // The numbers keep the names distinct, as XML allows no attribute name twice in an element.
  for (int i = 2; i < QZXML_MAX_ELEMENT_ATTRIBUTES; ++i) extra += " x" + std::to_string(i) + "=\"1\"";
  std::string crowded;
  crowded.reserve(text.size() + count * extra.size());
  for (size_t at = 0;;) {
    // The trailing space makes the search match only start tags of exactly this name that carry
    // attributes, not end tags or longer names.
    size_t field = text.find("<field ", at);
    if (field == std::string::npos) {
      crowded.append(text, at, std::string::npos);
      break;
    }
    // Copies up to and including the tag name, six characters with its bracket. The added text
    // begins with a space, and the field's own attributes follow it with theirs. Continuing after
    // the name keeps the same tag from being found again.
    crowded.append(text, at, field + 6 - at);
    crowded += extra;
    at = field + 6;
  }
  return crowded;
}

void BM_PullGetEntryCrowdedFields(benchmark::State &state) {
  Init();
  size_t count = static_cast<size_t>(state.range(0));
  std::string text = CrowdedDocument(count);
  Repeat(state, [&] { return PullEntry(text, count); });
  // An item here is one attribute, the field's own id and type included, so each iteration counts
  // fields times the bound.
  state.SetItemsProcessed(state.iterations() * state.range(0) * QZXML_MAX_ELEMENT_ATTRIBUTES);
  qzbench::PerItem(state, state.range(0) * QZXML_MAX_ELEMENT_ATTRIBUTES);
}
BENCHMARK(BM_PullGetEntryCrowdedFields)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
