/*
 * The smallest result printers, on which every structure printer is built:
 * one-line printers of scalars, the line-wrapped printers of lists, the
 * status entry and status list printers and the return-code printer. All
 * write through the result channel and keep no state between calls.
 */
#include <string.h>

#include <string>

#include "driver.h"

namespace {

/* One line-wrapped list: the header of label and count, then the items
 * separated by ", ", broken into lines of fewer than `width` characters,
 * every further line starting with `more`. */
template <typename ItemText>
void PrintWrappedList(const char *label, const char *more, uint32_t count, size_t width, ItemText itemText,
                      size_t labelCut = 0) {
  if (label == nullptr) label = "";
  if (more == nullptr) more = "";
  std::string line(label);
  if (line.size() >= width) {
    line.resize(width - 1);
    DriverPrintResult("%s\n", line.c_str());
    return;
  }
  char header[64];
  snprintf(header, sizeof header, " (%u)  ", static_cast<unsigned>(count));
  if (labelCut > 0 && line.size() > labelCut) line.resize(labelCut);
  line += header;
  if (line.size() > width - 2) line.resize(width - 2);
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) line += ", ";
    std::string item = itemText(i);
    if (line.size() + item.size() >= width - 3) {
      line.back() = '\n';
      DriverPrintResult("%s", line.c_str());
      line = more;
      if (line.size() >= width) line.resize(width - 1);
    }
    line += item;
    if (line.size() > width - 4) line.resize(width - 4);
  }
  DriverPrintResult("%s\n", line.c_str());
}

std::string Number(unsigned long value) { return std::to_string(value); }

const char *TypeWord(uint32_t type) {
  switch (type) {
    case 0: return "NOTE\n";
    case 1: return "WARNING\n";
    case 2: return "ERROR\n";
    default: return "<unknown type>\n";
  }
}

}  // namespace

void PrintQZBoolean(const char *label, QZBoolean value) {
  DriverPrintResult(value != 0 ? "%s TRUE\n" : "%s FALSE\n", label);
}
void PrintPtr(const char *label, const void *value) { DriverPrintResult("%s %p\n", label, value); }
void PrintReal(const char *label, double value) { DriverPrintResult("%s %lf\n", label, value); }


void PrintQZTime(const char *label, QZTime value) {
  char text[32];
  GetTODString(value, text, sizeof text);
  if ((gQuietMode & kQuietTimes) != 0) {
    DriverPrintResult("%s **\n", label);
  } else {
    DriverPrintResult("%s %s\n", label, text);
  }
}

void PrintQZTimestamp(const char *label, QZTimestamp value) {
  if ((gQuietMode & kQuietTimes) != 0) {
    DriverPrintResult("%s **\n", label);
  } else {
    DriverPrintResult("%s %lu\n", label, static_cast<unsigned long>(static_cast<uint32_t>(value)));
  }
}

void PrintQZDate(const char *label, QZDate value) {
  if ((gQuietMode & kQuietDates) != 0) {
    DriverPrintResult("%s **\n", label);
    return;
  }
  char text[64];
  GetDateString(value, text, sizeof text);
  DriverPrintResult("%s %s (%d)\n", label, text, static_cast<int>(value));
}

void PrintQZTimestampList(const char *label, const char *more, const QZTimestampList *list) {
  bool quiet = (gQuietMode & kQuietTimes) != 0;
  PrintWrappedList(label, more, list->timestampList != nullptr ? list->numItems : 0, 82, [&](uint32_t i) {
    return quiet ? std::string("**") : Number(static_cast<uint32_t>(list->timestampList[i]));
  });
}

void PrintQZUnsignedIntList(const char *label, const char *more, const QZUnsignedIntList *list) {
  PrintWrappedList(label, more, list->unsignedIntList != nullptr ? list->numItems : 0, 82,
                   [&](uint32_t i) { return Number(list->unsignedIntList[i]); });
}

void PrintQZEntryIdList(const char *label, const char *more, const QZEntryIdList *list) {
  PrintWrappedList(label, more, list->entryIdList != nullptr ? list->numItems : 0, 82, [&](uint32_t i) {
    return std::string(list->entryIdList[i], strnlen(list->entryIdList[i], sizeof(QZEntryIdType)));
  });
}

void PrintQZInternalIdList(const char *label, const char *more, const QZInternalIdList *list) {
  PrintWrappedList(label, more, list->internalIdList != nullptr ? list->numItems : 0, 82,
                   [&](uint32_t i) { return Number(list->internalIdList[i]); });
}

void PrintQZLocaleList(const char *label, const char *more, const QZLocaleList *list) {
  PrintWrappedList(
      label, more, list->localeList != nullptr ? list->numItems : 0, 128,
      [&](uint32_t i) { return std::string(list->localeList[i], strnlen(list->localeList[i], sizeof(QZLocaleType))); },
      96);
}

void PrintQZNameList(const char *label, const char *more, const QZNameList *list) {
  PrintWrappedList(label, more, list->nameList != nullptr ? list->numItems : 0, 274, [&](uint32_t i) {
    return std::string(list->nameList[i], strnlen(list->nameList[i], sizeof(QZNameType)));
  });
}

void PrintQZAccessNameList(const char *label, const char *more, const QZAccessNameList *list) {
  PrintWrappedList(label, more, list->accessNameList != nullptr ? list->numItems : 0, 82, [&](uint32_t i) {
    return std::string(list->accessNameList[i], strnlen(list->accessNameList[i], sizeof(QZAccessNameType)));
  });
}

void PrintQZServerNameList(const char *label, const char *more, const QZServerNameList *list) {
  PrintWrappedList(label, more, list->serverNameList != nullptr ? list->numItems : 0, 82, [&](uint32_t i) {
    return std::string(list->serverNameList[i], strnlen(list->serverNameList[i], sizeof(QZServerNameType)));
  });
}

void PrintQZTextStringList(const char *label, const char *itemLabel, const QZTextStringList *list) {
  uint32_t count = list->textStringList != nullptr ? list->numItems : 0;
  DriverPrintResult("%s : %u items\n", label, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintChar(itemLabel, list->textStringList[i]);
}

void PrintQZStatusStructIndent(const char *indent, const QZStatusStruct *status) {
  DriverPrintResult("%sStatus Struct :\n", indent);
  DriverPrintResult("%s   Message type : %s", indent, TypeWord(status->messageType));
  DriverPrintResult("%s", indent);
  PrintLong("   Message number : ", status->messageNum);
  DriverPrintResult("%s", indent);
  PrintChar("   Message: ", status->messageText);
  if (status->appendedText != nullptr && status->appendedText[0] != '\0') {
    DriverPrintResult("%s", indent);
    PrintChar("   Appended: ", status->appendedText);
  }
}

void PrintQZStatusStruct(const QZStatusStruct *status) { PrintQZStatusStructIndent("", status); }

void PrintQZStatusList(const QZStatusList *list) {
  uint32_t count = list->statusList != nullptr ? list->numItems : 0;
  DriverPutResultNumber("Status List :", count, " items\n");
  for (uint32_t i = 0; i < count; ++i) PrintQZStatusStruct(&list->statusList[i]);
  PrintAuxillaryStatus();
}

void PrintQZStatusListIndent(const char *indent, const QZStatusList *list) {
  uint32_t count = list->statusList != nullptr ? list->numItems : 0;
  DriverPrintResult("%sStatus List : %u items\n", indent, static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZStatusStructIndent(indent, &list->statusList[i]);
}

void PrintQZStatusListList(const QZStatusListList *list) {
  uint32_t count = list->statusListList != nullptr ? list->numItems : 0;
  DriverPrintResult("List of Status Lists : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZStatusListIndent("      ", &list->statusListList[i]);
}

ResultText ReturnCodeWord(int code) {
  static constexpr ResultText kWords[] = {
      {"OK\n", 3}, {"WARNING\n", 8}, {"ERROR\n", 6}, {"FATAL\n", 6}, {"BAD STATUS\n", 11}};
  static constexpr ResultText kUnknown = {"<unknown return>\n", 17};
  return code >= 0 && code <= 4 ? kWords[code] : kUnknown;
}

void PrintReturnCode(int code) { DriverPutResult("ReturnCode:  ", ReturnCodeWord(code)); }

void PrintQZControlStruct(const QZControlStruct *control) {
  DriverPrintResult("Control record:\n");
  PrintChar("   User name: ", control->user);
  PrintChar("   Locale   : ", control->localeInfo.locale);
  PrintChar("   Time zone: ", control->localeInfo.timeZone);
  PrintQZTimestamp("   Operation time:", control->operationTime);
  PrintChar("   Server   : ", control->server);
}

void PrintQZEnumItemList(const char *label, const char *more, const QZEnumItemList *list) {
  PrintWrappedList(label, more, list->enumItemList != nullptr ? list->numItems : 0, 274, [&](uint32_t i) {
    const QZEnumItemStruct *item = &list->enumItemList[i];
    return std::string(item->itemName) + " (" + Number(item->itemNumber) + ")";
  });
}
