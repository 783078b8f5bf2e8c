/*
 * The release routines of the structure types that the user, alert,
 * administration, conversion, export and XML wrappers carry, declared
 * before frame.h so that its release template finds them: include this
 * header, not frame.h, in those wrappers.
 */
#ifndef QZ_JNI_WRAPPERS_ADMIN_RELEASE_H
#define QZ_JNI_WRAPPERS_ADMIN_RELEASE_H

#ifdef QZ_JNI_WRAPPERS_FRAME_H
#error "admin_release.h must come before frame.h"
#endif

#include "variant_layouts_admin.h"
#include "variant_layouts_workflow.h"
#include "variant_limits.h"
#include "wrapper_release.h"

QZJNI_BEGIN

#define QZ_ADMIN_RELEASED_TYPES(X)                                                              \
  X(QZGroupInfoList) X(QZUserInfoList) X(QZRoleInfoList) X(QZAccessNameList) X(QZSignalList)    \
  X(QZValueListList) X(QZNameList) X(QZStatusHistoryList) X(QZDiaryList) X(QZValueList)         \
  X(QZLocalizedRequestList) X(QZTimestampList) X(QZTextStringList) X(QZStructItemList)          \
  X(QZPropList) X(QZObjectInfoList) X(QZCompoundSchema) X(QZPermissionList)   \
  X(QZIndexList) X(QZArchiveInfoStruct) X(QZAuditInfoStruct) X(QZFieldInfoList) X(QZVuiInfoList)  \
  X(QZContainerOwnerObjList) X(QZReferenceList) X(QZCharMenuStruct) X(QZFieldLimitStruct)          \
  X(QZDisplayInstanceList)                                                                           \
  X(QZAssignStruct) X(QZWorkflowConnectStruct) X(QZFilterActionList) X(QZActiveLinkActionList)     \
  X(QZSupportFileInfoList)

#define QZ_FREE_LOCAL(Type) \
  inline void FreeLocal(Type &local) { Free##Type(&local, 0); }
QZ_ADMIN_RELEASED_TYPES(QZ_FREE_LOCAL)
#undef QZ_FREE_LOCAL

QZJNI_END

#include "frame.h"

#endif
