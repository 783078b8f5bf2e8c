/*
 * Unions in the variant form, walked through their descriptions in the
 * structure services (structs/union_arms.h): the description says where a
 * tag's member sits and whether it is a text, an embedded structure or an
 * owned pointer; a union's arm layouts here add only the C type of each
 * structure arm, so that its converters can be called.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_ARMS_H
#define QZ_JNI_RUNTIME_VARIANT_ARMS_H

#include "structs/union_arms.h"
#include "variant.h"

QZJNI_BEGIN

/* The structure an arm holds: its size (for an owned pointer that reading
 * allocates) and its converters, given the structure's address. */
struct ArmLayout {
  uint32_t tag;
  size_t size;
  jobject (*to)(Ctrl ctrl, const void *structure);
  void (*from)(Ctrl ctrl, void *structure, jobject variant);
};

template <class T>
jobject ArmToVariant(Ctrl ctrl, const void *structure) {
  return toVariant(ctrl, *static_cast<const T *>(structure));
}
template <class T>
void ArmFromVariant(Ctrl ctrl, void *structure, jobject variant) {
  fromVariant(ctrl, *static_cast<T *>(structure), variant);
}
/* The row of an arm that holds a T (embedded or behind a pointer). */
template <class T>
constexpr ArmLayout ArmHolding(uint32_t tag) {
  return {tag, sizeof(T), ArmToVariant<T>, ArmFromVariant<T>};
}

struct UnionLayout {
  const qz::structs::UnionDescription &description;
  const ArmLayout *arms;
  size_t count;
};

/* The variant of the member `tag` selects in the union's structure (null
 * for a tag that selects none, a null pointer or a null text). */
jobject ArmToVariant(Ctrl ctrl, const UnionLayout &layout, const void *structure, uint32_t tag);
/* Reads a present element into the member `tag` selects: a text becomes a
 * new owned text, an embedded structure is converted in place, an owned
 * pointer gets a new zero-filled structure when it has none. A tag that
 * selects none leaves the structure untouched. */
void ArmFromVariant(Ctrl ctrl, const UnionLayout &layout, void *structure, uint32_t tag, jobject element);

/* A tagged structure as Object[2] {tag, member}, both ways. */
template <class U>
jobject TaggedToVariant(Ctrl ctrl, const UnionLayout &layout, const U &value, uint32_t tag) {
  return UnionToVariant(ctrl, tag, [&] { return ArmToVariant(ctrl, layout, &value, tag); });
}
template <class U>
void TaggedFromVariant(Ctrl ctrl, const UnionLayout &layout, U &target, uint32_t &tag, jobject variant) {
  UnionFromVariant(ctrl, tag, variant, [&](jobject e) { ArmFromVariant(ctrl, layout, &target, tag, e); });
}

/* The pair of a tagged structure whose tag is the member `tag`. */
#define QZ_VARIANT_UNION(Type, layout, tag)                                          \
  jobject toVariant(Ctrl ctrl, const Type &value) {                                  \
    return TaggedToVariant(ctrl, layout, value, value.tag);                          \
  }                                                                                  \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {                       \
    TaggedFromVariant(ctrl, layout, target, target.tag, variant);                    \
  }

QZJNI_END

#endif
