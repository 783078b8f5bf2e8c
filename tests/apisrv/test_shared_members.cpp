/*
 * The members two layouts of a record hold alike, copied by the
 * converters' member tables: each one, filled with bytes of its own,
 * arrives whole in the converted record, in both directions. The lists
 * below are every member both layouts hold alike, read off the records;
 * what a converter converts, duplicates or cuts is left zero in the source
 * (the tag that selects a union arm set). A member left out of a table
 * would pass the round-trip tests wherever their samples leave it zero.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "apisrv/apisrv.h"
#include "apisrv/convert_12_14.h"
#include "apisrv/convert_old.h"
#include "apisrv/families_10.h"
#include "apisrv/families_10_hand.h"
#include "wire/wire_records.h"
#include "wire/wire_test_util.h"
#include "support/shared_members.h"

namespace {

using sharedmembers::Shared;

// Builds a table of record conversions and runs each one in a single test. An entry hides its
// record types behind sizes, byte offsets and plain function pointers, so one loop can handle them
// all. Four functions append entries to a shared vector, using small templates that adapt typed
// converters and release routines to the untyped signatures. The loop zeroes both records, fills
// the listed source members, sets the union tag if there is one, converts, compares, clears the
// listed members in the target and only then releases what the converter built.
struct Case {
  const char *what;
  // Taken from the two record types when the entry is made, because the loop allocates both
  // records without knowing their types.
  size_t sourceSize, targetSize;
  // Each entry holds a name, the offset in the source, the offset in the target and a size, so a
  // member may sit at different places in the two layouts.
  std::vector<Shared> members;
  // Zero means success; the loop expects exactly that from each conversion.
  uint32_t (*convert)(void *source, void *target);
  // Called after the listed members have been cleared in the target, and must not free the record
  // itself, which belongs to the loop.
  void (*release)(void *target);   /* what the converter built, or null */
  // Called after the fill and before the conversion, so the fill cannot overwrite the tag it sets.
  void (*prepare)(void *source);   /* the selecting tag, or null */
};

/* Member `m` of both records, or the members at paths `a` of S and `b` of
 * T (a union arm of each layout). */
#define SH(m) QZ_SHARED_MEMBER(S, T, m)
// Both paths are needed because the union has a different name in each layout. The size is read
// from S alone, so the member must be as wide in T. `declval` is used only inside `sizeof`, so no
// record is created. S and T are not parameters: they must name the two records wherever the macro
// is expanded.
#define SHP(a, b, m) \
  Shared{#m, offsetof(S, a.m), offsetof(T, b.m), sizeof(std::declval<S &>().a.m)}

// The converter is a template argument, not a run-time value, so each instantiation is an ordinary
// function whose address fits the untyped `convert` pointer.
template <class S, class T, uint32_t (*Fn)(const S *, T *)>
uint32_t Call(void *source, void *target) {
  return Fn(static_cast<const S *>(source), static_cast<T *>(target));
}
// For converters that take their source as non-const. Their pointer type does not match the
// parameter of `Call`, and template arguments of this kind are not converted.
template <class S, class T, uint32_t (*Fn)(S *, T *)>
uint32_t CallMutable(void *source, void *target) {
  return Fn(static_cast<S *>(source), static_cast<T *>(target));
}
// Releases what the record's members point to, by way of its XDR routine. The record's own memory
// stays, since the loop frees it afterwards.
template <class T, XdrBool (*Proc)(XdrStream *, T *)>
void Free(void *target) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(Proc), target);
}

/* A list converter run on a list of the one source item; the converted
 * item is copied out for the check and the converted list released. */
struct Counted {
  // The count comes first and the pointer second, the order in which `ThroughList` reads and
  // writes list records as raw bytes.
  uint32_t len;
  void *val;
};
// Lets a converter that only accepts lists be tested like one for single records. LS and LT are
// the list types, IT is the converted item type, and `out` must have room for one IT. The list is
// released here, so entries using this adapter need no release of their own.
template <class LS, class LT, class IT, uint32_t (*Fn)(const LS *, LT *), XdrBool (*Proc)(XdrStream *, LT *)>
uint32_t ThroughList(void *item, void *out) {
  // Guards the byte copies below against reading or writing past a list record. It compares sizes
  // only, not the order of the members.
  static_assert(sizeof(LS) == sizeof(Counted) && sizeof(LT) == sizeof(Counted), "counted lists");
  LS source{};
  LT target{};
  // The list borrows the caller's item, so the source list owns nothing and only the target list
  // is released.
  const Counted one{1, item};
  // Copying bytes spares the template from knowing the member names of each list type.
  std::memcpy(static_cast<void *>(&source), &one, sizeof one);
  const uint32_t rc = Fn(&source, &target);
  Counted made{};
  std::memcpy(&made, static_cast<const void *>(&target), sizeof made);
  // A shallow copy, so pointers in it dangle once the list is released below; they may be compared
  // as bytes but not followed. If the conversion fails or the count is not 1, `out` keeps the
  // zeros it was allocated with and the comparison reports the members as not arrived.
  if (rc == 0 && made.len == 1) std::memcpy(out, made.val, sizeof(IT));
  // This runs while the fill bytes are still in the converted item, before the loop clears
  // anything. Members listed for a list conversion must therefore hold no pointers, or fill bytes
  // would be released as if they were addresses.
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(Proc), &target);
  return rc;
}

// S and T only supply the sizes here; nothing checks that `convert` was built for the same pair,
// so the caller must pass matching types. An entry without a release or a prepare step gets null,
// which the loop tests for.
template <class S, class T>
Case Make(const char *what, std::vector<Shared> m, uint32_t (*convert)(void *, void *),
          void (*release)(void *) = nullptr, void (*prepare)(void *) = nullptr) {
  return {what, sizeof(S), sizeof(T), std::move(m), convert, release, prepare};
}

/* ---- control records, user and group lists, structure texts ---- */

#define CONTROL                                                                                 \
  SH(cacheId), SH(operationTime), SH(logMask), SH(vuiType), SH(apiClientType), SH(timeout),     \
      SH(operationTimeMicro), SH(clientIPAddr), SH(processID), SH(threadID), SH(maxResponse), \
      SH(requestId), SH(done)

// The template parameters have to be called S and T, because the member macros inside `CONTROL`
// expand to those names. The same 13 members are checked for each pair of control layouts.
template <class S, class T, uint32_t (*Fn)(const S *, T *), XdrBool (*Proc)(XdrStream *, T *)>
Case Control(const char *what) {
  return Make<S, T>(what, {CONTROL}, Call<S, T, Fn>, Free<T, Proc>);
}

// Mixes converters of single records, which get a matching `Free`, with converters of whole lists,
// which go through `ThroughList`. Each block redeclares S and T, so the member macros pick up the
// right pair.
void Frame(std::vector<Case> &c) {
  c.push_back(Control<QzControlStruct11, QzControlStruct12, V11ToV12QzControlStruct, xdr_QzControlStruct12>(
      "control 11 -> 12"));
  c.push_back(Control<QzControlStruct12, QzControlStruct11, V12ToV11QzControlStruct, xdr_QzControlStruct11>(
      "control 12 -> 11"));
  c.push_back(Control<QzControlStruct11, QzControlStruct6, V11To6QzControlStruct, xdr_QzControlStruct6>(
      "control 11 -> 6"));
  c.push_back(Control<QzControlStruct6, QzControlStruct11, V6To11QzControlStruct, xdr_QzControlStruct11>(
      "control 6 -> 11"));
  {
    using S = QzUserInfoStruct10;
    using T = QzUserInfoStruct12;
    // No release is passed: the target is only a byte copy of an item whose list has already been
    // released, so releasing it again would free the same memory twice.
    c.push_back(Make<S, T>("user 10 -> 12", {SH(connectTime), SH(lastAccess), SH(defaultNotifyMech)},
                           ThroughList<QzUserInfoList10, QzUserInfoList12, T, V10ToV12QzUserInfoList,
                                       xdr_QzUserInfoList12>));
  }
  {
    using S = QzUserInfoStruct12;
    using T = QzUserInfoStruct10;
    c.push_back(Make<S, T>("user 12 -> 10", {SH(connectTime), SH(lastAccess), SH(defaultNotifyMech)},
                           ThroughList<QzUserInfoList12, QzUserInfoList10, T, V12ToV10QzUserInfoList,
                                       xdr_QzUserInfoList10>));
  }
  {
    using S = QzUserInfoStruct8;
    using T = QzUserInfoStruct3;
    // This converter takes a single record, so no list is wrapped around it and the target's built
    // parts are released through its own XDR routine.
    c.push_back(Make<S, T>("user 8 -> 3", {SH(connectTime), SH(lastAccess), SH(defaultNotifyMech)},
                           Call<S, T, V8ToV3UserInfoStruct>, Free<T, xdr_QzUserInfoStruct3>));
  }
  {
    using S = QzUserInfoStruct3;
    using T = QzUserInfoStruct8;
    c.push_back(Make<S, T>("user 3 -> 8", {SH(connectTime), SH(lastAccess), SH(defaultNotifyMech)},
                           Call<S, T, V3ToV8UserInfoStruct>, Free<T, xdr_QzUserInfoStruct8>));
  }
  {
    using S = QzGroupInfoStruct10;
    using T = QzGroupInfoStruct12;
    c.push_back(Make<S, T>("group 10 -> 12", {SH(groupId), SH(groupType), SH(groupCategory)},
                           ThroughList<QzGroupInfoList10, QzGroupInfoList12, T, V10ToV12QzGroupInfoList,
                                       xdr_QzGroupInfoList12>));
  }
  {
    using S = QzGroupInfoStruct12;
    using T = QzGroupInfoStruct10;
    c.push_back(Make<S, T>("group 12 -> 10", {SH(groupId), SH(groupType), SH(groupCategory)},
                           ThroughList<QzGroupInfoList12, QzGroupInfoList10, T, V12ToV10QzGroupInfoList,
                                       xdr_QzGroupInfoList10>));
  }
  {
    using S = QzGroupInfoStruct10;
    using T = QzGroupInfoStruct;
    // `groupCategory`, which is checked between 10 and 12, is not in the list for this pair.
    c.push_back(Make<S, T>("group 10 -> 1", {SH(groupId), SH(groupType)},
                           ThroughList<QzGroupInfoList10, QzGroupInfoList, T, V10ToV1QzGroupInfoList,
                                       xdr_QzGroupInfoList>));
  }
  {
    using S = QzGroupInfoStruct;
    using T = QzGroupInfoStruct10;
    c.push_back(Make<S, T>("group 1 -> 10", {SH(groupId), SH(groupType)},
                           ThroughList<QzGroupInfoList, QzGroupInfoList10, T, V1ToV10QzGroupInfoList,
                                       xdr_QzGroupInfoList10>));
  }
  /* The name is the target's own buffer; the control record holds
   * nothing built from an empty one. */
  {
    using S = QzGetStructureText11In;
    using T = QzGetStructureText6In;
    // The text's length and pointer are checked as two plain values. The pointer holds fill bytes,
    // so the test relies on the converter copying it without following it. The release frees only
    // the name and does not walk the record; the lambda captures nothing and so converts to a
    // function pointer.
    c.push_back(Make<S, T>("structure text 11 -> 6",
                           {SH(textType), SH(objType), SH(objId), SH(Text_len), SH(Text_val)},
                           Call<S, T, V11ToV6QzGetStructureTextIn>,
                           [](void *t) { std::free(static_cast<T *>(t)->objName); }));
  }
  {
    using S = QzGetStructureText6In;
    using T = QzGetStructureText11In;
    c.push_back(Make<S, T>("structure text 6 -> 11",
                           {SH(textType), SH(objType), SH(objId), SH(Text_len), SH(Text_val)},
                           Call<S, T, V6ToV11QzGetStructureTextIn>,
                           [](void *t) { std::free(static_cast<T *>(t)->objName); }));
  }
}

/* ---- versions 12 to 14 ---- */

#define MANY_FIELDS                                                                                     \
  SH(control), SH(schema), SH(fieldIdList), SH(fieldNameList), SH(fieldMapList), SH(optionList),        \
      SH(createModeList), SH(fieldOptionList), SH(defaultValList), SH(permissionList),                  \
      SH(dInstanceListList), SH(helpTextList), SH(ownerList), SH(changeDiaryList)
/* `F(m)` once a member. */
#define CHAR_LIMITS(F) F(maxLength), F(menuStyle), F(qbeMatchOperation), F(fullTextOptions)

// The tag is not among the listed members, so it is still zero after the fill. A converter that
// switches on it would not be steered to the filled union arm without this.
template <class T>
void SetDataType(void *record, uint32_t type) {
  static_cast<T *>(record)->dataType = type;
}

// No entry here passes a release, so a converter in this group that began to allocate parts of its
// target would leak them in this test until its entry got one.
void Newer(std::vector<Case> &c) {
  {
    using S = QzCreateMultipleFields14In;
    using T = QzCreateMultipleFields13In;
    // Each list member is compared as one block, its own bytes and not the items it leads to. The
    // entry checks 16 members: the 14 common to the create and set records, and two that only the
    // create pairs list.
    c.push_back(Make<S, T>("create fields 14 -> 13", {MANY_FIELDS, SH(reservedIdOKList), SH(dataTypeList)},
                           Call<S, T, V14ToV13QzCreateMultipleFieldsIn>));
  }
  {
    using S = QzCreateMultipleFields13In;
    using T = QzCreateMultipleFields14In;
    c.push_back(Make<S, T>("create fields 13 -> 14", {MANY_FIELDS, SH(reservedIdOKList), SH(dataTypeList)},
                           Call<S, T, V13ToV14QzCreateMultipleFieldsIn>));
  }
  {
    using S = QzSetMultipleFields14In;
    using T = QzSetMultipleFields13In;
    // The same 14 common members, followed by the two that the set pairs list in place of the
    // create pairs' own.
    c.push_back(Make<S, T>("set fields 14 -> 13", {MANY_FIELDS, SH(maskList), SH(setFieldOptionList)},
                           Call<S, T, V14ToV13QzSetMultipleFieldsIn>));
  }
  {
    using S = QzSetMultipleFields13In;
    using T = QzSetMultipleFields14In;
    c.push_back(Make<S, T>("set fields 13 -> 14", {MANY_FIELDS, SH(maskList), SH(setFieldOptionList)},
                           Call<S, T, V13ToV14QzSetMultipleFieldsIn>));
  }
  {
    using S = QzFieldLimitStruct12;
    using T = QzFieldLimitStruct14;
// Binds the two union paths, so that a list macro can be applied to this pair: `F(pattern)`
// becomes `SHP` with both `charLimits` paths and `pattern`. It is undefined after the entry
// because later blocks define it again with other paths.
#define F(m) SHP(QzFieldLimitStruct12_u.charLimits, QzFieldLimitStruct14_u.charLimits, m)
    c.push_back(Make<S, T>("character limits 12 -> 14", {CHAR_LIMITS(F), F(charMenu), F(pattern)},
                           Call<S, T, V12ToV14QzFieldLimitStruct>, nullptr,
                           [](void *s) { SetDataType<S>(s, QZ_DATA_TYPE_CHAR); }));
#undef F
  }
  {
    using S = QzFieldLimitStruct14;
    using T = QzFieldLimitStruct12;
    // Only `maxLength` is listed for this arm, so a failure in this entry concerns that member or
    // the conversion's result code.
    c.push_back(Make<S, T>("display limits 14 -> 12",
                           {SHP(QzFieldLimitStruct14_u.displayLimits, QzFieldLimitStruct12_u.displayLimits,
                                maxLength)},
                           Call<S, T, V14ToV12QzFieldLimitStruct>, nullptr,
                           [](void *s) { SetDataType<S>(s, QZ_DATA_TYPE_DISPLAY); }));
  }
  {
    using S = QzGetMultipleExtFieldCandidates12Out;
    using T = QzGetMultipleExtFieldCandidates14Out;
    // `CallMutable` is needed because this converter takes a non-const source. The comparison
    // reads the source after the call, so it sees whatever the converter left there.
    c.push_back(Make<S, T>("candidates 12 -> 14", {SH(control), SH(fieldMapping), SH(dataType), SH(status)},
                           CallMutable<S, T, V12ToV14QzGetMultipleExtFieldCandidatesOut>));
  }
  {
    using S = QzGetMultipleExtFieldCandidates14Out;
    using T = QzGetMultipleExtFieldCandidates12Out;
    c.push_back(Make<S, T>("candidates 14 -> 12", {SH(control), SH(fieldMapping), SH(dataType), SH(status)},
                           CallMutable<S, T, V14ToV12QzGetMultipleExtFieldCandidatesOut>));
  }
  {
    using S = QzAuditInfoStruct;
    using T = QzAuditInfoStruct14;
    c.push_back(Make<S, T>("audit 12 -> 14", {SH(enable), SH(style), SH(formName), SH(query)},
                           Call<S, T, V12ToV14QzAuditInfoStruct>));
  }
  {
    using S = QzAuditInfoStruct14;
    using T = QzAuditInfoStruct;
    c.push_back(Make<S, T>("audit 14 -> 12", {SH(enable), SH(style), SH(formName), SH(query)},
                           Call<S, T, V14ToV12QzAuditInfoStruct>));
  }
  {
    using S = QzIWfSetEntry13In;
    using T = QzIWfSetEntry12In;
    c.push_back(Make<S, T>("workflow set entry 13 -> 12", {SH(schema), SH(entryId), SH(fieldList)},
                           Call<S, T, V13ToV12QzIWfSetEntryIn>));
  }
  {
    using S = QzIWfSetEntry12In;
    using T = QzIWfSetEntry13In;
    c.push_back(Make<S, T>("workflow set entry 12 -> 13", {SH(schema), SH(entryId), SH(fieldList)},
                           Call<S, T, V12ToV13QzIWfSetEntryIn>));
  }
  {
    using S = QzIWfSetCurrEntry13In;
    using T = QzIWfSetCurrEntry12In;
    c.push_back(Make<S, T>("workflow set current entry 13 -> 12", {SH(fieldList)},
                           Call<S, T, V13ToV12QzIWfSetCurrEntryIn>));
  }
  {
    using S = QzIWfCreateEntry12In;
    using T = QzIWfCreateEntry13In;
    c.push_back(Make<S, T>("workflow create entry 12 -> 13", {SH(schema), SH(fieldList)},
                           Call<S, T, V12ToV13QzIWfCreateEntryIn>));
  }
}

/* ---- actions, menus, limits and form parts of versions 7 to 10 ---- */

template <class T>
void SetAction(void *record, uint32_t action) {
  static_cast<T *>(record)->action = action;
}
template <class T>
void SetMenuType(void *record, uint32_t type) {
  static_cast<T *>(record)->menuType = type;
}

// The macro takes another macro as its argument, so one list serves both nested and standalone
// records: with `F` it names members of a union arm, with `SH` members of the record itself.
#define NOTIFY_SETTINGS(F) F(notifyPriority), F(notifyMechanism), F(notifyMechanismXRef), F(fieldIdListType)
// The four settings plus four further members, eight in all. The conversion from 8 to 4 uses only
// the settings, which is why they are a list of their own.
#define NOTIFY_SHARED(F) NOTIFY_SETTINGS(F), F(user), F(notifyText), F(subjectText), F(fieldIdList)
// The three members common to all the characteristics entries. The pairs of 8 and 10 add
// `charMenu` and `props` themselves; the step from 6 to 8 does not.
#define CHARACTERISTICS(F) F(fieldId), F(focus), F(accessOption)
#define GUIDE(F) F(guideName), F(guideMode), F(guideTableId)

// Every entry that converts a whole action sets the action code first, since the filled members
// lie in one arm of a union. The last entry converts a bare notify record, which needs no prepare
// step.
void Actions(std::vector<Case> &c) {
  {
    using S = QzActiveLinkActionStruct8;
    using T = QzActiveLinkActionStruct10;
#define F(m) SHP(QzActiveLinkActionStruct8_u.characteristics, QzActiveLinkActionStruct10_u.characteristics, m)
    c.push_back(Make<S, T>("field characteristics 8 -> 10", {CHARACTERISTICS(F), F(charMenu), F(props)},
                           Call<S, T, V8ToV10ActiveLinkActionStruct>, nullptr,
                           [](void *s) { SetAction<S>(s, QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS); }));
#undef F
  }
  {
    using S = QzActiveLinkActionStruct10;
    using T = QzActiveLinkActionStruct8;
#define F(m) SHP(QzActiveLinkActionStruct10_u.characteristics, QzActiveLinkActionStruct8_u.characteristics, m)
    c.push_back(Make<S, T>("field characteristics 10 -> 8", {CHARACTERISTICS(F), F(charMenu), F(props)},
                           Call<S, T, V10ToV8ActiveLinkActionStruct>, nullptr,
                           [](void *s) { SetAction<S>(s, QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS); }));
#undef F
  }
  {
    using S = QzActiveLinkActionStruct6;
    using T = QzActiveLinkActionStruct8;
#define F(m) SHP(QzActiveLinkActionStruct6_u.characteristics, QzActiveLinkActionStruct8_u.characteristics, m)
    // `charMenu` and `props` are not listed, so they stay zero in the source. Unlike the entries
    // between 8 and 10, this one releases the target's parts through its XDR routine.
    c.push_back(Make<S, T>("field characteristics 6 -> 8", {CHARACTERISTICS(F)},
                           Call<S, T, V6ToV8ActiveLinkActionStruct>, Free<T, xdr_QzActiveLinkActionStruct8>,
                           [](void *s) { SetAction<S>(s, QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS); }));
#undef F
  }
  {
    using S = QzActiveLinkActionStruct8;
    using T = QzActiveLinkActionStruct10;
#define F(m) SHP(QzActiveLinkActionStruct8_u.callGuide, QzActiveLinkActionStruct10_u.callGuide, m)
    c.push_back(Make<S, T>("call guide 8 -> 10", {GUIDE(F)},
                           Call<S, T, V8ToV10ActiveLinkActionStruct>, nullptr,
                           [](void *s) { SetAction<S>(s, QZ_ACTIVE_LINK_ACTION_CALL_GUIDE); }));
#undef F
  }
  {
    using S = QzFilterActionStruct10;
    using T = QzFilterActionStruct9;
#define F(m) SHP(QzFilterActionStruct10_u.callGuide, QzFilterActionStruct9_u.callGuide, m)
    c.push_back(Make<S, T>("call guide 10 -> 9", {GUIDE(F)},
                           Call<S, T, V10ToV9FilterActionStruct>, nullptr,
                           [](void *s) { SetAction<S>(s, QZ_FILTER_ACTION_CALL_GUIDE); }));
#undef F
  }
  {
    using S = QzFilterActionStruct8;
    using T = QzFilterActionStruct9;
#define F(m) SHP(QzFilterActionStruct8_u.notify, QzFilterActionStruct9_u.notify, m)
    c.push_back(Make<S, T>("notify 8 -> 9", {NOTIFY_SHARED(F)}, Call<S, T, V8ToV9FilterActionStruct>, nullptr,
                           [](void *s) { SetAction<S>(s, QZ_FILTER_ACTION_NOTIFY); }));
#undef F
  }
  {
    using S = QzFilterActionStruct9;
    using T = QzFilterActionStruct8;
#define F(m) SHP(QzFilterActionStruct9_u.notify, QzFilterActionStruct8_u.notify, m)
    c.push_back(Make<S, T>("notify 9 -> 8", {NOTIFY_SHARED(F)}, Call<S, T, V9ToV8FilterActionStruct>, nullptr,
                           [](void *s) { SetAction<S>(s, QZ_FILTER_ACTION_NOTIFY); }));
#undef F
  }
  {
    using S = QzFilterActionNotify8;
    using T = QzFilterActionNotify4;
    // The remaining notify members stay zero in the source, so the release that follows finds no
    // fill bytes in them.
    c.push_back(Make<S, T>("notify 8 -> 4", {NOTIFY_SETTINGS(SH)}, Call<S, T, V8ToV4FilterActionNotify>,
                           Free<T, xdr_QzFilterActionNotify4>));
  }
}

// Entries that pass `Free` rely on the loop clearing the listed members first; otherwise the XDR
// routine could take fill bytes for pointers or counts.
void Parts(std::vector<Case> &c) {
  {
    using S = QzCharLimitsStruct3;
    using T = QzCharLimitsStruct8;
    c.push_back(Make<S, T>("character limits 3 -> 8", {CHAR_LIMITS(SH)}, Call<S, T, V3ToV8CharLimitsStruct>,
                           Free<T, xdr_QzCharLimitsStruct8>));
  }
  {
    using S = QzTableLimitsStruct8;
    using T = QzTableLimitsStruct7;
    c.push_back(Make<S, T>("table limits 8 -> 7", {SH(numColumns), SH(maxRetrieve)},
                           Call<S, T, V8ToV7TableLimitsStruct>, Free<T, xdr_QzTableLimitsStruct7>));
  }
  {
    using S = QzFieldLimitStruct10;
    using T = QzFieldLimitStruct8;
    // Checks the same two members as the entry above, but inside the union of the enclosing limit
    // record, so the data type has to be set to select the table arm.
    c.push_back(Make<S, T>("table limits 10 -> 8",
                           {SHP(QzFieldLimitStruct10_u.tableLimits, QzFieldLimitStruct8_u.tableLimits, numColumns),
                            SHP(QzFieldLimitStruct10_u.tableLimits, QzFieldLimitStruct8_u.tableLimits, maxRetrieve)},
                           Call<S, T, V10ToV8QzFieldLimitStruct>, Free<T, xdr_QzFieldLimitStruct8>,
                           [](void *s) { SetDataType<S>(s, QZ_DATA_TYPE_TABLE); }));
  }
  {
    using S = QzFieldLimitStruct7;
    using T = QzFieldLimitStruct8;
    c.push_back(Make<S, T>("column limits 7 -> 8",
                           {SHP(QzFieldLimitStruct7_u.columnLimits, QzFieldLimitStruct8_u.columnLimits, parent),
                            SHP(QzFieldLimitStruct7_u.columnLimits, QzFieldLimitStruct8_u.columnLimits, dataField),
                            SHP(QzFieldLimitStruct7_u.columnLimits, QzFieldLimitStruct8_u.columnLimits, dataSource)},
                           Call<S, T, V7ToV8FieldLimitStruct>, Free<T, xdr_QzFieldLimitStruct8>,
                           [](void *s) { SetDataType<S>(s, QZ_DATA_TYPE_COLUMN); }));
  }
  {
    using S = QzCharMenuQueryStruct;
    using T = QzCharMenuQueryStruct8;
    c.push_back(Make<S, T>("menu query 1 -> 8", {SH(valueField), SH(sortOnLabel)},
                           Call<S, T, V1ToV8CharMenuQueryStruct>, Free<T, xdr_QzCharMenuQueryStruct8>));
  }
  {
    using S = QzCharMenuStruct10;
    using T = QzCharMenuStruct8;
    // Lists `schema` and `labelField` besides the two members checked from 1 to 8. They too are
    // cleared in the target before the release, so the XDR routine does not meet their fill bytes.
    c.push_back(Make<S, T>("menu query 10 -> 8",
                           {SHP(QzCharMenuStruct10_u.menuQuery, QzCharMenuStruct8_u.menuQuery, valueField),
                            SHP(QzCharMenuStruct10_u.menuQuery, QzCharMenuStruct8_u.menuQuery, sortOnLabel),
                            SHP(QzCharMenuStruct10_u.menuQuery, QzCharMenuStruct8_u.menuQuery, schema),
                            SHP(QzCharMenuStruct10_u.menuQuery, QzCharMenuStruct8_u.menuQuery, labelField)},
                           Call<S, T, V10ToV8QzCharMenuStruct>, Free<T, xdr_QzCharMenuStruct8>,
                           [](void *s) { SetMenuType<S>(s, QZ_CHAR_MENU_QUERY); }));
  }
  /* The shallow menu copies: each arm both layouts hold alike whole. */
  {
    using S = QzCharMenuStruct8;
    using T = QzCharMenuStruct10;
    // The paths stop at the union, so the member is the entire `menuSQL` arm and its size covers
    // everything in it. No release is given, as the arm's contents still belong to the source.
    c.push_back(Make<S, T>("SQL menu 8 -> 10", {SHP(QzCharMenuStruct8_u, QzCharMenuStruct10_u, menuSQL)},
                           Call<S, T, V8ToV10CharMenuStruct>, nullptr,
                           [](void *s) { SetMenuType<S>(s, QZ_CHAR_MENU_SQL); }));
  }
  {
    using S = QzCharMenuStruct10;
    using T = QzCharMenuStruct8;
    c.push_back(Make<S, T>("server-side menu 10 -> 8", {SHP(QzCharMenuStruct10_u, QzCharMenuStruct8_u, menuSS)},
                           Call<S, T, V10ToV8CharMenuStruct>, nullptr,
                           [](void *s) { SetMenuType<S>(s, QZ_CHAR_MENU_SERVER_SIDE); }));
  }
  {
    using S = QzIndexStruct;
    using T = QzIndexStruct10;
    // The index converters work on lists, so the entry runs a list of one index and leaves the
    // release to `ThroughList`.
    c.push_back(Make<S, T>("index 1 -> 10", {SH(numFields), SH(fieldIds), SH(unique)},
                           ThroughList<QzIndexList, QzIndexList10, T, V1ToV10QzIndexList, xdr_QzIndexList10>));
  }
  {
    using S = QzIndexStruct10;
    using T = QzIndexStruct;
    c.push_back(Make<S, T>("index 10 -> 1", {SH(numFields), SH(fieldIds), SH(unique)},
                           ThroughList<QzIndexList10, QzIndexList, T, V10ToV1QzIndexList, xdr_QzIndexList>));
  }
  {
    using S = QzAssignFieldStruct4;
    using T = QzAssignFieldStruct8;
    c.push_back(Make<S, T>("assignment field 4 -> 8", {SH(noMatchOption), SH(multiMatchOption)},
                           Call<S, T, V4ToV8AssignFieldStruct>, Free<T, xdr_QzAssignFieldStruct8>));
  }
  {
    using S = QzQueryValueStruct8;
    using T = QzQueryValueStruct;
    c.push_back(Make<S, T>("query value 8 -> 1", {SH(valueField), SH(multiMatchCode)},
                           Call<S, T, V8ToV1QueryValueStruct>, Free<T, xdr_QzQueryValueStruct>));
  }
}

// The entries do not depend on one another, so a new one may go into any of the four groups.
std::vector<Case> Cases() {
  std::vector<Case> c;
  Frame(c);
  Newer(c);
  Actions(c);
  Parts(c);
  return c;
}

TEST(SharedMembers, EverySharedMemberArrivesWhole) {
  wiretest::TestSession ts;
  for (const Case &c : Cases()) {
    // All entries fail at the same few source lines, so this name is what tells them apart in the
    // output.
    SCOPED_TRACE(c.what);
    // Zeroed memory matters in both records: unlisted source members reach the converter as null
    // pointers and zero counts, and a member the converter skips stays zero in the target, where
    // it differs from the fill.
    void *source = std::calloc(1, c.sourceSize);
    void *target = std::calloc(1, c.targetSize);
    sharedmembers::Fill(source, c.members);
    if (c.prepare != nullptr) c.prepare(source);
    // An expectation and not an assertion, so a failed conversion still reaches the cleanup and
    // the remaining entries are still run.
    EXPECT_EQ(c.convert(source, target), 0u);
    // Has to come before the clearing step, which wipes the very bytes compared here.
    sharedmembers::ExpectArrived(source, target, c.members);
    /* The shared members stay the source's: cleared before the target's
     * own parts are released. */
    sharedmembers::ClearInTarget(target, c.members);
    // The release reads the record to find its parts, so it must come before the record is freed.
    if (c.release != nullptr) c.release(target);
    std::free(target);
    // Freeing the record alone is enough: its listed members hold fill bytes, not allocations.
    std::free(source);
  }
}

}  // namespace
