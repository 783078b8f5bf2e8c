/*
 * A list result that does not fit the virtual machine's heap (8 MB here),
 * on the bridge with the recording fake of the API calls: the first
 * OutOfMemoryError ends the conversion and the call (9916), what was
 * allocated is released, and the machine goes on answering.
 */
#include <string>

#include "fake/fake_calls.h"
#include "jvm_env.h"

namespace {

using qzjni_test::JniTest;

class SmallHeap : public JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    qzfake::Reset();
    jclass proxyClass = env->FindClass("com/vexo/qzsys/api/Proxy");
    evalId = env->GetMethodID(proxyClass, "eval", "([Ljava/lang/Object;)Ljava/lang/Object;");
    proxy = env->NewObject(proxyClass, env->GetMethodID(proxyClass, "<init>", "()V"));
    context = qzjni_test::NewServerUser(env, "localhost");
  }
  void TearDown() override {
    qzfake::Reset();
    JniTest::TearDown();
  }
  /* Return code and status list of an eval, in a frame of its own. */
  std::string Eval(std::initializer_list<jobject> elements, int *length = nullptr) {
    env->PushLocalFrame(32);
    jobject result = env->CallObjectMethod(proxy, evalId, Arr(elements));
    EXPECT_FALSE(env->ExceptionCheck());
    /* The message text depends on the catalog: the number and the
     * appended text only. */
    std::string out = Show(At(result, 0));
    jobject status = At(result, 1);
    for (int i = 0; i < Length(status); ++i) {
      out += " " + Show(At(At(status, i), 1)) + ":" + Show(At(At(status, i), 3));
    }
    if (length != nullptr) *length = Length(result);
    env->PopLocalFrame(nullptr);
    return out;
  }

  jmethodID evalId = nullptr;
  jobject proxy = nullptr;
  jobject context = nullptr;
};

TEST_F(SmallHeap, AListLargerThanTheHeapEndsTheCall) {
  ASSERT_EQ(Eval({Str("QZInitialization"), context}), "0");
  const std::string kOutOfMemory = "2 9916:\"java.lang.OutOfMemoryError\"";
  qzfake::SetEntryValueCount(50000);
  /* Each time at once: the list is not converted on past the first
   * failure. */
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Eval({Str("QZGetEntry"), context, Str("HPD"), Parse("{\"000000000000001\"}"), nullptr, nullptr}),
              kOutOfMemory);
  }
  /* The machine still answers, and calls that fit still succeed. */
  qzfake::SetEntryValueCount(1);
  int length = 0;
  EXPECT_EQ(Eval({Str("QZGetEntry"), context, Str("HPD"), Parse("{\"000000000000001\"}"), nullptr, nullptr},
                 &length),
            "0");
  EXPECT_EQ(length, 7);
  EXPECT_EQ(Eval({Str("QZTermination"), context}), "0");
}

}  // namespace
