/*
 * The wrappers of the container calls and of the entry points of
 * applications. The change of a container takes element 2 as its change
 * mask: each attribute but the name and the remove-invalid-references flag
 * reaches the call only when its bit is set.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER_UNUSED(QZGetContainer, Form, In<QZReferenceTypeList>, Out<QZPermissionList>, Out<QZInternalIdList>,
                  Out<QZContainerOwnerObjList>, Out<Text>, Out<Text>, Out<uint32_t>, Out<QZReferenceList>, Out<Text>,
                  Out<AccessName>, Out<int32_t>, Out<AccessName>, Out<Text>, Out<QZPropList>)
QZ_WRAPPER_MASKED(QZSetContainer, Form, Masked<In<ObjectName>, 0x1>, Masked<In<QZPermissionList>, 0x2>,
                  Masked<In<QZInternalIdList>, 0x100>, Masked<In<QZContainerOwnerObjList>, 0x200>,
                  Masked<In<Text>, 0x400>, Masked<In<Text>, 0x800>, Masked<IntRef, 0x1000>,
                  Masked<In<QZReferenceList>, 0x2000>, Bool, Masked<In<Text>, 0x4>, Masked<AccessNameParam, 0x8>,
                  Masked<In<Text>, 0x10>, Masked<In<QZPropList>, 0x80>)
QZ_WRAPPER(QZCreateContainer, Form, In<QZPermissionList>, In<QZInternalIdList>, In<QZContainerOwnerObjList>, In<Text>,
           In<Text>, UInt, In<QZReferenceList>, Bool, In<Text>, AccessNameParam, In<Text>, In<QZPropList>)
QZ_WRAPPER(QZGetListContainer, In<int32_t>, In<QZContainerTypeList>, UInt, In<QZContainerOwnerObjList>,
           In<QZPropList>, Out<QZContainerInfoList>)
QZ_WRAPPER(QZGetMultipleContainers, In<int32_t>, In<QZNameList>, In<QZContainerTypeList>, UInt,
           In<QZContainerOwnerObjList>, In<QZReferenceTypeList>, Out<QZBooleanList>, Out<QZNameList>,
           Out<QZPermissionListList>, Out<QZInternalIdListList>, Out<QZContainerOwnerObjListList>,
           Out<QZTextStringList>, Out<QZTextStringList>, Out<QZUnsignedIntList>, Out<QZReferenceListList>,
           Out<QZTextStringList>, Out<QZAccessNameList>, Out<QZTimestampList>, Out<QZAccessNameList>,
           Out<QZTextStringList>, Out<QZPropListList>)
QZ_WRAPPER(QZDeleteContainer, Form, UInt)
/* The view type is passed by address, so the call always receives one. */
QZ_WRAPPER(QZGetMultipleEntryPoints, In<int32_t>, In<QZNameList>, In<QZReferenceTypeList>, In<ObjectName>, IntRef,
           UInt, Out<QZNameList>, Out<QZUnsignedIntList>, Out<QZTextStringList>, Out<QZNameList>,
           Out<QZTextStringList>, Out<QZPermissionListList>, Out<QZContainerOwnerObjListList>,
           Out<QZTextStringList>, Out<QZReferenceListList>, Out<QZTextStringList>, Out<QZTimestampList>,
           Out<QZPropListList>)

QZJNI_END
