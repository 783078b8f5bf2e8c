/*
 * Every exported function of the public headers with a null pointer in
 * each of its pointer arguments in turn (the others pointing at zeroed
 * records, a live session's control record, a status list, an open file):
 * no call crashes, and a call that fails with a status list of the caller's
 * says why in it (its number and message, as QZGetEntry does), never
 * answering 4 (no status list) when it was given one. Function
 * pointers stay null in every run (null clears a callback).
 *
 * Each function runs in a child of its own with a session of its own, so
 * a crash names the function; the stand-in serves from another child. The
 * list of functions is made from the headers at build time.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "qzapi.h"
#include "qzapi_crypto.h"
#include "qzapi_date.h"
#include "qzapi_qualparse.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "qzapi_xml.h"
#include "session/session_uses.h"
#include "standin.h"
#include "standin_child.h"

namespace {

/* What one run of a call is given besides its null. */
struct Run {
  QZControlStruct *control;
  QZStatusList *status; /* the call's own: its last status list argument */
  FILE *file;
  int nullAt;   /* the pointer argument that is null */
  int pointers; /* pointer arguments seen so far */
  int next;     /* zeroed blocks handed out so far */
  std::vector<std::vector<unsigned char>> *blocks;
};

constexpr size_t kBlockBytes = 64 * 1024;
/* Exit status of a child whose function failed without a word (a
 * sanitizer report exits 1). */
constexpr int kSilent = 7;

template <class T>
T ArgFor(Run &run) {
  if constexpr (std::is_pointer_v<T>) {
    using Bare = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_function_v<Bare>) {
      return nullptr;
    } else {
      if (run.pointers++ == run.nullAt) {
        if constexpr (std::is_same_v<Bare, QZStatusList>) run.status = nullptr;
        return nullptr;
      }
      if constexpr (std::is_same_v<Bare, QZControlStruct>) {
        return run.control;
      } else if constexpr (std::is_same_v<Bare, FILE>) {
        return run.file;
      } else {
        auto &block = (*run.blocks)[static_cast<size_t>(run.next++)];
        std::memset(block.data(), 0, block.size());
        auto *made = reinterpret_cast<T>(block.data());
        if constexpr (std::is_same_v<Bare, QZStatusList>) run.status = const_cast<QZStatusList *>(made);
        return made;
      }
    }
  } else {
    return T{};
  }
}

template <class T>
constexpr int IsDataPointer() {
  if constexpr (std::is_pointer_v<T>) {
    return std::is_function_v<std::remove_pointer_t<T>> ? 0 : 1;
  } else {
    return 0;
  }
}

struct Answer {
  bool returnsInt;
  long rc;
};

/* Arguments are made left to right (a braced list keeps the order). */
template <class R, class... A>
struct Caller {
  R (*fn)(A...);
  template <size_t... I>
  Answer Call(Run &run, std::index_sequence<I...>) {
    std::tuple<A...> args{ArgFor<A>(run)...};
    if constexpr (std::is_void_v<R>) {
      fn(std::get<I>(args)...);
      return {false, 0};
    } else if constexpr (std::is_same_v<R, int>) {
      return {true, fn(std::get<I>(args)...)};
    } else {
      (void)fn(std::get<I>(args)...);
      return {false, 0};
    }
  }
};

struct Function {
  const char *name;
  int pointers;    /* data pointer arguments */
  Answer (*run)(Run &);
};

template <class R, class... A>
constexpr int PointerCount(R (*)(A...)) {
  return (0 + ... + IsDataPointer<A>());
}
template <auto Fn, class R, class... A>
Answer RunOf(Run &run, R (*)(A...)) {
  Caller<R, A...> caller{Fn};
  return caller.Call(run, std::index_sequence_for<A...>{});
}
template <auto Fn>
Answer RunFn(Run &run) {
  return RunOf<Fn>(run, Fn);
}

#define QZ_SWEEP(fn) {#fn, PointerCount(&fn), &RunFn<&fn>},
const Function kFunctions[] = {
#include "null_sweep_calls.inc"
};
#undef QZ_SWEEP

/* Functions left out of the sweep, and why. */
const char *const kLeftOut[] = {
    "QZAPIFree",    /* frees the block it is given (which is the caller's to give) */
    "QZAPIRealloc", /* the same */
};

/* Functions whose int answer is no status code (a count, a flag, a
 * length), or that answer in their own status list by design. */
const char *const kNotStatusCodes[] = {
    "IsQZWarning",
};

bool Listed(const char *name, const char *const *list, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (std::strcmp(list[i], name) == 0) return true;
  }
  return false;
}

bool StartSession(QZControlStruct *control, int port) {
  setenv("QZTCPPORT", std::to_string(port).c_str(), 1);
  *control = QZControlStruct{};
  std::strcpy(control->user, "Demo");
  std::strcpy(control->password, "pw");
  std::strcpy(control->server, "127.0.0.1");
  QZStatusList status{};
  const int rc = QZInitialization(control, &status);
  FreeQZStatusList(&status, 0);
  return rc <= QZ_RETURN_WARNING;
}

/* In the child: every null position of one function; prints the runs that
 * failed without a word and exits 1 when there were any. */
[[noreturn]] void SweepOne(const Function &f, int port) {
  QZControlStruct live{};
  if (!StartSession(&live, port)) _exit(20);
  std::vector<std::vector<unsigned char>> blocks(static_cast<size_t>(f.pointers), std::vector<unsigned char>(kBlockBytes));
  FILE *file = std::tmpfile();
  bool silent = false;
  for (int at = 0; at < f.pointers; ++at) {
    if (!qz::session::IsLiveSession(live.sessionId) && !StartSession(&live, port)) _exit(21);
    QZControlStruct control = live;
    Run run{&control, nullptr, file, at, 0, 0, &blocks};
    const Answer answer = f.run(run);
    const bool statusGiven = run.status != nullptr;
    if (answer.returnsInt && statusGiven && answer.rc != QZ_RETURN_OK &&
        !Listed(f.name, kNotStatusCodes, std::size(kNotStatusCodes))) {
      if (run.status->numItems == 0) {
        std::fprintf(stderr, "%s: null argument %d: %ld with an empty status list\n", f.name, at + 1, answer.rc);
        silent = true;
      }
    }
    /* A start on the copy made a session of its own. */
    if (control.sessionId != live.sessionId && qz::session::IsLiveSession(control.sessionId)) {
      QZStatusList own{};
      QZTermination(&control, &own);
      FreeQZStatusList(&own, 0);
    }
  }
  std::fflush(stderr);
  _exit(silent ? kSilent : 0);
}

TEST(NullSweep, EveryExportedFunctionWithANullInEachPointerArgument) {
  /* The calls that write files (logs under their default names) write
   * them in a folder of the test's own. */
  char folder[] = "/tmp/qz_null_sweep_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  int port = 0;
  const pid_t server = standin::ServeInChild(&port);
  ASSERT_GT(server, 0);
  ASSERT_NE(port, 0);
  std::vector<std::string> crashed, silent;
  int runs = 0;
  for (const Function &f : kFunctions) {
    if (f.pointers == 0 || Listed(f.name, kLeftOut, std::size(kLeftOut))) continue;
    runs += f.pointers;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (chdir(folder) != 0) _exit(22);
      SweepOne(f, port);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      crashed.push_back(std::string(f.name) + " (signal " + std::to_string(WTERMSIG(status)) + ")");
    } else if (WEXITSTATUS(status) == kSilent) {
      silent.push_back(f.name);
    } else if (WEXITSTATUS(status) != 0) {
      crashed.push_back(std::string(f.name) + " (exit " + std::to_string(WEXITSTATUS(status)) + ")");
    }
  }
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  std::filesystem::remove_all(folder);
  std::string names;
  for (const std::string &n : crashed) names += "\n  " + n;
  EXPECT_TRUE(crashed.empty()) << crashed.size() << " functions crashed:" << names;
  names.clear();
  for (const std::string &n : silent) names += " " + n;
  EXPECT_TRUE(silent.empty()) << silent.size() << " functions failed without a message:" << names;
  std::printf("%zu functions, %d runs\n", std::size(kFunctions), runs);
}

}  // namespace
