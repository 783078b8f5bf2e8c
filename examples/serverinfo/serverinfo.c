/*
 * serverinfo: a small client of the kit. It starts a session, asks the
 * server for its version, code set and clock and prints them, makes one
 * round trip of an entry on the form "Demo Form" (create, read, change, read,
 * delete, and a read that must now fail), writes an image definition as an
 * XML document and reads it back through the kit's XML library, and ends
 * the session.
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

/* Writes a value into `out` the way a person reads it. */
static void FormatValue(const QZValueStruct *value, char *out, size_t size) {
  time_t seconds;
  struct tm local;
  switch (value->dataType) {
    case QZ_DATA_TYPE_CHAR:
      snprintf(out, size, "%s", value->u.charVal != NULL ? value->u.charVal : "");
      break;
    case QZ_DATA_TYPE_INTEGER:
      snprintf(out, size, "%ld", (long)value->u.intVal);
      break;
    case QZ_DATA_TYPE_TIME:
      seconds = (time_t)value->u.timeVal;
      if (localtime_r(&seconds, &local) == NULL ||
          strftime(out, size, "%Y-%m-%d %H:%M:%S %Z", &local) == 0) {
        snprintf(out, size, "%ld seconds since 1970", (long)value->u.timeVal);
      }
      break;
    case QZ_DATA_TYPE_NULL:
      snprintf(out, size, "(no value)");
      break;
    default:
      snprintf(out, size, "(a value of data type %lu)", (unsigned long)value->dataType);
      break;
  }
}

/* Prints the fields of an entry on one line. */
static void PrintFields(const char *what, const QZFieldValueList *fields) {
  char text[128];
  QZULong32 i;
  printf("  %-8s", what);
  for (i = 0; i < fields->numItems; ++i) {
    FormatValue(&fields->fieldValueList[i].value, text, sizeof text);
    printf("%s field %lu = %s", i > 0 ? "," : "", (unsigned long)fields->fieldValueList[i].fieldId,
           text);
  }
  printf("\n");
}

/* One call of the round trip: its messages, and whether it succeeded. */
static int Succeeded(const char *call, int rc, QZStatusList *status) {
  PrintStatus(call, status);
  FreeQZStatusList(status, 0);
  return rc < QZ_RETURN_ERROR;
}

/* Creates an entry of the form "Demo Form" with a text and a number, reads
 * it back, changes the number, reads it again, deletes it and checks that
 * it is gone. Returns 0 when every step answered as it should. */
static int EntryRoundTrip(QZControlStruct *control) {
  static const char kForm[] = "Demo Form";
  enum { FIELD_TEXT = 536870913, FIELD_NUMBER = 536870914 };
  QZFieldValueStruct values[2];
  QZFieldValueList fields = {2, values};
  QZFieldValueList got = {0, NULL};
  QZStatusList status = {0, NULL};
  QZEntryIdType id = "";
  QZEntryIdList ids = {1, &id};
  char hello[] = "hello";
  int ok;

  memset(values, 0, sizeof values);
  values[0].fieldId = FIELD_TEXT;
  values[0].value.dataType = QZ_DATA_TYPE_CHAR;
  values[0].value.u.charVal = hello;
  values[1].fieldId = FIELD_NUMBER;
  values[1].value.dataType = QZ_DATA_TYPE_INTEGER;
  values[1].value.u.intVal = 42;

  printf("Entry round trip on form \"%s\"\n", kForm);
  if (!Succeeded("QZCreateEntry", QZCreateEntry(control, kForm, &fields, id, &status), &status)) {
    return 1;
  }
  printf("  created  entry %s\n", id);
  ok = Succeeded("QZGetEntry", QZGetEntry(control, kForm, &ids, NULL, &got, &status), &status);
  if (ok) PrintFields("read", &got);
  ok = ok && got.numItems == 2;
  FreeQZFieldValueList(&got, 0);

  values[1].value.u.intVal = 43;
  ok = ok && Succeeded("QZSetEntry", QZSetEntry(control, kForm, &ids, &fields, 0, 0, &status), &status);
  ok = ok && Succeeded("QZGetEntry", QZGetEntry(control, kForm, &ids, NULL, &got, &status), &status);
  if (ok) PrintFields("changed", &got);
  FreeQZFieldValueList(&got, 0);

  ok = ok && Succeeded("QZDeleteEntry", QZDeleteEntry(control, kForm, &ids, 0, &status), &status);
  if (ok) {
    /* The entry is gone: reading it must fail. */
    int rc = QZGetEntry(control, kForm, &ids, NULL, &got, &status);
    if (rc >= QZ_RETURN_ERROR && status.numItems > 0) {
      printf("  deleted  reading it again: error %ld, %s\n", (long)status.statusList[0].messageNum,
             status.statusList[0].messageText != NULL ? status.statusList[0].messageText : "");
    } else {
      fprintf(stderr, "QZGetEntry: the deleted entry can still be read\n");
      ok = 0;
    }
    FreeQZStatusList(&status, 0);
    FreeQZFieldValueList(&got, 0);
  }
  return ok ? 0 : 1;
}

/* Writes an image definition as a whole XML document in memory, reads the
 * document back and prints the name of the object read. Returns 0 when
 * every step answered as it should. */
static int XmlRoundTrip(QZControlStruct *control) {
  static char name[] = "Demo Image";
  static char type[] = "png";
  unsigned char bytes[] = {0x89, 'P', 'N', 'G'};
  QZImageDataStruct content;
  QZXMLOutputDoc written;
  QZXMLInputDoc input;
  QZXMLParsedStream stream = NULL;
  QZStructItemList parsed = {0, NULL};
  QZStatusList status = {0, NULL};
  int ok;

  content.numItems = sizeof bytes;
  content.bytes = bytes;
  memset(&written, 0, sizeof written);
  written.docType = QZXML_OUTPUT_MEMORY;
  ok = Succeeded("QZSetImageToXML",
                 QZSetImageToXML(control, &written, 1, name, type, NULL, NULL, NULL, NULL, NULL,
                                 NULL, NULL, NULL, &content, &status),
                 &status);
  if (ok) {
    input.docType = QZXML_INPUT_TEXT;
    input.text = written.output.text;
    ok = Succeeded("QZParseXMLDocument",
                   QZParseXMLDocument(control, &input, NULL, &stream, &parsed, NULL, &status),
                   &status);
  }
  if (ok && parsed.numItems == 1) {
    printf("  %-12s %s\n", "XML object", parsed.structItemList[0].name);
  } else if (ok) {
    fprintf(stderr, "QZParseXMLDocument: %lu objects read, 1 written\n",
            (unsigned long)parsed.numItems);
    ok = 0;
  }
  FreeQZXMLParsedStream(&stream, 0);
  FreeQZStructItemList(&parsed, 0);
  FreeQZXMLOutputDoc(&written, 0);
  return ok ? 0 : 1;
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
        char text[128];
        FormatValue(answer, text, sizeof text);
        printf("  %-12s %s\n", kItems[i].label, text);
      } else {
        printf("  %-12s (no answer)\n", kItems[i].label);
        failed = 1;
      }
    }
  }
  FreeQZServerInfoList(&info, 0);

  if (!failed && EntryRoundTrip(&control) != 0) failed = 1;
  if (!failed && XmlRoundTrip(&control) != 0) failed = 1;

  rc = QZTermination(&control, &status);
  PrintStatus("QZTermination", &status);
  FreeQZStatusList(&status, 0);
  if (rc >= QZ_RETURN_ERROR) failed = 1;
  return failed;
}
