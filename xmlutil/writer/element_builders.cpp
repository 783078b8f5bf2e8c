/*
 * The common element builders: text and base64 elements, file content,
 * support files, object lists, properties, permissions and the change
 * history, with the writer's hexadecimal text.
 */
#include "writer/element_builders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_alloc.h"
#include "crypto/password_protect.h"
#include "core/iso_format.h"

// Turns API structures, files and raw bytes into DOM elements under a parent the caller supplies.
// The small helpers create an element, attach it and give it text or attributes; the exported
// builders loop over a list or a file and call them for each item. Null lists and a null diary
// write nothing and succeed. Builders that can fail midway leave the elements already appended in
// place. The last two functions work without the DOM: one measures an open file, the other makes
// hexadecimal text.
XERCES_CPP_NAMESPACE_USE

namespace qz::xml {

// The document owns the new element, so callers use the returned pointer to fill it and never free
// it.
DOMElement *AppendElement(DOMDocument &document, DOMElement &parent, const char *name) {
  DOMElement *element = document.createElement(DOMStr(name));
  parent.appendChild(element);
  return element;
}

// A null value becomes an empty attribute; the attribute is not left out.
void SetAttribute(DOMElement &element, const char *name, const char *value) {
  element.setAttribute(DOMStr(name), DOMStr(value != nullptr ? value : ""));
}

DOMElement *AppendTextElement(DOMDocument &document, DOMElement &parent, const char *name,
                              const char *text) {
  DOMElement *element = AppendElement(document, parent, name);
  element->appendChild(document.createTextNode(DOMStr(text != nullptr ? text : "")));
  return element;
}

}  // namespace qz::xml

using qz::xml::AppendElement;
using qz::xml::AppendTextElement;
using qz::xml::SetAttribute;

namespace {

constexpr char kDiaryField = '\x04';
constexpr char kDiaryEnd = '\x03';
constexpr long kLargestContent = 0x7FFFFFFFL;
constexpr size_t kSmallestChunk = 1024;

// Returns the caller's buffer, which must outlive the use of the text. Sixteen characters are
// enough for any 32-bit number: "-2147483648" takes 11 and the terminator.
const char *Decimal(char (&buffer)[16], long long value) {
  std::snprintf(buffer, sizeof(buffer), "%lld", value);
  return buffer;
}

// Any value but 1 and 2, including 0, becomes "none".
const char *PermissionKeyword(QZULong32 value, const char *one, const char *two) {
  return value == 1 ? one : value == 2 ? two : "none";
}

}  // namespace

extern "C" {

// Null or empty text gives an element with no text node at all, whereas AppendTextElement adds an
// empty one. The attribute is optional and is left out when its name is null.
int CreateNodeWithTextValue(DOMDocument &document, DOMElement &parent, const char *name,
                            const char *text, const char *attributeName,
                            const char *attributeValue) {
  DOMElement *element = document.createElement(qz::xml::DOMStr(name));
  if (attributeName != nullptr) SetAttribute(*element, attributeName, attributeValue);
  if (text != nullptr && *text != '\0') {
    element->appendChild(document.createTextNode(qz::xml::DOMStr(text)));
  }
  parent.appendChild(element);
  return 0;
}

int CreateNodeWithEncodedTextValue(DOMDocument &document, DOMElement &parent, const char *name,
                                   const unsigned char *bytes, unsigned int count,
                                   const char *attributeName, const char *attributeValue) {
  // No bytes means no element, unlike empty text in CreateNodeWithTextValue.
  if (count == 0) return 0;
  char *encoded = nullptr;
  if (EncodeBase64(bytes, count, &encoded) != 0 || encoded == nullptr) return 0;
  CreateNodeWithTextValue(document, parent, name, encoded, attributeName, attributeValue);
  std::free(encoded);
  return 0;
}

// Writes the file as one or more sibling elements of the same name, each with the same attribute.
// An empty file adds none and succeeds; a file that can't be opened or measured gives the
// cannot-read message.
int CreateFileContentNode(DOMDocument &document, DOMElement &parent, const char *name,
                          const char *path, const char *attributeName,
                          const char *attributeValue) {
  QZFILE *file = QZfopen(path != nullptr ? path : "", "r");
  if (file == nullptr) return QZ_MSG_CANNOT_READ_FILE;
  // Closes the file on every return below. It is declared after the null check, so it always holds
  // an open file.
  struct Close {
    QZFILE *file;
    ~Close() { QZfclose(file); }
  } close{file};
  long size = GetFileContentSize(file);
  if (size < 0 || size > kLargestContent) return QZ_MSG_CANNOT_READ_FILE;
  if (size == 0) return 0;
  // One buffer for the whole file when memory allows, else halves of it.
  // A chunk short of the whole file holds a multiple of three bytes, so
  // that only the last element ends in padding and the texts of all the
  // elements joined decode to the file's bytes.
  size_t chunk = static_cast<size_t>(size);
  unsigned char *buffer = nullptr;
  // Each failed allocation halves the chunk and rounds it down to a multiple of three: 10000
  // becomes 5000, then 4998, and the file is written as 4998, 4998 and 4 bytes. The loop gives up
  // once a chunk of 1024 bytes or less can't be had.
  while ((buffer = static_cast<unsigned char *>(qz::Malloc(chunk + 1))) == nullptr) {
    if (chunk <= kSmallestChunk) return QZ_MSG_ALLOCATION_FAILED;
    chunk /= 2;
    chunk -= chunk % 3;
  }
  long total = 0;
  while (total < size) {
    size_t got = 0;
    // One read may return less than asked for, so reading goes on until the chunk is full or
    // nothing more comes. Encoding a half-filled chunk would put padding in the middle of the
    // joined text.
    for (size_t read = 1; got < chunk && read != 0; got += read) {
      read = QZfread(buffer + got, 1, chunk - got, file);
    }
    // Ends the loop when the file yields fewer bytes than were measured; otherwise total would
    // never reach size.
    if (got == 0) break;
    CreateNodeWithEncodedTextValue(document, parent, name, buffer, static_cast<unsigned int>(got),
                                   attributeName, attributeValue);
    total += static_cast<long>(got);
  }
  std::free(buffer);
  return 0;
}

// Fills the given element itself and adds no wrapper. Content is encoded last, so when encoding
// fails the type, ID and any date are already in place.
int CreateSupportFileNode(DOMDocument &document, DOMElement &supportFile, unsigned int fileType,
                          int fileId, const unsigned char *content, unsigned int count,
                          QZTimestamp modified) {
  // Only the two types the reader knows have a keyword; any other type
  // is written as "none", which reads back as a plain support file.
  AppendTextElement(document, supportFile, "fileType", fileType == 1 ? "externalReport" : "none");
  char number[16];
  AppendTextElement(document, supportFile, "fileID", Decimal(number, fileId));
  // The modification time, when the file has one, so that it reads back.
  if (modified != 0) {
    char iso[325];
    FormatQZTimestampToISODateTime(modified, sizeof(iso), iso);
    AppendTextElement(document, supportFile, "modifiedDate", iso);
  }
  char *encoded = nullptr;
  int rc = EncodeBase64(content, count, &encoded);
  if (rc != 0) return rc;
  AppendTextElement(document, supportFile, "content", encoded);
  std::free(encoded);
  return 0;
}

int CreateObjectInfoListNode(DOMDocument &document, DOMElement &parent,
                             const QZObjectInfoList *objects) {
  if (objects == nullptr) return 0;
  for (QZULong32 i = 0; i < objects->numItems; ++i) {
    const QZObjectInfoStruct &object = objects->objectInfoList[i];
    DOMElement *element = AppendElement(document, parent, "object");
    char number[16];
    // The type is written as a signed number, so one with the top bit set comes out negative.
    SetAttribute(*element, "type", Decimal(number, static_cast<int32_t>(object.type)));
    // The comparison is with the whole value, flag included: a bare 0x0C gets no subType.
    if (object.type == (XML_ITEM_FLAG | 0x0C)) {
      SetAttribute(*element, "subType", Decimal(number, static_cast<int32_t>(object.subType)));
    }
    SetAttribute(*element, "name", object.name);
  }
  return 0;
}

int CreatePropertyListNode(DOMDocument &document, DOMElement &parent,
                           const QZPropList *properties) {
  if (properties == nullptr) return 0;
  for (QZULong32 i = 0; i < properties->numItems; ++i) {
    const QZPropStruct &property = properties->propList[i];
    DOMElement *element = AppendElement(document, parent, "property");
    // The value element is attached before the tag, so it comes first in each property. If the
    // value fails, the property stays without its tag and the remaining ones are not written.
    DOMElement *value = AppendElement(document, *element, "value");
    int rc = CreateValueNode(document, *value, &property.value,
                             static_cast<unsigned char>(IsL10nVUITagPrintingEnabled(property.prop)));
    if (rc != 0) return rc;
    char number[16];
    AppendTextElement(document, *element, "tag", Decimal(number, static_cast<int32_t>(property.prop)));
  }
  return 0;
}

int CreateModifyPermissionListNode(DOMDocument &document, DOMElement &parent,
                                   const QZPermissionList *permissions) {
  if (permissions == nullptr) return 0;
  for (QZULong32 i = 0; i < permissions->numItems; ++i) {
    const QZPermissionStruct &permission = permissions->permissionList[i];
    DOMElement *element = AppendElement(document, parent, "modifyPermission");
    char number[16];
    AppendTextElement(document, *element, "groupID", Decimal(number, permission.groupId));
    // For example, 1 gives "readOnly", 2 "readWrite" and 0 "none".
    AppendTextElement(document, *element, "modifyRights",
                      PermissionKeyword(permission.permissions, "readOnly", "readWrite"));
  }
  return 0;
}

int CreateViewPermissionNode(DOMDocument &document, DOMElement &parent,
                             const QZPermissionList *permissions) {
  if (permissions == nullptr) return 0;
  for (QZULong32 i = 0; i < permissions->numItems; ++i) {
    const QZPermissionStruct &permission = permissions->permissionList[i];
    DOMElement *element = AppendElement(document, parent, "viewPermission");
    char number[16];
    AppendTextElement(document, *element, "groupID", Decimal(number, permission.groupId));
    // The same numbers as for modify rights, but 1 means "visible" and 2 "hidden".
    AppendTextElement(document, *element, "viewRights",
                      PermissionKeyword(permission.permissions, "visible", "hidden"));
  }
  return 0;
}

// Each diary entry is time, 0x04, user, 0x04, text, 0x03, with the time in decimal digits. The
// cursor moves past one separator at a time, and each entry becomes a changeEntry with two
// attributes and an entry child.
int CreateChangeHistoryNode(DOMDocument &document, DOMElement &parent, const char *changeDiary) {
  if (changeDiary == nullptr) return 0;
  const char *cursor = changeDiary;
  std::string piece;
  while (*cursor != '\0') {
    const char *timeEnd = std::strchr(cursor, kDiaryField);
    // With no field separator left there is no further entry, so the loop ends and the result is
    // 0.
    if (timeEnd == nullptr) break;
    piece.assign(cursor, timeEnd);
    DOMElement *entry = AppendElement(document, parent, "changeEntry");
    char iso[64];
    FormatQZTimestampToISODateTime(std::atoi(piece.c_str()), sizeof(iso), iso);
    SetAttribute(*entry, "modifiedDate", iso);
    cursor = timeEnd + 1;
    const char *userEnd = std::strchr(cursor, kDiaryField);
    // Once a time has been read, the user and text must follow. The changeEntry is already
    // attached when this fails.
    if (userEnd == nullptr) return QZ_MSG_DIARY_TEXT_MALFORMED;
    piece.assign(cursor, userEnd);
    SetAttribute(*entry, "userName", piece.c_str());
    cursor = userEnd + 1;
    const char *textEnd = std::strchr(cursor, kDiaryEnd);
    if (textEnd == nullptr) return QZ_MSG_DIARY_TEXT_MALFORMED;
    piece.assign(cursor, textEnd);
    AppendTextElement(document, *entry, "entry", piece.c_str());
    cursor = textEnd + 1;
  }
  return 0;
}

int IsL10nVUITagPrintingEnabled(QZULong32) { return 0; }

}  // extern "C"

// The position is saved and put back, so the caller can read on from where it was. The result is
// the offset of the file's end, not the number of bytes left to read.
long GetFileContentSize(QZFILE *file) {
  long start = QZftell(file);  // -1 for a size beyond a long: refused
  QZfseek(file, 0, SEEK_END);
  long end = QZftell(file);
  QZfseek(file, start, SEEK_SET);
  return end;
}

// On success the caller owns the text. As an example, the bytes 00 41 61 FF become "!A61~": 0x41
// stands for itself, while 0x61 is the letter a, a hexadecimal digit, and so is spelled out.
int ConvertToHexFormat(const unsigned char *bytes, unsigned int count, char **text) {
  *text = nullptr;
  if (bytes == nullptr || count == 0) return 0;
  // Two characters per byte is the upper limit, since many bytes take just one; the extra byte
  // holds the terminator.
  char *out = static_cast<char *>(qz::Malloc(2 * static_cast<size_t>(count) + 1));
  if (out == nullptr) return QZ_MSG_ALLOCATION_FAILED;
  char *o = out;
  for (unsigned int i = 0; i < count; ++i) {
    unsigned char b = bytes[i];
    if (b == 0x00) {
      *o++ = '!';
    } else if (b == 0xFF) {
      *o++ = '~';
    } else if ((b >= 0x25 && b <= 0x2F) || (b >= 0x3A && b <= 0x60) || (b >= 0x67 && b <= 0x7D)) {
      *o++ = static_cast<char>(b);
    } else {
      // The size 3 covers two digits and a terminator, which the next character overwrites.
      // Digits, a to f, "!" and "~" come here too, as they would be mistaken for codes.
      o += std::snprintf(o, 3, "%02x", b);
    }
  }
  *o = '\0';
  *text = out;
  return 0;
}
