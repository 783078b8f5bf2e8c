/*
 * LocalText and the conversions to and from the local code page, through
 * one ICU converter per thread for the declared encoding.
 */
#include "core/local_text.h"

#include <cstring>

#include <xercesc/util/PlatformUtils.hpp>

#include "core/xml_common.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/icu_loader.h"

XERCES_CPP_NAMESPACE_USE

using qz::runtime::Icu;
using qz::runtime::IcuFunctions;

namespace qz::xml {

std::string DeclaredEncoding() {
  char charset[80] = {};
  SetCharset(charset, mbGetLocaleCodeSet());
  MapToWindowsCharsetName(charset);
  return charset[0] != '\0' ? charset : "UTF-8";
}

namespace {

/* The calling thread's converter for the declared encoding, opened again
 * when that encoding changes (a caller that sets the native code set). */
class Converter {
 public:
  ~Converter() {
    if (converter != nullptr) Icu()->ucnv_close(converter);
  }
  /* Null without ICU. */
  UConverter *Get(const IcuFunctions *icu) {
    if (icu == nullptr) return nullptr;
    std::string wanted = DeclaredEncoding();
    if (converter != nullptr && wanted == name) return converter;
    if (converter != nullptr) icu->ucnv_close(converter);
    UErrorCode error = U_ZERO_ERROR;
    converter = icu->ucnv_open(wanted.c_str(), &error);
    if (U_FAILURE(error)) {
      // A name ICU does not know: UTF-8, the encoding declared for none.
      error = U_ZERO_ERROR;
      converter = icu->ucnv_open("UTF-8", &error);
      if (U_FAILURE(error)) converter = nullptr;
    }
    name = wanted;
    return converter;
  }

 private:
  UConverter *converter = nullptr;
  std::string name;
};

thread_local Converter tConverter;

bool IsAscii(const XMLCh *text, size_t length) {
  XMLCh all = 0;
  for (size_t i = 0; i < length; ++i) all |= text[i];
  return all < 0x80;
}

/* Converts `length` characters into the buffer `make` gives for a size. */
template <typename Make>
char *FromDom(const XMLCh *text, size_t length, Make make) {
  if (IsAscii(text, length)) {
    char *out = make(length + 1);
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<char>(text[i]);
    out[length] = '\0';
    return out;
  }
  const IcuFunctions *icu = Icu();
  UConverter *converter = tConverter.Get(icu);
  if (converter == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  size_t most = UCNV_GET_MAX_BYTES_FOR_STRING(length, icu->ucnv_getMaxCharSize(converter));
  if (most > static_cast<size_t>(INT32_MAX) - 1) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  char *out = make(most + 1);
  UErrorCode error = U_ZERO_ERROR;
  icu->ucnv_resetFromUnicode(converter);
  int32_t written = icu->ucnv_fromUChars(converter, out, static_cast<int32_t>(most + 1),
                                         reinterpret_cast<const UChar *>(text),
                                         static_cast<int32_t>(length), &error);
  if (U_FAILURE(error)) written = 0;
  out[written] = '\0';
  return out;
}

}  // namespace

char *Transcode(const XMLCh *text) {
  if (text == nullptr) return nullptr;
  return FromDom(text, XMLString::stringLen(text), [](size_t size) {
    return static_cast<char *>(XMLPlatformUtils::fgMemoryManager->allocate(size));
  });
}

XMLCh *Transcode(const char *text) {
  if (text == nullptr) return nullptr;
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(INT32_MAX) / 2 - 1) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  bool ascii = true;
  for (size_t i = 0; i < length && ascii; ++i) ascii = static_cast<unsigned char>(text[i]) < 0x80;
  // A byte gives at most two 16-bit characters (four-byte characters of
  // GB 18030 give a surrogate pair), ASCII exactly one.
  size_t most = ascii ? length : 2 * length;
  auto *out = static_cast<XMLCh *>(
      XMLPlatformUtils::fgMemoryManager->allocate((most + 1) * sizeof(XMLCh)));
  if (ascii) {
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<XMLCh>(text[i]);
    out[length] = 0;
    return out;
  }
  const IcuFunctions *icu = Icu();
  UConverter *converter = tConverter.Get(icu);
  int32_t written = 0;
  if (converter != nullptr) {
    UErrorCode error = U_ZERO_ERROR;
    icu->ucnv_resetToUnicode(converter);
    written = icu->ucnv_toUChars(converter, reinterpret_cast<UChar *>(out),
                                 static_cast<int32_t>(most + 1), text,
                                 static_cast<int32_t>(length), &error);
    if (U_FAILURE(error)) written = 0;
  }
  out[written] = 0;
  return out;
}

char *LocalText::Ascii(const XMLCh *text, size_t length) {
  // One simple loop the compiler vectorises: copy, and see whether it was
  // all ASCII (most texts are a few characters of white space between tags).
  if (bytes.size() < length + 1) bytes.resize(length + 1);
  char *out = bytes.data();
  XMLCh all = 0;
  for (size_t i = 0; i < length; ++i) {
    all |= text[i];
    out[i] = static_cast<char>(text[i]);
  }
  if (all >= 0x80) return nullptr;
  out[length] = '\0';
  return out;
}

char *LocalText::Convert(const XMLCh *text, size_t length) {
  if (text == nullptr) text = u"";
  if (length == std::string::npos) length = XMLString::stringLen(text);
  return FromDom(text, length, [this](size_t size) {
    if (bytes.size() < size) bytes.resize(size);
    return bytes.data();
  });
}

}  // namespace qz::xml
