/*
 * Call records of the definition objects at program versions 7, 8 and 9:
 * forms, fields, character menus, filters, escalations and active links.
 * All begin with the version-6 control record. The records of one family
 * carry the members of the version-10 record in the same order, without
 * the members the older server lacks, with the older sub-records:
 *  - version 9: version-9 filter actions (the rest as version 8);
 *  - version 8: 255-byte names, version-8 form definitions, field
 *    mappings, limits, menus, qualifications and actions, the index list
 *    of the first layout, no inheritance, archive or set option;
 *  - version 7: 31-byte names, the first-layout form definition, field
 *    mapping, qualification and workflow connection, the version-7 limit,
 *    the version-2 menu, version-6 actions and no default view.
 * Get requests of version 7 use the shared QzNameMask6In, deletes
 * QzNameOnly6In; list replies are QzGetListOfNames6Out (wire_defs.h).
 * The get-multiple replies of versions 8 and 9 and the field and view
 * requests of version 7 keep the members of the version-10 layouts
 * (wire_call_defs_layout.h) with the older sub-records in the same places.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFS_OLD_H
#define QZ_WIRE_WIRE_CALL_DEFS_OLD_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_al_action.h"
#include "wire/wire_call_charmenu.h"
#include "wire/wire_call_defs_layout.h"
#include "wire/wire_call_fields.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_call_forms.h"
#include "wire/wire_defs_old.h"
#include "wire/wire_registry.h"

/* ---- shared requests ---- */
struct QzDeleteSchema6In { /* name of at most 31 bytes */
  QzControlStruct6 control;
  // The pointer carries no length limit of its own. The 31-byte limit has to come from the routine
  // that codes the record, so changing this struct alone cannot change it.
  char *name;
  uint32_t deleteOption;
};
// The members match QzDeleteSchema6In one for one. A second type is still needed because the
// coding routine is named after the type, so xdr_QzDeleteSchema8In can hold a different name bound
// from xdr_QzDeleteSchema6In.
struct QzDeleteSchema8In {
  QzControlStruct6 control;
  char *name;
  uint32_t deleteOption;
};
// Here the name comes before the time, while the two form list requests below put the time first.
// XDR sends no member names, so client and server agree on a record through its member order
// alone.
struct QzGetListByName6In { /* name of at most 31 bytes */
  QzControlStruct6 control;
  char *name;
  QzTimestamp changedSince;
};
// For list calls that take no name: after the control record just the time is sent.
struct QzGetListTimeOnly6In {
  QzControlStruct6 control;
  QzTimestamp changedSince;
};
// Ends at schemaType. The version-8 request has the same members up to that point and then a field
// ID list, so the two differ in what follows the type as well as in the length allowed for the
// name.
struct QzGetListSchema6In {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t schemaType;
};
struct QzGetListSchema8In {
  QzControlStruct6 control;
  QzTimestamp changedSince;
  char *name;
  uint32_t schemaType;
  // The last member at version 8. The later request (QZW_ROWS_GetListSchemaIn) has the same
  // members in the same order and adds a property list after this one.
  QzInternalIdList fieldIdList;
};
// A field is addressed by its form and its ID together, so both are needed ahead of the mask. The
// field's name is not part of the request; it comes back in the reply.
struct QzGetField6In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId fieldId;
  uint32_t mask;
};

/* ---- forms ---- */
#define QZW_OLD_SCHEMA_BODY(Schema)    \
  Schema schema;                       \
  QzPermissionList groupList;          \
  QzInternalIdList admingrpList;       \
  QzEntryListFieldList getListFields;  \
  QzSortList sortList;                 \
  QzIndexList indexList;
// Compared with QZW_ROWS_SetSchemaIn, three members are absent: the inheritance list after schema,
// the archive information after indexList and the set option at the end. What remains stands in
// the same order.
struct QzSetSchema8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  // The macro body ends each member with its own semicolon, the last one included, so none is
  // written after the call. Its argument is the type of the schema member, the one part of the
  // body that differs between versions 8 and 7.
  QZW_OLD_SCHEMA_BODY(QzCompoundSchema8)
  char *defaultVui;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// Mask and newName belong to the set record alone, so here the form definition follows the name
// directly.
struct QzCreateSchema8In {
  QzControlStruct6 control;
  char *name;
  QZW_OLD_SCHEMA_BODY(QzCompoundSchema8)
  char *defaultVui;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// A reply does not repeat the form's name. Where the requests have char pointers, the reply uses
// name types for the short names and a length with a pointer for the two long texts.
struct QzGetSchema8Out {
  QzControlStruct6 control;
  QZW_OLD_SCHEMA_BODY(QzCompoundSchema8)
  QzNameType8 defaultVui;
  // The length and the pointer describe one text and must be filled together. They share the stem
  // helpText, the way a QZW_TEXT row in the member tables names a text by its stem.
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  // Owner and lastChanged keep the older QzNameType even at version 8, while defaultVui above uses
  // QzNameType8. Widening them to match would change the record.
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  // The status list closes this reply, after the property list, as it closes the other get replies
  // here.
  QzStatusList6 status;
};
// There is no defaultVui, so helpText comes straight after the index list. In QzSetSchema8In the
// same place holds defaultVui, which means a version-7 record cannot be read through the version-8
// type.
struct QzSetSchema7In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  // Passing QzCompoundSchema selects the first-layout form definition. The permission, field, sort
  // and index lists that follow have the same types as at version 8.
  QZW_OLD_SCHEMA_BODY(QzCompoundSchema)
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// Differs from QzSetSchema7In by lacking mask and newName, the same difference as between the
// version-8 pair.
struct QzCreateSchema7In {
  QzControlStruct6 control;
  char *name;
  QZW_OLD_SCHEMA_BODY(QzCompoundSchema)
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// Like QzGetSchema8Out without defaultVui: the help text length follows the index list
// immediately.
struct QzGetSchema7Out {
  QzControlStruct6 control;
  QZW_OLD_SCHEMA_BODY(QzCompoundSchema)
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
#undef QZW_OLD_SCHEMA_BODY

/* ---- fields ---- */
/* Version 7 sets no field mapping. */
struct QzSetField8In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId fieldId;
  char *fieldName;
  uint32_t mask;
  // The mapping lies between mask and option. QzSetField7In has nothing in this place, which is
  // the main difference in layout between the two set records; the field limit differs in type.
  QzFieldMappingStruct8 fieldMap;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct8 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
// Needs its own member table instead of version 8's with other types put in, because a member is
// missing from the middle of the record and not just changed.
struct QzSetField7In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId fieldId;
  char *fieldName;
  uint32_t mask;

  // Option follows the mask directly here. A mapping placed between them would shift every later
  // member for a version-7 client.
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct7 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
// Compared with the set record, create adds reservedIdOK after the field ID and dataType after the
// mapping, and has no mask. The set records carry no data type at all; it is sent when a field is
// created and returned when it is read.
struct QzCreateField8In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId fieldId;
  QzBoolean reservedIdOK;
  char *fieldName;
  QzFieldMappingStruct8 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct8 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
// Unlike QzSetField7In, this record does carry a mapping, in the first layout. Version 7 can
// therefore give a mapping at creation and read it back through QzGetField7Out.
struct QzCreateField7In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId fieldId;
  QzBoolean reservedIdOK;
  char *fieldName;
  QzFieldMappingStruct fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  // The limit has a type of its own at version 7 (QzFieldLimitStruct7), whereas the mapping above
  // uses the unnumbered first type. The number in a type's name does not always match the record's
  // version.
  QzFieldLimitStruct7 limit;
  QzDisplayInstanceList dInstanceList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
// The reply carries fieldName, since the request gave just the ID. It has neither the form name
// nor the ID, so a caller must match the reply to its own request.
struct QzGetField8Out {
  QzControlStruct6 control;
  QzNameType8 fieldName;
  QzFieldMappingStruct8 fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct8 limit;
  QzDisplayInstanceList dInstanceList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};
// Same members and order as QzGetField8Out; three types differ, those of fieldName, fieldMap and
// limit.
struct QzGetField7Out {
  QzControlStruct6 control;
  QzNameType fieldName;
  QzFieldMappingStruct fieldMap;
  uint32_t dataType;
  uint32_t option;
  uint32_t createMode;
  QzValueStruct defaultVal;
  QzPermissionList permissions;
  QzFieldLimitStruct7 limit;
  QzDisplayInstanceList dInstanceList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};

/* ---- character menus ---- */
struct QzSetCharMenu8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t refreshCode;
  QzCharMenuStruct8 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// Drops mask and newName from the set record; from refreshCode on the two are the same.
struct QzCreateCharMenu8In {
  QzControlStruct6 control;
  char *name;
  uint32_t refreshCode;
  QzCharMenuStruct8 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// Gives refreshCode and the menu definition in the order the create request sends them, then the
// reply form of the texts with the time and the last changer added.
struct QzGetCharMenu8Out {
  QzControlStruct6 control;
  uint32_t refreshCode;
  QzCharMenuStruct8 menuDefn;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};
// Version 7 differs from version 8 in the type of menuDefn alone; members and order are the same.
// A change to one of these two records usually needs the same change in the other.
struct QzSetCharMenu7In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t refreshCode;
  QzCharMenuStruct2 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
struct QzCreateCharMenu7In {
  QzControlStruct6 control;
  char *name;
  uint32_t refreshCode;
  QzCharMenuStruct2 menuDefn;
  char *helpText;
  char *owner;
  char *changeDiary;
  QzPropList objPropList;
};
// The same layout as QzGetCharMenu8Out around a version-2 menu.
struct QzGetCharMenu7Out {
  QzControlStruct6 control;
  uint32_t refreshCode;
  QzCharMenuStruct2 menuDefn;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzPropList objPropList;
  QzStatusList6 status;
};

/* ---- filters and escalations ---- */
#define QZW_OLD_WORKFLOW_TAIL_IN \
  char *helpText;                \
  char *owner;                   \
  char *changeDiary;             \
  QzPropList objPropList;
// The reply form of the tail above: texts become length and pointer pairs, timestamp and
// lastChanged are added around the owner, and the status list closes the record. Each line
// supplies its own semicolon, so the macro must be the last thing in a struct and takes none after
// it.
#define QZW_OLD_WORKFLOW_TAIL_OUT \
  uint32_t helpText_len;          \
  char *helpText_val;             \
  QzTimestamp timestamp;          \
  QzNameType owner;               \
  QzNameType lastChanged;         \
  uint32_t changeDiary_len;       \
  char *changeDiary_val;          \
  QzPropList objPropList;         \
  QzStatusList6 status;
// Versions 9 and 8 differ here just in the two action list types. The connection and qualification
// keep their version-8 types, so a filter of version 9 is a version-8 filter with newer actions.
struct QzSetFilter9In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList9 actionList;
  // The else list has the same type as the action list, and both must change together when a
  // version brings new actions.
  QzFilterActionList9 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateFilter9In {
  QzControlStruct6 control;
  char *name;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList9 actionList;
  QzFilterActionList9 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
// Begins at order straight after the control record, because the reply repeats neither the name
// nor the mask.
struct QzGetFilter9Out {
  QzControlStruct6 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList9 actionList;
  QzFilterActionList9 elseList;
  QZW_OLD_WORKFLOW_TAIL_OUT
};
// An escalation has escalationTm where a filter has order, and no opSet between the connection and
// enable. Everything else follows the filter record, including the use of filter actions: there is
// no separate escalation action type.
struct QzSetEscalation9In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList9 actionList;
  QzFilterActionList9 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateEscalation9In {
  QzControlStruct6 control;
  char *name;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList9 actionList;
  QzFilterActionList9 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzGetEscalation9Out {
  QzControlStruct6 control;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList9 actionList;
  QzFilterActionList9 elseList;
  QZW_OLD_WORKFLOW_TAIL_OUT
};
// The same members as QzSetFilter9In with version-8 action lists. Keeping a separate type gives
// each version its own coding routine, so actions of one version are not read as those of another.
struct QzSetFilter8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList8 actionList;
  QzFilterActionList8 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateFilter8In {
  QzControlStruct6 control;
  char *name;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList8 actionList;
  QzFilterActionList8 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzGetFilter8Out {
  QzControlStruct6 control;
  uint32_t order;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList8 actionList;
  QzFilterActionList8 elseList;
  QZW_OLD_WORKFLOW_TAIL_OUT
};
// Stands to QzSetEscalation9In as the filter records do to each other: the action list types
// change and nothing else.
struct QzSetEscalation8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList8 actionList;
  QzFilterActionList8 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateEscalation8In {
  QzControlStruct6 control;
  char *name;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList8 actionList;
  QzFilterActionList8 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzGetEscalation8Out {
  QzControlStruct6 control;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct8 workflowConnect;
  uint32_t enable;
  QzQualifierStruct8 query;
  QzFilterActionList8 actionList;
  QzFilterActionList8 elseList;
  QZW_OLD_WORKFLOW_TAIL_OUT
};
// Three sub-records change at version 7: connection, qualification and actions. The order of the
// members is still that of version 8, so the difference lies entirely inside those sub-records and
// in the length of the names.
struct QzSetFilter7In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  uint32_t order;
  QzWorkflowConnectStruct workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct query;
  QzFilterActionList6 actionList;
  QzFilterActionList6 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateFilter7In {
  QzControlStruct6 control;
  char *name;
  uint32_t order;
  QzWorkflowConnectStruct workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct query;
  QzFilterActionList6 actionList;
  QzFilterActionList6 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
// The tail macro is shared by versions 7, 8 and 9, so a member added to it would appear in the
// replies of all three versions at once, and in the active link replies as well.
struct QzGetFilter7Out {
  QzControlStruct6 control;
  uint32_t order;
  QzWorkflowConnectStruct workflowConnect;
  uint32_t opSet;
  uint32_t enable;
  QzQualifierStruct query;
  QzFilterActionList6 actionList;
  QzFilterActionList6 elseList;
  QZW_OLD_WORKFLOW_TAIL_OUT
};
// Takes the same three older sub-records as QzSetFilter7In. The time member keeps its type in all
// three versions.
struct QzSetEscalation7In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct workflowConnect;
  uint32_t enable;
  QzQualifierStruct query;
  QzFilterActionList6 actionList;
  QzFilterActionList6 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateEscalation7In {
  QzControlStruct6 control;
  char *name;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct workflowConnect;
  uint32_t enable;
  QzQualifierStruct query;
  QzFilterActionList6 actionList;
  QzFilterActionList6 elseList;
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzGetEscalation7Out {
  QzControlStruct6 control;
  QzEscalationTmStruct escalationTm;
  QzWorkflowConnectStruct workflowConnect;
  uint32_t enable;
  QzQualifierStruct query;
  QzFilterActionList6 actionList;
  QzFilterActionList6 elseList;
  QZW_OLD_WORKFLOW_TAIL_OUT
};

/* ---- active links ---- */
#define QZW_OLD_AL_HEAD(Connect, Qual, Actions) \
  uint32_t order;                               \
  Connect workflowConnect;                      \
  QzInternalIdList groupList;                   \
  uint32_t executeMask;                         \
  QzInternalId controlField;                    \
  QzInternalId focusField;                      \
  uint32_t enable;                              \
  Qual query;                                   \
  Actions actionList;                           \
  Actions elseList;
// Used for version 9 too, where only filter actions changed; that is why the active links have no
// records numbered 9.
struct QzSetActiveLink8In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  // The three arguments are the connection, the qualification and the action list type. The last
  // is used twice, for actionList and elseList, so the two cannot drift apart. Both macros end in
  // a semicolon and stand next to each other without one.
  QZW_OLD_AL_HEAD(QzWorkflowConnectStruct8, QzQualifierStruct8, QzActiveLinkActionList8)
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateActiveLink8In {
  QzControlStruct6 control;
  char *name;
  QZW_OLD_AL_HEAD(QzWorkflowConnectStruct8, QzQualifierStruct8, QzActiveLinkActionList8)
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzGetActiveLink8Out {
  QzControlStruct6 control;
  QZW_OLD_AL_HEAD(QzWorkflowConnectStruct8, QzQualifierStruct8, QzActiveLinkActionList8)
  QZW_OLD_WORKFLOW_TAIL_OUT
};
// Passes the first-layout connection and qualification with the version-6 actions. The head macro
// is the same one as for version 8, so the order of the members cannot differ between the two
// versions.
struct QzSetActiveLink7In {
  QzControlStruct6 control;
  char *name;
  uint32_t mask;
  char *newName;
  QZW_OLD_AL_HEAD(QzWorkflowConnectStruct, QzQualifierStruct, QzActiveLinkActionList6)
  QZW_OLD_WORKFLOW_TAIL_IN
};
struct QzCreateActiveLink7In {
  QzControlStruct6 control;
  char *name;
  QZW_OLD_AL_HEAD(QzWorkflowConnectStruct, QzQualifierStruct, QzActiveLinkActionList6)
  QZW_OLD_WORKFLOW_TAIL_IN
};
// Head and reply tail follow the control record directly, giving order as the first value after
// it.
struct QzGetActiveLink7Out {
  QzControlStruct6 control;
  QZW_OLD_AL_HEAD(QzWorkflowConnectStruct, QzQualifierStruct, QzActiveLinkActionList6)
  QZW_OLD_WORKFLOW_TAIL_OUT
};
#undef QZW_OLD_AL_HEAD
#undef QZW_OLD_WORKFLOW_TAIL_OUT
#undef QZW_OLD_WORKFLOW_TAIL_IN

/* ---- get-multiple replies of versions 8 and 9 ---- */
QZW_DEFS_GetMultipleFieldsOutOf(QzGetMultipleFields8Out, QzControlStruct6, QzNameList8, QzFieldMappingList8,
                                QzFieldLimitList8);
// These macros each define a whole struct. The arguments are its name, the control record type and
// the list types that differ by version; the order of the members is fixed in the layout header.
QZW_DEFS_GetMultipleCharMenusOutOf(QzGetMultipleCharMenus8Out, QzControlStruct6, QzCharMenuList8);
// Takes the list of version-9 filter action lists. The matching rows macro
// (QZW_ROWS_GetMultipleFiltersOutOf) must be given the same type, or the routine and the member
// would not agree.
QZW_DEFS_GetMultipleFiltersOutOf(QzGetMultipleFilters9Out, QzControlStruct6, QzFilterActionListList9);
QZW_DEFS_GetMultipleEscalationsOutOf(QzGetMultipleEscalations9Out, QzControlStruct6, QzFilterActionListList9);
// This name has no number although the record is an older one; the action list type, also without
// a number, is what sets it apart from the record of versions 10 and 11.
QZW_DEFS_GetMultipleActiveLinksOutOf(QzGetMultipleActiveLinksOut, QzControlStruct6, QzActiveLinkActionListList);
/* Forms of version 9: no inheritance, no archive, first-layout indexes. */
struct QzGetMultipleSchemasOut {
  QzControlStruct6 control;
  // Apart from existList and nameList, each member is the list form of one in QzGetSchema8Out, in
  // the same order. A member added there needs its list here.
  QzBooleanList existList;
  QzNameList8 nameList;
  QzCompoundSchemaList8 schemaList;
  QzPermissionListList groupListList;
  QzInternalIdListList admingrpListList;
  QzEntryListFieldListList getListFieldsList;
  QzSortListList sortListList;
  QzIndexListList indexListList;
  QzNameList8 defaultVuiList;
  QzTextStringList helpTextList;
  QzTimestampList timestampList;
  // Owners and last changers are QzNameList, while form and default view names use QzNameList8.
  // The single reply makes the same split.
  QzNameList ownerList;
  QzNameList lastChangedList;
  QzTextStringList changeDiaryList;
  QzPropListList objPropListList;
  QzStatusList6 status;
};

/* ---- fields and views of version 7 (names of at most 31 bytes) ---- */
QZW_DEFS_GetListFieldIn(QzGetListField6In, QzControlStruct6);
QZW_DEFS_DeleteFieldIn(QzDeleteField6In, QzControlStruct6);
// The member rows for this request (QZW_ROWS_GetListFieldNameIn) hold a table text and no form
// name, unlike the two requests above.
QZW_DEFS_GetListFieldNameIn(QzGetListFieldName6In, QzControlStruct6);
struct QzGetListFieldName6Out {
  QzControlStruct6 control;
  // Field names come back in the short list type; the later reply uses QzNameList8 in this place.
  QzNameList fieldList;
  QzStatusList6 status;
};
/* No changed-since time. */
struct QzGetMultipleFieldsIn {
  QzControlStruct6 control;
  char *schema;
  QzInternalIdList fieldIdList;
  // The mask is the last member here. In the later request the time follows it, so reading this
  // record with the later table would run past its end.
  uint32_t mask;
};
// The same reply layout as QzGetMultipleFields8Out, given the three unnumbered list types for
// names, mappings and limits.
QZW_DEFS_GetMultipleFieldsOutOf(QzGetMultipleFieldsOut, QzControlStruct6, QzNameList, QzFieldMappingList,
                                QzFieldLimitList);
QZW_DEFS_GetVUIIn(QzGetVUI6In, QzControlStruct6);
// Its rows name the form through a member called name, not schema, followed by the view ID.
QZW_DEFS_DeleteVUIIn(QzDeleteVUI6In, QzControlStruct6);
/* Views of version 7 have neither locale nor type. */
struct QzGetVUI6Out {
  QzControlStruct6 control;
  // After the name comes the display property list at once; the later reply has locale and type in
  // between.
  QzNameType vuiName;
  QzPropList dPropList;
  uint32_t helpText_len;
  char *helpText_val;
  QzTimestamp timestamp;
  QzNameType owner;
  QzNameType lastChanged;
  uint32_t changeDiary_len;
  char *changeDiary_val;
  QzStatusList6 status;
};
// The mask comes after the view name and before the properties. Later records insert locale and
// type between name and mask, so the mask moves although it remains ahead of the properties.
struct QzSetVUI6In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId vuiId;
  char *vuiName;
  uint32_t mask;
  QzPropList dPropList;
  char *helpText;
  char *owner;
  char *changeDiary;
};
// The set record without its mask. The caller supplies vuiId here as well as in the set request.
struct QzCreateVUI6In {
  QzControlStruct6 control;
  char *schema;
  QzInternalId vuiId;
  char *vuiName;
  QzPropList dPropList;
  char *helpText;
  char *owner;
  char *changeDiary;
};

// Lists every record defined above, once each. A new struct must be added here, or the header
// declares no routine for it. X stands for a macro that takes one type name, so the same list can
// serve other expansions; for that reason it stays defined after this header ends.
#define QZW_DEFS_OLD_CALL_RECORDS(X)                                                                   \
  X(QzDeleteSchema6In) X(QzDeleteSchema8In) X(QzGetListByName6In) X(QzGetListTimeOnly6In)              \
  X(QzGetListSchema6In) X(QzGetListSchema8In) X(QzGetField6In)                                         \
  X(QzSetSchema8In) X(QzCreateSchema8In) X(QzGetSchema8Out)                                            \
  X(QzSetSchema7In) X(QzCreateSchema7In) X(QzGetSchema7Out)                                            \
  X(QzSetField8In) X(QzSetField7In) X(QzCreateField8In) X(QzCreateField7In)                            \
  X(QzGetField8Out) X(QzGetField7Out)                                                                  \
  X(QzSetCharMenu8In) X(QzCreateCharMenu8In) X(QzGetCharMenu8Out)                                      \
  X(QzSetCharMenu7In) X(QzCreateCharMenu7In) X(QzGetCharMenu7Out)                                      \
  X(QzSetFilter9In) X(QzCreateFilter9In) X(QzGetFilter9Out)                                            \
  X(QzSetEscalation9In) X(QzCreateEscalation9In) X(QzGetEscalation9Out)                                \
  X(QzSetFilter8In) X(QzCreateFilter8In) X(QzGetFilter8Out)                                            \
  X(QzSetEscalation8In) X(QzCreateEscalation8In) X(QzGetEscalation8Out)                                \
  X(QzSetFilter7In) X(QzCreateFilter7In) X(QzGetFilter7Out)                                            \
  X(QzSetEscalation7In) X(QzCreateEscalation7In) X(QzGetEscalation7Out)                                \
  X(QzSetActiveLink8In) X(QzCreateActiveLink8In) X(QzGetActiveLink8Out)                                \
  X(QzSetActiveLink7In) X(QzCreateActiveLink7In) X(QzGetActiveLink7Out)                                \
  X(QzGetMultipleFields8Out) X(QzGetMultipleCharMenus8Out) X(QzGetMultipleFilters9Out)                 \
  X(QzGetMultipleEscalations9Out) X(QzGetMultipleActiveLinksOut) X(QzGetMultipleSchemasOut)            \
  X(QzGetListField6In) X(QzDeleteField6In) X(QzGetListFieldName6In) X(QzGetListFieldName6Out)          \
  X(QzGetMultipleFieldsIn) X(QzGetMultipleFieldsOut) X(QzGetVUI6In) X(QzDeleteVUI6In)                  \
  X(QzGetVUI6Out) X(QzSetVUI6In) X(QzCreateVUI6In)

// For QzGetField6In this gives: XdrBool xdr_QzGetField6In(XdrStream *xdrs, QzGetField6In *rec);
// with the semicolon included, as the list puts no separator between its entries.
#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
// Expanded outside the namespace below, so the routines have global names like the xdr_ routines
// used in the member tables.
QZW_DEFS_OLD_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet DefsOldCallRecords();
}  // namespace qz::wire

#endif
