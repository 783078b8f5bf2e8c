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
#include "calls/get_multiple.h"
#include "wire/menu_bridge.h"
#include "wire/value_bridge.h"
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
using qz::wire::TakeList;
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

namespace {

using VuisReply = QzGetMultipleVUIs12Out;

/* Outputs of QZGetMultipleVUIs, in the order of its result log (the id and
 * the name head each item; the name is printed by the call). */
const qz::calls::MultipleOutput<VuisReply> kVuiOutputs[] = {
    QZ_MULTI_MOVE(VuisReply, 0x400, existList, QZBooleanList, booleanList, (void)0),
    QZ_MULTI_MOVE(VuisReply, 0x1, gotList, QZInternalIdList, internalIdList, (void)0),
    QZ_MULTI_MOVE(VuisReply, 0x2, nameList, QZNameList, nameList, (void)0),
    QZ_MULTI_MOVE(VuisReply, 0x8, vuiTypeList, QZUnsignedIntList, unsignedIntList,
                  QZAPIPrintResLong("VUI Type:", static_cast<QZLong32>(item))),
    QZ_MULTI_MOVE(VuisReply, 0x4, localeList, QZLocaleList, localeList, QZAPIPrintResChar("   Locale:", item)),
    QZ_MULTI_TEXTS(VuisReply, 0x20, helpTextList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Help Text:", item)),
    QZ_MULTI_MOVE(VuisReply, 0x40, timestampList, QZTimestampList, timestampList,
                  QZAPIPrintResQZTimestamp("   Last Update Time:", item)),
    QZ_MULTI_MOVE(VuisReply, 0x80, ownerList, QZAccessNameList, accessNameList, QZAPIPrintResChar("   Owner:", item)),
    QZ_MULTI_MOVE(VuisReply, 0x100, lastChangedList, QZAccessNameList, accessNameList,
                  QZAPIPrintResChar("   Last Changed:", item)),
    QZ_MULTI_TEXTS(VuisReply, 0x200, changeDiaryList, QZTextStringList, textStringList,
                   QZAPIPrintResChar("   Change Diary:", item)),
    QZ_MULTI_ROW(VuisReply, 0x10, QZPropListList, propListList,
                 if (qz::calls::ApiPropListList(reply->dPropListList, out) != 0) AddNoMemory(status),
                 QZAPIPrintResQZPropList("   ", &item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleVUIs(QZControlStruct *control, const char *schema,
                                const QZInternalIdList *wantList, QZTimestamp changedSince,
                                QZBooleanList *existList, QZInternalIdList *vuiIdList,
                                QZNameList *vuiNameList, QZLocaleList *localeList,
                                QZUnsignedIntList *vuiTypeList, QZPropListList *dPropListList,
                                QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                QZTextStringList *changeDiaryList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {existList,    vuiIdList,     vuiNameList, vuiTypeList,     localeList,      helpTextList,
                          timestampList, ownerList, lastChangedList, changeDiaryList, dPropListList};
    const qz::calls::OutputTable outputs(kVuiOutputs, outs);
    outputs.Clear();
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
    request.wantList = qz::wire::WireInternalIds(wantList);
    request.changedSince = changedSince;
    request.mask = outputs.Mask();
    auto *reply = f.Call<VuisReply>(&request);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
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
            outputs.Print(i);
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
    qz::wire::TakeList(&reply->idList.QzInternalIdList_len, &reply->idList.QzInternalIdList_val, idList,
             &QZInternalIdList::internalIdList);
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZInternalIdList("VUI Id List:", "   ", idList); });
  });
}
