/*
 * The loopback stand-in (standin.h): service thread, dispatch through the
 * stub table's records, trace, faults, envelope and key exchange.
 */
#include "standin.h"

#include <openssl/crypto.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "crypto/crypto_settings.h"
#include "crypto/encrypt_provider.h"
#include "crypto/password_protect.h"
#include "mapping/mapping.h"
#include "rpc/netconfig.h"
#include "rpc/rpc_state.h"
#include "rpc/tli.h"
#include "session/current_session.h"
#include "session/session_records.h"
#include "standin_lift_old.h"
#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetScramblerSeedText;
using qz::rpc::SvcFreeArgs;
using qz::rpc::SvcGetArgs;
using qz::session::FreeSessionControlBlockForTest;
using qz::session::NewSessionControlBlockForTest;

namespace standin {

namespace {

/* The stand-in of each service context (dispatch routines get no data). */
std::mutex gRegistryLock;
std::map<RPCState *, StandIn *> gRegistry;

void DispatchAny(ServiceRequest *rq, ServerTransport *xprt) {
  StandIn *s = nullptr;
  {
    std::lock_guard<std::mutex> l(gRegistryLock);
    auto it = gRegistry.find(xprt->ctx);
    if (it != gRegistry.end()) s = it->second;
  }
  if (s == nullptr) {
    svcerr_noprog(xprt);
    return;
  }
  s->Dispatch(rq, xprt);
}

char *Dup(const char *text) { return text != nullptr ? strdup(text) : nullptr; }

std::string ValueText(const QzValueStruct &v) {
  switch (v.dataType) {
    case 2:
    case 6:
    case 7:
      return std::to_string(v.dataType) + ":" + std::to_string(v.QzValueStruct_u.intVal);
    case 4:
      return std::string("4:") + (v.QzValueStruct_u.charVal != nullptr ? v.QzValueStruct_u.charVal : "");
    default:
      return std::to_string(v.dataType) + ":";
  }
}

void TraceProps(const QzPropList &props, TraceEntry *t) {
  for (uint32_t i = 0; i < props.QzPropList_len; ++i) {
    const QzPropStruct &p = props.QzPropList_val[i];
    if (p.prop == 0 || p.prop == 1 || p.prop == 2 || p.prop == 60037) t->props[p.prop] = ValueText(p.value);
  }
}

/* The arguments of the server-information and release-current-user
 * requests, in the layout of the call's version. */
template <class In>
void TraceInfoItems(const void *request, TraceEntry *t) {
  const auto &list = static_cast<const In *>(request)->requestList;
  t->infoItems.assign(list.QzServerInfoRequestList_val, list.QzServerInfoRequestList_val + list.QzServerInfoRequestList_len);
}

template <class In>
void TraceRelease(const void *request, TraceEntry *t) {
  const auto *in = static_cast<const In *>(request);
  t->releaseUser.assign(in->userName, strnlen(in->userName, sizeof in->userName));
  t->releaseCacheId = in->cacheId;
}

void TraceArguments(uint32_t version, const QzStubInfo *row, const void *request, TraceEntry *t) {
  if (row->procedure == 36) {
    if (version >= 12) TraceInfoItems<QzGetServerInfo12In>(request, t);
    else if (version == 11) TraceInfoItems<QzGetServerInfo11In>(request, t);
    else TraceInfoItems<QzGetServerInfo6In>(request, t);
  } else if (row->procedure == 47) {
    if (version >= 12) TraceRelease<QzReleaseCurrentUser12In>(request, t);
    else if (version == 11) TraceRelease<QzReleaseCurrentUser11In>(request, t);
    else TraceRelease<QzReleaseCurrentUser6In>(request, t);
  }
}

std::string Bytes(const QzByteList &b) {
  return std::string(reinterpret_cast<const char *>(b.bytes_val), b.bytes_len);
}

/* The status list of a status-only reply, by its routine. */
template <class T>
bool IsReply(const QzStubInfo *row, XdrBool (*fn)(XdrStream *, T *)) {
  return row->reply == reinterpret_cast<XdrProc>(fn);
}

/* AUTH_ERROR reason for a caller refused where no status list is known
 * (the verifier reason: the client neither redoes its key exchange nor
 * changes its encryption for it). */
constexpr int kAuthRefusedCaller = 3;

/* The status list of a reply, for the replies of the calls a refused
 * caller is most likely to make; null for the others. */
QzStatusList6 *RefusalList(const Call &call);

}  // namespace

void AddStatus(QzStatusList6 *list, uint32_t type, int32_t num, const char *text, const char *appended) {
  uint32_t n = list->QzStatusList6_len;
  auto *grown = static_cast<QzStatusStruct6 *>(
      std::realloc(list->QzStatusList6_val, (n + 1) * sizeof(QzStatusStruct6)));
  if (grown == nullptr) return;
  grown[n] = QzStatusStruct6{type, num, Dup(text), Dup(appended)};
  list->QzStatusList6_val = grown;
  list->QzStatusList6_len = n + 1;
}

void AddInjectedStatus(const Call &call, QzStatusList6 *list) {
  if (call.statusType != 0 && list != nullptr) {
    AddStatus(list, static_cast<uint32_t>(call.statusType), call.statusNum, "injected");
  }
}

QzStatusList6 *StatusOnlyList(const Call &call) {
  if (call.row->noHeader) return static_cast<QzStatusList6 *>(call.reply);
  if (IsReply(call.row, xdr_QzStatusOnly12Out)) return &static_cast<QzStatusOnly12Out *>(call.reply)->status;
  if (IsReply(call.row, xdr_QzStatusOnly11Out)) return &static_cast<QzStatusOnly11Out *>(call.reply)->status;
  if (IsReply(call.row, xdr_QzStatusOnly6Out)) return &static_cast<QzStatusOnly6Out *>(call.reply)->status;
  return nullptr;
}

namespace {

template <class T>
QzStatusList6 *StatusOf(const Call &call, XdrBool (*fn)(XdrStream *, T *)) {
  return IsReply(call.row, fn) ? &static_cast<T *>(call.reply)->status : nullptr;
}

QzStatusList6 *RefusalList(const Call &call) {
  if (QzStatusList6 *list = StatusOnlyList(call)) return list;
  for (QzStatusList6 *list : {StatusOf(call, xdr_QzVerifyUser12Out), StatusOf(call, xdr_QzGetEntry12Out),
                              StatusOf(call, xdr_QzCreateEntry12Out), StatusOf(call, xdr_QzGetListEntry12Out),
                              StatusOf(call, xdr_QzGetEntryStatistics12Out),
                              StatusOf(call, xdr_QzStatusBuffer12Out),
                              StatusOf(call, xdr_QzGetOneEntryWithFields14Out),
                              StatusOf(call, xdr_QzGetServerInfo12Out)}) {
    if (list != nullptr) return list;
  }
  /* Any other reply: its status list where the client looks for it. */
  return call.row->stub != nullptr ? QZGetStatus(call.row->stub, call.reply) : nullptr;
}

}  // namespace

StandIn::StandIn() = default;

StandIn::~StandIn() { Stop(); }

bool StandIn::Start(const Options &options) {
  options_ = options;
  LoadEncryptionStaticFunctions();
  if (DYN_InitEncryption(&crypto_) != 0) return false;
  cryptoUp_ = true;
  DYN_GetEncryptAlgDefaults(&pkAlgorithm_, &dataAlgorithm_);
  if (DYN_GenPPKeyPair(&crypto_, pkAlgorithm_, &publicKey_, &privateKey_) != 0) return false;
  serverInfo_.clear();
  SetServerInfo(55, std::string("UTF-8"));   /* server code set */
  SetServerInfo(140, 0);                     /* localized server */
  SetServerInfo(139, std::string("Alert Events"));
  SetServerInfo(4, std::string("14.00.00"));  /* server version */
  SetServerInfo(246, 0);                     /* request-size limit: none */
  SetServerInfo(305, 0);
  SetServerInfo(333, 0);

  ctx_ = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr);
  if (ctx_ == nullptr) return false;
  sockaddr_in sin = {};
  sin.sin_family = AF_INET;
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  TransportBind bind;
  bind.addr.maxlen = bind.addr.len = sizeof sin;
  bind.addr.buf = &sin;
  bind.qlen = 64;
  tcp_ = slsvc_tli_create(ctx_, -1, slgetnetconfigent(ctx_, "tcp"), &bind, 0, 0);
  if (tcp_ == nullptr) return false;
  port_ = ntohs(static_cast<const sockaddr_in *>(tcp_->ltaddr.buf)->sin_port);
  {
    std::lock_guard<std::mutex> l(gRegistryLock);
    gRegistry[ctx_] = this;
  }
  // Every version a client may try is registered, so that a refused one is
  // traced before it is answered PROG_MISMATCH.
  const uint32_t firstVersion = std::min<uint32_t>(options_.lowVersion, 7);
  const uint32_t lastVersion = std::max<uint32_t>(options_.highVersion, 14);
  for (uint32_t prog : options_.programs) {
    for (uint32_t v = firstVersion; v <= lastVersion; ++v) {
      if (!qz_svc_reg(tcp_, prog, v, DispatchAny, nullptr)) return false;
    }
  }
  session_ = NewSessionControlBlockForTest();
  if (session_ == nullptr) return false;
  session_->clientCodeSet = options_.clientCodeSet;
  session_->serverCodeSet = options_.serverCodeSet;
  auto *socket = static_cast<ServerSocket *>(std::calloc(1, sizeof(ServerSocket)));
  socket->protocolVersion = 14;
  session_->serverSockets = socket;
  session_->currentSocket = socket;
  qz::session::SyncCodecProtocolVersion(session_);
  InstallDefaults();
  stop_ = false;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void StandIn::Loop() {
  QZControlStruct control = {};
  control.sessionId = qz::session::SessionHandleOf(session_);
  GetSessionControlBlockPtr(&control, nullptr);
  SetRPCStatePtr(ctx_);
  PollDescriptor arr[64];
  while (!stop_) {
    /* The descriptors being served, from the context's service set (only
     * the listening one while reading is stopped). */
    int n = 0;
    for (int fd = 0; fd < 64 && fd < static_cast<int>(kRpcFdSetBits); ++fd) {
      if (stopReading_ && fd != tcp_->fd) continue;
      if ((ctx_->svcFdset[fd / 64] >> (fd % 64)) & 1u) arr[n++] = PollDescriptor{fd, POLLIN, 0};
    }
    if (n == 0) break;
    int rc = slpoll(ctx_, arr, static_cast<uint32_t>(n), 20);
    for (int i = 0; i < n && rc > 0; ++i) {
      if (arr[i].fd == tcp_->fd && arr[i].revents != 0) ++connections_;
    }
    if (rc > 0) slsvc_getreq_poll(ctx_, arr, rc);
  }
  QZControlStruct none = {};
  GetSessionControlBlockPtr(&none, nullptr);
}

void StandIn::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (ctx_ != nullptr) {
    {
      std::lock_guard<std::mutex> l(gRegistryLock);
      gRegistry.erase(ctx_);
    }
    slrpc_quit(ctx_);
    ctx_ = nullptr;
  }
  if (session_ != nullptr) {
    FreeSessionControlBlockForTest(session_);
    session_ = nullptr;
  }
  for (auto &k : keySessions_) {
    std::free(k.second.serverKeys.keyBytes);
    std::free(k.second.clientKeys.keyBytes);
  }
  keySessions_.clear();
  std::free(publicKey_.keyBytes);
  std::free(privateKey_.keyBytes);
  publicKey_ = privateKey_ = EncryptionKeyStruct{};
  if (cryptoUp_) DYN_EndEncryption(&crypto_);
  cryptoUp_ = false;
  crypto_ = EncryptionContext{};
}

void StandIn::Serve(uint32_t procedure, Handler handler) {
  std::lock_guard<std::mutex> l(lock_);
  handlers_[procedure] = std::move(handler);
  oldHandlers_.erase(procedure);
}

void StandIn::ServeOld(uint32_t procedure, Handler handler) {
  std::lock_guard<std::mutex> l(lock_);
  oldHandlers_[procedure] = std::move(handler);
}

void StandIn::Unserve(uint32_t procedure) {
  std::lock_guard<std::mutex> l(lock_);
  handlers_.erase(procedure);
  oldHandlers_.erase(procedure);
}

void StandIn::AddFault(const Fault &fault) {
  std::lock_guard<std::mutex> l(lock_);
  faults_.push_back(fault);
}

void StandIn::ClearFaults() {
  std::lock_guard<std::mutex> l(lock_);
  faults_.clear();
}

std::vector<TraceEntry> StandIn::Trace() {
  std::lock_guard<std::mutex> l(lock_);
  return trace_;
}

void StandIn::ClearTrace() {
  std::lock_guard<std::mutex> l(lock_);
  trace_.clear();
}

size_t StandIn::KeySessions() {
  std::lock_guard<std::mutex> l(lock_);
  return keySessions_.size();
}

void StandIn::ForgetKeys() {
  std::lock_guard<std::mutex> l(lock_);
  for (auto &k : keySessions_) {
    std::free(k.second.serverKeys.keyBytes);
    std::free(k.second.clientKeys.keyBytes);
  }
  keySessions_.clear();
}

size_t StandIn::StoredEntries(const std::string &schema) {
  std::lock_guard<std::mutex> l(store_.lock);
  auto it = store_.forms.find(schema);
  return it == store_.forms.end() ? 0 : it->second.size();
}

void StandIn::SetServerInfo(uint32_t item, int32_t value) {
  std::lock_guard<std::mutex> l(lock_);
  serverInfo_[item] = InfoValue{false, value, std::string()};
}

void StandIn::SetServerInfo(uint32_t item, const std::string &text) {
  std::lock_guard<std::mutex> l(lock_);
  serverInfo_[item] = InfoValue{true, 0, text};
}

void StandIn::SetServerInfoClock(uint32_t item) {
  std::lock_guard<std::mutex> l(lock_);
  serverInfo_[item] = InfoValue{false, 0, std::string(), true};
}

void StandIn::RejectServerInfo(bool reject) {
  std::lock_guard<std::mutex> l(lock_);
  rejectServerInfo_ = reject;
}

void StandIn::RejectServerInfoLongerThan(uint32_t count) {
  std::lock_guard<std::mutex> l(lock_);
  rejectServerInfoAbove_ = count;
}

void StandIn::SetEncryptionPolicy(int policy) {
  std::lock_guard<std::mutex> l(lock_);
  encryptionPolicy_ = policy;
}

void StandIn::SetEncryptionAlgorithms(int pkAlgorithm, int dataAlgorithm) {
  std::lock_guard<std::mutex> l(lock_);
  advertisedPk_ = pkAlgorithm;
  advertisedData_ = dataAlgorithm;
}

std::string StandIn::LastPreMasterKey() {
  std::lock_guard<std::mutex> l(lock_);
  return lastPreMaster_;
}

void StandIn::SetTransactionHandle(const std::string &handle) {
  std::lock_guard<std::mutex> l(lock_);
  transactionHandle_ = handle;
}

namespace {

/* The request list and the reply's list and status of a server-information
 * call, in the layout of the call's version. */
struct InfoParts {
  QzServerInfoRequestList *request;
  QzServerInfoList *reply;
  QzStatusList6 *status;
};

template <class In, class Out>
InfoParts PartsOf(Call &call) {
  return InfoParts{&static_cast<In *>(call.request)->requestList, &static_cast<Out *>(call.reply)->serverInfoList,
                   &static_cast<Out *>(call.reply)->status};
}

bool InfoPartsOf(Call &call, InfoParts *parts) {
  if (call.version >= 12) {
    *parts = PartsOf<QzGetServerInfo12In, QzGetServerInfo12Out>(call);
  } else if (call.version == 11) {
    *parts = PartsOf<QzGetServerInfo11In, QzGetServerInfo11Out>(call);
  } else if (call.version >= 7) {
    *parts = PartsOf<QzGetServerInfo6In, QzGetServerInfo6Out>(call);
  } else {
    return false;
  }
  return true;
}

QzServerInfoStruct *NewItems(QzServerInfoList *list, uint32_t count) {
  list->QzServerInfoList_val = static_cast<QzServerInfoStruct *>(std::calloc(count + 1, sizeof(QzServerInfoStruct)));
  list->QzServerInfoList_len = list->QzServerInfoList_val != nullptr ? count : 0;
  return list->QzServerInfoList_val;
}

}  // namespace

bool StandIn::ServerInfo(Call &call) {
  InfoParts parts;
  if (!InfoPartsOf(call, &parts)) return false;
  std::lock_guard<std::mutex> l(lock_);
  if (rejectServerInfo_ ||
      (rejectServerInfoAbove_ != 0 && parts.request->QzServerInfoRequestList_len > rejectServerInfoAbove_)) {
    AddStatus(parts.status, 2, 123, "Invalid server information item");
    return true;
  }
  uint32_t n = parts.request->QzServerInfoRequestList_len;
  QzServerInfoStruct *items = NewItems(parts.reply, n);
  if (items == nullptr) return false;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t item = parts.request->QzServerInfoRequestList_val[i];
    items[i].operation = item;
    auto it = serverInfo_.find(item);
    if (it == serverInfo_.end()) continue; /* null value */
    if (it->second.clock) {
      items[i].value.dataType = 7;
      items[i].value.QzValueStruct_u.timeVal = static_cast<QzTimestamp>(std::time(nullptr));
    } else if (it->second.text) {
      items[i].value.dataType = 4;
      items[i].value.QzValueStruct_u.charVal = strdup(it->second.chars.c_str());
    } else {
      items[i].value.dataType = 2;
      items[i].value.QzValueStruct_u.intVal = it->second.number;
    }
  }
  AddInjectedStatus(call, parts.status);
  return true;
}

bool StandIn::EncryptInfo(Call &call) {
  InfoParts parts;
  if (!InfoPartsOf(call, &parts)) return false;
  QzServerInfoStruct *items = NewItems(parts.reply, 4);
  if (items == nullptr) return false;
  std::lock_guard<std::mutex> l(lock_);
  const uint32_t order[] = {133, 129, 132, 168};
  const int32_t numbers[] = {encryptionPolicy_, 0, advertisedData_ != 0 ? advertisedData_ : dataAlgorithm_,
                             advertisedPk_ != 0 ? advertisedPk_ : pkAlgorithm_};
  for (int i = 0; i < 4; ++i) {
    items[i].operation = order[i];
    if (order[i] == 129) {
      auto *key = static_cast<QzByteList *>(std::calloc(1, sizeof(QzByteList)));
      key->bytes_len = publicKey_.keyLength;
      key->bytes_val = static_cast<unsigned char *>(std::malloc(publicKey_.keyLength + 1));
      std::memcpy(key->bytes_val, publicKey_.keyBytes, publicKey_.keyLength);
      items[i].value.dataType = 9;
      items[i].value.QzValueStruct_u.byteListVal = key;
    } else {
      items[i].value.dataType = 2;
      items[i].value.QzValueStruct_u.intVal = numbers[i];
    }
  }
  AddInjectedStatus(call, parts.status);
  return true;
}

int32_t StandIn::NextCacheId() { return ++cacheId_; }

std::vector<Fault> StandIn::TakeFaults(uint32_t procedure) {
  std::lock_guard<std::mutex> l(lock_);
  std::vector<Fault> taken;
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (it->procedure != 0 && it->procedure != procedure) {
      ++it;
      continue;
    }
    taken.push_back(*it);
    if (--it->times <= 0) {
      it = faults_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

namespace {

/* The clear text of a header password: the salted form under the password
 * key from version 12, before that the scrambled form under `seed`. Empty
 * when it does not unprotect. */
std::string UnprotectHeaderPassword(uint32_t version, const char *text, size_t size, int seed) {
  if (text == nullptr) return std::string();
  if (version >= 12) {
    char form[kProtectedMax + 1] = {};
    std::strncpy(form, text, kProtectedMax);
    if (std::strlen(form) != static_cast<size_t>(kProtectedMax)) return std::string();
    QZBufStruct key = {0, nullptr};
    if (BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0) return std::string();
    int rc = DecryptCharPasswordEx(&key, form);
    FreeCryptoKey(&key);
    return rc == 0 ? std::string(form) : std::string();
  }
  char form[kPasswordMax + 1] = {};
  std::memcpy(form, text, std::min(size, sizeof form - 1));
  DecryptPassword(seed, form);
  return std::string(form, strnlen(form, kPasswordMax));
}

/* Seed of the scrambled password of the user check. */
int SharedScramblerSeed() {
  char seedText[kScramblerSeedTextSize + 1];
  GetScramblerSeedText(seedText);
  return GeneratePasswordSeed(seedText);
}

}  // namespace

void StandIn::TraceRequest(const ServiceRequest *rq, ServerTransport *xprt, const QzStubInfo *row,
                           const void *request) {
  if (!options_.recordTrace) return;
  TraceEntry t;
  t.connection = slt_getsock(xprt->ctx, xprt->fd);
  t.program = rq->rq_prog;
  t.version = rq->rq_vers;
  t.procedure = rq->rq_proc;
  if (row != nullptr && request != nullptr && !row->noHeader) {
    t.hasHeader = true;
    if (rq->rq_vers >= 12) {
      const auto *c = static_cast<const QzControlStruct12 *>(request);
      t.user = c->user != nullptr ? c->user : "";
      t.password = c->password != nullptr ? c->password : "";
      if (options_.traceClearPasswords) {
        t.clearPassword = UnprotectHeaderPassword(rq->rq_vers, c->password, 0, 0);
      }
      t.authString = Bytes(c->authString);
      t.controlRecord = "QzControlStruct12";
      t.locale = c->localeInfo.locale != nullptr ? c->localeInfo.locale : "";
      t.timeout = c->timeout;
      t.cacheId = c->cacheId;
      TraceProps(c->reservedPropList, &t);
    } else if (rq->rq_vers == 11) {
      const auto *c = static_cast<const QzControlStruct11 *>(request);
      t.user = c->user;
      t.password = std::string(c->password, strnlen(c->password, sizeof c->password));
      if (options_.traceClearPasswords) {
        t.clearPassword = UnprotectHeaderPassword(rq->rq_vers, c->password, sizeof c->password,
                                                  c->operationTime);
      }
      t.authString = Bytes(c->authString);
      t.controlRecord = "QzControlStruct11";
      t.locale = c->localeInfo.locale != nullptr ? c->localeInfo.locale : "";
      t.timeout = c->timeout;
      t.cacheId = c->cacheId;
      TraceProps(c->reservedPropList, &t);
    } else {
      const auto *c = static_cast<const QzControlStruct6 *>(request);
      t.user = c->user;
      t.password = std::string(c->password, strnlen(c->password, sizeof c->password));
      if (options_.traceClearPasswords) {
        t.clearPassword = UnprotectHeaderPassword(rq->rq_vers, c->password, sizeof c->password,
                                                  c->operationTime);
      }
      t.authString = Bytes(c->authString);
      t.controlRecord = "QzControlStruct6";
      t.locale = std::string(c->locale, strnlen(c->locale, sizeof c->locale));
      t.timeout = c->timeout;
      t.cacheId = c->cacheId;
    }
  }
  if (row != nullptr && request != nullptr) TraceArguments(rq->rq_vers, row, request, &t);
  std::lock_guard<std::mutex> l(lock_);
  if (trace_.size() < 100000) trace_.push_back(std::move(t));
}

void StandIn::Dispatch(ServiceRequest *rq, ServerTransport *xprt) {
  ++calls_;
  const bool enveloped = (rq->rq_proc & kQzEnvelopeBit) != 0;
  const uint32_t proc = rq->rq_proc & ~kQzEnvelopeBit;
  if (rq->rq_vers < options_.lowVersion || rq->rq_vers > options_.highVersion) {
    TraceRequest(rq, xprt, nullptr, nullptr);
    svcerr_progvers(xprt, options_.lowVersion, options_.highVersion);
    return;
  }
  if (rq->rq_proc == 0) {
    TraceRequest(rq, xprt, nullptr, nullptr);
    qz_svc_sendreply(xprt, reinterpret_cast<XdrProc>(qz_xdr_void), nullptr);
    return;
  }
  Handler handler;
  bool native = false; /* a handler of the old records: no lift */
  {
    std::lock_guard<std::mutex> l(lock_);
    auto it = handlers_.find(proc);
    if (it != handlers_.end()) handler = it->second;
    auto old = oldHandlers_.find(proc);
    if (handler && rq->rq_vers <= 9 && old != oldHandlers_.end()) {
      handler = old->second;
      native = true;
    }
  }
  QzStubFn stub = qz::stubs::StubFor(proc, rq->rq_vers);
  const QzStubInfo *row = stub != nullptr ? qz::stubs::FindStub(stub) : nullptr;
  if (!handler || row == nullptr || (enveloped && row->direct)) {
    TraceRequest(rq, xprt, nullptr, nullptr);
    qz_svcerr_noproc(xprt);
    return;
  }
  session_->currentSocket->protocolVersion = rq->rq_vers;
  qz::session::SyncCodecProtocolVersion(session_);

  Call call{this, rq->rq_prog, rq->rq_vers, proc, enveloped, row, nullptr, nullptr};
  call.request = std::calloc(1, row->requestSize);
  call.reply = std::calloc(1, row->replySize);
  KeySession *keys = nullptr;
  bool decoded;
  if (enveloped) {
    decoded = OpenEnvelope(xprt, &call, &keys);
  } else {
    decoded = SvcGetArgs(xprt, row->request, call.request);
  }
  if (!decoded) {
    TraceRequest(rq, xprt, nullptr, nullptr);
    if (!enveloped) SvcFreeArgs(xprt, row->request, call.request);
    slxdr_free(nullptr, row->request, call.request);
    std::free(call.request);
    std::free(call.reply);
    if (enveloped && keys == nullptr) {
      qz_svcerr_auth(xprt, 2);
    } else {
      qz_svcerr_decode(xprt);
    }
    return;
  }
  TraceRequest(rq, xprt, row, call.request);

  bool close = false;
  bool closeAfter = false;
  int auth = 0;
  /* A refused caller: the reply carries 623 and nothing else, or, where
   * the stand-in does not know the reply's status list, the call is
   * refused as a bad credential. */
  QzStatusList6 *refusal = nullptr;
  const bool refused = !Admitted(call);
  if (refused) {
    refusal = RefusalList(call);
    if (refusal == nullptr) auth = kAuthRefusedCaller;
  }
  for (const Fault &fault : TakeFaults(proc)) {
    switch (fault.kind) {
      case FaultKind::Delay:
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.value));
        break;
      case FaultKind::CloseBeforeReply:
        close = true;
        break;
      case FaultKind::CloseAfterReply:
        closeAfter = true;
        break;
      case FaultKind::AuthError:
        auth = fault.value;
        break;
      case FaultKind::Warning:
        call.statusType = 1;
        call.statusNum = fault.value;
        break;
      case FaultKind::Error:
        call.statusType = 2;
        call.statusNum = fault.value;
        break;
      case FaultKind::WrongKeySession:
        call.statusNum = -1; /* read by the final step of the key exchange */
        break;
    }
  }

  bool ok = true;
  Lift11 lift;
  Lift10 lift10;
  const bool lifted10 = options_.liftVersion11 && call.version == 10 && lift10.Applies(call);
  const bool lifted = !lifted10 && options_.liftVersion11 && call.version == 11 && lift.Applies(call);
  LiftOld liftOld;
  const bool liftedOld = !native && options_.liftVersion11 && call.version <= 9 && liftOld.Applies(call);
  /* A call of versions 9 to 7 that cannot be lifted never reaches a
   * handler of the newer records: it is answered as a server that cannot
   * serve it. */
  const QzStubFn newer = qz::stubs::StubFor(proc, 12);
  const QzStubInfo *row12 = newer != nullptr ? qz::stubs::FindStub(newer) : nullptr;
  const bool unserved = !native && options_.liftVersion11 && call.version <= 9 && !liftedOld &&
                        (row12 == nullptr || row12->request != row->request || row12->reply != row->reply);
  if (close) {
    ::shutdown(slt_getsock(xprt->ctx, xprt->fd), SHUT_RDWR);
  } else if (auth != 0) {
    qz_svcerr_auth(xprt, auth);
  } else {
    if (refused) {
      /* The refusal ends any transfer: nothing more is to come. */
      AddStatus(refusal, 2, 623, "Authentication failed");
      if (!row->noHeader && call.version >= 12) static_cast<QzControlStruct12 *>(call.reply)->done = 1;
      if (!row->noHeader && call.version == 11) static_cast<QzControlStruct11 *>(call.reply)->done = 1;
      if (!row->noHeader && call.version < 11) static_cast<QzControlStruct6 *>(call.reply)->done = 1;
    }
    ok = refused     ? true
         : unserved  ? false
         : liftedOld ? liftOld.Serve(handler, call)
         : lifted10  ? lift10.Serve(handler, call)
         : lifted    ? lift.Serve(handler, call)
                     : handler(call);
    if (ok && !row->noHeader) {
      int32_t asked = *static_cast<const int32_t *>(call.request); /* the header's cache id */
      *static_cast<int32_t *>(call.reply) = echoCacheIds_ && asked != 0 ? asked : NextCacheId();
    }
    if (!ok) {
      qz_svcerr_systemerr(xprt);
    } else if (enveloped) {
      SendEnvelope(xprt, call, keys);
    } else {
      qz_svc_sendreply(xprt, row->reply, call.reply);
    }
    if (closeAfter) ::shutdown(slt_getsock(xprt->ctx, xprt->fd), SHUT_WR);
  }
  if (!enveloped) SvcFreeArgs(xprt, row->request, call.request);
  slxdr_free(nullptr, row->request, call.request);
  if (liftedOld) {
    liftOld.Release(call);
  } else if (lifted10) {
    lift10.Release(call);
  } else if (lifted) {
    lift.Release(call);
  } else {
    slxdr_free(nullptr, row->reply, call.reply);
  }
  std::free(call.request);
  std::free(call.reply);
}

bool StandIn::OpenEnvelope(ServerTransport *xprt, Call *call, KeySession **keys) {
  QzEncryptRPCCntToSvr env = {};
  unsigned char saved = session_->codec.byteGuard;
  session_->codec.byteGuard = 1;
  bool ok = SvcGetArgs(xprt, reinterpret_cast<XdrProc>(xdr_QzEncryptRPCCntToSvr), &env);
  session_->codec.byteGuard = saved;
  if (ok) {
    std::lock_guard<std::mutex> l(lock_);
    auto it = keySessions_.find(env.sessionId);
    if (it != keySessions_.end() && it->second.ready) *keys = &it->second;
  }
  if (ok && *keys != nullptr) {
    ok = UnxdrAndDecrypt(&crypto_, &(*keys)->clientKeys, call->row->request,
                         reinterpret_cast<unsigned char *>(env.encRequest_val), env.encRequest_len,
                         call->request) == 0;
  } else {
    ok = false;
  }
  SvcFreeArgs(xprt, reinterpret_cast<XdrProc>(xdr_QzEncryptRPCCntToSvr), &env);
  return ok;
}

void StandIn::SendEnvelope(ServerTransport *xprt, const Call &call, KeySession *keys) {
  unsigned char *bytes = nullptr;
  QZULong32 length = 0;
  if (XdrAndEncrypt(&crypto_, &keys->serverKeys, call.row->reply, call.reply, &bytes, &length) != 0) {
    std::free(bytes);
    qz_svcerr_systemerr(xprt);
    return;
  }
  QzEncryptRPCSvrToCnt env = {length, reinterpret_cast<char *>(bytes), 0x5A5A5A5Au};
  unsigned char saved = session_->codec.byteGuard;
  session_->codec.byteGuard = 1;
  qz_svc_sendreply(xprt, reinterpret_cast<XdrProc>(xdr_QzEncryptRPCSvrToCnt), &env);
  session_->codec.byteGuard = saved;
  std::free(bytes);
}

/* Random bytes and the session id of a begin request, in any layout: the
 * members after the header sit at the same place relative to it. */
template <class In, class Out>
void BeginLayout(Call &call, unsigned char *clientRandom, unsigned char *serverRandom, int32_t id) {
  auto *in = static_cast<In *>(call.request);
  auto *out = static_cast<Out *>(call.reply);
  std::memcpy(clientRandom, in->clientRandBytes, 20);
  std::memcpy(out->serverRandBytes, serverRandom, 20);
  out->sessionId = id;
  AddInjectedStatus(call, &out->status);
}

bool StandIn::KeyExchangeBegin(Call &call) {
  KeySession ks;
  if (DYN_GenRandomBytes(&crypto_, 20, ks.serverRandom) != 0) return false;
  int32_t id;
  {
    std::lock_guard<std::mutex> l(lock_);
    id = ++nextKeySession_;
  }
  if (call.version >= 12) {
    BeginLayout<QzKeyExchangeBegin12In, QzKeyExchangeBegin12Out>(call, ks.clientRandom, ks.serverRandom, id);
  } else if (call.version == 11) {
    BeginLayout<QzKeyExchangeBegin11In, QzKeyExchangeBegin11Out>(call, ks.clientRandom, ks.serverRandom, id);
  } else {
    BeginLayout<QzKeyExchangeBeginIn, QzKeyExchangeBeginOut>(call, ks.clientRandom, ks.serverRandom, id);
  }
  std::lock_guard<std::mutex> l(lock_);
  keySessions_[id] = ks;
  return true;
}

template <class In, class Out>
struct FinalLayout {
  static void Take(Call &call, int32_t *id, const char **key, uint32_t *len) {
    auto *in = static_cast<In *>(call.request);
    *id = in->sessionId;
    *key = in->encPreMasterKey_val;
    *len = in->encPreMasterKey_len;
  }
  static void Give(Call &call, unsigned char *proof, uint32_t len) {
    auto *out = static_cast<Out *>(call.reply);
    out->encSessionId_val = reinterpret_cast<char *>(proof);
    out->encSessionId_len = len;
  }
  static QzStatusList6 *Status(Call &call) { return &static_cast<Out *>(call.reply)->status; }
};

bool StandIn::KeyExchangeFinal(Call &call, bool wrongId) {
  int32_t id = 0;
  const char *key = nullptr;
  uint32_t len = 0;
  using F12 = FinalLayout<QzKeyExchangeFinal12In, QzKeyExchangeFinal12Out>;
  using F11 = FinalLayout<QzKeyExchangeFinal11In, QzKeyExchangeFinal11Out>;
  using F8 = FinalLayout<QzKeyExchangeFinalIn, QzKeyExchangeFinalOut>;
  QzStatusList6 *status;
  if (call.version >= 12) {
    F12::Take(call, &id, &key, &len);
    status = F12::Status(call);
  } else if (call.version == 11) {
    F11::Take(call, &id, &key, &len);
    status = F11::Status(call);
  } else {
    F8::Take(call, &id, &key, &len);
    status = F8::Status(call);
  }
  std::lock_guard<std::mutex> l(lock_);
  auto it = keySessions_.find(id);
  if (it == keySessions_.end()) {
    AddStatus(status, 2, 9002, "unknown key-exchange session");
    return true;
  }
  KeySession &ks = it->second;
  unsigned char *clear = nullptr;
  QZULong32 clearLen = 0;
  if (DYN_PublicKeyDecrypt(&crypto_, &privateKey_, reinterpret_cast<const unsigned char *>(key), len,
                           &clear, &clearLen) != 0) {
    AddStatus(status, 2, 9002, "pre-master key does not decrypt");
    return true;
  }
  char pre[40];
  UnXdrPreMasterKey(pre, clear, clearLen);
  OPENSSL_cleanse(clear, clearLen);
  std::free(clear);
  std::free(ks.serverKeys.keyBytes);
  std::free(ks.clientKeys.keyBytes);
  ks.serverKeys = ks.clientKeys = DataKeyStruct{};
  if (DYN_GenDataEncryptKeys(&crypto_, dataAlgorithm_, reinterpret_cast<unsigned char *>(pre),
                             ks.serverRandom, ks.clientRandom, &ks.serverKeys, &ks.clientKeys) != 0) {
    AddStatus(status, 2, 9002, "no data keys");
    return true;
  }
  lastPreMaster_.assign(pre, sizeof pre);
  OPENSSL_cleanse(pre, sizeof pre);
  ks.ready = true;
  unsigned char idBytes[4];
  uint32_t proved = static_cast<uint32_t>(wrongId ? id + 1 : id);
  for (int i = 0; i < 4; ++i) idBytes[i] = static_cast<unsigned char>(proved >> (24 - 8 * i));
  unsigned char *proof = nullptr;
  QZULong32 proofLen = 0;
  if (DYN_EncryptData(&crypto_, &ks.serverKeys, idBytes, 4, &proof, &proofLen) != 0) return false;
  if (call.version >= 12) {
    F12::Give(call, proof, proofLen);
  } else if (call.version == 11) {
    F11::Give(call, proof, proofLen);
  } else {
    F8::Give(call, proof, proofLen);
  }
  AddInjectedStatus(call, status);
  return true;
}

void StandIn::SetUserPassword(const std::string &user, const std::string &clear) {
  std::lock_guard<std::mutex> hold(lock_);
  userPasswords_[user] = clear;
}

void StandIn::SetAdministrator(const std::string &user) {
  std::lock_guard<std::mutex> hold(lock_);
  administrators_.insert(user);
}

std::string StandIn::LastVerifiedPassword() {
  std::lock_guard<std::mutex> hold(lock_);
  return lastVerified_;
}


bool StandIn::Admitted(const Call &call) {
  if (!options_.checkPasswords || call.row->noHeader) return true;
  /* The encryption information and the key exchange come before any
   * user is known, and so does the server information the key exchange
   * asks for (under a name that is none of the stand-in's users, without a
   * password); server information asked by a user of the stand-in, or
   * with a password, is that user's call. */
  const std::string family = call.row->family;
  if (family == "qzgetencryptinfo" || family == "qzkeyexchangebegin" || family == "qzkeyexchangefinal") {
    return true;
  }
  std::string user, clear;
  if (call.version >= 12) {
    const auto *c = static_cast<const QzControlStruct12 *>(call.request);
    user = c->user != nullptr ? c->user : "";
    clear = UnprotectHeaderPassword(call.version, c->password, 0, 0);
  } else if (call.version == 11) {
    const auto *c = static_cast<const QzControlStruct11 *>(call.request);
    user = std::string(c->user, strnlen(c->user, sizeof c->user));
    clear = UnprotectHeaderPassword(call.version, c->password, sizeof c->password, c->operationTime);
  } else {
    const auto *c = static_cast<const QzControlStruct6 *>(call.request);
    user = std::string(c->user, strnlen(c->user, sizeof c->user));
    clear = UnprotectHeaderPassword(call.version, c->password, sizeof c->password, c->operationTime);
  }
  std::lock_guard<std::mutex> hold(lock_);
  auto it = userPasswords_.find(user);
  if (family == "qzgetserverinfo" && it == userPasswords_.end() && clear.empty()) return true;
  return it != userPasswords_.end() && it->second == clear;
}

/* The user check: unprotects the header password and answers error 623
 * when the user has a password set and it differs. */
bool StandIn::VerifyUser(Call &call) {
  std::string user, clear;
  QzStatusList6 *status = nullptr;
  QzBoolean *admin = nullptr;
  if (call.version >= 12) {
    const auto *c = &static_cast<QzVerifyUser12In *>(call.request)->control;
    user = c->user != nullptr ? c->user : "";
    clear = UnprotectHeaderPassword(call.version, c->password, 0, 0);
    status = &static_cast<QzVerifyUser12Out *>(call.reply)->status;
    admin = &static_cast<QzVerifyUser12Out *>(call.reply)->adminFlag;
  } else if (call.version == 11) {
    const auto *c = &static_cast<QzVerifyUser11In *>(call.request)->control;
    user = std::string(c->user, strnlen(c->user, sizeof c->user));
    clear = UnprotectHeaderPassword(call.version, c->password, sizeof c->password,
                                    SharedScramblerSeed());
    status = &static_cast<QzVerifyUser11Out *>(call.reply)->status;
    admin = &static_cast<QzVerifyUser11Out *>(call.reply)->adminFlag;
  } else {
    const auto *c = &static_cast<QzVerifyUser6In *>(call.request)->control;
    user = std::string(c->user, strnlen(c->user, sizeof c->user));
    clear = UnprotectHeaderPassword(call.version, c->password, sizeof c->password,
                                    SharedScramblerSeed());
    status = &static_cast<QzVerifyUser6Out *>(call.reply)->status;
    admin = &static_cast<QzVerifyUser6Out *>(call.reply)->adminFlag;
  }
  bool refused = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    lastVerified_ = clear;
    auto it = userPasswords_.find(user);
    refused = it != userPasswords_.end() && it->second != clear;
    *admin = administrators_.count(user) != 0 ? 1 : 0;
  }
  if (refused) AddStatus(status, 2, 623, "Authentication failed");
  AddInjectedStatus(call, status);
  return true;
}

void StandIn::InstallDefaults() {
  Handler statusOnly = [](Call &call) {
    QzStatusList6 *list = StatusOnlyList(call);
    if (list == nullptr) return false;
    AddInjectedStatus(call, list);
    return true;
  };
  for (const char *family : {"qzreleasecurrentuser", "qzsetsupportfile", "qzcreatesupportfile",
                             "qzdeletesupportfile", "qzcreateuser", "qzdeleteuser", "qzcreategroup",
                             "qzdeletegroup"}) {
    Serve(Procedure(family), statusOnly);
  }
  ServeEntryCalls(*this, store_);
  Serve(Procedure("qzgetserverinfo"), [this](Call &call) { return ServerInfo(call); });
  Serve(Procedure("qzverifyuser"), [this](Call &call) { return VerifyUser(call); });
  /* Client-managed transactions: a fresh handle per begin; end answers
   * with its status only. */
  Serve(Procedure("qzbegintransaction"), [this](Call &call) {
    auto *out = static_cast<QzBeginTransaction14Out *>(call.reply);
    std::string handle;
    {
      std::lock_guard<std::mutex> hold(lock_);
      handle = transactionHandle_;
    }
    if (handle.empty()) handle = "txn-" + std::to_string(NextCacheId());
    out->handle_len = static_cast<uint32_t>(handle.size());
    out->handle_val = static_cast<char *>(std::malloc(handle.size()));
    if (out->handle_val == nullptr) return false;
    std::memcpy(out->handle_val, handle.data(), handle.size());
    if (call.statusType != 0) {
      auto *e = static_cast<QzStatusStruct *>(std::calloc(1, sizeof(QzStatusStruct)));
      if (e == nullptr) return false;
      *e = QzStatusStruct{static_cast<uint32_t>(call.statusType), call.statusNum, strdup("injected")};
      out->status = QzStatusList{1, e};
    }
    return true;
  });
  Serve(Procedure("qzendtransaction"), [](Call &call) {
    AddInjectedStatus(call, StatusOnlyList(call));
    return true;
  });
  Serve(Procedure("qzgetencryptinfo"), [this](Call &call) { return EncryptInfo(call); });
  Serve(Procedure("qzkeyexchangebegin"), [this](Call &call) { return KeyExchangeBegin(call); });
  Serve(Procedure("qzkeyexchangefinal"), [this](Call &call) {
    bool wrong = call.statusNum == -1;
    if (wrong) call.statusNum = 0;
    return KeyExchangeFinal(call, wrong);
  });
}

StandIn *ProcessStandIn(const Options &options) {
  static StandIn *server = [&options] {
    auto *s = new StandIn;
    if (!s->Start(options)) std::abort();
    return s;
  }();
  return server;
}

}  // namespace standin
