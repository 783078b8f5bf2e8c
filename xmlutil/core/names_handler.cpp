/*
 * The names handler: object elements at any depth outside another object
 * are listed with their "name" child and enclosing application block.
 */
#include "core/names_handler.h"

#include <cstdlib>
#include <cstring>

#include <xercesc/util/XMLString.hpp>

#include "core/object_readers.h"
#include "core/tag_hash.h"

XERCES_CPP_NAMESPACE_USE

void QZXMLGetNamesHandler::Init(QZObjectInfoList *objects) {
  CleanReferences();
  target = objects;
  target->numItems = 0;
  target->objectInfoList = nullptr;
}

void QZXMLGetNamesHandler::CleanReferences() {
  entries.clear();
  application.clear();
  objectDepth = 0;
  collectingName = false;
  nameText.Empty();
}

void QZXMLGetNamesHandler::StartElement(int tag, const Attributes *attributes) {
  if (objectDepth > 0) {
    ++objectDepth;
    collectingName = objectDepth == 2 && tag == QZTAG_name;
    if (collectingName) nameText.Empty();
    return;
  }
  if (const QZXMLObjectKindRow *kind = FindQZXMLObjectKind(tag)) {
    entries.push_back({kind->type, std::string(), application});
    objectDepth = 1;
    return;
  }
  if (tag == QZTAG_application && attributes != nullptr) {
    const XMLCh *value = attributes->getValue(u"name");
    char *text = value != nullptr ? XMLString::transcode(value) : nullptr;
    application = text != nullptr ? text : "";
    XMLString::release(&text);
  }
}

void QZXMLGetNamesHandler::Characters(char *text, unsigned int) {
  if (collectingName) nameText += text;
}

void QZXMLGetNamesHandler::EndElement(int tag) {
  if (objectDepth > 0) {
    if (collectingName) {
      entries.back().name = static_cast<char *>(nameText);
      collectingName = false;
    }
    --objectDepth;
    return;
  }
  if (tag == QZTAG_application) application.clear();
}

void QZXMLGetNamesHandler::Finish() {
  if (target == nullptr || entries.empty()) return;
  auto *list = static_cast<QZObjectInfoStruct *>(std::calloc(entries.size(), sizeof(QZObjectInfoStruct)));
  if (list == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  for (size_t i = 0; i < entries.size(); ++i) {
    list[i].type = entries[i].type;
    std::strncpy(list[i].name, entries[i].name.c_str(), sizeof(list[i].name) - 1);
    std::strncpy(list[i].extraName, entries[i].application.c_str(), sizeof(list[i].extraName) - 1);
  }
  FreeQZObjectInfoList(target, 0);
  target->numItems = static_cast<QZULong32>(entries.size());
  target->objectInfoList = list;
  entries.clear();
}
