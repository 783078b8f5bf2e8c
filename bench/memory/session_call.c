/*
 * The client library's own share of the peak-memory check: a program
 * linked to the shared library that starts a session, asks the server for
 * its version, code set and clock in one call, and ends the session; the
 * counterpart of the libtirpc null client, without the example's XML step
 * (which loads the XML library and its parsers).
 *
 *   memory_session_call [server]
 *
 * The server defaults to 127.0.0.1; the TCP port comes from QZTCPPORT.
 */
#include <stdio.h>
#include <string.h>

#include <qzapi.h>

int main(int argc, char **argv) {
  QZControlStruct control;
  QZStatusList status = {0, NULL};
  QZULong32 items[] = {4, 55, 116};
  QZServerInfoRequestList request = {3, items};
  QZServerInfoList info = {0, NULL};
  int failed;

  memset(&control, 0, sizeof control);
  strncpy(control.server, argc > 1 ? argv[1] : "127.0.0.1", QZ_MAX_SERVER_SIZE);
  strncpy(control.user, "Demo", QZ_MAX_ACCESS_NAME_SIZE);
  if (QZInitialization(&control, &status) >= QZ_RETURN_ERROR) {
    fprintf(stderr, "memory_session_call: the session did not start\n");
    return 1;
  }
  FreeQZStatusList(&status, 0);
  failed = QZGetServerInfo(&control, &request, &info, &status) >= QZ_RETURN_ERROR ||
           info.numItems != 3;
  FreeQZServerInfoList(&info, 0);
  FreeQZStatusList(&status, 0);
  if (QZTermination(&control, &status) >= QZ_RETURN_ERROR) failed = 1;
  FreeQZStatusList(&status, 0);
  if (failed) fprintf(stderr, "memory_session_call: the server-information call failed\n");
  return failed;
}
