/*
 * Unions walked through their descriptions (structs/union_arms.h): the
 * description says which tags select an arm and where its member lies; a
 * layout adds rows only for the arms whose member is a structure, keyed by
 * the arm's name. Arms of numbers and texts convert by what they hold.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_ARMS_H
#define QZ_JNI_RUNTIME_VARIANT_ARMS_H

#include <cstring>

#include "structs/union_arms.h"
#include "variant.h"

QZJNI_BEGIN

/* How the member of the arm `name` of a T travels. */
template <class T>
struct VariantArm {
  const char *name;
  jobject (*to)(Ctrl, const T &);
  void (*from)(Ctrl, T &, jobject);
};

/* A row converting the arm's member (an expression over the value `v`,
 * such as u.join) with its own overloads. */
#define QZ_VARIANT_ARM(Type, name, member)                                           \
  VariantArm<Type> {                                                                 \
    name, [](Ctrl c, const Type &v) -> jobject { return toVariant(c, v.member); },   \
        [](Ctrl c, Type &t, jobject e) { fromVariant(c, t.member, e); }              \
  }

/* The member of an arm without a row, by what it holds: a number as an int
 * box, a double as a double box, a text as a String; anything else is not
 * carried (null, and nothing is read). */
jobject ArmToVariant(Ctrl ctrl, const void *structure, const qz::structs::UnionArm &arm);
void ArmFromVariant(Ctrl ctrl, void *structure, const qz::structs::UnionArm &arm, jobject element);

template <class T>
const VariantArm<T> *RowOfArm(const qz::structs::UnionArm &arm, const VariantArm<T> *rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (std::strcmp(rows[i].name, arm.name) == 0) {
      return &rows[i];
    }
  }
  return nullptr;
}

/* The variant of the arm `tag` selects in `value` (null for a tag the
 * description does not know). */
template <class T>
jobject ArmOfTagToVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t tag, const T &value,
                          const VariantArm<T> *rows, size_t count) {
  const qz::structs::UnionArm *arm = qz::structs::FindArm(union_, tag);
  if (arm == nullptr) {
    return nullptr;
  }
  const VariantArm<T> *row = RowOfArm(*arm, rows, count);
  return row != nullptr ? row->to(ctrl, value) : ArmToVariant(ctrl, &value, *arm);
}
template <class T>
void ArmOfTagFromVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t tag, T &target,
                         jobject element, const VariantArm<T> *rows, size_t count) {
  const qz::structs::UnionArm *arm = qz::structs::FindArm(union_, tag);
  if (arm == nullptr) {
    return;
  }
  const VariantArm<T> *row = RowOfArm(*arm, rows, count);
  if (row != nullptr) {
    row->from(ctrl, target, element);
  } else {
    ArmFromVariant(ctrl, &target, *arm, element);
  }
}
template <class T, size_t N>
jobject ArmOfTagToVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t tag, const T &value,
                          const VariantArm<T> (&rows)[N]) {
  return ArmOfTagToVariant(ctrl, union_, tag, value, rows, N);
}
template <class T, size_t N>
void ArmOfTagFromVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t tag, T &target,
                         const VariantArm<T> (&rows)[N], jobject element) {
  ArmOfTagFromVariant(ctrl, union_, tag, target, element, rows, N);
}

/* A union as Object[2] {tag, member} (algorithm of variant.h), its arms
 * found through the description; `rows` for the arms of structures. */
template <class T>
jobject DescribedUnionToVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, const uint32_t &tag,
                                const T &value, const VariantArm<T> *rows, size_t count) {
  return UnionToVariant(ctrl, tag, [&]() { return ArmOfTagToVariant(ctrl, union_, tag, value, rows, count); });
}
template <class T>
void DescribedUnionFromVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t &tag, T &target,
                               jobject variant, const VariantArm<T> *rows, size_t count) {
  UnionFromVariant(ctrl, tag, variant,
                   [&](jobject e) { ArmOfTagFromVariant(ctrl, union_, tag, target, e, rows, count); });
}
template <class T>
jobject DescribedUnionToVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, const uint32_t &tag,
                                const T &value) {
  return DescribedUnionToVariant<T>(ctrl, union_, tag, value, nullptr, 0);
}
template <class T>
void DescribedUnionFromVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t &tag, T &target,
                               jobject variant) {
  DescribedUnionFromVariant<T>(ctrl, union_, tag, target, variant, nullptr, 0);
}
template <class T, size_t N>
jobject DescribedUnionToVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, const uint32_t &tag,
                                const T &value, const VariantArm<T> (&rows)[N]) {
  return DescribedUnionToVariant(ctrl, union_, tag, value, rows, N);
}
template <class T, size_t N>
void DescribedUnionFromVariant(Ctrl ctrl, const qz::structs::UnionDescription &union_, uint32_t &tag, T &target,
                               jobject variant, const VariantArm<T> (&rows)[N]) {
  DescribedUnionFromVariant(ctrl, union_, tag, target, variant, rows, N);
}

QZJNI_END

#endif
