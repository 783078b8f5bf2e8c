/*
 * The local services of the server-administration family: the list of
 * servers a client may use (read from the client's configuration file on
 * every call; the network-directory lookup is a stub that never answers)
 * and the conversions between calendar dates and Julian day numbers.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "calls/codec_local.h"
#include "qzapi_calls.h"
#include "qzapi_date.h"
#include "qzapi_status.h"
#include "runtime/catalog_messages.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "runtime/status_list.h"
#include "runtime/regular_file.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

namespace {

constexpr const char *kConfigDirVariable = "QZCONFIGDIR";
constexpr const char *kDefaultConfigDir = "conf";
constexpr const char *kServerListFile = "qz";
constexpr size_t kLongestConfigDir = 250;
/* Bytes read at a time; the remainder of a longer line is a line of its own. */
constexpr int kLineBuffer = 113;

bool Blank(char c) { return c == ' ' || c == '\t'; }

/* The file's path: $QZCONFIGDIR/qz, or conf/qz when the variable is not
 * set, empty or too long. */
std::string ServerListPath() {
  const char *dir = std::getenv(kConfigDirVariable);
  if (dir == nullptr || *dir == '\0' || std::strlen(dir) > kLongestConfigDir) dir = kDefaultConfigDir;
  return std::string(dir) + "/" + kServerListFile;
}

/* The server name a line lists, or empty when the line lists none: the
 * first word (after blanks and tabs), at most a server name long, followed
 * by a blank or tab and a rest that mentions "QZ". */
std::string NameOnLine(const char *line) {
  if (line[0] == '#' || line[0] == '\n') return std::string();
  const char *p = line;
  while (Blank(*p)) ++p;
  const char *start = p;
  while (*p != '\0' && !Blank(*p)) ++p;
  const size_t length = static_cast<size_t>(p - start);
  if (length == 0 || length > QZ_MAX_SERVER_SIZE || !Blank(*p)) return std::string();
  if (std::strstr(p + 1, "QZ") == nullptr) return std::string();
  return std::string(start, length);
}

bool Listed(const QZServerNameList *list, const std::string &name) {
  for (QZULong32 i = 0; i < list->numItems; ++i)
    if (name == list->serverNameList[i]) return true;
  return false;
}

/* Appends a name: a new array one slot longer, the earlier slots copied.
 * False without memory (the list is left as it was). */
bool Append(QZServerNameList *list, const std::string &name) {
  auto *slots = static_cast<QZServerNameType *>(std::calloc(list->numItems + 1u, sizeof(QZServerNameType)));
  if (slots == nullptr) return false;
  if (list->numItems != 0) std::memcpy(slots, list->serverNameList, list->numItems * sizeof(QZServerNameType));
  std::memcpy(slots[list->numItems], name.c_str(), name.size() + 1);
  std::free(list->serverNameList);
  list->serverNameList = slots;
  ++list->numItems;
  return true;
}

/* The date calls' common ending: a non-zero result of the conversion is an
 * error with that number. */
int DateResult(int rc, QZStatusList *status) {
  if (rc == 0) return QZ_RETURN_OK;
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
  return QZ_RETURN_ERROR;
}

int MissingPointer(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
  return QZ_RETURN_ERROR;
}

}  // namespace

QZ_EXPORT QZBoolean QZGetNISList(QZServerNameList *serverList) {
  (void)serverList;
  return 0;
}

QZ_EXPORT int QZGetListServer(QZControlStruct *control, QZServerNameList *serverList, QZStatusList *status) {
  if (serverList != nullptr) *serverList = QZServerNameList{};
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    int begun = 0;
    SessionControlBlock *session = qzcodec::Begin(control, status, &begun);
    if (session == nullptr) return begun;
    qz::session::RecordedCallScope recorded(session);
    if (serverList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
      return QZ_RETURN_ERROR;
    }
    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogGetListServer();
    }
    auto wrapUp = [&](int code) {
      return qzcodec::WrapUp(session, control, code, status, [&] {
        QZAPIPrintResQZServerNameList("Server List:", "             ", serverList);
      });
    };
    if (!QZGetNISList(serverList) || serverList->numItems == 0) {
      const std::string path = ServerListPath();
      std::FILE *file = qz::FopenRegularFileToRead(path.c_str());
      if (file == nullptr) {
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_FILE_NOT_OPENED,
                          QZGetFileSystemErrorMessage(path.c_str()));
        return wrapUp(QZ_RETURN_ERROR);
      }
      char line[kLineBuffer];
      while (std::fgets(line, sizeof line, file) != nullptr) {
        const std::string name = NameOnLine(line);
        if (name.empty() || Listed(serverList, name)) continue;
        if (!Append(serverList, name)) {
          FreeQZServerNameList(serverList, 0);
          std::fclose(file);
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
          return wrapUp(QZ_RETURN_ERROR);
        }
      }
      std::fclose(file);
    }
    return wrapUp(FirstStatusType(status));
  });
}

/* The date calls need no session and record nothing. A missing date or
 * result is reported (155), never written through. */
QZ_EXPORT int QZDateToJulianDate(QZControlStruct *control, const QZDateStruct *date, int *julianDate,
                                 QZStatusList *status) {
  (void)control;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  if (date == nullptr || julianDate == nullptr) return MissingPointer(status);
  QZDate jd = 0;
  int rc = DateToJulianDate(date, &jd);
  if (rc == 0) *julianDate = jd;
  return DateResult(rc, status);
}

QZ_EXPORT int QZJulianDateToDate(QZControlStruct *control, int julianDate, QZDateStruct *date,
                                 QZStatusList *status) {
  (void)control;
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  if (date == nullptr) return MissingPointer(status);
  return DateResult(JulianDateToDate(julianDate, date), status);
}
