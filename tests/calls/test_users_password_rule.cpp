// The group list's password rule: which servers take the password as it
// stands, by protocol version and product version.
#include <gtest/gtest.h>

#include "calls/users_calls.h"
#include "session/remote/remote_call.h"
#include "session/session_records.h"

namespace {

TEST(GroupPasswordRule, ClearOnlyForOldProtocolsAndProducts) {
  struct Case {
    QZULong32 protocol;
    const char *product;
    bool clear;
  } cases[] = {
      {7, "9.0.0 Patch 0", true},      {8, "5.0.0 Patch 2000", true},
      {8, "5.0.1 Patch 1189", true},   {8, "5.0.1 Patch 1190", false},
      {8, "6.0.0 Patch 0", false},     {9, "5.1.0 Patch 1190", true},
      {9, "5.1.0 Patch 1191", false},  {9, "5.0.1 Patch 1190", true},
      {10, "4.0.0 Patch 0", false},    {14, "4.0.0 Patch 0", false},
  };
  for (const Case &c : cases) {
    ServerIdStruct id = {};
    RecordServerProductVersion(c.product, &id);
    EXPECT_EQ(qz::calls::SendsClearGroupPassword(c.protocol, id), c.clear)
        << c.protocol << " " << c.product;
  }
}

}  // namespace
