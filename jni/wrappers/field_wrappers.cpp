/*
 * The wrappers of the field calls. The change of a field takes element 2
 * as its change mask: each attribute reaches the call only when its bit is
 * set.
 */
#include "definition_frame.h"

QZJNI_BEGIN

namespace {

/* The list of a form's fields takes the changed-since time before the
 * field type in its elements. */
int GetListFieldInElementOrder(QZControlStruct *control, const char *schema, QZTimestamp changedSince,
                               QZULong32 fieldType, QZInternalIdList *idList, QZStatusList *status) {
  return QZGetListField(control, schema, fieldType, changedSince, idList, status);
}

}  // namespace

QZ_WRAPPER_UNUSED(QZGetField, Form, UInt, Out<ObjectName>, Out<QZFieldMappingStruct>, Out<uint32_t>, Out<uint32_t>,
                  Out<uint32_t>, Out<uint32_t>, Out<QZValueStruct>, Out<QZPermissionList>, Out<QZFieldLimitStruct>,
                  Out<QZDisplayInstanceList>, Out<Text>, Out<int32_t>, Out<AccessName>, Out<AccessName>, Out<Text>)
QZ_WRAPPER_MASKED(QZSetField, Form, UInt, Masked<In<ObjectName>, 0x1>, Masked<In<QZFieldMappingStruct>, 0x100>,
                  Masked<IntRef, 0x400>, Masked<IntRef, 0x800>, Masked<IntRef, 0x1000>,
                  Masked<In<QZValueStruct>, 0x2000>, Masked<In<QZPermissionList>, 0x2>,
                  Masked<In<QZFieldLimitStruct>, 0x4000>, Masked<In<QZDisplayInstanceList>, 0x8000>,
                  Masked<In<Text>, 0x4>, Masked<AccessNameParam, 0x8>, Masked<In<Text>, 0x10>, UInt)
QZ_WRAPPER(QZCreateField, Form, IntRef, Bool, In<ObjectName>, In<QZFieldMappingStruct>, UInt, UInt, UInt, UInt,
           In<QZValueStruct>, In<QZPermissionList>, In<QZFieldLimitStruct>, In<QZDisplayInstanceList>, In<Text>,
           AccessNameParam, In<Text>)
QZ_WRAPPER(QZDeleteField, Form, UInt, UInt)
QZ_WRAPPER(QZDeleteMultipleFields, Form, In<QZInternalIdList>, UInt)
jobject APIQZGetListField(jobject proxy, jobject args) {
  return RunCall<&GetListFieldInElementOrder, kFrameOnly, Form, In<int32_t>, UInt, Out<QZInternalIdList>>(proxy,
                                                                                                         args);
}
QZ_WRAPPER_UNUSED(QZGetMultipleFields, Form, In<QZInternalIdList>, Out<QZBooleanList>, Out<QZInternalIdList>,
                  Out<QZNameList>, Out<QZFieldMappingList>, Out<QZUnsignedIntList>, Out<QZUnsignedIntList>,
                  Out<QZUnsignedIntList>, Out<QZUnsignedIntList>, Out<QZValueList>, Out<QZPermissionListList>,
                  Out<QZFieldLimitList>, Out<QZDisplayInstanceListList>, Out<QZTextStringList>,
                  Out<QZTimestampList>, Out<QZAccessNameList>, Out<QZAccessNameList>, Out<QZTextStringList>)
QZ_WRAPPER(QZGetMultipleExtFieldCandidates, In<QZCompoundSchema>, Out<QZFieldMappingList>, Out<QZFieldLimitList>,
           Out<QZUnsignedIntList>)
QZ_WRAPPER(QZGetListFieldName, In<ObjectName>, Out<QZNameList>)

QZJNI_END
