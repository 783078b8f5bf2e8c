/*
 * ICU opened on first use: libicuuc and libicui18n of the version the kit
 * is built against, found by their sonames, and the functions the library
 * calls resolved by their versioned names. A process that never needs a
 * converter, a collator, a character property or a locale date maps no ICU.
 */
#ifndef QZ_RUNTIME_ICU_LOADER_H
#define QZ_RUNTIME_ICU_LOADER_H

#include <unicode/ucal.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ucol.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

/* The ICU functions the library calls, one row each. */
#define QZ_ICU_FUNCTIONS(X)   \
  X(ucnv_open)                \
  X(ucnv_close)               \
  X(ucnv_reset)               \
  X(ucnv_resetToUnicode)      \
  X(ucnv_resetFromUnicode)    \
  X(ucnv_convertEx)           \
  X(ucnv_toUChars)            \
  X(ucnv_fromUChars)          \
  X(ucnv_getMaxCharSize)      \
  X(ucnv_setFromUCallBack)    \
  X(UCNV_FROM_U_CALLBACK_STOP) \
  X(ucnv_compareNames)        \
  X(ucnv_setDefaultName)      \
  X(u_charsToUChars)          \
  X(u_toupper)                \
  X(u_tolower)                \
  X(u_foldCase)               \
  X(u_isprint)                \
  X(u_isspace)                \
  X(u_islower)                \
  X(u_isupper)                \
  X(u_isWhitespace)           \
  X(u_getCombiningClass)      \
  X(unorm2_getNFDInstance)    \
  X(unorm2_getCombiningClass) \
  X(uloc_getDefault)          \
  X(uloc_getLanguage)         \
  X(ucol_open)                \
  X(ucol_close)               \
  X(ucol_strcollUTF8)         \
  X(ucal_open)                \
  X(ucal_clone)               \
  X(ucal_close)               \
  X(ucal_setAttribute)        \
  X(ucal_clear)               \
  X(ucal_set)                 \
  X(ucal_get)                 \
  X(ucal_getMillis)           \
  X(ucal_setMillis)           \
  X(ucal_getDefaultTimeZone)  \
  X(ucal_getTimeZoneID)       \
  X(udat_open)                \
  X(udat_close)               \
  X(udat_parse)               \
  X(udat_format)              \
  X(udat_parseCalendar)       \
  X(udat_getCalendar)         \
  X(udat_setCalendar)         \
  X(udat_setLenient)          \
  X(udat_toPattern)           \
  X(udat_countSymbols)        \
  X(udat_getSymbols)          \
  X(udat_setSymbols)

namespace qz::runtime {

/* One pointer per row, under the function's own (header-renamed) name. */
struct IcuFunctions {
#define QZ_ICU_POINTER(name) decltype(&::name) name;
  QZ_ICU_FUNCTIONS(QZ_ICU_POINTER)
#undef QZ_ICU_POINTER
};

/* ICU's functions, the libraries opened by the first call of the process
 * (thread-safe); null when a library or one of the functions is missing. */
const IcuFunctions *Icu();

/* Sets ICU's default converter name now if ICU is open, else when it is
 * opened. */
void IcuSetDefaultConverterName(const char *name);

/* For tests, before the first Icu(): the sonames to open instead. */
void IcuSetLibraryNamesForTest(const char *uc, const char *i18n);

}  // namespace qz::runtime

#endif
