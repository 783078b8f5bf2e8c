/*
 * The wrappers of the character-menu calls. The change of a menu has no
 * change mask: an attribute whose element Java left null reaches the call
 * as a null pointer and stays as it is. The expansion of a server-side
 * menu request is built but no method names it.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER_UNUSED(QZGetCharMenu, Form, Out<uint32_t>, Out<QZCharMenuStruct>, Out<Text>, Out<int32_t>,
                  Out<AccessName>, Out<AccessName>, Out<Text>, Out<QZPropList>)
QZ_WRAPPER_UNUSED(QZSetCharMenu, Form, Kept<In<ObjectName>>, Kept<IntRef>, Kept<In<QZCharMenuStruct>>, In<Text>,
                  Kept<AccessNameParam>, In<Text>, Kept<In<QZPropList>>)
QZ_WRAPPER(QZCreateCharMenu, Form, UInt, In<QZCharMenuStruct>, In<Text>, AccessNameParam, In<Text>, In<QZPropList>)
QZ_WRAPPER(QZDeleteCharMenu, Form, UInt)
QZ_WRAPPER(QZGetListCharMenu, In<int32_t>, In<QZNameList>, In<QZNameList>, In<QZPropList>, Out<QZNameList>)
QZ_WRAPPER(QZGetMultipleCharMenus, In<int32_t>, In<QZNameList>, Out<QZBooleanList>, Out<QZNameList>,
           Out<QZUnsignedIntList>, Out<QZCharMenuStructList>, Out<QZTextStringList>, Out<QZTimestampList>,
           Out<QZAccessNameList>, Out<QZAccessNameList>, Out<QZTextStringList>, Out<QZPropListList>)
QZ_WRAPPER(QZExpandCharMenu, In<QZCharMenuStruct>, Out<QZCharMenuStruct>)
QZ_WRAPPER(QZExpandSSMenu, In<QZCharMenuSSStruct>, Out<QZCharMenuStruct>)

QZJNI_END
