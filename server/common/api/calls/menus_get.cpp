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
#include "calls/menus_bridge.h"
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

static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "name list layout");
static_assert(sizeof(QZAccessNameList) == sizeof(QzAccessNameList), "access name list layout");
static_assert(sizeof(QZTimestamp) == sizeof(QzTimestamp), "timestamp layout");
static_assert(sizeof(QZBoolean) == sizeof(QzBoolean), "boolean layout");

void AddNoMemory(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
}

}  // namespace

QZ_EXPORT int QZGetCharMenu(QZControlStruct *control, const char *name, QZULong32 *refreshCode,
                            QZCharMenuStruct *menuDefn, char **helpText, QZTimestamp *timestamp,
                            char *owner, char *lastChanged, char **changeDiary,
                            QZPropList *objPropList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (menuDefn != nullptr) menuDefn->menuType = QZ_CHAR_MENU_NONE;
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    if (objPropList != nullptr) objPropList->numItems = 0;
    CallFrame f(CallId::QZGetCharMenu, control, status);
    if (!f.Start()) return f.Result();
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (!f.Check(ValidateQZControlAndName(control, name, 0, status))) return f.Result();
    if (f.Recording()) LogGetCharMenu(name);
    QzGetCharMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.mask = qz::calls::MaskOf({{menuDefn != nullptr, 0x1},
                                      {helpText != nullptr, 0x2},
                                      {changeDiary != nullptr, 0x4},
                                      {objPropList != nullptr, 0x8},
                                      {owner != nullptr, 0x10},
                                      {lastChanged != nullptr, 0x20}});
    auto *reply = f.Call<QzGetCharMenu12Out>(&request);
    if (reply == nullptr) return f.End();
    if (refreshCode != nullptr) *refreshCode = reply->refreshCode;
    if (menuDefn != nullptr && qz::calls::CopyApiMenu(reply->menuDefn, menuDefn) != 0) {
      AddNoMemory(status);
    }
    if (helpText != nullptr) *helpText = qz::calls::TerminatedText(&reply->helpText_len, &reply->helpText_val);
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    if (owner != nullptr) std::memcpy(owner, reply->owner, sizeof(QZAccessNameType));
    if (lastChanged != nullptr) std::memcpy(lastChanged, reply->lastChanged, sizeof(QZAccessNameType));
    if (changeDiary != nullptr) *changeDiary = qz::calls::TerminatedText(&reply->changeDiary_len, &reply->changeDiary_val);
    if (objPropList != nullptr && qz::calls::CopyApiPropList(reply->objPropList, objPropList) != 0) {
      AddNoMemory(status);
    }
    f.Finish(reply->control, &reply->status);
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

QZ_EXPORT int QZGetListCharMenu(QZControlStruct *control, QZTimestamp changedSince,
                                const QZNameList *schemaNameList, const QZNameList *actLinkNameList,
                                const QZPropList *objPropList, QZNameList *nameList,
                                QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (nameList != nullptr) nameList->numItems = 0;
    CallFrame f(CallId::QZGetListCharMenu, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (nameList == nullptr) {
      return f.Return(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr));
    }
    if (f.Recording()) LogGetListCharMenu(changedSince);
    QzGetListCharMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::calls::WireMenu wire;
    request.changedSince = changedSince;
    if (schemaNameList != nullptr) {
      request.formNameList.QzNameList8_len = schemaNameList->numItems;
      request.formNameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(schemaNameList->nameList);
    }
    if (actLinkNameList != nullptr) {
      request.actLinkNameList.QzNameList8_len = actLinkNameList->numItems;
      request.actLinkNameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(actLinkNameList->nameList);
    }
    if (wire.Props(objPropList, &request.objPropList) != 0) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    auto *reply = f.Call<QzGetListOfNames12Out>(&request);
    if (reply == nullptr) return f.End();
    if (qz::calls::TerminateTexts(&reply->nameList)) {
      qz::calls::TakeNameList(&reply->nameList, nameList, status);
    } else {
      AddNoMemory(status);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZNameList("Character Menu List:", "   ", nameList); });
  });
}

QZ_EXPORT int QZGetMultipleCharMenus(
    QZControlStruct *control, QZTimestamp changedSince, const QZNameList *nameList,
    QZBooleanList *existList, QZNameList *charMenuNameList, QZUnsignedIntList *refreshCodeList,
    QZCharMenuStructList *menuDefnList, QZTextStringList *helpTextList, QZTimestampList *timestampList,
    QZAccessNameList *ownerList, QZAccessNameList *lastChangedList, QZTextStringList *changeDiaryList,
    QZPropListList *objPropListList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    auto clear = [](auto *list, auto member) {
      if (list != nullptr) list->numItems = 0, list->*member = nullptr;
    };
    clear(existList, &QZBooleanList::booleanList);
    clear(charMenuNameList, &QZNameList::nameList);
    clear(refreshCodeList, &QZUnsignedIntList::unsignedIntList);
    clear(menuDefnList, &QZCharMenuStructList::charMenuStructList);
    clear(helpTextList, &QZTextStringList::textStringList);
    clear(timestampList, &QZTimestampList::timestampList);
    clear(ownerList, &QZAccessNameList::accessNameList);
    clear(lastChangedList, &QZAccessNameList::accessNameList);
    clear(changeDiaryList, &QZTextStringList::textStringList);
    clear(objPropListList, &QZPropListList::propListList);
    CallFrame f(CallId::QZGetMultipleCharMenus, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    const bool names = nameList != nullptr && nameList->numItems != 0;
    if (names && !f.Check(ValidateQZNameList(nameList, 1, status))) return f.Result();
    QZNameList empty = {0, nullptr};
    if (f.Recording()) LogGetMultipleCharMenus(changedSince, names ? nameList : &empty);
    QzNameListAndTime12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (names) {
      request.nameList.QzNameList8_len = nameList->numItems;
      request.nameList.QzNameList8_val = reinterpret_cast<QzNameType8 *>(nameList->nameList);
    }
    request.changedSince = changedSince;
    request.mask = qz::calls::MaskOf({{existList != nullptr, 0x1},
                                      {charMenuNameList != nullptr, 0x2},
                                      {refreshCodeList != nullptr, 0x4},
                                      {menuDefnList != nullptr, 0x8},
                                      {helpTextList != nullptr, 0x10},
                                      {timestampList != nullptr, 0x20},
                                      {ownerList != nullptr, 0x40},
                                      {lastChangedList != nullptr, 0x80},
                                      {changeDiaryList != nullptr, 0x100},
                                      {objPropListList != nullptr, 0x200}});
    auto *reply = f.Call<QzGetMultipleCharMenus12Out>(&request);
    if (reply == nullptr) return f.End();
    qz::calls::TakeList(&reply->existList.QzBooleanList_len, &reply->existList.QzBooleanList_val, existList,
             &QZBooleanList::booleanList);
    qz::calls::TakeList(&reply->nameList.QzNameList8_len, &reply->nameList.QzNameList8_val, charMenuNameList,
             &QZNameList::nameList);
    qz::calls::TakeList(&reply->refreshCodeList.QzUnsignedIntList_len,
             &reply->refreshCodeList.QzUnsignedIntList_val, refreshCodeList,
             &QZUnsignedIntList::unsignedIntList);
    if (menuDefnList != nullptr &&
        qz::calls::CopyApiMenuList(reply->menuDefnList, menuDefnList) != 0) {
      AddNoMemory(status);
    }
    qz::calls::TakeTexts(&reply->helpTextList, helpTextList, status);
    qz::calls::TakeList(&reply->timestampList.QzTimestampList_len, &reply->timestampList.QzTimestampList_val,
             timestampList, &QZTimestampList::timestampList);
    qz::calls::TakeList(&reply->ownerList.QzAccessNameList_len, &reply->ownerList.QzAccessNameList_val,
             ownerList, &QZAccessNameList::accessNameList);
    qz::calls::TakeList(&reply->lastChangedList.QzAccessNameList_len,
             &reply->lastChangedList.QzAccessNameList_val, lastChangedList,
             &QZAccessNameList::accessNameList);
    qz::calls::TakeTexts(&reply->changeDiaryList, changeDiaryList, status);
    if (objPropListList != nullptr &&
        qz::calls::CopyApiPropListList(reply->objPropListList, objPropListList) != 0) {
      AddNoMemory(status);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(existList != nullptr, [&] {
      auto has = [](const auto *list, uint32_t i) { return list != nullptr && i < list->numItems; };
      qz::calls::PrintMultipleObjects(
          "Char Menu Name:", existList,
          [&](uint32_t i) { return qz::calls::NameAt(charMenuNameList, i); },
          [&](uint32_t i) {
            if (has(refreshCodeList, i)) {
              QZAPIPrintResLong("   Refresh Code:", static_cast<QZLong32>(refreshCodeList->unsignedIntList[i]));
            }
            if (has(menuDefnList, i)) QZAPIPrintResQZCharMenuStruct("   ", &menuDefnList->charMenuStructList[i]);
            if (has(helpTextList, i)) QZAPIPrintResChar("   Help Text:", helpTextList->textStringList[i]);
            if (has(timestampList, i)) {
              QZAPIPrintResQZTimestamp("   Last Update Time:", timestampList->timestampList[i]);
            }
            if (has(ownerList, i)) QZAPIPrintResChar("   Owner:", ownerList->accessNameList[i]);
            if (has(lastChangedList, i)) {
              QZAPIPrintResChar("   Last Changed:", lastChangedList->accessNameList[i]);
            }
            if (has(changeDiaryList, i)) QZAPIPrintResChar("   Change Diary:", changeDiaryList->textStringList[i]);
            if (has(objPropListList, i)) QZAPIPrintResQZPropList("   ", &objPropListList->propListList[i]);
          });
    });
  });
}
