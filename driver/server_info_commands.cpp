/*
 * The server-information command "gsi": the option numbers asked, the
 * call, and the options printed by name (the names are the table of
 * server_options.def). The values of password options are never printed.
 */
#include <stdlib.h>
#include <string.h>

#include <string>

#include "driver.h"

const ServerOptionName kServerOptionNames[] = {
#define QZ_SERVER_OPTION(code, name) {code, name},
#include "server_options.def"
#undef QZ_SERVER_OPTION
};
const int kServerOptionNameCount = static_cast<int>(sizeof kServerOptionNames / sizeof kServerOptionNames[0]);

namespace {

const uint32_t kPasswordOptions[] = {10, 151, 152, 153, 154, 161, 163, 164, 165, 318};

const char *OptionName(uint32_t code) {
  for (const ServerOptionName &row : kServerOptionNames) {
    if (row.code == code) return row.name;
  }
  return nullptr;
}

bool IsPasswordOption(uint32_t code) {
  for (uint32_t password : kPasswordOptions) {
    if (password == code) return true;
  }
  return false;
}

/* The title line of one option or statistic: its name, or the code of one
 * without a name, after the same title. */
void PrintServerInfoName(const char *name, uint32_t code) {
  DriverPrintResult("   Server Info Struct:  ");
  if (name != nullptr) {
    DriverPrintResult("%s\n", name);
  } else {
    DriverPrintResult("   <undefined operation = %u>\n", static_cast<unsigned>(code));
  }
}

}  // namespace

void GetQZServerInfoRequestList(uint32_t highest, QZServerInfoRequestList *list) {
  list->numItems = GetUnsignedInt("   Number of server info operations (0): ", 0);
  list->serverInfoRequestList =
      list->numItems == 0 ? nullptr : static_cast<QZULong32 *>(AnswerCalloc(list->numItems, sizeof(QZULong32)));
  if (list->serverInfoRequestList == nullptr) {
    list->numItems = 0;
    return;
  }
  char prompt[64];
  snprintf(prompt, sizeof prompt, "   Operation (1-%u) (1): ", static_cast<unsigned>(highest));
  for (uint32_t i = 0; i < list->numItems; ++i) list->serverInfoRequestList[i] = GetUnsignedInt(prompt, 1);
}

/* The option codes of a request: the header with the count, the first code
 * straight after it, the others after ", ", wrapped before 79 characters. */
void PrintQZServerInfoRequestList(const char *more, const QZServerInfoRequestList *list) {
  const size_t width = 82;
  uint32_t count = list->serverInfoRequestList != nullptr ? list->numItems : 0;
  char header[64];
  snprintf(header, sizeof header, "Server Info Request List:  (%u)", static_cast<unsigned>(count));
  std::string line = header;
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) line += ", ";
    std::string code = std::to_string(list->serverInfoRequestList[i]);
    if (line.size() + code.size() > width - 4) {
      line.back() = '\n';
      DriverPrintResult("%s", line.c_str());
      line = more != nullptr ? more : "";
      if (line.size() >= width) line.resize(width - 1);
    }
    line += code;
  }
  DriverPrintResult("%s\n", line.c_str());
}

void PrintQZServerInfoStruct(const QZServerInfoStruct *item) {
  PrintServerInfoName(OptionName(item->operation), item->operation);
  if (!IsPasswordOption(item->operation)) PrintQZValueStruct("      ", &item->value);
}

void PrintQZServerInfoList(const QZServerInfoList *list) {
  uint32_t count = list->serverInfoList != nullptr ? list->numItems : 0;
  DriverPrintResult("Server Info List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZServerInfoStruct(&list->serverInfoList[i]);
}

int APIQZGetServerInfo() {
  DriverPrintHeader("GET SERVER INFO");
  QZServerInfoRequestList requests = {0, nullptr};
  GetQZServerInfoRequestList(334, &requests);
  QZServerInfoList info = {0, nullptr};
  QZStatusList status = {0, nullptr};
  BeginAPICall();
  int code = AnswerRefused() ? 2 : QZGetServerInfo(GetControlStructPtr(), &requests, &info, &status);
  EndAPICall(&status);
  DriverPrintResultHeader("QZGetServerInfo");
  PrintReturnCode(code);
  if (code == 0 || code == 1) PrintQZServerInfoList(&info);
  PrintQZStatusList(&status);
  FreeQZStatusList(&status, QZ_FALSE);
  FreeQZServerInfoRequestList(&requests, QZ_FALSE);
  if (code == 0 || code == 1) FreeQZServerInfoList(&info, QZ_FALSE);
  return code;
}

/* ---- server statistics and settings ---- */

const ServerOptionName kServerStatisticNames[] = {
#define QZ_SERVER_STATISTIC(code, name) {code, name},
#include "server_statistics.def"
#undef QZ_SERVER_STATISTIC
};
const int kServerStatisticNameCount =
    static_cast<int>(sizeof kServerStatisticNames / sizeof kServerStatisticNames[0]);

void PrintQZServerInfoStruct2(const QZServerInfoStruct *item) {
  const char *name = nullptr;
  for (const ServerOptionName &row : kServerStatisticNames) {
    if (row.code == item->operation) name = row.name;
  }
  PrintServerInfoName(name, item->operation);
  PrintQZValueStruct("      ", &item->value);
}

void PrintQZServerInfoList2(const QZServerInfoList *list) {
  uint32_t count = list->serverInfoList != nullptr ? list->numItems : 0;
  DriverPrintResult("Server Info List : %u items\n", static_cast<unsigned>(count));
  for (uint32_t i = 0; i < count; ++i) PrintQZServerInfoStruct2(&list->serverInfoList[i]);
}

void GetQZServerInfoStruct(QZServerInfoStruct *entry) {
  DriverPutPrompt("Server info list entry\n");
  entry->operation = GetUnsignedInt("Operation (1-334) (1): ", 1);
  /* The value of a password option is never recorded. */
  GetQZValueStruct(&entry->value, false, IsPasswordOption(entry->operation));
}

void GetQZServerInfoList(QZServerInfoList *list) {
  list->numItems = GetUnsignedInt("   Number of server info operations (0): ", 0);
  list->serverInfoList =
      list->numItems == 0 ? nullptr
                          : static_cast<QZServerInfoStruct *>(AnswerCalloc(list->numItems, sizeof(QZServerInfoStruct)));
  if (list->serverInfoList == nullptr) {
    list->numItems = 0;
    return;
  }
  for (uint32_t i = 0; i < list->numItems; ++i) GetQZServerInfoStruct(&list->serverInfoList[i]);
}

int APIQZSetServerInfo() {
  DriverPrintHeader("SET SERVER INFO");
  QZServerInfoList settings = {0, nullptr};
  GetQZServerInfoList(&settings);
  auto call = [&](QZStatusList *status) {
    return QZSetServerInfo(GetControlStructPtr(), &settings, status);
  };
  int code = RunAPICall("QZSetServerInfo", call);
  FreeQZServerInfoList(&settings, QZ_FALSE);
  return code;
}

int APIQZGetServerStatistics() {
  DriverPrintHeader("GET SERVER STATISTICS");
  QZServerInfoRequestList requests = {0, nullptr};
  GetQZServerInfoRequestList(74, &requests);
  QZServerInfoList statistics = {0, nullptr};
  auto call = [&](QZStatusList *status) {
    return QZGetServerStatistics(GetControlStructPtr(), &requests, &statistics, status);
  };
  int code = RunAPICall("QZGetServerStatistics", call, [&] { PrintQZServerInfoList2(&statistics); });
  FreeQZServerInfoRequestList(&requests, QZ_FALSE);
  FreeQZServerInfoList(&statistics, QZ_FALSE);
  return code;
}
