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
  applicationName.Empty();
}

void QZXMLRootHandler::PreProcess(int tag) {
  for (int i = 0; i < kQZXMLObjectKindCount; ++i) {
    if (kQZXMLObjectKinds[i].tag != tag) continue;
    QZXMLObjectList *node = GenNewObjectNode();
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
 * reader that fills it, whose Init comes next (zeroing the largest kind's
 * room for every object would cost more than reading most objects). */
QZXMLObjectList *QZXMLRootHandler::GenNewObjectNode() {
  auto clearHead = [](QZXMLObjectList *node) {
    node->type = 0;
    std::memset(node->applicationName, 0, sizeof(node->applicationName));
    node->index = nullptr;
  };
  if (tail != nullptr && tail->type == 0) {
    clearHead(tail);
    return tail;
  }
  auto *node = static_cast<QZXMLObjectList *>(std::malloc(sizeof(QZXMLObjectList)));
  if (node == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  clearHead(node);
  node->next = nullptr;
  if (tail != nullptr) {
    tail->next = node;
  } else {
    *listHead = node;
  }
  tail = node;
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
  tail = nullptr;
  for (QZXMLObjectList *node = *listHead; node != nullptr; node = node->next) tail = node;
  // The document is whole: its objects are found by kind and name from now on.
  IndexQZXMLObjectList(*listHead);
}
