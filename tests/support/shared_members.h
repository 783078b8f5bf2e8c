/*
 * The members two layouts of one record family hold alike, for tests that
 * a converter's member table copies each of them whole: every member gets
 * bytes of its own in the source (never dereferenced: shared members are
 * copied, not read), and must stand byte for byte in the target.
 */
#ifndef QZ_TESTS_SUPPORT_SHARED_MEMBERS_H
#define QZ_TESTS_SUPPORT_SHARED_MEMBERS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace sharedmembers {

/* Where a member sits in the source and the target layout. */
struct Shared {
  const char *name;
  size_t from, to, size;
};

/* Member `m` of a source record `S` and a target record `T`. */
#define QZ_SHARED_MEMBER(S, T, m) \
  sharedmembers::Shared { #m, offsetof(S, m), offsetof(T, m), sizeof(std::declval<S &>().m) }

inline void Fill(void *source, const std::vector<Shared> &members) {
  for (size_t i = 0; i < members.size(); ++i) {
    std::memset(static_cast<char *>(source) + members[i].from, static_cast<int>(0x41 + i), members[i].size);
  }
}

inline void ExpectArrived(const void *source, const void *target, const std::vector<Shared> &members) {
  for (const Shared &m : members) {
    EXPECT_EQ(std::memcmp(static_cast<const char *>(source) + m.from, static_cast<const char *>(target) + m.to,
                          m.size),
              0)
        << m.name;
  }
}

/* Clears the shared members in the target, so that releasing it frees
 * only what the converter made for it. */
inline void ClearInTarget(void *target, const std::vector<Shared> &members) {
  for (const Shared &m : members) std::memset(static_cast<char *>(target) + m.to, 0, m.size);
}

}  // namespace sharedmembers

#endif
