/*
 * An active link of 1,000 actions (set fields with two assignments,
 * messages, processes, gotos and macros with two parameters in turn)
 * through the action peers (ActiveLinkActionInfo objects) to Java and back,
 * beside the variant form of the same list: time per action (items per
 * second). One virtual machine, the bridge loaded with System.load.
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>

#include "action_peers.h"
#include "jvm_start.h"
#include "variant_layouts_workflow.h"

namespace {

constexpr uint32_t kActions = 1000;

JNIEnv *Env() {
  static JNIEnv *env = [] {
    qzjni_test::JvmStart start;
    start.classPath = QZ_BENCH_CLASSPATH;
    start.bridge = QZ_BENCH_BRIDGE;
    bool loaded = false;
    JNIEnv *e = qzjni_test::StartJvm(start, &loaded);
    if (!loaded || !qzjni::ResolveObjectPeers()) std::abort();
    return e;
  }();
  return env;
}

void SetFields(QZSetFieldsActionStruct &action, uint32_t i) {
  std::strcpy(action.schemaName, "Target Form");
  std::strcpy(action.serverName, "srv");
  action.fieldList.numItems = 2;
  action.fieldList.fieldAssignList = static_cast<QZFieldAssignStruct *>(std::calloc(2, sizeof(QZFieldAssignStruct)));
  QZFieldAssignStruct &value = action.fieldList.fieldAssignList[0];
  value.fieldId = 536870913 + i;
  value.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  value.assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
  value.assignment.u.value.u.charVal = strdup("Assigned");
  QZFieldAssignStruct &other = action.fieldList.fieldAssignList[1];
  other.fieldId = 8;
  other.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  other.assignment.u.value.dataType = QZ_DATA_TYPE_INTEGER;
  other.assignment.u.value.u.intVal = static_cast<int32_t>(i);
}

void Macro(QZActiveLinkMacroStruct &macro) {
  std::strcpy(macro.macroName, "Macro");
  macro.macroText = strdup("macro body");
  macro.macroParms.numItems = 2;
  macro.macroParms.macroParmList = static_cast<QZMacroParmStruct *>(std::calloc(2, sizeof(QZMacroParmStruct)));
  std::strcpy(macro.macroParms.macroParmList[0].name, "first");
  macro.macroParms.macroParmList[0].value = strdup("1");
  std::strcpy(macro.macroParms.macroParmList[1].name, "second");
  macro.macroParms.macroParmList[1].value = strdup("2");
}

QZActiveLinkActionList MakeActions() {
  QZActiveLinkActionList list = {
      kActions, static_cast<QZActiveLinkActionStruct *>(std::calloc(kActions, sizeof(QZActiveLinkActionStruct)))};
  for (uint32_t i = 0; i < kActions; ++i) {
    QZActiveLinkActionStruct &a = list.activeLinkActionList[i];
    switch (i % 5) {
      case 0:
        a.action = QZ_ACTIVE_LINK_ACTION_SET_FIELDS;
        SetFields(a.u.setFields, i);
        break;
      case 1:
        a.action = QZ_ACTIVE_LINK_ACTION_MESSAGE;
        a.u.message.messageType = QZ_MESSAGE_TYPE_NOTE;
        a.u.message.messageNum = 10000;
        a.u.message.messageText = strdup("Saved");
        break;
      case 2:
        a.action = QZ_ACTIVE_LINK_ACTION_PROCESS;
        a.u.process = strdup("PERFORM-ACTION-REFRESH");
        break;
      case 3:
        a.action = QZ_ACTIVE_LINK_ACTION_GOTO_ACTION;
        a.u.gotoAction = {2, i};
        break;
      default:
        a.action = QZ_ACTIVE_LINK_ACTION_MACRO;
        Macro(a.u.macro);
        break;
    }
  }
  return list;
}

void BM_ActionsToJavaPeer(benchmark::State &state) {
  JNIEnv *env = Env();
  QZActiveLinkActionList list = MakeActions();
  for (auto _ : state) {
    jobjectArray array = qzjni::JActiveLinkActionInfo::NewObjects(&list);
    benchmark::DoNotOptimize(array);
    env->DeleteLocalRef(array);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
  FreeQZActiveLinkActionList(&list, QZ_FALSE);
}
BENCHMARK(BM_ActionsToJavaPeer)->Unit(benchmark::kMillisecond);

void BM_ActionsFromJavaPeer(benchmark::State &state) {
  JNIEnv *env = Env();
  QZActiveLinkActionList list = MakeActions();
  jobjectArray array = qzjni::JActiveLinkActionInfo::NewObjects(&list);
  FreeQZActiveLinkActionList(&list, QZ_FALSE);
  for (auto _ : state) {
    QZActiveLinkActionList back{};
    qzjni::JActiveLinkActionInfo::GetQZList(array, &back);
    benchmark::DoNotOptimize(back.activeLinkActionList);
    FreeQZActiveLinkActionList(&back, QZ_FALSE);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
  env->DeleteLocalRef(array);
}
BENCHMARK(BM_ActionsFromJavaPeer)->Unit(benchmark::kMillisecond);

void BM_ActionsToVariantForm(benchmark::State &state) {
  JNIEnv *env = Env();
  QZActiveLinkActionList list = MakeActions();
  for (auto _ : state) {
    jobject variant = qzjni::toVariant(nullptr, list);
    benchmark::DoNotOptimize(variant);
    env->DeleteLocalRef(variant);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
  FreeQZActiveLinkActionList(&list, QZ_FALSE);
}
BENCHMARK(BM_ActionsToVariantForm)->Unit(benchmark::kMillisecond);

}  // namespace
