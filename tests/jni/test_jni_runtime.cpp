/*
 * The bridge's JNI runtime in a live virtual machine: the member tables
 * resolved at load, Java strings and bytes, name and entry-id lists, the
 * array helpers and file arguments.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "handles.h"
#include "jni_lists.h"
#include "jni_text.h"
#include "jvm_env.h"
#include "peer_table.h"
#include "variant.h"

namespace {

using namespace qzjni;
using qzjni_test::Checked;
using qzjni_test::JniTest;

class Runtime : public JniTest {};

// The rows stand in the order in which PeerClasses returns the classes, as both are walked with
// one index. A member added to a bridge table needs its number changed here.
TEST_F(Runtime, LoadResolvesEveryTableOfTheSixteenClasses) {
  const struct {
    const char *peer;
    int members;
  } kTables[] = {{"JProxy", 7},          {"JQZException", 6},   {"JQZBulkException", 3},  {"JStatusInfo", 15},
                 {"JQZServerUser", 28},  {"JTimestamp", 12},    {"JCriteriaFlags", 4},    {"JObjectBase", 34},
                 {"JQualifierInfo", 21}, {"JDayInfo", 14},      {"JWorkflowLockInfo", 11}, {"JBulkEntryReturn", 7},
                 {"JEntryReturn", 5},    {"JXMLEntryReturn", 5}, {"JQZTypeMgr", 24},       {"JConversionUtil", 10}};
  size_t count = 0;
  JPeerClass *classes = PeerClasses(&count);
  // This has to stop the test, because a larger count would index past the end of kTables.
  ASSERT_EQ(count, 16u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(classes[i].peer);
    EXPECT_STREQ(classes[i].peer, kTables[i].peer);
    EXPECT_EQ(classes[i].count, kTables[i].members);
    EXPECT_EQ(classes[i].numFields + classes[i].numMethods, classes[i].count);
    EXPECT_NE(classes[i].classRef, nullptr);
  }
}

TEST_F(Runtime, ResolutionFailsOnAMissingMethodAndOnAnUnknownKind) {
  // The first entry resolves and the second does not, so the method count of 1 below shows that
  // counting stops at the failure.
  JMemberInfo missing[] = {{kJMethod, "<init>", "()V", kJConstructor, 9, nullptr, nullptr},
                           {kJMethod, "noSuchMethod", "(I)V", kJInstance, 11, nullptr, nullptr}};
  jclass cls = nullptr;
  int fields = 0, methods = 0;
  // The error is reported on standard output, so the capture must start before the call and end
  // before the text is compared.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(InitializeReferences("com/vexo/qzsys/api/Proxy", missing, 2, cls, fields, methods));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "\n com/vexo/qzsys/api/Proxy::InitializeReferences caused error: "
                 "Method ID for 'noSuchMethod' with desc '(I)V' not found ");
  EXPECT_EQ(methods, 1);
  // The reference is cleaned even though the resolution failed, since the class may have been
  // found before the member was not.
  CleanReferences(cls);

  // Kind 2 is neither a field nor a method here: the call fails and neither counter moves.
  JMemberInfo odd[] = {{2, "m_sessionId", "J", kJInstance, 0, nullptr, nullptr}};
  fields = methods = 0;
  EXPECT_FALSE(InitializeReferences("com/vexo/qzsys/api/Proxy", odd, 1, cls, fields, methods));
  EXPECT_EQ(fields + methods, 0);
  CleanReferences(cls);
}

TEST_F(Runtime, TextsRoundTripThroughJavaStrings) {
  const char *kTexts[] = {"plain", "Grüße, €uro — 日本語", "a\tb\nc"};
  for (const char *text : kTexts) {
    SCOPED_TRACE(text);
    jstring s = CharToJString(text);
    EXPECT_EQ(AsStr(s), text);
    int length = -1;
    // The length includes the terminating NUL and counts UTF-8 bytes, not characters: "plain"
    // gives 6. The result is heap memory that the caller frees.
    char *back = jStringToChars(s, &length);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, text);
    EXPECT_EQ(length, static_cast<int>(std::strlen(text)) + 1);
    std::free(back);
  }
  EXPECT_EQ(CharToJString(nullptr), nullptr);
}

/* The bridge encodes and decodes UTF-8 itself: byte for byte what Java's
 * own String.getBytes("UTF-8") and new String(bytes, "UTF-8") give, for
 * every length of character, surrogates with and without their partner,
 * and bytes that are no UTF-8 (which Java's decoder replaces). */
TEST_F(Runtime, TextsCrossAsJavasOwnUtf8CodecWritesAndReadsThem) {
  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
  jmethodID fromBytes = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
  jmethodID equals = env->GetMethodID(stringClass, "equals", "(Ljava/lang/Object;)Z");
  jstring utf8 = Str("UTF-8");
  // The third text holds the last character of one byte and the first and last of two and three
  // bytes. Java writes a surrogate without its partner as a question mark. No text holds U+0000,
  // because the result is compared as a C string and would end there. The last text takes 900
  // bytes for 300 characters, so a buffer sized by characters would be too small.
  const std::u16string kUnits[] = {
      u"", u"a", u"\x7f\x80\x7ff\x800\xffff", u"\xd83d\xde00 x", u"\xd800", u"\xdc00\xd800",
      u"x\xd800y\xdfff", u"\xdbff\xdfff\xd800\xdc00", std::u16string(300, u'\x20ac'),
  };
  for (const std::u16string &units : kUnits) {
    jstring s = env->NewString(reinterpret_cast<const jchar *>(units.data()), static_cast<jsize>(units.size()));
    auto bytes = static_cast<jbyteArray>(Checked(env, env->CallObjectMethod(s, getBytes, utf8)));
    std::string java(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(java.size()), reinterpret_cast<jbyte *>(&java[0]));
    // The cast gives the null a type, as overloads taking other pointers share this name.
    char *ours = jStringToChars(s, static_cast<int *>(nullptr));
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(std::string(ours), java) << units.size();
    std::free(ours);
  }
  // The fifth text is U+10FFFF, the highest character. Among the malformed ones are cut sequences,
  // overlong forms (c0 af and e0 80 af), an encoded surrogate (ed a0 80) and a value just above
  // U+10FFFF (f4 90 80 80). The last is 402 bytes but 401 characters, with the two-byte character
  // at the very end.
  const std::string kBytes[] = {
      "plain", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf",
      /* not UTF-8: Java's decoder has the last word */
      "\xc3", "\xe2\x82", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff x", "\x80",
      std::string(400, 'a') + "\xc3\xa9",
  };
  for (const std::string &text : kBytes) {
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte *>(text.data()));
    jobject java = Checked(env, env->NewObject(stringClass, fromBytes, bytes, utf8));
    jstring ours = CharToJString(text.c_str());
    ASSERT_NE(ours, nullptr);
    // Java compares the strings itself, so no conversion by the bridge can hide a difference.
    EXPECT_TRUE(Checked(env, env->CallBooleanMethod(ours, equals, java))) << text.size();
  }
}

TEST_F(Runtime, EmptyNullLongAndWrongClassStrings) {
  // The length tells an empty string from a missing one: "" gives 1, for its NUL, while null gives
  // a null pointer and 0.
  int length = -1;
  char *empty = jStringToChars(Str(""), &length);
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  EXPECT_EQ(length, 1);
  std::free(empty);
  EXPECT_EQ(jStringToChars(nullptr, &length), nullptr);
  EXPECT_EQ(length, 0);

  // The size passed counts the NUL: 255 leaves 254 characters, and 11 leaves 10. The overload
  // taking a char ** allocates the cut copy, which the caller frees.
  std::string longText(300, 'x');
  char buffer[255];
  jStringToChars(Str(longText.c_str()), buffer, static_cast<int>(sizeof buffer));
  EXPECT_EQ(std::string(buffer), std::string(254, 'x'));
  char *cut = nullptr;
  jStringToChars(Str(longText.c_str()), &cut, 11);
  ASSERT_NE(cut, nullptr);
  EXPECT_STREQ(cut, "xxxxxxxxxx");
  std::free(cut);

  /* An object that is not a String is never read as one. */
  std::strcpy(buffer, "kept?");
  // The buffer held text before the call, so the empty string shows that it was overwritten and
  // not just left alone.
  jStringToChars(reinterpret_cast<jstring>(Int(7)), buffer, static_cast<int>(sizeof buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(jStringToChars(reinterpret_cast<jstring>(Arr({Int(1)})), &length), nullptr);
  EXPECT_FALSE(isInstanceOfString(Int(7)));
  EXPECT_TRUE(isInstanceOfString(Str("s")));
}

TEST_F(Runtime, BytesRoundTripAndOnlyByteArraysAreRead) {
  // The leading 0 would end a C string at once, so the bytes are compared by length. 0xff and 0x80
  // are negative as Java bytes and must come back unchanged.
  const unsigned char kBytes[] = {0, 1, 0xff, 0x80, 'a'};
  jbyteArray array = toJBytes(kBytes, 5);
  ASSERT_NE(array, nullptr);
  int length = 0;
  unsigned char *back = toBytes(array, &length);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(std::memcmp(back, kBytes, 5), 0);
  std::free(back);
  EXPECT_EQ(toJBytes(nullptr, 3), nullptr);
  // A String and an Object[] are both refused, the second although it is an array, too.
  EXPECT_EQ(toBytes(reinterpret_cast<jbyteArray>(Str("abc"))), nullptr);
  EXPECT_EQ(toBytes(reinterpret_cast<jbyteArray>(Arr({}))), nullptr);
}

TEST_F(Runtime, EntryIdsSplitAndJoin) {
  struct Case {
    const char *joined;
    std::vector<std::string> parts;
  } kCases[] = {
      {"AAAAAAAAAAAAAAA|BBBBBBBBBBBBBBB", {"AAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBB"}},
      {"12345678901234567890", {"123456789012345"}},
      {"a||b|", {"a", "", "b"}},
      {"", {}},
  };
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.joined);
    QZEntryIdList list;
    ASSERT_EQ(GetQZEntryIdList(Str(c.joined), &list), &list);
    ASSERT_EQ(list.numItems, c.parts.size());
    for (size_t i = 0; i < c.parts.size(); ++i) {
      EXPECT_EQ(std::string(list.entryIdList[i]), c.parts[i]);
    }
    // The list itself is a local variable; only the array it points to is heap memory.
    FreeQZEntryIdList(&list, QZ_FALSE);
  }
  // The joined text is 200 ids of 15 digits and 199 separators, 3199 characters. The array comes
  // from calloc because FreeQZEntryIdList releases it below.
  QZEntryIdList many = {200, static_cast<QZEntryIdType *>(std::calloc(200, sizeof(QZEntryIdType)))};
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    std::snprintf(many.entryIdList[i], sizeof(QZEntryIdType), "%015d", i);
    expected += (i ? "|" : "") + std::string(many.entryIdList[i]);
  }
  jstring joined = QZEntryIdListToJString(&many);
  EXPECT_EQ(AsStr(joined), expected);
  QZEntryIdList back;
  GetQZEntryIdList(joined, &back);
  EXPECT_EQ(back.numItems, 200u);
  EXPECT_STREQ(back.entryIdList[199], "000000000000199");
  FreeQZEntryIdList(&back, QZ_FALSE);
  FreeQZEntryIdList(&many, QZ_FALSE);
  EXPECT_EQ(QZEntryIdListToJString(nullptr), nullptr);
}

TEST_F(Runtime, NameListsAndCommonNames) {
  QZNameList names = {3, static_cast<QZNameType *>(std::calloc(3, sizeof(QZNameType)))};
  std::strcpy(names.nameList[0], "alpha");
  std::strcpy(names.nameList[1], "Bäcker");
  std::strcpy(names.nameList[2], "gamma");
  jobjectArray strings = QZNameListToJStrings(&names);
  ASSERT_EQ(Length(strings), 3);
  QZNameList back;
  ASSERT_EQ(GetQZNameList(strings, &back), &back);
  ASSERT_EQ(back.numItems, 3u);
  EXPECT_STREQ(back.nameList[1], "Bäcker");
  QZNameList other = {2, static_cast<QZNameType *>(std::calloc(2, sizeof(QZNameType)))};
  std::strcpy(other.nameList[0], "gamma");
  std::strcpy(other.nameList[1], "alpha");
  // The first list is narrowed in place and keeps its own order: alpha, Bäcker, gamma against
  // gamma, alpha leaves alpha, gamma. The second is passed by value and still has to be freed
  // here.
  EXPECT_EQ(FindCommonNames(&back, other), &back);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_STREQ(back.nameList[0], "alpha");
  EXPECT_STREQ(back.nameList[1], "gamma");
  FreeQZNameList(&back, QZ_FALSE);
  FreeQZNameList(&other, QZ_FALSE);
  FreeQZNameList(&names, QZ_FALSE);
  // A null name list gives an empty array, whereas a null entry-id list gives null.
  EXPECT_EQ(Length(QZNameListToJStrings(nullptr)), 0);
  /* A null element ends the read with an empty list. */
  jclass stringClassLocal = env->FindClass("java/lang/String");
  // Slot 1 keeps the initial null. The "x" before it is readable, yet it is dropped along with the
  // rest.
  jobjectArray gap = env->NewObjectArray(2, stringClassLocal, nullptr);
  env->SetObjectArrayElement(gap, 0, Str("x"));
  ASSERT_FALSE(env->ExceptionCheck());
  QZNameList partial;
  EXPECT_EQ(GetQZNameList(gap, &partial), &partial);
  EXPECT_EQ(partial.numItems, 0u);
  FreeQZNameList(&partial, QZ_FALSE);
}

TEST_F(Runtime, MethodNameAndNamesBehindPointers) {
  // The function is given no size, so the buffer must hold the 1024 characters at which a name is
  // cut, plus the NUL. The name is the first element; an empty array gives an empty name.
  char name[1025];
  std::string longName(2000, 'n');
  getMethodName(name, Arr({Str("QZGetEntry"), Int(1)}));
  EXPECT_STREQ(name, "QZGetEntry");
  getMethodName(name, Arr({Str(longName.c_str())}));
  EXPECT_EQ(std::string(name), std::string(1024, 'n'));
  getMethodName(name, Arr({}));
  EXPECT_STREQ(name, "");
  // This overload allocates the name and stores its address, so the caller frees it.
  QZNameType *form = nullptr;
  fromVariant(nullptr, &form, Str("Form"));
  ASSERT_NE(form, nullptr);
  EXPECT_STREQ(*form, "Form");
  std::free(form);
}

TEST_F(Runtime, ResizeArrayRefusesHugeAndOverflowingSizes) {
  void *array = nullptr;
  EXPECT_TRUE(qzjni::ResizeArray(&array, 16, 10));
  EXPECT_TRUE(qzjni::ResizeArray(&array, 16, 20));
  // This asks for 268435456 bytes and is refused for its size alone. The next call stays one below
  // that figure in its last argument, but its product exceeds what size_t can hold. The array is
  // freed afterwards, so a refusal must leave the pointer valid.
  EXPECT_FALSE(qzjni::ResizeArray(&array, 1, 0x10000000));
  EXPECT_FALSE(qzjni::ResizeArray(&array, SIZE_MAX / 2, 0xfffffff));
  std::free(array);
}

TEST_F(Runtime, FileArgumentsOpenByPathAndModeAndCloseEarlierHandles) {
  char path[] = "/tmp/qzjni_fileXXXXXX";
  // mkstemp creates the file, so opening it for reading can succeed. Its descriptor is closed
  // because the bridge opens the path itself.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  FILE *file = nullptr;
  fromVariant(nullptr, file, Str(path), FILE_MODE_READ);
  ASSERT_NE(file, nullptr);
  int handle = AsInt(toVariant(nullptr, file));
  EXPECT_GT(handle, 0);
  /* {path, "w", handle}: the earlier file is closed, the path opened for
   * writing. */
  FILE *written = nullptr;
  // The "w" in the array wins over the FILE_MODE_READ argument, as the successful write below
  // shows. After this call the pointer in file is dangling and must not be used.
  fromVariant(nullptr, written, Arr({Str(path), Str("w"), Int(handle)}), FILE_MODE_READ);
  ASSERT_NE(written, nullptr);
  /* The earlier handle is forgotten (the new FILE may reuse the old one's
   * address, so ask by handle). */
  EXPECT_EQ(qzjni::FileHandles().Lookup(handle), nullptr);
  EXPECT_NE(FileHandle(written), handle);
  EXPECT_EQ(std::fputs("x", written), 1);
  CloseBridgeFile(written);
  // The pointer starts out as a value that is not null, so the null afterwards shows that an empty
  // path stores null instead of leaving the argument untouched.
  FILE *none = reinterpret_cast<FILE *>(1);
  fromVariant(nullptr, none, Str(""), FILE_MODE_READ);
  EXPECT_EQ(none, nullptr);
  // Null for the mode and the earlier handle is accepted: the path is still opened.
  fromVariant(nullptr, none, Arr({Str(path), nullptr, nullptr}), FILE_MODE_READ);
  ASSERT_NE(none, nullptr);
  CloseBridgeFile(none);
  unlink(path);
}

}  // namespace
