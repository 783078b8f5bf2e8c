/*
 * The upward and downward chains of stylesheets and their single steps.
 */
#include "core/version_mapping.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <xalanc/XSLT/XSLTInputSource.hpp>
#include <xalanc/XSLT/XSLTResultTarget.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/URLInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/XMLURL.hpp>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "core/local_text.h"
#include "qzapi_status.h"
#include "core/qzfile.h"
#include "core/safe_reader.h"
#include "core/xml_common.h"
#include "core/xsl_sheets.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "core/dom_printer.h"

XERCES_CPP_NAMESPACE_USE
using XALAN_CPP_NAMESPACE::XalanDOMString;
using XALAN_CPP_NAMESPACE::XSLTInputSource;
using XALAN_CPP_NAMESPACE::XSLTResultTarget;

extern "C" int SetDocHeaderToXML(QZXMLOutputDoc *document, unsigned char whole,
                                 QZStatusList *status);

namespace {

int AddError(QZStatusList *status, int number, const char *text) {
  if (status == nullptr) return QZ_RETURN_ERROR;
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, number, text != nullptr ? text : "");
}

/* Refuses what the library's readers refuse, before the processor sees the
 * text: a document type declaration, an external entity, text that is not
 * well-formed, an element nested deeper than the readers go (refused as
 * the readers refuse it, at its place in the caller's text, before the
 * stylesheets spend time on the rest), an element with more attributes
 * than the readers take. */
class SafetyCheck : public DefaultHandler {
 public:
  /* `positions`, when given, receives the place of every element. */
  explicit SafetyCheck(qz::xml::SourcePositions *positions) : positions(positions) {}

  void setDocumentLocator(const Locator *const where) override { locator = where; }
  void startElement(const XMLCh *const, const XMLCh *const, const XMLCh *const qname,
                    const Attributes &attributes) override {
    // The processor's attribute lists are searched on every insertion.
    bool deep = ++depth > QZXML_MAX_ELEMENT_DEPTH;
    bool crowded = !deep && attributes.getLength() > QZXML_MAX_ELEMENT_ATTRIBUTES;
    if (!deep && !crowded) {
      if (positions != nullptr) {
        open.push_back(positions->elements.size());
        positions->elements.push_back({Line(), Column(), 0, 0});
      }
      return;
    }
    char *name = qz::xml::Transcode(crowded ? attributes.getQName(QZXML_MAX_ELEMENT_ATTRIBUTES) : qname);
    QZXMLException refusal(crowded ? QZ_MSG_XML_UNEXPECTED_ATTRIBUTE : QZ_MSG_XML_UNEXPECTED_ELEMENT,
                           name, &locator);
    XMLString::release(&name);
    throw refusal;
  }
  void endElement(const XMLCh *const, const XMLCh *const, const XMLCh *const) override {
    --depth;
    if (positions == nullptr || open.empty()) return;
    qz::xml::SourcePositions::Element &element = positions->elements[open.back()];
    open.pop_back();
    element.endLine = Line();
    element.endColumn = Column();
  }
  void startDTD(const XMLCh *const, const XMLCh *const, const XMLCh *const) override {
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, qz::xml::kDoctypeRefused);
  }
  void fatalError(const SAXParseException &exception) override { Fail(exception); }
  void error(const SAXParseException &exception) override { Fail(exception); }

 private:
  [[noreturn]] static void Fail(const SAXParseException &exception) {
    char *text = qz::xml::Transcode(exception.getMessage());
    std::string message = text != nullptr ? text : "";
    XMLString::release(&text);
    // The position is the caller's own: this check reads the caller's text
    // before any stylesheet has changed its lines.
    message += ", line: " + std::to_string(exception.getLineNumber()) +
               ", column: " + std::to_string(exception.getColumnNumber());
    throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, message.c_str());
  }

  unsigned int Line() const { return static_cast<unsigned int>(locator->getLineNumber()); }
  unsigned int Column() const { return static_cast<unsigned int>(locator->getColumnNumber()); }

  const Locator *locator = nullptr;
  int depth = 0;
  qz::xml::SourcePositions *positions;
  std::vector<size_t> open;  // the elements whose end is still to come
};

/* 0, or the status result of the refusal. */
int CheckSafeText(const std::string &text, qz::xml::SourcePositions *positions,
                  QZStatusList *status) {
  std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
  qz::xml::SecureSAXReader(reader.get());
  SafetyCheck check(positions);
  reader->setContentHandler(&check);
  reader->setErrorHandler(&check);
  reader->setLexicalHandler(&check);
  MemBufInputSource source(reinterpret_cast<const XMLByte *>(text.data()), text.size(), "", false);
  try {
    reader->parse(source);
  } catch (QZXMLException &e) {
    return AddError(status, e.GetErrorNumber(), e.GetErrorMsg());
  } catch (const XMLException &e) {
    char *message = qz::xml::Transcode(e.getMessage());
    int rc = AddError(status, QZ_MSG_XML_PARSE_FAILED, message);
    XMLString::release(&message);
    return rc;
  }
  return 0;
}

/* The bytes of a document given by file name or system identifier. */
bool ReadSource(InputSource &source, std::string &text) {
  std::unique_ptr<BinInputStream> stream(source.makeStream());
  if (!stream) return false;
  XMLByte buffer[16384];
  XMLSize_t got;
  while ((got = stream->readBytes(buffer, sizeof(buffer))) > 0) {
    text.append(reinterpret_cast<const char *>(buffer), got);
  }
  return true;
}

/* The text of an input document: 0, or the status result. */
int LoadInput(const QZXMLInputDoc *input, std::string &text, QZStatusList *status) {
  const char *name = input->text != nullptr ? input->text : "";
  switch (input->docType) {
    case QZXML_INPUT_TEXT:
      text = name;
      return 0;
    case QZXML_INPUT_FILE: {
      QZFILE *file = QZfopen(name, "r");
      if (file == nullptr) return AddError(status, QZ_MSG_FILE_NOT_READ, name);
      char buffer[16384];
      size_t got;
      while ((got = QZfread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
      bool failed = QZferror(file) != 0;
      QZfclose(file);
      return failed ? AddError(status, QZ_MSG_FILE_NOT_READ, name) : 0;
    }
    case QZXML_INPUT_SYSTEM_ID: {
      if (QZSystemIdNamesSpecialFile(name)) return AddError(status, QZ_MSG_FILE_NOT_READ, name);
      XMLCh *id = qz::xml::Transcode(name);
      std::unique_ptr<InputSource> source;
      XMLURL url;
      if (XMLURL::parse(id, url) && url.getProtocol() != XMLURL::Unknown) {
        source.reset(new URLInputSource(url));
      } else {
        source.reset(new LocalFileInputSource(id));
      }
      XMLString::release(&id);
      bool read = false;
      try {
        read = ReadSource(*source, text);
      } catch (const XMLException &) {
        read = false;
      }
      return read ? 0 : AddError(status, QZ_MSG_FILE_NOT_READ, name);
    }
    default:
      if (status == nullptr) return QZ_RETURN_ERROR;
      return QZAddErrorMessageId(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_UNKNOWN_INPUT_KIND,
                                 input->docType);
  }
}

/* Runs one stylesheet over safe text (whose element places go to
 * `positions` when given): 0, or the status result. */
int Transform(XalanTransformer *transformer, const std::string &text, const char *stylesheet,
              std::string &output, QZStatusList *status,
              qz::xml::SourcePositions *positions = nullptr) {
  int rc = CheckSafeText(text, positions, status);
  if (rc != 0) return rc;
  std::istringstream source(text);
  std::istringstream sheet(stylesheet);
  std::ostringstream result;
  int transformRc;
  try {
    transformRc = transformer->transform(XSLTInputSource(source), XSLTInputSource(sheet),
                                         XSLTResultTarget(result));
  } catch (...) {
    return AddError(status, QZ_MSG_XML_PARSE_FAILED, "The transformation failed");
  }
  if (transformRc != 0) {
    const char *message = transformer->getLastError();
    return AddError(status, QZ_MSG_XML_PARSE_FAILED,
                    message != nullptr && *message != '\0' ? message : "The transformation failed");
  }
  output = result.str();
  return 0;
}

/* The mapped text without the lines of indentation a stylesheet leaves
 * where it drops an element: white space between two tags keeps only its
 * last line break and indentation, as the printer writes it, so a text
 * written at an older version reads and writes back the same. White space
 * between a start tag and its end tag is an element's text and stays. */
std::string WithoutDroppedElementLines(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  bool afterTag = false, afterStartTag = false;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '<') {
      // Sections whose text may hold '>' are taken whole, as text.
      const char *end = text.compare(at, 9, "<![CDATA[") == 0 ? "]]>"
                        : text.compare(at, 4, "<!--") == 0    ? "-->"
                                                              : ">";
      size_t close = text.find(end, at + 1);
      close = close == std::string::npos ? text.size() : close + std::strlen(end);
      out.append(text, at, close - at);
      afterTag = end[0] == '>';
      afterStartTag = afterTag && text[at + 1] != '/' && text[at + 1] != '?' &&
                      text[close - 2] != '/';
      at = close;
      continue;
    }
    size_t next = text.find('<', at);
    if (next == std::string::npos) next = text.size();
    bool blank = text.find_first_not_of(" \t\n", at) >= next;
    bool beforeEndTag = next + 1 < text.size() && text[next + 1] == '/';
    size_t last = blank ? text.rfind('\n', next - 1) : std::string::npos;
    if (afterTag && blank && next < text.size() && !(afterStartTag && beforeEndTag) &&
        last != std::string::npos && last >= at) {
      at = last;  // the blank lines before the last break go
    }
    out.append(text, at, next - at);
    afterTag = false;
    at = next;
  }
  return out;
}

/* One upward step; the element places of its input go to `positions`
 * when given. */
int MapUp(XalanTransformer *transformer, const char *stylesheet, QZXMLInputDoc *input,
          QZXMLInputDoc *output, qz::xml::SourcePositions *positions, QZStatusList *status) {
  output->docType = QZXML_INPUT_TEXT;
  output->text = nullptr;
  std::string text;
  int rc = LoadInput(input, text, status);
  if (rc != 0) return rc;
  std::string mapped;
  rc = Transform(transformer, text, stylesheet, mapped, status, positions);
  if (rc != 0) return rc;
  output->text = static_cast<char *>(qz::MemDup(mapped.c_str(), mapped.size() + 1));
  if (output->text == nullptr) return AddError(status, QZ_MSG_ALLOCATION_FAILED, "");
  return 0;
}

/* The value the stylesheets give the elements they add: drawn once per
 * process, so that no caller's text holds it by design. */
const std::string &AddedMarker() {
  static const std::string marker = [] {
    std::random_device source;
    char text[32];
    std::snprintf(text, sizeof(text), "qz%08x%08x", source(), source());
    return std::string(text);
  }();
  return marker;
}

/* The upward chain; `positions`, when given, receives the places in the
 * caller's text, and the stylesheets mark what they add. */
int MapUpChain(XalanTransformer *transformer, unsigned int version, QZXMLInputDoc *input,
               char **outputText, qz::xml::SourcePositions *positions, QZStatusList *status) {
  if (version > 10) return 0;
  static const char *const kSteps[] = {strQZXMLObjV7toV8xsl, strQZXMLObjV8toV9xsl,
                                       strQZXMLObjV9toV10xsl, strQZXMLObjV10toV11xsl};
  struct ParamsGuard {
    XalanTransformer *transformer;
    ~ParamsGuard() {
      if (transformer != nullptr) transformer->clearStylesheetParams();
    }
  } guard{positions != nullptr ? transformer : nullptr};
  if (positions != nullptr) {
    const std::string &marker = AddedMarker();
    positions->marker.assign(marker.begin(), marker.end());
    positions->elements.clear();
    transformer->setStylesheetParam("added", ("'" + marker + "'").c_str());
  }
  unsigned int from = version < 7 ? 7 : version;
  QZXMLInputDoc current = *input;
  bool intermediate = false;
  for (unsigned int step = from; step <= 10; ++step) {
    QZXMLInputDoc next = {QZXML_INPUT_TEXT, nullptr};
    int rc = MapUp(transformer, kSteps[step - 7], &current, &next,
                   step == from ? positions : nullptr, status);
    if (intermediate) std::free(current.text);
    if (rc != 0) {
      std::free(next.text);
      return rc;
    }
    current = next;
    intermediate = true;
  }
  *outputText = current.text;
  return 0;
}

}  // namespace

namespace qz::xml {

int ForwardMapWithPositions(XalanTransformer *transformer, unsigned int version,
                            QZXMLInputDoc *input, char **outputText, SourcePositions *positions,
                            QZStatusList *status) {
  return MapUpChain(transformer, version, input, outputText, positions, status);
}

}  // namespace qz::xml

int ForwardMapXMLOutputWithXSL(XalanTransformer *transformer, const char *stylesheet,
                               QZXMLInputDoc *input, QZXMLInputDoc *output, QZStatusList *status) {
  return MapUp(transformer, stylesheet, input, output, nullptr, status);
}

int BackwardMapXMLInputWithXSL(XalanTransformer *transformer, const char *stylesheet,
                               QZGNString *text, QZStatusList *status) {
  std::string source;
  const char *current = static_cast<char *>(*text);
  // A text that carries its own declaration keeps it; any other gets the
  // declaration of the process's code page, in which it was written.
  if (std::strncmp(current, "<?xml", 5) != 0) {
    QZXMLOutputDoc prolog = {QZXML_OUTPUT_MEMORY, {nullptr}};
    int rc = SetDocHeaderToXML(&prolog, 0, status);
    if (rc > 1) return rc;
    source = prolog.output.text != nullptr ? prolog.output.text : "";
    std::free(prolog.output.text);
  }
  source += current;
  // The result is written in the code page the text was written in.
  transformer->setOutputEncoding(XalanDOMString(qz::xml::DeclaredEncoding().c_str()));
  std::string output;
  int rc = Transform(transformer, source, stylesheet, output, status);
  if (rc != 0) return rc;
  size_t start = 0;
  size_t open = output.find("<?xml");
  if (open != std::string::npos) {
    size_t close = output.find("?>", open);
    if (close != std::string::npos) start = close + 2;
  }
  std::string mapped = WithoutDroppedElementLines(output.substr(start));
  text->Empty();
  text->AddString(mapped.data(), static_cast<int>(mapped.size()), 0);
  return 0;
}

extern "C" {

int ForwardMapXMLOutput(XalanTransformer *transformer, unsigned int version, QZXMLInputDoc *input,
                        char **outputText, QZStatusList *status) {
  return MapUpChain(transformer, version, input, outputText, nullptr, status);
}

int BackwardMapXMLInput(XalanTransformer *transformer, unsigned int version, QZGNString *text,
                        QZStatusList *status) {
  if (version > 10) return 0;
  static const char *const kSteps[] = {strQZXMLObjV11toV10xsl, strQZXMLObjV10toV9xsl,
                                       strQZXMLObjV9toV8xsl, strQZXMLObjV8toV7xsl};
  unsigned int to = version < 7 ? 7 : version;
  for (unsigned int step = 11; step > to; --step) {
    int rc = BackwardMapXMLInputWithXSL(transformer, kSteps[11 - step], text, status);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // extern "C"
