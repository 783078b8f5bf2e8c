/*
 * The locales and zones the printer and parser tests run in: sixteen
 * locales of several scripts, digits and date forms (the process locale
 * made with localedef into a temporary folder, the context's locale given
 * to the parser), and zones of whole, half and three-quarter hours,
 * negative and half-hour daylight saving and a skipped day.
 */
#ifndef QZ_TESTS_JNI_PARSER_RUN_LOCALES_H
#define QZ_TESTS_JNI_PARSER_RUN_LOCALES_H

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace qztest {

/* The locales of the run: the process locale and the locale the parser
 * context names (the C locale reads as en_US). */
struct RunLocale {
  const char *process;
  const char *context;
};
inline const RunLocale kLocales[] = {
    {"C", "en_US"},           {"de_DE.UTF-8", "de_DE"}, {"fr_FR.UTF-8", "fr_FR"}, {"it_IT.UTF-8", "it_IT"},
    {"sv_SE.UTF-8", "sv_SE"}, {"pt_BR.UTF-8", "pt_BR"}, {"ru_RU.UTF-8", "ru_RU"}, {"ja_JP.UTF-8", "ja_JP"},
    {"tr_TR.UTF-8", "tr_TR"}, {"de_CH.UTF-8", "de_CH"}, {"ar_EG.UTF-8", "ar_EG"}, {"hi_IN.UTF-8", "hi_IN"},
    {"el_GR.UTF-8", "el_GR"}, {"th_TH.UTF-8", "th_TH"}, {"fa_IR.UTF-8", "fa_IR"}, {"zh_CN.UTF-8", "zh_CN"}};
/* Zones of whole, half and three-quarter hours, negative daylight saving
 * (Dublin's winter), half-hour saving (Lord Howe) and a skipped calendar
 * day (Apia, 30 December 2011). */
inline const char *const kZones[] = {"America/New_York", "Asia/Kolkata",  "Australia/Lord_Howe", "Europe/Dublin",
                              "Pacific/Apia",     "Asia/Kathmandu", "America/St_Johns"};
constexpr std::size_t kZonesPerLocale = 3;

/* Each locale with three of the zones, in turn, so that every zone meets
 * locales of several scripts and the run stays bounded. */
inline std::vector<std::tuple<RunLocale, const char *>> LocaleZonePairs() {
  std::vector<std::tuple<RunLocale, const char *>> pairs;
  const std::size_t zones = sizeof kZones / sizeof kZones[0];
  for (std::size_t i = 0; i < sizeof kLocales / sizeof kLocales[0]; ++i)
    for (std::size_t k = 0; k < kZonesPerLocale; ++k) pairs.emplace_back(kLocales[i], kZones[(i * 2 + k * 3) % zones]);
  return pairs;
}

/* A test name of a pair: "de_DE_Europe_Dublin". */
inline std::string PairName(const std::tuple<RunLocale, const char *> &pair) {
  std::string name = std::string(std::get<0>(pair).context) + "_" + std::get<1>(pair);
  for (char &c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

/* The compiled locales of the run. With QZ_TEST_LOCALE_CACHE (a folder
 * of the build tree) the programs share them: each locale is compiled
 * once, into a folder of its own renamed into place whole, so programs
 * running at once never see one half made. Without it they go into a
 * temporary folder removed at exit. */
class LocaleFolder {
 public:
  static LocaleFolder &Get() {
    static LocaleFolder folder;
    return folder;
  }
  bool Ready(const char *process) const {
    return std::string(process) == "C" || std::find(made_.begin(), made_.end(), process) != made_.end();
  }
  ~LocaleFolder() {
    if (temporary_ && !path_.empty()) std::system(("rm -rf " + path_).c_str());
  }

 private:
  LocaleFolder() {
#ifdef QZ_TEST_LOCALE_CACHE
    path_ = QZ_TEST_LOCALE_CACHE;
    temporary_ = false;
    std::system(("mkdir -p " + path_).c_str());
#else
    char pattern[] = "/tmp/qz_print_locales_XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
#endif
    for (const RunLocale &l : kLocales) {
      if (std::string(l.process) == "C") continue;
      const std::string target = path_ + "/" + l.process;
      if (!Compiled(target)) Compile(l, target);
      if (Compiled(target)) made_.push_back(l.process);
    }
    setenv("LOCPATH", path_.c_str(), 1);
  }
  static bool Compiled(const std::string &folder) {
    struct stat info;
    return stat((folder + "/LC_CTYPE").c_str(), &info) == 0;
  }
  void Compile(const RunLocale &l, const std::string &target) const {
    std::string pattern = path_ + "/.making_XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) return;
    const std::string made = pattern + "/" + l.process;
    const std::string command =
        std::string("localedef -i ") + l.context + " -f UTF-8 " + made + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == 0) std::rename(made.c_str(), target.c_str());
    std::system(("rm -rf " + pattern).c_str());
  }
  std::string path_;
  bool temporary_ = true;
  std::vector<std::string> made_;
};

}  // namespace qztest

#endif
