/*
 * All wire records of this folder, for the stubs, the mapping layer and the
 * tests: scalars, values, headers and status, permission and user records,
 * and the records with code-set logic of their own.
 */
#ifndef QZ_WIRE_WIRE_RECORDS_H
#define QZ_WIRE_WIRE_RECORDS_H

#include "wire/wire_call_entry.h"
#include "wire/wire_call_image.h"
#include "wire/wire_call_multiform.h"
#include "wire/wire_call_envelope.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_header.h"
#include "wire/wire_scalar.h"
#include "wire/wire_special.h"
#include "wire/wire_text.h"
#include "wire/wire_user.h"
#include "wire/wire_value.h"
#include "wire/wire_entrylist.h"
#include "wire/wire_qual.h"
#include "wire/wire_index.h"
#include "wire/wire_assign.h"
#include "wire/wire_filter_action.h"
#include "wire/wire_al_action.h"
#include "wire/wire_limit.h"
#include "wire/wire_menu.h"
#include "wire/wire_names.h"
#include "wire/wire_ref.h"
#include "wire/wire_defs.h"
#include "wire/wire_registry.h"
#include "wire/wire_call_admin.h"
#include "wire/wire_call_entry_old.h"
#include "wire/wire_call_supportfile_user.h"
#include "wire/wire_call_notifier.h"
#include "wire/wire_call_debugger.h"
#include "wire/wire_call_internal.h"
#include "wire/wire_call_localized.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_views.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_formlist.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_call_activelink.h"
#include "wire/wire_layouts.h"

#endif
