/*
 * qzapi_qualparse.h - the qualification language of the client library.
 *
 * Qualification text as people type it ('Status' = "New" AND 'Amount' > 5)
 * is parsed on the client into a QZQualifierStruct tree against the list of a
 * form's fields. The words of the language (keywords between dollar signs,
 * the NULL word, the operator words LIKE/AND/OR/NOT, the status-history words
 * USER/TIME and the currency part words VALUE/TYPE/DATE) are localized
 * through the message catalog and loaded once per process. C99 and C++
 * compatible.
 */
#ifndef QZAPI_QUALPARSE_H
#define QZAPI_QUALPARSE_H

#include "qzapi_types.h"
#include "qzapi_qual.h"
#include "qzapi_defs.h"

QZ_BEGIN_DECLS

/* ---- field list of one parse ---- */

/* One enumeration item of a selection field, in list order. */
typedef struct UIEnumItem {
  struct UIEnumItem *next;
  char *name;
  QZULong32 value;
} UIEnumItem;

typedef struct UIFieldStruct {
  QZDisplayInstanceList displayInstanceList; /* owned */
  QZULong32 fieldId;
  QZULong32 dataType; /* QZ_DATA_TYPE_* */
  UIEnumItem *enumItems; /* owned chain; null when the field lists none */
  char label[256];       /* label in the chosen view, else common label, else name */
} UIFieldStruct;

typedef struct UIFieldStructList {
  QZULong32 numItems;
  UIFieldStruct *fieldList;
} UIFieldStructList;

/* What a parse resolves names and keyword values against. */
typedef struct QualParseContext {
  char schema[255];
  char server[65];
  char vuiLabel[256];
  UIFieldStructList *fieldList; /* may be null: no field has a label */
} QualParseContext;

/* Token codes of the tokenizer. */
#define QZ_QTOK_END 0
#define QZ_QTOK_OPEN 1
#define QZ_QTOK_CLOSE 2
#define QZ_QTOK_EQUAL 3
#define QZ_QTOK_NOT_EQUAL 4
#define QZ_QTOK_LESS 5
#define QZ_QTOK_LESS_EQUAL 6
#define QZ_QTOK_GREATER 7
#define QZ_QTOK_GREATER_EQUAL 8
#define QZ_QTOK_LIKE 9
#define QZ_QTOK_PLUS 10
#define QZ_QTOK_MINUS 11
#define QZ_QTOK_TIMES 12
#define QZ_QTOK_DIVIDE 13
#define QZ_QTOK_MODULO 14
#define QZ_QTOK_AND 15
#define QZ_QTOK_OR 16
#define QZ_QTOK_NOT 17
#define QZ_QTOK_NULL 18
#define QZ_QTOK_NUMBER 19
#define QZ_QTOK_STRING 20
#define QZ_QTOK_FIELD 21

/* Size of the buffer of QZBuildParsePositionMessage. */
#define QZ_PARSE_POSITION_MESSAGE_SIZE 64

/* Number of keywords (0 to 46); the NULL keyword is -1. */
#define QZ_KEYWORD_COUNT 47
#define QZ_KEYWORD_NULL (-1)

/* ---- parser ---- */

/* Parses `text` into `qualifier` (cleared first). 0 or the first error
 * number (154, 1579 to 1590); `position` receives the offset where parsing
 * stopped; `errorCode` 154 when a keyword value ran out of memory. A tree
 * left by an error stays releasable with FreeQZQualifierStruct. */
QZ_EXPORT int QZLoadConstructedQueryQualifier(QZControlStruct *control,
                                              QualParseContext *parseContext, const char *text,
                                              QZQualifierStruct *qualifier, int *position,
                                              int *errorCode);
/* Reads one token at `text`: 0, 1580 (open quote) or 154. The value belongs
 * to the caller (release it with FreeQZValueStruct). */
QZ_EXPORT int QZGetNextToken(QZControlStruct *control, const char *text,
                             QualParseContext *parseContext, int *code, QZValueStruct *value,
                             const char **next, int *errorCode);
/* `text` points at the opening quote: 0 with a new text and `end` at the
 * closing quote; 1580 with a null result and `end` at the text's end; 154. */
QZ_EXPORT int QZLoadQuotedString(const char *text, char **result, const char **end);
/* "position %d   (...^...)" into `buffer` (64 bytes); returns buffer. */
QZ_EXPORT char *QZBuildParsePositionMessage(char *buffer, int position, const char *text);
/* Rewrites field references between labels (toIds 0) and ids (toIds 1). */
QZ_EXPORT int QZTranslateFieldsInQualString(QZControlStruct *control,
                                            QualParseContext *parseContext, const char *text,
                                            int toIds, char **result, int *errorCode);

/* Conversions of character operands by the type of the field they meet. */
QZ_EXPORT int QZCharToEnumTimeDate(QZRelOpStruct *relOp, const UIFieldStruct *enumField,
                                   int isTime, int isDate, int isTimeOfDay);
QZ_EXPORT int QZCharToTimeFVA(QZFieldValueOrArithStruct *operand, int timeOnlyIsToday);
QZ_EXPORT int QZCharToDateFVA(QZFieldValueOrArithStruct *operand);
QZ_EXPORT int QZCharToTimeOfDayFVA(QZFieldValueOrArithStruct *operand);
QZ_EXPORT int QZCharToTimeArithOp(QZArithOpStruct *arithOp);
QZ_EXPORT int QZCharToDateArithOp(QZArithOpStruct *arithOp);
QZ_EXPORT int QZCharToTimeOfDayArithOp(QZArithOpStruct *arithOp);

/* ---- parse information and keywords ---- */

/* Loads the localized words once per process: 0, or 2 with error 154. */
QZ_EXPORT int LoadParseInfo(QZStatusList *status);
/* Creates the process-wide lock of the parse information (idempotent). */
QZ_EXPORT void InitParseInfoCriticalSection(void);
/* The value of keyword `keywordNumber` in `buffer` (256 bytes); returns
 * buffer. `errorCode` receives 154 when memory runs out. */
QZ_EXPORT char *QZConvertKeywordToText(QZControlStruct *control, int keywordNumber,
                                       const char *defaultValue, QualParseContext *parseContext,
                                       const char *fallback, int *errorCode, char *buffer);
/* True when the first `length` bytes of `text` are a keyword. */
QZ_EXPORT QZBoolean QZIsParameterAKeyword(const char *text, int length, int *keywordNumber);
/* Replaces keywords between dollar signs in `text` (modes 1 number, 2 and 4
 * localized word, 3 current value). Returns `text`, `buffer` (256 bytes) or
 * *newText (allocated, the caller's). */
QZ_EXPORT const char *QZCheckStringForKeyword(QZControlStruct *control, char *buffer,
                                              const char *text, QZULong32 *dataType,
                                              QualParseContext *parseContext,
                                              const char *defaultValue, int mode, char **newText,
                                              int *errorCode);
/* The localized word of keyword n (0 to 46, -1 NULL), of operator word i
 * (0 LIKE, 1 AND, 2 OR, 3 NOT, 4 USER, 5 TIME) and of currency part word i
 * (0 VALUE, 1 TYPE, 2 DATE); the default word before the words are loaded. */
QZ_EXPORT const char *QZKeywordWord(int keywordNumber);
QZ_EXPORT const char *QZParseOperatorWord(int index);
QZ_EXPORT const char *QZCurrencyPartWord(int index);

/* ---- field list ---- */

/* Loads the data fields of `schema` with their labels in the view labelled
 * `vuiLabel` (or the default view); the highest message type. */
QZ_EXPORT int QZLoadFieldListForParse(QZControlStruct *control, const char *schema,
                                      const char *vuiLabel, char *chosenVuiLabel,
                                      UIFieldStructList *fieldList, QZStatusList *status);
QZ_EXPORT void FreeUIFieldStructList(UIFieldStructList *list, QZBoolean freeItself);

QZ_END_DECLS

#endif /* QZAPI_QUALPARSE_H */
