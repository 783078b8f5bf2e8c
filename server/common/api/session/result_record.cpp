/*
 * The result record that the session core itself leaves in the result log
 * for the calls it records (session start and end, calls that give up early
 * through LogWrapUp): the header with the call's name, the return code's name
 * and the status list, in the layout of every result-log block.
 */
#include <cstdio>

#include "session/session_core.h"

namespace {

const char *ReturnCodeName(int code) {
  switch (code) {
    case 0: return "OK";
    case 1: return "WARNING";
    case 2: return "ERROR";
    case 3: return "FATAL";
    case 4: return "BAD STATUS";
    default: return "<unknown return>";
  }
}

void PrintText(FILE *file, const char *label, const char *text) {
  if (text == nullptr) {
    std::fprintf(file, "%s\n", label);
  } else {
    std::fprintf(file, "%s %s\n", label, text);
  }
}

}  // namespace

void WriteResultRecord(SessionControlBlock *session, const char *callName, int returnCode,
                       const QZStatusList *status) {
  FILE *file = session->apiResLogFile;
  if (file == nullptr) return;
  std::fprintf(file, "\n   %s results\n", callName != nullptr ? callName : "");
  std::fprintf(file, "Return Code: %s\n", ReturnCodeName(returnCode));
  QZULong32 count = status != nullptr ? status->numItems : 0;
  std::fprintf(file, "Status List: %u items\n", static_cast<unsigned>(count));
  for (QZULong32 i = 0; i < count && status->statusList != nullptr; ++i) {
    const QZStatusStruct &entry = status->statusList[i];
    std::fprintf(file, "Status Struct:\n");
    switch (entry.messageType) {
      case 0: std::fprintf(file, "   Message type: NOTE\n"); break;
      case 1: std::fprintf(file, "   Message type: WARNING\n"); break;
      case 2: std::fprintf(file, "   Message type: ERROR\n"); break;
      default:
        std::fprintf(file, "   Message type: <unknown type = %u>\n",
                     static_cast<unsigned>(entry.messageType));
    }
    std::fprintf(file, "   Message number: %d\n", static_cast<int>(entry.messageNum));
    PrintText(file, "   Message:", entry.messageText);
    PrintText(file, "   Appended:", entry.appendedText);
  }
}
