/*
 * The eval handlers of qualification and assignment text: parsing into a
 * qualifier or an assignment and printing them back, each with its own
 * parser context. They never throw: a failure is Object[2] {2, one error
 * entry}, whose message text says where a parse stopped.
 */
#include <cstdlib>
#include <cstring>

#include "eval_results.h"
#include "field_peer.h"
#include "java_fields.h"
#include "jni_text.h"
#include "parse_errors.h"
#include "parser/assign_parser.h"
#include "parser/parser_messages.h"
#include "parser/qual_parser.h"
#include "parser/qual_printer.h"
#include "parser_session.h"
#include "qualifier_natives.h"
#include "variant_layouts_workflow.h"

QZJNI_BEGIN

namespace {

/* Texts of one call, freed with it. */
struct Texts {
  char *items[4] = {};
  ~Texts() {
    for (char *text : items) std::free(text);
  }
};

/* Input i, a Field[], into the parser's list `fields`. */
void ReadFields(EvalCall &call, int i, qz::jni::QZQueryFieldList &fields) {
  jobject object = call.Object(i);
  JField::GetQZList(object, &fields);
  if (object != nullptr) VariantReader::DeleteElement(object);
}

/* Input i, a Field, into the zero-filled `field`. */
void ReadField(EvalCall &call, int i, qz::jni::QZQueryField &field) {
  jobject object = call.Object(i);
  if (object != nullptr) {
    JField::GetQZStruct(object, &field);
    VariantReader::DeleteElement(object);
  }
}

}  // namespace

/* QZGetQualifier: text, local Field[], remote Field[], mode. */
jobject APIQZGetQualifier(jobject proxy, jobject args) {
  EvalCall call(proxy, args);
  Texts texts;
  char *&text = texts.items[0];
  {
    NulTextsTaken cutAtNul; /* refused below at the cut */
    call.Read(2, text);
  }
  QueryFieldLists fields;
  ReadFields(call, 3, fields.local);
  ReadFields(call, 4, fields.remote);
  int32_t mode = 0;
  call.Read(5, mode);
  ParserSession session(&call.Control().localeInfo);
  QZQualifierStruct qualifier{};
  int offset = CutOffset(call.Object(2), text);
  int rc = offset >= 0 ? qz::jni::kErrUnexpected : session.Run([&] {
    return qz::jni::LoadConstructedQueryQualifier(session.Locale(), text, &qualifier, &offset, fields.Local(),
                                                  fields.Remote(), static_cast<QZULong32>(mode));
  });
  jobjectArray result = rc != 0 ? call.Failure(rc, ParseErrorText(text, offset).c_str())
                                : call.Result(0, {toVariant(Ctrl(&call.Control()), qualifier)});
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  return result;
}

/* QZGetQualifierString: qualifier, local Field[], remote Field[], int
 * mode, flag of the external form. */
jobject APIQZGetQualifierString(jobject proxy, jobject args) {
  EvalCall call(proxy, args);
  QZQualifierStruct qualifier{};
  call.Read(2, qualifier);
  if (call.Refused()) {
    FreeQZQualifierStruct(&qualifier, QZ_FALSE);
    return call.Refusal();
  }
  QueryFieldLists fields;
  ReadFields(call, 3, fields.local);
  ReadFields(call, 4, fields.remote);
  int32_t mode = 0;
  signed char external = 0;
  call.Read(5, mode);
  call.Read(6, external);
  ParserSession session(&call.Control().localeInfo);
  char *text = nullptr;
  QZULong32 size = 0;
  int rc = session.Run([&] {
    return qz::jni::ShowQZQualifierStructExternal(&call.Control().localeInfo, &qualifier, &text, &size,
                                                  fields.Local(), fields.Remote(), true,
                                                  static_cast<QZULong32>(mode), external != 0);
  });
  jobjectArray result = rc != 0 ? call.Failure(rc, "") : call.Result(0, {TextToVariant(text)});
  std::free(text);
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  return result;
}

/* QZGetAssignment: assignment text, condition text, target Field, local
 * Field[], remote Field[], form name, server name, wildcard names, ids
 * only, SQL mode, filter-API mode, mode. */
jobject APIQZGetAssignment(jobject proxy, jobject args) {
  EvalCall call(proxy, args);
  Texts texts;
  char *&text = texts.items[0];
  char *&condition = texts.items[1];
  char *&form = texts.items[2];
  char *&server = texts.items[3];
  {
    NulTextsTaken cutAtNul; /* refused below at the cut */
    call.Read(2, text);
    call.Read(3, condition);
  }
  qz::jni::QZQueryField target{};
  ReadField(call, 4, target);
  QueryFieldLists fields;
  ReadFields(call, 5, fields.local);
  ReadFields(call, 6, fields.remote);
  call.Read(7, form);
  call.Read(8, server);
  int32_t wildcardNames = 0;
  int32_t mode = 0;
  signed char idsOnly = 0, sqlMode = 0, filterApiMode = 0;
  call.Read(9, wildcardNames);
  call.Read(10, idsOnly);
  call.Read(11, sqlMode);
  call.Read(12, filterApiMode);
  call.Read(13, mode);
  ParserSession session(&call.Control().localeInfo);
  QZAssignStruct assign{};
  /* A text or condition that a NUL would cut is refused at the cut. */
  int offset = CutOffset(call.Object(2), text);
  int conditionOffset = offset < 0 ? CutOffset(call.Object(3), condition) : -1;
  int rc = offset >= 0 ? qz::jni::kErrUnexpected : conditionOffset >= 0 ? qz::jni::kErrAssignQualifier : 0;
  if (offset < 0) offset = 0;
  if (conditionOffset < 0) conditionOffset = 0;
  if (rc == 0) rc = session.Run([&] {
    return qz::jni::AssignLoadField(session.Locale(), text, condition, &assign, &offset, &conditionOffset, &target,
                                    fields.Local(), fields.Remote(), form, server, wildcardNames, idsOnly != 0,
                                    sqlMode != 0, filterApiMode != 0, static_cast<QZULong32>(mode));
  });
  jobjectArray result;
  if (rc != 0) {
    std::string where = conditionOffset > 0 ? ParseErrorText(condition, conditionOffset)
                        : offset > 0        ? ParseErrorText(text, offset)
                                            : std::string();
    result = call.Failure(rc, where.c_str());
  } else {
    result = call.Result(0, {toVariant(Ctrl(&call.Control()), assign)});
  }
  FreeQZAssignStruct(&assign, QZ_FALSE);
  qz::jni::FreeQZQueryFieldStruct(&target, false);
  return result;
}

/* QZGetAssignmentString: assignment, Field[], target Field, flag. */
jobject APIQZGetAssignmentString(jobject proxy, jobject args) {
  EvalCall call(proxy, args);
  QZAssignStruct assign{};
  call.Read(2, assign);
  if (call.Refused()) {
    FreeQZAssignStruct(&assign, QZ_FALSE);
    return call.Refusal();
  }
  QueryFieldLists fields;
  ReadFields(call, 3, fields.local);
  qz::jni::QZQueryField target{};
  ReadField(call, 4, target);
  signed char noParentheses = 0;
  call.Read(5, noParentheses);
  ParserSession session(&call.Control().localeInfo);
  char *text = nullptr;
  QZULong32 size = 0;
  session.Run([&] {
    return qz::jni::ShowQZAssignStruct(&assign, &text, &size, fields.Local(), target.fieldId, noParentheses != 0);
  });
  jobjectArray result = text != nullptr && text[0] != '\0' ? call.Result(0, {TextToVariant(text)}) : call.Failure(0, "");
  std::free(text);
  FreeQZAssignStruct(&assign, QZ_FALSE);
  qz::jni::FreeQZQueryFieldStruct(&target, false);
  return result;
}

QZJNI_END
