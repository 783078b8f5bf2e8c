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
  size_t largestDocument; /* 0: the setting QZXMLFETCHSIZE */
};

/* 30 s to connect, 30 s without a byte, 10 minutes in all; the size from
 * the setting. */
constexpr FetchLimits kFetchLimits = {30, 30, 600, 0};

/* The largest fetched document: QZXMLFETCHSIZE, a decimal number of bytes
 * from 1024 to 2147483647, read at each fetch; unset or any other value
 * gives 64 MiB, far above any definitions document a server writes and far
 * below what would exhaust a client. */
constexpr size_t kDefaultLargestFetch = 64u << 20;
size_t LargestFetchedDocument();

/* Makes the bounded fetch the reader's network access; once, from the
 * library's initialisation, after the reader's platform is up. */
void InstallBoundedFetch();

/* For tests: other limits (the defaults when null). */
void SetFetchLimitsForTest(const FetchLimits *limits);

}  // namespace qz::xml

#endif
