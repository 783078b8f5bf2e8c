/*
 * Sessions a long-running process opens all day: a control record holds a
 * handle of its session, so a copy kept past the session's end is refused
 * (161) after any number of later sessions, and the memory of ended
 * sessions goes back to the heap (address space, page tables and mappings
 * stay flat however many sessions have ended). Run natively on i386 too:
 * the emulator places mappings where an address reused by a later session
 * never shows.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "session/session_uses.h"

namespace {

struct Footprint {
  long vmSizeKb = 0;
  long vmPteKb = 0;
  long maps = 0;
};

long StatusField(const std::string &text, const char *name) {
  const size_t at = text.find(name);
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + std::strlen(name), nullptr, 10);
}

Footprint Measure() {
  Footprint f;
  std::ifstream status("/proc/self/status");
  const std::string text((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
  f.vmSizeKb = StatusField(text, "VmSize:");
  f.vmPteKb = StatusField(text, "VmPTE:");
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) ++f.maps;
  return f;
}

void QuietEnvironment() {
  for (const char *name :
       {"QZAPILOGGING", "QZRPC", "QZTCPPORT", "QZPROTOCOL", "QZRPC_RESPONSE_SIZE", "QZAPITIMEOUTS"}) {
    unsetenv(name);
  }
}

/* A local call on the record: 0 on a live session; on a stale copy an error
 * with 161 in the list. */
bool RefusedAsGone(QZControlStruct control) {
  QZValueStruct value{};
  QZStatusList status{};
  const int rc = QZGetSessionConfiguration(&control, QZ_SESS_TIMEOUT_NORMAL, &value, &status);
  bool gone = rc >= QZ_RETURN_ERROR && status.numItems >= 1;
  for (QZULong32 i = 0; gone && i < status.numItems; ++i) gone = status.statusList[i].messageNum == 161;
  FreeQZStatusList(&status, 0);
  FreeQZValueStruct(&value, 0);
  return gone;
}

bool Start(QZControlStruct *control) {
  QZStatusList status{};
  const int rc = QZInitialization(control, &status);
  FreeQZStatusList(&status, 0);
  return rc == QZ_RETURN_OK && control->sessionId != nullptr;
}

void End(QZControlStruct *control) {
  QZStatusList status{};
  QZTermination(control, &status);
  FreeQZStatusList(&status, 0);
}

/* A million sessions started and ended in one process, with a session kept
 * live every 10,000 (ended ones between live ones) and a copy of the first
 * control record kept: at every 100,000 the copy is still refused, the live
 * ones still answer, and from the first sample on the address space, the
 * page tables and the mappings stay where they were. */
TEST(SessionHandles, AMillionSessionsLeaveMemoryFlatAndAKeptCopyRefused) {
  constexpr int kSessions = 1000000;
  constexpr int kSample = 100000;
  QuietEnvironment();
  QZControlStruct first{};
  ASSERT_TRUE(Start(&first));
  const QZControlStruct kept = first;
  End(&first);
  ASSERT_TRUE(RefusedAsGone(kept));

  std::vector<QZControlStruct> live;
  Footprint warm;
  QZControlStruct control{};
  int failures = 0;
  for (int n = 1; n <= kSessions; ++n) {
    if (!Start(&control)) ++failures;
    if (n % 10000 == 0) {
      live.push_back(control);
      control = QZControlStruct{};
    } else {
      End(&control);
    }
    if (n % kSample != 0) continue;
    ASSERT_EQ(failures, 0) << "at " << n;
    EXPECT_TRUE(RefusedAsGone(kept)) << "after " << n << " later sessions";
    /* Ending the kept copy ends nothing. */
    QZControlStruct copy = kept;
    End(&copy);
    for (const QZControlStruct &l : live) EXPECT_TRUE(qz::session::IsLiveSession(l.sessionId)) << n;
    EXPECT_FALSE(RefusedAsGone(live.front()));
    const Footprint now = Measure();
    if (n == kSample) {
      warm = now;
      continue;
    }
    /* Room for the allocator's own bookkeeping (the sanitizer's shadow and
     * quarantine): a session's memory kept would take a gigabyte of address
     * space, megabytes of page tables or a mapping per session here. */
    EXPECT_LE(now.vmSizeKb, warm.vmSizeKb + 16384) << "VmSize after " << n;
    EXPECT_LE(now.vmPteKb, warm.vmPteKb + 256) << "VmPTE after " << n;
    EXPECT_LE(now.maps, warm.maps + 32) << "mappings after " << n;
  }
  for (QZControlStruct &l : live) {
    const QZControlStruct copy = l;
    End(&l);
    EXPECT_TRUE(RefusedAsGone(copy));
  }
  EXPECT_TRUE(RefusedAsGone(kept));
}

/* A copy of a record whose session ended, while the record itself starts
 * again and again: the copy never reaches the record's later sessions, and
 * ending through the copy leaves the live one alone. (Blocks at addresses
 * never handed out again still gave an ended session's address back within
 * some thousands of sessions on a 32-bit process run natively.) */
TEST(SessionHandles, ACopyOfARestartedRecordNamesNoneOfItsLaterSessions) {
  QuietEnvironment();
  QZControlStruct control{};
  ASSERT_TRUE(Start(&control));
  const QZControlStruct kept = control;
  for (int round = 0; round < 20000; ++round) {
    ASSERT_TRUE(Start(&control));  // ends the session the record held first
    ASSERT_NE(control.sessionId, kept.sessionId);
  }
  EXPECT_TRUE(RefusedAsGone(kept));
  QZControlStruct copy = kept;
  End(&copy);
  EXPECT_FALSE(RefusedAsGone(control));
  End(&control);
}

/* Control records never made by this process: none names a session, and
 * ending through one does nothing. */
TEST(SessionHandles, ValuesNeverHandedOutNameNoSession) {
  QuietEnvironment();
  QZControlStruct live{};
  ASSERT_TRUE(Start(&live));
  const auto handle = reinterpret_cast<uintptr_t>(live.sessionId);
  unsigned char block[64] = {};
  for (uintptr_t value : {uintptr_t{1}, uintptr_t{2}, handle + 1, handle ^ (uintptr_t{1} << 20),
                          handle ^ (uintptr_t{1} << (8 * sizeof(void *) - 1)),
                          reinterpret_cast<uintptr_t>(block), ~uintptr_t{0}}) {
    QZControlStruct control = live;
    control.sessionId = reinterpret_cast<void *>(value);
    EXPECT_TRUE(RefusedAsGone(control)) << std::hex << value;
    End(&control);
  }
  EXPECT_FALSE(RefusedAsGone(live));
  End(&live);
}

}  // namespace
