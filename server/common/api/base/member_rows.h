/*
 * Members two records hold in one type, as rows: where the member sits in
 * each record and its size (the types are checked equal when the row is
 * made, so a row never copies one type's bytes into another). A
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
#include <type_traits>

namespace qz {

struct SameMember {
  size_t from, to, size;
  /* The member's named conversion when its type differs between the
   * records (QZ_CONVERTED_MEMBER); null for a member of one type, copied
   * byte for byte. */
  void (*convert)(const void *from, void *to) = nullptr;
};

/* The size of a member that two records hold in one type. A member whose
 * type differs between the records (another integer, a record of another
 * layout, even of the same size) is no row: its converter names the
 * conversion. */
template <class A, class B>
constexpr size_t SameType() {
  static_assert(std::is_same<A, B>::value, "a member copied unchanged has one type in both records");
  static_assert(std::is_trivially_copyable<A>::value, "a member copied unchanged is copied byte for byte");
  return sizeof(A);
}

/* A row's conversion as a call on the two members. */
template <class A, class B, void (*Convert)(const A &, B *)>
void ConvertMember(const void *from, void *to) {
  Convert(*static_cast<const A *>(from), static_cast<B *>(to));
}

/* The conversion of an integer member that the two records hold with the
 * other signedness: the bits are kept. */
template <class A, class B>
void SameBits(const A &from, B *to) {
  static_assert(std::is_integral<A>::value && std::is_integral<B>::value && sizeof(A) == sizeof(B),
                "the same bits are kept only between integers of one size");
  *to = static_cast<B>(from);
}

/* Copies each member of `rows` from `source` into `target`. */
inline void CopySameMembers(const void *source, void *target, const SameMember *rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const char *from = static_cast<const char *>(source) + rows[i].from;
    char *to = static_cast<char *>(target) + rows[i].to;
    if (rows[i].convert != nullptr) {
      rows[i].convert(from, to);
    } else {
      std::memcpy(to, from, rows[i].size);
    }
  }
}
template <size_t N>
inline void CopySameMembers(const void *source, void *target, const SameMember (&rows)[N]) {
  CopySameMembers(source, target, rows, N);
}

/* Moves each member of `rows` from `source` into `target`: the target takes
 * it, the source is left with zeros in its place (pointers it held now
 * belong to the target; a converted member's row holds its size in the
 * source). */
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
  qz::SameMember { offsetof(From, m), offsetof(To, m), qz::SameType<decltype(From::m), decltype(To::m)>() }

/* The row of member `m`, which the two records hold in different types,
 * converted by `Convert(const FromMember &, ToMember *)` (qz::SameBits or a
 * record's own conversion). */
#define QZ_CONVERTED_MEMBER(From, To, m, Convert)                   \
  qz::SameMember {                                                  \
    offsetof(From, m), offsetof(To, m), sizeof(From::m),            \
        &qz::ConvertMember<decltype(From::m), decltype(To::m), Convert> \
  }

/* The row of the arm `m` that `tag` selects, from a `From` union into a `To`
 * union; the arm without a member is {tag, {0, 0, 0}}. */
#define QZ_SAME_ARM(tag, From, To, m) \
  qz::SameArm { tag, QZ_SAME_MEMBER(From, To, m) }

/* A family's table as a routine: `Name(source, target)` copies the members
 * that `LIST(X)` names (X once a member) from a record of one layout into
 * a record of another; `Name(source, target)` made by the second macro
 * moves them. One table serves both directions. A member whose type
 * differs is listed as QZ_CONVERTED(m, Convert), naming its conversion. */
#define QZ_SAME_MEMBERS_ROW(m) QZ_SAME_MEMBER(From, To, m),
#define QZ_CONVERTED(m, Convert) QZ_CONVERTED_MEMBER(From, To, m, Convert),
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
