/*
 * Converters of the definition-object records between versions 12, 13 and
 * 14: field and form records (whose limit and audit members changed
 * layout), active links (error handler, service action) and filters (error
 * handler). Members whose layout did not change are copied by value, as
 * rows of one table per record.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "apisrv/apisrv.h"
#include "apisrv/convert_12_14.h"
#include "base/member_rows.h"
#include "runtime/catalog_messages.h"

namespace {

using qz::CopySameMembers;
using qz::SameMember;

/* Records of two versions whose members agree up to `last`: the smaller
 * is a layout prefix of the larger. */
#define QZ_SAME_UP_TO(A, B, last)                                                   \
  static_assert(offsetof(A, last) == offsetof(B, last) &&                           \
                    sizeof(A::last) == sizeof(B::last),                             \
                #A " and " #B " differ before their appended members")

// Values of the `action` member that matter here: ActionsDown and ReplyActionsDown turn an action
// 18 into an action 4, whose message fields are filled from the two constants that follow and from
// the catalog or the built-in text.
constexpr uint32_t kServiceAction = 18;
constexpr uint32_t kMessageAction = 4;
constexpr int32_t kNotSupportedMessage = 96;
constexpr uint32_t kWarningType = 1;
const char kNotSupportedText[] = "Capability not supported by this QZ System client";

/* More actions than this would wrap the size of their array (a 32-bit
 * size_t); no server takes a list that long. */
constexpr uint32_t kMaxActions = 0xFFFFFFu / sizeof(QzActiveLinkActionStruct10) * 16;

/* ---- audit information and limits, by direction ---- */

void ConvertAudit(const QzAuditInfoStruct14 &in, QzAuditInfoStruct *out) { V14ToV12QzAuditInfoStruct(&in, out); }
// One name with an overload for each direction lets the request and reply templates convert either
// way. The argument types pick the version-specific routine, so a mismatched pair of records does
// not compile.
void ConvertAudit(const QzAuditInfoStruct &in, QzAuditInfoStruct14 *out) { V12ToV14QzAuditInfoStruct(&in, out); }
uint32_t ConvertLimit(const QzFieldLimitStruct14 *in, QzFieldLimitStruct12 *out) {
  return V14ToV12QzFieldLimitStruct(in, out);
}
uint32_t ConvertLimit(const QzFieldLimitStruct12 *in, QzFieldLimitStruct14 *out) {
  return V12ToV14QzFieldLimitStruct(in, out);
}
// The list forms build a new array in `out`. GetMultipleFields therefore passes a local list and
// stores it in the target only after success.
uint32_t ConvertLimits(const QzFieldLimitList14 *in, QzFieldLimitList12 *out) {
  return V14ToV12QzFieldLimitList(in, out);
}
uint32_t ConvertLimits(const QzFieldLimitList12 *in, QzFieldLimitList14 *out) {
  return V12ToV14QzFieldLimitList(in, out);
}
uint32_t ConvertAudits(const QzAuditInfoList14 *in, QzAuditInfoList *out) { return V14ToV12QzAuditInfoList(in, out); }
uint32_t ConvertAudits(const QzAuditInfoList *in, QzAuditInfoList14 *out) { return V12ToV14QzAuditInfoList(in, out); }
// Frees the array alone and does not look inside its items. The list is then reset to empty, so a
// later release of the record that held it finds nothing to free a second time.
void FreeItems(QzFieldLimitList12 *list) {
  std::free(list->QzFieldLimitList12_val);
  *list = QzFieldLimitList12{0, nullptr};
}
void FreeItems(QzFieldLimitList14 *list) {
  std::free(list->QzFieldLimitList14_val);
  *list = QzFieldLimitList14{0, nullptr};
}
void FreeItems(QzAuditInfoList *list) {
  std::free(list->QzAuditInfoList_val);
  *list = QzAuditInfoList{0, nullptr};
}
void FreeItems(QzAuditInfoList14 *list) {
  std::free(list->QzAuditInfoList14_val);
  *list = QzAuditInfoList14{0, nullptr};
}

/* ---- the members of field and form records copied unchanged, by
 * record (either direction; In and Out are the two layouts) ---- */

#define QZ_ROW(m) QZ_SAME_MEMBER(In, Out, m)
// These rows expand to QZ_ROW, which names In and Out. They can only be used inside a template
// whose parameters have exactly those names, which is why the macros are undefined again after the
// last table.
#define QZ_FIELD_REQUEST_ROWS                                                                             \
  QZ_ROW(control), QZ_ROW(schema), QZ_ROW(fieldId), QZ_ROW(fieldName), QZ_ROW(fieldMap), QZ_ROW(option),    \
      QZ_ROW(createMode), QZ_ROW(fieldOption), QZ_ROW(defaultVal), QZ_ROW(permissions), QZ_ROW(dInstanceList), \
      QZ_ROW(helpText), QZ_ROW(owner), QZ_ROW(changeDiary)
// auditInfo is left out on purpose, because its layout differs between the versions.
// ConvertSchemaRequest converts it separately.
#define QZ_SCHEMA_REQUEST_ROWS                                                                                \
  QZ_ROW(control), QZ_ROW(name), QZ_ROW(schema), QZ_ROW(schemaInheritanceList), QZ_ROW(groupList),             \
      QZ_ROW(admingrpList), QZ_ROW(getListFields), QZ_ROW(sortList), QZ_ROW(indexList), QZ_ROW(archiveInfo),    \
      QZ_ROW(defaultVui), QZ_ROW(helpText), QZ_ROW(owner), QZ_ROW(changeDiary), QZ_ROW(objPropList)
/* Requests: besides these, a field's limit and a form's audit record. */
template <class In, class Out>
constexpr SameMember kCreateFieldRows[] = {QZ_FIELD_REQUEST_ROWS, QZ_ROW(reservedIdOK), QZ_ROW(dataType)};
// The set request has `mask` where the create request has reservedIdOK and dataType. A new member
// with the same layout in both versions belongs in the shared rows only if both requests have it.
template <class In, class Out>
constexpr SameMember kSetFieldRows[] = {QZ_FIELD_REQUEST_ROWS, QZ_ROW(mask)};
template <class In, class Out>
constexpr SameMember kCreateSchemaRows[] = {QZ_SCHEMA_REQUEST_ROWS};
template <class In, class Out>
constexpr SameMember kSetSchemaRows[] = {QZ_SCHEMA_REQUEST_ROWS, QZ_ROW(mask), QZ_ROW(newName), QZ_ROW(setOption)};
/* Replies: besides these, a field's limit (or the limit list) and a
 * form's audit record (or the audit list). */
template <class In, class Out>
constexpr SameMember kGetFieldRows[] = {
    QZ_ROW(control),      QZ_ROW(fieldName),   QZ_ROW(fieldMap),        QZ_ROW(dataType),        QZ_ROW(option),
    QZ_ROW(createMode),   QZ_ROW(fieldOption), QZ_ROW(defaultVal),      QZ_ROW(permissions),     QZ_ROW(dInstanceList),
    QZ_ROW(helpText_len), QZ_ROW(helpText_val), QZ_ROW(timestamp),      QZ_ROW(owner),           QZ_ROW(lastChanged),
    QZ_ROW(changeDiary_len), QZ_ROW(changeDiary_val), QZ_ROW(status)};
// limitList is not a row here, since a copy by value would leave the target pointing at items of
// the other version's layout. The same holds for auditInfoList in the table for multiple forms.
template <class In, class Out>
constexpr SameMember kGetMultipleFieldsRows[] = {
    QZ_ROW(control),         QZ_ROW(existList),      QZ_ROW(fieldIdList),    QZ_ROW(fieldNameList),
    QZ_ROW(fieldMapList),    QZ_ROW(dataTypeList),   QZ_ROW(optionList),     QZ_ROW(createModeList),
    QZ_ROW(fieldOptionList), QZ_ROW(defaultValList), QZ_ROW(permissionList), QZ_ROW(dInstanceListList),
    QZ_ROW(helpTextList),    QZ_ROW(timestampList),  QZ_ROW(ownerList),      QZ_ROW(lastChangedList),
    QZ_ROW(changeDiaryList), QZ_ROW(status)};
template <class In, class Out>
constexpr SameMember kGetSchemaRows[] = {
    QZ_ROW(control),      QZ_ROW(schema),       QZ_ROW(schemaInheritanceList), QZ_ROW(groupList),
    QZ_ROW(admingrpList), QZ_ROW(getListFields), QZ_ROW(sortList),             QZ_ROW(indexList),
    QZ_ROW(archiveInfo),  QZ_ROW(defaultVui),   QZ_ROW(helpText_len),          QZ_ROW(helpText_val),
    QZ_ROW(timestamp),    QZ_ROW(owner),        QZ_ROW(lastChanged),           QZ_ROW(changeDiary_len),
    QZ_ROW(changeDiary_val), QZ_ROW(objPropList), QZ_ROW(status)};
template <class In, class Out>
constexpr SameMember kGetMultipleSchemasRows[] = {
    QZ_ROW(control),          QZ_ROW(existList),         QZ_ROW(nameList),         QZ_ROW(schemaList),
    QZ_ROW(schemaInheritanceListList), QZ_ROW(groupListList), QZ_ROW(admingrpListList), QZ_ROW(getListFieldsList),
    QZ_ROW(sortListList),     QZ_ROW(indexListList),     QZ_ROW(archiveInfoList),  QZ_ROW(defaultVuiList),
    QZ_ROW(helpTextList),     QZ_ROW(timestampList),     QZ_ROW(ownerList),        QZ_ROW(lastChangedList),
    QZ_ROW(changeDiaryList),  QZ_ROW(objPropListList),   QZ_ROW(status)};
#undef QZ_FIELD_REQUEST_ROWS
#undef QZ_SCHEMA_REQUEST_ROWS
#undef QZ_ROW

/* ---- field and form requests, the same in either direction ---- */

/* The limit first: when it cannot be converted nothing is copied. */
template <class In, class Out, size_t N>
uint32_t ConvertFieldRequest(const In *source, Out *target, const SameMember (&rows)[N]) {
  // A null record is reported as QZ_MSG_NAME_MISSING, the code the other request and reply
  // converters use for it as well.
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  const uint32_t rc = ConvertLimit(&source->limit, &target->limit);
  if (rc != 0) return rc;
  // The rows are copied by value, so pointers among these members lead to the same memory in both
  // records afterwards. The target of a request borrows from the source and must not outlive it or
  // be released separately.
  CopySameMembers(source, target, rows);
  return 0;
}

// The row table is a variable template, instantiated for the same In and Out as the function.
// Create and set differ in nothing but that table.
template <class In, class Out>
uint32_t ConvertCreateFieldIn(const In *source, Out *target) {
  return ConvertFieldRequest(source, target, kCreateFieldRows<In, Out>);
}

template <class In, class Out>
uint32_t ConvertSetFieldIn(const In *source, Out *target) {
  return ConvertFieldRequest(source, target, kSetFieldRows<In, Out>);
}

template <class In, class Out, size_t N>
uint32_t ConvertSchemaRequest(const In *source, Out *target, const SameMember (&rows)[N]) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopySameMembers(source, target, rows);
  // The audit conversion returns no status, so once both pointers are present a form request
  // cannot fail. That is why the order of the two steps does not matter here, unlike for a field's
  // limit.
  ConvertAudit(source->auditInfo, &target->auditInfo);
  return 0;
}

template <class In, class Out>
uint32_t ConvertCreateSchemaIn(const In *source, Out *target) {
  return ConvertSchemaRequest(source, target, kCreateSchemaRows<In, Out>);
}

template <class In, class Out>
uint32_t ConvertSetSchemaIn(const In *source, Out *target) {
  return ConvertSchemaRequest(source, target, kSetSchemaRows<In, Out>);
}

/* ---- active-link actions ---- */

static_assert(sizeof(QzActiveLinkActionStruct10) == sizeof(QzActiveLinkActionStruct13) &&
                  sizeof(QzActiveLinkActionStruct13) == sizeof(QzActiveLinkActionStruct14),
              "the action layouts of versions 10, 13 and 14 agree in memory");

// Counts the actions that version 12 lacks. For actions 4, 18, 3, 18 the result is 2.
// ActiveLinkDown uses the count to decide whether a message text is needed, V13ToV12ActiveLinkRoom
// to decide whether to reserve space for one.
uint32_t CountServiceActions(const QzActiveLinkActionList13 &list) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < list.QzActiveLinkActionList13_len; ++i) {
    if (list.QzActiveLinkActionList13_val[i].action == kServiceAction) ++n;
  }
  return n;
}

using qz::apisrv::TakeRoom;

/* The version-10 form of a version-13 action list: each action copied by
 * value (pointers shared with the caller's list, which stays as it was),
 * a service action, which version 12 lacks, replaced by a warning message
 * action carrying message 96. */
int ActionsDown(const QzActiveLinkActionList13 &in, QzActiveLinkActionList10 *out, const char *text,
                ActionRoom *room) {
  *out = QzActiveLinkActionList10{0, nullptr};
  const uint32_t count = in.QzActiveLinkActionList13_len;
  // An empty list is a success. The target was reset first, so it holds no pointer to the caller's
  // array.
  if (count == 0) return 0;
  if (in.QzActiveLinkActionList13_val == nullptr) return QZ_MSG_NAME_MISSING;
  // kMaxActions is a quotient rounded down and then multiplied by 16, so the byte count below is
  // at most 0xFFFFFF * 16 = 0xFFFFFF0 and fits in 32 bits.
  if (count > kMaxActions) return QZ_MSG_NO_MEMORY;
  auto *items = static_cast<QzActiveLinkActionStruct10 *>(TakeRoom(room, count * sizeof(QzActiveLinkActionStruct10)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  // The whole array is copied at once, which relies on the layouts being equal as asserted above.
  // It also fills every byte of the block, so it does not matter that memory from a room is not
  // zeroed.
  std::memcpy(items, in.QzActiveLinkActionList13_val, count * sizeof *items);
  for (uint32_t i = 0; i < count; ++i) {
    if (items[i].action != kServiceAction) continue;
    // Clearing the whole element first removes the service action's pointers from the copy.
    // Otherwise they would be read as parts of the message that takes its place.
    std::memset(&items[i], 0, sizeof items[i]);
    items[i].action = kMessageAction;
    QzMessageStruct &m = items[i].QzActiveLinkActionStruct10_u.message;
    m.messageType = kWarningType;
    m.messageNum = kNotSupportedMessage;
    // All replaced actions of both lists point to this one text. A list built here must not be
    // released member by member, since the text would then be freed once for each replaced action,
    // and the shared members would be taken from the caller's list.
    m.messageText = const_cast<char *>(text);
    m.usePromptingPane = 0;
  }
  *out = QzActiveLinkActionList10{count, items};
  return 0;
}

/* The text of the replacing message action, placed in the room (or a new
 * allocation): the catalog's text of message 96, else the built-in one. */
char *NotSupportedText(ActionRoom *room) {
  const char *catalog = QZGetMessage(1, kNotSupportedMessage);
  // A missing catalog entry and an empty one are treated alike, so the warning does not go out
  // with an empty text.
  const char *text = catalog != nullptr && catalog[0] != '\0' ? catalog : kNotSupportedText;
  size_t length = std::strlen(text);
  // With its terminator the copy takes at most kActionRoomTextBytes, which is exactly what
  // V13ToV12ActiveLinkRoom reserves for it. A longer catalog text is shortened to fit.
  if (length > kActionRoomTextBytes - 1) length = kActionRoomTextBytes - 1;
  auto *copy = static_cast<char *>(TakeRoom(room, length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Serves both the create and the set request. The text is made first because both lists refer to
// it, then the record is copied whole, and last the two list members are replaced by version-10
// lists. `replaced` may be null when the caller does not need the count.
template <class In, class Out>
int ActiveLinkDown(const In *source, Out *target, ActionRoom *room, uint32_t *replaced) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof(In) == sizeof(Out), "versions 12 and 13 share the active-link layout");
  const uint32_t services = CountServiceActions(source->actionList) + CountServiceActions(source->elseList);
  const char *text = nullptr;
  // Without service actions no text is made and `text` stays null. ActionsDown reads it only when
  // it meets a service action, so the null is not used.
  if (services > 0) {
    text = NotSupportedText(room);
    if (text == nullptr) return QZ_MSG_NO_MEMORY;
  }
  // The copy briefly makes the target's list members point at the caller's arrays. ActionsDown
  // resets its target before anything else, so these pointers are overwritten and not freed.
  std::memcpy(target, source, sizeof *target);
  int rc = ActionsDown(source->actionList, &target->actionList, text, room);
  if (rc == 0) rc = ActionsDown(source->elseList, &target->elseList, text, room);
  // Only without a room are the array and the text separate heap blocks. Blocks cut from a room
  // belong to the caller's buffer and must not be freed singly. If the first list was the one that
  // failed, its pointer is already null and freeing it does nothing.
  if (rc != 0 && room == nullptr) {
    std::free(target->actionList.QzActiveLinkActionList10_val);
    std::free(const_cast<char *>(text));
  }
  // Both lists are emptied after a failure. When the first list fails, elseList still holds the
  // pointer copied from the source, and the reset keeps the target from referring to the caller's
  // array.
  if (rc != 0) {
    target->actionList = QzActiveLinkActionList10{0, nullptr};
    target->elseList = QzActiveLinkActionList10{0, nullptr};
    return rc;
  }
  // Written only on success, and counts both lists together: one service action in actionList and
  // two in elseList give 3.
  if (replaced != nullptr) *replaced = services;
  return 0;
}

}  // namespace

namespace qz::apisrv {

// Hands out memory in one of two ways. Without a room each call is a zeroed heap allocation that
// must be freed singly. With a room it takes the next aligned piece between `next` and `end`, not
// zeroed, and the whole room is given up at once by its owner.
void *TakeRoom(ActionRoom *room, size_t size) {
  if (room == nullptr) return qz::Calloc(1, size);
  constexpr size_t align = alignof(std::max_align_t);
  auto at = reinterpret_cast<uintptr_t>(room->next);
  // Rounds the address up to the strictest fundamental alignment. With an alignment of 16, address
  // 1003 becomes (1003 + 15) / 16 * 16 = 1008, and 1008 stays 1008.
  at = (at + align - 1) / align * align;
  char *start = reinterpret_cast<char *>(at);
  // A piece ending exactly at `end` still fits. On failure `next` is not moved, so a smaller
  // request can still succeed afterwards.
  if (start + size > room->end) return nullptr;
  room->next = start + size;
  return start;
}

// Gives an upper bound for the bytes ActiveLinkDown takes from a room for these two lists. It must
// be kept in step with the TakeRoom calls in ActionsDown and NotSupportedText: a further piece
// taken there needs its size and one alignment added here.
size_t V13ToV12ActiveLinkRoom(const QzActiveLinkActionList13 *actions, const QzActiveLinkActionList13 *elses) {
  constexpr size_t align = alignof(std::max_align_t);
  size_t room = 0;
  for (const QzActiveLinkActionList13 *list : {actions, elses}) {
    if (list == nullptr) continue;
    const uint32_t count = list->QzActiveLinkActionList13_len;
    // A longer list adds nothing for its array, because ActionsDown refuses it before it asks for
    // room.
    if (count <= kMaxActions) room += count * sizeof(QzActiveLinkActionStruct10);
    // Each piece can lose up to align - 1 bytes when its start is rounded up, so one full
    // alignment is added per piece. An empty list gets it too, which only makes the estimate
    // larger.
    room += align;
    // Space for a text is counted once for each list with a service action, although
    // ActiveLinkDown takes a single text for both. With service actions in both lists the room is
    // therefore larger than needed.
    if (CountServiceActions(*list) > 0) room += kActionRoomTextBytes + align;
  }
  return room;
}

}  // namespace qz::apisrv

/* ---- 14 -> 12 / 13 requests ---- */

uint32_t V14ToV12QzCreateFieldIn(const QzCreateField14In *source, QzCreateField12In *target) {
  // The pointer types fix In and Out, and through them the ConvertLimit overload. This call ends
  // in V14ToV12QzFieldLimitStruct, and the reverse function below, with the same template, in
  // V12ToV14QzFieldLimitStruct.
  return ConvertCreateFieldIn(source, target);
}

uint32_t V14ToV12QzSetFieldIn(const QzSetField14In *source, QzSetField12In *target) {
  return ConvertSetFieldIn(source, target);
}

uint32_t V14ToV12QzCreateSchemaIn(const QzCreateSchema14In *source, QzCreateSchema12In *target) {
  return ConvertCreateSchemaIn(source, target);
}

uint32_t V14ToV12QzSetSchemaIn(const QzSetSchema14In *source, QzSetSchema12In *target) {
  return ConvertSetSchemaIn(source, target);
}

/* ---- 12 -> 14 field and form requests ---- */

uint32_t V12ToV14QzCreateFieldIn(const QzCreateField12In *source, QzCreateField14In *target) {
  return ConvertCreateFieldIn(source, target);
}

uint32_t V12ToV14QzSetFieldIn(const QzSetField12In *source, QzSetField14In *target) {
  return ConvertSetFieldIn(source, target);
}

uint32_t V12ToV14QzCreateSchemaIn(const QzCreateSchema12In *source, QzCreateSchema14In *target) {
  return ConvertCreateSchemaIn(source, target);
}

uint32_t V12ToV14QzSetSchemaIn(const QzSetSchema12In *source, QzSetSchema14In *target) {
  return ConvertSetSchemaIn(source, target);
}

// These checks back the memcpy calls between the two versions of a request. They compare only the
// offset and size of objPropList, so a member inserted before it in one version usually stops the
// build, and a member appended after it does not.
QZ_SAME_UP_TO(QzCreateActiveLink13In, QzCreateActiveLink14In, objPropList);
QZ_SAME_UP_TO(QzSetActiveLink13In, QzSetActiveLink14In, objPropList);

uint32_t V14ToV13QzCreateActiveLinkIn(const QzCreateActiveLink14In *source, QzCreateActiveLink13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // The size is that of the smaller version-13 record, so the copy ends before it can run past the
  // target. The action lists are shared by pointer, which works because version-13 and version-14
  // actions have the same size and layout.
  std::memcpy(target, source, sizeof *target); /* the error handler, appended in 14, dropped */
  return 0;
}

uint32_t V14ToV13QzSetActiveLinkIn(const QzSetActiveLink14In *source, QzSetActiveLink13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memcpy(target, source, sizeof *target);
  return 0;
}

/* ---- 13 -> 12 requests ---- */

uint32_t V13ToV12QzCreateActiveLinkIn(const QzCreateActiveLink13In *source, QzCreateActiveLink12In *target,
                                 ActionRoom *room, uint32_t *replaced) {
  // With a null room a successful call leaves heap blocks in the target: one array for each
  // non-empty list and, if anything was replaced, one text used by both. With a room sized by
  // V13ToV12ActiveLinkRoom everything lies in the caller's buffer.
  return ActiveLinkDown(source, target, room, replaced);
}

uint32_t V13ToV12QzSetActiveLinkIn(const QzSetActiveLink13In *source, QzSetActiveLink12In *target, ActionRoom *room,
                              uint32_t *replaced) {
  return ActiveLinkDown(source, target, room, replaced);
}

// The same check for filters, one version earlier: version 13 is where the filter records gain
// their error handler members.
QZ_SAME_UP_TO(QzCreateFilter12In, QzCreateFilter13In, objPropList);
QZ_SAME_UP_TO(QzSetFilter12In, QzSetFilter13In, objPropList);

uint32_t V13ToV12QzCreateFilterIn(const QzCreateFilter13In *source, QzCreateFilter12In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memcpy(target, source, sizeof *target); /* the error handler dropped */
  return 0;
}

uint32_t V13ToV12QzSetFilterIn(const QzSetFilter13In *source, QzSetFilter12In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // As in the create request, the copy covers the version-12 record only, and the pointers in it
  // still belong to the source.
  std::memcpy(target, source, sizeof *target);
  return 0;
}

/* The internal workflow writes: version 13 added the option word, which a
 * version-12 server does not take (dropped going down, zero going up); the
 * other members are one table per request, both directions. */
namespace {
// Each list names the members its generated copy function assigns. `option` must stay out, since
// the version-12 record has no such member, and the upward converters set it themselves after the
// copy.
#define QZ_IWF_SET_ENTRY(X) X(schema) X(entryId) X(fieldList)
#define QZ_IWF_CREATE_ENTRY(X) X(schema) X(fieldList)
QZ_COPY_SAME_MEMBERS(CopyIWfSetEntry, QZ_IWF_SET_ENTRY)
QZ_COPY_SAME_MEMBERS(CopyIWfCreateEntry, QZ_IWF_CREATE_ENTRY)
}  // namespace

uint32_t V13ToV12QzIWfSetCurrEntryIn(const QzIWfSetCurrEntry13In *source, QzIWfSetCurrEntry12In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // Only one member is carried over, so this request has no list of its own. `option` is dropped.
  target->fieldList = source->fieldList;
  return 0;
}

uint32_t V13ToV12QzIWfSetEntryIn(const QzIWfSetEntry13In *source, QzIWfSetEntry12In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopyIWfSetEntry(*source, target);
  return 0;
}

/* ---- field and form replies, either direction ---- */

namespace {

template <class In, class Out>
uint32_t GetField(In *source, Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // Converted before the rows are copied, so a limit that cannot be converted leaves the target's
  // other members unwritten.
  const uint32_t rc = ConvertLimit(&source->limit, &target->limit);
  if (rc != 0) return rc;
  CopySameMembers(source, target, kGetFieldRows<In, Out>);
  return 0;
}

/* The new limit list replaces the decoded one, which nobody else frees. */
template <class In, class Out>
uint32_t GetMultipleFields(In *source, Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // A local list keeps the target's limitList as it was until the conversion has succeeded. The
  // type follows the target, so the same line serves both directions.
  decltype(target->limitList) limits{};
  const uint32_t rc = ConvertLimits(&source->limitList, &limits);
  if (rc != 0) return rc;
  CopySameMembers(source, target, kGetMultipleFieldsRows<In, Out>);
  target->limitList = limits;
  // Released only after everything else has worked. After a failure the source still has its
  // complete list and can be released as usual, and after success its list is empty while the
  // target holds the new one.
  FreeItems(&source->limitList);
  return 0;
}

template <class In, class Out>
uint32_t GetSchema(In *source, Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopySameMembers(source, target, kGetSchemaRows<In, Out>);
  // Converted in place inside the target, without a list to allocate or free, so a single form's
  // reply can fail only on a null record.
  ConvertAudit(source->auditInfo, &target->auditInfo);
  return 0;
}

template <class In, class Out>
uint32_t GetMultipleSchemas(In *source, Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  decltype(target->auditInfoList) audits{};
  // Follows the same order as the limit list above: convert into a local list, copy the rows,
  // store the new list, then free the old one.
  const uint32_t rc = ConvertAudits(&source->auditInfoList, &audits);
  if (rc != 0) return rc;
  CopySameMembers(source, target, kGetMultipleSchemasRows<In, Out>);
  target->auditInfoList = audits;
  FreeItems(&source->auditInfoList);
  return 0;
}

}  // namespace

// The source of a reply is not const, because the list forms take over its contents and leave its
// converted list empty.
uint32_t V12ToV14QzGetFieldOut(QzGetField12Out *source, QzGetField14Out *target) { return GetField(source, target); }
uint32_t V14ToV12QzGetFieldOut(QzGetField14Out *source, QzGetField12Out *target) { return GetField(source, target); }
uint32_t V12ToV14QzGetMultipleFieldsOut(QzGetMultipleFields12Out *source, QzGetMultipleFields14Out *target) {
  return GetMultipleFields(source, target);
}
uint32_t V14ToV12QzGetMultipleFieldsOut(QzGetMultipleFields14Out *source, QzGetMultipleFields12Out *target) {
  // GetMultipleFields stores this list only on success. Emptying it first means that after a
  // failed conversion the target holds a defined, empty limit list instead of whatever was there
  // before.
  if (target != nullptr) target->limitList = QzFieldLimitList12{0, nullptr};
  return GetMultipleFields(source, target);
}
uint32_t V12ToV14QzGetSchemaOut(QzGetSchema12Out *source, QzGetSchema14Out *target) {
  return GetSchema(source, target);
}
uint32_t V14ToV12QzGetSchemaOut(QzGetSchema14Out *source, QzGetSchema12Out *target) {
  return GetSchema(source, target);
}
uint32_t V12ToV14QzGetMultipleSchemasOut(QzGetMultipleSchemas12Out *source, QzGetMultipleSchemas14Out *target) {
  return GetMultipleSchemas(source, target);
}
uint32_t V14ToV12QzGetMultipleSchemasOut(QzGetMultipleSchemas14Out *source, QzGetMultipleSchemas12Out *target) {
  return GetMultipleSchemas(source, target);
}

/* ---- 13 -> 14 and 12 -> 13 replies: appended members left empty ---- */

QZ_SAME_UP_TO(QzGetActiveLink13Out, QzGetActiveLink14Out, status);
QZ_SAME_UP_TO(QzGetMultipleActiveLinks13Out, QzGetMultipleActiveLinks14Out, status);
QZ_SAME_UP_TO(QzGetActiveLink12Out, QzGetActiveLink13Out, status);
QZ_SAME_UP_TO(QzGetMultipleActiveLinks12Out, QzGetMultipleActiveLinks13Out, status);
QZ_SAME_UP_TO(QzGetFilter12Out, QzGetFilter13Out, status);
QZ_SAME_UP_TO(QzGetMultipleFilters12Out, QzGetMultipleFilters13Out, status);

namespace {
/* Copies the members both layouts share; the members the larger record
 * appends are zeroed afterwards by the caller (the smaller record's tail
 * padding may overlap them). */
template <class In, class Out>
void CopyShared(const In *source, Out *target) {
  static_assert(sizeof(In) <= sizeof(Out), "the target appends members");
  // The length ends with `status` and not with sizeof(In). If status ended at byte 100 of a record
  // padded to 104, 100 bytes would be copied and an appended member starting at byte 100 in the
  // larger record would not receive padding.
  std::memcpy(target, source, offsetof(In, status) + sizeof source->status);
}
}  // namespace

uint32_t V13ToV14QzGetActiveLinkOut(QzGetActiveLink13Out *source, QzGetActiveLink14Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopyShared(source, target);
  target->errorActlinkOptions = 0;
  // In a reply the name is an array inside the record, so it is emptied by its first character. In
  // the requests it is a pointer and set to null instead.
  target->errorActlinkName[0] = '\0';
  return 0;
}

uint32_t V13ToV14QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *source,
                                        QzGetMultipleActiveLinks14Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopyShared(source, target);
  // Both lists stay empty even when the reply's other lists have entries. A reader must check
  // their length before using an index taken from another list.
  target->errorActlinkOptionsList = QzUnsignedIntList{0, nullptr};
  target->errorActlinkNameList = QzNameList8{0, nullptr};
  return 0;
}

/* Version-12 and version-13 actions agree in memory and a version-12 reply
 * cannot hold a service action, so the decoded lists are taken over as
 * they are. */
uint32_t V12ToV13QzGetActiveLinkOut(QzGetActiveLink12Out *source, QzGetActiveLink13Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof *source == sizeof *target, "same layout");
  // Both records hold the same pointers after this copy, and the source is not cleared. Only one
  // of the two may be released with its members.
  std::memcpy(target, source, sizeof *target);
  return 0;
}

uint32_t V12ToV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks12Out *source,
                                        QzGetMultipleActiveLinks13Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof *source == sizeof *target, "same layout");
  // The lists of action lists are taken over by pointer as well, without visiting the inner lists,
  // since the layouts agree at each level.
  std::memcpy(target, source, sizeof *target);
  return 0;
}

uint32_t V12ToV13QzGetFilterOut(QzGetFilter12Out *source, QzGetFilter13Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopyShared(source, target);
  target->errorFilterOptions = 0;
  // Same rule as for active links: the options become zero and the name an empty string inside the
  // record.
  target->errorFilterName[0] = '\0';
  return 0;
}

uint32_t V12ToV13QzGetMultipleFiltersOut(QzGetMultipleFilters12Out *source, QzGetMultipleFilters13Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  CopyShared(source, target);
  target->errorFilterOptionsList = QzUnsignedIntList{0, nullptr};
  target->errorFilterNameList = QzNameList8{0, nullptr};
  return 0;
}

/* ---- the other directions of the active-link, filter and internal
 * workflow records ---- */

uint32_t V13ToV14QzCreateActiveLinkIn(const QzCreateActiveLink13In *source, QzCreateActiveLink14In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // Stops at the end of objPropList so that padding at the end of the version-13 record is not
  // copied over the two members set next.
  std::memcpy(target, source, offsetof(QzCreateActiveLink13In, objPropList) + sizeof source->objPropList);
  target->errorActlinkOptions = 0;
  target->errorActlinkName = nullptr;
  return 0;
}

uint32_t V13ToV14QzSetActiveLinkIn(const QzSetActiveLink13In *source, QzSetActiveLink14In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memcpy(target, source, offsetof(QzSetActiveLink13In, objPropList) + sizeof source->objPropList);
  target->errorActlinkOptions = 0;
  target->errorActlinkName = nullptr;
  return 0;
}

/* A version-12 request holds no service action, and the action layouts of
 * versions 10 and 13 agree in memory: the lists are shared as they are. */
uint32_t V12ToV13QzCreateActiveLinkIn(const QzCreateActiveLink12In *source, QzCreateActiveLink13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof *source == sizeof *target, "same layout");
  // Nothing is allocated here, so the target borrows its lists from the source, and the source
  // must stay valid as long as the target is in use.
  std::memcpy(target, source, sizeof *target);
  return 0;
}

uint32_t V12ToV13QzSetActiveLinkIn(const QzSetActiveLink12In *source, QzSetActiveLink13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof *source == sizeof *target, "same layout");
  std::memcpy(target, source, sizeof *target);
  return 0;
}

namespace {

// The only action kind MoveAction treats specially, because its command can be longer than version
// 13 carries.
constexpr uint32_t kProcessAction = 3;
/* Version 13 carries a process command of at most this many bytes. */
constexpr size_t kProcessBytes13 = 255;

// Moves one action: afterwards `out` has its pointers and `in` is all zero, so releasing both
// records frees each member once. This differs from the request converters, which leave their
// source untouched and share its memory.
uint32_t MoveAction(QzActiveLinkActionStruct14 *in, QzActiveLinkActionStruct13 *out) {
  std::memcpy(out, in, sizeof *out);
  if (in->action == kProcessAction) {
    char *command = in->QzActiveLinkActionStruct14_u.process;
    // A command of exactly 255 bytes moves over as it is. One of 300 bytes gets a new buffer of
    // 256 bytes, the last of which stays free for the terminator, and CutName is given 255 as its
    // limit.
    if (command != nullptr && std::strlen(command) > kProcessBytes13) {
      auto *cut = static_cast<char *>(qz::Calloc(1, kProcessBytes13 + 1));
      if (cut == nullptr) {
        // The record copy above already put the source's pointers into `out`. Clearing it leaves
        // them with the source alone, which has not been changed at this point.
        std::memset(out, 0, sizeof *out);
        return QZ_MSG_NO_MEMORY;
      }
      qz::apisrv::CutName(command, cut, kProcessBytes13);
      // The long command is freed here because the target no longer refers to it. The source still
      // does until it is zeroed at the end, so both steps belong together.
      std::free(command);
      out->QzActiveLinkActionStruct13_u.process = cut;
    }
  }
  // Clearing the source action completes the hand-over. Without it both records would release the
  // same members.
  std::memset(in, 0, sizeof *in);
  return 0;
}

/* The version-10 form of a reply's version-13 action list in a new array:
 * members shared with the source, each service action replaced by the
 * warning message action 96 with a text of its own. The source keeps its
 * service actions (CleanV13 releases them), so releasing the target through
 * its XDR routine frees each member once. */
uint32_t ReplyActionsDown(const QzActiveLinkActionList13 &in, QzActiveLinkActionList10 *out) {
  *out = QzActiveLinkActionList10{0, nullptr};
  const uint32_t count = in.QzActiveLinkActionList13_len;
  if (count == 0) return 0;
  // A length without an array is an error here, whereas V14ToV13QzActiveLinkActionList treats it
  // as an empty list.
  if (in.QzActiveLinkActionList13_val == nullptr) return QZ_MSG_NAME_MISSING;
  auto *items = static_cast<QzActiveLinkActionStruct10 *>(qz::Calloc(count, sizeof(QzActiveLinkActionStruct10)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  std::memcpy(items, in.QzActiveLinkActionList13_val, count * sizeof *items);
  for (uint32_t i = 0; i < count; ++i) {
    if (items[i].action != kServiceAction) continue;
    // Drops the service action's pointers from the copy only. The source still has them, and they
    // are not lost.
    std::memset(&items[i], 0, sizeof items[i]);
    // Passing no room gives each replaced action its own heap text. ActionsDown shares one text
    // instead, which would not do here, where the target is released member by member.
    char *text = NotSupportedText(nullptr);
    if (text == nullptr) {
      for (uint32_t j = 0; j < i; ++j) {
        // The source decides which texts to free. In the copy a replaced action has code 4, just
        // like an ordinary message whose text belongs to the source and must survive. If the text
        // for index 5 fails and the source has code 18 at indexes 1 and 5, only the text at index
        // 1 is freed.
        if (in.QzActiveLinkActionList13_val[j].action == kServiceAction)
          std::free(items[j].QzActiveLinkActionStruct10_u.message.messageText);
      }
      // Only the array goes. The members it shared with the source remain valid there.
      std::free(items);
      return QZ_MSG_NO_MEMORY;
    }
    items[i].action = kMessageAction;
    // The values are in the order message type, number, text and prompting pane, so the
    // initializer depends on the member order of QzMessageStruct.
    items[i].QzActiveLinkActionStruct10_u.message = {kWarningType, kNotSupportedMessage, text, 0};
  }
  *out = QzActiveLinkActionList10{count, items};
  return 0;
}

/* Frees what ReplyActionsDown built (the array and the replacing texts). */
void FreeBuiltActions(const QzActiveLinkActionList13 &in, QzActiveLinkActionList10 *out) {
  // `in` must be the same, unchanged list that `out` was built from, since its action codes tell
  // the built texts from the shared ones. For an empty target the loop does not run and freeing a
  // null array does nothing.
  for (uint32_t i = 0; i < out->QzActiveLinkActionList10_len; ++i) {
    if (in.QzActiveLinkActionList13_val[i].action == kServiceAction)
      std::free(out->QzActiveLinkActionList10_val[i].QzActiveLinkActionStruct10_u.message.messageText);
  }
  std::free(out->QzActiveLinkActionList10_val);
  *out = QzActiveLinkActionList10{0, nullptr};
}

// Applies ReplyActionsDown to each inner list. The target is either complete or empty, because it
// is stored only after the last inner list has been converted.
uint32_t ReplyListsDown(const QzActiveLinkActionListList13 &in, QzActiveLinkActionListList10 *out) {
  *out = QzActiveLinkActionListList10{0, nullptr};
  const uint32_t count = in.QzActiveLinkActionListList13_len;
  if (count == 0) return 0;
  if (in.QzActiveLinkActionListList13_val == nullptr) return QZ_MSG_NAME_MISSING;
  auto *lists = static_cast<QzActiveLinkActionList10 *>(qz::Calloc(count, sizeof(QzActiveLinkActionList10)));
  if (lists == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = ReplyActionsDown(in.QzActiveLinkActionListList13_val[i], &lists[i]);
    if (rc != 0) {
      // Undoes the inner lists finished so far. If list 2 fails, lists 0 and 1 are taken down
      // here, while list 2 has already cleaned up after itself.
      for (uint32_t j = 0; j < i; ++j) FreeBuiltActions(in.QzActiveLinkActionListList13_val[j], &lists[j]);
      std::free(lists);
      return rc;
    }
  }
  *out = QzActiveLinkActionListList10{count, lists};
  return 0;
}

}  // namespace

// Moves the actions into a new array. The source keeps its own array and length, but its moved
// items are zero. Both records stay releasable after a failure, so nothing is undone here.
uint32_t V14ToV13QzActiveLinkActionList(QzActiveLinkActionList14 *source, QzActiveLinkActionList13 *target) {
  *target = QzActiveLinkActionList13{0, nullptr};
  const uint32_t count = source->QzActiveLinkActionList14_len;
  if (count == 0 || source->QzActiveLinkActionList14_val == nullptr) return 0;
  // The zeroed array matters because the target receives it before the items are filled. Items not
  // reached after a failure then hold no pointers.
  auto *items = static_cast<QzActiveLinkActionStruct13 *>(qz::Calloc(count, sizeof(QzActiveLinkActionStruct13)));
  if (items == nullptr) return QZ_MSG_NO_MEMORY;
  *target = QzActiveLinkActionList13{count, items};
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = MoveAction(&source->QzActiveLinkActionList14_val[i], &items[i]);
    // If the third of five actions fails, the target has the first two, an empty third and two
    // zero items. The source has zeros for the first two and still owns the other three.
    if (rc != 0) return rc;
  }
  return 0;
}

// Uses the same scheme one level up: the outer array is zeroed and stored first, then each inner
// list is moved. After a failure the inner lists not reached are empty in the target and untouched
// in the source.
uint32_t V14ToV13QzActiveLinkActionListList(QzActiveLinkActionListList14 *source,
                                            QzActiveLinkActionListList13 *target) {
  *target = QzActiveLinkActionListList13{0, nullptr};
  const uint32_t count = source->QzActiveLinkActionListList14_len;
  if (count == 0 || source->QzActiveLinkActionListList14_val == nullptr) return 0;
  auto *lists = static_cast<QzActiveLinkActionList13 *>(qz::Calloc(count, sizeof(QzActiveLinkActionList13)));
  if (lists == nullptr) return QZ_MSG_NO_MEMORY;
  *target = QzActiveLinkActionListList13{count, lists};
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t rc = V14ToV13QzActiveLinkActionList(&source->QzActiveLinkActionListList14_val[i], &lists[i]);
    if (rc != 0) return rc;
  }
  return 0;
}

uint32_t V14ToV13QzGetActiveLinkOut(QzGetActiveLink14Out *source, QzGetActiveLink13Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memcpy(target, source, sizeof *target);
  // The action lists are moved instead of shared, since a process command may have to be
  // shortened. The remaining members keep the pointers copied above, which the source still holds
  // too.
  uint32_t rc = V14ToV13QzActiveLinkActionList(&source->actionList, &target->actionList);
  if (rc == 0) rc = V14ToV13QzActiveLinkActionList(&source->elseList, &target->elseList);
  return rc;
}

uint32_t V14ToV13QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks14Out *source,
                                             QzGetMultipleActiveLinks13Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // Copies the version-13 part only. The error handler lists appended in version 14 are not taken
  // over and remain with the source.
  std::memcpy(target, source, sizeof *target);
  uint32_t rc = V14ToV13QzActiveLinkActionListList(&source->actionListList, &target->actionListList);
  if (rc == 0) rc = V14ToV13QzActiveLinkActionListList(&source->elseListList, &target->elseListList);
  return rc;
}

uint32_t V13ToV12QzGetActiveLinkOut(QzGetActiveLink13Out *source, QzGetActiveLink12Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof *source == sizeof *target, "same layout");
  std::memcpy(target, source, sizeof *target);
  // Replaces the list pointer copied from the source with a new array. The source's list is left
  // as it is, because its service actions exist nowhere else.
  uint32_t rc = ReplyActionsDown(source->actionList, &target->actionList);
  if (rc == 0) {
    rc = ReplyActionsDown(source->elseList, &target->elseList);
    // When the else list fails, the finished action list is taken down too, and both lists of the
    // target end up empty. FreeBuiltActions leaves the members shared with the source alone.
    if (rc != 0) FreeBuiltActions(source->actionList, &target->actionList);
  }
  return rc;
}

uint32_t V13ToV12QzGetMultipleActiveLinksOut(QzGetMultipleActiveLinks13Out *source,
                                             QzGetMultipleActiveLinks12Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  static_assert(sizeof *source == sizeof *target, "same layout");
  std::memcpy(target, source, sizeof *target);
  uint32_t rc = ReplyListsDown(source->actionListList, &target->actionListList);
  if (rc == 0) {
    rc = ReplyListsDown(source->elseListList, &target->elseListList);
    if (rc != 0) {
      // The outer list was complete at this point, so each inner list is released with the source
      // list at the same index, and then the outer array itself. elseListList needs nothing, as
      // ReplyListsDown left it empty.
      for (uint32_t i = 0; i < target->actionListList.QzActiveLinkActionListList10_len; ++i)
        FreeBuiltActions(source->actionListList.QzActiveLinkActionListList13_val[i],
                         &target->actionListList.QzActiveLinkActionListList10_val[i]);
      std::free(target->actionListList.QzActiveLinkActionListList10_val);
      target->actionListList = QzActiveLinkActionListList10{0, nullptr};
    }
  }
  return rc;
}

uint32_t V12ToV13QzCreateFilterIn(const QzCreateFilter12In *source, QzCreateFilter13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // The length is measured on the version-12 record, whose end may be padded. Copying sizeof
  // *source could write into the handler members that follow objPropList in version 13.
  std::memcpy(target, source, offsetof(QzCreateFilter12In, objPropList) + sizeof source->objPropList);
  target->errorFilterOptions = 0;
  target->errorFilterName = nullptr;
  return 0;
}

uint32_t V12ToV13QzSetFilterIn(const QzSetFilter12In *source, QzSetFilter13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  std::memcpy(target, source, offsetof(QzSetFilter12In, objPropList) + sizeof source->objPropList);
  target->errorFilterOptions = 0;
  // Null stands for an absent name in a request. It also has to be set explicitly, since the copy
  // above does not reach this member and the target may hold old contents.
  target->errorFilterName = nullptr;
  return 0;
}

uint32_t V12ToV13QzIWfSetCurrEntryIn(const QzIWfSetCurrEntry12In *source, QzIWfSetCurrEntry13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  target->fieldList = source->fieldList;
  // Set here because the target is not assumed to be zeroed beforehand. Without it the option word
  // would keep whatever the memory held.
  target->option = 0;
  return 0;
}

uint32_t V12ToV13QzIWfSetEntryIn(const QzIWfSetEntry12In *source, QzIWfSetEntry13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // The generated function serves both directions. It leaves `option` alone, so the order of these
  // two statements is free, but neither may be omitted.
  CopyIWfSetEntry(*source, target);
  target->option = 0;
  return 0;
}

uint32_t V12ToV13QzIWfCreateEntryIn(const QzIWfCreateEntry12In *source, QzIWfCreateEntry13In *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // Unlike the set request, this one has no entryId in its member list.
  CopyIWfCreateEntry(*source, target);
  target->option = 0;
  return 0;
}

uint32_t V13ToV12QzGetFilterOut(QzGetFilter13Out *source, QzGetFilter12Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // Stops at the end of `status`, whose position is the same in both versions. The handler's
  // options and name come after it and are dropped.
  std::memcpy(target, source, offsetof(QzGetFilter12Out, status) + sizeof target->status);
  return 0;
}

uint32_t V13ToV12QzGetMultipleFiltersOut(QzGetMultipleFilters13Out *source, QzGetMultipleFilters12Out *target) {
  if (source == nullptr || target == nullptr) return QZ_MSG_NAME_MISSING;
  // The two error handler lists stay behind in the source, which still holds their arrays. The
  // lists copied here are shared by pointer, so they must be released through only one of the
  // records.
  std::memcpy(target, source, offsetof(QzGetMultipleFilters12Out, status) + sizeof target->status);
  return 0;
}
