/*
 * The qualifier and assignment natives in a live virtual machine: the
 * eval handlers' results (variants, and Object[2] failures whose message
 * says where a parse stopped), the exported natives with the stand-in
 * QZQualifierHelper calling back into Java.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>

#include "eval_cases.h"
#include "throwing_cases.h"
#include "natives/parse_errors.h"
#include "natives/qualifier_natives.h"
#include "variant_layouts_workflow.h"

namespace {

using namespace qzjni;

class Qualifiers : public qzjni_test::EvalTest {
 protected:
  /* A Field of the stand-in with its id, data type and name. */
  jobject NewField(int id, int dataType, const char *name) {
    jclass cls = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper$TypedField");
    jmethodID ctor = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;II)V");
    jobject field = env->NewObject(cls, ctor, Str("HelpDesk"), id, dataType);
    SetText(field, "m_name", name);
    return field;
  }
  /* Field[] of Summary (8, characters) and Status (7, enumeration). */
  jobjectArray LocalFields() {
    jclass cls = env->FindClass("com/vexo/qzsys/api/Field");
    jobjectArray fields = env->NewObjectArray(2, cls, nullptr);
    env->SetObjectArrayElement(fields, 0, NewField(8, QZ_DATA_TYPE_CHAR, "Summary"));
    env->SetObjectArrayElement(fields, 1, NewField(7, QZ_DATA_TYPE_ENUM, "Status"));
    return fields;
  }
};

TEST_F(Qualifiers, GetQualifierGivesTheQualifierVariant) {
  jobject result = APIQZGetQualifier(NewProxy(), Args("QZGetQualifier", User("Demo"),
                                                                {Str("'Summary' = \"abc\""), LocalFields(), nullptr, Int(0)}));
  EXPECT_EQ(ShowResult(result), "{0,{},ctx,{4,{1,{1,8},{2,{4,\"abc\"}}}}}");
  /* Without a context: element 2 stays null and nothing is written back. */
  result = APIQZGetQualifier(NewProxy(), Args("QZGetQualifier", nullptr, {Str("'Summary' = \"x\" OR 1 = 1"), LocalFields()}));
  ASSERT_EQ(Length(result), 4);
  EXPECT_EQ(At(result, 2), nullptr);
}

TEST_F(Qualifiers, ParseFailuresSayWhereTheyStopped) {
  /* 200 bytes that fail at byte 150, the end of a field name that names
   * no field. */
  std::string text = "\"" + std::string(128, 'a') + "\" = \"x\" AND 'Nowhere'";
  ASSERT_EQ(text.size(), 150u);
  text += " = 1" + std::string(46, ' ');
  ASSERT_EQ(text.size(), 200u);
  jobject result =
      APIQZGetQualifier(NewProxy(), Args("QZGetQualifier", nullptr, {Str(text.c_str()), LocalFields()}));
  ASSERT_EQ(Length(result), 2) << ShowResult(result);
  EXPECT_EQ(AsInt(At(result, 0)), 2);
  jobject entry = At(At(result, 1), 0);
  int number = AsInt(At(entry, 1));
  EXPECT_NE(number, 0);
  std::string message = AsStr(At(entry, 2));
  EXPECT_EQ(At(entry, 3), nullptr);
  EXPECT_EQ(message, "position 32 (" + text.substr(118, 127) + ")");
  EXPECT_EQ(message, ParseErrorText(text.c_str(), 150));
}

TEST_F(Qualifiers, QualifierStringsPrintWithFieldNames) {
  jobject qualifier = Parse("{4,{1,{1,8},{2,{4,\"abc\"}}}}");
  jobject result = APIQZGetQualifierString(NewProxy(), Args("QZGetQualifierString", nullptr, {qualifier, LocalFields(), nullptr, Int(0), nullptr}));
  ASSERT_EQ(Length(result), 4) << ShowResult(result);
  EXPECT_EQ(AsStr(At(result, 3)), " 'Summary' =  \"abc\" ");
}

TEST_F(Qualifiers, AssignmentsBothWays) {
  jobject target = NewField(8, QZ_DATA_TYPE_CHAR, "Summary");
  jobject result = APIQZGetAssignment(NewProxy(),
      Args("QZGetAssignment", nullptr,
           {Str("\"new text\""), nullptr, target, LocalFields(), nullptr, nullptr, nullptr, Int(0), nullptr, nullptr,
            nullptr, Int(0)}));
  EXPECT_EQ(ShowResult(result), "{0,{},null,{1,{4,\"new text\"}}}");
  result = APIQZGetAssignmentString(NewProxy(),
                                    Args("QZGetAssignmentString", nullptr, {Parse("{1,{4,\"x\"}}"), LocalFields(), target}));
  ASSERT_EQ(Length(result), 4) << ShowResult(result);
  EXPECT_EQ(AsStr(At(result, 3)), " \"x\"");
  /* An assignment of a kind the printer does not know gives no text. */
  result = APIQZGetAssignmentString(NewProxy(),
                                    Args("QZGetAssignmentString", nullptr, {Parse("{99,null}"), LocalFields(), target}));
  EXPECT_EQ(ShowResult(result), "{2,{{2,0,\"\",null}}}");
}

/* Field lists and target fields holding a String, a number or an array
 * where a Field belongs: those entries stay empty (the JNI checker ends
 * the process on any call of a Field's method on them), and the Fields
 * beside them still count. */
TEST_F(Qualifiers, ElementsOfOtherClassesAreNoFields) {
  auto mixed = [&] {
    jclass cls = env->FindClass("java/lang/Object");
    jobjectArray fields = env->NewObjectArray(4, cls, nullptr);
    env->SetObjectArrayElement(fields, 0, Str("Summary"));
    env->SetObjectArrayElement(fields, 1, Int(8));
    env->SetObjectArrayElement(fields, 2, Arr({Int(8)}));
    env->SetObjectArrayElement(fields, 3, NewField(8, QZ_DATA_TYPE_CHAR, "Summary"));
    return fields;
  };
  jobject result = APIQZGetQualifier(NewProxy(), Args("QZGetQualifier", nullptr,
                                                      {Str("'Summary' = \"abc\""), mixed(), mixed(), Int(0)}));
  EXPECT_EQ(ShowResult(result), "{0,{},null,{4,{1,{1,8},{2,{4,\"abc\"}}}}}");
  result = APIQZGetQualifierString(
      NewProxy(), Args("QZGetQualifierString", nullptr,
                       {Parse("{4,{1,{1,8},{2,{4,\"abc\"}}}}"), mixed(), mixed(), Int(0), nullptr}));
  ASSERT_EQ(Length(result), 4) << ShowResult(result);
  EXPECT_EQ(AsStr(At(result, 3)), " 'Summary' =  \"abc\" ");
  for (int kind = 0; kind < 3; ++kind) {
    env->PushLocalFrame(128);
    jobject target = kind == 0 ? static_cast<jobject>(Str("Summary")) : kind == 1 ? Int(8) : Arr({});
    result = APIQZGetAssignment(NewProxy(), Args("QZGetAssignment", nullptr,
                                                 {Str("\"new text\""), nullptr, target, mixed(), mixed(), nullptr,
                                                  nullptr, Int(0), nullptr, nullptr, nullptr, Int(0)}));
    EXPECT_EQ(AsInt(At(result, 0)), 0) << ShowResult(result);
    result = APIQZGetAssignmentString(
        NewProxy(), Args("QZGetAssignmentString", nullptr, {Parse("{1,{4,\"x\"}}"), mixed(), target}));
    EXPECT_EQ(ShowResult(result), "{0,{},null,\" \"x\"\"}");
    env->PopLocalFrame(nullptr);
  }
}

TEST_F(Qualifiers, ParseQualificationCallsTheHelperBack) {
  jclass cls = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper");
  jobject helper = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
  jobject info = Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, helper, Str("en_US"),
                                                                              Str("'Status' = \"Fixed\""));
  EXPECT_EQ(TakeException(), "");
  EXPECT_TRUE(IsA(info, "com/vexo/qzsys/api/QualifierInfo"));
  EXPECT_GT(GetInt(helper, "localCalls"), 0);
  EXPECT_GT(GetInt(helper, "valueCalls"), 0);
  /* A null qualification: an empty QualifierInfo, no exception. */
  info = Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, helper, Str("en_US"), nullptr);
  EXPECT_EQ(TakeException(), "");
  EXPECT_TRUE(IsA(info, "com/vexo/qzsys/api/QualifierInfo"));
  /* An unknown field: QZException, null result. */
  info = Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, helper, Str("en_US"),
                                                                     Str("'Nowhere' = 1"));
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  /* A helper without getRemoteField still parses its local fields. */
  jclass localOnly = env->FindClass("com/vexo/qzsys/api/LocalFieldsHelper");
  jobject other = env->NewObject(localOnly, env->GetMethodID(localOnly, "<init>", "()V"));
  info = Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, other, Str("en_US"),
                                                                     Str("'Summary' = \"x\""));
  EXPECT_EQ(TakeException(), "");
  EXPECT_TRUE(IsA(info, "com/vexo/qzsys/api/QualifierInfo"));
}

TEST_F(Qualifiers, DirectNativesThrowOnFailure) {
  jobject info = Java_com_vexo_qzsys_api_Proxy_QZGetQualifier(env, NewProxy(), User("Demo"), Str("'Summary' = \"a\""),
                                                              LocalFields(), nullptr, 0);
  EXPECT_EQ(TakeException(), "");
  EXPECT_TRUE(IsA(info, "com/vexo/qzsys/api/QualifierInfo"));
  info = Java_com_vexo_qzsys_api_Proxy_QZGetQualifier(env, NewProxy(), User("Demo"), Str("'Summary' = "),
                                                      LocalFields(), nullptr, 0);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  jstring text = Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString(env, NewProxy(), User("Demo"), nullptr,
                                                                    LocalFields(), nullptr, 0, 0);
  EXPECT_EQ(TakeException(), "");
  EXPECT_NE(text, nullptr);
}

/* The first number and appended text of the status list a thrown
 * QZException carries. */
std::string ThrownNumber(JNIEnv *env, jobject thrown) {
  using qzjni_test::Checked;
  if (thrown == nullptr) return "none";
  jclass cls = env->GetObjectClass(thrown);
  jobject list = Checked(env, env->CallObjectMethod(thrown, env->GetMethodID(cls, "getLastStatus", "()Ljava/util/List;")));
  jclass listClass = env->FindClass("java/util/List");
  jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
  jobject first = list != nullptr ? Checked(env, env->CallObjectMethod(list, get, 0)) : nullptr;
  if (first == nullptr) return "no status";
  jclass info = env->GetObjectClass(first);
  long long number = Checked(env, env->CallLongMethod(first, env->GetMethodID(info, "getMessageNum", "()J")));
  jobject appended = Checked(
      env, env->CallObjectMethod(first, env->GetMethodID(info, "getAppendedText", "()Ljava/lang/String;")));
  std::string text;
  if (appended != nullptr) {
    const char *chars = env->GetStringUTFChars(static_cast<jstring>(appended), nullptr);
    text = chars;
    env->ReleaseStringUTFChars(static_cast<jstring>(appended), chars);
  }
  return std::to_string(number) + ":" + text;
}

/* A getter of the caller's Field that throws fails the call with 9916 (the
 * field is never taken as one of another type), through eval and the
 * direct native alike; a java.lang.Error in a look-up of the parser's
 * helper is 9916 too, never a message that blames the text. */
TEST_F(Qualifiers, ThrowingGettersAndLookUpsFail) {
  const char *const kTexts[] = {"'Status' = 3", "'Status' = \"Fixed\"", "'Summary' = \"abc\""};
  for (const char *getter : {"getDataType", "getFieldID", "getFieldLimit"}) {
    for (const char *text : kTexts) {
      SCOPED_TRACE(std::string(getter) + " " + text);
      env->PushLocalFrame(64);
      jclass cls = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper$ThrowingField");
      jmethodID ctor = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;IILjava/lang/String;)V");
      jclass fieldClass = env->FindClass("com/vexo/qzsys/api/Field");
      jobjectArray fields = env->NewObjectArray(2, fieldClass, nullptr);
      int row = 0;
      for (auto [id, type, name] : {std::tuple{7, QZ_DATA_TYPE_ENUM, "Status"}, {8, QZ_DATA_TYPE_CHAR, "Summary"}}) {
        jobject field = env->NewObject(cls, ctor, Str("HelpDesk"), id, type, Str(getter));
        SetText(field, "m_name", name);
        env->SetObjectArrayElement(fields, row++, field);
      }
      jobject result = nullptr;
      {
        VariantCall asEvalDoes;
        result = APIQZGetQualifier(NewProxy(), Args("QZGetQualifier", nullptr, {Str(text), fields}));
      }
      EXPECT_EQ(ShowResult(result), "{2,{{2,9916,\"java.lang.IllegalStateException\",null}}}");
      jobject info = Java_com_vexo_qzsys_api_Proxy_QZGetQualifier(env, NewProxy(), User("Demo"), Str(text), fields,
                                                                  nullptr, 0);
      EXPECT_EQ(info, nullptr);
      jobject thrown = nullptr;
      EXPECT_EQ(TakeException(&thrown), "com.vexo.qzsys.api.QZException");
      EXPECT_EQ(ThrownNumber(env, thrown), "9916:java.lang.IllegalStateException");
      env->PopLocalFrame(nullptr);
    }
  }
  jclass helperClass = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper$FailingHelper");
  jmethodID ctor = env->GetMethodID(helperClass, "<init>", "(Ljava/lang/String;)V");
  for (const char *lookUp : {"getLocalField", "getEnumValueFromAlias"}) {
    SCOPED_TRACE(lookUp);
    jobject helper = env->NewObject(helperClass, ctor, Str(lookUp));
    jobject info = Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, helper, Str("en_US"),
                                                                               Str("'Status' = \"Fixed\""));
    EXPECT_EQ(info, nullptr);
    jobject thrown = nullptr;
    EXPECT_EQ(TakeException(&thrown), "com.vexo.qzsys.api.QZException");
    EXPECT_EQ(ThrownNumber(env, thrown), "9916:java.lang.AssertionError");
  }
}

/* Parts that are missing print no fragment of a qualification: the print
 * fails with the number the encoder of qualifiers refuses them with. */
TEST_F(Qualifiers, MissingPartsFailToPrint) {
  const struct {
    const char *variant;
    int number;
  } cases[] = {
      {"{1,{null,null}}", 141},                   /* AND without operands */
      {"{2,{{4,{1,{1,8},{2,{4,\"x\"}}}},null}}", 141}, /* OR without its right side */
      {"{3,null}", 141},                          /* NOT without its operand */
      {"{4,null}", 143},                          /* no relational operation */
      {"{4,{1,{1,8},null}}", 148},                /* an operation without its right operand */
      {"{4,{1,{3,null},{1,8}}}", 145},            /* arithmetic that is missing */
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.variant);
    jobject result = APIQZGetQualifierString(NewProxy(), Args("QZGetQualifierString", nullptr, {Parse(c.variant)}));
    EXPECT_EQ(ShowResult(result), "{2,{{2," + std::to_string(c.number) + ",\"\",null}}}");
  }
  /* A NOT whose operand is empty (what the parser makes of a NOT at the
   * end of a text) still prints. */
  jobject result = APIQZGetQualifierString(NewProxy(), Args("QZGetQualifierString", nullptr, {Parse("{3,{0,null}}")}));
  EXPECT_EQ(ShowResult(result), "{0,{},null,\"NOT \"}");
  /* The direct native throws. */
  jclass cls = env->FindClass("com/vexo/qzsys/api/QualifierInfo");
  jobject bare = env->NewObject(cls, env->GetMethodID(cls, "<init>", "(ILcom/vexo/qzsys/api/QualifierInfo;Lcom/vexo/qzsys/api/QualifierInfo;)V"),
                                1, nullptr, nullptr);
  jstring text = Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString(env, NewProxy(), User("Demo"), bare, nullptr,
                                                                    nullptr, 0, 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
}

/* A QualifierInfo whose conversion throws in the type manager (one that
 * holds itself, two that hold each other, a chain deeper than the Java
 * stack) fails the native: a QZException, never the empty text of a
 * qualification that matches everything. */
TEST_F(Qualifiers, ConversionsThatThrowFailTheNative) {
  for (int shape = 0; shape < 3; ++shape) {
    SCOPED_TRACE(shape);
    env->PushLocalFrame(64);
    jobject tree = qzjni_test::ThrowingQualifier(env, shape);
    jstring text = Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString(env, NewProxy(), User("Demo"), tree,
                                                                      nullptr, nullptr, 0, 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
    env->PopLocalFrame(nullptr);
  }
}

/* A U+0000 inside a qualification would cut the text the parser sees: the
 * condition after it is never dropped silently, the text is refused at the
 * offset of the cut. */
TEST_F(Qualifiers, TextsCutByANulAreRefused) {
  const std::string before = "'Summary' = \"a\"";
  std::u16string units(before.begin(), before.end());
  units += u'\0';
  units += u" OR 'Nowhere' = 1";
  auto cut = [&] {
    return env->NewString(reinterpret_cast<const jchar *>(units.data()), static_cast<jsize>(units.size()));
  };
  jobject result = APIQZGetQualifier(NewProxy(), Args("QZGetQualifier", nullptr, {cut(), LocalFields()}));
  ASSERT_EQ(Length(result), 2) << ShowResult(result);
  jobject entry = At(At(result, 1), 0);
  EXPECT_EQ(AsInt(At(entry, 1)), 1581);
  EXPECT_EQ(AsStr(At(entry, 2)), ParseErrorText(before.c_str(), static_cast<int>(before.size())));
  jobject info = Java_com_vexo_qzsys_api_Proxy_QZGetQualifier(env, NewProxy(), User("Demo"), cut(), LocalFields(),
                                                              nullptr, 0);
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  jclass cls = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper");
  jobject helper = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
  info = Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, helper, Str("en_US"), cut());
  EXPECT_EQ(info, nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  /* The condition of a set-fields assignment likewise. */
  jobject target = NewField(8, QZ_DATA_TYPE_CHAR, "Summary");
  result = APIQZGetAssignment(NewProxy(),
      Args("QZGetAssignment", nullptr,
           {Str("$Summary$"), cut(), target, LocalFields(), LocalFields(), nullptr, nullptr, Int(0), nullptr,
            nullptr, nullptr, Int(0)}));
  ASSERT_EQ(Length(result), 2) << ShowResult(result);
  EXPECT_EQ(AsInt(At(At(At(result, 1), 0), 1)), 2320);
}

}  // namespace
