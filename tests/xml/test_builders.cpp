/*
 * The common element builders, the image builder and the writing calls:
 * texts, base64, file content, support files, object lists, permissions,
 * change history, header and footer, the frame of Set<Kind>ToXML, and an
 * image written, checked by xmllint, listed and read back.
 */
#include <sys/stat.h>

#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include <unistd.h>

#include "base/qz_alloc.h"
#include "crypto/password_protect.h"
#include "runtime/codeset.h"
#include "writer/definition_builders.h"
#include "core/iso_format.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
// The test bodies use Xerces names such as DOMDocument, DOMNode and XMLString unqualified; this
// macro brings the library's versioned namespace into scope for them.
XERCES_CPP_NAMESPACE_USE

std::string Iso(int time) {
  // The formatter takes the buffer size before the buffer. Expected dates in this document are
  // made with the library's own formatter, so comparisons with Iso() show which time was written,
  // while the literal 2000-01-01T00:00:00Z further down pins the format itself.
  char text[64];
  FormatQZTimestampToISODateTime(time, sizeof(text), text);
  return text;
}

// Null text and empty text both give an empty element, but a null attribute value still writes the
// attribute, as attr="". Without an attribute name no attribute is written. An encoded element
// without data returns 0 and adds nothing, which the exact print at the end proves by having no
// "none" element.
TEST(XmlBuilders, TextAndEncodedElements) {
  Dom dom;
  DOMDocument &d = *dom.document;
  CreateNodeWithTextValue(d, *dom.root, "a", nullptr, "attr", nullptr);
  CreateNodeWithTextValue(d, *dom.root, "b", "", nullptr, nullptr);
  CreateNodeWithTextValue(d, *dom.root, "c", "x", "k", "v");
  EXPECT_EQ(CreateNodeWithEncodedTextValue(d, *dom.root, "none", nullptr, 0, nullptr, nullptr), 0);
  // The bytes cover both base64 cases: 00 01 02 is a full group and becomes AAEC, while the single
  // FF left over becomes /w==. The zero byte in front shows that the length argument counts, not a
  // string end.
  const unsigned char bytes[] = {0, 1, 2, 0xFF};
  CreateNodeWithEncodedTextValue(d, *dom.root, "bytes", bytes, 4, "enc", "1");
  // Comparing the whole document also fixes the order of the children and the line feed that
  // closes the encoded text inside its element.
  EXPECT_EQ(dom.Print(),
            "<doc>\n\t<a attr=\"\"/>\n\t<b/>\n\t<c k=\"v\">x</c>\n\t<bytes enc=\"1\">AAEC/w==\n</bytes>\n</doc>\n");
}

// All parts go into one document and are looked up in one print, so each search string must carry
// enough neighbouring text to tell its element from the similar ones. The view and modify lists
// share their group numbers, for example, and differ just in the rights element that follows.
TEST(XmlBuilders, SupportFilesObjectListsAndPermissions) {
  Dom dom;
  DOMDocument &d = *dom.document;
  // Type 0 without data and without a time is written as fileType "none" with an open and close
  // content tag, and the call still returns 0.
  DOMElement *empty = qz::xml::AppendElement(d, *dom.root, "supportFile");
  EXPECT_EQ(CreateSupportFileNode(d, *empty, 0, 7, nullptr, 0, 0), 0);
  DOMElement *report = qz::xml::AppendElement(d, *dom.root, "supportFile");
  // 946684800 is 10957 days of 86400 seconds after 1970-01-01, so the date element must read
  // 2000-01-01T00:00:00Z. The two bytes "hi" become aGk= in the content.
  EXPECT_EQ(CreateSupportFileNode(d, *report, 1, -2, reinterpret_cast<const unsigned char *>("hi"), 2,
                                  946684800),
            0);
  // Both objects carry a subType, but the expected text has it for type 0x4000000C alone (printed
  // in decimal as 1073741836) and not for 0x40000001, whose 9 is dropped. The second name holds an
  // ampersand to show that attribute values are escaped.
  QZObjectInfoStruct objects[2] = {};
  objects[0].type = 0x4000000C;
  objects[0].subType = 3;
  std::strcpy(objects[0].name, "C");
  objects[1].type = 0x40000001;
  objects[1].subType = 9;
  std::strcpy(objects[1].name, "F & G");
  QZObjectInfoList list = {2, objects};
  EXPECT_EQ(CreateObjectInfoListNode(d, *dom.root, &list), 0);
  EXPECT_EQ(CreateObjectInfoListNode(d, *dom.root, nullptr), 0);
  // Each pair is a group and a permission value, and the two builders read the same value
  // differently: value 2 is "hidden" in the view list, and value 3 is "none" in the modify list.
  QZPermissionStruct permissions[4] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
  QZPermissionList permissionList = {4, permissions};
  DOMElement *modify = qz::xml::AppendElement(d, *dom.root, "modify");
  CreateModifyPermissionListNode(d, *modify, &permissionList);
  DOMElement *view = qz::xml::AppendElement(d, *dom.root, "view");
  CreateViewPermissionNode(d, *view, &permissionList);
  std::string printed = dom.Print();
  EXPECT_NE(printed.find("<supportFile>\n\t\t<fileType>none</fileType>\n\t\t<fileID>7</fileID>\n"
                         "\t\t<content></content>\n\t</supportFile>"),
            std::string::npos)
      << printed;
  // A file without a time has no "modifiedDate"; one with a time has it.
  EXPECT_NE(printed.find("<fileType>externalReport</fileType>\n\t\t<fileID>-2</fileID>\n"
                         "\t\t<modifiedDate>2000-01-01T00:00:00Z</modifiedDate>\n"
                         "\t\t<content>aGk=\n</content>"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("<object name=\"C\" subType=\"3\" type=\"1073741836\"/>\n"
                         "\t<object name=\"F &amp; G\" type=\"1073741825\"/>"),
            std::string::npos);
  // This loop shows that each of the three rights occurs somewhere in the modify list; the checks
  // after it tie single rights to their groups.
  for (const char *rights : {"none", "readOnly", "readWrite"}) {
    EXPECT_NE(printed.find(std::string("<modifyRights>") + rights + "<"), std::string::npos);
  }
  EXPECT_NE(printed.find("<groupID>4</groupID>\n\t\t\t<modifyRights>none<"), std::string::npos);
  EXPECT_NE(printed.find("<groupID>3</groupID>\n\t\t\t<viewRights>hidden<"), std::string::npos);
  EXPECT_NE(printed.find("<groupID>2</groupID>\n\t\t\t<viewRights>visible<"), std::string::npos);
  EXPECT_NE(printed.find("<groupID>1</groupID>\n\t\t\t<viewRights>none<"), std::string::npos);
}

// Each case gives the diary text, the return code and the elements left in the tree. A failing
// diary does not clear what was already built: "5\x04u" returns 339 and leaves a changeEntry with
// just its date, while "t\x04u\x04x" leaves one with date and user but no entry.
TEST(XmlBuilders, ChangeHistory) {
  struct Case {
    // A record is time, user and text separated by 0x04 and closed by 0x03. Text without a
    // separator, alone or after the last record, is ignored, and a time that is no number counts
    // as 0. The literals are cut after each escape because a hexadecimal escape takes all hex
    // digits that follow: "\x04ann" would swallow the a.
    std::string diary;
    int rc;
    std::string expected;  // the children printed at depth 0
  } cases[] = {
      {"", 0, ""},
      {"no separator", 0, ""},
      {"100\x04" "ann\x04" "first line\x03" "200\x04" "bob\x04\x03" "trailing", 0,
       "<changeEntry modifiedDate=\"" + Iso(100) + "\" userName=\"ann\">\n\t<entry>first line</entry>\n"
       "</changeEntry>\n<changeEntry modifiedDate=\"" + Iso(200) + "\" userName=\"bob\">\n"
       "\t<entry></entry>\n</changeEntry>\n"},
      {"x\x04u\x04t\x03", 0,
       "<changeEntry modifiedDate=\"" + Iso(0) + "\" userName=\"u\">\n\t<entry>t</entry>\n</changeEntry>\n"},
      {"t\x04u\x04x", 339, "<changeEntry modifiedDate=\"" + Iso(0) + "\" userName=\"u\"/>\n"},
      {"5\x04u", 339, "<changeEntry modifiedDate=\"" + Iso(5) + "\"/>\n"},
  };
  for (const Case &c : cases) {
    // A new document for each case keeps the elements of one diary out of the print of the next.
    Dom dom;
    EXPECT_EQ(CreateChangeHistoryNode(*dom.document, *dom.root, c.diary.c_str()), c.rc) << c.diary;
    std::string printed;
    // The children are printed one by one at depth 0, so the expected texts need neither the
    // surrounding root element nor its indentation.
    for (DOMNode *n = dom.root->getFirstChild(); n != nullptr; n = n->getNextSibling()) {
      printed += dom.Print(0, n);
    }
    EXPECT_EQ(printed, c.expected) << c.diary;
  }
  Dom dom;
  EXPECT_EQ(CreateChangeHistoryNode(*dom.document, *dom.root, nullptr), 0);
}

// An empty file is a success that adds no element, a file that cannot be opened gives 316, and a
// filled one becomes a single element holding the same base64 text that EncodeBase64 gives for the
// bytes in one piece.
TEST(XmlBuilders, FileContentAndHexText) {
  Dom dom;
  DOMDocument &d = *dom.document;
  std::string path = TempPath("content.bin");
  WriteFile(path, "");
  EXPECT_EQ(CreateFileContentNode(d, *dom.root, "encryptedDefinition", path.c_str(),
                                  "encryptedEncoding", "1"),
            0);
  EXPECT_EQ(dom.root->getFirstChild(), nullptr);
  std::string bytes;
  // Multiplying by 7, which is odd, runs through all 256 byte values before repeating, so 1000
  // bytes hold each value at least three times, zero bytes included.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  WriteFile(path, bytes);
  EXPECT_EQ(CreateFileContentNode(d, *dom.root, "encryptedDefinition", path.c_str(),
                                  "encryptedEncoding", "1"),
            0);
  char *expected = nullptr;
  ASSERT_EQ(EncodeBase64(reinterpret_cast<const unsigned char *>(bytes.data()), 1000, &expected), 0);
  EXPECT_EQ(dom.Print(0, dom.root->getFirstChild()),
            std::string("<encryptedDefinition encryptedEncoding=\"1\">") + expected +
                "</encryptedDefinition>\n");
  std::free(expected);
  // The file goes away first for two reasons: the next call must meet a missing path, and mkfifo
  // fails when the path already exists.
  std::remove(path.c_str());
  EXPECT_EQ(CreateFileContentNode(d, *dom.root, "x", path.c_str(), nullptr, nullptr), 316);
  // A FIFO as the definition file is refused at once, never waited on.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Nobody opens the writing end here, so a plain blocking open for reading would hang the test at
  // this call instead of failing it.
  EXPECT_EQ(CreateFileContentNode(d, *dom.root, "x", path.c_str(), nullptr, nullptr), 316);
  std::remove(path.c_str());
  // The seven bytes give seven pieces: 00 is "!", 41 is "A", 30 is "30", FF is "~", 25 is "%", 66
  // is "66" and 7E is "7e". The digit 0, the letter f and the tilde are spelled in hex because,
  // written as themselves, they would read as hex digits or as the sign for FF.
  const unsigned char hex[] = {0x00, 0x41, 0x30, 0xFF, 0x25, 0x66, 0x7E};
  char *text = nullptr;
  ASSERT_EQ(ConvertToHexFormat(hex, sizeof(hex), &text), 0);
  EXPECT_STREQ(text, "!A30~%667e");
  std::free(text);
  // Here `text` still holds the address just freed, so the null check after the call shows that
  // the converter sets the pointer itself for an empty input.
  EXPECT_EQ(ConvertToHexFormat(hex, 0, &text), 0);
  EXPECT_EQ(text, nullptr);
}

// Two ways in which a file cannot be read in one piece: without memory for it the call falls back
// to several elements and still returns 0, and above the size limit it gives up with 316 and
// leaves the document untouched.
TEST(XmlBuilders, FileContentUnderMemoryPressureAndAtTheSizeLimit) {
  std::string path = TempPath("chunks.bin");
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 13 + 1);
  WriteFile(path, bytes);
  Dom dom;
  // No buffer for the whole file: chunks of a multiple of three bytes
  // (2046, 2046, 4), whose texts joined decode as one.
  qz::SetAllocFailAt(1);
  EXPECT_EQ(CreateFileContentNode(*dom.document, *dom.root, "part", path.c_str(), nullptr, nullptr), 0);
  // The failing allocation is switched off again at once, so that the transcoding and decoding
  // below run with normal memory.
  qz::SetAllocFailAt(0);
  std::string joined;
  int parts = 0;
  // Each chunk is a sibling element of its own. The texts can simply be joined because 2046 is 3
  // times 682: the first two chunks end without padding, and padding appears just at the very end,
  // after the last 4 bytes.
  for (DOMNode *n = dom.root->getFirstChild(); n != nullptr; n = n->getNextSibling(), ++parts) {
    char *text = XMLString::transcode(n->getTextContent());
    joined += text;
    XMLString::release(&text);
  }
  EXPECT_EQ(parts, 3);
  unsigned char *decoded = nullptr;
  QZULong32 length = 0;
  ASSERT_EQ(DecodeBase64(joined.c_str(), &decoded, &length), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(decoded), length), bytes);
  std::free(decoded);
  // 2^31 bytes (a sparse file) are refused before anything is read.
  ASSERT_EQ(truncate(path.c_str(), 0x80000000LL), 0);
  // A second, empty document is used so that the missing first child proves the refused call added
  // nothing; the first one still holds the three parts.
  Dom large;
  EXPECT_EQ(CreateFileContentNode(*large.document, *large.root, "x", path.c_str(), nullptr, nullptr), 316);
  EXPECT_EQ(large.root->getFirstChild(), nullptr);
  std::remove(path.c_str());
}

/* ---- the writing calls ---- */

std::string Declaration() {
  Written header;
  // Flag 0 asks for the declaration alone, flag 1 adds the root tag. The other tests compare
  // against this result because the declared encoding depends on the code set in force and must
  // not be spelled out there.
  EXPECT_EQ(SetDocHeaderToXML(&header.document, 0, &header.status), 0);
  return header.Text();
}

TEST(XmlWriting, HeaderAndFooter) {
  std::string declaration = Declaration();
  // Searching backwards from position 0 can match just at the start, so rfind(...) == 0 is a
  // prefix test; the tests use this idiom throughout.
  ASSERT_EQ(declaration.rfind("<?xml version=\"1.0\" encoding=\"", 0), 0u) << declaration;
  // The last 31 characters are the two of "?>" and 29 blanks. The blanks belong to the
  // declaration, and later comparisons of whole documents depend on their exact number.
  EXPECT_EQ(declaration.substr(declaration.size() - 31), "?>" + std::string(29, ' '));
  Written whole;
  ASSERT_EQ(SetDocHeaderToXML(&whole.document, 1, &whole.status), 0);
  EXPECT_EQ(whole.Text(), declaration + "\n<root>\n");
  Written footer;
  ASSERT_EQ(SetDocFooterToXML(&footer.document, 1, &footer.status), 0);
  EXPECT_EQ(footer.Text(), "</root>\n");
  FreeQZXMLOutputDocInternal(&footer.document, 0);  // a delivery overwrites the text
  ASSERT_EQ(SetDocFooterToXML(&footer.document, 0, &footer.status), 0);
  EXPECT_EQ(footer.Text(), "");
  // Document type 3 is not one the writing calls accept. The refusal is return code 2 with 8952 as
  // the first status entry.
  QZXMLOutputDoc other = {3, {nullptr}};
  EXPECT_EQ(SetDocHeaderToXML(&other, 1, &footer.status), 2);
  EXPECT_EQ(FirstNumber(footer.status), 8952);
}

// These attributes stand in the object element of each document in the same order; a document
// version, if given, is written in front of them, as the second half of the next test expects.
constexpr char kTop[] =
    " xmlns=\"urn:tavrin:schemas:qzs\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"urn:tavrin:schemas:qzs qzs.xsd\"";

// With flag 0 the object is delivered alone but already indented by one tab, as it stands inside
// the root element; flag 1 adds declaration and root around it.
TEST(XmlWriting, TheFrameAroundAView) {
  Written view;
  char name[] = "F";
  ASSERT_EQ(SetVUIToXML(&view.document, 0, name, nullptr, nullptr, nullptr, nullptr, &view.status), 0);
  EXPECT_EQ(view.Text(), std::string("\t<vui") + kTop + ">\n\t\t<formName>F</formName>\n\t</vui>\n");
  Written empty;
  // An empty name leaves out the formName element. A list with zero items is different from a null
  // pointer: it writes an empty views element, whereas the first call, which passed null, has
  // none.
  char none[] = "";
  QZULong32 version = 12;
  QZVuiInfoList views = {0, nullptr};
  ASSERT_EQ(SetVUIToXML(&empty.document, 1, none, &views, nullptr, nullptr, &version, &empty.status), 0);
  EXPECT_EQ(empty.Text(), Declaration() + "\n<root>\n\t<vui qzDocVersion=\"12\"" + kTop +
                              ">\n\t\t<views/>\n\t</vui>\n</root>\n");
  EXPECT_EQ(XmllintProblems(empty.Text()), "");
}

// Each older version must still deliver one complete document: a single declaration and root
// around the object, valid for xmllint, and readable by the library's own parser with the name
// intact.
TEST(XmlWriting, OlderTargetVersionsMapTheObjectInsideAWholeDocument) {
  char name[] = "F";
  QZTimestamp modified = 0;
  for (QZULong32 version : {11u, 10u, 3u}) {
    Written view;
    ASSERT_EQ(SetVUIToXML(&view.document, 1, name, nullptr, nullptr, &modified, &version,
                          &view.status),
              0)
        << StatusText(view.status);
    std::string text = view.Text();
    // One declaration, the root element, the object of that version.
    ASSERT_EQ(text.rfind(Declaration() + "\n<root>\n", 0), 0u) << text;
    // The search starts at 1 to pass over the declaration at position 0; any further hit would be
    // a second declaration carried in with the converted object.
    EXPECT_EQ(text.find("<?xml", 1), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "</root>\n");
    EXPECT_NE(text.find("qzDocVersion=\"" + std::to_string(version) + "\""), std::string::npos);
    EXPECT_EQ(XmllintProblems(text), "") << text;
    // The formName element is expected for version 11 alone; for 10 and 3 the name is checked
    // through the parser below.
    if (version == 11) {
      EXPECT_NE(text.find("\t\t<formName>F</formName>\n"), std::string::npos) << text;
    }
    // The library reads its own older documents.
    Parser parser;
    ASSERT_EQ(parser.ParseText(text), 0) << StatusText(parser.status);
    ASSERT_EQ(parser.parsed.numItems, 1u);
    EXPECT_STREQ(parser.parsed.structItemList[0].name, "F");
  }
}

// An error while the object is built must come before any output. The target is a file here
// because an opened file would leave a trace on disk that a null memory pointer cannot show.
TEST(XmlWriting, ABuilderThatFailsDeliversNothing) {
  std::string path = TempPath("never.xml");
  // A file left behind by an earlier run would make the check for its absence fail for the wrong
  // reason.
  std::remove(path.c_str());
  Written filter;
  filter.document.docType = QZXML_OUTPUT_FILE;
  filter.document.output.text = const_cast<char *>(path.c_str());
  char name[] = "F";
  QZFilterActionStruct unknown;
  // The structure is cleared so that the unknown action number 13 is the one thing wrong with it;
  // 135 must then be the single status entry.
  std::memset(&unknown, 0, sizeof(unknown));
  unknown.action = 13;
  QZFilterActionList actions = {1, &unknown};
  EXPECT_EQ(SetFilterToXML(&filter.document, 1, name, nullptr, nullptr, nullptr, nullptr, nullptr,
                           &actions, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, &filter.status),
            2);
  EXPECT_EQ(FirstNumber(filter.status), 135);
  EXPECT_EQ(filter.status.numItems, 1u);
  EXPECT_NE(access(path.c_str(), F_OK), 0) << "the file must not even be created";
  // The output text points into `path`, which owns its characters. The document is set back to an
  // empty memory document before `filter` goes out of scope, so that nobody takes the string's
  // buffer for a delivered result.
  filter.document = {QZXML_OUTPUT_MEMORY, {nullptr}};
  Written other;
  other.document.docType = 3;
  EXPECT_EQ(SetVUIToXML(&other.document, 0, name, nullptr, nullptr, nullptr, nullptr, &other.status), 2);
  EXPECT_EQ(FirstNumber(other.status), 8952);
  other.document = {QZXML_OUTPUT_MEMORY, {nullptr}};
}

/* The text of the first element `name` of a written document. */
std::string ElementText(const std::string &document, const char16_t *name) {
  XercesDOMParser parser;
  // The source reads the string's bytes in place, without a copy, so `document` must outlive the
  // parse. Xerces decodes them by the encoding the document declares, which is what makes this an
  // independent check of the declaration.
  parser.setDoNamespaces(true);
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(document.data()), document.size(), "");
  parser.parse(source);
  DOMNodeList *nodes = parser.getDocument()->getElementsByTagName(name);
  // The marker tells a missing element from one that is present but empty, for which the function
  // returns an empty string.
  if (nodes->getLength() == 0) return "<missing>";
  // The text comes back in the transcoder's local code page, and the caller that compares "café"
  // expects that to be UTF-8. The memory belongs to Xerces and goes back through its own release
  // call.
  char *text = XMLString::transcode(nodes->item(0)->getTextContent());
  std::string result = text;
  XMLString::release(&text);
  return result;
}

// The sizes sit around the line length of the encoder: 57 bytes fill exactly one line of 76
// characters, 58 add a line of 4, and 200 give three full lines (171 bytes) plus 29 bytes in 40
// characters. Size 0 must still write the content element, but without any line.
TEST(XmlWriting, AnImageWrittenParsedAndReadBack) {
  struct Case {
    unsigned int size;
    std::string base64Shape;  // lines of the content text
  } cases[] = {{0, ""}, {57, "76"}, {58, "76,4"}, {200, "76,76,76,40"}};
  for (const Case &c : cases) {
    std::vector<unsigned char> bytes(c.size);
    for (unsigned int i = 0; i < c.size; ++i) bytes[i] = static_cast<unsigned char>(i * 31 + 5);
    QZImageDataStruct content = {c.size, bytes.data()};
    QZTimestamp modified = 1700000000;
    // The angle brackets in the name must be escaped on writing and come back unchanged. The empty
    // description leaves out its element, just as the null version leaves out qzDocVersion.
    char name[] = "Logo <1>", type[] = "png", description[] = "", owner[] = "ann";
    char diary[] = "100\x04" "ann\x04" "made\x03";
    char checksum[] = "abc";
    Written image;
    ASSERT_EQ(SetImageToXML(&image.document, 1, name, type, description, owner, nullptr, nullptr,
                            diary, nullptr, checksum, &modified, &content, &image.status),
              0)
        << StatusText(image.status);
    std::string text = image.Text();
    EXPECT_EQ(XmllintProblems(text), "") << text;
    EXPECT_EQ(text.find("qzDocVersion"), std::string::npos);
    EXPECT_EQ(text.find("<description"), std::string::npos);
    EXPECT_EQ(ElementText(text, u"imageName"), "Logo <1>");
    EXPECT_EQ(ElementText(text, u"imageSize"), std::to_string(c.size));
    EXPECT_EQ(ElementText(text, u"modifiedDate"), Iso(modified));
    std::string encoded = ElementText(text, u"imageContent");
    std::string shape;
    // The shape lists the length of each line without its line feed, so 58 bytes give "76,4". For
    // size 0 the loop must not run at all: if the element were missing, the marker text has no
    // line feed and the assertion inside would fail.
    for (size_t at = 0; at < encoded.size();) {
      size_t end = encoded.find('\n', at);
      ASSERT_NE(end, std::string::npos) << "every line ends with a line feed";
      shape += (shape.empty() ? "" : ",") + std::to_string(end - at);
      at = end + 1;
    }
    EXPECT_EQ(shape, c.base64Shape) << c.size;
    unsigned char *decoded = nullptr;
    QZULong32 length = 0;
    ASSERT_EQ(DecodeBase64(encoded.c_str(), &decoded, &length), 0);
    EXPECT_EQ(std::vector<unsigned char>(decoded, decoded + length), bytes);
    std::free(decoded);
    // Listed and read as an image of that name.
    Parser parser;
    ASSERT_EQ(parser.ParseText(text), 0) << StatusText(parser.status);
    QZXMLInputDoc input = {QZXML_INPUT_TEXT, const_cast<char *>(text.c_str())};
    QZObjectInfoList objects = {0, nullptr};
    QZStatusList status = {0, nullptr};
    // The listing works on the handle that ParseText filled, so the parse has to come first. The
    // input structure points at the same text, which stays alive until the end of the loop body.
    ASSERT_EQ(GetListXMLObjects(&parser.handle, &input, &objects, &status), 0);
    ASSERT_EQ(objects.numItems, 1u);
    EXPECT_EQ(objects.objectInfoList[0].type, 0x40000011u);
    EXPECT_STREQ(objects.objectInfoList[0].name, "Logo <1>");
    FreeQZObjectInfoList(&objects, 0);
    ASSERT_EQ(parser.parsed.numItems, 1u);
  }
}

// In each round the local code set is switched, an image with the name in local bytes is written,
// and the bytes, the declaration and the decoded characters are checked separately. ISO 8859-2 is
// declared as windows-1250; é is the byte E9 in both.
TEST(XmlWriting, TextsAreInTheCodePageTheHeaderDeclares) {
  // The same name, "café", as the caller's bytes in three code sets: the
  // document declares the code set, holds its bytes (a reader decodes them
  // to the same characters) and reads back as the caller's bytes.
  struct Case {
    int codeSet;
    const char *declared;
    std::string local;
  } cases[] = {{QZ_CS_WIN1252, "windows-1252", "caf\xE9"},
               {QZ_CS_UTF8, "utf-8", "caf\xC3\xA9"},
               {QZ_CS_ISO8859_2, "windows-1250", "caf\xE9"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.declared);
    // The call returns the code set that was in force, and the end of the round puts it back so
    // that the other tests see the setting they started with.
    int previous = InitMbutilExt(c.codeSet);
    std::string name = c.local;
    Written image;
    // The same text serves as name and as description, and both arguments take writable
    // characters, hence the local copy.
    ASSERT_EQ(SetImageToXML(&image.document, 1, name.data(), nullptr, name.data(), nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &image.status),
              0)
        << StatusText(image.status);
    std::string text = image.Text();
    EXPECT_EQ(text.rfind(std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>", 0), 0u)
        << text;
    EXPECT_NE(text.find("<imageName>" + c.local + "</imageName>"), std::string::npos) << text;
    EXPECT_EQ(XmllintProblems(text), "") << text;
    // A reader that knows nothing of the local code set must arrive at the same characters for
    // each of the three declarations.
    EXPECT_EQ(ElementText(text, u"imageName"), "caf\xC3\xA9");  // the characters, as UTF-8
    Parser parser;
    ASSERT_EQ(parser.ParseText(text), 0) << StatusText(parser.status);
    ASSERT_EQ(parser.parsed.numItems, 1u);
    EXPECT_EQ(std::string(parser.parsed.structItemList[0].name), c.local);
    // A document in another encoding reaches the caller in the local one.
    ASSERT_EQ(parser.ParseText("<?xml version=\"1.0\" encoding=\"windows-1252\"?><root><image>"
                               "<imageName>caf\xE9</imageName></image></root>"),
              0)
        << StatusText(parser.status);
    ASSERT_EQ(parser.parsed.numItems, 1u);
    EXPECT_EQ(std::string(parser.parsed.structItemList[0].name), c.local);
    InitMbutilExt(previous);
  }
}

TEST(XmlWriting, AnImageWhoseContentCannotBeEncodedIsNotDelivered) {
  unsigned char bytes[10] = {};
  QZImageDataStruct content = {10, bytes};
  char name[] = "I";
  Written image;
  // The first allocations are the DOM's and the buffer's: fail the
  // encoder's by walking the count until the call reports it.
  int rc = 0;
  int failures = 0;
  // Each round lets a later allocation fail, until the call gets through. The bound of 50 keeps
  // the walk finite: if the call still fails at the end, the check of `rc` after the loop reports
  // it.
  for (long n = 1; n < 50; ++n) {
    // The status list is reused, so the entries of the previous round are released before the call
    // fills it again.
    FreeQZStatusList(&image.status, 0);
    qz::SetAllocFailAt(n);
    rc = SetImageToXML(&image.document, 0, name, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, &content, &image.status);
    qz::SetAllocFailAt(0);
    if (rc == 0) break;
    ++failures;
    // Wherever the memory runs out, the result must be the same: 300 as the first number and no
    // text delivered, not even a partial one.
    EXPECT_EQ(FirstNumber(image.status), 300);
    EXPECT_EQ(image.document.output.text, nullptr);
  }
  EXPECT_EQ(rc, 0);
  // At least one round must have failed; otherwise the failing allocation was not reached and the
  // loop would have proved nothing.
  EXPECT_GE(failures, 1);
}

}  // namespace
