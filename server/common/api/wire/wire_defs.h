/*
 * The records of the definition-object calls that the session core and the
 * entry and administration calls rely on: client-managed transactions, the
 * id-list and name-list replies, compound forms (join, view, vendor) and
 * field mappings.
 */
#ifndef QZ_WIRE_WIRE_DEFS_H
#define QZ_WIRE_WIRE_DEFS_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_header.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"
#include "wire/wire_special.h"

/* The transaction handle is a counted block of bytes: handle_len gives the length of what
   handle_val points to, and no terminator marks the end. Whoever changes one of the two has to
   change the other with it. */
struct QzBeginTransaction14Out {
  QzControlStruct12 control;
  uint32_t handle_len;
  char *handle_val;
  QzStatusList status;
};
struct QzEndTransaction14In {
  QzControlStruct12 control;
  uint32_t action;
};

/* Defines the reply struct and declares its xdr_ function in one go, which is why these replies
   are missing from the declarations at the end of this header. The status type is a parameter
   here, while the macro for name replies fixes it to QzStatusList6. */
#define QZW_LIST_REPLY_TYPE(Name, ControlT, ListT, StatusT)     \
  struct Name {                                                 \
    ControlT control;                                           \
    ListT idList;                                               \
    StatusT status;                                             \
  };                                                            \
  XdrBool xdr_##Name(XdrStream *xdrs, Name *rec);
/* All four replies hold the same QzInternalIdList, so code that handles just the ids can serve
   each of them. The structs as a whole are separate types because the control record differs in
   each. */
QZW_LIST_REPLY_TYPE(QzGetListId4Out, QzControlStruct2, QzInternalIdList, QzStatusList)
QZW_LIST_REPLY_TYPE(QzGetListId6Out, QzControlStruct6, QzInternalIdList, QzStatusList6)
QZW_LIST_REPLY_TYPE(QzGetListId11Out, QzControlStruct11, QzInternalIdList, QzStatusList6)
QZW_LIST_REPLY_TYPE(QzGetListId12Out, QzControlStruct12, QzInternalIdList, QzStatusList6)
#undef QZW_LIST_REPLY_TYPE

#define QZW_NAMES_REPLY_TYPE(Name, ControlT, ListT)             \
  struct Name {                                                 \
    ControlT control;                                           \
    ListT nameList;                                             \
    QzStatusList6 status;                                       \
  };                                                            \
  XdrBool xdr_##Name(XdrStream *xdrs, Name *rec);
QZW_NAMES_REPLY_TYPE(QzGetListOfNames6Out, QzControlStruct6, QzNameList)
QZW_NAMES_REPLY_TYPE(QzGetListOfAccessNames6Out, QzControlStruct6, QzNameList)
QZW_NAMES_REPLY_TYPE(QzGetListOfAccessNames11Out, QzControlStruct11, QzNameList)
QZW_NAMES_REPLY_TYPE(QzGetListOfAccessNames12Out, QzControlStruct12, QzAccessNameList)
/* The list calls of version 12 on return their names as counted texts. */
QZW_NAMES_REPLY_TYPE(QzGetListOfNames12Out, QzControlStruct12, QzTextStringList)
#undef QZW_NAMES_REPLY_TYPE

constexpr unsigned kQzTableNameLength8 = 256;

/* Both compound layouts, 8 and 12, use this record for their join arm, so a member added here
   would change the messages of both. */
struct QzJoinSchema8 {
  QzNameType8 memberA;
  QzNameType8 memberB;
  QzQualifierStruct8 joinQual;
  uint32_t option;
};
/* The table name is held inside the struct, 256 places whatever the length of the name. The
   members stand in the order in which the hand-written xdr function handles them. */
struct QzViewSchema8 {
  char tableName[kQzTableNameLength8];
  QzNameType8 keyField;
};
/* Name first and table second, the opposite of the view record. */
struct QzVendorSchema8 {
  QzNameType8 vendorName;
  char tableName[kQzTableNameLength8];
};
/* schemaType says which union member is valid and must be read before the union is touched; for 0,
   1 and 4 none of them holds data. As the table names are stored inline, an element takes more
   than 256 bytes even when it describes a regular form. */
struct QzCompoundSchema8 {
  uint32_t schemaType; /* 0 none, 1 regular, 2 join, 3 view, 4 display only, 5 vendor */
  union {
    QzJoinSchema8 join;
    QzViewSchema8 view;
    QzVendorSchema8 vendor;
  } QzCompoundSchema8_u;
};
/* Uses the same type numbers as layout 8, with the same join member. The view and vendor members
   are the layout 12 records, so the two compound types differ in size and can't be copied into
   each other as a whole. */
struct QzCompoundSchema12 {
  uint32_t schemaType;
  union {
    QzJoinSchema8 join;
    QzViewSchema12 view;
    QzVendorSchema12 vendor;
  } QzCompoundSchema12_u;
};
QZW_LIST_TYPE(QzCompoundSchemaList8, QzCompoundSchema8);
QZW_LIST_TYPE(QzCompoundSchemaList12, QzCompoundSchema12);

/* Shared by the field mappings of the first layout, layout 8 and layout 10, because it contains no
   name whose width could differ between them. */
struct QzJoinMappingStruct {
  uint32_t schemaIndex;
  QzInternalId realId;
};
/* Has the same content as the vendor mapping below, yet it is a type of its own, so each union arm
   has its own record and function. */
struct QzViewMappingStruct8 {
  QzNameType8 fieldName;
};
struct QzVendorMappingStruct8 {
  QzNameType8 fieldName;
};
/* Belongs to fieldType 5, which exists in QzFieldMappingStruct10 and not in layout 8. */
struct QzInheritanceMappingStruct {
  QzNameType8 srcSchema;
  uint32_t referenceMask;
  uint32_t dataMappingId;
};
/* Vendor is 4 in this numbering, not 5 as in schemaType, since display-only forms have no mapping
   arm of their own. */
struct QzFieldMappingStruct8 {
  uint32_t fieldType; /* 0, 1 nothing; 2 join, 3 view, 4 vendor */
  union {
    QzJoinMappingStruct join;
    QzViewMappingStruct8 view;
    QzVendorMappingStruct8 vendor;
  } QzFieldMappingStruct8_u;
};
/* For types 0 to 4 the union members have the same types as in layout 8. The two structs are still
   unrelated C++ types, so a conversion picks the member by fieldType and copies that one. */
struct QzFieldMappingStruct10 {
  uint32_t fieldType; /* as layout 8, and 5 inheritance */
  union {
    QzJoinMappingStruct join;
    QzViewMappingStruct8 view;
    QzVendorMappingStruct8 vendor;
    QzInheritanceMappingStruct inheritance;
  } QzFieldMappingStruct10_u;
};
QZW_LIST_TYPE(QzFieldMappingList8, QzFieldMappingStruct8);
QZW_LIST_TYPE(QzFieldMappingList10, QzFieldMappingStruct10);

/* These functions share one shape, a stream and a record pointer with an XdrBool result. That lets
   the member tables name them as the function of a nested record, a union arm or a list element. */
XdrBool xdr_QzBeginTransaction14Out(XdrStream *xdrs, QzBeginTransaction14Out *rec);
XdrBool xdr_QzEndTransaction14In(XdrStream *xdrs, QzEndTransaction14In *rec);
XdrBool xdr_QzJoinSchema8(XdrStream *xdrs, QzJoinSchema8 *rec);
XdrBool xdr_QzViewSchema8(XdrStream *xdrs, QzViewSchema8 *rec);
XdrBool xdr_QzVendorSchema8(XdrStream *xdrs, QzVendorSchema8 *rec);
XdrBool xdr_QzCompoundSchema8(XdrStream *xdrs, QzCompoundSchema8 *rec);
XdrBool xdr_QzCompoundSchema12(XdrStream *xdrs, QzCompoundSchema12 *rec);
XdrBool xdr_QzCompoundSchemaList8(XdrStream *xdrs, QzCompoundSchemaList8 *rec);
XdrBool xdr_QzCompoundSchemaList12(XdrStream *xdrs, QzCompoundSchemaList12 *rec);
XdrBool xdr_QzJoinMappingStruct(XdrStream *xdrs, QzJoinMappingStruct *rec);
XdrBool xdr_QzViewMappingStruct8(XdrStream *xdrs, QzViewMappingStruct8 *rec);
XdrBool xdr_QzVendorMappingStruct8(XdrStream *xdrs, QzVendorMappingStruct8 *rec);
XdrBool xdr_QzInheritanceMappingStruct(XdrStream *xdrs, QzInheritanceMappingStruct *rec);
XdrBool xdr_QzFieldMappingStruct8(XdrStream *xdrs, QzFieldMappingStruct8 *rec);
XdrBool xdr_QzFieldMappingStruct10(XdrStream *xdrs, QzFieldMappingStruct10 *rec);
XdrBool xdr_QzFieldMappingList8(XdrStream *xdrs, QzFieldMappingList8 *rec);
XdrBool xdr_QzFieldMappingList10(XdrStream *xdrs, QzFieldMappingList10 *rec);

#endif
