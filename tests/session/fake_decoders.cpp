/*
 * Fakes of the diary and status-history decoders for the result-log tests:
 * a text "user|time|text;..." decodes to one entry per ";"-separated part,
 * a text starting with "!" fails with ERROR 91.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_status.h"

namespace {

std::vector<std::vector<std::string>> Split(const char *text) {
  std::vector<std::vector<std::string>> rows;
  std::string all = text != nullptr ? text : "";
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::vector<std::string> fields;
    std::string part = all.substr(start, end - start);
    size_t p = 0;
    for (int i = 0; i < 2; ++i) {
      size_t bar = part.find('|', p);
      if (bar == std::string::npos) bar = part.size();
      fields.push_back(part.substr(p, bar - p));
      p = bar < part.size() ? bar + 1 : bar;
    }
    fields.push_back(part.substr(p));
    rows.push_back(fields);
    start = end + 1;
  }
  return rows;
}

}  // namespace

int QZDecodeDiary(QZControlStruct *, const char *text, QZDiaryList *list, QZStatusList *status) {
  list->numItems = 0;
  list->diaryList = nullptr;
  if (text != nullptr && text[0] == '!') return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 91, "diary");
  auto rows = Split(text);
  if (rows.empty()) return 0;
  list->diaryList = static_cast<QZDiaryStruct *>(calloc(rows.size(), sizeof(QZDiaryStruct)));
  for (const auto &r : rows) {
    QZDiaryStruct &d = list->diaryList[list->numItems++];
    strncpy(d.user, r[0].c_str(), QZ_MAX_ACCESS_NAME_SIZE);
    d.timeVal = atoi(r[1].c_str());
    d.value = strdup(r[2].c_str());
  }
  return 0;
}

int QZDecodeStatusHistory(QZControlStruct *, const char *text, QZStatusHistoryList *list,
                          QZStatusList *status) {
  list->numItems = 0;
  list->statusHistoryList = nullptr;
  if (text != nullptr && text[0] == '!')
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, 91, "history");
  auto rows = Split(text);
  if (rows.empty()) return 0;
  list->statusHistoryList =
      static_cast<QZStatusHistoryStruct *>(calloc(rows.size(), sizeof(QZStatusHistoryStruct)));
  for (const auto &r : rows) {
    QZStatusHistoryStruct &h = list->statusHistoryList[list->numItems++];
    strncpy(h.user, r[0].c_str(), QZ_MAX_ACCESS_NAME_SIZE);
    h.timeVal = atoi(r[1].c_str());
  }
  return 0;
}
