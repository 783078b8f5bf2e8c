/*
 * The parser's per-call context and its call-backs into the Java helper
 * (parser_session.h).
 */
#include "parser_session.h"

#include <cstdlib>
#include <cstring>

#include "field_peer.h"
#include "java_fields.h"
#include "jni_text.h"

QZJNI_BEGIN

namespace {

enum HelperMethod { kGetLocalField, kGetRemoteField, kGetEnumAliasFromValue, kGetEnumValueFromAlias };

struct MethodName {
  const char *name;
  const char *signature;
};
constexpr MethodName kHelperMethods[] = {
    {"getLocalField", "(Ljava/lang/String;)Lcom/vexo/qzsys/api/Field;"},
    {"getRemoteField", "(Ljava/lang/String;)Lcom/vexo/qzsys/api/Field;"},
    {"getEnumAliasFromValue", "(Ljava/lang/String;I)Ljava/lang/String;"},
    {"getEnumValueFromAlias", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
};

jmethodID Method(const JavaTLSObject *context, HelperMethod which) {
  if (context == nullptr || context->helper == nullptr) return nullptr;
  return static_cast<jmethodID>(context->methodIds[which]);
}

/* A String result of a helper method as a new text (null for none);
 * the result's reference is deleted. */
char *TakeText(JNIEnv *env, jobject result) {
  if (ClearJNIException(env, true) || result == nullptr) return nullptr;
  char *text = jStringToChars(static_cast<jstring>(result), static_cast<int *>(nullptr));
  env->DeleteLocalRef(result);
  return text;
}

void DropText(JNIEnv *env, jstring text) {
  if (text != nullptr) env->DeleteLocalRef(text);
}

}  // namespace

void ParserSession::Free::operator()(JavaTLSObject *context) const { std::free(context); }

ParserSession::ParserSession(const QZLocalizationInfo *localisation)
    : m_context(static_cast<JavaTLSObject *>(std::calloc(1, sizeof(JavaTLSObject)))) {
  if (m_context != nullptr && localisation != nullptr) m_context->localeInfo = *localisation;
}

ParserSession::~ParserSession() {
  if (m_helperClass != nullptr) {
    /* Leaves an exception the native is about to throw pending. */
    JNIEnv *env = GetJNIEnvNoExceptionCleanUp();
    if (env != nullptr) env->DeleteLocalRef(m_helperClass);
  }
}

void ParserSession::SetLocaleName(const char *locale) {
  char *slot = m_context->localeInfo.locale;
  std::memset(slot, 0, sizeof m_context->localeInfo.locale);
  if (locale == nullptr) return;
  size_t size = strnlen(locale, kHelperLocaleBytes);
  /* Whole UTF-8 characters only. */
  while (size > 0 && size < std::strlen(locale) && (static_cast<unsigned char>(locale[size]) & 0xc0) == 0x80) --size;
  std::memcpy(slot, locale, size);
}

void ParserSession::BindHelper(JNIEnv *env, jobject helper) {
  m_context->getField = HelperGetField;
  m_context->getEnumAliasFromValue = HelperGetEnumAliasFromValue;
  m_context->getEnumValueFromAlias = HelperGetEnumValueFromAlias;
  if (env == nullptr || helper == nullptr) return;
  m_context->helper = helper;
  m_helperClass = env->GetObjectClass(helper);
  m_context->helperClass = m_helperClass;
  if (m_helperClass == nullptr) return;
  for (size_t i = 0; i < sizeof kHelperMethods / sizeof kHelperMethods[0]; ++i) {
    jmethodID id = env->GetMethodID(m_helperClass, kHelperMethods[i].name, kHelperMethods[i].signature);
    /* A helper without the method: its look-ups find nothing. */
    if (ClearJNIException(env, false)) id = nullptr;
    m_context->methodIds[i] = id;
  }
}

qz::jni::QZQueryField *HelperGetField(JavaTLSObject *context, const char *name, int kind) {
  HelperMethod which = kind == 1 ? kGetLocalField : kGetRemoteField;
  jmethodID method = (kind == 1 || kind == 2) ? Method(context, which) : nullptr;
  JNIEnv *env = method != nullptr ? GetJNIEnv() : nullptr;
  if (env == nullptr) return nullptr;
  jstring jname = CharToJString(name);
  jobject field = env->CallObjectMethod(static_cast<jobject>(context->helper), method, jname);
  if (ClearJNIException(env, true)) field = nullptr;
  DropText(env, jname);
  if (field == nullptr) return nullptr;
  auto *out = static_cast<qz::jni::QZQueryField *>(std::calloc(1, sizeof(qz::jni::QZQueryField)));
  if (out != nullptr) JField::GetQZStruct(field, out);
  env->DeleteLocalRef(field);
  return out;
}

QZLong32 HelperGetEnumValueFromAlias(JavaTLSObject *context, const char *fieldId, const char *alias) {
  jmethodID method = Method(context, kGetEnumValueFromAlias);
  JNIEnv *env = method != nullptr ? GetJNIEnv() : nullptr;
  if (env == nullptr) return -1;
  jstring jfield = CharToJString(fieldId);
  jstring jalias = CharToJString(alias);
  char *text = TakeText(env, env->CallObjectMethod(static_cast<jobject>(context->helper), method, jfield, jalias));
  DropText(env, jfield);
  DropText(env, jalias);
  QZLong32 number = text != nullptr ? static_cast<QZLong32>(std::strtol(text, nullptr, 10)) : -1;
  std::free(text);
  return number;
}

char *HelperGetEnumAliasFromValue(JavaTLSObject *context, const char *fieldId, QZLong32 value) {
  jmethodID method = Method(context, kGetEnumAliasFromValue);
  JNIEnv *env = method != nullptr ? GetJNIEnv() : nullptr;
  if (env == nullptr) return nullptr;
  jstring jfield = CharToJString(fieldId);
  char *text = TakeText(env, env->CallObjectMethod(static_cast<jobject>(context->helper), method, jfield,
                                                   static_cast<jint>(value)));
  DropText(env, jfield);
  return text;
}

QZJNI_END
