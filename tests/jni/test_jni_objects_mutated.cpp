/*
 * The object peers over stand-ins that lack one member in a few classes
 * (Value.getEnumValue, CurrencyInfo.getValueString, ViewLimits.getMaxLength):
 * those classes are refused whole, with the loader's message, and every
 * operation on them gives null or leaves its structure as it was instead
 * of calling Java with a null id; the other classes work.
 */
#include <algorithm>
#include <iterator>

#include "limit_peers.h"
#include "object_cases.h"

namespace {

using namespace qzjni;
using qzjni_test::JniTest;

class Mutated : public JniTest {};

TEST_F(Mutated, ClassesWithAMissingMemberAreRefusedCleanly) {
  /* The load resolved them once already; walk again from the start to see
   * the messages. */
  CleanObjectPeers();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(ResolveObjectPeers());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("com/vexo/qzsys/api/Value::InitializeReferences caused error: "
                     "Method ID for 'getEnumValue' with desc '()I' not found"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("com/vexo/qzsys/api/ViewLimits::InitializeReferences"), std::string::npos);

  const int kRefused[] = {objc::JValue, objc::JCurrencyInfo, objc::JViewLimits};
  size_t count = 0;
  JPeerClass *classes = ObjectPeerClasses(&count);
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(classes[i].peer);
    bool refused = std::find(std::begin(kRefused), std::end(kRefused), static_cast<int>(i)) != std::end(kRefused);
    EXPECT_EQ(ObjectPeerReady(static_cast<int>(i)), !refused);
    if (refused) {
      /* Nothing of a refused class stays: no class reference, no id. */
      EXPECT_EQ(classes[i].classRef, nullptr);
      for (int m = 0; m < classes[i].count; ++m) {
        EXPECT_EQ(classes[i].members[m].methodId, nullptr);
        EXPECT_EQ(classes[i].members[m].fieldId, nullptr);
      }
    }
  }
}

TEST_F(Mutated, OperationsOnARefusedClassDoNothing) {
  QZValueStruct value{};
  value.dataType = QZ_DATA_TYPE_INTEGER;
  value.u.intVal = 3;
  EXPECT_EQ(JValue::NewObject(&value), nullptr);
  QZValueList list{1, &value};
  EXPECT_EQ(JValue::NewObjects(&list), nullptr);
  /* A Java object handed in is left alone, the structure untouched. */
  jobject someObject = env->NewStringUTF("not read");
  QZValueStruct untouched = value;
  JValue::GetValue(someObject, &untouched);
  EXPECT_EQ(untouched.dataType, static_cast<QZULong32>(QZ_DATA_TYPE_INTEGER));
  EXPECT_EQ(untouched.u.intVal, 3);

  QZViewLimits view{80};
  EXPECT_EQ(JViewLimits::NewObject(&view), nullptr);
  QZFieldLimitStruct limit{};
  limit.dataType = QZ_DATA_TYPE_VIEW;
  limit.u.viewLimits = view;
  EXPECT_EQ(JFieldLimitInfo::NewObject(&limit), nullptr);

  /* An operand holding a value builds no value object: the operand has a
   * null Value, the rest of the bridge goes on. */
  QZCurrencyStruct currency{};
  EXPECT_EQ(JCurrencyInfo::NewObject(&currency), nullptr);
  QZFieldValueOrArithStruct field{};
  field.tag = QZ_FVA_FIELD;
  field.u.fieldId = 7;
  jobject operand = JArithmeticOrRelationalOperand::NewObject(&field);
  ASSERT_NE(operand, nullptr);
  QZFieldValueOrArithStruct back{};
  JArithmeticOrRelationalOperand::GetValue(operand, back);
  EXPECT_EQ(back.u.fieldId, 7u);

  /* Classes that resolved still convert. */
  QZDisplayLimits display{60, 0};
  jobject displayObject = JDisplayLimits::NewObject(&display);
  ASSERT_NE(displayObject, nullptr);
  QZDisplayLimits displayBack{};
  JDisplayLimits::GetQZStruct(displayObject, &displayBack);
  EXPECT_EQ(displayBack.maxLength, 60u);
}

}  // namespace
