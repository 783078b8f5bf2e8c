/*
 * The view calls: the layouts of a form, each named by the form and a view
 * id. Get one view, many views as parallel lists, the ids of a form's
 * views; set, create (the server may choose the id, which comes back
 * through the caller's argument) and delete. Views have no rename and no
 * object property list; their display properties travel as a property
 * list.
 */
#include <cstring>
#include <string>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/def_shape.h"
#include "calls/forms_bridge.h"
#include "calls/menus_bridge.h"
#include "calls/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_views.h"
#include "wire/wire_defs.h"

namespace {

using qz::calls::CallFrame;
using qz::calls::CallId;
using qz::calls::CopyFixedName;
using qz::calls::TakeList;
using qz::calls::TextOrEmpty;

static_assert(sizeof(QZLocaleType) == sizeof(QzLocaleType12), "locale layout");
static_assert(sizeof(QZNameType) == sizeof(QzNameType8), "name layout");
static_assert(sizeof(QZInternalId) == sizeof(QzInternalId), "id layout");

void AddNoMemory(QZStatusList *status) {
  QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, "");
}

/* The optional texts of a view on set and create. */
bool ValidViewTexts(CallFrame &f, const char *vuiName, const char *locale, const QZPropList *props,
                    const char *owner) {
  QZStatusList *status = f.Status();
  return (vuiName == nullptr || f.Check(ValidateQZNameType(vuiName, 1, status))) &&
         (locale == nullptr || f.Check(ValidateQZLocaleType(locale, 1, status))) &&
         (props == nullptr || f.Check(ValidateQZPropList(const_cast<QZPropList *>(props), 1, status))) &&
         (owner == nullptr || f.Check(ValidateQZAccessNameType(owner, 1, status)));
}

}  // namespace

QZ_EXPORT int QZGetVUI(QZControlStruct *control, const char *schema, QZInternalId vuiId, char *vuiName,
                       char *locale, QZULong32 *vuiType, QZPropList *dPropList, char **helpText,
                       QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                       QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (dPropList != nullptr) dPropList->numItems = 0;
    if (helpText != nullptr) *helpText = nullptr;
    if (changeDiary != nullptr) *changeDiary = nullptr;
    CallFrame f(CallId::QZGetVUI, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (owner != nullptr) owner[0] = '\0';
    if (lastChanged != nullptr) lastChanged[0] = '\0';
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (f.Recording()) LogGetVUI(schema, vuiId);
    QzGetVUI12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.schema = const_cast<char *>(schema);
    request.vuiId = vuiId;
    request.mask = qz::calls::MaskOf({{dPropList != nullptr, 0x1},
                                      {helpText != nullptr, 0x2},
                                      {changeDiary != nullptr, 0x4},
                                      {owner != nullptr, 0x8},
                                      {lastChanged != nullptr, 0x10}});
    auto *reply = f.Call<QzGetVUI12Out>(&request);
    if (reply == nullptr) return f.End();
    if (vuiName != nullptr) CopyFixedName(vuiName, sizeof(QZNameType), reply->vuiName, sizeof reply->vuiName);
    if (locale != nullptr) CopyFixedName(locale, sizeof(QZLocaleType), reply->locale, sizeof reply->locale);
    if (vuiType != nullptr) *vuiType = reply->vuiType;
    if (dPropList != nullptr && qz::calls::ApiPropList(reply->dPropList, dPropList) != 0) {
      AddNoMemory(status);
    }
    if (helpText != nullptr) {
      *helpText = qz::calls::TakeTextMember(&reply->helpText_len, &reply->helpText_val, status);
    }
    if (timestamp != nullptr) *timestamp = reply->timestamp;
    if (owner != nullptr) CopyFixedName(owner, sizeof(QZAccessNameType), reply->owner, sizeof reply->owner);
    if (lastChanged != nullptr) CopyFixedName(lastChanged, sizeof(QZAccessNameType), reply->lastChanged, sizeof reply->lastChanged);
    if (changeDiary != nullptr) {
      *changeDiary = qz::calls::TakeTextMember(&reply->changeDiary_len, &reply->changeDiary_val, status);
    }
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] {
      if (vuiName != nullptr) QZAPIPrintResChar("VUI Name:", vuiName);
      if (locale != nullptr) QZAPIPrintResChar("Locale:", locale);
      if (vuiType != nullptr) QZAPIPrintResLong("VUI Type:", static_cast<QZLong32>(*vuiType));
      if (dPropList != nullptr) QZAPIPrintResQZPropList("", dPropList);
      if (helpText != nullptr) QZAPIPrintResChar("Help Text:", *helpText);
      if (timestamp != nullptr) QZAPIPrintResQZTimestamp("Last Update Time:", *timestamp);
      if (owner != nullptr) QZAPIPrintResChar("Owner:", owner);
      if (lastChanged != nullptr) QZAPIPrintResChar("Last Changed:", lastChanged);
      if (changeDiary != nullptr) QZAPIPrintResChar("Change Diary:", *changeDiary);
    });
  });
}

QZ_EXPORT int QZGetMultipleVUIs(QZControlStruct *control, const char *schema,
                                const QZInternalIdList *wantList, QZTimestamp changedSince,
                                QZBooleanList *existList, QZInternalIdList *vuiIdList,
                                QZNameList *vuiNameList, QZLocaleList *localeList,
                                QZUnsignedIntList *vuiTypeList, QZPropListList *dPropListList,
                                QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                QZTextStringList *changeDiaryList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    auto clear = [](auto *list, auto member) {
      if (list != nullptr) list->numItems = 0, list->*member = nullptr;
    };
    clear(existList, &QZBooleanList::booleanList);
    clear(vuiIdList, &QZInternalIdList::internalIdList);
    clear(vuiNameList, &QZNameList::nameList);
    clear(localeList, &QZLocaleList::localeList);
    clear(vuiTypeList, &QZUnsignedIntList::unsignedIntList);
    clear(dPropListList, &QZPropListList::propListList);
    clear(helpTextList, &QZTextStringList::textStringList);
    clear(timestampList, &QZTimestampList::timestampList);
    clear(ownerList, &QZAccessNameList::accessNameList);
    clear(lastChangedList, &QZAccessNameList::accessNameList);
    clear(changeDiaryList, &QZTextStringList::textStringList);
    CallFrame f(CallId::QZGetMultipleVUIs, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogGetMultipleVUIs(schema, wantList, changedSince);
    QzGetMultipleVUIs12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (schema == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NAME_MISSING, "");
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.schema = const_cast<char *>(schema);
    request.wantList = qz::calls::WireInternalIds(wantList);
    request.changedSince = changedSince;
    request.mask = qz::calls::MaskOf({{vuiIdList != nullptr, 0x1},
                                      {vuiNameList != nullptr, 0x2},
                                      {localeList != nullptr, 0x4},
                                      {vuiTypeList != nullptr, 0x8},
                                      {dPropListList != nullptr, 0x10},
                                      {helpTextList != nullptr, 0x20},
                                      {timestampList != nullptr, 0x40},
                                      {ownerList != nullptr, 0x80},
                                      {lastChangedList != nullptr, 0x100},
                                      {changeDiaryList != nullptr, 0x200},
                                      {existList != nullptr, 0x400}});
    auto *reply = f.Call<QzGetMultipleVUIs12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeList(&reply->existList.QzBooleanList_len, &reply->existList.QzBooleanList_val, existList,
             &QZBooleanList::booleanList);
    TakeList(&reply->gotList.QzInternalIdList_len, &reply->gotList.QzInternalIdList_val, vuiIdList,
             &QZInternalIdList::internalIdList);
    TakeList(&reply->nameList.QzNameList8_len, &reply->nameList.QzNameList8_val, vuiNameList,
             &QZNameList::nameList);
    TakeList(&reply->localeList.QzLocaleList12_len, &reply->localeList.QzLocaleList12_val, localeList,
             &QZLocaleList::localeList);
    TakeList(&reply->vuiTypeList.QzUnsignedIntList_len, &reply->vuiTypeList.QzUnsignedIntList_val,
             vuiTypeList, &QZUnsignedIntList::unsignedIntList);
    if (dPropListList != nullptr &&
        qz::calls::ApiPropListList(reply->dPropListList, dPropListList) != 0) {
      AddNoMemory(status);
    }
    qz::calls::TakeTextList(&reply->helpTextList, helpTextList, status);
    TakeList(&reply->timestampList.QzTimestampList_len, &reply->timestampList.QzTimestampList_val,
             timestampList, &QZTimestampList::timestampList);
    TakeList(&reply->ownerList.QzAccessNameList_len, &reply->ownerList.QzAccessNameList_val, ownerList,
             &QZAccessNameList::accessNameList);
    TakeList(&reply->lastChangedList.QzAccessNameList_len, &reply->lastChangedList.QzAccessNameList_val,
             lastChangedList, &QZAccessNameList::accessNameList);
    qz::calls::TakeTextList(&reply->changeDiaryList, changeDiaryList, status);
    f.Finish(reply->control, &reply->status);
    return f.End(existList != nullptr, [&] {
      auto has = [](const auto *list, uint32_t i) { return list != nullptr && i < list->numItems; };
      std::string id;
      qz::calls::PrintMultipleObjects(
          "VUI Id:", existList,
          [&](uint32_t i) -> const char * {
            if (!has(vuiIdList, i)) return nullptr;
            id = std::to_string(vuiIdList->internalIdList[i]);
            return id.c_str();
          },
          [&](uint32_t i) {
            QZAPIPrintResChar("VUI Name:", has(vuiNameList, i) ? vuiNameList->nameList[i] : "???");
            if (has(vuiTypeList, i)) QZAPIPrintResLong("VUI Type:", static_cast<QZLong32>(vuiTypeList->unsignedIntList[i]));
            if (has(localeList, i)) QZAPIPrintResChar("   Locale:", localeList->localeList[i]);
            if (has(helpTextList, i)) QZAPIPrintResChar("   Help Text:", helpTextList->textStringList[i]);
            if (has(timestampList, i)) QZAPIPrintResQZTimestamp("   Last Update Time:", timestampList->timestampList[i]);
            if (has(ownerList, i)) QZAPIPrintResChar("   Owner:", ownerList->accessNameList[i]);
            if (has(lastChangedList, i)) QZAPIPrintResChar("   Last Changed:", lastChangedList->accessNameList[i]);
            if (has(changeDiaryList, i)) QZAPIPrintResChar("   Change Diary:", changeDiaryList->textStringList[i]);
            if (has(dPropListList, i)) QZAPIPrintResQZPropList("   ", &dPropListList->propListList[i]);
          });
    });
  });
}

QZ_EXPORT int QZSetVUI(QZControlStruct *control, const char *schema, QZInternalId vuiId, const char *vuiName,
                       const char *locale, const QZULong32 *vuiType, const QZPropList *dPropList,
                       const char *helpText, const char *owner, const char *changeDiary,
                       QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSetVUI, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (qz::calls::NothingToChange(f, schema, nullptr,
                                   {vuiName, locale, vuiType, dPropList, helpText, owner, changeDiary})) {
      return f.Result();
    }
    if (!ValidViewTexts(f, vuiName, locale, dPropList, owner)) return f.Result();
    if (f.Recording()) LogSetVUI(schema, vuiId, vuiName, locale, vuiType, dPropList, helpText, owner, changeDiary);
    QzSetVUI12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::calls::WireForms forms;
    request.schema = const_cast<char *>(schema);
    request.vuiId = vuiId;
    request.mask = qz::calls::MaskOf({{vuiName != nullptr, 0x1},
                                      {dPropList != nullptr, 0x2},
                                      {helpText != nullptr, 0x4},
                                      {owner != nullptr, 0x8},
                                      {changeDiary != nullptr, 0x10},
                                      {locale != nullptr, 0x20},
                                      {vuiType != nullptr, 0x40}});
    request.vuiName = TextOrEmpty(vuiName);
    request.locale = TextOrEmpty(locale);
    request.vuiType = vuiType != nullptr ? *vuiType : 0;
    if (!forms.PropList(dPropList, &request.dPropList)) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZCreateVUI(QZControlStruct *control, const char *schema, QZInternalId *vuiId,
                          const char *vuiName, const char *locale, QZULong32 vuiType,
                          const QZPropList *dPropList, const char *helpText, const char *owner,
                          const char *changeDiary, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZCreateVUI, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (vuiId == nullptr) {
      return f.Return(QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_VUI_ID_MISSING, nullptr));
    }
    if (!ValidViewTexts(f, vuiName, locale, dPropList, owner)) return f.Result();
    if (f.Recording()) LogCreateVUI(schema, vuiId, vuiName, locale, vuiType, dPropList, helpText, owner, changeDiary);
    QzCreateVUI12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    qz::calls::WireForms forms;
    request.schema = const_cast<char *>(schema);
    request.vuiId = *vuiId;
    request.vuiName = TextOrEmpty(vuiName);
    request.locale = TextOrEmpty(locale);
    request.vuiType = vuiType;
    if (!forms.PropList(dPropList, &request.dPropList)) {
      AddNoMemory(status);
      return f.Stop(QZ_RETURN_ERROR);
    }
    request.helpText = TextOrEmpty(helpText);
    request.owner = TextOrEmpty(owner);
    request.changeDiary = TextOrEmpty(changeDiary);
    auto *reply = f.Call<QzCreateVUI12Out>(&request);
    if (reply == nullptr) return f.End();
    *vuiId = reply->vuiId;
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZInternalId("VUI Id:", *vuiId); });
  });
}

QZ_EXPORT int QZDeleteVUI(QZControlStruct *control, const char *schema, QZInternalId vuiId,
                          QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZDeleteVUI, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlAndName(control, schema, 0, status))) return f.Result();
    if (f.Recording()) LogDeleteVUI(schema, vuiId);
    QzDeleteVUI12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(schema);
    request.vuiId = vuiId;
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

QZ_EXPORT int QZGetListVUI(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                           QZInternalIdList *idList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (idList != nullptr) idList->numItems = 0;
    CallFrame f(CallId::QZGetListVUI, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    if (!f.Check(ValidateQZControlNameGetList(control, schema, idList == nullptr, status))) return f.Result();
    if (f.Recording()) LogGetListVUI(schema, changedSince);
    QzGetListByName12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = TextOrEmpty(schema);
    request.changedSince = changedSince;
    auto *reply = f.Call<QzGetListId12Out>(&request);
    if (reply == nullptr) return f.End();
    TakeList(&reply->idList.QzInternalIdList_len, &reply->idList.QzInternalIdList_val, idList,
             &QZInternalIdList::internalIdList);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZInternalIdList("VUI Id List:", "   ", idList); });
  });
}
