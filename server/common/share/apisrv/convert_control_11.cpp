/*
 * The control records of versions 11 and 12, and the text rules every
 * converter of the version-11 boundary shares: names cut to whole
 * characters, the downward text rule, and the watch that reports a cut.
 *
 * Version 12 carries user, password and impersonation as texts, version 11
 * as 31-byte arrays. A version-12 password longer than 30 bytes is the
 * protected form; version 11 expects the scrambled form keyed by the
 * request's operation time, so it is unprotected and scrambled again. The
 * clear password lives only in local buffers, wiped before they go.
 */
#include <cstdlib>
#include <cstring>
#include <string.h>

#include "apisrv/apisrv.h"
#include "apisrv/shared_members.h"
#include "base/qz_alloc.h"
#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "runtime/codeset.h"

namespace qz::apisrv {

namespace {

thread_local CutWatch *tWatch = nullptr;

constexpr size_t kOldNameBytes = sizeof(QzNameType) - 1; /* 30 */

/* Duplicates each set text of the localization record; false when one
 * fails (those made stay in `out`). */
bool CopyLocale(const QzLocalizationInfo &in, QzLocalizationInfo *out) {
  struct Pair {
    const char *from;
    char **to;
  } pairs[] = {{in.locale, &out->locale},
               {in.charSet, &out->charSet},
               {in.timeZone, &out->timeZone},
               {in.customDateFormat, &out->customDateFormat},
               {in.customTimeFormat, &out->customTimeFormat},
               {in.separators, &out->separators}};
  for (const Pair &p : pairs) {
    if (p.from == nullptr) continue;
    *p.to = qz::Strdup(p.from);
    if (*p.to == nullptr) return false;
  }
  return true;
}

bool CopyAuth(const QzByteList &in, QzByteList *out) {
  out->type = in.type;
  if (in.bytes_len == 0 || in.bytes_val == nullptr) return true;
  out->bytes_val = static_cast<unsigned char *>(qz::MemDup(in.bytes_val, in.bytes_len));
  if (out->bytes_val == nullptr) return false;
  out->bytes_len = in.bytes_len;
  return true;
}

/* The version-11 form of a version-12 password: 30 bytes or fewer as they
 * are; longer, the protected form unprotected under the password key and
 * scrambled under the operation time. False when the working copy, the
 * key or the opening run out of memory: nothing is written then, and the
 * call must not go. */
bool OldPassword(const char *password, QzTimestamp operationTime, char *out) {
  const size_t length = std::strlen(password);
  if (length <= kOldNameBytes) {
    CutName(password, out, kOldNameBytes);
    return true;
  }
  char *work = qz::Strdup(password);
  if (work == nullptr) return false;
  QZBufStruct key = {0, nullptr};
  if (qz::crypto::BuildCryptoKey(CryptoKeyId::kPasswordKey, &key) != 0) {
    qz::crypto::FreeCryptoKey(&key);
    explicit_bzero(work, length);
    std::free(work);
    return false;
  }
  /* A text that does not unprotect is scrambled as it is left; one that
   * could not be opened for want of memory is not sent at all. */
  const int opened = DecryptCharPasswordEx(&key, work);
  qz::crypto::FreeCryptoKey(&key);
  if (opened == QZ_ENC_ERR_NO_MEMORY) {
    explicit_bzero(work, length);
    std::free(work);
    return false;
  }
  char clear[sizeof(QzPasswordTypePre12)] = {};
  CutName(work, clear, kOldNameBytes);
  explicit_bzero(work, length);
  std::free(work);
  EncryptPassword(static_cast<int>(operationTime), clear);
  CutName(clear, out, kOldNameBytes);
  explicit_bzero(clear, sizeof clear);
  return true;
}

/* The reserved property list, deep-copied. */
uint32_t CopyProps(const QzPropList &in, QzPropList *out) {
  *out = QzPropList{0, nullptr};
  if (in.QzPropList_len == 0 || in.QzPropList_val == nullptr) return kConvertOk;
  return DeepCopy(qz::wire::Proc(xdr_QzPropList), out, &in, sizeof *out, kConvertNoMemory);
}

/* The members both versions of the control record hold alike, and the
 * reserved property list deep-copied; the same in either direction. */
template <typename From, typename To>
uint32_t CopyControlTail(const From *source, To *destination) {
  CopyControlSame(*source, destination);
  return CopyProps(source->reservedPropList, &destination->reservedPropList);
}

}  // namespace

CutWatch::CutWatch() : outer_(tWatch) { tWatch = this; }
CutWatch::~CutWatch() { tWatch = outer_; }

void CutWatch::Note(const char *member, size_t kept) {
  ++count_;
  const char *name = member != nullptr ? member : "";
  for (int i = 0; i < members_; ++i) {
    if (std::strcmp(notices_[i].member, name) == 0) {
      ++notices_[i].times;
      return;
    }
  }
  /* Records have far fewer members than a watch holds; a cut beyond them
   * still counts against the last one, so it is never unreported. */
  if (members_ == kMembers) {
    ++notices_[kMembers - 1].times;
    return;
  }
  notices_[members_++] = CutNotice{name, kept, 1};
}

void NoteCut(const char *member, size_t kept) {
  if (tWatch != nullptr) tWatch->Note(member, kept);
}

bool CutName(const char *source, char *destination, size_t n) {
  if (source == nullptr) source = "";
  const size_t length = strnlen(source, n + 1);
  if (length <= n) {
    std::memcpy(destination, source, length);
    std::memset(destination + length, 0, n + 1 - length);
    return false;
  }
  mbstrncpy(destination, source, n);
  destination[n] = '\0';
  return true;
}

uint32_t CutText(const char *source, char **destination, size_t n, const char *member) {
  if (*destination == nullptr) {
    *destination = static_cast<char *>(qz::Malloc(n + 1));
    if (*destination == nullptr) return kConvertNoMemory;
  }
  if (CutName(source, *destination, n)) NoteCut(member, std::strlen(*destination));
  return kConvertOk;
}

}  // namespace qz::apisrv

using qz::apisrv::CutName;
using qz::apisrv::NoteCut;

uint32_t V11ToV12QzControlStruct(const QzControlStruct11 *source, QzControlStruct12 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzControlStruct12{};
  char user[sizeof source->user + 1] = {};
  char password[sizeof source->password + 1] = {};
  char impersonation[sizeof source->impersonation + 1] = {};
  std::memcpy(user, source->user, sizeof source->user);
  std::memcpy(password, source->password, sizeof source->password);
  std::memcpy(impersonation, source->impersonation, sizeof source->impersonation);
  bool ok = qz::apisrv::CopyAuth(source->authString, &destination->authString);
  destination->user = qz::Strdup(user);
  destination->password = qz::Strdup(password);
  explicit_bzero(password, sizeof password);
  if (!qz::apisrv::CopyLocale(source->localeInfo, &destination->localeInfo)) {
    ok = false;
  }
  destination->impersonation = qz::Strdup(impersonation);
  if (!ok || destination->user == nullptr || destination->password == nullptr ||
      destination->impersonation == nullptr) {
    qz::apisrv::Release(qz::wire::Proc(xdr_QzControlStruct12), destination, sizeof *destination);
    return kConvertNoMemory;
  }
  return qz::apisrv::CopyControlTail(source, destination);
}

uint32_t V12ToV11QzControlStruct(const QzControlStruct12 *source, QzControlStruct11 *destination) {
  if (source == nullptr || destination == nullptr) return kConvertNullArgument;
  *destination = QzControlStruct11{};
  if (!qz::apisrv::CopyAuth(source->authString, &destination->authString)) {
    *destination = QzControlStruct11{};
    return kConvertNoMemory;
  }
  if (CutName(source->user, destination->user, sizeof destination->user - 1)) {
    NoteCut("control.user", std::strlen(destination->user));
  }
  if (source->password != nullptr && source->password[0] != '\0' &&
      !qz::apisrv::OldPassword(source->password, source->operationTime, destination->password)) {
    qz::apisrv::Release(qz::wire::Proc(xdr_QzControlStruct11), destination, sizeof *destination);
    return kConvertNoMemory;
  }
  if (!qz::apisrv::CopyLocale(source->localeInfo, &destination->localeInfo)) return kConvertNoMemory;
  if (CutName(source->impersonation, destination->impersonation, sizeof destination->impersonation - 1)) {
    NoteCut("control.impersonation", std::strlen(destination->impersonation));
  }
  return qz::apisrv::CopyControlTail(source, destination);
}
