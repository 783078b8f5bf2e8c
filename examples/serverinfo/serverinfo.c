/*
 * serverinfo: a small client of the kit. It starts a session, asks the
 * server for its version, code set and clock, prints them, and ends the
 * session.
 *
 *   serverinfo [server [user]]
 *
 * The server defaults to 127.0.0.1 and the user to "Demo"; the password, if
 * the server wants one, comes from QZ_DEMO_PASSWORD. The kit reaches the
 * server through the port mapper, or directly at the TCP port named by
 * QZTCPPORT. The exit status is 0 when every call succeeded.
 */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <qzapi.h>

/* Server-information items asked for. */
enum { ITEM_VERSION = 4, ITEM_CODE_SET = 55, ITEM_SERVER_TIME = 116 };

static const struct {
  QZULong32 item;
  const char *label;
} kItems[] = {
    {ITEM_VERSION, "Version"},
    {ITEM_CODE_SET, "Code set"},
    {ITEM_SERVER_TIME, "Server time"},
};
#define ITEM_COUNT (sizeof kItems / sizeof kItems[0])

/* Prints the messages of a status list under the name of the call. */
static void PrintStatus(const char *call, const QZStatusList *status) {
  static const char *const kTypes[] = {"note", "warning", "error", "fatal"};
  QZULong32 i;
  for (i = 0; i < status->numItems; ++i) {
    const QZStatusStruct *s = &status->statusList[i];
    fprintf(stderr, "%s: %s %ld: %s%s%s\n", call,
            s->messageType < 4 ? kTypes[s->messageType] : "message", (long)s->messageNum,
            s->messageText != NULL ? s->messageText : "",
            s->appendedText != NULL && s->appendedText[0] != '\0' ? " - " : "",
            s->appendedText != NULL ? s->appendedText : "");
  }
}

/* Prints one answer the way a person reads it. */
static void PrintValue(const char *label, const QZValueStruct *value) {
  char when[64];
  time_t seconds;
  struct tm local;
  printf("  %-12s ", label);
  switch (value->dataType) {
    case QZ_DATA_TYPE_CHAR:
      printf("%s\n", value->u.charVal != NULL ? value->u.charVal : "");
      break;
    case QZ_DATA_TYPE_INTEGER:
      printf("%ld\n", (long)value->u.intVal);
      break;
    case QZ_DATA_TYPE_TIME:
      seconds = (time_t)value->u.timeVal;
      if (localtime_r(&seconds, &local) != NULL &&
          strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S %Z", &local) > 0) {
        printf("%s\n", when);
      } else {
        printf("%ld seconds since 1970\n", (long)value->u.timeVal);
      }
      break;
    case QZ_DATA_TYPE_NULL:
      printf("(not known to the server)\n");
      break;
    default:
      printf("(a value of data type %lu)\n", (unsigned long)value->dataType);
      break;
  }
}

int main(int argc, char **argv) {
  QZControlStruct control;
  QZStatusList status = {0, NULL};
  QZServerInfoRequestList request;
  QZServerInfoList info = {0, NULL};
  QZULong32 items[ITEM_COUNT];
  const char *password = getenv("QZ_DEMO_PASSWORD");
  const char *port = getenv("QZTCPPORT");
  int failed = 0;
  int rc;
  size_t i;

  if (argc > 3) {
    fprintf(stderr, "usage: serverinfo [server [user]]\n");
    return 2;
  }
  memset(&control, 0, sizeof control);
  strncpy(control.server, argc > 1 ? argv[1] : "127.0.0.1", QZ_MAX_SERVER_SIZE);
  strncpy(control.user, argc > 2 ? argv[2] : "Demo", QZ_MAX_ACCESS_NAME_SIZE);
  if (password != NULL) strncpy(control.password, password, QZ_MAX_PASSWORD_SIZE);

  rc = QZInitialization(&control, &status);
  PrintStatus("QZInitialization", &status);
  FreeQZStatusList(&status, 0);
  if (rc >= QZ_RETURN_ERROR) return 1;

  for (i = 0; i < ITEM_COUNT; ++i) items[i] = kItems[i].item;
  request.numItems = ITEM_COUNT;
  request.serverInfoRequestList = items;
  rc = QZGetServerInfo(&control, &request, &info, &status);
  PrintStatus("QZGetServerInfo", &status);
  FreeQZStatusList(&status, 0);
  if (rc >= QZ_RETURN_ERROR) {
    failed = 1;
  } else {
    printf("Server %s%s%s\n", control.server, port != NULL ? ", TCP port " : "",
           port != NULL ? port : "");
    for (i = 0; i < ITEM_COUNT; ++i) {
      QZULong32 k;
      const QZValueStruct *answer = NULL;
      for (k = 0; k < info.numItems; ++k) {
        if (info.serverInfoList[k].operation == kItems[i].item) answer = &info.serverInfoList[k].value;
      }
      if (answer != NULL) {
        PrintValue(kItems[i].label, answer);
      } else {
        printf("  %-12s (no answer)\n", kItems[i].label);
        failed = 1;
      }
    }
  }
  FreeQZServerInfoList(&info, 0);

  /* An entry round trip (create, read back, delete) joins here once the
   * entry calls are in the kit. */

  rc = QZTermination(&control, &status);
  PrintStatus("QZTermination", &status);
  FreeQZStatusList(&status, 0);
  if (rc >= QZ_RETURN_ERROR) failed = 1;
  return failed;
}
