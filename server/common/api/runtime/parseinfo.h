/*
 * Internal interface of the parse information: the process-wide table of the
 * localized words of the qualification language and its lock.
 *
 * The words are loaded once per process (LoadParseInfo) into one block and
 * never change afterwards, so readers need no lock once parseInfoLoaded is
 * set. Before that the accessors of qzapi_qualparse.h answer the default
 * words.
 */
#ifndef QZ_RUNTIME_PARSEINFO_H
#define QZ_RUNTIME_PARSEINFO_H

#include <pthread.h>

#include <atomic>

#include "qzapi_qualparse.h"

/* Indexes of the operator words. */
enum ParseOperatorWord {
  kParseOpLike = 0,
  kParseOpAnd = 1,
  kParseOpOr = 2,
  kParseOpNot = 3,
  kParseOpUser = 4,
  kParseOpTime = 5,
};

/* Keyword numbers the parser treats specially. */
constexpr int kKeywordTimestamp = 2;
constexpr int kKeywordTime = 3;
constexpr int kKeywordDate = 4;

extern char *combinedStrBuf;
extern const char *QZdefaultStrings[QZ_KEYWORD_COUNT + 1]; /* index 47: NULL word */
extern const char *QZparseOperators[6];
extern const char *QZcurrencyPartStrings[3];
extern std::atomic<bool> parseInfoLoaded;
extern pthread_mutex_t gParseInfoCriticalSection;

namespace qz::runtime {

/* True when `text` (of `length` bytes) is exactly one keyword between two
 * dollar signs ("$USER$"); its number (-1 for NULL) goes to *keywordNumber. */
bool IsWholeTextKeyword(const char *text, size_t length, int *keywordNumber);

/* Test hook: forgets the loaded words so that the next LoadParseInfo reads
 * the catalog again. Only for tests; not safe while other threads parse. */
void ResetParseInfoForTest();

}  // namespace qz::runtime

#endif
