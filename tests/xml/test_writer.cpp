/*
 * The serializer and the text buffer under it: the exact layout against a
 * golden file, escaping of text and attributes, delivery to the three
 * kinds of output document, and failures that must be reported.
 */
#include <fcntl.h>
#include <unistd.h>

#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "base/qz_alloc.h"
#include "core/local_text.h"
#include "core/xml_common.h"
#include "xml_writer_util.h"

namespace {

using namespace xmltest;
using qz::xml::AppendElement;
using qz::xml::AppendTextElement;
using qz::xml::SetAttribute;
XERCES_CPP_NAMESPACE_USE

const std::string kGoldenDir = QZXML_GOLDEN_DIR;

/* The layout cases of the printer in one tree. */
void BuildLayoutTree(Dom &dom) {
  DOMDocument &d = *dom.document;
  DOMElement *top = AppendElement(d, *dom.root, "form");
  // Set in any order; printed by name.
  SetAttribute(*top, "xsi:schemaLocation", "urn:tavrin:schemas:qzs qzs.xsd");
  SetAttribute(*top, "xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  SetAttribute(*top, "xmlns", "urn:tavrin:schemas:qzs");
  SetAttribute(*top, "qzDocVersion", "11");
  AppendTextElement(d, *top, "formName", "A <\"quoted\"> & 'single' name");
  AppendElement(d, *top, "empty");
  AppendTextElement(d, *top, "emptyText", "");
  DOMElement *attributes = AppendElement(d, *top, "attributes");
  SetAttribute(*attributes, "b", "2 & <3>");
  SetAttribute(*attributes, "a", "1");
  SetAttribute(*attributes, "ab", "tab\tline\nreturn\rend");
  AppendTextElement(d, *top, "controls", "x\x01y\x1fz\ttab\nline\rreturn");
  // A private-use character in the DOM is the control character it stands
  // for (U+F8E8, the place of TAB, is not: see the small cases).
  DOMElement *privateUse = AppendElement(d, *top, "privateUse");
  const XMLCh text[] = {u'p', 0xF8E0, u'q', 0xF8FE, u'r', 0};
  privateUse->appendChild(d.createTextNode(text));
  DOMElement *nested = AppendElement(d, *top, "nested");
  DOMElement *inner = AppendElement(d, *nested, "inner");
  AppendTextElement(d, *inner, "leaf", "x");
  DOMElement *mixed = AppendElement(d, *top, "mixed");
  mixed->appendChild(d.createTextNode(qz::xml::DOMStr("lead")));
  AppendTextElement(d, *mixed, "child", "c");
  top->appendChild(d.createComment(qz::xml::DOMStr(" a <comment> ")));
  top->appendChild(d.createCDATASection(qz::xml::DOMStr("raw <&>")));
}

TEST(XmlSerializer, LayoutMatchesTheGoldenFileByteForByte) {
  Dom dom;
  BuildLayoutTree(dom);
  std::string printed = dom.Print(1, dom.root->getFirstChild());
  EXPECT_EQ(printed, ReadFile(kGoldenDir + "/layout.xml"));
  // The printed text is a well-formed document of its own.
  EXPECT_EQ(XmllintProblems(printed), "");
}

TEST(XmlSerializer, SmallCasesOfTheLayout) {
  struct Case {
    const char *name;
    void (*build)(Dom &);
    int depth;
    const char *expected;
  } cases[] = {
      {"no children", [](Dom &d) { AppendElement(*d.document, *d.root, "name"); }, 1,
       "\t<name/>\n"},
      {"empty text", [](Dom &d) { AppendTextElement(*d.document, *d.root, "name", ""); }, 1,
       "\t<name></name>\n"},
      {"two levels",
       [](Dom &d) {
         DOMElement *a = AppendElement(*d.document, *d.root, "a");
         AppendTextElement(*d.document, *a, "b", "x");
       },
       1, "\t<a>\n\t\t<b>x</b>\n\t</a>\n"},
      {"attributes without children",
       [](Dom &d) {
         DOMElement *e = AppendElement(*d.document, *d.root, "e");
         SetAttribute(*e, "z", "1");
         SetAttribute(*e, "y", "");
       },
       0, "<e y=\"\" z=\"1\"/>\n"},
  };
  for (const Case &c : cases) {
    Dom dom;
    c.build(dom);
    EXPECT_EQ(dom.Print(c.depth, dom.root->getFirstChild()), c.expected) << c.name;
  }
  // U+F8E8 is converted to the local code page like any other character.
  Dom dom;
  DOMElement *e = AppendElement(*dom.document, *dom.root, "e");
  const XMLCh tabPlace[] = {0xF8E8, 0};
  e->appendChild(dom.document->createTextNode(tabPlace));
  char *local = qz::xml::Transcode(tabPlace);
  EXPECT_EQ(dom.Print(0, e), std::string("<e>") + local + "</e>\n");
  XMLString::release(&local);
}

TEST(XmlSerializer, AttributeWhiteSpaceSurvivesARead) {
  // A reader normalises TAB, LF and CR in attribute values to blanks unless
  // they are written as character references.
  Dom dom;
  DOMElement *e = AppendElement(*dom.document, *dom.root, "e");
  const char *value = "a\tb\nc\rd\x01" "e";
  SetAttribute(*e, "v", value);
  std::string printed = dom.Print(0, e);
  EXPECT_EQ(printed, "<e v=\"a&#x9;b&#xA;c&#xD;d&#xF8E0;e\"/>\n");
  XercesDOMParser parser;
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(printed.data()), printed.size(), "");
  parser.parse(source);
  ASSERT_NE(parser.getDocument(), nullptr);
  std::u16string read(reinterpret_cast<const char16_t *>(
      parser.getDocument()->getDocumentElement()->getAttribute(u"v")));
  EXPECT_EQ(read, u"a\tb\nc\rd\uF8E0e");
}

TEST(XmlSerializer, CarriageReturnsOfElementTextSurviveARead) {
  // A reader turns CR LF and a lone CR of element text into LF.
  Dom dom;
  const char *value = "one\r\ntwo\rthree\n";
  DOMElement *e = AppendTextElement(*dom.document, *dom.root, "e", value);
  std::string printed = dom.Print(0, e);
  EXPECT_EQ(printed, "<e>one&#13;\ntwo&#13;three\n</e>\n");
  XercesDOMParser parser;
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(printed.data()), printed.size(), "");
  parser.parse(source);
  ASSERT_NE(parser.getDocument(), nullptr);
  char *read = XMLString::transcode(parser.getDocument()->getDocumentElement()->getTextContent());
  EXPECT_STREQ(read, value);
  XMLString::release(&read);
}

TEST(XmlSerializer, EscapingThatCannotGetMemoryIsReported) {
  QZGNString out(QZGN_BLOCK_SMALL);
  out += "kept";
  qz::SetAllocFailAt(1);
  EXPECT_EQ(OutputContent("a<b", out), 300);
  qz::SetAllocFailAt(0);
  EXPECT_STREQ(static_cast<char *>(out), "kept");
  EXPECT_EQ(OutputContent("plain", out), 0);
  EXPECT_STREQ(static_cast<char *>(out), "keptplain");
}

TEST(XmlTextBuffer, AGrowthFailureIsAnErrorAndLosesNothing) {
  QZGNString text(QZGN_BLOCK_SMALL);
  text += "first";
  std::string large(300, 'x');  // beyond the inline buffer: a new segment
  qz::SetAllocFailAt(1);
  try {
    text += large.c_str();
    ADD_FAILURE() << "a dropped piece must not pass silently";
  } catch (QZXMLException &e) {
    EXPECT_EQ(e.GetErrorNumber(), 300);
  }
  qz::SetAllocFailAt(0);
  EXPECT_EQ(text.GetLength(), 5);
  text += large.c_str();
  EXPECT_EQ(std::string(static_cast<char *>(text)), "first" + large);
}

TEST(XmlSerializer, DeliveryToMemoryFilesAndDescriptors) {
  QZGNString text(QZGN_BLOCK_SMALL);
  // Memory: a new text on every delivery, the buffer left empty.
  QZXMLOutputDoc memory = {QZXML_OUTPUT_MEMORY, {nullptr}};
  text += "one";
  ASSERT_EQ(WriteToXMLDoc(text, &memory), 0);
  char *first = memory.output.text;
  EXPECT_STREQ(first, "one");
  EXPECT_EQ(text.GetLength(), 0);
  text += "two";
  ASSERT_EQ(WriteToXMLDoc(text, &memory), 0);
  EXPECT_STREQ(memory.output.text, "two");
  std::free(first);
  FreeQZXMLOutputDocInternal(&memory, 0);
  // A file accumulates.
  std::string path = TempPath("delivery.xml");
  std::remove(path.c_str());
  QZXMLOutputDoc file = {QZXML_OUTPUT_FILE, {nullptr}};
  file.output.text = const_cast<char *>(path.c_str());
  text.Empty();
  text += "a";
  ASSERT_EQ(WriteToXMLDoc(text, &file), 0);
  ASSERT_EQ(WriteToXMLDoc(text, &file), 0);
  EXPECT_EQ(ReadFile(path), "aa");
  // A descriptor.
  int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  QZXMLOutputDoc descriptor = {QZXML_OUTPUT_DESCRIPTOR, {nullptr}};
  descriptor.output.descriptor = fd;
  ASSERT_EQ(WriteToXMLDoc(text, &descriptor), 0);
  close(fd);
  EXPECT_EQ(ReadFile(path), "a");
  std::remove(path.c_str());
  // Unknown kinds and unusable targets.
  QZXMLOutputDoc other = {3, {nullptr}};
  EXPECT_EQ(WriteToXMLDoc(text, &other), 8952);
  EXPECT_STREQ(static_cast<char *>(text), "a");
  QZXMLOutputDoc closed = {QZXML_OUTPUT_DESCRIPTOR, {nullptr}};
  closed.output.descriptor = -1;
  EXPECT_EQ(WriteToXMLDoc(text, &closed), 301);
  QZXMLOutputDoc nowhere = {QZXML_OUTPUT_FILE, {nullptr}};
  nowhere.output.text = const_cast<char *>("/nonexistent-dir/x.xml");
  EXPECT_EQ(WriteToXMLDoc(text, &nowhere), 8954);
}

}  // namespace
