/*
 * The variant layouts of the definition, administration and document
 * families: permissions, groups, roles, users and workflow locks
 * (variant_access.def), schedules, archive and audit settings, properties
 * and display instances (variant_settings.def), character menus and server
 * information (variant_server.def), definitions, mappings, containers and
 * references (variant_definitions.def), XML documents, complex entries and
 * bulk results (variant_documents.def). Each row of those files declares
 * here one toVariant and one fromVariant overload.
 */
#ifndef QZ_JNI_RUNTIME_VARIANT_LAYOUTS_ADMIN_H
#define QZ_JNI_RUNTIME_VARIANT_LAYOUTS_ADMIN_H

#include "qzapi_xml.h"
#include "variant.h"

/* The server-event configuration record: one flag byte per server event
 * kind. */
#define QZ_SERVER_EVENT_KINDS 16
typedef struct QZConfigSvrEvents {
  QZBoolean events[QZ_SERVER_EVENT_KINDS];
} QZConfigSvrEvents;

QZJNI_BEGIN

#define QZ_VARIANT_DECLARE(Type, ...)              \
  jobject toVariant(Ctrl ctrl, const Type &value); \
  void fromVariant(Ctrl ctrl, Type &target, jobject variant);
#define QZ_ROW_LIST QZ_VARIANT_DECLARE
#define QZ_ROW_NUMBERS QZ_VARIANT_DECLARE
#define QZ_ROW_MEMBERS QZ_VARIANT_DECLARE
#define QZ_ROW_NESTED QZ_VARIANT_DECLARE
#define QZ_ROW_SPECIAL QZ_VARIANT_DECLARE
#include "variant_access.def"
#include "variant_settings.def"
#include "variant_server.def"
#include "variant_definitions.def"
#include "variant_documents.def"
#undef QZ_ROW_LIST
#undef QZ_ROW_NUMBERS
#undef QZ_ROW_MEMBERS
#undef QZ_ROW_NESTED
#undef QZ_ROW_SPECIAL
#undef QZ_VARIANT_DECLARE

/* The pointer forms of a character menu (the child menu of a menu item):
 * null or the menu's variant; read into the menu a pointer already points
 * to, or into a new zero-filled one. */
inline jobject toVariant(Ctrl ctrl, QZCharMenuStruct *const &value) { return PointerToVariant(ctrl, value); }
inline void fromVariant(Ctrl ctrl, QZCharMenuStruct *&target, jobject variant) {
  PointerFromVariant(ctrl, target, variant);
}
inline void fromVariant(Ctrl ctrl, QZCharMenuStruct **target, jobject variant) {
  if (target != nullptr) PointerFromVariant(ctrl, *target, variant);
}
/* A property list behind a pointer: written only. */
inline jobject toVariant(Ctrl ctrl, QZPropList *const &value) { return PointerToVariant(ctrl, value); }

QZJNI_END

#endif
