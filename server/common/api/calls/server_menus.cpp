/*
 * Menus the server expands for the client: a server-side menu (its name,
 * keywords, parameters and external qualifiers go to the server) and a
 * data-dictionary menu (sent whole; a menu of another kind is answered
 * here with an empty list menu). The expanded menu comes back whole into
 * the caller's output.
 */
#include <cstring>
#include <vector>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "wire/menu_bridge.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

/* The caller's field values as a wire list sharing their members (an
 * empty list when the count is 0). */
QzFieldValueList WireValues(const QZFieldValueList &list, std::vector<QzFieldValueStruct> *slots) {
  QzFieldValueList out = {};
  if (list.numItems == 0 || list.fieldValueList == nullptr) return out;
  slots->assign(list.numItems, QzFieldValueStruct{});
  for (QZULong32 i = 0; i < list.numItems; ++i) {
    (*slots)[i].fieldId = list.fieldValueList[i].fieldId;
    qz::wire::SetWireValue(&(*slots)[i].value, list.fieldValueList[i].value);
  }
  out.QzFieldValueList_len = list.numItems;
  out.QzFieldValueList_val = slots->data();
  return out;
}

/* The reply's menu into the caller's output; a copy that fails leaves an
 * empty menu and reports 154. */
void TakeMenu(const QzCharMenuStruct10 &wire, QZCharMenuStruct *out, QZStatusList *status) {
  int rc = qz::wire::CopyApiMenu(wire, out);
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
}

}  // namespace

QZ_EXPORT int QZExpandSSMenu(QZControlStruct *control, const QZCharMenuSSStruct *ssMenu, QZCharMenuStruct *menu,
                             QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (menu != nullptr) menu->menuType = QZ_CHAR_MENU_NONE;
    CallFrame f(CallId::QZExpandSSMenu, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZCharMenuSSStruct(ssMenu != nullptr ? ssMenu->menuName : nullptr, status))) {
      return f.Result();
    }
    if (menu == nullptr) return f.Return(QZ_RETURN_OK);
    if (f.Recording()) LogExpandSSMenu(ssMenu);
    QzExpandSSMenu12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    std::strncpy(request.menuName, ssMenu->menuName, sizeof request.menuName - 1);
    std::vector<QzFieldValueStruct> keywords, parameters;
    request.keywordList = WireValues(ssMenu->keywordList, &keywords);
    request.parameterList = WireValues(ssMenu->parameterList, &parameters);
    /* Each external qualifier rebuilt in the wire layout for this request. */
    const QZQualifierList &extern_ = ssMenu->externList;
    std::vector<QzQualifierStruct8> externs;
    std::vector<WireQualifier> trees(extern_.qualifierList != nullptr ? extern_.numItems : 0);
    if (!trees.empty()) {
      externs.assign(trees.size(), QzQualifierStruct8{});
      for (size_t i = 0; i < trees.size(); ++i) {
        if (!trees[i].Build(&extern_.qualifierList[i], &externs[i])) {
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
          return f.Stop(QZ_RETURN_ERROR);
        }
      }
      request.externList.QzQualifierList8_len = static_cast<uint32_t>(externs.size());
      request.externList.QzQualifierList8_val = externs.data();
    }
    auto *reply = f.Call<QzExpandSSMenu12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeMenu(reply->menuDefn, menu, status);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZCharMenuStruct("", menu); });
  });
}

/* Not recorded in the command or result log. */
QZ_EXPORT int QZExpandDDMenu(QZControlStruct *control, const QZCharMenuStruct *ddMenu, QZCharMenuStruct *menu,
                             QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (menu != nullptr) menu->menuType = QZ_CHAR_MENU_NONE;
    CallFrame f(CallId::QZExpandDDMenu, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZCharMenuStruct(const_cast<QZCharMenuStruct *>(ddMenu), 1, 0, status))) {
      return f.Result();
    }
    if (menu == nullptr) return f.Return(QZ_RETURN_OK);
    if (ddMenu == nullptr || ddMenu->menuType != QZ_CHAR_MENU_DATA_DICTIONARY) {
      *menu = QZCharMenuStruct{};
      menu->menuType = QZ_CHAR_MENU_LIST;
      return f.Return(QZ_RETURN_OK);
    }
    QzExpandMenuOnly12In request = {};
    /* The request's menu in the wire layout; a failed conversion is
     * reported with its number and nothing is sent. */
    qz::wire::WireMenu wire;
    int rc = wire.Menu(ddMenu, &request.menuDefn);
    if (rc != 0) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (!f.LoadHeader(&request.control)) return f.Result();
    /* The frame releases the reply and the lock when it goes; no result
     * record is written for this call. */
    auto *reply = f.Call<QzExpandMenuOnly12Out>(&request);
    if (reply == nullptr) return f.Result();
    TakeMenu(reply->menuDefn, menu, status);
    f.Finish(reply->control, &reply->status);
    return f.Result();
  });
}
