/*
 * The seven kinds of a bulk-entry item (create, set, delete, merge and the
 * three XML operations) between two generations of the bulk records: one
 * table per pair of generations, a row per kind naming the converters of
 * the kind's request and reply both ways, and one walk that converts a list
 * of items by the rows. A kind the table does not know leaves its item
 * holding only its type.
 */
#ifndef QZ_APISRV_BULK_KINDS_H
#define QZ_APISRV_BULK_KINDS_H

#include <cstddef>
#include <cstdint>

#include "apisrv/apisrv.h"
#include "base/qz_alloc.h"

namespace qz::apisrv::bulk {

/* One converter of a row: the kind's member of the source item's union to
 * that of the destination's. */
using Step = uint32_t (*)(const void *source, void *destination);

template <class>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
  using Class = C;
};

/* The step that runs `Convert` on member `From` of the source union and
 * member `To` of the destination union (the compiler checks the
 * converter's records against the members). */
template <auto From, auto To, auto Convert>
uint32_t Member(const void *source, void *destination) {
  using S = typename MemberOf<decltype(From)>::Class;
  using D = typename MemberOf<decltype(To)>::Class;
  return Convert(&(static_cast<const S *>(source)->*From), &(static_cast<D *>(destination)->*To));
}

/* A kind: its type and its four steps, named from the newer generation
 * ("down" to the older one). */
struct Kind {
  uint32_t type;
  Step requestDown;
  Step requestUp;
  Step replyDown;
  Step replyUp;
};

/* Converts `count` items into a new zeroed array, each by the step of its
 * kind's row. Stops at the first item that fails; the items after it stay
 * zero-filled and the list keeps the source's count, so the release of the
 * destination sees every item. `InU` and `OutU` name the items' unions. */
template <auto InU, auto OutU, class In, class Out, size_t N>
uint32_t Walk(const Kind (&kinds)[N], Step Kind::*step, uint32_t count, const In *items, uint32_t *outCount,
              Out **outItems) {
  *outCount = 0;
  *outItems = nullptr;
  if (count == 0 || items == nullptr) return kConvertOk;
  auto *array = static_cast<Out *>(qz::Calloc(count, sizeof(Out)));
  if (array == nullptr) return kConvertNoMemory;
  *outItems = array;
  *outCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    array[i].entryCallType = items[i].entryCallType;
    for (const Kind &kind : kinds) {
      if (kind.type != items[i].entryCallType) continue;
      const uint32_t rc = (kind.*step)(&(items[i].*InU), &(array[i].*OutU));
      if (rc != kConvertOk) return rc;
      break;
    }
  }
  return kConvertOk;
}

}  // namespace qz::apisrv::bulk

#endif
