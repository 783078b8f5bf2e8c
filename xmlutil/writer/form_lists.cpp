/*
 * Lists of a form definition that other definitions write too: the sort
 * list (the form's default order and the open-window action's order).
 */
#include "writer/form_builders.h"

XERCES_CPP_NAMESPACE_USE

using namespace qz::xml;

extern "C" {

int CreateSortListNode(DOMDocument &document, DOMElement &parent, const QZSortList *sortList) {
  if (sortList == nullptr) return 0;
  char number[24];
  for (QZULong32 i = 0; i < sortList->numItems && sortList->sortList != nullptr; ++i) {
    const QZSortStruct &sort = sortList->sortList[i];
    DOMElement *element = AppendElement(document, parent, "sort");
    AppendTextElement(document, *element, "fieldID", SignedText(number, sort.fieldId));
    int rc = AppendKeywordElement(document, *element, "sortOrder", ENUM_SORT_ORDER, sort.sortOrder);
    if (rc != 0) return rc;
  }
  return 0;
}

}  // extern "C"
