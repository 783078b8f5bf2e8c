/*
 * The server-information and administration pieces in-process: the option
 * and statistic names of every code printed against
 * golden/server_info_print.txt (QZ_UPDATE_GOLDEN=1 rewrites it), a
 * password setting that never reaches the record file, and the logging
 * command's file, which is never opened through a symbolic link.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "driver.h"
#include "driver_unit_fixture.h"
#include "run_driver.h"

namespace {

using driver_test::DriverUnit;

QZServerInfoList EveryCode(uint32_t highest) {
  QZServerInfoList list = {highest + 1,
                           static_cast<QZServerInfoStruct *>(calloc(highest + 1, sizeof(QZServerInfoStruct)))};
  for (uint32_t code = 0; code <= highest; ++code) {
    list.serverInfoList[code].operation = code;
    list.serverInfoList[code].value.dataType = QZ_DATA_TYPE_INTEGER;
    list.serverInfoList[code].value.u.intVal = static_cast<QZLong32>(code);
  }
  return list;
}

TEST(DriverServerInfo, StatisticNamesTable) {
  EXPECT_EQ(kServerStatisticNameCount, 65);
  for (int i = 1; i < kServerStatisticNameCount; ++i) {
    EXPECT_LT(kServerStatisticNames[i - 1].code, kServerStatisticNames[i].code);
  }
  EXPECT_EQ(kServerStatisticNames[kServerStatisticNameCount - 1].code, 73u);
}

/* Every option code 0 to 334 and every statistic code 0 to 75: names as
 * the tables spell them, undefined codes, and no value line for a
 * password option. */
TEST_F(DriverUnit, ServerInfoOfEveryCode) {
  QZServerInfoList options = EveryCode(334);
  PrintQZServerInfoList(&options);
  QZServerInfoList statistics = EveryCode(75);
  PrintQZServerInfoList2(&statistics);
  std::string printed = Output();
  FreeQZServerInfoList(&options, QZ_FALSE);
  FreeQZServerInfoList(&statistics, QZ_FALSE);
  EXPECT_NE(printed.find("   Server Info Struct:  DB PASSWORD\n   Server Info Struct:  HARDWARE\n"), std::string::npos);
  EXPECT_NE(printed.find("   Server Info Struct:  REGISTRY PASSWORD\n   Server Info Struct:  DSO LOG TO"),
            std::string::npos);
  EXPECT_NE(printed.find("   Server Info Struct:  NUMBER SQL DB OPERTIONS\n"), std::string::npos);
  std::string golden = std::string(QZ_DRIVER_GOLDEN_DIR) + "/server_info_print.txt";
  const char *update = getenv("QZ_UPDATE_GOLDEN");
  if (update != nullptr && update[0] == '1') {
    driver_test::WriteFile(golden, printed);
  } else {
    EXPECT_EQ(printed, driver_test::ReadFile(golden));
  }
}

/* The request printer: the first code straight after the count, the rest
 * after ", ", and a long list wrapped where a code would pass 78 characters. */
TEST_F(DriverUnit, ServerInfoRequestList) {
  QZULong32 codes[3] = {4, 55, 246};
  QZServerInfoRequestList list = {3, codes};
  PrintQZServerInfoRequestList("   ", &list);
  EXPECT_EQ(Output(), "Server Info Request List:  (3)4, 55, 246\n");
  QZULong32 many[20];
  for (QZULong32 &code : many) code = 100;
  list = {20, many};
  PrintQZServerInfoRequestList("   ", &list);
  EXPECT_EQ(Output(),
            "Server Info Request List:  (20)100, 100, 100, 100, 100, 100, 100, 100, 100,\n"
            "   100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100\n");
  list = {0, nullptr};
  PrintQZServerInfoRequestList("   ", &list);
  EXPECT_EQ(Output(), "Server Info Request List:  (0)\n");
}

/* A password setting's value is sent as typed but recorded as the
 * placeholder; other settings are recorded as typed. */
TEST_F(DriverUnit, PasswordSettingIsNotRecorded) {
  tcb_->recordFile = tmpfile();
  ASSERT_NE(tcb_->recordFile, nullptr);
  Answers("2\n10\n4\nhunter2\n9\n4\ndbname\n");
  QZServerInfoList settings = {0, nullptr};
  GetQZServerInfoList(&settings);
  ASSERT_EQ(settings.numItems, 2u);
  EXPECT_STREQ(settings.serverInfoList[0].value.u.charVal, "hunter2");
  EXPECT_STREQ(settings.serverInfoList[1].value.u.charVal, "dbname");
  FreeQZServerInfoList(&settings, QZ_FALSE);
  fflush(tcb_->recordFile);
  rewind(tcb_->recordFile);
  char buffer[512] = "";
  size_t got = fread(buffer, 1, sizeof buffer - 1, tcb_->recordFile);
  buffer[got] = '\0';
  fclose(tcb_->recordFile);
  tcb_->recordFile = nullptr;
  std::string recorded(buffer);
  EXPECT_EQ(recorded.find("hunter2"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find(kRecordedSecret), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("dbname"), std::string::npos) << recorded;
}

/* The logging file is asked again while the name is a symbolic link; the
 * link's target is never written. */
TEST_F(DriverUnit, LoggingFileNeverThroughALink) {
  std::string dir = driver_test::MakeWorkDir("slog");
  ASSERT_FALSE(dir.empty());
  std::string target = dir + "/target.txt";
  std::string link = dir + "/link.log";
  std::string real = dir + "/real.log";
  driver_test::WriteFile(target, "keep");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  Answers("1\n1\n" + link + "\n" + real + "\n0\n");
  APIQZSetLogging();
  EXPECT_EQ(driver_test::ReadFile(target), "keep");
  EXPECT_EQ(access(real.c_str(), F_OK), 0);
  /* Mask 0 switches logging off and leaves no file open. */
  APIQZSetLogging();
  EXPECT_EQ(tcb_->loggingFile, nullptr);
  driver_test::RemoveTree(dir);
}

}  // namespace
