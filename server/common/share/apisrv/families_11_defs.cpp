/*
 * The definition-object families between versions 11 and 12 that change
 * more than their control record: owner texts of requests (31 bytes at
 * version 11), owner and last-changed names of replies, the limits of
 * fields, the form definitions of forms, the locales of views, and the
 * name, limit, form-definition and locale lists of the get-multiple
 * replies; members that exist only at version 12 (field option, audit
 * record and their lists) are dropped on the way down and left zero on the
 * way up. Each family is a table: the members copied unchanged (shared
 * with the source) and the members rebuilt (owned by the destination and
 * released by the family's release routines).
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string.h>

#include "apisrv/apisrv.h"
#include "base/member_rows.h"
#include "apisrv/body_11.h"
#include "apisrv/hand_11.h"

namespace qz::apisrv {

namespace {

using qz::wire::Proc;

// Longest text, terminator not counted, that Up lets CutText put in a version-12 record: of a
// 300-byte owner at most 255 bytes stay.
constexpr size_t kNewText = 255; /* bytes of text of a version-12 request text */
// One byte of the array is kept for the terminator, so a 31-byte QzNameType gives a limit of 30.
// Down uses it for the fixed names and for the request texts alike.
constexpr size_t kOldName = sizeof(QzNameType) - 1;

/* A member copied unchanged: where it sits in each record (both hold it in
 * one type, qz::SameType). */
struct Same {
  // Two offsets are needed because members before this one can differ in size between the
  // versions. One size is enough because the member has the same type in both records.
  size_t at11, at12, size;
};

// The rule decides which of the other fields of a Rebuilt row are read. A new rule needs a case in
// Down, Up and ReleaseRebuilt, and a decision on whether the clearing loops of Down and Up include
// it.
enum class Rule : uint8_t {
  kSub,    /* a sub-record or list converted by its converters, owned when its routines are given */
  kName,   /* a fixed name: cut to 30 bytes down, widened up */
  kText,   /* a request text: 32 bytes down, 256 up */
  kNew12,  /* exists only at version 12: dropped down, zero up */
};

/* A member rebuilt (or dropped) by the conversion. */
struct Rebuilt {
  // Only kSub rows carry converters, so down and up are null for the other rules and must not be
  // called for them.
  Rule rule;
  // The member's name as text, handed to NoteCut and CutText so that a warning can say which
  // member lost bytes.
  const char *member;
  // For kNew12 rows at11 and size11 are 0, because the version-11 record has no such member. An
  // at11 of 0 there is not a place to write to: it is the start of the record, where the control
  // record sits.
  size_t at11, at12, size11, size12;
  uint32_t (*down)(const void *source12, void *destination11);
  uint32_t (*up)(const void *source11, void *destination12);
  // Looked at for kSub rows only. Texts are released through FreeText, and fixed names and dropped
  // members own no memory.
  XdrProc xdr11, xdr12; /* release of what the converters built; null when nothing */
};

// Description of one family that Down, Up and ReleaseRebuilt interpret. The control record is not
// listed, since those three handle it themselves. Any other member named in neither table is not
// written in the destination, so a member added to a record must be added to one of the two.
struct Shape {
  const Same *same;
  size_t sames;
  const Rebuilt *rebuilt;
  size_t rebuilts;
};

// The offsets come from offsetof on the record type of one version, so an at11 may be used only
// with a version-11 record and an at12 only with a version-12 record.
char *At(void *record, size_t at) { return static_cast<char *>(record) + at; }
const char *At(const void *record, size_t at) { return static_cast<const char *>(record) + at; }
// Gives the address of the text pointer inside the record, so that CutText can store a new text
// there and FreeText can clear it.
char **TextAt(void *record, size_t at) { return reinterpret_cast<char **>(At(record, at)); }
// Returns the pointer stored in the record, not a copy of the text. Reading it with memcpy avoids
// treating the record's bytes as a char * object through a cast.
const char *TextOf(const void *record, size_t at) {
  const char *text;
  std::memcpy(&text, At(record, at), sizeof text);
  return text;
}

// Tells whether a version-12 member was left unset. Only the bytes of the member itself are
// tested, not memory it points to, so a list with a count of 2 counts as set even when both of its
// elements are zero. A size of 0 gives true.
bool AllZero(const char *bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// Clearing the pointer makes a second release of the same record harmless, as free does nothing
// with null. The text must have come from malloc or be null.
void FreeText(char **text) {
  std::free(*text);
  *text = nullptr;
}

/* Sub-records and lists first, then the texts, each in record order (the
 * table lists them so); a failing step ends the conversion. */
uint32_t Down(const Shape &shape, const void *source, void *destination) {
  // These are shallow copies: a pointer inside such a member now stands in both records.
  // ReleaseRebuilt therefore never touches these members, and the source must outlive the use of
  // the destination.
  for (size_t i = 0; i < shape.sames; ++i) {
    std::memcpy(At(destination, shape.same[i].at11), At(source, shape.same[i].at12), shape.same[i].size);
  }
  // Sub-records and names are cleared before the first step that can fail. When the loop below
  // stops early, the ones it did not reach hold zeros instead of leftover bytes, which the release
  // routines would otherwise take for pointers.
  for (size_t i = 0; i < shape.rebuilts; ++i) {
    const Rebuilt &r = shape.rebuilt[i];
    // kNew12 is left out because it has no place in the version-11 record.
    if (r.rule == Rule::kSub || r.rule == Rule::kName) std::memset(At(destination, r.at11), 0, r.size11);
  }
  // The casts rely on the control record being the first member of every request and reply, at
  // offset 0. Its result starts the chain: when it fails, no rebuilt member is converted.
  uint32_t rc = V12ToV11QzControlStruct(static_cast<const QzControlStruct12 *>(source),
                                        static_cast<QzControlStruct11 *>(destination));
  // The first failure ends the loop and its code is returned. Nothing is undone here: what earlier
  // steps built stays in the destination, and the family's release routine is what frees it.
  for (size_t i = 0; rc == kConvertOk && i < shape.rebuilts; ++i) {
    const Rebuilt &r = shape.rebuilt[i];
    switch (r.rule) {
      case Rule::kSub:
        // The converter gets the address of the member inside each record, so the member must hold
        // the sub-record or list in place and not a pointer to it.
        rc = r.down(At(source, r.at12), At(destination, r.at11));
        break;
      case Rule::kName:
        // A shortened name is not an error: rc stays kConvertOk and only a note is left. The
        // length is measured in the destination after the cut, so the note gives the bytes really
        // kept. A 40-byte owner cut at the limit of 30 is noted with 30.
        if (CutName(At(source, r.at12), At(destination, r.at11), kOldName)) {
          NoteCut(r.member, std::strlen(At(destination, r.at11)));
        }
        break;
      case Rule::kText:
        /* The owner could travel in 31 bytes, but the server keeps it in
         * a 31-byte name: it is cut to what is kept, so the caller's
         * warning tells the bytes that stay. */
        rc = CutText(TextOf(source, r.at12), TextAt(destination, r.at11), kOldName, r.member);
        break;
      // The 0 passed to NoteCut says that no byte of the member is kept. The conversion goes on,
      // so a request with such a member still reaches the older version without it.
      case Rule::kNew12:
        /* A member set by the caller that version 11 cannot hold is left
         * out, and the caller hears of it. */
        if (!AllZero(At(source, r.at12), r.size12)) NoteCut(r.member, 0);
        break;
    }
  }
  return rc;
}

// Mirror of Down with the roles of the offsets swapped: shared members first, then clearing, the
// control record and the rebuilt members until one fails. No member is dropped in this direction,
// so there is no call of NoteCut here.
uint32_t Up(const Shape &shape, const void *source, void *destination) {
  for (size_t i = 0; i < shape.sames; ++i) {
    std::memcpy(At(destination, shape.same[i].at12), At(source, shape.same[i].at11), shape.same[i].size);
  }
  for (size_t i = 0; i < shape.rebuilts; ++i) {
    const Rebuilt &r = shape.rebuilt[i];
    // For kSub and kName this is the starting state for the conversion below. For kNew12 it is
    // already the final value, which a version-12 reader sees as a member that was not set.
    if (r.rule != Rule::kText) std::memset(At(destination, r.at12), 0, r.size12);
  }
  uint32_t rc = V11ToV12QzControlStruct(static_cast<const QzControlStruct11 *>(source),
                                        static_cast<QzControlStruct12 *>(destination));
  for (size_t i = 0; rc == kConvertOk && i < shape.rebuilts; ++i) {
    const Rebuilt &r = shape.rebuilt[i];
    switch (r.rule) {
      case Rule::kSub:
        rc = r.up(At(source, r.at11), At(destination, r.at12));
        break;
      case Rule::kName:
        // The wider name has room for the whole old one, so unlike in Down there is no cut to
        // report, only a result code to pass on.
        rc = V11ToV12QzNameType(At(source, r.at11), At(destination, r.at12));
        break;
      case Rule::kText:
        // The new text belongs to the destination even when nothing had to be cut, which is why
        // the release of a version-12 request frees it.
        rc = CutText(TextOf(source, r.at11), TextAt(destination, r.at12), kNewText, r.member);
        break;
      // The clearing loop above has already given this member its value.
      case Rule::kNew12:
        break;
    }
  }
  return rc;
}

/* What one side's record holds of its own after a conversion: its control
 * record, the sub-records and lists built for it and its texts. */
void ReleaseRebuilt(const Shape &shape, void *record, bool old, bool control) {
  // old tells which version's layout the record has, and a wrong value would apply the offsets of
  // the other record. control is false when the control record has to survive because only the
  // replaced members are to go.
  if (control) old ? ReleaseControl11(record) : ReleaseControl12(record);
  for (size_t i = 0; i < shape.rebuilts; ++i) {
    const Rebuilt &r = shape.rebuilt[i];
    // For a kNew12 row of a version-11 record this is 0, but no branch below uses it for that
    // rule.
    const size_t at = old ? r.at11 : r.at12;
    if (r.rule == Rule::kText) {
      // FreeText leaves null behind, so the record can be released again.
      FreeText(TextAt(record, at));
    } else if (r.rule == Rule::kSub) {
      const XdrProc xdr = old ? r.xdr11 : r.xdr12;
      // A null routine marks a member converted in place, such as a locale, which owns nothing.
      // Otherwise the XDR routine has to be the one of the version the record has, as it walks the
      // member by that layout.
      if (xdr != nullptr) Release(xdr, At(record, at), old ? r.size11 : r.size12);
    }
  }
}

// Turns a pair of typed converters into the untyped signature that Rebuilt stores. A wrapper is
// needed because calling a function through a pointer of another function type is undefined, while
// casting the arguments inside is not. The converter down comes before the converter up in the
// parameters.
template <class L11, class L12, uint32_t (*D)(const L12 *, L11 *), uint32_t (*U)(const L11 *, L12 *)>
struct Sub {
  // The source of Down is the version-12 form and its destination the version-11 form; Up has them
  // the other way round.
  static uint32_t Down(const void *s, void *d) { return D(static_cast<const L12 *>(s), static_cast<L11 *>(d)); }
  static uint32_t Up(const void *s, void *d) { return U(static_cast<const L11 *>(s), static_cast<L12 *>(d)); }
};
/* Fixed arrays converted in place (locales): nothing to release. */
uint32_t LocaleDown(const void *s, void *d) {
  // The converter works on plain character arrays, so the member's address is passed on as
  // characters.
  return V12ToV11QzLocaleType(static_cast<const char *>(s), static_cast<char *>(d));
}
uint32_t LocaleUp(const void *s, void *d) {
  // Down and Up clear the destination array before this runs, as they do for each kSub row.
  return V11ToV12QzLocaleType(static_cast<const char *>(s), static_cast<char *>(d));
}

// R11 and R12 are looked up where the macro is used, so each family defines them just before its
// tables and undefines them after. Offsets taken with another family's records would compile
// wherever the member names match. SameType takes both member types and supplies the size to copy.
#define QZ_SAME(m) Same{offsetof(R11, m), offsetof(R12, m), qz::SameType<decltype(R11::m), decltype(R12::m)>()}
// L11 and L12 are the types of the member in the two records. Their names also pick the XDR
// routines for the release, so they must be the types the converters build.
#define QZ_SUB(m, L11, L12, down, up)                                                                 \
  Rebuilt{Rule::kSub, #m, offsetof(R11, m), offsetof(R12, m), sizeof(R11::m), sizeof(R12::m),         \
          Sub<L11, L12, down, up>::Down, Sub<L11, L12, down, up>::Up, Proc(xdr_##L11), Proc(xdr_##L12)}
// Uses the kSub rule for its clearing and its converter calls, but with null XDR routines, so
// ReleaseRebuilt passes over it.
#define QZ_LOCALE(m)                                                                                  \
  Rebuilt{Rule::kSub, #m, offsetof(R11, m), offsetof(R12, m), sizeof(R11::m), sizeof(R12::m), LocaleDown, \
          LocaleUp, nullptr, nullptr}
// Takes sizeof of the members themselves, since the clearing loops must cover the whole array in
// each version.
#define QZ_NAME(m) \
  Rebuilt{Rule::kName, #m, offsetof(R11, m), offsetof(R12, m), sizeof(R11::m), sizeof(R12::m), nullptr, nullptr, nullptr, nullptr}
// The member is a pointer, so the sizes are those of a pointer and not of the text. The clearing
// loops skip this rule.
#define QZ_TEXT(m) \
  Rebuilt{Rule::kText, #m, offsetof(R11, m), offsetof(R12, m), sizeof(char *), sizeof(char *), nullptr, nullptr, nullptr, nullptr}
// Only R12 is asked for the member, as offsetof on R11 would not compile. The size at version 12
// drives both the test for a set member in Down and the clearing in Up.
#define QZ_NEW12(m) \
  Rebuilt{Rule::kNew12, #m, 0, offsetof(R12, m), 0, sizeof(R12::m), nullptr, nullptr, nullptr, nullptr}
// Expands to two rows, for the replies that hold both names as fixed arrays.
#define QZ_NAMES QZ_NAME(owner), QZ_NAME(lastChanged)
// The first list is a parameter because its name varies: ownersList in the active-link reply,
// ownerList in the others. The converter down is named after the version-12 list type and the
// converter up after the version-11 one.
#define QZ_NAME_LISTS(owners)                                                                   \
  QZ_SUB(owners, QzNameList, QzAccessNameList, V12ToV11QzAccessNameList, V11ToV12QzNameList),   \
      QZ_SUB(lastChangedList, QzNameList, QzAccessNameList, V12ToV11QzAccessNameList, V11ToV12QzNameList)

/* The members shared by set and create requests and get replies. */
#define QZ_WORKFLOW_TAIL QZ_SAME(actionList), QZ_SAME(elseList), QZ_SAME(helpText)
// Help text and change diary stand in these replies as separate _len and _val members. Both halves
// have to be listed, or a pointer would travel without its length.
#define QZ_GET_TAIL                                                                                     \
  QZ_SAME(helpText_len), QZ_SAME(helpText_val), QZ_SAME(timestamp), QZ_SAME(changeDiary_len),           \
      QZ_SAME(changeDiary_val), QZ_SAME(status)

/* ---- requests ---- */

#define R11 QzCreateActiveLink11In
#define R12 QzCreateActiveLink12In
// The owner is absent here because the rebuilt table below handles it. Naming it in both would
// first share the source's pointer and then have a text of its own put in its place.
const Same kCreateActiveLinkSame[] = {
    QZ_SAME(name), QZ_SAME(order), QZ_SAME(workflowConnect), QZ_SAME(groupList), QZ_SAME(executeMask),
    QZ_SAME(controlField), QZ_SAME(focusField), QZ_SAME(enable), QZ_SAME(query), QZ_WORKFLOW_TAIL,
    QZ_SAME(changeDiary), QZ_SAME(objPropList)};
// Create and set requests hold the owner as a text pointer, so they use QZ_TEXT. Replies hold it
// as a fixed array and use QZ_NAMES.
const Rebuilt kCreateActiveLinkRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetActiveLink11In
#define R12 QzSetActiveLink12In
// The mask and the new name are the members a set request has beyond the matching create request.
const Same kSetActiveLinkSame[] = {
    QZ_SAME(name), QZ_SAME(mask), QZ_SAME(newName), QZ_SAME(order), QZ_SAME(workflowConnect), QZ_SAME(groupList),
    QZ_SAME(executeMask), QZ_SAME(controlField), QZ_SAME(focusField), QZ_SAME(enable), QZ_SAME(query),
    QZ_WORKFLOW_TAIL, QZ_SAME(changeDiary), QZ_SAME(objPropList)};
const Rebuilt kSetActiveLinkRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzCreateFilter11In
#define R12 QzCreateFilter12In
// Filters carry opSet where active links have the group list, execute mask and the two fields.
const Same kCreateFilterSame[] = {QZ_SAME(name),  QZ_SAME(order), QZ_SAME(workflowConnect), QZ_SAME(opSet),
                                  QZ_SAME(enable), QZ_SAME(query), QZ_WORKFLOW_TAIL,         QZ_SAME(changeDiary),
                                  QZ_SAME(objPropList)};
const Rebuilt kCreateFilterRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetFilter11In
#define R12 QzSetFilter12In
const Same kSetFilterSame[] = {QZ_SAME(name),  QZ_SAME(mask),  QZ_SAME(newName),    QZ_SAME(order),
                               QZ_SAME(workflowConnect), QZ_SAME(opSet), QZ_SAME(enable), QZ_SAME(query),
                               QZ_WORKFLOW_TAIL, QZ_SAME(changeDiary), QZ_SAME(objPropList)};
const Rebuilt kSetFilterRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzCreateEscalation11In
#define R12 QzCreateEscalation12In
const Same kCreateEscalationSame[] = {QZ_SAME(name),  QZ_SAME(escalationTm), QZ_SAME(workflowConnect),
                                      QZ_SAME(enable), QZ_SAME(query),       QZ_WORKFLOW_TAIL,
                                      QZ_SAME(changeDiary), QZ_SAME(objPropList)};
const Rebuilt kCreateEscalationRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetEscalation11In
#define R12 QzSetEscalation12In
const Same kSetEscalationSame[] = {QZ_SAME(name),    QZ_SAME(mask),   QZ_SAME(newName), QZ_SAME(escalationTm),
                                   QZ_SAME(workflowConnect), QZ_SAME(enable), QZ_SAME(query), QZ_WORKFLOW_TAIL,
                                   QZ_SAME(changeDiary), QZ_SAME(objPropList)};
const Rebuilt kSetEscalationRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzCreateCharMenu11In
#define R12 QzCreateCharMenu12In
// A menu has no action lists, so QZ_WORKFLOW_TAIL does not fit and the help text is named by
// itself.
const Same kCreateCharMenuSame[] = {QZ_SAME(name),     QZ_SAME(refreshCode), QZ_SAME(menuDefn),
                                    QZ_SAME(helpText), QZ_SAME(changeDiary), QZ_SAME(objPropList)};
const Rebuilt kCreateCharMenuRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetCharMenu11In
#define R12 QzSetCharMenu12In
const Same kSetCharMenuSame[] = {QZ_SAME(name),     QZ_SAME(mask),        QZ_SAME(newName),    QZ_SAME(refreshCode),
                                 QZ_SAME(menuDefn), QZ_SAME(helpText),    QZ_SAME(changeDiary), QZ_SAME(objPropList)};
const Rebuilt kSetCharMenuRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzCreateVUI11In
#define R12 QzCreateVUI12In
// The locale has one type in both versions of this request and is simply shared. Only in the get
// replies does it need converting.
const Same kCreateVUISame[] = {QZ_SAME(schema),  QZ_SAME(vuiId),    QZ_SAME(vuiName),    QZ_SAME(locale),
                               QZ_SAME(vuiType), QZ_SAME(dPropList), QZ_SAME(helpText), QZ_SAME(changeDiary)};
const Rebuilt kCreateVUIRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetVUI11In
#define R12 QzSetVUI12In
const Same kSetVUISame[] = {QZ_SAME(schema),    QZ_SAME(vuiId),    QZ_SAME(vuiName),  QZ_SAME(locale),
                            QZ_SAME(vuiType),   QZ_SAME(mask),     QZ_SAME(dPropList), QZ_SAME(helpText),
                            QZ_SAME(changeDiary)};
const Rebuilt kSetVUIRebuilt[] = {QZ_TEXT(owner)};
#undef R11
#undef R12

// The version-11 records hold the limit in the QzFieldLimitStruct10 form, hence the version-10
// names of the converters and of the release routine.
#define QZ_LIMIT QZ_SUB(limit, QzFieldLimitStruct10, QzFieldLimitStruct12, V12ToV10QzFieldLimitStruct, V10ToV12QzFieldLimitStruct)
#define R11 QzCreateField11In
#define R12 QzCreateField12In
const Same kCreateFieldSame[] = {
    QZ_SAME(schema),     QZ_SAME(fieldId),     QZ_SAME(reservedIdOK), QZ_SAME(fieldName),    QZ_SAME(fieldMap),
    QZ_SAME(dataType),   QZ_SAME(option),      QZ_SAME(createMode),   QZ_SAME(defaultVal),   QZ_SAME(permissions),
    QZ_SAME(dInstanceList), QZ_SAME(helpText), QZ_SAME(changeDiary)};
// The order of the rows is the order of the steps. A dropped field option is noted first, then the
// limit is converted, and the owner comes last, so a limit that fails means no owner text is
// built.
const Rebuilt kCreateFieldRebuilt[] = {QZ_NEW12(fieldOption), QZ_LIMIT, QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetField11In
#define R12 QzSetField12In
const Same kSetFieldSame[] = {QZ_SAME(schema),      QZ_SAME(fieldId),     QZ_SAME(fieldName),  QZ_SAME(mask),
                              QZ_SAME(fieldMap),    QZ_SAME(option),      QZ_SAME(createMode), QZ_SAME(defaultVal),
                              QZ_SAME(permissions), QZ_SAME(dInstanceList), QZ_SAME(helpText), QZ_SAME(changeDiary)};
const Rebuilt kSetFieldRebuilt[] = {QZ_NEW12(fieldOption), QZ_LIMIT, QZ_TEXT(owner)};
#undef R11
#undef R12

// At version 11 the form definition still has the QzCompoundSchema8 form, so converters and
// release go by that type. Passing a version-12 type for the old side would make the release walk
// the wrong layout.
#define QZ_SCHEMA QZ_SUB(schema, QzCompoundSchema8, QzCompoundSchema12, V12ToV8QzCompoundSchema, V8ToV12QzCompoundSchema)
#define QZ_SCHEMA_SAME                                                                                  \
  QZ_SAME(schemaInheritanceList), QZ_SAME(groupList), QZ_SAME(admingrpList), QZ_SAME(getListFields),   \
      QZ_SAME(sortList), QZ_SAME(indexList), QZ_SAME(archiveInfo)
#define R11 QzCreateSchema11In
#define R12 QzCreateSchema12In
const Same kCreateSchemaSame[] = {QZ_SAME(name),     QZ_SCHEMA_SAME,       QZ_SAME(defaultVui),
                                  QZ_SAME(helpText), QZ_SAME(changeDiary), QZ_SAME(objPropList)};
// A caller that sets auditInfo gets a note from Down that it was left out; one that leaves it all
// zero gets none.
const Rebuilt kCreateSchemaRebuilt[] = {QZ_NEW12(auditInfo), QZ_SCHEMA, QZ_TEXT(owner)};
#undef R11
#undef R12
#define R11 QzSetSchema11In
#define R12 QzSetSchema12In
const Same kSetSchemaSame[] = {QZ_SAME(name),     QZ_SAME(mask),        QZ_SAME(newName),     QZ_SCHEMA_SAME,
                               QZ_SAME(defaultVui), QZ_SAME(helpText),  QZ_SAME(changeDiary), QZ_SAME(objPropList),
                               QZ_SAME(setOption)};
const Rebuilt kSetSchemaRebuilt[] = {QZ_NEW12(auditInfo), QZ_SCHEMA, QZ_TEXT(owner)};
#undef R11
#undef R12

/* ---- single-object replies ---- */

#define R11 QzGetActiveLink11Out
#define R12 QzGetActiveLink12Out
// The action lists are named singly because QZ_WORKFLOW_TAIL would also ask for a helpText member,
// which a reply holds as a length and a pointer.
const Same kGetActiveLinkSame[] = {
    QZ_SAME(order),      QZ_SAME(workflowConnect), QZ_SAME(groupList), QZ_SAME(executeMask), QZ_SAME(controlField),
    QZ_SAME(focusField), QZ_SAME(enable),          QZ_SAME(query),     QZ_SAME(actionList),  QZ_SAME(elseList),
    QZ_GET_TAIL,         QZ_SAME(objPropList)};
const Rebuilt kGetActiveLinkRebuilt[] = {QZ_NAMES};
#undef R11
#undef R12
#define R11 QzGetFilter11Out
#define R12 QzGetFilter12Out
const Same kGetFilterSame[] = {QZ_SAME(order), QZ_SAME(workflowConnect), QZ_SAME(opSet),    QZ_SAME(enable),
                               QZ_SAME(query), QZ_SAME(actionList),      QZ_SAME(elseList), QZ_GET_TAIL,
                               QZ_SAME(objPropList)};
const Rebuilt kGetFilterRebuilt[] = {QZ_NAMES};
#undef R11
#undef R12
#define R11 QzGetEscalation11Out
#define R12 QzGetEscalation12Out
const Same kGetEscalationSame[] = {QZ_SAME(escalationTm), QZ_SAME(workflowConnect), QZ_SAME(enable),
                                   QZ_SAME(query),        QZ_SAME(actionList),      QZ_SAME(elseList),
                                   QZ_GET_TAIL,           QZ_SAME(objPropList)};
const Rebuilt kGetEscalationRebuilt[] = {QZ_NAMES};
#undef R11
#undef R12
#define R11 QzGetCharMenu11Out
#define R12 QzGetCharMenu12Out
const Same kGetCharMenuSame[] = {QZ_SAME(refreshCode), QZ_SAME(menuDefn), QZ_GET_TAIL, QZ_SAME(objPropList)};
const Rebuilt kGetCharMenuRebuilt[] = {QZ_NAMES};
#undef R11
#undef R12
#define R11 QzGetField11Out
#define R12 QzGetField12Out
const Same kGetFieldSame[] = {QZ_SAME(fieldName),  QZ_SAME(fieldMap),    QZ_SAME(dataType),      QZ_SAME(option),
                              QZ_SAME(createMode), QZ_SAME(defaultVal),  QZ_SAME(permissions),   QZ_SAME(dInstanceList),
                              QZ_GET_TAIL};
// Going down, a field option in the reply is dropped with a note, as in the requests; going up, it
// reads as zero.
const Rebuilt kGetFieldRebuilt[] = {QZ_NEW12(fieldOption), QZ_LIMIT, QZ_NAMES};
#undef R11
#undef R12
#define R11 QzGetSchema11Out
#define R12 QzGetSchema12Out
const Same kGetSchemaSame[] = {QZ_SCHEMA_SAME, QZ_SAME(defaultVui), QZ_GET_TAIL, QZ_SAME(objPropList)};
const Rebuilt kGetSchemaRebuilt[] = {QZ_NEW12(auditInfo), QZ_SCHEMA, QZ_NAMES};
#undef R11
#undef R12
#define R11 QzGetVUI11Out
#define R12 QzGetVUI12Out
const Same kGetVUISame[] = {QZ_SAME(vuiName), QZ_SAME(vuiType), QZ_SAME(dPropList), QZ_GET_TAIL};
// A single locale is a fixed array inside the reply, so there is nothing to free for it, unlike
// the locale list of the get-multiple reply.
const Rebuilt kGetVUIRebuilt[] = {QZ_LOCALE(locale), QZ_NAMES};
#undef R11
#undef R12

/* ---- get-multiple replies ---- */

#define QZ_MULTI_TAIL                                                                                  \
  QZ_SAME(helpTextList), QZ_SAME(timestampList), QZ_SAME(changeDiaryList), QZ_SAME(status)
#define R11 QzGetMultipleActiveLinks11Out
#define R12 QzGetMultipleActiveLinks12Out
const Same kGetMultipleActiveLinksSame[] = {
    QZ_SAME(existList),     QZ_SAME(nameList),       QZ_SAME(orderList),   QZ_SAME(workflowConnectList),
    QZ_SAME(groupListList), QZ_SAME(executeMaskList), QZ_SAME(controlFieldList), QZ_SAME(focusFieldList),
    QZ_SAME(enableList),    QZ_SAME(queryList),      QZ_SAME(actionListList), QZ_SAME(elseListList),
    QZ_MULTI_TAIL,          QZ_SAME(objPropListList)};
// These lists are rebuilt as a whole and not element by element in place, so each destination owns
// new lists that its release routine frees through the XDR routine of that version.
const Rebuilt kGetMultipleActiveLinksRebuilt[] = {QZ_NAME_LISTS(ownersList)};
#undef R11
#undef R12
#define R11 QzGetMultipleFilters11Out
#define R12 QzGetMultipleFilters12Out
const Same kGetMultipleFiltersSame[] = {
    QZ_SAME(existList), QZ_SAME(nameList),  QZ_SAME(orderList),      QZ_SAME(workflowConnectList),
    QZ_SAME(opSetList), QZ_SAME(enableList), QZ_SAME(queryList),     QZ_SAME(actionListList),
    QZ_SAME(elseListList), QZ_MULTI_TAIL,    QZ_SAME(objPropListList)};
const Rebuilt kGetMultipleFiltersRebuilt[] = {QZ_NAME_LISTS(ownerList)};
#undef R11
#undef R12
#define R11 QzGetMultipleEscalations11Out
#define R12 QzGetMultipleEscalations12Out
const Same kGetMultipleEscalationsSame[] = {
    QZ_SAME(existList),  QZ_SAME(nameList),  QZ_SAME(escalationTmList), QZ_SAME(workflowConnectList),
    QZ_SAME(enableList), QZ_SAME(queryList), QZ_SAME(actionListList),   QZ_SAME(elseListList),
    QZ_MULTI_TAIL,       QZ_SAME(objPropListList)};
const Rebuilt kGetMultipleEscalationsRebuilt[] = {QZ_NAME_LISTS(ownerList)};
#undef R11
#undef R12
#define R11 QzGetMultipleCharMenus11Out
#define R12 QzGetMultipleCharMenus12Out
const Same kGetMultipleCharMenusSame[] = {QZ_SAME(existList),    QZ_SAME(nameList), QZ_SAME(refreshCodeList),
                                          QZ_SAME(menuDefnList), QZ_MULTI_TAIL,     QZ_SAME(objPropListList)};
const Rebuilt kGetMultipleCharMenusRebuilt[] = {QZ_NAME_LISTS(ownerList)};
#undef R11
#undef R12
#define R11 QzGetMultipleFields11Out
#define R12 QzGetMultipleFields12Out
const Same kGetMultipleFieldsSame[] = {
    QZ_SAME(existList),      QZ_SAME(fieldIdList),    QZ_SAME(fieldNameList), QZ_SAME(fieldMapList),
    QZ_SAME(dataTypeList),   QZ_SAME(optionList),     QZ_SAME(createModeList), QZ_SAME(defaultValList),
    QZ_SAME(permissionList), QZ_SAME(dInstanceListList), QZ_MULTI_TAIL};
// An option list that is not empty makes Down note one cut for the whole list, not one for each
// field.
const Rebuilt kGetMultipleFieldsRebuilt[] = {
    QZ_NEW12(fieldOptionList),
    QZ_SUB(limitList, QzFieldLimitList10, QzFieldLimitList12, V12ToV10QzFieldLimitList, V10ToV12QzFieldLimitList),
    QZ_NAME_LISTS(ownerList)};
#undef R11
#undef R12
#define R11 QzGetMultipleSchemas11Out
#define R12 QzGetMultipleSchemas12Out
const Same kGetMultipleSchemasSame[] = {
    QZ_SAME(existList),        QZ_SAME(nameList),         QZ_SAME(schemaInheritanceListList), QZ_SAME(groupListList),
    QZ_SAME(admingrpListList), QZ_SAME(getListFieldsList), QZ_SAME(sortListList),             QZ_SAME(indexListList),
    QZ_SAME(archiveInfoList),  QZ_SAME(defaultVuiList),   QZ_MULTI_TAIL,                      QZ_SAME(objPropListList)};
// The audit list exists only at version 12. The list of form definitions is converted between the
// version-8 and the version-12 list types, as the single definition is.
const Rebuilt kGetMultipleSchemasRebuilt[] = {
    QZ_NEW12(auditInfoList),
    QZ_SUB(schemaList, QzCompoundSchemaList8, QzCompoundSchemaList12, V12ToV8QzCompoundSchemaList,
           V8ToV12QzCompoundSchemaList),
    QZ_NAME_LISTS(ownerList)};
#undef R11
#undef R12
#define R11 QzGetMultipleVUIs11Out
#define R12 QzGetMultipleVUIs12Out
const Same kGetMultipleVUIsSame[] = {QZ_SAME(existList),     QZ_SAME(gotList),       QZ_SAME(nameList),
                                     QZ_SAME(vuiTypeList),   QZ_SAME(dPropListList), QZ_MULTI_TAIL};
// Unlike the single locale, this list has XDR routines, as its converters build a list that must
// be freed.
const Rebuilt kGetMultipleVUIsRebuilt[] = {
    QZ_SUB(localeList, QzLocaleList, QzLocaleList12, V12ToV11QzLocaleList, V11ToV12QzLocaleList),
    QZ_NAME_LISTS(ownerList)};
#undef R11
#undef R12
#define R11 QzGetListOfAccessNames11Out
#define R12 QzGetListOfAccessNames12Out
// Beside the control record, the status is the only member that both versions share.
const Same kGetListOfAccessNamesSame[] = {QZ_SAME(status)};
const Rebuilt kGetListOfAccessNamesRebuilt[] = {
    QZ_SUB(nameList, QzNameList, QzAccessNameList, V12ToV11QzAccessNameList, V11ToV12QzNameList)};
#undef R11
#undef R12

#undef QZ_MULTI_TAIL
#undef QZ_SCHEMA_SAME
#undef QZ_SCHEMA
#undef QZ_LIMIT
#undef QZ_GET_TAIL
#undef QZ_WORKFLOW_TAIL
#undef QZ_NAME_LISTS
#undef QZ_NAMES
#undef QZ_NEW12
#undef QZ_TEXT
#undef QZ_NAME
#undef QZ_LOCALE
#undef QZ_SUB
#undef QZ_SAME

// Taking the arrays by reference lets the compiler count the rows, so adding a member to a table
// needs no count to be changed.
template <size_t S, size_t R>
constexpr Shape MakeShape(const Same (&same)[S], const Rebuilt (&rebuilt)[R]) {
  return Shape{same, S, rebuilt, R};
}

/* The converters and release routines of one family. */
template <const Shape &K>
struct Family11 {
  // The Family record stores plain function pointers with no room for a shape. Making the shape a
  // template argument gives each family functions of its own that already know their tables.
  static uint32_t ToOld(const void *source, void *destination) { return Down(K, source, destination); }
  static uint32_t ToNew(const void *source, void *destination) { return Up(K, source, destination); }
  // The two releases are for destinations: Release11 for what ToOld built, Release12 for what
  // ToNew built. Shared members stay with the source, so the order in which source and destination
  // are released does not matter to them.
  static void Release11(void *record) { ReleaseRebuilt(K, record, true, true); }
  static void Release12(void *record) { ReleaseRebuilt(K, record, false, true); }
  /* A raw version-11 reply whose rebuilt members were replaced in the
   * version-12 record: those members go. */
  static void Replaced11(void *record) { ReleaseRebuilt(K, record, true, false); }
};

// The shape's name contains the direction but the names of its tables do not. SetVUI with In gives
// kSetVUIInShape, made from kSetVUISame and kSetVUIRebuilt, so a family name can stand only once
// in the list.
#define QZ_V11_SHAPE(F, D, down, up) constexpr Shape k##F##D##Shape = MakeShape(k##F##Same, k##F##Rebuilt);
// The same list declares the converters and makes the shapes, the rows and the exported functions.
// A family added to it without its two tables fails to compile here.
QZ_V11_DEF_FAMILIES(QZ_V11_SHAPE)
#undef QZ_V11_SHAPE

#define QZ_V11_DEF_ROW(F, D, down, up)                                                                    \
  Family{#F, sizeof(#D) == 4, FamilyKind::kHand, Proc(xdr_Qz##F##11##D), Proc(xdr_Qz##F##12##D),          \
         sizeof(Qz##F##11##D), sizeof(Qz##F##12##D), Family11<k##F##D##Shape>::ToOld,                     \
         Family11<k##F##D##Shape>::ToNew, Family11<k##F##D##Shape>::Release11,                            \
         Family11<k##F##D##Shape>::Release12,                                                             \
         sizeof(#D) == 4 ? Family11<k##F##D##Shape>::Replaced11 : nullptr, ReleaseControl12},
const Family kDefs[] = {QZ_V11_DEF_FAMILIES(QZ_V11_DEF_ROW)};
#undef QZ_V11_DEF_ROW

}  // namespace

// Rows stand in the order of the family list, and HandFamily finds them by name and direction. The
// direction is read from the length of its name: "Out" with its terminator takes 4 bytes and is a
// reply, "In" takes 3 and is a request. Only replies get a releaseReplaced11.
const Family *DefFamilies11(size_t *count) {
  *count = sizeof kDefs / sizeof kDefs[0];
  // The rows have static storage, so the pointer stays valid and the caller must not free it.
  return kDefs;
}

}  // namespace qz::apisrv

/* ---- the exported converters ---- */

#define QZ_V11_DEF_PAIR(F, D, down, up)                                                              \
  uint32_t down(const Qz##F##12##D *source, Qz##F##11##D *destination) {                              \
    return qz::apisrv::Down(qz::apisrv::k##F##D##Shape, source, destination);                        \
  }                                                                                                  \
  uint32_t up(const Qz##F##11##D *source, Qz##F##12##D *destination) {                                \
    return qz::apisrv::Up(qz::apisrv::k##F##D##Shape, source, destination);                          \
  }
// The typed entry points run the same Down and Up as the rows of the table, so both ways give the
// same result. They stand outside the namespace because the header declares them there, and they
// release nothing themselves.
QZ_V11_DEF_FAMILIES(QZ_V11_DEF_PAIR)
#undef QZ_V11_DEF_PAIR
