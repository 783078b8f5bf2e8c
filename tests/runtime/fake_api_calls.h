/*
 * A fake of the API calls that the client-side services and the menu
 * expansion make: each call answers from canned data that the test sets in
 * qztest::Fake() and records what it was asked. Only the test programs of
 * those services link it; the library itself never does.
 */
#ifndef QZ_TESTS_RUNTIME_FAKE_API_CALLS_H
#define QZ_TESTS_RUNTIME_FAKE_API_CALLS_H

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qzapi.h"
#include "qzapi_calls.h"

namespace qztest {

/* One recorded support-file call. */
struct SupportFileCall {
  std::string op; /* "set" or "delete" */
  QZULong32 fileType;
  std::string name;
  QZInternalId id2;
  QZInternalId fileId;
  std::string bytes; /* what a set read from its stream */
};

struct FakeEntry {
  std::string id;
  std::map<QZInternalId, QZValueStruct> values; /* shallow; texts owned by the test */
};

struct FakeApi {
  /* Answer of every call (its status list gets an ERROR 91 when above 1). */
  int result = 0;
  /* Per-call answers that override `result` (by call name). */
  std::map<std::string, int> results;

  /* QZGetListGroup: (id, first name; empty name = a group without a name). */
  std::vector<std::pair<QZInternalId, std::string>> groups;
  /* QZGetServerInfo: items answered (item -> value, shallow). */
  std::map<QZULong32, QZValueStruct> serverInfo;
  /* Runs inside QZGetServerInfo, before it answers. */
  std::function<void()> onServerInfo;
  /* QZGetListSQL rows (shallow; deep-copied for the caller). */
  std::vector<std::vector<QZValueStruct>> sqlRows;
  /* QZGetListEntry / QZGetEntry. */
  std::vector<FakeEntry> entries;
  /* XQZExportFile: server files by name. */
  std::map<std::string, std::string> serverFiles;
  /* XQZExpandQueryMenu items: (label, value). */
  std::vector<std::pair<std::string, std::string>> queryItems;
  /* QZExpandSSMenu / QZExpandDDMenu answer: a menu text read with
   * ConvertBufferToListMenu, or an SQL menu when sqlMenuCommand is set. */
  std::string serverMenuText;
  std::string sqlMenuCommand;
  /* The server the SQL menu answer names (empty: none). */
  std::string sqlMenuServer;
  /* When set, the answer is a menu file on the client at this path. */
  std::string clientFileMenu;

  /* Records. */
  std::vector<std::string> calls;
  std::vector<std::string> servers;      /* control->server of each call */
  std::vector<QZLong32> cacheIds;        /* control->cacheId of each call */
  std::string lastUser, lastPassword, lastSql;
  std::vector<QZULong32> lastInfoItems;
  std::vector<std::string> exportNames;
  bool lastSortGiven = false;
  QZSortStruct lastSort{};
  std::vector<SupportFileCall> supportCalls;
};

/* The fake's state; Reset gives a fresh one. */
FakeApi &Fake();
void ResetFake();

}  // namespace qztest

#endif
