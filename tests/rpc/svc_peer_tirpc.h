/*
 * libtirpc clients for the server-side tests and benchmark: TCP and UDP
 * clients on 127.0.0.1 with chosen buffer sizes (small send sizes make
 * multi-fragment records), and calls of the test program's procedures.
 * Plain types only, so callers never see libtirpc's headers.
 */
#ifndef QZ_TESTS_RPC_SVC_PEER_TIRPC_H
#define QZ_TESTS_RPC_SVC_PEER_TIRPC_H

#include <cstdint>
#include <vector>

namespace svcpeer {

/* A libtirpc client on 127.0.0.1:port (TCP when `tcp`, else UDP); null on
 * failure. Sizes 0 take libtirpc's defaults. */
void *Client(bool tcp, uint16_t port, uint32_t prog, uint32_t vers, uint32_t sendSize = 0,
             uint32_t recvSize = 0);
void Destroy(void *client);

/* Echo of counted bytes (procedure 1); the call status (0 success). */
int Echo(void *client, const std::vector<unsigned char> &in, std::vector<unsigned char> *out,
         int timeoutSec = 10);
/* A procedure without arguments or results. */
int Call(void *client, uint32_t proc, int timeoutSec = 10);
/* A procedure taking no arguments and answering an int. */
int CallInt(void *client, uint32_t proc, int32_t *out, int timeoutSec = 10);
/* Version range of the last PROG_MISMATCH answer of the client. */
void LastVersions(void *client, uint32_t *low, uint32_t *high);

/* libtirpc's status numbers used by the tests. */
constexpr int kSuccess = 0;
constexpr int kProgVersMismatch = 9;
constexpr int kProgUnavail = 8;
constexpr int kProcUnavail = 10;
constexpr int kCantDecodeArgs = 11;
constexpr int kSystemError = 12;
constexpr int kAuthError = 7;
constexpr int kTimedOut = 5;

}  // namespace svcpeer

#endif
