/*
 * qz_standin_server: the loopback stand-in as a program, for the demo and
 * for trying client programs by hand. It serves on a free port of 127.0.0.1,
 * announces the port, and serves until SIGTERM or SIGINT (or, with --stdin,
 * until its standard input ends). Besides entries it keeps forms, fields,
 * views, character menus, filters, active links, escalations, containers,
 * support files, images and imported texts, and answers the administration,
 * user, role, debugger and bulk-transaction calls. Never part of a
 * deliverable.
 *
 *   qz_standin_server [--port-file FILE] [--stdin] [--trace]
 *                     [--encryption clear|optional|required] [--versions LO-HI]
 *                     [--no-password-trace] [--user NAME:PASSWORD]...
 *
 * The port is printed as "port <n>" on standard output; --port-file also
 * writes it (the number and a line end) to FILE, which appears complete or
 * not at all. --trace lists the calls served, one line each, on standard
 * error when the program stops; without it no call is recorded. --encryption is the policy the encryption
 * information answers with (default optional); --versions the protocol
 * versions served (7-14 by default; others are refused as a server of those
 * versions refuses them). --no-password-trace leaves header passwords
 * protected in the trace (benchmarks: unprotecting them is the stand-in's
 * work, not the client's). --user (repeatable) gives the stand-in users of
 * its own: every call must then come from one of them with that user's
 * password, and any other caller is refused ("Authentication failed", 623,
 * in the reply's status list); only the encryption information, the key
 * exchange and the server information asked before a user is known are
 * answered to anyone. Without it every user and password is accepted.
 */
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "qzapi_crypto.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_admin.h"
#include "standin_driver_serving.h"
#include "standin_fields.h"
#include "standin_forms.h"
#include "standin_menus.h"
#include "standin_program.h"
#include "standin_views.h"
#include "standin_workflow.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qz_standin_server [--port-file FILE] [--stdin] [--trace]\n"
               "                         [--encryption clear|optional|required] [--versions LO-HI]\n"
               "                         [--no-password-trace] [--user NAME:PASSWORD]...\n");
  return 2;
}

/* The policy named on the command line; -1 for an unknown name. */
int PolicyOf(const std::string &name) {
  if (name == "clear") return QZ_ENC_POLICY_DISABLED;
  if (name == "optional") return QZ_ENC_POLICY_OPTIONAL;
  if (name == "required") return QZ_ENC_POLICY_REQUIRED;
  return -1;
}

/* A whole decimal number of 1 to 2 digits. */
bool VersionOf(const std::string &text, uint32_t *version) {
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  *version = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
  return true;
}

/* "LO-HI" within the versions the stand-in knows (7-14), LO <= HI. */
bool VersionRangeOf(const std::string &text, standin::Options *options) {
  size_t dash = text.find('-');
  uint32_t low = 0, high = 0;
  if (dash == std::string::npos || !VersionOf(text.substr(0, dash), &low) ||
      !VersionOf(text.substr(dash + 1), &high)) {
    return false;
  }
  if (low < 7 || high > 14 || low > high) return false;
  options->lowVersion = low;
  options->highVersion = high;
  return true;
}

/* Writes the port to a temporary file beside `path` and renames it into
 * place, so that a reader never sees a partial number. */
bool WritePortFile(const std::string &path, uint16_t port) {
  std::string tmp = path + ".tmp";
  FILE *f = std::fopen(tmp.c_str(), "w");
  if (f == nullptr) return false;
  bool ok = std::fprintf(f, "%u\n", static_cast<unsigned>(port)) > 0;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  return false;
}

/* Waits for SIGTERM or SIGINT, and with `watchStdin` for the end of
 * standard input as well. The signals are blocked in every thread, so they
 * arrive only through the descriptor. */
void WaitForStop(int signals, bool watchStdin) {
  pollfd fds[2] = {{signals, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  nfds_t n = watchStdin ? 2 : 1;
  char buf[256];
  for (;;) {
    if (poll(fds, n, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[0].revents != 0) return;
    if (n == 2 && fds[1].revents != 0) {
      ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
      if (got <= 0 && !(got < 0 && errno == EINTR)) return;
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  std::string portFile;
  bool watchStdin = false;
  bool trace = false;
  int policy = QZ_ENC_POLICY_OPTIONAL;
  standin::Options options;
  std::vector<std::pair<std::string, std::string>> users;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--port-file" && i + 1 < argc) {
      portFile = argv[++i];
    } else if (arg == "--stdin") {
      watchStdin = true;
    } else if (arg == "--trace") {
      trace = true;
    } else if (arg == "--encryption" && i + 1 < argc) {
      policy = PolicyOf(argv[++i]);
      if (policy < 0) return Usage();
    } else if (arg == "--versions" && i + 1 < argc) {
      if (!VersionRangeOf(argv[++i], &options)) return Usage();
    } else if (arg == "--no-password-trace") {
      options.traceClearPasswords = false;
    } else if (arg == "--user" && i + 1 < argc) {
      std::string pair = argv[++i];
      size_t colon = pair.find(':');
      if (colon == 0 || colon == std::string::npos) return Usage();
      users.emplace_back(pair.substr(0, colon), pair.substr(colon + 1));
      options.checkPasswords = true;
    } else {
      return Usage();
    }
  }

  /* Pretending an older server, the version-12 handlers serve the older
   * records through the kit's converters. */
  options.liftVersion11 = options.highVersion <= 11;
  options.recordTrace = trace;

  /* Block the stop signals before the service thread starts, so that it
   * inherits the mask and the signals reach only the descriptor below. */
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  if (pthread_sigmask(SIG_BLOCK, &stop, nullptr) != 0) return 1;
  int signals = signalfd(-1, &stop, SFD_CLOEXEC);
  if (signals < 0) {
    std::perror("qz_standin_server: signalfd");
    return 1;
  }

  /* Forms, fields, views, character menus, filters, active links,
   * escalations and the administration calls (settings, statistics, SQL,
   * processes), and the families of standin_driver_serving.h, for the test
   * driver; what the administration calls saw
   * outlives the server. */
  standin::AdminServing admin;
  standin::DriverServing driverServing;
  standin::ProgramServing programServing;
  standin::StandIn server;
  standin::ServeProgramCalls(server, programServing);
  standin::ServeDriverCalls(server, driverServing);
  standin::ServeAdminCalls(server, admin);
  standin::ServeFormsCalls(server);
  standin::ServeFieldsCalls(server);
  standin::ServeViewCalls(server);
  standin::ServeMenuCalls(server);
  standin::ServeWorkflowCalls(server);
  for (const auto &user : users) server.SetUserPassword(user.first, user.second);
  if (!server.Start(options)) {
    std::fprintf(stderr, "qz_standin_server: cannot start serving on 127.0.0.1\n");
    close(signals);
    return 1;
  }
  standin::ServeDriverSupportFiles(server, driverServing);
  /* What a person would want to read back: the version text, the code set
   * and the server's clock; localized texts are offered. */
  server.SetServerInfo(4, std::string("14.00.00"));
  server.SetServerInfo(55, std::string("UTF-8"));
  server.SetServerInfo(140, 1);
  server.SetServerInfoClock(116);
  server.SetEncryptionPolicy(policy);

  std::printf("port %u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  if (!portFile.empty() && !WritePortFile(portFile, server.Port())) {
    std::fprintf(stderr, "qz_standin_server: cannot write %s: %s\n", portFile.c_str(),
                 std::strerror(errno));
    server.Stop();
    close(signals);
    return 1;
  }

  WaitForStop(signals, watchStdin);
  server.Stop();
  close(signals);
  if (trace) {
    for (const standin::TraceEntry &t : server.Trace()) {
      bool enveloped = (t.procedure & kQzEnvelopeBit) != 0;
      std::fprintf(stderr, "call: program %u version %u procedure %u%s user \"%s\" cache id %d\n",
                   t.program, t.version, t.procedure & ~kQzEnvelopeBit, enveloped ? " (encrypted)" : "",
                   t.user.c_str(), t.cacheId);
    }
  }
  if (!portFile.empty()) std::remove(portFile.c_str());
  return 0;
}
