/*
 * The members of union arms that convert by what they hold (numbers,
 * doubles, texts), for the unions walked through their descriptions.
 */
#include "variant_arms.h"

// Converts a single union member between its C form and Java, choosing the C type from the arm's
// description. The templates of variant_arms.h come here when an arm has no row, and pass the
// whole structure so that ArmMember can locate the member in it.
QZJNI_BEGIN

using qz::structs::ArmHolds;
using qz::structs::ArmMember;
using qz::structs::UnionArm;

jobject ArmToVariant(Ctrl ctrl, const void *structure, const UnionArm &arm) {
  switch (arm.holds) {
    case ArmHolds::Word:
    case ArmHolds::Timestamp:
      return toVariant(ctrl, *ArmMember<uint32_t>(structure, arm));
    case ArmHolds::Real:
      return toVariant(ctrl, *ArmMember<double>(structure, arm));
    case ArmHolds::Text:
      return TextToVariant(*ArmMember<char *>(structure, arm));
    default:
      return nullptr;
  }
}

void ArmFromVariant(Ctrl ctrl, void *structure, const UnionArm &arm, jobject element) {
  switch (arm.holds) {
    case ArmHolds::Word:
    case ArmHolds::Timestamp:
      fromVariant(ctrl, *ArmMember<uint32_t>(structure, arm), element);
      break;
    case ArmHolds::Real:
      fromVariant(ctrl, *ArmMember<double>(structure, arm), element);
      break;
    case ArmHolds::Text: {
      char *&text = *ArmMember<char *>(structure, arm);
      // The text is read into a local first: if none arrives, the structure keeps its old one.
      // Otherwise the old block is freed, so it must be null or heap memory.
      char *read = nullptr;
      fromVariant(ctrl, read, element);
      if (read != nullptr) {
        std::free(text);
        text = read;
      }
      break;
    }
    default:
      break;
  }
}

QZJNI_END
