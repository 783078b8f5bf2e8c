/*
 * The built libqziapi_lx64 in a host process as a server is one: the host
 * exports routines of the library's own names (QZAddErrorMessage,
 * xdr_QzEsControlStruct), loads the library RTLD_LOCAL, and codes the
 * service-protocol records through streams of its own, made from the
 * documented stream record (seven members, its storage the host's), on
 * threads that have made no QZI call. Links nothing of the kit: what the
 * host needs of the library it finds with dlsym.
 */
#include <dlfcn.h>
#include <pthread.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "qzapi_types.h"

namespace {

int hostAddErrorCalls = 0;
int hostControlCalls = 0;

}  // namespace

/* The host's own routines of the library's names, exported by the host
 * executable as a server's are. */
extern "C" __attribute__((visibility("default"))) int QZAddErrorMessage(QZStatusList *, QZULong32, QZLong32,
                                                                       const char *) {
  ++hostAddErrorCalls;
  return 2;
}
extern "C" __attribute__((visibility("default"))) int xdr_QzEsControlStruct(void *, void *) {
  ++hostControlCalls;
  return 0;
}

namespace {

/* The stream record as documented, and its operation table. */
struct HostStream;
struct HostOps {
  int (*getlong)(HostStream *, long *);
  int (*putlong)(HostStream *, const long *);
  int (*getbytes)(HostStream *, char *, unsigned int);
  int (*putbytes)(HostStream *, const char *, unsigned int);
  unsigned int (*getpos)(HostStream *);
  int (*setpos)(HostStream *, unsigned int);
  int32_t *(*inlineAt)(HostStream *, unsigned int);
  void (*destroy)(HostStream *);
  int (*getint32)(HostStream *, int32_t *);
  int (*putint32)(HostStream *, const int32_t *);
};
struct HostStream {
  int op;
  const HostOps *ops;
  void *pub;
  void *priv;
  union {
    char *addr;
    uint32_t size;
  } base;
  int32_t remaining;
  void *ctx;
};

/* The host's stream: bytes appended on encode, read from `at` on decode. */
struct Buffer {
  std::vector<char> bytes;
  size_t at = 0;
};
Buffer &Of(HostStream *x) { return *static_cast<Buffer *>(x->pub); }
int Put(HostStream *x, const char *p, unsigned int n) {
  Of(x).bytes.insert(Of(x).bytes.end(), p, p + n);
  return 1;
}
int Get(HostStream *x, char *p, unsigned int n) {
  Buffer &b = Of(x);
  if (b.bytes.size() - b.at < n) return 0;
  std::memcpy(p, b.bytes.data() + b.at, n);
  b.at += n;
  return 1;
}
int PutInt(HostStream *x, const int32_t *v) {
  uint32_t u = static_cast<uint32_t>(*v);
  char be[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                static_cast<char>(u)};
  return Put(x, be, 4);
}
int GetInt(HostStream *x, int32_t *v) {
  unsigned char be[4];
  if (!Get(x, reinterpret_cast<char *>(be), 4)) return 0;
  *v = static_cast<int32_t>((uint32_t{be[0]} << 24) | (uint32_t{be[1]} << 16) | (uint32_t{be[2]} << 8) | be[3]);
  return 1;
}
int PutLong(HostStream *x, const long *v) {
  int32_t w = static_cast<int32_t>(*v);
  return PutInt(x, &w);
}
int GetLong(HostStream *x, long *v) {
  int32_t w = 0;
  if (!GetInt(x, &w)) return 0;
  *v = static_cast<long>(static_cast<uint32_t>(w));
  return 1;
}
unsigned int Pos(HostStream *x) {
  return static_cast<unsigned int>(x->op == 0 ? Of(x).bytes.size() : Of(x).at);
}
int SetPos(HostStream *, unsigned int) { return 0; }
int32_t *NoInline(HostStream *, unsigned int) { return nullptr; }
void Destroy(HostStream *) {}
const HostOps kOps = {GetLong, PutLong, Get, Put, Pos, SetPos, NoInline, Destroy, GetInt, PutInt};

/* A stream in a block of exactly the record's size, so that a read past it
 * is a heap overflow under ASan. */
HostStream *MakeStream(int op, Buffer *buffer) {
  auto *x = static_cast<HostStream *>(std::malloc(sizeof(HostStream)));
  *x = HostStream{op, &kOps, buffer, nullptr, {nullptr}, 0, nullptr};
  return x;
}

using RecordRoutine = int (*)(HostStream *, void *);

class HostProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = dlopen(QZI_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    table_.assign(510, nullptr);
    table_[0] = reinterpret_cast<void *>(uintptr_t{14});
    auto init = Find<int (*)(const void *, QZStatusList *)>("QZIInitialization");
    ASSERT_NE(init, nullptr);
    QZStatusList status = {};
    ASSERT_EQ(init(table_.data(), &status), 0);
    hostAddErrorCalls = hostControlCalls = 0;
  }
  void TearDown() override {
    if (library_ != nullptr) dlclose(library_);
  }
  template <typename F>
  F Find(const char *name) {
    return reinterpret_cast<F>(dlsym(library_, name));
  }

  void *library_ = nullptr;
  std::vector<void *> table_;
};

/* The library's own message goes into the caller's list through its own
 * routine, not the host's of the same name. */
TEST_F(HostProcess, TheLibrarysCallsOfItsOwnNamesStayInside) {
  using GetEntry = int (*)(void *, const char *, const QZEntryIdList *, const QZInternalIdList *,
                           QZFieldValueList *, QZStatusList *);
  auto get = Find<GetEntry>("QZIGetEntry");
  auto freeStatus = Find<void (*)(QZStatusList *, QZBoolean)>("FreeQZStatusList");
  ASSERT_TRUE(get && freeStatus);
  char control[512] = {};
  QZStatusList status = {};
  EXPECT_EQ(get(control, "Form", nullptr, nullptr, nullptr, &status), 2);
  EXPECT_EQ(hostAddErrorCalls, 0);
  ASSERT_EQ(status.numItems, 1u);
  EXPECT_EQ(status.statusList[0].messageNum, 9907);  // the empty service slot
  freeStatus(&status, QZ_FALSE);
}

/* A service-protocol record through the host's stream on a fresh thread:
 * the library's own control-record routine, the context made for the
 * thread, and nothing read past the host's stream record. */
TEST_F(HostProcess, ServiceRecordsRoundTripOnAFreshHostThreadThroughTheHostsStream) {
  struct Case {
    const char *routine;
    size_t bytes;  // a zeroed record on the wire
  } cases[] = {
      // control (4 + 4 + 31 padded to 32 + 16 + 8 + 16), u_int, property list
      {"xdr_QzEsRequestIn2", 80 + 4 + 4},
      // control (4 + 4 + empty string 4 + 16 + 8 + properties 4 + 16), u_int, properties
      {"xdr_QzEsRequest4In", 56 + 4 + 4},
      // control, name (255 padded to 256), values
      {"xdr_QzEsFilterApi4In", 56 + 256 + 4},
  };
  for (const Case &c : cases) {
    auto routine = Find<RecordRoutine>(c.routine);
    ASSERT_NE(routine, nullptr) << c.routine;
    int encoded = 0, decoded = 0, freed = 0;
    size_t size = 0;
    std::thread([&] {
      alignas(8) char record[8192] = {};
      Buffer buffer;
      HostStream *enc = MakeStream(0, &buffer);
      encoded = routine(enc, record);
      size = buffer.bytes.size();
      alignas(8) char back[8192] = {};
      HostStream *dec = MakeStream(1, &buffer);
      decoded = routine(dec, back);
      HostStream *rel = MakeStream(2, &buffer);
      freed = routine(rel, back);
      std::free(enc);
      std::free(dec);
      std::free(rel);
    }).join();
    EXPECT_EQ(encoded, 1) << c.routine;
    EXPECT_EQ(size, c.bytes) << c.routine;
    EXPECT_EQ(decoded, 1) << c.routine;
    EXPECT_EQ(freed, 1) << c.routine;
  }
  EXPECT_EQ(hostControlCalls, 0);
}

/* A host thread's exit hook (a thread-specific key's destructor, run after
 * the thread's C++ thread-locals and the library's own key) that codes a
 * service record holding a text after the thread made a QZI call: the
 * record encodes with a context of its own, never the one released at the
 * thread's end (the sanitizer build fails on a read of a freed one, or a
 * context left behind). */
struct ExitHook {
  RecordRoutine routine;
  int encoded = -1;
  size_t size = 0;
};
ExitHook *exitHook = nullptr;

void RunExitHook(void *) {
  alignas(8) char record[8192] = {};
  char user[] = "hook user";
  char *text = user;
  std::memcpy(record + 8, &text, sizeof text);  // control.user of QzEsRequest4In
  Buffer buffer;
  HostStream *enc = MakeStream(0, &buffer);
  exitHook->encoded = exitHook->routine(enc, record);
  exitHook->size = buffer.bytes.size();
  std::free(enc);
}

TEST_F(HostProcess, AThreadsExitHookCodesRecordsAfterTheThreadsCall) {
  using GetEntry = int (*)(void *, const char *, const QZEntryIdList *, const QZInternalIdList *,
                           QZFieldValueList *, QZStatusList *);
  auto get = Find<GetEntry>("QZIGetEntry");
  auto freeStatus = Find<void (*)(QZStatusList *, QZBoolean)>("FreeQZStatusList");
  ExitHook hook{Find<RecordRoutine>("xdr_QzEsRequest4In")};
  ASSERT_TRUE(get && freeStatus && hook.routine);
  exitHook = &hook;
  pthread_key_t key;
  ASSERT_EQ(pthread_key_create(&key, &RunExitHook), 0);
  std::thread([&] {
    pthread_setspecific(key, &hook);
    char control[512] = {};
    QZStatusList status = {};
    EXPECT_EQ(get(control, "Form", nullptr, nullptr, nullptr, &status), 2);  // 9907: the slot is empty
    freeStatus(&status, QZ_FALSE);
  }).join();
  pthread_key_delete(key);
  exitHook = nullptr;
  EXPECT_EQ(hook.encoded, 1);
  // the zeroed record's 64 bytes, "hook user" (4 + 12) for the empty text (4)
  EXPECT_EQ(hook.size, 64u + 12);
}

}  // namespace
