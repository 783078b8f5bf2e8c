/*
 * The serializer: element layout, text escaping and output delivery.
 */
#include "core/dom_printer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/util/XMLString.hpp>

#include "base/qz_alloc.h"
#include "core/handler_utils.h"
#include "core/local_text.h"

// Turns a DOM subtree into text and hands finished text to the caller's output. Print chooses by
// node type and PrintElement calls it back for the children, so the two recurse down the tree and
// append to one shared QZGNString. Text nodes and attribute values go through Escape in its two
// modes, while names, CDATA, comments and processing instructions are converted to the local code
// page but not escaped. The first nonzero code ends the walk, and what was appended before it
// stays in the string.
XERCES_CPP_NAMESPACE_USE

namespace {

/* The private-use character that stands for control byte c. */
constexpr unsigned kPrivateUseOffset = QZXML_UNICODE_PRIVATE_USE_OFFSET;

bool IsWhiteControl(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// Bytes from 0x80 up are left alone. In element text TAB and LF stay raw, while in an attribute
// each control byte is escaped.
bool NeedsEscape(unsigned char c, bool attribute) {
  if (c == '&' || c == '<' || c == '>' || c == '"') return true;
  // Every reader turns CR (and CR LF) of element text into LF: a CR is
  // written as a reference there too, so it reads back as it was.
  if (c >= 0x01 && c <= 0x1F) return attribute || !IsWhiteControl(c) || c == '\r';
  return false;
}

// Works in two passes: the first counts, so a text with nothing to escape is appended without any
// allocation, and otherwise the buffer is sized in advance. For a<b, length 3 and count 1 give 3 +
// 8 + 1 = 12 bytes, enough for the six characters written and the terminator. Null text appends
// nothing and succeeds.
int Escape(const char *text, QZGNString &out, bool attribute) {
  if (text == nullptr) return 0;
  size_t length = 0;
  size_t count = 0;
  for (const char *p = text; *p != '\0'; ++p, ++length) {
    if (NeedsEscape(static_cast<unsigned char>(*p), attribute)) ++count;
  }
  if (count == 0) {
    out.AddString(text, static_cast<int>(length), 0);
    return 0;
  }
  // No escape is longer than 8 characters.
  char *work = static_cast<char *>(qz::Calloc(length + 8 * count + 1, 1));
  if (work == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  char *o = work;
  for (const char *p = text; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (!NeedsEscape(c, attribute)) {
      *o++ = static_cast<char>(c);
      continue;
    }
    const char *named = nullptr;
    switch (c) {
      case '"': named = "&quot;"; break;
      case '&': named = "&amp;"; break;
      case '<': named = "&lt;"; break;
      case '>': named = "&gt;"; break;
      default: break;
    }
    if (named != nullptr) {
      size_t n = std::strlen(named);
      std::memcpy(o, named, n);
      o += n;
    } else {
      // TAB, LF and CR of an attribute stand for themselves; the other
      // control bytes travel as private-use characters.
      unsigned code = IsWhiteControl(c) ? c : c + kPrivateUseOffset;
      if (!attribute && c == '\r') {
        // The size 9 is eight characters and a terminator. Since o moves on by the returned length
        // only, the next character written replaces that terminator.
        o += std::snprintf(o, 9, "&#13;");
      } else {
        o += std::snprintf(o, 9, "&#x%X;", code);
      }
    }
  }
  *o = '\0';
  out.AddString(work, static_cast<int>(o - work), 0);
  std::free(work);
  return 0;
}

class Printer {
 public:
  explicit Printer(QZGNString &target) : out(target) {}
  int Print(int depth, DOMNode *node);

 private:
  int PrintElement(int depth, DOMNode *node);
  void Tabs(int depth) {
    for (int i = 0; i < depth; ++i) out += '\t';
  }
  void Local(const XMLCh *text) { out += names.Convert(text); }

  QZGNString &out;
  qz::xml::LocalText names;
  qz::xml::LocalText values;
};

int Printer::Print(int depth, DOMNode *node) {
  switch (node->getNodeType()) {
    case DOMNode::ELEMENT_NODE:
      return PrintElement(depth, node);
    case DOMNode::TEXT_NODE: {
      const XMLCh *value = node->getNodeValue();
      int length = static_cast<int>(XMLString::stringLen(value));
      XMLCh *mapped = QZXMLHandlerUtils::ConvertSpecialControlChars(value, length);
      char *text = values.Convert(mapped != nullptr ? mapped : value);
      // The mapped copy is ours to free; it is null when value was converted directly, and free
      // accepts null.
      std::free(mapped);
      return OutputContent(text, out);
    }
    case DOMNode::CDATA_SECTION_NODE:
      out += "<![CDATA[";
      Local(node->getNodeValue());
      out += "]]>";
      return 0;
    case DOMNode::ENTITY_REFERENCE_NODE:
      // The reference itself is not written: its expanded children are printed in its place.
      for (DOMNode *child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        int rc = Print(depth + 1, child);
        if (rc != 0) return rc;
      }
      return 0;
    case DOMNode::PROCESSING_INSTRUCTION_NODE:
      out += "<?";
      Local(node->getNodeName());
      out += " ";
      Local(node->getNodeValue());
      out += "?>";
      return 0;
    case DOMNode::COMMENT_NODE:
      out += "<!--";
      Local(node->getNodeValue());
      out += "-->";
      return 0;
    // Other types, the document node among them, print nothing, so a caller passes the root
    // element rather than the document.
    default:
      return 0;
  }
}

int Printer::PrintElement(int depth, DOMNode *node) {
  Tabs(depth);
  out += "<";
  Local(node->getNodeName());
  if (DOMNamedNodeMap *attributes = node->getAttributes()) {
    // The map keeps its own order, so the node pointers are copied out and sorted by name, which
    // makes the output repeatable. The map itself is not changed.
    std::vector<DOMNode *> sorted;
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) sorted.push_back(attributes->item(i));
    std::sort(sorted.begin(), sorted.end(), [](DOMNode *a, DOMNode *b) {
      return XMLString::compareString(a->getNodeName(), b->getNodeName()) < 0;
    });
    for (DOMNode *attribute : sorted) {
      out += " ";
      Local(attribute->getNodeName());
      out += "=\"";
      int rc = OutputAttributeContent(values.Convert(attribute->getNodeValue()), out);
      if (rc != 0) return rc;
      out += "\"";
    }
  }
  DOMNode *first = node->getFirstChild();
  if (first == nullptr) {
    out += "/>\n";
    return 0;
  }
  // A line break after the start tag would be read back as part of the text, so an element whose
  // first child is text keeps its content and end tag on the same line. Otherwise the children
  // start on a new line and the end tag is indented again.
  bool textFirst = first->getNodeType() == DOMNode::TEXT_NODE;
  out += textFirst ? ">" : ">\n";
  for (DOMNode *child = first; child != nullptr; child = child->getNextSibling()) {
    int rc = Print(depth + 1, child);
    if (rc != 0) return rc;
  }
  if (!textFirst) Tabs(depth);
  out += "</";
  Local(node->getNodeName());
  out += ">\n";
  return 0;
}

}  // namespace

int OutputAttributeContent(const char *text, QZGNString &out) { return Escape(text, out, true); }

extern "C" {

int PrintDOMNode(int depth, DOMNode *node, QZGNString &out) {
  if (node == nullptr) return 0;
  Printer printer(out);
  return printer.Print(depth, node);
}

int OutputContent(const char *text, QZGNString &out) { return Escape(text, out, false); }

// The kind decides what output.text means: for memory it receives the text detached from the
// string, for a file it is the name to append to, so two deliveries to one file add up.
int WriteToXMLDoc(QZGNString &text, QZXMLOutputDoc *document) {
  if (document == nullptr) return QZ_MSG_XML_UNKNOWN_INPUT_KIND;
  switch (document->docType) {
    case QZXML_OUTPUT_MEMORY:
      return text.DetachStrReference(&document->output.text);
    case QZXML_OUTPUT_FILE:
      return text.AppendToFile(document->output.text != nullptr ? document->output.text : "");
    case QZXML_OUTPUT_DESCRIPTOR:
      return text.WriteToFileHandle(document->output.descriptor);
    default:
      return QZ_MSG_XML_UNKNOWN_INPUT_KIND;
  }
}

}  // extern "C"
