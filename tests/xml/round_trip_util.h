/*
 * The round-trip harness of the readers: an object is written
 * (Set<Kind>ToXML) to memory, to a file and to a descriptor, the three
 * texts must agree and pass xmllint; the text is parsed from memory and
 * from the file, read back (Get<Kind>FromXML) and compared with the
 * original after the kind's normalize(), which applies only the losses the
 * document form has; the read-back object written again must give the same
 * bytes.
 */
#ifndef QZ_TESTS_XML_ROUND_TRIP_UTIL_H
#define QZ_TESTS_XML_ROUND_TRIP_UTIL_H

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <xercesc/dom/DOMNodeList.hpp>

#include "runtime/codeset.h"
#include "xml_writer_util.h"

namespace xmltest {

/* Writes the object (whole document) into `document`. */
using WriteFn = std::function<int(QZXMLOutputDoc *document, QZStatusList *status)>;
/* Reads the object back from `stream`, compares it with the normalized
 * original (gtest expectations) and writes the read-back object into
 * `document`. */
using ReadBackFn =
    std::function<void(QZXMLParsedStream *stream, QZXMLOutputDoc *document, QZStatusList *status)>;

struct RoundTripCase {
  const char *name;
  WriteFn write;
  ReadBackFn readBack;
  /* Also parse every variant with one element given twice (slow: one
   * parse per element, so kept to the fixtures that hold every form). */
  bool duplicates = false;
  /* Written at an older version: read back from a file, as a system id
   * is read as it is, never mapped up. */
  bool mappedDown = false;
};

/* Every variant of `text` in which one element (the document element
 * aside) stands twice: the element and its copy right after it. */
inline std::vector<std::string> DuplicatedElementVariants(const std::string &text) {
  using namespace XERCES_CPP_NAMESPACE;
  std::vector<std::string> variants;
  XercesDOMParser parser;
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(text.data()), text.size(), "");
  parser.parse(source);
  if (parser.getErrorCount() != 0 || parser.getDocument() == nullptr) return variants;
  DOMElement *root = parser.getDocument()->getDocumentElement();
  XMLSize_t count = root->getElementsByTagName(qz::xml::DOMStr("*"))->getLength();
  for (XMLSize_t k = 0; k < count; ++k) {
    DOMNode *copyRoot = root->cloneNode(true);
    DOMNode *element = static_cast<DOMElement *>(copyRoot)->getElementsByTagName(qz::xml::DOMStr("*"))->item(k);
    element->getParentNode()->insertBefore(element->cloneNode(true), element->getNextSibling());
    QZGNString out(QZGN_BLOCK_SMALL);
    if (PrintDOMNode(0, copyRoot, out) == 0) variants.emplace_back(static_cast<char *>(out));
    copyRoot->release();
  }
  return variants;
}

/* Every duplicated-element variant of a whole document is parsed: each
 * either reads or fails with an entry, and leaves nothing behind
 * (LeakSanitizer) and nothing half-freed (AddressSanitizer). */
inline void ParseDuplicatedVariants(const std::string &text) {
  std::vector<std::string> variants = DuplicatedElementVariants(text);
  EXPECT_FALSE(variants.empty());
  Parser parser;
  for (const std::string &variant : variants) {
    int rc = parser.ParseText(variant);
    EXPECT_TRUE(rc == 0 || parser.status.numItems != 0) << variant;
  }
}

/* The round trip of a part: `build` writes the part under a `wrapper`
 * element, the fragment is read by Reader, compared with the normalized
 * original and written again byte for byte. */
inline std::string WriteToMemory(const WriteFn &write) {
  Written out;
  EXPECT_EQ(write(&out.document, &out.status), 0) << StatusText(out.status);
  return out.Text();
}

/* A document of one piece written without header and footer (`piece`
 * writes with whole = 0), framed by SetDocHeaderToXML and
 * SetDocFooterToXML as a caller assembling several objects does. */
inline std::string WriteFramed(const WriteFn &piece) {
  Written header, footer;
  EXPECT_EQ(SetDocHeaderToXML(&header.document, 1, &header.status), 0) << StatusText(header.status);
  EXPECT_EQ(SetDocFooterToXML(&footer.document, 1, &footer.status), 0) << StatusText(footer.status);
  return header.Text() + WriteToMemory(piece) + footer.Text();
}

inline std::string WriteToFile(const WriteFn &write, const std::string &path) {
  std::remove(path.c_str());
  QZXMLOutputDoc document = {QZXML_OUTPUT_FILE, {nullptr}};
  document.output.text = const_cast<char *>(path.c_str());
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(write(&document, &status), 0) << StatusText(status);
  FreeQZStatusList(&status, 0);
  return ReadFile(path);
}

inline std::string WriteToDescriptor(const WriteFn &write, const std::string &path) {
  int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  EXPECT_GE(fd, 0);
  QZXMLOutputDoc document = {QZXML_OUTPUT_DESCRIPTOR, {nullptr}};
  document.output.descriptor = fd;
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(write(&document, &status), 0) << StatusText(status);
  FreeQZStatusList(&status, 0);
  ::close(fd);
  return ReadFile(path);
}

inline void RunRoundTrip(const RoundTripCase &c) {
  SCOPED_TRACE(c.name);
  // The library's set-up before any write; the code-set table is set up by
  // the first parse, and the header names the code set it finds, so it is
  // set up first (a write before any parse names the C locale's code set).
  QZStatusList init = {0, nullptr};
  ASSERT_EQ(InitXMLParser(&init), 0);
  FreeQZStatusList(&init, 0);
  mbGetNativeCodeSet();
  std::string text = WriteToMemory(c.write);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(XmllintProblems(text), "") << text;
  std::string filePath = TempPath(std::string(c.name) + "_file.xml");
  std::string fdPath = TempPath(std::string(c.name) + "_fd.xml");
  EXPECT_EQ(WriteToFile(c.write, filePath), text);
  EXPECT_EQ(WriteToDescriptor(c.write, fdPath), text);
  struct Source {
    QZULong32 kind;
    std::string input;
  };
  const Source sources[] = {{QZXML_INPUT_TEXT, text},
                            {QZXML_INPUT_FILE, filePath},
                            // A system id is read as it is, never mapped up.
                            {static_cast<QZULong32>(c.mappedDown ? QZXML_INPUT_FILE : QZXML_INPUT_SYSTEM_ID), fdPath}};
  for (const Source &source : sources) {
    SCOPED_TRACE(source.kind == QZXML_INPUT_TEXT ? std::string("memory")
                 : (source.kind == QZXML_INPUT_FILE ? "file " : "system id ") + source.input);
    Parser parser;
    ASSERT_EQ(parser.Parse(source.kind, source.input.c_str()), 0) << StatusText(parser.status);
    Written again;
    c.readBack(&parser.stream, &again.document, &again.status);
    EXPECT_EQ(again.Text(), text) << "write(read(write(x))) differs";
  }
  std::remove(filePath.c_str());
  std::remove(fdPath.c_str());
  if (c.duplicates) ParseDuplicatedVariants(text);
}

/* The lighter round trip at an older document version: written whole to
 * memory (mapped down), checked by xmllint, parsed (mapped up), read back
 * by `readBack` (which compares with what that version keeps) and written
 * again at that version: byte for byte the same text, though the mapping
 * dropped elements the object read back no longer has. With `piece` (the object
 * written with whole = 0), the piece between a separate header and footer
 * is checked and read back the same way. */
inline void RunAtOlderVersion(const std::string &name, QZULong32 version, const WriteFn &write,
                              const ReadBackFn &readBack, const WriteFn &piece = nullptr) {
  SCOPED_TRACE(name + " at version " + std::to_string(version));
  std::string text = WriteToMemory(write);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(XmllintProblems(text), "") << text;
  std::vector<std::string> inputs = {text};
  if (piece) inputs.push_back(WriteFramed(piece));
  for (const std::string &input : inputs) {
    SCOPED_TRACE(&input == &inputs[0] ? "whole" : "piece between header and footer");
    EXPECT_EQ(XmllintProblems(input), "") << input;
    Parser parser;
    ASSERT_EQ(parser.ParseText(input), 0) << StatusText(parser.status) << "\n" << input;
    Written again;
    readBack(&parser.stream, &again.document, &again.status);
    EXPECT_EQ(again.Text(), text) << "write(read(write(x))) differs";
  }
}

}  // namespace xmltest

#endif

#include "fragment_parser.h"

namespace xmltest {

template <typename Reader, typename Target>
struct PartRoundTrip {
  const char *wrapper;
  std::function<int(DOMDocument &, DOMElement &, const Target *)> build;
  std::function<::testing::AssertionResult(const Target &, const Target &)> equal;
  std::function<void(Target *)> normalize;  // on a copy of the original
  std::function<int(Target *, const Target *)> copy;
  std::function<void(Target *)> release;

  std::string Write(const Target *part) const {
    Dom dom;
    DOMElement *element = qz::xml::AppendElement(*dom.document, *dom.root, wrapper);
    EXPECT_EQ(build(*dom.document, *element, part), 0);
    return dom.Print(0, element);
  }

  void Run(const char *name, const Target &original, bool duplicates = false) const {
    SCOPED_TRACE(name);
    std::string text = Write(&original);
    EXPECT_EQ(XmllintProblems(text), "") << text;
    Target read{};
    Fragment<Reader, Target> fragment;
    // Each element given twice: read or refused, nothing leaked or freed twice.
    for (const std::string &variant :
         duplicates ? DuplicatedElementVariants(text) : std::vector<std::string>()) {
      Target twice{};
      fragment.Read(variant, &twice);
      release(&twice);
    }
    ASSERT_EQ(fragment.Read(text, &read), 0) << fragment.message << "\n" << text;
    Target expected{};
    ASSERT_EQ(copy(&expected, &original), 0);
    normalize(&expected);
    EXPECT_TRUE(equal(read, expected));
    EXPECT_EQ(Write(&read), text) << "write(read(write(x))) differs";
    release(&read);
    release(&expected);
  }
};

}  // namespace xmltest
