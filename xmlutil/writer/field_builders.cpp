/*
 * The definition of a field: its data type as the "xsi:type" of
 * "definition", its own elements, default value, mapping, permissions,
 * display instances and the limits of the limit's data type.
 */
#include <cstring>
#include <string>
#include <vector>

#include "core/field_limits.h"
#include "core/numeric_locale.h"
#include "runtime/os_wrappers.h"
#include "writer/definition_builders.h"
#include "writer/field_builders.h"
#include "core/iso_format.h"

// Turns one field structure into a "definition" element below the element the caller passes.
// CreateFieldNode drives the work: it settles the type keyword first, appends the parts in a set
// order and ends with Limits, which picks the member to read by the limit's own data type. Helpers
// append straight to the caller's document and share no other state. The first nonzero code goes
// up to the caller, and what was appended before it stays in the tree.
XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

namespace {

// Taking the array by reference makes N the member's own size, so a member that fills all its
// bytes without a terminator is read whole and not beyond: a char[4] holding "ABCD" gives four
// characters. A plain pointer does not match this template.
template <size_t N>
std::string Inline(const char (&member)[N]) {
  return std::string(member, strnlen(member, N));
}

bool Filled(const char *text) { return text != nullptr && *text != '\0'; }

// The buffer fits the longest value, -9223372036854775808, at 20 characters and a terminator.
// Callers narrow unsigned words to int32_t first, so a word with all 32 bits set is written as -1
// and not as 4294967295.
void AppendSigned(DOMDocument &document, DOMElement &parent, const char *name, long long value) {
  char number[24];
  AppendTextElement(document, parent, name, SignedText(number, value));
}

/* A range bound: to `precision` decimals when that reads back exactly, else
 * with every digit the value needs; C notation in both. */
int AppendRealBound(DOMDocument &document, DOMElement &parent, const char *name, double value,
                    QZLong32 precision) {
  char text[40];
  // The full-digit text is made before the precision is looked at, since it is the fallback
  // whenever the fixed form is turned down. A value RealText refuses ends here with nothing
  // appended for this bound.
  if (!RealText(text, value)) return QZ_MSG_XML_UNKNOWN_KEYWORD;
  // Precisions outside 0 to 16 go straight to the full text. The upper limit also bounds the
  // buffer: the largest double has 309 digits before the point, so with sign, point and 16
  // decimals it takes 327 of the 400 characters.
  if (precision >= 0 && precision <= 16) {
    char fixed[400];
    char format[8];
    std::snprintf(format, sizeof(format), "%%.%df", static_cast<int>(precision));
    double back = 0;
    // The length is tested first so that a cut text is not parsed. With precision 2, 2.5 becomes
    // "2.50", reads back equal and is used; 0.125 loses its last digit, compares unequal and falls
    // through to the full text. A tolerance here would let a bound change in the document.
    if (FormatCDouble(fixed, sizeof(fixed), format, value) < static_cast<int>(sizeof(fixed)) &&
        ParseCDouble(fixed, &back) && back == value) {
      AppendTextElement(document, parent, name, fixed);
      return 0;
    }
  }
  AppendTextElement(document, parent, name, text);
  return 0;
}

// Ten currencies get 16 + 240 = 256 bytes, and an empty list still gets 16. The return copies the
// text into a std::string before the vector is freed.
std::string CurrencyText(const QZCurrencyDetailList &list) {
  // Sized for the whole list: count, then code and precision of each.
  std::vector<char> buffer(16 + 24 * static_cast<size_t>(list.numItems), '\0');
  QZULong32 position = 0;
  QZCurrencyDetailListToText(&list, &position, static_cast<QZULong32>(buffer.size()),
                             buffer.data());
  return buffer.data();
}

// Serves both enum and bitmask limits. listStyle decides which member of u is read; a style other
// than 1 or 2 appends nothing and still succeeds, leaving "limits" empty.
int EnumLimits(DOMDocument &document, DOMElement &limits, const QZEnumLimitsStruct &enums) {
  if (enums.listStyle == 1) {
    DOMElement *regular = AppendElement(document, limits, "regular");
    DOMElement *values = AppendElement(document, *regular, "valueList");
    const QZNameList &names = enums.u.regularList;
    // A regular list writes no numbers, so the order of the values is all that carries their
    // position and must be kept. A count without an array gives an empty "valueList".
    for (QZULong32 i = 0; i < names.numItems && names.nameList != nullptr; ++i) {
      AppendTextElement(document, *values, "value", Inline(names.nameList[i]).c_str());
    }
  } else if (enums.listStyle == 2) {
    DOMElement *custom = AppendElement(document, limits, "custom");
    DOMElement *items = AppendElement(document, *custom, "itemList");
    const QZEnumItemList &list = enums.u.customList;
    char number[24];
    // Here each item carries its own number, so gaps such as 10, 20, 50 are kept.
    for (QZULong32 i = 0; i < list.numItems && list.enumItemList != nullptr; ++i) {
      DOMElement *item = AppendElement(document, *items, "item");
      AppendTextElement(document, *item, "itemName", Inline(list.enumItemList[i].itemName).c_str());
      AppendTextElement(document, *item, "itemNumber",
                        UnsignedText(number, list.enumItemList[i].itemNumber));
    }
  }
  return 0;
}

int TableLimits(DOMDocument &document, DOMElement &limits, const QZTableLimitsStruct &table) {
  AppendTextElement(document, limits, "serverName", Inline(table.server).c_str());
  AppendTextElement(document, limits, "formName", Inline(table.schema).c_str());
  // A table without a qualification gets no element for it. Otherwise QualifierAt is given the
  // depth of the element it fills, and its failure stops the limits before the column count.
  if (table.qualifier.operation != QZ_COND_OP_NONE) {
    DOMElement *qualification = AppendElement(document, limits, "dataQualification");
    int rc = QualifierAt(document, *qualification, ElementDepth(*qualification), &table.qualifier);
    if (rc != 0) return rc;
  }
  AppendSigned(document, limits, "numberOfColumns", static_cast<int32_t>(table.numColumns));
  if (table.maxRetrieve != 0) {
    AppendSigned(document, limits, "maximumRows", static_cast<int32_t>(table.maxRetrieve));
  }
  // Both sample elements are present even when their names are empty; only the text node depends
  // on the name. This differs from "maximumRows", which is left out when zero.
  DOMElement *server = AppendElement(document, limits, "sampleServer");
  if (table.sampleServer[0] != '\0') {
    server->appendChild(document.createTextNode(DOMStr(Inline(table.sampleServer).c_str())));
  }
  DOMElement *form = AppendElement(document, limits, "sampleForm");
  if (table.sampleSchema[0] != '\0') {
    form->appendChild(document.createTextNode(DOMStr(Inline(table.sampleSchema).c_str())));
  }
  return 0;
}

// The limit's own data type, not the field's, decides everything here. A type that HasLimits turns
// down succeeds without a "limits" element. A type newly accepted there needs a case below, or the
// default branch reads it through displayLimits.
int Limits(DOMDocument &document, DOMElement &parent, const QZFieldLimitStruct &limit) {
  if (!qz::xml::HasLimits(limit.dataType)) return 0;
  DOMElement &limits = *AppendElement(document, parent, "limits");
  const auto &u = limit.u;
  switch (limit.dataType) {
    case QZ_DATA_TYPE_INTEGER:
      AppendSigned(document, limits, "lowRange", u.intLimits.rangeLow);
      AppendSigned(document, limits, "highRange", u.intLimits.rangeHigh);
      return 0;
    case QZ_DATA_TYPE_REAL: {
      const QZRealLimitsStruct &real = u.realLimits;
      int rc = AppendRealBound(document, limits, "lowRange", real.rangeLow, real.precision);
      if (rc == 0) rc = AppendRealBound(document, limits, "highRange", real.rangeHigh, real.precision);
      if (rc != 0) return rc;
      AppendSigned(document, limits, "precision", real.precision);
      return 0;
    }
    case QZ_DATA_TYPE_CHAR: {
      const QZCharLimitsStruct &text = u.charLimits;
      AppendSigned(document, limits, "maximumLength", static_cast<int32_t>(text.maxLength));
      AppendTextElement(document, limits, "fullTextOption",
                        text.fullTextOptions == 1 ? "indexed" : "none");
      // Unset or unknown members read as the server's defaults.
      AppendTextElement(document, limits, "queryByExample",
                        text.qbeMatchOperation == 2   ? "leadingMatch"
                        : text.qbeMatchOperation == 3 ? "equalityMatch"
                                                      : "anyMatch");
      AppendTextElement(document, limits, "clobStorageOption",
                        text.storageOptionForCLOB == 0   ? "Default"
                        : text.storageOptionForCLOB == 1 ? "InRow"
                                                         : "OutRow");
      // The pattern is a pointer and may be null, while charMenu is an array inside the structure,
      // so they are tested differently. Either one, when empty, leaves its element out.
      if (Filled(text.pattern)) AppendTextElement(document, limits, "pattern", text.pattern);
      AppendTextElement(document, limits, "menuStyle", text.menuStyle == 1 ? "append" : "overwrite");
      if (text.charMenu[0] != '\0') {
        AppendTextElement(document, limits, "menuNameReference", Inline(text.charMenu).c_str());
      }
      return 0;
    }
    case QZ_DATA_TYPE_DIARY:
      AppendTextElement(document, limits, "fullTextOption",
                        u.diaryLimits.fullTextOptions == 1 ? "indexed" : "none");
      return 0;
    case QZ_DATA_TYPE_ENUM:
      return EnumLimits(document, limits, u.enumLimits);
    case QZ_DATA_TYPE_BITMASK:
      return EnumLimits(document, limits, u.maskLimits);
    case QZ_DATA_TYPE_DECIMAL:
      // Decimal bounds are already text and are passed on unchanged, without the round trip that
      // real bounds go through.
      AppendTextElement(document, limits, "lowRange", u.decimalLimits.rangeLow);
      AppendTextElement(document, limits, "highRange", u.decimalLimits.rangeHigh);
      AppendSigned(document, limits, "precision", u.decimalLimits.precision);
      return 0;
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_ATTACHPOOL:
      AppendSigned(document, limits, "maximumLength", static_cast<int32_t>(u.attachLimits.maxSize));
      AppendTextElement(document, limits, "attachmentType",
                        u.attachLimits.attachType == 1 ? "embeded" : "link");
      return 0;
    case QZ_DATA_TYPE_CURRENCY: {
      const QZCurrencyLimitsStruct &money = u.currencyLimits;
      AppendTextElement(document, limits, "lowRange", money.rangeLow);
      AppendTextElement(document, limits, "highRange", money.rangeHigh);
      AppendSigned(document, limits, "precision", money.precision);
      AppendTextElement(document, limits, "allowableCurrencies",
                        CurrencyText(money.allowableCurrencies).c_str());
      AppendTextElement(document, limits, "functionalCurrencies",
                        CurrencyText(money.functionalCurrencies).c_str());
      return 0;
    }
    case QZ_DATA_TYPE_DATE:
      AppendSigned(document, limits, "minimumDate", u.dateLimits.minDate);
      AppendSigned(document, limits, "maximumDate", u.dateLimits.maxDate);
      return 0;
    case QZ_DATA_TYPE_TABLE:
      return TableLimits(document, limits, u.tableLimits);
    case QZ_DATA_TYPE_COLUMN: {
      const QZColumnLimitsStruct &column = u.columnLimits;
      AppendSigned(document, limits, "parentID", static_cast<int32_t>(column.parent));
      AppendSigned(document, limits, "dataFieldID", static_cast<int32_t>(column.dataField));
      const char *source = nullptr;
      // The range check comes before the cast and the lookup. A source above 4, or one without a
      // keyword, is written as "dataField", so the text appended below is not null.
      if (column.dataSource <= 4) {
        source = QZXMLHandlerUtils::GetEnumKeyword(
            ENUM_FIELD_LIMIT, static_cast<int>(column.dataSource), "dataField", nullptr);
      }
      if (source == nullptr) source = "dataField";
      AppendTextElement(document, limits, "dataSource", source);
      if (column.colLength != 0) {
        AppendSigned(document, limits, "columnLength", static_cast<int32_t>(column.colLength));
      }
      return 0;
    }
    case QZ_DATA_TYPE_VIEW:
      AppendSigned(document, limits, "maximumLength", static_cast<int32_t>(u.viewLimits.maxLength));
      return 0;
    default:  // display
      AppendSigned(document, limits, "maximumLength",
                   static_cast<int32_t>(u.displayLimits.maxLength));
      return 0;
  }
}

// Has no failing step, so it returns nothing. The element is appended before the switch, so a
// mapping type above 4 leaves an empty "fieldMapping", while type 0 leaves none.
void FieldMapping(DOMDocument &document, DOMElement &parent, const QZFieldMappingStruct &map) {
  if (map.fieldType == 0) return;
  DOMElement *mapping = AppendElement(document, parent, "fieldMapping");
  switch (map.fieldType) {
    case 1:
      AppendElement(document, *mapping, "regular");
      break;
    case 2: {
      DOMElement *join = AppendElement(document, *mapping, "join");
      AppendSigned(document, *join, "formIndex", static_cast<int32_t>(map.u.join.schemaIndex));
      AppendSigned(document, *join, "fieldID", static_cast<int32_t>(map.u.join.realId));
      break;
    }
    case 3: {
      DOMElement *view = AppendElement(document, *mapping, "view");
      AppendTextElement(document, *view, "fieldName", Inline(map.u.view.fieldName).c_str());
      break;
    }
    case 4: {
      DOMElement *vendor = AppendElement(document, *mapping, "vendor");
      AppendTextElement(document, *vendor, "fieldName", Inline(map.u.vendor.fieldName).c_str());
      break;
    }
    default:
      break;  // inheritance: not part of the document
  }
}

/* The keyword of the audit and copy bits with the log key, or null. */
const char *FieldOptionKeyword(QZULong32 option) {
  // The low two bits decide whether there is a keyword at all: 4 gives null although a higher bit
  // is set, while 5 is looked up. Bits above the fourth are masked off, so 17 is looked up as 1.
  if ((option & 3u) == 0) return nullptr;
  return QZXMLHandlerUtils::GetEnumKeyword(ENUM_FIELD_DEFINITION, static_cast<int>(option & 15u),
                                           "fieldaudit", "regular");
}

}  // namespace

extern "C" {

int CreateFieldNode(DOMDocument *document, DOMElement *field, QZFieldInfoStruct *info) {
  // A null argument is taken as nothing to write and returns success with the document untouched.
  if (document == nullptr || field == nullptr || info == nullptr) return 0;
  DOMDocument &d = *document;
  DOMElement &definition = *AppendElement(d, *field, "definition");
  // The data types are the list's first part, up to the entry modes; the
  // list's byte-list keyword is no kind of field.
  const char *type = nullptr;
  // Values above 0x7FFFFFFF do not fit a 32-bit int, so they are refused before the cast. They
  // share one exit with 0, the byte type and types without a keyword, reached when "definition" is
  // already appended but still empty.
  if (info->dataType != 0 && info->dataType != QZ_DATA_TYPE_BYTES &&
      info->dataType <= 0x7FFFFFFF) {
    type = QZXMLHandlerUtils::GetEnumKeyword(ENUM_FIELD_DEFINITION,
                                             static_cast<int>(info->dataType), "none", "required");
  }
  if (type == nullptr) return QZ_MSG_BAD_DATA_TYPE;
  SetAttribute(definition, "xsi:type", type);
  char number[24];
  AppendTextElement(d, definition, "fieldName", Inline(info->fieldName).c_str());
  AppendTextElement(d, definition, "fieldID", UnsignedText(number, info->fieldId));
  if (info->owner[0] != '\0') AppendTextElement(d, definition, "owner", Inline(info->owner).c_str());
  if (info->lastChanged[0] != '\0') {
    AppendTextElement(d, definition, "lastModifiedBy", Inline(info->lastChanged).c_str());
  }
  char iso[325];
  FormatQZTimestampToISODateTime(info->timestamp, sizeof(iso), iso);
  AppendTextElement(d, definition, "modifiedDate", iso);
  // Null alone leaves this element out; an empty help text is still written, in contrast to the
  // owner above, where an empty name is dropped.
  if (info->helpText != nullptr) AppendTextElement(d, definition, "helpText", info->helpText);
  if (info->changeDiary != nullptr) {
    DOMElement *history = AppendElement(d, definition, "changeHistory");
    int rc = CreateChangeHistoryNode(d, *history, info->changeDiary);
    if (rc != 0) return rc;
  }
  static const char *const kEntryModes[] = {nullptr, "required", "optional", "system",
                                            "displayOnly"};
  // The mode indexes the array directly, and the null at 0 only keeps the words aligned with the
  // modes: 3 gives "system". The range test keeps that null, and anything past the end, from being
  // used.
  if (info->option >= 1 && info->option <= 4) {
    AppendTextElement(d, definition, "entryMode", kEntryModes[info->option]);
  }
  if (info->createMode == 1 || info->createMode == 2) {
    AppendTextElement(d, definition, "createMode", info->createMode == 1 ? "open" : "protected");
  }
  if (const char *option = FieldOptionKeyword(info->fieldOption)) {
    AppendTextElement(d, definition, "fieldOption", option);
  }
  if (info->defaultVal.dataType != QZ_DATA_TYPE_NULL) {
    DOMElement *value = AppendElement(d, definition, "defaultValue");
    int rc = CreateValueNode(d, *value, &info->defaultVal, 0);
    if (rc != 0) return rc;
  }
  FieldMapping(d, definition, info->fieldMap);
  if (info->permissions.numItems != 0) {
    DOMElement *list = AppendElement(d, definition, "modifyPermissionList");
    int rc = CreateModifyPermissionListNode(d, *list, &info->permissions);
    if (rc != 0) return rc;
  }
  if (info->dInstanceList.numItems != 0) {
    DOMElement *list = AppendElement(d, definition, "displayInstanceList");
    // The null view list asks for the instances of every view, as no list of views is at hand when
    // a single field is written.
    int rc = CreateDisplayInstanceListNode(d, *list, nullptr, &info->dInstanceList);
    if (rc != 0) return rc;
  }
  return Limits(d, definition, info->limit);
}

}  // extern "C"
