/*
 * Between the caller's API structures and the wire records of a call (the
 * client library's calls and the in-server library's).
 *
 * Entry-id lists, internal-id lists and status lists have the same element
 * layout in both worlds, so a request shares the caller's arrays and a
 * reply's status list is merged as it is. A wire value has the API value's
 * layout (an attachment is in the API's form in memory whatever layout it
 * travelled in); field values cross by copy into a working list on the way
 * out and by moving each value's members on the way back.
 */
#ifndef QZ_WIRE_VALUE_BRIDGE_H
#define QZ_WIRE_VALUE_BRIDGE_H

#include "qzapi_types.h"
#include <cstddef>

#include "qzapi_defs.h"
#include "wire/wire_header.h"
#include "wire/wire_names.h"
#include "wire/wire_scalar.h"
#include "wire/wire_value.h"

namespace qz::wire {

/* Views that share the caller's array (null list: empty). */
QzEntryIdList WireEntryIds(const QZEntryIdList *list);
QzInternalIdList WireInternalIds(const QZInternalIdList *list);
/* A reply's wire status list seen as an API status list. */
QZStatusList *ApiStatus(QzStatusList6 *status);

/* The members of a wire value as an API value (no copy), and back. */
QZValueStruct ApiValue(const QzValueStruct &value);
void SetWireValue(QzValueStruct *value, const QZValueStruct &api);

/* Deep copy of an API value into a zeroed wire value: 0, 233 (a null
 * argument) or 300 (no memory; nothing left allocated). */
int CopyQzValueStruct(QzValueStruct *destination, const QZValueStruct *source);
/* Deep copy of a wire value list built by this layer (working copies,
 * queued operations): 0 or 300, nothing left allocated on failure. */
int CopyWireFieldValueList(QzFieldValueList *destination, const QzFieldValueList *source);
/* Releases a list built by this layer (not a decoded reply): every value,
 * then the array; the list is left empty. */
void FreeWireFieldValueList(QzFieldValueList *list);

/* Hands a reply's field values over to the caller's list: the reply's
 * array (of the same layout) becomes the caller's and the reply's list is
 * left empty, so nothing the caller now owns stays reachable from the
 * reply buffer. Returns 0. */
int TakeFieldValueList(QzFieldValueList *reply, QZFieldValueList *out);

/* Moves one reply value into `out`; the wire value is left null. */
void TakeValue(QzValueStruct *wire, QZValueStruct *out);
/* Moves a reply's value list into a new API array: 0, or 154 when the
 * array cannot be had (the output stays empty, the reply keeps its
 * values). */
int TakeValueList(QzValueList *wire, QZValueList *out);

/* A fixed name copied into a fixed field: cut to the field, the rest of
 * the field zeroed; a null name gives an empty field. */
void CopyFixedName(char *to, size_t toSize, const char *from, size_t fromSize);
/* Frees a counted-text list's texts and array, leaving it empty. */
void ReleaseTextList(QzTextStringList *wire);
/* Rebuilds a reply's counted-text list as 255-byte names in `out`, freeing
 * the texts and the array and leaving the wire list empty. 0 (also for an
 * empty list), 103 when a text is longer than 254 bytes, 154 without memory;
 * on failure both lists are left empty and nothing stays allocated. */
int convert8TslToQZNameList(QzTextStringList *wire, QZNameList *out);
/* An absent text as the empty string a request carries. */
inline char *TextOrEmpty(const char *text) { return const_cast<char *>(text != nullptr ? text : ""); }
template <size_t N, size_t M>
void CopyFixedName(char (&to)[N], const char (&from)[M]) {
  CopyFixedName(to, N, from, M);
}

/* A wire copy of the caller's export or import items: names as fixed
 * texts, selected element names as counted texts. A null or empty list
 * gives an empty list. 0 or 154 (nothing left allocated). */
int BuildWireItems(const QZStructItemList *items, QzStructItemList8 *wire);
/* Releases a list built by BuildWireItems and empties it. */
void FreeWireItems(QzStructItemList8 *wire);

}  // namespace qz::wire

#endif
