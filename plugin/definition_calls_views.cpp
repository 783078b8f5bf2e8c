/*
 * The view calls of a form through the host's service routines: get, set,
 * create, delete, list and get-multiple.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "definition_shape.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_views.h"
#include "wire/wire_defs.h"

using namespace qzi;

static_assert(sizeof(QZLocaleType) == sizeof(QzLocaleType12), "locale layout");

namespace {



}  // namespace

extern "C" QZI_EXPORT int QZIGetVUI(QZIControlStruct *control, const char *schema, QZInternalId vuiId, char *vuiName,
                                    char *locale, QZULong32 *vuiType, QZPropList *dPropList, char **helpText,
                                    QZTimestamp *timestamp, char *owner, char *lastChanged, char **changeDiary,
                                    QZStatusList *status) {
  Clear(dPropList);
  if (helpText != nullptr) *helpText = nullptr;
  if (changeDiary != nullptr) *changeDiary = nullptr;
  if (owner != nullptr) owner[0] = '\0';
  if (lastChanged != nullptr) lastChanged[0] = '\0';
  Frame f(CallId::QZIGetVUI, status);
  if (!f.Open(true)) return f.Result();
  QzGetVUI12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schema = TextOrEmpty(schema);
  request.vuiId = vuiId;
  request.mask = MaskOf(kGetVuiMask, {dPropList, helpText, changeDiary, owner, lastChanged});
  QzGetVUI12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetVUI12Out)) return f.Result();
  if (vuiName != nullptr) TakeName(vuiName, sizeof(QZNameType), reply.vuiName, sizeof reply.vuiName);
  if (locale != nullptr) TakeName(locale, sizeof(QZLocaleType), reply.locale, sizeof reply.locale);
  if (vuiType != nullptr) *vuiType = reply.vuiType;
  if (timestamp != nullptr) *timestamp = reply.timestamp;
  if (owner != nullptr) TakeName(owner, sizeof(QZAccessNameType), reply.owner, sizeof reply.owner);
  if (lastChanged != nullptr) TakeName(lastChanged, sizeof(QZAccessNameType), reply.lastChanged, sizeof reply.lastChanged);
  int rc = 0;
  if (dPropList != nullptr) rc |= TakeProps(&reply.dPropList, dPropList);
  rc |= TakeText(reply.helpText_len, &reply.helpText_val, helpText);
  rc |= TakeText(reply.changeDiary_len, &reply.changeDiary_val, changeDiary);
  ReleaseReply(xdr_QzGetVUI12Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZISetVUI(QZIControlStruct *control, const char *schema, QZInternalId vuiId,
                                    const char *vuiName, const char *locale, const QZULong32 *vuiType,
                                    const QZPropList *dPropList, const char *helpText, const char *owner,
                                    const char *changeDiary, QZStatusList *status) {
  Frame f(CallId::QZISetVUI, status);
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  *status = QZStatusList{};
  const uint32_t mask = MaskOf(kSetVuiMask, {vuiName, dPropList, helpText, owner, changeDiary, locale, vuiType});
  if (mask == 0) return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, nullptr);
  if (!f.Open(false)) return f.Result();
  QzSetVUI12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = TextOrEmpty(schema);
  request.vuiId = vuiId;
  request.vuiName = TextOrEmpty(vuiName);
  request.locale = TextOrEmpty(locale);
  request.vuiType = vuiType != nullptr ? *vuiType : 0;
  request.mask = mask;
  if (!copies.Props(dPropList, &request.dPropList)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.helpText = TextOrEmpty(helpText);
  request.owner = TextOrEmpty(owner);
  request.changeDiary = TextOrEmpty(changeDiary);
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZICreateVUI(QZIControlStruct *control, const char *schema, QZInternalId *vuiId,
                                       const char *vuiName, const char *locale, QZULong32 vuiType,
                                       const QZPropList *dPropList, const char *helpText, const char *owner,
                                       const char *changeDiary, QZStatusList *status) {
  Frame f(CallId::QZICreateVUI, status);
  if (!f.Open(true)) return f.Result();
  if (vuiId == nullptr) return f.Error(QZ_MSG_VUI_ID_MISSING, nullptr);
  QzCreateVUI12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = TextOrEmpty(schema);
  request.vuiId = *vuiId;
  request.vuiName = TextOrEmpty(vuiName);
  request.locale = TextOrEmpty(locale);
  request.vuiType = vuiType;
  if (!copies.Props(dPropList, &request.dPropList)) return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  request.helpText = TextOrEmpty(helpText);
  request.owner = TextOrEmpty(owner);
  request.changeDiary = TextOrEmpty(changeDiary);
  if (!f.Permitted()) return f.Result();
  QzCreateVUI12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzCreateVUI12Out)) return f.Result();
  *vuiId = reply.vuiId;
  ReleaseReply(xdr_QzCreateVUI12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIDeleteVUI(QZIControlStruct *control, const char *schema, QZInternalId vuiId,
                                       QZStatusList *status) {
  Frame f(CallId::QZIDeleteVUI, status);
  if (!f.Open(true)) return f.Result();
  QzDeleteVUI12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(schema);
  request.vuiId = vuiId;
  return ServeChange(f, control, &request);
}

extern "C" QZI_EXPORT int QZIGetListVUI(QZIControlStruct *control, const char *schema, QZTimestamp changedSince,
                                        QZInternalIdList *idList, QZStatusList *status) {
  if (idList != nullptr) idList->numItems = 0;
  Frame f(CallId::QZIGetListVUI, status);
  if (!f.Open(true)) return f.Result();
  if (idList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListByName12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.name = TextOrEmpty(schema);
  request.changedSince = changedSince;
  QzGetListId12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListId12Out)) return f.Result();
  MoveSame(&reply.idList, idList);
  ReleaseReply(xdr_QzGetListId12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetMultipleVUIs(QZIControlStruct *control, const char *schema,
                                             const QZInternalIdList *wantList, QZTimestamp changedSince,
                                             QZBooleanList *existList, QZInternalIdList *gotList,
                                             QZNameList *nameList, QZLocaleList *localeList,
                                             QZUnsignedIntList *vuiTypeList, QZPropListList *dPropListList,
                                             QZTextStringList *helpTextList, QZTimestampList *timestampList,
                                             QZAccessNameList *ownerList, QZAccessNameList *lastChangedList,
                                             QZTextStringList *changeDiaryList, QZStatusList *status) {
  Clear(existList);
  Clear(gotList);
  Clear(nameList);
  Clear(localeList);
  Clear(vuiTypeList);
  Clear(dPropListList);
  Clear(helpTextList);
  Clear(timestampList);
  Clear(ownerList);
  Clear(lastChangedList);
  Clear(changeDiaryList);
  Frame f(CallId::QZIGetMultipleVUIs, status);
  if (!f.Open(true)) return f.Result();
  if (schema == nullptr) return f.Error(QZ_MSG_NAME_MISSING, nullptr);
  QzGetMultipleVUIs12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  RequestCopies copies;
  request.schema = const_cast<char *>(schema);
  if (!copies.List(wantList, &request.wantList, CopyQZInternalIdList, FreeQZInternalIdList)) {
    return f.Error(QZ_MSG_NO_MEMORY, nullptr);
  }
  request.changedSince = changedSince;
  request.mask = MaskOf(kGetMultipleVuisMask, {gotList, nameList, localeList, vuiTypeList, dPropListList, helpTextList,
                                               timestampList, ownerList, lastChangedList, changeDiaryList, existList});
  QzGetMultipleVUIs12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleVUIs12Out)) return f.Result();
  MoveSame(&reply.existList, existList);
  MoveSame(&reply.gotList, gotList);
  MoveSame(&reply.nameList, nameList);
  MoveSame(&reply.localeList, localeList);
  MoveSame(&reply.vuiTypeList, vuiTypeList);
  MoveSame(&reply.timestampList, timestampList);
  MoveSame(&reply.ownerList, ownerList);
  MoveSame(&reply.lastChangedList, lastChangedList);
  int rc = 0;
  if (dPropListList != nullptr) rc |= TakePropsList(&reply.dPropListList, dPropListList);
  if (helpTextList != nullptr) rc |= TakeTextList(&reply.helpTextList, helpTextList);
  if (changeDiaryList != nullptr) rc |= TakeTextList(&reply.changeDiaryList, changeDiaryList);
  ReleaseReply(xdr_QzGetMultipleVUIs12Out, &reply);
  if (rc != 0) f.Error(QZ_COPY_NO_MEMORY, nullptr);
  return f.Highest();
}
