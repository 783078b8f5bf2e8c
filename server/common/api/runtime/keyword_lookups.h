/*
 * Server lookups behind the GROUPS, GROUPIDS, DATABASE and SERVERTIMESTAMP
 * keywords of qualification texts.
 *
 * The lookups call the server, so they live with the API calls
 * (runtime/client), above this layer. That library installs them here when
 * it is part of the program; without it the keywords have empty values,
 * just as when the server cannot be asked.
 */
#ifndef QZ_RUNTIME_KEYWORD_LOOKUPS_H
#define QZ_RUNTIME_KEYWORD_LOOKUPS_H

#include "qzapi_types.h"

/* Each fills a 256-byte buffer (empty when nothing can be had); the
 * timestamp lookup leaves 0 when it has no answer. */
struct KeywordServerLookups {
  void (*groupsForUser)(const char *user, const char *password, char *buffer);
  void (*groupIdsForUser)(const char *user, const char *password, char *buffer);
  void (*databaseInfo)(char *buffer);
  void (*serverTimestamp)(QZTimestamp *time);
};

namespace qz::runtime {

/* Installs the lookups (the record must live for the whole process); null
 * removes them. */
void SetKeywordServerLookups(const KeywordServerLookups *lookups);

/* The installed lookups, or null. */
const KeywordServerLookups *GetKeywordServerLookups();

}  // namespace qz::runtime

#endif
