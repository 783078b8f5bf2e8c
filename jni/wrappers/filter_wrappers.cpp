/*
 * The wrappers of the filter calls.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER(QZDeleteFilter, Form, UInt)
/* A null form name passes the empty name, sent as no form. */
QZ_WRAPPER(QZGetListFilter, Form, In<int32_t>, In<QZPropList>, Out<QZNameList>)

QZJNI_END
