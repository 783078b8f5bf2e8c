/*
 * The reading half of CQZXMLEntry: the nine pull members and the lookups
 * they are made of. Elements are found by name anywhere in the document,
 * in document order, so a document inside the header's `root` element
 * reads like one without it. Each lookup walks the tree once and keeps what
 * it found: the DOM's own node lists walk from their start again on every
 * index and count, which made a reader's time grow with the square of its
 * fields.
 */
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unordered_map>
#include <vector>

#include <xercesc/dom/DOMCDATASection.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "crypto/password_protect.h"
#include "entries/entry_document.h"
#include "runtime/codeset.h"
#include "structs/union_arms.h"
#include "writer/element_builders.h"

// Reads the arguments of an entry call back out of a parsed document into the caller's structures.
// Each pull member first looks for the root element of its call, then runs the lookups for the
// parts asked for, and stops at the first failure with an error in the status list; a missing sort
// list is the exception and only warns. The lookups overwrite their targets without releasing what
// these held, so the caller passes empty ones. Parts read before a failure stay in the caller's
// structures, and lists with items that can fail midway carry a count that covers the half-filled
// item.
XERCES_CPP_NAMESPACE_USE
using namespace qz::xml::entries;
using qz::xml::DOMStr;

namespace {

constexpr QZInternalId kStatusHistoryField = 15;
constexpr char kFieldsNotProper[] = "Elements are not Proper for Field Element of the input XML Document.";

int Fail(QZStatusList *status, const char *text) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_XML_UNEXPECTED_ELEMENT, text);
}

// The one caller drops this result, so the entry lands in the status list while the read goes on.
int Warn(QZStatusList *status, const char *text) {
  return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_XML_UNEXPECTED_ELEMENT, text);
}

/* Every element of that name, in document order. */
std::vector<DOMNode *> Elements(DOMDocument *doc, const char *name) {
  std::vector<DOMNode *> found;
  DOMStr wanted(name);
  DOMNode *root = doc->getDocumentElement();
  // A pre-order walk without recursion, so a deeply nested document costs no stack. It goes down
  // to the first child, otherwise climbs until a node has a next sibling. Matches nested inside
  // other matches are found as well.
  for (DOMNode *node = root; node != nullptr;) {
    // The node name is the qualified one, so an element written with a prefix does not match the
    // bare name.
    if (node->getNodeType() == DOMNode::ELEMENT_NODE && XMLString::equals(node->getNodeName(), wanted)) {
      found.push_back(node);
    }
    if (DOMNode *child = node->getFirstChild()) {
      node = child;
      continue;
    }
    while (node != root && node->getNextSibling() == nullptr) node = node->getParentNode();
    // Being back at the root means that the whole tree is done; siblings of the root element, such
    // as a trailing comment, are not visited.
    node = node == root ? nullptr : node->getNextSibling();
  }
  return found;
}

/* The child nodes of `parent`, in order. */
std::vector<DOMNode *> Children(DOMNode *parent) {
  // Text and comment nodes come along too, so the taker must test each node. Whitespace inside an
  // `entry` is enough to make the result non-empty, which matters to buildFieldValueListFromXML.
  std::vector<DOMNode *> children;
  for (DOMNode *child = parent->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    children.push_back(child);
  }
  return children;
}

/* The texts of every text child, in order. */
template <typename Visit>
void ForEachText(DOMNode *node, Visit visit) {
  for (DOMNode *child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    // CDATA sections have a node type of their own and are passed over. An element without text
    // leads to no visit at all, so whatever the caller set beforehand stands.
    if (child->getNodeType() != DOMNode::TEXT_NODE) continue;
    char *bytes = qz::xml::Transcode(child->getNodeValue());
    std::string text = bytes != nullptr ? bytes : "";
    XMLString::release(&bytes);
    visit(text);
  }
}

/* Decodes every CDATA section of `buffer` (the last one counts) into a
 * location's buffer; a failed decoding leaves no buffer. */
void ReadBuffer(DOMNode *buffer, QZBufStruct *out) {
  for (DOMNode *child = buffer->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (child->getNodeType() != DOMNode::CDATA_SECTION_NODE) continue;
    char *bytes = qz::xml::Transcode(child->getNodeValue());
    // The buffer must be null or heap memory on entry: ReadFieldAttachment has this from calloc,
    // buildAttachValueListFromXML sets it just before the call. Freeing here keeps a second
    // section from leaking the first one's bytes.
    std::free(out->buffer);
    out->buffer = nullptr;
    out->bufSize = 0;
    if (DecodeBase64(bytes != nullptr ? bytes : "", &out->buffer, &out->bufSize) != 0) {
      out->buffer = nullptr;
      out->bufSize = 0;
    }
    XMLString::release(&bytes);
  }
}

}  // namespace

/* ---- lookups ---- */

bool CQZXMLEntry::getSchemaNameDocVersionFromXML(DOMDocument *doc, const char *rootName,
                                                 char *form, QZULong32 *version) {
  // A missing root element is how a reader notices the document of another call; form and version
  // are then left untouched.
  DOMElement *root = FirstElement(doc, rootName);
  if (root == nullptr) return false;
  std::string text;
  if (!AttributeText(root, "form", text)) text.clear();
  // `form` needs QZ_MAX_NAME_SIZE + 1 bytes. A longer name is cut, and a missing attribute gives
  // an empty string.
  size_t length = text.size() < QZ_MAX_NAME_SIZE ? text.size() : QZ_MAX_NAME_SIZE;
  std::memcpy(form, text.data(), length);
  form[length] = '\0';
  // Without the attribute, version keeps the value the caller put there.
  if (AttributeText(root, "qzDocVersion", text)) *version = WordNumber(text);
  return true;
}

// The root's own attribute wins over the request's, as the second test runs only when the first
// finds none. With neither present, mergeType keeps the caller's value.
bool CQZXMLEntry::getMergeEntryRootInfoFromXML(DOMDocument *doc, char *form, QZULong32 *mergeType,
                                               QZULong32 *version) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzMergeEntry", form, version)) return false;
  std::string text;
  // The writer puts the merge type on the first request element; a root
  // that carries one is read too.
  if (AttributeText(FirstElement(doc, "qzMergeEntry"), "mergeType", text) ||
      AttributeText(FirstElement(doc, "mergeEntryRequest"), "mergeType", text)) {
    *mergeType = WordNumber(text);
  }
  return true;
}

// Splits an id at '|' and drops empty parts, so "A||B" gives two parts and an empty or null text
// gives an empty list with success. The old list is overwritten, not released, so callers that
// read several texts free it between them.
bool CQZXMLEntry::buildEntryIDListFromString(const char *text, QZEntryIdList *entryId) {
  entryId->numItems = 0;
  entryId->entryIdList = nullptr;
  std::string all = text != nullptr ? text : "";
  size_t parts = 0;
  // `start` may equal the size, as after a trailing '|', and that round finds an empty part. For
  // "A|B" the ends are 1 and 3, and start goes 0, 2, 4 and stops.
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('|', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) ++parts;
    start = end + 1;
  }
  if (parts == 0) return true;
  auto *list = static_cast<QZEntryIdType *>(std::calloc(parts, sizeof(QZEntryIdType)));
  if (list == nullptr) return false;
  size_t index = 0;
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('|', start);
    if (end == std::string::npos) end = all.size();
    // The same test as in the counting pass; if the two differed, index could run past the
    // allocated parts.
    if (end > start) {
      // A long part is cut by whole characters, as names are.
      std::string part = all.substr(start, end - start);
      mbstrlcpy(list[index++], part.c_str(), sizeof(QZEntryIdType));
    }
    start = end + 1;
  }
  entryId->numItems = static_cast<QZULong32>(parts);
  entryId->entryIdList = list;
  return true;
}

// Reads one id; when the document has several `entryId` texts, the last one stays. Elements
// without text leave the caller's list as it was and still count as found.
bool CQZXMLEntry::buildEntryIDListFromXML(DOMDocument *doc, QZEntryIdList *entryId) {
  std::vector<DOMNode *> nodes = Elements(doc, "entryId");
  if (nodes.size() == 0) return false;
  bool ok = true;
  bool replacing = false;  // the first text fills the caller's list
  for (XMLSize_t i = 0; i < nodes.size(); ++i) {
    ForEachText(nodes[i], [&](const std::string &text) {
      if (replacing) FreeQZEntryIdList(entryId, 0);
      replacing = true;
      // The call stands left of `&&` so that it runs even after an earlier failure, while ok
      // remembers that failure.
      ok = buildEntryIDListFromString(text.c_str(), entryId) && ok;
    });
  }
  return ok;
}

// Gives one id list per `entryId` element, at the element's position. An element without text
// keeps an empty list, so later positions do not shift. With no such element the target is not
// written at all, so the caller must have set it up.
bool CQZXMLEntry::buildEntryIDListListFromXML(DOMDocument *doc, QZEntryIdListList *entryIds) {
  std::vector<DOMNode *> nodes = Elements(doc, "entryId");
  XMLSize_t count = nodes.size();
  if (count == 0) return false;
  entryIds->entryIdListList = static_cast<QZEntryIdList *>(std::calloc(count, sizeof(QZEntryIdList)));
  entryIds->numItems = 0;
  if (entryIds->entryIdListList == nullptr) return false;
  // Set before the items are filled; the zeroed items are valid empty lists, so the whole can be
  // released after a failure midway.
  entryIds->numItems = static_cast<QZULong32>(count);
  bool ok = true;
  for (XMLSize_t i = 0; i < count; ++i) {
    ForEachText(nodes[i], [&](const std::string &text) {
      // Several text nodes in one element replace one another. On the first round this releases an
      // empty list.
      FreeQZEntryIdList(&entryIds->entryIdListList[i], 0);
      ok = buildEntryIDListFromString(text.c_str(), &entryIds->entryIdListList[i]) && ok;
    });
  }
  return ok;
}

// Reads the numbers of `fieldIds`, separated by spaces. As with the entry id, a later text
// replaces an earlier one rather than adding to it.
bool CQZXMLEntry::buildInternalIdListFromXML(DOMDocument *doc, QZInternalIdList *ids) {
  std::vector<DOMNode *> nodes = Elements(doc, "fieldIds");
  if (nodes.size() == 0) return false;
  bool ok = true;
  bool replacing = false;  // the first text fills the caller's list
  for (XMLSize_t i = 0; i < nodes.size(); ++i) {
    ForEachText(nodes[i], [&](const std::string &text) {
      if (replacing) FreeQZInternalIdList(ids, 0);
      replacing = true;
      ids->numItems = 0;
      ids->internalIdList = nullptr;
      size_t count = 0;
      for (size_t k = 0; k < text.size(); ++k) {
        // A number starts at a character that is not a space and has a space or nothing before it.
        // "1 7  8" starts at 0, 2 and 5, so three are counted and the double space adds none.
        if (text[k] != ' ' && (k == 0 || text[k - 1] == ' ')) ++count;
      }
      // A text of spaces alone leaves an empty list, which is not a failure.
      if (count == 0) return;
      ids->internalIdList = static_cast<QZInternalId *>(std::calloc(count, sizeof(QZInternalId)));
      if (ids->internalIdList == nullptr) {
        ok = false;
        return;
      }
      ids->numItems = static_cast<QZULong32>(count);
      size_t next = 0;
      for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != ' ' && (k == 0 || text[k - 1] == ' ')) {
          size_t end = text.find(' ', k);
          // The last number has no space after it, so its length is npos and substr runs to the
          // end of the text.
          ids->internalIdList[next++] = WordNumber(text.substr(k, end == std::string::npos ? std::string::npos : end - k));
        }
      }
    });
  }
  return ok;
}

namespace {

/* The attachment of a `field`: sizes and name from `attachValue`, content
 * from its first child that gives some. */
bool ReadFieldAttachment(DOMNode *attachValue, QZValueStruct *value) {
  QZAttachStruct *attach = static_cast<QZAttachStruct *>(std::calloc(1, sizeof(QZAttachStruct)));
  if (attach == nullptr) return false;
  // Attached before anything can fail, so that the memory is reachable through the value when the
  // caller releases the list.
  value->u.attachVal = attach;
  // A field of the attachment type without an `attachValue` element reads as an empty attachment,
  // not as an error.
  if (attachValue == nullptr) return true;
  std::string text;
  // Two different names are read here: this attribute becomes the attachment's name, while a child
  // element of the same name, further down, becomes the location's file.
  if (AttributeText(attachValue, "fileName", text) && (attach->name = CopyText(text)) == nullptr) {
    return false;
  }
  attach->loc.locType = AttributeText(attachValue, "locType", text) ? WordNumber(text) : 0;
  attach->compSize = AttributeText(attachValue, "compSize", text) ? SignedNumber(text) : 0;
  attach->origSize = AttributeText(attachValue, "origSize", text) ? SignedNumber(text) : 0;
  for (DOMNode *child = attachValue->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (attach->loc.locType == QZ_LOC_FILENAME && IsElement(child, "fileName")) {
      // A child without text is passed over and the next one gets its chance. If none gives
      // content the read still succeeds, with a null file name or buffer.
      if (!FirstText(child, text)) continue;
      return (attach->loc.u.filename = CopyText(text)) != nullptr;
    }
    if (attach->loc.locType == QZ_LOC_BUFFER && IsElement(child, "buffer")) {
      ReadBuffer(child, &attach->loc.u.buf);
      if (attach->loc.u.buf.buffer != nullptr) return true;
    }
  }
  return true;
}

bool ReadField(DOMNode *field, QZFieldValueStruct *slot) {
  std::string text;
  slot->fieldId = AttributeText(field, "id", text) ? WordNumber(text) : 0;
  std::string keyword;
  if (!AttributeText(field, "type", keyword)) keyword.clear();
  std::string valueText;
  DOMNode *attachValue = nullptr;
  // The first child of one of the three known kinds decides where the content comes from, and
  // later ones are not looked at. The `type` keyword alone decides how that content is stored.
  for (DOMNode *child = field->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
    if (IsElement(child, "value")) {
      FirstText(child, valueText);
      break;
    }
    if (IsElement(child, "diary")) {
      // Only the first note's text: a diary does not travel whole.
      FirstText(ChildElement(child, "diaryContent"), valueText);
      break;
    }
    if (IsElement(child, "attachValue")) {
      attachValue = child;
      break;
    }
  }
  QZValueStruct &value = slot->value;
  for (const EntryValueKind &kind : kEntryValueKinds) {
    // Keywords match without regard to case. Once one matches, each path below returns, so the
    // loop does not go on to a second kind.
    if (strcasecmp(keyword.c_str(), kind.keyword) != 0) continue;
    value.dataType = kind.dataType;
    const qz::structs::UnionArm *arm = qz::structs::FindArm(qz::structs::kValueUnion, kind.dataType);
    // A data type with no member in the value union has no content to store; the type alone is the
    // result.
    if (arm == nullptr) return true;
    switch (arm->holds) {
      case qz::structs::ArmHolds::Text: {
        // A reference into the slot, hiding the outer `text`, so the copy lands in the value
        // itself. A failed copy leaves null there.
        char *&text = *qz::structs::ArmMember<char *>(&value, *arm);
        return (text = CopyText(valueText)) != nullptr;
      }
      case qz::structs::ArmHolds::Real: *qz::structs::ArmMember<double>(&value, *arm) = RealNumber(valueText); return true;
      case qz::structs::ArmHolds::Attach: return ReadFieldAttachment(attachValue, &value);
      default: /* the 32-bit numbers */
        if (kind.word) {
          *qz::structs::ArmMember<QZULong32>(&value, *arm) = WordNumber(valueText);
        } else {
          *qz::structs::ArmMember<QZLong32>(&value, *arm) = SignedNumber(valueText);
        }
        return true;
    }
  }
  return true;  // an unknown keyword keeps the id with a null value
}

}  // namespace

// Turns the `field` elements among the nodes into a value list. No nodes at all is a failure,
// while nodes without a `field` among them give an empty list and success.
bool CQZXMLEntry::buildFieldValueListFromXML(const std::vector<DOMNode *> &nodes,
                                             QZFieldValueList *values) {
  values->numItems = 0;
  values->fieldValueList = nullptr;
  if (nodes.empty()) return false;
  size_t count = 0;
  // Counts the status history too, so the array can be longer than the list. Fields with ids 1, 15
  // and 7 allocate three slots and end with numItems 2.
  for (XMLSize_t i = 0; i < nodes.size(); ++i) count += IsElement(nodes[i], "field");
  if (count == 0) return true;
  values->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(count, sizeof(QZFieldValueStruct)));
  if (values->fieldValueList == nullptr) return false;
  std::string text;
  for (XMLSize_t i = 0; i < nodes.size(); ++i) {
    DOMNode *field = nodes[i];
    if (!IsElement(field, "field")) continue;
    // The status history is not read back: the document holds its items,
    // not the text form the server takes.
    if (AttributeText(field, "id", text) && WordNumber(text) == kStatusHistoryField) continue;
    // The slot is counted before it is read, so a field that fails halfway is still released with
    // the list. Skipped fields leave no gap, as numItems is also the write position.
    QZFieldValueStruct *slot = &values->fieldValueList[values->numItems++];
    if (!ReadField(field, slot)) return false;
  }
  return true;
}

// Elements that are absent leave their target unchanged, which is why pullSetEntryFromXML sets
// both to 0 first. With several text nodes the last one counts. The result is true in each case.
bool CQZXMLEntry::getOptionAndTime(DOMDocument *doc, QZLong32 *getTime, QZULong32 *option) {
  if (DOMElement *time = FirstElement(doc, "entryGetTime")) {
    ForEachText(time, [&](const std::string &text) { *getTime = SignedNumber(text); });
  }
  if (DOMElement *element = FirstElement(doc, "entryOption")) {
    ForEachText(element, [&](const std::string &text) {
      *option = WordNumber(text);
    });
  }
  return true;
}

bool CQZXMLEntry::getBlobFieldId(DOMDocument *doc, QZULong32 *fieldId) {
  DOMElement *request = FirstElement(doc, "getEntryBlobRequest");
  if (request == nullptr) {
    *fieldId = 0;
    return false;
  }
  std::string text;
  // A request element without the attribute still counts as found and leaves fieldId as the caller
  // set it; 0 is stored just when the element itself is missing.
  if (AttributeText(request, "fieldId", text)) *fieldId = WordNumber(text);
  return true;
}

// Reads the first `attachValue` of the document into a location. Missing content is not an error:
// the file name or buffer is then null, and for another location type the union is not written.
int CQZXMLEntry::buildAttachValueListFromXML(DOMDocument *doc, QZLocStruct *location) {
  DOMElement *attach = FirstElement(doc, "attachValue");
  if (attach == nullptr) return QZ_RETURN_ERROR;
  std::string text;
  location->locType = AttributeText(attach, "locType", text) ? WordNumber(text) : 0;
  if (location->locType == QZ_LOC_FILENAME) {
    location->u.filename = nullptr;
    if (FirstText(ChildElement(attach, "fileName"), text) &&
        (location->u.filename = CopyText(text)) == nullptr) {
      return QZ_RETURN_ERROR;
    }
  } else if (location->locType == QZ_LOC_BUFFER) {
    // Must come before ReadBuffer, which frees the old pointer; the union may hold anything at
    // this point.
    location->u.buf = {0, nullptr};
    if (DOMElement *buffer = ChildElement(attach, "buffer")) ReadBuffer(buffer, &location->u.buf);
  }
  return 0;
}

// A null target is skipped. The defaults differ: without their attributes first and matches become
// 0, while max keeps the caller's value. When the request or reply element itself is absent, its
// targets are not written. The result is true in each case.
bool CQZXMLEntry::getAllAttributesFromXMLInGetListWithFields(const char *requestName,
                                                             const char *replyName,
                                                             DOMDocument *doc, QZULong32 *first,
                                                             QZULong32 *max, QZULong32 *matches) {
  std::string text;
  if (DOMElement *request = FirstElement(doc, requestName)) {
    if (first != nullptr) {
      *first = AttributeText(request, "chunkSize", text) ? WordNumber(text) : 0;
    }
    if (max != nullptr && AttributeText(request, "maxRetrival", text)) {
      *max = WordNumber(text);
    }
  }
  if (DOMElement *reply = FirstElement(doc, replyName)) {
    if (matches != nullptr) {
      *matches = AttributeText(reply, "numMatches", text) ? WordNumber(text) : 0;
    }
  }
  return true;
}

bool CQZXMLEntry::getQZQualifierStructFromXML(DOMDocument *doc, QZQualifierStruct *qualifier) {
  DOMElement *tree = FirstElement(doc, "qzQualifierStruct");
  // False stands for a missing tree as well as for one that could not be built; the get-list
  // readers report both with the same message.
  return tree != nullptr && BuildQualifierFromXML(tree, qualifier);
}

// Gives one list field per `entryFieldIdList` element, in document order, which becomes the column
// order. No such element is a failure.
bool CQZXMLEntry::buildEntryListFieldListFromXML(DOMDocument *doc, QZEntryListFieldList *fields) {
  std::vector<DOMNode *> nodes = Elements(doc, "entryFieldIdList");
  XMLSize_t count = nodes.size();
  fields->numItems = 0;
  fields->entryListFieldList = nullptr;
  if (count == 0) return false;
  fields->entryListFieldList =
      static_cast<QZEntryListFieldStruct *>(std::calloc(count, sizeof(QZEntryListFieldStruct)));
  if (fields->entryListFieldList == nullptr) return false;
  fields->numItems = static_cast<QZULong32>(count);
  for (XMLSize_t i = 0; i < count; ++i) {
    QZEntryListFieldStruct &field = fields->entryListFieldList[i];
    // Defaults for elements that leave the attributes out: a column of 20 followed by one blank.
    field.columnWidth = 20;
    field.separator[0] = ' ';
    std::string text;
    if (AttributeText(nodes[i], "columnWidth", text)) {
      field.columnWidth = WordNumber(text);
    }
    // The member is cleared first, so that an empty attribute removes the default blank and a
    // short one leaves no old bytes behind it.
    if (AttributeText(nodes[i], "separator", text)) {
      // Cut to the member's size, as the list calls take it.
      std::memset(field.separator, 0, sizeof(field.separator));
      std::memcpy(field.separator, text.data(),
                  text.size() < sizeof(field.separator) ? text.size() : sizeof(field.separator));
    }
    ForEachText(nodes[i], [&](const std::string &id) { field.fieldId = WordNumber(id); });
  }
  return true;
}

// Reads the sort fields in document order. Both ways of failing leave an empty list, so
// PullListRequest can go on with a warning.
bool CQZXMLEntry::buildSortIdListFromXML(DOMDocument *doc, QZSortList *sortList) {
  std::vector<DOMNode *> nodes = Elements(doc, "sortFieldId");
  XMLSize_t count = nodes.size();
  sortList->numItems = 0;
  sortList->sortList = nullptr;
  if (count == 0) return false;
  sortList->sortList = static_cast<QZSortStruct *>(std::calloc(count, sizeof(QZSortStruct)));
  if (sortList->sortList == nullptr) return false;
  sortList->numItems = static_cast<QZULong32>(count);
  for (XMLSize_t i = 0; i < count; ++i) {
    std::string text;
    // Zeroed memory is not relied on for the order: an element without `sortOrder` is set to
    // ascending explicitly.
    sortList->sortList[i].sortOrder = QZ_SORT_ASCENDING;
    if (AttributeText(nodes[i], "sortOrder", text)) {
      sortList->sortList[i].sortOrder = WordNumber(text);
    }
    if (FirstText(nodes[i], text)) sortList->sortList[i].fieldId = WordNumber(text);
  }
  return true;
}

// Builds one item per `entry`, with the id from its attribute and the values from its child nodes.
// The count is set before filling, so after a failure the remaining items are zeroed and the list
// can be released as a whole.
bool CQZXMLEntry::buildEntryListFieldValueListFromXML(DOMDocument *doc,
                                                      QZEntryListFieldValueList *entries) {
  std::vector<DOMNode *> nodes = Elements(doc, "entry");
  XMLSize_t count = nodes.size();
  entries->numItems = 0;
  entries->entryListFieldValueList = nullptr;
  if (count == 0) return false;
  entries->entryListFieldValueList = static_cast<QZEntryListFieldValueStruct *>(
      std::calloc(count, sizeof(QZEntryListFieldValueStruct)));
  if (entries->entryListFieldValueList == nullptr) return false;
  entries->numItems = static_cast<QZULong32>(count);
  for (XMLSize_t i = 0; i < count; ++i) {
    QZEntryListFieldValueStruct &item = entries->entryListFieldValueList[i];
    std::string text;
    // A missing id is accepted and leaves an empty id list; what fails is an id that could not be
    // stored.
    if (AttributeText(nodes[i], "id", text) && !buildEntryIDListFromString(text.c_str(), &item.entryId)) {
      return false;
    }
    item.entryValues = static_cast<QZFieldValueList *>(std::calloc(1, sizeof(QZFieldValueList)));
    if (item.entryValues == nullptr) return false;
    // Passing the entry's own children keeps the fields of one entry apart from those of the next,
    // which a search through the document would mix.
    if (!buildFieldValueListFromXML(Children(nodes[i]), item.entryValues)) return false;
  }
  return true;
}

// Reads the id and short description of each `entryList`. Unlike the reader of entries with
// fields, it goes on after a failed item and reports the failure at the end.
bool CQZXMLEntry::buildEntryListListFromXML(DOMDocument *doc, QZEntryListList *entries) {
  std::vector<DOMNode *> nodes = Elements(doc, "entryList");
  XMLSize_t count = nodes.size();
  entries->numItems = 0;
  entries->entryListList = nullptr;
  if (count == 0) return false;
  entries->entryListList = static_cast<QZEntryListStruct *>(std::calloc(count, sizeof(QZEntryListStruct)));
  if (entries->entryListList == nullptr) return false;
  entries->numItems = static_cast<QZULong32>(count);
  bool ok = true;
  for (XMLSize_t i = 0; i < count; ++i) {
    QZEntryListStruct &item = entries->entryListList[i];
    std::string text;
    if (AttributeText(nodes[i], "id", text)) ok = buildEntryIDListFromString(text.c_str(), &item.entryId) && ok;
    ForEachText(nodes[i], [&](const std::string &description) {
      // A later text node replaces the description, so the earlier copy is freed; on the first
      // visit the pointer is null from calloc.
      std::free(item.shortDesc);
      ok = (item.shortDesc = CopyText(description)) != nullptr && ok;
    });
  }
  return ok;
}

/* ---- the nine documents ---- */

namespace {

bool FieldValues(CQZXMLEntry &self, DOMDocument *doc, QZFieldValueList *values) {
  // Takes the fields from the whole document, at any depth. A document without a `field` therefore
  // gives an empty node list and fails, unless the caller passes null for the values and skips the
  // call.
  return self.buildFieldValueListFromXML(Elements(doc, "field"), values);
}

/* The first part of the entry id of the document, for the calls whose id
 * is one part; false when the document has no `entryId`. */
bool SingleEntryId(CQZXMLEntry &self, DOMDocument *doc, char *entryId) {
  QZEntryIdList list = {0, nullptr};
  bool found = self.buildEntryIDListFromXML(doc, &list);
  entryId[0] = '\0';
  // Copies the whole fixed-size part, so entryId needs sizeof(QZEntryIdType) bytes. An id of "A|B"
  // gives "A", and an element without text gives an empty string with success.
  if (list.numItems > 0) std::memcpy(entryId, list.entryIdList[0], sizeof(QZEntryIdType));
  FreeQZEntryIdList(&list, 0);
  return found;
}

}  // namespace

// Each null argument among the id, field ids and values skips its part, so a caller asks just for
// what the document is expected to hold. A part asked for but missing ends the read, and the parts
// before it stay filled.
int CQZXMLEntry::pullGetEntryFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                                     QZInternalIdList *fieldIds, QZFieldValueList *values,
                                     QZULong32 *version, QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzGetEntry", form, version)) {
    return Fail(status, "Element qzGetEntry is missing for this GetEntry Request.");
  }
  if (entryId != nullptr && !buildEntryIDListFromXML(doc, entryId)) {
    return Fail(status, "Element entryId is missing for this GetEntry Document.");
  }
  if (fieldIds != nullptr && !buildInternalIdListFromXML(doc, fieldIds)) {
    return Fail(status, "Element fieldIds is missing for this GetEntry Document.");
  }
  if (values != nullptr && !FieldValues(*this, doc, values)) return Fail(status, kFieldsNotProper);
  return 0;
}

int CQZXMLEntry::pullCreateEntryFromXML(DOMDocument *doc, char *form, QZFieldValueList *values,
                                        char *entryId, QZULong32 *version, QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzCreateEntry", form, version)) {
    return Fail(status, "Element qzCreateEntry is missing for this CreateEntry Request.");
  }
  if (values != nullptr && !FieldValues(*this, doc, values)) return Fail(status, kFieldsNotProper);
  // Runs last and is not optional: entryId must point to storage, and the document must have an
  // `entryId` element even when it is empty.
  if (!SingleEntryId(*this, doc, entryId)) {
    return Fail(status, "Element entryId is missing for this Create Document.");
  }
  return 0;
}

// Takes the id from the `id` attribute of `entry`, not from an `entryId` element as the get and
// delete readers do. getTime and option must not be null.
int CQZXMLEntry::pullSetEntryFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                                     QZFieldValueList *values, QZLong32 *getTime,
                                     QZULong32 *option, QZULong32 *version, QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzSetEntry", form, version)) {
    return Fail(status, "Element qzSetEntry is missing for this SetEntry Request.");
  }
  std::vector<DOMNode *> entries = Elements(doc, "entry");
  if (entries.size() == 0) return Fail(status, "Element entry is missing for this SetEntry Document.");
  for (XMLSize_t i = 0; i < entries.size(); ++i) {
    // A later entry replaces what an earlier one gave; the earlier one's
    // values are released, not dropped.
    if (entryId != nullptr) {
      std::string text;
      if (!AttributeText(entries[i], "id", text)) text.clear();
      // Not on the first round, where the target still holds what the caller passed in. The
      // builder empties the list before it can fail, so a freed pointer does not remain.
      if (i > 0) FreeQZEntryIdList(entryId, 0);
      if (!buildEntryIDListFromString(text.c_str(), entryId)) return Fail(status, kFieldsNotProper);
    }
    if (values != nullptr) {
      if (i > 0) FreeQZFieldValueList(values, 0);
      if (!buildFieldValueListFromXML(Children(entries[i]), values)) {
        return Fail(status, kFieldsNotProper);
      }
    }
  }
  *getTime = 0;
  *option = 0;
  // The result needs no test, as both elements may be missing and the zeros just set then stand.
  getOptionAndTime(doc, getTime, option);
  return 0;
}

// The unnamed argument is neither read nor written, so it keeps the caller's value. What remains
// is the root check and the id.
int CQZXMLEntry::pullDeleteEntryFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                                        QZULong32 *, QZULong32 *version, QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzDeleteEntry", form, version)) {
    return Fail(status, "Element qzDeleteEntry is missing for this DeleteEntry Request.");
  }
  if (entryId != nullptr && !buildEntryIDListFromXML(doc, entryId)) {
    return Fail(status, "Element entryId is missing for this DeleteEntry Document.");
  }
  return 0;
}

int CQZXMLEntry::pullMergeEntryFromXML(DOMDocument *doc, char *form, QZFieldValueList *values,
                                       QZULong32 *mergeType, char *entryId, QZULong32 *version,
                                       QZStatusList *status) {
  // Also reads the merge type, which keeps the caller's value when the document gives none; a
  // caller that needs a default sets it before the call.
  if (!getMergeEntryRootInfoFromXML(doc, form, mergeType, version)) {
    return Fail(status, "Element qzMergeEntry is missing for this MergeEntry Request.");
  }
  if (values != nullptr && !FieldValues(*this, doc, values)) return Fail(status, kFieldsNotProper);
  if (!SingleEntryId(*this, doc, entryId)) {
    return Fail(status, "Element entryId is missing for this Merge Document.");
  }
  return 0;
}

int CQZXMLEntry::pullGetEntryBlobFromXML(DOMDocument *doc, char *form, QZEntryIdList *entryId,
                                         QZULong32 *fieldId, QZLocStruct *location,
                                         QZULong32 *version, QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzGetEntryBlob", form, version)) {
    return Fail(status, "Element qzGetEntryBlob is missing for this GetEntryBlob Request.");
  }
  if (entryId != nullptr && !buildEntryIDListFromXML(doc, entryId)) {
    return Fail(status, "Element entryId is missing for this GetEntryBlob Document.");
  }
  // The field id sits on the request element, so a document carrying a reply must contain that
  // element as well or the read ends here.
  if (!getBlobFieldId(doc, fieldId)) return Fail(status, "Could not find the Field Id from the request Node.");
  // Null location skips the content. Otherwise an `attachValue` element is required, though it may
  // turn out to hold no file name or bytes.
  if (location != nullptr && buildAttachValueListFromXML(doc, location) != 0) {
    return Fail(status, "Element AttachValue is missign in XML document.");
  }
  return 0;
}

namespace {

/* Steps 1 to 4 of the two get-list readers. */
int PullListRequest(CQZXMLEntry &self, DOMDocument *doc, const char *request, const char *reply,
                    QZQualifierStruct *qualifier, QZEntryListFieldList *listFields,
                    QZSortList *sortList, QZULong32 *first, QZULong32 *max, QZULong32 *matches,
                    QZStatusList *status) {
  // The result is dropped because it is true in each case; missing attributes show in the values
  // alone.
  self.getAllAttributesFromXMLInGetListWithFields(request, reply, doc, first, max, matches);
  if (qualifier != nullptr && !self.getQZQualifierStructFromXML(doc, qualifier)) {
    return Fail(status, "There is not Qualifier Value in the XML Document.");
  }
  if (listFields != nullptr && !self.buildEntryListFieldListFromXML(doc, listFields)) {
    return Fail(status, "The Element entryFieldIdList is missing in the XML document.");
  }
  // The one part that may be missing: the warning stays in the status list, the sort list is
  // empty, and the result is still 0.
  if (sortList != nullptr && !self.buildSortIdListFromXML(doc, sortList)) {
    Warn(status, "Could not buidl the Sort List from XML document.");
  }
  return 0;
}

}  // namespace

// The part shared with pullGetListEntryFromXML comes first, then the entries with their field
// values. A caller reading a document without any `entry` passes null for entries, since an empty
// result counts as a failure.
int CQZXMLEntry::pullGetListEntryWithFieldsFromXML(
    DOMDocument *doc, char *form, QZQualifierStruct *qualifier, QZEntryListFieldList *listFields,
    QZSortList *sortList, QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
    QZEntryListFieldValueList *entries, QZULong32 *numMatches, QZULong32 *version,
    QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzGetListEntryWithFields", form, version)) {
    return Fail(status, "Element qzGetListEntryWithFields is missing for this GetListEntryWithFields Request.");
  }
  int rc = PullListRequest(*this, doc, "getListEntryWithFieldsRequest",
                           "getListEntryWithFieldsReply", qualifier, listFields, sortList,
                           firstRetrieve, maxRetrieve, numMatches, status);
  // The failing step has already added its error, so the code is handed on without a second entry.
  if (rc != 0) return rc;
  if (entries != nullptr && !buildEntryListFieldValueListFromXML(doc, entries)) {
    // The read fails, so the entry says error, not warning.
    return Fail(status, "Could not build the QZEntryListFieldValueList from XML document.");
  }
  return 0;
}

int CQZXMLEntry::pullGetMultipleEntriesFromXML(DOMDocument *doc, char *form,
                                               QZEntryIdListList *entryIds,
                                               QZInternalIdList *fieldIds,
                                               QZFieldValueListList *values, QZULong32 *version,
                                               QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzGetMultipleEntries", form, version)) {
    return Fail(status, "Element qzGetMultipleEntries is missing for this GetMultipleEntries Request.");
  }
  // Read into a local list even when the caller does not want the ids, because the positions of
  // the value lists depend on them. The guard releases the list on each way out.
  QZEntryIdListList ids = {0, nullptr};
  struct Release {
    QZEntryIdListList *ids;
    ~Release() { FreeQZEntryIdListList(ids, 0); }
  } release{&ids};
  if (!buildEntryIDListListFromXML(doc, &ids)) {
    return Fail(status, "Element EntryId is missing for this GetMultipleEntries Document.");
  }
  if (fieldIds != nullptr && !buildInternalIdListFromXML(doc, fieldIds)) {
    return Fail(status, "Element fieldIds is missing for this GetMultipleEntries Document.");
  }
  if (values != nullptr) {
    // One value list per asked-for entry, each at the position of the id
    // its `entry` names: an entry that did not exist leaves an empty list
    // and does not move the others.
    values->numItems = 0;
    // There is at least one id here, since the lookup fails when no `entryId` exists, so a null
    // result means no memory.
    values->fieldValueListList =
        static_cast<QZFieldValueList *>(std::calloc(ids.numItems, sizeof(QZFieldValueList)));
    if (values->fieldValueListList == nullptr) return Fail(status, kFieldsNotProper);
    values->numItems = ids.numItems;
    // The cursors below are not enough on their own: an entry without an id takes a position
    // without moving any cursor.
    std::vector<bool> filled(ids.numItems, false);
    // The positions of each id text, in order; a position filled already
    // is passed over when its text comes again.
    std::unordered_map<std::string, std::vector<QZULong32>> positions;
    for (QZULong32 k = 0; k < ids.numItems; ++k) {
      std::string joined;
      buildEntryIDListToString(&ids.entryIdListList[k], joined);
      // Ids asked for twice keep both positions. A, B, A gives A the positions 0 and 2 and B the
      // position 1.
      positions[joined].push_back(k);
    }
    std::unordered_map<std::string, size_t> taken;
    std::vector<DOMNode *> entries = Elements(doc, "entry");
    QZULong32 next = 0;
    for (XMLSize_t i = 0; i < entries.size(); ++i) {
      // One past the last position stands for "no place found" and stays unless a branch below
      // finds one.
      QZULong32 position = ids.numItems;
      std::string text;
      if (AttributeText(entries[i], "id", text)) {
        auto found = positions.find(text);
        if (found != positions.end()) {
          // Starts at 0 for a new text and moves forward only, so repeated ids are not searched
          // from the start again. With A, B, A asked for, an entry without id takes 0; an entry A
          // then passes over 0 and takes 2, and another A finds none left.
          size_t &cursor = taken[text];
          while (cursor < found->second.size() && filled[found->second[cursor]]) ++cursor;
          if (cursor < found->second.size()) position = found->second[cursor];
        }
      } else {
        // An entry without an id follows the one placed before it, or takes position 0 when it is
        // the first.
        position = next;
      }
      // Reached by an id that was not asked for, an id that comes more often than it was asked
      // for, and an entry without id behind the last position.
      if (position >= ids.numItems) {
        return Fail(status, "Element entry names an entry that is not asked for in this GetMultipleEntries Document.");
      }
      filled[position] = true;
      next = position + 1;
      if (!buildFieldValueListFromXML(Children(entries[i]),
                                      &values->fieldValueListList[position])) {
        return Fail(status, kFieldsNotProper);
      }
    }
  }
  // Handed over only once all else has succeeded, so a failed read leaves entryIds untouched.
  if (entryIds != nullptr) {
    *entryIds = ids;
    // Emptying the local list passes the ownership on; otherwise the guard would release the ids
    // that the caller now holds.
    ids = {0, nullptr};
  }
  return 0;
}

// Same course as pullGetListEntryWithFieldsFromXML, but the entries come from `entryList` elements
// and carry a short description instead of field values.
int CQZXMLEntry::pullGetListEntryFromXML(DOMDocument *doc, char *form,
                                         QZQualifierStruct *qualifier,
                                         QZEntryListFieldList *listFields, QZSortList *sortList,
                                         QZULong32 *firstRetrieve, QZULong32 *maxRetrieve,
                                         QZEntryListList *entries, QZULong32 *numMatches,
                                         QZULong32 *version, QZStatusList *status) {
  if (!getSchemaNameDocVersionFromXML(doc, "qzGetListEntry", form, version)) {
    return Fail(status, "Element qzGetListEntry is missing for this GetListEntry Request.");
  }
  int rc = PullListRequest(*this, doc, "getListEntryRequest", "getListEntryReply", qualifier,
                           listFields, sortList, firstRetrieve, maxRetrieve, numMatches, status);
  if (rc != 0) return rc;
  if (entries != nullptr && !buildEntryListListFromXML(doc, entries)) {
    return Fail(status, "Could not build the QZEntryListList from XML document.");
  }
  return 0;
}
