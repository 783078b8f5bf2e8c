/*
 * The wrappers of the active-link calls, and of the two calls that run an
 * active link's SQL and process actions on the server. Those two give the
 * call some output places only on request: the number of matches when its
 * element holds 1; the return status and the process output (the server
 * then waits for the process) when the status element holds 1.
 */
#include "definition_frame.h"

QZJNI_BEGIN

namespace {

/* The number of matches: a place for the call only when asked for with 1;
 * otherwise the element comes back as it was. */
struct MatchCount : InOut<uint32_t> {
  uint32_t *Pass() { return local == 1 ? &local : nullptr; }
};

}  // namespace

QZ_WRAPPER(QZDeleteActiveLink, Form, UInt)
/* A null form name passes the empty name, sent as no form. */
QZ_WRAPPER(QZGetListActiveLink, Form, In<int32_t>, In<QZPropList>, Out<QZNameList>)
QZ_WRAPPER(QZGetListSQLForActiveLink, Form, UInt, In<int32_t>, In<int32_t>, In<QZFieldValueList>,
           In<QZFieldValueList>, UInt, Out<QZValueListList>, MatchCount, Out<Text>)

/* Element 9 (return status) holding 1 asks the server to wait: the call
 * then gets places for the status and the process output (elements 9 and
 * 10); otherwise both elements come back as they were. The returned
 * command (element 11) never gets a place and comes back as it was. */
jobject APIQZExecuteProcessForActiveLink(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  std::tuple<Form, UInt, In<int32_t>, UInt, In<int32_t>, In<QZFieldValueList>, In<QZFieldValueList>,
             InOut<int32_t>, InOut<Text>, In<Text>>
      params;
  ReadParams(frame, params);
  auto &[name, index, type, field, time, keywords, parameters, returned, output, command] = params;
  bool wait = returned.local == 1;
  if (wait) {
    output.Release();
  }
  int returnCode = QZExecuteProcessForActiveLink(
      frame.Control(), name.Pass(), index.Pass(), type.Pass(), field.Pass(), time.Pass(), keywords.Pass(),
      parameters.Pass(), wait ? returned.Pass() : nullptr, wait ? output.Pass() : nullptr, nullptr, frame.Status());
  jobject result = frame.Result(returnCode, 13,
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

QZJNI_END
