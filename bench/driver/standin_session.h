/*
 * The stand-in program on a free loopback port for the driver's benchmarks,
 * and one session of the calling thread's control record on it with one
 * entry in the form `form`. The stand-in speaks clear text and keeps header
 * passwords out of its trace, so that its own work stays small beside the
 * client's.
 */
#ifndef QZ_BENCH_DRIVER_STANDIN_SESSION_H
#define QZ_BENCH_DRIVER_STANDIN_SESSION_H

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "driver.h"

class StandInSession {
 public:
  StandInSession(const char *program, const char *form) {
    char dir[] = "/tmp/qz_bench_standin_XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    dir_ = dir;
    std::string portFile = dir_ + "/port";
    pid_ = fork();
    if (pid_ == 0) {
      freopen("/dev/null", "w", stdout);
      execl(program, program, "--port-file", portFile.c_str(), "--encryption", "clear", "--no-password-trace",
            static_cast<char *>(nullptr));
      _exit(127);
    }
    int port = 0;
    for (int tick = 0; tick < 1000 && port == 0; ++tick) {
      FILE *f = fopen(portFile.c_str(), "r");
      if (f != nullptr) {
        if (fscanf(f, "%d", &port) != 1) port = 0;
        fclose(f);
      }
      if (port == 0) usleep(10000);
    }
    unlink(portFile.c_str());
    if (port == 0 || !EstablishThreadEnvironment() || CreateThreadControlBlock() == nullptr) return;
    QZControlStruct *control = GetControlStructPtr();
    CopyField(control->user, sizeof control->user, "Demo");
    CopyField(control->server, sizeof control->server, "127.0.0.1");
    QZStatusList status = {0, nullptr};
    int code = QZInitialization(control, &status);
    FreeQZStatusList(&status, QZ_FALSE);
    if (code < 2) code = QZSetServerPort(control, control->server, port, 390620, &status);
    FreeQZStatusList(&status, QZ_FALSE);
    QZFieldValueStruct field;
    memset(&field, 0, sizeof field);
    field.fieldId = 8;
    field.value.dataType = QZ_DATA_TYPE_CHAR;
    field.value.u.charVal = const_cast<char *>("Bench entry");
    QZFieldValueList values = {1, &field};
    if (code < 2) code = QZCreateEntry(control, form, &values, id_, &status);
    FreeQZStatusList(&status, QZ_FALSE);
    ready_ = code < 2;
  }
  ~StandInSession() {
    if (GetThreadControlBlockPtr() != nullptr) {
      QZStatusList status = {0, nullptr};
      QZTermination(GetControlStructPtr(), &status);
      FreeQZStatusList(&status, QZ_FALSE);
      DestroyThreadControlBlock();
    }
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!dir_.empty()) rmdir(dir_.c_str());
  }
  StandInSession(const StandInSession &) = delete;
  StandInSession &operator=(const StandInSession &) = delete;

  bool ready() const { return ready_; }
  const char *id() const { return id_; }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  bool ready_ = false;
  QZEntryIdType id_ = "";
};

/* A script file of `text` under /tmp; its path, empty on failure. */
inline std::string WriteTempScript(const std::string &text) {
  char path[] = "/tmp/qz_bench_script_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  FILE *f = fdopen(fd, "w");
  fputs(text.c_str(), f);
  fclose(f);
  return path;
}

/* The script of `count` "ge" of entry `id` in `form`, in a loop. */
inline std::string GetEntryScript(int count, const char *form, const char *id) {
  return "bl\n" + std::to_string(count) + "\nge\n" + form + "\n1\n" + id + "\n0\nel\nq\n";
}

#endif
