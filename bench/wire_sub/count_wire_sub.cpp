/*
 * Fixed-iteration runs of the nested-record benchmark cases, for instruction
 * counts under callgrind (the timed benchmark picks its own iteration
 * count). Usage: count_wire_sub <qualifier|activelink> <encode|decode>
 * <kit|rpcgen> <iterations>. Counting twice with different iteration counts
 * and dividing the difference gives the cost of one iteration without the
 * set-up.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "peer_sub.h"
#include "sub_records.h"
#include "wire/wire_records.h"
#include "wire_test_util.h"

using namespace subbench;
using namespace wiretest;

namespace {

int Run(const char *peerName, XdrProc proc, void *rec, bool encode, bool kit, long iterations) {
  TestSession session;
  Bytes bytes;
  if (!Encode(proc, rec, &bytes, kRoom)) return 1;
  std::vector<char> buf(kRoom);
  void *theirs = nullptr;
  if (!kit && encode) {
    theirs = subpeer::Decode(peerName, bytes.data(), bytes.size());
    if (theirs == nullptr) return 1;
  }
  for (long i = 0; i < iterations; ++i) {
    if (kit && encode) {
      XdrStream x;
      slxdrmem_create(nullptr, &x, buf.data(), kRoom, XDR_ENCODE);
      if (!proc(&x, rec)) return 1;
    } else if (kit) {
      alignas(16) char back[512] = {};  // room for either record
      XdrStream x;
      slxdrmem_create(nullptr, &x, reinterpret_cast<char *>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                      XDR_DECODE);
      if (!proc(&x, back)) return 1;
      Free(proc, back);
    } else if (encode) {
      if (subpeer::Encode(peerName, theirs, reinterpret_cast<unsigned char *>(buf.data()), kRoom) == 0) return 1;
    } else {
      void *got = subpeer::Decode(peerName, bytes.data(), bytes.size());
      if (got == nullptr) return 1;
      subpeer::Release(peerName, got);
    }
  }
  if (theirs != nullptr) subpeer::Release(peerName, theirs);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <qualifier|activelink> <encode|decode> <kit|rpcgen> <iterations>\n", argv[0]);
    return 2;
  }
  std::string record = argv[1];
  bool encode = std::strcmp(argv[2], "encode") == 0;
  bool kit = std::strcmp(argv[3], "kit") == 0;
  long iterations = std::atol(argv[4]);
  int rc = 2;
  if (record == "qualifier") {
    rc = Run("QzQualifierStruct8", P(xdr_QzQualifierStruct8), TheQualification().root, encode, kit, iterations);
  } else if (record == "activelink") {
    rc = Run("QzActiveLinkActionList14", P(xdr_QzActiveLinkActionList14),
             const_cast<QzActiveLinkActionList14 *>(&TheActions().list), encode, kit, iterations);
  }
  if (rc == 1) std::fprintf(stderr, "coding failed\n");
  return rc;
}
