/*
 * ICU opened on first use, in a program linked only to the shared client
 * library: the library does not need ICU's libraries, a clear-text session
 * whose code sets are both UTF-8 maps none of them, and the first call that
 * needs ICU (a locale date) opens it and reads right.
 */
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qzapi.h"
#include "qzapi_date.h"
#include "server/standin_process.h"

namespace {

/* The path of the loaded client library. */
std::string ClientLibraryPath() {
  std::string path;
  dl_iterate_phdr(
      [](struct dl_phdr_info *info, size_t, void *data) {
        // A return of 0 keeps dl_iterate_phdr going, so every loaded object is visited and the
        // last match stays in `path`; with no match the path stays empty.
        if (info->dlpi_name != nullptr && strstr(info->dlpi_name, "libqzapi") != nullptr)
          *static_cast<std::string *>(data) = info->dlpi_name;
        return 0;
      },
      &path);
  return path;
}

/* The DT_NEEDED names of an ELF file of this process's class. */
std::vector<std::string> NeededLibraries(const std::string &path) {
  std::vector<std::string> names;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return names;
  struct stat st;
  void *map = fstat(fd, &st) == 0 ? mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ,
                                         MAP_PRIVATE, fd, 0)
                                  : MAP_FAILED;
  // The mapping outlives the descriptor, so it can be closed at once, whether or not mmap
  // succeeded.
  close(fd);
  if (map == MAP_FAILED) return names;
  const char *base = static_cast<const char *>(map);
  const auto *eh = reinterpret_cast<const ElfW(Ehdr) *>(base);
  const auto *sh = reinterpret_cast<const ElfW(Shdr) *>(base + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNAMIC) continue;
    // The dynamic section's sh_link is the index of its string table, and each DT_NEEDED value is
    // an offset into that table. File offsets are used throughout because the file is mapped as it
    // lies on disk, not as the loader places it.
    const char *strings = base + sh[sh[i].sh_link].sh_offset;
    const auto *dyn = reinterpret_cast<const ElfW(Dyn) *>(base + sh[i].sh_offset);
    for (size_t k = 0; k < sh[i].sh_size / sizeof *dyn && dyn[k].d_tag != DT_NULL; ++k)
      if (dyn[k].d_tag == DT_NEEDED) names.emplace_back(strings + dyn[k].d_un.d_val);
  }
  // The names are already copied into std::string, so none of them points into the mapping.
  munmap(map, static_cast<size_t>(st.st_size));
  return names;
}

// Searches the process's own memory map; the slash ties the match to the start of a path
// component, so a name such as "/usr/lib/libicuuc.so" counts.
bool IcuMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/libicu") != std::string::npos) return true;
  return false;
}

TEST(IcuOnDemand, ClientLibraryNeedsNoIcu) {
  std::string path = ClientLibraryPath();
  ASSERT_FALSE(path.empty());
  std::vector<std::string> needed = NeededLibraries(path);
  // An unreadable file also gives an empty list, and the loop below would then pass without
  // checking a name.
  ASSERT_FALSE(needed.empty()) << path;
  for (const std::string &name : needed) EXPECT_EQ(name.find("libicu"), std::string::npos) << name;
}

TEST(IcuOnDemand, OpenedByTheFirstCallThatNeedsIt) {
  setenv("TZ", "UTC", 1);
  tzset();
  ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr);
  standin::StandInProcess server(QZ_STANDIN_PROGRAM, {"--encryption", "clear", "--no-password-trace"});
  ASSERT_NE(server.Port(), 0);
  setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);
  QZControlStruct control = {};
  QZStatusList status = {0, nullptr};
  strcpy(control.server, "127.0.0.1");
  strcpy(control.user, "Demo");
  ASSERT_LT(QZInitialization(&control, &status), QZ_RETURN_ERROR);
  FreeQZStatusList(&status, 0);
  QZULong32 items[] = {4, 55, 116};
  QZServerInfoRequestList request = {3, items};
  QZServerInfoList info = {0, nullptr};
  EXPECT_LT(QZGetServerInfo(&control, &request, &info, &status), QZ_RETURN_ERROR);
  ASSERT_EQ(info.numItems, 3u);
  // Entry 1 answers the second requested item, 55.
  EXPECT_STREQ(info.serverInfoList[1].value.u.charVal, "UTF-8");
  FreeQZServerInfoList(&info, 0);
  FreeQZStatusList(&status, 0);

  // Has to stay ahead of the date call, which brings ICU in.
  EXPECT_FALSE(IcuMapped());

  struct tm tm = {};
  EXPECT_EQ(ParseDateTimeICU("Jan 5, 2004, 10:30:00 PM", "en_US", "UTC", "", &tm), 1);
  // tm_year counts from 1900 and tm_mon from 0, so January 2004 reads as 104 and 0; 10 PM is hour
  // 22.
  EXPECT_EQ(tm.tm_year, 104);
  EXPECT_EQ(tm.tm_mon, 0);
  EXPECT_EQ(tm.tm_mday, 5);
  EXPECT_EQ(tm.tm_hour, 22);
  EXPECT_EQ(tm.tm_min, 30);
  // The same search now succeeds, which shows that the earlier false result was not just a pattern
  // that never matches.
  EXPECT_TRUE(IcuMapped());

  EXPECT_LT(QZTermination(&control, &status), QZ_RETURN_ERROR);
  FreeQZStatusList(&status, 0);
  unsetenv("QZTCPPORT");
}

}  // namespace
