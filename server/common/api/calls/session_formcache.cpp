/*
 * QZValidateFormCache: what changed on the server since a client cached a
 * form, its active links, menus and guides. Every output is optional; the
 * two changed-name lists arrive as counted texts and are handed over as
 * name lists.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

/* The length of a counted text: up to its terminator, never past its count
 * (a peer need not count or send the terminator). */
size_t CountedLength(const QzTextString &t) {
  return t.QzTextString_val != nullptr ? strnlen(t.QzTextString_val, t.QzTextString_len) : 0;
}

/* The wire's counted texts as a name list: 0, 103 for a text longer than
 * a name (the list stays empty), 154 without memory. The wire list stays
 * with the reply, which the frame releases. */
int TextsToNames(const QzTextStringList &wire, QZNameList *out) {
  *out = QZNameList{};
  if (wire.QzTextStringList_len == 0 || wire.QzTextStringList_val == nullptr) return 0;
  for (uint32_t i = 0; i < wire.QzTextStringList_len; ++i) {
    if (CountedLength(wire.QzTextStringList_val[i]) > QZ_MAX_NAME_SIZE) return QZ_MSG_VALUE_TOO_LONG;
  }
  auto *names = static_cast<QZNameType *>(qz::Calloc(wire.QzTextStringList_len, sizeof(QZNameType)));
  if (names == nullptr) return QZ_MSG_NO_MEMORY;
  for (uint32_t i = 0; i < wire.QzTextStringList_len; ++i) {
    const QzTextString &t = wire.QzTextStringList_val[i];
    if (t.QzTextString_val != nullptr) std::memcpy(names[i], t.QzTextString_val, CountedLength(t));
  }
  out->numItems = wire.QzTextStringList_len;
  out->nameList = names;
  return 0;
}

void TakeList(const QzTextStringList &wire, QZNameList *out, QZStatusList *status) {
  if (out == nullptr) return;
  int rc = TextsToNames(wire, out);
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
}

}  // namespace

QZ_EXPORT int QZValidateFormCache(QZControlStruct *control, const char *form,
                                  QZTimestamp mostRecentActLink, QZTimestamp mostRecentMenu,
                                  QZTimestamp mostRecentGuide, QZTimestamp *formLastModified,
                                  int *numActLinkOnForm, int *numActLinkSince,
                                  QZNameList *menuSinceList, QZTimestamp *groupsLastChanged,
                                  QZTimestamp *userLastChanged, QZNameList *guideSinceList,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (formLastModified != nullptr) *formLastModified = 0;
    if (numActLinkOnForm != nullptr) *numActLinkOnForm = 0;
    if (numActLinkSince != nullptr) *numActLinkSince = 0;
    if (menuSinceList != nullptr) *menuSinceList = QZNameList{};
    if (groupsLastChanged != nullptr) *groupsLastChanged = 0;
    if (userLastChanged != nullptr) *userLastChanged = 0;
    if (guideSinceList != nullptr) *guideSinceList = QZNameList{};
    CallFrame f(CallId::QZValidateFormCache, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (f.Recording()) LogValidateFormCache(form, mostRecentActLink, mostRecentMenu, mostRecentGuide);
    QzValidateFormCache12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.form = const_cast<char *>(form != nullptr ? form : "");
    request.mostRecentActLink = mostRecentActLink;
    request.mostRecentMenu = mostRecentMenu;
    request.mostRecentGuide = mostRecentGuide;
    auto *reply = f.Call<QzValidateFormCache12Out>(&request);
    if (reply == nullptr) return f.End();
    if (formLastModified != nullptr) *formLastModified = reply->formLastModified;
    if (numActLinkOnForm != nullptr) *numActLinkOnForm = reply->numActLinkOnForm;
    if (numActLinkSince != nullptr) *numActLinkSince = reply->numActLinkSince;
    if (groupsLastChanged != nullptr) *groupsLastChanged = reply->groupsLastChanged;
    if (userLastChanged != nullptr) *userLastChanged = reply->userLastChanged;
    TakeList(reply->menuSinceList, menuSinceList, status);
    TakeList(reply->guideSinceList, guideSinceList, status);
    f.Finish(reply->control, &reply->status);
    const bool given = formLastModified != nullptr || numActLinkOnForm != nullptr ||
                       numActLinkSince != nullptr || menuSinceList != nullptr ||
                       groupsLastChanged != nullptr || userLastChanged != nullptr ||
                       guideSinceList != nullptr;
    return f.End(given, [&] {
      if (formLastModified != nullptr) QZAPIPrintResQZTimestamp("Form Last Changed:", *formLastModified);
      if (numActLinkOnForm != nullptr) QZAPIPrintResInt("Number Active Links:", *numActLinkOnForm);
      if (numActLinkSince != nullptr) QZAPIPrintResInt("Number Changed Active Links:", *numActLinkSince);
      if (menuSinceList != nullptr) QZAPIPrintResQZNameList("Changed Menu List:", "   ", menuSinceList);
      if (groupsLastChanged != nullptr) QZAPIPrintResQZTimestamp("Groups Last Changed:", *groupsLastChanged);
      if (userLastChanged != nullptr) QZAPIPrintResQZTimestamp("User Last Changed:", *userLastChanged);
      if (guideSinceList != nullptr) QZAPIPrintResQZNameList("Changed Guide List:", "   ", guideSinceList);
    });
  });
}
