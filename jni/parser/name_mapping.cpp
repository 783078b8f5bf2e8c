/*
 * Names between delimiters into field ids and keyword references, keyword
 * references back into names for display, and the status-history
 * reference reader.
 */
#include "runtime/ascii_case.h"
#include "name_mapping.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/qz_alloc.h"
#include "operand_typing.h"
#include "parser_messages.h"
#include "parser_tables.h"

namespace qz::jni {

namespace {

constexpr size_t kLongestName = 4096; /* longer names are left as they are */
constexpr QZULong32 kLabelProperty = 20;

// Reads the half-open range from begin up to end. Each loop checks begin < end first, so a range
// of blanks shrinks to "" without stepping outside it.
std::string Trimmed(const char *begin, const char *end) {
  while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
  return std::string(begin, end);
}

// Nine digits at most, so 999999999 is the largest number and strtoul cannot exceed 32 bits. A
// longer run of digits counts as a name.
bool AllDigits(const std::string &text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    // isdigit is undefined for a negative char, so bytes above 127, as in UTF-8 names, need the
    // cast.
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

/* Replaces the caller's text with a malloc'ed copy of `out`. */
char *Replace(char **text, const std::string &out) {
  char *copy = static_cast<char *>(qz::Malloc(out.size() + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, out.c_str(), out.size() + 1);
  // Freed only after the copy is complete, so a failed allocation leaves the caller's text in
  // place.
  std::free(*text);
  *text = copy;
  // The same pointer as *text, not a second allocation: the caller frees one of them.
  return copy;
}

/* A name that is a status-history reference to `history`: its text in
 * the form 15.index.1 or 15.index.2, or "". */
std::string HistoryReference(const std::string &name, const QZQueryField &history, const QZQueryField *status) {
  // strnlen stops at the end of the array, so a name that fills it without a terminator is not
  // read past.
  size_t nameLength = strnlen(history.fieldName, sizeof history.fieldName);
  size_t prefix = 0;
  // An empty field name would match as a prefix of any name, hence the length check.
  if (nameLength > 0 && name.compare(0, nameLength, history.fieldName, nameLength) == 0) {
    prefix = nameLength;
  } else if (name.compare(0, 2, "15") == 0) {
    prefix = 2;
  } else {
    return "";
  }
  QZULong32 index = 0, userOrTime = 0;
  // The reader insists on a "." after the prefix, so "150.1.1" leaves "0.1.1" and is refused. Its
  // error number is dropped, because here it only means that the name is no reference.
  if (ReadStatusHistoryReference(name.c_str() + prefix, status, &index, &userOrTime) != 0) return "";
  return "15." + std::to_string(index) + "." + std::to_string(userOrTime);
}

}  // namespace

// *userOrTime can already be written when the value part fails, so both outputs count only after a
// return of 0.
int ReadStatusHistoryReference(const char *rest, const QZQueryField *status, QZULong32 *index,
                               QZULong32 *userOrTime) {
  while (*rest == ' ' || *rest == '\t') ++rest;
  if (*rest != '.') return kErrOperandExpected;
  ++rest;
  // Splitting at the last "." lets an alias contain periods: ". Ver. 2 . USER" gives the value
  // "Ver. 2" and the selector "USER". A single "." leaves nothing to split and is malformed.
  const char *last = std::strrchr(rest, '.');
  if (last == nullptr) return kErrOperandExpected;
  std::string value = Trimmed(rest, last);
  std::string which = Trimmed(last + 1, last + std::strlen(last));
  if (qz::runtime::AsciiCaseCompare(which.c_str(), parseOpStrings[kOpUser]) == 0 || which == "1") {
    *userOrTime = QZ_STAT_HISTORY_USER;
  } else if (qz::runtime::AsciiCaseCompare(which.c_str(), parseOpStrings[kOpTime]) == 0 || which == "2") {
    *userOrTime = QZ_STAT_HISTORY_TIME;
  } else {
    return kErrOperandExpected;
  }
  // Digits are tried before aliases, so an alias of up to nine digits is read as an index. That
  // index is not compared with the Status field's list.
  if (AllDigits(value)) {
    *index = static_cast<QZULong32>(std::strtoul(value.c_str(), nullptr, 10));
    return 0;
  }
  if (value.empty() || status == nullptr) return kErrOperandExpected;
  QZLong32 alias = getEnumValue(status->fieldId, value.c_str(), 0, &status->limits);
  if (alias < 0) return kErrBadAlias;
  *index = static_cast<QZULong32>(alias);
  return 0;
}

bool MapNamesToIds(char **text, const QZQueryFieldList *fields, bool mapKeywords, char delimiter) {
  // Without a delimiter there is nothing to rewrite; that is success and the text keeps its
  // allocation.
  if (text == nullptr || *text == nullptr || std::strchr(*text, delimiter) == nullptr) return true;
  try {
    const QZQueryField *status = FindFieldById(fields, kStatusFieldId);
    const std::string delim(1, delimiter);
    std::string out;
    const char *p = *text;
    // With Status as field 7, "a$b$Status$c" becomes "a$b$7$c": "b" maps to nothing, so its
    // closing "$" is read again as the one opening "Status".
    for (;;) {
      const char *open = std::strchr(p, delimiter);
      if (open == nullptr) {
        out += p;
        break;
      }
      out.append(p, open);
      const char *close = std::strchr(open + 1, delimiter);
      if (close == nullptr) {
        // An unpaired delimiter is copied together with the rest of the text.
        out += open;
        break;
      }
      std::string name(open + 1, close);
      std::string mapped;
      int keyword = 0;
      if (name.empty() || name.size() > kLongestName) {
        /* nothing to map */
      } else if (mapKeywords && IsParameterAKeyword(name.c_str(), static_cast<int>(name.size()), true, &keyword)) {
        mapped = "-" + std::to_string(keyword);
      } else {
        QZULong32 v = AllDigits(name) ? static_cast<QZULong32>(std::strtoul(name.c_str(), nullptr, 10)) : 0;
        // 0 stands for "not a field number" in the loop below. The history field's bare number is
        // dropped this way, as a reference also needs an index and a selector.
        if (v == kStatusHistoryFieldId) v = 0;
        // The first entry that gives a mapping ends the search, so list order decides between
        // duplicate names.
        for (QZULong32 i = 0; mapped.empty() && i < qual_list_size(fields); ++i) {
          const QZQueryField &field = *qual_list_getNth(fields, i);
          if (std::strncmp(field.fieldName, name.c_str(), sizeof field.fieldName) == 0 ||
              (v != 0 && field.fieldId == v)) {
            mapped = std::to_string(field.fieldId);
          } else if (field.fieldId == kStatusHistoryFieldId) {
            mapped = HistoryReference(name, field, status);
          }
        }
      }
      if (!mapped.empty()) {
        out += delim + mapped + delim;
        p = close + 1;
      } else {
        /* The closing delimiter opens the next name. */
        out += delim + name;
        p = close;
      }
    }
    // The caller's text is touched only here, so an exception thrown earlier leaves it whole.
    return Replace(text, out) != nullptr;
  } catch (const std::bad_alloc &) {
    return false;
  }
}

char *MapKeywordIdsToNamesForShow(char **text) {
  if (text == nullptr || *text == nullptr || std::strchr(*text, '$') == nullptr) return nullptr;
  try {
    std::string out;
    const char *p = *text;
    while (const char *open = std::strchr(p, '$')) {
      out.append(p, open);
      const char *close = std::strchr(open + 1, '$');
      int keyword = kNoKeyword;
      size_t length = close != nullptr ? static_cast<size_t>(close - open - 1) : 0;
      // The name is not terminated at the closing "$", so its length is passed along.
      if (close != nullptr && length <= 254 &&
          IsParameterAKeyword(open + 1, static_cast<int>(length), false, &keyword) &&
          (keyword >= 0 || keyword == kKeywordNull)) {
        out += "$";
        out += keyword == kKeywordNull ? keywordStrings[kKeywordCount] : keywordStrings[keyword];
        out += "$";
        p = close + 1;
      } else {
        out += "$";
        // Only the opening "$" is consumed, so the next "$" can still open a keyword reference.
        p = open + 1;
      }
    }
    out += p;
    return Replace(text, out);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

const char *GetDPropLabel(const QZPropList *props) {
  for (QZULong32 i = 0; props != nullptr && props->propList != nullptr && i < props->numItems; ++i) {
    const QZPropStruct &prop = props->propList[i];
    if (prop.prop == kLabelProperty && prop.value.dataType == QZ_DATA_TYPE_CHAR) {
      // The first character-typed label settles the search, even with a null text. The pointer
      // belongs to the property list.
      return prop.value.u.charVal != nullptr ? prop.value.u.charVal : "";
    }
  }
  return "";
}

const char *GetFieldLabel(QZInternalId vui, const QZDisplayInstanceList *instances, const char *fallback) {
  if (vui == 0 || instances == nullptr || instances->dInstanceList == nullptr) return fallback;
  for (QZULong32 i = 0; i < instances->numItems; ++i) {
    if (instances->dInstanceList[i].vui != vui) continue;
    const char *label = GetDPropLabel(&instances->dInstanceList[i].props);
    // The first instance of the view decides; an empty label there gives the fallback without
    // trying later instances.
    return label[0] != '\0' ? label : fallback;
  }
  return fallback;
}

char *GetStatusHistoryLabel(const char *prefix, const char *alternative, const char *suffix) {
  bool havePrefix = prefix != nullptr && prefix[0] != '\0';
  if (!havePrefix && (alternative == nullptr || alternative[0] == '\0')) return nullptr;
  char *label = static_cast<char *>(qz::Calloc(1, 255));
  if (label == nullptr) return nullptr;
  if (havePrefix) {
    // Longer labels are cut to 254 bytes plus the terminator. The suffix is used only together
    // with a prefix.
    std::snprintf(label, 255, "%s%s", prefix, suffix != nullptr ? suffix : "");
  } else {
    std::snprintf(label, 255, "%s", alternative);
  }
  return label;
}

}  // namespace qz::jni
