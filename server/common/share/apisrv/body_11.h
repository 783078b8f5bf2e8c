/*
 * The shape most records of versions 11 and 12 share: a control record of
 * its generation followed by a body whose members agree in order, type and
 * size. Converting such a record copies the body's bytes (every list, text
 * and nested record shared with the source) and rebuilds the control
 * record; the release of a converted record frees only that control
 * record. Private to the converters of this folder.
 */
#ifndef QZ_APISRV_BODY_11_H
#define QZ_APISRV_BODY_11_H

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "apisrv/apisrv.h"

namespace qz::apisrv {

namespace body_types {

/* The types of a record's members in order, found by decomposing the
 * record (a plain aggregate of at most 31 members: a record that breaks
 * this fails to compile here). */
template <class... T>
struct Types {};

/* Stands for any member in an aggregate initialisation (never called). */
struct AnyMember {
  // Declared but given no body, which is enough because it is named only inside a decltype. T is
  // deduced from the member being initialised, so the same object fits an integer, a pointer or a
  // nested record alike.
  template <class T>
  operator T() const;
};

// The fallback, chosen when the braced expression in the specialisation below is ill-formed.
// Substitution failure there is not an error, so trying too many initialisers yields false rather
// than stopping the build.
template <class T, class Seq, class = void>
struct Initializable : std::false_type {};
// The indexes serve only to repeat the initialiser: void(I) discards the number and the comma
// expression yields an AnyMember. Indexes 0, 1, 2 give T{{AnyMember{}}, {AnyMember{}},
// {AnyMember{}}}. The inner braces stop brace elision: for an int followed by a char[4], unbraced
// initialisers would be accepted up to five, braced ones up to two. Giving fewer initialisers than
// there are members is also valid, so true means "at least this many".
template <class T, size_t... I>
struct Initializable<T, std::index_sequence<I...>, std::void_t<decltype(T{{(void(I), AnyMember{})}...})>>
    : std::true_type {};

/* The number of members: the most initialisers the record takes, each in
 * braces of its own (so that an array member takes one, as a member). */
template <class T, size_t N = 1>
constexpr size_t MemberCount() {
  // Tries one initialiser more than the current N and climbs while that is accepted. A record of
  // three members passes with 2 and 3, fails with 4, and so stops at N = 3. The search starts at 1
  // without testing it, so a record is taken to have at least one member. It ends at 32, which
  // therefore means "32 or more".
  if constexpr (N < 32 && Initializable<T, std::make_index_sequence<N + 1>>::value) {
    // This has to sit under if constexpr: with a plain if, each N would instantiate N + 1 whatever
    // the condition said, and the recursion would have no end.
    return MemberCount<T, N + 1>();
  } else {
    return N;
  }
}

/* Never called: its return type lists the member types of R. */
template <class R, size_t N = MemberCount<R>()>
auto MemberTypes(R *record) {
  // Since the count is capped at 32, this one test turns away every larger record too. The 31
  // members allowed are the control record and 30 of the body.
  static_assert(N < 32, "a record of a control record and a body of at most 30 members");
  // A structured binding must name exactly as many members as the record has, so a branch for
  // another count would not compile. Under if constexpr the branches that do not match are
  // discarded, and their return statements take no part in deducing the return type, which leaves
  // a single return for each R. If MemberCount came out too low for some record, the binding would
  // fail to compile instead of quietly dropping members.
  if constexpr (N == 1) {
    // Bound by reference, so the record type need not be copyable. The decltype of a bound name is
    // the member's declared type, not a reference to it: a fixed array stays an array with its
    // length and does not decay to a pointer, so two arrays of different lengths count as
    // different types.
    auto &[m0] = *record;
    return Types<decltype(m0)>{};
  }
  if constexpr (N == 2) {
    auto &[m0, m1] = *record;
    return Types<decltype(m0), decltype(m1)>{};
  }
  // For a record made of a QzControlStruct11, an int and a char *, N is 3 and the result is
  // Types<QzControlStruct11, int, char *>. The branches for other counts differ only in how many
  // names they bind.
  if constexpr (N == 3) {
    auto &[m0, m1, m2] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2)>{};
  }
  if constexpr (N == 4) {
    auto &[m0, m1, m2, m3] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3)>{};
  }
  if constexpr (N == 5) {
    auto &[m0, m1, m2, m3, m4] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4)>{};
  }
  if constexpr (N == 6) {
    auto &[m0, m1, m2, m3, m4, m5] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5)>{};
  }
  if constexpr (N == 7) {
    auto &[m0, m1, m2, m3, m4, m5, m6] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6)>{};
  }
  if constexpr (N == 8) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7)>{};
  }
  if constexpr (N == 9) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8)>{};
  }
  if constexpr (N == 10) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9)>{};
  }
  if constexpr (N == 11) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10)>{};
  }
  if constexpr (N == 12) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11)>{};
  }
  if constexpr (N == 13) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12)>{};
  }
  if constexpr (N == 14) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13)>{};
  }
  if constexpr (N == 15) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14)>{};
  }
  if constexpr (N == 16) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15)>{};
  }
  if constexpr (N == 17) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16)>{};
  }
  if constexpr (N == 18) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17)>{};
  }
  if constexpr (N == 19) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18)>{};
  }
  if constexpr (N == 20) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19)>{};
  }
  if constexpr (N == 21) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20)>{};
  }
  if constexpr (N == 22) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21)>{};
  }
  if constexpr (N == 23) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22)>{};
  }
  if constexpr (N == 24) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23)>{};
  }
  if constexpr (N == 25) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24)>{};
  }
  if constexpr (N == 26) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25)>{};
  }
  if constexpr (N == 27) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25), decltype(m26)>{};
  }
  if constexpr (N == 28) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25), decltype(m26), decltype(m27)>{};
  }
  if constexpr (N == 29) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25), decltype(m26), decltype(m27), decltype(m28)>{};
  }
  if constexpr (N == 30) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25), decltype(m26), decltype(m27), decltype(m28), decltype(m29)>{};
  }
  // The largest count the assertion lets through. Accepting longer records takes three changes
  // together: the bound in MemberCount, the bound in the assertion above, and a branch for each
  // added count.
  if constexpr (N == 31) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25), decltype(m26), decltype(m27), decltype(m28), decltype(m29), decltype(m30)>{};
  }
  if constexpr (N == 32) {
    auto &[m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31] = *record;
    return Types<decltype(m0), decltype(m1), decltype(m2), decltype(m3), decltype(m4), decltype(m5), decltype(m6), decltype(m7), decltype(m8), decltype(m9), decltype(m10), decltype(m11), decltype(m12), decltype(m13), decltype(m14), decltype(m15), decltype(m16), decltype(m17), decltype(m18), decltype(m19), decltype(m20), decltype(m21), decltype(m22), decltype(m23), decltype(m24), decltype(m25), decltype(m26), decltype(m27), decltype(m28), decltype(m29), decltype(m30), decltype(m31)>{};
  }
}

// The null pointer is never dereferenced, because decltype does not evaluate the call; it only
// fixes R. The return type is deduced, though, so the body of MemberTypes is instantiated, and a
// record it cannot decompose is a hard compile error, not a false result.
template <class R>
using Of = decltype(MemberTypes(static_cast<R *>(nullptr)));

// Holds for every pair the specialisation below does not match: different member counts, a
// differing type at some position, a first member that is not the control record, or the two
// versions given in the wrong order.
template <class A, class B>
struct SameBody : std::false_type {};
// Both lists must yield the same pack T. Control, int, char * in each version matches with T =
// int, char *. Putting unsigned for the int in one of them fails, although the size is the same,
// and so does a nested record that has a separate type per version. Member names are not compared.
template <class... T>
struct SameBody<Types<QzControlStruct11, T...>, Types<QzControlStruct12, T...>> : std::true_type {};

}  // namespace body_types

/* Checks, when a converter is instantiated, that R11 and R12 are control
 * record + one body: the control first, the body right behind it, of the
 * same size in both. A hand-written family copies the body this way and
 * then converts the members whose types differ; a family that changed
 * only its control record copies it through ControlDown and ControlUp,
 * which check the body's types too. */
template <class R11, class R12>
struct Body {
  // Where the body starts in each version. The two offsets are kept apart because the control
  // records may differ in size, which is also why the whole record cannot be copied in one piece.
  static constexpr size_t kAt11 = sizeof(QzControlStruct11);
  static constexpr size_t kAt12 = sizeof(QzControlStruct12);
  // Everything behind the control record, including any padding at the end. With control records
  // of 104 and 120 bytes, records of 144 and 160 bytes both have a body of 40.
  static constexpr size_t kBytes = sizeof(R11) - kAt11;
  // ReleaseControl11 and ReleaseControl12 depend on this as well: they take the address of a whole
  // record as the address of its control record.
  static_assert(offsetof(R11, control) == 0 && offsetof(R12, control) == 0, "the control record comes first");
  // Equal sizes are necessary but prove little: two members of the same size that changed places
  // would pass. A family that copies its body through this struct directly must make sure of the
  // member order itself.
  static_assert(sizeof(R12) - kAt12 == kBytes, "the two bodies differ in size");
  // When the control record's size is a multiple of the record's alignment, the next member can
  // start right behind it, whatever its type. A control record of 20 bytes in a record aligned to
  // 8 would push a pointer to offset 24, and the copy from 20 would take in 4 bytes of padding; 20
  // % 8 is 4, so that record is refused.
  static_assert(kAt11 % alignof(R11) == 0 && kAt12 % alignof(R12) == 0, "no padding before the body");

  // Leaves the first kAt11 bytes of the destination alone, so its control record has to be
  // converted separately. Old pointers in the destination's body are overwritten without being
  // freed. Afterwards both records hold the same pointers, and only one of them may release what
  // these point to.
  static void Down(const R12 *source, R11 *destination) {
    // The char casts make the offsets count bytes; each side skips the control record of its own
    // version. The two records must not overlap, as memcpy requires.
    std::memcpy(reinterpret_cast<char *>(destination) + kAt11, reinterpret_cast<const char *>(source) + kAt12,
                kBytes);
  }
  // The mirror of Down, with the same sharing of pointers; the first kAt12 bytes of the
  // destination stay as they were.
  static void Up(const R11 *source, R12 *destination) {
    std::memcpy(reinterpret_cast<char *>(destination) + kAt12, reinterpret_cast<const char *>(source) + kAt11,
                kBytes);
  }
};

/* The body of a family that changed only its control record: its members
 * have the same types in the same order in both versions (as the member
 * rows of base/member_rows.h check theirs), so its bytes are the members'
 * own. */
template <class R11, class R12>
constexpr bool SameBodyTypes() {
  // This catches what the size check in Body cannot, such as two int members exchanged for one
  // 8-byte member.
  static_assert(body_types::SameBody<body_types::Of<R11>, body_types::Of<R12>>::value,
                "the two bodies hold members of the same types in the same order");
  // Reached only when the assertion held, so the function has no false result: a mismatch ends the
  // build with the message above.
  return true;
}

/* Body first, then the control record (the order of the contract). */
template <class R11, class R12>
uint32_t ControlDown(const R12 *source, R11 *destination) {
  // Using the result in a constant expression forces SameBodyTypes to be instantiated for this
  // pair, and with it the check.
  static_assert(SameBodyTypes<R11, R12>());
  // Naming Body here also runs its layout assertions for the pair.
  Body<R11, R12>::Down(source, destination);
  // The copy cannot fail, so the control record's result is the result of the whole conversion.
  // When it reports a failure, the destination's body already shares its pointers with the source,
  // so cleaning up must not free the body through the destination.
  return V12ToV11QzControlStruct(&source->control, &destination->control);
}
// The upward counterpart of ControlDown: same checks, same order, and the same sharing of the body
// after a failure.
template <class R11, class R12>
uint32_t ControlUp(const R11 *source, R12 *destination) {
  static_assert(SameBodyTypes<R11, R12>());
  Body<R11, R12>::Up(source, destination);
  return V11ToV12QzControlStruct(&source->control, &destination->control);
}

/* Releases what the control record at the head of a converted record
 * holds (texts, authentication bytes, properties) and leaves its numbers
 * (cache id, done, ...) as they are. */
inline void ReleaseControl11(void *record) {
  // Taking void * lets one routine serve any record that opens with a version-11 control record.
  // The cast is unchecked, so the caller must pass such a record.
  auto *c = static_cast<QzControlStruct11 *>(record);
  // Has to come before the resets below: it finds the memory through the pointers they clear, and
  // clearing first would leak it.
  slxdr_free(nullptr, qz::wire::Proc(xdr_QzControlStruct11), c);
  // Length and pointer are cleared together, so the record never claims bytes it no longer has.
  // With these members empty, a repeated release finds nothing in them to free again.
  c->authString.bytes_len = 0;
  c->authString.bytes_val = nullptr;
  c->localeInfo = QzLocalizationInfo{};
  c->reservedPropList = QzPropList{0, nullptr};
}
// The version-12 counterpart, with the same precondition. The clean routines of version-12 replies
// pass the whole reply, and the one for bulk entries also passes the union of each result, which
// works because every result opens with a control record of its own.
inline void ReleaseControl12(void *record) {
  auto *c = static_cast<QzControlStruct12 *>(record);
  slxdr_free(nullptr, qz::wire::Proc(xdr_QzControlStruct12), c);
  // In this version these three are pointers, so they are set to null along with the rest;
  // otherwise they would still point at freed text.
  c->user = c->password = c->impersonation = nullptr;
  c->authString.bytes_len = 0;
  c->authString.bytes_val = nullptr;
  c->localeInfo = QzLocalizationInfo{};
  // A count of 0 with a null list is the empty form of the property list, so later walks over it
  // do nothing.
  c->reservedPropList = QzPropList{0, nullptr};
}

/* A typed converter as a table's untyped one. */
template <class In, class Out, uint32_t (*F)(const In *, Out *)>
uint32_t Untyped(const void *source, void *destination) {
  // F is a template argument, so each converter gets a function of its own whose address fits a
  // table of untyped converters. The compiler checks F against In and Out, but not what the void
  // pointers really address: a table entry must be paired with the right record types. The
  // converter's result code is passed on unchanged.
  return F(static_cast<const In *>(source), static_cast<Out *>(destination));
}

}  // namespace qz::apisrv

#endif
