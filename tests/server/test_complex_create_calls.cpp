// A complex create end to end: one document of a ticket with two notes,
// mapped by the XML library through the client library's XML entry call,
// created on the stand-in parent first and each note with the ticket's
// entry id in its foreign-key field, as the stand-in's trace and store show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "qzapi_calls.h"

namespace qz::session {
// Declared by hand because the test includes no header for it; C++ linkage encodes the parameter
// types, so a changed signature shows up as a link error.
void SetXMLLibraryNameForTest(const char *fileName);
}
// The three integers carry the addresses of the mapping text, the input text and the result list,
// in that order. Neither the compiler nor C linkage can catch two of them swapped.
extern "C" int QZGetComplexEntryCreateFromXML(QZControlStruct *, uintptr_t, uintptr_t, uintptr_t,
                                              QZStatusList *);

namespace {

using standintest::ApiSession;

// Has to equal the foreignKeyId spelled as text in kMapping; change both together.
constexpr QZInternalId kTicketIdField = 536870920;

// The inner formMapping sits inside the ticket element, which is what makes notes children of a
// ticket. The outer form has an empty foreignKeyId, as it has no parent. Field 8 appears in both
// forms and means the summary in one and the note's text in the other.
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

// The notes carry no ticket id, since none exists before the ticket is created; CreateNested adds
// it.
constexpr char kInput[] =
    "<tickets>\n"
    " <ticket summary=\"Printer jam\">\n"
    "  <priority>2</priority>\n"
    "  <note><text>first</text></note>\n"
    "  <note><text>second</text></note>\n"
    " </ticket>\n"
    "</tickets>\n";

class ComplexCreate : public ApiSession {
 protected:
  /* Creates the record's entry (a child with its parent's id in its
   * foreign-key field), then its children; the ids in creation order. */
  void CreateNested(QZComplexEntryCreate &record, const char *parentId) {
    // The top record comes with no parent and gets no key field.
    if (parentId != nullptr) {
      QZFieldValueList &fields = record.fieldList;
      // Grows the record's own list by one, so a list of 1 becomes 2 and the key goes to index 1.
      // The new pointer is stored back in the record, so the later release of the whole list
      // covers the added field too.
      fields.fieldValueList = static_cast<QZFieldValueStruct *>(
          std::realloc(fields.fieldValueList, (fields.numItems + 1) * sizeof(QZFieldValueStruct)));
      QZFieldValueStruct &key = fields.fieldValueList[fields.numItems++];
      // realloc leaves the added slot uninitialised.
      std::memset(&key, 0, sizeof(key));
      key.fieldId = record.keyId;
      key.value.dataType = QZ_DATA_TYPE_CHAR;
      // A heap copy, because the list's release frees it while parentId points into the caller's
      // local array.
      key.value.u.charVal = strdup(parentId);
    }
    QZEntryIdType id = "";
    ClearStatus();
    // A failed assertion returns from this call only, so siblings are still tried; the test
    // catches the gap by the size of `created`.
    ASSERT_EQ(QZCreateEntry(control(), record.schema, &record.fieldList, id, status()), 0) << FirstMessage();
    // Recorded before the children are visited, so the ticket is at index 0 and its notes at 1 and
    // 2.
    created.push_back({record.schema, id});
    for (QZULong32 i = 0; i < record.childList.numItems; ++i) {
      CreateNested(record.childList.complexEntryCreateList[i], id);
    }
  }
  std::vector<std::pair<std::string, std::string>> created;
};

TEST_F(ComplexCreate, OneDocumentBecomesATicketWithTwoNotes) {
  const char *library = std::getenv("QZXML_LIBRARY");
  qz::session::SetXMLLibraryNameForTest(library != nullptr ? library : "libqzxmlutil_lx64.so");
  StartAndOpen();
  QZComplexEntryCreateList list = {0, nullptr};
  ASSERT_EQ(QZGetComplexEntryCreateFromXML(control(), reinterpret_cast<uintptr_t>(kMapping),
                                           reinterpret_cast<uintptr_t>(kInput),
                                           reinterpret_cast<uintptr_t>(&list), status()),
            0)
      << FirstMessage();
  ASSERT_EQ(list.numItems, 1u);
  ASSERT_EQ(list.complexEntryCreateList[0].childList.numItems, 2u);
  // Leaves only the creates below to be counted.
  server().ClearTrace();
  CreateNested(list.complexEntryCreateList[0], nullptr);
  // `created` holds its own strings, so the checks below don't need the list.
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

}  // namespace
