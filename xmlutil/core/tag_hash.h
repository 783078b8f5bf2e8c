/*
 * The tag table of definitions documents and its hash.
 *
 * Every element, attribute, keyword and XML Schema type name the library
 * knows has a fixed tag id (xmlElementTags, generated from tag_names.txt).
 * The document parser, the handlers and the keyword lists work on ids only;
 * gTagHash turns a name into its id. It is built when the library is loaded
 * and read-only afterwards, so any thread may look names up.
 */
#ifndef QZXML_CORE_TAG_HASH_H
#define QZXML_CORE_TAG_HASH_H

#include <cstdint>

#include "core/xml_common.h"

struct QZXMLTag {
  const char *name;
  int id;
};

/* The 752 names with their ids, then the terminator {nullptr, -1}. */
extern const QZXMLTag xmlElementTags[];
constexpr int kQZXMLTagCount = 752;

/* Tag ids by name: QZTAG_<name> ("_" for other characters than letters and
 * digits). */
enum QZXMLTagId {
#define QZ_TAG(id, name, ident) QZTAG_##ident = id,
#include "xmlutil/tag_table.def"
#undef QZ_TAG
};

class QZ_EXPORT QZXMLTagHash {
 public:
  struct ChainNode {
    const char *name;
    int id;
    ChainNode *next;
  };

  QZXMLTagHash();
  ~QZXMLTagHash();
  QZXMLTagHash(const QZXMLTagHash &) = delete;
  QZXMLTagHash &operator=(const QZXMLTagHash &) = delete;

  void Initialize();
  static int GetHashKey(const char *name);
  void Insert(const char *name, int id);
  /* The id of the name, or -1 when it is not in the table. */
  int Get(const char *name) const;
  /* The same for a name whose byte sum is known. */
  int Get(const char *name, uint32_t byteSum) const;

  /* Test hook: the chain head of a bucket. */
  const ChainNode *Bucket(int key) const { return buckets[key]; }

 private:
  ChainNode *buckets[QZXML_TAG_HASHTABLE_SIZE];
};

QZ_EXPORT extern QZXMLTagHash gTagHash;

/* The id of a name given as the parser's text (an attribute's), or -1 when
 * it is not in the table; every name of the table is short ASCII, so no
 * conversion is made. */
inline int QZXMLTagOfName(const XMLCh *name) {
  char text[64];
  size_t i = 0;
  uint32_t sum = 0;
  for (; name[i] != 0; ++i) {
    if (i + 1 >= sizeof(text) || name[i] >= 0x80) return -1;
    text[i] = static_cast<char>(name[i]);
    sum += static_cast<unsigned char>(text[i]);
  }
  text[i] = '\0';
  return gTagHash.Get(text, sum);
}

#endif
