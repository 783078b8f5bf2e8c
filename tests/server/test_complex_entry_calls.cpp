// Complex entries end to end. A create: one document of a ticket with two
// notes, mapped by the XML library through the client library's XML entry
// call, created on the stand-in parent first and each note with the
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
#include "qzapi_calls.h"
#include "qzapi_xml.h"

namespace qz::session {
void SetXMLLibraryNameForTest(const char *fileName);
}

namespace {

using standintest::ApiSession;

constexpr QZInternalId kTicketIdField = 536870920;

constexpr char kMapping[] =
    "<qzDocMapping xmlns=\"urn:tavrin:schemas:qzs\" version=\"1.0\">\n"
    " <element name=\"tickets\">\n"
    "  <formMapping>\n"
    "   <form formName=\"Ticket\" primaryKeyId=\"1\" foreignKeyId=\"\"/>\n"
    "   <element name=\"ticket\">\n"
    "    <attribute name=\"summary\" dataType=\"string\"><fieldMapping qzFieldId=\"8\"/></attribute>\n"
    "    <element name=\"priority\" dataType=\"int\"><fieldMapping qzFieldId=\"536870913\"/></element>\n"
    "    <formMapping>\n"
    "     <form formName=\"Ticket Note\" primaryKeyId=\"1\" foreignKeyId=\"536870920\"/>\n"
    "     <element name=\"note\" minOccurs=\"0\">\n"
    "      <element name=\"text\" dataType=\"string\"><fieldMapping qzFieldId=\"8\"/></element>\n"
    "     </element>\n"
    "    </formMapping>\n"
    "   </element>\n"
    "  </formMapping>\n"
    " </element>\n"
    "</qzDocMapping>\n";

constexpr char kInput[] =
    "<tickets>\n"
    " <ticket summary=\"Printer jam\">\n"
    "  <priority>2</priority>\n"
    "  <note><text>first</text></note>\n"
    "  <note><text>second</text></note>\n"
    " </ticket>\n"
    "</tickets>\n";

const char *LibraryPath() {
  const char *library = std::getenv("QZXML_LIBRARY");
  return library != nullptr ? library : "libqzxmlutil_lx64.so";
}

class ComplexCreate : public ApiSession {
 protected:
  /* Creates the record's entry (a child with its parent's id in its
   * foreign-key field), then its children; the ids in creation order. */
  void CreateNested(QZComplexEntryCreate &record, const char *parentId) {
    if (parentId != nullptr) {
      QZFieldValueList &fields = record.fieldList;
      fields.fieldValueList = static_cast<QZFieldValueStruct *>(
          std::realloc(fields.fieldValueList, (fields.numItems + 1) * sizeof(QZFieldValueStruct)));
      QZFieldValueStruct &key = fields.fieldValueList[fields.numItems++];
      std::memset(&key, 0, sizeof(key));
      key.fieldId = record.keyId;
      key.value.dataType = QZ_DATA_TYPE_CHAR;
      key.value.u.charVal = strdup(parentId);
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
  QZComplexEntryCreateList list = {0, nullptr};
  ASSERT_EQ(QZGetComplexEntryCreateFromXML(control(), kMapping, kInput, &list, status()),
            0)
      << FirstMessage();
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
  QZComplexEntryCreateList list = {0, nullptr};
  ASSERT_EQ(QZGetComplexEntryCreateFromXML(control(), kMapping, kInput, &list, status()),
            0);
  CreateNested(list.complexEntryCreateList[0], nullptr);
  FreeQZComplexEntryCreateList(&list, 0);

  // The library's own calls for the request and the output document.
  void *library = dlopen(LibraryPath(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using GetFrom = int (*)(const char *, QZComplexEntryGetIn *, int *, QZStatusList *);
  using GetTo = int (*)(const char *, QZComplexEntryGetOutList *, QZXMLValueInfoList *, unsigned char,
                        char **, QZStatusList *);
  auto getFrom = reinterpret_cast<GetFrom>(dlsym(library, "GetComplexEntryGetFromXML"));
  auto getTo = reinterpret_cast<GetTo>(dlsym(library, "GetComplexEntryGetToXML"));
  ASSERT_NE(getFrom, nullptr);
  ASSERT_NE(getTo, nullptr);
  QZComplexEntryGetIn request;
  ClearStatus();
  ASSERT_EQ(getFrom(kMapping, &request, nullptr, status()), 0);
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
  ASSERT_EQ(getTo(kMapping, &out, nullptr, 0, &document, status()), 0) << FirstMessage();
  ASSERT_NE(document, nullptr);
  std::string text = document;
  std::free(document);
  EXPECT_NE(text.find("summary=\"Printer jam\""), std::string::npos) << text;
  EXPECT_NE(text.find("<priority>2</priority>"), std::string::npos) << text;
  size_t first = text.find("<text>first</text>");
  EXPECT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("<text>second</text>", first), std::string::npos) << text;
  FreeQZComplexEntryGetOutList(&out, 0);
  FreeQZEntryListFieldValueList(&tickets, 0);
  FreeQZEntryListFieldValueList(&allNotes, 0);
  FreeQZComplexEntryGetIn(&request, 0);
  // Kept loaded, as the client library keeps it.
}

}  // namespace
