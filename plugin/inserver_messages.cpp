/*
 * The in-server message routines (inserver_messages.h).
 */
#include "inserver_messages.h"

#include "runtime/catalog_messages.h"

namespace qzi::inserver {

// Fetches in-server message text from the catalog into a caller-supplied buffer, whose size is
// never passed or checked here.
void QZGetTextForMessage(QZLong32 number, char *text) {
  if (text == nullptr) return;
  QZGetMessageInBuffer(QZ_CATALOG_SET_MESSAGES, static_cast<int>(number), text);
}

int GetNewErrorMessageText(QZLong32 number, char *text) {
  if (text == nullptr) return 0;
  // Number 8914, like 0 or 10000, skips the catalog and yields an empty string; the return value
  // is 0 either way.
  if (number >= 1 && number <= 9999 && number != 8914) {
    QZGetTextForMessage(number, text);
  } else {
    text[0] = '\0';
  }
  return 0;
}

char *QZGetMessage(int, int) { return nullptr; }

}  // namespace qzi::inserver
