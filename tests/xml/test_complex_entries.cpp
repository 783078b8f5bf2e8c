/*
 * Complex entries: mapping documents made by GenComplexEntryFieldMapping,
 * input documents mapped onto nested create, set and service lists, the
 * value conversions, and the walk's refusals.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entries/complex_entry.h"
#include "entries/complex_output.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "qzapi_crypto.h"
#include "complex_mapping_util.h"
#include "xml_writer_util.h"


namespace {

using xmltest::Written;
using xmltest::XmllintProblems;

using Field = xmltest::MappedField;

/* The mapping of one form as GenComplexEntryFieldMapping writes it. */
std::string Mapping(const char *form, std::vector<Field> fields, unsigned char flag = 0,
                    Written *out = nullptr) {
  // `described` owns the list that the call reads, and `list` merely refers into it, so it has to
  // live until the call is done.
  xmltest::MappedFieldList described(fields);
  QZFieldInfoList &list = described.list;
  Written local;
  // A caller that wants to see the status, or to preset the document type, hands in its own
  // object. The return code is not looked at here: a failure shows as an empty text together with
  // the entries in that object's status.
  Written &w = out != nullptr ? *out : local;
  GenComplexEntryFieldMapping(&w.document, flag, const_cast<char *>(form), &list, &w.status);
  return w.Text();
}

// One field for each kind of mapping element: plain values, an attachment and a currency that are
// split into parts, a date, and a bitmask field that must be left out of the mapping.
const std::vector<Field> kTicket = {{8, "Summary", QZ_DATA_TYPE_CHAR},
                                    {536870913, "Priority", QZ_DATA_TYPE_INTEGER},
                                    {536870914, "Screen shot", QZ_DATA_TYPE_ATTACH},
                                    {536870915, "Cost", QZ_DATA_TYPE_CURRENCY},
                                    {536870916, "Due", QZ_DATA_TYPE_DATE},
                                    {536870917, "Flags", QZ_DATA_TYPE_BITMASK}};
// Field 536870920 holds the id of the ticket a note belongs to; it is named as the foreign key
// when the two mappings are nested.
const std::vector<Field> kNote = {{8, "Note", QZ_DATA_TYPE_CHAR},
                                  {536870920, "Ticket ID", QZ_DATA_TYPE_CHAR}};

/* The two forms' mappings joined: the note's form mapping inside the
 * ticket's entry, its foreign key the field that holds the ticket's id. */
std::string TicketWithNotes() {
  // The last argument becomes the note form's foreign key, which the create test reads back as the
  // keyId of each note.
  return xmltest::NestFormMapping(Mapping("Ticket", kTicket), Mapping("Ticket Note", kNote),
                                  "536870920");
}

// Element names are "f", the field id, an underscore and the field name with the blank replaced,
// as in f536870914_Screen_shot. The values need conversion: TRUE for an integer, EURO for a
// currency code, a private-use character for a control character, and empty Ticket_ID elements for
// values the document does not know.
constexpr char kTicketInput[] =
    "<entryList>\n"
    " <entryItem>\n"
    "  <f8_Summary>Printer &#xF8E1;jam</f8_Summary>\n"
    "  <f536870913_Priority>TRUE</f536870913_Priority>\n"
    "  <f536870914_Screen_shot><attachmentName>s.png</attachmentName>"
    "<attachmentOrigSize>3</attachmentOrigSize><attachmentData>AQID</attachmentData></f536870914_Screen_shot>\n"
    "  <f536870915_Cost><currencyValue>12.50</currencyValue><currencyCode>EURO</currencyCode>"
    "<currencyConversionDate>1970-01-02T00:00:00Z</currencyConversionDate></f536870915_Cost>\n"
    "  <f536870916_Due>2000-01-01</f536870916_Due>\n"
    "  <entryItem><f8_Note>first</f8_Note><f536870920_Ticket_ID/></entryItem>\n"
    "  <entryItem><f8_Note>second</f8_Note><f536870920_Ticket_ID/></entryItem>\n"
    " </entryItem>\n"
    "</entryList>\n";

// Returns the first value with the id, or null when the entry has no such field. The pointer leads
// into the caller's list and ends with it, so nothing may be read through it after the list is
// freed.
const QZFieldValueStruct *FieldOf(const QZFieldValueList &list, QZInternalId id) {
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    if (list.fieldValueList[i].fieldId == id) return &list.fieldValueList[i];
  }
  return nullptr;
}

// Pins the parts of the generated mapping that the reading side depends on: element names, data
// types, the field parts of attachments and currencies, and the key attributes of the form.
TEST(ComplexMapping, GeneratedDocumentLayoutAndFailures) {
  std::string text = Mapping("Ticket", kTicket);
  EXPECT_EQ(text.rfind("\t<qzDocMapping ", 0), 0u) << text;
  EXPECT_EQ(XmllintProblems(text), "");
  for (const char *piece :
       {"<form foreignKeyId=\"1\" formName=\"Ticket\" mapType=\"embedded\" primaryKeyId=\"1\"/>",
        "<element dataType=\"int\" name=\"f536870913_Priority\">",
        "<element name=\"f536870914_Screen_shot\">",
        "<fieldMapping qzFieldId=\"536870914\" qzFieldPart=\"attachmentData\"/>",
        "<element dataType=\"dateTime\" name=\"currencyConversionDate\">",
        "<element dataType=\"date\" name=\"f536870916_Due\">"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece;
  }
  EXPECT_EQ(text.find("Flags"), std::string::npos);  // a bitmask field has no element
  // Each character that is not usable in a name becomes one underscore, without merging
  // neighbours: the blank and the bracket after "date" give two, the closing bracket gives the
  // last one.
  EXPECT_NE(Mapping("F", {{1200, "Due date (new)", QZ_DATA_TYPE_TIME}}).find("name=\"f1200_Due_date__new_\""),
            std::string::npos);
  // Only the frame for a form without mapped fields; the declaration for flag 1.
  std::string frame = Mapping("F", {{9, "Bits", QZ_DATA_TYPE_BITMASK}});
  EXPECT_NE(frame.find("<element name=\"entryItem\"/>"), std::string::npos) << frame;
  std::string whole = Mapping("F", {}, 1);
  EXPECT_EQ(whole.rfind("<?xml version=\"1.0\"", 0), 0u);
  // With flag 1 the mapping follows the 29 blanks of the declaration directly, with its own tab
  // and no line feed between them.
  EXPECT_NE(whole.find("\"?>" + std::string(29, ' ') + "\t<qzDocMapping"), std::string::npos) << whole;
  Written kind3;
  // The unknown document type is refused with 8952 and no text. Passing `kind3` lets the test read
  // the status that the helper otherwise drops.
  kind3.document.docType = 3;
  EXPECT_EQ(Mapping("F", {}, 0, &kind3), "");
  EXPECT_EQ(xmltest::StatusText(kind3.status), "8952:;");
  EXPECT_EQ(XmllintProblems(TicketWithNotes()), "");
}

// Follows one document through the create call and then, with a changed key, through the set call.
// The checks go from the entry's keys over each converted field to the nested notes.
TEST(ComplexCreate, NestedEntriesOfTwoFormsFromOneDocument) {
  std::string mapping = TicketWithNotes();
  QZComplexEntryCreateList list = {0, nullptr};
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(GetComplexEntryCreateFromXML(mapping.c_str(), kTicketInput, nullptr, &list, &status), 0)
      << xmltest::StatusText(status) << mapping;
  ASSERT_EQ(list.numItems, 1u);
  // The entry stays inside the list, and the notes' parent pointers lead to this same object, so
  // it is taken by reference; a copy would have another address and fail the parent check.
  QZComplexEntryCreate &ticket = list.complexEntryCreateList[0];
  EXPECT_STREQ(ticket.schema, "Ticket");
  EXPECT_EQ(ticket.parent, nullptr);
  // The key field comes from primaryKeyId="1" in the mapping. The document has no field 1, so the
  // key value stays null.
  EXPECT_EQ(ticket.keyFieldId, 1);
  EXPECT_EQ(ticket.keyValue.dataType, QZ_DATA_TYPE_NULL);  // the server gives the id
  EXPECT_EQ(ticket.keyId, 1);
  // Control characters travel as private-use characters and come back.
  EXPECT_STREQ(FieldOf(ticket.fieldList, 8)->value.u.charVal, "Printer \x02jam");
  EXPECT_EQ(FieldOf(ticket.fieldList, 536870913)->value.u.intVal, 1);
  const QZAttachStruct *shot = FieldOf(ticket.fieldList, 536870914)->value.u.attachVal;
  ASSERT_NE(shot, nullptr);
  EXPECT_STREQ(shot->name, "s.png");
  EXPECT_EQ(shot->origSize, 3);
  // The attachment is kept compressed in memory: origSize is the 3 bytes that AQID decodes to,
  // while compSize equals the buffer's length. The data must be expanded before it can be
  // compared, and the expanded buffer is the caller's to free.
  EXPECT_EQ(shot->loc.locType, static_cast<QZULong32>(QZ_LOC_BUFFER));
  EXPECT_EQ(shot->compSize, static_cast<QZLong32>(shot->loc.u.buf.bufSize));
  unsigned char *expanded = nullptr;
  QZULong32 length = 0;
  ASSERT_EQ(QZDecompressMemToMem(shot->loc.u.buf.buffer, shot->loc.u.buf.bufSize, &expanded, &length), 0);
  ASSERT_EQ(length, 3u);
  EXPECT_EQ(expanded[2], 3);
  std::free(expanded);
  const QZCurrencyStruct *cost = FieldOf(ticket.fieldList, 536870915)->value.u.currencyVal;
  ASSERT_NE(cost, nullptr);
  EXPECT_STREQ(cost->value, "12.50");
  EXPECT_STREQ(cost->currencyCode, "EUR");
  // One day after the epoch, 1970-01-02T00:00:00Z, is 86400 seconds. A date field is counted in
  // days instead: 2451545 is the Julian day number of 2000-01-01.
  EXPECT_EQ(cost->conversionDate, 86400);
  EXPECT_EQ(FieldOf(ticket.fieldList, 536870916)->value.u.dateVal, 2451545);
  ASSERT_EQ(ticket.childList.numItems, 2u);
  for (QZULong32 i = 0; i < 2; ++i) {
    QZComplexEntryCreate &note = ticket.childList.complexEntryCreateList[i];
    EXPECT_STREQ(note.schema, "Ticket Note");
    EXPECT_EQ(note.parent, &ticket);
    EXPECT_EQ(note.keyId, 536870920);
    EXPECT_STREQ(FieldOf(note.fieldList, 8)->value.u.charVal, i == 0 ? "first" : "second");
    // The empty Ticket_ID element gives a field with a null value, not a missing field: the entry
    // names the foreign key but has no id for it yet.
    EXPECT_EQ(FieldOf(note.fieldList, 536870920)->value.dataType, QZ_DATA_TYPE_NULL);
  }
  // From here on `ticket`, `shot` and `cost` lead into freed memory; the set part below works with
  // lists of its own.
  FreeQZComplexEntryCreateList(&list, 0);

  // The same document as a set: the key values come with the records.
  QZComplexEntrySetList sets = {0, nullptr};
  std::string keyed = mapping;
  // The text searched for is 16 characters long, and its first occurrence belongs to the ticket,
  // whose form element stands before the nested note mapping. With field 8 as the key, the set
  // entry takes its key value from the summary text.
  keyed.replace(keyed.find("primaryKeyId=\"1\""), 16, "primaryKeyId=\"8\"");
  ASSERT_EQ(GetComplexEntrySetFromXML(keyed.c_str(), kTicketInput, nullptr, &sets, &status), 0)
      << xmltest::StatusText(status);
  ASSERT_EQ(sets.numItems, 1u);
  EXPECT_EQ(sets.complexEntrySetList[0].keyFieldId, 8);
  EXPECT_STREQ(sets.complexEntrySetList[0].keyValue.u.charVal, "Printer \x02jam");
  FreeQZComplexEntrySetList(&sets, 0);
  FreeQZStatusList(&status, 0);
}

/* A one-form mapping around `entry` (the children of the entry element). */
std::string OneForm(const std::string &entry, const std::string &form = "F") {
  // The mapped input is a "list" holding "item" elements, so a matching document looks like
  // <list><item>...</item></list>. `entry` is inserted as it is and must be well-formed itself;
  // the foreign key is left empty because the form stands alone.
  return "<qzDocMapping><element name=\"list\"><formMapping><form formName=\"" + form +
         "\" primaryKeyId=\"1\" foreignKeyId=\"\"/><element name=\"item\">" + entry +
         "</element> </formMapping></element></qzDocMapping>";
}

// One mapping and one input with the expected outcome. `number` selects between the two readings
// of `text`; in a failing case an empty `text` means that the message is not compared.
struct WalkCase {
  const char *name;
  std::string mapping;
  std::string input;
  int number;        // 0: success
  std::string text;  // appended text of the failure, or of field 536870913's value
};

TEST(ComplexCreate, WalkRulesAndRefusals) {
  // The successful cases map their value to this field, which is where the loop looks for the
  // result.
  const std::string field = "<fieldMapping qzFieldId=\"536870913\"/>";
  // The failing cases come first, then the values. Some sit at a limit: 2040 lies past the last
  // second of a signed 32-bit time in January 2038, and January 1901 lies before its first in
  // December 1901. AQIDBAUG decodes to 6 bytes and so contradicts a stated size of 5. For "choice"
  // the value is the name of the element found, so <b/> gives "b".
  const WalkCase cases[] = {
      {"wrong mapping root", "<mapping/>", "<list/>", 8966, "<encountered: mapping, expected: qzDocMapping>"},
      {"mapping without children", "<qzDocMapping/>", "<list/>", 8962, "<list>"},
      {"required element missing", OneForm("<element name=\"a\" dataType=\"string\">" + field + "</element>"),
       "<list><item/></list>", 8961, "<a>"},
      {"unmapped input element", OneForm(""), "<list><item><x/></item></list>", 8962, "<x>"},
      {"fixed text differs", OneForm("<element name=\"a\" default=\"yes\"/>"),
       "<list><item><a>no</a></item></list>", 9132, "<yes>"},
      {"required attribute missing",
       OneForm("<attribute name=\"k\" use=\"required\" dataType=\"string\">" + field + "</attribute>"),
       "<list><item/></list>", 8969, "<k>"},
      {"unknown data type", OneForm("<element name=\"a\" dataType=\"String\">" + field + "</element>"),
       "<list><item><a>x</a></item></list>", 8959, "<String>"},
      {"unknown field part",
       OneForm("<element name=\"a\" dataType=\"string\"><fieldMapping qzFieldId=\"1\" qzFieldPart=\"x\"/></element>"),
       "<list><item><a>x</a></item></list>", 8944, "x"},
      {"size and data disagree",
       OneForm("<element name=\"s\" dataType=\"int\"><fieldMapping qzFieldId=\"9\" qzFieldPart=\"attachmentOrigSize\"/></element>"
               "<element name=\"d\" dataType=\"base64Binary\"><fieldMapping qzFieldId=\"9\" qzFieldPart=\"attachmentData\"/></element>"),
       "<list><item><s>5</s><d>AQIDBAUG</d></item></list>", 160,
       "Original size element does not match the decoded attachment data"},
      {"not well formed", OneForm(""), "<list><item></list>", 8940, ""},
      {"date-time past 32 bits", OneForm("<element name=\"a\" dataType=\"dateTime\">" + field + "</element>"),
       "<list><item><a>2040-01-01T00:00:00Z</a></item></list>", 8957, "2040-01-01T00:00:00Z"},
      {"date-time before 32 bits", OneForm("<element name=\"a\" dataType=\"dateTime\">" + field + "</element>"),
       "<list><item><a>1901-01-01T00:00:00Z</a></item></list>", 8957, "1901-01-01T00:00:00Z"},
      {"infinite real", OneForm("<element name=\"a\" dataType=\"double\">" + field + "</element>"),
       "<list><item><a>inf</a></item></list>", 8944, "inf"},
      {"hexadecimal real", OneForm("<element name=\"a\" dataType=\"double\">" + field + "</element>"),
       "<list><item><a>0x10</a></item></list>", 8944, "0x10"},
      {"document type", OneForm(""), "<!DOCTYPE list [<!ENTITY e \"x\">]><list/>", 8940, ""},
      // Values.
      {"leading digits", OneForm("<element name=\"a\" dataType=\"int\">" + field + "</element>"),
       "<list><item><a>12abc</a></item></list>", 0, "12"},
      {"empty text takes the default",
       OneForm("<element name=\"a\" dataType=\"string\" default=\"d\">" + field + "</element>"),
       "<list><item><a/></item></list>", 0, "d"},
      {"nil true is a null value",
       OneForm("<element name=\"a\" dataType=\"string\" default=\"d\">" + field + "</element>"),
       "<list xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><item><a xsi:nil=\"true\"/></item></list>", 0, "<null>"},
      {"nil false is no nil",
       OneForm("<element name=\"a\" dataType=\"string\" default=\"d\">" + field + "</element>"),
       "<list xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><item><a xsi:nil=\"false\"/></item></list>", 0, "d"},
      {"attribute value", OneForm("<attribute name=\"k\" dataType=\"string\">" + field + "</attribute>"),
       "<list><item k=\"v\"/></list>", 0, "v"},
      {"choice records the alternative",
       OneForm("<choice>" + field + "<element name=\"a\"/><element name=\"b\"/></choice>"),
       "<list><item><b/></item></list>", 0, "b"},
      {"optional choice absent", OneForm("<choice minOccurs=\"0\">" + field + "<element name=\"a\"/></choice>"),
       "<list><item/></list>", 0, "<none>"},
      {"any order",
       OneForm("<element name=\"g\" all=\"true\"><element name=\"a\" dataType=\"string\">" + field +
               "</element><element name=\"b\" minOccurs=\"0\"/></element>"),
       "<list><item><g><b/><a>x</a></g></item></list>", 0, "x"},
      {"any order, extra child",
       OneForm("<element name=\"g\" all=\"true\"><element name=\"a\"/></element>"),
       "<list><item><g><a/><a/></g></item></list>", 8962, "<a>"},
      // A user password is taken as the document gives it, whatever its length.
      {"thirty-character password",
       OneForm("<element name=\"p\" dataType=\"string\"><fieldMapping qzFieldId=\"102\"/></element>"),
       "<list><item><p>" + std::string(30, 'q') + "</p></item></list>", 0, std::string(30, 'q')},
      {"hundred-and-twenty-character password",
       OneForm("<element name=\"p\" dataType=\"string\"><fieldMapping qzFieldId=\"102\"/></element>"),
       "<list><item><p>" + std::string(120, 'Q') + "</p></item></list>", 0, std::string(120, 'Q')},
  };
  // A refusal always looks the same from outside: return code 2, the reason as the first status
  // entry and an empty list, so no partly filled entry reaches the caller.
  for (const WalkCase &c : cases) {
    SCOPED_TRACE(c.name);
    QZComplexEntryCreateList list = {0, nullptr};
    QZStatusList status = {0, nullptr};
    int rc = GetComplexEntryCreateFromXML(c.mapping.c_str(), c.input.c_str(), nullptr, &list, &status);
    if (c.number != 0) {
      EXPECT_EQ(rc, 2);
      EXPECT_EQ(xmltest::FirstNumber(status), c.number) << xmltest::StatusText(status);
      if (!c.text.empty()) {
        EXPECT_EQ(xmltest::FirstText(status), c.text);
      }
      EXPECT_EQ(list.numItems, 0u);
    } else {
      ASSERT_EQ(rc, 0) << xmltest::StatusText(status);
      ASSERT_EQ(list.numItems, 1u);
      const QZFieldValueList &fields = list.complexEntryCreateList[0].fieldList;
      const QZFieldValueStruct *f = FieldOf(fields, 536870913);
      if (f == nullptr) f = FieldOf(fields, 102);
      // The value is a union, so the type decides which member may be read. The null test has to
      // come before the text is touched, and "12abc" as an integer arrives here as the number 12.
      std::string got = f == nullptr ? "<none>"
                        : f->value.dataType == QZ_DATA_TYPE_NULL ? "<null>"
                        : f->value.dataType == QZ_DATA_TYPE_INTEGER ? std::to_string(f->value.u.intVal)
                                                                    : f->value.u.charVal;
      EXPECT_EQ(got, c.text);
    }
    // Both lists start out empty, so the release at the end is the same for refused and successful
    // cases.
    FreeQZComplexEntryCreateList(&list, 0);
    FreeQZStatusList(&status, 0);
  }
}

/* `inner` inside `levels` elements `open`...`close`. */
std::string Nested(const std::string &open, const std::string &close, size_t levels,
                   const std::string &inner) {
  // The size is reserved up front because the tests build texts with 50000 levels; the string then
  // need not grow while it is filled.
  std::string text;
  text.reserve(levels * (open.size() + close.size()) + inner.size());
  for (size_t i = 0; i < levels; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < levels; ++i) text += close;
  return text;
}

// The walks recurse once per level: a document nested past the bound is
// refused as it is parsed, the mapping as well as the input, whatever
// nests deeper.
TEST(ComplexCreate, DeepDocumentsAreRefusedBeforeTheWalk) {
  // The value element is itself named "a", so it adds one level: 50000 mapping levels around it
  // match the 50001 levels of the input, and 99 match 100.
  const std::string value = "<element name=\"a\" dataType=\"string\"><fieldMapping qzFieldId=\"536870913\"/></element>";
  const std::string deepMapping = OneForm(Nested("<element name=\"a\">", "</element>", 50000, value));
  const std::string deepInput = "<list><item>" + Nested("<a>", "</a>", 50001, "x") + "</item></list>";
  // Within the bound: the mapping's root, list, form mapping and item
  // elements above 100 levels.
  const std::string fits = OneForm(Nested("<element name=\"a\">", "</element>", 99, value));
  const std::string fitsInput = "<list><item>" + Nested("<a>", "</a>", 100, "x") + "</item></list>";
  const WalkCase cases[] = {
      {"both deep", deepMapping, deepInput, 8940, "The document is nested deeper than 128 elements"},
      {"deep input", OneForm(value), deepInput, 8940, "The document is nested deeper than 128 elements"},
      {"deep mapping", deepMapping, "<list/>", 8940, "The document is nested deeper than 128 elements"},
      {"within the bound", fits, fitsInput, 0, "x"},
  };
  for (const WalkCase &c : cases) {
    SCOPED_TRACE(c.name);
    // The create and the set call are run over the same cases, since both take a mapping and an
    // input and both must refuse alike. Their list types differ, so each branch copies count and
    // value out before it frees its list.
    for (int kind = 0; kind < 2; ++kind) {
      QZStatusList status = {0, nullptr};
      int rc;
      QZULong32 count;
      std::string got;
      if (kind == 0) {
        QZComplexEntryCreateList list = {0, nullptr};
        rc = GetComplexEntryCreateFromXML(c.mapping.c_str(), c.input.c_str(), nullptr, &list, &status);
        count = list.numItems;
        // The value is read just when exactly one entry with one field came back; otherwise `got`
        // stays empty and the comparison below reports the case instead of the test crashing.
        if (count == 1 && list.complexEntryCreateList[0].fieldList.numItems == 1) {
          got = list.complexEntryCreateList[0].fieldList.fieldValueList[0].value.u.charVal;
        }
        FreeQZComplexEntryCreateList(&list, 0);
      } else {
        QZComplexEntrySetList list = {0, nullptr};
        rc = GetComplexEntrySetFromXML(c.mapping.c_str(), c.input.c_str(), nullptr, &list, &status);
        count = list.numItems;
        if (count == 1 && list.complexEntrySetList[0].fieldList.numItems == 1) {
          got = list.complexEntrySetList[0].fieldList.fieldValueList[0].value.u.charVal;
        }
        FreeQZComplexEntrySetList(&list, 0);
      }
      if (c.number != 0) {
        EXPECT_EQ(rc, 2);
        EXPECT_EQ(xmltest::FirstNumber(status), c.number) << xmltest::StatusText(status);
        EXPECT_EQ(xmltest::FirstText(status), c.text);
        EXPECT_EQ(count, 0u);
      } else {
        EXPECT_EQ(rc, 0) << xmltest::StatusText(status);
        EXPECT_EQ(got, c.text);
      }
      FreeQZStatusList(&status, 0);
    }
  }
}

// Covers how often an entry may occur: not at all, eleven times in a row, and in one of two form
// mappings that stand side by side under the same element.
TEST(ComplexCreate, OptionalFormsAndRepeatedEntries) {
  // An optional form that is absent leaves nothing and fails nothing.
  std::string optional =
      "<qzDocMapping><element name=\"list\" minOccurs=\"0\"><formMapping><form formName=\"F\" "
      "primaryKeyId=\"\" foreignKeyId=\"\"/><element name=\"item\"/> </formMapping></element></qzDocMapping>";
  QZComplexEntryCreateList list = {0, nullptr};
  QZStatusList status = {0, nullptr};
  // The root is named "other", so the optional "list" element is absent as a whole. That is a
  // success with zero entries, unlike the required element in the refusal cases, which gives 8961.
  EXPECT_EQ(GetComplexEntryCreateFromXML(optional.c_str(), "<other/>", nullptr, &list, &status), 0);
  EXPECT_EQ(list.numItems, 0u);
  // Eleven entries in a row.
  std::string input = "<list>";
  // The line feeds between the items check that white space between entries does not interrupt the
  // row.
  for (int i = 0; i < 11; ++i) input += "<item/>\n";
  input += "</list>";
  ASSERT_EQ(GetComplexEntryCreateFromXML(optional.c_str(), input.c_str(), nullptr, &list, &status), 0)
      << xmltest::StatusText(status);
  EXPECT_EQ(list.numItems, 11u);
  FreeQZComplexEntryCreateList(&list, 0);

  // A service document: a second form mapping whose entries are absent does
  // not take away the entries of the first.
  std::string two =
      "<qzDocMapping><element name=\"list\"><formMapping><form formName=\"A\" primaryKeyId=\"\" foreignKeyId=\"\"/>"
      "<element name=\"a\"><element name=\"v\" dataType=\"string\"><fieldMapping qzFieldId=\"8\"/></element></element> </formMapping>"
      "<formMapping><form formName=\"B\" primaryKeyId=\"\" foreignKeyId=\"\"/><element name=\"b\" minOccurs=\"0\"/> </formMapping>"
      "</element></qzDocMapping>";
  QZComplexEntryServiceList services = {0, nullptr};
  // The mapping for form B comes second and finds no "b" element, which its minOccurs of 0 allows.
  // The one entry of form A must still be there afterwards.
  ASSERT_EQ(GetComplexEntryServiceFromXML(two.c_str(), "<list><a><v>x</v></a></list>", nullptr, &services, &status), 0)
      << xmltest::StatusText(status);
  ASSERT_EQ(services.numItems, 1u);
  EXPECT_STREQ(services.complexEntryServiceList[0].schema, "A");
  FreeQZComplexEntryServiceList(&services, 0);
  // A missing result list is reported through the status with return code 2. Without a status list
  // there is nowhere to report to, so that call has the separate return code 4.
  EXPECT_EQ(GetComplexEntryServiceFromXML(two.c_str(), "<list/>", nullptr, nullptr, &status), 2);
  EXPECT_EQ(GetComplexEntryServiceFromXML(two.c_str(), "<list/>", nullptr, &services, nullptr), 4);
  FreeQZStatusList(&status, 0);
}

// The third argument decides how a password field is stored: with "XMLCE" the user password in
// field 102 arrives hashed, while the calls that pass null hand it on as the document gives it.
TEST(ComplexCreate, PasswordsHashedInTheCallsThatAskForIt) {
  std::string mapping = OneForm("<element name=\"p\" dataType=\"string\"><fieldMapping qzFieldId=\"102\"/></element>");
  QZComplexEntryCreateList list = {0, nullptr};
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(GetComplexEntryCreateFromXML(mapping.c_str(), "<list><item><p>secret</p></item></list>", "XMLCE",
                                         &list, &status), 0);
  const char *stored = FieldOf(list.complexEntryCreateList[0].fieldList, 102)->value.u.charVal;
  EXPECT_STRNE(stored, "secret");
  // The stored form is not compared with a fixed text but verified against the clear password,
  // where 0 means that they match.
  EXPECT_EQ(VerifyPassword("secret", stored, 0), 0) << stored;
  FreeQZComplexEntryCreateList(&list, 0);
  FreeQZStatusList(&status, 0);
}

/* Result lists owned by the test: entries of field values with nested lists. */
struct Results {
  // The destructor releases the whole tree below `top` through the library's own call. That is why
  // all arrays come from calloc and the texts from strdup, and why whatever the helpers build has
  // to end up under `top` to be freed.
  ~Results() { FreeQZComplexEntryGetOutList(&top, 0); }
  static QZComplexEntryGetOut Entry(std::vector<std::pair<QZInternalId, QZValueStruct>> values) {
    QZComplexEntryGetOut out{};
    out.fieldList.numItems = static_cast<QZULong32>(values.size());
    // One element more than needed is allocated, so that an entry without values still gets a real
    // array; the extra element stays zero and is not counted.
    out.fieldList.fieldValueList =
        static_cast<QZFieldValueStruct *>(std::calloc(values.size() + 1, sizeof(QZFieldValueStruct)));
    for (size_t i = 0; i < values.size(); ++i) {
      out.fieldList.fieldValueList[i].fieldId = values[i].first;
      // The value is copied with its pointer, not its text, so the entry takes over the string.
      // The same text value must not be put into two entries, or it would be freed twice.
      out.fieldList.fieldValueList[i].value = values[i].second;
    }
    return out;
  }
  // The entries are copied as plain structures and their arrays move into the list. An entry has
  // to be complete, nested list included, before it is put in here; changes made to the original
  // afterwards do not reach the copy.
  static QZComplexEntryGetOutList List(std::vector<QZComplexEntryGetOut> entries) {
    QZComplexEntryGetOutList list{static_cast<QZULong32>(entries.size()), nullptr};
    list.complexEntryGetOutList =
        static_cast<QZComplexEntryGetOut *>(std::calloc(entries.size() + 1, sizeof(QZComplexEntryGetOut)));
    for (size_t i = 0; i < entries.size(); ++i) list.complexEntryGetOutList[i] = entries[i];
    return list;
  }
  // Gives the entry exactly one nested list, which it then owns. It sets the count and the array
  // anew, so it is meant to be called once for an entry.
  static void Nest(QZComplexEntryGetOut &entry, QZComplexEntryGetOutList list) {
    entry.numNested = 1;
    entry.nested = static_cast<QZComplexEntryGetOutList *>(std::calloc(1, sizeof(QZComplexEntryGetOutList)));
    entry.nested[0] = list;
  }
  QZComplexEntryGetOutList top{0, nullptr};
};

// The text is duplicated because the tree's release also frees the strings of its values; a
// literal must not get there.
QZValueStruct Text(const char *text) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = strdup(text);
  return v;
}
QZValueStruct Int(QZLong32 n) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_INTEGER;
  v.u.intVal = n;
  return v;
}
QZValueStruct Real(double d) {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_REAL;
  v.u.realVal = d;
  return v;
}

// Each element shows one rule for absent values: "owner" is nillable, "hidden" has minOccurs 0 and
// "origin" has a default. "text" is marked unqualified inside a target namespace, and maxOccurs
// limits the tickets to one.
constexpr char kOutputMapping[] =
    "<qzDocMapping generateXsiType=\"true\">"
    "<element name=\"tickets\" targetNamespace=\"urn:t\"><formMapping>"
    "<form formName=\"Ticket\" primaryKeyId=\"1\" foreignKeyId=\"\"/>"
    "<element name=\"ticket\" maxOccurs=\"1\">"
    "<attribute name=\"summary\" dataType=\"string\"><fieldMapping qzFieldId=\"8\"/></attribute>"
    "<element name=\"priority\" dataType=\"int\"><fieldMapping qzFieldId=\"536870913\"/></element>"
    "<element name=\"cost\" dataType=\"double\"><fieldMapping qzFieldId=\"536870914\"/></element>"
    "<element name=\"owner\" dataType=\"string\" nillable=\"true\"><fieldMapping qzFieldId=\"4\"/></element>"
    "<element name=\"hidden\" dataType=\"string\" minOccurs=\"0\"><fieldMapping qzFieldId=\"5\"/></element>"
    "<element name=\"origin\" dataType=\"string\" default=\"web\"><fieldMapping qzFieldId=\"6\"/></element>"
    "<formMapping><form formName=\"Ticket Note\" primaryKeyId=\"1\" foreignKeyId=\"536870920\"/>"
    "<element name=\"note\" minOccurs=\"0\"><element name=\"text\" dataType=\"string\" form=\"unqualified\">"
    "<fieldMapping qzFieldId=\"8\"/></element></element> </formMapping>"
    "</element> </formMapping></element></qzDocMapping>";

// Writes one ticket with two notes and checks single pieces of the text, then runs the call again
// with mappings that are stricter, empty or wrong.
TEST(ComplexGet, ResultsWrittenUnderTheMapping) {
  Results r;
  // A zeroed value counts as null. It is given to field 4, which is written as xsi:nil="true", and
  // to field 5, whose element is left out; field 6 is missing from the entry altogether and takes
  // the default "web".
  QZValueStruct null{};
  QZComplexEntryGetOut ticket = Results::Entry({{8, Text("Printer jam")},
                                                {536870913, Int(5)},
                                                {536870914, Real(1e300)},
                                                {4, null},
                                                {5, null}});
  // The notes have to be attached before `ticket` goes into the top list, because that list takes
  // a copy of the structure.
  Results::Nest(ticket, Results::List({Results::Entry({{8, Text("first")}}), Results::Entry({{8, Text("second")}})}));
  // A second ticket: the top-level list is cut to maxOccurs without error.
  r.top = Results::List({ticket, Results::Entry({{8, Text("other")}})});
  char *out = nullptr;
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(GetComplexEntryGetToXML(kOutputMapping, &r.top, nullptr, 0, &out, &status), 0)
      << xmltest::StatusText(status);
  ASSERT_NE(out, nullptr);
  std::string text = out;
  std::free(out);
  // The target namespace gets the prefix ns0, which then stands on elements and attributes alike;
  // "text" alone is written bare, because the mapping marks it unqualified.
  EXPECT_EQ(text.rfind("<ns0:tickets ", 0), 0u) << text;
  EXPECT_EQ(XmllintProblems(text), "");
  for (const char *piece : {"xmlns:ns0=\"urn:t\"", "ns0:summary=\"Printer jam\"",
                            "<ns0:priority xsi:type=\"xsd:int\">5</ns0:priority>",
                            ">1e+300</ns0:cost>", "<ns0:owner xsi:nil=\"true\"/>",
                            ">web</ns0:origin>", "<text xsi:type=\"xsd:string\">second</text>"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  }
  EXPECT_EQ(text.find("hidden"), std::string::npos);
  // "other" is the summary of the second ticket, so its absence shows that the entry was cut;
  // "hidden" one line above is the name of an element left out for a null value.
  EXPECT_EQ(text.find("other"), std::string::npos);

  // The same walk below the top level refuses more entries than maxOccurs.
  std::string nestedMax = kOutputMapping;
  // The ticket has two notes, so a maximum of one is exceeded below the top level and the call
  // fails with 8963 and the element's name.
  nestedMax.replace(nestedMax.find("<element name=\"note\" minOccurs=\"0\">"),
                    std::strlen("<element name=\"note\" minOccurs=\"0\">"),
                    "<element name=\"note\" minOccurs=\"0\" maxOccurs=\"1\">");
  EXPECT_EQ(GetComplexEntryGetToXML(nestedMax.c_str(), &r.top, nullptr, 0, &out, &status), 2);
  EXPECT_EQ(xmltest::StatusText(status), "8963:<note>;");
  // `out` still held the address freed above, so this also shows that a failing call sets the
  // pointer to null.
  EXPECT_EQ(out, nullptr);
  FreeQZStatusList(&status, 0);
  // A mapping without element children writes nothing and fails nothing.
  EXPECT_EQ(GetComplexEntryGetToXML("<qzDocMapping/>", &r.top, nullptr, 1, &out, &status), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(GetComplexEntryGetToXML("<mapping/>", &r.top, nullptr, 1, &out, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8966);
  FreeQZStatusList(&status, 0);
}

// A value written as a tree ("xmlType") is bounded as the documents of
// complex entries are read: a tree that ends at the deepest element they
// take is written, one level more fails the call (never the stack, nor an
// output growing with the square of the depth).
TEST(ComplexGet, AValueWrittenAsATreeIsBoundedAsTheDocumentsAreRead) {
  const char kMapping[] =
      "<qzDocMapping><element name=\"list\"><formMapping>"
      "<form formName=\"F\" primaryKeyId=\"1\" foreignKeyId=\"\"/>"
      "<element name=\"doc\" dataType=\"string\" xmlType=\"true\"><fieldMapping qzFieldId=\"8\"/>"
      "</element></formMapping></element></qzDocMapping>";
  // "list" and "doc" above the tree.
  const int fits = kDeepestComplexDocument - 2;
  // The last tree that fits, the first that does not, and one far past the bound, which would show
  // a walk that goes down the whole tree before it refuses.
  for (int levels : {fits, fits + 1, 100000}) {
    SCOPED_TRACE(levels);
    std::string tree = xmltest::NestedElements(levels, "e", "x");
    Results r;
    r.top = Results::List({Results::Entry({{8, Text(tree.c_str())}})});
    char *out = nullptr;
    QZStatusList status = {0, nullptr};
    int rc = GetComplexEntryGetToXML(kMapping, &r.top, nullptr, 0, &out, &status);
    if (levels > fits) {
      EXPECT_EQ(rc, 2);
      EXPECT_EQ(xmltest::FirstNumber(status), 8940);
      EXPECT_NE(xmltest::FirstText(status).find("nested deeper"), std::string::npos)
          << xmltest::StatusText(status);
      EXPECT_EQ(out, nullptr);
    } else {
      ASSERT_EQ(rc, 0) << xmltest::StatusText(status);
      ASSERT_NE(out, nullptr);
      std::string text = out;
      EXPECT_EQ(XmllintProblems(text), "");
      // One tab per level: the innermost element stands at the deepest.
      size_t leaf = text.find("<e>x</e>");
      ASSERT_NE(leaf, std::string::npos) << text;
      // Subtracting the position of the line feed and one more leaves the number of tabs. "list"
      // has none, "doc" has one and the first "e" has two, so the innermost of `fits` elements has
      // fits + 1.
      EXPECT_EQ(leaf - text.rfind('\n', leaf) - 1, static_cast<size_t>(fits + 1));
    }
    // On a refusal `out` is null, which free accepts, so both branches can share this line.
    std::free(out);
    FreeQZStatusList(&status, 0);
  }
}

// The same mapping is used in both directions: entries are written with it and the text is read
// again as a create list. Values, types and nesting have to survive both conversions.
TEST(ComplexGet, AGetDocumentReadsBackAsTheSameEntries) {
  // The generated mapping of two related forms written out and read in again.
  std::string mapping = TicketWithNotes();
  Results r;
  QZComplexEntryGetOut ticket = Results::Entry({{8, Text("Printer jam")}, {536870913, Int(2)}});
  // The note carries an empty text as its foreign key, so that the required element of that field
  // has a value to be written from.
  Results::Nest(ticket, Results::List({Results::Entry({{8, Text("first")}, {536870920, Text("")}})}));
  r.top = Results::List({ticket});
  char *out = nullptr;
  QZStatusList status = {0, nullptr};
  // The ticket's attachment, currency and date are absent: leave them out.
  for (const char *optional : {"name=\"f536870914_Screen_shot\"", "name=\"f536870915_Cost\"", "name=\"f536870916_Due\""}) {
    // The attribute is inserted in front of the name attribute, wherever that stands in the
    // element, so the tag stays well-formed. The generated mapping makes these elements required;
    // without the change their missing values would stand in the way.
    size_t at = mapping.find(optional);
    mapping.insert(at, "minOccurs=\"0\" ");
  }
  // Flag 1 puts the declaration in front, and the reading call below takes the text with it
  // unchanged.
  ASSERT_EQ(GetComplexEntryGetToXML(mapping.c_str(), &r.top, nullptr, 1, &out, &status), 0)
      << xmltest::StatusText(status);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(XmllintProblems(out), "");
  QZComplexEntryCreateList list = {0, nullptr};
  ASSERT_EQ(GetComplexEntryCreateFromXML(mapping.c_str(), out, nullptr, &list, &status), 0)
      << xmltest::StatusText(status) << out;
  std::free(out);
  ASSERT_EQ(list.numItems, 1u);
  EXPECT_STREQ(FieldOf(list.complexEntryCreateList[0].fieldList, 8)->value.u.charVal, "Printer jam");
  EXPECT_EQ(FieldOf(list.complexEntryCreateList[0].fieldList, 536870913)->value.u.intVal, 2);
  ASSERT_EQ(list.complexEntryCreateList[0].childList.numItems, 1u);
  EXPECT_STREQ(FieldOf(list.complexEntryCreateList[0].childList.complexEntryCreateList[0].fieldList, 8)->value.u.charVal,
               "first");
  FreeQZComplexEntryCreateList(&list, 0);
  FreeQZStatusList(&status, 0);
}

/* A key file named by QZCRYPTOKEYFILE that is open to others, in force
 * for the life of the object. */
struct RefusedKeyFile {
  RefusedKeyFile() : path(xmltest::TempPath("keys")) {
    FILE *file = std::fopen(path.c_str(), "w");
    if (file != nullptr) {
      std::fputs("password-key = 00112233445566778899aabbccddeeff0102030405060708\n", file);
      std::fclose(file);
    }
    // The mode is set explicitly because the one given by fopen depends on the umask; read
    // permission for group and others is what gets the file refused.
    chmod(path.c_str(), 0644);
    setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
    qz::crypto::ReloadCryptoSettings();
  }
  ~RefusedKeyFile() {
    // The variable is removed before the reload, so that the settings are read without the file
    // and the tests that follow are not affected by it.
    unsetenv("QZCRYPTOKEYFILE");
    qz::crypto::ReloadCryptoSettings();
    std::remove(path.c_str());
  }
  // The text has the form StatusText gives a single entry: number, colon, appended text and
  // semicolon. Comparing all of it also shows that no second entry was added.
  std::string Reason() const { return "9031:" + path + ": group or others have permissions on it;"; }
  std::string path;
};

/* The protected password forms need the keys: while the named key file is
 * refused, the calls that would read or write them fail with 9031 and the
 * reason instead of falling back to the built-in keys; clear passwords
 * need no key and go through. */
TEST(ComplexEntries, RefusedKeyFileFailsWhatNeedsTheKeys) {
  // The object must stay in scope for the whole test, as its destructor ends the refusal.
  RefusedKeyFile keys;
  QZStatusList status = {0, nullptr};
  QZComplexEntryCreateList list = {0, nullptr};
  const std::string input = "<list><item><p>secret</p></item></list>";
  // The two mappings differ in the Type attribute alone. Marked as protected, the value would have
  // to be read with the keys and the call fails; without the mark it is a clear password and comes
  // through unchanged.
  for (const char *type : {" Type=\"protected\"", ""}) {
    SCOPED_TRACE(type);
    std::string mapping = OneForm(std::string("<element name=\"p\" dataType=\"string\"") + type +
                                  "><fieldMapping qzFieldId=\"102\"/></element>");
    int rc = GetComplexEntryCreateFromXML(mapping.c_str(), input.c_str(), nullptr, &list, &status);
    if (type[0] != '\0') {
      EXPECT_EQ(rc, 2);
      EXPECT_EQ(xmltest::StatusText(status), keys.Reason());
      EXPECT_EQ(list.numItems, 0u);
    } else {
      EXPECT_EQ(rc, 0) << xmltest::StatusText(status);
      EXPECT_STREQ(FieldOf(list.complexEntryCreateList[0].fieldList, 102)->value.u.charVal, "secret");
    }
    FreeQZComplexEntryCreateList(&list, 0);
    FreeQZStatusList(&status, 0);
  }
  /* Written out: the user password (102) and a text marked as a password. */
  for (const char *element : {"<element name=\"pw\" dataType=\"string\"><fieldMapping qzFieldId=\"102\"/></element>",
                              "<element name=\"pw\" dataType=\"string\" qzPassword=\"true\">"
                              "<fieldMapping qzFieldId=\"8\"/></element>",
                              "<attribute name=\"pw\" dataType=\"string\" qzPassword=\"true\">"
                              "<fieldMapping qzFieldId=\"8\"/></attribute>"}) {
    SCOPED_TRACE(element);
    std::string mapping = OneForm(element);
    Results r;
    // The entry carries both fields, and the mapping under test picks the one it needs: 102 is
    // protected by being the user password, 8 by its qzPassword attribute, as an element or as an
    // attribute.
    r.top = Results::List({Results::Entry({{102, Text("secret")}, {8, Text("secret")}})});
    char *out = nullptr;
    EXPECT_EQ(GetComplexEntryGetToXML(mapping.c_str(), &r.top, nullptr, 0, &out, &status), 2) << out;
    EXPECT_EQ(xmltest::StatusText(status), keys.Reason());
    EXPECT_EQ(out, nullptr);
    std::free(out);
    FreeQZStatusList(&status, 0);
  }
}

TEST(ComplexDumps, ADumpFileThatIsAFifoIsSkippedWithoutWaiting) {
  std::string path = xmltest::TempPath("dump.fifo");
  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Holding both ends also gives the FIFO a reader, so a writer that opened it without waiting
  // would succeed and its bytes would show up in the read below.
  int held = open(path.c_str(), O_RDWR | O_NONBLOCK);  // no open of it can wait
  ASSERT_GE(held, 0);
  setenv("QZXMLLOG", "1", 1);
  // A dump that is skipped still counts as success; the caller is not told of it.
  EXPECT_TRUE(DumpOutputFile(path.c_str(), "<dump/>"));
  unsetenv("QZXMLLOG");
  char byte;
  // The descriptor is itself a writing end, so an empty FIFO gives -1 for a read that may not
  // wait, not the 0 of an end of file. A single byte written by the dump would make it 1.
  EXPECT_EQ(read(held, &byte, 1), -1);  // nothing reached the FIFO
  close(held);
  std::remove(path.c_str());
}

TEST(ComplexRequests, GetRequestAndOptionsDocuments) {
  // The request holds one form with a nested second one. The element "getListValues", the currency
  // part and the prefixed fieldMapping are there to show what is counted as a requested field and
  // what is passed over.
  constexpr char kRequest[] =
      "<qzDocMapping name=\"M\"><portName name=\"P\"/><element name=\"getListValues\" minOccurs=\"0\"/>"
      "<formMapping><form formName=\"F\" primaryKeyId=\"1\" foreignKeyId=\"\" mapType=\"embedded\"/>"
      "<element name=\"e\"><element name=\"a\"><fieldMapping qzFieldId=\"1\"/></element>"
      "<element name=\"b\"><fieldMapping qzFieldId=\"7\" qzFieldPart=\"currencyValue\"/></element>"
      "<q:fieldMapping xmlns:q=\"urn:q\" qzFieldId=\"9\"/>"
      "<formMapping><form formName=\"G\" primaryKeyId=\"1\" foreignKeyId=\"536870920\" mapType=\"reference\"/>"
      "<element name=\"n\"><fieldMapping qzFieldId=\"8\"/></element></formMapping></element></formMapping>"
      "</qzDocMapping>";
  QZComplexEntryGetIn request;
  // The flag starts with a value the call is not expected to give, so the 0 checked below must
  // have been written by it.
  int flag = 5;
  QZStatusList status = {0, nullptr};
  ASSERT_EQ(GetComplexEntryGetFromXML(kRequest, &request, &flag, &status), 0) << xmltest::StatusText(status);
  EXPECT_STREQ(request.docMappingName, "M");
  EXPECT_STREQ(request.portName, "P");
  EXPECT_STREQ(request.formName, "F");
  // The mapping type is turned into a number: "embedded" gives 1 here and "reference" gives 2 for
  // the child.
  EXPECT_EQ(request.mapType, 1u);
  EXPECT_EQ(flag, 0);
  // The fields are 1 and 7. Field 8 belongs to the nested form and goes to the child, which keeps
  // its own form name and foreign key.
  ASSERT_EQ(request.fieldIdList.numItems, 2u);  // the prefixed fieldMapping is no fieldMapping
  EXPECT_EQ(request.fieldIdList.internalIdList[1], 7);
  ASSERT_EQ(request.childList.numItems, 1u);
  QZComplexEntryGetIn &child = request.childList.complexEntryGetInList[0];
  EXPECT_STREQ(child.formName, "G");
  EXPECT_EQ(child.mapType, 2u);
  EXPECT_EQ(child.foreignKeyId, 536870920);
  FreeQZComplexEntryGetIn(&request, 0);
  // An attribute the request does not know.
  EXPECT_EQ(GetComplexEntryGetFromXML("<qzDocMapping><formMapping><form formName=\"F\" version=\"2\"/>"
                                      "</formMapping></qzDocMapping>",
                                      &request, nullptr, &status),
            2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8942);
  EXPECT_NE(xmltest::FirstText(status).find("version"), std::string::npos);
  FreeQZComplexEntryGetIn(&request, 0);
  FreeQZStatusList(&status, 0);
  EXPECT_EQ(GetComplexEntryGetFromXML("not xml", &request, nullptr, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8940);
  FreeQZComplexEntryGetIn(&request, 0);
  FreeQZStatusList(&status, 0);

  QZComplexEntryOptions options;
  // Each options group sets its own members, and the words for the set type and the document type
  // are turned into constants.
  ASSERT_EQ(GetOptionsDocFromXML("<qzOptions><getOptions><maxReturnEntries>20</maxReturnEntries>"
                                 "<startAtEntry>3</startAtEntry></getOptions><setOptions><type>setFirst</type>"
                                 "<documentType>partial</documentType></setOptions></qzOptions>",
                                 &options, &status),
            0)
      << xmltest::StatusText(status);
  EXPECT_EQ(options.maxReturnEntries, 20);
  EXPECT_EQ(options.startAtEntry, 3);
  EXPECT_EQ(options.setType, QZ_COMPLEX_SET_FIRST);
  EXPECT_EQ(options.documentType, QZ_COMPLEX_DOC_PARTIAL);
  // The same structure is used again. "SetFirst", with a capital letter and directly below the
  // root, is not an error, but the set type is 0 afterwards.
  ASSERT_EQ(GetOptionsDocFromXML("<qzOptions><type>SetFirst</type></qzOptions>", &options, &status), 0);
  EXPECT_EQ(options.setType, 0);
  // An element that the options document does not know is refused with 8941, where an unknown
  // attribute of a request gives 8942.
  EXPECT_EQ(GetOptionsDocFromXML("<qzOptions><userName>u</userName></qzOptions>", &options, &status), 2);
  EXPECT_EQ(xmltest::FirstNumber(status), 8941);
  FreeQZStatusList(&status, 0);
}

}  // namespace
