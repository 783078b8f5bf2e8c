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
};

struct UnionArm {
  uint32_t tag;
  const char *name;   /* the tag's name, as the result log shows it */
  size_t offset;      /* of the member within the structure */
  ArmHolds holds;
  /* Struct and Block: releases the member (given its address) and clears
   * it; null for the other kinds. */
  void (*release)(void *member);
};

struct UnionDescription {
  const char *type;   /* the structure's name */
  const UnionArm *arms;
  size_t count;
};

inline bool ArmOwnsMemory(ArmHolds holds) {
  return holds == ArmHolds::Text || holds == ArmHolds::ByteList || holds == ArmHolds::Attach ||
         holds == ArmHolds::Currency || holds == ArmHolds::CoordList || holds == ArmHolds::Struct ||
         holds == ArmHolds::Block;
}

/* The arm of `tag`, or null for a tag the union does not know. */
const UnionArm *FindArm(const UnionDescription &union_, uint32_t tag);

/* The member of `arm` inside `structure`. */
template <class T>
T *ArmMember(void *structure, const UnionArm &arm) {
  return reinterpret_cast<T *>(static_cast<char *>(structure) + arm.offset);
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

/* Releases the arm `tag` selects in `structure` (nothing for a tag the
 * union does not know). */
void ReleaseTagged(const UnionDescription &union_, void *structure, uint32_t tag);

/* Releases what an owning arm's member holds and clears the member. */
void ReleaseArm(void *structure, const UnionArm &arm);

}  // namespace qz::structs

#endif
