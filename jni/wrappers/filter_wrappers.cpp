/*
 * The wrappers of the filter calls.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER(QZDeleteFilter, Form, UInt)
/* A null form name passes the empty name, sent as no form. */
QZ_WRAPPER(QZGetListFilter, Form, In<int32_t>, In<QZPropList>, Out<QZNameList>)

QZ_WRAPPER_UNUSED(QZGetFilter, Form, Out<uint32_t>, Out<QZWorkflowConnectStruct>, Out<uint32_t>, Out<uint32_t>,
                  Out<QZQualifierStruct>, Out<QZFilterActionList>, Out<QZFilterActionList>, Out<Text>, Out<int32_t>,
                  Out<AccessName>, Out<AccessName>, Out<Text>, Out<QZPropList>, Out<uint32_t>, Out<ObjectName>)
QZ_WRAPPER_MASKED(QZSetFilter, Form, Masked<In<ObjectName>, 0x1>, Masked<IntRef, 0x100>,
                  Masked<In<QZWorkflowConnectStruct>, 0x200>, Masked<IntRef, 0x400>, Masked<IntRef, 0x800>,
                  Masked<In<QZQualifierStruct>, 0x1000>, Masked<In<QZFilterActionList>, 0x2000>,
                  Masked<In<QZFilterActionList>, 0x4000>, Masked<In<Text>, 0x4>, Masked<AccessNameParam, 0x8>,
                  Masked<In<Text>, 0x10>, Masked<In<QZPropList>, 0x80>, Masked<IntRef, 0x8000>,
                  Masked<In<ObjectName>, 0x10000>)
QZ_WRAPPER(QZCreateFilter, Form, UInt, In<QZWorkflowConnectStruct>, UInt, UInt, In<QZQualifierStruct>,
           In<QZFilterActionList>, In<QZFilterActionList>, In<Text>, AccessNameParam, In<Text>, In<QZPropList>, UInt,
           In<ObjectName>)
QZ_WRAPPER(QZGetMultipleFilters, In<int32_t>, In<QZNameList>, Out<QZBooleanList>, Out<QZNameList>,
           Out<QZUnsignedIntList>, Out<QZWorkflowConnectList>, Out<QZUnsignedIntList>, Out<QZUnsignedIntList>,
           Out<QZQualifierList>, Out<QZFilterActionListList>, Out<QZFilterActionListList>, Out<QZTextStringList>,
           Out<QZTimestampList>, Out<QZAccessNameList>, Out<QZAccessNameList>, Out<QZTextStringList>,
           Out<QZPropListList>, Out<QZUnsignedIntList>, Out<QZNameList>)

QZJNI_END
