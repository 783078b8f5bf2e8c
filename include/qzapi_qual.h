/*
 * Qualification, assignment and workflow-action types of the client API.
 *
 * The qualifier tree that states a search condition and its operands, the
 * assignments that compute field values, the actions of filters, escalations
 * and active links, and the qualifier tree of multi-form queries, with the
 * release (FreeQZ*) and deep-copy (CopyQZ*) routines of each.
 *
 * Ownership follows the rules of the core types: every text, array and
 * pointed-to structure reached from a structure belongs to it, comes from the
 * C allocator and is released by the structure's FreeQZ* routine.
 */
#ifndef QZAPI_QUAL_H
#define QZAPI_QUAL_H

#include "qzapi_types.h"

/* Lays out C structures for search conditions, computed values, workflow actions and multi-form
   queries, and declares the routines that release and copy them. Most variable parts are tagged
   unions: a number in the structure says which union member is live, and readers, release and copy
   must go by that number. Trees recurse through pointers, while lists pair a count with one array
   of inline elements. Conditions feed assignments, assignments feed actions, and actions sit in
   ordered lists. The active-link part stands outside the first include guard, because it needs the
   sort list of the entry header as a complete type. */
QZ_BEGIN_DECLS

/* ------------------------------------------------------------------ */
/* Constants                                                          */
/* ------------------------------------------------------------------ */

/* Operation of a qualifier node. */
#define QZ_COND_OP_NONE 0
#define QZ_COND_OP_AND 1
#define QZ_COND_OP_OR 2
#define QZ_COND_OP_NOT 3
#define QZ_COND_OP_REL_OP 4
#define QZ_COND_OP_FROM_FIELD 5

/* Relational operations. */
#define QZ_REL_OP_EQUAL 1
#define QZ_REL_OP_GREATER 2
#define QZ_REL_OP_GREATER_EQUAL 3
#define QZ_REL_OP_LESS 4
#define QZ_REL_OP_LESS_EQUAL 5
#define QZ_REL_OP_NOT_EQUAL 6
#define QZ_REL_OP_LIKE 7
#define QZ_REL_OP_IN 8

/* Arithmetic operations. */
#define QZ_ARITH_OP_ADD 1
#define QZ_ARITH_OP_SUBTRACT 2
#define QZ_ARITH_OP_MULTIPLY 3
#define QZ_ARITH_OP_DIVIDE 4
#define QZ_ARITH_OP_MODULO 5
#define QZ_ARITH_OP_NEGATE 6

/* Operand kinds (tag of QZFieldValueOrArithStruct and of its multi-form
 * counterpart). Tags 12 to 26 are reserved kinds carrying a field id. */
#define QZ_FVA_FIELD 1
#define QZ_FVA_VALUE 2
#define QZ_FVA_ARITH 3
#define QZ_FVA_STAT_HISTORY 4
#define QZ_FVA_VALUE_SET 5
#define QZ_FVA_CURRENCY_FIELD 6
#define QZ_FVA_VALUE_SET_QUERY 7
#define QZ_FVA_FIELD_TRAN 50
#define QZ_FVA_FIELD_DB 51
#define QZ_FVA_LOCAL_VARIABLE 52
#define QZ_FVA_QUERY 53
#define QZ_FVA_CURRENCY_FIELD_TRAN 54
#define QZ_FVA_CURRENCY_FIELD_DB 55
#define QZ_FVA_CURRENCY_FIELD_CURRENT 56
#define QZ_FVA_FIELD_CURRENT 99

/* userOrTime of a status-history operand. */
#define QZ_STAT_HISTORY_USER 1
#define QZ_STAT_HISTORY_TIME 2

/* partTag of a currency-part operand. */
#define QZ_CURRENCY_PART_FIELD 0
#define QZ_CURRENCY_PART_VALUE 1
#define QZ_CURRENCY_PART_TYPE 2
#define QZ_CURRENCY_PART_DATE 3
#define QZ_CURRENCY_PART_FUNCTIONAL 4

/* Assignment kinds. */
#define QZ_ASSIGN_TYPE_NONE 0
#define QZ_ASSIGN_TYPE_VALUE 1
#define QZ_ASSIGN_TYPE_FIELD 2
#define QZ_ASSIGN_TYPE_PROCESS 3
#define QZ_ASSIGN_TYPE_ARITH 4
#define QZ_ASSIGN_TYPE_FUNCTION 5
#define QZ_ASSIGN_TYPE_DDE 6
#define QZ_ASSIGN_TYPE_SQL 7
#define QZ_ASSIGN_TYPE_FILTER_API 8

/* Filter and escalation actions. */
#define QZ_FILTER_ACTION_NOTIFY 1
#define QZ_FILTER_ACTION_MESSAGE 2
#define QZ_FILTER_ACTION_LOG 3
#define QZ_FILTER_ACTION_SET_FIELDS 4
#define QZ_FILTER_ACTION_PROCESS 5
#define QZ_FILTER_ACTION_PUSH_FIELDS 6
#define QZ_FILTER_ACTION_SQL 7
#define QZ_FILTER_ACTION_GOTO_ACTION 8
#define QZ_FILTER_ACTION_CALL_GUIDE 9
#define QZ_FILTER_ACTION_EXIT_GUIDE 10
#define QZ_FILTER_ACTION_GOTO_GUIDE_LABEL 11
#define QZ_FILTER_ACTION_SERVICE 12

/* Active-link actions. */
#define QZ_ACTIVE_LINK_ACTION_MACRO 1
#define QZ_ACTIVE_LINK_ACTION_SET_FIELDS 2
#define QZ_ACTIVE_LINK_ACTION_PROCESS 3
#define QZ_ACTIVE_LINK_ACTION_MESSAGE 4
#define QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS 5
#define QZ_ACTIVE_LINK_ACTION_DDE 6
#define QZ_ACTIVE_LINK_ACTION_PUSH_FIELDS 7
#define QZ_ACTIVE_LINK_ACTION_SQL 8
#define QZ_ACTIVE_LINK_ACTION_AUTOMATION 9
#define QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG 10
#define QZ_ACTIVE_LINK_ACTION_COMMIT_CHANGES 11
#define QZ_ACTIVE_LINK_ACTION_CLOSE_WINDOW 12
#define QZ_ACTIVE_LINK_ACTION_CALL_GUIDE 13
#define QZ_ACTIVE_LINK_ACTION_EXIT_GUIDE 14
#define QZ_ACTIVE_LINK_ACTION_GOTO_GUIDE_LABEL 15
#define QZ_ACTIVE_LINK_ACTION_WAIT 16
#define QZ_ACTIVE_LINK_ACTION_GOTO_ACTION 17
#define QZ_ACTIVE_LINK_ACTION_SERVICE 18

/* Result of a copy routine when memory runs out. */
#ifndef QZ_COPY_NO_MEMORY
#define QZ_COPY_NO_MEMORY 300
#endif

/* ------------------------------------------------------------------ */
/* Qualifier tree                                                     */
/* ------------------------------------------------------------------ */

struct QZQualifierStruct;
/* These incomplete declarations are enough for the pointer members below and let the condition
   types refer to each other in a cycle. A member held inline needs its complete type first, which
   fixes the order of the definitions: the operand type must precede the comparison and arithmetic
   nodes that embed it twice. */
struct QZRelOpStruct;
struct QZArithOpStruct;
struct QZQueryValueStruct;

/* Each node joins exactly two conditions, so longer chains nest. A AND B AND C takes two of these
   nodes: the outer one has C on the right and, on the left, a qualifier that joins A and B. Both
   children are separately allocated and belong to this node, so one subtree must not be hung under
   two parents, or it would be freed twice. */
typedef struct QZAndOrStruct {
  struct QZQualifierStruct *operandLeft;
  struct QZQualifierStruct *operandRight;
} QZAndOrStruct;

/* One node of the condition tree. Operations 1 to 5 select andQual, orQual, notQual, relOp and
   fieldId in that order; operation 0 uses no member, so a zero-filled structure is a valid empty
   condition. Set operation together with the member: reading a pointer member while the union
   holds a field id would follow a number as an address. */
typedef struct QZQualifierStruct {
  QZULong32 operation; /* QZ_COND_OP_* */
  union {
    QZAndOrStruct andQual;
    QZAndOrStruct orQual;
    /* NOT has a single child, so it points straight at a qualifier without a pair structure. */
    struct QZQualifierStruct *notQual;
    struct QZRelOpStruct *relOp;
    /* Used with operation 5, where the condition comes from a field. It is a plain number, so this
       kind of node owns no further block. */
    QZInternalId fieldId;
  } u;
} QZQualifierStruct;

/* The array holds the structures themselves, not pointers to them, as do the other lists of this
   header. An element therefore has no block of its own: release it with freeItself false, since
   true would hand an address within the array to the allocator, or for element 0 free the whole
   array early. */
typedef struct QZQualifierList {
  QZULong32 numItems;
  QZQualifierStruct *qualifierList;
} QZQualifierList;

/* Names one cell of an entry's status history: enumVal picks the status value and userOrTime picks
   which half of that element is meant. For example, enumVal 2 with userOrTime 2 stands for the
   time recorded for status value 2. */
typedef struct QZStatHistoryValue {
  QZULong32 enumVal;
  QZULong32 userOrTime; /* QZ_STAT_HISTORY_* */
} QZStatHistoryValue;

/* Refers to one part of a currency field instead of the whole value. It is held by pointer in the
   operand types, so it is a block of its own there, but it owns nothing further. */
typedef struct QZCurrencyPartStruct {
  QZInternalId fieldId;
  QZULong32 partTag; /* QZ_CURRENCY_PART_* */
  /* Room for a three-letter code such as USD and its terminating zero. */
  char currencyCode[4];
} QZCurrencyPartStruct;

/* One operand of a comparison or calculation. The tags are not consecutive: 1 to 6 cover the basic
   kinds and 50 to 56 the transaction, database, variable, query and current-value kinds, so they
   cannot serve as an index into a dense table. Tag 0 is no operand kind, which means that a zeroed
   operand holds nothing. */
typedef struct QZFieldValueOrArithStruct {
  QZULong32 tag; /* QZ_FVA_* */
  union {
    QZInternalId fieldId;
    /* Held inline, so the operand has no separate block for it, yet the value may own memory of
       its own and has to be released through its own type. */
    QZValueStruct value;
    /* This has to be a pointer: the arithmetic node embeds two operands, and an inline member
       would make the type contain itself. */
    struct QZArithOpStruct *arithOp;
    QZStatHistoryValue statHistory;
    /* A list of values for a comparison against a set, such as the right side of QZ_REL_OP_IN. */
    QZValueList valueSet;
    QZCurrencyPartStruct *currencyField;
    QZInternalId placeholder;
    QZInternalId fieldIdTran;
    QZInternalId fieldIdDB;
    QZULong32 variable;
    /* Points to a query whose result serves as the operand. Since that query has a qualifier of
       its own, conditions can nest inside an operand to any depth. */
    struct QZQueryValueStruct *queryValue;
    QZCurrencyPartStruct *currencyFieldTran;
    QZCurrencyPartStruct *currencyFieldDB;
    QZCurrencyPartStruct *currencyFieldCurrent;
  } u;
} QZFieldValueOrArithStruct;

/* A leaf of the condition tree, reached through relOp when the qualifier's operation is 4. For the
   condition that field 8 is at least 10, operation is 3, the left operand has tag 1 and fieldId 8,
   and the right one has tag 2 and the value 10. */
typedef struct QZRelOpStruct {
  QZULong32 operation; /* QZ_REL_OP_* */
  QZFieldValueOrArithStruct operandLeft;
  QZFieldValueOrArithStruct operandRight;
} QZRelOpStruct;

/* A calculation inside an operand. Grouping is expressed by the shape of the tree and not by
   precedence: (2 + 3) * 4 is a multiply node whose left operand has tag 3 and points to an add
   node holding 2 and 3, while its right operand holds the value 4. */
typedef struct QZArithOpStruct {
  QZULong32 operation; /* QZ_ARITH_OP_* */
  QZFieldValueOrArithStruct operandLeft;
  QZFieldValueOrArithStruct operandRight;
} QZArithOpStruct;

/* A query used as an operand: it looks in one form for entries that meet the qualifier and yields
   the value of valueField. The qualifier is the one pointer here; the names are inline and need no
   release. */
typedef struct QZQueryValueStruct {
  QZNameType schema;
  /* Server names throughout this header take 65 bytes inline, that is 64 characters and the
     terminating zero. Longer names must be rejected or cut before they are stored. */
  char server[65];
  QZQualifierStruct *qualifier;
  QZInternalId valueField;
  /* Settles what happens when the qualifier finds more than one entry. Code 3 can give several
     values where codes 1 and 2 give at most one. */
  QZULong32 multiMatchCode; /* 1 error, 2 first match, 3 all matches */
} QZQueryValueStruct;

/* ------------------------------------------------------------------ */
/* Assignments                                                        */
/* ------------------------------------------------------------------ */

struct QZAssignFieldStruct;
/* As in the condition tree, these declarations let an assignment point to structures that
   themselves contain assignments. */
struct QZArithOpAssignStruct;
struct QZFunctionAssignStruct;
struct QZDDEStruct;
struct QZAssignSQLStruct;
struct QZAssignFilterApiStruct;

/* The source of a computed value. Types 1 to 8 select the union members in their written order,
   and type 0 uses none, so a zeroed structure assigns nothing. The numbers differ from those of an
   operand: here 1 is a value and 2 a field, whereas QZFieldValueOrArithStruct has 1 for a field
   and 2 for a value. */
typedef struct QZAssignStruct {
  QZULong32 assignType; /* QZ_ASSIGN_TYPE_* */
  union {
    QZValueStruct value;
    struct QZAssignFieldStruct *field;
    /* The one kind that points directly to a text; the other pointer members lead to structures
       that must be released by their own routines. */
    char *process;
    struct QZArithOpAssignStruct *arithOp;
    struct QZFunctionAssignStruct *function;
    struct QZDDEStruct *dde;
    struct QZAssignSQLStruct *sql;
    struct QZAssignFilterApiStruct *filterApi;
  } u;
} QZAssignStruct;

/* Supplies the arguments of functions and filter API calls. Elements are inline and positional, so
   reordering them changes which argument each one is. */
typedef struct QZAssignList {
  QZULong32 numItems;
  QZAssignStruct *assignList;
} QZAssignList;

/* Takes a value from an entry of another form, or names the target when used in a push-fields
   element. The qualifier is embedded, so it is released with freeItself false, while the nodes
   below it are blocks of their own. */
typedef struct QZAssignFieldStruct {
  char server[65];
  QZNameType schema;
  QZQualifierStruct qualifier;
  /* Uses the operand-kind numbers, but just three of them fit this union. Other QZ_FVA_* tags have
     no member here, so a tag must not be carried over from an operand unchecked. */
  QZULong32 tag; /* 1 field, 4 status history, 6 currency part */
  union {
    QZInternalId fieldId;
    QZStatHistoryValue statHistory;
    /* Of the three union members this alone is a pointer with a block to release, so the tag has
       to be right before the structure is released. */
    QZCurrencyPartStruct *currencyField;
  } u;
  /* The qualifier can select no entry, one or several; the two ends of that range have separate
     options because they are independent choices. */
  QZULong32 noMatchOption;
  QZULong32 multiMatchOption;
} QZAssignFieldStruct;

/* Uses the same operation numbers as QZArithOpStruct, but its operands are assignments, so a
   function result or SQL value can take part in a sum. The operands are inline, hence this
   definition must follow that of QZAssignStruct. */
typedef struct QZArithOpAssignStruct {
  QZULong32 operation; /* QZ_ARITH_OP_* */
  QZAssignStruct operandLeft;
  QZAssignStruct operandRight;
} QZArithOpAssignStruct;

/* Since each parameter is an assignment, calls nest: a function whose single parameter is another
   function call takes two of these structures, the inner one reached through the function member
   of the parameter. */
typedef struct QZFunctionAssignStruct {
  QZULong32 functionCode;
  QZAssignList parameterList;
} QZFunctionAssignStruct;

/* Describes one Dynamic Data Exchange operation and owns five texts. It is used in two ways:
   behind a pointer in QZAssignStruct, where it is a block of its own to be freed as well, and
   inline in QZActiveLinkActionStruct, where freeItself must be false. */
typedef struct QZDDEStruct {
  char *serviceName;
  char *topic;
  char *item;
  QZULong32 action; /* 1 execute, 2 poke, 3 request */
  char *pathToProgram;
  char *command;
} QZDDEStruct;

/* Takes one value from the result of an SQL command, picked by valueIndex, and so needs the two
   match options that the plain command structure QZSQLStruct lacks. */
typedef struct QZAssignSQLStruct {
  char server[65];
  char *sqlCommand;
  QZULong32 valueIndex;
  QZULong32 noMatchOption;
  QZULong32 multiMatchOption;
} QZAssignSQLStruct;

/* Calls a named service with the input values and uses the result picked by valueIndex. The inputs
   are full assignments, so they can themselves contain calls of this kind. */
typedef struct QZAssignFilterApiStruct {
  QZNameType serviceName;
  QZAssignList inputValues;
  QZULong32 valueIndex;
} QZAssignFilterApiStruct;

/* Pairs the field to be set with the way its value is computed. Both parts are inline; what the
   assignment owns is released through it. */
typedef struct QZFieldAssignStruct {
  QZInternalId fieldId;
  QZAssignStruct assignment;
} QZFieldAssignStruct;

/* The common form for field mappings: set-fields actions hold one such list, while guides,
   services and dialogs hold two, one for values going in and one for values coming out. */
typedef struct QZFieldAssignList {
  QZULong32 numItems;
  QZFieldAssignStruct *fieldAssignList;
} QZFieldAssignList;

/* ------------------------------------------------------------------ */
/* Filter and escalation actions                                      */
/* ------------------------------------------------------------------ */

typedef struct QZFilterActionNotifyAdvanced {
  /* The nine texts are separate allocations, so none of them may point into another or into a
     literal. Adding a text here also means adding it to the release routine and to the copying of
     notifications. */
  char *from;
  char *replyTo;
  char *cc;
  char *bcc;
  char *organization;
  char *mailboxName;
  char *headerTemplate;
  char *footerTemplate;
  char *contentTemplate;
  QZULong32 reserved1;
  QZULong32 reserved2;
  QZULong32 reserved3;
} QZFilterActionNotifyAdvanced;

/* A notification action. Besides its own texts it holds the field list inline and the advanced
   settings behind a pointer, which gives three different forms of ownership to keep in step in
   release and copy. */
typedef struct QZFilterActionNotify {
  char *user;
  char *notifyText;
  QZULong32 notifyPriority;
  QZULong32 notifyMechanism;
  QZInternalId notifyMechanismXRef;
  char *subjectText;
  /* Decides whether fieldIdList counts: with type 2 the list names the fields, while the other
     types determine the set of fields without it. */
  QZULong32 fieldIdListType; /* 0 none, 1 all, 2 listed, 3 changed */
  QZInternalIdList fieldIdList;
  QZULong32 notifyBehavior;
  QZULong32 notifyPermission;
  /* The release routine of this block takes the address of this member, not its value, so that it
     can clear the pointer here once the block is freed. A second release then finds null instead
     of a stale address. */
  QZFilterActionNotifyAdvanced *notifyAdvanced;
} QZFilterActionNotify;

/* The message of a filter action. QZMessageStruct is the active-link counterpart with one more
   member, so the two are not interchangeable. */
typedef struct QZFilterStatusStruct {
  QZULong32 messageType;
  QZLong32 messageNum;
  char *messageText;
} QZFilterStatusStruct;

/* Shared by filter and active-link actions, so a change of layout affects both unions. Only the
   field list leads to allocated memory; both names are inline. */
typedef struct QZSetFieldsActionStruct {
  QZFieldAssignList fieldList;
  char serverName[65];
  QZNameType schemaName;
} QZSetFieldsActionStruct;

/* The direction is the reverse of a set-fields element: field names the target with its server,
   form and qualifier, and assign computes the value written there. Both halves can own trees, so
   both have to be released. */
typedef struct QZPushFieldsStruct {
  QZAssignFieldStruct field;
  QZAssignStruct assign;
} QZPushFieldsStruct;

typedef struct QZPushFieldsList {
  QZULong32 numItems;
  QZPushFieldsStruct *pushFieldsList;
} QZPushFieldsList;

/* The action has a server and form name of its own in addition to those inside each element's
   field. */
typedef struct QZPushFieldsActionStruct {
  QZPushFieldsList pushFieldsList;
  char serverName[65];
  QZNameType schemaName;
} QZPushFieldsActionStruct;

/* Runs a command without taking a value from it; the assignment that does take one is
   QZAssignSQLStruct. */
typedef struct QZSQLStruct {
  char server[65];
  char *sqlCommand;
} QZSQLStruct;

/* A jump within an action list. It owns nothing, so a plain structure assignment copies it
   completely, and no release routine is declared for it. */
typedef struct QZGotoActionStruct {
  QZULong32 tag; /* 1 from a field, 2 absolute, 3 forward, 4 back */
  /* The tag gives this number its meaning: a field id for tag 1, an action position for tag 2, a
     distance for tags 3 and 4. It is unsigned, so direction lives in the tag: two forward is tag 3
     with 2, and two back is tag 4 with 2, not a negative number. */
  QZULong32 fieldIdOrValue;
} QZGotoActionStruct;

/* Calls a guide with values passed in and out through two separately owned lists. Filter and
   active-link actions both embed this type. */
typedef struct QZCallGuideStruct {
  char serverName[65];
  QZNameType guideName;
  QZLong32 guideMode;
  QZInternalId guideTableId;
  QZFieldAssignList inputValueFieldPairs;
  QZFieldAssignList outputValueFieldPairs;
  char sampleServer[65];
  QZNameType sampleGuide;
} QZCallGuideStruct;

/* A lone flag with nothing to release, which is why no routine for it is declared. */
typedef struct QZExitGuideStruct {
  QZBoolean closeAll;
} QZExitGuideStruct;

/* Wraps a single owned text; it is embedded in both action unions, so releasing it must free the
   label and leave the wrapper alone. */
typedef struct QZGotoGuideLabelStruct {
  char *label;
} QZGotoGuideLabelStruct;

/* QZActiveLinkSvcActionStruct has the same members in the same order, but C treats the two as
   different types with routines of their own. A member added to one has to be added to the other
   if they are to stay alike. */
typedef struct QZSvcActionStruct {
  char serverName[65];
  QZNameType serviceSchema;
  QZInternalId requestIdMap;
  QZFieldAssignList inputFieldMapping;
  QZFieldAssignList outputFieldMapping;
  char sampleServer[65];
  QZNameType sampleSchema;
} QZSvcActionStruct;

/* One step of a filter or escalation. Actions 1 to 12 select the union members in their written
   order, and 0 is no action, so a zeroed structure owns nothing. Large members are inline, so each
   element takes the size of the biggest one, whichever action it holds. */
typedef struct QZFilterActionStruct {
  QZULong32 action; /* QZ_FILTER_ACTION_* */
  union {
    QZFilterActionNotify notify;
    QZFilterStatusStruct message;
    /* Both this and process are plain owned texts in the same storage; the action number is what
       tells a log file name from a command. */
    char *logFile;
    QZSetFieldsActionStruct setFields;
    char *process;
    QZPushFieldsActionStruct pushFields;
    QZSQLStruct sqlCommand;
    QZGotoActionStruct gotoAction;
    QZCallGuideStruct callGuide;
    QZExitGuideStruct exitGuide;
    QZGotoGuideLabelStruct gotoGuide;
    QZSvcActionStruct serviceAction;
  } u;
} QZFilterActionStruct;

/* The order of the elements carries meaning, because goto actions address other actions by
   position or distance. Inserting or removing an element shifts the targets of such jumps. */
typedef struct QZFilterActionList {
  QZULong32 numItems;
  QZFilterActionStruct *filterActionList;
} QZFilterActionList;

/* A list of action lists, each with its own array. Releasing it means two levels: the array of
   every inner list and then the outer array. */
typedef struct QZFilterActionListList {
  QZULong32 numItems;
  QZFilterActionList *filterActionListList;
} QZFilterActionListList;

/* ------------------------------------------------------------------ */
/* Multi-form queries                                                 */
/* ------------------------------------------------------------------ */

struct QZMultiSchemaQualifierStruct;
/* The sources, nested queries and qualifiers of a multi-form query refer to each other in a cycle.
   The types defined before the qualifier itself can therefore hold it by pointer but not inline. */
struct QZMultiSchemaRelOpStruct;
struct QZMultiSchemaArithOpStruct;
struct QZMultiSchemaNestedQueryStruct;
struct QZMultiSchemaRecursiveQueryStruct;
struct QZMultiSchemaValueSetQueryStruct;

/* A field id alone is ambiguous once several forms take part, since two forms may use the same id.
   With sources aliased A and B, field 1 of each is told apart by the alias stored next to the id. */
typedef struct QZMultiSchemaFieldIdStruct {
  QZNameType queryFromAlias; /* empty for the single source */
  QZInternalId fieldId;
} QZMultiSchemaFieldIdStruct;

typedef struct QZMultiSchemaFieldIdList {
  QZULong32 numItems;
  QZMultiSchemaFieldIdStruct *multiSchemaFieldIdList;
} QZMultiSchemaFieldIdList;

/* The sort codes match QZ_SORT_ASCENDING and QZ_SORT_DESCENDING, but the field carries an alias,
   so this array cannot stand in for that of a QZSortList. */
typedef struct QZMultiSchemaSortStruct {
  QZMultiSchemaFieldIdStruct fieldId;
  QZULong32 sortOrder; /* 1 ascending, 2 descending */
} QZMultiSchemaSortStruct;

typedef struct QZMultiSchemaSortList {
  QZULong32 numItems;
  QZMultiSchemaSortStruct *multiSchemaSortList;
} QZMultiSchemaSortList;

/* One source of a query and how it is joined. Type 0 is a form whose name is stored inline, so a
   zeroed structure reads as a form with an empty name and owns nothing; types 1 and 2 own a
   separately allocated query. */
typedef struct QZMultiSchemaQueryFromStruct {
  QZULong32 type; /* 0 a form, 1 a nested query, 2 a recursive query */
  union {
    /* An inline name shares storage with the two query pointers. If type were changed without
       refilling the union, the letters of the name would be taken for an address. */
    QZNameType schemaName;
    struct QZMultiSchemaNestedQueryStruct *nestedQuery;
    struct QZMultiSchemaRecursiveQueryStruct *recursiveQuery;
  } u;
  /* The name by which field references pick out this source; it must match the queryFromAlias
     stored in them. */
  QZNameType queryFromAlias;
  QZULong32 joinType; /* 0 inner, 1 left, 2 right */
  /* The condition of the join, a tree owned by this source and separate from the qualifier of the
     whole query. */
  struct QZMultiSchemaQualifierStruct *joinQual;
} QZMultiSchemaQueryFromStruct;

/* Closes the recursion: a query has a list of sources, and a source can in turn be a query with
   its own list. */
typedef struct QZMultiSchemaQueryFromList {
  QZULong32 numItems;
  QZMultiSchemaQueryFromStruct *multiSchemaQueryFromList;
} QZMultiSchemaQueryFromList;

/* A query used as a source. Its getFieldsList determines which fields it delivers, so an outer
   reference through its alias depends on that list. */
typedef struct QZMultiSchemaNestedQueryStruct {
  QZMultiSchemaQueryFromList queryFromList;
  QZMultiSchemaFieldIdList getFieldsList;
  struct QZMultiSchemaQualifierStruct *qualifier;
} QZMultiSchemaNestedQueryStruct;

/* A query that feeds on its own results: startQual selects the first entries and recursionQual the
   ones that follow from those already found. For a tree of parts, the first would pick the top
   assembly and the second the parts whose parent was found before. The two qualifiers are separate
   trees, and both are owned. */
typedef struct QZMultiSchemaRecursiveQueryStruct {
  QZNameType recursiveSchemaAlias;
  QZMultiSchemaQueryFromList queryFromList;
  QZMultiSchemaFieldIdList getFieldsList;
  struct QZMultiSchemaQualifierStruct *startQual;
  struct QZMultiSchemaQualifierStruct *recursionQual;
  QZLong32 levelsToRetrieve;
} QZMultiSchemaRecursiveQueryStruct;

/* Delivers the values of one field, hence a single fieldId where the other query types have a
   list. It is the operand with tag 7, for comparing a field against values that are looked up. */
typedef struct QZMultiSchemaValueSetQueryStruct {
  QZMultiSchemaQueryFromList queryFromList;
  QZMultiSchemaFieldIdStruct fieldId;
  struct QZMultiSchemaQualifierStruct *qualifier;
} QZMultiSchemaValueSetQueryStruct;

/* Has the same shape as QZAndOrStruct but points to multi-form qualifiers; a plain qualifier must
   not be attached by a cast, as its nodes and operands are laid out differently. */
typedef struct QZMultiSchemaAndOrStruct {
  struct QZMultiSchemaQualifierStruct *operandLeft;
  struct QZMultiSchemaQualifierStruct *operandRight;
} QZMultiSchemaAndOrStruct;

/* Uses the operation numbers of QZQualifierStruct, with 0 for no condition. With operation 5 the
   union holds an inline alias and field id instead of a bare number, still without anything to
   free. */
typedef struct QZMultiSchemaQualifierStruct {
  QZULong32 operation; /* QZ_COND_OP_* */
  union {
    QZMultiSchemaAndOrStruct andQual;
    QZMultiSchemaAndOrStruct orQual;
    struct QZMultiSchemaQualifierStruct *notQual;
    struct QZMultiSchemaRelOpStruct *relOp;
    QZMultiSchemaFieldIdStruct fieldId;
  } u;
} QZMultiSchemaQualifierStruct;

typedef struct QZMultiSchemaStatHistoryValue {
  QZNameType queryFromAlias;
  /* The width varies: 4 bytes on 64-bit Windows and 8 on 64-bit Linux, where QZStatHistoryValue
     has a QZULong32. Convert between the two types member by member and check that the value fits;
     a block copy would misread it. */
  unsigned long enumVal; /* the platform's long */
  QZULong32 userOrTime;
} QZMultiSchemaStatHistoryValue;

/* The currency part with an aliased field; as an operand it is a separately allocated block that
   owns nothing itself. */
typedef struct QZMultiSchemaCurrencyPartStruct {
  QZMultiSchemaFieldIdStruct fieldId;
  QZULong32 partTag;
  char currencyCode[4];
} QZMultiSchemaCurrencyPartStruct;

/* Tags 1 to 7 select the union members in their written order. The tags from 50 upwards have no
   member in this union, so operands of those kinds cannot be carried over from
   QZFieldValueOrArithStruct as they stand. */
typedef struct QZMultiSchemaFieldValueOrArithStruct {
  QZULong32 tag; /* QZ_FVA_*; 7 a value-set query */
  union {
    QZMultiSchemaFieldIdStruct fieldId;
    QZValueStruct value;
    struct QZMultiSchemaArithOpStruct *arithOp;
    QZMultiSchemaStatHistoryValue statHistory;
    QZValueList valueSet;
    QZMultiSchemaCurrencyPartStruct *currencyField;
    QZMultiSchemaValueSetQueryStruct *valueSetQuery;
  } u;
} QZMultiSchemaFieldValueOrArithStruct;

/* Both operands are inline, so one block holds the whole comparison apart from what the operands
   own. A join of A and B on field 1 has tag 1 on both sides, with alias A on the left and B on the
   right. */
typedef struct QZMultiSchemaRelOpStruct {
  QZULong32 operation; /* QZ_REL_OP_* */
  QZMultiSchemaFieldValueOrArithStruct operandLeft;
  QZMultiSchemaFieldValueOrArithStruct operandRight;
} QZMultiSchemaRelOpStruct;

/* Nests through operands with tag 3, in the same way as QZArithOpStruct. */
typedef struct QZMultiSchemaArithOpStruct {
  QZULong32 operation; /* QZ_ARITH_OP_* */
  QZMultiSchemaFieldValueOrArithStruct operandLeft;
  QZMultiSchemaFieldValueOrArithStruct operandRight;
} QZMultiSchemaArithOpStruct;

/* A value labelled with its source as well as its field, so that equal field ids from different
   forms stay distinct within one list. */
typedef struct QZMultiSchemaFieldValueStruct {
  QZMultiSchemaFieldIdStruct fieldId;
  QZValueStruct value;
} QZMultiSchemaFieldValueStruct;

typedef struct QZMultiSchemaFieldValueList {
  QZULong32 numItems;
  QZMultiSchemaFieldValueStruct *multiSchemaFieldValueList;
} QZMultiSchemaFieldValueList;

/* Holds rows of values. Two rows of three fields give an outer count of 2 and two inner lists with
   a count of 3, each with its own array. */
typedef struct QZMultiSchemaFieldValueListList {
  QZULong32 numItems;
  QZMultiSchemaFieldValueList *multiSchemaFieldValueListList;
} QZMultiSchemaFieldValueListList;

/* ------------------------------------------------------------------ */
/* Release routines                                                   */
/* ------------------------------------------------------------------ */
/* Each frees what the structure owns and, when freeItself is true, the
 * structure's own block; a null value does nothing. With freeItself false
 * the structure is left reset (freed pointers null, lists empty) and may be
 * released again without effect. */

QZ_EXPORT void FreeQZQualifierStruct(QZQualifierStruct *value, QZBoolean freeItself);
/* Has to visit every element before the array goes, because the trees below the elements can be
   reached through the array alone. */
QZ_EXPORT void FreeQZQualifierList(QZQualifierList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZRelOpStruct(QZRelOpStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZArithOpStruct(QZArithOpStruct *value, QZBoolean freeItself);
/* What is freed depends on tag, the sole record of which member is live. Change tag and member
   together, or a later release frees the wrong thing or leaks the right one. */
QZ_EXPORT void FreeQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZQueryValueStruct(QZQueryValueStruct *value, QZBoolean freeItself);

/* For the pointer kinds the structure behind the member has a block of its own, so it is released
   with freeItself true, unlike assignments embedded in lists or in arithmetic nodes. */
QZ_EXPORT void FreeQZAssignStruct(QZAssignStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAssignList(QZAssignList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAssignFieldStruct(QZAssignFieldStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZArithOpAssignStruct(QZArithOpAssignStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFunctionAssignStruct(QZFunctionAssignStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZDDEStruct(QZDDEStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAssignSQLStruct(QZAssignSQLStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAssignFilterApiStruct(QZAssignFilterApiStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldAssignStruct(QZFieldAssignStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldAssignList(QZFieldAssignList *value, QZBoolean freeItself);

/* Takes the address of the owning pointer: frees the nine texts and, when
 * freeItself is true, the block, setting the owning pointer to null. */
QZ_EXPORT void FreeQZFilterActionNotifyAdvanced(QZFilterActionNotifyAdvanced **value,
                                                QZBoolean freeItself);
/* Called for a notification inside an action union with freeItself false, as the union storage
   belongs to the action. */
QZ_EXPORT void FreeQZFilterActionNotify(QZFilterActionNotify *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFilterStatusStruct(QZFilterStatusStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSetFieldsActionStruct(QZSetFieldsActionStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPushFieldsStruct(QZPushFieldsStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPushFieldsList(QZPushFieldsList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZPushFieldsActionStruct(QZPushFieldsActionStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSQLStruct(QZSQLStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCallGuideStruct(QZCallGuideStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZGotoGuideLabelStruct(QZGotoGuideLabelStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZSvcActionStruct(QZSvcActionStruct *value, QZBoolean freeItself);
/* Dispatches on action, so the action number must still be the one under which the union was
   filled. */
QZ_EXPORT void FreeQZFilterActionStruct(QZFilterActionStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFilterActionList(QZFilterActionList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFilterActionListList(QZFilterActionListList *value, QZBoolean freeItself);

QZ_EXPORT void FreeQZMultiSchemaFieldIdList(QZMultiSchemaFieldIdList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaSortList(QZMultiSchemaSortList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaFieldValueOrArithStruct(QZMultiSchemaFieldValueOrArithStruct *value,
                                                        QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaArithOpStruct(QZMultiSchemaArithOpStruct *value,
                                              QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaRelOpStruct(QZMultiSchemaRelOpStruct *value, QZBoolean freeItself);
/* Releases the whole tree below the node, including queries inside its operands, which may hold
   further qualifiers. Depth of recursion follows the depth of the tree. */
QZ_EXPORT void FreeQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *value,
                                                QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *value,
                                                QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *value,
                                              QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaNestedQueryStruct(QZMultiSchemaNestedQueryStruct *value,
                                                  QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaRecursiveQueryStruct(QZMultiSchemaRecursiveQueryStruct *value,
                                                     QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaValueSetQueryStruct(QZMultiSchemaValueSetQueryStruct *value,
                                                    QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaFieldValueStruct(QZMultiSchemaFieldValueStruct *value,
                                                 QZBoolean freeItself);
QZ_EXPORT void FreeQZMultiSchemaFieldValueList(QZMultiSchemaFieldValueList *value,
                                               QZBoolean freeItself);
/* Covers rows, their values and the arrays at both levels, so callers need not walk the rows
   themselves. */
QZ_EXPORT void FreeQZMultiSchemaFieldValueListList(QZMultiSchemaFieldValueListList *value,
                                                   QZBoolean freeItself);

/* ------------------------------------------------------------------ */
/* Deep-copy routines                                                 */
/* ------------------------------------------------------------------ */
/* Each copies source into the caller's destination, allocating fresh blocks
 * for everything the source owns. Returns 0, QZ_COPY_NO_MEMORY, or the
 * result of a nested copy that failed; after a failure the destination owns
 * nothing and may be released (or ignored). A null source gives a zeroed
 * destination; a null destination does nothing. */

QZ_EXPORT int CopyQZQualifierStruct(QZQualifierStruct *destination, const QZQualifierStruct *source);
/* The count and the array have to stay consistent when a copy fails halfway, so that a release
   does not walk elements that were not filled. */
QZ_EXPORT int CopyQZQualifierList(QZQualifierList *destination, const QZQualifierList *source);
QZ_EXPORT int CopyQZRelOpStruct(QZRelOpStruct *destination, const QZRelOpStruct *source);
QZ_EXPORT int CopyQZArithOpStruct(QZArithOpStruct *destination, const QZArithOpStruct *source);
/* The source's tag selects what is duplicated; copying the structure by plain assignment would
   leave two owners of the same pointer and end in a double free. */
QZ_EXPORT int CopyQZFieldValueOrArithStruct(QZFieldValueOrArithStruct *destination,
                                            const QZFieldValueOrArithStruct *source);
QZ_EXPORT int CopyQZQueryValueStruct(QZQueryValueStruct *destination,
                                     const QZQueryValueStruct *source);

/* A caller that edits an assignment taken from another structure should edit such a copy, since
   the two then share no blocks. */
QZ_EXPORT int CopyQZAssignStruct(QZAssignStruct *destination, const QZAssignStruct *source);
QZ_EXPORT int CopyQZAssignList(QZAssignList *destination, const QZAssignList *source);
QZ_EXPORT int CopyQZAssignFieldStruct(QZAssignFieldStruct *destination,
                                      const QZAssignFieldStruct *source);
QZ_EXPORT int CopyQZArithOpAssignStruct(QZArithOpAssignStruct *destination,
                                        const QZArithOpAssignStruct *source);
QZ_EXPORT int CopyQZFunctionAssignStruct(QZFunctionAssignStruct *destination,
                                         const QZFunctionAssignStruct *source);
QZ_EXPORT int CopyQZDDEStruct(QZDDEStruct *destination, const QZDDEStruct *source);
QZ_EXPORT int CopyQZAssignSQLStruct(QZAssignSQLStruct *destination, const QZAssignSQLStruct *source);
QZ_EXPORT int CopyQZAssignFilterApiStruct(QZAssignFilterApiStruct *destination,
                                          const QZAssignFilterApiStruct *source);
QZ_EXPORT int CopyQZFieldAssignStruct(QZFieldAssignStruct *destination,
                                      const QZFieldAssignStruct *source);
QZ_EXPORT int CopyQZFieldAssignList(QZFieldAssignList *destination, const QZFieldAssignList *source);

/* The advanced settings have a release routine but no copy routine declared for them, so
   duplicating that block and its nine texts falls to this one. */
QZ_EXPORT int CopyQZFilterActionNotify(QZFilterActionNotify *destination,
                                       const QZFilterActionNotify *source);
QZ_EXPORT int CopyQZFilterStatusStruct(QZFilterStatusStruct *destination,
                                       const QZFilterStatusStruct *source);
QZ_EXPORT int CopyQZSetFieldsActionStruct(QZSetFieldsActionStruct *destination,
                                          const QZSetFieldsActionStruct *source);
QZ_EXPORT int CopyQZPushFieldsStruct(QZPushFieldsStruct *destination,
                                     const QZPushFieldsStruct *source);
QZ_EXPORT int CopyQZPushFieldsList(QZPushFieldsList *destination, const QZPushFieldsList *source);
QZ_EXPORT int CopyQZPushFieldsActionStruct(QZPushFieldsActionStruct *destination,
                                           const QZPushFieldsActionStruct *source);
QZ_EXPORT int CopyQZSQLStruct(QZSQLStruct *destination, const QZSQLStruct *source);
QZ_EXPORT int CopyQZCallGuideStruct(QZCallGuideStruct *destination, const QZCallGuideStruct *source);
QZ_EXPORT int CopyQZGotoGuideLabelStruct(QZGotoGuideLabelStruct *destination,
                                         const QZGotoGuideLabelStruct *source);
QZ_EXPORT int CopyQZSvcActionStruct(QZSvcActionStruct *destination, const QZSvcActionStruct *source);
/* Handles one action of whichever kind; the destination gets the same action number, so it can be
   released by the same dispatch as the source. */
QZ_EXPORT int CopyQZFilterActionStruct(QZFilterActionStruct *destination,
                                       const QZFilterActionStruct *source);
QZ_EXPORT int CopyQZFilterActionList(QZFilterActionList *destination,
                                     const QZFilterActionList *source);
QZ_EXPORT int CopyQZFilterActionListList(QZFilterActionListList *destination,
                                         const QZFilterActionListList *source);

QZ_EXPORT int CopyQZMultiSchemaFieldIdList(QZMultiSchemaFieldIdList *destination,
                                           const QZMultiSchemaFieldIdList *source);
QZ_EXPORT int CopyQZMultiSchemaSortList(QZMultiSchemaSortList *destination,
                                        const QZMultiSchemaSortList *source);
QZ_EXPORT int CopyQZMultiSchemaFieldValueOrArithStruct(
    QZMultiSchemaFieldValueOrArithStruct *destination,
    const QZMultiSchemaFieldValueOrArithStruct *source);
QZ_EXPORT int CopyQZMultiSchemaArithOpStruct(QZMultiSchemaArithOpStruct *destination,
                                             const QZMultiSchemaArithOpStruct *source);
QZ_EXPORT int CopyQZMultiSchemaRelOpStruct(QZMultiSchemaRelOpStruct *destination,
                                           const QZMultiSchemaRelOpStruct *source);
/* Duplicates the tree node by node. As each node is owned by a single parent, the copy has the
   same shape and number of nodes as the source. */
QZ_EXPORT int CopyQZMultiSchemaQualifierStruct(QZMultiSchemaQualifierStruct *destination,
                                               const QZMultiSchemaQualifierStruct *source);
QZ_EXPORT int CopyQZMultiSchemaQueryFromStruct(QZMultiSchemaQueryFromStruct *destination,
                                               const QZMultiSchemaQueryFromStruct *source);
QZ_EXPORT int CopyQZMultiSchemaQueryFromList(QZMultiSchemaQueryFromList *destination,
                                             const QZMultiSchemaQueryFromList *source);
QZ_EXPORT int CopyQZMultiSchemaNestedQueryStruct(QZMultiSchemaNestedQueryStruct *destination,
                                                 const QZMultiSchemaNestedQueryStruct *source);
QZ_EXPORT int CopyQZMultiSchemaRecursiveQueryStruct(QZMultiSchemaRecursiveQueryStruct *destination,
                                                    const QZMultiSchemaRecursiveQueryStruct *source);
QZ_EXPORT int CopyQZMultiSchemaValueSetQueryStruct(QZMultiSchemaValueSetQueryStruct *destination,
                                                   const QZMultiSchemaValueSetQueryStruct *source);
QZ_EXPORT int CopyQZMultiSchemaFieldValueStruct(QZMultiSchemaFieldValueStruct *destination,
                                                const QZMultiSchemaFieldValueStruct *source);
QZ_EXPORT int CopyQZMultiSchemaFieldValueList(QZMultiSchemaFieldValueList *destination,
                                              const QZMultiSchemaFieldValueList *source);
QZ_EXPORT int CopyQZMultiSchemaFieldValueListList(QZMultiSchemaFieldValueListList *destination,
                                                  const QZMultiSchemaFieldValueListList *source);

/* The first part ends here so that the entry header included below finds these types complete. If
   this header comes first, its action guard is set before that inclusion, so the nested inclusions
   add nothing and the actions follow afterwards. If the entry header comes first, the first pass
   stops here, as the sort constant is still undefined, and the second pass skips the first part
   and emits the actions. */
QZ_END_DECLS

#endif /* QZAPI_QUAL_H */

/*
 * Active-link actions. An open-window action holds a sort list (an entry
 * type) inline, and the entry header in turn holds qualifiers, so this part
 * is emitted once the sort types are known: right away when this header comes
 * first (it pulls in the entry header), or on the next inclusion when the
 * entry header came first and included this one before its sort types.
 */
#if !defined(QZAPI_QUAL_ACTIONS_H) && !(defined(QZAPI_ENTRY_H) && !defined(QZ_SORT_ASCENDING))
#define QZAPI_QUAL_ACTIONS_H

#ifndef QZAPI_ENTRY_H
#include "qzapi_entry.h"
#endif

QZ_BEGIN_DECLS

/* ------------------------------------------------------------------ */
/* Active-link actions                                                */
/* ------------------------------------------------------------------ */

typedef struct QZMacroParmStruct {
  /* The name is inline and the value a separate text, so the element itself can be moved within
     its array but not duplicated by assignment. */
  QZNameType name;
  char *value;
} QZMacroParmStruct;

typedef struct QZMacroParmList {
  QZULong32 numItems;
  QZMacroParmStruct *macroParmList;
} QZMacroParmList;

/* Owns the macro text and, through the parameter list, one array plus a value text for each
   parameter. */
typedef struct QZActiveLinkMacroStruct {
  QZNameType macroName;
  char *macroText;
  QZMacroParmList macroParms;
} QZActiveLinkMacroStruct;

/* Serves both as an action of its own and as the msg member of an open-window action; it is inline
   in either place. */
typedef struct QZMessageStruct {
  QZULong32 messageType; /* QZ_MESSAGE_TYPE_* */
  QZLong32 messageNum;
  char *messageText;
  QZBoolean usePromptingPane;
} QZMessageStruct;

/* Changes how a field appears or behaves. The property list is inline but may own an array, so
   release has to cover it as well as the menu text. */
typedef struct QZFieldCharacteristics {
  QZULong32 option;
  QZInternalId fieldId;
  char *charMenu;
  QZPropList props;
  QZULong32 focus;
  /* Zero means leave the access as it is, so a zeroed structure does not make the field read-only
     or disabled by accident. */
  QZULong32 accessOption; /* 0 unchanged, 1 read-only, 2 read/write, 3 disabled */
} QZFieldCharacteristics;

/* A value exchanged with a COM object. The numbering of valueType follows neither union order by
   chance nor QZAssignStruct: here 1 is a field and 2 a value. Type 0 uses no union member, which
   suits a method without a result, though valueIId can still be owned then. */
typedef struct QZCOMValueStruct {
  char *valueIId;
  QZInternalId transId;
  QZULong32 valueType; /* 0 nothing, 1 a field, 2 a value */
  union {
    QZInternalId fieldId;
    QZValueStruct value;
  } u;
} QZCOMValueStruct;

/* One argument of a method call, with its value inline; the argument's name and the value's
   identifier are both separate texts. */
typedef struct QZCOMMethodParmStruct {
  char *parmName;
  QZULong32 parmType;
  QZCOMValueStruct parmValue;
} QZCOMMethodParmStruct;

typedef struct QZCOMMethodParmList {
  QZULong32 numItems;
  QZCOMMethodParmStruct *cOMMethodParmList;
} QZCOMMethodParmList;

/* A call with its result and its arguments. The result has the same type as an argument value, so
   a result that goes into a field is expressed by valueType 1 and that field's id. */
typedef struct QZCOMMethodStruct {
  char *methodName;
  char *methodIId;
  QZULong32 methodType;
  QZCOMValueStruct methodValue;
  QZCOMMethodParmList parameterList;
} QZCOMMethodStruct;

typedef struct QZCOMMethodList {
  QZULong32 numItems;
  QZCOMMethodStruct *cOMMethodList;
} QZCOMMethodList;

/* Top of a four-level structure: the automation object holds methods, a method holds parameters,
   and a parameter holds a value. Release has to go from the innermost level outwards. */
typedef struct QZAutomationStruct {
  char *autoServerName;
  char *clsId;
  char *action;
  QZBoolean isVisible;
  QZCOMMethodList methodList;
} QZAutomationStruct;

/* The widest of the action types: it embeds a qualifier, a message, two field mappings and a sort
   list, each with its own allocations. Whoever adds a member that owns memory must extend both the
   release and the copy routine. */
typedef struct QZOpenDlgStruct {
  char serverName[65];
  QZNameType schemaName;
  QZNameType vuiLabel;
  QZBoolean closeBox;
  QZFieldAssignList inputValueFieldPairs;
  QZFieldAssignList outputValueFieldPairs;
  QZLong32 windowMode;
  char *targetLocation;
  /* The root node is inline, so a window opened without a condition simply has operation 0 here
     and needs no null check. */
  QZQualifierStruct query;
  QZBoolean noMatchContinue;
  QZBoolean suppressEmptyLst;
  QZMessageStruct msg;
  QZLong32 pollinginterval;
  char *reportString;
  /* Being inline, this needs the complete QZSortList; this member is the reason why the
     active-link part is emitted after the sort types. */
  QZSortList sortOrderList;
} QZOpenDlgStruct;

/* Holds just an inline name, so it can be copied by assignment and no release routine is declared
   for it. */
typedef struct QZCommitChangesStruct {
  QZNameType schemaName;
} QZCommitChangesStruct;

typedef struct QZCloseWndStruct {
  QZBoolean closeAll;
} QZCloseWndStruct;

/* Despite its size this type does own memory, the button title, and therefore has a release and a
   copy routine, unlike the neighbouring commit and close types. */
typedef struct QZWaitStruct {
  char *continueButtonTitle;
} QZWaitStruct;

typedef struct QZActiveLinkSvcActionStruct {
  char serverName[65];
  QZNameType serviceSchema;
  QZInternalId requestIdMap;
  QZFieldAssignList inputFieldMapping;
  QZFieldAssignList outputFieldMapping;
  char sampleServer[65];
  QZNameType sampleSchema;
} QZActiveLinkSvcActionStruct;

/* Actions 1 to 18 select the union members in their written order. The numbers are not those of
   QZFilterActionStruct, even for member types that both share: setting fields is 2 here and 4
   there, and 4 here is a message. Translate the number when an action moves between the two
   families. */
typedef struct QZActiveLinkActionStruct {
  QZULong32 action; /* QZ_ACTIVE_LINK_ACTION_* */
  union {
    QZActiveLinkMacroStruct macro;
    QZSetFieldsActionStruct setFields;
    char *process;
    QZMessageStruct message;
    QZFieldCharacteristics characteristics;
    QZDDEStruct dde;
    QZPushFieldsActionStruct pushFields;
    QZSQLStruct sqlCommand;
    QZAutomationStruct automation;
    QZOpenDlgStruct openDlg;
    QZCommitChangesStruct commitChanges;
    QZCloseWndStruct closeWnd;
    QZCallGuideStruct callGuide;
    QZExitGuideStruct exitGuide;
    QZGotoGuideLabelStruct gotoGuide;
    QZWaitStruct waitAction;
    QZGotoActionStruct gotoAction;
    QZActiveLinkSvcActionStruct serviceAction;
  } u;
} QZActiveLinkActionStruct;

/* Keeps actions in the order in which they are numbered for goto actions, so positions matter here
   just as in a filter's list. */
typedef struct QZActiveLinkActionList {
  QZULong32 numItems;
  QZActiveLinkActionStruct *activeLinkActionList;
} QZActiveLinkActionList;

typedef struct QZActiveLinkActionListList {
  QZULong32 numItems;
  QZActiveLinkActionList *activeLinkActionListList;
} QZActiveLinkActionListList;

/* Release routines of the active-link family (see above). */

QZ_EXPORT void FreeQZMacroParmStruct(QZMacroParmStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZMacroParmList(QZMacroParmList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZActiveLinkMacroStruct(QZActiveLinkMacroStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZMessageStruct(QZMessageStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZFieldCharacteristics(QZFieldCharacteristics *value, QZBoolean freeItself);
/* Must free the identifier text in every case, and the union's value when valueType is 2. */
QZ_EXPORT void FreeQZCOMValueStruct(QZCOMValueStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCOMMethodParmStruct(QZCOMMethodParmStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCOMMethodParmList(QZCOMMethodParmList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCOMMethodStruct(QZCOMMethodStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZCOMMethodList(QZCOMMethodList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZAutomationStruct(QZAutomationStruct *value, QZBoolean freeItself);
/* Covers the embedded query, message, mappings and sort list too; callers release the window
   action once and do not release those parts separately. */
QZ_EXPORT void FreeQZOpenDlgStruct(QZOpenDlgStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZWaitStruct(QZWaitStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZActiveLinkSvcActionStruct(QZActiveLinkSvcActionStruct *value,
                                               QZBoolean freeItself);
/* Reads the number by the active-link table. A filter action must not be passed here by a cast,
   because the same number selects a different member. */
QZ_EXPORT void FreeQZActiveLinkActionStruct(QZActiveLinkActionStruct *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZActiveLinkActionList(QZActiveLinkActionList *value, QZBoolean freeItself);
QZ_EXPORT void FreeQZActiveLinkActionListList(QZActiveLinkActionListList *value,
                                              QZBoolean freeItself);

/* Deep-copy routines of the active-link family (see above). */

QZ_EXPORT int CopyQZMacroParmList(QZMacroParmList *destination, const QZMacroParmList *source);
/* No copy routine is declared for a single macro parameter, so parameters are duplicated through
   their list, which this copy includes. */
QZ_EXPORT int CopyQZActiveLinkMacroStruct(QZActiveLinkMacroStruct *destination,
                                          const QZActiveLinkMacroStruct *source);
QZ_EXPORT int CopyQZMessageStruct(QZMessageStruct *destination, const QZMessageStruct *source);
QZ_EXPORT int CopyQZFieldCharacteristics(QZFieldCharacteristics *destination,
                                         const QZFieldCharacteristics *source);
QZ_EXPORT int CopyQZCOMValueStruct(QZCOMValueStruct *destination, const QZCOMValueStruct *source);
QZ_EXPORT int CopyQZCOMMethodParmStruct(QZCOMMethodParmStruct *destination,
                                        const QZCOMMethodParmStruct *source);
QZ_EXPORT int CopyQZCOMMethodParmList(QZCOMMethodParmList *destination,
                                      const QZCOMMethodParmList *source);
QZ_EXPORT int CopyQZCOMMethodStruct(QZCOMMethodStruct *destination, const QZCOMMethodStruct *source);
QZ_EXPORT int CopyQZCOMMethodList(QZCOMMethodList *destination, const QZCOMMethodList *source);
QZ_EXPORT int CopyQZAutomationStruct(QZAutomationStruct *destination,
                                     const QZAutomationStruct *source);
/* Brings together copies from several families, any of which can fail; the parts already copied
   must then be released so that the destination owns nothing. */
QZ_EXPORT int CopyQZOpenDlgStruct(QZOpenDlgStruct *destination, const QZOpenDlgStruct *source);
QZ_EXPORT int CopyQZWaitStruct(QZWaitStruct *destination, const QZWaitStruct *source);
QZ_EXPORT int CopyQZActiveLinkSvcActionStruct(QZActiveLinkSvcActionStruct *destination,
                                              const QZActiveLinkSvcActionStruct *source);
QZ_EXPORT int CopyQZActiveLinkActionStruct(QZActiveLinkActionStruct *destination,
                                           const QZActiveLinkActionStruct *source);
QZ_EXPORT int CopyQZActiveLinkActionList(QZActiveLinkActionList *destination,
                                         const QZActiveLinkActionList *source);
/* Duplicates both levels of arrays, so that editing an action in the copy leaves the source list
   untouched. */
QZ_EXPORT int CopyQZActiveLinkActionListList(QZActiveLinkActionListList *destination,
                                             const QZActiveLinkActionListList *source);

QZ_END_DECLS

#endif /* QZAPI_QUAL_ACTIONS_H */
