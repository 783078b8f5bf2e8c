/*
 * The variant layouts of workflow definitions: assignments and what they
 * are made of (variant_assign.cpp), the actions of filters and escalations
 * (variant_filter_actions.cpp) and of active links
 * (variant_active_link_actions.cpp). Each family's rows stand in its .def
 * file; the unions are walked through their descriptions in the structure
 * services (variant_arms.h).
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_LAYOUTS_WORKFLOW_H
#define QZ_JNI_RUNTIME_VARIANT_LAYOUTS_WORKFLOW_H

#include "variant_layouts.h"

QZJNI_BEGIN

/* One declaration per row of the three families (the rows' shapes are
 * read by the definitions, not here). */
#define QZ_ROW_DECLARE(Type)                       \
  jobject toVariant(Ctrl ctrl, const Type &value); \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant);
#define QZ_ROW_LIST(Type, member) QZ_ROW_DECLARE(Type)
#define QZ_ROW_MEMBERS(Type, ...) QZ_ROW_DECLARE(Type)
#define QZ_ROW_SPECIAL(Type) QZ_ROW_DECLARE(Type)
#include "variant_assign.def"
#include "variant_filter_actions.def"
#include "variant_active_link_actions.def"
QZ_ROW_DECLARE(QZActiveLinkSvcActionStruct)
/* The property list of field characteristics. */
QZ_ROW_DECLARE(QZPropStruct)
QZ_ROW_DECLARE(QZPropList)
#undef QZ_ROW_SPECIAL
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_LIST
#undef QZ_ROW_DECLARE

/* The optional pointers of assignments and of the notify action. */
QZ_VARIANT_POINTER(QZAssignStruct)
QZ_VARIANT_POINTER(QZAssignFieldStruct)
QZ_VARIANT_POINTER(QZArithOpAssignStruct)
QZ_VARIANT_POINTER(QZFunctionAssignStruct)
QZ_VARIANT_POINTER(QZDDEStruct)
QZ_VARIANT_POINTER(QZAssignSQLStruct)
QZ_VARIANT_POINTER(QZAssignFilterApiStruct)
QZ_VARIANT_POINTER(QZFilterActionNotifyAdvanced)

/* The pair of a tagged structure walked through its union description
 * (variant_arms.h), with the rows of its structure arms. */
#define QZ_VARIANT_UNION(Type, description, tag, arms)                                          \
  jobject toVariant(Ctrl ctrl, const Type &value) {                                             \
    return DescribedUnionToVariant(ctrl, description, value.tag, value, arms);                  \
  }                                                                                             \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant) {                                  \
    DescribedUnionFromVariant(ctrl, description, target.tag, target, variant, arms);            \
  }

QZJNI_END

#endif
