/*
 * A libtirpc client that sends ready-made argument bytes and returns the
 * reply's bytes as they came, for checking the stand-in (and the kit's
 * stubs) against an independent implementation of record marking and call
 * and reply headers. Plain types only: no libtirpc header is seen outside
 * tirpc_raw.cpp.
 */
#ifndef QZ_TESTS_SERVER_TIRPC_RAW_H
#define QZ_TESTS_SERVER_TIRPC_RAW_H

#include <cstdint>
#include <vector>

namespace tirpcraw {

/* One call over TCP to 127.0.0.1:port; the call status (0 success). The
 * argument bytes go out as they are (a multiple of 4); the reply is read
 * 4 bytes at a time to the end of its record. */
int Call(uint16_t port, uint32_t prog, uint32_t vers, uint32_t proc,
         const std::vector<unsigned char> &args, std::vector<unsigned char> *reply);

/* A client kept open for repeated null calls (benchmark); null on failure. */
void *Open(uint16_t port, uint32_t prog, uint32_t vers);
int Null(void *client);
void Close(void *client);

}  // namespace tirpcraw

#endif
