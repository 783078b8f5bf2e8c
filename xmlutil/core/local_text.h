/*
 * Texts in the local code page: the code page written documents declare
 * (the Windows name of the process's code set) is the one every name and
 * value is converted to and from, in the writer and in the readers alike,
 * so a document read back gives the caller the bytes written.
 *
 * LocalText makes such texts without an allocation per event: ASCII text
 * (every element name of the tag table, most document text) is copied
 * byte for byte, anything else is converted. The result lives in the
 * caller's reusable buffer.
 */
#ifndef QZXML_CORE_LOCAL_TEXT_H
#define QZXML_CORE_LOCAL_TEXT_H

#include <xercesc/util/XMLString.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace qz::xml {

/* The encoding written documents declare: the Windows name of the
 * process's code set, UTF-8 when it has none. */
std::string DeclaredEncoding();

/* A DOM string as a NUL-terminated text in the local code page, and back;
 * a null text gives null. Both are released with XMLString::release, as
 * the reader's own conversions are. Characters the code page lacks become
 * its substitution character. */
char *Transcode(const XMLCh *text);
XMLCh *Transcode(const char *text);

class LocalText {
 public:
  /* The text of `length` characters (or up to its NUL when length is
   * npos) in the local code page; valid until the next call. */
  char *Convert(const XMLCh *text, size_t length = std::string::npos);
  /* The same for ASCII text only: null when the text holds anything else. */
  char *Ascii(const XMLCh *text, size_t length);

 private:
  std::vector<char> bytes;
};

}  // namespace qz::xml

#endif
