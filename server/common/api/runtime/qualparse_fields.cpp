/*
 * Field references of qualification text: resolving a reference (a label, a
 * status-history entry such as 'Status-History.Fixed.TIME', a currency part
 * such as 'Amount.VALUE', or a field id) against the parse field list, and
 * rewriting the references of a text between labels and ids.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "runtime/ascii_case.h"
#include "runtime/parseinfo.h"
#include "runtime/qualparse_internal.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "runtime/current_context.h"

using qz::runtime::FindParseField;
using qz::runtime::ResolveFieldReference;

namespace {

// Resolves one reference by trying an exact label, then a status-history entry, then a currency
// part, then a plain id, and rewrites whole texts on top of that. The result travels in a
// FieldRef, which ResolveFieldReference zeroes first and the helpers fill only once their part of
// the text has been accepted. QZTranslateFieldsInQualString walks the tokens, copies the stretches
// between references unchanged and lets WriteReference print each resolved one into a growing
// Output. The FieldRef points into the parse field list, so the list has to outlive it.
constexpr QZInternalId kStatusHistoryField = 15;
constexpr QZInternalId kStatusField = 7;

// An empty run counts as digits, so StatusHistory rejects an empty status before it asks.
bool AllDigits(const char *text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

/* Decimal digits as a 32-bit unsigned number; false when it does not fit. */
bool DigitsToId(const char *text, size_t length, QZULong32 *id) {
  unsigned long long value = 0;
  for (size_t i = 0; i < length; ++i) {
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
    // Checked after each digit, so the 64-bit value cannot wrap however long the text is:
    // 4294967295 passes, while 4294967296 fails on its last digit and leaves *id untouched.
    if (value > 0xFFFFFFFFull) return false;
  }
  *id = static_cast<QZULong32>(value);
  return true;
}

size_t TrimRight(const char *text, size_t length) {
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
  return length;
}

// The lengths are compared first, so a mere prefix of the word, or the word with something after
// it, does not match.
bool EqualsNoCase(const char *text, size_t length, const char *word) {
  return std::strlen(word) == length && qz::runtime::AsciiCaseCompareN(text, word, length) == 0;
}

/* A status-history reference: <label or 15>.<status>.<USER|TIME|1|2>.
 * Returns -1 when the text does not start that way. */
int StatusHistory(const QualParseContext *context, const char *text, FieldRef *ref) {
  const UIFieldStruct *history = FindParseField(context, kStatusHistoryField);
  // Without a labelled field 15 in the list even the "15." form is refused here, and the text goes
  // on to the currency and id readings.
  if (history == nullptr || history->label[0] == '\0') return -1;
  size_t labelLength = std::strlen(history->label);
  const char *rest = nullptr;
  // The dot right after the label is part of the test, so a longer label that merely begins with
  // this one is not taken for it.
  if (std::strncmp(text, history->label, labelLength) == 0 && text[labelLength] == '.') {
    rest = text + labelLength + 1;
  } else if (std::strncmp(text, "15.", 3) == 0) {
    rest = text + 3;
  } else {
    return -1;
  }
  // Splitting at the last dot lets a status name contain dots itself. In
  // 'Status-History.Fixed.TIME' the rest is "Fixed.TIME", giving the status "Fixed" and the
  // selector "TIME". From here on a malformed text is an error and is no longer offered to the
  // other readings.
  const char *lastDot = std::strrchr(rest, '.');
  if (lastDot == nullptr) return 1589;
  size_t statusLength = TrimRight(rest, static_cast<size_t>(lastDot - rest));
  const char *selector = lastDot + 1;
  size_t selectorLength = TrimRight(selector, std::strlen(selector));
  QZULong32 userOrTime = 0;
  if (EqualsNoCase(selector, selectorLength, QZParseOperatorWord(kParseOpUser)) ||
      (selectorLength == 1 && selector[0] == '1')) {
    userOrTime = QZ_STAT_HISTORY_USER;
  } else if (EqualsNoCase(selector, selectorLength, QZParseOperatorWord(kParseOpTime)) ||
             (selectorLength == 1 && selector[0] == '2')) {
    userOrTime = QZ_STAT_HISTORY_TIME;
  } else {
    return 1589;
  }
  if (statusLength == 0) return 1589;
  QZULong32 status = 0;
  // A status made of digits is taken as the numeric value without a look at the enum items, so a
  // value the field does not list is accepted.
  if (AllDigits(rest, statusLength)) {
    if (!DigitsToId(rest, statusLength, &status)) return 1589;
  } else {
    const UIFieldStruct *statusField = FindParseField(context, kStatusField);
    if (statusField == nullptr) return 1579;
    const UIEnumItem *item = statusField->enumItems;
    for (; item != nullptr; item = item->next) {
      // Item names are compared exactly, case included, over the trimmed length, because the
      // status is not null-terminated inside the text.
      if (item->name != nullptr && std::strlen(item->name) == statusLength &&
          std::strncmp(item->name, rest, statusLength) == 0) {
        break;
      }
    }
    if (item == nullptr) return 1588;
    status = item->value;
  }
  ref->kind = kRefStatusHistory;
  ref->fieldId = kStatusHistoryField;
  ref->field = history;
  ref->statusValue = status;
  ref->userOrTime = userOrTime;
  return 0;
}

/* A currency reference: <label or id>.<0|VALUE|1|TYPE|2|DATE|3|code>. */
bool CurrencyPart(const QualParseContext *context, const char *text, FieldRef *ref) {
  if (context == nullptr || context->fieldList == nullptr) return false;
  // The last dot separates the part, so a label that contains dots still works.
  const char *lastDot = std::strrchr(text, '.');
  if (lastDot == nullptr) return false;
  size_t nameLength = TrimRight(text, static_cast<size_t>(lastDot - text));
  const UIFieldStructList *list = context->fieldList;
  const UIFieldStruct *match = nullptr;
  for (QZULong32 i = 0; i < list->numItems && match == nullptr; ++i) {
    const UIFieldStruct &f = list->fieldList[i];
    char id[16];
    std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(f.fieldId));
    // Each field is tried by label and by its printed id, and the first field in list order that
    // fits either way wins.
    if ((std::strlen(f.label) == nameLength && std::strncmp(f.label, text, nameLength) == 0) ||
        (std::strlen(id) == nameLength && std::strncmp(id, text, nameLength) == 0)) {
      match = &f;
    }
  }
  // A match of another data type means this is no currency reference; the caller then still tries
  // the text as an id.
  if (match == nullptr || match->dataType != QZ_DATA_TYPE_CURRENCY) return false;
  const char *part = lastDot + 1;
  while (*part == ' ' || *part == '\t') ++part;
  size_t partLength = std::strlen(part);
  QZULong32 tag = 0;
  if (partLength == 1 && part[0] == '0') {
    tag = QZ_CURRENCY_PART_FIELD;
  } else if (EqualsNoCase(part, partLength, QZCurrencyPartWord(0)) || (partLength == 1 && part[0] == '1')) {
    tag = QZ_CURRENCY_PART_VALUE;
  } else if (EqualsNoCase(part, partLength, QZCurrencyPartWord(1)) || (partLength == 1 && part[0] == '2')) {
    tag = QZ_CURRENCY_PART_TYPE;
  } else if (EqualsNoCase(part, partLength, QZCurrencyPartWord(2)) || (partLength == 1 && part[0] == '3')) {
    // Any other three characters are taken as a currency code without checking that such a
    // currency exists. The part words and digits are tested earlier and so take precedence.
    tag = QZ_CURRENCY_PART_DATE;
  } else if (partLength == 3) {
    tag = QZ_CURRENCY_PART_FUNCTIONAL;
    std::memcpy(ref->currencyCode, part, 3);
    ref->currencyCode[3] = '\0';
  } else {
    return false;
  }
  ref->kind = kRefCurrencyPart;
  ref->fieldId = match->fieldId;
  ref->field = match;
  ref->partTag = tag;
  return true;
}

/* Appends to a growing text; false when memory runs out. */
struct Output {
  // Nothing releases this buffer by itself: the user of Output frees it or hands it on. A failed
  // Add leaves it allocated and still valid.
  char *text = nullptr;
  size_t used = 0;
  size_t size = 0;
  bool Add(const char *bytes, size_t length) {
    // The extra byte is for the terminator, which is rewritten after each Add so that the text is
    // a complete string at any moment.
    if (used + length + 1 > size) {
      // Growth runs 0, 64, 192, 448 and so on, which keeps many one-character adds cheap; a piece
      // larger than that step gets exactly the room it needs.
      size_t want = size * 2 + 64;
      if (want < used + length + 1) want = used + length + 1;
      char *grown = static_cast<char *>(qz::Realloc(text, want));
      if (grown == nullptr) return false;
      text = grown;
      size = want;
    }
    std::memcpy(text + used, bytes, length);
    used += length;
    text[used] = '\0';
    return true;
  }
  bool Add(const char *s) { return Add(s, std::strlen(s)); }
  /* Text with every single quote doubled. */
  bool AddQuoted(const char *s) {
    for (; *s != '\0'; ++s) {
      if (!Add(s, 1)) return false;
      if (*s == '\'' && !Add("'", 1)) return false;
    }
    return true;
  }
};

// Writes ids when toIds is 1 and labels for any other value. Both forms begin with a blank because
// the replaced stretch includes the blanks in front of the token. A field 8 becomes " '8'", and
// the TIME entry of status 4 becomes " '15.4.2'".
bool WriteReference(const QualParseContext *context, const FieldRef &ref, int toIds, Output *out) {
  char number[64];
  if (toIds == 1) {
    switch (ref.kind) {
      case kRefField:
        std::snprintf(number, sizeof number, " '%u'", static_cast<unsigned>(ref.fieldId));
        return out->Add(number);
      case kRefCurrencyPart:
        if (ref.partTag == QZ_CURRENCY_PART_FUNCTIONAL) {
          std::snprintf(number, sizeof number, " '%u.%s'", static_cast<unsigned>(ref.fieldId),
                        ref.currencyCode);
        } else {
          std::snprintf(number, sizeof number, " '%u.%u'", static_cast<unsigned>(ref.fieldId),
                        static_cast<unsigned>(ref.partTag));
        }
        return out->Add(number);
      case kRefStatusHistory:
        std::snprintf(number, sizeof number, " '%u.%u.%u'", static_cast<unsigned>(ref.fieldId),
                      static_cast<unsigned>(ref.statusValue), static_cast<unsigned>(ref.userOrTime));
        return out->Add(number);
    }
    return false;
  }
  if (!out->Add(" '")) return false;
  // A field without a label is written by its id, which still resolves when the text is read
  // again.
  if (ref.field != nullptr && ref.field->label[0] != '\0') {
    if (!out->AddQuoted(ref.field->label)) return false;
  } else {
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(ref.fieldId));
    if (!out->Add(number)) return false;
  }
  // The whole-field part gets no suffix in label form, although the id form does write its tag.
  // The words are indexed from 0 and the tags of the parts from 1, hence the subtraction below.
  if (ref.kind == kRefCurrencyPart && ref.partTag > QZ_CURRENCY_PART_FIELD) {
    if (!out->Add(".")) return false;
    const char *word = ref.partTag == QZ_CURRENCY_PART_FUNCTIONAL
                           ? ref.currencyCode
                           : QZCurrencyPartWord(static_cast<int>(ref.partTag) - 1);
    if (!out->Add(word)) return false;
  }
  if (ref.kind == kRefStatusHistory) {
    if (!out->Add(".")) return false;
    const UIFieldStruct *statusField = FindParseField(context, kStatusField);
    const UIEnumItem *item = statusField == nullptr ? nullptr : statusField->enumItems;
    // Looks up the item by value; a status the field does not list, or one without a name, is
    // written as its number.
    for (; item != nullptr && item->value != ref.statusValue; item = item->next) {
    }
    if (item != nullptr && item->name != nullptr) {
      if (!out->AddQuoted(item->name)) return false;
    } else {
      std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(ref.statusValue));
      if (!out->Add(number)) return false;
    }
    if (!out->Add(".")) return false;
    if (!out->Add(QZParseOperatorWord(ref.userOrTime == QZ_STAT_HISTORY_USER ? kParseOpUser : kParseOpTime))) {
      return false;
    }
  }
  return out->Add("'");
}

}  // namespace

namespace qz::runtime {

// With duplicate ids the first entry wins. The pointer leads into the context's list and must not
// be freed.
const UIFieldStruct *FindParseField(const QualParseContext *context, QZInternalId fieldId) {
  if (context == nullptr || context->fieldList == nullptr) return nullptr;
  const UIFieldStructList *list = context->fieldList;
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    if (list->fieldList[i].fieldId == fieldId) return &list->fieldList[i];
  }
  return nullptr;
}

int ResolveFieldReference(const QualParseContext *context, const char *text, FieldRef *ref) {
  // Clearing matters beyond tidiness: the parser copies currencyCode even for references that
  // carry no code and relies on it being empty then.
  std::memset(ref, 0, sizeof *ref);
  if (text == nullptr) text = "";
  if (context != nullptr && context->fieldList != nullptr) {
    const UIFieldStructList *list = context->fieldList;
    for (QZULong32 i = 0; i < list->numItems; ++i) {
      // The exact label comes first, so a field labelled "8" or "Amount.VALUE" is found under that
      // name before the text is read as an id or a currency part.
      if (std::strcmp(list->fieldList[i].label, text) == 0) {
        ref->kind = kRefField;
        ref->fieldId = list->fieldList[i].fieldId;
        ref->field = &list->fieldList[i];
        return 0;
      }
    }
  }
  int rc = StatusHistory(context, text, ref);
  // Only -1 means "not a status-history reference"; an error such as 1588 is final and is not
  // hidden by trying the other readings.
  if (rc >= 0) return rc;
  if (CurrencyPart(context, text, ref)) return 0;
  size_t length = std::strlen(text);
  QZULong32 id = 0;
  if (AllDigits(text, length) && DigitsToId(text, length, &id)) {
    ref->kind = kRefField;
    ref->fieldId = id;
    // An id missing from the list still resolves, with a null field; callers must test the pointer
    // before using it.
    ref->field = FindParseField(context, id);
    return 0;
  }
  return 1587;
}

}  // namespace qz::runtime

// On success *result is a new string that the caller frees; on failure it stays null, and so it
// does for a null text.
int QZTranslateFieldsInQualString(QZControlStruct *control, QualParseContext *parseContext,
                                  const char *text, int toIds, char **result, int *errorCode) {
  qz::runtime::ContextUse use(control);
  if (errorCode != nullptr) *errorCode = 0;
  if (result == nullptr) return 0;
  *result = nullptr;
  if (text == nullptr) return 0;
  LoadParseInfo(nullptr);
  Output out;
  if (!out.Add("", 0)) return QZ_MSG_NO_MEMORY;
  // runStart marks the first byte not yet copied to the output, cursor the end of the last token
  // read. Bytes between them are still owed.
  size_t runStart = 0;
  size_t cursor = 0;
  for (;;) {
    int code = 0;
    QZValueStruct value;
    const char *next = nullptr;
    int rc = QZGetNextToken(control, text + cursor, parseContext, &code, &value, &next, errorCode);
    if (rc != 0) {
      free(out.text);
      return rc;
    }
    size_t after = static_cast<size_t>(next - text);
    if (code == QZ_QTOK_END) {
      // Copies up to the end of the last token, so blanks at the very end of the text are dropped.
      bool ok = out.Add(text + runStart, cursor - runStart);
      if (!ok) {
        free(out.text);
        return QZ_MSG_NO_MEMORY;
      }
      break;
    }
    if (code == QZ_QTOK_FIELD) {
      FieldRef ref;
      rc = ResolveFieldReference(parseContext, value.u.charVal, &ref);
      // An unknown name, or an id outside the list, is no error here: runStart stays put, so the
      // reference is copied later exactly as it was written.
      bool unknown = rc == 1587 || (rc == 0 && ref.field == nullptr);
      if (rc != 0 && !unknown) {
        FreeQZValueStruct(&value, QZ_FALSE);
        free(out.text);
        return rc;
      }
      if (!unknown) {
        // First the untouched text up to the end of the previous token, then the new reference.
        // With "'A' = 'B'" the second field flushes " =" and then writes its own leading blank.
        if (!out.Add(text + runStart, cursor - runStart) ||
            !WriteReference(parseContext, ref, toIds, &out)) {
          FreeQZValueStruct(&value, QZ_FALSE);
          free(out.text);
          return QZ_MSG_NO_MEMORY;
        }
        runStart = after;
      }
    }
    FreeQZValueStruct(&value, QZ_FALSE);
    cursor = after;
  }
  *result = out.text;
  return 0;
}
