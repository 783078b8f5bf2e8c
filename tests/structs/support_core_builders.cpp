/*
 * Builders and deep comparisons of sample core values (see core_builders.h).
 */
#include "structs/core_builders.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "structs/sample_alloc.h"

namespace qzt {
namespace {

// Zeroing the whole struct first means a builder needs to set just the union member that fits
// `type`. Members it leaves alone read as 0 or null instead of stack garbage.
QZValueStruct Typed(QZULong32 type) {
  QZValueStruct v;
  std::memset(&v, 0, sizeof v);
  v.dataType = type;
  return v;
}

// The text is duplicated, so the value owns its own heap block and the caller's string may be a
// literal or a temporary. A null text gives a null `charVal` under a text type, which is not the
// same as an empty string.
QZValueStruct Text(QZULong32 type, const char *text) {
  QZValueStruct v = Typed(type);
  v.u.charVal = Dup(text);
  return v;
}

/* The sample values that the rich lists hold, in order. */
const int kRichCount = 15;
// Builds fresh heap blocks on each call, so two lists filled from it share no pointers and can be
// released separately. Indexes 0 to 13 have their own case and 14 falls to the default, which
// makes up the 15 of `kRichCount`. Raising the count without adding a case just appends more null
// values.
QZValueStruct RichValue(int i) {
  static const unsigned char kBytes[] = {0, 1, 2, 0xFE, 0xFF};
  switch (i) {
    case 0: return MakeInteger(-42);
    case 1: return MakeChar("plain text");
    // A text type whose pointer is null, so that copies and comparisons of text meet a null string
    // as well as a real one.
    case 2: return MakeChar(nullptr);
    case 3: return MakeDecimal("12345.678");
    case 4: return MakeCurrency("99.95", "EUR", 1700000000, {{"108.20", "USD"}, {"85.10", "GBP"}});
    // The bytes start with 0, so the length has to come from `sizeof` (5 here). Treating them as a
    // string would end at the first byte.
    case 5: return MakeBytes(7, kBytes, sizeof kBytes);
    case 6: return MakeAttachFile("report.pdf", "/tmp/report.pdf", 2048);
    // The 15 counts the characters of the text without its terminator, so the stored buffer is not
    // a C string.
    case 7: return MakeAttachBuffer("notes.txt", "attachment body", 15);
    case 8: return MakeCoords({{1, 2}, {-3, 4}, {50, -60}});
    case 9: return MakeView("<html>view</html>");
    case 10: return MakeDisplay("display only");
    case 11: return MakeDiary("diary entry");
    case 12: return MakeReal(3.25);
    case 13: return MakeDate(2460000);
    default: return MakeNull();
  }
}

// With a null on either side the pointers themselves are compared, which is true just when both
// are null. A null text and an empty text therefore count as different.
bool SameText(const char *a, const char *b) {
  if (a == nullptr || b == nullptr) return a == b;
  return std::strcmp(a, b) == 0;
}

::testing::AssertionResult Fail(const std::string &what) {
  return ::testing::AssertionFailure() << what;
}

::testing::AssertionResult CurrencyEqual(const QZCurrencyStruct *a, const QZCurrencyStruct *b) {
  // The pointer comparison is reached when at least one side is null, so it succeeds for two nulls
  // and fails for one. Past this line both may be dereferenced.
  if (a == nullptr || b == nullptr) return a == b ? ::testing::AssertionSuccess() : Fail("currency null");
  if (!SameText(a->value, b->value)) return Fail("currency value");
  if (std::strcmp(a->currencyCode, b->currencyCode) != 0) return Fail("currency code");
  if (a->conversionDate != b->conversionDate) return Fail("conversion date");
  // The counts must match before the loop, because it indexes both arrays with the count of `a`.
  if (a->funcCurrencyList.numItems != b->funcCurrencyList.numItems) return Fail("func count");
  for (QZULong32 i = 0; i < a->funcCurrencyList.numItems; ++i) {
    const QZFuncCurrencyStruct &fa = a->funcCurrencyList.funcCurrencyList[i];
    const QZFuncCurrencyStruct &fb = b->funcCurrencyList.funcCurrencyList[i];
    // The value is a heap string that may be null and needs `SameText`. The code is an array
    // inside the struct, so plain `strcmp` will do.
    if (!SameText(fa.value, fb.value) || std::strcmp(fa.currencyCode, fb.currencyCode) != 0)
      return Fail("functional currency " + std::to_string(i));
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult AttachEqual(const QZAttachStruct *a, const QZAttachStruct *b) {
  if (a == nullptr || b == nullptr) return a == b ? ::testing::AssertionSuccess() : Fail("attach null");
  if (!SameText(a->name, b->name)) return Fail("attach name");
  if (a->origSize != b->origSize || a->compSize != b->compSize) return Fail("attach sizes");
  // The location type says which member of `loc.u` is valid, so it has to match before either
  // member is read. Location types other than file name and buffer are compared by type alone.
  if (a->loc.locType != b->loc.locType) return Fail("loc type");
  if (a->loc.locType == QZ_LOC_FILENAME && !SameText(a->loc.u.filename, b->loc.u.filename))
    return Fail("loc file name");
  if (a->loc.locType == QZ_LOC_BUFFER) {
    const QZBufStruct &x = a->loc.u.buf, &y = b->loc.u.buf;
    if (x.bufSize != y.bufSize) return Fail("buffer size");
    // An empty buffer may have a null pointer, as `MakeAttachBuffer` leaves it, so `memcmp` is
    // skipped when the size is 0.
    if (x.bufSize != 0 && std::memcmp(x.buffer, y.buffer, x.bufSize) != 0) return Fail("buffer bytes");
  }
  return ::testing::AssertionSuccess();
}

/* A list of (key, value) pairs (field values, properties) holding the rich
 * values in order, the keys counting up from `first`. */
template <class L, class E>
void BuildRichKeyedList(L *list, E *L::*items, QZULong32 E::*key, QZULong32 first) {
  // Member pointers let one body fill lists whose array and key members have different names:
  // `items` picks the array in the list and `key` the id in the element. Whatever the list held
  // before is overwritten and not released, so pass an empty one.
  list->numItems = kRichCount;
  list->*items = New<E>(kRichCount);
  for (int i = 0; i < kRichCount; ++i) {
    (list->*items)[i].*key = first + static_cast<QZULong32>(i);
    (list->*items)[i].value = RichValue(i);
  }
}

/* Two lists of (key, value) pairs: same count, keys and values. */
template <class L, class E>
::testing::AssertionResult KeyedValuesEqual(const L &a, const L &b, E *L::*items,
                                            QZULong32 E::*key, const char *noun,
                                            const char *keyName) {
  // Checked before the loop, which reads both arrays up to the count of `a`.
  if (a.numItems != b.numItems) return Fail(std::string(noun) + " count");
  for (QZULong32 i = 0; i < a.numItems; ++i) {
    const E &x = (a.*items)[i], &y = (b.*items)[i];
    if (x.*key != y.*key) return Fail(keyName);
    auto r = ValuesEqual(x.value, y.value);
    // Adds the position to the inner message, giving for example "text at prop 3". The number is
    // the index in the list, not the key.
    if (!r) return r << " at " << noun << " " << i;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

QZValueStruct MakeNull() { return Typed(QZ_DATA_TYPE_NULL); }

QZValueStruct MakeInteger(QZLong32 v) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_INTEGER);
  r.u.intVal = v;
  return r;
}

QZValueStruct MakeReal(double v) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_REAL);
  r.u.realVal = v;
  return r;
}

QZValueStruct MakeChar(const char *text) { return Text(QZ_DATA_TYPE_CHAR, text); }
QZValueStruct MakeDiary(const char *text) { return Text(QZ_DATA_TYPE_DIARY, text); }
QZValueStruct MakeDecimal(const char *digits) { return Text(QZ_DATA_TYPE_DECIMAL, digits); }
QZValueStruct MakeView(const char *text) { return Text(QZ_DATA_TYPE_VIEW, text); }
QZValueStruct MakeDisplay(const char *text) { return Text(QZ_DATA_TYPE_DISPLAY, text); }

QZValueStruct MakeEnum(QZULong32 v) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_ENUM);
  r.u.enumVal = v;
  return r;
}

QZValueStruct MakeTime(QZTimestamp v) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_TIME);
  r.u.timeVal = v;
  return r;
}

QZValueStruct MakeDate(QZLong32 julianDay) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_DATE);
  r.u.dateVal = julianDay;
  return r;
}

// `type` is stored inside the byte list, while the data type of the value itself is fixed to
// bytes. The length is narrowed to 32 bits for `numItems`.
QZValueStruct MakeBytes(QZULong32 type, const void *bytes, std::size_t n) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_BYTES);
  r.u.byteListVal = New<QZByteList>();
  r.u.byteListVal->type = type;
  r.u.byteListVal->numItems = static_cast<QZULong32>(n);
  // `DupBytes` would return a one-byte block for a length of 0, so the empty case is handled here
  // to keep the pointer null.
  r.u.byteListVal->bytes = n != 0 ? DupBytes(bytes, n) : nullptr;
  return r;
}

QZValueStruct MakeAttachFile(const char *name, const char *fileName, QZLong32 origSize) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_ATTACH);
  QZAttachStruct *a = New<QZAttachStruct>();
  a->name = Dup(name);
  a->origSize = origSize;
  // Halving makes the two sizes differ for any origSize other than 0 (2048 gives 1024), so a copy
  // that mixes them up fails the comparison.
  a->compSize = origSize / 2;
  a->loc.locType = QZ_LOC_FILENAME;
  a->loc.u.filename = Dup(fileName);
  r.u.attachVal = a;
  return r;
}

QZValueStruct MakeAttachBuffer(const char *name, const void *bytes, std::size_t n) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_ATTACH);
  QZAttachStruct *a = New<QZAttachStruct>();
  a->name = Dup(name);
  a->origSize = static_cast<QZLong32>(n);
  a->compSize = static_cast<QZLong32>(n);
  a->loc.locType = QZ_LOC_BUFFER;
  a->loc.u.buf.bufSize = static_cast<QZULong32>(n);
  // An empty attachment keeps a null buffer with size 0. Otherwise the bytes are copied and belong
  // to the value.
  a->loc.u.buf.buffer = n != 0 ? DupBytes(bytes, n) : nullptr;
  r.u.attachVal = a;
  return r;
}

QZValueStruct MakeCurrency(const char *value, const char *code, QZTimestamp date,
                           std::initializer_list<std::pair<const char *, const char *>> funcs) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_CURRENCY);
  QZCurrencyStruct *c = New<QZCurrencyStruct>();
  c->value = Dup(value);
  SetName(c->currencyCode, code);
  c->conversionDate = date;
  // With no functional currencies the list stays as `New` zeroed it: count 0 and a null array.
  if (funcs.size() != 0) {
    c->funcCurrencyList.funcCurrencyList =
        static_cast<QZFuncCurrencyStruct *>(std::calloc(funcs.size(), sizeof(QZFuncCurrencyStruct)));
    for (const auto &f : funcs) {
      // `numItems` starts at 0 and doubles as the insertion index, so after the loop it equals
      // `funcs.size()`, the number of elements allocated.
      QZFuncCurrencyStruct &e = c->funcCurrencyList.funcCurrencyList[c->funcCurrencyList.numItems++];
      e.value = Dup(f.first);
      SetName(e.currencyCode, f.second);
    }
  }
  r.u.currencyVal = c;
  return r;
}

QZValueStruct MakeCoords(std::initializer_list<std::pair<QZLong32, QZLong32>> points) {
  QZValueStruct r = Typed(QZ_DATA_TYPE_COORDS);
  QZCoordList *l = New<QZCoordList>();
  if (points.size() != 0) {
    l->coordList = static_cast<QZCoordStruct *>(std::calloc(points.size(), sizeof(QZCoordStruct)));
    for (const auto &p : points) {
      // The count is also the write position. It may be advanced only after both coordinates are
      // stored, or x and y would land in different elements.
      l->coordList[l->numItems].x = p.first;
      l->coordList[l->numItems].y = p.second;
      ++l->numItems;
    }
  }
  r.u.coordListVal = l;
  return r;
}

// Overwrites the list without releasing earlier contents. The elements own their heap blocks, as
// does the array.
void BuildRichValueList(QZValueList *list) {
  list->numItems = kRichCount;
  list->valueList = static_cast<QZValueStruct *>(std::calloc(kRichCount, sizeof(QZValueStruct)));
  for (int i = 0; i < kRichCount; ++i) list->valueList[i] = RichValue(i);
}

void BuildRichFieldValueList(QZFieldValueList *list) {
  // The 15 field ids run from 536870913 to 536870927.
  BuildRichKeyedList(list, &QZFieldValueList::fieldValueList, &QZFieldValueStruct::fieldId, 536870913u);
}

void BuildRichPropList(QZPropList *list) {
  // The 15 property numbers run from 20 to 34.
  BuildRichKeyedList(list, &QZPropList::propList, &QZPropStruct::prop, 20u);
}

void BuildStatusList(QZStatusList *list) {
  struct Row {
    QZULong32 type;
    QZLong32 num;
    const char *text;
    const char *appended;
  };
  // The rows cover the text combinations: both texts, message only, a message ending in a newline,
  // and appended text only. The count is derived from the table, so a new row needs no other
  // change.
  static const Row kRows[] = {
      {QZ_MESSAGE_TYPE_ERROR, 302, "Entry does not exist in database", "000000000000001"},
      {QZ_MESSAGE_TYPE_WARNING, 66, "Query matched more than the maximum entries", nullptr},
      {QZ_MESSAGE_TYPE_NOTE, 8914, "<FLTR> trace line\n", nullptr},
      {QZ_MESSAGE_TYPE_NOTE, 0, nullptr, "appended only"},
  };
  const std::size_t n = sizeof kRows / sizeof kRows[0];
  list->numItems = static_cast<QZULong32>(n);
  list->statusList = static_cast<QZStatusStruct *>(std::calloc(n, sizeof(QZStatusStruct)));
  for (std::size_t i = 0; i < n; ++i) {
    QZStatusStruct &e = list->statusList[i];
    e.messageType = kRows[i].type;
    e.messageNum = kRows[i].num;
    // `Dup` keeps nulls, so the rows without one of the texts produce null pointers and not empty
    // strings.
    e.messageText = Dup(kRows[i].text);
    e.appendedText = Dup(kRows[i].appended);
  }
}

::testing::AssertionResult ValuesEqual(const QZValueStruct &a, const QZValueStruct &b) {
  // The data type selects the union member read below, so values of different types must be
  // rejected before the switch.
  if (a.dataType != b.dataType)
    return Fail("data type " + std::to_string(a.dataType) + " vs " + std::to_string(b.dataType));
  switch (a.dataType) {
    case QZ_DATA_TYPE_NULL:
      return ::testing::AssertionSuccess();
    case QZ_DATA_TYPE_INTEGER:
      return a.u.intVal == b.u.intVal ? ::testing::AssertionSuccess() : Fail("integer");
    case QZ_DATA_TYPE_REAL:
      // The comparison is exact, with no tolerance, since a copied value should keep the same
      // number. A NaN would not equal even itself.
      return a.u.realVal == b.u.realVal ? ::testing::AssertionSuccess() : Fail("real");
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_DIARY:
    case QZ_DATA_TYPE_DECIMAL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      return SameText(a.u.charVal, b.u.charVal) ? ::testing::AssertionSuccess() : Fail("text");
    case QZ_DATA_TYPE_BYTES: {
      const QZByteList *x = a.u.byteListVal, *y = b.u.byteListVal;
      if (x == nullptr || y == nullptr) return x == y ? ::testing::AssertionSuccess() : Fail("bytes null");
      if (x->type != y->type || x->numItems != y->numItems) return Fail("byte list header");
      // The length guard matters because an empty list from `MakeBytes` has a null `bytes`
      // pointer.
      if (x->numItems != 0 && std::memcmp(x->bytes, y->bytes, x->numItems) != 0) return Fail("bytes");
      return ::testing::AssertionSuccess();
    }
    case QZ_DATA_TYPE_ATTACH:
      return AttachEqual(a.u.attachVal, b.u.attachVal);
    case QZ_DATA_TYPE_CURRENCY:
      return CurrencyEqual(a.u.currencyVal, b.u.currencyVal);
    case QZ_DATA_TYPE_COORDS: {
      const QZCoordList *x = a.u.coordListVal, *y = b.u.coordListVal;
      if (x == nullptr || y == nullptr) return x == y ? ::testing::AssertionSuccess() : Fail("coords null");
      if (x->numItems != y->numItems) return Fail("coord count");
      for (QZULong32 i = 0; i < x->numItems; ++i)
        if (x->coordList[i].x != y->coordList[i].x || x->coordList[i].y != y->coordList[i].y)
          return Fail("coord " + std::to_string(i));
      return ::testing::AssertionSuccess();
    }
    // Enum, time and date values from the builders above land here, as does any type without its
    // own case. A new type that holds a pointer needs a case, or its address would be compared
    // instead of its content.
    default: /* 32-bit scalars */
      return a.u.ulongVal == b.u.ulongVal ? ::testing::AssertionSuccess() : Fail("scalar");
  }
}

::testing::AssertionResult ValueListsEqual(const QZValueList &a, const QZValueList &b) {
  if (a.numItems != b.numItems) return Fail("value count");
  for (QZULong32 i = 0; i < a.numItems; ++i) {
    auto r = ValuesEqual(a.valueList[i], b.valueList[i]);
    // The inner message is kept and the index appended, for example "integer at value 0".
    if (!r) return r << " at value " << i;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FieldValueListsEqual(const QZFieldValueList &a,
                                                const QZFieldValueList &b) {
  return KeyedValuesEqual(a, b, &QZFieldValueList::fieldValueList, &QZFieldValueStruct::fieldId,
                          "field value", "field id");
}

::testing::AssertionResult PropListsEqual(const QZPropList &a, const QZPropList &b) {
  return KeyedValuesEqual(a, b, &QZPropList::propList, &QZPropStruct::prop, "prop", "prop number");
}

::testing::AssertionResult StatusListsEqual(const QZStatusList &a, const QZStatusList &b) {
  if (a.numItems != b.numItems) return Fail("status count");
  for (QZULong32 i = 0; i < a.numItems; ++i) {
    const QZStatusStruct &x = a.statusList[i], &y = b.statusList[i];
    // Both texts may be null, so they go through `SameText`; a null on one side makes the entry
    // differ.
    if (x.messageType != y.messageType || x.messageNum != y.messageNum ||
        !SameText(x.messageText, y.messageText) || !SameText(x.appendedText, y.appendedText))
      return Fail("status entry " + std::to_string(i));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qzt
