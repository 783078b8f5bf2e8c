/*
 * Umbrella header of the client API: every public type and routine of the
 * kit. C99 and C++ compatible.
 */
#ifndef QZAPI_H
#define QZAPI_H

#include "qzapi_types.h"
#include "qzapi_qual.h"
#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_status.h"
#include "qzapi_crypto.h"
#include "qzapi_date.h"
#include "qzapi_calls.h"
#include "qzapi_validate.h"
#include "qzapi_validate_actions.h"
#include "qzapi_qualparse.h"
#include "qzapi_textform.h"
#include "qzapi_session.h"
#include "qzapi_xml.h"

#endif /* QZAPI_H */
