/*
 * Descriptions of the API structures' unions (union_arms.h) and the
 * release and copy of an arm's member, which the release and copy routines
 * share.
 */
#include "structs/union_arms.h"

#include <cstdlib>
#include <cstring>

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzapi_xml.h"
#include "structs/struct_util.h"

namespace qz::structs {

namespace {

/* ---- copies of the value's owned blocks ---- */

/* The byte list of a BYTES value: no block for an empty list. */
int CopyValueBytes(QZByteList *dst, const QZByteList *src) {
  // Start with an empty list and fill it in only once the bytes are there. A failed allocation
  // then leaves a count of 0 beside a null pointer, which a release can handle.
  dst->type = src->type;
  dst->numItems = 0;
  dst->bytes = nullptr;
  // A count without bytes is treated like an empty list: a source with numItems 5 and a null bytes
  // pointer gives a copy with numItems 0. The type set above is kept in both cases, and the result
  // counts as success.
  if (src->numItems == 0 || src->bytes == nullptr) return 0;
  // The count doubles as the size in bytes, since an item of this list is one unsigned char.
  dst->bytes = static_cast<unsigned char *>(qz::MemDup(src->bytes, src->numItems));
  if (dst->bytes == nullptr) return qz::kCopyNoMemory;
  // Set last, so that the count does not promise bytes before the block exists.
  dst->numItems = src->numItems;
  return 0;
}

/* An attachment: a buffer location without bytes or a file location without
 * a name carries no content and is copied as an empty location. */
int CopyAttach(QZAttachStruct *dst, const QZAttachStruct *src) {
  // Clearing first makes every early return below leave a destination whose pointers are null or
  // its own, and it supplies the empty location for a source without content.
  Zero(dst);
  // Both sizes are carried over unchanged even when the location turns out empty, so they do not
  // tell whether the copy has content.
  dst->origSize = src->origSize;
  dst->compSize = src->compSize;
  if (qz::CopyText(dst->name, src->name) != 0) return qz::kCopyNoMemory;
  const QZLocStruct &loc = src->loc;
  // All three conditions are needed. A buffer pointer with bufSize 0, for example, falls through
  // to the end, and the copy keeps the zeroed location instead of a buffer of no bytes.
  if (loc.locType == QZ_LOC_BUFFER && loc.u.buf.buffer != nullptr && loc.u.buf.bufSize > 0) {
    // The location type goes in with the union member it selects, because buf and filename share
    // storage and a reader has to know which one is valid.
    dst->loc.locType = QZ_LOC_BUFFER;
    dst->loc.u.buf.buffer = static_cast<unsigned char *>(qz::MemDup(loc.u.buf.buffer, loc.u.buf.bufSize));
    if (dst->loc.u.buf.buffer == nullptr) return qz::kCopyNoMemory;
    // Written after the allocation succeeded. On failure the location says buffer, with a null
    // pointer and size 0.
    dst->loc.u.buf.bufSize = loc.u.buf.bufSize;
  } else if (loc.locType == QZ_LOC_FILENAME && loc.u.filename != nullptr) {
    dst->loc.locType = QZ_LOC_FILENAME;
    // The last step of this branch, so the text copy's result is the result for the whole
    // attachment.
    return qz::CopyText(dst->loc.u.filename, loc.u.filename);
  }
  // Reached by a copied buffer and by a location without content alike; neither is an error.
  return 0;
}

// Copies the coordinate array as flat memory. Unlike CopyMenuList it hands over no copy or free
// routine for the elements, so an element type that came to own memory would need CopyArray
// instead.
int CopyCoords(QZCoordList *dst, const QZCoordList *src) {
  return qz::CopyFlatArray(dst->numItems, dst->coordList, src->numItems, src->coordList, true);
}

// Builds one row for QZValueStruct. The offset is that of the union u plus that of the member
// within it, counted from the start of the structure. The last two fields are the release and copy
// routines; they stay null because ReleaseArm and CopyArm handle the kinds used here by
// themselves.
#define QZ_VALUE_ARM(tag, name, member, holds) \
  {tag, name, offsetof(QZValueStruct, u) + offsetof(decltype(QZValueStruct::u), member), ArmHolds::holds, nullptr, nullptr}

// Rows for the data types of a value. Tags without content still name keyNum, because the macro
// needs some member for the offset; Nothing keeps it from being used as content. Several tags may
// share a member: char, view and display all read charVal as an owned text. As an example,
// QZ_DATA_TYPE_BYTES finds ByteList, which makes CopyArm duplicate the list through CopyValueBytes
// and ReleaseArm free it through FreeQZByteList.
const UnionArm kValueArms[] = {
    QZ_VALUE_ARM(QZ_DATA_TYPE_NULL, "NULL", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_KEYWORD, "keyword", keyNum, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_INTEGER, "integer", intVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_REAL, "real", realVal, Real),
    QZ_VALUE_ARM(QZ_DATA_TYPE_CHAR, "char", charVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DIARY, "diary", diaryVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ENUM, "enumerated", enumVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TIME, "timestamp", timeVal, Timestamp),
    QZ_VALUE_ARM(QZ_DATA_TYPE_BITMASK, "bitmask", maskVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_BYTES, "bytelist", byteListVal, ByteList),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DECIMAL, "decimal", decimalVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ATTACH, "attachment", attachVal, Attach),
    QZ_VALUE_ARM(QZ_DATA_TYPE_CURRENCY, "currency", currencyVal, Currency),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DATE, "date", dateVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TIMEOFDAY, "timeofday", timeOfDayVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_JOIN, "join", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TRIM, "trim", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_CONTROL, "control", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_TABLE, "table", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_COLUMN, "column", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_PAGE, "page", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_PAGEHOLDER, "pageholder", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ATTACHPOOL, "attachmentpool", keyNum, Nothing),
    QZ_VALUE_ARM(QZ_DATA_TYPE_ULONG, "ulong", ulongVal, Word),
    QZ_VALUE_ARM(QZ_DATA_TYPE_COORDS, "coordlist", coordListVal, CoordList),
    QZ_VALUE_ARM(QZ_DATA_TYPE_VIEW, "view", charVal, Text),
    QZ_VALUE_ARM(QZ_DATA_TYPE_DISPLAY, "display", charVal, Text),
};

#undef QZ_VALUE_ARM

/* ---- copies of the character menus' arms ---- */

int CopyMenuList(QZCharMenuList *dst, const QZCharMenuList *src) {
  // Items may own a text or a child menu, so each needs its own copy routine, and the free routine
  // goes along to match it. A child menu is again a QZCharMenuStruct, which makes this copy
  // recursive for nested menus.
  return qz::CopyArray(dst->numItems, dst->charMenuList, src->numItems, src->charMenuList,
                       CopyQZCharMenuItemStruct, FreeQZCharMenuItemStruct);
}

/* Server-side menu: both texts, the keyword and parameter lists and the
 * external qualifier list, into a zeroed destination. */
int CopyServerSideMenu(QZCharMenuSSStruct *dst, const QZCharMenuSSStruct *src) {
  *dst = *src;
  // The assignment above brought over the plain members, but also the source's pointers. From here
  // to the externList line they are cut off, before anything can fail. Otherwise an error return
  // would leave the destination sharing blocks with the source, and releasing both would free them
  // twice. A new owning member needs a line here and a copy step below.
  dst->server = nullptr;
  dst->schema = nullptr;
  Zero(&dst->keywordList);
  Zero(&dst->parameterList);
  Zero(&dst->externList);
  // The first failure skips the remaining steps. If the schema text fails, the server text is
  // already the destination's own and the three lists are still zeroed, so the partial result can
  // be released.
  int rc = qz::CopyText(dst->server, src->server);
  if (rc == 0) rc = qz::CopyText(dst->schema, src->schema);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->keywordList, &src->keywordList);
  if (rc == 0) rc = CopyQZFieldValueList(&dst->parameterList, &src->parameterList);
  if (rc == 0) {
    // The qualifier list is copied as an array, element by element, because each qualifier can own
    // a tree of operations.
    rc = qz::CopyArray(dst->externList.numItems, dst->externList.qualifierList, src->externList.numItems,
                       src->externList.qualifierList, CopyQZQualifierStruct, FreeQZQualifierStruct);
  }
  return rc;
}

/* Release and copy of an embedded structure and of an owned block, for the
 * arms. */
template <class T, void (*Free)(T *, QZBoolean)>
void ReleaseEmbedded(void *member) {
  // The structure lies inside its parent, so the flag 0 asks for its contents to be freed and not
  // the structure itself; its address did not come from the allocator.
  Free(static_cast<T *>(member), 0);
}
// For arms whose union member is a pointer to a separately allocated structure. The argument is
// the address of that pointer, one level of indirection more than in ReleaseEmbedded.
template <class T, void (*Free)(T *, QZBoolean)>
void ReleaseBlock(void *member) {
  // Hands over the pointer slot in the union rather than a copy of its value, together with the
  // routine that frees the block.
  qz::ReleasePtr(*static_cast<T **>(member), Free);
}
// Copies a structure that lies inside the union. Both arguments are addresses of the structure
// itself, and they must differ, since the destination is cleared before the source is read.
template <class T, int (*Copy)(T *, const T *)>
int CopyEmbedded(void *member, const void *source) {
  // The destination may still hold a byte copy of the source, pointers included. Clearing it keeps
  // a copy that fails halfway from leaving the source's pointers behind. Nothing is freed here, so
  // the destination must not own anything yet.
  Zero(static_cast<T *>(member));
  return Copy(static_cast<T *>(member), static_cast<const T *>(source));
}
// Copies a block that the union points to. The copy and free routines are template arguments, so
// each arm gets a plain function with the signature that its row stores.
template <class T, int (*Copy)(T *, const T *), void (*Free)(T *, QZBoolean)>
int CopyOwnedBlock(void *member, const void *source) {
  // The source pointer is read from the source structure, so it does not matter if the destination
  // slot still holds the same address from a byte copy.
  return qz::CopyPtr(*static_cast<T **>(member), *static_cast<T *const *>(source), Copy, Free);
}

/* Blocks that own nothing (the currency parts of operands). */
template <class T>
void FreeFlat(T *value, QZBoolean freeItself) {
  // There is no content to free, so with a flag of 0 the call does nothing; with a nonzero flag
  // the block itself goes back to the allocator.
  if (freeItself) std::free(value);
}
// Structure assignment is enough only while the type holds no owned pointers. If it gained one,
// both copies would point to the same memory, and its rows would have to move from QZ_ARM_FLAT to
// QZ_ARM_BLOCK.
template <class T>
int CopyFlat(T *destination, const T *source) {
  *destination = *source;
  // Cannot fail; the result is there to fit the signature that CopyOwnedBlock expects.
  return 0;
}

// Offset of a union member from the start of the structure: with u at byte 8 the result is 8,
// because the members of a union start at its beginning. The second term also makes the compiler
// check the member's name. The sum has no parentheses, so use it as a whole initializer or with
// further additions, as the rows below do.
#define QZ_UNION_MEMBER(Type, member) offsetof(Type, u) + offsetof(decltype(Type::u), member)
#define QZ_ARM(Type, tag, name, member, holds) \
  {tag, name, QZ_UNION_MEMBER(Type, member), ArmHolds::holds, nullptr, nullptr}
/* Embedded structures and owned blocks, copied by Copy<MemberType>. */
#define QZ_ARM_STRUCT(Type, tag, name, member, MemberType, Free)                              \
  {tag, name, QZ_UNION_MEMBER(Type, member), ArmHolds::Struct, ReleaseEmbedded<MemberType, Free>, \
   CopyEmbedded<MemberType, Copy##MemberType>}
// Unlike QZ_ARM_STRUCT, this is for members that are pointers. Choosing the wrong one of the two
// would still compile, as the routines take void pointers, but would read a structure's first
// bytes as an address or the reverse. The name of the copy routine is pasted together: QZDDEStruct
// gives CopyQZDDEStruct.
#define QZ_ARM_BLOCK(Type, tag, name, member, MemberType, Free)                          \
  {tag, name, QZ_UNION_MEMBER(Type, member), ArmHolds::Block, ReleaseBlock<MemberType, Free>, \
   CopyOwnedBlock<MemberType, Copy##MemberType, Free>}
// Blocks without owned content have no free and copy routines of their own, so FreeFlat and
// CopyFlat are instantiated for the type. The arm is still a Block, since the block itself is
// owned.
#define QZ_ARM_FLAT(Type, tag, name, member, MemberType)                                               \
  {tag, name, QZ_UNION_MEMBER(Type, member), ArmHolds::Block, ReleaseBlock<MemberType, FreeFlat<MemberType>>, \
   CopyOwnedBlock<MemberType, CopyFlat<MemberType>, FreeFlat<MemberType>>}

// The value is embedded in the union, while field, arithmetic, function, DDE, SQL and filter API
// are pointers to owned blocks. The row for none borrows the value member for its offset and marks
// it as Nothing.
const UnionArm kAssignArms[] = {
    QZ_ARM(QZAssignStruct, QZ_ASSIGN_TYPE_NONE, "none", value, Nothing),
    QZ_ARM_STRUCT(QZAssignStruct, QZ_ASSIGN_TYPE_VALUE, "value", value, QZValueStruct, FreeQZValueStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_FIELD, "field", field, QZAssignFieldStruct, FreeQZAssignFieldStruct),
    QZ_ARM(QZAssignStruct, QZ_ASSIGN_TYPE_PROCESS, "process", process, Text),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_ARITH, "arithmetic", arithOp, QZArithOpAssignStruct,
                 FreeQZArithOpAssignStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_FUNCTION, "function", function, QZFunctionAssignStruct,
                 FreeQZFunctionAssignStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_DDE, "DDE", dde, QZDDEStruct, FreeQZDDEStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_SQL, "SQL", sql, QZAssignSQLStruct, FreeQZAssignSQLStruct),
    QZ_ARM_BLOCK(QZAssignStruct, QZ_ASSIGN_TYPE_FILTER_API, "filter API", filterApi, QZAssignFilterApiStruct,
                 FreeQZAssignFilterApiStruct),
};

// Actions with owned content are embedded structures or a text. The goto and exit-guide actions
// are Plain, so the switches in ReleaseArm and CopyArm leave them alone and the byte copy is all
// they get.
const UnionArm kFilterActionArms[] = {
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_NOTIFY, "notify", notify, QZFilterActionNotify,
                  FreeQZFilterActionNotify),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_MESSAGE, "message", message, QZFilterStatusStruct,
                  FreeQZFilterStatusStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_LOG, "log", logFile, Text),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_SET_FIELDS, "set fields", setFields,
                  QZSetFieldsActionStruct, FreeQZSetFieldsActionStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_PROCESS, "process", process, Text),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_PUSH_FIELDS, "push fields", pushFields,
                  QZPushFieldsActionStruct, FreeQZPushFieldsActionStruct),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_SQL, "SQL", sqlCommand, QZSQLStruct, FreeQZSQLStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_GOTO_ACTION, "goto action", gotoAction, Plain),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_CALL_GUIDE, "call guide", callGuide, QZCallGuideStruct,
                  FreeQZCallGuideStruct),
    QZ_ARM(QZFilterActionStruct, QZ_FILTER_ACTION_EXIT_GUIDE, "exit guide", exitGuide, Plain),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_GOTO_GUIDE_LABEL, "goto guide label", gotoGuide,
                  QZGotoGuideLabelStruct, FreeQZGotoGuideLabelStruct),
    QZ_ARM_STRUCT(QZFilterActionStruct, QZ_FILTER_ACTION_SERVICE, "service", serviceAction, QZSvcActionStruct,
                  FreeQZSvcActionStruct),
};

// Shares several structure types with the filter actions, but the tags are a separate set, so a
// tag must be looked up in the description of its own structure. DDE is embedded here, whereas
// kAssignArms reaches the same type through a pointer; the macro has to follow the member's
// declaration.
const UnionArm kActiveLinkActionArms[] = {
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_MACRO, "macro", macro, QZActiveLinkMacroStruct,
                  FreeQZActiveLinkMacroStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_SET_FIELDS, "set fields", setFields,
                  QZSetFieldsActionStruct, FreeQZSetFieldsActionStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_PROCESS, "process", process, Text),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_MESSAGE, "message", message, QZMessageStruct,
                  FreeQZMessageStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS, "field characteristics",
                  characteristics, QZFieldCharacteristics, FreeQZFieldCharacteristics),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_DDE, "DDE", dde, QZDDEStruct, FreeQZDDEStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS, "push fields", pushFields,
                  QZPushFieldsActionStruct, FreeQZPushFieldsActionStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_SQL, "SQL", sqlCommand, QZSQLStruct,
                  FreeQZSQLStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_AUTOMATION, "automation", automation,
                  QZAutomationStruct, FreeQZAutomationStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG, "open dialog", openDlg,
                  QZOpenDlgStruct, FreeQZOpenDlgStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES, "commit changes", commitChanges, Plain),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW, "close window", closeWnd, Plain),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_CALL_GUIDE, "call guide", callGuide,
                  QZCallGuideStruct, FreeQZCallGuideStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE, "exit guide", exitGuide, Plain),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL, "goto guide label", gotoGuide,
                  QZGotoGuideLabelStruct, FreeQZGotoGuideLabelStruct),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_WAIT, "wait", waitAction, QZWaitStruct,
                  FreeQZWaitStruct),
    QZ_ARM(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_GOTO_ACTION, "goto action", gotoAction, Plain),
    QZ_ARM_STRUCT(QZActiveLinkActionStruct, QZ_ACTIVE_LINK_ACTION_SERVICE, "service", serviceAction,
                  QZActiveLinkSvcActionStruct, FreeQZActiveLinkSvcActionStruct),
};

/* The texts of the file and SQL menus sit inside their arm's structure. */
#define QZ_MENU_TEXT(tag, name, member, text)                                                             \
  {tag, name, offsetof(QZCharMenuStruct, u) + offsetof(decltype(QZCharMenuStruct::u), member) +          \
                  offsetof(decltype(QZCharMenuStruct::u.member), text),                                  \
   ArmHolds::Text, nullptr, nullptr}

// The list and server-side rows are written out because their copy routines, CopyMenuList and
// CopyServerSideMenu, are local and do not follow the pasted naming. The query row points past the
// start of menuQuery to its qualifier: if u were at byte 8 and the qualifier 16 bytes into
// menuQuery, the offset would be 24. The rest of menuQuery is not touched by the arm and relies on
// the byte copy of the whole structure.
const UnionArm kCharMenuArms[] = {
    QZ_ARM(QZCharMenuStruct, QZ_CHAR_MENU_NONE, "none", menuList, Nothing),
    {QZ_CHAR_MENU_LIST, "list", QZ_UNION_MEMBER(QZCharMenuStruct, menuList), ArmHolds::Struct,
     ReleaseEmbedded<QZCharMenuList, FreeQZCharMenuList>, CopyEmbedded<QZCharMenuList, CopyMenuList>},
    {QZ_CHAR_MENU_QUERY, "query",
     offsetof(QZCharMenuStruct, u) + offsetof(decltype(QZCharMenuStruct::u), menuQuery) +
         offsetof(decltype(QZCharMenuStruct::u.menuQuery), qualifier),
     ArmHolds::Struct, ReleaseEmbedded<QZQualifierStruct, FreeQZQualifierStruct>,
     CopyEmbedded<QZQualifierStruct, CopyQZQualifierStruct>},
    QZ_MENU_TEXT(QZ_CHAR_MENU_FILE, "file", menuFile, filename),
    QZ_MENU_TEXT(QZ_CHAR_MENU_SQL, "SQL", menuSQL, sqlCommand),
    {QZ_CHAR_MENU_SERVER_SIDE, "server side", QZ_UNION_MEMBER(QZCharMenuStruct, menuSS), ArmHolds::Struct,
     ReleaseEmbedded<QZCharMenuSSStruct, FreeQZCharMenuSSStruct>,
     CopyEmbedded<QZCharMenuSSStruct, CopyServerSideMenu>},
    QZ_ARM(QZCharMenuStruct, QZ_CHAR_MENU_DATA_DICTIONARY, "data dictionary", menuDD, Plain),
};


/* ---- selections of definitions, server calls and XML documents ---- */

/* The entry-return records: the status list (and the output document of
 * the XML calls) of one call of a bulk transaction. */
int CopyEntryReturn(QZEntryReturn *dst, const QZEntryReturn *src) {
  // The id is an array inside the record and owns nothing, so its bytes are copied at full size,
  // whatever the length of the text in it.
  std::memcpy(dst->entryId, src->entryId, sizeof dst->entryId);
  // The status list is the one part that can fail. CopyEmbedded has zeroed it beforehand, so a
  // failure does not leave the source's pointers in it.
  return CopyQZStatusList(&dst->status, &src->status);
}
// Ignores the flag and frees contents only. It therefore fits ReleaseEmbedded, but not
// ReleaseBlock, where the record's own block would remain allocated.
void FreeEntryReturn(QZEntryReturn *value, QZBoolean) { FreeQZStatusList(&value->status, 0); }
// Expects a zeroed destination, which CopyEmbedded provides: if the document's text cannot be
// copied, the status list is skipped and has to be empty already.
int CopyXMLEntryReturn(QZXMLEntryReturn *dst, const QZXMLEntryReturn *src) {
  int rc = qz::CopyText(dst->outputDoc, src->outputDoc);
  return rc != 0 ? rc : CopyQZStatusList(&dst->status, &src->status);
}
// Frees both parts that CopyXMLEntryReturn copies; the two must be kept in step. The flag is
// ignored, as the record is embedded in the union.
void FreeXMLEntryReturn(QZXMLEntryReturn *value, QZBoolean) {
  qz::FreeText(value->outputDoc);
  FreeQZStatusList(&value->status, 0);
}
/* An external reference: its group ids and value. */
int CopyExtReference(QZExtReferenceStruct *dst, const QZExtReferenceStruct *src) {
  // On failure the value is not copied and stays as the caller zeroed it, so only the group list
  // may hold anything to release.
  int rc = CopyQZInternalIdList(&dst->groupList, &src->groupList);
  return rc != 0 ? rc : CopyQZValueStruct(&dst->value, &src->value);
}
// Counterpart of CopyExtReference for a reference embedded in its union; the structure itself is
// left in place whatever the flag says.
void FreeExtReference(QZExtReferenceStruct *value, QZBoolean) {
  FreeQZInternalIdList(&value->groupList, 0);
  FreeQZValueStruct(&value->value, 0);
}

// The child menu has to be a pointer, since a menu contains items and an item can contain a menu.
// Release and copy go down through QZCharMenuStruct and its own arms until an item holds a plain
// value.
const UnionArm kCharMenuItemArms[] = {
    QZ_ARM(QZCharMenuItemStruct, QZ_MENU_TYPE_VALUE, "value", menuValue, Text),
    QZ_ARM_BLOCK(QZCharMenuItemStruct, QZ_MENU_TYPE_MENU, "child menu", childMenu, QZCharMenuStruct,
                 FreeQZCharMenuStruct),
};

// Both kinds are Plain: they are listed so that their tags are found, but release and copy have
// nothing to do for them.
const UnionArm kCharMenuDDArms[] = {
    QZ_ARM(QZCharMenuDDStruct, 1, "form", formDefn, Plain),
    QZ_ARM(QZCharMenuDDStruct, 2, "field", fieldDefn, Plain),
};

/* The workflow position of a message, or the field id that its first
 * number holds for the help and report kinds. */
const UnionArm kLocalizedRequestArms[] = {
    QZ_ARM(QZLocalizedRequestStruct, 1, "active-link message", workflow, Plain),
    QZ_ARM(QZLocalizedRequestStruct, 2, "filter message", workflow, Plain),
    QZ_ARM(QZLocalizedRequestStruct, 5, "field help", internalID, Word),
    QZ_ARM(QZLocalizedRequestStruct, 8, "external report", internalID, Word),
    QZ_ARM(QZLocalizedRequestStruct, 15, "reserved", internalID, Word),
};

// Neither kind owns memory. The interval is a single Word and the date a Plain member, and both
// pass through ReleaseArm and CopyArm untouched.
const UnionArm kEscalationTmArms[] = {
    QZ_ARM(QZEscalationTmStruct, 1, "interval", interval, Word),
    QZ_ARM(QZEscalationTmStruct, 2, "date", date, Plain),
};

// A regular field has no mapping data, so its row names join just to have an offset. The other
// kinds are Plain and are fully covered by the byte copy of the mapping.
const UnionArm kFieldMappingArms[] = {
    QZ_ARM(QZFieldMappingStruct, 1, "regular", join, Nothing),
    QZ_ARM(QZFieldMappingStruct, 2, "join", join, Plain),
    QZ_ARM(QZFieldMappingStruct, 3, "view", view, Plain),
    QZ_ARM(QZFieldMappingStruct, 4, "vendor", vendor, Plain),
    QZ_ARM(QZFieldMappingStruct, 5, "inheritance", inheritance, Plain),
};

/* The join qualifier is what a join form owns. */
const UnionArm kCompoundSchemaArms[] = {
    QZ_ARM(QZCompoundSchema, QZ_SCHEMA_NONE, "none", join, Nothing),
    QZ_ARM(QZCompoundSchema, QZ_SCHEMA_REGULAR, "regular", join, Nothing),
    {QZ_SCHEMA_JOIN, "join",
     offsetof(QZCompoundSchema, u) + offsetof(decltype(QZCompoundSchema::u), join) + offsetof(QZJoinSchema, joinQual),
     ArmHolds::Struct, ReleaseEmbedded<QZQualifierStruct, FreeQZQualifierStruct>,
     CopyEmbedded<QZQualifierStruct, CopyQZQualifierStruct>},
    QZ_ARM(QZCompoundSchema, QZ_SCHEMA_VIEW, "view", view, Plain),
    QZ_ARM(QZCompoundSchema, QZ_SCHEMA_DIALOG, "dialog", join, Nothing),
    QZ_ARM(QZCompoundSchema, QZ_SCHEMA_VENDOR, "vendor", vendor, Plain),
};

// A name is held in place and needs no release. The external reference uses the local
// CopyExtReference and FreeExtReference, so its row is written out instead of using QZ_ARM_STRUCT.
const UnionArm kReferenceArms[] = {
    QZ_ARM(QZReferenceUnion, QZ_REF_DATA_TYPE_NAME, "name", name, Plain),
    {QZ_REF_DATA_TYPE_EXTERNAL, "external reference", QZ_UNION_MEMBER(QZReferenceUnion, extRef), ArmHolds::Struct,
     ReleaseEmbedded<QZExtReferenceStruct, FreeExtReference>, CopyEmbedded<QZExtReferenceStruct, CopyExtReference>},
};

// One row is enough for the lookup functions: with another tag FindArm returns null, so
// TagOwnsMemory answers false, ReleaseTagged does nothing and CopyTagged returns 0. A new kind
// that owns a list needs its own row before its memory is handled.
const UnionArm kWorkflowConnectArms[] = {
    QZ_ARM_BLOCK(QZWorkflowConnectStruct, 1, "forms", schemaList, QZNameList, FreeQZNameList),
};

/* The input document's text is not in a union: each kind names it. */
#define QZ_INPUT_DOC(tag, name) {tag, name, offsetof(QZXMLInputDoc, text), ArmHolds::Text, nullptr, nullptr}
// The three kinds have the same offset and differ in tag and name. Because the lookup goes by tag,
// the text is released or copied only when the document's tag is 1, 2 or 3.
const UnionArm kXMLInputDocArms[] = {
    QZ_INPUT_DOC(1, "memory"),
    QZ_INPUT_DOC(2, "file"),
    QZ_INPUT_DOC(3, "system id"),
};
#undef QZ_INPUT_DOC

// The union here is called output instead of u, so QZ_ARM cannot be used. Otherwise the row is
// formed in the same way.
#define QZ_OUTPUT_DOC(tag, name, member, holds) \
  {tag, name, offsetof(QZXMLOutputDoc, output) + offsetof(decltype(QZXMLOutputDoc::output), member), ArmHolds::holds, nullptr, nullptr}
// The tag decides whether the union's bytes are an owned text or a number. A descriptor must not
// reach FreeText, which would take its value for an address; the Word kind sends it to the default
// case instead.
const UnionArm kXMLOutputDocArms[] = {
    QZ_OUTPUT_DOC(1, "memory", text, Text),
    QZ_OUTPUT_DOC(2, "file", text, Text),
    QZ_OUTPUT_DOC(4, "descriptor", descriptor, Word),
};
#undef QZ_OUTPUT_DOC

// Takes the copy routine as an argument of its own. QZ_ARM_STRUCT would paste CopyQZEntryReturn
// for a QZEntryReturn, while the routine defined above is CopyEntryReturn.
#define QZ_BULK_ARM(tag, name, member, MemberType, Free, Copy)                                          \
  {tag, name, QZ_UNION_MEMBER(QZBulkEntryReturn, member), ArmHolds::Struct, ReleaseEmbedded<MemberType, Free>, \
   CopyEmbedded<MemberType, Copy>}
// Set, delete and XML delete return a bare status list. Create and merge add the entry id, and XML
// create and XML set add the output document. The row for 0 covers a record without a call result
// and owns nothing.
const UnionArm kBulkEntryReturnArms[] = {
    QZ_ARM(QZBulkEntryReturn, 0, "none", setEntryRet, Nothing),
    QZ_BULK_ARM(QZ_BULK_ENTRY_CREATE, "create", createEntryRet, QZEntryReturn, FreeEntryReturn, CopyEntryReturn),
    QZ_BULK_ARM(QZ_BULK_ENTRY_SET, "set", setEntryRet, QZStatusList, FreeQZStatusList, CopyQZStatusList),
    QZ_BULK_ARM(QZ_BULK_ENTRY_DELETE, "delete", deleteEntryRet, QZStatusList, FreeQZStatusList, CopyQZStatusList),
    QZ_BULK_ARM(QZ_BULK_ENTRY_MERGE, "merge", mergeEntryRet, QZEntryReturn, FreeEntryReturn, CopyEntryReturn),
    QZ_BULK_ARM(QZ_BULK_ENTRY_XML_CREATE, "XML create", xmlCreateEntryRet, QZXMLEntryReturn, FreeXMLEntryReturn, CopyXMLEntryReturn),
    QZ_BULK_ARM(QZ_BULK_ENTRY_XML_SET, "XML set", xmlSetEntryRet, QZXMLEntryReturn, FreeXMLEntryReturn, CopyXMLEntryReturn),
    QZ_BULK_ARM(QZ_BULK_ENTRY_XML_DELETE, "XML delete", xmlDeleteEntryRet, QZStatusList, FreeQZStatusList, CopyQZStatusList),
};
#undef QZ_BULK_ARM

/* ---- qualifier trees ---- */

const UnionArm kQualifierArms[] = {
    QZ_ARM(QZQualifierStruct, QZ_COND_OP_NONE, "none", fieldId, Nothing),
    QZ_ARM(QZQualifierStruct, QZ_COND_OP_AND, "AND", andQual, Subtrees),
    QZ_ARM(QZQualifierStruct, QZ_COND_OP_OR, "OR", orQual, Subtrees),
    QZ_ARM(QZQualifierStruct, QZ_COND_OP_NOT, "NOT", notQual, Subtree),
    QZ_ARM_BLOCK(QZQualifierStruct, QZ_COND_OP_REL_OP, "relational operation", relOp, QZRelOpStruct,
                 FreeQZRelOpStruct),
    QZ_ARM(QZQualifierStruct, QZ_COND_OP_FROM_FIELD, "from field", fieldId, Word),
};

// Has the same operators as kQualifierArms, but with the multi-form operation type and a
// from-field member that is Plain instead of a Word. AND, OR and NOT are marked as subtrees, for
// which ReleaseArm and CopyArm do nothing: the child qualifiers have to be handled by the code
// that walks the tree.
const UnionArm kMultiQualifierArms[] = {
    QZ_ARM(QZMultiSchemaQualifierStruct, QZ_COND_OP_NONE, "none", fieldId, Nothing),
    QZ_ARM(QZMultiSchemaQualifierStruct, QZ_COND_OP_AND, "AND", andQual, Subtrees),
    QZ_ARM(QZMultiSchemaQualifierStruct, QZ_COND_OP_OR, "OR", orQual, Subtrees),
    QZ_ARM(QZMultiSchemaQualifierStruct, QZ_COND_OP_NOT, "NOT", notQual, Subtree),
    QZ_ARM_BLOCK(QZMultiSchemaQualifierStruct, QZ_COND_OP_REL_OP, "relational operation", relOp,
                 QZMultiSchemaRelOpStruct, FreeQZMultiSchemaRelOpStruct),
    QZ_ARM(QZMultiSchemaQualifierStruct, QZ_COND_OP_FROM_FIELD, "from field", fieldId, Plain),
};

/* ---- operands ---- */

/* Tags 12 to 26: reserved operand kinds that carry a field id. */
#define QZ_RESERVED_OPERANDS(Type, member, holds)                                                     \
  QZ_ARM(Type, 12, "reserved", member, holds), QZ_ARM(Type, 13, "reserved", member, holds),          \
      QZ_ARM(Type, 14, "reserved", member, holds), QZ_ARM(Type, 15, "reserved", member, holds),      \
      QZ_ARM(Type, 16, "reserved", member, holds), QZ_ARM(Type, 17, "reserved", member, holds),      \
      QZ_ARM(Type, 18, "reserved", member, holds), QZ_ARM(Type, 19, "reserved", member, holds),      \
      QZ_ARM(Type, 20, "reserved", member, holds), QZ_ARM(Type, 21, "reserved", member, holds),      \
      QZ_ARM(Type, 22, "reserved", member, holds), QZ_ARM(Type, 23, "reserved", member, holds),      \
      QZ_ARM(Type, 24, "reserved", member, holds), QZ_ARM(Type, 25, "reserved", member, holds),      \
      QZ_ARM(Type, 26, "reserved", member, holds)

// Three forms of ownership meet here: value and value set are embedded, arithmetic and query are
// blocks with content of their own, and the currency parts are blocks without any. Field ids and
// the reserved kinds are Words. The currency kinds have separate members but the same part type,
// so they share one pair of instantiated routines.
const UnionArm kOperandArms[] = {
    QZ_ARM(QZFieldValueOrArithStruct, QZ_FVA_FIELD, "field", fieldId, Word),
    QZ_ARM_STRUCT(QZFieldValueOrArithStruct, QZ_FVA_VALUE, "value", value, QZValueStruct, FreeQZValueStruct),
    QZ_ARM_BLOCK(QZFieldValueOrArithStruct, QZ_FVA_ARITH, "arithmetic", arithOp, QZArithOpStruct,
                 FreeQZArithOpStruct),
    QZ_ARM(QZFieldValueOrArithStruct, QZ_FVA_STAT_HISTORY, "status history", statHistory, Plain),
    QZ_ARM_STRUCT(QZFieldValueOrArithStruct, QZ_FVA_VALUE_SET, "value set", valueSet, QZValueList,
                  FreeQZValueList),
    QZ_ARM_FLAT(QZFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD, "currency field", currencyField,
                QZCurrencyPartStruct),
    QZ_RESERVED_OPERANDS(QZFieldValueOrArithStruct, placeholder, Word),
    QZ_ARM(QZFieldValueOrArithStruct, QZ_FVA_FIELD_TRAN, "field in transaction", fieldIdTran, Word),
    QZ_ARM(QZFieldValueOrArithStruct, QZ_FVA_FIELD_DB, "field in database", fieldIdDB, Word),
    QZ_ARM(QZFieldValueOrArithStruct, QZ_FVA_LOCAL_VARIABLE, "local variable", variable, Word),
    QZ_ARM_BLOCK(QZFieldValueOrArithStruct, QZ_FVA_QUERY, "query", queryValue, QZQueryValueStruct,
                 FreeQZQueryValueStruct),
    QZ_ARM_FLAT(QZFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD_TRAN, "currency field in transaction",
                currencyFieldTran, QZCurrencyPartStruct),
    QZ_ARM_FLAT(QZFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD_DB, "currency field in database",
                currencyFieldDB, QZCurrencyPartStruct),
    QZ_ARM_FLAT(QZFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD_CURRENT, "currency field on screen",
                currencyFieldCurrent, QZCurrencyPartStruct),
    QZ_ARM(QZFieldValueOrArithStruct, QZ_FVA_FIELD_CURRENT, "field on screen", fieldId, Word),
};

/* Tags 52 and 53 do not occur in multi-form operands. */
const UnionArm kMultiOperandArms[] = {
    QZ_ARM(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_FIELD, "field", fieldId, Plain),
    QZ_ARM_STRUCT(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_VALUE, "value", value, QZValueStruct,
                  FreeQZValueStruct),
    QZ_ARM_BLOCK(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_ARITH, "arithmetic", arithOp,
                 QZMultiSchemaArithOpStruct, FreeQZMultiSchemaArithOpStruct),
    QZ_ARM(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_STAT_HISTORY, "status history", statHistory, Plain),
    QZ_ARM_STRUCT(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_VALUE_SET, "value set", valueSet, QZValueList,
                  FreeQZValueList),
    QZ_ARM_FLAT(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD, "currency field", currencyField,
                QZMultiSchemaCurrencyPartStruct),
    QZ_ARM_BLOCK(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_VALUE_SET_QUERY, "value-set query", valueSetQuery,
                 QZMultiSchemaValueSetQueryStruct, FreeQZMultiSchemaValueSetQueryStruct),
    QZ_RESERVED_OPERANDS(QZMultiSchemaFieldValueOrArithStruct, fieldId, Plain),
    QZ_ARM(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_FIELD_TRAN, "field in transaction", fieldId, Plain),
    QZ_ARM(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_FIELD_DB, "field in database", fieldId, Plain),
    QZ_ARM_FLAT(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD_TRAN, "currency field in transaction",
                currencyField, QZMultiSchemaCurrencyPartStruct),
    QZ_ARM_FLAT(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD_DB, "currency field in database",
                currencyField, QZMultiSchemaCurrencyPartStruct),
    QZ_ARM_FLAT(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_CURRENCY_FIELD_CURRENT, "currency field on screen",
                currencyField, QZMultiSchemaCurrencyPartStruct),
    QZ_ARM(QZMultiSchemaFieldValueOrArithStruct, QZ_FVA_FIELD_CURRENT, "field on screen", fieldId, Plain),
};

#undef QZ_RESERVED_OPERANDS

/* ---- arithmetic operations: both operands, or the right one alone ---- */

#define QZ_ARITH_ARMS(Type)                                                                       \
  {QZ_ARITH_OP_ADD, "+", offsetof(Type, operandLeft), ArmHolds::Operands, nullptr, nullptr},       \
      {QZ_ARITH_OP_SUBTRACT, "-", offsetof(Type, operandLeft), ArmHolds::Operands, nullptr, nullptr}, \
      {QZ_ARITH_OP_MULTIPLY, "*", offsetof(Type, operandLeft), ArmHolds::Operands, nullptr, nullptr}, \
      {QZ_ARITH_OP_DIVIDE, "/", offsetof(Type, operandLeft), ArmHolds::Operands, nullptr, nullptr},   \
      {QZ_ARITH_OP_MODULO, "%", offsetof(Type, operandLeft), ArmHolds::Operands, nullptr, nullptr},   \
      {QZ_ARITH_OP_NEGATE, "negate", offsetof(Type, operandRight), ArmHolds::Operand, nullptr, nullptr}

// These rows describe two ordinary members and not a union. A binary operation is Operands and
// starts at operandLeft; negate is Operand and starts at operandRight. ReleaseArm and CopyArm do
// nothing for either kind, so the operands must be handled by the caller.
const UnionArm kArithArms[] = {QZ_ARITH_ARMS(QZArithOpStruct)};
// The same rows as for QZArithOpStruct, but the offsets are worked out for this type, so the
// operands may have another size or position.
const UnionArm kMultiArithArms[] = {QZ_ARITH_ARMS(QZMultiSchemaArithOpStruct)};
// Assignments use the same operator tags, so ArithUsesLeft gives the same answers for this
// description as for the other two.
const UnionArm kAssignArithArms[] = {QZ_ARITH_ARMS(QZArithOpAssignStruct)};

#undef QZ_ARITH_ARMS
#undef QZ_ARM_FLAT
#undef QZ_MENU_TEXT
#undef QZ_ARM_BLOCK
#undef QZ_ARM_STRUCT
#undef QZ_ARM
#undef QZ_UNION_MEMBER

// The array is taken by reference so that its length N is deduced. Passing a pointer would lose
// the length, and a separate count could fall out of step when rows are added.
template <size_t N>
constexpr UnionDescription Describe(const char *type, const UnionArm (&arms)[N]) {
  // Stores a pointer to the first row and does not copy the rows. That is sound for the tables
  // above, which exist for the whole run of the program; a local array must not be passed.
  return {type, arms, N};
}

}  // namespace

// The tables are private to this file and are reached from outside through these descriptions. A
// const object at namespace scope is local to its file unless it was declared extern before, so a
// new description also needs its extern declaration in the header. The type name is a plain string
// that the compiler does not compare with the table.
const UnionDescription kValueUnion = Describe("QZValueStruct", kValueArms);
const UnionDescription kAssignUnion = Describe("QZAssignStruct", kAssignArms);
const UnionDescription kFilterActionUnion = Describe("QZFilterActionStruct", kFilterActionArms);
const UnionDescription kActiveLinkActionUnion = Describe("QZActiveLinkActionStruct", kActiveLinkActionArms);
const UnionDescription kCharMenuUnion = Describe("QZCharMenuStruct", kCharMenuArms);
const UnionDescription kQualifierUnion = Describe("QZQualifierStruct", kQualifierArms);
const UnionDescription kMultiQualifierUnion = Describe("QZMultiSchemaQualifierStruct", kMultiQualifierArms);
const UnionDescription kOperandUnion = Describe("QZFieldValueOrArithStruct", kOperandArms);
const UnionDescription kMultiOperandUnion = Describe("QZMultiSchemaFieldValueOrArithStruct", kMultiOperandArms);
// The three arithmetic descriptions are the ones meant for ArithUsesLeft, because their rows use
// the Operand kind that it tests for.
const UnionDescription kArithUnion = Describe("QZArithOpStruct", kArithArms);
const UnionDescription kMultiArithUnion = Describe("QZMultiSchemaArithOpStruct", kMultiArithArms);
const UnionDescription kAssignArithUnion = Describe("QZArithOpAssignStruct", kAssignArithArms);
// Goes together with kCharMenuUnion: the menu's list arm leads to items, and an item's child-menu
// arm leads back to a menu.
const UnionDescription kCharMenuItemUnion = Describe("QZCharMenuItemStruct", kCharMenuItemArms);
const UnionDescription kCharMenuDDUnion = Describe("QZCharMenuDDStruct", kCharMenuDDArms);
const UnionDescription kLocalizedRequestUnion = Describe("QZLocalizedRequestStruct", kLocalizedRequestArms);
const UnionDescription kEscalationTmUnion = Describe("QZEscalationTmStruct", kEscalationTmArms);
const UnionDescription kFieldMappingUnion = Describe("QZFieldMappingStruct", kFieldMappingArms);
const UnionDescription kCompoundSchemaUnion = Describe("QZCompoundSchema", kCompoundSchemaArms);
const UnionDescription kReferenceUnion = Describe("QZReferenceUnion", kReferenceArms);
const UnionDescription kWorkflowConnectUnion = Describe("QZWorkflowConnectStruct", kWorkflowConnectArms);
const UnionDescription kXMLInputDocUnion = Describe("QZXMLInputDoc", kXMLInputDocArms);
const UnionDescription kXMLOutputDocUnion = Describe("QZXMLOutputDoc", kXMLOutputDocArms);
const UnionDescription kBulkEntryReturnUnion = Describe("QZBulkEntryReturn", kBulkEntryReturnArms);

// Searches the rows in order and returns the first match, or null for an unknown tag. Tags are
// neither sorted nor without gaps, so they cannot serve as an index. If a tag were listed twice,
// the later row would have no effect. The result points into the static table and must not be
// freed.
const UnionArm *FindArm(const UnionDescription &union_, uint32_t tag) {
  for (size_t i = 0; i < union_.count; ++i) {
    if (union_.arms[i].tag == tag) return &union_.arms[i];
  }
  return nullptr;
}

// Lets a caller ask about a tag without touching a structure. An unknown tag counts as owning
// nothing, in line with ReleaseTagged, which does nothing for it.
bool TagOwnsMemory(const UnionDescription &union_, uint32_t tag) {
  const UnionArm *arm = FindArm(union_, tag);
  return arm != nullptr && ArmOwnsMemory(arm->holds);
}

// Tells whether the left operand takes part in an operation. Add finds a row with Operands and
// gives true; negate finds Operand and gives false. An operation without a row also gives true, so
// just the known one-operand case leaves the left side out.
bool ArithUsesLeft(const UnionDescription &arith, uint32_t operation) {
  const UnionArm *arm = FindArm(arith, operation);
  return arm == nullptr || arm->holds != ArmHolds::Operand;
}

// Frees what one arm owns inside the structure, but not the structure itself. The arm must be the
// one the union was filled with, because its kind decides how the bytes at the offset are read;
// with a wrong arm, a number could be freed as a pointer.
void ReleaseArm(void *structure, const UnionArm &arm) {
  switch (arm.holds) {
    case ArmHolds::Text:
      // The member is itself a char pointer, so ArmMember yields the address of that pointer and
      // the dereference gives the slot in the union.
      qz::FreeText(*ArmMember<char *>(structure, arm));
      break;
    case ArmHolds::ByteList:
      qz::ReleasePtr(*ArmMember<QZByteList *>(structure, arm), FreeQZByteList);
      break;
    case ArmHolds::Attach:
      qz::ReleasePtr(*ArmMember<QZAttachStruct *>(structure, arm), FreeQZAttachStruct);
      break;
    case ArmHolds::Currency:
      qz::ReleasePtr(*ArmMember<QZCurrencyStruct *>(structure, arm), FreeQZCurrencyStruct);
      break;
    case ArmHolds::CoordList:
      qz::ReleasePtr(*ArmMember<QZCoordList *>(structure, arm), FreeQZCoordList);
      break;
    case ArmHolds::Struct:
    case ArmHolds::Block:
      // The offset counts bytes, hence the cast to char. The routine knows whether it gets a
      // structure or a pointer slot, which is why both kinds share this line. It is called without
      // a null check, so each Struct or Block row must supply one.
      arm.release(static_cast<char *>(structure) + arm.offset);
      break;
    default:
      break; /* owns nothing */
  }
}

// The tag is passed in because its place differs between the structures. It must still be the tag
// that the member was stored under, so release before changing the tag or overwriting the union.
// An unknown tag is ignored.
void ReleaseTagged(const UnionDescription &union_, void *structure, uint32_t tag) {
  if (const UnionArm *arm = FindArm(union_, tag)) ReleaseArm(structure, *arm);
}

// Replaces one arm's member in the destination with its own copy and returns 0 or the error of the
// copy routine. It expects a destination that is already a byte copy of the source: the tag, the
// plain arms and anything outside the arm are not written here. The cases must match those of
// ReleaseArm, so that what is copied can also be freed.
int CopyArm(void *destination, const void *source, const UnionArm &arm) {
  switch (arm.holds) {
    case ArmHolds::Text:
      return qz::CopyText(*ArmMember<char *>(destination, arm), *ArmMember<char *>(source, arm));
    case ArmHolds::ByteList:
      // The list header and its bytes are two blocks. CopyValueBytes fills the new header, and
      // FreeQZByteList is the routine that ReleaseArm uses for the same kind.
      return qz::CopyPtr(*ArmMember<QZByteList *>(destination, arm), *ArmMember<QZByteList *>(source, arm),
                         CopyValueBytes, FreeQZByteList);
    case ArmHolds::Attach:
      return qz::CopyPtr(*ArmMember<QZAttachStruct *>(destination, arm), *ArmMember<QZAttachStruct *>(source, arm),
                         CopyAttach, FreeQZAttachStruct);
    case ArmHolds::Currency:
      return qz::CopyPtr(*ArmMember<QZCurrencyStruct *>(destination, arm),
                         *ArmMember<QZCurrencyStruct *>(source, arm), CopyQZCurrencyStruct, FreeQZCurrencyStruct);
    case ArmHolds::CoordList:
      return qz::CopyPtr(*ArmMember<QZCoordList *>(destination, arm), *ArmMember<QZCoordList *>(source, arm),
                         CopyCoords, FreeQZCoordList);
    case ArmHolds::Struct:
    case ArmHolds::Block:
      // The stored routine gets bare addresses within both structures and casts them to its own
      // type. As in ReleaseArm, the row must have a routine for these kinds.
      return arm.copy(ArmMember<void>(destination, arm), ArmMember<void>(source, arm));
    default:
      // For subtree and operand kinds this means that the child pointers are still those of the
      // source. The caller has to give the destination its own children before either side is
      // released.
      return 0; /* the byte copy stands */
  }
}

// An unknown tag gives 0, the same as a successful copy, and leaves the destination as it was. The
// result therefore does not tell whether the tag is valid; use FindArm where that matters.
int CopyTagged(const UnionDescription &union_, void *destination, const void *source, uint32_t tag) {
  const UnionArm *arm = FindArm(union_, tag);
  return arm != nullptr ? CopyArm(destination, source, *arm) : 0;
}

}  // namespace qz::structs
