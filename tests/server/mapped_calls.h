/*
 * Calls of the end-to-end tests of the older protocols: a version-14
 * request through the kit's version-14 stub and every mapping step down to
 * the server's version, and its reply back up, as the remote call does;
 * with the readers of the replies the tests compare.
 */
#ifndef QZ_TESTS_SERVER_MAPPED_CALLS_H
#define QZ_TESTS_SERVER_MAPPED_CALLS_H

#include <gtest/gtest.h>

#include <cstdlib>

#include "mapping/mapping.h"
#include "session/remote/remote_call.h"
#include "standin_client.h"

namespace standintest {

inline char *S(const char *text) { return const_cast<char *>(text); }

inline void *CallAt(uint32_t version, QzStubFn stub, void *request, RpcClient *handle) {
  void *record = request;
  for (uint32_t n = 13; n >= version && n >= 7; --n) record = qz::mapping::QZMapArgumentStep(n)(&stub, record);
  if (record == nullptr) return nullptr;
  void *reply = stub(record, handle);
  /* As the remote call does: the decoded control part goes at once. */
  if (reply != nullptr && version >= 12) {
    CleanControlStruct12(stub, reply);
  } else if (reply != nullptr && version == 11) {
    CleanLocaleInfo11(stub, reply);
  } else if (reply != nullptr) { /* the older control part holds only its bytes */
    auto *control = static_cast<QzControlStruct6 *>(reply);
    std::free(control->authString.bytes_val);
    control->authString = QzByteList{control->authString.type, 0, nullptr};
  }
  for (uint32_t n = version; n <= 13 && reply != nullptr; ++n) {
    reply = qz::mapping::QZMapResponseStep(n)(&stub, reply);
  }
  return reply;
}

/* A set or create answers a bare status reply, which must be empty. */
inline void ExpectDone(void *reply, const char *what) {
  ASSERT_NE(reply, nullptr) << what;
  const auto *r = static_cast<QzStatusOnly12Out *>(reply);
  EXPECT_EQ(r->status.QzStatusList6_len, 0u) << what;
  wiretest::Free(P(xdr_QzStatusOnly12Out), reply);
}

/* The version-14 encoding of a get reply, its timestamp cleared. */
template <class T>
Bytes Read(XdrBool (*xdr)(XdrStream *, T *), void *reply, const char *what) {
  Bytes b;
  EXPECT_NE(reply, nullptr) << what;
  if (reply == nullptr) return b;
  auto *r = static_cast<T *>(reply);
  r->timestamp = 0;
  EXPECT_EQ(r->status.QzStatusList6_len, 0u) << what;
  EXPECT_TRUE(wiretest::Encode(P(xdr), r, &b, 1u << 16)) << what;
  wiretest::Free(P(xdr), reply);
  return b;
}

}  // namespace standintest

#endif
