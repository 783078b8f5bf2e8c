/*
 * The 44 keyword lists: one generated {type, tag id, keyword, value} table
 * serves both directions, keyword to value for the readers and value to
 * keyword for the writers.
 */
#include <cstring>

#include "core/handler_utils.h"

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

/* The reading direction in one open-addressed table keyed by list and
 * keyword (the generator makes every keyword the name of its row's tag):
 * the first row of a list with that keyword gives the value. The key looks
 * at the length and a few bytes only; a slot is taken by a full compare. */
class KeywordLookup {
 public:
  KeywordLookup() : slots{} {
    for (const KeywordRow &row : kKeywords) Insert(row.type, row.keyword, row.value);
  }

  /* The value of `keyword` in list `type`, or false when it has none. */
  bool Find(int type, const char *keyword, int *value) const {
    size_t length = std::strlen(keyword);
    for (size_t at = Key(type, keyword, length);; at = (at + 1) % kSlots) {
      const Slot &slot = slots[at];
      if (slot.name == nullptr) return false;
      if (slot.type == type && slot.length == length &&
          std::memcmp(slot.name, keyword, length) == 0) {
        *value = slot.value;
        return true;
      }
    }
  }

 private:
  static constexpr size_t kSlots = 1024;  // well over twice the rows
  struct Slot {
    const char *name;
    size_t length;
    int type;
    int value;
  };

  static size_t Key(int type, const char *name, size_t length) {
    if (length == 0) return static_cast<size_t>(type) % kSlots;
    auto byte = [name](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
    return (static_cast<size_t>(type) * 613 + length * 97 + byte(0) * 31 + byte(length / 2) * 7 +
            byte(length - 1)) % kSlots;
  }

  void Insert(int type, const char *name, int value) {
    size_t length = std::strlen(name);
    size_t at = Key(type, name, length);
    for (; slots[at].name != nullptr; at = (at + 1) % kSlots) {
      // A later row with the same keyword is never reached by a reader.
      if (slots[at].type == type && std::strcmp(slots[at].name, name) == 0) return;
    }
    slots[at] = Slot{name, length, type, value};
  }

  Slot slots[kSlots];
};

const KeywordLookup &Lookup() {
  static const KeywordLookup lookup;
  return lookup;
}

}  // namespace

int QZXMLHandlerUtils::GetEnumValue(ENUM_VALUE_TYPE type, char *keyword, const Locator **locator) {
  int t = static_cast<int>(type);
  int value = 0;
  if (keyword != nullptr && t >= 1 && t <= kQZXMLKeywordListCount &&
      Lookup().Find(t, keyword, &value)) {
    return value;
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
