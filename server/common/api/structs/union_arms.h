/*
 * The unions of the API structures described once, as data: for each arm
 * the tag that selects it, its name, the member it uses and what that
 * member holds (and so whether the structure owns memory through it). Code
 * that walks a union (release, copy, printers, converters, marshalling)
 * looks the arm up here instead of keeping its own switch on the tag.
 */
#ifndef QZ_STRUCTS_UNION_ARMS_H
#define QZ_STRUCTS_UNION_ARMS_H

#include <cstddef>
#include <cstdint>

#include "qzapi.h"

namespace qz::structs {

/* What an arm's member holds. The pointer kinds own their block. */
enum class ArmHolds : uint8_t {
  Nothing,   /* the tag alone */
  Word,      /* a 32-bit number (signed or not, date, time of day) */
  Timestamp, /* a QZTimestamp */
  Real,      /* a double */
  Text,      /* a NUL-terminated text, owned */
  ByteList,  /* a QZByteList *, owned */
  Attach,    /* a QZAttachStruct *, owned */
  Currency,  /* a QZCurrencyStruct *, owned */
  CoordList, /* a QZCoordList *, owned */
  Plain,     /* an embedded structure that owns nothing */
  Struct,    /* an embedded structure released by the arm's `release` */
  Block,     /* a pointer to a structure, owned, released by `release` */
  /* Tree arms, walked by the tree walks (qual_tree.h) and left alone by
   * ReleaseArm and CopyArm, so that deep trees never recurse: */
  Subtrees,  /* an AND/OR pair of owned child nodes of the same tree */
  Subtree,   /* one owned child node of the same tree (NOT) */
  Operands,  /* both inline operands of an arithmetic operation (the
              * member is the left one) */
  Operand,   /* the right operand alone: the left one is unused, never
              * released, and copied only when it owns nothing */
};

struct UnionArm {
  uint32_t tag;
  const char *name;   /* the tag's name, as the result log shows it */
  size_t offset;      /* of the member within the structure */
  ArmHolds holds;
  /* Struct and Block: releases the member (given its address) and clears
   * it; null for the other kinds. */
  void (*release)(void *member);
  /* Struct and Block: copies the source's member into the destination's,
   * which holds a byte copy of it; on failure the destination's member is
   * left releasable. Null for the other kinds. */
  int (*copy)(void *member, const void *source_member);
};

struct UnionDescription {
  const char *type;   /* the structure's name */
  const UnionArm *arms;
  size_t count;
};

inline bool ArmOwnsMemory(ArmHolds holds) {
  switch (holds) {
    case ArmHolds::Nothing:
    case ArmHolds::Word:
    case ArmHolds::Timestamp:
    case ArmHolds::Real:
    case ArmHolds::Plain:
      return false;
    default:
      return true;
  }
}

/* The arm of `tag`, or null for a tag the union does not know. */
const UnionArm *FindArm(const UnionDescription &union_, uint32_t tag);

/* FindArm where it is called per element: most descriptions list their
 * first arms in tag order from 0 (values by data type), so the row at the
 * tag's own index is looked at first. */
inline const UnionArm *LookUpArm(const UnionDescription &union_, uint32_t tag) {
  if (tag < union_.count && union_.arms[tag].tag == tag) return &union_.arms[tag];
  return FindArm(union_, tag);
}

/* The member of `arm` inside `structure`. */
template <class T>
T *ArmMember(void *structure, const UnionArm &arm) {
  return reinterpret_cast<T *>(static_cast<char *>(structure) + arm.offset);
}
template <class T>
const T *ArmMember(const void *structure, const UnionArm &arm) {
  return reinterpret_cast<const T *>(static_cast<const char *>(structure) + arm.offset);
}

/* True when `tag` selects an arm that owns memory; an unknown tag owns
 * nothing. */
bool TagOwnsMemory(const UnionDescription &union_, uint32_t tag);

/* True when `tag` selects an arm that holds a text. */
inline bool TagHoldsText(const UnionDescription &union_, uint32_t tag) {
  const UnionArm *arm = FindArm(union_, tag);
  return arm != nullptr && arm->holds == ArmHolds::Text;
}

/* QZValueStruct, selected by its data type (QZ_DATA_TYPE_*). */
extern const UnionDescription kValueUnion;
/* QZAssignStruct, selected by its assignment type (QZ_ASSIGN_TYPE_*). */
extern const UnionDescription kAssignUnion;
/* QZFilterActionStruct (filters and escalations), by its action kind
 * (QZ_FILTER_ACTION_*). */
extern const UnionDescription kFilterActionUnion;
/* QZActiveLinkActionStruct, by its action kind (QZ_ACTIVE_LINK_ACTION_*). */
extern const UnionDescription kActiveLinkActionUnion;
/* QZCharMenuStruct, by its menu type (QZ_CHAR_MENU_*). */
extern const UnionDescription kCharMenuUnion;
/* The qualifier trees, QZQualifierStruct and QZMultiSchemaQualifierStruct,
 * by their operation (QZ_COND_OP_*). */
extern const UnionDescription kQualifierUnion;
extern const UnionDescription kMultiQualifierUnion;
/* The operands, QZFieldValueOrArithStruct and
 * QZMultiSchemaFieldValueOrArithStruct, by their tag (QZ_FVA_*; 12 to 26
 * are reserved kinds that carry a field id). */
extern const UnionDescription kOperandUnion;
extern const UnionDescription kMultiOperandUnion;
/* The arithmetic operations, by their operation (QZ_ARITH_OP_*): of
 * single-form operands (QZArithOpStruct), of multi-form operands
 * (QZMultiSchemaArithOpStruct) and of assignments (QZArithOpAssignStruct). */
extern const UnionDescription kArithUnion;
extern const UnionDescription kMultiArithUnion;
extern const UnionDescription kAssignArithUnion;

/* Selections inside definitions, server calls and XML documents, each by
 * the member that chooses: QZCharMenuItemStruct by menuType,
 * QZCharMenuDDStruct by structType, QZLocalizedRequestStruct by
 * messageType, QZEscalationTmStruct by escalationTmType,
 * QZFieldMappingStruct by fieldType, QZCompoundSchema by schemaType,
 * QZReferenceUnion by dataType, QZWorkflowConnectStruct by type,
 * QZXMLInputDoc and QZXMLOutputDoc by docType, QZBulkEntryReturn by
 * entryCallType. */
extern const UnionDescription kCharMenuItemUnion;
extern const UnionDescription kCharMenuDDUnion;
extern const UnionDescription kLocalizedRequestUnion;
extern const UnionDescription kEscalationTmUnion;
extern const UnionDescription kFieldMappingUnion;
extern const UnionDescription kCompoundSchemaUnion;
extern const UnionDescription kReferenceUnion;
extern const UnionDescription kWorkflowConnectUnion;
extern const UnionDescription kXMLInputDocUnion;
extern const UnionDescription kXMLOutputDocUnion;
extern const UnionDescription kBulkEntryReturnUnion;

/* True when an arithmetic operation uses its left operand: every operation
 * but a negation (an unknown one included, as its release has always
 * done). */
bool ArithUsesLeft(const UnionDescription &arith, uint32_t operation);

/* Releases the arm `tag` selects in `structure` (nothing for a tag the
 * union does not know). */
void ReleaseTagged(const UnionDescription &union_, void *structure, uint32_t tag);

/* Releases what an owning arm's member holds and clears the member. */
void ReleaseArm(void *structure, const UnionArm &arm);

/* Copies the arm's member of `source` into `destination`, a byte copy of
 * `source`: owned texts and blocks are copied anew. On failure the
 * destination's member is left releasable. */
int CopyArm(void *destination, const void *source, const UnionArm &arm);

/* Copies the arm `tag` selects (0, touching nothing, for a tag the union does
 * not know: the byte copy stands). */
int CopyTagged(const UnionDescription &union_, void *destination, const void *source, uint32_t tag);

}  // namespace qz::structs

#endif
