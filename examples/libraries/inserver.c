/*
 * inserver: a program linked to the installed in-server library
 * (qziapi.h), as a server's plug-in host is. Without a server there is no
 * table of host services to hand over: the start-up refuses the empty table
 * and a call made without one fails with its status entry, never by a
 * crash. Exits 0 when both are refused with a status entry.
 */
#include <stdio.h>
#include <string.h>

#include <qziapi.h>

static int Refused(const char *what, int rc, QZStatusList *status) {
  QZULong32 i;
  int refused = rc >= 2 && status->numItems > 0;
  printf("%s: %d\n", what, rc);
  for (i = 0; i < status->numItems; ++i) {
    const QZStatusStruct *e = &status->statusList[i];
    printf("  message %ld: %s%s%s\n", (long)e->messageNum, e->messageText != NULL ? e->messageText : "",
           e->appendedText != NULL ? " " : "", e->appendedText != NULL ? e->appendedText : "");
  }
  FreeQZStatusList(status, QZ_FALSE);
  return refused;
}

int main(void) {
  QZStatusList status = {0, NULL};
  QZIControlStruct control;
  QZEntryIdType id = "000000000000001";
  QZEntryIdList entry = {1, &id};
  QZFieldValueList values = {0, NULL};
  int ok;

  memset(&control, 0, sizeof control);
  ok = Refused("QZIInitialization without a table", QZIInitialization(NULL, &status), &status);
  ok = Refused("QZIGetEntry", QZIGetEntry(&control, "Demo", &entry, NULL, &values, &status), &status) && ok;
  FreeQZFieldValueList(&values, QZ_FALSE);
  QZITermination(NULL);
  return ok ? 0 : 1;
}
