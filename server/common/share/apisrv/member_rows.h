/*
 * The member rows of the record converters: the rows themselves live with
 * the allocator (base/member_rows.h), where the wire bridges and the
 * in-server converters use them too; the converters name them here.
 */
#ifndef QZ_APISRV_MEMBER_ROWS_H
#define QZ_APISRV_MEMBER_ROWS_H

#include "base/member_rows.h"

namespace qz::apisrv {

using qz::CopySameArm;
using qz::CopySameMembers;
using qz::SameArm;
using qz::SameMember;
using qz::SameSize;
using qz::TakeSameArm;
using qz::TakeSameMembers;

}  // namespace qz::apisrv

#endif
