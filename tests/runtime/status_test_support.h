/*
 * Shared helpers of the status, catalog and current-session tests: a bare
 * session made current for the test's thread, the path of the built message
 * catalog, and a compact text form of status lists.
 */
#ifndef QZ_TESTS_RUNTIME_STATUS_TEST_SUPPORT_H
#define QZ_TESTS_RUNTIME_STATUS_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "qzapi_types.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

namespace qztest {

/* Points NLSPATH at the built catalog (or at a directory without one). */
inline void UseBuiltCatalog() {
#ifdef QZ_TEST_CATALOG_DIR
  setenv("NLSPATH", QZ_TEST_CATALOG_DIR "/%N", 1);
#endif
}
inline void UseNoCatalog() { setenv("NLSPATH", "/nonexistent-qz-catalog-dir/%N", 1); }

/* A bare session, current in the test's thread while the fixture lives. */
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBuiltCatalog();
    session_ = qz::session::NewSessionControlBlockForTest();
    ASSERT_NE(session_, nullptr);
    control_.sessionId = qz::session::SessionHandleOf(session_);
    ASSERT_EQ(GetSessionControlBlockPtr(&control_, nullptr), session_);
  }
  void TearDown() override {
    qz::session::FreeSessionControlBlockForTest(session_);
    UseBuiltCatalog();
  }
  SessionControlBlock *session_ = nullptr;
  QZControlStruct control_{};
};

/* "type:number" of every entry, separated by blanks. */
inline std::string Describe(const QZStatusList &list) {
  std::string out;
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    if (!out.empty()) out += ' ';
    out += std::to_string(list.statusList[i].messageType) + ":" + std::to_string(list.statusList[i].messageNum);
  }
  return out;
}

}  // namespace qztest

#endif
