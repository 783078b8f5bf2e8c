/*
 * Character menus on the wire: the menu union in layouts 2 (version 7), 8
 * and 10, inline item trees whose submenus nest to any depth (each level is
 * counted by the record walk), search, file, SQL, server-side and
 * data-dictionary menus, and the first-layout menu records.
 */
#ifndef QZ_WIRE_WIRE_MENU_H
#define QZ_WIRE_WIRE_MENU_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_qual.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

constexpr unsigned kQzMenuLabelFields = 5;

struct QzCharMenuQueryStruct {
  QzNameType schema;
  QzServerNameType server;
  QzQualifierStruct qualifier;
  QzInternalId labelField;
  QzInternalId valueField;
  QzBoolean sortOnLabel;
};
struct QzCharMenuQueryStruct8 {
  QzNameType8 schema;
  QzServerNameType server;
  QzQualifierStruct8 qualifier;
  QzInternalId labelField[kQzMenuLabelFields];
  QzInternalId valueField;
  QzBoolean sortOnLabel;
};
struct QzCharMenuQueryStruct10 {
  QzNameType8 schema;
  QzServerNameType server;
  QzQualifierStruct8 qualifier;
  QzInternalId labelField[kQzMenuLabelFields];
  QzInternalId valueField;
  QzBoolean sortOnLabel;
  QzNameType8 sampleSchema;
  QzServerNameType sampleServer;
};
struct QzCharMenuFileStruct {
  uint32_t fileLocation; /* 1 server, 2 client */
  char *filename;
};
struct QzCharMenuSQLStruct {
  QzServerNameType server;
  char *sqlCommand;
  int32_t labelIndex;
  int32_t valueIndex;
};
struct QzCharMenuSQLStruct8 {
  QzServerNameType server;
  char *sqlCommand;
  int32_t labelIndex[kQzMenuLabelFields];
  int32_t valueIndex;
};
struct QzCharMenuSSStruct {
  QzNameType8 menuName;
  QzFieldValueList keywordList;
  QzFieldValueList parameterList;
  QzQualifierList8 externList;
};
struct QzCharMenuDDFormStruct {
  uint32_t schemaType;
  QzBoolean includeHidden;
};
struct QzCharMenuDDFieldStruct {
  uint32_t fieldType;
  QzNameType8 schema;
};
struct QzCharMenuDDUnion8 {
  uint32_t structType; /* 0 nothing, 1 forms, 2 fields */
  union {
    QzCharMenuDDFormStruct formDefn;
    QzCharMenuDDFieldStruct fieldDefn;
  } QzCharMenuDDUnion8_u;
};
struct QzCharMenuDDStruct {
  QzServerNameType server;
  uint32_t nameType;
  uint32_t valueFormat;
  QzCharMenuDDUnion8 menuDDUnion;
};

/* Menus of layout S: the menu union, its item union, item and item list. */
#define QZW_MENU_TYPES(S, ItemS, LabelT, QueryT, SQLT)                       \
  struct QzCharMenuStruct##S;                                                \
  struct QzCharMenuUnion##S {                                                \
    uint32_t menuType; /* 0 nothing, 1 value, 2 submenu */                   \
    union {                                                                  \
      char *menuValue; /* at most 256 bytes */                               \
      QzCharMenuStruct##S *childMenu;                                        \
    } QzCharMenuUnion##S##_u;                                                \
  };                                                                         \
  struct QzCharMenuItemStruct##ItemS {                                       \
    LabelT menuLabel;                                                        \
    QzCharMenuUnion##S menuUnion;                                            \
  };                                                                         \
  QZW_LIST_TYPE(QzCharMenuItemList##S, QzCharMenuItemStruct##ItemS);         \
  struct QzCharMenuStruct##S {                                               \
    uint32_t menuType;                                                       \
    union {                                                                  \
      QzCharMenuItemList##S menuList;                                        \
      QueryT menuQuery;                                                      \
      QzCharMenuFileStruct menuFile;                                         \
      SQLT menuSQL;                                                          \
      QzCharMenuSSStruct menuSS;                                             \
      QzCharMenuDDStruct menuDD;                                             \
    } QzCharMenuStruct##S##_u;                                               \
  };                                                                         \
  QZW_LIST_TYPE(QzCharMenuList##S, QzCharMenuStruct##S);                     \
  XdrBool xdr_QzCharMenuUnion##S(XdrStream *xdrs, QzCharMenuUnion##S *rec);  \
  XdrBool xdr_QzCharMenuItemStruct##ItemS(XdrStream *xdrs, QzCharMenuItemStruct##ItemS *rec); \
  XdrBool xdr_QzCharMenuItemList##S(XdrStream *xdrs, QzCharMenuItemList##S *rec); \
  XdrBool xdr_QzCharMenuStruct##S(XdrStream *xdrs, QzCharMenuStruct##S *rec); \
  XdrBool xdr_QzCharMenuList##S(XdrStream *xdrs, QzCharMenuList##S *rec);

/* Records: QzCharMenuUnion2 QzCharMenuItemStruct QzCharMenuItemList2 QzCharMenuStruct2 QzCharMenuList2 */
QZW_MENU_TYPES(2, , QzNameType, QzCharMenuQueryStruct, QzCharMenuSQLStruct)
/* Records: QzCharMenuUnion8 QzCharMenuItemStruct8 QzCharMenuItemList8 QzCharMenuStruct8 QzCharMenuList8 */
QZW_MENU_TYPES(8, 8, QzNameType8, QzCharMenuQueryStruct8, QzCharMenuSQLStruct8)
/* Records: QzCharMenuUnion10 QzCharMenuItemStruct10 QzCharMenuItemList10 QzCharMenuStruct10
 * QzCharMenuList10 */
QZW_MENU_TYPES(10, 10, QzNameType8, QzCharMenuQueryStruct10, QzCharMenuSQLStruct8)
#undef QZW_MENU_TYPES

/* First-layout menus: an item whose submenu is an inline item list. */
struct QzCharMenuStruct;
QZW_LIST_TYPE(QzCharMenuList, QzCharMenuStruct);
struct QzCharMenuUnion {
  uint32_t menuType;
  union {
    char *menuValue;
    QzCharMenuList childMenu;
  } QzCharMenuUnion_u;
};
struct QzCharMenuStruct {
  QzNameType menuLabel;
  QzCharMenuUnion menuUnion;
};
QZW_LIST_TYPE(QzCharMenuPosition, uint32_t);

XdrBool xdr_QzCharMenuQueryStruct(XdrStream *xdrs, QzCharMenuQueryStruct *rec);
XdrBool xdr_QzCharMenuQueryStruct8(XdrStream *xdrs, QzCharMenuQueryStruct8 *rec);
XdrBool xdr_QzCharMenuQueryStruct10(XdrStream *xdrs, QzCharMenuQueryStruct10 *rec);
XdrBool xdr_QzCharMenuFileStruct(XdrStream *xdrs, QzCharMenuFileStruct *rec);
XdrBool xdr_QzCharMenuSQLStruct(XdrStream *xdrs, QzCharMenuSQLStruct *rec);
/* Moves the six indexes through the stream's buffer in one step when the
 * stream offers one; the bytes are the same either way. */
XdrBool xdr_QzCharMenuSQLStruct8(XdrStream *xdrs, QzCharMenuSQLStruct8 *rec);
XdrBool xdr_QzCharMenuSSStruct(XdrStream *xdrs, QzCharMenuSSStruct *rec);
XdrBool xdr_QzCharMenuDDFormStruct(XdrStream *xdrs, QzCharMenuDDFormStruct *rec);
XdrBool xdr_QzCharMenuDDFieldStruct(XdrStream *xdrs, QzCharMenuDDFieldStruct *rec);
XdrBool xdr_QzCharMenuDDUnion8(XdrStream *xdrs, QzCharMenuDDUnion8 *rec);
XdrBool xdr_QzCharMenuDDStruct(XdrStream *xdrs, QzCharMenuDDStruct *rec);
XdrBool xdr_QzCharMenuUnion(XdrStream *xdrs, QzCharMenuUnion *rec);
XdrBool xdr_QzCharMenuStruct(XdrStream *xdrs, QzCharMenuStruct *rec);
XdrBool xdr_QzCharMenuList(XdrStream *xdrs, QzCharMenuList *rec);
XdrBool xdr_QzCharMenuPosition(XdrStream *xdrs, QzCharMenuPosition *rec);

#endif
