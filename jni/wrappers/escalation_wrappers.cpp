/*
 * The wrappers of the escalation calls.
 */
#include "definition_frame.h"

QZJNI_BEGIN

QZ_WRAPPER(QZDeleteEscalation, Form, UInt)
/* A null form name passes the empty name, sent as no form. */
QZ_WRAPPER(QZGetListEscalation, Form, In<int32_t>, In<QZPropList>, Out<QZNameList>)

QZJNI_END
