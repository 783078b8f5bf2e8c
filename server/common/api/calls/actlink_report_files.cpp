/*
 * Report files of active links. Macro and open-window actions may carry
 * "Report: " lines whose field 22 names a report file on the client. Before
 * an active link is saved, such a path gets a placeholder "!n!" in front of
 * it (the file becomes support file n of the active link), and a stored
 * file that the line marks for removal loses its placeholder; after the save
 * the files are uploaded or deleted, and the caller's action texts are given
 * back untouched.
 *
 * A report line holds fields, each the byte 0x01, a decimal field number,
 * "=" and a value up to the next 0x01 or the end of the line.
 */
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/catalog_messages.h"
#include "qzapi_calls.h"
#include "calls/actlink_report_files.h"
#include "runtime/status_list.h"
#include "base/qz_alloc.h"
#include "runtime/entry_guard.h"

using qz::runtime::FirstStatusType;

using qz::runtime::CopyWholeCharacters;

namespace {

constexpr char kReportMarker[] = "\nReport: ";
constexpr char kFieldMark = '\x01';
constexpr int kKindMacro = QZ_ACTIVE_LINK_ACTION_MACRO;
constexpr QZULong32 kSupportFileReport = 1;
constexpr size_t kPlaceholderRoom = 20;
/* Report files are read whole into memory for the upload. */
constexpr off_t kMaxReportFileSize = 64L * 1024 * 1024;

/* Start of the value of field `number` within [line, end), or null. */
const char *FindField(const char *line, const char *end, int number) {
  char tag[16];
  int tagLength = std::snprintf(tag, sizeof tag, "%c%d=", kFieldMark, number);
  for (const char *p = line; p + tagLength <= end; ++p) {
    if (std::memcmp(p, tag, static_cast<size_t>(tagLength)) == 0) return p + tagLength;
  }
  return nullptr;
}

/* End of the value starting at `value`: the next field mark or the line's
 * end. */
const char *ValueEnd(const char *value, const char *end) {
  const char *mark = static_cast<const char *>(std::memchr(value, kFieldMark, static_cast<size_t>(end - value)));
  return mark != nullptr ? mark : end;
}

/* Decimal value of a field (leading sign and digits); `fallback` when the
 * value holds no number. */
long FieldNumber(const char *value, const char *end, long fallback) {
  std::string text(value, ValueEnd(value, end));
  char *stop = nullptr;
  long number = std::strtol(text.c_str(), &stop, 10);
  return stop == text.c_str() ? fallback : number;
}

/* Length of a placeholder "!digits!" at `p` (before `end`) with its number
 * in `*number`; 0 when there is none. Support-file numbers are ints: a
 * number above INT_MAX gives -1, which the caller refuses. */
size_t PlaceholderAt(const char *p, const char *end, long *number) {
  if (p >= end || *p != '!') return 0;
  const char *q = p + 1;
  long value = 0;
  while (q < end && *q >= '0' && *q <= '9') {
    int digit = *q - '0';
    if (value >= 0) {
      /* Checked before it grows: long has no room above INT_MAX where it
       * is 32 bits wide. */
      value = value > (INT_MAX - digit) / 10 ? -1 : value * 10 + digit;
    }
    ++q;
  }
  if (q == p + 1 || q >= end || *q != '!') return 0;
  *number = value;
  return static_cast<size_t>(q + 1 - p);
}

/* The first node of the action text that `node` belongs to (the one that
 * keeps the text's address): nodes of one text follow each other in the
 * list, newest first, so it is the last of their run. */
QZActlinkFileSubsStruct *OwnerOf(QZActlinkFileSubsStruct *node) {
  while (node != nullptr && node->textRef == nullptr) node = node->next;
  return node;
}

/* Rewrites one report value of the node's text in a new text; the message
 * number of an error (no memory, no support-file number left), else 0. */
int ApplyNode(QZActlinkFileSubsStruct *node, int *highestNumber) {
  QZActlinkFileSubsStruct *owner = OwnerOf(node);
  if (owner == nullptr || node->textOffset < 0) return 0;
  char *current = *owner->textRef;
  const size_t length = std::strlen(current);
  const size_t offset = static_cast<size_t>(node->textOffset);
  if (offset > length) return 0;
  if (node->fileAction != QZ_REPORT_FILE_DELETE && *highestNumber == INT_MAX) return QZ_MSG_VALUE_NOT_VALID;
  char *text = static_cast<char *>(qz::Malloc(length + kPlaceholderRoom + 1));
  if (text == nullptr) return QZ_MSG_NO_MEMORY;
  std::memcpy(text, current, offset);
  size_t out = offset;
  const char *rest = current + offset;
  if (node->fileAction == QZ_REPORT_FILE_DELETE) {
    long number = 0;
    rest += PlaceholderAt(rest, current + length, &number);
  } else {
    *highestNumber += 1;
    node->reportNumber = *highestNumber;
    out += static_cast<size_t>(std::snprintf(text + out, kPlaceholderRoom + 1, "!%d!", *highestNumber));
  }
  std::memcpy(text + out, rest, std::strlen(rest) + 1);
  if (current != owner->callerText) std::free(current);
  *owner->textRef = text;
  node->textOffset = -1;
  return 0;
}

/* Walks the texts of one action list; the highest type of the walks. */
int WalkActions(QZActiveLinkActionList *list, QZActlinkFileSubsStruct **fileList, int *highestNumber,
                QZStatusList *status) {
  if (list == nullptr) return 0;
  int result = 0;
  for (QZULong32 i = 0; i < list->numItems && list->activeLinkActionList != nullptr; ++i) {
    QZActiveLinkActionStruct &action = list->activeLinkActionList[i];
    char **text = nullptr;
    if (action.action == QZ_ACTIVE_LINK_ACTION_MACRO) {
      text = &action.u.macro.macroText;
    } else if (action.action == QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG) {
      text = &action.u.openDlg.reportString;
    }
    if (text == nullptr || *text == nullptr || std::strstr(*text, "Report: ") == nullptr) continue;
    result = WalkForReportLines(text, static_cast<int>(action.action), fileList, highestNumber, status);
    if (result > QZ_RETURN_WARNING) break;
  }
  return result;
}

/* Opens a report file for upload: a regular file of at most
 * kMaxReportFileSize bytes. Opened without blocking (a FIFO or device named
 * in an action text must not stall the call) and checked on the open
 * descriptor, so the file read is the file checked. Null after adding
 * warning 450 with the reason. */
FILE *OpenReportFile(const char *path, QZStatusList *status) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_REPORT_FILE_NOT_OPENED,
                      QZGetFileSystemErrorMessage(path));
    return nullptr;
  }
  struct stat st;
  const char *refusal = nullptr;
  if (fstat(fd, &st) != 0) {
    refusal = "cannot be examined";
  } else if (!S_ISREG(st.st_mode)) {
    refusal = "is not a regular file";
  } else if (st.st_size > kMaxReportFileSize) {
    refusal = "is larger than the report file limit";
  }
  FILE *file = nullptr;
  if (refusal == nullptr) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    file = fdopen(fd, "rb");
    if (file == nullptr) refusal = "cannot be read";
  }
  if (file == nullptr) {
    close(fd);
    std::string text = std::string(path) + ": " + refusal;
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_REPORT_FILE_NOT_OPENED, text.c_str());
  }
  return file;
}

}  // namespace

int WalkForReportLines(char **text, int actionKind, QZActlinkFileSubsStruct **fileList, int *highestNumber,
                       QZStatusList *status) {
  if (text == nullptr || *text == nullptr || fileList == nullptr || highestNumber == nullptr) {
    return FirstStatusType(status);
  }
  const char *base = *text;
  const size_t markerLength = std::strlen(kReportMarker);
  bool firstNodeOfText = true;
  for (const char *hit = std::strstr(base, kReportMarker); hit != nullptr;
       hit = std::strstr(hit + 1, kReportMarker)) {
    const char *line = hit + 1;
    const char *end = std::strchr(line + markerLength - 1, '\n');
    if (end == nullptr) end = line + std::strlen(line);

    const char *field30 = FindField(line, end, 30);
    if (actionKind != kKindMacro && field30 == nullptr) continue;
    const long value30 = field30 != nullptr ? FieldNumber(field30, end, -1) : -1;
    const char *field21 = FindField(line, end, 21);
    const char *field22 = FindField(line, end, 22);
    if (field21 == nullptr || field22 == nullptr) continue;
    if (actionKind == kKindMacro && FieldNumber(field21, end, 0) == 1) continue;

    const char *value = field22;
    while (value < end && (*value == ' ' || *value == '\t')) ++value;
    long number = 0;
    const size_t placeholderLength = PlaceholderAt(value, end, &number);
    if (placeholderLength > 0 && number < 0) {
      std::string shown(value, placeholderLength);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_VALUE_NOT_VALID, shown.c_str());
      break;
    }
    const bool placeholder = placeholderLength > 0 && number > 0;
    if (placeholder && number > *highestNumber) *highestNumber = static_cast<int>(number);

    int fileAction = 0;
    if (placeholder && value30 > 0) {
      fileAction = QZ_REPORT_FILE_DELETE;
    } else if (!placeholder && (value30 == 0 || actionKind == kKindMacro)) {
      fileAction = QZ_REPORT_FILE_UPLOAD;
    }
    if (fileAction == 0) continue;

    auto *node = static_cast<QZActlinkFileSubsStruct *>(qz::Calloc(1, sizeof(QZActlinkFileSubsStruct)));
    if (node == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      break;
    }
    node->fileAction = fileAction;
    node->reportNumber = fileAction == QZ_REPORT_FILE_DELETE ? static_cast<int>(number) : 0;
    if (fileAction == QZ_REPORT_FILE_UPLOAD) {
      std::string path(value, ValueEnd(value, end));
      CopyWholeCharacters(node->fileName, path.c_str(), sizeof node->fileName - 1);
    }
    node->textOffset = static_cast<int>(value - base);
    if (firstNodeOfText) {
      node->textRef = text;
      node->callerText = *text;
      firstNodeOfText = false;
    }
    node->next = *fileList;
    *fileList = node;
  }
  return FirstStatusType(status);
}

int QZPreprocessInActiveLink(QZActiveLinkActionList *actionList, QZActiveLinkActionList *elseList,
                             QZActlinkFileSubsStruct **fileList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (fileList == nullptr) return FirstStatusType(status);
    *fileList = nullptr;
    int highestNumber = 0;
    int result = WalkActions(actionList, fileList, &highestNumber, status);
    if (result <= QZ_RETURN_WARNING) result = WalkActions(elseList, fileList, &highestNumber, status);
    if (*fileList != nullptr && result <= QZ_RETURN_WARNING) {
      for (QZActlinkFileSubsStruct *node = *fileList; node != nullptr; node = node->next) {
        const int error = ApplyNode(node, &highestNumber);
        if (error != 0) {
          result = QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, error, nullptr);
          break;
        }
      }
    }
    if (result > QZ_RETURN_WARNING) {
      QZRestoreActiveLinkActions(*fileList);
      FreeQZActlinkFileSubsStruct(*fileList);
      *fileList = nullptr;
    }
    return result;
  });
}

int QZPostprocessInActiveLink(QZControlStruct *control, const char *activeLinkName,
                              QZActlinkFileSubsStruct *fileList, QZBoolean upload, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    int result = FirstStatusType(status);
    for (QZActlinkFileSubsStruct *node = fileList; upload && node != nullptr && result < QZ_RETURN_ERROR;
         node = node->next) {
      QZStatusList own = {0, nullptr};
      int rc = 0;
      if (node->fileAction == QZ_REPORT_FILE_DELETE) {
        rc = QZDeleteSupportFile(control, kSupportFileReport, activeLinkName, 0,
                                 static_cast<QZInternalId>(node->reportNumber), &own);
      } else if (node->fileAction == QZ_REPORT_FILE_UPLOAD) {
        FILE *file = OpenReportFile(node->fileName, status);
        if (file == nullptr) continue;
        rc = QZSetSupportFile(control, kSupportFileReport, activeLinkName, 0,
                              static_cast<QZInternalId>(node->reportNumber), file, &own);
        std::fclose(file);
      } else {
        continue;
      }
      /* A failed upload does not undo the saved active link: its entries
       * come back as warnings. */
      for (QZULong32 i = 0; i < own.numItems; ++i) {
        if (own.statusList[i].messageType > QZ_MESSAGE_TYPE_WARNING) {
          own.statusList[i].messageType = QZ_MESSAGE_TYPE_WARNING;
        }
      }
      MergeQZStatusLists(&own, status, status);
      FreeQZStatusList(&own, 0);
      if (rc != 0) {
        QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_REPORT_FILE_CALL_FAILED, nullptr);
        int raised = rc > QZ_RETURN_WARNING ? QZ_RETURN_WARNING : rc;
        if (raised > result) result = raised;
      }
    }
    QZRestoreActiveLinkActions(fileList);
    FreeQZActlinkFileSubsStruct(fileList);
    return result;
  });
}

void QZRestoreActiveLinkActions(QZActlinkFileSubsStruct *fileList) {
  for (QZActlinkFileSubsStruct *node = fileList; node != nullptr; node = node->next) {
    if (node->textRef == nullptr) continue;
    if (*node->textRef != node->callerText) {
      std::free(*node->textRef);
      *node->textRef = node->callerText;
    }
  }
}

void FreeQZActlinkFileSubsStruct(QZActlinkFileSubsStruct *fileList) {
  while (fileList != nullptr) {
    QZActlinkFileSubsStruct *next = fileList->next;
    std::free(fileList);
    fileList = next;
  }
}
