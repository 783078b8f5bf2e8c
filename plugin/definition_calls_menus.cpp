/*
 * The character-menu calls through the host's service routines: get, set,
 * create, delete, list and get-multiple. Menus cross between the caller's
 * records and the wire layout through the menu bridge the client calls use
 * (wire/menu_bridge.h).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/menu_bridge.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_names.h"

using namespace qzi;

namespace {


bool RefreshCodeKnown(QZULong32 code) { return code >= 1 && code <= 3; }


}  // namespace

extern "C" QZI_EXPORT int QZIGetCharMenu(QZIControlStruct *control, const char *name, QZULong32 *refreshCode,
                                         QZCharMenuStruct *menuDefn, char **helpText, QZTimestamp *timestamp,
                                         char *owner, char *lastChanged, char **changeDiary, QZPropList *objPropList,
                                         QZStatusList *status) {
  if (menuDefn != nullptr) menuDefn->menuType = 0;
  Clear(objPropList);
  if (helpText != nullptr) *helpText = nullptr;
  if (changeDiary != nullptr) *changeDiary = nullptr;
  if (owner != nullptr) owner[0] = '\0';
  if (lastChanged != nullptr) lastChanged[0] = '\0';
  Frame f(CallId::QZIGetCharMenu, status);
  if (!f.Open(true)) return f.Result();
  QzGetCharMenu12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(name);
  request.mask = MaskOf(kGetCharMenuMask, {menuDefn, helpText, changeDiary, objPropList, owner, lastChanged});
  QzGetCharMenu12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetCharMenu12Out)) return f.Result();
  if (refreshCode != nullptr) *refreshCode = reply.refreshCode;
  if (timestamp != nullptr) *timestamp = reply.timestamp;
  if (owner != nullptr) TakeName(owner, sizeof(QZAccessNameType), reply.owner, sizeof reply.owner);
  if (lastChanged != nullptr) TakeName(lastChanged, sizeof(QZAccessNameType), reply.lastChanged, sizeof reply.lastChanged);
  int rc = 0;
  if (menuDefn != nullptr) rc |= qz::wire::CopyApiMenu(reply.menuDefn, menuDefn);
  if (objPropList != nullptr) rc |= TakeProps(&reply.objPropList, objPropList);
  rc |= TakeText(reply.helpText_len, &reply.helpText_val, helpText);
  rc |= TakeText(reply.changeDiary_len, &reply.changeDiary_val, changeDiary);
  ReleaseReply(xdr_QzGetCharMenu12Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetCharMenu(QZIControlStruct *control, const char *name, const char *newName,
                                         const QZULong32 *refreshCode, const QZCharMenuStruct *menuDefn,
                                         const char *helpText, const char *owner, const char *changeDiary,
                                         const QZPropList *objPropList, QZStatusList *status) {
  Frame f(CallId::QZISetCharMenu, status);
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  const NewName renaming(name, newName);
  if (!renaming.Given() && refreshCode == nullptr && menuDefn == nullptr && helpText == nullptr &&
      owner == nullptr && changeDiary == nullptr && objPropList == nullptr) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  }
  if (refreshCode != nullptr && !RefreshCodeKnown(*refreshCode)) {
    return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_BAD_REFRESH_CODE, nullptr);
  }
  if (!f.Open(false)) return f.Result();
  QzSetCharMenu12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  qz::wire::WireMenu menu;
  request.name = TextOrEmpty(name);
  request.mask = MaskOf(kSetCharMenuMask, {renaming.Bit(), refreshCode, menuDefn, helpText, owner, changeDiary,
                                           objPropList});
  request.newName = TextOrEmpty(renaming.Bit() != nullptr ? newName : nullptr);
  request.refreshCode = refreshCode != nullptr ? *refreshCode : 0;
  if (int rc = menu.Menu(menuDefn, &request.menuDefn)) return f.Error(rc, nullptr);
  if (!copies.Props(objPropList, &request.objPropList)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.helpText = TextOrEmpty(helpText);
  request.owner = TextOrEmpty(owner);
  request.changeDiary = TextOrEmpty(changeDiary);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateCharMenu(QZIControlStruct *control, const char *name, QZULong32 refreshCode,
                                            const QZCharMenuStruct *menuDefn, const char *helpText, const char *owner,
                                            const char *changeDiary, const QZPropList *objPropList,
                                            QZStatusList *status) {
  Frame f(CallId::QZICreateCharMenu, status);
  if (!f.Open(true)) return f.Result();
  if (!RefreshCodeKnown(refreshCode)) return f.Error(QZ_MSG_BAD_REFRESH_CODE, nullptr);
  QzCreateCharMenu12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  qz::wire::WireMenu menu;
  request.name = TextOrEmpty(name);
  request.refreshCode = refreshCode;
  if (int rc = menu.Menu(menuDefn, &request.menuDefn)) return f.Error(rc, nullptr);
  if (!copies.Props(objPropList, &request.objPropList)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.helpText = TextOrEmpty(helpText);
  request.owner = TextOrEmpty(owner);
  request.changeDiary = TextOrEmpty(changeDiary);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIDeleteCharMenu(QZIControlStruct *control, const char *name, QZULong32 deleteOption,
                                            QZStatusList *status) {
  return DeleteByName(CallId::QZIDeleteCharMenu, control, name, deleteOption, status);
}

extern "C" QZI_EXPORT int QZIGetListCharMenu(QZIControlStruct *control, QZTimestamp changedSince,
                                             const QZNameList *formNameList, const QZNameList *actLinkNameList,
                                             const QZPropList *objPropList, QZNameList *nameList,
                                             QZStatusList *status) {
  if (nameList != nullptr) nameList->numItems = 0;
  Frame f(CallId::QZIGetListCharMenu, status);
  if (!f.Open(true)) return f.Result();
  if (nameList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListCharMenu12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.changedSince = changedSince;
  if (!copies.List(formNameList, &request.formNameList, CopyQZNameList, FreeQZNameList) ||
      !copies.List(actLinkNameList, &request.actLinkNameList, CopyQZNameList, FreeQZNameList) ||
      !copies.Props(objPropList, &request.objPropList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  QzGetListOfNames12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListOfNames12Out)) return f.Result();
  int rc = TakeNameTexts(&reply.nameList, nameList);
  ReleaseReply(xdr_QzGetListOfNames12Out, &reply);
  if (rc != 0) f.Error(rc, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetMultipleCharMenus(QZIControlStruct *control, QZTimestamp changedSince,
                                                  const QZNameList *nameList, QZBooleanList *existList,
                                                  QZNameList *menuNameList, QZUnsignedIntList *refreshCodeList,
                                                  QZCharMenuStructList *menuDefnList, QZTextStringList *helpTextList,
                                                  QZTimestampList *timestampList, QZAccessNameList *ownerList,
                                                  QZAccessNameList *lastChangedList,
                                                  QZTextStringList *changeDiaryList, QZPropListList *objPropListList,
                                                  QZStatusList *status) {
  Clear(existList);
  Clear(menuNameList);
  Clear(refreshCodeList);
  Clear(menuDefnList);
  Clear(helpTextList);
  Clear(timestampList);
  Clear(ownerList);
  Clear(lastChangedList);
  Clear(changeDiaryList);
  Clear(objPropListList);
  Frame f(CallId::QZIGetMultipleCharMenus, status);
  if (!f.Open(true)) return f.Result();
  QzNameListAndTime12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  if (!copies.List(nameList, &request.nameList, CopyQZNameList, FreeQZNameList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  request.changedSince = changedSince;
  request.mask = MaskOf(kGetMultipleCharMenusMask, {existList, menuNameList, refreshCodeList, menuDefnList,
                                                    helpTextList, timestampList, ownerList, lastChangedList,
                                                    changeDiaryList, objPropListList});
  QzGetMultipleCharMenus12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleCharMenus12Out)) return f.Result();
  MoveSame(&reply.existList, existList);
  MoveSame(&reply.nameList, menuNameList);
  MoveSame(&reply.refreshCodeList, refreshCodeList);
  MoveSame(&reply.timestampList, timestampList);
  MoveSame(&reply.ownerList, ownerList);
  MoveSame(&reply.lastChangedList, lastChangedList);
  int rc = 0;
  if (menuDefnList != nullptr) rc |= qz::wire::CopyApiMenuList(reply.menuDefnList, menuDefnList);
  if (helpTextList != nullptr) rc |= TakeTextList(&reply.helpTextList, helpTextList);
  if (changeDiaryList != nullptr) rc |= TakeTextList(&reply.changeDiaryList, changeDiaryList);
  if (objPropListList != nullptr) rc |= TakePropsList(&reply.objPropListList, objPropListList);
  ReleaseReply(xdr_QzGetMultipleCharMenus12Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}
