/*
 * The form data reader ("formData"), which keeps its data mapping and data
 * block as XML texts of their own, and the lock block reader ("lockBlock").
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xercesc/util/XMLString.hpp>

#include "base/qz_alloc.h"
#include "core/tag_hash.h"
#include "crypto/password_protect.h"
#include "runtime/codeset.h"
#include "readers/object_kinds.h"
#include "readers/reader_base.h"
#include "writer/object_head.h"

XERCES_CPP_NAMESPACE_USE

namespace {

/* A local-code-page copy of a reader text, released at scope end. */
struct Transcoded {
  explicit Transcoded(const XMLCh *text) : bytes(XMLString::transcode(text)) {}
  ~Transcoded() { XMLString::release(&bytes); }
  Transcoded(const Transcoded &) = delete;
  Transcoded &operator=(const Transcoded &) = delete;
  char *c_str() { return bytes != nullptr ? bytes : empty; }
  char *bytes;
  char empty[1] = {'\0'};
};

/* The attributes every object element may carry: "qzDocVersion" into
 * *docVersion, the namespace and type attributes ignored, any other 8942. */
void TakeObjectAttributes(const Attributes *attributes, QZULong32 *docVersion,
                          const Locator **locator) {
  for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
    Transcoded name(attributes->getQName(i));
    switch (gTagHash.Get(name.c_str())) {
      case QZTAG_qzDocVersion: {
        Transcoded value(attributes->getValue(i));
        *docVersion = qz::xml::ReadUInt32(value.c_str(), locator);
        break;
      }
      case QZTAG_version:
      case QZTAG_xmlns:
      case QZTAG_xmlns_xsi:
      case QZTAG_xsi_schemaLocation:
      case QZTAG_xsi_type: break;
      default: throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name.c_str(), locator);
    }
  }
}

/* Appends `text` with the markup characters as entities and the control
 * characters as the private-use references the writer uses; in attribute
 * values TAB, LF and CR are references too, so that they survive. */
void AppendEscaped(std::string &out, const char *text, bool attribute) {
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p != '\0'; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\'': out += "&apos;"; continue;
      default: break;
    }
    bool white = *p == '\t' || *p == '\n' || *p == '\r';
    if (*p < 0x20 && (!white || attribute)) {
      char reference[12];
      std::snprintf(reference, sizeof(reference), "&#x%X;", white ? *p : *p + 0xF8DFu);
      out += reference;
    } else {
      out += static_cast<char>(*p);
    }
  }
}

class QZXMLFormDataHandler : public QZXMLObjectReader {
 public:
  explicit QZXMLFormDataHandler(QZXMLHandlerInfo *info) : QZXMLObjectReader(info) {}

  void Init(QZXMLObjectRecord *record, QZULong32 *type, char (*application)[255]) override {
    currentTag = 0;
    CleanReferences();
    std::memset(record, 0, sizeof(*record));
    target = &record->schemaData;
    nodeType = type;
    *nodeType = QZXML_KIND_FORM_DATA;
    applicationName = application;
    skip = false;
    keeping = nullptr;
    depth = 0;
  }
  void CleanReferences() override {
    nameText.Empty();
    pending.clear();
    mappingText.clear();
    blockText.clear();
  }
  void PreProcess(int) override {}

  void PostProcess(int) override {
    if (depth != 0) return;
    handlerStack->Pop();
    if (skip) {
      FreeQZXMLSchemaData(target, 0);
      std::memset(target, 0, sizeof(*target));
      *nodeType = 0;
    }
    CleanReferences();
  }

  void StartElement(int tag, const Attributes *attributes) override {
    // Depth is followed even in a skipped object: an element named like
    // the object's own inside a block must not end it.
    ++depth;
    if (skip) return;
    if (keeping != nullptr) {
      if (tag == keepingTag) ++keptDepth;
      // Mixed content stays; white space before a child is indentation.
      if (pending.find_first_not_of(" \t\r\n") != std::string::npos) *keeping += pending;
      pending.clear();
      KeepStart(attributes);
      return;
    }
    currentTag = tag;
    open = false;
    if (depth == 1) {  // the object's own element
      CleanReferences();
      mappingText = blockText = Declaration();
      TakeObjectAttributes(attributes, &target->docVersion, documentLocator);
      return;
    }
    switch (tag) {
      case QZTAG_formName: nameText.Empty(); break;
      case QZTAG_dataMapping: Keep(&mappingText, tag); break;
      case QZTAG_dataBlock: Keep(&blockText, tag); break;
      default: ThrowUnexpectedElement();
    }
  }

  void Characters(char *text, unsigned int) override {
    if (skip) return;
    if (keeping != nullptr) {
      if (open) AppendEscaped(pending, text, false);
    } else if (currentTag == QZTAG_formName) {
      nameText += text;
    }
  }

  void EndElement(int tag) override {
    --depth;
    if (skip) return;
    if (keeping != nullptr) {
      // The text of an element that holds no element is kept whole.
      *keeping += pending;
      pending.clear();
      open = false;
      if (tag == keepingTag && keptDepth-- == 0) {
        keeping = nullptr;  // the block's own end
      } else {
        *keeping += "</";
        *keeping += *currentElementName;
        *keeping += ">";
      }
      return;
    }
    currentTag = 0;
    if (tag == QZTAG_formName) {
      qz::xml::ReadName(target->formName, sizeof(target->formName), nameText);
      char *application = applicationName != nullptr ? *applicationName : nullptr;
      if (!IsObjectRequested(QZXML_KIND_FORM_DATA, nameText, application, *requestedObjects)) {
        skip = true;
      }
    } else if (depth == 0) {
      target->dataMapping = qz::xml::ReadOwnedText(mappingText.c_str());
      target->dataBlock = qz::xml::ReadOwnedText(blockText.c_str());
    }
  }

 private:
  /* The head of a kept block when the document has a declaration: one
   * naming the code set the kept text is in (the reader's local one), not
   * the document's, so that the block reads back as what it holds. */
  std::string Declaration() const {
    const char *prolog = documentProlog != nullptr ? *documentProlog : nullptr;
    if (prolog == nullptr || std::strncmp(prolog, "<?xml", 5) != 0 || std::strstr(prolog, "?>") == nullptr) {
      return std::string();
    }
    return "<?xml version=\"1.0\" encoding=\"" + qz::xml::DeclaredEncoding() + "\"?>";
  }

  void Keep(std::string *text, int tag) {
    keeping = text;
    keepingTag = tag;
    keptDepth = 0;
    open = true;
  }

  void KeepStart(const Attributes *attributes) {
    std::string &out = *keeping;
    out += "<";
    out += *currentElementName;
    for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
      out += " ";
      out += Transcoded(attributes->getQName(i)).c_str();
      out += "=\"";
      XMLCh *value = XMLString::replicate(attributes->getValue(i));
      ConvertSpecialControlChars(value);
      {
        Transcoded local(value);
        AppendEscaped(out, local.c_str(), true);
      }
      XMLString::release(&value);
      out += "\"";
    }
    out += ">";
    open = true;
  }

  QZXMLSchemaData *target = nullptr;
  QZULong32 *nodeType = nullptr;
  char (*applicationName)[255] = nullptr;
  bool skip = false;
  int depth = 0;               // elements open inside the object, its own included
  std::string *keeping = nullptr;  // the block being kept, null outside one
  int keepingTag = 0;
  int keptDepth = 0;           // elements of the block's own name open inside it
  bool open = false;           // text belongs to the block (no end tag since the last start)
  QZGNString nameText{QZGN_BLOCK_SMALL};
  std::string pending;          // text since the last start tag, escaped
  std::string mappingText;
  std::string blockText;
};

// ---- lock block ----

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/* Decodes base64 text made of pieces that may each end in padding: every
 * piece up to the end of a run of "=" is decoded by itself, so a piece
 * whose bytes are no multiple of three never shifts the next one. Text
 * without padding inside decodes in one go. */
int DecodeJoinedBase64(const char *text, unsigned char **bytes, QZULong32 *count) {
  const char *inner = std::strchr(text, '=');
  while (inner != nullptr && *inner == '=') ++inner;
  if (inner == nullptr || std::strpbrk(inner, kBase64Alphabet) == nullptr) {
    return DecodeBase64(text, bytes, count);
  }
  *bytes = nullptr;
  *count = 0;
  size_t length = std::strlen(text);
  auto *out = static_cast<unsigned char *>(qz::Calloc(length * 3 / 4 + 1, 1));
  if (out == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  size_t filled = 0;
  for (const char *piece = text; *piece != '\0';) {
    // The piece ends where the next base64 character follows its padding.
    const char *end = std::strchr(piece, '=');
    if (end == nullptr) end = piece + std::strlen(piece);
    const char *next = std::strpbrk(end, kBase64Alphabet);
    if (next == nullptr) next = piece + std::strlen(piece);
    std::string part(piece, static_cast<size_t>(next - piece));
    unsigned char *decoded = nullptr;
    QZULong32 got = 0;
    int rc = DecodeBase64(part.c_str(), &decoded, &got);
    if (rc != 0) {
      std::free(out);
      return rc;
    }
    std::memcpy(out + filled, decoded, got);
    filled += got;
    std::free(decoded);
    piece = next;
  }
  *bytes = out;
  *count = static_cast<QZULong32>(filled);
  return 0;
}


class QZXMLLockBlockHandler : public QZXMLObjectReader {
 public:
  explicit QZXMLLockBlockHandler(QZXMLHandlerInfo *info) : QZXMLObjectReader(info) {}
  ~QZXMLLockBlockHandler() override { CleanReferences(); }

  void Init(QZXMLObjectRecord *record, QZULong32 *type, char (*application)[255]) override {
    currentTag = 0;
    CleanReferences();
    std::memset(record, 0, sizeof(*record));
    target = &record->lockBlock;
    *type = QZXML_KIND_LOCK_BLOCK;
    applicationName = application;
  }
  void CleanReferences() override {
    definitionText.Empty();
    objects.clear();
  }
  void PreProcess(int) override {}
  void PostProcess(int tag) override {
    if (tag == QZTAG_lockBlock) handlerStack->Pop();
  }

  void StartElement(int tag, const Attributes *attributes) override {
    currentTag = tag;
    switch (tag) {
      case QZTAG_lockBlock:
        nameText.Empty();
        TakeObjectAttributes(attributes, &target->docVersion, documentLocator);
        break;
      case QZTAG_lockBlockName:
      case QZTAG_objectList: break;
      case QZTAG_object: AddObject(attributes); break;
      case QZTAG_encryptedDefinition:
        // The text is kept across elements: a definition written in
        // several chunks is decoded as one.
        target->encoding = -1;
        TakeEncoding(attributes);
        break;
      default: ThrowUnexpectedElement();
    }
  }

  void Characters(char *text, unsigned int) override {
    switch (currentTag) {
      case 0:
      case QZTAG_lockBlock:
      case QZTAG_objectList:
      case QZTAG_object: break;
      case QZTAG_lockBlockName: nameText += text; break;
      case QZTAG_encryptedDefinition: definitionText += text; break;
      default: ThrowUnexpectedElement();
    }
  }

  void EndElement(int tag) override {
    switch (tag) {
      case QZTAG_lockBlock:
      case QZTAG_object: break;
      case QZTAG_lockBlockName: qz::xml::ReplaceOwnedText(&target->name, nameText); break;
      case QZTAG_objectList: GenObjectInfoList(); break;
      case QZTAG_encryptedDefinition: DecodeDefinition(); break;
      default: ThrowUnexpectedElement();
    }
    currentTag = 0;
  }

 private:
  struct ObjectInfoNode {
    bool hasType, hasName;
    std::string type, subType, name;
  };

  void AddObject(const Attributes *attributes) {
    ObjectInfoNode node{false, false, {}, {}, {}};
    for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
      Transcoded name(attributes->getQName(i));
      Transcoded value(attributes->getValue(i));
      switch (gTagHash.Get(name.c_str())) {
        case QZTAG_type: node.type = value.c_str(); node.hasType = true; break;
        case QZTAG_subType: node.subType = value.c_str(); break;
        case QZTAG_name: node.name = value.c_str(); node.hasName = true; break;
        default: throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name.c_str(), documentLocator);
      }
    }
    objects.push_back(std::move(node));
  }

  void TakeEncoding(const Attributes *attributes) {
    for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
      Transcoded name(attributes->getQName(i));
      if (gTagHash.Get(name.c_str()) != QZTAG_encryptedEncoding) {
        throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name.c_str(), documentLocator);
      }
      Transcoded value(attributes->getValue(i));
      target->encoding = mbGetCodeSet(value.c_str());
    }
  }

  /* One entry per "object" in document order; an object without a kind
   * or a name keeps its place as an empty entry. */
  void GenObjectInfoList() {
    QZObjectInfoList &list = target->objects;
    FreeQZObjectInfoList(&list, 0);
    if (!objects.empty()) {
      auto *entries = static_cast<QZObjectInfoStruct *>(std::calloc(objects.size(), sizeof(QZObjectInfoStruct)));
      if (entries == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      list.objectInfoList = entries;
      list.numItems = static_cast<QZULong32>(objects.size());
      for (size_t i = 0; i < objects.size(); ++i) {
        const ObjectInfoNode &node = objects[i];
        if (!node.hasType || node.type.empty() || !node.hasName || node.name.empty()) continue;
        QZObjectInfoStruct &entry = entries[i];
        entry.type = qz::xml::ReadWord32(node.type.c_str(), documentLocator);
        entry.subType = node.subType.empty() ? 0 : qz::xml::ReadWord32(node.subType.c_str(), documentLocator);
        qz::xml::ReadName(entry.name, sizeof(entry.name), node.name.c_str());
        if (applicationName != nullptr) qz::xml::ReadName(entry.extraName, sizeof(entry.extraName), *applicationName);
      }
    }
    CleanReferences();
  }

  /* The text gathered so far (every chunk since the object list) is
   * decoded as a whole; the byte count is kept, so a definition holding
   * zero bytes is never cut, and a zero byte follows the last one. */
  void DecodeDefinition() {
    unsigned char *bytes = nullptr;
    QZULong32 count = 0;
    int rc = DecodeJoinedBase64(definitionText, &bytes, &count);
    if (rc != 0) throw QZXMLException(rc);
    std::free(target->definition);
    target->definition = reinterpret_cast<char *>(bytes);
    target->definitionSize = count;
  }

  QZXMLLockBlock *target = nullptr;
  char (*applicationName)[255] = nullptr;
  QZGNString nameText{QZGN_BLOCK_SMALL};
  QZGNString definitionText{QZGN_BLOCK_SMALL};
  std::vector<ObjectInfoNode> objects;
};

}  // namespace

QZXMLObjectReader *MakeFormDataReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLFormDataHandler(info);
}

QZXMLObjectReader *MakeLockBlockReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLLockBlockHandler(info);
}
