/*
 * Members two records hold in one layout, as rows: where the member sits in
 * each record and its size (checked equal when the row is made). A
 * converter lists the members it copies unchanged in a table of rows and
 * copies them in one step; what changes shape is converted apart.
 */
#ifndef QZ_APISRV_MEMBER_ROWS_H
#define QZ_APISRV_MEMBER_ROWS_H

#include <cstddef>
#include <cstring>

namespace qz::apisrv {

struct SameMember {
  size_t from, to, size;
};

template <size_t A, size_t B>
constexpr size_t SameSize() {
  static_assert(A == B, "a member copied unchanged has one size in both records");
  return A;
}

/* Copies each member of `rows` from `source` into `target`. */
inline void CopySameMembers(const void *source, void *target, const SameMember *rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(static_cast<char *>(target) + rows[i].to, static_cast<const char *>(source) + rows[i].from,
                rows[i].size);
  }
}
template <size_t N>
inline void CopySameMembers(const void *source, void *target, const SameMember (&rows)[N]) {
  CopySameMembers(source, target, rows, N);
}

}  // namespace qz::apisrv

/* The row of member `m` copied from a `From` record into a `To` record. */
#define QZ_SAME_MEMBER(From, To, m)                              \
  qz::apisrv::SameMember {                                       \
    offsetof(From, m), offsetof(To, m),                          \
        qz::apisrv::SameSize<sizeof(From::m), sizeof(To::m)>() \
  }

#endif
