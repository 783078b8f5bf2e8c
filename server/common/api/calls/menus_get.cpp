/*
 * Reading character menus: one menu with the attributes the caller asks
 * for, the names of menus (changed since a time, used by forms or active
 * links), and many menus as parallel lists. A returned menu definition is
 * copied whole into the caller's structure; it is never expanded here, so
 * a menu that names a file or another server makes the client open or
 * reach nothing until the caller expands it.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/get_multiple.h"
#include "wire/menu_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_defs.h"
#include "wire/wire_names.h"

namespace {

using qz::calls::CallFrame;
using qz::calls::CallId;

// QZGetListCharMenu sends the caller's name arrays by pointer cast, without copying them, so one
// element must have the same size in both layouts. If the sizes differed, entries after the first
// would be read from the wrong offset; the build stops here instead.
static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "name list layout");
static_assert(sizeof(QZAccessNameList) == sizeof(QzAccessNameList), "access name list layout");
static_assert(sizeof(QZTimestamp) == sizeof(QzTimestamp), "timestamp layout");
static_assert(sizeof(QZBoolean) == sizeof(QzBoolean), "boolean layout");

// Only adds the message; it neither returns nor ends the call. QZGetCharMenu therefore goes on to
// its next output after a failed copy, while QZGetListCharMenu has to follow it with Stop.
void AddNoMemory(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
}

}  // namespace

// A null output pointer means the caller does not want that attribute. The wanted ones are turned
// into mask bits, one request is sent, and the reply is unpacked member by member under the same
// null tests.
QZ_EXPORT int QZGetCharMenu(QZControlStruct *control, const char *name, QZULong32 *refreshCode,
                            QZCharMenuStruct *menuDefn, char **helpText, QZTimestamp *timestamp,
                            char *owner, char *lastChanged, char **changeDiary,
                            QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // Cleared before the frame starts, so that on an early return the caller finds no menu, null
    // texts and a zero count rather than leftover pointers.
    if (menuDefn != nullptr) menuDefn->menuType = QZ_CHAR_MENU_NONE;
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    if (objPropList != nullptr) objPropList->numItems = 0;
    CallFrame f(CallId::QZGetCharMenu, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    // These two are emptied only once Start has succeeded. The refresh code and the timestamp are
    // not cleared at all: they are written only when a reply has arrived.
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (f.Recording()) LogGetCharMenu(name);
    QzGetCharMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    // For a caller who passes only helpText and owner the mask is 0x2 | 0x10 = 0x12. The refresh
    // code and the timestamp have no bit; they are taken from the reply whenever their pointer is
    // given.
    request.mask = qz::calls::MaskOf({{menuDefn != nullptr, 0x1},
                                      {helpText != nullptr, 0x2},
                                      {changeDiary != nullptr, 0x4},
                                      {objPropList != nullptr, 0x8},
                                      {owner != nullptr, 0x10},
                                      {lastChanged != nullptr, 0x20}});
    auto *reply = f.Call<QzGetCharMenu12Out>(&request);
    // Without a reply there is nothing to unpack, and the outputs cleared above keep their empty
    // values.
    if (reply == nullptr) return f.End();
    if (refreshCode != nullptr) *refreshCode = reply->refreshCode;
    // A failed copy is reported but does not cut the unpacking short, so the texts, names and
    // properties that follow still reach the caller.
    if (menuDefn != nullptr && qz::wire::CopyApiMenu(reply->menuDefn, menuDefn) != 0) {
      AddNoMemory(status);
    }
    if (helpText != nullptr) {
      *helpText = qz::calls::TakeTextMember(&reply->helpText_len, &reply->helpText_val, status);
    }
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    // The whole fixed array is copied, however short the name is, so the caller's buffer must hold
    // sizeof(QZAccessNameType) bytes. The same goes for lastChanged.
    if (owner != nullptr) std::memcpy(owner, reply->owner, sizeof(QZAccessNameType));
    if (lastChanged != nullptr) std::memcpy(lastChanged, reply->lastChanged, sizeof(QZAccessNameType));
    if (changeDiary != nullptr) {
      *changeDiary = qz::calls::TakeTextMember(&reply->changeDiary_len, &reply->changeDiary_val, status);
    }
    if (objPropList != nullptr && qz::calls::ApiPropList(reply->objPropList, objPropList) != 0) {
      AddNoMemory(status);
    }
    f.Finish(reply->control, &reply->status);
    // The printer reads the caller's outputs, not the reply, and repeats the null tests because an
    // output that was not asked for has no storage to print from.
    return f.End(true, [&] {
      if (refreshCode != nullptr) QZAPIPrintResLong("Refresh code:", static_cast<QZLong32>(*refreshCode));
      if (menuDefn != nullptr) QZAPIPrintResQZCharMenuStruct("", menuDefn);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
      if (objPropList != nullptr) QZAPIPrintResQZPropList("", objPropList);
    });
  });
}

// The two name lists and the property list are optional and narrow the request; the one result is
// nameList.
QZ_EXPORT int QZGetListCharMenu(QZControlStruct *control, QZTimestamp changedSince,
                                const QZNameList *schemaNameList, const QZNameList *actLinkNameList,
                                const QZPropList *objPropList, QZNameList *nameList,
                                QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // Only the count is reset, so a call that fails later leaves a list that reads as empty.
    if (nameList != nullptr) nameList->numItems = 0;
    CallFrame f(CallId::QZGetListCharMenu, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    // Unlike the outputs of QZGetCharMenu this one is required, since the call has no other
    // result. The test comes after the control check, so a bad control structure is reported
    // first.
    if (nameList == nullptr) {
      return f.Return(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr));
    }
    if (f.Recording()) LogGetListCharMenu(changedSince);
    QzGetListCharMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    // Declared in the same scope as the request, ahead of the call, so that whatever it holds for
    // request.objPropList lasts until the reply is there.
    qz::calls::WireForms forms;
    request.changedSince = changedSince;
    // A null list leaves the length 0 and the pointer null from the zeroed request, so it sends
    // the same count as a list with numItems 0. Otherwise the request borrows the caller's array,
    // which must stay in place during the call.
    if (schemaNameList != nullptr) {
      request.formNameList.QzNameList8_len = schemaNameList->numItems;
      request.formNameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(schemaNameList->nameList);
    }
    if (actLinkNameList != nullptr) {
      request.actLinkNameList.QzNameList8_len = actLinkNameList->numItems;
      request.actLinkNameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(actLinkNameList->nameList);
    }
    // A false result ends the call before anything is sent, so no request goes out with half-built
    // properties.
    if (!forms.PropList(objPropList, &request.objPropList)) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzGetListOfNames12Out>(&request);
    if (reply == nullptr) return f.End();
    qz::calls::TakeNameList(&reply->nameList, nameList, status);
    f.Finish(reply->control, &reply->status);
    // No null test is needed in this printer: a null nameList was refused above.
    return f.End(true, [&] { QZAPIPrintResQZNameList("Character Menu List:", "   ", nameList); });
  });
}

namespace {

using MenusReply = QzGetMultipleCharMenus12Out;

/* Outputs of QZGetMultipleCharMenus after the exist and name lists, in the
 * order of its parameters. */
const qz::calls::MultipleOutput<MenusReply> kMenuOutputs[] = {
    QZ_MULTI_MOVE(MenusReply, 0x4, refreshCodeList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("   Refresh Code:", static_cast<QZLong32>(item))),
    QZ_MULTI_ROW(MenusReply, 0x8, QZCharMenuStructList, charMenuStructList,
                 if (qz::wire::CopyApiMenuList(reply->menuDefnList, out) != 0) AddNoMemory(status),
                 QZAPIPrintResQZCharMenuStruct("   ", &item)),
    QZ_MULTI_TEXTS(MenusReply, 0x10, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_MOVE(MenusReply, 0x20, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_MOVE(MenusReply, 0x40, ownerList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_MOVE(MenusReply, 0x80, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_TEXTS(MenusReply, 0x100, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Change Diary:", item)),
    QZ_MULTI_ROW(MenusReply, 0x200, QZPropListList, propListList,
                 if (qz::calls::ApiPropListList(reply->objPropListList, out) != 0) AddNoMemory(status),
                 QZAPIPrintResQZPropList("   ", &item)),
};

/* The command log shows an empty name list for none. */
void LogMenus(QZTimestamp changedSince, const QZNameList *nameList) {
  // A null list and a list with numItems 0 both become {0, nullptr}, so the logger gets neither a
  // null list nor the array pointer of an empty one.
  QZNameList empty = {0, nullptr};
  LogGetMultipleCharMenus(changedSince, nameList != nullptr && nameList->numItems != 0 ? nameList : &empty);
}

}  // namespace

// Holds no request code of its own: the rows of kMenuOutputs tell GetMultiple the mask bit, reply
// member, list type and printer of each output, and the shape gives it the call's id, logger and
// name label.
QZ_EXPORT int QZGetMultipleCharMenus(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    QZBooleanList *existList, QZNameList *charMenuNameList, QZUnsignedIntList *refreshCodeList,
    QZCharMenuStructList *menuDefnList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZAccessNameList *ownerList, QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
    QZPropListList *objPropListList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    // The order must match the rows of kMenuOutputs, because the pointers are untyped here and the
    // compiler cannot notice a swap. Entry i belongs to the row with bit 0x4 << i: timestampList
    // is entry 3 and has 0x20, objPropListList is entry 7 and has 0x200. A new output needs a row
    // and an entry at the same position. The exist and name lists are passed separately.
    void *const outs[] = {refreshCodeList, menuDefnList, helpTextList,    timestampList,
                          ownerList,       lastChangedList, changeDiaryList, objPropListList};
    static const qz::calls::MultipleShape shape = {CallId::QZGetMultipleCharMenus, LogMenus, "Char Menu Name:",
                                                   false, -1};
    return qz::calls::GetMultiple(shape, kMenuOutputs, control, changedSince, const_cast<QZNameList *>(nameList),
                                  existList, charMenuNameList, outs, status);
  });
}

