/*
 * The three exported natives of qualification text. Each sets up its own
 * parser context for one parse or print, returns a Java object, and on
 * failure throws a QZException (as its last JNI action) and returns null.
 */
#include "qualifier_natives.h"

#include <openssl/crypto.h>

#include <cstdlib>

#include "field_peer.h"
#include "java_fields.h"
#include "jni_text.h"
#include "parse_errors.h"
#include "parser/parser_messages.h"
#include "parser/qual_parser.h"
#include "parser/qual_printer.h"
#include "parser_session.h"
#include "peer_table.h"
#include "qualifier_peer.h"
#include "session_context.h"
#include "trace_hooks.h"
#include "variant_layouts.h"

QZJNI_BEGIN

namespace {

/* What a native gives Java: an object, or a status list to throw. */
struct NativeOutcome {
  jobject object = nullptr;
  QZStatusList status{};
  bool failed = false;
  /* A fault of the call (a Java exception in a look-up the parser made,
   * a caller's getter that threw) is the failure, not the text. */
  void Fail(int number, const char *appendedText) {
    if (FailOnFault()) return;
    failed = true;
    QZAddErrorMessage(&status, QZ_RETURN_ERROR, number, appendedText);
  }
  /* Fails with the thread's conversion fault (a value too deep, a Java
   * exception on the way), when there is one. */
  bool FailOnFault() {
    if (VariantFault() == 0) return false;
    failed = true;
    ReportVariantFault(&status);
    return true;
  }
};

void DropObject(NativeOutcome &out);

/* Throws a failure's QZException (no user) as the last JNI action. A fault
 * left on the way fails a success too: never an empty or partial result. */
jobject Deliver(NativeOutcome &outcome) {
  ReportJNIException();
  if (!outcome.failed && outcome.FailOnFault()) DropObject(outcome);
  if (outcome.failed) {
    ThrowJavaException(nullptr, &outcome.status);
    FreeQZStatusList(&outcome.status, QZ_FALSE);
    return nullptr;
  }
  FreeQZStatusList(&outcome.status, QZ_FALSE);
  return outcome.object;
}

/* An object given up for a failure. */
void DropObject(NativeOutcome &out) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && out.object != nullptr) env->DeleteLocalRef(out.object);
  out.object = nullptr;
}

/* A qualification's text; one that a NUL cuts is refused at the cut. */
char *TextCutAtNul(jstring qualification) {
  NulTextsTaken cutAtNul;
  return jStringToChars(qualification, static_cast<int *>(nullptr));
}

/* A QualifierInfo of the qualifier's variant. */
jobject QualifierInfoOf(const QZQualifierStruct &qualifier, jobject user) {
  jobject variant = toVariant(Ctrl(), qualifier);
  jobject info = JQZTypeMgr::ObjectFromVariant(FindPeerClass("JQualifierInfo")->classRef, variant, user);
  if (variant != nullptr) {
    JNIEnv *env = GetJNIEnv();
    if (env != nullptr) env->DeleteLocalRef(variant);
  }
  return info;
}

void GetQualifier(NativeOutcome &out, jobject proxy, jobject user, jstring qualification, jobjectArray local,
                  jobjectArray remote, jint mode) {
  QZControlStruct control{};
  MakeQZControlStruct(&control, proxy, user);
  OPENSSL_cleanse(control.password, sizeof control.password);
  char *text = TextCutAtNul(qualification);
  ParserSession session(&control.localeInfo);
  QueryFieldLists fields;
  JField::GetQZList(local, &fields.local);
  JField::GetQZList(remote, &fields.remote);
  QZQualifierStruct qualifier{};
  int offset = CutOffset(qualification, text);
  int rc = offset >= 0 ? qz::jni::kErrUnexpected : session.Run([&] {
    return qz::jni::LoadConstructedQueryQualifier(session.Locale(), text, &qualifier, &offset, fields.Local(),
                                                  fields.Remote(), static_cast<QZULong32>(mode));
  });
  if (rc != 0) {
    out.Fail(rc, ParseErrorText(text, offset).c_str());
  } else {
    out.object = QualifierInfoOf(qualifier, user);
    if (out.FailOnFault()) DropObject(out);
  }
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  std::free(text);
}

void ParseQualification(NativeOutcome &out, JNIEnv *env, jobject helper, jstring locale, jstring qualification) {
  char *localeName = jStringToChars(locale, static_cast<int *>(nullptr));
  ParserSession session;
  session.SetLocaleName(localeName);
  std::free(localeName);
  char *text = TextCutAtNul(qualification);
  session.BindHelper(env, helper);
  QZQualifierStruct qualifier{};
  int offset = CutOffset(qualification, text);
  int rc = offset >= 0 ? qz::jni::kErrUnexpected : 0;
  if (rc == 0 && session.HasHelper()) {
    rc = session.Run([&] {
      return qz::jni::LoadConstructedQueryQualifier(session.Locale(), text, &qualifier, &offset, nullptr, nullptr,
                                                    qz::jni::kModePlain);
    });
  }
  if (rc != 0) {
    out.Fail(rc, ParseErrorText(text, offset).c_str());
  } else {
    logQualStruct(&qualifier);
    out.object = QualifierInfoOf(qualifier, nullptr);
    if (out.FailOnFault()) DropObject(out);
  }
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
  std::free(text);
}

void GetQualifierString(NativeOutcome &out, jobject proxy, jobject user, jobject qualifierInfo, jobjectArray local,
                        jobjectArray remote, jint option1, jint option2) {
  QZControlStruct control{};
  MakeQZControlStruct(&control, proxy, user);
  OPENSSL_cleanse(control.password, sizeof control.password);
  QZQualifierStruct qualifier{};
  JQualifierInfo::GetQZStruct(qualifierInfo, &qualifier);
  if (out.FailOnFault()) {
    FreeQZQualifierStruct(&qualifier, QZ_FALSE);
    return;
  }
  QueryFieldLists fields;
  JField::GetQZList(local, &fields.local);
  JField::GetQZList(remote, &fields.remote);
  ParserSession session(&control.localeInfo);
  char *text = nullptr;
  QZULong32 size = 0;
  int rc = session.Run([&] {
    return qz::jni::ShowQZQualifierStructExternal(&control.localeInfo, &qualifier, &text, &size, fields.Local(),
                                                  fields.Remote(), true, static_cast<QZULong32>(option1),
                                                  option2 != 0);
  });
  if (rc != 0) {
    out.Fail(rc, "");
  } else {
    out.object = CharToJString(text);
  }
  std::free(text);
  FreeQZQualifierStruct(&qualifier, QZ_FALSE);
}

}  // namespace

QZJNI_END

extern "C" {

JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetQualifier(JNIEnv *, jobject proxy, jobject user,
                                                                       jstring qualification, jobjectArray local,
                                                                       jobjectArray remote, jint mode) {
  qzjni::VariantCall conversions;
  qzjni::NativeOutcome outcome;
  qzjni::GetQualifier(outcome, proxy, user, qualification, local, remote, mode);
  return qzjni::Deliver(outcome);
}

JNIEXPORT jstring JNICALL Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString(JNIEnv *, jobject proxy,
                                                                             jobject user, jobject qualifier,
                                                                             jobjectArray local, jobjectArray remote,
                                                                             jint option1, jint option2) {
  qzjni::VariantCall conversions;
  qzjni::NativeOutcome outcome;
  qzjni::GetQualifierString(outcome, proxy, user, qualifier, local, remote, option1, option2);
  return static_cast<jstring>(qzjni::Deliver(outcome));
}

JNIEXPORT jobject JNICALL Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(JNIEnv *env, jobject helper,
                                                                                       jstring locale,
                                                                                       jstring qualification) {
  qzjni::VariantCall conversions;
  qzjni::NativeOutcome outcome;
  qzjni::ParseQualification(outcome, env, helper, locale, qualification);
  return qzjni::Deliver(outcome);
}

}  // extern "C"
