/*
 * The conversions of element texts and the shared reader machinery.
 */
#include "readers/reader_base.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cctype>
#include <string>
#include <cstring>

#include <xercesc/util/XMLString.hpp>

#include "core/local_text.h"
#include "core/numeric_locale.h"
#include "core/tag_hash.h"
#include "crypto/password_protect.h"
#include "runtime/codeset.h"

// Turns element text into typed struct members and holds the event handling that part readers
// share. Characters events append to a slot, which in a table-driven reader belongs to a
// TextTable. Store later passes the slot's text to StoreText, which picks a conversion by the row
// and writes at the row's offset into the target. Numbers out of range or followed by other text
// end in a QZXMLException. Slots keep their text after a Store, so a reader has to empty them
// before the next item collects its own.
XERCES_CPP_NAMESPACE_USE

namespace qz::xml {

namespace {

// An empty string counts as blank too. The cast matters because isspace is undefined for the
// negative values that bytes above 127 have where char is signed.
bool Blank(const char *text) {
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  return *text == '\0';
}

[[noreturn]] void BadNumber(const Locator **locator) {
  throw QZXMLException(QZ_MSG_XML_TEXT_NOT_ALLOWED, locator);
}

/* The whole text as a signed 64-bit number; 0 when it holds no number;
 * refused when it holds more than a number or overflows. strtoll reads
 * digits the same in every locale. */
long long WholeNumber(const char *text, const Locator **locator) {
  if (text == nullptr) return 0;
  // Most texts are a few digits, perhaps signed, and nothing else: read
  // here; 18 digits cannot overflow. Anything else goes to strtoll.
  const char *p = text + (*text == '-');
  long long digits = 0;
  int count = 0;
  for (; count < 18 && static_cast<unsigned>(p[count] - '0') <= 9; ++count) {
    digits = digits * 10 + (p[count] - '0');
  }
  // For "-42" p stands past the sign, digits is 42 and the result is -42. A lone "-" has count 0
  // and goes on to strtoll, which finds no number, so it gives 0.
  if (count > 0 && p[count] == '\0') return p == text ? digits : -digits;
  if (Blank(text)) return 0;
  // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
  // refuse a good number.
  errno = 0;
  char *end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (end == text) return 0;  // no number at all: 0, as documents had it
  while (*end != '\0' && std::isspace(static_cast<unsigned char>(*end))) ++end;
  // Blanks around the number are accepted, so " 12 " gives 12, while "12a" stops at the "a" and is
  // refused.
  if (errno == ERANGE || *end != '\0') BadNumber(locator);
  return value;
}

}  // namespace

int32_t ReadInt32(const char *text, const Locator **locator) {
  long long value = WholeNumber(text, locator);
  // The range is checked on the 64-bit value, before the cast could fold it: 2147483648 is refused
  // instead of becoming negative.
  if (value < INT32_MIN || value > INT32_MAX) BadNumber(locator);
  return static_cast<int32_t>(value);
}

uint32_t ReadUInt32(const char *text, const Locator **locator) {
  long long value = WholeNumber(text, locator);
  if (value < 0 || value > UINT32_MAX) BadNumber(locator);
  return static_cast<uint32_t>(value);
}

// With first 1 and last 7, "1 3" sets bits 0 and 2 and returns 5. The text must not be null, and
// last - first must stay below 32 for the shift to be defined. A number given twice sets its bit
// once.
uint32_t ReadNumberMask(const char *text, uint32_t first, uint32_t last, const Locator **locator) {
  uint32_t mask = 0;
  if (*text == '\0') return 0;
  for (const char *p = text;; ++p) {
    const char *end = std::strchr(p, ' ');
    std::string word(p, end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p));
    bool digits = !word.empty();
    // Checking each character keeps out signs and words such as "abc", which ReadUInt32 alone
    // would accept or read as 0.
    for (char c : word) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    uint32_t number = digits ? ReadUInt32(word.c_str(), locator) : 0;
    if (!digits || number < first || number > last) BadNumber(locator);
    mask |= 1u << (number - first);
    if (end == nullptr) break;
    // p is left on the blank and the loop's ++p steps over it. After a trailing blank the next
    // word is therefore empty and is refused.
    p = end;
  }
  return mask;
}

uint32_t ReadWord32(const char *text, const Locator **locator) {
  long long value = WholeNumber(text, locator);
  // "-1" and "4294967295" both pass and give the same 32 bits, 0xFFFFFFFF.
  if (value < INT32_MIN || value > UINT32_MAX) BadNumber(locator);
  return static_cast<uint32_t>(value);
}

double ReadReal(const char *text, const Locator **locator) {
  // Only null or blank text becomes 0 here; other text that ParseCDouble rejects is refused,
  // unlike the whole-number readers, which take "abc" as 0.
  if (text == nullptr || Blank(text)) return 0.0;
  double value = 0.0;
  if (!ParseCDouble(text, &value)) BadNumber(locator);
  return value;
}

void ReadName(char *to, size_t size, const char *text) {
  // The zero fill also supplies the terminator for the short path below, which copies i bytes
  // without one.
  std::memset(to, 0, size);
  if (text == nullptr || size == 0) return;
  // An ASCII name that fits (most names) needs no cut.
  for (size_t i = 0; i < size; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\0') {
      std::memcpy(to, text, i);
      return;
    }
    // A byte from 0x80 up may belong to a multibyte character, so the cut is left to mbstrlcpy. A
    // name with no terminator within size bytes leaves the loop and goes the same way.
    if (c >= 0x80) break;
  }
  mbstrlcpy(to, text, size);
}

char *ReadOwnedText(const char *text) {
  char *copy = strdup(text != nullptr ? text : "");
  if (copy == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  return copy;
}

void ReplaceOwnedText(char **member, const char *text) {
  // The copy is made before the old text is freed, so a failed allocation leaves the member as it
  // was, and text may even point into the old value. The member must be null or a heap pointer
  // beforehand.
  char *copy = ReadOwnedText(text);
  std::free(*member);
  *member = copy;
}

QZTimestamp ReadDateTime(const char *text) {
  int seconds = 0;
  QZXMLHandlerUtils::ConvertISOTimeToUnixTime(text != nullptr ? text : "", &seconds);
  return seconds;
}

void ReadBase64(const char *text, unsigned char **bytes, QZULong32 *count) {
  unsigned char *decoded = nullptr;
  QZULong32 length = 0;
  int rc = DecodeBase64(text != nullptr ? text : "", &decoded, &length);
  // A decoding error leaves before *bytes and *count are touched, so the old block and its length
  // still match.
  if (rc != 0) throw QZXMLException(rc);
  std::free(*bytes);
  *bytes = decoded;
  *count = length;
}

// Builds a direct index from tag to row. Rows with tags 10, 12, 10 give firstTag 10 and rowOfTag
// {0, -1, 1}. An empty table keeps rowOfTag empty, so Find answers -1 for each tag. Row numbers
// are held as int16_t, which limits the size of a table.
TextTable::TextTable(const TextRow *rowTable, size_t rowCount)
    : rows(rowTable), count(rowCount), slots(rowCount), touched(rowCount, 0) {
  touchedRows.reserve(rowCount);
  if (count == 0) return;
  int last = rows[0].tag;
  firstTag = rows[0].tag;
  for (size_t i = 0; i < count; ++i) {
    firstTag = std::min(firstTag, rows[i].tag);
    last = std::max(last, rows[i].tag);
  }
  rowOfTag.assign(static_cast<size_t>(last - firstTag + 1), -1);
  // The first row of a tag is the one found, as a search from the top finds it.
  for (size_t i = count; i-- > 0;) {
    rowOfTag[static_cast<size_t>(rows[i].tag - firstTag)] = static_cast<int16_t>(i);
  }
}

// Slot calls this only for a row not yet marked, so a row is listed once and touchedRows stays
// within the capacity reserved by the constructor.
QZGNString &TextTable::Touch(size_t row) {
  std::unique_ptr<QZGNString> &slot = slots[row];
  if (!slot) slot = std::make_unique<QZGNString>(QZGN_BLOCK_SMALL);
  touched[row] = 1;
  touchedRows.push_back(static_cast<int16_t>(row));
  return *slot;
}

void TextTable::EmptyAll() {
  for (int16_t row : touchedRows) {
    // The string object stays allocated for the next use; only its text goes.
    slots[static_cast<size_t>(row)]->Empty();
    touched[static_cast<size_t>(row)] = 0;
  }
  touchedRows.clear();
}

void TextTable::EmptyRows(int first, int end) {
  size_t kept = 0;
  for (int16_t row : touchedRows) {
    if (row >= first && row < end) {
      slots[static_cast<size_t>(row)]->Empty();
      touched[static_cast<size_t>(row)] = 0;
    } else {
      // Rows outside the range are moved forward in place. kept never passes the read position, so
      // no unread entry is overwritten.
      touchedRows[kept++] = row;
    }
  }
  touchedRows.resize(kept);
}

void TextTable::Store(int row, void *target, const Locator **locator) {
  std::unique_ptr<QZGNString> &slot = slots[static_cast<size_t>(row)];
  // A row whose slot was never made converts as "": a number becomes 0 and a kText member gets an
  // owned empty string, not null.
  StoreText(rows[static_cast<size_t>(row)], slot ? static_cast<const char *>(*slot) : "", target, locator);
}

// The target must be the struct that the row's offset was taken from. Its kText members must be
// null or owned, since the old pointer is freed.
void StoreText(const TextRow &r, const char *text, void *target, const Locator **locator) {
  char *member = static_cast<char *>(target) + r.offset;
  switch (r.conv) {
    case Conv::kInt: {
      int32_t value = ReadInt32(text, locator);
      std::memcpy(member, &value, sizeof(value));
      break;
    }
    case Conv::kUInt: {
      uint32_t value = ReadUInt32(text, locator);
      std::memcpy(member, &value, sizeof(value));
      break;
    }
    case Conv::kWord: {
      uint32_t value = ReadWord32(text, locator);
      std::memcpy(member, &value, sizeof(value));
      break;
    }
    case Conv::kReal: {
      double value = ReadReal(text, locator);
      std::memcpy(member, &value, sizeof(value));
      break;
    }
    case Conv::kName: ReadName(member, sizeof(QZNameType), text); break;
    case Conv::kServerName: ReadName(member, sizeof(QZServerNameType), text); break;
    case Conv::kLocale: ReadName(member, sizeof(QZLocaleType), text); break;
    // For this conversion kind holds the array's size in bytes, not a keyword list.
    case Conv::kChars: ReadName(member, static_cast<size_t>(r.kind), text); break;
    case Conv::kText: ReplaceOwnedText(reinterpret_cast<char **>(member), text); break;
    case Conv::kKeyword: {
      int32_t value = QZXMLHandlerUtils::GetEnumValue(static_cast<ENUM_VALUE_TYPE>(r.kind), const_cast<char *>(text),
                                                      locator);
      std::memcpy(member, &value, sizeof(value));
      break;
    }
    case Conv::kFlag:
      *reinterpret_cast<QZBoolean *>(member) = static_cast<QZBoolean>(
          QZXMLHandlerUtils::GetEnumValue(ENUM_BOOLEAN, const_cast<char *>(text), locator));
      break;
    case Conv::kDateTime: {
      QZTimestamp value = ReadDateTime(text);
      std::memcpy(member, &value, sizeof(value));
      break;
    }
    case Conv::kNone: break;
  }
}

}  // namespace qz::xml

void QZXMLPartReader::PostProcess(int tag) {
  // Gives control back to the reader below on the stack, and only at the reader's own element;
  // popping at an inner element would end it too early.
  if (IsOwnElement(tag)) handlerStack->Pop();
}

void QZXMLPartReader::Characters(char *text, unsigned int count) {
  // Tag 0 means that no element is collecting text, as after an end element, so the text is
  // dropped.
  if (currentTag == 0) return;
  QZGNString *slot = TextSlot(currentTag);
  if (slot != nullptr) {
    qz::xml::AppendText(slot, text, count);
  } else if (!IgnoresText(currentTag)) {
    ThrowTextNotAllowed();
  }
}

void QZXMLPartReader::RefuseAttribute(const XMLCh *name) const {
  char *text = qz::xml::Transcode(name);
  // The exception is built while the transcoded name still exists, and the name is released before
  // the throw, which would otherwise leak it.
  QZXMLException error(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE, text, documentLocator);
  XMLString::release(&text);
  throw error;
}

void QZXMLPartReader::TakeAttributes(const Attributes *attributes, const int *tags,
                                     QZGNString **slots, size_t count) const {
  if (attributes == nullptr) return;
  for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
    int tag = QZXMLTagOfName(attributes->getQName(i));
    size_t k = 0;
    while (k < count && tags[k] != tag) ++k;
    // An unlisted attribute ends the parse here; values taken before it stay in their slots.
    if (k == count) RefuseAttribute(attributes->getQName(i));
    const XMLCh *value = attributes->getValue(i);
    // The value is appended at once because takenValue is reused for the next attribute. Slots
    // must be empty beforehand or the old text stays in front.
    if (value != nullptr) *slots[k] += takenValue.Convert(value);
  }
}
