/*
 * What the field calls share: the attribute checks of the set and create
 * calls, single and multiple.
 */
#ifndef QZ_CALLS_FIELDS_CALLS_H
#define QZ_CALLS_FIELDS_CALLS_H

#include <cstddef>

#include "qzapi_types.h"

namespace qz::calls {

/* Field options 1 required, 2 optional, 3 system, 4 display-only. */
constexpr QZULong32 kFieldOptionDisplayOnly = 4;
/* The longest character or display default a field takes, in bytes. */
constexpr size_t kMaxDefaultText = 255;

bool FieldOptionOk(QZULong32 option);
/* 1 open, 2 protected at create. */
bool CreateModeOk(QZULong32 mode);
/* Data types a field can be created with: 2 to 43. */
bool FieldDataTypeOk(QZULong32 type);
/* A character or display default whose text is longer than a field takes. */
bool TextLongerThanDefault(const QZValueStruct *value);

}  // namespace qz::calls

#endif
