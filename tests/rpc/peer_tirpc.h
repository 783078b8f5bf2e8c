/*
 * libtirpc as a peer of the client transports in tests and benchmarks: a
 * server on 127.0.0.1 (TCP and UDP, ephemeral ports) running in a thread of
 * the calling process, and a libtirpc TCP client for comparisons. Plain types
 * only, so callers never see libtirpc's headers.
 */
#ifndef QZ_TESTS_RPC_PEER_TIRPC_H
#define QZ_TESTS_RPC_PEER_TIRPC_H

#include <cstdint>
#include <vector>

namespace peer {

/* Procedures of the test program. */
constexpr uint32_t kProcNull = 0;
constexpr uint32_t kProcEcho = 1;       /* counted bytes (at most 16 MiB) echoed back */
constexpr uint32_t kProcSysErr = 2;     /* SYSTEM_ERR */
constexpr uint32_t kProcGarbage = 3;    /* GARBAGE_ARGS */
constexpr uint32_t kProcAuthErr = 4;    /* AUTH_ERROR, reason 2 (rejected credential) */
constexpr uint32_t kProcSilent = 5;     /* never answers */
constexpr uint32_t kProcNth = 6;        /* int n: answers (with the count) only at the n-th
                                           datagram since the last answer */
constexpr uint32_t kProcHangUp = 7;     /* shuts the connection down without an answer */
constexpr uint32_t kProcCount = 8;      /* counts; answers the count */
/* Any other procedure: PROC_UNAVAIL. */

struct Server;

/* Serves `prog` at versions low..high; null when it cannot start. */
Server *Start(uint32_t prog, uint32_t low, uint32_t high);
uint16_t TcpPort(const Server *s);
uint16_t UdpPort(const Server *s);
void Stop(Server *s);

/* A libtirpc TCP client on 127.0.0.1:port (buffer sizes 0: its defaults);
 * null on failure. */
void *TirpcTcpClient(uint16_t port, uint32_t prog, uint32_t vers, uint32_t sendSize = 0,
                     uint32_t recvSize = 0);
/* Calls the echo procedure; the status (0 success). */
int TirpcEcho(void *client, const std::vector<unsigned char> &in,
              std::vector<unsigned char> *out);
int TirpcNull(void *client);
void TirpcDestroy(void *client);

/* Encodings made by libtirpc's rpcbind and port-mapper routines. */
struct RpcbRec {
  uint32_t prog, vers;
  const char *netid, *addr, *owner;
};
std::vector<unsigned char> RpcbListBytes(const std::vector<RpcbRec> &recs);
std::vector<unsigned char> RmtcallArgsBytes(uint32_t prog, uint32_t vers, uint32_t proc,
                                            const std::vector<unsigned char> &args);
/* Each mapping: program, version, protocol, port. */
std::vector<unsigned char> PmapListBytes(const std::vector<std::vector<uint32_t>> &maps);
std::vector<unsigned char> NetbufBytes(uint32_t maxlen, const std::vector<unsigned char> &bytes);

}  // namespace peer

#endif
