/*
 * Two forms' mappings, each written by GenComplexEntryFieldMapping, joined
 * into one: the child form's mapping nested inside the parent's entry.
 */
#ifndef QZ_TESTS_XML_COMPLEX_MAPPING_UTIL_H
#define QZ_TESTS_XML_COMPLEX_MAPPING_UTIL_H

#include <cstring>
#include <string>

namespace xmltest {

/* `parent` with the form mapping of `child` inserted as the last child of
 * its entry element, that mapping's foreign key set to `foreignKeyId` (the
 * child's field that holds the parent's entry id). */
inline std::string NestFormMapping(std::string parent, const std::string &child,
                                   const std::string &foreignKeyId) {
  size_t from = child.find("<formMapping>");
  size_t to = child.find("</formMapping>") + std::strlen("</formMapping>");
  std::string nested = child.substr(from, to - from);
  const std::string generatedKey = "foreignKeyId=\"1\"";
  nested.replace(nested.find(generatedKey), generatedKey.size(),
                 "foreignKeyId=\"" + foreignKeyId + "\"");
  size_t at = parent.find("</element>\n\t\t\t</formMapping>");
  return parent.insert(at, nested + "\n");
}

}  // namespace xmltest

#endif
