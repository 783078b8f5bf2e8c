/*
 * Conversions chosen by a union's tag: the union's description
 * (structs/union_arms.h) says which tags it knows and names their arms; a
 * peer keeps one row per arm it converts, keyed by the arm's name, so that
 * no peer keeps a switch of its own on the tag.
 */
#ifndef QZ_JNI_OBJECTS_ARM_ROWS_H
#define QZ_JNI_OBJECTS_ARM_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jni_env.h"
#include "structs/union_arms.h"

QZJNI_BEGIN

/* The row of `rows` (each with a member `arm`, the arm's name) for the arm
 * that `tag` selects; null for a tag the union does not know or an arm
 * without a row. */
template <class Row, size_t N>
const Row *RowOfTag(const qz::structs::UnionDescription &union_, uint32_t tag, const Row (&rows)[N]) {
  const qz::structs::UnionArm *arm = qz::structs::FindArm(union_, tag);
  if (arm == nullptr) {
    return nullptr;
  }
  for (const Row &row : rows) {
    if (std::strcmp(row.arm, arm->name) == 0) {
      return &row;
    }
  }
  return nullptr;
}

QZJNI_END

#endif
