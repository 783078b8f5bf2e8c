/*
 * The body of an image definition: its texts, history, properties, time
 * and the image bytes as one base64 text.
 */
#include <cstdio>
#include <cstdlib>

#include "writer/definition_builders.h"
#include "writer/element_builders.h"
#include "crypto/password_protect.h"
#include "core/iso_format.h"

using qz::xml::AppendElement;
using qz::xml::AppendTextElement;

namespace {

bool Given(const char *text) { return text != nullptr && *text != '\0'; }

void TextIfGiven(DOMDocument &document, DOMElement &parent, const char *name, const char *text) {
  if (Given(text)) AppendTextElement(document, parent, name, text);
}

}  // namespace

// The first nonzero code from the history, property or base64 step ends the build, and what was
// appended before it stays under image, so a caller that gets a failure holds a partial element.
// document and image are dereferenced untested and must not be null; any other argument may be
// null, which leaves its element out.
extern "C" int CreateImageNode(DOMDocument *document, DOMElement *image, const char *name,
                               const char *imageType, const char *description, const char *owner,
                               const char *lastChanged, const char *helpText,
                               const char *changeDiary, const QZPropList *properties,
                               const char *checksum, const QZTimestamp *modified,
                               const QZImageDataStruct *content) {
  TextIfGiven(*document, *image, "imageName", name);
  TextIfGiven(*document, *image, "imageType", imageType);
  TextIfGiven(*document, *image, "description", description);
  TextIfGiven(*document, *image, "owner", owner);
  TextIfGiven(*document, *image, "lastModifiedBy", lastChanged);
  TextIfGiven(*document, *image, "helpText", helpText);
  // An empty diary counts as none here, so it gets no changeHistory element.
  if (Given(changeDiary)) {
    DOMElement *history = AppendElement(*document, *image, "changeHistory");
    int rc = CreateChangeHistoryNode(*document, *history, changeDiary);
    if (rc != 0) return rc;
  }
  // A null list, a null array and a count of zero all mean no properties; testing first keeps an
  // empty objectProperties out of the document.
  if (properties != nullptr && properties->propList != nullptr && properties->numItems != 0) {
    DOMElement *list = AppendElement(*document, *image, "objectProperties");
    int rc = CreatePropertyListNode(*document, *list, properties);
    if (rc != 0) return rc;
  }
  TextIfGiven(*document, *image, "imageChecksum", checksum);
  if (modified != nullptr) {
    char iso[325];
    FormatQZTimestampToISODateTime(*modified, sizeof(iso), iso);
    AppendTextElement(*document, *image, "modifiedDate", iso);
  }
  if (content != nullptr) {
    char size[16];
    // This is the number of raw bytes, not the length of the text below: 3 bytes give an imageSize
    // of 3 but 4 base64 characters.
    std::snprintf(size, sizeof(size), "%u", static_cast<unsigned>(content->numItems));
    AppendTextElement(*document, *image, "imageSize", size);
    char *encoded = nullptr;
    int rc = EncodeBase64(content->bytes, content->numItems, &encoded);
    if (rc != 0) return rc;
    AppendTextElement(*document, *image, "imageContent", encoded);
    // The encoded text is this function's to release once the encoder has succeeded.
    std::free(encoded);
  }
  return 0;
}
