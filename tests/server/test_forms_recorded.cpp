/*
 * Form and image calls in a session that records: every argument the
 * command log and the result log walk (absent ones included) is printed
 * without fault, and the result log carries the calls' labels.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "qzapi.h"
#include "qzapi_calls.h"
#include "standin.h"
#include "standin_forms.h"
#include "standin_images.h"

namespace {

// Returns an empty string if the file cannot be opened, so a missing log shows up as failed
// searches in the test.
std::string ReadFile(const std::string &path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Drives form and image calls through a session set up by hand, because logging has to be
// configured at initialization. Most optional arguments are left null on purpose, so that the
// logging code meets absent values, and the logs are searched at the end.
TEST(FormsRecorded, LogsHoldEveryCallAndItsResults) {
  standin::StandIn server;
  ASSERT_TRUE(server.Start());
  standin::ServeFormsCalls(server);
  standin::ServeImageCalls(server);
  // A writable array, since mkdtemp replaces the X characters in place. Each run gets its own
  // directory.
  char dir[] = "/tmp/qzformsXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string cmdLog = std::string(dir) + "/cmd.log";
  const std::string resLog = std::string(dir) + "/res.log";
  // The environment must be ready before initialization. Both variables are removed again right
  // after it, so they do not leak into later tests of the same process.
  setenv("QZAPILOGGING", "1", 1);
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  QZControlStruct control = {};
  std::strcpy(control.server, "127.0.0.1");
  std::strcpy(control.user, "Demo");
  std::strcpy(control.password, "pw");
  QZStatusList status = {};
  // Only codes below QZ_RETURN_ERROR are accepted, which lets warnings through. An assertion is
  // used because the calls below need a working session.
  ASSERT_LT(QZInitializationWithLogs(&control, cmdLog.c_str(), resLog.c_str(), 1, &status), QZ_RETURN_ERROR);
  unsetenv("QZTCPPORT");
  unsetenv("QZAPILOGGING");

  QZCompoundSchema regular = {};
  regular.schemaType = QZ_SCHEMA_REGULAR;
  EXPECT_EQ(QZCreateSchema(&control, "Logged", &regular, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  EXPECT_EQ(QZSetSchema(&control, "Logged", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, "help", nullptr, nullptr, nullptr, 0, &status),
            0);
  QZCompoundSchema schema = {};
  QZPermissionList groups = {};
  QZInternalIdList admins = {};
  QZArchiveInfoStruct archive = {};
  QZAuditInfoStruct audit = {};
  QZNameType vui;
  char *help = nullptr;
  QZTimestamp stamp = 0;
  QZAccessNameType owner, changer;
  QZPropList props = {};
  // Mixes given and null outputs, so the result log has to handle both within one call.
  EXPECT_EQ(QZGetSchema(&control, "Logged", &schema, nullptr, &groups, &admins, nullptr, nullptr, nullptr, &archive,
                        &audit, vui, &help, &stamp, owner, changer, nullptr, &props, &status),
            0);
  QZNameList names = {};
  EXPECT_EQ(QZGetListSchema(&control, 0, 0, nullptr, nullptr, nullptr, &names, &status), 0);
  QZBooleanList exists = {};
  QZTextStringList helps = {};
  EXPECT_EQ(QZGetMultipleSchemas(&control, 0, nullptr, nullptr, nullptr, &exists, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &helps, nullptr,
                                 nullptr, nullptr, nullptr, nullptr, &status),
            0);
  EXPECT_EQ(QZDeleteSchema(&control, "Logged", 0, &status), 0);
  unsigned char bytes[3] = {1, 2, 3};
  QZImageDataStruct content = {3, bytes};
  EXPECT_EQ(QZCreateImage(&control, "Pic", &content, "png", nullptr, nullptr, "Owner", nullptr, nullptr, &status), 0);
  QZImageDataList data = {};
  QZBooleanList imageExists = {};
  EXPECT_EQ(QZGetMultipleImages(&control, 0, nullptr, &imageExists, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, &data, &status),
            0);
  EXPECT_EQ(QZDeleteImage(&control, "Pic", 0, &status), 0);
  // The session ends before the logs are read, so both files are searched as they stand after its
  // last call.
  EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
  FreeQZStatusList(&status, 0);
  FreeQZCompoundSchema(&schema, 0);
  FreeQZPermissionList(&groups, 0);
  FreeQZInternalIdList(&admins, 0);
  FreeQZArchiveInfoStruct(&archive, 0);
  FreeQZAuditInfoStruct(&audit, 0);
  free(help);
  FreeQZPropList(&props, 0);
  FreeQZNameList(&names, 0);
  FreeQZBooleanList(&exists, 0);
  FreeQZTextStringList(&helps, 0);
  FreeQZImageDataList(&data, 0);
  FreeQZBooleanList(&imageExists, 0);
  server.Stop();

  const std::string commands = ReadFile(cmdLog);
  const std::string results = ReadFile(resLog);
  // Each command code is searched with a line break on both sides, so it must be a line of its
  // own: "gs" cannot be satisfied by part of a longer word. The nine codes match the nine form and
  // image calls above.
  for (const char *word : {"\ncs\n", "\nss\n", "\ngs\n", "\ngls\n", "\ngms\n", "\nds\n", "\nci\n", "\ngmi\n", "\ndi\n"})
    EXPECT_NE(commands.find(word), std::string::npos) << word;
  // Checks labels only, not values, so the test does not depend on how a value is printed.
  for (const char *label : {"Schema List:", "Schema Name:", "Exists?:", "Help Text:", "Image Name:", "Image Size:"})
    EXPECT_NE(results.find(label), std::string::npos) << label;
  // rmdir removes only an empty directory, so both logs have to go first.
  unlink(cmdLog.c_str());
  unlink(resLog.c_str());
  rmdir(dir);
}

}  // namespace
