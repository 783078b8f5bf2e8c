/*
 * A session of the call benchmarks on a loopback stand-in: user "Demo",
 * password "pw", server 127.0.0.1 at the stand-in's port (handed to the
 * library through QZTCPPORT for the one QZInitialization).
 */
#ifndef QZ_BENCH_CALLS_BENCH_SESSION_H
#define QZ_BENCH_CALLS_BENCH_SESSION_H

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi_session.h"
#include "qzapi_status.h"

namespace benchcalls {

/* Opens a session on the stand-in listening at `port` into `control`;
 * false when QZInitialization fails. */
inline bool OpenBenchSession(unsigned port, QZControlStruct *control) {
  setenv("QZTCPPORT", std::to_string(port).c_str(), 1);
  *control = QZControlStruct{};
  std::strcpy(control->user, "Demo");
  std::strcpy(control->password, "pw");
  std::strcpy(control->server, "127.0.0.1");
  QZStatusList status = {};
  const int rc = QZInitialization(control, &status);
  unsetenv("QZTCPPORT");
  FreeQZStatusList(&status, 0);
  return rc == 0;
}

}  // namespace benchcalls

#endif
