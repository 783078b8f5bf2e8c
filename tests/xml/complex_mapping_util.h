/*
 * The field lists GenComplexEntryFieldMapping is given, and two forms'
 * mappings it wrote joined into one: the child form's mapping nested inside
 * the parent's entry.
 */
#ifndef QZ_TESTS_XML_COMPLEX_MAPPING_UTIL_H
#define QZ_TESTS_XML_COMPLEX_MAPPING_UTIL_H

#include <cstring>
#include <string>
#include <vector>

#include "qzapi.h"

namespace xmltest {

struct MappedField {
  QZInternalId id;
  const char *name;
  QZULong32 type;
};

/* The field descriptions of `fields`, zeroed apart from id, name and type;
 * `list` points into `infos`. */
struct MappedFieldList {
  explicit MappedFieldList(const std::vector<MappedField> &fields) : infos(fields.size()) {
    for (size_t i = 0; i < fields.size(); ++i) {
      std::memset(&infos[i], 0, sizeof(infos[i]));
      infos[i].fieldId = fields[i].id;
      std::strncpy(infos[i].fieldName, fields[i].name, sizeof(infos[i].fieldName) - 1);
      infos[i].dataType = fields[i].type;
    }
    list = {static_cast<QZULong32>(infos.size()), infos.data()};
  }
  std::vector<QZFieldInfoStruct> infos;
  QZFieldInfoList list;
};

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
