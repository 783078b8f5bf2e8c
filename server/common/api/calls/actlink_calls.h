/*
 * The pieces of the active-link SQL and process calls that need no
 * server: reading the server's redirect of a command to another server,
 * deciding whether the caller's credentials may go there, converting a
 * password embedded in the command between the protections of older and
 * newer protocols, and looking a currency ratio up in a ratio set.
 */
#ifndef QZ_CALLS_ACTLINK_CALLS_H
#define QZ_CALLS_ACTLINK_CALLS_H

#include <cstddef>
#include <string>

#include "qzapi_types.h"

namespace qz::calls {

/* A command the server sends on to another server. */
struct Redirect {
  std::string server;
  std::string command;
};

/* Reads "<n>\<server of n bytes><one separator><command>"; the server name
 * is cut to `serverWidth` bytes. False when the text has not that form. */
bool ParseRedirect(const char *text, size_t serverWidth, Redirect *out);

/* True when `server` is the caller's own server or one of `allowed`
 * (names separated by commas, semicolons or blanks), compared without
 * regard to case. */
bool RedirectAllowed(const char *callerServer, const char *allowed, const std::string &server);

/* A command that starts with "+" carries a protected password right after
 * it: 30 scrambled characters for protocols before 12, 120 encrypted ones
 * from 12. Between servers on either side of that line the password is
 * converted (the command grows or shrinks by 90); otherwise the command is
 * left as it is. 0, or a message number (the command is then unchanged). */
int ConvertRedirectPassword(QZULong32 fromVersion, QZULong32 toVersion, std::string *command);

/* Looks `from`+`to` up in a ratio set ("EURUSD1.3/USDEUR0.8", pairs in
 * ascending order). A pair found gives a decimal value holding a new copy
 * of its ratio; otherwise the value is left null. 0, or 154 without
 * memory. */
int LookUpCurrencyRatio(const char *ratioSet, const char *from, const char *to, QZValueStruct *value);

}  // namespace qz::calls

#endif
