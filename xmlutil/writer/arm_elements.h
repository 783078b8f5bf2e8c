/*
 * Unions written as XML: one row per arm, giving the element the arm's tag
 * writes and the routine that writes the arm's member into it. The member
 * is found through the union's description (structs/union_arms.h), so a
 * writer keeps a table of rows instead of a switch on the tag.
 */
#ifndef QZXML_WRITER_ARM_ELEMENTS_H
#define QZXML_WRITER_ARM_ELEMENTS_H

#include <cstddef>

#include "structs/union_arms.h"
#include "writer/element_builders.h"

namespace qz::xml {

/* Writes an arm's member (its address) into `element`: 0 or a message. */
using ArmBody = int (*)(DOMDocument &document, DOMElement &element, const void *member);

struct ArmElement {
  QZULong32 tag;
  const char *element;
  ArmBody body;
};

/* The row of `tag`, or null. */
template <size_t N>
const ArmElement *FindArmElement(const ArmElement (&rows)[N], QZULong32 tag) {
  for (const ArmElement &row : rows) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

/* The member that `tag` selects in `structure`, or null for a tag the
 * union does not know. */
inline const void *ArmMemberOf(const qz::structs::UnionDescription &union_, const void *structure,
                               QZULong32 tag) {
  const qz::structs::UnionArm *arm = qz::structs::FindArm(union_, tag);
  return arm == nullptr ? nullptr : qz::structs::ArmMember<char>(structure, *arm);
}

/* The bodies of members written by a routine of the member's type, by
 * reference or by pointer, returning a message or nothing. */
template <class T, int (*Write)(DOMDocument &, DOMElement &, const T &)>
int ArmOf(DOMDocument &document, DOMElement &element, const void *member) {
  return Write(document, element, *static_cast<const T *>(member));
}
template <class T, void (*Write)(DOMDocument &, DOMElement &, const T &)>
int ArmOf(DOMDocument &document, DOMElement &element, const void *member) {
  Write(document, element, *static_cast<const T *>(member));
  return 0;
}
template <class T, int (*Write)(DOMDocument &, DOMElement &, const T *)>
int ArmOf(DOMDocument &document, DOMElement &element, const void *member) {
  return Write(document, element, static_cast<const T *>(member));
}

/* The text an arm holds (a member of type char *). */
inline const char *ArmText(const void *member) { return *static_cast<char *const *>(member); }

}  // namespace qz::xml

#endif
