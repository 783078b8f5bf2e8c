/*
 * Test values for the rows of the workflow layouts: Fill gives every
 * member of a type a present, distinct value (texts, boxes, lists of two,
 * allocated pointers), so that a round trip shows any member a layout
 * drops. The unions step through their kinds on each fill.
 */
#ifndef QZ_TESTS_JNI_WORKFLOW_ROWS_H
#define QZ_TESTS_JNI_WORKFLOW_ROWS_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qzapi.h"

namespace qzjni_test::rows {

/* ---- declarations first: the templates below find every overload ---- */

void Fill(uint32_t &v);
void Fill(int32_t &v);
void Fill(unsigned char &v);
// This overload wins over the template for T *&, so a char pointer becomes a whole text and not
// one allocated character.
void Fill(char *&v);
template <size_t N>
void Fill(char (&slot)[N]);
template <class T>
void Fill(T *&pointer);
void Fill(QZValueStruct &v);
void Fill(QZQualifierStruct &v);
void Fill(QZInternalIdList &v);
void Fill(QZStatHistoryValue &v);
void Fill(QZCurrencyPartStruct &v);
void Fill(QZMessageStruct &v);
void Fill(QZSortStruct &v);
void Fill(QZSortList &v);
void Fill(QZPropList &v);
void Fill(QZPropStruct &v);
void Fill(QZAssignList &v);
void Fill(QZActiveLinkSvcActionStruct &v);

#define QZ_ROW_LIST(Type, member) void Fill(Type &v);
#define QZ_ROW_MEMBERS(Type, ...) void Fill(Type &v);
// Special rows are declared like the others, but their definitions are written by hand below.
#define QZ_ROW_SPECIAL(Type) void Fill(Type &v);
#include "variant_assign.def"
#include "variant_filter_actions.def"
#include "variant_active_link_actions.def"
#undef QZ_ROW_SPECIAL
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_LIST

/* ---- shapes ---- */

inline int gSeed = 0;

// The fold over the comma runs from left to right, so the members take their seed numbers in the
// order in which they are listed.
template <class T, class... M>
void FillMembers(T &value, M T::*... members) {
  (Fill(value.*members), ...);
}
template <class E>
void FillList(uint32_t &count, E *&items) {
  // The count and the array are set together. Both elements are filled in turn, and as the seed
  // moves on between them, a layout that repeats or swaps elements shows up in the text.
  count = 2;
  items = static_cast<E *>(std::calloc(2, sizeof(E)));
  Fill(items[0]);
  Fill(items[1]);
}
template <size_t N>
void Fill(char (&slot)[N]) {
  // snprintf cuts the text to the slot and ends it with a zero byte, so a small slot cannot
  // overflow.
  std::snprintf(slot, N, "s%d", ++gSeed);
}
template <class T>
void Fill(T *&pointer) {
  // The target is zeroed before it is filled, so a union member that its Fill skips stays null.
  // The memory comes from calloc and must be released with free.
  pointer = static_cast<T *>(std::calloc(1, sizeof(T)));
  Fill(*pointer);
}

inline void Fill(uint32_t &v) { v = static_cast<uint32_t>(++gSeed); }
// Signed values are negative: after seed 6 this gives -7, where the unsigned overload gives 7. A
// signed member that a layout treats as unsigned therefore reads differently.
inline void Fill(int32_t &v) { v = -(++gSeed); }
// Bytes get a fixed 1 and do not advance the seed.
inline void Fill(unsigned char &v) { v = 1; }
inline void Fill(char *&v) {
  // The longest text is a "t", eleven characters of number and the zero byte, which fits into 16.
  char text[16];
  std::snprintf(text, sizeof text, "t%d", ++gSeed);
  v = strdup(text);
}

/* ---- the types of other families that these rows hold ---- */

inline void Fill(QZValueStruct &v) {
  // The type must name the union member that is filled, because readers and release routines
  // choose by it.
  v.dataType = QZ_DATA_TYPE_CHAR;
  Fill(v.u.charVal);
}
// The result is one comparison of a field with a text. Starting from seed 0 it reads as field 1
// equal to "t2".
inline void Fill(QZQualifierStruct &v) {
  v.operation = QZ_COND_OP_REL_OP;
  v.u.relOp = static_cast<QZRelOpStruct *>(std::calloc(1, sizeof(QZRelOpStruct)));
  v.u.relOp->operation = QZ_REL_OP_EQUAL;
  v.u.relOp->operandLeft.tag = QZ_FVA_FIELD;
  Fill(v.u.relOp->operandLeft.u.fieldId);
  v.u.relOp->operandRight.tag = QZ_FVA_VALUE;
  Fill(v.u.relOp->operandRight.u.value);
}
inline void Fill(QZInternalIdList &v) { FillList(v.numItems, v.internalIdList); }
// The nested structures and pointers of such a row are filled through the matching overloads,
// found by the member's type.
inline void Fill(QZStatHistoryValue &v) { FillMembers(v, &QZStatHistoryValue::enumVal, &QZStatHistoryValue::userOrTime); }
inline void Fill(QZCurrencyPartStruct &v) {
  FillMembers(v, &QZCurrencyPartStruct::fieldId, &QZCurrencyPartStruct::partTag, &QZCurrencyPartStruct::currencyCode);
}
inline void Fill(QZMessageStruct &v) {
  FillMembers(v, &QZMessageStruct::messageType, &QZMessageStruct::messageNum, &QZMessageStruct::messageText,
              &QZMessageStruct::usePromptingPane);
}
inline void Fill(QZSortStruct &v) { FillMembers(v, &QZSortStruct::fieldId, &QZSortStruct::sortOrder); }
inline void Fill(QZSortList &v) { FillList(v.numItems, v.sortList); }
inline void Fill(QZPropStruct &v) { FillMembers(v, &QZPropStruct::prop, &QZPropStruct::value); }
inline void Fill(QZPropList &v) { FillList(v.numItems, v.propList); }
inline void Fill(QZActiveLinkSvcActionStruct &v) {
  FillMembers(v, &QZActiveLinkSvcActionStruct::serverName, &QZActiveLinkSvcActionStruct::serviceSchema,
              &QZActiveLinkSvcActionStruct::requestIdMap, &QZActiveLinkSvcActionStruct::inputFieldMapping,
              &QZActiveLinkSvcActionStruct::outputFieldMapping, &QZActiveLinkSvcActionStruct::sampleServer,
              &QZActiveLinkSvcActionStruct::sampleSchema);
}

/* ---- the generated rows ---- */

#define QZ_ROW_LIST(Type, member) \
  inline void Fill(Type &v) { FillList(v.numItems, v.member); }
// The variable part carries the member pointers of a row, which go on to FillMembers unchanged.
#define QZ_ROW_MEMBERS(Type, ...) \
  inline void Fill(Type &v) { FillMembers(v, __VA_ARGS__); }
// Special rows expand to nothing this time, since a generated body would clash with the
// handwritten one below.
#define QZ_ROW_SPECIAL(Type)
#include "variant_assign.def"
#include "variant_filter_actions.def"
#include "variant_active_link_actions.def"
#undef QZ_ROW_SPECIAL
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_LIST

/* A notify action owns its field list only when it names its fields
 * (list type 2): the filled list must be owned to be released. */
template <class T>
void Settle(T &) {}
// This overload is chosen over the empty template for notify actions. It must run after Fill,
// which would otherwise put a seed number over the 2.
inline void Settle(QZFilterActionNotify &v) { v.fieldIdListType = 2; }

/* ---- the special rows: each fill takes the next kind ---- */

/* Kinds of nested assignments: deep levels are values, so that a fill
 * ends. */
inline int gAssignDepth = 0;
// The kind counters run on across fills and, being inline variables, are shared by the whole test
// program. The kind that a fill gets thus depends on the fills before it.
inline uint32_t gAssignKind = 0;
inline uint32_t gFieldTag = 0;
inline uint32_t gFilterKind = 0;
inline uint32_t gActiveLinkKind = 0;
inline uint32_t gComType = 0;

// The modulus is one above the last kind, so ten outer fills in a row cover kinds 0 to 8 and then
// 9, which has no case and leaves the union alone.
constexpr uint32_t kAssignKinds = 10;      /* 0 to 8, and one beyond */
constexpr uint32_t kFilterKinds = 14;      /* 0 to 12, and one beyond */
constexpr uint32_t kActiveLinkKinds = 20;  /* 0 to 18, and one beyond */

inline void Fill(QZAssignList &v) { FillList(v.numItems, v.assignList); }

inline void Fill(QZAssignStruct &v) {
  // The outermost assignment and those directly inside it take the next kind. From depth 2 on the
  // kind is a plain value and the counter stands still, which ends the recursion through
  // arithmetic and function operands.
  v.assignType = gAssignDepth > 1 ? QZ_ASSIGN_TYPE_VALUE : gAssignKind++ % kAssignKinds;
  ++gAssignDepth;
  switch (v.assignType) {
    case QZ_ASSIGN_TYPE_VALUE: Fill(v.u.value); break;
    case QZ_ASSIGN_TYPE_FIELD: Fill(v.u.field); break;
    case QZ_ASSIGN_TYPE_PROCESS: Fill(v.u.process); break;
    case QZ_ASSIGN_TYPE_ARITH: Fill(v.u.arithOp); break;
    case QZ_ASSIGN_TYPE_FUNCTION: Fill(v.u.function); break;
    case QZ_ASSIGN_TYPE_DDE: Fill(v.u.dde); break;
    case QZ_ASSIGN_TYPE_SQL: Fill(v.u.sql); break;
    case QZ_ASSIGN_TYPE_FILTER_API: Fill(v.u.filterApi); break;
    default: break;
  }
  // The function has a single way out, so this undoes the increment above and the depth is back at
  // 0 after an outermost fill.
  --gAssignDepth;
}
inline void Fill(QZAssignFieldStruct &v) {
  static const uint32_t kTags[] = {QZ_FVA_FIELD, QZ_FVA_STAT_HISTORY, QZ_FVA_CURRENCY_FIELD, QZ_FVA_VALUE};
  Fill(v.server);
  Fill(v.schema);
  Fill(v.qualifier);
  // The tag cycles through the table, and the branches below fill the matching union member. For
  // QZ_FVA_VALUE there is no branch, so the union keeps what the allocation gave it.
  v.tag = kTags[gFieldTag++ % 4];
  if (v.tag == QZ_FVA_FIELD) Fill(v.u.fieldId);
  if (v.tag == QZ_FVA_STAT_HISTORY) Fill(v.u.statHistory);
  if (v.tag == QZ_FVA_CURRENCY_FIELD) Fill(v.u.currencyField);
  Fill(v.noMatchOption);
  Fill(v.multiMatchOption);
}
inline void Fill(QZFunctionAssignStruct &v) {
  Fill(v.functionCode);
  Fill(v.parameterList);
}
inline void Fill(QZAssignFilterApiStruct &v) {
  Fill(v.serviceName);
  Fill(v.inputValues);
  Fill(v.valueIndex);
}
inline void Fill(QZFilterActionStruct &v) {
  v.action = gFilterKind++ % kFilterKinds;
  switch (v.action) {
    case QZ_FILTER_ACTION_NOTIFY:
      Fill(v.u.notify);
      // This follows the fill because the list type decides who owns the field list that was just
      // allocated.
      Settle(v.u.notify);
      break;
    case QZ_FILTER_ACTION_MESSAGE: Fill(v.u.message); break;
    case QZ_FILTER_ACTION_LOG: Fill(v.u.logFile); break;
    case QZ_FILTER_ACTION_SET_FIELDS: Fill(v.u.setFields); break;
    case QZ_FILTER_ACTION_PROCESS: Fill(v.u.process); break;
    case QZ_FILTER_ACTION_PUSH_FIELDS: Fill(v.u.pushFields); break;
    case QZ_FILTER_ACTION_SQL: Fill(v.u.sqlCommand); break;
    case QZ_FILTER_ACTION_GOTO_ACTION: Fill(v.u.gotoAction); break;
    case QZ_FILTER_ACTION_CALL_GUIDE: Fill(v.u.callGuide); break;
    case QZ_FILTER_ACTION_EXIT_GUIDE: Fill(v.u.exitGuide); break;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: Fill(v.u.gotoGuide); break;
    case QZ_FILTER_ACTION_SERVICE: Fill(v.u.serviceAction); break;
    default: break;
  }
}
inline void Fill(QZActiveLinkActionStruct &v) {
  // Twenty fills in a row step through all kinds and the one beyond. The action must be set before
  // the switch, which picks the union member by it.
  v.action = gActiveLinkKind++ % kActiveLinkKinds;
  switch (v.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO: Fill(v.u.macro); break;
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: Fill(v.u.setFields); break;
    case QZ_ACTIVE_LINK_ACTION_PROCESS: Fill(v.u.process); break;
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: Fill(v.u.message); break;
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS: Fill(v.u.characteristics); break;
    case QZ_ACTIVE_LINK_ACTION_DDE: Fill(v.u.dde); break;
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: Fill(v.u.pushFields); break;
    case QZ_ACTIVE_LINK_ACTION_SQL: Fill(v.u.sqlCommand); break;
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: Fill(v.u.automation); break;
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: Fill(v.u.openDlg); break;
    case QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES: Fill(v.u.commitChanges); break;
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: Fill(v.u.closeWnd); break;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: Fill(v.u.callGuide); break;
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: Fill(v.u.exitGuide); break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: Fill(v.u.gotoGuide); break;
    case QZ_ACTIVE_LINK_ACTION_WAIT: Fill(v.u.waitAction); break;
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION: Fill(v.u.gotoAction); break;
    case QZ_ACTIVE_LINK_ACTION_SERVICE: Fill(v.u.serviceAction); break;
    default: break;
  }
}
inline void Fill(QZCOMValueStruct &v) {
  Fill(v.valueIId);
  Fill(v.transId);
  // The type runs through 0 to 3. Types 1 and 2 have a union member to fill, 0 and 3 leave the
  // union untouched.
  v.valueType = gComType++ % 4;
  if (v.valueType == 1) Fill(v.u.fieldId);
  if (v.valueType == 2) Fill(v.u.value);
}

/* Release routines of the plain structures that own nothing. */
inline void FreeQZGotoActionStruct(QZGotoActionStruct *, QZBoolean) {}
inline void FreeQZExitGuideStruct(QZExitGuideStruct *, QZBoolean) {}
inline void FreeQZCommitChangesStruct(QZCommitChangesStruct *, QZBoolean) {}
inline void FreeQZCloseWndStruct(QZCloseWndStruct *, QZBoolean) {}
/* The advanced settings' routine takes the pointer's address. */
inline void FreeQZFilterActionNotifyAdvanced(QZFilterActionNotifyAdvanced *value, QZBoolean freeItself) {
  ::FreeQZFilterActionNotifyAdvanced(&value, freeItself);
}

// The count is a compile-time constant and the values themselves are ignored: three arguments give
// 3.
template <class... A>
constexpr int CountOf(A...) {
  return static_cast<int>(sizeof...(A));
}

}  // namespace qzjni_test::rows

#endif
