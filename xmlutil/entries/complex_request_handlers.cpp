/*
 * The get-request and options handlers of parse modes 3 and 4. Element and
 * attribute names are taken as written: a prefixed name is no known name.
 */
#include "entries/complex_request_handlers.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <xercesc/util/XMLString.hpp>

#include "base/qz_messages.h"
#include "core/local_text.h"
#include "entries/entry_document.h"

XERCES_CPP_NAMESPACE_USE

namespace {

std::string Local(const XMLCh *wide) {
  char *bytes = qz::xml::Transcode(wide);
  std::string text = bytes != nullptr ? bytes : "";
  XMLString::release(&bytes);
  return text;
}

void CopyName(char *to, const std::string &text) {
  size_t length = text.size() < QZ_MAX_NAME_SIZE ? text.size() : QZ_MAX_NAME_SIZE;
  std::memcpy(to, text.data(), length);
  to[length] = '\0';
}

bool Is(char **name, const char *wanted) {
  return name != nullptr && *name != nullptr && std::strcmp(*name, wanted) == 0;
}

constexpr QZULong32 kGrowth = 10;

/* The option elements, in the order of their numbers (1..7). */
const char *const kOptionElements[] = {"qzOptions", "getOptions", "setOptions", "maxReturnEntries",
                                       "startAtEntry", "type", "documentType"};

}  // namespace

void QZXMLComplexEntryGetInHandler::Init(QZComplexEntryGetIn *record, int *callerFlag) {
  currentTag = 0;
  std::memset(static_cast<void *>(record), 0, sizeof(*record));
  target = current = record;
  flag = callerFlag;
  top = -1;
}

void QZXMLComplexEntryGetInHandler::AddFieldId(QZInternalIdList *list, QZInternalId id) {
  if (list->numItems % kGrowth == 0) {
    auto *grown = static_cast<QZInternalId *>(
        std::realloc(list->internalIdList, (list->numItems + kGrowth) * sizeof(QZInternalId)));
    if (grown == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    list->internalIdList = grown;
  }
  list->internalIdList[list->numItems++] = id;
}

QZComplexEntryGetIn *QZXMLComplexEntryGetInHandler::GetNewComplexChildNode(QZComplexEntryGetIn *record) {
  QZComplexEntryGetInList &children = record->childList;
  if (children.numItems % kGrowth == 0) {
    auto *grown = static_cast<QZComplexEntryGetIn *>(std::realloc(
        children.complexEntryGetInList, (children.numItems + kGrowth) * sizeof(QZComplexEntryGetIn)));
    if (grown == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    children.complexEntryGetInList = grown;
  }
  QZComplexEntryGetIn *child = &children.complexEntryGetInList[children.numItems++];
  std::memset(static_cast<void *>(child), 0, sizeof(*child));
  return child;
}

void QZXMLComplexEntryGetInHandler::StartElement(int tag, const Attributes *attributes) {
  currentTag = tag;
  if (Is(currentElementName, "formMapping")) {
    if (top >= 0) current = GetNewComplexChildNode(current);
    // Records nested deeper than the stack holds are refused, not overrun.
    if (top + 1 >= kStackSize) ThrowUnexpectedElement();
    stack[++top] = current;
    return;
  }
  struct NameMember {
    const char *element;
    char *member;
  } const names[] = {{"qzDocMapping", current->docMappingName}, {"portName", current->portName},
                     {"operation", current->operation},         {"inputMapping", current->inputMapping},
                     {"outputMapping", current->outputMapping}};
  for (const NameMember &row : names) {
    if (!Is(currentElementName, row.element)) continue;
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      if (Local(attributes->getQName(i)) == "name") CopyName(row.member, Local(attributes->getValue(i)));
    }
    return;
  }
  if (Is(currentElementName, "form")) {
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      std::string name = Local(attributes->getQName(i));
      std::string value = Local(attributes->getValue(i));
      if (name == "formName") {
        CopyName(current->formName, value);
      } else if (name == "primaryKeyId") {
        current->primaryKeyId = static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(value));
      } else if (name == "distinguishingKeyId") {
        current->distinguishingKeyId = static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(value));
      } else if (name == "foreignKeyId") {
        current->foreignKeyId = static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(value));
      } else if (name == "mapType") {
        current->mapType = static_cast<QZULong32>(GetEnumValue(ENUM_COMPLEX_MAP_TYPE, &value[0], documentLocator));
      } else {
        char *text = &name[0];
        throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, &text, documentLocator);
      }
    }
    return;
  }
  if (Is(currentElementName, "fieldMapping")) {
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      std::string name = Local(attributes->getQName(i));
      if (name == "qzFieldId") {
        AddFieldId(&current->fieldIdList,
                   static_cast<QZInternalId>(qz::xml::entries::UnsignedNumber(Local(attributes->getValue(i)))));
      } else if (name != "qzFieldPart" && name != "dataType" && name != "defaultAttachName") {
        char *text = &name[0];
        throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, &text, documentLocator);
      }
    }
    return;
  }
  if (Is(currentElementName, "element")) {
    long long number = -1;
    bool mark = false;
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
      std::string name = Local(attributes->getQName(i));
      std::string value = Local(attributes->getValue(i));
      if (name == "minOccurs") {
        if (flag != nullptr && mark) {
          *flag = static_cast<int>(qz::xml::entries::UnsignedNumber(value));
        } else {
          number = qz::xml::entries::UnsignedNumber(value);
        }
      } else if (name == "name" && value == "getListValues") {
        if (number >= 0 && flag != nullptr) {
          *flag = static_cast<int>(number);
        } else {
          mark = true;
        }
      }
    }
  }
}

void QZXMLComplexEntryGetInHandler::EndElement(int) {
  if (Is(currentElementName, "formMapping") && top >= 0) {
    --top;
    if (top >= 0) current = stack[top];
  }
  currentTag = 0;
}

void QZXMLComplexEntryGetInHandler::PostProcess(int) {
  if (Is(currentElementName, "qzDocMapping")) handlerStack->Pop();
}

void QZXMLComplexEntryOptionsHandler::Init(QZComplexEntryOptions *options) {
  currentTag = 0;
  open = 0;
  std::memset(static_cast<void *>(options), 0, sizeof(*options));
  target = options;
}

int QZXMLComplexEntryOptionsHandler::Known() const {
  for (int i = 0; i < 7; ++i) {
    if (Is(currentElementName, kOptionElements[i])) return i + 1;
  }
  return 0;
}

void QZXMLComplexEntryOptionsHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  open = Known();
  if (open == 0) ThrowUnexpectedElement();
}

void QZXMLComplexEntryOptionsHandler::Characters(char *text, unsigned int count) {
  if (open == 0) return;
  std::string piece(text, count);
  switch (open) {
    case 4: target->maxReturnEntries = qz::xml::entries::SignedNumber(piece); break;
    case 5: target->startAtEntry = qz::xml::entries::SignedNumber(piece); break;
    case 6:
      if (piece == "setAll") target->setType = QZ_COMPLEX_SET_ALL;
      if (piece == "setFirst") target->setType = QZ_COMPLEX_SET_FIRST;
      break;
    case 7:
      if (piece == "full") target->documentType = QZ_COMPLEX_DOC_FULL;
      if (piece == "partial") target->documentType = QZ_COMPLEX_DOC_PARTIAL;
      break;
    default: break;
  }
}

void QZXMLComplexEntryOptionsHandler::EndElement(int) {
  currentTag = 0;
  bool known = Known() != 0;
  open = 0;
  if (!known) ThrowUnexpectedElement();
}

void QZXMLComplexEntryOptionsHandler::PostProcess(int) {
  if (Is(currentElementName, "qzOptions")) handlerStack->Pop();
}
