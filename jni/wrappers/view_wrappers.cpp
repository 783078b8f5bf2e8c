/*
 * The wrappers of the view calls. The change of a view has no change
 * mask: an attribute whose element Java left null reaches the call as a
 * null pointer and stays as it is.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER_UNUSED(QZGetVUI, Form, UInt, Out<ObjectName>, Out<LocaleName>, Out<uint32_t>, Out<QZPropList>, Out<Text>,
                  Out<int32_t>, Out<AccessName>, Out<AccessName>, Out<Text>)
QZ_WRAPPER_UNUSED(QZSetVUI, Form, UInt, Kept<In<ObjectName>>, Kept<In<LocaleName>>, Kept<IntRef>,
                  Kept<In<QZPropList>>, In<Text>, Kept<AccessNameParam>, In<Text>)
QZ_WRAPPER(QZCreateVUI, Form, IntRef, In<ObjectName>, In<LocaleName>, UInt, In<QZPropList>, In<Text>, AccessNameParam,
           In<Text>)
QZ_WRAPPER(QZDeleteVUI, Form, UInt)
QZ_WRAPPER(QZGetListVUI, Form, In<int32_t>, Out<QZInternalIdList>)
QZ_WRAPPER(QZGetMultipleVUIs, Form, In<QZInternalIdList>, In<int32_t>, Out<QZBooleanList>, Out<QZInternalIdList>,
           Out<QZNameList>, Out<QZLocaleList>, Out<QZUnsignedIntList>, Out<QZPropListList>, Out<QZTextStringList>,
           Out<QZTimestampList>, Out<QZAccessNameList>, Out<QZAccessNameList>, Out<QZTextStringList>)

QZJNI_END
