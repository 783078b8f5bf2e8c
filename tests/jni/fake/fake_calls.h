/*
 * A recording fake of the client API calls, linked into a test build of the
 * bridge (libqzjni75_fake) in place of the client library's calls: each
 * call records its name, the session and user of the control record and
 * what it was passed, and answers with canned results.
 */
#ifndef QZ_TESTS_JNI_FAKE_FAKE_CALLS_H
#define QZ_TESTS_JNI_FAKE_FAKE_CALLS_H

#include <string>
#include <vector>

struct QZStatusList;

#define QZFAKE_BEGIN namespace qzfake __attribute__((visibility("default"))) {
#define QZFAKE_END }

QZFAKE_BEGIN

struct Call {
  std::string name;
  bool session = false;  /* the control record named a session */
  std::string user;
  std::vector<std::string> args;  /* each argument as text */
  /* For the fetches of definitions that record it: "1" for each output
   * the call was given, "0" for each null one, in parameter order. */
  std::string asked;
};

/* The calls since the last Reset, in order. */
std::vector<Call> Calls();
/* Records `call` (made by a fake of another file) and answers as every
 * fake does: 3 with message 161 without a session when `needsSession`,
 * else the canned code with its status entry. */
int Answer(const Call &call, bool needsSession, QZStatusList *status);
/* Forgets the calls and the canned results. */
void Reset();
/* Calls that take a session answer this code (with one status entry of
 * that type, number 9000 + code) instead of 0. */
void SetReturnCode(int code);
/* The server's version text (item 4 of QZGetServerInfo; null or empty:
 * an integer like the other items). */
void SetServerVersion(const char *version);
/* How many objects the list calls of forms, menus, views and fields find
 * (default 0: none); while it is not 0 their multiple-object calls report
 * every wanted object as existing, with canned attributes. */
void SetListCount(unsigned count);
unsigned ListCount();
/* Calls named `name` answer `code` (with its status entry) from their
 * (after + 1)-th on, whatever SetReturnCode says. */
void FailCalls(const char *name, unsigned after, int code = 2);
/* Values QZGetEntry answers (default 1), each a text of 100 characters
 * beyond the first. */
void SetEntryValueCount(unsigned count);
/* Blocks in the list of the next block search (default 2). */
void SetBlockCount(unsigned count);
/* The XML library the real XML calls load (by path). */
void UseXMLLibrary(const char *path);

QZFAKE_END

#endif
