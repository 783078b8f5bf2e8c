/*
 * The driver's overhead per entry command and per printed line:
 *  - 10,000 "ge" read from a script by the command loop, against the
 *    stand-in program on loopback, beside a minimal C loop calling
 *    QZGetEntry on the same entry (the difference is the driver's prompts,
 *    dispatch and printing per command); the stand-in speaks clear text and
 *    keeps header passwords out of its trace, as in the contact benchmark,
 *    so that its own work stays small beside the client's;
 *  - a 10,000-entry list printed by the entry-list printer beside an
 *    fprintf loop writing the same bytes.
 * Output goes to /dev/null.
 */
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "driver.h"

namespace {

constexpr int kCommands = 10000;
constexpr int kEntries = 10000;
const char kForm[] = "QZ:Bench";

std::string WriteTemp(const std::string &text) {
  char path[] = "/tmp/qz_bench_entry_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  FILE *f = fdopen(fd, "w");
  fputs(text.c_str(), f);
  fclose(f);
  return path;
}

#ifdef QZ_STANDIN
/* The stand-in program on a free loopback port, and one session of the
 * benchmark thread's control record on it with one entry in the form. */
class Session {
 public:
  Session() {
    char dir[] = "/tmp/qz_bench_standin_XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    dir_ = dir;
    std::string portFile = dir_ + "/port";
    pid_ = fork();
    if (pid_ == 0) {
      freopen("/dev/null", "w", stdout);
      execl(QZ_STANDIN, QZ_STANDIN, "--port-file", portFile.c_str(), "--encryption", "clear",
            "--no-password-trace", static_cast<char *>(nullptr));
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
    if (code < 2) code = QZCreateEntry(control, kForm, &values, id_, &status);
    FreeQZStatusList(&status, QZ_FALSE);
    ready_ = code < 2;
  }
  ~Session() {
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
  bool ready() const { return ready_; }
  const char *id() const { return id_; }

 private:
  std::string dir_;
  pid_t pid_ = -1;
  bool ready_ = false;
  QZEntryIdType id_ = "";
};

void BM_DriverGetEntry(benchmark::State &state) {
  Session session;
  if (!session.ready()) {
    state.SkipWithError("no session on the stand-in");
    return;
  }
  std::string script = WriteTemp("bl\n" + std::to_string(kCommands) + "\nge\n" + kForm + "\n1\n" + session.id() +
                                 "\n0\nel\nq\n");
  ThreadControlBlock *tcb = GetThreadControlBlockPtr();
  FILE *sink = fopen("/dev/null", "w");
  tcb->outputFile = sink;
  for (auto _ : state) {
    tcb->input[0] = fopen(script.c_str(), "r");
    ProcessCommands();
    fclose(tcb->input[0]);
    tcb->input[0] = nullptr;
  }
  tcb->outputFile = stdout;
  fclose(sink);
  unlink(script.c_str());
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_DriverGetEntry)->Unit(benchmark::kMillisecond);

void BM_PlainGetEntryLoop(benchmark::State &state) {
  Session session;
  if (!session.ready()) {
    state.SkipWithError("no session on the stand-in");
    return;
  }
  QZEntryIdType id;
  CopyField(id, sizeof id, session.id());
  QZEntryIdList entryId = {1, &id};
  QZInternalIdList none = {0, nullptr};
  for (auto _ : state) {
    for (int i = 0; i < kCommands; ++i) {
      QZFieldValueList values = {0, nullptr};
      QZStatusList status = {0, nullptr};
      if (QZGetEntry(GetControlStructPtr(), kForm, &entryId, &none, &values, &status) < 2) {
        FreeQZFieldValueList(&values, QZ_FALSE);
      }
      FreeQZStatusList(&status, QZ_FALSE);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCommands);
}
BENCHMARK(BM_PlainGetEntryLoop)->Unit(benchmark::kMillisecond);
#endif

/* A list of kEntries entries with 15-digit ids and short descriptions. */
struct EntryList {
  EntryList() {
    list.numItems = kEntries;
    list.entryListList = static_cast<QZEntryListStruct *>(calloc(kEntries, sizeof(QZEntryListStruct)));
    for (int i = 0; i < kEntries; ++i) {
      QZEntryListStruct &e = list.entryListList[i];
      e.entryId.numItems = 1;
      e.entryId.entryIdList = static_cast<QZEntryIdType *>(calloc(1, sizeof(QZEntryIdType)));
      snprintf(e.entryId.entryIdList[0], sizeof(QZEntryIdType), "%015d", i + 1);
      char desc[32];
      snprintf(desc, sizeof desc, "Entry number %d", i + 1);
      e.shortDesc = strdup(desc);
    }
  }
  ~EntryList() { FreeQZEntryListList(&list, QZ_FALSE); }
  QZEntryListList list;
};

void BM_PrintEntryList(benchmark::State &state) {
  if (!EstablishThreadEnvironment()) {
    state.SkipWithError("no thread environment");
    return;
  }
  EntryList entries;
  ThreadControlBlock *tcb = CreateThreadControlBlock();
  FILE *sink = fopen("/dev/null", "w");
  tcb->outputFile = sink;
  for (auto _ : state) PrintQZEntryListList(&entries.list);
  tcb->outputFile = stdout;
  fclose(sink);
  DestroyThreadControlBlock();
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PrintEntryList)->Unit(benchmark::kMillisecond);

void BM_FprintfEntryList(benchmark::State &state) {
  EntryList entries;
  FILE *sink = fopen("/dev/null", "w");
  for (auto _ : state) {
    fprintf(sink, "Entry List List : %u items\n", static_cast<unsigned>(entries.list.numItems));
    for (uint32_t i = 0; i < entries.list.numItems; ++i) {
      const QZEntryListStruct &e = entries.list.entryListList[i];
      fprintf(sink, "Entry List Struct:\n   Entry Id : %s\n   Short Description : %s\n", e.entryId.entryIdList[0],
              e.shortDesc);
    }
  }
  fclose(sink);
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_FprintfEntryList)->Unit(benchmark::kMillisecond);

}  // namespace
