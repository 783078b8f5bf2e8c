/*
 * QZSignal: sends the caller's signals to the server. The request shares
 * the caller's signal array (types and arguments go unchanged); the call
 * ends through the wrap-up, so its result record holds no results.
 */
#include <cstddef>

#include "calls/call_frame.h"
#include "qzapi_calls.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "wire/wire_records.h"

using namespace qz::calls;

static_assert(sizeof(QZSignalStruct) == sizeof(QzSignalStruct9) &&
                  offsetof(QZSignalStruct, sigArgument) == offsetof(QzSignalStruct9, sigArgument),
              "a caller's signal array goes out as the wire's");

QZ_EXPORT int QZSignal(QZControlStruct *control, const QZSignalList *signalList,
                       QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(CallId::QZSignal, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (!f.Check(ValidateQZSignalList(signalList, status))) return f.Result();
    if (f.Recording()) LogSignal(signalList);
    QzSignal12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.signalList.QzSignalList9_len = signalList->numItems;
    request.signalList.QzSignalList9_val =
        reinterpret_cast<QzSignalStruct9 *>(signalList->signalList);
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}
