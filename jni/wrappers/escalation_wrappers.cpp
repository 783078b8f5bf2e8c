/*
 * The wrappers of the escalation calls.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER(QZDeleteEscalation, Form, UInt)
/* A null form name passes the empty name, sent as no form. */
QZ_WRAPPER(QZGetListEscalation, Form, In<int32_t>, In<QZPropList>, Out<QZNameList>)

QZ_WRAPPER_UNUSED(QZGetEscalation, Form, Out<QZEscalationTmStruct>, Out<QZWorkflowConnectStruct>, Out<uint32_t>,
                  Out<QZQualifierStruct>, Out<QZFilterActionList>, Out<QZFilterActionList>, Out<Text>, Out<int32_t>,
                  Out<AccessName>, Out<AccessName>, Out<Text>, Out<QZPropList>)
QZ_WRAPPER_MASKED(QZSetEscalation, Form, Masked<In<ObjectName>, 0x1>, Masked<In<QZEscalationTmStruct>, 0x100>,
                  Masked<In<QZWorkflowConnectStruct>, 0x200>, Masked<IntRef, 0x400>,
                  Masked<In<QZQualifierStruct>, 0x800>, Masked<In<QZFilterActionList>, 0x1000>,
                  Masked<In<QZFilterActionList>, 0x2000>, Masked<In<Text>, 0x4>, Masked<AccessNameParam, 0x8>,
                  Masked<In<Text>, 0x10>, Masked<In<QZPropList>, 0x80>)
QZ_WRAPPER(QZCreateEscalation, Form, In<QZEscalationTmStruct>, In<QZWorkflowConnectStruct>, UInt,
           In<QZQualifierStruct>, In<QZFilterActionList>, In<QZFilterActionList>, In<Text>, AccessNameParam, In<Text>,
           In<QZPropList>)
QZ_WRAPPER(QZGetMultipleEscalations, In<int32_t>, In<QZNameList>, Out<QZBooleanList>, Out<QZNameList>,
           Out<QZEscalationTmList>, Out<QZWorkflowConnectList>, Out<QZUnsignedIntList>, Out<QZQualifierList>,
           Out<QZFilterActionListList>, Out<QZFilterActionListList>, Out<QZTextStringList>, Out<QZTimestampList>,
           Out<QZAccessNameList>, Out<QZAccessNameList>, Out<QZTextStringList>, Out<QZPropListList>)

QZJNI_END
