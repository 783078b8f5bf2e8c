/*
 * A password planted in every place that holds one (password arguments,
 * workflow-lock keys, values of fields 102 and 123 also inside qualifiers,
 * set-fields and push-fields assignments, password server options, the
 * control record) never reaches either log file; grep finds it nowhere.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "call_log_test_support.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"

using qz::session::CallLogSinkFailed;

namespace {

// Letters, digits and hyphens only, so the text stands for itself both inside the shell's single
// quotes and as the grep pattern built from it further down.
constexpr char kSecret[] = "Planted-Secret-42";

// The returned value points at the constant itself. The cast only fits the member's type, so
// nothing built from it may be freed or written through.
QZValueStruct Secret() {
  QZValueStruct v{};
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = const_cast<char *>(kSecret);
  return v;
}

TEST(CallLogMasks, PlantedPasswordNeverReachesEitherLogFile) {
  // mkdtemp writes the generated name over the six X's, so this must be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/qzcalllogXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string commandPath = std::string(dir) + "/qzapicmd.log";
  std::string resultPath = std::string(dir) + "/qzapires.log";
  CallLogSink command{fopen(commandPath.c_str(), "a+"), 0};
  CallLogSink result{fopen(resultPath.c_str(), "a+"), 0};
  ASSERT_NE(command.file, nullptr);
  ASSERT_NE(result.file, nullptr);
  {
    // The inner block ends this scope before the streams are closed, so no writer is still
    // directed at them by then.
    ScopedCallLogSinks scope(&command, &result);

    /* Password arguments and lock keys. */
    LogGetListGroup("Demo", kSecret);
    LogGetListRole("App", "Demo", kSecret);
    QZWorkflowLockStruct lock{1, ""};
    strcpy(lock.lockKey, kSecret);
    LogExport(nullptr, nullptr, 0, &lock, nullptr);

    /* Values of the password fields, in entries, qualifiers and workflow. */
    QZFieldValueStruct fields[2] = {{102, Secret()}, {123, Secret()}};
    QZFieldValueList values{2, fields};
    LogSetEntry("User", nullptr, &values, 0, 0);
    QZAPIPrintResQZFieldValueList("", &values);

    QZRelOpStruct relOp{};
    relOp.operation = QZ_REL_OP_EQUAL;
    relOp.operandLeft.tag = QZ_FVA_FIELD_DB;
    relOp.operandLeft.u.fieldId = 123;
    relOp.operandRight.tag = QZ_FVA_VALUE_SET;
    // The set borrows the entry's first value. The field number stands in the left operand and the
    // password in a list in the right one, so the writer has to carry the number across.
    relOp.operandRight.u.valueSet = {1, &fields[0].value};
    QZQualifierStruct qualifier{};
    qualifier.operation = QZ_COND_OP_REL_OP;
    qualifier.u.relOp = &relOp;
    LogGetListEntry("User", &qualifier, nullptr, nullptr, 0, 0, 0, nullptr);
    QZAPIPrintResQZQualifierStruct("", &qualifier);

    QZAssignStruct value{};
    value.assignType = QZ_ASSIGN_TYPE_VALUE;
    value.u.value = Secret();
    // The same assigned value serves twice: here for field 102 in a set-fields action, and below
    // for field 123 in a push-fields action.
    QZFieldAssignStruct assign{102, value};
    QZFilterActionStruct actions[2] = {};
    actions[0].action = QZ_FILTER_ACTION_SET_FIELDS;
    actions[0].u.setFields.fieldList = {1, &assign};
    QZPushFieldsStruct push{};
    push.field.tag = 1;
    push.field.u.fieldId = 123;
    push.assign = value;
    actions[1].action = QZ_FILTER_ACTION_PUSH_FIELDS;
    actions[1].u.pushFields.pushFieldsList = {1, &push};
    QZFilterActionList list{2, actions};
    QZWorkflowConnectStruct forms{};
    LogCreateFilter("F", 1, &forms, 1, 1, nullptr, &list, nullptr, "", "", "", nullptr, 0, "");
    QZAPIPrintResQZFilterActionList("", "Filter If", &list);

    /* Password server options and the control record. */
    QZServerInfoStruct options[10] = {};
    const QZULong32 numbers[10] = {10, 151, 152, 153, 154, 161, 163, 164, 165, 318};
    // Each option carries the secret, so a single unmasked number is enough to make a count below
    // differ from 0.
    for (int i = 0; i < 10; ++i) options[i] = {numbers[i], Secret()};
    QZServerInfoList info{10, options};
    LogSetServerInfo(&info);
    QZAPIPrintResQZServerInfoList(&info);
    QZControlStruct control{};
    strcpy(control.password, kSecret);
    QZAPIPrintResQZControlStruct(&control);
  }
  // Closing flushes what stdio still buffers. Without it grep could miss text that had been
  // written but had not reached the file.
  fclose(command.file);
  fclose(result.file);
  EXPECT_FALSE(CallLogSinkFailed(&command));
  EXPECT_FALSE(CallLogSinkFailed(&result));

  // With two files, grep -c prints one "path:count" line for each, in argument order, even when
  // the count is 0. It exits with 1 when nothing matches, so the result of pclose tells nothing
  // here.
  std::string grep = std::string("grep -c '") + kSecret + "' " + commandPath + " " + resultPath;
  FILE *pipe = popen(grep.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string counts = qztest::ReadStream(pipe);
  pclose(pipe);
  EXPECT_EQ(counts, commandPath + ":0\n" + resultPath + ":0\n");

  /* The masks stand where the passwords were. */
  FILE *file = fopen(commandPath.c_str(), "r");
  std::string text = qztest::ReadStream(file);
  fclose(file);
  // A password argument becomes a fixed phrase, while a field's value becomes four asterisks after
  // its number and data type. Finding both shows that the calls were logged, since empty logs
  // would pass the grep too.
  EXPECT_NE(text.find("T\nDemo\n<password here>\n"), std::string::npos);
  EXPECT_NE(text.find("102\n4\n****\n123\n4\n****\n"), std::string::npos);
  remove(commandPath.c_str());
  remove(resultPath.c_str());
  rmdir(dir);
}

}  // namespace
