/*
 * Names of code sets and the native code set of the process.
 *
 * Maps code-set names and locale names to identifiers and back (display
 * names, charset names, MIME charsets, the code-set name the client reports),
 * and holds the process-wide state of the multibyte layer: the native code
 * set chosen from the locale or set by the caller.
 */
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <strings.h>

#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "runtime/icu_loader.h"
#include "base/qz_lock.h"

namespace {

/* Per identifier: display name, MIME charset. Null display name: none. */
struct CodeSetNames {
  const char *display;
  const char *mime;
};

const char kLatin1[] = "iso-8859-1";

const CodeSetNames kNames[QZ_CS_COUNT] = {
    {"windows-1252", kLatin1},  {nullptr, kLatin1},         {nullptr, kLatin1},
    {"JIS", "iso-2022-jp"},     {"EUC-JP", kLatin1},        {"Shift_JIS", kLatin1},
    {nullptr, kLatin1},         {"GB2312", "iso-2022-cn"},  {"EUC_C", kLatin1},
    {"Big5", "iso-2022-cn"},    {"EUC_H", kLatin1},         {"EUC-KR", "iso-2022-kr"},
    {"KSC_5601_92", "iso-2022-kr"}, {"EUC-KR", kLatin1},    {"ISO-8859-2", "iso-8859-2"},
    {"ISO-8859-3", "iso-8859-3"}, {"ISO-8859-4", "iso-8859-4"}, {"ISO-8859-5", "iso-8859-5"},
    {"ISO-8859-6", "iso-8859-6"}, {"ISO-8859-7", "iso-8859-7"}, {"ISO-8859-8", "iso-8859-8"},
    {"ISO-8859-9", "iso-8859-9"}, {"ISO-8859-10", "iso-8859-10"}, {"windows-1250", "cp-1250"},
    {"windows-1251", "cp-1251"}, {"windows-1253", "cp-1253"}, {"windows-1254", "cp-1254"},
    {"windows-1255", "cp-1255"}, {"windows-1256", "cp-1256"}, {"windows-1257", "cp-1257"},
    {"windows-1258", "cp-1258"}, {"ISO-8859-11", "iso-8859-11"}, {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {"windows-874", "cp-874"},  {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {nullptr, kLatin1},         {nullptr, kLatin1},
    {nullptr, kLatin1},         {"UTF-16", kLatin1},        {"UTF-8", "UTF-8"},
};

/* Name, charset name, identifier; the first row with an identifier gives
 * its charset name. */
struct CharsetRow {
  char name[10];
  char charset[22];
  int id;
};
const CharsetRow ConvToCharsetTable[] = {
    {"LATIN-1", "iso-8859-1", 1},      {"ibm-819", "iso-8859-1", 1},
    {"ibm-912", "iso-8859-2", 14},     {"ibm-913", "iso-8859-3", 15},
    {"ibm-914", "iso-8859-4", 16},     {"ibm-915", "iso-8859-5", 17},
    {"ibm-916", "iso-8859-8", 20},     {"ibm-920", "iso-8859-9", 21},
    {"ibm-923", "iso-8859-15", 2},     {"ibm-943", "shift_jis", 5},
    {"ibm-949", "euc-kr", 11},         {"ibm-964", "euc-tw", 10},
    {"ibm-970", "euc-kr", 13},         {"ibm-1089", "iso-8859-6", 18},
    {"ibm-1162", "windows-874", 40},   {"ibm-1363", "cp949", 11},
    {"ibm-1370", "big5", 9},           {"ibm-1383", "euc-cn", 8},
    {"ibm-1386", "gb2312", 7},         {"ibm-4909", "iso-8859-7", 19},
    {"ibm-5346", "windows-1250", 23},  {"ibm-5347", "windows-1251", 24},
    {"ibm-5348", "windows-1252", 0},   {"ibm-5349", "windows-1253", 25},
    {"ibm-5350", "windows-1254", 26},  {"ibm-5351", "windows-1255", 27},
    {"ibm-5352", "windows-1256", 28},  {"ibm-5353", "windows-1257", 29},
    {"ibm-5354", "windows-1258", 30},  {"ibm-33722", "euc-jp", 4},
    {"ISO-2022", "iso-2022-jp", 3},    {"ISO-2022", "iso-2022-cn", 41},
    {"ISO-2022", "iso-2022-kr", 42},   {"UTF8", "utf-8", 65},
    {"UTF16", "utf-16", 64},           {"", "", 0},
};

/* Prefix rule: a locale name beginning (case ignored) with one of the
 * prefixes gives the value. */
struct PrefixRule {
  const char *prefixes[11];
  int value;
};

bool HasPrefixCI(const char *name, const char *prefix) {
  return strncasecmp(name, prefix, strlen(prefix)) == 0;
}

template <size_t N>
int MatchPrefix(const char *name, const PrefixRule (&rules)[N], int none) {
  for (const PrefixRule &r : rules)
    for (const char *const *p = r.prefixes; *p != nullptr; ++p)
      if (HasPrefixCI(name, *p)) return r.value;
  return none;
}

const PrefixRule kLangCodeSet[] = {
    {{"cz", "cs", "hu", "pl", "hr", "ro", "sh", "sl", "sq", "sk", nullptr}, 14},
    {{"ru", "bg", "mk", "sr", nullptr}, 17},
    {{"ar", nullptr}, 18},
    {{"el", nullptr}, 19},
    {{"he", "iw", nullptr}, 20},
    {{"tr", nullptr}, 21},
    {{"th", nullptr}, 31},
    {{"et", "lt", "lv", nullptr}, 16},
    {{"ja", nullptr}, 4},
    {{"ko", nullptr}, 13},
    {{"zh_CN.big5", "zh_TW.Big5", nullptr}, 9},
    {{"zh_CN.GB2312", nullptr}, 7},
    {{"zh_TW", nullptr}, 10},
    {{"zh.GBK", nullptr}, 8},
    {{"zh", nullptr}, 7},
};

const PrefixRule kLanguage[] = {
    {{"da", nullptr}, 1},
    {{"de", nullptr}, 2},
    {{"en", nullptr}, 3},
    {{"es", nullptr}, 4},
    {{"fi", nullptr}, 5},
    {{"fr", nullptr}, 6},
    {{"it", nullptr}, 7},
    {{"nl", nullptr}, 8},
    {{"no", nullptr}, 9},
    {{"nn", nullptr}, 10},
    {{"pt", nullptr}, 11},
    {{"sv", nullptr}, 12},
    {{"ja", nullptr}, 15},
    {{"ko", nullptr}, 16},
    {{"zh_CN.big5", "zh_TW.Big5", "zh_TW", "zh_HK", nullptr}, 14},
    {{"zh.GBK", "zh_CN.GB2312", "zh", nullptr}, 13},
};

struct NameRule {
  const char *prefixes[11];
  const char *name;
};
const NameRule kReportedName[] = {
    {{"cz", "cs", "hu", "pl", "hr", "ro", "sh", "sl", "sq", "sk", nullptr}, "8859_2"},
    {{"el", nullptr}, "8859_7"},
    {{"UTF-8", nullptr}, "UTF8"},
    {{"ja", nullptr}, "EUC"},
    {{"ko", nullptr}, "EUC_K"},
    {{"lt", "lv", "et", nullptr}, "8859_4"},
    {{"ru", "bg", "mk", "sr", nullptr}, "8859_5"},
    {{"ar", nullptr}, "8859_6"},
    {{"he", "iw", nullptr}, "8859_8"},
    {{"th", nullptr}, "8859_11"},
    {{"tr", nullptr}, "8859_9"},
    {{"zh_CN.big5", "zh_TW.Big5", nullptr}, "BIG5"},
    {{"zh_CN.GB2312", nullptr}, "GB2312"},
    {{"zh_TW", nullptr}, "EUC_H"},
    {{"zh.GBK", nullptr}, "EUC_C"},
    {{"zh", nullptr}, "GB2312"},
};

/* Substring rules of code-set names, tried in order. */
struct SubstringRule {
  const char *needles[3];
  int id;
  bool ignoreCase;
};
const SubstringRule kNameRules[] = {
    {{"UTF_16", "UTF-16", nullptr}, 64, true},
    {{"8859-10", "8859_10", nullptr}, 22, false},
    {{"8859-11", "8859_11", nullptr}, 31, false},
    {{"WESTERN", nullptr}, 0, true},
    {{"1252", "8859-1", "8859_1"}, 0, false},
    {{"EUC_H", "EUC_TW", nullptr}, 10, true},
    {{"EUC_C", "EUC_ZH", nullptr}, 8, true},
    {{"EUC_K", "EUC-K", nullptr}, 13, true},
    {{"EUC", nullptr}, 4, true}, /* refined by the locale's language below */
    {{"SJIS", "Shift_JIS", nullptr}, 5, true},
    {{"JIS", nullptr}, 3, true},
    {{"GB", nullptr}, 7, true},
    {{"BIG5", nullptr}, 9, true},
    {{"KSC_5601_87", nullptr}, 11, true},
    {{"KSC_5601_92", nullptr}, 12, true},
    {{"1250", nullptr}, 23, false},
    {{"1251", nullptr}, 24, false},
    {{"1253", nullptr}, 25, false},
    {{"1254", nullptr}, 26, false},
    {{"1255", nullptr}, 27, false},
    {{"1256", nullptr}, 28, false},
    {{"1257", nullptr}, 29, false},
    {{"1258", nullptr}, 30, false},
    {{"874", nullptr}, 40, false},
    {{"8859-2", "8859_2", nullptr}, 14, false},
    {{"8859-3", "8859_3", nullptr}, 15, false},
    {{"8859-4", "8859_4", nullptr}, 16, false},
    {{"8859-5", "8859_5", nullptr}, 17, false},
    {{"8859-6", "8859_6", nullptr}, 18, false},
    {{"8859-7", "8859_7", nullptr}, 19, false},
    {{"8859-8", "8859_8", nullptr}, 20, false},
    {{"8859-9", "8859_9", nullptr}, 21, false},
};

bool Contains(const char *name, const char *needle, bool ignoreCase) {
  return (ignoreCase ? strcasestr(name, needle) : strstr(name, needle)) != nullptr;
}

/* ---- process-wide state ---- */
int nativeCodeSet = 0;
bool MBUTIL_Initialized = false;
bool MBUTIL_I_Am_MultiByte = true;
int nonUnicodeLocaleCodeSet = -1;
int localeLanguage = -1;
char icuDefaultName[128];

/* The name of the character-type locale the environment asks for, found
 * as the C library finds it for an empty locale name (LC_ALL, LC_CTYPE,
 * LANG), without changing the process's own locale: the calling program
 * keeps the locale it chose, and the answer never depends on whether
 * anyone set it. */
const char *CtypeLocaleName() {
  static const char *const kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (const char *variable : kVariables) {
    const char *name = getenv(variable);
    if (name != nullptr && name[0] != '\0') return name[0] == '/' ? name + 1 : name;
  }
  return "C";
}

int ComputeNonUnicodeLocaleCodeSet() {
  const char *name = CtypeLocaleName();
  char buf[256];
  strncpy(buf, name, sizeof buf - 1);
  buf[sizeof buf - 1] = '\0';
  char *dot = strchr(buf, '.');
  if (dot != nullptr && strncasecmp(dot + 1, "UTF", 3) == 0) *dot = '\0';
  return codeSetFromLangInfo(buf);
}

void setICUDefaultCodeSet(int id) {
  char name[13];
  mbGetCodeSetString(id, name);
  if (name[0] == '\0') return;
  strncpy(icuDefaultName, name, sizeof icuDefaultName - 1);
  /* An ICU built for UTF-8-only platforms ignores this; the name stays
   * recorded in icuDefaultName. */
  qz::runtime::IcuSetDefaultConverterName(icuDefaultName);
}

}  // namespace

/* ---- names ---- */

bool isUTF8(const char *name) {
  if (name == nullptr) return false;
  const char *part = strpbrk(name, ".;");
  part = part != nullptr ? part + 1 : name;
  if (strcasestr(part, "UTF-8") != nullptr || strcasestr(part, "UTF_8") != nullptr) return true;
  /* ICU's loose comparison keeps every letter and every digit but some
   * zeros: a name whose letters and other digits are not "utf8" never
   * matches, and needs no ICU. */
  char kept[5];
  size_t n = 0;
  for (const char *p = part; *p != '\0'; ++p) {
    char c = *p;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum || c == '0') continue;
    if (n == 4) return false;
    kept[n++] = c;
  }
  kept[n] = '\0';
  if (strcmp(kept, "utf8") != 0) return false;
  const qz::runtime::IcuFunctions *icu = qz::runtime::Icu();
  return icu != nullptr && icu->ucnv_compareNames(part, "UTF-8") == 0;
}

int checkCodeSetFromLangInfo(const char *name) {
  if (name == nullptr) return -1;
  return MatchPrefix(name, kLangCodeSet, -1);
}

int codeSetFromLangInfo(const char *name) {
  int id = checkCodeSetFromLangInfo(name);
  return id < 0 ? 0 : id;
}

namespace {

int MatchCodeSet(const char *name) {
  if (isUTF8(name)) return 65;
  for (const SubstringRule &r : kNameRules) {
    for (const char *const *n = r.needles; n < r.needles + 3 && *n != nullptr; ++n) {
      if (!Contains(name, *n, r.ignoreCase)) continue;
      if (r.id == QZ_CS_EUCJP) {
        /* A plain "EUC" names the EUC form of the locale's own language:
         * ko_KR.EUC is EUC-KR and zh_TW.EUC EUC-TW, not EUC-JP. */
        int lang = checkCodeSetFromLangInfo(name);
        if (lang == QZ_CS_EUCKR || lang == QZ_CS_EUCTW) return lang;
        if (lang == QZ_CS_GB2312 || lang == QZ_CS_EUCCN) return QZ_CS_EUCCN;
      }
      return r.id;
    }
  }
  /* KOI8 code sets have no identifier; "ko" is the language prefix of
   * Korean, not of these Cyrillic names. */
  if (HasPrefixCI(name, "koi8")) return -1;
  return checkCodeSetFromLangInfo(name);
}

/* The names a thread asked for last and their answers: every call of a
 * session names the same client and server code sets, and matching a name
 * against the rules costs far more than comparing it again. */
struct NameMemo {
  static constexpr size_t kNameRoom = 48;
  static constexpr int kEntries = 4;
  char names[kEntries][kNameRoom] = {};
  int ids[kEntries] = {};
  int used = 0;
  int next = 0;
};
thread_local NameMemo tNameMemo;

}  // namespace

int mbCheckCodeSet(const char *name) {
  if (name == nullptr || name[0] == '\0') return -1;
  const size_t length = strnlen(name, NameMemo::kNameRoom);
  if (length == NameMemo::kNameRoom) return MatchCodeSet(name);
  NameMemo &memo = tNameMemo;
  for (int i = 0; i < memo.used; ++i) {
    if (std::memcmp(memo.names[i], name, length + 1) == 0) return memo.ids[i];
  }
  const int id = MatchCodeSet(name);
  std::memcpy(memo.names[memo.next], name, length + 1);
  memo.ids[memo.next] = id;
  if (memo.used < NameMemo::kEntries) ++memo.used;
  memo.next = (memo.next + 1) % NameMemo::kEntries;
  return id;
}

int mbGetCodeSet(const char *name) {
  int id = mbCheckCodeSet(name);
  return id < 0 ? 0 : id;
}

void mbGetCodeSetString(int id, char *out) {
  if (out == nullptr) return;
  out[0] = '\0';
  if (id < 0 || id >= QZ_CS_COUNT || kNames[id].display == nullptr) return;
  strcpy(out, kNames[id].display);
}

const char *mbGetMIMECharset(int id) {
  if (id < 0 || id >= QZ_CS_COUNT) return kLatin1;
  return kNames[id].mime;
}

char *RederiveCodeSetName(const char *locale, char *out) {
  if (out == nullptr) return out;
  if (locale == nullptr) locale = "";
  const char *dot = strchr(locale, '.');
  const char *name = "WESTERN";
  if (dot != nullptr && strncasecmp(dot + 1, "UTF", 3) == 0) {
    name = "UTF-8";
  } else {
    for (const NameRule &r : kReportedName) {
      bool hit = false;
      for (const char *const *p = r.prefixes; *p != nullptr && !hit; ++p) hit = HasPrefixCI(locale, *p);
      if (hit) {
        name = r.name;
        break;
      }
    }
  }
  strcpy(out, name);
  return out;
}

char *SetCodePage(const char *locale, char *out) {
  if (out == nullptr) return out;
  if (mbGetNativeCodeSet() == QZ_CS_UTF8) {
    strcpy(out, "UTF-8");
    return out;
  }
  return RederiveCodeSetName(locale, out);
}

char *SetCharset(char *out, int id) {
  if (out == nullptr) return out;
  out[0] = '\0';
  for (const CharsetRow *r = ConvToCharsetTable; r->name[0] != '\0'; ++r) {
    if (r->id == id) {
      strcpy(out, r->charset);
      break;
    }
  }
  return out;
}

int codeSetFromCodePage(int codePage) {
  switch (codePage) {
    case 874: return 40;
    case 932: return 5;
    case 936: return 7;
    case 949: return 11;
    case 950: return 9;
    case 1250: return 23;
    case 1251: return 24;
    default: break;
  }
  if (codePage >= 1253 && codePage <= 1258) return codePage - 1253 + 25;
  return 0;
}

int semispoofServerCodeSet(int id) {
  switch (id) {
    case 0: case 1: case 2: return 0;
    case 12: return 11;
    case 14: return 23;
    case 16: return 29;
    case 17: return 24;
    case 18: return 28;
    case 19: return 25;
    case 20: return 27;
    case 21: return 26;
    case 22: return 29;
    case 31: return 40;
    case 33: return 29;
    default: return id;
  }
}

/* ---- the native code set ---- */

/* The native code set is chosen once by the first routine that needs it
 * and may be replaced by InitMbutilExt; the choice is made under a lock and
 * published with MBUTIL_Initialized (release), so that threads that start
 * sessions together neither race on it nor see a half-made choice. The
 * values computed on first use are computed alike by any thread and stored
 * atomically. */
namespace {

pthread_mutex_t gMbutilLock = PTHREAD_MUTEX_INITIALIZER;

int LoadInt(const int &value) { return __atomic_load_n(&value, __ATOMIC_RELAXED); }
void StoreInt(int &value, int v) { __atomic_store_n(&value, v, __ATOMIC_RELAXED); }
bool Initialized() { return __atomic_load_n(&MBUTIL_Initialized, __ATOMIC_ACQUIRE); }

/* Called with gMbutilLock held. */
int ChooseNativeCodeSet(int id) {
  int previous = LoadInt(nativeCodeSet);
  int sub = semispoofServerCodeSet(id);
  if (sub >= 0 && sub < QZ_CS_COUNT) {
    StoreInt(nativeCodeSet, sub);
    __atomic_store_n(&MBUTIL_I_Am_MultiByte, mbxtab[sub]->maxCharLength > 1, __ATOMIC_RELAXED);
    __atomic_store_n(&MBUTIL_Initialized, true, __ATOMIC_RELEASE);
  }
  mbGetNonUnicodeLocaleCodeSet();
  mbGetLocaleLanguage();
  if (sub != id) setICUDefaultCodeSet(sub);
  return previous;
}

}  // namespace

int InitMbutilExt(int id) {
  qz::LockGuard guard(&gMbutilLock);
  return ChooseNativeCodeSet(id);
}

int InitMbutil() {
  if (Initialized()) return LoadInt(nativeCodeSet);
  qz::LockGuard guard(&gMbutilLock);
  if (Initialized()) return LoadInt(nativeCodeSet);
  const char *name = CtypeLocaleName();
  int id;
  if (isUTF8(name)) id = QZ_CS_UTF8;
  else if (HasPrefixCI(name, "ja") || HasPrefixCI(name, "jpn")) id = QZ_CS_EUCJP;
  else if (HasPrefixCI(name, "ko")) id = QZ_CS_EUCKR;
  else if (HasPrefixCI(name, "zh_tw")) id = QZ_CS_EUCTW;
  else if (HasPrefixCI(name, "zh")) id = QZ_CS_EUCCN;
  else id = codeSetFromLangInfo(name);
  return ChooseNativeCodeSet(id);
}

const char *mbGetICUDefaultName() { return icuDefaultName; }

int mbGetNativeCodeSet() {
  if (!Initialized()) InitMbutil();
  return LoadInt(nativeCodeSet);
}

int mbGetLocaleCodeSet() {
  if (Initialized()) return LoadInt(nativeCodeSet);
  const char *name = CtypeLocaleName();
  return isUTF8(name) ? QZ_CS_UTF8 : codeSetFromLangInfo(name);
}

int mbGetNonUnicodeLocaleCodeSet() {
  int value = LoadInt(nonUnicodeLocaleCodeSet);
  if (value < 0) {
    value = ComputeNonUnicodeLocaleCodeSet();
    StoreInt(nonUnicodeLocaleCodeSet, value);
  }
  return value;
}

int mbGetLocaleLanguage() {
  int value = LoadInt(localeLanguage);
  if (value < 0) {
    const char *name = CtypeLocaleName();
    value = strcasecmp(name, "fr_CH.ISO8859-1") == 0 ? 2 : MatchPrefix(name, kLanguage, 0);
    StoreInt(localeLanguage, value);
  }
  return value;
}

bool mbIsMultiByte() { return mbxtab[mbGetNativeCodeSet()]->maxCharLength > 1; }
bool mbIsJapanese() { return (mbxtab[mbGetNativeCodeSet()]->flags & CS_FLAG_JAPANESE) != 0; }

bool sameLanguage(int a, int b) {
  if (a < 0 || b < 0 || a >= QZ_CS_COUNT || b >= QZ_CS_COUNT) return false;
  const unsigned char fam = CS_FLAG_JAPANESE | CS_FLAG_CHINESE | CS_FLAG_KOREAN | CS_FLAG_CYRILLIC |
                            CS_FLAG_UNICODE | CS_FLAG_COMPOSED | CS_FLAG_ISO2022 | CS_FLAG_UNSUPPORTED;
  return (mbxtab[a]->flags & mbxtab[b]->flags & fam) != 0;
}

bool IsConversionSupport(int from, int to) {
  if (from < 0 || to < 0 || from >= QZ_CS_COUNT || to >= QZ_CS_COUNT) return false;
  unsigned char f = mbxtab[from]->flags, t = mbxtab[to]->flags;
  if ((f | t) & CS_FLAG_UNSUPPORTED) return false;
  if ((f | t) & CS_FLAG_UNICODE) return true;
  return (f & t) != 0;
}
