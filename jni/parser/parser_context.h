/*
 * The per-call parser context: the caller's localisation, the parenthesis
 * stack, the parse mode and the call-backs that resolve field names and
 * enumeration aliases (into Java in the bridge, into fakes in tests).
 *
 * A native puts a zeroed context into the calling thread's slot before it
 * parses or prints and takes it out afterwards; the parser reads it from
 * the slot.
 */
#ifndef QZ_JNI_PARSER_PARSER_CONTEXT_H
#define QZ_JNI_PARSER_PARSER_CONTEXT_H

#include "qzapi_types.h"
#include "query_fields.h"

namespace qz::jni {

constexpr int kMaxParenDepth = 64;
constexpr unsigned char kArithParen = 0;
constexpr unsigned char kExprParen = 1;

struct JavaTLSObject;

/* A new field (the parser releases it with FreeQZQueryFieldStruct, freeing
 * it), or null; kind 1 a local field, 2 a remote one. */
using GetFieldFn = QZQueryField *(*)(JavaTLSObject *context, const char *name, int kind);
/* An allocated alias text of `value` of the field with the decimal id, or
 * null. */
using GetEnumAliasFn = char *(*)(JavaTLSObject *context, const char *fieldId, QZLong32 value);
/* The value of `alias`, or -1. */
using GetEnumValueFn = QZLong32 (*)(JavaTLSObject *context, const char *fieldId, const char *alias);

struct JavaTLSObject {
  QZLocalizationInfo localeInfo;
  unsigned char parenStack[kMaxParenDepth]; /* kinds of depths 1 to 64 */
  unsigned char parsing;
  QZULong32 lastFieldIdPrinted;
  QZULong32 parseMode;
  /* The Java helper object, its class and the method ids of getLocalField,
   * getRemoteField, getEnumAliasFromValue and getEnumValueFromAlias. */
  void *helper;
  void *helperClass;
  void *methodIds[4];
  GetFieldFn getField;
  GetEnumAliasFn getEnumAliasFromValue;
  GetEnumValueFn getEnumValueFromAlias;
};

/* The calling thread's context, or null. */
JavaTLSObject *CurrentParserContext();
/* Puts `context` (null: none) into the calling thread's slot; false when
 * the slot cannot be made. */
bool SetCurrentParserContext(JavaTLSObject *context);

/* Locale name of a context for the separators and date parsers; null when
 * empty or without a context. */
const char *ContextLocale(const JavaTLSObject *context);

}  // namespace qz::jni

#endif
