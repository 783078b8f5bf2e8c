/*
 * For the tests of the calls' converters: a wire record as a stub's reply
 * holds it, decoded from its own encoding (its members malloc'ed).
 */
#ifndef QZ_TESTS_CALLS_BRIDGE_TEST_UTIL_H
#define QZ_TESTS_CALLS_BRIDGE_TEST_UTIL_H

#include <gtest/gtest.h>

#include "wire/wire_test_util.h"

namespace wiretest {

/* Release the result with Free(P(proc), &record). */
template <class T>
T RoundTrip(XdrBool (*proc)(XdrStream *, T *), T source) {
  Bytes bytes;
  EXPECT_TRUE(Encode(P(proc), &source, &bytes, slxdr_sizeof(nullptr, P(proc), &source)));
  T out = {};
  EXPECT_TRUE(Decode(P(proc), bytes, &out));
  return out;
}

}  // namespace wiretest

#endif
