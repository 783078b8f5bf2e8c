/*
 * The value reader: one typed value of any data type.
 */
#include "core/tag_hash.h"
#include "readers/value_readers.h"

using qz::xml::Conv;
using qz::xml::TextRow;

namespace {

/* The elements whose text the value reader gathers, one slot each
 * ("l10nCharacterValue" shares the slot of "characterValue"). The last
 * four start afresh at their own elements, the rest at every value. */
#define QZ_VALUE_SLOT(tag) TextRow{QZTAG_##tag, Conv::kNone, 0, 0}
const TextRow kValueSlots[] = {
    QZ_VALUE_SLOT(characterValue), QZ_VALUE_SLOT(decimalValue),   QZ_VALUE_SLOT(diaryValue),
    QZ_VALUE_SLOT(enumValue),      QZ_VALUE_SLOT(integerValue),   QZ_VALUE_SLOT(keywordValue),
    QZ_VALUE_SLOT(maskValue),      QZ_VALUE_SLOT(realValue),      QZ_VALUE_SLOT(timeValue),
    QZ_VALUE_SLOT(unsignedLongValue), QZ_VALUE_SLOT(attachmentName), QZ_VALUE_SLOT(fileName),
    QZ_VALUE_SLOT(attachmentData), QZ_VALUE_SLOT(originalSize),   QZ_VALUE_SLOT(compressedSize),
    QZ_VALUE_SLOT(viewValue),      QZ_VALUE_SLOT(displayValue),   QZ_VALUE_SLOT(dateValue),
    QZ_VALUE_SLOT(timeOfDayValue), QZ_VALUE_SLOT(currencyValue),  QZ_VALUE_SLOT(code),
    QZ_VALUE_SLOT(conversionDate),
    // Emptied at "byteList" and "coordinate" only.
    QZ_VALUE_SLOT(bytes), QZ_VALUE_SLOT(type), QZ_VALUE_SLOT(X), QZ_VALUE_SLOT(Y),
};
#undef QZ_VALUE_SLOT
constexpr size_t kValueSlotCount = sizeof(kValueSlots) / sizeof(kValueSlots[0]);
static_assert(kValueSlotCount == 26, "the value reader has 26 text slots");
constexpr int kFirstLocalSlot = 22;

/* Value-kind elements: the data type their end selects. */
struct KindRow {
  int tag;
  int dataType;
};
const KindRow kValueKinds[] = {
    {QZTAG_nullValue, QZ_DATA_TYPE_NULL},          {QZTAG_keywordValue, QZ_DATA_TYPE_KEYWORD},
    {QZTAG_integerValue, QZ_DATA_TYPE_INTEGER},    {QZTAG_realValue, QZ_DATA_TYPE_REAL},
    {QZTAG_characterValue, QZ_DATA_TYPE_CHAR},     {QZTAG_l10nCharacterValue, QZ_DATA_TYPE_CHAR},
    {QZTAG_diaryValue, QZ_DATA_TYPE_DIARY},        {QZTAG_enumValue, QZ_DATA_TYPE_ENUM},
    {QZTAG_timeValue, QZ_DATA_TYPE_TIME},          {QZTAG_maskValue, QZ_DATA_TYPE_BITMASK},
    {QZTAG_byteList, QZ_DATA_TYPE_BYTES},          {QZTAG_decimalValue, QZ_DATA_TYPE_DECIMAL},
    {QZTAG_attachmentValue, QZ_DATA_TYPE_ATTACH},  {QZTAG_currency, QZ_DATA_TYPE_CURRENCY},
    {QZTAG_dateValue, QZ_DATA_TYPE_DATE},          {QZTAG_timeOfDayValue, QZ_DATA_TYPE_TIMEOFDAY},
    {QZTAG_unsignedLongValue, QZ_DATA_TYPE_ULONG}, {QZTAG_coordinateList, QZ_DATA_TYPE_COORDS},
    {QZTAG_viewValue, QZ_DATA_TYPE_VIEW},          {QZTAG_displayValue, QZ_DATA_TYPE_DISPLAY},
};

/* Elements that are accepted and whose text is ignored. */
const int kStructureTags[] = {QZTAG_value,     QZTAG_defaultValue,  QZTAG_referenceValue,
                              QZTAG_attachmentValue, QZTAG_byteList, QZTAG_coordinateList,
                              QZTAG_coordinate, QZTAG_currency,     QZTAG_location,
                              QZTAG_nullValue};

bool In(const int *tags, size_t count, int tag) {
  for (size_t i = 0; i < count; ++i) {
    if (tags[i] == tag) return true;
  }
  return false;
}

template <typename T>
T *NewZeroed() {
  T *object = static_cast<T *>(std::calloc(1, sizeof(T)));
  if (object == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
  return object;
}

}  // namespace

QZXMLValueHandler::QZXMLValueHandler(QZXMLHandlerInfo *info)
    : QZXMLPartReader(info), slots(kValueSlots, kValueSlotCount) {}

void QZXMLValueHandler::Init(QZValueStruct *value) {
  currentTag = 0;
  CleanReferences();
  std::memset(value, 0, sizeof(*value));
  target = value;
}

bool QZXMLValueHandler::IsOwnElement(int tag) const {
  return tag == QZTAG_value || tag == QZTAG_defaultValue || tag == QZTAG_referenceValue;
}

QZGNString *QZXMLValueHandler::TextSlot(int tag) {
  if (tag == QZTAG_l10nCharacterValue) tag = QZTAG_characterValue;
  // The attribute slots take no element text.
  if (tag == QZTAG_originalSize || tag == QZTAG_compressedSize || tag == QZTAG_type) return nullptr;
  return slots.SlotOf(tag);
}

bool QZXMLValueHandler::IgnoresText(int tag) const {
  return In(kStructureTags, sizeof(kStructureTags) / sizeof(int), tag);
}

void QZXMLValueHandler::StartElement(int tag, const Attributes *attributes) {
  currentTag = tag;
  if (IsOwnElement(tag)) {
    valueType = 0;
    locationKind = 0;
    slots.EmptyRows(0, kFirstLocalSlot);
    return;
  }
  if (tag == QZTAG_attachmentValue) {
    const int tags[] = {QZTAG_originalSize, QZTAG_compressedSize};
    QZGNString *into[] = {slots.SlotOf(QZTAG_originalSize), slots.SlotOf(QZTAG_compressedSize)};
    TakeAttributes(attributes, tags, into, 2);
    return;
  }
  if (tag == QZTAG_byteList) {
    slots.SlotOf(QZTAG_bytes)->Empty();
    slots.SlotOf(QZTAG_type)->Empty();
    const int tags[] = {QZTAG_type};
    QZGNString *into[] = {slots.SlotOf(QZTAG_type)};
    TakeAttributes(attributes, tags, into, 1);
    return;
  }
  if (tag == QZTAG_coordinate) {
    slots.SlotOf(QZTAG_X)->Empty();
    slots.SlotOf(QZTAG_Y)->Empty();
    return;
  }
  if (TextSlot(tag) != nullptr || IgnoresText(tag)) return;
  Refuse();
}

void QZXMLValueHandler::EndElement(int tag) {
  for (const KindRow &row : kValueKinds) {
    if (row.tag == tag) {
      valueType = row.dataType;
      currentTag = 0;
      return;
    }
  }
  if (tag == QZTAG_fileName) {
    locationKind = QZ_LOC_FILENAME;
  } else if (tag == QZTAG_attachmentData) {
    locationKind = QZ_LOC_BUFFER;
  } else if (tag == QZTAG_coordinate) {
    QZCoordStruct *point = coords.Append();
    point->x = qz::xml::ReadInt32(*slots.SlotOf(QZTAG_X), Where());
    point->y = qz::xml::ReadInt32(*slots.SlotOf(QZTAG_Y), Where());
  } else if (IsOwnElement(tag)) {
    GenQZValueStruct();
    CleanReferences();
  } else if (TextSlot(tag) == nullptr && tag != QZTAG_location) {
    Refuse();
  }
  currentTag = 0;
}

void QZXMLValueHandler::GenQZValueStruct() {
  using namespace qz::xml;
  const Locator **where = Where();
  auto text = [this](int tag) -> char * { return *slots.SlotOf(tag); };
  QZValueStruct &v = *target;
  // A value element given twice holds only the last value; what the first
  // stored is released, never overwritten.
  FreeQZValueStruct(&v, 0);
  std::memset(&v, 0, sizeof(v));
  v.dataType = static_cast<QZULong32>(valueType);
  switch (valueType) {
    case QZ_DATA_TYPE_KEYWORD: v.u.keyNum = ReadUInt32(text(QZTAG_keywordValue), where); break;
    case QZ_DATA_TYPE_INTEGER: v.u.intVal = ReadInt32(text(QZTAG_integerValue), where); break;
    case QZ_DATA_TYPE_REAL: v.u.realVal = ReadReal(text(QZTAG_realValue), where); break;
    case QZ_DATA_TYPE_CHAR: v.u.charVal = ReadOwnedText(text(QZTAG_characterValue)); break;
    case QZ_DATA_TYPE_DIARY: v.u.diaryVal = ReadOwnedText(text(QZTAG_diaryValue)); break;
    case QZ_DATA_TYPE_ENUM: v.u.enumVal = ReadUInt32(text(QZTAG_enumValue), where); break;
    case QZ_DATA_TYPE_TIME: v.u.timeVal = ReadInt32(text(QZTAG_timeValue), where); break;
    case QZ_DATA_TYPE_BITMASK: v.u.maskVal = ReadUInt32(text(QZTAG_maskValue), where); break;
    case QZ_DATA_TYPE_BYTES: {
      QZByteList *list = NewZeroed<QZByteList>();
      v.u.byteListVal = list;
      list->type = static_cast<QZULong32>(GetEnumValue(ENUM_BYTE_LIST, text(QZTAG_type), where));
      ReadBase64(text(QZTAG_bytes), &list->bytes, &list->numItems);
      break;
    }
    case QZ_DATA_TYPE_DECIMAL: v.u.decimalVal = ReadOwnedText(text(QZTAG_decimalValue)); break;
    case QZ_DATA_TYPE_ATTACH: {
      QZAttachStruct *attach = NewZeroed<QZAttachStruct>();
      try {
        attach->origSize = ReadInt32(text(QZTAG_originalSize), where);
        attach->compSize = ReadInt32(text(QZTAG_compressedSize), where);
        attach->name = ReadOwnedText(text(QZTAG_attachmentName));
        if (locationKind == QZ_LOC_FILENAME) {
          attach->loc.u.filename = ReadOwnedText(text(QZTAG_fileName));
        } else if (locationKind == QZ_LOC_BUFFER) {
          // Only a buffer location owns bytes that its release frees.
          ReadBase64(text(QZTAG_attachmentData), &attach->loc.u.buf.buffer,
                     &attach->loc.u.buf.bufSize);
        }
        attach->loc.locType = static_cast<QZULong32>(locationKind);
      } catch (...) {
        FreeQZAttachStruct(attach, 1);
        throw;
      }
      v.u.attachVal = attach;
      break;
    }
    case QZ_DATA_TYPE_CURRENCY: {
      QZCurrencyStruct *currency = NewZeroed<QZCurrencyStruct>();
      v.u.currencyVal = currency;
      currency->value = ReadOwnedText(text(QZTAG_currencyValue));
      ReadName(currency->currencyCode, sizeof(currency->currencyCode), text(QZTAG_code));
      currency->conversionDate =
          static_cast<QZTimestamp>(ReadUInt32(text(QZTAG_conversionDate), where));
      break;
    }
    case QZ_DATA_TYPE_DATE: v.u.dateVal = ReadInt32(text(QZTAG_dateValue), where); break;
    case QZ_DATA_TYPE_TIMEOFDAY: v.u.timeOfDayVal = ReadInt32(text(QZTAG_timeOfDayValue), where); break;
    case QZ_DATA_TYPE_ULONG: v.u.ulongVal = ReadUInt32(text(QZTAG_unsignedLongValue), where); break;
    case QZ_DATA_TYPE_COORDS: {
      QZCoordList *list = NewZeroed<QZCoordList>();
      v.u.coordListVal = list;
      list->coordList = coords.Move(&list->numItems);
      break;
    }
    case QZ_DATA_TYPE_VIEW: v.u.charVal = ReadOwnedText(text(QZTAG_viewValue)); break;
    case QZ_DATA_TYPE_DISPLAY: v.u.charVal = ReadOwnedText(text(QZTAG_displayValue)); break;
    default: break;
  }
}
