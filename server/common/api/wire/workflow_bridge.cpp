/*
 * The workflow structures between the API layout and the wire records
 * (workflow_bridge.h). One converter per pair of records, named for what
 * it converts (Value, QualifierTree, Assignment, FilterAction, ...), with the
 * direction in its first argument: a WireWorkflow (towards the wire: the
 * caller's texts and values shared, new nodes owned by the record) or a
 * Deep context (towards the caller: everything copied with the C allocator,
 * released by the API's FreeQZ* routines). Lists and pointed-to records go
 * through the List and Ptr templates, so a failure anywhere leaves a
 * destination that its owner releases. Assignments nest; past kMaxDepth
 * levels they are refused like an allocation failure.
 */
#include "wire/workflow_bridge.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/member_rows.h"
#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "wire/schema_bridge.h"
#include "wire/value_bridge.h"

namespace qz::wire {

namespace {

// Converts actions, qualifiers, properties, workflow connections and escalation times between the
// API structures and the wire records. A list entry point empties its destination, then List hands
// the elements to a converter that switches on the type code and goes down through Ptr, List and
// the member tables. The context argument travels all the way and, by overload, decides how Alloc
// and Str act. Results built through WireWorkflow borrow the caller's texts and last as long as
// that object, while those built through Deep own their memory. A false result climbs back to the
// entry point.
constexpr int kMaxDepth = 512;

// SortEntry copies a sort entry as raw bytes, so a change of size on one side has to stop the
// build here.
static_assert(sizeof(QZSortStruct) == sizeof(QzSortStruct), "sort entry layout");
// CurrencyPart copies the size of its source into the other type. Equal sizes keep that inside the
// destination, and the offset check keeps the currency code at the same place in both.
static_assert(sizeof(QZCurrencyPartStruct) == sizeof(QzCurrencyPartStruct) &&
                  offsetof(QZCurrencyPartStruct, currencyCode) == offsetof(QzCurrencyPartStruct, currencyCode),
              "currency part layout");
// FieldAssignment copies the status history arm as bytes in both directions and rests on this.
static_assert(sizeof(QZStatHistoryValue) == sizeof(QzStatHistoryValue), "status history layout");
// WireEscalationTm and ApiEscalationTm each move the whole structure with one memcpy, which needs
// equal sizes.
static_assert(sizeof(QZEscalationTmStruct) == sizeof(QzEscalationTmStruct) &&
                  sizeof(QZDayStruct) == sizeof(QzDayStruct),
              "escalation time layout");
// With equal widths, Chars has nothing to cut between these types: N equals M, so up to N - 1
// characters and the NUL fit.
static_assert(sizeof(QZNameType) == sizeof(QzNameType8) && sizeof(QZAccessNameType) == sizeof(QzAccessNameType),
              "name layout");

/* Towards the caller: every block new, from the C allocator. */
struct Deep {};

// Zeroed memory matters in both overloads: a converter that fails halfway or leaves a union arm
// alone relies on the rest being null pointers and zero counts.
void *Alloc(Deep &, size_t n, size_t size) { return qz::Calloc(n, size); }
void *Alloc(WireWorkflow &c, size_t n, size_t size) {
  // Block takes a single byte count, so the product is formed only when n is at most SIZE_MAX /
  // size. A larger n gives null, which List and Ptr report as a failure. The division is sound
  // because they pass the sizeof of a type, which is not zero.
  return n > SIZE_MAX / size ? nullptr : c.Block(n * size);
}

/* A text: copied towards the caller, shared towards the wire (null stays
 * null; the wire sends it as the empty string). */
bool Str(Deep &, const char *in, char **out) {
  *out = nullptr;
  // Null is a success here. A failed copy leaves *out null as well, so the return value alone
  // tells the two apart.
  if (in == nullptr) return true;
  *out = qz::Strdup(in);
  return *out != nullptr;
}
// The const is cast away only to fit the record's plain char * member. The text still belongs to
// the caller: it must outlive the record and must not be freed through it.
bool Str(WireWorkflow &, const char *in, char **out) {
  *out = const_cast<char *>(in);
  return true;
}

/* A fixed name array copied, cut to the destination (both end in NUL). */
template <size_t N, size_t M>
void Chars(const char (&in)[N], char (&out)[M]) {
  // One place is kept for the NUL in the narrower of the two arrays. Example: N = 8, M = 5 and the
  // text "abcdef" give room = 4, so out receives "abcd" and its NUL at index 4. The bound also
  // stops the scan in a source that has no NUL.
  const size_t room = (N < M ? N : M) - 1;
  size_t n = 0;
  while (n < room && in[n] != '\0') ++n;
  std::memcpy(out, in, n);
  // Bytes after the NUL are not written; in a record that came from Alloc they are still zero.
  out[n] = '\0';
}

/* `n` elements converted into a new zeroed array. */
template <class C, class In, class Out, class Fn>
bool List(C &c, uint32_t n, const In *in, uint32_t *outN, Out **out, Fn convert) {
  *outN = 0;
  *out = nullptr;
  // A count without an array becomes an empty list: n = 3 with a null `in` leaves *outN = 0 and
  // *out = null, and still succeeds.
  if (n == 0 || in == nullptr) return true;
  *out = static_cast<Out *>(Alloc(c, n, sizeof(Out)));
  // *outN is still 0 at this point, so a failed allocation leaves a consistent empty list.
  if (*out == nullptr) return false;
  *outN = n;
  // The count is set before the first conversion on purpose of release: if element 2 of 5 fails,
  // the list says 5, elements 0 and 1 are complete, 2 may be partial, and 3 and 4 are zeros.
  // Whoever releases the list can then walk it whole and reach everything that was built.
  for (uint32_t i = 0; i < n; ++i)
    if (!convert(in[i], &(*out)[i])) return false;
  return true;
}

/* A pointed-to record converted into a new block (null stays null). */
template <class C, class In, class Out, class Fn>
bool Ptr(C &c, const In *in, Out **out, Fn convert) {
  *out = nullptr;
  if (in == nullptr) return true;
  *out = static_cast<Out *>(Alloc(c, 1, sizeof(Out)));
  // The block hangs on *out before convert fills it, so a failure inside still leaves it reachable
  // from its parent.
  return *out != nullptr && convert(*in, *out);
}

/* ---------------- member tables ---------------- */

/* Each record family lists the members its API and wire layouts hold
 * alike, by name (`QZ_WF_<FAMILY>(X)` calls X once a member): numbers and
 * flags in a `_SAME` list, copied as they are (`QZ_COPY_SAME_MEMBERS`);
 * texts in a `_TEXTS` list, copied towards the caller and shared towards
 * the wire. One table serves both directions. Names cut to another width, nested records, lists and
 * members the two layouts name differently are the family's exceptions,
 * converted beside its converter. A listed member missing from a layout,
 * or of another size there (of another type, for a text), fails to
 * compile. */
template <class A, class B>
constexpr qz::SameMember TextRow(size_t from, size_t to) {
  // A row keeps offsets and a size but no type. TextMembers later reads and writes at those
  // offsets as char *, and this check is what makes that cast fit the member.
  static_assert(std::is_same<A, char *>::value && std::is_same<B, char *>::value, "a text member is a char *");
  return qz::SameMember{from, to, sizeof(char *)};
}
// Expands only where template parameters called In and Out are in scope, as in the functions made
// by QZ_WF_TEXTS. The trailing comma lets the rows follow one another in the array initializer.
#define QZ_WF_TEXT_ROW(m) TextRow<decltype(In::m), decltype(Out::m)>(offsetof(In, m), offsetof(Out, m)),

// Walks the rows without knowing the record types, so the macro-made functions stay thin wrappers
// that supply a table.
template <class C>
bool TextMembers(C &c, const void *in, void *out, const qz::SameMember *rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Example: a row with from = 8 and to = 16 reads the text pointer at byte 8 of `in` and has
    // Str store its result at byte 16 of `out`.
    const char *text = *reinterpret_cast<char *const *>(static_cast<const char *>(in) + rows[i].from);
    // Texts before the failing one stay in `out` for its owner to release; those after it keep the
    // value they had, null in a fresh block.
    if (!Str(c, text, reinterpret_cast<char **>(static_cast<char *>(out) + rows[i].to))) return false;
  }
  return true;
}

/* `Name(c, in, out)` converts the texts of a `_TEXTS` list in order; false
 * at the first that finds no memory. */
#define QZ_WF_TEXTS(Name, LIST)                                             \
  template <class C, class In, class Out>                                   \
  bool Name(C &c, const In &in, Out *out) {                                 \
    static constexpr qz::SameMember kRows[] = {LIST(QZ_WF_TEXT_ROW)};       \
    return TextMembers(c, &in, out, kRows, sizeof kRows / sizeof kRows[0]); \
  }

/* Assignments. Field: server and form names cut, the field's tag and arm
 * rebuilt in the wire's detail record, the qualifier converted. SQL: the
 * server cut. Filter API: the service name cut, the inputs converted. */
#define QZ_WF_DDE_TEXTS(X) X(serviceName) X(topic) X(item) X(pathToProgram) X(command)
// These numbers belong to the SQL assignment alone; SqlAction converts just the server name and
// the command.
#define QZ_WF_SQL_SAME(X) X(valueIndex) X(noMatchOption) X(multiMatchOption)
// The function made from this list serves both the SQL assignment and the SQL action, because it
// deduces its record types from the arguments.
#define QZ_WF_SQL_TEXTS(X) X(sqlCommand)
QZ_COPY_SAME_MEMBERS(SameFieldAssign, QZ_ASSIGN_FIELD_SAME)
QZ_WF_TEXTS(DdeTexts, QZ_WF_DDE_TEXTS)
QZ_COPY_SAME_MEMBERS(SameSql, QZ_WF_SQL_SAME)
QZ_WF_TEXTS(SqlTexts, QZ_WF_SQL_TEXTS)

/* Actions of both kinds. Call guide: server, guide and sample names cut,
 * the field pairs converted. Service: see ServiceOut. */
#define QZ_WF_CALL_GUIDE_SAME(X) QZ_CONVERTED(guideMode, qz::SameBits) X(guideTableId)
#define QZ_WF_GOTO_SAME(X) X(tag) X(fieldIdOrValue)
#define QZ_WF_GOTO_GUIDE_TEXTS(X) X(label)
QZ_COPY_SAME_MEMBERS(SameCallGuide, QZ_WF_CALL_GUIDE_SAME)
QZ_COPY_SAME_MEMBERS(SameGoto, QZ_WF_GOTO_SAME)
QZ_WF_TEXTS(GotoGuideTexts, QZ_WF_GOTO_GUIDE_TEXTS)

/* Filter actions. Notify: the field id list copied, the advanced settings
 * as a pointed-to record. */
#define QZ_WF_STATUS_MESSAGE_SAME(X) X(messageType) X(messageNum)
#define QZ_WF_STATUS_MESSAGE_TEXTS(X) X(messageText)
#define QZ_WF_NOTIFY_SAME(X) \
  X(notifyPriority) X(notifyMechanism) X(notifyMechanismXRef) X(fieldIdListType) X(notifyBehavior) X(notifyPermission)
#define QZ_WF_NOTIFY_TEXTS(X) X(user) X(notifyText) X(subjectText)
#define QZ_WF_ADVANCED_SAME(X) X(reserved1) X(reserved2) X(reserved3)
#define QZ_WF_ADVANCED_TEXTS(X) \
  X(from) X(replyTo) X(cc) X(bcc) X(organization) X(mailboxName) X(headerTemplate) X(footerTemplate) X(contentTemplate)
QZ_COPY_SAME_MEMBERS(SameStatusMessage, QZ_WF_STATUS_MESSAGE_SAME)
QZ_WF_TEXTS(StatusMessageTexts, QZ_WF_STATUS_MESSAGE_TEXTS)
QZ_COPY_SAME_MEMBERS(SameNotify, QZ_WF_NOTIFY_SAME)
QZ_WF_TEXTS(NotifyTexts, QZ_WF_NOTIFY_TEXTS)
QZ_COPY_SAME_MEMBERS(SameAdvanced, QZ_WF_ADVANCED_SAME)
QZ_WF_TEXTS(AdvancedTexts, QZ_WF_ADVANCED_TEXTS)

/* Active-link actions. Macro: the name cut, the parameters converted.
 * Characteristics: the property list converted. COM value: the API's
 * value type is the wire detail's tag, its arm rebuilt. Open dialog:
 * server, form and view names cut, field pairs, query, message and sort
 * list converted. */
#define QZ_WF_MACRO_TEXTS(X) X(macroText)
#define QZ_WF_MACRO_PARM_TEXTS(X) X(value)
#define QZ_WF_MESSAGE_SAME(X) X(messageType) X(messageNum) X(usePromptingPane)
#define QZ_WF_MESSAGE_TEXTS(X) X(messageText)
#define QZ_WF_CHARACTERISTICS_SAME(X) X(option) X(fieldId) X(focus) X(accessOption)
#define QZ_WF_CHARACTERISTICS_TEXTS(X) X(charMenu)
#define QZ_WF_COM_VALUE_TEXTS(X) X(valueIId)
#define QZ_WF_COM_PARM_TEXTS(X) X(parmName)
#define QZ_WF_METHOD_TEXTS(X) X(methodName) X(methodIId)
#define QZ_WF_AUTOMATION_TEXTS(X) X(autoServerName) X(clsId) X(action)
#define QZ_WF_OPEN_DIALOG_SAME(X) X(closeBox) X(windowMode) X(noMatchContinue) X(suppressEmptyLst) X(pollinginterval)
#define QZ_WF_OPEN_DIALOG_TEXTS(X) X(targetLocation) X(reportString)
#define QZ_WF_WAIT_TEXTS(X) X(continueButtonTitle)
QZ_WF_TEXTS(MacroTexts, QZ_WF_MACRO_TEXTS)
QZ_WF_TEXTS(MacroParmTexts, QZ_WF_MACRO_PARM_TEXTS)
QZ_COPY_SAME_MEMBERS(SameMessage, QZ_WF_MESSAGE_SAME)
QZ_WF_TEXTS(MessageTexts, QZ_WF_MESSAGE_TEXTS)
QZ_COPY_SAME_MEMBERS(SameCharacteristics, QZ_WF_CHARACTERISTICS_SAME)
QZ_WF_TEXTS(CharacteristicsTexts, QZ_WF_CHARACTERISTICS_TEXTS)
QZ_WF_TEXTS(ComValueTexts, QZ_WF_COM_VALUE_TEXTS)
QZ_WF_TEXTS(ComParmTexts, QZ_WF_COM_PARM_TEXTS)
QZ_WF_TEXTS(MethodTexts, QZ_WF_METHOD_TEXTS)
QZ_WF_TEXTS(AutomationTexts, QZ_WF_AUTOMATION_TEXTS)
QZ_COPY_SAME_MEMBERS(SameOpenDialog, QZ_WF_OPEN_DIALOG_SAME)
QZ_WF_TEXTS(OpenDialogTexts, QZ_WF_OPEN_DIALOG_TEXTS)
QZ_WF_TEXTS(WaitTexts, QZ_WF_WAIT_TEXTS)

/* The workflow connection: its type; the form list rebuilt. */

/* ---------------- values, qualifiers, properties ---------------- */

bool Value(WireWorkflow &, const QZValueStruct &in, QzValueStruct *out) {
  // Nothing is tested here, so this overload reports success every time. It returns bool to match
  // the Deep overload, which lets the templates call either one.
  SetWireValue(out, in);
  return true;
}
bool Value(Deep &, const QzValueStruct &in, QZValueStruct *out) {
  // Two steps: ApiValue presents the wire value as an API value, and CopyQZValueStruct makes from
  // it the copy that the caller will own. The view itself is a local that is not released here.
  QZValueStruct view = ApiValue(in);
  return CopyQZValueStruct(out, &view) == 0;
}
bool QualifierTree(WireWorkflow &c, const QZQualifierStruct &in, QzQualifierStruct8 *out, int) {
  return c.Tree().Build(&in, out);
}
bool QualifierTree(Deep &, const QzQualifierStruct8 &in, QZQualifierStruct *out, int) {
  // ApiQualifier reports success as 0, while the converters report it as true, hence the
  // comparison; Props does the same with ApiPropList.
  return ApiQualifier(in, out) == 0;
}
bool Props(WireWorkflow &c, const QZPropList &in, QzPropList *out) { return c.PropList(&in, out); }
bool Props(Deep &, const QzPropList &in, QZPropList *out) { return ApiPropList(in, out) == 0; }
template <class C, class In, class Out>
bool CurrencyPart(C &, const In &in, Out *out) {
  std::memcpy(static_cast<void *>(out), &in, sizeof in);
  return true;
}
template <class C, class In, class Out>
bool SortEntry(C &, const In &in, Out *out) {
  std::memcpy(static_cast<void *>(out), &in, sizeof in);
  return true;
}
bool Sorts(WireWorkflow &c, const QZSortList &in, QzSortList *out) {
  // List passes its convert argument just the source and destination element, so the context has
  // to be captured by the lambda.
  return List(c, in.numItems, in.sortList, &out->QzSortList_len, &out->QzSortList_val,
              [&c](const QZSortStruct &a, QzSortStruct *b) { return SortEntry(c, a, b); });
}
bool Sorts(Deep &c, const QzSortList &in, QZSortList *out) {
  return List(c, in.QzSortList_len, in.QzSortList_val, &out->numItems, &out->sortList,
              [&c](const QzSortStruct &a, QZSortStruct *b) { return SortEntry(c, a, b); });
}

/* ---------------- assignments ---------------- */

bool Assignment(WireWorkflow &c, const QZAssignStruct &in, QzAssignStruct8 *out, int depth);
// Declared ahead because assignments are recursive: an arithmetic operand, a function parameter
// and a filter API input are assignments again.
bool Assignment(Deep &c, const QzAssignStruct8 &in, QZAssignStruct *out, int depth);

bool AssignmentList(WireWorkflow &c, const QZAssignList &in, QzAssignList8 *out, int depth) {
  // Passing depth + 1 for the elements makes the list itself count as a level; see the sum at the
  // check in Assign.
  return List(c, in.numItems, in.assignList, &out->QzAssignList8_len, &out->QzAssignList8_val,
              [&c, depth](const QZAssignStruct &a, QzAssignStruct8 *b) { return Assignment(c, a, b, depth + 1); });
}
bool AssignmentList(Deep &c, const QzAssignList8 &in, QZAssignList *out, int depth) {
  return List(c, in.QzAssignList8_len, in.QzAssignList8_val, &out->numItems, &out->assignList,
              [&c, depth](const QzAssignStruct8 &a, QZAssignStruct *b) { return Assignment(c, a, b, depth + 1); });
}
bool FieldAssignment(WireWorkflow &c, const QZAssignFieldStruct &in, QzAssignFieldStruct8 *out, int depth) {
  Chars(in.server, out->server);
  Chars(in.schema, out->schema);
  SameFieldAssign(in, out);
  QzAssignFieldDetail &d = out->field;
  // The tag is copied whatever its value and then picks the union member: 6 the currency part, 4
  // the status history, and other numbers the plain field id. A tag of 1, for example, falls
  // through to the last branch.
  d.tag = in.tag;
  if (in.tag == 6) {
    // Unlike a text, the currency part is not shared towards the wire: Ptr gives the record a
    // block of its own. A null currencyField stays null and is no error.
    if (!Ptr(c, in.u.currencyField, &d.QzAssignFieldDetail_u.currencyField,
             [&c](const auto &a, auto *b) { return CurrencyPart(c, a, b); }))
      return false;
  } else if (in.tag == 4) {
    std::memcpy(&d.QzAssignFieldDetail_u.statHistory, &in.u.statHistory, sizeof in.u.statHistory);
  } else {
    d.QzAssignFieldDetail_u.fieldId = in.u.fieldId;
  }
  // Comes last, so when the currency part finds no memory the qualifier is left untouched.
  return QualifierTree(c, in.qualifier, &out->qualifier, depth + 1);
}
bool FieldAssignment(Deep &c, const QzAssignFieldStruct8 &in, QZAssignFieldStruct *out, int depth) {
  Chars(in.server, out->server);
  Chars(in.schema, out->schema);
  SameFieldAssign(in, out);
  const QzAssignFieldDetail &d = in.field;
  out->tag = d.tag;
  // The same three-way choice as towards the wire, read from the detail record. A tag given an arm
  // of its own must be added to both overloads, or the two directions disagree about which member
  // is live.
  if (d.tag == 6) {
    if (!Ptr(c, d.QzAssignFieldDetail_u.currencyField, &out->u.currencyField,
             [&c](const auto &a, auto *b) { return CurrencyPart(c, a, b); }))
      return false;
  } else if (d.tag == 4) {
    // Both overloads take the size from the API's member; the assertion on the status history
    // layout makes it fit the wire's member too.
    std::memcpy(&out->u.statHistory, &d.QzAssignFieldDetail_u.statHistory, sizeof out->u.statHistory);
  } else {
    out->u.fieldId = d.QzAssignFieldDetail_u.fieldId;
  }
  return QualifierTree(c, in.qualifier, &out->qualifier, depth + 1);
}

/* DDE and SQL assignments: texts and numbers, the same members both ways. */
template <class C, class In, class Out>
bool Dde(C &c, const In &in, Out *out) {
  // Copied by hand because the DDE table lists texts only. The active-link DDE action goes through
  // this same template.
  out->action = in.action;
  return DdeTexts(c, in, out);
}
template <class C, class In, class Out>
bool Sql(C &c, const In &in, Out *out) {
  Chars(in.server, out->server);
  SameSql(in, out);
  return SqlTexts(c, in, out);
}

// These overloads must be declared before Assign. A template looks up such names where it is
// defined, and the later search by argument type does not enter this unnamed namespace for a
// WireWorkflow.
bool ArithAssignment(WireWorkflow &c, const QZArithOpAssignStruct &in, QzArithOpAssignStruct8 *out, int depth);
bool ArithAssignment(Deep &c, const QzArithOpAssignStruct8 &in, QZArithOpAssignStruct *out, int depth);
bool FunctionAssignment(WireWorkflow &c, const QZFunctionAssignStruct &in, QzFunctionAssignStruct8 *out, int depth);
bool FunctionAssignment(Deep &c, const QzFunctionAssignStruct8 &in, QZFunctionAssignStruct *out, int depth);
bool FilterApiAssignment(WireWorkflow &c, const QZAssignFilterApiStruct &in, QzAssignFilterApiStruct *out, int depth);
bool FilterApiAssignment(Deep &c, const QzAssignFilterApiStruct &in, QZAssignFilterApiStruct *out, int depth);

// One body for both directions. The unions come as separate arguments because the API names its
// union u and the wire QzAssignStruct8_u, while the members inside have the same names.
template <class C, class In, class Out, class InU, class OutU>
bool Assign(C &c, const In &in, Out *out, const InU &iu, OutU &ou, int depth) {
  // depth counts calls and not nodes. An arithmetic node adds 2 (Assign, then ArithAssignment), so
  // operands under 256 nested operations arrive at 512 and pass, and one more level arrives at 514
  // and is refused. A function or filter API node adds 3, as AssignmentList counts too: 170 nested
  // calls reach 510, and the next reaches 513. The check bounds the recursion and so the stack.
  if (depth > kMaxDepth) return false;
  // Stored before the arm is converted, so a half-built assignment already says which member of
  // the union is in use.
  out->assignType = in.assignType;
  const int next = depth + 1;
  switch (in.assignType) {
    case QZ_ASSIGN_TYPE_VALUE: return Value(c, iu.value, &ou.value);
    case QZ_ASSIGN_TYPE_FIELD:
      return Ptr(c, iu.field, &ou.field, [&c, next](const auto &a, auto *b) { return FieldAssignment(c, a, b, next); });
    // A process is a bare text in the union, so it goes to Str without a block of its own.
    case QZ_ASSIGN_TYPE_PROCESS: return Str(c, iu.process, &ou.process);
    case QZ_ASSIGN_TYPE_ARITH:
      return Ptr(c, iu.arithOp, &ou.arithOp,
                 [&c, next](const auto &a, auto *b) { return ArithAssignment(c, a, b, next); });
    case QZ_ASSIGN_TYPE_FUNCTION:
      return Ptr(c, iu.function, &ou.function,
                 [&c, next](const auto &a, auto *b) { return FunctionAssignment(c, a, b, next); });
    case QZ_ASSIGN_TYPE_DDE: return Ptr(c, iu.dde, &ou.dde, [&c](const auto &a, auto *b) { return Dde(c, a, b); });
    case QZ_ASSIGN_TYPE_SQL: return Ptr(c, iu.sql, &ou.sql, [&c](const auto &a, auto *b) { return Sql(c, a, b); });
    case QZ_ASSIGN_TYPE_FILTER_API:
      return Ptr(c, iu.filterApi, &ou.filterApi,
                 [&c, next](const auto &a, auto *b) { return FilterApiAssignment(c, a, b, next); });
    // A type without a case keeps its number and leaves the union as it was. It counts as
    // converted, so it does not make the surrounding list fail.
    default: return true;
  }
}
bool ArithAssignment(WireWorkflow &c, const QZArithOpAssignStruct &in, QzArithOpAssignStruct8 *out, int depth) {
  out->operation = in.operation;
  // The right operand is not started when the left one fails, and then keeps the zeros of its
  // block.
  return Assignment(c, in.operandLeft, &out->operandLeft, depth + 1) &&
         Assignment(c, in.operandRight, &out->operandRight, depth + 1);
}
bool ArithAssignment(Deep &c, const QzArithOpAssignStruct8 &in, QZArithOpAssignStruct *out, int depth) {
  out->operation = in.operation;
  return Assignment(c, in.operandLeft, &out->operandLeft, depth + 1) &&
         Assignment(c, in.operandRight, &out->operandRight, depth + 1);
}
bool FunctionAssignment(WireWorkflow &c, const QZFunctionAssignStruct &in, QzFunctionAssignStruct8 *out, int depth) {
  out->functionCode = in.functionCode;
  return AssignmentList(c, in.parameterList, &out->parameterList, depth + 1);
}
bool FunctionAssignment(Deep &c, const QzFunctionAssignStruct8 &in, QZFunctionAssignStruct *out, int depth) {
  out->functionCode = in.functionCode;
  return AssignmentList(c, in.parameterList, &out->parameterList, depth + 1);
}
bool FilterApiAssignment(WireWorkflow &c, const QZAssignFilterApiStruct &in, QzAssignFilterApiStruct *out, int depth) {
  Chars(in.serviceName, out->serviceName);
  out->valueIndex = in.valueIndex;
  return AssignmentList(c, in.inputValues, &out->inputValues, depth + 1);
}
bool FilterApiAssignment(Deep &c, const QzAssignFilterApiStruct &in, QZAssignFilterApiStruct *out, int depth) {
  Chars(in.serviceName, out->serviceName);
  out->valueIndex = in.valueIndex;
  return AssignmentList(c, in.inputValues, &out->inputValues, depth + 1);
}
bool Assignment(WireWorkflow &c, const QZAssignStruct &in, QzAssignStruct8 *out, int depth) {
  return Assign(c, in, out, in.u, out->QzAssignStruct8_u, depth);
}
bool Assignment(Deep &c, const QzAssignStruct8 &in, QZAssignStruct *out, int depth) {
  return Assign(c, in, out, in.QzAssignStruct8_u, out->u, depth);
}
bool FieldAssignList(WireWorkflow &c, const QZFieldAssignList &in, QzFieldAssignList8 *out) {
  return List(c, in.numItems, in.fieldAssignList, &out->QzFieldAssignList8_len, &out->QzFieldAssignList8_val,
              [&c](const QZFieldAssignStruct &a, QzFieldAssignStruct8 *b) {
                b->fieldId = a.fieldId;
                // The depth starts again at 0 for each field, so the limit bounds the nesting of
                // one assignment and not the length of the list.
                return Assignment(c, a.assignment, &b->assignment, 0);
              });
}
bool FieldAssignList(Deep &c, const QzFieldAssignList8 &in, QZFieldAssignList *out) {
  return List(c, in.QzFieldAssignList8_len, in.QzFieldAssignList8_val, &out->numItems, &out->fieldAssignList,
              [&c](const QzFieldAssignStruct8 &a, QZFieldAssignStruct *b) {
                b->fieldId = a.fieldId;
                return Assignment(c, a.assignment, &b->assignment, 0);
              });
}

/* ---------------- actions shared by filters and active links ---------------- */

template <class C, class In, class Out>
bool SetFields(C &c, const In &in, Out *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  // The template serves filters and active links in both directions; the type of c and of the list
  // select the FieldAssignList overload.
  return FieldAssignList(c, in.fieldList, &out->fieldList);
}
bool PushFieldsList(WireWorkflow &c, const QZPushFieldsList &in, QzPushFieldsList8 *out) {
  return List(c, in.numItems, in.pushFieldsList, &out->QzPushFieldsList8_len, &out->QzPushFieldsList8_val,
              [&c](const QZPushFieldsStruct &a, QzPushFieldsStruct8 *b) {
                // Target field and source assignment are independent trees, each counted from
                // depth 0. The assignment is skipped if the field fails.
                return FieldAssignment(c, a.field, &b->field, 0) && Assignment(c, a.assign, &b->assign, 0);
              });
}
bool PushFieldsList(Deep &c, const QzPushFieldsList8 &in, QZPushFieldsList *out) {
  return List(c, in.QzPushFieldsList8_len, in.QzPushFieldsList8_val, &out->numItems, &out->pushFieldsList,
              [&c](const QzPushFieldsStruct8 &a, QZPushFieldsStruct *b) {
                return FieldAssignment(c, a.field, &b->field, 0) && Assignment(c, a.assign, &b->assign, 0);
              });
}
template <class C, class In, class Out>
bool PushFields(C &c, const In &in, Out *out) {
  // These are the names of the action itself; the entries of the list carry their own server and
  // schema names, which FieldAssignment converts.
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  return PushFieldsList(c, in.pushFieldsList, &out->pushFieldsList);
}
template <class C, class In, class Out>
bool SqlAction(C &c, const In &in, Out *out) {
  Chars(in.server, out->server);
  return SqlTexts(c, in, out);
}
template <class C, class In, class Out>
bool CallGuide(C &c, const In &in, Out *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.guideName, out->guideName);
  SameCallGuide(in, out);
  Chars(in.sampleServer, out->sampleServer);
  Chars(in.sampleGuide, out->sampleGuide);
  // Whichever list runs out of memory ends the conversion; the output pairs are not begun when the
  // input pairs have failed.
  return FieldAssignList(c, in.inputValueFieldPairs, &out->inputValueFieldPairs) &&
         FieldAssignList(c, in.outputValueFieldPairs, &out->outputValueFieldPairs);
}
/* The service action: the API names its members after the service form,
 * the wire after the form and field they map to. */
template <class C, class Api, class Wire>
bool ServiceOut(C &c, const Api &in, Wire *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.serviceSchema, out->formName);
  // Pairs to keep in step with ServiceIn: serviceSchema with formName, requestIdMap with fieldId,
  // and the two field mappings with the two lists of field pairs. A change here needs its mirror
  // there, or a service action does not survive a round trip.
  out->fieldId = in.requestIdMap;
  Chars(in.sampleServer, out->sampleServer);
  Chars(in.sampleSchema, out->sampleSchema);
  return FieldAssignList(c, in.inputFieldMapping, &out->inputValueFieldPairs) &&
         FieldAssignList(c, in.outputFieldMapping, &out->outputValueFieldPairs);
}
template <class C, class Wire, class Api>
bool ServiceIn(C &c, const Wire &in, Api *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.formName, out->serviceSchema);
  out->requestIdMap = in.fieldId;
  Chars(in.sampleServer, out->sampleServer);
  Chars(in.sampleSchema, out->sampleSchema);
  return FieldAssignList(c, in.inputValueFieldPairs, &out->inputFieldMapping) &&
         FieldAssignList(c, in.outputValueFieldPairs, &out->outputFieldMapping);
}

/* ---------------- filter actions ---------------- */

template <class C, class In, class Out>
bool Advanced(C &c, const In &in, Out *out) {
  SameAdvanced(in, out);
  return AdvancedTexts(c, in, out);
}
template <class C, class In, class Out, class InIds, class OutIds>
bool Notify(C &c, const In &in, Out *out, const InIds &ids, OutIds *outIds) {
  SameNotify(in, out);
  // The ids are copied one by one into a new array in both directions, so the wire record has its
  // own id list even though its texts are shared with the caller.
  if (!List(c, ids.n, ids.p, &outIds->n, &outIds->p, [&c](const QZInternalId &a, QZInternalId *b) {
        *b = a;
        return true;
      }))
    return false;
  // notifyAdvanced may be null; Ptr passes that on as null and success.
  return NotifyTexts(c, in, out) &&
         Ptr(c, in.notifyAdvanced, &out->notifyAdvanced, [&c](const auto &a, auto *b) { return Advanced(c, a, b); });
}
/* An id list's count and array by reference, whatever the list's names. */
struct IdsIn {
  uint32_t n;
  const QZInternalId *p;
};
// The members are references, so when Notify takes &outIds->n and &outIds->p it gets the addresses
// of the record's own count and array. With plain members, List would fill this temporary and the
// record would stay empty.
struct IdsOut {
  uint32_t &n;
  QZInternalId *&p;
};

bool FilterAction(WireWorkflow &c, const QZFilterActionStruct &in, QzFilterActionStruct14 *out) {
  // The code is stored before its arm is converted, so that a release after a failure can tell
  // which member of the union was being built.
  out->action = in.action;
  auto &o = out->QzFilterActionStruct14_u;
  switch (in.action) {
    case QZ_FILTER_ACTION_NOTIFY: {
      // The wire calls the members QzInternalIdList_len and QzInternalIdList_val, the API numItems
      // and internalIdList. Binding them here lets Notify be written once.
      IdsOut ids{o.notify.fieldIdList.QzInternalIdList_len, o.notify.fieldIdList.QzInternalIdList_val};
      return Notify(c, in.u.notify, &o.notify, IdsIn{in.u.notify.fieldIdList.numItems, in.u.notify.fieldIdList.internalIdList},
                    &ids);
    }
    case QZ_FILTER_ACTION_MESSAGE:
      // The numbers are copied with no result to test, so the text alone decides whether this
      // action succeeds.
      SameStatusMessage(in.u.message, &o.message);
      return StatusMessageTexts(c, in.u.message, &o.message);
    case QZ_FILTER_ACTION_LOG: return Str(c, in.u.logFile, &o.logFile);
    case QZ_FILTER_ACTION_SET_FIELDS: return SetFields(c, in.u.setFields, &o.setFields);
    case QZ_FILTER_ACTION_PROCESS: return Str(c, in.u.process, &o.process);
    case QZ_FILTER_ACTION_PUSH_FIELDS: return PushFields(c, in.u.pushFields, &o.pushFields);
    case QZ_FILTER_ACTION_SQL: return SqlAction(c, in.u.sqlCommand, &o.sqlCommand);
    // Two plain numbers and no memory, so this case cannot fail; the exit guide case below is
    // alike.
    case QZ_FILTER_ACTION_GOTO_ACTION: SameGoto(in.u.gotoAction, &o.gotoAction); return true;
    case QZ_FILTER_ACTION_CALL_GUIDE: return CallGuide(c, in.u.callGuide, &o.callGuide);
    case QZ_FILTER_ACTION_EXIT_GUIDE: o.exitGuide.closeAll = in.u.exitGuide.closeAll; return true;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: return GotoGuideTexts(c, in.u.gotoGuide, &o.gotoGuide);
    case QZ_FILTER_ACTION_SERVICE: return ServiceOut(c, in.u.serviceAction, &o.serviceAction);
    // An action code without a case keeps its code, and its union stays zero from Alloc. One such
    // action does not make the whole list fail.
    default: return true;
  }
}
bool FilterAction(Deep &c, const QzFilterActionStruct14 &in, QZFilterActionStruct *out) {
  out->action = in.action;
  const auto &i = in.QzFilterActionStruct14_u;
  switch (in.action) {
    case QZ_FILTER_ACTION_NOTIFY: {
      IdsOut ids{out->u.notify.fieldIdList.numItems, out->u.notify.fieldIdList.internalIdList};
      return Notify(c, i.notify, &out->u.notify,
                    IdsIn{i.notify.fieldIdList.QzInternalIdList_len, i.notify.fieldIdList.QzInternalIdList_val}, &ids);
    }
    case QZ_FILTER_ACTION_MESSAGE:
      SameStatusMessage(i.message, &out->u.message);
      return StatusMessageTexts(c, i.message, &out->u.message);
    case QZ_FILTER_ACTION_LOG: return Str(c, i.logFile, &out->u.logFile);
    case QZ_FILTER_ACTION_SET_FIELDS: return SetFields(c, i.setFields, &out->u.setFields);
    case QZ_FILTER_ACTION_PROCESS: return Str(c, i.process, &out->u.process);
    case QZ_FILTER_ACTION_PUSH_FIELDS: return PushFields(c, i.pushFields, &out->u.pushFields);
    case QZ_FILTER_ACTION_SQL: return SqlAction(c, i.sqlCommand, &out->u.sqlCommand);
    case QZ_FILTER_ACTION_GOTO_ACTION: SameGoto(i.gotoAction, &out->u.gotoAction); return true;
    case QZ_FILTER_ACTION_CALL_GUIDE: return CallGuide(c, i.callGuide, &out->u.callGuide);
    case QZ_FILTER_ACTION_EXIT_GUIDE: out->u.exitGuide.closeAll = i.exitGuide.closeAll; return true;
    case QZ_FILTER_ACTION_GOTO_GUIDE_LABEL: return GotoGuideTexts(c, i.gotoGuide, &out->u.gotoGuide);
    // In this direction the source has the wire's names, so ServiceIn is called here where the
    // other overload calls ServiceOut.
    case QZ_FILTER_ACTION_SERVICE: return ServiceIn(c, i.serviceAction, &out->u.serviceAction);
    default: return true;
  }
}

/* ---------------- active-link actions ---------------- */

template <class C, class In, class Out>
bool Macro(C &c, const In &in, Out *out) {
  Chars(in.macroName, out->macroName);
  // Covers the name and the text only. ActiveLinkAction converts the parameters with MacroParms,
  // whose overloads are declared after this template.
  return MacroTexts(c, in, out);
}
bool MacroParms(WireWorkflow &c, const QZMacroParmList &in, QzMacroParmList8 *out) {
  return List(c, in.numItems, in.macroParmList, &out->QzMacroParmList8_len, &out->QzMacroParmList8_val,
              [&c](const QZMacroParmStruct &a, QzMacroParmStruct8 *b) {
                // The name is a fixed array and may be cut, while the value is a text that is
                // carried whole and may be null.
                Chars(a.name, b->name);
                return MacroParmTexts(c, a, b);
              });
}
bool MacroParms(Deep &c, const QzMacroParmList8 &in, QZMacroParmList *out) {
  return List(c, in.QzMacroParmList8_len, in.QzMacroParmList8_val, &out->numItems, &out->macroParmList,
              [&c](const QzMacroParmStruct8 &a, QZMacroParmStruct *b) {
                Chars(a.name, b->name);
                return MacroParmTexts(c, a, b);
              });
}
template <class C, class In, class Out>
bool Message(C &c, const In &in, Out *out) {
  SameMessage(in, out);
  // Also converts the message inside an open dialog action, so a change here reaches both.
  return MessageTexts(c, in, out);
}
template <class C, class In, class Out>
bool Characteristics(C &c, const In &in, Out *out) {
  SameCharacteristics(in, out);
  // The properties come last and have their own overloads: towards the wire they take a block from
  // the WireWorkflow, towards the caller they are copied.
  return CharacteristicsTexts(c, in, out) && Props(c, in.props, &out->props);
}

bool ComValue(WireWorkflow &c, const QZCOMValueStruct &in, QzCOMValueStruct6 *out) {
  out->transId = in.transId;
  out->value.tag = in.valueType;
  // Tag 1 carries a field id and tag 2 a value. With other tags just the tag crosses, and the
  // detail keeps its zeros.
  if (in.valueType == 1) out->value.QzCOMValueDetail6_u.fieldId = in.u.fieldId;
  if (in.valueType == 2 && !Value(c, in.u.value, &out->value.QzCOMValueDetail6_u.value)) return false;
  return ComValueTexts(c, in, out);
}
bool ComValue(Deep &c, const QzCOMValueStruct6 &in, QZCOMValueStruct *out) {
  out->transId = in.transId;
  out->valueType = in.value.tag;
  if (in.value.tag == 1) out->u.fieldId = in.value.QzCOMValueDetail6_u.fieldId;
  // Here Value makes a copy and can fail, in which case the texts are not begun.
  if (in.value.tag == 2 && !Value(c, in.value.QzCOMValueDetail6_u.value, &out->u.value)) return false;
  return ComValueTexts(c, in, out);
}
bool ComMethodParms(WireWorkflow &c, const QZCOMMethodParmList &in, QzCOMMethodParmList6 *out) {
  return List(c, in.numItems, in.cOMMethodParmList, &out->QzCOMMethodParmList6_len, &out->QzCOMMethodParmList6_val,
              [&c](const QZCOMMethodParmStruct &a, QzCOMMethodParmStruct6 *b) {
                b->parmType = a.parmType;
                return ComParmTexts(c, a, b) && ComValue(c, a.parmValue, &b->parmValue);
              });
}
bool ComMethodParms(Deep &c, const QzCOMMethodParmList6 &in, QZCOMMethodParmList *out) {
  return List(c, in.QzCOMMethodParmList6_len, in.QzCOMMethodParmList6_val, &out->numItems, &out->cOMMethodParmList,
              [&c](const QzCOMMethodParmStruct6 &a, QZCOMMethodParmStruct *b) {
                b->parmType = a.parmType;
                return ComParmTexts(c, a, b) && ComValue(c, a.parmValue, &b->parmValue);
              });
}
template <class C, class In, class Out>
bool Method(C &c, const In &in, Out *out) {
  out->methodType = in.methodType;
  // One method holds a value of its own and a list of parameters with values, and both go through
  // ComValue. The order is texts, own value, parameters, ending at the first failure.
  return MethodTexts(c, in, out) &&
         ComValue(c, in.methodValue, &out->methodValue) && ComMethodParms(c, in.parameterList, &out->parameterList);
}
bool ComMethods(WireWorkflow &c, const QZCOMMethodList &in, QzCOMMethodList6 *out) {
  return List(c, in.numItems, in.cOMMethodList, &out->QzCOMMethodList6_len, &out->QzCOMMethodList6_val,
              [&c](const QZCOMMethodStruct &a, QzCOMMethodStruct6 *b) { return Method(c, a, b); });
}
bool ComMethods(Deep &c, const QzCOMMethodList6 &in, QZCOMMethodList *out) {
  return List(c, in.QzCOMMethodList6_len, in.QzCOMMethodList6_val, &out->numItems, &out->cOMMethodList,
              [&c](const QzCOMMethodStruct6 &a, QZCOMMethodStruct *b) { return Method(c, a, b); });
}
template <class C, class In, class Out>
bool Automation(C &c, const In &in, Out *out) {
  out->isVisible = in.isVisible;
  // Last step of the chain from automation to methods to parameters to values; a false from any of
  // these levels comes back through here.
  return AutomationTexts(c, in, out) && ComMethods(c, in.methodList, &out->methodList);
}
bool OpenDialog(WireWorkflow &c, const QZOpenDlgStruct &in, QzOpenDlgStruct8 *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  Chars(in.vuiLabel, out->vuiLabel);
  SameOpenDialog(in, out);
  // The steps that may need memory are joined in a fixed order: input pairs, output pairs, texts,
  // query, message, sort list. If the query fails, for example, the message and the sort list are
  // still zero.
  return FieldAssignList(c, in.inputValueFieldPairs, &out->inputValueFieldPairs) &&
         FieldAssignList(c, in.outputValueFieldPairs, &out->outputValueFieldPairs) &&
         OpenDialogTexts(c, in, out) && QualifierTree(c, in.query, &out->query, 0) && Message(c, in.msg, &out->msg) &&
         Sorts(c, in.sortOrderList, &out->sortOrderList);
}
bool OpenDialog(Deep &c, const QzOpenDlgStruct8 &in, QZOpenDlgStruct *out) {
  Chars(in.serverName, out->serverName);
  Chars(in.schemaName, out->schemaName);
  Chars(in.vuiLabel, out->vuiLabel);
  SameOpenDialog(in, out);
  return FieldAssignList(c, in.inputValueFieldPairs, &out->inputValueFieldPairs) &&
         FieldAssignList(c, in.outputValueFieldPairs, &out->outputValueFieldPairs) &&
         OpenDialogTexts(c, in, out) && QualifierTree(c, in.query, &out->query, 0) && Message(c, in.msg, &out->msg) &&
         Sorts(c, in.sortOrderList, &out->sortOrderList);
}

bool ActiveLinkAction(WireWorkflow &c, const QZActiveLinkActionStruct &in, QzActiveLinkActionStruct14 *out) {
  out->action = in.action;
  auto &o = out->QzActiveLinkActionStruct14_u;
  switch (in.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      // Two calls for one arm, because Macro leaves the parameter list alone.
      return Macro(c, in.u.macro, &o.macro) && MacroParms(c, in.u.macro.macroParms, &o.macro.macroParms);
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: return SetFields(c, in.u.setFields, &o.setFields);
    case QZ_ACTIVE_LINK_ACTION_PROCESS: return Str(c, in.u.process, &o.process);
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: return Message(c, in.u.message, &o.message);
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS: return Characteristics(c, in.u.characteristics, &o.characteristics);
    case QZ_ACTIVE_LINK_ACTION_DDE: return Dde(c, in.u.dde, &o.dde);
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: return PushFields(c, in.u.pushFields, &o.pushFields);
    case QZ_ACTIVE_LINK_ACTION_SQL: return SqlAction(c, in.u.sqlCommand, &o.sqlCommand);
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: return Automation(c, in.u.automation, &o.automation);
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: return OpenDialog(c, in.u.openDlg, &o.openDlg);
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: o.closeWnd.closeAll = in.u.closeWnd.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: return CallGuide(c, in.u.callGuide, &o.callGuide);
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: o.exitGuide.closeAll = in.u.exitGuide.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: return GotoGuideTexts(c, in.u.gotoGuide, &o.gotoGuide);
    // The arm is called wait on the wire and waitAction in the API; the overload for the other
    // direction swaps them.
    case QZ_ACTIVE_LINK_ACTION_WAIT: return WaitTexts(c, in.u.waitAction, &o.wait);
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION: SameGoto(in.u.gotoAction, &o.gotoAction); return true;
    case QZ_ACTIVE_LINK_ACTION_SERVICE: return ServiceOut(c, in.u.serviceAction, &o.serviceAction);
    default: return true; /* commit changes carries nothing on the wire */
  }
}
bool ActiveLinkAction(Deep &c, const QzActiveLinkActionStruct14 &in, QZActiveLinkActionStruct *out) {
  out->action = in.action;
  const auto &i = in.QzActiveLinkActionStruct14_u;
  switch (in.action) {
    case QZ_ACTIVE_LINK_ACTION_MACRO:
      return Macro(c, i.macro, &out->u.macro) && MacroParms(c, i.macro.macroParms, &out->u.macro.macroParms);
    case QZ_ACTIVE_LINK_ACTION_SET_FIELDS: return SetFields(c, i.setFields, &out->u.setFields);
    case QZ_ACTIVE_LINK_ACTION_PROCESS: return Str(c, i.process, &out->u.process);
    case QZ_ACTIVE_LINK_ACTION_MESSAGE: return Message(c, i.message, &out->u.message);
    case QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS:
      return Characteristics(c, i.characteristics, &out->u.characteristics);
    case QZ_ACTIVE_LINK_ACTION_DDE: return Dde(c, i.dde, &out->u.dde);
    case QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS: return PushFields(c, i.pushFields, &out->u.pushFields);
    case QZ_ACTIVE_LINK_ACTION_SQL: return SqlAction(c, i.sqlCommand, &out->u.sqlCommand);
    case QZ_ACTIVE_LINK_ACTION_AUTOMATION: return Automation(c, i.automation, &out->u.automation);
    case QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG: return OpenDialog(c, i.openDlg, &out->u.openDlg);
    case QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW: out->u.closeWnd.closeAll = i.closeWnd.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_CALL_GUIDE: return CallGuide(c, i.callGuide, &out->u.callGuide);
    case QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE: out->u.exitGuide.closeAll = i.exitGuide.closeAll; return true;
    case QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL: return GotoGuideTexts(c, i.gotoGuide, &out->u.gotoGuide);
    case QZ_ACTIVE_LINK_ACTION_WAIT: return WaitTexts(c, i.wait, &out->u.waitAction);
    case QZ_ACTIVE_LINK_ACTION_GOTO_ACTION: SameGoto(i.gotoAction, &out->u.gotoAction); return true;
    case QZ_ACTIVE_LINK_ACTION_SERVICE: return ServiceIn(c, i.serviceAction, &out->u.serviceAction);
    default: return true;
  }
}

}  // namespace

/* ---------------- towards the wire ---------------- */

WireWorkflow::~WireWorkflow() {
  // Releases the blocks as a flat list, without walking the records. Texts shared by Str are not
  // in blocks_ and stay with the caller. Records built through this object are dangling from here
  // on, so they must be sent before it goes.
  for (void *block : blocks_) std::free(block);
}

void *WireWorkflow::Block(size_t size) {
  // A zero size is raised to 1, since calloc may answer a request for nothing with null, which the
  // callers would take for a lack of memory.
  void *block = qz::Calloc(1, size != 0 ? size : 1);
  if (block == nullptr) return nullptr;
  // From here on the destructor owns the block, so converters can give up halfway without freeing
  // anything.
  blocks_.push_back(block);
  return block;
}

bool WireWorkflow::FilterActions(const QZFilterActionList *in, QzFilterActionList14 *out) {
  *out = QzFilterActionList14{};
  // No list is not an error: `out` stays the empty list it was just made.
  if (in == nullptr) return true;
  WireWorkflow &c = *this;
  // The result points into blocks of this object and into the caller's texts, so it must not be
  // given to an XDR free. A second call adds more blocks and leaves earlier results intact.
  return List(c, in->numItems, in->filterActionList, &out->QzFilterActionList14_len, &out->QzFilterActionList14_val,
              [&c](const QZFilterActionStruct &a, QzFilterActionStruct14 *b) { return FilterAction(c, a, b); });
}

bool WireWorkflow::ActiveLinkActions(const QZActiveLinkActionList *in, QzActiveLinkActionList14 *out) {
  *out = QzActiveLinkActionList14{};
  if (in == nullptr) return true;
  WireWorkflow &c = *this;
  // As in FilterActions, false may leave a partly filled list in `out`; its blocks still go with
  // this object.
  return List(c, in->numItems, in->activeLinkActionList, &out->QzActiveLinkActionList14_len,
              &out->QzActiveLinkActionList14_val,
              [&c](const QZActiveLinkActionStruct &a, QzActiveLinkActionStruct14 *b) {
                return ActiveLinkAction(c, a, b);
              });
}

bool WireWorkflow::Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out) { return tree_.Build(in, out); }

bool WireWorkflow::PropList(const QZPropList *in, QzPropList *out) {
  *out = QzPropList{};
  // A null list, a zero count and a null array are treated alike and give an empty wire list.
  if (in == nullptr || in->numItems == 0 || in->propList == nullptr) return true;
  auto *props = static_cast<QzPropStruct *>(Block(in->numItems * sizeof(QzPropStruct)));
  if (props == nullptr) return false;
  for (QZULong32 i = 0; i < in->numItems; ++i) {
    props[i].prop = in->propList[i].prop;
    // The array is new, but the values are set by SetWireValue just as in Value, so the source
    // list must outlive the wire record.
    SetWireValue(&props[i].value, in->propList[i].value);
  }
  // Count and array are published together after the loop, which has no step that can fail.
  out->QzPropList_len = in->numItems;
  out->QzPropList_val = props;
  return true;
}

// Unlike the results of WireWorkflow, this one owns its memory: the list and its strings come from
// the C allocator, and slxdr_free with the record's own XDR routine releases them.
int convert8TslFromQZWorkflowConnectStruct(const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out) {
  *out = QzWorkflowConnectStruct8{};
  // Only type 1 carries a schema list here. For another type the number alone crosses, and a null
  // input leaves the record with type 0; both return 0.
  if (in == nullptr || in->type != 1) {
    if (in != nullptr) out->type = in->type;
    return 0;
  }
  QZWorkflowConnectStruct copy = {};
  if (CopyQZWorkflowConnectStruct(&copy, in) != 0) {
    // The copy may have stopped partway, so what it did obtain is released before returning.
    FreeQZWorkflowConnectStruct(&copy, 0);
    return QZ_COPY_NO_MEMORY;
  }
  out->type = copy.type;
  auto *list = static_cast<QzTextStringList *>(qz::Calloc(1, sizeof(QzTextStringList)));
  const QZNameList *names = copy.u.schemaList;
  bool ok = list != nullptr;
  // Attached before it is filled, so that the slxdr_free below finds the list and whatever strings
  // it already holds.
  out->QzWorkflowConnectStruct8_u.schemaList = list;
  // Type 1 without names still sends a list, one of length 0 and not a null pointer.
  if (ok && names != nullptr && names->numItems != 0 && names->nameList != nullptr) {
    // Deep is used although this goes towards the wire, because the strings must be real copies:
    // the record is freed by XDR, and `copy` is released before the return.
    Deep deep;
    ok = List(deep, names->numItems, names->nameList, &list->QzTextStringList_len, &list->QzTextStringList_val,
              [&deep](const QZNameType &a, QzTextString *b) {
                if (!Str(deep, a, &b->QzTextString_val)) return false;
                // Example: "abc" has strlen 3 and travels with length 4; an empty name has length
                // 1.
                b->QzTextString_len = static_cast<uint32_t>(std::strlen(a) + 1); /* with its NUL */
                return true;
              });
  }
  // Needed on success and on failure alike. It must come after List, because names points into
  // this copy.
  FreeQZWorkflowConnectStruct(&copy, 0);
  if (ok) return 0;
  // Releases the half-built list through the record's XDR routine, and the reset after it leaves
  // no dangling pointer in `out`.
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzWorkflowConnectStruct8), out);
  *out = QzWorkflowConnectStruct8{};
  return QZ_MSG_NO_MEMORY;
}

void WireEscalationTm(const QZEscalationTmStruct *in, QzEscalationTmStruct *out) {
  // A byte copy of the whole structure, valid under the escalation assertions at the top.
  std::memcpy(static_cast<void *>(out), in, sizeof *out);
}

/* ---------------- towards the caller ---------------- */

namespace {

/* A reply member copied into `out`; on failure `release` empties it. */
template <class Fn, class Release>
int Copied(Fn convert, Release release) {
  // release runs only after a failed conversion. convert must therefore leave `out` in a state the
  // release routine can walk, which List and Ptr ensure by linking zeroed blocks before they are
  // filled.
  if (convert()) return 0;
  release();
  return QZ_MSG_NO_MEMORY;
}

}  // namespace

int ApiFilterActions(const QzFilterActionList14 &in, QZFilterActionList *out) {
  *out = QZFilterActionList{};
  Deep c;
  return Copied(
      [&] {
        return List(c, in.QzFilterActionList14_len, in.QzFilterActionList14_val, &out->numItems,
                    &out->filterActionList,
                    [&c](const QzFilterActionStruct14 &a, QZFilterActionStruct *b) { return FilterAction(c, a, b); });
      },
      [&] {
        // Frees whatever was converted before the failure; the reset then gives the caller an
        // empty list along with the error, so there is nothing left to release.
        FreeQZFilterActionList(out, 0);
        *out = QZFilterActionList{};
      });
}

int ApiActiveLinkActions(const QzActiveLinkActionList14 &in, QZActiveLinkActionList *out) {
  *out = QZActiveLinkActionList{};
  Deep c;
  return Copied(
      [&] {
        return List(c, in.QzActiveLinkActionList14_len, in.QzActiveLinkActionList14_val, &out->numItems,
                    &out->activeLinkActionList,
                    [&c](const QzActiveLinkActionStruct14 &a, QZActiveLinkActionStruct *b) {
                      return ActiveLinkAction(c, a, b);
                    });
      },
      [&] {
        // Same contract as for filter actions: on an error the caller receives an empty list.
        FreeQZActiveLinkActionList(out, 0);
        *out = QZActiveLinkActionList{};
      });
}

int convert8TslToQZWorkflowConnectStruct(QzWorkflowConnectStruct8 *in, QZWorkflowConnectStruct *out) {
  *out = QZWorkflowConnectStruct{};
  out->type = in->type;
  QzTextStringList *wire = in->QzWorkflowConnectStruct8_u.schemaList;
  // Takes the list out of the wire record, so that a later release of that record does not free it
  // a second time. The input is therefore changed and cannot be converted twice.
  in->QzWorkflowConnectStruct8_u.schemaList = nullptr;
  if (in->type != 1 || wire == nullptr) {
    if (wire != nullptr) {
      // The list was already detached, so it has to be freed here although this type does not use
      // it: first what it holds, then the list itself.
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzTextStringList), wire);
      std::free(wire);
    }
    return 0;
  }
  auto *names = static_cast<QZNameList *>(qz::Calloc(1, sizeof(QZNameList)));
  int rc = names == nullptr ? QZ_MSG_NO_MEMORY : 0;
  // Writes over rc, so a failure of the name conversion is reported too. If names is null, the
  // no-memory code from the line above stands.
  if (names != nullptr) rc = convert8TslToQZNameList(wire, names);
  // The wire list is released whatever rc says, since nothing else refers to it any more.
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzTextStringList), wire);
  std::free(wire);
  // Attached even after an error. This function does not clean up behind itself, so the caller
  // releases `out` when the result is not 0.
  out->u.schemaList = names;
  return rc;
}

void ApiEscalationTm(const QzEscalationTmStruct &in, QZEscalationTmStruct *out) {
  std::memcpy(static_cast<void *>(out), &in, sizeof *out);
}

int ApiQualifierList(const QzQualifierList8 &in, QZQualifierList *out) {
  *out = QZQualifierList{};
  Deep c;
  return Copied(
      [&] {
        // Each qualifier is a tree of its own. A failure in a later one makes the release below
        // free the earlier ones as well.
        return List(c, in.QzQualifierList8_len, in.QzQualifierList8_val, &out->numItems, &out->qualifierList,
                    [&c](const QzQualifierStruct8 &a, QZQualifierStruct *b) { return QualifierTree(c, a, b, 0); });
      },
      [&] {
        FreeQZQualifierList(out, 0);
        *out = QZQualifierList{};
      });
}

int ApiFilterActionListList(const QzFilterActionListList14 &in, QZFilterActionListList *out) {
  *out = QZFilterActionListList{};
  Deep c;
  return Copied(
      [&] {
        return List(c, in.QzFilterActionListList14_len, in.QzFilterActionListList14_val, &out->numItems,
                    &out->filterActionListList, [](const QzFilterActionList14 &a, QZFilterActionList *b) {
                      // The inner call has its own clean-up: a list that fails is emptied there,
                      // and the lists before it are freed by the outer release. Example: if list 1
                      // of 3 fails, list 0 is freed below, and lists 1 and 2 are empty by then.
                      return ApiFilterActions(a, b) == 0;
                    });
      },
      [&] {
        FreeQZFilterActionListList(out, 0);
        *out = QZFilterActionListList{};
      });
}

int ApiActiveLinkActionListList(const QzActiveLinkActionListList14 &in, QZActiveLinkActionListList *out) {
  *out = QZActiveLinkActionListList{};
  Deep c;
  return Copied(
      [&] {
        return List(c, in.QzActiveLinkActionListList14_len, in.QzActiveLinkActionListList14_val, &out->numItems,
                    &out->activeLinkActionListList, [](const QzActiveLinkActionList14 &a, QZActiveLinkActionList *b) {
                      // Each inner list makes its own Deep context, which is why this lambda
                      // captures nothing.
                      return ApiActiveLinkActions(a, b) == 0;
                    });
      },
      [&] {
        FreeQZActiveLinkActionListList(out, 0);
        *out = QZActiveLinkActionListList{};
      });
}

int convert8TslToQZWorkflowConnectList(QzWorkflowConnectList8 *in, QZWorkflowConnectList *out) {
  *out = QZWorkflowConnectList{};
  // A count with a null array is taken as 0, so the loop below cannot index a null pointer.
  const uint32_t n = in->QzWorkflowConnectList8_val != nullptr ? in->QzWorkflowConnectList8_len : 0;
  if (n == 0) return 0;
  auto *items = static_cast<QZWorkflowConnectStruct *>(qz::Calloc(n, sizeof(QZWorkflowConnectStruct)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  // Set before the loop, while the items are still zeroed, so a caller that releases `out` after
  // an error can walk the full count.
  out->numItems = n;
  out->workflowConnectList = items;
  for (uint32_t i = 0; i < n; ++i) {
    int rc = convert8TslToQZWorkflowConnectStruct(&in->QzWorkflowConnectList8_val[i], &items[i]);
    // Stops without emptying `out`, unlike the functions built on Copied. Items before i are
    // complete, item i may be partial, and the wire items after i still own their lists.
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace qz::wire
