/*
 * The top-level reader base.
 */
#include "readers/top_reader.h"

#include <xercesc/util/XMLString.hpp>

#include "core/local_text.h"
#include "core/tag_hash.h"

// Reads one top-level object into a record that the caller supplies, and drops the object if its
// name was not requested. Init binds the record and must run before any event. Text then collects
// in the table's slots, and each end element stores its row into the record. Once the name is
// known to be unwanted, skip silences the start, text and end handlers until PostProcess releases
// what was read.
XERCES_CPP_NAMESPACE_USE

QZXMLTopLevelReader::QZXMLTopLevelReader(QZXMLHandlerInfo *info, QZULong32 objectKind, int tag,
                                         const qz::xml::TextRow *rowTable, size_t rowCount,
                                         int nameRowIndex, long versionOffset)
    : QZXMLObjectReader(info),
      kind(objectKind),
      objectTag(tag),
      table(rowTable, rowCount),
      rows(rowTable),
      nameRow(nameRowIndex),
      docVersionOffset(versionOffset) {
  dropsLooseText = true;  // see Characters
}

void QZXMLTopLevelReader::Init(QZXMLObjectRecord *record, QZULong32 *type,
                               char (*application)[255]) {
  currentTag = 0;
  // Drops what an earlier, perhaps interrupted, object left in the reader before the new record is
  // bound.
  CleanReferences();
  // The node holds this kind's record only.
  std::memset(record, 0, QZXMLRecordSize(kind));
  target = record;
  nodeType = type;
  *nodeType = kind;
  applicationName = application;
  skip = false;
  objectOpen = false;
  Reset();
}

void QZXMLTopLevelReader::PreProcess(int tag) { StartChild(tag); }

void QZXMLTopLevelReader::TakeObjectAttributes(const Attributes *attributes) {
  if (attributes == nullptr) return;
  for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
    int tag = QZXMLTagOfName(attributes->getQName(i));
    switch (tag) {
      case QZTAG_qzDocVersion: {
        char *value = attributeValue.Convert(attributes->getValue(i));
        QZULong32 version = qz::xml::ReadUInt32(value, documentLocator);
        // A negative offset means that the record has no member for the version; the number is
        // still converted, so a malformed one is refused either way.
        if (docVersionOffset >= 0) {
          std::memcpy(reinterpret_cast<char *>(target) + docVersionOffset, &version,
                      sizeof(version));
        }
        break;
      }
      case QZTAG_version:
      case QZTAG_xmlns:
      case QZTAG_xmlns_xsi:
      case QZTAG_xsi_schemaLocation:
      case QZTAG_xsi_type:
        break;
      default:
        throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE,
                             attributeName.Convert(attributes->getQName(i)), documentLocator);
    }
  }
}

void QZXMLTopLevelReader::StartElement(int tag, const Attributes *attributes) {
  if (skip) return;
  currentTag = tag;
  if (tag == objectTag) {
    // The same element inside the object would start it again over what
    // was read (a menu of another kind over the items read so far).
    if (objectOpen) ThrowUnexpectedElement();
    objectOpen = true;
    table.EmptyAll();
    TakeObjectAttributes(attributes);
    return;
  }
  if (table.Find(tag) >= 0 || TakesOther(tag)) return;
  ThrowUnexpectedElement();
}

void QZXMLTopLevelReader::Characters(char *text, unsigned int count) {
  if (skip || currentTag == 0 || currentTag == objectTag) return;
  QZGNString *slot = table.SlotOf(currentTag);
  // Reached also for an element that TakesOther accepts but the table lacks: such text is refused
  // here.
  if (slot == nullptr) ThrowUnexpectedElement();
  qz::xml::AppendText(slot, text, count);
}

void QZXMLTopLevelReader::EndElement(int tag) {
  if (skip) return;
  int row = table.Find(tag);
  if (tag == objectTag) {
    // Not reached for a skipped object, because the skip test above returns first.
    Complete();
  } else if (row < 0) {
    EndOther(tag);
  } else {
    // The member is stored before the name is tested, so a skipped record already owns data that
    // PostProcess must free.
    table.Store(row, target, documentLocator);
    if (row == nameRow) {
      char *application = applicationName != nullptr ? *applicationName : nullptr;
      // The whole name as given: a request never matches a cut name.
      if (!IsObjectRequested(kind, table.Slot(row), application, *requestedObjects)) skip = true;
    }
  }
  currentTag = 0;
}

void QZXMLTopLevelReader::PostProcess(int tag) {
  if (tag != objectTag) return;
  // The pop happens for skipped objects too; without it this reader would go on receiving the
  // events that follow.
  handlerStack->Pop();
  if (skip) {
    FreeQZXMLRecord(kind, target);
    // Zeroing after the release leaves no stale pointers, so a later release of the whole tree
    // cannot free them again. Type 0 marks the node as holding no object.
    std::memset(target, 0, QZXMLRecordSize(kind));
    *nodeType = 0;
  }
}
