/*
 * Members two records hold in one layout, as rows: where the member sits in
 * each record and its size (checked equal when the row is made). A
 * converter lists the members it copies unchanged in a table of rows and
 * copies them in one step; what changes shape is converted apart. The
 * record converters, the wire bridges and the in-server converters all
 * copy this way.
 */
#ifndef QZ_BASE_MEMBER_ROWS_H
#define QZ_BASE_MEMBER_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qz {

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

/* Moves each member of `rows` from `source` into `target`: the target takes
 * it, the source is left with zeros in its place (pointers it held now
 * belong to the target). */
inline void TakeSameMembers(void *source, void *target, const SameMember *rows, size_t count) {
  CopySameMembers(source, target, rows, count);
  for (size_t i = 0; i < count; ++i) std::memset(static_cast<char *>(source) + rows[i].from, 0, rows[i].size);
}
template <size_t N>
inline void TakeSameMembers(void *source, void *target, const SameMember (&rows)[N]) {
  TakeSameMembers(source, target, rows, N);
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

/* Moves the arm that `tag` selects when `rows` list it, as TakeSameMembers
 * does; false when they don't. */
template <size_t N>
inline bool TakeSameArm(uint32_t tag, void *source, void *target, const SameArm (&rows)[N]) {
  for (const SameArm &row : rows) {
    if (row.tag != tag) continue;
    TakeSameMembers(source, target, &row.member, 1);
    return true;
  }
  return false;
}

}  // namespace qz

/* The row of member `m` copied from a `From` record into a `To` record. */
#define QZ_SAME_MEMBER(From, To, m) \
  qz::SameMember { offsetof(From, m), offsetof(To, m), qz::SameSize<sizeof(From::m), sizeof(To::m)>() }

/* The row of the arm `m` that `tag` selects, from a `From` union into a `To`
 * union; the arm without a member is {tag, {0, 0, 0}}. */
#define QZ_SAME_ARM(tag, From, To, m) \
  qz::SameArm { tag, QZ_SAME_MEMBER(From, To, m) }

/* A family's table as a routine: `Name(source, target)` copies the members
 * that `LIST(X)` names (X once a member) from a record of one layout into
 * a record of another; `Name(source, target)` made by the second macro
 * moves them. One table serves both directions. */
#define QZ_SAME_MEMBERS_ROW(m) QZ_SAME_MEMBER(From, To, m),
#define QZ_COPY_SAME_MEMBERS(Name, LIST)                                  \
  template <class From, class To>                                         \
  void Name(const From &source, To *target) {                             \
    static constexpr qz::SameMember kRows[] = {LIST(QZ_SAME_MEMBERS_ROW)}; \
    qz::CopySameMembers(&source, target, kRows);                          \
  }
#define QZ_TAKE_SAME_MEMBERS(Name, LIST)                                  \
  template <class From, class To>                                         \
  void Name(From &source, To *target) {                                   \
    static constexpr qz::SameMember kRows[] = {LIST(QZ_SAME_MEMBERS_ROW)}; \
    qz::TakeSameMembers(&source, target, kRows);                          \
  }

#endif
