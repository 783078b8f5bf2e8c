/*
 * The parser's per-call context as the natives make it: a zero-filled
 * JavaTLSObject with the caller's localisation (or locale name), put into
 * the calling thread's slot only for the one parser or printer call it
 * serves, and, for QZQualifierHelper.parseQualification, bound to the
 * helper object whose Java methods resolve fields and enumeration aliases.
 */
#ifndef QZ_JNI_NATIVES_PARSER_SESSION_H
#define QZ_JNI_NATIVES_PARSER_SESSION_H

#include <memory>
#include <utility>

#include "jni_env.h"
#include "parser/parser_context.h"

QZJNI_BEGIN

using qz::jni::JavaTLSObject;

/* Longest locale name a helper's context keeps (whole characters). */
constexpr size_t kHelperLocaleBytes = 64;

class ParserSession {
 public:
  /* A context with a copy of the localisation (none: all empty). */
  explicit ParserSession(const QZLocalizationInfo *localisation = nullptr);
  ~ParserSession();
  ParserSession(const ParserSession &) = delete;
  ParserSession &operator=(const ParserSession &) = delete;

  /* The locale name alone, at most 64 bytes of whole characters. */
  void SetLocaleName(const char *locale);
  /* Binds the helper object and its class: the four method ids (a missing
   * method leaves its id null) and the three call-backs. */
  void BindHelper(JNIEnv *env, jobject helper);
  bool HasHelper() const { return m_context->helper != nullptr && m_context->helperClass != nullptr; }
  const JavaTLSObject &Context() const { return *m_context; }
  const char *Locale() const { return m_context->localeInfo.locale; }

  /* Runs one parser or printer call with the context in the thread's
   * slot; the slot is empty again afterwards. */
  template <class F>
  auto Run(F &&call) {
    qz::jni::SetCurrentParserContext(m_context.get());
    struct Clear {
      ~Clear() { qz::jni::SetCurrentParserContext(nullptr); }
    } clear;
    return std::forward<F>(call)();
  }

 private:
  struct Free {
    void operator()(JavaTLSObject *context) const;
  };
  std::unique_ptr<JavaTLSObject, Free> m_context;
  jclass m_helperClass = nullptr;
};

/* The call-backs a bound context gives the parser (parser_context.h): a
 * field of the helper's getLocalField (kind 1) or getRemoteField (kind 2)
 * as a new QZQueryField; the value of an alias (-1 for none); a new text
 * of the alias of a value (null for none). Without a context, a helper or
 * the method, each answers null or -1. */
qz::jni::QZQueryField *HelperGetField(JavaTLSObject *context, const char *name, int kind);
QZLong32 HelperGetEnumValueFromAlias(JavaTLSObject *context, const char *fieldId, const char *alias);
char *HelperGetEnumAliasFromValue(JavaTLSObject *context, const char *fieldId, QZLong32 value);

QZJNI_END

#endif
