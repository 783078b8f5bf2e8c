/*
 * The tag table (generated rows) and the chained hash over it: the key of a
 * name is its byte sum modulo 719; each bucket is a chain of nodes pointing
 * at the table's texts.
 */
#include "core/tag_hash.h"

#include <cstdint>
#include <cstring>
#include <new>

const QZXMLTag xmlElementTags[] = {
#define QZ_TAG(id, name, ident) {name, id},
#include "xmlutil/tag_table.def"
#undef QZ_TAG
    {nullptr, -1}};

static_assert(sizeof(xmlElementTags) / sizeof(xmlElementTags[0]) == kQZXMLTagCount + 1,
              "the tag table holds 752 names and the terminator");

QZXMLTagHash gTagHash;

QZXMLTagHash::QZXMLTagHash() : buckets{} { Initialize(); }

QZXMLTagHash::~QZXMLTagHash() {
  for (ChainNode *&head : buckets) {
    while (head != nullptr) {
      ChainNode *next = head->next;
      delete head;
      head = next;
    }
  }
}

void QZXMLTagHash::Initialize() {
  for (const QZXMLTag *tag = xmlElementTags; tag->name != nullptr && tag->id != -1; ++tag) {
    Insert(tag->name, tag->id);
  }
}

int QZXMLTagHash::GetHashKey(const char *name) {
  // Unsigned, so that a very long text wraps instead of overflowing; the
  // table's names sum to at most 2440.
  uint32_t sum = 0;
  for (const unsigned char *p = reinterpret_cast<const unsigned char *>(name); *p != 0; ++p) {
    sum += *p;
  }
  return static_cast<int>(sum % QZXML_TAG_HASHTABLE_SIZE);
}

void QZXMLTagHash::Insert(const char *name, int id) {
  int key = GetHashKey(name);
  buckets[key] = new ChainNode{name, id, buckets[key]};
}

int QZXMLTagHash::Get(const char *name) const {
  if (name == nullptr) return -1;
  return Get(name, static_cast<uint32_t>(GetHashKey(name)));
}

int QZXMLTagHash::Get(const char *name, uint32_t byteSum) const {
  for (const ChainNode *node = buckets[byteSum % QZXML_TAG_HASHTABLE_SIZE]; node != nullptr;
       node = node->next) {
    if (std::strcmp(node->name, name) == 0) return node->id;
  }
  return -1;
}
