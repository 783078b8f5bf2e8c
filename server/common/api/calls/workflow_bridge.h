/*
 * The workflow structures of filters, escalations and active links between
 * the caller's API layout and the wire records: workflow connections,
 * qualifiers, assignments, property lists, and filter and active-link action
 * lists with every action kind.
 *
 * A wire value carries one member more than an API value, so every record
 * that holds a value (qualifier operands, assignments, properties, COM
 * values, open-window actions) differs in layout and crosses by deep copy.
 * Copies towards the wire are built from malloc'ed blocks and released with
 * the record's XDR routine (ReleaseWire); copies towards the caller are
 * released with the API's FreeQZ* routines. Every converter returns 0 or a
 * message number (300 no memory, 103 a name that does not fit) and leaves a
 * partly built destination that its release routine frees.
 */
#ifndef QZ_CALLS_WORKFLOW_BRIDGE_H
#define QZ_CALLS_WORKFLOW_BRIDGE_H

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"
#include "rpc/xdr.h"
#include "wire/wire_al_action.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_filter_action.h"
#include "wire/wire_qual.h"

namespace qz::calls {

/* Releases a wire record built by the converters below. */
template <class T>
void ReleaseWire(XdrBool (*proc)(XdrStream *, T *), T *record) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(proc), record);
  *record = T{};
}

/* ---- towards the wire ---- */
/* A null source gives an empty list, operation 0 or type 0. */
int WireQualifier8(const QZQualifierStruct *in, QzQualifierStruct8 *out);
int WirePropList(const QZPropList *in, QzPropList *out);
int WireFilterActions(const QZFilterActionList *in, QzFilterActionList14 *out);
int WireActiveLinkActions(const QZActiveLinkActionList *in, QzActiveLinkActionList14 *out);
/* The connect deep-copied with its schema-name list rebuilt as counted
 * texts: 0, 300 (copy) or 154 (conversion). */
int convert8TslFromQZWorkflowConnectStruct(const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out);
void WireEscalationTm(const QZEscalationTmStruct *in, QzEscalationTmStruct *out);

/* ---- towards the caller ---- */
int ApiQualifier(const QzQualifierStruct8 &in, QZQualifierStruct *out);
int ApiPropList(const QzPropList &in, QZPropList *out);
int ApiFilterActions(const QzFilterActionList14 &in, QZFilterActionList *out);
int ApiActiveLinkActions(const QzActiveLinkActionList14 &in, QZActiveLinkActionList *out);
/* The schema-name list of a reply's connect rebuilt as 255-byte names
 * (the wire list is released): 0, 103 or 154; after a failure the connect
 * keeps its type and an empty list. */
int convert8TslToQZWorkflowConnectStruct(QzWorkflowConnectStruct8 *in, QZWorkflowConnectStruct *out);
void ApiEscalationTm(const QzEscalationTmStruct &in, QZEscalationTmStruct *out);

/* Counted texts of a reply made safe to read as C strings: a text whose
 * count holds no NUL gets one (a server is not trusted to send it). 0, or
 * 154 without memory (the text is then released and left empty). */
int TerminateText(uint32_t *length, char **text);
int TerminateTexts(QzTextStringList *list);

/* Lists of lists of get-multiple replies: 0 or 300 (the output then
 * empty, everything built released). */
int ApiQualifierList(const QzQualifierList8 &in, QZQualifierList *out);
int ApiPropListList(const QzPropListList &in, QZPropListList *out);
int ApiFilterActionListList(const QzFilterActionListList14 &in, QZFilterActionListList *out);
int ApiActiveLinkActionListList(const QzActiveLinkActionListList14 &in, QZActiveLinkActionListList *out);
/* Each connect converted in turn; stops at the first failure (its code). */
int convert8TslToQZWorkflowConnectList(QzWorkflowConnectList8 *in, QZWorkflowConnectList *out);
int ApiEscalationTmList(const QzEscalationTmList &in, QZEscalationTmList *out);
int ApiInternalIdListList(const QzInternalIdListList &in, QZInternalIdListList *out);

}  // namespace qz::calls

#endif
