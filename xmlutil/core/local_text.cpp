/*
 * LocalText: the ASCII fast path and the transcoder for everything else.
 */
#include "core/local_text.h"

#include "core/xml_common.h"

XERCES_CPP_NAMESPACE_USE

namespace qz::xml {

char *LocalText::Ascii(const XMLCh *text, size_t length) {
  // Two simple loops the compiler vectorises: is it all ASCII, then copy.
  XMLCh all = 0;
  for (size_t i = 0; i < length; ++i) all |= text[i];
  if (all >= 0x80) return nullptr;
  if (bytes.size() < length + 1) bytes.resize(length + 1);
  char *out = bytes.data();
  for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>(text[i]);
  out[length] = '\0';
  return out;
}

char *LocalText::Convert(const XMLCh *text, size_t length) {
  if (text == nullptr) text = u"";
  if (length == std::string::npos) length = XMLString::stringLen(text);
  if (char *ascii = Ascii(text, length)) return ascii;
  // A multibyte code page needs at most three bytes per 16-bit character.
  wide.assign(text, text + length);
  wide.push_back(0);
  bytes.resize(3 * length + 1);
  if (!XMLString::transcode(wide.data(), bytes.data(), 3 * length)) bytes[0] = '\0';
  bytes[3 * length] = '\0';
  return bytes.data();
}

}  // namespace qz::xml
