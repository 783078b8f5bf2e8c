/*
 * Peers of the character menus: the definition of a menu (CharMenuInfo) in
 * each of its kinds: an inline list of items whose items may hold whole
 * sub-menus (CharMenuListInfo, CharMenuItemInfo), a query on a form
 * (CharMenuQueryInfo), a file (CharMenuFileInfo), an SQL command
 * (CharMenuSQLInfo), a menu expanded on the server (CharMenuSSInfo, from
 * Java only) and a data-dictionary menu of forms or fields (CharMenuDDInfo,
 * CharMenuDDFormInfo, CharMenuDDFieldInfo).
 *
 * Entry points: JCharMenuInfo::NewObject and JCharMenuInfo::GetValue; the
 * kind is chosen by the menu type through the menu union's description, the
 * kind's members are read from the same Java object.
 *
 * To Java: NewObject gives a new local reference, null for a missing
 * structure, a kind without a Java form (none, server side, unknown types)
 * or a class that did not resolve.
 * From Java: the readers fill only what they read (callers hand in zeroed
 * structures) and leave the structure as it was for a null object; what
 * they allocate is released with FreeQZCharMenuStruct and its kin.
 *
 * Sub-menus nest up to kMaxMenuDepth levels below the top menu. A deeper
 * menu (or a Java menu that contains itself) is refused whole: to Java the
 * result is null; from Java the menu is released and left of type
 * QZ_CHAR_MENU_NONE. Neither direction recurses further than the bound.
 */
#ifndef QZ_JNI_OBJECTS_MENU_PEERS_H
#define QZ_JNI_OBJECTS_MENU_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

/* The deepest nesting of sub-menus either direction converts (the wire
 * records accept the same). */
constexpr int kMaxMenuDepth = 512;

class JCharMenuInfo {
 public:
  static jobject NewObject(const QZCharMenuStruct *menu);
  static void GetValue(jobject object, QZCharMenuStruct *menu);
};

class JCharMenuListInfo {
 public:
  static jobject NewObject(const QZCharMenuList *list);
  static void GetMenuItems(jobject object, QZCharMenuList &list);
};

class JCharMenuItemInfo {
 public:
  /* Null for an item type other than value (1) and sub-menu (2). */
  static jobject NewObject(const QZCharMenuItemStruct *item);
  /* Null for a null or empty list. */
  static jobjectArray NewObjects(const QZCharMenuList *list);
  static void GetQZStruct(jobject object, QZCharMenuItemStruct *item);
  /* A null array sets the count to 0 and keeps the item pointer. */
  static void GetQZList(jobjectArray array, QZCharMenuList &list);
};

class JCharMenuQueryInfo {
 public:
  static jobject NewObject(const QZCharMenuQueryStruct *query);
  static void GetSchemaName(jobject object, char *schema);
  static void GetServerName(jobject object, char *server);
  static void GetQualifier(jobject object, QZQualifierStruct *qualifier);
  /* The five label field ids: zeroed, then the first five of the array. */
  static void GetLabelField(jobject object, QZInternalId *labelField);
  static void GetValueField(jobject object, QZInternalId *valueField);
  static void GetSortOnLabel(jobject object, QZBoolean *sortOnLabel);
  static void GetSampleSchemaName(jobject object, char *schema);
  static void GetSampleServerName(jobject object, char *server);
};

class JCharMenuFileInfo {
 public:
  static jobject NewObject(const QZCharMenuFileStruct *file);
  static void GetFileLocation(jobject object, QZULong32 *location);
  static void GetFileName(jobject object, char **fileName);
};

class JCharMenuSQLInfo {
 public:
  static jobject NewObject(const QZCharMenuSQLStruct *sql);
  static void GetServerName(jobject object, char *server);
  static void GetSQLCommand(jobject object, char **command);
  /* The five label indexes: zeroed, then the first five of the array. */
  static void GetLabelIndex(jobject object, QZLong32 *labelIndex);
  static void GetValueIndex(jobject object, QZLong32 *valueIndex);
};

/* A server-side menu has no Java form towards Java. */
class JCharMenuSSInfo {
 public:
  static void GetServerName(jobject object, char *server);
  static void GetMenuName(jobject object, char *menuName);
  static void GetKeywordList(jobject object, QZFieldValueList *keywords);
  static void GetParameterList(jobject object, QZFieldValueList *parameters);
};

class JCharMenuDDInfo {
 public:
  /* Null for a structure type other than forms (1) and fields (2). */
  static jobject NewObject(const QZCharMenuDDStruct *dd);
  static void GetValue(jobject object, QZCharMenuDDStruct *dd);
};

class JCharMenuDDFormInfo {
 public:
  static jobject NewObject(const char *server, QZULong32 nameType, QZULong32 valueFormat,
                           const QZCharMenuDDFormStruct *form);
  static void GetValue(jobject object, QZCharMenuDDFormStruct *form);
};

class JCharMenuDDFieldInfo {
 public:
  static jobject NewObject(const char *server, QZULong32 nameType, QZULong32 valueFormat,
                           const QZCharMenuDDFieldStruct *field);
  static void GetValue(jobject object, QZCharMenuDDFieldStruct *field);
};

QZJNI_END

#endif
