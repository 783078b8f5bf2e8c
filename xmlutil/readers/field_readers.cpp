/*
 * The field readers: mapping, display instances, the field with its
 * limits, and the field list.
 */
#include "readers/field_readers.h"

#include <xercesc/util/XMLString.hpp>

#include "core/field_limits.h"
#include "core/field_room.h"
#include "core/local_text.h"
#include "readers/object_kinds.h"
#include "runtime/os_wrappers.h"

// Reads a field, alone or as one of a list, into its field record. General texts are converted as
// their elements end. The texts of the limits are collected first and converted together at the
// end of the limits element, because the data type decides which member each one fills. Nested
// parts such as the mapping, the permissions and the display instances are pushed as readers of
// their own. The field list reads each field directly in its place in a growing array, which it
// hands to the target when the list ends.
XERCES_CPP_NAMESPACE_USE

using qz::xml::Conv;
using qz::xml::TextRow;

// ---- field mapping ----

void QZXMLFieldMappingHandler::Init(QZFieldMappingStruct *mappingTarget) {
  currentTag = 0;
  // Leaves fieldType at 0 until one of the kind elements sets it.
  std::memset(mappingTarget, 0, sizeof(*mappingTarget));
  target = mappingTarget;
}

// A null result also marks a tag as unknown, which StartElement relies on to refuse it.
QZGNString *QZXMLFieldMappingHandler::TextSlot(int tag) {
  switch (tag) {
    case QZTAG_formIndex: return &indexText;
    case QZTAG_fieldID: return &idText;
    case QZTAG_fieldName: return &nameText;
    default: return nullptr;
  }
}

bool QZXMLFieldMappingHandler::IgnoresText(int tag) const {
  return tag == QZTAG_fieldMapping || tag == QZTAG_regular || tag == QZTAG_join ||
         tag == QZTAG_view || tag == QZTAG_vendor;
}

void QZXMLFieldMappingHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  switch (tag) {
    case QZTAG_fieldMapping:
      // The three slots live as long as the reader, so the texts of the mapping read before must
      // go before a new one starts.
      indexText.Empty();
      idText.Empty();
      nameText.Empty();
      return;
    // The kind element comes ahead of the texts inside it, so fieldType is set by the time
    // fieldName ends and is looked at.
    case QZTAG_regular: target->fieldType = 1; return;
    case QZTAG_join: target->fieldType = 2; return;
    case QZTAG_view: target->fieldType = 3; return;
    case QZTAG_vendor: target->fieldType = 4; return;
    default:
      if (TextSlot(tag) == nullptr) Refuse();
  }
}

void QZXMLFieldMappingHandler::EndElement(int tag) {
  switch (tag) {
    case QZTAG_formIndex: target->u.join.schemaIndex = qz::xml::ReadWord32(indexText, Where()); break;
    case QZTAG_fieldID: target->u.join.realId = qz::xml::ReadWord32(idText, Where()); break;
    case QZTAG_fieldName:
      // View and vendor mappings keep a name, both in the same member. For the other kinds the
      // text is dropped without an error.
      if (target->fieldType == 3 || target->fieldType == 4) {
        qz::xml::ReadName(target->u.view.fieldName, sizeof(target->u.view.fieldName), nameText);
      }
      break;
    default:
      if (!IgnoresText(tag)) Refuse();
  }
  currentTag = 0;
}

// ---- display instances ----

void QZXMLDInstanceHandler::Init(QZDisplayInstanceStruct *instance) {
  currentTag = 0;
  // Clears without releasing, so the instance must own nothing at this point.
  std::memset(instance, 0, sizeof(*instance));
  target = instance;
}

void QZXMLDInstanceHandler::PreProcess(int tag) {
  if (tag != QZTAG_displayProperties) return;
  FreeQZPropList(&target->props, 0);  // a second list replaces the first
  properties.Init(&target->props);
  handlerStack->Push(&properties);
}

void QZXMLDInstanceHandler::StartElement(int tag, const Attributes *) {
  currentTag = tag;
  if (tag == QZTAG_viewID) {
    // The slot is shared by all instances that this reader reads in turn, so the last view's
    // number is emptied before a new one arrives.
    viewText.Empty();
  } else if (!IsOwnElement(tag)) {
    Refuse();
  }
}

void QZXMLDInstanceHandler::EndElement(int tag) {
  if (tag == QZTAG_viewID) target->vui = qz::xml::ReadWord32(viewText, Where());
  else if (!IsOwnElement(tag)) Refuse();
  currentTag = 0;
}

void QZXMLDInstanceListHandler::Init(QZDisplayInstanceList *list) {
  currentTag = 0;
  // A list that was broken off leaves its instances in the chain; they are released before the new
  // list begins.
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

void QZXMLDInstanceListHandler::CleanReferences() {
  chain.Clear([](QZDisplayInstanceStruct *instance) { FreeQZDisplayInstanceStruct(instance, 0); });
}

void QZXMLDInstanceListHandler::PreProcess(int tag) {
  if (tag == QZTAG_commonProperties) {
    // Of two commonProperties elements the later one counts, and the first must be freed while the
    // record still points to it.
    FreeQZPropList(&target->commonProps, 0);
    properties.Init(&target->commonProps);
    handlerStack->Push(&properties);
  } else if (tag == QZTAG_displayInstance) {
    // The instance is read straight into its new chain node. It is in the chain before anything is
    // read, so a failure halfway leaves it where CleanReferences finds it.
    instanceReader.Init(chain.Append());
    handlerStack->Push(&instanceReader);
  }
}

void QZXMLDInstanceListHandler::StartElement(int tag, const Attributes *) {
  if (!IsOwnElement(tag)) Refuse();
  currentTag = tag;
}

void QZXMLDInstanceListHandler::EndElement(int tag) {
  if (!IsOwnElement(tag)) Refuse();
  // The instances and their count pass to the target here; before this its array is null and its
  // count 0.
  target->dInstanceList = chain.Move(&target->numItems);
  CleanReferences();
  currentTag = 0;
}

// ---- field ----

namespace {

// Rows for the elements that mean the same in each data type. They are stored as soon as the
// element ends, unlike the limits below.
const TextRow kFieldRows[] = {
    QZ_TEXT_ROW(fieldName, kName, QZFieldInfoStruct, fieldName),
    QZ_TEXT_ROW(fieldID, kWord, QZFieldInfoStruct, fieldId),
    QZ_TEXT_ROW(owner, kName, QZFieldInfoStruct, owner),
    QZ_TEXT_ROW(lastModifiedBy, kName, QZFieldInfoStruct, lastChanged),
    QZ_TEXT_ROW(modifiedDate, kDateTime, QZFieldInfoStruct, timestamp),
    QZ_TEXT_ROW(helpText, kText, QZFieldInfoStruct, helpText),
    QZ_KEYWORD_ROW(entryMode, ENUM_FIELD_DEFINITION, QZFieldInfoStruct, option),
    QZ_KEYWORD_ROW(createMode, ENUM_FIELD_DEFINITION, QZFieldInfoStruct, createMode),
    QZ_KEYWORD_ROW(fieldOption, ENUM_FIELD_DEFINITION, QZFieldInfoStruct, fieldOption),
};
constexpr size_t kFieldRowCount = sizeof(kFieldRows) / sizeof(kFieldRows[0]);
static_assert(kFieldRowCount == 9, "nine general slots");

// These rows only reserve a text slot per tag. They carry no conversion and no real offset, since
// lowRange, for one, fills a different member for an integer than for a decimal; kLimitRows
// settles that later.
#define QZ_LIMIT_SLOT(tag) TextRow{QZTAG_##tag, Conv::kNone, 0, 0}
// The order matters: the first 25 slots are emptied when the limits start, the last three at each
// value or item. A new limit belongs before the slot of value, with both 25 and 28 raised by one.
const TextRow kLimitSlots[] = {
    QZ_LIMIT_SLOT(lowRange),        QZ_LIMIT_SLOT(highRange),       QZ_LIMIT_SLOT(precision),
    QZ_LIMIT_SLOT(maximumLength),   QZ_LIMIT_SLOT(fullTextOption),  QZ_LIMIT_SLOT(queryByExample),
    QZ_LIMIT_SLOT(pattern),         QZ_LIMIT_SLOT(menuStyle),       QZ_LIMIT_SLOT(menuNameReference),
    QZ_LIMIT_SLOT(clobStorageOption), QZ_LIMIT_SLOT(attachmentType), QZ_LIMIT_SLOT(serverName),
    QZ_LIMIT_SLOT(formName),        QZ_LIMIT_SLOT(numberOfColumns), QZ_LIMIT_SLOT(maximumRows),
    QZ_LIMIT_SLOT(sampleServer),    QZ_LIMIT_SLOT(sampleForm),      QZ_LIMIT_SLOT(parentID),
    QZ_LIMIT_SLOT(dataFieldID),     QZ_LIMIT_SLOT(dataSource),      QZ_LIMIT_SLOT(columnLength),
    QZ_LIMIT_SLOT(maximumDate),     QZ_LIMIT_SLOT(minimumDate),     QZ_LIMIT_SLOT(allowableCurrencies),
    QZ_LIMIT_SLOT(functionalCurrencies),
    // Emptied at their own items.
    QZ_LIMIT_SLOT(value), QZ_LIMIT_SLOT(itemName), QZ_LIMIT_SLOT(itemNumber),
};
#undef QZ_LIMIT_SLOT
constexpr size_t kLimitSlotCount = sizeof(kLimitSlots) / sizeof(kLimitSlots[0]);
// Counts the slots ahead of value. If it were too small, a text from the previous field's limits
// could show up in the next one.
constexpr int kLimitsEmptiedAtLimits = 25;
static_assert(kLimitSlotCount == 28, "25 limit slots, the value slot and the two item slots");

/* The limits of each data type: which element fills which member of the
 * limit record, and whether only a given (non-empty) text is converted. */
struct LimitRow {
  // Compared with the field's data type; rows of other types are passed over.
  QZULong32 dataType;
  TextRow row;
  // With true, an empty text leaves the member as it was. With false, the empty text goes through
  // the conversion as well.
  bool onlyGiven;
};
#define QZ_LIMIT(type, tag, conv, member, kind, only) \
  LimitRow { type, TextRow{QZTAG_##tag, Conv::conv, offsetof(QZFieldLimitStruct, u.member), kind}, only }
// One element may serve several types: maximumLength fills charLimits.maxLength for type 4,
// attachLimits.maxSize for 11 and 37, and a member of its own for 42 and for 43. Each tag used
// here needs a row in kLimitSlots, as GenLimitInfo uses the slot index it finds without testing
// it.
const LimitRow kLimitRows[] = {
    QZ_LIMIT(2, lowRange, kInt, intLimits.rangeLow, 0, false),
    QZ_LIMIT(2, highRange, kInt, intLimits.rangeHigh, 0, false),
    QZ_LIMIT(3, lowRange, kReal, realLimits.rangeLow, 0, false),
    QZ_LIMIT(3, highRange, kReal, realLimits.rangeHigh, 0, false),
    QZ_LIMIT(3, precision, kInt, realLimits.precision, 0, false),
    QZ_LIMIT(4, maximumLength, kWord, charLimits.maxLength, 0, false),
    QZ_LIMIT(4, menuStyle, kKeyword, charLimits.menuStyle, ENUM_FIELD_LIMIT, true),
    QZ_LIMIT(4, queryByExample, kKeyword, charLimits.qbeMatchOperation, ENUM_FIELD_LIMIT, true),
    QZ_LIMIT(4, clobStorageOption, kKeyword, charLimits.storageOptionForCLOB, ENUM_FIELD_LIMIT, true),
    QZ_LIMIT(4, fullTextOption, kKeyword, charLimits.fullTextOptions, ENUM_FIELD_LIMIT, true),
    QZ_LIMIT(4, menuNameReference, kName, charLimits.charMenu, 0, true),
    QZ_LIMIT(4, pattern, kText, charLimits.pattern, 0, true),
    QZ_LIMIT(5, fullTextOption, kKeyword, diaryLimits.fullTextOptions, ENUM_FIELD_LIMIT, true),
    QZ_LIMIT(10, lowRange, kText, decimalLimits.rangeLow, 0, false),
    QZ_LIMIT(10, highRange, kText, decimalLimits.rangeHigh, 0, false),
    QZ_LIMIT(10, precision, kInt, decimalLimits.precision, 0, false),
    QZ_LIMIT(11, maximumLength, kWord, attachLimits.maxSize, 0, false),
    QZ_LIMIT(11, attachmentType, kKeyword, attachLimits.attachType, ENUM_FIELD_LIMIT, false),
    QZ_LIMIT(37, maximumLength, kWord, attachLimits.maxSize, 0, false),
    QZ_LIMIT(37, attachmentType, kKeyword, attachLimits.attachType, ENUM_FIELD_LIMIT, false),
    QZ_LIMIT(12, lowRange, kText, currencyLimits.rangeLow, 0, false),
    QZ_LIMIT(12, highRange, kText, currencyLimits.rangeHigh, 0, false),
    QZ_LIMIT(12, precision, kInt, currencyLimits.precision, 0, false),
    QZ_LIMIT(13, minimumDate, kInt, dateLimits.minDate, 0, false),
    QZ_LIMIT(13, maximumDate, kInt, dateLimits.maxDate, 0, false),
    QZ_LIMIT(33, numberOfColumns, kWord, tableLimits.numColumns, 0, false),
    QZ_LIMIT(33, maximumRows, kWord, tableLimits.maxRetrieve, 0, true),
    QZ_LIMIT(33, formName, kName, tableLimits.schema, 0, false),
    QZ_LIMIT(33, sampleForm, kName, tableLimits.sampleSchema, 0, false),
    QZ_LIMIT(33, serverName, kServerName, tableLimits.server, 0, false),
    QZ_LIMIT(33, sampleServer, kServerName, tableLimits.sampleServer, 0, false),
    QZ_LIMIT(34, parentID, kWord, columnLimits.parent, 0, false),
    QZ_LIMIT(34, dataFieldID, kWord, columnLimits.dataField, 0, false),
    QZ_LIMIT(34, dataSource, kKeyword, columnLimits.dataSource, ENUM_FIELD_LIMIT, false),
    QZ_LIMIT(34, columnLength, kWord, columnLimits.colLength, 0, true),
    QZ_LIMIT(42, maximumLength, kWord, viewLimits.maxLength, 0, false),
    QZ_LIMIT(43, maximumLength, kWord, displayLimits.maxLength, 0, false),
};
#undef QZ_LIMIT

/* Elements of the limits whose text is ignored. */
bool LimitStructure(int tag) {
  return tag == QZTAG_limits || tag == QZTAG_regular || tag == QZTAG_custom ||
         tag == QZTAG_valueList || tag == QZTAG_itemList || tag == QZTAG_item;
}

}  // namespace

QZXMLFieldHandler::QZXMLFieldHandler(QZXMLHandlerInfo *info)
    : QZXMLObjectReader(info),
      history(info),
      defaultValue(info),
      mapping(info),
      permissions(info),
      qualifier(info),
      display(info),
      general(kFieldRows, kFieldRowCount),
      limitSlots(kLimitSlots, kLimitSlotCount) {
  dropsLooseText = true;  // see Characters
}

// The common start of Init and InitInList. It brings back the state that would otherwise carry
// over from the field read before, as one reader serves all fields of a list.
void QZXMLFieldHandler::Start(QZFieldInfoStruct *record, QZULong32 *version, QZULong32 *type,
                              char (*application)[255], bool inList) {
  currentTag = 0;
  CleanReferences();
  // The record is cleared, not released, so it must not own anything yet. Raw array memory is
  // fine.
  std::memset(record, 0, sizeof(*record));
  *version = 0;
  target = record;
  docVersion = version;
  nodeType = type;
  *nodeType = QZXML_KIND_FIELD;
  applicationName = application;
  skip = false;
  inFieldList = inList;
  // Set once the limits are converted; from then on a second limits element, a late qualification
  // or a change of type is refused.
  limitsRead = false;
  // 0 stands for no list style met so far.
  listStyle = 0;
}

void QZXMLFieldHandler::Init(QZXMLObjectRecord *record, QZULong32 *type,
                             char (*application)[255]) {
  Start(&record->field.field, &record->field.docVersion, type, application, false);
}

void QZXMLFieldHandler::InitInList(QZFieldInfoStruct *record, QZULong32 *type) {
  // A field in a list has no version member of its own to fill, so the number goes to a member of
  // this reader and docVersion still points somewhere valid. No application name is given, as the
  // request test is not made in a list.
  Start(record, &listDocVersion, type, nullptr, true);
}

void QZXMLFieldHandler::CleanReferences() {
  // Names and items are plain records with the text inside them, so there is nothing to release
  // for each one.
  names.Clear(nullptr);
  items.Clear(nullptr);
}

// Points the nested reader at its part of the field and pushes it. Where that part may already be
// filled by an earlier element, it is freed first.
void QZXMLFieldHandler::PreProcess(int tag) {
  QZFieldInfoStruct &f = *target;
  switch (tag) {
    case QZTAG_changeHistory:
      history.Init(&f.changeDiary);
      handlerStack->Push(&history);
      break;
    case QZTAG_defaultValue:
      FreeQZValueStruct(&f.defaultVal, 0);  // a second default replaces the first
      defaultValue.Init(&f.defaultVal);
      handlerStack->Push(&defaultValue);
      break;
    case QZTAG_fieldMapping:
      mapping.Init(&f.fieldMap);
      handlerStack->Push(&mapping);
      break;
    case QZTAG_modifyPermissionList:
      FreeQZPermissionList(&f.permissions, 0);
      permissions.Init(&f.permissions);
      handlerStack->Push(&permissions);
      break;
    case QZTAG_dataQualification:
      // Only a table's limits hold a qualification; the limit is marked a
      // table's at once, so that its release frees what is read.
      if (f.dataType != QZ_DATA_TYPE_TABLE || limitsRead) ThrowUnexpectedElement();
      // The mark set below is also the sign of a first qualification, so a second one is refused
      // here instead of overwriting the first.
      if (f.limit.dataType == QZ_DATA_TYPE_TABLE) ThrowUnexpectedElement();
      f.limit.dataType = QZ_DATA_TYPE_TABLE;
      qualifier.Init(&f.limit.u.tableLimits.qualifier);
      handlerStack->Push(&qualifier);
      break;
    case QZTAG_displayInstanceList:
      FreeQZDisplayInstanceList(&f.dInstanceList, 0);
      display.Init(&f.dInstanceList);
      handlerStack->Push(&display);
      break;
    default:
      break;
  }
}

// The field element may carry the type, the version and the namespace attributes; a definition may
// carry the type alone. Anything else is refused by name.
void QZXMLFieldHandler::TakeAttributes(const Attributes *attributes, bool objectElement) {
  if (attributes == nullptr) return;
  for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
    int tag = QZXMLTagOfName(attributes->getQName(i));
    bool known = tag == QZTAG_xsi_type ||
                 (objectElement && (tag == QZTAG_qzDocVersion || tag == QZTAG_version ||
                                    tag == QZTAG_xmlns || tag == QZTAG_xmlns_xsi ||
                                    tag == QZTAG_xsi_schemaLocation));
    if (!known) {
      throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ATTRIBUTE,
                           attributeName.Convert(attributes->getQName(i)), documentLocator);
    }
    // The remaining known attributes are accepted but change nothing in the record.
    if (tag != QZTAG_xsi_type && tag != QZTAG_qzDocVersion) continue;
    char *value = attributeValue.Convert(attributes->getValue(i));
    if (tag == QZTAG_xsi_type) {
      QZULong32 type =
          static_cast<QZULong32>(GetEnumValue(ENUM_FIELD_DEFINITION, value, documentLocator));
      // The limits are read for the type the field had: a later change
      // would leave them under another type.
      if (limitsRead && type != target->dataType) ThrowUnexpectedElement();
      target->dataType = type;
    } else {
      *docVersion = qz::xml::ReadUInt32(value, documentLocator);
    }
  }
}

void QZXMLFieldHandler::StartElement(int tag, const Attributes *attributes) {
  currentTag = tag;
  if (tag == QZTAG_field) {
    // Clears the general slots once per field, so that an element this field lacks does not show
    // the text of the one before.
    general.EmptyAll();
    TakeAttributes(attributes, true);
    return;
  }
  if (tag == QZTAG_definition) {
    TakeAttributes(attributes, false);
    return;
  }
  // General elements need nothing more at their start. They are asked for first, so the switch
  // below sees only tags outside that table.
  if (general.Find(tag) >= 0) return;
  // The limit elements.
  switch (tag) {
    case QZTAG_limits:
      // Leaves out the value and item slots, which are emptied below each time their own element
      // starts.
      limitSlots.EmptyRows(0, kLimitsEmptiedAtLimits);
      return;
    // The style remembered here decides at the end of the limits whether the names or the items
    // are kept.
    case QZTAG_regular: listStyle = QZ_ENUM_STYLE_REGULAR; return;
    case QZTAG_custom: listStyle = QZ_ENUM_STYLE_CUSTOM; return;
    case QZTAG_valueList:
    case QZTAG_itemList: return;
    case QZTAG_value: limitSlots.SlotOf(QZTAG_value)->Empty(); return;
    case QZTAG_item:
      limitSlots.SlotOf(QZTAG_itemName)->Empty();
      limitSlots.SlotOf(QZTAG_itemNumber)->Empty();
      return;
    default:
      // The other limit elements have a slot that was emptied at the start of the limits, so only
      // tags without one are refused.
      if (limitSlots.Find(tag) < 0) ThrowUnexpectedElement();
  }
}

void QZXMLFieldHandler::Characters(char *text, unsigned int count) {
  // currentTag is 0 after an end tag, so text between two elements is passed over here.
  if (currentTag == 0 || currentTag == QZTAG_field || currentTag == QZTAG_definition) return;
  QZGNString *slot = general.SlotOf(currentTag);
  if (slot == nullptr) slot = limitSlots.SlotOf(currentTag);
  if (slot != nullptr) {
    // Text is appended, since a parser may deliver the text of one element in several pieces.
    qz::xml::AppendText(slot, text, count);
  } else if (!LimitStructure(currentTag)) {
    ThrowUnexpectedElement();
  }
}

// Has to agree with Characters: a tag answered with true is one whose text would be thrown away
// there without an error.
bool QZXMLFieldHandler::DropsTextOf(int tag) {
  return tag == QZTAG_field || tag == QZTAG_definition ||
         (LimitStructure(tag) && general.Find(tag) < 0 && limitSlots.Find(tag) < 0);
}

void QZXMLFieldHandler::EndElement(int tag) {
  int row = general.Find(tag);
  if (row >= 0) {
    general.Store(row, target, documentLocator);
    // A field on its own is matched against the requested objects as soon as its name is complete.
    // Fields of a list are not filtered here.
    if (tag == QZTAG_fieldName && !inFieldList && !skip) {
      char *application = applicationName != nullptr ? *applicationName : nullptr;
      if (!IsObjectRequested(QZXML_KIND_FIELD, general.Slot(row), application, *requestedObjects)) {
        // The rest of an unwanted field is still read and checked; PostProcess releases it at the
        // end.
        skip = true;
      }
    }
  } else if (tag == QZTAG_value) {
    // Values are gathered in document order and stay in this reader until the limits end.
    qz::xml::ReadName(*names.Append(), sizeof(QZNameType), *limitSlots.SlotOf(QZTAG_value));
  } else if (tag == QZTAG_item) {
    QZEnumItemStruct item{};
    qz::xml::ReadName(item.itemName, sizeof(item.itemName), *limitSlots.SlotOf(QZTAG_itemName));
    item.itemNumber = qz::xml::ReadWord32(*limitSlots.SlotOf(QZTAG_itemNumber), documentLocator);
    *items.Append() = item;
  } else if (tag == QZTAG_limits) {
    // All texts of the limits have arrived by now, which is why they are converted here and not
    // one at a time.
    GenLimitInfo();
  }
  currentTag = 0;
}

// Converts the collected texts for the field's data type and moves the gathered list into the
// limit.
void QZXMLFieldHandler::GenLimitInfo() {
  QZFieldInfoStruct &f = *target;
  QZULong32 type = f.dataType;
  // Refuses limits for a type that has none, and a second limits element for the same field.
  if (!qz::xml::HasLimits(type) || limitsRead) {
    char limits[] = "limits";
    throw QZXMLException(QZ_MSG_XML_UNEXPECTED_ELEMENT, limits, documentLocator);
  }
  QZFieldLimitStruct &limit = f.limit;
  limitsRead = true;
  // Set ahead of the conversions, so that a failure among them leaves a limit whose type matches
  // the members already filled. The limit is not cleared here, because a table's qualification may
  // already have been read into it.
  limit.dataType = type;
  for (const LimitRow &r : kLimitRows) {
    if (r.dataType != type) continue;
    const char *text = limitSlots.Slot(limitSlots.Find(r.row.tag));
    // An empty maximumRows, for example, leaves maxRetrieve alone, while an empty numberOfColumns
    // is still converted.
    if (r.onlyGiven && *text == '\0') continue;
    qz::xml::StoreText(r.row, text, &limit, documentLocator);
  }
  if (type == QZ_DATA_TYPE_ENUM || type == QZ_DATA_TYPE_BITMASK) {
    QZEnumLimitsStruct &enums = type == QZ_DATA_TYPE_ENUM ? limit.u.enumLimits : limit.u.maskLimits;
    if (listStyle == QZ_ENUM_STYLE_REGULAR) {
      // Ownership passes with the array: three value elements give a list of three and numItems 3.
      // Items gathered under the other style stay behind and are cleared when the next field
      // starts.
      enums.u.regularList.nameList = names.Move(&enums.u.regularList.numItems);
      enums.listStyle = listStyle;
    } else if (listStyle == QZ_ENUM_STYLE_CUSTOM) {
      enums.u.customList.enumItemList = items.Move(&enums.u.customList.numItems);
      enums.listStyle = listStyle;
    }
  } else if (type == QZ_DATA_TYPE_CURRENCY) {
    // A text that is no currency list leaves the list empty.
    QZCurrencyLimitsStruct &money = limit.u.currencyLimits;
    // Of the possible results only a failed allocation stops the reading. The functional
    // currencies are not loaded if the first call already failed that way.
    if (LoadCurrencyDetailList(*limitSlots.SlotOf(QZTAG_allowableCurrencies),
                               &money.allowableCurrencies) == QZ_MSG_ALLOCATION_FAILED ||
        LoadCurrencyDetailList(*limitSlots.SlotOf(QZTAG_functionalCurrencies),
                               &money.functionalCurrencies) == QZ_MSG_ALLOCATION_FAILED) {
      throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    }
  }
}

void QZXMLFieldHandler::PostProcess(int tag) {
  if (tag != QZTAG_field) return;
  // The reader leaves the stack at the end of its field, whether the field is kept or not.
  handlerStack->Pop();
  if (skip) {
    // What was read is released first and then wiped, so no pointer to freed memory remains. A
    // node type of 0 tells the caller that there is no object.
    FreeQZFieldInfoStruct(target, 0);
    std::memset(target, 0, sizeof(*target));
    *docVersion = 0;
    *nodeType = 0;
  }
}

// The caller owns the new reader; the second argument has no effect.
QZXMLObjectReader *MakeFieldReader(QZXMLHandlerInfo *info, QZULong32) {
  return new QZXMLFieldHandler(info);
}

// ---- field list ----

void QZXMLFieldListHandler::Init(QZFieldInfoList *list) {
  currentTag = 0;
  // Must come first: fields left from a list that was broken off are still owned by this reader.
  CleanReferences();
  std::memset(list, 0, sizeof(*list));
  target = list;
}

void QZXMLFieldListHandler::CleanReferences() {
  // The field being read owns what it points to as well.
  size_t owned = count + (pending ? 1 : 0);
  // With two finished fields and a third under way, count is 2 and pending true, so three records
  // are freed. Slots beyond that were never set up and must not be touched.
  for (size_t i = 0; i < owned; ++i) FreeQZFieldInfoStruct(&fields[i], 0);
  pending = false;
  std::free(fields);
  fields = nullptr;
  count = capacity = 0;
}

void QZXMLFieldListHandler::PreProcess(int tag) {
  if (tag != QZTAG_field) return;
  // The end of a field is not reported here, so the previous one is counted when the next starts,
  // or when the list ends.
  if (pending) {
    ++count;
    pending = false;
  }
  // Each field is read in its place in the array that becomes the list's,
  // which grows by doubling between fields. It starts with room for as many
  // fields as the reader's last list: the lists of one export tend to be of
  // a size, and a list of that size is then not moved from smaller arrays
  // into larger ones as it grows; nor is it larger than the last one, whose
  // array the caller freed: a block no larger than the last large block
  // freed is served from the memory the allocator kept, where a larger one
  // is mapped afresh, a page fault for each of its pages.
  // A list starts in the room a stream's release kept, when it is large
  // enough (core/field_room.h): pages the process already holds.
  if (capacity == 0) {
    size_t room = 0;
    // Asks for at least 16 fields. With no room to be had, fields stays null and the realloc below
    // acts as a first allocation.
    fields = qz::xml::TakeFieldRoom(lastCount > 16 ? lastCount : 16, &room);
    if (fields != nullptr) capacity = room;
  }
  // After a list of 40 fields the next one starts with room for 40 if none was kept; its 41st
  // field makes that 80. Moving the array is allowed only at this point, when no field is being
  // read in it.
  if (count == capacity) {
    size_t more = capacity * 2;
    if (capacity == 0) more = lastCount > 16 ? lastCount : 16;
    auto *grown = static_cast<QZFieldInfoStruct *>(std::realloc(fields, more * sizeof(*fields)));
    if (grown == nullptr && capacity == 0 && more > 16) {
      more = 16;  // the last list's room is not to be had: start small
      grown = static_cast<QZFieldInfoStruct *>(std::realloc(fields, more * sizeof(*fields)));
    }
    // The old array is still held in fields after a failed realloc, so CleanReferences can release
    // it.
    if (grown == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    fields = grown;
    capacity = more;
  }
  // The reader keeps this address until the field ends, so the array must not move before then.
  fieldReader.InitInList(&fields[count], &fieldType);
  // Set after InitInList, which has zeroed the record: freeing it before that would follow
  // whatever pointers the raw memory held.
  pending = true;
  handlerStack->Push(&fieldReader);
}

void QZXMLFieldListHandler::StartElement(int tag, const Attributes *) {
  if (!IsOwnElement(tag)) Refuse();
  currentTag = tag;
}

void QZXMLFieldListHandler::EndElement(int tag) {
  if (!IsOwnElement(tag)) Refuse();
  // The last field has no successor to count it, so it is counted here.
  if (pending) {
    ++count;
    pending = false;
  }
  // Remembered across lists as the starting size of the next one; an empty list sets it to 0, and
  // the next then asks for 16.
  lastCount = count;
  if (count != 0) {
    // The array's spare room goes back; a failed shrink keeps it.
    auto *fitted = static_cast<QZFieldInfoStruct *>(std::realloc(fields, count * sizeof(*fields)));
    // An empty list skips this block and leaves the target as Init set it, with a null array and 0
    // items.
    target->fieldInfoList = fitted != nullptr ? fitted : fields;
    target->numItems = static_cast<QZULong32>(count);
    // The array now belongs to the target. Without this reset, the CleanReferences below would
    // free the fields just handed over.
    fields = nullptr;
    count = capacity = 0;
  }
  CleanReferences();
  currentTag = 0;
}
