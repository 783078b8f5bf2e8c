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
  int returnCode = frame.InputRefused() ? QZ_RETURN_ERROR : QZExecuteProcessForActiveLink(
      frame.Control(), name.Pass(), index.Pass(), type.Pass(), field.Pass(), time.Pass(), keywords.Pass(),
      parameters.Pass(), wait ? returned.Pass() : nullptr, wait ? output.Pass() : nullptr, nullptr, frame.Status());
  jobject result = frame.Result(returnCode, 13,
                                [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

QZ_WRAPPER_UNUSED(QZGetActiveLink, Form, Out<uint32_t>, Out<QZWorkflowConnectStruct>, Out<QZInternalIdList>,
                  Out<uint32_t>, Out<uint32_t>, Out<uint32_t>, Out<uint32_t>, Out<QZQualifierStruct>,
                  Out<QZActiveLinkActionList>, Out<QZActiveLinkActionList>, Out<Text>, Out<int32_t>, Out<AccessName>,
                  Out<AccessName>, Out<Text>, Out<QZPropList>, Out<uint32_t>, Out<ObjectName>)
QZ_WRAPPER_MASKED(QZSetActiveLink, Form, Masked<In<ObjectName>, 0x1>, Masked<IntRef, 0x100>,
                  Masked<In<QZWorkflowConnectStruct>, 0x200>, Masked<In<QZInternalIdList>, 0x2>,
                  Masked<IntRef, 0x400>, Masked<IntRef, 0x800>, Masked<IntRef, 0x1000>, Masked<IntRef, 0x2000>,
                  Masked<In<QZQualifierStruct>, 0x4000>, Masked<In<QZActiveLinkActionList>, 0x8000>,
                  Masked<In<QZActiveLinkActionList>, 0x10000>, Masked<In<Text>, 0x4>, Masked<AccessNameParam, 0x8>,
                  Masked<In<Text>, 0x10>, Masked<In<QZPropList>, 0x80>, Masked<IntRef, 0x20000>,
                  Masked<In<ObjectName>, 0x40000>)
QZ_WRAPPER(QZCreateActiveLink, Form, UInt, In<QZWorkflowConnectStruct>, In<QZInternalIdList>, UInt, IntRef, IntRef,
           UInt, In<QZQualifierStruct>, In<QZActiveLinkActionList>, In<QZActiveLinkActionList>, In<Text>,
           AccessNameParam, In<Text>, In<QZPropList>, UInt, In<ObjectName>)
QZ_WRAPPER(QZGetMultipleActiveLinks, In<int32_t>, In<QZNameList>, Out<QZBooleanList>, Out<QZNameList>,
           Out<QZUnsignedIntList>, Out<QZWorkflowConnectList>, Out<QZInternalIdListList>, Out<QZUnsignedIntList>,
           Out<QZInternalIdList>, Out<QZInternalIdList>, Out<QZUnsignedIntList>, Out<QZQualifierList>,
           Out<QZActiveLinkActionListList>, Out<QZActiveLinkActionListList>, Out<QZTextStringList>,
           Out<QZTimestampList>, Out<QZAccessNameList>, Out<QZAccessNameList>, Out<QZTextStringList>,
           Out<QZPropListList>, Out<QZUnsignedIntList>, Out<QZNameList>)

QZJNI_END
