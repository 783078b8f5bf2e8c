/*
 * The table of object elements and the name reader that serves every kind
 * whose full reader is not registered.
 */
#include "core/object_readers.h"

#include <cstdlib>
#include <cstring>

#include <xercesc/util/XMLString.hpp>

#include "core/tag_hash.h"
#include "readers/object_kinds.h"

// Maps each object element's tag to its kind, its name tag and the function that makes its reader,
// and implements the reader used by the rows that name MakeNameReader. That reader keeps little
// beyond the document version and the object's name; the other contents pass by unstored. Init has
// to run first, since it supplies the record, the node type and the application block that the
// later calls write or read. After that, depth drives everything: 1 is the object's own element, 2
// its direct children, and back at 0 PostProcess ends the object.
XERCES_CPP_NAMESPACE_USE

namespace {

QZXMLObjectReader *MakeNameReader(QZXMLHandlerInfo *info, QZULong32 type) {
  return new QZXMLObjectNameReader(info, type);
}

}  // namespace

// Views and form data have no name tag of their own: their rows use QZTAG_formName, so such an
// object is known by the name of its form. Each row's type must agree with the cases of StoreName
// and StoreDocVersion, which pick the union member from it.
const QZXMLObjectKindRow kQZXMLObjectKinds[kQZXMLObjectKindCount] = {
    {QZTAG_form, QZXML_KIND_FORM, QZTAG_formName, MakeNameReader},
    {QZTAG_menu, QZXML_KIND_MENU, QZTAG_menuName, MakeNameReader},
    {QZTAG_filter, QZXML_KIND_FILTER, QZTAG_filterName, MakeFilterReader},
    {QZTAG_activeLink, QZXML_KIND_ACTIVE_LINK, QZTAG_activeLinkName, MakeActiveLinkReader},
    {QZTAG_image, QZXML_KIND_IMAGE, QZTAG_imageName, MakeImageReader},
    {QZTAG_escalation, QZXML_KIND_ESCALATION, QZTAG_escalationName, MakeEscalationReader},
    {QZTAG_container, QZXML_KIND_CONTAINER, QZTAG_containerName, MakeNameReader},
    {QZTAG_vui, QZXML_KIND_VUI, QZTAG_formName, MakeVUIReader},
    {QZTAG_distributedMapping, QZXML_KIND_DSO_MAPPING, QZTAG_distributedMappingName, MakeNameReader},
    {QZTAG_distributedPool, QZXML_KIND_DSO_POOL, QZTAG_distributedPoolName, MakeNameReader},
    {QZTAG_field, QZXML_KIND_FIELD, QZTAG_fieldName, MakeFieldReader},
    {QZTAG_formData, QZXML_KIND_FORM_DATA, QZTAG_formName, MakeNameReader},
    {QZTAG_lockBlock, QZXML_KIND_LOCK_BLOCK, QZTAG_lockBlockName, MakeNameReader},
};

// A linear scan that returns a pointer into the static table, so the caller must not free it. A
// null result means that the tag does not open an object.
const QZXMLObjectKindRow *FindQZXMLObjectKind(int tag) {
  for (const QZXMLObjectKindRow &row : kQZXMLObjectKinds) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

// The name tag is looked up by kind, not passed in. For a kind without a row it stays 0.
QZXMLObjectNameReader::QZXMLObjectNameReader(QZXMLHandlerInfo *info, QZULong32 type)
    : QZXMLObjectReader(info), kind(type), nameTag(0) {
  for (const QZXMLObjectKindRow &row : kQZXMLObjectKinds) {
    if (row.type == type) nameTag = row.nameTag;
  }
}

QZXMLObjectNameReader::~QZXMLObjectNameReader() { CleanReferences(); }

void QZXMLObjectNameReader::Init(QZXMLObjectRecord *target, QZULong32 *type,
                                 char (*application)[255]) {
  // Emptying the text first lets one reader serve several objects in turn without carrying over
  // part of an earlier name.
  CleanReferences();
  record = target;
  std::memset(record, 0, sizeof(*record));
  // This must follow the zeroing: -1 means that no encoding was given, and a plain 0 would read as
  // a code set.
  if (kind == QZXML_KIND_LOCK_BLOCK) record->lockBlock.encoding = -1;
  nodeType = type;
  *nodeType = kind;
  applicationName = application;
  depth = 0;
  collectingName = false;
  skipping = false;
  currentTag = 0;
}

void QZXMLObjectNameReader::CleanReferences() { nameText.Empty(); }

void QZXMLObjectNameReader::PreProcess(int) {}

void QZXMLObjectNameReader::StartElement(int tag, const Attributes *attributes) {
  ++depth;
  currentTag = tag;
  // Only the object's own element carries the version that counts; the same attribute on a nested
  // element is ignored. Without the attribute the version stays at the 0 set by Init.
  if (depth == 1 && attributes != nullptr) {
    const XMLCh *value = attributes->getValue(u"qzDocVersion");
    if (value != nullptr) {
      char *text = XMLString::transcode(value);
      StoreDocVersion(static_cast<QZULong32>(std::strtoul(text != nullptr ? text : "0", nullptr, 10)));
      XMLString::release(&text);
    }
  }
  // The depth test keeps a name tag deeper inside the object from replacing the object's own name.
  // For a form, the form element makes depth 1 and its formName child depth 2, so collecting
  // starts there; a formName at depth 3 is passed over.
  collectingName = depth == 2 && tag == nameTag && !skipping;
  if (collectingName) nameText.Empty();
}

void QZXMLObjectNameReader::Characters(char *text, unsigned int) {
  // Appends, because a SAX parser may deliver the text of one element in several pieces.
  if (collectingName) nameText += text;
}

void QZXMLObjectNameReader::EndElement(int) {
  if (collectingName) {
    collectingName = false;
    // The name goes into the record before the request check, because the check reads it back
    // through QZXMLRecordName. An overlong name is therefore compared in its shortened form.
    StoreName(nameText);
    char *application = applicationName != nullptr ? *applicationName : nullptr;
    if (!IsObjectRequested(kind, const_cast<char *>(QZXMLRecordName(kind, *record)), application,
                           *requestedObjects)) {
      // Only marks the object. Its remaining elements still arrive and must keep depth in step, so
      // the release waits for PostProcess.
      skipping = true;
    }
  }
  --depth;
  currentTag = 0;
}

void QZXMLObjectNameReader::PostProcess(int) {
  // EndElement has already lowered depth, so 0 here means that the object's own element has
  // closed; child elements leave at this test.
  if (depth != 0) return;
  handlerStack->Pop();
  if (skipping) {
    // Owned texts such as a lock block's name are released before the zeroing, which would
    // otherwise lose their pointers.
    FreeQZXMLRecord(kind, record);
    std::memset(record, 0, sizeof(*record));
    *nodeType = 0;
  }
  CleanReferences();
}

void QZXMLObjectNameReader::StoreName(const char *name) {
  auto copy = [name](char *to) {
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
    // Longer names are cut to sizeof(QZNameType) - 1 bytes.
    std::strncpy(to, name, sizeof(QZNameType) - 1);
    to[sizeof(QZNameType) - 1] = '\0';
  };
  switch (kind) {
    case QZXML_KIND_FIELD: copy(record->field.field.fieldName); break;
    case QZXML_KIND_MENU: copy(record->menu.name); break;
    case QZXML_KIND_DSO_MAPPING: copy(record->dsoMapping.name); break;
    case QZXML_KIND_DSO_POOL: copy(record->dsoPool.name); break;
    case QZXML_KIND_IMAGE: copy(record->image.name); break;
    case QZXML_KIND_VUI: copy(record->vui.formName); break;
    case QZXML_KIND_FORM_DATA: copy(record->schemaData.formName); break;
    case QZXML_KIND_LOCK_BLOCK:
      // A second name element replaces the first, so the old text is freed. If strdup fails, the
      // member already holds null when the exception leaves, and a later release cannot free the
      // old text twice.
      std::free(record->lockBlock.name);
      record->lockBlock.name = strdup(name);
      if (record->lockBlock.name == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      break;
    // Forms and containers come here. Writing through schema works for both because QZXMLSchema
    // and QZXMLContainer each begin with a QZXMLObjectHead, so the name lies at the same place in
    // the union.
    default: copy(record->schema.head.name); break;
  }
}

void QZXMLObjectNameReader::StoreDocVersion(QZULong32 version) {
  switch (kind) {
    case QZXML_KIND_FIELD: record->field.docVersion = version; break;
    case QZXML_KIND_MENU: record->menu.docVersion = version; break;
    case QZXML_KIND_DSO_MAPPING: record->dsoMapping.docVersion = version; break;
    case QZXML_KIND_DSO_POOL: record->dsoPool.docVersion = version; break;
    case QZXML_KIND_IMAGE: break;  // an image record has no document version
    case QZXML_KIND_VUI: record->vui.docVersion = version; break;
    case QZXML_KIND_FORM_DATA: record->schemaData.docVersion = version; break;
    case QZXML_KIND_LOCK_BLOCK: record->lockBlock.docVersion = version; break;
    default: record->schema.head.docVersion = version; break;
  }
}
