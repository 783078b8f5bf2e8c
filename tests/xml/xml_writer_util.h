/*
 * Helpers of the writer tests: a DOM document to build in, printing a
 * node to a string, and the external checkers (xmllint, xsltproc) run on
 * texts through temporary files.
 */
#ifndef QZ_TESTS_XML_WRITER_UTIL_H
#define QZ_TESTS_XML_WRITER_UTIL_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "core/tag_hash.h"
#include "core/dom_printer.h"
#include "writer/element_builders.h"
#include "xml_test_util.h"

namespace xmltest {

/* An output document in memory and a status list, released at scope end. */
class Written {
 public:
  ~Written() {
    FreeQZXMLOutputDocInternal(&document, 0);
    FreeQZStatusList(&status, 0);
  }
  std::string Text() const { return document.output.text != nullptr ? document.output.text : ""; }
  QZXMLOutputDoc document = {QZXML_OUTPUT_MEMORY, {nullptr}};
  QZStatusList status = {0, nullptr};
};

/* A DOM document whose document element "doc" is the parent to fill. */
class Dom {
 public:
  Dom() {
    QZStatusList status = {0, nullptr};
    EXPECT_EQ(InitXMLParser(&status), 0);
    auto *implementation = XERCES_CPP_NAMESPACE::DOMImplementationRegistry::getDOMImplementation(
        qz::xml::DOMStr("Core"));
    document = implementation->createDocument(nullptr, qz::xml::DOMStr("doc"), nullptr);
    root = document->getDocumentElement();
  }
  ~Dom() { document->release(); }
  /* The printed text of `node` (default: the document element). */
  std::string Print(int depth = 0, XERCES_CPP_NAMESPACE::DOMNode *node = nullptr) {
    QZGNString out(QZGN_BLOCK_SMALL);
    EXPECT_EQ(PrintDOMNode(depth, node != nullptr ? node : root, out), 0);
    return static_cast<char *>(out);
  }

  XERCES_CPP_NAMESPACE::DOMDocument *document;
  XERCES_CPP_NAMESPACE::DOMElement *root;
};

inline std::string ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string &path, const std::string &text) {
  std::ofstream(path, std::ios::binary) << text;
}

/* A file name of its own in the temporary directory. */
inline std::string TempPath(const std::string &stem) {
  const char *dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/qzxml_" + std::to_string(getpid()) + "_" +
         stem;
}

/* Runs a shell command; its standard output, and its exit status in `rc`. */
inline std::string Run(const std::string &command, int *rc = nullptr) {
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, got);
  int status = pclose(pipe);
  if (rc != nullptr) *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

/* xmllint --noout --nonet accepts the text: "" or its complaint. */
inline std::string XmllintProblems(const std::string &text) {
  std::string path = TempPath("lint.xml");
  WriteFile(path, text);
  int rc = 0;
  std::string out = Run("xmllint --noout --nonet " + path + " 2>&1", &rc);
  std::remove(path.c_str());
  return rc == 0 ? "" : out.empty() ? "xmllint failed" : out;
}

/* The canonical form (blank text between elements dropped) of a text. */
inline std::string Canonical(const std::string &text) {
  std::string path = TempPath("c14n.xml");
  WriteFile(path, text);
  std::string out = Run("xmllint --nonet --noblanks --c14n " + path + " 2>&1");
  std::remove(path.c_str());
  return out;
}

/* The element and attribute names under `node` (itself included) that the
 * tag table does not know, blank-separated; namespace attributes aside. */
inline std::string NamesOutsideTagTable(const XERCES_CPP_NAMESPACE::DOMNode *node) {
  using XERCES_CPP_NAMESPACE::DOMNode;
  std::string unknown;
  auto check = [&unknown](const XMLCh *wide) {
    char *name = XERCES_CPP_NAMESPACE::XMLString::transcode(wide);
    std::string text = name;
    XERCES_CPP_NAMESPACE::XMLString::release(&name);
    if (text.compare(0, 5, "xmlns") != 0 && text.compare(0, 4, "xsi:") != 0 &&
        gTagHash.Get(text.c_str()) < 0) {
      unknown += text + " ";
    }
  };
  for (const DOMNode *child = node; child != nullptr;) {
    if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
      check(child->getNodeName());
      XERCES_CPP_NAMESPACE::DOMNamedNodeMap *attributes = child->getAttributes();
      for (XMLSize_t i = 0; i < attributes->getLength(); ++i) check(attributes->item(i)->getNodeName());
    }
    // Depth first, without recursion: down, else along, else up and along.
    if (child->getFirstChild() != nullptr) {
      child = child->getFirstChild();
      continue;
    }
    while (child != node && child->getNextSibling() == nullptr) child = child->getParentNode();
    child = child == node ? nullptr : child->getNextSibling();
  }
  return unknown;
}

/* The same for a whole written text, parsed first. */
inline std::string NamesOutsideTagTable(const std::string &text) {
  XERCES_CPP_NAMESPACE::XercesDOMParser parser;
  XERCES_CPP_NAMESPACE::MemBufInputSource source(
      reinterpret_cast<const XMLByte *>(text.data()), text.size(), "");
  parser.parse(source);
  if (parser.getErrorCount() != 0 || parser.getDocument() == nullptr) return "<not parsed>";
  return NamesOutsideTagTable(parser.getDocument()->getDocumentElement());
}

}  // namespace xmltest

#endif
