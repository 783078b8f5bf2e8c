/*
 * Fixture of the validator tests: a session made current on the calling
 * thread with chosen client and server code sets, and the status entries of
 * a list in the order the validators added them.
 */
#ifndef QZ_TESTS_STRUCTS_VALIDATE_FIXTURE_H
#define QZ_TESTS_STRUCTS_VALIDATE_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qzapi_validate.h"
#include "runtime/codeset.h"
#include "runtime/current_context.h"
#include "session/session_records.h"

namespace qzt {

/* Makes a bare session current for the lifetime of the object; the slot is
 * cleared again at the end. */
class CurrentSession {
 public:
  explicit CurrentSession(int clientCodeSet = QZ_CS_UTF8, int serverCodeSet = QZ_CS_UTF8) {
    session_ = qz::session::NewSessionControlBlockForTest();
    session_->clientCodeSet = clientCodeSet;
    session_->serverCodeSet = serverCodeSet;
    QZControlStruct control{};
    control.sessionId = qz::session::SessionHandleOf(session_);
    GetSessionControlBlockPtr(&control, nullptr);
  }
  ~CurrentSession() {
    QZControlStruct control{};
    GetSessionControlBlockPtr(&control, nullptr); /* no session: clears the slot */
    qz::session::FreeSessionControlBlockForTest(session_);
  }
  CurrentSession(const CurrentSession &) = delete;
  CurrentSession &operator=(const CurrentSession &) = delete;
  SessionControlBlock *get() const { return session_; }

 private:
  SessionControlBlock *session_;
};

/* The entries as "<number>" or "<number>:<appended>", warnings prefixed with
 * "W", in the order they were added: the list keeps types highest first and
 * the newest entry first within a type, so each run of one type is read
 * backwards. */
inline std::vector<std::string> Added(const QZStatusList &status) {
  std::vector<std::string> out;
  QZULong32 i = 0;
  while (i < status.numItems) {
    QZULong32 end = i;
    while (end < status.numItems && status.statusList[end].messageType == status.statusList[i].messageType)
      ++end;
    for (QZULong32 k = end; k > i; --k) {
      const QZStatusStruct &e = status.statusList[k - 1];
      std::string text = e.messageType == QZ_MESSAGE_TYPE_WARNING ? "W" : "";
      if (e.messageType != QZ_MESSAGE_TYPE_WARNING && e.messageType != QZ_MESSAGE_TYPE_ERROR)
        text = "T" + std::to_string(e.messageType) + ":";
      text += std::to_string(e.messageNum);
      if (e.appendedText != nullptr && e.appendedText[0] != '\0') text += std::string(":") + e.appendedText;
      out.push_back(text);
    }
    i = end;
  }
  return out;
}

/* A status list released at the end of the scope. */
struct Status {
  QZStatusList list{0, nullptr};
  ~Status() { FreeQZStatusList(&list, QZ_FALSE); }
  QZStatusList *ptr() { return &list; }
  std::vector<std::string> added() const { return Added(list); }
  void clear() { FreeQZStatusList(&list, QZ_FALSE); }
};

using Msgs = std::vector<std::string>;

/* One case of a validator table: what runs, its expected result and the
 * entries it adds to the status list, in order. */
struct ValidateCase {
  const char *name;
  std::function<int(QZStatusList *)> run;
  int result;
  Msgs messages;
};

/* Runs every case on a fresh status list and checks result and entries. */
inline void RunTable(const std::vector<ValidateCase> &cases) {
  for (const ValidateCase &c : cases) {
    Status st;
    EXPECT_EQ(c.run(st.ptr()), c.result) << c.name;
    EXPECT_EQ(st.added(), c.messages) << c.name;
  }
}

/* A text of `n` copies of `unit`. */
inline std::string Repeat(const std::string &unit, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += unit;
  return s;
}

}  // namespace qzt

#endif
