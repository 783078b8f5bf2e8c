/*
 * Serialized entry lists: the text in which the server answers a search
 * with field values (and the multi-form search), its decoders, the join of
 * the wire entry lists that a protocol-version-9 server cuts across several
 * replies, and the gathering of a compressed text that arrives in chunks.
 *
 * The text is a header of three numbers (entries, matches, fields per
 * entry), one line per field, then per entry its id line and one value
 * record per field: type '\' length '\' value and one separator byte. The
 * text comes from the server, so the decoders trust none of its counts:
 * every read stays inside the text's given length, a count is checked
 * against what the rest of the text can hold before anything is allocated
 * for it, and a text that does not decode (missing separator, a length or
 * count past the end, a real that is not 8 bytes) fails with
 * QZ_MSG_DATA_NOT_DECODED. A failure leaves the output list empty.
 *
 * The decoders write zero bytes over separators, so the text must be
 * writable for length + 1 bytes (the expanded buffer of
 * QZDecompressMemToMem carries that extra zero byte).
 */
#ifndef QZ_CALLS_SERIALIZED_LIST_H
#define QZ_CALLS_SERIALIZED_LIST_H

#include <cstddef>

#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"

struct RuntimeSessionContext;
struct QzEntryIdList;
struct QzEntryListFieldValueList6;
struct QzGetListEntryWithFields6Out;

/* ---- decoders of the serialized text ----
 * `session` gives the client's and the server's code sets (null: no
 * conversion). Each returns 0 or a message number: QZ_MSG_NO_MEMORY,
 * QZ_MSG_DATA_NOT_DECODED, or the currency parser's number. The number of
 * matches is stored as soon as it is read (its output may be null). */

/* Entries with their ids and field values. A field whose id is 1 takes the
 * entry id line as a character value and has no record. */
int BuildEntryListFromSerializedData(const RuntimeSessionContext *session, char *text,
                                     size_t length, QZEntryListFieldValueList *entryList,
                                     QZULong32 *numMatches);

/* Rows of the multi-form search: field lines "id\alias", no entry ids,
 * every field has a record. */
int BuildEntryListMultiSchemaFromSerializedData(const RuntimeSessionContext *session, char *text,
                                                size_t length,
                                                QZMultiSchemaFieldValueListList *rows,
                                                QZULong32 *numMatches);

/* ---- helpers the decoders use ---- */

/* Splits a zero-terminated entry id line at its vertical bars into 16-byte
 * parts (each cut to 15 bytes). 0 or QZ_MSG_NO_MEMORY. */
int BuildEntryIdFromSerializedData(const char *text, QZEntryIdList *entryId);

/* New zero-terminated text of the client's code set from `length` bytes of
 * the server's. With different code sets bytes[length] is overwritten with a
 * zero byte, so it must be writable. 0 or QZ_MSG_NO_MEMORY. */
int TransferSerializedCharData(const RuntimeSessionContext *session, char *bytes, size_t length,
                               char **text);

/* One XDR double (8 bytes, most significant first) from the bytes. 0, or
 * QZ_MSG_DATA_NOT_DECODED when they are not exactly 8. */
int XdrDecodeDouble(const unsigned char *bytes, size_t length, double *value);

/* ---- the version-9 join ----
 * A version-9 server answers the search with wire entry lists cut across
 * replies: a reply's first entry may continue the previous reply's last
 * one, its fields already sent then carrying field id 0, and a text value
 * may be cut in two. BuildVersion9EntryList moves the reply's entries onto
 * `gathered`, joining such a continuation with the gathered last entry;
 * `lastEntryId` (empty before the first reply) carries the id of the last
 * entry between replies, and the caller releases it after the final reply.
 * The reply's entry list is left empty. Only two parts of one text value
 * of one field (same field id, same text data type) are joined. 0,
 * QZ_MSG_NO_MEMORY, QZ_MSG_DATA_NOT_DECODED (a continuation that does not
 * fit its entry, or an entry starting with fields already sent that is not
 * the continuation of the last entry gathered) or the copy's number; on a
 * failure nothing has moved. */
int BuildVersion9EntryList(QzGetListEntryWithFields6Out *reply, QzEntryIdList *lastEntryId,
                           QzEntryListFieldValueList6 *gathered);

/* True when both lists are given, have the same count and equal parts
 * (compared as zero-terminated texts). */
bool SameQZEntryIdList(const QZEntryIdList *a, const QZEntryIdList *b);
bool SameQZEntryIdList(const QzEntryIdList *a, const QzEntryIdList *b);

/* ---- a compressed text in chunks ----
 * A search's compressed text may come cut at any byte over several replies;
 * the chunks are gathered in order and expanded as one block. */
struct SerializedListChunks {
  unsigned char *bytes;
  QZULong32 length;
};

namespace qz::calls {

/* Appends `length` bytes. With `takeOver` the block passes to the chunks
 * on success (kept as the first chunk, or copied and freed); on failure it
 * stays the caller's and the gathered bytes stay as they were. 0 or
 * QZ_MSG_NO_MEMORY. */
int AppendSerializedListChunk(SerializedListChunks *chunks, unsigned char *bytes,
                              QZULong32 length, bool takeOver);
/* Frees the gathered bytes and leaves the record empty. */
void FreeSerializedListChunks(SerializedListChunks *chunks);

/* Expands a compressed block (QZDecompressMemToMem) and decodes it into the
 * entry list. An empty block or one that expands to nothing gives an empty
 * list and 0. 0, 160 when the block does not expand, or the decoder's
 * number. */
int ExpandSerializedEntryList(const RuntimeSessionContext *session, const unsigned char *bytes,
                              QZULong32 length, QZEntryListFieldValueList *entryList,
                              QZULong32 *numMatches);
/* The same for the rows of the multi-form search. */
int ExpandSerializedMultiSchemaList(const RuntimeSessionContext *session,
                                    const unsigned char *bytes, QZULong32 length,
                                    QZMultiSchemaFieldValueListList *rows, QZULong32 *numMatches);

}  // namespace qz::calls

#endif
