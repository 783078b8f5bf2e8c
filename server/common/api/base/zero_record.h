/*
 * Whole-record zeroing for the API's plain records that hold a union.
 *
 * `record = T{}` initialises only a union's first member, so the bytes of
 * a wider member (a pointer after a 4-byte number) may keep what was there
 * before and be copied along; a later free then sees a stale pointer.
 * These helpers clear every byte of the record instead.
 */
#ifndef QZ_BASE_ZERO_RECORD_H
#define QZ_BASE_ZERO_RECORD_H

#include <cstring>
#include <type_traits>

namespace qz {

template <class T>
void ZeroRecord(T *record) {
  static_assert(std::is_trivially_copyable<T>::value, "only plain records are zeroed bytewise");
  std::memset(static_cast<void *>(record), 0, sizeof *record);
}

template <class T>
T ZeroedRecord() {
  T record;
  ZeroRecord(&record);
  return record;
}

}  // namespace qz

#endif
