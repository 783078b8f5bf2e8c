/*
 * Form definitions of the first layout (up to version 7): the join and view
 * parts with 31-byte names and first-layout qualifications, the compound
 * form record (no vendor forms) and the field mappings of join and view
 * forms. Version 8 widened the names (wire_defs.h).
 */
#ifndef QZ_WIRE_WIRE_DEFS_OLD_H
#define QZ_WIRE_WIRE_DEFS_OLD_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_defs.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"

struct QzJoinSchema {
  QzNameType memberA;
  QzNameType memberB;
  QzQualifierStruct joinQual;
  uint32_t option;
};
struct QzViewSchema {
  char tableName[kQzTableNameLength8];
  QzNameType keyField;
  char *text; /* not carried by version 8 */
};
struct QzCompoundSchema {
  uint32_t schemaType; /* 0 none, 1 regular, 2 join, 3 view, 4 display only */
  union {
    QzJoinSchema join;
    QzViewSchema view;
  } QzCompoundSchema_u;
};
QZW_LIST_TYPE(QzCompoundSchemaList, QzCompoundSchema);

struct QzViewMappingStruct {
  QzNameType fieldName;
};
struct QzFieldMappingStruct {
  uint32_t fieldType; /* 0, 1 nothing; 2 join, 3 view */
  union {
    QzJoinMappingStruct join;
    QzViewMappingStruct view;
  } QzFieldMappingStruct_u;
};
QZW_LIST_TYPE(QzFieldMappingList, QzFieldMappingStruct);

XdrBool xdr_QzJoinSchema(XdrStream *xdrs, QzJoinSchema *rec);
XdrBool xdr_QzViewSchema(XdrStream *xdrs, QzViewSchema *rec);
XdrBool xdr_QzCompoundSchema(XdrStream *xdrs, QzCompoundSchema *rec);
XdrBool xdr_QzCompoundSchemaList(XdrStream *xdrs, QzCompoundSchemaList *rec);
XdrBool xdr_QzViewMappingStruct(XdrStream *xdrs, QzViewMappingStruct *rec);
XdrBool xdr_QzFieldMappingStruct(XdrStream *xdrs, QzFieldMappingStruct *rec);
XdrBool xdr_QzFieldMappingList(XdrStream *xdrs, QzFieldMappingList *rec);

#endif
