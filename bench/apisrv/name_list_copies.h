/*
 * The lists and the reference copies of the name-list benchmark and of its
 * fixed-iteration counter: a hand copy of each list (a zero-filled array
 * and a strcpy per name, what any copy costs) and the former converters
 * (the out-of-line CutName per name, which also fills each tail that the
 * zero-filled array already has).
 */
#ifndef QZ_BENCH_NAME_LIST_COPIES_H
#define QZ_BENCH_NAME_LIST_COPIES_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "apisrv/apisrv.h"

namespace namebench {

/* Names of 8 to 20 bytes, as user and owner names go. */
template <class List, class Name>
List MakeList(uint32_t count) {
  auto *names = static_cast<Name *>(std::calloc(count, sizeof(Name)));
  for (uint32_t i = 0; i < count; ++i) {
    std::snprintf(names[i], sizeof names[i], "%.*s%u", static_cast<int>(4 + i % 13), "user.of.the.form", i);
  }
  return List{count, names};
}

inline QzNameList OldNames(uint32_t count) { return MakeList<QzNameList, QzNameType>(count); }
inline QzAccessNameList NewNames(uint32_t count) { return MakeList<QzAccessNameList, QzAccessNameType>(count); }

inline uint32_t FormerUp(const QzNameList *source, QzAccessNameList *destination) {
  auto *names = static_cast<QzAccessNameType *>(std::calloc(source->QzNameList_len, sizeof(QzAccessNameType)));
  if (names == nullptr) return 300;
  for (uint32_t i = 0; i < source->QzNameList_len; ++i) {
    qz::apisrv::CutName(source->QzNameList_val[i], names[i], sizeof(QzNameType) - 1);
  }
  *destination = QzAccessNameList{source->QzNameList_len, names};
  return 0;
}

inline uint32_t FormerDown(const QzAccessNameList *source, QzNameList *destination) {
  auto *names = static_cast<QzNameType *>(std::calloc(source->QzAccessNameList_len, sizeof(QzNameType)));
  if (names == nullptr) return 300;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < source->QzAccessNameList_len; ++i) {
    if (qz::apisrv::CutName(source->QzAccessNameList_val[i], names[kept], sizeof(QzNameType) - 1)) {
      std::memset(names[kept], 0, sizeof names[kept]);
      continue;
    }
    ++kept;
  }
  *destination = QzNameList{kept, names};
  return 0;
}

inline uint32_t HandUp(const QzNameList *source, QzAccessNameList *destination) {
  auto *names = static_cast<QzAccessNameType *>(std::calloc(source->QzNameList_len, sizeof(QzAccessNameType)));
  if (names == nullptr) return 300;
  for (uint32_t i = 0; i < source->QzNameList_len; ++i) std::strcpy(names[i], source->QzNameList_val[i]);
  *destination = QzAccessNameList{source->QzNameList_len, names};
  return 0;
}

inline uint32_t HandDown(const QzAccessNameList *source, QzNameList *destination) {
  auto *names = static_cast<QzNameType *>(std::calloc(source->QzAccessNameList_len, sizeof(QzNameType)));
  if (names == nullptr) return 300;
  for (uint32_t i = 0; i < source->QzAccessNameList_len; ++i) std::strcpy(names[i], source->QzAccessNameList_val[i]);
  *destination = QzNameList{source->QzAccessNameList_len, names};
  return 0;
}

}  // namespace namebench

#endif
