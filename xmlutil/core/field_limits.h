/*
 * The data types whose field definitions carry a limits element, which the
 * field writer writes and the field reader takes back.
 */
#ifndef QZXML_CORE_FIELD_LIMITS_H
#define QZXML_CORE_FIELD_LIMITS_H

#include "qzapi_types.h"

namespace qz::xml {

constexpr QZULong32 kTypesWithLimits[] = {
    QZ_DATA_TYPE_INTEGER, QZ_DATA_TYPE_REAL,     QZ_DATA_TYPE_CHAR,   QZ_DATA_TYPE_DIARY,
    QZ_DATA_TYPE_ENUM,    QZ_DATA_TYPE_BITMASK,  QZ_DATA_TYPE_DECIMAL, QZ_DATA_TYPE_ATTACH,
    QZ_DATA_TYPE_CURRENCY, QZ_DATA_TYPE_DATE,    QZ_DATA_TYPE_TABLE,  QZ_DATA_TYPE_COLUMN,
    QZ_DATA_TYPE_ATTACHPOOL, QZ_DATA_TYPE_VIEW,  QZ_DATA_TYPE_DISPLAY,
};

inline bool HasLimits(QZULong32 dataType) {
  for (QZULong32 type : kTypesWithLimits) {
    if (type == dataType) return true;
  }
  return false;
}

}  // namespace qz::xml

#endif
