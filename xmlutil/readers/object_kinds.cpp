/*
 * The table of object elements and the makers of their readers: declared
 * by the reader framework (core/object_readers.h), which walks it, and
 * defined here with the readers it names.
 */
#include "core/object_readers.h"

#include "core/tag_hash.h"
#include "readers/object_kinds.h"

// The table ties each object element to its kind, the element that carries its name and the maker
// of its reader, and the lookup below it finds a row by the element's tag. Several rows may share
// a name element, as form, vui and formData do with formName, so a name element does not identify
// a kind. The entries are positional and must keep the order of the row type's members.
const QZXMLObjectKindRow kQZXMLObjectKinds[kQZXMLObjectKindCount] = {
    {QZTAG_form, QZXML_KIND_FORM, QZTAG_formName, MakeFormReader},
    {QZTAG_menu, QZXML_KIND_MENU, QZTAG_menuName, MakeMenuReader},
    {QZTAG_filter, QZXML_KIND_FILTER, QZTAG_filterName, MakeFilterReader},
    {QZTAG_activeLink, QZXML_KIND_ACTIVE_LINK, QZTAG_activeLinkName, MakeActiveLinkReader},
    {QZTAG_image, QZXML_KIND_IMAGE, QZTAG_imageName, MakeImageReader},
    {QZTAG_escalation, QZXML_KIND_ESCALATION, QZTAG_escalationName, MakeEscalationReader},
    {QZTAG_container, QZXML_KIND_CONTAINER, QZTAG_containerName, MakeContainerReader},
    {QZTAG_vui, QZXML_KIND_VUI, QZTAG_formName, MakeVUIReader},
    {QZTAG_distributedMapping, QZXML_KIND_DSO_MAPPING, QZTAG_distributedMappingName, MakeDSOMappingReader},
    {QZTAG_distributedPool, QZXML_KIND_DSO_POOL, QZTAG_distributedPoolName, MakeDSOPoolReader},
    {QZTAG_field, QZXML_KIND_FIELD, QZTAG_fieldName, MakeFieldReader},
    {QZTAG_formData, QZXML_KIND_FORM_DATA, QZTAG_formName, MakeFormDataReader},
    {QZTAG_lockBlock, QZXML_KIND_LOCK_BLOCK, QZTAG_lockBlockName, MakeLockBlockReader},
};

// Returns a pointer into the constant table, which callers never free, or null when the tag begins
// no object.
const QZXMLObjectKindRow *FindQZXMLObjectKind(int tag) {
  for (const QZXMLObjectKindRow &row : kQZXMLObjectKinds) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}
