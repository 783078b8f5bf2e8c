/*
 * Local time by the system's zone database, for the process's zone and for
 * a named one: the offset in force at an instant, and the instant a
 * wall-clock time names. Every reader and printer of the kit converts
 * through these, so that one zone database (the system's) holds for all.
 *
 * The process's zone is the C library's (localtime_r); a named zone is read
 * from the system's compiled zone files, where TZDIR or the C library's
 * place puts them. Instants and wall-clock times are 64-bit seconds; a
 * wall-clock time is counted as if it were universal time.
 */
#ifndef QZ_RUNTIME_ZONE_RULES_H
#define QZ_RUNTIME_ZONE_RULES_H

#include <stdint.h>
#include <time.h>

namespace qz::runtime {

/* Seconds from the epoch to the wall-clock time of `tm` read as universal
 * time, by the civil calendar (members out of their ranges count on). */
int64_t WallClockAsUtc(const struct tm &tm);

/* The wall-clock time `wall` (as WallClockAsUtc counts it) broken down. */
void BreakDownWallClock(int64_t wall, struct tm *tm);

/* The offset east of Greenwich, in seconds, that `zone` has at `instant`:
 * the process's zone for a null or empty name, and for a name the system
 * does not know unless it is an offset ("GMT+5", "UTC-03:30", east
 * positive as ICU writes them). False when the C library cannot say. */
bool ZoneOffsetAt(const char *zone, int64_t instant, long *offset);

/* The instant the wall-clock time `wall` names in `zone`, whatever came
 * before: of two (an hour the zone repeats) the later, of none (a time the
 * zone skips) the time as far past the change as it stands past the last
 * time before it, read with the offset in force before the change. */
bool WallClockToInstant(const char *zone, int64_t wall, int64_t *instant);

}  // namespace qz::runtime

#endif
