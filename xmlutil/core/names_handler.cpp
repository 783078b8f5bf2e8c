/*
 * The names handler: each object element outside another object is listed
 * with its own name element, its application block, a container's type and
 * the objects of a lock block's "objectList". Elements named like an object
 * inside an object open nothing.
 */
#include "core/names_handler.h"

#include <cstdlib>
#include <cstring>

#include "core/object_readers.h"
#include "core/tag_hash.h"
#include "runtime/codeset.h"

XERCES_CPP_NAMESPACE_USE

namespace {

/* Cut by whole characters, as the object readers cut names. */
void CopyName(char (&to)[QZ_MAX_NAME_SIZE + 1], const char *from) {
  std::memset(to, 0, sizeof(to));
  mbstrlcpy(to, from, sizeof(to));
}

}  // namespace

void QZXMLGetNamesHandler::Init(QZObjectInfoList *objects) {
  currentTag = 0;
  documentDepth = 0;
  CleanReferences();
  target = objects;
  target->numItems = 0;
  target->objectInfoList = nullptr;
  applicationName.Empty();
}

void QZXMLGetNamesHandler::CleanReferences() {
  entries.clear();
  pendingObjects.clear();
  openKind = nullptr;
  objectDepth = 0;
  collectingName = false;
  nameDone = false;
  collectingContainerType = false;
  insideObjectList = false;
  nameText.Empty();
  containerTypeText.Empty();
}

void QZXMLGetNamesHandler::StartElement(int tag, const Attributes *attributes) {
  currentTag = tag;
  ++documentDepth;
  if (openKind == nullptr) {
    if (const QZXMLObjectKindRow *kind = FindQZXMLObjectKind(tag)) {
      openKind = kind;
      objectDepth = 1;
      nameText.Empty();
      containerTypeText.Empty();
      nameDone = false;
    } else if (tag == QZTAG_application) {
      StartApplication(attributes);
    }
    return;
  }
  ++objectDepth;
  // The object's name is its first own name element; a field's stands in
  // its "definition", as the field writer puts it.
  collectingName = tag == openKind->nameTag && !nameDone &&
                   (objectDepth == 2 || (openKind->type == QZXML_KIND_FIELD && objectDepth == 3));
  if (collectingName) nameDepth = objectDepth;
  if (openKind->type == QZXML_KIND_CONTAINER && objectDepth == 2 && tag == QZTAG_containerType) {
    containerTypeText.Empty();
    collectingContainerType = true;
  }
  if (openKind->type == QZXML_KIND_LOCK_BLOCK) {
    if (tag == QZTAG_objectList && objectDepth == 2) {
      insideObjectList = true;
    } else if (tag == QZTAG_object && insideObjectList) {
      AddListedObject(attributes);
    }
  }
}

void QZXMLGetNamesHandler::StartApplication(const Attributes *attributes) {
  for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
    char *name = attributeText.Convert(attributes->getQName(i));
    if (gTagHash.Get(name) != QZTAG_name) {
      throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name, documentLocator);
    }
    char *value = attributeText.Convert(attributes->getValue(i));
    // Refused as the parse refuses it: a longer block name could not be
    // told from another one that shares its first 254 bytes.
    if (std::strlen(value) > QZ_MAX_NAME_SIZE) {
      throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, const_cast<char *>("name"),
                           documentLocator);
    }
    applicationName.Empty();
    applicationName += value;
  }
}

void QZXMLGetNamesHandler::AddListedObject(const Attributes *attributes) {
  QZObjectInfoStruct object;
  std::memset(&object, 0, sizeof(object));
  for (XMLSize_t i = 0; attributes != nullptr && i < attributes->getLength(); ++i) {
    char *name = attributeText.Convert(attributes->getQName(i));
    int which = gTagHash.Get(name);
    if (which != QZTAG_name && which != QZTAG_subType && which != QZTAG_type) {
      throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, name, documentLocator);
    }
    char *value = attributeText.Convert(attributes->getValue(i));
    if (which == QZTAG_name) {
      CopyName(object.name, value);
    } else {
      // Decimal, as written ("%d" of the unsigned kind): wraps like the writer.
      QZULong32 number = static_cast<QZULong32>(std::strtoll(value, nullptr, 10));
      (which == QZTAG_type ? object.type : object.subType) = number;
    }
  }
  CopyName(object.extraName, static_cast<char *>(applicationName));
  pendingObjects.push_back(object);
}

void QZXMLGetNamesHandler::Characters(char *text, unsigned int count) {
  if (collectingName) {
    nameText.AppendChars(text, static_cast<int>(count));
  } else if (collectingContainerType) {
    containerTypeText.AppendChars(text, static_cast<int>(count));
  }
}

void QZXMLGetNamesHandler::EndElement(int tag) {
  currentTag = 0;
  // A document whose own element is an object or a block, not "root", is
  // listed as the parse reads it: when that element ends.
  const bool documentEnds = --documentDepth == 0;
  if (openKind != nullptr) {
    if (collectingName && objectDepth == nameDepth) {
      collectingName = false;
      nameDone = true;
    }
    if (collectingContainerType && objectDepth == 2) collectingContainerType = false;
    if (tag == QZTAG_objectList && objectDepth == 2) insideObjectList = false;
    if (--objectDepth == 0) {
      AddNode();
      openKind = nullptr;
    }
  } else if (tag == QZTAG_application) {
    applicationName.Empty();
  }
  if ((tag == QZTAG_root && openKind == nullptr) || documentEnds) {
    GenStructList();
    CleanReferences();
  }
}

void QZXMLGetNamesHandler::PostProcess(int tag) {
  if (tag == QZTAG_root && openKind == nullptr) handlerStack->Pop();
}

void QZXMLGetNamesHandler::AddNode() {
  Entry entry;
  entry.type = openKind->type;
  entry.subType = 0xFFFFFFFFu;
  entry.name = static_cast<char *>(nameText);
  entry.application = static_cast<char *>(applicationName);
  if (openKind->type == QZXML_KIND_CONTAINER) {
    entry.subType = static_cast<QZULong32>(
        GetEnumValue(ENUM_CONTAINER_TYPE, static_cast<char *>(containerTypeText), documentLocator));
  }
  entry.objects.swap(pendingObjects);
  entries.push_back(std::move(entry));
}

void QZXMLGetNamesHandler::GenStructList() {
  if (target == nullptr || entries.empty()) return;
  auto *list =
      static_cast<QZObjectInfoStruct *>(std::calloc(entries.size(), sizeof(QZObjectInfoStruct)));
  if (list == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry &entry = entries[i];
    list[i].type = entry.type;
    list[i].subType = entry.subType;
    CopyName(list[i].name, entry.name.c_str());
    CopyName(list[i].extraName, entry.application.c_str());
    if (!entry.objects.empty()) {
      size_t bytes = entry.objects.size() * sizeof(QZObjectInfoStruct);
      auto *nested = static_cast<QZObjectInfoStruct *>(std::malloc(bytes));
      if (nested == nullptr) {
        QZObjectInfoList partial = {static_cast<QZULong32>(i), list};
        FreeQZObjectInfoList(&partial, 0);
        throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
      }
      std::memcpy(nested, entry.objects.data(), bytes);
      list[i].childList = {static_cast<QZULong32>(entry.objects.size()), nested};
    }
  }
  FreeQZObjectInfoList(target, 0);
  target->numItems = static_cast<QZULong32>(entries.size());
  target->objectInfoList = list;
  entries.clear();
}
