/*
 * The workflow-action peers in a live virtual machine (-Xcheck:jni): every
 * action kind of active links and filters both ways against the structure
 * services' samples, the widening rules of messages and goto actions, the
 * notification's ids and mail settings, the macro parameters as a map, and
 * an active link of a thousand actions within one local frame.
 */
#include <cstring>
#include <string>

#include "action_peers.h"
#include "local_refs.h"
#include "object_cases.h"
#include "structs/core_builders.h"
#include "structs/qual_samples.h"

namespace {

using namespace qzjni;
using qzjni_test::Checked;
using qzjni_test::Dup;
using qzjni_test::JniTest;

class Actions : public JniTest {
 protected:
  /* The Java member of row `row` of an object of class `cls`. */
  jlong LongOf(int cls, jobject o, int row) { return ObjPeer(cls).Long(o, row); }
  jlong LongFieldOf(int cls, jobject o, int row) { return ObjPeer(cls).LongField(o, row); }
  jint IntOf(int cls, jobject o, int row) { return ObjPeer(cls).Int(o, row); }
  jobject FieldOf(int cls, jobject o, int row) { return ObjPeer(cls).ObjField(o, row); }
  void SetField(int cls, jobject o, int row, jobject value) {
    ObjPeer p(cls);
    env->SetObjectField(o, p.F(row), value);
  }
};

/* Java knows a view or display text as plain text. */
void ExpectedValue(QZValueStruct &value) {
  if (value.dataType == QZ_DATA_TYPE_VIEW || value.dataType == QZ_DATA_TYPE_DISPLAY) {
    value.dataType = QZ_DATA_TYPE_CHAR;
  }
}

void ExpectedQualifier(QZQualifierStruct *q);

void ExpectedOperand(QZFieldValueOrArithStruct &operand) {
  switch (operand.tag) {
    case QZ_FVA_VALUE:
      ExpectedValue(operand.u.value);
      break;
    case QZ_FVA_VALUE_SET:
      for (QZULong32 i = 0; i < operand.u.valueSet.numItems; ++i) {
        ExpectedValue(operand.u.valueSet.valueList[i]);
      }
      break;
    case QZ_FVA_ARITH:
      if (operand.u.arithOp != nullptr) {
        ExpectedOperand(operand.u.arithOp->operandLeft);
        ExpectedOperand(operand.u.arithOp->operandRight);
      }
      break;
    case QZ_FVA_QUERY:
      if (operand.u.queryValue != nullptr) {
        ExpectedQualifier(operand.u.queryValue->qualifier);
      }
      break;
    default:
      /* The reserved kinds (a field id each) have no Java form: the
       * operand comes back empty. */
      if (operand.tag >= 12 && operand.tag <= 26) {
        std::memset(&operand, 0, sizeof operand);
      }
      break;
  }
}

void ExpectedQualifier(QZQualifierStruct *q) {
  if (q == nullptr) {
    return;
  }
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      QZAndOrStruct &pair = q->operation == QZ_COND_OP_AND ? q->u.andQual : q->u.orQual;
      ExpectedQualifier(pair.operandLeft);
      ExpectedQualifier(pair.operandRight);
      break;
    }
    case QZ_COND_OP_NOT:
      ExpectedQualifier(q->u.notQual);
      break;
    case QZ_COND_OP_REL_OP:
      if (q->u.relOp != nullptr) {
        ExpectedOperand(q->u.relOp->operandLeft);
        ExpectedOperand(q->u.relOp->operandRight);
      }
      break;
    default:
      break;
  }
}

/* What a round trip through Java gives back for a sample: the service
 * actions come back as their kind alone, a notification without mail
 * settings with an all-null record of them, view and display texts as
 * plain text. */
void ExpectedActiveLink(QZActiveLinkActionList *list) {
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZActiveLinkActionStruct &a = list->activeLinkActionList[i];
    if (a.action == QZ_ACTIVE_LINK_ACTION_FIELD_CHARACTERISTICS) {
      QZPropList &props = a.u.characteristics.props;
      for (QZULong32 k = 0; k < props.numItems; ++k) {
        ExpectedValue(props.propList[k].value);
      }
    } else if (a.action == QZ_ACTIVE_LINK_ACTION_OPEN_DIALOG) {
      ExpectedQualifier(&a.u.openDlg.query);
    }
    if (a.action == QZ_ACTIVE_LINK_ACTION_SERVICE) {
      FreeQZActiveLinkActionStruct(&a, 0);
      std::memset(&a, 0, sizeof a);
      a.action = QZ_ACTIVE_LINK_ACTION_SERVICE;
    }
  }
}

void ExpectedFilter(QZFilterActionList *list) {
  for (QZULong32 i = 0; i < list->numItems; ++i) {
    QZFilterActionStruct &a = list->filterActionList[i];
    if (a.action == QZ_FILTER_ACTION_SERVICE) {
      FreeQZFilterActionStruct(&a, 0);
      std::memset(&a, 0, sizeof a);
      a.action = QZ_FILTER_ACTION_SERVICE;
    } else if (a.action == QZ_FILTER_ACTION_NOTIFY && a.u.notify.notifyAdvanced == nullptr) {
      a.u.notify.notifyAdvanced =
          static_cast<QZFilterActionNotifyAdvanced *>(calloc(1, sizeof(QZFilterActionNotifyAdvanced)));
    }
  }
}

TEST_F(Actions, EveryActiveLinkKindBothWays) {
  QZActiveLinkActionList sample{};
  qzt::BuildActiveLinkActionList(&sample);
  ASSERT_EQ(sample.numItems, 18u);
  jobjectArray array = JActiveLinkActionInfo::NewObjects(&sample);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(Length(array), 18);
  for (int i = 0; i < 18; ++i) {
    jobject o = At(array, i);
    EXPECT_EQ(JActiveLinkActionInfo(o).getAction(), i + 1);
    env->DeleteLocalRef(o);
  }
  QZActiveLinkActionList back{};
  ASSERT_EQ(JActiveLinkActionInfo::GetQZList(array, &back), &back);
  ExpectedActiveLink(&sample);
  EXPECT_TRUE(qzt::ActiveLinkActionListsEqual(sample, back));
  FreeQZActiveLinkActionList(&sample, 0);
  FreeQZActiveLinkActionList(&back, 0);
}

/* Every kind of value, as a value set in a qualifier does it: attachments
 * keep their location, currencies their parts, coordinates their points. */
TEST_F(Actions, RichValuesSurviveAValueSet) {
  QZValueList sample{};
  qzt::BuildRichValueList(&sample);
  jobjectArray array = JValue::NewObjects(&sample);
  ASSERT_NE(array, nullptr);
  QZValueList back{};
  JValue::GetValues(array, back);
  for (QZULong32 i = 0; i < sample.numItems; ++i) {
    ExpectedValue(sample.valueList[i]);
  }
  EXPECT_TRUE(qzt::ValueListsEqual(sample, back));
  FreeQZValueList(&sample, 0);
  FreeQZValueList(&back, 0);
}

TEST_F(Actions, EveryFilterKindBothWays) {
  QZFilterActionList sample{};
  qzt::BuildFilterActionList(&sample);
  ASSERT_EQ(sample.numItems, 13u);
  jobjectArray array = JFilterActionInfo::NewObjects(&sample);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(Length(array), 13);
  QZFilterActionList back{};
  ASSERT_EQ(JFilterActionInfo::GetQZList(array, &back), &back);
  ExpectedFilter(&sample);
  EXPECT_TRUE(qzt::FilterActionListsEqual(sample, back));
  /* The same actions in a java.util.List read the same. */
  QZFilterActionList fromList{};
  ASSERT_EQ(JFilterActionInfo::GetQZList(ArrayToList(env, array), &fromList), &fromList);
  EXPECT_TRUE(qzt::FilterActionListsEqual(sample, fromList));
  FreeQZFilterActionList(&sample, 0);
  FreeQZFilterActionList(&back, 0);
  FreeQZFilterActionList(&fromList, 0);
}

/* Kind 0 and kinds beyond the table travel alone. */
TEST_F(Actions, KindsWithoutRecordTravelAlone) {
  for (QZULong32 kind : {0u, 18u, 99u}) {
    SCOPED_TRACE(kind);
    QZActiveLinkActionStruct action{};
    action.action = kind;
    jobject o = JActiveLinkActionInfo::NewObject(&action);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(JActiveLinkActionInfo(o).getAction(), static_cast<int>(kind));
    QZActiveLinkActionStruct back;
    std::memset(&back, 0x5a, sizeof back);
    ASSERT_EQ(JActiveLinkActionInfo::GetQZStruct(o, &back), &back);
    QZActiveLinkActionStruct cleared{};
    cleared.action = kind;
    EXPECT_EQ(std::memcmp(&back, &cleared, sizeof back), 0);
  }
  for (QZULong32 kind : {0u, 12u, 40u}) {
    QZFilterActionStruct action{};
    action.action = kind;
    jobject o = JFilterActionInfo::NewObject(&action);
    ASSERT_NE(o, nullptr);
    QZFilterActionStruct back;
    std::memset(&back, 0x5a, sizeof back);
    ASSERT_EQ(JFilterActionInfo::GetQZStruct(o, &back), &back);
    QZFilterActionStruct cleared{};
    cleared.action = kind;
    EXPECT_EQ(std::memcmp(&back, &cleared, sizeof back), 0);
  }
}

/* Without an object the active-link record stays as it was, the filter
 * record is cleared; neither gives a record. */
TEST_F(Actions, NullObjects) {
  QZActiveLinkActionStruct al{};
  al.action = 16;
  EXPECT_EQ(JActiveLinkActionInfo::GetQZStruct(nullptr, &al), nullptr);
  EXPECT_EQ(al.action, 16u);
  QZFilterActionStruct fa{};
  fa.action = 8;
  fa.u.gotoAction.tag = 3;
  EXPECT_EQ(JFilterActionInfo::GetQZStruct(nullptr, &fa), nullptr);
  EXPECT_EQ(fa.action, 0u);
  EXPECT_EQ(fa.u.gotoAction.tag, 0u);
  EXPECT_EQ(JActiveLinkActionInfo::NewObject(nullptr), nullptr);
  EXPECT_EQ(JFilterActionInfo::NewObjects(nullptr), nullptr);
  EXPECT_EQ(JActiveLinkActionInfo(nullptr).getAction(), 0);
  EXPECT_EQ(JFilterActionInfo(nullptr).getLogFile(), nullptr);
}

/* The text kinds: set through the setters, read by field; a null process
 * in Java gives a null one back. */
TEST_F(Actions, TextKinds) {
  QZFilterActionStruct log{};
  log.action = QZ_FILTER_ACTION_LOG;
  log.u.logFile = Dup("/tmp/f.log");
  jobject o = JFilterActionInfo::NewObject(&log);
  char *text = JFilterActionInfo(o).getLogFile();
  EXPECT_STREQ(text, "/tmp/f.log");
  free(text);
  EXPECT_EQ(JFilterActionInfo(o).getProcess(), nullptr);
  FreeQZFilterActionStruct(&log, 0);

  QZActiveLinkActionStruct process{};
  process.action = QZ_ACTIVE_LINK_ACTION_PROCESS;
  jobject a = JActiveLinkActionInfo::NewObject(&process);
  JActiveLinkActionInfo(a).setProcess(nullptr);
  QZActiveLinkActionStruct back{};
  ASSERT_EQ(JActiveLinkActionInfo::GetQZStruct(a, &back), &back);
  EXPECT_EQ(back.action, 3u);
  EXPECT_EQ(back.u.process, nullptr);
  JActiveLinkActionInfo(a).setProcess("run");
  ASSERT_EQ(JActiveLinkActionInfo::GetQZStruct(a, &back), &back);
  EXPECT_STREQ(back.u.process, "run");
  FreeQZActiveLinkActionStruct(&back, 0);
}

/* Message numbers keep their sign; a filter message's type does too (all
 * bits set arrive as -1), an active-link message's type is widened with
 * zeros. */
TEST_F(Actions, MessagesWiden) {
  QZActiveLinkActionStruct message{};
  message.action = QZ_ACTIVE_LINK_ACTION_MESSAGE;
  message.u.message = {4294967295u, -1, nullptr, 1};
  jobject o = JActiveLinkActionInfo::NewObject(&message);
  jobject info = FieldOf(objc::JActiveLinkActionInfo, o, objm::JActiveLinkActionInfo::m_message);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(LongFieldOf(objc::JFilterStatusInfo, info, objm::JFilterStatusInfo::m_messageNum), -1);
  EXPECT_EQ(LongFieldOf(objc::JFilterStatusInfo, info, objm::JFilterStatusInfo::m_messageType), 4294967295LL);
  QZActiveLinkActionStruct back{};
  JActiveLinkActionInfo::GetQZStruct(o, &back);
  EXPECT_EQ(back.u.message.messageNum, -1);
  EXPECT_EQ(back.u.message.messageType, 4294967295u);
  EXPECT_EQ(back.u.message.usePromptingPane, 1);

  struct Case {
    QZULong32 type;
    QZLong32 num;
    jlong javaType;
    jlong javaNum;
  } cases[] = {{2, 5, 2, 5}, {4294967295u, -7, -1, -7}};
  for (const Case &c : cases) {
    jobject status = JFilterStatusInfo::NewObject(c.type, c.num, "text");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(LongOf(objc::JFilterStatusInfo, status, objm::JFilterStatusInfo::getMessageType), c.javaType);
    EXPECT_EQ(LongOf(objc::JFilterStatusInfo, status, objm::JFilterStatusInfo::getMessageNum), c.javaNum);
    QZFilterStatusStruct read{};
    ASSERT_EQ(JFilterStatusInfo::GetQZStruct(status, &read), &read);
    EXPECT_EQ(read.messageType, c.type);
    EXPECT_EQ(read.messageNum, c.num);
    EXPECT_STREQ(read.messageText, "text");
    free(read.messageText);
  }
}

TEST_F(Actions, GotoTagWidensWithZeros) {
  QZGotoActionStruct jump{4294967295u, 4294967294u};
  jobject o = JGotoActionInfo::NewObject(&jump);
  EXPECT_EQ(LongFieldOf(objc::JGotoActionInfo, o, objm::JGotoActionInfo::m_tag), 4294967295LL);
  EXPECT_EQ(IntOf(objc::JGotoActionInfo, o, objm::JGotoActionInfo::getFieldIdOrValue), -2);
  EXPECT_EQ(JGotoActionInfo(o).getTag(), 4294967295u);
  EXPECT_EQ(JGotoActionInfo(o).getFieldIdOrValue(), 4294967294u);
}

/* The ids as an int[] (empty for none); back from Java a null array gives
 * no ids and null mail settings an all-null record of them. */
TEST_F(Actions, NotificationIdsAndMailSettings) {
  QZFilterActionNotify notify{};
  notify.user = Dup("Demo");
  jobject o = JNotifyActionInfo::NewObject(&notify);
  ASSERT_NE(o, nullptr);
  jobject ids = FieldOf(objc::JNotifyActionInfo, o, objm::JNotifyActionInfo::m_fieldIdList);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(env->GetArrayLength(static_cast<jarray>(ids)), 0);
  SetField(objc::JNotifyActionInfo, o, objm::JNotifyActionInfo::m_fieldIdList, nullptr);
  EXPECT_EQ(FieldOf(objc::JNotifyActionInfo, o, objm::JNotifyActionInfo::m_notifyActionInfoAdvanced), nullptr);
  QZFilterActionNotify back;
  std::memset(&back, 0x5a, sizeof back);
  ASSERT_EQ(JNotifyActionInfo::GetQZStruct(o, &back), &back);
  EXPECT_STREQ(back.user, "Demo");
  EXPECT_EQ(back.fieldIdList.numItems, 0u);
  EXPECT_EQ(back.fieldIdList.internalIdList, nullptr);
  ASSERT_NE(back.notifyAdvanced, nullptr);
  QZFilterActionNotifyAdvanced none{};
  EXPECT_EQ(std::memcmp(back.notifyAdvanced, &none, sizeof none), 0);
  FreeQZFilterActionNotify(&notify, 0);
  FreeQZFilterActionNotify(&back, 0);
}

/* The sort order reaches Java as the java.util.List the class declares and
 * comes back from it element by element; the polling interval is widened
 * with zeros and comes back as it was. */
TEST_F(Actions, OpenWindowSortListAndPolling) {
  QZOpenDlgStruct dialog{};
  strcpy(dialog.schemaName, "F");
  dialog.pollinginterval = -1;
  QZSortStruct sorts[2] = {{536870913, 1}, {7, 2}};
  dialog.sortOrderList = {2, sorts};
  jobject o = JOpenDialogInfo::NewObject(&dialog);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(LongFieldOf(objc::JOpenDialogInfo, o, objm::JOpenDialogInfo::m_pollinginterval), 4294967295LL);
  jobject list = FieldOf(objc::JOpenDialogInfo, o, objm::JOpenDialogInfo::m_sortOrderList);
  ASSERT_TRUE(IsA(list, "java/util/List"));
  QZOpenDlgStruct back{};
  ASSERT_EQ(JOpenDialogInfo::GetQZStruct(o, &back), &back);
  EXPECT_EQ(back.pollinginterval, -1);
  EXPECT_STREQ(back.schemaName, "F");
  ASSERT_EQ(back.sortOrderList.numItems, 2u);
  EXPECT_EQ(back.sortOrderList.sortList[0].fieldId, 536870913u);
  EXPECT_EQ(back.sortOrderList.sortList[1].sortOrder, 2u);
  FreeQZOpenDlgStruct(&back, 0);
}

/* Form and server in their places both ways; a name longer than its
 * buffer is cut to 254 bytes. */
TEST_F(Actions, NamesInTheirPlaces) {
  QZSetFieldsActionStruct set{};
  strcpy(set.serverName, "S");
  strcpy(set.schemaName, "F");
  jobject o = JSetFieldsActionInfo::NewObject(&set);
  EXPECT_EQ(AsStr(FieldOf(objc::JSetFieldsActionInfo, o, objm::JSetFieldsActionInfo::m_sampleServer)), "S");
  EXPECT_EQ(AsStr(FieldOf(objc::JSetFieldsActionInfo, o, objm::JSetFieldsActionInfo::m_sampleSchema)), "F");
  QZSetFieldsActionStruct setBack{};
  ASSERT_EQ(JSetFieldsActionInfo::GetQZStruct(o, &setBack), &setBack);
  EXPECT_STREQ(setBack.serverName, "S");
  EXPECT_STREQ(setBack.schemaName, "F");

  QZCallGuideStruct guide{};
  jobject g = JCallGuideInfo::NewObject(&guide);
  std::string longName(300, 'g');
  SetField(objc::JCallGuideInfo, g, objm::JCallGuideInfo::m_guideName, Str(longName.c_str()));
  QZCallGuideStruct back{};
  ASSERT_EQ(JCallGuideInfo::GetQZStruct(g, &back), &back);
  EXPECT_EQ(std::string(back.guideName), longName.substr(0, 254));
  FreeQZCallGuideStruct(&back, 0);
}

/* The parameters reach Java as a Map of name to value in list order and
 * come back from any Map of Strings. */
TEST_F(Actions, MacroParametersAsMap) {
  QZActiveLinkMacroStruct macro{};
  strcpy(macro.macroName, "M");
  QZMacroParmStruct parms[3] = {};
  const char *names[] = {"zeta", "alpha", "mid"};
  for (int i = 0; i < 3; ++i) {
    strcpy(parms[i].name, names[i]);
    parms[i].value = const_cast<char *>(names[2 - i]);
  }
  macro.macroParms = {3, parms};
  jobject o = JActiveLinkMacroInfo::NewObject(&macro);
  jobject map = FieldOf(objc::JActiveLinkMacroInfo, o, objm::JActiveLinkMacroInfo::m_macroParms);
  ASSERT_TRUE(IsA(map, "java/util/LinkedHashMap"));
  jclass mapClass = env->FindClass("java/util/Map");
  jobject keys =
      Checked(env, env->CallObjectMethod(map, env->GetMethodID(mapClass, "keySet", "()Ljava/util/Set;")));
  jclass collection = env->FindClass("java/util/Collection");
  jobject keyArray = Checked(
      env, env->CallObjectMethod(keys, env->GetMethodID(collection, "toArray", "()[Ljava/lang/Object;")));
  ASSERT_EQ(Length(keyArray), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AsStr(At(keyArray, i)), names[i]);
  }
  /* A non-String value comes back as null. */
  jmethodID put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  Checked(env, env->CallObjectMethod(map, put, Str("odd"), Int(5)));
  QZActiveLinkMacroStruct back{};
  ASSERT_EQ(JActiveLinkMacroInfo::GetQZStruct(o, &back), &back);
  EXPECT_STREQ(back.macroName, "M");
  ASSERT_EQ(back.macroParms.numItems, 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(back.macroParms.macroParmList[i].name, names[i]);
    EXPECT_STREQ(back.macroParms.macroParmList[i].value, names[2 - i]);
  }
  EXPECT_STREQ(back.macroParms.macroParmList[3].name, "odd");
  EXPECT_EQ(back.macroParms.macroParmList[3].value, nullptr);
  FreeQZActiveLinkMacroStruct(&back, 0);
}

/* An active link of a thousand actions, every kind in turn, converts inside
 * one local frame each way: only the array stays, and no more references
 * are alive at once than one action needs. */
TEST_F(Actions, ThousandActionsKeepLocalReferencesFlat) {
  QZActiveLinkActionList kinds{};
  qzt::BuildActiveLinkActionList(&kinds);
  QZActiveLinkActionList list{};
  list.numItems = 1000;
  list.activeLinkActionList = static_cast<QZActiveLinkActionStruct *>(calloc(1000, sizeof(QZActiveLinkActionStruct)));
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(CopyQZActiveLinkActionStruct(&list.activeLinkActionList[i], &kinds.activeLinkActionList[i % 18]), 0);
  }
  jobjectArray array;
  {
    qzjni_test::LocalRefCount refs(env);
    array = JActiveLinkActionInfo::NewObjects(&list);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(refs.Live(), 1);
  }
  QZActiveLinkActionList back{};
  {
    qzjni_test::LocalRefCount refs(env);
    ASSERT_EQ(JActiveLinkActionInfo::GetQZList(array, &back), &back);
    EXPECT_EQ(refs.Live(), 0);
    EXPECT_LT(refs.Peak(), 64);
  }
  ASSERT_EQ(back.numItems, 1000u);
  ExpectedActiveLink(&list);
  EXPECT_TRUE(qzt::ActiveLinkActionListsEqual(list, back));
  FreeQZActiveLinkActionList(&kinds, 0);
  FreeQZActiveLinkActionList(&list, 0);
  FreeQZActiveLinkActionList(&back, 0);
}

}  // namespace
