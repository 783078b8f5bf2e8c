/*
 * Element i of a counted list of the client library: the address of the
 * element, or null when the list did not come back (no array) or is
 * shorter. The natives read the parallel result lists of the multiple-
 * object calls through it.
 */
#ifndef QZ_JNI_OBJECTS_LIST_ITEMS_H
#define QZ_JNI_OBJECTS_LIST_ITEMS_H

#include "qzapi.h"

namespace qzjni {

template <class List, class Element>
const Element *ListItem(const List &list, Element *List::*items, QZULong32 i) {
  const Element *array = list.*items;
  return array != nullptr && i < list.numItems ? &array[i] : nullptr;
}

}  // namespace qzjni

#endif
