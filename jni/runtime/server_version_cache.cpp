/*
 * The server's version and the get-multiple calls it supports, cached in
 * the QZServerUser. Versions compare as dotted numbers, so that "10.0" is
 * above "4.5".
 */
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "session_context.h"

QZJNI_BEGIN

namespace {

/* The server-information item of the server's version. */
constexpr QZULong32 kServerVersionItem = 4;

const char *const kThresholds[kGetMultipleKinds] = {"4.5", "5.0", "6.3", "6.3", "6.0", "7.0", "7.0"};

/* The number at *p (its digits, saturated), moving past them; -1 when no
 * digit is there. */
long NextNumber(const char *&p) {
  if (!std::isdigit(static_cast<unsigned char>(*p))) {
    return -1;
  }
  long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    value = value > 100000000L ? value : value * 10 + (*p - '0');
  }
  return value;
}

/* Major and minor number of a version text ("7.1.00" gives 7 and 1; a
 * missing minor number counts as 0); false when it starts with no number. */
bool MajorMinor(const char *text, long *major, long *minor) {
  const char *p = text;
  *major = NextNumber(p);
  *minor = 0;
  if (*major < 0) {
    return false;
  }
  if (*p == '.') {
    ++p;
    long m = NextNumber(p);
    *minor = m < 0 ? 0 : m;
  }
  return true;
}

}  // namespace

bool VersionAtLeast(const char *version, const char *threshold) {
  long major, minor, wantMajor, wantMinor;
  if (version == nullptr || threshold == nullptr || !MajorMinor(version, &major, &minor) ||
      !MajorMinor(threshold, &wantMajor, &wantMinor)) {
    return false;
  }
  return major != wantMajor ? major > wantMajor : minor >= wantMinor;
}

const char *GetMultipleThreshold(GetMultipleKind kind) {
  return kind >= 0 && kind < kGetMultipleKinds ? kThresholds[kind] : nullptr;
}

void getVersionString(QZControlStruct *control, jobject user, char **text) {
  if (text == nullptr) {
    return;
  }
  *text = JQZServerUser::GetText(user, JQZServerUser::kVersionString);
  if (*text != nullptr) {
    return;
  }
  QZULong32 items[] = {kServerVersionItem};
  QZServerInfoRequestList request = {1, items};
  QZServerInfoList info = {0, nullptr};
  QZStatusList status = {0, nullptr};
  int rc = QZGetServerInfo(control, &request, &info, &status);
  if (rc == QZ_RETURN_OK && info.numItems > 0 && info.serverInfoList != nullptr) {
    const QZValueStruct &value = info.serverInfoList[0].value;
    if (value.dataType == QZ_DATA_TYPE_CHAR && value.u.charVal != nullptr) {
      *text = strdup(value.u.charVal);
    }
  }
  FreeQZServerInfoList(&info, QZ_FALSE);
  FreeQZStatusList(&status, QZ_FALSE);
  if (rc == QZ_RETURN_OK && *text != nullptr) {
    JQZServerUser::SetText(user, JQZServerUser::kVersionString, *text);
  }
}

bool IsGetMultipleSupported(QZControlStruct *control, jobject user, GetMultipleKind kind) {
  const char *threshold = GetMultipleThreshold(kind);
  char *version = nullptr;
  getVersionString(control, user, &version);
  if (version == nullptr || threshold == nullptr) {
    std::free(version);
    return false;
  }
  bool supported = VersionAtLeast(version, threshold);
  std::free(version);
  JQZServerUser::SetMultipleSupported(user, kind, supported ? 1 : 0);
  return supported;
}

bool GetMultipleSupported(QZControlStruct *control, jobject user, GetMultipleKind kind) {
  int cached = JQZServerUser::GetMultipleSupported(user, kind);
  if (cached == -1) {
    return IsGetMultipleSupported(control, user, kind);
  }
  return cached == 1;
}

QZJNI_END
