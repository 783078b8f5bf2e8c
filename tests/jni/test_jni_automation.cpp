/*
 * The automation peers in a live virtual machine (-Xcheck:jni): an
 * automation server with methods, their parameters and values of every
 * detail tag both ways, empty and missing lists, the widening of the
 * method and parameter types, and a list given as a java.util.List.
 */
#include <cstdlib>
#include <string>

#include "automation_peers.h"
#include "object_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::ClassOf;
using qzjni_test::Dup;
using qzjni_test::JniTest;
using qzjni_test::Mid;

QZCOMValueStruct FieldValue(const char *iid, QZInternalId fieldId) {
  QZCOMValueStruct v{};
  v.valueIId = Dup(iid);
  v.transId = 11;
  v.valueType = 1;
  v.u.fieldId = fieldId;
  return v;
}

QZCOMValueStruct TextValue(const char *text) {
  QZCOMValueStruct v{};
  v.valueIId = Dup("{iid-v}");
  v.transId = 0xFFFFFFFFu;
  v.valueType = 2;
  v.u.value.dataType = QZ_DATA_TYPE_CHAR;
  v.u.value.u.charVal = Dup(text);
  return v;
}

QZCOMMethodParmList Parms(int n) {
  QZCOMMethodParmList list{};
  list.numItems = static_cast<QZULong32>(n);
  list.cOMMethodParmList = n == 0 ? nullptr : static_cast<QZCOMMethodParmStruct *>(calloc(n, sizeof(QZCOMMethodParmStruct)));
  for (int i = 0; i < n; ++i) {
    QZCOMMethodParmStruct &parm = list.cOMMethodParmList[i];
    parm.parmName = Dup(("parm" + std::to_string(i)).c_str());
    parm.parmType = i == 0 ? 0xFFFFFFFFu : static_cast<QZULong32>(i);
    parm.parmValue = i % 2 == 0 ? TextValue("cell") : FieldValue("{iid-f}", 536870913 + i);
  }
  return list;
}

QZAutomationStruct Sample() {
  QZAutomationStruct a{};
  a.autoServerName = Dup("Excel.Application");
  a.clsId = Dup("{00024500-0000-0000-C000-000000000046}");
  a.action = Dup("Open");
  a.isVisible = QZ_TRUE;
  a.methodList.numItems = 3;
  a.methodList.cOMMethodList = static_cast<QZCOMMethodStruct *>(calloc(3, sizeof(QZCOMMethodStruct)));
  for (int i = 0; i < 3; ++i) {
    QZCOMMethodStruct &m = a.methodList.cOMMethodList[i];
    m.methodName = Dup(("Method" + std::to_string(i)).c_str());
    m.methodIId = i == 1 ? nullptr : Dup("{iid-m}");
    m.methodType = i == 2 ? 0xFFFFFFFFu : static_cast<QZULong32>(i + 1);
    m.methodValue = i == 0 ? TextValue("result") : FieldValue("{iid-r}", 8);
    m.parameterList = Parms(i == 1 ? 0 : 2 + i);
  }
  return a;
}

void ExpectSameValue(const QZCOMValueStruct &a, const QZCOMValueStruct &b) {
  EXPECT_STREQ(a.valueIId, b.valueIId);
  EXPECT_EQ(a.transId, b.transId);
  EXPECT_EQ(a.valueType, b.valueType);
  if (a.valueType == 1) {
    EXPECT_EQ(a.u.fieldId, b.u.fieldId);
  } else if (a.valueType == 2) {
    EXPECT_EQ(qzjni_test::TextOf(a.u.value), qzjni_test::TextOf(b.u.value));
  }
}

void ExpectSame(const QZAutomationStruct &a, const QZAutomationStruct &b) {
  EXPECT_STREQ(a.autoServerName, b.autoServerName);
  EXPECT_STREQ(a.clsId, b.clsId);
  EXPECT_STREQ(a.action, b.action);
  EXPECT_EQ(a.isVisible, b.isVisible);
  ASSERT_EQ(a.methodList.numItems, b.methodList.numItems);
  for (QZULong32 i = 0; i < a.methodList.numItems; ++i) {
    SCOPED_TRACE(i);
    const QZCOMMethodStruct &ma = a.methodList.cOMMethodList[i];
    const QZCOMMethodStruct &mb = b.methodList.cOMMethodList[i];
    EXPECT_STREQ(ma.methodName, mb.methodName);
    EXPECT_STREQ(ma.methodIId, mb.methodIId);
    EXPECT_EQ(ma.methodType, mb.methodType);
    ExpectSameValue(ma.methodValue, mb.methodValue);
    ASSERT_EQ(ma.parameterList.numItems, mb.parameterList.numItems);
    for (QZULong32 k = 0; k < ma.parameterList.numItems; ++k) {
      const QZCOMMethodParmStruct &pa = ma.parameterList.cOMMethodParmList[k];
      const QZCOMMethodParmStruct &pb = mb.parameterList.cOMMethodParmList[k];
      EXPECT_STREQ(pa.parmName, pb.parmName);
      EXPECT_EQ(pa.parmType, pb.parmType);
      ExpectSameValue(pa.parmValue, pb.parmValue);
    }
  }
}

class Automation : public JniTest {
 protected:
  jlong CallLong(jobject o, int cls, int row) {
    return qzjni_test::Checked(env, env->CallLongMethod(o, Mid(cls, row)));
  }
  jint CallInt(jobject o, int cls, int row) { return qzjni_test::Checked(env, env->CallIntMethod(o, Mid(cls, row))); }
  jobject CallObj(jobject o, int cls, int row) {
    return qzjni_test::Checked(env, env->CallObjectMethod(o, Mid(cls, row)));
  }
};

TEST_F(Automation, MethodsParametersAndValuesRoundTrip) {
  QZAutomationStruct in = Sample();
  jobject o = JAutomationInfo::NewObject(&in);
  ASSERT_NE(o, nullptr);
  jobject methods = CallObj(o, objc::JAutomationInfo, objm::JAutomationInfo::getMethodList);
  ASSERT_EQ(Length(methods), 3);
  jobject last = At(methods, 2);
  EXPECT_EQ(CallLong(last, objc::JCOMMethodInfo, objm::JCOMMethodInfo::getMethodType), 4294967295LL);
  QZAutomationStruct back{};
  ASSERT_EQ(JAutomationInfo::GetQZStruct(o, &back), &back);
  ExpectSame(back, in);
  FreeQZAutomationStruct(&back, QZ_FALSE);

  /* The method list as a java.util.List reads as the array does. */
  jobject list = ArrayToList(env, static_cast<jobjectArray>(methods));
  QZCOMMethodList fromList{};
  JCOMMethodInfo::GetQZList(list, &fromList);
  ASSERT_EQ(fromList.numItems, 3u);
  QZAutomationStruct again{};
  again.methodList = fromList;
  QZAutomationStruct expected{};
  expected.methodList = in.methodList;
  ExpectSame(again, expected);
  FreeQZCOMMethodList(&fromList, QZ_FALSE);
  FreeQZAutomationStruct(&in, QZ_FALSE);
}

/* Tag 1 carries a field id and no Value, tag 0 neither; back from Java, a
 * tag other than 1 and 2 reads no detail. */
TEST_F(Automation, ValueDetailsByTag) {
  QZCOMValueStruct field = FieldValue("{f}", 8);
  jobject o = JCOMValueInfo::NewObject(&field);
  EXPECT_EQ(CallInt(o, objc::JCOMValueInfo, objm::JCOMValueInfo::getValueType), 1);
  EXPECT_EQ(CallInt(o, objc::JCOMValueInfo, objm::JCOMValueInfo::getFieldId), 8);
  EXPECT_EQ(CallObj(o, objc::JCOMValueInfo, objm::JCOMValueInfo::getValue), nullptr);
  QZCOMValueStruct back{};
  JCOMValueInfo::GetQZStruct(o, &back);
  ExpectSameValue(back, field);
  FreeQZCOMValueStruct(&back, QZ_FALSE);
  FreeQZCOMValueStruct(&field, QZ_FALSE);

  QZCOMValueStruct none{};
  none.valueIId = Dup("{n}");
  none.transId = 3;
  none.u.fieldId = 99;
  jobject n = JCOMValueInfo::NewObject(&none);
  EXPECT_EQ(CallInt(n, objc::JCOMValueInfo, objm::JCOMValueInfo::getValueType), 0);
  EXPECT_EQ(CallInt(n, objc::JCOMValueInfo, objm::JCOMValueInfo::getFieldId), 0);
  EXPECT_EQ(CallObj(n, objc::JCOMValueInfo, objm::JCOMValueInfo::getValue), nullptr);
  FreeQZCOMValueStruct(&none, QZ_FALSE);

  jobject odd = qzjni_test::Checked(
      env, env->NewObject(ClassOf(objc::JCOMValueInfo), Mid(objc::JCOMValueInfo, objm::JCOMValueInfo::init_6),
                          Str("{o}"), static_cast<jint>(4), static_cast<jint>(7), static_cast<jint>(12), nullptr));
  JCOMValueInfo::GetQZStruct(odd, &back);
  EXPECT_STREQ(back.valueIId, "{o}");
  EXPECT_EQ(back.transId, 4u);
  EXPECT_EQ(back.valueType, 7u);
  EXPECT_EQ(back.u.fieldId, 0u);
  FreeQZCOMValueStruct(&back, QZ_FALSE);
}

/* An empty method list gives an empty array with or without its pointer,
 * and a null Java list comes back empty. */
TEST_F(Automation, EmptyAndMissingLists) {
  QZCOMMethodStruct slot{};
  for (QZCOMMethodStruct *entries : {static_cast<QZCOMMethodStruct *>(nullptr), &slot}) {
    QZAutomationStruct a{};
    a.methodList.cOMMethodList = entries;
    jobject o = JAutomationInfo::NewObject(&a);
    jobject methods = CallObj(o, objc::JAutomationInfo, objm::JAutomationInfo::getMethodList);
    ASSERT_NE(methods, nullptr);
    EXPECT_EQ(Length(methods), 0);
  }
  jobject bare = qzjni_test::Checked(
      env, env->NewObject(ClassOf(objc::JAutomationInfo), Mid(objc::JAutomationInfo, objm::JAutomationInfo::init_5)));
  QZAutomationStruct back{};
  back.methodList.numItems = 5;
  ASSERT_EQ(JAutomationInfo::GetQZStruct(bare, &back), &back);
  EXPECT_EQ(back.methodList.numItems, 0u);
  EXPECT_EQ(back.methodList.cOMMethodList, nullptr);
  EXPECT_EQ(back.autoServerName, nullptr);
  EXPECT_EQ(back.isVisible, QZ_FALSE);
  back.methodList.numItems = 5;
  EXPECT_EQ(JAutomationInfo::GetQZStruct(nullptr, &back), nullptr);
  EXPECT_EQ(back.methodList.numItems, 0u);
}

}  // namespace
