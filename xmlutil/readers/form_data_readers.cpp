/*
 * The form data reader ("formData"), which keeps its data mapping and data
 * block as XML texts of their own, and the lock block reader ("lockBlock").
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/XMLString.hpp>

#include "core/local_text.h"
#include "core/tag_hash.h"
#include "runtime/codeset.h"
#include "readers/object_kinds.h"
#include "readers/reader_base.h"
#include "writer/object_head.h"

XERCES_CPP_NAMESPACE_USE

namespace {

/* A local-code-page copy of a reader text, released at scope end. */
struct Transcoded {
  explicit Transcoded(const XMLCh *text) : bytes(qz::xml::Transcode(text)) {}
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
    target = &record->schemaData;
    std::memset(target, 0, sizeof(*target));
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

/* Base64 decoded as it arrives, for a definition of any size read with
 * about twice the memory of its bytes: the bytes gather in blocks of a
 * fixed size, copied once into the definition at the end. The text is
 * made of chunks that may each end in padding, so a run of "=" closes the
 * group in hand, and a chunk whose bytes are no multiple of three never
 * shifts the next one. Other characters (line feeds) are skipped. */
class Base64Stream {
 public:
  void Reset() {
    group = 0;
    count = 0;
    padded = false;
    started = false;
    blocks.clear();
    tip = nullptr;
    filled = 0;
  }
  /* A definition element was met: the definition is given, if empty. */
  void Start() { started = true; }
  bool Started() const { return started; }
  void Add(const char *text) {
    for (const char *p = text; *p != '\0'; ++p) {
      int value = Value(static_cast<unsigned char>(*p));
      if (value == kPadding) {
        padded = true;
        continue;
      }
      if (value < 0) continue;
      if (padded) Close();
      group = (group << 6) | static_cast<uint32_t>(value);
      if (++count == 4) {
        Put(group, 3);
        group = 0;
        count = 0;
      }
    }
  }
  /* The bytes, the last group closed as padding closes it, and a zero byte
   * after them, in one block of the caller's (released with free); the
   * blocks are released as they are copied. */
  char *Take(QZULong32 *size) {
    Close();
    size_t total = blocks.empty() ? 0 : (blocks.size() - 1) * kBlock + filled;
    if (total >= UINT32_MAX) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    auto *bytes = static_cast<char *>(std::malloc(total + 1));
    if (bytes == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    for (size_t i = 0; i < blocks.size(); ++i) {
      std::memcpy(bytes + i * kBlock, blocks[i].get(), i + 1 < blocks.size() ? kBlock : filled);
      blocks[i].reset();
    }
    blocks.clear();
    tip = nullptr;
    filled = 0;
    bytes[total] = '\0';
    *size = static_cast<QZULong32>(total);
    return bytes;
  }

 private:
  static constexpr int kPadding = -2;
  static constexpr size_t kBlock = 1 << 20;
  static int Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return c == '=' ? kPadding : -1;
  }
  /* The group in hand as bytes: 2 characters give one, 3 give two, a lone
   * character none. */
  void Close() {
    if (count == 2) Put(group << 12, 1);
    if (count == 3) Put(group << 6, 2);
    group = 0;
    count = 0;
    padded = false;
  }
  /* The first `n` bytes of 24 bits. */
  void Put(uint32_t bits, int n) {
    for (int i = 0; i < n; ++i) Emit(static_cast<char>(bits >> (16 - 8 * i)));
  }
  void Emit(char byte) {
    if (tip == nullptr || filled == kBlock) {
      blocks.emplace_back(new char[kBlock]);
      tip = blocks.back().get();
      filled = 0;
    }
    tip[filled++] = byte;
  }

  uint32_t group = 0;
  int count = 0;
  bool padded = false;
  bool started = false;
  std::vector<std::unique_ptr<char[]>> blocks;  // all full but the last
  char *tip = nullptr;                          // the last block
  size_t filled = 0;                            // bytes in it
};

class QZXMLLockBlockHandler : public QZXMLObjectReader {
 public:
  explicit QZXMLLockBlockHandler(QZXMLHandlerInfo *info) : QZXMLObjectReader(info) {}
  ~QZXMLLockBlockHandler() override { CleanReferences(); }

  void Init(QZXMLObjectRecord *record, QZULong32 *type, char (*application)[255]) override {
    currentTag = 0;
    CleanReferences();
    target = &record->lockBlock;
    std::memset(target, 0, sizeof(*target));
    definition.Reset();
    *type = QZXML_KIND_LOCK_BLOCK;
    applicationName = application;
  }
  void CleanReferences() override { objects.clear(); }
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
        definition.Start();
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
      case QZTAG_encryptedDefinition: definition.Add(text); break;
      default: ThrowUnexpectedElement();
    }
  }

  void EndElement(int tag) override {
    switch (tag) {
      case QZTAG_lockBlock: TakeDefinition(); break;
      case QZTAG_object:
      case QZTAG_encryptedDefinition: break;
      case QZTAG_lockBlockName: qz::xml::ReplaceOwnedText(&target->name, nameText); break;
      case QZTAG_objectList: GenObjectInfoList(); break;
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

  /* The definition, every chunk joined; the byte count is kept, so a
   * definition holding zero bytes is never cut, and a zero byte follows
   * the last one. None when the block has no definition element. */
  void TakeDefinition() {
    if (!definition.Started()) return;
    std::free(target->definition);
    target->definition = nullptr;
    target->definition = definition.Take(&target->definitionSize);
  }

  QZXMLLockBlock *target = nullptr;
  char (*applicationName)[255] = nullptr;
  QZGNString nameText{QZGN_BLOCK_SMALL};
  Base64Stream definition;
  std::vector<ObjectInfoNode> objects;
};

}  // namespace

QZXMLObjectReader *MakeFormDataReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLFormDataHandler(info);
}

QZXMLObjectReader *MakeLockBlockReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLLockBlockHandler(info);
}
