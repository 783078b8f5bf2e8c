/*
 * The 44 keyword lists: one generated {type, tag id, keyword, value} table
 * serves both directions, keyword to value for the readers and value to
 * keyword for the writers.
 */
#include <cstring>

#include "core/handler_utils.h"
#include "core/tag_hash.h"

namespace {

struct KeywordRow {
  int type;
  int tag;
  const char *keyword;
  int value;
};

const KeywordRow kKeywords[] = {
#define QZ_KEYWORD(type, tag, keyword, value) {type, tag, keyword, value},
#include "xmlutil/keyword_table.def"
#undef QZ_KEYWORD
};
constexpr int kKeywordRows = static_cast<int>(sizeof(kKeywords) / sizeof(kKeywords[0]));

/* The rows of each type: the generated table keeps each type together. */
struct TypeIndex {
  int first[kQZXMLKeywordListCount + 1];
  int end[kQZXMLKeywordListCount + 1];
  TypeIndex() : first{}, end{} {
    for (int i = kKeywordRows - 1; i >= 0; --i) first[kKeywords[i].type] = i;
    for (int i = 0; i < kKeywordRows; ++i) end[kKeywords[i].type] = i + 1;
  }
};

const TypeIndex &Index() {
  static const TypeIndex index;
  return index;
}

}  // namespace

int QZXMLHandlerUtils::GetEnumValue(ENUM_VALUE_TYPE type, char *keyword, const Locator **locator) {
  int tag = gTagHash.Get(keyword);
  int t = static_cast<int>(type);
  if (tag >= 0 && t >= 1 && t <= kQZXMLKeywordListCount) {
    const TypeIndex &index = Index();
    for (int i = index.first[t]; i < index.end[t]; ++i) {
      if (kKeywords[i].tag == tag) return kKeywords[i].value;
    }
  }
  throw QZXMLException(QZ_MSG_XML_UNKNOWN_KEYWORD, locator);
}

int QZXMLHandlerUtils::GetEnumMask(ENUM_VALUE_TYPE type, const char *text,
                                   const Locator **locator) {
  int mask = 0;
  if (text == nullptr || *text == '\0') return 0;
  char word[256];
  for (const char *start = text;;) {
    const char *blank = std::strchr(start, ' ');
    size_t length = blank != nullptr ? static_cast<size_t>(blank - start) : std::strlen(start);
    // No keyword is that long; a longer word cannot be one.
    if (length >= sizeof(word)) throw QZXMLException(QZ_MSG_XML_UNKNOWN_KEYWORD, locator);
    std::memcpy(word, start, length);
    word[length] = '\0';
    mask |= GetEnumValue(type, word, locator);
    if (blank == nullptr) break;
    start = blank + 1;
  }
  return mask;
}

const char *QZXMLHandlerUtils::GetEnumKeyword(ENUM_VALUE_TYPE type, int value) {
  int t = static_cast<int>(type);
  if (t < 1 || t > kQZXMLKeywordListCount) return nullptr;
  const TypeIndex &index = Index();
  for (int i = index.first[t]; i < index.end[t]; ++i) {
    if (kKeywords[i].value == value) return kKeywords[i].keyword;
  }
  return nullptr;
}

const char *QZXMLHandlerUtils::GetEnumKeyword(ENUM_VALUE_TYPE type, int value,
                                              const char *firstOfPart, const char *endOfPart) {
  int t = static_cast<int>(type);
  if (t < 1 || t > kQZXMLKeywordListCount || firstOfPart == nullptr) return nullptr;
  const TypeIndex &index = Index();
  int i = index.first[t];
  while (i < index.end[t] && std::strcmp(kKeywords[i].keyword, firstOfPart) != 0) ++i;
  for (; i < index.end[t]; ++i) {
    if (endOfPart != nullptr && std::strcmp(kKeywords[i].keyword, endOfPart) == 0) break;
    if (kKeywords[i].value == value) return kKeywords[i].keyword;
  }
  return nullptr;
}
