/*
 * The walk of a union's arm in the variant form (variant_arms.h).
 */
#include "variant_arms.h"

QZJNI_BEGIN

using qz::structs::ArmHolds;
using qz::structs::ArmMember;
using qz::structs::FindArm;
using qz::structs::UnionArm;

namespace {

const ArmLayout *LayoutOf(const UnionLayout &layout, uint32_t tag) {
  for (size_t i = 0; i < layout.count; ++i) {
    if (layout.arms[i].tag == tag) {
      return &layout.arms[i];
    }
  }
  return nullptr;
}

}  // namespace

jobject ArmToVariant(Ctrl ctrl, const UnionLayout &layout, const void *structure, uint32_t tag) {
  const UnionArm *arm = FindArm(layout.description, tag);
  if (arm == nullptr) {
    return nullptr;
  }
  const ArmLayout *held = LayoutOf(layout, tag);
  switch (arm->holds) {
    case ArmHolds::Text:
      return TextToVariant(*ArmMember<char *>(structure, *arm));
    case ArmHolds::Plain:
    case ArmHolds::Struct:
      return held != nullptr ? held->to(ctrl, ArmMember<void>(structure, *arm)) : nullptr;
    case ArmHolds::Block: {
      const void *block = *ArmMember<void *>(structure, *arm);
      return held != nullptr && block != nullptr ? held->to(ctrl, block) : nullptr;
    }
    default:
      return nullptr;
  }
}

void ArmFromVariant(Ctrl ctrl, const UnionLayout &layout, void *structure, uint32_t tag, jobject element) {
  const UnionArm *arm = FindArm(layout.description, tag);
  if (arm == nullptr || element == nullptr) {
    return;
  }
  const ArmLayout *held = LayoutOf(layout, tag);
  switch (arm->holds) {
    case ArmHolds::Text:
      fromVariant(ctrl, *ArmMember<char *>(structure, *arm), element);
      break;
    case ArmHolds::Plain:
    case ArmHolds::Struct:
      if (held != nullptr) {
        held->from(ctrl, ArmMember<void>(structure, *arm), element);
      }
      break;
    case ArmHolds::Block: {
      void *&block = *ArmMember<void *>(structure, *arm);
      if (held == nullptr) {
        break;
      }
      if (block == nullptr) {
        block = std::calloc(1, held->size);
      }
      if (block != nullptr) {
        held->from(ctrl, block, element);
      }
      break;
    }
    default:
      break;
  }
}

QZJNI_END
