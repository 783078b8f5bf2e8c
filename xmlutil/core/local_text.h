/*
 * Texts of the reader in the local code page, made without an allocation
 * per event: ASCII text (every element name of the tag table, most
 * document text) is copied byte for byte, anything else goes through the
 * reader's transcoder. The result lives in the caller's reusable buffer.
 */
#ifndef QZXML_CORE_LOCAL_TEXT_H
#define QZXML_CORE_LOCAL_TEXT_H

#include <xercesc/util/XMLString.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace qz::xml {

class LocalText {
 public:
  /* The text of `length` characters (or up to its NUL when length is
   * npos) in the local code page; valid until the next call. */
  char *Convert(const XMLCh *text, size_t length = std::string::npos);
  /* The same for ASCII text only: null when the text holds anything else. */
  char *Ascii(const XMLCh *text, size_t length);

 private:
  std::vector<char> bytes;
  std::vector<XMLCh> wide;
};

}  // namespace qz::xml

#endif
