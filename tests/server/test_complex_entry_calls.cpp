// Complex entries end to end, under a mapping the XML library generates
// for the two forms (GenComplexEntryFieldMapping), the notes' nested in the
// ticket's. A create: one document of a ticket with two notes, mapped by
// the XML library through the client library's XML entry call, created on the stand-in parent first and each note with the
// ticket's entry id in its foreign-key field, as the stand-in's trace and
// store show. A get: the same mapping read as a get request, the entries
// of both forms searched on the stand-in, and the document written back.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "xml/complex_mapping_util.h"
#include "qzapi_calls.h"
#include "qzapi_xml.h"

namespace qz::session {
void SetXMLLibraryNameForTest(const char *fileName);
}

namespace {

using standintest::ApiSession;

constexpr QZInternalId kTicketIdField = 536870920;

constexpr char kInput[] =
    "<entryList>\n"
    " <entryItem>\n"
    "  <f8_Summary>Printer jam</f8_Summary>\n"
    "  <f536870913_Priority>2</f536870913_Priority>\n"
    "  <entryItem><f8_Note>first</f8_Note><f536870920_Ticket_ID/></entryItem>\n"
    "  <entryItem><f8_Note>second</f8_Note><f536870920_Ticket_ID/></entryItem>\n"
    " </entryItem>\n"
    "</entryList>\n";

const char *LibraryPath() {
  const char *library = std::getenv("QZXML_LIBRARY");
  return library != nullptr ? library : "libqzxmlutil_lx64.so";
}

/* The XML library loaded by name, kept loaded as the client library keeps
 * it; `name` looked up in it. */
void *LibraryFunction(const char *name) {
  static void *library = dlopen(LibraryPath(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  return library != nullptr ? dlsym(library, name) : nullptr;
}

/* The mapping of one form as the library's GenComplexEntryFieldMapping
 * writes it for these fields. */
using Field = xmltest::MappedField;
std::string GeneratedMapping(const char *form, const std::vector<Field> &fields) {
  using Gen = int (*)(QZXMLOutputDoc *, unsigned char, char *, QZFieldInfoList *, QZStatusList *);
  using Release = void (*)(QZXMLOutputDoc *, QZBoolean);
  auto gen = reinterpret_cast<Gen>(LibraryFunction("GenComplexEntryFieldMapping"));
  auto release = reinterpret_cast<Release>(LibraryFunction("FreeQZXMLOutputDocInternal"));
  EXPECT_NE(gen, nullptr);
  EXPECT_NE(release, nullptr);
  if (gen == nullptr || release == nullptr) return "";
  xmltest::MappedFieldList described(fields);
  QZFieldInfoList &list = described.list;
  QZXMLOutputDoc document = {QZXML_OUTPUT_MEMORY, {nullptr}};
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(gen(&document, 0, const_cast<char *>(form), &list, &status), 0);
  std::string text = document.output.text != nullptr ? document.output.text : "";
  release(&document, 0);
  FreeQZStatusList(&status, 0);
  return text;
}

/* The ticket's mapping with its notes' mapping nested in its entry, both
 * generated: a note holds its ticket's entry id in field 536870920. */
std::string TicketWithNotes() {
  return xmltest::NestFormMapping(
      GeneratedMapping("Ticket", {{8, "Summary", QZ_DATA_TYPE_CHAR},
                                  {536870913, "Priority", QZ_DATA_TYPE_INTEGER}}),
      GeneratedMapping("Ticket Note", {{8, "Note", QZ_DATA_TYPE_CHAR},
                                       {kTicketIdField, "Ticket ID", QZ_DATA_TYPE_CHAR}}),
      std::to_string(kTicketIdField));
}

class ComplexCreate : public ApiSession {
 protected:
  /* Creates the record's entry (a child with its parent's id in its
   * foreign-key field), then its children; the ids in creation order. */
  void CreateNested(QZComplexEntryCreate &record, const char *parentId) {
    if (parentId != nullptr) {
      // The key field the document left empty, or a new one.
      QZFieldValueList &fields = record.fieldList;
      QZFieldValueStruct *key = nullptr;
      for (QZULong32 i = 0; i < fields.numItems; ++i) {
        if (fields.fieldValueList[i].fieldId == record.keyId) key = &fields.fieldValueList[i];
      }
      if (key == nullptr) {
        fields.fieldValueList = static_cast<QZFieldValueStruct *>(
            std::realloc(fields.fieldValueList, (fields.numItems + 1) * sizeof(QZFieldValueStruct)));
        key = &fields.fieldValueList[fields.numItems++];
        std::memset(key, 0, sizeof(*key));
        key->fieldId = record.keyId;
      }
      FreeQZValueStruct(&key->value, 0);
      key->value.dataType = QZ_DATA_TYPE_CHAR;
      key->value.u.charVal = strdup(parentId);
    }
    QZEntryIdType id = "";
    ClearStatus();
    ASSERT_EQ(QZCreateEntry(control(), record.schema, &record.fieldList, id, status()), 0) << FirstMessage();
    created.push_back({record.schema, id});
    for (QZULong32 i = 0; i < record.childList.numItems; ++i) {
      CreateNested(record.childList.complexEntryCreateList[i], id);
    }
  }
  std::vector<std::pair<std::string, std::string>> created;
};

TEST_F(ComplexCreate, OneDocumentBecomesATicketWithTwoNotes) {
  qz::session::SetXMLLibraryNameForTest(LibraryPath());
  StartAndOpen();
  const std::string mapping = TicketWithNotes();
  QZComplexEntryCreateList list = {0, nullptr};
  ASSERT_EQ(QZGetComplexEntryCreateFromXML(control(), mapping.c_str(), kInput, &list, status()),
            0)
      << FirstMessage() << mapping;
  ASSERT_EQ(list.numItems, 1u);
  ASSERT_EQ(list.complexEntryCreateList[0].childList.numItems, 2u);
  server().ClearTrace();
  CreateNested(list.complexEntryCreateList[0], nullptr);
  FreeQZComplexEntryCreateList(&list, 0);

  // Three creates in the trace: the ticket, then its notes.
  EXPECT_EQ(TraceOf(3).size(), 3u);
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[0].first, "Ticket");
  EXPECT_EQ(created[1].first, "Ticket Note");
  EXPECT_EQ(created[2].first, "Ticket Note");
  const char *texts[] = {"first", "second"};
  for (int n = 0; n < 2; ++n) {
    QZEntryIdType part;
    std::strcpy(part, created[1 + n].second.c_str());
    QZEntryIdList id = {1, &part};
    QZFieldValueList values = {0, nullptr};
    ClearStatus();
    ASSERT_EQ(QZGetEntry(control(), "Ticket Note", &id, nullptr, &values, status()), 0);
    std::string note, ticket;
    for (QZULong32 i = 0; i < values.numItems; ++i) {
      const QZFieldValueStruct &f = values.fieldValueList[i];
      if (f.fieldId == 8) note = f.value.u.charVal;
      if (f.fieldId == kTicketIdField) ticket = f.value.u.charVal;
    }
    EXPECT_EQ(note, texts[n]);
    EXPECT_EQ(ticket, created[0].second);
    FreeQZFieldValueList(&values, 0);
  }
}

/* Every entry of one form, searched on the stand-in with their fields. */
QZEntryListFieldValueList Read(QZControlStruct *control, const char *form, QZStatusList *status) {
  QZEntryListFieldValueList list = {0, nullptr};
  QZULong32 matches = 0;
  EXPECT_EQ(QZGetListEntryWithFields(control, form, nullptr, nullptr, nullptr, 0, 0, 0, &list, &matches,
                                     status),
            0)
      << (status->numItems > 0 ? status->statusList[0].messageNum : 0) << " "
      << (status->numItems > 0 && status->statusList[0].messageText ? status->statusList[0].messageText : "");
  EXPECT_EQ(matches, list.numItems);
  return list;
}

std::string TextOf(const QZFieldValueList *fields, QZInternalId id) {
  for (QZULong32 i = 0; fields != nullptr && i < fields->numItems; ++i) {
    const QZFieldValueStruct &f = fields->fieldValueList[i];
    if (f.fieldId == id && f.value.dataType == QZ_DATA_TYPE_CHAR) return f.value.u.charVal;
  }
  return "";
}

TEST_F(ComplexCreate, AGetRequestReadsBothFormsAndWritesTheDocument) {
  qz::session::SetXMLLibraryNameForTest(LibraryPath());
  StartAndOpen();
  const std::string mapping = TicketWithNotes();
  QZComplexEntryCreateList list = {0, nullptr};
  ASSERT_EQ(QZGetComplexEntryCreateFromXML(control(), mapping.c_str(), kInput, &list, status()),
            0)
      << FirstMessage() << mapping;
  CreateNested(list.complexEntryCreateList[0], nullptr);
  FreeQZComplexEntryCreateList(&list, 0);

  // The library's own calls for the request and the output document.
  using GetFrom = int (*)(const char *, QZComplexEntryGetIn *, int *, QZStatusList *);
  using GetTo = int (*)(const char *, QZComplexEntryGetOutList *, QZXMLValueInfoList *, unsigned char,
                        char **, QZStatusList *);
  auto getFrom = reinterpret_cast<GetFrom>(LibraryFunction("GetComplexEntryGetFromXML"));
  auto getTo = reinterpret_cast<GetTo>(LibraryFunction("GetComplexEntryGetToXML"));
  ASSERT_NE(getFrom, nullptr);
  ASSERT_NE(getTo, nullptr);
  QZComplexEntryGetIn request;
  ClearStatus();
  ASSERT_EQ(getFrom(mapping.c_str(), &request, nullptr, status()), 0) << FirstMessage();
  ASSERT_STREQ(request.formName, "Ticket");
  ASSERT_EQ(request.childList.numItems, 1u);
  const QZComplexEntryGetIn &notes = request.childList.complexEntryGetInList[0];
  EXPECT_EQ(notes.foreignKeyId, kTicketIdField);

  // Parents, then each parent's children by their foreign key.
  server().ClearTrace();
  ClearStatus();
  QZEntryListFieldValueList tickets = Read(control(), request.formName, status());
  QZEntryListFieldValueList allNotes = Read(control(), notes.formName, status());
  EXPECT_EQ(TraceOf(73).size(), 2u);
  EXPECT_EQ(allNotes.numItems, 2u);
  ASSERT_EQ(tickets.numItems, 1u);
  QZComplexEntryGetOutList out = {0, nullptr};
  out.numItems = tickets.numItems;
  out.complexEntryGetOutList =
      static_cast<QZComplexEntryGetOut *>(std::calloc(tickets.numItems, sizeof(QZComplexEntryGetOut)));
  for (QZULong32 t = 0; t < tickets.numItems; ++t) {
    QZComplexEntryGetOut &ticket = out.complexEntryGetOutList[t];
    ticket.fieldList = *tickets.entryListFieldValueList[t].entryValues;
    *tickets.entryListFieldValueList[t].entryValues = {0, nullptr};
    std::string id = tickets.entryListFieldValueList[t].entryId.entryIdList[0];
    ticket.numNested = 1;
    ticket.nested = static_cast<QZComplexEntryGetOutList *>(std::calloc(1, sizeof(QZComplexEntryGetOutList)));
    ticket.nested->complexEntryGetOutList =
        static_cast<QZComplexEntryGetOut *>(std::calloc(allNotes.numItems + 1, sizeof(QZComplexEntryGetOut)));
    for (QZULong32 n = 0; n < allNotes.numItems; ++n) {
      QZFieldValueList *values = allNotes.entryListFieldValueList[n].entryValues;
      if (TextOf(values, kTicketIdField) != id) continue;
      ticket.nested->complexEntryGetOutList[ticket.nested->numItems++].fieldList = *values;
      *values = {0, nullptr};
    }
  }
  char *document = nullptr;
  ClearStatus();
  ASSERT_EQ(getTo(mapping.c_str(), &out, nullptr, 0, &document, status()), 0) << FirstMessage();
  ASSERT_NE(document, nullptr);
  std::string text = document;
  std::free(document);
  EXPECT_NE(text.find("<f8_Summary>Printer jam</f8_Summary>"), std::string::npos) << text;
  EXPECT_NE(text.find("<f536870913_Priority>2</f536870913_Priority>"), std::string::npos) << text;
  size_t first = text.find("<f8_Note>first</f8_Note>");
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("<f8_Note>second</f8_Note>", first), std::string::npos) << text;
  FreeQZComplexEntryGetOutList(&out, 0);
  FreeQZEntryListFieldValueList(&tickets, 0);
  FreeQZEntryListFieldValueList(&allNotes, 0);
  FreeQZComplexEntryGetIn(&request, 0);
  // Kept loaded, as the client library keeps it.
}

}  // namespace
