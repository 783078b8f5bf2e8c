/*
 * Member tables of the record families whose converters live in more than
 * one file: the members each pair of layouts holds alike, one table for
 * both directions and every generation. What a converter converts, cuts
 * or drops is its exception list, written beside it.
 */
#ifndef QZ_APISRV_SHARED_MEMBERS_H
#define QZ_APISRV_SHARED_MEMBERS_H

#include "base/member_rows.h"

/* The control record, versions 6 to 12. Apart: user, password and
 * impersonation (arrays of 31 bytes before version 12, texts from it), the
 * locale (16 bytes before version 11, the localization record from it),
 * the authentication bytes and the reserved property list (duplicated). */
#define QZ_CONTROL_SAME(X)                                                                    \
  X(cacheId) X(operationTime) X(logMask) X(vuiType) X(apiClientType) X(timeout)              \
  X(operationTimeMicro) X(clientIPAddr) X(processID) X(threadID) X(maxResponse) X(requestId) \
  X(done)

/* One user of a user list, every layout. Apart: the name (cut or
 * widened) and the e-mail address (duplicated). */
#define QZ_USER_INFO_SAME(X) X(connectTime) X(lastAccess) X(defaultNotifyMech)

/* One group of a group list, every layout; versions 10 and 12 add the
 * category. Apart: the names (rebuilt). */
#define QZ_GROUP_INFO_SAME(X) X(groupId) X(groupType)
#define QZ_GROUP_INFO_10_SAME(X) QZ_GROUP_INFO_SAME(X) X(groupCategory)

/* The character limits, every layout. Apart: the menu name (widened or
 * cut below version 8), the pattern (duplicated below version 8), and the
 * two words version 14 appends (zero going up, dropped going down). */
#define QZ_CHAR_LIMITS_SAME(X) X(maxLength) X(menuStyle) X(qbeMatchOperation) X(fullTextOptions)

/* A field-characteristics change, every layout. Apart: the properties
 * and the menu name (deep-copied, the menu widened or cut below version 8)
 * and the option (version 10 only: zero going up, noted when dropped). */
#define QZ_CHARACTERISTICS_SAME(X) X(fieldId) X(focus) X(accessOption)

/* The notify settings, every layout. Apart: below version 8 the texts and
 * the field list are duplicated (the notify text cut to 255 bytes going
 * down); version 9 adds behaviour, permission and advanced settings (zero
 * going up, noted when dropped going down). */
#define QZ_NOTIFY_SETTINGS(X) X(notifyPriority) X(notifyMechanism) X(notifyMechanismXRef) X(fieldIdListType)

namespace qz::apisrv {
QZ_COPY_SAME_MEMBERS(CopyControlSame, QZ_CONTROL_SAME)
QZ_COPY_SAME_MEMBERS(CopyUserInfoSame, QZ_USER_INFO_SAME)
QZ_COPY_SAME_MEMBERS(CopyGroupInfoSame, QZ_GROUP_INFO_SAME)
QZ_COPY_SAME_MEMBERS(CopyGroupInfo10Same, QZ_GROUP_INFO_10_SAME)
QZ_COPY_SAME_MEMBERS(CopyCharLimitsSame, QZ_CHAR_LIMITS_SAME)
QZ_COPY_SAME_MEMBERS(CopyCharacteristicsSame, QZ_CHARACTERISTICS_SAME)
}  // namespace qz::apisrv

#endif
