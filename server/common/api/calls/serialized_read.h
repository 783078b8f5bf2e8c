/*
 * Reading steps shared by the serialized-list decoders: numbers, lines and
 * value records inside a text of known length. Every step stays between its
 * cursor and `end` (the text's length); the text's byte at `end` exists and
 * may be overwritten with a zero byte.
 */
#ifndef QZ_CALLS_SERIALIZED_READ_H
#define QZ_CALLS_SERIALIZED_READ_H

#include <cstddef>
#include <cstdint>

#include "qzapi_types.h"

struct RuntimeSessionContext;

namespace qz {
namespace serial {

/* A number: optional sign, then decimal digits, read up to the first byte
 * that is not a digit; past +-2^62 it stays there. False when no digit. */
bool ReadNumber(const char *&p, const char *end, int64_t *value);

/* A number followed, somewhere before `end`, by `stop`; the cursor moves
 * past `stop`. False when there is no digit or no `stop`. */
bool ReadNumberTo(char *&p, char *end, char stop, int64_t *value);

/* A count (0 to 2^32 - 1) on a line of its own; the cursor moves past the
 * newline. */
bool ReadCountLine(char *&p, char *end, uint64_t *value);

/* The line at the cursor: its newline becomes a zero byte, `line` points to
 * its start and the cursor moves past it. False without a newline. */
bool TakeLine(char *&p, char *end, char **line, size_t *lineLength);

/* True when the session converts texts (its two code sets differ). */
bool ConvertsTexts(const RuntimeSessionContext *session);

/* Reads one value record at the cursor (type '\' length '\' value and one
 * separator byte) into a zeroed value and moves the cursor past the
 * separator. 0, QZ_MSG_NO_MEMORY, QZ_MSG_DATA_NOT_DECODED or the currency
 * parser's number; on failure the value holds what was built so far, which
 * its release routine frees. */
int DecodeValueRecord(const RuntimeSessionContext *session, char *&p, char *end,
                      QZValueStruct *value);

}  // namespace serial
}  // namespace qz

#endif
