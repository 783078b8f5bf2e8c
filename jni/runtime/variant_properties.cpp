/*
 * The property list that field characteristics carry: a property as
 * {number, value}, the list as Object[] of them. Weak definitions: the
 * layouts of the definition objects' property lists take their place
 * where they are built.
 */
#include "variant_layouts_workflow.h"

QZJNI_BEGIN

__attribute__((weak)) jobject toVariant(Ctrl ctrl, const QZPropStruct &value) {
  return MembersToVariant(ctrl, value, &QZPropStruct::prop, &QZPropStruct::value);
}
__attribute__((weak)) void fromVariant(Ctrl ctrl, QZPropStruct &target, jobject variant) {
  MembersFromVariant(ctrl, target, variant, &QZPropStruct::prop, &QZPropStruct::value);
}
__attribute__((weak)) jobject toVariant(Ctrl ctrl, const QZPropList &value) {
  return ListToVariant(ctrl, value.numItems, value.propList);
}
__attribute__((weak)) void fromVariant(Ctrl ctrl, QZPropList &target, jobject variant) {
  ListFromVariant(ctrl, variant, target.numItems, target.propList);
}

QZJNI_END
