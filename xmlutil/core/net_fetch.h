/*
 * The fetch of documents named by an http:// or https:// system
 * identifier: the reader's own network access replaced by one that is
 * bounded in time and size, so that a server that accepts and never
 * answers, or answers without end, fails the parse instead of holding it.
 */
#ifndef QZXML_CORE_NET_FETCH_H
#define QZXML_CORE_NET_FETCH_H

#include <cstddef>

namespace qz::xml {

struct FetchLimits {
  long connectSeconds;  /* to make the connection */
  long stallSeconds;    /* without a byte received: the fetch is given up */
  long totalSeconds;    /* for the whole fetch */
  size_t largestDocument;
};

/* 30 s to connect, 30 s without a byte, 10 minutes in all, 2^31 - 1 bytes
 * (the largest file the library reads). */
constexpr FetchLimits kFetchLimits = {30, 30, 600, 0x7FFFFFFF};

/* Makes the bounded fetch the reader's network access; once, from the
 * library's initialisation, after the reader's platform is up. */
void InstallBoundedFetch();

/* For tests: other limits (the defaults when null). */
void SetFetchLimitsForTest(const FetchLimits *limits);

}  // namespace qz::xml

#endif
