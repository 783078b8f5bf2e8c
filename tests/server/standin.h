/*
 * A loopback stand-in for the server, for tests and demos only: one TCP port
 * on 127.0.0.1 serving the server's RPC programs over the kit's own RPC
 * server side, with the kit's wire records and the client stubs' table to
 * know each procedure's request and reply records.
 *
 * Procedures are served from a table (procedure -> handler); a procedure
 * without a handler is answered PROC_UNAVAIL, a version outside the
 * configured range PROG_MISMATCH (traced like any call), an unknown program
 * PROG_UNAVAIL. Calls may
 * come in the encrypted envelope once a key exchange (procedures 95 and 96,
 * served here from the provider's routines) has set keys up. Every decoded
 * request is traced, and faults can be injected per call.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_H
#define QZ_TESTS_SERVER_STANDIN_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qzapi_crypto.h"
#include "standin_defs.h"
#include "standin_store.h"
#include "rpc/svc.h"
#include "stubs/stubs.h"
#include "wire/wire_records.h"

struct SessionControlBlock;

namespace standin {

constexpr uint32_t kProgMain = 390600;
constexpr uint32_t kProgAlt = 390620;
constexpr uint32_t kProgThird = 390635;

/* What the stand-in saw of one decoded request. */
struct TraceEntry {
  int connection = 0; /* the connection's socket */
  uint32_t program = 0;
  uint32_t version = 0;
  uint32_t procedure = 0; /* as it came, envelope bit included */
  bool hasHeader = false;
  std::string user;
  std::string password;
  /* The header password unprotected: under the password key from version
   * 12, scrambled under the header's operation time before; empty when it
   * does not unprotect. */
  std::string clearPassword;
  std::string authString;
  std::string controlRecord; /* the header's record: "QzControlStruct6", "QzControlStruct11", ... */
  std::string locale;        /* the header's locale as it came */
  uint32_t timeout = 0;
  int32_t cacheId = 0;
  std::map<uint32_t, std::string> props; /* reserved properties 0, 1, 2, 60037 */
  std::vector<uint32_t> infoItems;       /* server information (36): the items asked */
  std::string releaseUser;               /* release current user (47): its user name */
  int32_t releaseCacheId = 0;            /* and its cache id */
};

enum class FaultKind {
  Delay,            /* value: milliseconds before the reply */
  CloseBeforeReply, /* the connection is shut before anything is answered */
  CloseAfterReply,  /* the stand-in stops sending on the connection once the reply is out */
  AuthError,        /* AUTH_ERROR with reason `value` */
  Warning,          /* status entry of type 1, number `value`, added to the reply */
  Error,            /* status entry of type 2, number `value` */
  WrongKeySession,  /* the key-exchange final reply proves another session id */
};

/* A fault for the next `times` calls of `procedure` (0: of any procedure). */
struct Fault {
  uint32_t procedure;
  FaultKind kind;
  int value;
  int times;
};

class StandIn;

/* Mask words the definition procedures (menus, views, containers) received,
 * by procedure, in order: kept per stand-in (standin_def_helpers.h). */
struct MaskRecord {
  std::mutex lock;
  std::map<uint32_t, std::vector<uint32_t>> seen;
};

/* One call as a handler sees it: the decoded request and the zeroed reply
 * record of the procedure's stub row at the call's version. Everything the
 * handler hangs in the reply must be malloc'ed: the reply is released with
 * its routine in free mode once sent. */
struct Call {
  StandIn *server;
  uint32_t program;
  uint32_t version;
  uint32_t procedure; /* without the envelope bit */
  bool enveloped;
  const QzStubInfo *row;
  void *request;
  void *reply;
  int statusType = 0; /* an injected status for the reply's list, 0 none */
  int statusNum = 0;
};

/* Fills the reply; false answers SYSTEM_ERR. */
using Handler = std::function<bool(Call &)>;

/* Appends a status entry to a list; the strings are copied. */
void AddStatus(QzStatusList6 *list, uint32_t type, int32_t num, const char *text,
               const char *appended = nullptr);
/* The injected status of the call, if any, added to the list. */
void AddInjectedStatus(const Call &call, QzStatusList6 *list);
/* Pointer to the status list of a reply whose control record is followed
 * directly by its status (the status-only reply), or the reply itself when
 * the row has no header (bare status list). */
QzStatusList6 *StatusOnlyList(const Call &call);

struct Options {
  uint32_t lowVersion = 7;
  uint32_t highVersion = 14;
  std::vector<uint32_t> programs = {kProgMain, kProgAlt, kProgThird};
  int clientCodeSet = 65; /* the stand-in's own session */
  int serverCodeSet = 65;
  /* Calls of versions 11 and 10 are lifted to version 12 with the kit's
   * record converters, served by the version-12 handlers, and answered in
   * the reply record of their version: the stand-in pretends a server of
   * protocol 11 or 10 for every procedure that has records of that
   * version. */
  bool liftVersion11 = false;
  /* The trace unprotects each header password (TraceEntry::clearPassword);
   * benchmarks turn it off, so that they measure the client. */
  bool traceClearPasswords = true;
  /* Every decoded request is kept in the trace; without it Trace() stays
   * empty and a call costs the stand-in no record (benchmarks, and the
   * program without --trace). */
  bool recordTrace = true;
  /* Every call with a request header must come from a user set with
   * SetUserPassword and carry that user's password; any other is refused
   * (623 in the reply's status list where the stand-in knows its place,
   * an RPC authentication error otherwise) before a handler sees it. */
  bool checkPasswords = false;
};

/* A version-11 call served by a version-12 handler (standin_lift11.cpp). */
class Lift11 {
 public:
  /* Whether `call` (of version 11) has converters both ways. */
  bool Applies(const Call &call);
  /* Lifts the request, runs the handler on the version-12 call and lowers
   * its reply into `call.reply`; false when a conversion or the handler
   * fails. */
  bool Serve(const Handler &handler, Call &call);
  /* Releases the version-11 reply (what was rebuilt in it; the rest belongs
   * to the version-12 reply) and everything of the version-12 call. */
  void Release(Call &call);
  ~Lift11();

 private:
  const QzStubInfo *row12_ = nullptr;
  const void *requestFamily_ = nullptr;
  const void *replyFamily_ = nullptr;
  void *request12_ = nullptr;
  void *reply12_ = nullptr;
  bool lowered_ = false;
};

/* A version-10 call lifted to version 11 and served as Lift11 serves it
 * (standin_lift10.cpp). The servers of older versions lift their calls to
 * version 10 and hand them on here. */
class Lift10 {
 public:
  /* Whether `call` (of version 10) has converters both ways, up to 12. */
  bool Applies(const Call &call);
  /* Lifts the request to version 11, serves it through Lift11 and lowers
   * the version-11 reply into `call.reply`; false when a conversion or the
   * handler fails. */
  bool Serve(const Handler &handler, Call &call);
  /* Releases what was rebuilt in the version-10 reply and everything of
   * the version-11 and version-12 calls. */
  void Release(Call &call);
  ~Lift10();

 private:
  const QzStubInfo *row11_ = nullptr;
  const void *requestFamily_ = nullptr; /* null: the same record at 10 and 11 */
  const void *replyFamily_ = nullptr;
  Call call11_{};
  Lift11 upper_;
  void *request11_ = nullptr;
  void *reply11_ = nullptr;
  bool served_ = false;
  bool lowered_ = false;
};

class StandIn {
 public:
  StandIn();
  ~StandIn();
  StandIn(const StandIn &) = delete;
  StandIn &operator=(const StandIn &) = delete;

  /* Starts serving on an ephemeral port; false when that fails. The default
   * handlers (status-only procedures, the key exchange) are installed. */
  bool Start(const Options &options = Options());
  void Stop();
  uint16_t Port() const { return port_; }

  /* The handler of a procedure (replaces the one there, and a handler of
   * its old records). */
  void Serve(uint32_t procedure, Handler handler);
  /* A handler of the procedure's records of versions 9 to 7, in their own
   * layout: those calls reach it instead of being lifted to the handler of
   * the newer records. Needs a handler set with Serve first. */
  void ServeOld(uint32_t procedure, Handler handler);
  void Unserve(uint32_t procedure);
  void AddFault(const Fault &fault);
  void ClearFaults();
  /* A server that stops reading: while set, connections are still accepted
   * (and counted) but nothing more is read from any of them. */
  void StopReading(bool stop) { stopReading_ = stop; }
  /* Connections accepted so far. */
  int Connections() const { return connections_.load(); }

  std::vector<TraceEntry> Trace();
  void ClearTrace();
  /* Number of calls dispatched so far (including refused ones). */
  int Calls() const { return calls_.load(); }

  /* The server's public key (what the encryption-information answer
   * carries) and the key-exchange sessions it holds. */
  const EncryptionKeyStruct &PublicKey() const { return publicKey_; }
  size_t KeySessions();
  /* Drops every key-exchange session (the next enveloped call is refused
   * with AUTH_ERROR reason 2, as after a server restart). */
  void ForgetKeys();

  /* Server information (procedure 36): the answer to an item, as an
   * integer or a text; items not set answer a null value. With `reject`
   * set, a request is answered with error 123 and no items. */
  void SetServerInfo(uint32_t item, int32_t value);
  void SetServerInfo(uint32_t item, const std::string &text);
  /* An item answered with the stand-in's clock: the current time as a
   * timestamp value. */
  void SetServerInfoClock(uint32_t item);
  void RejectServerInfo(bool reject);
  /* A request of more than `count` items is answered with error 123 and no
   * items, as by a server that does not know the items at the end of the
   * first-contact list (0: no such limit). */
  void RejectServerInfoLongerThan(uint32_t count);
  /* Answers a server-information call as the stand-in's own handler does
   * (for a test's handler of procedure 36 that does something first). */
  bool AnswerServerInfo(Call &call) { return ServerInfo(call); }
  /* Encryption policy and algorithms of the encryption-information answer
   * (procedure 97: items 133, 129, 132, 168). */
  void SetEncryptionPolicy(int policy);
  /* Algorithms the encryption-information answer names instead of the
   * stand-in's own (0 keeps its own); the exchange itself still runs with
   * its own. */
  void SetEncryptionAlgorithms(int pkAlgorithm, int dataAlgorithm);
  /* The handle the next transaction begins answer with (empty: a fresh
   * "txn-<n>" each time). */
  void SetTransactionHandle(const std::string &handle);
  /* The pre-master key of the last completed exchange (for tests that look
   * for it where it must not be). */
  std::string LastPreMasterKey();

  /* A fresh non-zero cache id (every reply header gets one). */
  int32_t NextCacheId();
  /* With `echo` set, a reply header repeats the request header's cache id
   * when it is not 0, as a server that keeps a client's cache id does. */
  void EchoCacheIds(bool echo) { echoCacheIds_ = echo; }

  /* Session of the service thread (for code-set settings of tests). */
  SessionControlBlock *Session() { return session_; }

  // Internal: the dispatch routine of the service thread.
  void Dispatch(ServiceRequest *rq, ServerTransport *xprt);

 private:
  struct KeySession {
    unsigned char clientRandom[20];
    unsigned char serverRandom[20];
    bool ready = false;
    DataKeyStruct serverKeys = {};
    DataKeyStruct clientKeys = {};
  };

  /* The faults for this call, each counted once. */
  std::vector<Fault> TakeFaults(uint32_t procedure);
  void TraceRequest(const ServiceRequest *rq, ServerTransport *xprt, const QzStubInfo *row,
                    const void *request);
  bool OpenEnvelope(ServerTransport *xprt, Call *call, KeySession **keys);
  void SendEnvelope(ServerTransport *xprt, const Call &call, KeySession *keys);
  void InstallDefaults();

 public:
  /* The definition objects every definition family's handlers share. */
  DefStore &Definitions() { return definitions_; }
  /* The in-memory entry store the entry calls work on. */
  EntryStore &Entries() { return store_; }
  MaskRecord &Masks() { return masks_; }
  /* Number of entries the in-memory store holds in a form. */
  size_t StoredEntries(const std::string &schema);
  /* User check (procedure 32): the clear password a user must give; a user
   * not set is accepted with any password. */
  void SetUserPassword(const std::string &user, const std::string &clear);
  /* User check: the users it reports as administrators. */
  void SetAdministrator(const std::string &user);
  /* The password of the last user check, unprotected with the shared test
   * key (the password key of the kit's settings); empty when it did not
   * unprotect. */
  std::string LastVerifiedPassword();

 private:
  bool KeyExchangeBegin(Call &call);
  bool KeyExchangeFinal(Call &call, bool wrongId);
  void Loop();

  Options options_;
  RPCState *ctx_ = nullptr;
  ServerTransport *tcp_ = nullptr;
  uint16_t port_ = 0;
  SessionControlBlock *session_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> calls_{0};
  std::atomic<bool> stopReading_{false};
  std::atomic<int> connections_{0};
  std::atomic<int32_t> cacheId_{1000};
  std::atomic<bool> echoCacheIds_{false};

  std::mutex lock_; /* handlers, faults, trace, key sessions */
  std::map<uint32_t, Handler> handlers_;
  std::map<uint32_t, Handler> oldHandlers_; /* versions 9 to 7 */
  std::map<std::string, std::string> userPasswords_;
  std::set<std::string> administrators_;
  std::string lastVerified_;
  bool VerifyUser(Call &call);
  /* With checkPasswords: whether the call's header names a known user
   * with that user's password. */
  bool Admitted(const Call &call);
  std::vector<Fault> faults_;
  std::vector<TraceEntry> trace_;
  std::map<int32_t, KeySession> keySessions_;
  EntryStore store_;
  DefStore definitions_;
  MaskRecord masks_;
  int32_t nextKeySession_ = 500;

  struct InfoValue {
    bool text;
    int32_t number;
    std::string chars;
    bool clock = false;
  };
  std::map<uint32_t, InfoValue> serverInfo_;
  bool rejectServerInfo_ = false;
  uint32_t rejectServerInfoAbove_ = 0;
  int encryptionPolicy_ = 0;
  int advertisedPk_ = 0;
  int advertisedData_ = 0;
  std::string transactionHandle_;
  std::string lastPreMaster_;
  int pkAlgorithm_ = 0;
  bool ServerInfo(Call &call);
  bool EncryptInfo(Call &call);

  EncryptionContext crypto_ = {};
  bool cryptoUp_ = false;
  EncryptionKeyStruct publicKey_ = {};
  EncryptionKeyStruct privateKey_ = {};
  int dataAlgorithm_ = 0;
};

/* A stand-in started on first use (with the options of that first call)
 * and kept for the rest of the process (benchmarks share one); the process
 * ends when it cannot start. */
StandIn *ProcessStandIn(const Options &options = Options());

/* Options of a benchmark's stand-in: nothing in its trace that costs the
 * stand-in more than the client's own work. */
inline Options BenchOptions() {
  Options options;
  options.traceClearPasswords = false;
  options.recordTrace = false;
  return options;
}

}  // namespace standin

#endif
