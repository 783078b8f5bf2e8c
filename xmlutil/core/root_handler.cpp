/*
 * The root handler: object nodes, application blocks and the clean-up of
 * nodes left unused by objects that were not requested.
 */
#include "core/root_handler.h"

#include <cstdlib>
#include <cstring>

#include <xercesc/util/XMLString.hpp>

#include "core/tag_hash.h"

XERCES_CPP_NAMESPACE_USE

QZXMLRootHandler::QZXMLRootHandler(QZXMLHandlerInfo *info) : QZXMLBaseHandler(info), readers{} {
  dropsLooseText = true;  // see Characters
  for (int i = 0; i < kQZXMLObjectKindCount; ++i) {
    readers[i] = kQZXMLObjectKinds[i].create(info, kQZXMLObjectKinds[i].type);
  }
}

QZXMLRootHandler::~QZXMLRootHandler() {
  for (QZXMLObjectReader *reader : readers) delete reader;
}

void QZXMLRootHandler::Init(QZXMLObjectList **head) {
  currentTag = 0;
  listHead = head;
  *listHead = nullptr;
  tail = nullptr;
  tailLink = nullptr;
  tailRoom = 0;
  applicationName.Empty();
}

void QZXMLRootHandler::PreProcess(int tag) {
  for (int i = 0; i < kQZXMLObjectKindCount; ++i) {
    if (kQZXMLObjectKinds[i].tag != tag) continue;
    QZXMLObjectList *node = GenNewObjectNode(kQZXMLObjectKinds[i].type);
    std::strncpy(node->applicationName, applicationName, sizeof(node->applicationName) - 1);
    readers[i]->Init(&node->record, &node->type, &node->applicationName);
    handlerStack->Push(readers[i]);
    return;
  }
}

void QZXMLRootHandler::StartElement(int tag, const Attributes *attributes) {
  currentTag = tag;
  if (tag == QZTAG_root) return;
  if (tag != QZTAG_application) ThrowUnexpectedElement();
  for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
    char *name = attributeText.Convert(attributes->getQName(i));
    if (gTagHash.Get(name) != QZTAG_name) {
      throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name, documentLocator);
    }
    char *value = attributeText.Convert(attributes->getValue(i));
    if (std::strlen(value) > QZ_MAX_NAME_SIZE) {
      // A node keeps 254 characters: a longer block name could not be told
      // from another one that shares its first 254.
      throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, const_cast<char *>("name"),
                           documentLocator);
    }
    applicationName.Empty();
    applicationName += value;
  }
}

bool QZXMLRootHandler::DropsTextOf(int tag) {
  return tag == QZTAG_application || tag == QZTAG_root;
}

void QZXMLRootHandler::Characters(char *, unsigned int) {
  if (currentTag != 0 && currentTag != QZTAG_application && currentTag != QZTAG_root) {
    ThrowTextNotAllowed();
  }
}

void QZXMLRootHandler::EndElement(int tag) {
  if (tag == QZTAG_application) {
    applicationName.Empty();
  } else if (tag == QZTAG_root) {
    DestroyUnusedNodes();
  } else {
    ThrowUnexpectedElement();
  }
  currentTag = 0;
}

void QZXMLRootHandler::PostProcess(int tag) {
  if (tag == QZTAG_root) handlerStack->Pop();
}

/* The node's own members are zeroed here; its record is zeroed by the
 * reader that fills it, whose Init comes next. A node holds its kind's
 * record only: a form needs three times the room of a filter, a lock block
 * a seventieth, and a document of ten thousand filters would otherwise
 * allocate and clear the largest kind's room ten thousand times. */
QZXMLObjectList *QZXMLRootHandler::GenNewObjectNode(QZULong32 type) {
  size_t room = QZXMLRecordSize(type);
  QZXMLObjectList *node = nullptr;
  if (tail != nullptr && tail->type == 0) {
    // The last object was not requested: its node is taken again.
    node = tail;
    if (tailRoom < room) {
      node = static_cast<QZXMLObjectList *>(std::realloc(tail, QZXMLNodeSize(type)));
      if (node == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      *tailLink = node;
    }
  } else {
    node = static_cast<QZXMLObjectList *>(std::malloc(QZXMLNodeSize(type)));
    if (node == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    tailLink = tail != nullptr ? &tail->next : listHead;
    *tailLink = node;
    node->next = nullptr;
  }
  if (node != tail || tailRoom < room) tailRoom = room;
  tail = node;
  node->type = 0;
  std::memset(node->applicationName, 0, sizeof(node->applicationName));
  node->index = nullptr;
  return node;
}

void QZXMLRootHandler::DestroyUnusedNodes() {
  if (listHead == nullptr || *listHead == nullptr) return;
  QZXMLObjectList **link = listHead;
  while (*link != nullptr) {
    QZXMLObjectList *node = *link;
    if (node->type == 0) {
      *link = node->next;
      std::free(node);
    } else {
      link = &node->next;
    }
  }
  // No node is taken again after the end of the root element.
  tail = nullptr;
  tailLink = nullptr;
  tailRoom = 0;
  // The document is whole: its objects are found by kind and name from now on.
  IndexQZXMLObjectList(*listHead);
}
