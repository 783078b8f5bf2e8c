/*
 * The opening elements shared by the definitions of every kind.
 */
#include "writer/object_head.h"

#include <cstring>
#include <string>

#include "core/iso_format.h"

// Appends the pieces that definitions of different kinds have in common to an element the caller
// supplies. Optional input arrives as pointers, and a null one leaves its element or attribute
// out. AppendObjectHead can fail, through the history or the property list, and then returns that
// code with the earlier elements still in place. Bit masks become blank-separated lists, as
// numbers through MaskNumbers or as keywords through MaskWords.
XERCES_CPP_NAMESPACE_USE

namespace qz::xml {

namespace {

bool Given(const char *text) { return text != nullptr && *text != '\0'; }

/* Numbers of the set bits below `count`, plus `offset`, blank-separated. */
std::string MaskNumbers(QZULong32 mask, int count, int offset) {
  // With offset 1 a mask of 5 (bits 0 and 2) gives "1 3"; with offset 0 it gives "0 2". No set
  // bits give an empty string, which the caller tests.
  std::string numbers;
  for (int bit = 0; bit < count; ++bit) {
    if ((mask & (1u << bit)) == 0) continue;
    if (!numbers.empty()) numbers += ' ';
    numbers += std::to_string(bit + offset);
  }
  return numbers;
}

}  // namespace

// The keyword is looked up by the value of the bit, not its number: mask 5 with null bits looks up
// 1 and then 4, while bits {2, 0} with count 2 gives 4 first and then 1. Set bits outside the
// chosen ones are ignored.
std::string MaskWords(ENUM_VALUE_TYPE type, QZULong32 mask, const int *bits, int count) {
  std::string words;
  for (int i = 0; i < count; ++i) {
    int bit = bits != nullptr ? bits[i] : i;
    if ((mask & (1u << bit)) == 0) continue;
    if (!words.empty()) words += ' ';
    words += QZXMLHandlerUtils::GetEnumKeyword(type, static_cast<int>(1u << bit));
  }
  return words;
}

// Days of the month start at 1 and hours at 0, so bit 0 means the 1st in one mask and midnight in
// the other. An empty mask leaves out its element, but the minute is written every time.
void AppendDaySchedule(DOMDocument &document, DOMElement &time, const QZDayStruct &day) {
  std::string days = MaskNumbers(static_cast<QZULong32>(day.monthday), 31, 1);
  if (!days.empty()) AppendTextElement(document, time, "daysOfMonth", days.c_str());
  std::string weekdays =
      MaskWords(ENUM_DAYS_OF_WEEK, static_cast<QZULong32>(day.weekday), nullptr, 7);
  if (!weekdays.empty()) AppendTextElement(document, time, "daysOfWeek", weekdays.c_str());
  std::string hours = MaskNumbers(static_cast<QZULong32>(day.hourmask), 24, 0);
  if (!hours.empty()) AppendTextElement(document, time, "hoursOfDay", hours.c_str());
  char number[24];
  AppendTextElement(document, time, "minute", SignedText(number, static_cast<int32_t>(day.minute)));
}

// Empty names are skipped like null ones, whereas an empty help text or diary still gets its
// element, because those two are tested for null alone.
int AppendObjectHead(DOMDocument &document, DOMElement &top, const ObjectHead &head) {
  if (Given(head.name)) AppendTextElement(document, top, head.nameTag, head.name);
  if (Given(head.owner)) AppendTextElement(document, top, "owner", head.owner);
  if (Given(head.lastChanged)) AppendTextElement(document, top, "lastModifiedBy", head.lastChanged);
  if (head.modified != nullptr) {
    char iso[325];
    FormatQZTimestampToISODateTime(*head.modified, sizeof(iso), iso);
    AppendTextElement(document, top, "modifiedDate", iso);
  }
  if (head.helpText != nullptr) AppendTextElement(document, top, "helpText", head.helpText);
  if (head.changeDiary != nullptr) {
    DOMElement *history = AppendElement(document, top, "changeHistory");
    int rc = CreateChangeHistoryNode(document, *history, head.changeDiary);
    if (rc != 0) return rc;
  }
  const QZPropList *properties = head.properties;
  if (properties != nullptr && properties->propList != nullptr && properties->numItems != 0) {
    DOMElement *list = AppendElement(document, top, "objectProperties");
    int rc = CreatePropertyListNode(document, *list, properties);
    if (rc != 0) return rc;
  }
  return 0;
}

// The word is written as signed: 0xFFFFFFFF comes out as -1.
void SetVersionAttribute(DOMElement &top, const QZULong32 *version) {
  if (version == nullptr) return;
  char number[24];
  SetAttribute(top, "qzDocVersion", SignedText(number, static_cast<int32_t>(*version)));
}

void AppendWordIfGiven(DOMDocument &document, DOMElement &parent, const char *name,
                       const QZULong32 *word) {
  if (word == nullptr) return;
  char number[24];
  AppendTextElement(document, parent, name, SignedText(number, static_cast<int32_t>(*word)));
}

// Null and zero differ here: null writes nothing, zero writes "false", and any other word writes
// "true".
void AppendEnabledIfGiven(DOMDocument &document, DOMElement &parent, const char *name,
                          const QZULong32 *word) {
  if (word != nullptr) AppendTextElement(document, parent, name, *word != 0 ? "true" : "false");
}

// All the tests come before the first element is made, so workflowConnect never appears without at
// least one formName.
void AppendWorkflowConnect(DOMDocument &document, DOMElement &top,
                           const QZWorkflowConnectStruct *connect) {
  if (connect == nullptr || connect->u.schemaList == nullptr) return;
  const QZNameList &names = *connect->u.schemaList;
  if (names.numItems == 0 || names.nameList == nullptr) return;
  DOMElement *element = AppendElement(document, top, "workflowConnect");
  DOMElement *list = AppendElement(document, *element, "formNameList");
  for (QZULong32 i = 0; i < names.numItems; ++i) {
    // A name may fill its whole array with no terminator, so the length is capped at the array
    // size.
    std::string name(names.nameList[i], strnlen(names.nameList[i], sizeof(QZNameType)));
    AppendTextElement(document, *list, "formName", name.c_str());
  }
}

}  // namespace qz::xml
