/*
 * The shared pieces of the definition-object calls: mask words, the set
 * calls' renaming and nothing-to-change rules, list hand-overs and the
 * get-multiple result-log walk.
 */
#include "calls/def_shape.h"

#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "wire/wire_call_defshape.h"
#include "wire/wire_records.h"
#include "session/reslog.h"

namespace qz::calls {

namespace {

/* A new name counts when it is not empty and differs from the name. */
bool NewNameCounts(const char *name, const char *newName) {
  // The null test comes first because the following index and strcmp would read through the
  // pointer. With no current name, a non-empty new name counts: null and "B" give true, "A" and
  // "A" give false.
  if (newName == nullptr || newName[0] == '\0') return false;
  return name == nullptr || std::strcmp(name, newName) != 0;
}

}  // namespace

// Clearing the member before anything else passes ownership to this function, so a later release
// of the reply cannot free the buffer a second time.
char *TakeCountedText(QzTextString *t) {
  char *text = t->QzTextString_val;
  t->QzTextString_val = nullptr;
  if (text == nullptr) return nullptr;
  const size_t n = strnlen(text, t->QzTextString_len);
  // strnlen returns the full count when no terminator lies inside it. Five bytes "Hello" with
  // count 5 give n = 5 and are copied into six; with count 6 and a terminator, n = 5 and the
  // buffer itself is returned.
  if (n < t->QzTextString_len) return text;
  auto *copy = static_cast<char *>(qz::Malloc(n + 1));
  if (copy != nullptr) {
    std::memcpy(copy, text, n);
    copy[n] = '\0';
  }
  std::free(text);
  return copy;
}

char *TakeTextMember(uint32_t *length, char **bytes, QZStatusList *status) {
  QzTextString text = {*length, *bytes};
  *length = 0;
  *bytes = nullptr;
  // Noted before the call, which nulls the member: a null result alone could mean either an absent
  // text or a failed copy.
  const bool came = text.QzTextString_val != nullptr;
  char *taken = TakeCountedText(&text);
  if (taken == nullptr && came) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
  return taken;
}

// Bits are ORed, so repeating one is harmless. {true, 1}, {false, 2}, {true, 4} give 5.
uint32_t MaskOf(std::initializer_list<MaskBit> bits) {
  uint32_t mask = 0;
  for (const MaskBit &b : bits)
    if (b.given) mask |= b.bit;
  return mask;
}

char *NewNameToSend(const char *name, const char *newName, uint32_t bit, uint32_t *mask) {
  // Both results are borrowed, either a literal or the caller's own text, so the request must
  // neither write to nor free them.
  if (!NewNameCounts(name, newName)) return const_cast<char *>("");
  *mask |= bit;
  return const_cast<char *>(newName);
}

char *NewNameAsGiven(const char *name, const char *newName, uint32_t bit, uint32_t *mask) {
  // Unlike NewNameToSend, name "A" with new name "" sets the bit here and sends the empty string.
  if (newName == nullptr || (name != nullptr && std::strcmp(name, newName) == 0)) {
    return const_cast<char *>("");
  }
  *mask |= bit;
  return const_cast<char *>(newName);
}

bool NothingToChange(CallFrame &f, const char *name, const char *newName,
                     std::initializer_list<const void *> attributes) {
  // Only presence is tested: an attribute whose value equals the stored one still counts as a
  // change.
  for (const void *attribute : attributes)
    if (attribute != nullptr) return false;
  if (NewNameCounts(name, newName)) return false;
  QZAddErrorMessage(f.Status(), QZ_MESSAGE_TYPE_WARNING, QZ_MSG_NOTHING_TO_CHANGE, "");
  f.Return(QZ_MESSAGE_TYPE_WARNING);
  return true;
}

void TakeNameList(QzTextStringList *wire, QZNameList *out, QZStatusList *status) {
  if (out == nullptr) {
    qz::wire::ReleaseTextList(wire);
    return;
  }
  int rc = convert8TslToQZNameList(wire, out);
  if (rc != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, rc, nullptr);
}

void TakeTextList(QzTextStringList *wire, QZTextStringList *out, QZStatusList *status) {
  if (out == nullptr) return;
  *out = QZTextStringList{};
  // A null array counts as zero items whatever its length says, so the loop below never indexes
  // it.
  const uint32_t count = wire->QzTextStringList_val != nullptr ? wire->QzTextStringList_len : 0;
  if (count == 0) {
    qz::wire::ReleaseTextList(wire);
    return;
  }
  auto **texts = static_cast<char **>(qz::Calloc(count, sizeof(char *)));
  if (texts == nullptr) {
    qz::wire::ReleaseTextList(wire);
    QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
    return;
  }
  for (uint32_t i = 0; i < count; ++i) {
    // An element that arrived null stays a null entry in the result; only a lost text is a
    // failure.
    const bool given = wire->QzTextStringList_val[i].QzTextString_val != nullptr;
    texts[i] = TakeCountedText(&wire->QzTextStringList_val[i]);
    if (given && texts[i] == nullptr) {
      // Texts before i have already left the wire list and must be freed here; those after i still
      // belong to it and go with its release. Failing at i = 2 frees 0 and 1 here.
      for (uint32_t k = 0; k < i; ++k) std::free(texts[k]);
      std::free(texts);
      qz::wire::ReleaseTextList(wire);
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return;
    }
  }
  qz::wire::ReleaseTextList(wire);
  out->numItems = count;
  out->textStringList = texts;
}

void PrintMultipleObjects(const char *nameLabel, const QZBooleanList *exists,
                          const std::function<const char *(uint32_t)> &names,
                          const std::function<void(uint32_t)> &printAttributes) {
  if (exists == nullptr) return;
  for (uint32_t i = 0; i < exists->numItems && exists->booleanList != nullptr; ++i) {
    // Calling an empty std::function would throw, hence the test before use.
    const char *name = names ? names(i) : nullptr;
    QZAPIPrintResChar(nameLabel, name != nullptr ? name : "???");
    QZAPIPrintResQZBoolean("   Exists?:", exists->booleanList[i]);
    if (exists->booleanList[i] && printAttributes) printAttributes(i);
  }
}

const char *NameAt(const QZNameList *list, uint32_t i) {
  if (list == nullptr || list->nameList == nullptr || i >= list->numItems) return nullptr;
  return list->nameList[i];
}

int DeleteByName(CallId id, void (*log)(const char *, QZULong32), QZControlStruct *control,
                 const char *name, QZULong32 deleteOption, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    CallFrame f(id, control, status);
    if (!f.Start()) return f.Result();
    f.KeepTransactionHandle();
    // Validation precedes the log and the request, so neither sees a rejected name.
    if (!f.Check(ValidateQZControlAndName(control, name, QZ_FALSE, status))) return f.Result();
    if (f.Recording()) log(name, deleteOption);
    QzDeleteObject12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    request.name = const_cast<char *>(name);
    request.deleteOption = deleteOption;
    auto *reply = f.Call<QzStatusOnly12Out>(&request);
    // Without a reply there is no control or status to merge, so Finish is skipped.
    if (reply == nullptr) return f.End();
    f.Finish(reply->control, &reply->status);
    return f.End();
  });
}

}  // namespace qz::calls
