/*
 * Peers of the definitions of forms (Schema), character menus (Menu) and
 * form views (View): their own members both ways, and the fetch of one
 * definition into a Java object. The members every definition has (name,
 * permissions, help text, owner, ...) go through JObjectBase.
 *
 * Readers fill only what they read: callers hand in zeroed structures,
 * and a null Java member leaves its output as it was (unless a reader says
 * otherwise). Writers do nothing for a null object.
 */
#ifndef QZ_JNI_OBJECTS_FORM_DEFINITION_PEERS_H
#define QZ_JNI_OBJECTS_FORM_DEFINITION_PEERS_H

#include "object_native_call.h"
#include "peer_objects.h"

QZJNI_BEGIN

/* The selection positions of one form fetch. */
enum SchemaPart {
  kSchemaCompound = 0, kSchemaPermissions, kSchemaAdminGroups, kSchemaQueryListFields, kSchemaSortList,
  kSchemaIndexList, kSchemaHelpText, kSchemaTimestamp, kSchemaOwner, kSchemaLastChanged, kSchemaDiary,
  kSchemaProps, kSchemaDefaultView, kSchemaArchive
};

/* The parts of a form besides its name, as the form calls take them;
 * released when the record leaves scope. */
struct SchemaDefinition {
  QZCompoundSchema compound{};
  QZPermissionList permissions{};
  QZInternalIdList adminGroups{};
  QZEntryListFieldList listFields{};
  QZSortList sorts{};
  QZIndexList indexes{};
  QZArchiveInfoStruct archive{};
  QZAuditInfoStruct audit{};
  NameBuffer defaultView;
  char *helpText = nullptr;
  QZTimestamp timestamp = 0;
  NameBuffer owner;
  NameBuffer lastChanged;
  char *diary = nullptr;
  QZPropList props{};

  SchemaDefinition() = default;
  SchemaDefinition(const SchemaDefinition &) = delete;
  SchemaDefinition &operator=(const SchemaDefinition &) = delete;
  ~SchemaDefinition();
};

class JSchema {
 public:
  /* One form into `schema` (the parts selected by SchemaPart); the
   * context is written back, the status becomes the last status (return
   * code 2 or 3 leaves a QZException pending). Returns the return code. */
  static int GetSchema(jobject proxy, jobject user, jobject schema, const char *name, const SelectionFlags &flags);
  /* A Schema[] of `length` null elements. */
  static jobjectArray GetNewObjectArray(int length);
  /* A new Schema of the name. */
  static jobject NewObject(const char *name);
  /* One Schema per name (null for a null list). */
  static jobjectArray NewObjects(const QZNameList *names);

  static void GetSortInfo(jobject schema, QZSortList &list);
  static void GetIndexInfo(jobject schema, QZIndexList &list);
  static void GetArchiveInfo(jobject schema, QZArchiveInfoStruct &archive);
  static void GetAuditInfo(jobject schema, QZAuditInfoStruct &audit);
  static void GetEntryListFieldInfo(jobject schema, QZEntryListFieldList &list);
  /* An empty list for a null array. */
  static void GetAdminGrpList(jobject schema, QZInternalIdList &ids);
  /* An empty list for a null array. */
  static void GetProps(jobject schema, QZPropList &props);
  static void GetCompoundSchema(jobject schema, QZCompoundSchema *compound);
  /* Emptied first; 255 bytes. */
  static void GetDefaultVUI(jobject schema, char *name);

  static void SetAdminGrpList(jobject schema, const QZInternalIdList &ids);
  static void SetSortInfo(jobject schema, const QZSortList &list);
  static void SetIndexInfo(jobject schema, const QZIndexList &list);
  static void SetArchiveInfo(jobject schema, const QZArchiveInfoStruct &archive);
  static void SetAuditInfo(jobject schema, const QZAuditInfoStruct &audit);
  static void SetEntryListFieldInfo(jobject schema, const QZEntryListFieldList &list);
  static void SetProps(jobject schema, const QZPropList &props);
  /* setSchemaType with the form type, then the compound description. */
  static void SetCompoundSchema(jobject schema, const QZCompoundSchema *compound);
  static void SetDefaultVUI(jobject schema, const char *name);
};

/* The selection positions of one menu fetch. */
enum MenuPart {
  kMenuRefreshCode = 0, kMenuDefinition, kMenuHelpText, kMenuTimestamp, kMenuOwner, kMenuLastChanged,
  kMenuDiary, kMenuProps
};

class JMenu {
 public:
  /* As JSchema::GetSchema, for one character menu. */
  static int GetMenu(jobject proxy, jobject user, jobject menu, const char *name, const SelectionFlags &flags);
  static jobjectArray GetNewObjectArray(int length);
  static jobject NewObject(const char *name);

  static void GetRefreshCode(jobject menu, QZULong32 *code);
  static void GetMenuDefinition(jobject menu, QZCharMenuStruct *definition);
  static void GetMenuProps(jobject menu, QZPropList &props);
  static void SetRefreshCode(jobject menu, int code);
  /* Nothing is set when the definition cannot be built. */
  static void SetMenuDefinition(jobject menu, const QZCharMenuStruct *definition);
  static void SetMenuProps(jobject menu, const QZPropList &props);
};

/* The selection positions of one view fetch. */
enum ViewPart {
  kViewName = 0, kViewDisplayProps, kViewHelpText, kViewTimestamp, kViewOwner, kViewLastChanged, kViewDiary,
  kViewLocale, kViewType
};

class JView {
 public:
  /* As JSchema::GetSchema, for one view of a form; the target gets the
   * view id first. */
  static int GetView(jobject proxy, jobject user, jobject view, const char *formName, QZInternalId vuiId,
                     const SelectionFlags &flags);
  /* A new View(form name, view id). */
  static jobject NewObject(const char *formName, QZInternalId vuiId);
  static jobjectArray GetNewObjectArray(int length);

  /* getFormName() into 255 bytes (untouched for null). */
  static void GetSchemaName(jobject view, char *formName);
  static void GetVUIId(jobject view, QZInternalId *id);
  static void GetDisplayProps(jobject view, QZPropList &props);
  /* getLocale() into 65 bytes. */
  static void GetLocale(jobject view, char *locale);
  static void GetVUIType(jobject view, QZULong32 *type);
  static void SetVUIId(jobject view, QZInternalId id);
  static void SetDisplayProps(jobject view, const QZPropList &props);
  static void SetLocale(jobject view, const char *locale);
  static void SetVUIType(jobject view, QZULong32 type);
};

/* The change diary of a definition (its DiaryListValue shown as text): a
 * new allocated copy, null when it has none; and written from a text. */
char *GetDiaryText(jobject object);
void SetDiaryText(jobject object, const char *text);

QZJNI_END

#endif
