/*
 * Result lists of the older generations: entry lists between layout 4 and
 * version 8, user information between layouts 3, 8 and 10, group
 * information between the first layout and version 10. Each destination
 * owns what it holds (entry ids, descriptions, e-mail addresses and group
 * names are its own copies), so the source is never changed. A short
 * description going down is cut to 128 bytes of whole characters.
 */
#include "apisrv/old_util.h"
#include "apisrv/shared_members.h"

using namespace qz::apisrv::old;
using qz::apisrv::CopyGroupInfoSame;
using qz::apisrv::CopyUserInfoSame;
using qz::apisrv::CutText;

namespace {

// Converts single records and lists through a few templates, with the pair of types choosing the
// layouts. Entry, User and Group clear the destination, copy the plain members, then make the
// owned copies and clear again if memory runs out. The public functions add the null checks and
// pass the conversion on, and the list forms pair it with a routine that releases one converted
// element. A new owned member therefore needs matching changes in the conversion's failure path
// and in the release routine.
constexpr size_t kOldShortDescription = 128;
// Compared with groupId when Group fills in the category.
constexpr QzInternalId kPublicGroup = 7;

// Returns false only when memory runs out. A null array with a nonzero count is taken as empty and
// succeeds.
bool CopyIds(const QzEntryIdList &s, QzEntryIdList *d) {
  *d = QzEntryIdList{0, nullptr};
  if (s.QzEntryIdList_len == 0 || s.QzEntryIdList_val == nullptr) return true;
  d->QzEntryIdList_val = static_cast<QzEntryIdType *>(qz::MemDup(s.QzEntryIdList_val,
                                                                 s.QzEntryIdList_len * sizeof(QzEntryIdType)));
  if (d->QzEntryIdList_val == nullptr) return false;
  // Set only once the array exists, so a failed copy never leaves a count without entries behind
  // it.
  d->QzEntryIdList_len = s.QzEntryIdList_len;
  return true;
}

template <class S, class D>
uint32_t Entry(const S &s, D *d, bool down) {
  Clear(d);
  bool ok = CopyIds(s.entryId, &d->entryId);
  // A null description is skipped and stays unset, which is not an error.
  if (ok && s.shortDesc != nullptr) {
    ok = down ? CutText(s.shortDesc, &d->shortDesc, kOldShortDescription, "short description") == kConvertOk
              : DupText(s.shortDesc, &d->shortDesc);
  }
  // Either allocation may have succeeded before the other failed, so both are freed. This relies
  // on the first Clear having left the description null, as freeing null does nothing.
  if (!ok) {
    std::free(d->entryId.QzEntryIdList_val);
    std::free(d->shortDesc);
    Clear(d);
    return kConvertNoMemoryList;
  }
  return kConvertOk;
}
// EntryUp and EntryDown fix the direction flag, so that they fit the two-argument form Checked
// calls.
uint32_t EntryUp(const QzEntryListStruct4 &s, QzEntryListStruct8 *d) { return Entry(s, d, false); }
uint32_t EntryDown(const QzEntryListStruct8 &s, QzEntryListStruct4 *d) { return Entry(s, d, true); }

// Needs no direction flag, since both ways do the same work. The address is the only separate
// allocation made here and comes last, so a failure has nothing to free and clearing is enough.
template <class S, class D>
uint32_t User(const S &s, D *d) {
  Clear(d);
  CopyFixed(s.userName, d->userName);
  CopyUserInfoSame(s, d);
  if (!DupText(s.emailAddr, &d->emailAddr)) {
    Clear(d);
    return kConvertNoMemoryList;
  }
  return kConvertOk;
}
// Frees the one member User allocates; the clearing keeps a stale pointer from being freed twice.
template <class T>
void ReleaseUser(T *u) {
  std::free(u->emailAddr);
  Clear(u);
}

template <class S, class D>
uint32_t Group(const S &s, D *d, bool up) {
  Clear(d);
  CopyGroupInfoSame(s, d);
  if (up) {
    // `up` is known only at run time, so the type test is what keeps this assignment from being
    // compiled for the older record. Group 7 gets category 1, and group 8 gets 0.
    if constexpr (std::is_same<D, QzGroupInfoStruct10>::value) {
      d->groupCategory = s.groupId == kPublicGroup ? 1 : 0;
    }
  }
  const uint32_t rc = Memory154(CopyQzNameList(&d->groupName, &s.groupName));
  // The plain members are already filled in when the name copy fails, so they are wiped rather
  // than left as a partial record.
  if (rc != kConvertOk) Clear(d);
  return rc;
}
// Releases the name array that Group copied, then clears the record that pointed to it.
template <class T>
void ReleaseGroup(T *g) {
  std::free(g->groupName.QzNameList_val);
  Clear(g);
}

template <class S, class D> uint32_t UserOf(const S &s, D *d) { return User(s, d); }

}  // namespace

uint32_t V4ToV8EntryListStruct(const QzEntryListStruct4 *source, QzEntryListStruct8 *destination) {
  return Checked(source, destination, EntryUp);
}
uint32_t V8ToV4EntryListStruct(const QzEntryListStruct8 *source, QzEntryListStruct4 *destination) {
  return Checked(source, destination, EntryDown);
}
// The null check comes before the call because the arguments already read the source and take
// member addresses in the destination.
uint32_t V4ToV8EntryListList(const QzEntryListList4 *source, QzEntryListList8 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzEntryListList4_len, source->QzEntryListList4_val, &destination->QzEntryListList8_len,
                     &destination->QzEntryListList8_val,
                     [](const QzEntryListStruct4 *s, QzEntryListStruct8 *d) { return EntryUp(*s, d); },
                     [](QzEntryListStruct8 *d) { ReleaseRecord(xdr_QzEntryListStruct8, d); });
}
// Each description is cut on its own, so one long text does not fail the list.
uint32_t V8ToV4EntryListList(const QzEntryListList8 *source, QzEntryListList4 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzEntryListList8_len, source->QzEntryListList8_val, &destination->QzEntryListList4_len,
                     &destination->QzEntryListList4_val,
                     [](const QzEntryListStruct8 *s, QzEntryListStruct4 *d) { return EntryDown(*s, d); },
                     [](QzEntryListStruct4 *d) { ReleaseRecord(xdr_QzEntryListStruct4, d); });
}

uint32_t V3ToV8UserInfoStruct(const QzUserInfoStruct3 *source, QzUserInfoStruct8 *destination) {
  return Checked(source, destination, UserOf<QzUserInfoStruct3, QzUserInfoStruct8>);
}
uint32_t V8ToV3UserInfoStruct(const QzUserInfoStruct8 *source, QzUserInfoStruct3 *destination) {
  return Checked(source, destination, UserOf<QzUserInfoStruct8, QzUserInfoStruct3>);
}

// Length and array members are formed by pasting onto the list type's name, so From and To must be
// the exact type names and not aliases.
#define QZ_APISRV_USER_LIST(Name, From, To, Elem, ElemTo)                                               \
  uint32_t Name(const From *source, To *destination) {                                                   \
    if (source == nullptr || destination == nullptr) return kConvertNullArgument;                        \
    return ConvertList(source->From##_len, source->From##_val, &destination->To##_len,                   \
                       &destination->To##_val, [](const Elem *s, ElemTo *d) { return User(*s, d); },     \
                       [](ElemTo *d) { ReleaseUser(d); });                                               \
  }
QZ_APISRV_USER_LIST(V3ToV8UserInfoList, QzUserInfoList3, QzUserInfoList8, QzUserInfoStruct3, QzUserInfoStruct8)
QZ_APISRV_USER_LIST(V8ToV3UserInfoList, QzUserInfoList8, QzUserInfoList3, QzUserInfoStruct8, QzUserInfoStruct3)
QZ_APISRV_USER_LIST(V8ToV10QzUserInfoList, QzUserInfoList8, QzUserInfoList10, QzUserInfoStruct8,
                    QzUserInfoStruct10)
QZ_APISRV_USER_LIST(V10ToV8QzUserInfoList, QzUserInfoList10, QzUserInfoList8, QzUserInfoStruct10,
                    QzUserInfoStruct8)
#undef QZ_APISRV_USER_LIST

uint32_t V1ToV10QzGroupInfoList(const QzGroupInfoList *source, QzGroupInfoList10 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzGroupInfoList_len, source->QzGroupInfoList_val, &destination->QzGroupInfoList10_len,
                     &destination->QzGroupInfoList10_val,
                     [](const QzGroupInfoStruct *s, QzGroupInfoStruct10 *d) { return Group(*s, d, true); },
                     [](QzGroupInfoStruct10 *d) { ReleaseGroup(d); });
}
// Passes false for the direction, so no category is worked out from the group id.
uint32_t V10ToV1QzGroupInfoList(const QzGroupInfoList10 *source, QzGroupInfoList *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  return ConvertList(source->QzGroupInfoList10_len, source->QzGroupInfoList10_val, &destination->QzGroupInfoList_len,
                     &destination->QzGroupInfoList_val,
                     [](const QzGroupInfoStruct10 *s, QzGroupInfoStruct *d) { return Group(*s, d, false); },
                     [](QzGroupInfoStruct *d) { ReleaseGroup(d); });
}
