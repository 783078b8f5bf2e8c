/*
 * The trace step of parseQualification: a successful parse hands its
 * qualifier to logQualStruct, whose encoded text reaches the trace sink
 * once per parse; a failed parse hands nothing over.
 */
#include <string>
#include <vector>

#include "natives/qualifier_natives.h"
#include "session_objects.h"
#include "trace_hooks.h"

namespace {

using namespace qzjni;

std::vector<std::string> gTexts;
void Keep(const char *text) { gTexts.emplace_back(text); }

int Hooked() {
  int n = 0;
  for (const std::string &t : gTexts) n += t == "Encoded Qualifier Text: ";
  return n;
}

class ParseTrace : public qzjni_test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    gTexts.clear();
    jclass cls = env->FindClass("com/vexo/qzsys/api/QZQualifierHelper");
    helper = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
  }
  void TearDown() override {
    SetTraceSink(nullptr);
    SessionTest::TearDown();
  }
  jobject Parse(const char *text) {
    return Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification(env, helper, Str("en_US"),
                                                                        text != nullptr ? Str(text) : nullptr);
  }
  jobject helper = nullptr;
};

TEST_F(ParseTrace, OneHookCallPerSuccessfulParseAndNoneForAFailedOne) {
  SetTraceSink(Keep);
  jobject info = Parse("'Status' = \"Fixed\"");
  EXPECT_EQ(TakeException(), "");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Hooked(), 1);
  ASSERT_EQ(gTexts.size(), 2u) << "the label, then the encoded text";
  EXPECT_FALSE(gTexts[1].empty());

  EXPECT_EQ(Parse("'Nowhere' = 1"), nullptr);
  EXPECT_EQ(TakeException(), "com.vexo.qzsys.api.QZException");
  EXPECT_EQ(Hooked(), 1) << "a failed parse is not traced";

  EXPECT_NE(Parse(nullptr), nullptr);
  EXPECT_EQ(TakeException(), "");
  EXPECT_EQ(Hooked(), 2) << "an empty qualification parses and is traced";
}

}  // namespace
