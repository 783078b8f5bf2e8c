/*
 * Fixture of the action, assignment and server-settings validator tests: a
 * bare session current on the test's thread (so lengths are measured, as
 * bytes while client and server share a code set), a status list released
 * after each case, and the entries of that list in the order they were
 * added.
 */
#ifndef QZ_TESTS_STRUCTS_VALIDATE_ACTION_FIXTURE_H
#define QZ_TESTS_STRUCTS_VALIDATE_ACTION_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qzapi_validate_actions.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

namespace qztest {

/* A text of `n` copies of `c`, allocated as the structures own their texts. */
inline char *Text(std::size_t n, char c = 'x') {
  char *t = static_cast<char *>(std::malloc(n + 1));
  std::memset(t, c, n);
  t[n] = '\0';
  return t;
}
inline char *Text(const char *s) { return strdup(s); }

/* Fills a fixed-size name with `n` copies of `c`. */
template <std::size_t N>
void FillName(char (&name)[N], std::size_t n, char c = 'n') {
  ASSERT_LT(n, N);
  std::memset(name, c, n);
  name[n] = '\0';
}

class ValidatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = qz::session::NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    control_.sessionId = qz::session::SessionHandleOf(session_);
    ASSERT_EQ(GetSessionControlBlockPtr(&control_, nullptr), session_);
  }
  void TearDown() override {
    FreeQZStatusList(&status_, QZ_FALSE);
    QZControlStruct none{};
    GetSessionControlBlockPtr(&none, nullptr); /* leaves the thread without a session */
    qz::session::FreeSessionControlBlockForTest(session_);
  }

  /* Message numbers in the order the validators added them (the list keeps
   * the newest entry of a type first). */
  std::vector<long> Added() const {
    std::vector<long> out;
    for (QZULong32 i = status_.numItems; i > 0; --i) out.push_back(status_.statusList[i - 1].messageNum);
    return out;
  }
  /* Every entry is an ERROR; the appended texts in the order added. */
  std::vector<std::string> Appended() const {
    std::vector<std::string> out;
    for (QZULong32 i = status_.numItems; i > 0; --i) {
      const QZStatusStruct &e = status_.statusList[i - 1];
      out.push_back(e.appendedText == nullptr ? "" : e.appendedText);
    }
    return out;
  }
  bool AllErrors() const {
    for (QZULong32 i = 0; i < status_.numItems; ++i)
      if (status_.statusList[i].messageType != QZ_MESSAGE_TYPE_ERROR) return false;
    return true;
  }
  void ClearStatus() { FreeQZStatusList(&status_, QZ_FALSE); }

  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_{};
  QZStatusList status_{};
};

}  // namespace qztest

#endif
