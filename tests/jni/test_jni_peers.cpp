/*
 * The peers of the object API without a server: permission, sort and
 * property items both ways, day schedules, criteria flags, field keys,
 * qualification trees and workflow locks.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "base_item_peers.h"
#include "object_services.h"
#include "qualifier_peer.h"
#include "session_objects.h"

namespace {

using namespace qzjni;
using qzjni_test::SessionTest;

class Peers : public SessionTest {
 protected:
  jobject Call(jobject o, const char *name, const char *sig) {
    jclass c = env->GetObjectClass(o);
    jobject out = env->CallObjectMethod(o, env->GetMethodID(c, name, sig));
    env->DeleteLocalRef(c);
    EXPECT_FALSE(env->ExceptionCheck());
    return out;
  }
  int CallInt(jobject o, const char *name) {
    jclass c = env->GetObjectClass(o);
    int out = env->CallIntMethod(o, env->GetMethodID(c, name, "()I"));
    env->DeleteLocalRef(c);
    EXPECT_FALSE(env->ExceptionCheck());
    return out;
  }
  jobjectArray ArrayOf(const char *cls, std::initializer_list<jobject> items) {
    jclass c = env->FindClass(cls);
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(items.size()), c, nullptr);
    jsize i = 0;
    for (jobject o : items) env->SetObjectArrayElement(out, i++, o);
    env->DeleteLocalRef(c);
    return out;
  }
};

TEST_F(Peers, PermissionsBothWaysAndANullElement) {
  QZPermissionStruct items[] = {{3, 1}, {7, 2}};
  QZPermissionList list = {2, items};
  jobjectArray array = JPermissionInfo::NewObjects(&list);
  ASSERT_NE(array, nullptr);
  jobject second = At(array, 1);
  jobjectArray withNull = ArrayOf("com/vexo/qzsys/api/PermissionInfo", {second, nullptr});
  QZPermissionList back{};
  JPermissionInfo::GetQZList(withNull, back);
  ASSERT_EQ(back.numItems, 2u);
  EXPECT_EQ(back.permissionList[0].groupId, 7u);
  EXPECT_EQ(back.permissionList[0].permissions, 2u);
  EXPECT_EQ(back.permissionList[1].groupId, 0xffffffffu);
  EXPECT_EQ(back.permissionList[1].permissions, 0xffffffffu);
  FreeQZPermissionList(&back, QZ_FALSE);
  QZPermissionList untouched = {5, nullptr};
  JPermissionInfo::GetQZList(nullptr, untouched);
  EXPECT_EQ(untouched.numItems, 5u);
  QZPermissionList empty = {0, nullptr};
  EXPECT_EQ(JPermissionInfo::NewObjects(&empty), nullptr);
}

TEST_F(Peers, SortListStopsAtTheFirstNull) {
  QZSortStruct a = {1, 1}, b = {2, 2};
  jobject first = JSortInfo::NewObject(&a);
  jobject last = JSortInfo::NewObject(&b);
  jobjectArray array = ArrayOf("com/vexo/qzsys/api/SortInfo", {first, nullptr, last});
  QZSortList list{};
  JSortInfo::GetQZList(array, list);
  ASSERT_EQ(list.numItems, 3u);
  EXPECT_EQ(list.sortList[0].fieldId, 1u);
  EXPECT_EQ(list.sortList[1].fieldId, 0u);
  EXPECT_EQ(list.sortList[2].fieldId, 0u);
  FreeQZSortList(&list, QZ_FALSE);
}

TEST_F(Peers, PropertiesPutTheLabelFirst) {
  auto tags = [&](std::initializer_list<QZULong32> props) {
    QZPropStruct items[4] = {};
    QZULong32 n = 0;
    for (QZULong32 p : props) items[n++].prop = p;
    QZPropList list = {n, items};
    jobjectArray array = JPropInfo::NewObjects(&list);
    std::string out;
    for (int i = 0; array != nullptr && i < Length(array); ++i) {
      jobject item = At(array, i);
      out += (i ? "," : "") + (item == nullptr ? std::string("null") : std::to_string(CallInt(item, "getPropertyTag")));
    }
    return out;
  };
  EXPECT_EQ(tags({3, 20, 7}), "20,3,7");
  EXPECT_EQ(tags({3, 5, 7}), "3,5,7");
  EXPECT_EQ(tags({20, 5, 20}), "20,5,null");
}

TEST_F(Peers, ObjectBaseMembers) {
  jobject object = NewApi("ObjectBase");
  JObjectBase base(object);
  base.setName("Form");
  base.setOwner(std::string(300, 'o').c_str());
  char buffer[255] = "kept";
  base.getNewName(buffer);
  EXPECT_STREQ(buffer, "kept") << "a null field leaves the buffer";
  base.getOwner(buffer);
  EXPECT_EQ(std::string(buffer), std::string(254, 'o'));
  JObjectBase::GetName(object, buffer);
  EXPECT_STREQ(buffer, "Form");
  JObjectBase::GetOwner(nullptr, buffer);
  EXPECT_STREQ(buffer, "Form") << "nothing for a null object";

  char *help = nullptr;
  base.getHelpText(&help);
  EXPECT_EQ(help, nullptr);
  base.setHelpText(nullptr);
  EXPECT_EQ(GetText(object, "m_helpText"), "") << "an empty text first";
  base.setHelpText("Hilfe");
  JObjectBase::GetHelpText(object, &help);
  ASSERT_NE(help, nullptr);
  EXPECT_STREQ(help, "Hilfe");
  std::free(help);

  EXPECT_EQ(base.getLastUpdateTime(), 0);
  base.setLastUpdateTime(1700000000L);
  EXPECT_EQ(base.getLastUpdateTime(), 1700000000L);
  base.setLastUpdateTime(NewTimestamp(-5));
  EXPECT_EQ(base.getLastUpdateTime(), -5);

  base.setDiaryStr("first entry");
  char *diary = nullptr;
  base.getDiaryStr(&diary);
  ASSERT_NE(diary, nullptr);
  EXPECT_STREQ(diary, "first entry");
  std::free(diary);
}

TEST_F(Peers, DaySchedulesWidenAsDeclared) {
  QZDayStruct day = {1, 2, -1, 4294967295u};
  jobject object = JDayInfo::NewObject(&day);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(GetLong(object, "m_hourmask"), -1);
  EXPECT_EQ(GetLong(object, "m_minute"), 4294967295LL);
  QZDayStruct back;
  ASSERT_EQ(JDayInfo::GetQZStruct(object, &back), &back);
  EXPECT_EQ(back.monthday, 1);
  EXPECT_EQ(back.weekday, 2);
  EXPECT_EQ(back.hourmask, -1);
  EXPECT_EQ(back.minute, 4294967295u);
  EXPECT_EQ(JDayInfo::GetQZStruct(nullptr, &back), nullptr);
  EXPECT_EQ(back.minute, 0u);
}

TEST_F(Peers, CriteriaFlagsAndFieldKeys) {
  jobject flags = NewApi("CriteriaFlags");
  jclass c = env->GetObjectClass(flags);
  env->CallVoidMethod(flags, env->GetMethodID(c, "setParameter", "(JZ)V"), 2LL, JNI_TRUE);
  env->DeleteLocalRef(c);
  unsigned char *block = nullptr;
  int count = -1;
  JCriteriaFlags::getParameters(flags, &block, &count);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(block), 3), std::string("\0\0\1", 3));
  std::free(block);
  JCriteriaFlags::getParameters(nullptr, &block, &count);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(count, 0);

  char form[255] = "old";
  QZInternalId id = 77;
  JFieldKey::ConvertParameters(nullptr, form, &id);
  EXPECT_STREQ(form, "");
  EXPECT_EQ(id, 77u);
  jclass key = env->FindClass("com/vexo/qzsys/api/FieldKey");
  jstring name = Str(std::string(300, 'k').c_str());
  jobject object = env->NewObject(key, env->GetMethodID(key, "<init>", "(Ljava/lang/String;I)V"), name, 9);
  JFieldKey::ConvertParameters(object, form, &id);
  EXPECT_EQ(std::string(form), std::string(254, 'k'));
  EXPECT_EQ(id, 9u);
}

jobject FromField(QZInternalId id) {
  JNIEnv *env = qzjni_test::Env();
  jclass c = env->FindClass("com/vexo/qzsys/api/QualifierFromFieldInfo");
  jobject o = env->NewObject(c, env->GetMethodID(c, "<init>", "(I)V"), static_cast<jint>(id));
  env->DeleteLocalRef(c);
  return o;
}

TEST_F(Peers, QualificationTrees) {
  Services().fromFieldNewObject = &FromField;
  QZQualifierStruct from{};
  from.operation = QZ_COND_OP_FROM_FIELD;
  from.u.fieldId = 8;
  QZQualifierStruct notFrom{};
  notFrom.operation = QZ_COND_OP_NOT;
  notFrom.u.notQual = &from;
  jobject tree = JQualifierInfo::NewObject(&notFrom);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(GetInt(tree, "m_operation"), 3);
  jobject operand = Call(tree, "getNotOperand", "()Lcom/vexo/qzsys/api/QualifierInfo;");
  ASSERT_NE(operand, nullptr);
  EXPECT_EQ(GetInt(operand, "m_operation"), 5);
  EXPECT_EQ(Call(tree, "getRightOperand", "()Lcom/vexo/qzsys/api/QualifierInfo;"), nullptr);

  /* The operands of a held tree set from qualifiers and read back. */
  JQualifierInfo held(tree);
  held.setOperandRight(&from);
  jobject right = JQualifierInfo::GetOperandRight(tree);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(GetInt(right, "m_operation"), 5);
  EXPECT_NE(JQualifierInfo::GetOperandNot(tree), nullptr);
  EXPECT_EQ(JQualifierInfo::GetOperandLeft(nullptr), nullptr);

  QZQualifierStruct andHalf{};
  andHalf.operation = QZ_COND_OP_AND;
  andHalf.u.andQual.operandLeft = &from;
  EXPECT_EQ(JQualifierInfo::NewObject(&andHalf), nullptr);
  QZQualifierStruct noField{};
  noField.operation = QZ_COND_OP_FROM_FIELD;
  EXPECT_EQ(JQualifierInfo::NewObject(&noField), nullptr);
  QZQualifierStruct none{};
  EXPECT_EQ(JQualifierInfo::NewObject(&none), nullptr);
  Services().fromFieldNewObject = nullptr;
}

TEST_F(Peers, WorkflowLocks) {
  QZWorkflowLockStruct lock = {2, "secret"};
  jobject object = JWorkflowLockInfo::NewObject(&lock);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(GetInt(object, "m_lockType"), 2);
  EXPECT_EQ(GetText(object, "m_lockKey"), "secret");
  SetText(object, "m_lockKey", std::string(40, 'x').c_str());
  QZWorkflowLockStruct back;
  ASSERT_EQ(JWorkflowLockInfo::GetQZStruct(object, &back), &back);
  EXPECT_EQ(back.lockType, 2);
  EXPECT_EQ(std::string(back.lockKey), std::string(30, 'x'));
}

}  // namespace
