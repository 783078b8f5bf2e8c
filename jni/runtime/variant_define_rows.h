/*
 * Defines the rows of one family's .def file: a list or structure row
 * gets its toVariant and fromVariant pair through the row macros of
 * variant_rows.h; a special row is written by hand beside them. Include it
 * inside the bridge's namespace with QZ_VARIANT_ROWS naming the file:
 *   #define QZ_VARIANT_ROWS "variant_assign.def"
 *   #include "variant_define_rows.h"
 */
#include "variant_rows.h"

#define QZ_ROW_LIST QZ_VARIANT_LIST
#define QZ_ROW_MEMBERS QZ_VARIANT_MEMBERS
#define QZ_ROW_SPECIAL(Type)
#include QZ_VARIANT_ROWS
#undef QZ_ROW_SPECIAL
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_LIST
#undef QZ_VARIANT_ROWS
