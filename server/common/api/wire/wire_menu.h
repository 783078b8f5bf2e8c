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

/* Menus of each layout: the menu union, its item union, item and item list. */
struct QzCharMenuStruct2;
struct QzCharMenuUnion2 {
  uint32_t menuType; /* 0 nothing, 1 value, 2 submenu */
  union {
    char *menuValue; /* at most 256 bytes */
    QzCharMenuStruct2 *childMenu;
  } QzCharMenuUnion2_u;
};
struct QzCharMenuItemStruct {
  QzNameType menuLabel;
  QzCharMenuUnion2 menuUnion;
};
QZW_LIST_TYPE(QzCharMenuItemList2, QzCharMenuItemStruct);
struct QzCharMenuStruct2 {
  uint32_t menuType;
  union {
    QzCharMenuItemList2 menuList;
    QzCharMenuQueryStruct menuQuery;
    QzCharMenuFileStruct menuFile;
    QzCharMenuSQLStruct menuSQL;
    QzCharMenuSSStruct menuSS;
    QzCharMenuDDStruct menuDD;
  } QzCharMenuStruct2_u;
};
QZW_LIST_TYPE(QzCharMenuList2, QzCharMenuStruct2);
XdrBool xdr_QzCharMenuUnion2(XdrStream *xdrs, QzCharMenuUnion2 *rec);
XdrBool xdr_QzCharMenuItemStruct(XdrStream *xdrs, QzCharMenuItemStruct *rec);
XdrBool xdr_QzCharMenuItemList2(XdrStream *xdrs, QzCharMenuItemList2 *rec);
XdrBool xdr_QzCharMenuStruct2(XdrStream *xdrs, QzCharMenuStruct2 *rec);
XdrBool xdr_QzCharMenuList2(XdrStream *xdrs, QzCharMenuList2 *rec);
struct QzCharMenuStruct8;
struct QzCharMenuUnion8 {
  uint32_t menuType; /* 0 nothing, 1 value, 2 submenu */
  union {
    char *menuValue; /* at most 256 bytes */
    QzCharMenuStruct8 *childMenu;
  } QzCharMenuUnion8_u;
};
struct QzCharMenuItemStruct8 {
  QzNameType8 menuLabel;
  QzCharMenuUnion8 menuUnion;
};
QZW_LIST_TYPE(QzCharMenuItemList8, QzCharMenuItemStruct8);
struct QzCharMenuStruct8 {
  uint32_t menuType;
  union {
    QzCharMenuItemList8 menuList;
    QzCharMenuQueryStruct8 menuQuery;
    QzCharMenuFileStruct menuFile;
    QzCharMenuSQLStruct8 menuSQL;
    QzCharMenuSSStruct menuSS;
    QzCharMenuDDStruct menuDD;
  } QzCharMenuStruct8_u;
};
QZW_LIST_TYPE(QzCharMenuList8, QzCharMenuStruct8);
XdrBool xdr_QzCharMenuUnion8(XdrStream *xdrs, QzCharMenuUnion8 *rec);
XdrBool xdr_QzCharMenuItemStruct8(XdrStream *xdrs, QzCharMenuItemStruct8 *rec);
XdrBool xdr_QzCharMenuItemList8(XdrStream *xdrs, QzCharMenuItemList8 *rec);
XdrBool xdr_QzCharMenuStruct8(XdrStream *xdrs, QzCharMenuStruct8 *rec);
XdrBool xdr_QzCharMenuList8(XdrStream *xdrs, QzCharMenuList8 *rec);
struct QzCharMenuStruct10;
struct QzCharMenuUnion10 {
  uint32_t menuType; /* 0 nothing, 1 value, 2 submenu */
  union {
    char *menuValue; /* at most 256 bytes */
    QzCharMenuStruct10 *childMenu;
  } QzCharMenuUnion10_u;
};
struct QzCharMenuItemStruct10 {
  QzNameType8 menuLabel;
  QzCharMenuUnion10 menuUnion;
};
QZW_LIST_TYPE(QzCharMenuItemList10, QzCharMenuItemStruct10);
struct QzCharMenuStruct10 {
  uint32_t menuType;
  union {
    QzCharMenuItemList10 menuList;
    QzCharMenuQueryStruct10 menuQuery;
    QzCharMenuFileStruct menuFile;
    QzCharMenuSQLStruct8 menuSQL;
    QzCharMenuSSStruct menuSS;
    QzCharMenuDDStruct menuDD;
  } QzCharMenuStruct10_u;
};
QZW_LIST_TYPE(QzCharMenuList10, QzCharMenuStruct10);
XdrBool xdr_QzCharMenuUnion10(XdrStream *xdrs, QzCharMenuUnion10 *rec);
XdrBool xdr_QzCharMenuItemStruct10(XdrStream *xdrs, QzCharMenuItemStruct10 *rec);
XdrBool xdr_QzCharMenuItemList10(XdrStream *xdrs, QzCharMenuItemList10 *rec);
XdrBool xdr_QzCharMenuStruct10(XdrStream *xdrs, QzCharMenuStruct10 *rec);
XdrBool xdr_QzCharMenuList10(XdrStream *xdrs, QzCharMenuList10 *rec);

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
