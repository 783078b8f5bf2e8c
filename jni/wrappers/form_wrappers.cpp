/*
 * The wrappers of the form calls. The change of a form has no change mask:
 * an attribute whose element Java left null reaches the call as a null
 * pointer, which leaves it as it is, so that changing one attribute keeps
 * the permissions, indexes, archive and audit settings, default view and
 * properties the form has.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER_UNUSED(QZGetSchema, Form, Out<QZCompoundSchema>, Out<QZSchemaInheritanceList>, Out<QZPermissionList>,
                  Out<QZInternalIdList>, Out<QZEntryListFieldList>, Out<QZSortList>, Out<QZIndexList>,
                  Out<QZArchiveInfoStruct>, Out<QZAuditInfoStruct>, Out<ObjectName>, Out<Text>, Out<int32_t>,
                  Out<AccessName>, Out<AccessName>, Out<Text>, Out<QZPropList>)
QZ_WRAPPER_KEPT(QZSetSchema, Form, Kept<In<ObjectName>>, Kept<In<QZCompoundSchema>>,
                Kept<In<QZSchemaInheritanceList>>, Kept<In<QZPermissionList>>, Kept<In<QZInternalIdList>>,
                Kept<In<QZEntryListFieldList>>, Kept<In<QZSortList>>, Kept<In<QZIndexList>>,
                Kept<In<QZArchiveInfoStruct>>, Kept<In<QZAuditInfoStruct>>, Kept<In<ObjectName>>, In<Text>,
                Kept<AccessNameParam>, In<Text>, Kept<In<QZPropList>>, UInt)
QZ_WRAPPER(QZCreateSchema, Form, In<QZCompoundSchema>, In<QZSchemaInheritanceList>, In<QZPermissionList>,
           In<QZInternalIdList>, In<QZEntryListFieldList>, In<QZSortList>, In<QZIndexList>, In<QZArchiveInfoStruct>,
           In<QZAuditInfoStruct>, In<ObjectName>, In<Text>, AccessNameParam, In<Text>, In<QZPropList>)
QZ_WRAPPER(QZDeleteSchema, Form, UInt)
QZ_WRAPPER(QZGetListSchema, In<int32_t>, UInt, In<ObjectName>, In<QZInternalIdList>, In<QZPropList>, Out<QZNameList>)
QZ_WRAPPER(QZGetMultipleSchemas, In<int32_t>, In<QZUnsignedIntList>, In<QZNameList>, In<QZInternalIdList>,
           Out<QZBooleanList>, Out<QZNameList>, Out<QZCompoundSchemaList>, Out<QZSchemaInheritanceListList>,
           Out<QZPermissionListList>, Out<QZInternalIdListList>, Out<QZEntryListFieldListList>, Out<QZSortListList>,
           Out<QZIndexListList>, Out<QZArchiveInfoList>, Out<QZAuditInfoList>, Out<QZNameList>,
           Out<QZTextStringList>, Out<QZTimestampList>, Out<QZAccessNameList>, Out<QZAccessNameList>,
           Out<QZTextStringList>, Out<QZPropListList>)
QZ_WRAPPER(QZGetListSchemaWithAlias, In<int32_t>, UInt, In<ObjectName>, In<QZInternalIdList>, In<ObjectName>,
           In<QZPropList>, Out<QZNameList>, Out<QZNameList>)
QZ_WRAPPER(QZGetListExtSchemaCandidates, UInt, Out<QZCompoundSchemaList>)

QZJNI_END
