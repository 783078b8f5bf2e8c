/*
 * Helpers shared by the converters of the older generations: zero-filled
 * arrays, deep copies of values, the notice of a member an older layout
 * cannot carry, and list conversion with release of the converted part.
 * Internal to the converter library.
 */
#ifndef QZ_APISRV_OLD_UTIL_H
#define QZ_APISRV_OLD_UTIL_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "apisrv/apisrv.h"
#include "apisrv/convert_old.h"
#include "base/qz_alloc.h"
#include "wire/wire_codec.h"

namespace qz::apisrv::old {

constexpr size_t kOldNameBytes = sizeof(QzNameType) - 1; /* 30 */

template <class T>
T *NewZeroed(size_t count = 1) {
  return static_cast<T *>(qz::Calloc(count == 0 ? 1 : count, sizeof(T)));
}

template <class T>
void Clear(T *record) {
  std::memset(static_cast<void *>(record), 0, sizeof *record);
}

/* Releases a record through its XDR routine, clears it. */
template <class T>
void ReleaseRecord(XdrBool (*proc)(XdrStream *, T *), T *record) {
  Release(qz::wire::Proc(proc), record, sizeof *record);
}

/* Releases and frees a record allocated on its own. */
template <class T>
void FreeRecord(XdrBool (*proc)(XdrStream *, T *), T *record) {
  if (record == nullptr) return;
  ReleaseRecord(proc, record);
  std::free(record);
}

/* A value deep-copied through its XDR routine; `noMemory` when memory runs
 * out. */
uint32_t CopyValue(const QzValueStruct *source, QzValueStruct *destination, uint32_t noMemory);

/* The deep copies of apisrv.h (CopyQz*) report a failed allocation as 300,
 * which the converters of versions 11 to 14 pass on; every converter here
 * reports a failed allocation as 154, so the codes of those copies pass
 * through this. */
inline uint32_t Memory154(uint32_t rc) { return rc == kConvertNoMemory ? kConvertNoMemoryList : rc; }

/* A text duplicated when set (null stays null); false when memory ran out. */
bool DupText(const char *source, char **destination);

/* Notes a member that the destination layout cannot carry. */
inline void NoteLoss(const char *member) { NoteCut(member, 0); }

/* A name of the destination width: widened, or cut to 30 bytes of whole
 * characters (the cut noted under `member`). */
template <size_t N>
void Name(const char *source, char (&destination)[N], const char *member) {
  static_assert(N == sizeof(QzNameType) || N == sizeof(QzNameType8), "a name of either width");
  if constexpr (N == sizeof(QzNameType8)) {
    (void)member;
    V1ToV8NameType(source, destination);
  } else if (CutName(source, destination, kOldNameBytes)) {
    NoteCut(member, std::strlen(destination));
  }
}

/* A qualifier tree of the destination layout. */
inline uint32_t Qualifier(const QzQualifierStruct &s, QzQualifierStruct8 *d) { return V1ToV8QualifierStruct(&s, d); }
inline uint32_t Qualifier(const QzQualifierStruct8 &s, QzQualifierStruct *d) { return V8ToV1QualifierStruct(&s, d); }

/* A fixed text array copied and terminated. */
template <size_t N>
void CopyFixed(const char (&source)[N], char (&destination)[N]) {
  std::memcpy(destination, source, N);
  destination[N - 1] = '\0';
}

/* What a narrowed list does with a name that does not fit whole: leave it
 * out (a list of objects, where a shortened name would name another) or
 * cut it at a whole character (a list whose positions are values). */
enum class NameFit { kLeaveOut, kCut };
/* Counted texts narrowed to 31-byte names, leaving out (and noting under
 * `member`) those that do not fit whole. */
uint32_t NarrowTexts(const QzTextStringList *source, QzNameList *destination, const char *member);
/* The same for 255-byte names. */
uint32_t NarrowNames8(const QzNameList8 *source, QzNameList *destination, const char *member,
                      NameFit fit = NameFit::kLeaveOut);

/* Checks both arguments, then converts. */
template <class S, class D, class Convert>
uint32_t Checked(const S *source, D *destination, Convert convert) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return convert(*source, destination);
}

/* Converts a counted list element by element into one new zero-filled
 * array; on failure releases the converted elements with `release` and
 * leaves the destination empty. An empty source gives an empty list. */
template <class SrcElem, class DstElem, class Convert, class ReleaseElem>
uint32_t ConvertList(uint32_t count, const SrcElem *items, uint32_t *outCount, DstElem **outItems,
                     Convert convert, ReleaseElem release, uint32_t noMemory = kConvertNoMemoryList) {
  *outCount = 0;
  *outItems = nullptr;
  if (count == 0 || items == nullptr) return kConvertOk;
  DstElem *array = NewZeroed<DstElem>(count);
  if (array == nullptr) return noMemory;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = convert(&items[i], &array[i]);
    if (rc != kConvertOk) {
      for (uint32_t j = 0; j < i; ++j) release(&array[j]);
      std::free(array);
      return rc;
    }
  }
  *outCount = count;
  *outItems = array;
  return kConvertOk;
}

}  // namespace qz::apisrv::old

#endif
