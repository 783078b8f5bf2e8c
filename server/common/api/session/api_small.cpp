/*
 * The exported allocator and small routines of the client library: the four
 * allocator functions through which a program exchanges memory with the
 * library, the code set in which serialized text lengths are counted, the
 * dotted form of an IPv4 address, and the data types that servers of older
 * protocol versions understand.
 */
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "rpc/svc.h"
#include "session/session_core.h"

void *QZAPIMalloc(size_t size) { return std::malloc(size); }
void *QZAPIRealloc(void *block, size_t size) { return std::realloc(block, size); }
void QZAPIFree(void *block) { std::free(block); }
void *QZAPICalloc(size_t count, size_t size) { return std::calloc(count, size); }

int getLengthsCodeSet(const SessionControlBlock *session, int codeSet) {
  return codeSet == -2 ? session->serverCodeSet : codeSet;
}

int QZinet_ntoa(QZULong32 address, char *out) {
  if (out == nullptr) return 0;
  unsigned char bytes[4];
  std::memcpy(bytes, &address, sizeof bytes);
  return std::snprintf(out, 16, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
}

int GetNetworkAddr(const ServerTransport *transport, char *out) {
  out[0] = '\0';
  if (transport == nullptr) return 0;
  const NetBuf &remote = transport->rtaddr;
  if (remote.len == 0 || remote.buf == nullptr || remote.len < sizeof(sockaddr_in)) return 0;
  sockaddr_in address;
  std::memcpy(&address, remote.buf, sizeof address);
  if (address.sin_family != AF_INET) return 0;
  QZinet_ntoa(address.sin_addr.s_addr, out);
  return 0;
}

QZBoolean IsDataTypeSupportedInPreV8(QZULong32 dataType) {
  switch (dataType) {
    case QZ_DATA_TYPE_CURRENCY:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_TIMEOFDAY:
    case QZ_DATA_TYPE_ATTACHPOOL:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      return 0;
    default:
      return 1;
  }
}

QZBoolean IsDataTypeSupportedInPreV9(QZULong32 dataType) {
  switch (dataType) {
    case QZ_DATA_TYPE_CURRENCY:
    case QZ_DATA_TYPE_DATE:
    case QZ_DATA_TYPE_TIMEOFDAY:
      return 0;
    default:
      return 1;
  }
}
