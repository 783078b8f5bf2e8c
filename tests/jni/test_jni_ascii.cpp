/*
 * Texts across the bridge without the optional Util class, in a virtual
 * machine started under LANG=C, whose default encoding is US-ASCII: the
 * bridge still sends and reads UTF-8, so nothing becomes "?".
 */
#include <cstdlib>
#include <string>

#include "jni_text.h"
#include "jvm_env.h"
#include "variant_layouts.h"

namespace {

using namespace qzjni;
using qzjni_test::JniTest;

class NoUtil : public JniTest {
 protected:
  std::string DefaultCharset() {
    jclass charset = env->FindClass("java/nio/charset/Charset");
    jmethodID defaultCharset = env->GetStaticMethodID(charset, "defaultCharset", "()Ljava/nio/charset/Charset;");
    jobject cs = env->CallStaticObjectMethod(charset, defaultCharset);
    EXPECT_FALSE(env->ExceptionCheck());
    jmethodID name = env->GetMethodID(charset, "name", "()Ljava/lang/String;");
    jobject text = env->CallObjectMethod(cs, name);
    EXPECT_FALSE(env->ExceptionCheck());
    return AsStr(text);
  }
  /* The UTF-16 units of a String, whatever any encoding says. */
  std::u16string Units(jstring s) {
    const jchar *chars = env->GetStringChars(s, nullptr);
    std::u16string out(reinterpret_cast<const char16_t *>(chars), static_cast<size_t>(env->GetStringLength(s)));
    env->ReleaseStringChars(s, chars);
    return out;
  }
};

TEST_F(NoUtil, NonAsciiTextCrossesAsUtf8UnderLangC) {
  ASSERT_NE(DefaultCharset(), "UTF-8");  /* the case this guards */
  const char *kText = "Grüße € 日本";
  jstring s = CharToJString(kText);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Units(s), u"Grüße € 日本");
  char *back = jStringToChars(s, static_cast<int *>(nullptr));
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back, kText);
  std::free(back);

  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.u.charVal = const_cast<char *>(kText);
  jobject variant = toVariant(nullptr, value);
  QZValueStruct read{};
  fromVariant(nullptr, read, variant);
  ASSERT_NE(read.u.charVal, nullptr);
  EXPECT_STREQ(read.u.charVal, kText);
  FreeQZValueStruct(&read, QZ_FALSE);
}

}  // namespace
