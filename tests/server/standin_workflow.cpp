/*
 * Filters, escalations and active links on the stand-in (standin_workflow.h).
 * The records of versions 12 to 14 of one family agree in memory up to the
 * members the later versions append, so every handler works on the
 * version-14 layout and touches the appended members only at the versions
 * that carry them. Filters and escalations are stored in the version-14
 * layout whatever version created them; a reply to an older version has
 * its service actions taken out with the kit's converter, as a server of
 * that version would answer.
 */
#include "standin_workflow.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "apisrv/convert_12_14.h"
#include "standin_defs.h"
#include "standin_procedures.h"
#include "wire/wire_records.h"

namespace standin {

namespace {

// The block comes from calloc, so elements a handler leaves unfilled read as zero numbers and null
// pointers. The lists of a get-multiple reply rely on that for names that were not found.
template <class T>
T *Zeroed(uint32_t n) {
  // A count of 0 gives a null pointer, which matches the zero length the callers store beside it.
  return n != 0 ? static_cast<T *>(std::calloc(n, sizeof(T))) : nullptr;
}

// The copy is made with malloc because it ends up in records whose texts are released with free,
// as the set handler does with record.name. A null text becomes an allocated empty string, so the
// result can be measured and freed like any other text.
char *Dup(const char *text) {
  const char *from = text != nullptr ? text : "";
  char *copy = static_cast<char *>(std::malloc(std::strlen(from) + 1));
  std::strcpy(copy, from);
  return copy;
}

/* A stored text moved into a counted text. */
void MoveText(char **from, uint32_t *length, char **to) {
  *to = *from != nullptr ? *from : Dup("");
  *length = static_cast<uint32_t>(std::strlen(*to) + 1); /* counted with its NUL */
  *from = nullptr;
}

// Copies into a fixed array inside a record. The source keeps its own memory, unlike with MoveText
// and Take, so a stored owner or handler name is still released with its record.
void CopyName(const char *from, char *to, size_t size) {
  // strncpy writes no NUL when the source fills the space, hence the explicit one below. With size
  // 4, "Demo" is cut to "Dem" and the fourth byte is the NUL; a shorter name is padded with zeros.
  std::strncpy(to, from != nullptr ? from : "", size - 1);
  to[size - 1] = '\0';
}

// Hands over whatever the structure points to. The assignment copies the pointers only, so for a
// moment both sides refer to the same memory. The target's former content is overwritten without
// being released, so the target must be empty beforehand.
template <class T>
void Take(T &from, T *to) {
  *to = from;
  // Clearing the source leaves one owner. Without it ~Loaded would free lists that the reply still
  // has to send.
  from = T{};
}

// Tells whether an object is attached to the given form. The comparison is exact, including case,
// and a connection of a type other than 1, or one without a list, matches no form.
bool ConnectNames(const QzWorkflowConnectStruct8 &connect, const std::string &form) {
  // The type selects the union member, so it has to be tested before schemaList is read.
  if (connect.type != 1 || connect.QzWorkflowConnectStruct8_u.schemaList == nullptr) return false;
  const QzTextStringList &names = *connect.QzWorkflowConnectStruct8_u.schemaList;
  for (uint32_t i = 0; i < names.QzTextStringList_len; ++i) {
    const char *name = names.QzTextStringList_val[i].QzTextString_val;
    if (name != nullptr && form == name) return true;
  }
  return false;
}

/* ---- the three families ---- */

/* The action and else list of one filter or escalation of a reply. */
using FilterActionLists = std::pair<QzFilterActionList14 *, QzFilterActionList14 *>;

// Everything ServeFamily needs to know about filters. The three family structures offer the same
// set of names and are used as template arguments, so a member added to one for use in ServeFamily
// is needed in the others too, unless the use sits behind an "if constexpr" such as the one on
// kLifted.
struct FilterFamily {
  static constexpr const char *kName = "filter";
  static constexpr uint32_t kGet = Procedure("qzgetfilter"), kSet = Procedure("qzsetfilter");
  static constexpr uint32_t kCreate = Procedure("qzcreatefilter"), kDelete = Procedure("qzdeletefilter");
  static constexpr uint32_t kList = Procedure("qzgetlistfilter"), kMulti = Procedure("qzgetmultiplefilters");
  using Stored = QzCreateFilter14In;
  using Set = QzSetFilter14In;
  using Get = QzGetFilter14Out;
  using Multi = QzGetMultipleFilters14Out;
  // Makes the create handler pass requests through Lift before storing them, and the get handlers
  // pass their action lists through Lower.
  static constexpr bool kLifted = true;
  // The version is ignored because stored filters have a single layout. The same routine therefore
  // writes, reads and releases them, whichever version the caller speaks.
  static XdrProc Proc(uint32_t) { return reinterpret_cast<XdrProc>(xdr_QzCreateFilter14In); }
  // Guards the error handler members. Records of version 12 do not carry them, so reading or
  // writing them there would touch memory beyond what the caller's version defines.
  static bool ErrorHandler(uint32_t v) { return v >= 13; }
  /* A create request of `v` in the stored layout, shallow. */
  static Stored Lift(const void *in, uint32_t v) {
    // The version-13 converter and the memcpy below both write into a version-14 record, so the
    // build has to stop if the two sizes ever differ.
    static_assert(sizeof(QzCreateFilter13In) == sizeof(Stored), "versions 13 and 14 agree in memory");
    Stored out = {};
    if (v <= 12) {
      V12ToV13QzCreateFilterIn(static_cast<const QzCreateFilter12In *>(in), reinterpret_cast<QzCreateFilter13In *>(&out));
    } else {
      // Copies the pointers, not what they point to. The result still shares its texts and lists
      // with the request and must not be released separately.
      std::memcpy(&out, in, sizeof out);
    }
    return out;
  }
  // Works on the lists of the reply, after Fill or FillAt has moved them there, so the stored
  // object keeps its service actions. A caller at version 13 gets both lists stripped, while one
  // at version 14 gets them as stored.
  static void Lower(FilterActionLists lists, uint32_t v) {
    if (v >= 14) return;
    RemoveSvcActionFromList(lists.first, kRemoveSvcForFilters);
    RemoveSvcActionFromList(lists.second, kRemoveSvcForFilters);
  }

  // Empties the decoded record into the reply: numbers are copied, lists and counted texts change
  // owner, and names are copied into fixed arrays. The record is of no further use as a source
  // afterwards, only for release.
  static void Fill(Stored &s, Get *out, uint32_t v) {
    out->order = s.order;
    Take(s.workflowConnect, &out->workflowConnect);
    out->opSet = s.opSet;
    out->enable = s.enable;
    Take(s.query, &out->query);
    Take(s.actionList, &out->actionList);
    Take(s.elseList, &out->elseList);
    // The length includes the NUL, so a stored "abc" is sent with length 4 and a missing help text
    // as an empty one with length 1.
    MoveText(&s.helpText, &out->helpText_len, &out->helpText_val);
    // The time and the "Demo" user below are constants, not stored values. A set call does not
    // change them, and replies stay comparable between runs.
    out->timestamp = kWorkflowTimestamp;
    CopyName(s.owner, out->owner, sizeof out->owner);
    CopyName("Demo", out->lastChanged, sizeof out->lastChanged);
    MoveText(&s.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
    Take(s.objPropList, &out->objPropList);
    if (ErrorHandler(v)) {
      out->errorFilterOptions = s.errorFilterOptions;
      CopyName(s.errorFilterName, out->errorFilterName, sizeof out->errorFilterName);
    }
  }
  // Changes only the members whose mask bit is set. Mask 0x28, for example, is 0x8 plus 0x20 and
  // replaces opSet and query. Bit 0x1, the new name, is left to the set handler because the name
  // is also the key in the store.
  static void Apply(Set *in, Stored &s, uint32_t v) {
    const uint32_t m = in->mask;
    if (m & 0x2) s.order = in->order;
    // Swapping instead of assigning gives the old value to the request and the new one to the
    // record. Each pointer keeps exactly one owner, so releasing both structures neither leaks nor
    // frees twice.
    if (m & 0x4) std::swap(s.workflowConnect, in->workflowConnect);
    if (m & 0x8) s.opSet = in->opSet;
    if (m & 0x10) s.enable = in->enable;
    if (m & 0x20) std::swap(s.query, in->query);
    if (m & 0x40) std::swap(s.actionList, in->actionList);
    if (m & 0x80) std::swap(s.elseList, in->elseList);
    if (m & 0x100) std::swap(s.helpText, in->helpText);
    if (m & 0x200) std::swap(s.owner, in->owner);
    if (m & 0x400) std::swap(s.changeDiary, in->changeDiary);
    if (m & 0x800) std::swap(s.objPropList, in->objPropList);
    // The version is tested along with the mask, so a mask bit from an older caller cannot lead to
    // members its request does not have.
    if (ErrorHandler(v) && (m & 0x1000)) s.errorFilterOptions = in->errorFilterOptions;
    if (ErrorHandler(v) && (m & 0x2000)) std::swap(s.errorFilterName, in->errorFilterName);
  }
  // Gives the parallel lists of the reply the same length n. FillAt writes to index i in each of
  // them without checking, so a list added there must be allocated here, under the same version
  // condition.
  static void Allocate(Multi *out, uint32_t n, uint32_t v) {
// Sets the length and the zeroed array of one list, taking the element type from the array pointer
// itself. QZ_ALLOC(orderList, QzUnsignedIntList) sets orderList.QzUnsignedIntList_len and
// orderList.QzUnsignedIntList_val. The macro expects "out" and "n" in scope. The other two
// families use it as well, and it is undefined at the end of ActiveLinkFamily::Allocate, so the
// order of the three structures matters.
#define QZ_ALLOC(member, T) out->member.T##_len = n, out->member.T##_val = Zeroed<std::remove_pointer_t<decltype(out->member.T##_val)>>(n)
    QZ_ALLOC(orderList, QzUnsignedIntList);
    QZ_ALLOC(workflowConnectList, QzWorkflowConnectList8);
    QZ_ALLOC(opSetList, QzUnsignedIntList);
    QZ_ALLOC(enableList, QzUnsignedIntList);
    QZ_ALLOC(queryList, QzQualifierList8);
    QZ_ALLOC(actionListList, QzFilterActionListList14);
    QZ_ALLOC(elseListList, QzFilterActionListList14);
    QZ_ALLOC(helpTextList, QzTextStringList);
    QZ_ALLOC(timestampList, QzTimestampList);
    QZ_ALLOC(ownerList, QzAccessNameList);
    QZ_ALLOC(lastChangedList, QzAccessNameList);
    QZ_ALLOC(changeDiaryList, QzTextStringList);
    QZ_ALLOC(objPropListList, QzPropListList);
    if (ErrorHandler(v)) {
      QZ_ALLOC(errorFilterOptionsList, QzUnsignedIntList);
      QZ_ALLOC(errorFilterNameList, QzNameList8);
    }
  }
  // Does for position i of the lists what Fill does for a single reply. The two have to be kept in
  // step, or get and get multiple would answer differently for the same object.
  static void FillAt(Stored &s, Multi *out, uint32_t i, uint32_t v) {
    out->orderList.QzUnsignedIntList_val[i] = s.order;
    Take(s.workflowConnect, &out->workflowConnectList.QzWorkflowConnectList8_val[i]);
    out->opSetList.QzUnsignedIntList_val[i] = s.opSet;
    out->enableList.QzUnsignedIntList_val[i] = s.enable;
    Take(s.query, &out->queryList.QzQualifierList8_val[i]);
    Take(s.actionList, &out->actionListList.QzFilterActionListList14_val[i]);
    Take(s.elseList, &out->elseListList.QzFilterActionListList14_val[i]);
    QzTextString &help = out->helpTextList.QzTextStringList_val[i];
    MoveText(&s.helpText, &help.QzTextString_len, &help.QzTextString_val);
    out->timestampList.QzTimestampList_val[i] = kWorkflowTimestamp;
    CopyName(s.owner, out->ownerList.QzAccessNameList_val[i], sizeof(QzAccessNameType));
    CopyName("Demo", out->lastChangedList.QzAccessNameList_val[i], sizeof(QzAccessNameType));
    QzTextString &diary = out->changeDiaryList.QzTextStringList_val[i];
    MoveText(&s.changeDiary, &diary.QzTextString_len, &diary.QzTextString_val);
    Take(s.objPropList, &out->objPropListList.QzPropListList_val[i]);
    if (ErrorHandler(v)) {
      out->errorFilterOptionsList.QzUnsignedIntList_val[i] = s.errorFilterOptions;
      CopyName(s.errorFilterName, out->errorFilterNameList.QzNameList8_val[i], sizeof(QzNameType8));
    }
  }
};

// Has the shape of FilterFamily without the version-dependent error handler members, which is why
// several methods take a version they leave unnamed.
struct EscalationFamily {
  static constexpr const char *kName = "escalation";
  static constexpr uint32_t kGet = Procedure("qzgetescalation"), kSet = Procedure("qzsetescalation");
  static constexpr uint32_t kCreate = Procedure("qzcreateescalation"), kDelete = Procedure("qzdeleteescalation");
  static constexpr uint32_t kList = Procedure("qzgetlistescalation"), kMulti = Procedure("qzgetmultipleescalations");
  using Stored = QzCreateEscalation14In;
  using Set = QzSetEscalation14In;
  using Get = QzGetEscalation14Out;
  using Multi = QzGetMultipleEscalations14Out;
  static constexpr bool kLifted = true;
  static XdrProc Proc(uint32_t) { return reinterpret_cast<XdrProc>(xdr_QzCreateEscalation14In); }
  static Stored Lift(const void *in, uint32_t) {
    // Equal sizes keep the memcpy below from reading past the end of a version-12 request.
    static_assert(sizeof(QzCreateEscalation12In) == sizeof(Stored), "versions 12 and 14 agree in memory");
    Stored out = {};
    // A shallow copy, as for filters: the request remains the owner of the texts and lists.
    std::memcpy(&out, in, sizeof out);
    return out;
  }
  static void Lower(FilterActionLists lists, uint32_t v) {
    if (v >= 14) return;
    RemoveSvcActionFromList(lists.first, kRemoveSvcForEscalations);
    RemoveSvcActionFromList(lists.second, kRemoveSvcForEscalations);
  }
  static void Fill(Stored &s, Get *out, uint32_t) {
    out->escalationTm = s.escalationTm;
    Take(s.workflowConnect, &out->workflowConnect);
    out->enable = s.enable;
    Take(s.query, &out->query);
    Take(s.actionList, &out->actionList);
    Take(s.elseList, &out->elseList);
    MoveText(&s.helpText, &out->helpText_len, &out->helpText_val);
    out->timestamp = kWorkflowTimestamp;
    CopyName(s.owner, out->owner, sizeof out->owner);
    CopyName("Demo", out->lastChanged, sizeof out->lastChanged);
    MoveText(&s.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
    Take(s.objPropList, &out->objPropList);
  }
  // The bits are numbered for escalations alone, since there is no opSet here. Mask 0x28 means
  // enable and actionList, where for a filter it means opSet and query.
  static void Apply(Set *in, Stored &s, uint32_t) {
    const uint32_t m = in->mask;
    if (m & 0x2) s.escalationTm = in->escalationTm;
    if (m & 0x4) std::swap(s.workflowConnect, in->workflowConnect);
    if (m & 0x8) s.enable = in->enable;
    if (m & 0x10) std::swap(s.query, in->query);
    if (m & 0x20) std::swap(s.actionList, in->actionList);
    if (m & 0x40) std::swap(s.elseList, in->elseList);
    if (m & 0x80) std::swap(s.helpText, in->helpText);
    if (m & 0x100) std::swap(s.owner, in->owner);
    if (m & 0x200) std::swap(s.changeDiary, in->changeDiary);
    if (m & 0x400) std::swap(s.objPropList, in->objPropList);
  }
  static void Allocate(Multi *out, uint32_t n, uint32_t) {
    QZ_ALLOC(escalationTmList, QzEscalationTmList);
    QZ_ALLOC(workflowConnectList, QzWorkflowConnectList8);
    QZ_ALLOC(enableList, QzUnsignedIntList);
    QZ_ALLOC(queryList, QzQualifierList8);
    QZ_ALLOC(actionListList, QzFilterActionListList14);
    QZ_ALLOC(elseListList, QzFilterActionListList14);
    QZ_ALLOC(helpTextList, QzTextStringList);
    QZ_ALLOC(timestampList, QzTimestampList);
    QZ_ALLOC(ownerList, QzAccessNameList);
    QZ_ALLOC(lastChangedList, QzAccessNameList);
    QZ_ALLOC(changeDiaryList, QzTextStringList);
    QZ_ALLOC(objPropListList, QzPropListList);
  }
  static void FillAt(Stored &s, Multi *out, uint32_t i, uint32_t) {
    out->escalationTmList.QzEscalationTmList_val[i] = s.escalationTm;
    Take(s.workflowConnect, &out->workflowConnectList.QzWorkflowConnectList8_val[i]);
    out->enableList.QzUnsignedIntList_val[i] = s.enable;
    Take(s.query, &out->queryList.QzQualifierList8_val[i]);
    Take(s.actionList, &out->actionListList.QzFilterActionListList14_val[i]);
    Take(s.elseList, &out->elseListList.QzFilterActionListList14_val[i]);
    QzTextString &help = out->helpTextList.QzTextStringList_val[i];
    MoveText(&s.helpText, &help.QzTextString_len, &help.QzTextString_val);
    out->timestampList.QzTimestampList_val[i] = kWorkflowTimestamp;
    CopyName(s.owner, out->ownerList.QzAccessNameList_val[i], sizeof(QzAccessNameType));
    CopyName("Demo", out->lastChangedList.QzAccessNameList_val[i], sizeof(QzAccessNameType));
    QzTextString &diary = out->changeDiaryList.QzTextStringList_val[i];
    MoveText(&s.changeDiary, &diary.QzTextString_len, &diary.QzTextString_val);
    Take(s.objPropList, &out->objPropListList.QzPropListList_val[i]);
  }
};

// Differs from the other two in being stored without lifting, so ServeFamily calls neither Lift
// nor Lower for it and the structure defines neither.
struct ActiveLinkFamily {
  static constexpr const char *kName = "activelink";
  static constexpr uint32_t kGet = Procedure("qzgetactivelink"), kSet = Procedure("qzsetactivelink");
  static constexpr uint32_t kCreate = Procedure("qzcreateactivelink"), kDelete = Procedure("qzdeleteactivelink");
  static constexpr uint32_t kList = Procedure("qzgetlistactivelink"), kMulti = Procedure("qzgetmultipleactivelinks");
  using Stored = QzCreateActiveLink14In;
  using Set = QzSetActiveLink14In;
  using Get = QzGetActiveLink14Out;
  using Multi = QzGetMultipleActiveLinks14Out;
  // Picks the routine that matches the caller's version, both for storing and for loading. All
  // three work on memory of the version-14 type; the older ones leave its appended members alone,
  // and these stay zero in a Loaded record.
  static XdrProc Proc(uint32_t v) {
    if (v <= 12) return reinterpret_cast<XdrProc>(xdr_QzCreateActiveLink12In);
    if (v == 13) return reinterpret_cast<XdrProc>(xdr_QzCreateActiveLink13In);
    return reinterpret_cast<XdrProc>(xdr_QzCreateActiveLink14In);
  }
  static constexpr bool kLifted = false; /* stored in the layout of the version that created it */
  // The threshold is one version later than for filters: a version-13 active link has no error
  // handler members, although version 13 has a routine of its own in Proc.
  static bool ErrorHandler(uint32_t v) { return v >= 14; }
  static void Fill(Stored &s, Get *out, uint32_t v) {
    out->order = s.order;
    Take(s.workflowConnect, &out->workflowConnect);
    Take(s.groupList, &out->groupList);
    out->executeMask = s.executeMask;
    out->controlField = s.controlField;
    out->focusField = s.focusField;
    out->enable = s.enable;
    Take(s.query, &out->query);
    Take(s.actionList, &out->actionList);
    Take(s.elseList, &out->elseList);
    MoveText(&s.helpText, &out->helpText_len, &out->helpText_val);
    out->timestamp = kWorkflowTimestamp;
    CopyName(s.owner, out->owner, sizeof out->owner);
    CopyName("Demo", out->lastChanged, sizeof out->lastChanged);
    MoveText(&s.changeDiary, &out->changeDiary_len, &out->changeDiary_val);
    Take(s.objPropList, &out->objPropList);
    if (ErrorHandler(v)) {
      out->errorActlinkOptions = s.errorActlinkOptions;
      CopyName(s.errorActlinkName, out->errorActlinkName, sizeof out->errorActlinkName);
    }
  }
  // Follows the pattern of the filter masks with its own numbering. Mask 0x28 stands here for
  // groupList and controlField, and the error handler bits are 0x8000 and 0x10000.
  static void Apply(Set *in, Stored &s, uint32_t v) {
    const uint32_t m = in->mask;
    if (m & 0x2) s.order = in->order;
    if (m & 0x4) std::swap(s.workflowConnect, in->workflowConnect);
    if (m & 0x8) std::swap(s.groupList, in->groupList);
    if (m & 0x10) s.executeMask = in->executeMask;
    if (m & 0x20) s.controlField = in->controlField;
    if (m & 0x40) s.focusField = in->focusField;
    if (m & 0x80) s.enable = in->enable;
    if (m & 0x100) std::swap(s.query, in->query);
    if (m & 0x200) std::swap(s.actionList, in->actionList);
    if (m & 0x400) std::swap(s.elseList, in->elseList);
    if (m & 0x800) std::swap(s.helpText, in->helpText);
    if (m & 0x1000) std::swap(s.owner, in->owner);
    if (m & 0x2000) std::swap(s.changeDiary, in->changeDiary);
    if (m & 0x4000) std::swap(s.objPropList, in->objPropList);
    if (ErrorHandler(v) && (m & 0x8000)) s.errorActlinkOptions = in->errorActlinkOptions;
    if (ErrorHandler(v) && (m & 0x10000)) std::swap(s.errorActlinkName, in->errorActlinkName);
  }
  // The last user of QZ_ALLOC, which is undefined inside this body. A family placed further down
  // would have to define it again.
  static void Allocate(Multi *out, uint32_t n, uint32_t v) {
    QZ_ALLOC(orderList, QzUnsignedIntList);
    QZ_ALLOC(workflowConnectList, QzWorkflowConnectList8);
    QZ_ALLOC(groupListList, QzInternalIdListList);
    QZ_ALLOC(executeMaskList, QzUnsignedIntList);
    QZ_ALLOC(controlFieldList, QzInternalIdList);
    QZ_ALLOC(focusFieldList, QzInternalIdList);
    QZ_ALLOC(enableList, QzUnsignedIntList);
    QZ_ALLOC(queryList, QzQualifierList8);
    QZ_ALLOC(actionListList, QzActiveLinkActionListList14);
    QZ_ALLOC(elseListList, QzActiveLinkActionListList14);
    QZ_ALLOC(helpTextList, QzTextStringList);
    QZ_ALLOC(timestampList, QzTimestampList);
    QZ_ALLOC(ownersList, QzAccessNameList);
    QZ_ALLOC(lastChangedList, QzAccessNameList);
    QZ_ALLOC(changeDiaryList, QzTextStringList);
    QZ_ALLOC(objPropListList, QzPropListList);
    if (ErrorHandler(v)) {
      QZ_ALLOC(errorActlinkOptionsList, QzUnsignedIntList);
      QZ_ALLOC(errorActlinkNameList, QzNameList8);
    }
#undef QZ_ALLOC
  }
  static void FillAt(Stored &s, Multi *out, uint32_t i, uint32_t v) {
    out->orderList.QzUnsignedIntList_val[i] = s.order;
    Take(s.workflowConnect, &out->workflowConnectList.QzWorkflowConnectList8_val[i]);
    Take(s.groupList, &out->groupListList.QzInternalIdListList_val[i]);
    out->executeMaskList.QzUnsignedIntList_val[i] = s.executeMask;
    out->controlFieldList.QzInternalIdList_val[i] = s.controlField;
    out->focusFieldList.QzInternalIdList_val[i] = s.focusField;
    out->enableList.QzUnsignedIntList_val[i] = s.enable;
    Take(s.query, &out->queryList.QzQualifierList8_val[i]);
    Take(s.actionList, &out->actionListList.QzActiveLinkActionListList14_val[i]);
    Take(s.elseList, &out->elseListList.QzActiveLinkActionListList14_val[i]);
    QzTextString &help = out->helpTextList.QzTextStringList_val[i];
    MoveText(&s.helpText, &help.QzTextString_len, &help.QzTextString_val);
    out->timestampList.QzTimestampList_val[i] = kWorkflowTimestamp;
    CopyName(s.owner, out->ownersList.QzAccessNameList_val[i], sizeof(QzAccessNameType));
    CopyName("Demo", out->lastChangedList.QzAccessNameList_val[i], sizeof(QzAccessNameType));
    QzTextString &diary = out->changeDiaryList.QzTextStringList_val[i];
    MoveText(&s.changeDiary, &diary.QzTextString_len, &diary.QzTextString_val);
    Take(s.objPropList, &out->objPropListList.QzPropListList_val[i]);
    if (ErrorHandler(v)) {
      out->errorActlinkOptionsList.QzUnsignedIntList_val[i] = s.errorActlinkOptions;
      CopyName(s.errorActlinkName, out->errorActlinkNameList.QzNameList8_val[i], sizeof(QzNameType8));
    }
  }
};

/* A stored object decoded into the version-14 layout; released on exit. */
template <class F>
struct Loaded {
  // Starting from zero makes the release in the destructor harmless when nothing was found, and
  // gives defined values to members that an older routine does not fill.
  typename F::Stored record = {};
  XdrProc proc;
  bool found;
  // proc is set in the initializer list because the lookup in the body already needs it.
  Loaded(StandIn &server, const std::string &name, uint32_t version) : proc(F::Proc(version)) {
    found = server.Definitions().GetRaw(F::kName, name, proc, &record);
  }
  // Releases with the routine that decoded the record, so only members known to that version are
  // visited. Parts moved out by Take or MoveText are null by now and are skipped. A Loaded must
  // not be copied, since both copies would release the same pointers.
  ~Loaded() { slxdr_free(nullptr, proc, &record); }
};

void NoSuchObject(QzStatusList6 *status, const char *name) {
  AddStatus(status, 2, kWorkflowNoSuchObject, "No such object", name);
}

/* The members a spy keeps of a set or create request. */
template <class R>
void See(WorkflowSpy *spy, const Call &call, const R &in, uint32_t mask, const char *newName) {
  // Callers that do not watch requests pass no spy.
  if (spy == nullptr) return;
  WorkflowRequestSeen seen;
  seen.procedure = call.procedure;
  seen.mask = mask;
  seen.newName = newName != nullptr ? newName : "";
  seen.enable = in.enable;
  if constexpr (std::is_same_v<R, QzCreateEscalation14In> || std::is_same_v<R, QzSetEscalation14In>) {
    seen.escalationTmType = in.escalationTm.escalationTmType;
    seen.interval = in.escalationTm.QzEscalationTmStruct_u.interval;
  }
  if constexpr (std::is_same_v<R, QzCreateFilter14In> || std::is_same_v<R, QzSetFilter14In>) {
    // The error handler name is read only at versions whose request has it, with the same limit as
    // FilterFamily::ErrorHandler. The active link branch below uses 14 for the same reason.
    if (call.version >= 13 && in.errorFilterName != nullptr) seen.errorHandlerName = in.errorFilterName;
  }
  if constexpr (std::is_same_v<R, QzCreateActiveLink14In> || std::is_same_v<R, QzSetActiveLink14In>) {
    if (call.version >= 14 && in.errorActlinkName != nullptr) seen.errorHandlerName = in.errorActlinkName;
    for (uint32_t i = 0; i < in.actionList.QzActiveLinkActionList14_len; ++i) {
      const QzActiveLinkActionStruct14 &a = in.actionList.QzActiveLinkActionList14_val[i];
      // Action type 1 selects the macro member of the union; for other types those bytes belong to
      // something else. Only the action list is searched, not the else list.
      if (a.action == 1 && a.QzActiveLinkActionStruct14_u.macro.macroText != nullptr)
        seen.macroTexts.emplace_back(a.QzActiveLinkActionStruct14_u.macro.macroText);
    }
  }
  // The entry is built before the lock is taken, so the lock covers just the append. Code that
  // reads the requests while calls may still arrive has to hold the same lock.
  std::lock_guard<std::mutex> hold(spy->lock);
  spy->requests.push_back(std::move(seen));
}

// Registers the six procedures of one family. The handlers keep a reference to the server and the
// bare spy pointer, so both must live as long as calls can be served. They hold no objects
// themselves: what lasts between calls is in the definition store.
template <class F>
void ServeFamily(StandIn &server, WorkflowSpy *spy) {
  // The request is viewed in the version-14 layout before any lifting. That works for an older
  // caller because just the common members are used until Lift has run. A name already taken is
  // answered with an error and the stored object stays as it was.
  server.Serve(F::kCreate, [&server, spy](Call &call) {
    auto *in = static_cast<typename F::Stored *>(call.request);
    See(spy, call, *in, 0, nullptr);
    QzStatusList6 *status = StatusOnlyList(call);
    const std::string name = in->name != nullptr ? in->name : "";
    if (server.Definitions().Has(F::kName, name)) {
      AddStatus(status, 2, kWorkflowNoSuchObject + 1, "Object exists", name.c_str());
    } else {
      if constexpr (F::kLifted) {
        // "lifted" shares its pointers with the request and is deliberately not released here; the
        // request's owner does that.
        typename F::Stored lifted = F::Lift(call.request, call.version);
        server.Definitions().PutRaw(F::kName, name, F::Proc(call.version), &lifted);
      } else {
        server.Definitions().PutRaw(F::kName, name, F::Proc(call.version), in);
      }
    }
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(F::kGet, [&server](Call &call) {
    auto *in = static_cast<QzNameMask12In *>(call.request);
    auto *out = static_cast<typename F::Get *>(call.reply);
    // Decodes a private copy for this call. Fill may therefore take it apart without changing what
    // the next get will find.
    Loaded<F> object(server, in->name != nullptr ? in->name : "", call.version);
    if (!object.found) {
      NoSuchObject(&out->status, in->name);
      return true;
    }
    F::Fill(object.record, out, call.version);
    // Has to follow Fill, since the reply's lists are empty until then.
    if constexpr (F::kLifted) F::Lower({&out->actionList, &out->elseList}, call.version);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(F::kSet, [&server, spy](Call &call) {
    auto *in = static_cast<typename F::Set *>(call.request);
    See(spy, call, *in, in->mask, in->newName);
    QzStatusList6 *status = StatusOnlyList(call);
    const std::string name = in->name != nullptr ? in->name : "";
    Loaded<F> object(server, name, call.version);
    if (!object.found) {
      NoSuchObject(status, in->name);
      return true;
    }
    // The changes go into the decoded copy and reach the store only through PutRaw below. A rename
    // that fails after this point therefore leaves the stored object wholly unchanged.
    F::Apply(in, object.record, call.version);
    std::string target = name;
    // A rename needs both the mask bit and a non-empty new name; otherwise the object is stored
    // again under its old key.
    if ((in->mask & 0x1) != 0 && in->newName != nullptr && in->newName[0] != '\0') {
      target = in->newName;
      if (server.Definitions().Has(F::kName, target)) {
        AddStatus(status, 2, kWorkflowNoSuchObject + 1, "Object exists", in->newName);
        return true;
      }
      // The old key goes only after the new one is known to be free. Renaming "A" to "B" checks
      // "B", removes "A", and then stores the record, with its inner name changed to match, as
      // "B".
      server.Definitions().Remove(F::kName, name);
      std::free(object.record.name);
      object.record.name = Dup(target.c_str());
    }
    server.Definitions().PutRaw(F::kName, target, object.proc, &object.record);
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(F::kDelete, [&server](Call &call) {
    auto *in = static_cast<QzDeleteObject12In *>(call.request);
    QzStatusList6 *status = StatusOnlyList(call);
    if (!server.Definitions().Remove(F::kName, in->name != nullptr ? in->name : "")) NoSuchObject(status, in->name);
    AddInjectedStatus(call, status);
    return true;
  });
  // Without a form the keys are listed without decoding anything. With a form, each object has to
  // be loaded to look at its connection, and those that are not attached to the form are left out.
  server.Serve(F::kList, [&server](Call &call) {
    auto *in = static_cast<QzGetListByNameAndProps12In *>(call.request);
    auto *out = static_cast<QzGetListOfNames12Out *>(call.reply);
    const std::string form = in->name != nullptr ? in->name : "";
    std::vector<std::string> names;
    for (const std::string &key : server.Definitions().Keys(F::kName)) {
      if (!form.empty()) {
        Loaded<F> object(server, key, call.version);
        if (!object.found || !ConnectNames(object.record.workflowConnect, form)) continue;
      }
      names.push_back(key);
    }
    out->nameList.QzTextStringList_len = static_cast<uint32_t>(names.size());
    out->nameList.QzTextStringList_val = Zeroed<QzTextString>(static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
      out->nameList.QzTextStringList_val[i].QzTextString_val = Dup(names[i].c_str());
      // Counts the NUL, as MoveText does: the name "abc" has length 4.
      out->nameList.QzTextStringList_val[i].QzTextString_len = static_cast<uint32_t>(names[i].size() + 1);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  // Answers with parallel lists in which position i belongs to the i-th name. An empty name list
  // in the request asks for all objects of the family.
  server.Serve(F::kMulti, [&server](Call &call) {
    auto *in = static_cast<QzNameListAndTime12In *>(call.request);
    auto *out = static_cast<typename F::Multi *>(call.reply);
    std::vector<std::string> names;
    if (in->nameList.QzNameList8_len == 0) {
      names = server.Definitions().Keys(F::kName);
    } else {
      for (uint32_t i = 0; i < in->nameList.QzNameList8_len; ++i) names.emplace_back(in->nameList.QzNameList8_val[i]);
    }
    const auto n = static_cast<uint32_t>(names.size());
    out->existList.QzBooleanList_len = n;
    out->existList.QzBooleanList_val = Zeroed<QzBoolean>(n);
    out->nameList.QzNameList8_len = n;
    out->nameList.QzNameList8_val = Zeroed<QzNameType8>(n);
    F::Allocate(out, n, call.version);
    // Each position loads its own copy, so a name requested twice is filled in completely both
    // times. For a missing name the exist flag is 0 and the other lists keep their zeroed entry,
    // which holds the later names at their positions.
    for (uint32_t i = 0; i < n; ++i) {
      CopyName(names[i].c_str(), out->nameList.QzNameList8_val[i], sizeof(QzNameType8));
      Loaded<F> object(server, names[i], call.version);
      out->existList.QzBooleanList_val[i] = object.found ? 1 : 0;
      if (object.found) F::FillAt(object.record, out, i, call.version);
      if constexpr (F::kLifted) {
        if (object.found)
          F::Lower({&out->actionListList.QzFilterActionListList14_val[i], &out->elseListList.QzFilterActionListList14_val[i]},
                   call.version);
      }
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace

// The families use separate procedures and separate kName keys, so a filter and an escalation may
// have the same name. They share one spy, whose entries can be told apart by their procedure
// number.
void ServeWorkflowCalls(StandIn &server, WorkflowSpy *spy) {
  ServeFamily<FilterFamily>(server, spy);
  ServeFamily<EscalationFamily>(server, spy);
  ServeFamily<ActiveLinkFamily>(server, spy);
}

}  // namespace standin
