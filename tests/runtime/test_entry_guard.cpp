/*
 * The boundary guard itself: what a body answers passes through; a body
 * whose container cannot grow or that throws anything else ends as one
 * ERROR entry with the routine's out-of-memory message.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <vector>

#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "runtime/entry_guard.h"

namespace {

// Runs small bodies through qz::GuardEntry and qz::GuardEntryResult and checks both the returned
// answer and the entries left in the status list. Each Case row pairs a body that returns or
// throws with the result and message expected from it, and a second test repeats some bodies with
// no list to report to.
struct Case {
  const char *what;
  int (*body)();
  QZLong32 message; /* 0: the default */
  int expectedResult;
  QZLong32 expectedMessage; /* 0: no entry */
};

int Answers2() { return 2; }
int VectorTooLong() {
  std::vector<int> values;
  // A request above max_size() throws before any memory is asked for, so the outcome does not
  // depend on the machine.
  values.reserve(values.max_size() + 1); /* std::length_error */
  return 0;
}
int AllocationRefused() { throw std::bad_alloc(); }
int ThrowsSomethingElse() { throw std::runtime_error("foreign"); }

TEST(EntryGuard, NoExceptionCrossesAndFailuresEndInTheStatusList) {
  const Case cases[] = {
      {"result passes through", Answers2, 0, 2, 0},
      {"container over its limit", VectorTooLong, 0, QZ_RETURN_ERROR, QZ_MSG_NO_MEMORY},
      {"allocation refused", AllocationRefused, 0, QZ_RETURN_ERROR, QZ_MSG_NO_MEMORY},
      {"routine reporting 300", AllocationRefused, QZ_MSG_ALLOCATION_FAILED, QZ_RETURN_ERROR,
       QZ_MSG_ALLOCATION_FAILED},
      {"other exception", ThrowsSomethingElse, 0, QZ_RETURN_ERROR, QZ_MSG_NO_MEMORY},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    QZStatusList status = {0, nullptr};
    // Leaving the argument out is what exercises the default message; passing the 0 on would test
    // a different call.
    int rc = c.message == 0 ? qz::GuardEntry(&status, c.body) : qz::GuardEntry(&status, c.body, c.message);
    EXPECT_EQ(rc, c.expectedResult);
    if (c.expectedMessage == 0) {
      EXPECT_EQ(status.numItems, 0u);
    } else {
      // Must be fatal, because the lines below index the first entry of a list that starts out
      // null.
      ASSERT_EQ(status.numItems, 1u);
      EXPECT_EQ(status.statusList[0].messageType, static_cast<QZULong32>(QZ_MESSAGE_TYPE_ERROR));
      EXPECT_EQ(status.statusList[0].messageNum, c.expectedMessage);
    }
    FreeQZStatusList(&status, 0);
  }
}

TEST(EntryGuard, WithoutStatusListTheFailureAnswerIsReturned) {
  EXPECT_EQ(qz::GuardEntry(nullptr, VectorTooLong), QZ_RETURN_ERROR);
  // The first argument is the answer for a failed body; a body that returns normally keeps its
  // own, here 2.
  EXPECT_EQ(qz::GuardEntryResult(-1, VectorTooLong), -1);
  EXPECT_EQ(qz::GuardEntryResult(-1, Answers2), 2);
}

}  // namespace
