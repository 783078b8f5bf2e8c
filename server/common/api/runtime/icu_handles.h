/*
 * ICU objects of the locale date readers and writers, each closed by its
 * owner, and texts an ICU function writes into a caller's buffer. ICU must
 * be open (runtime/icu_loader.h) before any of them is made.
 */
#ifndef QZ_RUNTIME_ICU_HANDLES_H
#define QZ_RUNTIME_ICU_HANDLES_H

#include <memory>
#include <string>

#include "runtime/icu_loader.h"

namespace qz::runtime {

struct IcuFormatCloser {
  void operator()(UDateFormat *f) const { Icu()->udat_close(f); }
};
struct IcuCalendarCloser {
  void operator()(UCalendar *c) const { Icu()->ucal_close(c); }
};
struct IcuConverterCloser {
  void operator()(UConverter *c) const { Icu()->ucnv_close(c); }
};
using IcuFormatPtr = std::unique_ptr<UDateFormat, IcuFormatCloser>;
using IcuCalendarPtr = std::unique_ptr<UCalendar, IcuCalendarCloser>;
using IcuConverterPtr = std::unique_ptr<UConverter, IcuConverterCloser>;

/* A text `get` writes into a buffer of a capacity (ICU's usual form), the
 * buffer grown once when it was too small; false, and `out` empty, when
 * the function fails. */
template <typename Get>
bool FillIcuText(std::u16string &out, Get get) {
  UChar buf[256];
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = get(buf, 256, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR && n > 0) {
    out.resize(static_cast<size_t>(n));
    status = U_ZERO_ERROR;
    n = get(&out[0], n, &status);
    if (U_FAILURE(status) || n < 0) {
      out.clear();
      return false;
    }
    out.resize(static_cast<size_t>(n));
    return true;
  }
  if (U_FAILURE(status) || n < 0) {
    out.clear();
    return false;
  }
  out.assign(buf, static_cast<size_t>(n));
  return true;
}

}  // namespace qz::runtime

#endif
