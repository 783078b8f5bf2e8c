/*
 * toVariant and fromVariant of an active link of 1,000 actions (set
 * fields with two assignments, messages, processes, gotos and service
 * actions in turn), beside the plain JNI loop of bench_jni_variant.cpp,
 * and the same list through the action peers (ActiveLinkActionInfo
 * objects) both ways: time per action (items per second).
 */
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdlib>
#include <cstring>

#include "action_peers.h"
#include "bench_jni_env.h"
#include "variant_layouts_workflow.h"

namespace {

constexpr uint32_t kActions = 1000;

void SetFields(QZSetFieldsActionStruct &action, uint32_t i) {
  action.fieldList.numItems = 2;
  action.fieldList.fieldAssignList = static_cast<QZFieldAssignStruct *>(std::calloc(2, sizeof(QZFieldAssignStruct)));
  QZFieldAssignStruct &value = action.fieldList.fieldAssignList[0];
  value.fieldId = 536870913 + i;
  value.assignment.assignType = QZ_ASSIGN_TYPE_VALUE;
  value.assignment.u.value.dataType = QZ_DATA_TYPE_CHAR;
  value.assignment.u.value.u.charVal = strdup("Assigned");
  QZFieldAssignStruct &field = action.fieldList.fieldAssignList[1];
  field.fieldId = 8;
  field.assignment.assignType = QZ_ASSIGN_TYPE_FIELD;
  field.assignment.u.field = static_cast<QZAssignFieldStruct *>(std::calloc(1, sizeof(QZAssignFieldStruct)));
  std::strcpy(field.assignment.u.field->schema, "HelpDesk");
  field.assignment.u.field->tag = QZ_FVA_FIELD;
  field.assignment.u.field->u.fieldId = 2;
  std::strcpy(action.schemaName, "HelpDesk");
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
        a.u.message.messageType = 1;
        a.u.message.messageNum = 10000;
        a.u.message.messageText = strdup("Please fill in the summary");
        break;
      case 2:
        a.action = QZ_ACTIVE_LINK_ACTION_PROCESS;
        a.u.process = strdup("PERFORM-ACTION-REFRESH");
        break;
      case 3:
        a.action = QZ_ACTIVE_LINK_ACTION_GOTO_ACTION;
        a.u.gotoAction.tag = 2;
        a.u.gotoAction.fieldIdOrValue = i;
        break;
      default:
        a.action = QZ_ACTIVE_LINK_ACTION_SERVICE;
        std::strcpy(a.u.serviceAction.serviceSchema, "Lookup");
        a.u.serviceAction.requestIdMap = 1;
        break;
    }
  }
  return list;
}

void BM_ActiveLinkToVariant(benchmark::State &state) {
  JNIEnv *env = qzjni_bench::Env();
  QZActiveLinkActionList list = MakeActions();
  for (auto _ : state) {
    jobject variant = qzjni::toVariant(nullptr, list);
    benchmark::DoNotOptimize(variant);
    env->DeleteLocalRef(variant);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
  FreeQZActiveLinkActionList(&list, QZ_FALSE);
}
BENCHMARK(BM_ActiveLinkToVariant)->Unit(benchmark::kMillisecond);

void BM_ActiveLinkFromVariant(benchmark::State &state) {
  JNIEnv *env = qzjni_bench::Env();
  QZActiveLinkActionList list = MakeActions();
  jobject variant = qzjni::toVariant(nullptr, list);
  FreeQZActiveLinkActionList(&list, QZ_FALSE);
  for (auto _ : state) {
    QZActiveLinkActionList back{};
    qzjni::fromVariant(nullptr, back, variant);
    benchmark::DoNotOptimize(back.activeLinkActionList);
    FreeQZActiveLinkActionList(&back, QZ_FALSE);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
  env->DeleteLocalRef(variant);
}
BENCHMARK(BM_ActiveLinkFromVariant)->Unit(benchmark::kMillisecond);

void BM_ActiveLinkToPeers(benchmark::State &state) {
  JNIEnv *env = qzjni_bench::Env();
  QZActiveLinkActionList list = MakeActions();
  for (auto _ : state) {
    jobjectArray array = qzjni::JActiveLinkActionInfo::NewObjects(&list);
    benchmark::DoNotOptimize(array);
    env->DeleteLocalRef(array);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
  FreeQZActiveLinkActionList(&list, QZ_FALSE);
}
BENCHMARK(BM_ActiveLinkToPeers)->Unit(benchmark::kMillisecond);

void BM_ActiveLinkFromPeers(benchmark::State &state) {
  JNIEnv *env = qzjni_bench::Env();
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
BENCHMARK(BM_ActiveLinkFromPeers)->Unit(benchmark::kMillisecond);

}  // namespace
