/*
 * The families between versions 11 and 12 whose converters are written by
 * hand (families_11_hand.cpp), as rows of the family table. Private to the
 * converters of this folder.
 */
#ifndef QZ_APISRV_HAND_11_H
#define QZ_APISRV_HAND_11_H

#include <cstddef>

#include "apisrv/families_11.h"

namespace qz::apisrv {

const Family *HandFamilies11(size_t *count);
/* Those of the definition objects (families_11_defs.cpp). */
const Family *DefFamilies11(size_t *count);

}  // namespace qz::apisrv

#endif
