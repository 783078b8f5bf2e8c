/*
 * Names-only parsing: what GetListXMLObjects lists of a document (kind,
 * name, application block, container type, a lock block's objects), and
 * that it agrees with a full parse of the same document.
 */
#include "xml_test_util.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;

// Runs the names-only listing and the full parse through one parser handle and keeps both results
// side by side for comparison. Results of the last listing are released after each test.
class Listing : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeQZObjectInfoList(&objects, 0);
    FreeQZStatusList(&status, 0);
  }
  // Can be called repeatedly: the previous objects and messages are released first, and the list
  // is set back to empty, so after a refusal a count of 0 speaks for this call and not for an
  // earlier one. The input structure only points at `text`, which has to live until the call
  // returns.
  int List(const std::string &text) {
    FreeQZObjectInfoList(&objects, 0);
    objects = {0, nullptr};
    FreeQZStatusList(&status, 0);
    QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
    return GetListXMLObjects(&parser.handle, &document, &objects, &status);
  }
  // No range check here, so tests compare `numItems` before they index.
  const QZObjectInfoStruct &At(QZULong32 i) const { return objects.objectInfoList[i]; }
  /* The last listing names, in order, what the last parse read: kind,
   * name and application block of each object. */
  void ExpectListedAsParsed() {
    // The counts are asserted first because the loop indexes three lists with one counter. A
    // failed ASSERT leaves only this helper, and the calling test goes on. Call `List` and
    // `ParseText` on the same document before it.
    ASSERT_EQ(objects.numItems, parser.parsed.numItems);
    ASSERT_EQ(parser.applications.numItems, parser.parsed.numItems);
    for (QZULong32 i = 0; i < objects.numItems; ++i) {
      const QZStructItemStruct &item = parser.parsed.structItemList[i];
      EXPECT_EQ(At(i).type, item.type) << i;
      EXPECT_STREQ(At(i).name, item.name) << i;
      EXPECT_STREQ(At(i).extraName, parser.applications.nameList[i]) << i;
    }
  }

  Parser parser;
  QZObjectInfoList objects = {0, nullptr};
  QZStatusList status = {0, nullptr};
};

// One document with the cases that could confuse a listing: a filter inside a form and a form
// inside a container's references, neither of which may be listed, objects inside and outside
// application blocks, and a lock block whose objects give their attributes in different orders.
constexpr char kMixed[] =
    "<root>\n"
    "  <application name=\"A\">\n"
    "    <form><formName>F</formName><fields><field><definition><fieldName>x</fieldName>"
    "</definition></field></fields><filter><filterName>inner</filterName></filter></form>\n"
    "    <vui><formName>F</formName></vui>\n"
    "  </application>\n"
    "  <filter><filterName>G</filterName></filter>\n"
    "  <field><fieldName>top</fieldName><definition/></field>\n"
    "  <container><containerName>C</containerName><containerType>filterGuide</containerType>"
    "<references><form><formName>ref</formName></form></references></container>\n"
    "  <activeLink><activeLinkName>AL</activeLinkName></activeLink>\n"
    "  <escalation><escalationName>E</escalationName></escalation>\n"
    "  <menu><menuName>M</menuName></menu>\n"
    "  <image><imageName>I</imageName></image>\n"
    "  <distributedMapping><distributedMappingName>DM</distributedMappingName></distributedMapping>\n"
    "  <distributedPool><distributedPoolName>DP</distributedPoolName></distributedPool>\n"
    "  <formData><formName>FD</formName></formData>\n"
    "  <application name=\"B\">\n"
    "  <lockBlock><lockBlockName>LB</lockBlockName><objectList>"
    "<object type=\"1073741825\" name=\"F\"/><object name=\"C\" subType=\"2\" type=\"1073741836\"/>"
    "</objectList></lockBlock>\n"
    "  </application>\n"
    "</root>\n";

TEST_F(Listing, EveryKindWithItsBlockTypeAndObjects) {
  ASSERT_EQ(List(kMixed), 0) << StatusText(status);
  // One row for each listed object, in document order. The subtype is 0xFFFFFFFF for everything
  // but the container, where the keyword filterGuide gives 4. The block is an empty string, not
  // null, for objects outside an application.
  struct Row {
    QZULong32 type;
    QZULong32 subType;
    const char *name;
    const char *block;
  } expected[] = {
      {0x40000001, 0xFFFFFFFF, "F", "A"},   {0x4000000E, 0xFFFFFFFF, "F", "A"},
      {0x40000005, 0xFFFFFFFF, "G", ""},    {0x4000000F, 0xFFFFFFFF, "top", ""},
      {0x4000000C, 4, "C", ""},
      {0x40000006, 0xFFFFFFFF, "AL", ""},   {0x40000009, 0xFFFFFFFF, "E", ""},
      {0x40000008, 0xFFFFFFFF, "M", ""},    {0x40000011, 0xFFFFFFFF, "I", ""},
      {0x4000000A, 0xFFFFFFFF, "DM", ""},   {0x4000000D, 0xFFFFFFFF, "DP", ""},
      {0x4000001E, 0xFFFFFFFF, "FD", ""},   {0x4000001F, 0xFFFFFFFF, "LB", "B"},
  };
  // Stops on a different count, since the loop below uses one index for both `expected` and the
  // listing.
  ASSERT_EQ(objects.numItems, sizeof(expected) / sizeof(expected[0]));
  for (QZULong32 i = 0; i < objects.numItems; ++i) {
    EXPECT_EQ(At(i).type, expected[i].type) << i;
    EXPECT_EQ(At(i).subType, expected[i].subType) << i;
    EXPECT_STREQ(At(i).name, expected[i].name) << i;
    EXPECT_STREQ(At(i).extraName, expected[i].block) << i;
    if (At(i).type != 0x4000001F) EXPECT_EQ(At(i).childList.numItems, 0u) << i;
  }
  // Index 12 is the lock block, the last of the 13 rows. Its objects are in a nested list of the
  // same type.
  const QZObjectInfoList &nested = At(12).childList;
  ASSERT_EQ(nested.numItems, 2u);
  EXPECT_EQ(nested.objectInfoList[0].type, 0x40000001u);
  // A missing subType attribute reads as 0 in a nested object, unlike the 0xFFFFFFFF of a listed
  // object without a subtype. The type attributes are decimal: 1073741825 is 0x40000001 and
  // 1073741836 is 0x4000000C.
  EXPECT_EQ(nested.objectInfoList[0].subType, 0u);
  EXPECT_STREQ(nested.objectInfoList[0].name, "F");
  // A nested object takes the application block around its lock block, here B, although the
  // element itself names none.
  EXPECT_STREQ(nested.objectInfoList[0].extraName, "B");
  EXPECT_EQ(nested.objectInfoList[1].type, 0x4000000Cu);
  EXPECT_EQ(nested.objectInfoList[1].subType, 2u);
}

TEST_F(Listing, AgreesWithAFullParseOfTheSameDocument) {
  // The object readers refuse kind elements nested where they have no place.
  std::string document = kMixed;
  for (const std::string nested : {"<filter><filterName>inner</filterName></filter>",
                                   "<references><form><formName>ref</formName></form></references>"}) {
    // If a fragment is no longer found in `kMixed`, `find` gives `npos` and `erase` throws, so a
    // changed sample fails here instead of passing with the fragment left in.
    document.erase(document.find(nested), nested.size());
  }
  ASSERT_EQ(List(document), 0) << StatusText(status);
  ASSERT_EQ(parser.ParseText(document), 0) << StatusText(parser.status);
  ExpectListedAsParsed();
}

// Every kind the library reads, alone in a document and beside others,
// inside "root" or as the document's own element, in an application block
// or not: the listing names what the parse reads. A field document was
// listed as empty though the parse read one field from it.
TEST_F(Listing, ListsWhatTheParseReadsOfEveryKind) {
  // The field stands here twice because its name may be inside the definition or beside it, and
  // the listing has to find both.
  const char *const kinds[] = {
      "<form><formName>F</formName></form>",
      "<filter><filterName>G</filterName></filter>",
      "<activeLink><activeLinkName>AL</activeLinkName></activeLink>",
      "<menu><menuName>M</menuName></menu>",
      "<escalation><escalationName>E</escalationName></escalation>",
      "<distributedMapping><distributedMappingName>DM</distributedMappingName></distributedMapping>",
      "<container><containerName>C</containerName><containerType>filterGuide</containerType></container>",
      "<distributedPool><distributedPoolName>DP</distributedPoolName></distributedPool>",
      "<vui><formName>F</formName></vui>",
      "<field><definition><fieldName>top</fieldName><fieldID>7</fieldID></definition></field>",
      "<field><fieldName>flat</fieldName><definition/></field>",
      "<image><imageName>I</imageName></image>",
      "<formData><formName>FD</formName></formData>",
      "<lockBlock><lockBlockName>LB</lockBlockName></lockBlock>",
  };
  // Opening and closing text put around a kind. The 14 kinds in 4 frames make 56 documents with
  // one object each; the joined text then goes into the three frames that have an element of their
  // own.
  const char *const frames[][2] = {
      {"<root>", "</root>"},
      {"<root><application name=\"A\">", "</application></root>"},
      {"", ""},
      {"<application name=\"A\">", "</application>"},
  };
  std::string all;
  for (const char *kind : kinds) {
    // Collected while the single documents are tested, so the loop after this one can use all
    // kinds together.
    all += kind;
    for (const auto &frame : frames) {
      const std::string document = std::string(frame[0]) + kind + frame[1];
      // Puts the document into each failure message, also into those raised inside
      // `ExpectListedAsParsed`, which would otherwise show only an index.
      SCOPED_TRACE(document);
      ASSERT_EQ(List(document), 0) << StatusText(status);
      ASSERT_EQ(parser.ParseText(document), 0) << StatusText(parser.status);
      EXPECT_EQ(objects.numItems, 1u);
      ExpectListedAsParsed();
    }
  }
  for (const auto &frame : frames) {
    // An XML document has exactly one outermost element, so the joined kinds cannot stand alone.
    if (*frame[0] == '\0') continue;  // several objects need a frame
    const std::string document = frame[0] + all + frame[1];
    SCOPED_TRACE(document);
    ASSERT_EQ(List(document), 0) << StatusText(status);
    ASSERT_EQ(parser.ParseText(document), 0) << StatusText(parser.status);
    // Guards against both sides dropping the same object: agreement alone would not show that.
    EXPECT_EQ(objects.numItems, sizeof(kinds) / sizeof(kinds[0]));
    ExpectListedAsParsed();
  }
  // Documents as the writers write them, a field's among them.
  for (const char *file : {"field.xml", "form.xml", "filter.xml", "vui.xml",
                           "container.xml", "form_data.xml"}) {
    SCOPED_TRACE(file);
    const std::string document = ReadFile(std::string(QZXML_GOLDEN_DIR) + "/" + file);
    ASSERT_EQ(List(document), 0) << StatusText(status);
    ASSERT_EQ(parser.ParseText(document), 0) << StatusText(parser.status);
    // Only a lower bound, as the golden files decide how many objects they hold; the exact count
    // is compared with the parse.
    EXPECT_GE(objects.numItems, 1u);
    ExpectListedAsParsed();
  }
}

TEST_F(Listing, NamesBeyondASCIIAreListedWhole) {
  // The literal is split before the letter e because e is a hexadecimal digit and would otherwise
  // be read as part of the escape in front of it.
  ASSERT_EQ(List("<root><form><formName>Gr\xC3\xB6\xC3\x9F" "e \xE4\xB8\xAD</formName></form></root>"), 0)
      << StatusText(status);
  ASSERT_EQ(objects.numItems, 1u);
  EXPECT_STREQ(At(0).name, "Gr\xC3\xB6\xC3\x9F" "e \xE4\xB8\xAD");
}

// A listing and a parse apply one rule to long names: a block name past 254
// bytes is refused by both (no listed object the parse would refuse), an
// object's name is cut by whole characters by both.
TEST_F(Listing, LongNamesFollowTheParsesRule) {
  const std::string block = "<root><application name=\"" + std::string(300, 'a') +
                            "\"><form><formName>F</formName></form></application></root>";
  EXPECT_EQ(List(block), 2);
  EXPECT_EQ(FirstNumber(status), 8942) << StatusText(status);
  // The form inside the refused block is not delivered either: a failed listing leaves no partial
  // result.
  EXPECT_EQ(objects.numItems, 0u);
  EXPECT_EQ(parser.ParseText(block), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8942);
  // Exactly 254 bytes is the longest block name taken, and it comes back uncut.
  const std::string fits = "<root><application name=\"" + std::string(254, 'a') +
                           "\"><form><formName>F</formName></form></application></root>";
  ASSERT_EQ(List(fits), 0) << StatusText(status);
  EXPECT_EQ(std::string(At(0).extraName), std::string(254, 'a'));
  // 100 three-byte characters: 254 bytes hold 84 of them.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xE4\xB8\xAD";
  const std::string named = "<root><form><formName>" + wide + "</formName></form></root>";
  ASSERT_EQ(List(named), 0) << StatusText(status);
  ASSERT_EQ(parser.ParseText(named), 0) << StatusText(parser.status);
  ASSERT_EQ(parser.parsed.numItems, 1u);
  // 84 characters of 3 bytes fill 252 bytes. The 2 bytes left up to 254 cannot hold another whole
  // character, so they stay unused.
  EXPECT_EQ(std::string(At(0).name), wide.substr(0, 252));
  // Both sides have to cut at the same place, or a name taken from the listing would not find its
  // object in the parsed stream.
  EXPECT_STREQ(At(0).name, parser.parsed.structItemList[0].name);
}

TEST_F(Listing, DocumentsWithoutRootAndBadAttributes) {
  // A document that is one object is that object, as the parse reads it.
  EXPECT_EQ(List("<form><formName>F</formName></form>"), 0);
  ASSERT_EQ(objects.numItems, 1u);
  EXPECT_STREQ(At(0).name, "F");
  // An attribute the element does not have is refused with 8942, and the message has to name it so
  // that the user can find it in the document.
  EXPECT_EQ(List("<root><application name=\"A\" owner=\"x\"/></root>"), 2);
  EXPECT_EQ(FirstNumber(status), 8942);
  EXPECT_NE(FirstText(status).find("owner"), std::string::npos) << StatusText(status);
  EXPECT_EQ(objects.numItems, 0u);
  // The rule also holds deep inside a lock block, for the entries of its object list.
  EXPECT_EQ(List("<root><lockBlock><objectList><object kind=\"1\"/></objectList></lockBlock></root>"), 2);
  EXPECT_EQ(FirstNumber(status), 8942);
  // A value outside its keyword list has the number 8943, apart from the 8942 of a wrong
  // attribute.
  EXPECT_EQ(List("<root><container><containerName>C</containerName>"
                 "<containerType>nonsense</containerType></container></root>"),
            2);
  EXPECT_EQ(FirstNumber(status), 8943);
  EXPECT_EQ(objects.numItems, 0u);
}

}  // namespace
