/*
 * Small helpers shared by the RPC runtime tests: a context per test,
 * encode/decode through the runtime's memory stream, and shell commands.
 */
#ifndef QZ_TESTS_RPC_RPC_TEST_UTIL_H
#define QZ_TESTS_RPC_RPC_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "oracle_tirpc.h"
#include "privileged_tests.h"
#include "rpc/rpc_state.h"
#include "rpc/xdr/xdr.h"

namespace rpctest {

using Bytes = oracle::Bytes;

/* A fresh context with the malloc-based allocator pair; released after the
 * test. */
class ContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx = slrpc_init_override(nullptr, 64, my_alloc, my_free, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(ctx, nullptr);
  }
  void TearDown() override { slrpc_quit(ctx); }

  /* Runs `fn` on an encoding memory stream; the bytes written, or {0xDE,0xAD}
   * when `fn` fails. */
  Bytes Encode(const std::function<XdrBool(XdrStream *)> &fn, uint32_t room = 8192) {
    std::vector<char> buf(room);
    XdrStream x;
    slxdrmem_create(ctx, &x, buf.data(), room, XDR_ENCODE);
    if (!fn(&x)) return Bytes{0xDE, 0xAD};
    return Bytes(buf.begin(), buf.begin() + qz::rpc::XdrGetPos(&x));
  }

  /* Runs `fn` on a decoding memory stream over a copy of `in`. */
  XdrBool Decode(const Bytes &in, const std::function<XdrBool(XdrStream *)> &fn) {
    std::vector<char> buf(in.begin(), in.end());
    XdrStream x;
    slxdrmem_create(ctx, &x, buf.empty() ? nullptr : buf.data(), static_cast<uint32_t>(buf.size()),
                    XDR_DECODE);
    return fn(&x);
  }

  RPCState *ctx = nullptr;
};

/* Output of a shell command, with its error output unless `withErrors` is
 * false. */
inline std::string Shell(const std::string &cmd, bool withErrors = true) {
  std::string out;
  FILE *p = ::popen((cmd + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
  if (p == nullptr) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  ::pclose(p);
  return out;
}

inline Bytes Be32(std::initializer_list<uint32_t> words) {
  Bytes out;
  for (uint32_t w : words) {
    out.push_back(static_cast<unsigned char>(w >> 24));
    out.push_back(static_cast<unsigned char>(w >> 16));
    out.push_back(static_cast<unsigned char>(w >> 8));
    out.push_back(static_cast<unsigned char>(w));
  }
  return out;
}

inline Bytes Cat(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace rpctest

#endif
