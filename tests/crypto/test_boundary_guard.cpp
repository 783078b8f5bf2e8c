/*
 * The boundary guard of exported entry points: an exported call whose
 * std:: strings cannot grow reports the failure in its status list, wipes
 * and releases what it held, and throws nothing at its caller.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "crypto/password_protect.h"
#include "qzapi_status.h"
#include "support/alloc_walk.h"
#include "support/failing_new.h"

namespace {

/* One run of the exported call on a target list long enough that its
 * strings leave their built-in room; true when the call succeeded. */
bool ProtectTargets(long failedAt) {
  static const char kText[] = "server-one:admin:first-secret;server-two:guest:second-secret";
  QZValueStruct value;
  std::memset(&value, 0, sizeof value);
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = static_cast<char *>(std::malloc(sizeof kText));
  std::memcpy(value.u.charVal, kText, sizeof kText);
  QZStatusList status = {0, nullptr};
  int rc = EncryptVersion10NamePrefixedTargetPassword(&value, 1, &status);
  bool succeeded = rc == 0;
  if (succeeded) {
    EXPECT_EQ(status.numItems, 0u);
    EXPECT_EQ(std::strstr(value.u.charVal, "secret"), nullptr);
  } else {
    EXPECT_EQ(rc, QZ_RETURN_ERROR) << "allocation " << failedAt;
    EXPECT_EQ(status.numItems, 1u) << "allocation " << failedAt;
    if (status.numItems == 1) {
      EXPECT_EQ(status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
      /* 154 from the call itself, 300 from the key and protection
       * routines it uses. */
      QZLong32 message = status.statusList[0].messageNum;
      EXPECT_TRUE(message == QZ_MSG_NO_MEMORY || message == QZ_MSG_ALLOCATION_FAILED) << message;
    }
    EXPECT_EQ(value.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_NULL));
    EXPECT_EQ(value.u.charVal, nullptr);
  }
  std::free(value.u.charVal);
  FreeQZStatusList(&status, 0);
  return succeeded;
}

TEST(BoundaryGuard, FailingOperatorNewInsideStringsEndsInTheStatusList) {
  long failures = qzt::WalkAllocationFailures(ProtectTargets, qzt::FailNewAt);
  EXPECT_GT(failures, 0) << "the call made no std:: allocation to fail";
}

TEST(BoundaryGuard, FailingLibraryAllocatorEndsInTheStatusList) {
  long failures = qzt::WalkAllocationFailures(ProtectTargets);
  EXPECT_GT(failures, 0);
}

}  // namespace
