/*
 * Words of the qualification language and keyword values.
 *
 * The localized keywords, the NULL word, the operator words and the currency
 * part words come from set 2 of the message catalog, with built-in defaults,
 * and are loaded once per process into one block. On top of them: telling
 * whether a text is a keyword, replacing keywords written between dollar
 * signs inside a text, and the current value of each keyword.
 */
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "qzapi_date.h"
#include "qzapi_status.h"
#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "runtime/catalog_messages.h"
#include "runtime/keyword_lookups.h"
#include "runtime/os_wrappers.h"
#include "runtime/parseinfo.h"
#include "runtime/runtime_context.h"
#include "base/qz_alloc.h"
#include "runtime/current_context.h"

using qz::runtime::CopyWholeCharacters;
using qz::runtime::GetKeywordServerLookups;

// Owns the block that the entries of the three word arrays point into once the words are loaded;
// the entries are not freed singly.
char *combinedStrBuf = nullptr;
const char *QZdefaultStrings[QZ_KEYWORD_COUNT + 1];
const char *QZparseOperators[6];
const char *QZcurrencyPartStrings[3];
std::atomic<bool> parseInfoLoaded{false};
pthread_mutex_t gParseInfoCriticalSection;

namespace {

/* Default words; the keyword number is the index. */
const char *const kKeywordDefaults[QZ_KEYWORD_COUNT] = {
    "DEFAULT",         "USER",          "TIMESTAMP",    "TIME",
    "DATE",            "SCHEMA",        "SERVER",       "WEEKDAY",
    "GROUPS",          "OPERATION",     "HARDWARE",     "OS",
    "DATABASE",        "LASTID",        "LASTCOUNT",    "VERSION",
    "VUI",             "GUIDETEXT",     "FIELDHELP",    "GUIDE",
    "APPLICATION",     "LOCALE",        "CLIENT-TYPE",  "SCHEMA-ALIAS",
    "ROWSELECTED",     "ROWCHANGED",    "BROWSER",      "VUI-TYPE",
    "TCPPORT",         "HOMEURL",       "ROLES",        "EVENTTYPE",
    "EVENTSRCWINID",   "CURRENTWINID",  "LASTOPENEDWINID", "INBULKTRANSACTION",
    "FIELDID",         "FIELDNAME",     "FIELDLABEL",   "SERVERTIMESTAMP",
    "GROUPIDS",        "EVENTDATA",     "ERRNO",        "ERRMSG",
    "ERRAPPENDMSG",    "INCLIENTTRANSACTION", "NO"};
const char *const kNullDefault = "NULL";
const char *const kOperatorDefaults[6] = {"LIKE", "AND", "OR", "NOT", "USER", "TIME"};
const char *const kCurrencyPartDefaults[3] = {"VALUE", "TYPE", "DATE"};

// A word's message number is its base plus its index: keyword 1 (USER) is message 1061, operator 2
// (OR) is message 23.
constexpr int kKeywordMessageBase = 1060;
constexpr int kNullMessage = 829;
constexpr int kOperatorMessageBase = 21;
constexpr int kCurrencyPartMessageBase = 1055;
// 57 words in load order: keywords 0 to 46, the NULL word at 47, operators 48 to 53, currency
// parts 54 to 56. WordSource and the loop in LoadParseInfo both split the index this way and must
// change together.
constexpr int kWordCount = QZ_KEYWORD_COUNT + 1 + 6 + 3;

/* Version text behind the VERSION keyword: major.minor.maintenance, the
 * patch and the build stamp. The keyword form takes majors 1 to 99 and minor
 * and maintenance numbers up to 99; a text outside that form would be shown
 * unexpanded. */
const char *const kLibraryVersionText = "1.0.0 Patch 0 202612170000";

// Without the terminator, so a buffer that receives a value needs 256 bytes.
constexpr size_t kValueMax = 255; /* longest keyword value */

// The mutex has no static initializer; the once flag makes sure that racing first callers
// initialize it a single time.
qz::OnceFlag gParseInfoLockOnce;
void CreateParseInfoLock() { OSInitializeCriticalSection(&gParseInfoCriticalSection); }

/* Catalog set and number, and default, of word i in load order. */
void WordSource(int i, int *number, const char **fallback) {
  if (i < QZ_KEYWORD_COUNT) {
    *number = kKeywordMessageBase + i;
    *fallback = kKeywordDefaults[i];
  } else if (i == QZ_KEYWORD_COUNT) {
    *number = kNullMessage;
    *fallback = kNullDefault;
  } else if (i < QZ_KEYWORD_COUNT + 1 + 6) {
    // Word 50 gives k = 50 - 47 - 1 = 2, which is message 23 with the default "OR".
    int k = i - QZ_KEYWORD_COUNT - 1;
    *number = kOperatorMessageBase + k;
    *fallback = kOperatorDefaults[k];
  } else {
    // Word 55 gives k = 55 - 47 - 1 - 6 = 1, which is message 1056 with the default "TYPE".
    int k = i - QZ_KEYWORD_COUNT - 1 - 6;
    *number = kCurrencyPartMessageBase + k;
    *fallback = kCurrencyPartDefaults[k];
  }
}

/* The word as the catalog gives it (a transient text), else the default. */
const char *LocalizedWord(int i) {
  int number = 0;
  const char *fallback = nullptr;
  WordSource(i, &number, &fallback);
  const char *text = QZGetMessage(QZ_CATALOG_SET_WORDS, number);
  // An empty catalog text counts as missing, since an empty word could not be written between
  // dollar signs.
  return (text != nullptr && text[0] != '\0') ? text : fallback;
}

void CopyCut(char *buffer, const char *text) {
  if (text == nullptr) text = "";
  CopyWholeCharacters(buffer, text, kValueMax);
}

// If the local time can't be had, the buffer stays as the caller left it, which is why
// QZConvertKeywordToText empties it first. A keyword other than TIMESTAMP and TIME gets the date
// form.
void FormatNow(int keyword, char *buffer) {
  QZTimestamp now = OSNow(nullptr);
  struct tm record;
  if (OSLocalTime(&now, &record) == nullptr) return;
  if (keyword == kKeywordTimestamp) {
    FormatDateTime(buffer, 30, &record);
  } else if (keyword == kKeywordTime) {
    FormatTime(buffer, 30, &record);
  } else {
    FormatDate(buffer, 30, &record);
  }
}

/* Appends `length` bytes to the text being built in *out (capacity in
 * *size); false when memory runs out. */
bool Append(char **out, size_t *used, size_t *size, const char *bytes, size_t length) {
  // The extra byte is for the terminator, which is rewritten after each append. With 70 of 74
  // bytes used, adding 10 needs 81, so the block doubles to 148. When growing fails, *out still
  // names the old block and the caller must free it.
  if (*used + length + 1 > *size) {
    size_t want = *size * 2;
    if (want < *used + length + 1) want = *used + length + 1;
    char *grown = static_cast<char *>(qz::Realloc(*out, want));
    if (grown == nullptr) return false;
    *out = grown;
    *size = want;
  }
  std::memcpy(*out + *used, bytes, length);
  *used += length;
  (*out)[*used] = '\0';
  return true;
}

/* Whether the candidate between two dollar signs can be a keyword. */
bool CandidateUsable(const char *start, size_t length) {
  // The upper limit matches QZIsParameterAKeyword, which refuses 255 bytes and more, and it keeps
  // the callers' casts to int in range.
  if (length == 0 || length > 254) return false;
  for (size_t i = 0; i < length; ++i) {
    if (start[i] == 1 || start[i] == 2) return false;
  }
  return true;
}

}  // namespace

// May be called repeatedly and from several threads; calls after the first change nothing.
void InitParseInfoCriticalSection(void) { qz::CallOnce(gParseInfoLockOnce, CreateParseInfoLock); }

// Measures all words, copies them into one block and then publishes it. If memory runs out the
// flag stays false, so the accessors go on answering the defaults and a later call tries again.
// `status` may be null when no message is wanted.
int LoadParseInfo(QZStatusList *status) {
  // The acquire pairs with the release store at the end: a thread that sees true also sees the
  // filled arrays, and needs no lock.
  if (parseInfoLoaded.load(std::memory_order_acquire)) return 0;
  InitParseInfoCriticalSection();
  qz::LockGuard guard(&gParseInfoCriticalSection);
  // Another thread may have finished loading while this one waited for the lock; loading again
  // would lose the first block.
  if (parseInfoLoaded.load(std::memory_order_acquire)) return 0;
  size_t total = 0;
  for (int i = 0; i < kWordCount; ++i) total += std::strlen(LocalizedWord(i)) + 1;
  char *block = static_cast<char *>(qz::Malloc(total));
  if (block == nullptr) {
    if (status != nullptr) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    return QZ_RETURN_ERROR;
  }
  /* The catalog is read a second time for the copy; a word that changed
   * length in between is cut to the measured room. */
  char *cursor = block;
  size_t left = total;
  for (int i = 0; i < kWordCount; ++i) {
    int number = 0;
    const char *fallback = nullptr;
    WordSource(i, &number, &fallback);
    const char *word = LocalizedWord(i);
    size_t length = std::strlen(word);
    if (length + 1 > left) length = left - 1;
    std::memcpy(cursor, word, length);
    cursor[length] = '\0';
    if (i < QZ_KEYWORD_COUNT + 1) {
      QZdefaultStrings[i] = cursor;
    } else if (i < QZ_KEYWORD_COUNT + 1 + 6) {
      QZparseOperators[i - QZ_KEYWORD_COUNT - 1] = cursor;
    } else {
      QZcurrencyPartStrings[i - QZ_KEYWORD_COUNT - 1 - 6] = cursor;
    }
    cursor += length + 1;
    left -= length + 1;
  }
  combinedStrBuf = block;
  // Must stay the last step. Set any earlier, it would let readers without the lock use array
  // entries that are not filled yet.
  parseInfoLoaded.store(true, std::memory_order_release);
  return 0;
}

namespace qz::runtime {

// The arrays keep their old pointers into the freed block; the cleared flag is what turns the
// accessors back to the defaults. Words obtained earlier dangle after this call.
void ResetParseInfoForTest() {
  InitParseInfoCriticalSection();
  qz::LockGuard guard(&gParseInfoCriticalSection);
  parseInfoLoaded.store(false, std::memory_order_release);
  free(combinedStrBuf);
  combinedStrBuf = nullptr;
}

}  // namespace qz::runtime

// Answers with or without loaded words and gives an empty string, not null, for an unknown number.
// The NULL word has its own test because its number is negative while its array slot is 47.
const char *QZKeywordWord(int keywordNumber) {
  bool loaded = parseInfoLoaded.load(std::memory_order_acquire);
  if (keywordNumber == QZ_KEYWORD_NULL) return loaded ? QZdefaultStrings[QZ_KEYWORD_COUNT] : kNullDefault;
  if (keywordNumber < 0 || keywordNumber >= QZ_KEYWORD_COUNT) return "";
  return loaded ? QZdefaultStrings[keywordNumber] : kKeywordDefaults[keywordNumber];
}

const char *QZParseOperatorWord(int index) {
  if (index < 0 || index >= 6) return "";
  return parseInfoLoaded.load(std::memory_order_acquire) ? QZparseOperators[index]
                                                         : kOperatorDefaults[index];
}

const char *QZCurrencyPartWord(int index) {
  if (index < 0 || index >= 3) return "";
  return parseInfoLoaded.load(std::memory_order_acquire) ? QZcurrencyPartStrings[index]
                                                         : kCurrencyPartDefaults[index];
}

// Recognizes the localized word or the numeric form that QZCheckStringForKeyword writes in mode 1.
// `text` needs no terminator because `length` bounds the reads. The comparison is exact, case
// included, and if the words can't be loaded nothing counts as a keyword.
QZBoolean QZIsParameterAKeyword(const char *text, int length, int *keywordNumber) {
  if (text == nullptr || length < 0 || length >= 255) return QZ_FALSE;
  if (LoadParseInfo(nullptr) != 0) return QZ_FALSE;
  size_t n = static_cast<size_t>(length);
  auto equals = [&](const char *word) {
    return std::strlen(word) == n && std::memcmp(word, text, n) == 0;
  };
  // Tested ahead of the others, so if the catalog gives the NULL word and a keyword the same text,
  // NULL wins. Among the keywords the lowest number wins.
  if (equals(QZdefaultStrings[QZ_KEYWORD_COUNT])) {
    if (keywordNumber != nullptr) *keywordNumber = QZ_KEYWORD_NULL;
    return QZ_TRUE;
  }
  for (int k = 0; k < QZ_KEYWORD_COUNT; ++k) {
    if (equals(QZdefaultStrings[k])) {
      if (keywordNumber != nullptr) *keywordNumber = k;
      return QZ_TRUE;
    }
  }
  // The numeric form is a minus sign and digits: "-5" is keyword 5. "-5a" leaves the digit loop
  // early and is no keyword.
  if (n >= 2 && text[0] == '-' && text[1] >= '0' && text[1] <= '9') {
    long number = 0;
    size_t i = 1;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
      // Growth stops once the number has nine digits, so it can't exceed 999999999 and fits an
      // int; later digits are still checked but not added.
      if (number < 100000000) number = number * 10 + (text[i] - '0');
    }
    if (i == n) {
      // The number is stored even when it is out of range: "-47" stores 47 and returns false.
      // Callers must look at the result first.
      if (keywordNumber != nullptr) *keywordNumber = static_cast<int>(number);
      return number < QZ_KEYWORD_COUNT ? QZ_TRUE : QZ_FALSE;
    }
  }
  // NULL has the number -1, so its numeric form carries two minus signs.
  if (n == 3 && std::memcmp(text, "--1", 3) == 0) {
    if (keywordNumber != nullptr) *keywordNumber = QZ_KEYWORD_NULL;
    return QZ_TRUE;
  }
  return QZ_FALSE;
}

namespace qz::runtime {

bool IsWholeTextKeyword(const char *text, size_t length, int *keywordNumber) {
  // Three bytes are the least that can hold something between two dollar signs; "$$" is refused
  // here.
  if (length < 3 || text[0] != '$' || text[length - 1] != '$') return false;
  const char *inner = text + 1;
  size_t innerLength = length - 2;
  if (std::memchr(inner, '$', innerLength) != nullptr) return false;
  if (!CandidateUsable(inner, innerLength)) return false;
  int number = 0;
  if (!QZIsParameterAKeyword(inner, static_cast<int>(innerLength), &number)) return false;
  if (keywordNumber != nullptr) *keywordNumber = number;
  return true;
}

}  // namespace qz::runtime

// The returned pointer tells the outcome: `text` itself when nothing was replaced or a step
// failed, `buffer` when the whole text is one keyword, otherwise a new block that is also in
// *newText and that the caller frees. Mode 1 writes embedded keywords as numbers, 2 and 4 as
// localized words, 3 as current values; another mode drops them. `buffer` needs 256 bytes.
const char *QZCheckStringForKeyword(QZControlStruct *control, char *buffer, const char *text,
                                    QZULong32 *dataType, QualParseContext *parseContext,
                                    const char *defaultValue, int mode, char **newText,
                                    int *errorCode) {
  qz::runtime::ContextUse use(control);
  if (newText != nullptr) *newText = nullptr;
  if (text == nullptr) return text;
  size_t textLength = std::strlen(text);

  char *out = nullptr;
  size_t used = 0;
  size_t size = 0;
  const char *copiedUpTo = text; /* input before this is in `out` */
  const char *open = std::strchr(text, '$');
  bool first = true;
  while (open != nullptr) {
    const char *close = std::strchr(open + 1, '$');
    if (close == nullptr) break;
    size_t length = static_cast<size_t>(close - open - 1);
    int number = 0;
    if (!CandidateUsable(open + 1, length) ||
        !QZIsParameterAKeyword(open + 1, static_cast<int>(length), &number)) {
      // The closing dollar sign of a failed candidate may open the next one: in "a$b$USER$" the
      // text "b" is no keyword, but the search goes on from the second dollar sign and finds USER.
      open = close;
      continue;
    }
    if (first && open == text && close == text + textLength - 1) {
      /* The whole text is one keyword. */
      if (mode == 4) {
        // Mode 4 normalizes the spelling: "$-1$" comes back as "$USER$" with the default words.
        // NULL becomes an allocated empty string. The three extra bytes hold two dollar signs and
        // the terminator.
        const char *word = number == QZ_KEYWORD_NULL ? "" : QZKeywordWord(number);
        size_t wordLength = std::strlen(word);
        char *copy = static_cast<char *>(qz::Malloc(wordLength + 3));
        if (copy == nullptr) {
          if (errorCode != nullptr) *errorCode = QZ_MSG_NO_MEMORY;
          return text;
        }
        if (number == QZ_KEYWORD_NULL) {
          copy[0] = '\0';
        } else {
          std::snprintf(copy, wordLength + 3, "$%s$", word);
        }
        if (newText != nullptr) {
          *newText = copy;
        } else {
          // Without `newText` the caller has no place to take ownership of the block, so it is
          // released and the input is returned.
          free(copy);
          return text;
        }
        return copy;
      }
      if (buffer == nullptr) return text;
      // `buffer` is empty for NULL, so the data type is what tells the caller that a keyword was
      // found.
      if (number == QZ_KEYWORD_NULL) {
        if (dataType != nullptr) *dataType = QZ_DATA_TYPE_NULL;
        buffer[0] = '\0';
      } else {
        if (dataType != nullptr) *dataType = QZ_DATA_TYPE_KEYWORD;
        // Even in mode 3 a whole-text keyword yields its number, not its value: "$USER$" gives
        // "1". The caller converts it, as the DEFAULT case of QZConvertKeywordToText does.
        std::snprintf(buffer, 256, "%d", number);
      }
      return buffer;
    }
    first = false;
    /* An embedded keyword: copy what precedes it, then its replacement. */
    char replacement[300];
    replacement[0] = '\0';
    switch (mode) {
      case 1:
        // This form does not depend on the loaded language. USER becomes "$-1$" and NULL becomes
        // "$--1$", both of which QZIsParameterAKeyword reads back.
        std::snprintf(replacement, sizeof replacement, "$-%d$", number);
        break;
      case 2:
      case 4:
        std::snprintf(replacement, sizeof replacement, "$%s$", QZKeywordWord(number));
        break;
      case 3:
        if (number != QZ_KEYWORD_NULL) {
          char value[256];
          // Needed for ROLES, where QZConvertKeywordToText returns without touching the buffer;
          // the zeros make that an empty replacement.
          std::memset(value, 0, sizeof value);
          QZConvertKeywordToText(control, number, defaultValue, parseContext, "", errorCode, value);
          std::snprintf(replacement, sizeof replacement, "%s", value);
        }
        break;
      default:
        break;
    }
    if (out == nullptr) {
      // Allocated at the first embedded keyword, so a text without one costs no memory. The 64
      // spare bytes are a start; Append grows the block when values are longer.
      size = textLength + 64;
      out = static_cast<char *>(qz::Malloc(size));
      if (out == nullptr) {
        if (errorCode != nullptr) *errorCode = QZ_MSG_NO_MEMORY;
        return text;
      }
      out[0] = '\0';
    }
    // The copied part ends before the opening dollar sign, so both dollar signs vanish unless the
    // replacement brings its own.
    if (!Append(&out, &used, &size, copiedUpTo, static_cast<size_t>(open - copiedUpTo)) ||
        !Append(&out, &used, &size, replacement, std::strlen(replacement))) {
      free(out);
      if (errorCode != nullptr) *errorCode = QZ_MSG_NO_MEMORY;
      return text;
    }
    /* The closing dollar sign counts as a blank: the next candidate opens
     * at the next dollar sign after it. */
    copiedUpTo = close + 1;
    // In "$USER$TIME$" the first keyword uses up the second dollar sign. The last one then finds
    // no partner, and "TIME$" stays as plain text.
    open = std::strchr(close + 1, '$');
  }
  if (out == nullptr) return text;
  // The rest after the last replaced keyword, including candidates that were no keywords.
  if (!Append(&out, &used, &size, copiedUpTo, std::strlen(copiedUpTo))) {
    free(out);
    if (errorCode != nullptr) *errorCode = QZ_MSG_NO_MEMORY;
    return text;
  }
  if (newText == nullptr) {
    free(out);
    return text;
  }
  *newText = out;
  return out;
}

// Writes the current value of a keyword into `buffer`, which needs 256 bytes, and returns that
// buffer. It is emptied first, so a missing session, parse context or lookup table yields an empty
// text. `fallback` serves keywords that have no case here and DEFAULT without a default value.
char *QZConvertKeywordToText(QZControlStruct *control, int keywordNumber, const char *defaultValue,
                             QualParseContext *parseContext, const char *fallback, int *errorCode,
                             char *buffer) {
  qz::runtime::ContextUse use(control);
  if (buffer == nullptr) return buffer;
  if (keywordNumber == 30) return buffer; /* ROLES: the caller's buffer as it stands */
  buffer[0] = '\0';
  RuntimeSessionContext *session = use.Context();
  switch (keywordNumber) {
    case 0: {
      if (defaultValue == nullptr) {
        CopyCut(buffer, fallback);
        break;
      }
      char start[256];
      // The local copy also gives the pointer that the result is compared with below.
      CopyWholeCharacters(start, defaultValue, kValueMax);
      char keywordBuffer[256];
      QZULong32 dataType = QZ_DATA_TYPE_CHAR;
      char *expanded = nullptr;
      // Calls back into the keyword search, which may call this function again. The null default
      // value ends the recursion: for a default of "$DEFAULT$" the search yields "0", and
      // converting keyword 0 without a default value takes `fallback`.
      const char *result = QZCheckStringForKeyword(control, keywordBuffer, start, &dataType,
                                                   parseContext, nullptr, 3, &expanded, errorCode);
      if (result == start) {
        CopyCut(buffer, start);
      } else if (result == keywordBuffer) {
        // A default of "$NULL$" arrives here with the NULL data type and leaves `buffer` empty. A
        // default of "$USER$" arrives as "1" and is converted to the session's user.
        if (dataType == QZ_DATA_TYPE_KEYWORD) {
          int number = std::atoi(keywordBuffer);
          QZConvertKeywordToText(control, number, nullptr, parseContext, fallback, errorCode, buffer);
        }
      } else {
        CopyCut(buffer, result);
      }
      // Must follow the copy, since `result` may point into this block. It is null when the result
      // was `start` or `keywordBuffer`.
      free(expanded);
      break;
    }
    case 1:
      if (session != nullptr) CopyCut(buffer, session->parseControl.user);
      break;
    case kKeywordTimestamp:
    case kKeywordTime:
    case kKeywordDate:
      FormatNow(keywordNumber, buffer);
      break;
    case 5:
      if (parseContext != nullptr) CopyCut(buffer, parseContext->schema);
      break;
    case 6:
      if (parseContext != nullptr) CopyCut(buffer, parseContext->server);
      break;
    case 7: {
      QZTimestamp now = OSNow(nullptr);
      struct tm record;
      // %A is the full weekday name in the C locale setting of the process.
      if (OSLocalTime(&now, &record) != nullptr) strftime(buffer, 256, "%A", &record);
      break;
    }
    case 8:
      if (session != nullptr) {
        const KeywordServerLookups *lookups = GetKeywordServerLookups();
        if (lookups != nullptr) {
          // No size is passed along, so the lookup must keep within the caller's 256 bytes.
          lookups->groupsForUser(session->parseControl.user, session->parseControl.password, buffer);
        }
      }
      break;
    case 9:
      CopyCut(buffer, "QUERY");
      break;
    case 10:
    case 11: {
      struct utsname names;
      if (uname(&names) == 0) {
        if (keywordNumber == 10) {
          CopyCut(buffer, names.machine);
        } else {
          // Room for two name fields, the blank and the terminator.
          char text[2 * sizeof names.sysname + 2];
          std::snprintf(text, sizeof text, "%s %s", names.sysname, names.release);
          CopyCut(buffer, text);
        }
      }
      break;
    }
    case 12: {
      const KeywordServerLookups *lookups = GetKeywordServerLookups();
      if (lookups != nullptr) lookups->databaseInfo(buffer);
      break;
    }
    case 13:
      if (session != nullptr) CopyCut(buffer, session->lastEntryId);
      break;
    case 14:
      if (session != nullptr) {
        std::snprintf(buffer, 256, "%d", static_cast<int>(session->lastMatchCount));
      }
      break;
    case 15:
      CopyCut(buffer, QZExpandVersionToVersionKeyword(kLibraryVersionText));
      break;
    case 16:
      if (parseContext != nullptr) CopyCut(buffer, parseContext->vuiLabel);
      break;
    case 35:
      // A queue that is present means that a bulk transaction is open. Without a session the value
      // is empty, not "0".
      if (session != nullptr) CopyCut(buffer, session->bulkEntryQueue ? "1" : "0");
      break;
    // Listed so that they give an empty text; in the default branch they would take `fallback`.
    case 36:
    case 37:
    case 38:
    case 42:
    case 43:
    case 44:
      break;
    case 39: {
      // Zero stands for no answer: if there is no lookup table, or the lookup leaves the value
      // alone, nothing is formatted.
      QZTimestamp serverTime = 0;
      const KeywordServerLookups *lookups = GetKeywordServerLookups();
      if (lookups != nullptr) lookups->serverTimestamp(&serverTime);
      struct tm record;
      if (serverTime != 0 && OSLocalTime(&serverTime, &record) != nullptr) {
        FormatDateTime(buffer, 30, &record);
      }
      break;
    }
    case 40:
      if (session != nullptr) {
        const KeywordServerLookups *lookups = GetKeywordServerLookups();
        if (lookups != nullptr) {
          lookups->groupIdsForUser(session->parseControl.user, session->parseControl.password, buffer);
        }
      }
      break;
    default:
      // Reached by keywords without a value here, such as 17 (GUIDETEXT), and by numbers outside
      // the table, among them -1 for NULL.
      CopyCut(buffer, fallback);
      break;
  }
  return buffer;
}
