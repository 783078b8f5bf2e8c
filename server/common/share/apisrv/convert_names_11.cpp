/*
 * Names and the lists built of them between versions 11 and 12: 31-byte
 * names against 255-byte access names, 16-byte against 65-byte locale
 * names, the workflow lock of an export, and the group and user lists whose
 * names grew. Lists are rebuilt in new arrays that the destination owns.
 */
#include <cstdlib>
#include <cstring>
#include <string.h>

#include "apisrv/apisrv.h"
#include "apisrv/shared_members.h"
#include "base/qz_alloc.h"

using qz::apisrv::CopyGroupInfo10Same;
using qz::apisrv::CopyUserInfoSame;
using qz::apisrv::CutName;
using qz::apisrv::NoteCut;
using qz::apisrv::Release;
using qz::wire::Proc;

namespace {

// The longest text that fits an old name beside its terminator: 30 bytes for a field of 31. It
// bounds the copies in both directions, because the old field is the narrower one each time.
constexpr size_t kOldName = sizeof(QzNameType) - 1;

/* A zero-filled array of `count` elements; null when it cannot be made. */
template <class T>
T *NewArray(uint32_t count) {
  // The zero fill is relied on below: names are cut into entries that must already be empty, and a
  // list released halfway must find null pointers in the entries not yet filled.
  return static_cast<T *>(qz::Calloc(count, sizeof(T)));
}

}  // namespace

uint32_t V11ToV12QzNameType(const char *source, char *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  // The old length limits the copy even though the destination is wider, since the source field
  // holds no more than that. The result is ignored and no cut is noted.
  CutName(source, destination, kOldName);
  return kConvertOk;
}

uint32_t V12ToV11QzAccessNameType(const char *source, char *destination) {
  // Null pointers count as nothing to do and give kConvertOk here, where the way up answers
  // kConvertNullArgument.
  if (source == nullptr || destination == nullptr) return kConvertOk;
  // CutName returns true when the text did not fit. The note then carries the length that was
  // kept, measured on the destination.
  if (CutName(source, destination, kOldName)) NoteCut("name", std::strlen(destination));
  return kConvertOk;
}

uint32_t V11ToV12QzNameList(const QzNameList *source, QzAccessNameList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzAccessNameList{0, nullptr};
  // A zero count or a null array is a valid empty list. The destination was set to empty just
  // before, so returning here leaves it well formed.
  if (source->QzNameList_len == 0 || source->QzNameList_val == nullptr) return kConvertOk;
  auto *names = NewArray<QzAccessNameType>(source->QzNameList_len);
  if (names == nullptr) return kConvertNoMemoryList;
  for (uint32_t i = 0; i < source->QzNameList_len; ++i) {
    qz::apisrv::CutNameIntoZeroed(source->QzNameList_val[i], names[i], kOldName);
  }
  destination->QzAccessNameList_val = names;
  destination->QzAccessNameList_len = source->QzNameList_len;
  return kConvertOk;
}

uint32_t V12ToV11QzAccessNameList(const QzAccessNameList *source, QzNameList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzNameList{0, nullptr};
  if (source->QzAccessNameList_len == 0 || source->QzAccessNameList_val == nullptr) return kConvertOk;
  auto *names = NewArray<QzNameType>(source->QzAccessNameList_len);
  if (names == nullptr) return kConvertNoMemoryList;
  // Counts the names kept and is also the next slot to fill. With three names of which the second
  // is too long, the first goes to slot 0, the second is tried in slot 1 and wiped, and the third
  // then takes slot 1; the list ends with length 2 in an array made for 3.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < source->QzAccessNameList_len; ++i) {
    /* A name that does not fit whole would name someone else: left out. */
    if (qz::apisrv::CutNameIntoZeroed(source->QzAccessNameList_val[i], names[kept], kOldName)) {
      // The cut beginning of the name is already in the slot. It must be wiped because the next
      // name goes into the same slot and is copied on the assumption that it is zeroed; a shorter
      // name would otherwise be followed by leftovers.
      std::memset(names[kept], 0, sizeof names[kept]);
      NoteCut("name list", 0);
      continue;
    }
    ++kept;
  }
  // If no name fitted, the array is dropped and the destination stays the empty list set above.
  // This still counts as success; the notes are the sole sign of it.
  if (kept == 0) {
    std::free(names);
    return kConvertOk;
  }
  destination->QzNameList_val = names;
  destination->QzNameList_len = kept;
  return kConvertOk;
}

uint32_t V11ToV12QzLocaleType(const char *source, char *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  // The sizes are taken from the types because both parameters are plain pointers, whose sizeof
  // would be that of a pointer.
  std::memset(destination, 0, sizeof(QzLocaleType12));
  // The bound is the old field's width, so a name that fills the field without a terminator is not
  // read past its end. The wider destination still ends in zeros.
  std::memcpy(destination, source, strnlen(source, sizeof(QzLocaleType)));
  return kConvertOk;
}

uint32_t V12ToV11QzLocaleType(const char *source, char *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  std::memset(destination, 0, sizeof(QzLocaleType));
  std::memcpy(destination, source, strnlen(source, sizeof(QzLocaleType)));
  return kConvertOk;
}

uint32_t V11ToV12QzLocaleList(const QzLocaleList *source, QzLocaleList12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzLocaleList12{0, nullptr};
  if (source->QzLocaleList_len == 0 || source->QzLocaleList_val == nullptr) return kConvertOk;
  auto *names = NewArray<QzLocaleType12>(source->QzLocaleList_len);
  if (names == nullptr) return kConvertNoMemoryList;
  for (uint32_t i = 0; i < source->QzLocaleList_len; ++i) {
    // The result can be ignored: both arguments are elements of arrays already checked, so the
    // null test inside cannot fail.
    V11ToV12QzLocaleType(source->QzLocaleList_val[i], names[i]);
  }
  destination->QzLocaleList12_val = names;
  destination->QzLocaleList12_len = source->QzLocaleList_len;
  return kConvertOk;
}

uint32_t V12ToV11QzLocaleList(const QzLocaleList12 *source, QzLocaleList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzLocaleList{0, nullptr};
  if (source->QzLocaleList12_len == 0 || source->QzLocaleList12_val == nullptr) return kConvertOk;
  auto *names = NewArray<QzLocaleType>(source->QzLocaleList12_len);
  if (names == nullptr) return kConvertNoMemoryList;
  for (uint32_t i = 0; i < source->QzLocaleList12_len; ++i) {
    V12ToV11QzLocaleType(source->QzLocaleList12_val[i], names[i]);
  }
  destination->QzLocaleList_val = names;
  // Unlike access names, locale names are not left out when they are too long, so the count is the
  // same and positions match the source.
  destination->QzLocaleList_len = source->QzLocaleList12_len;
  return kConvertOk;
}

uint32_t V11ToV12QzWorkflowLockStruct(const QzWorkflowLockStruct *source, QzWorkflowLockStruct12 *destination) {
  // The copies in both directions take their length from the destination, which is right only
  // while the two keys are equally wide. This check covers the way down too.
  static_assert(sizeof source->lockKey == sizeof destination->lockKey, "both lock keys hold 31 bytes");
  destination->lockType = source->lockType;
  std::memcpy(destination->lockKey, source->lockKey, sizeof destination->lockKey);
  // Ends the key even if the source filled its field to the last byte.
  destination->lockKey[sizeof destination->lockKey - 1] = '\0';
  return kConvertOk;
}

uint32_t V12ToV11QzWorkflowLockStruct(const QzWorkflowLockStruct12 *source, QzWorkflowLockStruct *destination) {
  destination->lockType = source->lockType;
  std::memcpy(destination->lockKey, source->lockKey, sizeof destination->lockKey);
  destination->lockKey[sizeof destination->lockKey - 1] = '\0';
  return kConvertOk;
}

uint32_t V10ToV12QzGroupInfoList(const QzGroupInfoList10 *source, QzGroupInfoList12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzGroupInfoList12{0, nullptr};
  if (source->QzGroupInfoList10_len == 0 || source->QzGroupInfoList10_val == nullptr) return kConvertOk;
  auto *groups = NewArray<QzGroupInfoStruct12>(source->QzGroupInfoList10_len);
  if (groups == nullptr) return kConvertNoMemoryList;
  // Attached before the loop, so that Release on a failure can find the array through the
  // destination.
  destination->QzGroupInfoList12_val = groups;
  for (uint32_t i = 0; i < source->QzGroupInfoList10_len; ++i) {
    const QzGroupInfoStruct10 &in = source->QzGroupInfoList10_val[i];
    QzGroupInfoStruct12 &out = groups[i];
    CopyGroupInfo10Same(in, &out);
    const uint32_t rc = V11ToV12QzNameList(&in.groupName, &out.groupName);
    if (rc != kConvertOk) {
      Release(Proc(xdr_QzGroupInfoList12), destination, sizeof *destination);
      return rc;
    }
    // The count grows only after a group is complete. If group 2 fails, the count is 2, so groups
    // 0 and 1 are released with their names; group 2 has nothing to free, because a failed name
    // list is left empty.
    destination->QzGroupInfoList12_len = i + 1;
  }
  return kConvertOk;
}

uint32_t V12ToV10QzGroupInfoList(const QzGroupInfoList12 *source, QzGroupInfoList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzGroupInfoList10{0, nullptr};
  if (source->QzGroupInfoList12_len == 0 || source->QzGroupInfoList12_val == nullptr) return kConvertOk;
  auto *groups = NewArray<QzGroupInfoStruct10>(source->QzGroupInfoList12_len);
  if (groups == nullptr) return kConvertNoMemoryList;
  destination->QzGroupInfoList10_val = groups;
  for (uint32_t i = 0; i < source->QzGroupInfoList12_len; ++i) {
    const QzGroupInfoStruct12 &in = source->QzGroupInfoList12_val[i];
    QzGroupInfoStruct10 &out = groups[i];
    CopyGroupInfo10Same(in, &out);
    // Names too long for the old layout are left out of the group without failing it, so a group
    // may arrive with fewer names or an empty list.
    const uint32_t rc = V12ToV11QzAccessNameList(&in.groupName, &out.groupName);
    if (rc != kConvertOk) {
      Release(Proc(xdr_QzGroupInfoList10), destination, sizeof *destination);
      return rc;
    }
    destination->QzGroupInfoList10_len = i + 1;
  }
  return kConvertOk;
}

namespace {

/* One user of either direction: the name cut or widened, the e-mail
 * address duplicated. False when memory runs out. */
template <class In, class Out>
bool ConvertUser(const In &in, Out *out, size_t nameBytes) {
  // A user whose name is too long is kept with the name cut, while V12ToV11QzAccessNameList leaves
  // such a name out.
  if (CutName(in.userName, out->userName, nameBytes)) NoteCut("userName", std::strlen(out->userName));
  CopyUserInfoSame(in, out);
  // A user without an address is no failure; the pointer stays null because the array was made
  // zeroed.
  if (in.emailAddr == nullptr) return true;
  out->emailAddr = qz::Strdup(in.emailAddr);
  return out->emailAddr != nullptr;
}

}  // namespace

uint32_t V10ToV12QzUserInfoList(const QzUserInfoList10 *source, QzUserInfoList12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzUserInfoList12{0, nullptr};
  if (source->QzUserInfoList10_len == 0 || source->QzUserInfoList10_val == nullptr) return kConvertOk;
  auto *users = NewArray<QzUserInfoStruct12>(source->QzUserInfoList10_len);
  if (users == nullptr) return kConvertNoMemoryList;
  destination->QzUserInfoList12_val = users;
  for (uint32_t i = 0; i < source->QzUserInfoList10_len; ++i) {
    // Counted before the conversion, unlike the groups above. This is sound because a failed user
    // has a null e-mail pointer, so Release can walk over the entry.
    destination->QzUserInfoList12_len = i + 1;
    if (!ConvertUser(source->QzUserInfoList10_val[i], &users[i], kOldName)) {
      Release(Proc(xdr_QzUserInfoList12), destination, sizeof *destination);
      return kConvertNoMemoryList;
    }
  }
  return kConvertOk;
}

uint32_t V12ToV10QzUserInfoList(const QzUserInfoList12 *source, QzUserInfoList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzUserInfoList10{0, nullptr};
  if (source->QzUserInfoList12_len == 0 || source->QzUserInfoList12_val == nullptr) return kConvertOk;
  auto *users = NewArray<QzUserInfoStruct10>(source->QzUserInfoList12_len);
  if (users == nullptr) return kConvertNoMemoryList;
  destination->QzUserInfoList10_val = users;
  for (uint32_t i = 0; i < source->QzUserInfoList12_len; ++i) {
    destination->QzUserInfoList10_len = i + 1;
    if (!ConvertUser(source->QzUserInfoList12_val[i], &users[i], kOldName)) {
      // Frees the addresses duplicated so far along with the array, since the count set above
      // already includes the user that failed.
      Release(Proc(xdr_QzUserInfoList10), destination, sizeof *destination);
      return kConvertNoMemoryList;
    }
  }
  return kConvertOk;
}
