/*
 * What the load set up besides the 16 tables: the hand-written peers in
 * their order with every member resolved, the thread-local slot of the
 * parser context, the load's mutex record, the order of load hooks, and
 * JNI_OnUnload as the same routine as JNI_OnUnLoad; the trace hooks.
 */
#include <dlfcn.h>

#include <string>

#include "bridge_state.h"
#include "hand_peers.h"
#include "jvm_env.h"
#include "jvm_paths.h"
#include "load_hooks.h"
#include "trace_hooks.h"

namespace {

using namespace qzjni;
using qzjni_test::JniTest;

class Load : public JniTest {};

TEST_F(Load, HandWrittenPeersResolvedInOrder) {
  const char *kOrder[] = {"JSortInfo", "JPermissionInfo", "JPropInfo", "JServerInfo",
                          "JField",    "JFieldKey",       "JFieldCriteria"};
  size_t count = 0;
  HandPeerClass *classes = HandPeerClasses(&count);
  ASSERT_EQ(count, 7u);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(classes[i].peer);
    EXPECT_STREQ(classes[i].peer, kOrder[i]);
    EXPECT_NE(classes[i].classRef, nullptr);
    for (int m = 0; m < classes[i].count; ++m) {
      HandMember &member = classes[i].members[m];
      EXPECT_TRUE(member.fieldId != nullptr || member.methodId != nullptr) << member.name;
    }
  }
  EXPECT_TRUE(gJavaTLSObjectValid);
  EXPECT_EQ(gLoadMutex.state, kRxInitialised);
}

TEST_F(Load, UnloadUnderBothNames) {
  void *bridge = dlopen(qzjni_test::kJvmPaths.bridge, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(bridge, nullptr);
  void *capital = dlsym(bridge, "JNI_OnUnLoad");
  EXPECT_NE(capital, nullptr);
  EXPECT_EQ(dlsym(bridge, "JNI_OnUnload"), capital);
  dlclose(bridge);
}

bool Resolved() { return true; }

TEST_F(Load, HooksRunInOrderThenAsAdded) {
  size_t before = 0;
  LoadHooks(&before);
  AddLoadHook({"late", 900, &Resolved, nullptr, false});
  AddLoadHook({"early", -900, &Resolved, nullptr, false});
  AddLoadHook({"late-second", 900, &Resolved, nullptr, false});
  size_t count = 0;
  const LoadHook *hooks = LoadHooks(&count);
  ASSERT_EQ(count, before + 3);
  EXPECT_STREQ(hooks[0].name, "early");
  EXPECT_STREQ(hooks[count - 2].name, "late");
  EXPECT_STREQ(hooks[count - 1].name, "late-second");
}

/* The qualifier trace encodes on a session of its own and writes nothing. */
TEST_F(Load, QualifierTraceLeavesNothingBehind) {
  QZQualifierStruct field{};
  field.operation = QZ_COND_OP_FROM_FIELD;
  field.u.fieldId = 7;
  testing::internal::CaptureStdout();
  logQualStruct(&field);
  TraceControlStruct(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
