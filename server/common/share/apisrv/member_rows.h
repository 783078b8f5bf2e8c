/*
 * Members two records hold in one layout, as rows: where the member sits in
 * each record and its size (checked equal when the row is made). A
 * converter lists the members it copies unchanged in a table of rows and
 * copies them in one step; what changes shape is converted apart.
 */
#ifndef QZ_APISRV_MEMBER_ROWS_H
#define QZ_APISRV_MEMBER_ROWS_H

#include <cstddef>
#include <cstdint>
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

/* An arm that two layouts of a union hold in one type: the tag that selects
 * it and the member's row (every arm sits at the start of its union). */
struct SameArm {
  uint32_t tag;
  SameMember member;
};

/* Copies the arm that `tag` selects when `rows` list it; false when they
 * don't. A row of size 0 is a tag whose arm carries nothing. */
template <size_t N>
inline bool CopySameArm(uint32_t tag, const void *source, void *target, const SameArm (&rows)[N]) {
  for (const SameArm &row : rows) {
    if (row.tag != tag) continue;
    CopySameMembers(source, target, &row.member, 1);
    return true;
  }
  return false;
}

}  // namespace qz::apisrv

/* The row of member `m` copied from a `From` record into a `To` record. */
#define QZ_SAME_MEMBER(From, To, m)                              \
  qz::apisrv::SameMember {                                       \
    offsetof(From, m), offsetof(To, m),                          \
        qz::apisrv::SameSize<sizeof(From::m), sizeof(To::m)>() \
  }

/* Makes `Name(s, t)`, copying the members `LIST` names (`LIST(X)` calls X
 * once a member) from any record `s` into any record `t` holding them
 * alike: one table serves both directions and every pair of layouts. */
#define QZ_SAME_MEMBER_ROW(m) QZ_SAME_MEMBER(S, T, m),
#define QZ_SAME_MEMBERS_COPY(Name, LIST)                                           \
  template <class S, class T>                                                      \
  void Name(const S &s, T *t) {                                                    \
    static constexpr qz::apisrv::SameMember kRows[] = {LIST(QZ_SAME_MEMBER_ROW)}; \
    qz::apisrv::CopySameMembers(&s, t, kRows);                                     \
  }

/* The row of the arm `m` that `tag` selects, from a `From` union into a `To`
 * union; the arm without a member is {tag, {0, 0, 0}}. */
#define QZ_SAME_ARM(tag, From, To, m) \
  qz::apisrv::SameArm { tag, QZ_SAME_MEMBER(From, To, m) }

#endif
