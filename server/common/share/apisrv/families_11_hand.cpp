/*
 * The families between versions 11 and 12 that change more than their
 * control record: owner, user and group texts cut to 31 bytes on the way
 * down, names widened on the way up, rebuilt lists (groups, users, limits,
 * form definitions, name lists), the workflow lock and the operations and
 * results of a bulk-entry call. Everything not named here is shared with
 * the source; what is rebuilt belongs to the destination and is released
 * by the family's release routines.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string.h>
#include <type_traits>

#include "apisrv/apisrv.h"
#include "apisrv/body_11.h"
#include "apisrv/hand_11.h"
#include "base/member_rows.h"
#include "base/qz_alloc.h"

namespace qz::apisrv {

namespace {

using qz::wire::Proc;

// Limits in this file count bytes of text without the terminating zero. The same number also
// serves going up for the password rule in kCreateUserUp, so raising it changes both directions.
constexpr size_t kOldText = 31;   /* bytes of text of a version-11 request text */
// Applies on the way up to owner, user, group and alias texts, which are given as pointers.
// Fixed-size name arrays take kOldName or the QzNameType converters instead.
constexpr size_t kNewText = 255;  /* of a version-12 one */
// One less than the array type, which leaves a byte for the terminating zero. It follows
// QzNameType, so resizing that type moves every cut that uses it.
constexpr size_t kOldName = sizeof(QzNameType) - 1;

/* Members copied unchanged, by record (either direction; In and Out are
 * the two layouts). */
#define QZ_ROW(m) QZ_SAME_MEMBER(In, Out, m)
// One table serves both directions, because the layouts are template arguments: swapping In and
// Out gives the reverse copy. userName is left out on purpose, since its size differs and each
// converter handles it on its own.
template <class In, class Out>
constexpr SameMember kGroupRows[] = {QZ_ROW(password)};
template <class In, class Out>
constexpr SameMember kRoleRows[] = {QZ_ROW(applicationName), QZ_ROW(password)};
template <class In, class Out>
constexpr SameMember kReleaseUserRows[] = {QZ_ROW(cacheId)};
// The counts and pointers are copied as they stand, so label, description, help text and diary in
// the destination point at the source's memory. The source has to outlive the converted reply, and
// the reply's release must not free them. The control record, owner and lastChanged are missing
// here because ContainerUp and ContainerDown convert them.
template <class In, class Out>
constexpr SameMember kContainerRows[] = {
    QZ_ROW(groupList),       QZ_ROW(admingrpList),    QZ_ROW(ownerObjList), QZ_ROW(label_len),
    QZ_ROW(label_val),       QZ_ROW(description_len), QZ_ROW(description_val), QZ_ROW(type),
    QZ_ROW(references),      QZ_ROW(helpText_len),    QZ_ROW(helpText_val), QZ_ROW(timestamp),
    QZ_ROW(changeDiary_len), QZ_ROW(changeDiary_val), QZ_ROW(objPropList),  QZ_ROW(status)};
#undef QZ_ROW

/* Cuts a fixed name into a shorter one, reporting a cut. */
void CutNamed(const char *source, char *destination, size_t n, const char *member) {
  // The length is read from the destination after the cut, so the note carries the number of bytes
  // kept and not the length of the source name. A name that fits leaves no note.
  if (CutName(source, destination, n)) NoteCut(member, std::strlen(destination));
}

// Takes the address of the pointer so that it can be set to null, which makes a second release of
// the same record harmless. The text must come from the malloc family and, when wiping is asked
// for, end in a zero byte.
void FreeText(char **text, bool wipe = false) {
  // A plain memset just before free may be dropped by the optimiser as a dead store;
  // explicit_bzero is not. Only the bytes up to the terminating zero are cleared.
  if (*text != nullptr && wipe) explicit_bzero(*text, std::strlen(*text));
  // free accepts null, so a text that was not made needs no test here.
  std::free(*text);
  *text = nullptr;
}

// Gives the release routines, which all take void * to fit one function type, their record type
// back. Nothing checks the cast: a routine must be called with a record of the layout it was
// written for.
template <class R>
R *As(void *record) {
  return static_cast<R *>(record);
}

/* ---- owner texts of container requests ---- */

template <class R11, class R12>
uint32_t OwnerDown(const R12 *source, R11 *destination) {
  char *room = destination->owner; /* a buffer the caller gave, else null */
  // The caller's buffer is saved before this step and put back after it, so that CutText is given
  // that buffer, or null, and not whatever the body copy left in owner.
  Body<R11, R12>::Down(source, destination);
  destination->owner = room;
  // If this fails, owner already holds the caller's buffer or null again. A release after the
  // failure therefore does not free the text of the source.
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  /* Cut to what the server keeps of it (a 31-byte name), not to the 31
   * bytes the request could carry. */
  return CutText(source->owner, &destination->owner, kOldName, "owner");
}
// The reverse of OwnerDown, with the same saving of the caller's buffer. destination->owner is
// read before anything is written, so the caller must set it beforehand: to null to have a text
// made, or to its own buffer.
template <class R11, class R12>
uint32_t OwnerUp(const R11 *source, R12 *destination) {
  char *room = destination->owner;
  Body<R11, R12>::Up(source, destination);
  destination->owner = room;
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  // The limit is the 255 bytes of the newer layout, far above the 31 an old request text carries,
  // so an owner of ordinary length goes up whole.
  return CutText(source->owner, &destination->owner, kNewText, "owner");
}
// Frees only what the conversion made: the control record's parts and the owner text. The other
// members are shared with the source and are left alone. The owner is not wiped, since it is no
// secret like a password.
template <class R>
void ReleaseOwner11(void *record) {
  ReleaseControl11(record);
  FreeText(&As<R>(record)->owner);
}
// Counterpart for the result of OwnerUp. It differs only in the control routine, which must match
// the layout of the record.
template <class R>
void ReleaseOwner12(void *record) {
  ReleaseControl12(record);
  FreeText(&As<R>(record)->owner);
}

/* ---- export: the workflow lock ---- */

uint32_t ExportDown(const QzExport12In *source, QzExport11In *destination) {
  // The body goes first, so that the two converters after it have the last word on control and
  // lockInfo.
  Body<QzExport11In, QzExport12In>::Down(source, destination);
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  // The table row for Export releases only the control record. The converted lock must therefore
  // own no memory of its own, or that memory would be lost.
  return V12ToV11QzWorkflowLockStruct(&source->lockInfo, &destination->lockInfo);
}
// Same three steps as ExportDown in the other direction. A failing control record ends the call
// before the lock is touched.
uint32_t ExportUp(const QzExport11In *source, QzExport12In *destination) {
  Body<QzExport11In, QzExport12In>::Up(source, destination);
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToV12QzWorkflowLockStruct(&source->lockInfo, &destination->lockInfo);
}

/* ---- requests naming a user ---- */

uint32_t GroupDown(const QzGetListGroup12In *source, QzGetListGroup11In *destination) {
  // The source layout is named first in the table's arguments. With the two swapped, the offsets
  // would belong to the wrong records.
  CopySameMembers(source, destination, kGroupRows<QzGetListGroup12In, QzGetListGroup11In>);
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  // A user name that is too long does not fail the request: it is shortened, the cut is noted
  // under this member's name, and the call still returns success.
  CutNamed(source->userName, destination->userName, kOldName, "userName");
  return kConvertOk;
}
// Going up, the name moves into a larger field, so no cut is noted here. The name converter's own
// result becomes the result of the call.
uint32_t GroupUp(const QzGetListGroup11In *source, QzGetListGroup12In *destination) {
  CopySameMembers(source, destination, kGroupRows<QzGetListGroup11In, QzGetListGroup12In>);
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToV12QzNameType(source->userName, destination->userName);
}
// Works like GroupDown, with applicationName copied next to the password. Both are shared with the
// source as they stand, and only userName can be cut.
uint32_t RoleDown(const QzGetListRole12In *source, QzGetListRole11In *destination) {
  CopySameMembers(source, destination, kRoleRows<QzGetListRole12In, QzGetListRole11In>);
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  CutNamed(source->userName, destination->userName, kOldName, "userName");
  return kConvertOk;
}
// The tables and converters are those of RoleDown turned round. On a control failure userName is
// not written, so the destination must not be used then.
uint32_t RoleUp(const QzGetListRole11In *source, QzGetListRole12In *destination) {
  CopySameMembers(source, destination, kRoleRows<QzGetListRole11In, QzGetListRole12In>);
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToV12QzNameType(source->userName, destination->userName);
}
// Only cacheId is copied unchanged. As in the other requests naming a user, the cut comes after
// the control record, so a request that fails there leaves no note about its name.
uint32_t ReleaseUserDown(const QzReleaseCurrentUser12In *source, QzReleaseCurrentUser11In *destination) {
  CopySameMembers(source, destination, kReleaseUserRows<QzReleaseCurrentUser12In, QzReleaseCurrentUser11In>);
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  CutNamed(source->userName, destination->userName, kOldName, "userName");
  return kConvertOk;
}
// The record owns nothing besides its control record: userName is a fixed array inside it. That is
// why its table row needs no release routine of its own.
uint32_t ReleaseUserUp(const QzReleaseCurrentUser11In *source, QzReleaseCurrentUser12In *destination) {
  CopySameMembers(source, destination, kReleaseUserRows<QzReleaseCurrentUser11In, QzReleaseCurrentUser12In>);
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToV12QzNameType(source->userName, destination->userName);
}

/* ---- external field candidates: the form definition ---- */

uint32_t CandidatesDown(const QzGetMultipleExtFieldCandidates12In *source,
                        QzGetMultipleExtFieldCandidates11In *destination) {
  // There is no body copy, because the control record and the schema are both converted in full.
  // The schema is not cleared first: if this step fails, it still holds what the caller left in
  // it.
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  // The version-11 request carries the schema in its version-8 layout, hence the different number
  // in the converter's name. ReleaseCandidates11 has to use the XDR procedure of that same layout.
  return V12ToV8QzCompoundSchema(&source->schema, &destination->schema);
}
// Builds a version-12 schema that belongs to the destination; nothing of it may be freed through
// the source. ReleaseCandidates12 gives it back.
uint32_t CandidatesUp(const QzGetMultipleExtFieldCandidates11In *source,
                      QzGetMultipleExtFieldCandidates12In *destination) {
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V8ToV12QzCompoundSchema(&source->schema, &destination->schema);
}
// The schema was rebuilt as a whole, so it is released by walking it with its XDR procedure
// instead of freeing single members.
void ReleaseCandidates11(void *record) {
  ReleaseControl11(record);
  auto *r = As<QzGetMultipleExtFieldCandidates11In>(record);
  Release(Proc(xdr_QzCompoundSchema8), &r->schema, sizeof r->schema);
}
// The procedure must be the version-12 one here. Walking this schema with the version-8 procedure
// would read the pointers at the wrong places.
void ReleaseCandidates12(void *record) {
  ReleaseControl12(record);
  auto *r = As<QzGetMultipleExtFieldCandidates12In>(record);
  Release(Proc(xdr_QzCompoundSchema12), &r->schema, sizeof r->schema);
}

/* ---- headerless user and group requests ---- */

/* The record copied whole, then each named text made in the destination
 * (in a buffer the caller gave, else a new one). */
struct TextRule {
  // Distance in bytes from the start of the record to a char * member. Texts applies it to source
  // and destination alike.
  size_t offset;
  // Longest text allowed in the destination, without the terminating zero. It depends on the
  // direction, which is why each family has one table for down and one for up.
  size_t bytes;
  // Name passed to CutText for reporting. It points at a string literal made by QZ_TEXT, so it
  // needs no release.
  const char *member;
};
// Since these requests have no control record, a copy of the bytes plus new texts is the whole
// conversion. The layouts are used only for their size; where the texts sit comes from the rules.
template <class R11, class R12>
uint32_t Texts(const void *source, void *destination, const TextRule *rules, size_t count) {
  static_assert(sizeof(R11) == sizeof(R12), "the headerless records share their layout");
  // One slot for each rule, so a table may hold at most four; the longest here, for creating a
  // user, has three. A longer table needs a larger array.
  char *rooms[4] = {};
  // The caller's buffers have to be read before the whole-record copy below overwrites them with
  // the source's pointers. Each member must therefore be null or a valid buffer when the call
  // starts.
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(&rooms[i], static_cast<char *>(destination) + rules[i].offset, sizeof(char *));
  }
  std::memcpy(destination, source, sizeof(R11));
  // All the buffers are put back before the first text is made, not one by one in the loop below.
  // If the second text fails, the third member then holds the caller's buffer or null and not the
  // source's text, which a release would otherwise wipe and free.
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(static_cast<char *>(destination) + rules[i].offset, &rooms[i], sizeof(char *));
  }
  // Worked example for creating a user, going down: a 40-byte user becomes 31 bytes, a 10-byte
  // password is kept whole, and authAliasName is held to 31. Going up, user and authAliasName may
  // take 255 bytes and the password still 31.
  for (size_t i = 0; i < count; ++i) {
    const char *text;
    std::memcpy(&text, static_cast<const char *>(source) + rules[i].offset, sizeof text);
    auto **to = reinterpret_cast<char **>(static_cast<char *>(destination) + rules[i].offset);
    const uint32_t rc = CutText(text, to, rules[i].bytes, rules[i].member);
    // Texts made before the failure stay in the destination. The caller gets rid of them with the
    // family's release routine.
    if (rc != kConvertOk) return rc;
  }
  return kConvertOk;
}
// Must be given the rules of the layout the record has. Each text is wiped before it is freed
// because the create-user request carries a password; the other families take the same path and
// are wiped too.
void ReleaseTexts(void *record, const TextRule *rules, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    auto **text = reinterpret_cast<char **>(static_cast<char *>(record) + rules[i].offset);
    FreeText(text, true);
  }
}

// Takes the offset from the record type and turns the member's name into the text used in reports,
// so the two cannot drift apart.
#define QZ_TEXT(R, m, n) TextRule{offsetof(R, m), n, #m}
// The tables for going down take their offsets from the older record. That record is the
// destination of Down, so the same table also drives its release.
const TextRule kCreateUserDown[] = {QZ_TEXT(QzCreateUser10In, user, kOldText),
                                    QZ_TEXT(QzCreateUser10In, password, kOldText),
                                    QZ_TEXT(QzCreateUser10In, authAliasName, kOldText)};
// The password keeps the 31-byte limit in both directions, while user and authAliasName widen to
// 255.
const TextRule kCreateUserUp[] = {QZ_TEXT(QzCreateUser12In, user, kNewText),
                                  QZ_TEXT(QzCreateUser12In, password, kOldText),
                                  QZ_TEXT(QzCreateUser12In, authAliasName, kNewText)};
const TextRule kDeleteUserDown[] = {QZ_TEXT(QzDeleteUser2In, user, kOldText)};
const TextRule kDeleteUserUp[] = {QZ_TEXT(QzDeleteUser12In, user, kNewText)};
const TextRule kCreateGroupDown[] = {QZ_TEXT(QzCreateGroup10In, group, kOldText)};
const TextRule kCreateGroupUp[] = {QZ_TEXT(QzCreateGroup12In, group, kNewText)};
const TextRule kDeleteGroupDown[] = {QZ_TEXT(QzDeleteGroup2In, group, kOldText)};
const TextRule kDeleteGroupUp[] = {QZ_TEXT(QzDeleteGroup12In, group, kNewText)};
#undef QZ_TEXT
// A rule has a single offset for both records. If a member moved in just one of them, Texts would
// take some other bytes for a pointer.
static_assert(offsetof(QzCreateUser10In, authAliasName) == offsetof(QzCreateUser12In, authAliasName) &&
                  offsetof(QzDeleteUser2In, user) == offsetof(QzDeleteUser12In, user) &&
                  offsetof(QzCreateGroup10In, group) == offsetof(QzCreateGroup12In, group) &&
                  offsetof(QzDeleteGroup2In, group) == offsetof(QzDeleteGroup12In, group),
              "the texts sit at the same place in both layouts");

// Takes the array by reference, so the length is known when compiling and handing it a plain
// pointer is an error instead of a wrong count.
template <size_t N>
constexpr size_t Count(const TextRule (&)[N]) {
  return N;
}
// Makes four functions from two tables. Release11 uses the down rules because a version-11 record
// is what Down produces; Release12 uses the up rules for the same reason.
#define QZ_TEXT_FAMILY(Name, R11, R12, downRules, upRules)                                              \
  uint32_t Name##Down(const R12 *source, R11 *destination) {                                          \
    return Texts<R11, R12>(source, destination, downRules, Count(downRules));                          \
  }                                                                                                    \
  uint32_t Name##Up(const R11 *source, R12 *destination) {                                            \
    return Texts<R11, R12>(source, destination, upRules, Count(upRules));                              \
  }                                                                                                    \
  void Name##Release11(void *record) { ReleaseTexts(record, downRules, Count(downRules)); }             \
  void Name##Release12(void *record) { ReleaseTexts(record, upRules, Count(upRules)); }
// The names made here, such as CreateUserDown and CreateUserRelease11, are used by the family
// table and by the exported pairs at the end, so renaming a family means changing those lines too.
QZ_TEXT_FAMILY(CreateUser, QzCreateUser10In, QzCreateUser12In, kCreateUserDown, kCreateUserUp)
QZ_TEXT_FAMILY(DeleteUser, QzDeleteUser2In, QzDeleteUser12In, kDeleteUserDown, kDeleteUserUp)
QZ_TEXT_FAMILY(CreateGroup, QzCreateGroup10In, QzCreateGroup12In, kCreateGroupDown, kCreateGroupUp)
QZ_TEXT_FAMILY(DeleteGroup, QzDeleteGroup2In, QzDeleteGroup12In, kDeleteGroupDown, kDeleteGroupUp)
#undef QZ_TEXT_FAMILY

/* ---- container reply: owner and last-changed names ---- */

uint32_t ContainerUp(const QzGetContainer11Out *source, QzGetContainer12Out *destination) {
  // This copies pointers and not the data behind them. The table row releases only the control
  // record afterwards, which fits: the two names are arrays inside the record and the rest belongs
  // to the source.
  CopySameMembers(source, destination, kContainerRows<QzGetContainer11Out, QzGetContainer12Out>);
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  V11ToV12QzNameType(source->owner, destination->owner);
  return V11ToV12QzNameType(source->lastChanged, destination->lastChanged);
}
uint32_t ContainerDown(const QzGetContainer12Out *source, QzGetContainer11Out *destination) {
  CopySameMembers(source, destination, kContainerRows<QzGetContainer12Out, QzGetContainer11Out>);
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  // Each name is cut and noted by itself, so one reply can give two notes, told apart by member
  // name. Neither cut makes the conversion fail.
  CutNamed(source->owner, destination->owner, kOldName, "owner");
  CutNamed(source->lastChanged, destination->lastChanged, kOldName, "lastChanged");
  return kConvertOk;
}

/* ---- records with rebuilt lists ---- */

/* A record of control + body where the members `First` and `Second`
 * (when given) are lists rebuilt in the other layout; the lists of the
 * two layouts share their shape (count and array). */
template <class R11, class R12, class L11, class L12, L11 R11::*M11, L12 R12::*M12,
          uint32_t (*Down)(const L12 *, L11 *), uint32_t (*Up)(const L11 *, L12 *),
          XdrBool (*Xdr11)(XdrStream *, L11 *), XdrBool (*Xdr12)(XdrStream *, L12 *)>
struct ListMember {
  static_assert(sizeof(L11) == sizeof(L12), "a list is a count and an array in both layouts");
  // The member pointers choose which list of the record is meant. This lets OwnerList and
  // ChangedList use the same record types and the same converters for two different members.
  static uint32_t ToOld(const R12 *source, R11 *destination) { return Down(&(source->*M12), &(destination->*M11)); }
  static uint32_t ToNew(const R11 *source, R12 *destination) { return Up(&(source->*M11), &(destination->*M12)); }
  // Leaves a count of zero and a null array. The list in the destination is then empty until its
  // converter fills it.
  static void Clear11(R11 *record) { std::memset(&(record->*M11), 0, sizeof(L11)); }
  static void Clear12(R12 *record) { std::memset(&(record->*M12), 0, sizeof(L12)); }
  // Each layout's list is released with that layout's XDR procedure, because the items differ in
  // size even though the list heads do not.
  static void Release11(R11 *record) { Release(Proc(Xdr11), &(record->*M11), sizeof(L11)); }
  static void Release12(R12 *record) { Release(Proc(Xdr12), &(record->*M12), sizeof(L12)); }
};

/* The converters and release routines of a record with one or two rebuilt
 * lists (B is A again when there is one). */
template <class R11, class R12, class A, class B>
struct Lists {
  static uint32_t Down(const R12 *source, R11 *destination) {
    Body<R11, R12>::Down(source, destination);
    // Clearing comes after the body copy and before anything that can fail. If the control record
    // fails, a later release finds empty lists instead of stale pointers or pointers into the
    // source.
    A::Clear11(destination);
    B::Clear11(destination);
    // The steps run in a chain: the first result that is not kConvertOk stops the rest and is
    // returned. With a failing first list, the second stays empty.
    uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
    if (rc == kConvertOk) rc = A::ToOld(source, destination);
    // With one list B is the same type as A. Without this test the list would be built twice into
    // the same place and the first array would be lost.
    if (rc == kConvertOk && !std::is_same<A, B>::value) rc = B::ToOld(source, destination);
    return rc;
  }
  // Mirrors Down: body, empty lists, control record, then the lists. The order matters for the
  // same reason.
  static uint32_t Up(const R11 *source, R12 *destination) {
    Body<R11, R12>::Up(source, destination);
    A::Clear12(destination);
    B::Clear12(destination);
    uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
    if (rc == kConvertOk) rc = A::ToNew(source, destination);
    if (rc == kConvertOk && !std::is_same<A, B>::value) rc = B::ToNew(source, destination);
    return rc;
  }
  static void Release11(void *record) {
    ReleaseControl11(record);
    A::Release11(As<R11>(record));
    // Keeps a record with one list from handing that list to Release a second time.
    if (!std::is_same<A, B>::value) B::Release11(As<R11>(record));
  }
  static void Release12(void *record) {
    ReleaseControl12(record);
    A::Release12(As<R12>(record));
    if (!std::is_same<A, B>::value) B::Release12(As<R12>(record));
  }
  // Releases the rebuilt lists alone and, unlike Release11, leaves the control record as it is.
  static void Replaced11(void *record) {
    A::Release11(As<R11>(record));
    if (!std::is_same<A, B>::value) B::Release11(As<R11>(record));
  }
};

using GroupList = ListMember<QzGetListGroup11Out, QzGetListGroup12Out, QzGroupInfoList10, QzGroupInfoList12,
                             &QzGetListGroup11Out::groupList, &QzGetListGroup12Out::groupList, V12ToV10QzGroupInfoList,
                             V10ToV12QzGroupInfoList, xdr_QzGroupInfoList10, xdr_QzGroupInfoList12>;
using UserList = ListMember<QzGetListUser11Out, QzGetListUser12Out, QzUserInfoList10, QzUserInfoList12,
                            &QzGetListUser11Out::userList, &QzGetListUser12Out::userList, V12ToV10QzUserInfoList,
                            V10ToV12QzUserInfoList, xdr_QzUserInfoList10, xdr_QzUserInfoList12>;
using LimitList =
    ListMember<QzGetMultipleExtFieldCandidates11Out, QzGetMultipleExtFieldCandidates12Out, QzFieldLimitList10,
               QzFieldLimitList12, &QzGetMultipleExtFieldCandidates11Out::limitList,
               &QzGetMultipleExtFieldCandidates12Out::limitList, V12ToV10QzFieldLimitList, V10ToV12QzFieldLimitList,
               xdr_QzFieldLimitList10, xdr_QzFieldLimitList12>;
using SchemaList =
    ListMember<QzGetListExtSchemaCandidates11Out, QzGetListExtSchemaCandidates12Out, QzCompoundSchemaList8,
               QzCompoundSchemaList12, &QzGetListExtSchemaCandidates11Out::schema,
               &QzGetListExtSchemaCandidates12Out::schema, V12ToV8QzCompoundSchemaList, V8ToV12QzCompoundSchemaList,
               xdr_QzCompoundSchemaList8, xdr_QzCompoundSchemaList12>;
using OwnerList = ListMember<QzGetMultipleContainers11Out, QzGetMultipleContainers12Out, QzNameList, QzAccessNameList,
                             &QzGetMultipleContainers11Out::ownerList, &QzGetMultipleContainers12Out::ownerList,
                             V12ToV11QzAccessNameList, V11ToV12QzNameList, xdr_QzNameList, xdr_QzAccessNameList>;
using ChangedList =
    ListMember<QzGetMultipleContainers11Out, QzGetMultipleContainers12Out, QzNameList, QzAccessNameList,
               &QzGetMultipleContainers11Out::lastChangedList, &QzGetMultipleContainers12Out::lastChangedList,
               V12ToV11QzAccessNameList, V11ToV12QzNameList, xdr_QzNameList, xdr_QzAccessNameList>;

using GroupReply = Lists<QzGetListGroup11Out, QzGetListGroup12Out, GroupList, GroupList>;
using UserReply = Lists<QzGetListUser11Out, QzGetListUser12Out, UserList, UserList>;
using LimitReply = Lists<QzGetMultipleExtFieldCandidates11Out, QzGetMultipleExtFieldCandidates12Out, LimitList, LimitList>;
using SchemaReply = Lists<QzGetListExtSchemaCandidates11Out, QzGetListExtSchemaCandidates12Out, SchemaList, SchemaList>;
using ContainersReply = Lists<QzGetMultipleContainers11Out, QzGetMultipleContainers12Out, OwnerList, ChangedList>;

/* ---- bulk entry ---- */

static_assert(offsetof(QzBulkEntry11In, args_len) == sizeof(QzControlStruct11) &&
                  offsetof(QzBulkEntry11In, args_val) - offsetof(QzBulkEntry11In, args_len) ==
                      offsetof(QzBulkEntryArgList11, QzBulkEntryArgList11_val),
              "the inline operation list of version 11 has the shape of a list");
// Results casts the address of results_len to a list, which works only if the array pointer
// follows the count at the same distance as in the list type.
static_assert(offsetof(QzBulkEntry11Out, results_val) - offsetof(QzBulkEntry11Out, results_len) ==
                  offsetof(QzBulkEntryReturnList11, QzBulkEntryReturnList11_val),
              "the inline result list of version 11 has the shape of a list");

// Gives a view into the record and not a copy: writing through it sets args_len and args_val
// directly. The check above guards the layout this cast depends on.
QzBulkEntryArgList11 *Args(QzBulkEntry11In *r) { return reinterpret_cast<QzBulkEntryArgList11 *>(&r->args_len); }
const QzBulkEntryArgList11 *Args(const QzBulkEntry11In *r) {
  return reinterpret_cast<const QzBulkEntryArgList11 *>(&r->args_len);
}
// The same kind of view over results_len and results_val, so the converters and release routines
// can treat both versions as lists.
QzBulkEntryReturnList11 *Results(QzBulkEntry11Out *r) {
  return reinterpret_cast<QzBulkEntryReturnList11 *>(&r->results_len);
}
const QzBulkEntryReturnList11 *Results(const QzBulkEntry11Out *r) {
  return reinterpret_cast<const QzBulkEntryReturnList11 *>(&r->results_len);
}

/* Every operation and result record opens with its control record: the
 * release of a converted list frees each item's control record and the
 * array. */
template <class List, class Item>
void ReleaseItems(List *list, uint32_t count, Item *items, void (*control)(void *), size_t unionOffset) {
  // A null array is skipped even when the count is not zero. unionOffset leads from the start of
  // an item to its union, where the control record lies. Other members of an item are not freed,
  // as they are shared with the source.
  for (uint32_t i = 0; items != nullptr && i < count; ++i) {
    control(reinterpret_cast<char *>(&items[i]) + unionOffset);
  }
  // The array goes after the loop, since the control records lie inside it.
  std::free(items);
  // Resets count and pointer, so a second release finds nothing to do. For version 11 the list is
  // a view, so this clears the two members in the record itself.
  std::memset(list, 0, sizeof *list);
}

uint32_t BulkInDown(const QzBulkEntry12In *source, QzBulkEntry11In *destination) {
  Body<QzBulkEntry11In, QzBulkEntry12In>::Down(source, destination);
  *Args(destination) = QzBulkEntryArgList11{0, nullptr};
  // The operation list is already empty at this point, so a failure here leaves a record that
  // ReleaseBulkIn11 can take.
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  // Despite its name the converter takes the whole list, count and array, and not a single
  // operation. The inline pair of the older record is handed over through Args.
  return V12ToV11QzBulkEntryArgStruct(&source->args, Args(destination));
}
uint32_t BulkInUp(const QzBulkEntry11In *source, QzBulkEntry12In *destination) {
  Body<QzBulkEntry11In, QzBulkEntry12In>::Up(source, destination);
  // Emptied before the control record is converted, so that an early return does not leave a wild
  // array pointer for ReleaseBulkIn12 to follow.
  destination->args = QzBulkEntryArgList12{0, nullptr};
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToV12QzBulkEntryArgStruct(Args(source), &destination->args);
}
// Results go up here as operations do in BulkInUp, but the inline pair is now on the source side
// and is only read.
uint32_t BulkOutUp(const QzBulkEntry11Out *source, QzBulkEntry12Out *destination) {
  Body<QzBulkEntry11Out, QzBulkEntry12Out>::Up(source, destination);
  destination->results = QzBulkEntryReturnList12{0, nullptr};
  const uint32_t rc = V11ToV12QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V11ToV12QzBulkEntryReturn(Results(source), &destination->results);
}
// The inline result pair is emptied right after the body copy, because the release routine reads
// both its count and its pointer even when the conversion stopped early.
uint32_t BulkOutDown(const QzBulkEntry12Out *source, QzBulkEntry11Out *destination) {
  Body<QzBulkEntry11Out, QzBulkEntry12Out>::Down(source, destination);
  *Results(destination) = QzBulkEntryReturnList11{0, nullptr};
  const uint32_t rc = V12ToV11QzControlStruct(&source->control, &destination->control);
  if (rc != kConvertOk) return rc;
  return V12ToV11QzBulkEntryReturn(&source->results, Results(destination));
}
// Releases the record's own control record first and then that of each operation. Both kinds go
// through ReleaseControl11, as they have the same layout.
void ReleaseBulkIn11(void *record) {
  ReleaseControl11(record);
  QzBulkEntryArgList11 *list = Args(As<QzBulkEntry11In>(record));
  // Item type, control routine and union offset must all come from the same version: the item type
  // sets the step through the array, the offset the place within each item.
  ReleaseItems(list, list->QzBulkEntryArgList11_len, list->QzBulkEntryArgList11_val, ReleaseControl11,
               offsetof(QzBulkEntryArgStruct11, QzBulkEntryArgStruct11_u));
}
void ReleaseBulkIn12(void *record) {
  ReleaseControl12(record);
  QzBulkEntryArgList12 *list = &As<QzBulkEntry12In>(record)->args;
  ReleaseItems(list, list->QzBulkEntryArgList12_len, list->QzBulkEntryArgList12_val, ReleaseControl12,
               offsetof(QzBulkEntryArgStruct12, QzBulkEntryArgStruct12_u));
}
void ReleaseBulkOut11(void *record) {
  ReleaseControl11(record);
  QzBulkEntryReturnList11 *list = Results(As<QzBulkEntry11Out>(record));
  ReleaseItems(list, list->QzBulkEntryReturnList11_len, list->QzBulkEntryReturnList11_val, ReleaseControl11,
               offsetof(QzBulkEntryReturn11, QzBulkEntryReturn11_u));
}
// Frees the result array as well. ReleaseBulkControls12 below goes over the same control records
// but keeps the array.
void ReleaseBulkOut12(void *record) {
  ReleaseControl12(record);
  QzBulkEntryReturnList12 *list = &As<QzBulkEntry12Out>(record)->results;
  ReleaseItems(list, list->QzBulkEntryReturnList12_len, list->QzBulkEntryReturnList12_val, ReleaseControl12,
               offsetof(QzBulkEntryReturn12, QzBulkEntryReturn12_u));
}
/* The items of a raw version-11 result list: their members now belong to
 * the version-12 items; their control records and the array go. */
void ReplacedBulkOut11(void *record) {
  // The record's own control record is not released here; that is the difference from
  // ReleaseBulkOut11.
  QzBulkEntryReturnList11 *list = Results(As<QzBulkEntry11Out>(record));
  ReleaseItems(list, list->QzBulkEntryReturnList11_len, list->QzBulkEntryReturnList11_val, ReleaseControl11,
               offsetof(QzBulkEntryReturn11, QzBulkEntryReturn11_u));
}

/* ---- the table rows ---- */

/* A bulk-entry reply: each result opens with its control record. */
void ReleaseBulkControls12(void *record) {
  ReleaseControl12(record);
  QzBulkEntryReturnList12 &list = As<QzBulkEntry12Out>(record)->results;
  // Count and array stay as they are, so the results can still be read afterwards; only what their
  // control records hold is given up.
  for (uint32_t i = 0; list.QzBulkEntryReturnList12_val != nullptr && i < list.QzBulkEntryReturnList12_len; ++i) {
    ReleaseControl12(&list.QzBulkEntryReturnList12_val[i].QzBulkEntryReturn12_u);
  }
}

// The values are given by position and must follow the order of the members of Family. Untyped
// takes the source type first, so the down converter is listed with R12 before R11 and the up
// converter the other way round.
#define QZ_HAND_ROW_WITH(F, isReply, R11, R12, down, up, release11, release12, replaced, controls12)     \
  Family{#F, isReply, FamilyKind::kHand, Proc(xdr_##R11), Proc(xdr_##R12), sizeof(R11), sizeof(R12), \
         Untyped<R12, R11, down>, Untyped<R11, R12, up>, release11, release12, replaced, controls12}
// The usual row, for records whose only version-12 control record is their own. The bulk-entry
// reply uses the longer macro because each of its results has one too.
#define QZ_HAND_ROW(F, isReply, R11, R12, down, up, release11, release12, replaced) \
  QZ_HAND_ROW_WITH(F, isReply, R11, R12, down, up, release11, release12, replaced, ReleaseControl12)

// A name can stand here twice, as BulkEntry and GetListGroup do, once as request and once as
// reply; isReply tells them apart. The replaced routine is null for requests and for GetContainer,
// which have no rebuilt reply list. The converters named are the exported ones defined at the end
// of the file, so a header must declare them before this point.
const Family kHand[] = {
    QZ_HAND_ROW(CreateContainer, false, QzCreateContainer11In, QzCreateContainer12In, V12ToV11QzCreateContainerIn,
                V11ToV12QzCreateContainerIn, ReleaseOwner11<QzCreateContainer11In>,
                ReleaseOwner12<QzCreateContainer12In>, nullptr),
    QZ_HAND_ROW(SetContainer, false, QzSetContainer11In, QzSetContainer12In, V12ToV11QzSetContainerIn,
                V11ToV12QzSetContainerIn, ReleaseOwner11<QzSetContainer11In>, ReleaseOwner12<QzSetContainer12In>,
                nullptr),
    QZ_HAND_ROW(Export, false, QzExport11In, QzExport12In, V12ToV11QzExportIn, V11ToV12QzExportIn, ReleaseControl11,
                ReleaseControl12, nullptr),
    QZ_HAND_ROW(GetListGroup, false, QzGetListGroup11In, QzGetListGroup12In, V12ToV11QzGetListGroupIn,
                V11ToV12QzGetListGroupIn, ReleaseControl11, ReleaseControl12, nullptr),
    QZ_HAND_ROW(GetListRole, false, QzGetListRole11In, QzGetListRole12In, V12ToV11QzGetListRoleIn,
                V11ToV12QzGetListRoleIn, ReleaseControl11, ReleaseControl12, nullptr),
    QZ_HAND_ROW(ReleaseCurrentUser, false, QzReleaseCurrentUser11In, QzReleaseCurrentUser12In,
                V12ToV11QzReleaseCurrentUserIn, V11ToV12QzReleaseCurrentUserIn, ReleaseControl11, ReleaseControl12,
                nullptr),
    QZ_HAND_ROW(GetMultipleExtFieldCandidates, false, QzGetMultipleExtFieldCandidates11In,
                QzGetMultipleExtFieldCandidates12In, V12ToV11QzGetMultipleExtFieldCandidatesIn,
                V11ToV12QzGetMultipleExtFieldCandidatesIn, ReleaseCandidates11, ReleaseCandidates12, nullptr),
    QZ_HAND_ROW(BulkEntry, false, QzBulkEntry11In, QzBulkEntry12In, V12ToV11QzBulkEntryIn, V11ToV12QzBulkEntryIn,
                ReleaseBulkIn11, ReleaseBulkIn12, nullptr),
    QZ_HAND_ROW(CreateGroup, false, QzCreateGroup10In, QzCreateGroup12In, V12ToV10QzCreateGroupIn,
                V10ToV12QzCreateGroupIn, CreateGroupRelease11, CreateGroupRelease12, nullptr),
    QZ_HAND_ROW(DeleteGroup, false, QzDeleteGroup2In, QzDeleteGroup12In, V12ToV2QzDeleteGroupIn,
                V2ToV12QzDeleteGroupIn, DeleteGroupRelease11, DeleteGroupRelease12, nullptr),
    QZ_HAND_ROW(CreateUser, false, QzCreateUser10In, QzCreateUser12In, V12ToV10QzCreateUserIn,
                V10ToV12QzCreateUserIn, CreateUserRelease11, CreateUserRelease12, nullptr),
    QZ_HAND_ROW(DeleteUser, false, QzDeleteUser2In, QzDeleteUser12In, V12ToV2QzDeleteUserIn, V2ToV12QzDeleteUserIn,
                DeleteUserRelease11, DeleteUserRelease12, nullptr),
    QZ_HAND_ROW(GetContainer, true, QzGetContainer11Out, QzGetContainer12Out, V12ToV11QzGetContainerOut,
                V11ToV12QzGetContainerOut, ReleaseControl11, ReleaseControl12, nullptr),
    QZ_HAND_ROW(GetMultipleContainers, true, QzGetMultipleContainers11Out, QzGetMultipleContainers12Out,
                V12ToV11QzGetMultipleContainersOut, V11ToV12QzGetMultipleContainersOut, ContainersReply::Release11,
                ContainersReply::Release12, ContainersReply::Replaced11),
    QZ_HAND_ROW(GetMultipleExtFieldCandidates, true, QzGetMultipleExtFieldCandidates11Out,
                QzGetMultipleExtFieldCandidates12Out, V12ToV11QzGetMultipleExtFieldCandidatesOut,
                V11ToV12QzGetMultipleExtFieldCandidatesOut, LimitReply::Release11, LimitReply::Release12,
                LimitReply::Replaced11),
    QZ_HAND_ROW(GetListExtSchemaCandidates, true, QzGetListExtSchemaCandidates11Out,
                QzGetListExtSchemaCandidates12Out, V12ToV11QzGetListExtSchemaCandidatesOut,
                V11ToV12QzGetListExtSchemaCandidatesOut, SchemaReply::Release11, SchemaReply::Release12,
                SchemaReply::Replaced11),
    QZ_HAND_ROW(GetListGroup, true, QzGetListGroup11Out, QzGetListGroup12Out, V12ToV11QzGetListGroupOut,
                V11ToV12QzGetListGroupOut, GroupReply::Release11, GroupReply::Release12, GroupReply::Replaced11),
    QZ_HAND_ROW(GetListUser, true, QzGetListUser11Out, QzGetListUser12Out, V12ToV11QzGetListUserOut,
                V11ToV12QzGetListUserOut, UserReply::Release11, UserReply::Release12, UserReply::Replaced11),
    QZ_HAND_ROW_WITH(BulkEntry, true, QzBulkEntry11Out, QzBulkEntry12Out, V12ToV11QzBulkEntryOut,
                     V11ToV12QzBulkEntryOut, ReleaseBulkOut11, ReleaseBulkOut12, ReplacedBulkOut11,
                     ReleaseBulkControls12),
};


#undef QZ_HAND_ROW
#undef QZ_HAND_ROW_WITH

}  // namespace

// Hands out the table itself and not a copy. It is constant and lives as long as the program, so
// the caller must not free it; count must point to a valid variable.
const Family *HandFamilies11(size_t *count) {
  *count = sizeof kHand / sizeof kHand[0];
  return kHand;
}

}  // namespace qz::apisrv

/* ---- the exported converters of the hand-written families ---- */

using namespace qz::apisrv;  // NOLINT: the converters' bodies live above

// Defines the global functions the table refers to, each passing its arguments straight on to a
// body from the unnamed namespace. The older record always comes first in the list of types,
// whichever direction is meant.
#define QZ_HAND_PAIR(R11, R12, down, up, Down, Up)                                        \
  uint32_t down(const R12 *source, R11 *destination) { return Down(source, destination); } \
  uint32_t up(const R11 *source, R12 *destination) { return Up(source, destination); }
// The template bodies stand in parentheses because the preprocessor would otherwise split them at
// the comma between their two types and see too many arguments.
QZ_HAND_PAIR(QzCreateContainer11In, QzCreateContainer12In, V12ToV11QzCreateContainerIn, V11ToV12QzCreateContainerIn,
             (OwnerDown<QzCreateContainer11In, QzCreateContainer12In>),
             (OwnerUp<QzCreateContainer11In, QzCreateContainer12In>))
QZ_HAND_PAIR(QzSetContainer11In, QzSetContainer12In, V12ToV11QzSetContainerIn, V11ToV12QzSetContainerIn,
             (OwnerDown<QzSetContainer11In, QzSetContainer12In>), (OwnerUp<QzSetContainer11In, QzSetContainer12In>))
QZ_HAND_PAIR(QzExport11In, QzExport12In, V12ToV11QzExportIn, V11ToV12QzExportIn, ExportDown, ExportUp)
QZ_HAND_PAIR(QzGetListGroup11In, QzGetListGroup12In, V12ToV11QzGetListGroupIn, V11ToV12QzGetListGroupIn, GroupDown,
             GroupUp)
QZ_HAND_PAIR(QzGetListRole11In, QzGetListRole12In, V12ToV11QzGetListRoleIn, V11ToV12QzGetListRoleIn, RoleDown, RoleUp)
QZ_HAND_PAIR(QzReleaseCurrentUser11In, QzReleaseCurrentUser12In, V12ToV11QzReleaseCurrentUserIn,
             V11ToV12QzReleaseCurrentUserIn, ReleaseUserDown, ReleaseUserUp)
QZ_HAND_PAIR(QzGetMultipleExtFieldCandidates11In, QzGetMultipleExtFieldCandidates12In,
             V12ToV11QzGetMultipleExtFieldCandidatesIn, V11ToV12QzGetMultipleExtFieldCandidatesIn, CandidatesDown,
             CandidatesUp)
QZ_HAND_PAIR(QzBulkEntry11In, QzBulkEntry12In, V12ToV11QzBulkEntryIn, V11ToV12QzBulkEntryIn, BulkInDown, BulkInUp)
QZ_HAND_PAIR(QzCreateGroup10In, QzCreateGroup12In, V12ToV10QzCreateGroupIn, V10ToV12QzCreateGroupIn, CreateGroupDown,
             CreateGroupUp)
QZ_HAND_PAIR(QzDeleteGroup2In, QzDeleteGroup12In, V12ToV2QzDeleteGroupIn, V2ToV12QzDeleteGroupIn, DeleteGroupDown,
             DeleteGroupUp)
QZ_HAND_PAIR(QzCreateUser10In, QzCreateUser12In, V12ToV10QzCreateUserIn, V10ToV12QzCreateUserIn, CreateUserDown,
             CreateUserUp)
QZ_HAND_PAIR(QzDeleteUser2In, QzDeleteUser12In, V12ToV2QzDeleteUserIn, V2ToV12QzDeleteUserIn, DeleteUserDown,
             DeleteUserUp)
QZ_HAND_PAIR(QzGetContainer11Out, QzGetContainer12Out, V12ToV11QzGetContainerOut, V11ToV12QzGetContainerOut,
             ContainerDown, ContainerUp)
QZ_HAND_PAIR(QzGetMultipleContainers11Out, QzGetMultipleContainers12Out, V12ToV11QzGetMultipleContainersOut,
             V11ToV12QzGetMultipleContainersOut, ContainersReply::Down, ContainersReply::Up)
QZ_HAND_PAIR(QzGetMultipleExtFieldCandidates11Out, QzGetMultipleExtFieldCandidates12Out,
             V12ToV11QzGetMultipleExtFieldCandidatesOut, V11ToV12QzGetMultipleExtFieldCandidatesOut, LimitReply::Down,
             LimitReply::Up)
QZ_HAND_PAIR(QzGetListExtSchemaCandidates11Out, QzGetListExtSchemaCandidates12Out,
             V12ToV11QzGetListExtSchemaCandidatesOut, V11ToV12QzGetListExtSchemaCandidatesOut, SchemaReply::Down,
             SchemaReply::Up)
QZ_HAND_PAIR(QzGetListGroup11Out, QzGetListGroup12Out, V12ToV11QzGetListGroupOut, V11ToV12QzGetListGroupOut,
             GroupReply::Down, GroupReply::Up)
QZ_HAND_PAIR(QzGetListUser11Out, QzGetListUser12Out, V12ToV11QzGetListUserOut, V11ToV12QzGetListUserOut,
             UserReply::Down, UserReply::Up)
QZ_HAND_PAIR(QzBulkEntry11Out, QzBulkEntry12Out, V12ToV11QzBulkEntryOut, V11ToV12QzBulkEntryOut, BulkOutDown,
             BulkOutUp)
#undef QZ_HAND_PAIR
