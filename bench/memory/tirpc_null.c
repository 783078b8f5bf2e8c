/*
 * The reference of the peak-memory check: a libtirpc client that makes one
 * null call to the stand-in program at 127.0.0.1 and ends.
 *
 *   memory_tirpc_null <TCP port>
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <rpc/rpc.h>
#include <stdio.h>
#include <stdlib.h>

enum { kProgram = 390620, kVersion = 14 };

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <TCP port>\n", argv[0]);
    return 2;
  }
  struct sockaddr_in sin = {0};
  sin.sin_family = AF_INET;
  sin.sin_port = htons((unsigned short)atoi(argv[1]));
  sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int sock = RPC_ANYSOCK;
  CLIENT *client = clnttcp_create(&sin, kProgram, kVersion, &sock, 0, 0);
  if (client == NULL) {
    clnt_pcreateerror("memory_tirpc_null");
    return 1;
  }
  struct timeval timeout = {10, 0};
  enum clnt_stat status = clnt_call(client, NULLPROC, (xdrproc_t)xdr_void, NULL, (xdrproc_t)xdr_void,
                                    NULL, timeout);
  if (status != RPC_SUCCESS) clnt_perror(client, "memory_tirpc_null");
  clnt_destroy(client);
  return status == RPC_SUCCESS ? 0 : 1;
}
