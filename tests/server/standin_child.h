/*
 * The stand-in served by a child process of the test, for tests whose own
 * process forks or exits (a process's exit with calls in flight, calls that
 * may crash): the child serves until it is killed.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_CHILD_H
#define QZ_TESTS_SERVER_STANDIN_CHILD_H

#include <sys/types.h>
#include <unistd.h>

#include "standin.h"

namespace standin {

/* A child that serves the stand-in until it is killed; its port comes
 * back through a pipe (0: it did not start). */
inline pid_t ServeInChild(int *port) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    StandIn server;
    int given = server.Start() ? server.Port() : 0;
    if (write(fds[1], &given, sizeof given) != static_cast<ssize_t>(sizeof given)) _exit(1);
    for (;;) pause();
  }
  close(fds[1]);
  *port = 0;
  if (child > 0 && read(fds[0], port, sizeof *port) != static_cast<ssize_t>(sizeof *port)) *port = 0;
  close(fds[0]);
  return child;
}

}  // namespace standin

#endif
