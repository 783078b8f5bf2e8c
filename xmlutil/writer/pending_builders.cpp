/*
 * Builders of this build that write nothing yet: the top builders of every
 * kind but images. Each answers 8955, which its writing
 * call reports as an error entry and delivers no document.
 */
#include "writer/definition_builders.h"
#include "writer/element_builders.h"

extern "C" {
int CreateMenuNode(DOMDocument *, DOMElement *, char *, QZULong32 *, QZCharMenuStruct *, char *,
                   char *, QZTimestamp *, char *, char *, QZPropList *, QZULong32 *) {
  return QZ_MSG_XML_CALL_NOT_BUILT;
}
}  // extern "C"
