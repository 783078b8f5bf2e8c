/*
 * The workflow structures of filters, escalations and active links between
 * the caller's API layout and the wire records: filter and active-link
 * action lists with every action kind (and the assignments, macros, COM
 * calls and dialogs inside them), workflow connections and escalation
 * times.
 *
 * A wire value carries one member more than an API value, so every record
 * that holds a value differs in layout and is rebuilt. Requests: a
 * WireWorkflow record builds the wire form for one request; it shares the
 * caller's texts and values and owns only the nodes it made (qualifiers
 * through WireQualifier, property lists as views of their own). Replies:
 * the Api* functions deep-copy a reply member into a zeroed API record the
 * caller will own (qualifiers and property lists through schema_bridge.h);
 * 0, or 154 without memory (the output then released and empty). The
 * client calls and the in-server calls share these.
 */
#ifndef QZ_WIRE_WORKFLOW_BRIDGE_H
#define QZ_WIRE_WORKFLOW_BRIDGE_H

#include <cstddef>
#include <vector>

#include "qzapi_defs.h"
#include "qzapi_entry.h"
#include "qzapi_qual.h"
#include "qzapi_types.h"
#include "rpc/xdr/xdr.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_al_action.h"
#include "wire/wire_call_filter.h"
#include "wire/wire_filter_action.h"
#include "wire/wire_qual.h"

namespace qz::wire {

/* ---- towards the wire ---- */

class WireWorkflow {
 public:
  WireWorkflow() = default;
  ~WireWorkflow();
  WireWorkflow(const WireWorkflow &) = delete;
  WireWorkflow &operator=(const WireWorkflow &) = delete;

  /* Null gives an empty list. False: no memory, or a qualifier or an
   * assignment nested too deep. */
  bool FilterActions(const QZFilterActionList *in, QzFilterActionList14 *out);
  bool ActiveLinkActions(const QZActiveLinkActionList *in, QzActiveLinkActionList14 *out);
  /* Null gives operation 0 / an empty list. */
  bool Qualifier(const QZQualifierStruct *in, QzQualifierStruct8 *out);
  bool PropList(const QZPropList *in, QzPropList *out);

  /* A zeroed block owned by this record; null without memory. */
  void *Block(size_t size);
  WireQualifier &Tree() { return tree_; }

 private:
  WireQualifier tree_;
  std::vector<void *> blocks_;
};

/* The connect deep-copied with its schema-name list rebuilt as counted
 * texts (released with slxdr_free and xdr_QzWorkflowConnectStruct8): 0,
 * 300 (copy) or 154 (conversion). A null connect gives type 0. */
int convert8TslFromQZWorkflowConnectStruct(const QZWorkflowConnectStruct *in, QzWorkflowConnectStruct8 *out);
void WireEscalationTm(const QZEscalationTmStruct *in, QzEscalationTmStruct *out);

/* ---- towards the caller ---- */

int ApiFilterActions(const QzFilterActionList14 &in, QZFilterActionList *out);
int ApiActiveLinkActions(const QzActiveLinkActionList14 &in, QZActiveLinkActionList *out);
/* The schema-name list of a reply's connect rebuilt as 255-byte names
 * (the wire list is released): 0, 103 or 154; after a failure the connect
 * keeps its type and an empty list. */
int convert8TslToQZWorkflowConnectStruct(QzWorkflowConnectStruct8 *in, QZWorkflowConnectStruct *out);
void ApiEscalationTm(const QzEscalationTmStruct &in, QZEscalationTmStruct *out);

/* Lists of lists of get-multiple replies: 0 or 154. */
int ApiQualifierList(const QzQualifierList8 &in, QZQualifierList *out);
int ApiFilterActionListList(const QzFilterActionListList14 &in, QZFilterActionListList *out);
int ApiActiveLinkActionListList(const QzActiveLinkActionListList14 &in, QZActiveLinkActionListList *out);
/* Each connect converted in turn; stops at the first failure (its code). */
int convert8TslToQZWorkflowConnectList(QzWorkflowConnectList8 *in, QZWorkflowConnectList *out);

}  // namespace qz::wire

#endif
