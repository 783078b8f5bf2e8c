/*
 * The crossings between the caller's API structures and the wire records of
 * a call live with the wire records (wire/value_bridge.h), which the
 * in-server library shares too; the calls name them here.
 */
#ifndef QZ_CALLS_VALUE_BRIDGE_H
#define QZ_CALLS_VALUE_BRIDGE_H

#include "wire/value_bridge.h"

namespace qz::calls {

using qz::wire::ApiStatus;
using qz::wire::ApiValue;
using qz::wire::CopyQzValueStruct;
using qz::wire::CopyWireFieldValueList;
using qz::wire::FreeWireFieldValueList;
using qz::wire::SetWireValue;
using qz::wire::TakeFieldValueList;
using qz::wire::TakeValue;
using qz::wire::TakeValueList;
using qz::wire::WireEntryIds;
using qz::wire::WireInternalIds;

}  // namespace qz::calls

#endif
