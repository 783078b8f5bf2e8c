/*
 * Currency ratio sets and the two-digit-year cutoff: the sets fetched from
 * the server as texts, one ratio looked up in such a text without
 * contacting the server, and the server's cutoff year read through the
 * server-information call.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/actlink_calls.h"
#include "calls/call_frame.h"
#include "calls/get_multiple.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/remote/remote_call.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "wire/wire_records.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

using namespace qz::calls;

namespace {

constexpr QZULong32 kInfoTwoDigitYearCutoff = 182;

/* The reply's counted texts as new terminated texts of the caller's list
 * (a peer may count the texts without their terminator): 0 or 154, the
 * list left empty on failure. */
int TakeTexts(const QzTextStringList &wire, QZTextStringList *out) {
  *out = QZTextStringList{};
  const uint32_t n = wire.QzTextStringList_len;
  if (n == 0 || wire.QzTextStringList_val == nullptr) return 0;
  auto **texts = static_cast<char **>(qz::Calloc(n, sizeof(char *)));
  if (texts == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < n; ++i) {
    const QzTextString &t = wire.QzTextStringList_val[i];
    const size_t len = t.QzTextString_val != nullptr ? strnlen(t.QzTextString_val, t.QzTextString_len) : 0;
    texts[i] = static_cast<char *>(std::malloc(len + 1));
    if (texts[i] == nullptr) {
      for (uint32_t j = 0; j < i; ++j) std::free(texts[j]);
      std::free(texts);
      return QZ_MSG_NO_MEMORY;
    }
    if (len != 0) std::memcpy(texts[i], t.QzTextString_val, len);
    texts[i][len] = '\0';
  }
  out->numItems = n;
  out->textStringList = texts;
  return 0;
}

}  // namespace

namespace {

using RatioSetsReply = QzGetMultipleCurrencyRatioSets12Out;

/* The one output of QZGetMultipleCurrencyRatioSets. */
const MultipleOutput<RatioSetsReply> kRatioSetOutputs[] = {
    QZ_MULTI_ROW(RatioSetsReply, 0, QZTextStringList, textStringList,
                 if (int rc = TakeTexts(reply->currencyRatiosList, out))
                     QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr),
                 QZAPIPrintResChar("   Ratio Set:", item)),
};

}  // namespace

QZ_EXPORT int QZGetMultipleCurrencyRatioSets(QZControlStruct *control, const QZTimestampList *ratioTimestamps,
                                             QZTextStringList *currencyRatioSets, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    void *const outs[] = {currencyRatioSets};
    const OutputTable outputs(kRatioSetOutputs, outs);
    outputs.Clear();
    CallFrame f(CallId::QZGetMultipleCurrencyRatioSets, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogGetMultipleCurrencyRatioSets(ratioTimestamps);
    QzGetMultipleCurrencyRatioSets12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    if (ratioTimestamps != nullptr && ratioTimestamps->numItems != 0) {
      request.ratioTimestamps.QzTimestampList_len = ratioTimestamps->numItems;
      request.ratioTimestamps.QzTimestampList_val = ratioTimestamps->timestampList;
    }
    auto *reply = f.Call<RatioSetsReply>(&request);
    if (reply == nullptr) return f.End();
    outputs.Take(reply, status);
    f.Finish(reply->control, &reply->status);
    return f.End(currencyRatioSets != nullptr, [&] {
      QZAPIPrint("Currency Ratio Sets : %u\n", currencyRatioSets->numItems);
      for (QZULong32 i = 0; i < currencyRatioSets->numItems; ++i) outputs.Print(i);
    });
  });
}

QZ_EXPORT int QZGetCurrencyRatio(QZControlStruct *control, const char *currencyRatioSet,
                                 const char *fromCurrencyCode, const char *toCurrencyCode,
                                 QZValueStruct *ratioValue, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (ratioValue != nullptr) ratioValue->dataType = QZ_DATA_TYPE_NULL;
    CallFrame f(BorrowerId::QZGetCurrencyRatio, control, status);
    if (!f.Start()) return f.Result();
    if (ratioValue == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_REQUIRED_POINTER_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    const bool recording = f.Recording();
    if (recording) LogGetCurrencyRatio(currencyRatioSet, fromCurrencyCode, toCurrencyCode);
    int rc = LookUpCurrencyRatio(currencyRatioSet, fromCurrencyCode, toCurrencyCode, ratioValue);
    if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
    f.SetResult(FirstStatusType(status));
    return f.End(true, [&] { QZAPIPrintResQZValueStruct("Ratio Value: ", ratioValue); });
  });
}

QZ_EXPORT int GetTwoDigitYearCutoff(QZControlStruct *control, int *cutoff, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    qz::session::SessionUse use(control);
    if (status == nullptr) return QZ_RETURN_BAD_STATUS;
    FreeQZStatusList(status, 0);
    SessionControlBlock *session = GetCallSessionPtr(control, status);
    if (session == nullptr) return QZ_RETURN_FATAL;
    if (cutoff == nullptr) {
      return QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
    }
    int rc = ValidateQZControlStruct(control, status);
    if (rc > QZ_RETURN_WARNING) return rc;
    QZULong32 item = kInfoTwoDigitYearCutoff;
    QZServerInfoRequestList ask = {1, &item};
    QZServerInfoList info = {0, nullptr};
    rc = QZGetServerInfo(control, &ask, &info, status);
    if (rc <= QZ_RETURN_WARNING && info.numItems == 1 && info.serverInfoList[0].operation == item &&
        info.serverInfoList[0].value.dataType == QZ_DATA_TYPE_INTEGER) {
      *cutoff = static_cast<int>(info.serverInfoList[0].value.u.intVal);
      FreeQZServerInfoList(&info, QZ_FALSE);
      return 0;
    }
    FreeQZServerInfoList(&info, QZ_FALSE);
    return rc;
  });
}
