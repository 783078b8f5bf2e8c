/*
 * New sessions when every local port has lately carried a connection: in a
 * network namespace of the test's own (a child process, loopback only) with
 * a port range of a few ports, many more sessions than ports start, call and
 * end one after another against the stand-in. A session's endpoint takes
 * its port when it connects, so a port whose last connection waits in
 * TIME_WAIT serves the next connection to the stand-in as a bare connect
 * would; a port taken at bind time stays refused until the wait ends.
 */
#include <fcntl.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "privileged_tests.h"
#include "qzapi.h"
#include "standin.h"
#include "status_dump.h"

namespace {

constexpr int kSkipped = 77;
constexpr int kPorts = 8;                   /* the namespace's local port range */
constexpr int kSessions = 4 * kPorts;       /* sessions started one after another */
constexpr int kChildSeconds = 120;          /* bound of the whole child */

/* Writes a sysctl value of the calling process's network namespace; false
 * when the file is missing or refuses it. */
bool WriteSysctl(const char *path, const char *value) {
  int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write(fd, value, std::strlen(value)) == static_cast<ssize_t>(std::strlen(value));
  close(fd);
  return ok;
}

bool LoopbackUp() {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq ifr{};
  std::strcpy(ifr.ifr_name, "lo");
  bool ok = ioctl(fd, SIOCGIFFLAGS, &ifr) == 0;
  ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
  ok = ok && ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;
  close(fd);
  return ok;
}

/* One session: started, one server-information call, ended. "" when all
 * went well, else what failed. */
std::string OneSession(uint16_t port) {
  QZControlStruct control = {};
  QZStatusList status = {0, nullptr};
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, "secret");
  std::strcpy(control.server, "127.0.0.1");
  std::string failure;
  if (QZInitialization(&control, &status) != 0 ||
      QZSetServerPort(&control, control.server, port, 0, &status) != 0) {
    failure = "no session: " + standintest::Dump(status);
  } else {
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    if (QZGetServerInfo(&control, &request, &info, &status) != 0) failure = standintest::Dump(status);
    FreeQZServerInfoList(&info, 0);
  }
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  return failure;
}

/* The child's work; its exit code is 0, kSkipped, or 1 with `report` set. */
int InOwnNetwork(std::string *report) {
  if (unshare(CLONE_NEWNET) != 0) {
    *report = std::string("no network namespace of its own: ") + std::strerror(errno);
    return kSkipped;
  }
  if (!LoopbackUp()) {
    *report = "the namespace's loopback does not come up";
    return kSkipped;
  }
  standin::StandIn server;
  if (!server.Start()) {
    *report = "the stand-in does not start";
    return 1;
  }
  // The stand-in listens outside the range set now.
  char range[32];
  std::snprintf(range, sizeof range, "40000 %d", 40000 + kPorts - 1);
  if (!WriteSysctl("/proc/sys/net/ipv4/ip_local_port_range", range)) {
    server.Stop();
    *report = "the namespace's port range cannot be set";
    return kSkipped;
  }
  // A loopback TIME_WAIT port is taken again by connect after a delay of
  // 1 s; kernels that let it be set make it 1 ms, others wait for it here
  // once the ports have been used.
  const bool quickReuse = WriteSysctl("/proc/sys/net/ipv4/tcp_tw_reuse_delay", "1");
  int failed = 0;
  for (int i = 0; i < kSessions; ++i) {
    if (!quickReuse && i > 0 && i % (kPorts / 2) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    std::string failure = OneSession(server.Port());
    if (!failure.empty() && failed++ < 3) *report += "session " + std::to_string(i) + ": " + failure + "\n";
  }
  server.Stop();
  if (failed == 0) return 0;
  *report += std::to_string(failed) + " of " + std::to_string(kSessions) + " sessions failed";
  return 1;
}

TEST(RemotePorts, NewSessionsOutnumberingThePortsAllConnect) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    alarm(kChildSeconds);
    std::string report;
    int code = InOwnNetwork(&report);
    if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) code = 1;
    _exit(code);
  }
  close(fds[1]);
  std::string report;
  char buf[512];
  pollfd p = {fds[0], POLLIN, 0};
  while (poll(&p, 1, (kChildSeconds + 10) * 1000) == 1) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    report.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status) << "\n" << report;
  if (WEXITSTATUS(status) == kSkipped) QZ_SKIP_PRIVILEGED(report);
  EXPECT_EQ(WEXITSTATUS(status), 0) << report;
}

}  // namespace
